// Logging in: the user name and password must match a row exactly.
#include "app/login.h"
#include "app/userlogin_frm.h"
#include "test_db.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using testsupport::TestDatabase;

// Each test function gets a fresh database from init(), and a scripted dialog driver, so message
// boxes, beeps and questions are recorded and answered from a queue rather than shown.
class TstLogin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void checks_data();
    void checks();
    void windowMessagesAndRetries();
    void enterLogsIn();
    void typingStartsInTheUserName();
    void leavingAsks();

private:
    // Owns the per-test database. cleanup() resets it last, after the context no longer points at
    // its session.
    std::unique_ptr<TestDatabase> db_;
    // Points into the driver handed to ui::setDialogDriver in init(). It is only read until
    // cleanup() installs another driver.
    ui::ScriptedDialogDriver* dialogs_ = nullptr;
    ui::AppContext context_;
};

void TstLogin::init()
{
    db_ = TestDatabase::fresh();
    auto& s = db_->session();
    // The rows pair "Ayşe" with "ayşe" so that checks() can show names compare case-sensitively.
    // "Boş" has an empty password, and "Kasa" stores "77" followed by blanks.
    for (const auto& [u, p] : QList<QPair<QString, QString>>{
             {"Ayşe", "1234"}, {"ayşe", "9999"}, {"Boş", ""}, {"Garson Ali", "AbC"}, {"Kasa", "77   "}})
        s.exec("INSERT INTO Q_userkontrol (username, pwd, bolum) VALUES (:u, :p, 'Garson')", {{"u", u}, {"p", p}});
    // The session is set before any UserloginFrm is built, because the forms are built from
    // context_.
    context_.setSession(&s);
    auto driver = std::make_unique<ui::ScriptedDialogDriver>();
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
    dialogs_ = driver.get();
    ui::setDialogDriver(std::move(driver));
}

void TstLogin::cleanup()
{
    // The widget driver is put back so that nothing after this test talks to the scripted one.
    ui::setDialogDriver(std::make_unique<ui::WidgetDialogDriver>());
    // The context is detached before db_.reset() destroys the session it points to.
    context_.setSession(nullptr);
    db_.reset();
}

void TstLogin::checks_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("pwd");
    // The expected result is kept as an int, so the column needs no metatype registration for
    // app::LoginResult.
    QTest::addColumn<int>("result");
    const int ok = int(app::LoginResult::Ok), no = int(app::LoginResult::NoMatch),
              empty = int(app::LoginResult::EmptyUser);
    QTest::newRow("match") << "Ayşe"
                           << "1234" << ok;
    QTest::newRow("names differ in case") << "AYŞE"
                                          << "1234" << no;
    QTest::newRow("the other case is another user") << "ayşe"
                                                    << "9999" << ok;
    QTest::newRow("wrong password") << "Ayşe"
                                    << "9999" << no;
    QTest::newRow("password case-sensitive") << "Garson Ali"
                                             << "abc" << no;
    QTest::newRow("empty stored password, empty box") << "Boş"
                                                      << "" << ok;
    QTest::newRow("empty stored password, typed one") << "Boş"
                                                      << "x" << no;
    QTest::newRow("part of a name") << "Ayş"
                                    << "1234" << no;
    QTest::newRow("name with a blank") << "Garson Ali"
                                       << "AbC" << ok;
    // The stored "77   " matches the typed "77", so trailing blanks of the stored password do not
    // count.
    QTest::newRow("fixed-width code without its blanks") << "Kasa"
                                                         << "77" << ok;
    // An empty name gives EmptyUser rather than NoMatch, even with a password that exists in the
    // table.
    QTest::newRow("empty user") << ""
                                << "1234" << empty;
}

void TstLogin::checks()
{
    QFETCH(QString, user);
    QFETCH(QString, pwd);
    QFETCH(int, result);
    // Both sides are compared as ints, to match the type of the data column.
    QCOMPARE(int(app::checkLogin(db_->session(), user, pwd)), result);
}

void TstLogin::windowMessagesAndRetries()
{
    app::UserloginFrm w(context_);
    QString loggedIn;
    w.setOnLogin([&](const QString& u) { loggedIn = u; });
    QCOMPARE(w.windowTitle(), QString("Manager"));

    // Empty user name: a beep, the message with its trailing blank, focus to the name.
    w.show();
    // The click with an empty name field gives one beep and one message, which the next two checks
    // confirm.
    w.btn1->click();
    QCOMPARE(dialogs_->beeps, 1);
    QCOMPARE(dialogs_->texts(), QStringList{"Yanlış Kullanıcı Adı "});

    // Wrong passwords may be retried without limit; each failure empties the box.
    w.username->setText("Ayşe");
    // Five wrong passwords follow the empty-name failure, and each failure beeps once, so the
    // total reaches 6.
    for (int i = 0; i < 5; ++i) {
        w.pwd->setText(QString("yanlis%1").arg(i));
        w.btn1->click();
        QVERIFY(w.pwd->text().isEmpty());
        QVERIFY(loggedIn.isEmpty());
    }
    QCOMPARE(dialogs_->texts().last(), QString("Yanlış Kullanıcı Adı yada Şifre !!!  Lütfen Şifrenizi Kontrol Ediniz"));
    QCOMPARE(dialogs_->beeps, 6);

    // After five failures the right password still logs in. The password box is emptied on success
    // as well, and the dialog ends Accepted.
    w.pwd->setText("1234");
    w.btn1->click();
    QCOMPARE(loggedIn, QString("Ayşe"));
    QVERIFY(w.pwd->text().isEmpty());
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void TstLogin::enterLogsIn()
{
    app::UserloginFrm w(context_);
    QString loggedIn;
    w.setOnLogin([&](const QString& u) { loggedIn = u; });
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.username->setFocus();
    QTest::keyClicks(w.username, "Garson Ali");
    QTest::keyClick(w.username, Qt::Key_Return);  // Enter in the name box logs in as well
    // Enter in the name box tried a login with an empty password, which raised one message.
    QCOMPARE(dialogs_->texts().size(), 1);        // with the wrong (empty) password
    QVERIFY(loggedIn.isEmpty());
    // The recorded messages are cleared so that the check below sees only the second attempt.
    dialogs_->clear();
    QTest::keyClicks(w.pwd, "AbC");
    QTest::keyClick(w.pwd, Qt::Key_Return);
    QCOMPARE(loggedIn, QString("Garson Ali"));
    QVERIFY(dialogs_->texts().isEmpty());
}

// The cursor waits in the user name: what is typed at once lands there, Tab
// goes on to the password, Enter logs in.
void TstLogin::typingStartsInTheUserName()
{
    app::UserloginFrm w(context_);
    QString loggedIn;
    w.setOnLogin([&](const QString& u) { loggedIn = u; });
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Focus must already sit in the name box, because the null widget below sends keys wherever
    // the focus is.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.username));
    QWidget* const focused = nullptr;  // the keys go to whatever has the focus
    QTest::keyClicks(focused, "Garson Ali");
    QTest::keyClick(focused, Qt::Key_Tab);
    QTest::keyClicks(focused, "AbC");
    // The name holds only "Garson Ali", so Tab moved the focus on and "AbC" went into the password
    // box.
    QCOMPARE(w.username->text(), QString("Garson Ali"));
    QTest::keyClick(focused, Qt::Key_Return);
    QCOMPARE(loggedIn, QString("Garson Ali"));
    QVERIFY(dialogs_->texts().isEmpty());
}

void TstLogin::leavingAsks()
{
    app::UserloginFrm w(context_);
    w.show();
    // The answer is queued before the click, because the click raises the question and the driver
    // answers it from the queue. "No" leaves the form open.
    dialogs_->answerNo();
    w.btn2->click();
    QVERIFY(!w.endRequested());
    QCOMPARE(dialogs_->shown.last().caption, QString("DİKKAT"));
    QCOMPARE(dialogs_->shown.last().text, QString("Çıkmak İstediğinize Emin misiniz ?"));
    QCOMPARE(dialogs_->shown.last().icon, ui::Icon::Question);
    dialogs_->answerYes();
    w.btn2->click();
    QVERIFY(w.endRequested());
}

QTEST_MAIN(TstLogin)
#include "tst_login.moc"
