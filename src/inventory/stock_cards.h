#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/query.h"
#include "db/session.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace inventory {

// The columns of a stock card that the stock card window edits, in the order
// of the card's INSERT. A card travels as a core::Record of these columns
// (texts, numbers as doubles with null for an empty box, flags as bool).
const QStringList& stockCardColumns();

// The caption of the stock card window's warnings.
inline const QString kStockCardCaption = QStringLiteral("D I K K A T ...");

// Stock cards (Q_ITEMS rows that are neither products nor semi-finished
// goods): entry, change and delete with their checks, and the reads of the
// stock card window and the stock picker. Pictures are never read with the
// lists; they are read one card at a time.
class StockCardService {
public:
    explicit StockCardService(db::Session& session) : session_(session) {}

    // A new card. A purchase price left empty or 0 is stored as 1; a card that
    // is not a material is a stock item. Refused (nothing written) for an
    // empty name, code, group, unit quantity or purchase unit, a box that does
    // not hold a number, or a code or name another stock card already has.
    // The key is the new URUN_ID.
    core::Outcome create(core::Record card);
    // Changes the card `id` (the card that was loaded, whatever else the user
    // looks at since). A purchase price of 0 is stored as 1; an emptied code
    // becomes the current date and time reversed. Another card's code or name
    // is refused; the card's own are allowed.
    core::Outcome update(qint64 id, core::Record card);
    // What a card of this kind stores after the save's own rules: the
    // purchase price (empty or 0 becomes 1 on a new card, 0 becomes 1 on a
    // change) and the kind (what is not a material is a stock item). The
    // window shows these before it saves.
    static core::Record normalized(core::Record card, bool newCard);
    // The net purchase price shown beside the card: price / (1 + VAT / 100);
    // none when the price is empty or 0.
    static std::optional<double> netPrice(const core::Record& card);
    // Deletes the card; its ledger rows, prices and price history stay.
    void remove(qint64 id);

    // The card with every column but the picture; nullopt when it is gone.
    std::optional<db::Row> load(qint64 id);
    QByteArray picture(qint64 id);
    // Stores (or, with an empty array, removes) the card's picture.
    void setPicture(qint64 id, const QByteArray& image);
    // In-place edits of the picker: purchase price, VAT rate and barcode.
    void updatePriceVatBarcode(qint64 id, double purchasePrice, double vat, const QString& barcode);
    // A purchase line's price becomes the price of the cards with `code`:
    // AFIYAT := price, MINFIYAT := the price it replaces, KDV := the line's
    // rate, and one row of the price history (Q_ITEMS_F_CHANGE) with the
    // date the line was written, the document's printed number and the
    // supplier. Joins the caller's unit of work.
    void recordPurchasePrice(const QString& code, double price, double vat, const QDate& date,
                             const QString& documentNumber, const QString& supplier);
    // A direct stock entry's price becomes the cards' AFIYAT (MINFIYAT and
    // KDV stay), with one row of the price history naming `reference` and
    // the supplier. Joins the caller's unit of work.
    void recordEntryPrice(const QString& code, double price, const QDate& date, const QString& reference,
                          const QString& supplier);

    // The statements of the card window's lists. The detail lists take the
    // card's code as the parameter "kod".
    static db::Query cardsWithoutMovementsQuery(const QVariantMap& params = {});
    static db::Query stockByDepartmentQuery(const QVariantMap& params);
    static db::Query monthlyMovementsQuery(const QVariantMap& params);
    static db::Query priceHistoryQuery(const QVariantMap& params);

    // Every card but the products (stock items, materials, semi-finished
    // goods), without pictures: the picker's list.
    db::RowSet pickerRows();
    // Stock cards without a single ledger row.
    db::RowSet cardsWithoutMovements();
    // Stock of one item per department (one row per department that has movements).
    db::RowSet stockByDepartment(const QString& code);
    // The same per year, month and department.
    db::RowSet monthlyMovements(const QString& code);
    // Purchase price changes of one item.
    db::RowSet priceHistory(const QString& code);

    // The look-up lists of the card.
    db::RowSet suppliers();
    db::RowSet currencies();
    db::RowSet stockGroups();
    db::RowSet unitPairs();

    // The statement of the report dataset "sto": every stock card with its
    // columns from URUN_ID to AMBMIKTAR.
    static QString reportSql();

    // The clock behind an emptied code (tests replace it).
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

private:
    std::optional<core::Refusal> check(const core::Record& card, bool checkCode) const;
    std::optional<core::Refusal> duplicate(const core::Record& card, std::optional<qint64> self);
    db::Params values(const core::Record& card) const;

    db::Session& session_;
    std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace inventory
