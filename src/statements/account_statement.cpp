/*
 * Builds the statement's three queries for one account code, each binding it as :hesno. The
 * month-based lists sort by yil then ayno, so months follow calendar order.
 */
#include "statements/account_statement.h"

namespace statements {

db::Query movementsQuery(const QString& account)
{
    return {QStringLiteral("SELECT * FROM Q_CUSTOMER_DETAILS WHERE HESNO = :hesno ORDER BY KAYIT_NO"),
            {{"hesno", account}}};
}

db::Query monthlyQuery(const QString& account)
{
    return {QStringLiteral("SELECT * FROM Q_CUSTOMER_MONTHLY WHERE HESNO = :hesno "
                           "ORDER BY yil, ayno, Q_odemetipi"),
            {{"hesno", account}}};
}

db::Query openInvoicesByMonthQuery(const QString& account)
{
    return {QStringLiteral("SELECT * FROM Q_INVOICE_OPEN WHERE HESNO = :hesno ORDER BY yil, ayno"),
            {{"hesno", account}}};
}

}  // namespace statements
