// The transfer and production windows driven as a user drives them: boxes
// typed and picked, buttons clicked, rows double-clicked, questions answered.
#include "core/window_names.h"
#include "demo.h"
#include "ledger_check.h"
#include "production/planlama_frm.h"
#include "production/production.h"
#include "production/production_lists.h"
#include "production/transfer_detay_frm.h"
#include "production/transfer_frm.h"
#include "production/uretim_frm.h"
#include "production/windows.h"
#include "production/yarimamulzayi_frm.h"
#include "production_fixture.h"
#include "stockreports/windows.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/lookup_box.h"
#include "window_input.h"
#include "window_test.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using testsupport::doubleClick;
using testsupport::lastShown;
using testsupport::ModalGuard;
using testsupport::pickIn;
using testsupport::typeAndLeave;
using testsupport::typeText;
namespace fx = productionfixture;

// Drives the transfer, production, order and use windows through clicks and scripted answers.
// init() seeds three departments, a bottled drink with a barcode, tomatoes, and a sauce with one
// recipe line. cleanup() checks balances against the ledger.
class TstProductionWindows : public testsupport::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void transferTypedLineByLine();
    void productionOfTheDay();
    void ordersAreGivenAndDeleted();
    void useOfASemiFinishedGood();
    void shots();

private:
    // Reads a one-value query as an integer.
    int count(const QString& sql) { return db_->session().scalar(sql).toInt(); }
};

void TstProductionWindows::init()
{
    startWindows(QStringLiteral("ayse"));
    auto& s = db_->session();
    // Depo holds 120 of S1, which comes in cases of 12 at 11.80, and 10000 g of K1.
    fx::departments(s, {"Depo", "Bar", "Mutfak"});
    fx::stockCard(s, "S1", "Maden Suyu", 12, 11.80);
    // This barcode finds S1 by code in transferTypedLineByLine().
    s.exec("UPDATE Q_ITEMS SET BARKOD = '8690001' WHERE KODU = 'S1'");
    fx::stockCard(s, "K1", "Domates", 1000, 15, "KG", "GR");
    fx::stockIn(s, "S1", "Depo", 120);
    fx::stockIn(s, "K1", "Depo", 10000);
    // Y1 is a 5000 g batch costing 40, made from 2000 g of K1, so each batch takes 2000 g out of
    // Depo.
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, AMBMIKTAR, BIRIMAGR, MALIYET, YARIMAMUL, URUN, receno) "
        "VALUES ('Y1', 'Domates Sos', 'Soslar', 'GR', 5000, 40, 1, 0, 'r1')");
    s.exec(
        "INSERT INTO Q_ITEMS_DETAY (ReceteKodu, StokKodu, StokAdi, Miktar, Tutar, AMBMIKTAR, receno) "
        "VALUES ('Y1', 'K1', 'Domates', 2000, 40, 'GR', 'r1')");
    ui::windows().setContext(&context_);
    production::registerWindows(ui::windows());
    // The stock report windows are registered as well, because the transfer document opens the
    // stock tracking window.
    stockreports::registerWindows(ui::windows());
}

void TstProductionWindows::cleanup()
{
    // The balance check runs only while a database exists.
    if (db_) {
        QString why;
        QVERIFY2(testsupport::balancesMatchLedger(db_->session(), &why), qPrintable(why));
    }
    stopWindows();
}

void TstProductionWindows::transferTypedLineByLine()
{
    auto& s = db_->session();
    // The list opens with Ekle and Çıkış and no visible delete button. The document window exists
    // before it is shown.
    QVERIFY(ui::windows().openCode(9042));
    auto* list = ui::windows().get<production::TransferFrm>(wn::transfer_frm);
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->windowTitle(), QString("Stok Transfer Işlemleri"));
    QCOMPARE(list->btnekle->text(), QString("Ekle"));
    QCOMPARE(list->btnkapat->text(), QString("Çıkış"));
    QVERIFY(!list->btnsil->isVisible());
    auto* doc = ui::windows().get<production::TransferDetayFrm>(wn::transfer_detay_frm);
    QVERIFY(doc);

    // Clicking Ekle returns only after the document closes. So the script runs from a timer queued
    // before the click, and `ran` proves it reached its end.
    bool ran = false;
    ModalGuard guard(doc);
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(doc->isVisible());
        QTRY_COMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->tar));
        QCOMPARE(doc->windowTitle(), QString("Transfer Detayları"));
        // On opening, the document already has a header number, today's date and a 00:00:00 time,
        // with focus in the date box.
        QVERIFY(doc->header() > 0);
        QCOMPARE(doc->tar->date(), QDate::currentDate());
        QCOMPARE(doc->saat->time(), QTime(0, 0, 0));
        pickIn(doc->dep, "Depo");
        pickIn(doc->hdf, "Bar");
        // Picking the item fills code S1, unit KOLI, 12 base units per case and price 11.8, and
        // moves focus to the quantity.
        pickIn(doc->ad, "Maden");
        QCOMPARE(doc->skodu->text(), QString("S1"));
        QCOMPARE(doc->b_ed->text(), QString("KOLI"));
        QCOMPARE(doc->edtbmiktar->text(), QString("12"));
        QCOMPARE(doc->f_ed->text(), QString("11.8"));
        QCOMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->m_ed));
        // The picked item's stock per department.
        QCOMPARE(doc->toplam->rowCount(), 1);
        QCOMPARE(doc->toplam->valueAt(0, "kalan").toDouble(), 120.0);
        // 2 cases make 2 * 12 = 24 base units and 2 * 11.8 = 23.6 in total.
        typeAndLeave(doc->m_ed, "2");
        QCOMPARE(doc->edtbmiktar->text(), QString("24"));
        QVERIFY(qAbs(doc->totaldegis->value() - 23.6) < 1e-9);
        // Saving adds a line and stamps the time box. The item fields and stock list clear, while
        // the source department stays and focus returns to the name.
        QTest::mouseClick(doc->btnkaydet, Qt::LeftButton);
        QCOMPARE(doc->oku->rowCount(), 1);
        // The time box shows the time the line was written with.
        QVERIFY(doc->saat->time() != QTime(0, 0, 0));
        QCOMPARE(doc->oku->textAt(0, "saat"), doc->saat->time().toString("HH:mm:ss"));
        QCOMPARE(doc->m_ed->text(), QString());
        QCOMPARE(doc->ad->text(), QString());
        QCOMPARE(doc->toplam->rowCount(), 0);
        QCOMPARE(doc->dep->text(), QString("Depo"));  // kept for the next line
        QCOMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->ad));

        // By barcode, in base units: 18 bottles are 1.5 cases.
        typeAndLeave(doc->kod, "8690001");
        QCOMPARE(doc->ad->text(), QString("Maden Suyu"));
        typeAndLeave(doc->edtbmiktar, "18");
        QCOMPARE(doc->m_ed->text(), QString("1.5"));
        // The total is 1.5 * 11.8 = 17.7.
        QVERIFY(qAbs(doc->totaldegis->value() - 17.7) < 1e-9);
        // The same department on both sides.
        pickIn(doc->hdf, "Depo");
        // The same department on both sides is refused with a message and no line is added. With
        // Mutfak as the target, the second line is saved.
        QTest::mouseClick(doc->btnkaydet, Qt::LeftButton);
        QCOMPARE(lastShown(dialogs_), QString("Aynı Depo Olamaz"));
        QCOMPARE(doc->oku->rowCount(), 1);
        pickIn(doc->hdf, "Mutfak");
        QTest::mouseClick(doc->btnkaydet, Qt::LeftButton);
        QCOMPARE(doc->oku->rowCount(), 2);

        // A name that is no item's: nothing written, nothing said.
        const int shown = dialogs_->shown.size();
        typeAndLeave(doc->ad, "Yok Böyle");
        typeAndLeave(doc->m_ed, "3");
        QTest::mouseClick(doc->btnkaydet, Qt::LeftButton);
        QCOMPARE(doc->oku->rowCount(), 2);
        QCOMPARE(dialogs_->shown.size(), shown);

        // "Stok &Durum": the stock tracking window over the transfer.
        auto* tracking = ui::windows().window(wn::stokkalan_frm);
        QVERIFY(tracking);
        bool trackingShown = false;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(tracking->isVisible());
            trackingShown = true;
            tracking->close();
        });
        QTest::mouseClick(doc->btndurum, Qt::LeftButton);
        QVERIFY(trackingShown);

        // "Yazdır": the lines through "tradetay".
        QTest::mouseClick(doc->btnyazdir, Qt::LeftButton);
        QCOMPARE(printed_.size(), 1);
        QCOMPARE(printed_[0].reportTemplate, QString("report12"));
        QCOMPARE(printed_[0].dataset, QString("tradetay"));
        // The print query returns both saved lines.
        QCOMPARE(db::select(s, printed_[0].query).size(), 2);

        // A double-click deletes the first line once confirmed.
        dialogs_->answerNo();
        doubleClick(doc->oku, 0);
        // With No nothing is deleted. With Yes the first line, to Bar, goes.
        QCOMPARE(dialogs_->shown.last().caption, QString("D I K K A T ..."));
        QCOMPARE(lastShown(dialogs_), QString("Seçili Kaydı Silmek İstediğinize Emin misiniz ? "));
        QCOMPARE(doc->oku->rowCount(), 2);
        dialogs_->answerYes();
        doubleClick(doc->oku, 0);
        QCOMPARE(doc->oku->rowCount(), 1);
        doc->close();
        ran = true;
    });
    QTest::mouseClick(list->btnekle, Qt::LeftButton);
    QVERIFY(ran);
    QCOMPARE(list->list->grid()->rowCount(), 1);
    // What stays: the 1.5 cases to the kitchen.
    QVERIFY(qAbs(list->list->grid()->valueAt(0, "Toplam").toDouble() - 17.70) < 1e-9);
    // Depo keeps 120 - 18 = 102 of S1 and Mutfak gets 18. The deleted Bar line leaves no ledger
    // rows.
    QCOMPARE(fx::stock(s, "S1", "Depo"), 102.0);
    QCOMPARE(fx::stock(s, "S1", "Mutfak"), 18.0);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE Islem = 'Transfer' AND department = 'Bar'"), 0);
}

void TstProductionWindows::productionOfTheDay()
{
    auto& s = db_->session();
    QVERIFY(ui::windows().openCode(555));
    auto* w = ui::windows().get<production::UretimFrm>(wn::uretim_frm);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowTitle(), QString("Üretim İşlemleri"));
    // Only Y1 is a semi-finished good, so the list has one row.
    QCOMPARE(w->yarimamul->rowCount(), 1);
    // No departments: refused before anything is asked.
    doubleClick(w->yarimamul, 0);
    QCOMPARE(lastShown(dialogs_), QString("Depo Seçiniz"));
    pickIn(w->gdepo, "Mutfak");
    pickIn(w->cdepo, "Depo");
    // Quantities that are no number of batches.
    for (const QString& typed : {QString("0"), QString("-1"), QString("abc")}) {
        // Each answer feeds the quantity box for the next double-click.
        dialogs_->answerInput(typed);
        doubleClick(w->yarimamul, 0);
        QCOMPARE(lastShown(dialogs_), QString("Miktar Hatalı"));
    }
    // "No" to the question.
    dialogs_->answerInput(QString("2"));
    dialogs_->answerNo();
    // After No the question has been asked, but no production is written.
    doubleClick(w->yarimamul, 0);
    QCOMPARE(lastShown(dialogs_), QString("Üretim yapılsınmı ?"));
    QCOMPARE(dialogs_->shown.last().caption, QString("D I K K A T !!!"));
    QCOMPARE(count("SELECT COUNT(*) FROM Q_URETIM"), 0);
    // The box cancelled: one batch once confirmed.
    dialogs_->answerInput(std::nullopt);
    dialogs_->answerYes();
    doubleClick(w->yarimamul, 0);
    // One batch gives 5000 g of Y1 in Mutfak.
    QCOMPARE(count("SELECT COUNT(*) FROM Q_URETIM"), 1);
    QCOMPARE(fx::stock(s, "Y1", "Mutfak"), 5000.0);
    // Two more batches bring Y1 to 5000 + 10000 = 15000 and K1 to 10000 - 2000 - 4000 = 4000. The
    // day's list shows both, the second with 10000 g.
    dialogs_->answerInput(QString("2"));
    dialogs_->answerYes();
    doubleClick(w->yarimamul, 0);
    QCOMPARE(fx::stock(s, "Y1", "Mutfak"), 15000.0);
    QCOMPARE(fx::stock(s, "K1", "Depo"), 4000.0);
    QCOMPARE(w->todo->rowCount(), 2);
    QCOMPARE(w->todo->textAt(1, "durum"), QString("Tamamlandı"));
    QCOMPARE(w->todo->valueAt(1, "miktar").toDouble(), 10000.0);

    // Cancelling the first: its rows go, the second's stay.
    dialogs_->answerYes();
    // Cancelling the first asks before it acts. Y1 then drops to 10000 and K1 returns to 6000.
    doubleClick(w->todo, 0);
    QCOMPARE(lastShown(dialogs_), QString("Seçili Üretim Silinsin mi ?"));
    QCOMPARE(w->todo->rowCount(), 1);
    QCOMPARE(fx::stock(s, "Y1", "Mutfak"), 10000.0);
    QCOMPARE(fx::stock(s, "K1", "Depo"), 6000.0);

    // Printing uses template "uretimbugun" with dataset "uretbugun", whose query finds the one
    // remaining production.
    QTest::mouseClick(w->btnyazdir, Qt::LeftButton);
    QCOMPARE(printed_.size(), 1);
    QCOMPARE(printed_[0].reportTemplate, QString("uretimbugun"));
    QCOMPARE(printed_[0].dataset, QString("uretbugun"));
    QCOMPARE(db::select(s, printed_[0].query).size(), 1);

    // The list of every production.
    QVERIFY(ui::windows().openCode(556));
    auto* all = ui::windows().get<production::UretimlistFrm>(wn::uretimlist_frm);
    QVERIFY(QTest::qWaitForWindowExposed(all));
    QCOMPARE(all->list->grid()->rowCount(), 1);
    QCOMPARE(all->list->grid()->valueAt(0, "gdepartment").toString(), QString("Mutfak"));
}

void TstProductionWindows::ordersAreGivenAndDeleted()
{
    auto& s = db_->session();
    QVERIFY(ui::windows().openCode(555));
    auto* w = ui::windows().get<production::UretimFrm>(wn::uretim_frm);
    // The planning window exists before the plan button shows it. The click returns only after it
    // closes, so the script runs from a queued timer.
    auto* plan = ui::windows().get<production::PlanlamaFrm>(wn::planlama_frm);
    QVERIFY(plan);
    bool ran = false;
    ModalGuard guard(plan);
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(plan->isVisible());
        QCOMPARE(plan->windowTitle(), QString("Üretim Planlama"));
        QCOMPARE(plan->pages->tabText(0), QString("Üretim Emirleri"));
        QCOMPARE(plan->pages->tabText(1), QString("Üretim Listesi"));
        // Refusals come in order: the departments, then an empty date, then an empty quantity.
        doubleClick(plan->yarimamul, 0);
        QCOMPARE(lastShown(dialogs_), QString("Depo Seçiniz"));
        pickIn(plan->gdepo, "Mutfak");
        pickIn(plan->cdepo, "Depo");
        plan->tarih->setEmpty();
        doubleClick(plan->yarimamul, 0);
        QCOMPARE(lastShown(dialogs_), QString("Tarih Boş Olamaz"));
        plan->tarih->setDate(QDate(2026, 3, 20));
        plan->saat->setTime(QTime(10, 30));
        // An empty answer is no quantity.
        dialogs_->answerInput(QString());
        doubleClick(plan->yarimamul, 0);
        QCOMPARE(lastShown(dialogs_), QString("Miktar Hatalı"));
        // 3 batches give 3 * 5000 = 15000 g, not yet started. The order is listed on both pages,
        // with the time "10:30".
        dialogs_->answerInput(QString("3"));
        dialogs_->answerYes();
        doubleClick(plan->yarimamul, 0);
        QCOMPARE(dialogs_->shown[dialogs_->shown.size() - 1].text, QString("Üretim Emri Verilsin mi ?"));
        QCOMPARE(plan->todo->rowCount(), 1);
        QCOMPARE(plan->todo->textAt(0, "durum"), QString("Başlamadı"));
        QCOMPARE(plan->todo->valueAt(0, "miktar").toDouble(), 15000.0);
        QCOMPARE(plan->liste->rowCount(), 1);
        QCOMPARE(plan->liste->textAt(0, "saat"), QString("10:30"));
        // Deleting the order empties both pages.
        dialogs_->answerYes();
        doubleClick(plan->todo, 0);
        QCOMPARE(lastShown(dialogs_), QString("Seçili Üretim Silinsin mi ?"));
        QCOMPARE(plan->todo->rowCount(), 0);
        QCOMPARE(plan->liste->rowCount(), 0);
        QTest::mouseClick(plan->btnkapat, Qt::LeftButton);
        ran = true;
    });
    QTest::mouseClick(w->btnplan, Qt::LeftButton);
    QVERIFY(ran);
    // With the window closed, no plan row remains and the ledger holds only init()'s two stock
    // rows.
    QCOMPARE(count("SELECT COUNT(*) FROM Q_URETIM_PLAN"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_ITEMS_MOV"), 2);
    // s is unused here; the test reads the database only through count().
    Q_UNUSED(s);
}

void TstProductionWindows::useOfASemiFinishedGood()
{
    auto& s = db_->session();
    // One batch made through the service, outside any window: 5000 g of Y1 in Mutfak.
    production::ProductionService(s).produce("Y1", "Mutfak", "Depo", 1, "ayse");
    QVERIFY(ui::windows().openCode(559));
    auto* w = ui::windows().get<production::YarimamulzayiFrm>(wn::yarimamulzayi_frm);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowTitle(), QString("Yarımamul Zayi Tüketim İşleme"));
    QCOMPARE(w->stok->rowCount(), 1);
    // The cost per gram is 40 / 5000 = 0.008.
    QVERIFY(qAbs(w->stok->valueAt(0, "MALIYET").toDouble() - 0.008) < 1e-12);
    // With no kind chosen by the radio buttons, the double-click is refused.
    doubleClick(w->stok, 0);
    QCOMPARE(lastShown(dialogs_), QString("Üretim,Personel veya Zayi Seçiniz"));
    // 250 g as waste at 0.008 a gram gives a Zayi row with Cikan 250 and cost 2.0. The list then
    // shows 5000 - 250 = 4750 left.
    QTest::mouseClick(w->rbzayi, Qt::LeftButton);
    dialogs_->answerInput(QString("250"));
    dialogs_->answerYes();
    doubleClick(w->stok, 0);
    QCOMPARE(lastShown(dialogs_), QString("İşlem yapılsınmı ?"));
    const auto row = *s.selectOne("SELECT * FROM Q_ITEMS_MOV WHERE Islem = 'Zayi'");
    QCOMPARE(row.number("Cikan"), 250.0);
    QVERIFY(qAbs(row.number("Maliyet") - 2.0) < 1e-9);
    QCOMPARE(w->todo->rowCount(), 1);
    QCOMPARE(w->stok->valueAt(0, "kalan").toDouble(), 4750.0);

    // The list of every use shows the kind under "Giren Depo".
    QVERIFY(ui::windows().openCode(560));
    auto* moves = ui::windows().get<production::YarimamulhareFrm>(wn::yarimamulhare_frm);
    QVERIFY(QTest::qWaitForWindowExposed(moves));
    QCOMPARE(moves->list->grid()->rowCount(), 1);
    QCOMPARE(moves->list->grid()->valueAt(0, "gdepartment").toString(), QString("Zayi"));

    // Deleting the use restores the 5000.
    dialogs_->answerYes();
    doubleClick(w->todo, 0);
    QCOMPARE(lastShown(dialogs_), QString("Seçili İşlem Silinsin mi ?"));
    QCOMPARE(w->todo->rowCount(), 0);
    QCOMPARE(fx::stock(s, "Y1", "Mutfak"), 5000.0);
}

void TstProductionWindows::shots()
{
    // Pictures are taken only when MANAGER_UI_SHOTS names a directory; otherwise the test is
    // skipped.
    const QString dir = qEnvironmentVariable("MANAGER_UI_SHOTS");
    if (dir.isEmpty())
        QSKIP("MANAGER_UI_SHOTS not set");
    QDir().mkpath(dir);
    // The windows restart as "admin", and only the production windows are registered before the
    // demo of 21 days with 60 bills a day.
    stopWindows();
    startWindows(QStringLiteral("admin"));
    ui::windows().setContext(&context_);
    production::registerWindows(ui::windows());
    pos::DemoScale scale;
    scale.days = 21;
    scale.billsPerDay = 60;
    pos::buildDemo(db_->session(), scale);

    // A transfer of three lines from the main store to the bar.
    QVERIFY(ui::windows().openCode(9042));
    auto* list = ui::windows().get<production::TransferFrm>(wn::transfer_frm);
    auto* doc = ui::windows().get<production::TransferDetayFrm>(wn::transfer_detay_frm);
    // Departments in DEPO_ID order, so the first is the source and the second the target. Items
    // are those with more than 100 left in the first department, sorted by name.
    const auto departments = db_->session().select("SELECT DEPARTMENT FROM Q_DEPARTMENT ORDER BY DEPO_ID");
    const auto items = db_->session().select(
        "SELECT k.ADI FROM Q_KALANS k JOIN Q_DEPARTMENT d ON d.DEPARTMENT = k.department "
        "WHERE d.DEPO_ID = (SELECT MIN(DEPO_ID) FROM Q_DEPARTMENT) AND k.kalan > 100 ORDER BY k.ADI");
    QVERIFY(departments.size() >= 2 && items.size() >= 3);
    ModalGuard guard(doc);
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(doc->isVisible());
        QTRY_COMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->tar));
        pickIn(doc->dep, departments[0].text("DEPARTMENT"));
        pickIn(doc->hdf, departments[1].text("DEPARTMENT"));
        // Three lines of 1, 2 and 3 units are saved from every other item. Item 1 is then picked
        // but not saved, so the picture shows a line being typed.
        for (int i = 0; i < 3; ++i) {
            pickIn(doc->ad, items[i * 2].text("ADI"));
            typeAndLeave(doc->m_ed, QString::number(i + 1));
            QTest::mouseClick(doc->btnkaydet, Qt::LeftButton);
        }
        pickIn(doc->ad, items[1].text("ADI"));
        QVERIFY(doc->grab().save(dir + "/transfer_detay_frm.png"));
        doc->close();
    });
    QTest::mouseClick(list->btnekle, Qt::LeftButton);
    // The list is grabbed after the document has closed and the click has returned.
    QVERIFY(list->grab().save(dir + "/transfer_frm.png"));

    // Today's productions: every semi-finished good made once or twice.
    QVERIFY(ui::windows().openCode(555));
    auto* w = ui::windows().get<production::UretimFrm>(wn::uretim_frm);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Goods are made in the second department from the first department's stock.
    pickIn(w->gdepo, departments[1].text("DEPARTMENT"));
    pickIn(w->cdepo, departments[0].text("DEPARTMENT"));
    // Up to four goods are made, alternating 1 and 2 batches by i % 2 + 1.
    for (int i = 0; i < std::min(4, w->yarimamul->rowCount()); ++i) {
        dialogs_->answerInput(QString::number(i % 2 + 1));
        dialogs_->answerYes();
        doubleClick(w->yarimamul, i);
    }
    QVERIFY(w->todo->rowCount() >= 4);
    QVERIFY(w->grab().save(dir + "/uretim_frm.png"));

    QVERIFY(ui::windows().openCode(559));
    auto* z = ui::windows().get<production::YarimamulzayiFrm>(wn::yarimamulzayi_frm);
    QVERIFY(QTest::qWaitForWindowExposed(z));
    // 250 g goes to staff from the first row, and 120 g goes as waste from the second.
    QTest::mouseClick(z->rbpersonel, Qt::LeftButton);
    dialogs_->answerInput(QString("250"));
    dialogs_->answerYes();
    doubleClick(z->stok, 0);
    QTest::mouseClick(z->rbzayi, Qt::LeftButton);
    dialogs_->answerInput(QString("120"));
    dialogs_->answerYes();
    doubleClick(z->stok, 1);
    QVERIFY(z->todo->rowCount() >= 2);
    QVERIFY(z->grab().save(dir + "/yarimamulzayi_frm.png"));
}

QTEST_MAIN(TstProductionWindows)
#include "tst_production_windows.moc"
