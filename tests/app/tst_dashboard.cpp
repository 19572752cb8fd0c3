// The dashboard's critical-stock list: one row per item and department whose
// remaining quantity is below the item's minimum.
#include "app/dashboard.h"
#include "test_db.h"

#include <QtTest>

using testsupport::TestDatabase;

class TstDashboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void criticalStockHasOneRowPerItemAndDepartment();
    void settledAccountsAreNotBalances();
};

// Cards are linked to the ledger by code alone, and a code can stand on more
// than one card that is not a sold product: a stock card and a semi-finished
// good, a watched and an unwatched copy. The item is still one item: its
// balance in a department is one row, named by its oldest watched card.
void TstDashboard::criticalStockHasOneRowPerItemAndDepartment()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    struct Card {
        const char* code;
        const char* name;
        const char* watched;
        double minimum;
        int product;
        int semiFinished;
    };
    for (const Card& c :
         {Card{"UN", "Un", "1", 100, 0, 0}, Card{"UN", "Un (hamur)", "1", 50, 0, 1},
          Card{"UN", "Un Satış", "1", 1000, 1, 0}, Card{"SUT", "Süt (eski)", "0", 1000, 0, 0},
          Card{"SUT", "Süt", "1", 10, 0, 0}, Card{"YAG", "Yağ", "1", 0.7, 0, 0}, Card{"TUZ", "Tuz", "1", 5, 0, 0}})
        s.exec(
            "INSERT INTO Q_ITEMS (KODU, ADI, STOKTAKIP, MIN_MIK, URUN, YARIMAMUL, GRUP, AMBMIKTAR) "
            "VALUES (:k, :a, :t, :m, :u, :y, 'Kuru Gıda', 'GR')",
            {{"k", c.code},
             {"a", QString::fromUtf8(c.name)},
             {"t", c.watched},
             {"m", c.minimum},
             {"u", c.product},
             {"y", c.semiFinished}});
    auto move = [&](const char* code, const char* dept, double in, double out) {
        s.exec("INSERT INTO Q_ITEMS_MOV (StokKodu, department, Giren, Cikan, urun) VALUES (:k, :d, :g, :c, 0)",
               {{"k", code}, {"d", dept}, {"g", in}, {"c", out}});
    };
    move("UN", "Mutfak", 100, 20);  // 80: below the oldest card's 100
    move("UN", "Bar", 200, 0);      // 200: enough
    move("SUT", "Mutfak", 5, 0);    // 5: below the watched card's 10
    move("YAG", "Mutfak", 1, 0.1);  // 0.7 less float residue: exactly at the minimum
    move("YAG", "Mutfak", 0, 0.2);
    move("TUZ", "Mutfak", 5, 0);  // exactly at the minimum

    const auto rows = app::dashboard::criticalStock(s);
    QStringList got;
    for (const auto& r : rows)
        got << QString("%1|%2|%3|%4|%5|%6")
                   .arg(r.text("department"), r.text("StokKodu"), r.text("ADI"))
                   .arg(r.number("MIN_MIK"))
                   .arg(r.number("kalan"))
                   .arg(r.text("AMBMIKTAR"));
    QCOMPARE(got, QStringList({"Mutfak|SUT|Süt|10|5|GR", "Mutfak|UN|Un|100|80|GR"}));
    QCOMPARE(rows[1].number("giren"), 100.0);
    QCOMPARE(rows[1].number("cikan"), 20.0);
    QCOMPARE(rows[1].number("zayi"), 0.0);
}

// A settled account's sums rarely cancel to an exact 0 in floating point; what
// shows as 0,00 is not listed, a kuruş is.
void TstDashboard::settledAccountsAreNotBalances()
{
    auto db = TestDatabase::fresh();
    auto& s = db->session();
    const QList<std::tuple<const char*, double, double>> rows{
        {"SETTLED", 0.1, 0}, {"SETTLED", 0.2, 0}, {"SETTLED", 0, 0.3}, {"KURUS", 10.01, 10}, {"OWES", 250, 0}};
    for (const auto& [account, debit, credit] : rows)
        s.exec("INSERT INTO Q_CUSTOMER_DETAILS (HESNO, HESADI, Borc, Alacak) VALUES (:h, :h, :b, :a)",
               {{"h", QString::fromLatin1(account)}, {"b", debit}, {"a", credit}});
    QStringList listed;
    for (const auto& r : app::dashboard::balances(s))
        listed << r.text("HESNO");
    listed.sort();
    QCOMPARE(listed, (QStringList{"KURUS", "OWES"}));
}

QTEST_GUILESS_MAIN(TstDashboard)
#include "tst_dashboard.moc"
