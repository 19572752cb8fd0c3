// The waybill and stock entry windows driven offscreen with scripted dialogs
// and real input: a waybill made from the list, typed with the keys, a line
// taken back with a double-click and saved; an invoiced waybill kept by the
// list; the waybill report through its template; a direct entry typed and
// deleted; weighed goods read from scale barcodes. Pictures of the waybill
// and the barcode entry are written when MANAGER_UI_SHOTS names a folder.
#include "accounts/carisec_frm.h"
#include "accounts/windows.h"
#include "demo.h"
#include "documents/barkodlustokgiris_frm.h"
#include "documents/documents.h"
#include "documents/frmirsaliyelist.h"
#include "documents/irsaliyelist_frm.h"
#include "documents/irsaliyerapor_frm.h"
#include "documents/line_figures.h"
#include "documents/stock_entry.h"
#include "documents/stokgiris_frm.h"
#include "documents/windows.h"
#include "ledger_check.h"
#include "production/windows.h"
#include "report_render.h"
#include "reports/report.h"
#include "test_db.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/lookup_box.h"
#include "ui/window_registry.h"
#include "window_input.h"
#include "window_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using documents::DocumentClass;
using documents::DocumentService;
using testsupport::doubleClick;
using testsupport::lastShown;
using testsupport::ModalGuard;
using testsupport::pickIn;
using testsupport::press;
using testsupport::typeAndLeave;
using testsupport::typeText;

namespace {

void tick(QCheckBox* box)
{
    // Clicks 6 pixels in from the left edge, halfway down, so the toggle goes through real mouse
    // input.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// A picture of the window for a look by eye, when asked for.
void picture(QWidget* w, const QString& name)
{
    // Without the variable nothing is written, so ordinary runs make no files.
    const QString dir = qEnvironmentVariable("MANAGER_UI_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // Several event rounds let pending layout and paint events finish before grab() copies the
    // widget.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QVERIFY(w->grab().save(dir + "/" + name + ".png"));
}

// Picks the item in the lookup, then types the quantity and price, leaving each box so its edit is
// taken.
void typeLine(documents::IrsaliyelistFrm* doc, const QString& item, const QString& quantity, const QString& price)
{
    pickIn(doc->line->ad, item);
    typeAndLeave(doc->line->m_ed, quantity);
    typeAndLeave(doc->line->f_ed, price);
}

}  // namespace

class TstWaybillWindows : public testsupport::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void waybillTypedFromTheList();
    void invoicedWaybillIsNotDeleted();
    void reportNeedsBothDatesAndPrints();
    void directEntryTypedAndDeleted();
    void weighedGoodsReadFromBarcodes();
    void shotsOverTheDemo();

private:
    // Builds and posts a waybill through DocumentService, with no window involved, and returns its
    // key.
    QString savedWaybill(const QString& number);
};

void TstWaybillWindows::init()
{
    // The windows run as admin, which is the name the saved waybill's emp is checked against.
    startWindows(QStringLiteral("admin"));
    auto& s = db_->session();
    for (const char* d : {"Ana Depo", "Mutfak"})
        s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES (:d)", {{"d", QString::fromUtf8(d)}});
    s.exec("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES ('320.01.001', 'Tedarikçi A', 'Tedarikçi')");
    // The cash desk and payment type the waybill header later picks with "Merkez" and "NAKIT".
    s.exec("INSERT INTO Q_KASA (KASAADI, KASANO) VALUES ('Merkez Kasa', '1')");
    s.exec("INSERT INTO Q_ODEMETIPI (odemetipi) VALUES ('NAKIT')");
    // Four cards: three are typed into the waybill by name, and 20012 is the weighed item read
    // from barcodes.
    for (const char* item : {"('K1', 'Domates', 'Sebze', 'KG', 'GR', 1000, 4.72, 18, 0)",
                             "('K2', 'Salatalık', 'Sebze', 'KG', 'GR', 1000, 3.54, 18, 0)",
                             "('K3', 'Zeytinyağı', 'Yağ', 'LT', 'ML', 1000, 216, 8, 0)",
                             "('20012', 'Kıyma', 'Et', 'KG', 'KG', 1, 400, 1, 0)"})
        s.exec(QString("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, URUN) VALUES ") +
               QString::fromUtf8(item));
    // The same scale layout as the service test: "2001201250" is code 20012 with 01 kilos and 250
    // grams.
    s.exec("INSERT INTO Q_TERAZI_PAR (Baslama, stokkodu, kilo, gram, barkodsayisi) VALUES (1, 5, 2, 3, 13)");
    // The registry gets the context before the windows are registered and opened.
    ui::windows().setContext(&context_);
    documents::registerWindows(ui::windows());
    accounts::registerWindows(ui::windows());
    production::registerWindows(ui::windows());
}

void TstWaybillWindows::cleanup()
{
    QString why;
    // Checked after each test, before the windows stop, on the session they wrote through.
    QVERIFY2(testsupport::balancesMatchLedger(db_->session(), &why), qPrintable(why));
    stopWindows();
}

// A saved waybill of 10 KG of tomatoes at 5.00, paid from the main desk.
QString TstWaybillWindows::savedWaybill(const QString& number)
{
    DocumentService waybills(db_->session(), DocumentClass::Waybill);
    const QString key = waybills.create();
    core::Record h;
    h.set("Tarih", QDate(2026, 3, 10));
    h.set("saat", QTime(9, 30));
    h.set("tur", "Alış");
    h.set("Department", "Ana Depo");
    h.set("HESADI", "Tedarikçi A");
    h.set("irsno", number);
    h.set("KASAADI", "Merkez Kasa");
    h.set("odemetipi", "NAKIT");
    // The line starts as a copy of the header, so it carries the same date, kind, department and
    // supplier.
    core::Record l = h;
    for (const auto& [c, v] : QList<std::pair<QString, QVariant>>{{"StokKodu", "K1"},
                                                                  {"StokAdi", "Domates"},
                                                                  {"Adet", 10.0},
                                                                  {"BIRIMMIK", 10000.0},
                                                                  {"Fiyat", 5.0},
                                                                  {"Tutar", 50.0},
                                                                  {"Kdv", 18.0}})
        l.set(c, v);
    // A failure here only warns; the tests using the key then fail on what they find.
    if (!waybills.addLine(key, l).ok() || !waybills.save(key, h, "admin").posted)
        qWarning() << "waybill not made";
    return key;
}

void TstWaybillWindows::waybillTypedFromTheList()
{
    auto& s = db_->session();
    // openCode(303) must leave the waybill list visible, as checked just below.
    QVERIFY(ui::windows().openCode(303));
    auto* list = ui::windows().get<documents::FrmIrsaliyeList>(wn::frmIrsaliyeList);
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->windowTitle(), QString("Irsaliye Listesi"));
    QCOMPARE((QStringList{list->btnekle->text(), list->btnsil->text(), list->btnrapor->text(), list->btnkapat->text()}),
             (QStringList{"&Ekle", "Sil", "Rapor", "Kapat"}));
    auto* doc = ui::windows().get<documents::IrsaliyelistFrm>(wn::irsaliyelist_frm);
    auto* picker = ui::windows().get<accounts::CarisecFrm>(wn::carisec_frm);

    // ran is set only at the script's end, so a script that stopped early fails the check after
    // the click.
    bool ran = false;
    ModalGuard guard(doc);
    // Queued before the click on btnekle: the click returns only after the document window has
    // closed, so this script runs during the click and drives that window.
    QTimer::singleShot(0, this, [&] {
        // The window gets its key once the new waybill is made; waiting for it means the document
        // is ready.
        QTRY_VERIFY(!doc->key().isEmpty());
        QCOMPARE(doc->windowTitle(), QString("Alış Irsaliyesi Giriş Detay Değişiklik"));
        QCOMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->header->tar));
        // What the invoice has and the waybill has not.
        for (QWidget* absent :
             {static_cast<QWidget*>(doc->header->drm), static_cast<QWidget*>(doc->header->vadetar),
              static_cast<QWidget*>(doc->header->btnirsaliye), static_cast<QWidget*>(doc->line->kod),
              static_cast<QWidget*>(doc->line->kdvdahil), static_cast<QWidget*>(doc->line->fiyatguncelleme)})
            QVERIFY2(!absent->isVisibleTo(doc), qPrintable(absent->objectName()));
        QCOMPARE(doc->btntamam->text(), QString("&Tamam F10"));
        // Queued before F12 so that it runs while the account picker opened by F12 waits; it types
        // part of the name and confirms with Return.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(picker->isVisible());
            typeText(picker->hesapadi, "Tedar");
            QTest::keyClick(picker->hesapadi, Qt::Key_Return);
        });
        press(doc, Qt::Key_F12);
        // Back from the picker, the keys must go to the document again, so it is activated and
        // waited for.
        doc->activateWindow();
        QTRY_VERIFY(doc->isActiveWindow());
        QCOMPARE(doc->header->cari->text(), QString("Tedarikçi A"));
        pickIn(doc->header->tur, "Alış");
        pickIn(doc->header->depa, "Ana");
        typeAndLeave(doc->header->nosu, "W-100");
        pickIn(doc->header->kasa, "Merkez");
        pickIn(doc->header->odetip, "NAKIT");

        // 10 × 5.00 at 18 % on an empty waybill: 50 / 9 / 59.
        typeLine(doc, "Domates", "10", "5");
        // F5 adds the typed line to the grid.
        press(doc, Qt::Key_F5);
        QCOMPARE(doc->detay->rowCount(), 1);
        QCOMPARE(
            (QList<double>{doc->header->tutar->value(), doc->header->kdvtutari->value(), doc->header->toplam->value()}),
            (QList<double>{50, 9, 59}));
        // A discounted line: "Iskonto Tutarı" adds up the discount.
        typeLine(doc, "Salatalık", "2", "3");
        typeAndLeave(doc->line->isk1, "10");
        press(doc, Qt::Key_F5);
        // 2 × 3 = 6 with 10 % off gives a 0.6 discount.
        QCOMPARE(doc->header->iskon->value(), 0.6);
        typeLine(doc, "Zeytinyağı", "1", "200");
        // The add button does what F5 does.
        QTest::mouseClick(doc->line->btnekle, Qt::LeftButton);
        QCOMPARE(doc->detay->rowCount(), 3);
        // The cucumber line is 5.4 plus 18 %, 6.37 after rounding; the oil is 200 plus 8 %, 216.
        QCOMPARE(doc->header->toplam->value(), 59 + 6.37 + 216);
        doc->detay->setCurrentPosition(0);
        picture(doc, "irsaliyelist_frm");

        // A double-click takes the first line back into the boxes.
        doubleClick(doc->detay, 0);
        // The line leaves the grid and the totals, so only 6.37 + 216 remain, while its values
        // wait in the boxes with focus on the quantity.
        QCOMPARE(doc->detay->rowCount(), 2);
        QCOMPARE(doc->header->toplam->value(), 6.37 + 216);
        QCOMPARE(doc->line->ad_ed->text(), QString("Domates"));
        QCOMPARE(doc->line->m_ed->value(), 10.0);
        QCOMPARE(doc->line->f_ed->value(), 5.0);
        QCOMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->line->m_ed));
        typeAndLeave(doc->line->m_ed, "12");
        press(doc, Qt::Key_F5);
        QCOMPARE(doc->detay->rowCount(), 3);
        // 12 × 5 = 60, plus 18 %, is 70.8.
        QCOMPARE(doc->header->toplam->value(), 70.8 + 6.37 + 216);
        // "Stok Si&l" removes the current line, the oil.
        doc->detay->setCurrentPosition(1);
        QTest::mouseClick(doc->btnsil, Qt::LeftButton);
        QCOMPARE(doc->detay->rowCount(), 2);
        QCOMPARE(doc->header->toplam->value(), 70.8 + 6.37);

        // F10 saves and closes the window, which ends the click above.
        press(doc, Qt::Key_F10);
        ran = true;
    });
    QTest::mouseClick(list->btnekle, Qt::LeftButton);
    QVERIFY(ran);
    QVERIFY(!doc->isVisible());
    // A save that goes through shows no dialog; any shown texts are printed on failure.
    QVERIFY2(dialogs_->shown.isEmpty(), qPrintable(dialogs_->texts().join(" | ")));

    const auto h = s.selectOne("SELECT * FROM Q_WAYBIL");
    QCOMPARE(h->text("irsno"), QString("W-100"));
    QCOMPARE(h->text("HESNO"), QString("320.01.001"));
    QCOMPARE(h->text("emp"), QString("admin"));
    // 70.8 + 6.37 = 77.17.
    QCOMPARE(h->number("Toplam"), 77.17);
    QCOMPARE(h->number("odenek"), 0.0);  // the discount box is not stored
    const QString key = h->text("irs_key");
    const auto account = s.selectOne("SELECT * FROM Q_CUSTOMER_DETAILS WHERE irsno = :k", {{"k", key}});
    // The supplier's account rows net to zero, while the cash desk row carries the whole 77.17 as
    // Borc.
    QCOMPARE(account->number("Borc") + account->number("Alacak"), 0.0);
    QCOMPARE(s.scalar("SELECT Borc FROM Q_KASA_DETAY WHERE FDETAY = :k", {{"k", key}}).toDouble(), 77.17);
    // The list shows it, its total in the footer.
    ui::DataGrid* grid = list->list->grid();
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->valueAt(0, "irsno").toString(), QString("W-100"));
    // The footer writes the total with a comma as the decimal separator.
    QCOMPARE(grid->footerText("Toplam"), QString("77,17"));
}

void TstWaybillWindows::invoicedWaybillIsNotDeleted()
{
    auto& s = db_->session();
    const QString paid = savedWaybill("W-1");
    const QString invoiced = savedWaybill("W-2");
    DocumentService invoices(s, DocumentClass::PurchaseInvoice);
    invoices.setClock([] { return QDateTime::currentDateTime().addSecs(5); });
    // pullWaybill takes W-2 into a new purchase invoice; from then on the list refuses to delete
    // it.
    QVERIFY(invoices.pullWaybill(invoices.create(), invoiced, "admin").ok());

    QVERIFY(ui::windows().openCode(303));
    auto* list = ui::windows().get<documents::FrmIrsaliyeList>(wn::frmIrsaliyeList);
    ui::DataGrid* grid = list->list->grid();
    QCOMPARE(grid->rowCount(), 2);
    QVERIFY(grid->locate("irs_key", invoiced));
    // The confirmation is answered yes in advance; the refusal comes after it.
    dialogs_->answerYes();
    QTest::mouseClick(list->btnsil, Qt::LeftButton);
    QCOMPARE(dialogs_->shown.first().text,
             QString("Seçili Irsaliye ye ait tüm bilgileri\r\nsilmek istediğinize emin misiniz?"));
    // After the yes, a second message names the invoice, and the waybill and its movement row
    // stay.
    QVERIFY(lastShown(dialogs_).contains("Faturaya Aktarılmış"));
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE irsno = :k", {{"k", invoiced}}).toInt(), 1);

    // The paid one goes with its account and cash rows.
    QVERIFY(grid->locate("irs_key", paid));
    // Each delete asks again, so yes is queued once more.
    dialogs_->answerYes();
    QTest::mouseClick(list->btnsil, Qt::LeftButton);
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE irsno = :k", {{"k", paid}}).toInt(), 0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KASA_DETAY WHERE FDETAY = :k", {{"k", paid}}).toInt(), 0);
}

void TstWaybillWindows::reportNeedsBothDatesAndPrints()
{
    auto& s = db_->session();
    savedWaybill("W-1");
    QVERIFY(ui::windows().openCode(303));
    auto* list = ui::windows().get<documents::FrmIrsaliyeList>(wn::frmIrsaliyeList);
    QTest::mouseClick(list->btnrapor, Qt::LeftButton);
    auto* report = ui::windows().get<documents::IrsaliyeraporFrm>(wn::irsaliyerapor_frm);
    QVERIFY(report && report->isVisible());
    QCOMPARE(report->windowTitle(), QString("Irsaliye Raporları"));
    QCOMPARE(report->btnyazdir->text(), QString("Yazdır"));
    // The report window has no close button.
    QVERIFY(!report->btnclose);
    QCOMPARE(report->tur->currentIndex(), -1);  // no kind chosen at first

    report->bastar->setDate(QDate(2026, 3, 1));
    // The end date emptied with the keyboard: one date alone is refused.
    report->bittar->setFocus();
    report->bittar->selectAll();
    // Delete on the selected text empties the date box, which isEmpty then reports.
    QTest::keyClick(report->bittar, Qt::Key_Delete);
    QVERIFY(report->bittar->isEmpty());
    QTest::mouseClick(report->btnyazdir, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString("Başlangıç ve Bitiş Tarihi Boş Olamaz !!!"));
    // printed_ collects print requests, so an empty list means nothing was printed.
    QVERIFY(printed_.isEmpty());

    report->bittar->setDate(QDate(2026, 3, 31));
    // Picking by "320" finds the supplier by its account number, and the box shows that number.
    pickIn(report->cari, "320");
    QCOMPARE(report->cari->text(), QString("320.01.001"));
    report->tur->setFocus();
    // Typing a letter into the combo selects the first kind starting with it.
    QTest::keyClicks(report->tur, "A");
    QCOMPARE(report->tur->currentText(), QString("Alış"));
    QTest::mouseClick(report->btnyazdir, Qt::LeftButton);
    QCOMPARE(printed_.size(), 1);
    const ui::ReportRequest r = printed_.first();
    QCOMPARE(r.reportTemplate, QString("irsaliye_detay"));
    QCOMPARE(r.dataset, QString("irsaliyerapor"));
    // The request's query, run on the session, finds the single line of W-1.
    QCOMPARE(db::select(s, r.query).size(), 1);

    // The request is rendered through its template; any diagnostic fails the test.
    const reports::Document doc = testsupport::renderRequest(s, r);
    for (const auto& d : doc.diagnostics)
        QFAIL(qPrintable(d.toString()));
    QCOMPARE(doc.pageCount(), 1);
    const QString page = doc.texts(0).join('\n');
    // "59,00" is W-1's 50 plus 18 % VAT, written with a comma.
    for (const char* text : {"Irsaliye Raporları", "Dönem: 01.03.2026 - 31.03.2026   İşlem: Alış", "Tedarikçi A",
                             "Irsaliye No: W-1", "Domates", "Tedarikçi A Toplamı", "59,00", "Genel Toplam (1 kalem)"})
        QVERIFY2(page.contains(QString::fromUtf8(text)), text);
}

void TstWaybillWindows::directEntryTypedAndDeleted()
{
    auto& s = db_->session();
    // openCode(305) must leave the direct entry window visible, as checked below.
    QVERIFY(ui::windows().openCode(305));
    auto* w = ui::windows().get<documents::StokgirisFrm>(wn::stokgiris_frm);
    QVERIFY(w && w->isVisible());
    // The offscreen platform activates no window by itself: the keys go to the active one.
    w->activateWindow();
    QTRY_VERIFY(w->isActiveWindow());
    QCOMPARE(w->windowTitle(), QString("Stok Giriş"));
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->depart));

    // The price first, then the department.
    pickIn(w->ad, "Domates");
    typeAndLeave(w->m_ed, "3");
    // The price box is emptied so that the first add meets the price check.
    w->f_ed->clear();
    QTest::mouseClick(w->btnekle, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString("Fiyat Boş Olamaz!!!"));
    typeAndLeave(w->f_ed, "10");
    QTest::mouseClick(w->btnekle, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString("Departman Boş Olamaz!!!"));
    // After the department refusal, the focus goes back to the department box.
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->depart));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV").toInt(), 0);

    pickIn(w->depart, "Ana");
    // 3 × 10.00 typed without its 8 % VAT: the line's price is 10.80.
    typeAndLeave(w->k_ed, "8");
    tick(w->kdvharic);
    QTest::mouseClick(w->btnekle, Qt::LeftButton);
    // Still only the two refusals: a line that goes in shows no message.
    QCOMPARE(dialogs_->shown.size(), 2);
    QCOMPARE(w->liste->rowCount(), 1);
    QCOMPARE(w->liste->valueAt(0, "Fiyat").toDouble(), 10.8);
    QCOMPARE(w->liste->valueAt(0, "Giren").toDouble(), 3000.0);
    // The boxes are cleared for the next line and the focus returns to the item.
    QVERIFY(w->s_ed->text().isEmpty());
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->ad));
    // The card takes the line's price with VAT, as in the service test.
    QCOMPARE(s.scalar("SELECT AFIYAT FROM Q_ITEMS WHERE KODU = 'K1'").toDouble(), 10.8);

    // Picking an item shows its stock per department.
    pickIn(w->ad, "Domates");
    QCOMPARE(w->kalan->rowCount(), 1);
    // 3 KG × 1000 GR, all in Ana Depo.
    QCOMPARE(w->kalan->valueAt(0, "kalan").toDouble(), 3000.0);

    // An entry of last week shows only among "Eski Kayıtlar".
    core::Record older;
    for (const auto& [c, v] : QList<std::pair<QString, QVariant>>{{"Department", "Mutfak"},
                                                                  {"tarih", QDate::currentDate().addDays(-7)},
                                                                  {"StokKodu", "K2"},
                                                                  {"StokAdi", "Salatalık"},
                                                                  {"Adet", 1.0},
                                                                  {"BIRIMMIK", 1000.0},
                                                                  {"Fiyat", 3.0},
                                                                  {"Kdv", 18.0},
                                                                  {"keepCardPrice", true}})
        older.set(c, v);
    // Written through a service of its own with the real date seven days back, and with
    // keepCardPrice so the card's price is left alone.
    QVERIFY(documents::StockEntryService(s).add(older).ok());
    // btneski widens the list to older entries, so today's and last week's both show.
    QTest::mouseClick(w->btneski, Qt::LeftButton);
    QCOMPARE(w->liste->rowCount(), 2);
    w->close();
    QVERIFY(ui::windows().openCode(305));
    w->activateWindow();
    QTRY_VERIFY(w->isActiveWindow());
    QCOMPARE(w->liste->rowCount(), 1);  // opened again: today's

    // A double-click asks, then deletes the entry.
    dialogs_->answerYes();
    // The double-click goes to the only row listed, today's.
    doubleClick(w->liste, 0);
    QCOMPARE(dialogs_->shown.last().caption, QString("D I K K A T"));
    QCOMPARE(lastShown(dialogs_), QString("Seçili Stok Giriş Hareketi Silinsin mi ?"));
    QCOMPARE(w->liste->rowCount(), 0);
    // Only last week's entry is left.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV").toInt(), 1);
}

void TstWaybillWindows::weighedGoodsReadFromBarcodes()
{
    auto& s = db_->session();
    // This window is opened by its name rather than by a code.
    ui::windows().open(wn::barkodlustokgiris_frm);
    auto* w = ui::windows().get<documents::BarkodlustokgirisFrm>(wn::barkodlustokgiris_frm);
    QVERIFY(w && w->isVisible());
    w->activateWindow();
    QTRY_VERIFY(w->isActiveWindow());
    QCOMPARE(w->windowTitle(), QString("Stok Giriş"));
    QCOMPARE(w->sayfalar->tabText(0), QString("Terazili Stok Giriş"));
    QCOMPARE(w->sayfalar->tabText(1), QString("Transfer"));

    documents::ScaleEntryPage* in = w->giris;
    pickIn(in->depart, "Ana");
    // Eight characters are no scale's barcode: nothing is read.
    typeAndLeave(in->barkod, "20012012");
    QVERIFY(in->s_ed->text().isEmpty());
    typeAndLeave(in->barkod, "2001201250");
    QCOMPARE(in->s_ed->text(), QString("20012"));
    QCOMPARE(in->ad_ed->text(), QString("Kıyma"));
    // The quantity box shows the kilo and gram digits as read, 01 and 250.
    QCOMPARE(in->m_ed->text(), QString("01.250"));
    picture(w, "barkodlustokgiris_frm");
    QTest::mouseClick(in->btnekle, Qt::LeftButton);
    QVERIFY2(dialogs_->shown.isEmpty(), qPrintable(dialogs_->texts().join(" | ")));
    // After the add, the barcode box is cleared and gets the focus for the next scan.
    QVERIFY(in->barkod->text().isEmpty());
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(in->barkod));
    QCOMPARE(s.scalar("SELECT Giren FROM Q_ITEMS_MOV WHERE department = 'Ana Depo'").toDouble(), 1.25);
    // An unknown code writes nothing.
    typeAndLeave(in->barkod, "9999901250");
    QTest::mouseClick(in->btnekle, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString("STOKAD Boş Olamaz!!!"));
    // Still only the one movement from the first scan.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV").toInt(), 1);

    // "Transfer": 2 kg from the store to the kitchen.
    w->sayfalar->setCurrentIndex(1);
    // The transfer page is a second ScaleEntryPage with its own boxes and a target department.
    documents::ScaleEntryPage* move = w->aktar;
    pickIn(move->depart, "Ana");
    typeAndLeave(move->barkod, "2001202000");
    QTest::mouseClick(move->btnekle, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString("Departman Boş Olamaz!!!"));
    // The refusal moves the focus to the empty target box.
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(move->hedef));
    pickIn(move->hedef, "Mutfak");
    typeAndLeave(move->barkod, "2001202000");
    QTest::mouseClick(move->btnekle, Qt::LeftButton);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE Islem = 'Transfer'").toInt(), 2);
    QCOMPARE(s.scalar("SELECT kalan FROM Q_KALANS WHERE department = 'Mutfak'").toDouble(), 2.0);
    // 1.25 received minus 2 moved out leaves -0.75.
    QCOMPARE(s.scalar("SELECT kalan FROM Q_KALANS WHERE department = 'Ana Depo'").toDouble(), 1.25 - 2.0);
}

// Pictures of a waybill of three lines and of the barcode entry over a demo
// installation, written when MANAGER_UI_SHOTS names a folder (run under Xvfb
// for the real window system's look).
void TstWaybillWindows::shotsOverTheDemo()
{
    if (qEnvironmentVariable("MANAGER_UI_SHOTS").isEmpty())
        QSKIP("MANAGER_UI_SHOTS not set");
    // The windows made over the test database are dropped before the database is replaced; the
    // context then gets the new session and the windows are registered again.
    ui::windows().reset();
    db_ = testsupport::TestDatabase::fresh();
    context_.setSession(&db_->session());
    auto& s = db_->session();
    pos::DemoScale scale;
    scale.days = 7;
    scale.billsPerDay = 40;
    // Seven days of demo data at 40 bills a day.
    pos::buildDemo(s, scale);
    ui::windows().setContext(&context_);
    documents::registerWindows(ui::windows());
    accounts::registerWindows(ui::windows());
    production::registerWindows(ui::windows());

    // Three items of the demo's vegetables and dry goods from its first supplier.
    const db::RowSet items = s.select("SELECT * FROM Q_STOKLIST WHERE AFIYAT > 0 ORDER BY GRUP, ADI LIMIT 3");
    // The query takes the first three cards with a price, ordered by group and name.
    QCOMPARE(items.size(), 3);
    const auto supplier = s.selectOne("SELECT HESADI FROM Q_CUSTOMER WHERE HESNO LIKE '320%' ORDER BY HESNO LIMIT 1");
    const auto store = s.selectOne("SELECT DEPARTMENT FROM Q_DEPARTMENT ORDER BY DEPO_ID LIMIT 1");
    QVERIFY(supplier && store);
    DocumentService waybills(s, DocumentClass::Waybill);
    const QString key = waybills.create();
    core::Record h;
    h.set("Tarih", QDate::currentDate());
    h.set("tur", "Alış");
    h.set("Department", store->text("DEPARTMENT"));
    h.set("HESADI", supplier->text("HESADI"));
    h.set("irsno", "IRS-2026-0412");
    // The three lines get quantities of 4, 10 and 16.
    double quantity = 4;
    for (const db::Row& item : items) {
        core::Record l = h;
        l.set("StokKodu", item.text("KODU"));
        l.set("StokAdi", item.text("ADI"));
        l.set("Grup", item.text("GRUP"));
        l.set("Birim", item.text("BIRIM"));
        l.set("Olcu", item.text("AMBMIKTAR").trimmed());
        l.set("Adet", quantity);
        // BIRIMMIK is the quantity times the card's BIRIMAGR.
        l.set("BIRIMMIK", quantity * item.number("BIRIMAGR"));
        // The line's price is netPurchasePrice of the card's AFIYAT and KDV.
        l.set("Fiyat", documents::netPurchasePrice(item.number("AFIYAT"), item.number("KDV")));
        l.set("Kdv", item.number("KDV"));
        QVERIFY(waybills.addLine(key, l).ok());
        quantity += 6;
    }
    QVERIFY(waybills.save(key, h, "admin").posted);
    QVERIFY(ui::windows().openCode(303));
    auto* list = ui::windows().get<documents::FrmIrsaliyeList>(wn::frmIrsaliyeList);
    // The list is placed on the new waybill; openKey below then opens that key.
    QVERIFY(list->list->grid()->locate("irs_key", key));
    auto* doc = ui::windows().get<documents::IrsaliyelistFrm>(wn::irsaliyelist_frm);
    ModalGuard guard(doc);
    bool ran = false;
    // Queued before openKey, which returns only after the window closes; the script waits for the
    // three lines, takes the picture and closes the window.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(doc->detay->rowCount() == 3);
        doc->resize(1150, 720);
        picture(doc, "irsaliyelist_frm_demo");
        doc->close();
        ran = true;
    });
    list->openKey(key);
    QVERIFY(ran);
    list->close();

    // A scale layout for the demo's codes: the code, then 2 + 3 digits of weight.
    const db::Row item = items[0];
    // The demo's codes differ from 20012, so the layout is replaced: the code length is taken from
    // the first item, followed by 2 digits of kilos and 3 of grams.
    s.exec("DELETE FROM Q_TERAZI_PAR");
    s.exec("INSERT INTO Q_TERAZI_PAR (Baslama, stokkodu, kilo, gram, barkodsayisi) VALUES (1, :c, 2, 3, 13)",
           {{"c", item.text("KODU").size()}});
    ui::windows().open(wn::barkodlustokgiris_frm);
    auto* w = ui::windows().get<documents::BarkodlustokgirisFrm>(wn::barkodlustokgiris_frm);
    w->activateWindow();
    QTRY_VERIFY(w->isActiveWindow());
    pickIn(w->giris->depart, store->text("DEPARTMENT"));
    // The code followed by 02375 reads as 02 kilos and 375 grams, 2.375 kg.
    typeAndLeave(w->giris->barkod, item.text("KODU") + "02375");
    QCOMPARE(w->giris->s_ed->text(), item.text("KODU"));
    picture(w, "barkodlustokgiris_frm_demo");
}

QTEST_MAIN(TstWaybillWindows)
#include "tst_waybill_windows.moc"
