/*
 * Reads an item's sale prices and its stock per department for the sale price window. It also
 * turns the row that was current when the window closed into the price a caller takes.
 */
#include "orders/sale_price_pick.h"

#include "documents/line_figures.h"
#include "inventory/stock_cards.h"

namespace orders {

bool knownSalePriceMode(int mode)
{
    // Valid modes run from SalesOffer (1) to SalesInvoice (3), so 0, the purchase members' mode,
    // is not one.
    return mode >= int(SalePriceCaller::SalesOffer) && mode <= int(SalePriceCaller::SalesInvoice);
}

db::Query SalePriceService::pricesQuery(const QString& code)
{
    return {QStringLiteral("SELECT * FROM Q_ITEMS_PRICES WHERE KODU = :gelkod ORDER BY ID"), {{"gelkod", code}}};
}

db::RowSet SalePriceService::prices(const QString& code)
{
    if (code.isEmpty())
        return {};
    return db::select(session_, pricesQuery(code));
}

db::RowSet SalePriceService::stock(const QString& code)
{
    if (code.isEmpty())
        return {};
    return inventory::StockCardService(session_).stockByDepartment(code);
}

std::optional<SalePriceRow> SalePriceService::choice(const std::optional<db::Row>& current)
{
    // An empty list has no current row: taking "its" price would give 0.
    if (!current)
        return std::nullopt;
    SalePriceRow r{current->text("FIYATADI"), current->number("FIYAT"), current->number("KDV"),
                   current->number("ISKONTO1"), current->number("ISKONTO2"), !current->isNull("KDV")};
    // A price of 0 is still a choice; only a null or negative FIYAT gives nothing.
    if (current->isNull("FIYAT") || r.price < 0)
        return std::nullopt;
    return r;
}

double netSalePrice(const SalePriceRow& row)
{
    // With FIYAT 118 and KDV 18, 118 / 1.18 gives 100.
    return documents::pickedSalePrice(row.price, row.vat);
}

}  // namespace orders
