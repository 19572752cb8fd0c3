// The cash books with their account postings, desk balances, the lists of a
// desk and the cash code lists, on the engine under test.
#include "accounts/account_posting.h"
#include "cash/cash_code_lists.h"
#include "cash/cash_posting.h"
#include "test_db.h"

#include <QtTest>

using cash::CashBook;
using cash::CashCodeListService;
using cash::CashEntry;
using cash::CashKind;
using cash::CashPostingService;
using testsupport::TestDatabase;

namespace {

// The default desk of every entry built below.
const QString kDesk = QStringLiteral("Merkez Kasa");

// Fills every field a cash entry requires, always on the same day and time. Tests clear a field or
// reset the optional amount to see a refusal.
CashEntry entry(double amount, const QString& type = QStringLiteral("NAKIT"), const QString& desk = kDesk)
{
    CashEntry e;
    e.desk = desk;
    e.account = "120.01";
    e.accountName = "Ayşe Yılmaz";
    e.accountGroup = "Müşteri";
    e.paymentType = type;
    e.date = QDate(2026, 3, 10);
    e.time = "11:30:00";
    e.detail = "Hesap ödemesi";
    e.amount = amount;
    return e;
}

}  // namespace

// Each test gets a fresh database from init. CashPostingService writes cash rows for two books,
// CashBook::General and CashBook::Desk, and mirrors collections and payments into
// Q_CUSTOMER_DETAILS under the cash row's key. CashCodeListService keeps the desks, payment types
// and expense places.
class TstCashBooks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void collectionCreditsTheAccount();
    void changeReplacesRowAndPosting();
    void missingFieldsWriteNothing();
    void booksNeverTouchEachOthersPostings();
    void expenseOnlyAmongExpenses();
    void transferMovesBetweenDesks();
    void deletionIsAudited();
    void renamedDeskKeepsBalance();
    void deskNamesAreUnique();
    void paymentTypesAndExpensePlaces();

private:
    std::unique_ptr<TestDatabase> db_;
};

// A fresh database before every test function, so balances start at zero.
void TstCashBooks::init()
{
    db_ = TestDatabase::fresh();
}

void TstCashBooks::cleanup()
{
    db_.reset();
}

void TstCashBooks::collectionCreditsTheAccount()
{
    auto& s = db_->session();
    CashPostingService books(s);
    // A collection's Outcome carries the new cash row's key in r.key. That key ties the row to its
    // posting.
    const core::Outcome r = books.enter(CashBook::General, CashKind::Collection, entry(100));
    QVERIFY(r.ok());
    // An empty payment type counts all types. The date argument selects that day alone: the next
    // day gives 0, not the running total.
    QCOMPARE(books.balance(CashBook::General, kDesk, "NAKIT"), 100.0);
    QCOMPARE(books.balance(CashBook::General, kDesk, "KREDI KARTI"), 0.0);
    QCOMPARE(books.balance(CashBook::General, kDesk, {}, QDate(2026, 3, 10)), 100.0);
    QCOMPARE(books.balance(CashBook::General, kDesk, {}, QDate(2026, 3, 11)), 0.0);
    const auto posting = s.selectOne("SELECT * FROM Q_CUSTOMER_DETAILS WHERE CARIHESAP_ID = :n", {{"n", r.key}});
    QVERIFY(posting);
    // The posting's detail is the desk name, two blanks and a word for the kind. A collection is
    // credited to Alacak.
    QCOMPARE(posting->text("Detay"), QString("Merkez Kasa  Kasa Tahsilat"));
    QCOMPARE(posting->number("Borc"), 0.0);
    QCOMPARE(posting->number("Alacak"), 100.0);
    QCOMPARE(posting->text("HESNO"), QString("120.01"));
    QCOMPARE(posting->text("Grup"), QString("Müşteri"));
    QCOMPARE(posting->text("Q_odemetipi"), QString("NAKIT"));
    QCOMPARE(posting->text("Saat"), QString("11:30:00"));
    // The account's balance is debit minus credit, so a credit of 100 gives -100.
    QCOMPARE(accounts::AccountPostingService(s).balance("120.01"), -100.0);
    const auto row = s.selectOne("SELECT * FROM Q_KASA_DETAY WHERE KAYIT_NO = :n", {{"n", r.key}});
    // The posting points back to the cash row; the cash row itself keeps no account link.
    QVERIFY(row->isNull("CARIHESAP_ID"));
    QCOMPARE(row->text("AADI"), QString("Ayşe Yılmaz"));
    // An amount of 0 is a row like any other.
    QVERIFY(books.enter(CashBook::General, CashKind::Payment, entry(0)).ok());
}

void TstCashBooks::changeReplacesRowAndPosting()
{
    auto& s = db_->session();
    CashPostingService books(s);
    const qint64 first = books.enter(CashBook::General, CashKind::Payment, entry(100)).key;
    // change replaces the row under a new key instead of editing it, and moves the posting to that
    // key.
    const core::Outcome changed = books.change(CashBook::General, first, CashKind::Payment, entry(80));
    QVERIFY(changed.ok());
    QVERIFY(changed.key != first);
    const auto rows = db::select(s, cash::paymentsQuery(CashBook::General, {}));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].number("Borc"), 80.0);
    QCOMPARE(rows[0].integer("KAYIT_NO"), changed.key);
    const auto postings = s.select("SELECT * FROM Q_CUSTOMER_DETAILS");
    QCOMPARE(postings.size(), 1);
    QCOMPARE(postings[0].integer("CARIHESAP_ID"), changed.key);
    QCOMPARE(postings[0].number("Borc"), 80.0);
    QCOMPARE(postings[0].text("Detay"), QString("Merkez Kasa  Kasa Tediye"));
    // The desk balance is credit minus debit, so a single payment of 80 gives -80.
    QCOMPARE(books.balance(CashBook::General, kDesk), -80.0);
}

void TstCashBooks::missingFieldsWriteNothing()
{
    auto& s = db_->session();
    CashPostingService books(s);
    CashEntry noDesk = entry(10);
    noDesk.desk.clear();
    CashEntry noAccount = entry(10);
    noAccount.accountName.clear();
    CashEntry noAmount = entry(10);
    noAmount.amount.reset();
    // An empty desk, an empty account name and an unset amount each give the same refusal message
    // and caption.
    for (const CashEntry& e : {noDesk, noAccount, noAmount}) {
        const core::Outcome r = books.enter(CashBook::General, CashKind::Collection, e);
        QCOMPARE(r.message(), QString("Gerekli Alanları Boş Bırakmayınız !!!"));
        QCOMPARE(r.refusal->caption, QString("D I K K A T ..."));
    }
    // A change refused keeps the old row and its posting.
    const qint64 kept = books.enter(CashBook::General, CashKind::Collection, entry(10)).key;
    // The refusal comes before the old row is touched, so the row and its posting both stay.
    QVERIFY(!books.change(CashBook::General, kept, CashKind::Collection, noAmount).ok());
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KASA_DETAY").toInt(), 1);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE CARIHESAP_ID = :n", {{"n", kept}}).toInt(), 1);
}

void TstCashBooks::booksNeverTouchEachOthersPostings()
{
    auto& s = db_->session();
    CashPostingService books(s);
    // Later checks show the General book in Q_KASA_DETAY and the Desk book in Q_KASA_DETAY2.
    const qint64 general = books.enter(CashBook::General, CashKind::Collection, entry(100)).key;
    const qint64 desk = books.enter(CashBook::Desk, CashKind::Collection, entry(70, "NAKIT", "Özel Kasa")).key;
    QVERIFY(general != desk);
    // The test expects Desk-book keys above 1000000000. The join below shows that no key in one
    // table appears in the other, so posting keys never clash.
    QVERIFY(desk > 1000000000);
    // Each book's rows and postings, by number.
    for (int i = 0; i < 3; ++i) {
        books.enter(CashBook::General, CashKind::Payment, entry(1));
        books.enter(CashBook::Desk, CashKind::Payment, entry(1, "NAKIT", "Özel Kasa"));
    }
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KASA_DETAY g JOIN Q_KASA_DETAY2 d ON d.KAYIT_NO = g.KAYIT_NO").toInt(),
             0);

    books.remove(CashBook::Desk, desk);
    QVERIFY(s.selectOne("SELECT 1 FROM Q_CUSTOMER_DETAILS WHERE CARIHESAP_ID = :n", {{"n", general}}));
    QVERIFY(!s.selectOne("SELECT 1 FROM Q_CUSTOMER_DETAILS WHERE CARIHESAP_ID = :n", {{"n", desk}}));
    books.remove(CashBook::General, general);
    QVERIFY(!s.selectOne("SELECT 1 FROM Q_CUSTOMER_DETAILS WHERE CARIHESAP_ID = :n", {{"n", general}}));
    // Two collections and six payments gave eight postings. The two removals leave six.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS").toInt(), 6);
    // A row of one book is never removed through the other.
    const qint64 other = books.enter(CashBook::General, CashKind::Collection, entry(5)).key;
    // Removing a General key through the Desk book deletes neither the row nor its posting.
    books.remove(CashBook::Desk, other);
    QVERIFY(s.selectOne("SELECT 1 FROM Q_KASA_DETAY WHERE KAYIT_NO = :n", {{"n", other}}));
    QVERIFY(s.selectOne("SELECT 1 FROM Q_CUSTOMER_DETAILS WHERE CARIHESAP_ID = :n", {{"n", other}}));
}

void TstCashBooks::expenseOnlyAmongExpenses()
{
    auto& s = db_->session();
    CashPostingService books(s);
    // The same sequence on each book: collection 100, payment 40, expense 25 and a transfer of 10
    // to another desk. This leaves 25 on the desk.
    for (CashBook book : {CashBook::General, CashBook::Desk}) {
        books.enter(book, CashKind::Collection, entry(100));
        books.enter(book, CashKind::Payment, entry(40));
        cash::ExpenseEntry e;
        e.desk = kDesk;
        e.place = "Temizlik";
        e.paymentType = "NAKIT";
        e.date = QDate(2026, 3, 10);
        e.amount = 25;
        const qint64 expense = books.expense(book, e).key;
        books.transfer(book, kDesk, "Bar Kasası", "NAKIT", QDate(2026, 3, 10), "23:00:00", "Devir", 10);
        // The filter keys are "desk" and "day". A filter without "desk" matches every desk, and
        // one without "day" matches every day.
        const QVariantMap desk{{"desk", kDesk}, {"day", QDate(2026, 3, 10)}};
        auto numbers = [&](const db::Query& q) {
            QList<qint64> out;
            for (const auto& r : db::select(s, q))
                out << r.integer("KAYIT_NO");
            return out;
        };
        QCOMPARE(numbers(cash::expensesQuery(book, desk)), QList<qint64>{expense});
        QVERIFY(!numbers(cash::collectionsQuery(book, desk)).contains(expense));
        QVERIFY(!numbers(cash::paymentsQuery(book, desk)).contains(expense));
        QCOMPARE(numbers(cash::collectionsQuery(book, desk)).size(), 1);
        // The transfer's giving row is listed among payments; the expense is listed only among
        // expenses.
        QCOMPARE(numbers(cash::paymentsQuery(book, desk)).size(), 2);  // the giving row of the transfer too
        // The receiving desk's single collection is the other row of the transfer.
        QCOMPARE(numbers(cash::collectionsQuery(book, {{"desk", "Bar Kasası"}})).size(), 1);
        QCOMPARE(numbers(cash::expensesQuery(book, {{"day", QDate(2026, 3, 11)}})).size(), 0);
        // An expense is not mirrored to any account.
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE CARIHESAP_ID = :n", {{"n", expense}}).toInt(),
                 0);
        QCOMPARE(books.balance(book, kDesk), 100.0 - 40 - 25 - 10);
    }
}

void TstCashBooks::transferMovesBetweenDesks()
{
    auto& s = db_->session();
    CashPostingService books(s);
    books.enter(CashBook::General, CashKind::Collection, entry(500));
    books.enter(CashBook::General, CashKind::Collection, entry(50, "NAKIT", "Bar Kasası"));
    // Credit minus debit over all desks of the General book. A transfer must leave it unchanged.
    auto total = [&] { return s.scalar("SELECT SUM(Alacak) - SUM(Borc) FROM Q_KASA_DETAY").toDouble(); };
    const double before = total();
    const core::Outcome t =
        books.transfer(CashBook::General, kDesk, "Bar Kasası", "NAKIT", QDate(2026, 3, 10), "23:00:00", "Devir", 120);
    QVERIFY(t.ok());
    QCOMPARE(books.balance(CashBook::General, kDesk), 380.0);
    QCOMPARE(books.balance(CashBook::General, "Bar Kasası"), 170.0);
    QCOMPARE(total(), before);
    // Both rows of a transfer carry its key in DOVIZ_ID. The lower-numbered row names the
    // receiving desk in AADI and the other names the giving desk.
    const auto pair = s.select("SELECT * FROM Q_KASA_DETAY WHERE DOVIZ_ID = :t ORDER BY KAYIT_NO", {{"t", t.key}});
    QCOMPARE(pair.size(), 2);
    QCOMPARE(pair[0].text("AADI"), QString("Bar Kasası"));
    QCOMPARE(pair[1].text("AADI"), kDesk);
    // Only the two collections are posted.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS").toInt(), 2);  // transfers post to no account
    // removeTransfer deletes both rows, so each desk returns to its balance before the transfer.
    books.removeTransfer(CashBook::General, t.key);
    QCOMPARE(books.balance(CashBook::General, kDesk), 500.0);
    QCOMPARE(books.balance(CashBook::General, "Bar Kasası"), 50.0);
}

void TstCashBooks::deletionIsAudited()
{
    auto& s = db_->session();
    CashPostingService books(s);
    const qint64 n = books.enter(CashBook::General, CashKind::Payment, entry(75)).key;
    // Passing a user name makes remove write one Q_bugs row: the desk name with the word DAN, the
    // user, the amount, the account name with the kind, and the entry's day. The cash row and its
    // posting are then deleted.
    books.remove(CashBook::General, n, "admin");
    const auto audit = s.selectOne("SELECT * FROM Q_bugs");
    QVERIFY(audit);
    QCOMPARE(audit->text("sebep"), QString("Merkez Kasa DAN Silindi"));
    QCOMPARE(audit->text("username"), QString("admin"));
    QCOMPARE(audit->number("total"), 75.0);
    QCOMPARE(audit->text("URUN_ADI"), QString("Ayşe Yılmaz  Tediye"));
    QCOMPARE(audit->date("GUN"), QDate(2026, 3, 10));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KASA_DETAY").toInt(), 0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS").toInt(), 0);
}

void TstCashBooks::renamedDeskKeepsBalance()
{
    auto& s = db_->session();
    CashCodeListService desks(s);
    CashPostingService books(s);
    core::Record d;
    d.set("KOD", 1.0);
    d.set("KASAADI", kDesk);
    // With no id, saveDesk inserts a desk and returns its id in key.
    const qint64 id = desks.saveDesk(std::nullopt, d).key;
    books.enter(CashBook::General, CashKind::Collection, entry(300));
    books.enter(CashBook::General, CashKind::Payment, entry(120));
    books.enter(CashBook::Desk, CashKind::Collection, entry(9));  // the desk book names its desks itself
    books.enter(CashBook::General, CashKind::Collection, entry(1, "NAKIT", "Merkez Kasa 2"));

    d.set("KASAADI", "Ana Kasa");
    // Renaming a desk renames its General-book rows. Their net 180 (300 collected less 120 paid)
    // follows the new name, while the Desk-book row and a desk whose name only begins the same way
    // stay as they were.
    QVERIFY(desks.saveDesk(id, d).ok());
    QCOMPARE(books.balance(CashBook::General, "Ana Kasa"), 180.0);
    QCOMPARE(books.balance(CashBook::General, kDesk), 0.0);
    QCOMPARE(books.balance(CashBook::General, "Merkez Kasa 2"), 1.0);
    QCOMPARE(books.balance(CashBook::Desk, kDesk), 9.0);
    QCOMPARE(desks.deskNames(), QStringList{"Ana Kasa"});
    // A change of the code alone moves nothing.
    d.set("KOD", 7.0);
    QVERIFY(desks.saveDesk(id, d).ok());
    QCOMPARE(books.balance(CashBook::General, "Ana Kasa"), 180.0);
    QCOMPARE(desks.desks()[0].integer("KOD"), 7);
}

void TstCashBooks::deskNamesAreUnique()
{
    auto& s = db_->session();
    CashCodeListService desks(s);
    CashPostingService books(s);
    core::Record a;
    a.set("KASAADI", "Bar");
    core::Record b;
    b.set("KASAADI", "Teras");
    desks.saveDesk(std::nullopt, a);
    const qint64 teras = desks.saveDesk(std::nullopt, b).key;
    books.enter(CashBook::General, CashKind::Collection, entry(10, "NAKIT", "Bar"));
    books.enter(CashBook::General, CashKind::Collection, entry(20, "NAKIT", "Teras"));
    // Renaming one desk to the other's name would merge their rows for good.
    const core::Outcome r = desks.saveDesk(teras, a);
    QCOMPARE(r.message(), QString("Bar İsimli Kasa Zaten Mevcut (Mükerrer Kayıt)"));
    QCOMPARE(books.balance(CashBook::General, "Bar"), 10.0);
    QCOMPARE(books.balance(CashBook::General, "Teras"), 20.0);
    // A second insert of a taken name is refused too, leaving two desks.
    QVERIFY(!desks.saveDesk(std::nullopt, a).ok());
    QCOMPARE(desks.desks().size(), 2);
}

void TstCashBooks::paymentTypesAndExpensePlaces()
{
    CashCodeListService lists(db_->session());
    core::Record t;
    // SIRA sets the list order, so the type saved second with SIRA 1 is listed first.
    t.set("SIRA", 2.0);
    t.set("odemetipi", "KREDI KARTI");
    t.set("POS", true);
    const qint64 card = lists.savePaymentType(std::nullopt, t).key;
    t.set("SIRA", 1.0);
    t.set("odemetipi", "NAKIT");
    t.set("POS", false);
    t.set("FIS", true);
    lists.savePaymentType(std::nullopt, t);
    const auto types = lists.paymentTypes();
    QCOMPARE(types.size(), 2);
    QCOMPARE(types[0].text("odemetipi"), QString("NAKIT"));  // by order
    QVERIFY(types[0].flag("FIS") && !types[0].flag("POS"));
    // A flag that was never set reads as false.
    QVERIFY(types[1].flag("POS") && !types[1].flag("bank"));
    t.set("odemetipi", QString(51, 'x'));
    // 51 characters are refused, so a payment type name holds at most 50.
    QCOMPARE(lists.savePaymentType(card, t).message(), QString("Ödeme Tipi En Fazla 50 Karakter Olabilir"));
    lists.removePaymentType(card);
    QCOMPARE(lists.paymentTypes().size(), 1);

    const qint64 m = lists.saveExpensePlace(std::nullopt, "Temizlik").key;
    lists.saveExpensePlace(std::nullopt, "Bakım Onarım");
    // Expense places are listed by name, not by insertion order. The rename below moves the
    // renamed place after the other one.
    QCOMPARE(lists.expensePlaces()[0].text("MASRAFYERI"), QString("Bakım Onarım"));
    lists.saveExpensePlace(m, "Temizlik Malzemesi");
    QCOMPARE(lists.expensePlaces()[1].text("MASRAFYERI"), QString("Temizlik Malzemesi"));
    lists.removeExpensePlace(m);
    QCOMPARE(lists.expensePlaces().size(), 1);
}

QTEST_GUILESS_MAIN(TstCashBooks)
#include "tst_cash_books.moc"
