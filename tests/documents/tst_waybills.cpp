// Purchase waybills on a real database: totals that move with each line,
// taking a line back for correction, the postings of a save, the duplicate
// number, deleting (also a waybill an invoice has taken over), the report's
// statement, and stock and supplier balance before and after the invoice.
#include "documents/document_lists.h"
#include "documents/documents.h"
#include "ledger_check.h"
#include "test_db.h"

#include <QtTest>

using documents::DocumentClass;
using documents::DocumentService;
using testsupport::TestDatabase;

namespace {

// A fixed clock handed to the service through setClock, so every stamp the waybill writes is the
// same on each run; the invoices in the later tests run one minute after it.
const QDateTime kNow(QDate(2026, 3, 12), QTime(14, 25, 30));
// The date of every header and line; it lies inside the March period of report_data and outside
// the April one.
const QDate kDay(2026, 3, 10);

// The header boxes of a waybill of `account` with the printed number `number`.
core::Record header(const QString& number = "W-1", const QString& account = "Tedarikçi A", const QString& kind = "Alış")
{
    // Boxes that no test varies are still set, empty or null, so each header carries the same
    // columns whichever boxes a test later changes.
    core::Record r;
    r.set("Tarih", kDay);
    r.set("saat", QTime(9, 30, 0));
    r.set("tur", kind);
    r.set("Department", "Ana Depo");
    r.set("HESADI", account);
    r.set("HESNO", QString());
    r.set("irsno", number);
    r.set("KASAADI", QString());
    r.set("odemetipi", QString());
    r.set("ACK", QString());
    r.set("odenek", QVariant());
    return r;
}

// Takes the header by value and returns a copy with a cash box and payment type; savePostsByKind
// shows that such a save also writes one cash posting of the total.
core::Record paid(core::Record h)
{
    h.set("KASAADI", "Merkez Kasa");
    h.set("odemetipi", "NAKIT");
    return h;
}

// A line of `quantity` KG of tomatoes (1,000 GR each) at `price` a KG without VAT.
core::Record line(const core::Record& h, double quantity, double price, double vat = 18, double d1 = 0, double d2 = 0)
{
    // A line starts as a copy of the header, so it carries all of the header's boxes besides its
    // own.
    core::Record r = h;
    r.set("StokKodu", "K1");
    r.set("StokAdi", "Domates");
    r.set("Grup", "Sebze");
    r.set("Birim", "KG");
    r.set("Olcu", "GR");
    r.set("Adet", quantity);
    // Quantity in grams at 1,000 GR per KG: 10 KG gives 10,000, the stock figure
    // stockAndBalanceBeforeAndAfterTheInvoice expects.
    r.set("BIRIMMIK", quantity * 1000);
    r.set("Fiyat", price);
    // The net amount without VAT: 10 KG at 5 gives 50.
    r.set("Tutar", quantity * price);
    r.set("Kdv", vat);
    // A discount of 0 is stored as a null QVariant, not as the number 0.
    r.set("ISKONTO1", d1 == 0 ? QVariant() : QVariant(d1));
    r.set("ISKONTO2", d2 == 0 ? QVariant() : QVariant(d2));
    r.set("lineDepartment", QString());
    r.set("totalTyped", false);
    return r;
}

int count(db::Session& s, const QString& sql, const QString& key = {})
{
    // Only a null key, the default, sends no parameters, so SQL without :k (as in
    // invoicedWaybillIsKept's counts) runs; any other key is bound as :k.
    return s.scalar(sql, key.isNull() ? db::Params{} : db::Params{{"k", key}}).toInt();
}

double stock(db::Session& s)
{
    // Sums kalan for K1 in Ana Depo; COALESCE turns "no rows" into 0 instead of null.
    return s.scalar("SELECT COALESCE(SUM(kalan), 0) FROM Q_KALANS WHERE StokKodu = 'K1' AND department = 'Ana Depo'")
        .toDouble();
}

// Σ Borc − Σ Alacak of the supplier's movements.
double balance(db::Session& s)
{
    // The supplier is the account inserted first in init, Tedarikçi A; with no movements the
    // result is 0.
    return s
        .scalar(
            "SELECT COALESCE(SUM(Borc), 0) - COALESCE(SUM(Alacak), 0) FROM Q_CUSTOMER_DETAILS "
            "WHERE HESNO = '320.01.001'")
        .toDouble();
}

// An open purchase invoice "F-1" made from the waybill `waybill`; its key.
QString invoiceOf(DocumentService& invoices, const QString& waybill)
{
    // Returns an empty string if the pull or the save fails, and callers test for that with
    // isEmpty.
    const QString invoice = invoices.create();
    if (!invoices.pullWaybill(invoice, waybill, "ayse").ok())
        return {};
    // The invoice header reuses the waybill's boxes but swaps the waybill number and its Tarih for
    // the invoice's own fatno and lower-case tarih.
    core::Record h = header();
    h.remove("irsno");
    h.remove("Tarih");
    h.set("tarih", kDay);
    h.set("fatno", "F-1");
    h.set("Durum", documents::kOpen);
    // Only a save that reports it posted yields the key; anything else returns a null string.
    return invoices.save(invoice, h, "ayse").posted ? invoice : QString();
}

}  // namespace

// QtTest calls init before and cleanup after each test function, so each one starts from a fresh
// database with the same cards.
class TstWaybills : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void totalsMoveWithTheLines();
    void takingBackALine_data();
    void takingBackALine();
    void correctionNeverLeavesANegativeTotal();
    void savePostsByKind();
    void duplicateNumberOfTheSameAccount();
    void deleting();
    void invoicedWaybillIsKept();
    void report_data();
    void report();
    void reportNeedsBothDates();
    void stockAndBalanceBeforeAndAfterTheInvoice();

private:
    // cleanup resets waybills_ before db_, because the service is built on db_'s session.
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<DocumentService> waybills_;
};

void TstWaybills::init()
{
    // A new database for each test function, so counts of all rows in a table (as in
    // invoicedWaybillIsKept) see only that test's documents.
    db_ = TestDatabase::fresh();
    auto& s = db_->session();
    // Ana Depo is every header's department; Mutfak serves as a line department and as the
    // department of the second waybill in report.
    for (const char* d : {"Ana Depo", "Mutfak"})
        s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES (:d)", {{"d", QString::fromUtf8(d)}});
    // Two suppliers, so one waybill number can be reused under another account and the report can
    // filter by HESNO.
    s.exec("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES ('320.01.001', 'Tedarikçi A', 'Tedarikçi')");
    s.exec("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES ('320.01.002', 'Tedarikçi B', 'Tedarikçi')");
    // The cash box and payment type that paid() writes into a header.
    s.exec("INSERT INTO Q_KASA (KASAADI, KASANO) VALUES ('Merkez Kasa', '1')");
    s.exec("INSERT INTO Q_ODEMETIPI (odemetipi) VALUES ('NAKIT')");
    // AFIYAT includes VAT: the line at 2 a KG in totalsMoveWithTheLines rewrites it to 2 × 1.18 =
    // 2.36.
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, URUN) "
        "VALUES ('K1', 'Domates', 'Sebze', 'KG', 'GR', 1000, 4.72, 18, 0)");
    waybills_ = std::make_unique<DocumentService>(s, DocumentClass::Waybill);
    // The lambda returns the same kNow on each call, so stamps do not depend on the wall clock.
    waybills_->setClock([] { return kNow; });
}

void TstWaybills::cleanup()
{
    QString why;
    // Each test ends with the ledger check; a mismatch fails that test with the reason the check
    // wrote into why.
    QVERIFY2(testsupport::balancesMatchLedger(db_->session(), &why), qPrintable(why));
    waybills_.reset();
    db_.reset();
}

void TstWaybills::totalsMoveWithTheLines()
{
    const QString key = waybills_->create();
    const auto totals = [&] {
        const auto h = waybills_->header(key);
        return QList<double>{h->number("Tutar"), h->number("KDVTutar"), h->number("Toplam")};
    };
    const auto added = waybills_->addLine(key, line(header(), 10, 5));
    QVERIFY(added.ok());
    // 10 KG at 5 is 50 net, 18 % VAT is 9, total 59.
    QCOMPARE(totals(), (QList<double>{50, 9, 59}));
    // The card's price always follows the line, whatever the line asks.
    core::Record keep = line(header(), 1, 2);
    keep.set("keepCardPrice", true);
    QVERIFY(waybills_->addLine(key, keep).ok());
    QCOMPARE(db_->session().scalar("SELECT AFIYAT FROM Q_ITEMS WHERE KODU = 'K1'").toDouble(), 2.36);
    // 50 + 2 = 52 net, 9 + 0.36 = 9.36 VAT, 61.36 in all.
    QCOMPARE(totals(), (QList<double>{52, 9.36, 61.36}));
    // Each total is brought to two decimals only while at most 999: the net
    // 1,052.005 stays, the VAT 189.3609 becomes 189.36.
    QVERIFY(waybills_->addLine(key, line(header(), 1, 1000.005)).ok());
    QCOMPARE(totals()[0], 1052.005);
    QCOMPARE(totals()[1], 189.36);
    // The total adds the unrounded net and the rounded VAT: 1,052.005 + 189.36 = 1,241.365.
    QCOMPARE(totals()[2], 1241.365);

    // Removing every line by its S_ID brings all three totals back to 0.
    for (const db::Row& r : waybills_->lines(key))
        QVERIFY(waybills_->removeLine(key, r.integer("S_ID")).ok());
    QCOMPARE(totals(), (QList<double>{0, 0, 0}));
    QCOMPARE(waybills_->lines(key).size(), 0);
}

void TstWaybills::takingBackALine_data()
{
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("d1");
    QTest::addColumn<double>("d2");
    QTest::addColumn<double>("price0");  // the price box that comes back
    // In every row price0 equals the entered price, whatever the discounts, because the line comes
    // back at its price without VAT and discounts.
    QTest::newRow("plain") << 10.0 << 5.0 << 0.0 << 0.0 << 5.0;
    QTest::newRow("two discounts") << 10.0 << 4.0 << 10.0 << 5.0 << 4.0;
    QTest::newRow("a second discount alone") << 2.0 << 7.5 << 0.0 << 5.0 << 7.5;
}

// A line taken back and added again is the line it was: its price comes back
// without VAT and discounts, not as the VAT-inclusive price it was stored with.
void TstWaybills::takingBackALine()
{
    QFETCH(double, quantity);
    QFETCH(double, price);
    QFETCH(double, d1);
    QFETCH(double, d2);
    QFETCH(double, price0);
    const QString key = waybills_->create();
    QVERIFY(waybills_->addLine(key, line(header(), quantity, price, 18, d1, d2)).ok());
    const db::Row before = waybills_->lines(key)[0];
    // The header total with the single line, compared again after the line is added back.
    const auto total = waybills_->header(key)->number("Toplam");

    // The answer carries an outcome and the boxes to fill the entry form again; the line itself
    // leaves the document.
    const auto taken = waybills_->takeBackLine(key, before.integer("S_ID"));
    QVERIFY(taken.outcome.ok());
    QCOMPARE(waybills_->lines(key).size(), 0);
    QCOMPARE(waybills_->header(key)->number("Toplam"), 0.0);
    QCOMPARE(taken.boxes.numberOr("Fiyat", 0), price0);
    QCOMPARE(taken.boxes.numberOr("Adet", 0), quantity);
    QCOMPARE(taken.boxes.text("StokAdi"), QString("Domates"));
    QCOMPARE(taken.boxes.text("Grup"), QString("Sebze"));

    // The price is 0 here, so the price of the line added again comes only from the boxes handed
    // back.
    core::Record again = line(header(), quantity, 0, 18);
    for (const QString& c : taken.boxes.columns())
        again.set(c, taken.boxes.value(c));
    QVERIFY(waybills_->addLine(key, again).ok());
    const db::Row after = waybills_->lines(key)[0];
    // Each stored column of the new line must match the old one to within 1e-9.
    for (const char* c : {"Fiyat", "Tutar", "KdvTutari", "ISKTUTAR1", "ISKTUTAR2", "BIRIMMIK", "Giren"})
        QVERIFY2(qAbs(after.number(c) - before.number(c)) < 1e-9, c);
    QCOMPARE(waybills_->header(key)->number("Toplam"), total);
}

void TstWaybills::correctionNeverLeavesANegativeTotal()
{
    auto& s = db_->session();
    const QString key = waybills_->create();
    QVERIFY(waybills_->addLine(key, line(header(), 10, 5)).ok());
    // A header behind its lines (written elsewhere): taking the 59 off would go below 0.
    s.exec("UPDATE Q_WAYBIL SET Toplam = 20, Tutar = 17, KDVTutar = 3 WHERE irs_key = :k", {{"k", key}});
    QVERIFY(waybills_->takeBackLine(key, waybills_->lines(key)[0].integer("S_ID")).outcome.ok());
    const auto h = waybills_->header(key);
    QCOMPARE((QList<double>{h->number("Tutar"), h->number("KDVTutar"), h->number("Toplam")}), (QList<double>{0, 0, 0}));
    // Another document's line is not taken back.
    const QString other = waybills_->create();
    QVERIFY(waybills_->addLine(other, line(header("W-2"), 1, 1)).ok());
    // The line belongs to other, so taking it back through key fails and the line stays where it
    // is.
    QVERIFY(!waybills_->takeBackLine(key, waybills_->lines(other)[0].integer("S_ID")).outcome.ok());
    QCOMPARE(waybills_->lines(other).size(), 1);
}

void TstWaybills::savePostsByKind()
{
    auto& s = db_->session();
    const QString key = waybills_->create();
    QVERIFY(waybills_->addLine(key, line(header(), 10, 5)).ok());
    // Two rounds: a second save replaces the postings, leaving one account row and one cash row,
    // not two of each.
    for (int round = 0; round < 2; ++round) {
        const auto saved = waybills_->save(key, paid(header()), "ayse");
        QVERIFY(saved.outcome.ok());
        QVERIFY(saved.posted);
        QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE irsno = :k", key), 1);
        QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_KASA_DETAY WHERE FDETAY = :k", key), 1);
    }
    const auto account = s.selectOne("SELECT * FROM Q_CUSTOMER_DETAILS WHERE irsno = :k", {{"k", key}});
    // The account posting of a waybill carries no amount on either side, which is why balance()
    // stays 0 until the invoice.
    QCOMPARE(account->number("Borc"), 0.0);
    QCOMPARE(account->number("Alacak"), 0.0);
    QCOMPARE(account->text("detay"), QString("Alış Irsaliyesi"));
    QCOMPARE(account->text("HESNO"), QString("320.01.001"));
    const auto cash = s.selectOne("SELECT * FROM Q_KASA_DETAY WHERE FDETAY = :k", {{"k", key}});
    // The cash posting carries the waybill's total of 59 on the Borc side.
    QCOMPARE(cash->number("Borc"), 59.0);
    QCOMPARE(cash->number("Alacak"), 0.0);
    QCOMPARE(cash->text("detay"), QString("W-1  Irsaliye Ödeme"));
    QCOMPARE(cash->text("HESADI"), QString("Merkez Kasa"));

    // A sale posts nothing and leaves the window open; the earlier postings go.
    const auto sale = waybills_->save(key, paid(header("W-1", "Tedarikçi A", "Satış")), "ayse");
    QVERIFY(sale.outcome.ok());
    QVERIFY(!sale.posted);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE irsno = :k", key), 0);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_KASA_DETAY WHERE FDETAY = :k", key), 0);
    QCOMPARE(waybills_->header(key)->text("tur"), QString("Satış"));
    // The save leaves the totals as the lines moved them.
    QCOMPARE(waybills_->header(key)->number("Toplam"), 59.0);

    // The checks come first: a refused save writes nothing.
    core::Record noNumber = paid(header(""));
    const auto refused = waybills_->save(key, noNumber, "mehmet");
    QCOMPARE(refused.outcome.message(), QString("Irsaliye Nosu Boş Olamaz!!!"));
    // The refused save by another user left the user stamp of the last accepted save.
    QCOMPARE(waybills_->header(key)->text("emp"), QString("ayse"));
    QCOMPARE(waybills_->header(key)->text("irsno"), QString("W-1"));
}

void TstWaybills::duplicateNumberOfTheSameAccount()
{
    // The second waybill with that number is the one the number clashes with.
    const QString first = waybills_->create();
    QVERIFY(waybills_->save(first, header("W-7"), "ayse").posted);
    const QString second = waybills_->create();
    QVERIFY(waybills_->save(second, header("W-8"), "ayse").posted);
    const QString third = waybills_->create();
    QVERIFY(waybills_->save(third, header("W-9"), "ayse").posted);
    const QString fourth = waybills_->create();
    // The fourth waybill takes the number of the third under the same account and is refused.
    QCOMPARE(waybills_->save(fourth, header("W-9"), "ayse").outcome.message(),
             QString("Bu Irsaliye Nosu İle Daha Önce Giriş Yapılmış"));
    // The refused number was not written into the fourth header.
    QVERIFY(waybills_->header(fourth)->text("irsno").isEmpty());
    // Another account may have the number; the waybill itself may be saved again.
    QVERIFY(waybills_->save(fourth, header("W-9", "Tedarikçi B"), "ayse").posted);
    // The third waybill saved again under its own number is not a clash with itself.
    QVERIFY(waybills_->save(third, header("W-9"), "ayse").posted);
}

void TstWaybills::deleting()
{
    auto& s = db_->session();
    const QString key = waybills_->create();
    QVERIFY(waybills_->addLine(key, line(header(), 10, 5)).ok());
    // Both waybills are saved with a cash box, so each has a stock movement, an account posting
    // and a cash posting to delete.
    QVERIFY(waybills_->save(key, paid(header()), "ayse").posted);
    const QString other = waybills_->create();
    QVERIFY(waybills_->addLine(other, line(header("W-2"), 1, 5)).ok());
    QVERIFY(waybills_->save(other, paid(header("W-2")), "ayse").posted);

    // Removing a waybill deletes its header, its stock movements and both postings that carry its
    // key.
    QVERIFY(waybills_->remove(key).ok());
    QVERIFY(!waybills_->header(key));
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE irsno = :k", key), 0);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE irsno = :k", key), 0);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_KASA_DETAY WHERE FDETAY = :k", key), 0);
    // The other waybill keeps everything.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE irsno = :k", other), 1);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE irsno = :k", other), 1);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_KASA_DETAY WHERE FDETAY = :k", other), 1);
}

void TstWaybills::invoicedWaybillIsKept()
{
    auto& s = db_->session();
    const QString key = waybills_->create();
    QVERIFY(waybills_->addLine(key, line(header(), 10, 5)).ok());
    QVERIFY(waybills_->save(key, paid(header()), "ayse").posted);
    // A separate service for purchase invoices on the same session, with a clock one minute after
    // the waybill's.
    DocumentService invoices(s, DocumentClass::PurchaseInvoice);
    invoices.setClock([] { return kNow.addSecs(60); });
    const QString invoice = invoiceOf(invoices, key);
    QVERIFY(!invoice.isEmpty());

    // Row counts of all four tables, with no key, taken before and after each refusal to show that
    // nothing was written.
    const auto everything = [&] {
        return QList<int>{count(s, "SELECT COUNT(*) FROM Q_WAYBIL"), count(s, "SELECT COUNT(*) FROM Q_ITEMS_MOV"),
                          count(s, "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS"),
                          count(s, "SELECT COUNT(*) FROM Q_KASA_DETAY")};
    };
    const QList<int> before = everything();
    const auto refused = waybills_->remove(key);
    QVERIFY(!refused.ok());
    QVERIFY(refused.message().contains("Faturaya Aktarılmış"));
    QCOMPARE(everything(), before);
    // Its lines are the invoice's too: neither removed nor taken back here.
    const qint64 lineId = waybills_->lines(key)[0].integer("S_ID");
    QVERIFY(!waybills_->removeLine(key, lineId).ok());
    QVERIFY(!waybills_->takeBackLine(key, lineId).outcome.ok());
    // Saving it again would stamp another kind or account into the invoice's lines.
    QCOMPARE(waybills_->save(key, header("W-1", "Tedarikçi A", "Satış"), "ayse").outcome.message(),
             QString("Bu Irsaliye Faturaya Aktarılmış, Değiştirilemez!!!"));
    // The stock line still carries the kind "Alış" after the refused save with "Satış".
    QCOMPARE(s.scalar("SELECT Islem FROM Q_ITEMS_MOV WHERE S_ID = :id", {{"id", lineId}}).toString(), QString("Alış"));
    QCOMPARE(everything(), before);
    QCOMPARE(waybills_->header(key)->number("Toplam"), 59.0);
    // Once the invoice is gone, the waybill may go.
    QVERIFY(invoices.remove(invoice).ok());
    QVERIFY(waybills_->remove(key).ok());
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ITEMS_MOV"), 0);
}

void TstWaybills::report_data()
{
    // Each row gives the report parameters and the number of rows the query must return for the
    // three lines that report() writes.
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<int>("rows");
    const QDate from(2026, 3, 1);
    const QDate to(2026, 3, 31);
    const QVariantMap period{{"BasTarih", from}, {"SonTarih", to}};
    // Adds the March period to the given map; insert overwrites, so the period wins over any date
    // of the same key.
    const auto with = [&](QVariantMap more) {
        for (auto it = period.cbegin(); it != period.cend(); ++it)
            more.insert(it.key(), it.value());
        return more;
    };
    // Without a kind the query finds nothing, although the period holds three lines.
    QTest::newRow("no kind") << with({}) << 0;
    // Three rows: the two lines of W-1 and the one line of W-5.
    QTest::newRow("every department") << with({{"tur", "Alış"}}) << 3;
    QTest::newRow("one department") << with({{"tur", "Alış"}, {"Department", "Mutfak"}}) << 1;
    QTest::newRow("one account") << with({{"tur", "Alış"}, {"HESNO", "320.01.002"}}) << 1;
    QTest::newRow("kind no waybill keeps") << with({{"tur", "İade Giden"}}) << 0;
    // The April period lies after kDay, so nothing is found.
    QTest::newRow("outside the period") << QVariantMap{{"BasTarih", QDate(2026, 4, 1)},
                                                       {"SonTarih", QDate(2026, 4, 30)},
                                                       {"tur", "Alış"}}
                                        << 0;
}

void TstWaybills::report()
{
    QFETCH(QVariantMap, params);
    QFETCH(int, rows);
    auto& s = db_->session();
    const QString a = waybills_->create();
    QVERIFY(waybills_->addLine(a, line(header(), 10, 5)).ok());
    // A second line on the same waybill whose own department is Mutfak, while the header stays in
    // Ana Depo.
    core::Record kitchen = line(header(), 2, 3);
    kitchen.set("lineDepartment", "Mutfak");
    QVERIFY(waybills_->addLine(a, kitchen).ok());
    QVERIFY(waybills_->save(a, header(), "ayse").posted);
    // A waybill of the kitchen's own, from the other supplier.
    const QString b = waybills_->create();
    core::Record hb = header("W-5", "Tedarikçi B");
    hb.set("Department", "Mutfak");
    QVERIFY(waybills_->addLine(b, line(hb, 1, 5)).ok());
    QVERIFY(waybills_->save(b, hb, "ayse").posted);

    // The parameters must pass the check before the query is built from them.
    QVERIFY(documents::checkWaybillReport(params).ok());
    const db::RowSet found = db::select(s, documents::waybillReportQuery(params));
    QCOMPARE(found.size(), rows);
    // Only the three-row case checks the order: W-1's first line first, with its net of 50, and
    // the header total 59 plus 2 × 3 at 18 % VAT, 7.08.
    if (rows == 3) {
        QCOMPARE(found[0].text("irsno"), QString("W-1"));
        QCOMPARE(found[0].number("genTop"), 50.0);
        QCOMPARE(found[0].number("Toplam"), 59.0 + 7.08);
        QCOMPARE(found[2].text("HESADI"), QString("Tedarikçi B"));
    }
}

void TstWaybills::reportNeedsBothDates()
{
    const QDate day(2026, 3, 1);
    // Only the end date, only the start date, and neither; each one gets the same refusal.
    for (const QVariantMap& p : {QVariantMap{{"SonTarih", day}}, QVariantMap{{"BasTarih", day}}, QVariantMap{}}) {
        const core::Outcome checked = documents::checkWaybillReport(p);
        QCOMPARE(checked.message(), QString("Başlangıç ve Bitiş Tarihi Boş Olamaz !!!"));
        // A refused outcome carries its refusal, whose caption is read here.
        QCOMPARE(checked.refusal->caption, QString("D I K K A T ..."));
    }
}

void TstWaybills::stockAndBalanceBeforeAndAfterTheInvoice()
{
    auto& s = db_->session();
    const QString key = waybills_->create();
    QVERIFY(waybills_->addLine(key, line(header(), 10, 5)).ok());
    // Saved without a cash box, so only the account posting and the stock movement are written.
    QVERIFY(waybills_->save(key, header(), "ayse").posted);
    // 10 KG at 1,000 GR each enters as 10,000.
    QCOMPARE(stock(s), 10000.0);
    QCOMPARE(balance(s), 0.0);  // the waybill shows without an amount

    DocumentService invoices(s, DocumentClass::PurchaseInvoice);
    invoices.setClock([] { return kNow.addSecs(60); });
    const QString invoice = invoiceOf(invoices, key);
    QVERIFY(!invoice.isEmpty());
    // The goods entered once; the invoice owes the supplier its total.
    QCOMPARE(stock(s), 10000.0);
    // Σ Borc − Σ Alacak is now −59: the supplier's movements hold the invoice total of 59 more on
    // the Alacak side.
    QCOMPARE(balance(s), -59.0);
    QCOMPARE(invoices.header(invoice)->number("Toplam"), 59.0);
}

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TstWaybills)
#include "tst_waybills.moc"
