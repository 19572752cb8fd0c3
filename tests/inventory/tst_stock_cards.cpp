// Stock cards: the checks and writes of the stock card window, its reads, and
// sale prices, on the engine under test.
#include "card_fixture.h"
#include "inventory/sale_prices.h"
#include "inventory/stock_cards.h"
#include "test_db.h"

#include <QtTest>

using inventory::StockCardService;
using testsupport::TestDatabase;

namespace {

// Returns a new record from stockCardRecord on each call, so every test changes its own copy of a
// card with the given code and name.
core::Record card(const QString& code, const QString& name)
{
    return stockCardRecord(code, name);
}

// Sets the column through core::typedNumber, so tests can feed the service empty, zero and
// malformed text such as "1.2.3" or "bad" and see how it is read.
void typed(core::Record& c, const char* column, const QString& text)
{
    c.set(column, core::typedNumber(text));
}

// Writes one Q_ITEMS_MOV ledger row with a fixed timestamp, linked to a card only by its code
// text. For example, move(s, "K1", "Mutfak", 800, 200) adds 800 in and 200 out for that
// department.
void move(db::Session& s, const QString& code, const QString& dept, double in, double out)
{
    s.exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, department, Giren, Cikan, urun) "
        "VALUES ('2026-03-10 00:00:00', '10:00:00', 'Alış', :k, 'x', :d, :g, :c, 0)",
        {{"k", code}, {"d", dept}, {"g", in}, {"c", out}});
}

// Reads the row back from Q_ITEMS so each check sees what reached the table, not what the service
// returned; callers pass only keys of cards they have just created.
db::Row item(db::Session& s, qint64 id)
{
    return *s.selectOne("SELECT * FROM Q_ITEMS WHERE URUN_ID = :id", {{"id", id}});
}

}  // namespace

// Each test function that has a matching _data slot runs once per data row. Every run gets a new
// database from init and drops it in cleanup.
class TstStockCards : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void purchasePriceOnNewCard_data();
    void purchasePriceOnNewCard();
    void purchasePriceOnChange_data();
    void purchasePriceOnChange();
    void kindOfCard_data();
    void kindOfCard();
    void checksInOrder_data();
    void checksInOrder();
    void allValuesStored();
    void duplicatesOnNewCard();
    void duplicatesOnChange();
    void emptiedCodeGetsReversedMoment();
    void changeOfDeletedCardIsRefused();
    void deleteKeepsLedger();
    void reads();
    void picture();
    void salePrices();

private:
    // Owned per run: init replaces it and cleanup resets it, so no rows carry over between data
    // rows.
    std::unique_ptr<TestDatabase> db_;
};

// Qt Test calls this before every test function and before each of its data rows.
void TstStockCards::init()
{
    db_ = TestDatabase::fresh();
}

void TstStockCards::cleanup()
{
    db_.reset();
}

// On a new card, an empty or zero purchase price, written as "0" or "0.00", is stored as 1, while
// a real price is kept as typed.
void TstStockCards::purchasePriceOnNewCard_data()
{
    QTest::addColumn<QString>("typedText");
    QTest::addColumn<double>("stored");
    QTest::newRow("zero") << "0" << 1.0;
    QTest::newRow("empty") << "" << 1.0;
    QTest::newRow("zero with decimals") << "0.00" << 1.0;
    QTest::newRow("a price") << "12.75" << 12.75;
}

void TstStockCards::purchasePriceOnNewCard()
{
    QFETCH(QString, typedText);
    QFETCH(double, stored);
    core::Record c = card("K1", "Domates");
    typed(c, "AFIYAT", typedText);
    const auto r = StockCardService(db_->session()).create(c);
    QVERIFY(r.ok());
    QCOMPARE(item(db_->session(), r.key).number("AFIYAT"), stored);
}

void TstStockCards::purchasePriceOnChange_data()
{
    // A change turns a typed 0 into 1; an emptied box stores 0.
    QTest::addColumn<QString>("typedText");
    // Unlike a new card, the "empty" row stores 0 here; only a typed zero becomes 1.
    QTest::addColumn<double>("stored");
    QTest::newRow("zero") << "0" << 1.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("a price") << "3.5" << 3.5;
}

void TstStockCards::purchasePriceOnChange()
{
    QFETCH(QString, typedText);
    QFETCH(double, stored);
    // The card is first created with the fixture's own AFIYAT, so only the update decides the
    // stored value.
    StockCardService cards(db_->session());
    const qint64 id = cards.create(card("K1", "Domates")).key;
    core::Record c = card("K1", "Domates");
    typed(c, "AFIYAT", typedText);
    QVERIFY(cards.update(id, c).ok());
    QCOMPARE(item(db_->session(), id).number("AFIYAT"), stored);
}

// STOK and MALZ never both end up 1: a material card gets STOK 0 and MALZ 1, and any other card
// gets STOK 1, even when neither box is ticked.
void TstStockCards::kindOfCard_data()
{
    QTest::addColumn<bool>("stock");
    QTest::addColumn<bool>("material");
    QTest::addColumn<int>("STOK");
    QTest::addColumn<int>("MALZ");
    QTest::newRow("neither ticked") << false << false << 1 << 0;
    QTest::newRow("stock") << true << false << 1 << 0;
    QTest::newRow("material") << false << true << 0 << 1;
}

// The same record is saved by create and then by update, and both results are checked against the
// same expected flags.
void TstStockCards::kindOfCard()
{
    QFETCH(bool, stock);
    QFETCH(bool, material);
    QFETCH(int, STOK);
    QFETCH(int, MALZ);
    StockCardService cards(db_->session());
    core::Record c = card("K1", "Domates");
    c.set("STOK", stock);
    c.set("MALZ", material);
    const qint64 id = cards.create(c).key;
    QCOMPARE(int(item(db_->session(), id).integer("STOK")), STOK);
    QCOMPARE(int(item(db_->session(), id).integer("MALZ")), MALZ);
    // A change follows the same rule.
    QVERIFY(cards.update(id, c).ok());
    QCOMPARE(int(item(db_->session(), id).integer("STOK")), STOK);
    QCOMPARE(int(item(db_->session(), id).integer("MALZ")), MALZ);
}

// Each row names the field made invalid, its expected refusal message, the field to focus, and
// whether an update refuses it too. "blank name" shows that spaces alone count as empty, and "unit
// quantity 0" shows that a zero quantity counts as missing.
void TstStockCards::checksInOrder_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("onChangeToo");
    QTest::newRow("name") << "name"
                          << ""
                          << "Stok Adı Boş Olamaz !!!"
                          << "ADI" << true;
    QTest::newRow("blank name") << "name"
                                << "   "
                                << "Stok Adı Boş Olamaz !!!"
                                << "ADI" << true;
    QTest::newRow("code") << "code"
                          << ""
                          << "Stok Kodu Boş Olamaz !!!"
                          << "KODU" << false;
    QTest::newRow("group") << "group"
                           << ""
                           << "Grup Kodu Boş Olamaz !!!"
                           << "GRUP" << true;
    QTest::newRow("unit quantity empty") << "unitQuantity"
                                         << ""
                                         << "Stok Birim Miktarı Boş Olamaz !!!"
                                         << "BIRIMMIK" << true;
    QTest::newRow("unit quantity 0") << "unitQuantity"
                                     << "0"
                                     << "Stok Birim Miktarı Boş Olamaz !!!"
                                     << "BIRIMMIK" << true;
    QTest::newRow("purchase unit") << "purchaseUnit"
                                   << ""
                                   << "Stok Birimi Boş Olamaz !!!"
                                   << "BIRIM" << true;
    QTest::newRow("factor not a number") << "factor"
                                         << "1.2.3"
                                         << "Birim Ağırlık Geçerli Bir Sayı Olmalı !!!"
                                         << "BIRIMAGR" << true;
}

// A first card, K0/Biber, exists so the update half of the test has a row to target.
void TstStockCards::checksInOrder()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(bool, onChangeToo);
    StockCardService cards(db_->session());
    const qint64 existing = cards.create(card("K0", "Biber")).key;
    core::Record c = card("K1", "Domates");
    // Fields checked later are wrong too: the first failing check wins.
    if (field == "purchaseUnit")
        c.set("BIRIM", value);
    if (field == "name")
        c.set("ADI", value);
    if (field == "code")
        c.set("KODU", value);
    if (field == "group")
        c.set("GRUP", value);
    if (field == "unitQuantity")
        typed(c, "BIRIMMIK", value);
    if (field == "factor")
        typed(c, "BIRIMAGR", value);
    // Every row except the factor row also breaks BIRIMAGR, so a refusal that names the chosen
    // field proves that check runs before the factor check.
    if (field != "factor")
        typed(c, "BIRIMAGR", "bad");
    const auto r = cards.create(c);
    QVERIFY(!r.ok());
    QCOMPARE(r.refusal->message, message);
    QCOMPARE(r.refusal->field, focus);
    QCOMPARE(r.refusal->caption, QString("D I K K A T ..."));
    // The count stays at 1, the K0 card only: a refused create inserts nothing.
    QCOMPARE(db_->session().scalar("SELECT COUNT(*) FROM Q_ITEMS").toInt(), 1);

    // The same invalid record is sent as an update of K0.
    const auto change = cards.update(existing, c);
    if (onChangeToo) {
        QVERIFY(!change.ok());
        QCOMPARE(change.refusal->message, message);
    } else {
        // A change has no code check (an emptied code gets a made one), so the
        // next problem shows.
        QVERIFY(!change.ok());
        QVERIFY(change.refusal->message != message);
    }
    // Whatever the update returned, K0 still holds its name, so a refused update writes nothing.
    QCOMPARE(item(db_->session(), existing).text("ADI"), QString("Biber"));
}

// Fills most optional columns and checks that each one comes back unchanged in the Q_ITEMS row.
void TstStockCards::allValuesStored()
{
    core::Record c = card("K1", "Domates");
    c.set("TANIMI", "Salkım");
    c.set("BARKOD", "8690000000012");
    c.set("AMBBARKOD", "A-12");
    c.set("ACIKLAMA", "Yerli");
    c.set("KALITE", "USD");
    typed(c, "DOVIZ_FIYAT", "1.25");
    typed(c, "SFIYAT", "60");
    typed(c, "KDV", "");
    typed(c, "MINFIYAT", "38");
    typed(c, "MIN_MIK", "2000");
    typed(c, "MAXMIK", "9000");
    typed(c, "SONKULPLUDAY", "7");
    c.set("URETICI", "Hal Ticaret");
    c.set("STOKTAKIP", true);
    c.set("KDVTAKIP", true);
    const auto r = StockCardService(db_->session()).create(c);
    QVERIFY(r.ok());
    const db::Row row = item(db_->session(), r.key);
    QCOMPARE(row.text("KODU"), QString("K1"));
    QCOMPARE(row.text("TANIMI"), QString("Salkım"));
    QCOMPARE(row.text("BARKOD"), QString("8690000000012"));
    QCOMPARE(row.text("AMBBARKOD"), QString("A-12"));
    QCOMPARE(row.text("ACIKLAMA"), QString("Yerli"));
    QCOMPARE(row.text("KALITE"), QString("USD"));
    QCOMPARE(row.number("DOVIZ_FIYAT"), 1.25);
    QCOMPARE(row.number("SFIYAT"), 60.0);
    QCOMPARE(row.number("KDV"), 0.0);  // an emptied box is 0
    QCOMPARE(row.number("MINFIYAT"), 38.0);
    QCOMPARE(row.number("MIN_MIK"), 2000.0);
    QCOMPARE(row.number("MAXMIK"), 9000.0);
    QCOMPARE(row.number("SONKULPLUDAY"), 7.0);
    // BIRIMAGR and AMBMIKTAR are never set in this test, so these values come from stockCardRecord
    // or from the service.
    QCOMPARE(row.number("BIRIMAGR"), 1000.0);
    QCOMPARE(row.text("AMBMIKTAR"), QString("GR"));
    QCOMPARE(row.text("URETICI"), QString("Hal Ticaret"));
    // STOKTAKIP is compared as the text "1", while KDVTAKIP is read as an integer.
    QCOMPARE(row.text("STOKTAKIP"), QString("1"));
    QCOMPARE(row.integer("KDVTAKIP"), 1);
    // A card created through the service keeps URUN and YARIMAMUL at 0.
    QCOMPARE(row.integer("URUN"), 0);
    QCOMPARE(row.integer("YARIMAMUL"), 0);
}

void TstStockCards::duplicatesOnNewCard()
{
    auto& s = db_->session();
    StockCardService cards(s);
    QVERIFY(cards.create(card("K1", "Domates")).ok());
    // A product with a code and a name of its own does not count.
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, URUN) VALUES ('P1', 'Çoban Salata', 1)");

    // Same code, different name: refused with the code message, shown in the Message style.
    auto r = cards.create(card("K1", "Biber"));
    QVERIFY(!r.ok());
    QCOMPARE(r.refusal->message, QString("Aynı Stok Kodu Zaten Mevcut"));
    QCOMPARE(r.refusal->style, core::Refusal::Style::Message);
    // Same name, new code: refused with the name message.
    r = cards.create(card("K2", "Domates"));
    QVERIFY(!r.ok());
    QCOMPARE(r.refusal->message, QString("Aynı Stok Adı Zaten Mevcut"));
    // Comparisons are exact.
    QVERIFY(cards.create(card("k1", "domates")).ok());
    QVERIFY(cards.create(card("P1", "Çoban Salata")).ok());
    // Only one K1 row exists, because the second create with that code was refused.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS WHERE KODU = 'K1'").toInt(), 1);
}

// Duplicate checks on update leave out the card's own row but still compare against every other
// card.
void TstStockCards::duplicatesOnChange()
{
    StockCardService cards(db_->session());
    const qint64 first = cards.create(card("K1", "Domates")).key;
    cards.create(card("K2", "Biber"));

    // Its own code and name are allowed.
    core::Record c = card("K1", "Domates");
    c.set("ACIKLAMA", "changed");
    QVERIFY(cards.update(first, c).ok());
    QCOMPARE(item(db_->session(), first).text("ACIKLAMA"), QString("changed"));

    // K2 belongs to the second card, so taking it is refused; taking the other card's name, Biber,
    // is refused next.
    auto r = cards.update(first, card("K2", "Domates"));
    QVERIFY(!r.ok());
    QCOMPARE(r.refusal->message, QString("Aynı Stok Kodu Zaten Mevcut"));
    r = cards.update(first, card("K1", "Biber"));
    QVERIFY(!r.ok());
    QCOMPARE(r.refusal->message, QString("Aynı Stok Adı Zaten Mevcut"));
    // Both refusals leave the stored code and name unchanged.
    QCOMPARE(item(db_->session(), first).text("KODU"), QString("K1"));
    QCOMPARE(item(db_->session(), first).text("ADI"), QString("Domates"));
}

void TstStockCards::emptiedCodeGetsReversedMoment()
{
    StockCardService cards(db_->session());
    const qint64 id = cards.create(card("K1", "Domates")).key;
    cards.setClock([] { return QDateTime(QDate(2026, 12, 11), QTime(10, 5, 9)); });
    QVERIFY(cards.update(id, card("", "Domates")).ok());
    QCOMPARE(item(db_->session(), id).text("KODU"), QString("90:50:01 6202.21.11"));
}

void TstStockCards::changeOfDeletedCardIsRefused()
{
    auto& s = db_->session();
    StockCardService cards(s);
    const qint64 id = cards.create(card("K1", "Domates")).key;
    // Another workstation deletes it meanwhile.
    auto other = db_->openAnother();
    StockCardService(*other).remove(id);
    // The update is refused and does not insert the card again, so the table stays empty.
    const auto r = cards.update(id, card("K1", "Domates"));
    QVERIFY(!r.ok());
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS").toInt(), 0);
}

// Removing a card deletes only its Q_ITEMS row. Ledger rows, sale prices and Q_ITEMS_F_CHANGE rows
// keyed by the same code stay in place.
void TstStockCards::deleteKeepsLedger()
{
    auto& s = db_->session();
    StockCardService cards(s);
    const qint64 id = cards.create(card("K1", "Domates")).key;
    const qint64 other = cards.create(card("K2", "Biber")).key;
    move(s, "K1", "Ana Depo", 5000, 0);
    move(s, "K1", "Mutfak", 800, 200);
    s.exec("INSERT INTO Q_ITEMS_PRICES (KODU, ADI, FIYATADI, FIYAT) VALUES ('K1', 'Domates', 'Restoran', 5)");
    s.exec("INSERT INTO Q_ITEMS_F_CHANGE (KODU, AFIYAT) VALUES ('K1', 40)");
    QCOMPARE(cards.stockByDepartment("K1").size(), 2);

    cards.remove(id);
    // Only the removed card is gone; the other card still loads.
    QVERIFY(!cards.load(id));
    QVERIFY(cards.load(other));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE StokKodu = 'K1'").toInt(), 2);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_PRICES WHERE KODU = 'K1'").toInt(), 1);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_F_CHANGE WHERE KODU = 'K1'").toInt(), 1);
    // The stock queries join the card: its rows no longer show.
    QCOMPARE(cards.stockByDepartment("K1").size(), 0);
}

// Data set: K1 and K3 are stock cards, M1 is a material, P1 is an URUN=1 product and Y1 has
// YARIMAMUL=1; both P1 and Y1 have STOK 0. K1 gets three ledger rows across two months.
void TstStockCards::reads()
{
    auto& s = db_->session();
    StockCardService cards(s);
    cards.create(card("K1", "Domates"));
    core::Record material = card("M1", "Streç Film");
    material.set("MALZ", true);
    cards.create(material);
    cards.create(card("K3", "Patlıcan"));
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, URUN, STOK) VALUES ('P1', 'Çoban Salata', 1, 0)");
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, YARIMAMUL, STOK) VALUES ('Y1', 'Domates Sosu', 1, 0)");
    move(s, "K1", "Ana Depo", 5000, 0);
    move(s, "K1", "Mutfak", 800, 200);
    s.exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, department, Giren, Cikan, urun) "
        "VALUES ('2026-04-02 00:00:00', '09:00:00', 'Satış', 'K1', 'Mutfak', 0, 100, 0)");

    // The picker lists all but the products, without pictures.
    QStringList codes;
    for (const auto& r : cards.pickerRows())
        codes << r.text("KODU");
    // The picker keeps insertion order, leaves out only the product P1, and includes Y1.
    QCOMPARE(codes, (QStringList{"K1", "M1", "K3", "Y1"}));
    QVERIFY(!cards.pickerRows().columns->names().contains("resim", Qt::CaseInsensitive));

    // Stock items without one ledger row.
    codes.clear();
    for (const auto& r : cards.cardsWithoutMovements())
        codes << r.text("KODU");
    // K3 is the only stock card with no ledger row. M1 and Y1 also have none but are left out,
    // since neither has STOK 1.
    QCOMPARE(codes, QStringList{"K3"});

    const db::RowSet stock = cards.stockByDepartment("K1");
    QCOMPARE(stock.size(), 2);
    QCOMPARE(stock[0].text("department"), QString("Ana Depo"));
    QCOMPARE(stock[0].number("kalan"), 5000.0);
    QCOMPARE(stock[1].text("department"), QString("Mutfak"));
    // Mutfak's remainder is 800 in, minus 200 out, minus 100 out from the later sale, which gives
    // 500.
    QCOMPARE(stock[1].number("kalan"), 500.0);

    const db::RowSet months = cards.monthlyMovements("K1");
    QCOMPARE(months.size(), 3);
    // The last of the three monthly rows is the later month, holding the sale's 100 out.
    QCOMPARE(months[2].integer("yil"), 2026);
    QCOMPARE(months[2].number("cikan"), 100.0);

    QCOMPARE(StockCardService::reportSql().contains("AMBMIKTAR"), true);
    const db::RowSet sto = s.select(StockCardService::reportSql());
    // Returns the three cards made through the service, K1, M1 and K3, and not the directly
    // inserted P1 or Y1. The first column is URUN_ID and the last is AMBMIKTAR.
    QCOMPARE(sto.size(), 3);
    QCOMPARE(sto.columns->names().first().toUpper(), QString("URUN_ID"));
    QCOMPARE(sto.columns->names().last().toUpper(), QString("AMBMIKTAR"));
}

// A new card has no picture. A 300000-byte array that includes zero bytes must round-trip byte for
// byte, and saving an empty array clears the picture again.
void TstStockCards::picture()
{
    StockCardService cards(db_->session());
    const qint64 id = cards.create(card("K1", "Domates")).key;
    QVERIFY(cards.picture(id).isEmpty());
    QByteArray image(300000, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7 % 251);
    cards.setPicture(id, image);
    QCOMPARE(cards.picture(id), image);
    cards.setPicture(id, {});
    QVERIFY(cards.picture(id).isEmpty());
}

// Covers sale price lists and per-item prices through SalePriceService on the same session.
void TstStockCards::salePrices()
{
    auto& s = db_->session();
    inventory::SalePriceService prices(s);
    const auto list = prices.savePriceList(std::nullopt, "Restoran", "RST");
    QVERIFY(list.ok());
    // A list name of spaces only is refused, so just one list exists.
    QVERIFY(!prices.savePriceList(std::nullopt, "  ", "X").ok());
    QCOMPARE(prices.priceLists().size(), 1);

    inventory::SalePriceInput p{"K1", "Domates", "Restoran", 12.5, 8, 5, 0};
    const auto first = prices.savePrice(std::nullopt, p);
    QVERIFY(first.ok());
    // One price per list and item.
    auto again = prices.savePrice(std::nullopt, p);
    QVERIFY(!again.ok());
    p.listName.clear();
    QVERIFY(!prices.savePrice(std::nullopt, p).ok());
    // Changing its own row is fine.
    p = {"K1", "Domates", "Restoran", 13, 8, 5, 2};
    // Saving under the first price's own key passes the duplicate check. The new price 13 and the
    // last input value, 2, come back as FIYAT and ISKONTO2.
    QVERIFY(prices.savePrice(first.key, p).ok());
    const db::RowSet rows = prices.prices("K1", "Domates");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].number("FIYAT"), 13.0);
    QCOMPARE(rows[0].integer("ISKONTO2"), 2);
    // The price lookup matches on both code and name, so K1 under the name Biber finds nothing.
    QCOMPARE(prices.prices("K1", "Biber").size(), 0);
    prices.removePrice(first.key);
    QCOMPARE(prices.prices("K1", "Domates").size(), 0);
}

// Runs every private slot without a GUI application; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstStockCards)
#include "tst_stock_cards.moc"
