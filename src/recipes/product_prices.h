#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/session.h"

#include <QString>
#include <optional>

// What the recipe list sets about its products besides the recipe: options
// offered with a product, alternative sale prices and which of them is in
// force, and the quick-sale numbers.
namespace recipes {

// The price columns of the alternative prices: 1 is the sale price copied
// with them (SFIYAT), 2..5 FIY2..FIY5.
inline constexpr int kPriceColumns = 5;
QString priceColumn(int number);  // "SFIYAT", "FIY2", ...; empty outside 1..5

class ProductPriceService {
public:
    explicit ProductPriceService(db::Session& session) : session_(session) {}

    // ---- options (Q_ITEMS_DETAYX; receno holds the product's KODU)
    db::RowSet options(const QString& productCode);
    // Inserts (`id` empty) or changes an option of the product from KODU,
    // miktar, DETAY and FIYAT. The key is its O_ID.
    core::Outcome saveOption(const std::optional<qint64>& id, const QString& productCode, const core::Record& option);
    void removeOption(qint64 id);
    // The products an option may name: ADI and KODU, by name.
    db::RowSet optionChoices();

    // ---- alternative prices (Q_ITEMS_SFIYAT, one row per product)
    // The product's row with its name, group, cost and sale price as they
    // now stand (FIY2..FIY5 as stored, empty for a product without a row);
    // nullopt for a code that is no product's.
    std::optional<core::Record> prices(const QString& productCode);
    // Stores FIY2..FIY5 (an empty box as 0) with the product's name, group,
    // cost and sale price; the row is made on its first save.
    core::Outcome savePrices(const QString& productCode, const core::Record& prices);
    // Every row, by group.
    db::RowSet priceTable();
    // Makes price column `number` (1..5) the sale price of every product
    // that has a row with a price there (neither empty nor 0), and logs the
    // change under `user` in the audit table, in one unit of work. Refused
    // with "Etkin Olmasını İstediğiniz Fiyatı Seçin" when none is chosen.
    // The key is the number of products changed.
    core::Outcome applyPrice(int number, const QString& user);

    // ---- quick-sale numbers
    // Products with their group's category: ADI, GRUP, CATEGORY, KODU,
    // MALIYET, SFIYAT, SATNO, URUN_ID.
    db::RowSet numbering();
    // Writes a product's ADI, SFIYAT and SATNO as edited.
    core::Outcome saveNumbering(qint64 itemId, const core::Record& row);

private:
    db::Session& session_;
};

}  // namespace recipes
