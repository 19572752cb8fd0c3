// Stock transfers: a line's two ledger rows and the header's running value,
// deleting a line, the lines that write nothing, two workstations, a failure
// half-way.
#include "ledger_check.h"
#include "production/transfers.h"
#include "production_fixture.h"
#include "test_db.h"

#include <QtTest>

using production::TransferService;
using testsupport::TestDatabase;
namespace fx = productionfixture;

namespace {

// Fixed moment handed to the service in init; headers take it as their date and time, and lines
// whose own date or time is empty fall back to it.
const QDateTime kNow(QDate(2026, 3, 12), QTime(14, 25, 30));

// Two cases of mineral water (12 bottles each) from the store to the bar.
core::Record line(const QString& name = QStringLiteral("Maden Suyu"), const QString& code = QStringLiteral("S1"),
                  const QVariant& cases = 2.0)
{
    // BIRIMMIK is the case count times 12, the bottles per case on the S1 card: 2 cases give 24. A
    // null case count leaves BIRIMMIK null as well.
    core::Record r;
    r.set("tarih", QDate(2026, 3, 12));
    r.set("saat", QTime(9, 15, 0));
    r.set("department", "Depo");
    r.set("hedef", "Bar");
    r.set("StokKodu", code);
    r.set("StokAdi", name);
    r.set("Adet", cases);
    r.set("BIRIMMIK", cases.isNull() ? QVariant() : QVariant(cases.toDouble() * 12));
    return r;
}

}  // namespace

// Each slot starts on a database built by init, and cleanup checks after each slot that the stock
// balances still agree with the ledger rows.
class TstTransfers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void lineMovesStockBetweenDepartments();
    void deleteLineTakesOffItsRowsAndValue();
    void linesThatWriteNothing_data();
    void linesThatWriteNothing();
    void dateAndTimeOfALine();
    void twoWorkstationsLinkTheirOwnRows();
    void failureAfterTheIssueLeavesNothing();
    void quantityBoxes();
    void writtenValueIsKept();

private:
    // Reads the header's running value Toplam, which addLine raises and deleteLine lowers.
    double total(qint64 header)
    {
        return db_->session().scalar("SELECT Toplam FROM Q_TRANSFER_ID WHERE MD_ID = :i", {{"i", header}}).toDouble();
    }
    // Runs a query with no parameters and reads its single value as an int.
    int count(const QString& sql) { return db_->session().scalar(sql).toInt(); }

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<TransferService> transfers_;
};

void TstTransfers::init()
{
    // S1 has 12 bottles per case at 11.80 a case and S2 has 24 per case at 30. The store starts
    // with 120 bottles of S1 and nothing else has stock.
    db_ = TestDatabase::fresh();
    auto& s = db_->session();
    fx::departments(s, {"Depo", "Bar", "Mutfak"});
    fx::stockCard(s, "S1", "Maden Suyu", 12, 11.80);
    fx::stockCard(s, "S2", "Kola", 24, 30);
    fx::stockIn(s, "S1", "Depo", 120);
    transfers_ = std::make_unique<TransferService>(s);
    // The clock is set before any header is made, so every date and time the tests expect is kNow.
    transfers_->setClock([] { return kNow; });
}

void TstTransfers::cleanup()
{
    QString why;
    // The ledger check runs while the session is still open. The service was built on that
    // session, so it is released before the database.
    QVERIFY2(testsupport::balancesMatchLedger(db_->session(), &why), qPrintable(why));
    transfers_.reset();
    db_.reset();
}

void TstTransfers::lineMovesStockBetweenDepartments()
{
    auto& s = db_->session();
    // A new header records who made it in MDY, the clock's date and the time as text, and starts
    // at a value of 0.
    const qint64 header = transfers_->createHeader("admin");
    const auto h = *transfers_->header(header);
    QCOMPARE(h.text("MDY"), QString("admin"));
    QCOMPARE(h.date("tarih"), kNow.date());
    QCOMPARE(h.text("saat"), QString("14:25:30"));
    QCOMPARE(total(header), 0.0);

    const auto outcome = transfers_->addLine(header, "ayse", line());
    QVERIFY(outcome.ok());
    // The ledger rows point back at the line through tuketim, which holds the line key as a
    // double. Ordering by S_ID puts the issue row first and the receipt row second.
    const auto rows =
        s.select("SELECT * FROM Q_ITEMS_MOV WHERE tuketim = :t ORDER BY S_ID", {{"t", double(outcome.key)}});
    QCOMPARE(rows.size(), 2);
    const db::Row& out = rows[0];
    const db::Row& in = rows[1];
    // Both rows carry the same quantities: Adet in cases, BIRIMMIK in bottles. They take the
    // line's own time rather than the clock's.
    for (const db::Row& r : rows) {
        QCOMPARE(r.text("Islem"), QString("Transfer"));
        QCOMPARE(r.number("Adet"), 2.0);
        QCOMPARE(r.number("BIRIMMIK"), 24.0);
        QCOMPARE(r.text("Olcu"), QString("ADET"));
        QCOMPARE(r.text("Birim"), QString("KOLI"));
        QCOMPARE(r.text("StokKodu"), QString("S1"));
        QCOMPARE(r.text("Saat"), QString("09:15:00"));
        QCOMPARE(r.integer("urun"), qint64(0));
    }
    // Each row names the other department in hall_name, so the issue names Bar and the receipt
    // names Depo.
    QCOMPARE(out.text("department"), QString("Depo"));
    QCOMPARE(out.number("Cikan"), 24.0);
    QCOMPARE(out.text("hall_name"), QString("Bar"));
    QCOMPARE(in.text("department"), QString("Bar"));
    QCOMPARE(in.number("Giren"), 24.0);
    QCOMPARE(in.text("hall_name"), QString("Depo"));

    // The stock as the views give it: -24 at the source, +24 at the target, the total unchanged.
    QCOMPARE(fx::stock(s, "S1", "Depo"), 96.0);
    QCOMPARE(fx::stock(s, "S1", "Bar"), 24.0);
    QCOMPARE(s.scalar("SELECT SUM(kalan) FROM Q_KALANS WHERE StokKodu = 'S1'").toDouble(), 120.0);

    // The line's value (2 x 11.80) is its Tutar and what the header grew by.
    const auto l = *s.selectOne("SELECT * FROM Q_TRANSFER WHERE T_ID = :t", {{"t", outcome.key}});
    // transnum comes back as a number and must equal the header key. Zayi on the line repeats the
    // 24 bottles and Grup comes from the stock card.
    QCOMPARE(qint64(l.number("transnum")), header);
    QCOMPARE(l.text("emp"), QString("ayse"));
    QCOMPARE(l.text("department"), QString("Depo"));
    QCOMPARE(l.text("hedef"), QString("Bar"));
    QCOMPARE(l.text("Olcu"), QString("KOLI"));
    QCOMPARE(l.text("Birim"), QString("1"));
    QCOMPARE(l.number("Adet"), 2.0);
    QCOMPARE(l.number("BIRIMMIK"), 24.0);
    QCOMPARE(l.number("Zayi"), 24.0);
    QCOMPARE(l.text("Grup"), QString("Içecek"));
    // The 2 x 11.80 product is compared within a tolerance because it is not exact in floating
    // point.
    QVERIFY(qAbs(l.number("Tutar") - 23.60) < 1e-9);
    QVERIFY(qAbs(total(header) - 23.60) < 1e-9);
    QVERIFY(qAbs(transfers_->lines(header)[0].number("Tutar") - 23.60) < 1e-9);
}

void TstTransfers::deleteLineTakesOffItsRowsAndValue()
{
    auto& s = db_->session();
    const qint64 header = transfers_->createHeader("admin");
    const qint64 first = transfers_->addLine(header, "admin", line()).key;
    const qint64 kept = transfers_->addLine(header, "admin", line("Maden Suyu", "S1", 1.0)).key;
    // The two lines are 2 cases and 1 case: 23.60 + 11.80 = 35.40.
    QVERIFY(qAbs(total(header) - 35.40) < 1e-9);
    // A waste row that happens to carry the same link number.
    s.exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, department, Zayi, tuketim, urun) "
        "VALUES ('2026-03-12 00:00:00', '10:00:00', 'Zayi', 'S1', 'Depo', 5, :z, 0)",
        {{"z", double(first)}});

    // The waste row shares the link number but is not a Transfer row. deleteLine must remove only
    // the line's two Transfer rows and leave the waste row in place.
    QVERIFY(transfers_->deleteLine(first));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_TRANSFER WHERE T_ID = :t", {{"t", first}}).toInt(), 0);
    const auto left = s.select("SELECT Islem FROM Q_ITEMS_MOV WHERE tuketim = :t", {{"t", double(first)}});
    QCOMPARE(left.size(), 1);
    QCOMPARE(left[0].text("Islem"), QString("Zayi"));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE tuketim = :t", {{"t", double(kept)}}).toInt(), 2);
    // Only the value of the line that is kept remains: 35.40 - 23.60 = 11.80.
    QVERIFY(qAbs(total(header) - 11.80) < 1e-9);
    // 120 in, 12 moved by the line that stays, 5 wasted.
    QCOMPARE(fx::stock(s, "S1", "Depo"), 103.0);
    QCOMPARE(fx::stock(s, "S1", "Bar"), 12.0);
    // A line already gone: nothing more happens.
    QVERIFY(!transfers_->deleteLine(first));
    QVERIFY(qAbs(total(header) - 11.80) < 1e-9);
    // The header stays without lines.
    QVERIFY(transfers_->deleteLine(kept));
    // Deleting the last line leaves the header in place with a value of zero.
    QVERIFY(transfers_->header(header));
    QVERIFY(qAbs(total(header)) < 1e-9);
}

void TstTransfers::linesThatWriteNothing_data()
{
    // Each row overrides one column of the default line. message is the expected outcome message;
    // it is empty where the line is refused without one.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");
    // Only a line whose source and target are the same department gives a message.
    QTest::newRow("same departments") << "hedef" << QVariant("Depo") << "Aynı Depo Olamaz";
    QTest::newRow("no quantity") << "Adet" << QVariant() << "";
    QTest::newRow("quantity 0") << "Adet" << QVariant(0.0) << "";
    // A number box holding text that is not a number.
    QTest::newRow("quantity not a number") << "Adet" << core::typedNumber("x") << "";
    QTest::newRow("no source") << "department" << QVariant("") << "";
    QTest::newRow("no target") << "hedef" << QVariant("") << "";
    QTest::newRow("unknown name") << "StokAdi" << QVariant("Yok Böyle Bir Stok") << "";
    QTest::newRow("no item picked") << "StokKodu" << QVariant("") << "";
    // P1 is the product inserted in the test body, so a product's code is refused even though its
    // name matches a stock card.
    QTest::newRow("a product's code") << "StokKodu" << QVariant("P1") << "";
}

void TstTransfers::linesThatWriteNothing()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    auto& s = db_->session();
    // A product row with the same name as S1 and URUN set, used by the "a product's code" row.
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, URUN, AFIYAT, BIRIMAGR) VALUES ('P1', 'Maden Suyu', 1, 5, 1)");
    const qint64 header = transfers_->createHeader("admin");
    core::Record r = line();
    r.set(column, value);
    const auto outcome = transfers_->addLine(header, "admin", r);
    // A refused line writes nothing: no line, no Transfer ledger rows, and no change to the
    // header's value.
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.message(), message);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_TRANSFER"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE Islem = 'Transfer'"), 0);
    QCOMPARE(total(header), 0.0);
}

void TstTransfers::dateAndTimeOfALine()
{
    auto& s = db_->session();
    const qint64 header = transfers_->createHeader("admin");
    core::Record r = line();
    // An empty date and a midnight time both count as unset, so the receipt row gets the clock's
    // date and time.
    r.set("tarih", QDate());
    r.set("saat", QTime(0, 0, 0));
    const qint64 id = transfers_->addLine(header, "admin", r).key;
    const auto row =
        *s.selectOne("SELECT tarih, Saat FROM Q_ITEMS_MOV WHERE tuketim = :t AND Giren > 0", {{"t", double(id)}});
    QCOMPARE(row.date("tarih"), kNow.date());
    QCOMPARE(row.text("Saat"), QString("14:25:30"));
    // A base quantity left empty is the purchase quantity times the factor.
    r = line("Kola", "S2", 0.5);
    r.set("BIRIMMIK", QVariant());
    const qint64 cola = transfers_->addLine(header, "admin", r).key;
    QCOMPARE(
        s.scalar("SELECT Cikan FROM Q_ITEMS_MOV WHERE tuketim = :t AND Cikan > 0", {{"t", double(cola)}}).toDouble(),
        12.0);
    QVERIFY(qAbs(total(header) - (23.60 + 15.0)) < 1e-9);
}

void TstTransfers::twoWorkstationsLinkTheirOwnRows()
{
    auto& s = db_->session();
    // A second session on the same database with its own service, standing for another
    // workstation. It is given the same fixed clock.
    auto other = db_->openAnother();
    TransferService second(*other);
    second.setClock([] { return kNow; });
    // The other workstation makes a header and a line after ours: "the last
    // row" is then always theirs.
    const qint64 ours = transfers_->createHeader("admin");
    const qint64 theirs = second.createHeader("ayse");
    QVERIFY(theirs != ours);
    const qint64 theirLine = second.addLine(theirs, "ayse", line("Kola", "S2", 1.0)).key;
    const qint64 ourLine = transfers_->addLine(ours, "admin", line()).key;
    const qint64 theirSecond = second.addLine(theirs, "ayse", line("Kola", "S2", 2.0)).key;
    QVERIFY(ourLine != theirLine && ourLine != theirSecond);

    // Filtering on Islem keeps only ledger rows written by transfers.
    const auto linked = [&](qint64 lineId) {
        return s.select("SELECT StokKodu, Adet FROM Q_ITEMS_MOV WHERE tuketim = :t AND Islem = 'Transfer'",
                        {{"t", double(lineId)}});
    };
    QCOMPARE(linked(ourLine).size(), 2);
    for (const auto& r : linked(ourLine))
        QCOMPARE(r.text("StokKodu"), QString("S1"));
    for (const auto& r : linked(theirSecond))
        QCOMPARE(r.number("Adet"), 2.0);
    // Our line must point to our header even though the other workstation's header was created
    // later.
    QCOMPARE(qint64(s.scalar("SELECT transnum FROM Q_TRANSFER WHERE T_ID = :t", {{"t", ourLine}}).toDouble()), ours);
    QVERIFY(qAbs(total(ours) - 23.60) < 1e-9);
    // Their lines are 1 and 2 cases of Kola at 30: 3 x 30 = 90.
    QVERIFY(qAbs(total(theirs) - 90.0) < 1e-9);
    // Deleting our line leaves theirs alone.
    QVERIFY(transfers_->deleteLine(ourLine));
    // Their first line still has both of its ledger rows.
    QCOMPARE(linked(theirLine).size(), 2);
    QVERIFY(qAbs(total(theirs) - 90.0) < 1e-9);
}

void TstTransfers::failureAfterTheIssueLeavesNothing()
{
    auto& s = db_->session();
    const qint64 header = transfers_->createHeader("admin");
    // The receipt, the second ledger row of the line, is refused.
    fx::breakLedger(s, "Transfer", "Giren");
    QVERIFY_THROWS_EXCEPTION(db::Error, transfers_->addLine(header, "admin", line()));
    QCOMPARE(count("SELECT COUNT(*) FROM Q_TRANSFER"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE Islem = 'Transfer'"), 0);
    QCOMPARE(total(header), 0.0);
    QCOMPARE(fx::stock(s, "S1", "Depo"), 120.0);
}

void TstTransfers::quantityBoxes()
{
    using production::TransferLineFigures;
    // From cases: 2 x 12 = 24 bottles, valued at 2 x 11.80.
    const auto typed = TransferLineFigures::fromPurchase(2, 12, 11.80);
    QCOMPARE(typed.base, 24.0);
    QVERIFY(qAbs(typed.amount - 23.60) < 1e-9);
    // 10 bottles are 0.8333 cases: shown 0.83, valued unrounded.
    const auto base = TransferLineFigures::fromBase(10, 12, 11.80);
    // 10 / 12 = 0.8333 is rounded to 0.83 for the box, while the amount uses the unrounded figure.
    QCOMPARE(base.purchase, 0.83);
    QVERIFY(qAbs(base.amount - 11.80 * 10 / 12) < 1e-9);
    // Above 999 the quantity stays as it is.
    QCOMPARE(TransferLineFigures::fromBase(12010, 12, 1).purchase, 12010.0 / 12);
    // A factor of zero gives a purchase quantity of 0 instead of dividing by zero.
    QCOMPARE(TransferLineFigures::fromBase(5, 0, 1).purchase, 0.0);
}

void TstTransfers::writtenValueIsKept()
{
    auto& s = db_->session();
    // A line written with its value keeps it; one written without gets it from the card.
    s.exec("INSERT INTO Q_TRANSFER (transnum, StokKodu, Adet, Tutar) VALUES (1, 'S1', 2, 20)");
    s.exec("INSERT INTO Q_TRANSFER (transnum, StokKodu, Adet) VALUES (1, 'S1', 2)");
    const auto rows = s.select("SELECT Tutar, Fiyat FROM Q_TRANSFER ORDER BY T_ID");
    QCOMPARE(rows[0].number("Tutar"), 20.0);
    QVERIFY(qAbs(rows[1].number("Tutar") - 23.60) < 1e-9);
    QVERIFY(qAbs(rows[1].number("Fiyat") - 11.80) < 1e-9);
}

// Runs the slots as a test executable without a GUI application object.
QTEST_GUILESS_MAIN(TstTransfers)
#include "tst_transfers.moc"
