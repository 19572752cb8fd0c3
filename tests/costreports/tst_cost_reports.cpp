// The bill inquiry and the cost reports against a real database: the bills of
// an account and their lines, the cost ratios of sales the point-of-sale
// stand-in writes, the category balance, the general cost row, the checks of
// the report windows, and the templates rendered on their datasets.
#include "core/period.h"
#include "costreports/bill_inquiry.h"
#include "costreports/cost_reports.h"
#include "costreports/general_cost.h"
#include "reports/dataset_registry.h"
#include "reports/report.h"
#include "simulator.h"
#include "test_db.h"

#include <QtTest>
#include <cmath>

using testsupport::TestDatabase;
using namespace costreports;

namespace {

// The fixed day that every period and row in these tests is built around.
const QDate kDay(2026, 3, 10);

// One Q_adisyon row; bills default to 10 paid as NAKIT.
struct Bill {
    double number;
    QDate day;
    QString time;
    QString account;
    double amount = 10;
    QString kind = QStringLiteral("NAKIT");
};

void insertBill(db::Session& s, const Bill& b)
{
    // The waiter, hall and table are the same on every bill; only the fields of Bill vary.
    s.exec(
        "INSERT INTO Q_adisyon (tarih, saat, islem, adisyon, garson, cari, tutar, hall_name, masa) "
        "VALUES (:t, :s, :i, :a, 'Ali', :c, :tu, 'Salon', '1')",
        {{"t", b.day}, {"s", b.time}, {"i", b.kind}, {"a", b.number}, {"c", b.account}, {"tu", b.amount}});
}

// A ledger row as the terminals write it.
struct Row {
    // Aggregate initialisation fills the fields in this order, so a row written as {day, kind,
    // code, name, group, dept, urun, bill, in, out, waste, cost, amount, price} lands in tarih,
    // Islem, StokKodu, StokAdi, Grup, department, urun, adsno, Giren, Cikan, Zayi, Maliyet, Tutar,
    // Fiyat.
    QDate day;
    QString kind;
    QString code;
    QString name;
    QString group;
    QString dept;
    // 1 marks a product row; 0 marks an ingredient or stock row.
    int urun = 0;
    QVariant bill;  // adsno; null: not a point-of-sale row
    double in = 0, out = 0, waste = 0;
    double cost = 0, amount = 0, price = 0;
};

void insertRow(db::Session& s, const Row& r)
{
    s.exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, Grup, department, urun, adsno, Giren, "
        "Cikan, Zayi, Maliyet, Tutar, Fiyat) VALUES (:t, '12:00:00', :i, :k, :a, :g, :d, :u, :b, :gi, :ci, :z, "
        ":m, :tu, :f)",
        {{"t", r.day},
         {"i", r.kind},
         {"k", r.code},
         {"a", r.name},
         {"g", r.group},
         {"d", r.dept},
         {"u", r.urun},
         {"b", r.bill},
         {"gi", r.in},
         {"ci", r.out},
         {"z", r.waste},
         {"m", r.cost},
         {"tu", r.amount},
         {"f", r.price}});
}

void insertCard(db::Session& s, const QString& code, const QString& name, const QString& group, int product = 0)
{
    // Every card gets the same unit, unit ratio, price and VAT; only code, name, group and the
    // product flag vary.
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, URUN, YARIMAMUL) "
        "VALUES (:k, :a, :g, 'KG', 'GR', 1000, 200, 8, :u, 0)",
        {{"k", code}, {"a", name}, {"g", group}, {"u", product}});
}

void insertGroup(db::Session& s, const QString& group, const QString& category, int stock)
{
    // In these tests STOK is 1 for ingredient groups and 0 for product groups.
    s.exec("INSERT INTO Q_GRUPS (GRUP, CATEGORY, STOK) VALUES (:g, :c, :s)",
           {{"g", group}, {"c", category}, {"s", stock}});
}

QList<double> column(const db::RowSet& rows, const QString& name)
{
    QList<double> out;
    for (const auto& r : rows)
        out << r.number(name);
    return out;
}

reports::Document render(db::Session& s, const QString& name, const QString& owner,
                         const QList<std::pair<QString, db::Query>>& datasets, const QVariantMap& params)
{
    // The report object is shared across calls, so rows set on it beforehand, as in
    // categoryBalanceAndEmptyRatio, are still there for the next render.
    auto& report = reports::mudy();
    report.setSession(&s);
    report.setTemplateFolders({QString::fromLocal8Bit(qgetenv("MANAGER_SOURCE_DIR")) + "/reports"});
    for (const auto& [dataset, query] : datasets)
        report.datasets().define(owner, dataset, query, &s);
    // Datasets are defined for the owner first, then reset() runs, and only after that are the
    // parameters and the caller set and the template loaded; a template that fails to load gives
    // an empty Document.
    report.reset();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        report.setParameter(it.key(), it.value());
    report.setCaller(owner);
    if (!report.load(name))
        return {};
    return report.render();
}

QStringList allTexts(const reports::Document& doc)
{
    // Texts are gathered page by page in print order, so indexOf positions show what is printed
    // before what.
    QStringList texts;
    for (int p = 0; p < doc.pageCount(); ++p)
        texts << doc.texts(p);
    return texts;
}

}  // namespace

class TstCostReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test runs on a fresh database that is released afterwards, so rows never carry over
    // from one test to the next.
    void init() { db_ = TestDatabase::fresh(); }
    void cleanup() { db_.reset(); }
    void billsOfAnAccount();
    void costRatiosOfTheStandIn();
    void categoryBalanceAndEmptyRatio();
    void checks_data();
    void checks();
    void generalCost();
    void generalCostEmptyAndCovers();

private:
    db::Session& s() { return db_->session(); }
    std::unique_ptr<TestDatabase> db_;
};

// 7.3: the period's ends, bill-number order, the lines of each bill, a row
// without a bill number, and no account at all.
void TstCostReports::billsOfAnAccount()
{
    const QString account = QStringLiteral("Ayşe'nin Kafesi");
    const QDate end = kDay.addDays(1);
    // The period runs from kDay 08:00 to the next day 23:59:00. Bill 105 (07:59:59) and bill 103
    // (23:59:30) are just outside it, while 104 and 101 sit exactly on its ends.
    insertBill(s(), {105, kDay, "07:59:59", account});      // before the start
    insertBill(s(), {104, kDay, "08:00:00", account, 42});  // exactly the start
    insertBill(s(), {101, end, "23:59:00", account, 30});   // exactly the end (end time 00:00:00 read as 23:59:00)
    insertBill(s(), {103, end, "23:59:30", account});       // after it
    insertBill(s(), {102, kDay, "21:00:00", account, 18, "KREDI"});
    insertBill(s(), {0, kDay, "12:00:00", account, 5, "ODENMEZ"});  // a row that is no bill
    insertBill(s(), {106, kDay, "13:00:00", QString()});            // not charged to any account
    insertBill(s(), {107, kDay, "13:00:00", "Başka Cari"});
    // Lines: the product rows of the bills, their ingredient rows, rows without a bill number.
    insertRow(s(), {kDay, "Satış", "P1", "Köfte", "Izgara", "Mutfak", 1, 104.0, 0, 2, 0, 0, 200, 100});
    // The ingredient row (urun 0) on bill 104 must not appear among the lines.
    insertRow(s(), {kDay, "Satış", "K1", "Kıyma", "Et", "Mutfak", 0, 104.0, 0, 300, 0, 60, 150});
    insertRow(s(), {kDay, "Satış", "P2", "Ayran", "İçecek", "Bar", 1, 104.0, 0, 1, 0, 0, 20, 20});
    insertRow(s(), {kDay, "Satış", "P3", "Çay", "İçecek", "Bar", 1, 101.0, 0, 3, 0, 0, 30, 10});
    // This product row's bill number is 0, the same as the ODENMEZ row's, yet it must not become a
    // line of that row.
    insertRow(s(), {kDay, "Satış", "P4", "Künefe", "Tatlı", "Mutfak", 1, 0.0, 0, 1, 0, 0, 90, 90});
    // This is a line of bill 106, which has no account, and the bill-less purchase below must also
    // stay out.
    insertRow(s(), {kDay, "Satış", "P5", "Su", "İçecek", "Bar", 1, 106.0, 0, 1, 0, 0, 5, 5});
    insertRow(s(), {kDay, "Alış", "K1", "Kıyma", "Et", "Mutfak", 0, {}, 5000, 0, 0, 0, 1000, 0});

    // An end time of 00:00 is read as 23:59:00 of the end day.
    const core::Period period = core::Period::fromBoxes(kDay, QTime(8, 0), end, QTime(0, 0));
    QCOMPARE(period.end(), QDateTime(end, QTime(23, 59, 0)));
    const BillInquiry inquiry = billInquiry(period, account);
    QVERIFY(inquiry.bills && inquiry.lines);
    QCOMPARE(inquiry.params.value("ca").toString(), account);
    const db::RowSet bills = db::select(s(), *inquiry.bills);
    // Bills 105, 103, 106 and 107 drop out; the rest come back sorted by number: 0, 101, 102, 104.
    QCOMPARE(column(bills, "adisyon"), QList<double>({0, 101, 102, 104}));  // bill-number order, not time order
    // The bills query has as many columns as the empty noBills() set sent when no account is
    // chosen.
    QCOMPARE(bills.columnNames().size(), noBills().columnNames().size());
    const db::RowSet lines = db::select(s(), *inquiry.lines);
    // Only product rows of listed bills remain: Çay on 101, and Köfte and Ayran on 104.
    QCOMPARE(column(lines, "adsno"), QList<double>({101, 104, 104}));
    for (const auto& l : lines)
        QCOMPARE(l.integer("urun"), 1);

    // The printout: each bill with its own lines; the row without a number gets none.
    const reports::Document doc =
        render(s(), kBillTemplate, "adisyondokum_frm",
               {{kBillsDataset, *inquiry.bills}, {kBillLinesDataset, *inquiry.lines}}, inquiry.params);
    // The template must render without diagnostics; each product then appears once, under its own
    // bill.
    QVERIFY(doc.diagnostics.empty());
    const QStringList texts = allTexts(doc);
    QCOMPARE(texts.count("Köfte"), 1);
    QCOMPARE(texts.count("Çay"), 1);
    QVERIFY(!texts.contains("Künefe"));
    QVERIFY(!texts.contains("Kıyma"));
    QVERIFY(!texts.contains("Su"));
    // Between the header of bill 0 and that of bill 101, no line table may appear.
    const qsizetype zero = texts.indexOf("Adisyon: 0");
    const qsizetype first = texts.indexOf("Adisyon: 101");
    QVERIFY(zero >= 0 && first > zero);
    QVERIFY(!texts.mid(zero, first - zero).contains("Stok Kodu"));  // no line header under the row without a number

    // No account: nothing to read, although uncharged bills exist in the period.
    const BillInquiry none = billInquiry(period, QString());
    // Without an account, both queries are absent even though the period has uncharged bills;
    // noBills() is the empty set the window prints instead.
    QVERIFY(!none.bills && !none.lines);
    QVERIFY(noBills().empty());
}

// The group cost report measures the cost the stand-in writes on each
// ingredient row against that row's share of the product's amount.
void TstCostReports::costRatiosOfTheStandIn()
{
    insertGroup(s(), "Et", "Yiyecek", 1);
    insertGroup(s(), "Unlu", "Yiyecek", 1);
    insertGroup(s(), "Burger", "Yiyecek", 0);
    insertCard(s(), "K1", "Dana Kıyma", "Et");
    insertCard(s(), "E1", "Ekmek", "Unlu");
    insertCard(s(), "P1", "Köfte Ekmek", "Burger", 1);
    pos::PosConfig config;
    pos::Hall hall;
    hall.name = "Salon";
    hall.tables = {"1", "2"};
    hall.departmentOfGroup = {{"Burger", "Mutfak"}};
    hall.defaultDepartment = "Mutfak";
    config.halls.push_back(hall);
    pos::Product product{"P1", "Köfte Ekmek", "Burger", 100.0, 10.0, 32.0, 1.0, {}};
    product.lines.push_back({"K1", "Dana Kıyma", "Et", "GR", "KG", 1000, 150, 30.0, 75.0});
    product.lines.push_back({"E1", "Ekmek", "Unlu", "ADET", "ADET", 1, 1, 2.0, 25.0});
    config.products.push_back(product);
    config.waiters = {"Ali"};
    config.cashiers = {"Veli"};
    config.paymentTypes = {"NAKIT", "KREDI KARTI"};
    pos::Simulator terminal(s(), config, 7);
    // Twelve bills, one per minute from 12:00 on kDay.
    for (int i = 0; i < 12; ++i)
        terminal.writeBill(QDateTime(kDay, QTime(12, i)));
    const double portions =
        s().scalar("SELECT SUM(Cikan) FROM Q_ITEMS_MOV WHERE urun = 1 AND StokKodu = 'P1'").toDouble();
    // At least one portion per bill is required; the expected cost and amount below scale with
    // this sum.
    QVERIFY(portions >= 12);

    const core::Period period = core::Period::fromBoxes(kDay, QTime(0, 0), kDay, QTime(0, 0));
    auto costOf = [&](const QString& group) {
        const auto rows =
            db::select(s(), groupCostQuery(groupCostParams(period, {.group = group, .department = "Mutfak"})));
        // Anything other than exactly one row gives an empty Row, so the checks that follow fail.
        return rows.size() == 1 ? rows[0] : db::Row();
    };
    const db::Row beef = costOf("Et");
    QCOMPARE(beef.text("StokKodu"), QString("K1"));
    QVERIFY(std::abs(beef.number("maliyet") - 30 * portions) < 1e-6);  // 2 portions: 60
    QVERIFY(std::abs(beef.number("toplam") - 75 * portions) < 1e-6);   // 2 portions: 150
    // The ratio is maliyet / toplam = 30 / 75 = 0.40 whatever the number of portions; for the
    // bread it is 2 / 25 = 0.08.
    QVERIFY(std::abs(beef.number("cost") - 0.40) < 1e-9);
    QVERIFY(std::abs(costOf("Unlu").number("cost") - 0.08) < 1e-9);  // 4 / 50
    // Rows of the end day's last minute are in; the next day is not.
    QCOMPARE(db::select(s(), groupCostQuery(groupCostParams(
                                 core::Period::fromBoxes(kDay.addDays(1), QTime(0, 0), kDay.addDays(1), QTime(0, 0)),
                                 {.group = "Et", .department = "Mutfak"})))
                 .size(),
             0);
}

// Category: kalan = Σ Giren − Σ Cikan − Σ Zayi; an item sold for nothing has
// an empty ratio and the reports still print.
void TstCostReports::categoryBalanceAndEmptyRatio()
{
    insertGroup(s(), "Et", "Yiyecek", 1);
    insertGroup(s(), "Baharat", "Yiyecek", 1);
    insertCard(s(), "K1", "Dana Kıyma", "Et");
    insertCard(s(), "T1", "Tuz", "Baharat");
    // In Mutfak, Dana Kıyma gets 5000 in, 300 out and 200 waste, with cost 60 against an amount of
    // 150. Tuz is sold at amount 0, and the Bar purchase is in another department.
    insertRow(s(), {kDay, "Alış", "K1", "Dana Kıyma", "Et", "Mutfak", 0, {}, 5000, 0, 0, 0, 1000});
    insertRow(s(), {kDay, "Satış", "K1", "Dana Kıyma", "Et", "Mutfak", 0, 7.0, 0, 300, 0, 60, 150});
    insertRow(s(), {kDay, "Zayi", "K1", "Dana Kıyma", "Et", "Mutfak", 0, {}, 0, 0, 200});
    insertRow(s(), {kDay, "Satış", "T1", "Tuz", "Baharat", "Mutfak", 0, 7.0, 0, 5, 0, 0.5, 0});  // amount 0
    insertRow(s(), {kDay, "Alış", "K1", "Dana Kıyma", "Et", "Bar", 0, {}, 999, 0, 0, 0, 1});     // another department

    const core::Period period = core::Period::fromBoxes(kDay, QTime(0, 0), kDay, QTime(0, 0));
    const QVariantMap params = categoryCostParams(period, {.group = "Yiyecek", .department = "Mutfak"});
    const db::RowSet rows = db::select(s(), categoryCostQuery(params));
    QCOMPARE(rows.size(), 2);
    // Baharat sorts before Et, so Tuz comes first; its amount is 0, so the ratio is null.
    QCOMPARE(rows[0].text("StokKodu"), QString("T1"));  // grouped by stock group: Baharat, then Et
    QVERIFY(rows[0].isNull("cost"));
    // kalan is 5000 − 300 − 200 = 4500, and cost is 60 / 150 = 0.4; the Bar purchase of 999 is not
    // counted.
    QCOMPARE(rows[1].number("kalan"), 5000.0 - 300 - 200);
    QVERIFY(std::abs(rows[1].number("cost") - 0.4) < 1e-9);
    const db::RowSet heading = categoryHeading(period);
    QCOMPARE(heading[0].text("mudytar1"), QString("10.03.2026 00:00:00"));
    QCOMPARE(heading[0].text("mudytar2"), QString("10.03.2026 23:59:00"));

    // The group report also returns a null ratio for an item sold at amount 0.
    const auto tuz =
        db::select(s(), groupCostQuery(groupCostParams(period, {.group = "Baharat", .department = "Mutfak"})));
    QCOMPARE(tuz.size(), 1);
    QVERIFY(tuz[0].isNull("cost"));

    // Both templates print the empty ratio as nothing, the others as per cent.
    reports::Document doc = render(
        s(), kGroupCostTemplate, "foodcost_frm",
        {{kGroupCostDataset, groupCostQuery(groupCostParams(period, {.group = "Baharat", .department = "Mutfak"}))}},
        groupCostParams(period, {.group = "Baharat", .department = "Mutfak"}));
    // Any diagnostic fails the test with its own text.
    for (const auto& d : doc.diagnostics)
        QFAIL(qPrintable(d.toString()));
    QVERIFY(allTexts(doc).contains("Tuz"));
    // The null ratio prints as the bare label, with nothing after it.
    QVERIFY(allTexts(doc).contains("Grup Cost Oranı: "));
    auto& report = reports::mudy();
    // The category heading reaches the report as prepared rows for owner mrp_frm, not as a query,
    // and must be set before rendering.
    report.datasets().setRows("mrp_frm", kCategoryHeadingDataset, heading);
    doc = render(s(), kCategoryCostTemplate, "mrp_frm", {{kCategoryCostDataset, categoryCostQuery(params)}}, params);
    for (const auto& d : doc.diagnostics)
        QFAIL(qPrintable(d.toString()));
    const QStringList texts = allTexts(doc);
    // The ratio 0.4 prints as a percentage with a decimal comma.
    QVERIFY(texts.contains("40,00"));
    QVERIFY(texts.contains("Dönem: 10.03.2026 00:00:00 - 10.03.2026 23:59:00    Kategori: Yiyecek    Depo: Mutfak"));
}

void TstCostReports::checks_data()
{
    // When category is true, the group column holds the category; an empty message means the
    // choice passes.
    QTest::addColumn<bool>("category");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("message");
    const QDate d = kDay;
    QTest::newRow("no dates at all") << false << QDate() << QDate() << ""
                                     << ""
                                     << "Lütfen Başlangıç Tarihini Boş Bırakmayınız";
    QTest::newRow("no end date") << false << d << QDate() << "Et"
                                 << "Mutfak"
                                 << "Lütfen Bitiş Tarihini Boş Bırakmayınız";
    QTest::newRow("end before start") << false << d << d.addDays(-1) << ""
                                      << ""
                                      << "Başlangıç Tarihi Bitiş Tarihinden Önce Olamaz";
    QTest::newRow("no group") << false << d << d << ""
                              << ""
                              << "Lütfen Grubunu Boş Bırakmayınız";
    // A department made of a single space still counts as empty.
    QTest::newRow("no department") << false << d << d << "Et"
                                   << " "
                                   << "Lütfen Departmanı Boş Bırakmayınız";
    QTest::newRow("group report") << false << d << d << "Et"
                                  << "Mutfak"
                                  << "";
    QTest::newRow("category: end before start") << true << d << d.addDays(-1) << "Yiyecek"
                                                << "Mutfak"
                                                << "Başlangıç Tarihi Bitiş Tarihinden Önce Olamaz";
    QTest::newRow("no category") << true << d << d << ""
                                 << "Mutfak"
                                 << "Lütfen Kategoriyi Boş Bırakmayınız";
    QTest::newRow("category without department") << true << d << d << "Yiyecek"
                                                 << ""
                                                 << "Lütfen Grubu Boş Bırakmayınız";
    QTest::newRow("category report") << true << d << d << "Yiyecek"
                                     << "Mutfak"
                                     << "";
}

void TstCostReports::checks()
{
    QFETCH(bool, category);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, group);
    QFETCH(QString, department);
    QFETCH(QString, message);
    // The start time is 09:00 and the end time is 00:00, so a passing choice covers start 09:00 to
    // end 23:59.
    const CostChoice choice{start, QTime(9, 0), end, QTime(0, 0), group, department};
    const core::Period::Checked checked = category ? checkCategoryCost(choice) : checkGroupCost(choice);
    QCOMPARE(checked.outcome.message(), message);
    if (message.isEmpty())
        QCOMPARE(checked.period, core::Period(QDateTime(start, QTime(9, 0)), QDateTime(end, QTime(23, 59))));
    // The general cost checks the same dates in the same order.
    if (!category && group.isEmpty())
        QCOMPARE(GeneralCostService(s()).compute(start, end).message(),
                 message.startsWith("Lütfen Grubunu") ? QString() : message);
}

// Food and drink revenue 1000 and 500, credit 200, costs 300 and 100,
// expenses 150; rows outside the period or of other kinds left out.
void TstCostReports::generalCost()
{
    insertGroup(s(), "Izgara", "Yiyecek", 0);
    insertGroup(s(), "Meşrubat", "İçecek", 0);
    insertGroup(s(), "Et", "Yiyecek", 1);
    insertGroup(s(), "Kola", "İçecek", 1);
    // Each row is written on kDay and again two days later; the period kDay..kDay+1 may take only
    // the first copy.
    const QDate out = kDay.addDays(2);
    for (const QDate& d : {kDay, out}) {
        insertRow(s(), {d, "Satış", "P1", "Köfte", "Izgara", "Mutfak", 1, 1.0, 0, 10, 0, 280, 1000});
        insertRow(s(), {d, "Satış", "P2", "Kola", "Meşrubat", "Bar", 1, 1.0, 0, 20, 0, 90, 500});
        // The food cost of 300 comes from this ingredient row; the product row's 280 above is not
        // part of YIYMAL.
        insertRow(s(), {d, "Satış", "K1", "Kıyma", "Et", "Mutfak", 0, 1.0, 0, 1500, 0, 300, 750});
        insertRow(s(), {d, "Satış", "K2", "Kola Şişe", "Kola", "Bar", 0, 1.0, 0, 20, 0, 100, 400});
        insertRow(s(), {d, "IKRAM", "P2", "Kola", "Meşrubat", "Bar", 1, 2.0, 0, 2, 0, 9, 50});
        insertRow(s(), {d, "Alış", "K1", "Kıyma", "Et", "Mutfak", 0, {}, 5000, 0, 0, 0, 1200});
        insertRow(s(), {d, "Zayi", "K2", "Kola Şişe", "Kola", "Bar", 0, {}, 0, 0, 3, 0, 15});
        // KREDI details give KREDITOP 200, and the Pax of 50 on the hall's row gives TOPLAMKISI.
        s().exec(
            "INSERT INTO Q_CUSTOMER_DETAILS (HESNO, HESADI, Tarih, Saat, Detay, Borc, Pax) VALUES "
            "('C1', 'Cari', :t, '12:00:00', 'KREDI', 200, 0), ('S1', 'Salon', :t, '12:00:00', 'NAKIT', 1300, 50)",
            {{"t", d}});
        // Only the cash row with CARIHESAP_ID 0 counts as an expense (150); the row with a null
        // account and 999 is left out.
        s().exec(
            "INSERT INTO Q_KASA_DETAY (CARIHESAP_ID, HESADI, Tarih, Saat, Borc, Alacak) VALUES "
            "(0, 'Merkez', :t, '10:00:00', 150, 0), (NULL, 'Merkez', :t, '11:00:00', 999, 0)",
            {{"t", d}});
    }
    GeneralCostService service(s());
    const core::Outcome done = service.compute(kDay, kDay.addDays(1));
    QVERIFY(done.ok());
    // The result is a single row whose DC_ID is the key returned by compute().
    const db::RowSet rows = db::select(s(), GeneralCostService::resultQuery());
    QCOMPARE(rows.size(), 1);
    const db::Row& r = rows[0];
    QCOMPARE(r.integer("DC_ID"), done.key);
    // The IKRAM row gives IKRAMICE 50 from its amount and IKRICETUT 9 from its cost; TUMGELIR is
    // 1000 + 500, and TUMMALIYET is 300 + 100.
    const QList<std::pair<const char*, double>> expected{
        {"YIYGELIR", 1000},  {"ICEGELIR", 500},    {"YIYMAL", 300},     {"ICEMAL", 100},  {"KREDITOP", 200},
        {"GIDERTOP", 150},   {"TOPLAMKISI", 50},   {"ALISYIYE", 1200},  {"ALISICE", 0},   {"ZAYITOPICE", 15},
        {"ZAYITOPYIY", 0},   {"IKRAMICE", 50},     {"IKRICETUT", 9},    {"IKRAMYIYE", 0}, {"TUMGELIR", 1500},
        {"TUMMALIYET", 400}, {"STOKTOPYIY", 1700}, {"STOKTOPICE", 550}, {"TUMKDV", 1150}};
    for (const auto& [name, value] : expected)
        QVERIFY2(std::abs(r.number(name) - value) < 1e-9, name);
    // These fields stay null rather than 0.
    for (const char* empty : {"ALISDIG", "DIGERGELIR", "DIGMAL", "ORTKISIMAL", "ORTKISIGELIR"})
        QVERIFY2(r.isNull(empty), empty);
    QCOMPARE(r.date("BASTAR"), kDay);
    QCOMPARE(r.date("BITTAR"), kDay.addDays(1));

    // Computing again replaces the row: the table holds the last computation only.
    QVERIFY(service.compute(out, out).ok());
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_DUMMY_COST").toInt(), 1);
    QCOMPARE(db::select(s(), GeneralCostService::resultQuery())[0].date("BASTAR"), out);
    // A second workstation's computation overwrites this one's.
    auto other = db_->openAnother();
    QVERIFY(GeneralCostService(*other).compute(kDay, kDay).ok());
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_DUMMY_COST").toInt(), 1);
    QCOMPARE(db::select(s(), GeneralCostService::resultQuery())[0].date("BITTAR"), kDay);
}

// Empty sums are 0; per-cover figures are printed from the covers, and
// empty when there were none.
void TstCostReports::generalCostEmptyAndCovers()
{
    GeneralCostService service(s());
    // Over an empty day the sums are stored as 0, not as null.
    QVERIFY(service.compute(kDay, kDay).ok());
    const db::Row empty = db::select(s(), GeneralCostService::resultQuery())[0];
    for (const char* name : {"YIYGELIR", "ICEMAL", "TOPLAMKISI", "KREDITOP", "GIDERTOP", "TUMKDV"}) {
        QVERIFY2(!empty.isNull(name), name);
        QCOMPARE(empty.number(name), 0.0);
    }
    // netIncome adds food and drink revenue: 1000 + 500 = 1500.
    const GeneralCostTotals totals = totalsOf({.drinkRevenue = 500, .foodRevenue = 1000});
    QCOMPARE(totals.netIncome, 1500.0);

    // Sets the stored cost, revenue and covers, renders the general cost report, and returns the
    // text printed after each per-cover label, or a marker string if the report has diagnostics or
    // lacks either label.
    auto perCover = [&](double covers) {
        s().exec("UPDATE Q_DUMMY_COST SET TUMMALIYET = 400, TUMGELIR = 1500, TOPLAMKISI = :k", {{"k", covers}});
        const reports::Document doc = render(s(), kGeneralCostTemplate, "genelcost_frm",
                                             {{kGeneralCostDataset, GeneralCostService::resultQuery()}}, {});
        if (!doc.diagnostics.empty())
            return QStringList{"diagnostics"};
        const QStringList texts = allTexts(doc);
        const qsizetype cost = texts.indexOf("Kişi Başı Maliyet");
        const qsizetype revenue = texts.indexOf("Kişi Başı Gelir");
        if (cost < 0 || revenue < 0)
            return QStringList{"labels missing"};
        return QStringList{texts.value(cost + 1), texts.value(revenue + 1)};
    };
    // With 50 covers: 400 / 50 = 8,00 cost and 1500 / 50 = 30,00 revenue per cover.
    QCOMPARE(perCover(50), QStringList({"8,00", "30,00"}));
    // Nothing printed after either label: empty texts leave no object.
    QCOMPARE(perCover(0), QStringList({"Kişi Başı Gelir", "Gelir + Kredi"}));
}

QTEST_MAIN(TstCostReports)
#include "tst_cost_reports.moc"
