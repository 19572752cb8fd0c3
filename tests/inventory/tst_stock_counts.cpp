// Stock counts: the sheet, the counted quantities, approval into the ledger,
// cancelling the newest count, the count reports and the counts another
// program leaves for approval.
#include "inventory/stock_counts.h"
#include "ledger_check.h"
#include "test_db.h"

#include <QtTest>

using inventory::CountApproval;
using inventory::CountedPair;
using inventory::SheetRequest;
using inventory::StockCountService;
using testsupport::TestDatabase;

namespace {

// Writes one 'Alış' ledger row into Q_ITEMS_MOV, using the code as the name and 0 for urun. at
// must read "yyyy-MM-dd hh:mm:ss". Its first ten characters become tarih at midnight and the rest
// after position 11 becomes Saat, so "2026-03-05 09:00:00" gives tarih "2026-03-05 00:00:00" and
// Saat "09:00:00".
void move(db::Session& s, const QString& code, const QString& group, const QString& dept, const QString& at, double in,
          double out, double waste = 0)
{
    s.exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, Grup, department, Giren, Cikan, Zayi, urun) "
        "VALUES (:t, :s, 'Alış', :k, :k, :g, :d, :in, :out, :z, 0)",
        {{"t", at.left(10) + " 00:00:00"},
         {"s", at.mid(11)},
         {"k", code},
         {"g", group},
         {"d", dept},
         {"in", in},
         {"out", out},
         {"z", waste}});
}

// The March sheet request for department Mutfak and category Yiyecek, made by "admin", which the
// first test finds in the emp column. Tests copy it and change one field at a time.
SheetRequest kitchenFood()
{
    return {QDate(2026, 3, 1), QTime(0, 0), QDate(2026, 3, 31), QTime(0, 0), "Mutfak", "Yiyecek", {}, "admin", {}};
}

// The second moment is two seconds after the first. The tests read the count number from the first
// ("31.03.2026 22:00:00") and the Saat of the written rows from the second ("22:00:02").
CountApproval at(const QDateTime& moment)
{
    return {moment, moment.addSecs(2), "admin", "Yiyecek"};
}

// Kitchen balance of one item, read from Q_KALANS.
double stock(db::Session& s, const QString& code)
{
    return s.scalar("SELECT kalan FROM Q_KALANS WHERE StokKodu = :k AND department = 'Mutfak'", {{"k", code}})
        .toDouble();
}

}  // namespace

// init() builds a fresh database before every slot and cleanup() checks it after. Each data-driven
// slot takes its rows from the matching _data slot.
class TstStockCounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void sheetOfDepartmentAndCategory();
    void sheetRefusals_data();
    void sheetRefusals();
    void sheetOfOneItemAndPastStock();
    void countedUnits_data();
    void countedUnits();
    void autoWritesOnlyCarriedRows();
    void shortageAndSurplus();
    void cancelNewestCount();
    void sheetReplacedByAnotherWorkstation();
    void reports();
    void pendingCounts();

private:
    // Builds a sheet through counts_, using the March kitchen request unless another is given.
    qint64 sheet(const SheetRequest& r = kitchenFood());
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<StockCountService> counts_;
};

void TstStockCounts::init()
{
    db_ = TestDatabase::fresh();
    auto& s = db_->session();
    s.exec("INSERT INTO Q_CATEGORY (CATEGORY) VALUES ('Yiyecek')");
    s.exec("INSERT INTO Q_CATEGORY (CATEGORY) VALUES ('İçecek')");
    s.exec("INSERT INTO Q_GRUPS (GRUP, CATEGORY, STOK) VALUES ('Sebze', 'Yiyecek', 1)");
    s.exec("INSERT INTO Q_GRUPS (GRUP, CATEGORY, STOK) VALUES ('Konserve', 'Yiyecek', 1)");
    s.exec("INSERT INTO Q_GRUPS (GRUP, CATEGORY, STOK) VALUES ('Meşrubat', 'İçecek', 1)");
    // Columns per row: code, name, group, BIRIM, AMBMIKTAR and the factor BIRIMAGR. K1 and K3 have
    // 1000 GR to a KG, K2 has 12 ADET to a KOLI and K4 has 24.
    const char* items[][6] = {{"K1", "Domates", "Sebze", "KG", "GR", "1000"},
                              {"K2", "Salça", "Konserve", "KOLI", "ADET", "12"},
                              {"K3", "Biber", "Sebze", "KG", "GR", "1000"},
                              {"K4", "Kola", "Meşrubat", "KOLI", "ADET", "24"}};
    for (const auto& i : items)
        s.exec(
            "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, URUN) "
            "VALUES (:k, :a, :g, :b, :o, :f, 24, 8, 0)",
            {{"k", i[0]}, {"a", i[1]}, {"g", i[2]}, {"b", i[3]}, {"o", i[4]}, {"f", QString(i[5]).toDouble()}});
    // Tomatoes and tomato paste move in the kitchen; peppers only in the
    // store; cola in the kitchen but of another category.
    move(s, "K1", "Sebze", "Mutfak", "2026-02-20 09:00:00", 4000, 0);
    // Tomato stock over all dates is 4000 + 8000 − 1500 − 500 = 10000. Only this row falls in the
    // March period.
    move(s, "K1", "Sebze", "Mutfak", "2026-03-05 09:00:00", 8000, 1500, 500);
    move(s, "K2", "Konserve", "Mutfak", "2026-03-06 10:00:00", 10, 0);
    move(s, "K3", "Sebze", "Ana Depo", "2026-03-06 10:00:00", 5000, 0);
    move(s, "K4", "Meşrubat", "Mutfak", "2026-03-06 10:00:00", 48, 0);
    // The service is built last, on the same session the fixture rows went through.
    counts_ = std::make_unique<StockCountService>(s);
}

void TstStockCounts::cleanup()
{
    QString why;
    // Every test must leave balances agreeing with the ledger, so each approval, cancellation and
    // pending approval has to keep both in step. why carries the failure text.
    QVERIFY2(testsupport::balancesMatchLedger(db_->session(), &why), qPrintable(why));
    // The service is released first because it was built on db_'s session.
    counts_.reset();
    db_.reset();
}

qint64 TstStockCounts::sheet(const SheetRequest& r)
{
    const auto outcome = counts_->buildSheet(r);
    // A refusal is only logged and the key is returned as the service gave it, so tests that need
    // a valid sheet check the key or currentSheet themselves.
    if (!outcome.ok())
        qWarning() << outcome.message();
    return outcome.key;
}

void TstStockCounts::sheetOfDepartmentAndCategory()
{
    auto& s = db_->session();
    // What the previous count of the kitchen counted of the paste.
    s.exec("INSERT INTO Q_ITEMS_INVENTORY_ALL (StokKodu, department, kalan, sayimno) VALUES ('K2', 'Mutfak', 3, 'a')");
    // Two earlier kitchen counts of K2 and one from the Bar. The sheet's devreden must show 7 from
    // the later-inserted kitchen row 'b', not 3 from 'a' and not the Bar's 9.
    s.exec("INSERT INTO Q_ITEMS_INVENTORY_ALL (StokKodu, department, kalan, sayimno) VALUES ('K2', 'Mutfak', 7, 'b')");
    s.exec("INSERT INTO Q_ITEMS_INVENTORY_ALL (StokKodu, department, kalan, sayimno) VALUES ('K2', 'Bar', 9, 'c')");
    // A leftover sheet row. The two-row result below shows that building a sheet replaces earlier
    // contents.
    s.exec("INSERT INTO Q_ITEMS_INVENTORY (StokKodu) VALUES ('eski')");
    const qint64 id = sheet();
    QVERIFY(id > 0);
    QCOMPARE(counts_->currentSheet(), id);
    const auto rows = db::select(s, StockCountService::sheetQuery());
    // Peppers never moved in the kitchen, cola is a drink: neither is on the sheet.
    QCOMPARE(rows.size(), 2);
    // Rows are looked up by code, though the name check below expects the tomato in the first row.
    const db::Row& tomato = rows[0].text("StokKodu") == "K1" ? rows[0] : rows[1];
    const db::Row& k2 = rows[0].text("StokKodu") == "K2" ? rows[0] : rows[1];
    QCOMPARE(rows[0].text("StokAdi"), QString("Domates"));
    QCOMPARE(tomato.number("kalan"), 10000.0);
    // The period's movements only (March), the stock over all dates.
    QCOMPARE(tomato.number("Giren"), 8000.0);
    QCOMPARE(tomato.number("Cikan"), 1500.0);
    QCOMPARE(tomato.number("Zayi"), 500.0);
    QCOMPARE(tomato.number("Birim"), 1000.0);
    QCOMPARE(tomato.text("AMBMIKTAR"), QString("KG"));
    QCOMPARE(tomato.text("Olcu"), QString("GR"));
    // toplam is the stock in purchase units as text: 10000 GR / 1000 = 10,00 KG, with a decimal
    // comma.
    QCOMPARE(tomato.text("toplam"), QString("10,00:.. KG"));
    // K1 has no earlier count, so devreden is 0 and both counted columns stay null until a count
    // is typed or filled.
    QCOMPARE(tomato.number("devreden"), 0.0);
    QVERIFY(tomato.isNull("Olcusay") && tomato.isNull("birimsay"));
    QCOMPARE(k2.number("devreden"), 7.0);
    // 10 pieces / 12 per case = 0.833…, shown to two places.
    QCOMPARE(k2.text("toplam"), QString("0,83:.. KOLI"));
    QCOMPARE(k2.text("department"), QString("Mutfak"));
    QCOMPARE(k2.text("emp"), QString("admin"));

    // Thousands are grouped as the grids show them.
    move(s, "K2", "Konserve", "Mutfak", "2026-03-07 10:00:00", 14814, 0);
    // Rebuilding picks up the new movement: (10 + 14814) / 12 = 1235.33 cases, with a dot grouping
    // thousands and a comma before the decimals.
    sheet();
    QCOMPARE(s.scalar("SELECT toplam FROM Q_ITEMS_INVENTORY WHERE StokKodu = 'K2'").toString(),
             QString("1.235,33:.. KOLI"));
}

void TstStockCounts::sheetRefusals_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("message");
    QTest::newRow("no start") << 0 << "Lütfen Başlangıç Tarihini Boş Bırakmayınız";
    QTest::newRow("no end") << 1 << "Lütfen Bitiş Tarihini Boş Bırakmayınız";
    QTest::newRow("end before start") << 2 << "Başlangıç Tarihi Bitiş Tarihinden Önce Olamaz";
    QTest::newRow("no department") << 3 << "Department Seçilmedi";
    QTest::newRow("no category") << 4 << "Kategori Seçilmedi";
}

void TstStockCounts::sheetRefusals()
{
    QFETCH(int, which);
    QFETCH(QString, message);
    // A valid sheet comes first, so the test can show that a refused request leaves the current
    // sheet as it was.
    const qint64 before = sheet();
    SheetRequest r = kitchenFood();
    switch (which) {
        case 0:
            r.startDay = {};
            break;
        case 1:
            r.endDay = {};
            break;
        case 2:
            // One day before the start day.
            r.endDay = r.startDay.addDays(-1);
            break;
        case 3:
            r.department.clear();
            break;
        case 4:
            r.category.clear();
            break;
    }
    const auto outcome = counts_->buildSheet(r);
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.message(), message);
    // Only the department and category refusals are checked for their caption.
    if (which >= 3)
        QCOMPARE(outcome.refusal->caption, QString("D I K K A T !!!"));
    QCOMPARE(counts_->currentSheet(), before);
}

void TstStockCounts::sheetOfOneItemAndPastStock()
{
    SheetRequest r = kitchenFood();
    r.itemCode = "K1";
    // With an item code, only that item gets a row.
    sheet(r);
    auto& s = db_->session();
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_INVENTORY").toInt(), 1);
    // The stock as it stood before the March rows.
    r.stockAt = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    // Stock at 1 March 00:00 counts only the February movement: 4000, not 10000.
    sheet(r);
    QCOMPARE(s.scalar("SELECT kalan FROM Q_ITEMS_INVENTORY").toDouble(), 4000.0);
    r.itemCode.clear();
    // Without the item code the whole category is listed again. K2, whose only movement is on 6
    // March, still gets no row while the stock moment is 1 March.
    sheet(r);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_INVENTORY").toInt(), 1);  // the paste came later
}

void TstStockCounts::countedUnits_data()
{
    // Each row gives the factor in base units per purchase unit, the typed base and purchase
    // counts, whether the purchase box was the edited one, and the pair expected back.
    QTest::addColumn<double>("factor");
    QTest::addColumn<QVariant>("base");
    QTest::addColumn<QVariant>("purchase");
    QTest::addColumn<bool>("purchaseChanged");
    QTest::addColumn<QVariant>("wantBase");
    QTest::addColumn<QVariant>("wantPurchase");
    QTest::newRow("2 cases of 12") << 12.0 << QVariant() << QVariant(2.0) << true << QVariant(24.0) << QVariant(2.0);
    // Base typed: purchase = 30 / 12 = 2.5.
    QTest::newRow("30 pieces") << 12.0 << QVariant(30.0) << QVariant() << false << QVariant(30.0) << QVariant(2.5);
    // A purchase count typed over an earlier one follows through.
    QTest::newRow("3 cases over 24") << 12.0 << QVariant(24.0) << QVariant(3.0) << true << QVariant(36.0)
                                     << QVariant(3.0);
    // 10 / 12 = 0.833… is expected back as 0.83.
    QTest::newRow("rounded") << 12.0 << QVariant(10.0) << QVariant() << false << QVariant(10.0) << QVariant(0.83);
    // 4000 / 3 = 1333.33… is expected exactly as divided.
    QTest::newRow("large unrounded") << 3.0 << QVariant(4000.0) << QVariant() << false << QVariant(4000.0)
                                     << QVariant(4000.0 / 3.0);
    // A factor of 0 gives a purchase count of 0 rather than a division.
    QTest::newRow("factor 0") << 0.0 << QVariant(5.0) << QVariant() << false << QVariant(5.0) << QVariant(0.0);
    // When the purchase box is not the edited one, a cleared base clears both, and the purchase
    // value 2 is dropped.
    QTest::newRow("cleared") << 12.0 << QVariant() << QVariant(2.0) << false << QVariant() << QVariant();
}

void TstStockCounts::countedUnits()
{
    QFETCH(double, factor);
    QFETCH(QVariant, base);
    QFETCH(QVariant, purchase);
    QFETCH(bool, purchaseChanged);
    QFETCH(QVariant, wantBase);
    QFETCH(QVariant, wantPurchase);
    // Maps an invalid QVariant to nullopt, so null data cells stand for empty boxes.
    const auto opt = [](const QVariant& v) { return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt; };
    const CountedPair c = StockCountService::counted(factor, {opt(base), opt(purchase)}, purchaseChanged);
    QCOMPARE(c.base, opt(wantBase));
    QCOMPARE(c.purchase, opt(wantPurchase));
}

void TstStockCounts::autoWritesOnlyCarriedRows()
{
    auto& s = db_->session();
    const qint64 id = sheet();
    const int ledgerBefore = s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV").toInt();
    // Auto fill sets each counted value to the sheet's stock, so K1 reads back 10,00 KG and K2
    // 0.83 cases.
    QVERIFY(counts_->fill(id, StockCountService::Fill::Auto).ok());
    QCOMPARE(s.scalar("SELECT toplam FROM Q_ITEMS_INVENTORY WHERE StokKodu = 'K1'").toString(), QString("10,00:.. KG"));
    QCOMPARE(s.scalar("SELECT birimsay FROM Q_ITEMS_INVENTORY WHERE StokKodu = 'K2'").toDouble(), 0.83);
    const auto r = counts_->approve(id, at(QDateTime(QDate(2026, 3, 31), QTime(22, 0, 0))));
    QVERIFY(r.outcome.ok());
    QCOMPARE(r.number, QString("31.03.2026 22:00:00"));
    // Both rows are carried and neither differs from its stock, so approval adds no ledger row.
    QCOMPARE(r.carried, 2);
    QCOMPARE(r.surplus + r.shortage, 0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV").toInt(), ledgerBefore);
    // The count's rows are found by its number in sayimno and sorted so K1 comes first.
    const auto all =
        s.select("SELECT * FROM Q_ITEMS_INVENTORY_ALL WHERE sayimno = :n ORDER BY StokKodu", {{"n", r.number}});
    QCOMPARE(all.size(), 2);
    for (const auto& a : all) {
        QCOMPARE(a.text("Islem"), QString("Devir"));
        QCOMPARE(a.number("fark"), 0.0);
        QCOMPARE(a.number("fazla"), 0.0);
        QCOMPARE(a.number("eksik"), 0.0);
        QCOMPARE(a.text("KATEGORY"), QString("Yiyecek"));
        // Saat comes from the approval's second moment and tarih from its day.
        QCOMPARE(a.text("Saat"), QString("22:00:02"));
        QCOMPARE(a.date("tarih"), QDate(2026, 3, 31));
    }
    // For K1, stock, carried value and counted stock all equal 10000.
    QCOMPARE(all[0].number("kalan"), 10000.0);
    QCOMPARE(all[0].number("devir"), 10000.0);
    QCOMPARE(all[0].number("sayimkalan"), 10000.0);
    // Q_ITEMS_RE gets one row per carried item, keyed by the count number in ozet; K1 enters its
    // 10000 as Devir.
    const auto re = s.select("SELECT * FROM Q_ITEMS_RE WHERE ozet = :n ORDER BY StokKodu", {{"n", r.number}});
    QCOMPARE(re.size(), 2);
    QCOMPARE(re[0].number("giren"), 10000.0);
    QCOMPARE(re[0].text("Islem"), QString("Devir"));
    QCOMPARE(re[0].number("BIRIMMIK"), 1000.0);
    QCOMPARE(re[0].text("Birim"), QString("KG"));
}

void TstStockCounts::shortageAndSurplus()
{
    auto& s = db_->session();
    const qint64 id = sheet();
    const qint64 paste = s.scalar("SELECT C_ID FROM Q_ITEMS_INVENTORY WHERE StokKodu = 'K2'").toLongLong();
    // 7 pieces of paste against 10; the tomatoes left to "Manuel".
    QVERIFY(counts_->saveCount(paste, {7.0, std::nullopt}, false).ok());
    QVERIFY(counts_->fill(id, StockCountService::Fill::Manual).ok());
    auto r = counts_->approve(id, at(QDateTime(QDate(2026, 3, 31), QTime(22, 0, 0))));
    QVERIFY(r.outcome.ok());
    // 10 − 7 = 3 pieces short, giving one shortage and one carried row.
    QCOMPARE(r.shortage, 1);
    QCOMPARE(r.carried, 1);
    // The shortage's ledger row is found by the count number in ozet and goes out as S.Tüketim.
    const auto m = *s.selectOne("SELECT * FROM Q_ITEMS_MOV WHERE ozet = :n", {{"n", r.number}});
    QCOMPARE(m.text("Islem"), QString("S.Tüketim"));
    QCOMPARE(m.number("Cikan"), 3.0);
    QCOMPARE(m.number("Giren"), 0.0);
    QCOMPARE(m.number("BIRIMMIK"), 12.0);
    // 0.58 matches the counted 7 expressed in cases, 7 / 12 = 0.583…, at two places.
    QCOMPARE(m.number("Adet"), 0.58);
    QCOMPARE(m.text("Birim"), QString("KOLI"));
    QCOMPARE(m.text("Olcu"), QString("ADET"));
    QCOMPARE(m.text("Saat"), QString("22:00:02"));
    const auto a = *s.selectOne("SELECT * FROM Q_ITEMS_INVENTORY_ALL WHERE StokKodu = 'K2'");
    QCOMPARE(a.number("eksik"), 3.0);
    QCOMPARE(a.number("fark"), 3.0);
    QCOMPARE(a.number("fazla"), 0.0);
    // sayimkalan keeps the stock before the count, 10, while Q_KALANS now holds 7.
    QCOMPARE(a.number("sayimkalan"), 10.0);
    QCOMPARE(stock(s, "K2"), 7.0);

    // A surplus: 12.5 kg of tomatoes counted against 10.
    const qint64 next = sheet();
    const qint64 t2 = s.scalar("SELECT C_ID FROM Q_ITEMS_INVENTORY WHERE StokKodu = 'K1'").toLongLong();
    // 12.5 typed in the purchase box with purchaseChanged set becomes 12.5 × 1000 = 12500 GR.
    QVERIFY(counts_->saveCount(t2, {std::nullopt, 12.5}, true).ok());
    QCOMPARE(s.scalar("SELECT Olcusay FROM Q_ITEMS_INVENTORY WHERE C_ID = :c", {{"c", t2}}).toDouble(), 12500.0);
    QVERIFY(counts_->fill(next, StockCountService::Fill::Manual).ok());
    r = counts_->approve(next, at(QDateTime(QDate(2026, 4, 1), QTime(8, 0, 0))));
    QCOMPARE(r.surplus, 1);
    const auto plus = *s.selectOne("SELECT * FROM Q_ITEMS_MOV WHERE ozet = :n", {{"n", r.number}});
    QCOMPARE(plus.text("Islem"), QString("S.Alış"));
    // 12500 − 10000 = 2500 GR enter as S.Alış.
    QCOMPARE(plus.number("Giren"), 2500.0);
    QCOMPARE(plus.number("Cikan"), 0.0);
    QCOMPARE(stock(s, "K1"), 12500.0);
    // The paste's next sheet carries what was counted.
    QCOMPARE(s.scalar("SELECT devreden FROM Q_ITEMS_INVENTORY WHERE StokKodu = 'K2'").toDouble(), 7.0);
}

void TstStockCounts::cancelNewestCount()
{
    auto& s = db_->session();
    // The count of 1 February is newer than that of 31 January, whatever
    // their day-first numbers say; it was approved first here.
    qint64 id = sheet();
    const qint64 paste = s.scalar("SELECT C_ID FROM Q_ITEMS_INVENTORY WHERE StokKodu = 'K2'").toLongLong();
    // 4 counted against 10 leaves stock 4 once approved.
    counts_->saveCount(paste, {4.0, std::nullopt}, false);
    counts_->fill(id, StockCountService::Fill::Manual);
    const auto february = counts_->approve(id, at(QDateTime(QDate(2026, 2, 1), QTime(9, 0, 0))));
    QCOMPARE(stock(s, "K2"), 4.0);
    id = sheet();
    counts_->fill(id, StockCountService::Fill::Auto);
    // An Auto count dated the day before. As text, "31.01.2026 09:00:00" sorts after "01.02.2026
    // 09:00:00", so newest has to be decided by moment, not by number.
    const auto january = counts_->approve(id, at(QDateTime(QDate(2026, 1, 31), QTime(9, 0, 0))));
    QCOMPARE(january.number, QString("31.01.2026 09:00:00"));
    const auto last = counts_->lastCount("Mutfak", "Yiyecek");
    QVERIFY(last);
    QCOMPARE(last->number, february.number);
    QCOMPARE(last->day, QDate(2026, 2, 1));
    // The time is the approval's second moment, two seconds past 09:00.
    QCOMPARE(last->time, QTime(9, 0, 2));
    // The Bar has no count at all.
    QVERIFY(!counts_->lastCount("Bar", "Yiyecek"));

    // The February count is cancelled first: stock returns from 4 to 10, and its rows in
    // Q_ITEMS_INVENTORY_ALL and Q_ITEMS_RE are removed.
    QCOMPARE(counts_->cancelLastCount(), std::optional<QString>(february.number));
    QCOMPARE(stock(s, "K2"), 10.0);
    QCOMPARE(
        s.scalar("SELECT COUNT(*) FROM Q_ITEMS_INVENTORY_ALL WHERE sayimno = :n", {{"n", february.number}}).toInt(), 0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_RE WHERE ozet = :n", {{"n", february.number}}).toInt(), 0);
    // Then the January count is cancelled; after that nothing is left and nullopt comes back.
    QCOMPARE(counts_->cancelLastCount(), std::optional<QString>(january.number));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_RE").toInt(), 0);
    QCOMPARE(counts_->cancelLastCount(), std::nullopt);
}

void TstStockCounts::sheetReplacedByAnotherWorkstation()
{
    auto& s = db_->session();
    const qint64 mine = sheet();
    QVERIFY(counts_->fill(mine, StockCountService::Fill::Auto).ok());
    // Another workstation makes a sheet of its own meanwhile.
    auto other = db_->openAnother();
    // A second service on its own connection to the same database.
    StockCountService theirs(*other);
    SheetRequest r = kitchenFood();
    r.itemCode = "K1";
    const qint64 their = theirs.buildSheet(r).key;
    // After their sheet, this service's key is no longer the current sheet. Approval and fill on
    // it are refused with the same message, and nothing reaches Q_ITEMS_INVENTORY_ALL.
    QVERIFY(their != mine);
    const auto refused = counts_->approve(mine, at(QDateTime(QDate(2026, 3, 31), QTime(22, 0))));
    QCOMPARE(refused.outcome.message(), QString("Önce Sayım Oluşturunuz"));
    QCOMPARE(counts_->fill(mine, StockCountService::Fill::Auto).message(), QString("Önce Sayım Oluşturunuz"));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_INVENTORY_ALL").toInt(), 0);
    // Saving a count against the replaced key fails as well.
    QVERIFY(!counts_->saveCount(mine, {1.0, std::nullopt}, false).ok());
    // Two approvals in one second keep their own numbers.
    const auto a = theirs.approve(their, at(QDateTime(QDate(2026, 3, 31), QTime(22, 0))));
    const qint64 again = sheet();
    // A fresh sheet for this service. Approving it in the same second as theirs bumps its number
    // by one second, 22:00:00 → 22:00:01.
    const auto b = counts_->approve(again, at(QDateTime(QDate(2026, 3, 31), QTime(22, 0))));
    QCOMPARE(a.number, QString("31.03.2026 22:00:00"));
    QCOMPARE(b.number, QString("31.03.2026 22:00:01"));
}

void TstStockCounts::reports()
{
    auto& s = db_->session();
    const qint64 id = sheet();
    const qint64 paste = s.scalar("SELECT C_ID FROM Q_ITEMS_INVENTORY WHERE StokKodu = 'K2'").toLongLong();
    // 12 pieces counted against 10 give the paste a surplus of 2.
    counts_->saveCount(paste, {12.0, std::nullopt}, false);
    counts_->fill(id, StockCountService::Fill::Manual);
    const auto r = counts_->approve(id, at(QDateTime(QDate(2026, 3, 31), QTime(22, 0))));
    const auto numbers = counts_->countNumbers();
    // One approval, so one count number to choose from.
    QCOMPARE(numbers.size(), 1);
    QCOMPARE(numbers[0].text("sayimno"), r.number);
    using R = StockCountService::Report;
    // Each case gives a report, its expected row count, template name and dataset name. Status and
    // Valued list both items of the count; PlusMinus and Carried list one row each.
    const QList<std::tuple<R, int, QString, QString>> cases{{R::Status, 2, "sayimdurum", "es1"},
                                                            {R::Valued, 2, "sayimmiktarsal", "tutarsal"},
                                                            {R::PlusMinus, 1, "sayimartieksi", "tutarsal"},
                                                            {R::Carried, 1, "stokdevir2", "devirler2"}};
    for (const auto& [report, rows, name, dataset] : cases) {
        // Each report query takes the count number as its no parameter.
        const auto got = db::select(s, StockCountService::reportQuery(report, {{"no", r.number}}));
        QCOMPARE(got.size(), rows);
        QCOMPARE(StockCountService::reportTemplate(report), name);
        QCOMPARE(StockCountService::reportDataset(report), dataset);
    }
    // The surplus of two pieces valued at the card price (24 a case of 12).
    const auto plus = db::select(s, StockCountService::reportQuery(R::PlusMinus, {{"no", r.number}}));
    QCOMPARE(plus[0].text("Islem"), QString("S.Alış"));
    QVERIFY(qAbs(plus[0].number("KALMAL") - 24.0) < 1e-9);
}

void TstStockCounts::pendingCounts()
{
    auto& s = db_->session();
    // Each row gives code, department, counted Adet and stock kalan. K1 Mutfak is 5 against 8, K2
    // Mutfak 9 against 6, K3 equal at 4, and the Bar row is inserted last.
    const char* rows[][4] = {
        {"K1", "Mutfak", "5", "8"}, {"K2", "Mutfak", "9", "6"}, {"K3", "Ana Depo", "4", "4"}, {"K1", "Bar", "1", "0"}};
    for (const auto& r : rows)
        s.exec(
            "INSERT INTO Q_ITEMS_INVENTORY2 (tarih, Saat, StokKodu, StokAdi, Grup, department, AMBMIKTAR, Adet, "
            "kalan) VALUES ('2026-03-20 00:00:00', '10:00:00', :k, :k, 'Sebze', :d, 'GR', :a, :kal)",
            {{"k", r[0]}, {"d", r[1]}, {"a", QString(r[2]).toDouble()}, {"kal", QString(r[3]).toDouble()}});
    // The third row's key marks how far the other program's rows were seen; the Bar row lies
    // beyond it.
    const qint64 lastSeen = s.scalar("SELECT C_ID FROM Q_ITEMS_INVENTORY2 WHERE department = 'Ana Depo'").toLongLong();
    const QDateTime now(QDate(2026, 3, 21), QTime(11, 30, 0));
    // Of the rows up to that key, only the two whose count differs from the stock get a ledger
    // row.
    QCOMPARE(counts_->approvePending(lastSeen, now), 2);
    const auto m = s.select("SELECT * FROM Q_ITEMS_MOV WHERE Islem LIKE 'S.%' ORDER BY StokKodu");
    QCOMPARE(m.size(), 2);
    QCOMPARE(m[0].text("Islem"), QString("S.Tüketim"));
    // K1: 8 − 5 = 3 go out as S.Tüketim with Adet also 3, dated and timed by now rather than by
    // the row's own 20 March 10:00.
    QCOMPARE(m[0].number("Cikan"), 3.0);
    QCOMPARE(m[0].number("Adet"), 3.0);
    QCOMPARE(m[0].text("Olcu"), QString("GR"));
    QCOMPARE(m[0].text("Saat"), QString("11:30:00"));
    QCOMPARE(m[0].date("tarih"), now.date());
    QCOMPARE(m[1].text("Islem"), QString("S.Alış"));
    // K2: 9 − 6 = 3 come in as S.Alış.
    QCOMPARE(m[1].number("Giren"), 3.0);
    QCOMPARE(m[1].number("Cikan"), 0.0);
    // Grup comes from the pending row, Sebze, not from K2's card group Konserve.
    QCOMPARE(m[1].text("Grup"), QString("Sebze"));
    // Every row seen is gone, differing or not; the one that came later stays.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_INVENTORY2").toInt(), 1);
    QCOMPARE(s.scalar("SELECT department FROM Q_ITEMS_INVENTORY2").toString(), QString("Bar"));
}

QTEST_GUILESS_MAIN(TstStockCounts)
#include "tst_stock_counts.moc"
