// A scale's barcode read with any scale parameters: the first 16 bytes are
// the four numbers of the layout (start, code length, kilogram digits, gram
// digits, as stored in the parameters' table), the rest the barcode.
#include "inventory/scale.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 16)
        return 0;
    int32_t n[4];
    std::memcpy(n, data, sizeof n);
    const inventory::ScaleLayout layout{n[0], n[1], n[2], n[3]};
    const QString barcode = QString::fromUtf8(reinterpret_cast<const char*>(data) + 16, qsizetype(size - 16));
    const auto reading = inventory::readScaleBarcode(barcode, layout);
    if (!reading)
        return 0;
    if (reading->itemCode.size() > barcode.size() || reading->kilograms.size() > barcode.size() ||
        reading->grams.size() > barcode.size())
        __builtin_trap();
    (void)reading->quantityText();
    (void)reading->quantity();
    return 0;
}
