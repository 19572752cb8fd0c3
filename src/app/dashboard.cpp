#include "app/dashboard.h"

namespace app::dashboard {

namespace {

db::RowSet read(db::Session& session, const db::Query& q)
{
    return db::select(session, q);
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

db::Query criticalStockQuery(const QVariantMap&)
{
    // The balances are kept by the database, so this reads one row per item
    // and department instead of re-adding the ledger. An item is its code:
    // when several watched non-product cards share a code (a stock card and a
    // semi-finished good, say), the oldest of them names the item, so that
    // each balance is one row. The figures are rounded as Q_KALANS rounds them:
    // a stock exactly at the minimum is not critical, whatever float residue
    // adding and removing rows left.
    return {
        QStringLiteral("SELECT b.StokKodu AS StokKodu, i.ADI AS ADI, i.AFIYAT AS AFIYAT, i.GRUP AS GRUP, "
                       "b.department AS department, i.AMBMIKTAR AS AMBMIKTAR, i.MIN_MIK AS MIN_MIK, "
                       "{ROUND(b.giren, 6)} AS giren, {ROUND(b.cikan, 6)} AS cikan, {ROUND(b.zayi, 6)} AS zayi, "
                       "{ROUND(b.giren - b.cikan - b.zayi, 6)} AS kalan "
                       "FROM Q_STOK_BAKIYE b "
                       "JOIN (SELECT KODU, MIN(URUN_ID) AS URUN_ID FROM Q_ITEMS "
                       "      WHERE COALESCE(URUN, 0) = 0 AND STOKTAKIP = '1' GROUP BY KODU) c ON c.KODU = b.StokKodu "
                       "JOIN Q_ITEMS i ON i.URUN_ID = c.URUN_ID "
                       "WHERE i.MIN_MIK > {ROUND(b.giren - b.cikan - b.zayi, 6)} "
                       "ORDER BY b.department, i.GRUP, i.ADI, b.StokKodu"),
        {},
        {},
        true};
}

db::RowSet events(db::Session& session, const QDateTime& from, const QDateTime& to)
{
    return session.select(QStringLiteral("select * from Q_Events where Start < :to and Finish >= :from order by Start"),
                          {{"from", from}, {"to", to}});
}

}  // namespace app::dashboard
