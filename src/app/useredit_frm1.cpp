/*
 * Builds the user definition window: boxes for name, code and role above a tab with the user list
 * and a tab with the service staff list. Each list writes its own edited rows back through a fresh
 * UserAccounts on the context's session. A double-click loads a user row into the boxes through
 * the RecordEditor, which is handed the post, remove and cancel buttons. Saving goes through
 * UserAccounts::add, while deleting and opening permissions act on the loaded user's name. reload
 * refills both lists when the window is shown and after a save or delete.
 */
#include "app/useredit_frm1.h"

#include "app/user_accounts.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/form_layout.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace app {

namespace {
// Appended right after the user name, so its leading blanks and colon separate the name from the
// question.
constexpr const char* kDeleteQuestionSuffix = "  :İsimli Kaydı Silmek İstediğinizden Emin misiniz?";
constexpr const char* kPermissionsDeleted = "Kullanıcı Kayıtları Silindi !!!";
constexpr const char* kPickUserFirst = "Form tanımlamak için kullanıcı seçiniz";
constexpr const char* kCaution = "D I K K A T";
}  // namespace

UsereditFrm1::UsereditFrm1(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Kullanıcı Tanımlama"));
    // Fixed size, close button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    username = ui::makeBox<QLineEdit>(this, "username", kUserNameMaxLength);
    pwd = ui::makeBox<QLineEdit>(this, "pwd", 50);
    pwd->setEchoMode(QLineEdit::Password);
    bolum = ui::makeBox<QComboBox>(this, "bolum");
    bolum->setEditable(true);
    bolum->setInsertPolicy(QComboBox::NoInsert);
    bolum->addItems(UserAccounts::roles());
    // The role box accepts typing, but NoInsert keeps typed text out of the list, and its length
    // cap matches the user name's.
    bolum->lineEdit()->setMaxLength(kUserNameMaxLength);

    QGridLayout* boxes = ui::captionedColumns(this, {{{"Kullanıcı Adı", username}, {"Kodu", pwd}, {"Görevi", bolum}}});
    boxes->setColumnStretch(1, 1);

    btnpost = ui::makeButton(this, "btnpost", QStringLiteral("&Kaydet"), 110);
    btndel = ui::makeButton(this, "btndel", QStringLiteral("Kayıt &Sil"), 110);
    btncancel = ui::makeButton(this, "btncancel", QStringLiteral("Çıkış"), 110);
    btntanimla = ui::makeButton(this, "btntanimla", QStringLiteral("Form Tanımla"), 110);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btnpost, btndel, btncancel, btntanimla})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(boxes, 1);
    top->addSpacing(12);
    top->addLayout(buttons);

    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setTitle(QStringLiteral("Kullanıcılar"));
    grid->setColumns({{.field = "username", .caption = "Kullanıcı Adı", .width = 230},
                      {.field = "bolum", .caption = "Görevi", .width = 140},
                      {.field = "pwd", .caption = "Kodu", .editable = true, .masked = true, .width = 110},
                      {.field = "yonetim", .caption = "Yönetim", .editable = true, .check = true, .width = 75}});
    grid->setReadOnly(false);
    // Only changed cells are passed on: an unchanged pwd or yonetim stays nullopt, so
    // changeInPlace leaves that column alone. A row without an auto_no key is refused and reverted
    // with no message. When a new code was written, the row shown carries storedCode of that code,
    // so the grid holds the value in its stored form. If only yonetim changed, or the write
    // failed, the outcome is returned unchanged.
    grid->setRowWriter([this](const ui::RowEdit& edit) {
        std::optional<QString> code;
        std::optional<bool> management;
        if (edit.changes(QStringLiteral("pwd")))
            code = edit.after.text(QStringLiteral("pwd"));
        if (edit.changes(QStringLiteral("yonetim")))
            management = edit.after.flag(QStringLiteral("yonetim"));
        const auto key = edit.key(QStringLiteral("auto_no"));
        if (!key)
            return ui::EditResult::refuseAndRevert({});
        const core::Outcome r = UserAccounts(context_.session()).changeInPlace(*key, code, management);
        if (!r.ok() || !code)
            return ui::EditResult::of(r);
        return ui::EditResult::ok(edit.after.withValue(QStringLiteral("pwd"), UserAccounts::storedCode(*code)));
    });
    connect(grid, &ui::DataGrid::rowActivated, this, &UsereditFrm1::loadUser);

    staffGrid = new ui::DataGrid(this);
    staffGrid->setObjectName(QStringLiteral("staffGrid"));
    staffGrid->setTitle(QStringLiteral("Servis Personeli"));
    staffGrid->setColumns({{.field = "ARACNO", .caption = "Personel", .editable = true, .width = 300}});
    staffGrid->setReadOnly(false);
    staffGrid->setNewRowAllowed(true);
    // An empty Q_UID means a new staff row. saveStaff fills newId, and the row is returned with it
    // as Q_UID, so a later edit of the same row carries a key. With a key, or on failure, only the
    // outcome is returned.
    staffGrid->setRowWriter([this](const ui::RowEdit& edit) {
        const auto key = edit.key(QStringLiteral("Q_UID"));
        qint64 newId = 0;
        const core::Outcome r =
            UserAccounts(context_.session()).saveStaff(key, edit.after.text(QStringLiteral("ARACNO")), &newId);
        if (!r.ok() || key)
            return ui::EditResult::of(r);
        return ui::EditResult::ok(edit.after.withValue(QStringLiteral("Q_UID"), newId));
    });

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pages->addTab(grid, QStringLiteral("Liste"));
    pages->addTab(staffGrid, QStringLiteral("Servis Personeli"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages, 1);

    connect(btnpost, &QPushButton::clicked, this, &UsereditFrm1::save);
    connect(btndel, &QPushButton::clicked, this, &UsereditFrm1::deleteUser);
    connect(btncancel, &QPushButton::clicked, this, &UsereditFrm1::dropLoaded);
    connect(btntanimla, &QPushButton::clicked, this, &UsereditFrm1::openPermissions);

    ui::setTabOrder({username, pwd, bolum, btnpost});
    editor_ = ui::RecordEditor(
        {{userfield::kName, username}, {userfield::kCode, pwd}, {userfield::kRole, bolum, ui::FieldKind::Choice}},
        {.post = btnpost, .remove = btndel, .cancel = btncancel});
    setFixedSize(620, 520);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Starts the editor with nothing loaded, so loadedUser is empty and delete and permissions
    // have no user to act on.
    editor_.setNew();
}

void UsereditFrm1::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Each show refetches both lists and clears the boxes, so rows changed while the window was
    // hidden appear and no earlier user stays loaded.
    reload();
    editor_.clear();
    username->setFocus();
}

void UsereditFrm1::reload()
{
    if (!context_.hasSession())
        return;
    try {
        UserAccounts accounts(context_.session());
        grid->setRows(accounts.users());
        staffGrid->setRows(accounts.staff());
    } catch (const db::Error& e) {
        ui::dialogs::error(this, e.text());
    }
}

void UsereditFrm1::loadUser(int position)
{
    // Positions outside the grid's rows, such as -1, are ignored.
    if (position < 0 || position >= grid->rowCount())
        return;
    const db::Row row = grid->rowAt(position);
    // The code without the blanks that pad its column.
    editor_.load(row.withValue(QStringLiteral("pwd"), UserAccounts::storedCode(row.value(QStringLiteral("pwd")))),
                 row.text(QStringLiteral("username")));
}

QString UsereditFrm1::loadedUser() const
{
    // The editor's key is the name passed to load, so this is the double-clicked user's name.
    return editor_.isLoaded() ? editor_.key().toString() : QString();
}

void UsereditFrm1::save()
{
    // save is public, so it checks the button's state rather than relying on the click alone.
    if (!btnpost->isEnabled())
        return;
    const core::Record typed = editor_.collect();
    core::Outcome result;
    // If guarded returns false, nothing more happens and the boxes keep what was typed. Only an
    // outcome the editor accepts leads to a reload and empty boxes for the next user.
    if (!ui::guarded(this, [&] {
            result =
                UserAccounts(context_.session())
                    .add({typed.text(userfield::kName), typed.text(userfield::kCode), typed.text(userfield::kRole)});
        }))
        return;
    if (!editor_.accept(this, result))
        return;
    reload();
    editor_.clear();
    username->setFocus();
}

void UsereditFrm1::deleteUser()
{
    const QString name = loadedUser();
    if (name.isEmpty())
        return;
    if (!ui::dialogs::confirm(this, name + QString::fromUtf8(kDeleteQuestionSuffix)))
        return;
    // The warning comes after reload, so the list no longer shows the user when it appears.
    bool permissionsDeleted = false;
    if (!ui::guarded(this, [&] { permissionsDeleted = UserAccounts(context_.session()).remove(name); }))
        return;
    reload();
    if (permissionsDeleted)
        ui::dialogs::warn(this, QString::fromUtf8(kCaution), QString::fromUtf8(kPermissionsDeleted));
    editor_.clear();
}

void UsereditFrm1::dropLoaded()
{
    editor_.clear();
    username->setFocus();
}

void UsereditFrm1::openPermissions()
{
    // The loaded user; without one, a typed name of an existing user.
    QString user = loadedUser();
    // The lookup runs only when nothing is loaded and a name was typed. A failed guarded call ends
    // here, while an unknown name leaves user empty and reaches the message below.
    if (user.isEmpty() && !username->text().isEmpty() && !ui::guarded(this, [&] {
            if (UserAccounts(context_.session()).exists(username->text()))
                user = username->text();
        }))
        return;
    if (user.isEmpty()) {
        ui::dialogs::message(this, QString::fromUtf8(kPickUserFirst));
        username->setFocus();
        return;
    }
    // The permissions window is opened modally, in edit mode, with the user name as its key.
    ui::OpenRequest r;
    r.mode = ui::OpenRequest::Mode::Edit;
    r.key = user;
    r.modal = true;
    ui::windows().open(wn::useredit_frm, r);
}

}  // namespace app
