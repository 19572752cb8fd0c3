/*
 * Builds the SQL behind the semi-finished goods' list, picker and detailed report, and turns a
 * picked card's row into a SemiFinishedPick. All three statements share one filter on Q_ITEMS, so
 * the list, the report's master rows and its detail rows cover the same cards.
 */
#include "recipes/semi_finished.h"

#include "db/values.h"
#include "recipes/recipes.h"

namespace recipes {

namespace {

const QString kSemiFinishedFilter = QStringLiteral("URUN = 0 AND YARIMAMUL = 1");

}  // namespace

db::Query semiFinishedListQuery(const QVariantMap& params)
{
    // Each non-empty search parameter appends one more AND condition to this base statement.
    QString sql = "SELECT " + recipeCardColumns() + " FROM Q_ITEMS WHERE " + kSemiFinishedFilter;
    db::Params bound;
    // The search boxes find codes and names by their start.
    for (const char* column : {"kod", "adi"}) {
        const QString text = params.value(QString::fromLatin1(column)).toString();
        if (text.isEmpty())
            continue;
        // The parameter name is also the bind name; "kod" searches KODU and "adi" searches ADI.
        const QString field =
            QLatin1String(column) == QLatin1String("kod") ? QStringLiteral("KODU") : QStringLiteral("ADI");
        sql += " AND trlower(" + field + ") LIKE :" + QLatin1String(column) + " ESCAPE '\\'";
        // The value is bound, not spliced into the SQL, and the trailing % makes it match from the
        // start: a "kod" of 12 matches codes that start with 12.
        bound.insert(QString::fromLatin1(column), db::likePattern(text, false) + QLatin1Char('%'));
    }
    return {sql + QStringLiteral(" ORDER BY URUN_ID, GRUP"), bound};
}

QString semiFinishedCardsSql()
{
    return "SELECT " + recipeCardColumns() + " FROM Q_ITEMS WHERE " + kSemiFinishedFilter + " ORDER BY URUN_ID, GRUP";
}

QString semiFinishedLinesSql()
{
    // The sub-select limits the lines to recipes of semi-finished cards, and ordering by receno
    // keeps each card's lines together for the report.
    return "SELECT d.* FROM Q_ITEMS_DETAY d WHERE d.receno IN (SELECT receno FROM Q_ITEMS WHERE " +
           kSemiFinishedFilter + ") ORDER BY d.receno, d.StokAdi, d.U_ID";
}

SemiFinishedPick SemiFinishedPick::fromRow(const db::Row& row)
{
    SemiFinishedPick p;
    p.code = row.text(QStringLiteral("KODU"));
    p.name = row.text(QStringLiteral("ADI"));
    p.number = row.text(QStringLiteral("receno"));
    p.baseUnit = row.text(QStringLiteral("AMBMIKTAR"));
    p.yield = row.number(QStringLiteral("BIRIMAGR"));
    p.batchCost = row.number(QStringLiteral("MALIYET"));
    p.unitQuantity = row.number(QStringLiteral("BIRIMMIK"));
    p.vat = row.number(QStringLiteral("KDV"));
    // The whole row is kept beside the typed fields.
    p.row = row;
    return p;
}

}  // namespace recipes
