#pragma once

#include "db/session.h"
#include "recipes/recipe_cost_update.h"

// The cost update as it was first written: one card query and one update per
// recipe line, one update per product, products by card number and lines in
// their order. The tests hold the set-based update to it figure by figure and
// the benchmark times both.
namespace reference {

inline void updateRecipeCostsLineByLine(db::Session& s)
{
    db::runTransaction(s, [&s] {
        const db::RowSet products = s.select(QStringLiteral(
            "SELECT URUN_ID, receno FROM Q_ITEMS WHERE URUN = 1 AND YARIMAMUL = 0 ORDER BY URUN_ID, GRUP"));
        for (const db::Row& product : products) {
            double total = 0;
            const db::RowSet lines =
                s.select(QStringLiteral("SELECT U_ID, StokKodu, Miktar, firemik FROM Q_ITEMS_DETAY WHERE receno = :r "
                                        "ORDER BY U_ID"),
                         {{"r", product.value(QStringLiteral("receno"))}});
            for (const db::Row& line : lines) {
                const auto c = s.selectOne(
                    QStringLiteral("SELECT AFIYAT, BIRIMAGR, KDV FROM Q_ITEMS WHERE KODU = :k ORDER BY URUN_ID LIMIT 1"),
                    {{"k", line.value(QStringLiteral("StokKodu"))}});
                if (!c || line.isNull(QStringLiteral("StokKodu")))
                    continue;
                const double u = recipes::updatedUnitCost(c->value(QStringLiteral("AFIYAT")),
                                                          c->value(QStringLiteral("BIRIMAGR")),
                                                          c->value(QStringLiteral("KDV")));
                const double t = u * line.number(QStringLiteral("Miktar"));
                total += t;
                const double w = u * line.number(QStringLiteral("firemik"));
                s.exec(QStringLiteral("UPDATE Q_ITEMS_DETAY SET firetut = :w, Fiyati = :u, Tutar = :t WHERE U_ID = :id"),
                       {{"w", w}, {"u", u}, {"t", t}, {"id", line.value(QStringLiteral("U_ID"))}});
            }
            s.exec(QStringLiteral("UPDATE Q_ITEMS SET MALIYET = :m WHERE URUN_ID = :id"),
                   {{"m", total}, {"id", product.value(QStringLiteral("URUN_ID"))}});
        }
    });
}

}  // namespace reference
