#pragma once

#include <QString>

namespace sales {

// An amount as the sales invoice prints it in words: the lira and the kuruş
// spelled without blanks ("BinIkiYuzOtuzDort TL Elli KR"), "Sifir TL" for
// nothing, "Eksi" before a negative amount, the Turkish letters replaced by
// plain ones. The amount is rounded to the kuruş first, half away from zero
// (1234.996 reads "BinIkiYuzOtuzBes TL"). Empty for an amount that is not a
// number or has more than 24 digits of lira.
QString amountInWords(double amount);

}  // namespace sales
