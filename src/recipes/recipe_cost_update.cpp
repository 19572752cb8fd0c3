#include "recipes/recipe_cost_update.h"

#include "db/statements.h"
#include "recipes/recipe_costing.h"

#include <QHash>
#include <optional>

namespace recipes {

namespace {

// The session's work tables of new figures, emptied before and after each
// run: the lines to write and the product cards whose total changed.
void prepareWorkTables(db::Session& session)
{
    // Keyed as the cards and lines are (on SQLite the row's own key, no
    // second index to fill).
    session.execRaw(session.dialect().expand(
        "CREATE TEMP TABLE IF NOT EXISTS t_recipe_line_cost "
        "(id {IDENTITY}, u DOUBLE PRECISION, t DOUBLE PRECISION, w DOUBLE PRECISION)"));
    session.execRaw(session.dialect().expand(
        "CREATE TEMP TABLE IF NOT EXISTS t_recipe_total (id {IDENTITY}, m DOUBLE PRECISION)"));
    session.exec(QStringLiteral("DELETE FROM t_recipe_line_cost"));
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
        prepareWorkTables(session);

        // One read of the cards: the first card of every code, whose prices
        // give its unit cost; and the product recipes, each total from 0.
        struct Product {
            QVariant id;
            bool hasNumber;  // a product without a recipe number is valued 0
            QByteArray number;
            QVariant cost;
        };
        struct Card {  // the first card of a code; its unit cost figured when a line asks
            QVariant price, factor, vat;
            std::optional<double> unit;
        };
        QList<Product> products;
        QHash<QByteArray, Card> cards;
        QHash<QByteArray, double> totals;
        {
            db::Cursor card = session.cursor(QStringLiteral(
                "SELECT URUN_ID, KODU, AFIYAT, BIRIMAGR, KDV, URUN, YARIMAMUL, receno, MALIYET FROM Q_ITEMS "
                "ORDER BY URUN_ID"));
            while (card.next()) {
                if (!card.isNull(1)) {
                    const QByteArray code = card.utf8(1).toByteArray();
                    if (!cards.contains(code))
                        cards.insert(code, {card.value(2), card.value(3), card.value(4), std::nullopt});
                }
                const bool product = !card.isNull(5) && card.number(5) == 1 && !card.isNull(6) && card.number(6) == 0;
                if (!product)
                    continue;
                Product p{card.value(0), !card.isNull(7), {}, card.value(8)};
                if (p.hasNumber) {
                    p.number = card.utf8(7).toByteArray();
                    totals.insert(p.number, 0.0);
                }
                products.append(std::move(p));
            }
        }

        // One pass over the lines in their order: each line of a product
        // whose card exists is valued and added to its recipe's total, as a
        // loop over the lines adds them. Only lines whose figures change are
        // written: after a few new purchase prices most stay as they were,
        // and rewriting them would only grow the log (and, on PostgreSQL,
        // leave dead rows behind). A line whose card is gone keeps its
        // figures and counts for nothing; waste never counts.
        QList<QVariantList> lines;
        {
            db::Cursor line = session.cursor(QStringLiteral(
                "SELECT U_ID, receno, StokKodu, Miktar, firemik, Fiyati, Tutar, firetut FROM Q_ITEMS_DETAY "
                "ORDER BY U_ID"));
            while (line.next()) {
                if (line.isNull(1) || line.isNull(2))
                    continue;
                const QByteArrayView number = line.utf8(1);
                const auto total = totals.find(QByteArray::fromRawData(number.data(), number.size()));
                if (total == totals.end())
                    continue;
                const QByteArrayView code = line.utf8(2);
                const auto ingredient = cards.find(QByteArray::fromRawData(code.data(), code.size()));
                if (ingredient == cards.end())
                    continue;
                if (!ingredient->unit)
                    ingredient->unit = updatedUnitCost(ingredient->price, ingredient->factor, ingredient->vat);
                const double u = *ingredient->unit;
                const double t = u * line.number(3);
                const double w = u * line.number(4);
                *total += t;
                const auto differs = [&line](int column, double figure) {
                    return line.isNull(column) || line.number(column) != figure;
                };
                if (differs(5, u) || differs(6, t) || differs(7, w))
                    lines.append({line.value(0), u, t, w});
            }
        }
        QList<QVariantList> changed;
        for (const Product& p : products) {
            const double total = p.hasNumber ? totals.value(p.number) : 0.0;
            if (p.cost.isNull() || p.cost.toDouble() != total)
                changed.append({p.id, total});
        }

        // The new figures written by two statements over the work tables.
        db::insertRows(session, QStringLiteral("t_recipe_line_cost"),
                       {QStringLiteral("id"), QStringLiteral("u"), QStringLiteral("t"), QStringLiteral("w")}, lines);
        if (!lines.isEmpty())
            result.lines = session.exec(QStringLiteral(
                "UPDATE Q_ITEMS_DETAY SET (Fiyati, Tutar, firetut) = (SELECT c.u, c.t, c.w FROM t_recipe_line_cost c "
                "WHERE c.id = Q_ITEMS_DETAY.U_ID) WHERE U_ID IN (SELECT id FROM t_recipe_line_cost)"));
        db::insertRows(session, QStringLiteral("t_recipe_total"), {QStringLiteral("id"), QStringLiteral("m")}, changed);
        if (!changed.isEmpty())
            result.products = session.exec(QStringLiteral(
                "UPDATE Q_ITEMS SET MALIYET = (SELECT t.m FROM t_recipe_total t WHERE t.id = Q_ITEMS.URUN_ID) "
                "WHERE URUN_ID IN (SELECT id FROM t_recipe_total)"));
        session.exec(QStringLiteral("DELETE FROM t_recipe_line_cost"));
        session.exec(QStringLiteral("DELETE FROM t_recipe_total"));
        return result;
    });
}

}  // namespace recipes
