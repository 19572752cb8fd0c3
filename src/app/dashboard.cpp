#include "app/dashboard.h"

namespace app::dashboard {

namespace {

db::RowSet read(db::Session& session, const db::Query& q)
{
    return session.select(q.sql, q.params);
}

}  // namespace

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

db::Query balancesQuery(const QVariantMap&)
{
    return {QStringLiteral("select * from Q_CUSTOMER_debt_total where bakiye <> 0 order by Grup, HESADI"), {}, {}};
}

db::RowSet balances(db::Session& session)
{
    return read(session, balancesQuery());
}

db::RowSet criticalStock(db::Session& session)
{
    return read(session, criticalStockQuery());
}

db::Query criticalStockQuery(const QVariantMap&)
{
    // The balances behind Q_KALANS are kept by the database, so this reads one
    // row per item and department instead of re-adding the ledger.
    return {QStringLiteral(
                "SELECT k.StokKodu AS StokKodu, k.ADI AS ADI, k.AFIYAT AS AFIYAT, k.GRUP AS GRUP, k.department AS "
                "department, "
                "k.AMBMIKTAR AS AMBMIKTAR, i.MIN_MIK AS MIN_MIK, k.giren AS giren, k.cikan AS cikan, k.zayi AS zayi, "
                "k.kalan AS kalan "
                "FROM Q_KALANS k JOIN Q_ITEMS i ON i.KODU = k.StokKodu AND i.URUN = 0 "
                "WHERE i.STOKTAKIP = '1' AND i.MIN_MIK > k.kalan "
                "ORDER BY k.department, k.GRUP, k.ADI"),
            {},
            {}};
}

db::RowSet events(db::Session& session, const QDateTime& from, const QDateTime& to)
{
    return session.select(QStringLiteral("select * from Q_Events where Start < :to and Finish >= :from order by Start"),
                          {{"from", from}, {"to", to}});
}

}  // namespace app::dashboard
