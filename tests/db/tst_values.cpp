#include "db/values.h"

#include <QtTest>

class TstValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dates();
    void periods();
    void numbers_data();
    void numbers();
    void rounding_data();
    void rounding();
    void turkishFolding_data();
    void turkishFolding();
    void likeEscaping();
};

void TstValues::dates()
{
    const QDateTime m(QDate(2026, 3, 9), QTime(1, 30, 5));
    QCOMPARE(db::toDbText(m), QString("2026-03-09 01:30:05"));
    QCOMPARE(db::toDbText(QDate(2026, 3, 9)), QString("2026-03-09 00:00:00"));
    QCOMPARE(db::fromDb(QVariant("2026-03-09 01:30:05")), m);
    QCOMPARE(db::fromDb(QVariant("2026-03-09T01:30:05")), m);
    QCOMPARE(db::fromDb(QVariant("2026-03-09")), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    QCOMPARE(db::fromDb(QVariant(m)), m);
    QVERIFY(!db::fromDb(QVariant()).isValid());
    QCOMPARE(db::showDate(QVariant("2026-03-09 01:30:05")), QString("09.03.2026"));
    QCOMPARE(db::parseShownDate("9.3.2026"), QDate(2026, 3, 9));
    QVERIFY(!db::parseShownDate("2026-03-09").isValid());
    QVERIFY(!db::parseShownDate("31.02.2026").isValid());
}

void TstValues::periods()
{
    const QDate d(2026, 5, 1);
    QCOMPARE(db::periodEnd(d, QTime(0, 0, 0)), QDateTime(d, QTime(23, 59, 0)));
    QCOMPARE(db::periodEnd(d, QTime(5, 59, 0)), QDateTime(d, QTime(5, 59, 0)));
    QCOMPARE(db::periodStart(d, QTime(0, 0, 0)), QDateTime(d, QTime(0, 0, 0)));
}

// How typed text reads as a number: the number box's digits and one point,
// and nothing that a user or a paste could mean otherwise. "signed" allows a
// leading minus; "stored" is the text of a number the database or a program
// wrote, where a sign and an exponent are normal but a group separator is not.
void TstValues::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("plain");   // parseNumber: a double, or invalid for no number
    QTest::addColumn<QVariant>("sign");    // parseSignedNumber
    QTest::addColumn<QVariant>("stored");  // parseStoredNumber
    const QVariant none;
    auto row = [](const char* name, const QString& text, QVariant plain, QVariant sign, QVariant stored) {
        QTest::newRow(name) << text << plain << sign << stored;
    };
    row("integer", "12", 12.0, 12.0, 12.0);
    row("point decimal", "1234.5", 1234.5, 1234.5, 1234.5);
    row("blanks around", " 3.25 ", 3.25, 3.25, 3.25);
    row("leading point", ".5", 0.5, 0.5, 0.5);
    row("trailing point", "5.", 5.0, 5.0, 5.0);
    row("zero", "0", 0.0, 0.0, 0.0);
    // The Turkish decimal comma and thousands separators are never read as
    // grouping: "3,250" is not 3250.
    row("decimal comma", "3,25", none, none, none);
    row("comma before three digits", "3,250", none, none, none);
    row("thousands commas", "1,000,000", none, none, none);
    row("shown form", "1.234,56", none, none, none);
    row("two points", "1.2.3", none, none, none);
    row("point alone", ".", none, none, none);
    row("blank inside", "1 000", none, none, none);
    row("tab inside", "12\t5", none, none, none);
    row("negative", "-4.5", none, -4.5, -4.5);
    row("negative leading point", "-.5", none, -0.5, -0.5);
    row("plus sign", "+4.5", none, none, 4.5);
    row("minus alone", "-", none, none, none);
    row("minus with a blank", "- 4", none, none, none);
    row("two minus signs", "--4", none, none, none);
    row("minus at the end", "4-", none, none, none);
    row("exponent", "1e3", none, none, 1000.0);
    row("signed exponent", "2.5E-2", none, none, 0.025);
    row("hexadecimal", "0x10", none, none, none);
    row("infinity", "inf", none, none, none);
    row("not a number", "nan", none, none, none);
    row("too large", "1e400", none, none, none);
    row("letters", "12a", none, none, none);
    row("Arabic-Indic digits", QString::fromUtf8("\u0661\u0662"), none, none, none);
    row("empty", "", none, none, none);
    row("blank", "   ", none, none, none);
}

void TstValues::numbers()
{
    QFETCH(QString, text);
    QFETCH(QVariant, plain);
    QFETCH(QVariant, sign);
    QFETCH(QVariant, stored);
    const std::pair<const char*, std::optional<double>> got[] = {{"parseNumber", db::parseNumber(text)},
                                                                 {"parseSignedNumber", db::parseSignedNumber(text)},
                                                                 {"parseStoredNumber", db::parseStoredNumber(text)}};
    const QVariant want[] = {plain, sign, stored};
    for (int i = 0; i < 3; ++i) {
        const auto& [name, value] = got[i];
        QVERIFY2(value.has_value() == want[i].isValid(), name);
        if (value)
            QVERIFY2(*value == want[i].toDouble(),
                     qPrintable(QString("%1 gave %2").arg(QLatin1String(name)).arg(*value)));
    }
}

void TstValues::rounding_data()
{
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("out");
    QTest::newRow("small rounded") << 12.3456 << 12.35;
    QTest::newRow("999 rounded") << 998.999 << 999.0;
    QTest::newRow("exactly 999") << 999.0 << 999.0;
    QTest::newRow("above 999 unrounded") << 1000.456 << 1000.456;
    QTest::newRow("large unrounded") << 12345.6789 << 12345.6789;
}

void TstValues::rounding()
{
    QFETCH(double, in);
    QFETCH(double, out);
    QCOMPARE(db::roundedWhenSmall(in), out);
}

void TstValues::turkishFolding_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("dotted capital I") << QString("İSTANBUL") << QString("istanbul");
    QTest::newRow("dotless capital I") << QString("ISPARTA") << QString("ısparta");
    QTest::newRow("other letters") << QString("ŞEKER ÇİKOLATA ĞÜÖ") << QString("şeker çikolata ğüö");
    QTest::newRow("already lower") << QString("ıi") << QString("ıi");
}

void TstValues::turkishFolding()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(db::turkishLower(in), out);
}

void TstValues::likeEscaping()
{
    QCOMPARE(db::likePattern("50%_a\\b"), QString("%50\\%\\_a\\\\b%"));
    QCOMPARE(db::likePattern("İÇ", false), QString("iç"));
}

QTEST_GUILESS_MAIN(TstValues)
#include "tst_values.moc"
