// The sales invoice on a real database: its line figures, its postings by
// kind and state, saving twice, deleting, the waybills it may pull in, the
// stock and balances it leaves in the views, the list that ignores the
// branch, and what the printed invoice reads.
#include "documents/document_lists.h"
#include "documents/documents.h"
#include "ledger_check.h"
#include "sales/sales_invoice_print.h"
#include "test_db.h"

#include <QtTest>

using documents::DocumentClass;
using documents::DocumentService;
using testsupport::TestDatabase;

namespace {

// Fixed instant returned by every service clock set in this file, so whatever the services stamp
// with the current time does not change between runs.
const QDateTime kNow(QDate(2026, 3, 12), QTime(14, 25, 30));
const QDate kDay(2026, 3, 10);

// The header boxes of a sale to "Müşteri C".
core::Record header(const QString& state, const QString& kind = QStringLiteral("Satış"))
{
    // Boxes with no value are still set, empty or null, so the record carries each header field;
    // postings() and others add KASAADI and odemetipi on top when a cash desk is wanted.
    core::Record r;
    r.set("tarih", kDay);
    r.set("saat", QTime(9, 30, 0));
    r.set("tur", kind);
    r.set("Department", "Ana Depo");
    r.set("HESADI", "Müşteri C");
    r.set("HESNO", "120.01.001");
    r.set("fatno", "S-1");
    r.set("Durum", state);
    r.set("KASAADI", QString());
    r.set("odemetipi", QString());
    r.set("vadetar", QDate());
    r.set("ACK", QString());
    r.set("Opsiyon", QVariant());
    r.set("iskonto", QVariant());
    return r;
}

// A line of `quantity` KG of tomatoes (1,000 GR each) at `price` a KG.
core::Record line(const core::Record& h, double quantity, double price, double vat, bool vatIncluded = false)
{
    // Starts from the header so each line also carries the header's fields (date, kind, account,
    // number, state) alongside its own.
    core::Record r = h;
    r.set("StokKodu", "K1");
    r.set("StokAdi", "Domates");
    r.set("Grup", "Sebze");
    r.set("Birim", "KG");
    r.set("Olcu", "GR");
    r.set("Adet", quantity);
    // The item card stores 1,000 GR per KG, so 2 KG gives BIRIMMIK 2000, the figure later read
    // back as Cikan.
    r.set("BIRIMMIK", quantity * 1000);
    r.set("Fiyat", price);
    // Net of VAT as typed: 2 × 10 gives 20, and the service adds the VAT to it (20 + 8 % = 21.6).
    r.set("Tutar", quantity * price);
    r.set("Kdv", vat);
    r.set("ISKONTO1", QVariant());
    r.set("ISKONTO2", QVariant());
    r.set("lineDepartment", QString());
    // True means `price` already includes VAT; totalTyped false means the amount was not typed by
    // hand.
    r.set("vatIncluded", vatIncluded);
    r.set("totalTyped", false);
    return r;
}

}  // namespace

class TstSalesInvoices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void lineFigures_data();
    void lineFigures();
    void postings_data();
    void postings();
    void savedTwiceDeletedOnce();
    void pullsOnlySalesWaybills();
    void viewsAfterOneInvoice();
    void listIgnoresTheBranch();
    void printedDatasets();

private:
    // Runs a single-value query on the test session; a NULL result reads as 0 through
    // QVariant::toInt.
    int count(const QString& sql, const db::Params& p = {}) { return db_->session().scalar(sql, p).toInt(); }
    QString waybill(const QString& kind, const QString& number);

    // One fresh database per test function, made in init() and dropped in cleanup().
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<DocumentService> sales_;
};

void TstSalesInvoices::init()
{
    // Seeds one department, a customer with tax office, tax number and address (needed by the
    // printed address), a supplier for purchase waybills, a cash desk, a payment type and item K1
    // with purchase price 4.72 and sale price 10.80 at 8 %.
    db_ = TestDatabase::fresh();
    auto& s = db_->session();
    s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES ('Ana Depo')");
    s.exec(
        "INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup, Verda, Verno, Adres) "
        "VALUES ('120.01.001', 'Müşteri C', 'Müşteri', 'Kadıköy', '1234567890', 'Moda Cad. 5 İstanbul')");
    s.exec("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES ('320.01.001', 'Tedarikçi A', 'Tedarikçi')");
    s.exec("INSERT INTO Q_KASA (KASAADI, KASANO) VALUES ('Merkez Kasa', '1')");
    s.exec("INSERT INTO Q_ODEMETIPI (odemetipi) VALUES ('NAKIT')");
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, SFIYAT, KDV, URUN) "
        "VALUES ('K1', 'Domates', 'Sebze', 'KG', 'GR', 1000, 4.72, 10.80, 8, 0)");
    // Every sales test goes through this one service.
    sales_ = std::make_unique<DocumentService>(s, DocumentClass::SalesInvoice);
    // The service's clock is pinned to kNow.
    sales_->setClock([] { return kNow; });
}

void TstSalesInvoices::cleanup()
{
    QString why;
    // After each test the account and cash balances must agree with the ledger rows, so every row
    // a test posts or deletes must leave both sides consistent.
    QVERIFY2(testsupport::balancesMatchLedger(db_->session(), &why), qPrintable(why));
    sales_.reset();
    db_.reset();
}

void TstSalesInvoices::lineFigures_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("vatIncluded");
    QTest::addColumn<double>("netPrice");
    QTest::addColumn<double>("netAmount");
    // Price 10 without VAT: Fiyat is stored as 10 × 1.08 = 10.8, the net columns keep 10 and 20,
    // and Tutar is 20 + 1.6 = 21.6.
    QTest::newRow("price without VAT") << 10.0 << false << 10.0 << 20.0;
    // The boxes are stored as typed: with VAT.
    QTest::newRow("Kdv Dahil, 10.80 typed") << 10.8 << true << 10.8 << 21.6;
}

void TstSalesInvoices::lineFigures()
{
    QFETCH(double, price);
    QFETCH(bool, vatIncluded);
    QFETCH(double, netPrice);
    QFETCH(double, netAmount);
    // The line is added to an unsaved document; the header passed to line() has no state, which is
    // enough for the line figures.
    const QString key = sales_->create();
    QVERIFY(sales_->addLine(key, line(header({}), 2, price, 8, vatIncluded)).ok());
    const auto m = sales_->lines(key)[0];
    // Both rows end at the same gross amount and VAT: 2 × 10.8 = 21.6, of which 1.6 is VAT.
    QCOMPARE(m.number("Tutar"), 21.6);
    QVERIFY(std::abs(m.number("KdvTutari") - 1.6) < 1e-9);
    QCOMPARE(m.number("Fiyat"), 10.8);
    // A sale takes stock out: 2 KG become 2000 GR in Cikan and nothing in Giren.
    QCOMPARE(m.number("Cikan"), 2000.0);
    QCOMPARE(m.number("Giren"), 0.0);
    // Row one gives 10 and 20; row two keeps the typed 10.8 and 21.6 in the columns named for
    // prices without VAT.
    QCOMPARE(m.number("kdvsizfiyfat"), netPrice);
    QCOMPARE(m.number("kdvsiztutfat"), netAmount);
    // A sale never touches the card.
    QCOMPARE(db_->session().scalar("SELECT AFIYAT FROM Q_ITEMS WHERE KODU = 'K1'").toDouble(), 4.72);
    // No purchase price change is logged either.
    QCOMPARE(count("SELECT COUNT(*) FROM Q_ITEMS_F_CHANGE"), 0);
}

void TstSalesInvoices::postings_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("desk");
    QTest::addColumn<bool>("posted");  // the window closes
    QTest::addColumn<double>("debit");
    QTest::addColumn<double>("credit");
    QTest::addColumn<double>("cashIn");  // -1: no account row / no cash row
    // Open sale: one account row with the debit only and no cash row.
    QTest::newRow("open") << "Satış" << "Açık" << true << true << 21.6 << 0.0 << -1.0;
    QTest::newRow("closed with desk") << "Satış" << "Kapalı" << true << true << 21.6 << 21.6 << 21.6;
    QTest::newRow("closed without desk") << "Satış" << "Kapalı" << false << true << 21.6 << 21.6 << -1.0;
    QTest::newRow("return sent, closed") << "İade Edilen" << "Kapalı" << true << true << 21.6 << 21.6 << 21.6;
    // A blank state saves without posting, so neither an account row nor a cash row appears.
    QTest::newRow("no state") << "Satış" << "" << true << false << -1.0 << -1.0 << -1.0;
    // A purchase kind on the sales invoice saves but posts nothing.
    QTest::newRow("another kind") << "Alış" << "Kapalı" << true << false << -1.0 << -1.0 << -1.0;
}

void TstSalesInvoices::postings()
{
    QFETCH(QString, kind);
    QFETCH(QString, state);
    QFETCH(bool, desk);
    QFETCH(bool, posted);
    QFETCH(double, debit);
    QFETCH(double, credit);
    QFETCH(double, cashIn);
    auto& s = db_->session();
    const QString key = sales_->create();
    core::Record h = header(state, kind);
    // Only with a desk and payment type does a closed invoice put the paid amount into the cash
    // desk.
    if (desk) {
        h.set("KASAADI", "Merkez Kasa");
        h.set("odemetipi", "NAKIT");
    }
    QVERIFY(sales_->addLine(key, line(h, 2, 10, 8)).ok());
    const auto result = sales_->save(key, h, "ayse");
    QVERIFY(result.outcome.ok());
    QCOMPARE(result.posted, posted);
    // The account row is found by the invoice key in fno; -1 in the table means the row must not
    // exist.
    const auto row = s.selectOne("SELECT * FROM Q_CUSTOMER_DETAILS WHERE fno = :k", {{"k", key}});
    // The sentinel decides: a debit of -1 expects no row, any value from 0 up expects exactly this
    // row.
    QCOMPARE(row.has_value(), debit >= 0);
    if (row) {
        QCOMPARE(row->number("Borc"), debit);
        QCOMPARE(row->number("Alacak"), credit);
        QCOMPARE(row->text("Detay"), "S-1 " + kind + " Faturası");
    }
    // The cash row is linked by the key in FDETAY; a sale takes money in, so only Alacak is set.
    const auto cash = s.selectOne("SELECT * FROM Q_KASA_DETAY WHERE FDETAY = :k", {{"k", key}});
    QCOMPARE(cash.has_value(), cashIn >= 0);
    if (cash) {
        QCOMPARE(cash->number("Alacak"), cashIn);
        QCOMPARE(cash->number("Borc"), 0.0);
    }
    // Every sales line leaves stock, whatever the kind.
    QCOMPARE(sales_->lines(key)[0].number("Cikan"), 2000.0);
}

void TstSalesInvoices::savedTwiceDeletedOnce()
{
    const QString key = sales_->create();
    core::Record h = header(documents::kClosed);
    h.set("KASAADI", "Merkez Kasa");
    h.set("odemetipi", "NAKIT");
    QVERIFY(sales_->addLine(key, line(h, 2, 10, 8)).ok());
    // Saving the same closed invoice a second time must also report it as posted.
    QVERIFY(sales_->save(key, h, "ayse").posted);
    QVERIFY(sales_->save(key, h, "ayse").posted);
    const db::Params k{{"k", key}};
    // After two saves there is still one row per table, so a save replaces the previous postings
    // instead of adding to them.
    QCOMPARE(count("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE fno = :k", k), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_KASA_DETAY WHERE FDETAY = :k", k), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE fno = :k", k), 1);
    // "&Sil": header, account rows, lines and cash rows.
    QVERIFY(sales_->remove(key).ok());
    QCOMPARE(count("SELECT COUNT(*) FROM Q_INVOICE WHERE Fno = :k", k), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE fno = :k", k), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_KASA_DETAY WHERE FDETAY = :k", k), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE fno = :k", k), 0);
}

QString TstSalesInvoices::waybill(const QString& kind, const QString& number)
{
    // A second service of the waybill class on the same session, with the same pinned clock.
    DocumentService waybills(db_->session(), DocumentClass::Waybill);
    waybills.setClock([] { return kNow; });
    const QString key = waybills.create();
    core::Record w = header({}, kind);
    // A waybill has no invoice number; it is numbered by irsno and dated by Tarih instead.
    w.remove("fatno");
    w.set("Tarih", kDay);
    w.set("irsno", number);
    // A purchase waybill goes to the supplier, any other kind to the customer.
    w.set("HESADI", kind == "Alış" ? "Tedarikçi A" : "Müşteri C");
    w.set("HESNO", kind == "Alış" ? "320.01.001" : "120.01.001");
    // A sales waybill's kind posts nothing; it is saved all the same.
    const auto added = waybills.addLine(key, line(w, 3, 10, 8));
    const auto saved = waybills.save(key, w, "ayse").outcome;
    // On failure the reasons are logged and an empty key is returned, which the caller's isEmpty
    // check turns into a failure.
    if (!added.ok() || !saved.ok()) {
        qWarning() << kind << added.message() << saved.message();
        return {};
    }
    return key;
}

void TstSalesInvoices::pullsOnlySalesWaybills()
{
    auto& s = db_->session();
    const QString purchase = waybill("Alış", "W-1");
    const QString sale = waybill("Satış", "W-2");
    QVERIFY(!purchase.isEmpty() && !sale.isEmpty());
    // Lists the irsno of every waybill the pull query offers to an invoice of class c, in query
    // order.
    const auto offered = [&](DocumentClass c) {
        QStringList numbers;
        for (const db::Row& r : db::select(s, documents::waybillsToPullQuery(c)))
            numbers << r.text("irsno");
        return numbers;
    };
    // A sales invoice is offered only the sales waybill W-2, while a purchase invoice is offered
    // both.
    QCOMPARE(offered(DocumentClass::SalesInvoice), QStringList{"W-2"});
    QCOMPARE(offered(DocumentClass::PurchaseInvoice), (QStringList{"W-1", "W-2"}));

    // A purchase waybill is refused even by its key; its receipt stays a receipt.
    const QString key = sales_->create();
    // Pulling by the purchase waybill's key is refused, and the invoice stays without lines.
    QVERIFY(!sales_->pullWaybill(key, purchase, "ayse").ok());
    QCOMPARE(sales_->lines(key).size(), 0);
    // The refused waybill's stock row still takes 3 KG in as 3000 GR.
    QCOMPARE(s.scalar("SELECT Giren FROM Q_ITEMS_MOV WHERE irsno = :k", {{"k", purchase}}).toDouble(), 3000.0);

    // A sales waybill's lines become the invoice's, still leaving stock.
    QVERIFY(sales_->pullWaybill(key, sale, "ayse").ok());
    // The one pulled line keeps its 3000 GR out and the waybill key in irsno.
    const auto lines = sales_->lines(key);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].number("Cikan"), 3000.0);
    QCOMPARE(lines[0].text("irsno"), sale);
    // Saved as open with a fresh header; the pulled line stays on the invoice afterwards.
    QVERIFY(sales_->save(key, header(documents::kOpen), "ayse").posted);
    QCOMPARE(sales_->lines(key)[0].number("Cikan"), 3000.0);
    // 3 KG at 10 is 30, plus 8 % VAT = 32.4.
    QCOMPARE(sales_->header(key)->number("Toplam"), 32.4);
}

void TstSalesInvoices::viewsAfterOneInvoice()
{
    auto& s = db_->session();
    // Seeds 10 KG (10000 GR) into stock the day before, so the sales below have stock to leave.
    s.exec(
        "INSERT INTO Q_ITEMS_MOV (StokKodu, StokAdi, department, tarih, Islem, Giren, Cikan, Olcu, BIRIMMIK) "
        "VALUES ('K1', 'Domates', 'Ana Depo', :d, 'Alış', 10000, 0, 'GR', 10000)",
        {{"d", QDateTime(kDay.addDays(-1), QTime(8, 0))}});
    const QString key = sales_->create();
    core::Record h = header(documents::kClosed);
    h.set("KASAADI", "Merkez Kasa");
    h.set("odemetipi", "NAKIT");
    QVERIFY(sales_->addLine(key, line(h, 2, 10, 8)).ok());
    QVERIFY(sales_->save(key, h, "ayse").posted);
    // A second, open invoice S-2 of 1 KG that stays owed.
    const QString open = sales_->create();
    core::Record o = header(documents::kOpen);
    o.set("fatno", "S-2");
    QVERIFY(sales_->addLine(open, line(o, 1, 10, 8)).ok());
    QVERIFY(sales_->save(open, o, "ayse").posted);

    // Stock left: 10000 − 2000 − 1000 = 7000 GR.
    const double stock =
        s.scalar("SELECT kalan FROM Q_KALANS WHERE StokKodu = 'K1' AND department = 'Ana Depo'").toDouble();
    const double customer =
        s.scalar("SELECT Bakiye FROM Q_CUSTOMER_debt_total WHERE HESNO = '120.01.001'").toDouble();
    const double desk =
        s.scalar("SELECT SUM(Alacak) - SUM(Borc) FROM Q_KASA_SORGU WHERE HESADI = 'Merkez Kasa'").toDouble();
    // 10 KG in, 2 + 1 sold; the paid sale leaves the balance, the open one
    // stays owed; the desk took the paid one in.
    QCOMPARE(stock, 7000.0);
    // The paid sale's debit and credit cancel; the open one remains: 1 × 10 × 1.08 = 10.8.
    QVERIFY(std::abs(customer - 10.8) < 1e-9);
    // The desk holds only the paid sale: 2 × 10 × 1.08 = 21.6.
    QVERIFY(std::abs(desk - 21.6) < 1e-9);
    // Prints the three figures together with the database engine in use.
    qInfo().noquote() << QString("%1: Domates %2 GR in Ana Depo; Müşteri C Bakiye %3; Merkez Kasa %4")
                             .arg(testsupport::testEngine() == db::Engine::Postgres ? "PostgreSQL" : "SQLite")
                             .arg(stock)
                             .arg(customer)
                             .arg(desk);
}

void TstSalesInvoices::listIgnoresTheBranch()
{
    auto& s = db_->session();
    // Two open invoices, both saved under the default branch.
    for (const char* number : {"S-1", "S-2"}) {
        const QString key = sales_->create();
        core::Record h = header(documents::kOpen);
        h.set("fatno", QString::fromUtf8(number));
        QVERIFY(sales_->addLine(key, line(h, 1, 10, 8)).ok());
        QVERIFY(sales_->save(key, h, "ayse").posted);
    }
    // Moves S-2 to another branch directly in the table.
    s.exec("UPDATE Q_INVOICE SET sube = 'IZMIR' WHERE fatno = 'S-2'");
    // Whatever branch code is passed, the sales list returns both invoices.
    for (const char* branch : {"0", "5", "MERKEZ"})
        QCOMPARE(db::select(s, documents::invoicesQuery(DocumentClass::SalesInvoice, branch)).size(), 2);
    // The purchase list finds none of them, so the query still filters by class.
    QCOMPARE(db::select(s, documents::invoicesQuery(DocumentClass::PurchaseInvoice, "5")).size(), 0);
}

void TstSalesInvoices::printedDatasets()
{
    auto& s = db_->session();
    const QString key = sales_->create();
    core::Record h = header(documents::kOpen);
    QVERIFY(sales_->addLine(key, line(h, 2, 10, 8)).ok());  // 20 + 1.60
    QVERIFY(sales_->addLine(key, line(h, 1, 100, 18)).ok());  // 100 + 18
    QVERIFY(sales_->save(key, h, "ayse").posted);
    sales::SalesInvoicePrinting printing(s);
    auto p = printing.datasets(key);
    const db::Row words = p.words[0];
    // The words dataset holds the VAT per rate, 1.6 at 8 % and 18 at 18 %.
    QVERIFY(std::abs(words.number("kdv8") - 1.6) < 1e-9);
    QVERIFY(std::abs(words.number("kdv18") - 18.0) < 1e-9);
    // The total 139.60 spelled out in lira and kuruş.
    QCOMPARE(words.text("yaziyla"), QString("YuzOtuzDokuz TL Altmis KR"));
    QCOMPARE(db::select(s, p.vatRates).size(), 2);
    QCOMPARE(db::select(s, p.lines).size(), 2);
    const auto totals = db::select(s, p.totals);
    // One totals row with the gross total and the VAT summed over both rates.
    QCOMPARE(totals[0].number("Toplam"), 139.6);
    QVERIFY(std::abs(totals[0].number("KdvTutari") - 19.6) < 1e-9);
    const auto address = db::select(s, p.address);
    QCOMPARE(address.size(), 1);
    QCOMPARE(address[0].text("verno"), QString("1234567890"));

    // One rate only: the other prints 0. An unknown account: no address.
    const QString other = sales_->create();
    core::Record u = header(documents::kOpen);
    u.set("fatno", "S-3");
    QVERIFY(sales_->addLine(other, line(u, 1, 100, 18)).ok());
    QVERIFY(sales_->save(other, u, "ayse").posted);
    // Renames the account on the saved header to a name with no customer card.
    s.exec("UPDATE Q_INVOICE SET HESADI = 'Bilinmeyen' WHERE Fno = :k", {{"k", other}});
    p = printing.datasets(other);
    // With no 8 % line that rate prints 0, not blank.
    QCOMPARE(p.words[0].number("kdv8"), 0.0);
    QVERIFY(std::abs(p.words[0].number("kdv18") - 18.0) < 1e-9);
    // No card matches the renamed account, so the address dataset is empty.
    QCOMPARE(db::select(s, p.address).size(), 0);
}

QTEST_GUILESS_MAIN(TstSalesInvoices)
#include "tst_sales_invoices.moc"
