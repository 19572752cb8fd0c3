#pragma once

#include <QString>
#include <optional>

// Text and number helpers shared by every layer (no database, no widgets).
namespace core {

// Turkish-aware lower case: "I" -> "ı", "İ" -> "i", then the usual folding.
QString turkishLower(const QString& text);

// A number as the number boxes take it: digits with at most one point as the
// decimal separator ("12", "1234.5", ".5"), blanks around it ignored. A comma
// (the Turkish decimal comma or a thousands separator alike), a sign, an
// exponent, a blank inside or any other character make it no number.
std::optional<double> parseNumber(const QString& text);
// The same with a leading minus sign allowed ("-4.5"), for the few values
// that may be negative (a signed amount, a filter bound).
std::optional<double> parseSignedNumber(const QString& text);
// A number stored as text by the database or written by a program: the C
// notation with sign and exponent ("-1.5e-3"), never a group separator.
std::optional<double> parseStoredNumber(const QString& text);

// Amounts formatted with "##,##0.00" before being written back are rounded to
// two decimals only when they are at most 999; larger values stay unrounded.
double roundedWhenSmall(double value);
// The same rule with another number of decimals (recipe lines keep four).
double roundedWhenSmall(double value, int decimals);
// A value rounded to `decimals` decimals, halves away from zero.
double roundTo(double value, int decimals);

// "<caption> En Fazla <length> Karakter Olabilir": a text longer than the
// column it is written into.
QString tooLongMessage(const QString& caption, int length);
// The long Turkish name of a month ("Aralık"), as the regional settings write it.
QString monthName(int month);

}  // namespace core
