// The main window shows what the user's permission rows grant, and opens
// windows by their entry codes.
#include "accounts/windows.h"
#include "app/access_codes.h"
#include "app/anamenu_frm.h"
#include "app/catalogue.h"
#include "app/dashboard.h"
#include "app/permissions.h"
#include "app/program.h"
#include "app/userlogin_frm.h"
#include "app/windows.h"
#include "demo.h"
#include "recipes/windows.h"
#include "test_db.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/form_base.h"
#include "ui/window_registry.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using testsupport::TestDatabase;

namespace {

// Inserts one permission row into Q_FRM for a user kept in PR_INFO. A missing parent is stored as
// a null QVariant, which marks a top-level category. For example, grant(s, "stokcu", 302, 3, ...)
// places entry 302 under category 3.
void grant(db::Session& s, const QString& user, int id, std::optional<int> parent, const QString& name)
{
    s.exec("INSERT INTO Q_FRM (PR_ID, PR_PARENT, PR_NAME, PR_INFO) VALUES (:id, :p, :n, :u)",
           {{"id", id}, {"p", parent ? QVariant(*parent) : QVariant()}, {"n", name}, {"u", user}});
}

// A window of the registry that only counts how it was shown.
class FakeWindow : public ui::FormBase {
public:
    // The child edit named "kasabulur" is filled by beforeShow, and tests read it back to see
    // which filter the opener passed.
    explicit FakeWindow(const QString& name)
    {
        setObjectName(name);
        auto* filter = new QLineEdit(this);
        filter->setObjectName("kasabulur");
    }
    // shown counts every show event. modal counts only the ones that happened while the window was
    // modal.
    int shown = 0;
    int modal = 0;

protected:
    // Copies the "kasabulur" value from the open request into the edit. Without that key the edit
    // stays as it was.
    void beforeShow(const ui::OpenRequest& request) override
    {
        if (request.filters.contains("kasabulur"))
            findChild<QLineEdit*>("kasabulur")->setText(request.filters.value("kasabulur").toString());
    }
    void showEvent(QShowEvent* e) override
    {
        ++shown;
        if (isModal()) {
            ++modal;
            // The reject is queued with a zero-delay timer, so the modal run that opened the
            // window ends on its own and the test goes on.
            QTimer::singleShot(0, this, [this] { reject(); });
        }
        // The base showEvent still runs, so FormBase's own handling is kept.
        ui::FormBase::showEvent(e);
    }
};

}  // namespace

class TstMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void stockAndInvoicesWithoutCash();
    void everythingForFullUser();
    void namesAreComparedForEquality();
    void sameCaptionOpensFirstById();
    void nothingCodeAndWindowOpenedTwice();
    void wrongDeskPasswordOpensNothing();
    void wrongAdministratorCodeOpensNothing();
    void exitAsks();
    void doubleClickOpensOnce();
    void criticalStock();
    void recipeCostCommand();
    void accountBalanceCommand();
    void pictures();

private:
    // Builds a new main window on each call and fills the registry with FakeWindows.
    app::AnamenuFrm& window();
    std::unique_ptr<TestDatabase> db_;
    ui::ScriptedDialogDriver* dialogs_ = nullptr;
    ui::AppContext context_;
    // Reset first in cleanup(), before the registry and the database go away.
    std::unique_ptr<app::AnamenuFrm> main_;
    // Filled by the registry factories as windows are created. A missing name means that window
    // was never opened.
    QHash<QString, FakeWindow*> windows_;
    // Counts the calls to the main window's exit callback.
    int exits_ = 0;
};

void TstMainWindow::init()
{
    db_ = TestDatabase::fresh();
    auto& s = db_->session();
    context_.setSession(&s);
    auto driver = std::make_unique<ui::ScriptedDialogDriver>();
    dialogs_ = driver.get();
    ui::setDialogDriver(std::move(driver));

    // "stokcu": Stok and Faturalar only, two entries with one caption, a
    // "nothing" entry.
    for (const auto& [id, name] : QList<QPair<int, QString>>{{0, "Stok"}, {3, "Faturalar"}})
        grant(s, "stokcu", id, std::nullopt, name);
    grant(s, "stokcu", 9002, 0, "Stok Kartları");
    grant(s, "stokcu", 9065, 0, "Transfer Işlemleri");
    grant(s, "stokcu", 9042, 0, "Transfer Işlemleri");
    grant(s, "stokcu", 9090, 0, "El Terminali ile Stok Sayımı");
    grant(s, "stokcu", 302, 3, "Alış Faturası");
    // "axb" gets full rows so that namesAreComparedForEquality can show "a_b" does not pick them
    // up.
    app::grantFullModule(s, "axb");
    app::grantFullModule(s, "yonetici");
    // The desk password "4321" is the one wrongDeskPasswordOpensNothing accepts last.
    s.exec("INSERT INTO Q_KASA2 (KASAADI, KOD) VALUES ('Özel Kasa', '4321')");
}

void TstMainWindow::cleanup()
{
    // Teardown runs in reverse of creation: the main window, then the registry and the recorded
    // fake pointers, then the driver, then the session link, then the database.
    main_.reset();
    ui::windows().reset();
    windows_.clear();
    ui::setDialogDriver(std::make_unique<ui::WidgetDialogDriver>());
    context_.setSession(nullptr);
    db_.reset();
}

app::AnamenuFrm& TstMainWindow::window()
{
    main_ = std::make_unique<app::AnamenuFrm>(context_);
    // Stand-ins for the windows the entries open, under their names and codes.
    ui::windows().reset();
    ui::windows().setContext(&context_);
    // Each tuple holds a window name, the entry codes that open it, and whether it opens modally.
    // Windows with no codes are reached another way, by a fixed entry's caption or by a command.
    const QList<std::tuple<const char*, QList<int>, bool>> fakes{{wn::sayimagoredurum_frm, {9520}, false},
                                                                 {wn::transfer_frm, {9042}, false},
                                                                 {wn::stokhareket_frm, {9065}, false},
                                                                 {wn::stok_frm, {9002}, false},
                                                                 {wn::sayimonay_frm, {}, false},
                                                                 {wn::kasaislem2_frm, {121}, false},
                                                                 {wn::mudy_frm, {}, false},
                                                                 {wn::kdvorani_frm, {641}, true}};
    for (const auto& [name, codes, modal] : fakes)
        ui::windows().add({name, codes, modal, [this, name = QString(name)](ui::AppContext&) -> ui::FormBase* {
                               auto* w = new FakeWindow(name);
                               windows_.insert(name, w);
                               return w;
                           }});
    main_->setOnExit([this] { ++exits_; });
    return *main_;
}

void TstMainWindow::stockAndInvoicesWithoutCash()
{
    auto& w = window();
    w.showForUser("stokcu");
    QCOMPARE(w.windowTitle(), QString("pellantra®"));
    QCOMPARE(w.sayfa->text(), QString("stokcu"));
    QCOMPARE(w.lblusername->text(), QString("stokcu"));
    QVERIFY(w.categoryVisible(0));
    QVERIFY(w.categoryVisible(3));
    for (int c : {1, 2, 4, 6, 8})
        QVERIFY2(!w.categoryVisible(c), qPrintable(QString::number(c)));
    // No cash category: no management commands, no balance, invoice or critical-stock tab.
    QVERIFY(!w.commandsVisible());
    QVERIFY(w.dashboardTabVisible(0));
    for (int t : {1, 2, 3})
        QVERIFY(!w.dashboardTabVisible(t));
    // Page 1 of the navigation is the dashboard and page 0 is the entry list, which the category
    // click below switches to.
    QCOMPARE(w.navigation()->currentIndex(), 1);  // the dashboard page is on show first

    w.categoryClicked(3);
    QCOMPARE(w.navigation()->currentIndex(), 0);
    // Category 3 lists the granted row 302, followed by a fixed entry that comes with the category
    // whatever the grants are.
    QCOMPARE(w.listedEntries(), (QStringList{"Alış Faturası", "Barkodlu Stok Giriş"}));
}

void TstMainWindow::everythingForFullUser()
{
    auto& w = window();
    w.showForUser("yonetici");
    for (const auto& c : app::panelCategories())
        QVERIFY(w.categoryVisible(c.number));
    QVERIFY(w.commandsVisible());
    for (int t : {0, 1, 2, 3})
        QVERIFY(w.dashboardTabVisible(t));
    // The parameters list shows the hall settings' sub-entries too, then its fixed entries.
    w.categoryClicked(8);
    const QStringList params = w.listedEntries();
    QVERIFY(params.contains("Departman Tanımları"));  // category 601
    QVERIFY(params.contains("Kullanıcı Tanımlama"));
    QCOMPARE(params.mid(params.size() - 2),
             (QStringList{"Barkodlu Terazi Parametreleri", "Merkezi Sistem Parametreleri"}));
    // The stock list holds the count reports under their entry codes.
    w.categoryClicked(0);
    w.entrySelected("Sayıma Göre Durum Raporu");
    w.entryDoubleClicked();
    // dbedt_id shows the code of the chosen entry. Code 9520 is the one registered for
    // sayimagoredurum_frm, which opens exactly once.
    QCOMPARE(w.dbedt_id->text(), QString("9520"));
    QVERIFY(windows_.value("sayimagoredurum_frm") && windows_.value("sayimagoredurum_frm")->shown == 1);
}

void TstMainWindow::namesAreComparedForEquality()
{
    // "a_b" would match "axb" through LIKE: it has no rows of its own.
    auto& w = window();
    w.showForUser("a_b");
    for (const auto& c : app::panelCategories())
        QVERIFY(!w.categoryVisible(c.number));
    QVERIFY(!w.commandsVisible());
    w.categoryClicked(0);
    // With no grants, category 0 still lists its fixed entries, and only those.
    QCOMPARE(w.listedEntries(),
             (QStringList{"Grup Cost Raporu", "Depolar Giriş Çıkış Raporu", "Stok Mizan", "Kategori Cost Raporu",
                          "Stok Ortalamaları", "Stok Satış Raporu", "Stok Sayım Onay"}));
}

void TstMainWindow::sameCaptionOpensFirstById()
{
    auto& w = window();
    w.showForUser("stokcu");
    w.categoryClicked(0);
    // Rows in PR_ID order, then the fixed entries.
    QCOMPARE(w.listedEntries().mid(0, 4), (QStringList{"Stok Kartları", "Transfer Işlemleri", "Transfer Işlemleri",
                                                       "El Terminali ile Stok Sayımı"}));
    w.entrySelected("Transfer Işlemleri");
    // The two "Transfer Işlemleri" rows carry 9042 and 9065. The lower id, 9042, wins, so
    // transfer_frm opens and stokhareket_frm is never created.
    w.entryDoubleClicked();
    QCOMPARE(w.dbedt_id->text(), QString("9042"));
    QVERIFY(windows_.value("transfer_frm"));
    QVERIFY(!windows_.contains("stokhareket_frm"));
}

void TstMainWindow::nothingCodeAndWindowOpenedTwice()
{
    auto& w = window();
    w.showForUser("stokcu");
    w.categoryClicked(0);
    w.entrySelected("El Terminali ile Stok Sayımı");
    // 9090 is granted but no registry window has that code, so the code is shown and no window is
    // created.
    w.entryDoubleClicked();
    QCOMPARE(w.dbedt_id->text(), QString("9090"));
    QVERIFY(windows_.isEmpty());  // listed, opens nothing

    w.entrySelected("Stok Kartları");
    w.entryDoubleClicked();
    FakeWindow* first = windows_.value("stok_frm");
    QVERIFY(first && first->isVisible());
    // A second open of the same entry reuses the existing window rather than building another one,
    // and the window is never shown modally.
    w.entrySelected("Stok Kartları");
    w.entryDoubleClicked();
    QCOMPARE(windows_.size(), 1);
    QCOMPARE(windows_.value("stok_frm"), first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->modal, 0);

    // A fixed entry opens its window by its caption.
    w.entrySelected("Stok Sayım Onay");
    w.entryDoubleClicked();
    QVERIFY(windows_.value("sayimonay_frm"));
}

void TstMainWindow::wrongDeskPasswordOpensNothing()
{
    auto& w = window();
    w.showForUser("yonetici");
    w.categoryClicked(1);
    // The answer "1111" does not equal the KOD of the only desk row, which is "4321".
    dialogs_->answerInput(QString("1111"));
    w.entrySelected("Özel Kasalar");
    w.entryDoubleClicked();
    QCOMPARE(dialogs_->shown[0].kind, QString("input"));
    QCOMPARE(dialogs_->shown[0].caption, QString("Kasa Şifresi"));
    QCOMPARE(dialogs_->shown[0].text, QString("Lütfen Kasa Şifrenizi Giriniz ? "));
    QVERIFY(dialogs_->shown[0].masked);  // the code is not shown as it is typed
    QCOMPARE(dialogs_->shown[1].caption, QString("D I K K A T ..."));
    QCOMPARE(dialogs_->shown[1].text, QString("Hatalı Şifre ;\nKasa Şifreniz Hatalı !!!"));
    QCOMPARE(dialogs_->shown[1].icon, ui::Icon::Warning);
    QVERIFY(!windows_.contains("kasaislem2_frm"));

    // A cancelled input is handled like empty input, so no window opens.
    dialogs_->answerInput(std::nullopt);  // a cancelled box counts as empty
    w.entryDoubleClicked();
    QVERIFY(!windows_.contains("kasaislem2_frm"));

    dialogs_->answerInput(QString("4321"));
    w.entryDoubleClicked();
    // The accepted code also reaches the window as its "kasabulur" filter, through beforeShow.
    QVERIFY(windows_.value("kasaislem2_frm") && windows_.value("kasaislem2_frm")->isVisible());
    QCOMPARE(windows_.value("kasaislem2_frm")->findChild<QLineEdit*>("kasabulur")->text(), QString("4321"));
}

void TstMainWindow::wrongAdministratorCodeOpensNothing()
{
    auto& w = window();
    w.showForUser("yonetici");
    // Answering "No" to the opening question stops everything, so only one dialog is recorded.
    dialogs_->answerNo();
    w.systemConfiguration();
    QCOMPARE(dialogs_->shown.size(), 1);
    QCOMPARE(dialogs_->shown[0].text, QString("D I K K A T . . . . . ?"));

    dialogs_->answerYes();
    dialogs_->answerInput(QString("00"));
    w.systemConfiguration();
    // Dialog 1 is the repeated question, dialog 2 is the masked code box, and dialog 3 is the
    // warning about the wrong code "00".
    QCOMPARE(dialogs_->shown[2].caption, QString("PWD"));
    QCOMPARE(dialogs_->shown[2].text, QString("  PWD ? "));
    QVERIFY(dialogs_->shown[2].masked);
    QCOMPARE(dialogs_->shown[3].text, QString("Hatalı Şifre ;\nYöneticinize Başvurun !!!"));
    QVERIFY(!windows_.contains("mudy_frm"));

    dialogs_->answerYes();
    dialogs_->answerInput(QString::fromLatin1(app::kDefaultAdministratorCode));
    w.systemConfiguration();
    QVERIFY(windows_.value("mudy_frm"));
    // The right code opens mudy_frm modally. FakeWindow closes it again at once, so the call
    // returns.
    QCOMPARE(windows_.value("mudy_frm")->modal, 1);
}

void TstMainWindow::exitAsks()
{
    auto& w = window();
    w.showForUser("stokcu");
    dialogs_->answerNo();
    w.exitCommand();
    QCOMPARE(exits_, 0);
    QCOMPARE(dialogs_->shown.last().caption, QString("DİKKAT"));
    dialogs_->answerYes();
    w.exitCommand();
    QCOMPARE(exits_, 1);
    // Code 46 is the exit command too.
    dialogs_->answerYes();
    // Code 46 typed into dbedt_id and run through tikla() acts as the exit command. It asks the
    // same question, so "Yes" is queued first.
    w.dbedt_id->setText("46");
    w.tikla();
    QCOMPARE(exits_, 2);
}

void TstMainWindow::doubleClickOpensOnce()
{
    // A real double-click on an entry opens its window once ("Kdv Hesaplama
    // Oranı" is modal: a second opening would show it again as it closes).
    auto& w = window();
    w.showForUser("yonetici");
    w.categoryClicked(8);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // An exact match guarantees that exactly one item is hit.
    const auto items = w.lv1->findItems("Kdv Hesaplama Oranı", Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    const QRect r = w.lv1->visualItemRect(items.first());
    // The single click selects the item under the point before the double click.
    QTest::mouseClick(w.lv1->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(w.lv1->viewport(), Qt::LeftButton, {}, r.center());
    FakeWindow* vat = windows_.value("kdvorani_frm");
    QVERIFY(vat);
    QCOMPARE(vat->shown, 1);
    QCOMPARE(vat->modal, 1);
    // Enter on the entry opens it too, once.
    w.lv1->setFocus();
    QTest::keyClick(w.lv1, Qt::Key_Return);
    // Return opens the entry once more, so the count moves from 1 to 2 and not by two.
    QCOMPARE(vat->shown, 2);
}

void TstMainWindow::criticalStock()
{
    auto& s = db_->session();
    struct Item {
        const char* code;
        const char* track;
        double min;
        int product;
    };
    // Only BELOW is critical. UNTRACKED has flag "0", EMPTYFLAG has "", and PRODUCT has URUN 1, so
    // all three are excluded whatever their stock. ABOVE keeps 50 against a minimum of 10.
    for (const Item& i : {Item{"AT", "1", 100, 0}, Item{"BELOW", "1", 100, 0}, Item{"UNTRACKED", "0", 100, 0},
                          Item{"EMPTYFLAG", "", 100, 0}, Item{"PRODUCT", "1", 100, 1}, Item{"ABOVE", "1", 10, 0}})
        s.exec(
            "INSERT INTO Q_ITEMS (KODU, ADI, STOKTAKIP, MIN_MIK, URUN, GRUP) VALUES (:k, :k, :t, :m, :u, 'G')",
            {{"k", QString::fromLatin1(i.code)}, {"t", QString::fromLatin1(i.track)}, {"m", i.min}, {"u", i.product}});
    auto move = [&](const char* code, const char* dept, double in, double out, double waste) {
        s.exec(
            "INSERT INTO Q_ITEMS_MOV (StokKodu, department, Giren, Cikan, Zayi, urun) VALUES (:k, :d, :g, :c, :z, 0)",
            {{"k", QString::fromLatin1(code)}, {"d", QString::fromLatin1(dept)}, {"g", in}, {"c", out}, {"z", waste}});
    };
    // Remaining stock is in minus out minus waste: 150 − 30.5 − 19.5 = 100. That is not below 100,
    // so the test only passes if the comparison is strict.
    move("AT", "Mutfak", 150, 30.5, 19.5);  // exactly at the minimum: not critical
    move("BELOW", "Mutfak", 150, 30, 20.25);
    // Stock is judged per department. BELOW has 150 − 30 − 20.25 = 99.75 in Mutfak, which is below
    // 100, while its 500 in Bar is not.
    move("BELOW", "Bar", 500, 0, 0);  // fine in the bar
    move("UNTRACKED", "Mutfak", 1, 0, 0);
    move("EMPTYFLAG", "Mutfak", 1, 0, 0);
    move("PRODUCT", "Mutfak", 1, 0, 0);
    move("ABOVE", "Mutfak", 50, 0, 0);
    const auto rows = app::dashboard::criticalStock(s);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].text("StokKodu"), QString("BELOW"));
    QCOMPARE(rows[0].text("department"), QString("Mutfak"));
    QCOMPARE(rows[0].number("kalan"), 99.75);
    QCOMPARE(rows[0].number("giren"), 150.0);
    QCOMPARE(rows[0].number("zayi"), 20.25);

    // The dashboard grid shows them, and its filter row narrows at once.
    auto& w = window();
    w.showForUser("yonetici");
    QCOMPARE(w.criticalGrid->rowCount(), 1);
    // The only row belongs to Mutfak, so filtering on "Bar" leaves none.
    w.criticalGrid->setColumnFilter("department", "Bar");
    QCOMPARE(w.criticalGrid->rowCount(), 0);
}

// "Reçete Maliyetlerini Güncelle" from its "Tamam": refused at the question
// nothing changes; confirmed, every product recipe is valued again (10.00 a
// kilo with 18 % VAT is 0.0085 a gram, 250 g of it 2.125).
void TstMainWindow::recipeCostCommand()
{
    auto& s = db_->session();
    // One kilogram stock item priced 10 with 18 % VAT, feeding the product P1, whose stored cost
    // of 7 must change.
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, STOK) "
           "VALUES ('S1', 'Un', 'Sebze', 'KG', 'GR', 1000, 10, 18, 1)");
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, receno, URUN, YARIMAMUL, MALIYET, SFIYAT) "
           "VALUES ('P1', 'Börek', 'Hamur İşleri', 'R1', 1, 0, 7, 54)");
    s.exec("INSERT INTO Q_ITEMS_DETAY (receno, ReceteKodu, StokKodu, StokAdi, Miktar) VALUES ('R1', 'P1', 'S1', 'Un', 250)");
    auto& w = window();
    w.setRecipeCostUpdate([&w, &s] { recipes::runRecipeCostUpdate(&w, s); });
    w.showForUser("yonetici");
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* ok = w.findChild<QPushButton*>("receteguncelle_ok");
    QVERIFY(ok);
    const auto cost = [&s] { return s.scalar("SELECT MALIYET FROM Q_ITEMS WHERE KODU = 'P1'").toDouble(); };

    // Refusing leaves MALIYET at 7, and the question is the only text recorded.
    dialogs_->answerNo();
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(cost(), 7.0);
    QCOMPARE(dialogs_->texts(), QStringList{"Reçetelerin Maliyeti Güncellemek İstiyor musunuz ?"});

    dialogs_->answerYes();
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(cost(), 2.125);
    QCOMPARE(s.scalar("SELECT Fiyati FROM Q_ITEMS_DETAY").toDouble(), 0.0085);
    // mid(1) skips the question recorded during the refused attempt.
    QCOMPARE(dialogs_->texts().mid(1), (QStringList{"Reçetelerin Maliyeti Güncellemek İstiyor musunuz ?",
                                                     "Reçete Maliyetleri Güncellendi !!!"}));
}

// "Cari Borç Alacak Güncelle" from its "Tamam": every card's stored totals
// from its movements (a card without any ends 0/0/0), the dashboard read
// again, then the message.
void TstMainWindow::accountBalanceCommand()
{
    auto& s = db_->session();
    // Both cards start with stored totals that the update must replace. 120.02 has no movements,
    // so it must end at 0/0/0.
    s.exec("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup, Borc, Alacak, Bakiye) VALUES ('120.01', 'Işık Otel', "
           "'Müşteri', 9, 4, 5), ('120.02', 'Deniz Kafe', 'Müşteri', 7, 0, 7)");
    auto& w = window();
    w.setAccountBalanceUpdate([&w, &s] { accounts::runBalanceUpdate(&w, s, [&w] { w.refreshDashboard(); }); });
    w.showForUser("yonetici");
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The count is taken after the dashboard's first read and before the new movements exist.
    const int before = w.balancesGrid->rowCount();
    // A debit of 250 and a credit of 40.5, both dated today, give the balance 250 − 40.5 = 209.5
    // that is checked below.
    s.exec("INSERT INTO Q_CUSTOMER_DETAILS (HESNO, HESADI, Tarih, Borc, Alacak) VALUES ('120.01', 'Işık Otel', "
           ":t, 250, 0), ('120.01', 'Işık Otel', :t, 0, 40.5)",
           {{"t", QDate::currentDate().startOfDay()}});
    auto* ok = w.findChild<QPushButton*>("ba_guncelle_ok");
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    const auto totals = [&s](const char* code) {
        const auto r = s.selectOne("SELECT Borc, Alacak, Bakiye FROM Q_CUSTOMER WHERE HESNO = :h", {{"h", code}});
        return QList<double>{r->number("Borc"), r->number("Alacak"), r->number("Bakiye")};
    };
    QCOMPARE(totals("120.01"), (QList<double>{250, 40.5, 209.5}));
    QCOMPARE(totals("120.02"), (QList<double>{0, 0, 0}));
    // One more row than before shows that the dashboard was read again after the update.
    QCOMPARE(w.balancesGrid->rowCount(), before + 1);
    QCOMPARE(dialogs_->texts(), QStringList{"Cari Bilgileri Güncellendi!!!"});
}

void TstMainWindow::pictures()
{
    // The demo installation as a user sees it after logging in.
    pos::DemoScale scale;
    scale.days = 10;
    scale.billsPerDay = 60;
    // Demo data for 10 days with 60 bills a day fills the dashboard grids.
    pos::buildDemo(db_->session(), scale);
    auto& main = window();
    // The fakes are dropped and the real windows are registered, so the pictures show the real
    // forms.
    ui::windows().reset();
    ui::windows().setContext(&context_);
    app::registerWindows(ui::windows());
    const QString dir = QDir::current().filePath("pictures");
    QDir().mkpath(dir);
    QVERIFY(app::saveWindowPicture(main, {"userlogin_frm", dir + "/userlogin_frm.png"}));
    QVERIFY(app::saveWindowPicture(main, {"anamenu_frm", dir + "/anamenu_frm_dashboard.png", "admin", -1, 3}));
    QVERIFY(app::saveWindowPicture(main, {"anamenu_frm", dir + "/anamenu_frm_balances.png", "admin", -1, 2}));
    QVERIFY(app::saveWindowPicture(main, {"anamenu_frm", dir + "/anamenu_frm_calendar.png", "admin", -1, 0}));
    QVERIFY(app::saveWindowPicture(main, {"anamenu_frm", dir + "/anamenu_frm_stok.png", "admin", 0}));
    // main and main_ are the same window. Rows in all three grids show the demo data reached the
    // dashboard.
    QVERIFY(main_->balancesGrid->rowCount() > 0);
    QVERIFY(main_->invoicesGrid->rowCount() > 0);
    QVERIFY(main_->criticalGrid->rowCount() > 0);
    qInfo("pictures in %s", qPrintable(dir));
}

QTEST_MAIN(TstMainWindow)
#include "tst_main_window.moc"
