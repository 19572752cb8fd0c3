#include "statements/trial_balance.h"

namespace statements {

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
        // The period's sums per item in one pass over the period's ledger
        // rows; an item without rows gets zeros.
        written = session_.exec(
            QStringLiteral(
                "INSERT INTO Q_ENVANTORY (KODU, ADI, BIRIM, BIRIMMIK, AMBMIKTAR, AFIYAT, GRUP, CATEGORY, GIREN, "
                "CIKAN, KALAN, ZAYI, TUKETIM, MALIYET, SATISTOPLAM, ORTMALIYET, ORTFIYAT, KDVTUT) "
                "SELECT s.KODU, s.ADI, s.BIRIM, s.BIRIMMIK, s.AMBMIKTAR, s.AFIYAT, s.GRUP, s.CATEGORY, "
                "COALESCE(m.giren, 0), COALESCE(m.cikan, 0), "
                "COALESCE(m.giren, 0) - COALESCE(m.cikan, 0) - COALESCE(m.zayi, 0), COALESCE(m.zayi, 0), 0, "
                "COALESCE(m.maliyet, 0), COALESCE(m.tutar, 0), "
                "CASE WHEN COALESCE(m.cikan, 0) + COALESCE(m.zayi, 0) <> 0 "
                "THEN COALESCE(m.maliyet, 0) / (COALESCE(m.cikan, 0) + COALESCE(m.zayi, 0)) ELSE 0 END, "
                "CASE WHEN COALESCE(m.cikan, 0) + COALESCE(m.zayi, 0) <> 0 "
                "THEN COALESCE(m.tutar, 0) / (COALESCE(m.cikan, 0) + COALESCE(m.zayi, 0)) ELSE 0 END, "
                "COALESCE(m.kdv, 0) "
                "FROM Q_STOKLIST s LEFT JOIN (SELECT StokKodu, SUM(Giren) AS giren, SUM(Cikan) AS cikan, "
                "SUM(Zayi) AS zayi, SUM(Maliyet) AS maliyet, SUM(Tutar) AS tutar, SUM(KdvTutari) AS kdv "
                "FROM Q_ITEMS_MOV WHERE Islem <> 'Transfer' AND tarih >= :bas AND tarih < :bit "
                "GROUP BY StokKodu) m ON m.StokKodu = s.KODU"),
            {{"bas", start.startOfDay()}, {"bit", end.addDays(1).startOfDay()}});
    });
    return core::Outcome::done(written);
}

}  // namespace statements
