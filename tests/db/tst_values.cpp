/*
 * Checks how dates move between Qt values, the database's text form and the dd.MM.yyyy form shown
 * to users, and how LIKE patterns are escaped. Each slot calls the db functions with fixed inputs
 * and compares the result against a literal value. The second slot instead checks the hand-written
 * reader of stored dates against QDateTime::fromString, given the same normalised text.
 */
#include "db/values.h"

#include <QtTest>

class TstValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dates();
    void storedDatesAsTheParserReadsThem();
    void likeEscaping();
};

void TstValues::dates()
{
    const QDateTime m(QDate(2026, 3, 9), QTime(1, 30, 5));
    QCOMPARE(db::toDbText(m), QString("2026-03-09 01:30:05"));
    // A bare date is written with a midnight time, so stored values always have the full
    // nineteen-character form.
    QCOMPARE(db::toDbText(QDate(2026, 3, 9)), QString("2026-03-09 00:00:00"));
    QCOMPARE(db::fromDb(QVariant("2026-03-09 01:30:05")), m);
    // A T between the date and the time reads the same as a space, and a date alone reads as
    // midnight of that day.
    QCOMPARE(db::fromDb(QVariant("2026-03-09T01:30:05")), m);
    QCOMPARE(db::fromDb(QVariant("2026-03-09")), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    QCOMPARE(db::fromDb(QVariant(m)), m);
    QVERIFY(!db::fromDb(QVariant()).isValid());
    QCOMPARE(db::showDate(QVariant("2026-03-09 01:30:05")), QString("09.03.2026"));
    // Shown dates accept an unpadded day and month. The ISO order is refused, and so is an
    // impossible day such as 31 February.
    QCOMPARE(db::parseShownDate("9.3.2026"), QDate(2026, 3, 9));
    QVERIFY(!db::parseShownDate("2026-03-09").isValid());
    QVERIFY(!db::parseShownDate("31.02.2026").isValid());
}

// Stored dates are read by hand for speed; whatever the text, the result is
// the one Qt's parser gives for the same normalised text.
void TstValues::storedDatesAsTheParserReadsThem()
{
    const QStringList texts{
        "2026-03-09 01:30:05", "2026-03-09T23:59:59", " 2026-12-31 00:00:00 ", "2026-03-09 01:30:05.250",
        "2024-02-29 12:00:00", "2026-02-29 12:00:00", "2026-13-01 00:00:00", "2026-00-10 00:00:00",
        "2026-03-09 24:00:00", "2026-03-09 23:60:00", "2026-03-09 23:59:60", "2026-0a-09 00:00:00",
        "2026/03/09 00:00:00", "2026-03-09 1:30:05", "0001-01-01 00:00:00", "9999-12-31 23:59:59", "-026-03-09 00:00:00",
    };
    for (const QString& text : texts) {
        // Trimming, swapping T for a space and cutting to 19 characters drops a fraction such as
        // .250, so the reference parser sees only yyyy-MM-dd HH:mm:ss.
        QString normal = text.trimmed();
        normal.replace('T', ' ');
        normal.truncate(19);
        const QDateTime parsed = QDateTime::fromString(normal, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QDateTime ours = db::fromDb(QVariant(text));
        // Validity must agree first, and the values are compared only when Qt accepts the text.
        QVERIFY2(ours.isValid() == parsed.isValid(), qPrintable(text));
        if (parsed.isValid())
            QVERIFY2(ours == parsed, qPrintable(text));
    }
}

void TstValues::likeEscaping()
{
    // The %, the _ and the backslash each get a backslash, and the whole text is wrapped in % for
    // a contains search.
    QCOMPARE(db::likePattern("50%_a\\b"), QString("%50\\%\\_a\\\\b%"));
    // With false, no % is added, and the dotted capital İ comes back as a plain i.
    QCOMPARE(db::likePattern("İÇ", false), QString("iç"));
}

QTEST_GUILESS_MAIN(TstValues)
#include "tst_values.moc"
