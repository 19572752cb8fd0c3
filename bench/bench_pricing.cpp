// bench_pricing: the price windows on the one-million-row demo installation
// whose sales are spread over 1,000 products in five groups of 200 (a third
// of them with a recorded price change): the listing of the increase window
// and the price evaluation of the last 31 days for all 1,000 products, and the
// daily sales matrix of one group (200 products x 31 days). Each is timed
// three ways: the per-product reference (one statement per product, or per
// product and day; it reads the per-day views, each statement a pass over the
// sales, so a sample of products is timed and scaled up to all of them), the
// program's own service, and its statement in the sqlite3 shell. Prints one
// table row each; the target is at least 20 times the reference.
//   bench_pricing CACHE_DIR [--label 1M]
#include "cached_installation.h"
#include "core/process_setup.h"
#include "db/values.h"
#include "demo.h"
#include "pricing/price_analysis.h"
#include "reference_price_analysis.h"
#include "sqlite_shell.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kProducts = 1000;
constexpr int kGroups = 5;
constexpr int kDays = 31;

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

double medianMs(int runs, const std::function<void()>& work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times << ms(t);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The demo's sales moved onto 1,000 products: the demo's own cards and new
// ones, in five groups of 200, every product row of the ledger given the
// product of its number modulo 1,000.
void spreadOverProducts(db::Session& s)
{
    db::Transaction tx(s);
    const db::RowSet demo = s.select("SELECT KODU, ADI, SFIYAT, MALIYET FROM Q_ITEMS WHERE URUN = 1 ORDER BY KODU");
    s.execRaw("CREATE TABLE bench_products (n INTEGER PRIMARY KEY, KODU VARCHAR(20), ADI VARCHAR(100))");
    for (int i = 0; i < kGroups; ++i)
        s.exec("INSERT INTO Q_GRUPS (GRUP, CATEGORY, STOK) VALUES (:g, 'Yiyecek', 0)",
               {{"g", QString("Bench %1").arg(i + 1)}});
    db::Statement card(s,
                       "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, URUN, YARIMAMUL, SFIYAT, MALIYET) "
                       "VALUES (?, ?, ?, 1, 0, ?, ?)");
    db::Statement map(s, "INSERT INTO bench_products (n, KODU, ADI) VALUES (?, ?, ?)");
    for (int n = 0; n < kProducts; ++n) {
        const QString group = QString("Bench %1").arg(n % kGroups + 1);
        QString code, name;
        if (n < demo.size()) {
            code = demo[n].text("KODU");
            name = demo[n].text("ADI");
            s.exec("UPDATE Q_ITEMS SET GRUP = :g WHERE KODU = :k", {{"g", group}, {"k", code}});
        } else {
            code = QString("BP%1").arg(n, 4, 10, QChar('0'));
            name = QString("Ürün %1").arg(n, 4, 10, QChar('0'));
            card.execValues({code, name, group, 50.0 + n % 400, 10.0 + n % 90});
        }
        map.execValues({n, code, name});
    }
    s.exec(
        "UPDATE Q_ITEMS_MOV SET StokKodu = (SELECT KODU FROM bench_products b WHERE b.n = Q_ITEMS_MOV.S_ID % 1000), "
        "StokAdi = (SELECT ADI FROM bench_products b WHERE b.n = Q_ITEMS_MOV.S_ID % 1000) WHERE urun = 1");
    // A third of the products changed their price in the middle of the sales.
    const QDate from = db::fromDb(s.scalar("SELECT MIN(tarih) FROM Q_ITEMS_MOV WHERE urun = 1")).date();
    const QDate to = db::fromDb(s.scalar("SELECT MAX(tarih) FROM Q_ITEMS_MOV WHERE urun = 1")).date();
    const QDate middle = from.addDays(from.daysTo(to) / 2);
    s.exec(
        "INSERT INTO Q_REELZAM (KODU, ADI, ZamTar, SFIYAT, yenifiyat, emp) "
        "SELECT KODU, ADI, :d, 10, 11, 'bench' FROM bench_products WHERE n % 3 = 0",
        {{"d", middle}});
    s.execRaw("DROP TABLE bench_products");
    tx.commit();
    s.execRaw("ANALYZE");
}

// The statement with its parameters written in, for the shell.
QString inlined(const db::Query& q)
{
    QString sql = q.sql;
    QStringList names = q.params.keys();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& name : names) {
        const QVariant v = q.params.value(name);
        const QString text = v.typeId() == QMetaType::QDate ? db::toDbText(v.toDate()) : v.toString();
        sql.replace(":" + name, "'" + QString(text).replace("'", "''") + "'");
    }
    return sql + ";";
}

void printRow(const QString& label, const QString& operation, qint64 rows, double ours, double reference, double raw)
{
    const double faster = reference / ours;
    std::printf(
        "| %-4s | %-64s | %10lld | %-16s | %-16s | %7s | %-16s | %-4s |\n", qPrintable(label),
        qPrintable(operation + QString(": raw %1 ms").arg(raw, 0, 'f', 1)), rows,
        qPrintable(QString::number(ours, 'f', 1) + " ms"), qPrintable(QString::number(reference, 'f', 0) + " ms"),
        qPrintable(QString::number(faster, 'f', 1) + "x"), ">= 20x reference", faster >= 20.0 ? "PASS" : "FAIL");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    core::prepareProcess();
    QCoreApplication app(argc, argv);
    const auto args = benchArgs(app.arguments(), "bench_pricing");
    if (!args)
        return 2;
    auto s = cachedInstallation(args->cache, "pricing-1K-1M.db", [](const QString& file) {
        db::ConnectionSettings cs;
        cs.sqliteFile = file;
        auto g = db::Session::open(cs);
        db::upgradeSchema(*g);
        pos::buildDemo(*g, pos::DemoScale::bench(1000000));
        spreadOverProducts(*g);
    });
    const QString file = s->settings().sqliteFile;
    const qint64 ledger = s->scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV").toLongLong();
    const QDate last = db::fromDb(s->scalar("SELECT MAX(tarih) FROM Q_ITEMS_MOV WHERE urun = 1")).date();
    const QDate first = last.addDays(-(kDays - 1));
    const int products = s->scalar("SELECT COUNT(*) FROM Q_URUNLER2").toInt();

    // The listing of the increase window.
    {
        pricing::PriceIncreaseService service(*s);
        service.list(last);
        const double ours = medianMs(3, [&] { service.list(last); });
        constexpr int sample = 20;
        const double reference = medianMs(1, [&] { reference::listLineByLine(*s, last, sample); }) * products / sample;
        const double raw = sqliteShellMedianMs(file, inlined(pricing::listingStatement(last)));
        printRow(args->label, QString("price listing, %1 products").arg(products), ledger, ours, reference, raw);
    }
    // The price evaluation of 31 days.
    {
        pricing::evaluatePrices(*s, first, last);
        const double ours = medianMs(3, [&] { pricing::evaluatePrices(*s, first, last); });
        constexpr int sample = 20;
        const double reference =
            medianMs(1, [&] { reference::evaluateLineByLine(*s, first, last, sample); }) * products / sample;
        const double raw = sqliteShellMedianMs(file, inlined(pricing::evaluationStatement(first, last)));
        printRow(args->label, QString("price evaluation, %1 products x %2 days").arg(products).arg(kDays), ledger, ours,
                 reference, raw);
    }
    // The matrix of one group over 31 days (the end day has no column).
    {
        const QString group = "Bench 1";
        const QDate end = last.addDays(1);
        const double ours = medianMs(3, [&] { pricing::dailySalesMatrix(*s, first, end, group); });
        const int rows = int(pricing::dailySalesMatrix(*s, first, end, group).products.size());
        constexpr int sample = 2;
        const double reference =
            medianMs(1, [&] { reference::matrixCellByCell(*s, first, end, group, sample); }) * rows / sample;
        const double raw = sqliteShellMedianMs(file, inlined(pricing::matrixStatement(first, end, group)));
        printRow(args->label, QString("daily sales matrix, %1 products x %2 days").arg(rows).arg(kDays), ledger, ours,
                 reference, raw);
    }
    return 0;
}
