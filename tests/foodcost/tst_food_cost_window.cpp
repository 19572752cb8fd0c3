// "Teorik / Gerçek Maliyet" driven as a user drives it: opened by its entry
// code, the department and counts chosen in their boxes, "Hesapla", the
// pages, the printout's datasets, the workbook and the refusals.
#include "core/window_names.h"
#include "foodcost/food_cost_report.h"
#include "foodcost/teorikmaliyet_frm.h"
#include "foodcost/windows.h"
#include "reports/report_cli.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/row_chart.h"
#include "window_input.h"
#include "window_test.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace foodcost;
using testsupport::lastShown;

namespace {

// Clicks through QTest with the left button, so the button's own click handling runs as it does
// for a user, instead of the slot being called directly.
void click(QPushButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace

class TstFoodCostWindow : public testsupport::WindowTest {
    Q_OBJECT
private slots:
    // Runs once before all cases, so the command-line datasets are registered for every case,
    // including commandLineRunner.
    void initTestCase() { foodcost::addCommandLineDatasets(); }
    void init();
    void cleanup() { stopWindows(); }

    void calculatesPrintsAndExports();
    void refusesWhatCannotBeCalculated();
    void commandLineRunner();

private:
    db::Session& s() { return db_->session(); }
    // Writes one ledger row at noon with a fixed 10% VAT included in the amount: KdvTutari is
    // amount − amount / 1.1, so 88 gives 88 − 80 = 8. The code is also written as the stock name,
    // and urun 1 marks a sold product rather than an ingredient.
    void row(const QDate& day, const char* kind, const char* code, double in, double out, double waste,
             const QString& dept = QStringLiteral("Mutfak"), int urun = 0, double amount = 0);
    // Writes a single 06:00 'Devir' line for bread under the given count number, dated and filed
    // under the department.
    void countOf(const char* number, const QDate& day, const QString& dept = QStringLiteral("Mutfak"));
};

void TstFoodCostWindow::row(const QDate& day, const char* kind, const char* code, double in, double out, double waste,
                            const QString& dept, int urun, double amount)
{
    s().exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, department, Giren, Cikan, Zayi, urun, "
        "Tutar, Kdv, KdvTutari) VALUES (:t, '12:00:00', :i, :k, :k, :d, :g, :c, :z, :u, :tu, 10, :kt)",
        {{"t", day},
         {"i", QString::fromUtf8(kind)},
         {"k", code},
         {"d", dept},
         {"g", in},
         {"c", out},
         {"z", waste},
         {"u", urun},
         {"tu", amount},
         {"kt", amount - amount / 1.1}});
}

void TstFoodCostWindow::countOf(const char* number, const QDate& day, const QString& dept)
{
    s().exec(
        "INSERT INTO Q_ITEMS_INVENTORY_ALL (sayimno, department, tarih, Saat, StokKodu, Islem) "
        "VALUES (:n, :d, :t, '06:00:00', 'EKM', 'Devir')",
        {{"n", number}, {"d", dept}, {"t", day}});
}

void TstFoodCostWindow::init()
{
    // Every case gets the same fixture: two ingredients, two products, purchases, the kitchen
    // counts A1 and A2 around the sales, and the bar count B1.
    startWindows(QStringLiteral("admin"));
    s().exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV) VALUES "
        "('EKM', 'Ekmek', 'Unlu', 'AD', 1, 2.2, 10), ('PEY', 'Peynir', 'Süt', 'GR', 1000, 220, 10)");
    // TOST's recipe R1 has lines below. KOLA's recipe R2 has none, which is why KOLA later appears
    // among the products without a recipe.
    s().exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, URUN, receno, SFIYAT, KDV) VALUES "
        "('TOST', 'Tost', 'Yemek', 1, 'R1', 55, 10), ('KOLA', 'Kola', 'İçecek', 1, 'R2', 22, 10)");
    s().exec("INSERT INTO Q_ITEMS_DETAY (receno, StokKodu, Miktar) VALUES ('R1', 'EKM', 2), ('R1', 'PEY', 50)");
    const QDate d(2026, 4, 1);
    row(d, "Alış", "EKM", 40, 0, 0, "Mutfak", 0, 88);
    row(d, "Alış", "PEY", 2000, 0, 0, "Mutfak", 0, 440);
    countOf("A1", d.addDays(1));
    countOf("B1", d.addDays(1), QStringLiteral("Bar"));
    // By recipe R1, five toasts need 5 × 2 = 10 bread and 5 × 50 = 250 g cheese, and the bread and
    // cheese sale rows next to them carry exactly those amounts.
    row(d.addDays(3), "Satış", "TOST", 0, 5, 0, "Mutfak", 1, 275);
    row(d.addDays(3), "Satış", "EKM", 0, 10, 0);
    row(d.addDays(3), "Satış", "PEY", 0, 250, 0);
    row(d.addDays(3), "Satış", "KOLA", 0, 4, 0, "Mutfak", 1, 88);
    row(d.addDays(4), "Zayi", "EKM", 0, 0, 1);
    row(d.addDays(4), "Satış", "EKM", 0, 5, 0);  // an unrecorded loss
    countOf("A2", d.addDays(8));
    ui::windows().setContext(&context_);
    foodcost::registerWindows(ui::windows());
}

void TstFoodCostWindow::calculatesPrintsAndExports()
{
    QVERIFY(ui::windows().openCode(9530));
    auto* w = ui::windows().get<TeorikmaliyetFrm>(wn::teorikmaliyet_frm);
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QString("Teorik / Gerçek Maliyet"));
    // Bar appears only through its count B1, because every ledger row belongs to Mutfak.
    QCOMPARE(w->depo->count(), 2);
    w->depo->setFocus();
    QTest::keyClicks(w->depo, "Mutfak");
    QCOMPARE(w->depo->currentText(), QString("Mutfak"));
    // The newest count closes the period, the one before opens it.
    QCOMPARE(w->kapanis->currentData().toString(), QString("A2"));
    QCOMPARE(w->acilis->currentData().toString(), QString("A1"));

    click(w->btnhesapla);
    // No dialog may appear, and if one does, its text becomes the failure message.
    QVERIFY2(dialogs_->shown.isEmpty(), qPrintable(lastShown(dialogs_)));
    // Bread: 40 − 24 = 16 used against 10 sold + 1 wasted: 5 short, 10.00.
    QCOMPARE(w->kalemler->rowCount(), 2);
    QCOMPARE(w->kalemler->valueAt(0, "KODU").toString(), QString("EKM"));
    QCOMPARE(w->kalemler->valueAt(0, "FARK").toDouble(), 5.0);
    QCOMPARE(w->kalemler->valueAt(0, "FARK_TUTAR").toDouble(), 10.0);
    // The reconciliation label uses a decimal comma, so a zero difference reads 0,00.
    QVERIFY(w->denklik->text().contains(QStringLiteral("Fark 0,00")));
    // KOLA is sold, but its recipe R2 has no lines, so it is listed here and not among the items.
    QCOMPARE(w->recetesiz->rowCount(), 1);
    QCOMPARE(w->recetesiz->valueAt(0, "KODU").toString(), QString("KOLA"));
    QCOMPARE(w->gruplar->rowCount(), 2);
    // The chart labels items by name, not by code, so EKM shows as Ekmek with its 10.00
    // difference.
    QCOMPARE(w->grafik->categories().value(0), QString("Ekmek"));
    QCOMPARE(w->grafik->values("FARK_TUTAR").value(0), 10.0);

    click(w->btnyazdir);
    // Printing records one report request. The item rows are its main dataset, and the other pages
    // follow as extra datasets in a fixed order.
    QCOMPARE(printed_.size(), 1);
    const ui::ReportRequest& r = printed_[0];
    QCOMPARE(r.reportTemplate, QString("teorikmaliyet"));
    QCOMPARE(r.dataset, QString("tmkalem"));
    QCOMPARE(r.rows->size(), 2);
    QStringList more;
    for (const auto& d : r.more)
        more << d.name;
    QCOMPARE(more, QStringList({"tmgrup", "tmdenklik", "tmhesaplanamayan", "tmrecetesiz", "tmfiyat"}));
    // By the order checked above, more[1] is tmdenklik, and its difference is zero, matching the
    // label.
    QCOMPARE(r.more[1].rows->rows[0].number("DENKLIK_FARKI"), 0.0);

    // The page on show goes to the workbook.
    QTemporaryDir dir;
    const QString path = dir.filePath("farklar.xlsx");
    // The save dialog is answered in advance with a path in the temporary directory, which is
    // removed with its contents when dir leaves scope.
    dialogs_->answerFileName(path);
    w->sayfalar->setCurrentWidget(w->recetesiz);
    click(w->btnexcel);
    QVERIFY(QFileInfo(path).size() > 0);
}

void TstFoodCostWindow::refusesWhatCannotBeCalculated()
{
    QVERIFY(ui::windows().openCode(9530));
    auto* w = ui::windows().get<TeorikmaliyetFrm>(wn::teorikmaliyet_frm);
    // The bar has one count only.
    w->depo->setCurrentIndex(w->depo->findText("Bar"));
    // With a single count, the closing box has one entry and no second count is left to serve as
    // the opening count.
    QCOMPARE(w->kapanis->count(), 1);
    click(w->btnhesapla);
    QCOMPARE(lastShown(dialogs_), QString("Açılış ve Kapanış Sayımlarını Seçiniz"));
    QVERIFY(!w->report());

    w->depo->setCurrentIndex(w->depo->findText("Mutfak"));
    // Choosing A2 as the opening count while A2 is still the closing count triggers the same-count
    // refusal.
    w->acilis->setCurrentIndex(w->acilis->findData("A2"));
    click(w->btnhesapla);
    QCOMPARE(lastShown(dialogs_), QString("Açılış ve Kapanış Sayımı Aynı Olamaz"));

    // Putting A1 back clears the count error, so that only the bad rate can cause the next
    // refusal.
    w->acilis->setCurrentIndex(w->acilis->findData("A1"));
    w->oran->clear();
    // A lone '.' is not a number, and the refusal text is the one NumberBox builds from the box's
    // label.
    testsupport::typeText(w->oran, ".");
    click(w->btnhesapla);
    QCOMPARE(lastShown(dialogs_), ui::NumberBox::refusal(QStringLiteral("Fiyat Artışı %")));
    QVERIFY(!w->report());
}

// The same report from the command line: the department's two newest counts;
// a department without two counts stops the run with a failing exit code.
void TstFoodCostWindow::commandLineRunner()
{
    // The runner is handed the database file path, so cases on other engines are skipped.
    if (db_->settings().engine != db::Engine::Sqlite)
        QSKIP("the runner opens the SQLite file");
    const QString file = db_->settings().sqliteFile;
    // Report templates are read from the source tree named by MANAGER_SOURCE_DIR.
    const QString reportsDir = qEnvironmentVariable("MANAGER_SOURCE_DIR") + "/reports";
    QTemporaryDir dir;
    const QString csv = dir.filePath("teorik.csv");
    // Exit code 0 is expected for depo=Mutfak, and the CSV must carry the same zero reconciliation
    // and the bread line that the window shows.
    QCOMPARE(reports::runReportCommand({"manager-report", "--sqlite", file, "--reports", reportsDir, "-p",
                                        "depo=Mutfak", "teorikmaliyet", csv}),
             0);
    QFile out(csv);
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(out.readAll());
    QVERIFY(text.contains(QStringLiteral("Fark 0,00")));
    QVERIFY(text.contains(QStringLiteral("Ekmek")));
    QCOMPARE(reports::runReportCommand({"manager-report", "--sqlite", file, "--reports", reportsDir, "-p", "depo=Bar",
                                        "teorikmaliyet", dir.filePath("bar.csv")}),
             1);
}

QTEST_MAIN(TstFoodCostWindow)
#include "tst_food_cost_window.moc"
