// The waste and count windows driven offscreen with scripted dialogs and real
// input: a waste document typed line by line, a count sheet counted in the
// grid and approved, the count reports and the approval of another program's
// counts; and the count templates rendered on their datasets.
#include "demo.h"
#include "inventory/count_report_frms.h"
#include "inventory/stock_counts.h"
#include "inventory/stoksayim_frm.h"
#include "inventory/windows.h"
#include "inventory/zayidetay_frm.h"
#include "inventory/zayiliste_frm.h"
#include "ledger_check.h"
#include "reports/report.h"
#include "test_db.h"
#include "window_test.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/grid_model.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/window_registry.h"
#include "window_input.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

using testsupport::lastShown;
using testsupport::TestDatabase;

using testsupport::doubleClick;
using testsupport::editCell;
using testsupport::ModalGuard;
using testsupport::pickIn;
using testsupport::typeAndLeave;
using testsupport::typeText;

// db_, context_, dialogs_, printed_ and startWindows/stopWindows come from the WindowTest base.
// Each test starts the windows as "admin" on the data seeded in init, and cleanup checks stock
// against the ledger before stopping them.
class TstCountWindows : public testsupport::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void wasteDocumentTypedLineByLine();
    void countSheetCountedAndApproved();
    void countReportsAndTemplates();
    void otherProgramsCounts();
    void shots();

private:
};

void TstCountWindows::init()
{
    startWindows(QStringLiteral("admin"));
    auto& s = db_->session();
    s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES ('Mutfak')");
    s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES ('Bar')");
    s.exec("INSERT INTO Q_CATEGORY (CATEGORY) VALUES ('Yiyecek')");
    s.exec("INSERT INTO Q_GRUPS (GRUP, CATEGORY, STOK) VALUES ('Sebze', 'Yiyecek', 1)");
    s.exec("INSERT INTO Q_GRUPS (GRUP, CATEGORY, STOK) VALUES ('Konserve', 'Yiyecek', 1)");
    // K1 is bought in KG and kept in GR, 1000 GR to the KG, at 43.2 with KDV 8; its barcode is
    // scanned in the waste test.
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, BARKOD, URUN) "
        "VALUES ('K1', 'Domates', 'Sebze', 'KG', 'GR', 1000, 43.2, 8, '8690001', 0)");
    // K2 is bought by the KOLI of 12 ADET.
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, URUN) "
        "VALUES ('K2', 'Salça', 'Konserve', 'KOLI', 'ADET', 12, 240, 8, 0)");
    // Stock in Mutfak: 10000 GR of K1 and 10 ADET of K2. The count tests compare their counts with
    // these amounts.
    s.exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, Grup, department, Giren, urun) "
        "VALUES ('2026-03-02 00:00:00', '09:00:00', 'Alış', 'K1', 'Domates', 'Sebze', 'Mutfak', 10000, 0)");
    s.exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, Grup, department, Giren, urun) "
        "VALUES ('2026-03-02 00:00:00', '09:00:00', 'Alış', 'K2', 'Salça', 'Konserve', 'Mutfak', 10, 0)");
    // The windows are registered after the context is set; every window lookup below goes through
    // this registry.
    ui::windows().setContext(&context_);
    inventory::registerWindows(ui::windows());
}

void TstCountWindows::cleanup()
{
    QString why;
    // Every test must leave stock balances that match the ledger; why carries the mismatch into
    // the failure message.
    QVERIFY2(testsupport::balancesMatchLedger(db_->session(), &why), qPrintable(why));
    stopWindows();
}

void TstCountWindows::wasteDocumentTypedLineByLine()
{
    auto& s = db_->session();
    // Opening by code must show the waste list; the document window already exists but is hidden
    // until the list's button opens it.
    QVERIFY(ui::windows().openCode(9040));
    auto* list = ui::windows().get<inventory::ZayilisteFrm>(wn::zayiliste_frm);
    QVERIFY(list && list->isVisible());
    auto* doc = ui::windows().get<inventory::ZayidetayFrm>(wn::zayidetay_frm);
    QVERIFY(doc);

    bool ran = false;
    // The document runs modally from the list's add click, which returns only when the document
    // closes. The script is queued with singleShot(0) so it runs inside that modal loop, and ran
    // shows that it reached its end.
    ModalGuard guard(doc);
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(doc->isVisible());
        // The document opens with focus on the date, set to today.
        QTRY_COMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->tar));
        QCOMPARE(doc->tar->date(), QDate::currentDate());
        pickIn(doc->depa, "Mutfak");
        doc->tur->setFocus();
        QTest::keyClicks(doc->tur, "Z");  // the drop-down finds "Zayi"
        QCOMPARE(doc->tur->currentText(), QString("Zayi"));
        pickIn(doc->ad, "Domates");
        // Picked: the net price (43.2 / 1.08), one purchase unit.
        QCOMPARE(doc->s_ed->text(), QString("K1"));
        // 43.2 / 1.08 = 40, the price net of its 8 KDV; one purchase unit is 1000 base units.
        QCOMPARE(doc->f_ed->text(), QString("40"));
        QCOMPARE(doc->edtbmiktar->text(), QString("1000"));
        QCOMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->m_ed));
        // 2.5 KG × 1000 = 2500 GR, and 2.5 × 40 = 100.
        typeAndLeave(doc->m_ed, "2.5");
        QCOMPARE(doc->edtbmiktar->text(), QString("2500"));
        QCOMPARE(doc->totaldegis->text(), QString("100"));
        // A time of 00:00:00 becomes the time of the line.
        doc->saat->setTime(QTime(0, 0, 0));
        QTest::mouseClick(doc->btnekle, Qt::LeftButton);
        // Adding replaced the zero time with the time of the line.
        QVERIFY(doc->saat->time() != QTime(0, 0, 0));
        QCOMPARE(doc->detay->rowCount(), 1);
        QCOMPARE(doc->m_ed->text(), QString());
        QCOMPARE(doc->tur->currentText(), QString("Zayi"));  // kept for the next line

        // By barcode: the box gets the focus, the item comes from its barcode.
        QTest::mouseClick(doc->barkodlu, Qt::LeftButton);
        QCOMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->kod));
        // The barcode is K1's, so the item is filled in from it.
        typeAndLeave(doc->kod, "8690001");
        QCOMPARE(doc->ad_ed->text(), QString("Domates"));
        // A base quantity typed gives the purchase quantity.
        typeAndLeave(doc->edtbmiktar, "500");
        QCOMPARE(doc->m_ed->text(), QString("0.5"));
        // The price emptied, and "&Ekle" at once.
        doc->f_ed->setFocus();
        doc->f_ed->selectAll();
        QTest::keyClick(doc->f_ed, Qt::Key_Backspace);
        // Adding with an empty price is refused with a warning, and focus returns to the price.
        QTest::mouseClick(doc->btnekle, Qt::LeftButton);
        QCOMPARE(lastShown(dialogs_), QString("Fiyat Boş Olamaz!!!"));
        QCOMPARE(dialogs_->shown.last().caption, QString("D I K K A T ..."));
        QCOMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->f_ed));
        typeAndLeave(doc->f_ed, "30");
        // 0.5 × 30 = 15.
        QCOMPARE(doc->totaldegis->text(), QString("15"));
        // Quantity 0: nothing is added, nothing is said.
        typeAndLeave(doc->m_ed, "0");
        // The dialog count taken here shows that quantity 0 adds nothing and says nothing.
        const int shown = dialogs_->shown.size();
        QTest::mouseClick(doc->btnekle, Qt::LeftButton);
        QCOMPARE(doc->detay->rowCount(), 1);
        QCOMPARE(dialogs_->shown.size(), shown);
        typeAndLeave(doc->m_ed, "0.5");
        QTest::mouseClick(doc->btnekle, Qt::LeftButton);
        // The second line is added, and focus returns to the barcode box for the next scan.
        QCOMPARE(doc->detay->rowCount(), 2);
        QCOMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->kod));

        // The first line deleted with its ledger row.
        QVERIFY(doc->detay->setCurrentPosition(0));
        // answerYes before the click answers yes to the delete question it raises.
        dialogs_->answerYes();
        QTest::mouseClick(doc->btnsil, Qt::LeftButton);
        QCOMPARE(lastShown(dialogs_), QString("Seçili Kaydı Silmek İstediğinize Emin misiniz ? "));
        QCOMPARE(doc->detay->rowCount(), 1);
        // The document is closed, ending the modal loop, so the click on the list returns.
        QTest::mouseClick(doc->btntamam, Qt::LeftButton);
        ran = true;
    });
    QTest::mouseClick(list->btnekle, Qt::LeftButton);
    QVERIFY(ran);
    QVERIFY(!doc->isVisible());
    // The first line was deleted, so only the barcode line remains: 500 GR at 30.
    const auto rows = s.select("SELECT * FROM Q_ITEMS_MOV WHERE Islem = 'Zayi'");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].number("Zayi"), 500.0);
    QCOMPARE(rows[0].number("Fiyat"), 30.0);
    // The list shows the new document, with its number in dbedt1.
    QCOMPARE(list->list->grid()->rowCount(), 1);
    const QString number = list->dbedt1->text();
    QVERIFY(!number.isEmpty());

    // A double-click opens the document with its lines.
    int lines = -1;
    ModalGuard again(doc);
    // The document opens modally again; the line count is read inside the loop and checked after
    // the double-click returns.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(doc->isVisible());
        QTRY_COMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->tar));
        lines = doc->detay->rowCount();
        doc->close();
    });
    doubleClick(list->list->grid(), 0);
    QCOMPARE(lines, 1);

    // "&Sil" after the question deletes the document and its rows.
    dialogs_->answerYes();
    // The document row in Q_TUKETIM and its waste movements are both gone.
    QTest::mouseClick(list->btnsil, Qt::LeftButton);
    QCOMPARE(list->list->grid()->rowCount(), 0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_TUKETIM").toInt(), 0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE Zayi > 0").toInt(), 0);
}

void TstCountWindows::countSheetCountedAndApproved()
{
    auto& s = db_->session();
    QVERIFY(ui::windows().openCode(9100));
    auto* w = ui::windows().get<inventory::StoksayimFrm>(wn::stoksayim_frm);
    QVERIFY(w && w->isVisible());
    // Approval stays disabled until the sheet is filled.
    QVERIFY(!w->btnonay->isEnabled());
    // The lists need a sheet first.
    w->listeBakiyeli->trigger();
    QCOMPARE(lastShown(dialogs_), QString("Önce Sayım Oluşturunuz"));
    QCOMPARE(dialogs_->shown.last().caption, QString("D I K K A T !!!"));

    // The count covers this period.
    w->sbastar->setDate(QDate(2026, 3, 1));
    w->sbittar->setDate(QDate(2026, 3, 31));
    // No category yet.
    pickIn(w->dp, "Mutfak");
    QTest::mouseClick(w->btnyeni, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString("Kategori Seçilmedi"));
    pickIn(w->ct, "Yiyecek");
    QCOMPARE(w->lbl6->text(), QString("Son Sayım Yok"));
    QTest::mouseClick(w->btnyeni, Qt::LeftButton);
    // sheet() gives the open sheet's key, 0 when none is open.
    QVERIFY(w->sheet() > 0);
    // The department and the new-sheet button lock while a sheet is open.
    QVERIFY(!w->dp->isEnabled() && !w->btnyeni->isEnabled());
    QCOMPARE(w->pages->currentWidget(), static_cast<QWidget*>(w->sonsayim));
    QCOMPARE(w->sonsayim->rowCount(), 2);
    // The row order is not assumed; paste is the position of K2.
    const int paste = w->sonsayim->valueAt(0, "StokKodu").toString() == "K2" ? 0 : 1;

    // 2 cases of 12 typed in purchase units: 24 pieces against 10.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    editCell(w->sonsayim, paste, "birimsay", "2");
    // Down from position 0 or Up from position 1 leaves the row either way.
    QTest::keyClick(w->sonsayim->view(), paste == 0 ? Qt::Key_Down : Qt::Key_Up);  // leaving the row posts it
    // 2 KOLI × 12 = 24 ADET, stored as Olcusay against the 10 in stock.
    QCOMPARE(s.scalar("SELECT Olcusay FROM Q_ITEMS_INVENTORY WHERE StokKodu = 'K2'").toDouble(), 24.0);
    QCOMPARE(w->sonsayim->valueAt(paste, "Olcusay").toDouble(), 24.0);

    // Printing is recorded in printed_ with its dataset and template, not sent to a printer.
    w->listeBakiyeli->trigger();
    QCOMPARE(printed_.size(), 1);
    QCOMPARE(printed_[0].dataset, QString("sonsay"));
    QCOMPARE(printed_[0].reportTemplate, QString("sayimlistesibos"));
    w->listeBos->trigger();
    QCOMPARE(printed_[1].reportTemplate, QString("sayimlistesibos2"));

    dialogs_->answerYes();
    // The manual fill after yes leaves the uncounted K1 at its 10000 GR stock and enables
    // approval.
    QTest::mouseClick(w->btnmanuel, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString("Alım Tüketim İşlemi Tamamlandı"));
    QVERIFY(w->btnonay->isEnabled());
    QCOMPARE(s.scalar("SELECT Olcusay FROM Q_ITEMS_INVENTORY WHERE StokKodu = 'K1'").toDouble(), 10000.0);

    // The approval waits before it stamps its rows, and the window goes on
    // painting and handling events meanwhile.
    int ticks = 0;
    // The ticker fires every 100 ms; at least 10 ticks means the event loop kept turning for about
    // a second during the click.
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
    ticker.start(100);
    dialogs_->answerYes();
    // Taken before the click, to bound the count number, which is written as a time.
    const QDateTime before = QDateTime::currentDateTime();
    QTest::mouseClick(w->btnonay, Qt::LeftButton);
    ticker.stop();
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    QCOMPARE(lastShown(dialogs_), QString("İşlem Tamamlandı"));
    const auto a = *s.selectOne("SELECT * FROM Q_ITEMS_INVENTORY_ALL WHERE StokKodu = 'K2'");
    QCOMPARE(a.text("Islem"), QString("S.Alış"));
    // fazla is 24 − 10 = 14, booked as S.Alış.
    QCOMPARE(a.number("fazla"), 14.0);
    const QDateTime number = QDateTime::fromString(a.text("sayimno"), "dd.MM.yyyy HH:mm:ss");
    const QDateTime stamp(a.date("tarih"), QTime::fromString(a.text("Saat"), "HH:mm:ss"));
    // The count number is the approval's own time, at most a second before the click, and the
    // rows' stamp lies at least a second after it.
    QVERIFY(number >= before.addSecs(-1));
    QVERIFY(number.secsTo(stamp) >= 1);
    // The movement is linked to the count by ozet and brings in the 14.
    QCOMPARE(s.scalar("SELECT Giren FROM Q_ITEMS_MOV WHERE ozet = :n", {{"n", a.text("sayimno")}}).toDouble(), 14.0);
    QCOMPARE(w->pages->currentWidget(), static_cast<QWidget*>(w->ALL));
    QCOMPARE(w->ALL->rowCount(), 2);
    // After approval no sheet is open: the department is free again and approval disabled.
    QVERIFY(w->dp->isEnabled() && !w->btnonay->isEnabled());
    QCOMPARE(w->sheet(), 0);
    QCOMPARE(w->lbl6->text(), "Son Sayım .." + a.text("sayimno"));
    // The next period starts on the approval date.
    QCOMPARE(w->sbastar->date(), stamp.date());

    // Cancelling the count takes its rows out again.
    dialogs_->answerYes();
    // Cancelling after yes removes the count rows and every movement with an ozet, and the label
    // goes back.
    w->iptal->trigger();
    QCOMPARE(lastShown(dialogs_), QString("İşlem Tamamlandı"));
    QCOMPARE(w->ALL->rowCount(), 0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE ozet IS NOT NULL").toInt(), 0);
    QCOMPARE(w->lbl6->text(), QString("Son Sayım Yok"));
}

void TstCountWindows::countReportsAndTemplates()
{
    auto& s = db_->session();
    inventory::StockCountService counts(s);
    // The sheet is built through the service, without the window.
    const qint64 sheet =
        counts
            .buildSheet(
                {QDate(2026, 3, 1), QTime(0, 0), QDate(2026, 3, 31), QTime(0, 0), "Mutfak", "Yiyecek", {}, "admin", {}})
            .key;
    const qint64 tomato = s.scalar("SELECT C_ID FROM Q_ITEMS_INVENTORY WHERE StokKodu = 'K1'").toLongLong();
    // K1 is counted at 7000 GR against its 10000.
    counts.saveCount(tomato, {7000.0, std::nullopt}, false);
    QVERIFY(counts.fill(sheet, inventory::StockCountService::Fill::Manual).ok());

    // Every template reads its dataset without a complaint.
    auto& report = reports::mudy();
    report.setSession(&s);
    report.setTemplateFolders({QString::fromLocal8Bit(qgetenv("MANAGER_SOURCE_DIR")) + "/reports"});
    const auto render = [&](const QString& owner, const QString& dataset, const QString& name, const db::Query& q) {
        report.datasets().define(owner, dataset, q, &s);
        report.reset();
        report.setCaller(owner);
        QVERIFY2(report.load(name), qPrintable(name));
        const reports::Document doc = report.render();
        for (const auto& d : doc.diagnostics)
            QFAIL(qPrintable(name + ": " + d.toString()));
        QVERIFY(doc.pageCount() >= 1);
    };
    render(wn::stoksayim_frm, "sonsay", "sayimlistesibos", inventory::StockCountService::sheetQuery());
    render(wn::stoksayim_frm, "sonsay", "sayimlistesibos2", inventory::StockCountService::sheetQuery());
    // approved.number is the count number picked in the window below.
    const auto approved =
        counts.approve(sheet, {QDateTime::currentDateTime(), QDateTime::currentDateTime(), "admin", "Yiyecek"});

    QVERIFY(ui::windows().openCode(9520));
    auto* w = ui::windows().get<inventory::SayimagoredurumFrm>(wn::sayimagoredurum_frm);
    QVERIFY(w && w->isVisible());
    // Listing without a count number is refused.
    QTest::mouseClick(w->btnlistele, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString("Sayım Nosu Boş Olamaz"));
    // The one approved count is the only one offered.
    QCOMPARE(w->sayimno->rows().size(), 1);
    // Each radio button with the dataset and template it must print.
    const QList<std::tuple<QRadioButton*, QString, QString>> kinds{{w->durum, "es1", "sayimdurum"},
                                                                   {w->tutarsal, "tutarsal", "sayimmiktarsal"},
                                                                   {w->artieksi, "tutarsal", "sayimartieksi"},
                                                                   {w->devir, "devirler2", "stokdevir2"}};
    pickIn(w->sayimno, approved.number);
    for (const auto& [button, dataset, name] : kinds) {
        button->setFocus();
        // The button is chosen by keyboard, as a user would.
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY(button->isChecked());
        QTest::mouseClick(w->btnlistele, Qt::LeftButton);
        const ui::ReportRequest r = printed_.last();
        QCOMPARE(r.dataset, dataset);
        QCOMPARE(r.reportTemplate, name);
        // The printed query gives one row for sayimartieksi and stokdevir2 and two for the others;
        // the same request is then rendered.
        QCOMPARE(db::select(s, r.query).size(), name == "sayimartieksi" || name == "stokdevir2" ? 1 : 2);
        render(r.owner, r.dataset, r.reportTemplate, r.query);
    }
}

void TstCountWindows::otherProgramsCounts()
{
    auto& s = db_->session();
    // Counts written by another program into Q_ITEMS_INVENTORY2: Adet is the counted amount, kalan
    // the stock at the time.
    s.exec(
        "INSERT INTO Q_ITEMS_INVENTORY2 (tarih, Saat, StokKodu, StokAdi, Grup, department, AMBMIKTAR, Adet, kalan) "
        "VALUES ('2026-03-20 00:00:00', '10:00:00', 'K1', 'Domates', 'Sebze', 'Mutfak', 'GR', 9000, 10000)");
    s.exec(
        "INSERT INTO Q_ITEMS_INVENTORY2 (tarih, Saat, StokKodu, StokAdi, Grup, department, AMBMIKTAR, Adet, kalan) "
        "VALUES ('2026-03-20 00:00:00', '10:00:00', 'K2', 'Salça', 'Konserve', 'Mutfak', 'ADET', 10, 10)");
    auto* w = ui::windows().get<inventory::SayimonayFrm>(wn::sayimonay_frm);
    QVERIFY(w);
    ui::windows().open(wn::sayimonay_frm);
    QCOMPARE(w->grid->rowCount(), 2);
    // The background of a row's first cell.
    const auto colour = [&](int position) {
        return w->grid->model()->data(w->grid->model()->indexAt(position, 0), Qt::BackgroundRole);
    };
    QVERIFY(colour(0).isValid());   // 9000 against 10000
    QVERIFY(!colour(1).isValid());  // as the stock
    // Answered no: nothing happens.
    QTest::mouseClick(w->btnonay, Qt::LeftButton);
    QCOMPARE(w->grid->rowCount(), 2);
    dialogs_->answerYes();
    // Answered yes: the rows leave the grid, and K1's shortfall of 10000 − 9000 = 1000 GR goes out
    // as S.Tüketim, leaving 9000 in Q_KALANS.
    QTest::mouseClick(w->btnonay, Qt::LeftButton);
    QCOMPARE(dialogs_->shown.last().caption, QString("D I K K A T !!!"));
    QCOMPARE(w->grid->rowCount(), 0);
    QCOMPARE(s.scalar("SELECT Cikan FROM Q_ITEMS_MOV WHERE Islem = 'S.Tüketim'").toDouble(), 1000.0);
    QCOMPARE(s.scalar("SELECT kalan FROM Q_KALANS WHERE StokKodu = 'K1'").toDouble(), 9000.0);
}

// Pictures for a look by eye over a demo installation: a waste document with
// its lines, a count sheet being counted, and the counting list as PDF.
// Written when MANAGER_UI_SHOTS names a folder (run under Xvfb for the real
// window system's look).
void TstCountWindows::shots()
{
    // Skipped unless MANAGER_UI_SHOTS is set.
    const QString dir = qEnvironmentVariable("MANAGER_UI_SHOTS");
    if (dir.isEmpty())
        QSKIP("MANAGER_UI_SHOTS not set");
    QDir().mkpath(dir);
    // A fresh demo database replaces init's data, and the context is pointed at it so the windows
    // read it.
    db_ = TestDatabase::fresh();
    context_.setSession(&db_->session());
    pos::DemoScale scale;
    scale.days = 21;
    scale.billsPerDay = 80;
    // 21 days at 80 bills a day.
    pos::buildDemo(db_->session(), scale);

    auto* list = ui::windows().get<inventory::ZayilisteFrm>(wn::zayiliste_frm);
    list->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(list));
    QVERIFY(list->list->grid()->rowCount() > 0);
    QVERIFY(list->grab().save(dir + "/zayiliste_frm.png"));
    auto* doc = ui::windows().get<inventory::ZayidetayFrm>(wn::zayidetay_frm);
    ModalGuard guard(doc);
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(doc->isVisible());
        QTRY_COMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->tar));
        doc->resize(1250, 720);
        pickIn(doc->ad, "Domates");
        typeAndLeave(doc->m_ed, "1.5");
        // Events are processed before the grab so the window is painted.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        QVERIFY(doc->grab().save(dir + "/zayidetay_frm.png"));
        doc->close();
    });
    doubleClick(list->list->grid(), 0);
    list->close();

    QVERIFY(ui::windows().openCode(9100));
    auto* w = ui::windows().get<inventory::StoksayimFrm>(wn::stoksayim_frm);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    pickIn(w->dp, "Mutfak");
    pickIn(w->ct, "Yiyecek");
    w->sbittar->setDate(QDate::currentDate());
    QTest::mouseClick(w->btnyeni, Qt::LeftButton);
    QVERIFY(w->sheet() > 0);
    // Positions 2 and 4 of the demo sheet are counted: 3 in purchase units and 1250 in base units;
    // Down leaves each row.
    editCell(w->sonsayim, 2, "birimsay", "3");
    QTest::keyClick(w->sonsayim->view(), Qt::Key_Down);
    editCell(w->sonsayim, 4, "Olcusay", "1250");
    QTest::keyClick(w->sonsayim->view(), Qt::Key_Down);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QVERIFY(w->grab().save(dir + "/stoksayim_frm.png"));

    auto& report = reports::mudy();
    report.setSession(&db_->session());
    report.setTemplateFolders({QString::fromLocal8Bit(qgetenv("MANAGER_SOURCE_DIR")) + "/reports"});
    // The same dataset the count window prints its list from.
    report.datasets().define(wn::stoksayim_frm, "sonsay", inventory::StockCountService::sheetQuery(), &db_->session());
    report.reset();
    report.setCaller(wn::stoksayim_frm);
    QVERIFY(report.load("sayimlistesibos"));
    QString error;
    QVERIFY2(report.exportTo(dir + "/sayimlistesibos.pdf", &error), qPrintable(error));
    qInfo("pictures in %s", qPrintable(dir));
}

// The windows need widgets, so the full QApplication main is used.
QTEST_MAIN(TstCountWindows)
#include "tst_count_windows.moc"
