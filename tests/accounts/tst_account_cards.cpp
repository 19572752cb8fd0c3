// The account cards, their stored totals, the monthly charge run, the
// picker's search and the account postings, on the engine under test.
#include "accounts/account_cards.h"
#include "accounts/account_posting.h"
#include "demo.h"
#include "test_db.h"

#include <QtTest>

using accounts::AccountCardService;
using accounts::AccountLink;
using accounts::AccountMovement;
using accounts::AccountPostingService;
using testsupport::TestDatabase;

namespace {

// A card record with just the code, name and group columns; callers add further columns as each
// test needs.
core::Record card(const QString& code, const QString& name, const QString& group = QStringLiteral("Müşteri"))
{
    core::Record r;
    r.set("HESNO", code);
    r.set("HESADI", name);
    r.set("Grup", group);
    return r;
}

// One movement for an account on a fixed date and time, with the amounts given as debit and then
// credit.
AccountMovement movement(const QString& code, double debit, double credit)
{
    AccountMovement m;
    m.account = code;
    m.name = code;
    m.date = QDate(2026, 3, 1);
    m.time = "10:00:00";
    m.detail = "Alış Faturası";
    m.amounts = {debit, credit};
    return m;
}

}  // namespace

class TstAccountCards : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void creditLimitAndRequiredFields_data();
    void creditLimitAndRequiredFields();
    void deleteNeedsZeroStoredBalance();
    void refreshWritesTotalsFromMovements();
    void monthlyChargeRunTwice();
    void pickerSearchByPrefix_data();
    void pickerSearchByPrefix();
    void documentSigns_data();
    void documentSigns();
    void postingsByTheirOwnLink();
    void debtTotalOnDemoEqualsMovementSums();

private:
    std::unique_ptr<TestDatabase> db_;
};

void TstAccountCards::init()
{
    // Each test function starts from a fresh database, which cleanup drops again.
    db_ = TestDatabase::fresh();
}

void TstAccountCards::cleanup()
{
    db_.reset();
}

void TstAccountCards::creditLimitAndRequiredFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QVariant>("limit");
    QTest::addColumn<QString>("message");  // empty: stored
    QTest::addColumn<double>("stored");
    // An empty or zero limit is expected to be stored as -1 and a positive limit kept; rows with a
    // message expect the save refused and no card written.
    QTest::newRow("empty limit") << "Ali"
                                 << "Müşteri" << QVariant() << "" << -1.0;
    QTest::newRow("zero limit") << "Ali"
                                << "Müşteri" << QVariant(0.0) << "" << -1.0;
    QTest::newRow("a limit") << "Ali"
                             << "Müşteri" << QVariant(2500.0) << "" << 2500.0;
    QTest::newRow("no name") << ""
                             << "Müşteri" << QVariant(100.0) << "Hesap Adı Boş Olamaz !!!" << 0.0;
    QTest::newRow("blank name") << "  "
                                << "Müşteri" << QVariant() << "Hesap Adı Boş Olamaz !!!" << 0.0;
    QTest::newRow("no group") << "Ali"
                              << "" << QVariant() << "Cari Grubu Boş Olamaz !!!" << 0.0;
    // With both the name and the group empty, the name message is the one expected, so the name is
    // checked before the group.
    QTest::newRow("neither") << ""
                             << "" << QVariant() << "Hesap Adı Boş Olamaz !!!" << 0.0;
}

void TstAccountCards::creditLimitAndRequiredFields()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(QVariant, limit);
    QFETCH(QString, message);
    QFETCH(double, stored);
    AccountCardService cards(db_->session());
    core::Record r = card("120.01", name, group);
    r.set("ustlimit", limit);
    // A nullopt key makes the save an insert; the outcome carries the new card's key.
    const core::Outcome result = cards.save(std::nullopt, r);
    if (!message.isEmpty()) {
        QCOMPARE(result.message(), message);
        // Each of these refusals is expected to be a Warning with the same caption.
        QCOMPARE(result.refusal->caption, QString("D I K K A T ..."));
        QCOMPARE(result.refusal->style, core::Refusal::Style::Warning);
        QCOMPARE(cards.cards().size(), 0);
        return;
    }
    QVERIFY(result.ok());
    const auto row = cards.card(result.key);
    QCOMPARE(row->number("ustlimit"), stored);
    QCOMPARE(row->date("bastar"), QDate::currentDate());  // registered today
    // A change keeps the rule.
    r.set("ustlimit", 0.0);
    QVERIFY(cards.save(result.key, r).ok());
    QCOMPARE(cards.card(result.key)->number("ustlimit"), -1.0);
}

void TstAccountCards::deleteNeedsZeroStoredBalance()
{
    AccountCardService cards(db_->session());
    AccountPostingService postings(db_->session());
    const qint64 id = cards.save(std::nullopt, card("320.01", "Hal Ticaret", "Tedarikçi")).key;
    // The supplier card gets a bank row, which the final removal must delete with the card.
    core::Record bank;
    bank.set("banka", "Ziraat");
    bank.set("iban", "TR00 0001");
    QVERIFY(cards.saveBank(std::nullopt, "320.01", bank).ok());
    // A 1500 credit against the card shows as a stored balance of -1500 only once refreshBalances
    // has written it.
    postings.post(AccountLink::Invoice, "F1", movement("320.01", 0, 1500));
    cards.refreshBalances();
    QCOMPARE(cards.card(id)->number("Bakiye"), -1500.0);

    // Deletion is refused with an Information refusal, unlike the Warning of a bad save, and the
    // card stays.
    const core::Outcome refused = cards.remove(id);
    QCOMPARE(refused.message(), QString("Cari Kaydın Hareketi \r\nBulundu Silemezsiniz!!!"));
    QCOMPARE(refused.refusal->caption, QString("D I K K A T ..."));
    QCOMPARE(refused.refusal->style, core::Refusal::Style::Information);
    QVERIFY(cards.card(id));

    // The stored balance decides: with the movement gone but the totals not
    // refreshed, the card is still refused; after the refresh it goes, its
    // bank details with it.
    postings.remove(AccountLink::Invoice, "F1");
    QVERIFY(!cards.remove(id).ok());
    cards.refreshBalances();
    QCOMPARE(cards.card(id)->number("Bakiye"), 0.0);
    QVERIFY(cards.remove(id).ok());
    QVERIFY(!cards.card(id));
    QCOMPARE(cards.bankRows("320.01").size(), 0);
}

void TstAccountCards::refreshWritesTotalsFromMovements()
{
    auto& s = db_->session();
    AccountCardService cards(s);
    AccountPostingService postings(s);
    const qint64 a = cards.save(std::nullopt, card("120.01", "Ayşe")).key;
    const qint64 b = cards.save(std::nullopt, card("120.02", "Mehmet")).key;
    // Card b is given stale totals directly, to show the refresh overwrites them although b has no
    // movements.
    s.exec("UPDATE Q_CUSTOMER SET Borc = 9, Alacak = 4, Bakiye = 5 WHERE CARIHESAP_ID = :id", {{"id", b}});
    postings.post(AccountLink::Invoice, "S1", movement("120.01", 300, 0));
    postings.post(AccountLink::CashRow, 17, movement("120.01", 0, 120.5));
    postings.post(AccountLink::Invoice, "X", movement("999.99", 50, 0));  // a code without a card
    // With movements only on 120.01 and on a code without a card, refreshBalances reports 1; card
    // b's stale totals are zeroed all the same.
    QCOMPARE(cards.refreshBalances(), 1);
    const auto ra = cards.card(a);
    QCOMPARE(ra->number("Borc"), 300.0);
    QCOMPARE(ra->number("Alacak"), 120.5);
    // The balance is debit minus credit, 300 - 120.5 = 179.5, and matches the posting service's
    // own balance for the code.
    QCOMPARE(ra->number("Bakiye"), 179.5);
    QCOMPARE(ra->number("Bakiye"), postings.balance("120.01"));
    // A card without movements has nothing to show.
    QCOMPARE(cards.card(b)->number("Bakiye"), 0.0);
    QCOMPARE(cards.card(b)->number("Borc"), 0.0);
}

void TstAccountCards::monthlyChargeRunTwice()
{
    auto& s = db_->session();
    AccountCardService cards(s);
    // Saves a personnel card with a charge letter, an active flag and an amount; the checks below
    // show letter B leading to a debit row and A to a credit row.
    auto charged = [&](const QString& code, const QString& letter, bool active, double amount) {
        core::Record r = card(code, "Kart " + code, "Personel");
        r.set("borclandirma", letter);
        r.set("aktif", active);
        r.set("maas", amount);
        QVERIFY(cards.save(std::nullopt, r).ok());
    };
    charged("P1", "B", true, 1000);
    charged("P2", "A", true, 250.5);
    charged("P3", "", true, 700);    // no letter: left out although active
    charged("P4", "B", false, 800);  // not active
    const QDate today(2026, 12, 13);
    const QString month = AccountCardService::chargeMonth(today);
    // chargeMonth names the month of the date; for 13 December it gives Aralık, which the charge
    // rows carry in Islem.
    QCOMPARE(month, QString("Aralık"));
    // Last year's run of the same month, and another writer's row.
    s.exec(
        "INSERT INTO Q_CUSTOMER_DETAILS (HESNO, Tarih, Saat, Islem, Borc, Alacak) VALUES ('P1', "
        "'2025-12-10 00:00:00', '12:00:00', 'Aralık', 900, 0)");
    AccountPostingService(s).post(AccountLink::Invoice, "F9", movement("P1", 10, 0));

    // Run twice, the charge reports 2 both times and the query below finds just 2 rows this year,
    // so a second run on the same day adds no duplicates; P3 without a letter and the inactive P4
    // are left out.
    QCOMPARE(cards.monthlyCharge(today), 2);
    QCOMPARE(cards.monthlyCharge(today), 2);

    // The date bound keeps the seeded row of the previous year out; ordering by HESNO puts P1
    // before P2.
    const auto rows =
        s.select("SELECT * FROM Q_CUSTOMER_DETAILS WHERE Islem = 'Aralık' AND Tarih >= '2026-01-01' ORDER BY HESNO");
    QCOMPARE(rows.size(), 2);
    const auto& debit = rows[0];
    QCOMPARE(debit.text("HESNO"), QString("P1"));
    QCOMPARE(debit.text("HESADI"), QString("Kart P1"));
    QCOMPARE(debit.text("Grup"), QString("Personel"));
    // The row's time is expected to be 12:00:00 and its date the day passed to the run.
    QCOMPARE(debit.text("Saat"), QString("12:00:00"));
    QCOMPARE(debit.date("Tarih"), today);
    QCOMPARE(debit.text("Detay"), QString("Aralık..Borclandırma"));
    QCOMPARE(debit.text("Q_odemetipi"), QString("Borc"));
    QCOMPARE(debit.number("Borc"), 1000.0);
    QCOMPARE(debit.number("Alacak"), 0.0);
    const auto& credit = rows[1];
    QCOMPARE(credit.text("HESNO"), QString("P2"));
    QCOMPARE(credit.text("Detay"), QString("Aralık..Alacaklandırma"));
    QCOMPARE(credit.text("Q_odemetipi"), QString("Alacak"));
    QCOMPARE(credit.number("Borc"), 0.0);
    QCOMPARE(credit.number("Alacak"), 250.5);
    // Last December and the invoice stay.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE Tarih < '2026-01-01'").toInt(), 1);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS WHERE fno = 'F9'").toInt(), 1);
}

void TstAccountCards::pickerSearchByPrefix_data()
{
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    // The search matches only from the start of the name, takes an apostrophe as typed, pairs
    // dotted and dotless i with their own capitals, and treats % and _ as plain characters, so A_i
    // finds no Ali.
    QTest::newRow("apostrophe") << true << "Ali'n" << QStringList{"Ali'nin Lokantası"};
    QTest::newRow("start only") << true << "lok" << QStringList{};
    QTest::newRow("dotted capital typed small") << true << "izm" << QStringList{"İzmir Balık"};
    QTest::newRow("dotted capital typed") << true << "İZM" << QStringList{"İzmir Balık"};
    QTest::newRow("dotless typed small") << true << "ıs" << QStringList{"Istakoz Evi", "ısırgan Çay"};
    QTest::newRow("dotless capital") << true << "IS" << QStringList{"Istakoz Evi", "ısırgan Çay"};
    QTest::newRow("percent is a letter") << true << "%" << QStringList{"%50 İndirim"};
    QTest::newRow("underscore is a letter") << true << "A_i" << QStringList{};
    // An empty search returns every card.
    QTest::newRow("nothing typed") << true << ""
                                   << QStringList{"%50 İndirim", "Ali'nin Lokantası", "Istakoz Evi", "İzmir Balık",
                                                  "ısırgan Çay"};
    // By accounting code, 120.0 matches the two 120.0x codes and neither 100 nor the 320 codes.
    QTest::newRow("accounting code") << false << "120.0" << QStringList{"Ali'nin Lokantası", "İzmir Balık"};
}

void TstAccountCards::pickerSearchByPrefix()
{
    QFETCH(bool, byName);
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    AccountCardService cards(db_->session());
    // Each card's code is also saved as its accounting code, so the code search runs over the same
    // cards.
    const QList<QPair<QString, QString>> names{{"İzmir Balık", "120.01"},
                                               {"Ali'nin Lokantası", "120.02"},
                                               {"Istakoz Evi", "320.01"},
                                               {"ısırgan Çay", "320.02"},
                                               {"%50 İndirim", "100"}};
    for (const auto& [name, code] : names) {
        core::Record r = card(code, name);
        r.set("muhasebekodu", code);
        QVERIFY(cards.save(std::nullopt, r).ok());
    }
    QStringList got;
    for (const auto& r : cards.search(
             byName ? AccountCardService::SearchBy::Name : AccountCardService::SearchBy::AccountingCode, typed))
        got << r.text("HESADI");
    // Both lists are sorted, so only the set of names found is compared, not the order of the
    // results.
    got.sort();
    found.sort();
    QCOMPARE(got, found);
}

void TstAccountCards::documentSigns_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<double>("debit");
    QTest::addColumn<double>("credit");
    using K = accounts::DocumentKind;
    // For an amount of 100, purchases and received returns go to credit, sales and sent returns to
    // debit, and a document paid at once books both sides, netting to zero.
    QTest::newRow("purchase") << int(K::Purchase) << false << 0.0 << 100.0;
    QTest::newRow("sale") << int(K::Sale) << false << 100.0 << 0.0;
    QTest::newRow("return received") << int(K::ReturnReceived) << false << 0.0 << 100.0;
    QTest::newRow("return sent") << int(K::ReturnSent) << false << 100.0 << 0.0;
    QTest::newRow("purchase paid at once") << int(K::Purchase) << true << 100.0 << 100.0;
    QTest::newRow("sale paid at once") << int(K::Sale) << true << 100.0 << 100.0;
}

void TstAccountCards::documentSigns()
{
    QFETCH(int, kind);
    QFETCH(bool, paid);
    QFETCH(double, debit);
    QFETCH(double, credit);
    const auto a = accounts::documentAmounts(accounts::DocumentKind(kind), 100, paid);
    QCOMPARE(a.debit, debit);
    QCOMPARE(a.credit, credit);
}

void TstAccountCards::postingsByTheirOwnLink()
{
    auto& s = db_->session();
    AccountPostingService postings(s);
    // The same value in several link columns: each writer touches only its own.
    const qint64 key = postings.post(AccountLink::CashRow, 5, movement("A", 0, 10));
    QVERIFY(key > 0);
    // post returns the new row's key, which is the highest KAYIT_NO in the table right afterwards.
    QCOMPARE(s.scalar("SELECT MAX(KAYIT_NO) FROM Q_CUSTOMER_DETAILS").toLongLong(), key);
    postings.post(AccountLink::Offset, 5, movement("A", 20, 0));
    postings.post(AccountLink::Invoice, "5", movement("A", 0, 30));
    postings.post(AccountLink::Waybill, "5", movement("A", 0, 40));
    // The balance is debit minus credit: 20 - 10 - 30 - 40 = -60.
    QCOMPARE(postings.balance("A"), 20.0 - 10 - 30 - 40);

    // replace swaps the invoice's single row for two rows of 35 and 1 and leaves the rows of the
    // other links alone.
    postings.replace(AccountLink::Invoice, "5", {movement("A", 0, 35), movement("A", 0, 1)});
    QCOMPARE(postings.movements(AccountLink::Invoice, "5").size(), 2);
    QCOMPARE(postings.remove(AccountLink::Offset, 5), 1);
    QCOMPARE(postings.remove(AccountLink::Invoice, ""), 0);  // an empty link removes nothing
    QCOMPARE(postings.movements(AccountLink::CashRow, 5).size(), 1);
    QCOMPARE(postings.movements(AccountLink::Waybill, "5").size(), 1);
    // With the offset's 20 debit removed and the invoice now 36, the balance is -10 - 36 - 40 =
    // -86.
    QCOMPARE(postings.balance("A"), -10.0 - 36 - 40);
}

void TstAccountCards::debtTotalOnDemoEqualsMovementSums()
{
    auto& s = db_->session();
    // A small demo of six days with 30 bills each, ending on a fixed day and built from a fixed
    // seed.
    pos::DemoScale scale;
    scale.days = 6;
    scale.billsPerDay = 30;
    scale.lastDay = QDate(2026, 3, 6);
    scale.seed = 5;
    pos::buildDemo(s, scale);
    // Per account, the view's figures are the sums of the account rows.
    const auto mismatched = s.select(
        "SELECT t.HESNO, t.Borc, t.Alacak, t.Bakiye, x.b, x.a FROM Q_CUSTOMER_debt_total t "
        "LEFT JOIN (SELECT HESNO, SUM(COALESCE(Borc, 0)) AS b, SUM(COALESCE(Alacak, 0)) AS a "
        "FROM Q_CUSTOMER_DETAILS GROUP BY HESNO) x ON x.HESNO = t.HESNO "
        "WHERE x.HESNO IS NULL OR abs(t.Borc - x.b) > 0.005 OR abs(t.Alacak - x.a) > 0.005 "
        "OR abs(t.Bakiye - (x.b - x.a)) > 0.005");
    // The left join leaves x null for a view account without detail rows, which counts as a
    // mismatch; differences up to 0.005 are tolerated, and on failure the first offending account
    // code is reported.
    QVERIFY2(mismatched.empty(), qPrintable(mismatched.empty() ? QString() : mismatched[0].text("HESNO")));
    const int accounts = s.scalar("SELECT COUNT(DISTINCT HESNO) FROM Q_CUSTOMER_DETAILS").toInt();
    QVERIFY(accounts > 10);
    // The view must have one row for each account with detail rows, and the demo must produce more
    // than 10 such accounts.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER_debt_total").toInt(), accounts);
    // The demo's stored totals are the refresh's, and agree with the view.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER c JOIN Q_CUSTOMER_debt_total t ON t.HESNO = c.HESNO "
                      "WHERE abs(c.Bakiye - t.Bakiye) > 0.005")
                 .toInt(),
             0);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TstAccountCards)
#include "tst_account_cards.moc"
