// The balances kept by the database equal the ledger recomputed, whatever mix
// of writes reaches the ledger.
#include "db/schema.h"
#include "db/session.h"
#include "ledger_check.h"
#include "test_db.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <cmath>

using testsupport::balancesMatchLedger;
using testsupport::figures;
using testsupport::TestDatabase;

namespace {

// Adds one ledger row of a random kind, item and department, so repeated calls build a mixed
// ledger; the same generator state gives the same rows.
void insertRow(db::Session& s, QRandomGenerator& rnd, const QStringList& codes, const QStringList& depts)
{
    static const QStringList kinds{"Alış",   "İade Gelen", "Satış",    "İade Edilen", "Transfer",
                                   "Zayi",   "Tüketim",    "Personel", "S.Alış",      "S.Tüketim",
                                   "Üretim", "IKRAM",      "ODENMEZ"};
    const QString kind = kinds[rnd.bounded(int(kinds.size()))];
    // Only sale-like kinds can be product rows, and then one time in three. Product rows are also
    // the only ones given an adsno, which the delete by adsno in mixedWorkload targets.
    const int product = (kind == "Satış" || kind == "IKRAM" || kind == "ODENMEZ") && rnd.bounded(3) == 0 ? 1 : 0;
    // Quantities with decimals, so that adding and removing leaves float residue.
    const double q = rnd.bounded(1, 5000) / 7.0;
    // Purchases, incoming returns, S.Alış and production add to Giren; Zayi and Personel go to the
    // waste column; every other kind, transfers included, goes to Cikan. Exactly one of the three
    // is non-zero.
    double in = 0, out = 0, waste = 0;
    if (kind == "Alış" || kind == "İade Gelen" || kind == "S.Alış" || kind == "Üretim")
        in = q;
    else if (kind == "Zayi" || kind == "Personel")
        waste = q;
    else
        out = q;
    // Tutar and KdvTutari derive from out, so they are zero for rows that do not leave stock,
    // while Maliyet is q times 3.1 for every row.
    s.exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, department, Giren, Cikan, Zayi, urun, adsno, "
        "Maliyet, Tutar, KdvTutari) VALUES (:t, '12:00:00', :i, :k, :d, :g, :c, :z, :u, :a, :m, :tu, :kd)",
        {{"t", QDate(2026, 1, 1).addDays(rnd.bounded(60))},
         {"i", kind},
         {"k", codes[rnd.bounded(int(codes.size()))]},
         {"d", depts[rnd.bounded(int(depts.size()))]},
         {"g", in},
         {"c", out},
         {"z", waste},
         {"u", product},
         {"a", product ? QVariant(rnd.bounded(1000)) : QVariant()},
         {"m", q * 3.1},
         {"tu", out * 11.0},
         {"kd", out * 10.0 / 11.0}});
}

}  // namespace

class TstStockBalances : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mixedWorkload();
    void lastRowRemovedRemovesBalance();
    void upgradeFillsBalancesFromLedger();
    void writersInOppositeOrderNeverMeet();
};

void TstStockBalances::mixedWorkload()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    const QStringList codes{"K1", "K2", "K3", "K4", "K5", "P1"};
    const QStringList depts{"Ana Depo", "Mutfak", "Bar"};
    for (const QString& c : codes)
        s.exec("INSERT INTO Q_ITEMS (KODU, ADI, URUN, BIRIMAGR) VALUES (:k, :a, :u, 1000)",
               {{"k", c}, {"a", "Kalem " + c}, {"u", c.startsWith('P') ? 1 : 0}});

    // A fixed seed makes the random workload the same on every run, so a failure can be
    // reproduced.
    QRandomGenerator rnd(20261211);
    for (int round = 0; round < 6; ++round) {
        {
            // The 150 inserts of a round share one transaction, so balance upkeep is exercised on
            // a batch committed together as well as on the single statements that follow.
            db::Transaction tx(s);
            for (int i = 0; i < 150; ++i)
                insertRow(s, rnd, codes, depts);
            tx.commit();
        }
        // Deletes the way documents delete: single rows, by link number, by bill.
        s.exec(
            "DELETE FROM Q_ITEMS_MOV WHERE S_ID IN (SELECT S_ID FROM Q_ITEMS_MOV WHERE Islem = :i ORDER BY S_ID "
            "LIMIT 7)",
            {{"i", round % 2 ? "Transfer" : "Zayi"}});
        // adsno values range from 0 to 999 and only product rows carry one, so this delete removes
        // anywhere from none to several rows.
        s.exec("DELETE FROM Q_ITEMS_MOV WHERE adsno = :a", {{"a", rnd.bounded(1000)}});
        s.exec("DELETE FROM Q_ITEMS_MOV WHERE S_ID = (SELECT MIN(S_ID) FROM Q_ITEMS_MOV)");
        // Updates that move rows between items, departments and kinds.
        s.exec(
            "UPDATE Q_ITEMS_MOV SET department = 'Bar' WHERE S_ID IN (SELECT S_ID FROM Q_ITEMS_MOV WHERE "
            "department = 'Mutfak' ORDER BY S_ID LIMIT 5)");
        s.exec(
            "UPDATE Q_ITEMS_MOV SET urun = 1 - urun WHERE S_ID IN (SELECT S_ID FROM Q_ITEMS_MOV WHERE Islem = "
            "'Satış' ORDER BY S_ID DESC LIMIT 3)");
        // Changing Cikan and StokKodu in one statement moves a row's quantity, doubled, from K1's
        // balance to K5's.
        s.exec(
            "UPDATE Q_ITEMS_MOV SET Cikan = Cikan * 2, StokKodu = 'K5' WHERE S_ID IN (SELECT S_ID FROM "
            "Q_ITEMS_MOV WHERE StokKodu = 'K1' ORDER BY S_ID LIMIT 2)");
        // Updates that move rows to another day and in and out of transfers.
        s.exec(
            "UPDATE Q_ITEMS_MOV SET tarih = :t WHERE S_ID IN (SELECT S_ID FROM Q_ITEMS_MOV ORDER BY S_ID DESC "
            "LIMIT 4)",
            {{"t", QDate(2026, 1, 1).addDays(rnd.bounded(60)).startOfDay().addSecs(3600 * rnd.bounded(24))}});
        // Transfers become sales and consumption rows become transfers, so the kind changes while
        // the quantities stay the same.
        s.exec(
            "UPDATE Q_ITEMS_MOV SET Islem = CASE WHEN Islem = 'Transfer' THEN 'Satış' ELSE 'Transfer' END WHERE "
            "S_ID IN (SELECT S_ID FROM Q_ITEMS_MOV WHERE Islem IN ('Transfer', 'Tüketim') ORDER BY S_ID LIMIT 3)");
        // A writer that fails half-way leaves balances as they were.
        try {
            // The insert into Q_NO_TABLE throws db::Error before commit, so the transaction is
            // left uncommitted together with the row insertRow just added. The catch lets the
            // round go on to the check.
            db::Transaction tx(s);
            insertRow(s, rnd, codes, depts);
            s.exec("INSERT INTO Q_NO_TABLE VALUES (1)");
            tx.commit();
        } catch (const db::Error&) {
        }
        QString why;
        // The comparison runs after every round, so a drift is reported at the first round that
        // causes it, with the reason in why.
        QVERIFY2(balancesMatchLedger(s, &why), qPrintable(why));
    }
    // Point-of-sale rows written by another connection count too.
    auto pos = t->openAnother();
    // Ledger rows inserted through another connection must update the balances read through s just
    // as well.
    pos->exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, department, Cikan, urun, adsno) VALUES "
        "('2026-03-01 00:00:00', '21:00:00', 'Satış', 'K2', 'Bar', 12.5, 0, 77)");
    pos->exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, department, Adet, Cikan, urun, adsno) VALUES "
        "('2026-03-01 00:00:00', '21:00:00', 'Satış', 'P1', 'Bar', 1, 1, 1, 77)");
    QString why;
    QVERIFY2(balancesMatchLedger(s, &why), qPrintable(why));
    // P1 is the item created with URUN 1. Although insertRow and the second point-of-sale row gave
    // it ledger rows, it must have no balance row at all.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KALANS WHERE StokKodu = 'P1'").toInt(), 0);
}

void TstStockBalances::lastRowRemovedRemovesBalance()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI) VALUES ('K1', 'Un')");
    // RETURNING gives the new S_ID, which is kept so these two rows can be deleted later by key.
    const qint64 a = s.insert(
        "INSERT INTO Q_ITEMS_MOV (StokKodu, department, Giren) VALUES ('K1', 'Mutfak', 0.1) "
        "RETURNING S_ID");
    const qint64 b = s.insert(
        "INSERT INTO Q_ITEMS_MOV (StokKodu, department, Cikan) VALUES ('K1', 'Mutfak', 0.3) "
        "RETURNING S_ID");
    s.exec("INSERT INTO Q_ITEMS_MOV (StokKodu, department, Giren) VALUES ('K1', 'Mutfak', 0.2)");
    // 0.1 - 0.3 + 0.2 in doubles comes to about 2.8e-17, not 0, so the kept balance must land on
    // exactly 0.0 without that residue.
    QCOMPARE(s.scalar("SELECT kalan FROM Q_KALANS WHERE StokKodu = 'K1'").toDouble(), 0.0);  // no residue
    s.exec("DELETE FROM Q_ITEMS_MOV WHERE S_ID IN (:a, :b)", {{"a", a}, {"b", b}});
    // With a and b gone, only the 0.2 purchase remains, and the balance must equal it exactly.
    QCOMPARE(s.scalar("SELECT kalan FROM Q_KALANS WHERE StokKodu = 'K1'").toDouble(), 0.2);
    s.exec("DELETE FROM Q_ITEMS_MOV");
    // Deleting the last ledger row of an item and department removes its balance row instead of
    // leaving a zero.
    QVERIFY(s.select("SELECT * FROM Q_KALANS").empty());
}

void TstStockBalances::upgradeFillsBalancesFromLedger()
{
    // A database from before the balances existed, with ledger rows in it.
    int before = 0;
    // Takes the version of the step just before stock_balances. If that step came first, before
    // would stay 0 and the QVERIFY below would fail.
    for (const auto& step : db::schemaSteps())
        if (step.name == "stock_balances")
            break;
        else
            before = step.version;
    QVERIFY(before > 0);
    auto t = TestDatabase::empty();
    auto& s = t->session();
    // The empty database is brought only up to that version, so the ledger rows below are written
    // with no balance table or upkeep in place.
    db::upgradeSchema(s, before);
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI) VALUES ('K1', 'Un')");
    s.exec(
        "INSERT INTO Q_ITEMS_MOV (StokKodu, department, Giren, urun) VALUES ('K1', 'Mutfak', 10, 0), "
        "('K1', 'Mutfak', 0, 0), ('K1', 'Bar', 4, 0), ('K1', 'Bar', 99, 1)");
    // The update runs after the inserts, so the upgrade must read the ledger as updated: Mutfak
    // then holds 10 in and 3 out.
    s.exec("UPDATE Q_ITEMS_MOV SET Cikan = 3 WHERE Giren = 0");
    // With no version given, upgradeSchema runs the remaining steps, stock_balances among them,
    // which must fill the balances from the rows already present.
    db::upgradeSchema(s);
    QString why;
    QVERIFY2(balancesMatchLedger(s, &why), qPrintable(why));
    // Column 3 of the K1|Mutfak row is 10 - 3 = 7.
    QCOMPARE(figures(s, "SELECT * FROM Q_KALANS").value("K1|Mutfak").value(3), 7.0);
}

// Two workstations write ledger statements over the same items at once, one
// in ascending and one in descending item order, as two bills listing the
// same dishes differently would. Whatever the timing, neither may meet a
// deadlock (PostgreSQL) or a locked database (SQLite): no retry is allowed
// here, so any such failure reaches the writer and fails the test.
void TstStockBalances::writersInOppositeOrderNeverMeet()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    QStringList codes;
    // Codes are zero-padded to two digits, K01 to K12, so reversing the list gives the exact
    // descending order.
    for (int i = 1; i <= 12; ++i)
        codes << QString("K%1").arg(i, 2, 10, QChar('0'));
    for (const QString& c : codes)
        s.exec("INSERT INTO Q_ITEMS (KODU, ADI) VALUES (:k, :k)", {{"k", c}});

    constexpr int kStatements = 300;
    // Both threads update the counter and the failure list, so the counter is atomic and the list
    // is guarded by failuresLock.
    std::atomic<int> written{0};
    QStringList failures;
    QMutex failuresLock;
    auto writer = [&](bool descending) {
        // descending is copied into the thread's lambda because writer returns before the thread
        // runs, and a reference to its parameter would then dangle. Everything else is captured by
        // reference and outlives both threads, since they are waited for below.
        return QThread::create([&, descending] {
            try {
                // Each thread opens its own connection, so the two writers contend in the database
                // rather than on s.
                auto own = t->openAnother();
                QStringList order = codes;
                if (descending)
                    std::reverse(order.begin(), order.end());
                QString sql =
                    "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, department, Giren, Cikan, urun) "
                    "VALUES ";
                for (int i = 0; i < order.size(); ++i)
                    sql += QString(i ? ", " : "") + "('2026-03-01 00:00:00', '12:00:00', 'Satış', ?, ?, 1, 0.25, 0)";
                db::Statement insert(*own, sql);
                for (int n = 0; n < kStatements; ++n) {
                    // Half the items go to balances both writers keep adding
                    // to, half to balances that the first of them to reach
                    // statement n creates.
                    QVariantList values;
                    for (const QString& code : order)
                        values << code << (codes.indexOf(code) % 2 ? QString("D%1").arg(n) : QString("Salon"));
                    // Each statement runs in its own transaction with 1 as the last argument, and
                    // any db::Error ends the loop and is recorded as a failure.
                    db::runTransaction(
                        *own, [&] { insert.execValues(values); }, 1);
                    ++written;
                }
            } catch (const db::Error& e) {
                QMutexLocker lock(&failuresLock);
                failures << e.text();
            }
        });
    };
    // The unique_ptrs own the threads QThread::create returns and delete them at the end, after
    // the waits below have let both finish.
    std::unique_ptr<QThread> up(writer(false));
    std::unique_ptr<QThread> down(writer(true));
    up->start();
    down->start();
    up->wait();
    down->wait();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(" | ")));
    QCOMPARE(written.load(), 2 * kStatements);
    // Each of the 2 writers runs 300 statements of 12 rows, 7200 rows in all.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV").toInt(), 2 * kStatements * int(codes.size()));
    QString why;
    QVERIFY2(balancesMatchLedger(s, &why), qPrintable(why));
    // K01|Salon gets 0.75 from each of 600 statements, 450 in all, while K02|D7 gets only the two
    // rows of statement 7, one per writer, for 1.5.
    QCOMPARE(figures(s, "SELECT * FROM Q_KALANS").value("K01|Salon").value(3), 2 * kStatements * 0.75);
    QCOMPARE(figures(s, "SELECT * FROM Q_KALANS").value("K02|D7").value(3), 2 * 0.75);
    // Statement 7 names D7 for the 6 odd-index items, so exactly 6 balance rows carry it.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KALANS WHERE department = 'D7'").toInt(), int(codes.size() / 2));
}

QTEST_GUILESS_MAIN(TstStockBalances)
#include "tst_stock_balances.moc"
