/*
 * Converts between the stored, shown and typed forms of dates and texts. Dates are written as
 * "yyyy-MM-dd HH:mm:ss" text and read back by fromDb from either a typed value or that text. They
 * are shown and typed day-first.
 */
#include "db/values.h"

#include "core/text.h"

#include <QRegularExpression>

namespace db {

QString toDbText(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString toDbText(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

QDateTime fromDb(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    // Text is trimmed and a "T" separator becomes a blank. A bare date gets midnight, and anything
    // past 19 characters (fractions, a zone) is cut off.
    QString s = value.toString().trimmed();
    if (s.isEmpty())
        return {};
    s.replace('T', ' ');
    if (s.size() == 10)
        s += QStringLiteral(" 00:00:00");
    if (s.size() > 19)
        s.truncate(19);
    // The stored form read by hand: Qt's general parser took tens of
    // microseconds a value, and reports read tens of thousands of dates.
    // Anything out of the ordinary goes to the parser, which decides.
    const auto digits = [&s](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = s.at(i).unicode();
            // A non-digit yields -1, which the range checks below reject.
            if (c < u'0' || c > u'9')
                return -1;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    if (s.size() == 19 && s.at(4) == u'-' && s.at(7) == u'-' && s.at(10) == u' ' && s.at(13) == u':' &&
        s.at(16) == u':') {
        const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
        const int hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
        const QDate date(year, month, day);
        const QTime time(hour, minute, second);
        if (year >= 0 && month >= 0 && day >= 0 && date.isValid() && hour >= 0 && minute >= 0 && second >= 0 &&
            time.isValid()) {
            const QDateTime moment(date, time);
            // When QDateTime moved the time, as with a time the local zone skips, the parser
            // decides instead.
            if (moment.isValid() && moment.time() == time)
                return moment;
        }
    }
    return QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString showDate(const QDate& day)
{
    return day.isValid() ? day.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString showDate(const QVariant& dbValue)
{
    // NULL or unreadable values give an invalid date and so empty text.
    return showDate(fromDb(dbValue).date());
}

QDate parseShownDate(const QString& text)
{
    static const QRegularExpression re(R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{4})\s*$)");
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    // The pattern takes one or two digits for day and month. An impossible day such as 31.02 still
    // matches but gives an invalid QDate.
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QString timeText(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString likePattern(const QString& text, bool anywhere)
{
    QString escaped;
    // Folding comes first, so the escapes apply to the folded text: "A_b" gives "%a\_b%".
    for (QChar c : core::turkishLower(text)) {
        if (c == '\\' || c == '%' || c == '_')
            escaped += '\\';
        escaped += c;
    }
    return anywhere ? "%" + escaped + "%" : escaped;
}

}  // namespace db
