// The reading of a scale's barcode, apart from the scale parameters' table:
// it needs nothing but Qt Core.
#include "inventory/scale.h"

#include "core/text.h"

namespace inventory {

namespace {

// `length` characters from 0-based `position`; empty beyond the end or for a
// length of 0 or less.
QString part(const QString& text, qsizetype position, int length)
{
    if (length <= 0 || position >= text.size())
        return {};
    return text.mid(position, length);
}

}  // namespace

QString ScaleReading::quantityText() const
{
    if (kilograms.isEmpty() && grams.isEmpty())
        return {};
    return kilograms + QLatin1Char('.') + grams;
}

std::optional<double> ScaleReading::quantity() const
{
    if (kilograms.isEmpty() && grams.isEmpty())
        return std::nullopt;
    const QString text = (kilograms.isEmpty() ? QStringLiteral("0") : kilograms) + QLatin1Char('.') +
                         (grams.isEmpty() ? QStringLiteral("0") : grams);
    return core::parseNumber(text);
}

std::optional<ScaleReading> readScaleBarcode(const QString& barcode, const ScaleLayout& layout)
{
    if (barcode.size() <= 8)
        return std::nullopt;
    // A start before the first character counts from the first.
    // Positions are worked out in the width of a text's size: the numbers come
    // from the parameters' table and may be anything an int holds.
    const qsizetype code = qMax<qsizetype>(0, qsizetype(layout.start) - 1);
    const qsizetype kilo = code + qMax(0, layout.codeLength);
    const qsizetype gram = kilo + qMax(0, layout.kilograms);
    return ScaleReading{part(barcode, code, layout.codeLength), part(barcode, kilo, layout.kilograms),
                        part(barcode, gram, layout.grams)};
}

}  // namespace inventory
