/*
 * Recipe cards live in Q_ITEMS, flagged URUN or YARIMAMUL and filtered by kindFilter, and their
 * lines live in Q_ITEMS_DETAY, linked by receno. Before touching the database, addLine, takeBack,
 * removeLine and save check the header's number boxes. Each line operation then runs in a
 * transaction and calls storeCost, which rewrites the card's prices and MALIYET from the lines
 * summed in U_ID order. addLine also recalculates every line's share of the total. Refusals carry
 * the column of the box at fault.
 */
#include "recipes/recipes.h"

#include "db/statements.h"
#include "recipes/recipe_number.h"

#include <utility>

namespace recipes {

namespace {

using core::Outcome;
using core::Refusal;

// The number boxes of each part of a window, with their captions.
using NumberFields = QList<std::pair<QString, QString>>;

// The boxes are checked in list order and the first unreadable one is reported. A product checks
// SFIYAT, KDV, MINFIYAT and SATNO; a semi-finished recipe checks BIRIMAGR and KDV.
const NumberFields& headerNumbers(RecipeKind kind)
{
    static const NumberFields product{
        {"SFIYAT", "Satış Fiyatı"}, {"KDV", "Kdv"}, {"MINFIYAT", "Önceki Fiyat"}, {"SATNO", "H.Satış No"}};
    static const NumberFields batch{{"BIRIMAGR", "Miktar"}, {"KDV", "Kdv"}};
    return kind == RecipeKind::Product ? product : batch;
}

const NumberFields& lineNumbers()
{
    static const NumberFields fields{{"Miktar", "Miktar"}, {"firemik", "Fire Miktarı"}, {"Fiyati", "Fiyat"}};
    return fields;
}

// The refusal for the first unreadable column is a warning built from that field's caption, and it
// names the column.
std::optional<Refusal> unreadable(const core::Record& record, const NumberFields& fields)
{
    for (const auto& [column, caption] : fields)
        if (record.unreadable(column))
            return Refusal::warning(kRecipeCaption, caption + QStringLiteral(" Geçerli Bir Sayı Olmalı !!!"), column);
    return std::nullopt;
}

// When the column is missing, this and the next helper give an empty text or 0, so cards read by
// different queries can be passed in.
QString textOf(const db::Row& row, const QString& column)
{
    return row.has(column) ? row.text(column) : QString();
}

double numberOf(const db::Row& row, const QString& column)
{
    return row.has(column) ? row.number(column) : 0.0;
}

// Unlike numberOf, a null value gives nullopt, which keeps "no value" apart from 0.
std::optional<double> optionalNumber(const db::Row& row, const QString& column)
{
    if (!row.has(column) || row.isNull(column))
        return std::nullopt;
    return row.number(column);
}

}  // namespace

// The figures of a line that takeBack copies back for the boxes.
const QStringList& lineColumns()
{
    static const QStringList columns{"StokKodu", "StokAdi", "Miktar",  "AMBMIKTAR",
                                     "Fiyati",   "KDV",     "firemik", "firebirim"};
    return columns;
}

const QString& recipeCardColumns()
{
    static const QString columns = QStringLiteral(
        "URUN_ID, KODU, ADI, GRUP, BIRIM, BIRIMAGR, BIRIMMIK, AMBMIKTAR, AFIYAT, SFIYAT, MINFIYAT, KDV, MALIYET, "
        "URUN, YARIMAMUL, receno, SATNO, secenek, terazi");
    return columns;
}

// This filter is appended to every card query, so a number that belongs to a card of the other
// kind is never loaded, changed or used as an owner.
QString RecipeService::kindFilter() const
{
    return kind_ == RecipeKind::Product ? QStringLiteral("URUN = 1") : QStringLiteral("YARIMAMUL = 1");
}

// The free-number check, which serializes writers of recipe numbers, and the insert share one
// transaction. The card's code is the reversed number, and the kind's flag column is set to 1.
NewRecipe RecipeService::create()
{
    db::Transaction tx(session_);
    NewRecipe r;
    r.number = freeRecipeNumber(session_, clock_());
    r.code = recipeCode(r.number);
    const QString flag = kind_ == RecipeKind::Product ? QStringLiteral("URUN") : QStringLiteral("YARIMAMUL");
    r.id = session_.insert(db::insertStatement(QStringLiteral("Q_ITEMS"), {"KODU", "receno", flag}, "URUN_ID"),
                           {{"KODU", r.code}, {"receno", r.number}, {flag, 1}});
    tx.commit();
    return r;
}

std::optional<db::Row> RecipeService::load(const QString& number)
{
    return session_.selectOne("SELECT " + recipeCardColumns() + " FROM Q_ITEMS WHERE receno = :rn AND " + kindFilter(),
                              {{"rn", number}});
}

std::optional<db::Row> RecipeService::owner(const QString& number)
{
    // An empty number returns nothing without a query.
    if (number.isEmpty())
        return std::nullopt;
    return session_.selectOne("SELECT URUN_ID, KODU FROM Q_ITEMS WHERE receno = :rn AND " + kindFilter(),
                              {{"rn", number}});
}

db::Query RecipeService::linesQuery(const QVariantMap& params)
{
    return {QStringLiteral("SELECT * FROM Q_ITEMS_DETAY WHERE receno = :RN ORDER BY StokKodu, U_ID"),
            {{"RN", params.value(QStringLiteral("RN")).toString()}}};
}

db::RowSet RecipeService::lines(const QString& number)
{
    return db::select(session_, linesQuery({{"RN", number}}));
}

db::RowSet RecipeService::lineAmounts(const QString& number)
{
    // The U_ID order of these rows is the order in which linesCost adds them.
    return session_.select(QStringLiteral("SELECT U_ID, Tutar FROM Q_ITEMS_DETAY WHERE receno = :rn ORDER BY U_ID"),
                           {{"rn", number}});
}

double RecipeService::linesCost(const QString& number)
{
    // Summed here in the lines' order: a sum on the server may add them in
    // any order, and a cost exactly between two roundings would then come
    // out differently on each engine.
    double sum = 0;
    for (const db::Row& line : lineAmounts(number))
        sum += line.number("Tutar");
    return sum;
}

double RecipeService::shownCost(const QString& number)
{
    // A product with at least one line has its cost recalculated from the lines at the Opened
    // step. A semi-finished recipe, or a product without lines, shows the stored MALIYET, and a
    // missing card shows 0.
    if (kind_ == RecipeKind::Product && !lineAmounts(number).empty())
        return recipeCost(kind_, CostStep::Opened, linesCost(number));
    const auto card = load(number);
    return card ? card->number("MALIYET") : 0.0;
}

LineResult RecipeService::stockLine(RecipeKind owner, const db::Row& card)
{
    // The unit cost comes from the stock card's AFIYAT, BIRIMAGR and KDV, and a refusal from
    // stockUnitCost is passed on with an empty line.
    const UnitCost unit =
        stockUnitCost(textOf(card, "ADI"), numberOf(card, "AFIYAT"), numberOf(card, "BIRIMAGR"), numberOf(card, "KDV"));
    if (!unit.ok())
        return {Outcome::refused(*unit.refusal), {}};
    core::Record line;
    line.set("StokKodu", textOf(card, "KODU"));
    line.set("StokAdi", textOf(card, "ADI"));
    line.set("AMBMIKTAR", textOf(card, "AMBMIKTAR"));
    line.set("Fiyati", unit.value);
    line.set("KDV", numberOf(card, "KDV"));
    // A product line starts at a quantity of 1 with no waste, in the card's AMBMIKTAR unit. A
    // semi-finished recipe's line takes BIRIMMIK and gets no waste fields.
    if (owner == RecipeKind::Product) {
        line.set("Miktar", 1.0);
        line.set("firemik", 0.0);
        line.set("firebirim", textOf(card, "AMBMIKTAR"));
    } else {
        line.set("Miktar", numberOf(card, "BIRIMMIK"));
    }
    return {Outcome::done(), line};
}

LineResult RecipeService::semiFinishedLine(const db::Row& card)
{
    // A semi-finished good is priced from its own MALIYET rather than a purchase price, and its
    // line always carries the waste fields.
    const UnitCost unit = semiFinishedUnitCost(textOf(card, "ADI"), numberOf(card, "MALIYET"),
                                               numberOf(card, "BIRIMAGR"), numberOf(card, "KDV"));
    if (!unit.ok())
        return {Outcome::refused(*unit.refusal), {}};
    core::Record line;
    line.set("StokKodu", textOf(card, "KODU"));
    line.set("StokAdi", textOf(card, "ADI"));
    line.set("AMBMIKTAR", textOf(card, "AMBMIKTAR"));
    line.set("Fiyati", unit.value);
    line.set("KDV", numberOf(card, "KDV"));
    line.set("Miktar", numberOf(card, "BIRIMMIK"));
    line.set("firemik", 0.0);
    line.set("firebirim", textOf(card, "AMBMIKTAR"));
    return {Outcome::done(), line};
}

core::Record RecipeService::normalized(core::Record header)
{
    // An unreadable KDV is left as typed, so checkNumbers can still refuse it.
    if (!header.unreadable("KDV"))
        header.set("KDV", vatOrDefault(header.number("KDV")));
    return header;
}

std::optional<Refusal> RecipeService::checkNumbers(const core::Record& header) const
{
    return unreadable(header, headerNumbers(kind_));
}

void RecipeService::storeCost(const QString& number, const core::Record& header, CostStep step)
{
    // The header's prices go with every change of the lines, as the boxes hold them.
    QStringList columns;
    // A missing KDV is written as kDefaultVat, and other missing numbers are written as 0.
    db::Params params{{"rn", number}, {"KDV", header.numberOr("KDV", kDefaultVat)}};
    // A product writes SFIYAT and MINFIYAT at every step. A semi-finished recipe writes BIRIMAGR
    // and AMBMIKTAR only when a line is added. KDV and MALIYET are written at every step.
    if (kind_ == RecipeKind::Product) {
        columns << "SFIYAT"
                << "MINFIYAT";
        params.insert("SFIYAT", header.numberOr("SFIYAT", 0));
        params.insert("MINFIYAT", header.numberOr("MINFIYAT", 0));
    } else if (step == CostStep::LineAdded) {
        columns << "BIRIMAGR"
                << "AMBMIKTAR";
        params.insert("BIRIMAGR", header.numberOr("BIRIMAGR", 0));
        params.insert("AMBMIKTAR", header.text("AMBMIKTAR"));
    }
    columns << "KDV"
            << "MALIYET";
    params.insert("MALIYET", recipeCost(kind_, step, linesCost(number)));
    session_.exec(db::updateStatement(QStringLiteral("Q_ITEMS"), columns, "receno = :rn AND " + kindFilter()), params);
}

void RecipeService::storeShares(const QString& number)
{
    // The total is computed once, and each line's oran is costShare of its Tutar against that
    // total.
    const double sum = linesCost(number);
    const db::RowSet lines = lineAmounts(number);
    db::Statement share(session_, QStringLiteral("UPDATE Q_ITEMS_DETAY SET oran = :oran WHERE U_ID = :id"));
    for (const db::Row& line : lines)
        share.exec({{"oran", costShare(line.number("Tutar"), sum)}, {"id", line.integer("U_ID")}});
}

core::Outcome RecipeService::addLine(const QString& number, const core::Record& headerIn, const core::Record& line)
{
    const core::Record header = normalized(headerIn);
    // These checks run before any transaction: the stock code, the line's numbers, a quantity that
    // is present and not 0, and then the header's numbers.
    if (line.isEmpty("StokKodu"))
        return Outcome::refused(Refusal::silent(QStringLiteral("StokKodu")));
    if (auto refusal = unreadable(line, lineNumbers()))
        return Outcome::refused(*refusal);
    // An empty or unreadable quantity gives nullopt and is refused silently, just like 0.
    const auto quantity = line.number("Miktar");
    if (!quantity || *quantity == 0)
        return Outcome::refused(Refusal::silent(QStringLiteral("Miktar")));
    if (auto refusal = checkNumbers(header))
        return Outcome::refused(*refusal);

    db::Transaction tx(session_);
    const auto card = owner(number);
    // The recipe card must exist for this kind and have a code, because the code is written to the
    // line as ReceteKodu.
    if (!card || card->text("KODU").isEmpty())
        return Outcome::refused(Refusal::silent());
    // A recipe may hold each stock only once.
    if (session_.selectOne(QStringLiteral("SELECT U_ID FROM Q_ITEMS_DETAY WHERE receno = :rn AND StokKodu = :sk"),
                           {{"rn", number}, {"sk", line.text("StokKodu")}}))
        return Outcome::refused(QStringLiteral("Aynı Stoktan Zaten Mevcut"));

    // afiyat keeps the unit price as given, while Fiyati gets the unit cost calculated by
    // lineCost.
    const double unit = line.numberOr("Fiyati", 0);
    const LineCost cost = lineCost(kind_, unit, *quantity, line.numberOr("firemik", 0));
    QStringList columns{"bmiktar", "receno", "ReceteKodu", "StokKodu", "StokAdi", "Fiyati",
                        "Miktar",  "Tutar",  "AMBMIKTAR",  "KDV",      "afiyat"};
    db::Params params{{"bmiktar", 0.0},
                      {"receno", number},
                      {"ReceteKodu", card->text("KODU")},
                      {"StokKodu", line.text("StokKodu")},
                      {"StokAdi", line.text("StokAdi")},
                      {"Fiyati", cost.unitCost},
                      {"Miktar", *quantity},
                      {"Tutar", cost.amount},
                      {"AMBMIKTAR", line.text("AMBMIKTAR")},
                      {"KDV", line.numberOr("KDV", 0)},
                      {"afiyat", unit}};
    // Only product lines store the waste quantity, its unit and its amount.
    if (kind_ == RecipeKind::Product) {
        columns << "firemik"
                << "firebirim"
                << "firetut";
        params.insert("firemik", line.numberOr("firemik", 0));
        params.insert("firebirim", line.text("firebirim"));
        params.insert("firetut", cost.wasteAmount);
    }
    const qint64 id =
        session_.insert(db::insertStatement(QStringLiteral("Q_ITEMS_DETAY"), columns, QStringLiteral("U_ID")), params);
    storeCost(number, header, CostStep::LineAdded);
    storeShares(number);
    tx.commit();
    // The new line's U_ID is the outcome's key.
    return Outcome::done(id);
}

LineResult RecipeService::takeBack(const QString& number, qint64 lineId, const core::Record& headerIn)
{
    const core::Record header = normalized(headerIn);
    if (auto refusal = checkNumbers(header))
        return {Outcome::refused(*refusal), {}};
    db::Transaction tx(session_);
    const auto row = session_.selectOne(QStringLiteral("SELECT * FROM Q_ITEMS_DETAY WHERE U_ID = :id AND receno = :rn"),
                                        {{"id", lineId}, {"rn", number}});
    // A line that is missing, or that belongs to another recipe, changes nothing and returns no
    // key and an empty record.
    if (!row)
        return {Outcome::done(), {}};
    session_.exec(QStringLiteral("DELETE FROM Q_ITEMS_DETAY WHERE U_ID = :id"), {{"id", lineId}});
    storeCost(number, header, CostStep::TakenBack);
    tx.commit();
    // Every figure of the line goes back into the boxes, the waste too.
    core::Record line;
    for (const QString& column : lineColumns())
        line.set(column, row->value(column));
    return {Outcome::done(lineId), line};
}

core::Outcome RecipeService::removeLine(const QString& number, qint64 lineId, const core::Record& headerIn)
{
    const core::Record header = normalized(headerIn);
    if (auto refusal = checkNumbers(header))
        return Outcome::refused(*refusal);
    db::Transaction tx(session_);
    if (session_.exec(QStringLiteral("DELETE FROM Q_ITEMS_DETAY WHERE U_ID = :id AND receno = :rn"),
                      {{"id", lineId}, {"rn", number}}) == 0)
        return Outcome::done();
    storeCost(number, header, CostStep::LineRemoved);
    tx.commit();
    return Outcome::done(lineId);
}

core::Outcome RecipeService::setLineQuantity(const QString& number, qint64 lineId, std::optional<double> quantity)
{
    // An empty or 0 quantity is refused silently. The update only reaches the line if it belongs
    // to this recipe.
    if (!quantity || *quantity == 0)
        return Outcome::refused(Refusal::silent(QStringLiteral("Miktar")));
    db::Transaction tx(session_);
    session_.exec(QStringLiteral("UPDATE Q_ITEMS_DETAY SET Miktar = :m WHERE U_ID = :id AND receno = :rn"),
                  {{"m", *quantity}, {"id", lineId}, {"rn", number}});
    tx.commit();
    return Outcome::done(lineId);
}

core::Outcome RecipeService::save(const QString& number, const core::Record& headerIn)
{
    const core::Record header = normalized(headerIn);
    const auto refuse = [](const char* message, const char* field) {
        return Outcome::refused(
            Refusal::warning(kRecipeCaption, QString::fromUtf8(message), QString::fromLatin1(field)));
    };
    // The checks run in order, and the first failure is reported: name, code, group, a non-zero
    // product price, and then the number boxes.
    if (header.isEmpty("ADI"))
        return refuse("Reçete Adı Boş Olamaz !!!", "ADI");
    if (header.isEmpty("KODU"))
        return refuse("Stok Kodu Boş Olamaz !!!", "KODU");
    if (header.isEmpty("GRUP"))
        return refuse("Grup Kodu Boş Olamaz !!!", "GRUP");
    if (kind_ == RecipeKind::Product && (header.isEmpty("SFIYAT") || header.number("SFIYAT") == 0.0))
        return refuse("Reçete Fiyatı Boş Olamaz !!!", "SFIYAT");
    if (auto refusal = checkNumbers(header))
        return Outcome::refused(*refusal);

    db::Transaction tx(session_);
    const auto card = owner(number);
    // The card may have been deleted since the window opened; the change is then refused instead
    // of updating nothing.
    if (!card)
        return Outcome::refused(QStringLiteral("Reçete Bulunamadı; başka bir kullanıcı silmiş olabilir."));
    QStringList columns{"ADI", "GRUP", "KDV"};
    db::Params params{{"rn", number},
                      {"ADI", header.text("ADI")},
                      {"GRUP", header.text("GRUP")},
                      {"KDV", header.numberOr("KDV", kDefaultVat)}};
    if (kind_ == RecipeKind::Product) {
        columns << "secenek"
                << "terazi"
                << "SATNO"
                << "SFIYAT"
                << "MINFIYAT"
                << "MALIYET";
        params.insert("secenek", header.flag("secenek") ? 1 : 0);
        params.insert("terazi", header.flag("terazi") ? 1 : 0);
        params.insert("SATNO", header.numberOr("SATNO", 0));
        params.insert("SFIYAT", header.numberOr("SFIYAT", 0));
        params.insert("MINFIYAT", header.numberOr("MINFIYAT", 0));
        // A product's MALIYET is stored as shownCost gives it, which is recalculated from the
        // lines when there are any.
        params.insert("MALIYET", shownCost(number));
    } else {
        columns << "BIRIMAGR"
                << "AMBMIKTAR";
        params.insert("BIRIMAGR", header.numberOr("BIRIMAGR", 0));
        params.insert("AMBMIKTAR", header.text("AMBMIKTAR"));
    }
    session_.exec(db::updateStatement(QStringLiteral("Q_ITEMS"), columns, "receno = :rn AND " + kindFilter()), params);
    tx.commit();
    return Outcome::done(card->integer("URUN_ID"));
}

bool RecipeService::remove(const QString& number)
{
    if (number.isEmpty())
        return false;
    db::Transaction tx(session_);
    // The method refuses when a card of the other kind carries this number, so that recipe's lines
    // are not deleted with it. When no card matches at all, it still deletes any lines and returns
    // true.
    if (session_.selectOne("SELECT URUN_ID FROM Q_ITEMS WHERE receno = :rn AND NOT (" + kindFilter() + ")",
                           {{"rn", number}}))
        return false;
    session_.exec(QStringLiteral("DELETE FROM Q_ITEMS_DETAY WHERE receno = :rn"), {{"rn", number}});
    session_.exec("DELETE FROM Q_ITEMS WHERE receno = :rn AND " + kindFilter(), {{"rn", number}});
    tx.commit();
    return true;
}

std::optional<ProductRatios> RecipeService::ratios(const QString& code)
{
    const auto row = session_.selectOne(
        QStringLiteral("SELECT KDVBUL, KDVSIZFIYAT, COST, SFIYAT, MALIYET FROM Q_RECETELER WHERE KODU = :co"),
        {{"co", code}});
    if (!row)
        return std::nullopt;
    ProductRatios r;
    r.netPrice = optionalNumber(*row, "KDVBUL");
    r.vatAmount = optionalNumber(*row, "KDVSIZFIYAT");
    r.costRatio = optionalNumber(*row, "COST");
    const auto price = optionalNumber(*row, "SFIYAT");
    const auto cost = optionalNumber(*row, "MALIYET");
    // The price over cost ratio needs both values and a non-zero cost. For example, SFIYAT 30 and
    // MALIYET 12 give 2.5.
    if (price && cost && *cost != 0)
        r.priceOverCost = *price / *cost;
    if (r.costRatio)
        r.merchandiseCost = *r.costRatio / 2;
    return r;
}

db::RowSet RecipeService::productGroups()
{
    return session_.select(QStringLiteral("SELECT GRUP FROM Q_GRUPS WHERE STOK = 0 ORDER BY GRUP"));
}

db::RowSet RecipeService::stockChoices()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_STOKLIST ORDER BY ADI"));
}

db::RowSet RecipeService::baseUnits()
{
    // Only distinct, non-null units are returned, in alphabetical order.
    return session_.select(
        QStringLiteral("SELECT DISTINCT Birim FROM Q_BIRIMS WHERE Birim IS NOT NULL ORDER BY Birim"));
}

}  // namespace recipes
