// bench_counts: a count sheet of 3,000 items of one department and category
// over a ledger of one million rows, built through the count service, beside
// the one aggregate over the same rows in the sqlite3 shell. The installation
// is generated once into the benchmark cache. Prints one table row; the
// target is under 1 s and within three times the raw aggregate.
//   bench_counts CACHE_DIR [--label 1M]
#include "cached_installation.h"
#include "core/process_setup.h"
#include "db/schema.h"
#include "db/session.h"
#include "db/values.h"
#include "inventory/stock_counts.h"
#include "sqlite_shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kItems = 3000;      // food items, all moving in the kitchen
constexpr int kOthers = 500;      // drinks: another category
constexpr int kRows = 1000000;    // ledger rows
const QDate kFirst(2025, 12, 1);  // a year of movements
constexpr int kDays = 365;
const QStringList kDepartments{"Mutfak", "Ana Depo", "Bar", "Restoran"};

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void generate(const QString& file)
{
    db::ConnectionSettings cs;
    cs.sqliteFile = file;
    auto s = db::Session::open(cs);
    db::upgradeSchema(*s);
    QRandomGenerator rnd(18);
    db::Transaction tx(*s);
    s->exec("INSERT INTO Q_CATEGORY (CATEGORY) VALUES ('Yiyecek')");
    s->exec("INSERT INTO Q_CATEGORY (CATEGORY) VALUES ('İçecek')");
    for (int g = 0; g < 30; ++g)
        s->exec("INSERT INTO Q_GRUPS (GRUP, CATEGORY, STOK) VALUES (:g, :c, 1)",
                {{"g", QString("Grup %1").arg(g, 2, 10, QChar('0'))}, {"c", g < 25 ? "Yiyecek" : "İçecek"}});
    db::Statement item(*s,
                       "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, URUN, STOK) "
                       "VALUES (:k, :a, :g, 'KG', 'GR', 1000, :f, 10, 0, 1)");
    for (int i = 0; i < kItems + kOthers; ++i)
        item.exec({{"k", QString("S%1").arg(i, 5, 10, QChar('0'))},
                   {"a", QString("Stok %1").arg(i, 5, 10, QChar('0'))},
                   {"g", QString("Grup %1").arg(i < kItems ? i % 25 : 25 + i % 5, 2, 10, QChar('0'))},
                   {"f", 10.0 + i % 90}});
    db::Statement mov(*s,
                      "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, Grup, department, Giren, "
                      "Cikan, urun) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
    for (int r = 0; r < kRows; ++r) {
        const int i = r < kItems ? r : int(rnd.bounded(quint32(kItems + kOthers)));
        const bool in = r < kItems || rnd.bounded(5u) == 0;
        const int day = int(qint64(r) * kDays / kRows);
        const QString dept = r < kItems ? kDepartments[0] : kDepartments[int(rnd.bounded(4u))];
        mov.execValues({db::toDbText(kFirst.addDays(day)), db::timeText(QTime(8, 0).addSecs(r % 50000)),
                        in ? "Alış" : "Satış", QString("S%1").arg(i, 5, 10, QChar('0')),
                        QString("Stok %1").arg(i, 5, 10, QChar('0')),
                        QString("Grup %1").arg(i < kItems ? i % 25 : 25 + i % 5, 2, 10, QChar('0')), dept,
                        in ? 5000.0 : 0.0, in ? 0.0 : 20.0 + rnd.bounded(200u)});
    }
    tx.commit();
    s->execRaw("ANALYZE");
}

}  // namespace

int main(int argc, char** argv)
{
    core::prepareProcess();
    QCoreApplication app(argc, argv);
    const auto args = benchArgs(app.arguments(), "bench_counts");
    if (!args)
        return 2;
    const QString label = args->label;
    auto s = cachedInstallation(args->cache, "counts-3K-1M.db", &generate);
    const QString file = s->settings().sqliteFile;
    inventory::StockCountService counts(*s);
    const QDate last = kFirst.addDays(kDays - 1);
    // The whole year: every kitchen row is summed.
    const inventory::SheetRequest request{kFirst, QTime(0, 0), last, QTime(23, 59, 59), "Mutfak", "Yiyecek",
                                          {},     "bench",     {}};
    qint64 rows = 0;
    QList<double> runs;
    for (int i = 0; i < 6; ++i) {
        QElapsedTimer t;
        t.start();
        if (!counts.buildSheet(request).ok())
            return 1;
        if (i > 0)
            runs << ms(t);
    }
    rows = s->scalar("SELECT COUNT(*) FROM Q_ITEMS_INVENTORY").toLongLong();
    std::sort(runs.begin(), runs.end());
    const double ours = runs[runs.size() / 2];
    const qint64 ledger = s->scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV").toLongLong();

    // The same sums in the engine's own shell: one aggregate, median of five.
    const QString raw =
        QString(
            "SELECT StokKodu, SUM(Giren), SUM(Cikan), SUM(Zayi) FROM Q_ITEMS_MOV WHERE "
            "department = 'Mutfak' AND COALESCE(urun, 0) = 0 AND zaman BETWEEN '%1' AND '%2' "
            "GROUP BY StokKodu;")
            .arg(db::toDbText(QDateTime(kFirst, QTime(0, 0))), db::toDbText(QDateTime(last, QTime(23, 59, 59))));
    const double rawMs = sqliteShellMedianMs(file, raw);
    const bool pass = ours < 1000.0 && (rawMs <= 0 || ours <= 3 * rawMs);
    std::printf("| %-4s | %-64s | %10lld | %-16s | %-16s | %7s | %-16s | %-4s |\n", qPrintable(label),
                qPrintable(QString("count sheet of %1 items over %2 ledger rows").arg(rows).arg(ledger)), rows,
                qPrintable(QString::number(ours, 'f', 1) + " ms"), qPrintable(QString::number(rawMs, 'f', 1) + " ms"),
                qPrintable(rawMs > 0 ? QString::number(ours / rawMs, 'f', 1) + "x" : QString("-")), "< 1000 ms, <= 3x",
                pass ? "PASS" : "FAIL");
    return 0;
}
