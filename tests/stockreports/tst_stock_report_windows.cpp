// The stock tracking, movement and stock sales windows driven offscreen with
// scripted dialogs and real input: the levels, the cross-table with its
// filters, picture and printouts, the movement list with its column chooser
// and chart, the sales report and its table window, the averages, the totals
// per department and the recipe use; and the screenshots on the demo data.
#include "core/period.h"
#include "core/window_names.h"
#include "demo.h"
#include "stockreports/stock_report_frms.h"
#include "stockreports/stock_sales_frms.h"
#include "stockreports/stokhareket_frm.h"
#include "stockreports/stokizle_frm.h"
#include "stockreports/stokkalan_frm.h"
#include "stockreports/windows.h"
#include "test_db.h"
#include "window_test.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/grid_model.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/row_chart.h"
#include "ui/window_registry.h"
#include "window_input.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

using testsupport::lastShown;
using testsupport::TestDatabase;
using namespace stockreports;

using testsupport::ModalGuard;
using testsupport::pickIn;
using testsupport::typeText;

namespace {


// Finds the last column whose field matches and falls back to column 0 when none does. The rect is
// in viewport coordinates, so clicks using it go to the view's viewport.
QRect cellRect(ui::DataGrid* grid, int position, const QString& field)
{
    const auto columns = grid->columns();
    int column = 0;
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].field == field)
            column = c;
    return grid->view()->visualRect(grid->model()->indexAt(position, column));
}

// Sets only the two dates; the time boxes keep their values.
void setPeriod(ui::PeriodBox* box, const QDate& from, const QDate& to)
{
    box->startDateBox()->setValue(from);
    box->endDateBox()->setValue(to);
}

// A click on the box of a check box or radio button (its middle may lie past its text).
void clickCheck(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// The "donem" filter box of a list, or null when that box is not a PeriodBox.
ui::PeriodBox* periodOf(ui::ListView* list)
{
    return qobject_cast<ui::PeriodBox*>(list->filterBox("donem"));
}

}  // namespace

class TstStockReportWindows : public testsupport::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void stockLevels();
    void trackingAndCrossTable();
    void movements();
    void salesReportAndTable();
    void averagesTotalsAndRecipeUse();
    void shots();

private:
    void move(const QString& day, const QString& time, const QString& kind, const QString& code, const QString& name,
              const QString& group, const QString& dept, double in, double out, double amount = 0);

    // Grid printouts caught by the printer hook installed in init.
    QList<ui::GridPrintJob> gridPrints_;
};

void TstStockReportWindows::move(const QString& day, const QString& time, const QString& kind, const QString& code,
                                 const QString& name, const QString& group, const QString& dept, double in, double out,
                                 double amount)
{
    // The day gets " 00:00:00" appended, so tarih is midnight and the time goes in Saat. Each
    // movement is in grams with Adet 1 and urun 0.
    db_->session().exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, Grup, department, Olcu, Adet, Giren, Cikan, "
        "Tutar, urun) VALUES (:t, :s, :i, :k, :a, :g, :d, 'gr', 1, :gi, :ci, :tu, 0)",
        {{"t", day + " 00:00:00"},
         {"s", time},
         {"i", kind},
         {"k", code},
         {"a", name},
         {"g", group},
         {"d", dept},
         {"gi", in},
         {"ci", out},
         {"tu", amount}});
}

void TstStockReportWindows::init()
{
    startWindows(QStringLiteral("admin"));
    gridPrints_.clear();
    // Grid printing is replaced by a recorder; cleanup puts back an empty printer.
    ui::setGridPrinter([this](QWidget*, const ui::GridPrintJob& job, bool) { gridPrints_ << job; });
    auto& s = db_->session();
    for (const char* d : {"Mutfak", "Bar"})
        s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES (:d)", {{"d", QString::fromUtf8(d)}});
    s.exec("INSERT INTO Q_CATEGORY (CATEGORY) VALUES ('Yiyecek')");
    s.exec("INSERT INTO Q_GRUPS (GRUP, CATEGORY, STOK) VALUES ('Et', 'Yiyecek', 1)");
    s.exec("INSERT INTO Q_GRUPS (GRUP, CATEGORY, STOK) VALUES ('Sebze', 'Yiyecek', 1)");
    // K1 has a minimum of 2000 and K3 a maximum of 3000. The doubled quote is the SQL escape for
    // the apostrophe.
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, BARKOD, STOKTAKIP, MIN_MIK, "
        "MAXMIK, URUN, YARIMAMUL) VALUES ('K1', 'Kuzu''nun Budu', 'Et', 'KG', 'gr', 1000, 400, 8, '8690001', '1', "
        "2000, 0, 0, 0)");
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, BARKOD, STOKTAKIP, MIN_MIK, "
        "MAXMIK, URUN, YARIMAMUL) VALUES ('K3', 'Domates', 'Sebze', 'KG', 'gr', 1000, 40, 8, '8690003', '1', 0, "
        "3000, 0, 0)");
    // The resulting stock is K1 at 1500 - 250 = 1250 in Mutfak and 300 in Bar, and K3 at 5000 -
    // 500 = 4500 in Mutfak. K3's sale is worth 35.
    move("2026-03-10", "09:00:00", "Alış", "K1", "Kuzu'nun Budu", "Et", "Mutfak", 1500, 0, 600);
    move("2026-03-10", "09:00:00", "Alış", "K1", "Kuzu'nun Budu", "Et", "Bar", 300, 0, 120);
    move("2026-03-10", "09:30:00", "Alış", "K3", "Domates", "Sebze", "Mutfak", 5000, 0, 200);
    move("2026-03-10", "20:00:00", "Satış", "K3", "Domates", "Sebze", "Mutfak", 0, 500, 35);
    move("2026-03-10", "21:00:00", "Tüketim", "K1", "Kuzu'nun Budu", "Et", "Mutfak", 0, 250);
    ui::windows().setContext(&context_);
    stockreports::registerWindows(ui::windows());
}

void TstStockReportWindows::cleanup()
{
    stopWindows();
    // An empty printer removes this test's recorder.
    ui::setGridPrinter({});
}

void TstStockReportWindows::stockLevels()
{
    QVERIFY(ui::windows().openCode(9020));
    auto* w = ui::windows().get<StokkalanFrm>(wn::stokkalan_frm);
    QVERIFY(w && w->isVisible());
    // Lamb below its minimum of 2,000 in the bar (300) and the kitchen (1,250); tomato 4,500 above 3,000.
    QCOMPARE(w->kritik->grid()->rowCount(), 2);
    QCOMPARE(w->kritik->grid()->rowAt(0).text("ADI"), QString("Kuzu'nun Budu"));
    QCOMPARE(w->kritik->grid()->rowAt(0).number("kalan"), 300.0);
    QCOMPARE(w->kritik->grid()->rowAt(1).number("kalan"), 1250.0);
    QCOMPARE(w->kritik->grid()->footerText("ADI"), QString("Adet=2"));
    QCOMPARE(w->fazla->grid()->rowCount(), 1);
    QCOMPARE(w->fazla->grid()->rowAt(0).text("ADI"), QString("Domates"));
    // Each button's text and each printout's title are checked after the click.
    QTest::mouseClick(w->kritik->printButton(), Qt::LeftButton);
    QCOMPARE(w->kritik->printButton()->text(), QString("Kritik Sev.Yaz"));
    QCOMPARE(gridPrints_.size(), 1);
    QCOMPARE(gridPrints_.last().title, QString("Kritik Seviye Stoklar"));
    // The second page is shown before its print button is clicked.
    w->pages->setCurrentIndex(1);
    QTest::mouseClick(w->fazla->printButton(), Qt::LeftButton);
    QCOMPARE(w->fazla->printButton()->text(), QString("Max Seviye Yaz"));
    QCOMPARE(gridPrints_.last().title, QString("Stok Fazla Seviyesi"));
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
}

void TstStockReportWindows::trackingAndCrossTable()
{
    auto& s = db_->session();
    // An 8×8 red PNG is stored as K3's picture, for the barcode click below.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    picture.save(&buffer, "PNG");
    s.exec("UPDATE Q_ITEMS SET resim = :r WHERE KODU = 'K3'", {{"r", png}});

    QVERIFY(ui::windows().openCode(9080));
    auto* w = ui::windows().get<StokizleFrm>(wn::stokizle_frm);
    QVERIFY(w && w->isVisible());
    // There is one row per item and department (K1 Mutfak, K1 Bar, K3 Mutfak) and one row per item
    // in the all-departments grid.
    QCOMPARE(w->depolar->grid()->rowCount(), 3);
    QCOMPARE(w->tumu->grid()->rowCount(), 2);
    QCOMPARE(w->fark->grid()->rowCount(), 2);
    QCOMPARE(w->depolar->spec().dataset, QString("stokizlerap"));
    // The three printouts from any grid's menu.
    QStringList captions;
    for (QAction* a : w->fark->grid()->menuActions())
        captions << a->text();
    QCOMPARE(captions, (QStringList{"Depolara Göre Rapor", "Tüm Depolar Rapor", "Ort. Maliyet Rapor"}));
    // The second menu entry prints the all-departments report.
    w->fark->grid()->menuActions()[1]->trigger();
    QCOMPARE(gridPrints_.last().title, QString("Tüm Depolar"));

    // "Depolar Son Durum": built only on request.
    w->pages->setCurrentIndex(3);
    // The cross-table stays empty until a filter is picked.
    QCOMPARE(w->tablo->rowCount(), 0);
    pickIn(w->adi, "Kuzu'n");
    QCOMPARE(w->tablo->rowCount(), 1);
    // The department columns d0 and d1 are Bar and Mutfak, and the total is 300 + 1250 = 1550.
    QCOMPARE(w->tablo->textAt(0, "d0"), QString("300,00"));    // Bar
    QCOMPARE(w->tablo->textAt(0, "d1"), QString("1.250,00"));  // Mutfak
    QCOMPARE(w->tablo->textAt(0, "Toplam"), QString("1.550,00"));
    QCOMPARE(w->tablo->textAt(0, "Siparis"), QString("0"));
    // "birimli" appends the unit, here the movements' "gr".
    clickCheck(w->birimli);
    QCOMPARE(w->tablo->textAt(0, "d1"), QString("1.250,00gr"));
    pickIn(w->grp, "Sebze");
    QCOMPARE(w->tablo->rowCount(), 1);
    // Tomato has no row in Bar, so that cell is empty rather than 0.
    QCOMPARE(w->tablo->textAt(0, "d0"), QString());  // no row in the bar
    // "tumcheck" lists both items although the Sebze group is still picked.
    clickCheck(w->tumcheck);
    QCOMPARE(w->tablo->rowCount(), 2);
    QCOMPARE(w->tablo->columns()[1].caption, QString("Bar"));
    // A click on a barcode shows the card's picture; on another cell, none.
    const int tomato = w->tablo->textAt(0, "ADI") == "Domates" ? 0 : 1;
    QTest::mouseClick(w->tablo->view()->viewport(), Qt::LeftButton, {}, cellRect(w->tablo, tomato, "Barkod").center());
    QVERIFY(!w->resim->pixmap().isNull());
    QTest::mouseClick(w->tablo->view()->viewport(), Qt::LeftButton, {}, cellRect(w->tablo, tomato, "d1").center());
    QVERIFY(w->resim->pixmap().isNull());
    captions.clear();
    for (QAction* a : w->tablo->menuActions())
        captions << a->text();
    QCOMPARE(captions, (QStringList{"Yazdır", "Yazıcı Ayarı"}));
    w->tablo->menuActions()[0]->trigger();
    QCOMPARE(gridPrints_.last().title, QString("Depolar Son Durum"));
    // The printout carries the grid's column captions, departments included.
    QCOMPARE(gridPrints_.last().captions.mid(0, 3), (QStringList{"Stok Adı", "Bar", "Mutfak"}));
}

void TstStockReportWindows::movements()
{
    QVERIFY(ui::windows().openCode(9065));
    auto* w = ui::windows().get<StokhareketFrm>(wn::stokhareket_frm);
    QVERIFY(w && w->isVisible());
    // The column chooser opens as the window shows.
    QTRY_VERIFY(w->liste->grid()->columnChooser() && w->liste->grid()->columnChooser()->isVisible());
    w->liste->grid()->columnChooser()->close();
    QCOMPARE(w->liste->runButton()->text(), QString("Sorgula"));

    // Running with an empty period gives the no-start message.
    QTest::mouseClick(w->liste->runButton(), Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString(core::periodmsg::kNoStart));
    auto* period = periodOf(w->liste);
    setPeriod(period, QDate(2026, 3, 10), QDate(2026, 3, 9));
    QTest::mouseClick(w->liste->runButton(), Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString(core::periodmsg::kEndBeforeStart));
    // A one-day period gets its end time raised to 23:59, so all five movements of 2026-03-10 come
    // back.
    setPeriod(period, QDate(2026, 3, 10), QDate(2026, 3, 10));
    QTest::mouseClick(w->liste->runButton(), Qt::LeftButton);
    QCOMPARE(period->endTimeBox()->time(), QTime(23, 59, 0));
    QCOMPARE(w->liste->grid()->rowCount(), 5);
    // The item filter keeps K1's three movements; adding the "Tük" action filter leaves only the
    // consumption of 250.
    pickIn(qobject_cast<ui::LookupBox*>(w->liste->filterBox("urun")), "Kuzu'n");
    QTest::mouseClick(w->liste->runButton(), Qt::LeftButton);
    QCOMPARE(w->liste->grid()->rowCount(), 3);
    pickIn(qobject_cast<ui::LookupBox*>(w->liste->filterBox("islem")), "Tük");
    QTest::mouseClick(w->liste->runButton(), Qt::LeftButton);
    QCOMPARE(w->liste->grid()->rowCount(), 1);
    QCOMPARE(w->liste->grid()->rowAt(0).number("Cikan"), 250.0);

    // The chart sums the rows by the chosen group.
    w->pages->setCurrentWidget(w->grafik);
    // The chart groups by date by default; index 2 of veri groups by department.
    QCOMPARE(w->grafik->categories(), (QStringList{"10.03.2026"}));
    QCOMPARE(w->grafik->values("Cikan"), (QList<double>{250.0}));
    w->grafik->veri->setCurrentIndex(2);  // Department
    QCOMPARE(w->grafik->categories(), (QStringList{"Mutfak"}));
    w->pages->setCurrentIndex(0);
    QTest::mouseClick(w->liste->printButton(), Qt::LeftButton);
    QCOMPARE(gridPrints_.last().title, QString("Stok Hareketleri"));
    // "alansec" opens the column chooser again.
    QTest::mouseClick(w->alansec, Qt::LeftButton);
    QTRY_VERIFY(w->liste->grid()->columnChooser() && w->liste->grid()->columnChooser()->isVisible());
    w->liste->grid()->columnChooser()->close();
}

void TstStockReportWindows::salesReportAndTable()
{
    // open() gives a negative result on failure.
    QVERIFY(ui::windows().open(wn::rapor_frm) >= 0);
    auto* w = ui::windows().get<RaporFrm>(wn::rapor_frm);
    QVERIFY(w && w->isVisible());
    // No report kind is checked when the window opens.
    for (QRadioButton* b : {w->stok, w->depo, w->kategori, w->grup})
        QVERIFY(!b->isChecked());
    // The checks come in order: no start date, then no end date, then an end date before the
    // start.
    QTest::mouseClick(w->btnlistele, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString(core::periodmsg::kNoStart));
    w->donem->startDateBox()->setValue(QDate(2026, 3, 10));
    QTest::mouseClick(w->btnlistele, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString(core::periodmsg::kNoEnd));
    w->donem->endDateBox()->setValue(QDate(2026, 3, 9));
    QTest::mouseClick(w->btnlistele, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString(core::periodmsg::kEndBeforeStart));
    // No report chosen: the end time still becomes 23:59:00, nothing is shown.
    w->donem->endDateBox()->setValue(QDate(2026, 3, 10));
    // With no report kind checked, a valid period prints nothing and shows no message.
    const int said = dialogs_->shown.size();
    QTest::mouseClick(w->btnlistele, Qt::LeftButton);
    QCOMPARE(w->donem->endTimeBox()->time(), QTime(23, 59, 0));
    QVERIFY(printed_.isEmpty());
    QCOMPARE(dialogs_->shown.size(), said);
    // Each radio button picks its own report template over the same dataset. Each query returns
    // one row, since the only sale is K3's.
    const QList<std::pair<QRadioButton*, QString>> reports{
        {w->stok, "market"}, {w->depo, "srap1"}, {w->kategori, "srap2"}, {w->grup, "srap3"}};
    for (const auto& [button, name] : reports) {
        clickCheck(button);
        QVERIFY(button->isChecked());
        QTest::mouseClick(w->btnlistele, Qt::LeftButton);
        QVERIFY2(!printed_.isEmpty(), qPrintable(lastShown(dialogs_)));
        QCOMPARE(printed_.last().reportTemplate, name);
        QCOMPARE(printed_.last().dataset, QString("stoksatrap"));
        QCOMPARE(db::select(db_->session(), printed_.last().query).size(), 1);
    }

    // "Tümü": the table window, modal.
    auto* t = ui::windows().get<StoksatistabloFrm>(wn::stoksatistablo_frm);
    bool ran = false;
    // The table opens modal and the btntumu click blocks, so its checks run from this single shot
    // inside the modal loop.
    QTimer::singleShot(0, this, [&] {
        auto* table = ui::windows().get<StoksatistabloFrm>(wn::stoksatistablo_frm);
        QTRY_VERIFY(table && table->isVisible());
        ModalGuard guard(table);
        QVERIFY(table->isModal());
        // The table opens with no rows, an empty start date and an end time of 00:00.
        QCOMPARE(table->liste->grid()->rowCount(), 0);
        auto* period = periodOf(table->liste);
        QVERIFY(period->startDateBox()->isEmpty());
        QCOMPARE(period->endTimeBox()->time(), QTime(0, 0, 0));
        setPeriod(period, QDate(2026, 3, 10), QDate(2026, 3, 10));
        QTest::mouseClick(table->liste->runButton(), Qt::LeftButton);
        QCOMPARE(table->liste->grid()->rowCount(), 1);
        // The footers sum K3's single sale: an amount of 35 for 500 units out.
        QCOMPARE(table->liste->grid()->footerText("TTOPLAM"), QString("35,00"));
        QCOMPARE(table->liste->grid()->footerText("cikan"), QString("500,00"));
        // An end date before the start: the message, the rows stay.
        period->endDateBox()->setValue(QDate(2026, 3, 9));
        QTest::mouseClick(table->liste->runButton(), Qt::LeftButton);
        QCOMPARE(lastShown(dialogs_), QString(core::periodmsg::kEndBeforeStart));
        QCOMPARE(table->liste->grid()->rowCount(), 1);
        table->pages->setCurrentIndex(1);
        QCOMPARE(table->grafik->categories(), (QStringList{"Mutfak"}));
        QCOMPARE(table->grafik->values("TTOPLAM"), (QList<double>{35.0}));
        // Grouping by category puts the Sebze sale under "Yiyecek".
        table->grafik->setGroup("CATEGORY");
        QCOMPARE(table->grafik->categories(), (QStringList{"Yiyecek"}));
        table->pages->setCurrentIndex(0);
        QTest::mouseClick(table->liste->printButton(), Qt::LeftButton);
        QCOMPARE(gridPrints_.last().title, QString("Stok Satış Hareket Tablosu"));
        ran = true;
        table->close();
    });
    QTest::mouseClick(w->btntumu, Qt::LeftButton);
    QVERIFY(ran);
    // Closed: the query is closed until "Listele".
    QVERIFY(t == nullptr || t->liste->grid()->rowCount() == 0);
    QCOMPARE(ui::windows().get<StoksatistabloFrm>(wn::stoksatistablo_frm)->liste->grid()->rowCount(), 0);
}

void TstStockReportWindows::averagesTotalsAndRecipeUse()
{
    auto& s = db_->session();
    QVERIFY(ui::windows().open(wn::stokortalama_frm) >= 0);
    auto* avg = ui::windows().get<StokortalamaFrm>(wn::stokortalama_frm);
    // The year and month boxes start at today's year and month.
    QCOMPARE(avg->sene->text(), QString::number(QDate::currentDate().year()));
    QCOMPARE(avg->ay->text(), QString::number(QDate::currentDate().month()));
    // Select-all before typing replaces the defaults instead of appending to them.
    avg->sene->setFocus();
    avg->sene->selectAll();
    QTest::keyClicks(avg->sene, "2026");
    avg->ay->setFocus();
    avg->ay->selectAll();
    QTest::keyClicks(avg->ay, "3");
    pickIn(avg->depa, "Mutfak");
    pickIn(avg->gp, "Et");
    QTest::mouseClick(avg->btnsorgula, Qt::LeftButton);
    // March, Mutfak and Et leave K1's kitchen row, whose 250 out is the consumption.
    QCOMPARE(printed_.last().reportTemplate, QString("aylikortalama"));
    QCOMPARE(printed_.last().dataset, QString("sortalama12"));
    const auto avgRows = db::select(s, printed_.last().query);
    QCOMPARE(avgRows.size(), 1);
    QCOMPARE(avgRows[0].number("cikan"), 250.0);
    avg->close();

    QVERIFY(ui::windows().open(wn::stokgiriscikis2_frm) >= 0);
    auto* tot = ui::windows().get<Stokgiriscikis2Frm>(wn::stokgiriscikis2_frm);
    const int printedBefore = printed_.size();
    // With neither a group nor a department picked, the message shows.
    QTest::mouseClick(tot->btnlistele, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString("Grup ve Depo Seçiniz"));
    pickIn(tot->gg, "Et");
    const int said = dialogs_->shown.size();
    // With only a group picked, the click does nothing at all.
    QTest::mouseClick(tot->btnlistele, Qt::LeftButton);  // the group alone: nothing
    QCOMPARE(dialogs_->shown.size(), said);
    QCOMPARE(printed_.size(), printedBefore);
    pickIn(tot->dd, "Mutfak");
    QTest::mouseClick(tot->btnlistele, Qt::LeftButton);
    QCOMPARE(printed_.last().dataset, QString("depkalan2"));
    QCOMPARE(printed_.last().reportTemplate, QString("depolaragorestokgiriscikis2"));
    // With both picked, the report covers K1 in Mutfak: one row.
    QCOMPARE(db::select(s, printed_.last().query).size(), 1);
    clickCheck(tot->tumu);
    QVERIFY(tot->tumu->isChecked());
    // With "tumu" checked, the same picks give three rows.
    QTest::mouseClick(tot->btnlistele, Qt::LeftButton);
    QCOMPARE(db::select(s, printed_.last().query).size(), 3);
    // A double click on the box leaves it unchecked.
    QTest::mouseDClick(tot->tumu, Qt::LeftButton, {}, QPoint(8, tot->tumu->height() / 2));
    QVERIFY(!tot->tumu->isChecked());
    clickCheck(tot->tumu);
    tot->close();
    QVERIFY(!tot->tumu->isChecked());  // closing unchecks it

    // Recipe R1 uses 350 of K1.
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, URUN) VALUES ('R1', 'Kuzu Tandır', 'Ana Yemek', 1)");
    s.exec(
        "INSERT INTO Q_ITEMS_DETAY (ReceteKodu, StokKodu, StokAdi, Miktar) "
        "VALUES ('R1', 'K1', 'Kuzu''nun Budu', 350)");
    QVERIFY(ui::windows().openCode(9030));
    auto* used = ui::windows().get<KullanilanstokFrm>(wn::kullanilanstok_frm);
    // There is one stock in the used list and one in the unused list.
    QCOMPARE(used->stoklar->rowCount(), 1);
    QCOMPARE(used->kullanilmayan->rowCount(), 1);
    const QRect r = cellRect(used->stoklar, 0, "StokAdi");
    // A click selects the stock and a double click fills the recipes that use it.
    QTest::mouseClick(used->stoklar->view()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(used->stoklar->view()->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(used->receteler->rowCount(), 1);
    QCOMPARE(used->receteler->rowAt(0).text("ADI"), QString("Kuzu Tandır"));
    QTest::keyClick(used, Qt::Key_Escape);
    QVERIFY(!used->isVisible());
}

void TstStockReportWindows::shots()
{
    const QString dir = qEnvironmentVariable("MANAGER_UI_SHOTS");
    if (dir.isEmpty())
        QSKIP("MANAGER_UI_SHOTS not set");
    QDir().mkpath(dir);
    // The registry is reset and a fresh database made, so the demo data is not mixed with init's
    // rows; the context then points at the new session before the windows register again.
    ui::windows().reset();
    db_ = TestDatabase::fresh();
    context_.setSession(&db_->session());
    ui::windows().setContext(&context_);
    stockreports::registerWindows(ui::windows());
    pos::DemoScale scale;
    scale.days = 21;
    // Demo data for 21 days at 80 bills a day.
    scale.billsPerDay = 80;
    pos::buildDemo(db_->session(), scale);

    QVERIFY(ui::windows().openCode(9080));
    auto* izle = ui::windows().get<StokizleFrm>(wn::stokizle_frm);
    izle->resize(1400, 760);
    izle->pages->setCurrentIndex(3);
    clickCheck(izle->birimli);
    clickCheck(izle->tumcheck);
    QVERIFY(izle->tablo->rowCount() > 100);
    // A click on row 3's barcode puts a picture in the frame before the grab.
    QTest::mouseClick(izle->tablo->view()->viewport(), Qt::LeftButton, {}, cellRect(izle->tablo, 3, "Barkod").center());
    QApplication::processEvents();
    QVERIFY(izle->grab().save(dir + "/stokizle_frm.png"));
    izle->close();

    QVERIFY(ui::windows().openCode(9065));
    auto* har = ui::windows().get<StokhareketFrm>(wn::stokhareket_frm);
    // The chooser is closed before resizing and grabbing.
    QTRY_VERIFY(har->liste->grid()->columnChooser());
    har->liste->grid()->columnChooser()->close();
    har->resize(1300, 720);
    // The period is the week ending yesterday.
    const QDate last = QDate::currentDate().addDays(-1);
    setPeriod(periodOf(har->liste), last.addDays(-6), last);
    QTest::mouseClick(har->liste->runButton(), Qt::LeftButton);
    har->pages->setCurrentWidget(har->grafik);
    // The chart is grouped by item group, with three series hidden.
    har->grafik->setGroup("Grup");
    har->grafik->setSeriesShown("Tutar", false);
    har->grafik->setSeriesShown("Maliyet", false);
    har->grafik->setSeriesShown("Adet", false);
    QApplication::processEvents();
    QVERIFY(har->grab().save(dir + "/stokhareket_frm.png"));
    har->close();

    QVERIFY(ui::windows().open(wn::stoksatistablo_frm) >= 0);
    auto* tab = ui::windows().get<StoksatistabloFrm>(wn::stoksatistablo_frm);
    tab->resize(1300, 720);
    setPeriod(periodOf(tab->liste), last.addDays(-6), last);
    QTest::mouseClick(tab->liste->runButton(), Qt::LeftButton);
    QVERIFY(tab->liste->grid()->rowCount() > 10);
    // The list is grabbed alone, then the whole window on the chart page.
    QVERIFY(tab->liste->grab().save(dir + "/stoksatistablo_frm_liste.png"));
    tab->pages->setCurrentIndex(1);
    tab->grafik->setSeriesShown("adet", false);
    QApplication::processEvents();
    QVERIFY(tab->grab().save(dir + "/stoksatistablo_frm.png"));
    tab->close();
}

QTEST_MAIN(TstStockReportWindows)
#include "tst_stock_report_windows.moc"
