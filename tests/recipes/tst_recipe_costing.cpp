// The costing rules of recipes: unit costs of ingredients, line and recipe
// costs with their roundings, shares and the VAT rate a recipe is stored with.
#include "recipes/recipe_costing.h"

#include <QtTest>

using namespace recipes;

class TstRecipeCosting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stockUnitCost_data();
    void stockUnitCost();
    void semiFinishedUnitCost();
    void lineCosts();
    void recipeCosts_data();
    void recipeCosts();
    void shares_data();
    void shares();
    void vat();
};

void TstRecipeCosting::stockUnitCost_data()
{
    QTest::addColumn<double>("price");   // AFIYAT, per purchase unit with VAT
    QTest::addColumn<double>("factor");  // BIRIMAGR
    QTest::addColumn<double>("vat");
    QTest::addColumn<QVariant>("unit");  // invalid: refused
    QTest::newRow("kilogram bought, grams used") << 40.0 << 1000.0 << 8.0 << QVariant(0.037);
    QTest::newRow("four decimals") << 17.5 << 1.0 << 10.0 << QVariant(15.9091);
    QTest::newRow("no VAT") << 12.0 << 3.0 << 0.0 << QVariant(4.0);
    QTest::newRow("no price") << 0.0 << 1000.0 << 8.0 << QVariant(0.0);
    QTest::newRow("no factor") << 40.0 << 0.0 << 8.0 << QVariant();
    QTest::newRow("VAT of -100") << 40.0 << 1.0 << -100.0 << QVariant();
}

void TstRecipeCosting::stockUnitCost()
{
    QFETCH(double, price);
    QFETCH(double, factor);
    QFETCH(double, vat);
    QFETCH(QVariant, unit);
    const UnitCost cost = recipes::stockUnitCost("Domates", price, factor, vat);
    QCOMPARE(cost.ok(), unit.isValid());
    if (unit.isValid()) {
        QCOMPARE(cost.value, unit.toDouble());
    } else {
        // Said in words, naming the card; never an infinite cost.
        QVERIFY(cost.refusal->message.contains("\"Domates\""));
        QVERIFY(cost.refusal->message.contains("Birim Ağırlık 0"));
        QCOMPARE(cost.value, 0.0);
    }
}

void TstRecipeCosting::semiFinishedUnitCost()
{
    // The batch cost per base unit, and once more net of the good's VAT rate
    // (the batch cost has none, but products are costed so).
    QCOMPARE(recipes::semiFinishedUnitCost("Domates Sosu", 110, 1000, 10).value, 0.1);
    QCOMPARE(recipes::semiFinishedUnitCost("Domates Sosu", 123.45, 2500, 8).value, 0.0457);
    const UnitCost noYield = recipes::semiFinishedUnitCost("Domates Sosu", 110, 0, 10);
    QVERIFY(!noYield.ok());
    QCOMPARE(noYield.refusal->message,
             QString("\"Domates Sosu\" yarımamulünün Miktarı 0 olduğu için birim maliyet hesaplanamıyor. "
                     "Önce yarımamul reçetesine Miktar girin."));
}

void TstRecipeCosting::lineCosts()
{
    // A product line: as figured; the waste has its own amount.
    const LineCost product = lineCost(RecipeKind::Product, 0.037, 250, 20);
    QCOMPARE(product.unitCost, 0.037);
    QCOMPARE(product.amount, 0.037 * 250);
    QCOMPARE(product.wasteAmount, 0.037 * 20);
    // A batch line: four decimals while at most 999, the amount figured from
    // the unit cost as picked.
    const LineCost small = lineCost(RecipeKind::SemiFinished, 0.123456, 3);
    QCOMPARE(small.unitCost, 0.1235);
    QCOMPARE(small.amount, 0.3704);
    QCOMPARE(small.wasteAmount, 0.0);
    const LineCost large = lineCost(RecipeKind::SemiFinished, 1.23456789, 1000);
    QCOMPARE(large.unitCost, 1.2346);
    QCOMPARE(large.amount, 1.23456789 * 1000);
}

void TstRecipeCosting::recipeCosts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("sum");
    QTest::addColumn<double>("cost");
    const int product = int(RecipeKind::Product);
    const int batch = int(RecipeKind::SemiFinished);
    QTest::newRow("product opened") << product << int(CostStep::Opened) << 12.345678 << 12.3457;
    QTest::newRow("product added") << product << int(CostStep::LineAdded) << 1234.567891 << 1234.5679;
    QTest::newRow("product taken back") << product << int(CostStep::TakenBack) << 12.345678 << 12.345678;
    QTest::newRow("product removed") << product << int(CostStep::LineRemoved) << 12.345678 << 12.35;
    QTest::newRow("batch added") << batch << int(CostStep::LineAdded) << 12.345678 << 12.35;
    QTest::newRow("batch added above 999") << batch << int(CostStep::LineAdded) << 1234.5678 << 1234.5678;
    QTest::newRow("batch taken back") << batch << int(CostStep::TakenBack) << 12.345678 << 12.345678;
    QTest::newRow("batch removed") << batch << int(CostStep::LineRemoved) << 1234.5678 << 1234.57;
    QTest::newRow("no lines left") << product << int(CostStep::LineRemoved) << 0.0 << 0.0;
}

void TstRecipeCosting::recipeCosts()
{
    QFETCH(int, kind);
    QFETCH(int, step);
    QFETCH(double, sum);
    QFETCH(double, cost);
    QCOMPARE(recipeCost(RecipeKind(kind), CostStep(step), sum), cost);
}

void TstRecipeCosting::shares_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("sum");
    QTest::addColumn<double>("share");
    QTest::newRow("a quarter") << 2.5 << 10.0 << 25.0;
    QTest::newRow("four decimals") << 1.0 << 3.0 << 33.3333;
    QTest::newRow("the whole") << 7.25 << 7.25 << 100.0;
    QTest::newRow("a recipe that costs nothing") << 0.0 << 0.0 << 100.0;
}

void TstRecipeCosting::shares()
{
    QFETCH(double, amount);
    QFETCH(double, sum);
    QFETCH(double, share);
    QCOMPARE(costShare(amount, sum), share);
}

void TstRecipeCosting::vat()
{
    QCOMPARE(vatOrDefault(std::nullopt), 18.0);
    QCOMPARE(vatOrDefault(0.0), 18.0);
    QCOMPARE(vatOrDefault(8.0), 8.0);
    QCOMPARE(vatOrDefault(1.0), 1.0);
}

QTEST_GUILESS_MAIN(TstRecipeCosting)
#include "tst_recipe_costing.moc"
