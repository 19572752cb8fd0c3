/*
 * Data-driven checks of report display formatting. formatNumber takes spreadsheet-style number
 * patterns and prints with a comma decimal and dot thousands groups. formatValue handles dates,
 * text and untyped values, and excelFormat turns report patterns into spreadsheet format codes.
 * Each *_data slot fills a table of value, pattern and expected text, and its paired slot fetches
 * one row at a time and compares.
 */
#include "reports/display_format.h"

#include <QtTest>

// QtTest runs each data-driven slot once per row that its matching _data slot adds; defaults and
// excelCodes run once.
class TstDisplayFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbers_data();
    void numbers();
    void dates_data();
    void dates();
    void defaults();
    void excelCodes();
};

void TstDisplayFormat::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // In the pattern, the comma asks for grouping and the point for decimals; the output swaps the
    // separators, so 1234.56 prints as 1.234,56.
    QTest::newRow("grouped") << 1234.56 << "#,##0.00"
                             << "1.234,56";
    QTest::newRow("grouped-long") << 1234567.891 << "##,##0.00"
                                  << "1.234.567,89";
    QTest::newRow("small") << 0.5 << "#,##0.00"
                           << "0,50";
    QTest::newRow("negative one section") << -1234.5 << "#,##0.00"
                                          << "-1.234,50";
    // A leading comma with no # or 0 before it still turns on grouping, and the section after the
    // semicolon formats negative values.
    QTest::newRow("two sections pos") << 9876.5 << ",0.00;-,0.00"
                                      << "9.876,50";
    QTest::newRow("two sections neg") << -9876.5 << ",0.00;-,0.00"
                                      << "-9.876,50";
    QTest::newRow("TL suffix") << 12.3456789 << ",0.0000 TL"
                               << "12,3457 TL";
    QTest::newRow("TL both") << -3.5 << ",0.0000 TL;-,0.0000 TL"
                             << "-3,5000 TL";
    // Literal text around the digits is kept, trailing space included; 12.5 is positive, so only
    // the first section applies, and the % does not multiply the value by 100.
    QTest::newRow("percent literal") << 12.5 << ",0.00 % ;-,0.00 %"
                                     << "12,50 % ";
    QTest::newRow("four decimals") << 1000.0 << "#,##0.0000"
                                   << "1.000,0000";
    QTest::newRow("integer") << 41.6 << "0"
                             << "42";
    QTest::newRow("one decimal") << 2.25 << "0.0"
                                 << "2,3";
    // 1.005 has no exact double, yet the expected 1,01 requires the half to round away from zero
    // at the shown decimals.
    QTest::newRow("half away from zero") << 1.005 << "0.00"
                                         << "1,01";
    // A third section is used for exactly zero and may be plain text with no digit placeholders.
    QTest::newRow("zero section") << 0.0 << "#,##0.00;-#,##0.00;Sıfır"
                                  << "Sıfır";
    // # places print nothing for zero digits, so zero under #.## gives empty text.
    QTest::newRow("hash only") << 0.0 << "#.##"
                               << "";
    // -0.0004 rounds to zero at three decimals and takes the first section, so no minus sign
    // shows.
    QTest::newRow("three decimals") << -0.0004 << ",0.000;-,0.000"
                                    << "0,000";
    QTest::newRow("millions") << 1e9 << "#,##0"
                              << "1.000.000.000";
    // #.## drops the integer zero, so 0.5 leaves the decimal comma first.
    QTest::newRow("no zero before the point") << 0.5 << "#.##" << ",5";
    QTest::newRow("zeros before the point") << 7.0 << "000" << "007";
    // Grouping covers forced zeros too: 0,000 pads 7 to 0007 and groups it as 0.007.
    QTest::newRow("grouped zeros before the point") << 7.0 << "0,000" << "0.007";
    // Rounding 999.999 to two decimals carries into a fourth integer digit, which then opens a new
    // group: 1.000,00.
    QTest::newRow("rounds into a new group") << 999.999 << "#,##0.00" << "1.000,00";
    // 0.0# has one required and one optional decimal: 2.567 rounds to 2,57, while 2.5 leaves the
    // optional digit out.
    QTest::newRow("optional decimals kept") << 2.567 << "0.0#" << "2,57";
    QTest::newRow("optional decimals dropped") << 2.5 << "0.0#" << "2,5";
    // 1e17 lies past 2^53, where doubles stop holding every whole number; its digits must still
    // come out exact and grouped.
    QTest::newRow("beyond whole doubles") << 1e17 << "#,##0" << "100.000.000.000.000.000";
    QTest::newRow("beyond whole doubles, decimals") << 1e15 << "#,##0.00" << "1.000.000.000.000.000,00";
}

void TstDisplayFormat::numbers()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(reports::formatNumber(value, format), expected);
}

void TstDisplayFormat::dates_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // 7 March 2026 09:05:30 needs leading zeros on day, month and hour, and its month (03) differs
    // from its minutes (05), so a swap would show.
    const QDateTime dt(QDate(2026, 3, 7), QTime(9, 5, 30));
    QTest::newRow("qt day-first") << QVariant(dt) << "dd.MM.yyyy"
                                  << "07.03.2026";
    // Lowercase mm is read as the month among day and year parts, but as minutes after an hour
    // part in the next row.
    QTest::newRow("mm as month") << QVariant(dt) << "dd.mm.yyyy"
                                 << "07.03.2026";
    QTest::newRow("mm after hour") << QVariant(dt) << "hh:mm:ss"
                                   << "09:05:30";
    // ISO-style text is parsed into a date-time before the pattern is applied.
    QTest::newRow("iso text") << QVariant("2026-03-07 09:05:30") << "dd.MM.yyyy HH:mm"
                              << "07.03.2026 09:05";
    // MMMM gives the full month name in Turkish.
    QTest::newRow("month name") << QVariant(QDate(2026, 8, 1)) << "d MMMM yyyy"
                                << "1 Ağustos 2026";
}

void TstDisplayFormat::dates()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(reports::formatValue(value, format), expected);
}

void TstDisplayFormat::defaults()
{
    // With no format, whole doubles drop their decimals, and other doubles keep their digits with
    // a comma and no grouping: 1234.5 gives 1234,5.
    QCOMPARE(reports::formatValue(QVariant(12.0)), QString("12"));
    QCOMPARE(reports::formatValue(QVariant(1234.5)), QString("1234,5"));
    QCOMPARE(reports::formatValue(QVariant(qint64(7))), QString("7"));
    // Date-time text at midnight prints as a date alone; any other time adds the time after it.
    QCOMPARE(reports::formatValue(QVariant("2026-12-11 00:00:00")), QString("11.12.2026"));
    QCOMPARE(reports::formatValue(QVariant("2026-12-11 10:30:00")), QString("11.12.2026 10:30:00"));
    QCOMPARE(reports::formatValue(QVariant("A-1024")), QString("A-1024"));
    // A null QVariant gives an empty string.
    QCOMPARE(reports::formatValue(QVariant()), QString());
    // Text that is not a number is shown as it is, whatever the format.
    QCOMPARE(reports::formatValue(QVariant("yok"), "#,##0.00"), QString("yok"));
    // Text holding a dot-decimal number is parsed and then formatted like a double.
    QCOMPARE(reports::formatValue(QVariant("1234.5"), "#,##0.00"), QString("1.234,50"));
}

void TstDisplayFormat::excelCodes()
{
    QCOMPARE(reports::excelFormat("#,##0.00"), QString("#,##0.00"));
    // The leading-comma shorthand expands to #,##0, and the negative section's literal minus is
    // quoted.
    QCOMPARE(reports::excelFormat(",0.00;-,0.00"), QString("#,##0.00;\"-\"#,##0.00"));
    QCOMPARE(reports::excelFormat(",0.0000 TL"), QString("#,##0.0000\" TL\""));
    // Qt's uppercase MM month becomes the lowercase mm that spreadsheet codes use.
    QCOMPARE(reports::excelFormat("dd.MM.yyyy"), QString("dd.mm.yyyy"));
    QCOMPARE(reports::excelFormat("0"), QString("0"));
}

QTEST_GUILESS_MAIN(TstDisplayFormat)
#include "tst_display_format.moc"
