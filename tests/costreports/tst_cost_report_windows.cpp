// The bill inquiry, the cost report windows and the charts window driven
// offscreen with scripted dialogs and real input: the inquiry's period and
// account, the checks in their order, what each window hands to the report
// printer, each chart against its grid; the demo database's payment types and
// a customer's bills against plain SQL; the screenshots and PDFs on the demo.
#include "core/window_names.h"
#include "costreports/adisyondokum_frm.h"
#include "costreports/bill_inquiry.h"
#include "costreports/cost_report_frms.h"
#include "costreports/cost_reports.h"
#include "costreports/costwaste_frm.h"
#include "costreports/windows.h"
#include "demo.h"
#include "reports/report_cli.h"
#include "test_db.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/row_chart.h"
#include "window_input.h"
#include "window_test.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>
#include <cmath>

using testsupport::lastShown;
using testsupport::pickIn;
using testsupport::TestDatabase;
using namespace costreports;

namespace {

// Fixed day for the scripted sales and report periods; the fixture's bills in init() are dated
// today instead, so the tests that read them set their filters to today.
const QDate kDay(2026, 3, 10);

// QTest sends a real left press and release, so the button emits clicked() as it would for a user.
void click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Collects one numeric column in row order, so a comparison also checks the order the query
// returns.
QList<double> numbers(const db::RowSet& rows, const QString& column)
{
    QList<double> out;
    for (const auto& r : rows)
        out << r.number(column);
    return out;
}

// The grid's rows as the chart should draw them: the first column and one figure.
void compareChartWithGrid(const CostwasteFrm::Page& page, const QString& category, const QString& figure)
{
    // An empty grid would make the loop check nothing, so at least one row is required; then each
    // chart category must equal the grid's text in that row, and each chart value must match the
    // grid figure within 1e-9.
    ui::DataGrid* grid = page.list->grid();
    QVERIFY(grid->rowCount() > 0);
    QCOMPARE(page.chart->categories().size(), grid->rowCount());
    const QList<double> values = page.chart->values(figure);
    for (int i = 0; i < grid->rowCount(); ++i) {
        QCOMPARE(page.chart->categories()[i], grid->valueAt(i, category).toString());
        QVERIFY(std::abs(values[i] - grid->valueAt(i, figure).toDouble()) < 1e-9);
    }
}

}  // namespace

// Each test starts the windows as admin in init() and stops them in cleanup(); printed_ and
// dialogs_ from the base class collect the report requests and the messages the windows show.
class TstCostReportWindows : public testsupport::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { stopWindows(); }
    void billInquiryWindow();
    void groupAndCategoryChecks();
    void generalAndStockCost();
    void chartsEqualTheirGrids();
    void chartsWindowTranslated();
    void demoTotalsAgainstSql();

private:
    db::Session& s() { return db_->session(); }
    void sale(const QDate& day, const QString& group, const QString& name, double qty, double price, double bill,
              const QString& kind = QStringLiteral("Satış"));
};

// Writes one product row (urun 1) at noon in Mutfak with Tutar = qty × price, for example 2 × 100
// = 200, and StokKodu as the first three letters of the name; any kind other than "Satış" is not a
// sale.
void TstCostReportWindows::sale(const QDate& day, const QString& group, const QString& name, double qty, double price,
                                double bill, const QString& kind)
{
    s().exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, Grup, department, urun, adsno, Cikan, "
        "Fiyat, Tutar) VALUES (:t, '12:00:00', :i, :k, :a, :g, 'Mutfak', 1, :b, :c, :f, :tu)",
        {{"t", day},
         {"i", kind},
         {"k", name.left(3)},
         {"a", name},
         {"g", group},
         {"b", bill},
         {"c", qty},
         {"f", price},
         {"tu", qty * price}});
}

void TstCostReportWindows::init()
{
    // Every test gets two departments, two categories, three groups (STOK 0 only for Izgara), two
    // customers and four KREDI bills of 50 dated today.
    startWindows(QStringLiteral("admin"));
    s().exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES ('Mutfak'), ('Bar')");
    s().exec("INSERT INTO Q_CATEGORY (CATEGORY) VALUES ('Yiyecek'), ('İçecek')");
    s().exec(
        "INSERT INTO Q_GRUPS (GRUP, CATEGORY, STOK) VALUES ('Et', 'Yiyecek', 1), ('Izgara', 'Yiyecek', 0), "
        "('Sebze', 'Yiyecek', 1)");
    // The apostrophe in the customer's name is doubled inside the SQL literal; the bill rows below
    // pass the same name as a bound value instead.
    s().exec(
        "INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES ('120.01', 'Ayşe''nin Kafesi', 'Müşteri'), "
        "('120.02', 'Deniz Otel', 'Müşteri')");
    // Bill 12 at 09:00 and bill 11 at 23:59 belong to the first customer, so bill-number order and
    // time order differ; bill 13 has an empty account and bill 14 has another one.
    for (const auto& [number, time, account] :
         QList<std::tuple<double, QString, QString>>{{12, "09:00:00", "Ayşe'nin Kafesi"},
                                                     {11, "23:59:00", "Ayşe'nin Kafesi"},
                                                     {13, "12:00:00", ""},
                                                     {14, "12:00:00", "Deniz Otel"}})
        s().exec(
            "INSERT INTO Q_adisyon (tarih, saat, islem, adisyon, cari, tutar) VALUES (:t, :s, 'KREDI', :a, :c, 50)",
            {{"t", QDate::currentDate()}, {"s", time}, {"a", number}, {"c", account}});
    // The registry gets the test context before the cost report windows are registered, so open()
    // by name and openCode() below can find them.
    ui::windows().setContext(&context_);
    costreports::registerWindows(ui::windows());
}

void TstCostReportWindows::billInquiryWindow()
{
    QVERIFY(ui::windows().open(wn::adisyondokum_frm) >= 0);
    auto* w = ui::windows().get<AdisyondokumFrm>(wn::adisyondokum_frm);
    QCOMPARE(w->windowTitle(), QString("Cari Adisyon Detayları"));
    // On opening, the period starts today at 00:00 and ends at 23:59.
    QCOMPARE(w->donem->startDateBox()->value(), QDate::currentDate());
    QCOMPARE(w->donem->startTimeBox()->time(), QTime(0, 0));
    QCOMPARE(w->donem->endTimeBox()->time(), QTime(23, 59));
    QCOMPARE(w->btn1->text(), QString("&Listele"));

    // No account: the report shows no bill, and nothing was read for it.
    click(w->btn1);
    // Even without an account, one report is sent: it has an empty row set instead of a query, so
    // the database is never read.
    QCOMPARE(printed_.size(), 1);
    QCOMPARE(printed_[0].reportTemplate, QString("adisyondoksorgu"));
    QCOMPARE(printed_[0].dataset, QString("adisdok212a"));
    QVERIFY(printed_[0].rows && printed_[0].rows->empty());
    QVERIFY(printed_[0].query.sql.isEmpty());

    // An account picked by typing; the end time left at midnight reads 23:59:00.
    pickIn(w->cari, "Ayşe");
    QCOMPARE(w->cari->text(), QString("Ayşe'nin Kafesi"));
    // Midnight as the end time is read as 23:59 of the end day. The box shows it after the run,
    // and BitTar carries it.
    w->donem->endTimeBox()->setTime(QTime(0, 0));
    click(w->btn1);
    QCOMPARE(printed_.size(), 2);
    const ui::ReportRequest& r = printed_[1];
    QCOMPARE(w->donem->endTimeBox()->time(), QTime(23, 59));
    QCOMPARE(r.params.value("BitTar").toDateTime(), QDateTime(QDate::currentDate(), QTime(23, 59)));
    QCOMPARE(r.params.value("ca").toString(), QString("Ayşe'nin Kafesi"));
    // With no row set, the report reads its query. It returns bill 11 before bill 12 although 12
    // is earlier in the day, and it leaves out the uncharged bill 13 and bill 14 of the other
    // account.
    QVERIFY(!r.rows);
    QCOMPARE(numbers(db::select(s(), r.query), "adisyon"), QList<double>({11, 12}));
    // The bill lines go as a second dataset that also carries only a query.
    QCOMPARE(r.more.size(), 1);
    QCOMPARE(r.more[0].name, QString("adisdok212b"));
    QVERIFY(!r.more[0].rows);
}

void TstCostReportWindows::groupAndCategoryChecks()
{
    // The group cost window opens with an empty start date; each click below fixes the previous
    // complaint, so the five messages must appear in exactly this order.
    QVERIFY(ui::windows().open(wn::foodcost_frm) >= 0);
    auto* f = ui::windows().get<FoodcostFrm>(wn::foodcost_frm);
    QCOMPARE(f->windowTitle(), QString("Grup Cost Raporu"));
    QVERIFY(f->donem->startDateBox()->isEmpty());
    const QStringList expected{"Lütfen Başlangıç Tarihini Boş Bırakmayınız", "Lütfen Bitiş Tarihini Boş Bırakmayınız",
                               "Başlangıç Tarihi Bitiş Tarihinden Önce Olamaz", "Lütfen Grubunu Boş Bırakmayınız",
                               "Lütfen Departmanı Boş Bırakmayınız"};
    QStringList shown;
    click(f->run);
    shown << lastShown(dialogs_);
    f->donem->startDateBox()->setValue(kDay);
    click(f->run);
    shown << lastShown(dialogs_);
    f->donem->endDateBox()->setValue(kDay.addDays(-1));
    click(f->run);
    shown << lastShown(dialogs_);
    f->donem->endDateBox()->setValue(kDay);
    click(f->run);
    shown << lastShown(dialogs_);
    pickIn(f->grup, "Et");
    click(f->run);
    shown << lastShown(dialogs_);
    QCOMPARE(shown, expected);
    // After the department check fails, focus is on the department lookup; no report has been sent
    // for any of the five failures.
    QCOMPARE(f->focusWidget(), f->depo);
    QVERIFY(printed_.isEmpty());
    pickIn(f->depo, "Mutfak");
    click(f->run);
    QCOMPARE(printed_.size(), 1);
    QCOMPARE(printed_[0].dataset, QString("fooooodcooost"));
    QCOMPARE(printed_[0].reportTemplate, QString("foodcost"));
    // gggg carries the picked group, and BitTar carries the end day at 23:59, because the end time
    // was left at its default.
    QCOMPARE(printed_[0].query.params.value("gggg").toString(), QString("Et"));
    QCOMPARE(printed_[0].query.params.value("BitTar").toDateTime(), QDateTime(kDay, QTime(23, 59)));
    QCOMPARE(f->donem->endTimeBox()->time(), QTime(23, 59));
    f->close();

    // The category report asks for its department as "the group".
    QVERIFY(ui::windows().open(wn::mrp_frm) >= 0);
    auto* m = ui::windows().get<MrpFrm>(wn::mrp_frm);
    // No kapat widget is expected on this window.
    QVERIFY(!m->kapat);
    m->donem->startDateBox()->setValue(kDay);
    m->donem->endDateBox()->setValue(kDay);
    pickIn(m->grup, "İçe");
    QCOMPARE(m->grup->text(), QString("İçecek"));
    click(m->run);
    QCOMPARE(lastShown(dialogs_), QString("Lütfen Grubu Boş Bırakmayınız"));
    pickIn(m->depo, "Bar");
    click(m->run);
    QCOMPARE(printed_.size(), 2);
    const ui::ReportRequest& r = printed_[1];
    QCOMPARE(r.dataset, QString("kategoricosta"));
    QCOMPARE(r.reportTemplate, QString("report03031976"));
    QCOMPARE(r.query.params.value("cate").toString(), QString("İçecek"));
    QCOMPARE(r.query.params.value("grp").toString(), QString("Bar"));
    QCOMPARE(r.more.size(), 1);
    QCOMPARE(r.more[0].name, QString("katexx"));
    // The heading dataset arrives with rows already built; its end field is the end day formatted
    // as dd.MM.yyyy followed by 23:59:00.
    QCOMPARE(r.more[0].rows->rows[0].text("mudytar2"), QString("10.03.2026 23:59:00"));
}

void TstCostReportWindows::generalAndStockCost()
{
    // Code 9506 opens the general cost window. It checks the start date first and then whether the
    // end is before the start.
    QVERIFY(ui::windows().openCode(9506));
    auto* g = ui::windows().get<GenelcostFrm>(wn::genelcost_frm);
    QCOMPARE(g->run->text(), QString("Hesapla"));
    click(g->run);
    QCOMPARE(lastShown(dialogs_), QString("Lütfen Başlangıç Tarihini Boş Bırakmayınız"));
    g->bastar->setValue(kDay);
    g->bittar->setValue(kDay.addDays(-1));
    click(g->run);
    QCOMPARE(lastShown(dialogs_), QString("Başlangıç Tarihi Bitiş Tarihinden Önce Olamaz"));
    // Q_DUMMY_COST is still empty, so a failed check stops before anything is computed.
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_DUMMY_COST").toInt(), 0);  // nothing ran
    QVERIFY(printed_.isEmpty());
    // One sale of 2 × 100 in the Yiyecek group Izgara gives 200 of food revenue (YIYGELIR) on
    // kDay.
    sale(kDay, "Izgara", "Köfte", 2, 100, 5);
    g->bittar->setValue(kDay);
    click(g->run);
    QCOMPARE(printed_.size(), 1);
    QCOMPARE(printed_[0].dataset, QString("gencost1"));
    const db::RowSet row = db::select(s(), printed_[0].query);
    QCOMPARE(row.size(), 1);
    QCOMPARE(row[0].number("YIYGELIR"), 200.0);

    // The stock cost analysis checks nothing.
    QVERIFY(ui::windows().openCode(9521));
    auto* c = ui::windows().get<CoststokmalFrm>(wn::coststokmal_frm);
    c->bastar->setEmpty();
    click(c->run);
    QCOMPARE(printed_.size(), 2);
    QCOMPARE(printed_[1].dataset, QString("costsmal"));
    QCOMPARE(printed_[1].reportTemplate, QString("stokmaliyetanaliz"));
    QVERIFY(db::select(s(), printed_[1].query).empty());
}

void TstCostReportWindows::chartsEqualTheirGrids()
{
    // Sales inside kDay..kDay+1 are Köfte 200 and Pirzola 250 (Izgara) and Ayran 60 (İçecek); the
    // IKRAM row and the Künefe row two days later must not count.
    sale(kDay, "Izgara", "Köfte", 2, 100, 5);
    sale(kDay, "Izgara", "Pirzola", 1, 250, 5);
    sale(kDay.addDays(1), "İçecek", "Ayran", 3, 20, 6);
    sale(kDay, "İçecek", "Ayran", 1, 20, 7, "IKRAM");    // not a sale
    sale(kDay.addDays(2), "Tatlı", "Künefe", 1, 90, 8);  // after the period
    QVERIFY(ui::windows().openCode(9501));
    auto* w = ui::windows().get<CostwasteFrm>(wn::costwaste_frm);
    QCOMPARE(w->sayfalar->count(), 4);
    QCOMPARE(w->sayfalar->tabText(0), QString("Ürün Grupları"));
    QCOMPARE(w->sayfalar->tabText(3), QString("Ay Ortalamaları"));

    // mudy and sel are each list's period filters; they are set to kDay and the next day on the
    // three lists that have them.
    for (ui::ListView* list : {w->gruplar.list, w->urunler.list, w->odemeler.list}) {
        qobject_cast<ui::DateBox*>(list->filterBox("mudy"))->setValue(kDay);
        qobject_cast<ui::DateBox*>(list->filterBox("sel"))->setValue(kDay.addDays(1));
    }
    w->sayfalar->setCurrentIndex(0);
    click(w->gruplar.list->runButton());
    // Two groups remain: Izgara comes first with 450 from its two rows, and İçecek follows with
    // 60.
    QCOMPARE(w->gruplar.list->grid()->rowCount(), 2);
    QCOMPARE(w->gruplar.list->grid()->valueAt(0, "Grup").toString(), QString("Izgara"));
    QCOMPARE(w->gruplar.list->grid()->valueAt(0, "tut").toDouble(), 450.0);
    QCOMPARE(w->gruplar.list->grid()->valueAt(0, "sayac").toInt(), 2);
    compareChartWithGrid(w->gruplar, "Grup", "tut");
    compareChartWithGrid(w->gruplar, "Grup", "sayac");

    w->sayfalar->setCurrentIndex(1);
    click(w->urunler.list->runButton());
    // Köfte, Pirzola and Ayran are the three products; the IKRAM Ayran row adds none.
    QCOMPARE(w->urunler.list->grid()->rowCount(), 3);
    compareChartWithGrid(w->urunler, "StokAdi", "tut");

    // The fixture's bills are today's: four "KREDI" rows, one of them without an account.
    qobject_cast<ui::DateBox*>(w->odemeler.list->filterBox("mudy"))->setValue(QDate::currentDate());
    qobject_cast<ui::DateBox*>(w->odemeler.list->filterBox("sel"))->setValue(QDate::currentDate());
    w->sayfalar->setCurrentIndex(2);
    click(w->odemeler.list->runButton());
    // All four bills fall into one KREDI row, including the bill without an account.
    QCOMPARE(w->odemeler.list->grid()->rowCount(), 1);
    QCOMPARE(w->odemeler.list->grid()->valueAt(0, "sayac").toInt(), 4);
    compareChartWithGrid(w->odemeler, "islem", "tut");

    // The month averages page has no date filter to set. Choosing index 1 in seviye switches the
    // seviyeler stack to the day page, whose list then runs on its own.
    w->sayfalar->setCurrentIndex(3);
    click(w->aylar.list->runButton());
    compareChartWithGrid(w->aylar, "Gun", "tutar");
    w->seviye->setCurrentIndex(1);
    QCOMPARE(w->seviyeler->currentIndex(), 1);
    click(w->gunler.list->runButton());
    compareChartWithGrid(w->gunler, "Gun", "tutar");
}

// "lang.ini" beside the program changes the charts window's texts when it is made.
void TstCostReportWindows::chartsWindowTranslated()
{
    // The language file is written beside the executable before the window is made, because its
    // texts are read at creation; it is removed right after opening so other tests don't see it.
    QFile file(QCoreApplication::applicationDirPath() + "/lang.ini");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(
        "[costwaste_frm]\ncostwaste_frm.Caption=Charts\ncostwaste_frm.urungruplari.Caption=Product groups\n"
        "costwaste_frm.seviye.items[1]=DAY\ncostwaste_frm.odemetipleri.Caption=fsdef\n");
    file.close();
    QVERIFY(ui::windows().openCode(9501));
    file.remove();
    auto* w = ui::windows().get<CostwasteFrm>(wn::costwaste_frm);
    QCOMPARE(w->windowTitle(), QString("Charts"));
    QCOMPARE(w->sayfalar->tabText(0), QString("Product groups"));
    // The odemetipleri key in the file leaves the payment tab's text unchanged.
    QCOMPARE(w->sayfalar->tabText(2), QString("Ödeme Tipleri"));
    QCOMPARE(w->seviye->itemText(1), QString("DAY"));
}

// On the demo database: the payment types of a week and a customer's bills
// against plain SQL over the bill table.
void TstCostReportWindows::demoTotalsAgainstSql()
{
    // The registry is reset and rebuilt on a fresh database, so the fixture rows from init() are
    // not part of the demo data.
    ui::windows().reset();
    db_ = TestDatabase::fresh();
    context_.setSession(&db_->session());
    ui::windows().setContext(&context_);
    costreports::registerWindows(ui::windows());
    // 21 days of 80 bills each; the checked period is the seven days ending yesterday (from = to −
    // 6).
    pos::DemoScale scale;
    scale.days = 21;
    scale.billsPerDay = 80;
    pos::buildDemo(s(), scale);
    const QDate to = QDate::currentDate().addDays(-1);
    const QDate from = to.addDays(-6);

    QVERIFY(ui::windows().openCode(9501));
    auto* w = ui::windows().get<CostwasteFrm>(wn::costwaste_frm);
    w->resize(1300, 760);
    qobject_cast<ui::DateBox*>(w->odemeler.list->filterBox("mudy"))->setValue(from);
    qobject_cast<ui::DateBox*>(w->odemeler.list->filterBox("sel"))->setValue(to);
    w->sayfalar->setCurrentIndex(2);
    click(w->odemeler.list->runButton());
    compareChartWithGrid(w->odemeler, "islem", "tut");
    // Plain SQL: every bill row of the days, added here.
    QMap<QString, std::pair<int, double>> plain;
    for (const auto& r :
         s().select("SELECT islem, tutar FROM Q_adisyon WHERE tarih >= :a AND tarih <= :b", {{"a", from}, {"b", to}})) {
        plain[r.text("islem")].first += 1;
        plain[r.text("islem")].second += r.number("tutar");
    }
    ui::DataGrid* grid = w->odemeler.list->grid();
    QCOMPARE(grid->rowCount(), int(plain.size()));
    // The row counts must match, and at least three kinds are expected.
    QVERIFY(grid->rowCount() >= 3);
    for (int i = 0; i < grid->rowCount(); ++i) {
        const QString kind = grid->valueAt(i, "islem").toString();
        qInfo("Ödeme Tipleri %s - %s: %-12s grid %4d %12.2f   chart %12.2f   SQL %4d %12.2f",
              qPrintable(from.toString("dd.MM.yyyy")), qPrintable(to.toString("dd.MM.yyyy")), qPrintable(kind),
              grid->valueAt(i, "sayac").toInt(), grid->valueAt(i, "tut").toDouble(),
              w->odemeler.chart->values("tut")[i], plain[kind].first, plain[kind].second);
        QCOMPARE(grid->valueAt(i, "sayac").toInt(), plain[kind].first);
        // The totals are compared within half a cent, to allow for rounding in the sums.
        QVERIFY(std::abs(grid->valueAt(i, "tut").toDouble() - plain[kind].second) < 0.005);
    }

    // The customer with the most charged bills: the inquiry's bills against plain SQL.
    const QString customer =
        s().scalar(
               "SELECT cari FROM Q_adisyon WHERE cari <> '' AND tarih >= :a AND tarih <= :b GROUP BY cari "
               "ORDER BY COUNT(*) DESC, cari",
               {{"a", from}, {"b", to}})
            .toString();
    QVERIFY(!customer.isEmpty());
    QVERIFY(ui::windows().open(wn::adisyondokum_frm) >= 0);
    auto* a = ui::windows().get<AdisyondokumFrm>(wn::adisyondokum_frm);
    a->donem->startDateBox()->setValue(from);
    a->donem->endDateBox()->setValue(to);
    // A midnight end time stretches the inquiry to 23:59 of the last day, and the SQL below uses
    // the same bound.
    a->donem->endTimeBox()->setTime(QTime(0, 0));
    QVERIFY(a->cari->pick("HESADI", customer));
    click(a->btn1);
    const db::RowSet bills = db::select(s(), printed_.last().query);
    // Plain SQL on the bill's day and time of day: the end day up to 23:59:00.
    const auto sql = s().selectOne(
        "SELECT COUNT(*) AS n, SUM(tutar) AS t FROM Q_adisyon WHERE cari = :c AND tarih >= :a AND "
        "(tarih < :b OR (tarih = :b AND saat <= '23:59:00'))",
        {{"c", customer}, {"a", from}, {"b", to}});
    double total = 0;
    for (const auto& b : bills)
        total += b.number("tutar");
    qInfo("Cari Adisyon Detayları %s, %s - %s 23:59: inquiry %d bills %.2f   SQL %lld bills %.2f", qPrintable(customer),
          qPrintable(from.toString("dd.MM.yyyy")), qPrintable(to.toString("dd.MM.yyyy")), bills.size(), total,
          sql->integer("n"), sql->number("t"));
    QCOMPARE(qint64(bills.size()), sql->integer("n"));
    QVERIFY(std::abs(total - sql->number("t")) < 0.005);
    // The lines dataset must hold every product row (urun 1) whose bill number belongs to one of
    // the customer's bills in those days.
    const db::RowSet lines = db::select(s(), printed_.last().more[0].query);
    const qint64 productRows =
        s().scalar(
               "SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE urun = 1 AND adsno IN (SELECT adisyon FROM Q_adisyon "
               "WHERE cari = :c AND tarih >= :a AND tarih <= :b)",
               {{"c", customer}, {"a", from}, {"b", to}})
            .toLongLong();
    QCOMPARE(qint64(lines.size()), productRows);

    // Screenshots and PDFs when asked for.
    const QString dir = qEnvironmentVariable("MANAGER_UI_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w->sayfalar->setCurrentIndex(0);
    qobject_cast<ui::DateBox*>(w->gruplar.list->filterBox("mudy"))->setValue(from);
    qobject_cast<ui::DateBox*>(w->gruplar.list->filterBox("sel"))->setValue(to);
    click(w->gruplar.list->runButton());
    // Pending paint events are handled first, so the grab shows the filled grid and chart.
    QApplication::processEvents();
    QVERIFY(w->grab().save(dir + "/costwaste_frm.png"));

    QVERIFY(ui::windows().open(wn::foodcost_frm) >= 0);
    auto* f = ui::windows().get<FoodcostFrm>(wn::foodcost_frm);
    f->donem->startDateBox()->setValue(from);
    f->donem->endDateBox()->setValue(to);
    pickIn(f->grup, "Et");
    pickIn(f->depo, "Mutfak");
    click(f->run);
    QApplication::processEvents();
    QVERIFY(f->grab().save(dir + "/foodcost_frm.png"));

    QVERIFY(ui::windows().openCode(9506));
    auto* g = ui::windows().get<GenelcostFrm>(wn::genelcost_frm);
    g->bastar->setValue(from);
    g->bittar->setValue(to);
    click(g->run);
    // The command-line runner is handed the database file, so this part runs only on SQLite.
    if (db_->settings().engine != db::Engine::Sqlite)
        return;
    // The headless runner over the same database file.
    const QString file = db_->settings().sqliteFile;
    const QString reportsDir = QString::fromLocal8Bit(qgetenv("MANAGER_SOURCE_DIR")) + "/reports";
    QCOMPARE(reports::runReportCommand(
                 {"manager-report", "--sqlite", file, "--reports", reportsDir, "genelcost", dir + "/genelcost.pdf"}),
             0);
    QCOMPARE(reports::runReportCommand({"manager-report", "--sqlite", file, "--reports", reportsDir, "-p",
                                        "Bastar=" + from.toString("dd.MM.yyyy") + " 00:00", "-p",
                                        "BitTar=" + to.toString("dd.MM.yyyy") + " 23:59", "-p", "ca=" + customer,
                                        "adisyondoksorgu", dir + "/adisyondoksorgu.pdf"}),
             0);
    const QString group = f->grup->text();
    // -d replaces the fooooodcooost dataset with the SQL of groupCostQuery; gggg and dddd supply
    // the group and the department, as the window does.
    QCOMPARE(reports::runReportCommand({"manager-report", "--sqlite", file, "--reports", reportsDir, "-d",
                                        "fooooodcooost=" + groupCostQuery({}).sql, "-p",
                                        "Bastar=" + from.toString("dd.MM.yyyy") + " 00:00", "-p",
                                        "BitTar=" + to.toString("dd.MM.yyyy") + " 23:59", "-p", "gggg=" + group, "-p",
                                        "dddd=Mutfak", "foodcost", dir + "/foodcost.pdf"}),
             0);
    // The stock cost report gets dates without times.
    QCOMPARE(
        reports::runReportCommand({"manager-report", "--sqlite", file, "--reports", reportsDir, "-p",
                                   "Bastar=" + from.toString("dd.MM.yyyy"), "-p", "BitTar=" + to.toString("dd.MM.yyyy"),
                                   "stokmaliyetanaliz", dir + "/stokmaliyetanaliz.pdf"}),
        0);
}

QTEST_MAIN(TstCostReportWindows)
#include "tst_cost_report_windows.moc"
