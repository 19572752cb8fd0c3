// bench_statements: the stock trial balance ("Mizan") of 5,000 items over one
// month of the million-row installation, and the account balance refresh
// ("Cari Borç Alacak Güncelle") of 5,000 cards, each timed through the
// program's own service beside the item-by-item (card-by-card) reference and
// the same figures as one statement in the sqlite3 shell (for the trial
// balance, read from the ledger's running day totals, as ours reads them;
// the period's ledger rows added up in the shell are printed beside it). The
// installation is the demo generator's million-row one with its stock and
// account cards spread over 5,000 items and 5,000 cards, generated once into
// the cache. Before each timed refresh a tenth of the accounts get a
// corrected movement. Prints table rows: ours against the raw statement
// (within 2 times) and against the reference (at least 20 times faster), for
// each command.
//   bench_statements CACHE_DIR [--label 1M]
#include "accounts/account_cards.h"
#include "cached_installation.h"
#include "core/process_setup.h"
#include "db/values.h"
#include "demo.h"
#include "reference_runs.h"
#include "sqlite_shell.h"
#include "statements/trial_balance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kItems = 5000;
constexpr int kCards = 5000;
const QDate kLastDay(2026, 12, 10);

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
    pos::DemoScale scale = pos::DemoScale::bench(1000000);
    scale.lastDay = kLastDay;
    pos::buildDemo(*s, scale);
    db::runTransaction(*s, [&] {
        // More stock cards, each taking a share of the demo's stock rows.
        const int items = s->scalar("SELECT COUNT(*) FROM Q_STOKLIST").toInt();
        const int extraItems = std::max(0, kItems - items);
        const QStringList groups = [&] {
            QStringList g;
            for (const auto& r : s->select("SELECT DISTINCT GRUP FROM Q_STOKLIST ORDER BY GRUP"))
                g << r.text("GRUP");
            return g;
        }();
        db::Statement item(*s, "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, BIRIMMIK, AFIYAT, "
                               "KDV, URUN, YARIMAMUL, STOK) VALUES (?, ?, ?, 'KG', 'GR', 1000, 1, ?, 10, 0, 0, 1)");
        for (int i = 0; i < extraItems; ++i)
            item.execValues({QString("EK%1").arg(i, 4, 10, QChar('0')), QString("Ek Stok %1").arg(i),
                             groups.value(i % std::max(1, int(groups.size()))), 5.0 + i % 95});
        if (extraItems > 0)
            s->exec(QString("UPDATE Q_ITEMS_MOV SET StokKodu = 'EK' || substr('000' || (S_ID % %1), -4) "
                            "WHERE S_ID % 3 = 0 AND COALESCE(urun, 0) = 0")
                        .arg(extraItems));
        // More account cards, each taking a share of the demo's account rows.
        const int cards = s->scalar("SELECT COUNT(*) FROM Q_CUSTOMER").toInt();
        const int extraCards = std::max(0, kCards - cards);
        db::Statement card(*s, "INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES (?, ?, 'Müşteri')");
        for (int i = 0; i < extraCards; ++i)
            card.execValues({QString("EKC%1").arg(i, 4, 10, QChar('0')), QString("Ek Cari %1").arg(i)});
        if (extraCards > 0)
            s->exec(QString("UPDATE Q_CUSTOMER_DETAILS SET HESNO = 'EKC' || substr('000' || (KAYIT_NO % %1), -4) "
                            "WHERE KAYIT_NO % 2 = 0")
                        .arg(extraCards));
    });
    s->execRaw("ANALYZE");
}

double median(QList<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// Warm: one untimed run, then the median of `n`.
template <class Work>
double timed(int n, Work&& work)
{
    work();
    QList<double> runs;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        runs << ms(t);
    }
    return median(runs);
}

// The trial balance as it ran before: one sums query and one insert per item.
void referenceTrialBalanceRun(db::Session& s, const QDate& start, const QDate& end)
{
    db::runTransaction(s, [&] {
        s.exec("DELETE FROM Q_ENVANTORY");
        const auto figures = testsupport::referenceTrialBalance(s, start, end);
        db::Statement insert(s, "INSERT INTO Q_ENVANTORY (KODU, GIREN, CIKAN, KALAN, ZAYI, TUKETIM, MALIYET, "
                                "SATISTOPLAM, ORTMALIYET, ORTFIYAT, KDVTUT) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)");
        for (auto it = figures.cbegin(); it != figures.cend(); ++it) {
            const auto& f = it.value();
            insert.execValues({it.key(), f.giren, f.cikan, f.kalan, f.zayi, f.maliyet, f.satis, f.ortMaliyet,
                               f.ortFiyat, f.kdv});
        }
    });
}

void row(const QString& label, const QString& what, qint64 rows, double ours, double other, bool againstReference,
         const QString& target, bool pass)
{
    const double ratio = againstReference ? other / ours : ours / other;
    std::printf("| %-4s | %-64s | %10lld | %-16s | %-16s | %7s | %-16s | %-4s |\n", qPrintable(label),
                qPrintable(what), rows, qPrintable(QString::number(ours, 'f', 1) + " ms"),
                qPrintable(QString::number(other, 'f', 1) + " ms"),
                qPrintable(other > 0 ? QString::number(ratio, 'f', 1) + "x" : QString("-")), qPrintable(target),
                pass ? "PASS" : "FAIL");
}

}  // namespace

int main(int argc, char** argv)
{
    core::prepareProcess();
    QCoreApplication app(argc, argv);
    const auto args = benchArgs(app.arguments(), "bench_statements");
    if (!args)
        return 2;
    auto s = cachedInstallation(args->cache, "statements-5K-1M.db", &generate);
    const QString file = s->settings().sqliteFile;
    const qint64 ledger = s->scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV").toLongLong();
    const qint64 items = s->scalar("SELECT COUNT(*) FROM Q_STOKLIST").toLongLong();
    const QDate start = kLastDay.addMonths(-1).addDays(1);

    statements::TrialBalanceService trial(*s);
    const double trialOurs = timed(5, [&] { trial.run(start, kLastDay); });
    const double trialReference = timed(3, [&] { referenceTrialBalanceRun(*s, start, kLastDay); });
    // The raw statement is ours without the insert: the running day totals
    // of each item at both ends of the period. The ledger's own rows of the
    // period added up in the shell are printed beside it.
    const QString bas = db::toDbText(start.startOfDay()), bit = db::toDbText(kLastDay.addDays(1).startOfDay());
    QString trialRaw = "SELECT s.KODU";
    for (const char* c : {"giren", "cikan", "zayi", "maliyet", "tutar", "kdv"})
        trialRaw += QString(", COALESCE(e.%1, 0) - COALESCE(b.%1, 0)").arg(c);
    trialRaw += QString(" FROM Q_STOKLIST s LEFT JOIN Q_STOK_GUNLUK e ON e.StokKodu = s.KODU AND e.gun = (SELECT "
                        "MAX(q.gun) FROM Q_STOK_GUNLUK q WHERE q.StokKodu = s.KODU AND q.gun < %2) LEFT JOIN "
                        "Q_STOK_GUNLUK b ON b.StokKodu = s.KODU AND b.gun = (SELECT MAX(q.gun) FROM Q_STOK_GUNLUK q "
                        "WHERE q.StokKodu = s.KODU AND q.gun < %1);")
                    .arg(start.toString("yyyyMMdd"), kLastDay.addDays(1).toString("yyyyMMdd"));
    const double trialRawMs = sqliteShellMedianMs(file, trialRaw);
    const double ledgerRawMs = sqliteShellMedianMs(
        file, QString("SELECT StokKodu, SUM(Giren), SUM(Cikan), SUM(Zayi), SUM(Maliyet), SUM(Tutar), SUM(KdvTutari) "
                      "FROM Q_ITEMS_MOV WHERE Islem <> 'Transfer' AND tarih >= '%1' AND tarih < '%2' GROUP BY "
                      "StokKodu;")
                  .arg(bas, bit));

    const qint64 cards = s->scalar("SELECT COUNT(*) FROM Q_CUSTOMER").toLongLong();
    const qint64 movements = s->scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS").toLongLong();
    accounts::AccountCardService accountCards(*s);
    // Before each timed refresh a tenth of the accounts get a corrected
    // movement (a different tenth each run), as between two refreshes of a
    // working week, so that the refresh has cards to write; the corrections
    // are taken back afterwards.
    const auto correctTenth = [&](int round, double by) {
        s->exec("UPDATE Q_CUSTOMER_DETAILS SET Borc = COALESCE(Borc, 0) + :by WHERE KAYIT_NO IN (SELECT "
                "MAX(KAYIT_NO) FROM Q_CUSTOMER_DETAILS GROUP BY HESNO) AND (KAYIT_NO + :r) % 10 = 0",
                {{"by", by}, {"r", round}});
    };
    accountCards.refreshBalances();
    QList<double> refreshRuns;
    for (int round = 0; round < 5; ++round) {
        correctTenth(round, 0.25);
        QElapsedTimer t;
        t.start();
        accountCards.refreshBalances();
        refreshRuns << ms(t);
    }
    for (int round = 0; round < 5; ++round)
        correctTenth(round, -0.25);
    accountCards.refreshBalances();
    const double refreshOurs = median(refreshRuns);
    const double refreshReference =
        timed(3, [&] { db::runTransaction(*s, [&] { testsupport::referenceBalanceRefresh(*s); }); });
    const double refreshRawMs = sqliteShellMedianMs(
        file, "SELECT HESNO, SUM(COALESCE(Borc, 0)), SUM(COALESCE(Alacak, 0)) FROM Q_CUSTOMER_DETAILS GROUP BY HESNO;");

    const QString trialWhat = QString("stock trial balance, %1 items, a month of %2 ledger rows").arg(items).arg(ledger);
    row(args->label, trialWhat + " (raw SQL)", items, trialOurs, trialRawMs, false, "<= 2x raw",
        trialRawMs > 0 && trialOurs <= 2 * trialRawMs);
    row(args->label, trialWhat + " (reference)", items, trialOurs, trialReference, true, ">= 20x reference",
        trialReference >= 20 * trialOurs);
    row(args->label, trialWhat + " (the period's rows, shell)", items, trialOurs, ledgerRawMs, false, "-", true);
    const QString refreshWhat =
        QString("balance refresh, %1 cards over %2 account rows, 1/10 changed").arg(cards).arg(movements);
    row(args->label, refreshWhat + " (raw SQL)", cards, refreshOurs, refreshRawMs, false, "<= 2x raw",
        refreshRawMs > 0 && refreshOurs <= 2 * refreshRawMs);
    row(args->label, refreshWhat + " (reference)", cards, refreshOurs, refreshReference, true, ">= 20x reference",
        refreshReference >= 20 * refreshOurs);
    return 0;
}
