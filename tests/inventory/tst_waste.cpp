// Waste, consumption and staff-meal documents: lines and their ledger rows,
// the checks of a line, deleting lines and documents, document numbers.
#include "inventory/waste.h"
#include "ledger_check.h"
#include "test_db.h"

#include <QtTest>

using inventory::WasteService;
using testsupport::TestDatabase;

namespace {

// One fixed moment, installed on every service through setClock, so document numbers and defaulted
// times are known in advance.
const QDateTime kNow(QDate(2026, 3, 12), QTime(14, 25, 30));

// A line of 2 purchase units (KG) of tomatoes, factor 1000, as the document
// window collects it.
core::Record line(const QString& kind, double purchase = 2)
{
    core::Record r;
    r.set("tarih", QDate(2026, 3, 12));
    r.set("saat", QTime(9, 15, 0));
    r.set("Islem", kind);
    r.set("department", "Mutfak");
    r.set("StokKodu", "K1");
    r.set("StokAdi", "Domates");
    r.set("Grup", "Sebze");
    r.set("Birim", "KG");
    r.set("Olcu", "GR");
    r.set("Adet", purchase);
    r.set("BIRIMMIK", purchase * 1000);
    r.set("Fiyat", 37.04);
    // Tutar stays 74.08 = 2 × 37.04 whatever purchase is passed; only Adet and BIRIMMIK follow it.
    r.set("Tutar", 74.08);
    r.set("Kdv", 8.0);
    r.set("ack", "Bozuldu");
    return r;
}

double stock(db::Session& s, const QString& code, const QString& dept)
{
    return s.scalar("SELECT kalan FROM Q_KALANS WHERE StokKodu = :k AND department = :d", {{"k", code}, {"d", dept}})
        .toDouble();
}

}  // namespace

class TstWaste : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void eachKindIsOneWasteRow_data();
    void eachKindIsOneWasteRow();
    void checksInOrder_data();
    void checksInOrder();
    void lineTime();
    void deleteLineLeavesTransferRows();
    void deleteDocument();
    void numbersOfOneSecond();

private:
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<WasteService> waste_;
};

void TstWaste::init()
{
    db_ = TestDatabase::fresh();
    auto& s = db_->session();
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, URUN) "
        "VALUES ('K1', 'Domates', 'Sebze', 'KG', 'GR', 1000, 40, 8, 0)");
    // The only ledger row before each test: 10000 GR of tomatoes bought into the kitchen.
    // checksInOrder relies on this count of one.
    s.exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, department, Giren, urun) "
        "VALUES ('2026-03-01 00:00:00', '08:00:00', 'Alış', 'K1', 'Domates', 'Mutfak', 10000, 0)");
    waste_ = std::make_unique<WasteService>(s);
    // The service reads the time from this clock, not from the system.
    waste_->setClock([] { return kNow; });
}

void TstWaste::cleanup()
{
    QString why;
    // Each test must leave Q_KALANS agreeing with the ledger; why carries the failure text.
    QVERIFY2(testsupport::balancesMatchLedger(db_->session(), &why), qPrintable(why));
    waste_.reset();
    db_.reset();
}

void TstWaste::eachKindIsOneWasteRow_data()
{
    QTest::addColumn<QString>("kind");
    // One data row per kind that wasteKinds returns, named after the kind.
    for (const QString& k : inventory::wasteKinds())
        QTest::newRow(qPrintable(k)) << k;
}

void TstWaste::eachKindIsOneWasteRow()
{
    QFETCH(QString, kind);
    auto& s = db_->session();
    // Another document's line first: the new line's number is its own, not the last one of the table.
    const QString other = waste_->createDocument("ayse");
    const QString number = waste_->createDocument("admin");
    QVERIFY(number != other);
    // other took 14:25:30, so this document's number is the clock time plus one second.
    QCOMPARE(number, QString("12.03.2026 14:25:31"));
    const auto first = waste_->addLine(number, "admin", line(kind, 1));
    QVERIFY(first.ok());
    const auto second = waste_->addLine(other, "ayse", line(kind, 3));
    const auto outcome = waste_->addLine(number, "admin", line(kind));
    QVERIFY(outcome.ok() && second.ok());
    // The key is the new line's own, above that of the other document's line added in between.
    QVERIFY(outcome.key > second.key);

    // The ledger row points back to its line through the line key in tuketim, stored as a number.
    const auto rows = s.select("SELECT * FROM Q_ITEMS_MOV WHERE tuketim = :z", {{"z", double(outcome.key)}});
    QCOMPARE(rows.size(), 1);
    const db::Row& m = rows[0];
    QCOMPARE(m.text("Islem"), kind);
    // Whatever the kind, the quantity goes to Zayi as 2 × 1000 = 2000 GR, while Giren and Cikan
    // stay 0.
    QCOMPARE(m.number("Zayi"), 2000.0);
    QCOMPARE(m.number("Giren"), 0.0);
    QCOMPARE(m.number("Cikan"), 0.0);
    QCOMPARE(m.number("Adet"), 2.0);
    QCOMPARE(m.number("BIRIMMIK"), 2000.0);
    QCOMPARE(m.integer("urun"), qint64(0));
    QCOMPARE(m.text("Olcu"), QString("GR"));
    QCOMPARE(m.text("Birim"), QString("KG"));
    QCOMPARE(m.text("Saat"), QString("09:15:00"));
    QCOMPARE(m.text("ack"), QString("Bozuldu"));
    // VAT on top of the amount: 74.08 x 8 / 100.
    QVERIFY(qAbs(m.number("KdvTutari") - 5.9264) < 1e-9);

    const auto l = *s.selectOne("SELECT * FROM Q_TUKETIM WHERE Z_ID = :z", {{"z", outcome.key}});
    QCOMPARE(l.text("fno"), number);
    QCOMPARE(l.text("emp"), QString("admin"));
    QCOMPARE(l.number("Zayi"), 2000.0);
    QCOMPARE(l.text("Islem"), kind);
    QVERIFY(qAbs(l.number("KdvTutari") - 5.9264) < 1e-9);
    // 10 kg bought, 1 + 3 + 2 kg gone.
    QCOMPARE(stock(s, "K1", "Mutfak"), 4000.0);
}

void TstWaste::checksInOrder_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");
    // An empty message means the line is refused without a message.
    QTest::newRow("no date") << "tarih" << QVariant(QDate()) << "";
    QTest::newRow("no price") << "Fiyat" << QVariant() << "Fiyat Boş Olamaz!!!";
    QTest::newRow("no department") << "department" << QVariant("") << "Departman Boş Olamaz!!!";
    QTest::newRow("no kind") << "Islem" << QVariant("") << "Işlem Boş Olamaz!!!";
    QTest::newRow("quantity 0") << "Adet" << QVariant(0.0) << "";
    QTest::newRow("no quantity") << "Adet" << QVariant() << "";
    QTest::newRow("no item") << "StokKodu" << QVariant("") << "";
}

void TstWaste::checksInOrder()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    const QString number = waste_->createDocument("admin");
    core::Record r = line("Zayi");
    r.set(column, value);
    // A missing price comes before a missing department.
    if (column == "Fiyat")
        r.set("department", "");
    const auto outcome = waste_->addLine(number, "admin", r);
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.message(), message);
    // Only refusals that carry a message also carry the caption.
    if (!message.isEmpty())
        QCOMPARE(outcome.refusal->caption, QString("D I K K A T ..."));
    auto& s = db_->session();
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_TUKETIM").toInt(), 0);
    // Nothing is written: Q_TUKETIM stays empty and the ledger keeps only the purchase from init.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV").toInt(), 1);
}

void TstWaste::lineTime()
{
    // A midnight time counts as no time given and is replaced by the clock time; one second past
    // midnight is kept as typed.
    QCOMPARE(waste_->lineTime(QTime(0, 0, 0)), QTime(14, 25, 30));
    QCOMPARE(waste_->lineTime(QTime(0, 0, 1)), QTime(0, 0, 1));
    core::Record r = line("Tüketim");
    r.set("saat", QTime(0, 0, 0));
    const auto outcome = waste_->addLine(waste_->createDocument("admin"), "admin", r);
    // The line's ledger row gets the replaced time.
    QCOMPARE(db_->session()
                 .scalar("SELECT Saat FROM Q_ITEMS_MOV WHERE tuketim = :z", {{"z", double(outcome.key)}})
                 .toString(),
             QString("14:25:30"));
}

void TstWaste::deleteLineLeavesTransferRows()
{
    auto& s = db_->session();
    const QString number = waste_->createDocument("admin");
    const qint64 z = waste_->addLine(number, "admin", line("Personel")).key;
    const qint64 kept = waste_->addLine(number, "admin", line("Zayi", 1)).key;
    // A transfer line that happens to carry the same number.
    s.exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, department, Cikan, tuketim, urun) "
        "VALUES ('2026-03-12 00:00:00', '10:00:00', 'Transfer', 'K1', 'Mutfak', 500, :z, 0)",
        {{"z", double(z)}});
    // Deleting the Personel line removes its Q_TUKETIM row and its own ledger row, but not the
    // Transfer row that shares its tuketim value.
    waste_->deleteLine(z);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_TUKETIM WHERE Z_ID = :z", {{"z", z}}).toInt(), 0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE tuketim = :z", {{"z", double(z)}}).toInt(), 1);
    QCOMPARE(s.scalar("SELECT Islem FROM Q_ITEMS_MOV WHERE tuketim = :z", {{"z", double(z)}}).toString(),
             QString("Transfer"));
    QCOMPARE(waste_->lines(number).size(), 1);
    // The document's other line keeps its ledger row.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE tuketim = :z", {{"z", double(kept)}}).toInt(), 1);
}

void TstWaste::deleteDocument()
{
    auto& s = db_->session();
    const QString number = waste_->createDocument("admin");
    const QString other = waste_->createDocument("admin");
    for (const QString& k : inventory::wasteKinds())
        QVERIFY(waste_->addLine(number, "admin", line(k, 1)).ok());
    QVERIFY(waste_->addLine(other, "admin", line("Zayi", 1)).ok());
    // 10000 − 1000 for each kind's line − 1000 for other = 6000, which holds when wasteKinds
    // returns three kinds.
    QCOMPARE(stock(s, "K1", "Mutfak"), 6000.0);
    waste_->deleteDocument(number);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_TUKETIM WHERE fno = :n", {{"n", number}}).toInt(), 0);
    QVERIFY(!waste_->header(number));
    QVERIFY(waste_->header(other));
    // Only the other document's Zayi row remains, and its 1000 GR leave 9000.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE Zayi > 0").toInt(), 1);
    QCOMPARE(stock(s, "K1", "Mutfak"), 9000.0);
    // An empty number deletes nothing.
    waste_->deleteDocument(QString());
    QVERIFY(waste_->header(other));
}

void TstWaste::numbersOfOneSecond()
{
    // Two workstations in the same second: the second document is a second later.
    auto other = db_->openAnother();
    WasteService second(*other);
    second.setClock([] { return kNow; });
    const QString a = waste_->createDocument("admin");
    // Both services read the same clock second, so the later document takes 14:25:31.
    const QString b = second.createDocument("ayse");
    QCOMPARE(a, QString("12.03.2026 14:25:30"));
    QCOMPARE(b, QString("12.03.2026 14:25:31"));
    const auto h = waste_->header(b);
    QVERIFY(h);
    // The header is read through the first service and shows the second service's user and the
    // clock date.
    QCOMPARE(h->text("emp"), QString("ayse"));
    QCOMPARE(h->date("tarih"), kNow.date());
}

QTEST_GUILESS_MAIN(TstWaste)
#include "tst_waste.moc"
