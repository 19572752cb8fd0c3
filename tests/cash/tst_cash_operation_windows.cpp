// The cash list, entry, transfer and day-end windows driven offscreen with
// scripted dialogs and real input events.
#include "cash/cash_entry_frms.h"
#include "cash/cash_list_frms.h"
#include "cash/cash_operations.h"
#include "cash/cash_transfer_frms.h"
#include "cash/windows.h"
#include "core/window_names.h"
#include "test_db.h"
#include "window_test.h"
#include "window_input.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/grid_model.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/window_registry.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

using cash::CashBook;
using cash::CashKind;
using testsupport::doubleClick;
using testsupport::ModalGuard;
using testsupport::pickIn;
using testsupport::TestDatabase;
using testsupport::typeInto;

namespace {

// Both names must match the KASAADI values inserted in init, since the windows compare desk names
// as text.
const QString kMain = QStringLiteral("Merkez Kasa");
const QString kBar = QStringLiteral("Bar Kasası");

// Builds a new general-book collection of the given amount for account 120.01; the date and time
// are left unset, and the kind is Collection so it shows on the "Tahsilatlar" page.
cash::CashEntryForm entry(const QString& desk, const QString& amount)
{
    cash::CashEntryForm f;
    f.desk = desk;
    f.account = "120.01";
    f.accountName = "Ayşe Yılmaz";
    f.accountGroup = "Müşteri";
    f.paymentType = "NAKIT";
    f.amount = amount;
    f.kind = CashKind::Collection;
    return f;
}

}  // namespace

// Each slot opens real windows through the window registry on a database seeded in init; scripted
// dialog answers and printed reports are read back through dialogs_ and printed_.
class TstCashOperationWindows : public testsupport::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void generalListPagesAndEdit();
    void transferRowOpensTheTransfer();
    void expenseGridKeepsAnIncompleteRow();
    void deskBookEntryAndReceipt();
    void dayEndHandover();

private:
};

// Runs before every test slot, so each one starts from the same desks, cards, payment types and
// expense place.
void TstCashOperationWindows::init()
{
    // The user "kasiyer" is the one the deletions below are expected to be logged under.
    startWindows(QStringLiteral("kasiyer"));
    auto& s = db_->session();
    // The desks of the general list; the click on row 1 in generalListPagesAndEdit expects the
    // second of these to be the bar.
    s.exec("INSERT INTO Q_KASA (KASANO, KASAADI) VALUES ('1', 'Merkez Kasa'), ('2', 'Bar Kasası')");
    // Desk codes for the desk-book window: "4711" finds the bar and "1" finds the main desk, which
    // is what the two kasabulur filters in deskBookEntryAndReceipt rely on.
    s.exec("INSERT INTO Q_KASA2 (KASANO, KASAADI, KOD) VALUES ('1', 'Bar Kasası', '4711'), ('2', 'Merkez Kasa', '1')");
    // Two cards with one name: the one picked is the one posted.
    s.exec("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES ('120.01', 'Ayşe Yılmaz', 'Müşteri'), "
           "('120.02', 'Ayşe Yılmaz', 'Personel')");
    // SIRA orders the payment types; the expense grid test expects exactly NAKIT then KREDI KARTI.
    s.exec("INSERT INTO Q_ODEMETIPI (SIRA, odemetipi) VALUES (1, 'NAKIT'), (2, 'KREDI KARTI')");
    // The only expense place, so it is the only choice offered in the AADI cell.
    s.exec("INSERT INTO Q_MASRAFLAR (MASRAFYERI) VALUES ('Temizlik')");
    // The context is set on the registry before the cash windows are registered, and openCode(110)
    // and openCode(120) below depend on those registrations.
    ui::windows().setContext(&context_);
    cash::registerWindows(ui::windows());
}

// Tears down the windows opened by the slot so the next init starts with none on show.
void TstCashOperationWindows::cleanup()
{
    stopWindows();
}

void TstCashOperationWindows::generalListPagesAndEdit()
{
    auto& s = db_->session();
    cash::CashOperations general(s, CashBook::General);
    // Saving with no number makes a new row; its key is the number the entry window is expected to
    // open with.
    const qint64 first = general.save(std::nullopt, entry(kMain, "100")).key;
    general.save(std::nullopt, entry(kBar, "70"));

    // Code 110 opens the general cash list on its first desk, the main one.
    QVERIFY(ui::windows().openCode(110));
    auto* list = ui::windows().get<cash::KasaislemFrm>(wn::kasaislem_frm);
    QVERIFY(list && list->isVisible());
    QStringList pages;
    // Collects every tab title in order so the page set and its order are checked in one
    // comparison.
    for (int i = 0; i < list->pages->count(); ++i)
        pages << list->pages->tabText(i);
    QCOMPARE(pages, QStringList({"Kasalar", "Tahsilatlar", "Tediyeler", "Masraflar", "Kasalar Genel Durum",
                                 "Günlük Durum", "Kasa Sorgu", "Tarih"}));
    QVERIFY(list->btnrapor->isEnabled());  // the cash reports
    QVERIFY(!list->btnduzelt->isEnabled());
    // The general page lists both desks' rows, 100 and 70.
    QCOMPARE(list->genel->rowCount(), 2);
    // The lists follow the desk chosen on "Kasalar".
    QCOMPARE(list->desk(), kMain);
    // Only the main desk's collection of 100 is listed, because the list starts on the main desk.
    QCOMPARE(list->tahsilat->rowCount(), 1);
    list->pages->setCurrentWidget(list->kasalar);
    // A real mouse click on the second desk row, at the centre of its visual rectangle, changes
    // the chosen desk.
    QTest::mouseClick(list->kasalar->view()->viewport(), Qt::LeftButton, {},
                      list->kasalar->view()->visualRect(list->kasalar->model()->indexAt(1, 0)).center());
    QCOMPARE(list->desk(), kBar);
    QVERIFY(list->windowTitle().endsWith(kBar));
    // The footer shows the bar's only collection, 70, formatted with a comma decimal separator.
    QCOMPARE(list->tahsilat->footerText("Alacak"), QString("70,00"));
    // Moving back to row 0 puts the main desk's collection of 100 first on the collections page
    // for the double-click below.
    QVERIFY(list->kasalar->setCurrentPosition(0));

    // A double-click opens the collection; it is saved as a payment of 80.
    auto* entryWindow = ui::windows().get<cash::KasagirisFrm>(wn::kasagiris_frm);
    // The collections page must be current, so the double-click on row 0 opens that row.
    list->pages->setCurrentWidget(list->tahsilat);
    // The guard is built on the entry window before the double-click that opens it.
    ModalGuard guard(entryWindow);
    bool ran = false;
    // The zero-delay timer fires only once an event loop runs after the double-click below opens
    // the window; a failing check inside the lambda only returns from it, so `ran` set near its
    // end is what proves the script finished.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(entryWindow->isVisible());
        QTRY_COMPARE(entryWindow->sirano->text(), QString::number(first));
        QCOMPARE(entryWindow->kasa->text(), kMain);
        QCOMPARE(entryWindow->cari->text(), QString("Ayşe Yılmaz"));
        QVERIFY(entryWindow->tahsilat->isChecked());
        // An empty amount is refused before anything is written.
        typeInto(entryWindow->tutar, "");
        // Switching to payment before the refused post means the later post of 80 saves a payment,
        // not a collection.
        QTest::mouseClick(entryWindow->tediye, Qt::LeftButton);
        QTest::mouseClick(entryWindow->btnpost, Qt::LeftButton);
        // The refusal must come as a dialog, and the row opened must still exist afterwards.
        QVERIFY(!dialogs_->shown.isEmpty());
        QCOMPARE(dialogs_->shown.last().text, QString("Gerekli Alanları Boş Bırakmayınız !!!"));
        QVERIFY(general.row(first));
        // The second post, now with an amount, replaces the old collection with a payment of 80.
        typeInto(entryWindow->tutar, "80");
        QTest::mouseClick(entryWindow->btnpost, Qt::LeftButton);
        // The window stays, emptied, on the old number.
        QVERIFY(entryWindow->isVisible());
        // After the save the window keeps showing the opened number while its fields, such as the
        // account, are emptied.
        QCOMPARE(entryWindow->number(), std::optional<qint64>(first));
        QCOMPARE(entryWindow->cari->text(), QString());
        ran = true;
        QTest::mouseClick(entryWindow->btnexit, Qt::LeftButton);
    });
    // Opens row 0 of the collections page; control returns here only after the script has clicked
    // the exit button.
    doubleClick(list->tahsilat, 0);
    QVERIFY(ran);
    // The edited collection no longer exists under its old number.
    QVERIFY(!general.row(first));
    // Exactly one payment row exists, 80, still on account 120.01.
    const auto paid = s.select("SELECT * FROM Q_KASA_DETAY WHERE Borc > 0");
    QCOMPARE(paid.size(), 1);
    QCOMPARE(paid[0].number("Borc"), 80.0);
    QCOMPARE(paid[0].text("AHESAP"), QString("120.01"));
    // The list shows it at once: no collection of the main desk any more, one payment.
    QCOMPARE(list->tahsilat->rowCount(), 0);
    // The list has been refreshed without a call: the main desk's collection is gone and its new
    // payment is listed.
    QCOMPARE(list->tediye->rowCount(), 1);
    QVERIFY(!list->btnduzelt->isEnabled());
    // Escape on the list closes it.
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!list->isVisible());
}

// A transfer opens from either of its rows: the receiving row on the bar's collections, the giving
// row on the main desk's payments.
void TstCashOperationWindows::transferRowOpensTheTransfer()
{
    auto& s = db_->session();
    cash::CashOperations general(s, CashBook::General);
    cash::TransferForm t;
    t.from = kMain;
    t.to = kBar;
    t.paymentType = "NAKIT";
    t.amount = "100";
    t.date = QDate::currentDate();
    // The returned key is the transfer's number, the one the window must show.
    const qint64 number = general.transfer(t).key;

    QVERIFY(ui::windows().openCode(110));
    auto* list = ui::windows().get<cash::KasaislemFrm>(wn::kasaislem_frm);
    // The receiving row of a transfer is listed among the receiving desk's collections, so the bar
    // desk shows it as its one collection.
    list->chooseDesk(kBar);
    QCOMPARE(list->tahsilat->rowCount(), 1);
    auto* transfer = ui::windows().get<cash::KasiyerdevirFrm>(wn::kasiyerdevir_frm);
    list->pages->setCurrentWidget(list->tahsilat);
    // As in the entry test, the script runs inside the event loop entered after the double-click
    // opens the transfer window.
    ModalGuard guard(transfer);
    bool ran = false;
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(transfer->isVisible());
        QTRY_COMPARE(transfer->sirano->text(), QString::number(number));
        QCOMPARE(transfer->mode(), QString("m"));
        QCOMPARE(transfer->kasaya->text(), kBar);
        QCOMPARE(transfer->kasadan->text(), kMain);
        QCOMPARE(transfer->tutar->text(), QString("100"));
        // An opened transfer cannot be posted again, only deleted or left.
        QVERIFY(!transfer->btnpost->isEnabled());
        // The yes answer is queued before the delete click so the confirmation dialog is answered.
        dialogs_->answerYes();
        ran = true;
        QTest::mouseClick(transfer->btndel, Qt::LeftButton);
    });
    // Opens the bar's only collection, the receiving row of the transfer.
    doubleClick(list->tahsilat, 0);
    QVERIFY(ran);
    QCOMPARE(dialogs_->shown.last().text, QString("Kayıt Silinsinmi ?"));
    // Deleting from one row removes both rows of the pair, and the list follows.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KASA_DETAY").toInt(), 0);
    QCOMPARE(list->tahsilat->rowCount(), 0);

    // A new transfer ("&Kasa Devir"): equal desks are refused; then 40 from
    // the main desk to the bar, the window staying open for the next one.
    QTest::mouseClick(list->btndevir, Qt::LeftButton);
    // "&Kasa Devir" opens the same window for a new transfer, with no number.
    QTRY_VERIFY(transfer->isVisible());
    QCOMPARE(transfer->mode(), QString("s"));
    QVERIFY(transfer->sirano->text().isEmpty());
    // Both desks are picked by a name prefix, so both become the main desk.
    pickIn(transfer->kasadan, "Merkez");
    pickIn(transfer->kasaya, "Merkez");
    typeInto(transfer->tutar, "40");
    QTest::mouseClick(transfer->btnpost, Qt::LeftButton);
    // The equal desks are refused with a dialog before any row is written.
    QCOMPARE(dialogs_->shown.last().text, QString("Her iki Kasada Aynı Olamaz"));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KASA_DETAY").toInt(), 0);
    // Only the receiving desk changes; the typed amount of 40 is kept for the second post.
    pickIn(transfer->kasaya, "Bar");
    QTest::mouseClick(transfer->btnpost, Qt::LeftButton);
    // After a successful post the window stays open with its amount reset to "0".
    QVERIFY(transfer->isVisible());
    QCOMPARE(transfer->tutar->text(), QString("0"));
    cash::CashPostingService books(s);
    // The transfer moves 40: the bar gains 40 and the main desk, with no other rows, goes to -40.
    QCOMPARE(books.balance(CashBook::General, kBar), 40.0);
    QCOMPARE(books.balance(CashBook::General, kMain), -40.0);
    // The list, still on the bar desk, shows the new receiving row.
    QCOMPARE(list->tahsilat->rowCount(), 1);  // the list followed
    // "Sil" on a new transfer removes nothing and closes.
    dialogs_->answerYes();
    // Even answered yes, deleting in a new transfer leaves the two rows just posted.
    QTest::mouseClick(transfer->btndel, Qt::LeftButton);
    QVERIFY(!transfer->isVisible());
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KASA_DETAY").toInt(), 2);

    // The giving row, from the payments: the same transfer, the desks in their places.
    list->chooseDesk(kMain);
    // The giving row is listed among the main desk's payments.
    list->pages->setCurrentWidget(list->tediye);
    QCOMPARE(list->tediye->rowCount(), 1);
    bool shown = false;
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(transfer->isVisible());
        QTRY_VERIFY(!transfer->sirano->text().isEmpty());
        // Opened from the giving row the mode differs, but the desks keep their places: from the
        // main desk to the bar.
        QCOMPARE(transfer->mode(), QString("t"));
        QCOMPARE(transfer->kasadan->text(), kMain);
        QCOMPARE(transfer->kasaya->text(), kBar);
        QCOMPARE(transfer->tutar->text(), QString("40"));
        shown = true;
        QTest::mouseClick(transfer->btnexit, Qt::LeftButton);
    });
    // Leaving with the exit button writes nothing; both rows are still there.
    doubleClick(list->tediye, 0);
    QVERIFY(shown);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KASA_DETAY").toInt(), 2);
}

// The expense page is an editable grid whose new row is only written when every required cell is
// filled.
void TstCashOperationWindows::expenseGridKeepsAnIncompleteRow()
{
    auto& s = db_->session();
    QVERIFY(ui::windows().openCode(110));
    auto* list = ui::windows().get<cash::KasaislemFrm>(wn::kasaislem_frm);
    // The expense grid is used while its page is current.
    list->pages->setCurrentWidget(list->masraf);
    ui::DataGrid* grid = list->masraf;
    // The places and payment types are offered in their cells.
    for (const ui::GridColumn& c : grid->columns()) {
        if (c.field == "AADI")
            QCOMPARE(c.choices, QStringList({"Temizlik"}));
        if (c.field == "Q_odemetipi")
            QCOMPARE(c.choices, QStringList({"NAKIT", "KREDI KARTI"}));
    }
    // Fills the new row's place and amount but leaves the payment type empty.
    QVERIFY(grid->setNewRowValue("AADI", "Temizlik"));
    QVERIFY(grid->setNewRowValue("Borc", 35.0));
    // No payment type: the row stays in edit with the message.
    QVERIFY(!grid->commitEdit());
    QCOMPARE(dialogs_->shown.last().text, QString("Gerekli Alanları Boş Bırakmayınız !!!"));
    QVERIFY(grid->hasPendingEdit());
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KASA_DETAY").toInt(), 0);
    // With the payment type set the same pending row commits.
    QVERIFY(grid->setNewRowValue("Q_odemetipi", "NAKIT"));
    QVERIFY(grid->commitEdit());
    const auto row = s.selectOne("SELECT * FROM Q_KASA_DETAY");
    QVERIFY(row);
    // An expense has no account, so CARIHESAP_ID is 0; its desk is the list's chosen desk, the
    // main one, and its date is today.
    QCOMPARE(row->integer("CARIHESAP_ID"), 0);
    QCOMPARE(row->text("HESADI"), kMain);
    QCOMPARE(row->date("Tarih"), QDate::currentDate());
    QCOMPARE(row->number("Borc"), 35.0);
    // After a refresh the expense of 35 is listed only as an expense, not among collections or
    // payments.
    list->refresh();
    QCOMPARE(list->masraf->rowCount(), 1);
    QCOMPARE(list->tahsilat->rowCount(), 0);
    QCOMPARE(list->tediye->rowCount(), 0);
}

// Opens the desk-book list through a desk code rather than a window code; entries made there
// belong to the desk found by that code.
void TstCashOperationWindows::deskBookEntryAndReceipt()
{
    auto& s = db_->session();
    // Another desk's newer row must never be the receipt.
    ui::OpenRequest request;
    // "4711" is the bar's KOD in Q_KASA2.
    request.filters.insert("kasabulur", "4711");
    // The window opens straight on the desk the code names.
    ui::windows().open(wn::kasaislem2_frm, request);
    auto* list = ui::windows().get<cash::Kasaislem2Frm>(wn::kasaislem2_frm);
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->desk(), kBar);
    // This list has seven pages, the last being "AylıkDurum", and lacks the edit, date and print
    // controls, which are null here.
    QCOMPARE(list->pages->count(), 7);
    QCOMPARE(list->pages->tabText(6), QString("AylıkDurum"));
    QVERIFY(!list->btnduzelt && !list->tarihsec && !list->btnyazdir);
    // Only the desk named by the code is listed, with the grid's new row offering to add a desk.
    QCOMPARE(list->kasalar->rowCount(), 1);
    // Its desk row, with the line that adds a desk.
    QCOMPARE(list->kasalar->model()->newRowIndex(0).data().toString(), QString("Yeni Kasa Ekle"));

    // The desk-book entry window, scripted through the same zero-delay timer pattern as the
    // general one.
    auto* entryWindow = ui::windows().get<cash::Kasagiris2Frm>(wn::kasagiris2_frm);
    ModalGuard guard(entryWindow);
    bool ran = false;
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(entryWindow->isVisible());
        // The desk field is hidden because the desk comes from the list, and a new entry shows
        // "yeni" as its number.
        QVERIFY(!entryWindow->kasa->isVisible());
        QCOMPARE(entryWindow->sirano->text(), QString("yeni"));
        // Two cards share the name "Ayşe Yılmaz"; picking the second match must carry its own
        // number, 120.02, into the posting.
        pickIn(entryWindow->cari, "Ayşe", 2);  // the second card of that name
        QCOMPARE(entryWindow->cari->row()->text("HESNO"), QString("120.02"));
        pickIn(entryWindow->odeme, "NAK");
        typeInto(entryWindow->tutar, "50");
        QTest::mouseClick(entryWindow->btnpost, Qt::LeftButton);
        // Without a kind chosen the post is refused with its own message.
        QCOMPARE(dialogs_->shown.last().text, QString("Tahsilat yada Tediye Seçilmedi"));
        QTest::mouseClick(entryWindow->tahsilat, Qt::LeftButton);
        // A main-desk row of 999 written to the desk book while the window is open; the window's
        // lastSaved and its receipt must still point at its own bar row, and the 999 row reappears
        // when the list moves to the main desk at the end.
        cash::CashOperations(s, CashBook::Desk).save(std::nullopt, entry(kMain, "999"));
        ran = true;
        // This post succeeds and closes the window, returning control after the btnekle click.
        QTest::mouseClick(entryWindow->btnpost, Qt::LeftButton);  // saves and closes
    });
    QTest::mouseClick(list->btnekle, Qt::LeftButton);
    QVERIFY(ran);
    QVERIFY(!entryWindow->isVisible());
    // lastSaved holds the key of the row this window wrote.
    const auto saved = entryWindow->lastSaved();
    QVERIFY(saved);
    // The saved row has the list's desk, the bar, the second card's number and 50 as Alacak.
    const auto row = cash::CashOperations(s, CashBook::Desk).row(*saved);
    QCOMPARE(row->text("HESADI"), kBar);
    QCOMPARE(row->text("AHESAP"), QString("120.02"));
    QCOMPARE(row->number("Alacak"), 50.0);
    // The account posting shares the cash row's key and its detail is the desk name, two spaces,
    // then "Kasa Tahsilat".
    QCOMPARE(s.scalar("SELECT Detay FROM Q_CUSTOMER_DETAILS WHERE CARIHESAP_ID = :n", {{"n", *saved}}).toString(),
             QString("Bar Kasası  Kasa Tahsilat"));
    // The bar's list shows its one collection; the 999 row belongs to the main desk.
    QCOMPARE(list->tahsilat->rowCount(), 1);
    QCOMPARE(list->genel->rowCount(), 1);

    // "&Dekont" of a new entry prints the row this window saved.
    bool printedIt = false;
    // A second "Yeni" opens a fresh entry, and its receipt button prints without any new save.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(entryWindow->isVisible());
        QTest::mouseClick(entryWindow->btndekont, Qt::LeftButton);
        printedIt = true;
        QTest::mouseClick(entryWindow->btnexit, Qt::LeftButton);
    });
    QTest::mouseClick(list->btnekle, Qt::LeftButton);
    QVERIFY(printedIt);
    // One report is printed, with the receipt template and dataset, and its "mudy" parameter is
    // the key of the row saved above.
    QCOMPARE(printed_.size(), 1);
    QCOMPARE(printed_[0].reportTemplate, QString("dekontkasa.fr3"));
    QCOMPARE(printed_[0].dataset, QString("dekontkasa"));
    QCOMPARE(printed_[0].query.params.value("mudy").toLongLong(), *saved);

    // "Masraf &Sil" with no expense says so; with one it asks and logs.
    QTest::mouseClick(list->btnmasrafsil, Qt::LeftButton);
    // With no expense row selected the deletion is refused with a message.
    QCOMPARE(dialogs_->shown.last().text, QString("Hiç Kayıt Seçilmedi"));
    // An expense of 12 for the bar written straight to the desk book, then shown by a refresh and
    // selected.
    cash::ExpenseForm x;
    x.desk = kBar;
    x.place = "Temizlik";
    x.amount = "12";
    x.date = QDate::currentDate();
    cash::CashOperations(s, CashBook::Desk).expense(x);
    list->refresh();
    QVERIFY(list->masraf->setCurrentPosition(0));
    // The yes answer is queued before the click so the deletion's confirmation is accepted.
    dialogs_->answerYes();
    QTest::mouseClick(list->btnmasrafsil, Qt::LeftButton);
    // The expense is removed from the list and the audit log gets "Silindi" as its reason.
    QCOMPARE(dialogs_->shown.last().text, QString("Seçili Kasa Masraf Hareketi Silinsinmi ?"));
    QCOMPARE(list->masraf->rowCount(), 0);
    QCOMPARE(s.scalar("SELECT sebep FROM Q_bugs").toString(), QString("Silindi"));

    // Another desk's code while the window is on show: that desk, and only its rows.
    request.filters.insert("kasabulur", "1");
    // Opening again with code "1", the main desk's KOD, while the window is on show moves it to
    // the main desk.
    ui::windows().open(wn::kasaislem2_frm, request);
    QCOMPARE(list->desk(), kMain);
    QCOMPARE(list->tahsilat->rowCount(), 1);
    // The main desk's only desk-book collection is the 999 row written while the entry window was
    // open.
    QCOMPARE(list->tahsilat->valueAt(0, "Alacak").toDouble(), 999.0);
}

// The day-end window lists each desk's cash per payment type and hands a typed amount over to
// another desk.
void TstCashOperationWindows::dayEndHandover()
{
    auto& s = db_->session();
    cash::CashOperations general(s, CashBook::General);
    // The main desk has 300 in NAKIT; the bar's only row is a "KREDI" collection of 20.
    general.save(std::nullopt, entry(kMain, "300"));
    auto credit = entry(kBar, "20");
    credit.paymentType = "KREDI";
    general.save(std::nullopt, credit);

    // Code 120 opens the handover window.
    QVERIFY(ui::windows().openCode(120));
    auto* w = ui::windows().get<cash::KasadevirFrm>(wn::kasadevir_frm);
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QString("Kasiyer Devir Teslim"));
    // Only the main desk's NAKIT row is listed: the bar's row is "KREDI", which the sheet leaves
    // out.
    QCOMPARE(w->grid->rowCount(), 1);  // "KREDI" stays out
    QCOMPARE(w->grid->textAt(0, "HESADI"), kMain);
    // Handing the main desk's cash to itself is refused; nothing is written.
    QVERIFY(w->grid->setValueAt(0, "Kasa", kMain));
    QVERIFY(w->grid->setValueAt(0, "Devir", 250.0));
    QVERIFY(w->grid->commitEdit());
    // Yes is answered first so any confirmation does not stop the handover; the same-desk check
    // still refuses it.
    dialogs_->answerYes();
    QTest::mouseClick(w->btndevir, Qt::LeftButton);
    // The window stays open, and only the two original rows exist.
    QCOMPARE(dialogs_->shown.last().text, QString("Kasalar Aynı Olamaz"));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KASA_DETAY").toInt(), 2);
    QVERIFY(w->isVisible());
    // To the bar: the pair and the history, and the window closes.
    QVERIFY(w->grid->setValueAt(0, "Kasa", kBar));
    // Yes is queued again for the confirmation the button asks.
    dialogs_->answerYes();
    QTest::mouseClick(w->btndevir, Qt::LeftButton);
    // The confirmation is the last dialog, so the handover went through with no refusal.
    QCOMPARE(dialogs_->shown.last().text, QString("Kasa devir yapmak istiyormusunuz ?"));
    QVERIFY(!w->isVisible());
    cash::CashPostingService books(s);
    // Main desk: 300 - 250 = 50; bar NAKIT: 0 + 250 = 250, since its "KREDI" 20 is another payment
    // type.
    QCOMPARE(books.balance(CashBook::General, kMain, "NAKIT"), 50.0);
    QCOMPARE(books.balance(CashBook::General, kBar, "NAKIT"), 250.0);
    // The day's history has one row per desk and payment type without "KREDI": main NAKIT and bar
    // NAKIT, the bar now holding cash.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KASA_GN1").toInt(), 2);
}

// QTEST_MAIN builds a GUI application, which the windows need.
QTEST_MAIN(TstCashOperationWindows)
#include "tst_cash_operation_windows.moc"
