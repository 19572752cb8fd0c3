// The stock tracking, movement and stock sales services against a real
// database: the limits of the critical and excess stocks, the cross-table of
// stock by department against a per-cell reference, the movement filters,
// the monthly averages, the period rules of the sales reports, and the
// templates rendered on their datasets.
#include "core/period.h"
#include "demo.h"
#include "reports/report.h"
#include "stockreports/stock_sales.h"
#include "stockreports/stock_tracking.h"
#include "db/values.h"
#include "test_db.h"

#include <QtTest>
#include <cmath>

using testsupport::TestDatabase;
using namespace stockreports;

namespace {

// A ledger row of one item; quantities in base units.
struct Move {
    // The call sites fill these fields by position, in declaration order: day, time, kind, code,
    // name, group, dept, in, out, waste, amount, term. Any trailing figures left out stay 0.
    QString day;  // yyyy-MM-dd
    QString time;
    QString kind;
    QString code;
    QString name;
    QString group;
    QString dept;
    // in, out and waste go into Giren, Cikan and Zayi. Each call in these tests sets only one of
    // the three.
    double in = 0, out = 0, waste = 0;
    // amount goes into Tutar and term into Vade. monthlyAverages reads a term of 10 as a 10 per
    // cent surcharge on the amount.
    double amount = 0, term = 0;
};

// Writes one Q_ITEMS_MOV row with the date in tarih at midnight and the clock time separately in
// Saat, so every period test depends on the queries joining the two. Olcu is fixed at 'GR' and
// urun at 0, the same urun value the demo's plain sum filters on.
void insertMove(db::Session& s, const Move& m)
{
    s.exec("INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, Grup, department, Olcu, Giren, Cikan, "
           "Zayi, Tutar, Vade, urun) VALUES (:t, :s, :i, :k, :a, :g, :d, 'GR', :gi, :ci, :z, :tu, :v, 0)",
           {{"t", m.day + " 00:00:00"},
            {"s", m.time},
            {"i", m.kind},
            {"k", m.code},
            {"a", m.name},
            {"g", m.group},
            {"d", m.dept},
            {"gi", m.in},
            {"ci", m.out},
            {"z", m.waste},
            {"tu", m.amount},
            {"v", m.term}});
}

// Adds a stock card priced at AFIYAT 120 with KDV 8 and BIRIM 'KG'. factor fills BIRIMAGR and unit
// fills AMBMIKTAR. The barcode is "869" plus the code, so K2 gets "869K2". watch is a QVariant so
// that callers can store "1", "0", an empty text or SQL null in STOKTAKIP.
void insertItem(db::Session& s, const QString& code, const QString& name, const QString& group, const QVariant& watch,
                double min, double max, double factor = 1000, const QString& unit = "gr")
{
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, SFIYAT, KDV, STOKTAKIP, MIN_MIK, "
           "MAXMIK, BARKOD, URUN, YARIMAMUL) VALUES (:k, :a, :g, 'KG', :u, :f, 120, 0, 8, :w, :mn, :mx, :b, 0, 0)",
           {{"k", code},
            {"a", name},
            {"g", group},
            {"u", unit},
            {"f", factor},
            {"w", watch},
            {"mn", min},
            {"mx", max},
            {"b", "869" + code}});
}

// Collects the StokKodu of every row and sorts the list, so comparisons do not depend on the order
// the query returns rows.
QStringList codes(const db::RowSet& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.text("StokKodu");
    out.sort();
    return out;
}

// The table as the old window built it: one statement per cell.
void compareWithPerCell(db::Session& s, const CrossTable& table)
{
    // Each row is checked against Q_MARKET_RP2, one statement per cell, matched by item name (ADI)
    // and department rather than by code.
    for (const CrossRow& row : table.rows) {
        double total = 0;
        for (int c = 0; c < table.departments.size(); ++c) {
            const auto ref = s.selectOne("select * from Q_MARKET_RP2 where ADI = :a and department = :d",
                                         {{"a", row.name}, {"d", table.departments[c]}});
            const QString where = row.name + " / " + table.departments[c];
            // With no reference row, the table must leave the cell blank instead of printing a
            // zero.
            if (!ref) {
                QVERIFY2(row.cells[c].isEmpty(), qPrintable(where));
                continue;
            }
            // A found cell must print exactly as crossCellText prints the reference kalan with no
            // unit. Its kalan then counts toward the expected row total.
            QCOMPARE(row.cells[c], crossCellText(ref->number("kalan"), {}, false));
            total += ref->number("kalan");
        }
        // A tolerance is used because totals are sums of doubles. For example, the lamb in
        // crossTableByDepartment must give 1250 + 300 = 1550.
        QVERIFY2(std::abs(row.total - total) < 1e-6, qPrintable(row.name));
    }
}

}  // namespace

// Qt Test runs each private slot as a test. init and cleanup wrap every test function and every
// data row, so each case starts on a fresh database.
class TstStockReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void criticalAndExcessLimits();
    void crossTableByDepartment();
    void movementFilters_data();
    void movementFilters();
    void monthlyAverages();
    void valuesOfACardWithoutFactor();
    void totalsChoice_data();
    void totalsChoice();
    void recipeUse();
    void salesPeriod_data();
    void salesPeriod();
    void templatesRender();
    void demoCrossTableAndSalesTotals();

private:
    // Owns the current test's database. init replaces it, cleanup releases it, and
    // demoCrossTableAndSalesTotals swaps in a second fresh one.
    std::unique_ptr<TestDatabase> db_;
};

void TstStockReports::init()
{
    // Seeds the departments Mutfak, Bar and Ana Depo, which become the cross-table's columns, and
    // the groups Et and Sebze under category Yiyecek with STOK 1.
    db_ = TestDatabase::fresh();
    auto& s = db_->session();
    for (const char* d : {"Mutfak", "Bar", "Ana Depo"})
        s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES (:d)", {{"d", QString::fromUtf8(d)}});
    s.exec("INSERT INTO Q_CATEGORY (CATEGORY) VALUES ('Yiyecek')");
    for (const char* g : {"Et", "Sebze"})
        s.exec("INSERT INTO Q_GRUPS (GRUP, CATEGORY, STOK) VALUES (:g, 'Yiyecek', 1)", {{"g", g}});
}

void TstStockReports::cleanup()
{
    // Releasing the database here keeps one test's rows out of the next.
    db_.reset();
}

void TstStockReports::criticalAndExcessLimits()
{
    auto& s = db_->session();
    // code, STOKTAKIP, MIN_MIK, MAXMIK, receipts/issues/waste giving the stock
    struct Case {
        const char* code;
        QVariant watch;
        double min, max, in, out, waste;
        bool critical, excess;
    };
    // Each case buys, sells and wastes once in Mutfak, so stock = in - out - waste. AT5 gives 7.3
    // - 2.1 - 0.2, which as doubles may fall a hair under 5 yet must count as at the minimum. A499
    // gives 10 - 5.01 = 4.99, under 5. MAX60 gives 70 - 5 - 5 = 60, over 50. MAX50 gives 60 - 10 =
    // 50, equal and so not excess.
    const QList<Case> cases{
        {"AT5", "1", 5, 0, 7.3, 2.1, 0.2, false, false},    // exactly the minimum, with float residue
        {"A499", "1", 5, 0, 10, 5.01, 0, true, false},      // 4.99
        {"NO0", "0", 5, 0, 1, 0, 0, false, false},          // not watched
        {"NOE", "", 5, 0, 1, 0, 0, false, false},           // empty
        {"NON", QVariant(), 5, 0, 1, 0, 0, false, false},   // null
        {"MAX0", "1", 0, 0, 100, 0, 0, false, false},       // no maximum
        {"MAX60", "1", 0, 50, 70, 5, 5, false, true},       // 60 above 50
        {"MAX50", "1", 0, 50, 60, 10, 0, false, false},     // exactly the maximum
        {"NOMAX", "0", 0, 50, 70, 0, 0, false, false},      // not watched
    };
    for (const Case& c : cases) {
        insertItem(s, c.code, QString("Kalem %1").arg(c.code), "Sebze", c.watch, c.min, c.max);
        insertMove(s, {"2026-03-01", "09:00:00", "Alış", c.code, c.code, "Sebze", "Mutfak", c.in, 0, 0});
        insertMove(s, {"2026-03-02", "09:00:00", "Satış", c.code, c.code, "Sebze", "Mutfak", 0, c.out, 0});
        insertMove(s, {"2026-03-03", "09:00:00", "Zayi", c.code, c.code, "Sebze", "Mutfak", 0, 0, c.waste});
    }
    // The expected lists come from the flags. codes() sorts the query side, so critical is sorted
    // to match; excess holds one entry and needs no sort.
    QStringList critical, excess;
    for (const Case& c : cases) {
        if (c.critical)
            critical << c.code;
        if (c.excess)
            excess << c.code;
    }
    critical.sort();
    QCOMPARE(codes(db::select(s, criticalStockQuery())), critical);
    QCOMPARE(codes(db::select(s, excessStockQuery())), excess);
    // Only A499 is critical. Its row carries the remaining 4.99 and Mutfak, the one department its
    // moves were written in.
    const auto listed = db::select(s, criticalStockQuery());
    QCOMPARE(listed.size(), 1);
    const db::Row& row = listed[0];
    QCOMPARE(row.number("kalan"), 4.99);
    QCOMPARE(row.text("department"), QString("Mutfak"));
}

void TstStockReports::crossTableByDepartment()
{
    auto& s = db_->session();
    // K2 has factor 1 and unit KG, the others factor 1000 and unit gr. K4 has a card but no moves,
    // so it appears as a row of blank cells.
    insertItem(s, "K1", "Kuzu'nun Budu", "Et", "1", 0, 0);
    insertItem(s, "K2", "Dana Kıyma", "Et", "1", 0, 0, 1, "KG");
    insertItem(s, "K3", "Domates", "Sebze", "1", 0, 0);
    insertItem(s, "K4", "Hareketsiz", "Et", "1", 0, 0);
    insertMove(s, {"2026-03-01", "09:00:00", "Alış", "K1", "Kuzu'nun Budu", "Et", "Mutfak", 1500});
    insertMove(s, {"2026-03-01", "10:00:00", "Zayi", "K1", "Kuzu'nun Budu", "Et", "Mutfak", 0, 0, 250});
    insertMove(s, {"2026-03-01", "11:00:00", "Transfer", "K1", "Kuzu'nun Budu", "Et", "Bar", 300});
    insertMove(s, {"2026-03-01", "09:00:00", "Alış", "K2", "Dana Kıyma", "Et", "Ana Depo", 12.5});
    insertMove(s, {"2026-03-01", "09:00:00", "Alış", "K3", "Domates", "Sebze", "Mutfak", 4000});
    // A department the table does not list adds nothing.
    insertMove(s, {"2026-03-01", "09:00:00", "Alış", "K2", "Dana Kıyma", "Et", "Eski Depo", 99});

    // Group Et keeps K1, K2 and K4 and drops Domates. The columns are the Q_DEPARTMENT names in
    // sorted order, so the 99 written to Eski Depo is neither a column nor part of Dana Kıyma's
    // 12.5.
    const CrossTable plain = depotCrossTable(s, {.group = "Et"}, false);
    QCOMPARE(plain.departments, (QStringList{"Ana Depo", "Bar", "Mutfak"}));
    QCOMPARE(plain.rows.size(), 3);
    const CrossRow& kiyma = plain.rows[0];
    QCOMPARE(kiyma.name, QString("Dana Kıyma"));
    // Figures print with a comma decimal, dot thousands and two places: 12.5 reads "12,50" and
    // 1250 reads "1.250,00". The price is AFIYAT 120 in the same form.
    QCOMPARE(kiyma.cells, (QStringList{"12,50", "", ""}));
    QCOMPARE(kiyma.total, 12.5);
    QCOMPARE(kiyma.price, QString("120,00"));
    QCOMPARE(kiyma.order, QString("0"));
    QCOMPARE(kiyma.barcode, QString("869K2"));
    QCOMPARE(plain.rows[1].name, QString("Hareketsiz"));
    QCOMPARE(plain.rows[1].cells, (QStringList{"", "", ""}));
    QCOMPARE(plain.rows[1].total, 0.0);
    // For the lamb, Mutfak holds 1500 received - 250 wasted = 1250, and Bar holds the 300
    // transferred in, for a total of 1550.
    QCOMPARE(plain.rows[2].cells, (QStringList{"", "300,00", "1.250,00"}));
    QCOMPARE(plain.rows[2].total, 1550.0);
    compareWithPerCell(s, plain);

    // "Birimli": the base unit follows the figure.
    const CrossTable units = depotCrossTable(s, {.item = "Kuzu'nun Budu"}, true);
    // With units on, each filled cell gets the card's unit text appended, here "gr". A filter on
    // an item name with an apostrophe still finds its one row.
    QCOMPARE(units.rows.size(), 1);
    QCOMPARE(units.rows[0].cells, (QStringList{"", "300,00gr", "1.250,00gr"}));

    // "Tümü": every stock item; nothing chosen: no rows.
    const CrossTable all = depotCrossTable(s, {.all = true}, false);
    // The all choice lists every stock card, including K3 and the moveless K4, so four rows. An
    // empty choice gives no rows rather than everything.
    QCOMPARE(all.rows.size(), 4);
    compareWithPerCell(s, all);
    QVERIFY(depotCrossTable(s, {}, false).rows.empty());

    // A barcode finds the card's picture.
    s.exec("UPDATE Q_ITEMS SET resim = :r WHERE KODU = 'K3'", {{"r", QByteArray("\x89PNG-bytes", 10)}});
    QCOMPARE(pictureByBarcode(s, "869K3"), QByteArray("\x89PNG-bytes", 10));
    QVERIFY(pictureByBarcode(s, "1.250,00").isEmpty());
    QVERIFY(pictureByBarcode(s, "x' OR '1'='1").isEmpty());
}

void TstStockReports::movementFilters_data()
{
    // Each data row supplies the filters, which are merged over the business-day params, and the
    // kinds expected in listing order. An empty filter text must behave as no filter at all.
    QTest::addColumn<QVariantMap>("filters");
    QTest::addColumn<QStringList>("kinds");  // the kinds listed, in order
    QTest::newRow("no filter adds no condition")
        << QVariantMap{} << QStringList{"Alış", "Tüketim", "S.Tüketim", "Transfer", "Alış"};
    QTest::newRow("empty texts add none")
        << QVariantMap{{"grup", ""}, {"urun", ""}, {"depo", ""}, {"islem", ""}}
        << QStringList{"Alış", "Tüketim", "S.Tüketim", "Transfer", "Alış"};
    QTest::newRow("kind compared whole") << QVariantMap{{"islem", "Tüketim"}} << QStringList{"Tüketim"};
    QTest::newRow("item with an apostrophe")
        << QVariantMap{{"urun", "Kuzu'nun Budu"}} << QStringList{"Alış", "Tüketim", "S.Tüketim"};
    QTest::newRow("group") << QVariantMap{{"grup", "Sebze"}} << QStringList{"Transfer", "Alış"};
    QTest::newRow("department and group")
        << QVariantMap{{"depo", "Bar"}, {"grup", "Et"}} << QStringList{"S.Tüketim"};
    QTest::newRow("nothing matches") << QVariantMap{{"depo", "Yok"}} << QStringList{};
}

void TstStockReports::movementFilters()
{
    QFETCH(QVariantMap, filters);
    QFETCH(QStringList, kinds);
    auto& s = db_->session();
    // The moves straddle the business day. 06:59:59 that day and 06:00:00 the next fall outside,
    // while 07:00:00 and 05:59:00 the next day fall inside. That is why the unfiltered list has
    // five kinds and ends with the second day's Alış.
    insertMove(s, {"2026-03-01", "06:59:59", "Alış", "K0", "Önce", "Et", "Mutfak", 1});  // before the period
    insertMove(s, {"2026-03-01", "07:00:00", "Alış", "K1", "Kuzu'nun Budu", "Et", "Mutfak", 5000});
    insertMove(s, {"2026-03-01", "08:00:00", "Tüketim", "K1", "Kuzu'nun Budu", "Et", "Mutfak", 0, 0, 200});
    insertMove(s, {"2026-03-01", "09:00:00", "S.Tüketim", "K1", "Kuzu'nun Budu", "Et", "Bar", 0, 100});
    insertMove(s, {"2026-03-01", "10:00:00", "Transfer", "K3", "Domates", "Sebze", "Bar", 0, 40});
    insertMove(s, {"2026-03-02", "05:59:00", "Alış", "K3", "Domates", "Sebze", "Mutfak", 10});
    insertMove(s, {"2026-03-02", "06:00:00", "Alış", "K3", "Domates", "Sebze", "Mutfak", 10});  // after
    QVariantMap params = core::Period::businessDay(QDate(2026, 3, 1)).params();
    // insert overwrites any keys present in both maps, so a filter key could replace a period key.
    params.insert(filters);
    // The data rows show the filter rules. islem must match the whole kind, so Tüketim does not
    // pick up S.Tüketim. depo Bar with grup Et leaves only the S.Tüketim row.
    const db::Query q = movementsQuery(params);
    QStringList listed;
    for (const auto& r : db::select(s, q))
        listed << r.text("Islem");
    QCOMPARE(listed, kinds);
    // The footer sums the same rows.
    double out = 0;
    // The footer statement, run with the query's own params, must sum Cikan over exactly the rows
    // listed above.
    for (const auto& r : db::select(s, q))
        out += r.number("Cikan");
    QCOMPARE(s.selectOne(q.footerSql, q.params)->number("Cikan"), out);
}

void TstStockReports::monthlyAverages()
{
    auto& s = db_->session();
    insertItem(s, "K1", "Kuzu'nun Budu", "Et", "1", 0, 0);
    insertItem(s, "K3", "Domates", "Sebze", "1", 0, 0);
    // A receipt of 100 with a 10 per cent surcharge, an issue of 50 without receipt, a waste row of 2.
    insertMove(s, {"2026-03-01", "09:00:00", "Alış", "K1", "Kuzu'nun Budu", "Et", "Mutfak", 5, 0, 0, 100, 10});
    insertMove(s, {"2026-03-15", "09:00:00", "Satış", "K1", "Kuzu'nun Budu", "Et", "Mutfak", 0, 3, 0, 50, 0});
    insertMove(s, {"2026-03-31", "23:00:00", "Zayi", "K1", "Kuzu'nun Budu", "Et", "Mutfak", 0, 0, 2});
    // Another month, another department, another group: not counted.
    insertMove(s, {"2026-04-01", "00:00:00", "Alış", "K1", "Kuzu'nun Budu", "Et", "Mutfak", 7, 0, 0, 70});
    insertMove(s, {"2026-02-28", "23:59:00", "Alış", "K1", "Kuzu'nun Budu", "Et", "Mutfak", 7, 0, 0, 70});
    insertMove(s, {"2026-03-02", "09:00:00", "Alış", "K1", "Kuzu'nun Budu", "Et", "Bar", 9, 0, 0, 90});
    insertMove(s, {"2026-03-02", "09:00:00", "Alış", "K3", "Domates", "Sebze", "Mutfak", 9, 0, 0, 90});

    const auto rows = db::select(s, monthlyAveragesQuery({{"depa", "Mutfak"}, {"gp", "Et"}, {"ay", 3}, {"yil", 2026}}));
    QCOMPARE(rows.size(), 1);
    const db::Row& r = rows[0];
    QCOMPARE(r.text("StokAdi"), QString("Kuzu'nun Budu"));
    QCOMPARE(r.number("giren"), 5.0);
    QCOMPARE(r.number("cikan"), 5.0);  // 3 issued + 2 wasted
    QCOMPARE(r.integer("aybul"), 3);
    QCOMPARE(r.number("toplam"), 150.0);
    QVERIFY(std::abs(r.number("gengiren") - 110.0) < 1e-6);  // the issue without receipt adds 0
    QVERIFY(std::abs(r.number("gencikan") - 50.0) < 1e-6);
    // Month 13 matches nothing and yields no rows instead of failing.
    QVERIFY(db::select(s, monthlyAveragesQuery({{"depa", "Mutfak"}, {"gp", "Et"}, {"ay", 13}, {"yil", 2026}}))
                .empty());
    // openingMonth of a December day stays in December of the same year rather than rolling
    // forward.
    QCOMPARE(openingMonth(QDate(2026, 12, 13)).month, 12);
    QCOMPARE(openingMonth(QDate(2026, 12, 13)).year, 2026);
}

void TstStockReports::valuesOfACardWithoutFactor()
{
    auto& s = db_->session();
    insertItem(s, "K1", "Kuzu'nun Budu", "Et", "1", 0, 0);
    // Z0 has BIRIMAGR 0, so no kilogram figure can be derived from its stock.
    insertItem(s, "Z0", "Çarpansız", "Et", "1", 0, 0, 0);
    insertMove(s, {"2026-03-01", "09:00:00", "Alış", "K1", "Kuzu'nun Budu", "Et", "Mutfak", 2000});
    insertMove(s, {"2026-03-01", "09:00:00", "Alış", "Z0", "Çarpansız", "Et", "Mutfak", 10});
    insertMove(s, {"2026-03-01", "12:00:00", "Satış", "Z0", "Çarpansız", "Et", "Mutfak", 0, 4});
    QHash<QString, db::Row> byCode;
    for (const auto& r : db::select(s, departmentStockQuery()))
        byCode.insert(r.text("StokKodu"), r);
    QCOMPARE(byCode.size(), 2);
    // 2 kg at 120 with 8 % VAT: 240 / 1.08.
    QVERIFY(std::abs(byCode["K1"].number("KalanKdvsiz") - 240 / 1.08) < 1e-9);
    QVERIFY(std::abs(byCode["K1"].number("kdvsiz") - 120 / 1.08) < 1e-9);
    // Z0's value columns come back null, while its remaining quantity of 10 - 4 = 6 still shows.
    QVERIFY(byCode["Z0"].isNull("KalanKdvsiz"));
    QCOMPARE(byCode["Z0"].number("kalan"), 6.0);
    for (const auto& r : db::select(s, differenceQuery()))
        if (r.text("StokKodu") == "Z0")
            QVERIFY(r.isNull("KalanMaliyet"));
    QCOMPARE(db::select(s, allDepartmentsQuery()).size(), 2);

    // The stock sales report of the period prints with the empty cost.
    const QVariantMap period = core::Period::days(QDate(2026, 3, 1), QDate(2026, 3, 1)).params();
    // Only Z0 sold in the period, so there is one row, and its CMALIYET is null. The report must
    // still render from it without diagnostics.
    const auto sold = db::select(s, stockSalesQuery(period));
    QCOMPARE(sold.size(), 1);
    QVERIFY(sold[0].isNull("CMALIYET"));
    // mudy() returns a report by reference. It is pointed at this session and at the templates
    // under MANAGER_SOURCE_DIR/reports. The calls then run in the order define, reset, setCaller,
    // load and render, the same order templatesRender uses.
    auto& report = reports::mudy();
    report.setSession(&s);
    report.setTemplateFolders({QString::fromLocal8Bit(qgetenv("MANAGER_SOURCE_DIR")) + "/reports"});
    report.datasets().define("rapor_frm", kStockSalesDataset, stockSalesQuery(period), &s);
    report.reset();
    report.setCaller("rapor_frm");
    QVERIFY(report.load("market"));
    const reports::Document doc = report.render();
    QVERIFY(doc.diagnostics.empty());
    QCOMPARE(doc.pageCount(), 1);
}

void TstStockReports::totalsChoice_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("department");
    // "-" marks a refusal with an empty message. An empty message marks an accepted choice whose
    // query then runs, and rows is the count expected from it.
    QTest::addColumn<QString>("message");  // "-": refused without a word; empty: listed
    QTest::addColumn<int>("rows");
    // When all is set, the choice is accepted whatever group and department hold. Otherwise both
    // are needed, and only the case with neither produces a message.
    QTest::newRow("all") << true << "" << "" << "" << 3;
    QTest::newRow("all wins over a choice") << true << "Et" << "Bar" << "" << 3;
    QTest::newRow("neither") << false << "" << "" << "Grup ve Depo Seçiniz" << 0;
    QTest::newRow("group alone") << false << "Et" << "" << "-" << 0;
    QTest::newRow("department alone") << false << "" << "Mutfak" << "-" << 0;
    QTest::newRow("both") << false << "Et" << "Mutfak" << "" << 1;
}

void TstStockReports::totalsChoice()
{
    QFETCH(bool, all);
    QFETCH(QString, group);
    QFETCH(QString, department);
    QFETCH(QString, message);
    QFETCH(int, rows);
    auto& s = db_->session();
    insertItem(s, "K1", "Kuzu'nun Budu", "Et", "1", 0, 0);
    insertItem(s, "K3", "Domates", "Sebze", "1", 0, 0);
    // The three moves give three item-and-department pairs: K1 in Mutfak, K1 in Bar and K3 in
    // Mutfak. Et with Mutfak keeps one of them.
    insertMove(s, {"2026-03-01", "09:00:00", "Alış", "K1", "Kuzu'nun Budu", "Et", "Mutfak", 2000});
    insertMove(s, {"2026-03-01", "09:00:00", "Alış", "K1", "Kuzu'nun Budu", "Et", "Bar", 2000});
    insertMove(s, {"2026-03-01", "09:00:00", "Alış", "K3", "Domates", "Sebze", "Mutfak", 2000});
    const core::Outcome checked = checkTotalsChoice({all, group, department});
    // The query runs only after checkTotalsChoice accepts the choice.
    if (message.isEmpty()) {
        QVERIFY(checked.ok());
        QCOMPARE(
            db::select(s, departmentTotalsQuery({{"all", all}, {"gg", group}, {"dd", department}})).size(), rows);
    } else {
        QVERIFY(!checked.ok());
        QCOMPARE(checked.message(), message == "-" ? QString() : message);
    }
}

void TstStockReports::recipeUse()
{
    auto& s = db_->session();
    insertItem(s, "K1", "Kuzu'nun Budu", "Et", "1", 0, 0);
    insertItem(s, "K3", "Domates", "Sebze", "1", 0, 0);
    // R1 is a card with URUN 1 whose recipe in Q_ITEMS_DETAY uses 350 of K1. The doubled quote is
    // SQL's escape for the apostrophe.
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, URUN) VALUES ('R1', 'Kuzu Tandır', 'Ana Yemek', 1)");
    s.exec("INSERT INTO Q_ITEMS_DETAY (ReceteKodu, StokKodu, StokAdi, Miktar) "
           "VALUES ('R1', 'K1', 'Kuzu''nun Budu', 350)");
    const auto used = db::select(s, usedItemsQuery());
    QCOMPARE(used.size(), 1);
    QCOMPARE(used[0].text("StokKodu"), QString("K1"));
    const auto recipes = db::select(s, recipesUsingQuery({{"sskodu", "K1"}}));
    QCOMPARE(recipes.size(), 1);
    QCOMPARE(recipes[0].text("ADI"), QString("Kuzu Tandır"));
    QCOMPARE(recipes[0].number("Miktar"), 350.0);
    // K3 appears in no recipe and is the only unused card. The used K1 and the recipe card R1
    // itself are both left out.
    const auto unused = db::select(s, unusedItemsQuery());
    QCOMPARE(unused.size(), 1);
    QCOMPARE(unused[0].text("KODU"), QString("K3"));
}

void TstStockReports::salesPeriod_data()
{
    QTest::addColumn<QDate>("startDay");
    QTest::addColumn<QTime>("startTime");
    QTest::addColumn<QDate>("endDay");
    QTest::addColumn<QTime>("endTime");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("sold");  // the items listed
    const QDate d(2026, 3, 10);
    const QTime midnight(0, 0, 0);
    // Both times at midnight on one day mean that whole day up to 23:59:00, so the 23:59:30 sale
    // is excluded. In the expected order Öğle follows Son Dakika, so the listing does not follow
    // sale time.
    QTest::newRow("one day, both times 00:00:00: to 23:59:00")
        << d << midnight << d << midnight << "" << QStringList{"Gece Yarısı", "Son Dakika", "Öğle"};
    // An end time before the start time on the same day is accepted without a message but lists
    // nothing.
    QTest::newRow("end time before start time that day: empty")
        << d << QTime(14, 0) << d << QTime(9, 0) << "" << QStringList{};
    QTest::newRow("end time typed is kept") << d << midnight << d << QTime(12, 30) << ""
                                            << QStringList{"Gece Yarısı", "Öğle"};
    QTest::newRow("end date before start date") << d << midnight << d.addDays(-1) << midnight
                                                << core::periodmsg::kEndBeforeStart << QStringList{};
    QTest::newRow("no start date") << QDate() << midnight << d << midnight << core::periodmsg::kNoStart
                                   << QStringList{};
    // With both dates missing, the start's message is the one returned.
    QTest::newRow("no dates at all: the start first") << QDate() << midnight << QDate() << midnight
                                                       << core::periodmsg::kNoStart << QStringList{};
    QTest::newRow("no end date") << d << midnight << QDate() << midnight << core::periodmsg::kNoEnd
                                 << QStringList{};
}

void TstStockReports::salesPeriod()
{
    QFETCH(QDate, startDay);
    QFETCH(QTime, startTime);
    QFETCH(QDate, endDay);
    QFETCH(QTime, endTime);
    QFETCH(QString, message);
    QFETCH(QStringList, sold);
    auto& s = db_->session();
    const QList<std::pair<QString, QString>> items{{"S1", "Gece Yarısı"}, {"S2", "Öğle"}, {"S3", "Son Dakika"},
                                                   {"S4", "Çok Geç"}};
    const QStringList times{"00:00:00", "12:00:00", "23:59:00", "23:59:30"};
    for (int i = 0; i < items.size(); ++i) {
        insertItem(s, items[i].first, items[i].second, "Et", "1", 0, 0);
        insertMove(s, {"2026-03-10", times[i], "Satış", items[i].first, items[i].second, "Et", "Mutfak", 0, 100, 0,
                       25});
    }
    // typedPeriod checks the typed values and builds the period in one step. When it returns a
    // message, the sales query is never run.
    const TypedPeriod p = typedPeriod(startDay, startTime, endDay, endTime);
    if (!message.isEmpty()) {
        QVERIFY(!p.outcome.ok());
        QCOMPARE(p.outcome.message(), message);
        return;
    }
    QVERIFY(p.outcome.ok());
    QStringList listed;
    for (const auto& r : db::select(s, stockSalesQuery(p.period.params())))
        listed << r.text("ADI");
    QCOMPARE(listed, sold);
}

void TstStockReports::templatesRender()
{
    auto& s = db_->session();
    // Two cards, each bought and sold on the same day in a different department, give every
    // template's dataset some rows.
    insertItem(s, "K1", "Kuzu'nun Budu", "Et", "1", 0, 0);
    insertItem(s, "K3", "Domates", "Sebze", "1", 0, 0);
    insertMove(s, {"2026-03-01", "09:00:00", "Alış", "K1", "Kuzu'nun Budu", "Et", "Mutfak", 5000, 0, 0, 600, 5});
    insertMove(s, {"2026-03-01", "09:00:00", "Alış", "K3", "Domates", "Sebze", "Bar", 5000, 0, 0, 200});
    insertMove(s, {"2026-03-01", "20:00:00", "Satış", "K1", "Kuzu'nun Budu", "Et", "Mutfak", 0, 700, 0, 420});
    insertMove(s, {"2026-03-01", "21:00:00", "Satış", "K3", "Domates", "Sebze", "Bar", 0, 300, 0, 90});
    auto& report = reports::mudy();
    report.setSession(&s);
    report.setTemplateFolders({QString::fromLocal8Bit(qgetenv("MANAGER_SOURCE_DIR")) + "/reports"});
    const QVariantMap period = core::Period::days(QDate(2026, 3, 1), QDate(2026, 3, 1)).params();
    // Each case pairs a template, the dataset name that template reads, and its query. The three
    // sales-report variants reuse the market dataset name.
    const QList<std::tuple<QString, QString, db::Query>> cases{
        {"market", kStockSalesDataset, stockSalesQuery(period)},
        {"srap1", kStockSalesDataset, salesReportQuery(SalesReport::Department, period)},
        {"srap2", kStockSalesDataset, salesReportQuery(SalesReport::Category, period)},
        {"srap3", kStockSalesDataset, salesReportQuery(SalesReport::Group, period)},
        {"aylikortalama", "sortalama12", monthlyAveragesQuery({{"depa", "Mutfak"}, {"gp", "Et"}, {"ay", 3}, {"yil", 2026}})},
        {"depolaragorestokgiriscikis2", "depkalan2", departmentTotalsQuery({{"all", true}})},
    };
    for (const auto& [name, dataset, query] : cases) {
        // A template could render trivially on an empty dataset, so rows are required before
        // rendering.
        QVERIFY2(!db::select(s, query).empty(), qPrintable(name));
        report.datasets().define("stockreports", dataset, query, &s);
        report.reset();
        report.setCaller("stockreports");
        QVERIFY2(report.load(name), qPrintable(name));
        const reports::Document doc = report.render();
        // Any diagnostic fails the case and names the template.
        for (const auto& d : doc.diagnostics)
            QFAIL(qPrintable(name + ": " + d.toString()));
        QVERIFY(doc.pageCount() >= 1);
    }
}

void TstStockReports::demoCrossTableAndSalesTotals()
{
    // This replaces the database init prepared; the unique_ptr frees the old one.
    db_ = TestDatabase::fresh();  // the demo builds on an installation of its own
    db::Session& demo = db_->session();
    // The demo covers seven days of 60 bills each, ending on the scale's last day.
    pos::DemoScale scale;
    scale.days = 7;
    scale.billsPerDay = 60;
    scale.lastDay = QDate(2026, 11, 30);
    pos::buildDemo(demo, scale);

    const CrossTable all = depotCrossTable(demo, {.all = true}, false);
    // These are thresholds rather than exact counts, since the demo's size comes from the scale.
    // The per-cell comparison afterwards checks every cell.
    QVERIFY(all.rows.size() > 100);
    QVERIFY(all.departments.size() >= 3);
    int filled = 0;
    for (const CrossRow& r : all.rows)
        for (const QString& c : r.cells)
            filled += c.isEmpty() ? 0 : 1;
    QVERIFY(filled > 100);
    compareWithPerCell(demo, all);

    // The first business day of the demo: the table's totals against a plain
    // sum over the stock rows the terminals wrote for the bills of that day.
    const QDate first = db::fromDb(demo.scalar("SELECT MIN(tarih) FROM Q_ITEMS_MOV WHERE adsno IS NOT NULL")).date();
    const core::Period day = core::Period::businessDay(first);
    double cikan = 0, toplam = 0, maliyet = 0;
    for (const auto& r : db::select(demo, stockSalesQuery(day.params()))) {
        cikan += r.number("cikan");
        toplam += r.number("TTOPLAM");
        maliyet += r.number("CMALIYET");
    }
    // The plain sum covers sale rows with urun 0 tied to a bill, with zaman between the period's
    // start and end. The report's cikan, TTOPLAM and CMALIYET sums must equal it within 1e-6.
    const auto plain = demo.selectOne(
        "SELECT SUM(Cikan) AS c, SUM(Tutar) AS t, SUM(Maliyet) AS m FROM Q_ITEMS_MOV "
        "WHERE urun = 0 AND Islem = 'Satış' AND adsno IS NOT NULL AND zaman BETWEEN :a AND :b",
        {{"a", day.start()}, {"b", day.end()}});
    qInfo("first demo business day %s: table Çıkan %.4f Toplam %.4f Maliyet %.4f; plain SQL %.4f %.4f %.4f",
          qPrintable(day.text()), cikan, toplam, maliyet, plain->number("c"), plain->number("t"), plain->number("m"));
    // Requiring cikan > 0 keeps the comparison from passing on two empty sums.
    QVERIFY(cikan > 0);
    QVERIFY(std::abs(cikan - plain->number("c")) < 1e-6);
    QVERIFY(std::abs(toplam - plain->number("t")) < 1e-6);
    QVERIFY(std::abs(maliyet - plain->number("m")) < 1e-6);
}

QTEST_MAIN(TstStockReports)
#include "tst_stock_reports.moc"
