#include "recipes/recipe_costing.h"

#include "core/text.h"

#include <cmath>

namespace recipes {

namespace {

// Unit costs and shares keep four decimals.
constexpr int kCostDecimals = 4;

UnitCost unitCost(double value, double divisor, double vat, const QString& message)
{
    const double net = 1.0 + vat / 100.0;
    const double cost = value / divisor / net;
    // A card without a factor (or a batch without a yield) cannot be valued:
    // the division would write an infinite cost into the recipe.
    if (divisor == 0 || net == 0 || !std::isfinite(cost))
        return {0, core::Refusal::plain(message)};
    return {core::roundTo(cost, kCostDecimals), std::nullopt};
}

}  // namespace

double vatOrDefault(std::optional<double> vat)
{
    return vat && *vat != 0 ? *vat : kDefaultVat;
}

UnitCost stockUnitCost(const QString& name, double purchasePrice, double factor, double vat)
{
    return unitCost(
        purchasePrice, factor, vat,
        QStringLiteral("\"%1\" kartında Birim Ağırlık 0 olduğu için birim maliyet hesaplanamıyor.").arg(name));
}

UnitCost semiFinishedUnitCost(const QString& name, double batchCost, double yield, double vat)
{
    return unitCost(batchCost, yield, vat,
                    QStringLiteral("\"%1\" yarımamulünün Miktarı 0 olduğu için birim maliyet hesaplanamıyor. "
                                   "Önce yarımamul reçetesine Miktar girin.")
                        .arg(name));
}

LineCost lineCost(RecipeKind kind, double unitCost, double quantity, double waste)
{
    if (kind == RecipeKind::SemiFinished) {
        const double unit = core::roundedWhenSmall(unitCost, kCostDecimals);
        // The amount comes from the unit cost as it was picked; only the
        // stored figures are rounded.
        return {unit, core::roundedWhenSmall(unitCost * quantity, kCostDecimals), 0};
    }
    return {unitCost, unitCost * quantity, unitCost * waste};
}

double recipeCost(RecipeKind kind, CostStep step, double sum)
{
    switch (step) {
        case CostStep::Opened:
        case CostStep::LineAdded:
            return kind == RecipeKind::Product ? core::roundTo(sum, kCostDecimals) : core::roundedWhenSmall(sum);
        case CostStep::TakenBack:
            return sum;
        case CostStep::LineRemoved:
            return core::roundTo(sum, 2);
    }
    return sum;
}

double costShare(double amount, double sum)
{
    if (sum == 0)
        return 100;
    return core::roundTo(amount / sum * 100.0, kCostDecimals);
}

}  // namespace recipes
