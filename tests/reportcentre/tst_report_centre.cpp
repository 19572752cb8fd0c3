// The report centre's datasets against a real database: the business-day
// boundaries of the bills the stand-in writes, whole dates for covers and
// average prices, one query for complimentary and unpaid bills, waste and
// consumption apart from the ledger's link column, weekdays on both engines,
// the numeric filters, index use of the period filters, the demo's first
// business day against plain SQL and every template rendered on its rows.
#include "core/period.h"
#include "demo.h"
#include "reportcentre/report_centre.h"
#include "reports/report.h"
#include "simulator.h"
#include "test_db.h"

#include <QSqlQuery>
#include <QtTest>
#include <cmath>
#include <numeric>

using testsupport::TestDatabase;
using namespace reportcentre;

namespace {

const QDate kDay(2026, 3, 10);  // a Tuesday

db::RowSet rowsOf(db::Session& s, const QString& dataset, const core::Period& period, const QString& kind = {})
{
    const DatasetDef* d = datasetNamed(dataset);
    if (!d)
        qFatal("no dataset %s", qPrintable(dataset));
    return db::select(s, queryFor(*d, period, kind));
}

QList<double> column(const db::RowSet& rows, const QString& name)
{
    QList<double> out;
    for (const auto& r : rows)
        out << r.number(name);
    return out;
}

double sum(const QList<double>& v)
{
    return std::accumulate(v.begin(), v.end(), 0.0);
}

QList<double> sorted(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

void insertBill(db::Session& s, double number, const QDateTime& at, const QString& kind, double amount,
                double discount = 0, double service = 0, double covers = 0, const QString& account = {})
{
    s.exec(
        "INSERT INTO Q_adisyon (tarih, saat, islem, adisyon, kasiyer, garson, cari, tutar, ind, servis, "
        "hall_name, masa, kuver, pax) VALUES (:t, :s, :i, :a, 'Veli', 'Ali', :c, :tu, :ind, :ser, 'Salon', '1', "
        ":k, :k)",
        {{"t", at.date()},
         {"s", at.time().toString("HH:mm:ss")},
         {"i", kind},
         {"a", number},
         {"c", account},
         {"tu", amount},
         {"ind", discount},
         {"ser", service},
         {"k", covers}});
}

// A small point of sale: one hall with two tables, one product.
pos::PosConfig smallConfig()
{
    pos::PosConfig config;
    pos::Hall hall;
    hall.name = "Salon";
    hall.tables = {"1", "2"};
    hall.departmentOfGroup = {{"Burger", "Mutfak"}};
    hall.defaultDepartment = "Mutfak";
    config.halls.push_back(hall);
    config.products.push_back({"P1", "Köfte Ekmek", "Burger", 100.0, 10.0, 32.0, 1.0, {}});
    config.waiters = {"Ali"};
    config.cashiers = {"Veli"};
    config.paymentTypes = {"NAKIT", "KREDI KARTI"};
    return config;
}

}  // namespace

class TstReportCentre : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { db_ = TestDatabase::fresh(); }
    void cleanup() { db_.reset(); }
    void tableMatchesWindow();
    void businessDayBoundaries();
    void wholeDatesForCoversAndAverages();
    void complimentaryAndUnpaidShareOneQuery();
    void wasteAndConsumptionQuantities();
    void weekdaysMondayToSunday();
    void numericFiltersAndCredit();
    void openTablesOfTheStandIn();
    void periodFiltersUseAnIndex();
    void lastBusinessDay_data();
    void lastBusinessDay();
    void demoDayEqualsPlainSql();

private:
    db::Session& s() { return db_->session(); }
    std::unique_ptr<TestDatabase> db_;
};

// Every report names datasets and a template the table knows; the kinds and
// the two whole-date reports are where they belong.
void TstReportCentre::tableMatchesWindow()
{
    QCOMPARE(reportList().size(), 29);
    for (const ReportDef& r : reportList()) {
        QVERIFY2(!r.datasets.isEmpty(), qPrintable(r.caption));
        for (const QString& d : r.datasets)
            QVERIFY2(datasetNamed(d), qPrintable(d));
        QCOMPARE(reportForTemplate(r.reportTemplate + ".fr3"), &r);
        QVERIFY2(QFile::exists(QString::fromLocal8Bit(qgetenv("MANAGER_SOURCE_DIR")) + "/reports/" + r.reportTemplate +
                               ".fr3"),
                 qPrintable(r.reportTemplate));
    }
    QCOMPARE(reportForTemplate("kuver")->binding, Binding::DatesOnly);
    QCOMPARE(reportForTemplate("report5")->binding, Binding::DatesOnly);
    QCOMPARE(reportForTemplate("acikmasalar")->binding, Binding::None);
    QCOMPARE(reportForTemplate("urungruprap2")->datasets, QStringList({"ugrups", "grptop2"}));
    // Every statement runs on this engine, even with nothing to read.
    const core::Period day = core::Period::businessDay(kDay);
    for (const DatasetDef& d : datasetList())
        rowsOf(s(), d.name, day, "IKRAM");
}

// Bills at the edges of a business day, written by the stand-in.
void TstReportCentre::businessDayBoundaries()
{
    pos::Simulator terminal(s(), smallConfig(), 3);
    QMap<QString, qint64> bill;  // moment -> bill number
    const QDate next = kDay.addDays(1);
    for (const QDateTime& at :
         {QDateTime(kDay, QTime(7, 0, 0)), QDateTime(kDay, QTime(23, 59, 30)), QDateTime(next, QTime(5, 59, 0)),
          QDateTime(next, QTime(5, 59, 30)), QDateTime(next, QTime(6, 30, 0)), QDateTime(next, QTime(8, 0, 0))}) {
        bill[at.toString("dd HH:mm:ss")] = terminal.nextBillNumber();
        terminal.writeBill(at);
    }
    auto billsOf = [&](const QString& dataset, const core::Period& period) {
        QSet<qint64> out;
        for (const auto& r : rowsOf(s(), dataset, period))
            out << qint64(r.number("adisyon"));
        return out;
    };
    const QString d = kDay.toString("dd"), n = next.toString("dd");
    const core::Period day = core::Period::businessDay(kDay);
    QCOMPARE(billsOf("adsrap", day),
             QSet<qint64>({bill[d + " 07:00:00"], bill[d + " 23:59:30"], bill[n + " 05:59:00"]}));
    // The next business day starts at 07:00: 05:59:01 to 06:59:59 falls in neither.
    QCOMPARE(billsOf("adsrap", core::Period::businessDay(next)), QSet<qint64>({bill[n + " 08:00:00"]}));
    // One day ending "00:00:00" reads 23:59:00: the bill at 23:59:30 is out.
    const core::Period oneDay = core::Period::fromBoxes(kDay, QTime(7, 0), kDay, QTime(0, 0));
    QCOMPARE(billsOf("adsrap", oneDay), QSet<qint64>({bill[d + " 07:00:00"]}));
    // The product rows of the same bills follow the same period.
    QSet<qint64> sold;
    for (const auto& r : rowsOf(s(), "ugrups", day))
        sold << qint64(r.number("adsno"));
    QCOMPARE(sold, billsOf("adsrap", day));
    // Covers go by whole dates: today's and tomorrow's, the bill at 08:00 included.
    QCOMPARE(billsOf("kuverr", day).size(), 6);
}

// "Kuver Raporu" and "Satışa Göre Fiyat Ortalamaları" bind the dates at
// midnight whatever the times; the others bind the moments.
void TstReportCentre::wholeDatesForCoversAndAverages()
{
    const core::Period period = core::Period::fromBoxes(kDay, QTime(7, 0), kDay.addDays(1), QTime(5, 59));
    const db::Params covers = parametersFor(*datasetNamed("kuverr"), period);
    QCOMPARE(covers.value("Bastar").toDateTime(), QDateTime(kDay, QTime(0, 0)));
    QCOMPARE(covers.value("BitTar").toDateTime(), QDateTime(kDay.addDays(1), QTime(0, 0)));
    QCOMPARE(parametersFor(*datasetNamed("mudyf10"), period), covers);
    QCOMPARE(parametersFor(*datasetNamed("adsrap"), period).value("BitTar").toDateTime(),
             QDateTime(kDay.addDays(1), QTime(5, 59)));
    QVERIFY(parametersFor(*datasetNamed("ackmasa"), period).isEmpty());
    QCOMPARE(parametersFor(*datasetNamed("slist"), period), db::Params({{"urun", 1}}));

    // Average prices per product over whole days: both end days in, the day after out.
    pos::Simulator terminal(s(), smallConfig(), 5);
    terminal.writeBill(QDateTime(kDay, QTime(9, 0)));
    terminal.writeBill(QDateTime(kDay.addDays(1), QTime(22, 0)));
    terminal.writeBill(QDateTime(kDay.addDays(2), QTime(12, 0)));
    const db::RowSet rows = rowsOf(s(), "mudyf10", period);
    const double plain =
        s().scalar("SELECT SUM(Cikan) FROM Q_ITEMS_MOV WHERE urun = 1 AND Islem = 'Satış' AND tarih <= :d",
                   {{"d", kDay.addDays(1)}})
            .toDouble();
    double portions = 0;
    for (const auto& r : rows)
        portions += r.number("Adet");
    QVERIFY(plain > 0);
    QCOMPARE(portions, plain);
}

void TstReportCentre::complimentaryAndUnpaidShareOneQuery()
{
    const QDateTime noon(kDay, QTime(12, 0));
    insertBill(s(), 1, noon, "IKRAM", 50, 0, 0, 2, "Bay B");
    insertBill(s(), 2, noon, "ODENMEZ", 70, 0, 0, 1, "Bay A");
    insertBill(s(), 3, noon, "NAKIT", 90);
    const ReportDef* ikram = reportForTemplate("ikramrap");
    const ReportDef* unpaid = reportForTemplate("odenmezrap");
    QCOMPARE(ikram->datasets, unpaid->datasets);
    QCOMPARE(ikram->kind, QString("IKRAM"));
    QCOMPARE(unpaid->kind, QString("ODENMEZ"));
    const core::Period day = core::Period::businessDay(kDay);
    const db::RowSet given = rowsOf(s(), "odenmezrapor", day, ikram->kind);
    QCOMPARE(given.size(), 1);
    QCOMPARE(given[0].text("HESADI"), QString("Bay B"));
    QCOMPARE(given[0].number("adsno"), 1.0);
    QCOMPARE(given[0].number("Tutar"), 50.0);
    QCOMPARE(column(rowsOf(s(), "odenmezrapor", day, unpaid->kind), "adsno"), QList<double>({2}));
    // The cashiers' report leaves both kinds out.
    QCOMPARE(column(rowsOf(s(), "adis2", day), "adisyon"), QList<double>({3}));
}

// The waste service keeps every quantity in the ledger's Zayi column and links
// the row to its document line by tuketim; the reports split by kind.
void TstReportCentre::wasteAndConsumptionQuantities()
{
    auto insert = [&](const QString& kind, double quantity, double link) {
        s().exec(
            "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, department, Zayi, tuketim, Tutar) "
            "VALUES (:t, '10:00:00', :i, 'K1', 'Kıyma', 'Mutfak', :z, :l, 12.5)",
            {{"t", kDay}, {"i", kind}, {"z", quantity}, {"l", link}});
    };
    insert("Zayi", 2, 77);
    insert("Tüketim", 3, 78);
    insert("Personel", 1.5, 79);
    const core::Period day = core::Period::businessDay(kDay);
    const db::RowSet waste = rowsOf(s(), "zayirapor", day);
    QCOMPARE(waste.size(), 1);
    QCOMPARE(waste[0].number("Zayi"), 2.0);
    QCOMPARE(waste[0].number("Tuketim"), 0.0);
    const db::RowSet used = rowsOf(s(), "tuketrapor", day);
    QCOMPARE(used.size(), 1);
    QCOMPARE(used[0].number("Tuketim"), 3.0);  // the quantity, never the line number 78
    QCOMPARE(used[0].number("Zayi"), 0.0);
    const db::RowSet staff = rowsOf(s(), "perso", day);
    QCOMPARE(staff.size(), 1);
    QCOMPARE(staff[0].number("Miktar"), 1.5);

    // Product waste of the point of sale by its moment: the night's waste is
    // in today's business day.
    s().exec(
        "INSERT INTO Q_ITEMS_ZAYI (tarih, Saat, Islem, StokKodu, StokAdi, Adet, Zayi, urun, Tutar) VALUES "
        "(:t, '01:30:00', 'Zayi', 'P1', 'Köfte Ekmek', 1, 1, 1, 100)",
        {{"t", kDay.addDays(1)}});
    QCOMPARE(rowsOf(s(), "urunzayi", day).size(), 1);
    QCOMPARE(rowsOf(s(), "urunzayi", core::Period::businessDay(kDay.addDays(1))).size(), 0);
}

// Monday is 1 and Sunday 7 on both engines, by bills and by account rows.
void TstReportCentre::weekdaysMondayToSunday()
{
    const QDate monday(2026, 3, 9), sunday(2026, 3, 15);
    insertBill(s(), 1, QDateTime(monday, QTime(13, 0)), "NAKIT", 40, 0, 0, 2);
    insertBill(s(), 2, QDateTime(sunday, QTime(20, 15)), "NAKIT", 60, 0, 0, 3);
    for (const auto& [day, time, bill] : {std::tuple{monday, QString("13:00:00"), 1}, {sunday, "20:15:00", 2}})
        s().exec(
            "INSERT INTO Q_CUSTOMER_DETAILS (HESNO, HESADI, Saat, Tarih, ads, Detay, Islem, Borc, Alacak, Salon, "
            "Pax) VALUES ('Salon', 'Salon', :s, :t, :a, 'NAKIT', 'Adisyon', 10, 0, 'Salon', 2)",
            {{"s", time}, {"t", day}, {"a", bill}});
    const core::Period week = core::Period::fromBoxes(monday, QTime(0, 0), sunday, QTime(0, 0));
    const db::RowSet byHour = rowsOf(s(), "aort", week);
    QCOMPARE(byHour.size(), 2);
    QCOMPARE(byHour[0].number("gun"), 1.0);
    QCOMPARE(byHour[0].number("saat"), 13.0);
    QCOMPARE(byHour[1].number("gun"), 7.0);
    QCOMPARE(byHour[1].number("saat"), 20.0);
    QCOMPARE(byHour[1].number("adisyon"), 1.0);
    QCOMPARE(byHour[1].number("kuver"), 2.0);
    const db::RowSet days = rowsOf(s(), "gunorta", week);
    QCOMPARE(column(days, "gun"), QList<double>({1, 7}));
    QCOMPARE(days[1].text("gunadi"), QString("Pazar"));
    QCOMPARE(column(rowsOf(s(), "gunn", week), "gun"), QList<double>({1, 7}));
}

// Discounts and service charges compare numbers; credit rows compare two
// columns, leaving out the hall's own account.
void TstReportCentre::numericFiltersAndCredit()
{
    const QDateTime noon(kDay, QTime(12, 0));
    insertBill(s(), 1, noon, "NAKIT", 100, 0, 0);
    insertBill(s(), 2, noon, "NAKIT", 100, 5, 0);
    insertBill(s(), 3, noon, "NAKIT", 100, 0, 0.5);
    insertBill(s(), 4, noon, "KREDI KARTI", 0, 0, 0);
    const core::Period day = core::Period::businessDay(kDay);
    QCOMPARE(column(rowsOf(s(), "indra", day), "adisyon"), QList<double>({2}));
    QCOMPARE(column(rowsOf(s(), "servi", day), "adisyon"), QList<double>({3}));
    QCOMPARE(column(rowsOf(s(), "kasi_nakt", day), "adisyon").size(), 3);
    // A row of nothing is left out of the halls' sums.
    const db::RowSet halls = rowsOf(s(), "posi", day);
    QCOMPARE(halls.size(), 1);
    QCOMPARE(halls[0].number("tutar"), 300.0);
    QCOMPARE(halls[0].number("ind"), 5.0);

    for (const auto& [account, hall] : {std::pair{QString("120.01"), QString("Salon")}, {"Salon", "Salon"}})
        s().exec(
            "INSERT INTO Q_CUSTOMER_DETAILS (HESNO, HESADI, Saat, Tarih, ads, Detay, Islem, Borc, Alacak, Salon) "
            "VALUES (:h, :h, '12:00:00', :t, 9, 'KREDI', 'Adisyon', 80, 0, :s)",
            {{"h", account}, {"t", kDay}, {"s", hall}});
    const db::RowSet credit = rowsOf(s(), "kred", day);
    QCOMPARE(credit.size(), 1);
    QCOMPARE(credit[0].text("HESNO"), QString("120.01"));
}

void TstReportCentre::openTablesOfTheStandIn()
{
    s().exec(
        "INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES ('Salon', '0', 0), ('Salon', '1', 1), "
        "('Salon', '2', 2)");
    pos::Simulator terminal(s(), smallConfig(), 9);
    terminal.openTables(1, QDateTime(kDay, QTime(21, 0)));
    const db::RowSet open = rowsOf(s(), "ackmasa", {});
    QCOMPARE(open.size(), 1);
    QVERIFY(open[0].number("subtotal") > 0);
    QCOMPARE(open[0].text("hall_name"), QString("Salon"));
}

// The period filters of the bills and of the product rows read an index.
void TstReportCentre::periodFiltersUseAnIndex()
{
    const bool pg = s().engine() == db::Engine::Postgres;
    const core::Period day = core::Period::businessDay(kDay);
    for (const QString name : {"adsrap", "ugrups", "usatis", "grptop2", "karsons", "kuverr", "odetiptops", "yice"}) {
        const DatasetDef* d = datasetNamed(name);
        QString plan;
        if (pg) {
            // A plan cannot be prepared: the period goes in as literals.
            QString sql = d->sql;
            for (const QString p : {"Bastar", "BitTar"})
                sql.replace(":" + p, "CAST('" + parametersFor(*d, day).value(p).toDateTime().toString(Qt::ISODate) +
                                         "' AS timestamp)");
            // On this small table the product sales index (every day of a
            // product) costs as little as a range of the period, which real
            // statistics never allow: the plan is taken without it, and the
            // drop is undone with the unit of work.
            db::Transaction tx(s());
            s().execRaw("DROP INDEX ix_mov_product_sales");
            s().execRaw("SET LOCAL enable_seqscan = off");
            QSqlQuery q(s().connection());
            QVERIFY(q.exec("EXPLAIN " + sql));
            while (q.next())
                plan += q.value(0).toString() + "\n";
        } else {
            for (const auto& r : s().select("EXPLAIN QUERY PLAN " + d->sql, parametersFor(*d, day)))
                plan += r.text("detail") + "\n";
        }
        // An index condition on the period column: SQLite names it in the
        // index search, PostgreSQL in an "Index Cond" line.
        const QString column = name == "kuverr" ? "tarih" : "zaman";
        bool served = false;
        for (const QString& line : plan.split('\n'))
            served = served || (line.contains(pg ? "Index Cond" : "USING INDEX", Qt::CaseInsensitive) &&
                                line.contains(column, Qt::CaseInsensitive));
        QVERIFY2(served, qPrintable(name + ":\n" + plan));
    }
}

void TstReportCentre::lastBusinessDay_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("day");
    QTest::newRow("morning after") << QDateTime(kDay, QTime(9, 0)) << kDay.addDays(-1);
    QTest::newRow("just after the end") << QDateTime(kDay, QTime(5, 59, 1)) << kDay.addDays(-1);
    QTest::newRow("still open at 05:59") << QDateTime(kDay, QTime(5, 59, 0)) << kDay.addDays(-2);
    QTest::newRow("late night") << QDateTime(kDay, QTime(1, 0)) << kDay.addDays(-2);
}

void TstReportCentre::lastBusinessDay()
{
    QFETCH(QDateTime, now);
    QFETCH(QDate, day);
    QCOMPARE(reportcentre::lastBusinessDay(now), core::Period::businessDay(day));
}

// The demo's first business day: three reports against plain SQL over the
// stand-in's rows, then every template rendered on its datasets.
void TstReportCentre::demoDayEqualsPlainSql()
{
    pos::DemoScale scale;
    scale.days = 3;
    scale.billsPerDay = 40;
    scale.lastDay = kDay;
    pos::buildDemo(s(), scale);
    const QDate first = s().selectOne("SELECT MIN(tarih) AS t FROM Q_adisyon")->date("t");
    const core::Period day = core::Period::businessDay(first);
    const db::Params p = day.params();
    const QString inDay = "((tarih = :d AND saat >= '07:00:00') OR (tarih = :n AND saat <= '05:59:00'))";
    const db::Params days{{"d", first}, {"n", first.addDays(1)}};

    // "Adisyon Tutarları": every payment row of the day.
    const db::RowSet bills = rowsOf(s(), "adsrap", day);
    const db::RowSet plainBills = s().select("SELECT adisyon, tutar FROM Q_adisyon WHERE " + inDay, days);
    qInfo("Adisyon Tutarları %s: %d satır, %.2f TL; düz SQL: %d satır, %.2f TL", qPrintable(day.text()),
          int(bills.size()), sum(column(bills, "tutar")), int(plainBills.size()), sum(column(plainBills, "tutar")));
    QVERIFY(bills.size() > 20);
    QCOMPARE(sorted(column(bills, "adisyon")), sorted(column(plainBills, "adisyon")));
    QCOMPARE(sorted(column(bills, "tutar")), sorted(column(plainBills, "tutar")));

    // "Salonlara Göre Satış Tutarları": per hall, payment type and date.
    const db::RowSet halls = rowsOf(s(), "posi", day);
    const db::RowSet plainHalls =
        s().select("SELECT hall_name, islem, tarih, SUM(tutar) AS tutar FROM Q_adisyon WHERE " + inDay +
                       " AND tutar <> 0 GROUP BY hall_name, islem, tarih ORDER BY hall_name, islem, tarih",
                   days);
    QCOMPARE(halls.size(), plainHalls.size());
    for (qsizetype i = 0; i < halls.size(); ++i) {
        qInfo("  %s / %s: %.2f = %.2f", qPrintable(halls[i].text("hall_name")), qPrintable(halls[i].text("islem")),
              halls[i].number("tutar"), plainHalls[i].number("tutar"));
        QCOMPARE(halls[i].text("hall_name"), plainHalls[i].text("hall_name"));
        QCOMPARE(halls[i].text("islem"), plainHalls[i].text("islem"));
        QVERIFY(std::abs(halls[i].number("tutar") - plainHalls[i].number("tutar")) < 1e-6);
    }

    // "Ürün Satış Miktarları": per product, sold rows of products only.
    const db::RowSet sales = rowsOf(s(), "usatis", day);
    const db::RowSet plainSales = s().select(
        "SELECT StokKodu, SUM(Adet) AS Adet, SUM(Tutar) AS Tutar FROM Q_ITEMS_MOV WHERE urun = 1 AND "
        "Islem = 'Satış' AND " +
            inDay + " GROUP BY StokKodu, Fiyat ORDER BY SUM(Tutar) DESC, StokKodu",
        days);
    QCOMPARE(sales.size(), plainSales.size());
    for (qsizetype i = 0; i < sales.size(); ++i) {
        QCOMPARE(sales[i].text("StokKodu"), plainSales[i].text("StokKodu"));
        QVERIFY(std::abs(sales[i].number("Adet") - plainSales[i].number("Adet")) < 1e-9);
        QVERIFY(std::abs(sales[i].number("Tutar") - plainSales[i].number("Tutar")) < 1e-6);
    }
    qInfo("Ürün Satış Miktarları: %d ürün; ilk %s %.0f adet %.2f TL = %.0f adet %.2f TL", int(sales.size()),
          qPrintable(sales[0].text("StokAdi")), sales[0].number("Adet"), sales[0].number("Tutar"),
          plainSales[0].number("Adet"), plainSales[0].number("Tutar"));

    // Every template on its datasets: each dataset row is a data band.
    reports::Report report;
    report.setSession(&s());
    report.setTemplateFolders({QString::fromLocal8Bit(qgetenv("MANAGER_SOURCE_DIR")) + "/reports"});
    for (const ReportDef& r : reportList()) {
        report.reset();
        report.datasets().clear();
        defineDatasets(report.datasets(), &s(), day, &r);
        report.setCaller(kOwner);
        QVERIFY(report.load(r.reportTemplate));
        const reports::Document doc = report.render();
        for (const auto& d : doc.diagnostics)
            QFAIL(qPrintable(r.reportTemplate + ": " + d.toString()));
        QVERIFY(doc.pageCount() >= 1);
        qsizetype rows = 0;
        for (const QString& d : r.datasets)
            rows += rowsOf(s(), d, day, r.kind).size();
        qsizetype dataBands = 0;
        for (const auto& band : doc.bands)
            dataBands += band.kind == reports::BandKind::Data ? 1 : 0;
        if (r.reportTemplate != "report5")
            QVERIFY2(dataBands == rows,
                     qPrintable(QString("%1: %2 rows, %3 bands").arg(r.reportTemplate).arg(rows).arg(dataBands)));
        QVERIFY2(doc.texts(0).join('\n').contains(day.start().toString("dd.MM.yyyy HH:mm:ss")),
                 qPrintable(r.reportTemplate));
    }
}

QTEST_MAIN(TstReportCentre)
#include "tst_report_centre.moc"
