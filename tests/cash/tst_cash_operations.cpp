// The commands of the cash windows on the engine under test: entries typed
// into the entry windows, transfers between desks and the day-end handover,
// each all or nothing.
#include "cash/cash_operations.h"
#include "test_db.h"

#include <QThread>
#include <QTime>
#include <QtTest>

using cash::CashBook;
using cash::CashKind;
using cash::CashOperations;
using cash::DayEndService;
using testsupport::TestDatabase;

namespace {

// Both names appear as HESADI values in the rows and postings the tests check.
const QString kMain = QStringLiteral("Merkez Kasa");
const QString kBar = QStringLiteral("Bar Kasası");

// A collection of `amount` on the main desk for account 120.02 at a fixed date and time; a null
// kind leaves Collection and Payment unchosen.
cash::CashEntryForm form(const QString& amount, std::optional<CashKind> kind = CashKind::Collection,
                         const QString& desk = kMain)
{
    cash::CashEntryForm f;
    f.desk = desk;
    f.account = "120.02";
    f.accountName = "Ayşe Yılmaz";  // a second card carries the same name under 120.01
    f.accountGroup = "Müşteri";
    f.paymentType = "NAKIT";
    f.date = QDate(2026, 3, 10);
    f.time = "11:30:00";
    f.amount = amount;
    f.kind = kind;
    return f;
}

// A NAKIT transfer with a fixed date and time; an empty `from` or `to` leaves that desk unset.
cash::TransferForm transferForm(const QString& from, const QString& to, const QString& amount)
{
    cash::TransferForm t;
    t.from = from;
    t.to = to;
    t.paymentType = "NAKIT";
    t.date = QDate(2026, 3, 10);
    t.time = "18:00:00";
    t.amount = amount;
    return t;
}

// Runs a scalar query and reads it as an int, for the row counts below.
int count(db::Session& s, const QString& sql, const db::Params& p = {})
{
    return s.scalar(sql, p).toInt();
}

// Credits minus debits over the general book's rows; COALESCE makes an empty table give 0 rather
// than null.
double total(db::Session& s)
{
    return s.scalar("SELECT COALESCE(SUM(Alacak), 0) - COALESCE(SUM(Borc), 0) FROM Q_KASA_DETAY").toDouble();
}

// Makes the database refuse inserts into `table` whose HESADI is `name` and
// whose `column` is above 0: a failure between two writes of one command.
void breakInserts(db::Session& s, const QString& table, const QString& name, const QString& column)
{
    // The trigger name comes from the table, so "Q_KASA_DETAY" gives "kirik_q_kasa_detay".
    const QString trigger = QStringLiteral("kirik_") + table.toLower();
    // SQLite takes the condition in the trigger's WHEN clause and aborts the insert with
    // RAISE(ABORT).
    if (s.engine() == db::Engine::Sqlite) {
        s.execRaw(QStringLiteral("CREATE TRIGGER %4 BEFORE INSERT ON %1 WHEN NEW.HESADI = '%2' AND NEW.%3 > 0 "
                                 "BEGIN SELECT RAISE(ABORT, 'kirik'); END")
                      .arg(table, name, column, trigger));
    } else {
        // PostgreSQL needs a plpgsql trigger function; unquoted names fold to lower case there, so
        // the column is given in lower case for the NEW record.
        s.execRaw(QStringLiteral("CREATE FUNCTION %3() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                 "IF NEW.HESADI = '%1' AND NEW.%2 > 0 THEN RAISE EXCEPTION 'kirik'; END IF; "
                                 "RETURN NEW; END $$")
                      .arg(name, column.toLower(), trigger));
        // The function and the row trigger share one name, and the trigger fires before every
        // inserted row.
        s.execRaw(QStringLiteral("CREATE TRIGGER %2 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION %2()")
                      .arg(table, trigger));
    }
}

}  // namespace

// Drives CashOperations, CashPostingService and DayEndService directly, with no windows, against a
// fresh database per test slot.
class TstCashOperations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void collectionPaymentEditAndDelete();
    void refusedEntriesWriteNothing_data();
    void refusedEntriesWriteNothing();
    void documentRowsStayWithTheirDocument();
    void expensesAndDeskCodes();
    void transferMovesMoneyBetweenDesks();
    void refusedTransfersWriteNothing_data();
    void refusedTransfersWriteNothing();
    void twoConnectionsTransferAtOnce();
    void failureBetweenTwoWritesLeavesNeither();
    void dayEndSheetAndHandover();
    void refusedDayEndWritesNothing_data();
    void refusedDayEndWritesNothing();

private:
    // Replaced with a fresh database before every slot and released after it, so no rows leak
    // between slots.
    std::unique_ptr<TestDatabase> db_;
};

void TstCashOperations::init()
{
    db_ = TestDatabase::fresh();
}

void TstCashOperations::cleanup()
{
    db_.reset();
}

void TstCashOperations::collectionPaymentEditAndDelete()
{
    auto& s = db_->session();
    CashOperations general(s, CashBook::General);
    cash::CashPostingService books(s);

    // A collection of 100 "NAKIT": the desk +100, the picked account (not its
    // namesake) credited with 100.
    const core::Outcome c = general.save(std::nullopt, form("100"));
    QVERIFY(c.ok());
    QCOMPARE(books.balance(CashBook::General, kMain, "NAKIT"), 100.0);
    // The account posting is found by the cash row's number stored in CARIHESAP_ID.
    const auto posting = s.selectOne("SELECT * FROM Q_CUSTOMER_DETAILS WHERE CARIHESAP_ID = :n", {{"n", c.key}});
    QVERIFY(posting);
    // The posting carries the account number 120.02 from the form, not the namesake card under
    // 120.01.
    QCOMPARE(posting->text("HESNO"), QString("120.02"));
    QCOMPARE(posting->text("detay"), QString("Merkez Kasa  Kasa Tahsilat"));
    // A collection credits the account: Alacak 100, Borc 0.
    QCOMPARE(posting->number("Alacak"), 100.0);
    QCOMPARE(posting->number("Borc"), 0.0);

    // A payment edited 100 -> 80: one row with a new number, one posting of 80.
    const qint64 p = general.save(std::nullopt, form("100", CashKind::Payment)).key;
    // Saving on an existing number replaces the row under a new number and drops the old row and
    // its posting.
    const core::Outcome edited = general.save(p, form("80", CashKind::Payment));
    QVERIFY(edited.ok());
    QVERIFY(edited.key != p);
    // Only the edited payment of 80 remains, with one posting of 80.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_KASA_DETAY WHERE Borc > 0"), 1);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_KASA_DETAY WHERE KAYIT_NO = :n", {{"n", p}}), 0);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE CARIHESAP_ID = :n", {{"n", p}}), 0);
    const auto paid = s.select("SELECT * FROM Q_CUSTOMER_DETAILS WHERE Borc > 0");
    QCOMPARE(paid.size(), 1);
    QCOMPARE(paid[0].number("Borc"), 80.0);
    QCOMPARE(paid[0].text("detay"), QString("Merkez Kasa  Kasa Tediye"));

    // Saving again on the old number deletes nothing and adds a row; "0" is
    // an amount.
    const core::Outcome again = general.save(p, form("0", CashKind::Payment));
    QVERIFY(again.ok());
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_KASA_DETAY WHERE Alacak = 0"), 2);

    // A deletion is logged with the desk, the amount and the account's kind.
    QVERIFY(general.remove(edited.key, "kasiyer").ok());
    const auto audit = s.selectOne("SELECT * FROM Q_bugs");
    QVERIFY(audit);
    // The audit reason is the desk name followed by " DAN Silindi", total the amount, URUN_ADI the
    // account name, two spaces and the kind.
    QCOMPARE(audit->text("sebep"), QString("Merkez Kasa DAN Silindi"));
    QCOMPARE(audit->text("username"), QString("kasiyer"));
    QCOMPARE(audit->number("total"), 80.0);
    QCOMPARE(audit->text("URUN_ADI"), QString("Ayşe Yılmaz  Tediye"));
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE CARIHESAP_ID = :n", {{"n", edited.key}}), 0);

    // The desk book's rows post with numbers of their own: deleting one never
    // touches the general book's postings.
    CashOperations desk(s, CashBook::Desk);
    const qint64 d = desk.save(std::nullopt, form("30")).key;
    QVERIFY(d != c.key);
    QVERIFY(desk.remove(d, "kasiyer").ok());
    // The general collection's posting and its 100 of NAKIT survive the desk-book deletion.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE CARIHESAP_ID = :n", {{"n", c.key}}), 1);
    QCOMPARE(books.balance(CashBook::General, kMain, "NAKIT"), 100.0);
}

void TstCashOperations::refusedEntriesWriteNothing_data()
{
    QTest::addColumn<QString>("desk");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("kindChosen");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("message");
    // Every row with an empty required field expects this same message.
    const QString missing = "Gerekli Alanları Boş Bırakmayınız !!!";
    QTest::newRow("no desk") << "" << "Ayşe Yılmaz" << "10" << true << false << missing;
    QTest::newRow("no account") << kMain << "" << "10" << true << false << missing;
    QTest::newRow("no amount") << kMain << "Ayşe Yılmaz" << "" << true << false << missing;
    QTest::newRow("no kind") << kMain << "Ayşe Yılmaz" << "10" << false << false
                             << "Tahsilat yada Tediye Seçilmedi";
    // The last three rows expect the amount to be refused as a number: "12a", "1.2.3" and "3,5",
    // so a comma is no decimal separator here.
    QTest::newRow("not a number, new") << kMain << "Ayşe Yılmaz" << "12a" << true << false
                                       << "Tutar Geçerli Bir Sayı Olmalı !!!";
    // The old row and its posting stay when the new amount is no number.
    QTest::newRow("not a number, change") << kMain << "Ayşe Yılmaz" << "1.2.3" << true << true
                                          << "Tutar Geçerli Bir Sayı Olmalı !!!";
    // The comma row runs as a change, so the old row must also survive.
    QTest::newRow("comma") << kMain << "Ayşe Yılmaz" << "3,5" << true << true << "Tutar Geçerli Bir Sayı Olmalı !!!";
}

void TstCashOperations::refusedEntriesWriteNothing()
{
    QFETCH(QString, desk);
    QFETCH(QString, account);
    QFETCH(QString, amount);
    QFETCH(bool, kindChosen);
    QFETCH(bool, editing);
    QFETCH(QString, message);
    auto& s = db_->session();
    CashOperations general(s, CashBook::General);
    std::optional<qint64> number;
    // A change starts from a saved collection of 50, so a refused change must leave exactly one
    // row and one posting.
    if (editing)
        number = general.save(std::nullopt, form("50")).key;
    // An unchosen kind is passed as a null optional.
    auto f = form(amount, kindChosen ? std::optional(CashKind::Payment) : std::nullopt, desk);
    // An empty account name from the data row counts as missing.
    f.accountName = account;
    const core::Outcome r = general.save(number, f);
    QVERIFY(!r.ok());
    QCOMPARE(r.message(), message);
    // Nothing at all is written when the entry is refused: zero rows for a new entry, the original
    // one for a change.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_KASA_DETAY"), editing ? 1 : 0);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS"), editing ? 1 : 0);
    if (editing)
        QVERIFY(general.row(*number));
}

void TstCashOperations::documentRowsStayWithTheirDocument()
{
    auto& s = db_->session();
    cash::CashPostingService books(s);
    cash::SettlementEntry e;
    // The document key is stored as text in FDETAY and is what ties the row to its document.
    e.documentKey = "10.03.2026 09:15:00";
    e.desk = kMain;
    e.account = "320.01";
    e.accountName = "Manav";
    e.paymentType = "NAKIT";
    e.detail = "A-1001  Fatura Ödeme";
    e.out = 250;
    // settle writes one cash row with 250 as Borc and returns its number.
    const qint64 n = books.settle(e);
    CashOperations general(s, CashBook::General);
    // Both editing and deleting a document's row are refused, each message naming the document's
    // detail.
    for (const core::Outcome& r : {general.save(n, form("10", CashKind::Payment)), general.remove(n, "kasiyer")}) {
        QVERIFY(!r.ok());
        QVERIFY2(r.message().contains("A-1001  Fatura Ödeme"), qPrintable(r.message()));
    }
    const auto row = general.row(n);
    QVERIFY(row);
    QCOMPARE(row->text("FDETAY"), e.documentKey);
    QCOMPARE(row->number("Borc"), 250.0);
    // The refusals leave the single row, add no account posting and log no deletion.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_KASA_DETAY"), 1);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS"), 0);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_bugs"), 0);
}

void TstCashOperations::expensesAndDeskCodes()
{
    auto& s = db_->session();
    CashOperations desk(s, CashBook::Desk);
    cash::ExpenseForm x;
    x.desk = kBar;
    x.place = "Temizlik";
    x.paymentType = "NAKIT";
    x.amount = "abc";
    // An amount that is not a number is refused, as is an empty place.
    QCOMPARE(desk.expense(x).message(), QString("Tutar Geçerli Bir Sayı Olmalı !!!"));
    x.amount = "40";
    x.place.clear();
    QCOMPARE(desk.expense(x).message(), QString("Gerekli Alanları Boş Bırakmayınız !!!"));
    x.place = "Temizlik";
    const core::Outcome e = desk.expense(x);
    QVERIFY(e.ok());
    const auto row = desk.row(e.key);
    // An expense saved with no date gets today's date and the current time.
    QCOMPARE(row->date("Tarih"), QDate::currentDate());  // an empty date is today
    QVERIFY(row->text("Saat") != "00:00:00");
    // Removing with no number is refused with "Hiç Kayıt Seçilmedi".
    QCOMPARE(desk.removeExpense(std::nullopt, "kasiyer").message(), QString("Hiç Kayıt Seçilmedi"));
    QVERIFY(desk.removeExpense(e.key, "kasiyer").ok());
    const auto audit = s.selectOne("SELECT * FROM Q_bugs");
    // Expense deletions log a plain "Silindi", the amount and the place, unlike entries.
    QCOMPARE(audit->text("sebep"), QString("Silindi"));
    QCOMPARE(audit->number("total"), 40.0);
    QCOMPARE(audit->text("URUN_ADI"), QString("Temizlik"));

    // A wrong or empty code opens no desk, not even one whose code is empty.
    s.exec("INSERT INTO Q_KASA2 (KASAADI, KOD) VALUES ('Bar Kasası', '4711'), ('Eski Kasa', '')");
    QCOMPARE(desk.deskByCode("4711")->text("KASAADI"), kBar);
    QVERIFY(!desk.deskByCode(""));
    QVERIFY(!desk.deskByCode("4712"));
    // Codes must match exactly; a trailing space is not trimmed.
    QVERIFY(!desk.deskByCode("4711 "));
}

void TstCashOperations::transferMovesMoneyBetweenDesks()
{
    auto& s = db_->session();
    // The same checks run on both books, each with its own table.
    for (const CashBook book : {CashBook::General, CashBook::Desk}) {
        CashOperations ops(s, book);
        cash::CashPostingService books(s);
        // Main desk 500, bar 50 before the transfer of 100.
        ops.save(std::nullopt, form("500"));
        ops.save(std::nullopt, form("50", CashKind::Collection, kBar));
        // The book's own rows table; the concurrency test below expects Q_KASA_DETAY2 for the desk
        // book.
        const QString table = cash::rowsTable(book);
        auto sum = [&] { return s.scalar("SELECT SUM(Alacak) - SUM(Borc) FROM " + table).toDouble(); };
        const double before = sum();

        auto t = transferForm(kMain, kBar, "100");
        // An empty date and a zero time make the transfer stamp both rows with the current date
        // and time.
        t.date = QDate();
        t.time = "00:00:00";
        // One second earlier, so a time stamped with whole seconds still compares as not before
        // the start.
        const QTime started = QTime::currentTime().addSecs(-1);
        const core::Outcome r = ops.transfer(t);
        QVERIFY(r.ok());
        // Bar 50 + 100 = 150, main 500 - 100 = 400; the book's total is unchanged because one row
        // credits and the other debits 100.
        QCOMPARE(books.balance(book, kBar), 150.0);
        QCOMPARE(books.balance(book, kMain), 400.0);
        QCOMPARE(sum(), before);
        // Both rows carry the transfer's number in DOVIZ_ID; ordering by KAYIT_NO puts the
        // receiving row first.
        const auto pair = s.select("SELECT * FROM " + table + " WHERE DOVIZ_ID = :t ORDER BY KAYIT_NO", {{"t", r.key}});
        QCOMPARE(pair.size(), 2);
        // The receiving row comes first and its number is the transfer's.
        QCOMPARE(pair[0].integer("KAYIT_NO"), r.key);
        QCOMPARE(pair[0].text("HESADI"), kBar);
        // The receiving row's AADI names the giving desk.
        QCOMPARE(pair[0].text("AADI"), kMain);
        QCOMPARE(pair[0].number("Alacak"), 100.0);
        QCOMPARE(pair[1].text("HESADI"), kMain);
        QCOMPARE(pair[1].number("Borc"), 100.0);
        for (const db::Row& row : pair) {
            QCOMPARE(row.text("Detay"), QString("Kasa Devir"));
            QCOMPARE(row.date("Tarih"), QDate::currentDate());
            // Both rows get one shared time, taken from the receiving row.
            QCOMPARE(row.text("Saat"), pair[0].text("Saat"));
            QVERIFY(QTime::fromString(row.text("Saat"), "HH:mm:ss") >= started);
        }
        // The receiving row is among B's collections, the giving one among A's payments.
        auto listed = [&](const db::Query& q) {
            QList<qint64> numbers;
            for (const db::Row& row : s.select(q.sql, q.params))
                numbers << row.integer("KAYIT_NO");
            return numbers;
        };
        // The queries used by the list's collections and payments pages must each include its side
        // of the pair.
        QVERIFY(listed(cash::collectionsQuery(book, {{"desk", kBar}})).contains(pair[0].integer("KAYIT_NO")));
        QVERIFY(listed(cash::paymentsQuery(book, {{"desk", kMain}})).contains(pair[1].integer("KAYIT_NO")));
        // A transfer writes no account postings for either row.
        QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE CARIHESAP_ID IN (:a, :b)",
                       {{"a", pair[0].integer("KAYIT_NO")}, {"b", pair[1].integer("KAYIT_NO")}}),
                 0);

        // "Sil" with an empty number removes nothing; with the number both rows.
        QCOMPARE(ops.removeTransfer(std::nullopt), 0);
        QCOMPARE(ops.removeTransfer(r.key), 2);
        QCOMPARE(books.balance(book, kBar), 50.0);
        QCOMPARE(books.balance(book, kMain), 500.0);
    }
}

void TstCashOperations::refusedTransfersWriteNothing_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    const QString missing = "Gerekli Alanları Boş Bırakmayınız !!!";
    // Equal desks have their own message; missing desks or amount share the required-fields
    // message.
    QTest::newRow("equal desks") << kMain << kMain << "100" << "Her iki Kasada Aynı Olamaz";
    QTest::newRow("no giving desk") << "" << kBar << "100" << missing;
    QTest::newRow("no receiving desk") << kMain << "" << "100" << missing;
    QTest::newRow("no amount") << kMain << kBar << "" << missing;
    // "1O0" holds a letter O, so it is no number.
    QTest::newRow("not a number") << kMain << kBar << "1O0" << "Tutar Geçerli Bir Sayı Olmalı !!!";
}

void TstCashOperations::refusedTransfersWriteNothing()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    auto& s = db_->session();
    for (const CashBook book : {CashBook::General, CashBook::Desk}) {
        const core::Outcome r = CashOperations(s, book).transfer(transferForm(from, to, amount));
        QVERIFY(!r.ok());
        QCOMPARE(r.message(), message);
        // Neither book gets a row for any refused transfer.
        QCOMPARE(count(s, "SELECT COUNT(*) FROM " + cash::rowsTable(book)), 0);
    }
}

void TstCashOperations::twoConnectionsTransferAtOnce()
{
    // Two workstations save transfers at the same moment: every transfer is a
    // pair of its own, never three rows under one number.
    constexpr int kEach = 15;
    QStringList failures;
    QMutex failuresLock;
    // Builds one thread per direction; from and to are captured by copy, the rest by reference to
    // this test's locals.
    auto writer = [&](const QString& from, const QString& to) {
        return QThread::create([&, from, to] {
            try {
                // Each thread opens its own connection to the same database instead of sharing the
                // test's session.
                auto own = db_->openAnother();
                CashOperations ops(*own, CashBook::Desk);
                for (int i = 0; i < kEach; ++i) {
                    // Amounts 1 to 15 make each pair distinguishable.
                    const core::Outcome r = ops.transfer(transferForm(from, to, QString::number(i + 1)));
                    if (!r.ok())
                        throw db::Error(r.message());
                }
            } catch (const db::Error& e) {
                // Both threads may append at once, so the list is guarded by the mutex.
                QMutexLocker lock(&failuresLock);
                failures << e.text();
            }
        });
    };
    // The unique pointers own the threads; both are waited for before the checks and before
    // destruction.
    std::unique_ptr<QThread> a(writer(kMain, kBar));
    std::unique_ptr<QThread> b(writer(kBar, kMain));
    a->start();
    b->start();
    a->wait();
    b->wait();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(" | ")));
    auto& s = db_->session();
    // 30 distinct transfer numbers means no two transfers shared one.
    QCOMPARE(count(s, "SELECT COUNT(DISTINCT DOVIZ_ID) FROM Q_KASA_DETAY2"), 2 * kEach);
    // A group with other than two rows, unequal debits and credits, or the same desk on both rows
    // counts as broken; none may exist.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM (SELECT DOVIZ_ID FROM Q_KASA_DETAY2 GROUP BY DOVIZ_ID "
                      "HAVING COUNT(*) <> 2 OR SUM(Borc) <> SUM(Alacak) OR MIN(HESADI) = MAX(HESADI)) x"),
             0);
    // Every pair cancels out, so the desk book's total is 0.
    QCOMPARE(s.scalar("SELECT SUM(Alacak) - SUM(Borc) FROM Q_KASA_DETAY2").toDouble(), 0.0);
}

void TstCashOperations::failureBetweenTwoWritesLeavesNeither()
{
    auto& s = db_->session();
    CashOperations general(s, CashBook::General);
    // A transfer whose second row (the giving one) fails.
    breakInserts(s, "Q_KASA_DETAY", "Bozuk Kasa", "Borc");
    // The error propagates out of transfer, and no rows remain, so the receiving row written first
    // is gone too.
    QVERIFY_THROWS_EXCEPTION(db::Error, general.transfer(transferForm("Bozuk Kasa", kBar, "100")));
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_KASA_DETAY"), 0);

    // A collection whose posting fails.
    breakInserts(s, "Q_CUSTOMER_DETAILS", "Bozuk Hesap", "Alacak");
    auto f = form("75");
    f.accountName = "Bozuk Hesap";
    QVERIFY_THROWS_EXCEPTION(db::Error, general.save(std::nullopt, f));
    // The failed posting leaves no cash row behind.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_KASA_DETAY"), 0);
    // A change whose new posting fails keeps the old row and its posting.
    const qint64 old = general.save(std::nullopt, form("20")).key;
    // The failing change keeps the old row, its posting and the row count at one.
    QVERIFY_THROWS_EXCEPTION(db::Error, general.save(old, f));
    QVERIFY(general.row(old));
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE CARIHESAP_ID = :n", {{"n", old}}), 1);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_KASA_DETAY"), 1);
}

void TstCashOperations::dayEndSheetAndHandover()
{
    auto& s = db_->session();
    const QDate today = QDate::currentDate();
    CashOperations general(s, CashBook::General);
    // Saves one collection for a desk, payment type and day, checking that it succeeds.
    auto at = [&](const QString& amount, const QString& type, const QString& desk, const QDate& day) {
        auto f = form(amount, CashKind::Collection, desk);
        f.paymentType = type;
        f.date = day;
        QVERIFY(general.save(std::nullopt, f).ok());
    };
    at("300", "NAKIT", kMain, today.addDays(-3));
    at("200", "NAKIT", kMain, today);
    at("80", "KREDI KARTI", kMain, today);
    at("50", "NAKIT", kBar, today);
    // A desk whose only row is "KREDI", so it has no sheet row at all.
    at("999", "KREDI", "Veresiye Kasası", today);  // a desk with credit only
    at("10", "KREDI", kBar, today);

    DayEndService dayEnd(s);
    // Three sheet rows: main NAKIT, main KREDI KARTI 80 and bar NAKIT 50; every "KREDI" row is
    // left out.
    QCOMPARE(dayEnd.rebuildSheet(today), 3);
    auto sheet = s.select(dayEnd.sheetQuery().sql);
    QCOMPARE(sheet.size(), 3);
    // Finds a sheet row by desk and payment type, or an empty row when none exists.
    auto sheetRow = [&](const QString& desk, const QString& type) -> db::Row {
        for (const db::Row& r : sheet)
            if (r.text("HESADI") == desk && r.text("Q_odemetipi") == type)
                return r;
        return {};
    };
    // Balances over all dates; "KREDI" left out.
    QCOMPARE(sheetRow(kMain, "NAKIT").number("Bakiye"), 500.0);
    QCOMPARE(sheetRow(kMain, "NAKIT").date("Tarih"), today);
    QCOMPARE(sheetRow(kBar, "NAKIT").number("Bakiye"), 50.0);

    // Yesterday's history carried 120 of the main desk's cash.
    s.exec("INSERT INTO Q_KASA_GN1 (HESADI, Tarih, Q_odemetipi, Devir) VALUES (:h, :t, 'NAKIT', 120)",
           {{"h", kMain}, {"t", today.addDays(-1)}});
    // The main desk hands 450 over to the bar; the card payments are given an
    // amount of 0 and the bar's cash none: they post nothing.
    QVERIFY(dayEnd.setSheetRow(sheetRow(kMain, "NAKIT").integer("MD_ID"), kBar, 450).ok());
    // A handover of 0 posts nothing, and the bar's NAKIT row, never set, posts nothing either.
    QVERIFY(dayEnd.setSheetRow(sheetRow(kMain, "KREDI KARTI").integer("MD_ID"), kBar, 0).ok());
    const double before = total(s);
    QVERIFY(dayEnd.run(today).ok());
    // The handover only moves money between desks, so credits minus debits stay equal.
    QCOMPARE(total(s), before);
    // Only the handover pair carries a transfer number.
    const auto pairs = s.select("SELECT * FROM Q_KASA_DETAY WHERE DOVIZ_ID IS NOT NULL ORDER BY KAYIT_NO");
    QCOMPARE(pairs.size(), 2);
    // The giving row first; its number is the transfer's.
    QCOMPARE(pairs[0].text("HESADI"), kMain);
    QCOMPARE(pairs[0].number("Borc"), 450.0);
    QCOMPARE(pairs[0].integer("DOVIZ_ID"), pairs[0].integer("KAYIT_NO"));
    QCOMPARE(pairs[1].text("HESADI"), kBar);
    QCOMPARE(pairs[1].number("Alacak"), 450.0);
    QCOMPARE(pairs[1].text("Detay"), QString("Kasa Devir"));
    cash::CashPostingService books(s);
    // Main 500 - 450 = 50, bar 50 + 450 = 500.
    QCOMPARE(books.balance(CashBook::General, kMain, "NAKIT"), 50.0);
    QCOMPARE(books.balance(CashBook::General, kBar, "NAKIT"), 500.0);

    // Today's history: one row per desk and payment type without "KREDI",
    // with the totals after the handover, the amount handed over and
    // yesterday's amount carried (none without yesterday's row).
    auto history = [&] { return s.select("SELECT * FROM Q_KASA_GN1 WHERE Tarih = :t", {{"t", today}}); };
    // Finds a history row by desk and payment type, or an empty row.
    auto historyRow = [&](const db::RowSet& rows, const QString& desk, const QString& type) -> db::Row {
        for (const db::Row& r : rows)
            if (r.text("HESADI") == desk && r.text("Q_odemetipi") == type)
                return r;
        return {};
    };
    auto rows = history();
    // Three history rows: main NAKIT, main KREDI KARTI and bar NAKIT.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(historyRow(rows, kMain, "NAKIT").number("Devir"), 450.0);
    // Devreden takes yesterday's Devir of 120; the bar had no row yesterday, so its Devreden is
    // null.
    QCOMPARE(historyRow(rows, kMain, "NAKIT").number("Devreden"), 120.0);
    QCOMPARE(historyRow(rows, kMain, "NAKIT").number("Bakiye"), 50.0);
    QVERIFY(historyRow(rows, kBar, "NAKIT").isNull("Devreden"));
    QCOMPARE(historyRow(rows, kBar, "NAKIT").number("Bakiye"), 500.0);

    // Opening the sheet again discards what was typed; a second run replaces
    // the day's history but keeps the first run's pairs.
    QCOMPARE(dayEnd.rebuildSheet(today), 3);
    QVERIFY(s.select("SELECT * FROM Q_KASA_GN WHERE Devir IS NOT NULL OR Kasa IS NOT NULL").empty());
    // A run on the cleared sheet writes no pair, so two transfer rows remain, while the day's
    // three history rows are replaced, with Devir now null.
    QVERIFY(dayEnd.run(today).ok());
    QCOMPARE(history().size(), 3);
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_KASA_DETAY WHERE DOVIZ_ID IS NOT NULL"), 2);
    QVERIFY(historyRow(history(), kMain, "NAKIT").isNull("Devir"));
}

void TstCashOperations::refusedDayEndWritesNothing_data()
{
    QTest::addColumn<QString>("receiving");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<QString>("message");
    QTest::newRow("same desk") << kMain << false << "Kasalar Aynı Olamaz";
    // The message names the desk and payment type whose receiving desk is missing.
    QTest::newRow("no receiving desk") << "" << false << "Merkez Kasa NAKIT Devri İçin Kasa Seçilmedi";
    // A database failure throws instead of returning an outcome, so no message is compared.
    QTest::newRow("failing second row") << "Bozuk Kasa" << true << "";
}

void TstCashOperations::refusedDayEndWritesNothing()
{
    QFETCH(QString, receiving);
    QFETCH(bool, failing);
    QFETCH(QString, message);
    auto& s = db_->session();
    const QDate today = QDate::currentDate();
    // One main-desk NAKIT collection of 200 makes a single sheet row.
    CashOperations(s, CashBook::General).save(std::nullopt, form("200"));
    // Today's earlier history row, which a refused or failed run must not replace.
    s.exec("INSERT INTO Q_KASA_GN1 (HESADI, Tarih, Q_odemetipi, Devir) VALUES (:h, :t, 'NAKIT', 5)",
           {{"h", kMain}, {"t", today}});
    DayEndService dayEnd(s);
    dayEnd.rebuildSheet(today);
    // The sheet has only one row here, so a scalar query reads its MD_ID.
    const qint64 id = s.scalar("SELECT MD_ID FROM Q_KASA_GN").toLongLong();
    dayEnd.setSheetRow(id, receiving, 100);
    if (failing) {
        // Breaks the receiving row, which the day-end run writes second, after the giving row.
        breakInserts(s, "Q_KASA_DETAY", "Bozuk Kasa", "Alacak");
        QVERIFY_THROWS_EXCEPTION(db::Error, dayEnd.run(today));
    } else {
        const core::Outcome r = dayEnd.run(today);
        QVERIFY(!r.ok());
        QCOMPARE(r.message(), message);
    }
    // Only the original collection remains: no half of the pair is left.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_KASA_DETAY"), 1);
    // The day's earlier history is still there.
    QCOMPARE(count(s, "SELECT COUNT(*) FROM Q_KASA_GN1"), 1);
    // The earlier history row keeps its Devir of 5.
    QCOMPARE(s.scalar("SELECT Devir FROM Q_KASA_GN1").toDouble(), 5.0);
}

// No GUI is needed, so the test runs under a core application.
QTEST_GUILESS_MAIN(TstCashOperations)
#include "tst_cash_operations.moc"
