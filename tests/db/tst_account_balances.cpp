// The account balances kept by the database (Q_CUSTOMER_debt_total over
// Q_CARI_BAKIYE) equal the account movements added up again, whatever mix of
// writes reaches the movements and whichever workstation writes them.
#include "db/schema.h"
#include "db/session.h"
#include "ledger_check.h"
#include "test_db.h"

#include <QMap>
#include <QMutex>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <cmath>

using testsupport::Figures;
using testsupport::TestDatabase;

namespace {

// HESNO -> Borc, Alacak, indirim, Bakiye.

Figures figures(db::Session& s, const QString& sql)
{
    Figures out;
    for (const auto& r : s.select(sql))
        out[r.text("HESNO")] = {r.number("Borc"), r.number("Alacak"), r.number("indirim"), r.number("Bakiye")};
    return out;
}

const char* const kRecomputed =
    "SELECT HESNO, SUM(COALESCE(Borc, 0)) AS Borc, SUM(COALESCE(Alacak, 0)) AS Alacak, "
    "SUM(COALESCE(indirim, 0)) AS indirim, SUM(COALESCE(Borc, 0)) - SUM(COALESCE(Alacak, 0)) AS Bakiye "
    "FROM Q_CUSTOMER_DETAILS WHERE HESNO IS NOT NULL GROUP BY HESNO";

// The view, and on PostgreSQL the balance table itself once the waiting
// changes are folded in, against the movements added up.
bool balancesMatchMovements(db::Session& s, QString* why)
{
    const Figures expected = figures(s, kRecomputed);
    if (!testsupport::sameFigures(figures(s, "SELECT * FROM Q_CUSTOMER_debt_total"), expected, why))
        return false;
    if (s.engine() == db::Engine::Postgres)
        s.scalar("SELECT q_cari_bakiye_topla()");
    const QString table =
        "SELECT HESNO, borc AS Borc, alacak AS Alacak, indirim, borc - alacak AS Bakiye FROM Q_CARI_BAKIYE";
    if (!testsupport::sameFigures(figures(s, table), expected, why)) {
        *why = "balance table: " + *why;
        return false;
    }
    if (s.scalar("SELECT COUNT(*) FROM Q_CARI_BAKIYE_FARK").toInt() != 0) {
        *why = "changes left after folding";
        return false;
    }
    return true;
}

void insertRows(db::Session& s, QRandomGenerator& rnd, const QStringList& codes, int rows)
{
    // One statement of several rows, as a terminal writes a bill.
    QString sql = "INSERT INTO Q_CUSTOMER_DETAILS (HESNO, HESADI, Tarih, Borc, Alacak, indirim, ads) VALUES ";
    db::Params p;
    for (int i = 0; i < rows; ++i) {
        const QString n = QString::number(i);
        sql += QString(i ? ", " : "") + QString("(:k%1, :k%1, '2026-03-01 00:00:00', :b%1, :a%1, :i%1, :n%1)").arg(n);
        // Amounts with decimals, so that adding and removing leaves float residue.
        const bool debit = rnd.bounded(2) == 0;
        const double amount = rnd.bounded(1, 90000) / 7.0;
        p.insert("k" + n, codes[rnd.bounded(int(codes.size()))]);
        p.insert("b" + n, debit ? amount : 0.0);
        p.insert("a" + n, debit ? 0.0 : amount);
        p.insert("i" + n, rnd.bounded(4) == 0 ? amount / 10 : 0.0);
        p.insert("n" + n, rnd.bounded(50));
    }
    s.exec(sql, p);
}

}  // namespace

class TstAccountBalances : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mixedWorkload();
    void settledAndEmptiedAccounts();
    void upgradeFillsBalancesFromMovements();
    void terminalsChargingAccountsInOppositeOrder();
};

void TstAccountBalances::mixedWorkload()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    const QStringList codes{"100.01", "100.02", "120.01", "320.01", "320.02"};
    QRandomGenerator rnd(20261213);
    for (int round = 0; round < 5; ++round) {
        {
            db::Transaction tx(s);
            for (int i = 0; i < 20; ++i)
                insertRows(s, rnd, codes, 1 + int(rnd.bounded(6)));
            tx.commit();
        }
        // Deletes the way the writers delete: one row, by link, every row of an account.
        s.exec("DELETE FROM Q_CUSTOMER_DETAILS WHERE KAYIT_NO = (SELECT MIN(KAYIT_NO) FROM Q_CUSTOMER_DETAILS)");
        s.exec("DELETE FROM Q_CUSTOMER_DETAILS WHERE ads = :a", {{"a", rnd.bounded(50)}});
        if (round == 2)
            s.exec("DELETE FROM Q_CUSTOMER_DETAILS WHERE HESNO = '100.02'");
        // Edits: amounts, a row moved to another account, a row without account and back.
        s.exec(
            "UPDATE Q_CUSTOMER_DETAILS SET Borc = Borc * 3, indirim = 1.5 WHERE KAYIT_NO IN (SELECT KAYIT_NO FROM "
            "Q_CUSTOMER_DETAILS WHERE HESNO = '120.01' ORDER BY KAYIT_NO LIMIT 3)");
        s.exec(
            "UPDATE Q_CUSTOMER_DETAILS SET HESNO = '320.02', Alacak = Alacak + 0.1 WHERE KAYIT_NO IN (SELECT "
            "KAYIT_NO FROM Q_CUSTOMER_DETAILS WHERE HESNO = '320.01' ORDER BY KAYIT_NO DESC LIMIT 2)");
        s.exec(
            "UPDATE Q_CUSTOMER_DETAILS SET HESNO = NULL WHERE KAYIT_NO = (SELECT MAX(KAYIT_NO) FROM "
            "Q_CUSTOMER_DETAILS WHERE HESNO IS NOT NULL)");
        if (round % 2)
            s.exec("UPDATE Q_CUSTOMER_DETAILS SET HESNO = '100.01' WHERE HESNO IS NULL");
        // An edit that changes nothing the balances count.
        s.exec("UPDATE Q_CUSTOMER_DETAILS SET Detay = 'Düzeltme' WHERE HESNO = '100.01'");
        // A writer that fails half-way leaves the balances as they were.
        try {
            db::Transaction tx(s);
            insertRows(s, rnd, codes, 3);
            s.exec("INSERT INTO Q_NO_TABLE VALUES (1)");
            tx.commit();
        } catch (const db::Error&) {
        }
        QString why;
        QVERIFY2(balancesMatchMovements(s, &why), qPrintable(QString("round %1: %2").arg(round).arg(why)));
    }
    // Rows written by another connection (a point-of-sale terminal) count too.
    auto pos = t->openAnother();
    pos->exec(
        "INSERT INTO Q_CUSTOMER_DETAILS (HESNO, HESADI, Tarih, Borc, Alacak) VALUES "
        "('120.01', 'Salon', '2026-03-02 00:00:00', 41.25, 0)");
    QString why;
    QVERIFY2(balancesMatchMovements(s, &why), qPrintable(why));
}

void TstAccountBalances::settledAndEmptiedAccounts()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    s.exec("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES ('S1', 'Ali Gıda', 'Tedarikci')");
    const qint64 a = s.insert(
        "INSERT INTO Q_CUSTOMER_DETAILS (HESNO, HESADI, Borc, Alacak) VALUES ('S1', 'eski', 0.1, 0) RETURNING KAYIT_NO");
    s.exec("INSERT INTO Q_CUSTOMER_DETAILS (HESNO, HESADI, Borc, Alacak) VALUES ('S1', 'eski', 0.2, 0)");
    s.exec("INSERT INTO Q_CUSTOMER_DETAILS (HESNO, HESADI, Borc, Alacak) VALUES ('S1', 'eski', 0, 0.3)");
    // Settled: no float residue, so the dashboard's filter leaves it out.
    QCOMPARE(s.scalar("SELECT Bakiye FROM Q_CUSTOMER_debt_total WHERE HESNO = 'S1'").toDouble(), 0.0);
    QVERIFY(s.select("select * from Q_CUSTOMER_debt_total where bakiye <> '0'").empty());
    s.exec("DELETE FROM Q_CUSTOMER_DETAILS WHERE KAYIT_NO = :a", {{"a", a}});
    const auto row = s.selectOne("SELECT * FROM Q_CUSTOMER_debt_total WHERE HESNO = 'S1'");
    QVERIFY(row);
    QCOMPARE(row->text("HESADI"), QString::fromUtf8("Ali Gıda"));  // the card's name, not the movements'
    QCOMPARE(row->text("Grup"), QString("Tedarikci"));
    QCOMPARE(row->number("Bakiye"), -0.1);
    // An account without a card shows the name its movements carry.
    s.exec("INSERT INTO Q_CUSTOMER_DETAILS (HESNO, HESADI, Grup, Borc) VALUES ('X9', 'Kartsız', 'Diğer', 5)");
    QCOMPARE(s.scalar("SELECT HESADI FROM Q_CUSTOMER_debt_total WHERE HESNO = 'X9'").toString(),
             QString::fromUtf8("Kartsız"));
    // An account whose last movement is gone has no balance row at all.
    s.exec("DELETE FROM Q_CUSTOMER_DETAILS WHERE HESNO = 'S1'");
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_debt_total WHERE HESNO = 'S1'").toInt(), 0);
    QString why;
    QVERIFY2(balancesMatchMovements(s, &why), qPrintable(why));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CARI_BAKIYE WHERE HESNO = 'S1'").toInt(), 0);
}

void TstAccountBalances::upgradeFillsBalancesFromMovements()
{
    // A database from before the balances were kept, with movements in it.
    int before = 0;
    for (const auto& step : db::schemaSteps())
        if (step.name == "account_balances")
            break;
        else
            before = step.version;
    QVERIFY(before > 0);
    auto t = TestDatabase::empty();
    auto& s = t->session();
    db::upgradeSchema(s, before);
    s.exec(
        "INSERT INTO Q_CUSTOMER_DETAILS (HESNO, HESADI, Borc, Alacak, indirim) VALUES ('A', 'A', 10, 0, 1), "
        "('A', 'A', 0, 4, 0), ('B', 'B', 7, 7, 0), (NULL, 'hesapsız', 99, 0, 0)");
    db::upgradeSchema(s);
    QString why;
    QVERIFY2(balancesMatchMovements(s, &why), qPrintable(why));
    QCOMPARE(figures(s, "SELECT * FROM Q_CUSTOMER_debt_total").value("A"), (QList<double>{10, 4, 1, 6}));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_debt_total").toInt(), 2);
}

// Two terminals close bills at once, each paid partly by the hall's account
// and partly charged to a customer, one terminal writing the hall's row first
// and the other the customer's: neither may meet a deadlock (PostgreSQL) or a
// locked database (SQLite). No retry is allowed, so any such failure reaches
// the writer and fails the test.
void TstAccountBalances::terminalsChargingAccountsInOppositeOrder()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    constexpr int kBills = 300;
    std::atomic<int> written{0};
    QStringList failures;
    QMutex failuresLock;
    auto terminal = [&](bool customerFirst) {
        return QThread::create([&, customerFirst] {
            try {
                auto own = t->openAnother();
                db::Statement row(*own,
                                  "INSERT INTO Q_CUSTOMER_DETAILS (HESNO, HESADI, Tarih, Borc, Alacak, ads) VALUES "
                                  "(?, ?, '2026-03-01 00:00:00', ?, 0, ?)");
                QStringList order{"120.01", "600.01"};
                if (customerFirst)
                    std::reverse(order.begin(), order.end());
                for (int n = 0; n < kBills; ++n) {
                    db::runTransaction(
                        *own,
                        [&] {
                            for (const QString& code : order)
                                row.execValues({code, code, 2.5, double(n)});
                        },
                        1);
                    ++written;
                }
            } catch (const db::Error& e) {
                QMutexLocker lock(&failuresLock);
                failures << e.text();
            }
        });
    };
    std::unique_ptr<QThread> one(terminal(false));
    std::unique_ptr<QThread> two(terminal(true));
    one->start();
    two->start();
    one->wait();
    two->wait();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(" | ")));
    QCOMPARE(written.load(), 2 * kBills);
    QString why;
    QVERIFY2(balancesMatchMovements(s, &why), qPrintable(why));
    QCOMPARE(figures(s, "SELECT * FROM Q_CUSTOMER_debt_total").value("600.01").value(3), 2 * kBills * 2.5);
}

QTEST_GUILESS_MAIN(TstAccountBalances)
#include "tst_account_balances.moc"
