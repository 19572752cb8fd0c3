/*
 * Builds the SQL behind the recipe list windows (the product list with its prefix searches, the
 * cost ratios, the ingredient search and the read of every product line) and, in
 * RecipeContentService, changes recipe contents in bulk. replace swaps one stock card for another
 * in every recipe that lists the old name, and addToGroup adds a stock line to each product of a
 * group. Each command first checks its inputs without the database, then looks up the cards by
 * name and writes with a single UPDATE or INSERT…SELECT inside db::runTransaction. It returns the
 * affected row count through Outcome::done.
 */
#include "recipes/recipe_list.h"

#include "core/record.h"
#include "db/values.h"

namespace recipes {

namespace {

using core::Outcome;
using core::Refusal;

// Product cards only (URUN = 1, YARIMAMUL = 0); shared by the product list and the read of product
// lines.
const QString kProductFilter = QStringLiteral("URUN = 1 AND YARIMAMUL = 0");

Outcome warning(const QString& message, const QString& field = {})
{
    // A warning under kContentCaption; field names the box the window focuses.
    return Outcome::refused(Refusal::warning(kContentCaption, message, field));
}

Outcome unknownStock(const QString& name, const QString& field)
{
    return warning(QStringLiteral("\"%1\" İsimli Stok Kartı Bulunamadı !!!").arg(name), field);
}

// A number box's value as a quantity: nullopt when empty, 0 or not a number.
std::optional<double> quantityOf(const QVariant& value)
{
    // An unreadable number box value counts as missing.
    if (value.isNull() || value.userType() == qMetaTypeId<core::UnreadableNumber>())
        return std::nullopt;
    bool ok = false;
    const double q = value.toDouble(&ok);
    // Zero counts as missing too, so 0 gives nullopt while 2.5 gives 2.5.
    if (!ok || q == 0)
        return std::nullopt;
    return q;
}

QString startsWith(const QString& expression, const QString& param)
{
    // Compares trlower of the expression with the bound pattern, using backslash as the LIKE
    // escape character.
    return "trlower(" + expression + ") LIKE :" + param + " ESCAPE '\\'";
}

QString prefix(const QString& text)
{
    // The text run through db::likePattern with a trailing %, so the match is on values beginning
    // with it.
    return db::likePattern(text, false) + QLatin1Char('%');
}

}  // namespace

db::Query productListQuery(const QVariantMap& params)
{
    QString sql = "SELECT * FROM Q_ITEMS WHERE " + kProductFilter;
    db::Params bound;
    bool searched = false;
    // Each non-empty search box adds one AND condition, bound under the box's own parameter name.
    const auto search = [&](const char* name, const QString& expression) {
        const QString text = params.value(QString::fromLatin1(name)).toString();
        if (text.isEmpty())
            return;
        searched = true;
        sql += " AND " + startsWith(expression, QString::fromLatin1(name));
        bound.insert(QString::fromLatin1(name), prefix(text));
    };
    search("grup", QStringLiteral("GRUP"));
    search("adi", QStringLiteral("ADI"));
    // The cost is matched as text, so a search of 12 finds any cost whose text starts with 12,
    // such as 12.5 or 120.
    search("maliyet", QStringLiteral("CAST(MALIYET AS VARCHAR(40))"));
    // Any search orders by URUN_ID, GRUP; with no search the list is ordered by GRUP, ADI,
    // URUN_ID.
    sql += searched ? QStringLiteral(" ORDER BY URUN_ID, GRUP") : QStringLiteral(" ORDER BY GRUP, ADI, URUN_ID");
    return {sql, bound};
}

db::Query costRatiosQuery(const QVariantMap&)
{
    return {QStringLiteral("SELECT * FROM Q_RECETELER ORDER BY GRUP, ADI, KODU"), {}};
}

db::Query contentSearchQuery(const QVariantMap& params)
{
    const QString first = params.value(QStringLiteral("icinde")).toString();
    const QString second = params.value(QStringLiteral("veicinde")).toString();
    QString sql = QStringLiteral(
        "SELECT d.ReceteKodu, i.GRUP AS Grup, d.Miktar, i.KODU, i.ADI FROM Q_ITEMS_DETAY d "
        "JOIN Q_ITEMS i ON d.ReceteKodu = i.KODU WHERE ");
    // The first name is always bound; the second only adds an OR branch when it is given.
    db::Params bound{{QStringLiteral("icinde"), prefix(first)}};
    QStringList either{startsWith(QStringLiteral("d.StokAdi"), QStringLiteral("icinde"))};
    if (!second.isEmpty()) {
        either << startsWith(QStringLiteral("d.StokAdi"), QStringLiteral("veicinde"));
        bound.insert(QStringLiteral("veicinde"), prefix(second));
    }
    sql += u'(' + either.join(QStringLiteral(" OR ")) + u')';
    return {sql + QStringLiteral(" ORDER BY d.ReceteKodu, d.U_ID"), bound};
}

QString productLinesSql()
{
    // Lines come ordered by receno and then U_ID, the order in which the cost update adds each
    // recipe's lines.
    return "SELECT d.* FROM Q_ITEMS_DETAY d WHERE d.receno IN (SELECT receno FROM Q_ITEMS WHERE " + kProductFilter +
           ") ORDER BY d.receno, d.U_ID";
}

Outcome RecipeContentService::checkReplace(const QString& oldName, const QString& newName,
                                           const std::optional<QVariant>& quantity)
{
    // Checks run in this order; a refusal names old, new or Miktar as the box to focus.
    if (oldName.isEmpty() || newName.isEmpty())
        return warning(QStringLiteral("Değiştimek istediğiniz içerik ???"),
                       oldName.isEmpty() ? QStringLiteral("old") : QStringLiteral("new"));
    if (oldName == newName)
        return warning(QStringLiteral("Değiştimek istediğiniz içerik Aynı ???"), QStringLiteral("new"));
    // A quantity that is given but empty, zero or unreadable is refused; no quantity at all is
    // allowed.
    if (quantity && !quantityOf(*quantity))
        return warning(QStringLiteral("Değiştimek istediğiniz Miktar ???"), QStringLiteral("Miktar"));
    return Outcome::done();
}

std::optional<RecipeContentService::Stock> RecipeContentService::stock(const QString& name)
{
    // Among cards sharing a name, the one with the lowest KODU is used; a row with an empty KODU
    // counts as not found.
    const auto row = session_.selectOne(
        QStringLiteral("SELECT KODU, AMBMIKTAR FROM Q_STOKLIST WHERE ADI = :a ORDER BY KODU LIMIT 1"), {{"a", name}});
    if (!row || row->text(QStringLiteral("KODU")).isEmpty())
        return std::nullopt;
    return Stock{row->text(QStringLiteral("KODU")), row->text(QStringLiteral("AMBMIKTAR"))};
}

Outcome RecipeContentService::replace(const QString& oldName, const QString& newName,
                                      const std::optional<QVariant>& quantity)
{
    // The checks run before any transaction is opened.
    if (Outcome checked = checkReplace(oldName, newName, quantity); !checked.ok())
        return checked;
    return db::runTransaction(session_, [&]() -> Outcome {
        const auto from = stock(oldName);
        if (!from)
            return unknownStock(oldName, QStringLiteral("old"));
        const auto to = stock(newName);
        if (!to)
            return unknownStock(newName, QStringLiteral("new"));
        // Both cards' AMBMIKTAR texts must match.
        if (from->unit != to->unit)
            return warning(QStringLiteral("Her iki Stok Kartının Birimleri Farklı"), QStringLiteral("new"));
        QString set = QStringLiteral("StokKodu = :nk, StokAdi = :na");
        db::Params p{{"nk", to->code}, {"na", newName}, {"ok", from->code}, {"oa", oldName}};
        // Miktar is overwritten only when a quantity was passed; checkReplace has already refused
        // any quantity quantityOf cannot read, so the dereference has a value.
        if (quantity) {
            set += QStringLiteral(", Miktar = :q");
            p.insert(QStringLiteral("q"), *quantityOf(*quantity));
        }
        // The recipes that list the old name, as the content search finds them.
        const int changed = session_.exec(
            "UPDATE Q_ITEMS_DETAY SET " + set +
                " WHERE StokKodu = :ok AND ReceteKodu IN (SELECT d.ReceteKodu FROM Q_ITEMS_DETAY d JOIN Q_ITEMS i "
                "ON d.ReceteKodu = i.KODU WHERE d.StokAdi = :oa)",
            p);
        // The count of rewritten lines; it can be 0.
        return Outcome::done(changed);
    });
}

Outcome RecipeContentService::checkAdd(const QString& stockName, const QString& group)
{
    if (stockName.isEmpty())
        return warning(QStringLiteral("Eklemek istediğiniz içerik ???"), QStringLiteral("stok"));
    if (group.isEmpty())
        return warning(QStringLiteral("Eklemek istediğiniz Grup ???"), QStringLiteral("grup"));
    return Outcome::done();
}

Outcome RecipeContentService::addToGroup(const QString& stockName, const QString& group, const QVariant& quantity)
{
    if (Outcome checked = checkAdd(stockName, group); !checked.ok())
        return checked;
    return db::runTransaction(session_, [&]() -> Outcome {
        const auto item = stock(stockName);
        if (!item)
            return unknownStock(stockName, QStringLiteral("stok"));
        // One line per item of the group whose Q_GRUPS row has STOK = 0, in URUN_ID order. An
        // empty, zero or unreadable quantity stores 0, and nothing here checks whether an item
        // already lists the stock.
        const int added = session_.exec(
            QStringLiteral("INSERT INTO Q_ITEMS_DETAY (AMBMIKTAR, receno, ReceteKodu, StokKodu, StokAdi, Miktar) "
                           "SELECT :amb, i.receno, i.KODU, :k, :a, :q FROM Q_ITEMS i WHERE i.GRUP = :g AND EXISTS "
                           "(SELECT 1 FROM Q_GRUPS g WHERE g.GRUP = i.GRUP AND g.STOK = 0) ORDER BY i.URUN_ID"),
            {{"amb", item->unit},
             {"k", item->code},
             {"a", stockName},
             {"q", quantityOf(quantity).value_or(0.0)},
             {"g", group}});
        return Outcome::done(added);
    });
}

QStringList RecipeContentService::stockNames()
{
    QStringList names;
    for (const db::Row& r : session_.select(QStringLiteral("SELECT ADI FROM Q_STOKLIST ORDER BY ADI")))
        names << r.text(QStringLiteral("ADI"));
    return names;
}

QStringList RecipeContentService::productGroups()
{
    QStringList names;
    // The same STOK = 0 groups that addToGroup writes into.
    for (const db::Row& r :
         session_.select(QStringLiteral("SELECT DISTINCT GRUP FROM Q_GRUPS WHERE STOK = 0 ORDER BY GRUP")))
        names << r.text(QStringLiteral("GRUP"));
    return names;
}

}  // namespace recipes
