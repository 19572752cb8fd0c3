#pragma once

#include <optional>

namespace documents {

// What the line boxes of a document window hold when a line is added.
struct LineInput {
    double quantity = 0;       // Q: package units (Adet)
    double price = 0;          // P: the price box
    double total = 0;          // T: the line total box (price x quantity unless typed over)
    bool totalTyped = false;   // the user typed the total: it is kept instead of P x Q
    double vatRate = 0;        // r, percent
    double discount1 = 0;      // d1, percent
    double discount2 = 0;      // d2, percent; counts only after a first discount
    bool vatIncluded = false;  // "Kdv Dahil": the typed price includes VAT
};

// A line's figures as the ledger keeps them: the unit price and the amount
// include VAT and are after the discounts; `vat` is the VAT the amount holds.
struct LineFigures {
    double discount1Amount = 0;  // A1
    double discount2Amount = 0;  // A2
    double unitPrice = 0;        // U, unrounded (what the stock card gets)
    double amount = 0;           // L, unrounded
    double vat = 0;              // V
    double net = 0;              // the line total without VAT after the discounts (N, or T)

    // What the ledger row stores: U and L with two decimals while at most
    // 999, larger values unrounded; V, A1 and A2 always unrounded.
    double writtenUnitPrice() const;
    double writtenAmount() const;
};

// The line computation of the purchase and sales documents.
//  - A first discount other than 0: A1 = T x d1, A2 = (T - A1) x d2,
//    N = T - A1 - A2, V = N x r, U = (N + V) / Q, L = U x Q.
//  - No first discount (a second one alone counts for nothing): T = Q x P
//    unless typed, V = T x r, U = P x (1 + r), L = T + V; with the price
//    including VAT: T = L = P x Q, U = P, V = L - L / (1 + r).
// The quantity is not 0 (a line without quantity is never added).
LineFigures computeLine(const LineInput& in);

// The line boxes kept consistent as the user leaves one of them.
struct LineBoxes {
    double quantity = 0;  // m_ed: package units
    double base = 0;      // edtbmiktar: measuring units (quantity x factor)
    double price = 0;     // f_ed
    double total = 0;     // totaldegis

    // The quantity was typed: base = quantity x factor, total = price x quantity.
    static LineBoxes fromQuantity(double quantity, double factor, double price);
    // The quantity in measuring units was typed: quantity = base / factor.
    static LineBoxes fromBase(double base, double factor, double price);
};
// The price a picked card proposes: its VAT-inclusive purchase price without
// VAT, AFIYAT / (1 + KDV / 100), without the noise of the division.
double netPurchasePrice(double purchasePrice, double vatRate);
// The VAT rate a sale takes from a card or a sale price row: its own, 8
// when it has none.
double saleVatRate(const std::optional<double>& vatRate);
// The price a sales line proposes for a VAT-inclusive sale price (the card's
// SFIYAT, a price list's FIYAT): the price without VAT,
// price / (rate x 0.01 + 1), or 1 when the rate leaves nothing to divide by.
// A price list's is shown with two decimals.
double netSalePrice(double salePrice, double vatRate);
double pickedSalePrice(double listPrice, double vatRate);

// The price that gives `total` for `quantity` (a typed line total); 0 for no quantity.
double priceForTotal(double total, double quantity);

// A stored line's figures as its boxes held them before it was added: the
// line total before VAT and discounts and the price per package unit that
// gives it. The net amount is worked out from the VAT, which is stored
// unrounded (V = N x r), not from the amount rounded to two decimals, so
// that the line added again with the same rates comes out as it was.
struct TakenBackFigures {
    double price = 0;
    double total = 0;
};
TakenBackFigures takenBackFigures(double quantity, double amount, double vat, double vatRate, double discount1Amount,
                                  double discount2Amount);

}  // namespace documents
