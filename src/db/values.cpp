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
    QString s = value.toString().trimmed();
    if (s.isEmpty())
        return {};
    s.replace('T', ' ');
    if (s.size() == 10)
        s += QStringLiteral(" 00:00:00");
    if (s.size() > 19)
        s.truncate(19);
    return QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString showDate(const QDate& day)
{
    return day.isValid() ? day.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString showDate(const QVariant& dbValue)
{
    return showDate(fromDb(dbValue).date());
}

QDate parseShownDate(const QString& text)
{
    static const QRegularExpression re(R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{4})\s*$)");
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QString timeText(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString likePattern(const QString& text, bool anywhere)
{
    QString escaped;
    for (QChar c : core::turkishLower(text)) {
        if (c == '\\' || c == '%' || c == '_')
            escaped += '\\';
        escaped += c;
    }
    return anywhere ? "%" + escaped + "%" : escaped;
}

}  // namespace db
