#pragma once

#include "core/record.h"

#include <cmath>

namespace pos {

// Amounts as the entry windows keep them: two decimals.
inline double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// The item's part of a stock document line (purchase invoice, waste), as the
// entry windows fill it: `adet` purchase units, `base` of them in the base
// unit, at `price` each. `Card` is any card with code, name, group, unit,
// baseUnit and vat.
template <class Card>
void setStockLineItem(core::Record& line, const Card& card, double adet, double base, double price)
{
    line.set("StokKodu", card.code);
    line.set("StokAdi", card.name);
    line.set("Grup", card.group);
    line.set("Birim", card.unit);
    line.set("Olcu", card.baseUnit);
    line.set("Adet", adet);
    line.set("BIRIMMIK", base);
    line.set("Fiyat", price);
    line.set("Tutar", round2(adet * price));
    line.set("Kdv", card.vat);
}

}  // namespace pos
