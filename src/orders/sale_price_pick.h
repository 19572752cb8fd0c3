#pragma once

#include "db/query.h"
#include "db/row.h"
#include "db/session.h"

#include <QString>
#include <optional>

namespace orders {

// A sale price row of an item (Q_ITEMS_PRICES) as the sales documents take
// it: the price includes VAT; the discounts are percentages.
struct SalePriceRow {
    QString name;  // FIYATADI
    double price;  // FIYAT
    double vat;    // KDV
    double discount1;
    double discount2;
    bool vatGiven = true;  // KDV held a rate (a sales invoice takes 8 for none)
};

// Whose current item the sale price window shows (its mode).
enum class SalePriceCaller {
    SalesOffer = 1,    // satis_sipdetay_frm
    SalesOrder = 2,    // satis_sipdetay2_frm
    SalesInvoice = 3,  // sfaturadetay_frm
};
// Modes 1, 2 and 3 name a caller; any other mode shows no item.
bool knownSalePriceMode(int mode);

// The sale prices and the stock of one item, for the sale price window.
class SalePriceService {
public:
    explicit SalePriceService(db::Session& session) : session_(session) {}

    // The item's sale prices ("Satış Fiyatları"); nothing for an empty code.
    static db::Query pricesQuery(const QString& code);
    db::RowSet prices(const QString& code);
    // The item's stock per department with movements ("Stok Durumu").
    db::RowSet stock(const QString& code);

    // What a caller takes from the price row current when the window
    // closed: nothing without a row (an empty list) or for a price below 0.
    static std::optional<SalePriceRow> choice(const std::optional<db::Row>& current);

private:
    db::Session& session_;
};

// The price a sales offer or order proposes for a picked row: the price
// without VAT, FIYAT / (KDV x 0.01 + 1), with two decimals.
double netSalePrice(const SalePriceRow& row);

}  // namespace orders
