#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {

class Session;

// Statements written from a service's list of columns, each value bound under
// its column's name (":KODU"). The names are the program's own, never typed
// by a user.
// "INSERT INTO t (a, b) VALUES (:a, :b)" (+ " RETURNING key").
QString insertStatement(const QString& table, const QStringList& columns, const QString& returning = {});
// "UPDATE t SET a = :a, b = :b WHERE <condition>".
QString updateStatement(const QString& table, const QStringList& columns, const QString& condition);

// Inserts `rows` (each a list of values in the order of `columns`) with
// multi-row INSERTs of a few hundred rows each, every value bound: bulk
// writers that fill a work table in one go. Joins the caller's unit of work.
void insertRows(Session& session, const QString& table, const QStringList& columns,
                const QList<QVariantList>& rows);

}  // namespace db
