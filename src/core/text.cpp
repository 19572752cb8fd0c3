/*
 * Text and number helpers: a Turkish lower-casing, three number readers of different strictness,
 * rounding to a number of decimals, and two Turkish texts. parseNumber and parseSignedNumber share
 * one character-by-character check that refuses anything but digits and one point before
 * QLocale::c() converts. parseStoredNumber instead lets the C locale read signs and exponents
 * itself. roundedWhenSmall relies on roundTo for its rounding.
 */
#include "core/text.h"

#include <QLocale>
#include <cmath>

namespace core {

QString turkishLower(const QString& text)
{
    QString s;
    s.reserve(text.size());
    // QChar::toLower maps characters without a locale, so 'I' would become 'i'. The dotted and
    // dotless capitals are therefore mapped before the general folding.
    for (QChar c : text) {
        if (c == QChar(u'I'))
            s += QChar(u'ı');
        else if (c == QChar(u'İ'))
            s += QChar(u'i');
        else
            s += c.toLower();
    }
    return s;
}

namespace {

// Digits with at most one point, at least one digit; `negative` allows a
// leading minus sign.
std::optional<double> plainNumber(const QString& text, bool negative)
{
    QString t = text.trimmed();
    const bool minus = negative && t.startsWith(u'-');
    if (minus)
        t.remove(0, 1);
    int digits = 0;
    int points = 0;
    for (const QChar c : t) {
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.' && ++points <= 1)
            continue;
        else
            return std::nullopt;
    }
    // An empty text, a lone "-" or a lone "." ends here, because none of them holds a digit.
    if (digits == 0)
        return std::nullopt;
    // ".5" becomes "0.5" and "5." becomes "5.0" before conversion.
    if (t.startsWith(u'.'))
        t.prepend(u'0');
    if (t.endsWith(u'.'))
        t.append(u'0');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return minus ? -v : v;
}

}  // namespace

std::optional<double> parseNumber(const QString& text)
{
    return plainNumber(text, false);
}

std::optional<double> parseSignedNumber(const QString& text)
{
    return plainNumber(text, true);
}

std::optional<double> parseStoredNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double roundedWhenSmall(double value)
{
    return roundedWhenSmall(value, 2);
}

double roundedWhenSmall(double value, int decimals)
{
    // Every value up to 999 is rounded, negatives included: 12.3456 gives 12.35, while 1234.567
    // stays as it is.
    if (value <= 999.0)
        return roundTo(value, decimals);
    return value;
}

QString tooLongMessage(const QString& caption, int length)
{
    return QStringLiteral("%1 En Fazla %2 Karakter Olabilir").arg(caption).arg(length);
}

QString monthName(int month)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).monthName(month, QLocale::LongFormat);
}

double roundTo(double value, int decimals)
{
    // The usual scales from a table: std::pow showed in the profiles of
    // tables that round every cell.
    static const double powers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    // Decimals outside 0..12 fall back to std::pow. roundTo(1234, -1) scales by 0.1 to 123.4,
    // rounds that to 123 and gives 1230.
    const double scale = decimals >= 0 && decimals <= 12 ? powers[decimals] : std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

}  // namespace core
