// The purchase invoice windows driven offscreen with scripted dialogs and
// real input: an invoice made from the list and typed line by line with the
// keys, a refused save, a waybill pulled in only on an explicit pick, deleting
// from the list, and the invoice report through its template.
#include "accounts/carisec_frm.h"
#include "accounts/windows.h"
#include "documents/document_header_panel.h"
#include "documents/document_line_panel.h"
#include "documents/documents.h"
#include "documents/faturadetay_frm.h"
#include "documents/faturalistesi_frm.h"
#include "documents/faturarapor_frm.h"
#include "documents/irsaliyesec_frm.h"
#include "documents/windows.h"
#include "ledger_check.h"
#include "production/transfer_frm.h"
#include "production/windows.h"
#include "report_render.h"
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

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

using documents::DocumentClass;
using documents::DocumentService;
using testsupport::lastShown;
using testsupport::TestDatabase;

using testsupport::doubleClick;
using testsupport::ModalGuard;
using testsupport::pickIn;
using testsupport::press;
using testsupport::typeAndLeave;
using testsupport::typeText;

namespace {


// A click on a check box's square.
void tick(QCheckBox* box)
{
    // Clicks six pixels in from the left edge at half the height, where the check square sits,
    // instead of at the widget's centre, which is where QTest clicks by default.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The line the user types: an item picked by name, a quantity and a price.
void typeLine(documents::FaturadetayFrm* doc, const QString& quantity, const QString& price)
{
    // The QCOMPARE below checks that picking the item moves the cursor straight to the quantity
    // box. A failing QCOMPARE returns only from this helper, so the calling test goes on after the
    // failure is recorded.
    pickIn(doc->line->ad, "Domates");
    QCOMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->line->m_ed));
    typeAndLeave(doc->line->m_ed, quantity);
    typeAndLeave(doc->line->f_ed, price);
}

}  // namespace

// Each slot drives the real windows through the registry and then checks the database. It uses
// db_, context_, dialogs_ and printed_ from the WindowTest base. Dialogs are answered by script
// through dialogs_, and report requests are collected in printed_ instead of being printed.
class TstDocumentsWindows : public testsupport::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void invoiceTypedFromTheList();
    void refusedSaveKeepsTheInput();
    void waybillPulledOnAnExplicitPick();
    void listOpensAndDeletes();
    void reportPrintsTheLines();

private:
    QString invoiceWithLine(const QString& number, const QString& state);

};

// Runs before every test slot, so each test starts from the same seed. The seed is two
// departments, one supplier account, one cash box, one payment type and one item card.
void TstDocumentsWindows::init()
{
    startWindows(QStringLiteral("admin"));
    context_.setBranchCode(QStringLiteral("0"));
    auto& s = db_->session();
    // "Ana Depo" is picked by its prefix in the typed invoice, and "Mutfak" is the department that
    // the waybill carries into the invoice header.
    for (const char* d : {"Ana Depo", "Mutfak"})
        s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES (:d)", {{"d", QString::fromUtf8(d)}});
    s.exec("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES ('320.01.001', 'Tedarikçi A', 'Tedarikçi')");
    s.exec("INSERT INTO Q_KASA (KASAADI, KASANO) VALUES ('Merkez Kasa', '1')");
    s.exec("INSERT INTO Q_ODEMETIPI (odemetipi) VALUES ('NAKIT')");
    // The card's values drive the numbers the tests expect. A price of 4.72 with 18 % VAT is
    // proposed as 4.72 / 1.18 = 4.00, and 1000 GR per KG turns 10 KG into 10000.
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, BARKOD, URUN) "
        "VALUES ('K1', 'Domates', 'Sebze', 'KG', 'GR', 1000, 4.72, 18, '8690001', 0)");
    // The context is handed to the registry before the three modules register their windows. The
    // list, detail, picker, report and transfer windows used below come from these registrations.
    ui::windows().setContext(&context_);
    documents::registerWindows(ui::windows());
    accounts::registerWindows(ui::windows());
    production::registerWindows(ui::windows());
}

void TstDocumentsWindows::cleanup()
{
    // After every test the account balances must agree with the ledger. If they do not, the reason
    // filled into `why` becomes the failure message, and only then are the windows stopped.
    QString why;
    QVERIFY2(testsupport::balancesMatchLedger(db_->session(), &why), qPrintable(why));
    stopWindows();
}

// A purchase invoice of one line of 10 KG at 5.00, saved in `state`.
QString TstDocumentsWindows::invoiceWithLine(const QString& number, const QString& state)
{
    // Builds the invoice through the service rather than the windows, so that the window tests
    // start from known stored data.
    DocumentService invoices(db_->session(), DocumentClass::PurchaseInvoice);
    const QString key = invoices.create();
    core::Record h;
    h.set("tarih", QDate(2026, 3, 10));
    h.set("saat", QTime(9, 30));
    h.set("tur", "Alış");
    h.set("Department", "Ana Depo");
    h.set("HESADI", "Tedarikçi A");
    h.set("fatno", number);
    h.set("Durum", state);
    // The line starts as a copy of the header fields, so it carries the same date, department and
    // account. The line columns are then laid over it. 10 KG is stored as 10 × 1000 = 10000 base
    // units, and 10 × 5.00 gives a Tutar of 50.
    core::Record l = h;
    for (const auto& [c, v] : QList<std::pair<QString, QVariant>>{{"StokKodu", "K1"},
                                                                  {"StokAdi", "Domates"},
                                                                  {"Adet", 10.0},
                                                                  {"BIRIMMIK", 10000.0},
                                                                  {"Fiyat", 5.0},
                                                                  {"Tutar", 50.0},
                                                                  {"Kdv", 18.0}})
        l.set(c, v);
    const auto added = invoices.addLine(key, l);
    // A refused line only logs a warning, so a caller sees the problem later through its own
    // checks on row counts.
    if (!added.ok())
        qWarning() << "line refused:" << added.message() << added.field();
    // With an empty state the invoice is created and given its line but is never saved; the
    // waybill test relies on this.
    if (!state.isEmpty())
        invoices.save(key, h, "admin");
    return key;
}

void TstDocumentsWindows::invoiceTypedFromTheList()
{
    auto& s = db_->session();
    // Code 302 opens the purchase invoice list; the window title checked below confirms it.
    QVERIFY(ui::windows().openCode(302));
    auto* list = ui::windows().get<documents::FaturalistesiFrm>(wn::faturalistesi_frm);
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->windowTitle(), QString("Alış Faturaları"));
    auto* doc = ui::windows().get<documents::FaturadetayFrm>(wn::faturadetay_frm);
    // Both windows are fetched now so that the scripted steps can reach them once they are shown.
    auto* picker = ui::windows().get<accounts::CarisecFrm>(wn::carisec_frm);

    bool ran = false;
    ModalGuard guard(doc);
    // The timer is queued before the click at the end of the test. The click opens the invoice
    // modally, so the timer fires inside the invoice's own event loop and the scripted typing runs
    // while the window waits for input.
    QTimer::singleShot(0, this, [&] {
        // The new invoice's key is assigned after the window opens, so the script waits for it.
        // The cursor must start in the date box, with today's date.
        QTRY_VERIFY(!doc->key().isEmpty());
        QCOMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->header->tar));
        QCOMPARE(doc->header->tar->date(), QDate::currentDate());
        // F12: the account picker; Enter takes the account the name starts.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(picker->isVisible());
            typeText(picker->hesapadi, "Tedar");
            QTest::keyClick(picker->hesapadi, Qt::Key_Return);
        });
        press(doc, Qt::Key_F12);
        // The offscreen platform does not give the window back its activation.
        doc->activateWindow();
        QTRY_VERIFY(doc->isActiveWindow());
        QCOMPARE(doc->header->cari->text(), QString("Tedarikçi A"));
        QCOMPARE(doc->header->edt1->text(), QString("320.01.001"));
        // After the pick, the cursor returns to the account box, with the account's number shown
        // next to its name.
        QCOMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->header->cari));
        pickIn(doc->header->tur, "Alış");
        pickIn(doc->header->depa, "Ana");
        typeAndLeave(doc->header->nosu, "A-100");
        doc->header->drm->setFocus();
        // Typing "A" into the state box selects the first entry that starts with it.
        QTest::keyClicks(doc->header->drm, "A");
        QCOMPARE(doc->header->drm->currentText(), QString("Açık"));

        // 10 × 5.00 at 18 %: the card's price without VAT is proposed.
        pickIn(doc->line->ad, "Domates");
        // 4.72 / 1.18 is shown as "4", the net price, together with the card's VAT rate of 18.
        QCOMPARE(doc->line->f_ed->text(), QString("4"));
        QCOMPARE(doc->line->k_ed->text(), QString("18"));
        typeAndLeave(doc->line->m_ed, "10");
        // 10 KG × 1000 GR per KG = 10000 in the base quantity box. The line total is 10 × 4 = 40
        // until the price is retyped as 5, which gives 50.
        QCOMPARE(doc->line->edtbmiktar->text(), QString("10000"));
        QCOMPARE(doc->line->totaldegis->text(), QString("40"));
        typeAndLeave(doc->line->f_ed, "5");
        QCOMPARE(doc->line->totaldegis->text(), QString("50"));
        // F5 adds the line. The header then shows 50 net plus 18 % VAT of 9, which is 59 in total.
        // The line boxes are emptied and the cursor goes back to the item name.
        press(doc, Qt::Key_F5);
        QCOMPARE(doc->detay->rowCount(), 1);
        QCOMPARE(doc->header->toplam->value(), 59.0);
        QCOMPARE(doc->header->tutar->value(), 50.0);
        QCOMPARE(doc->header->kdvtutari->value(), 9.0);
        QVERIFY(doc->line->m_ed->text().isEmpty());
        QCOMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->line->ad));

        // The same with "Kdv Dahil" and 5.90 typed, picked by barcode.
        tick(doc->line->barkodlu);
        QCOMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->line->kod));
        typeAndLeave(doc->line->kod, "8690001");
        QCOMPARE(doc->line->ad_ed->text(), QString("Domates"));
        typeAndLeave(doc->line->m_ed, "10");
        typeAndLeave(doc->line->f_ed, "5.90");
        // "Kdv Dahil" is ticked after the price is typed, so 5.90 is read as including VAT: 5.90 /
        // 1.18 = 5.00 net. The line is again 59 gross, so the total becomes 59 + 59 = 118.
        tick(doc->line->kdvdahil);
        QTest::mouseClick(doc->line->btnekle, Qt::LeftButton);
        QCOMPARE(doc->detay->rowCount(), 2);
        QCOMPARE(doc->header->toplam->value(), 118.0);
        // The VAT-included box clears itself after each added line. Barcode mode stays on, so the
        // cursor stays in the code box until the next tick turns it off.
        QVERIFY(!doc->line->kdvdahil->isChecked());
        QCOMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->line->kod));
        tick(doc->line->barkodlu);

        // 10 × 4.00 with 10 % and 5 %, the card's price kept.
        typeLine(doc, "10", "4");
        typeAndLeave(doc->line->isk1, "10");
        typeAndLeave(doc->line->isk2, "5");
        // Ticking this box makes the third line leave the card's price untouched; the AFIYAT check
        // after the save confirms this.
        tick(doc->line->fiyatguncelleme);
        press(doc, Qt::Key_F5);
        QCOMPARE(doc->detay->rowCount(), 3);
        QCOMPARE(doc->detay->valueAt(2, "Tutar").toDouble(), 40.36);
        QCOMPARE(doc->detay->valueAt(2, "Fiyat").toDouble(), 4.04);
        QCOMPARE(doc->header->toplam->value(), 158.36);
        QCOMPARE(doc->header->iskon->value(), 5.8);

        // F10: saved open, the window closes.
        press(doc, Qt::Key_F10);
        ran = true;
    });
    // The click opens the invoice modally and returns only after F10 has closed it. That is why
    // `ran` and the window's visibility are checked after it.
    QTest::mouseClick(list->btnekle, Qt::LeftButton);
    QVERIFY(ran);
    QVERIFY(!doc->isVisible());
    // The whole session ran without a single message box.
    QVERIFY(dialogs_->shown.isEmpty());

    // Only one invoice exists, so this single-row select reads the one that was just saved.
    const auto h = s.selectOne("SELECT * FROM Q_INVOICE");
    QCOMPARE(h->text("fatno"), QString("A-100"));
    QCOMPARE(h->text("Durum"), QString("Açık"));
    QCOMPARE(h->text("HESNO"), QString("320.01.001"));
    QCOMPARE(h->number("Toplam"), 158.36);
    QCOMPARE(h->number("iskonto"), 5.8);
    // The posting credits the supplier with the invoice total, 158.36.
    QCOMPARE(s.scalar("SELECT Alacak FROM Q_CUSTOMER_DETAILS WHERE fno = :k", {{"k", h->text("Fno")}}).toDouble(),
             158.36);
    // The third line kept the card at the second line's price.
    QCOMPARE(s.scalar("SELECT AFIYAT FROM Q_ITEMS WHERE KODU = 'K1'").toDouble(), 5.9);
    // The list shows it, open, in its colour.
    ui::DataGrid* grid = list->list->grid();
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->valueAt(0, "fatno").toString(), QString("A-100"));
    // Open invoices are painted with this background, checked here on column 1. The footer shows
    // the total with a comma as the decimal separator.
    QCOMPARE(grid->model()->data(grid->model()->indexAt(0, 1), Qt::BackgroundRole).value<QColor>(),
             QColor(185, 209, 234));
    QCOMPARE(grid->footerText("Toplam"), QString("158,36"));
}

void TstDocumentsWindows::refusedSaveKeepsTheInput()
{
    auto& s = db_->session();
    // The invoice is already saved, open and posted. It is opened below in edit mode.
    const QString key = invoiceWithLine("A-1", documents::kOpen);
    auto* doc = ui::windows().get<documents::FaturadetayFrm>(wn::faturadetay_frm);
    bool ran = false;
    ModalGuard guard(doc);
    QTimer::singleShot(0, this, [&] {
        QTRY_COMPARE(doc->key(), key);
        QCOMPARE(doc->detay->rowCount(), 1);
        QCOMPARE(doc->header->toplam->value(), 59.0);
        QCOMPARE(doc->header->cari->text(), QString("Tedarikçi A"));
        QCOMPARE(doc->header->nosu->text(), QString("A-1"));
        QCOMPARE(doc->header->drm->currentText(), QString("Açık"));
        // The number is cleared and the state is switched to its second entry before OK is
        // pressed. The save must then be refused with the warning checked below.
        typeAndLeave(doc->header->nosu, "");
        doc->header->drm->setCurrentIndex(1);
        QTest::mouseClick(doc->btntamam, Qt::LeftButton);
        QCOMPARE(lastShown(dialogs_), QString("Fatura Nosu Boş Olamaz!!!"));
        QCOMPARE(dialogs_->shown.last().caption, QString("D I K K A T ..."));
        // Still open, the cursor in the empty box, the rest as typed.
        QVERIFY(doc->isVisible());
        QCOMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->header->nosu));
        QCOMPARE(doc->header->drm->currentText(), QString("Kapalı"));
        QCOMPARE(doc->header->cari->text(), QString("Tedarikçi A"));
        // A line of no quantity adds nothing and says nothing.
        typeAndLeave(doc->header->nosu, "A-1");
        pickIn(doc->line->ad, "Domates");
        typeAndLeave(doc->line->m_ed, "0");
        const int shown = dialogs_->shown.size();
        press(doc, Qt::Key_F5);
        QCOMPARE(dialogs_->shown.size(), shown);
        QCOMPARE(doc->detay->rowCount(), 1);
        QCOMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->line->m_ed));
        // Esc leaves without saving.
        press(doc, Qt::Key_Escape);
        ran = true;
    });
    // The window is opened modally in edit mode, with the key of the stored invoice. This call
    // returns only after Esc has closed the window.
    ui::windows().open(wn::faturadetay_frm, {.mode = ui::OpenRequest::Mode::Edit, .key = key, .modal = true});
    QVERIFY(ran);
    QVERIFY(!doc->isVisible());
    // The refused save changed nothing: the header, its posting, its line.
    const auto h = s.selectOne("SELECT * FROM Q_INVOICE WHERE Fno = :k", {{"k", key}});
    // The stored state is still open and the number is still "A-1". The posting is still 50 + 9 =
    // 59, and the stock movement is still 10 × 1000 = 10000 in.
    QCOMPARE(h->text("Durum"), QString("Açık"));
    QCOMPARE(h->text("fatno"), QString("A-1"));
    QCOMPARE(s.scalar("SELECT Alacak FROM Q_CUSTOMER_DETAILS WHERE fno = :k", {{"k", key}}).toDouble(), 59.0);
    QCOMPARE(s.scalar("SELECT Giren FROM Q_ITEMS_MOV WHERE fno = :k", {{"k", key}}).toDouble(), 10000.0);
}

void TstDocumentsWindows::waybillPulledOnAnExplicitPick()
{
    auto& s = db_->session();
    // The waybill has two lines, 3 KG and 4 KG at 5.00. It is saved with a cash box and a payment
    // type, and the test requires that it is posted.
    DocumentService waybills(s, DocumentClass::Waybill);
    const QString waybill = waybills.create();
    core::Record w;
    w.set("tur", "Alış");
    w.set("Department", "Mutfak");
    w.set("HESADI", "Tedarikçi A");
    w.set("irsno", "W-7");
    w.set("KASAADI", "Merkez Kasa");
    w.set("odemetipi", "NAKIT");
    for (double q : {3.0, 4.0}) {
        core::Record l = w;
        for (const auto& [c, v] : QList<std::pair<QString, QVariant>>{{"StokKodu", "K1"},
                                                                      {"StokAdi", "Domates"},
                                                                      {"Adet", q},
                                                                      {"BIRIMMIK", q * 1000},
                                                                      {"Fiyat", 5.0},
                                                                      {"Tutar", q * 5},
                                                                      {"Kdv", 18.0}})
            l.set(c, v);
        QVERIFY(waybills.addLine(waybill, l).ok());
    }
    QVERIFY(waybills.save(waybill, w, "admin").posted);
    // The invoice is never saved. Its stock movement rows are deleted, so the invoice opens with
    // no lines, as the first check in the script requires.
    const QString key = invoiceWithLine("A-1", QString());
    s.exec("DELETE FROM Q_ITEMS_MOV WHERE fno = :k", {{"k", key}});

    auto* doc = ui::windows().get<documents::FaturadetayFrm>(wn::faturadetay_frm);
    auto* picker = ui::windows().get<documents::IrsaliyesecFrm>(wn::irsaliyesec_frm);
    bool ran = false;
    ModalGuard guard(doc);
    QTimer::singleShot(0, this, [&] {
        QTRY_COMPARE(doc->key(), key);
        QCOMPARE(doc->detay->rowCount(), 0);
        // Esc in the picker pulls nothing.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(picker->isVisible());
            // The picker lists exactly one waybill row, the one created above.
            QCOMPARE(picker->grid->rowCount(), 1);
            press(picker, Qt::Key_Escape);
        });
        // Ctrl+F opens the waybill picker, and its modal loop runs the timer queued just before.
        // Esc in the picker leaves the lines, and the waybill box, empty.
        press(doc, Qt::Key_F, Qt::ControlModifier);
        doc->activateWindow();
        QVERIFY(!picker->isVisible());
        QCOMPARE(doc->detay->rowCount(), 0);
        QVERIFY(doc->irsa->text().isEmpty());
        // Enter on the row pulls it in by its key.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(picker->isVisible());
            // The script waits until the picker has put the cursor in its grid, so that Enter
            // reaches the row.
            QTRY_COMPARE(picker->focusWidget(), static_cast<QWidget*>(picker->grid->view()));
            QTest::keyClick(picker->grid->view(), Qt::Key_Return);
        });
        press(doc, Qt::Key_F, Qt::ControlModifier);
        doc->activateWindow();
        QTRY_VERIFY(doc->isActiveWindow());
        // The pull shows the waybill's number and adds its two lines. The header takes the
        // waybill's department and cash box. The total is (3 + 4) × 5 = 35 plus 18 % VAT, which is
        // 41.30.
        QCOMPARE(doc->irsa->text(), QString("W-7"));
        QCOMPARE(doc->detay->rowCount(), 2);
        QCOMPARE(doc->header->depa->text(), QString("Mutfak"));
        QCOMPARE(doc->header->kasa->text(), QString("Merkez Kasa"));
        QCOMPARE(doc->header->toplam->value(), 41.3);
        // The waybill's lines are changed on the waybill.
        QTest::mouseClick(doc->btnsil, Qt::LeftButton);
        QCOMPARE(lastShown(dialogs_), QString("Düzenlemeleri Irsaliyeden Yapınız"));
        QCOMPARE(doc->detay->rowCount(), 2);
        press(doc, Qt::Key_Escape);
        ran = true;
    });
    ui::windows().open(wn::faturadetay_frm, {.mode = ui::OpenRequest::Mode::Edit, .key = key, .modal = true});
    QVERIFY(ran);
    // Both of the invoice's stock movements are linked to the waybill by the waybill's key, not by
    // its number "W-7".
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE fno = :k AND irsno = :w", {{"k", key}, {"w", waybill}})
                 .toInt(),
             2);
}

void TstDocumentsWindows::listOpensAndDeletes()
{
    auto& s = db_->session();
    // The closed invoice is created first and the open one second. Row 0 is therefore the closed
    // one and gets no background colour.
    const QString first = invoiceWithLine("A-1", documents::kClosed);
    const QString second = invoiceWithLine("A-2", documents::kOpen);
    QVERIFY(ui::windows().openCode(302));
    auto* list = ui::windows().get<documents::FaturalistesiFrm>(wn::faturalistesi_frm);
    ui::DataGrid* grid = list->list->grid();
    QCOMPARE(grid->rowCount(), 2);
    // Only the open one is coloured.
    QVERIFY(!grid->model()->data(grid->model()->indexAt(0, 1), Qt::BackgroundRole).isValid());

    // A double-click opens the row's invoice.
    auto* doc = ui::windows().get<documents::FaturadetayFrm>(wn::faturadetay_frm);
    QString opened;
    ModalGuard guard(doc);
    // This script runs inside the invoice window that the double-click below opens modally. It
    // records which key was opened.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(!doc->key().isEmpty());
        opened = doc->key();
        QCOMPARE(doc->header->nosu->text(), QString("A-2"));
        // "Stok &Transfer": the transfer list comes up over the invoice.
        auto* transfers = ui::windows().get<production::TransferFrm>(wn::transfer_frm);
        QVERIFY(transfers);
        // The value starts at -1, so a transfer window that never showed would fail the check for
        // zero rows.
        int headers = -1;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(transfers->isVisible());
            headers = transfers->list->grid()->rowCount();
            transfers->close();
        });
        // The button opens the transfer list modally over the invoice, and the inner timer closes
        // it. No transfers exist, so the list has no rows.
        QTest::mouseClick(doc->btntransfer, Qt::LeftButton);
        QCOMPARE(headers, 0);
        press(doc, Qt::Key_Escape);
    });
    // Row 1 is the second invoice, so the key seen inside the window must be `second`.
    doubleClick(grid, 1);
    QCOMPARE(opened, second);

    // "&Sil" asks first; No keeps everything.
    QVERIFY(grid->setCurrentPosition(0));
    QCOMPARE(list->dbedt1->text(), first);
    // The answer is scripted before the click. With No, both rows stay. With Yes, one row is left,
    // and the first invoice's stock movements and all cash-box detail rows are gone.
    dialogs_->answerNo();
    QTest::mouseClick(list->btnsil, Qt::LeftButton);
    QCOMPARE(lastShown(dialogs_), QString("Seçili Faturaya ait tüm bilgileri\r\nsilmek istediğinize emin misiniz?"));
    QCOMPARE(grid->rowCount(), 2);
    dialogs_->answerYes();
    QTest::mouseClick(list->btnsil, Qt::LeftButton);
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KASA_DETAY").toInt(), 0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE fno = :k", {{"k", first}}).toInt(), 0);

    // Another branch's workstation sees only its own invoices.
    context_.setBranchCode(QStringLiteral("IZMIR"));
    list->reopen();
    QCOMPARE(grid->rowCount(), 0);
    context_.setBranchCode(QStringLiteral("MERKEZ"));
    list->reopen();
    QCOMPARE(grid->rowCount(), 1);
}

void TstDocumentsWindows::reportPrintsTheLines()
{
    auto& s = db_->session();
    invoiceWithLine("A-1", documents::kOpen);
    invoiceWithLine("A-2", documents::kClosed);
    QVERIFY(ui::windows().openCode(302));
    auto* list = ui::windows().get<documents::FaturalistesiFrm>(wn::faturalistesi_frm);
    // The report window opens from the list's report button.
    QTest::mouseClick(list->btnrapor, Qt::LeftButton);
    auto* report = ui::windows().get<documents::FaturaraporFrm>(wn::faturarapor_frm);
    QVERIFY(report && report->isVisible());
    QCOMPARE(report->windowTitle(), QString("Fatura Raporları"));
    // The period from 1 to 31 March 2026 covers both invoices, which are dated 10 March.
    report->bastar->setDate(QDate(2026, 3, 1));
    report->bittar->setDate(QDate(2026, 3, 31));
    pickIn(report->cari, "Tedarik");
    report->tur->setFocus();
    QTest::keyClicks(report->tur, "A");
    QCOMPARE(report->tur->currentText(), QString("Alış"));
    // Listing stores one request in printed_. That request names the template and dataset checked
    // below, and its query returns the two invoice lines.
    QTest::mouseClick(report->btnlistele, Qt::LeftButton);
    QCOMPARE(printed_.size(), 1);
    const ui::ReportRequest r = printed_.first();
    QCOMPARE(r.reportTemplate, QString("faturalar_detay"));
    QCOMPARE(r.dataset, QString("faturalardetails"));
    QCOMPARE(db::select(s, r.query).size(), 2);

    // The template prints the two invoices under their account with totals.
    const reports::Document doc = testsupport::renderRequest(s, r);
    for (const auto& d : doc.diagnostics)
        QFAIL(qPrintable(d.toString()));
    QCOMPARE(doc.pageCount(), 1);
    const QString page = doc.texts(0).join('\n');
    // Each expected text must appear somewhere on the single page. Among them is the account total
    // of 59 + 59 = 118,00 and the count of two items in the grand total line.
    for (const char* text :
         {"Fatura Raporları", "Dönem: 01.03.2026 - 31.03.2026   İşlem: Alış", "Tedarikçi A", "Fatura No: A-1",
          "Fatura No: A-2", "Domates", "10.000", "Tedarikçi A Toplamı", "118,00", "Genel Toplam (2 kalem)"})
        QVERIFY2(page.contains(QString::fromUtf8(text)), text);
    // No kind chosen: the report lists nothing.
    report->tur->setCurrentIndex(-1);
    QTest::mouseClick(report->btnlistele, Qt::LeftButton);
    QCOMPARE(db::select(s, printed_.last().query).size(), 0);
}

QTEST_MAIN(TstDocumentsWindows)
#include "tst_documents_windows.moc"
