#pragma once

#include "core/outcome.h"

#include <QString>
#include <optional>

// The costing rules of recipes, in one place: what a line's unit cost is, how
// a line, a recipe and a share are figured and rounded. The recipe windows
// and the cost update use these and nothing else.
namespace recipes {

// What a recipe belongs to: a sold product (one portion) or a semi-finished
// good (one batch).
enum class RecipeKind { Product, SemiFinished };

// The VAT rate a recipe card is stored with: an empty box or 0 becomes 18.
inline constexpr double kDefaultVat = 18;
double vatOrDefault(std::optional<double> vat);

// The unit cost of an ingredient, per base unit and without VAT, rounded to
// four decimals; a refusal (a message naming the card) when it cannot be
// figured: a factor (or yield) of 0 would divide by zero.
struct UnitCost {
    double value = 0;
    std::optional<core::Refusal> refusal;
    bool ok() const { return !refusal.has_value(); }
};
// A stock item (or any card priced by its purchase price):
// AFIYAT / BIRIMAGR / (KDV / 100 + 1).
UnitCost stockUnitCost(const QString& name, double purchasePrice, double factor, double vat);
// A semi-finished good picked into a product: its batch cost over its yield,
// net of its own VAT rate, MALIYET / BIRIMAGR / (KDV / 100 + 1).
UnitCost semiFinishedUnitCost(const QString& name, double batchCost, double yield, double vat);

// The figures of one recipe line.
struct LineCost {
    double unitCost = 0;     // Fiyati
    double amount = 0;       // Tutar: unit cost × quantity
    double wasteAmount = 0;  // firetut: unit cost × waste quantity (never part of the recipe cost)
};
// A product line keeps its figures as they come; a semi-finished line rounds
// the unit cost and the amount to four decimals when they are at most 999.
LineCost lineCost(RecipeKind kind, double unitCost, double quantity, double waste = 0);

// When a recipe's cost (the sum of its lines' Tutar) is stored.
enum class CostStep {
    Opened,     // shown when the window opens
    LineAdded,  // after a line is added
    TakenBack,  // after a line is taken back into the entry boxes
    LineRemoved,
};
// The stored cost for the sum of the lines at that step: a product keeps four
// decimals after an add (and when opened), the plain sum after a take-back and
// two decimals after a delete; a batch keeps two decimals after an add when
// it is at most 999, the plain sum after a take-back and two decimals after a
// delete.
double recipeCost(RecipeKind kind, CostStep step, double sum);

// A line's share of the recipe cost in percent, four decimals; 100 when the
// recipe costs nothing (no share can be figured).
double costShare(double amount, double sum);

}  // namespace recipes
