#pragma once

#include "core/record.h"
#include "db/session.h"

#include <QString>

// Cards and headers as the recipe tests need them.
namespace recipefixture {

// A stock card with its price (per purchase unit, VAT included), factor,
// VAT rate and base unit, as the stock card window stores one.
inline void stockCard(db::Session& s, const QString& code, const QString& name, double price, double factor, double vat,
                      const QString& baseUnit = QStringLiteral("GR"), double unitQuantity = 1)
{
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, BIRIMMIK, AFIYAT, KDV, STOK) "
        "VALUES (:k, :a, 'Sebze', 'KG', :amb, :f, :bm, :p, :v, 1)",
        {{"k", code}, {"a", name}, {"amb", baseUnit}, {"f", factor}, {"bm", unitQuantity}, {"p", price}, {"v", vat}});
}

// The product header boxes as typed (numbers as the boxes give them).
inline core::Record productHeader(const QString& name, const QString& price, const QString& vat = QStringLiteral("8"))
{
    core::Record h;
    h.set("KODU", QStringLiteral("kod"));  // replaced by the card's own code where it matters
    h.set("GRUP", QStringLiteral("Ana Yemekler"));
    h.set("ADI", name);
    h.set("SFIYAT", core::typedNumber(price));
    h.set("KDV", core::typedNumber(vat));
    h.set("MINFIYAT", core::typedNumber(QStringLiteral("0")));
    h.set("SATNO", core::typedNumber(QString()));
    h.set("secenek", false);
    h.set("terazi", false);
    return h;
}

inline core::Record batchHeader(const QString& name, const QString& yield, const QString& unit = QStringLiteral("GR"))
{
    core::Record h;
    h.set("KODU", QStringLiteral("kod"));
    h.set("GRUP", QStringLiteral("Yarımamuller"));
    h.set("ADI", name);
    h.set("AMBMIKTAR", unit);
    h.set("BIRIMAGR", core::typedNumber(yield));
    h.set("KDV", core::typedNumber(QString()));
    return h;
}

}  // namespace recipefixture
