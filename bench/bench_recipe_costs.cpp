// bench_recipe_costs: the recipe cost update over 5,000 product recipes of 12
// lines each (600 ingredient cards, a tenth of the lines with waste), on a
// SQLite installation generated into a temporary folder. Times the
// line-by-line reference (one card query and one update per line) beside the
// set-based update. Before each timed run a tenth of the ingredient cards
// get a new purchase price, as between two cost updates of a working week;
// the target row (under 1 s and at least 20 times faster; "raw" is the
// reference, the ratio how many times faster ours is) is timed that way. A
// second row, without a target, reprices every card before each run, where
// every line has to be written again.
//   bench_recipe_costs [--label 5K]
#include "core/process_setup.h"
#include "db/schema.h"
#include "db/session.h"
#include "recipes/recipe_cost_update.h"
#include "reference_cost_update.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <cstdio>

namespace {

constexpr int kRecipes = 5000;
constexpr int kLines = 12;
constexpr int kCards = 600;

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void generate(db::Session& s)
{
    QRandomGenerator rnd(5012);
    db::Transaction tx(s);
    db::Statement card(s, "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, URUN, STOK) "
                          "VALUES (?, ?, 'Sebze', 'KG', 'GR', 1000, ?, ?, 0, 1)");
    for (int c = 0; c < kCards; ++c)
        card.execValues({QString("S%1").arg(c, 4, 10, QChar('0')), QString("Stok %1").arg(c),
                         5.0 + rnd.bounded(40000) / 100.0, c % 3 == 0 ? 1.0 : c % 3 == 1 ? 8.0 : 18.0});
    db::Statement product(s, "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, receno, URUN, YARIMAMUL, SFIYAT, KDV) "
                             "VALUES (?, ?, 'Ana Yemekler', ?, 1, 0, 250, 8)");
    db::Statement line(s, "INSERT INTO Q_ITEMS_DETAY (ReceteKodu, receno, StokKodu, StokAdi, AMBMIKTAR, Miktar, "
                          "firemik) VALUES (?, ?, ?, ?, 'GR', ?, ?)");
    for (int r = 0; r < kRecipes; ++r) {
        const QString number = QString("R%1").arg(r, 5, 10, QChar('0'));
        product.execValues({"P" + number, QString("Ürün %1").arg(r), number});
        for (int l = 0; l < kLines; ++l) {
            const int c = int((r * 7 + l * 53) % kCards);
            line.execValues({"P" + number, number, QString("S%1").arg(c, 4, 10, QChar('0')), QString("Stok %1").arg(c),
                             1.0 + rnd.bounded(30000) / 100.0, l % 10 == 0 ? rnd.bounded(500) / 100.0 : 0.0});
        }
    }
    tx.commit();
    s.execRaw("ANALYZE");
}

// New purchase prices for one card in `share` (every card for 1), a different
// tenth each round.
void reprice(db::Session& s, int share, int round)
{
    s.exec("UPDATE Q_ITEMS SET AFIYAT = AFIYAT * :f WHERE URUN = 0 AND (URUN_ID + :r) % :share = 0",
           {{"f", 1.0 + 0.01 * (round % 7 + 1)}, {"r", round}, {"share", share}});
}

double medianOf(QList<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    core::prepareProcess();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString label = args.contains("--label") ? args.value(args.indexOf("--label") + 1) : QString("5K");
    QTemporaryDir dir;
    db::ConnectionSettings cs;
    cs.sqliteFile = dir.filePath("recipes.db");
    auto s = db::Session::open(cs);
    db::upgradeSchema(*s);
    generate(*s);
    const qint64 lines = s->scalar("SELECT COUNT(*) FROM Q_ITEMS_DETAY").toLongLong();

    // Warm: one untimed run each.
    reference::updateRecipeCostsLineByLine(*s);
    recipes::updateRecipeCosts(*s);
    int round = 0;
    const auto timedRun = [&](int share, const std::function<void()>& update) {
        reprice(*s, share, ++round);
        QElapsedTimer t;
        t.start();
        update();
        return ms(t);
    };
    const auto measure = [&](int share, bool target) {
        // The median of three runs of the reference and five of ours.
        QList<double> referenceRuns, ourRuns;
        for (int i = 0; i < 3; ++i)
            referenceRuns << timedRun(share, [&] { reference::updateRecipeCostsLineByLine(*s); });
        for (int i = 0; i < 5; ++i)
            ourRuns << timedRun(share, [&] { recipes::updateRecipeCosts(*s); });
        const double reference = medianOf(referenceRuns);
        const double ours = medianOf(ourRuns);
        const double faster = reference / ours;
        const bool pass = ours < 1000.0 && faster >= 20.0;
        std::printf("| %-4s | %-64s | %10lld | %-16s | %-16s | %7s | %-16s | %-4s |\n", qPrintable(label),
                    qPrintable(QString("recipe cost update, %1 recipes x %2 lines, %3 (raw: line by line)")
                                   .arg(kRecipes)
                                   .arg(kLines)
                                   .arg(share == 1 ? QString("every price new") : QString("1/%1 of prices new").arg(share))),
                    lines, qPrintable(QString::number(ours, 'f', 1) + " ms"),
                    qPrintable(QString::number(reference, 'f', 1) + " ms"),
                    qPrintable(QString::number(faster, 'f', 1) + "x"), target ? "< 1000 ms, >= 20x" : "",
                    target ? (pass ? "PASS" : "FAIL") : "");
        std::fflush(stdout);
    };
    measure(10, true);
    measure(1, false);
    return 0;
}
