// The amount in words of the printed sales invoice.
#include "sales/amount_words.h"

#include <QtTest>
#include <limits>

// Checks `sales::amountInWords` against a data-driven table. The amount is first rounded to whole
// kuruş, so 1234.995 and 1234.996 both give OtuzBes, and 999.999 carries up to Bin. Lira and kuruş
// parts are each omitted when zero, but a total of zero gives "Sifir TL". Negative amounts take an
// "Eksi" prefix unless they round to zero. "Bir" is dropped before Bin but kept before Milyon and
// Milyar.
class TstAmountWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void words_data();
    void words();
};

void TstAmountWords::words_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("words");
    const auto row = [](const char* name, double amount, const char* words) {
        QTest::newRow(name) << amount << QString::fromUtf8(words);
    };
    row("lira and kuruş", 1234.50, "BinIkiYuzOtuzDort TL Elli KR");
    row("two million", 2000000, "IkiMilyon TL");
    row("one million", 1000000, "BirMilyon TL");
    row("nothing", 0, "Sifir TL");
    row("kuruş alone", 0.25, "YirmiBes KR");
    row("three hundred keeps its capital C", 315, "UCYuzOnBes TL");
    row("twelve lira", 12.34, "OnIki TL OtuzDort KR");
    row("rounded to the kuruş first", 1234.996, "BinIkiYuzOtuzBes TL");
    row("half a kuruş rounds up", 1234.995, "BinIkiYuzOtuzBes TL");
    row("rounding carries into the lira", 999.999, "Bin TL");
    row("negative", -12.34, "EksiOnIki TL OtuzDort KR");
    row("negative kuruş", -0.25, "EksiYirmiBes KR");
    row("less than half a kuruş", -0.004, "Sifir TL");
    row("one thousand one", 1001, "BinBir TL");
    row("eleven thousand", 11000, "OnBirBin TL");
    row("a billion and more", 1001001001.01, "BirMilyarBirMilyonBinBir TL Bir KR");
    row("all the digits", 987654321987.65,
        "DokuzYuzSeksenYediMilyarAltiYuzElliDortMilyonUCYuzYirmiBirBinDokuzYuzSeksenYedi TL AltmisBes KR");
}

void TstAmountWords::words()
{
    QFETCH(double, amount);
    QFETCH(QString, words);
    QCOMPARE(sales::amountInWords(amount), words);
}

QTEST_GUILESS_MAIN(TstAmountWords)
#include "tst_amount_words.moc"
