// The price and sales analyses against a real database: the three increase
// rules and their rounding, the listing since the last change, the
// confirmation, the popularity classes, the movement filters and the daily
// matrix, each set-based result against its per-product reference.
#include "db/values.h"
#include "demo.h"
#include "pricing/price_analysis.h"
#include "reference_price_analysis.h"
#include "test_db.h"

#include <QtTest>

using testsupport::TestDatabase;
using namespace pricing;

namespace {

// Adds a finished product (URUN 1, YARIMAMUL 0) to Q_ITEMS, with its code reused as receno. The
// services list these products, as the tests below show.
void addProduct(db::Session& s, const QString& code, const QString& name, double price, double cost,
                const QString& group = "Ana Yemek")
{
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, URUN, YARIMAMUL, SFIYAT, MALIYET, receno) "
        "VALUES (:k, :a, :g, 1, 0, :s, :m, :k)",
        {{"k", code}, {"a", name}, {"g", group}, {"s", price}, {"m", cost}});
}

// Adds one movement row at noon with Adet and Cikan both set to qty, a cost of twice the quantity,
// and a unit price of amount/qty, or 0 when qty is 0. For example, qty 2 for 200 gives Fiyat 100
// and Maliyet 4.
void addSale(db::Session& s, const QString& code, const QString& name, const QDate& day, double qty, double amount,
             const QString& kind = QString::fromUtf8("Satış"), const QString& dept = "Mutfak")
{
    s.exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, Grup, department, Adet, Cikan, Maliyet, "
        "Fiyat, Tutar, urun) VALUES (:t, '12:00:00', :i, :k, :a, 'Ana Yemek', :d, :q, :q, :m, :f, :tu, 1)",
        {{"t", day},
         {"i", kind},
         {"k", code},
         {"a", name},
         {"d", dept},
         {"q", qty},
         {"m", qty * 2},
         {"f", qty ? amount / qty : 0},
         {"tu", amount}});
}

// Records guests for a day. The evaluation divides quantity sold by the guests in its period, as
// evaluationClasses checks with 50 guests.
void addGuests(db::Session& s, const QDate& day, int pax)
{
    s.exec(
        "INSERT INTO Q_CUSTOMER_DETAILS (HESNO, HESADI, Tarih, Saat, Islem, Borc, Alacak, Pax) "
        "VALUES ('120.01', 'Misafir', :t, '12:00:00', 'Satış', 0, 0, :p)",
        {{"t", day}, {"p", pax}});
}

// Dereferences without checking, so the code must already be in the working list.
db::Row workRow(db::Session& s, const QString& code)
{
    return *s.selectOne("SELECT * FROM Q_REELZAM_DUMMY WHERE KODU = :k", {{"k", code}});
}

// The working list as a comparable table, ordered by code and name.
QList<QStringList> workingList(db::Session& s)
{
    QList<QStringList> out;
    // Sorting by code and name makes the comparison independent of the order in which rows were
    // inserted.
    for (const db::Row& r : s.select("SELECT * FROM Q_REELZAM_DUMMY ORDER BY KODU, ADI")) {
        QStringList cells;
        for (const char* c : {"KODU", "ADI", "GRUP", "CATEGORY", "emp"})
            cells << r.text(c);
        for (const char* c : {"SFIYAT", "MALIYET", "OrtSatisAdet", "ortsattutar", "reelzamoran"})
            cells << QString::number(r.number(c), 'g', 10);
        out << cells;
    }
    return out;
}

}  // namespace

// Each test slot runs against a fresh database created in init and dropped in cleanup, so no slot
// sees another slot's rows.
class TstPriceAnalysis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rounding();
    void rules_data();
    void rules();
    void ruleChecks();
    void sharesWithoutSales();
    void listingSinceLastChange();
    void confirmation();
    void evaluationClasses();
    void evaluationWithoutSalesOrGuests();
    void movementFilters();
    void matrix();
    void demoAgainstReferences();

private:
    std::unique_ptr<TestDatabase> db_;
};

void TstPriceAnalysis::init()
{
    db_ = TestDatabase::fresh();
}

void TstPriceAnalysis::cleanup()
{
    db_.reset();
}

void TstPriceAnalysis::rounding()
{
    // Rounding is to two decimals, half away from zero. 1.005 gives 1.01 and -1.005 gives -1.01,
    // even though neither is stored exactly, and 10/110 = 0.0909 gives 0.09.
    QCOMPARE(roundedPrice(1357.95), 1357.95);
    QCOMPARE(roundedPrice(1234.5 * 0.1 + 1234.5), 1357.95);
    QCOMPARE(roundedPrice(1.005), 1.01);
    QCOMPARE(roundedPrice(-1.005), -1.01);
    QCOMPARE(roundedPrice(123456.785), 123456.79);
    QCOMPARE(roundedPrice(10.0 / 110.0), 0.09);
    // A leading point and an empty text are rejected, and so is a bare 0, while 0.0 is accepted.
    for (const char* text : {"0.10", "1", "0.0"})
        QVERIFY2(ratioTextAccepted(text), text);
    for (const char* text : {"0", ".5", ""})
        QVERIFY2(!ratioTextAccepted(text), text);
}

// rule: "sale", "cost" or "manual"; the manual rule reads the typed amount or percentage.
void TstPriceAnalysis::rules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("cost");
    QTest::addColumn<QVariant>("typedAmount");
    QTest::addColumn<QVariant>("typedPercent");
    QTest::addColumn<double>("newPrice");
    QTest::addColumn<double>("increase");
    QTest::addColumn<double>("percent");
    // The sale rule adds 10 percent of 100 to give 110. The cost rule adds 10 percent to the cost
    // 40, so the new price is 44 and the increase 4.
    QTest::newRow("sale 100 +0.10") << "sale" << 100.0 << 40.0 << QVariant() << QVariant() << 110.0 << 10.0 << 0.1;
    QTest::newRow("cost 40 +0.10") << "cost" << 100.0 << 40.0 << QVariant() << QVariant() << 44.0 << 4.0 << 0.1;
    // A typed amount of 10 gives 110, and a percentage of 10/110, rounded to 0.09.
    QTest::newRow("manual amount 10") << "manual" << 100.0 << 40.0 << QVariant(10.0) << QVariant() << 110.0 << 10.0
                                      << 0.09;
    QTest::newRow("manual percent 0.10") << "manual" << 100.0 << 40.0 << QVariant() << QVariant(0.10) << 110.0 << 10.0
                                         << 0.10;
    // With both fields typed, the amount is used: 100 + 20 = 120. The percentage becomes 20/120 =
    // 0.1667, rounded to 0.17, not the typed 0.5.
    QTest::newRow("manual amount wins") << "manual" << 100.0 << 40.0 << QVariant(20.0) << QVariant(0.5) << 120.0 << 20.0
                                        << 0.17;
    // Zeros typed in both fields leave the new price, increase and percentage all at 0.
    QTest::newRow("manual nothing typed")
        << "manual" << 100.0 << 40.0 << QVariant(0.0) << QVariant(0.0) << 0.0 << 0.0 << 0.0;
    // 1234.50 plus 123.45 lands on 1357.95 only after rounding, as the rounding test also checks.
    QTest::newRow("sale 1234.50 +0.10") << "sale" << 1234.5 << 40.0 << QVariant() << QVariant() << 1357.95 << 123.45
                                        << 0.1;
}

void TstPriceAnalysis::rules()
{
    QFETCH(QString, rule);
    QFETCH(double, price);
    QFETCH(double, cost);
    QFETCH(QVariant, typedAmount);
    QFETCH(QVariant, typedPercent);
    auto& s = db_->session();
    addProduct(s, "P1", "Köfte", price, cost);
    PriceIncreaseService service(s);
    // list returns the number of rows written to the working list.
    QCOMPARE(service.list(QDate(2026, 12, 1)), 1);
    if (rule == "manual") {
        QStringList changed;
        db::Row row = workRow(s, "P1");
        // Only fields given as valid QVariants are written and named in changed, the columns
        // writeRow is told to take.
        if (typedAmount.isValid()) {
            row = row.withValue("fiyat_art", typedAmount);
            changed << "fiyat_art";
        }
        if (typedPercent.isValid()) {
            row = row.withValue("yuzde_art", typedPercent);
            changed << "yuzde_art";
        }
        QVERIFY(service.writeRow(row, changed).ok());
        // The manual rule passes no ratio, so only the listing is checked.
        QVERIFY(service.checkRule(std::nullopt).ok());
        service.applyManual();
    } else {
        QVERIFY(service.checkRule(QString("0.10")).ok());
        service.applyPercentage(rule == "sale" ? IncreaseBase::SalePrice : IncreaseBase::Cost, "0.10");
    }
    const db::Row row = workRow(s, "P1");
    // QTEST compares against the rules_data column of the given name.
    QTEST(row.number("yenifiyat"), "newPrice");
    QTEST(row.number("fiyat_art"), "increase");
    QTEST(row.number("yuzde_art"), "percent");
}

void TstPriceAnalysis::ruleChecks()
{
    auto& s = db_->session();
    addProduct(s, "P1", "Köfte", 100, 40);
    PriceIncreaseService service(s);
    // The ratio is checked before the list, and only for the ratio rules.
    for (const char* text : {"0", ".5", ""})
        QCOMPARE(service.checkRule(QString(text)).message(), QString("Zam Oranı Hatalı"));
    // A valid ratio, or no ratio at all, fails until a list exists.
    QCOMPARE(service.checkRule(QString("0.10")).message(), QString("Önce Ekrana Getirmelisiniz"));
    QCOMPARE(service.checkRule(std::nullopt).message(), QString("Önce Ekrana Getirmelisiniz"));
    service.list(QDate(2026, 12, 1));
    QVERIFY(service.checkRule(std::nullopt).ok());
    // After listing, the ratio check still comes first and rejects .5.
    QCOMPARE(service.checkRule(QString(".5")).message(), QString("Zam Oranı Hatalı"));
}

void TstPriceAnalysis::sharesWithoutSales()
{
    auto& s = db_->session();
    addProduct(s, "P1", "Köfte", 100, 40);
    addProduct(s, "P2", "Pilav", 30, 5);
    PriceIncreaseService service(s);
    service.list(QDate(2026, 12, 1));
    service.applyPercentage(IncreaseBase::SalePrice, "0.10");
    // With no sales anywhere, every share stays 0 after an increase.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_REELZAM_DUMMY WHERE reelzamoran <> 0").toInt(), 0);

    // With sales: each row's share of all sales, rounded.
    addSale(s, "P1", "Köfte", QDate(2026, 11, 1), 3, 200);
    addSale(s, "P2", "Pilav", QDate(2026, 11, 1), 1, 100);
    service.applyManual();
    QCOMPARE(workRow(s, "P1").number("reelzamoran"), 0.0);  // the listing's sums: none then
    // Relisting picks up the sales, and shares follow amounts: 200 of 300 is 0.67 and 100 of 300
    // is 0.33. By quantity they would be 0.75 and 0.25.
    service.list(QDate(2026, 12, 1));
    service.applyManual();
    QCOMPARE(workRow(s, "P1").number("reelzamoran"), 0.67);
    QCOMPARE(workRow(s, "P2").number("reelzamoran"), 0.33);
}

void TstPriceAnalysis::listingSinceLastChange()
{
    auto& s = db_->session();
    addProduct(s, "P1", "Köfte", 100, 40);
    addProduct(s, "P2", "Pilav", 30, 5);
    addProduct(s, "P3", "Ayran", 10, 2);
    for (const auto& [code, name] :
         QList<std::pair<QString, QString>>{{"P1", "Köfte"}, {"P2", "Pilav"}, {"P3", "Ayran"}}) {
        // Each product sells 5 on 1.10, 2 on 15.11 and 1 on 20.11. The IKRAM row of 4 is not a
        // sale and is not counted.
        addSale(s, code, name, QDate(2026, 10, 1), 5, 50);
        addSale(s, code, name, QDate(2026, 11, 15), 2, 20);
        addSale(s, code, name, QDate(2026, 11, 20), 1, 10);
        addSale(s, code, name, QDate(2026, 11, 20), 4, 40, "IKRAM");  // not a sale
    }
    // P1 changed on 15.11 under its name (an older change before); P2's
    // change was recorded under another name, so it counts every date.
    s.exec(
        "INSERT INTO Q_REELZAM (KODU, ADI, ZamTar) VALUES ('P1', 'Köfte', :a), ('P1', 'Köfte', :b), "
        "('P2', 'Pirinç Pilavı', :b)",
        {{"a", QDate(2026, 9, 1)}, {"b", QDate(2026, 11, 15)}});
    PriceIncreaseService service(s);
    // P1 counts from 15.11: 2 + 1 = 3 for 30. P2's change is under another name, so all its sales
    // count: 5 + 2 + 1 = 8. P3 has no change and sums to 50 + 20 + 10 = 80.
    QCOMPARE(service.list(QDate(2026, 11, 30)), 3);
    QCOMPARE(workRow(s, "P1").number("OrtSatisAdet"), 3.0);
    QCOMPARE(workRow(s, "P1").number("ortsattutar"), 30.0);
    QCOMPARE(workRow(s, "P2").number("OrtSatisAdet"), 8.0);
    QCOMPARE(workRow(s, "P3").number("ortsattutar"), 80.0);
    // Up to the listing day: a later listing day takes no sale of 20.11 out.
    service.list(QDate(2026, 11, 19));
    // Listing on 19.11 leaves out the 20.11 sale, so P1 has only the 2 sold on 15.11.
    QCOMPARE(workRow(s, "P1").number("OrtSatisAdet"), 2.0);

    // The service's rows are copied before the reference overwrites the same table.
    const auto ours = workingList(s);
    reference::listLineByLine(s, QDate(2026, 11, 19));
    QCOMPARE(ours, workingList(s));
}

void TstPriceAnalysis::confirmation()
{
    auto& s = db_->session();
    addProduct(s, "P1", "Köfte", 100, 40);
    addProduct(s, "P2", "Pilav", 30, 5);
    PriceIncreaseService service(s);
    service.list(QDate(2026, 12, 1));
    // Only P1 gets a new price.
    QVERIFY(service.writeRow(workRow(s, "P1").withValue("fiyat_art", 10.0), {"fiyat_art"}).ok());
    service.applyManual();
    // confirm returns how many rows were recorded, and only P1 has a new price.
    QCOMPARE(service.confirm("ayse"), 1);

    const auto history = s.select("SELECT * FROM Q_REELZAM");
    QCOMPARE(history.size(), 1);
    QCOMPARE(history[0].text("KODU"), QString("P1"));
    QCOMPARE(history[0].text("emp"), QString("ayse"));
    // The change is dated on the listing day, and the history keeps the old price 100 beside the
    // new 110.
    QCOMPARE(history[0].date("ZamTar"), QDate(2026, 12, 1));
    QCOMPARE(history[0].number("SFIYAT"), 100.0);
    QCOMPARE(history[0].number("yenifiyat"), 110.0);
    const auto card = s.selectOne("SELECT SFIYAT, MINFIYAT FROM Q_ITEMS WHERE KODU = 'P1'");
    QCOMPARE(card->number("SFIYAT"), 110.0);
    // Confirming moves the old price into MINFIYAT on the card.
    QCOMPARE(card->number("MINFIYAT"), 100.0);
    // The row without a new price keeps its card as it was.
    QCOMPARE(s.scalar("SELECT SFIYAT FROM Q_ITEMS WHERE KODU = 'P2'").toDouble(), 30.0);

    // A second confirmation records the row again; the list is unchanged.
    QCOMPARE(service.confirm("ayse"), 1);
    // MINFIYAT stays 100 after the second confirmation, even though the card already holds 110.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_REELZAM").toInt(), 2);
    QCOMPARE(s.scalar("SELECT MINFIYAT FROM Q_ITEMS WHERE KODU = 'P1'").toDouble(), 100.0);
}

void TstPriceAnalysis::evaluationClasses()
{
    auto& s = db_->session();
    const QDate day(2026, 11, 10);
    // 20 products, each selling on one day, the first the most.
    for (int i = 0; i < 20; ++i) {
        // Two-digit codes P00 to P19 sort in the same order as the amounts sold.
        const QString code = QString("P%1").arg(i, 2, 10, QChar('0'));
        addProduct(s, code, QString("Ürün %1").arg(i), 10, 2);
        // Product i sells 100 - i at 10 each, so P00 sells 100 for 1000 and P19 sells 81.
        addSale(s, code, QString("Ürün %1").arg(i), day, 100 - i, (100 - i) * 10);
    }
    addProduct(s, "Z", "Satmayan", 10, 2);
    addGuests(s, day, 50);
    addGuests(s, day.addDays(5), 1000);  // outside the period
    // The 20 sellers plus Z give 21 rows. The 1000 guests five days later fall outside the one-day
    // period.
    QCOMPARE(evaluatePrices(s, day, day), 21);
    QMap<QString, QString> kinds;
    for (const db::Row& r : s.select("SELECT KODU, emp FROM Q_REELZAM_DUMMY"))
        kinds[r.text("KODU")] = r.text("emp");
    for (int i = 0; i < 20; ++i) {
        // With 20 movement rows, the top 10 percent is 2 rows, 30 percent is 6 and 50 percent is
        // 10. So ranks 0 and 1 are Yüksek, 2 to 5 Orta, 6 to 9 Seyrek, and 10 onwards Düşük.
        const QString expected = i < 2 ? "Yüksek" : i < 6 ? "Orta" : i < 10 ? "Seyrek" : "Düşük";
        QCOMPARE(kinds[QString("P%1").arg(i, 2, 10, QChar('0'))], expected);
    }
    // A product with no sales keeps the default class.
    QCOMPARE(kinds["Z"], QString("Düşük"));
    QCOMPARE(workRow(s, "P00").number("reelzamoran"), 2.0);  // 100 sold, 50 guests
    QCOMPARE(workRow(s, "P00").number("ortsattutar"), 1000.0);

    const auto ours = workingList(s);
    reference::evaluateLineByLine(s, day, day);
    QCOMPARE(ours, workingList(s));
}

void TstPriceAnalysis::evaluationWithoutSalesOrGuests()
{
    auto& s = db_->session();
    addProduct(s, "P1", "Köfte", 100, 40);
    addProduct(s, "P2", "Pilav", 30, 5);
    addSale(s, "P1", "Köfte", QDate(2026, 11, 10), 3, 300);
    // The period covers P1's only sale, on 10.11.
    evaluatePrices(s, QDate(2026, 11, 1), QDate(2026, 11, 30));
    // Sales but no guests: ratio 0, still ranked.
    QCOMPARE(workRow(s, "P1").number("reelzamoran"), 0.0);
    // A single movement row puts P1 in every slice, since ceil(1 × 10 percent) = 1, so it ranks
    // Yüksek.
    QCOMPARE(workRow(s, "P1").text("emp"), QString("Yüksek"));
    QCOMPARE(workRow(s, "P2").text("emp"), QString("Düşük"));
    QCOMPARE(workRow(s, "P2").number("OrtSatisAdet"), 0.0);
    // A listing of the increase window replaces the evaluation.
    PriceIncreaseService(s).list(QDate(2026, 12, 1));
    // No evaluation class survives the listing.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_REELZAM_DUMMY WHERE emp IS NOT NULL").toInt(), 0);
}

void TstPriceAnalysis::movementFilters()
{
    auto& s = db_->session();
    addProduct(s, "P1", "Köfte", 100, 40, "Izgara");
    addProduct(s, "P2", "Pilav", 30, 5, "Ana Yemek");
    addSale(s, "P1", "Köfte", QDate(2026, 11, 10), 2, 200);
    addSale(s, "P1", "Köfte", QDate(2026, 11, 10), 1, 100, "IKRAM", "Bar");
    addSale(s, "P2", "Pilav", QDate(2026, 11, 11), 3, 90);
    // addSale always writes Ana Yemek as the movement group, so P1's rows are moved to Izgara
    // here.
    s.exec("UPDATE Q_ITEMS_MOV SET Grup = 'Izgara' WHERE StokKodu = 'P1'");
    const QDateTime from(QDate(2026, 11, 10), QTime(0, 0)), to(QDate(2026, 11, 11), QTime(23, 59));
    struct Case {
        QVariantMap filters;
        int rows;
        double amount;
    };
    // Without filters all three rows count: 200 + 100 + 90 = 390. Izgara keeps both P1 rows for
    // 300, and Pilav keeps 90. The Bar department keeps only the IKRAM row, 100, and Satış within
    // Izgara keeps only 200. The quoted text is matched as a plain name and finds nothing.
    const QList<Case> cases{{{}, 3, 390},
                            {{{"grup", "Izgara"}}, 2, 300},
                            {{{"urun", "Pilav"}}, 1, 90},
                            {{{"depo", "Bar"}}, 1, 100},
                            {{{"islem", QString::fromUtf8("Satış")}, {"grup", "Izgara"}}, 1, 200},
                            {{{"urun", "x' OR '1'='1"}}, 0, 0}};
    for (const Case& c : cases) {
        QVariantMap params = c.filters;
        // The period runs from 10.11 at 00:00 to 11.11 at 23:59, covering all three movement rows.
        params.insert("Bastar", from);
        params.insert("BitTar", to);
        const db::Query q = productMovementsQuery(params);
        const auto rows = db::select(s, q);
        QCOMPARE(rows.size(), c.rows);
        // The footer statement reuses the query's parameters. It sums Tutar and gives the row
        // count under StokAdi.
        const auto footer = s.selectOne(q.footerSql, q.params);
        QCOMPARE(footer->number("Tutar"), c.amount);
        QCOMPARE(footer->integer("StokAdi"), c.rows);
        double amount = 0;
        for (const auto& r : rows)
            amount += r.number("Tutar");
        // The footer total must match the sum over the listed rows.
        QCOMPARE(amount, c.amount);
    }
    // The waste page: two days, each at midnight.
    s.exec(
        "INSERT INTO Q_ITEMS_ZAYI (tarih, Saat, StokAdi, Maliyet, Tutar) VALUES (:a, '10:00:00', 'Köfte', 4, 10), "
        "(:b, '10:00:00', 'Pilav', 1, 3)",
        {{"a", QDate(2026, 11, 10)}, {"b", QDate(2026, 11, 12)}});
    // Only the 10.11 waste row falls between mudy and sel. The 12.11 row is out, so the footer
    // cost is 4.
    const db::Query w = productWasteQuery({{"mudy", QDate(2026, 11, 10)}, {"sel", QDate(2026, 11, 11)}});
    QCOMPARE(db::select(s, w).size(), 1);
    QCOMPARE(s.selectOne(w.footerSql, w.params)->number("Maliyet"), 4.0);
}

void TstPriceAnalysis::matrix()
{
    auto& s = db_->session();
    addProduct(s, "P1", "Köfte", 100, 40, "Izgara");
    addProduct(s, "P2", "Pilav", 30, 5, "Ana Yemek");
    addSale(s, "P1", "Köfte", QDate(2026, 11, 10), 2, 200);
    addSale(s, "P1", "Köfte", QDate(2026, 11, 10), 1, 100);
    addSale(s, "P1", "Köfte", QDate(2026, 11, 12), 1, 100);  // the end day: no column
    addSale(s, "P2", "Pilav", QDate(2026, 11, 11), 3, 90);

    // Start equal to end gives a matrix with no day columns.
    QVERIFY(dailySalesMatrix(s, QDate(2026, 11, 10), QDate(2026, 11, 10), {}).days.isEmpty());

    const SalesMatrix m = dailySalesMatrix(s, QDate(2026, 11, 10), QDate(2026, 11, 12), {});
    QCOMPARE(m.products, QStringList({"Pilav", "Köfte"}));  // by group, then name
    QCOMPARE(m.days, QList<QDate>({QDate(2026, 11, 10), QDate(2026, 11, 11)}));
    // cell takes the product index first, then the day index, so this is Pilav on 10.11, which is
    // empty.
    QVERIFY(m.cell(0, 0) == nullptr);  // no sale that day: an empty cell
    // Köfte's two rows on 10.11 add up to 3, with cost 4 + 2 = 6 and a total of 300 in the
    // comment.
    QCOMPARE(m.cell(1, 0)->quantity, 3.0);
    QCOMPARE(m.cell(1, 0)->comment, QString("Ürün Adı:..Köfte   Adet:..3   Maliyet6   Fiyat:.100   Toplam:300"));
    QCOMPARE(m.cell(0, 1)->quantity, 3.0);
    QVERIFY(m.cell(1, 1) == nullptr);
    QCOMPARE(m.cells.size(), 2);

    // A group restricts the products, so only Köfte's 10.11 cell remains.
    const SalesMatrix grill = dailySalesMatrix(s, QDate(2026, 11, 10), QDate(2026, 11, 12), "Izgara");
    QCOMPARE(grill.products, QStringList({"Köfte"}));
    QCOMPARE(grill.cells.size(), 1);
    // A name with a quote is bound, never pasted into the statement.
    QCOMPARE(dailySalesMatrix(s, QDate(2026, 11, 10), QDate(2026, 11, 12), "x' OR '1'='1").products.size(), 0);
}

void TstPriceAnalysis::demoAgainstReferences()
{
    auto& s = db_->session();
    pos::DemoScale scale;
    scale.days = 7;
    scale.billsPerDay = 60;
    scale.lastDay = QDate(2026, 11, 30);
    pos::buildDemo(s, scale);
    const QDate first(2026, 11, 24), last(2026, 11, 30);

    // Recorded changes: one under the current name in mid-period, one under an old name.
    const auto products = s.select("SELECT KODU, ADI FROM Q_URUNLER2 ORDER BY KODU");
    // There must be enough products that the comparisons cover more than a handful of rows.
    QVERIFY(products.size() > 20);
    // The first product gets a change under its current name on 27.11, so its listing counts only
    // 27.11 to 30.11. The second gets one under a different name, so all its dates count.
    s.exec("INSERT INTO Q_REELZAM (KODU, ADI, ZamTar) VALUES (:k, :a, :d)",
           {{"k", products[0].value("KODU")}, {"a", products[0].value("ADI")}, {"d", QDate(2026, 11, 27)}});
    s.exec("INSERT INTO Q_REELZAM (KODU, ADI, ZamTar) VALUES (:k, 'Eski Ad', :d)",
           {{"k", products[1].value("KODU")}, {"d", QDate(2026, 11, 27)}});

    PriceIncreaseService service(s);
    service.list(last);
    const auto listed = workingList(s);
    reference::listLineByLine(s, last);
    QCOMPARE(listed, workingList(s));

    evaluatePrices(s, first, last);
    const auto evaluated = workingList(s);
    // The total is read before the reference rewrites the table.
    const double total = s.scalar("SELECT SUM(ortsattutar) FROM Q_REELZAM_DUMMY").toDouble();
    reference::evaluateLineByLine(s, first, last);
    QCOMPARE(evaluated, workingList(s));
    // The amount sold equals a plain sum over the terminals' sale rows.
    const double plain = s.scalar(
                              "SELECT SUM(Tutar) FROM Q_ITEMS_MOV WHERE urun = 1 AND Islem = :k "
                              "AND tarih BETWEEN :a AND :b",
                              {{"k", QString::fromUtf8("Satış")}, {"a", first}, {"b", last}})
                             .toDouble();
    QVERIFY(plain > 0);
    // A relative tolerance of one part in a million allows for the two sums adding doubles in a
    // different order.
    QVERIFY(qAbs(total - plain) < 1e-6 * plain);
    qInfo("evaluation SatTutar %.2f, plain SQL %.2f", total, plain);

    const SalesMatrix m = dailySalesMatrix(s, first, last, {});
    // The reference reads product by product and day by day. Names, days, cell count and each
    // cell's comment must agree with the service.
    const SalesMatrix r = reference::matrixCellByCell(s, first, last, {});
    QCOMPARE(m.products, r.products);
    QCOMPARE(m.days, r.days);
    QCOMPARE(m.cells.size(), r.cells.size());
    QVERIFY(m.cells.size() > 20);
    // Every reference cell must exist in the service's matrix with the same comment. With equal
    // counts, this means both matrices hold the same cells.
    for (auto it = r.cells.constBegin(); it != r.cells.constEnd(); ++it) {
        const SalesCell* c = m.cell(it.key().first, it.key().second);
        QVERIFY(c);
        QCOMPARE(c->comment, it->comment);
    }
}

QTEST_MAIN(TstPriceAnalysis)
#include "tst_price_analysis.moc"
