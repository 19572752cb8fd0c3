/*
 * Builds INSERT and UPDATE text from column lists, with one named placeholder per column.
 * Bulk-inserts rows through positional multi-row INSERTs run as Statement objects on the caller's
 * Session.
 */
#include "db/statements.h"

#include "db/session.h"

#include <algorithm>
#include <memory>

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
    // condition is inserted verbatim; any placeholders in it are bound alongside those of the
    // columns.
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), condition);
}

namespace {

// "INSERT INTO t (a, b) VALUES (?, ?), (?, ?), ..." for `count` rows.
QString multiRowInsert(const QString& table, const QStringList& columns, int count)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString one = u'(' + marks.join(QStringLiteral(", ")) + u')';
    QStringList all;
    all.reserve(count);
    for (int i = 0; i < count; ++i)
        all << one;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(table, columns.join(QStringLiteral(", ")), all.join(QStringLiteral(", ")));
}

}  // namespace

void insertRows(Session& session, const QString& table, const QStringList& columns, const QList<QVariantList>& rows)
{
    if (rows.isEmpty() || columns.isEmpty())
        return;
    // Well under both engines' limits of bound values in one statement.
    const int perStatement = std::max(1, 900 / int(columns.size()));
    std::unique_ptr<Statement> full;
    QVariantList values;
    for (qsizetype start = 0; start < rows.size(); start += perStatement) {
        // Only the last chunk can be shorter: 300 rows of 7 columns run as 128, 128 and 44.
        const int count = int(std::min<qsizetype>(perStatement, rows.size() - start));
        values.clear();
        values.reserve(count * columns.size());
        for (int r = 0; r < count; ++r) {
            const QVariantList& row = rows[start + r];
            // A row shorter than columns contributes invalid QVariants for the missing positions;
            // extra values are ignored.
            for (int c = 0; c < columns.size(); ++c)
                values << row.value(c);
        }
        if (count == perStatement) {
            // The full-size statement is prepared once, on the first full chunk, and reused. A
            // shorter last chunk gets its own statement, destroyed after it runs.
            if (!full)
                full = std::make_unique<Statement>(session, multiRowInsert(table, columns, count));
            full->execValues(values);
        } else {
            Statement(session, multiRowInsert(table, columns, count)).execValues(values);
        }
    }
}

}  // namespace db
