// Offsetting and bulk entries, the balance refresh, the statement's and the
// payment plan's lists, and the stock trial balance, on the engine under test.
#include "accounts/account_cards.h"
#include "accounts/account_posting.h"
#include "demo.h"
#include "reports/report.h"
#include "reference_runs.h"
#include "statements/account_statement.h"
#include "statements/bulk_entries.h"
#include "statements/offsetting.h"
#include "statements/payment_plan.h"
#include "statements/trial_balance.h"
#include "test_db.h"

#include <QMutex>
#include <QThread>
#include <QtTest>

using accounts::AccountLink;
using accounts::AccountPostingService;
using statements::BulkEntryService;
using statements::OffsettingService;
using statements::TrialBalanceService;
using testsupport::TestDatabase;

namespace {

// The one refusal message that every row of offsettingRefused must get back, whichever field is
// missing or wrong; keeping it in one constant makes each row check the same wording.
const QString kMissing = QStringLiteral("Eksik Bilgi Girişi Girişleri Kontrol Ediniz");
// The time handed to every OffsettingService::save call; offsettingMovesBetweenAccounts reads it
// back as "12:00:00" in the Saat column of the posted movement, so the posting takes its time from
// this argument.
const QTime kNoon(12, 0, 0);

// Inserts a card with only code, name and group, leaving the total columns at their defaults. The
// group defaults to the supplier group; the bulk tests pass the customer group so they can check
// that the posted row copies Grup from the card.
void addCard(db::Session& s, const QString& code, const QString& name, const QString& group = "Tedarikçi")
{
    s.exec("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES (:h, :n, :g)", {{"h", code}, {"n", name}, {"g", group}});
}

// Builds the record OffsettingService::save takes, with the amount as Borc. The tests show the
// HESNO account's balance falling by the amount and the KHESNO account's rising by it. The amount
// is a QVariant so that empty and non-numeric values can be fed in.
core::Record offset(const QString& from, const QString& to, const QVariant& amount, const QDate& day = {2026, 3, 2})
{
    core::Record r;
    r.set("HESNO", from);
    r.set("KHESNO", to);
    r.set("Borc", amount);
    // An invalid day is stored as a null QVariant rather than an invalid date, so the service sees
    // the date as absent; the "no date" row of offsettingRefused relies on this.
    r.set("tarih", day.isValid() ? QVariant(day) : QVariant());
    r.set("ACK", "virman");
    return r;
}

// Inserts an item with a fixed unit and a price of 12.5. trialBalance later finds that price and
// the name "Stok " plus the code on the work-table row, which shows the run copies them from the
// item.
void addItem(db::Session& s, const QString& code, const QString& group = "SEBZE")
{
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, BIRIMAGR, BIRIMMIK, AMBMIKTAR, AFIYAT, URUN, YARIMAMUL) "
           "VALUES (:k, :a, :g, 'KG', 1, 1, 'KG', 12.5, 0, 0)",
           {{"k", code}, {"a", "Stok " + code}, {"g", group}});
}

// Inserts one ledger row at 10:30 on the given day. Tutar is twice the cost and KdvTutari a fifth
// of it: a cost of 20 gives 40 and 4. The link goes into the tuketim column and is null when not
// given.
void addMove(db::Session& s, const QString& code, const QDate& day, const QString& kind, double in, double out,
             double waste = 0, double cost = 0, const QVariant& link = {})
{
    s.exec("INSERT INTO Q_ITEMS_MOV (StokKodu, tarih, Saat, Islem, department, Giren, Cikan, Zayi, tuketim, "
           "Maliyet, Tutar, KdvTutari, urun) VALUES (:k, :t, '10:30:00', :i, 'ANA DEPO', :g, :c, :z, :tk, :m, :tt, "
           ":kd, 0)",
           {{"k", code},
            {"t", QDateTime(day, QTime(10, 30))},
            {"i", kind},
            {"g", in},
            {"c", out},
            {"z", waste},
            {"tk", link},
            {"m", cost},
            {"tt", cost * 2},
            {"kd", cost * 0.2}});
}

}  // namespace

// Each slot runs against a database that init has just created, so no test sees rows left by
// another.
class TstStatements : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void offsettingMovesBetweenAccounts();
    void offsettingEditRepostsOnlyThatEntry();
    void offsettingRefused_data();
    void offsettingRefused();
    void offsettingKeepsThePickedCodeOfSameNames();
    void bulkEntries_data();
    void bulkEntries();
    void bulkRowChangedAndRemovedByItsNumber();
    void refreshZeroesAndSums();
    void statementOrders();
    void statementPrintout();
    void dueInMonthListsEveryYear();
    void openInvoicesPeriodIncludesEndDay();
    void trialBalance_data();
    void trialBalance();
    void trialBalanceEmptyDates_data();
    void trialBalanceEmptyDates();
    void trialBalanceRunsQueue();
    void setBasedRunsEqualReferencesOnDemo();

private:
    // Replaced by init before every test function and every data row, and dropped by cleanup
    // afterwards.
    std::unique_ptr<TestDatabase> db_;
};

void TstStatements::init()
{
    db_ = TestDatabase::fresh();
}

void TstStatements::cleanup()
{
    db_.reset();
}

void TstStatements::offsettingMovesBetweenAccounts()
{
    auto& s = db_->session();
    addCard(s, "A1", "Ayşe Gıda");
    addCard(s, "B1", "Bora Et");
    AccountPostingService postings(s);
    accounts::AccountMovement opening;
    opening.account = "B1";
    opening.date = {2026, 3, 1};
    opening.amounts = {0, 300};
    postings.post(AccountLink::Invoice, "F1", opening);
    // The net debit minus credit over all movements before the offset. An offset moves money
    // between two cards, so this sum must come out the same afterwards.
    const double total = s.scalar("SELECT SUM(Borc) - SUM(Alacak) FROM Q_CUSTOMER_DETAILS").toDouble();

    OffsettingService svc(s);
    // std::nullopt as the key asks for a new entry; stored.key is the new entry's number, which
    // the later checks use.
    const auto stored = svc.save(std::nullopt, offset("A1", "B1", 100), kNoon);
    QVERIFY2(stored.ok(), qPrintable(stored.message()));
    QCOMPARE(postings.balance("A1"), -100.0);
    // B1 started at -300 from the opening invoice; the offset of 100 brings it to -200 while A1
    // goes from 0 to -100.
    QCOMPARE(postings.balance("B1"), -300.0 + 100.0);
    QCOMPARE(s.scalar("SELECT SUM(Borc) - SUM(Alacak) FROM Q_CUSTOMER_DETAILS").toDouble(), total);
    const auto rows = postings.movements(AccountLink::Offset, stored.key);
    // One offset gives exactly two movements, one per side. rows[0] is the HESNO side: its name is
    // taken from the card, and its time is kNoon.
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].text("HESADI"), QString("Ayşe Gıda"));
    QCOMPARE(rows[0].text("Detay"), QString("Mahsup"));
    QCOMPARE(rows[0].text("Q_odemetipi"), QString("Mahsup"));
    QCOMPARE(rows[0].text("Saat"), QString("12:00:00"));
    // The entries list filters by the entry's day, so the next day lists nothing.
    QCOMPARE(svc.entries(QDate(2026, 3, 2)).size(), size_t(1));
    QCOMPARE(svc.entries(QDate(2026, 3, 3)).size(), size_t(0));

    // Removing the entry drops both of its movements and its Q_MAHSUP row, and A1's balance
    // returns to 0.
    QVERIFY(svc.remove(stored.key).ok());
    QCOMPARE(postings.movements(AccountLink::Offset, stored.key).size(), size_t(0));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_MAHSUP").toInt(), 0);
    QCOMPARE(postings.balance("A1"), 0.0);
}

void TstStatements::offsettingEditRepostsOnlyThatEntry()
{
    auto& s = db_->session();
    addCard(s, "A1", "Ayşe Gıda");
    addCard(s, "B1", "Bora Et");
    addCard(s, "C1", "Can Unlu");
    OffsettingService svc(s);
    const qint64 older = svc.save(std::nullopt, offset("A1", "B1", 100), kNoon).key;
    const qint64 newer = svc.save(std::nullopt, offset("C1", "B1", 40), kNoon).key;
    // Both saves must give nonzero, distinct keys, or the edit below could not target just one of
    // them.
    QVERIFY(older && newer && older != newer);

    // Saving with the older key changes that entry from 100 to 70 instead of adding a third entry.
    QVERIFY(svc.save(older, offset("A1", "B1", 70), kNoon).ok());
    AccountPostingService postings(s);
    QCOMPARE(postings.balance("A1"), -70.0);
    QCOMPARE(postings.balance("C1"), -40.0);
    // 70 from the edited entry plus 40 from the untouched one: the old 100 no longer counts, and
    // the newer entry was not reposted or dropped.
    QCOMPARE(postings.balance("B1"), 110.0);
    // Each entry still has exactly two movements, so the edit did not leave duplicates behind.
    QCOMPARE(postings.movements(AccountLink::Offset, older).size(), size_t(2));
    QCOMPARE(postings.movements(AccountLink::Offset, newer).size(), size_t(2));
    QCOMPARE(s.scalar("SELECT Borc FROM Q_MAHSUP WHERE M_ID = :id", {{"id", older}}).toDouble(), 70.0);
}

void TstStatements::offsettingRefused_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<bool>("dated");
    QTest::newRow("amount 0") << "A1" << "B1" << QVariant(0.0) << true;
    QTest::newRow("amount empty") << "A1" << "B1" << QVariant() << true;
    // A comma decimal is text to the service, not a number, so it is refused like an empty amount.
    QTest::newRow("amount no number") << "A1" << "B1" << QVariant("12,5") << true;
    QTest::newRow("no A account") << "" << "B1" << QVariant(10.0) << true;
    QTest::newRow("no B account") << "A1" << "" << QVariant(10.0) << true;
    // A code with no Q_CUSTOMER row is refused as well, with the same message.
    QTest::newRow("unknown card") << "A1" << "ZZ" << QVariant(10.0) << true;
    QTest::newRow("no date") << "A1" << "B1" << QVariant(10.0) << false;
}

void TstStatements::offsettingRefused()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QVariant, amount);
    QFETCH(bool, dated);
    auto& s = db_->session();
    addCard(s, "A1", "Ayşe Gıda");
    addCard(s, "B1", "Bora Et");
    const auto result =
        OffsettingService(s).save(std::nullopt, offset(from, to, amount, dated ? QDate(2026, 3, 2) : QDate()), kNoon);
    QVERIFY(!result.ok());
    QCOMPARE(result.message(), kMissing);
    // A refusal writes nothing at all: neither the entry nor any movement.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_MAHSUP").toInt(), 0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS").toInt(), 0);
}

// Two cards share one name; the entry must be posted under the code passed in, not under a card
// looked up by that name.
void TstStatements::offsettingKeepsThePickedCodeOfSameNames()
{
    auto& s = db_->session();
    addCard(s, "320.01", "Ege Et");
    addCard(s, "320.02", "Ege Et");
    addCard(s, "120.01", "Otel");
    const qint64 id = OffsettingService(s).save(std::nullopt, offset("320.02", "120.01", 55), kNoon).key;
    AccountPostingService postings(s);
    QCOMPARE(postings.balance("320.02"), -55.0);
    // The other card with the same name stays at 0.
    QCOMPARE(postings.balance("320.01"), 0.0);
    const auto entry = s.selectOne("SELECT * FROM Q_MAHSUP WHERE M_ID = :id", {{"id", id}});
    QCOMPARE(entry->text("HESNO"), QString("320.02"));
    QCOMPARE(entry->text("KHESNO"), QString("120.01"));
    // The entry copies the card's name into HESADI next to the code it was saved under.
    QCOMPARE(entry->text("HESADI"), QString("Ege Et"));
}

void TstStatements::bulkEntries_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QVariant>("debit");
    QTest::addColumn<QVariant>("credit");
    QTest::addColumn<QString>("payment");
    // An empty message means the row is saved; any other value is the exact refusal text expected.
    QTest::addColumn<QString>("message");  // empty: stored
    QTest::newRow("debit 50") << "120.01" << QVariant(50.0) << QVariant(0.0) << "Nakit" << "";
    QTest::newRow("credit 20") << "120.01" << QVariant(0.0) << QVariant(20.0) << "Nakit" << "";
    QTest::newRow("both above 0") << "120.01" << QVariant(50.0) << QVariant(5.0) << "Nakit"
                                  << "Borç Alacak Aynı Anda Kullanılamaz";
    // No code and no payment type, yet the both-above-zero message still comes back, so that check
    // runs before the name and payment checks.
    QTest::newRow("both above 0 before the name") << "" << QVariant(50.0) << QVariant(5.0) << ""
                                                  << "Borç Alacak Aynı Anda Kullanılamaz";
    QTest::newRow("no payment type") << "120.01" << QVariant(50.0) << QVariant(0.0) << ""
                                     << "Ödemetipi Boş Olamaz !!!";
    // A null credit is refused, while a credit of 0.0 in the other rows is accepted.
    QTest::newRow("no credit") << "120.01" << QVariant(50.0) << QVariant() << "Nakit" << "Alacak Boş Olamaz !!!";
    // A code with no card leaves the name empty, so the refusal speaks of the name, not the code.
    QTest::newRow("unknown code") << "999" << QVariant(50.0) << QVariant(0.0) << "Nakit" << "Hesap Adı Boş Olamaz !!!";
}

void TstStatements::bulkEntries()
{
    QFETCH(QString, code);
    QFETCH(QVariant, debit);
    QFETCH(QVariant, credit);
    QFETCH(QString, payment);
    QFETCH(QString, message);
    auto& s = db_->session();
    addCard(s, "120.01", "Işık Otel", "Müşteri");
    core::Record r;
    r.set("HESNO", code);
    r.set("Saat", "09:15:00");
    r.set("Tarih", QDate(2026, 4, 1));
    r.set("Detay", "Elden");
    r.set("Q_odemetipi", payment);
    r.set("Borc", debit);
    r.set("Alacak", credit);
    const auto result = BulkEntryService(s).save(std::nullopt, r);
    // The message is compared on every row, including saved ones, where it must be empty.
    QCOMPARE(result.message(), message);
    if (!message.isEmpty()) {
        // A refused row must leave the movements table empty.
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS").toInt(), 0);
        return;
    }
    const auto row = s.selectOne("SELECT * FROM Q_CUSTOMER_DETAILS WHERE KAYIT_NO = :k", {{"k", result.key}});
    // toplu is 1 on rows written here; the name and group on the row come from the card, not from
    // the record.
    QCOMPARE(row->integer("toplu"), qint64(1));
    QCOMPARE(row->text("HESADI"), QString("Işık Otel"));
    QCOMPARE(row->text("Grup"), QString("Müşteri"));
    QCOMPARE(row->number("Borc"), debit.toDouble());
    QCOMPARE(row->number("Alacak"), credit.toDouble());
    // Listing by day finds the single row saved on that day.
    QCOMPARE(BulkEntryService(s).rows(QDate(2026, 4, 1)).size(), size_t(1));
}

void TstStatements::bulkRowChangedAndRemovedByItsNumber()
{
    auto& s = db_->session();
    addCard(s, "120.01", "Işık Otel", "Müşteri");
    addCard(s, "120.02", "Deniz Kafe", "Müşteri");
    accounts::AccountMovement invoice;
    invoice.account = "120.01";
    invoice.date = {2026, 4, 1};
    invoice.amounts = {80, 0};
    // An ordinary invoice movement, not a bulk row; it is used below to show that the bulk service
    // leaves other rows alone.
    const qint64 other = AccountPostingService(s).post(AccountLink::Invoice, "S1", invoice);
    core::Record r;
    r.set("HESNO", "120.01");
    r.set("Tarih", QDate(2026, 4, 1));
    r.set("Q_odemetipi", "Nakit");
    r.set("Borc", 50.0);
    r.set("Alacak", 0.0);
    BulkEntryService svc(s);
    const qint64 id = svc.save(std::nullopt, r).key;
    r.set("HESNO", "120.02");
    // Saving again with the row's own key moves it to the second card, and the check below shows
    // the name following the new code.
    QVERIFY(svc.save(id, r).ok());
    QCOMPARE(s.scalar("SELECT HESADI FROM Q_CUSTOMER_DETAILS WHERE KAYIT_NO = :k", {{"k", id}}).toString(),
             QString("Deniz Kafe"));
    // Only bulk rows are changed or removed here.
    QVERIFY(svc.save(other, r).ok());
    QVERIFY(svc.remove(other).ok());
    // Both calls with the invoice's key reported success, yet the invoice row still has its first
    // code.
    QCOMPARE(s.scalar("SELECT HESNO FROM Q_CUSTOMER_DETAILS WHERE KAYIT_NO = :k", {{"k", other}}).toString(),
             QString("120.01"));
    QVERIFY(svc.remove(id).ok());
    // Only the invoice movement is left, and the bulk list without a day filter comes back empty.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS").toInt(), 1);
    QCOMPARE(svc.rows().size(), size_t(0));
}

void TstStatements::refreshZeroesAndSums()
{
    auto& s = db_->session();
    addCard(s, "A1", "Ayşe");
    addCard(s, "B1", "Bora");
    // Stale totals on both cards, so zeroing shows on B1 as well, which has no movements.
    s.exec("UPDATE Q_CUSTOMER SET Borc = 9, Alacak = 4, Bakiye = 5");
    AccountPostingService postings(s);
    accounts::AccountMovement m;
    m.account = "A1";
    m.date = {2026, 3, 1};
    m.amounts = {300, 0};
    postings.post(AccountLink::Invoice, "S1", m);
    m.amounts = {0, 120.5};
    postings.post(AccountLink::CashRow, 17, m);
    // The returned 1 matches the single card that has movements here.
    QCOMPARE(accounts::AccountCardService(s).refreshBalances(), 1);
    const auto a = s.selectOne("SELECT * FROM Q_CUSTOMER WHERE HESNO = 'A1'");
    QCOMPARE(a->number("Borc"), 300.0);
    QCOMPARE(a->number("Alacak"), 120.5);
    // Bakiye is Borc minus Alacak: 300 − 120.5 = 179.5.
    QCOMPARE(a->number("Bakiye"), 179.5);
    const auto b = s.selectOne("SELECT * FROM Q_CUSTOMER WHERE HESNO = 'B1'");
    // B1 had no movements, so its stale 9, 4 and 5 must all become 0.
    QCOMPARE(b->number("Borc"), 0.0);
    QCOMPARE(b->number("Alacak"), 0.0);
    QCOMPARE(b->number("Bakiye"), 0.0);
}

void TstStatements::statementOrders()
{
    auto& s = db_->session();
    addCard(s, "A1", "Ayşe");
    AccountPostingService postings(s);
    // Written out of date order; the statement keeps the order of writing,
    // the months come Ocak … Aralık within each year.
    const QList<QDate> days{{2026, 3, 5}, {2025, 12, 1}, {2026, 1, 9}, {2025, 2, 1}, {2026, 2, 3}, {2025, 8, 8}};
    QList<qint64> numbers;
    for (const QDate& d : days) {
        accounts::AccountMovement m;
        m.account = "A1";
        m.name = "Ayşe";
        m.date = d;
        m.amounts = {10, 0};
        // The keys are collected in writing order; each invoice is linked under its date in ISO
        // form.
        numbers << postings.post(AccountLink::Invoice, d.toString(Qt::ISODate), m);
    }
    const auto rows = db::select(s, statements::movementsQuery("A1"));
    QCOMPARE(rows.size(), size_t(days.size()));
    // Row i must be the i-th written movement, so the statement is not sorted by date.
    for (int i = 0; i < days.size(); ++i)
        QCOMPARE(rows[size_t(i)].integer("KAYIT_NO"), numbers[i]);

    QStringList months;
    for (const auto& r : db::select(s, statements::monthlyQuery("A1")))
        months << r.text("Ay") + " " + r.text("yil");
    // Six distinct months, ordered by year and then by month across both years, although they were
    // written out of order.
    QCOMPARE(months, QStringList({"Şubat 2025", "Ağustos 2025", "Aralık 2025", "Ocak 2026", "Şubat 2026", "Mart 2026"}));

    // Open invoices with due dates inserted out of order: a later year first, then earlier ones.
    for (const auto& [day, total] : QList<std::pair<QDate, double>>{{{2026, 9, 1}, 5}, {{2026, 1, 2}, 7}, {{2025, 4, 1}, 9}})
        s.exec("INSERT INTO Q_INVOICE (Fno, HESNO, HESADI, tur, tarih, vadetar, Durum, Toplam) VALUES (:f, 'A1', "
               "'Ayşe', 'Alış', :t, :t, 'Açık', :top)",
               {{"f", day.toString(Qt::ISODate)}, {"t", day.startOfDay()}, {"top", total}});
    QStringList due;
    for (const auto& r : db::select(s, statements::openInvoicesByMonthQuery("A1")))
        due << r.text("Ay") + " " + r.text("yil");
    // Grouped by due month and listed oldest first, with the month names in the query's
    // capitalised form.
    QCOMPARE(due, QStringList({"NISAN 2025", "OCAK 2026", "EYLUL 2026"}));
}

// "Borc/Bakiye Yaz": the account's rows through the shipped template, with
// the totals and the balance.
void TstStatements::statementPrintout()
{
    auto& s = db_->session();
    addCard(s, "320.01", "Ege Et");
    AccountPostingService postings(s);
    for (const auto& [day, debit, credit] :
         QList<std::tuple<QDate, double, double>>{{{2026, 3, 1}, 0, 1200}, {{2026, 3, 9}, 500, 0}, {{2026, 3, 2}, 0, 34.5}}) {
        accounts::AccountMovement m;
        m.account = "320.01";
        m.name = "Ege Et";
        m.date = day;
        m.detail = "Alış Faturası";
        m.amounts = {debit, credit};
        postings.post(AccountLink::Invoice, day.toString(Qt::ISODate), m);
    }
    reports::Report report;
    report.setSession(&s);
    // The templates are read from the reports folder under MANAGER_SOURCE_DIR, so the test needs
    // that variable set.
    report.setTemplateFolders({qEnvironmentVariable("MANAGER_SOURCE_DIR") + "/reports"});
    // The dataset is registered under the same caller name that setCaller uses below, which is how
    // the template finds its rows.
    report.datasets().define("cariislemdetay_frm", statements::kStatementDataset, statements::movementsQuery("320.01"),
                             &s);
    report.setCaller("cariislemdetay_frm");
    QVERIFY(report.load(statements::kStatementTemplate));
    const reports::Document doc = report.render();
    // Any diagnostic from rendering fails the test and shows its message.
    for (const auto& d : doc.diagnostics)
        QVERIFY2(false, qPrintable(d.message));
    QCOMPARE(doc.pageCount(), 1);
    const QString page = doc.texts(0).join('\n');
    // Credits 1200 + 34.5 = 1234.50, debits 500.00, balance 500 − 1234.50 = −734.50, all in
    // comma-decimal form.
    for (const char* text : {"Ege Et", "Hesap No: 320.01", "01.03.2026", "09.03.2026", "1.234,50", "500,00", "-734,50"})
        QVERIFY2(page.contains(QString::fromUtf8(text)), text);
    // Day 1, then day 9, then day 2: the printout keeps the writing order, not the date order.
    QVERIFY(page.indexOf("01.03.2026") < page.indexOf("09.03.2026"));
    QVERIFY(page.indexOf("09.03.2026") < page.indexOf("02.03.2026"));
}

void TstStatements::dueInMonthListsEveryYear()
{
    auto& s = db_->session();
    int n = 0;
    for (const auto& [code, day, total] : QList<std::tuple<QString, QDate, double>>{{"A1", {2025, 1, 10}, 100},
                                                                                   {"A1", {2025, 1, 20}, 50},
                                                                                   {"A1", {2026, 1, 5}, 30},
                                                                                   {"B1", {2026, 1, 31}, 20},
                                                                                   {"B1", {2026, 2, 1}, 99}})
        s.exec("INSERT INTO Q_INVOICE (Fno, HESNO, HESADI, tur, tarih, vadetar, Durum, Toplam) VALUES (:f, :h, :h, "
               "'Alış', :t, :t, 'Açık', :top)",
               {{"f", QString::number(++n)}, {"h", code}, {"t", day.startOfDay()}, {"top", total}});
    // A closed invoice due in the first month; its 500 appears in no total below, so only open
    // invoices count.
    s.exec("INSERT INTO Q_INVOICE (Fno, HESNO, HESADI, tur, tarih, vadetar, Durum, Toplam) VALUES ('K', 'A1', 'A1', "
           "'Alış', :t, :t, 'Kapalı', 500)",
           {{"t", QDate(2026, 1, 3).startOfDay()}});
    QStringList rows;
    for (const auto& r : db::select(s, statements::dueInMonthQuery(1)))
        rows << QString("%1 %2 %3 %4").arg(r.text("Ay"), r.text("yil"), r.text("HESNO")).arg(r.number("Borc"));
    // A1's two invoices in the first year add up to 100 + 50 = 150. In the next year A1 and B1
    // stay apart, and the 31st still falls in the month.
    QCOMPARE(rows, QStringList({"OCAK 2025 A1 150", "OCAK 2026 A1 30", "OCAK 2026 B1 20"}));
    // Month 2 holds only B1's 99, due on the 1st.
    QCOMPARE(db::select(s, statements::dueInMonthQuery(2)).size(), size_t(1));
    // One caption per month.
    QCOMPARE(statements::monthTabCaptions().size(), 12);
}

void TstStatements::openInvoicesPeriodIncludesEndDay()
{
    auto& s = db_->session();
    // Invoice 2 is at 18:45 on the end day and must be listed; invoice 3 at midnight after the end
    // must not; invoice 4 is closed.
    for (const auto& [fno, moment, state] : QList<std::tuple<QString, QDateTime, QString>>{
             {"1", {{2026, 3, 1}, {0, 0}}, "Açık"},
             {"2", {{2026, 3, 31}, {18, 45}}, "Açık"},
             {"3", {{2026, 4, 1}, {0, 0}}, "Açık"},
             {"4", {{2026, 3, 10}, {0, 0}}, "Kapalı"}})
        s.exec("INSERT INTO Q_INVOICE (Fno, HESNO, tarih, Durum, Toplam) VALUES (:f, 'A1', :t, :d, 1)",
               {{"f", fno}, {"t", moment}, {"d", state}});
    QStringList numbers;
    for (const auto& r : db::select(s, statements::openInvoicesQuery({2026, 3, 1}, {2026, 3, 31})))
        numbers << r.text("Fno");
    QCOMPARE(numbers, QStringList({"1", "2"}));
    // A missing start or a missing end gives the same message.
    QCOMPARE(statements::checkOpenInvoicePeriod({}, {2026, 3, 1}).message(),
             QString("Başlangıç ve Bitiş Tarihi Boş Olamaz"));
    QCOMPARE(statements::checkOpenInvoicePeriod({2026, 3, 1}, {}).message(),
             QString("Başlangıç ve Bitiş Tarihi Boş Olamaz"));
}

// One item's ledger rows in March 2026 and the row its trial balance gets:
// in, out, waste, tuketim, kalan, cost, average cost.
void TstStatements::trialBalance_data()
{
    // Each move is a day offset from the 1st, the kind, in, out, waste, cost and link, with '-'
    // for no link.
    QTest::addColumn<QString>("moves");  // "day kind in out waste cost link; ..."
    QTest::addColumn<QList<double>>("expected");
    QTest::newRow("no rows") << "" << QList<double>{0, 0, 0, 0, 0, 0, 0};
    // KALAN 10 − 4 = 6, and the average cost is 20 / 4 = 5.
    QTest::newRow("10 in, 4 out, cost 20") << "2 Alış 10 0 0 0 -;5 Satış 0 4 0 20 -"
                                           << QList<double>{10, 4, 0, 0, 6, 20, 5};
    QTest::newRow("receipts only keep KALAN") << "2 Alış 10 0 0 0 -" << QList<double>{10, 0, 0, 0, 10, 0, 0};
    // Cost 20 + 6 = 26 over 4 + 2 = 6 gone out; KALAN 10 − 4 − 2 = 4. The link number leaves
    // TUKETIM at 0.
    QTest::newRow("waste with a link number") << "2 Alış 10 0 0 0 -;5 Satış 0 4 0 20 -;6 Zayi 0 0 2 6 5000"
                                              << QList<double>{10, 4, 2, 0, 4, 26, 26.0 / 6};
    // Both transfer rows are left out, so KALAN stays 10 and nothing goes out.
    QTest::newRow("transfers never count") << "2 Alış 10 0 0 0 -;3 Transfer 0 6 0 9 -;3 Transfer 6 0 0 9 -"
                                           << QList<double>{10, 0, 0, 0, 10, 0, 0};
    // Day 31 is the end day and counts; 32 is the day after and 0 the day before, so only the 3
    // counts.
    QTest::newRow("end day counts, the next does not") << "31 Alış 3 0 0 0 -;32 Alış 7 0 0 0 -;0 Alış 5 0 0 0 -"
                                                       << QList<double>{3, 0, 0, 0, 3, 0, 0};
}

void TstStatements::trialBalance()
{
    QFETCH(QString, moves);
    QFETCH(QList<double>, expected);
    auto& s = db_->session();
    addItem(s, "S1");
    addItem(s, "S2", "ET");  // an item with no rows at all
    for (const QString& m : moves.split(';', Qt::SkipEmptyParts)) {
        const QStringList p = m.split(' ');
        // Day 1 maps to the 1st, day 0 to the day before it and day 32 past the month's 31 days.
        const QDate day = QDate(2026, 3, 1).addDays(p[0].toInt() - 1);  // 0: the day before, 32: the day after
        addMove(s, "S1", day, p[1], p[2].toDouble(), p[3].toDouble(), p[4].toDouble(), p[5].toDouble(),
                p[6] == "-" ? QVariant() : QVariant(p[6].toInt()));
    }
    // A row left from an earlier run; the run must clear it, as the count of 2 below shows.
    s.exec("INSERT INTO Q_ENVANTORY (KODU) VALUES ('left over')");
    const auto result = TrialBalanceService(s).run({2026, 3, 1}, {2026, 3, 31});
    QVERIFY(result.ok());
    // The key is the number of rows written, one for each of the two items.
    QCOMPARE(result.key, qint64(2));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ENVANTORY").toInt(), 2);
    const auto row = s.selectOne("SELECT * FROM Q_ENVANTORY WHERE KODU = 'S1'");
    const QList<double> got{row->number("GIREN"), row->number("CIKAN"),  row->number("ZAYI"),
                            row->number("TUKETIM"), row->number("KALAN"), row->number("MALIYET"),
                            row->number("ORTMALIYET")};
    for (int i = 0; i < got.size(); ++i)
        QVERIFY2(qAbs(got[i] - expected[i]) < 1e-9, qPrintable(QString("figure %1: %2").arg(i).arg(got[i])));
    // ORTFIYAT is the sales total over out plus waste, or 0 when nothing went out; with Tutar at
    // twice the cost, the second row gives 40 / 4 = 10.
    if (row->number("CIKAN") + row->number("ZAYI") > 0)
        QCOMPARE(row->number("ORTFIYAT"), row->number("SATISTOPLAM") / (row->number("CIKAN") + row->number("ZAYI")));
    else
        QCOMPARE(row->number("ORTFIYAT"), 0.0);
    QCOMPARE(row->text("ADI"), QString("Stok S1"));
    QCOMPARE(row->number("AFIYAT"), 12.5);
    // An item with no rows still gets a row, with its own group and zeros rather than nulls.
    const auto empty = s.selectOne("SELECT * FROM Q_ENVANTORY WHERE KODU = 'S2'");
    QCOMPARE(empty->text("GRUP"), QString("ET"));
    for (const char* c : {"GIREN", "CIKAN", "KALAN", "ZAYI", "TUKETIM", "MALIYET", "SATISTOPLAM", "ORTMALIYET",
                          "ORTFIYAT", "KDVTUT"})
        QCOMPARE(empty->number(c), 0.0);
}

void TstStatements::trialBalanceEmptyDates_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::newRow("no start") << QDate() << QDate(2026, 3, 31);
    QTest::newRow("no end") << QDate(2026, 3, 1) << QDate();
}

void TstStatements::trialBalanceEmptyDates()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    auto& s = db_->session();
    // If the run cleared the table before checking its dates, this row would be gone.
    s.exec("INSERT INTO Q_ENVANTORY (KODU) VALUES ('kept')");
    const auto result = TrialBalanceService(s).run(start, end);
    QCOMPARE(result.message(), QString("Başlangıç ve Bitiş Tarihlerini Boş Bırakmayınız"));
    // The refusal leaves the work table as it was.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ENVANTORY").toInt(), 1);
}

// Two workstations run the trial balance at the same time, again and again:
// the work table always holds one run's rows, never two runs mixed.
void TstStatements::trialBalanceRunsQueue()
{
    auto& s = db_->session();
    // Enough items to keep one run going while the other starts.
    constexpr int kItems = 400;  // runs long enough to overlap
    for (int i = 0; i < kItems; ++i)
        addItem(s, QString("S%1").arg(i, 3, 10, QChar('0')));
    addMove(s, "S001", {2026, 3, 2}, "Alış", 10, 0);
    QStringList failures;
    QMutex failuresLock;
    // end is captured by value because the thread runs after this lambda returns. The rest is
    // captured by reference and outlives the threads, since both are waited on below.
    auto workstation = [&](const QDate& end) {
        return QThread::create([&, end] {
            try {
                // Each thread opens its own session and does not use the test's.
                auto own = db_->openAnother();
                TrialBalanceService trial(*own);
                // Whatever the other workstation is doing, the table holds
                // one whole run once this one is done.
                for (int i = 0; i < 8; ++i)
                    if (trial.run({2026, 3, 1}, end).key != kItems ||
                        own->scalar("SELECT COUNT(*) FROM Q_ENVANTORY").toInt() != kItems)
                        throw db::Error("runs mixed in the work table");
            } catch (const db::Error& e) {
                // Both threads may append a failure, so the list is guarded.
                QMutexLocker lock(&failuresLock);
                failures << e.text();
            }
        });
    };
    // Different end days, so the two runs differ in content.
    std::unique_ptr<QThread> a(workstation({2026, 3, 31}));
    std::unique_ptr<QThread> b(workstation({2026, 3, 1}));
    a->start();
    b->start();
    // Both threads must finish before the failures are read and before the captured locals go out
    // of scope.
    a->wait();
    b->wait();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(" | ")));
    // Afterwards there is exactly one row per item code.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ENVANTORY").toInt(), kItems);
    QCOMPARE(s.scalar("SELECT COUNT(DISTINCT KODU) FROM Q_ENVANTORY").toInt(), kItems);
}

void TstStatements::setBasedRunsEqualReferencesOnDemo()
{
    auto& s = db_->session();
    pos::DemoScale scale;
    scale.days = 8;
    scale.billsPerDay = 30;
    scale.lastDay = QDate(2026, 3, 8);
    // A fixed seed, so the demo data is the same on every run.
    scale.seed = 11;
    pos::buildDemo(s, scale);
    // A group listed twice: the item list takes the stock row's category,
    // first by key among equals. Every item's category is the item list's.
    s.exec("INSERT INTO Q_GRUPS (GRUP, CATEGORY, STOK) VALUES ('Kırmızı Et', 'Mutfak', 0), ('Kırmızı Et', 'Et', 1), "
           "('Beyaz Et', 'Kümes', 1)");

    const QDate start(2026, 3, 2), end(2026, 3, 6);
    // Computed before the set-based run; it reads only the ledger and the stock list, not the work
    // table.
    const auto expected = testsupport::referenceTrialBalance(s, start, end);
    // More than 100 items, so the comparison covers a broad set.
    QVERIFY(expected.size() > 100);
    QCOMPARE(TrialBalanceService(s).run(start, end).key, qint64(expected.size()));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ENVANTORY e JOIN Q_STOKLIST l ON l.KODU = e.KODU WHERE "
                      "COALESCE(e.CATEGORY, '-') <> COALESCE(l.CATEGORY, '-')")
                 .toInt(),
             0);
    // Some rows of that group must still carry 'Yiyecek', a category neither inserted row has.
    QVERIFY(s.scalar("SELECT COUNT(*) FROM Q_ENVANTORY WHERE GRUP = 'Kırmızı Et' AND CATEGORY = 'Yiyecek'").toInt() > 0);
    int moved = 0;
    // A relative tolerance with a floor of 1: a figure of 5000 may differ by 5e-6, while small
    // figures are held to 1e-9.
    const auto near = [](double a, double b) { return qAbs(a - b) <= 1e-9 * std::max(1.0, qAbs(b)); };
    for (const auto& r : s.select("SELECT * FROM Q_ENVANTORY")) {
        // A code missing from the reference would get all-zero figures from the default
        // TrialFigures.
        const auto f = expected.value(r.text("KODU"));
        const QList<std::pair<const char*, double>> figures{
            {"GIREN", f.giren},       {"CIKAN", f.cikan}, {"ZAYI", f.zayi},           {"TUKETIM", 0},
            {"MALIYET", f.maliyet},   {"SATISTOPLAM", f.satis}, {"KDVTUT", f.kdv},    {"KALAN", f.kalan},
            {"ORTMALIYET", f.ortMaliyet}, {"ORTFIYAT", f.ortFiyat}};
        for (const auto& [column, value] : figures)
            QVERIFY2(near(r.number(column), value),
                     qPrintable(QString("%1 %2: %3 <> %4").arg(r.text("KODU"), column).arg(r.number(column)).arg(value)));
        // Counts items whose averages were actually divided, so the check below proves the
        // averages were exercised.
        moved += f.cikan + f.zayi > 0;
    }
    QVERIFY(moved > 20);

    // The refresh: the card-by-card form first, then the one statement over
    // totals scrambled in between.
    testsupport::referenceBalanceRefresh(s);
    // A snapshot of the card-by-card result, to compare with the one-statement result.
    QMap<QString, QList<double>> cards;
    for (const auto& r : s.select("SELECT HESNO, Borc, Alacak, Bakiye FROM Q_CUSTOMER"))
        cards.insert(r.text("HESNO"), {r.number("Borc"), r.number("Alacak"), r.number("Bakiye")});
    QVERIFY(cards.size() > 10);
    // Every card is scrambled, so the refresh must write each one, and cards without movements
    // must go back to 0.
    s.exec("UPDATE Q_CUSTOMER SET Borc = 1, Alacak = 2, Bakiye = 3");
    accounts::AccountCardService(s).refreshBalances();
    int withMovements = 0;
    for (const auto& r : s.select("SELECT HESNO, Borc, Alacak, Bakiye FROM Q_CUSTOMER")) {
        const auto v = cards.value(r.text("HESNO"));
        QVERIFY2(near(r.number("Borc"), v[0]) && near(r.number("Alacak"), v[1]) && near(r.number("Bakiye"), v[2]),
                 qPrintable(r.text("HESNO")));
        // Counts cards with movements, so the check below proves the comparison covered real sums.
        withMovements += v[0] != 0 || v[1] != 0;
    }
    QVERIFY(withMovements > 5);
}

QTEST_MAIN(TstStatements)
#include "tst_statements.moc"
