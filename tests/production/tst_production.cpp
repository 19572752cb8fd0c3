// Production of semi-finished goods, their uses, cancelling both, orders,
// and a failure half-way.
#include "ledger_check.h"
#include "production/production.h"
#include "production_fixture.h"
#include "test_db.h"

#include <QtTest>

using production::ProductionService;
using testsupport::TestDatabase;
namespace fx = productionfixture;

namespace {

// Fixed clock for the service, so logs must carry 2026-03-12 as the date and "14:25:30" as the
// time.
const QDateTime kNow(QDate(2026, 3, 12), QTime(14, 25, 30));

// A sauce whose batch gives 5000 g at a cost of 40: 2 kg tomatoes at 30 and
// 500 g onions at 10.
void sauce(db::Session& s)
{
    // Y1's card: a batch of 5000 GR costing 40, with recipe number r1.
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, AMBMIKTAR, BIRIMAGR, MALIYET, YARIMAMUL, URUN, receno) "
        "VALUES ('Y1', 'Domates Sos', 'Soslar', 'GR', 5000, 40, 1, 0, 'r1')");
    // Each recipe line gives a per-batch quantity and cost: 2000 g of K1 for 30 and 500 g of K2
    // for 10. Together they make the card's 40.
    s.exec(
        "INSERT INTO Q_ITEMS_DETAY (ReceteKodu, StokKodu, StokAdi, Miktar, Tutar, AMBMIKTAR, receno) "
        "VALUES ('Y1', 'K1', 'Domates', 2000, 30, 'GR', 'r1')");
    s.exec(
        "INSERT INTO Q_ITEMS_DETAY (ReceteKodu, StokKodu, StokAdi, Miktar, Tutar, AMBMIKTAR, receno) "
        "VALUES ('Y1', 'K2', 'Soğan', 500, 10, 'GR', 'r1')");
    // A good without recipe lines.
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, AMBMIKTAR, BIRIMAGR, MALIYET, YARIMAMUL, URUN) "
        "VALUES ('Y2', 'Pilav', 'Soslar', 'GR', 3000, 12, 1, 0)");
}

}  // namespace

// Drives ProductionService directly against a fresh database in every test. cleanup() checks that
// stock balances still match the ledger after each one, including the tests that refuse or fail.
class TstProduction : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void twoBatches();
    void goodWithoutLines();
    void quantities_data();
    void quantities();
    void refusalsWriteNothing();
    void cancelRemovesOnlyItsOwnRows();
    void useOfASemiFinishedGood();
    void ordersNeverTouchTheLedger();
    void failureAfterTheFirstRowLeavesNothing();

private:
    // Reads a one-value query as an integer.
    int count(const QString& sql) { return db_->session().scalar(sql).toInt(); }

    std::unique_ptr<TestDatabase> db_;
    // Built on db_'s session, so cleanup() destroys it before the database.
    std::unique_ptr<ProductionService> production_;
};

void TstProduction::init()
{
    db_ = TestDatabase::fresh();
    auto& s = db_->session();
    // K1 and K2 are bought by the KG of 1000 GR, and each gets 10000 GR in Depo. These two stockIn
    // rows are the only ledger rows before a test writes.
    fx::stockCard(s, "K1", "Domates", 1000, 15, "KG", "GR");
    fx::stockCard(s, "K2", "Soğan", 1000, 20, "KG", "GR");
    fx::stockIn(s, "K1", "Depo", 10000);
    fx::stockIn(s, "K2", "Depo", 10000);
    sauce(s);
    production_ = std::make_unique<ProductionService>(s);
    // The clock is set once here, so every log date and time in these tests comes from kNow.
    production_->setClock([] { return kNow; });
}

void TstProduction::cleanup()
{
    QString why;
    QVERIFY2(testsupport::balancesMatchLedger(db_->session(), &why), qPrintable(why));
    production_.reset();
    db_.reset();
}

void TstProduction::twoBatches()
{
    auto& s = db_->session();
    // Two batches of Y1, made in Mutfak from Depo's ingredients.
    const auto outcome = production_->produce("Y1", "Mutfak", "Depo", 2, "admin");
    QVERIFY(outcome.ok());
    const auto log = *s.selectOne("SELECT * FROM Q_URETIM WHERE U_ID = :u", {{"u", outcome.key}});
    QCOMPARE(log.text("KODU"), QString("Y1"));
    QCOMPARE(log.text("gdepartment"), QString("Mutfak"));
    QCOMPARE(log.text("cdepartment"), QString("Depo"));
    // The log holds 2 * 5000 = 10000 grams, tamam 1 for a finished production, and the date and
    // time from the clock.
    QCOMPARE(log.number("miktar"), 10000.0);
    QCOMPARE(log.integer("tamam"), qint64(1));
    QCOMPARE(log.date("tarih"), kNow.date());
    QCOMPARE(log.text("saat"), QString("14:25:30"));

    // Three ledger rows carry the production's key in uretno, with the made good first in S_ID
    // order.
    const auto rows = s.select("SELECT * FROM Q_ITEMS_MOV WHERE uretno = :u ORDER BY S_ID", {{"u", outcome.key}});
    QCOMPARE(rows.size(), 3);
    const db::Row& made = rows[0];
    QCOMPARE(made.text("Islem"), QString("Üretim"));
    QCOMPARE(made.text("department"), QString("Mutfak"));
    QCOMPARE(made.text("Olcu"), QString("GR"));
    // Giren, Adet and BIRIMMIK all hold the 10000 grams, and Birim holds it as text. The cost is 2
    // * 40 = 80.
    QCOMPARE(made.number("Giren"), 10000.0);
    QCOMPARE(made.number("Adet"), 10000.0);
    QCOMPARE(made.number("BIRIMMIK"), 10000.0);
    QCOMPARE(made.text("Birim"), QString("10000"));
    QCOMPARE(made.number("Maliyet"), 80.0);
    QCOMPARE(made.text("Grup"), QString("Soslar"));
    // Each line twice its quantity at twice its cost, out of the issuing department.
    QCOMPARE(rows[1].text("Islem"), QString("Tüketim"));
    QCOMPARE(rows[1].text("StokKodu"), QString("K1"));
    QCOMPARE(rows[1].text("department"), QString("Depo"));
    QCOMPARE(rows[1].number("Cikan"), 4000.0);
    QCOMPARE(rows[1].number("Maliyet"), 60.0);
    QCOMPARE(rows[1].text("Grup"), QString("Soslar"));
    // K2 gives 2 * 500 = 1000 g at 2 * 10 = 20, so K1's 60 and K2's 20 add up to the made row's
    // 80.
    QCOMPARE(rows[2].number("Cikan"), 1000.0);
    QCOMPARE(rows[2].number("Maliyet"), 20.0);
    QCOMPARE(rows[1].number("Maliyet") + rows[2].number("Maliyet"), made.number("Maliyet"));

    // Depo keeps 10000 - 4000 = 6000 of K1 and 10000 - 1000 = 9000 of K2. Y1 shows 10000 in Mutfak
    // both in the semi-finished view and in Q_KALANS.
    QCOMPARE(fx::stock(s, "K1", "Depo"), 6000.0);
    QCOMPARE(fx::stock(s, "K2", "Depo"), 9000.0);
    QCOMPARE(s.scalar("SELECT kalan FROM Q_YARIMAMULKALAN WHERE StokKodu = 'Y1' AND department = 'Mutfak'").toDouble(),
             10000.0);
    QCOMPARE(fx::stock(s, "Y1", "Mutfak"), 10000.0);
    // The day's list shows it, done.
    const auto today = db::select(s, ProductionService::productionsQuery({{"tarih", kNow.date()}}));
    QCOMPARE(today.size(), 1);
    QCOMPARE(today[0].text("durum"), QString("Tamamlandı"));
    QCOMPARE(db::select(s, ProductionService::productionsQuery({{"tarih", QDate(2026, 3, 13)}})).size(), 0);
}

void TstProduction::goodWithoutLines()
{
    auto& s = db_->session();
    // Production checks no stock: nothing of the ingredients is needed here.
    const auto outcome = production_->produce("Y2", "Mutfak", "Bar", 1, "admin");
    const auto rows = s.select("SELECT Islem, Giren, Maliyet FROM Q_ITEMS_MOV WHERE uretno = :u", {{"u", outcome.key}});
    // Only the made row is written: one batch of 3000 at the card's cost of 12.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].text("Islem"), QString("Üretim"));
    QCOMPARE(rows[0].number("Giren"), 3000.0);
    QCOMPARE(rows[0].number("Maliyet"), 12.0);
}

void TstProduction::quantities_data()
{
    // A quantity of -1 marks a text that readQuantity must refuse with "Miktar Hatalı": empty,
    // zero, negative, letters, or a decimal comma. A decimal point, as in 2.5, is accepted.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("quantity");
    QTest::newRow("1") << "1" << 1.0;
    QTest::newRow("2.5") << "2.5" << 2.5;
    QTest::newRow("empty") << "" << -1.0;
    QTest::newRow("0") << "0" << -1.0;
    QTest::newRow("-1") << "-1" << -1.0;
    QTest::newRow("abc") << "abc" << -1.0;
    QTest::newRow("comma") << "1,5" << -1.0;
}

void TstProduction::quantities()
{
    QFETCH(QString, typed);
    QFETCH(double, quantity);
    double n = 0;
    // n is compared only when the outcome is ok.
    const auto outcome = production::readQuantity(typed, &n);
    if (quantity < 0) {
        QCOMPARE(outcome.message(), QString("Miktar Hatalı"));
    } else {
        QVERIFY(outcome.ok());
        QCOMPARE(n, quantity);
    }
}

void TstProduction::refusalsWriteNothing()
{
    // Each refusal comes back as a message. The cases are a missing department on either side,
    // zero batches, a use without a kind, a negative use, an unknown code, and an order without a
    // department or with a null date.
    QCOMPARE(production_->produce("Y1", "", "Depo", 1, "admin").message(), QString("Depo Seçiniz"));
    QCOMPARE(production_->produce("Y1", "Mutfak", "", 1, "admin").message(), QString("Depo Seçiniz"));
    QCOMPARE(production_->produce("Y1", "Mutfak", "Depo", 0, "admin").message(), QString("Miktar Hatalı"));
    QCOMPARE(production_->recordUse("Y1", "Mutfak", "", 250, 0.008, "admin").message(),
             QString("Üretim,Personel veya Zayi Seçiniz"));
    QCOMPARE(production_->recordUse("Y1", "Mutfak", "Zayi", -1, 0.008, "admin").message(), QString("Miktar Hatalı"));
    QVERIFY(!production_->produce("YOK", "Mutfak", "Depo", 1, "admin").ok());
    QCOMPARE(production_->giveOrder("Y1", "", "Depo", kNow.date(), "10:00", 1, "admin").message(),
             QString("Depo Seçiniz"));
    QCOMPARE(production_->giveOrder("Y1", "Mutfak", "Depo", QDate(), "10:00", 1, "admin").message(),
             QString("Tarih Boş Olamaz"));
    // None of these calls wrote a log or plan row, and the ledger still holds only init()'s two
    // stock rows.
    QCOMPARE(count("SELECT COUNT(*) FROM Q_URETIM"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_URETIM_PLAN"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_ITEMS_MOV"), 2);
}

void TstProduction::cancelRemovesOnlyItsOwnRows()
{
    auto& s = db_->session();
    // Two productions, of 2 and 1 batches, and a waste use of 100 g. The use is logged under its
    // own key in the same uretno column.
    const qint64 first = production_->produce("Y1", "Mutfak", "Depo", 2, "admin").key;
    const qint64 second = production_->produce("Y1", "Mutfak", "Depo", 1, "admin").key;
    const qint64 use = production_->recordUse("Y1", "Mutfak", "Zayi", 100, 0.008, "admin").key;
    // Cancelling the first removes only its ledger and log rows. Y1 in Mutfak becomes 10000 + 5000
    // - 100 - 10000 = 4900, and K1 in Depo becomes 10000 - 2000 = 8000.
    QVERIFY(production_->cancel(first));
    QCOMPARE(count(QString("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE uretno = %1").arg(first)), 0);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM Q_URETIM WHERE U_ID = %1").arg(first)), 0);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE uretno = %1").arg(second)), 3);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE uretno = %1").arg(use)), 1);
    QCOMPARE(fx::stock(s, "Y1", "Mutfak"), 4900.0);
    QCOMPARE(fx::stock(s, "K1", "Depo"), 8000.0);
    // A second cancel of the same key finds nothing and returns false.
    QVERIFY(!production_->cancel(first));
    // A use is cancelled the same way.
    QVERIFY(production_->cancel(use));
    // Undoing the 100 g use brings Y1 back to the second production's 5000.
    QCOMPARE(fx::stock(s, "Y1", "Mutfak"), 5000.0);
}

void TstProduction::useOfASemiFinishedGood()
{
    auto& s = db_->session();
    // One batch: 5000 g at a cost of 40.
    production_->produce("Y1", "Mutfak", "Depo", 1, "admin");
    // 40 per 5000 g: 0.008 a gram, as the stock view gives it.
    const auto stockRow = *s.selectOne("SELECT * FROM Q_YARIMAMULKALAN WHERE StokKodu = 'Y1'");
    // The view divides cost by batch size: 40 / 5000 = 0.008 per gram.
    QVERIFY(qAbs(stockRow.number("MALIYET") - 0.008) < 1e-12);
    for (const QString& kind : production::useKinds()) {
        // Each kind records 250 g at 0.008 a gram, which is 250 * 0.008 = 2.0 of cost.
        const auto outcome =
            production_->recordUse("Y1", stockRow.text("department"), kind, 250, stockRow.number("MALIYET"), "ayse");
        QVERIFY(outcome.ok());
        const auto row = *s.selectOne("SELECT * FROM Q_ITEMS_MOV WHERE uretno = :u", {{"u", outcome.key}});
        QCOMPARE(row.text("Islem"), kind);
        // Every kind, "Zayi" too, leaves through Cikan.
        QCOMPARE(row.number("Cikan"), 250.0);
        QCOMPARE(row.number("Zayi"), 0.0);
        QVERIFY(qAbs(row.number("Maliyet") - 2.0) < 1e-9);
        QCOMPARE(row.text("department"), QString("Mutfak"));
        QCOMPARE(row.text("Olcu"), QString("GR"));
        // A use's log stores its kind in gdepartment, the department it left in cdepartment, and
        // tamam 0.
        const auto log = *s.selectOne("SELECT * FROM Q_URETIM WHERE U_ID = :u", {{"u", outcome.key}});
        QCOMPARE(log.text("gdepartment"), kind);
        QCOMPARE(log.text("cdepartment"), QString("Mutfak"));
        QCOMPARE(log.integer("tamam"), qint64(0));
        QCOMPARE(log.number("miktar"), 250.0);
        QCOMPARE(log.text("emp"), QString("ayse"));
    }
    // Three uses of 250 g leave 5000 - 750 = 4250, so useKinds() gives three kinds. Uses are
    // listed by usesQuery and are absent from productionsQuery.
    QCOMPARE(fx::stock(s, "Y1", "Mutfak"), 4250.0);
    QCOMPARE(db::select(s, ProductionService::usesQuery({{"tarih", kNow.date()}})).size(), 3);
    QCOMPARE(db::select(s, ProductionService::productionsQuery({{"tarih", kNow.date()}})).size(), 1);
}

void TstProduction::ordersNeverTouchTheLedger()
{
    auto& s = db_->session();
    // The rows are counted first so the end of the test can show that orders add none.
    const int rows = count("SELECT COUNT(*) FROM Q_ITEMS_MOV");
    // An order of 3 batches records 3 * 5000 = 15000 g with its time text as given and tamam 0. It
    // shows as "Başlamadı" until tamam is set to 1.
    const auto order = production_->giveOrder("Y1", "Mutfak", "Depo", QDate(2026, 3, 14), "10:30", 3, "admin");
    QVERIFY(order.ok());
    production_->giveOrder("Y2", "Mutfak", "Depo", QDate(2026, 3, 15), "08:00", 1, "admin");
    const auto o = *s.selectOne("SELECT * FROM Q_URETIM_PLAN WHERE U_ID = :u", {{"u", order.key}});
    QCOMPARE(o.number("miktar"), 15000.0);
    QCOMPARE(o.text("saat"), QString("10:30"));
    QCOMPARE(o.integer("tamam"), qint64(0));
    const auto day = db::select(s, ProductionService::ordersQuery({{"tarih", QDate(2026, 3, 14)}}));
    QCOMPARE(day.size(), 1);
    QCOMPARE(day[0].text("durum"), QString("Başlamadı"));
    s.exec("UPDATE Q_URETIM_PLAN SET tamam = 1 WHERE U_ID = :u", {{"u", order.key}});
    QCOMPARE(db::select(s, ProductionService::ordersQuery({{"tarih", QDate(2026, 3, 14)}}))[0].text("durum"),
             QString("Tamamlandı"));
    // Every order, newest day first.
    const auto all = db::select(s, ProductionService::ordersQuery({}));
    // Y2's order on the 15th comes before Y1's on the 14th.
    QCOMPARE(all.size(), 2);
    QCOMPARE(all[0].text("KODU"), QString("Y2"));
    // Orders and productions are numbered apart: the first of each shares its
    // number, and deleting the order leaves the production's rows.
    const qint64 made = production_->produce("Y1", "Mutfak", "Depo", 1, "admin").key;
    // If the first production got the same number as the order, its three rows carry that number
    // in uretno; otherwise no rows do.
    QCOMPARE(count(QString("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE uretno = %1").arg(order.key)),
             made == order.key ? 3 : 0);
    // Deleting the order leaves the other order and the production's three ledger rows.
    production_->deleteOrder(order.key);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_URETIM_PLAN"), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_ITEMS_MOV"), rows + 3);
}

void TstProduction::failureAfterTheFirstRowLeavesNothing()
{
    auto& s = db_->session();
    // The first ingredient's row, after the good's own row, is refused.
    fx::breakLedger(s, "Tüketim", "Cikan");
    // produce throws db::Error and writes nothing. There is no log row, the ledger is back to
    // init()'s two rows, and K1 is still 10000, although the made row came before the refused one.
    QVERIFY_THROWS_EXCEPTION(db::Error, production_->produce("Y1", "Mutfak", "Depo", 2, "admin"));
    QCOMPARE(count("SELECT COUNT(*) FROM Q_URETIM"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_ITEMS_MOV"), 2);
    QCOMPARE(fx::stock(s, "K1", "Depo"), 10000.0);
    // A use of the refused kind leaves no log row either.
    QVERIFY_THROWS_EXCEPTION(db::Error, production_->recordUse("Y1", "Mutfak", "Tüketim", 10, 0.008, "admin"));
    QCOMPARE(count("SELECT COUNT(*) FROM Q_URETIM"), 0);
}

QTEST_GUILESS_MAIN(TstProduction)
#include "tst_production.moc"
