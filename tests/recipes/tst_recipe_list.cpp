// The recipe list's services on the engine under test: the cost update (its
// rules, and the set-based update held to the line-by-line reference figure
// by figure on the demo installation), the searches, the content changes,
// alternative prices and their application, and the products without
// discount and course-call groups.
#include "demo.h"
#include "recipe_fixture.h"
#include "recipes/product_flags.h"
#include "recipes/product_prices.h"
#include "recipes/recipe_cost_update.h"
#include "recipes/recipe_list.h"
#include "reference_cost_update.h"
#include "test_db.h"

#include <QtTest>

using namespace recipes;
using recipefixture::stockCard;
using testsupport::TestDatabase;

namespace {

// Inserts a card whose receno is "R" plus the code, which is the key line() repeats, so product(s,
// "P1", ...) and line(s, "P1", ...) meet on "RP1". URUN is 1 only when semiFinished is 0, and KDV
// is always 8.
void product(db::Session& s, const QString& code, const QString& name, const QString& group, double cost = 0,
             double price = 0, int semiFinished = 0)
{
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, receno, URUN, YARIMAMUL, MALIYET, SFIYAT, KDV) "
           "VALUES (:k, :a, :g, :r, :u, :y, :m, :p, 8)",
           {{"k", code},
            {"a", name},
            {"g", group},
            {"r", "R" + code},
            {"u", semiFinished ? 0 : 1},
            {"y", semiFinished},
            {"m", cost},
            {"p", price}});
}

// Inserts a recipe line under the recipe number "R" plus the owner's code, with the unit always
// 'GR'. Fiyati and Tutar default to 0 and firetut is left unset.
void line(db::Session& s, const QString& owner, const QString& stock, const QString& name, double quantity,
          double waste = 0, double price = 0, double amount = 0)
{
    s.exec("INSERT INTO Q_ITEMS_DETAY (receno, ReceteKodu, StokKodu, StokAdi, AMBMIKTAR, Miktar, firemik, Fiyati, "
           "Tutar) VALUES (:r, :o, :k, :a, 'GR', :q, :w, :f, :t)",
           {{"r", "R" + owner}, {"o", owner}, {"k", stock}, {"a", name}, {"q", quantity}, {"w", waste},
            {"f", price}, {"t", amount}});
}

// The result is dereferenced without a check, so the code must name an existing card.
db::Row cardOf(db::Session& s, const QString& code)
{
    return *s.selectOne("SELECT * FROM Q_ITEMS WHERE KODU = :k", {{"k", code}});
}

// Gives the first row the query returns. The tests ask only for pairs that have one line each.
db::Row lineOf(db::Session& s, const QString& owner, const QString& stock)
{
    return *s.selectOne("SELECT * FROM Q_ITEMS_DETAY WHERE ReceteKodu = :o AND StokKodu = :k",
                        {{"o", owner}, {"k", stock}});
}

// Every figure the cost update writes, as text with every digit.
QStringList figures(db::Session& s)
{
    // The list holds lines and then cards, each as one string, so two runs compare entry by entry.
    QStringList out;
    // With 17 significant digits, any two doubles that differ print differently, so a difference
    // in the last bit fails the comparison. A null prints as "null", so it never passes for 0.
    const auto exact = [](const db::Row& r, const char* c) {
        return r.isNull(c) ? QStringLiteral("null") : QString::number(r.number(c), 'g', 17);
    };
    // U_ID order makes the positions of the two runs line up.
    for (const db::Row& r : s.select("SELECT * FROM Q_ITEMS_DETAY ORDER BY U_ID"))
        out << QString("line %1: %2 %3 %4").arg(r.integer("U_ID")).arg(exact(r, "Fiyati"), exact(r, "Tutar"),
                                                                     exact(r, "firetut"));
    // Every card is listed, including stock and semi-finished cards, so a write that lands on a
    // card the update should skip is caught too.
    for (const db::Row& r : s.select("SELECT * FROM Q_ITEMS ORDER BY URUN_ID"))
        out << QString("card %1: %2").arg(r.integer("URUN_ID")).arg(exact(r, "MALIYET"));
    return out;
}

// Figures that neither update would write, so that both start alike.
void scramble(db::Session& s)
{
    // After this, a row that an update skips still shows 7.77, 9.99, 3.33 or 55.5. A line one
    // update writes and the other skips therefore differs in its figures.
    s.exec("UPDATE Q_ITEMS_DETAY SET Fiyati = 7.77, Tutar = 9.99, firetut = 3.33");
    s.exec("UPDATE Q_ITEMS SET MALIYET = 55.5");
}

}  // namespace

// Each slot works on its own database, made in init and dropped in cleanup.
class TstRecipeList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void costUpdateRules();
    void unitCost_data();
    void unitCost();
    void setBasedEqualsReference_data();
    void setBasedEqualsReference();
    void productSearch_data();
    void productSearch();
    void contentSearch();
    void contentReplace_data();
    void contentReplace();
    void addToGroup();
    void alternativePrices();
    void applyPrice_data();
    void applyPrice();
    void options();
    void discountFreeAudit();
    void courseGroups();

private:
    // Valid only between init and cleanup, while db_ is set.
    db::Session& s() { return db_->session(); }
    // A private function is not a slot, so QtTest does not run it as a test. Tests call it to seed
    // their database.
    void edgeCases();
    std::unique_ptr<TestDatabase> db_;
};

void TstRecipeList::init()
{
    // QtTest calls init before each row of a data-driven test, so every row of
    // setBasedEqualsReference seeds an empty database.
    db_ = TestDatabase::fresh();
}

void TstRecipeList::cleanup()
{
    db_.reset();
}

// Cards and recipes with every case the update meets: a price to round, a
// factor of 0, an empty price, a card that is gone, waste, a semi-finished
// recipe, a product without lines.
void TstRecipeList::edgeCases()
{
    // The stored unit cost is rounded before it is multiplied: 250 g gives 0.0085 × 250 = 2.125,
    // not the 2.1186 of the unrounded cost.
    stockCard(s(), "S1", "Un", 10.00, 1000, 18);  // 0.0085 per gram
    // With a factor of 0 the unit cost falls back to 1, so the 35 g line costs 35.
    stockCard(s(), "S2", "Kayıp Faktör", 30, 0, 8);
    stockCard(s(), "S4", "Fiyatsız", 5, 100, 8);
    // A null purchase price also gives a unit cost of 1.
    s().exec("UPDATE Q_ITEMS SET AFIYAT = NULL WHERE KODU = 'S4'");
    // This price, factor of 3 and VAT of 1 leave a unit cost with all four decimals used. The
    // seven fractional quantities of P4 then give sums in which the order of rounding and adding
    // shows in the 17 digits compared.
    stockCard(s(), "S5", "Şeker", 33.3, 3, 1);
    product(s(), "P1", "Börek", "Hamur İşleri", 40);
    line(s(), "P1", "S1", "Un", 250);
    line(s(), "P1", "S2", "Kayıp Faktör", 35);
    // No card S3 exists. The update leaves this line's 7 and 14 as they are and does not count
    // them in MALIYET.
    line(s(), "P1", "S3", "Silinmiş", 2, 0, 7, 14);  // its card is gone
    line(s(), "P1", "S4", "Fiyatsız", 3);
    product(s(), "P2", "Börek Fireli", "Hamur İşleri", 40);
    line(s(), "P2", "S1", "Un", 250, 20);
    line(s(), "P2", "S2", "Kayıp Faktör", 35, 5);
    line(s(), "P2", "S3", "Silinmiş", 2, 1, 7, 14);
    line(s(), "P2", "S4", "Fiyatsız", 3, 2);
    // URUN is 0 here, so the reference's product query (URUN = 1 AND YARIMAMUL = 0) skips Y1 and
    // its line.
    product(s(), "Y1", "Hamur", "Yarımamuller", 99, 0, 1);
    line(s(), "Y1", "S1", "Un", 1000, 0, 1, 1000);
    // With no lines, the total stays 0, and the card's 12 becomes 0.
    product(s(), "P3", "Boş Reçete", "Hamur İşleri", 12);
    product(s(), "P4", "Şerbet", "Tatlılar", 1);
    // The quantities are 0.1, 1.8, 3.5, 5.2, 6.9, 8.6 and 10.3, each with 0.3 of waste.
    for (int i = 0; i < 7; ++i)
        line(s(), "P4", "S5", "Şeker", 0.1 + i * 1.7, 0.3);
}

namespace {

// Rows a loop over the lines meets but the edge cases above do not: a second
// card of a code (the first one prices it), a product without a recipe
// number, two products of one recipe, a line without a code, a card marked
// a product whose semi-finished flag is empty (neither kind), and the lines
// of two recipes entered in turns.
void awkwardRows(db::Session& s)
{
    // The reference takes the card with the lowest URUN_ID for a code.
    stockCard(s, "S1", "Un (ikinci kart)", 99, 10, 8);
    product(s, "P5", "Numarasız", "Tatlılar", 5);
    // receno = NULL matches no line, so the reference finds no lines for P5 and writes 0 as its
    // cost.
    s.exec("UPDATE Q_ITEMS SET receno = NULL WHERE KODU = 'P5'");
    product(s, "P6", "Ortak Reçete", "Tatlılar", 6);
    product(s, "P7", "Ortak Reçete 2", "Tatlılar", 7);
    // P6 and P7 now share RP6, so the reference writes those lines once for each product, and both
    // cards get the same total.
    s.exec("UPDATE Q_ITEMS SET receno = 'RP6' WHERE KODU = 'P7'");
    product(s, "P8", "Türsüz", "Tatlılar", 8);
    // YARIMAMUL = 0 is not true for NULL, so the reference skips P8 and its line keeps its
    // scrambled figures.
    s.exec("UPDATE Q_ITEMS SET YARIMAMUL = NULL WHERE KODU = 'P8'");
    line(s, "P8", "S1", "Un", 100, 0, 1, 100);
    // The lines of P6 and P4 alternate in U_ID order, so a recipe's lines are not adjacent. The
    // reference still sums each recipe in U_ID order.
    for (int i = 0; i < 4; ++i) {
        line(s, "P6", "S5", "Şeker", 0.7 + i * 2.3, 0.1);
        line(s, "P4", "S1", "Un", 1.1 + i);
    }
    line(s, "P6", "S1", "Un", 3);
    // The newest line is P6's Un of 3. With a null code the card lookup finds nothing, so the line
    // is skipped and left out of P6's total.
    s.exec("UPDATE Q_ITEMS_DETAY SET StokKodu = NULL WHERE U_ID = (SELECT MAX(U_ID) FROM Q_ITEMS_DETAY)");
}

}  // namespace

void TstRecipeList::costUpdateRules()
{
    edgeCases();
    // P1 to P4 are the only product cards, and each has a stored cost that differs from the
    // figured one.
    const CostUpdateResult done = updateRecipeCosts(s());
    QCOMPARE(done.products, 4);

    const db::Row flour = lineOf(s(), "P1", "S1");
    QCOMPARE(flour.number("Fiyati"), 0.0085);  // 10 / 1000 / 1.18, four decimals
    // This is 0.0085 × 250, the rounded unit cost times the quantity.
    QCOMPARE(flour.number("Tutar"), 2.125);
    const db::Row noFactor = lineOf(s(), "P1", "S2");
    QCOMPARE(noFactor.number("Fiyati"), 1.0);
    QCOMPARE(noFactor.number("Tutar"), 35.0);
    QCOMPARE(lineOf(s(), "P1", "S4").number("Tutar"), 3.0);  // no price: 1 as well
    const db::Row gone = lineOf(s(), "P1", "S3");
    QCOMPARE(gone.number("Fiyati"), 7.0);
    QCOMPARE(gone.number("Tutar"), 14.0);
    // 40.125: S3's 14 is left out because its card is missing.
    QCOMPARE(cardOf(s(), "P1").number("MALIYET"), 2.125 + 35 + 3);

    // Waste has its cost but never enters MALIYET.
    QCOMPARE(lineOf(s(), "P2", "S1").number("firetut"), 0.0085 * 20);
    // The waste cost uses the fallback unit cost of 1: 1 × 5.
    QCOMPARE(lineOf(s(), "P2", "S2").number("firetut"), 5.0);
    QCOMPARE(lineOf(s(), "P2", "S3").number("firetut"), 0.0);  // gone: untouched
    // Waste is kept out of MALIYET, so P2 has the same total as P1.
    QCOMPARE(cardOf(s(), "P2").number("MALIYET"), cardOf(s(), "P1").number("MALIYET"));

    // A semi-finished recipe keeps its cost and lines; a product without lines costs 0.
    QCOMPARE(cardOf(s(), "Y1").number("MALIYET"), 99.0);
    QCOMPARE(lineOf(s(), "Y1", "S1").number("Tutar"), 1000.0);
    QCOMPARE(cardOf(s(), "P3").number("MALIYET"), 0.0);

    // Run again: nothing moves, nothing is written.
    const QStringList once = figures(s());
    const CostUpdateResult again = updateRecipeCosts(s());
    // Zero counts show that the update writes only figures that change.
    QCOMPARE(again.lines, 0);
    QCOMPARE(again.products, 0);
    QCOMPARE(figures(s()), once);

    // A card deleted since: no line changes, yet the totals lose its lines.
    s().exec("DELETE FROM Q_ITEMS WHERE KODU = 'S2'");
    // The S2 lines now find no card, so they are skipped rather than written. P1 and P2 each lose
    // 35 from their totals.
    const CostUpdateResult gone2 = updateRecipeCosts(s());
    QCOMPARE(gone2.lines, 0);
    QCOMPARE(gone2.products, 2);
    QCOMPARE(cardOf(s(), "P1").number("MALIYET"), 2.125 + 3);
    QCOMPARE(lineOf(s(), "P1", "S2").number("Tutar"), 35.0);

    // A new price writes only the lines of that card.
    s().exec("UPDATE Q_ITEMS SET AFIYAT = 20 WHERE KODU = 'S1'");
    // 20 / 1000 / 1.18 = 0.016949, which stored with four decimals is 0.0169. Only P1 and P2 are
    // product recipes with flour, so their two lines and their two totals change.
    const CostUpdateResult repriced = updateRecipeCosts(s());
    QCOMPARE(repriced.lines, 2);  // flour in P1 and P2; the semi-finished Y1 keeps its own
    QCOMPARE(repriced.products, 2);
    QCOMPARE(lineOf(s(), "P1", "S1").number("Fiyati"), 0.0169);  // 20 / 1000 / 1.18
}

void TstRecipeList::unitCost_data()
{
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<QVariant>("factor");
    QTest::addColumn<QVariant>("vat");
    QTest::addColumn<double>("expected");
    QTest::newRow("rounded to four decimals") << QVariant(10.0) << QVariant(1000.0) << QVariant(18.0) << 0.0085;
    // A missing rate takes nothing off: 10 / 1000 = 0.01.
    QTest::newRow("no VAT rate") << QVariant(10.0) << QVariant(1000.0) << QVariant() << 0.01;
    // A factor of 0 or a missing factor falls back to 1 rather than dividing.
    QTest::newRow("factor 0") << QVariant(10.0) << QVariant(0.0) << QVariant(18.0) << 1.0;
    QTest::newRow("no factor") << QVariant(10.0) << QVariant() << QVariant(18.0) << 1.0;
    // A missing price gives 1, while a price of 0 gives 0.
    QTest::newRow("no price") << QVariant() << QVariant(1000.0) << QVariant(18.0) << 1.0;
    QTest::newRow("price 0") << QVariant(0.0) << QVariant(1000.0) << QVariant(18.0) << 0.0;
    // A rate of -100 would leave a VAT divisor of zero, so this also falls back to 1.
    QTest::newRow("VAT -100") << QVariant(10.0) << QVariant(10.0) << QVariant(-100.0) << 1.0;
}

void TstRecipeList::unitCost()
{
    QFETCH(QVariant, price);
    QFETCH(QVariant, factor);
    QFETCH(QVariant, vat);
    QFETCH(double, expected);
    QCOMPARE(updatedUnitCost(price, factor, vat), expected);
}

void TstRecipeList::setBasedEqualsReference_data()
{
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("awkward");
    QTest::newRow("demo installation") << true << false;
    QTest::newRow("edge cases") << false << false;
    QTest::newRow("awkward rows") << false << true;
}

void TstRecipeList::setBasedEqualsReference()
{
    QFETCH(bool, demo);
    QFETCH(bool, awkward);
    if (demo) {
        // A small demo keeps the run short. A fixed last day is used in place of today's date.
        pos::DemoScale scale;
        scale.days = 2;
        scale.billsPerDay = 10;
        scale.lastDay = QDate(2026, 3, 12);
        pos::buildDemo(s(), scale);
        // Prices moved since the recipes were written, as after a month of invoices.
        s().exec("UPDATE Q_ITEMS SET AFIYAT = AFIYAT * 1.0731 WHERE URUN = 0 AND URUN_ID % 3 = 0");
    } else {
        edgeCases();
        if (awkward)
            awkwardRows(s());
    }
    // This guards against an empty comparison: the join counts product recipe lines. The edge
    // cases have 4 + 4 + 7 = 15, and the demo must have more than 300.
    QVERIFY(s().scalar("SELECT COUNT(*) FROM Q_ITEMS_DETAY d JOIN Q_ITEMS i ON i.receno = d.receno AND i.URUN = 1")
                .toInt() > (demo ? 300 : 10));
    // The order matters. The first scramble sets a start state; the reference result is recorded;
    // the second scramble erases what the reference wrote, so a line the set-based update misses
    // keeps 7.77 instead of inheriting the reference's figure.
    scramble(s());
    reference::updateRecipeCostsLineByLine(s());
    const QStringList expected = figures(s());
    scramble(s());
    updateRecipeCosts(s());
    const QStringList ours = figures(s());
    // Comparing entry by entry reports the first line or card that differs.
    QCOMPARE(ours.size(), expected.size());
    for (int i = 0; i < ours.size(); ++i)
        QCOMPARE(ours[i], expected[i]);
}

void TstRecipeList::productSearch_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // A7 is semi-finished, so it is never listed.
    QTest::newRow("none") << "adi" << "" << QStringList{"%50 Tatlı", "a_b Tatlı", "Kuzu'nun Tandırı", "İskender", "ıspanak", "Iğdır Kebabı"};
    // Folding is Turkish: "isk" finds İskender, and "IS" below finds ıspanak but not İskender.
    QTest::newRow("dotted capital I") << "adi" << "isk" << QStringList{"İskender"};
    QTest::newRow("dotless i") << "adi" << "IS" << QStringList{"ıspanak"};
    // % and _ are matched as themselves and not as LIKE wildcards. Otherwise "a_" would match
    // every name with an "a" followed by another character.
    QTest::newRow("per cent is a letter") << "adi" << "%" << QStringList{"%50 Tatlı"};
    QTest::newRow("underscore is a letter") << "adi" << "a_" << QStringList{"a_b Tatlı"};
    QTest::newRow("apostrophe") << "adi" << "kuzu'" << QStringList{"Kuzu'nun Tandırı"};
    QTest::newRow("group") << "grup" << "tat" << QStringList{"%50 Tatlı", "a_b Tatlı"};
    // Iğdır Kebabı's cost of 125 is not found by "12.5".
    QTest::newRow("cost") << "maliyet" << "12.5" << QStringList{"İskender"};
}

void TstRecipeList::productSearch()
{
    QFETCH(QString, param);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    product(s(), "A1", "İskender", "Kebaplar", 12.5);
    product(s(), "A2", "ıspanak", "Sebzeler", 3);
    product(s(), "A3", "Iğdır Kebabı", "Kebaplar", 125);
    product(s(), "A4", "%50 Tatlı", "Tatlılar", 2);
    product(s(), "A5", "a_b Tatlı", "Tatlılar", 2);
    product(s(), "A6", "Kuzu'nun Tandırı", "Kebaplar", 2);
    product(s(), "A7", "abc Tatlı", "Yarımamuller", 2, 0, 1);  // not a product
    QStringList names;
    for (const db::Row& r : db::select(s(), productListQuery({{param, text}})))
        names << r.text("ADI");
    // Both lists are sorted, so the query's row order does not matter.
    names.sort();
    found.sort();
    QCOMPARE(names, found);
}

void TstRecipeList::contentSearch()
{
    edgeCases();
    const auto search = [this](const QVariantMap& params) {
        QStringList out;
        for (const db::Row& r : db::select(s(), contentSearchQuery(params)))
            out << r.text("ADI") + "/" + r.text("Grup") + "/" + QString::number(r.number("Miktar"));
        return out;
    };
    // Y1 shows that the content search also covers semi-finished recipes.
    QCOMPARE(search({{"icinde", "un"}}), (QStringList{"Börek/Hamur İşleri/250", "Börek Fireli/Hamur İşleri/250",
                                                       "Hamur/Yarımamuller/1000"}));
    QCOMPARE(search({{"icinde", "Ş"}, {"veicinde", "sil"}}).size(), 9);  // seven of Şeker, two of Silinmiş
    QVERIFY(search({{"icinde", "%"}}).isEmpty());
    // The lines are P1's 4, P2's 4, Y1's 1 and P4's 7, which includes the S3 lines whose card is
    // missing.
    QCOMPARE(search({}).size(), 16);  // every line of a card
}

void TstRecipeList::contentReplace_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QVariant>("quantity");  // invalid: the plain replacement
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("changed");
    // Un stands in P1, P2 and Y1, so three lines change.
    QTest::newRow("replaced") << "Un" << "İrmik" << QVariant() << "" << 3;
    QTest::newRow("with a quantity") << "Un" << "İrmik" << QVariant(120.0) << "" << 3;
    QTest::newRow("empty") << "" << "İrmik" << QVariant() << "Değiştimek istediğiniz içerik ???" << 0;
    QTest::newRow("same") << "Un" << "Un" << QVariant() << "Değiştimek istediğiniz içerik Aynı ???" << 0;
    // An invalid QVariant means no new quantity, but a quantity of 0 is refused.
    QTest::newRow("no quantity") << "Un" << "İrmik" << QVariant(0.0) << "Değiştimek istediğiniz Miktar ???" << 0;
    QTest::newRow("unknown new name")
        << "Un" << "Yok Böyle" << QVariant() << "\"Yok Böyle\" İsimli Stok Kartı Bulunamadı !!!" << 0;
    // The refusal names the old name, so the old name is checked before the new one.
    QTest::newRow("two unknown names")
        << "Silinmiş" << "Yok Böyle" << QVariant() << "\"Silinmiş\" İsimli Stok Kartı Bulunamadı !!!" << 0;
    // The Süt card is made in ML.
    QTest::newRow("other unit") << "Un" << "Süt" << QVariant() << "Her iki Stok Kartının Birimleri Farklı" << 0;
}

void TstRecipeList::contentReplace()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QVariant, quantity);
    QFETCH(QString, message);
    QFETCH(int, changed);
    edgeCases();
    stockCard(s(), "S6", "İrmik", 20, 1000, 8);
    stockCard(s(), "S7", "Süt", 20, 1000, 8, "ML");
    // figures() holds only Fiyati, Tutar, firetut and MALIYET, so equality later shows that the
    // replacement writes none of them.
    const QStringList before = figures(s());
    // This counts lines that carry both the new code and the new name.
    const QString lines = "SELECT COUNT(*) FROM Q_ITEMS_DETAY WHERE StokKodu = 'S6' AND StokAdi = 'İrmik'";
    RecipeContentService service(s());
    // The optional is set only when a quantity was given.
    const std::optional<QVariant> q = quantity.isValid() ? std::optional<QVariant>(quantity) : std::nullopt;
    const core::Outcome result = service.replace(from, to, q);
    QCOMPARE(result.message(), message);
    QCOMPARE(s().scalar(lines).toInt(), changed);
    // Each refusal carries the content caption, and the checks after it apply only to a success.
    if (!message.isEmpty()) {
        QCOMPARE(result.refusal->caption, kContentCaption);
        return;
    }
    // On success the outcome's key is the number of lines changed.
    QCOMPARE(result.key, qint64(changed));
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_ITEMS_DETAY WHERE StokKodu = 'S1'").toInt(), 0);
    // A given quantity overwrites Miktar on every replaced line, here Y1's 1000.
    QCOMPARE(lineOf(s(), "Y1", "S6").number("Miktar"), q ? 120.0 : 1000.0);
    QCOMPARE(lineOf(s(), "P1", "S6").number("Tutar"), 0.0);  // figures wait for the cost update
    QCOMPARE(figures(s()), before);
}

void TstRecipeList::addToGroup()
{
    edgeCases();
    s().exec("INSERT INTO Q_GRUPS (GRUP, STOK) VALUES ('Hamur İşleri', 0)");
    // The group now has two rows.
    s().exec("INSERT INTO Q_GRUPS (GRUP, STOK) VALUES ('Hamur İşleri', 0)");  // twice: still one line each
    RecipeContentService service(s());
    QCOMPARE(service.addToGroup("", "Hamur İşleri", 5.0).message(), QString("Eklemek istediğiniz içerik ???"));
    QCOMPARE(service.addToGroup("Un", "", 5.0).message(), QString("Eklemek istediğiniz Grup ???"));
    QCOMPARE(service.addToGroup("Tuzz", "Hamur İşleri", 5.0).message(),
             QString("\"Tuzz\" İsimli Stok Kartı Bulunamadı !!!"));
    // None of the three refusals left a line without a code.
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_ITEMS_DETAY WHERE StokKodu IS NULL OR StokKodu = ''").toInt(), 0);
    const core::Outcome added = service.addToGroup("Şeker", "Hamur İşleri", 15.0);
    QVERIFY(added.ok());
    // Y1 is in Yarımamuller, so only the three products of the group get a line, including P3,
    // which had none.
    QCOMPARE(added.key, qint64(3));  // Börek, Börek Fireli, Boş Reçete
    const db::Row l = lineOf(s(), "P3", "S5");
    // The line takes the recipe number of its card.
    QCOMPARE(l.text("receno"), QString("RP3"));
    QCOMPARE(l.number("Miktar"), 15.0);
    QCOMPARE(l.text("AMBMIKTAR"), QString("GR"));
    // The cost update fills in the line's figures.
    QCOMPARE(l.number("Tutar"), 0.0);
    QVERIFY(service.stockNames().contains("Şeker"));
    // The group is listed once, though it has two rows.
    QCOMPARE(service.productGroups(), QStringList{"Hamur İşleri"});
}

void TstRecipeList::alternativePrices()
{
    // The product has a cost of 4.5 and a price of 12.
    product(s(), "P1", "Baklava", "Tatlılar", 4.5, 12);
    ProductPriceService service(s());
    auto prices = service.prices("P1");
    QVERIFY(prices);
    QCOMPARE(prices->text("ADI"), QString("Baklava"));
    QVERIFY(prices->value("FIY2").isNull());
    core::Record typed;
    typed.set("FIY2", 14.0);
    typed.set("FIY3", QVariant());
    // A typed "." is not a number, so the save is refused and names the 4th price.
    typed.set("FIY4", core::typedNumber("."));
    QCOMPARE(service.savePrices("P1", typed).message(), QString("4.Fiyat Geçerli Bir Sayı Değil"));
    // A refused save writes no row at all.
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_ITEMS_SFIYAT").toInt(), 0);
    typed.set("FIY4", 16.5);
    QVERIFY(service.savePrices("P1", typed).ok());
    // The card's price changes between the two saves.
    s().exec("UPDATE Q_ITEMS SET SFIYAT = 13 WHERE KODU = 'P1'");
    typed.set("FIY2", 15.0);
    QVERIFY(service.savePrices("P1", typed).ok());
    const db::RowSet rows = service.priceTable();
    // The second save rewrites the product's one row, and SFIYAT comes from the card as it stands
    // then.
    QCOMPARE(rows.size(), 1);  // one row per product, written again
    QCOMPARE(rows[0].number("SFIYAT"), 13.0);
    QCOMPARE(rows[0].number("FIY2"), 15.0);
    // FIY3 was saved empty, so it is stored as null and read back as 0.
    QCOMPARE(rows[0].number("FIY3"), 0.0);
    QCOMPARE(rows[0].number("MALIYET"), 4.5);
    // An unknown code gives an empty optional.
    QVERIFY(!service.prices("nope"));
}

void TstRecipeList::applyPrice_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("prices");  // P1 .. P4 after
    // P2's empty FIY3, P4's 0 and P3's missing row all keep their card prices. Only P1 takes 30.
    QTest::newRow("3rd: empty and 0 keep theirs") << 3 << QStringList{"30", "12", "10", "14"};
    QTest::newRow("2nd") << 2 << QStringList{"25", "21", "10", "14"};
    // The 1st column holds each card's own price, so nothing moves.
    QTest::newRow("1st") << 1 << QStringList{"11", "12", "10", "14"};
}

void TstRecipeList::applyPrice()
{
    QFETCH(int, column);
    QFETCH(QStringList, prices);
    product(s(), "P1", "Baklava", "Tatlılar", 0, 11);
    product(s(), "P2", "Kadayıf", "Tatlılar", 0, 12);
    product(s(), "P3", "Künefe", "Tatlılar", 0, 10);  // no alternative prices
    product(s(), "P4", "Sütlaç", "Tatlılar", 0, 14);
    const QString insert = "INSERT INTO Q_ITEMS_SFIYAT (KODU, ADI, GRUP, SFIYAT, FIY2, FIY3) VALUES (:k, :a, "
                           "'Tatlılar', :p1, :p2, :p3)";
    s().exec(insert, {{"k", "P1"}, {"a", "Baklava"}, {"p1", 11}, {"p2", 25}, {"p3", 30}});
    s().exec(insert, {{"k", "P2"}, {"a", "Kadayıf"}, {"p1", 12}, {"p2", 21}, {"p3", QVariant()}});
    s().exec(insert, {{"k", "P4"}, {"a", "Sütlaç"}, {"p1", 14}, {"p2", 0}, {"p3", 0}});
    ProductPriceService service(s());
    // Column 0 is refused before anything is logged.
    const core::Outcome none = service.applyPrice(0, "ayse");
    QCOMPARE(none.message(), QString("Etkin Olmasını İstediğiniz Fiyatı Seçin"));
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_bugs").toInt(), 0);

    QVERIFY(service.applyPrice(column, "ayse").ok());
    QStringList after;
    for (const char* code : {"P1", "P2", "P3", "P4"})
        after << QString::number(cardOf(s(), code).number("SFIYAT"));
    QCOMPARE(after, prices);
    const db::RowSet log = s().select("SELECT * FROM Q_bugs");
    // One log row is written for the whole application, however many prices change.
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].text("sebep"), QString("%1.Fiyat Değişim").arg(column));
    QCOMPARE(log[0].text("username"), QString("ayse"));
    // URUN_ADI also holds the user's name.
    QCOMPARE(log[0].text("URUN_ADI"), QString("ayse"));
    QCOMPARE(log[0].date("GUN"), QDate::currentDate());
}

void TstRecipeList::options()
{
    product(s(), "P1", "Köfte", "Izgara");
    product(s(), "P2", "Pilav", "Yanlar");
    ProductPriceService service(s());
    core::Record o;
    o.set("KODU", "P2");
    o.set("miktar", 0.5);
    o.set("DETAY", "Yarım porsiyon");
    o.set("FIYAT", QVariant());
    // Without a key, the option is added. With the key the outcome returns, the same row is
    // updated.
    const core::Outcome added = service.saveOption(std::nullopt, "P1", o);
    QVERIFY(added.ok());
    o.set("FIYAT", 4.0);
    QVERIFY(service.saveOption(added.key, "P1", o).ok());
    const db::RowSet rows = service.options("P1");
    QCOMPARE(rows.size(), 1);
    // The owner is stored under the product's code, not under its recipe number RP1.
    QCOMPARE(rows[0].text("receno"), QString("P1"));
    QCOMPARE(rows[0].number("FIYAT"), 4.0);
    QVERIFY(service.options("P2").empty());
    // Both product cards are offered as options.
    QCOMPARE(service.optionChoices().size(), 2);
    service.removeOption(added.key);
    QVERIFY(service.options("P1").empty());
}

void TstRecipeList::discountFreeAudit()
{
    DiscountFreeService service(s());
    // A fixed clock makes the logged ZAMAN predictable.
    service.setClock([] { return QDateTime(QDate(2026, 5, 4), QTime(12, 30, 5)); });
    core::Record row;
    row.set("ADI", "Çay");
    row.set("SFIYAT", 10.0);
    // Without a key and with an empty old record, the row is added, and one log row is written.
    const core::Outcome added = service.save(std::nullopt, {}, row, "ali");
    QVERIFY(added.ok());
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_bugs").toInt(), 1);
    core::Record changed = row;
    changed.set("SFIYAT", 12.0);
    // An edit logs two rows, the old price and then the new one.
    QVERIFY(service.save(added.key, row, changed, "ali").ok());
    const db::RowSet log = s().select("SELECT * FROM Q_bugs ORDER BY S_ID");
    QCOMPARE(log.size(), 3);
    QCOMPARE(log[1].number("total"), 10.0);
    QCOMPARE(log[2].number("total"), 12.0);
    for (const db::Row& r : log) {
        QCOMPARE(r.text("sebep"), QString("İnd.siz ürün Değiş"));
        QCOMPARE(r.text("garson"), QString("ali"));
        // The hall is always Yonetim and the table always 1, whatever the user.
        QCOMPARE(r.text("hall_name"), QString("Yonetim"));
        QCOMPARE(r.text("masa"), QString("1"));
        QCOMPARE(r.text("deta"), QString("Çay"));
        QCOMPARE(r.text("ZAMAN"), QString("12:30:05"));
    }
    QCOMPARE(service.rows()[0].number("SFIYAT"), 12.0);
    // An empty name is refused and logs nothing.
    QVERIFY(!service.save(std::nullopt, {}, core::Record(), "ali").ok());
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_bugs").toInt(), 3);
    service.remove(added.key);
    QVERIFY(service.rows().empty());
}

void TstRecipeList::courseGroups()
{
    CourseGroupService service(s());
    core::Record row;
    row.set("MADI", "Ara Sıcaklar");
    row.set("YAZ", "Mutfak");
    const core::Outcome added = service.save(std::nullopt, row);
    row.set("YAZ", "Bar");
    // Saving with the key updates the row in place.
    QVERIFY(service.save(added.key, row).ok());
    QCOMPARE(service.rows().size(), 1);
    QCOMPARE(service.rows()[0].text("YAZ"), QString("Bar"));
    service.remove(added.key);
    QVERIFY(service.rows().empty());
}

// No GUI application is made: the services need only the database.
QTEST_GUILESS_MAIN(TstRecipeList)
#include "tst_recipe_list.moc"
