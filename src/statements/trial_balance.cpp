#include "statements/trial_balance.h"

namespace statements {

namespace {

// One running total at the end day less the same at the day before the
// start. Adding and removing ledger rows can leave a rounding residue in the
// totals (0.1 + 0.2 - 0.2 - 0.1 is not 0); a difference that small against
// its total is none, so that an item with nothing out in the period divides
// by nothing.
QString periodSum(const char* column)
{
    return QStringLiteral("CASE WHEN abs(COALESCE(e.%1, 0) - COALESCE(b.%1, 0)) <= 1e-9 + 1e-12 * abs(COALESCE(e.%1, 0)) "
                          "THEN 0 ELSE COALESCE(e.%1, 0) - COALESCE(b.%1, 0) END")
        .arg(QLatin1String(column));
}

// A day as the day totals are keyed: yyyymmdd as an integer.
int dayNumber(const QDate& day)
{
    return day.year() * 10000 + day.month() * 100 + day.day();
}

}  // namespace

core::Outcome TrialBalanceService::check(const QDate& start, const QDate& end)
{
    if (!start.isValid() || !end.isValid())
        return core::Outcome::refused(QStringLiteral("Başlangıç ve Bitiş Tarihlerini Boş Bırakmayınız"),
                                      start.isValid() ? QStringLiteral("bit") : QStringLiteral("bas"));
    return core::Outcome::done();
}

int TrialBalanceService::itemCount()
{
    return session_.scalar(QStringLiteral("SELECT COUNT(*) FROM Q_STOKLIST")).toInt();
}

db::Query TrialBalanceService::listQuery()
{
    return {QStringLiteral("SELECT * FROM Q_ENVANTORY ORDER BY KODU"), {}};
}

core::Outcome TrialBalanceService::run(const QDate& start, const QDate& end)
{
    if (auto refused = check(start, end); !refused.ok())
        return refused;
    int written = 0;
    db::runTransaction(session_, [&] {
        // SQLite lets one writer in at a time already (transactions begin IMMEDIATE).
        if (session_.engine() == db::Engine::Postgres)
            session_.execRaw(QStringLiteral("LOCK TABLE Q_ENVANTORY IN EXCLUSIVE MODE"));
        session_.exec(QStringLiteral("DELETE FROM Q_ENVANTORY"));
        // The period's sums per item from the ledger's running day totals:
        // those of the item's last day up to the end day less those of its
        // last day before the start day, two look-ups per item whatever the
        // length of the period. An item without rows gets zeros. Each
        // group's category (the item list's choice among the group's rows)
        // is looked up once per group, not once per item. The period's
        // figures are figured once per item into a materialised table:
        // folded into the outer select, each would be figured again at
        // every use (the quantity out six times).
        written = session_.exec(
            QStringLiteral(
                "INSERT INTO Q_ENVANTORY (KODU, ADI, BIRIM, BIRIMMIK, AMBMIKTAR, AFIYAT, GRUP, CATEGORY, GIREN, "
                "CIKAN, KALAN, ZAYI, TUKETIM, MALIYET, SATISTOPLAM, ORTMALIYET, ORTFIYAT, KDVTUT) "
                "WITH x AS MATERIALIZED ("
                "SELECT s.KODU, s.ADI, s.BIRIM, s.BIRIMMIK, s.AMBMIKTAR, s.AFIYAT, s.GRUP, gc.CATEGORY, "
                "%1 AS g, %2 AS c, %3 AS z, %4 AS m, %5 AS t, %6 AS v "
                "FROM Q_STOKLIST s "
                "LEFT JOIN (SELECT g.GRUP AS GRUP, (SELECT g2.CATEGORY FROM Q_GRUPS g2 WHERE g2.GRUP = g.GRUP "
                "ORDER BY g2.STOK DESC, g2.GRUP_ID LIMIT 1) AS CATEGORY FROM Q_GRUPS g GROUP BY g.GRUP) gc "
                "ON gc.GRUP = s.GRUP "
                "LEFT JOIN Q_STOK_GUNLUK e ON e.StokKodu = s.KODU AND e.gun = (SELECT MAX(q.gun) FROM Q_STOK_GUNLUK q "
                "WHERE q.StokKodu = s.KODU AND q.gun < :bit) "
                "LEFT JOIN Q_STOK_GUNLUK b ON b.StokKodu = s.KODU AND b.gun = (SELECT MAX(q.gun) FROM Q_STOK_GUNLUK q "
                "WHERE q.StokKodu = s.KODU AND q.gun < :bas)) "
                "SELECT x.KODU, x.ADI, x.BIRIM, x.BIRIMMIK, x.AMBMIKTAR, x.AFIYAT, x.GRUP, x.CATEGORY, x.g, x.c, "
                "x.g - x.c - x.z, x.z, 0, x.m, x.t, "
                "CASE WHEN x.c + x.z <> 0 THEN x.m / (x.c + x.z) ELSE 0 END, "
                "CASE WHEN x.c + x.z <> 0 THEN x.t / (x.c + x.z) ELSE 0 END, x.v FROM x")
                .arg(periodSum("giren"), periodSum("cikan"), periodSum("zayi"), periodSum("maliyet"),
                     periodSum("tutar"), periodSum("kdv")),
            {{"bas", dayNumber(start)}, {"bit", dayNumber(end.addDays(1))}});
    });
    return core::Outcome::done(written);
}

}  // namespace statements
