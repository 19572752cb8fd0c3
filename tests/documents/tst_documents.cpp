// The document service on a real database: the line computation, a purchase
// line with its ledger row, card price and price history, the checks of a
// line and of a save, the postings by kind and state, totals, deleting,
// unique keys, pulling a waybill in, the branch filter of the list, and the
// sales invoice, waybill and offer that share the service.
#include "cash/cash_posting.h"
#include "documents/document_lists.h"
#include "documents/documents.h"
#include "documents/line_figures.h"
#include "ledger_check.h"
#include "test_db.h"

#include <QtTest>

using documents::DocumentClass;
using documents::DocumentService;
using testsupport::TestDatabase;

namespace {

// This is the fixed moment every service clock returns here. New keys, and the dates of lines
// whose header date box is empty, are taken from it.
const QDateTime kNow(QDate(2026, 3, 12), QTime(14, 25, 30));
// This is the header's date, and postings carry this day rather than kNow's.
const QDate kDay(2026, 3, 10);

// The header boxes of a purchase invoice from "Tedarikçi A".
core::Record header(const QString& number = "A-1", const QString& state = {})
{
    // Every box is set, even the empty ones, so a test can change one column and the rest still
    // form a valid purchase header.
    core::Record r;
    r.set("tarih", kDay);
    r.set("saat", QTime(9, 30, 0));
    r.set("tur", "Alış");
    r.set("Department", "Ana Depo");
    r.set("HESADI", "Tedarikçi A");
    r.set("HESNO", "320.01.001");
    r.set("fatno", number);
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
core::Record line(const core::Record& h, double quantity, double price, double vat = 18)
{
    // The line starts as a copy of the header, so it carries the same kind, account, number and
    // department.
    core::Record r = h;
    r.set("StokKodu", "K1");
    r.set("StokAdi", "Domates");
    r.set("Grup", "Sebze");
    r.set("Birim", "KG");
    r.set("Olcu", "GR");
    r.set("Adet", quantity);
    // The base amount is the quantity times the card's 1000 GR per KG, so 10 KG gives 10000.
    r.set("BIRIMMIK", quantity * 1000);
    r.set("Fiyat", price);
    // Tutar is passed as the net quantity times the price, before VAT.
    r.set("Tutar", quantity * price);
    r.set("Kdv", vat);
    r.set("ISKONTO1", QVariant());
    r.set("ISKONTO2", QVariant());
    r.set("lineDepartment", QString());
    // All three flags start off: the price is without VAT, the card price gets updated, and the
    // total is derived.
    r.set("vatIncluded", false);
    r.set("keepCardPrice", false);
    r.set("totalTyped", false);
    return r;
}

double stock(db::Session& s, const QString& code, const QString& dept)
{
    return s.scalar("SELECT kalan FROM Q_KALANS WHERE StokKodu = :k AND department = :d", {{"k", code}, {"d", dept}})
        .toDouble();
}

int count(db::Session& s, const QString& sql, const db::Params& p = {})
{
    return s.scalar(sql, p).toInt();
}

}  // namespace

class TstDocuments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void lineFigures_data();
    void lineFigures();
    void lineBoxes();
    void purchaseLineWritesLedgerCardAndHistory();
    void lineChecks_data();
    void lineChecks();
    void refusedSaveWritesNothing();
    void duplicateNumbers();
    void postings_data();
    void postings();
    void savingAgainReplacesPostings();
    void removingLines();
    void deleteRemovesEverything();
    void keysAreUnique();
    void pullingAWaybill();
    void branchFilter();
    void figuresAfterOneInvoice();
    void salesInvoiceWaybillAndOffer();
    void reportQuery();

private:
    QString saved(const QString& number, const QString& state, double quantity, double price);

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<DocumentService> invoices_;
};

void TstDocuments::init()
{
    // Each test gets a fresh database, seeded with two departments, three accounts, a desk, a
    // payment type and item K1 at 4.72 with 18 % VAT and 1000 GR per KG.
    db_ = TestDatabase::fresh();
    auto& s = db_->session();
    for (const char* d : {"Ana Depo", "Mutfak"})
        s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES (:d)", {{"d", QString::fromUtf8(d)}});
    s.exec("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES ('320.01.001', 'Tedarikçi A', 'Tedarikçi')");
    s.exec("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES ('320.01.002', 'Tedarikçi B', 'Tedarikçi')");
    s.exec("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES ('120.01.001', 'Müşteri C', 'Müşteri')");
    s.exec("INSERT INTO Q_KASA (KASAADI, KASANO) VALUES ('Merkez Kasa', '1')");
    s.exec("INSERT INTO Q_ODEMETIPI (odemetipi) VALUES ('NAKIT')");
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, URUN) "
        "VALUES ('K1', 'Domates', 'Sebze', 'KG', 'GR', 1000, 4.72, 18, 0)");
    invoices_ = std::make_unique<DocumentService>(s, DocumentClass::PurchaseInvoice);
    // Pinning the clock makes keys, line dates and saved times predictable.
    invoices_->setClock([] { return kNow; });
}

void TstDocuments::cleanup()
{
    QString why;
    // After every test the stored balances must agree with the ledger rows, and the reason is
    // printed when they do not.
    QVERIFY2(testsupport::balancesMatchLedger(db_->session(), &why), qPrintable(why));
    // The service is dropped before the database session it was built on.
    invoices_.reset();
    db_.reset();
}

// A purchase invoice of one line, saved with `state`; its key.
QString TstDocuments::saved(const QString& number, const QString& state, double quantity, double price)
{
    const QString key = invoices_->create();
    core::Record h = header(number, state);
    // A closed state needs a desk and a payment type, so they are filled only then. An open or
    // empty state leaves them blank.
    if (state == documents::kClosed) {
        h.set("KASAADI", "Merkez Kasa");
        h.set("odemetipi", "NAKIT");
    }
    const auto added = invoices_->addLine(key, line(h, quantity, price));
    // Failures are only logged, so callers rely on the stored rows rather than on the returned key
    // alone.
    if (!added.ok())
        qWarning() << added.message();
    const auto result = invoices_->save(key, h, "ayse");
    if (!result.outcome.ok())
        qWarning() << result.outcome.message();
    return key;
}

void TstDocuments::lineFigures_data()
{
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("d1");
    QTest::addColumn<double>("d2");
    QTest::addColumn<bool>("vatIncluded");
    QTest::addColumn<double>("a1");
    QTest::addColumn<double>("a2");
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("unitPrice");  // as written
    QTest::addColumn<double>("amount");     // as written

    // Net 50, VAT 18 % of 50 is 9, the unit price 5.00 × 1.18 is 5.90, and the amount is 59.
    QTest::newRow("10 x 5.00 at 18 %") << 10.0 << 5.0 << 50.0 << false << 18.0 << 0.0 << 0.0 << false << 0.0 << 0.0
                                       << 9.0 << 5.9 << 59.0;
    // With VAT included, the typed 5.90 already holds it: 59 / 1.18 gives 50 net and 9 VAT, and
    // the written figures are unchanged.
    QTest::newRow("the same, VAT included, 5.90 typed")
        << 10.0 << 5.9 << 59.0 << false << 18.0 << 0.0 << 0.0 << true << 0.0 << 0.0 << 9.0 << 5.9 << 59.0;
    // Discount 10 % of 40 is 4, then 5 % of the remaining 36 is 1.8. VAT 18 % of 34.2 is 6.156,
    // the amount 40.356 is written as 40.36, and the unit price 4.0356 as 4.04.
    QTest::newRow("10 x 4.00, discounts 10 % and 5 %")
        << 10.0 << 4.0 << 40.0 << false << 18.0 << 10.0 << 5.0 << false << 4.0 << 1.8 << 6.156 << 4.04 << 40.36;
    // Without a first discount the second is ignored, so VAT falls on the full 40: 7.2, for an
    // amount of 47.2.
    QTest::newRow("a second discount alone counts for nothing")
        << 10.0 << 4.0 << 40.0 << false << 18.0 << 0.0 << 5.0 << false << 0.0 << 0.0 << 7.2 << 4.72 << 47.2;
    // The typed 48 replaces 10 × 5, giving VAT 8.64 and an amount of 56.64, while the unit price
    // stays 5 × 1.18 = 5.9.
    QTest::newRow("a typed total is kept")
        << 10.0 << 5.0 << 48.0 << true << 18.0 << 0.0 << 0.0 << false << 0.0 << 0.0 << 8.64 << 5.9 << 56.64;
    // Values above 999 are written as they are, and values up to 999 are rounded to two decimals.
    QTest::newRow("1234.5678 is written unrounded") << 1.0 << 1234.5678 << 1234.5678 << false << 0.0 << 0.0 << 0.0
                                                    << false << 0.0 << 0.0 << 0.0 << 1234.5678 << 1234.5678;
    QTest::newRow("123.4567 is written as 123.46")
        << 1.0 << 123.4567 << 123.4567 << false << 0.0 << 0.0 << 0.0 << false << 0.0 << 0.0 << 0.0 << 123.46 << 123.46;
}

void TstDocuments::lineFigures()
{
    QFETCH(double, quantity);
    QFETCH(double, price);
    QFETCH(double, total);
    QFETCH(bool, typed);
    QFETCH(double, rate);
    QFETCH(double, d1);
    QFETCH(double, d2);
    QFETCH(bool, vatIncluded);
    QFETCH(double, a1);
    QFETCH(double, a2);
    QFETCH(double, vat);
    QFETCH(double, unitPrice);
    QFETCH(double, amount);
    // The brace list fills the input in the order of the columns above.
    const documents::LineFigures f = documents::computeLine({quantity, price, total, typed, rate, d1, d2, vatIncluded});
    // Computed figures get a 1e-9 tolerance, while the written values must match exactly.
    const auto same = [](double a, double b) { return std::abs(a - b) < 1e-9; };
    QVERIFY2(same(f.discount1Amount, a1), qPrintable(QString::number(f.discount1Amount, 'g', 17)));
    QVERIFY2(same(f.discount2Amount, a2), qPrintable(QString::number(f.discount2Amount, 'g', 17)));
    QVERIFY2(same(f.vat, vat), qPrintable(QString::number(f.vat, 'g', 17)));
    // Written as they are: rounded only while at most 999.
    QCOMPARE(f.writtenUnitPrice(), unitPrice);
    QCOMPARE(f.writtenAmount(), amount);
}

void TstDocuments::lineBoxes()
{
    // A card's price with VAT becomes the line's price without, free of the division's noise.
    QCOMPARE(documents::netPurchasePrice(5.9, 18), 5.0);
    // 5.90 / 1.18 is exactly 5, and 10 / 1.08 is rounded to ten decimals, 9.2592592593.
    QCOMPARE(documents::netPurchasePrice(10, 8), 9.2592592593);
    // From 2.5 units at 1000 per unit and a price of 5, the base is 2500 and the total 12.5.
    const auto q = documents::LineBoxes::fromQuantity(2.5, 1000, 5);
    QCOMPARE(q.base, 2500.0);
    QCOMPARE(q.total, 12.5);
    // Going back from a base of 750: 750 / 1000 is 0.75 units, and 0.75 × 4 is 3.0.
    const auto b = documents::LineBoxes::fromBase(750, 1000, 4);
    QCOMPARE(b.quantity, 0.75);
    QCOMPARE(b.total, 3.0);
    // A zero factor yields a quantity of 0 instead of dividing by zero.
    QCOMPARE(documents::LineBoxes::fromBase(750, 0, 4).quantity, 0.0);
    // 10 / 3 comes back rounded to ten decimals.
    QCOMPARE(documents::priceForTotal(10, 3), 3.3333333333);
}

void TstDocuments::purchaseLineWritesLedgerCardAndHistory()
{
    auto& s = db_->session();
    const QString key = invoices_->create();
    core::Record h = header();
    // An empty date box: the line, the card's history and the header get today.
    h.set("tarih", QDate());
    // With an empty date and a midnight time, the line takes the clock's date and its time
    // 14:25:30.
    h.set("saat", QTime(0, 0));
    core::Record l = line(h, 10, 5);
    // With the account code blank, the account is looked up from HESADI.
    l.set("HESNO", QString());  // found by the name
    const auto added = invoices_->addLine(key, l);
    QVERIFY2(added.ok(), qPrintable(added.message()));

    const auto rows = invoices_->lines(key);
    QCOMPARE(rows.size(), 1);
    const db::Row& m = rows[0];
    // The key returned by addLine is the line's S_ID.
    QCOMPARE(m.integer("S_ID"), added.key);
    QCOMPARE(m.text("Islem"), QString("Alış"));
    QCOMPARE(m.date("tarih"), kNow.date());
    QCOMPARE(m.text("Saat"), QString("14:25:30"));
    // 10 KG at 1000 GR each enters as 10000. Fiyat and afiyat are 5 × 1.18 = 5.9, Tutar is 59 and
    // the VAT is 9.
    QCOMPARE(m.number("Giren"), 10000.0);
    QCOMPARE(m.number("Cikan"), 0.0);
    QCOMPARE(m.number("BIRIMMIK"), 10000.0);
    QCOMPARE(m.number("Adet"), 10.0);
    QCOMPARE(m.number("Fiyat"), 5.9);
    QCOMPARE(m.number("afiyat"), 5.9);
    QCOMPARE(m.number("Tutar"), 59.0);
    QVERIFY(std::abs(m.number("KdvTutari") - 9.0) < 1e-9);
    QCOMPARE(m.number("Kdv"), 18.0);
    QCOMPARE(m.text("HESNO"), QString("320.01.001"));
    QCOMPARE(m.text("hesgrup"), QString("Tedarikçi"));
    QCOMPARE(m.text("department"), QString("Ana Depo"));
    QCOMPARE(m.text("Olcu"), QString("GR"));
    QCOMPARE(m.text("Birim"), QString("KG"));
    // A line added straight to an invoice carries no waybill number.
    QVERIFY(m.isNull("irsno"));
    QCOMPARE(stock(s, "K1", "Ana Depo"), 10000.0);

    // The card's price is the line's unit price; the old one is kept beside it.
    auto card = s.selectOne("SELECT AFIYAT, MINFIYAT, KDV FROM Q_ITEMS WHERE KODU = 'K1'");
    QCOMPARE(card->number("AFIYAT"), 5.9);
    // MINFIYAT receives the card's previous price, the seeded 4.72.
    QCOMPARE(card->number("MINFIYAT"), 4.72);
    QCOMPARE(card->number("KDV"), 18.0);
    auto history = s.select("SELECT * FROM Q_ITEMS_F_CHANGE");
    QCOMPARE(history.size(), 1);
    QCOMPARE(history[0].number("AFIYAT"), 5.9);
    QCOMPARE(history[0].date("TARIH"), kNow.date());  // the date written, never 1900-01-01
    QCOMPARE(history[0].text("fno"), QString("A-1"));
    QCOMPARE(history[0].text("HESADI"), QString("Tedarikçi A"));

    // The header totals already reflect the one added line: 59 with VAT, 9 VAT and 50 net.
    const auto totals = invoices_->header(key);
    QCOMPARE(totals->number("Toplam"), 59.0);
    QVERIFY(std::abs(totals->number("KDVTutar") - 9.0) < 1e-9);
    QVERIFY(std::abs(totals->number("Tutar") - 50.0) < 1e-9);

    // "Alış Fiyatı Güncelleme" ticked: the card and its history stay.
    core::Record kept = line(header(), 2, 7);
    kept.set("keepCardPrice", true);
    QVERIFY(invoices_->addLine(key, kept).ok());
    card = s.selectOne("SELECT AFIYAT FROM Q_ITEMS WHERE KODU = 'K1'");
    QCOMPARE(card->number("AFIYAT"), 5.9);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ITEMS_F_CHANGE"), 1);
    // 2 × 7 × 1.18 = 16.52 is added to the total even though the card was left untouched.
    QCOMPARE(invoices_->totals(key).total, 59.0 + 16.52);

    // A second discount alone is kept with the line but takes nothing off.
    core::Record second = line(header(), 10, 4);
    second.set("ISKONTO1", 0.0);
    second.set("ISKONTO2", 5.0);
    second.set("keepCardPrice", true);
    const auto d2 = invoices_->addLine(key, second);
    QVERIFY(d2.ok());
    const auto m2 = s.selectOne("SELECT * FROM Q_ITEMS_MOV WHERE S_ID = :id", {{"id", d2.key}});
    QCOMPARE(m2->number("ISKONTO1"), 0.0);
    QCOMPARE(m2->number("ISKONTO2"), 5.0);
    QCOMPARE(m2->number("ISKTUTAR2"), 0.0);
    // With ISKONTO1 at 0 the 5 % is stored but ISKTUTAR2 stays 0, so Tutar is the full 10 × 4 ×
    // 1.18 = 47.2.
    QCOMPARE(m2->number("Tutar"), 47.2);

    // The line's own department beats the header's.
    core::Record own = line(header(), 1, 5);
    own.set("lineDepartment", "Mutfak");
    QVERIFY(invoices_->addLine(key, own).ok());
    // The 1 KG lands as 1000 in Mutfak.
    QCOMPARE(stock(s, "K1", "Mutfak"), 1000.0);
}

void TstDocuments::lineChecks_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");  // empty: refused without a word
    QTest::addColumn<QString>("field");
    // An empty string means a missing box, while junk means text that could not be read as a
    // number. The two can give different messages.
    const QVariant empty = QString();
    // Holds the text "." as a value that cannot be read as a number. For the price it gets the
    // same message as a missing price.
    const QVariant junk = QVariant::fromValue(core::UnreadableNumber{"."});
    QTest::newRow("no price") << "Fiyat" << QVariant() << "Fiyat Boş Olamaz!!!"
                              << "Fiyat";
    QTest::newRow("a price that is no number") << "Fiyat" << junk << "Fiyat Boş Olamaz!!!"
                                               << "Fiyat";
    QTest::newRow("no department") << "Department" << empty << "Departman Boş Olamaz!!!"
                                   << "Department";
    QTest::newRow("no kind") << "tur" << empty << "Işlem Boş Olamaz!!!"
                             << "tur";
    QTest::newRow("no number") << "fatno" << empty << "Fatura Nosu Boş Olamaz!!!"
                               << "fatno";
    QTest::newRow("no account") << "HESADI" << empty << "Cari Seçiniz!!!"
                                << "HESADI";
    // A zero or missing quantity, or a missing item, is refused with an empty message, yet the
    // field still names the box.
    QTest::newRow("quantity 0") << "Adet" << QVariant(0.0) << ""
                                << "Adet";
    QTest::newRow("no quantity") << "Adet" << QVariant() << ""
                                 << "Adet";
    // For a missing item the reported field is item, not StokKodu.
    QTest::newRow("no item") << "StokKodu" << empty << ""
                             << "item";
    QTest::newRow("a quantity that is no number") << "Adet" << junk << "Adet Geçerli Bir Sayı Olmalı !!!"
                                                  << "Adet";
    QTest::newRow("a total that is no number") << "Tutar" << junk << "Tutar Geçerli Bir Sayı Olmalı !!!"
                                               << "Tutar";
    QTest::newRow("a discount that is no number") << "ISKONTO1" << junk << "Isk1% Geçerli Bir Sayı Olmalı !!!"
                                                  << "ISKONTO1";
    QTest::newRow("a VAT rate that is no number") << "Kdv" << junk << "Kdv% Geçerli Bir Sayı Olmalı !!!"
                                                  << "Kdv";
}

void TstDocuments::lineChecks()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    QFETCH(QString, field);
    auto& s = db_->session();
    const QString key = invoices_->create();
    core::Record l = line(header(), 10, 5);
    l.set(column, value);
    const core::Outcome r = invoices_->addLine(key, l);
    QVERIFY(!r.ok());
    QCOMPARE(r.message(), message);
    QCOMPARE(r.field(), field);
    // Refusals that come with a message also carry the caption D I K K A T ...
    if (!message.isEmpty())
        QCOMPARE(r.refusal->caption, QString("D I K K A T ..."));
    // Nothing written: no line, the card's price as it was, no history.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ITEMS_MOV"), 0);
    // The card price is still the seeded 4.72.
    QCOMPARE(s.scalar("SELECT AFIYAT FROM Q_ITEMS WHERE KODU = 'K1'").toDouble(), 4.72);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ITEMS_F_CHANGE"), 0);
    // The line's own department is enough without the header's.
    if (column == QLatin1String("Department")) {
        // The header's Department is still empty here.
        l.set("lineDepartment", "Mutfak");
        QVERIFY(invoices_->addLine(key, l).ok());
    }
}

void TstDocuments::refusedSaveWritesNothing()
{
    auto& s = db_->session();
    const QString key = invoices_->create();
    QVERIFY(invoices_->addLine(key, line(header(), 10, 5)).ok());
    // Checks come before any write: a refused save leaves the lines as they were.
    const QList<std::pair<QString, QString>> refusals{{"tur", "Işlem Boş Olamaz!!!"},
                                                      {"Department", "Departman Boş Olamaz!!!"},
                                                      {"fatno", "Fatura Nosu Boş Olamaz!!!"},
                                                      {"HESADI", "Cari Seçiniz!!!"}};
    // Each pass blanks exactly one required header box and expects that box's own message and
    // field.
    for (const auto& [column, message] : refusals) {
        core::Record h = header("A-1", documents::kOpen);
        h.set("tur", "Satış");  // would move the line out
        h.set(column, QString());
        const auto result = invoices_->save(key, h, "ayse");
        QCOMPARE(result.outcome.message(), message);
        QCOMPARE(result.outcome.field(), column);
        // posted is false, so no posting step ran.
        QVERIFY(!result.posted);
        const auto m = invoices_->lines(key)[0];
        QCOMPARE(m.number("Giren"), 10000.0);
        QCOMPARE(m.number("Cikan"), 0.0);
        QCOMPARE(m.text("Islem"), QString("Alış"));
        // Durum stays null because the header was never written.
        QVERIFY(invoices_->header(key)->isNull("Durum"));
        // No account row exists for any document.
        QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS"), 0);
    }
}

void TstDocuments::duplicateNumbers()
{
    auto& s = db_->session();
    // The first invoice, A-1 from Tedarikçi A, is saved open.
    const QString first = saved("A-1", documents::kOpen, 10, 5);
    const QString second = invoices_->create();
    QVERIFY(invoices_->addLine(second, line(header("A-1"), 1, 5)).ok());
    // The same printed number for the same account is another invoice of theirs.
    auto result = invoices_->save(second, header("A-1", documents::kOpen), "ayse");
    QCOMPARE(result.outcome.message(), QString("Bu Fatura Nosu İle Daha Önce Giriş Yapılmış"));
    QCOMPARE(result.outcome.field(), QString("fatno"));
    // The refused second document leaves no account row under its key.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE fno = :k", {{"k", second}}), 0);
    // Another supplier may print the same number; the first invoice saves again.
    core::Record other = header("A-1", documents::kOpen);
    other.set("HESADI", "Tedarikçi B");
    other.set("HESNO", "320.01.002");
    // The same number from another supplier is accepted.
    QVERIFY(invoices_->save(second, other, "ayse").outcome.ok());
    // Saving the first invoice again is not blocked by its own number.
    QVERIFY(invoices_->save(first, header("A-1", documents::kOpen), "ayse").outcome.ok());
    // The account code follows the name, whatever the hidden box held.
    QCOMPARE(invoices_->header(second)->text("HESNO"), QString("320.01.002"));
    // The save copies the header's account name into the lines as well.
    QCOMPARE(invoices_->lines(second)[0].text("HESADI"), QString("Tedarikçi B"));
}

void TstDocuments::postings_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("desk");
    QTest::addColumn<bool>("posted");
    QTest::addColumn<QVariantList>("account");  // debit, credit; empty: no account row
    QTest::addColumn<double>("cashOut");        // -1: no cash row
    QTest::addColumn<double>("in");             // Giren / Cikan of the line after the save
    QTest::addColumn<double>("out");
    // An open purchase gets a credit of 59 only and no cash row, and the line enters 10000.
    QTest::newRow("purchase, open") << "Alış"
                                    << "Açık" << true << true << QVariantList{0.0, 59.0} << -1.0 << 10000.0 << 0.0;
    // Closed with a desk, the account row has 59 on both sides and a cash row pays 59 out.
    QTest::newRow("purchase, closed, paid from the desk")
        << "Alış"
        << "Kapalı" << true << true << QVariantList{59.0, 59.0} << 59.0 << 10000.0 << 0.0;
    // Closed without a desk, the account row balances, but no cash row is written.
    QTest::newRow("purchase, closed, no desk")
        << "Alış"
        << "Kapalı" << false << true << QVariantList{59.0, 59.0} << -1.0 << 10000.0 << 0.0;
    QTest::newRow("return received, open")
        << "İade Gelen"
        << "Açık" << true << true << QVariantList{0.0, 59.0} << -1.0 << 10000.0 << 0.0;
    // An empty state is not posted, so no rows are written, though the save itself succeeds.
    QTest::newRow("purchase without a state") << "Alış"
                                              << "" << true << false << QVariantList{} << -1.0 << 10000.0 << 0.0;
    // A sale kind saved here is not posted, yet the line moves its 10000 to Cikan.
    QTest::newRow("a sale in the purchase window")
        << "Satış"
        << "Açık" << true << false << QVariantList{} << -1.0 << 0.0 << 10000.0;
    // An unknown kind posts nothing and leaves both Giren and Cikan at 0.
    QTest::newRow("an unknown kind") << "Transfer"
                                     << "Kapalı" << true << false << QVariantList{} << -1.0 << 0.0 << 0.0;
}

void TstDocuments::postings()
{
    QFETCH(QString, kind);
    QFETCH(QString, state);
    QFETCH(bool, desk);
    QFETCH(bool, posted);
    QFETCH(QVariantList, account);
    QFETCH(double, cashOut);
    QFETCH(double, in);
    QFETCH(double, out);
    auto& s = db_->session();
    const QString key = invoices_->create();
    core::Record h = header("A-7", state);
    h.set("tur", kind);
    // The desk boxes are filled only for rows that ask for a desk.
    if (desk) {
        h.set("KASAADI", "Merkez Kasa");
        h.set("odemetipi", "NAKIT");
    }
    QVERIFY(invoices_->addLine(key, line(h, 10, 5)).ok());
    const auto result = invoices_->save(key, h, "ayse");
    QVERIFY2(result.outcome.ok(), qPrintable(result.outcome.message()));
    QCOMPARE(result.posted, posted);

    const auto rows = s.select("SELECT * FROM Q_CUSTOMER_DETAILS WHERE fno = :k", {{"k", key}});
    // A posted invoice has exactly one account row, found by the document key in fno.
    QCOMPARE(rows.size(), account.isEmpty() ? 0 : 1);
    if (!account.isEmpty()) {
        QCOMPARE(rows[0].number("Borc"), account[0].toDouble());
        QCOMPARE(rows[0].number("Alacak"), account[1].toDouble());
        QCOMPARE(rows[0].text("Detay"), kind + " Faturası");
        QCOMPARE(rows[0].text("HESNO"), QString("320.01.001"));
        QCOMPARE(rows[0].text("Grup"), QString("Tedarikçi"));
        // The account row takes the header's day and time, kDay and 09:30, not the clock's.
        QCOMPARE(rows[0].date("Tarih"), kDay);
        QCOMPARE(rows[0].text("Saat"), QString("09:30:00"));
    }
    const auto cash = s.select("SELECT * FROM Q_KASA_DETAY WHERE FDETAY = :k", {{"k", key}});
    // Cash rows are found by FDETAY holding the document key.
    QCOMPARE(cash.size(), cashOut < 0 ? 0 : 1);
    if (cashOut >= 0) {
        QCOMPARE(cash[0].number("Borc"), cashOut);
        QCOMPARE(cash[0].number("Alacak"), 0.0);
        QCOMPARE(cash[0].text("HESADI"), QString("Merkez Kasa"));
        QCOMPARE(cash[0].text("Detay"), QString("A-7  Fatura Ödeme"));
        QCOMPARE(cash[0].text("AHESAP"), QString("320.01.001"));
        // The desk's balance is the payment negated: paying 59 leaves -59.
        QCOMPARE(cash::CashPostingService(s).balance(cash::CashBook::General, "Merkez Kasa"), -cashOut);
    }
    // The save wrote the header's kind, date and account into the line.
    const auto m = invoices_->lines(key)[0];
    QCOMPARE(m.number("Giren"), in);
    QCOMPARE(m.number("Cikan"), out);
    QCOMPARE(m.text("Islem"), kind);
    const auto saved = invoices_->header(key);
    QCOMPARE(saved->text("Durum"), state);
    // Saving stamps the branch MERKEZ and writes the saving user into emp.
    QCOMPARE(saved->text("sube"), QString("MERKEZ"));
    QCOMPARE(saved->text("emp"), QString("ayse"));
    QCOMPARE(saved->date("vadetar"), kDay);  // an empty due date is the invoice's date
}

void TstDocuments::savingAgainReplacesPostings()
{
    auto& s = db_->session();
    const QString key = saved("A-1", documents::kOpen, 10, 5);
    const auto rows = [&] { return s.select("SELECT * FROM Q_CUSTOMER_DETAILS WHERE fno = :k", {{"k", key}}); };
    const auto cashRows = [&] { return count(s, "SELECT COUNT(*) FROM Q_KASA_DETAY WHERE FDETAY = :k", {{"k", key}}); };
    // saved() has already posted once, and a second open save must still leave a single row.
    QVERIFY(invoices_->save(key, header("A-1", documents::kOpen), "ayse").posted);
    QCOMPARE(rows().size(), 1);
    QCOMPARE(rows()[0].number("Alacak"), 59.0);
    // Paid: one row with the total on both sides and one cash row, in place of the open one.
    core::Record paid = header("A-1", documents::kClosed);
    paid.set("KASAADI", "Merkez Kasa");
    paid.set("odemetipi", "NAKIT");
    // The closed save is repeated to show that saving again replaces rows rather than adding them.
    QVERIFY(invoices_->save(key, paid, "ayse").posted);
    QVERIFY(invoices_->save(key, paid, "ayse").posted);
    QCOMPARE(rows().size(), 1);
    // A paid invoice has equal debit and credit, and its payment type is written on the row.
    QCOMPARE(rows()[0].number("Borc"), rows()[0].number("Alacak"));
    QCOMPARE(rows()[0].text("Q_odemetipi"), QString("NAKIT"));
    QCOMPARE(cashRows(), 1);
    // Open again: the cash row goes.
    QVERIFY(invoices_->save(key, header("A-1", documents::kOpen), "ayse").posted);
    QCOMPARE(rows().size(), 1);
    QCOMPARE(rows()[0].number("Borc"), 0.0);
    QCOMPARE(cashRows(), 0);
}

void TstDocuments::removingLines()
{
    auto& s = db_->session();
    const QString key = saved("A-1", documents::kOpen, 10, 5);
    const auto second = invoices_->addLine(key, line(header(), 2, 10));
    QVERIFY(second.ok());
    // 59 from the first line plus 2 × 10 × 1.18 = 23.6 from the second.
    QCOMPARE(invoices_->header(key)->number("Toplam"), 59.0 + 23.6);
    const qint64 first = invoices_->lines(key)[0].integer("S_ID");
    // Another document's line number, or a line already gone: nothing happens.
    const QString other = invoices_->create();
    // The line belongs to key, so removing it through another document is refused.
    QVERIFY(!invoices_->removeLine(other, first).ok());
    QVERIFY(invoices_->removeLine(key, first).ok());
    // Removing the same line twice fails the second time.
    QVERIFY(!invoices_->removeLine(key, first).ok());
    auto h = invoices_->header(key);
    QCOMPARE(h->number("Toplam"), 23.6);
    QVERIFY(invoices_->removeLine(key, second.key).ok());
    h = invoices_->header(key);
    // With no lines left, all three totals drop to 0 and the stock falls back to 0.
    QCOMPARE(h->number("Toplam"), 0.0);
    QCOMPARE(h->number("Tutar"), 0.0);
    QCOMPARE(h->number("KDVTutar"), 0.0);
    QCOMPARE(stock(s, "K1", "Ana Depo"), 0.0);
    // The card keeps the price the lines gave it.
    QCOMPARE(s.scalar("SELECT AFIYAT FROM Q_ITEMS WHERE KODU = 'K1'").toDouble(), 11.8);
    // While a waybill is held in the window no line goes.
    QVERIFY(invoices_->addLine(key, line(header(), 1, 5)).ok());
    // The third argument marks a waybill as held in the window. The refusal leaves the line in
    // place.
    const auto held = invoices_->removeLine(key, invoices_->lines(key)[0].integer("S_ID"), true);
    QCOMPARE(held.message(), QString("Düzenlemeleri Irsaliyeden Yapınız"));
    QCOMPARE(invoices_->lines(key).size(), 1);
}

void TstDocuments::deleteRemovesEverything()
{
    auto& s = db_->session();
    // Both invoices are closed, so each one has its own cash row, two in total.
    const QString keep = saved("A-1", documents::kClosed, 3, 5);
    const QString key = saved("A-2", documents::kClosed, 10, 5);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_KASA_DETAY"), 2);
    invoices_->remove(key);
    // For each table, the deleted key has no rows left and the kept key still has its single row.
    for (const char* sql :
         {"SELECT COUNT(*) FROM Q_INVOICE WHERE Fno = :k", "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE fno = :k",
          "SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE fno = :k", "SELECT COUNT(*) FROM Q_KASA_DETAY WHERE FDETAY = :k"}) {
        QCOMPARE(count(s, sql, {{"k", key}}), 0);
        QCOMPARE(count(s, sql, {{"k", keep}}), 1);
    }
    // Only the kept invoice's 3 KG remain, as 3000.
    QCOMPARE(stock(s, "K1", "Ana Depo"), 3000.0);
}

void TstDocuments::keysAreUnique()
{
    auto& s = db_->session();
    // A cash row left by a document of that second, and a document made then.
    s.exec(
        "INSERT INTO Q_KASA_DETAY (HESADI, Borc, Alacak, FDETAY) VALUES ('Merkez Kasa', 1, 0, "
        "'12.03.2026 14:25:30')");
    // Keys move one second past every one already taken: 14:25:31, then :32.
    const QString a = invoices_->create();
    const QString b = invoices_->create();
    // A second workstation in the same second.
    auto other = db_->openAnother();
    DocumentService elsewhere(*other, DocumentClass::PurchaseInvoice);
    elsewhere.setClock([] { return kNow; });
    const QString c = elsewhere.create();
    QCOMPARE(a, QString("12.03.2026 14:25:31"));
    QCOMPARE(b, QString("12.03.2026 14:25:32"));
    QCOMPARE(c, QString("12.03.2026 14:25:33"));
    // Waybills and offers share the keys: they share the cash rows.
    DocumentService waybills(s, DocumentClass::Waybill);
    waybills.setClock([] { return kNow; });
    QCOMPARE(waybills.create(), QString("12.03.2026 14:25:34"));
    // A newly created purchase document already exists, with kind Alış and no state.
    const auto h = invoices_->header(a);
    QCOMPARE(h->text("tur"), QString("Alış"));
    QVERIFY(h->isNull("Durum"));
}

void TstDocuments::pullingAWaybill()
{
    auto& s = db_->session();
    DocumentService waybills(s, DocumentClass::Waybill);
    // The waybill is dated three days earlier by its own clock.
    waybills.setClock([] { return kNow.addDays(-3); });
    const QString waybill = waybills.create();
    core::Record w = header();
    // A waybill has no invoice number; its own number is irsno.
    w.remove("fatno");
    w.set("irsno", "W-1");
    w.set("Tarih", kDay);
    w.set("KASAADI", "Merkez Kasa");
    w.set("odemetipi", "NAKIT");
    QVERIFY(waybills.addLine(waybill, line(w, 10, 5)).ok());
    QVERIFY(waybills.addLine(waybill, line(w, 2, 10)).ok());
    // Once posted, the waybill appears in Q_WAYBIL_FAST as one row that can be pulled.
    QVERIFY(waybills.save(waybill, w, "ayse").posted);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_WAYBIL_FAST"), 1);

    const QString key = invoices_->create();
    // Pulling copies the waybill's header and its two lines into the invoice, with the pulling
    // user as emp.
    QVERIFY(invoices_->pullWaybill(key, waybill, "mehmet").ok());
    const auto h = invoices_->header(key);
    QCOMPARE(h->text("HESADI"), QString("Tedarikçi A"));
    QCOMPARE(h->text("HESNO"), QString("320.01.001"));
    QCOMPARE(h->text("KASAADI"), QString("Merkez Kasa"));
    QCOMPARE(h->text("tur"), QString("Alış"));
    QCOMPARE(h->text("Department"), QString("Ana Depo"));
    QCOMPARE(h->text("emp"), QString("mehmet"));
    // 59 + 23.6 comes from the waybill's two lines.
    QCOMPARE(h->number("Toplam"), 59.0 + 23.6);
    QVERIFY(h->text("fatno").isEmpty());  // the invoice's own number is typed
    QCOMPARE(invoices_->lines(key).size(), 2);
    // Taken: offered no more, pulled no second time, its lines changed on the waybill only.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_WAYBIL_FAST"), 0);
    const QString again = invoices_->create();
    // A waybill already pulled is refused and adds no lines.
    QVERIFY(!invoices_->pullWaybill(again, waybill, "mehmet").ok());
    QCOMPARE(invoices_->lines(again).size(), 0);
    // Pulled lines can only be edited on the waybill.
    QCOMPARE(invoices_->removeLine(key, invoices_->lines(key)[0].integer("S_ID")).message(),
             QString("Düzenlemeleri Irsaliyeden Yapınız"));
    // Saved and deleted: the goods stay received on the waybill, offered again.
    QVERIFY(invoices_->save(key, header("F-9", documents::kOpen), "mehmet").posted);
    // Deleting the invoice frees the waybill: its lines stay, none keep an fno, and it is listed
    // again.
    invoices_->remove(key);
    QCOMPARE(waybills.lines(waybill).size(), 2);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE fno IS NOT NULL"), 0);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_WAYBIL_FAST"), 1);
    // 10000 + 2000 GR stay received through the waybill.
    QCOMPARE(stock(s, "K1", "Ana Depo"), 12000.0);
}

void TstDocuments::branchFilter()
{
    auto& s = db_->session();
    saved("A-1", documents::kOpen, 1, 5);  // stamped with the first branch, MERKEZ
    const QString izmir = saved("A-2", documents::kOpen, 1, 5);
    // The branch is changed by hand so the filter has a second value to match.
    s.exec("UPDATE Q_INVOICE SET sube = 'IZMIR' WHERE Fno = :k", {{"k", izmir}});
    // An unsaved invoice has no branch, so it is listed only under 0.
    invoices_->create();  // never saved: no branch
    DocumentService sales(s, DocumentClass::SalesInvoice);
    sales.setClock([] { return kNow; });
    sales.create();
    const auto listed = [&](const QString& branch) {
        return db::select(s, documents::invoicesQuery(DocumentClass::PurchaseInvoice, branch)).size();
    };
    // "0" lists every purchase invoice of any branch, saved or not, which makes 3. The sales
    // invoice never shows up here.
    QCOMPARE(listed("0"), 3);
    QCOMPARE(listed("MERKEZ"), 1);
    QCOMPARE(listed("IZMIR"), 1);
    // A branch with no invoices lists none.
    QCOMPARE(listed("ANKARA"), 0);
    QCOMPARE(db::select(s, documents::invoicesQuery(DocumentClass::SalesInvoice, "0")).size(), 1);
}

void TstDocuments::figuresAfterOneInvoice()
{
    // One invoice of two items paid from the desk, read back from the views.
    auto& s = db_->session();
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, URUN) "
        "VALUES ('K2', 'Zeytinyağı', 'Yağ', 'KOLI', 'LT', 12, 1800, 10, 0)");
    const QString key = invoices_->create();
    core::Record h = header("A-5", documents::kClosed);
    h.set("KASAADI", "Merkez Kasa");
    h.set("odemetipi", "NAKIT");
    QVERIFY(invoices_->addLine(key, line(h, 10, 5)).ok());
    // Oil is 2 KOLI at 2000 with 10 % VAT, and BIRIMMIK is set by hand to 2 × 12 = 24 LT.
    core::Record oil = line(h, 2, 2000, 10);
    oil.set("StokKodu", "K2");
    oil.set("StokAdi", "Zeytinyağı");
    oil.set("Birim", "KOLI");
    oil.set("Olcu", "LT");
    oil.set("BIRIMMIK", 24.0);
    QVERIFY(invoices_->addLine(key, oil).ok());
    QVERIFY(invoices_->save(key, h, "ayse").posted);
    // A second, open invoice of 1 KG at 5 adds stock and leaves 5.90 owed.
    const QString open = saved("A-6", documents::kOpen, 1, 5);
    Q_UNUSED(open);

    const auto kalans = s.select("SELECT StokKodu, department, kalan FROM Q_KALANS ORDER BY StokKodu");
    QCOMPARE(kalans.size(), 2);
    // K1 sorts first with 10000 + 1000 GR, and K2 holds 24 LT.
    QCOMPARE(kalans[0].number("kalan"), 11000.0);
    QCOMPARE(kalans[1].number("kalan"), 24.0);
    // The oil card price becomes 2000 × 1.10 = 2200.
    QCOMPARE(s.scalar("SELECT AFIYAT FROM Q_STOKLIST WHERE KODU = 'K2'").toDouble(), 2200.0);
    const double supplier = s.scalar("SELECT Bakiye FROM Q_CUSTOMER_debt_total WHERE HESNO = '320.01.001'").toDouble();
    const double desk =
        s.scalar("SELECT SUM(Alacak) - SUM(Borc) FROM Q_KASA_SORGU WHERE HESADI = 'Merkez Kasa'").toDouble();
    // 59 + 4400 paid at once; the open invoice of 5.90 stays on the account.
    QCOMPARE(invoices_->header(key)->number("Toplam"), 4459.0);
    // Only the open invoice's 5.90 is left owed, shown as -5.9.
    QVERIFY(std::abs(supplier + 5.9) < 1e-9);
    QCOMPARE(desk, -4459.0);
    // Logs the figures with the engine name for a reader of the output; nothing here is asserted.
    qInfo().noquote() << QString(
                             "%1: Domates %2 GR, Zeytinyağı %3 LT in Ana Depo; Zeytinyağı AFIYAT %4; "
                             "Tedarikçi A Bakiye %5; Merkez Kasa %6")
                             .arg(testsupport::testEngine() == db::Engine::Postgres ? "PostgreSQL" : "SQLite")
                             .arg(kalans[0].number("kalan"))
                             .arg(kalans[1].number("kalan"))
                             .arg(s.scalar("SELECT AFIYAT FROM Q_STOKLIST WHERE KODU = 'K2'").toDouble())
                             .arg(supplier)
                             .arg(desk);
}

void TstDocuments::salesInvoiceWaybillAndOffer()
{
    auto& s = db_->session();
    // A sale of 2 units at 10.00 with 8 % VAT leaves stock; the card stays.
    DocumentService sales(s, DocumentClass::SalesInvoice);
    sales.setClock([] { return kNow; });
    const QString sale = sales.create();
    core::Record h = header("S-1", documents::kClosed);
    h.set("tur", "Satış");
    h.set("HESADI", "Müşteri C");
    h.set("KASAADI", "Merkez Kasa");
    h.set("odemetipi", "NAKIT");
    // 2 at 10 with 8 % gives net 20, VAT 1.6, Tutar 21.6 and Fiyat 10.8, and the 2 KG leave as
    // 2000.
    QVERIFY(sales.addLine(sale, line(h, 2, 10, 8)).ok());
    const auto m = sales.lines(sale)[0];
    QCOMPARE(m.number("Tutar"), 21.6);
    QVERIFY(std::abs(m.number("KdvTutari") - 1.6) < 1e-9);
    QCOMPARE(m.number("Fiyat"), 10.8);
    QCOMPARE(m.number("Cikan"), 2000.0);
    // The net unit price and the net amount are stored beside the figures that include VAT.
    QCOMPARE(m.number("kdvsizfiyfat"), 10.0);
    QCOMPARE(m.number("kdvsiztutfat"), 20.0);
    // A sale leaves the card's purchase price unchanged.
    QCOMPARE(s.scalar("SELECT AFIYAT FROM Q_ITEMS WHERE KODU = 'K1'").toDouble(), 4.72);
    QVERIFY(sales.save(sale, h, "ayse").posted);
    auto row = s.selectOne("SELECT * FROM Q_CUSTOMER_DETAILS WHERE fno = :k", {{"k", sale}});
    // A closed sale has 21.6 on both sides, and the desk receives 21.6 as Alacak.
    QCOMPARE(row->number("Borc"), 21.6);
    QCOMPARE(row->number("Alacak"), 21.6);
    QCOMPARE(row->text("Detay"), QString("S-1 Satış Faturası"));
    QCOMPARE(s.scalar("SELECT Alacak FROM Q_KASA_DETAY WHERE FDETAY = :k", {{"k", sale}}).toDouble(), 21.6);
    // Reopened, the sale keeps its debit and clears the credit, the reverse of an open purchase.
    h.set("Durum", documents::kOpen);
    QVERIFY(sales.save(sale, h, "ayse").posted);
    row = s.selectOne("SELECT * FROM Q_CUSTOMER_DETAILS WHERE fno = :k", {{"k", sale}});
    QCOMPARE(row->number("Borc"), 21.6);
    QCOMPARE(row->number("Alacak"), 0.0);

    // A waybill: an account row without amount, the desk pays its total.
    DocumentService waybills(s, DocumentClass::Waybill);
    waybills.setClock([] { return kNow; });
    const QString waybill = waybills.create();
    core::Record w = header();
    w.set("irsno", "W-1");
    w.set("KASAADI", "Merkez Kasa");
    w.set("odemetipi", "NAKIT");
    QVERIFY(waybills.addLine(waybill, line(w, 10, 5)).ok());
    QVERIFY(waybills.save(waybill, w, "ayse").posted);
    // The waybill's account row is found by irsno holding the document key.
    row = s.selectOne("SELECT * FROM Q_CUSTOMER_DETAILS WHERE irsno = :k", {{"k", waybill}});
    // The waybill's account row carries no amount on either side.
    QCOMPARE(row->number("Borc") + row->number("Alacak"), 0.0);
    QCOMPARE(row->text("Detay"), QString("Alış Irsaliyesi"));
    const auto paid = s.selectOne("SELECT * FROM Q_KASA_DETAY WHERE FDETAY = :k", {{"k", waybill}});
    // The desk still pays out the waybill's total of 59.
    QCOMPARE(paid->number("Borc"), 59.0);
    QCOMPARE(paid->text("Detay"), QString("W-1  Irsaliye Ödeme"));
    QCOMPARE(waybills.header(waybill)->number("Toplam"), 59.0);

    // An offer moves no stock and posts nothing; its discount total follows the lines.
    DocumentService offers(s, DocumentClass::PurchaseOffer);
    offers.setClock([] { return kNow; });
    const QString offer = offers.create();
    // A new offer carries Fgrup 1.
    QCOMPARE(offers.header(offer)->text("Fgrup"), QString("1"));
    core::Record o = header("D-1", QString());
    core::Record ol = line(o, 10, 4);
    ol.set("ISKONTO1", 10.0);
    // An offer line needs a Durum, which the purchase lines above never set.
    QCOMPARE(offers.addLine(offer, ol).message(), QString("Durum Boş Olamaz!!!"));
    o.set("Durum", "Yeni");
    ol.set("Durum", "Yeni");
    QVERIFY(offers.addLine(offer, ol).ok());
    // VadeTutar is the line's first discount, 10 % of 10 × 4 = 4.0.
    QCOMPARE(offers.header(offer)->number("VadeTutar"), 4.0);
    // The save reports posted but writes neither a stock movement nor an account row.
    QVERIFY(offers.save(offer, o, "ayse").posted);
    QCOMPARE(offers.lines(offer).size(), 1);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE fno = :k", {{"k", offer}}), 0);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE fno = :k", {{"k", offer}}), 0);
    offers.remove(offer);
    // Removing the offer leaves no Q_SIPARIS_DETAY rows.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_SIPARIS_DETAY"), 0);
}

void TstDocuments::reportQuery()
{
    auto& s = db_->session();
    saved("A-1", documents::kOpen, 10, 5);
    const QString other = saved("A-2", documents::kOpen, 2, 5);
    // The second invoice's kind is changed to İade Edilen by hand.
    s.exec("UPDATE Q_INVOICE SET tur = 'İade Edilen' WHERE Fno = :k", {{"k", other}});
    // The range runs from the day before through kDay, both ends included.
    QVariantMap p{{"BasTarih", kDay.addDays(-1)}, {"SonTarih", kDay}, {"tur", "Alış"}};
    QVERIFY(documents::checkInvoiceReport(p).ok());
    auto rows = db::select(s, documents::invoiceReportQuery(p));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].text("fatno"), QString("A-1"));
    QCOMPARE(rows[0].number("giren"), 10000.0);
    // The report row shows the 10000 entered and the total of 59.
    QCOMPARE(rows[0].number("Toplam"), 59.0);
    // No kind lists nothing; "İade Giden" lists the returns sent.
    p["tur"] = QString();
    QCOMPARE(db::select(s, documents::invoiceReportQuery(p)).size(), 0);
    p["tur"] = "İade Giden";
    // The filter İade Giden finds the invoice whose kind is İade Edilen.
    QCOMPARE(db::select(s, documents::invoiceReportQuery(p)).size(), 1);
    p["tur"] = "Alış";
    p["HESADI"] = "Tedarikçi B";
    // Each further filter, by another account, another department or an end date before the
    // invoice, leaves no rows.
    QCOMPARE(db::select(s, documents::invoiceReportQuery(p)).size(), 0);
    p["HESADI"] = QString();
    p["Department"] = "Mutfak";
    QCOMPARE(db::select(s, documents::invoiceReportQuery(p)).size(), 0);
    p["SonTarih"] = kDay.addDays(-1);
    p["Department"] = QString();
    QCOMPARE(db::select(s, documents::invoiceReportQuery(p)).size(), 0);
    const auto none = documents::checkInvoiceReport({{"BasTarih", QDate()}, {"SonTarih", QDate()}});
    // Empty dates are refused by the check before any query is built.
    QCOMPARE(none.message(), QString("Başlangıç ve Bitiş Tarihi Boş Olamaz !!!"));
}

QTEST_GUILESS_MAIN(TstDocuments)
#include "tst_documents.moc"
