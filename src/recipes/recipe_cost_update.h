#pragma once

#include "db/session.h"

#include <QVariant>

// The recipe cost update: every product recipe valued again from the
// current purchase prices of its ingredients.
namespace recipes {

// The unit cost the cost update gives an ingredient from its card: price /
// factor / (VAT / 100 + 1), four decimals; 1 when the price or the factor is
// empty or the division cannot be made (a factor of 0). An empty VAT rate
// counts as 0.
double updatedUnitCost(const QVariant& price, const QVariant& factor, const QVariant& vat);

struct CostUpdateResult {
    int products = 0;  // product cards whose MALIYET changed
    int lines = 0;     // recipe lines whose figures changed
};

// Values every line of every product recipe (URUN = 1, YARIMAMUL = 0) whose
// ingredient card exists: Fiyati the ingredient's unit cost, Tutar unit cost
// × Miktar, firetut unit cost × firemik; a line whose card is gone keeps its
// figures and counts for nothing. Each product's MALIYET becomes the sum of
// its valued lines' Tutar, added in the lines' order (0 without any); waste
// never counts. Semi-finished recipes are left as they are.
//
// One unit of work of a few statements whatever the number of recipes: one
// read of the cards, one of the lines in their order (each recipe's total
// added up on the way), and one UPDATE each for the lines and the cards
// whose figures changed. Lines and cards whose figures are already right are
// not written again.
CostUpdateResult updateRecipeCosts(db::Session& session);

}  // namespace recipes
