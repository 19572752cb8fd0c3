// The sales invoice windows driven offscreen with scripted dialogs and real
// input: an invoice typed from the sales list with the sale's price rules
// (the card's sale price, "S.Fiyat F1" and F2), the list of every branch
// with deleting, and the printed invoice with its amount in words.
#include "accounts/carisec_frm.h"
#include "accounts/windows.h"
#include "documents/document_header_panel.h"
#include "documents/document_line_panel.h"
#include "documents/documents.h"
#include "documents/faturalistesi_frm.h"
#include "documents/windows.h"
#include "ledger_check.h"
#include "orders/stoksatisfiyat_frm.h"
#include "orders/windows.h"
#include "report_render.h"
#include "reports/exporters.h"
#include "sales/sfaturadetay_frm.h"
#include "sales/windows.h"
#include "test_db.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/window_registry.h"
#include "window_input.h"
#include "window_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using documents::DocumentClass;
using documents::DocumentService;
using testsupport::lastShown;
using testsupport::ModalGuard;
using testsupport::pickIn;
using testsupport::press;
using testsupport::typeAndLeave;
using testsupport::typeText;

namespace {

// Where a test may leave its pictures (screenshots, PDF): MANAGER_UI_SHOTS.
QString shotPath(const QString& name)
{
    // Returns an empty path when the variable is not set, and callers then save nothing.
    const QString dir = qEnvironmentVariable("MANAGER_UI_SHOTS");
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + name;
}

}  // namespace

// Drives the sales windows through the window registry with scripted dialogs; printed_ and
// dialogs_ come from WindowTest.
class TstSalesWindows : public testsupport::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void invoiceTypedFromTheList();
    void listOfEveryBranch();
    void printedInvoice();

private:
    // Builds and saves an invoice through the service, without the windows.
    QString invoice(const QString& number, const QList<std::pair<double, double>>& lines);

    // The sale price window's answers, and the items it was asked about.
    std::optional<orders::SalePriceRow> answer_;
    QStringList asked_;
};

void TstSalesWindows::init()
{
    startWindows(QStringLiteral("admin"));
    // Workstation branch "5", used by the list test to show that invoices of other branches still
    // appear.
    context_.setBranchCode(QStringLiteral("5"));
    auto& s = db_->session();
    s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES ('Ana Depo')");
    s.exec(
        "INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup, Verda, Verno, Adres) VALUES "
        "('120.01.001', 'Müşteri C', 'Müşteri', 'Kadıköy', '1234567890', 'Moda Cad. 5 İstanbul')");
    s.exec("INSERT INTO Q_KASA (KASAADI, KASANO) VALUES ('Merkez Kasa', '1')");
    s.exec("INSERT INTO Q_ODEMETIPI (odemetipi) VALUES ('NAKIT')");
    // K1 is kept by weight, 1,000 GR per KG, with sale price 10.80 at 8 % and a barcode.
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, SFIYAT, KDV, BARKOD, URUN) "
        "VALUES ('K1', 'Domates', 'Sebze', 'KG', 'GR', 1000, 4.72, 10.80, 8, '8690001', 0)");
    // K2 is kept by the litre, 1 LT per unit, at 18 %.
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, SFIYAT, KDV, URUN) "
        "VALUES ('K2', 'Zeytinyağı', 'Yağ', 'LT', 'LT', 1, 150, 236, 18, 0)");
    // The registry needs the context and every window module the sales windows open: lists,
    // account picker, price window, sales detail.
    ui::windows().setContext(&context_);
    documents::registerWindows(ui::windows());
    accounts::registerWindows(ui::windows());
    orders::registerWindows(ui::windows());
    sales::registerWindows(ui::windows());
    answer_.reset();
    asked_.clear();
    // Replaces the sale price window with a hook, so picking an item never shows it and the test
    // sets its answer.
    orders::StokSatisFiyatFrm::setPickHook([this](int mode, const QString& code) {
        asked_ << QString("%1:%2").arg(mode).arg(code);
        return answer_;
    });
}

void TstSalesWindows::cleanup()
{
    // The hook is removed before the windows stop so it does not reach into the next test.
    orders::StokSatisFiyatFrm::setPickHook({});
    QString why;
    QVERIFY2(testsupport::balancesMatchLedger(db_->session(), &why), qPrintable(why));
    stopWindows();
}

// A saved open sales invoice to "Müşteri C": lines of (quantity, price) of
// Domates at 8 % and, from the third on, Zeytinyağı at 18 %.
QString TstSalesWindows::invoice(const QString& number, const QList<std::pair<double, double>>& lines)
{
    DocumentService sales(db_->session(), DocumentClass::SalesInvoice);
    const QString key = sales.create();
    core::Record h;
    h.set("tarih", QDate(2026, 3, 10));
    h.set("saat", QTime(9, 30));
    h.set("tur", "Satış");
    h.set("Department", "Ana Depo");
    h.set("HESADI", "Müşteri C");
    h.set("HESNO", "120.01.001");
    h.set("fatno", number);
    h.set("Durum", documents::kOpen);
    for (int i = 0; i < lines.size(); ++i) {
        // The first two lines are Domates at 8 %, the third on Zeytinyağı at 18 %.
        const bool oil = i >= 2;
        core::Record l = h;
        const auto [q, p] = lines[i];
        // Domates is counted by 1000 GR per KG and the oil by the litre, so BIRIMMIK is q × 1000
        // or q.
        for (const auto& [c, v] : QList<std::pair<QString, QVariant>>{{"StokKodu", oil ? "K2" : "K1"},
                                                                      {"StokAdi", oil ? "Zeytinyağı" : "Domates"},
                                                                      {"Birim", oil ? "LT" : "KG"},
                                                                      {"Adet", q},
                                                                      {"BIRIMMIK", oil ? q : q * 1000},
                                                                      {"Fiyat", p},
                                                                      {"Tutar", q * p},
                                                                      {"Kdv", oil ? 18.0 : 8.0}})
            l.set(c, v);
        // A refused line is only logged; the test then sees it through the row counts.
        if (!sales.addLine(key, l).ok())
            qWarning() << "line refused";
    }
    // The save result is not checked here.
    sales.save(key, h, "admin");
    return key;
}

void TstSalesWindows::invoiceTypedFromTheList()
{
    auto& s = db_->session();
    // Opens the sales invoice list by its code 306.
    QVERIFY(ui::windows().openCode(306));
    auto* list = ui::windows().get<documents::SfaturalistesiFrm>(wn::sfaturalistesi_frm);
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->windowTitle(), QString("Satış Faturaları"));
    auto* doc = ui::windows().get<sales::SfaturadetayFrm>(wn::sfaturadetay_frm);
    auto* picker = ui::windows().get<accounts::CarisecFrm>(wn::carisec_frm);

    bool ran = false;
    // The detail window opens modally and blocks the click below, so the script runs from a timer
    // posted first and ran shows it got to the end.
    ModalGuard guard(doc);
    // Zero-delay timer: runs once the modal window's event loop is going.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(!doc->key().isEmpty());
        QCOMPARE(doc->windowTitle(), QString("Satış Faturası Giriş Detay Değişiklik"));
        QVERIFY(doc->btnyazdir->isVisible());
        QVERIFY(!doc->btntransfer->isVisible() && !doc->btnsonkul->isVisible());
        QVERIFY(!doc->line->fiyatguncelleme->isVisible());
        QVERIFY(doc->header->iskon->isReadOnly());
        QCOMPARE(doc->header->tur->rows().size(), 1);
        // F12 opens the account picker modally as well; this inner timer types into it while F12
        // is still being handled.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(picker->isVisible());
            typeText(picker->hesapadi, "Müş");
            QTest::keyClick(picker->hesapadi, Qt::Key_Return);
        });
        press(doc, Qt::Key_F12);
        // The picker closed, so focus is taken back before the detail window is checked again.
        doc->activateWindow();
        QTRY_VERIFY(doc->isActiveWindow());
        QCOMPARE(doc->header->cari->text(), QString("Müşteri C"));
        pickIn(doc->header->tur, "Sat");
        pickIn(doc->header->depa, "Ana");
        typeAndLeave(doc->header->nosu, "S-100");
        doc->header->drm->setFocus();
        // Typing "K" in the state combo picks "Kapalı", which makes the save close the invoice.
        QTest::keyClicks(doc->header->drm, "K");
        QCOMPARE(doc->header->drm->currentText(), QString("Kapalı"));
        pickIn(doc->header->kasa, "Merkez");
        pickIn(doc->header->odetip, "NAK");

        // A picked item proposes its sale price without VAT and shows the
        // price window for information only.
        answer_ = orders::SalePriceRow{"Toptan", 21.60, 8, 5, 0};
        pickIn(doc->line->ad, "Domates");
        // Picking the item asks the price window once, in mode 3, about K1.
        QCOMPARE(asked_, QStringList{"3:K1"});
        // The proposed price is the card's 10.80 without its 8 % VAT: 10.80 ÷ 1.08 = 10.
        QCOMPARE(doc->line->f_ed->text(), QString("10"));
        QCOMPARE(doc->line->k_ed->text(), QString("8"));
        // After the pick, focus goes to the quantity box.
        QCOMPARE(doc->focusWidget(), static_cast<QWidget*>(doc->line->m_ed));
        typeAndLeave(doc->line->m_ed, "2");
        // 2 KG at 10 gives a net line amount of 20.
        QCOMPARE(doc->line->totaldegis->text(), QString("20"));
        press(doc, Qt::Key_F5);
        QCOMPARE(doc->detay->rowCount(), 1);
        // F5 adds the line; the header total is 20 + 8 % = 21.6.
        QCOMPARE(doc->header->toplam->value(), 21.6);

        // "S.Fiyat F1": the list's 21.60 at 8 % gives 20.00 and its discount.
        pickIn(doc->line->ad, "Domates");
        // Picking again asks once more and F1 asks once more, so three questions in all.
        press(doc, Qt::Key_F1);
        // The list's 21.60 without its 8 % is 20; its 5 % discount lands in isk1 and the quantity
        // resets to 1.
        QCOMPARE(asked_.size(), 3);
        QCOMPARE(doc->line->f_ed->text(), QString("20"));
        QCOMPARE(doc->line->isk1->text(), QString("5"));
        QCOMPARE(doc->line->m_ed->text(), QString("1"));
        // F2 with an empty price list takes nothing.
        answer_.reset();
        // F2 with no answer keeps the typed 19 as it is.
        typeAndLeave(doc->line->f_ed, "19");
        press(doc, Qt::Key_F2);
        QCOMPARE(asked_.size(), 4);
        QCOMPARE(doc->line->f_ed->text(), QString("19"));
        typeAndLeave(doc->line->f_ed, "20");
        // The second line: 20 less 5 % = 19.00, with 8 % VAT 20.52.
        QTest::mouseClick(doc->line->btnekle, Qt::LeftButton);
        QCOMPARE(doc->detay->rowCount(), 2);
        // 20.00 less 5 % = 19.00, with 8 %: 20.52.
        QCOMPARE(doc->detay->valueAt(1, "Tutar").toDouble(), 20.52);

        // F10: saved closed, paid into the desk, the window closes.
        press(doc, Qt::Key_F10);
        ran = true;
    });
    // Opens the detail window for a new invoice; the timer script above runs inside it.
    QTest::mouseClick(list->btnekle, Qt::LeftButton);
    QVERIFY(ran);
    QVERIFY(!doc->isVisible());
    // No message box was shown during the whole entry.
    QVERIFY2(dialogs_->shown.isEmpty(), qPrintable(lastShown(dialogs_)));
    const auto h = s.selectOne("SELECT * FROM Q_INVOICE");
    QCOMPARE(h->text("tur"), QString("Satış"));
    // 21.60 + 20.52 = 42.12, debited to the customer and taken into the desk.
    QCOMPARE(h->number("Toplam"), 42.12);
    const db::Params k{{"k", h->text("Fno")}};
    QCOMPARE(s.scalar("SELECT Borc FROM Q_CUSTOMER_DETAILS WHERE fno = :k", k).toDouble(), 42.12);
    QCOMPARE(s.scalar("SELECT Alacak FROM Q_KASA_DETAY WHERE FDETAY = :k", k).toDouble(), 42.12);
    // 2 KG + 1 KG leave stock as 3000 GR.
    QCOMPARE(s.scalar("SELECT SUM(Cikan) FROM Q_ITEMS_MOV WHERE fno = :k", k).toDouble(), 3000.0);
    // The card keeps its purchase price.
    QCOMPARE(s.scalar("SELECT AFIYAT FROM Q_ITEMS WHERE KODU = 'K1'").toDouble(), 4.72);
    // The list shows the new invoice after the detail window closes.
    QCOMPARE(list->list->grid()->rowCount(), 1);
}

void TstSalesWindows::listOfEveryBranch()
{
    auto& s = db_->session();
    // S-1 goes to branch IZMIR below; S-2 stays where it was saved.
    const QString first = invoice("S-1", {{1, 10}});
    invoice("S-2", {{2, 10}});
    s.exec("UPDATE Q_INVOICE SET sube = 'IZMIR' WHERE Fno = :k", {{"k", first}});
    QVERIFY(ui::windows().openCode(306));
    auto* list = ui::windows().get<documents::SfaturalistesiFrm>(wn::sfaturalistesi_frm);
    ui::DataGrid* grid = list->list->grid();
    // A workstation of branch "5" sees every sales invoice.
    QCOMPARE(grid->rowCount(), 2);
    // A screenshot of the list is saved only when the shots folder is set.
    if (const QString shot = shotPath("sfaturalistesi_frm.png"); !shot.isEmpty())
        list->grab().save(shot);

    // A double-click opens the invoice in the sales window.
    auto* doc = ui::windows().get<sales::SfaturadetayFrm>(wn::sfaturadetay_frm);
    bool ran = false;
    ModalGuard guard(doc);
    // The detail window opens modally on the double-click, so its checks run from a timer; Escape
    // closes it.
    QTimer::singleShot(0, this, [&] {
        QTRY_COMPARE(doc->header->nosu->text(), QString("S-1"));
        QCOMPARE(doc->detay->rowCount(), 1);
        press(doc, Qt::Key_Escape);
        ran = true;
    });
    // Row 0 of the grid is expected to be S-1.
    testsupport::doubleClick(grid, 0);
    QVERIFY(ran);

    // "&Sil": header, account rows, lines and cash rows.
    grid->setCurrentPosition(0);
    // The next confirmation question is answered yes.
    dialogs_->answerYes();
    // Deletes the invoice of the current row, S-1, leaving one row in the list.
    QTest::mouseClick(list->btnsil, Qt::LeftButton);
    QCOMPARE(grid->rowCount(), 1);
    const db::Params k{{"k", first}};
    // The deleted invoice leaves no header, account, stock or cash row behind.
    for (const char* sql : {"SELECT COUNT(*) FROM Q_INVOICE WHERE Fno = :k",
                            "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE fno = :k",
                            "SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE fno = :k",
                            "SELECT COUNT(*) FROM Q_KASA_DETAY WHERE FDETAY = :k"})
        QCOMPARE(s.scalar(QString::fromUtf8(sql), k).toInt(), 0);
}

void TstSalesWindows::printedInvoice()
{
    auto& s = db_->session();
    // 2 × 10 and 1 × 5 at 8 %, 1 × 200 at 18 %: 27.00 + 236.00 = 263.00.
    const QString key = invoice("S-7", {{2, 10}, {1, 5}, {1, 200}});
    // The window is opened modally below, so the print and close run from the timer.
    auto* doc = ui::windows().get<sales::SfaturadetayFrm>(wn::sfaturadetay_frm);
    bool ran = false;
    ModalGuard guard(doc);
    QTimer::singleShot(0, this, [&] {
        QTRY_COMPARE(doc->key(), key);
        QTRY_COMPARE(doc->detay->rowCount(), 3);
        if (const QString shot = shotPath("sfaturadetay_frm.png"); !shot.isEmpty())
            doc->grab().save(shot);
        // The print button files one request into printed_ instead of printing.
        QTest::mouseClick(doc->btnyazdir, Qt::LeftButton);
        press(doc, Qt::Key_Escape);
        ran = true;
    });
    // Opens the saved invoice for editing; the call returns only after Escape closes it.
    ui::windows().open(wn::sfaturadetay_frm, {.mode = ui::OpenRequest::Mode::Edit, .key = key, .modal = true});
    QVERIFY(ran);
    QCOMPARE(printed_.size(), 1);
    const ui::ReportRequest r = printed_.first();
    QCOMPARE(r.reportTemplate, QString("satisfatura.fr3"));
    QCOMPARE(r.dataset, QString("fana"));
    // Renders the request on the test session, as a report engine would read its datasets.
    const reports::Document printout = testsupport::renderRequest(s, r);
    // Any rendering diagnostic fails the test with its text.
    for (const auto& d : printout.diagnostics)
        QFAIL(qPrintable(d.toString()));
    QCOMPARE(printout.pageCount(), 1);
    const QString page = printout.texts(0).join('\n');
    // Numbers print with a decimal comma: 8 % VAT on 25 is 2,00, 18 % on 200 is 36,00, total
    // 263,00, and 263 also appears in words.
    for (const char* text : {"SATIŞ FATURASI", "Müşteri C", "Vergi Dairesi: Kadıköy   Vergi No: 1234567890",
                             "Moda Cad. 5 İstanbul", "Fatura No: S-7", "Zeytinyağı", "IkiYuzAltmisUc TL", "Kdv %8:",
                             "2,00", "Kdv%18:", "36,00", "263,00"})
        QVERIFY2(page.contains(QString::fromUtf8(text)), text);
    // The rendered invoice is written as a PDF only when the shots folder is set.
    if (const QString pdf = shotPath("satisfatura.pdf"); !pdf.isEmpty())
        QVERIFY(reports::writePdf(printout, pdf));
}

QTEST_MAIN(TstSalesWindows)
#include "tst_sales_windows.moc"
