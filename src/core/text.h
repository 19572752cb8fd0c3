#pragma once

#include <QString>
#include <optional>

// Text and number helpers shared by every layer (no database, no widgets).
namespace core {

// Turkish-aware lower case: "I" -> "ı", "İ" -> "i", then the usual folding.
QString turkishLower(const QString& text);

// A number as the number boxes take it: digits with the point as decimal
// separator ("1234.5"); no grouping. Nullopt for an empty or unreadable text.
std::optional<double> parseNumber(const QString& text);

// Amounts formatted with "##,##0.00" before being written back are rounded to
// two decimals only when they are at most 999; larger values stay unrounded.
double roundedWhenSmall(double value);

}  // namespace core
