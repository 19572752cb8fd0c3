// What every layer shares: typed numbers, the rounding rule, Turkish folding,
// report periods, typed records and the scanner of quoted text.
#include "core/period.h"
#include "core/quoted_text.h"
#include "core/record.h"
#include "core/text.h"

#include <QtTest>

// Qt Test runs each private slot as a test case; a slot ending in _data fills a table, and the
// slot of the same name without that suffix runs once per row, reading the columns through QFETCH.
class TstCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbers_data();
    void numbers();
    void rounding_data();
    void rounding();
    void turkishFolding_data();
    void turkishFolding();
    void periodChecks_data();
    void periodChecks();
    void periods();
    void typedNumbers();
    void quotedPieces_data();
    void quotedPieces();
};

// How typed text reads as a number: the number box's digits and one point,
// and nothing that a user or a paste could mean otherwise. "signed" allows a
// leading minus; "stored" is the text of a number the database or a program
// wrote, where a sign and an exponent are normal but a group separator is not.
void TstCore::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("plain");   // parseNumber: a double, or invalid for no number
    QTest::addColumn<QVariant>("sign");    // parseSignedNumber
    QTest::addColumn<QVariant>("stored");  // parseStoredNumber
    // A default QVariant is invalid, and numbers() reads an invalid expectation as "this parser
    // must give no number".
    const QVariant none;
    // Each row holds the expected result of all three parsers for one text, so a text accepted by
    // only some of them is visible in a single row.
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
    // A leading minus is accepted by the signed and stored parsers but not by parseNumber, so the
    // plain column stays empty.
    row("negative", "-4.5", none, -4.5, -4.5);
    row("negative leading point", "-.5", none, -0.5, -0.5);
    // A plus sign is read only as stored text.
    row("plus sign", "+4.5", none, none, 4.5);
    row("minus alone", "-", none, none, none);
    row("minus with a blank", "- 4", none, none, none);
    row("two minus signs", "--4", none, none, none);
    row("minus at the end", "4-", none, none, none);
    // Exponents are stored-only: "1e3" gives 1000 from parseStoredNumber and no number from the
    // other two.
    row("exponent", "1e3", none, none, 1000.0);
    row("signed exponent", "2.5E-2", none, none, 0.025);
    row("hexadecimal", "0x10", none, none, none);
    row("infinity", "inf", none, none, none);
    row("not a number", "nan", none, none, none);
    // 1e400 is beyond the range of a double, and all three parsers refuse it, as they do "inf".
    row("too large", "1e400", none, none, none);
    row("letters", "12a", none, none, none);
    row("Arabic-Indic digits", QString::fromUtf8("\u0661\u0662"), none, none, none);
    row("empty", "", none, none, none);
    row("blank", "   ", none, none, none);
}

void TstCore::numbers()
{
    QFETCH(QString, text);
    QFETCH(QVariant, plain);
    QFETCH(QVariant, sign);
    QFETCH(QVariant, stored);
    // Each parser's result is paired with its name so a failure message names the parser; the
    // order here must match the want array below.
    const std::pair<const char*, std::optional<double>> got[] = {{"parseNumber", core::parseNumber(text)},
                                                                 {"parseSignedNumber", core::parseSignedNumber(text)},
                                                                 {"parseStoredNumber", core::parseStoredNumber(text)}};
    const QVariant want[] = {plain, sign, stored};
    for (int i = 0; i < 3; ++i) {
        const auto& [name, value] = got[i];
        // A value must be present exactly when the expected QVariant is valid; the number itself
        // is compared only when one was parsed.
        QVERIFY2(value.has_value() == want[i].isValid(), name);
        if (value)
            QVERIFY2(*value == want[i].toDouble(),
                     qPrintable(QString("%1 gave %2").arg(QLatin1String(name)).arg(*value)));
    }
}

void TstCore::rounding_data()
{
    QTest::addColumn<double>("in");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("out");
    // Values up to 999 are rounded to the given decimals, so 12.3456 becomes 12.35; values above
    // 999 pass through unchanged, as 1000.456 shows.
    QTest::newRow("small rounded") << 12.3456 << 2 << 12.35;
    // 998.999 rounds up to 999.0, and the result is still inside the rounded range.
    QTest::newRow("999 rounded") << 998.999 << 2 << 999.0;
    QTest::newRow("exactly 999") << 999.0 << 2 << 999.0;
    QTest::newRow("above 999 unrounded") << 1000.456 << 2 << 1000.456;
    QTest::newRow("large unrounded") << 12345.6789 << 2 << 12345.6789;
    // Recipe lines keep four decimals by the same rule.
    QTest::newRow("four decimals") << 12.345678 << 4 << 12.3457;
    QTest::newRow("four decimals at 999") << 998.99996 << 4 << 999.0;
    QTest::newRow("four decimals above 999") << 1234.567891 << 4 << 1234.567891;
}

void TstCore::rounding()
{
    QFETCH(double, in);
    QFETCH(int, decimals);
    QFETCH(double, out);
    QCOMPARE(core::roundedWhenSmall(in, decimals), out);
    // For two-decimal rows, the one-argument call must give the same result, which shows that its
    // default is two decimals.
    if (decimals == 2)
        QCOMPARE(core::roundedWhenSmall(in), out);
}

void TstCore::turkishFolding_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("dotted capital I") << QString("İSTANBUL") << QString("istanbul");
    QTest::newRow("dotless capital I") << QString("ISPARTA") << QString("ısparta");
    QTest::newRow("other letters") << QString("ŞEKER ÇİKOLATA ĞÜÖ") << QString("şeker çikolata ğüö");
    QTest::newRow("already lower") << QString("ıi") << QString("ıi");
}

void TstCore::turkishFolding()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(core::turkishLower(in), out);
}

void TstCore::periodChecks_data()
{
    // The report windows check in this order; the first failure is the message.
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("message");
    const QDate d(2026, 5, 1);
    // With both dates empty, only the start message appears, because the start is checked first.
    QTest::newRow("both empty") << QDate() << QDate() << "Lütfen Başlangıç Tarihini Boş Bırakmayınız";
    QTest::newRow("no end") << d << QDate() << "Lütfen Bitiş Tarihini Boş Bırakmayınız";
    // An end one day before the start fails the order check, even though both dates are filled.
    QTest::newRow("end a day early") << d << d.addDays(-1) << "Başlangıç Tarihi Bitiş Tarihinden Önce Olamaz";
    // An empty message marks a passing row; periodChecks then expects ok() to be true and the
    // message to be empty.
    QTest::newRow("same day") << d << d << "";
}

void TstCore::periodChecks()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, message);
    const core::Outcome r = core::Period::check(start, end);
    QCOMPARE(r.ok(), message.isEmpty());
    QCOMPARE(r.message(), message);
    // Only a refusal carries a style, so the style is read only when the check failed.
    if (!r.ok())
        QCOMPARE(r.refusal->style, core::Refusal::Style::Message);
}

void TstCore::periods()
{
    const QDate d(2026, 5, 1);
    // An end time of 00:00:00 means the whole end day.
    QCOMPARE(core::Period::fromBoxes(d, QTime(0, 0), d, QTime(0, 0)).end(), QDateTime(d, QTime(23, 59, 0)));
    // Any end time other than midnight is kept as typed: here 05:59 stays, even though it lies
    // before the 07:00 start.
    QCOMPARE(core::Period::fromBoxes(d, QTime(7, 0), d, QTime(5, 59)).end(), QDateTime(d, QTime(5, 59, 0)));
    // Times are not compared by the checks: a period ending before it starts on the same day passes them.
    QVERIFY(core::Period::check(d, d).ok());

    // A business day runs from 07:00 on its date to 05:59 on the next date, so 02:00 on 2 May
    // falls inside it and 06:59:59 on 1 May does not.
    const core::Period day = core::Period::businessDay(d);
    QCOMPARE(day.start(), QDateTime(d, QTime(7, 0, 0)));
    QCOMPARE(day.end(), QDateTime(d.addDays(1), QTime(5, 59, 0)));
    QVERIFY(day.contains(QDateTime(d.addDays(1), QTime(2, 0))));
    QVERIFY(!day.contains(QDateTime(d, QTime(6, 59, 59))));

    // params() binds the two ends under Bastar and BitTar; bindTo places the same values under
    // names the caller chooses.
    const QVariantMap p = day.params();
    QCOMPARE(p.value("Bastar").toDateTime(), day.start());
    QCOMPARE(p.value("BitTar").toDateTime(), day.end());
    QVariantMap named;
    day.bindTo(named, "b", "e");
    QCOMPARE(named.keys(), (QStringList{"b", "e"}));
    // Both ends are printed as dd.MM.yyyy HH:mm:ss, joined by " - ".
    QCOMPARE(day.text(), QString("01.05.2026 07:00:00 - 02.05.2026 05:59:00"));
}

void TstCore::typedNumbers()
{
    // typedNumber keeps three cases apart: blank text is empty, readable text is a number, and
    // unreadable text is neither empty nor a number.
    core::Record r;
    r.set("empty", core::typedNumber("  "));
    r.set("price", core::typedNumber("12.5"));
    r.set("junk", core::typedNumber("1.2.3"));
    r.set("name", QString("Domates"));
    QVERIFY(r.isEmpty("empty"));
    QVERIFY(!r.number("empty"));
    // numberOr falls back to its default because no number can be read from the blank entry.
    QCOMPARE(r.numberOr("empty", 7), 7.0);
    QCOMPARE(*r.number("price"), 12.5);
    QVERIFY(r.unreadable("junk"));
    QVERIFY(!r.isEmpty("junk"));  // something was typed
    QVERIFY(!r.number("junk"));
    QVERIFY(!r.unreadable("price"));
    // A name that was never set also reads as empty.
    QVERIFY(r.isEmpty("missing"));
    // only() keeps just the names asked for and gives a null value for a name the record lacks.
    QCOMPARE(r.only({"name", "missing"}).value("name").toString(), QString("Domates"));
    QVERIFY(r.only({"name", "missing"}).value("missing").isNull());
}

void TstCore::quotedPieces_data()
{
    // Each case: the text, SQL rules or not, and the pieces as kind letters
    // (p plain, q quoted, c comment) with their texts.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sql");
    QTest::addColumn<QStringList>("pieces");
    // Under SQL rules a doubled quote stays inside one quoted piece instead of closing it.
    QTest::newRow("doubled quote stays inside")
        << "a = 'it''s' + x" << true << QStringList{"p:a = ", "q:'it''s'", "p: + x"};
    // Under format rules double quotes also quote, so the semicolon between them belongs to the
    // quoted piece.
    QTest::newRow("double quotes") << "\"a;b\";c" << false << QStringList{"q:\"a;b\"", "p:;c"};
    QTest::newRow("line comment to the line end")
        << "x -- it's\ny" << true << QStringList{"p:x ", "c:-- it's", "p:\ny"};
    QTest::newRow("block comment") << "a/* ; */b" << true << QStringList{"p:a", "c:/* ; */", "p:b"};
    // A $$ body runs to the next $$ and takes in the quote and the semicolon inside it.
    QTest::newRow("dollar body") << "AS $$ a; 'b $$;" << true << QStringList{"p:AS ", "q:$$ a; 'b $$", "p:;"};
    // A tagged body ends only at the same tag, so the bare $$ inside does not close it.
    QTest::newRow("tagged dollar body") << "$f$ x $$ y $f$" << true << QStringList{"q:$f$ x $$ y $f$"};
    // A dollar inside a name starts no body.
    QTest::newRow("a name with a dollar is no body") << "a$b$c" << true << QStringList{"p:a$b$c"};
    // Under format rules "--" is plain text, so the quote after it still opens a quoted piece.
    QTest::newRow("comments are text in formats") << "0.0 -- 'x'" << false << QStringList{"p:0.0 -- ", "q:'x'"};
    QTest::newRow("unclosed quote runs to the end") << "a 'b c" << true << QStringList{"p:a ", "q:'b c"};
}

void TstCore::quotedPieces()
{
    QFETCH(QString, text);
    QFETCH(bool, sql);
    QFETCH(QStringList, pieces);
    QStringList got;
    QString joined;
    for (const core::TextPiece& p : core::splitQuoted(text, sql ? core::QuoteRules::Sql : core::QuoteRules::Format)) {
        // Any kind that is neither plain nor quoted is taken to be a comment.
        const char kind = p.kind == core::TextPiece::Kind::Plain    ? 'p'
                          : p.kind == core::TextPiece::Kind::Quoted ? 'q'
                                                                    : 'c';
        // Pieces hold offsets into the text, so each piece is cut back out with mid().
        got << QString(QLatin1Char(kind)) + ":" + text.mid(p.begin, p.size());
        joined += text.mid(p.begin, p.size());
    }
    QCOMPARE(got, pieces);
    QCOMPARE(joined, text);  // every character in one piece, in order
    // unquoted() drops the outer quotes and turns the doubled quote into one, which gives it's.
    const auto first = core::splitQuoted(QStringLiteral("'it''s'"), core::QuoteRules::Sql).first();
    QCOMPARE(core::unquoted(QStringLiteral("'it''s'"), first), QString("it's"));
}

QTEST_GUILESS_MAIN(TstCore)
#include "tst_core.moc"
