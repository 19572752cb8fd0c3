// The price and sales windows driven offscreen with scripted dialogs and real
// input: the increase rules and the confirmation, the evaluation, the product
// movements with their period checks, and the daily matrix with its comments;
// and the screenshots on the demo data.
#include "core/period.h"
#include "core/window_names.h"
#include "demo.h"
#include "pricing/fiyatdeger_frm.h"
#include "pricing/icesatisanaliz_frm.h"
#include "pricing/reelzam_frm.h"
#include "pricing/urunsorgu_frm.h"
#include "pricing/windows.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/grid_print.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "window_input.h"
#include "window_test.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QtTest>

using testsupport::editCell;
using testsupport::lastShown;
using testsupport::pickIn;
using testsupport::TestDatabase;
using testsupport::typeInto;
using namespace pricing;

// Drives each pricing window through ui::windows() with scripted dialog answers. init() seeds two
// sellable items and swaps in a grid printer hook. cleanup() removes the hook, so every test
// starts from the same two cards and an empty print list.
class TstPriceWindows : public testsupport::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void increaseRulesAndConfirmation();
    void evaluation();
    void movements();
    void matrix();
    void shots();

private:
    void sale(const QString& code, const QString& name, const QDate& day, const QString& time, double qty,
              double amount);
    // Grid print jobs caught by the hook set in init(). The tests count them and read their rows
    // instead of printing.
    QList<ui::GridPrintJob> gridPrints_;
};

// Writes one sale ledger row of `qty` units for `amount` in group Izgara and department Mutfak.
// Adet and Cikan both hold qty, the cost is qty * 3 and the unit price is amount / qty, so qty
// must not be zero. For example, a sale of 3 for 300 stores Fiyat 100 and Maliyet 9. The matrix
// tool tip later shows the cost of a single Pirzola as 1 * 3 = 3.
void TstPriceWindows::sale(const QString& code, const QString& name, const QDate& day, const QString& time, double qty,
                           double amount)
{
    db_->session().exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, Grup, department, Adet, "
        "Cikan, Maliyet, Tutar, Fiyat, urun) VALUES (:t, :s, :i, :k, :a, 'Izgara', 'Mutfak', :q, :q, "
        ":m, :tu, :f, 1)",
        {{"t", day},
         {"s", time},
         {"i", QString::fromUtf8("Satış")},
         {"k", code},
         {"a", name},
         {"q", qty},
         {"m", qty * 3},
         {"tu", amount},
         {"f", amount / qty}});
}

void TstPriceWindows::init()
{
    // The confirmation history records this user name as "emp" in increaseRulesAndConfirmation().
    startWindows(QStringLiteral("ayse"));
    // The list is cleared here because init() runs before each test. The hook then collects every
    // job the print buttons send.
    gridPrints_.clear();
    ui::setGridPrinter([this](QWidget*, const ui::GridPrintJob& job, bool) { gridPrints_ << job; });
    auto& s = db_->session();
    // Two sellable items in one group: P1 at 100 (cost 40) and P2 at 1234.5 (cost 400). The worked
    // prices below start from these.
    s.exec("INSERT INTO Q_GRUPS (GRUP, CATEGORY, STOK) VALUES ('Izgara', 'Yiyecek', 0)");
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, URUN, YARIMAMUL, SFIYAT, MALIYET) VALUES "
        "('P1', 'Köfte', 'Izgara', 1, 0, 100, 40), ('P2', 'Pirzola', 'Izgara', 1, 0, 1234.5, 400)");
    // The registry gets the test context before the pricing windows are registered, the same order
    // shots() repeats after its reset.
    ui::windows().setContext(&context_);
    pricing::registerWindows(ui::windows());
}

void TstPriceWindows::cleanup()
{
    // The hook is cleared with an empty function, so no later test prints into this object's list.
    stopWindows();
    ui::setGridPrinter({});
}

void TstPriceWindows::increaseRulesAndConfirmation()
{
    // A single sale yesterday, 3 units for 300, gives P1 the average sales amount of 300 that is
    // checked after getir.
    sale("P1", "Köfte", QDate::currentDate().addDays(-1), "12:00:00", 3, 300);
    QVERIFY(ui::windows().openCode(430));
    auto* w = ui::windows().get<ReelzamFrm>(wn::reelzam_frm);
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QString("Reel Zam Oranları "));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The second page holds the list, the buttons and the ratio box, which starts at "0".
    w->pages->setCurrentIndex(1);
    QCOMPARE(w->oran->text(), QString("0"));

    // The ratio box takes digits and the point only.
    typeInto(w->oran, "a0,1x.5");
    // Letters and the comma are dropped as they are typed, so "a0,1x.5" leaves "01.5".
    QCOMPARE(w->oran->text(), QString("01.5"));
    typeInto(w->oran, ".5");
    // The text ".5" is refused with "Zam Oranı Hatalı", before the list is even looked at.
    QTest::mouseClick(w->yuzde, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString("Zam Oranı Hatalı"));
    // A valid ratio still needs the list. Both the percentage button and the confirm button refuse
    // until getir has filled it.
    typeInto(w->oran, "0.10");
    QTest::mouseClick(w->yuzde, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString("Önce Ekrana Getirmelisiniz"));
    QTest::mouseClick(w->onayla, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString("Önce Ekrana Getirmelisiniz"));

    // getir lists both items with P1 first, carrying P1's average sales amount of 300 from
    // yesterday's sale.
    QTest::mouseClick(w->getir, Qt::LeftButton);
    QCOMPARE(w->liste->rowCount(), 2);
    QCOMPARE(w->liste->rowAt(0).text("ADI"), QString("Köfte"));
    QCOMPARE(w->liste->rowAt(0).number("ortsattutar"), 300.0);

    // No: nothing changes.
    dialogs_->answerNo();
    // The question carries the caption "D I K K A T !!!". After No, P2's new price stays 0.
    QTest::mouseClick(w->yuzde, Qt::LeftButton);
    QCOMPARE(dialogs_->shown.last().caption, QString("D I K K A T !!!"));
    QCOMPARE(lastShown(dialogs_), QString("Yeni Zam Oranları Uygulansınmı  ?"));
    QCOMPARE(w->liste->rowAt(1).number("yenifiyat"), 0.0);
    dialogs_->answerYes();
    // After Yes the 0.10 rule gives P2 1234.5 * 1.10 = 1357.95, an increase of 123.45. P1's
    // reelzamoran reads 1.0.
    QTest::mouseClick(w->yuzde, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString("Uygulama Tamamlandı"));
    QCOMPARE(w->liste->rowAt(1).number("yenifiyat"), 1357.95);
    QCOMPARE(w->liste->rowAt(1).number("fiyat_art"), 123.45);
    QCOMPARE(w->liste->rowAt(0).number("reelzamoran"), 1.0);

    // A typed increase on one row, then the manual rule.
    editCell(w->liste, 0, "fiyat_art", "10");
    editCell(w->liste, 1, "fiyat_art", "0");
    editCell(w->liste, 1, "yuzde_art", "0");
    editCell(w->liste, 1, "yenifiyat", "0");
    dialogs_->answerYes();
    // P1's typed increase of 10 becomes a new price of 100 + 10 = 110. Its percentage 0.09 matches
    // 10 / 110 rounded to two places, not 10 / 100. P2's row has been zeroed in all three columns.
    // The question is second to last among the dialogs shown, so one more dialog follows it.
    QTest::mouseClick(w->manuel, Qt::LeftButton);
    QCOMPARE(dialogs_->shown[dialogs_->shown.size() - 2].text, QString("Yeni Manuel Artış Uygulansınmı  ?"));
    QCOMPARE(w->liste->rowAt(0).number("yenifiyat"), 110.0);
    QCOMPARE(w->liste->rowAt(0).number("yuzde_art"), 0.09);

    // Confirmation: the history shows; the row without a new price keeps its card.
    dialogs_->answerYes();
    // Confirming warns that it cannot be undone. It then switches to the first page, where the
    // history has one entry by "ayse".
    QTest::mouseClick(w->onayla, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString("Bu işlemi Geri Getirilemez !!!\nYeni Fiyat Değişimleri Uygulansınmı  ?"));
    QCOMPARE(w->pages->currentIndex(), 0);
    QCOMPARE(w->gecmis->rowCount(), 1);
    QCOMPARE(w->gecmis->rowAt(0).text("emp"), QString("ayse"));
    auto& s = db_->session();
    // P1's card gets the new price 110 and keeps the old 100 in MINFIYAT. P2, whose new price was
    // zeroed, keeps 1234.5.
    QCOMPARE(s.scalar("SELECT SFIYAT FROM Q_ITEMS WHERE KODU = 'P1'").toDouble(), 110.0);
    QCOMPARE(s.scalar("SELECT MINFIYAT FROM Q_ITEMS WHERE KODU = 'P1'").toDouble(), 100.0);
    QCOMPARE(s.scalar("SELECT SFIYAT FROM Q_ITEMS WHERE KODU = 'P2'").toDouble(), 1234.5);
}

void TstPriceWindows::evaluation()
{
    // One sale of 4 for 400 inside November 2026; P2 has none in that range.
    sale("P1", "Köfte", QDate(2026, 11, 10), "12:00:00", 4, 400);
    QVERIFY(ui::windows().openCode(9504));
    auto* w = ui::windows().get<FiyatdegerFrm>(wn::fiyatdeger_frm);
    QVERIFY(w && w->isVisible());
    // Without both dates nothing runs.
    w->bastar->setEmpty();
    QTest::mouseClick(w->getir, Qt::LeftButton);
    // With the start date empty, getir leaves the list empty.
    QCOMPARE(w->liste->rowCount(), 0);
    w->bastar->setValue(QDate(2026, 11, 1));
    w->bittar->setValue(QDate(2026, 11, 30));
    QTest::mouseClick(w->getir, Qt::LeftButton);
    QCOMPARE(w->liste->rowCount(), 2);
    QCOMPARE(w->liste->rowAt(0).text("ADI"), QString("Köfte"));
    // With both dates set, P1 is listed first and rated "Yüksek", while P2 is rated "Düşük". The
    // grid cannot be edited.
    QCOMPARE(w->liste->rowAt(0).text("emp"), QString("Yüksek"));
    QCOMPARE(w->liste->rowAt(1).text("emp"), QString("Düşük"));
    QVERIFY(w->liste->isReadOnly());
}

void TstPriceWindows::movements()
{
    const QDate day(2026, 11, 10);
    // Two sales on the day, at 07:30 and 23:59, and one of P2 at 00:30 the next day. That last one
    // must fall outside a period ending on the day.
    sale("P1", "Köfte", day, "07:30:00", 1, 100);
    sale("P1", "Köfte", day, "23:59:00", 2, 200);
    sale("P2", "Pirzola", day.addDays(1), "00:30:00", 1, 1234.5);
    QVERIFY(ui::windows().openCode(9066));
    auto* w = ui::windows().get<UrunsorguFrm>(wn::urunsorgu_frm);
    QVERIFY(w && w->isVisible());
    // The period filter's start time is midnight. Running checks, in order, for a missing start
    // date, a missing end date and an end before the start, each with its own message.
    auto* period = qobject_cast<ui::PeriodBox*>(w->hareketler->filterBox("donem"));
    QCOMPARE(period->startTimeBox()->time(), QTime(0, 0));
    QTest::mouseClick(w->hareketler->runButton(), Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString(core::periodmsg::kNoStart));
    period->startDateBox()->setValue(day);
    QTest::mouseClick(w->hareketler->runButton(), Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString(core::periodmsg::kNoEnd));
    period->endDateBox()->setValue(day.addDays(-1));
    QTest::mouseClick(w->hareketler->runButton(), Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString(core::periodmsg::kEndBeforeStart));
    // An end time of midnight covers the end day.
    period->endDateBox()->setValue(day);
    QTest::mouseClick(w->hareketler->runButton(), Qt::LeftButton);
    // Both of the day's sales are listed, 23:59 included, and P2's 00:30 sale is not. The footer
    // sums 100 + 200 with a decimal comma.
    QCOMPARE(w->hareketler->grid()->rowCount(), 2);
    QCOMPARE(w->hareketler->grid()->footerText("Tutar"), QString("300,00"));
    // Filtering by "Pirz" and moving the end a day later leaves only P2's sale. Print adds exactly
    // one job to gridPrints_.
    pickIn(qobject_cast<ui::LookupBox*>(w->hareketler->filterBox("urun")), "Pirz");
    period->endDateBox()->setValue(day.addDays(1));
    QTest::mouseClick(w->hareketler->runButton(), Qt::LeftButton);
    QCOMPARE(w->hareketler->grid()->rowCount(), 1);
    QTest::mouseClick(w->hareketler->printButton(), Qt::LeftButton);
    QCOMPARE(gridPrints_.size(), 1);

    // The waste page, with its footer texts.
    db_->session().exec(
        "INSERT INTO Q_ITEMS_ZAYI (tarih, Saat, StokAdi, Maliyet, Tutar) VALUES (:a, '10:00:00', "
        "'Köfte', 4, 10)",
        {{"a", day}});
    // The waste page has its own date filters, "mudy" and "sel". Its footers put "Mal=" and "T="
    // before the cost 4 and the amount 10.
    w->pages->setCurrentIndex(1);
    qobject_cast<ui::DateBox*>(w->zayilar->filterBox("mudy"))->setValue(day);
    qobject_cast<ui::DateBox*>(w->zayilar->filterBox("sel"))->setValue(day);
    QTest::mouseClick(w->zayilar->runButton(), Qt::LeftButton);
    QCOMPARE(w->zayilar->grid()->rowCount(), 1);
    QCOMPARE(w->zayilar->grid()->footerText("Maliyet"), QString("Mal=4"));
    QCOMPARE(w->zayilar->grid()->footerText("Tutar"), QString("T=10"));
}

void TstPriceWindows::matrix()
{
    const QDate day(2026, 11, 10);
    // P1 sells 2 on the day and P2 sells 1 the next day, so each item has one filled day cell.
    sale("P1", "Köfte", day, "12:00:00", 2, 200);
    sale("P2", "Pirzola", day.addDays(1), "12:00:00", 1, 1234.5);
    QVERIFY(ui::windows().openCode(9515));
    auto* w = ui::windows().get<IcesatisanalizFrm>(wn::icesatisanaliz_frm);
    QVERIFY(w && w->isVisible());
    // The start date opens on today. With both dates equal the query gives only the name column,
    // yet still three rows.
    QCOMPARE(w->bastar->value(), QDate::currentDate());
    // Equal dates: no day columns.
    QTest::mouseClick(w->sorgula, Qt::LeftButton);
    QCOMPARE(w->tablo->columnCount(), 1);
    QCOMPARE(w->tablo->rowCount(), 3);

    // From the day to two days later the table gets two day columns after the name, headed with
    // dd.MM.yyyy dates. The end date itself gets no column. Quantities show two decimals with a
    // point.
    w->bastar->setValue(day);
    w->bittar->setValue(day.addDays(2));
    pickIn(w->grup, "Izg");
    QTest::mouseClick(w->sorgula, Qt::LeftButton);
    QCOMPARE(w->tablo->columnCount(), 3);
    QCOMPARE(w->tablo->horizontalHeaderItem(1)->text(), QString("10.11.2026"));
    QCOMPARE(w->tablo->item(0, 0)->text(), QString("Köfte"));
    QCOMPARE(w->tablo->item(0, 1)->text(), QString("2.00"));
    QVERIFY(!w->tablo->item(0, 2));  // no sale: an empty cell
    // The tool tip on P2's next-day cell lists its name, quantity 1, cost 3 (1 * 3 from sale()),
    // price and total.
    QCOMPARE(w->tablo->item(1, 2)->toolTip(),
             QString("Ürün Adı:..Pirzola   Adet:..1   Maliyet3   Fiyat:.1234.5   Toplam:1234.5"));
    // The name column is 120 pixels wide and each day column 50.
    QCOMPARE(w->tablo->columnWidth(0), 120);
    QCOMPARE(w->tablo->columnWidth(1), 50);
    // Printing sends the table's cell texts, so row 0, column 1 is "2.00" in the job too.
    QTest::mouseClick(w->yazdir, Qt::LeftButton);
    QCOMPARE(gridPrints_.size(), 1);
    QCOMPARE(gridPrints_[0].rows.value(0).value(1), QString("2.00"));
}

void TstPriceWindows::shots()
{
    // Pictures are taken only when MANAGER_UI_SHOTS names a directory; otherwise the test is
    // skipped.
    const QString dir = qEnvironmentVariable("MANAGER_UI_SHOTS");
    if (dir.isEmpty())
        QSKIP("MANAGER_UI_SHOTS not set");
    QDir().mkpath(dir);
    // The registry is reset and a fresh database replaces init()'s. The context must then point at
    // the new session, and the windows are registered again before the demo data goes in.
    ui::windows().reset();
    db_ = TestDatabase::fresh();
    context_.setSession(&db_->session());
    ui::windows().setContext(&context_);
    pricing::registerWindows(ui::windows());
    pos::DemoScale scale;
    scale.days = 14;
    scale.billsPerDay = 80;
    // Fourteen days of 80 bills each, ending yesterday.
    scale.lastDay = QDate::currentDate().addDays(-1);
    pos::buildDemo(db_->session(), scale);

    QVERIFY(ui::windows().openCode(430));
    auto* zam = ui::windows().get<ReelzamFrm>(wn::reelzam_frm);
    zam->resize(1400, 700);
    zam->pages->setCurrentIndex(1);
    QTest::mouseClick(zam->getir, Qt::LeftButton);
    // The 0.10 rule is applied with Yes before the picture, so the new price columns are filled.
    typeInto(zam->oran, "0.10");
    dialogs_->answerYes();
    QTest::mouseClick(zam->yuzde, Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY(zam->grab().save(dir + "/reelzam_frm.png"));

    QVERIFY(ui::windows().openCode(9515));
    auto* mat = ui::windows().get<IcesatisanalizFrm>(wn::icesatisanaliz_frm);
    mat->resize(1300, 700);
    // The range spans the 14 demo days. Its end is one past the last day because the end date gets
    // no column.
    mat->bastar->setValue(scale.lastDay.addDays(-13));
    mat->bittar->setValue(scale.lastDay.addDays(1));
    QTest::mouseClick(mat->sorgula, Qt::LeftButton);
    QVERIFY(mat->tablo->rowCount() > 10);
    // The comment of the first filled cell, as the tool tip shows it.
    for (int r = 0; r < mat->tablo->rowCount(); ++r)
        if (QTableWidgetItem* item = mat->tablo->item(r, 3)) {
            // The tip is shown at the centre of the first filled cell in column 3, mapped to
            // global coordinates through the viewport.
            const QRect rect = mat->tablo->visualItemRect(item);
            QToolTip::showText(mat->tablo->viewport()->mapToGlobal(rect.center()), item->toolTip(), mat->tablo);
            break;
        }
    // Pending events are processed so the tip and the table are painted before grab().
    QApplication::processEvents();
    QVERIFY(mat->grab().save(dir + "/icesatisanaliz_frm.png"));
    // The tool tip is a window of its own: the screen around the cell.
    if (QScreen* screen = QApplication::primaryScreen())
        QVERIFY(screen->grabWindow(0).save(dir + "/icesatisanaliz_frm_comment.png"));
}

QTEST_MAIN(TstPriceWindows)
#include "tst_price_windows.moc"
