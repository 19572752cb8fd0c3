/*
 * Turns typed number text into a typed value and reads a record's column values back by kind. A
 * blank becomes a null double, and unparsable text is kept as an UnreadableNumber. The accessors
 * rely on this convention.
 */
#include "core/record.h"

#include "core/text.h"

namespace core {

QVariant typedNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant(QMetaType(QMetaType::Double));
    if (const auto n = parseNumber(t))
        return *n;
    return QVariant::fromValue(UnreadableNumber{t});
}

bool Record::isEmpty(const QString& column) const
{
    const QVariant v = values_.value(column);
    if (v.isNull())
        return true;
    // Unreadable text counts as filled, so it is not taken for a blank entry.
    if (unreadable(column))
        return false;
    return v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

bool Record::unreadable(const QString& column) const
{
    return values_.value(column).userType() == qMetaTypeId<UnreadableNumber>();
}

std::optional<double> Record::number(const QString& column) const
{
    const QVariant v = values_.value(column);
    if (v.isNull() || unreadable(column))
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional(d) : std::nullopt;
}

bool Record::flag(const QString& column) const
{
    const QVariant v = values_.value(column);
    // Text is true only as "1" or "true" in any letter case; "yes" or "2" read false.
    if (v.typeId() == QMetaType::QString)
        return v.toString() == QLatin1String("1") ||
               v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return v.toBool();
}

QDate Record::date(const QString& column) const
{
    const QVariant v = values_.value(column);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QVariantMap Record::only(const QStringList& columns) const
{
    QVariantMap out;
    for (const QString& c : columns)
        out.insert(c, values_.value(c));
    return out;
}

}  // namespace core
