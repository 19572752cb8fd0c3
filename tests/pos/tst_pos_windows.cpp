// The point-of-sale configuration windows driven offscreen with scripted
// dialogs and real input: halls, tables, menus, order printers, hits and
// today's quantities.
#include "pos/halls.h"
#include "pos/menus.h"
#include "pos/menutanim_frm.h"
#include "pos/pos_grid_frms.h"
#include "pos/salonadmin_frm.h"
#include "pos/windows.h"
#include "test_db.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/grid_model.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

using pos::HallService;
using testsupport::TestDatabase;

namespace {

// Scans the rows in order and returns the first position whose `field`, read as text, equals
// `value`, or -1 when no row matches; callers pass the result straight to `setCurrentPosition`,
// `doubleClick` or `valueAt`.
int positionOf(ui::DataGrid* grid, const QString& field, const QString& value)
{
    for (int i = 0; i < grid->rowCount(); ++i)
        if (grid->valueAt(i, field).toString() == value)
            return i;
    return -1;
}

// Tables are matched on hall and table number together because numbers repeat across halls: init
// gives Restoran tables 1 to 4 and Bar tables 1 and 2, so "Masa" = "1" alone would match two rows.
int tableAt(ui::DataGrid* grid, const QString& hall, const QString& table)
{
    for (int i = 0; i < grid->rowCount(); ++i)
        if (grid->valueAt(i, "hall_name").toString() == hall && grid->valueAt(i, "Masa").toString() == table)
            return i;
    return -1;
}

// Turns a grid position and field name into the model index and then into the view's rectangle,
// which is in viewport coordinates; that is why the mouse events below go to the viewport and not
// to the view.
QRect cellRect(ui::DataGrid* grid, int position, const QString& field)
{
    return grid->view()->visualRect(grid->model()->indexAt(position, grid->model()->columnOf(field)));
}

// A plain click comes before the double-click, as it does with a real mouse, so the cell under the
// point is current when the double-click event arrives.
void doubleClick(ui::DataGrid* grid, int position, const QString& field)
{
    const QPoint at = cellRect(grid, position, field).center();
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, {}, at);
}

// Types `text` into a cell through its editor (F2) and ends the edit with
// Return; the editor, for a look at it, is handed to `seen`.
void typeIntoCell(ui::DataGrid* grid, int position, const QString& field, const QString& text,
                  const std::function<void(QWidget*)>& seen = {})
{
    // QVERIFY inside a helper returns only from the helper; the failure is still recorded against
    // the running test.
    QVERIFY(grid->setCurrentPosition(position));
    QTreeView* view = grid->view();
    // `setCurrentPosition` only chooses the row; the view's current index picks the column whose
    // editor F2 opens.
    view->setCurrentIndex(grid->model()->indexAt(position, grid->model()->columnOf(field)));
    view->setFocus();
    // F2 is the view's edit key; the editor that opens takes the focus, which is how it is found
    // on the next line, and the check after that proves that focus really left the view.
    QTest::keyClick(view, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != view);
    // Selecting the old text first makes the typed text replace the cell's value instead of being
    // added to it; other kinds of editor get the keys as they are.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->selectAll();
    QTest::keyClicks(editor, text);
    // The callback runs after typing but before Return, while the editor still exists, so a test
    // can see what the editor kept (five of six characters in `tablesEditedInPlace`).
    if (seen)
        seen(editor);
    // Return ends the edit; whether the value reaches the database depends on leaving the row or
    // on `commitEdit`.
    QTest::keyClick(editor, Qt::Key_Return);
}

// The keys go through the box's own input rules, so its text afterwards shows what those rules let
// in ("12a" leaves "12"); selecting all first replaces the box's default.
void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Starts from the service's defaults so every other column of the hall has a value, then sets only
// the name and the table count, both as text.
core::Record hall(const QString& name, const QString& tables)
{
    core::Record r = HallService::defaults();
    r.set("hall_name", name);
    r.set("table_count", tables);
    return r;
}

}  // namespace

// Each private slot is one test; `init` gives it a fresh database with two halls and a small menu,
// and `cleanup` tears that down again.
class TstPosWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void hallSavedFromTheBoxes();
    void doubleClickLoadsAHall();
    void hallGridWritesBack();
    void tablesEditedInPlace();
    void menuOrderPerHallAndGroup();
    void orderButtonsNeedACurrentRow();
    void printersHitsAndTodaysQuantities();

private:
    std::unique_ptr<TestDatabase> db_;
    // Non-owning pointer to the scripted driver; ownership passes to `ui::setDialogDriver` in
    // `init`, and `cleanup` installs a widget driver in its place.
    ui::ScriptedDialogDriver* dialogs_ = nullptr;
    // Passed to every window's constructor; it carries the session of the current test's database.
    ui::AppContext context_;
    db::Session& s() { return db_->session(); }
};

// The scripted dialog driver is installed before any window opens, so every message box is
// recorded and answered from the script instead of waiting for a user.
void TstPosWindows::init()
{
    db_ = TestDatabase::fresh();
    context_.setSession(&db_->session());
    auto driver = std::make_unique<ui::ScriptedDialogDriver>();
    // The raw pointer is taken before the move, since `driver` is empty afterwards.
    dialogs_ = driver.get();
    ui::setDialogDriver(std::move(driver));
    HallService halls(s());
    QVERIFY(halls.save(hall("Restoran", "4")).ok());
    QVERIFY(halls.save(hall("Bar", "2")).ok());
    // The names are UTF-8 literals and hold Turkish letters, so they are converted with `fromUtf8`
    // before binding.
    for (const char* d : {"Mutfak", "Bar"})
        s().exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES (:d)", {{"d", QString::fromUtf8(d)}});
    for (const char* g : {"Tatlılar", "İçecekler"})
        s().exec("INSERT INTO Q_GRUPS (GRUP, STOK) VALUES (:g, 0)", {{"g", QString::fromUtf8(g)}});
    // Worked numbers for later checks: SIRA sums are Tatlılar 2+3+1 = 6, İçecekler 2+1 = 3 and
    // Domates 0, 9 in all; Sütlaç starts with BGNSAT 10; Kazandibi and Çay have ENHIT 1.
    s().exec("INSERT INTO Q_GRUPS (GRUP, STOK) VALUES ('Sebze', 1)");
    s().exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, URUN, SIRA, ENHIT, BGNSAT) VALUES "
        "('1', 'Sütlaç', 'Tatlılar', 1, 2, 0, 10), ('2', 'Baklava', 'Tatlılar', 1, 3, 0, 0), "
        "('3', 'Kazandibi', 'Tatlılar', 1, 1, 1, 0), ('4', 'Ayran', 'İçecekler', 1, 2, 0, 0), "
        "('5', 'Çay', 'İçecekler', 1, 1, 1, 0), ('6', 'Domates', 'Sebze', 0, 0, 0, 0)");
    // Restoran shows both groups, Bar only the drinks; positions 2, 1 and 5.
    s().exec(
        "INSERT INTO Q_Admin_Second (hall_name, GRUP, DEPARTMENT, articel_id) VALUES "
        "('Restoran', 'Tatlılar', 'Mutfak', 2), ('Restoran', 'İçecekler', 'Bar', 1), "
        "('Bar', 'İçecekler', 'Bar', 5)");
}

// The session is cleared from the context before the database is dropped, so the context never
// points at a session that no longer exists.
void TstPosWindows::cleanup()
{
    ui::setDialogDriver(std::make_unique<ui::WidgetDialogDriver>());
    context_.setSession(nullptr);
    db_.reset();
}

void TstPosWindows::hallSavedFromTheBoxes()
{
    pos::SalonadminFrm w(context_);
    w.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.windowTitle(), QString("Salon Tanımları"));
    // The two halls from `init`; the box defaults of 50 tables and port Com1 come before any
    // input.
    QCOMPARE(w.grid->rowCount(), 2);
    QCOMPARE(w.grid->visibleFields().size(), 45);
    QCOMPARE(w.box("sayi_ed")->text(), QString("50"));
    QCOMPARE(w.box("port_ed")->text(), QString("Com1"));
    QCOMPARE(w.box("port_ed")->toolTip(), QString("Örnek: Com1,Lpt1, \\\\Server\\Bar"));
    // With no hall loaded the window is in "new" mode: only saving is possible.
    QVERIFY(w.btnpost->isEnabled() && !w.btnedit->isEnabled() && !w.btndel->isEnabled());

    // An empty name: the box with its caption, the cursor in "Salon Adı".
    w.box("pwd_ed")->setFocus();
    QTest::mouseClick(w.btnpost, Qt::LeftButton);
    QCOMPARE(dialogs_->texts(), QStringList{"Salon Adı Boş Olamaz"});
    QCOMPARE(dialogs_->shown[0].caption, QString("D I K K A T ..."));
    QCOMPARE(dialogs_->shown[0].icon, ui::Icon::Information);
    QCOMPARE(QApplication::focusWidget(), w.box("salon_ed"));
    // Cleared so the next checks see only messages raised after this point.
    dialogs_->clear();

    typeInto(w.box("salon_ed"), "Teras");
    typeInto(w.box("sayi_ed"), "12a");  // digits only
    typeInto(w.box("bakis_ed"), "2");   // 0 and 1 only: the 0 stays
    typeInto(w.box("fdegis"), "101");   // two characters
    typeInto(w.box("garyuz_ed"), "11");
    typeInto(w.box("servyuz_ed"), "10");
    typeInto(w.box("bas1_ed"), "iyi aksamlar");  // upper case, the Turkish way
    QCOMPARE(w.box("sayi_ed")->text(), QString("12"));
    QCOMPARE(w.box("bakis_ed")->text(), QString("0"));
    QCOMPARE(w.box("fdegis")->text(), QString("10"));
    QCOMPARE(w.box("bas1_ed")->text(), QString("İYİ AKSAMLAR"));
    QTest::mouseClick(w.btnpost, Qt::LeftButton);
    // QVERIFY2 prints any unexpected message texts if a dialog did appear.
    QVERIFY2(dialogs_->shown.isEmpty(), qPrintable(dialogs_->texts().join("|")));

    const auto row = s().selectOne("SELECT * FROM Q_Admin WHERE hall_name = 'Teras'");
    QVERIFY(row);
    QCOMPARE(row->integer("table_count"), qint64(12));
    // The box showed "10" after the two-character limit, and this column holds 1.
    QCOMPARE(row->integer("fiyat_degisim"), qint64(1));
    QCOMPARE(row->integer("view_table"), qint64(0));
    QCOMPARE(row->number("waiter_prim_percent"), 11.0);
    QCOMPARE(row->number("add_service_percent"), 10.0);
    QCOMPARE(row->text("caption1"), QString("İYİ AKSAMLAR"));
    // Thirteen rows for 12 tables: the hall also gets a table row "0" (the rows
    // `tablesEditedInPlace` does not show), plus tables 1 to 12.
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_master_table WHERE hall_name = 'Teras'").toInt(), 13);
    // The grid shows it; the boxes are back to their defaults.
    QCOMPARE(w.grid->rowCount(), 3);
    QCOMPARE(w.box("salon_ed")->text(), QString());
    QCOMPARE(w.box("fdegis")->text(), QString("0"));
    QCOMPARE(w.box("sayi_ed")->text(), QString("50"));

    // The same name again.
    typeInto(w.box("salon_ed"), "Teras");
    QTest::mouseClick(w.btnpost, Qt::LeftButton);
    // A duplicate name is refused with this message, trailing space included, and no third hall
    // row is added.
    QCOMPARE(dialogs_->texts(), QStringList{"Daha Önce Açılmış "});
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_Admin").toInt(), 3);
}

// A double-click on any cell of a row loads the hall; its name cannot be
// edited then. "&Değiştir" asks first, "&Sil" too; both go back to "new".
void TstPosWindows::doubleClickLoadsAHall()
{
    pos::SalonadminFrm w(context_);
    w.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A nonzero subtotal marks table 3 as open, which is why it survives the table cut below.
    s().exec(
        "UPDATE Q_master_table SET Masaadi = 'Pencere', subtotal = 85.5 WHERE hall_name = 'Restoran' AND Masa "
        "= '3'");
    const int restoran = positionOf(w.grid, "hall_name", "Restoran");
    doubleClick(w.grid, restoran, "hall_pwd");  // an editable cell
    QCOMPARE(w.box("salon_ed")->text(), QString("Restoran"));
    QCOMPARE(w.box("sayi_ed")->text(), QString("4"));
    QCOMPARE(w.box("bakis_ed")->text(), QString("0"));
    QVERIFY(w.box("salon_ed")->isReadOnly());
    // Loading switches to edit mode: saving as new is off, while change, delete and cancel are on.
    QVERIFY(!w.btnpost->isEnabled() && w.btnedit->isEnabled() && w.btndel->isEnabled() && w.btncancel->isEnabled());
    // Waiting longer than the double-click interval gives a delayed edit trigger time to fire;
    // focus still in "Salon Adı" proves no cell editor opened.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QCOMPARE(QApplication::focusWidget(), w.box("salon_ed"));  // no cell editor opened
    // The box is read-only, so the typed "X" is ignored.
    QTest::keyClicks(w.box("salon_ed"), "X");
    QCOMPARE(w.box("salon_ed")->text(), QString("Restoran"));

    // More than 99 tables: refused before the question.
    typeInto(w.box("sayi_ed"), "100");
    QTest::mouseClick(w.btnedit, Qt::LeftButton);
    // Only the limit message appears, so the confirmation question was never asked.
    QCOMPARE(dialogs_->texts(), QStringList{"En Fazla 99 Adet Masa Açılabilir"});
    dialogs_->clear();

    typeInto(w.box("sayi_ed"), "2");
    typeInto(w.box("sil_ed"), "1");
    // The scripted answer is queued before the click; the question raised by the click takes it,
    // so "no" leaves table_count at 4.
    dialogs_->answerNo();
    QTest::mouseClick(w.btnedit, Qt::LeftButton);
    QCOMPARE(dialogs_->texts(), QStringList{"Kaydı Değiştirmek istediğinize emin misiniz ?"});
    QCOMPARE(dialogs_->shown[0].icon, ui::Icon::Warning);
    QCOMPARE(s().scalar("SELECT table_count FROM Q_Admin WHERE hall_name = 'Restoran'").toInt(), 4);
    dialogs_->clear();
    dialogs_->answerYes();
    QTest::mouseClick(w.btnedit, Qt::LeftButton);
    QCOMPARE(s().scalar("SELECT table_count FROM Q_Admin WHERE hall_name = 'Restoran'").toInt(), 2);
    // ask_del takes the 1 typed into "sil_ed" in the same save.
    QCOMPARE(s().scalar("SELECT ask_del FROM Q_Admin WHERE hall_name = 'Restoran'").toInt(), 1);
    // Table 3 is open: it stays, with its name; 4 goes.
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_master_table WHERE hall_name = 'Restoran'").toInt(), 4);
    QCOMPARE(s().scalar("SELECT Masaadi FROM Q_master_table WHERE hall_name = 'Restoran' AND Masa = '3'").toString(),
             QString("Pencere"));
    QVERIFY(!w.box("salon_ed")->isReadOnly());
    QCOMPARE(w.box("salon_ed")->text(), QString());
    QVERIFY(w.btnpost->isEnabled() && !w.btnedit->isEnabled());

    // Delete the bar.
    dialogs_->clear();
    // A double-click on the name cell, which is not editable, loads a hall just as the editable
    // cell did.
    doubleClick(w.grid, positionOf(w.grid, "hall_name", "Bar"), "hall_name");
    QCOMPARE(w.loadedHall(), s().scalar("SELECT hall_id FROM Q_Admin WHERE hall_name = 'Bar'").toLongLong());
    dialogs_->answerYes();
    QTest::mouseClick(w.btndel, Qt::LeftButton);
    QCOMPARE(dialogs_->texts(), QStringList{"Kaydı Silmek istediğinize emin misiniz ?"});
    QCOMPARE(w.grid->rowCount(), 1);
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_CUSTOMER WHERE HESADI = 'Bar'").toInt(), 0);
    // Deleting the hall leaves its menu row in Q_Admin_Second; the grid is down to Restoran, and
    // `loadedHall` returns to 0, meaning nothing is loaded.
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_Admin_Second WHERE hall_name = 'Bar'").toInt(), 1);
    QCOMPARE(w.loadedHall(), qint64(0));
}

// Every cell but "Salon Adı" is written back to its hall when the row is left.
void TstPosWindows::hallGridWritesBack()
{
    pos::SalonadminFrm w(context_);
    w.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const int bar = positionOf(w.grid, "hall_name", "Bar");
    // Column 0 is not editable, so the hall's name can't be changed in the grid.
    QVERIFY(!(w.grid->model()->flags(w.grid->model()->indexAt(bar, 0)) & Qt::ItemIsEditable));
    typeIntoCell(w.grid, bar, "hall_pwd", "7777");
    typeIntoCell(w.grid, bar, "kuverfiyat", "12.5");
    // A switch cell toggled with the space bar.
    QTreeView* view = w.grid->view();
    view->setCurrentIndex(w.grid->model()->indexAt(bar, w.grid->model()->columnOf("servisac")));
    QTest::keyClick(view, Qt::Key_Space);
    // Nothing is written while the edited row stays current.
    QCOMPARE(s().scalar("SELECT hall_pwd FROM Q_Admin WHERE hall_name = 'Bar'").toString(), QString());
    // Leaving the row writes it.
    QVERIFY(w.grid->setCurrentPosition(positionOf(w.grid, "hall_name", "Restoran")));
    QVERIFY2(dialogs_->shown.isEmpty(), qPrintable(dialogs_->texts().join("|")));
    const auto row = s().selectOne("SELECT * FROM Q_Admin WHERE hall_name = 'Bar'");
    QCOMPARE(row->text("hall_pwd"), QString("7777"));
    QCOMPARE(row->number("kuverfiyat"), 12.5);
    QCOMPARE(row->integer("servisac"), qint64(1));
    QCOMPARE(row->integer("table_count"), qint64(2));
}

void TstPosWindows::tablesEditedInPlace()
{
    pos::MasaisimFrm w(context_);
    w.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.windowTitle(), QString("Masa Tanımları"));
    // Six rows: Restoran 1 to 4 and Bar 1 to 2; the grid's first row is Bar, ahead of Restoran.
    QCOMPARE(w.grid->rowCount(), 6);  // tables 1..4 and 1..2, not the halls' rows "0"
    QCOMPARE(w.grid->valueAt(0, "hall_name").toString(), QString("Bar"));

    // "Masa No" takes five characters; Enter moves on to the next cell.
    const int table2 = tableAt(w.grid, "Restoran", "2");
    typeIntoCell(w.grid, table2, "Masa", "P12345",
                 [](QWidget* editor) { QCOMPARE(qobject_cast<QLineEdit*>(editor)->text(), QString("P1234")); });
    // Return, besides ending the edit, moves the current cell on to "sira".
    QCOMPARE(w.grid->view()->currentIndex().column(), w.grid->model()->columnOf("sira"));
    // The renamed number is written only on commit; afterwards exactly one row holds "P1234".
    QVERIFY(w.grid->commitEdit());
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_master_table WHERE Masa = 'P1234'").toInt(), 1);

    // A new row's hall is picked from the halls.
    const QModelIndex newHall = w.grid->model()->newRowIndex(w.grid->model()->columnOf("hall_name"));
    w.grid->view()->setCurrentIndex(newHall);
    w.grid->view()->setFocus();
    QTest::keyClick(w.grid->view(), Qt::Key_F2);
    // Focus may rest on the combo's inner line edit or on the combo itself, so both are tried.
    auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget()->parentWidget());
    if (!combo)
        combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
    QVERIFY(combo);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // The choices are the hall names, in name order.
    QCOMPARE(items, QStringList({"Bar", "Restoran"}));
    // Escape closes only the editor; the window stays open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(w.isVisible());
    w.grid->cancelEdit();
    // The values are set directly instead of through the combo, then committed as one new row.
    QVERIFY(w.grid->setNewRowValue("hall_name", "Bar"));
    QVERIFY(w.grid->setNewRowValue("Masa", "9"));
    QVERIFY(w.grid->commitEdit());
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_master_table WHERE hall_name = 'Bar' AND Masa = '9'").toInt(), 1);

    // An open table is not deleted; a free one is.
    s().exec("UPDATE Q_master_table SET subtotal = 40 WHERE hall_name = 'Restoran' AND Masa = '1'");
    dialogs_->clear();
    dialogs_->answerYes();
    QVERIFY(w.grid->setCurrentPosition(tableAt(w.grid, "Restoran", "1")));
    w.grid->view()->setFocus();
    QTest::keyClick(w.grid->view(), Qt::Key_Delete, Qt::ControlModifier);
    // The confirmation comes first and takes the queued yes, then the refusal follows, so both
    // texts appear in this order and the row stays.
    QCOMPARE(dialogs_->texts(), QStringList({"Kayıt silinsin mi?", "Açık Masa Silinemez"}));
    dialogs_->clear();
    dialogs_->answerYes();
    QVERIFY(w.grid->setCurrentPosition(tableAt(w.grid, "Bar", "9")));
    QTest::keyClick(w.grid->view(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_master_table WHERE Masa = '9'").toInt(), 0);

    // The close button hides the window.
    QTest::mouseClick(w.btnclose, Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

// The left "Otomatik Sırala" puts the current hall's groups back to 0, the
// right one the current group's products; other halls and groups keep theirs.
void TstPosWindows::menuOrderPerHallAndGroup()
{
    pos::MenutanimFrm w(context_);
    w.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // One row per Q_Admin_Second entry from `init`, three in all.
    QCOMPARE(w.grid->rowCount(), 3);
    QVERIFY(w.grid->setCurrentPosition(positionOf(w.grid, "hall_name", "Restoran")));
    // The group grid follows the current hall; İçecekler comes first because its position 1 is
    // below Tatlılar's 2.
    QCOMPARE(w.groupGrid->rowCount(), 2);
    QCOMPARE(w.groupGrid->valueAt(0, "GRUP").toString(), QString("İçecekler"));  // position 1 before 2
    QVERIFY(w.groupGrid->setCurrentPosition(positionOf(w.groupGrid, "GRUP", "Tatlılar")));
    QStringList products;
    for (int i = 0; i < w.productGrid->rowCount(); ++i)
        products << w.productGrid->valueAt(i, "ADI").toString();
    // Ordered by SIRA: Kazandibi 1, Sütlaç 2, Baklava 3.
    QCOMPARE(products, QStringList({"Kazandibi", "Sütlaç", "Baklava"}));

    // A position typed into the left panel shows in the top grid as well.
    typeIntoCell(w.groupGrid, positionOf(w.groupGrid, "GRUP", "Tatlılar"), "articel_id", "7");
    QVERIFY(w.groupGrid->commitEdit());
    QCOMPARE(
        s().scalar("SELECT articel_id FROM Q_Admin_Second WHERE hall_name = 'Restoran' AND GRUP = 'Tatlılar'").toInt(),
        7);

    // Only the current group, Tatlılar, drops from 6 to 0; İçecekler keeps 2+1 = 3, and with every
    // SIRA at 0 the products are listed by name.
    QTest::mouseClick(w.btnsirala2, Qt::LeftButton);
    QCOMPARE(s().scalar("SELECT SUM(SIRA) FROM Q_ITEMS WHERE GRUP = 'Tatlılar'").toInt(), 0);
    QCOMPARE(s().scalar("SELECT SUM(SIRA) FROM Q_ITEMS WHERE GRUP = 'İçecekler'").toInt(), 3);
    products.clear();
    for (int i = 0; i < w.productGrid->rowCount(); ++i)
        products << w.productGrid->valueAt(i, "ADI").toString();
    QCOMPARE(products, QStringList({"Baklava", "Kazandibi", "Sütlaç"}));  // by name now

    // Restoran's positions 7 and 1 go to 0, Bar's 5 stays, and the top grid shows the new 0.
    QTest::mouseClick(w.btnsirala1, Qt::LeftButton);
    QCOMPARE(s().scalar("SELECT SUM(articel_id) FROM Q_Admin_Second WHERE hall_name = 'Restoran'").toInt(), 0);
    QCOMPARE(s().scalar("SELECT articel_id FROM Q_Admin_Second WHERE hall_name = 'Bar'").toInt(), 5);
    QCOMPARE(w.grid->valueAt(positionOf(w.grid, "GRUP", "Tatlılar"), "articel_id").toInt(), 0);
    // With both positions at 0 the order falls back to the name, and Tatlılar comes before
    // İçecekler there.
    QCOMPARE(w.groupGrid->valueAt(0, "GRUP").toString(), QString("Tatlılar"));  // by name
}

void TstPosWindows::orderButtonsNeedACurrentRow()
{
    // With no menu rows, all three grids are empty and neither button has a current row to work
    // on.
    s().exec("DELETE FROM Q_Admin_Second");
    pos::MenutanimFrm w(context_);
    w.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.grid->rowCount(), 0);
    QCOMPARE(w.groupGrid->rowCount(), 0);
    QCOMPARE(w.productGrid->rowCount(), 0);
    QTest::mouseClick(w.btnsirala1, Qt::LeftButton);
    QTest::mouseClick(w.btnsirala2, Qt::LeftButton);
    // The total from `init` (2+3+1+2+1+0 = 9) is unchanged, and no message was raised.
    QCOMPARE(s().scalar("SELECT SUM(SIRA) FROM Q_ITEMS").toInt(), 9);
    QVERIFY(dialogs_->shown.isEmpty());
}

void TstPosWindows::printersHitsAndTodaysQuantities()
{
    // The entries and how they open.
    ui::WindowRegistry registry;
    // Each code must map to its window name; of these six, only 670, the tables window, opens
    // modal.
    pos::registerWindows(registry);
    for (const auto& [code, name] : QList<std::pair<int, const char*>>{{601, wn::salonadmin_frm},
                                                                       {667, wn::siparisyazici_frm},
                                                                       {668, wn::menutanim_frm},
                                                                       {670, wn::masaisim_frm},
                                                                       {640, wn::hiturunsatis_frm},
                                                                       {9110, wn::bugunsat_frm}}) {
        QVERIFY(registry.entryFor(code));
        QCOMPARE(registry.entryFor(code)->name, QString::fromLatin1(name));
        QCOMPARE(registry.entryFor(code)->modal, code == 670);
    }

    pos::SiparisyaziciFrm printers(context_);
    printers.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&printers));
    const auto columns = printers.grid->columns();
    // The hall and department columns offer the existing names, in name order.
    QCOMPARE(columns[1].choices, QStringList({"Bar", "Restoran"}));
    QCOMPARE(columns[2].choices, QStringList({"Bar", "Mutfak"}));
    QVERIFY(printers.grid->setNewRowValue("hall_name", "Bar"));
    QVERIFY(printers.grid->setNewRowValue("DEPARTMENT", "Bar"));
    // In C++ source this literal is the path \\SERVER\BAR.
    QVERIFY(printers.grid->setNewRowValue("PRNT_PATH", "\\\\SERVER\\BAR"));
    QVERIFY(printers.grid->setNewRowValue("BASLIK", "BAR SIPARIS"));
    QVERIFY(printers.grid->commitEdit());
    const qint64 id = s().scalar("SELECT ADMIN_ID FROM Q_Admin_Details WHERE BASLIK = 'BAR SIPARIS'").toLongLong();
    QVERIFY(id > 0);
    // The database assigns ADMIN_ID on insert, and the grid's first row shows that id after the
    // commit.
    QCOMPARE(printers.grid->valueAt(0, "ADMIN_ID").toLongLong(), id);
    printers.close();

    // Hits: by name, last first; "Gözüksün" is 0 or 1, a 5 typed is 1.
    pos::HiturunsatisFrm hits(context_);
    hits.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&hits));
    // Five of the six items are listed; Domates, with URUN 0, is not, and Sütlaç comes first.
    QCOMPARE(hits.grid->rowCount(), 5);
    QCOMPARE(hits.grid->valueAt(0, "ADI").toString(), QString("Sütlaç"));
    typeIntoCell(hits.grid, positionOf(hits.grid, "ADI", "Ayran"), "ENHIT", "5");
    // Leaving the row writes the edit; the 5 typed is stored as 1.
    QVERIFY(hits.grid->setCurrentPosition(0));
    QCOMPARE(s().scalar("SELECT ENHIT FROM Q_ITEMS WHERE ADI = 'Ayran'").toInt(), 1);
    QTest::mouseClick(hits.btnclose, Qt::LeftButton);
    QVERIFY(!hits.isVisible());

    // Today's quantities: by name, a filter row; only "Miktar" is edited.
    pos::BugunsatFrm today(context_);
    today.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&today));
    QVERIFY(today.grid->filterRowVisible());
    // Ayran is first in name order, and column 0 is locked, as only "Miktar" is editable.
    QCOMPARE(today.grid->valueAt(0, "ADI").toString(), QString("Ayran"));
    QVERIFY(!(today.grid->model()->flags(today.grid->model()->indexAt(0, 0)) & Qt::ItemIsEditable));
    typeIntoCell(today.grid, positionOf(today.grid, "ADI", "Baklava"), "BGNSAT", "12");
    // The commit writes BGNSAT 12 for Baklava.
    QVERIFY(today.grid->commitEdit());
    QCOMPARE(s().scalar("SELECT BGNSAT FROM Q_ITEMS WHERE ADI = 'Baklava'").toDouble(), 12.0);
    // Closing drops an edit not yet written.
    QVERIFY(today.grid->setValueAt(positionOf(today.grid, "ADI", "Sütlaç"), "BGNSAT", 99.0));
    today.close();
    QCOMPARE(s().scalar("SELECT BGNSAT FROM Q_ITEMS WHERE ADI = 'Sütlaç'").toDouble(), 10.0);
}

// QTEST_MAIN creates the application and runs each private slot between `init` and `cleanup`; the
// `.moc` include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstPosWindows)
#include "tst_pos_windows.moc"
