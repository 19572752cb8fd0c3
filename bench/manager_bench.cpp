// manager_bench: the operations users wait for, timed through the program's
// own code on a generated installation, each beside the same work done in raw
// SQL by the engine's own shell (sqlite3 or psql). Prints one table row per
// operation: operation | rows | ours | raw | ratio | target | result.
//
//   manager_bench --label 10M (--sqlite FILE | --pg-host DIR --pg-db NAME [--pg-port P])
//                 --bin DIR [--work DIR] [--only op,op]
// Adding an operation: write a function returning BenchRow and list it in main().
#include "app/permissions.h"
#include "core/process_setup.h"
#include "db/schema.h"
#include "db/session.h"
#include "db/values.h"
#include "documents/documents.h"
#include "documents/line_figures.h"
#include "inventory/expiry.h"
#include "pos_config.h"
#include "reportcentre/report_centre.h"
#include "simulator.h"
#include "ui/data_grid.h"

#include <QApplication>
#include <QAtomicInt>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <unistd.h>

namespace {

struct Options {
    QString label;
    db::ConnectionSettings settings;
    QString bin;
    QString work;
};

struct BenchRow {
    QString op;
    qint64 rows = 0;
    QString ours;
    QString raw;
    QString ratio;
    QString target;
    bool hasTarget = false;
    bool pass = false;
};

double msSince(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

double percentile(QList<double> v, double p)
{
    std::sort(v.begin(), v.end());
    if (v.isEmpty())
        return 0;
    const int i = std::min(int(v.size()) - 1, int(std::ceil(p * v.size())) - 1);
    return v[std::max(0, i)];
}

// Median of five timed runs after one warm-up run.
double timed(const std::function<void()>& f)
{
    f();
    QList<double> runs;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        runs << msSince(t);
    }
    return median(runs);
}

QString fmtMs(double ms)
{
    if (ms < 10)
        return QString::number(ms, 'f', 3) + " ms";
    return QString::number(ms, 'f', 1) + " ms";
}

// Heap the program holds right now (allocated and not freed), in kB; unlike
// the resident size it falls again when memory is given back.
long heapKb()
{
    return long(mallinfo2().uordblks / 1024);
}

// The engine's own shell runs `statements` (each on a line) and reports the
// time of each; the shell's own start-up is not counted. With `cpuTime`,
// SQLite's times are its user and system time (microseconds; its real time is
// given in whole milliseconds, too coarse for statements of a few dozen
// microseconds each).
QList<double> rawTimes(const Options& o, const QStringList& statements, bool cpuTime = false)
{
    QProcess p;
    QString script;
    if (o.settings.engine == db::Engine::Sqlite) {
        script = ".timer on\n.output /dev/null\n" + statements.join("\n") + "\n";
        p.start("sqlite3", {"-batch", o.settings.sqliteFile});
    } else {
        script = "\\timing on\n\\o /dev/null\n" + statements.join("\n") + "\n";
        QStringList args{"-X", "-q", "-h", o.settings.host, "-d", o.settings.database, "-U", o.settings.user};
        if (o.settings.port)
            args << "-p" << QString::number(o.settings.port);
        p.start("psql", args);
    }
    p.waitForStarted();
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QList<double> times;
    static const QRegularExpression sqliteTime(R"(Run Time: real ([0-9.]+) user ([0-9.]+) sys ([0-9.]+))");
    static const QRegularExpression psqlTime(R"(Time: ([0-9.]+) ms)");
    if (o.settings.engine == db::Engine::Sqlite) {
        auto it = sqliteTime.globalMatch(out);
        while (it.hasNext()) {
            const auto m = it.next();
            times << (cpuTime ? m.captured(2).toDouble() + m.captured(3).toDouble() : m.captured(1).toDouble()) *
                         1000.0;
        }
    } else {
        auto it = psqlTime.globalMatch(out);
        while (it.hasNext())
            times << it.next().captured(1).toDouble();
    }
    return times;
}

QString quoted(const QString& s)
{
    QString q = s;
    q.replace('\'', "''");
    return "'" + q + "'";
}

BenchRow finish(BenchRow r, double ours, double raw, double targetMs, bool lowerIsBetter = true)
{
    r.ours = fmtMs(ours);
    r.raw = raw > 0 ? fmtMs(raw) : QString("-");
    r.ratio = raw > 0 ? QString::number(ours / raw, 'f', 1) + "x" : QString("-");
    if (targetMs > 0) {
        r.hasTarget = true;
        r.target = "<= " + fmtMs(targetMs);
        r.pass = lowerIsBetter ? ours <= targetMs : ours >= targetMs;
    }
    return r;
}

// Stock of one item in one department: p99 over many random pairs.
BenchRow stockOfOne(const Options& o, db::Session& s, double targetMs, bool rawTarget)
{
    const auto pairs = s.select("SELECT StokKodu, department FROM Q_STOK_BAKIYE ORDER BY StokKodu, department");
    QRandomGenerator rnd(7);
    QList<QPair<QString, QString>> picks;
    for (int i = 0; i < 1000; ++i) {
        const auto& r = pairs[int(rnd.bounded(quint32(pairs.size())))];
        picks << qMakePair(r.text("StokKodu"), r.text("department"));
    }
    const QString sql = "select * from Q_KALANS WHERE Stokkodu =:skt and department =:dpt";
    for (int i = 0; i < 50; ++i)  // warm
        s.select(sql, {{"skt", picks[i].first}, {"dpt", picks[i].second}});
    QList<double> times;
    for (const auto& [code, dept] : picks) {
        QElapsedTimer t;
        t.start();
        s.select(sql, {{"skt", code}, {"dpt", dept}});
        times << msSince(t);
    }
    QStringList raw;
    for (const auto& [code, dept] : picks)
        raw << QString("select * from Q_KALANS WHERE Stokkodu = %1 and department = %2;")
                   .arg(quoted(code), quoted(dept));
    const auto rawT = rawTimes(o, raw);
    BenchRow r{"stock of one item in one department (p99)", qint64(pairs.size())};
    r = finish(r, percentile(times, 0.99), percentile(rawT, 0.99), targetMs);
    if (rawTarget) {
        r.hasTarget = true;
        r.target = "<= 1.5x raw";
        r.pass = percentile(times, 0.99) <= 1.5 * percentile(rawT, 0.99);
    }
    return r;
}

BenchRow fullStockList(const Options& o, db::Session& s, double targetMs)
{
    qint64 n = 0;
    const double ours = timed([&] { n = s.select("select * from Q_KALANS").size(); });
    QStringList raw;
    for (int i = 0; i < 6; ++i)
        raw << "select * from Q_KALANS;";
    auto rawT = rawTimes(o, raw);
    if (!rawT.isEmpty())
        rawT.removeFirst();
    BenchRow r{"full stock list (Q_KALANS)", n};
    return finish(r, ours, median(rawT), targetMs);
}

// The program's setup file in the work folder, naming the installation.
void writeSetup(const Options& o, const QString& sqliteFile)
{
    QDir work(o.work);
    work.mkpath(".");
    QFile setup(work.filePath("setup.INI"));
    setup.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (o.settings.engine == db::Engine::Sqlite || !sqliteFile.isEmpty()) {
        // The embedded database is <name>.db in the working folder.
        QFile::remove(work.filePath("bench.db"));
        QFile::link(QFileInfo(sqliteFile).absoluteFilePath(), work.filePath("bench.db"));
        setup.write("[Setup]\nModul=MANAGER\nServer=\n[Database]\nDatabase=bench\nUser    =\nPassword=\nSube    =0\n");
    } else {
        // The server line names the socket folder (the default port); the
        // program logs in with its built-in login.
        setup.write(
            QString("[Setup]\nModul=MANAGER\nServer=%1\n[Database]\nDatabase=%2\nUser    =\nPassword=\nSube    =0\n")
                .arg(o.settings.port ? QString("%1:%2").arg(o.settings.host).arg(o.settings.port) : o.settings.host,
                     o.settings.database)
                .toUtf8());
    }
}

// Runs of the program that did not reach the painted main window: a row
// timed over them measured nothing and says so.
int failedOpens = 0;

// One run of the program from process start to the painted main window, for
// the administrator.
void openMainWindow(const Options& o)
{
    QProcess p;
    p.setWorkingDirectory(o.work);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QFileInfo(QDir(o.bin).filePath("Manager")).absoluteFilePath(),
            {"--bench-login", "admin", "--password", "1234"});
    p.waitForFinished(60000);
    if (!p.readAllStandardOutput().contains("painted")) {
        ++failedOpens;
        std::fprintf(stderr, "main window did not open: %s\n", p.readAllStandardError().constData());
    }
}

// The statements the main window's dashboard runs, in the engine's shell.
const QStringList kMainWindowStatements{
    "select * from Q_userkontrol;", "select * from Q_FRM where PR_INFO = 'admin' ORDER BY PR_ID;",
    "select * from Q_invoice where durum = 'Açık';", "select * from Q_CUSTOMER_debt_total where bakiye <> 0;",
    "SELECT k.*, i.MIN_MIK FROM Q_KALANS k JOIN Q_ITEMS i ON i.KODU = k.StokKodu AND i.URUN = 0 "
    "WHERE i.STOKTAKIP = '1' AND i.MIN_MIK > k.kalan;"};

double sum(const QList<double>& v)
{
    double total = 0;
    for (double t : v)
        total += t;
    return total;
}

// The same program and windows on an installation without movements: what
// starting the process and building the widgets cost by themselves. The
// administrator (name, code and every permission) is copied over, so that
// the same main window opens.
double emptyMainWindowMs(const Options& o, db::Session& s)
{
    static double ms = -1;
    if (ms >= 0)
        return ms;
    const QString file = QDir(o.work).filePath("empty-installation.db");
    QFile::remove(file);
    {
        auto empty = db::Session::open({db::Engine::Sqlite, file});
        db::upgradeSchema(*empty);
        db::Transaction tx(*empty);
        for (const db::Row& user : s.select("SELECT username, pwd, bolum, yonetim FROM Q_userkontrol WHERE username = 'admin'"))
            empty->exec("INSERT INTO Q_userkontrol (username, pwd, bolum, yonetim) VALUES (:u, :p, :b, :y)",
                        {{"u", user.value("username")}, {"p", user.value("pwd")}, {"b", user.value("bolum")},
                         {"y", user.value("yonetim")}});
        app::grantFullModule(*empty, QStringLiteral("admin"));
        tx.commit();
    }
    Options e = o;
    e.work = QDir(o.work).filePath("empty");
    writeSetup(e, file);
    ms = timed([&] { openMainWindow(e); });
    return ms;
}

BenchRow mainWindow(const Options& o, db::Session& s, double targetMs)
{
    writeSetup(o, o.settings.sqliteFile);
    failedOpens = 0;
    const double ours = timed([&] { openMainWindow(o); });
    const double rawSum = sum(rawTimes(o, kMainWindowStatements));
    BenchRow r{"main window open, administrator (process start to paint)",
               s.scalar("SELECT COUNT(*) FROM Q_STOK_BAKIYE").toLongLong()};
    r = finish(r, ours, rawSum, targetMs);
    if (targetMs > 0) {
        const double empty = emptyMainWindowMs(o, s);
        r.target = QString("<= %1 ms, 1.5x %2").arg(targetMs, 0, 'f', 0).arg(empty, 0, 'f', 0);
        r.pass = ours <= targetMs && ours <= 1.5 * empty;
    }
    if (failedOpens > 0) {
        r.ours = "did not open";
        r.pass = false;
    }
    return r;
}

// The page cache dropped (as root), so that every page of the installation
// comes from the disk again.
bool dropPageCache()
{
    QFile f("/proc/sys/vm/drop_caches");
    if (!f.open(QIODevice::WriteOnly))
        return false;
    ::sync();
    return f.write("3\n") == 2;
}

// The main window after the page cache was dropped: the median of three runs,
// each cold, beside the dashboard's statements run cold in the shell. Target:
// within twice the warm figure.
BenchRow mainWindowCold(const Options& o, db::Session& s, double warmMs, bool targets)
{
    BenchRow r{"main window open after the page cache is dropped (cold)",
               s.scalar("SELECT COUNT(*) FROM Q_STOK_BAKIYE").toLongLong()};
    writeSetup(o, o.settings.sqliteFile);
    failedOpens = 0;
    QList<double> runs, raw;
    for (int i = 0; i < 3; ++i) {
        if (!dropPageCache()) {
            r.ours = "needs root";
            return r;
        }
        QElapsedTimer t;
        t.start();
        openMainWindow(o);
        runs << msSince(t);
        dropPageCache();
        raw << sum(rawTimes(o, kMainWindowStatements));
    }
    r = finish(r, median(runs), median(raw), 0);
    if (targets) {
        r.hasTarget = true;
        r.target = QString("<= 2x warm %1").arg(warmMs, 0, 'f', 0);
        r.pass = median(runs) <= 2 * warmMs && failedOpens == 0;
    }
    if (failedOpens > 0)
        r.ours = "did not open";
    return r;
}

// A month of ledger movements into a grid: first screen and memory.
BenchRow monthIntoGrid(const Options& o, db::Session& s, bool targets)
{
    const QDateTime last = db::fromDb(s.scalar("SELECT MAX(zaman) FROM Q_ITEMS_MOV"));
    const QDateTime from(last.date().addMonths(-1), QTime(7, 0));
    const QDateTime to(last.date(), QTime(5, 59));
    const qint64 count =
        s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE zaman BETWEEN :a AND :b", {{"a", from}, {"b", to}})
            .toLongLong();
    const QString sql = "select * from Q_ITEMS_MOV_IN where zaman between :a and :b order by zaman, S_ID";
    long heapBefore = 0, heapAfter = 0;
    auto once = [&] {
        ui::DataGrid grid;
        grid.resize(1200, 700);
        heapBefore = heapKb();
        grid.setQuery(s, sql, {{"a", from}, {"b", to}});
        grid.show();
        grid.view()->viewport()->repaint();
        QApplication::processEvents();
        heapAfter = heapKb();
    };
    const double ours = timed(once);
    const auto raw = rawTimes(
        o, {QString("select * from Q_ITEMS_MOV_IN where zaman between %1 and %2 order by zaman, S_ID limit 1000;")
                .arg(quoted(db::toDbText(from)), quoted(db::toDbText(to)))});
    BenchRow r{QString("a month of movements into a grid, first screen (+%1 MB)")
                   .arg((heapAfter - heapBefore) / 1024.0, 0, 'f', 1),
               count};
    r = finish(r, ours, raw.value(0), 0);
    if (targets) {
        r.hasTarget = true;
        r.target = "<= 3x raw";
        r.pass = ours <= 3 * raw.value(0);
    }
    return r;
}

// The point-of-sale stand-in writes bills, one transaction each, while
// another workstation reads the full stock list over and over.
BenchRow billsUnderLoad(const Options& o, db::Session& s, double minPerSecond)
{
    QAtomicInt stop(0);
    QAtomicInt reports(0);
    QThread* reader = QThread::create([&] {
        auto other = db::Session::open(o.settings);
        while (!stop.loadRelaxed()) {
            other->select("select * from Q_KALANS");
            reports.fetchAndAddRelaxed(1);
        }
    });
    reader->start();
    pos::Simulator sim(s, pos::PosConfig::load(s), 4242);
    const qint64 firstBill = sim.nextBillNumber();
    QDateTime at = db::fromDb(s.scalar("SELECT MAX(zaman) FROM Q_ITEMS_MOV")).addDays(1);
    // Warm runs, as a terminal that has been selling all day: one run to warm
    // the caches, then the median of five runs of `bills` bills each.
    const int bills = 1000;
    auto run = [&] {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < bills; ++i) {
            sim.writeBill(at);
            at = at.addSecs(7);
        }
        return bills / (msSince(t) / 1000.0);
    };
    run();
    QList<double> rates;
    for (int i = 0; i < 5; ++i)
        rates << run();
    stop.storeRelaxed(1);
    reader->wait();
    delete reader;
    const double perSecond = median(rates);

    // Raw: the same kind of rows, one transaction per bill, in the shell.
    const auto last = s.selectOne("SELECT MAX(adisyon) AS a FROM Q_adisyon");
    const double sample = last->number("a");
    QStringList raw;
    const QString cols =
        "tarih, Saat, waiter, Islem, HESADI, StokKodu, StokAdi, Grup, department, Olcu, Birim, "
        "BIRIMMIK, Adet, Cikan, urun, Maliyet, Fiyat, Tutar, Kdv, KdvTutari, hall_name, PC_NAME";
    const QString adsCols =
        "tarih, saat, islem, kasiyer, garson, cari, detay, tutar, ind, servis, hall_name, masa, kuver, pax";
    const int rawBills = 500;
    for (int i = 0; i < rawBills; ++i) {
        const QString n = QString::number(qint64(sample) + 100000 + i);
        raw << "BEGIN;"
            << QString("INSERT INTO Q_ITEMS_MOV (%1, adsno) SELECT %1, %2 FROM Q_ITEMS_MOV WHERE adsno = %3;")
                   .arg(cols, n, QString::number(qint64(sample)))
            << QString("INSERT INTO Q_adisyon (%1, adisyon) SELECT %1, %2 FROM Q_adisyon WHERE adisyon = %3;")
                   .arg(adsCols, n, QString::number(qint64(sample)))
            << "COMMIT;";
    }
    QElapsedTimer rt;
    rt.start();
    rawTimes(o, raw);
    const double rawSecs = msSince(rt) / 1000.0;
    // Take every bill of this run out again, so that runs leave the
    // installation as it was generated.
    {
        db::Transaction tx(s);
        const db::Params from{{"a", double(firstBill)}};
        s.exec("DELETE FROM Q_ITEMS_MOV WHERE adsno >= :a", from);
        s.exec("DELETE FROM Q_adisyon WHERE adisyon >= :a", from);
        s.exec("DELETE FROM Q_CUSTOMER_DETAILS WHERE ads >= :a", from);
        s.exec("DELETE FROM Q_bugs WHERE adisyon >= :a", from);
        tx.commit();
    }

    BenchRow r{QString("point-of-sale bills written during full stock reports (%1 reports)").arg(reports.loadRelaxed()),
               bills};
    r.ours = QString::number(perSecond, 'f', 0) + " bills/s";
    r.raw = QString::number(rawBills / rawSecs, 'f', 0) + " bills/s";
    r.ratio = QString::number((rawBills / rawSecs) / perSecond, 'f', 1) + "x";
    r.hasTarget = minPerSecond > 0;
    r.target = ">= " + QString::number(minPerSecond, 'f', 0) + " bills/s";
    r.pass = perSecond >= minPerSecond;
    return r;
}

// Saving a purchase invoice of 20 lines: the checks, the header, the lines'
// header values, the totals, the account row and (paid) the cash row, in one
// unit of work. p95 of 40 saves, alternately open and paid, beside the
// statements of a paid save with their values written in, run in the
// engine's shell as 40 units of work. The invoice and all it wrote are
// removed afterwards (its lines keep the cards' prices as they were).
BenchRow invoiceSave(const Options& o, db::Session& s, double targetMs)
{
    BenchRow r;
    r.op = "save a 20-line purchase invoice with its postings (p95 of 40)";
    const auto supplier = s.selectOne(
        "SELECT HESNO, HESADI, Grup FROM Q_CUSTOMER WHERE Grup = 'Tedarikçi' ORDER BY CARIHESAP_ID LIMIT 1");
    const auto items = s.select("SELECT * FROM Q_STOKLIST ORDER BY KODU LIMIT 20");
    if (!supplier || items.size() < 20)
        return r;
    const QString desk = s.scalar("SELECT KASAADI FROM Q_KASA ORDER BY KASA_ID LIMIT 1").toString();
    const QString payment = s.scalar("SELECT odemetipi FROM Q_ODEMETIPI ORDER BY auto_no LIMIT 1").toString();
    const QString department = s.scalar("SELECT DEPARTMENT FROM Q_DEPARTMENT ORDER BY DEPO_ID LIMIT 1").toString();
    const QDate day(2026, 11, 30);
    documents::DocumentService invoices(s, documents::DocumentClass::PurchaseInvoice);
    const QString key = invoices.create();
    const QString number = "BENCH-" + QString::number(QDateTime::currentSecsSinceEpoch());
    core::Record h;
    h.set("tarih", day);
    h.set("saat", QTime(10, 0));
    h.set("tur", documents::kPurchase);
    h.set("Department", department);
    h.set("HESADI", supplier->text("HESADI"));
    h.set("HESNO", supplier->text("HESNO"));
    h.set("fatno", number);
    h.set("KASAADI", desk);
    h.set("odemetipi", payment);
    h.set("vadetar", day.addDays(30));
    h.set("ACK", QString());
    h.set("Opsiyon", 30.0);
    h.set("iskonto", 0.0);
    for (const db::Row& item : items) {
        core::Record l = h;
        const double price = documents::netPurchasePrice(item.number("AFIYAT"), item.number("KDV"));
        l.set("StokKodu", item.text("KODU"));
        l.set("StokAdi", item.text("ADI"));
        l.set("Grup", item.text("GRUP"));
        l.set("Birim", item.text("BIRIM"));
        l.set("Olcu", item.text("AMBMIKTAR"));
        l.set("Adet", 2.0);
        l.set("BIRIMMIK", 2.0 * item.number("BIRIMAGR"));
        l.set("Fiyat", price);
        l.set("Tutar", 2.0 * price);
        l.set("Kdv", item.number("KDV"));
        l.set("keepCardPrice", true);
        invoices.addLine(key, l);
    }
    r.rows = invoices.lines(key).size();
    QList<double> runs;
    for (int i = 0; i <= 40; ++i) {
        h.set("Durum", i % 2 ? documents::kClosed : documents::kOpen);
        QElapsedTimer t;
        t.start();
        const auto saved = invoices.save(key, h, "bench");
        if (i > 0)
            runs << msSince(t);
        if (!saved.outcome.ok())
            std::fprintf(stderr, "invoice save refused: %s\n", qPrintable(saved.outcome.message()));
    }
    const auto totals = invoices.totals(key);

    // The statements of a paid save as the service runs them.
    const QString k = quoted(key);
    const QString name = quoted(supplier->text("HESADI"));
    const QString code = quoted(supplier->text("HESNO"));
    const QString group = quoted(supplier->text("Grup"));
    const QString date = quoted(db::toDbText(day));
    const QString total = QString::number(totals.total, 'g', 17);
    QStringList save;
    if (o.settings.engine == db::Engine::Postgres)
        save << "SELECT pg_advisory_xact_lock(hashtext('Q_INVOICE.number'));";
    const QString lines = "FROM Q_ITEMS_MOV WHERE fno = " + k;
    save << "SELECT Fno AS k FROM Q_INVOICE WHERE Fno = " + k + " OR (HESADI = " + name +
                " AND fatno = " + quoted(number) + ");"
         << "SELECT HESNO, Grup FROM Q_CUSTOMER WHERE HESADI = " + name + " ORDER BY CASE WHEN HESNO = " + code +
                " THEN 0 ELSE 1 END, CARIHESAP_ID LIMIT 1;"
         << "UPDATE Q_ITEMS_MOV SET Giren = COALESCE(BIRIMMIK, 0), Cikan = 0, Islem = 'Alış', tarih = " + date +
                ", Saat = '10:00:00', HESNO = " + code + ", HESADI = " + name + ", hesgrup = " + group +
                ", department = CASE WHEN department IS NULL OR department = '' THEN " + quoted(department) +
                " ELSE department END WHERE fno = " + k + ";"
         << "DELETE FROM Q_CUSTOMER_DETAILS WHERE fno = " + k + ";"
         << "DELETE FROM Q_KASA_DETAY WHERE FDETAY = " + k + ";"
         << "UPDATE Q_INVOICE SET vadetar = " + quoted(db::toDbText(day.addDays(30))) +
                ", ACK = '', KASAADI = " + quoted(desk) + ", odemetipi = " + quoted(payment) +
                ", fatno = " + quoted(number) + ", Opsiyon = 30, iskonto = 0, Durum = 'Kapalı', tarih = " + date +
                ", saat = '10:00:00', HESADI = " + name + ", tur = 'Alış', Department = " + quoted(department) +
                ", HESNO = " + code +
                ", emp = 'bench', sube = (SELECT sube FROM Q_SUBE ORDER BY numara LIMIT 1), Toplam = (SELECT "
                "COALESCE(SUM(Tutar), 0) " +
                lines + "), KDVTutar = (SELECT COALESCE(SUM(KdvTutari), 0) " + lines +
                "), Tutar = (SELECT COALESCE(SUM(Tutar), 0) - COALESCE(SUM(KdvTutari), 0) " + lines +
                ") WHERE Fno = " + k + " RETURNING Toplam;"
         << "INSERT INTO Q_CUSTOMER_DETAILS (fno, HESNO, HESADI, Grup, Saat, Tarih, Detay, Islem, Q_odemetipi, Borc, "
            "Alacak) VALUES (" +
                k + ", " + code + ", " + name + ", " + group + ", '10:00:00', " + date + ", 'Alış Faturası', NULL, " +
                quoted(payment) + ", " + total + ", " + total + ") RETURNING KAYIT_NO;"
         << "INSERT INTO Q_KASA_DETAY (HESADI, Saat, Tarih, Detay, Q_odemetipi, Borc, Alacak, AHESAP, AADI, AGRUP, "
            "FDETAY) VALUES (" +
                quoted(desk) + ", '10:00:00', " + date + ", " + quoted(number + "  Fatura Ödeme") + ", " +
                quoted(payment) + ", " + total + ", 0, " + code + ", " + name + ", " + group + ", " + k +
                ") RETURNING KAYIT_NO;";
    const bool sqlite = o.settings.engine == db::Engine::Sqlite;
    QStringList script;
    // The shell commits as the program does: a commit writes the log without waiting for the disk.
    if (sqlite)
        script << "PRAGMA synchronous = NORMAL;";
    for (int i = 0; i < 40; ++i)
        script << (sqlite ? "BEGIN IMMEDIATE;" : "BEGIN;") << save << "COMMIT;";
    QList<double> times = rawTimes(o, script, true);
    if (sqlite && !times.isEmpty())
        times.removeFirst();
    const int perUnit = int(save.size()) + 2;
    QList<double> units;
    for (int i = 0; i + perUnit <= times.size(); i += perUnit) {
        double sum = 0;
        for (int j = 0; j < perUnit; ++j)
            sum += times[i + j];
        units << sum;
    }
    invoices.remove(key);
    return finish(r, percentile(runs, 0.95), percentile(units, 0.95), targetMs);
}

// The expiry estimate of 5,000 lots (random item, department and window of
// 3 to 30 days over the ledger's dates): the per-lot reference (a sum query
// and an insert per lot, each committed on its own), ours (one set-based
// statement in one unit of work) and the same statements in the engine's
// shell. Target: at least 20 times faster than the reference and within 2
// times the raw SQL. The lots and the work table's rows are removed after.
BenchRow expiryEstimate(const Options& o, db::Session& s, bool targets)
{
    const qint64 before = s.scalar("SELECT COALESCE(MAX(E_ID), 0) FROM Q_ITEMS_EXPDATE").toLongLong();
    const auto pairs = s.select("SELECT StokKodu, department FROM Q_STOK_BAKIYE ORDER BY StokKodu, department");
    const QDate first = db::fromDb(s.scalar("SELECT MIN(tarih) FROM Q_ITEMS_MOV")).date();
    const QDate last = db::fromDb(s.scalar("SELECT MAX(tarih) FROM Q_ITEMS_MOV")).date();
    const int span = std::max<qint64>(1, first.daysTo(last));
    QRandomGenerator rnd(21);
    db::runTransaction(s, [&] {
        db::Statement add(s, "INSERT INTO Q_ITEMS_EXPDATE (KODU, ADI, EXP_DATE, DEPARTMENT, ALISTAR, MIKTAR, Olcu, "
                             "Birim, BIRIMMIK) VALUES (:k, :k, :e, :d, :a, 1, 'GR', 'KG', 1000)");
        for (int i = 0; i < 5000; ++i) {
            const auto& p = pairs[int(rnd.bounded(quint32(pairs.size())))];
            const QDate bought = first.addDays(rnd.bounded(span));
            add.exec({{"k", p.text("StokKodu")}, {"d", p.text("department")}, {"a", bought},
                      {"e", bought.addDays(3 + rnd.bounded(28))}});
        }
    });
    inventory::ExpiryService expiry(s);

    // The reference: one sum and one insert per lot, as the rows come.
    QElapsedTimer t;
    t.start();
    s.exec("DELETE FROM Q_ITEMS_EXPDATE_USE");
    for (const db::Row& lot : expiry.lots()) {
        const auto sums = *s.selectOne("SELECT SUM(Cikan) AS c, SUM(Giren) AS g FROM Q_ITEMS_MOVE_STOK WHERE "
                                       "StokKodu = :k AND department = :d AND tarih BETWEEN :a AND :e",
                                       {{"k", lot.value("KODU")}, {"d", lot.value("DEPARTMENT")},
                                        {"a", lot.value("ALISTAR")}, {"e", lot.value("EXP_DATE")}});
        s.exec("INSERT INTO Q_ITEMS_EXPDATE_USE (KODU, ADI, EXP_DATE, DEPARTMENT, ALISTAR, MIKTAR, Olcu, Birim, "
               "BIRIMMIK, Kalan, Cikan) VALUES (:KODU, :ADI, :EXP_DATE, :DEPARTMENT, :ALISTAR, :MIKTAR, :Olcu, "
               ":Birim, :BIRIMMIK, :kalan, :cikan)",
               {{"KODU", lot.value("KODU")}, {"ADI", lot.value("ADI")}, {"EXP_DATE", lot.value("EXP_DATE")},
                {"DEPARTMENT", lot.value("DEPARTMENT")}, {"ALISTAR", lot.value("ALISTAR")},
                {"MIKTAR", lot.value("MIKTAR")}, {"Olcu", lot.value("Olcu")}, {"Birim", lot.value("Birim")},
                {"BIRIMMIK", lot.value("BIRIMMIK")}, {"kalan", sums.number("g") - sums.number("c")},
                {"cikan", sums.number("c")}});
    }
    const double reference = msSince(t);

    int written = 0;
    const double ours = timed([&] { written = expiry.estimate(); });

    // The same statements in the engine's shell, in one transaction.
    const QString insert = inventory::ExpiryService::estimateStatement() + ";";
    QStringList raw;
    for (int i = 0; i < 6; ++i)
        raw << "BEGIN;" << "DELETE FROM Q_ITEMS_EXPDATE_USE;" << insert << "COMMIT;";
    const auto rawT = rawTimes(o, raw);
    QList<double> runs;
    for (int i = 1; i + 3 < rawT.size(); i += 4)  // the first run warms up
        runs << rawT[i] + rawT[i + 1] + rawT[i + 2] + rawT[i + 3];
    const double rawMs = median(runs);

    s.exec("DELETE FROM Q_ITEMS_EXPDATE_USE");
    s.exec("DELETE FROM Q_ITEMS_EXPDATE WHERE E_ID > :b", {{"b", before}});

    BenchRow r{QString("expiry estimate, 5,000 lots (per-lot reference %1, %2x faster)")
                   .arg(fmtMs(reference), QString::number(reference / ours, 'f', 0)),
               written};
    r = finish(r, ours, rawMs, 0);
    if (targets) {
        r.hasTarget = true;
        r.target = ">= 20x ref, <= 2x raw";
        r.pass = ours * 20 <= reference && (rawMs <= 0 || ours <= 2 * rawMs);
    }
    return r;
}

// The report centre: every dataset for the last whole business day, read
// fully through the program's own statement, beside the same statement with
// its values written in, run by the engine's shell. Target: within 1.5 times
// the shell's time, plus half a millisecond for preparing and binding a
// statement of a few rows.
QList<BenchRow> reportCentre(const Options& o, db::Session& s, bool targets)
{
    const QDate last = db::fromDb(s.scalar("SELECT MAX(tarih) FROM Q_adisyon")).date().addDays(-1);
    const core::Period day = core::Period::businessDay(last);
    QList<BenchRow> out;
    for (const reportcentre::DatasetDef& d : reportcentre::datasetList()) {
        const db::Query q = reportcentre::queryFor(d, day, QStringLiteral("IKRAM"));
        qint64 rows = 0;
        const double ours = timed([&] { rows = db::select(s, q).size(); });
        QString sql = db::statement(s, q, q.sql);
        for (auto it = q.params.cbegin(); it != q.params.cend(); ++it) {
            const QVariant& v = it.value();
            const QString literal = v.metaType().id() == QMetaType::QDateTime ? quoted(db::toDbText(v.toDateTime()))
                                    : v.metaType().id() == QMetaType::Int     ? v.toString()
                                                                              : quoted(v.toString());
            sql.replace(":" + it.key(), literal);
        }
        sql = sql.simplified() + ";";
        // The shell's real time is in whole milliseconds: below 20 ms (where
        // a millisecond is more than a twentieth) its CPU time, in
        // microseconds, counts; a warm read waits for nothing else.
        QList<double> raw = rawTimes(o, QStringList(6, sql));
        raw.removeFirst();  // warm-up, as ours
        if (median(raw) < 20) {
            raw = rawTimes(o, QStringList(6, sql), true);
            raw.removeFirst();
        }
        BenchRow r{QString("report centre: %1, one business day").arg(d.name), rows};
        const double rawMs = median(raw);
        out << finish(r, ours, rawMs, targets && rawMs > 0 ? rawMs * 1.5 + 0.5 : 0);
        if (targets)
            out.last().target = "<= 1.5x raw";
    }
    return out;
}

void print(const Options& o, const BenchRow& r)
{
    std::printf("| %-4s | %-64s | %10lld | %-16s | %-16s | %7s | %-16s | %-4s |\n", qPrintable(o.label),
                qPrintable(r.op), r.rows, qPrintable(r.ours), qPrintable(r.raw), qPrintable(r.ratio),
                r.hasTarget ? qPrintable(r.target) : "", r.hasTarget ? (r.pass ? "PASS" : "FAIL") : "");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    core::prepareProcess();
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{"label", "", "text"},
                  {"sqlite", "", "file"},
                  {"pg-host", "", "dir"},
                  {"pg-port", "", "port"},
                  {"pg-db", "", "name"},
                  {"bin", "", "dir"},
                  {"work", "", "dir"},
                  {"only", "", "ops"},
                  {"targets", "", "yes|no"}});
    p.process(app);
    Options o;
    o.label = p.value("label");
    if (p.isSet("sqlite")) {
        o.settings.engine = db::Engine::Sqlite;
        o.settings.sqliteFile = p.value("sqlite");
    } else {
        o.settings.engine = db::Engine::Postgres;
        o.settings.host = p.value("pg-host");
        o.settings.port = p.value("pg-port").toInt();
        o.settings.database = p.value("pg-db");
        o.settings.user = "postgres";
    }
    o.bin = p.value("bin");
    QTemporaryDir tmp;
    o.work = p.isSet("work") ? p.value("work") : tmp.path();
    // The targets hold for the largest SQLite installation; on PostgreSQL only
    // the point-of-sale rate and the invoice save have one.
    const bool targets = p.value("targets") == "yes";
    const bool pgTargets = p.value("targets") == "pg";
    const QStringList only = p.value("only").split(',', Qt::SkipEmptyParts);
    auto want = [&](const QString& op) { return only.isEmpty() || only.contains(op); };

    auto session = db::Session::open(o.settings);
    db::upgradeSchema(*session);
    if (want("one"))
        print(o, stockOfOne(o, *session, targets ? 1.0 : 0, pgTargets));
    if (want("full"))
        print(o, fullStockList(o, *session, targets ? 100.0 : 0));
    if (want("main") || want("cold")) {
        const BenchRow warm = mainWindow(o, *session, targets ? 400.0 : 0);
        if (want("main"))
            print(o, warm);
        if (want("cold") && o.settings.engine == db::Engine::Sqlite)
            print(o, mainWindowCold(o, *session, warm.ours.section(' ', 0, 0).toDouble(), targets));
    }
    if (want("grid"))
        print(o, monthIntoGrid(o, *session, targets || pgTargets));
    if (want("bills"))
        print(o, billsUnderLoad(o, *session, pgTargets ? 500.0 : targets ? 1000.0 : 0));
    if (want("invoice"))
        print(o, invoiceSave(o, *session, pgTargets ? 10.0 : targets ? 5.0 : 0));
    if (want("expiry"))
        print(o, expiryEstimate(o, *session, targets || pgTargets));
    if (want("reportcentre"))
        for (const BenchRow& r : reportCentre(o, *session, targets))
            print(o, r);
    return 0;
}
