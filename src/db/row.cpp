/*
 * Columns keeps two indexes, one exact and one lower-cased. Every Row reader goes through value,
 * which throws for an unknown column, and then converts the result.
 */
#include "db/row.h"

#include "db/error.h"
#include "db/values.h"

namespace db {

Columns::Columns(QStringList names) : names_(std::move(names))
{
    for (int i = 0; i < names_.size(); ++i) {
        byName_.insert(names_[i], i);
        // QHash::insert replaces an existing key, so with repeated names the last column wins.
        // Names differing only in case also share a folded entry.
        byFolded_.insert(names_[i].toLower(), i);
    }
}

int Columns::indexOf(const QString& name) const
{
    // Most look-ups spell the name as the driver returns it; only the others
    // pay for folding.
    const auto it = byName_.constFind(name);
    if (it != byName_.cend())
        return *it;
    // This is the fallback, so a name in any case finds the column, and -1 means absent.
    return byFolded_.value(name.toLower(), -1);
}

bool Row::has(const QString& column) const
{
    return columns_ && columns_->indexOf(column) >= 0;
}

QVariant Row::value(const QString& column) const
{
    const int i = columns_ ? columns_->indexOf(column) : -1;
    if (i < 0)
        throw Error("Unknown column " + column);
    // values_.value(i) gives an empty QVariant when the row holds fewer values than it has
    // columns.
    return values_.value(i);
}

QString Row::text(const QString& column) const
{
    return value(column).toString();
}

double Row::number(const QString& column) const
{
    return value(column).toDouble();
}

qint64 Row::integer(const QString& column) const
{
    return value(column).toLongLong();
}

bool Row::flag(const QString& column) const
{
    const QVariant v = value(column);
    // Text counts as true only for "1" after trimming, or "true" in any case. Any other value is
    // read as a number, where nonzero means true.
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed() == QLatin1String("1") || v.toString().compare("true", Qt::CaseInsensitive) == 0;
    return v.toLongLong() != 0;
}

Row Row::withValue(const QString& column, const QVariant& value) const
{
    Row out = *this;
    const int i = columns_ ? columns_->indexOf(column) : -1;
    // Unlike value, an unknown column here is not an error: the copy is returned unchanged.
    if (i >= 0 && i < out.values_.size())
        out.values_[i] = value;
    return out;
}

QDateTime Row::dateTime(const QString& column) const
{
    return fromDb(value(column));
}

QDate Row::date(const QString& column) const
{
    return fromDb(value(column)).date();
}

}  // namespace db
