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
};

}  // namespace db
