// Order requests, the sale price pick and the offer and order family on a
// real database: the quantity asked for a request, a confirmation written
// whole or not at all, the list of one day; what a price row gives; each
// member's lines, totals, discount total, checks and duplicate number, and
// that none of them touches the ledger, the accounts or the cash books.
#include "db/schema.h"
#include "db/values.h"
#include "documents/documents.h"
#include "inventory/ledger_writer.h"
#include "order_fixture.h"
#include "orders/offers.h"
#include "orders/order_requests.h"
#include "orders/sale_price_pick.h"
#include "test_db.h"

#include <QtTest>

using documents::DocumentService;
using orders::OfferMember;
using orders::OrderRequestService;
using orders::PendingRequest;
using orderstest::failOn;
using orderstest::stopFailing;
using testsupport::TestDatabase;

// Registers OfferMember with Qt's meta-type system so it can serve as a QTest data column and be
// read with QFETCH.
Q_DECLARE_METATYPE(OfferMember)

namespace {

int count(db::Session& s, const QString& sql)
{
    return s.scalar(sql).toInt();
}

db::Row row(const QStringList& columns, const QVariantList& values)
{
    // Builds a row from parallel lists of column names and values, with the column list shared.
    return db::Row(std::make_shared<const db::Columns>(columns), values);
}

// An item card as the order entry reads it.
db::Row item(const QString& code, const QString& name, const QString& unit = "KG", double price = 4.72)
{
    // The card row has no AMBMIKTAR column; BIRIMAGR is always 1000 and GRUP always Sebze.
    return row({"KODU", "ADI", "GRUP", "AFIYAT", "BIRIM", "BIRIMAGR"}, {code, name, "Sebze", price, unit, 1000});
}

PendingRequest pending(const QString& code, const QString& quantity)
{
    // The request is dereferenced unchecked, so quantity must be one that start accepts, such as
    // "2". The request is dated today.
    return *OrderRequestService::start(item(code, "Ürün " + code), quantity, QDate::currentDate()).request;
}

// The header boxes of an offer or order window.
core::Record offerHeader(const QString& number, const QString& state = "Yeni", const QString& account = "Müşteri A")
{
    // The default account, Müşteri A, matches the one customer init inserts; HESNO is left empty
    // and filled on save.
    core::Record r;
    r.set("tarih", QDate(2026, 3, 10));
    r.set("saat", QTime(9, 30, 0));
    r.set("HESADI", account);
    r.set("HESNO", QString());
    r.set("hesgrup", QString());
    r.set("fatno", number);
    r.set("Durum", state);
    r.set("ACK", QString("not"));
    r.set("vadetar", QVariant());
    r.set("VadeTutar", QVariant());
    r.set("Opsiyon", 7);
    r.set("iskonto", 2.5);
    return r;
}

// 10 KG at 4.00 without VAT, 18 % VAT, discounts 10 % and 5 %.
core::Record offerLine(const core::Record& h)
{
    // Starts from the header so the line carries the same date, state and account fields.
    core::Record r = h;
    r.set("StokKodu", "K1");
    r.set("StokAdi", "Domates");
    r.set("Grup", "Sebze");
    r.set("Birim", "KG");
    r.set("Olcu", "GR");
    r.set("Adet", 10.0);
    r.set("BIRIMMIK", 10000.0);
    r.set("Fiyat", 4.0);
    r.set("Tutar", 40.0);
    r.set("Kdv", 18.0);
    // The discounts apply one after the other: 40 less 10 % is 36, then 36 less 5 % is 34.20.
    r.set("ISKONTO1", 10.0);
    r.set("ISKONTO2", 5.0);
    r.set("lineDepartment", QString());
    r.set("totalTyped", false);
    return r;
}

}  // namespace

class TstOrders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { db_.reset(); }

    void quantityAnswers_data();
    void quantityAnswers();
    void requestFieldsCutToTheirWidths();
    void confirmWritesEveryRowOnceForItsDay();
    void failedConfirmationWritesNothingAndRetryWritesEachRowOnce();
    void badPendingQuantityRefusedBeforeAnyWrite();
    void wholeListRowsWrittenByTheirKey();
    void olderRequestDaysBecomeDates();

    void priceRowChoice_data();
    void priceRowChoice();
    void pricesAndStockOfOneItem();

    void offerLineTotalsAndDirection_data();
    void offerLineTotalsAndDirection();
    void offerSaveChecksAndDuplicates();

private:
    std::unique_ptr<TestDatabase> db_;
};

void TstOrders::init()
{
    db_ = TestDatabase::fresh();
    auto& s = db_->session();
    // The save looks this account up by name.
    s.exec("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES ('120.01.001', 'Müşteri A', 'Müşteri')");
    // Only K1 has a card; the other codes in the confirmation tests have none.
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, URUN, STOK) "
        "VALUES ('K1', 'Domates', 'Sebze', 'KG', 'GR', 1000, 4.72, 18, 0, 1)");
}

void TstOrders::quantityAnswers_data()
{
    QTest::addColumn<QVariant>("answer");  // null: Cancel
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("message");
    QTest::newRow("two") << QVariant("2") << true << QString();
    QTest::newRow("half") << QVariant("0.5") << true << QString();
    // An answer that is not a number is dropped without a message, just like Cancel.
    QTest::newRow("letters") << QVariant("abc") << false << QString();
    QTest::newRow("empty") << QVariant("") << false << QString();
    QTest::newRow("cancel") << QVariant() << false << QString();
    // A number that is not above zero is refused with a message.
    QTest::newRow("zero") << QVariant("0") << false << QString("MIKTAR HATALI");
    QTest::newRow("negative") << QVariant("-1") << false << QString("MIKTAR HATALI");
}

void TstOrders::quantityAnswers()
{
    QFETCH(QVariant, answer);
    QFETCH(bool, added);
    QFETCH(QString, message);
    const QDate today(2026, 3, 12);
    // A null answer is passed as nullopt, which is the Cancel case.
    const auto start = OrderRequestService::start(
        item("K1", "Domates"), answer.isNull() ? std::nullopt : std::optional<QString>(answer.toString()), today);
    QCOMPARE(bool(start.request), added);
    QCOMPARE(start.outcome.message(), message);
    if (added) {
        // An accepted request keeps the day as dd.MM.yyyy text and the quantity exactly as typed,
        // and holds the factor and price as text too.
        QCOMPARE(start.request->tarih, QString("12.03.2026"));
        QCOMPARE(start.request->adet, answer.toString());
        QCOMPARE(start.request->BIRIMAGR, QString("1000"));
        QCOMPARE(start.request->AFIYA, QString("4.72"));
    }
}

void TstOrders::requestFieldsCutToTheirWidths()
{
    // A name of 130 characters, a unit of 25, a quantity of 23 digits and a price with three
    // decimals.
    const auto start = OrderRequestService::start(item("K1", QString(130, QChar(u'Ş')), QString(25, 'P'), 1234567.891),
                                                  QString("12345678901234567890123"), QDate::currentDate());
    QVERIFY(start.request);
    // Each field is cut: the name to 100 characters, the unit to 20, the quantity to its first 20
    // characters and the price to two decimals.
    QCOMPARE(start.request->ADI.size(), 100);
    QCOMPARE(start.request->BIRIM.size(), 20);
    QCOMPARE(start.request->adet, QString("12345678901234567890"));
    QCOMPARE(start.request->AFIYA, QString("1234567.89"));
}

void TstOrders::confirmWritesEveryRowOnceForItsDay()
{
    auto& s = db_->session();
    OrderRequestService requests(s);
    // Nothing pending: nothing written.
    QVERIFY(requests.confirm({}).ok());
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ORDER_DETAY"), 0);
    // The same item twice, 2 and 3: two requests.
    QVERIFY(requests.confirm({pending("K1", "2"), pending("K1", "3")}).ok());
    const auto today = db::select(s, OrderRequestService::dayQuery(QDate::currentDate()));
    QCOMPARE(today.size(), 2);
    // BIRIMMIK holds the quantity asked, one row per request in the order given.
    QCOMPARE(today[0].number("BIRIMMIK"), 2.0);
    QCOMPARE(today[1].number("BIRIMMIK"), 3.0);
    QCOMPARE(today[0].number("BIRIMAGR"), 1000.0);
    QCOMPARE(today[0].number("AFIYAT"), 4.72);
    // SIPTAR is stored as a date, today's.
    QCOMPARE(db::fromDb(today[0].value("SIPTAR")).date(), QDate::currentDate());
    // The card's supplier and unit come from the server's own fill.
    QCOMPARE(today[0].text("AMBMIKTAR"), QString("GR"));
    // Another day has none.
    QVERIFY(db::select(s, OrderRequestService::dayQuery(QDate::currentDate().addDays(-1))).empty());
    // The whole list holds both rows.
    QCOMPARE(db::select(s, OrderRequestService::allQuery()).size(), 2);
}

void TstOrders::failedConfirmationWritesNothingAndRetryWritesEachRowOnce()
{
    auto& s = db_->session();
    QList<PendingRequest> rows;
    for (int i = 1; i <= 5; ++i)
        rows << pending(QString("K%1").arg(i), QString::number(i));
    // From here on, every insert of K3, the third of five, fails on the server.
    failOn(s, "K3");
    OrderRequestService requests(s);
    // The failure arrives as db::Error, and the two rows written before K3 are not kept either.
    QVERIFY_THROWS_EXCEPTION(db::Error, requests.confirm(rows));
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ORDER_DETAY"), 0);
    stopFailing(s);
    // With the trigger gone, the same list writes each of the five codes once.
    QVERIFY(requests.confirm(rows).ok());
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ORDER_DETAY"), 5);
    QCOMPARE(count(s, "SELECT COUNT(DISTINCT KODU) FROM Q_ORDER_DETAY"), 5);
}

void TstOrders::badPendingQuantityRefusedBeforeAnyWrite()
{
    auto& s = db_->session();
    QList<PendingRequest> rows{pending("K1", "2"), pending("K2", "1")};
    // The first row is valid, yet a bad quantity in any row refuses the whole list.
    rows[1].adet = "x";  // edited in the pending grid
    const core::Outcome refused = OrderRequestService(s).confirm(rows);
    QCOMPARE(refused.message(), QString("MIKTAR HATALI"));
    rows[1].adet = "1";
    // There is no 31 February, so the date check refuses, and neither call has written anything.
    rows[1].tarih = "31.02.2026";
    QCOMPARE(OrderRequestService(s).confirm(rows).message(), QString("TARIH HATALI"));
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ORDER_DETAY"), 0);
}

void TstOrders::wholeListRowsWrittenByTheirKey()
{
    auto& s = db_->session();
    OrderRequestService requests(s);
    QVERIFY(requests.confirm({pending("K1", "2"), pending("K1", "3")}).ok());
    const auto rows = db::select(s, OrderRequestService::allQuery());
    // Text with an apostrophe and a new quantity are written back under the row's own key,
    // SIP_ID1.
    const db::Row changed = rows[1].withValue("ISTEYEN", "Ayşe'nin mutfağı").withValue("BIRIMMIK", 7);
    QCOMPARE(requests.write(changed, QDate::currentDate()).key, rows[1].integer("SIP_ID1"));
    const auto after = db::select(s, OrderRequestService::allQuery());
    QCOMPARE(after[1].text("ISTEYEN"), QString("Ayşe'nin mutfağı"));
    QCOMPARE(after[1].number("BIRIMMIK"), 7.0);
    // The first row is unchanged.
    QCOMPARE(after[0].number("BIRIMMIK"), 2.0);
    // Removing by key leaves one row.
    QVERIFY(requests.remove(rows[0].integer("SIP_ID1")).ok());
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ORDER_DETAY"), 1);
}

void TstOrders::olderRequestDaysBecomeDates()
{
    // Requests written while the day was a text: the day they name, or none.
    auto t = TestDatabase::empty();
    auto& s = t->session();
    // The schema is brought only to version 20, where SIPTAR holds text.
    db::upgradeSchema(s, 20);
    // A day-first date, an ISO date and a word.
    for (const char* day : {"10.02.2026", "2026-02-11", "yarın"})
        s.exec("INSERT INTO Q_ORDER_DETAY (SIPTAR, KODU) VALUES (:d, 'K1')", {{"d", QString::fromUtf8(day)}});
    // Upgrading the rest turns the two dates into real dates and the word into null.
    db::upgradeSchema(s);
    const auto rows = s.select("SELECT SIPTAR FROM Q_ORDER_DETAY ORDER BY SIP_ID1");
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].date("SIPTAR"), QDate(2026, 2, 10));
    QCOMPARE(rows[1].date("SIPTAR"), QDate(2026, 2, 11));
    QVERIFY(rows[2].isNull("SIPTAR"));
    // The converted row is found by its day.
    QCOMPARE(db::select(s, OrderRequestService::dayQuery(QDate(2026, 2, 10))).size(), 1);
}

void TstOrders::priceRowChoice_data()
{
    QTest::addColumn<bool>("hasRow");
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("net");
    // With no price row, nothing is taken.
    QTest::newRow("empty list") << false << 0.0 << false << 0.0;
    QTest::newRow("below zero") << true << -1.0 << false << 0.0;
    // 21.60 with 8 % VAT included gives 21.60 / 1.08 = 20.00 net.
    QTest::newRow("21.60 at 8 %") << true << 21.60 << true << 20.00;
    // Unlike −1, a zero price is taken.
    QTest::newRow("zero is a price") << true << 0.0 << true << 0.0;
}

void TstOrders::priceRowChoice()
{
    QFETCH(bool, hasRow);
    QFETCH(double, price);
    QFETCH(bool, taken);
    QFETCH(double, net);
    std::optional<db::Row> current;
    if (hasRow)
        current = row({"FIYATADI", "FIYAT", "KDV", "ISKONTO1", "ISKONTO2"}, {"Perakende", price, 8, 5, 0});
    const auto choice = orders::SalePriceService::choice(current);
    QCOMPARE(bool(choice), taken);
    if (taken) {
        QCOMPARE(orders::netSalePrice(*choice), net);
        // Discount and VAT are copied from the row as they are.
        QCOMPARE(choice->discount1, 5.0);
        QCOMPARE(choice->vat, 8.0);
    }
}

void TstOrders::pricesAndStockOfOneItem()
{
    auto& s = db_->session();
    orders::SalePriceService prices(s);
    // No price rows yet.
    QVERIFY(prices.prices("K1").empty());
    s.exec("INSERT INTO Q_ITEMS_PRICES (KODU, FIYATADI, FIYAT, KDV, ISKONTO1) VALUES ('K1', 'Perakende', 21.6, 8, 5)");
    s.exec("INSERT INTO Q_ITEMS_PRICES (KODU, FIYATADI, FIYAT, KDV) VALUES ('K2', 'Perakende', 9, 8)");
    QCOMPARE(prices.prices("K1").size(), 1);
    // An empty code lists no prices, even though the table has rows.
    QVERIFY(prices.prices(QString()).empty());
    inventory::LedgerWriter ledger(s);
    // Three purchases of 1000, two of them into Mutfak.
    for (const char* department : {"Ana Depo", "Mutfak", "Mutfak"}) {
        inventory::LedgerRow r;
        r.date = QDate(2026, 3, 10);
        r.time = "10:00:00";
        r.kind = "Alış";
        r.item = "K1";
        r.itemName = "Domates";
        r.department = department;
        r.in = 1000;
        ledger.add(r);
    }
    const auto stock = prices.stock("K1");
    // One stock row per department; Mutfak, the second row, holds 2000.
    QCOMPARE(stock.size(), 2);
    QCOMPARE(stock[1].text("department"), QString("Mutfak"));
    QCOMPARE(stock[1].number("kalan"), 2000.0);
    // Mode 3 is known; 0 and 4 are not.
    QVERIFY(!orders::knownSalePriceMode(0));
    QVERIFY(orders::knownSalePriceMode(3));
    QVERIFY(!orders::knownSalePriceMode(4));
}

void TstOrders::offerLineTotalsAndDirection_data()
{
    QTest::addColumn<OfferMember>("member");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("in");
    // Per member: the document kind in tur, the Fgrup value, and whether lines go in through Giren
    // or out through Cikan.
    QTest::newRow("purchase offer") << OfferMember::PurchaseOffer << "Alış"
                                    << "1" << true;
    QTest::newRow("purchase order") << OfferMember::PurchaseOrder << "Alış"
                                    << "2" << true;
    QTest::newRow("sales offer") << OfferMember::SalesOffer << "Satış"
                                 << "1" << false;
    QTest::newRow("sales order") << OfferMember::SalesOrder << "Satış"
                                 << "2" << false;
}

void TstOrders::offerLineTotalsAndDirection()
{
    QFETCH(OfferMember, member);
    QFETCH(QString, kind);
    QFETCH(QString, group);
    QFETCH(bool, in);
    auto& s = db_->session();
    // Sum of row counts in the ledger, account, cash and item price-change tables. It must stay 0
    // through create, lines, save and removal.
    const QString untouched =
        "SELECT (SELECT COUNT(*) FROM Q_ITEMS_MOV) + (SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS) + "
        "(SELECT COUNT(*) FROM Q_KASA_DETAY) + (SELECT COUNT(*) FROM Q_KASA_DETAY2) + "
        "(SELECT COUNT(*) FROM Q_ITEMS_F_CHANGE)";
    DocumentService documents(s, orders::offerMember(member).documentClass);
    // Creating the document already lists it among the member's offers.
    const QString key = documents.create();
    const auto created = documents.header(key);
    QCOMPARE(created->text("tur"), kind);
    QCOMPARE(created->text("Fgrup"), group);
    QCOMPARE(db::select(s, orders::offersQuery(member)).size(), 1);

    const core::Record h = offerHeader("D-1");
    const core::Outcome added = documents.addLine(key, offerLine(h));
    QVERIFY2(added.ok(), qPrintable(added.message()));
    const auto line = documents.lines(key)[0];
    // 10 KG at 4.00, less 4.00 and 1.80 discount, is 34.20 net, and 18 % VAT on that is 6.156. So
    // Tutar = 40.356 → 40.36 and Fiyat = 40.36 / 10 = 4.036 → 4.04.
    QCOMPARE(line.number("Fiyat"), 4.04);
    QCOMPARE(line.number("Tutar"), 40.36);
    QCOMPARE(line.number("KdvTutari"), 6.156);
    QCOMPARE(line.number("ISKTUTAR1"), 4.0);
    QCOMPARE(line.number("ISKTUTAR2"), 1.8);
    // The quantity of 10000 GR goes to Giren for purchases and to Cikan for sales.
    QCOMPARE(line.number("Giren"), in ? 10000.0 : 0.0);
    QCOMPARE(line.number("Cikan"), in ? 0.0 : 10000.0);
    auto header = documents.header(key);
    // Header Tutar is Toplam less VAT, 40.36 − 6.156 = 34.204; VadeTutar is the discount total,
    // 4.0 + 1.8 = 5.8.
    QCOMPARE(header->number("Toplam"), 40.36);
    QCOMPARE(header->number("KDVTutar"), 6.156);
    QVERIFY(qAbs(header->number("Tutar") - 34.204) < 1e-9);
    QVERIFY(qAbs(header->number("VadeTutar") - 5.8) < 1e-9);

    // Saved: the lines keep their direction, the header its carried values.
    const documents::SaveResult saved = documents.save(key, h, "admin");
    QVERIFY2(saved.outcome.ok(), qPrintable(saved.outcome.message()));
    QVERIFY(saved.posted);
    header = documents.header(key);
    // HESNO is filled from the account name: 120.01.001 for Müşteri A.
    QCOMPARE(header->text("HESNO"), QString("120.01.001"));
    QCOMPARE(header->integer("Opsiyon"), 7);
    QCOMPARE(header->number("iskonto"), 2.5);
    // No delivery date: the order's date.
    QCOMPARE(db::fromDb(header->value("vadetar")).date(), QDate(2026, 3, 10));
    QCOMPARE(documents.lines(key)[0].number(in ? "Giren" : "Cikan"), 10000.0);

    // A line taken back for correction: its figures return, the totals go.
    const auto taken = documents.takeBackLine(key, line.integer("S_ID"));
    QVERIFY(taken.outcome.ok());
    // The boxes get back the figures as typed, price 4.0 and amount 40.0, before VAT and
    // discounts.
    QCOMPARE(*taken.boxes.number("Fiyat"), 4.0);
    QCOMPARE(*taken.boxes.number("Tutar"), 40.0);
    // Added back, this is the only line, since the taken-back line left the document.
    QVERIFY(documents.addLine(key, offerLine(h)).ok());
    // Removing the only line: every total and the discount total back to 0.
    QVERIFY(documents.removeLine(key, documents.lines(key)[0].integer("S_ID")).ok());
    header = documents.header(key);
    for (const char* c : {"Tutar", "KDVTutar", "Toplam", "VadeTutar"})
        QCOMPARE(header->number(c), 0.0);

    // Nothing reached the ledger, accounts, cash books or price changes, and the card price is
    // still 4.72.
    QCOMPARE(count(s, untouched), 0);
    QCOMPARE(s.scalar("SELECT AFIYAT FROM Q_ITEMS WHERE KODU = 'K1'").toDouble(), 4.72);
}

void TstOrders::offerSaveChecksAndDuplicates()
{
    auto& s = db_->session();
    DocumentService salesOrders(s, documents::DocumentClass::SalesOrder);
    DocumentService purchaseOffers(s, documents::DocumentClass::PurchaseOffer);
    const QString first = salesOrders.create();
    // A line without a state is refused before anything is written.
    QCOMPARE(salesOrders.addLine(first, offerLine(offerHeader("D-1", ""))).message(), QString("Durum Boş Olamaz!!!"));
    QVERIFY(salesOrders.lines(first).empty());
    QCOMPARE(salesOrders.save(first, offerHeader("D-1", ""), "admin").outcome.message(),
             QString("Durum Boş Olamaz!!!"));
    // Save checks run in order: state, then internal number, then account. Each header here lacks
    // just one of them.
    QCOMPARE(salesOrders.save(first, offerHeader(""), "admin").outcome.message(), QString("Dahili Nosu Boş Olamaz!!!"));
    QCOMPARE(salesOrders.save(first, offerHeader("D-1", "Yeni", ""), "admin").outcome.message(),
             QString("Cari Seçiniz!!!"));
    // A box that held no number refuses the line by its caption.
    core::Record bad = offerLine(offerHeader("D-1"));
    // The box holds text that is not a number, and the refusal names the box by its caption Kdv%.
    bad.set("Kdv", QVariant::fromValue(core::UnreadableNumber{"1,8"}));
    QCOMPARE(salesOrders.addLine(first, bad).message(), QString("Kdv% Geçerli Bir Sayı Olmalı !!!"));
    QVERIFY(salesOrders.save(first, offerHeader("D-1"), "admin").outcome.ok());

    // The same internal number for the same account, in any member.
    const QString second = purchaseOffers.create();
    // D-1 for Müşteri A is refused across members, and the refused number is not kept on the
    // header.
    QCOMPARE(purchaseOffers.save(second, offerHeader("D-1"), "admin").outcome.message(),
             QString("Bu Dahili Nosu İle Daha Önce Giriş Yapılmış"));
    QVERIFY(purchaseOffers.header(second)->text("fatno").isEmpty());
    QVERIFY(purchaseOffers.save(second, offerHeader("D-2"), "admin").outcome.ok());
    // Saving the first again with its own number is no duplicate.
    QVERIFY(salesOrders.save(first, offerHeader("D-1"), "admin").outcome.ok());
    // Deleting takes the lines along.
    QVERIFY(salesOrders.addLine(first, offerLine(offerHeader("D-1"))).ok());
    // Removing the document also deletes its lines from Q_SIPARIS_DETAY.
    QVERIFY(salesOrders.remove(first).ok());
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_SIPARIS_DETAY"), 0);
}

QTEST_GUILESS_MAIN(TstOrders)
#include "tst_orders.moc"
