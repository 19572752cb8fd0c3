#include "db/statements.h"

namespace db {

QString insertStatement(const QString& table, const QStringList& columns, const QString& returning)
{
    QStringList values;
    for (const QString& c : columns)
        values << u':' + c;
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    if (!returning.isEmpty())
        sql += QStringLiteral(" RETURNING ") + returning;
    return sql;
}

QString updateStatement(const QString& table, const QStringList& columns, const QString& condition)
{
    QStringList sets;
    for (const QString& c : columns)
        sets << c + QStringLiteral(" = :") + c;
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), condition);
}

}  // namespace db
