#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace core {

// What a number box held when it was not a number: kept as typed, so that the
// service refuses it with its own message (and the record editor focuses the box).
struct UnreadableNumber {
    QString text;
};

// What a number box's text becomes in a record: null when empty, a double
// when it reads as a number (core::parseNumber), UnreadableNumber otherwise.
QVariant typedNumber(const QString& text);

// The values of one record by column name, typed as the record editor reads
// them from its boxes: text as QString, numbers as double (null when the box
// was left empty), flags as bool, dates as QDate. Services read and check
// these values; they never parse box texts again.
class Record {
public:
    Record() = default;
    explicit Record(QVariantMap values) : values_(std::move(values)) {}

    void set(const QString& column, const QVariant& value) { values_.insert(column, value); }
    void remove(const QString& column) { values_.remove(column); }
    bool has(const QString& column) const { return values_.contains(column); }
    // Missing, null, or an empty text.
    bool isEmpty(const QString& column) const;
    QVariant value(const QString& column) const { return values_.value(column); }

    QString text(const QString& column) const { return values_.value(column).toString(); }
    // Nullopt for a missing or null value (an empty number box).
    std::optional<double> number(const QString& column) const;
    double numberOr(const QString& column, double fallback) const { return number(column).value_or(fallback); }
    // The box held text that is not a number.
    bool unreadable(const QString& column) const;
    bool flag(const QString& column) const;
    QDate date(const QString& column) const;

    QStringList columns() const { return values_.keys(); }
    const QVariantMap& values() const { return values_; }
    // The values of `columns` only (a missing one as null), for binding.
    QVariantMap only(const QStringList& columns) const;

private:
    QVariantMap values_;
};

}  // namespace core

Q_DECLARE_METATYPE(core::UnreadableNumber)
