#pragma once

#include "accounts/account_posting.h"
#include "inventory/ledger_writer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace documents {

// The four kinds of Q_TUR and the two states of a document.
inline const QString kPurchase = QStringLiteral("Alış");
inline const QString kReturnReceived = QStringLiteral("İade Gelen");
inline const QString kSale = QStringLiteral("Satış");
inline const QString kReturnSent = QStringLiteral("İade Edilen");
inline const QString kOpen = QStringLiteral("Açık");      // the amount stays on the account
inline const QString kClosed = QStringLiteral("Kapalı");  // paid at once

// The caption of the document windows' messages.
inline const QString kDocumentCaption = QStringLiteral("D I K K A T ...");

using Direction = inventory::DocumentLineStamp::Direction;

// The kind text as one of the four known kinds; none for any other text
// (such a header moves no stock and posts nothing).
std::optional<accounts::DocumentKind> knownKind(const QString& kind);
// "Alış" and "İade Gelen" enter stock, "Satış" and "İade Edilen" leave it,
// any other kind neither.
Direction directionOf(const QString& kind);

// The documents that share the one document service.
enum class DocumentClass {
    PurchaseInvoice,  // Q_INVOICE, "Alış" and "İade Gelen"
    SalesInvoice,     // Q_INVOICE, "Satış" and "İade Edilen"
    Waybill,          // Q_WAYBIL: purchase waybills
    PurchaseOffer,    // Q_SIPARIS_MASTER "Alış", Fgrup "1"
    PurchaseOrder,    // "Alış", Fgrup "2"
    SalesOffer,       // "Satış", Fgrup "1"
    SalesOrder,       // "Satış", Fgrup "2"
};

// A header box that must not be empty, with its message.
struct RequiredField {
    QString column;  // the record column (the window's box)
    QString message;
};

// Where a document lives and what its commands do: its tables and columns,
// its checks and messages, the way its lines are written and what a save
// posts. The document service reads every difference between the documents
// from here; records travel with the header table's column names.
struct DocumentProfile {
    DocumentClass documentClass = DocumentClass::PurchaseInvoice;
    QString headerTable;    // Q_INVOICE, Q_WAYBIL, Q_SIPARIS_MASTER
    QString keyColumn;      // Fno / irs_key: the document key
    QString numberColumn;   // fatno / irsno: the printed (or internal) number
    QString dateColumn;     // tarih / Tarih
    QString group;          // Fgrup of offers ("1") and orders ("2")
    QString newKind;        // the kind a new header gets
    QStringList listKinds;  // the kinds its list shows
    QStringList entryKinds;  // the kinds "İşlem" offers; empty: those of Q_TUR
    // The kinds of the waybills it may pull in; empty: any (a sales invoice
    // takes only sales waybills, whose lines leave stock as its own do).
    QStringList pullKinds;

    // Lines: ledger rows found by `ledgerLink`, or rows of Q_SIPARIS_DETAY
    // (offers and orders, which move no stock).
    bool ledgerLines = true;
    inventory::LedgerLink ledgerLink = inventory::LedgerLink::Invoice;
    // A direction whatever the kind (a sales invoice's lines always leave
    // stock, a member of the offers goes one way); none: the kind's.
    std::optional<Direction> fixedDirection;
    bool updatesCardPrice = false;    // a line's unit price becomes the card's purchase price
    bool cardPriceMayBeKept = false;  // "Alış Fiyatı Güncelleme" counts (else the card always follows)
    bool vatIncludedAllowed = false;  // "Kdv Dahil" counts
    bool storesNetFigures = false;    // kdvsizfiyfat, kdvsiztutfat (sales)
    bool stampsBranch = false;        // sube := the first branch of Q_SUBE
    // The header's totals move by each line added or removed (a waybill),
    // each written with two decimals while at most 999, instead of being
    // summed again from the lines; a save leaves them as they are.
    bool runningTotals = false;
    // The header column that follows the lines' discount amounts (offers:
    // VadeTutar); empty: the discount total is only proposed to the window.
    QString discountColumn;

    // The checks, in order, after "Fiyat Boş Olamaz!!!" (a line) or after
    // the duplicate check (a save). The department counts as given when a
    // line has a department of its own.
    QList<RequiredField> lineChecks;
    QList<RequiredField> saveChecks;
    QString duplicateMessage;  // a number the account already used on another header
    // The header columns a save writes from the header record, besides the
    // account code, the user, the branch and the totals.
    QStringList savedColumns;

    // Postings: the account rows carry the key in this link column; none for
    // offers and orders, which post nothing.
    std::optional<accounts::AccountLink> accountLink;
    QStringList postingKinds;  // the kinds whose save posts; the window then closes
    QString cashDetailSuffix;  // after the printed number: "  Fatura Ödeme"

    bool isInvoice() const { return headerTable == QLatin1String("Q_INVOICE"); }
    bool isWaybill() const { return headerTable == QLatin1String("Q_WAYBIL"); }
    // The direction of the lines of a header of `kind`.
    Direction direction(const QString& kind) const;
    // The description of the account row: "Alış Faturası",
    // "A-1024 Satış Faturası", "Alış Irsaliyesi".
    QString accountDetail(const QString& kind, const QString& number) const;
};

const DocumentProfile& profileOf(DocumentClass documentClass);

}  // namespace documents
