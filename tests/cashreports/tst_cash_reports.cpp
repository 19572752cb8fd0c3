// The cash reports' statements against a real database: one business day of
// the general book (collections, a "KREDI" collection, an expense, a transfer
// after midnight, a row in the morning gap), the closed invoices by the moment
// they were entered, the desk book's three reports, every template rendered,
// the command line with the report centre's datasets beside these, and the
// desk totals on the demo database.
#include "cash/cash_code_lists.h"
#include "cash/cash_posting.h"
#include "cashreports/cash_reports.h"
#include "core/period.h"
#include "demo.h"
#include "documents/documents.h"
#include "reportcentre/report_centre.h"
#include "reports/dataset_registry.h"
#include "reports/report.h"
#include "reports/report_cli.h"
#include "test_db.h"

#include <QTemporaryDir>
#include <QtTest>

using testsupport::TestDatabase;
using namespace cashreports;
using cash::CashBook;

namespace {

const QDate kDay(2026, 3, 10);
const QString kBar = QStringLiteral("Bar");
const QString kKitchen = QStringLiteral("Mutfak");

db::RowSet rowsOf(db::Session& s, const QString& dataset, const core::Period& period, const QString& desk = {})
{
    return db::select(s, queryFor(*datasetNamed(dataset), period, desk));
}

// desk|type|Borc|Alacak of each row, for comparing a whole result at once.
QStringList totals(const db::RowSet& rows)
{
    QStringList out;
    for (const db::Row& r : rows)
        out << QString("%1|%2|%3|%4")
                   .arg(r.text("HESADI"), r.text("Q_odemetipi"))
                   .arg(r.number("Borc"))
                   .arg(r.number("Alacak"));
    return out;
}

QList<double> column(const db::RowSet& rows, const char* name)
{
    QList<double> out;
    for (const db::Row& r : rows)
        out << r.number(name);
    return out;
}

void addDesk(db::Session& s, const QString& name)
{
    core::Record desk;
    desk.set("KOD", 1.0);
    desk.set("KASAADI", name);
    QVERIFY(cash::CashCodeListService(s).saveDesk(std::nullopt, desk).ok());
    s.exec("UPDATE Q_KASA SET ACIKLAMA = 'Kasiyer' WHERE KASAADI = :a", {{"a", name}});
}

void collect(db::Session& s, CashBook book, const QString& desk, const QString& type, const QDate& day,
             const QString& time, double amount)
{
    cash::CashEntry e;
    e.desk = desk;
    e.account = "120.01";
    e.accountName = "Ayşe Yılmaz";
    e.accountGroup = "Müşteri";
    e.paymentType = type;
    e.date = day;
    e.time = time;
    e.detail = "Hesap ödemesi";
    e.amount = amount;
    QVERIFY(cash::CashPostingService(s).enter(book, cash::CashKind::Collection, e).ok());
}

void spend(db::Session& s, CashBook book, const QString& desk, const QDate& day, const QString& time, double amount)
{
    cash::ExpenseEntry e;
    e.desk = desk;
    e.place = "Temizlik";
    e.paymentType = "NAKIT";
    e.date = day;
    e.time = time;
    e.detail = "Deterjan";
    e.amount = amount;
    QVERIFY(cash::CashPostingService(s).expense(book, e).ok());
}

// The day of the general book: Bar takes 100 "NAKIT" at 08:00 and 50 "KREDI"
// at 09:00, pays 20 for cleaning at 23:30, gives 30 to the kitchen at 01:00
// and takes 40 at 06:30, in the gap between two business days.
void generalDay(db::Session& s)
{
    addDesk(s, kBar);
    addDesk(s, kKitchen);
    collect(s, CashBook::General, kBar, "NAKIT", kDay, "08:00:00", 100);
    collect(s, CashBook::General, kBar, "KREDI", kDay, "09:00:00", 50);
    spend(s, CashBook::General, kBar, kDay, "23:30:00", 20);
    QVERIFY(cash::CashPostingService(s)
                .transfer(CashBook::General, kBar, kKitchen, "NAKIT", kDay.addDays(1), "01:00:00", "Kasa Devir", 30)
                .ok());
    collect(s, CashBook::General, kBar, "NAKIT", kDay.addDays(1), "06:30:00", 40);
}

// A report rendered as the window hands it over: its datasets for the
// period, the window as the caller.
reports::Document render(db::Session& s, const CashReport& report, const core::Period& period, const QString& desk = {})
{
    reports::Report r;
    r.setSession(&s);
    r.setTemplateFolders({qEnvironmentVariable("MANAGER_SOURCE_DIR") + "/reports"});
    defineDatasets(r.datasets(), &s, report, period, desk);
    r.setCaller(ownerOf(report.scope));
    r.setParameter("hes", desk);
    if (!r.load(report.reportTemplate))
        qWarning() << "template not loaded:" << report.reportTemplate;
    return r.render();
}

}  // namespace

class TstCashReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        testsupport::announceEngine();
        // As manager-report installs them: the report centre's first.
        reportcentre::addCommandLineDatasets();
        cashreports::addCommandLineDatasets();
    }
    void reportTable();
    void generalBookDay();
    void closedInvoicesByEntryMoment();
    void deskBook();
    void templatesRender();
    void commandLineAndTheNameClash();
    void demoDeskTotals();
};

// The six options and three buttons with their templates and datasets; the
// desk's statements bind the desk, "Kasa Genel" no period.
void TstCashReports::reportTable()
{
    QStringList general, desk;
    for (const CashReport& r : generalReports())
        general << r.caption + "=" + r.reportTemplate + ":" + r.datasets.join(',');
    for (const CashReport& r : deskReports())
        desk << r.caption + "=" + r.reportTemplate + ":" + r.datasets.join(',');
    QCOMPARE(general, QStringList({"Genel İşlemler Raporu=report38:genrapx,genrap1x,genrap32,kasayermas1,fatdet",
                                   "Kasalar Raporu=ruvoreport:kasarapors331",
                                   "Kasiyer Raporu (Ödeme Tipine Göre)=kasiyerraporu:adisrapor",
                                   "KasaTahsilat Raporu=kasiyertahsilat:kasayertah",
                                   "Kasa Masraf Raporu=kasiyermasraf:kasayermas1",
                                   "Kasa Bakiye Raporu=kasiyerbakiye:kasibakiye3"}));
    QCOMPARE(desk,
             QStringList({"Detay=kasaraporu:kasarapors33", "Kasa Genel=kasagunluk:dunku", "Toplam=kasayeni:ka1"}));
    const core::Period day = core::Period::businessDay(kDay);
    QCOMPARE(parametersFor(*datasetNamed("dunku"), day, kBar), db::Params({{"hes", kBar}}));
    QCOMPARE(parametersFor(*datasetNamed("ka1"), day, kBar).keys(), QStringList({"Bastar", "BitTar", "hes"}));
    QCOMPARE(reportForTemplate("KASAYENI.fr3"), &deskReports()[2]);
    QVERIFY(!reportForTemplate("kasiyersade"));
    QCOMPARE(checkDesk("  ").message(), QString("Kasa Seçimi Yapınız"));
    QVERIFY(checkDesk(kBar).ok());
}

// The default period from 07:00 to 05:59 the next morning holds the night's
// rows but not the 06:30 one; the general report leaves "KREDI" out, the desks
// report keeps it; collections hold the kitchen's receiving row.
void TstCashReports::generalBookDay()
{
    auto db = TestDatabase::fresh();
    auto& s = db->session();
    generalDay(s);
    const core::Period day = core::Period::businessDay(kDay);

    QCOMPARE(totals(rowsOf(s, "genrapx", day)), QStringList({"Bar|NAKIT|50|100", "Mutfak|NAKIT|0|30"}));
    QCOMPARE(totals(rowsOf(s, "kasarapors331", day)),
             QStringList({"Bar|KREDI|0|50", "Bar|NAKIT|50|100", "Mutfak|NAKIT|0|30"}));
    const db::RowSet collections = rowsOf(s, "kasayertah", day);
    QCOMPARE(column(collections, "Alacak"), QList<double>({50, 100, 30}));
    QCOMPARE(collections[2].text("KASAADI"), kKitchen);
    QCOMPARE(collections[2].text("AADI"), kBar);  // the giving desk
    QCOMPARE(collections[0].text("ACIKLAMA"), QString("Kasiyer"));
    QCOMPARE(collections[1].dateTime("zaman"), QDateTime(kDay, QTime(8, 0)));
    const db::RowSet expenses = rowsOf(s, "kasayermas1", day);
    QCOMPARE(column(expenses, "Borc"), QList<double>({20}));
    QCOMPARE(expenses[0].text("AADI"), QString("Temizlik"));
    // Every row of the day with its own balance; their sum is the desks'.
    const db::RowSet all = rowsOf(s, "kasibakiye3", day);
    QCOMPARE(column(all, "Bakiye"), QList<double>({50, 100, -20, -30, 30}));
    // The account postings of the desks' collections.
    QCOMPARE(totals(rowsOf(s, "genrap32", day)), QStringList({"Bar|KREDI|0|50", "Bar|NAKIT|0|100"}));

    // The 06:30 row falls between two business days; an end time of
    // 00:00:00 reads as 23:59:00 of the end day and takes it in.
    const core::Period next = core::Period::businessDay(kDay.addDays(1));
    QCOMPARE(rowsOf(s, "kasibakiye3", next).size(), 0);
    const core::Period toMidnight = core::Period::fromBoxes(kDay, QTime(7, 0), kDay.addDays(1), QTime(0, 0));
    QCOMPARE(toMidnight.end(), QDateTime(kDay.addDays(1), QTime(23, 59)));
    QCOMPARE(column(rowsOf(s, "kasayertah", toMidnight), "Alacak"), QList<double>({50, 100, 40, 30}));
}

// "fatdet": closed invoices entered in the period, by the moment the
// document service stamped into kayit_tar; an open one and one entered the
// day before stay out.
void TstCashReports::closedInvoicesByEntryMoment()
{
    auto db = TestDatabase::fresh();
    auto& s = db->session();
    addDesk(s, kBar);
    documents::DocumentService invoices(s, documents::DocumentClass::PurchaseInvoice);
    auto header = [](const QString& number, const QString& state) {
        core::Record r;
        r.set("tarih", kDay);
        r.set("saat", QTime(9, 30));
        r.set("tur", "Alış");
        r.set("Department", "Ana Depo");
        r.set("HESADI", "Tedarikçi A");
        r.set("HESNO", "320.01.001");
        r.set("fatno", number);
        r.set("Durum", state);
        r.set("KASAADI", state == documents::kClosed ? kBar : QString());
        r.set("odemetipi", state == documents::kClosed ? QString("NAKIT") : QString());
        r.set("vadetar", QDate());
        r.set("ACK", QString());
        r.set("Opsiyon", QVariant());
        r.set("iskonto", QVariant());
        return r;
    };
    struct Invoice {
        QDateTime entered;
        QString number, state;
    };
    const QList<Invoice> list{{QDateTime(kDay, QTime(10, 15, 30)), "K-1", documents::kClosed},
                              {QDateTime(kDay, QTime(11, 0)), "A-1", documents::kOpen},
                              {QDateTime(kDay.addDays(-1), QTime(12, 0)), "K-0", documents::kClosed}};
    for (const Invoice& i : list) {
        invoices.setClock([&i] { return i.entered; });
        const QString key = invoices.create();
        QVERIFY(invoices.save(key, header(i.number, i.state), "ayse").outcome.ok());
    }
    const db::RowSet closed = rowsOf(s, "fatdet", core::Period::businessDay(kDay));
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed[0].text("fatno"), QString("K-1"));
    QCOMPARE(closed[0].dateTime("kayit_tar"), QDateTime(kDay, QTime(10, 15, 30)));
    QCOMPARE(closed[0].text("kayit_saat"), QString("10:15:30"));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_INVOICE WHERE kayit_tar IS NULL").toInt(), 0);
}

// The desk book: "Detay" and "Toplam" hold one desk's rows of the period,
// each with its balance; "Kasa Genel" every day of the desk, whatever the
// period.
void TstCashReports::deskBook()
{
    auto db = TestDatabase::fresh();
    auto& s = db->session();
    s.exec("INSERT INTO Q_KASA2 (KASANO, KASAADI, KOD) VALUES ('1', 'Bar', '11'), ('2', 'Mutfak', '22')");
    collect(s, CashBook::Desk, kBar, "NAKIT", kDay, "08:00:00", 100);
    // Two rows of one second are one amount of that moment in "Toplam".
    collect(s, CashBook::Desk, kBar, "NAKIT", kDay, "12:00:00", 10);
    collect(s, CashBook::Desk, kBar, "NAKIT", kDay, "12:00:00", 15);
    spend(s, CashBook::Desk, kBar, kDay, "23:30:00", 20);
    collect(s, CashBook::Desk, kKitchen, "NAKIT", kDay, "09:00:00", 70);
    collect(s, CashBook::Desk, kBar, "NAKIT", kDay.addDays(-5), "10:00:00", 5);
    const core::Period day = core::Period::businessDay(kDay);

    const db::RowSet detail = rowsOf(s, "kasarapors33", day, kBar);
    QCOMPARE(column(detail, "Alacak"), QList<double>({100, 10, 15, 0}));
    for (const db::Row& r : detail)
        QCOMPARE(r.text("HESADI"), kBar);
    const db::RowSet total = rowsOf(s, "ka1", day, kBar);
    QCOMPARE(column(total, "Bakiye"), QList<double>({100, 25, -20}));
    QCOMPARE(rowsOf(s, "ka1", day, QString()).size(), 0);

    const db::RowSet daily = rowsOf(s, "dunku", day, kBar);
    QCOMPARE(totals(daily), QStringList({"Bar|NAKIT|0|5", "Bar|NAKIT|20|125"}));
    QCOMPARE(daily[1].number("Bakiye"), 105.0);
    const db::RowSet otherPeriod = rowsOf(s, "dunku", core::Period::businessDay(kDay.addDays(40)), kBar);
    QCOMPARE(totals(otherPeriod), totals(daily));
}

// The nine templates print their datasets without a warning, the period in
// their heading; the desk's name heads the desk reports.
void TstCashReports::templatesRender()
{
    auto db = TestDatabase::fresh();
    auto& s = db->session();
    generalDay(s);
    s.exec("INSERT INTO Q_KASA2 (KASANO, KASAADI, KOD) VALUES ('1', 'Bar', '11')");
    collect(s, CashBook::Desk, kBar, "NAKIT", kDay, "08:00:00", 100);
    const core::Period day = core::Period::businessDay(kDay);
    for (const QList<CashReport>* list : {&generalReports(), &deskReports()})
        for (const CashReport& report : *list) {
            const reports::Document doc = render(s, report, day, kBar);
            for (const auto& d : doc.diagnostics)
                QFAIL(qPrintable(report.reportTemplate + ": " + d.toString()));
            QVERIFY(doc.pageCount() >= 1);
            const QString text = doc.texts(0).join('\n');
            QVERIFY2(text.contains("10.03.2026 07:00:00 - 11.03.2026 05:59:00"), qPrintable(report.reportTemplate));
            if (report.scope == Scope::Desk)
                QVERIFY2(text.contains("Bar"), qPrintable(report.reportTemplate));
        }
    const QString general = render(s, generalReports()[0], day).texts(0).join('\n');
    QVERIFY(general.contains("Kasa Toplamları (KREDI hariç)"));
    QVERIFY(general.contains("Kapalı Faturalar"));
}

// manager-report prints the cash reports by their template names, the desk
// from -p hes=...; "kasiyerraporu" reads the cash window's "adisrapor" (every
// bill), a template of the report centre the centre's (complimentary and
// unpaid bills left out).
void TstCashReports::commandLineAndTheNameClash()
{
    if (testsupport::testEngine() != db::Engine::Sqlite)
        QSKIP("the command line test opens the SQLite file");
    auto db = TestDatabase::fresh();
    auto& s = db->session();
    const QString file = db->settings().sqliteFile;
    generalDay(s);
    s.exec("INSERT INTO Q_KASA2 (KASANO, KASAADI, KOD) VALUES ('1', 'Bar', '11')");
    collect(s, CashBook::Desk, kBar, "NAKIT", kDay, "08:00:00", 100);
    int no = 1;
    for (const char* kind : {"NAKIT", "IKRAM", "ODENMEZ"})
        s.exec(
            "INSERT INTO Q_adisyon (tarih, saat, islem, adisyon, kasiyer, tutar, hall_name, masa) "
            "VALUES (:t, '12:00:00', :i, :a, 'Gülay', 10, 'Salon', '1')",
            {{"t", kDay}, {"i", QString(kind)}, {"a", no++}});
    QTemporaryDir dir;
    // The templates: the shipped ones, and one that reads "adisrapor" as a
    // report of the centre would.
    const QString reportsDir = dir.filePath("reports");
    QDir().mkpath(reportsDir);
    const QString source = qEnvironmentVariable("MANAGER_SOURCE_DIR") + "/reports/";
    for (const CashReport* r : {&generalReports()[0], &generalReports()[2], &deskReports()[0]})
        QVERIFY(QFile::copy(source + r->reportTemplate + ".fr3", reportsDir + "/" + r->reportTemplate + ".fr3"));
    QFile own(reportsDir + "/adisyonlar.fr3");
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("report \"Adisyonlar\"\ntable adisrapor\n  column \"Ödeme\" islem 30\n  column \"Tutar\" tutar 30\n");
    own.close();

    const QStringList period{"-p", "Bastar=10.03.2026 07:00", "-p", "BitTar=11.03.2026 05:59"};
    auto run = [&](const QString& name, const QStringList& more = {}) {
        const QString out = dir.filePath(name + ".csv");
        const int rc =
            reports::runReportCommand(QStringList{"manager-report", "--sqlite", file, "--reports", reportsDir} +
                                      period + more + QStringList{name, out});
        QFile f(out);
        if (rc != 0 || !f.open(QIODevice::ReadOnly))
            return QString("rc=%1").arg(rc);
        return QString::fromUtf8(f.readAll());
    };
    const QString cashiers = run("kasiyerraporu");
    QVERIFY2(cashiers.contains("IKRAM") && cashiers.contains("ODENMEZ"), qPrintable(cashiers));
    const QString centre = run("adisyonlar");
    QVERIFY2(centre.contains("NAKIT") && !centre.contains("IKRAM") && !centre.contains("ODENMEZ"), qPrintable(centre));
    const QString general = run("report38");
    QVERIFY2(general.contains("10.03.2026 07:00:00") && general.contains("Temizlik"), qPrintable(general));
    const QString desk = run("kasaraporu", {"-p", "hes=Bar"});
    QVERIFY2(desk.contains("Kasa Raporu: Bar") && desk.contains("100,00"), qPrintable(desk));
}

// The demo's first business day: "Kasalar Raporu" per desk and payment type
// equals plain SQL over the general book's rows of that day and night.
void TstCashReports::demoDeskTotals()
{
    auto db = TestDatabase::fresh();
    auto& s = db->session();
    pos::DemoScale scale;
    scale.days = 3;
    scale.billsPerDay = 40;
    pos::buildDemo(s, scale);
    const QDate first = s.scalar("SELECT MIN(tarih) FROM Q_adisyon").toDate();
    QVERIFY(first.isValid());
    const core::Period day = core::Period::businessDay(first);
    const db::RowSet report = rowsOf(s, "kasarapors331", day);
    const db::RowSet plain = s.select(
        "SELECT HESADI, Q_odemetipi, SUM(Borc) AS Borc, SUM(Alacak) AS Alacak FROM Q_KASA_DETAY "
        "WHERE (Tarih = :d0 AND Saat >= '07:00:00') OR (Tarih = :d1 AND Saat <= '05:59:00') "
        "GROUP BY HESADI, Q_odemetipi ORDER BY HESADI, Q_odemetipi",
        {{"d0", first}, {"d1", first.addDays(1)}});
    QVERIFY(report.size() >= 3);
    QCOMPARE(totals(report), totals(plain));
    qInfo("Kasalar Raporu, %s:", qPrintable(day.text()));
    for (qsizetype i = 0; i < report.size(); ++i)
        qInfo("  %-12s %-12s rapor %10.2f %10.2f | SQL %10.2f %10.2f", qPrintable(report[i].text("HESADI")),
              qPrintable(report[i].text("Q_odemetipi")), report[i].number("Borc"), report[i].number("Alacak"),
              plain[i].number("Borc"), plain[i].number("Alacak"));
}

QTEST_MAIN(TstCashReports)
#include "tst_cash_reports.moc"
