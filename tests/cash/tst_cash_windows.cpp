// The cash code-list windows driven offscreen with scripted dialogs: desks,
// payment types and expense places.
#include "cash/cash_code_list_frms.h"
#include "cash/cash_posting.h"
#include "test_db.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTreeView>
#include <QtTest>

using testsupport::TestDatabase;

namespace {

// Scans the grid rows in order and returns the index of the first row whose field, read as a
// string, equals value. It returns -1 when no row matches, and callers pass that result straight
// into grid calls.
int positionOf(ui::DataGrid* grid, const QString& field, const QString& value)
{
    for (int i = 0; i < grid->rowCount(); ++i)
        if (grid->valueAt(i, field).toString() == value)
            return i;
    return -1;
}

}  // namespace

// QtTest runs init before each test slot and cleanup after it, so every test starts with a fresh
// database holding just the two seeded desks.
class TstCashWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void renamingADeskCarriesItsRows();
    void deskDeletedWithCtrlDel();
    void paymentTypesWithFlags();
    void expensePlacesSorted();

private:
    // Owned here and released in cleanup, after the context has let go of its session.
    std::unique_ptr<TestDatabase> db_;
    // Non-owning pointer into the driver that init hands to ui::setDialogDriver. It stays valid
    // until cleanup installs another driver.
    ui::ScriptedDialogDriver* dialogs_ = nullptr;
    ui::AppContext context_;
};

void TstCashWindows::init()
{
    // The session goes onto the context before any window is built, because the windows created
    // from context_ in the tests read their data through it.
    db_ = TestDatabase::fresh();
    context_.setSession(&db_->session());
    auto driver = std::make_unique<ui::ScriptedDialogDriver>();
    // The raw pointer is taken before the move, since driver is empty afterwards.
    dialogs_ = driver.get();
    ui::setDialogDriver(std::move(driver));
    auto& s = db_->session();
    // Two desks are seeded so each window opens with the two rows that renamingADeskCarriesItsRows
    // counts.
    s.exec("INSERT INTO Q_KASA (KASANO, KASAADI, KOD) VALUES ('1', 'Merkez Kasa', 1)");
    s.exec("INSERT INTO Q_KASA (KASANO, KASAADI, KOD) VALUES ('2', 'Bar Kasası', 2)");
}

void TstCashWindows::cleanup()
{
    // Restores the widget driver before the database goes, so no later code reaches the scripted
    // driver dialogs_ points into. The session is cleared from the context before db_ is reset, so
    // the context never holds a destroyed session.
    ui::setDialogDriver(std::make_unique<ui::WidgetDialogDriver>());
    context_.setSession(nullptr);
    db_.reset();
}

void TstCashWindows::renamingADeskCarriesItsRows()
{
    // Posts a 250 collection on "Merkez Kasa" in the general book, so the rename can be checked
    // through balances further down.
    cash::CashPostingService books(db_->session());
    cash::CashEntry e;
    e.desk = "Merkez Kasa";
    e.accountName = "Ayşe";
    e.paymentType = "NAKIT";
    e.amount = 250;
    books.enter(cash::CashBook::General, cash::CashKind::Collection, e);

    cash::KasatanimFrm w(context_);
    w.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.windowTitle(), QString("Kasa Tanımları"));
    QCOMPARE(w.grid->rowCount(), 2);
    // The name typed into its cell; Enter writes the row and moves on.
    QTreeView* view = w.grid->view();
    QVERIFY(w.grid->setCurrentPosition(positionOf(w.grid, "KASAADI", "Merkez Kasa")));
    // Moves to column 2 of the same row, the cell the new name is typed into.
    view->setCurrentIndex(view->currentIndex().siblingAtColumn(2));
    view->setFocus();
    // F2 opens the cell editor, which then holds focus and is fetched as the focus widget.
    // selectAll makes the typed text replace the old name instead of adding to it.
    QTest::keyClick(view, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Ana Kasa");
    QTest::keyClick(editor, Qt::Key_Return);
    // On failure this prints every dialog text that was shown, joined by "|".
    QVERIFY2(dialogs_->shown.isEmpty(), qPrintable(dialogs_->texts().join("|")));
    // The 250 follows the desk to its new name and nothing is left under the old one.
    QCOMPARE(books.balance(cash::CashBook::General, "Ana Kasa"), 250.0);
    QCOMPARE(books.balance(cash::CashBook::General, "Merkez Kasa"), 0.0);

    // The other desk's name is refused; closing drops the edit.
    QVERIFY(w.grid->setValueAt(positionOf(w.grid, "KASAADI", "Bar Kasası"), "KASAADI", "Ana Kasa"));
    QVERIFY(!w.grid->commitEdit());
    QCOMPARE(dialogs_->texts(), QStringList{"Ana Kasa İsimli Kasa Zaten Mevcut (Mükerrer Kayıt)"});
    QTest::keyClick(view, Qt::Key_Escape);  // the grid takes the first Esc (drops the edit)
    w.close();
    QVERIFY(!w.isVisible());
    // The refused name was never written, so the row still carries its old name.
    QCOMPARE(db_->session().scalar("SELECT COUNT(*) FROM Q_KASA WHERE KASAADI = 'Bar Kasası'").toInt(), 1);
}

void TstCashWindows::deskDeletedWithCtrlDel()
{
    cash::KasatanimFrm w(context_);
    w.showWindow();
    QVERIFY(w.grid->setCurrentPosition(positionOf(w.grid, "KASAADI", "Bar Kasası")));
    w.grid->view()->setFocus();
    // The Yes answer is queued before the key press, because the confirmation is asked while the
    // Ctrl+Del key click is being handled.
    dialogs_->answerYes();
    QTest::keyClick(w.grid->view(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(dialogs_->texts(), QStringList{"Kayıt silinsin mi?"});
    // Two seeded rows minus the deleted one leave one row in the grid and in the table.
    QCOMPARE(w.grid->rowCount(), 1);
    QCOMPARE(db_->session().scalar("SELECT COUNT(*) FROM Q_KASA").toInt(), 1);
    // A new desk gets its number from the insert.
    QVERIFY(w.grid->setNewRowValue("KASAADI", "Teras Kasası"));
    QVERIFY(w.grid->setNewRowValue("KOD", 3.0));
    QVERIFY(w.grid->commitEdit());
    // The id is read back from the table and compared with the grid's cell, which shows that the
    // grid took the value produced by the insert.
    const qint64 id = db_->session().scalar("SELECT KASA_ID FROM Q_KASA WHERE KASAADI = 'Teras Kasası'").toLongLong();
    QCOMPARE(w.grid->valueAt(positionOf(w.grid, "KASAADI", "Teras Kasası"), "KASA_ID").toLongLong(), id);
}

void TstCashWindows::paymentTypesWithFlags()
{
    cash::OdemetipFrm w(context_);
    w.showWindow();
    QCOMPARE(w.windowTitle(), QString("Ödeme Tipleri Kodlama"));
    QVERIFY(w.grid->setNewRowValue("SIRA", 1.0));
    QVERIFY(w.grid->setNewRowValue("odemetipi", "NAKIT"));
    // Each row sets only one flag. The flags left unset ("POS" on the first row, "FIS" on the
    // second, "bank") must read back false.
    QVERIFY(w.grid->setNewRowValue("FIS", 1));
    QVERIFY(w.grid->commitEdit());
    QVERIFY(w.grid->setNewRowValue("SIRA", 2.0));
    QVERIFY(w.grid->setNewRowValue("odemetipi", "KREDI KARTI"));
    QVERIFY(w.grid->setNewRowValue("POS", 1));
    QVERIFY(w.grid->commitEdit());
    const auto rows = db_->session().select("SELECT * FROM Q_ODEMETIPI ORDER BY SIRA");
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows[0].flag("FIS") && !rows[0].flag("POS") && !rows[0].flag("bank"));
    QVERIFY(!rows[1].flag("FIS") && rows[1].flag("POS"));
    // An edit not written is dropped on closing.
    QVERIFY(w.grid->setValueAt(0, "odemetipi", "NAKİT TL"));
    w.close();
    QCOMPARE(db_->session().scalar("SELECT odemetipi FROM Q_ODEMETIPI WHERE SIRA = 1").toString(), QString("NAKIT"));
}

void TstCashWindows::expensePlacesSorted()
{
    cash::MasrafFrm w(context_);
    w.showWindow();
    QCOMPARE(w.windowTitle(), QString("Masraf Yerleri Tanımlama"));
    // Inserted out of order, so the check after reopening proves the window sorts its rows.
    // fromUtf8 keeps the non-ASCII letters intact.
    for (const char* m : {"Temizlik", "Bakım Onarım"}) {
        QVERIFY(w.grid->setNewRowValue("MASRAFYERI", QString::fromUtf8(m)));
        QVERIFY(w.grid->commitEdit());
    }
    // Closing and showing again reloads the rows, and "Bakım Onarım" comes first because B sorts
    // before T.
    w.close();
    w.showWindow();
    QCOMPARE(w.grid->rowCount(), 2);
    QCOMPARE(w.grid->valueAt(0, "MASRAFYERI").toString(), QString("Bakım Onarım"));
}

QTEST_MAIN(TstCashWindows)
#include "tst_cash_windows.moc"
