#pragma once

#include "db/session.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace inventory {

// One row of the stock ledger (Q_ITEMS_MOV) as a document hands it over.
// Quantities are in base units except `quantity` (purchase units); a text
// left empty is stored as NULL, so that a row carries only the links it has.
struct LedgerRow {
    QDate date;               // tarih
    QString time;             // Saat, "hh:mm:ss"
    QString kind;             // Islem: the movement kind
    QString item;             // StokKodu
    QString itemName;         // StokAdi
    QString group;            // Grup
    QString department;       // department
    QString baseUnit;         // Olcu: the measuring unit
    QString purchaseUnit;     // Birim: the package unit
    double baseQuantity = 0;  // BIRIMMIK
    double quantity = 0;      // Adet, in purchase units
    double in = 0;            // Giren
    double out = 0;           // Cikan
    double waste = 0;         // Zayi

    // The document the row belongs to.
    QString invoice;              // fno: an invoice's key
    QString waybill;              // irsno: a waybill's key
    QString count;                // ozet: a count's number
    std::optional<double> line;   // tuketim: a waste or transfer line's number
    std::optional<qint64> batch;  // uretno: a production's number

    QString account;       // HESNO
    QString accountName;   // HESADI
    QString accountGroup;  // hesgrup

    double price = 0;            // Fiyat: unit price with VAT, after discounts
    double unitPrice = 0;        // afiyat
    double amount = 0;           // Tutar: amount with VAT
    double vatRate = 0;          // Kdv
    double vat = 0;              // KdvTutari: VAT contained in Tutar
    double discount1 = 0;        // ISKONTO1 (percent)
    double discount2 = 0;        // ISKONTO2
    double discount1Amount = 0;  // ISKTUTAR1
    double discount2Amount = 0;  // ISKTUTAR2
    double netPrice = 0;         // kdvsizfiyfat: a sale's price without VAT
    double netAmount = 0;        // kdvsiztutfat
    double cost = 0;             // Maliyet
    QString note;                // ack
    QString otherDepartment;     // hall_name: the other side of a transfer
};

// How the rows of one document are found again.
enum class LedgerLink {
    Row,         // S_ID: one row
    Invoice,     // fno
    Waybill,     // irsno
    Line,        // tuketim: a waste or transfer line
    Count,       // ozet: an approved count
    Production,  // uretno
};
QString ledgerLinkColumn(LedgerLink link);

// What a document's save writes into every line it has: the header's kind,
// date, time and account; the header's department where a line has none of
// its own; the line's quantity (BIRIMMIK) on the side its direction gives.
struct DocumentLineStamp {
    enum class Direction { In, Out, None };
    QString kind;
    QDate date;
    QString time;
    QString account;
    QString accountName;
    QString accountGroup;
    QString department;
    Direction direction = Direction::None;
};

// A document whose ledger rows hang on its own number: a transfer line
// (its T_ID in `tuketim`), a production or a use of a semi-finished good
// (its U_ID in `uretno`).
struct LedgerDocument {
    QString table;      // Q_TRANSFER, Q_URETIM
    QString keyColumn;  // T_ID, U_ID: numbered by the insert
    LedgerLink link;    // the ledger column that carries the number
    QStringList kinds;  // the kinds of its rows; empty: every row of the number
};

// The one writer of the rows the documents put into the stock ledger:
// invoices, waybills, waste, counts, transfers and production. The
// point-of-sale program writes its own rows. Each call is one statement and
// joins the caller's unit of work (a document with its rows is one unit of
// its own), so that a document and its ledger rows are written together; the
// balance triggers keep Q_STOK_BAKIYE.
class LedgerWriter {
public:
    explicit LedgerWriter(db::Session& session) : session_(session) {}

    // Writes one row; its S_ID, from the insert itself.
    qint64 add(const LedgerRow& row);
    // Writes the rows a statement selects, one statement for all: `columns`
    // are the ledger columns the SELECT gives, in its order. The number written.
    int addSelected(const QStringList& columns, const QString& select, const db::Params& params = {});

    // Removes the rows of one link value (of these kinds only, when given);
    // an empty value removes nothing. The number removed.
    int remove(LedgerLink link, const QVariant& value, const QStringList& kinds = {});
    // Removes the rows whose link is among the values `select` gives (the
    // lines of a document), of these kinds only when given.
    int removeAmong(LedgerLink link, const QString& select, const db::Params& params, const QStringList& kinds = {});
    // Removes row `rowId` when it belongs to the document `key`; false when it does not.
    bool removeDocumentLine(LedgerLink link, const QString& key, qint64 rowId);

    // Writes the document row (`columns` bound from `values` by name) and its
    // ledger rows, each carrying the document's number, as one unit of work.
    // The number comes from the row's own insert, never from reading the
    // table again, so a row another workstation writes meanwhile is never
    // taken for it. Returns the number.
    qint64 addDocument(const LedgerDocument& document, const QStringList& columns, const db::Params& values,
                       QList<LedgerRow> rows);
    // Removes the document's ledger rows (of its kinds only) and the document
    // row, as one unit of work. The number of ledger rows removed.
    int removeDocument(const LedgerDocument& document, qint64 number);

    // Rewrites the document's lines from its header (see DocumentLineStamp).
    int stamp(LedgerLink link, const QString& key, const DocumentLineStamp& header);
    // The lines of a waybill that belong to no invoice yet become the
    // invoice's lines (they keep their waybill key). The number moved.
    int attachWaybillLines(const QString& waybillKey, const QString& invoiceKey);
    // The waybill lines an invoice took over go back to their waybill.
    int detachWaybillLines(const QString& invoiceKey);

private:
    db::Session& session_;
};

}  // namespace inventory
