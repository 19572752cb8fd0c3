#pragma once

#include "core/outcome.h"
#include "db/query.h"
#include "db/session.h"

#include <QString>
#include <QStringList>
#include <optional>

// The recipe list: the products with their recipes, their cost ratios, the
// search by ingredient, and the changes of an ingredient in many recipes.
namespace recipes {

// The datasets of the list's printouts.
inline constexpr const char* kRecipeListDataset = "frmrecetelistgenel";
inline constexpr const char* kRecipeDetailCardsDataset = "recetefrmdetayana";
inline constexpr const char* kRecipeDetailLinesDataset = "recetefrmdetaydet";

// The caption of the content panel's warnings and questions.
inline const QString kContentCaption = QStringLiteral("D I K K A T ...");

// The products (URUN = 1, YARIMAMUL = 0). Parameters, each the start of what
// a search box holds (Turkish letters folded; "%", "_" and "'" are plain
// characters): "grup" the group, "adi" the name, "maliyet" the cost as
// written with the point. Without any, by group and name; searched, in the
// order the cards were made.
db::Query productListQuery(const QVariantMap& params);
// The products with their cost ratios (Q_RECETELER), by group and name.
db::Query costRatiosQuery(const QVariantMap& params = {});
// The recipe lines whose ingredient name starts with "icinde" or, when
// given, "veicinde", joined to the card whose code is the line's
// ReceteKodu (products and semi-finished goods): ReceteKodu, Grup, Miktar,
// KODU, ADI, by recipe code. An empty "icinde" finds every line.
db::Query contentSearchQuery(const QVariantMap& params);
// The lines of every product for the detailed printout (linked by receno).
QString productLinesSql();

// Replacing an ingredient in every recipe, or adding one to every product
// of a group. Names are looked up among the stock names (Q_STOKLIST); a name
// that is not there is refused, never written as a line without an item.
class RecipeContentService {
public:
    explicit RecipeContentService(db::Session& session) : session_(session) {}

    // The checks before the question: both names given and not the same;
    // with `quantity` (the quantity change) also a quantity that is neither
    // empty nor 0. `quantity` nullopt: the plain replacement.
    static core::Outcome checkReplace(const QString& oldName, const QString& newName,
                                      const std::optional<QVariant>& quantity = std::nullopt);
    // Puts `newName` (and, when given, the quantity) in place of `oldName` in
    // every recipe that uses it: refused when a name is no stock's or the two
    // cards' base units differ. The key is the number of lines changed.
    core::Outcome replace(const QString& oldName, const QString& newName,
                          const std::optional<QVariant>& quantity = std::nullopt);

    // The checks before the question: a stock name and a group.
    static core::Outcome checkAdd(const QString& stockName, const QString& group);
    // Adds the stock as a line of `quantity` to every card of the product
    // group (a group with Stok = 0); the lines have no cost until the next
    // cost update. The key is the number of lines added.
    core::Outcome addToGroup(const QString& stockName, const QString& group, const QVariant& quantity);

    // The look-ups of the panel.
    QStringList stockNames();    // Q_STOKLIST by name
    QStringList productGroups();  // groups with Stok = 0

private:
    struct Stock {
        QString code;
        QString unit;
    };
    std::optional<Stock> stock(const QString& name);

    db::Session& session_;
};

}  // namespace recipes
