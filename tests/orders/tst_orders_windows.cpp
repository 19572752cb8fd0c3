// The order entry, the sale price window and a sales order driven offscreen
// with scripted dialogs and real input: requests made by clicking item
// cards and confirmed (once with a failure halfway), the day's list and the
// printout; the price window closed with Enter, a double-click and Esc; a
// sales order typed from its list with the price pick, refused without a
// state and saved. Pictures over the demo when MANAGER_UI_SHOTS names a folder.
#include "accounts/carisec_frm.h"
#include "accounts/windows.h"
#include "core/display_format.h"
#include "db/values.h"
#include "demo.h"
#include "documents/documents.h"
#include "inventory/ledger_writer.h"
#include "order_fixture.h"
#include "orders/offer_entry_frm.h"
#include "orders/offer_list_frm.h"
#include "orders/siparis_frm.h"
#include "orders/stoksatisfiyat_frm.h"
#include "orders/windows.h"
#include "report_render.h"
#include "reports/exporters.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/lookup_box.h"
#include "ui/navigator.h"
#include "ui/window_registry.h"
#include "window_input.h"
#include "window_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using orders::SiparisFrm;
using orders::StokSatisFiyatFrm;
using testsupport::lastShown;
using testsupport::ModalGuard;
using testsupport::pickIn;
using testsupport::press;
using testsupport::typeAndLeave;
using testsupport::typeText;

namespace {

// Clicks at the centre of the item's own rectangle on the viewport, so the list reacts as it would
// to a real mouse click rather than to a set current row. The row must be an existing one.
void clickCard(QListWidget* cards, int row)
{
    const QRect r = cards->visualItemRect(cards->item(row));
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, r.center());
}

// A card's text is either the bare name or the name followed by a newline and more lines, such as
// "Domates\nFiyat:4,72". Matching the name plus "\n" keeps a name from matching a longer name that
// starts the same way. Returns the first match, or -1 when none matches.
int cardOf(QListWidget* cards, const QString& name)
{
    for (int i = 0; i < cards->count(); ++i)
        if (cards->item(i)->text().startsWith(name + "\n") || cards->item(i)->text() == name)
            return i;
    return -1;
}

// Reads the first column of the first result row as an int. It is used only with COUNT queries.
int count(db::Session& s, const QString& sql)
{
    return s.scalar(sql).toInt();
}

// A picture of the window for a look by eye, when asked for.
void picture(QWidget* w, const QString& name)
{
    // Without the variable nothing is written, so ordinary runs leave no files behind.
    const QString dir = qEnvironmentVariable("MANAGER_UI_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // A few rounds of events let pending layout and paint work finish, so the grab shows the
    // settled window.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QVERIFY(w->grab().save(dir + "/" + name + ".png"));
}

// Writes a purchase ledger row, dated today, that brings the quantity into one department. In
// init, K1 gets two such rows, which is why both stock grids later show two rows for it.
void addStock(db::Session& s, const QString& code, const QString& department, double quantity)
{
    inventory::LedgerRow r;
    r.date = QDate::currentDate();
    r.time = "10:00:00";
    r.kind = "Alış";
    r.item = code;
    r.department = department;
    r.in = quantity;
    inventory::LedgerWriter(s).add(r);
}

}  // namespace

// Each slot runs between init and cleanup, on windows started for "admin" and over the rows seeded
// in init.
class TstOrdersWindows : public testsupport::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void requestsFromTheCardsConfirmed();
    void failedConfirmationKeepsThePendingRows();
    void priceWindowClosesOnTheCurrentRow();
    void salesOrderTypedWithThePricePick();
    void salesOrderPrintout();
    void shotsOverTheDemo();

private:
    // Opens the window through menu code 301 and returns null if the registry refuses. It waits
    // until the window is exposed, so mouse clicks land on a mapped window.
    SiparisFrm* openOrders();
};

void TstOrdersWindows::init()
{
    startWindows(QStringLiteral("admin"));
    auto& s = db_->session();
    s.exec("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES ('120.01.001', 'Müşteri A', 'Müşteri')");
    // Both groups are stock groups. "Menü" below has STOK 0, and the order window is expected to
    // leave it out, giving two group cards.
    for (const char* g : {"Sebze", "Et"})
        s.exec("INSERT INTO Q_GRUPS (GRUP, STOK) VALUES (:g, 1)", {{"g", QString::fromUtf8(g)}});
    s.exec("INSERT INTO Q_GRUPS (GRUP, STOK) VALUES ('Menü', 0)");
    // "Et" holds only Kıyma, so the first group by name shows a single card. The Sebze items give
    // five cards, with AFIYAT shown on each card with a comma decimal.
    for (const char* item : {"('K1', 'Domates', 'Sebze', 'KG', 'GR', 1000, 4.72, 18, 1)",
                             "('K2', 'Salatalık', 'Sebze', 'KG', 'GR', 1000, 3.54, 18, 1)",
                             "('K3', 'Semizotu', 'Sebze', 'DM', 'GR', 250, 2.5, 8, 1)",
                             "('K4', 'Biber', 'Sebze', 'KG', 'GR', 1000, 5.9, 8, 1)",
                             "('K5', 'Patlıcan', 'Sebze', 'KG', 'GR', 1000, 4.1, 8, 1)",
                             "('20012', 'Kıyma', 'Et', 'KG', 'KG', 1, 400, 1, 1)"})
        s.exec(QString("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, STOK) VALUES ") +
               QString::fromUtf8(item));
    // Two departments for K1 give two stock rows in the order window and in the price window. K2
    // gets no stock at all.
    addStock(s, "K1", "Ana Depo", 5000);
    addStock(s, "K1", "Mutfak", 1500);
    // The context is set before the windows are registered. The accounts windows supply the
    // customer picker used by the sales order.
    ui::windows().setContext(&context_);
    orders::registerWindows(ui::windows());
    accounts::registerWindows(ui::windows());
}

void TstOrdersWindows::cleanup()
{
    // The hook set in salesOrderTypedWithThePricePick captures that test's locals by reference, so
    // it must not outlive the test.
    StokSatisFiyatFrm::setPickHook({});
    stopWindows();
}

SiparisFrm* TstOrdersWindows::openOrders()
{
    if (!ui::windows().openCode(301))
        return nullptr;
    auto* frm = ui::windows().get<SiparisFrm>(wn::siparis_frm);
    if (frm)
        (void)QTest::qWaitForWindowExposed(frm);
    return frm;
}

void TstOrdersWindows::requestsFromTheCardsConfirmed()
{
    auto& s = db_->session();
    // A request of another day.
    s.exec("INSERT INTO Q_ORDER_DETAY (SIPTAR, KODU, ADI, BIRIMMIK) VALUES (:d, 'K2', 'Salatalık', 4)",
           {{"d", QDate::currentDate().addDays(-1)}});
    SiparisFrm* frm = openOrders();
    QVERIFY(frm && frm->isVisible());
    QCOMPARE(frm->windowTitle(), QString("Sipariş Girişi"));
    QCOMPARE(frm->pages->tabText(0), QString("Yeni Sipariş"));
    QCOMPARE(frm->pages->tabText(1), QString("Tüm Liste"));
    // The list at opening already holds the earlier day's row, so it is not limited to today until
    // "Bugün" is clicked.
    QCOMPARE(frm->liste->rowCount(), 1);
    // Stock groups only, by name; the first group's cards.
    QCOMPARE(frm->gruplar->count(), 2);
    QCOMPARE(frm->gruplar->item(0)->text(), QString("Et"));
    QCOMPARE(frm->urunler->count(), 1);
    // Row 1 is "Sebze", the second group by name.
    clickCard(frm->gruplar, 1);
    QCOMPARE(frm->urunler->count(), 5);
    QCOMPARE(frm->urunler->item(cardOf(frm->urunler, "Domates"))->text(), QString("Domates\nFiyat:4,72"));
    // The letter bar moves to the first name with the letter (Turkish case).
    QTest::mouseClick(frm->harfler[18], Qt::LeftButton);  // "s"
    QCOMPARE(frm->urunler->currentItem()->text().section('\n', 0, 0), QString("Salatalık"));
    QTest::mouseClick(frm->harfler[15], Qt::LeftButton);  // "p"
    QCOMPARE(frm->urunler->currentItem()->text().section('\n', 0, 0), QString("Patlıcan"));

    // "Bugün" on a day without requests: an empty list.
    QTest::mouseClick(frm->rbbugun, Qt::LeftButton);
    QCOMPARE(frm->liste->rowCount(), 0);
    QVERIFY(!frm->rbbugun->isChecked());
    QCOMPARE(frm->tarih->date(), QDate::currentDate());

    // The same card twice with 2 and 3; letters, Cancel, 0 and -1 add nothing.
    const int domates = cardOf(frm->urunler, "Domates");
    // One answer is queued before each click. Traced through the dialog texts below: "abc" and
    // Cancel show only the prompt and add nothing, while "0" and "-1" each also show "MIKTAR
    // HATALI".
    const QList<std::optional<QString>> answers{QString("2"), QString("abc"), std::nullopt,
                                                QString("3"), QString("0"),   QString("-1")};
    for (const auto& answer : answers) {
        dialogs_->answerInput(answer);
        clickCard(frm->urunler, domates);
    }
    QCOMPARE(dialogs_->texts(), (QStringList{"Miktar Giriniz", "Miktar Giriniz", "Miktar Giriniz", "Miktar Giriniz",
                                             "Miktar Giriniz", "MIKTAR HATALI", "Miktar Giriniz", "MIKTAR HATALI"}));
    QCOMPARE(dialogs_->shown.first().caption, QString("SIPARIS MIKTARI"));
    // The same card clicked twice gives two pending rows, not one merged row.
    QCOMPARE(frm->bekleyen->rowCount(), 2);
    QCOMPARE(frm->bekleyen->rowAt(0).text("adet"), QString("2"));
    QCOMPARE(frm->bekleyen->rowAt(1).text("adet"), QString("3"));
    QCOMPARE(frm->bekleyen->rowAt(1).text("ADI"), QString("Domates"));
    // The stock of the item clicked last, one row per department.
    QCOMPARE(frm->stok->rowCount(), 2);

    // Confirming writes both pending K1 rows and empties the pending grid.
    QTest::mouseClick(frm->btnonayla, Qt::LeftButton);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ORDER_DETAY WHERE KODU = 'K1'"), 2);
    QCOMPARE(frm->bekleyen->rowCount(), 0);
    // Confirming nothing writes nothing and lists again.
    s.exec("INSERT INTO Q_ORDER_DETAY (SIPTAR, KODU, ADI, BIRIMMIK) VALUES (:d, 'K4', 'Biber', 1)",
           {{"d", QDate::currentDate()}});
    QTest::mouseClick(frm->btnonayla, Qt::LeftButton);
    // The total of four is yesterday's row, the two confirmed K1 rows and the K4 row inserted
    // directly. The second confirm had no pending rows to add.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ORDER_DETAY"), 4);
    // After confirming, the list is read again with today's filter: the two K1 rows plus K4.
    QCOMPARE(frm->liste->rowCount(), 3);  // the day's list, read again
    QTest::mouseClick(frm->rbhepsi, Qt::LeftButton);
    QCOMPARE(frm->liste->rowCount(), 4);
    QVERIFY(!frm->rbhepsi->isChecked());

    // The print request names its dataset and template. Its query selects the same four rows as
    // the whole list.
    QTest::mouseClick(frm->btnyazdir, Qt::LeftButton);
    QCOMPARE(printed_.size(), 1);
    QCOMPARE(printed_[0].dataset, QString("siparis"));
    QCOMPARE(printed_[0].reportTemplate, QString("siparis_listesi"));
    QCOMPARE(db::select(s, printed_[0].query).size(), 4);

    // "Tüm Liste": the requester typed in and posted with the navigator.
    QTest::mouseClick(frm->pages->tabBar(), Qt::LeftButton, {}, frm->pages->tabBar()->tabRect(1).center());
    QVERIFY(frm->liste->isVisible());
    // Only one row is edited, so exactly one stored row must carry the new requester after
    // posting.
    testsupport::typeIntoCell(frm->liste, 0, "ISTEYEN", "Mutfak");
    QTest::mouseClick(frm->listeNav->button(ui::Navigator::Post), Qt::LeftButton);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ORDER_DETAY WHERE ISTEYEN = 'Mutfak'"), 1);
    QTest::mouseClick(frm->pages->tabBar(), Qt::LeftButton, {}, frm->pages->tabBar()->tabRect(0).center());

    // A pending quantity typed over in its grid is what is confirmed.
    dialogs_->answerInput(QString("1"));
    clickCard(frm->urunler, domates);
    testsupport::typeIntoCell(frm->bekleyen, 0, "adet", "6");
    QTest::mouseClick(frm->bekleyenNav->button(ui::Navigator::Post), Qt::LeftButton);
    QTest::mouseClick(frm->btnonayla, Qt::LeftButton);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ORDER_DETAY WHERE KODU = 'K1' AND BIRIMMIK = 6"), 1);

    // Showing the window again empties the pending rows.
    dialogs_->answerInput(QString("1"));
    clickCard(frm->urunler, domates);
    QCOMPARE(frm->bekleyen->rowCount(), 1);
    frm->close();
    frm = openOrders();
    QCOMPARE(frm->bekleyen->rowCount(), 0);
}

void TstOrdersWindows::failedConfirmationKeepsThePendingRows()
{
    auto& s = db_->session();
    SiparisFrm* frm = openOrders();
    QVERIFY(frm);
    // The Sebze card is found by name, not by position.
    clickCard(frm->gruplar, cardOf(frm->gruplar, "Sebze"));
    for (const char* name : {"Domates", "Salatalık", "Semizotu", "Biber", "Patlıcan"}) {
        dialogs_->answerInput(QString("2"));
        clickCard(frm->urunler, cardOf(frm->urunler, QString::fromUtf8(name)));
    }
    QCOMPARE(frm->bekleyen->rowCount(), 5);
    // Makes the write of K3's row fail, with a "disk full" error.
    orderstest::failOn(s, "K3");  // the third row
    // Cleared so that only the dialogs raised by the confirmation are counted.
    dialogs_->clear();
    QTest::mouseClick(frm->btnonayla, Qt::LeftButton);
    QCOMPARE(dialogs_->shown.size(), 1);
    QVERIFY(lastShown(dialogs_).contains("disk full"));
    // No rows at all are stored, not even the two rows written before K3, so a confirmation is all
    // or nothing. The pending rows stay for a retry.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ORDER_DETAY"), 0);
    QCOMPARE(frm->bekleyen->rowCount(), 5);
    orderstest::stopFailing(s);
    QTest::mouseClick(frm->btnonayla, Qt::LeftButton);
    // The retry stores all five rows, one per code, with nothing left over from the failed
    // attempt.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_ORDER_DETAY"), 5);
    QCOMPARE(count(s, "SELECT COUNT(DISTINCT KODU) FROM Q_ORDER_DETAY"), 5);
    QCOMPARE(frm->bekleyen->rowCount(), 0);
}

void TstOrdersWindows::priceWindowClosesOnTheCurrentRow()
{
    auto& s = db_->session();
    // The first price row has price 21.6 and discount 5. The second, "Kapalı", has a negative
    // price and must not be picked.
    s.exec("INSERT INTO Q_ITEMS_PRICES (KODU, FIYATADI, FIYAT, KDV, ISKONTO1) VALUES ('K1', 'Perakende', 21.6, 8, 5)");
    s.exec("INSERT INTO Q_ITEMS_PRICES (KODU, FIYATADI, FIYAT, KDV) VALUES ('K1', 'Kapalı', -1, 8)");
    auto* w = ui::windows().get<StokSatisFiyatFrm>(wn::stoksatisfiyat_frm);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("Stok Satış Fiyatları ESC-Kapat   Enter-Sec"));
    ModalGuard guard(w);

    // A case opens the window with a mode and an item code. It gives the action that closes the
    // window while it is shown, and the price expected back, or none.
    struct Case {
        const char* name;
        int mode;
        QString code;
        std::function<void()> close;
        std::optional<double> price;
    };
    const QList<Case> cases{
        {"enter on the first row", 2, "K1", [&] { QTest::keyClick(w->fiyat->view(), Qt::Key_Return); }, 21.6},
        {"double-click on a row below 0", 1, "K1", [&] { testsupport::doubleClick(w->fiyat, 1); }, std::nullopt},
        {"esc on the first row", 3, "K1", [&] { QTest::keyClick(w->fiyat->view(), Qt::Key_Escape); }, 21.6},
        {"an item without prices", 2, "K2", [&] { QTest::keyClick(w, Qt::Key_Escape); }, std::nullopt},
        {"an unknown mode", 7, "K1", [&] { QTest::keyClick(w, Qt::Key_Return); }, std::nullopt}};
    // The first showing opens on the stock page. Switching to page 0 then makes every later
    // showing open on the price page.
    bool firstShow = true;
    for (const Case& c : cases) {
        int prices = -1, stock = -1;
        QString page;
        // pick blocks in the window's own loop, so the checks are queued to run once it is shown.
        // The reference captures, c included, stay valid because pick returns before the loop
        // moves on.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(w->isVisible());
            prices = w->fiyat->rowCount();
            stock = w->stok->rowCount();
            page = w->pages->tabText(w->pages->currentIndex());
            if (firstShow)
                w->pages->setCurrentIndex(0);  // the user's page stays for the next showing
            c.close();
        });
        // With these cases, Enter and Esc on the first row both return 21.6. A double-click on the
        // negative row, an item without prices and mode 7 all return nothing.
        const auto row = StokSatisFiyatFrm::pick(nullptr, c.mode, c.code);
        QVERIFY2(!w->isVisible(), c.name);
        QCOMPARE(bool(row), c.price.has_value());
        if (row)
            QCOMPARE(row->price, *c.price);
        // Only K1 under a known mode loads its two prices and two stock rows. K2 has neither, and
        // mode 7 loads nothing.
        const bool item = c.code == "K1" && c.mode != 7;
        QCOMPARE(prices, item ? 2 : 0);
        QCOMPARE(stock, item ? 2 : 0);
        QCOMPARE(page, QString(firstShow ? "Stok Durumu" : "Satış Fiyatları"));
        firstShow = false;
    }
}

void TstOrdersWindows::salesOrderTypedWithThePricePick()
{
    auto& s = db_->session();
    QList<std::pair<int, QString>> asked;
    // Stands in for the price window: it records each mode and code asked, and returns a row only
    // for K1.
    StokSatisFiyatFrm::setPickHook([&](int mode, const QString& code) -> std::optional<orders::SalePriceRow> {
        asked.append({mode, code});
        if (code != "K1")
            return std::nullopt;
        return orders::SalePriceRow{"Perakende", 21.6, 8, 5, 0};
    });
    QVERIFY(ui::windows().openCode(436));
    auto* list = ui::windows().get<orders::OfferListFrm>(wn::satissip2_frm);
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->windowTitle(), QString("Stok Satış Siparişleri"));
    // Both windows are fetched here, but the document only opens when "btnekle" is clicked below,
    // so its checks are queued before that click.
    auto* doc = ui::windows().get<orders::OfferEntryFrm>(wn::satis_sipdetay2_frm);
    auto* picker = ui::windows().get<accounts::CarisecFrm>(wn::carisec_frm);
    bool ran = false;
    ModalGuard guard(doc);
    QTimer::singleShot(0, this, [&] {
        // An empty key means the new document is not yet created.
        QTRY_VERIFY(!doc->key().isEmpty());
        QCOMPARE(doc->windowTitle(), QString("Stok Satış Siparişleri Giriş Detay Değişiklik"));
        for (QWidget* absent : {static_cast<QWidget*>(doc->header->tur), static_cast<QWidget*>(doc->header->depa),
                                static_cast<QWidget*>(doc->header->kasa), static_cast<QWidget*>(doc->line->deposec),
                                static_cast<QWidget*>(doc->btntransfer), static_cast<QWidget*>(doc->line->kdvdahil)})
            QVERIFY2(!absent->isVisibleTo(doc), qPrintable(absent->objectName()));
        QCOMPARE(doc->header->drm->count(), 6);
        QCOMPARE(doc->header->drm->itemText(5), QString("Acil"));
        // No state is chosen at first, which is why the first F5 below is refused.
        QCOMPARE(doc->header->drm->currentIndex(), -1);
        // F12 opens the customer picker modally, so its input has to be queued before the key
        // press. Typing "Müş" and pressing Return takes "Müşteri A".
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(picker->isVisible());
            typeText(picker->hesapadi, "Müş");
            QTest::keyClick(picker->hesapadi, Qt::Key_Return);
        });
        press(doc, Qt::Key_F12);
        // After the picker closes, the document is made active again so later key presses reach
        // it.
        doc->activateWindow();
        QTRY_VERIFY(doc->isActiveWindow());
        QCOMPARE(doc->header->cari->text(), QString("Müşteri A"));

        // An item without a sale price is not taken.
        doc->line->ad->setFocus();
        typeText(doc->line->ad, "Salat");
        QTRY_VERIFY(doc->line->ad->popup()->isVisible());
        // The popup may open with no current row. Down then selects the first row, so Return picks
        // something.
        if (!doc->line->ad->popup()->currentIndex().isValid())
            QTest::keyClick(doc->line->ad->popup(), Qt::Key_Down);
        QTest::keyClick(doc->line->ad->popup(), Qt::Key_Return);
        // The hook answers nothing for K2, so the line boxes stay empty and no row is held.
        QVERIFY(doc->line->s_ed->text().isEmpty());
        QVERIFY(!doc->line->ad->row());
        pickIn(doc->line->ad, "Domat");
        QCOMPARE(asked, (QList<std::pair<int, QString>>{{2, "K2"}, {2, "K1"}}));
        // The hook's 21.6 arrives as 20.00, which matches 21.6 / 1.08 for the 8 % VAT. Discount 5
        // and quantity 1 are filled in as well.
        QCOMPARE(doc->line->f_ed->value(), 20.0);
        QCOMPARE(doc->line->totaldegis->value(), 20.0);
        QCOMPARE(doc->line->k_ed->value(), 8.0);
        QCOMPARE(doc->line->isk1->value(), 5.0);
        QCOMPARE(doc->line->m_ed->value(), 1.0);
        // No state yet: the line is refused.
        press(doc, Qt::Key_F5);
        QCOMPARE(lastShown(dialogs_), QString("Durum Boş Olamaz!!!"));
        QCOMPARE(doc->detay->rowCount(), 0);
        doc->header->drm->setFocus();
        // Down from no selection picks the first state, "Gecikti".
        QTest::keyClick(doc->header->drm, Qt::Key_Down);
        QCOMPARE(doc->header->drm->currentText(), QString("Gecikti"));
        doc->line->m_ed->setFocus();
        press(doc, Qt::Key_F5);
        QCOMPARE(doc->detay->rowCount(), 1);
        // 20.00 less 5 %: 19.00 and 8 % VAT.
        QCOMPARE(doc->header->toplam->value(), 20.52);
        // The discount is 5 % of 20.00, which is 1.00.
        QCOMPARE(doc->header->iskon->value(), 1.0);
        // A double-click takes the line back into the boxes.
        testsupport::doubleClick(doc->detay, 0);
        QCOMPARE(doc->detay->rowCount(), 0);
        QCOMPARE(doc->line->f_ed->value(), 20.0);
        QCOMPARE(doc->header->toplam->value(), 0.0);
        press(doc, Qt::Key_F5);
        QCOMPARE(doc->detay->rowCount(), 1);
        typeAndLeave(doc->header->nosu, "S-7");
        // F10 saves the document and closes it, which ends the modal loop that "btnekle" started.
        press(doc, Qt::Key_F10);
        QTRY_VERIFY(!doc->isVisible());
        ran = true;
    });
    QTest::mouseClick(list->btnekle, Qt::LeftButton);
    // A failing check inside the queued code returns early, so ran stays false if any step was
    // skipped.
    QVERIFY(ran);
    const auto h = s.selectOne("SELECT * FROM Q_SIPARIS_MASTER WHERE fatno = 'S-7'");
    QVERIFY(h);
    QCOMPARE(h->text("Durum"), QString("Gecikti"));
    QCOMPARE(h->text("tur"), QString("Satış"));
    QCOMPARE(h->text("Fgrup"), QString("2"));
    QCOMPARE(h->number("VadeTutar"), 1.0);
    QCOMPARE(db::fromDb(h->value("vadetar")).date(), QDate::currentDate());
    // Quantity 1 of K1, whose BIRIMAGR is 1000, is stored as 1000 going out and nothing coming in.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_SIPARIS_DETAY WHERE Cikan = 1000 AND Giren = 0"), 1);
    // Saving the sales order posts nothing to the customer's account details.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS"), 0);
    QCOMPARE(list->list->grid()->rowCount(), 1);
}

void TstOrdersWindows::salesOrderPrintout()
{
    auto& s = db_->session();
    // The order is built through the document service, not the window, so only the printout is
    // driven through the UI.
    documents::DocumentService orders(s, documents::DocumentClass::SalesOrder);
    const QString key = orders.create();
    core::Record h;
    h.set("tarih", QDate(2026, 3, 10));
    h.set("saat", QTime(11, 0));
    h.set("HESADI", "Müşteri A");
    h.set("fatno", "SS-118");
    h.set("Durum", "Acil");
    h.set("VadeTutar", 3.1);
    const struct {
        const char *code, *name;
        double quantity, price, vat, discount;
    } lines[] = {{"K1", "Domates", 10, 4, 18, 10}, {"K2", "Salatalık", 5, 3, 18, 0}, {"20012", "Kıyma", 2, 380, 1, 5}};
    for (const auto& l : lines) {
        core::Record r = h;
        r.set("StokKodu", l.code);
        r.set("StokAdi", QString::fromUtf8(l.name));
        r.set("Birim", "KG");
        r.set("Olcu", "GR");
        r.set("Adet", l.quantity);
        // BIRIMMIK is the quantity times 1000. Tutar is quantity times price, before the discount.
        r.set("BIRIMMIK", l.quantity * 1000);
        r.set("Fiyat", l.price);
        r.set("Tutar", l.quantity * l.price);
        r.set("Kdv", l.vat);
        r.set("ISKONTO1", l.discount);
        QVERIFY(orders.addLine(key, r).ok());
    }
    QVERIFY(orders.save(key, h, "admin").outcome.ok());
    auto* doc = ui::windows().get<orders::OfferEntryFrm>(wn::satis_sipdetay2_frm);
    ModalGuard guard(doc);
    // Opening the window with modal set blocks. The queued code waits for the three lines, prints,
    // then closes the window, which lets the open call return.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(doc->detay->rowCount() == 3);
        QTest::mouseClick(doc->btnyazdir, Qt::LeftButton);
        doc->close();
    });
    ui::windows().open(wn::satis_sipdetay2_frm, {.mode = ui::OpenRequest::Mode::Edit, .key = key, .modal = true});
    QCOMPARE(printed_.size(), 1);
    QCOMPARE(printed_[0].reportTemplate, QString("satisteklif2"));
    QCOMPARE(printed_[0].dataset, QString("stek1"));
    const reports::Document printout = testsupport::renderRequest(db_->session(), printed_[0]);
    QStringList problems;
    for (const auto& d : printout.diagnostics)
        problems << d.toString();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    QCOMPARE(printout.pageCount(), 1);
    const QString texts = printout.texts(0).join('\n');
    // The date appears as dd.MM.yyyy, so 10 March 2026 prints as "10.03.2026".
    for (const char* shown :
         {"Stok Satış Siparişi", "Müşteri A", "SS-118", "10.03.2026", "Domates", "Salatalık", "Kıyma", "Acil"})
        QVERIFY2(texts.contains(QString::fromUtf8(shown)), shown);
    // The totals come from the stored header, not from sums made here, and are matched in the
    // grouped two-decimal format.
    const auto stored = orders.header(key);
    QVERIFY(texts.contains(core::formatNumber(stored->number("Toplam"), "#,##0.00")));
    QVERIFY(texts.contains(core::formatNumber(stored->number("Tutar"), "#,##0.00")));
    const QString dir = qEnvironmentVariable("MANAGER_UI_SHOTS");
    if (!dir.isEmpty())
        QVERIFY(reports::writePdf(printout, dir + "/satisteklif2.pdf"));
}

void TstOrdersWindows::shotsOverTheDemo()
{
    // Writes pictures only, so it is skipped without a folder to write into.
    if (qEnvironmentVariable("MANAGER_UI_SHOTS").isEmpty())
        QSKIP("MANAGER_UI_SHOTS not set");
    // The registry is reset and the session swapped for a fresh database, so the windows
    // registered again below work over the demo data, not over init's rows.
    ui::windows().reset();
    db_ = testsupport::TestDatabase::fresh();
    context_.setSession(&db_->session());
    auto& s = db_->session();
    pos::DemoScale scale;
    scale.days = 7;
    scale.billsPerDay = 40;
    pos::buildDemo(s, scale);
    ui::windows().setContext(&context_);
    orders::registerWindows(ui::windows());
    accounts::registerWindows(ui::windows());

    SiparisFrm* frm = openOrders();
    QVERIFY(frm);
    // Takes the third group, or the last one when there are fewer than three.
    const int group = cardOf(frm->gruplar, frm->gruplar->item(qMin(2, frm->gruplar->count() - 1))->text());
    clickCard(frm->gruplar, group);
    // Up to three cards are added, with quantities 2, 3 and 4.
    for (int i = 0; i < qMin(3, frm->urunler->count()); ++i) {
        dialogs_->answerInput(QString::number(i + 2));
        clickCard(frm->urunler, i);
    }
    picture(frm, "siparis_frm_demo");
    frm->close();

    // Picks an item with more than one row in Q_KALANS, so the stock page shows several rows in
    // the picture.
    const auto item = s.selectOne(
        "SELECT i.KODU, i.ADI FROM Q_KALANS k JOIN Q_ITEMS i ON i.KODU = k.StokKodu "
        "GROUP BY i.KODU, i.ADI HAVING COUNT(*) > 1 ORDER BY i.ADI LIMIT 1");
    QVERIFY(item);
    s.exec(
        "INSERT INTO Q_ITEMS_PRICES (KODU, ADI, FIYATADI, FIYAT, KDV, ISKONTO1) VALUES (:k, :a, 'Perakende', 21.6, "
        "8, 5), (:k, :a, 'Toptan', 18.9, 8, 10)",
        {{"k", item->text("KODU")}, {"a", item->text("ADI")}});
    auto* w = ui::windows().get<StokSatisFiyatFrm>(wn::stoksatisfiyat_frm);
    ModalGuard guard(w);
    // Pictures both pages, then Enter closes the window on the first price row.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(w->isVisible());
        picture(w, "stoksatisfiyat_frm_stok");
        w->pages->setCurrentIndex(0);
        picture(w, "stoksatisfiyat_frm_fiyat");
        QTest::keyClick(w, Qt::Key_Return);
    });
    StokSatisFiyatFrm::pick(nullptr, 2, item->text("KODU"));

    // Answers every item with the same price, so each demo item picked below is taken into a line.
    StokSatisFiyatFrm::setPickHook([](int, const QString&) {
        return std::optional<orders::SalePriceRow>(orders::SalePriceRow{"Perakende", 21.6, 8, 5, 0});
    });
    QVERIFY(ui::windows().openCode(436));
    auto* list = ui::windows().get<orders::OfferListFrm>(wn::satissip2_frm);
    auto* doc = ui::windows().get<orders::OfferEntryFrm>(wn::satis_sipdetay2_frm);
    // The demo may hold no customer in that range, so the account is only set when one is found.
    const auto customer = s.selectOne("SELECT HESADI, HESNO FROM Q_CUSTOMER WHERE HESNO LIKE '120%' ORDER BY HESNO");
    const db::RowSet items = s.select("SELECT ADI FROM Q_STOKLIST WHERE AFIYAT > 0 ORDER BY GRUP, ADI LIMIT 3");
    ModalGuard docGuard(doc);
    bool ran = false;
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(!doc->key().isEmpty());
        if (customer)
            doc->header->setAccount(customer->text("HESADI"), customer->text("HESNO"), QString());
        // Index 5 is "Acil".
        doc->header->drm->setCurrentIndex(5);
        typeAndLeave(doc->header->nosu, "SS-2026-118");
        for (const db::Row& r : items) {
            pickIn(doc->line->ad, r.text("ADI"));
            typeAndLeave(doc->line->m_ed, "4");
            press(doc, Qt::Key_F5);
        }
        // Sized for the picture. The document is closed without F10, so nothing is saved.
        doc->resize(1150, 720);
        picture(doc, "satis_sipdetay2_frm_demo");
        doc->close();
        ran = true;
    });
    QTest::mouseClick(list->btnekle, Qt::LeftButton);
    QVERIFY(ran);
}

QTEST_MAIN(TstOrdersWindows)
#include "tst_orders_windows.moc"
