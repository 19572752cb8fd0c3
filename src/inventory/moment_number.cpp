/*
 * Formats a moment as a document number and searches forward, one second at a time, for a number
 * that neither the given table nor, when a ledger column is given, the movement ledger Q_ITEMS_MOV
 * already holds.
 */
#include "inventory/moment_number.h"

namespace inventory {

QString momentNumber(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString freeMomentNumber(db::Session& session, const QDateTime& moment, const QString& table, const QString& column,
                         const QString& ledgerColumn)
{
    // Table and column names are the program's own, never typed by a user.
    const QString taken = "SELECT 1 FROM " + table + " WHERE " + column + " = :no";
    const QString inLedger = "SELECT 1 FROM Q_ITEMS_MOV WHERE " + ledgerColumn + " = :no";
    // The loop ends only when a free second turns up: if 10:00:00 and 10:00:01 are both taken, the
    // number for 10:00:02 is returned.
    for (QDateTime at = moment;; at = at.addSecs(1)) {
        const QString number = momentNumber(at);
        if (session.selectOne(taken, {{"no", number}}))
            continue;
        if (!ledgerColumn.isEmpty() && session.selectOne(inLedger, {{"no", number}}))
            continue;
        return number;
    }
}

}  // namespace inventory
