// Lots with expiry dates and their estimated use, the barcode label list and
// the scale barcode layout.
#include "inventory/expiry.h"
#include "inventory/labels.h"
#include "inventory/scale.h"
#include "db/values.h"
#include "test_db.h"

#include <QtTest>
#include <climits>

using inventory::ExpiryService;
using testsupport::TestDatabase;

namespace {

// Inserts a stock card with purchase unit KOLİ, measure LT and a factor of 12 measures per unit.
// URUN 0 marks a stock item. A default, null barcode stores NULL, which keeps the card off the
// label list.
void addCard(db::Session& s, const QString& code, const QString& name, const QVariant& barcode = {})
{
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, URUN, BARKOD) "
           "VALUES (:k, :a, 'Süt Ürünleri', 'KOLİ', 'LT', 12, 240, 8, 0, :b)",
           {{"k", code}, {"a", name}, {"b", barcode}});
}

// Adds one stock movement at 09:00 on the given day. The in, out and waste amounts go to Giren,
// Cikan and Zayi, and urun 0 makes it a stock row.
void move(db::Session& s, const QString& code, const QString& dept, const QDate& day, double in, double out,
          double waste = 0)
{
    s.exec("INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, department, Giren, Cikan, Zayi, urun) "
           "VALUES (:t, '09:00:00', 'Alış', :k, 'x', :d, :g, :c, :z, 0)",
           {{"t", day}, {"k", code}, {"d", dept}, {"g", in}, {"c", out}, {"z", waste}});
}

// Builds a lot of two purchase units of 12 LT each, bought on one day and expiring on another.
// This is the record shape ExpiryService.add takes.
core::Record lot(const QString& code, const QString& name, const QString& dept, const QDate& bought,
                 const QDate& expires)
{
    core::Record r;
    r.set("KODU", code);
    r.set("ADI", name);
    r.set("DEPARTMENT", dept);
    r.set("ALISTAR", bought);
    r.set("EXP_DATE", expires);
    r.set("MIKTAR", 2.0);
    r.set("Birim", "KOLİ");
    r.set("BIRIMMIK", 12.0);
    r.set("Olcu", "LT");
    return r;
}

// Builds a scale parameter row: the 1-based start, the code length, the kilogram digits and the
// gram digits. The barcode length is fixed at 13.
db::Row scaleRow(int start, int code, int kilo, int gram)
{
    return db::Row(std::make_shared<db::Columns>(QStringList{"Baslama", "stokkodu", "kilo", "gram", "barkodsayisi"}),
                   {start, code, kilo, gram, 13.0});
}

QDate march(int day)
{
    return QDate(2026, 3, day);
}

}  // namespace

class TstExpiryLabels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void estimateSumsEachLotsWindow();
    void estimateOfNoLots();
    void expiredLotsGo();
    void pickingACard();
    void lotNumbersAreChecked();
    void labelList_data();
    void labelList();
    void scaleBarcode_data();
    void scaleBarcode();
    void lowestScaleRowGoverns();

private:
    std::unique_ptr<TestDatabase> db_;
};

void TstExpiryLabels::init()
{
    db_ = TestDatabase::fresh();
}

void TstExpiryLabels::cleanup()
{
    db_.reset();
}

// Worked example for the lot bought on day 1 and expiring on day 10, in Mutfak. Inside the window
// there are 24 in and 10 + 4 = 14 out; the out on day 11, the Bar rows, the yogurt rows and the
// sold-product row are left out. So Kalan = 24 - 14 = 10. The later lot, days 6 to 11, sees no ins
// and 4 + 3 = 7 out, giving -7.
void TstExpiryLabels::estimateSumsEachLotsWindow()
{
    auto& s = db_->session();
    addCard(s, "S1", "Süt");
    addCard(s, "Y1", "Yoğurt");
    // The lot's window is 01.03 to 10.03, both days included; waste is not
    // subtracted; other departments and items do not count.
    move(s, "S1", "Mutfak", march(1), 24, 0);
    move(s, "S1", "Mutfak", march(5), 0, 10);
    move(s, "S1", "Mutfak", march(6), 0, 0, 2);
    move(s, "S1", "Mutfak", march(10), 0, 4);
    move(s, "S1", "Mutfak", march(11), 0, 3);
    move(s, "S1", "Bar", march(5), 50, 7);
    move(s, "Y1", "Mutfak", march(5), 9, 1);
    // A sold product's row of the same code is no stock row.
    s.exec("INSERT INTO Q_ITEMS_MOV (tarih, StokKodu, department, Giren, Cikan, urun) "
           "VALUES ('2026-03-05 00:00:00', 'S1', 'Mutfak', 0, 100, 1)");
    ExpiryService expiry(s);
    QVERIFY(expiry.add(lot("S1", "Süt", "Mutfak", march(1), march(10))).ok());
    QVERIFY(expiry.add(lot("Y1", "Yoğurt", "Depo", march(1), march(20))).ok());  // no rows there
    QVERIFY(expiry.add(lot("S1", "Süt", "Mutfak", march(6), march(11))).ok());   // a later, overlapping lot

    // Two runs in a row leave one set of rows.
    QCOMPARE(expiry.estimate(), 3);
    QCOMPARE(expiry.estimate(), 3);
    const db::RowSet rows = expiry.estimates();
    QCOMPARE(rows.size(), 3);
    // The key is department and purchase date, since two lots share the code S1.
    QMap<QString, std::pair<double, double>> got;
    for (const db::Row& r : rows)
        got.insert(r.text("DEPARTMENT") + "/" + db::showDate(r.value("ALISTAR")), {r.number("Kalan"), r.number("Cikan")});
    QCOMPARE(got.value("Mutfak/01.03.2026"), std::make_pair(10.0, 14.0));
    QCOMPARE(got.value("Depo/01.03.2026"), std::make_pair(0.0, 0.0));
    QCOMPARE(got.value("Mutfak/06.03.2026"), std::make_pair(-7.0, 7.0));
    // The lot's own columns travel unchanged; MIKTAR stays in purchase units.
    const db::Row& first = rows[0];
    QCOMPARE(first.text("KODU"), QString("S1"));
    QCOMPARE(first.text("ADI"), QString("Süt"));
    QCOMPARE(first.number("MIKTAR"), 2.0);
    QCOMPARE(first.number("BIRIMMIK"), 12.0);
    QCOMPARE(first.text("Birim"), QString("KOLİ"));
    QCOMPARE(first.text("Olcu"), QString("LT"));
    QCOMPARE(db::fromDb(first.value("EXP_DATE")).date(), march(10));
}

// estimate clears the result table before filling it, so with no lots a stale row left by another
// listing is gone and 0 is returned.
void TstExpiryLabels::estimateOfNoLots()
{
    auto& s = db_->session();
    ExpiryService expiry(s);
    // Rows another listing left are replaced by an empty list.
    s.exec("INSERT INTO Q_ITEMS_EXPDATE_USE (KODU, Kalan, Cikan) VALUES ('X', 1, 1)");
    QCOMPARE(expiry.estimate(), 0);
    QVERIFY(expiry.estimates().empty());
}

// removeExpired takes the day to compare with and returns how many lots went. Only expiry dates
// before that day count: the lot expiring that day and the one expiring the day after stay. The
// Bar lot expired a day earlier and the Depo lot thirty days earlier, which makes two.
void TstExpiryLabels::expiredLotsGo()
{
    auto& s = db_->session();
    ExpiryService expiry(s);
    const QDate today(2026, 3, 12);
    expiry.add(lot("S1", "Süt", "Mutfak", march(1), today));
    expiry.add(lot("S1", "Süt", "Bar", march(1), today.addDays(-1)));
    expiry.add(lot("Y1", "Yoğurt", "Depo", march(1), today.addDays(-30)));
    expiry.add(lot("Y1", "Yoğurt", "Mutfak", march(1), today.addDays(1)));
    QCOMPARE(expiry.removeExpired(today), 2);
    QStringList left;
    for (const db::Row& r : expiry.lots())
        left << r.text("DEPARTMENT") + " " + db::showDate(r.value("EXP_DATE"));
    QCOMPARE(left, QStringList({"Mutfak 12.03.2026", "Mutfak 13.03.2026"}));
}

// cardValues needs the card's exact name, with matching case. A prefix, a lower-case spelling or
// an empty name gives nothing. A match proposes one purchase unit, with the card's factor, units
// and code.
void TstExpiryLabels::pickingACard()
{
    auto& s = db_->session();
    addCard(s, "S1", "Süt");
    ExpiryService expiry(s);
    const auto v = expiry.cardValues("Süt");
    QVERIFY(v.has_value());
    QCOMPARE(v->number("MIKTAR"), std::optional<double>(1.0));
    QCOMPARE(v->number("BIRIMMIK"), std::optional<double>(12.0));
    QCOMPARE(v->text("Birim"), QString("KOLİ"));
    QCOMPARE(v->text("Olcu"), QString("LT"));
    QCOMPARE(v->text("KODU"), QString("S1"));
    QVERIFY(!expiry.cardValues("Sü").has_value());
    QVERIFY(!expiry.cardValues("süt").has_value());
    QVERIFY(!expiry.cardValues(QString()).has_value());
}

// UnreadableNumber stands for a box whose text is not a number. The lot is refused with the
// quantity message and nothing is stored. A null quantity, by contrast, is accepted by change and
// stored as NULL.
void TstExpiryLabels::lotNumbersAreChecked()
{
    auto& s = db_->session();
    ExpiryService expiry(s);
    core::Record bad = lot("S1", "Kuzu'nun Sütü", "Mutfak", march(1), march(3));
    bad.set("MIKTAR", QVariant::fromValue(core::UnreadableNumber{"."}));
    const auto refused = expiry.add(bad);
    QVERIFY(!refused.ok());
    QCOMPARE(refused.message(), QString("Adet Geçerli Bir Sayı Olmalı !!!"));
    QVERIFY(expiry.lots().empty());
    // An apostrophe is stored as typed; a change rewrites the row by its key.
    const auto added = expiry.add(lot("S1", "Kuzu'nun Sütü", "Mutfak", march(1), march(3)));
    QVERIFY(added.ok());
    core::Record changed = lot("S1", "Kuzu'nun Sütü", "Bar", march(2), march(4));
    changed.set("MIKTAR", QVariant());
    QVERIFY(expiry.change(added.key, changed).ok());
    const db::Row r = expiry.lots()[0];
    QCOMPARE(r.text("ADI"), QString("Kuzu'nun Sütü"));
    QCOMPARE(r.text("DEPARTMENT"), QString("Bar"));
    QVERIFY(r.isNull("MIKTAR"));
    expiry.remove(added.key);
    QVERIFY(expiry.lots().empty());
}

// The typed text must match the start of the name, ignoring case by Turkish rules: "i" pairs with
// "İ" and "ı" with "I". "salça" sits inside a name but not at its start, so it lists nothing. "%",
// "_" and the apostrophe match only themselves.
void TstExpiryLabels::labelList_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    const QStringList all{"%10 İndirimli", "Domates", "domates salçası", "İncir", "Irmak", "Kuzu'nun Sütü",
                          "Kuzu_Pirzola"};
    QTest::newRow("empty lists all") << "" << all;
    QTest::newRow("case-insensitive") << "do" << QStringList{"Domates", "domates salçası"};
    QTest::newRow("dotted i") << "i" << QStringList{"İncir"};
    QTest::newRow("dotted capital") << "İN" << QStringList{"İncir"};
    QTest::newRow("dotless i") << "ı" << QStringList{"Irmak"};
    QTest::newRow("per cent literal") << "%" << QStringList{"%10 İndirimli"};
    QTest::newRow("underscore literal") << "kuzu_" << QStringList{"Kuzu_Pirzola"};
    QTest::newRow("apostrophe") << "Kuzu'" << QStringList{"Kuzu'nun Sütü"};
    QTest::newRow("prefix only") << "salça" << QStringList{};
}

// B9 differs from Kuzu_Pirzola only where the underscore is, so the "kuzu_" row shows that the
// underscore is no wildcard. Its barcode is cleared for the empty filter to keep the full list at
// seven names.
void TstExpiryLabels::labelList()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    auto& s = db_->session();
    addCard(s, "B1", "Domates", "8690000000011");
    addCard(s, "B2", "domates salçası", "8690000000028");
    addCard(s, "B3", "İncir", "INC-1");
    addCard(s, "B4", "Irmak", "IRM-1");
    addCard(s, "B5", "Kuzu'nun Sütü", "KZ1");
    addCard(s, "B6", "Kuzu_Pirzola", "KZ2");
    addCard(s, "B7", "%10 İndirimli", "IND");
    addCard(s, "B8", "Dolmalık Biber");  // no barcode: never listed
    addCard(s, "B9", "KuzuXPirzola", "KZ3");
    if (typed.isEmpty() || typed == "do")
        s.exec("UPDATE Q_ITEMS SET BARKOD = NULL WHERE KODU = 'B9'");
    // The query's "stok" parameter is the typed text. Every row it returns has a barcode and
    // carries the card code.
    const db::Query q = inventory::barcodeLabelsQuery({{"stok", typed}});
    QStringList names;
    for (const db::Row& r : db::select(s, q)) {
        names << r.text("ADI");
        QVERIFY(!r.isNull("BARKOD"));
        QVERIFY(r.has("KODU"));
    }
    // Both lists are sorted because the query's own row order is not what is being checked.
    names.sort();
    QStringList expected = listed;
    expected.sort();
    QCOMPARE(names, expected);
}

// The layout is start (1-based), code length, kilogram digits and gram digits. For "2001201250"
// with 1,5,2,3 the code is "20012", then "01" and "250", giving "01.250", which is 1.25. Eight
// characters are refused while nine are read, with the grams cut to "25". A start of 0, or
// INT_MIN, acts as 1. A start past the end yields an empty code. INT_MAX lengths stop at the end
// of the string, with no overflow.
void TstExpiryLabels::scaleBarcode_data()
{
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QList<int>>("layout");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("quantityText");
    QTest::addColumn<double>("quantity");
    const QList<int> usual{1, 5, 2, 3};
    QTest::newRow("code, kg, grams") << "2001201250" << usual << true << "20012" << "01.250" << 1.25;
    QTest::newRow("13 digits") << "2800123002507" << QList<int>{3, 5, 2, 3} << true << "00123" << "00.250" << 0.25;
    QTest::newRow("8 characters") << "20012012" << usual << false << "" << "" << 0.0;
    QTest::newRow("empty") << "" << usual << false << "" << "" << 0.0;
    QTest::newRow("grams cut short") << "200120125" << usual << true << "20012" << "01.25" << 1.25;
    QTest::newRow("past the end") << "2001201250" << QList<int>{9, 5, 2, 3} << true << "50" << "" << -1.0;
    QTest::newRow("start beyond") << "2001201250" << QList<int>{20, 5, 2, 3} << true << "" << "" << -1.0;
    QTest::newRow("start 0 is the first") << "2001201250" << QList<int>{0, 5, 2, 3} << true << "20012" << "01.250"
                                          << 1.25;
    // With no kilogram digits the three gram digits follow the code directly: "012" reads ".012",
    // which is 0.012.
    QTest::newRow("no kilograms") << "2001201250" << QList<int>{1, 5, 0, 3} << true << "20012" << ".012" << 0.012;
    QTest::newRow("zero layout") << "2001201250" << QList<int>{0, 0, 0, 0} << true << "" << "" << -1.0;
    // The parameters' table holds any int: the extremes read like 0 and "beyond the end".
    QTest::newRow("lowest start") << "2001201250" << QList<int>{INT_MIN, 5, 2, 3} << true << "20012" << "01.250"
                                  << 1.25;
    QTest::newRow("largest numbers") << "2001201250" << QList<int>{INT_MAX, INT_MAX, INT_MAX, INT_MAX} << true << ""
                                     << "" << -1.0;
    QTest::newRow("largest code") << "2001201250" << QList<int>{1, INT_MAX, INT_MAX, INT_MAX} << true
                                  << "2001201250" << "" << -1.0;
}

// A quantity below zero in the table means no quantity is expected; otherwise the parsed value
// must equal it exactly.
void TstExpiryLabels::scaleBarcode()
{
    QFETCH(QString, barcode);
    QFETCH(QList<int>, layout);
    QFETCH(bool, read);
    QFETCH(QString, code);
    QFETCH(QString, quantityText);
    QFETCH(double, quantity);
    const auto r = inventory::readScaleBarcode(barcode, {layout[0], layout[1], layout[2], layout[3]});
    QCOMPARE(r.has_value(), read);
    if (!r)
        return;
    QCOMPARE(r->itemCode, code);
    QCOMPARE(r->quantityText(), quantityText);
    if (quantity < 0)
        QVERIFY(!r->quantity().has_value());
    else
        QCOMPARE(r->quantity(), std::optional<double>(quantity));
}

// With no rows there is no layout. Otherwise the row with the lowest key sets the layout, however
// the others are edited. write with nullopt inserts a row and returns its key, write with a key
// rewrites that row, and remove deletes it.
void TstExpiryLabels::lowestScaleRowGoverns()
{
    auto& s = db_->session();
    inventory::ScaleParameterService scale(s);
    QVERIFY(!scale.layout().has_value());
    db::Row first = scaleRow(1, 5, 2, 3);
    db::Row second = scaleRow(3, 5, 2, 3);
    const auto a = scale.write(std::nullopt, first);
    const auto b = scale.write(std::nullopt, second);
    QVERIFY(a.ok() && b.ok() && b.key > a.key);
    QCOMPARE(scale.layout()->start, 1);
    QCOMPARE(inventory::readScaleBarcode("2001201250", *scale.layout())->itemCode, QString("20012"));
    // Changing the second row changes nothing; changing the first does.
    second = scaleRow(2, 5, 2, 3);
    scale.write(b.key, second);
    QCOMPARE(scale.layout()->start, 1);
    first = scaleRow(1, 4, 2, 3);
    scale.write(a.key, first);
    QCOMPARE(scale.layout()->codeLength, 4);
    QCOMPARE(scale.rows().size(), 2);
    // With the first row gone the next one governs.
    scale.remove(a.key);
    QCOMPARE(scale.layout()->start, 2);
}

QTEST_GUILESS_MAIN(TstExpiryLabels)
#include "tst_expiry_labels.moc"
