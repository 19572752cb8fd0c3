// The food-cost variance against a real database: a small kitchen whose
// figures are worked out by hand, semi-finished recipes two levels deep,
// items that cannot be valued, sales without a recipe, price jumps, and the
// tie-out on the demo installation between its two counts.
#include "core/text.h"
#include "demo.h"
#include "foodcost/food_cost.h"
#include "foodcost/food_cost_report.h"
#include "reports/report.h"
#include "test_db.h"

#include <QtTest>

using testsupport::TestDatabase;
using namespace foodcost;

namespace {

const QString kKitchen = QStringLiteral("Mutfak");

struct Card {
    const char* code;
    const char* name;
    double factor;
    double price;  // AFIYAT, VAT included
    int product = 0;
    int semi = 0;
    const char* recipe = "";
    double salePrice = 0;
};

void card(db::Session& s, const Card& c)
{
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, SFIYAT, URUN, YARIMAMUL, "
        "receno) VALUES (:k, :a, :g, 'KG', 'GR', :f, :p, 10, :sf, :u, :y, :r)",
        {{"k", c.code},
         {"a", c.name},
         {"g", c.product ? "Yemekler" : "Sebze"},
         {"f", c.factor},
         {"p", c.price},
         {"sf", c.salePrice},
         {"u", c.product},
         {"y", c.semi},
         {"r", QString::fromLatin1(c.recipe)}});
}

void line(db::Session& s, const char* recipe, const char* code, double quantity)
{
    s.exec("INSERT INTO Q_ITEMS_DETAY (receno, StokKodu, Miktar) VALUES (:r, :k, :m)",
           {{"r", recipe}, {"k", code}, {"m", quantity}});
}

struct Move {
    QDateTime at;
    const char* kind;
    const char* code;
    double in = 0, out = 0, waste = 0;
    double amount = 0;  // Tutar, VAT included at 10 %
    int urun = 0;
    QString dept = kKitchen;
    QString count;  // ozet
};

void move(db::Session& s, const Move& m)
{
    s.exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, department, Giren, Cikan, Zayi, Tutar, "
        "Kdv, KdvTutari, urun, ozet) VALUES (:t, :h, :i, :k, :k, :d, :g, :c, :z, :tu, 10, :kt, :u, :o)",
        {{"t", m.at.date()},
         {"h", m.at.time().toString("HH:mm:ss")},
         {"i", QString::fromUtf8(m.kind)},
         {"k", m.code},
         {"d", m.dept},
         {"g", m.in},
         {"c", m.out},
         {"z", m.waste},
         {"tu", m.amount},
         {"kt", m.amount - m.amount / 1.1},
         {"u", m.urun},
         {"o", m.count.isEmpty() ? QVariant() : QVariant(m.count)}});
}

// An approved count's rows as the approval keeps them.
void count(db::Session& s, const QString& number, const QDateTime& at, const QStringList& codes)
{
    for (const QString& code : codes)
        s.exec(
            "INSERT INTO Q_ITEMS_INVENTORY_ALL (sayimno, department, tarih, Saat, StokKodu, Islem) "
            "VALUES (:n, :d, :t, :h, :k, 'Devir')",
            {{"n", number}, {"d", kKitchen}, {"t", at.date()}, {"h", at.time().toString("HH:mm:ss")}, {"k", code}});
}

QDateTime at(int day, int hour = 12)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0, 0));
}

const ItemVariance* item(const VarianceReport& r, const QString& code)
{
    for (const ItemVariance& v : r.items)
        if (v.code == code)
            return &v;
    return nullptr;
}

const Unconvertible* unconvertible(const VarianceReport& r, const QString& code)
{
    for (const Unconvertible& u : r.unconvertible)
        if (u.code == code)
            return &u;
    return nullptr;
}

// Every item's value identity and the totals' tie-out, to the cent.
void checkTies(const VarianceReport& r)
{
    qint64 opening = 0, receipts = 0, out = 0, closing = 0, actual = 0, theoretical = 0, variance = 0;
    for (const ItemVariance& v : r.items) {
        QCOMPARE(v.actualValue, v.openingValue + v.receiptsValue - v.transfersOutValue - v.closingValue);
        QCOMPARE(v.varianceValue, v.actualValue - v.theoreticalValue);
        opening += v.openingValue;
        receipts += v.receiptsValue;
        out += v.transfersOutValue;
        closing += v.closingValue;
        actual += v.actualValue;
        theoretical += v.theoreticalValue;
        variance += v.varianceValue;
    }
    QCOMPARE(r.tie.opening, opening);
    QCOMPARE(r.tie.receipts, receipts);
    QCOMPARE(r.tie.transfersOut, out);
    QCOMPARE(r.tie.closing, closing);
    QCOMPARE(r.tie.actual, actual);
    QCOMPARE(r.tie.difference(), qint64(0));
    QCOMPARE(r.actualValue, actual);
    QCOMPARE(r.varianceValue, variance);
    QCOMPARE(r.theoreticalValue, theoretical);
}

}  // namespace

class TstFoodCost : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::announceEngine();
        db_ = TestDatabase::fresh();
    }
    void cleanup() { db_.reset(); }

    void kitchenFiguresByHand();
    void semiFinishedTwoLevelsDeep_data();
    void semiFinishedTwoLevelsDeep();
    void itemsThatCannotBeValuedAreListed();
    void priceJumpsNameTheProducts();
    void refusals_data();
    void refusals();
    void tiesOutOnTheDemo();

private:
    db::Session& s() { return db_->session(); }
    // The kitchen of the hand-worked example: a dish of two ingredients.
    void kitchen();
    std::unique_ptr<TestDatabase> db_;
};

void TstFoodCost::kitchen()
{
    card(s(), {"DOM", "Domates", 1000, 110});  // 0.10 a gram without VAT
    card(s(), {"EKM", "Ekmek", 1, 2.2});       // 2.00 a piece
    card(s(), {"P1", "Menemen", 0, 0, 1, 0, "R-P1", 110});
    line(s(), "R-P1", "DOM", 200);
    line(s(), "R-P1", "EKM", 1);

    // Bought before the opening count; counted as the ledger says.
    move(s(), {at(1), "Alış", "DOM", 5000, 0, 0, 550});
    move(s(), {at(1), "Alış", "EKM", 20, 0, 0, 44});
    count(s(), "S1", at(2, 6), {"DOM", "EKM"});

    // The period: 2 kg bought at 0.12 a gram, 500 g sent to the bar, ten
    // dishes sold, a bread wasted, the closing count two breads short.
    move(s(), {at(3), "Alış", "DOM", 2000, 0, 0, 264});
    move(s(), {at(4), "Transfer", "DOM", 0, 500});
    move(s(), {at(4), "Transfer", "DOM", 500, 0, 0, 0, 0, QStringLiteral("Bar")});
    move(s(), {at(5), "Satış", "P1", 0, 10, 0, 1100, 1});
    move(s(), {at(5), "Satış", "DOM", 0, 2000});
    move(s(), {at(5), "Satış", "EKM", 0, 10});
    move(s(), {at(6), "Zayi", "EKM", 0, 0, 1});
    move(s(), {at(10, 6), "S.Tüketim", "EKM", 0, 2, 0, 0, 0, kKitchen, QStringLiteral("S2")});
    count(s(), "S2", at(10, 6), {"DOM", "EKM"});
    // After the closing count: nothing of it enters the period.
    move(s(), {at(11), "Alış", "DOM", 1000, 0, 0, 500});
    move(s(), {at(11), "Satış", "EKM", 0, 3});
}

// Tomatoes: 5000 + 2000 − 500 − 4500 = 2000 g used, 10 × 200 g in theory, no
// variance; at the period's 0.12 a gram: 600 + 240 − 60 − 540 = 240.
// Bread: 20 − 7 = 13 used, 10 sold + 1 wasted = 11 in theory, 2 short; at the
// card's 2.00 (none bought in the period): 40 − 14 = 26, 22, 4.00, which is
// 0.40 % of the 1,000.00 net sales.
void TstFoodCost::kitchenFiguresByHand()
{
    kitchen();
    const VarianceAnswer a = FoodCostService(s()).run({kKitchen, "S1", "S2", 10});
    QVERIFY2(a.ok(), qPrintable(a.message));
    const VarianceReport& r = a.report;
    QCOMPARE(r.netSales, qint64(100000));

    const ItemVariance* dom = item(r, "DOM");
    QVERIFY(dom);
    QCOMPARE(dom->opening, 5000.0);
    QCOMPARE(dom->receipts, 2000.0);
    QCOMPARE(dom->transfersOut, 500.0);
    QCOMPARE(dom->closing, 4500.0);
    QCOMPARE(dom->actual, 2000.0);
    QCOMPARE(dom->theoretical, 2000.0);
    QCOMPARE(dom->variance, 0.0);
    QVERIFY(dom->pricedFromPurchases);
    QCOMPARE(dom->openingValue, qint64(60000));
    QCOMPARE(dom->receiptsValue, qint64(24000));
    QCOMPARE(dom->transfersOutValue, qint64(6000));
    QCOMPARE(dom->closingValue, qint64(54000));
    QCOMPARE(dom->actualValue, qint64(24000));
    QCOMPARE(dom->varianceValue, qint64(0));

    const ItemVariance* ekm = item(r, "EKM");
    QVERIFY(ekm);
    QCOMPARE(ekm->opening, 20.0);
    QCOMPARE(ekm->closing, 7.0);
    QCOMPARE(ekm->actual, 13.0);
    QCOMPARE(ekm->sold, 10.0);
    QCOMPARE(ekm->recorded, 1.0);
    QCOMPARE(ekm->theoretical, 11.0);
    QCOMPARE(ekm->variance, 2.0);
    QVERIFY(!ekm->pricedFromPurchases);
    QCOMPARE(ekm->actualValue, qint64(2600));
    QCOMPARE(ekm->theoreticalValue, qint64(2200));
    QCOMPARE(ekm->varianceValue, qint64(400));
    QCOMPARE(r.percentOfSales(ekm->varianceValue), 0.4);

    // The leak comes first; the tie-out is exact.
    QCOMPARE(r.items.front().code, QString("EKM"));
    QCOMPARE(r.tie.opening, qint64(64000));
    QCOMPARE(r.tie.closing, qint64(55400));
    QCOMPARE(r.tie.actual, qint64(26600));
    checkTies(r);
    QVERIFY(tieOutText(r).contains(QStringLiteral("Fark 0,00")));
    QVERIFY(r.unconvertible.empty());
    QVERIFY(r.unreciped.empty());

    // The printout's rows say the same.
    const db::RowSet rows = itemRows(r);
    QCOMPARE(rows[0].text("KODU"), QString("EKM"));
    QCOMPARE(rows[0].number("FARK_TUTAR"), 4.0);
    QCOMPARE(tieRows(r)[0].number("DENKLIK_FARKI"), 0.0);
}

// A dish of a sauce (300 g) whose batch of 1 kg takes 500 g of a stock
// (2 kg a batch) and 250 g of tomatoes; the stock's batch takes 4 breads.
// Two dishes: 600 g of sauce = 0.6 batch = 300 g of stock and 150 g of
// tomatoes; 300 g of stock = 0.15 batch = 0.6 bread. A sauce the kitchen
// keeps in stock stops the walk: the sauce itself is what it used.
void TstFoodCost::semiFinishedTwoLevelsDeep_data()
{
    QTest::addColumn<bool>("sauceStocked");
    QTest::addColumn<double>("tomatoes");
    QTest::addColumn<double>("bread");
    QTest::addColumn<double>("sauce");
    QTest::newRow("through both recipes") << false << 150.0 << 0.6 << 0.0;
    QTest::newRow("sauce kept in stock") << true << 0.0 << 0.0 << 600.0;
}

void TstFoodCost::semiFinishedTwoLevelsDeep()
{
    QFETCH(bool, sauceStocked);
    QFETCH(double, tomatoes);
    QFETCH(double, bread);
    QFETCH(double, sauce);
    card(s(), {"DOM", "Domates", 1000, 110});
    card(s(), {"EKM", "Ekmek", 1, 2.2});
    card(s(), {"SOS", "Sos", 1000, 0, 0, 1, "R-SOS"});
    card(s(), {"FON", "Fon", 2000, 0, 0, 1, "R-FON"});
    card(s(), {"P2", "Köfte", 0, 0, 1, 0, "R-P2", 220});
    line(s(), "R-P2", "SOS", 300);
    line(s(), "R-SOS", "FON", 500);
    line(s(), "R-SOS", "DOM", 250);
    line(s(), "R-FON", "EKM", 4);
    move(s(), {at(1), "Alış", "DOM", 1000, 0, 0, 110});
    move(s(), {at(1), "Alış", "EKM", 10, 0, 0, 22});
    if (sauceStocked)
        move(s(), {at(1), "Üretim", "SOS", 1000});
    count(s(), "S1", at(2, 6), {"DOM", "EKM"});
    move(s(), {at(5), "Satış", "P2", 0, 2, 0, 440, 1});
    count(s(), "S2", at(9, 6), {"DOM", "EKM"});

    const VarianceAnswer a = FoodCostService(s()).run({kKitchen, "S1", "S2", 10});
    QVERIFY2(a.ok(), qPrintable(a.message));
    const auto theoretical = [&](const char* code) {
        const ItemVariance* v = item(a.report, code);
        return v ? v->theoretical : 0.0;
    };
    QCOMPARE(theoretical("DOM"), tomatoes);
    QCOMPARE(theoretical("EKM"), bread);
    QCOMPARE(theoretical("SOS"), sauce);
    QCOMPARE(theoretical("FON"), 0.0);
    QVERIFY(a.report.unconvertible.empty());
    checkTies(a.report);
}

// An item without a card, one whose factor is 0 and a semi-finished good
// without a yield are listed with their quantities and kept out of the
// values; a product without recipe lines is listed with its revenue.
void TstFoodCost::itemsThatCannotBeValuedAreListed()
{
    kitchen();
    card(s(), {"SIF", "Sıfır Birim", 0, 10});
    card(s(), {"YRM", "Verimsiz Sos", 0, 0, 0, 1, "R-YRM"});
    line(s(), "R-YRM", "DOM", 100);
    card(s(), {"P3", "Çorba", 0, 0, 1, 0, "R-P3", 55});
    line(s(), "R-P3", "YRM", 50);
    card(s(), {"P4", "Kola", 0, 0, 1, 0, "R-P4", 33});  // no lines
    move(s(), {at(3), "Alış", "KARTSIZ", 4, 0, 0, 44});
    move(s(), {at(3), "Alış", "SIF", 3, 0, 0, 33});
    move(s(), {at(5), "Satış", "P3", 0, 2, 0, 110, 1});
    move(s(), {at(5), "Satış", "P4", 0, 3, 0, 99, 1});

    const VarianceAnswer a = FoodCostService(s()).run({kKitchen, "S1", "S2", 10});
    QVERIFY2(a.ok(), qPrintable(a.message));
    const VarianceReport& r = a.report;
    const Unconvertible* noCard = unconvertible(r, "KARTSIZ");
    QVERIFY(noCard);
    QCOMPARE(noCard->reason, QStringLiteral("Stok kartı yok"));
    QCOMPARE(noCard->receipts, 4.0);
    QCOMPARE(noCard->closing, 4.0);
    const Unconvertible* zero = unconvertible(r, "SIF");
    QVERIFY(zero);
    QCOMPARE(zero->reason, QStringLiteral("Birim ağırlık 0"));
    const Unconvertible* noYield = unconvertible(r, "YRM");
    QVERIFY(noYield);
    QCOMPARE(noYield->theoretical, 100.0);
    QVERIFY(!item(r, "KARTSIZ") && !item(r, "SIF") && !item(r, "YRM"));
    QCOMPARE(unconvertibleRows(r).size(), 3);

    QCOMPARE(int(r.unreciped.size()), 1);
    QCOMPARE(r.unreciped[0].code, QString("P4"));
    QCOMPARE(r.unreciped[0].portions, 3.0);
    QCOMPARE(r.unreciped[0].revenue, qint64(9000));
    // Sales of every product count for the per cent of sales.
    QCOMPARE(r.netSales, qint64(100000 + 10000 + 9000));
    checkTies(r);
}

// Tomatoes at 110 a kilogram before the period and 132 in it (+20 %): the
// dish's 200 g cost 20.00 + 2.00 of bread at the start, 24.00 + 2.00 at the
// end, against a net price of 100.00: margin 78 % then 74 %.
void TstFoodCost::priceJumpsNameTheProducts()
{
    kitchen();
    const auto history = [&](const char* code, double price, const QDateTime& when) {
        s().exec("INSERT INTO Q_ITEMS_F_CHANGE (KODU, AFIYAT, TARIH) VALUES (:k, :p, :t)",
                 {{"k", code}, {"p", price}, {"t", when}});
    };
    history("DOM", 110, at(1));
    history("DOM", 132, at(3));
    history("EKM", 2.2, at(1));
    history("EKM", 2.3, at(4));  // +4.5 %: below the threshold

    const VarianceAnswer a = FoodCostService(s()).run({kKitchen, "S1", "S2", 10});
    QVERIFY2(a.ok(), qPrintable(a.message));
    QCOMPARE(int(a.report.priceJumps.size()), 1);
    const PriceJump& j = a.report.priceJumps[0];
    QCOMPARE(j.code, QString("DOM"));
    QCOMPARE(j.percent, 20.0);
    QCOMPARE(j.productCode, QString("P1"));
    QCOMPARE(j.perPortion, 200.0);
    QCOMPARE(j.costBefore, 22.0 + (2.2 - 2.2));
    // Bread's own price moved too (below the threshold): its end price counts.
    QCOMPARE(j.costAfter, core::roundTo(24.0 + 2.3 / 1.1, 4));
    QCOMPARE(j.marginBefore, 78.0);
    QCOMPARE(j.marginAfter, core::roundTo((100.0 - 24.0 - 2.3 / 1.1), 2));

    const VarianceAnswer higher = FoodCostService(s()).run({kKitchen, "S1", "S2", 25});
    QVERIFY(higher.report.priceJumps.empty());
}

void TstFoodCost::refusals_data()
{
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<QString>("message");
    QTest::newRow("no department") << ""
                                   << "S1"
                                   << "S2"
                                   << "Departman Seçilmedi";
    QTest::newRow("no count") << kKitchen << ""
                              << "S2"
                              << "Açılış ve Kapanış Sayımlarını Seçiniz";
    QTest::newRow("same count") << kKitchen << "S2"
                                << "S2"
                                << "Açılış ve Kapanış Sayımı Aynı Olamaz";
    QTest::newRow("other department's count") << "Bar"
                                              << "S1"
                                              << "S2"
                                              << "Sayım Bulunamadı";
    QTest::newRow("closing before opening") << kKitchen << "S2"
                                            << "S1"
                                            << "Kapanış Sayımı Açılış Sayımından Sonra Olmalı";
}

void TstFoodCost::refusals()
{
    QFETCH(QString, department);
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    QFETCH(QString, message);
    kitchen();
    QCOMPARE(FoodCostService(s()).run({department, opening, closing, 10}).message, message);
}

// The demo's kitchen between its two counts: every item ties, the totals tie
// to the cent, the opening and closing values are the counted stock at the
// prices, and the runner prints the report by its template.
void TstFoodCost::tiesOutOnTheDemo()
{
    pos::DemoScale scale;
    scale.days = 16;
    scale.billsPerDay = 30;
    scale.lastDay = QDate(2026, 3, 16);
    scale.seed = 7;
    pos::buildDemo(s(), scale);

    FoodCostService service(s());
    const QString kitchenName = service.departments().value(0);
    const auto marks = service.counts(kitchenName);
    QCOMPARE(marks.size(), 2);
    const VarianceAnswer a = service.run({kitchenName, marks[1].number, marks[0].number, 10});
    QVERIFY2(a.ok(), qPrintable(a.message));
    const VarianceReport& r = a.report;
    QVERIFY(r.items.size() > 20);
    QVERIFY(r.netSales > 0);
    QVERIFY(r.tie.actual > 0);
    checkTies(r);

    // A counted item's closing stock is its counted quantity.
    int counted = 0;
    for (const auto& row :
         s().select("SELECT StokKodu, kalan FROM Q_ITEMS_INVENTORY_ALL WHERE sayimno = :n", {{"n", marks[0].number}})) {
        const ItemVariance* v = item(r, row.text("StokKodu"));
        if (!v)
            continue;
        QVERIFY2(qAbs(v->closing - row.number("kalan")) < 1e-6, qPrintable(v->code));
        ++counted;
    }
    QVERIFY(counted > 10);

    // Sorted by the size of the variance value.
    for (size_t i = 1; i < r.items.size(); ++i)
        QVERIFY(std::llabs(r.items[i - 1].varianceValue) >= std::llabs(r.items[i].varianceValue));
}

QTEST_GUILESS_MAIN(TstFoodCost)
#include "tst_food_cost.moc"
