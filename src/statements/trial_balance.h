#pragma once

#include "core/outcome.h"
#include "db/query.h"

#include <QDate>

namespace statements {

// The stock trial balance: one row per item of the stock list (Q_STOKLIST)
// in the work table Q_ENVANTORY with the period's sums of its ledger rows
// (every kind but "Transfer", dated from the first day to the last, both
// included):
//   GIREN, CIKAN, ZAYI, MALIYET, SATISTOPLAM (Σ Tutar), KDVTUT (Σ KdvTutari);
//   TUKETIM 0 (the ledger's `tuketim` is the number of the waste line a row
//   belongs to, not a quantity);
//   KALAN = GIREN − CIKAN − ZAYI;
//   ORTMALIYET = MALIYET / (CIKAN + ZAYI), ORTFIYAT = SATISTOPLAM /
//   (CIKAN + ZAYI), both 0 when nothing went out.
class TrialBalanceService {
public:
    explicit TrialBalanceService(db::Session& session) : session_(session) {}

    // "Başlangıç ve Bitiş Tarihlerini Boş Bırakmayınız" while either day is
    // missing; nothing is read or written then.
    static core::Outcome check(const QDate& start, const QDate& end);

    // Empties and refills the work table in one transaction that locks it, so
    // that runs of two workstations queue instead of mixing their rows. The
    // key of the outcome is the number of rows written.
    core::Outcome run(const QDate& start, const QDate& end);

    // The items of the stock list (what a run writes one row for).
    int itemCount();

    // The list of the last run's rows.
    static db::Query listQuery();

private:
    db::Session& session_;
};

}  // namespace statements
