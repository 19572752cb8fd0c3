/*
 * Works out a document line's figures from its boxes and keeps the boxes consistent with each
 * other. computeLine turns a LineInput into ledger figures. The LineBoxes factories and the price
 * helpers fill boxes as the user leaves one. takenBackFigures turns a stored line back into a
 * total and a price. Quotients pass through clean, which turns NaN or infinity into 0.
 */
#include "documents/line_figures.h"

#include "core/text.h"

#include <cmath>

namespace documents {

namespace {

// A quotient shown in a box: ten decimals are more than any price has, and
// fewer than the binary noise of a division (5.9 / 1.18 = 5.000000000000001).
double clean(double v)
{
    return std::isfinite(v) ? core::roundTo(v, 10) : 0.0;
}

}  // namespace

double LineFigures::writtenUnitPrice() const
{
    return core::roundedWhenSmall(unitPrice);
}

double LineFigures::writtenAmount() const
{
    return core::roundedWhenSmall(amount);
}

LineFigures computeLine(const LineInput& in)
{
    LineFigures f;
    const double q = in.quantity;
    const double r = in.vatRate;
    // Example: T=100, d1=10, d2=5, r=18, Q=2 gives A1=10, A2=4.5, N=85.5, V=15.39, U=50.445 and
    // L=100.89.
    if (in.discount1 != 0) {
        // The price box is not consulted here: the total is what the line is worth.
        f.discount1Amount = in.total * in.discount1 / 100.0;
        const double afterFirst = in.total - f.discount1Amount;
        f.discount2Amount = afterFirst * in.discount2 / 100.0;
        f.net = afterFirst - f.discount2Amount;
        f.vat = f.net * r / 100.0;
        f.unitPrice = q != 0 ? (f.net + f.vat) / q : 0.0;
        f.amount = f.unitPrice * q;
        return f;
    }
    if (in.vatIncluded) {
        f.amount = in.price * q;
        f.unitPrice = in.price;
        f.net = f.amount;
        // Example: P=11.8, Q=1, r=18 gives L=11.8 and V=11.8-10=1.8; the net is left
        // VAT-inclusive.
        f.vat = f.amount - f.amount / (1.0 + r / 100.0);
        return f;
    }
    // Example: Q=2, P=10, r=18 with an untyped total gives T=20, V=3.6, U=11.8 and L=23.6.
    const double total = in.totalTyped ? in.total : q * in.price;
    f.net = total;
    f.vat = total * r / 100.0;
    f.unitPrice = in.price + in.price * r / 100.0;
    f.amount = total + f.vat;
    return f;
}

LineBoxes LineBoxes::fromQuantity(double quantity, double factor, double price)
{
    return {quantity, clean(quantity * factor), price, clean(price * quantity)};
}

LineBoxes LineBoxes::fromBase(double base, double factor, double price)
{
    // A factor of 0 gives a quantity of 0 rather than an infinity, so the total becomes 0 as well.
    const double quantity = factor != 0 ? clean(base / factor) : 0.0;
    return {quantity, base, price, clean(price * quantity)};
}

double netPurchasePrice(double purchasePrice, double vatRate)
{
    return clean(purchasePrice / (vatRate * 0.01 + 1.0));
}

double saleVatRate(const std::optional<double>& vatRate)
{
    return vatRate ? *vatRate : 8.0;
}

// A rate of -100 leaves nothing to divide by: the boxes then get 1.
double netSalePrice(double salePrice, double vatRate)
{
    const double v = salePrice / (vatRate * 0.01 + 1.0);
    return std::isfinite(v) ? clean(v) : 1.0;
}

double pickedSalePrice(double listPrice, double vatRate)
{
    const double v = listPrice / (vatRate * 0.01 + 1.0);
    // Unlike netSalePrice, this rounds to two decimals, for a price list's displayed price.
    return std::isfinite(v) ? core::roundTo(v, 2) : 1.0;
}

double priceForTotal(double total, double quantity)
{
    return quantity != 0 ? clean(total / quantity) : 0.0;
}

TakenBackFigures takenBackFigures(double quantity, double amount, double vat, double vatRate, double discount1Amount,
                                  double discount2Amount)
{
    TakenBackFigures f;
    // With a rate of 0 the net cannot come from V, so it falls back to the amount minus the VAT.
    // Example: V=15.39, r=18 gives N=85.5; adding A1=10 and A2=4.5 gives T=100, and Q=2 gives
    // P=50.
    const double net = vatRate != 0 ? vat * 100.0 / vatRate : amount - vat;
    f.total = clean(net + discount1Amount + discount2Amount);
    f.price = priceForTotal(f.total, quantity);
    return f;
}

}  // namespace documents
