#pragma once

#include "db/session.h"

#include <QDateTime>
#include <QString>

namespace inventory {

// A waste document's number and a count's number: the moment of creation as
// "dd.MM.yyyy HH:mm:ss".
QString momentNumber(const QDateTime& moment);

// The first number at or after `moment` (a second later each time) that no
// row of `table` has in `column` (nor, when given, the ledger in `ledgerColumn`),
// so that two documents made in the same second keep their own numbers. Call it
// inside the transaction that writes the number, after taking the lock that
// keeps other writers of the table out.
QString freeMomentNumber(db::Session& session, const QDateTime& moment, const QString& table, const QString& column,
                         const QString& ledgerColumn = {});

}  // namespace inventory
