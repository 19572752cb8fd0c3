#include "recipes/recipe_cost_update.h"

#include "db/statements.h"
#include "recipes/recipe_costing.h"

namespace recipes {

namespace {

// The products whose recipes are valued.
const QString kProducts = QStringLiteral("SELECT receno FROM Q_ITEMS WHERE URUN = 1 AND YARIMAMUL = 0");

// The session's work table of unit costs, emptied before and after each run.
// Its key holds the cost too, so that valuing a line reads the key alone
// (one look-up per line instead of two; a code has one cost).
void prepareWorkTable(db::Session& session)
{
    session.execRaw(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS t_recipe_unit_cost "
                                   "(KODU VARCHAR(20) NOT NULL, u DOUBLE PRECISION NOT NULL, PRIMARY KEY (KODU, u))"));
    session.execRaw(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS t_recipe_total "
                                   "(receno VARCHAR(20) PRIMARY KEY, m DOUBLE PRECISION)"));
    session.exec(QStringLiteral("DELETE FROM t_recipe_unit_cost"));
    session.exec(QStringLiteral("DELETE FROM t_recipe_total"));
}

}  // namespace

double updatedUnitCost(const QVariant& price, const QVariant& factor, const QVariant& vat)
{
    if (price.isNull() || factor.isNull())
        return 1;
    const double v = vat.isNull() ? 0.0 : vat.toDouble();
    const UnitCost unit = stockUnitCost(QString(), price.toDouble(), factor.toDouble(), v);
    return unit.ok() ? unit.value : 1.0;
}

CostUpdateResult updateRecipeCosts(db::Session& session)
{
    return db::runTransaction(session, [&session] {
        CostUpdateResult result;
        prepareWorkTable(session);

        // One unit cost per ingredient code, from the first card of that code
        // (the cards of every recipe's ingredients: one index probe per card
        // rather than a pass over the lines).
        const db::RowSet cards = session.select(QStringLiteral(
            "SELECT KODU, AFIYAT, BIRIMAGR, KDV FROM Q_ITEMS WHERE EXISTS "
            "(SELECT 1 FROM Q_ITEMS_DETAY d WHERE d.StokKodu = Q_ITEMS.KODU) ORDER BY KODU, URUN_ID"));
        QList<QVariantList> units;
        QString last;
        bool first = true;
        for (const db::Row& card : cards) {
            const QString code = card.text(QStringLiteral("KODU"));
            if (!first && code == last)
                continue;
            first = false;
            last = code;
            units.append({code, updatedUnitCost(card.value(QStringLiteral("AFIYAT")),
                                                card.value(QStringLiteral("BIRIMAGR")), card.value(QStringLiteral("KDV")))});
        }
        db::insertRows(session, QStringLiteral("t_recipe_unit_cost"), {QStringLiteral("KODU"), QStringLiteral("u")},
                       units);

        // Every line whose card exists, valued at once. A line whose figures
        // already are those is not written again: after a few new purchase
        // prices most lines stay as they were, and rewriting them would only
        // grow the log (and, on PostgreSQL, leave dead rows behind).
        const QString price = QStringLiteral("c.u");
        const QString amount = QStringLiteral("c.u * COALESCE(Q_ITEMS_DETAY.Miktar, 0)");
        const QString waste = QStringLiteral("c.u * COALESCE(Q_ITEMS_DETAY.firemik, 0)");
        result.lines = session.exec(session.dialect().expand(
            "UPDATE Q_ITEMS_DETAY SET Fiyati = " + price + ", Tutar = " + amount + ", firetut = " + waste +
            " FROM t_recipe_unit_cost c WHERE c.KODU = Q_ITEMS_DETAY.StokKodu AND Q_ITEMS_DETAY.receno IN (" +
            kProducts + ") AND ({DIFFERS(Q_ITEMS_DETAY.Fiyati, " + price + ")} OR {DIFFERS(Q_ITEMS_DETAY.Tutar, " +
            amount + ")} OR {DIFFERS(Q_ITEMS_DETAY.firetut, " + waste + ")})"));

        // Each recipe's total: its valued lines added in their order (an
        // engine's SUM promises no order, and the last digit would differ),
        // written to the cards where it differs from the kept one (a card
        // deleted since the last run changes totals without changing a line).
        session.exec(session.dialect().expand(
            "INSERT INTO t_recipe_total (receno, m) SELECT d.receno, {ORDEREDSUM(d.Tutar, d.U_ID)} "
            "FROM Q_ITEMS_DETAY d JOIN t_recipe_unit_cost c ON c.KODU = d.StokKodu WHERE d.receno IN (" +
            kProducts + ") GROUP BY d.receno"));
        const QString total =
            QStringLiteral("COALESCE((SELECT t.m FROM t_recipe_total t WHERE t.receno = Q_ITEMS.receno), 0)");
        result.products = session.exec(session.dialect().expand(
            "UPDATE Q_ITEMS SET MALIYET = " + total + " WHERE URUN = 1 AND YARIMAMUL = 0 AND {DIFFERS(MALIYET, " +
            total + ")}"));
        session.exec(QStringLiteral("DELETE FROM t_recipe_total"));
        session.exec(QStringLiteral("DELETE FROM t_recipe_unit_cost"));
        return result;
    });
}

}  // namespace recipes
