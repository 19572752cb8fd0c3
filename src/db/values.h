#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

// Conversions between what the database holds and what the user sees: dates
// are stored as ISO date-times and shown day-first.
namespace db {

// Canonical stored text of a moment: "yyyy-MM-dd HH:mm:ss".
QString toDbText(const QDateTime& moment);
QString toDbText(const QDate& day);  // the day at 00:00:00
// Reads a date-time column of either engine (QDateTime from PostgreSQL, ISO
// text from SQLite, with or without a time or a "T"). Invalid for NULL or junk.
QDateTime fromDb(const QVariant& value);

// Shown and typed forms.
QString showDate(const QDate& day);         // "dd.MM.yyyy"
QString showDate(const QVariant& dbValue);  // empty for NULL
QDate parseShownDate(const QString& text);  // "dd.MM.yyyy" (also d.M.yyyy); invalid on junk
QString timeText(const QTime& time);        // "HH:mm:ss"

// Typed numbers, the rounding rule and Turkish lower case are not database
// matters: see core/text.h; report periods: core/period.h.

// A LIKE pattern that matches `text` anywhere, with %, _ and the escape
// character escaped (use with ESCAPE '\'), folded the Turkish way.
QString likePattern(const QString& text, bool anywhere = true);

}  // namespace db
