#pragma once

#include "core/record.h"

// A stock card as the stock card window collects it from its boxes.
inline core::Record stockCardRecord(const QString& code, const QString& name)
{
    core::Record c;
    c.set("KODU", code);
    c.set("ADI", name);
    c.set("GRUP", "Sebze");
    c.set("BIRIM", "KG");
    c.set("AMBMIKTAR", "GR");
    c.set("BIRIMMIK", core::typedNumber("1"));
    c.set("BIRIMAGR", core::typedNumber("1000"));
    c.set("AFIYAT", core::typedNumber("40"));
    c.set("KDV", core::typedNumber("8"));
    return c;
}
