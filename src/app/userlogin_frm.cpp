/*
 * Shows the login dialog: a name and a masked password on one tab, with a login button and a close
 * button. login checks the pair through checkLogin on the context's session. On a match it passes
 * the name to the onLogin callback and accepts the dialog. askToEnd asks first, then sets
 * endRequested and rejects. Enter presses and close requests are routed to these two methods.
 */
#include "app/userlogin_frm.h"

#include "app/login.h"
#include "ui/dialogs.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace app {

UserloginFrm::UserloginFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Manager"));
    // Only a minimise button: the window is left through "Kapat".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    // Escape must not dismiss the window; ending goes through the question in askToEnd.
    setEscapeCloses(false);

    page = new QTabWidget(this);
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    username = new QLineEdit(tab);
    username->setObjectName(QStringLiteral("username"));
    username->setMaxLength(50);
    pwd = new QLineEdit(tab);
    pwd->setObjectName(QStringLiteral("pwd"));
    pwd->setEchoMode(QLineEdit::Password);
    pwd->setMaxLength(50);
    grid->addWidget(new QLabel(QStringLiteral("Kullanıcı"), tab), 0, 0);
    grid->addWidget(username, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Şifre"), tab), 1, 0);
    grid->addWidget(pwd, 1, 1);
    btn1 = new QPushButton(QStringLiteral("Giriş"), tab);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn2 = new QPushButton(QStringLiteral("Kapat"), tab);
    btn2->setObjectName(QStringLiteral("btn2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn1);
    buttons->addWidget(btn2);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    page->addTab(tab, QStringLiteral("Pellantra"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page);

    // The keys go where the user looks first: the name, the password, then the buttons.
    setTabOrder(username, pwd);
    setTabOrder(pwd, btn1);
    setTabOrder(btn1, btn2);
    // The tab widget and its bar take no focus, so Tab moves only through the boxes and buttons.
    page->setFocusPolicy(Qt::NoFocus);
    page->tabBar()->setFocusPolicy(Qt::NoFocus);

    connect(btn1, &QPushButton::clicked, this, &UserloginFrm::login);
    connect(btn2, &QPushButton::clicked, this, &UserloginFrm::askToEnd);

    setFixedSize(340, 170);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void UserloginFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Typing starts in the user name at once.
    username->setFocus(Qt::ActiveWindowFocusReason);
}

bool UserloginFrm::previewKey(QKeyEvent* event)
{
    // Enter anywhere in the window logs in (a focused button still clicks itself).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() != btn2) {
        login();
        return true;
    }
    return ui::FormBase::previewKey(event);
}

void UserloginFrm::login()
{
    const QString user = username->text();
    LoginResult result = LoginResult::NoMatch;
    try {
        // An empty name gives EmptyUser, and a missing session counts as NoMatch without any
        // database call. A database error shows its text and leaves the boxes as they are.
        if (user.isEmpty() || !context_.hasSession())
            result = user.isEmpty() ? LoginResult::EmptyUser : LoginResult::NoMatch;
        else
            result = checkLogin(context_.session(), user, pwd->text());
    } catch (const db::Error& e) {
        ui::dialogs::error(this, e.text());
        return;
    }
    if (result == LoginResult::EmptyUser) {
        ui::dialogs::beep();
        ui::dialogs::message(this, QString::fromUtf8(kEmptyUserMessage));
        username->setFocus();
        return;
    }
    // On a wrong pair the name is kept, and the password is emptied and focused for another try.
    if (result == LoginResult::NoMatch) {
        ui::dialogs::beep();
        ui::dialogs::message(this, QString::fromUtf8(kNoMatchMessage));
        pwd->setFocus();
        pwd->clear();
        return;
    }
    // The callback runs before accept, with the typed name. The password is cleared so it is not
    // left in the box.
    if (onLogin_)
        onLogin_(user);
    pwd->clear();
    accept();
}

void UserloginFrm::askToEnd()
{
    if (!ui::dialogs::ask(this, QStringLiteral("DİKKAT"), QString::fromUtf8(kExitQuestion), ui::Icon::Question))
        return;
    endRequested_ = true;
    reject();
}

void UserloginFrm::closeEvent(QCloseEvent* event)
{
    // The title bar has no close button; a close from elsewhere asks like "Kapat".
    if (!endRequested_ && result() != QDialog::Accepted) {
        event->ignore();
        askToEnd();
        return;
    }
    ui::FormBase::closeEvent(event);
}

}  // namespace app
