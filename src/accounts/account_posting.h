#pragma once

#include "db/session.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace accounts {

// Every account movement row has two amounts: Borc, what the account owes
// the business (a sale on account, a monthly charge, a payment made to the
// account), and Alacak, what the business owes the account (a purchase on
// account, a payment received, a monthly credit). An account's balance is
// Σ Borc − Σ Alacak of its rows: positive, a receivable; negative, a payable.
// A document paid at once is one row with its total on both sides, so that it
// shows in the account's history without moving the balance.
struct Amounts {
    double debit = 0;   // Borc
    double credit = 0;  // Alacak
};

// The document kinds and what their totals do to the account.
enum class DocumentKind {
    Purchase,        // "Alış": the business owes the supplier
    ReturnReceived,  // "İade Gelen": goods a customer brought back, owed to the customer
    Sale,            // "Satış": the customer owes the business
    ReturnSent,      // "İade Edilen": goods sent back to a supplier, owed by the supplier
};
// The amounts of a document's account row; `paidAtOnce` puts the total on
// both sides.
Amounts documentAmounts(DocumentKind kind, double total, bool paidAtOnce);
// "Alış", "İade Gelen", "Satış", "İade Edilen".
QString documentKindText(DocumentKind kind);

// One account movement (a row of Q_CUSTOMER_DETAILS) as a writer hands it over.
struct AccountMovement {
    QString account;      // HESNO
    QString name;         // HESADI
    QString group;        // Grup, the account's group at the time
    QDate date;           // Tarih
    QString time;         // Saat, "hh:mm:ss"
    QString detail;       // Detay
    QString operation;    // Islem
    QString paymentType;  // Q_odemetipi
    Amounts amounts;
};

// The column by which the writer of a movement finds its rows again.
enum class AccountLink {
    Invoice,   // fno: the invoice's document key
    Waybill,   // irsno: the waybill's document key
    CashRow,   // CARIHESAP_ID: the cash row's KAYIT_NO (either cash book)
    Offset,    // mahsup: the offsetting entry's M_ID
    Operation  // Islem: the monthly run's month
};

// Writes and removes the account movements of the documents, the cash
// desks, the offsetting entries and the point-of-sale stand-in. Each call
// joins the caller's transaction when there is one, so that a document and
// its account rows are written together.
class AccountPostingService {
public:
    explicit AccountPostingService(db::Session& session) : session_(session) {}

    // Inserts one movement tagged with its link; returns its KAYIT_NO (new
    // numbers come from the insert itself).
    qint64 post(AccountLink link, const QVariant& linkValue, const AccountMovement& movement);
    // Removes the movements of one link value; the number removed. An empty
    // link value removes nothing.
    int remove(AccountLink link, const QVariant& linkValue);
    // Removes the link's movements and writes `movements` in their place, in
    // one unit of work.
    void replace(AccountLink link, const QVariant& linkValue, const QList<AccountMovement>& movements);
    // The movements of one link value, by KAYIT_NO.
    db::RowSet movements(AccountLink link, const QVariant& linkValue);

    // Σ Borc − Σ Alacak of the account's movements.
    double balance(const QString& account);

    static QString linkColumn(AccountLink link);

private:
    db::Session& session_;
};

}  // namespace accounts
