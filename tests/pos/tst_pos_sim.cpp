// The point-of-sale stand-in writes what the terminals write.
#include "core/period.h"
#include "db/schema.h"
#include "db/values.h"
#include "demo.h"
#include "demo_catalogue.h"
#include "ledger_check.h"
#include "pos/halls.h"
#include "pos/menus.h"
#include "simulator.h"
#include "test_db.h"

#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using testsupport::TestDatabase;

namespace {

pos::DemoScale smallScale()
{
    pos::DemoScale s;
    s.days = 3;
    s.billsPerDay = 40;
    s.lastDay = QDate(2026, 3, 12);
    s.seed = 7;
    return s;
}

// Five weeks across the end of February: a month end, issues and purchases
// on both sides of it, and the kitchen's count in the middle.
pos::DemoScale monthScale()
{
    pos::DemoScale s;
    s.days = 35;
    s.billsPerDay = 60;
    s.lastDay = QDate(2026, 3, 12);
    s.seed = 11;
    return s;
}

// Sums that characterise what a run wrote.
QStringList fingerprint(db::Session& s)
{
    QStringList out;
    for (const char* sql :
         {"SELECT COUNT(*), SUM(tutar), SUM(ind), SUM(servis), SUM(kuver), MIN(adisyon), MAX(adisyon) FROM Q_adisyon",
          "SELECT COUNT(*), SUM(Adet), SUM(Cikan), SUM(Tutar), SUM(Maliyet) FROM Q_ITEMS_MOV WHERE urun = 1",
          "SELECT COUNT(*), SUM(Cikan), SUM(Tutar) FROM Q_ITEMS_MOV WHERE urun = 0 AND adsno IS NOT NULL",
          "SELECT COUNT(*), SUM(Borc) FROM Q_CUSTOMER_DETAILS WHERE ads IS NOT NULL",
          "SELECT COUNT(*), SUM(total) FROM Q_bugs", "SELECT COUNT(*), SUM(Tutar) FROM Q_ITEMS_ZAYI",
          "SELECT COUNT(*), SUM(subtotal) FROM Q_master_table WHERE Adsno IS NOT NULL"}) {
        const auto row = s.selectOne(QString::fromLatin1(sql));
        QStringList cells;
        for (const QVariant& v : row->values())
            cells << QString::number(v.toDouble(), 'f', 4);
        out << cells.join(" ");
    }
    return out;
}

}  // namespace

class TstPosSim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void ingredientRowsFollowRecipes();
    void productRowsNeverChangeStock();
    void sameSeedSameFigures();
    void billAfterMidnightBelongsToPreviousBusinessDay();
    void billNumbersUniqueAcrossHallsAndDays();
    void demoInstallationIsComplete();
    void twoTerminalsAtOnce();
    void demoStockNeverBelowZeroAtMonthEnds();
    void demoCardsAllMove();
    void demoCardsHaveUnitsAndTodaysVat();
    void demoAccountsSettle();
    void salesFollowDailyVolumes();
    void productWithoutRecipeIsNotSold();
    void sellsInHallsMadeThroughTheServices();

private:
    // The five-week installation, built once; the tests that use it only read.
    std::unique_ptr<TestDatabase> month_;
    db::Session& month() { return month_->session(); }
};

void TstPosSim::initTestCase()
{
    month_ = TestDatabase::fresh();
    pos::buildDemo(month(), monthScale());
}

void TstPosSim::cleanupTestCase()
{
    month_.reset();
}

void TstPosSim::ingredientRowsFollowRecipes()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    pos::buildDemo(s, smallScale());
    // Every ingredient row of every bill is the recipe quantity times the
    // portions of its product row, with the product's amount shared by `oran`.
    const auto mismatches = s.scalar(
        "SELECT COUNT(*) FROM Q_ITEMS_MOV p "
        "JOIN Q_ITEMS_DETAY d ON d.ReceteKodu = p.StokKodu "
        "LEFT JOIN Q_ITEMS_MOV i ON i.adsno = p.adsno AND i.urun = 0 AND i.StokKodu = d.StokKodu "
        "  AND abs(i.Cikan - d.Miktar * p.Adet) < 0.0001 AND abs(i.Tutar - p.Tutar * d.oran / 100) < 0.0001 "
        "WHERE p.urun = 1 AND i.S_ID IS NULL");
    QCOMPARE(mismatches.toInt(), 0);
    // And no bill has an ingredient row its products' recipes do not explain.
    const auto extra = s.scalar(
        "SELECT COUNT(*) FROM Q_ITEMS_MOV i WHERE i.urun = 0 AND i.adsno IS NOT NULL AND NOT EXISTS ("
        "SELECT 1 FROM Q_ITEMS_MOV p JOIN Q_ITEMS_DETAY d ON d.ReceteKodu = p.StokKodu "
        "WHERE p.adsno = i.adsno AND p.urun = 1 AND d.StokKodu = i.StokKodu)");
    QCOMPARE(extra.toInt(), 0);
    // Semi-finished goods are consumed as such at the point of sale.
    QVERIFY(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV m JOIN Q_ITEMS i ON i.KODU = m.StokKodu AND i.YARIMAMUL = 1 "
                     "WHERE m.adsno IS NOT NULL")
                .toInt() > 0);
}

void TstPosSim::productRowsNeverChangeStock()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    pos::buildDemo(s, smallScale());
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KALANS k JOIN Q_ITEMS i ON i.KODU = k.StokKodu WHERE i.URUN = 1").toInt(),
             0);
    // Removing every product row leaves every balance as it was.
    const auto before = s.select("SELECT StokKodu, department, kalan FROM Q_KALANS ORDER BY StokKodu, department");
    s.exec("DELETE FROM Q_ITEMS_MOV WHERE urun = 1");
    const auto after = s.select("SELECT StokKodu, department, kalan FROM Q_KALANS ORDER BY StokKodu, department");
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(after[i].number("kalan"), before[i].number("kalan"));
}

void TstPosSim::sameSeedSameFigures()
{
    // Run the same seed on the engine under test and on a SQLite file of its
    // own: PostgreSQL must give the SQLite figures, and SQLite the same twice.
    auto t = TestDatabase::fresh();
    pos::buildDemo(t->session(), smallScale());
    const QStringList here = fingerprint(t->session());

    QTemporaryDir dir;
    auto sqlite = db::Session::open({db::Engine::Sqlite, dir.filePath("other.db")});
    db::upgradeSchema(*sqlite);
    pos::buildDemo(*sqlite, smallScale());
    QCOMPARE(here, fingerprint(*sqlite));
    QVERIFY(here[0].split(' ')[0].toDouble() > 100);  // bills were written
}

void TstPosSim::billAfterMidnightBelongsToPreviousBusinessDay()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    auto scale = smallScale();
    scale.days = 1;
    pos::buildDemo(s, scale);
    pos::Simulator sim(s, pos::PosConfig::load(s), 99);
    const QDateTime at(QDate(2026, 3, 10), QTime(1, 30, 0));
    const auto r = sim.writeBill(at);
    const auto bill = s.selectOne("SELECT * FROM Q_Ads WHERE adisyon = :a", {{"a", double(r.firstBill)}});
    QVERIFY(bill);
    QCOMPARE(bill->dateTime("zaman"), at);
    QCOMPARE(bill->date("tarih"), QDate(2026, 3, 10));
    auto inDay = [&](const QDate& day) {
        return s
            .scalar("SELECT COUNT(DISTINCT adisyon) FROM Q_Ads WHERE adisyon = :a AND zaman BETWEEN :b AND :e",
                    {{"a", double(r.firstBill)},
                     {"b", core::Period::businessDay(day).start()},
                     {"e", core::Period::businessDay(day).end()}})
            .toInt();
    };
    QCOMPARE(inDay(QDate(2026, 3, 9)), 1);
    QCOMPARE(inDay(QDate(2026, 3, 10)), 0);
    QCOMPARE(db::fromDb(s.scalar("SELECT MIN(zaman) FROM Q_ITEMS_MOVE_PRODUCT WHERE adsno = :a",
                                 {{"a", double(r.firstBill)}})),
             at);

    // The boundary profile puts bills exactly on the edges of the business day.
    for (const QTime t : {QTime(7, 0, 0), QTime(5, 59, 0), QTime(5, 59, 30), QTime(0, 0, 0), QTime(23, 59, 30)})
        QVERIFY2(s.scalar("SELECT COUNT(*) FROM Q_adisyon WHERE saat = :s", {{"s", db::timeText(t)}}).toInt() > 0,
                 qPrintable(db::timeText(t)));
}

void TstPosSim::billNumbersUniqueAcrossHallsAndDays()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    pos::buildDemo(s, smallScale());
    // Split payments share a number, but a number never belongs to two bills.
    QCOMPARE(
        s.scalar("SELECT COUNT(*) FROM (SELECT adisyon FROM Q_adisyon GROUP BY adisyon "
                 "HAVING COUNT(DISTINCT hall_name) > 1 OR COUNT(DISTINCT tarih) > 1 OR COUNT(DISTINCT masa) > 1) x")
            .toInt(),
        0);
    QVERIFY(s.scalar("SELECT COUNT(*) FROM (SELECT adisyon FROM Q_adisyon GROUP BY adisyon HAVING COUNT(*) > 1) x")
                .toInt() > 0);
    QVERIFY(s.scalar("SELECT COUNT(DISTINCT hall_name) FROM Q_adisyon").toInt() == 3);
    // A second simulator continues after the last number ever used, open tables included.
    const double before = s.scalar("SELECT MAX(Adsno) FROM Q_master_table").toDouble();
    pos::Simulator sim(s, pos::PosConfig::load(s), 5);
    const auto r = sim.writeBill(QDateTime(QDate(2026, 3, 13), QTime(12, 0)));
    QVERIFY(r.firstBill > before);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_adisyon WHERE adisyon = :a", {{"a", before}}).toInt(), 0);
}

void TstPosSim::demoInstallationIsComplete()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    pos::buildDemo(s, smallScale());
    // What the dashboard shows: open invoices, balances, critical stock.
    QVERIFY(s.scalar("SELECT COUNT(*) FROM Q_INVOICE WHERE Durum = 'Açık'").toInt() > 0);
    QVERIFY(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_debt_total WHERE Bakiye <> 0").toInt() > 0);
    QVERIFY(s.scalar("SELECT COUNT(*) FROM Q_KALANS k JOIN Q_ITEMS i ON i.KODU = k.StokKodu WHERE i.STOKTAKIP = '1' "
                     "AND k.kalan < i.MIN_MIK")
                .toInt() > 0);
    // Stock documents of every kind, and no negative stock.
    for (const char* kind : {"Alış", "Transfer", "Zayi", "Üretim", "Tüketim", "Satış", "IKRAM", "ODENMEZ"})
        QVERIFY2(
            s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE Islem = :i", {{"i", QString::fromUtf8(kind)}}).toInt() > 0,
            kind);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KALANS WHERE kalan < -0.001").toInt(), 0);
    // The administrator can log in and has every entry.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_userkontrol WHERE username = 'admin' AND pwd = '1234'").toInt(), 1);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_FRM WHERE PR_INFO = 'admin' AND PR_PARENT IS NULL").toInt(), 8);
    // A second build on a filled database is refused.
    QVERIFY_THROWS_EXCEPTION(db::Error, pos::buildDemo(s, smallScale()));
}

// Two terminals close bills at the same moment, as fast as they can: every
// bill is written under a number of its own (no terminal reuses the other's),
// no deadlock or locked database reaches either of them, and the balances
// stay those of the ledger.
void TstPosSim::twoTerminalsAtOnce()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    auto scale = smallScale();
    scale.days = 1;
    pos::buildDemo(s, scale);
    const double before = s.scalar("SELECT MAX(adisyon) FROM Q_adisyon").toDouble();

    constexpr int kBills = 150;
    QStringList failures;
    QMutex failuresLock;
    QList<qint64> numbers[2];
    auto terminal = [&](int self) {
        return QThread::create([&, self] {
            try {
                auto own = t->openAnother();
                pos::Simulator sim(*own, pos::PosConfig::load(*own), 100 + self);
                const QString pc = QString("KASA-%1").arg(self + 1);
                for (int i = 0; i < kBills; ++i) {
                    const auto r = sim.writeBill(QDateTime(QDate(2026, 3, 13), QTime(12, 0).addSecs(i)), pc);
                    numbers[self] << r.firstBill;
                }
            } catch (const db::Error& e) {
                QMutexLocker lock(&failuresLock);
                failures << e.text();
            }
        });
    };
    std::unique_ptr<QThread> one(terminal(0));
    std::unique_ptr<QThread> two(terminal(1));
    one->start();
    two->start();
    one->wait();
    two->wait();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(" | ")));

    QSet<qint64> all;
    for (const auto& list : numbers)
        for (qint64 n : list) {
            QVERIFY(n > before);
            all.insert(n);
        }
    QCOMPARE(all.size(), 2 * kBills);
    const db::Params after{{"b", before}};
    QCOMPARE(s.scalar("SELECT COUNT(DISTINCT adisyon) FROM Q_adisyon WHERE adisyon > :b", after).toInt(), 2 * kBills);
    // A number belongs to one terminal's bill: its payments, ledger and account rows.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM (SELECT adisyon FROM Q_adisyon WHERE adisyon > :b GROUP BY adisyon "
                      "HAVING COUNT(DISTINCT PC_NAME) > 1 OR COUNT(DISTINCT hall_name) > 1) x",
                      after)
                 .toInt(),
             0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM (SELECT adsno FROM Q_ITEMS_MOV WHERE adsno > :b GROUP BY adsno "
                      "HAVING COUNT(DISTINCT PC_NAME) > 1) x",
                      after)
                 .toInt(),
             0);
    QCOMPARE(s.scalar("SELECT COUNT(DISTINCT adsno) FROM Q_ITEMS_MOV WHERE adsno > :b AND urun = 1", after).toInt(),
             2 * kBills);
    QString why;
    QVERIFY2(testsupport::balancesMatchLedger(s, &why), qPrintable(why));
}

void TstPosSim::demoStockNeverBelowZeroAtMonthEnds()
{
    // Purchases and issues are planned from what the sales and the waste will
    // use: at every month end (and at the end of the period) no item is below
    // zero in any department.
    auto& s = month();
    const auto scale = monthScale();
    const QDate first = scale.lastDay.addDays(1 - scale.days);
    QList<QDateTime> moments;
    for (QDate d(first.year(), first.month(), 1); d <= scale.lastDay; d = d.addMonths(1)) {
        const QDate end = d.addMonths(1).addDays(-1);
        if (end >= first && end < scale.lastDay)
            moments << QDateTime(end, QTime(23, 59, 59));
    }
    moments << QDateTime(scale.lastDay.addDays(1), QTime(6, 59, 59));
    QCOMPARE(moments.size(), 2);  // the end of February and the end of the period
    for (const QDateTime& at : moments) {
        const auto below = s.select(
            "SELECT StokKodu, department, SUM(COALESCE(Giren, 0)) - SUM(COALESCE(Cikan, 0)) - SUM(COALESCE(Zayi, 0)) "
            "AS kalan FROM Q_ITEMS_MOV WHERE urun = 0 AND zaman <= :at GROUP BY StokKodu, department "
            "HAVING SUM(COALESCE(Giren, 0)) - SUM(COALESCE(Cikan, 0)) - SUM(COALESCE(Zayi, 0)) < -0.0001",
            {{"at", at}});
        QStringList names;
        for (const auto& r : below)
            names << r.text("StokKodu") + "@" + r.text("department") + "=" + QString::number(r.number("kalan"));
        QVERIFY2(below.empty(), qPrintable(at.toString(Qt::ISODate) + ": " + names.join(", ")));
    }
    // The period has all that makes stock move: sales in the kitchen and the
    // bar, purchases, issues, production, waste and the count's corrections.
    for (const char* kind : {"Alış", "Transfer", "Üretim", "Tüketim", "Zayi", "Personel", "Satış", "S.Tüketim"})
        QVERIFY2(
            s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE Islem = :i", {{"i", QString::fromUtf8(kind)}}).toInt() > 0,
            kind);
    QCOMPARE(s.scalar("SELECT COUNT(DISTINCT department) FROM Q_ITEMS_MOV WHERE Islem = 'Satış' AND urun = 0").toInt(),
             2);
}

void TstPosSim::demoCardsAllMove()
{
    // Every stock card is bought and used, every product sold and every
    // semi-finished good produced; only the cards opened for a coming menu
    // have no movement yet.
    auto& s = month();
    const auto still =
        s.select("SELECT ADI FROM Q_ITEMS i WHERE NOT EXISTS (SELECT 1 FROM Q_ITEMS_MOV m WHERE m.StokKodu = i.KODU)");
    QStringList names;
    for (const auto& r : still)
        names << r.text("ADI");
    names.sort();
    QStringList intended;
    for (const auto& b : pos::catalogue::stockItems())
        if (!b.inUse)
            intended << QString::fromUtf8(b.name);
    intended.sort();
    QVERIFY(!intended.isEmpty() && intended.size() <= 5);
    QCOMPARE(names, intended);
    // Used, not only bought: every card in use leaves the main store.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS i WHERE i.URUN = 0 AND i.YARIMAMUL = 0 AND EXISTS (SELECT 1 FROM "
                      "Q_ITEMS_MOV a WHERE a.StokKodu = i.KODU AND a.Islem = 'Alış') AND NOT EXISTS (SELECT 1 FROM "
                      "Q_ITEMS_MOV u WHERE u.StokKodu = i.KODU AND (u.Cikan > 0 OR u.Zayi > 0) AND u.department <> "
                      "'Ana Depo')")
                 .toInt(),
             0);
    // No copies of a card under another name.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS WHERE ADI LIKE '%(%'").toInt(), 0);
}

void TstPosSim::demoCardsHaveUnitsAndTodaysVat()
{
    auto& s = month();
    // Today's VAT rates: 1 for basic food, 10 for other food, restaurant
    // sales and soft drinks, 20 for alcohol, cleaning and packaging.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS WHERE KDV NOT IN (1, 10, 20)").toInt(), 0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS i JOIN Q_GRUPS g ON g.GRUP = i.GRUP WHERE i.URUN = 1 AND "
                      "i.KDV <> CASE WHEN g.xchol = 1 THEN 20 ELSE 10 END")
                 .toInt(),
             0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS i JOIN Q_GRUPS g ON g.GRUP = i.GRUP WHERE g.xchol = 1 AND "
                      "i.KDV <> 20")
                 .toInt(),
             0);
    // A purchase unit names one base unit.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM (SELECT Olcu FROM Q_BIRIMS GROUP BY Olcu HAVING COUNT(*) > 1) x").toInt(),
             0);
    // Every stock card and semi-finished good has a unit pair of the list and
    // a factor that fits it: fixed for weights and volumes, more than one for
    // a container.
    const auto cards = s.select("SELECT ADI, BIRIM, AMBMIKTAR, BIRIMAGR, YARIMAMUL FROM Q_ITEMS WHERE URUN = 0");
    QVERIFY(cards.size() > 150 && cards.size() < 260);
    const auto pairs = s.select("SELECT Olcu, Birim FROM Q_BIRIMS");
    const QHash<QString, double> fixed{{"KG", 1000}, {"LT", 1000}, {"ADET", 1}, {"DEMET", 1}};
    int semi = 0;
    for (const auto& c : cards) {
        const QString unit = c.text("BIRIM"), base = c.text("AMBMIKTAR").trimmed(), name = c.text("ADI");
        const bool listed = std::any_of(pairs.begin(), pairs.end(), [&](const db::Row& p) {
            return p.text("Olcu") == unit && p.text("Birim") == base;
        });
        QVERIFY2(listed, qPrintable(name + ": " + unit + "/" + base));
        const double factor = c.number("BIRIMAGR");
        QVERIFY2(fixed.contains(unit) ? factor == fixed.value(unit) : factor > 1, qPrintable(name));
        semi += c.number("YARIMAMUL") == 1;
    }
    QVERIFY(semi >= 5);
}

void TstPosSim::demoAccountsSettle()
{
    auto& s = month();
    // The terminals book every payment to the hall's own account; the day's
    // takings are handed over to the desk each morning, so the halls owe nothing.
    const auto halls = s.select("SELECT HESADI, Borc, Bakiye FROM Q_CUSTOMER_debt_total WHERE Grup = 'Kasa'");
    QCOMPARE(halls.size(), 3);
    for (const auto& h : halls) {
        QVERIFY(h.number("Borc") > 100000);
        QVERIFY2(std::abs(h.number("Bakiye")) < 0.01, qPrintable(h.text("HESADI")));
    }
    // Customers who eat on account pay part of what they owe (on the 5th and
    // the 20th): whoever owed something by the last of those days has paid
    // part of it, and nobody more than was charged.
    const auto customers = s.select(
        "SELECT t.HESADI, t.Borc, t.Alacak, t.Bakiye, (SELECT SUM(d.Borc) FROM Q_CUSTOMER_DETAILS d WHERE d.HESNO = "
        "t.HESNO AND d.Tarih < :day) AS owed FROM Q_CUSTOMER_debt_total t WHERE t.Grup = 'Müşteri'",
        {{"day", QDate(2026, 3, 5)}});
    int paying = 0;
    for (const auto& c : customers) {
        QVERIFY2(c.number("Bakiye") >= 0, qPrintable(c.text("HESADI")));
        if (c.number("owed") < 200)
            continue;
        ++paying;
        QVERIFY2(c.number("Alacak") > 0 && c.number("Bakiye") < c.number("Borc"), qPrintable(c.text("HESADI")));
    }
    QVERIFY(paying >= 10);
    // Each collection and payment is a cash row of the desk with its account
    // posting, linked by the row's number, for the same amount.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS d WHERE d.CARIHESAP_ID IS NOT NULL AND NOT EXISTS ("
                      "SELECT 1 FROM Q_KASA_DETAY k WHERE k.KAYIT_NO = d.CARIHESAP_ID AND k.AHESAP = d.HESNO AND "
                      "k.Alacak = d.Alacak AND k.Borc = d.Borc)")
                 .toInt(),
             0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KASA_DETAY k WHERE k.FDETAY IS NULL AND k.CARIHESAP_ID IS NULL AND "
                      "k.DOVIZ_ID IS NULL AND NOT EXISTS (SELECT 1 FROM "
                      "Q_CUSTOMER_DETAILS d WHERE d.CARIHESAP_ID = k.KAYIT_NO)")
                 .toInt(),
             0);
    // An invoice is open until it falls due; a closed one was paid from the
    // desk, once, for its total.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_INVOICE WHERE Durum = 'Açık' AND vadetar <= :last",
                      {{"last", monthScale().lastDay}})
                 .toInt(),
             0);
    QVERIFY(s.scalar("SELECT COUNT(*) FROM Q_INVOICE WHERE Durum = 'Açık'").toInt() > 0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_INVOICE i WHERE i.Durum = 'Kapalı' AND (SELECT COUNT(*) FROM "
                      "Q_KASA_DETAY k WHERE k.FDETAY = i.Fno AND abs(k.Borc - i.Toplam) < 0.005) <> 1")
                 .toInt(),
             0);
    // Suppliers are never paid more than they invoiced, and the desk never
    // pays out cash it has not taken.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_debt_total WHERE Grup = 'Tedarikçi' AND Bakiye > 0.01").toInt(),
             0);
    QVERIFY(s.scalar("SELECT SUM(Alacak) - SUM(Borc) FROM Q_KASA_DETAY WHERE Q_odemetipi = 'NAKIT'").toDouble() > 0);
    // The stored totals of the cards are those of their movements.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER c JOIN Q_CUSTOMER_debt_total t ON t.HESNO = c.HESNO WHERE "
                      "abs(c.Bakiye - t.Bakiye) > 0.01")
                 .toInt(),
             0);
}

void TstPosSim::salesFollowDailyVolumes()
{
    // The terminals order in the proportions of the products' daily volumes:
    // tea far more often than grilled octopus, and about as the volumes say.
    auto& s = month();
    auto portions = [&](const char* name) {
        return s
            .scalar("SELECT SUM(Adet) FROM Q_ITEMS_MOV WHERE urun = 1 AND StokAdi = :n",
                    {{"n", QString::fromUtf8(name)}})
            .toDouble();
    };
    QVERIFY(portions("Çay") > 10 * portions("Ahtapot Izgara"));
    QVERIFY(portions("Izgara Köfte") > 2 * portions("Antrikot"));
    // Every product is sold, its ingredients follow its recipe (see
    // ingredientRowsFollowRecipes); no product without recipe is.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS i WHERE i.URUN = 1 AND NOT EXISTS (SELECT 1 FROM Q_ITEMS_MOV m "
                      "WHERE m.StokKodu = i.KODU AND m.urun = 1)")
                 .toInt(),
             0);
}

void TstPosSim::productWithoutRecipeIsNotSold()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    pos::buildDemo(s, smallScale());
    // A priced product whose recipe has no lines yet, the most popular on paper.
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, receno, URUN, ADI, GRUP, SFIYAT, KDV, BGNSAT) VALUES ('KUVER', 'KUVER', 1, "
        "'Kuver', 'Çorbalar', 30, 10, 100000)");
    const auto config = pos::PosConfig::load(s);
    QVERIFY(std::none_of(config.products.begin(), config.products.end(),
                         [](const pos::Product& p) { return p.code == QLatin1String("KUVER"); }));
    pos::Simulator sim(s, config, 3);
    for (int i = 0; i < 20; ++i)
        sim.writeBill(QDateTime(QDate(2026, 3, 13), QTime(12, i)));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE StokKodu = 'KUVER'").toInt(), 0);
}

// A hall saved through the hall service, with a menu of its own, is sold in
// as the back office made it: bills at its real tables (never its own row
// "0"), off its menu and from its menu's department, its takings booked to
// its cash account, tables left open in its rows. A hall without tables
// sells over its own row and keeps no table open.
void TstPosSim::sellsInHallsMadeThroughTheServices()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    auto scale = smallScale();
    scale.days = 1;
    pos::buildDemo(s, scale);
    pos::HallService halls(s);
    pos::MenuService menus(s);
    auto hall = [&](const QString& name, const QString& tables, const QString& noTables, const QString& group,
                    const QString& department) {
        core::Record r = pos::HallService::defaults();
        r.set("hall_name", name);
        r.set("table_count", tables);
        r.set("masaac", noTables);
        QVERIFY(halls.save(r).ok());
        core::Record menu;
        menu.set("hall_name", name);
        menu.set("GRUP", group);
        menu.set("DEPARTMENT", department);
        QVERIFY(menus.saveMenuRow(std::nullopt, menu).ok());
    };
    hall("Bahçe Kafeterya Terası", "6", "0", "Soğuk İçecekler", "Bar");
    hall("Gel Al", "10", "1", "Pide ve Pizza", "Mutfak");

    pos::Simulator sim(s, pos::PosConfig::load(s), 5);
    pos::SimOptions o;
    o.firstDay = QDate(2026, 3, 13);
    o.days = 1;
    o.billsPerDay = 300;
    o.openTables = 8;
    sim.writeDays(o);

    const db::Params garden{{"h", "Bahçe Kafeterya Terası"}};
    QVERIFY(s.scalar("SELECT COUNT(*) FROM Q_adisyon WHERE hall_name = :h", garden).toInt() > 5);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_adisyon WHERE hall_name = :h AND masa NOT IN ('1', '2', '3', '4', '5', "
                      "'6')",
                      garden)
                 .toInt(),
             0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_adisyon a WHERE masa = '0' AND hall_name <> 'Gel Al'").toInt(), 0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE urun = 1 AND hall_name = :h AND (Grup <> 'Soğuk "
                      "İçecekler' OR department <> 'Bar')",
                      garden)
                 .toInt(),
             0);
    // Takings under the account number of the name's first 19 characters.
    QVERIFY(
        s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE HESNO = 'Bahçe Kafeterya Ter' AND HESADI = :h", garden)
            .toInt() > 0);
    QVERIFY(
        s.scalar("SELECT COUNT(*) FROM Q_master_table WHERE hall_name = :h AND Masa <> '0' AND subtotal > 0", garden)
            .toInt() > 0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_master_table WHERE Masa = '0' AND subtotal > 0").toInt(), 0);

    QVERIFY(s.scalar("SELECT COUNT(*) FROM Q_adisyon WHERE hall_name = 'Gel Al'").toInt() > 5);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_adisyon WHERE hall_name = 'Gel Al' AND masa <> '0'").toInt(), 0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_master_table WHERE hall_name = 'Gel Al'").toInt(), 0);
}

QTEST_GUILESS_MAIN(TstPosSim)
#include "tst_pos_sim.moc"
