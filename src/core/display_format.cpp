/*
 * Turns values into display text using Turkish conventions. Number formats built from '0', '#',
 * ',' and '.' are parsed into up to three sections (positive, negative, zero) and written with '.'
 * between thousands and ',' before decimals. Date formats in the house letters (mm is the month,
 * nn the minutes) are translated to Qt letters, cut into pieces and written by hand, with Turkish
 * day and month names. Each thread caches parsed formats by their text. formatValue chooses the
 * number path, the date path or defaultText, which also turns ISO date strings into dd.MM.yyyy.
 * excelFormat maps the same formats to spreadsheet codes.
 */
#include "core/display_format.h"

#include "core/quoted_text.h"
#include "core/text.h"

#include <QHash>
#include <QLocale>
#include <cfloat>
#include <cmath>

namespace core {

namespace {


// Each section is one ';'-separated part of a number format. Text before the first placeholder is
// the prefix and text after it is the suffix. When digits is false, the section is text only and
// the number is not written. For example, "#,##0.00" gives grouping, minInt 1, minDec 2 and maxDec
// 2.
struct NumberSection {
    QString prefix;
    QString suffix;
    bool grouping = false;
    int minInt = 0;  // zeros before the point
    int minDec = 0;  // zeros after the point
    int maxDec = 0;  // zeros and hashes after the point
    bool digits = false;
};

struct NumberFormat {
    QList<NumberSection> sections;  // 1..3: positive, negative, zero
};

// Splits on ';' outside quotes.
QStringList splitSections(const QString& format)
{
    QStringList out;
    QString cur;
    // Quoted pieces are copied whole with their quotes, so a ';' inside them does not split and
    // parseSection still sees them as quoted. "a;;b" gives three sections with an empty middle
    // one, and text with no ';' gives one.
    for (const TextPiece& piece : splitQuoted(format, QuoteRules::Format)) {
        const QStringView run = QStringView(format).mid(piece.begin, piece.size());
        if (!piece.plain()) {
            cur += run;
            continue;
        }
        for (QChar c : run) {
            if (c == u';') {
                out << cur;
                cur.clear();
            } else {
                cur += c;
            }
        }
    }
    out << cur;
    return out;
}

NumberSection parseSection(const QString& text)
{
    NumberSection s;
    // Literal text goes to the prefix until the first structural character, then to the suffix. So
    // "TL #,##0" has the prefix "TL ".
    QString* literal = &s.prefix;
    bool afterPoint = false;
    for (const TextPiece& piece : splitQuoted(text, QuoteRules::Format)) {
        if (!piece.plain()) {
            *literal += unquoted(text, piece);
            continue;
        }
        for (qsizetype i = piece.begin; i < piece.end; ++i) {
            const QChar c = text[i];
            const bool placeholder = c == u'0' || c == u'#';
            // A '.' after the point is no longer structural and is kept as literal text.
            const bool structural = placeholder || c == u',' || (c == u'.' && !afterPoint);
            if (structural) {
                // Literal text between placeholders would be odd; keep it after.
                if (!s.suffix.isEmpty() && s.digits) {
                    *literal += c;
                    continue;
                }
                if (c == u',') {
                    s.grouping = true;
                    s.digits = true;
                } else if (c == u'.') {
                    afterPoint = true;
                    s.digits = true;
                } else if (afterPoint) {
                    s.maxDec++;
                    if (c == u'0')
                        s.minDec = s.maxDec;
                    s.digits = true;
                } else {
                    if (c == u'0')
                        s.minInt++;
                    s.digits = true;
                }
                literal = &s.suffix;
            } else if (c == u'\\' && i + 1 < piece.end) {
                *literal += text[++i];
            } else {
                *literal += c;
            }
        }
    }
    return s;
}

const NumberFormat& parsedNumberFormat(const QString& format)
{
    // Each thread parses a format once. Later calls with the same text return the cached sections.
    thread_local QHash<QString, NumberFormat> cache;
    auto it = cache.find(format);
    if (it != cache.end())
        return *it;
    NumberFormat f;
    // Sections after the third are ignored.
    for (const QString& part : splitSections(format).mid(0, 3))
        f.sections << parseSection(part);
    return *cache.insert(format, f);
}

QString groupDigits(const QString& digits)
{
    if (digits.size() <= 3)
        return digits;
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    // head is the length of the first group. For "1234567", head is 1, and dots go before indices
    // 1 and 4, giving "1.234.567".
    const int head = int(digits.size()) % 3;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (i - head) % 3 == 0)
            out += u'.';
        out += digits[i];
    }
    return out;
}

// abs × 10^decimals rounded half up to a whole number, as a double, nudged
// so that 1.005 -> 1.01 as a person would expect.
double roundedUnits(double abs, int decimals)
{
    static const double powers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    // The table avoids pow for 0 to 12 decimals, which covers any decimal count a format is likely
    // to give.
    const double scaled = abs * (decimals >= 0 && decimals <= 12 ? powers[decimals] : std::pow(10.0, decimals));
    // The nudge stays far below half a unit; beyond 1e14 it would show as
    // digits of its own (1e16 must not come out as ...008).
    const double nudged = scaled < 1e14 ? scaled * (1.0 + 4 * DBL_EPSILON) : scaled;
    // floor(x + 0.5) rounds half up. Callers pass the magnitude, so negative numbers round the
    // same way as positive ones.
    return std::floor(nudged + 0.5);
}

QString withExtra(QString text, QStringView extra)
{
    if (!extra.isEmpty())
        text += extra;
    return text;
}

// applySection for numbers of 2^53 units and more, through strings.
QString applySectionWide(const NumberSection& s, double units, QStringView extra)
{
    // The whole count of units is printed and padded so that at least one whole digit is left.
    // With maxDec 2, "5" becomes "005", giving "0" and "05".
    QString all = QString::number(units, 'f', 0);
    if (all.size() <= s.maxDec)
        all = QString(s.maxDec - all.size() + 1, u'0') + all;
    QString intPart = all.left(all.size() - s.maxDec);
    QString decPart = all.right(s.maxDec);
    while (decPart.size() > s.minDec && decPart.endsWith(u'0'))
        decPart.chop(1);
    while (intPart.size() > 1 && intPart.startsWith(u'0'))
        intPart.remove(0, 1);
    // A lone zero is dropped when the format has no '0' before the point, so "#.00" shows 0.05 as
    // ",05".
    if (intPart == QLatin1String("0") && s.minInt == 0)
        intPart.clear();
    if (intPart.size() < s.minInt)
        intPart = QString(s.minInt - intPart.size(), u'0') + intPart;
    if (s.grouping)
        intPart = groupDigits(intPart);
    QString out = s.prefix + intPart;
    if (!decPart.isEmpty())
        out += u',' + decPart;
    return withExtra(out + s.suffix, extra);
}

// The text of one section, followed by `extra` (written into the same
// string, so that a unit after a number costs no second one).
QString applySection(const NumberSection& s, double abs, QStringView extra = {})
{
    // A text-only section shows its literals in place of the number.
    if (!s.digits)
        return withExtra(s.prefix + s.suffix, extra);
    // The digits of the rounded whole number of units, least significant
    // first, written into one buffer: grids format tens of thousands of
    // cells, and temporary strings per cell showed in their profiles.
    const double units = roundedUnits(abs, s.maxDec);
    // Below 2^53 units the double is an exact integer that fits in qint64. Capping maxDec at 40
    // keeps the decimals plus at most 16 whole digits inside the 64-slot buffer.
    if (!(units < 9007199254740992.0) || s.maxDec > 40)
        return applySectionWide(s, units, extra);
    char16_t rev[64];
    int n = 0;
    // The n == 0 condition writes a single '0' when units is zero.
    for (qint64 v = qint64(units); v > 0 || n == 0; v /= 10)
        rev[n++] = char16_t(u'0' + v % 10);
    // Padding up to maxDec + 1 slots guarantees one whole digit at rev[maxDec]. For "0.00" and
    // 0.05, units 5 becomes "500" read backwards.
    while (n <= s.maxDec)
        rev[n++] = u'0';
    // Decimals: rev[maxDec - 1] .. rev[0]; zeros at the end dropped down to minDec.
    int decFrom = 0;
    // Trailing zeros are skipped until minDec is reached. For "0.##" and 2.5, units 250 leaves
    // decFrom at 1, so one decimal is shown: "2,5".
    while (s.maxDec - decFrom > s.minDec && rev[decFrom] == u'0')
        ++decFrom;
    // Whole part: rev[n - 1] .. rev[maxDec], leading zeros dropped, a lone
    // zero dropped when the format has no 0 before the point, padded to minInt.
    int top = n - 1;
    while (top > s.maxDec && rev[top] == u'0')
        --top;
    int whole = top - s.maxDec + 1;
    // In the 0.05 case top is 2 and whole is 1. With "0.00" the zero stays and shows "0,05". With
    // "#.00" (minInt 0) the whole part is empty.
    if (whole == 1 && rev[top] == u'0' && s.minInt == 0)
        whole = 0;
    const int shown = std::max(whole, s.minInt);
    QString out;
    out.reserve(s.prefix.size() + shown + shown / 3 + 1 + s.maxDec + s.suffix.size() + extra.size());
    out += s.prefix;
    // i counts whole digits from the left end down to 0, and a dot follows every position
    // divisible by 3. For "#,##0.00" and 1234.5, units 123450 gives "1.234", then ",50".
    for (int i = shown - 1; i >= 0; --i) {
        out += i < whole ? QChar(rev[s.maxDec + i]) : QChar(u'0');
        if (s.grouping && i > 0 && i % 3 == 0)
            out += u'.';
    }
    // The comma is written only when at least one decimal is left after the trailing zeros are
    // dropped.
    if (s.maxDec - decFrom > 0) {
        out += u',';
        for (int i = s.maxDec - 1; i >= decFrom; --i)
            out += QChar(rev[i]);
    }
    out += s.suffix;
    out += extra;
    return out;
}

bool isZeroAt(double abs, int decimals)
{
    // This uses the same rounding as the output, so "zero" means the value that would be printed
    // as zero.
    return roundedUnits(abs, decimals) == 0;
}

bool looksIsoDate(const QString& s)
{
    // Lengths 10 and 16, and 19 or more, pass. After that, only the dashes, the date digits and
    // the separator at index 10 are checked.
    if (s.size() != 10 && s.size() != 16 && s.size() != 19 && s.size() < 19)
        return false;
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!s[i].isDigit())
            return false;
    return s.size() == 10 || s[10] == u' ' || s[10] == u'T';
}

const QLocale& turkish()
{
    // A single Turkish locale is built once and supplies the day and month names.
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

// Our date format -> Qt's format (quoted literals, M for month; "mm" is the
// month unless it follows an hour, "nn" is minutes).
QString qtDateFormat(const QString& format)
{
    // Each translation is cached per thread by the house format text.
    thread_local QHash<QString, QString> cache;
    auto it = cache.find(format);
    if (it != cache.end())
        return *it;
    QString out;
    bool lastWasHour = false;
    auto literal = [&](const QString& text) {
        if (text.isEmpty())
            return;
        QString t = text;
        t.replace(QLatin1String("'"), QLatin1String("''"));
        out += u'\'' + t + u'\'';
    };
    for (const TextPiece& piece : splitQuoted(format, QuoteRules::Format)) {
        if (!piece.plain()) {
            literal(unquoted(format, piece));
            continue;
        }
        for (qsizetype i = piece.begin; i < piece.end;) {
            const QChar c = format[i];
            int n = 1;
            // n is the length of the run of one repeated character. Each run is translated as a
            // single unit.
            while (i + n < piece.end && format[i + n] == c)
                ++n;
            const QChar lc = c.toLower();
            if (lc == u'd') {
                out += QString(qMin(n, 4), u'd');
            } else if (lc == u'y') {
                // One or two y's give a two-digit year, and three or more give four digits.
                out += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            } else if (lc == u'h') {
                out += n >= 2 ? QStringLiteral("HH") : QStringLiteral("H");
                lastWasHour = true;
                i += n;
                // Skipping the reset at the end keeps lastWasHour set for the next run.
                continue;
            } else if (c == u'm' && lastWasHour) {
                out += n >= 2 ? QStringLiteral("mm") : QStringLiteral("m");
            } else if (lc == u'm') {
                out += QString(qMin(n, 4), u'M');
            } else if (lc == u'n') {
                out += n >= 2 ? QStringLiteral("mm") : QStringLiteral("m");
            } else if (lc == u's') {
                out += n >= 2 ? QStringLiteral("ss") : QStringLiteral("s");
            } else if (lc == u'z') {
                out += n >= 2 ? QStringLiteral("zzz") : QStringLiteral("z");
            } else if (c.isLetter()) {
                // Letters that are not field codes are quoted, so Qt does not read them as fields.
                literal(QString(n, c));
            } else {
                out += QString(n, c);
            }
            // Separators such as ':' leave lastWasHour as it was, and so do n, m, s and z. Any
            // other letter clears it. So "dd.mm.yyyy hh:nn" gives "dd.MM.yyyy HH:mm".
            if (c.isLetter() && lc != u'n' && lc != u'm' && lc != u's' && lc != u'z')
                lastWasHour = false;
            i += n;
        }
    }
    return *cache.insert(format, out);
}

}  // namespace

bool isNumberFormat(const QString& format)
{
    // Only unquoted text counts, so a '0' inside quotes does not make a format numeric.
    for (const TextPiece& piece : splitQuoted(format, QuoteRules::Format)) {
        if (!piece.plain())
            continue;
        const QStringView run = QStringView(format).mid(piece.begin, piece.size());
        if (run.contains(u'0') || run.contains(u'#'))
            return true;
    }
    return false;
}

bool isDateFormat(const QString& format)
{
    // Number formats are tested first, so a format containing '0' or '#' is never treated as a
    // date.
    if (format.isEmpty() || isNumberFormat(format))
        return false;
    // These are case-sensitive substrings, so single letters like "d.m.y" are not enough.
    static const char* const parts[] = {"yy", "dd", "MM", "mm", "HH", "hh", "nn", "ss"};
    for (const char* p : parts)
        if (format.contains(QLatin1String(p)))
            return true;
    return false;
}

bool looksLikeDate(const QVariant& value)
{
    switch (value.typeId()) {
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            return true;
        case QMetaType::QString:
            return looksIsoDate(value.toString());
        default:
            return false;
    }
}

int formatDecimals(const QString& format)
{
    if (format.isEmpty() || !isNumberFormat(format))
        return -1;
    const NumberFormat& f = parsedNumberFormat(format);
    // This returns -1 when the format is not numeric or its positive section is text only.
    // Otherwise it returns maxDec, for example 2 for "#,##0.00".
    return f.sections.isEmpty() || !f.sections[0].digits ? -1 : f.sections[0].maxDec;
}

std::optional<double> numberOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // Booleans count as the numbers 0 and 1.
    if (isNumeric(value) || value.typeId() == QMetaType::Bool)
        return value.toDouble();
    // Byte arrays are read through their string form by the same number parser used for strings.
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return parseStoredNumber(value.toString());
    return std::nullopt;
}

bool isNumeric(const QVariant& value)
{
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
    }
}

std::optional<QDateTime> dateTimeOf(const QVariant& value)
{
    switch (value.typeId()) {
        case QMetaType::QDateTime:
            if (value.toDateTime().isValid())
                return value.toDateTime();
            return std::nullopt;
        case QMetaType::QDate:
            if (value.toDate().isValid())
                return value.toDate().startOfDay();
            return std::nullopt;
        case QMetaType::QTime:
            if (value.toTime().isValid())
                return QDateTime(QDate(1899, 12, 30), value.toTime());
            return std::nullopt;
        case QMetaType::QString: {
            const QString s = value.toString();
            if (!looksIsoDate(s))
                return std::nullopt;
            // Read by hand: QDate::fromString parses its format on every call.
            auto num = [&](int at, int len) {
                int v = 0;
                for (int i = at; i < at + len; ++i) {
                    if (i >= s.size() || !s[i].isDigit())
                        return -1;
                    v = v * 10 + s[i].digitValue();
                }
                return v;
            };
            // A string whose date is invalid gives nothing. Hour, minute or second parts that are
            // missing or invalid leave midnight in place.
            const QDate d(num(0, 4), num(5, 2), num(8, 2));
            if (!d.isValid())
                return std::nullopt;
            QTime t(0, 0);
            if (s.size() >= 16) {
                const int h = num(11, 2), m = num(14, 2);
                const int sec = s.size() >= 19 ? num(17, 2) : 0;
                if (h >= 0 && m >= 0 && sec >= 0 && QTime::isValid(h, m, sec))
                    t = QTime(h, m, sec);
            }
            return QDateTime(d, t);
        }
        default:
            return std::nullopt;
    }
}

QString formatNumber(double value, const QString& format)
{
    return formatNumber(value, format, {});
}

QString formatNumber(double value, const QString& format, QStringView suffix)
{
    if (std::isnan(value) || std::isinf(value))
        return {};
    if (format.isEmpty())
        return withExtra(defaultText(value), suffix);
    const NumberFormat& f = parsedNumberFormat(format);
    if (f.sections.isEmpty())
        return withExtra(defaultText(value), suffix);
    // The zero test uses the positive section's decimals. With "0.00", -0.004 rounds to 0 units
    // and takes the zero section, or the positive one.
    const NumberSection& pos = f.sections[0];
    const double abs = std::fabs(value);
    if (isZeroAt(abs, pos.maxDec))  // -0.0004 shows as zero, without a sign
        return applySection(f.sections.size() >= 3 ? f.sections[2] : pos, 0.0, suffix);
    // A negative section with digits is written from the magnitude without a minus sign.
    // "#,##0.00;(#,##0.00)" shows -5 as "(5,00)".
    if (value < 0 && f.sections.size() >= 2 && f.sections[1].digits)
        return applySection(f.sections[1], abs, suffix);
    const QString text = applySection(pos, abs, suffix);
    // With only a positive section, or a negative section that is text only, a minus sign goes in
    // front of the prefix.
    if (value < 0)
        return u'-' + text;
    return text;
}

namespace {

// A date format read once into pieces: numbers are written by hand, names
// (MMM, dddd) through the Turkish locale.
struct DatePiece {
    QChar field;  // d M y H m s z, or 0 for literal text
    int width = 0;
    QString literal;
};

const QList<DatePiece>& datePieces(const QString& format)
{
    thread_local QHash<QString, QList<DatePiece>> cache;
    auto it = cache.find(format);
    if (it != cache.end())
        return *it;
    // The house format is translated to Qt letters first, and then the Qt text is cut into pieces.
    // Quoted parts become literal pieces.
    const QString q = qtDateFormat(format);
    QList<DatePiece> pieces;
    for (const TextPiece& piece : splitQuoted(q, QuoteRules::Format)) {
        if (!piece.plain()) {
            pieces << DatePiece{QChar(), 0, unquoted(q, piece)};
            continue;
        }
        for (qsizetype i = piece.begin; i < piece.end;) {
            const QChar c = q[i];
            int n = 1;
            while (i + n < piece.end && q[i + n] == c)
                ++n;
            // Only these Qt field letters become fields. Everything else, such as '.', ':' or
            // spaces, is copied as literal runs.
            if (QStringLiteral("dMyHmsz").contains(c))
                pieces << DatePiece{c, n, QString()};
            else
                pieces << DatePiece{QChar(), 0, QString(n, c)};
            i += n;
        }
    }
    return *cache.insert(format, pieces);
}

void appendNumber(QString& out, int value, int width)
{
    // Digits are padded with zeros up to width. A wider number is written whole and never cut.
    const QString digits = QString::number(value);
    for (int i = int(digits.size()); i < width; ++i)
        out += u'0';
    out += digits;
}

// Two digits written straight into `out` (0..99).
void appendTwo(QString& out, int value)
{
    // This is valid for 0 to 99 only. Callers keep to that range.
    out += QChar(u'0' + value / 10);
    out += QChar(u'0' + value % 10);
}

// The default display of a date and time of years 1..9999, "dd.MM.yyyy" at
// midnight and "dd.MM.yyyy HH:mm:ss" otherwise, written by hand: grids show
// thousands of them, and Qt's formatter parses its format every time.
QString shownDateTime(QDate date, QTime time)
{
    QString out;
    out.reserve(19);
    appendTwo(out, date.day());
    out += u'.';
    appendTwo(out, date.month());
    out += u'.';
    // The year is written as two pairs, for example 2024 gives "20" and "24", so only years 0 to
    // 9999 print correctly.
    appendTwo(out, date.year() / 100);
    appendTwo(out, date.year() % 100);
    // At midnight only the date is written, so date-only values show no time.
    if (time == QTime(0, 0))
        return out;
    out += u' ';
    appendTwo(out, time.hour());
    out += u':';
    appendTwo(out, time.minute());
    out += u':';
    appendTwo(out, time.second());
    return out;
}

// A stored date text "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" (or with a T) as
// the default display shows it, read without a QDateTime (whose local time
// asks the zone for every value); none for anything else.
std::optional<QString> shownIsoText(const QString& s)
{
    // Only length 10, or length 19 with colons at 13 and 16, is accepted. A 16-character text
    // returns nothing here and is read later by dateTimeOf in defaultText.
    if (s.size() != 10 && !(s.size() == 19 && s[13] == u':' && s[16] == u':'))
        return std::nullopt;
    auto num = [&](int at) {
        const char16_t a = s[at].unicode(), b = s[at + 1].unicode();
        return a >= u'0' && a <= u'9' && b >= u'0' && b <= u'9' ? (a - u'0') * 10 + (b - u'0') : -1;
    };
    const int century = num(0), year = num(2), month = num(5), day = num(8);
    // A two-digit read fails on a non-digit, so "20x4-01-02" is rejected, as is a date that does
    // not exist.
    if (century < 0 || year < 0 || !QDate::isValid(century * 100 + year, month, day))
        return std::nullopt;
    const QDate date(century * 100 + year, month, day);
    if (s.size() == 10)
        return shownDateTime(date, QTime(0, 0));
    const int h = num(11), m = num(14), sec = num(17);
    if (h < 0 || m < 0 || sec < 0 || !QTime::isValid(h, m, sec))
        return std::nullopt;
    return shownDateTime(date, QTime(h, m, sec));
}

}  // namespace

QString formatDateTime(const QDateTime& moment, const QString& format)
{
    // An invalid moment gives empty text, whatever the format.
    if (!moment.isValid())
        return {};
    const QDate d = moment.date();
    const QTime t = moment.time();
    QString out;
    out.reserve(format.size() + 4);
    for (const DatePiece& p : datePieces(format)) {
        switch (p.field.unicode()) {
            case 0:
                out += p.literal;
                break;
            case 'd':
                if (p.width <= 2)
                    appendNumber(out, d.day(), p.width);
                else
                    out += p.width == 3 ? turkish().dayName(d.dayOfWeek(), QLocale::ShortFormat)
                                        : turkish().dayName(d.dayOfWeek());
                break;
            case 'M':
                if (p.width <= 2)
                    appendNumber(out, d.month(), p.width);
                else
                    out += p.width == 3 ? turkish().monthName(d.month(), QLocale::ShortFormat)
                                        : turkish().monthName(d.month());
                break;
            case 'y':
                // A year field of width 1 or 2 writes two digits of year % 100. Anything wider
                // writes at least four digits.
                if (p.width <= 2)
                    appendNumber(out, d.year() % 100, 2);
                else
                    appendNumber(out, d.year(), 4);
                break;
            case 'H':
                // Width 1 writes no padding ("9"), and width 2 or more writes two digits ("09").
                appendNumber(out, t.hour(), qMin(p.width, 2));
                break;
            case 'm':
                appendNumber(out, t.minute(), qMin(p.width, 2));
                break;
            case 's':
                appendNumber(out, t.second(), qMin(p.width, 2));
                break;
            case 'z':
                // Three or more z's give milliseconds as three digits. Fewer give one digit of
                // tenths.
                appendNumber(out, p.width >= 3 ? t.msec() : t.msec() / 100, p.width >= 3 ? 3 : 1);
                break;
            default:
                break;
        }
    }
    return out;
}

QString defaultText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = value.toDouble();
            if (std::isnan(d) || std::isinf(d))
                return {};
            // Whole numbers below 1e15 print as integers, so 3.0 gives "3". Other values get 15
            // significant digits with a decimal comma: 2.5 gives "2,5". Exponent forms keep their
            // '.'.
            if (d == std::floor(d) && std::fabs(d) < 1e15)
                return QString::number(qint64(d));
            QString s = QString::number(d, 'g', 15);
            if (!s.contains(u'e'))
                s.replace(u'.', u',');
            return s;
        }
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        case QMetaType::QDate:
            return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case QMetaType::QTime:
            return value.toTime().toString(QStringLiteral("HH:mm:ss"));
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            // Years outside 1 to 9999 are left to Qt's formatter, with the same midnight rule.
            if (dt.isValid() && dt.date().year() >= 1 && dt.date().year() <= 9999)
                return shownDateTime(dt.date(), dt.time());
            if (dt.time() == QTime(0, 0))
                return dt.toString(QStringLiteral("dd.MM.yyyy"));
            return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        }
        case QMetaType::QByteArray:
            // Byte arrays show as empty text.
            return {};
        case QMetaType::QString: {
            const QString s = value.toString();
            // ISO-looking strings are reshaped when they can be read. Any other string is shown as
            // it is.
            if (looksIsoDate(s)) {
                if (auto shown = shownIsoText(s))
                    return *shown;
                if (auto dt = dateTimeOf(s))
                    return defaultText(*dt);
            }
            return s;
        }
        default:
            return value.toString();
    }
}

QString formatValue(const QVariant& value, const QString& format)
{
    if (value.isNull())
        return {};
    if (format.isEmpty())
        return defaultText(value);
    if (isNumberFormat(format)) {
        // Under a number format, a string that does not parse as a number is shown unchanged
        // instead of going to defaultText.
        if (value.typeId() == QMetaType::QString && !numberOf(value))
            return value.toString();
        if (auto n = numberOf(value))
            return formatNumber(*n, format);
        return defaultText(value);
    }
    if (isDateFormat(format)) {
        // A value that cannot be read as a date or time falls back to defaultText.
        if (auto dt = dateTimeOf(value))
            return formatDateTime(*dt, format);
        return defaultText(value);
    }
    return defaultText(value);
}

QString excelFormat(const QString& format)
{
    if (format.isEmpty())
        return {};
    if (isDateFormat(format)) {
        // The replacements run longest first. Replacing "MM" first would turn "MMM" into "mmM".
        QString q = qtDateFormat(format);
        // Qt: M month, m minute; Excel: m month and minute by context.
        q.replace(QLatin1String("MMMM"), QLatin1String("mmmm"));
        q.replace(QLatin1String("MMM"), QLatin1String("mmm"));
        q.replace(QLatin1String("MM"), QLatin1String("mm"));
        q.replace(QLatin1String("HH"), QLatin1String("hh"));
        // Qt's quoted literals become double-quoted ones.
        q.replace(u'\'', u'"');
        return q;
    }
    if (!isNumberFormat(format))
        return {};
    const NumberFormat& f = parsedNumberFormat(format);
    QStringList parts;
    auto quoted = [](const QString& s) {
        if (s.isEmpty())
            return QString();
        QString t = s;
        t.replace(u'"', QLatin1String("\\\""));
        return u'"' + t + u'"';
    };
    for (const NumberSection& s : f.sections) {
        QString digits = s.grouping ? QStringLiteral("#,##") : QString();
        // Grouped sections always show at least one whole zero, so they give "#,##0" or "#,"
        // followed by minInt zeros. Ungrouped sections give "#" or minInt zeros.
        const int zeros = qMax(s.minInt, s.grouping ? 1 : 0);
        if (s.grouping)
            digits = zeros <= 1 ? QStringLiteral("#,##0") : QStringLiteral("#,") + QString(zeros, u'0');
        else
            digits = zeros == 0 ? QStringLiteral("#") : QString(zeros, u'0');
        if (s.maxDec > 0)
            digits += u'.' + QString(s.minDec, u'0') + QString(s.maxDec - s.minDec, u'#');
        // The prefix and suffix are quoted with inner quotes escaped. A text-only section keeps
        // only its literals.
        parts << quoted(s.prefix) + (s.digits ? digits : QString()) + quoted(s.suffix);
    }
    return parts.join(u';');
}

}  // namespace core
