/*
 * Builds report periods from a business day, from date and time boxes or from whole days, checks
 * the two dates of a report window, and hands a period to statements as two named date-time
 * parameters or to printouts as text. The checked builders run check() first and, on a refusal,
 * return a default period beside the outcome, so a caller tests the outcome before it uses the
 * period.
 */
#include "core/period.h"

namespace core {

Period Period::businessDay(const QDate& day)
{
    // The end falls on the following morning, so 1 December gives 01.12 07:00:00 to 02.12
    // 05:59:00.
    return {QDateTime(day, businessDayStart()), QDateTime(day.addDays(1), businessDayEnd())};
}

QDateTime Period::endOf(const QDate& day, const QTime& time)
{
    // Only an exact midnight is changed: 31.01 with 00:00:00 becomes 31.01 23:59:00, while 31.01
    // with 00:00:01 stays as typed.
    if (time == QTime(0, 0, 0))
        return QDateTime(day, QTime(23, 59, 0));
    return QDateTime(day, time);
}

Period Period::fromBoxes(const QDate& startDay, const QTime& startTime, const QDate& endDay, const QTime& endTime)
{
    return {QDateTime(startDay, startTime), endOf(endDay, endTime)};
}

Period Period::days(const QDate& from, const QDate& to)
{
    return {QDateTime(from, QTime(0, 0, 0)), QDateTime(to, QTime(23, 59, 59))};
}

Outcome Period::check(const QDate& startDay, const QDate& endDay)
{
    if (!startDay.isValid())
        return Outcome::refused(QString::fromUtf8(periodmsg::kNoStart));
    if (!endDay.isValid())
        return Outcome::refused(QString::fromUtf8(periodmsg::kNoEnd));
    if (endDay < startDay)
        return Outcome::refused(QString::fromUtf8(periodmsg::kEndBeforeStart));
    return Outcome::done();
}

Period::Checked Period::checkedFromBoxes(const QDate& startDay, const QTime& startTime, const QDate& endDay,
                                         const QTime& endTime)
{
    const Outcome checked = check(startDay, endDay);
    // The period returned here is default-constructed, so its isValid() is false.
    if (!checked.ok())
        return {checked, {}};
    return {checked, fromBoxes(startDay, startTime, endDay, endTime)};
}

Period::Checked Period::checkedDates(const QDate& startDay, const QDate& endDay)
{
    const Outcome checked = check(startDay, endDay);
    if (!checked.ok())
        return {checked, {}};
    return {checked, {QDateTime(startDay, QTime(0, 0, 0)), QDateTime(endDay, QTime(0, 0, 0))}};
}

void Period::bindTo(QVariantMap& params, const QString& startName, const QString& endName) const
{
    params.insert(startName, start_);
    params.insert(endName, end_);
}

QVariantMap Period::params(const QString& startName, const QString& endName) const
{
    QVariantMap p;
    bindTo(p, startName, endName);
    return p;
}

QString Period::text() const
{
    const QString f = QStringLiteral("dd.MM.yyyy HH:mm:ss");
    return start_.toString(f) + QStringLiteral(" - ") + end_.toString(f);
}

}  // namespace core
