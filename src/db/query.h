#pragma once

#include "db/session.h"

#include <QString>

namespace db {

// A statement with its bound parameters, as a service hands it to a list, a
// report dataset or the headless report runner. For a paged grid the
// statement orders its rows completely (its ORDER BY ends in a unique key);
// `footerSql`, when given, is the one aggregate over the same rows that gives
// the footer figures, bound with the same parameters.
struct Query {
    QString sql;
    Params params;
    QString footerSql;
    // The statements hold the dialect's tokens ("{ROUND(x, 6)}"), expanded
    // for the engine in use before they run.
    bool tokens = false;
};

// A statement of the query as the session's engine runs it.
inline QString statement(const Session& session, const Query& q, const QString& sql)
{
    return q.tokens ? session.dialect().expand(sql) : sql;
}
inline RowSet select(Session& session, const Query& q)
{
    return session.select(statement(session, q, q.sql), q.params);
}

}  // namespace db
