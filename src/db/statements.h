#pragma once

#include <QString>
#include <QStringList>

namespace db {

// Statements written from a service's list of columns, each value bound under
// its column's name (":KODU"). The names are the program's own, never typed
// by a user.
// "INSERT INTO t (a, b) VALUES (:a, :b)" (+ " RETURNING key").
QString insertStatement(const QString& table, const QStringList& columns, const QString& returning = {});
// "UPDATE t SET a = :a, b = :b WHERE <condition>".
QString updateStatement(const QString& table, const QStringList& columns, const QString& condition);

}  // namespace db
