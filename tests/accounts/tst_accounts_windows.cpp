// The account windows driven offscreen with scripted dialogs: the cards
// window with its pages and commands, the account picker and the groups.
#include "accounts/account_cards.h"
#include "accounts/account_chart.h"
#include "accounts/account_posting.h"
#include "accounts/carigruplar_frm.h"
#include "accounts/carisec_frm.h"
#include "accounts/caritanim_frm.h"
#include "accounts/windows.h"
#include "test_db.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/grid_model.h"
#include "ui/window_registry.h"
#include "window_input.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QLineEdit>
#include <QPieSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

using accounts::AccountCardService;
using testsupport::TestDatabase;

using testsupport::ctrlDelete;
using testsupport::doubleClick;
using testsupport::ModalGuard;

namespace {

// Scans the grid top to bottom and returns the index of the first row whose field, read as text,
// equals value exactly. It returns -1 when no row matches, and also when the grid is empty. The
// tests rely on this: they check -1 to show a row is gone and >= 0 to show it is there, and they
// call it again after every change instead of keeping an index.
int positionOf(ui::DataGrid* grid, const QString& field, const QString& value)
{
    // Every value is converted with toString(), so numbers and codes are compared by their text,
    // not by their type.
    for (int i = 0; i < grid->rowCount(); ++i)
        if (grid->valueAt(i, field).toString() == value)
            return i;
    return -1;
}

}  // namespace

// Every slot runs between init() and cleanup(). Each test therefore starts from an empty database
// and a new window registry, and dialogs are answered by a script instead of by a user.
class TstAccountsWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void cardsEditedInPlace();
    void deleteRefusedWhileBalance();
    void balanceRefreshAndMonthlyCharge();
    void bankDetailsFollowTheCard();
    void chartBarsAndPies();
    void pickerNarrowsAndReturnsTheRow();
    void groupsSortedAndEdited();

private:
    void windows();
    void cards();

    // Owns the database. The session that the context and the windows use lives only as long as
    // this object.
    std::unique_ptr<TestDatabase> db_;
    // Borrowed from the driver that is handed to ui::setDialogDriver. It records each dialog shown
    // (caption, text, icon) and gives the answers the test has queued. It may only be used until
    // cleanup installs another driver.
    ui::ScriptedDialogDriver* dialogs_ = nullptr;
    ui::AppContext context_;
    // Both window pointers come from the registry after registration. cleanup() resets the
    // registry, so neither pointer is valid in another test.
    accounts::CaritanimFrm* cards_ = nullptr;
    accounts::CarisecFrm* picker_ = nullptr;
};

// The order matters here. The session is set on the context, the context is set on the registry,
// and only then are the windows registered and fetched. This way the windows are built against the
// live test database.
void TstAccountsWindows::init()
{
    db_ = TestDatabase::fresh();
    context_.setSession(&db_->session());
    auto driver = std::make_unique<ui::ScriptedDialogDriver>();
    // The raw pointer has to be taken before the move on the next line. After the move, driver no
    // longer holds the object.
    dialogs_ = driver.get();
    ui::setDialogDriver(std::move(driver));
    ui::windows().setContext(&context_);
    accounts::registerWindows(ui::windows());
    cards_ = ui::windows().get<accounts::CaritanimFrm>(wn::caritanim_frm);
    picker_ = ui::windows().get<accounts::CarisecFrm>(wn::carisec_frm);
}

// Teardown runs in the reverse order of init. The windows go first, while their session still
// exists. The session is unset before the database is destroyed, so the context never points at a
// freed session.
void TstAccountsWindows::cleanup()
{
    ui::windows().reset();
    ui::setDialogDriver(std::make_unique<ui::WidgetDialogDriver>());
    context_.setSession(nullptr);
    db_.reset();
}

// Seeds three groups and five cards: two cards in the supplier group, three in the customer group,
// and none in the cash group. The cards are written through AccountCardService so that its save
// rules apply. A QVERIFY inside the lambda only leaves the lambda, so the remaining cards are
// still added.
void TstAccountsWindows::cards()
{
    auto& s = db_->session();
    for (const char* g : {"Tedarikçi", "Müşteri", "Kasa"})
        s.exec("INSERT INTO Q_CUST_GRP (CARGRUP) VALUES (:g)", {{"g", QString::fromUtf8(g)}});
    AccountCardService svc(s);
    auto add = [&](const char* code, const char* name, const char* group) {
        core::Record r;
        r.set("HESNO", QString::fromUtf8(code));
        // The accounting code is set to the same value as the account number. The picker's code
        // box searches this column, so typing "320" matches both 320.xx cards.
        r.set("muhasebekodu", QString::fromUtf8(code));
        r.set("HESADI", QString::fromUtf8(name));
        r.set("Grup", QString::fromUtf8(group));
        QVERIFY(svc.save(std::nullopt, r).ok());
    };
    add("320.01", "Hal Ticaret", "Tedarikçi");
    add("320.02", "Ege Et", "Tedarikçi");
    add("120.01", "İlknur Aydın", "Müşteri");
    add("120.02", "Ali'nin Lokantası", "Müşteri");
    add("120.03", "Işık Otel", "Müşteri");
}

void TstAccountsWindows::cardsEditedInPlace()
{
    cards();
    auto& w = *cards_;
    w.showWindow();
    // The five seeded cards.
    QCOMPARE(w.grid->rowCount(), 5);
    QCOMPARE(w.tabs->tabText(0), QString("Cari Kartlar"));
    QCOMPARE(w.tabs->tabText(3), QString("Grafik"));
    // The group is picked from the groups' list.
    const auto groupColumn = w.grid->columns()[3];
    QCOMPARE(groupColumn.caption, QString("Grup"));
    QCOMPARE(groupColumn.choices, (QStringList{"Kasa", "Müşteri", "Tedarikçi"}));

    // A new card without a group stays on its row with the message; given
    // one, it is written with no limit (-1).
    QVERIFY(w.grid->setNewRowValue("HESNO", "120.09"));
    QVERIFY(w.grid->setNewRowValue("HESADI", "Yeni Müşteri"));
    // The missing group is caught when the edit is committed. commitEdit() returns false and
    // raises exactly one warning.
    QVERIFY(!w.grid->commitEdit());
    QCOMPARE(dialogs_->shown.size(), 1);
    QCOMPARE(dialogs_->shown[0].caption, QString("D I K K A T ..."));
    QCOMPARE(dialogs_->shown[0].text, QString("Cari Grubu Boş Olamaz !!!"));
    QCOMPARE(dialogs_->shown[0].icon, ui::Icon::Warning);
    // The refused row stays pending, so the user can supply the group and commit again without
    // retyping the other values.
    QVERIFY(w.grid->hasPendingEdit());
    QVERIFY(w.grid->setNewRowValue("Grup", "Müşteri"));
    QVERIFY(w.grid->commitEdit());
    const auto stored = AccountCardService(db_->session()).cardByCode("120.09");
    QVERIFY(stored);
    QCOMPARE(stored->number("ustlimit"), -1.0);
    // The new row is looked up again by its code, because its position in the grid is only known
    // after the insert.
    QCOMPARE(w.grid->valueAt(positionOf(w.grid, "HESNO", "120.09"), "ustlimit").toDouble(), -1.0);

    // The point-of-sale page edits the same cards.
    w.tabs->setCurrentWidget(w.pos);
    const int p = positionOf(w.pos, "HESADI", "Işık Otel");
    QVERIFY(p >= 0);
    // A card is found by name on the point-of-sale page, and two fields are changed there. The
    // card is then read back from the database.
    QVERIFY(w.pos->setValueAt(p, "ustlimit", 5000.0));
    QVERIFY(w.pos->setValueAt(p, "fandbind", 1));
    QVERIFY(w.pos->commitEdit());
    const auto otel = AccountCardService(db_->session()).cardByCode("120.03");
    QCOMPARE(otel->number("ustlimit"), 5000.0);
    QVERIFY(otel->flag("fandbind"));
    // The name was not edited on this page and stays as it was. The commit wrote only the limit
    // and the flag.
    QCOMPARE(otel->text("HESADI"), QString("Işık Otel"));

    // Closing drops a row being edited.
    w.tabs->setCurrentWidget(w.grid);
    // The blank name is set but never committed. Closing the window through the exit button must
    // discard it instead of saving it.
    QVERIFY(w.grid->setValueAt(positionOf(w.grid, "HESNO", "320.01"), "HESADI", ""));
    QTest::mouseClick(w.btnexit, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(AccountCardService(db_->session()).cardByCode("320.01")->text("HESADI"), QString("Hal Ticaret"));
}

void TstAccountsWindows::deleteRefusedWhileBalance()
{
    cards();
    accounts::AccountPostingService postings(db_->session());
    accounts::AccountMovement m;
    m.account = "320.02";
    m.date = QDate(2026, 3, 1);
    m.amounts = {0, 750};
    // Posts an invoice of 750 to 320.02. refreshBalances() then stores a nonzero balance, and that
    // balance is what blocks the delete.
    postings.post(accounts::AccountLink::Invoice, "F1", m);
    AccountCardService(db_->session()).refreshBalances();
    auto& w = *cards_;
    w.showWindow();

    // The "yes" is queued before Ctrl+Delete. The confirmation is accepted, and the refusal that
    // follows is an information dialog.
    dialogs_->answerYes();
    ctrlDelete(w.grid, positionOf(w.grid, "HESNO", "320.02"));
    QCOMPARE(dialogs_->texts(),
             (QStringList{"Kayıt silinsin mi?", "Cari Kaydın Hareketi \r\nBulundu Silemezsiniz!!!"}));
    QCOMPARE(dialogs_->shown[1].icon, ui::Icon::Information);
    QVERIFY(positionOf(w.grid, "HESNO", "320.02") >= 0);

    // A card whose stored balance is 0 goes; "No" keeps it.
    dialogs_->clear();
    dialogs_->answerNo();
    ctrlDelete(w.grid, positionOf(w.grid, "HESNO", "320.01"));
    QVERIFY(positionOf(w.grid, "HESNO", "320.01") >= 0);
    dialogs_->answerYes();
    ctrlDelete(w.grid, positionOf(w.grid, "HESNO", "320.01"));
    // After a "yes", the card is gone from both the grid and the database.
    QCOMPARE(positionOf(w.grid, "HESNO", "320.01"), -1);
    QVERIFY(!AccountCardService(db_->session()).cardByCode("320.01"));
}

void TstAccountsWindows::balanceRefreshAndMonthlyCharge()
{
    cards();
    auto& s = db_->session();
    // Makes 120.01 the only active card, with a monthly charge of 400. Only this card should
    // receive the monthly entry.
    s.exec("UPDATE Q_CUSTOMER SET aktif = 1, borclandirma = 'B', maas = 400 WHERE HESNO = '120.01'");
    auto& w = *cards_;
    w.showWindow();

    // Said no: nothing is written.
    dialogs_->answerNo();
    QTest::mouseClick(w.btnaylik, Qt::LeftButton);
    QCOMPARE(dialogs_->shown.size(), 1);
    // The confirmation's caption is the month that the service computes from today's date.
    QCOMPARE(dialogs_->shown[0].caption, AccountCardService::chargeMonth(QDate::currentDate()));
    QCOMPARE(dialogs_->shown[0].text,
             QString("Aylık Borçlandırma işlemi aktif olan tüm Cari Kartlara\r\nuygulanacaktır\r\nEminmisiniz ?"));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS").toInt(), 0);
    dialogs_->answerYes();
    QTest::mouseClick(w.btnaylik, Qt::LeftButton);
    // One yes-click writes exactly one detail row, for the single active card.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS").toInt(), 1);

    // The stored totals come with "b.a.Güncelle" and show in the grid.
    const int p = positionOf(w.grid, "HESNO", "120.01");
    // The grid shows the stored totals. These are still 0 until the totals are refreshed.
    QCOMPARE(w.grid->valueAt(p, "Bakiye").toDouble(), 0.0);
    QTest::mouseClick(w.btnguncelle, Qt::LeftButton);
    // The row is found again because the refresh reloads the grid.
    const int q = positionOf(w.grid, "HESNO", "120.01");
    QCOMPARE(w.grid->valueAt(q, "Borc").toDouble(), 400.0);
    // The text shown uses a decimal comma and two decimals: 400 becomes "400,00".
    QCOMPARE(w.grid->textAt(q, "Bakiye"), QString("400,00"));
    // Both dialogs came from the two clicks on the monthly charge button.
    QCOMPARE(dialogs_->shown.size(), 2);  // the refresh says nothing
}

void TstAccountsWindows::bankDetailsFollowTheCard()
{
    cards();
    auto& w = *cards_;
    w.showWindow();
    // The bank page follows the card that is current on the cards page. That card is chosen before
    // the page is switched.
    QVERIFY(w.grid->setCurrentPosition(positionOf(w.grid, "HESNO", "320.02")));
    w.tabs->setCurrentWidget(w.banka);
    QCOMPARE(w.banka->rowCount(), 0);
    QVERIFY(w.banka->setNewRowValue("banka", "Ziraat Bankası"));
    QVERIFY(w.banka->setNewRowValue("iban", "TR12 0001 0002"));
    QVERIFY(w.banka->commitEdit());
    // The new bank row is stored under 320.02, the card that was current when the row was added.
    QCOMPARE(AccountCardService(db_->session()).bankRows("320.02").size(), 1);
    QCOMPARE(AccountCardService(db_->session()).bankRows("320.02")[0].text("iban"), QString("TR12 0001 0002"));
    // Another card shows its own (none).
    w.tabs->setCurrentWidget(w.grid);
    QVERIFY(w.grid->setCurrentPosition(positionOf(w.grid, "HESNO", "320.01")));
    w.tabs->setCurrentWidget(w.banka);
    // After switching to 320.01, the page lists only that card's rows. The row added for 320.02
    // does not carry over.
    QCOMPARE(w.banka->rowCount(), 0);
}

void TstAccountsWindows::chartBarsAndPies()
{
    cards();
    // Gives each of the three customer cards debit 300, credit 100 and balance 200.
    db_->session().exec("UPDATE Q_CUSTOMER SET Borc = 300, Alacak = 100, Bakiye = 200 WHERE Grup = 'Müşteri'");
    auto& w = *cards_;
    w.showWindow();
    w.tabs->setCurrentWidget(w.grafik);
    w.grafik->setGroup("Müşteri");
    w.grafik->setDiagram(accounts::AccountChart::Diagram::Bars);
    auto* bars = qobject_cast<QBarSeries*>(w.grafik->chart()->series().value(0));
    QVERIFY(bars);
    // One bar set each for credit, balance and debit, labelled in alphabetical order.
    QCOMPARE(bars->count(), 3);
    QCOMPARE(bars->barSets()[0]->label(), QString("Alacak"));
    QCOMPARE(bars->barSets()[1]->label(), QString("Bakiye"));
    QCOMPARE(bars->barSets()[2]->label(), QString("Borc"));
    // Each set has one value per card of the selected group.
    QCOMPARE(bars->barSets()[2]->count(), 3);  // the group's three cards
    QCOMPARE(bars->barSets()[1]->at(0), 200.0);

    // The diagram kind is the user's pick.
    w.grafik->diyagram->setCurrentIndex(1);
    const auto series = w.grafik->chart()->series();
    // The pie diagram is drawn as three series. The third series is the debit one, with one slice
    // per card: 3 × 300 = 900.
    QCOMPARE(series.size(), 3);
    auto* outer = qobject_cast<QPieSeries*>(series[2]);
    QVERIFY(outer);
    QCOMPARE(outer->name(), QString("Borc"));
    QCOMPARE(outer->count(), 3);
    QCOMPARE(outer->sum(), 900.0);
}

void TstAccountsWindows::pickerNarrowsAndReturnsTheRow()
{
    cards();
    // Typing narrows the names to those that start with it; Enter in the
    // name box takes the first row.
    QTimer::singleShot(0, this, [this] {
        QVERIFY(picker_->isModal());
        QCOMPARE(picker_->focusWidget(), picker_->hesapadi);
        QCOMPARE(picker_->grid->rowCount(), 5);
        // The match is on the start of the name, ignores case and keeps the apostrophe, so only
        // "Ali'nin Lokantası" is left.
        QTest::keyClicks(picker_->hesapadi, "ali'");
        QCOMPARE(picker_->grid->rowCount(), 1);
        picker_->hesapadi->clear();
        QTest::keyClicks(picker_->hesapadi, "I");
        QCOMPARE(picker_->grid->rowCount(), 1);  // Işık, not İlknur
        // Enter takes the first row. Here that is the only row left, so the pick is Işık Otel,
        // 120.03, in the customer group.
        QTest::keyClick(picker_->hesapadi, Qt::Key_Return);
    });
    std::optional<accounts::AccountPick> picked;
    {
        ModalGuard guard(picker_);
        picked = accounts::pickAccount(nullptr);
    }
    QVERIFY(picked);
    QCOMPARE(picked->name, QString("Işık Otel"));
    QCOMPARE(picked->code, QString("120.03"));
    QCOMPARE(picked->group, QString("Müşteri"));

    // The code box searches the accounting code; a double-click picks a row.
    QTimer::singleShot(0, this, [this] {
        // Typing "320" in the code box leaves the two supplier cards.
        QTest::keyClicks(picker_->hesapno, "320");
        QCOMPARE(picker_->grid->rowCount(), 2);
        doubleClick(picker_->grid, positionOf(picker_->grid, "HESNO", "320.02"));
    });
    {
        ModalGuard guard(picker_);
        picked = accounts::pickAccount(nullptr);
    }
    QVERIFY(picked);
    QCOMPARE(picked->name, QString("Ege Et"));
    // Picking a row closes the dialog.
    QVERIFY(!picker_->isVisible());

    // Nothing left in the list: nothing is picked.
    QTimer::singleShot(0, this, [this] {
        QTest::keyClicks(picker_->hesapadi, "zz");
        QCOMPARE(picker_->grid->rowCount(), 0);
        // With no rows left, the exit button closes the dialog and pickAccount() returns an empty
        // optional.
        QTest::mouseClick(picker_->btnexit, Qt::LeftButton);
    });
    {
        ModalGuard guard(picker_);
        picked = accounts::pickAccount(nullptr);
    }
    QVERIFY(!picked);
}

void TstAccountsWindows::groupsSortedAndEdited()
{
    cards();
    // The groups window is built directly on the context, not taken from the registry.
    accounts::CarigruplarFrm w(context_);
    w.showWindow();
    QCOMPARE(w.grid->rowCount(), 3);
    // The rows are sorted by name, so Kasa comes first even though it was inserted last.
    QCOMPARE(w.grid->valueAt(0, "CARGRUP").toString(), QString("Kasa"));
    QVERIFY(w.grid->setNewRowValue("CARGRUP", "Personel"));
    QVERIFY(w.grid->commitEdit());
    QCOMPARE(AccountCardService(db_->session()).groupNames(),
             (QStringList{"Kasa", "Müşteri", "Personel", "Tedarikçi"}));
    // This name is 21 characters long, over the limit of 15. The commit is refused with a single
    // message.
    QVERIFY(w.grid->setNewRowValue("CARGRUP", "Çok uzun bir grup adı"));
    QVERIFY(!w.grid->commitEdit());
    QCOMPARE(dialogs_->texts(), QStringList{"CARI GRUP En Fazla 15 Karakter Olabilir"});
    w.close();  // drops the row being added
    // After close() discards the refused row, the four stored groups are all that remain.
    QCOMPARE(AccountCardService(db_->session()).groups().size(), 4);
}

QTEST_MAIN(TstAccountsWindows)
#include "tst_accounts_windows.moc"
