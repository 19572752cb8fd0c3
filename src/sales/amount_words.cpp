/*
 * Spells a money amount in Turkish words for the sales invoice. The amount is turned into decimal
 * text and rounded to the kuruş on that text. The lira and kuruş digit strings are split apart,
 * each is spelled in groups of three digits through the digit-name tables, and then the Turkish
 * letters are swapped for plain ones. For example, 12.5 gives the digits "1250", then lira "12"
 * and kuruş "50", spelled "Onİki TL Elli KR" and returned as "OnIki TL Elli KR".
 */
#include "sales/amount_words.h"

#include <QStringList>
#include <array>
#include <cmath>

namespace sales {

namespace {

// Each table is indexed by a digit's value, and index 0 is empty, so a zero digit adds nothing to
// the spelling.
const std::array<const char*, 10> kHundreds{
    "", "Yuz", "İkiYuz", "UCYuz", "DortYuz", "BesYuz", "AltiYuz", "YediYuz", "SekizYuz", "DokuzYuz"};
const std::array<const char*, 10> kTens{"", "On", "Yirmi", "Otuz", "Kirk", "Elli", "Altmis", "Yetmis", "Seksen", "Doksan"};
const std::array<const char*, 10> kOnes{"", "Bir", "İki", "Uc", "Dort", "Bes", "Alti", "Yedi", "Sekiz", "Dokuz"};
// The names of the groups of three digits, from the left of 24 digits.
const std::array<const char*, 8> kGroups{"KatTrilyar", "Trilyar", "KatTrilyon", "Trilyon", "Milyar", "Milyon", "Bin", ""};

// 24 digits make the 8 groups of three that kGroups names.
constexpr int kDigits = 24;

// A whole number given by its decimal digits, spelled group by group.
QString spell(const QString& digits)
{
    // Precondition: at most 24 characters, all of them decimal digits, since every character's
    // digitValue() indexes a table directly.
    const QString padded = digits.rightJustified(kDigits, QLatin1Char('0'));
    QString out;
    for (int g = 0; g < 8; ++g) {
        const auto d = [&](int i) { return padded.at(g * 3 + i).digitValue(); };
        QString group = QString::fromUtf8(kHundreds[size_t(d(0))]) + QString::fromUtf8(kTens[size_t(d(1))]) +
                        QString::fromUtf8(kOnes[size_t(d(2))]);
        // An all-zero group is skipped together with its name, so 1000000 reads "BirMilyon" with
        // no trailing "Bin".
        if (group.isEmpty())
            continue;
        group += QString::fromUtf8(kGroups[size_t(g)]);
        // Only exactly one thousand drops "Bir": 1000 reads "Bin", 2000 reads "İkiBin", and
        // 1001000 reads "BirMilyonBin".
        if (group == QLatin1String("BirBin"))
            group = QStringLiteral("Bin");
        out += group;
    }
    return out;
}

QString plainLetters(QString s)
{
    static const QList<QPair<QChar, QChar>> map{
        {QChar(0x00C7), 'C'}, {QChar(0x00D6), 'O'}, {QChar(0x00DC), 'U'}, {QChar(0x011E), 'G'},
        {QChar(0x0130), 'I'}, {QChar(0x015E), 'S'}, {QChar(0x00E7), 'c'}, {QChar(0x00F6), 'o'},
        {QChar(0x00FC), 'u'}, {QChar(0x011F), 'g'}, {QChar(0x0131), 'i'}, {QChar(0x015F), 's'}};
    for (const auto& [from, to] : map)
        s.replace(from, to);
    return s;
}

// Adds one to a string of decimal digits.
QString increment(QString digits)
{
    // The loop carries from the right, and a carry out of the first digit prepends '1': "0999"
    // becomes "1000" and "99" becomes "100".
    for (int i = int(digits.size()) - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}

bool allZero(const QString& digits)
{
    // An empty string also counts as all zero.
    for (const QChar c : digits)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

}  // namespace

QString amountInWords(double amount)
{
    if (!std::isfinite(amount))
        return {};
    const bool negative = amount < 0;
    // The decimal text of the amount, so that 1234.995 rounds as written and
    // not as its binary neighbour below.
    const QString text = QString::number(std::fabs(amount), 'f', 10);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // The integer digits followed by two decimals give the amount in kuruş. For 0.999 the text is
    // "0.9990000000", which gives "099"; the third decimal, 9, rounds it up to "100", so the lira
    // is "1", the kuruş is "00", and the result reads "BirTL".
    QString kurus = text.left(point) + text.mid(point + 1, 2);
    // Only the third decimal decides the rounding. It is applied to the magnitude, and the sign is
    // added back in words, so halves round away from zero.
    if (text.at(point + 3).digitValue() >= 5)
        kurus = increment(kurus);
    QString lira = kurus.left(kurus.size() - 2);
    const QString sub = kurus.right(2);
    // Leading zeros are dropped but one digit is kept, so the 24-digit limit counts only
    // significant lira digits.
    while (lira.size() > 1 && lira.startsWith(QLatin1Char('0')))
        lira.remove(0, 1);
    if (lira.size() > kDigits)
        return {};
    const bool noLira = allZero(lira);
    const bool noKurus = allZero(sub);
    QString out;
    // An amount that rounds to zero reads "Sifir TL" even when it is negative.
    if (noLira && noKurus)
        out = QStringLiteral("Sıfır TL");
    else if (noLira)
        out = (negative ? QStringLiteral("Eksi") : QString()) + spell(sub) + QStringLiteral(" KR");
    else {
        out = (negative ? QStringLiteral("Eksi") : QString()) + spell(lira) + QStringLiteral(" TL");
        if (!noKurus)
            out += QLatin1Char(' ') + spell(sub) + QStringLiteral(" KR");
    }
    return plainLetters(out);
}

}  // namespace sales
