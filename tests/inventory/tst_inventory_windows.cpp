// The inventory windows driven offscreen with scripted dialogs: the stock
// card window and its picker, the code lists, the VAT rate and the exchange
// rates (fetched from a page served on 127.0.0.1).
#include "card_fixture.h"
#include "demo.h"
#include "inventory/code_list_frms.h"
#include "inventory/code_list_grid.h"
#include "inventory/kdvorani_frm.h"
#include "inventory/kurgiris_frm.h"
#include "inventory/stock_cards.h"
#include "inventory/stok_frm.h"
#include "inventory/stokgrup_frm.h"
#include "inventory/stoksec_frm.h"
#include "inventory/windows.h"
#include "local_http_server.h"
#include "test_db.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/grid_model.h"
#include "ui/lookup_box.h"
#include "ui/window_registry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

using testsupport::TestDatabase;

namespace {

// Builds a stock card record from only a code and a name; every other field comes from
// stockCardRecord. The checks below rely on those defaults: a weight of 1000 and a purchase price
// that comes to 37,037 net at 8% VAT.
core::Record card(const QString& code, const QString& name)
{
    return stockCardRecord(code, name);
}

QByteArray fixturePage()
{
    // QFINDTESTDATA finds the fixture next to the test sources or the binary. A missing page ends
    // the whole run through qFatal instead of failing one check.
    QFile f(QFINDTESTDATA("fixtures/today.html"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture page missing");
    return f.readAll();
}

// Closes a modal window whose scripted steps failed to, so that a failing
// check cannot hang the run.
class ModalGuard {
public:
    // Starts a one-shot ten-second timer that closes the window. The window is the connection's
    // context, so the connection goes away if the window is destroyed first. The guard stops
    // covering the window once it leaves its scope, because the timer dies with it.
    explicit ModalGuard(QWidget* window)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, window, &QWidget::close);
        timer_.start(10000);
    }

private:
    // Owned by the guard. Destroying it cancels a close that has not fired yet.
    QTimer timer_;
};

}  // namespace

// Each private slot is one test case. QtTest calls init before each case and cleanup after it, so
// every case starts on a fresh database and a fresh window registry.
class TstInventoryWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void emptyAndLoadedStates();
    void newCardFromTheWindow();
    void numbersTypedWithAComma();
    void refusalsShowAndFocus();
    void duplicateKeepsFields();
    void changeAndDeleteActOnLoadedCard();
    void unitPairGivesBaseUnit();
    void pictureFromFile();
    void salePricesFollowLoadedCard();
    void pickerPickMode();
    void pickerCardModeAndCorrection();
    void groupPagesAndStockCard();
    void unitListDeletesTheRowOnly();
    void enterMovesThroughCodeListCells();
    void vatRateEmptiedIsZero();
    void typedRates();
    void fetchFromLocalServer();
    void fetchWithoutDollar();
    void fetchFromUnreachableServer();
    void pictures();

private:
    // Called by a test only after it has written its own rows. picker_ and stok_ point into
    // windows the registry owns, and they stay valid only until cleanup resets the registry.
    void windows();
    // Returns the grid row whose KODU matches, or -1 when the code is absent or filtered out.
    // Callers pass the result straight to doubleClick or setCurrentPosition.
    int positionOf(inventory::StoksecFrm& picker, const QString& code);
    // Clicks the cell in column 0 of a row, then double-clicks it.
    void doubleClick(ui::DataGrid* grid, int position);

    // A new database per case, from TestDatabase::fresh.
    std::unique_ptr<TestDatabase> db_;
    // Not owning; after setDialogDriver the ui layer holds the driver. Tests read the dialogs it
    // recorded through shown and texts, and queue answers with answerYes, answerNo and
    // answerFileName.
    ui::ScriptedDialogDriver* dialogs_ = nullptr;
    // Carries the session to windows built directly and to those made by the registry.
    ui::AppContext context_;
    inventory::StoksecFrm* picker_ = nullptr;
    inventory::StokFrm* stok_ = nullptr;
};

// Order matters: the database comes first, then the context gets its session, then the scripted
// driver is installed. Seeds one stock group, "Sebze" with STOK 1, and two unit pairs, KG/GR and
// KOLI/ADET. The unit list counts these rows (three with the extra KG pair), and so does the
// base-unit lookup.
void TstInventoryWindows::init()
{
    db_ = TestDatabase::fresh();
    context_.setSession(&db_->session());
    auto driver = std::make_unique<ui::ScriptedDialogDriver>();
    // Takes the raw pointer before ownership moves into the ui layer, where the unique_ptr would
    // no longer reach it.
    dialogs_ = driver.get();
    ui::setDialogDriver(std::move(driver));
    auto& s = db_->session();
    s.exec("INSERT INTO Q_GRUPS (GRUP, STOK) VALUES ('Sebze', 1)");
    s.exec("INSERT INTO Q_BIRIMS (Olcu, Birim) VALUES ('KG', 'GR')");
    s.exec("INSERT INTO Q_BIRIMS (Olcu, Birim) VALUES ('KOLI', 'ADET')");
}

// Resets the windows before the session is detached and the database dropped, since the windows
// reach the session through context_. The widget dialog driver goes back in place of the scripted
// one.
void TstInventoryWindows::cleanup()
{
    ui::windows().reset();
    stok_ = nullptr;
    picker_ = nullptr;
    ui::setDialogDriver(std::make_unique<ui::WidgetDialogDriver>());
    context_.setSession(nullptr);
    db_.reset();
}

// Sets the context before registerWindows, so the registered windows are created with the test's
// session. get looks each window up by its wn:: name and casts it to the given type.
void TstInventoryWindows::windows()
{
    ui::windows().setContext(&context_);
    inventory::registerWindows(ui::windows());
    picker_ = ui::windows().get<inventory::StoksecFrm>(wn::stoksec_frm);
    stok_ = ui::windows().get<inventory::StokFrm>(wn::stok_frm);
}

int TstInventoryWindows::positionOf(inventory::StoksecFrm& picker, const QString& code)
{
    // Walks the rows the grid holds now. A filter set on the picker hides rows from this scan.
    for (int i = 0; i < picker.grid->rowCount(); ++i)
        if (picker.grid->valueAt(i, "KODU").toString() == code)
            return i;
    return -1;
}

void TstInventoryWindows::doubleClick(ui::DataGrid* grid, int position)
{
    // Column 0 of the given row. visualRect turns that cell into viewport coordinates for the
    // mouse events.
    const QModelIndex index = grid->model()->indexAt(position, 0);
    const QRect r = grid->view()->visualRect(index);
    // The single click makes the row current before the double click on the same point, so the
    // double click acts on that row.
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, {}, r.center());
}

void TstInventoryWindows::emptyAndLoadedStates()
{
    inventory::StockCardService cards(db_->session());
    // The history row for K1 is written before windows() builds the card window, so after loading
    // the card its change list (fdegis) shows exactly one entry.
    const qint64 id = cards.create(card("K1", "Domates")).key;
    db_->session().exec(
        "INSERT INTO Q_ITEMS_F_CHANGE (KODU, AFIYAT, TARIH, HESADI) "
        "VALUES ('K1', 38, '2026-03-01 00:00:00', 'Hal Ticaret')");
    windows();
    auto& w = *stok_;
    w.showWindow();
    // Empty window: only save and duplicate are enabled, and the VAT box starts at 8 and the price
    // at 0.
    QVERIFY(w.btnpost->isEnabled());
    QVERIFY(!w.btncancel->isEnabled() && !w.btndel->isEnabled() && !w.btnedit->isEnabled());
    QVERIFY(w.btncogalt->isEnabled());
    QCOMPARE(w.kdv_ed->text(), QString("8"));
    QCOMPARE(w.afiyat_ed->text(), QString("0"));

    // Opening the picker from the card window puts it in card mode, which its tag shows.
    w.openPicker();
    QCOMPARE(picker_->tag(), inventory::StoksecFrm::kCardModeTag);
    doubleClick(picker_->grid, positionOf(*picker_, "K1"));
    QVERIFY(picker_->isVisible());  // card mode: the picker stays open
    // The double click loaded the card by its key, and every box now shows that card's fields.
    QCOMPARE(w.loadedCard(), std::optional<qint64>(id));
    QCOMPARE(w.kod_ed->text(), QString("K1"));
    QCOMPARE(w.stok_ed->text(), QString("Domates"));
    QCOMPARE(w.agirlik_ed->text(), QString("1000"));
    QCOMPARE(w.M_ID->text(), QString::number(id));
    QVERIFY(w.rb1->isChecked() && !w.rb2->isChecked());
    QVERIFY(!w.takip->isChecked());
    // Net purchase price: 40 / 1.08.
    QCOMPARE(w.cxCurrencyEdit1->text(), QString("37,037"));
    // After loading, the buttons flip: save is disabled, while cancel, delete and change are
    // enabled.
    QVERIFY(!w.btnpost->isEnabled());
    QVERIFY(w.btncancel->isEnabled() && w.btndel->isEnabled() && w.btnedit->isEnabled());
    QCOMPARE(w.fdegis->rowCount(), 1);

    // "&Vazgeç" empties the card; the number and the history of the last card stay.
    QTest::mouseClick(w.btncancel, Qt::LeftButton);
    // Cancel clears the boxes and the radio pair, and leaves no loaded card. It keeps M_ID and the
    // one-row history.
    QVERIFY(w.kod_ed->text().isEmpty());
    QCOMPARE(w.afiyat_ed->text(), QString("0"));
    QVERIFY(!w.rb1->isChecked() && !w.rb2->isChecked());
    QCOMPARE(w.M_ID->text(), QString::number(id));
    QCOMPARE(w.fdegis->rowCount(), 1);
    QVERIFY(!w.loadedCard());
    // Back in the empty state, save is enabled again and change is not.
    QVERIFY(w.btnpost->isEnabled() && !w.btnedit->isEnabled());
}

void TstInventoryWindows::newCardFromTheWindow()
{
    // Every box the save checks is filled by hand before btnpost is pressed.
    windows();
    auto& w = *stok_;
    w.showWindow();
    w.kod_ed->setText("K9");
    w.grp_ed->setText("Sebze");
    w.stok_ed->setText("Kırmızı Biber");
    w.sbirim_ed->setText("KG");
    w.arabirim_ed->setText("GR");
    w.bmiktar_ed->setText("1");
    w.agirlik_ed->setText("1000");
    w.afiyat_ed->setText("0");
    w.takip->setChecked(true);
    QTest::mouseClick(w.btnpost, Qt::LeftButton);
    // If a dialog was shown, the failure message lists the texts of all recorded dialogs joined by
    // "|", so a refusal shows up in the output.
    QVERIFY2(dialogs_->shown.isEmpty(), qPrintable(dialogs_->texts().join("|")));
    const auto row = db_->session().selectOne("SELECT * FROM Q_ITEMS WHERE KODU = 'K9'");
    QVERIFY(row);
    QCOMPARE(row->text("ADI"), QString("Kırmızı Biber"));
    // The box held 0, yet the stored AFIYAT is expected to be 1.0. STOKTAKIP is stored as the text
    // "1" from the checked box, and KDV 8 comes from the box's default.
    QCOMPARE(row->number("AFIYAT"), 1.0);
    QCOMPARE(row->integer("STOK"), 1);
    QCOMPARE(row->text("STOKTAKIP"), QString("1"));
    QCOMPARE(row->number("KDV"), 8.0);
    // Saved, the card is empty again, and it is a card without movements.
    QVERIFY(w.kod_ed->text().isEmpty());
    // The saved card has no movements yet, so it appears as the single row of hareketsiz.
    QCOMPARE(w.hareketsiz->rowCount(), 1);
}

// The numeric pad's decimal key types a comma on a Turkish keyboard: the
// boxes read it as the point, and show numbers the way the grids do.
void TstInventoryWindows::numbersTypedWithAComma()
{
    windows();
    auto& w = *stok_;
    w.showWindow();
    // Key clicks go to the widget that has focus, so the window must be active first.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.kod_ed->setText("K9");
    w.grp_ed->setText("Sebze");
    w.stok_ed->setText("Kırmızı Biber");
    w.sbirim_ed->setText("KG");
    w.arabirim_ed->setText("GR");
    w.bmiktar_ed->setText("1");
    w.agirlik_ed->setText("1000");
    w.afiyat_ed->clear();
    w.afiyat_ed->setFocus();
    // The typed comma becomes a point while editing: "1234,5" reads back as "1234.5".
    QTest::keyClicks(w.afiyat_ed, "1234,5");
    QCOMPARE(w.afiyat_ed->text(), QString("1234.5"));  // the typed form while editing
    w.sfiyat_ed->clear();
    w.sfiyat_ed->setFocus();
    QTest::keyClicks(w.sfiyat_ed, "12");
    // A keypad comma acts as the separator too. The keys that follow give "12" "." "5", the second
    // comma is ignored, then "0", so the stored price is 12.5.
    QTest::keyClick(w.sfiyat_ed, Qt::Key_Comma, Qt::KeypadModifier);
    QTest::keyClicks(w.sfiyat_ed, "5,0");                    // a second separator is not taken
    // With focus gone, the box shows 1234.5 with a thousands point and a decimal comma.
    QCOMPARE(w.afiyat_ed->shownText(), QString("1.234,5"));  // left: the grids' notation
    QTest::mouseClick(w.btnpost, Qt::LeftButton);
    QVERIFY2(dialogs_->shown.isEmpty(), qPrintable(dialogs_->texts().join("|")));
    const auto row = db_->session().selectOne("SELECT AFIYAT, SFIYAT FROM Q_ITEMS WHERE KODU = 'K9'");
    QVERIFY(row);
    QCOMPARE(row->number("AFIYAT"), 1234.5);
    QCOMPARE(row->number("SFIYAT"), 12.5);

    // The exchange rates: "35,25" is a rate of 35.25, in the list as in the box.
    auto& s = db_->session();
    // Rate entry needs a currency row in KURTANIM for ksadi to pick.
    s.exec("INSERT INTO KURTANIM (kisa, ad) VALUES ('Usd', 'ABD Doları')");
    inventory::KurgirisFrm k(context_);
    k.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&k));
    // pick selects the lookup row whose kisa is "Usd" and returns false if there is none.
    QVERIFY(k.ksadi->pick("kisa", "Usd"));
    k.satis->setFocus();
    QTest::keyClicks(k.satis, "35,25");
    k.alis->setFocus();
    QTest::keyClicks(k.alis, "35,1");
    // satis has lost focus to alis, so it shows the comma form.
    QCOMPARE(k.satis->shownText(), QString("35,25"));
    QVERIFY(k.saveRate());
    QCOMPARE(s.scalar("SELECT tlsat FROM KUR").toDouble(), 35.25);
    QCOMPARE(s.scalar("SELECT tlal FROM KUR").toDouble(), 35.1);
    // Loading the stored row puts the point form "35.25" back into the box for editing. The grid
    // shows four decimals ("35,2500"), and without focus the box shows "35,25".
    k.loadRow(0);
    QCOMPARE(k.satis->text(), QString("35.25"));
    QCOMPARE(k.kur->textAt(0, "tlsat"), QString("35,2500"));
    QVERIFY(!k.satis->hasFocus());
    QCOMPARE(k.satis->shownText(), QString("35,25"));
}

void TstInventoryWindows::refusalsShowAndFocus()
{
    // An existing "Domates" card lets the second half of this test hit the duplicate-name refusal.
    inventory::StockCardService(db_->session()).create(card("K1", "Domates"));
    windows();
    auto& w = *stok_;
    w.showWindow();
    w.activateWindow();
    w.kod_ed->setText("K2");
    w.grp_ed->setText("Sebze");
    w.bmiktar_ed->setText("1");
    w.sbirim_ed->setText("KG");
    // saveCard returns false on the missing name and shows exactly one warning box, with the
    // caption and icon checked below.
    QVERIFY(!w.saveCard());
    QCOMPARE(dialogs_->shown.size(), 1);
    QCOMPARE(dialogs_->shown[0].kind, QString("box"));
    QCOMPARE(dialogs_->shown[0].caption, QString("D I K K A T ..."));
    QCOMPARE(dialogs_->shown[0].text, QString("Stok Adı Boş Olamaz !!!"));
    QCOMPARE(dialogs_->shown[0].icon, ui::Icon::Warning);
    // focusWidget is the window's focused child, so focus moved to the name box that caused the
    // refusal.
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.stok_ed));
    QCOMPARE(w.kod_ed->text(), QString("K2"));  // the input stays

    // Clears the recorded dialogs so that shown[0] below is the duplicate-name refusal.
    dialogs_->clear();
    w.stok_ed->setText("Domates");
    QVERIFY(!w.saveCard());
    // The duplicate name comes up as a "message", not a "box", and no second card row is written.
    QCOMPARE(dialogs_->shown[0].kind, QString("message"));
    QCOMPARE(dialogs_->shown[0].text, QString("Aynı Stok Adı Zaten Mevcut"));
    QCOMPARE(db_->session().scalar("SELECT COUNT(*) FROM Q_ITEMS").toInt(), 1);
}

void TstInventoryWindows::duplicateKeepsFields()
{
    inventory::StockCardService(db_->session()).create(card("K1", "Domates"));
    windows();
    auto& w = *stok_;
    w.showWindow();
    // selectOne returns the row holding URUN_ID, which loadCard takes as the card to load.
    w.loadCard(*db_->session().selectOne("SELECT URUN_ID FROM Q_ITEMS"));
    w.kod_ed->setText("K2");
    w.stok_ed->setText("Domates 2");
    // Duplicating writes the boxes under the new code and leaves them filled, unlike save, which
    // empties the card.
    QTest::mouseClick(w.btncogalt, Qt::LeftButton);
    QVERIFY2(dialogs_->shown.isEmpty(), qPrintable(dialogs_->texts().join("|")));
    QCOMPARE(w.kod_ed->text(), QString("K2"));
    QCOMPARE(w.agirlik_ed->text(), QString("1000"));
    // Pressed again without a new code: the copy exists now.
    QVERIFY(!w.duplicateCard());
    QCOMPARE(dialogs_->texts(), QStringList{"Aynı Stok Kodu Zaten Mevcut"});
    const auto copy = db_->session().selectOne("SELECT * FROM Q_ITEMS WHERE KODU = 'K2'");
    QVERIFY(copy);
    QCOMPARE(copy->text("ADI"), QString("Domates 2"));
    // The copy keeps the loaded card's weight of 1000 beside the name typed in.
    QCOMPARE(copy->number("BIRIMAGR"), 1000.0);
}

void TstInventoryWindows::changeAndDeleteActOnLoadedCard()
{
    inventory::StockCardService cards(db_->session());
    const qint64 a = cards.create(card("K1", "Domates")).key;
    const qint64 b = cards.create(card("K2", "Biber")).key;
    windows();
    auto& w = *stok_;
    w.showWindow();
    w.openPicker();
    // Loads K1 into the card window. The picker stays open because it is in card mode.
    doubleClick(picker_->grid, positionOf(*picker_, "K1"));
    // The user looks at another row of the picker, then changes the card.
    QVERIFY(picker_->grid->setCurrentPosition(positionOf(*picker_, "K2")));
    // dbedt1 follows the picker's current row, now K2, while the card window still holds K1.
    QCOMPARE(picker_->dbedt1->text(), QString("K2"));
    w.stok_ed->setText("Salkım Domates");
    QTest::mouseClick(w.btnedit, Qt::LeftButton);
    QVERIFY2(dialogs_->shown.isEmpty(), qPrintable(dialogs_->texts().join("|")));
    // Change acts on the loaded card a and leaves b, the picker's current row, untouched.
    // Afterwards no card is loaded.
    QCOMPARE(cards.load(a)->text("ADI"), QString("Salkım Domates"));
    QCOMPARE(cards.load(b)->text("ADI"), QString("Biber"));
    QVERIFY(!w.loadedCard());

    // Refreshes the picker so it shows the renamed card before K1 is loaded again.
    picker_->refresh();
    doubleClick(picker_->grid, positionOf(*picker_, "K1"));
    QVERIFY(picker_->grid->setCurrentPosition(positionOf(*picker_, "K2")));
    // The queued No answers the delete confirmation; deleteCard returns false and card a is kept.
    dialogs_->answerNo();
    QVERIFY(!w.deleteCard());
    QVERIFY(cards.load(a));
    dialogs_->answerYes();
    // With Yes queued, the delete button asks the question recorded below and removes only a. It
    // also clears M_ID, which cancel keeps.
    QTest::mouseClick(w.btndel, Qt::LeftButton);
    QCOMPARE(dialogs_->shown.last().caption, QString("D I K K A T ..."));
    QCOMPARE(dialogs_->shown.last().text, QString("Stok Kaydını Silmek İstediğinize Emin misiniz ?"));
    QVERIFY(!cards.load(a));
    QVERIFY(cards.load(b));
    QVERIFY(w.M_ID->text().isEmpty());
}

void TstInventoryWindows::unitPairGivesBaseUnit()
{
    windows();
    auto& w = *stok_;
    w.showWindow();
    // Picking the KOLI pair fills the base-unit box from the seeded row with ADET and makes that
    // box read-only.
    QVERIFY(w.sbirim_ed->pick("Olcu", "KOLI"));
    QCOMPARE(w.arabirim_ed->text(), QString("ADET"));
    QVERIFY(w.arabirim_ed->isReadOnly());
    // Typed and left, it works too.
    w.sbirim_ed->setFocus();
    w.sbirim_ed->setText("KG");
    // setText does not emit editingFinished, so the signal is sent by hand to copy leaving the box
    // after typing.
    Q_EMIT w.sbirim_ed->editingFinished();
    QCOMPARE(w.arabirim_ed->text(), QString("GR"));
}

void TstInventoryWindows::pictureFromFile()
{
    const qint64 id = inventory::StockCardService(db_->session()).create(card("K1", "Domates")).key;
    windows();
    auto& w = *stok_;
    w.showWindow();
    // With no card loaded, the picture button is disabled.
    QVERIFY(!w.btnresim->isEnabled());
    w.loadCard(*db_->session().selectOne("SELECT URUN_ID FROM Q_ITEMS"));
    QTemporaryDir dir;
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath("domates.png");
    QVERIFY(image.save(path));
    // The scripted driver returns this path from the next file dialog.
    dialogs_->answerFileName(path);
    QVERIFY(w.loadPicture());
    QVERIFY(!w.cxDBImage1->pixmap().isNull());
    QImage stored;
    // The stored bytes decode to an image of the original 64x48 size.
    QVERIFY(stored.loadFromData(inventory::StockCardService(db_->session()).picture(id)));
    QCOMPARE(stored.size(), QSize(64, 48));
    // A file that is no picture changes nothing.
    const QString junk = dir.filePath("junk.png");
    QFile f(junk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    dialogs_->answerFileName(junk);
    // A file that does not decode is refused, and the picture stored before is kept.
    QVERIFY(!w.loadPicture());
    QVERIFY(!inventory::StockCardService(db_->session()).picture(id).isEmpty());
    // Removing the picture asks first; the queued Yes lets it go, and the stored bytes become
    // empty.
    dialogs_->answerYes();
    QVERIFY(w.removePicture());
    QVERIFY(inventory::StockCardService(db_->session()).picture(id).isEmpty());
}

void TstInventoryWindows::salePricesFollowLoadedCard()
{
    auto& s = db_->session();
    inventory::StockCardService(s).create(card("K1", "Domates"));
    // The price list names in Q_ITEMS_PRICES_NM become the choices of the sale-price grid's first
    // column.
    s.exec("INSERT INTO Q_ITEMS_PRICES_NM (FIYATADI, FKISA) VALUES ('Restoran', 'RST')");
    windows();
    auto& w = *stok_;
    w.showWindow();
    // No card yet: a price has nowhere to go.
    QVERIFY(w.sfiyats->setNewRowValue("FIYATADI", "Restoran"));
    // With no card loaded, the test accepts either a refused commit or a commit that writes
    // nothing.
    QVERIFY(!w.sfiyats->commitEdit() || s.scalar("SELECT COUNT(*) FROM Q_ITEMS_PRICES").toInt() == 0);
    w.sfiyats->cancelEdit();
    // Drops any refusal dialog so the texts() check later in the test sees only that later
    // message.
    dialogs_->clear();

    w.loadCard(*s.selectOne("SELECT URUN_ID FROM Q_ITEMS"));
    QCOMPARE(w.sfiyats->columns()[0].choices, QStringList{"Restoran"});
    QVERIFY(w.sfiyats->setNewRowValue("FIYATADI", "Restoran"));
    QVERIFY(w.sfiyats->setNewRowValue("FIYAT", "12.5"));
    QVERIFY(w.sfiyats->commitEdit());
    const auto price = s.selectOne("SELECT * FROM Q_ITEMS_PRICES");
    QVERIFY(price);
    // The new price row takes the loaded card's code and name, not anything typed into the grid.
    QCOMPARE(price->text("KODU"), QString("K1"));
    QCOMPARE(price->text("ADI"), QString("Domates"));
    QCOMPARE(price->number("FIYAT"), 12.5);
    // A second price in the same list is refused.
    QVERIFY(w.sfiyats->setNewRowValue("FIYATADI", "Restoran"));
    // A second price for the same card in the same price list is refused with the message checked
    // below.
    QVERIFY(!w.sfiyats->commitEdit());
    QCOMPARE(dialogs_->texts().last(), QString("Bu Fiyat Grubunda Stoğun Fiyatı Zaten Mevcut"));
    w.sfiyats->cancelEdit();

    // A new price list is offered at once.
    QVERIFY(w.flar->setNewRowValue("FIYATADI", "Oda Servisi"));
    QVERIFY(w.flar->commitEdit());
    QCOMPARE(w.sfiyats->columns()[0].choices, (QStringList{"Restoran", "Oda Servisi"}));
}

void TstInventoryWindows::pickerPickMode()
{
    inventory::StockCardService cards(db_->session());
    cards.create(card("K1", "Domates"));
    cards.create(card("K2", "Biber"));
    // P1 is written with URUN 1, and the picker below lists only the two cards, so a row marked
    // URUN is left out.
    db_->session().exec("INSERT INTO Q_ITEMS (KODU, ADI, URUN) VALUES ('P1', 'Çoban Salata', 1)");
    windows();

    // Enter on a row picks it.
    QTimer::singleShot(0, this, [this] {
        QVERIFY(picker_->isModal());
        QCOMPARE(picker_->grid->rowCount(), 2);  // no products
        picker_->grid->setCurrentPosition(positionOf(*picker_, "K2"));
        picker_->grid->view()->setFocus();
        QTest::keyClick(picker_->grid->view(), Qt::Key_Return);
    });
    std::optional<inventory::StockPick> picked;
    {
        // The guard covers only the blocking call; it is destroyed, and its timer with it, as soon
        // as pickStock returns.
        ModalGuard guard(picker_);
        picked = inventory::pickStock(nullptr);
    }
    QVERIFY(picked);
    QCOMPARE(picked->code, QString("K2"));
    QCOMPARE(picked->name, QString("Biber"));
    QCOMPARE(picked->factor, 1000.0);
    // Net price per base unit: 40 divided by the factor 1000 and by 1.08, about 0.0370 per gram.
    QCOMPARE(picked->netPricePerBaseUnit(), 40.0 / 1000.0 / 1.08);
    QCOMPARE(picked->row.text("BIRIM"), QString("KG"));

    // A double-click picks and closes.
    QTimer::singleShot(0, this, [this] { doubleClick(picker_->grid, positionOf(*picker_, "K1")); });
    {
        ModalGuard guard(picker_);
        picked = inventory::pickStock(nullptr);
    }
    QVERIFY(picked);
    QCOMPARE(picked->code, QString("K1"));
    // In pick mode, a double click picks and also hides the picker.
    QVERIFY(!picker_->isVisible());

    // Filtered to nothing, closing picks nothing.
    QTimer::singleShot(0, this, [this] {
        picker_->grid->setFilterText("yok böyle bir stok");
        QTest::keyClick(picker_->grid->view(), Qt::Key_Escape);
    });
    {
        ModalGuard guard(picker_);
        QVERIFY(!inventory::pickStock(nullptr));
    }
    // The picker lives in the registry across calls, so the filter is cleared to keep it from
    // reaching a later use in this test.
    picker_->grid->setFilterText({});
}

void TstInventoryWindows::pickerCardModeAndCorrection()
{
    inventory::StockCardService cards(db_->session());
    const qint64 a = cards.create(card("K1", "Domates")).key;
    cards.create(card("K2", "Biber"));
    windows();
    // A caller that asks for card mode: a double-click loads the card and the
    // picker stays; the caller gets the row on closing.
    QTimer::singleShot(0, this, [this] {
        // In card mode, the double click loads K1 into the card window and the picker stays. The
        // exit button then closes it, and pickStock returns the current row.
        doubleClick(picker_->grid, positionOf(*picker_, "K1"));
        QVERIFY(picker_->isVisible());
        QTest::mouseClick(picker_->btnexit, Qt::LeftButton);
    });
    std::optional<inventory::StockPick> picked;
    {
        ModalGuard guard(picker_);
        picked = inventory::pickStock(nullptr, {inventory::StockPickOptions::Mode::Card});
    }
    QCOMPARE(stok_->loadedCard(), std::optional<qint64>(a));
    QVERIFY(picked);
    QCOMPARE(picked->code, QString("K1"));
    // Closes the card window the card-mode pick opened, before the next pick.
    stok_->close();

    // The next caller sets its own mode again.
    QTimer::singleShot(0, this, [this] { doubleClick(picker_->grid, positionOf(*picker_, "K2")); });
    {
        ModalGuard guard(picker_);
        // Called without options, the picker is back in pick mode; the Card mode set earlier does
        // not carry over.
        picked = inventory::pickStock(nullptr);
    }
    QVERIFY(picked);
    QCOMPARE(picked->code, QString("K2"));
    QCOMPARE(picker_->mode(), inventory::StockPickOptions::Mode::Pick);

    // Price, VAT and barcode are corrected in place.
    picker_->showWindow();
    const int pos = positionOf(*picker_, "K1");
    QVERIFY(picker_->grid->setValueAt(pos, "AFIYAT", "42.5"));
    QVERIFY(picker_->grid->setValueAt(pos, "BARKOD", "8690000000012"));
    QVERIFY(picker_->grid->commitEdit());
    QCOMPARE(cards.load(a)->number("AFIYAT"), 42.5);
    QCOMPARE(cards.load(a)->text("BARKOD"), QString("8690000000012"));
    QVERIFY(!picker_->grid->setValueAt(pos, "ADI", "Başka"));
    picker_->close();
}

void TstInventoryWindows::groupPagesAndStockCard()
{
    inventory::StokgrupFrm groups(context_);
    groups.showWindow();
    // Both pages edit Q_GRUPS. Rows added on stokgrup get STOK 1; rows added on urungrup get STOK
    // 0 and the xchol flag.
    groups.pages->setCurrentWidget(groups.stokgrup);
    QVERIFY(groups.stokgrup->grid->setNewRowValue("GRUP", "Bakliyat"));
    QVERIFY(groups.stokgrup->grid->commitEdit());
    groups.pages->setCurrentWidget(groups.urungrup);
    QVERIFY(groups.urungrup->grid->setNewRowValue("GRUP", "Tatlılar"));
    QVERIFY(groups.urungrup->grid->setNewRowValue("xchol", true));
    QVERIFY(groups.urungrup->grid->commitEdit());
    auto& s = db_->session();
    QCOMPARE(s.scalar("SELECT STOK FROM Q_GRUPS WHERE GRUP = 'Bakliyat'").toInt(), 1);
    QCOMPARE(s.scalar("SELECT STOK FROM Q_GRUPS WHERE GRUP = 'Tatlılar'").toInt(), 0);
    QCOMPARE(s.scalar("SELECT xchol FROM Q_GRUPS WHERE GRUP = 'Tatlılar'").toInt(), 1);
    // The new row shows its key.
    QVERIFY(groups.urungrup->grid->valueAt(0, "GRUP_ID").toLongLong() > 0);

    windows();
    stok_->showWindow();
    QStringList offered;
    // The group box offers only stock groups. "Bakliyat" comes before "Sebze" although "Sebze"
    // went in first, and the product group "Tatlılar" is not there.
    for (const auto& r : stok_->grp_ed->rows())
        offered << r.text("GRUP");
    QCOMPARE(offered, (QStringList{"Bakliyat", "Sebze"}));

    // An edit not written is dropped on closing.
    QVERIFY(groups.stokgrup->grid->setValueAt(0, "GRUP", "Değişti"));
    groups.close();
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_GRUPS WHERE GRUP = 'Değişti'").toInt(), 0);

    // A group no card uses goes at once ("Sil" asks nothing); one that cards
    // use stays, with the count.
    groups.showWindow();
    dialogs_->clear();
    QVERIFY(groups.stokgrup->grid->locate("GRUP", "Bakliyat"));
    // Nothing uses "Bakliyat", so it is deleted without a dialog, leaving one stock group.
    QTest::mouseClick(groups.stokgrup->btndel, Qt::LeftButton);
    QVERIFY(dialogs_->shown.isEmpty());
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_GRUPS WHERE STOK = 1").toInt(), 1);
    QCOMPARE(groups.stokgrup->grid->rowCount(), 1);
    // The card from the helper is in "Sebze", as the count of 1 in the refusal shows, so deleting
    // that group is refused.
    QVERIFY(inventory::StockCardService(s).create(card("K1", "Havuç")).ok());
    QVERIFY(groups.stokgrup->grid->locate("GRUP", "Sebze"));
    QTest::mouseClick(groups.stokgrup->btndel, Qt::LeftButton);
    QCOMPARE(dialogs_->texts(), QStringList{"Sebze Grubu 1 Stok Kartında Kullanılıyor, Silinemez !!!"});
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_GRUPS WHERE STOK = 1").toInt(), 1);
    QCOMPARE(groups.stokgrup->grid->rowCount(), 1);
}

// "Birim Kodlama": a duplicate pair is refused; of two equal pairs written
// before, "Sil" deletes the one the cursor is on and leaves the other.
void TstInventoryWindows::unitListDeletesTheRowOnly()
{
    auto& s = db_->session();
    // A second KG/GR row gives the list three rows, two of them equal.
    s.exec("INSERT INTO Q_BIRIMS (Olcu, Birim) VALUES ('KG', 'GR')");  // a duplicate from earlier days
    QVERIFY(inventory::StockCardService(s).create(card("K1", "Havuç")).ok());
    inventory::BirimFrm w(context_);
    w.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ui::DataGrid* grid = w.liste->grid;
    QCOMPARE(grid->rowCount(), 3);

    // A new "kg / gr" pair is the same pair.
    QVERIFY(grid->setNewRowValue("Olcu", "kg"));
    QVERIFY(grid->setNewRowValue("Birim", "gr"));
    QVERIFY(!grid->commitEdit());
    QCOMPARE(dialogs_->texts(), QStringList{"kg / gr Birimi Zaten Mevcut (Mükerrer Kayıt)"});
    grid->cancelEdit();

    // The second KG row goes; the first, which the card uses, stays.
    dialogs_->clear();
    // Of the two KG rows, MAX(BIRIM_ID) picks the one written later.
    const qint64 second = s.scalar("SELECT MAX(BIRIM_ID) FROM Q_BIRIMS WHERE Olcu = 'KG'").toLongLong();
    // Locating by key chooses one of two rows that Olcu alone could not tell apart.
    QVERIFY(grid->locate("BIRIM_ID", second));
    QTest::mouseClick(w.liste->btndel, Qt::LeftButton);
    QVERIFY(dialogs_->shown.isEmpty());
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_BIRIMS WHERE Olcu = 'KG'").toInt(), 1);
    QCOMPARE(grid->rowCount(), 2);

    // The last KG pair is in use: it stays.
    QVERIFY(grid->locate("Olcu", "KG"));
    QTest::mouseClick(w.liste->btndel, Qt::LeftButton);
    QCOMPARE(dialogs_->texts(), QStringList{"KG / GR Birimi 1 Stok Kartında Kullanılıyor, Silinemez !!!"});
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_BIRIMS WHERE Olcu = 'KG'").toInt(), 1);
    QCOMPARE(grid->rowCount(), 2);
}

// Enter moves to the next cell in the code lists, writing each row as the
// cursor leaves it.
void TstInventoryWindows::enterMovesThroughCodeListCells()
{
    inventory::BirimFrm w(context_);
    w.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTreeView* view = w.liste->grid->view();
    QVERIFY(w.liste->grid->setCurrentPosition(0));
    // Row 0 is KG / GR; its first column is made current before Enter is pressed.
    view->setCurrentIndex(view->currentIndex().siblingAtColumn(0));  // "Ölçü" of KG / GR
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(view->currentIndex().column(), 1);  // "Birim", open for typing
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != view);
    // Selects the open editor's text so the typed "GRAM" replaces "GR".
    qobject_cast<QLineEdit*>(editor)->selectAll();
    QTest::keyClicks(editor, "GRAM");
    // Enter in the last column writes the row and opens the first cell of the next row.
    QTest::keyClick(editor, Qt::Key_Return);
    // On to the next row's first cell; the row left behind is written.
    QCOMPARE(w.liste->grid->currentPosition(), 1);
    QCOMPARE(view->currentIndex().column(), 0);
    QVERIFY(QApplication::focusWidget() != view);  // its editor is open
    QCOMPARE(db_->session().scalar("SELECT Birim FROM Q_BIRIMS WHERE Olcu = 'KG'").toString(), QString("GRAM"));
    // The keypad Enter moves on one cell, just as Return does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);  // the keypad's Enter too
    QCOMPARE(view->currentIndex().column(), 1);
    QVERIFY(dialogs_->shown.isEmpty());
}

void TstInventoryWindows::vatRateEmptiedIsZero()
{
    inventory::KdvoraniFrm w(context_);
    w.showWindow();
    QCOMPARE(w.KDV->text(), QString("8"));
    // An empty VAT box is stored as 0 when the window closes.
    w.KDV->clear();
    QTest::mouseClick(w.btnexit, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(db_->session().scalar("SELECT KDV FROM Q_KDV").toDouble(), 0.0);
    w.showWindow();
    // "1.2.3" is not a number, so close() is refused with the message below and the window stays
    // open.
    w.KDV->setText("1.2.3");
    w.close();
    QVERIFY(w.isVisible());  // not a number: the window stays
    QCOMPARE(dialogs_->texts(), QStringList{"Lütfen Geçerli Bir Kdv Oranı Giriniz"});
    w.KDV->setText("18");
    // Escape closes the window and stores 18.
    QTest::keyClick(w.KDV, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QCOMPARE(db_->session().scalar("SELECT KDV FROM Q_KDV").toDouble(), 18.0);
}

void TstInventoryWindows::typedRates()
{
    auto& s = db_->session();
    s.exec("INSERT INTO KURTANIM (kisa, ad) VALUES ('Usd', 'ABD Doları')");
    s.exec("INSERT INTO KURTANIM (kisa, ad) VALUES ('Eur', 'Euro')");
    inventory::KurgirisFrm w(context_);
    w.showWindow();
    // The date starts at today, and DTA lists the two currencies in KURTANIM.
    QCOMPARE(w.tarih->date(), QDate::currentDate());
    QCOMPARE(w.DTA->rowCount(), 2);
    QVERIFY(w.btnpost->isEnabled() && !w.btnedit->isEnabled() && !w.btndel->isEnabled());

    w.tarih->setDate(QDate(2026, 12, 11));
    QVERIFY(w.ksadi->pick("kisa", "Usd"));
    w.alis->setText("41.2");
    // A buying rate alone is refused because the selling rate is empty.
    QVERIFY(!w.saveRate());
    QCOMPARE(dialogs_->texts(), QStringList{"Lütfen Döviz Satış Fiyatını Boş Bırakmayınız"});
    w.satis->setText("41.3");
    QVERIFY(w.saveRate());
    // A successful save clears the currency lookup for the next entry.
    QVERIFY(w.ksadi->text().isEmpty());
    QVERIFY(w.ksadi->pick("kisa", "Eur"));
    w.satis->setText("47.9");
    QVERIFY(w.saveRate());
    QCOMPARE(w.kur->rowCount(), 2);

    // The same currency on the same day again.
    dialogs_->clear();
    QVERIFY(w.ksadi->pick("kisa", "Usd"));
    w.satis->setText("1");
    QVERIFY(!w.saveRate());
    // Same currency on the same day: refused. The message pads the code with spaces before ":".
    QCOMPARE(dialogs_->texts(), QStringList{"Usd       :İsimli Kayıt Zaten Mevcut (Mükerrer Kayıt)"});

    // Load the dollar row; change it to the euro: refused before asking.
    w.cancelEntry();
    // Row order in kur is not fixed, so the dollar row's position is looked up.
    int usd = w.kur->textAt(0, "kisa") == "Usd" ? 0 : 1;
    w.loadRow(usd);
    QVERIFY(w.btnedit->isEnabled() && !w.btnpost->isEnabled());
    QCOMPARE(w.satis->text(), QString("41.3"));
    // loadedRate holds the key of the row loaded for change; it does not follow the list's cursor.
    const qint64 loaded = *w.loadedRate();
    // Moving the list's cursor does not change which row is changed.
    w.kur->setCurrentPosition(1 - usd);
    w.ksadi->setText("Eur");
    dialogs_->clear();
    // Changing the row to a currency already stored that day is refused before any question is
    // asked: only the duplicate message is recorded.
    QVERIFY(!w.changeRate());
    QCOMPARE(dialogs_->texts(), QStringList{"Eur       :İsimli Kayıt Zaten Mevcut (Mükerrer Kayıt)"});
    w.ksadi->setText("Usd");
    w.satis->setText("41.35");
    dialogs_->clear();
    dialogs_->answerYes();
    QVERIFY(w.changeRate());
    QCOMPARE(dialogs_->texts(), QStringList{" Kaydı Değiştirmek İstediğinizden Emin misiniz?"});
    QCOMPARE(s.scalar("SELECT tlsat FROM KUR WHERE kisa = 'Usd'").toDouble(), 41.35);
    // The old key is gone while the total stays at 2, so the change stores the row under a new
    // auto_no.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM KUR WHERE auto_no = :n", {{"n", loaded}}).toInt(), 0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM KUR").toInt(), 2);

    // Delete without a loaded row, then with one.
    dialogs_->clear();
    // No row is loaded after the change, so delete finds nothing to remove.
    QVERIFY(!w.deleteRate());
    QCOMPARE(dialogs_->texts(), QStringList{"Silinecek Kayıt Bulunamadı"});
    usd = w.kur->textAt(0, "kisa") == "Usd" ? 0 : 1;
    w.loadRow(usd);
    dialogs_->clear();
    dialogs_->answerYes();
    QVERIFY(w.deleteRate());
    // The confirmation text has no currency name before ":".
    QCOMPARE(dialogs_->texts(), QStringList{"  :İsimli Kaydı Silmek İstediğinizden Emin misiniz?"});
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM KUR").toInt(), 1);
    QCOMPARE(s.scalar("SELECT kisa FROM KUR").toString(), QString("Eur"));
}

void TstInventoryWindows::fetchFromLocalServer()
{
    LocalHttpServer server(fixturePage());
    inventory::KurgirisFrm w(context_);
    w.setRatesUrl(server.url());
    w.showWindow();
    w.tarih->setDate(QDate(2026, 12, 11));
    // btnkural fetches the served page and stores three rows in the order they are read: Eur, Usd,
    // Gbp.
    QTest::mouseClick(w.btnkural, Qt::LeftButton);
    QCOMPARE(dialogs_->texts(), QStringList{"Islem Tamamlandı"});
    const db::RowSet rows = db_->session().select("SELECT * FROM KUR ORDER BY auto_no");
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].text("kisa"), QString("Eur"));
    QCOMPARE(rows[0].number("tlal"), 47.8816);
    QCOMPARE(rows[0].number("tlsat"), 47.9679);
    QCOMPARE(rows[1].text("kisa"), QString("Usd"));
    QCOMPARE(rows[1].number("tlal"), 41.2345);
    QCOMPARE(rows[1].number("tlsat"), 41.3089);
    QCOMPARE(rows[2].text("kisa"), QString("Gbp"));
    QCOMPARE(rows[2].number("tlal"), 55.3902);
    QCOMPARE(rows[2].number("tlsat"), 55.679);
    QCOMPARE(w.kur->rowCount(), 3);
    QVERIFY(w.edt3->text().isEmpty());  // stored: the boxes are emptied
    // The memo keeps the lines read from the page, with the dollar's buying rate.
    QVERIFY(w.memo->toPlainText().contains("1 ABD DOLARI Alış   = 41.2345"));

    // Fetched again the same day: nothing more is stored.
    dialogs_->clear();
    // A second fetch on the same day is refused at the first currency, Eur. The fetched rates stay
    // in the boxes with four decimals ("55.6790") and nothing is stored.
    QVERIFY(!w.fetchRates());
    QCOMPARE(dialogs_->texts(), QStringList{" Eur Zaten Mevcut (Mükerrer Kayıt)"});
    QCOMPARE(w.edt3->text(), QString("41.2345"));
    QCOMPARE(w.edt6->text(), QString("47.9679"));
    QCOMPARE(w.edt2->text(), QString("55.6790"));
    // Shown as the list shows rates.
    QCOMPARE(qobject_cast<ui::NumberBox*>(w.edt3)->shownText(), QString("41,2345"));
    QCOMPARE(db_->session().scalar("SELECT COUNT(*) FROM KUR").toInt(), 3);

    // "Aktar" for another day stores what the boxes hold.
    dialogs_->clear();
    w.tarih->setDate(QDate(2026, 12, 12));
    // For the next day, Aktar stores the three rates still in the boxes, taking the count from 3
    // to 6. The boxes are then emptied, so a second Aktar finds no rates.
    QTest::mouseClick(w.btnaktar, Qt::LeftButton);
    QCOMPARE(dialogs_->texts(), QStringList{"Islem Tamamlandı"});
    QCOMPARE(db_->session().scalar("SELECT COUNT(*) FROM KUR").toInt(), 6);
    dialogs_->clear();
    QTest::mouseClick(w.btnaktar, Qt::LeftButton);
    QCOMPARE(dialogs_->texts(), QStringList{"Kurlar Alınmamış"});
}

void TstInventoryWindows::fetchWithoutDollar()
{
    QByteArray page = fixturePage();
    // With the dollar label changed, the dollar line is not found and the whole fetch is refused.
    // The other currencies are not stored and the boxes stay empty.
    page.replace("1 ABD DOLARI", "1 ABD DOLAR KURU");
    LocalHttpServer server(page);
    inventory::KurgirisFrm w(context_);
    w.setRatesUrl(server.url());
    w.showWindow();
    QVERIFY(!w.fetchRates());
    QCOMPARE(dialogs_->texts(), QStringList{"Kur bilgisi yok"});
    QVERIFY(w.edt3->text().isEmpty());
    QCOMPARE(db_->session().scalar("SELECT COUNT(*) FROM KUR").toInt(), 0);
}

void TstInventoryWindows::fetchFromUnreachableServer()
{
    quint16 port = 0;
    {
        // Listening on port 0 yields a free port; the probe closes at the end of the block, so
        // nothing listens there and the connection is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    inventory::KurgirisFrm w(context_);
    w.setRatesUrl(QUrl(QString("http://127.0.0.1:%1/kurlar/today.html").arg(port)));
    w.showWindow();
    QVERIFY(!w.fetchRates());
    // The refusal gives exactly one dialog of kind "error", naming the host, and no rows.
    QCOMPARE(dialogs_->shown.size(), 1);
    QCOMPARE(dialogs_->shown[0].kind, QString("error"));
    QCOMPARE(dialogs_->shown[0].text, QString("Kur sayfası alınamadı.\n127.0.0.1 sunucusu bağlantıyı kabul etmedi."));
    QCOMPARE(db_->session().scalar("SELECT COUNT(*) FROM KUR").toInt(), 0);
}

void TstInventoryWindows::pictures()
{
    // The demo installation: the card with stock in the most departments.
    auto& s = db_->session();
    // The seeded groups and units are removed so that only buildDemo's rows remain.
    s.exec("DELETE FROM Q_GRUPS");
    s.exec("DELETE FROM Q_BIRIMS");
    pos::DemoScale scale;
    scale.days = 10;
    scale.billsPerDay = 60;
    pos::buildDemo(s, scale);
    // The card with the most Q_KALANS rows; ties go to the lowest URUN_ID.
    const auto busiest = s.selectOne(
        "SELECT i.URUN_ID AS URUN_ID FROM Q_KALANS k JOIN Q_ITEMS i ON i.KODU = k.StokKodu "
        "GROUP BY i.URUN_ID ORDER BY COUNT(*) DESC, i.URUN_ID LIMIT 1");
    QVERIFY(busiest);
    windows();
    // The screenshots go to "pictures" under the working directory; mkpath creates it if needed.
    const QString dir = QDir::current().filePath("pictures");
    QDir().mkpath(dir);
    stok_->showWindow();
    stok_->loadCard(*busiest);
    QVERIFY(stok_->kalan->rowCount() >= 3);
    // Several rounds of events let layout and painting settle before the window is grabbed.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QVERIFY(stok_->grab().save(dir + "/stok_frm.png"));
    // Pages 3 and 4 of the card window are grabbed after page 0.
    stok_->pages->setCurrentIndex(3);
    QApplication::processEvents();
    QVERIFY(stok_->grab().save(dir + "/stok_frm_aylik.png"));
    stok_->pages->setCurrentIndex(4);
    QApplication::processEvents();
    QVERIFY(stok_->grab().save(dir + "/stok_frm_hareketsiz.png"));

    // Opening through the registry shows the same picker that picker_ points to.
    ui::windows().open(wn::stoksec_frm);
    QApplication::processEvents();
    QVERIFY(picker_->grab().save(dir + "/stoksec_frm.png"));

    inventory::KurgirisFrm rates(context_);
    rates.showWindow();
    rates.loadRow(0);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QVERIFY(rates.grab().save(dir + "/kurgiris_frm.png"));
    // Fetched twice from the fixture page: the second time the rates stay in the boxes.
    LocalHttpServer server(fixturePage());
    rates.setRatesUrl(server.url());
    // The return values are not checked. The second fetch is refused and leaves the rates in the
    // boxes, where edt3 is checked.
    rates.fetchRates();
    rates.fetchRates();
    QCOMPARE(rates.edt3->text(), QString("41.2345"));
    QApplication::processEvents();
    QVERIFY(rates.grab().save(dir + "/kurgiris_frm_mb.png"));

    inventory::StokgrupFrm groups(context_);
    groups.showWindow();
    groups.pages->setCurrentWidget(groups.stokgrup);
    QApplication::processEvents();
    QVERIFY(groups.grab().save(dir + "/stokgrup_frm.png"));
    qInfo("pictures in %s", qPrintable(dir));
}

// QTEST_MAIN creates the application object and runs the slots. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstInventoryWindows)
#include "tst_inventory_windows.moc"
