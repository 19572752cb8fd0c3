/*
 * Builds the dashboard's statements and runs them. Each *Query function returns a db::Query that a
 * ui::ListSpec can run. The RowSet functions run the same statements through db::select, and
 * events runs its own statement with the window's bounds bound as parameters.
 */
#include "app/dashboard.h"

#include "stockreports/stock_tracking.h"

namespace app::dashboard {

namespace {

db::RowSet read(db::Session& session, const db::Query& q)
{
    return db::select(session, q);
}

}  // namespace

// params is unused here; the signature matches the .query slot that the dashboard lists point at.
// The bound "Açık" selects open invoices, ordered by due date and then by invoice date.
db::Query openInvoicesQuery(const QVariantMap&)
{
    return {QStringLiteral("select * from Q_invoice where durum = :d order by vadetar, tarih"),
            {{"d", QStringLiteral("Açık")}},
            {}};
}

db::RowSet openInvoices(db::Session& session)
{
    return read(session, openInvoicesQuery());
}

// Example: a bakiye of 0.004 is left out, while 0.005 and -0.005 stay in.
db::Query balancesQuery(const QVariantMap&)
{
    // A balance that shows as 0,00 is no balance: sums of many amounts leave
    // float residue (1e-9) on accounts that are settled.
    return {
        QStringLiteral("select * from Q_CUSTOMER_debt_total where abs(bakiye) >= 0.005 order by Grup, HESADI"), {}, {}};
}

db::RowSet balances(db::Session& session)
{
    return read(session, balancesQuery());
}

db::RowSet criticalStock(db::Session& session)
{
    return read(session, criticalStockQuery());
}

db::Query criticalStockQuery(const QVariantMap& params)
{
    return stockreports::criticalStockQuery(params);
}

db::RowSet events(db::Session& session, const QDateTime& from, const QDateTime& to)
{
    // An event stays in when it starts before to and finishes at or after from. So an event from
    // 09:00 to 10:00 is read for a window that starts at 10:00.
    return session.select(QStringLiteral("select * from Q_Events where Start < :to and Finish >= :from order by Start"),
                          {{"from", from}, {"to", to}});
}

}  // namespace app::dashboard
