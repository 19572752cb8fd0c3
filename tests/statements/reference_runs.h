#pragma once

// The item-by-item and card-by-card forms of the trial balance and of the
// balance refresh, as they ran before both became one statement each: the
// figures the set-based runs must give.
#include "db/session.h"

#include <QDate>
#include <QMap>
#include <QString>

namespace testsupport {

struct TrialFigures {
    double giren = 0, cikan = 0, zayi = 0, tuketim = 0, maliyet = 0, satis = 0, kdv = 0;
    double kalan = 0, ortMaliyet = 0, ortFiyat = 0;
};

// One sums query per item of the stock list; TUKETIM is 0, KALAN is
// GIREN − CIKAN − ZAYI, the averages divide by CIKAN + ZAYI and are 0 when
// nothing went out.
inline QMap<QString, TrialFigures> referenceTrialBalance(db::Session& s, const QDate& start, const QDate& end)
{
    QMap<QString, TrialFigures> out;
    for (const auto& item : s.select("SELECT KODU FROM Q_STOKLIST")) {
        const QString code = item.text("KODU");
        const auto sums = s.selectOne(
            "SELECT sum(giren) AS g, sum(cikan) AS c, sum(zayi) AS z, sum(maliyet) AS m, sum(Tutar) AS t, "
            "sum(KdvTutari) AS k FROM Q_ITEMS_MOV WHERE Islem <> 'Transfer' AND StokKodu = :kodu "
            "AND tarih >= :bas AND tarih < :bit",
            {{"kodu", code}, {"bas", start.startOfDay()}, {"bit", end.addDays(1).startOfDay()}});
        TrialFigures f;
        f.giren = sums->number("g");
        f.cikan = sums->number("c");
        f.zayi = sums->number("z");
        f.maliyet = sums->number("m");
        f.satis = sums->number("t");
        f.kdv = sums->number("k");
        f.kalan = f.giren - f.cikan - f.zayi;
        const double out_ = f.cikan + f.zayi;
        if (out_ != 0) {
            f.ortMaliyet = f.maliyet / out_;
            f.ortFiyat = f.satis / out_;
        }
        out.insert(code, f);
    }
    return out;
}

// Every card zeroed, then the sums of its code written when it has any.
inline void referenceBalanceRefresh(db::Session& s)
{
    QMap<QString, QList<double>> sums;
    for (const auto& r : s.select("SELECT d.HESNO, SUM(d.Borc) AS BORC, SUM(d.Alacak) AS ALACAK FROM "
                                  "Q_CUSTOMER_DETAILS d INNER JOIN Q_CUSTOMER c ON d.HESNO = c.HESNO "
                                  "GROUP BY d.HESNO"))
        sums.insert(r.text("HESNO"), {r.number("BORC"), r.number("ALACAK")});
    for (const auto& card : s.select("SELECT HESNO FROM Q_CUSTOMER")) {
        const QString code = card.text("HESNO");
        s.exec("UPDATE Q_CUSTOMER SET Borc = 0, Alacak = 0, Bakiye = 0 WHERE HESNO = :h", {{"h", code}});
        if (sums.contains(code)) {
            const auto v = sums.value(code);
            s.exec("UPDATE Q_CUSTOMER SET Borc = :b, Alacak = :a, Bakiye = :k WHERE HESNO = :h",
                   {{"b", v[0]}, {"a", v[1]}, {"k", v[0] - v[1]}, {"h", code}});
        }
    }
}

}  // namespace testsupport
