// The user, permission and administration windows driven as a user would,
// with scripted answers; and their entries in the main window.
#include "app/access_codes.h"
#include "app/admin_tools.h"
#include "app/anamenu_frm.h"
#include "app/bugs_frm.h"
#include "app/catalogue.h"
#include "app/constant_frm.h"
#include "app/form_permissions.h"
#include "app/merkez_frm.h"
#include "app/mudy_frm.h"
#include "app/program.h"
#include "app/sql_editor.h"
#include "app/switchmode_frm.h"
#include "app/user_accounts.h"
#include "app/useredit_frm.h"
#include "app/useredit_frm1.h"
#include "app/userlogin_frm.h"
#include "app/windows.h"
#include "demo.h"
#include "inventory/stok_frm.h"
#include "inventory/stoksec_frm.h"
#include "reports/grid_printer.h"
#include "reports/grid_table.h"
#include "reports/preview_window.h"
#include "reports/report.h"
#include "test_db.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/tree_list.h"
#include "ui/window_registry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

using testsupport::TestDatabase;

// Qt Test fixture: QTEST_MAIN runs its private slots in declaration order, with init before each
// one and cleanup after it. Each case therefore starts from a fresh database holding the two users
// seeded in init, and its dialogs go to a scripted driver instead of real message boxes.
class TstAdminWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void newUsers();
    void loadedUserDeleteAndInPlaceEdits();
    void permissionEditorOpensForLoadedUser();
    void staffList();
    void permissionEditor();
    void readyMadeSets();
    void sqlPage();
    void salesAndInstallationWipes();
    void backupButton();
    void codeChanges();
    void adminGrids();
    void auditLog();
    void branchesEnterPostsCell();
    void switchModeDropsUnpostedEdit();
    void constantWindowStartsRow();
    void mainWindowEntries();
    void pictures();
    void shots();

private:
    // Shortcut to the current test database's session. It is valid only between init and cleanup,
    // because cleanup resets db_.
    db::Session& s() { return db_->session(); }
    // Runs a scalar query and reads the result as an int; the COUNT(*) checks throughout use it. A
    // NULL or non-numeric result reads as 0 through QVariant::toInt.
    int count(const QString& sql) { return s().scalar(sql).toInt(); }
    // Texts of the dialogs the scripted driver has recorded since it was made or last cleared, in
    // the order they were shown. Calling dialogs_->clear() before an action limits the later
    // checks to that action.
    QStringList shownTexts() const { return dialogs_->texts(); }
    // Owned per case: created in init and destroyed in cleanup, after the context has dropped its
    // pointer to the session.
    std::unique_ptr<TestDatabase> db_;
    // Non-owning pointer to the driver that init installs globally. ui::setDialogDriver owns it,
    // so the pointer stays valid until cleanup installs the widget driver in its place.
    ui::ScriptedDialogDriver* dialogs_ = nullptr;
    // Application context handed to every window under test. init gives it the session and a fixed
    // current-user name.
    ui::AppContext context_;
};

// Per-case setup. The database must exist before the context points at its session, and the
// scripted driver must be installed before any window can show a dialog.
void TstAdminWindows::init()
{
    db_ = TestDatabase::fresh();
    context_.setSession(&s());
    // The current user is fixed to the admin seed, so any audit row a window writes during a case
    // carries this name; codeChanges checks that.
    context_.setCurrentUserSource([] { return QStringLiteral("Ayşe"); });
    auto driver = std::make_unique<ui::ScriptedDialogDriver>();
    dialogs_ = driver.get();
    // Ownership moves to the global setter here. dialogs_ keeps a raw pointer to the same object,
    // used to script answers and read what was shown.
    ui::setDialogDriver(std::move(driver));
    // Two users are seeded for every case: an admin with a four-character code, and a 'Garson'
    // user whose code '77' later serves as the duplicate-code probe.
    s().exec("INSERT INTO Q_userkontrol (username, pwd, bolum) VALUES ('Ayşe', '1234', 'Admin')");
    s().exec("INSERT INTO Q_userkontrol (username, pwd, bolum) VALUES ('Veli', '77', 'Garson')");
}

// Teardown runs in reverse order to init. Windows registered during the case are dropped first, so
// none outlives the session. Then the widget driver replaces, and so destroys, the scripted one.
// The session pointer is cleared before the database itself goes.
void TstAdminWindows::cleanup()
{
    ui::windows().reset();
    ui::setDialogDriver(std::make_unique<ui::WidgetDialogDriver>());
    context_.setSession(nullptr);
    db_.reset();
}

// Adding users in the user window. It checks the buttons' initial states, the three refusals
// (empty name, a code already in use, a code over the length limit) and a successful save of a
// cashier.
void TstAdminWindows::newUsers()
{
    app::UsereditFrm1 w(context_);
    QCOMPARE(w.windowTitle(), QString("Kullanıcı Tanımlama"));
    w.show();
    QVERIFY(w.btnpost->isEnabled());
    QVERIFY(!w.btncancel->isEnabled());
    QVERIFY(!w.btndel->isEnabled());
    // The grid holds the two users seeded in init.
    QCOMPARE(w.grid->rowCount(), 2);
    QCOMPARE(w.pages->tabText(0), QString("Liste"));
    QCOMPARE(w.pages->tabText(1), QString("Servis Personeli"));
    QCOMPARE(w.grid->columns()[2].caption, QString("Kodu"));
    // Codes are masked with one bullet per character, so the admin seed's four-character code
    // shows four bullets.
    QCOMPARE(w.grid->textAt(0, "pwd"), QString(4, QChar(0x2022)));  // masked

    // Refusals: plain messages, nothing written, the box to correct gets the focus.
    w.btnpost->click();
    QCOMPARE(shownTexts(), QStringList{app::usermsg::kEmptyName});
    QCOMPARE(dialogs_->shown.last().kind, QString("message"));
    w.username->setText("Can");
    w.pwd->setText("77");
    // "77" is the second seed's code, so this post is refused as a duplicate and the focus goes to
    // the code box.
    w.btnpost->click();
    QCOMPARE(shownTexts().last(), QString(app::usermsg::kDuplicateCode));
    QCOMPARE(w.focusWidget(), w.pwd);
    // Sixteen characters, one over the fifteen-character limit that the in-place grid edits also
    // enforce.
    w.pwd->setText("1234567890123456");
    w.btnpost->click();
    QCOMPARE(shownTexts().last(), QString(app::usermsg::kCodeTooLong));
    // After three refusals the table still holds only the two seeds.
    QCOMPARE(count("SELECT COUNT(*) FROM Q_userkontrol"), 2);
    QCOMPARE(w.username->text(), QString("Can"));  // the input stays for correcting

    // A cashier: saved with a desk, the boxes cleared.
    dialogs_->clear();
    w.pwd->setText("55");
    // The role is typed into the combo box's edit text rather than picked from its list.
    w.bolum->setEditText("Kasiyer");
    w.btnpost->click();
    QVERIFY(shownTexts().isEmpty());
    QCOMPARE(w.grid->rowCount(), 3);
    QVERIFY(w.username->text().isEmpty());
    QVERIFY(w.pwd->text().isEmpty());
    // Saving a cashier also writes a desk row named after the user, with the role as its
    // description.
    QCOMPARE(count("SELECT COUNT(*) FROM Q_Kasa WHERE KASAADI = 'Can' AND ACIKLAMA = 'Kasiyer'"), 1);
    // Its name is a desk's name now, whatever the role of the next one.
    w.username->setText("Can");
    w.pwd->setText("56");
    w.bolum->setEditText("Garson");
    w.btnpost->click();
    // The message is compared literally, spacing included.
    QCOMPARE(shownTexts().last(), QString("Can   İsimli Kullanıcı Zaten Mevcut (Mükerrer Kayıt)"));
}

// Loading an existing user into the boxes, dropping it with the cancel button, editing codes
// directly in the grid, and deleting a user after confirmation.
void TstAdminWindows::loadedUserDeleteAndInPlaceEdits()
{
    app::UsereditFrm1 w(context_);
    w.show();
    QVERIFY(w.grid->locate("username", "Veli"));
    // loadUser takes the grid's current row position, which locate has just moved to the second
    // seed.
    w.loadUser(w.grid->currentPosition());
    QCOMPARE(w.username->text(), QString("Veli"));
    QCOMPARE(w.pwd->text(), QString("77"));
    QCOMPARE(w.bolum->currentText(), QString("Garson"));
    // With a user loaded, post is disabled while delete and cancel are enabled. This is the
    // reverse of the empty state checked in newUsers.
    QVERIFY(!w.btnpost->isEnabled());
    QVERIFY(w.btndel->isEnabled() && w.btncancel->isEnabled());

    // "Çıkış" drops the loaded user but keeps the window open.
    w.btncancel->click();
    QVERIFY(w.isVisible());
    QVERIFY(w.username->text().isEmpty());
    QVERIFY(w.btnpost->isEnabled());

    // Codes edited in the grid stay unique and within 15 characters.
    QVERIFY(w.grid->locate("username", "Ayşe"));
    const int ayse = w.grid->currentPosition();
    // Gives the admin row the second seed's code. The commit is refused with the duplicate
    // message, and the edit is cancelled before the next one so the rejected value does not stay
    // pending.
    QVERIFY(w.grid->setValueAt(ayse, "pwd", "77"));
    QVERIFY(!w.grid->commitEdit());
    QCOMPARE(shownTexts().last(), QString(app::usermsg::kDuplicateCode));
    w.grid->cancelEdit();
    QVERIFY(w.grid->setValueAt(ayse, "pwd", "4321"));
    // The yonetim flag is set from a bool and read back from the table as the integer 1.
    QVERIFY(w.grid->setValueAt(ayse, "yonetim", true));
    QVERIFY(w.grid->commitEdit());
    const auto row = s().selectOne("SELECT * FROM Q_userkontrol WHERE username = 'Ayşe'");
    QCOMPARE(row->text("pwd"), QString("4321"));
    QCOMPARE(row->integer("yonetim"), 1);

    // Deleting asks; the permission rows go with the user, with a warning.
    app::FormPermissions(s(), "Veli").grantLightModule();
    QVERIFY(w.grid->locate("username", "Veli"));
    // The user is loaded again because the grid edits above moved the cursor to the admin row.
    w.loadUser(w.grid->currentPosition());
    dialogs_->clear();
    // The first scripted answer is No: the question is recorded and the user row stays.
    dialogs_->answerNo();
    w.btndel->click();
    QCOMPARE(shownTexts(), QStringList{"Veli  :İsimli Kaydı Silmek İstediğinizden Emin misiniz?"});
    QCOMPARE(count("SELECT COUNT(*) FROM Q_userkontrol WHERE username = 'Veli'"), 1);
    dialogs_->answerYes();
    w.btndel->click();
    QCOMPARE(count("SELECT COUNT(*) FROM Q_userkontrol WHERE username = 'Veli'"), 0);
    // The permission rows keyed by the user's name are gone as well.
    QCOMPARE(count("SELECT COUNT(*) FROM Q_FRM WHERE PR_INFO = 'Veli'"), 0);
    // The closing notice is shown as a box, unlike the plain-message refusals in newUsers.
    QCOMPARE(dialogs_->shown.last().kind, QString("box"));
    QCOMPARE(shownTexts().last(), QString("Kullanıcı Kayıtları Silindi !!!"));
    // Only the admin seed remains, and the window is back in its empty state with post enabled.
    QCOMPARE(w.grid->rowCount(), 1);
    QVERIFY(w.btnpost->isEnabled());
}

// The permission editor button needs a loaded user that exists. It opens the registered editor for
// the loaded user, not for the grid's current row.
void TstAdminWindows::permissionEditorOpensForLoadedUser()
{
    app::UsereditFrm1 w(context_);
    ui::windows().setContext(&context_);
    // Registering the windows lets the user window reach the editor through the registry. The
    // editor is fetched here so the test can watch which user it receives.
    app::registerWindows(ui::windows());
    auto& editor = *ui::windows().get<app::UsereditFrm>(wn::useredit_frm);
    w.show();
    w.btntanimla->click();
    // No user is loaded yet, so only the prompt to choose one is shown.
    QCOMPARE(shownTexts(), QStringList{"Form tanımlamak için kullanıcı seçiniz"});

    // Load Veli, then move the grid's cursor to Ayşe: the editor is for Veli.
    QVERIFY(w.grid->locate("username", "Veli"));
    w.loadUser(w.grid->currentPosition());
    QVERIFY(w.grid->locate("username", "Ayşe"));
    QString editedUser;
    // The click below does not return while the editor is open. A zero-delay timer runs once the
    // event loop spins inside that call; it reads which user the editor is for and rejects it,
    // which ends the call.
    QTimer::singleShot(0, &editor, [&] {
        editedUser = editor.user();
        editor.reject();
    });
    w.btntanimla->click();
    QCOMPARE(editedUser, QString("Veli"));
    // Showing the editor added eight rows for the loaded user, the same count of top-level nodes
    // permissionEditor sees after a first show. The user under the grid cursor got none.
    QCOMPARE(count("SELECT COUNT(*) FROM Q_FRM WHERE PR_INFO = 'Veli'"), 8);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_FRM WHERE PR_INFO = 'Ayşe'"), 0);

    // A typed name of no user opens nothing.
    w.btncancel->click();
    w.username->setText("Kimse");
    dialogs_->clear();
    w.btntanimla->click();
    QCOMPARE(shownTexts(), QStringList{"Form tanımlamak için kullanıcı seçiniz"});
}

// The staff page: a row added through the grid's new-row line and then renamed in place stays a
// single row in Q_U_Arac, holding the new name.
void TstAdminWindows::staffList()
{
    app::UsereditFrm1 w(context_);
    w.show();
    QVERIFY(w.staffGrid->setNewRowValue("ARACNO", "Mehmet"));
    QVERIFY(w.staffGrid->commitEdit());
    QCOMPARE(s().scalar("SELECT ARACNO FROM Q_U_Arac").toString(), QString("Mehmet"));
    QVERIFY(w.staffGrid->setValueAt(0, "ARACNO", "Mehmet Yılmaz"));
    QVERIFY(w.staffGrid->commitEdit());
    QCOMPARE(count("SELECT COUNT(*) FROM Q_U_Arac"), 1);
    QCOMPARE(s().scalar("SELECT ARACNO FROM Q_U_Arac").toString(), QString("Mehmet Yılmaz"));
    QCOMPARE(w.staffGrid->columns()[0].caption, QString("Personel"));
}

// The permission editor itself. The first show for a user without rows seeds the top-level menus
// and says so. Nodes are then granted from the master tree (cxDBTreeList1) and revoked from the
// user's tree (mnlist).
void TstAdminWindows::permissionEditor()
{
    app::UsereditFrm w(context_);
    QCOMPARE(w.windowTitle(), QString("Form Tanımlama"));
    w.username->setText("Ayşe");
    w.show();
    // Both notices appear on the first show. The hide and show below prove that showing again,
    // with the menus already present, is silent.
    QCOMPARE(shownTexts(), (QStringList{"Ayşe...İsimli Kullanıcıya Ana Menüler Eklendi",
                                        "Alt Menüler Eklemek için Sağdaki ALL FORMS Bölümünü Kullanın"}));
    // Every notice shown so far uses the information icon.
    for (const ui::ShownDialog& d : dialogs_->shown)
        QCOMPARE(d.icon, ui::Icon::Information);
    QCOMPARE(w.mnlist->model()->headerData(0, Qt::Horizontal).toString(), QString("AVAILABLE FORMS FOR.....Ayşe"));
    QCOMPARE(w.cxDBTreeList1->model()->headerData(0, Qt::Horizontal).toString(), QString("ALL FORMS "));
    // childrenOf with an empty id returns a tree's top-level nodes: eight in the user's tree after
    // seeding, and eight categories in the master tree.
    QCOMPARE(w.mnlist->childrenOf({}).size(), 8);
    // The master tree: categories at the top, "Stok" entries under "Stok".
    QCOMPARE(w.cxDBTreeList1->childrenOf({}).size(), 8);
    QVERIFY(w.cxDBTreeList1->childrenOf("n0").size() > 10);
    QCOMPARE(w.cxDBTreeList1->childrenOf("n601").size(), 4);
    w.hide();
    dialogs_->clear();
    w.show();
    QVERIFY(shownTexts().isEmpty());

    // Double-clicking a master node grants it once; 520 grants 9520.
    QVERIFY(w.cxDBTreeList1->locate("n9002"));
    // Granting the same node twice still leaves one row for it. Node ids are "n" followed by the
    // PR_ID, as the counts below confirm.
    w.grantNode(*w.cxDBTreeList1->currentRow());
    w.grantNode(*w.cxDBTreeList1->currentRow());
    QVERIFY(w.cxDBTreeList1->locate("n520"));
    w.grantNode(*w.cxDBTreeList1->currentRow());
    QCOMPARE(count("SELECT COUNT(*) FROM Q_FRM WHERE PR_INFO = 'Ayşe' AND PR_ID = 9002"), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_FRM WHERE PR_INFO = 'Ayşe' AND PR_ID = 9520"), 1);
    // Both grants appear under the user's "Stok" node, and granting shows no dialog.
    QCOMPARE(w.mnlist->childrenOf("n0").size(), 2);
    QVERIFY(shownTexts().isEmpty());

    // Double-clicking the user's node asks before revoking.
    QVERIFY(w.mnlist->locate("n9002"));
    // Revoking asks first; with No the row stays.
    dialogs_->answerNo();
    w.revokeNode(*w.mnlist->currentRow());
    QCOMPARE(shownTexts(), QStringList{"Ayşe...isimli Kullanıcaya Ait seçilen Formu İptal Etmek İstiyor musunuz ?"});
    QCOMPARE(count("SELECT COUNT(*) FROM Q_FRM WHERE PR_INFO = 'Ayşe' AND PR_ID = 9002"), 1);
    dialogs_->answerYes();
    w.revokeNode(*w.mnlist->currentRow());
    QCOMPARE(count("SELECT COUNT(*) FROM Q_FRM WHERE PR_INFO = 'Ayşe' AND PR_ID = 9002"), 0);
    // Revoking "Stok" leaves its entries (they show at the top of the tree now).
    QVERIFY(w.mnlist->locate("n0"));
    // Only the category's own row goes. The entry granted under it keeps its row.
    dialogs_->answerYes();
    w.revokeNode(*w.mnlist->currentRow());
    QCOMPARE(count("SELECT COUNT(*) FROM Q_FRM WHERE PR_INFO = 'Ayşe' AND PR_ID = 9520"), 1);

    // "Form Tanımlamayı Başlat" puts "Stok" back, and nothing twice.
    dialogs_->clear();
    QAction* start = w.menu->actions().value(0);
    QCOMPARE(start->text(), QString("Form Tanımlamayı Başlat"));
    start->trigger();
    // Restarting shows the same two notices as a first show.
    QCOMPARE(shownTexts().size(), 2);
    // Nine rows: the eight top-level menus, with "Stok" restored, plus the granted entry that
    // survived the revoke. The distinct count equals the total, so no PR_ID was written twice.
    QCOMPARE(count("SELECT COUNT(*) FROM Q_FRM WHERE PR_INFO = 'Ayşe'"), 9);
    QCOMPARE(count("SELECT COUNT(DISTINCT PR_ID) FROM Q_FRM WHERE PR_INFO = 'Ayşe'"), 9);
}

// The ready-made permission sets. Each button asks first, and on Yes replaces the user's rows with
// its set rather than adding to them.
void TstAdminWindows::readyMadeSets()
{
    app::UsereditFrm w(context_);
    w.username->setText("Veli");
    w.show();
    // A single grant made beforehand shows whether a set replaces the user's rows or adds to them.
    w.grantNode(*s().selectOne("SELECT * FROM Q_frmmaster WHERE PR_ID = 9002"));
    dialogs_->clear();
    // With No, the caption, text and question icon are recorded and the earlier grant remains.
    dialogs_->answerNo();
    w.btnlight->click();
    QCOMPARE(dialogs_->shown.last().caption, QString("D I K K A  T ..."));
    QCOMPARE(shownTexts(), QStringList{"Light Modül?"});
    QCOMPARE(dialogs_->shown.last().icon, ui::Icon::Question);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_FRM WHERE PR_INFO = 'Veli' AND PR_ID = 9002"), 1);

    dialogs_->answerYes();
    w.btnlight->click();
    // On Yes the earlier grant is gone. The expected total is written as four plus twenty-nine,
    // and the user's tree shows four top-level nodes.
    QCOMPARE(count("SELECT COUNT(*) FROM Q_FRM WHERE PR_INFO = 'Veli' AND PR_ID = 9002"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_FRM WHERE PR_INFO = 'Veli'"), 4 + 29);
    QCOMPARE(w.mnlist->childrenOf({}).size(), 4);

    dialogs_->answerYes();
    w.btnmaster->click();
    QCOMPARE(shownTexts().last(), QString("Master?"));
    // The master set works the same way; its expected total is written as four plus thirty-five.
    QCOMPARE(count("SELECT COUNT(*) FROM Q_FRM WHERE PR_INFO = 'Veli'"), 4 + 35);

    dialogs_->answerYes();
    w.btnfull->click();
    QCOMPARE(shownTexts().last(), QString("Tümü Eklensinmi?"));
    // The full set equals every ADMIN row in the master table with PR_PARENT of zero or more, plus
    // eight. The user's tree then has eight roots, as after seeding.
    QCOMPARE(count("SELECT COUNT(*) FROM Q_FRM WHERE PR_INFO = 'Veli'"),
             count("SELECT COUNT(*) FROM Q_frmmaster WHERE PR_INFO = 'ADMIN' AND PR_PARENT >= 0") + 8);
    QCOMPARE(w.mnlist->childrenOf({}).size(), 8);
}

// The Admin window's SQL page: the clock label, the editor's word completion, scripts split on GO
// lines, and the maintenance, fix and counter buttons.
void TstAdminWindows::sqlPage()
{
    app::MudyFrm w(context_);
    QCOMPARE(w.windowTitle(), QString("Admin"));
    w.show();
    // The clock label reads day.month.year.hour.minute.second, with two digits each except a
    // four-digit year. A one-second timer keeps it current while the window is shown.
    QVERIFY(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4}\\.\\d\\d\\.\\d\\d\\.\\d\\d$")
                .match(w.lblsaat->text())
                .hasMatch());
    QVERIFY(w.clock->isActive());
    QCOMPARE(w.clock->interval(), 1000);
    // The completion list holds nine words, matched by prefix regardless of case and returned as
    // stored. So "de" finds lowercase delete and "se" finds uppercase SELECT.
    QCOMPARE(w.mmo1->completionWords().size(), 9);
    QCOMPARE(w.mmo1->completionsFor("de"), QStringList{"delete"});
    QCOMPARE(w.mmo1->completionsFor("se"), QStringList{"SELECT"});
    // Two letters open the completion; Enter takes the word (and neither moves on nor runs anything).
    w.mmo1->clear();
    w.mmo1->setFocus();
    // Three typed letters pass the two-letter threshold that opens the popup. Return on the popup
    // replaces the typed prefix with the word.
    QTest::keyClicks(w.mmo1, "sel");
    QVERIFY(w.mmo1->completer()->popup()->isVisible());
    QTest::keyClick(w.mmo1->completer()->popup(), Qt::Key_Return);
    QCOMPARE(w.mmo1->toPlainText(), QString("SELECT"));
    QVERIFY(shownTexts().isEmpty());

    // The two statements, separated by a line holding GO, run in order, so the update finds the
    // row the insert wrote.
    w.mmo1->setPlainText(
        "INSERT INTO RACK_RENK (CHE) VALUES ('5')\nGO\nUPDATE RACK_RENK SET CHE = '6' WHERE CHE = '5'");
    w.btncalistir->click();
    QCOMPARE(shownTexts(), QStringList{"Tamamlandı"});
    QCOMPARE(count("SELECT COUNT(*) FROM RACK_RENK WHERE CHE = '6'"), 1);
    // The second statement names a table that does not exist. The failure shows a fixed text, and
    // two rows remain, so the DELETE in front of it took no effect.
    w.mmo1->setPlainText("DELETE FROM RACK_RENK; DELETE FROM yok_boyle_tablo");
    w.btncalistir->click();
    QCOMPARE(shownTexts().last(), QString("KODLAMA HATASI"));
    QCOMPARE(dialogs_->shown.last().kind, QString("message"));  // the database's text is not shown
    QCOMPARE(count("SELECT COUNT(*) FROM RACK_RENK"), 2);

    dialogs_->clear();
    w.btnbakim1->click();
    // Each maintenance button writes its statement into the editor and runs it. The first writes
    // the engine's checkpoint statement, the second VACUUM, and each reports completion.
    QCOMPARE(w.mmo1->toPlainText(), app::maintenanceStatement(s().engine(), app::Maintenance::Checkpoint));
    w.btnbakim2->click();
    QCOMPARE(w.mmo1->toPlainText(), QString("VACUUM"));
    QCOMPARE(shownTexts(), (QStringList{"Tamamlandı", "Tamamlandı"}));

    dialogs_->clear();
    w.btnfixpda->click();
    w.btnsayac->click();
    // The fix and counter buttons report with differently cased words, both compared literally.
    QCOMPARE(shownTexts(), (QStringList{"TAMAMLANDI", "Tamamlandı"}));
    w.close();
    // Closing the window stops the clock.
    QVERIFY(!w.clock->isActive());
}

// The two wipes. The sales wipe clears audit, customer detail, movement, desk detail and bill rows
// but keeps items. The new-installation wipe also removes items and users, and requires the
// installation code.
void TstAdminWindows::salesAndInstallationWipes()
{
    // One row goes into each of the five tables counted by sales(), plus one item that the sales
    // wipe must keep.
    s().exec("INSERT INTO Q_ITEMS (KODU, ADI) VALUES ('S1', 'Un')");
    s().exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, StokKodu, department, Giren) VALUES "
        "('2024-05-01 00:00:00', '10:00:00', 'S1', 'Mutfak', 5)");
    s().exec("INSERT INTO Q_bugs (GUN, sebep) VALUES ('2024-05-01 00:00:00', 'Silme')");
    s().exec("INSERT INTO Q_adisyon (tarih, saat, adisyon) VALUES ('2024-05-01 00:00:00', '10:00:00', 1)");
    s().exec("INSERT INTO Q_KASA_DETAY (HESADI, Alacak) VALUES ('Merkez', 5)");
    s().exec("INSERT INTO Q_CUSTOMER_DETAILS (HESNO, Borc) VALUES ('C1', 10)");
    app::MudyFrm w(context_);
    w.show();
    auto sales = [this] {
        return count("SELECT COUNT(*) FROM Q_bugs") + count("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS") +
               count("SELECT COUNT(*) FROM Q_ITEMS_MOV") + count("SELECT COUNT(*) FROM Q_KASA_DETAY") +
               count("SELECT COUNT(*) FROM Q_adisyon");
    };
    dialogs_->answerNo();
    w.btnsatissil->click();
    // The question is recorded as a confirm dialog; with No all five rows stay.
    QCOMPARE(shownTexts(), QStringList{"D I K K A T . . . . . ?"});
    QCOMPARE(dialogs_->shown.last().kind, QString("confirm"));
    QCOMPARE(sales(), 5);
    dialogs_->clear();
    dialogs_->answerYes();
    w.btnsatissil->click();
    QCOMPARE(sales(), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_ITEMS"), 1);
    // On Yes the rows are wiped with no closing notice.
    QCOMPARE(shownTexts(), QStringList{"D I K K A T . . . . . ?"});  // and nothing after it

    // "Yeni Kurulum": No, a cancelled code and a wrong code delete nothing.
    dialogs_->clear();
    dialogs_->answerNo();
    w.btnkurulum->click();
    QCOMPARE(shownTexts(), QStringList{"D I K K A T . . . . . ?"});
    // Two failures: an empty optional stands for a cancelled input box, and "0000" for a wrong
    // code. Each records the question, the masked code prompt and the warning, and deletes
    // nothing. The total of three is the kept item plus the two seeded users.
    for (const std::optional<QString>& code : {std::optional<QString>(), std::optional<QString>("0000")}) {
        dialogs_->clear();
        dialogs_->answerYes();
        dialogs_->answerInput(code);
        w.btnkurulum->click();
        QCOMPARE(dialogs_->shown.size(), 3);
        QCOMPARE(dialogs_->shown[1].caption, QString("PWD"));
        QCOMPARE(dialogs_->shown[1].text, QString("  PWD ? "));
        QVERIFY(dialogs_->shown[1].masked);
        QCOMPARE(dialogs_->shown[2].caption, QString("D I K K A T ..."));
        QCOMPARE(dialogs_->shown[2].text, QString("Hatalı Şifre ;\nYöneticinize Başvurun !!!"));
        QCOMPARE(dialogs_->shown[2].icon, ui::Icon::Warning);
        QCOMPARE(count("SELECT COUNT(*) FROM Q_ITEMS") + count("SELECT COUNT(*) FROM Q_userkontrol"), 3);
    }
    dialogs_->clear();
    dialogs_->answerYes();
    // With the default installation code, items and users are deleted. The two recorded texts show
    // that no notice follows the code prompt.
    dialogs_->answerInput(QString(app::kDefaultInstallationCode));
    w.btnkurulum->click();
    QCOMPARE(count("SELECT COUNT(*) FROM Q_ITEMS") + count("SELECT COUNT(*) FROM Q_userkontrol"), 0);
    QCOMPARE(shownTexts(), (QStringList{"D I K K A T . . . . . ?", "  PWD ? "}));
}

// Changing the administrator and installation codes. Each change asks for the old code, the new
// code and the new code again, in masked boxes.
void TstAdminWindows::codeChanges()
{
    app::MudyFrm w(context_);
    w.show();
    QCOMPARE(w.btnyonsifre->text(), QString("Yönetici Şifresi"));
    QCOMPARE(w.btnkursifre->text(), QString("Kurulum Şifresi"));
    app::AccessCodes codes(s());
    // Writes the default codes, so the stored administrator key can be read before and after each
    // attempt.
    codes.storeDefaults();
    // Reads the stored administrator key. Comparing it with the value taken before proves that
    // failed attempts change nothing.
    const auto stored = [&] { return codes.stored(app::AccessCode::Administrator)->key; };
    const QString before = stored();
    // Queues one answer per typed entry, with nullopt standing for a cancelled box, then clicks
    // the button with the mouse.
    const auto press = [&](QPushButton* b, const QList<std::optional<QString>>& typed) {
        dialogs_->clear();
        for (const auto& t : typed)
            dialogs_->answerInput(t);
        QTest::mouseClick(b, Qt::LeftButton);
    };

    // Cancelling any of the three boxes stops without a word.
    press(w.btnyonsifre, {QString("73"), std::nullopt});
    QCOMPARE(shownTexts(), (QStringList{"Eski Şifre ? ", "Yeni Şifre ? "}));
    QCOMPARE(dialogs_->shown[0].caption, QString("Yönetici Şifresi"));
    QVERIFY(dialogs_->shown[0].masked && dialogs_->shown[1].masked);

    // A wrong old code: the warning, an audit row, nothing changed.
    press(w.btnyonsifre, {QString("74"), QString("55"), QString("55")});
    QCOMPARE(shownTexts(), (QStringList{"Eski Şifre ? ", "Yeni Şifre ? ", "Yeni Şifre (Tekrar) ? ",
                                        "Hatalı Şifre ;\nYöneticinize Başvurun !!!"}));
    QCOMPARE(dialogs_->shown[3].caption, QString("D I K K A T ..."));
    QCOMPARE(dialogs_->shown[3].icon, ui::Icon::Warning);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_bugs WHERE sebep = 'Hatalı Yönetici Şifresi' AND username = 'Ayşe'"), 1);
    QCOMPARE(stored(), before);

    // The new code typed differently twice.
    press(w.btnyonsifre, {QString("73"), QString("55"), QString("56")});
    QCOMPARE(shownTexts().last(), QString(app::codemsg::kMismatch));
    QCOMPARE(stored(), before);

    // Changed: only the new code opens now.
    press(w.btnyonsifre, {QString("73"), QString("55"), QString("55")});
    QCOMPARE(shownTexts().last(), QString("Şifre Değiştirildi"));
    // After the change, only the new code passes check.
    QVERIFY(codes.check(app::AccessCode::Administrator, QString("55"), "Ayşe"));
    QVERIFY(!codes.check(app::AccessCode::Administrator, QString("73"), "Ayşe"));

    // The installation code guards "Yeni Kurulum" once changed.
    press(w.btnkursifre, {QString(app::kDefaultInstallationCode), QString("4444"), QString("4444")});
    QCOMPARE(shownTexts().last(), QString("Şifre Değiştirildi"));
    s().exec("INSERT INTO Q_ITEMS (KODU, ADI) VALUES ('S1', 'Un')");
    dialogs_->clear();
    dialogs_->answerYes();
    dialogs_->answerInput(QString(app::kDefaultInstallationCode));
    QTest::mouseClick(w.btnkurulum, Qt::LeftButton);
    QCOMPARE(shownTexts().last(), QString("Hatalı Şifre ;\nYöneticinize Başvurun !!!"));
    QCOMPARE(count("SELECT COUNT(*) FROM Q_ITEMS"), 1);
    dialogs_->clear();
    dialogs_->answerYes();
    dialogs_->answerInput(QString("4444"));
    QTest::mouseClick(w.btnkurulum, Qt::LeftButton);
    QCOMPARE(count("SELECT COUNT(*) FROM Q_ITEMS"), 0);
}

// The backup button writes a file into the configured folder, named with a timestamp suffix. When
// the folder cannot be made, it reports the reason instead.
void TstAdminWindows::backupButton()
{
    QTemporaryDir folder;
    app::MudyFrm w(context_);
    w.show();
    // The subfolder does not exist yet, so the button has to create it.
    w.setBackupFolder(folder.filePath("yedek"));
    w.btnbackup->click();
    QCOMPARE(shownTexts(), QStringList{"Yedekleme Tamamlandı"});
    QVERIFY(QFileInfo(w.lastBackupFile()).size() > 0);
    // The file name ends with an underscore, the same timestamp layout as the clock label, and a
    // .db or .sql extension.
    QVERIFY(QRegularExpression("_\\d\\d\\.\\d\\d\\.\\d{4}\\.\\d\\d\\.\\d\\d\\.\\d\\d\\.(db|sql)$")
                .match(w.lastBackupFile())
                .hasMatch());

    // A folder that cannot be made: the reason, and no success.
    QFile blocker(folder.filePath("dosya"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    dialogs_->clear();
    w.setBackupFolder(folder.filePath("dosya/alt"));
    w.btnbackup->click();
    // Only the failure is shown, with the path in its text and no success notice.
    QCOMPARE(dialogs_->shown.size(), 1);
    QCOMPARE(dialogs_->shown[0].caption, QString("D I K K A T ..."));
    QVERIFY(dialogs_->shown[0].text.startsWith("Yedekleme Yapılamadı\n"));
    QVERIFY(dialogs_->shown[0].text.contains("dosya/alt"));
}

// The backup-time and mail grids on the Admin window's other pages. Closing the window empties the
// backup grid, and showing it again reloads the grid from the table.
void TstAdminWindows::adminGrids()
{
    // One schedule row exists before the window opens, so the first load shows one row.
    s().exec("INSERT INTO Q_backup (saat) VALUES ('23:00')");
    app::MudyFrm w(context_);
    w.show();
    QCOMPARE(w.pages->tabText(1), QString("Yedekleme"));
    QCOMPARE(w.pages->tabText(2), QString("Mail"));
    QCOMPARE(w.backupGrid->rowCount(), 1);
    QVERIFY(w.backupGrid->setNewRowValue("saat", "03:00"));
    QVERIFY(w.backupGrid->commitEdit());
    QCOMPARE(count("SELECT COUNT(*) FROM Q_backup"), 2);
    QVERIFY(w.mailGrid->setNewRowValue("mail1", "mudur@ornek.com"));
    QVERIFY(w.mailGrid->setNewRowValue("sendtime", "08:00"));
    QVERIFY(w.mailGrid->commitEdit());
    QCOMPARE(s().scalar("SELECT sendtime FROM Q_mail").toString(), QString("08:00"));
    QCOMPARE(w.mailGrid->columns()[2].caption, QString("Saat"));
    w.close();
    QCOMPARE(w.backupGrid->rowCount(), 0);
    w.show();
    QCOMPARE(w.backupGrid->rowCount(), 2);
}

// The audit list shows today's rows by default, with footer totals. showAll lists every row
// ordered by day, and picking a day in the date box filters to that day.
void TstAdminWindows::auditLog()
{
    // Today's date in the GUN text layout, so the two bound rows fall on today and the third on an
    // earlier, fixed day.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    s().exec(
        "INSERT INTO Q_bugs (GUN, ZAMAN, username, sebep, URUN_ADI, ADET, bill_trans, item_trans) VALUES "
        "(:a, '10:00:00', 'Ayşe', 'Silme', 'Çay', 2, '1', NULL), "
        "(:b, '14:30:00', 'Veli', 'İade', 'Kahve', 1, NULL, '1'), "
        "('2020-01-01 00:00:00', '09:00:00', 'Veli', 'Silme', 'Su', 3, '1', NULL)",
        {{"a", today + " 00:00:00"}, {"b", today + " 14:30:00"}});
    app::BugsFrm w(context_);
    QCOMPARE(w.windowTitle(), QString("Bug's"));
    w.show();
    QCOMPARE(w.grid->rowCount(), 2);
    QCOMPARE(w.grid->textAt(0, "URUN_ADI"), QString("Çay"));
    // The ADET footer sums today's quantities (2 + 1 = 3). The URUN_ADI and bill_trans footers
    // both read 2 with today's two rows listed.
    QCOMPARE(w.grid->footerValue("ADET").toDouble(), 3.0);
    QCOMPARE(w.grid->footerValue("URUN_ADI").toInt(), 2);
    QCOMPARE(w.grid->footerValue("bill_trans").toInt(), 2);
    QVERIFY(w.grid->filterRowVisible());
    w.showAll();
    QCOMPARE(w.grid->rowCount(), 3);
    // Ordered by GUN, the row from the earlier day comes first.
    QCOMPARE(w.grid->textAt(0, "URUN_ADI"), QString("Su"));  // by GUN
    // Setting the date filters at once, and shownDay reports the chosen day.
    w.ara->setDate(QDate(2020, 1, 1));
    QCOMPARE(w.grid->rowCount(), 1);
    QCOMPARE(*w.shownDay(), QDate(2020, 1, 1));
    w.close();
    QCOMPARE(w.grid->rowCount(), 0);
}

// The branch parameters window. Editing a cell with F2 and pressing Return writes the value to
// Q_Sube without a separate post.
void TstAdminWindows::branchesEnterPostsCell()
{
    app::MerkezFrm w(context_);
    QCOMPARE(w.windowTitle(), QString("Merkezi Sistem Parametreleri"));
    w.show();
    // The cell editor only takes keyboard focus in an exposed, active window, so the F2 path needs
    // both.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    QCOMPARE(w.grid->rowCount(), 1);
    QCOMPARE(w.grid->columns()[0].caption, QString("Sube Adı"));
    QTreeView* view = w.grid->view();
    view->setFocus();
    w.grid->setCurrentPosition(0);
    QTest::keyClick(view, Qt::Key_F2);
    // F2 opens the cell's editor, which takes the focus. It must be a line edit and not the view
    // itself.
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != view);
    auto* line = qobject_cast<QLineEdit*>(editor);
    QVERIFY(line);
    line->setText("Kadıköy");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(s().scalar("SELECT sube FROM Q_Sube").toString(), QString("Kadıköy"));
}

// The waiter/cashier mode window. An unposted new row is dropped when the window closes, while a
// committed row stores the device address and the flag as 1.
void TstAdminWindows::switchModeDropsUnpostedEdit()
{
    app::SwitchmodeFrm w(context_);
    QCOMPARE(w.windowTitle(), QString("Garson & Kasiyer Modu Tanımlama"));
    w.show();
    QVERIFY(w.grid->setNewRowValue("mac_id", "00:1A:2B:3C:4D:5E"));
    // Closing with the new row still pending writes nothing.
    w.close();
    QCOMPARE(count("SELECT COUNT(*) FROM Q_Switch_mode"), 0);
    w.show();
    QVERIFY(w.grid->setNewRowValue("mac_id", "00:1A:2B:3C:4D:5E"));
    QVERIFY(w.grid->setNewRowValue("switch_cash_mode", true));
    QVERIFY(w.grid->commitEdit());
    const auto row = s().selectOne("SELECT * FROM Q_Switch_mode");
    QCOMPARE(row->integer("switch_cash_mode"), 1);
    QCOMPARE(row->text("mac_id"), QString("00:1A:2B:3C:4D:5E"));
}

void TstAdminWindows::constantWindowStartsRow()
{
    // The table is emptied so the dialog starts without a value and the save has to insert the
    // row.
    s().exec("DELETE FROM Q_CONSTANT");
    app::ConstantFrm w(context_);
    QCOMPARE(w.windowTitle(), QString("Constant Price"));
    w.show();
    QVERIFY(w.CONSTANT->text().isEmpty());
    QTest::keyClicks(w.CONSTANT, "1,25");  // the keypad's comma is the point
    w.btnok->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    // One row holding 1.25, and no message shown.
    QCOMPARE(count("SELECT COUNT(*) FROM Q_CONSTANT"), 1);
    QCOMPARE(s().scalar("SELECT CONSTANT FROM Q_CONSTANT").toDouble(), 1.25);
    QVERIFY(shownTexts().isEmpty());
    w.show();
    // Shown again, the box reads the stored value with a point.
    QCOMPARE(w.CONSTANT->text(), QString("1.25"));
    // An emptied box empties the factor, without a message.
    w.CONSTANT->clear();
    w.btnok->click();
    QVERIFY(shownTexts().isEmpty());
    // Still one row, now holding NULL: the emptied box updates the row rather than deleting it.
    QCOMPARE(count("SELECT COUNT(*) FROM Q_CONSTANT"), 1);
    QVERIFY(s().scalar("SELECT CONSTANT FROM Q_CONSTANT").isNull());
}

// The main window's routes to these windows: registered entries by number, fixed entries, and
// window names. It then opens a window by typed number and goes through the system configuration
// path.
void TstAdminWindows::mainWindowEntries()
{
    app::AnamenuFrm main(context_);
    auto& f = ui::windows();
    f.setContext(&context_);
    app::registerWindows(f);
    // Entries 602, 608 and 609, the fixed "Merkezi Sistem Parametreleri", "Sistem
    // Yapılandırma" and the recipe list's "Constant" reach these windows.
    QVERIFY(qobject_cast<app::UsereditFrm1*>(f.window(f.entryFor(602)->name)));
    QVERIFY(qobject_cast<app::BugsFrm*>(f.window(f.entryFor(608)->name)));
    QVERIFY(qobject_cast<app::SwitchmodeFrm*>(f.window(f.entryFor(609)->name)));
    // The second of the fixed entries returned for 8 names the branch parameters window.
    QVERIFY(qobject_cast<app::MerkezFrm*>(f.window(app::fixedEntries(8).value(1).window)));
    QVERIFY(qobject_cast<app::MudyFrm*>(f.window("mudy_frm")));
    QVERIFY(qobject_cast<app::ConstantFrm*>(f.window("constant_frm")));
    QVERIFY(qobject_cast<app::UsereditFrm*>(f.window("useredit_frm")));
    // The registry gives each window its registered name as the object name.
    QCOMPARE(f.window("useredit_frm1")->objectName(), QString("useredit_frm1"));

    // Typing an entry number and calling tikla opens that entry's window.
    main.dbedt_id->setText("602");
    main.tikla();
    QVERIFY(f.window("useredit_frm1")->isVisible());
    bool adminShown = false;
    ui::FormBase* admin = f.window("mudy_frm");
    // The same zero-delay timer pattern as for the permission editor. systemConfiguration does not
    // return while the admin window is open, so the timer records that the window is visible and
    // closes it.
    QTimer::singleShot(0, admin, [&] {
        adminShown = admin->isVisible();
        admin->close();
    });
    // Yes to the question, then the default administrator code at the prompt.
    dialogs_->answerYes();
    dialogs_->answerInput(QString(app::kDefaultAdministratorCode));
    main.systemConfiguration();
    QVERIFY(adminShown);
}

// Writes PNG pictures of the user, permission, admin and other windows into a pictures folder
// under the working directory. It asserts only that each save succeeds.
void TstAdminWindows::pictures()
{
    // Screenshots of the three main windows over a demo installation.
    pos::DemoScale scale;
    scale.days = 3;
    scale.billsPerDay = 20;
    // Three days of twenty bills each keep the demo data small.
    pos::buildDemo(s(), scale);
    app::UserAccounts users(s());
    users.add({"Kasiyer Ayten", "3311", "Kasiyer"});
    users.add({"Cost Kontrol", "4411", "Cost Control"});
    users.saveStaff(std::nullopt, "Mehmet Yılmaz");
    app::AnamenuFrm main(context_);
    auto& f = ui::windows();
    f.setContext(&context_);
    app::registerWindows(f);
    // Grants the master set to the admin user so the permission editor's picture shows a filled
    // tree.
    app::FormPermissions(s(), "Ayşe").grantMasterModule();
    const QString dir = QDir::current().filePath("pictures");
    QDir().mkpath(dir);
    QVERIFY(app::saveWindowPicture(main, {"useredit_frm1", dir + "/useredit_frm1.png"}));
    // Switches the user window to its staff page before the second picture of it.
    f.get<app::UsereditFrm1>(wn::useredit_frm1)->pages->setCurrentIndex(1);
    QVERIFY(app::saveWindowPicture(main, {"useredit_frm1", dir + "/useredit_frm1_personel.png"}));
    f.get<app::UsereditFrm>(wn::useredit_frm)->username->setText("Ayşe");
    QVERIFY(app::saveWindowPicture(main, {"useredit_frm", dir + "/useredit_frm.png"}));
    f.get<app::MudyFrm>(wn::mudy_frm)
        ->mmo1->setPlainText(
            "-- gün sonu kontrolü\nSELECT StokKodu, SUM(Cikan) AS satilan\n  FROM Q_ITEMS_MOV\n"
            " WHERE tarih BETWEEN '2024-05-01' AND '2024-05-31'\n GROUP BY StokKodu;\nGO\n"
            "UPDATE RACK_RENK SET CHE = '1'");
    QVERIFY(app::saveWindowPicture(main, {"mudy_frm", dir + "/mudy_frm.png"}));
    for (const char* name : {"bugs_frm", "merkez_frm", "switchmode_frm", "constant_frm"})
        QVERIFY(app::saveWindowPicture(main, {name, dir + "/" + name + ".png"}));
    qInfo("pictures in %s", qPrintable(dir));
}

// Pictures for a look by eye, over a demo installation: the login window
// with a name typed at once, a stock card with a price typed with a comma, and
// the audit list's print preview. Written when MANAGER_UI_SHOTS names a folder
// (run under Xvfb for the real window system's look).
void TstAdminWindows::shots()
{
    const QString dir = qEnvironmentVariable("MANAGER_UI_SHOTS");
    if (dir.isEmpty())
        QSKIP("MANAGER_UI_SHOTS not set");
    QDir().mkpath(dir);
    pos::DemoScale scale;
    scale.days = 10;
    scale.billsPerDay = 60;
    pos::buildDemo(s(), scale);

    app::UserloginFrm login(context_);
    login.show();
    login.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&login));
    // The login window's focus widget takes the typed name at once, with no click first.
    QTest::keyClicks(login.focusWidget(), "admin");
    QVERIFY(login.grab().save(dir + "/login.png"));
    login.hide();

    ui::windows().setContext(&context_);
    app::registerWindows(ui::windows());
    auto& stok = *ui::windows().get<inventory::StokFrm>(wn::stok_frm);
    stok.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&stok));
    // Picks the item with the most Q_KALANS rows, lowest URUN_ID on ties, so the card shown has
    // data. With LIMIT 1 there is at most one row, and the check after it fails if there is none.
    const auto card = s().selectOne(
        "SELECT i.URUN_ID AS URUN_ID FROM Q_KALANS k JOIN Q_ITEMS i ON i.KODU = k.StokKodu "
        "GROUP BY i.URUN_ID ORDER BY COUNT(*) DESC, i.URUN_ID LIMIT 1");
    QVERIFY(card);
    stok.loadCard(*card);
    // Focus and select-all make the typed digits replace the current price.
    stok.afiyat_ed->setFocus();
    stok.afiyat_ed->selectAll();
    QTest::keyClicks(stok.afiyat_ed, "1234");
    // A keypad comma between the digits. One picture is taken while the box still has focus,
    // another after the focus moves on and events are processed.
    QTest::keyClick(stok.afiyat_ed, Qt::Key_Comma, Qt::KeypadModifier);
    QTest::keyClicks(stok.afiyat_ed, "5");
    QVERIFY(stok.grab().save(dir + "/stok_frm_virgul_yazarken.png"));
    stok.stok_ed->setFocus();
    QApplication::processEvents();
    QVERIFY(stok.grab().save(dir + "/stok_frm_virgul.png"));
    stok.hide();

    app::BugsFrm bugs(context_);
    bugs.showWindow();
    bugs.showAll();
    QVERIFY(bugs.grid->rowCount() > 20);
    reports::Report report;
    // The audit grid's print job is turned into a table and loaded into a report for the preview
    // window.
    reports::loadGrid(report, reports::gridTableOf(bugs.grid->printJob()));
    reports::PreviewWindow preview(report);
    preview.resize(1280, 900);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // Several passes of the event loop let the preview render before the grab.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QVERIFY(preview.grab().save(dir + "/bugs_onizleme.png"));
    preview.hide();

    // The Admin window with the buttons that change the two codes.
    app::MudyFrm admin(context_);
    admin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&admin));
    QVERIFY(admin.grab().save(dir + "/mudy_frm.png"));
    qInfo("shots in %s", qPrintable(dir));
}

QTEST_MAIN(TstAdminWindows)
#include "tst_admin_windows.moc"
