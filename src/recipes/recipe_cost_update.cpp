#include "recipes/recipe_cost_update.h"

#include "db/statements.h"
#include "recipes/recipe_costing.h"

#include <QHash>

namespace recipes {

namespace {

// The products whose recipes are valued.
const QString kProducts = QStringLiteral("SELECT receno FROM Q_ITEMS WHERE URUN = 1 AND YARIMAMUL = 0");

// Work tables of the session: emptied before and after each run.
void prepareWorkTables(db::Session& session)
{
    session.execRaw(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS t_recipe_unit_cost "
                                   "(KODU VARCHAR(20) PRIMARY KEY, u DOUBLE PRECISION)"));
    session.execRaw(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS t_recipe_cost "
                                   "(receno VARCHAR(20) PRIMARY KEY, total DOUBLE PRECISION)"));
    session.exec(QStringLiteral("DELETE FROM t_recipe_unit_cost"));
    session.exec(QStringLiteral("DELETE FROM t_recipe_cost"));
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
        prepareWorkTables(session);

        // One unit cost per ingredient code, from the first card of that code.
        const db::RowSet cards = session.select(
            "SELECT KODU, AFIYAT, BIRIMAGR, KDV FROM Q_ITEMS WHERE KODU IN "
            "(SELECT StokKodu FROM Q_ITEMS_DETAY WHERE receno IN (" +
            kProducts + ")) ORDER BY KODU, URUN_ID");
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

        // Every line whose card exists, valued at once.
        result.lines = session.exec(
            "UPDATE Q_ITEMS_DETAY SET Fiyati = c.u, Tutar = c.u * COALESCE(Q_ITEMS_DETAY.Miktar, 0), "
            "firetut = c.u * COALESCE(Q_ITEMS_DETAY.firemik, 0) "
            "FROM t_recipe_unit_cost c WHERE c.KODU = Q_ITEMS_DETAY.StokKodu AND Q_ITEMS_DETAY.receno IN (" +
            kProducts + ")");

        // The sums, added in the lines' order here: an engine's SUM may add
        // them in any order (or compensate), and the last digit would differ.
        const db::RowSet amounts = session.select(
            "SELECT d.receno, d.Tutar FROM Q_ITEMS_DETAY d JOIN t_recipe_unit_cost c ON c.KODU = d.StokKodu "
            "WHERE d.receno IN (" +
            kProducts + ") ORDER BY d.receno, d.U_ID");
        QList<QVariantList> totals;
        for (const db::Row& line : amounts) {
            const QString number = line.text(QStringLiteral("receno"));
            if (totals.isEmpty() || totals.last().at(0).toString() != number)
                totals.append({number, 0.0});
            totals.last()[1] = totals.last().at(1).toDouble() + line.number(QStringLiteral("Tutar"));
        }
        db::insertRows(session, QStringLiteral("t_recipe_cost"), {QStringLiteral("receno"), QStringLiteral("total")},
                       totals);
        result.products = session.exec(QStringLiteral(
            "UPDATE Q_ITEMS SET MALIYET = COALESCE((SELECT t.total FROM t_recipe_cost t WHERE t.receno = "
            "Q_ITEMS.receno), 0) WHERE URUN = 1 AND YARIMAMUL = 0"));
        session.exec(QStringLiteral("DELETE FROM t_recipe_unit_cost"));
        session.exec(QStringLiteral("DELETE FROM t_recipe_cost"));
        return result;
    });
}

}  // namespace recipes
