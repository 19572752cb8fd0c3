// Direct stock entry on a real database: a typed line with its checks, its
// VAT and the card's price, deleting only direct entries, and weighed goods
// read from scale barcodes, received or moved between departments.
#include "documents/documents.h"
#include "documents/stock_entry.h"
#include "ledger_check.h"
#include "test_db.h"

#include <QtTest>

using documents::ScaleEntry;
using documents::StockEntryService;
using testsupport::TestDatabase;

namespace {

// Every entry's empty date and its "Saat" come from this fixed moment through the service's clock,
// so the expected date and "14:25:30" hold whenever the test runs.
const QDateTime kNow(QDate(2026, 3, 12), QTime(14, 25, 30));

// A line of `quantity` KG of tomatoes at `price`, 8 % VAT, into the main store.
core::Record entry(const QVariant& quantity, const QVariant& price, const QString& department = "Ana Depo")
{
    core::Record r;
    r.set("Department", department);
    r.set("tarih", QDate());
    r.set("HESADI", "Tedarikçi A");
    r.set("StokKodu", "K1");
    r.set("StokAdi", "Domates");
    r.set("Grup", "Sebze");
    r.set("Birim", "KG");
    r.set("Olcu", "GR");
    r.set("Adet", quantity);
    // BIRIMMIK is the quantity in the card's GR at 1000 per KG, so 3 KG becomes 3000, which is
    // what Giren later shows; a null quantity stays null, so the missing-quantity check finds no
    // number at all.
    r.set("BIRIMMIK", quantity.isNull() ? QVariant() : QVariant(quantity.toDouble() * 1000));
    r.set("Fiyat", price);
    // Tutar is left empty so the service works the amount out from price and quantity; a test that
    // sets it checks that a typed total is kept.
    r.set("Tutar", QVariant());
    r.set("Kdv", 8);
    r.set("vatExcluded", false);
    r.set("keepCardPrice", false);
    return r;
}

// Counts movement rows by default; any other count query can be passed in instead.
int rows(db::Session& s, const QString& sql = "SELECT COUNT(*) FROM Q_ITEMS_MOV")
{
    return s.scalar(sql).toInt();
}

// Sums every remaining-stock row for the code and department; COALESCE makes a pair with no rows
// read 0 instead of null.
double stock(db::Session& s, const QString& code, const QString& department)
{
    return s
        .scalar("SELECT COALESCE(SUM(kalan), 0) FROM Q_KALANS WHERE StokKodu = :k AND department = :d",
                {{"k", code}, {"d", department}})
        .toDouble();
}

}  // namespace

class TstStockEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void checks_data();
    void checks();
    void lineWithVatAndCardPrice();
    void keepingTheCardPrice();
    void nameNotInTheListKeepsTheTypedTotal();
    void onlyDirectEntriesAreDeleted();
    void readingScaleBarcodes_data();
    void readingScaleBarcodes();
    void receivingWeighedGoods();
    void movingWeighedGoods();

private:
    // A fresh database for each test, so counts such as rows(s) == 0 hold at each test's start.
    std::unique_ptr<TestDatabase> db_;
    // Built on db_'s session in init and given the fixed clock there.
    std::unique_ptr<StockEntryService> entries_;
};

void TstStockEntry::init()
{
    db_ = TestDatabase::fresh();
    auto& s = db_->session();
    for (const char* d : {"Ana Depo", "Mutfak"})
        s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES (:d)", {{"d", QString::fromUtf8(d)}});
    s.exec("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES ('320.01.001', 'Tedarikçi A', 'Tedarikçi')");
    // K1's card holds 1000 GR to a KG, price 4.72 and VAT 18; the tests check whether these stay
    // or change after a line.
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, URUN) "
        "VALUES ('K1', 'Domates', 'Sebze', 'KG', 'GR', 1000, 4.72, 18, 0)");
    // A weighed item counted in kilograms: one purchase unit is one base unit.
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, URUN) "
        "VALUES ('20012', 'Kıyma', 'Et', 'KG', 'KG', 1, 400, 1, 0)");
    // The scale layout the barcode tests read with: "2001201250" gives code 20012, then 01 kilos
    // and 250 grams, which is 1.25 kg.
    s.exec("INSERT INTO Q_TERAZI_PAR (Baslama, stokkodu, kilo, gram, barkodsayisi) VALUES (1, 5, 2, 3, 13)");
    entries_ = std::make_unique<StockEntryService>(s);
    // Set right after the service is made, so every date and time the service stamps is kNow.
    entries_->setClock([] { return kNow; });
}

void TstStockEntry::cleanup()
{
    QString why;
    // Runs after every test: whatever a test wrote or refused, the stored balances must agree with
    // the movement ledger, and why carries any difference into the failure message.
    QVERIFY2(testsupport::balancesMatchLedger(db_->session(), &why), qPrintable(why));
    // The service is released first, before the database whose session it was made with.
    entries_.reset();
    db_.reset();
}

void TstStockEntry::checks_data()
{
    QTest::addColumn<QVariant>("quantity");
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    // The price is asked for first, then the department.
    QTest::newRow("no price, no department") << QVariant(2.0) << QVariant() << ""
                                             << "Fiyat Boş Olamaz!!!"
                                             << "Fiyat";
    // With a price present but no department, the department check is the one that answers.
    QTest::newRow("no department") << QVariant(2.0) << QVariant(10.0) << ""
                                   << "Departman Boş Olamaz!!!"
                                   << "Department";
    // A missing or zero quantity is refused with no message, only the field to focus, so no dialog
    // caption is checked for these rows.
    QTest::newRow("no quantity") << QVariant() << QVariant(10.0) << "Ana Depo"
                                 << ""
                                 << "Adet";
    QTest::newRow("quantity 0") << QVariant(0.0) << QVariant(10.0) << "Ana Depo"
                                << ""
                                << "Adet";
    // A value that is not a number gets a message of its own, unlike an empty or zero one.
    QTest::newRow("quantity no number") << QVariant::fromValue(core::UnreadableNumber{}) << QVariant(10.0) << "Ana Depo"
                                        << "Miktar Geçerli Bir Sayı Olmalı !!!"
                                        << "Adet";
}

void TstStockEntry::checks()
{
    QFETCH(QVariant, quantity);
    QFETCH(QVariant, price);
    QFETCH(QString, department);
    QFETCH(QString, message);
    QFETCH(QString, field);
    const core::Outcome result = entries_->add(entry(quantity, price, department));
    QVERIFY(!result.ok());
    QCOMPARE(result.message(), message);
    QCOMPARE(result.field(), field);
    // The caption exists only alongside a message; the two silent quantity refusals skip this
    // check.
    if (!message.isEmpty())
        QCOMPARE(result.refusal->caption, QString("D I K K A T ..."));
    auto& s = db_->session();
    // A refusal writes nothing: no movement, no price history row, and K1's card still at 4.72.
    QCOMPARE(rows(s), 0);
    QCOMPARE(rows(s, "SELECT COUNT(*) FROM Q_ITEMS_F_CHANGE"), 0);
    QCOMPARE(s.scalar("SELECT AFIYAT FROM Q_ITEMS WHERE KODU = 'K1'").toDouble(), 4.72);
}

void TstStockEntry::lineWithVatAndCardPrice()
{
    auto& s = db_->session();
    // A line already listed: the price history keeps its number.
    const core::Outcome first = entries_->add(entry(1.0, 5.0));
    QVERIFY(first.ok());
    core::Record line = entry(3.0, 10.0);
    line.set("vatExcluded", true);  // "Kdv hariç"
    // currentLine points at the line already in the list, so the history row's fno is that first
    // line's key.
    line.set("currentLine", first.key);
    const core::Outcome added = entries_->add(line);
    QVERIFY(added.ok());
    const auto row = s.selectOne("SELECT * FROM Q_ITEMS_MOV WHERE S_ID = :id", {{"id", added.key}});
    // The price is typed without VAT: 10 × 1.08 = 10.8 becomes both the line's price and its
    // afiyat.
    QCOMPARE(row->number("Fiyat"), 10.8);
    QCOMPARE(row->number("afiyat"), 10.8);
    QCOMPARE(row->number("Tutar"), 30.0);  // price x quantity as typed, without VAT
    // VAT is worked on the typed amount: 30 × 8 % = 2.4.
    QCOMPARE(row->number("KdvTutari"), 2.4);
    // Giren is in the card's smaller unit: 3 KG × 1000 = 3000 GR; Cikan stays 0 for a purchase.
    QCOMPARE(row->number("Giren"), 3000.0);
    QCOMPARE(row->number("Cikan"), 0.0);
    QCOMPARE(row->text("Islem"), QString("Alış"));
    QVERIFY(row->text("fno").isEmpty());
    QVERIFY(row->text("irsno").isEmpty());
    // HESNO and hesgrup are found in Q_CUSTOMER from the typed name "Tedarikçi A".
    QCOMPARE(row->text("HESNO"), QString("320.01.001"));
    QCOMPARE(row->text("hesgrup"), QString("Tedarikçi"));
    QCOMPARE(row->date("tarih"), kNow.date());  // an empty date is today
    QCOMPARE(row->text("Saat"), QString("14:25:30"));
    // The card takes the price with VAT; MINFIYAT and KDV stay.
    const auto card = s.selectOne("SELECT AFIYAT, KDV, MINFIYAT FROM Q_ITEMS WHERE KODU = 'K1'");
    QCOMPARE(card->number("AFIYAT"), 10.8);
    // The card's KDV stays 18 although the line carried 8.
    QCOMPARE(card->number("KDV"), 18.0);
    const auto history = s.selectOne("SELECT * FROM Q_ITEMS_F_CHANGE ORDER BY 1 DESC LIMIT 1");
    QCOMPARE(history->number("AFIYAT"), 10.8);
    QCOMPARE(history->date("TARIH"), kNow.date());
    QCOMPARE(history->text("fno"), QString::number(first.key));
    QCOMPARE(history->text("HESADI"), QString("Tedarikçi A"));
    // 1000 GR from the first line plus 3000 from this one.
    QCOMPARE(stock(s, "K1", "Ana Depo"), 4000.0);
    // A direct entry books no account rows and no cash-desk rows.
    QCOMPARE(rows(s, "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS"), 0);
    QCOMPARE(rows(s, "SELECT COUNT(*) FROM Q_KASA_DETAY"), 0);
}

void TstStockEntry::keepingTheCardPrice()
{
    auto& s = db_->session();
    core::Record line = entry(2.0, 10.0);
    line.set("keepCardPrice", true);
    QVERIFY(entries_->add(line).ok());
    // With keepCardPrice the line is still written, but the card keeps 4.72 and no price history
    // row appears.
    QCOMPARE(s.scalar("SELECT AFIYAT FROM Q_ITEMS WHERE KODU = 'K1'").toDouble(), 4.72);
    QCOMPARE(rows(s, "SELECT COUNT(*) FROM Q_ITEMS_F_CHANGE"), 0);
    QCOMPARE(rows(s), 1);
}

void TstStockEntry::nameNotInTheListKeepsTheTypedTotal()
{
    auto& s = db_->session();
    core::Record line = entry(2.0, 10.0);
    line.set("StokAdi", "Domates (salkım)");
    line.set("Tutar", 25.0);
    const core::Outcome added = entries_->add(line);
    QVERIFY(added.ok());
    const auto row = s.selectOne("SELECT Tutar, KdvTutari FROM Q_ITEMS_MOV WHERE S_ID = :id", {{"id", added.key}});
    // The typed 25 is kept instead of 2 × 10 = 20, and VAT is worked from it: 25 × 8 % = 2.
    QCOMPARE(row->number("Tutar"), 25.0);
    QCOMPARE(row->number("KdvTutari"), 2.0);
}

void TstStockEntry::onlyDirectEntriesAreDeleted()
{
    auto& s = db_->session();
    const qint64 direct = entries_->add(entry(2.0, 10.0)).key;
    // A waybill's line and a transfer row are not this window's to delete.
    documents::DocumentService waybills(s, documents::DocumentClass::Waybill);
    const QString waybill = waybills.create();
    core::Record w = entry(1.0, 5.0);
    w.set("tur", "Alış");
    w.set("Tarih", QDate(2026, 3, 10));
    QVERIFY(waybills.addLine(waybill, w).ok());
    const qint64 waybillLine = waybills.lines(waybill)[0].integer("S_ID");
    QVERIFY(entries_->transfer({"2001202000", "Ana Depo", "Mutfak", {}}).ok());
    // The transfer writes two movement rows; the smaller S_ID is taken as one of them.
    const qint64 transferRow = s.scalar("SELECT MIN(S_ID) FROM Q_ITEMS_MOV WHERE Islem = 'Transfer'").toLongLong();

    for (const qint64 id : {waybillLine, transferRow}) {
        const core::Outcome refused = entries_->remove(id);
        QCOMPARE(refused.message(), QString("Yalnızca Doğrudan Stok Giriş Hareketleri Buradan Silinebilir!!!"));
        // Four rows stay after each refusal: the direct entry, the waybill line and the transfer's
        // two rows.
        QCOMPARE(rows(s), 4);
    }
    const double price = s.scalar("SELECT AFIYAT FROM Q_ITEMS WHERE KODU = 'K1'").toDouble();
    // Removing the direct line leaves the other three rows.
    QVERIFY(entries_->remove(direct).ok());
    QCOMPARE(rows(s), 3);
    // The card keeps the price the line gave it.
    QCOMPARE(s.scalar("SELECT AFIYAT FROM Q_ITEMS WHERE KODU = 'K1'").toDouble(), price);
}

void TstStockEntry::readingScaleBarcodes_data()
{
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("quantity");
    // Too short for the scale layout, so nothing is read.
    QTest::newRow("8 characters") << "20012012" << false << "" << 0.0;
    QTest::newRow("1.250 kg") << "2001201250" << true << "20012" << 1.25;
    // A longer barcode reads from the same positions: 03 kilos and 500 grams give 3.5, and the
    // trailing digits do not change it.
    QTest::newRow("13 digits") << "2001203500123" << true << "20012" << 3.5;
    // An unknown code still reads, but with an empty code and quantity 0.
    QTest::newRow("unknown code") << "9999901250" << true << "" << 0.0;
}

void TstStockEntry::readingScaleBarcodes()
{
    QFETCH(QString, barcode);
    QFETCH(bool, read);
    QFETCH(QString, code);
    QFETCH(double, quantity);
    const auto item = entries_->readBarcode(barcode);
    // A null result means the barcode was not read at all.
    QCOMPARE(bool(item), read);
    if (!item)
        return;
    QCOMPARE(item->code, code);
    QCOMPARE(item->quantity, quantity);
    if (!code.isEmpty()) {
        QCOMPARE(item->name, QString("Kıyma"));
        QCOMPARE(item->base.value_or(-1), quantity);  // factor 1
    }
}

void TstStockEntry::receivingWeighedGoods()
{
    auto& s = db_->session();
    // Each of these fails before anything is written: an empty barcode and a code no card has both
    // fail on the item name, an empty department fails on the department, and 00 kilos with 000
    // grams fails on the quantity.
    const struct {
        ScaleEntry entry;
        const char* message;
    } refused[] = {{{"", "Ana Depo", {}, {}}, "STOKAD Boş Olamaz!!!"},
                   {{"9999901250", "Ana Depo", {}, {}}, "STOKAD Boş Olamaz!!!"},  // no card has the code
                   {{"2001201250", "", {}, {}}, "Departman Boş Olamaz!!!"},
                   {{"2001200000", "Ana Depo", {}, {}}, "ADET Boş Olamaz!!!"}};
    for (const auto& r : refused) {
        QCOMPARE(entries_->receive(r.entry).message(), QString::fromUtf8(r.message));
        QCOMPARE(rows(s), 0);
    }
    // A given date replaces today's; the barcode carries no price, so the amount is 0.
    const core::Outcome received = entries_->receive({"2001201250", "Ana Depo", {}, QDate(2026, 3, 11)});
    QVERIFY(received.ok());
    const auto row = s.selectOne("SELECT * FROM Q_ITEMS_MOV WHERE S_ID = :id", {{"id", received.key}});
    QCOMPARE(row->text("Islem"), QString("Alış"));
    QCOMPARE(row->text("StokKodu"), QString("20012"));
    QCOMPARE(row->text("StokAdi"), QString("Kıyma"));
    QCOMPARE(row->text("Grup"), QString("Et"));
    QCOMPARE(row->number("Adet"), 1.25);
    // Kıyma's card counts 1 KG per KG, so Giren equals Adet, 1.25.
    QCOMPARE(row->number("Giren"), 1.25);
    QCOMPARE(row->date("tarih"), QDate(2026, 3, 11));
    QCOMPARE(row->number("Tutar"), 0.0);
    QCOMPARE(stock(s, "20012", "Ana Depo"), 1.25);
}

void TstStockEntry::movingWeighedGoods()
{
    auto& s = db_->session();
    // An empty target would book the goods into a department named "".
    QCOMPARE(entries_->transfer({"2001202000", "Ana Depo", "", {}}).message(), QString("Departman Boş Olamaz!!!"));
    // An empty source department is refused the same way.
    QCOMPARE(entries_->transfer({"2001202000", "", "Mutfak", {}}).message(), QString("Departman Boş Olamaz!!!"));
    QCOMPARE(rows(s), 0);
    // The weight digits 02 and 000 read as 2 kg.
    QVERIFY(entries_->transfer({"2001202000", "Ana Depo", "Mutfak", {}}).ok());
    QCOMPARE(rows(s, "SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE Islem = 'Transfer'"), 2);
    QCOMPARE(stock(s, "20012", "Mutfak"), 2.0);
    // The transfer is not refused for lack of stock: Ana Depo, which held nothing, drops to -2.
    QCOMPARE(stock(s, "20012", "Ana Depo"), -2.0);
    // The incoming row is the one in Mutfak; it carries Giren and Adet of 2 and no Cikan.
    const auto in = s.selectOne("SELECT Giren, Cikan, Adet FROM Q_ITEMS_MOV WHERE department = 'Mutfak'");
    QCOMPARE(in->number("Giren"), 2.0);
    QCOMPARE(in->number("Cikan"), 0.0);
    QCOMPARE(in->number("Adet"), 2.0);
}

QTEST_GUILESS_MAIN(TstStockEntry)
#include "tst_stock_entry.moc"
