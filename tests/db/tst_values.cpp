#include "db/values.h"

#include <QtTest>

class TstValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dates();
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

void TstValues::likeEscaping()
{
    QCOMPARE(db::likePattern("50%_a\\b"), QString("%50\\%\\_a\\\\b%"));
    QCOMPARE(db::likePattern("İÇ", false), QString("iç"));
}

QTEST_GUILESS_MAIN(TstValues)
#include "tst_values.moc"
