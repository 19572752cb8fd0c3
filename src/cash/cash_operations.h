#pragma once

#include "cash/cash_posting.h"
#include "core/outcome.h"
#include "db/query.h"
#include "db/row.h"
#include "db/session.h"

#include <QDate>
#include <QString>
#include <optional>

namespace cash {

// The boxes of a cash entry window as typed: the account is the picked row
// of the account list (its HESNO, never looked up again by its name, which
// may repeat), the amount the typed text.
struct CashEntryForm {
    QString desk;
    QString account;  // HESNO of the picked account
    QString accountName;
    QString accountGroup;
    QString paymentType;
    QDate date;    // invalid: today
    QString time;  // "00:00:00" or empty: the moment of saving
    QString detail;
    QString amount;                 // as typed
    std::optional<CashKind> kind;  // "Tahsilat" / "Tediye"; none chosen
};

struct ExpenseForm {
    QString desk;
    QString place;
    QString paymentType;
    QDate date;
    QString time;
    QString detail;
    QString amount;
    bool paymentTypeNeeded = false;  // the expenses grid needs one
};

struct TransferForm {
    QString from;  // "Kasa dan"
    QString to;    // "Kasa ya"
    QString paymentType;
    QDate date;
    QString time;
    QString detail;
    QString amount;
};

// The commands of the cash windows of one book: entries with their account
// postings, expenses, desk-to-desk transfers and (general book) the day-end
// handover. Every command checks everything first and writes in one unit of
// work, so a refused or failed command leaves nothing behind.
class CashOperations {
public:
    CashOperations(db::Session& session, CashBook book) : session_(session), book_(book) {}

    CashBook book() const { return book_; }

    // Saves an entry: a new row (no number) or the replacement of row
    // `number` (the row and its posting deleted, a new row with a new number
    // written; a number whose row is gone just adds a new row). The key is the
    // new row's KAYIT_NO. Refusals: "Gerekli Alanları Boş Bırakmayınız !!!"
    // (desk, account or amount empty), "Tahsilat yada Tediye Seçilmedi", an
    // amount that is not a number, a document's settlement row.
    core::Outcome save(std::optional<qint64> number, const CashEntryForm& form);
    // Deletes a collection or payment and its posting, logged for `user`.
    core::Outcome remove(qint64 number, const QString& user);

    // An expense row (CARIHESAP_ID 0, the place in AADI, no posting).
    core::Outcome expense(const ExpenseForm& form);
    // Changes an expense typed over in the expenses grid (general book).
    core::Outcome changeExpense(qint64 number, const ExpenseForm& form);
    // Deletes an expense, logged for `user`; "Hiç Kayıt Seçilmedi" without one.
    core::Outcome removeExpense(std::optional<qint64> number, const QString& user);

    // A transfer typed in the transfer window: the receiving row first, the
    // transfer number (the key) that row's KAYIT_NO. An empty description is
    // "Kasa Devir"; both desks and the amount are needed; the desks differ.
    core::Outcome transfer(const TransferForm& form);
    // Deletes every row of transfer `number`; nothing without a number.
    int removeTransfer(std::optional<qint64> number);

    // One row of the book; none when it is gone.
    std::optional<db::Row> row(qint64 number);
    // The receipt's dataset ("dekontkasa"): the row `number`.
    db::Query receiptQuery(qint64 number) const;
    // The desk of the desk book whose code is `code`; none for an empty or
    // wrong code.
    std::optional<db::Row> deskByCode(const QString& code);
    // The desks of the desk book, edited in place on its first page: a desk
    // needs a name, one name names one desk, and a renamed desk takes its
    // rows along. The key is the desk's KASA_ID.
    core::Outcome saveDesk(std::optional<qint64> id, const QString& name, const QString& note, const QString& code);
    void removeDesk(qint64 id);

    // The balance pages: per desk and payment type over all days
    // ("Kasalar Genel Durum"), of one day ("Günlük Durum"), per day and
    // payment type ("Tarih"), per month (desk book, "AylıkDurum"); with `desk`
    // of that desk only.
    db::Query overallQuery(const QString& desk = {}) const;
    db::Query dailyQuery(const QDate& day, const QString& desk = {}) const;
    db::Query byDateQuery() const;
    db::Query monthlyQuery(const QString& desk) const;
    // Every row of the book, of one day when given ("Kasa Sorgu").
    db::Query allRowsQuery(const std::optional<QDate>& day) const;

private:
    core::Outcome refuseDocumentRow(qint64 number);

    db::Session& session_;
    CashBook book_;
};

// The day-end handover of the general book over the shared sheet Q_KASA_GN.
class DayEndService {
public:
    explicit DayEndService(db::Session& session) : session_(session) {}

    // Rebuilds the sheet in one unit of work that locks it: one row per desk
    // and payment type (all dates, "KREDI" left out) with today's date; what
    // was typed on it before is gone. Returns the number of rows.
    int rebuildSheet(const QDate& today);
    db::Query sheetQuery() const;
    // What the user typed on a sheet row: the receiving desk and the amount.
    core::Outcome setSheetRow(qint64 id, const QString& desk, const std::optional<double>& amount);

    // "Gün Sonu / Devir": every sheet row with an amount other than 0 hands
    // it over to its receiving desk as a transfer pair (the giving row first);
    // the day's history is replaced by one row per desk and payment type with
    // the day's totals, the amount handed over and yesterday's one carried.
    // All or nothing, in one unit of work. Refused with "Kasalar Aynı Olamaz"
    // when a row names its own desk, and when a row with an amount names no
    // receiving desk.
    core::Outcome run(const QDate& today);

private:
    void lockSheet();

    db::Session& session_;
};

}  // namespace cash
