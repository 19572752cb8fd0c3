#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/query.h"
#include "db/session.h"
#include "recipes/recipe_costing.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace recipes {

// The caption of the recipe windows' warnings.
inline const QString kRecipeCaption = QStringLiteral("D I K K A T ...");

// The boxes of a recipe's header as the windows collect them (core::Record):
//  product:        KODU, GRUP, ADI, SFIYAT, KDV, MINFIYAT, secenek, terazi, SATNO
//  semi-finished:  KODU, GRUP, ADI, AMBMIKTAR, BIRIMAGR (the batch yield), KDV
// and of a line in the entry boxes: StokKodu, StokAdi, Miktar, AMBMIKTAR,
// Fiyati, KDV, firemik, firebirim (the waste columns on product lines only).
const QStringList& lineColumns();

// The columns of a recipe card that lists and windows read (all but the picture).
const QString& recipeCardColumns();

// A recipe card just made: its card number, recipe number and code.
struct NewRecipe {
    qint64 id = 0;
    QString number;  // receno
    QString code;    // KODU, the number reversed
};

// A line for the entry boxes (a picked ingredient, or a line taken back), or
// why there is none.
struct LineResult {
    core::Outcome outcome;
    core::Record line;  // the lineColumns() that the boxes show
    bool ok() const { return outcome.ok(); }
};

// What the server derives from a product's price and cost (Q_RECETELER);
// none where a figure cannot be made (no price, no cost).
struct ProductRatios {
    std::optional<double> netPrice;         // KDVBUL: the sale price without VAT
    std::optional<double> vatAmount;        // KDVSIZFIYAT: the VAT in the sale price
    std::optional<double> costRatio;        // COST: cost in percent of the net price
    std::optional<double> priceOverCost;    // sale price ÷ recipe cost
    std::optional<double> merchandiseCost;  // COST ÷ 2
};

// The recipes of sold products and of semi-finished goods: the card that owns
// a recipe (found by its recipe number), its lines, its cost and each line's
// share of it. Every command writes in one unit of work; numbers are read
// from the boxes as typed values and refused in Turkish when they are not
// numbers.
//
// A line is added with the unit cost it was picked with; the recipe's cost
// (MALIYET) is the sum of its lines' Tutar, stored with the header's prices
// each time a line is added, taken back or deleted. Waste figures never count
// towards the cost.
class RecipeService {
public:
    RecipeService(db::Session& session, RecipeKind kind) : session_(session), kind_(kind) {}

    RecipeKind kind() const { return kind_; }

    // A new, empty recipe card of this kind (code, number and kind flag only),
    // numbered by the clock's moment or the next free second.
    NewRecipe create();
    // The card of a recipe number (every column but the picture); nullopt when gone.
    std::optional<db::Row> load(const QString& number);
    // The lines of a recipe, by ingredient code.
    db::RowSet lines(const QString& number);
    // The same statement for a grid (parameter "RN": the recipe number).
    static db::Query linesQuery(const QVariantMap& params);
    // The sum of the lines' Tutar; 0 without lines.
    double linesCost(const QString& number);
    // The cost the window shows when it opens: for a product the lines' sum
    // (four decimals), or the stored cost of a recipe without lines; for a
    // semi-finished good the stored batch cost.
    double shownCost(const QString& number);

    // The entry boxes for an ingredient card (a row of Q_ITEMS or of the
    // stock list): its unit cost by its purchase price, the quantity
    // proposed (a product: 1 and no waste; a batch: the card's BIRIMMIK).
    static LineResult stockLine(RecipeKind owner, const db::Row& card);
    // The entry boxes for a semi-finished good picked into a product: its
    // batch cost per base unit, net of its VAT rate; refused (with the
    // reason) for a good whose yield is 0.
    static LineResult semiFinishedLine(const db::Row& card);

    // Adds the line in the entry boxes to the recipe and stores the header's
    // prices with the new cost, then every line's share. Nothing is written
    // (and nothing said) without an ingredient or with a quantity that is
    // empty or 0; "Aynı Stoktan Zaten Mevcut" for an ingredient the recipe
    // has. The key is the new line's U_ID.
    core::Outcome addLine(const QString& number, const core::Record& header, const core::Record& line);
    // Takes a line back into the entry boxes: the line is deleted and the
    // header stored with the cost without it; the result holds the line's
    // figures, waste included (an empty line when it was gone already).
    LineResult takeBack(const QString& number, qint64 lineId, const core::Record& header);
    // Deletes a line and stores the header with the cost without it (0 for
    // the last line). The other lines keep their shares.
    core::Outcome removeLine(const QString& number, qint64 lineId, const core::Record& header);
    // A quantity corrected in the lines grid; the line's cost stays until the
    // cost update values the recipe again. Empty or 0 is not stored.
    core::Outcome setLineQuantity(const QString& number, qint64 lineId, std::optional<double> quantity);
    // Saves the header: refused in a warning box for an empty name, code or
    // group (and, for a product, a sale price that is empty or 0).
    core::Outcome save(const QString& number, const core::Record& header);
    // Deletes the recipe's lines and its card; false when the number belongs
    // to a card of the other kind (nothing is deleted then).
    bool remove(const QString& number);

    // The header as it is stored: an empty VAT rate or 0 becomes 18. The
    // windows show it before a command writes.
    static core::Record normalized(core::Record header);

    // The server's figures of a product by its code; nullopt when the code is
    // no product's.
    std::optional<ProductRatios> ratios(const QString& code);

    // The look-ups of the recipe windows.
    db::RowSet productGroups();  // the groups of products and semi-finished goods (Q_GRUPS.STOK = 0)
    db::RowSet stockChoices();   // the cards a product's line may use (Q_STOKLIST), by name
    db::RowSet baseUnits();      // the base unit names of the unit pairs

    // The clock behind new recipe numbers (tests and the demo set it).
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

private:
    QString kindFilter() const;
    std::optional<core::Refusal> checkNumbers(const core::Record& header) const;
    std::optional<db::Row> owner(const QString& number);
    db::RowSet lineAmounts(const QString& number);  // U_ID and Tutar, in the lines' order
    void storeCost(const QString& number, const core::Record& header, CostStep step);
    void storeShares(const QString& number);

    db::Session& session_;
    RecipeKind kind_;
    std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace recipes
