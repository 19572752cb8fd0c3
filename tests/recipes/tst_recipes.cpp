// Recipes of products and semi-finished goods on the engine under test:
// numbers, lines and their costs, shares, the header's checks and prices,
// take-back and delete, the semi-finished list and its detailed printout.
#include "recipe_fixture.h"
#include "recipes/recipe_number.h"
#include "recipes/recipes.h"
#include "recipes/semi_finished.h"
#include "reports/report.h"
#include "test_db.h"

#include <QtTest>

using namespace recipes;
using namespace recipefixture;
using testsupport::TestDatabase;

namespace {

// Tests the recipe service against a fresh test database, checking what each call stores in the
// Q_ITEMS card and the Q_ITEMS_DETAY lines. Before each test, init seeds four stock cards and a
// group, and resets clock_ to kMoment. Every RecipeService the fixture builds reads clock_ through
// a lambda at call time, so moving clock_ changes the moments later calls see. newRecipe creates a
// card and then moves the clock by a minute. lineOf turns a stock card into a line, and the card
// and lines helpers read rows back for the assertions.
const QDateTime kMoment(QDate(2026, 12, 9), QTime(21, 30, 15));

// Takes r by value and returns the changed copy, so headers are built as header = typed(header,
// ...). The column gets core::typedNumber(text) rather than a plain string.
core::Record typed(core::Record r, const char* column, const QString& text)
{
    r.set(QString::fromLatin1(column), core::typedNumber(text));
    return r;
}

}  // namespace

// A QtTest object with one private slot per test. The _data slots feed table rows to the slot of
// the same name, and init and cleanup wrap each run.
class TstRecipes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void numbersAreUnique();
    void nothingAdded_data();
    void nothingAdded();
    void addedLineAndHeader();
    void duplicateIngredient();
    void wasteNeverCounts();
    void vatRate_data();
    void vatRate();
    void saveChecks_data();
    void saveChecks();
    void priceZeroAfterALine();
    void savedHeaders();
    void takeBackKeepsWaste();
    void removedLines();
    void batchLines();
    void semiFinishedInAProduct();
    void quantityCorrectedInPlace();
    void deleteRecipe();
    void ratios();
    void semiFinishedList();
    void detailedList();

private:
    // Builds a service of the given kind whose clock is tied to clock_.
    RecipeService service(RecipeKind kind);
    // A new recipe card; its code goes into the header as the window shows it.
    QString newRecipe(RecipeKind kind, core::Record* header = nullptr);
    // The waste argument is written only for a Product owner, and its default is "0". A
    // semi-finished line carries no firemik field at all.
    core::Record lineOf(RecipeKind owner, const QString& code, const QString& quantity,
                        const QString& waste = QStringLiteral("0"));
    // The card row whose receno is the recipe number.
    db::Row card(const QString& number);
    // The recipe's lines in U_ID order, which is the order they were added, so index 0 is the
    // first line added.
    db::RowSet lines(const QString& number);

    // A new database for each test, released in cleanup, so no test sees another's rows.
    std::unique_ptr<TestDatabase> db_;
    // The moment the services' clocks return. init sets it, and newRecipe moves it forward.
    QDateTime clock_;
};

void TstRecipes::init()
{
    // Each test starts from an empty database, so recipe numbers and U_IDs begin the same way
    // every time.
    db_ = TestDatabase::fresh();
    clock_ = kMoment;
    auto& s = db_->session();
    // The per-unit values in these comments are the prices the cost assertions below multiply by,
    // e.g. 250 g of tomato gives 0.037 × 250.
    stockCard(s, "150.01.001", "Domates", 40, 1000, 8);       // 0.037 per gram
    stockCard(s, "150.01.002", "Zeytinyağı", 550, 5000, 10);  // 0.1 per millilitre
    stockCard(s, "150.01.003", "Tuz", 12, 1000, 0);           // 0.012 per gram
    // This card exists only for semiFinishedInAProduct, which checks that stockLine refuses it by
    // name.
    stockCard(s, "150.01.004", "Kayıp Kart", 30, 0, 8);       // no factor: cannot be valued
    // savedHeaders expects this group name on a saved product's card.
    s.exec("INSERT INTO Q_GRUPS (GRUP, STOK) VALUES ('Ana Yemekler', 0)");
}

void TstRecipes::cleanup()
{
    // Drops the database before the next test's init makes a new one.
    db_.reset();
}

RecipeService TstRecipes::service(RecipeKind kind)
{
    RecipeService r(db_->session(), kind);
    // The lambda reads clock_ on each call rather than copying it here, so a service made earlier
    // still sees later changes to clock_. It captures this, so it is only valid while the fixture
    // lives.
    r.setClock([this] { return clock_; });
    return r;
}

QString TstRecipes::newRecipe(RecipeKind kind, core::Record* header)
{
    // create() writes the card, and its number and code come from the clock's current moment.
    const NewRecipe made = service(kind).create();
    // Moving a minute on keeps the next recipe's number, taken from the clock, apart from this
    // one's. numbersAreUnique calls create() directly to keep the clock still.
    clock_ = clock_.addSecs(60);
    // Passing no header just creates the card; a header gets the code the service chose.
    if (header)
        header->set("KODU", made.code);
    return made.number;
}

core::Record TstRecipes::lineOf(RecipeKind owner, const QString& code, const QString& quantity, const QString& waste)
{
    // The stock card is looked up by its code and must exist; every code passed in is one of those
    // seeded in init.
    const auto c = db_->session().selectOne("SELECT * FROM Q_ITEMS WHERE KODU = :k", {{"k", code}});
    LineResult r = RecipeService::stockLine(owner, *c);
    // A card stockLine cannot value, like 150.01.004, stops the whole run here rather than failing
    // one check.
    if (!r.ok())
        qFatal("card cannot be valued");
    // Quantities go in through typedNumber, the same as the header's numeric boxes, so texts like
    // "" or "." reach the service unparsed.
    r.line.set("Miktar", core::typedNumber(quantity));
    if (owner == RecipeKind::Product)
        r.line.set("firemik", core::typedNumber(waste));
    return r.line;
}

db::Row TstRecipes::card(const QString& number)
{
    return *db_->session().selectOne("SELECT * FROM Q_ITEMS WHERE receno = :n", {{"n", number}});
}

db::RowSet TstRecipes::lines(const QString& number)
{
    return db_->session().select("SELECT * FROM Q_ITEMS_DETAY WHERE receno = :n ORDER BY U_ID", {{"n", number}});
}

void TstRecipes::numbersAreUnique()
{
    // The moment's text, and its reverse as the card's code.
    const NewRecipe first = service(RecipeKind::Product).create();
    // The number is the moment written as dd.MM.yyyy hh:mm:ss, and the code is that text reversed,
    // character by character.
    QCOMPARE(first.number, QString("09.12.2026 21:30:15"));
    QCOMPARE(first.code, QString("51:03:12 6202.21.90"));
    QCOMPARE(card(first.number).integer("URUN"), 1);
    QCOMPARE(card(first.number).text("KODU"), first.code);

    // The same second again moves on to the next one; so does a second whose
    // reversed text a stock card got as its code.
    db_->session().exec("UPDATE Q_ITEMS SET KODU = :k WHERE KODU = '150.01.003'",
                        {{"k", recipeCode(recipeNumberText(kMoment.addSecs(2)))}});
    // The clock still reads 21:30:15 because create() was called without newRecipe. :15 is in use,
    // so the number becomes :16.
    const NewRecipe second = service(RecipeKind::SemiFinished).create();
    // :15 and :16 are numbers already, and :17's reversed code belongs to the stock card, so this
    // lands on :18.
    const NewRecipe third = service(RecipeKind::Product).create();
    QCOMPARE(second.number, QString("09.12.2026 21:30:16"));
    QCOMPARE(card(second.number).integer("YARIMAMUL"), 1);
    QCOMPARE(third.number, QString("09.12.2026 21:30:18"));

    // The lines of recipes made in the same second stay apart.
    core::Record header = productHeader("Salata", "100");
    // A header's KODU must be the code of the recipe it is written for, so the same header is
    // re-pointed before each add.
    header.set("KODU", first.code);
    QVERIFY(service(RecipeKind::Product)
                .addLine(first.number, header, lineOf(RecipeKind::Product, "150.01.001", "100"))
                .ok());
    header.set("KODU", third.code);
    QVERIFY(service(RecipeKind::Product)
                .addLine(third.number, header, lineOf(RecipeKind::Product, "150.01.002", "10"))
                .ok());
    QCOMPARE(lines(first.number).size(), 1);
    QCOMPARE(lines(third.number).size(), 1);
    // A line stores the owning card's code, which is how lines of different recipes stay apart.
    QCOMPARE(lines(third.number)[0].text("ReceteKodu"), third.code);
}

// A line without an ingredient or with no quantity adds nothing and says
// nothing; a quantity or a price that is not a number is told; in each case
// neither the line nor the header's prices are written.
void TstRecipes::nothingAdded_data()
{
    // The expected message is empty for the rows the service turns down silently. field names the
    // box the refusal points at.
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("ingredient");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    // An empty box, "0" and "0.0" are all treated as no quantity.
    QTest::newRow("empty quantity") << ""
                                    << "100" << true << ""
                                    << "Miktar";
    QTest::newRow("quantity 0") << "0"
                                << "100" << true << ""
                                << "Miktar";
    QTest::newRow("quantity 0.0") << "0.0"
                                  << "100" << true << ""
                                  << "Miktar";
    // This row's quantity is valid, so the only problem is the cleared StokKodu.
    QTest::newRow("no ingredient picked") << "5"
                                          << "100" << false << ""
                                          << "StokKodu";
    // "." is refused as not a number. The message is what the user is shown, and field is the box
    // it belongs to.
    QTest::newRow("quantity not a number") << "."
                                           << "100" << true << "Miktar Geçerli Bir Sayı Olmalı !!!"
                                           << "Miktar";
    QTest::newRow("price not a number") << "5"
                                        << "." << true << "Satış Fiyatı Geçerli Bir Sayı Olmalı !!!"
                                        << "SFIYAT";
}

void TstRecipes::nothingAdded()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(bool, ingredient);
    QFETCH(QString, message);
    QFETCH(QString, field);
    // The VAT box is empty here, which a successful add would store as 18 (see vatRate). A KDV of
    // 0 on the card therefore shows the header was never written.
    core::Record header = productHeader("Salata", price, "");
    const QString number = newRecipe(RecipeKind::Product, &header);
    core::Record line = lineOf(RecipeKind::Product, "150.01.001", quantity);
    if (!ingredient)
        line.set("StokKodu", QString());
    // The header is passed with every line because an add also writes the header's prices onto the
    // card.
    const core::Outcome r = service(RecipeKind::Product).addLine(number, header, line);
    QVERIFY(!r.ok());
    QCOMPARE(r.message(), message);
    QCOMPARE(r.field(), field);
    QCOMPARE(lines(number).size(), 0);
    QCOMPARE(card(number).number("KDV"), 0.0);  // the VAT rate of 18 was not stored either
}

void TstRecipes::addedLineAndHeader()
{
    core::Record header = productHeader("Domatesli Salata", "120", "8");
    // MINFIYAT is typed into the header before any line exists, to check that the first add
    // carries it to the card.
    header = typed(header, "MINFIYAT", "110");
    const QString number = newRecipe(RecipeKind::Product, &header);
    auto recipes = service(RecipeKind::Product);
    // The returned key is the new line's U_ID.
    const core::Outcome added = recipes.addLine(number, header, lineOf(RecipeKind::Product, "150.01.001", "250", "20"));
    QVERIFY(added.ok());
    QVERIFY(recipes.addLine(number, header, lineOf(RecipeKind::Product, "150.01.002", "15")).ok());
    QVERIFY(recipes.addLine(number, header, lineOf(RecipeKind::Product, "150.01.003", "3")).ok());

    const db::RowSet ls = lines(number);
    QCOMPARE(ls.size(), 3);
    const db::Row& tomato = ls[0];
    QCOMPARE(tomato.integer("U_ID"), added.key);
    QCOMPARE(tomato.text("ReceteKodu"), header.text("KODU"));
    QCOMPARE(tomato.text("StokKodu"), QString("150.01.001"));
    QCOMPARE(tomato.text("StokAdi"), QString("Domates"));
    // Fiyati is the shown unit price and afiyat the exact one. With quantity 250 (not above 999)
    // both hold 0.037.
    QCOMPARE(tomato.number("Fiyati"), 0.037);
    QCOMPARE(tomato.number("afiyat"), 0.037);
    QCOMPARE(tomato.number("Miktar"), 250.0);
    // Tutar is unit price × quantity, 0.037 × 250 = 9.25.
    QCOMPARE(tomato.number("Tutar"), 0.037 * 250);
    QCOMPARE(tomato.number("KDV"), 8.0);
    QCOMPARE(tomato.text("AMBMIKTAR"), QString("GR"));
    QCOMPARE(tomato.number("bmiktar"), 0.0);
    QCOMPARE(tomato.number("firemik"), 20.0);
    QCOMPARE(tomato.text("firebirim"), QString("GR"));
    // firetut values the waste at the unit price, 0.037 × 20 = 0.74, and firemik keeps the waste
    // quantity.
    QCOMPARE(tomato.number("firetut"), 0.037 * 20);

    // The recipe cost is the lines' sum (four decimals), stored with the
    // header's prices; the shares of all lines add up to 100.
    const double sum = 0.037 * 250 + 0.1 * 15 + 0.012 * 3;
    const db::Row c = card(number);
    QCOMPARE(c.number("MALIYET"), std::round(sum * 10000) / 10000);
    QCOMPARE(c.number("SFIYAT"), 120.0);
    QCOMPARE(c.number("MINFIYAT"), 110.0);
    QCOMPARE(c.number("KDV"), 8.0);
    QVERIFY(c.text("ADI").isEmpty());  // the name waits for "&Kaydet"
    double shares = 0;
    for (const db::Row& l : ls) {
        // Each share is costShare of the line's Tutar over linesCost, the current sum of all
        // lines.
        QCOMPARE(l.number("oran"), costShare(l.number("Tutar"), recipes.linesCost(number)));
        shares += l.number("oran");
    }
    // The shares are rounded, so the test allows a 0.001 gap from 100.
    QVERIFY(std::abs(shares - 100.0) < 0.001);
    // shownCost is the figure the window shows, and it matches the stored MALIYET.
    QCOMPARE(recipes.shownCost(number), c.number("MALIYET"));
}

void TstRecipes::duplicateIngredient()
{
    core::Record header = productHeader("Salata", "100");
    const QString number = newRecipe(RecipeKind::Product, &header);
    auto recipes = service(RecipeKind::Product);
    QVERIFY(recipes.addLine(number, header, lineOf(RecipeKind::Product, "150.01.001", "100")).ok());
    // The cost after the first add, to show that the refused second add leaves it alone.
    const double cost = card(number).number("MALIYET");
    // The same stock code twice is refused even with a different quantity.
    const core::Outcome again = recipes.addLine(number, header, lineOf(RecipeKind::Product, "150.01.001", "50"));
    QCOMPARE(again.message(), QString("Aynı Stoktan Zaten Mevcut"));
    // Message style, unlike the Warning style save uses for empty boxes.
    QCOMPARE(again.refusal->style, core::Refusal::Style::Message);
    QCOMPARE(lines(number).size(), 1);
    QCOMPARE(lines(number)[0].number("Miktar"), 100.0);
    // Since the refusal writes nothing, the cost is unchanged.
    QCOMPARE(card(number).number("MALIYET"), cost);
}

void TstRecipes::wasteNeverCounts()
{
    core::Record plain = productHeader("Salata", "100");
    core::Record wasted = productHeader("Salata 2", "100");
    const QString a = newRecipe(RecipeKind::Product, &plain);
    const QString b = newRecipe(RecipeKind::Product, &wasted);
    auto recipes = service(RecipeKind::Product);
    // Both recipes take 40 ml of oil, and only the second has 25 ml of waste.
    QVERIFY(recipes.addLine(a, plain, lineOf(RecipeKind::Product, "150.01.002", "40")).ok());
    QVERIFY(recipes.addLine(b, wasted, lineOf(RecipeKind::Product, "150.01.002", "40", "25")).ok());
    // The waste does not raise the recipe cost: both come to 40 × 0.1 = 4.0.
    QCOMPARE(card(b).number("MALIYET"), card(a).number("MALIYET"));
    QCOMPARE(card(b).number("MALIYET"), 4.0);
    // The waste is valued only on the line, 25 × 0.1 = 2.5.
    QCOMPARE(lines(b)[0].number("firetut"), 2.5);
    // A single line holds 100 percent of the cost, whatever its waste.
    QCOMPARE(lines(b)[0].number("oran"), 100.0);
}

void TstRecipes::vatRate_data()
{
    // typed is what the VAT box holds, and stored is what the card must end up with.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::newRow("empty") << "" << 18.0;
    QTest::newRow("zero") << "0" << 18.0;
    QTest::newRow("eight") << "8" << 8.0;
}

// The VAT rate 0 cannot be stored from a recipe window: an empty box or 0
// becomes 18, whether a line stores the header or "&Kaydet" does.
void TstRecipes::vatRate()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    core::Record header = productHeader("Salata", "100", typed);
    // normalized applies the same rule before anything is written.
    QCOMPARE(RecipeService::normalized(header).number("KDV"), std::optional(stored));
    // The first of three write paths: a product line add stores the header's VAT.
    const QString byLine = newRecipe(RecipeKind::Product, &header);
    QVERIFY(service(RecipeKind::Product).addLine(byLine, header, lineOf(RecipeKind::Product, "150.01.001", "1")).ok());
    QCOMPARE(card(byLine).number("KDV"), stored);
    // The header is reused, and newRecipe writes the new card's code into it first, so the save
    // goes to bySave's card.
    const QString bySave = newRecipe(RecipeKind::Product, &header);
    QVERIFY(service(RecipeKind::Product).save(bySave, header).ok());
    QCOMPARE(card(bySave).number("KDV"), stored);
    core::Record batch = batchHeader("Sos", "1000");
    // The :: is needed because the fetched QString named typed hides the helper function inside
    // this slot.
    batch = ::typed(batch, "KDV", typed);
    const QString semi = newRecipe(RecipeKind::SemiFinished, &batch);
    QVERIFY(service(RecipeKind::SemiFinished).save(semi, batch).ok());
    QCOMPARE(card(semi).number("KDV"), stored);
}

void TstRecipes::saveChecks_data()
{
    // product picks the service kind. column is the header box changed from a valid header, and
    // message is the refusal expected.
    QTest::addColumn<bool>("product");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    auto row = [](const char* name, bool product, const char* column, const QString& value, const QString& message) {
        QTest::newRow(name) << product << QString(column) << value << message;
    };
    // A name of only spaces is refused like an empty one.
    row("product without name", true, "ADI", "  ", "Reçete Adı Boş Olamaz !!!");
    row("product without code", true, "KODU", "", "Stok Kodu Boş Olamaz !!!");
    row("product without group", true, "GRUP", "", "Grup Kodu Boş Olamaz !!!");
    row("product without price", true, "SFIYAT", "", "Reçete Fiyatı Boş Olamaz !!!");
    // For a product, a price of 0 counts as no price.
    row("product priced 0", true, "SFIYAT", "0", "Reçete Fiyatı Boş Olamaz !!!");
    row("quick-sale number not a number", true, "SATNO", ".", "H.Satış No Geçerli Bir Sayı Olmalı !!!");
    row("batch without name", false, "ADI", "", "Reçete Adı Boş Olamaz !!!");
    row("batch without group", false, "GRUP", "", "Grup Kodu Boş Olamaz !!!");
    // For a batch, BIRIMAGR is the yield. savedHeaders shows 0 is accepted there, so only text
    // that is not a number fails.
    row("batch yield not a number", false, "BIRIMAGR", ".", "Miktar Geçerli Bir Sayı Olmalı !!!");
}

void TstRecipes::saveChecks()
{
    QFETCH(bool, product);
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, message);
    const RecipeKind kind = product ? RecipeKind::Product : RecipeKind::SemiFinished;
    core::Record header = product ? productHeader("Salata", "100") : batchHeader("Sos", "1000");
    const QString number = newRecipe(kind, &header);
    // Numeric columns go through typedNumber so "." reaches the service's number checks. Text
    // columns are set as they are.
    if (column == "SFIYAT" || column == "SATNO" || column == "BIRIMAGR")
        header.set(column, core::typedNumber(value));
    else
        header.set(column, value);
    const core::Outcome r = service(kind).save(number, header);
    QCOMPARE(r.message(), message);
    // Every refusal points at the column that was changed.
    QCOMPARE(r.field(), column);
    // The "Geçerli" messages are the not-a-number refusals. All the others are empty-box warnings
    // with the fixed caption.
    if (!message.contains("Geçerli")) {
        QCOMPARE(r.refusal->style, core::Refusal::Style::Warning);
        QCOMPARE(r.refusal->caption, QString("D I K K A T ..."));
    }
    // No name on the card means the refused save wrote nothing.
    QVERIFY(card(number).text("ADI").isEmpty());
}

void TstRecipes::priceZeroAfterALine()
{
    // A line added with the price 0 stores the header's prices already;
    // "&Kaydet" then refuses the price, and the name stays unsaved.
    core::Record header = typed(productHeader("Salata", "0", ""), "MINFIYAT", "95");
    const QString number = newRecipe(RecipeKind::Product, &header);
    auto recipes = service(RecipeKind::Product);
    // A price of 0 does not stop a line add. Only save checks it.
    QVERIFY(recipes.addLine(number, header, lineOf(RecipeKind::Product, "150.01.001", "100")).ok());
    QCOMPARE(recipes.save(number, header).message(), QString("Reçete Fiyatı Boş Olamaz !!!"));
    const db::Row c = card(number);
    QCOMPARE(c.number("MINFIYAT"), 95.0);
    // The empty VAT box was stored as 18 by the add.
    QCOMPARE(c.number("KDV"), 18.0);
    // 100 g × 0.037 = 3.7.
    QCOMPARE(c.number("MALIYET"), 3.7);
    QVERIFY(c.text("ADI").isEmpty());
}

void TstRecipes::savedHeaders()
{
    core::Record header = productHeader("Izgara Köfte", "240", "10");
    // The quick-sale number and minimum price are typed in like the other numeric boxes.
    header = typed(header, "SATNO", "17");
    header = typed(header, "MINFIYAT", "220");
    header.set("secenek", true);
    const QString number = newRecipe(RecipeKind::Product, &header);
    auto products = service(RecipeKind::Product);
    // Salt 3.3333 × 0.012 = 0.0399996 and oil 7 × 0.1 = 0.7.
    QVERIFY(products.addLine(number, header, lineOf(RecipeKind::Product, "150.01.003", "3.3333")).ok());
    QVERIFY(products.addLine(number, header, lineOf(RecipeKind::Product, "150.01.002", "7")).ok());
    const core::Outcome saved = products.save(number, header);
    QVERIFY(saved.ok());
    const db::Row p = card(number);
    // A successful save reports the card's URUN_ID as its key.
    QCOMPARE(saved.key, p.integer("URUN_ID"));
    QCOMPARE(p.text("ADI"), QString("Izgara Köfte"));
    QCOMPARE(p.text("GRUP"), QString("Ana Yemekler"));
    QCOMPARE(p.text("KODU"), header.text("KODU"));
    QCOMPARE(p.number("SFIYAT"), 240.0);
    QCOMPARE(p.number("MINFIYAT"), 220.0);
    QCOMPARE(p.number("KDV"), 10.0);
    QCOMPARE(p.number("SATNO"), 17.0);
    // The secenek flag true is stored as 1. terazi was never set and reads 0.
    QCOMPARE(p.integer("secenek"), 1);
    QCOMPARE(p.integer("terazi"), 0);
    // 0.7399996 × 10000 = 7399.996, which rounds to 7400, so MALIYET is 0.74.
    QCOMPARE(p.number("MALIYET"), std::round((0.012 * 3.3333 + 0.7) * 10000) / 10000);

    // A batch may be saved with a yield of 0; its unit and yield are stored.
    core::Record batch = batchHeader("Beşamel Sos", "0", "ML");
    const QString semi = newRecipe(RecipeKind::SemiFinished, &batch);
    QVERIFY(service(RecipeKind::SemiFinished).save(semi, batch).ok());
    const db::Row s = card(semi);
    QCOMPARE(s.text("ADI"), QString("Beşamel Sos"));
    QCOMPARE(s.text("AMBMIKTAR"), QString("ML"));
    QCOMPARE(s.number("BIRIMAGR"), 0.0);
    // A semi-finished card is not marked as a product.
    QCOMPARE(s.integer("URUN"), 0);
}

void TstRecipes::takeBackKeepsWaste()
{
    core::Record header = productHeader("Salata", "100");
    const QString number = newRecipe(RecipeKind::Product, &header);
    auto recipes = service(RecipeKind::Product);
    // Tomato 250 g with 20 g of waste, then 15.55 ml of oil.
    QVERIFY(recipes.addLine(number, header, lineOf(RecipeKind::Product, "150.01.001", "250", "20")).ok());
    QVERIFY(recipes.addLine(number, header, lineOf(RecipeKind::Product, "150.01.002", "15.55")).ok());
    // The oil row is kept to compare its share after the tomato is taken back.
    const db::Row oil = lines(number)[1];
    const qint64 tomato = lines(number)[0].integer("U_ID");

    // Taking back removes the line and returns its values, so the window can show them for
    // editing.
    const LineResult taken = recipes.takeBack(number, tomato, header);
    QVERIFY(taken.ok());
    QCOMPARE(taken.line.text("StokKodu"), QString("150.01.001"));
    QCOMPARE(taken.line.text("StokAdi"), QString("Domates"));
    QCOMPARE(taken.line.number("Miktar"), std::optional(250.0));
    QCOMPARE(taken.line.text("AMBMIKTAR"), QString("GR"));
    QCOMPARE(taken.line.number("Fiyati"), std::optional(0.037));
    QCOMPARE(taken.line.number("KDV"), std::optional(8.0));
    QCOMPARE(taken.line.number("firemik"), std::optional(20.0));
    QCOMPARE(taken.line.text("firebirim"), QString("GR"));

    // The line is gone; the cost is the rest, as it sums; the other line
    // keeps its share until the next add.
    QCOMPARE(lines(number).size(), 1);
    // The cost here is the plain sum of what is left, 1.555. Compare removeLine, which rounds to
    // two decimals.
    QCOMPARE(card(number).number("MALIYET"), 0.1 * 15.55);
    QCOMPARE(lines(number)[0].number("oran"), oil.number("oran"));

    // Added again, the line comes back with its waste.
    QVERIFY(recipes.addLine(number, header, taken.line).ok());
    QCOMPARE(lines(number)[1].number("firemik"), 20.0);
    QCOMPARE(lines(number)[1].number("firetut"), 0.037 * 20);

    // A line another user took already: nothing to take back.
    const LineResult gone = recipes.takeBack(number, tomato, header);
    QVERIFY(gone.ok());
    QVERIFY(gone.line.isEmpty("StokKodu"));
}

void TstRecipes::removedLines()
{
    core::Record header = productHeader("Salata", "100");
    const QString number = newRecipe(RecipeKind::Product, &header);
    auto recipes = service(RecipeKind::Product);
    // Tomato 111 g (4.107) and salt 333 g (3.996).
    QVERIFY(recipes.addLine(number, header, lineOf(RecipeKind::Product, "150.01.001", "111")).ok());
    QVERIFY(recipes.addLine(number, header, lineOf(RecipeKind::Product, "150.01.003", "333")).ok());
    const db::RowSet before = lines(number);

    QVERIFY(recipes.removeLine(number, before[0].integer("U_ID"), header).ok());
    QCOMPARE(lines(number).size(), 1);
    QCOMPARE(card(number).number("MALIYET"), 4.0);  // 0.012 × 333 = 3.996, two decimals
    // A remove does not update the other lines' shares.
    QCOMPARE(lines(number)[0].number("oran"), before[1].number("oran"));

    QVERIFY(recipes.removeLine(number, before[1].integer("U_ID"), header).ok());
    QCOMPARE(lines(number).size(), 0);
    QCOMPARE(card(number).number("MALIYET"), 0.0);
    QCOMPARE(recipes.shownCost(number), 0.0);
    // Removing a line that is already gone reports key 0.
    QCOMPARE(recipes.removeLine(number, before[1].integer("U_ID"), header).key, 0);
}

void TstRecipes::batchLines()
{
    // A yield of 2500 g.
    core::Record header = batchHeader("Domates Sosu", "2500", "GR");
    const QString number = newRecipe(RecipeKind::SemiFinished, &header);
    auto batches = service(RecipeKind::SemiFinished);

    // From the stock picker: the card's unit quantity is proposed, no waste.
    const core::Record proposed = lineOf(RecipeKind::SemiFinished, "150.01.001", "1");
    const auto tomatoCard = db_->session().selectOne("SELECT * FROM Q_ITEMS WHERE KODU = '150.01.001'");
    QCOMPARE(RecipeService::stockLine(RecipeKind::SemiFinished, *tomatoCard).line.number("Miktar"), std::optional(1.0));
    // Semi-finished lines have no waste field at all.
    QVERIFY(!proposed.has("firemik"));

    // 3000 g × 0.037 = 111.
    QVERIFY(batches.addLine(number, header, lineOf(RecipeKind::SemiFinished, "150.01.001", "3000")).ok());
    db::Row c = card(number);
    QCOMPARE(c.number("MALIYET"), 111.0);
    // The add writes the batch's yield and unit to the card, but not its name.
    QCOMPARE(c.number("BIRIMAGR"), 2500.0);  // the yield and unit go with the line
    QCOMPARE(c.text("AMBMIKTAR"), QString("GR"));
    // batchHeader sets no VAT here, so the add stores 18.
    QCOMPARE(c.number("KDV"), 18.0);
    QVERIFY(c.text("ADI").isEmpty());
    QCOMPARE(lines(number)[0].number("firetut"), 0.0);

    // Above 999 the unit cost and the amount are not rounded, nor the cost.
    core::Record dear = lineOf(RecipeKind::SemiFinished, "150.01.002", "1000");
    // An exact unit price with more decimals than the shown price keeps.
    dear.set("Fiyati", 1.23456789);
    QVERIFY(batches.addLine(number, header, dear).ok());
    const db::Row oil = lines(number)[1];
    // Fiyati shows four decimals, while afiyat keeps the full value.
    QCOMPARE(oil.number("Fiyati"), 1.2346);
    QCOMPARE(oil.number("afiyat"), 1.23456789);
    // Because the quantity 1000 is above 999, Tutar is 1.23456789 × 1000 = 1234.56789, not
    // rounded.
    QCOMPARE(oil.number("Tutar"), 1.23456789 * 1000);
    QCOMPARE(card(number).number("MALIYET"), 111.0 + 1.23456789 * 1000);
    double shares = 0;
    for (const db::Row& l : lines(number))
        shares += l.number("oran");
    QVERIFY(std::abs(shares - 100.0) < 0.001);

    // A delete rounds the batch cost to two decimals.
    QVERIFY(batches.removeLine(number, lines(number)[0].integer("U_ID"), header).ok());
    // 1234.56789 rounded to two decimals is 1234.57.
    QCOMPARE(card(number).number("MALIYET"), 1234.57);
    QCOMPARE(batches.shownCost(number), 1234.57);
}

void TstRecipes::semiFinishedInAProduct()
{
    auto& s = db_->session();
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, receno, YARIMAMUL, AMBMIKTAR, BIRIMAGR, BIRIMMIK, MALIYET, KDV, AFIYAT) "
        "VALUES ('Y1', 'Domates Sosu', 'r1', 1, 'GR', 1000, 80, 110, 10, 999)");
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, receno, YARIMAMUL, AMBMIKTAR, BIRIMAGR, BIRIMMIK, MALIYET, KDV) "
        "VALUES ('Y2', 'Beşamel Sos', 'r2', 1, 'ML', 0, 50, 80, 10)");
    const auto sauce = s.selectOne("SELECT * FROM Q_ITEMS WHERE KODU = 'Y1'");
    const auto bechamel = s.selectOne("SELECT * FROM Q_ITEMS WHERE KODU = 'Y2'");

    // The batch cost per base unit, net of the good's VAT rate; the quantity
    // proposed is the good's BIRIMMIK.
    const LineResult picked = RecipeService::semiFinishedLine(*sauce);
    QVERIFY(picked.ok());
    QCOMPARE(picked.line.number("Fiyati"), std::optional(0.1));
    QCOMPARE(picked.line.number("Miktar"), std::optional(80.0));
    QCOMPARE(picked.line.text("AMBMIKTAR"), QString("GR"));
    QCOMPARE(picked.line.number("KDV"), std::optional(10.0));

    // A good without a yield cannot be picked: the reason is said, nothing is written.
    const LineResult noYield = RecipeService::semiFinishedLine(*bechamel);
    QVERIFY(!noYield.ok());
    // The message names the good and says its quantity is 0.
    QVERIFY(noYield.outcome.message().contains("\"Beşamel Sos\" yarımamulünün Miktarı 0"));
    // A refused pick leaves the line empty.
    QVERIFY(noYield.line.isEmpty("Fiyati"));
    // Nor a stock card without a factor.
    const auto lost = s.selectOne("SELECT * FROM Q_ITEMS WHERE KODU = '150.01.004'");
    // A stock card with a factor of 0 is refused the same way, by name.
    QVERIFY(RecipeService::stockLine(RecipeKind::Product, *lost).outcome.message().contains("\"Kayıp Kart\""));

    core::Record header = productHeader("Makarna", "150");
    const QString number = newRecipe(RecipeKind::Product, &header);
    QVERIFY(service(RecipeKind::Product).addLine(number, header, picked.line).ok());
    // 80 g × 0.1 = 8.
    QCOMPARE(lines(number)[0].number("Tutar"), 8.0);
    QCOMPARE(card(number).number("MALIYET"), 8.0);
    // No line with an infinite price was written by any earlier step.
    QCOMPARE(
        s.scalar("SELECT COUNT(*) FROM Q_ITEMS_DETAY WHERE receno = :n AND Fiyati > 1e300", {{"n", number}}).toInt(),
        0);
}

void TstRecipes::quantityCorrectedInPlace()
{
    core::Record header = productHeader("Salata", "100");
    const QString number = newRecipe(RecipeKind::Product, &header);
    auto recipes = service(RecipeKind::Product);
    // Oil 10 ml, with a Tutar of 1.0.
    QVERIFY(recipes.addLine(number, header, lineOf(RecipeKind::Product, "150.01.002", "10")).ok());
    const db::Row line = lines(number)[0];
    // Sets the quantity of one line, picked by its U_ID, in place.
    QVERIFY(recipes.setLineQuantity(number, line.integer("U_ID"), 12.5).ok());
    // Only the quantity: the cost update values the line again.
    QCOMPARE(lines(number)[0].number("Miktar"), 12.5);
    // Tutar and the card's cost stay at 1.0, from the old quantity 10, until the next cost update.
    QCOMPARE(lines(number)[0].number("Tutar"), line.number("Tutar"));
    QCOMPARE(card(number).number("MALIYET"), 1.0);
    // Both no value and 0 count as no quantity.
    for (const std::optional<double> nothing : {std::optional<double>(), std::optional(0.0)}) {
        const core::Outcome r = recipes.setLineQuantity(number, line.integer("U_ID"), nothing);
        QVERIFY(!r.ok());
        // They are refused without a message, and the stored 12.5 stays.
        QVERIFY(r.refusal->isSilent());
    }
    QCOMPARE(lines(number)[0].number("Miktar"), 12.5);
}

void TstRecipes::deleteRecipe()
{
    core::Record sauce = batchHeader("Sos", "1000");
    core::Record other = batchHeader("Hamur", "1000");
    core::Record dish = productHeader("Salata", "100");
    const QString a = newRecipe(RecipeKind::SemiFinished, &sauce);
    const QString b = newRecipe(RecipeKind::SemiFinished, &other);
    // A product card, which the semi-finished service must not delete.
    const QString p = newRecipe(RecipeKind::Product, &dish);
    auto batches = service(RecipeKind::SemiFinished);
    QVERIFY(batches.addLine(a, sauce, lineOf(RecipeKind::SemiFinished, "150.01.001", "100")).ok());
    QVERIFY(batches.addLine(b, other, lineOf(RecipeKind::SemiFinished, "150.01.001", "100")).ok());
    QVERIFY(service(RecipeKind::Product).addLine(p, dish, lineOf(RecipeKind::Product, "150.01.001", "1")).ok());

    // A product's number is not the semi-finished list's to delete.
    QVERIFY(!batches.remove(p));
    // An empty number deletes nothing.
    QVERIFY(!batches.remove(QString()));
    QCOMPARE(lines(p).size(), 1);

    // Deleting a good removes both its card and its lines.
    QVERIFY(batches.remove(a));
    QVERIFY(!db_->session().selectOne("SELECT 1 FROM Q_ITEMS WHERE receno = :n", {{"n", a}}));
    QCOMPARE(lines(a).size(), 0);
    QCOMPARE(lines(b).size(), 1);
    // The other good is untouched.
    QCOMPARE(card(b).integer("YARIMAMUL"), 1);
}

void TstRecipes::ratios()
{
    core::Record header = productHeader("Salata", "118", "18");
    const QString number = newRecipe(RecipeKind::Product, &header);
    // Sets the card's price, VAT and cost directly, without going through the service, so the
    // figures are known.
    db_->session().exec("UPDATE Q_ITEMS SET SFIYAT = 118, KDV = 18, MALIYET = 20 WHERE receno = :n", {{"n", number}});
    // ratios looks the card up by its code, not its number.
    const auto r = service(RecipeKind::Product).ratios(header.text("KODU"));
    QVERIFY(r);
    // Values are compared after scaling by 1e6 and rounding, so floating-point noise does not fail
    // them. With a price of 118 at 18 percent, the net is 100 and the VAT 18.
    QCOMPARE(qRound64(*r->netPrice * 1e6), qint64(100e6));
    QCOMPARE(qRound64(*r->vatAmount * 1e6), qint64(18e6));
    QCOMPARE(qRound64(*r->costRatio * 1e6), qint64(20e6));
    // 118 / 20 = 5.9.
    QCOMPARE(*r->priceOverCost, 5.9);
    QCOMPARE(qRound64(*r->merchandiseCost * 1e6), qint64(10e6));

    // No price, no cost: the figures that cannot be made are none.
    db_->session().exec("UPDATE Q_ITEMS SET SFIYAT = 0, MALIYET = 0 WHERE receno = :n", {{"n", number}});
    const auto none = service(RecipeKind::Product).ratios(header.text("KODU"));
    // A card is found, but the figures that need a price or cost are empty instead of zero.
    QVERIFY(none && !none->costRatio && !none->priceOverCost && !none->merchandiseCost);
    // An unknown code gives no result at all.
    QVERIFY(!service(RecipeKind::Product).ratios("yok"));
}

void TstRecipes::semiFinishedList()
{
    auto& s = db_->session();
    // Three semi-finished goods, two with codes starting "Y." and one with "X.".
    for (const auto& [code, name] : {std::pair{"Y.10", "Işkembe Suyu"}, {"Y.11", "İrmik Helvası"}, {"X.12", "Ayran"}})
        s.exec("INSERT INTO Q_ITEMS (KODU, ADI, receno, YARIMAMUL, GRUP) VALUES (:k, :a, :k2, 1, 'Yarımamuller')",
               {{"k", QString(code)}, {"a", QString(name)}, {"k2", QString(code)}});
    // A product whose code and name would match the filters below. It never appears, since the
    // list holds only semi-finished goods.
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, receno, URUN) VALUES ('Y.13', 'Işkembe Çorbası', 'p', 1)");
    auto names = [&](const QVariantMap& params) {
        QStringList out;
        // The filters come in as query parameters: adi for the name and kod for the code.
        for (const db::Row& r : db::select(s, semiFinishedListQuery(params)))
            out << r.text("ADI");
        return out;
    };
    QCOMPARE(names({}), (QStringList{"Işkembe Suyu", "İrmik Helvası", "Ayran"}));
    // The match ignores case, Turkish letters included: "ış" finds "Işkembe" and "irmik" finds
    // "İrmik".
    QCOMPARE(names({{"adi", "ış"}}), QStringList{"Işkembe Suyu"});
    QCOMPARE(names({{"adi", "irmik"}}), QStringList{"İrmik Helvası"});
    QCOMPARE(names({{"adi", "yran"}}), QStringList{});  // names are found by their start
    // The code filter also matches by start, and ignores case: "y." finds Y.10 and Y.11 but not
    // X.12.
    QCOMPARE(names({{"kod", "y."}}), (QStringList{"Işkembe Suyu", "İrmik Helvası"}));
    // Both filters must match: "i" alone would also fit "Işkembe".
    QCOMPARE(names({{"kod", "Y.1"}, {"adi", "i"}}), QStringList{"İrmik Helvası"});
    // A "%" in the filter is matched as a character, not as a wildcard.
    QCOMPARE(names({{"adi", "%"}}), QStringList{});
}

void TstRecipes::detailedList()
{
    core::Record sauce = batchHeader("Domates Sosu", "2500");
    core::Record dough = batchHeader("Pizza Hamuru", "1000");
    const QString a = newRecipe(RecipeKind::SemiFinished, &sauce);
    const QString b = newRecipe(RecipeKind::SemiFinished, &dough);
    auto batches = service(RecipeKind::SemiFinished);
    // Batch a: tomato 3000 g (111) and oil 100 ml (10), 121 in all.
    QVERIFY(batches.addLine(a, sauce, lineOf(RecipeKind::SemiFinished, "150.01.001", "3000")).ok());
    QVERIFY(batches.addLine(a, sauce, lineOf(RecipeKind::SemiFinished, "150.01.002", "100")).ok());
    // Batch b: salt 20 g, 20 × 0.012 = 0.24.
    QVERIFY(batches.addLine(b, dough, lineOf(RecipeKind::SemiFinished, "150.01.003", "20")).ok());
    // Both are saved so their names are on the cards the report lists.
    QVERIFY(batches.save(a, sauce).ok());
    QVERIFY(batches.save(b, dough).ok());
    // A product's lines are not semi-finished lines.
    core::Record dish = productHeader("Salata", "100");
    const QString p = newRecipe(RecipeKind::Product, &dish);
    // One ml of oil on a product, which must not show up in the semi-finished printout.
    QVERIFY(service(RecipeKind::Product).addLine(p, dish, lineOf(RecipeKind::Product, "150.01.002", "1")).ok());

    // The window's two datasets through the shipped template.
    reports::Report report;
    report.setSession(&db_->session());
    // The template folder comes from the MANAGER_SOURCE_DIR environment variable.
    report.setTemplateFolders({qEnvironmentVariable("MANAGER_SOURCE_DIR") + "/reports"});
    // Both datasets are registered under the caller name "yarimamul_frm", and setCaller selects
    // them for the template.
    report.datasets().define("yarimamul_frm", kSemiFinishedCardsDataset, semiFinishedCardsSql());
    report.datasets().define("yarimamul_frm", kSemiFinishedLinesDataset, semiFinishedLinesSql());
    report.setCaller("yarimamul_frm");
    QVERIFY(report.load("yarimamuldetay"));
    const reports::Document doc = report.render();
    // Any diagnostic from rendering fails the test with its own message.
    for (const auto& d : doc.diagnostics)
        QVERIFY2(false, qPrintable(d.message));
    QCOMPARE(doc.pageCount(), 1);
    const QString page = doc.texts(0).join('\n');
    // Amounts are printed with a decimal comma and four decimals, together with a total per batch
    // and a count of goods and lines.
    for (const char* text :
         {"Domates Sosu", "Pizza Hamuru", "Domates", "Zeytinyağı", "Tuz", "111,0000", "10,0000", "121,0000", "0,2400",
          "Parti Toplamı (2 kalem)", "Parti Toplamı (1 kalem)", "Yarımamul sayısı: 2   Reçete satırı: 3"})
        QVERIFY2(page.contains(QString::fromUtf8(text)), text);
    // Each good's lines under it, the product's line nowhere.
    QVERIFY(page.indexOf("Zeytinyağı") < page.indexOf("Pizza Hamuru"));
    QVERIFY(page.indexOf("Tuz") > page.indexOf("Pizza Hamuru"));
    // Zeytinyağı appears only once, so the product's oil line was left out.
    QCOMPARE(page.count("Zeytinyağı"), 1);
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TstRecipes)
#include "tst_recipes.moc"
