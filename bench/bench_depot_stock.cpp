// bench_depot_stock: "Depolar Son Durum", the stock of 3,000 items in 20
// departments over a ledger of one million rows, built three ways: one
// statement per cell and two per item (the reference: how such a table is
// built cell by cell), through the program's own service (one statement over
// the kept balances), and the same grouped statement in the sqlite3 shell.
// The installation is generated once into the benchmark cache. Prints one
// table row; the target is at least 50 times the reference and within two
// times the raw statement.
//   bench_depot_stock CACHE_DIR [--label 1M]
#include "cached_installation.h"
#include "core/process_setup.h"
#include "db/schema.h"
#include "db/session.h"
#include "db/values.h"
#include "sqlite_shell.h"
#include "stockreports/stock_tracking.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kItems = 3000;
constexpr int kDepartments = 20;
constexpr int kRows = 1000000;
const QDate kFirst(2025, 12, 1);
constexpr int kDays = 365;

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

QString department(int d)
{
    return QString("Depo %1").arg(d + 1, 2, 10, QChar('0'));
}

void generate(const QString& file)
{
    db::ConnectionSettings cs;
    cs.sqliteFile = file;
    auto s = db::Session::open(cs);
    db::upgradeSchema(*s);
    QRandomGenerator rnd(20);
    db::Transaction tx(*s);
    s->exec("INSERT INTO Q_CATEGORY (CATEGORY) VALUES ('Yiyecek')");
    for (int d = 0; d < kDepartments; ++d)
        s->exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES (:d)", {{"d", department(d)}});
    for (int g = 0; g < 30; ++g)
        s->exec("INSERT INTO Q_GRUPS (GRUP, CATEGORY, STOK) VALUES (:g, 'Yiyecek', 1)",
                {{"g", QString("Grup %1").arg(g, 2, 10, QChar('0'))}});
    db::Statement item(*s,
                       "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, BARKOD, URUN, "
                       "YARIMAMUL, STOK) VALUES (:k, :a, :g, 'KG', 'GR', 1000, :f, 10, :b, 0, 0, 1)");
    for (int i = 0; i < kItems; ++i)
        item.exec({{"k", QString("S%1").arg(i, 5, 10, QChar('0'))},
                   {"a", QString("Stok %1").arg(i, 5, 10, QChar('0'))},
                   {"g", QString("Grup %1").arg(i % 30, 2, 10, QChar('0'))},
                   {"f", 10.0 + i % 90},
                   {"b", QString("869%1").arg(i, 7, 10, QChar('0'))}});
    db::Statement mov(*s,
                      "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, Grup, department, Giren, "
                      "Cikan, urun) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
    for (int r = 0; r < kRows; ++r) {
        // Most items move in a few departments only, so that many cells stay empty.
        const int i = int(rnd.bounded(quint32(kItems)));
        const int d = (i + int(rnd.bounded(quint32(i % 3 == 0 ? kDepartments : 6)))) % kDepartments;
        const bool in = rnd.bounded(4u) == 0;
        const int day = int(qint64(r) * kDays / kRows);
        mov.execValues({db::toDbText(kFirst.addDays(day)), db::timeText(QTime(8, 0).addSecs(r % 50000)),
                        in ? "Alış" : "Satış", QString("S%1").arg(i, 5, 10, QChar('0')),
                        QString("Stok %1").arg(i, 5, 10, QChar('0')), QString("Grup %1").arg(i % 30, 2, 10, QChar('0')),
                        department(d), in ? 5000.0 : 0.0, in ? 0.0 : 20.0 + rnd.bounded(200u)});
    }
    tx.commit();
    s->execRaw("ANALYZE");
}

// The table built cell by cell: per item its price and barcode (two
// statements), then one statement per department.
double perCell(db::Session& s, const QStringList& departments, qint64* cells)
{
    QElapsedTimer t;
    t.start();
    const auto items = s.select("select ADI from Q_STOCKS order by ADI");
    qint64 filled = 0;
    for (const auto& item : items) {
        const QString name = item.text("ADI");
        for (const QString& d : departments)
            if (s.selectOne("select * from Q_MARKET_RP2 where ADI = :a and department = :d", {{"a", name}, {"d", d}}))
                ++filled;
        s.selectOne("select * from Q_Items where ADI = :aa", {{"aa", name}});
        s.selectOne("select * from Q_Items where ADI = :aa", {{"aa", name}});
    }
    *cells = filled;
    return ms(t);
}

}  // namespace

int main(int argc, char** argv)
{
    core::prepareProcess();
    QCoreApplication app(argc, argv);
    const auto args = benchArgs(app.arguments(), "bench_depot_stock");
    if (!args)
        return 2;
    const QString label = args->label;
    auto s = cachedInstallation(args->cache, "depots-3K-20-1M.db", &generate);
    const QString file = s->settings().sqliteFile;

    // Ours: warm, then the median of five.
    qint64 rows = 0;
    qint64 cells = 0;
    QList<double> runs;
    for (int i = 0; i < 6; ++i) {
        QElapsedTimer t;
        t.start();
        const stockreports::CrossTable table = stockreports::depotCrossTable(*s, {.all = true}, true);
        if (i > 0)
            runs << ms(t);
        rows = table.rows.size();
        cells = 0;
        for (const auto& r : table.rows)
            for (const auto& c : r.cells)
                cells += c.isEmpty() ? 0 : 1;
    }
    std::sort(runs.begin(), runs.end());
    const double ours = runs[runs.size() / 2];

    // The reference, once (warm: the table above read the same pages).
    qint64 referenceCells = 0;
    const double reference = perCell(*s, stockreports::departments(*s), &referenceCells);

    // The grouped statement in the engine's own shell: median of five.
    // The statement with its values written in, as the shell takes it.
    const db::Query q = stockreports::crossTableQuery(stockreports::departments(*s), {.all = true});
    QString raw = s->dialect().expand(q.sql);
    QStringList names = q.params.keys();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& name : names)  // longest first: ":d10" before ":d1"
        raw.replace(":" + name, "'" + q.params.value(name).toString().replace("'", "''") + "'");
    raw += ";";
    const double rawMs = sqliteShellMedianMs(file, raw);

    const qint64 ledger = s->scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV").toLongLong();
    const bool same = referenceCells == cells;
    const bool pass = same && reference >= 50 * ours && (rawMs <= 0 || ours <= 2 * rawMs);
    std::printf("| %-4s | %-64s | %10lld | %-16s | %-16s | %7s | %-16s | %-4s |\n", qPrintable(label),
                qPrintable(QString("Depolar Son Durum, %1 items x %2 depts, %3 rows: per cell %4 ms")
                               .arg(rows)
                               .arg(kDepartments)
                               .arg(ledger)
                               .arg(reference, 0, 'f', 0)),
                rows, qPrintable(QString::number(ours, 'f', 1) + " ms"),
                qPrintable(QString::number(rawMs, 'f', 1) + " ms"),
                qPrintable(rawMs > 0 ? QString::number(ours / rawMs, 'f', 1) + "x" : QString("-")),
                qPrintable(QString(">= 50x ref (%1x)").arg(reference / ours, 0, 'f', 0)), pass ? "PASS" : "FAIL");
    if (!same)
        std::fprintf(stderr, "cells differ: %lld per cell, %lld grouped\n", referenceCells, cells);
    return 0;
}
