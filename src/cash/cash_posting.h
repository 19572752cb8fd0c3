#pragma once

#include "core/outcome.h"
#include "db/query.h"
#include "db/session.h"

#include <QDate>
#include <QString>
#include <optional>

namespace cash {

// The two cash books. They have the same layout; each posts its collections
// and payments to the account movements with CARIHESAP_ID = its own KAYIT_NO,
// and the desk book numbers its rows from 1 000 000 001 on, so a number never
// names a row of both books.
enum class CashBook {
    General,  // Q_KASA, Q_KASA_DETAY: every desk
    Desk,     // Q_KASA2, Q_KASA_DETAY2: the desk a cashier opens with its code
};
QString rowsTable(CashBook book);   // Q_KASA_DETAY / Q_KASA_DETAY2
QString desksTable(CashBook book);  // Q_KASA / Q_KASA2

// A collection from or a payment to an account.
enum class CashKind {
    Collection,  // "Tahsilat": money into the desk, the account is credited
    Payment,     // "Tediye": money out of the desk, the account is debited
};
QString kindText(CashKind kind);  // "Tahsilat" / "Tediye"

struct CashEntry {
    QString desk;          // KASAADI: every cash row names its desk by name (HESADI)
    QString account;       // the account's HESNO (AHESAP)
    QString accountName;   // HESADI of the account (AADI)
    QString accountGroup;  // Grup of the account (AGRUP)
    QString paymentType;   // Q_odemetipi
    QDate date;            // empty: today
    QString time;          // "hh:mm:ss"; empty or "00:00:00": now
    QString detail;        // Detay
    std::optional<double> amount;
};

struct ExpenseEntry {
    QString desk;
    QString place;  // MASRAFYERI, written in AADI
    QString paymentType;
    QDate date;
    QString time;
    QString detail;
    std::optional<double> amount;
};

// A document's cash settlement: the cash row an invoice or waybill writes
// when it is paid (its account row is the document's own).
struct SettlementEntry {
    QString documentKey;  // FDETAY
    QString desk;
    QString account;
    QString accountName;
    QString accountGroup;
    QString paymentType;
    QDate date;
    QString time;
    QString detail;  // printed number + "  Fatura Ödeme" / "  Irsaliye Ödeme"
    double out = 0;  // Borc: money out of the desk
    double in = 0;   // Alacak: money into the desk
};

// Writes the cash rows of both books and their account postings. A
// collection or payment and its posting are written and removed together in
// one unit of work; a desk's balance is never stored, only summed.
class CashPostingService {
public:
    explicit CashPostingService(db::Session& session) : session_(session) {}

    // A new collection or payment and its account posting ("<desk>  Kasa
    // Tahsilat" crediting, "<desk>  Kasa Tediye" debiting the account). Refused
    // with "Gerekli Alanları Boş Bırakmayınız !!!" when the desk, the account
    // or the amount is empty. The key is the cash row's KAYIT_NO.
    core::Outcome enter(CashBook book, CashKind kind, const CashEntry& entry);
    // Replaces cash row `number` (and its posting) by a new row: a change
    // gets a new number, the key.
    core::Outcome change(CashBook book, qint64 number, CashKind kind, const CashEntry& entry);
    // Deletes a cash row and its account posting. With a user name the
    // deletion is written to the audit log: the row's day, the time, "<desk>
    // DAN Silindi", the user, the amount and "<account name>  <kind>".
    void remove(CashBook book, qint64 number, const QString& auditUser = {});

    // An expense (CARIHESAP_ID 0, the place in AADI); no account posting.
    // Refused when the desk, the place or the amount is empty.
    core::Outcome expense(CashBook book, const ExpenseEntry& entry);
    // Deletes an expense row; with a user name logged ("Silindi", the amount,
    // the place).
    void removeExpense(CashBook book, qint64 number, const QString& auditUser = {});

    // A transfer of `amount` from one desk to another: the giving row pays it
    // out, the receiving row takes it in, both carrying the transfer number
    // (DOVIZ_ID, the key) and the other desk's name in AADI. Both rows are
    // written in one unit of work; the transfer number is the first row's own
    // KAYIT_NO, so it is unique whoever else writes at the same moment. The
    // transfer window writes the receiving row first, the day-end the giving
    // row.
    enum class FirstRow { Giving, Receiving };
    core::Outcome transfer(CashBook book, const QString& from, const QString& to, const QString& paymentType,
                           const QDate& date, const QString& time, const QString& detail, double amount,
                           FirstRow first = FirstRow::Giving);
    void removeTransfer(CashBook book, qint64 transferNumber);

    // A document's settlement rows (general book), replaced by each save of
    // the document and removed with it.
    qint64 settle(const SettlementEntry& entry);
    int removeSettlement(const QString& documentKey);

    // Σ Alacak − Σ Borc of a desk's rows; of one payment type and of one day
    // when given.
    double balance(CashBook book, const QString& desk, const QString& paymentType = {},
                   const std::optional<QDate>& day = std::nullopt);

private:
    qint64 insertRow(CashBook book, CashKind kind, const CashEntry& entry);
    void deleteRow(CashBook book, qint64 number);
    void audit(const QDate& day, const QString& reason, const QString& user, double total, const QString& item);

    db::Session& session_;
};

// The lists of a desk's rows, the same for both books; parameters: `desk`
// (empty: every desk) and `day` (a QDate; none: every day). Rows by KAYIT_NO.
// Collections: Borc = 0 and not an expense (the receiving row of a transfer
// too); payments: Alacak = 0 and not an expense (the giving row too);
// expenses: CARIHESAP_ID set.
db::Query collectionsQuery(CashBook book, const QVariantMap& params);
db::Query paymentsQuery(CashBook book, const QVariantMap& params);
db::Query expensesQuery(CashBook book, const QVariantMap& params);
// Per desk and payment type: Borc, Alacak and Bakiye = Σ Alacak − Σ Borc;
// with `day`, of that day only.
db::Query balancesQuery(CashBook book, const QVariantMap& params);

}  // namespace cash
