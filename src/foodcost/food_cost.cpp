/*
 * Computes a food-cost variance report for one department between two stock counts. Actual use
 * comes from the counted stock and the ledger rows. Theoretical use comes from the portions sold,
 * taken through their recipes, plus recorded waste and consumption. Both are valued at a net
 * purchase price per base unit. readStatements builds the queries, FoodCostService::run reads them
 * by index and fills a VarianceReport, and the row-set functions turn that report into grids with
 * fixed column names. Money is kept in whole cents as qint64 from valuation on; quantities stay
 * doubles tidied to six decimals. Purchase prices that jumped in the period are listed with the
 * portion cost and margin of each product that uses them.
 */
#include "foodcost/food_cost.h"

#include "core/text.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>

namespace foodcost {

namespace {

// The card columns read both by readRecipes and as the sixth statement of readStatements; the
// lines are ordered by recipe number and U_ID, so each recipe keeps its lines in entry order.
const QString kCardsSql = QStringLiteral(
    "SELECT KODU, ADI, GRUP, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, SFIYAT, URUN, YARIMAMUL, receno FROM Q_ITEMS");
const QString kLinesSql = QStringLiteral("SELECT receno, StokKodu, Miktar FROM Q_ITEMS_DETAY ORDER BY receno, U_ID");

// Cents of an amount, halves away from zero.
qint64 toCents(double amount)
{
    // Rounding to two places comes first, then llround of the scaled value gives whole cents.
    return std::llround(core::roundTo(amount, 2) * 100.0);
}

double fromCents(qint64 cents)
{
    return double(cents) / 100.0;
}

// Quantities summed in floating point lose their last digits; six decimals
// are more than any unit is counted in.
double tidy(double q)
{
    const double r = core::roundTo(q, 6);
    // Also turns a negative zero into 0, so a small negative residue such as -0.0000001 shows as 0
    // and passes the zero checks. Example: 0.1 + 0.2 sums to 0.30000000000000004 and comes back as
    // 0.3.
    return r == 0 ? 0.0 : r;
}

QDateTime momentOf(const db::Row& row)
{
    // The moment of a row: its "tarih" day with the "Saat" text read as HH:mm:ss.
    return QDateTime(row.date(QStringLiteral("tarih")),
                     QTime::fromString(row.text(QStringLiteral("Saat")), "HH:mm:ss"));
}

struct Card {
    QString code;
    QString name;
    QString group;
    QString unit;
    // BIRIMAGR: a card price divided by it gives a base unit's price, and a semi-finished quantity
    // divided by it gives the number of recipe batches.
    double factor = 0;
    double price = 0;  // AFIYAT
    double vat = 0;
    double salePrice = 0;
    double saleVat = 0;
    bool product = false;
    bool semi = false;
    QString recipe;  // receno
};

struct Line {
    QString code;
    double quantity = 0;
};

// The recipes read once: cards by code, lines by recipe number.
struct Recipes {
    QHash<QString, Card> cards;
    QHash<QString, std::vector<Line>> lines;

    const std::vector<Line>* linesOf(const Card& c) const
    {
        auto it = lines.constFind(c.recipe);
        // An empty recipe number gives no lines, even when lines with an empty receno were stored
        // under that key.
        return it == lines.constEnd() || c.recipe.isEmpty() ? nullptr : &*it;
    }
};

Recipes readRecipes(db::Session& s)
{
    Recipes r;
    for (const auto& row : s.select(kCardsSql)) {
        Card c;
        c.code = row.text("KODU");
        c.name = row.text("ADI");
        c.group = row.text("GRUP");
        c.unit = row.text("AMBMIKTAR");
        c.factor = row.number("BIRIMAGR");
        c.price = row.number("AFIYAT");
        c.vat = row.number("KDV");
        c.salePrice = row.number("SFIYAT");
        c.saleVat = row.number("KDV");
        c.product = row.integer("URUN") == 1;
        c.semi = row.integer("YARIMAMUL") == 1;
        c.recipe = row.text("receno");
        if (!r.cards.contains(c.code))  // the first card of a code, as the look-ups find it
            r.cards.insert(c.code, c);
    }
    for (const auto& row : s.select(kLinesSql))
        r.lines[row.text("receno")].push_back({row.text("StokKodu"), row.number("Miktar")});
    return r;
}

// Where a quantity of a recipe ingredient ends up: the items it uses, and
// what could not be taken through (a semi-finished good without yield, a
// recipe that contains itself).
struct Exploded {
    // Leaf quantities summed per item code; for a code that could not be taken through, the last
    // reason is kept and its quantities are summed.
    std::map<QString, double> items;
    std::map<QString, QString> unconvertible;  // code -> reason
    std::map<QString, double> unconvertibleQty;
};

// `stocked`: semi-finished goods kept in stock stop the walk (their own use
// is what the department is counted on); null: every semi-finished good is
// taken through its recipe (a portion's cost).
void explode(const Recipes& r, const QString& code, double quantity, const QSet<QString>* stocked, int depth,
             Exploded& out)
{
    const auto it = r.cards.constFind(code);
    // An item without a card, one that is not semi-finished, or one the department stocks counts
    // as itself.
    if (it == r.cards.constEnd() || !it->semi || (stocked && stocked->contains(code))) {
        out.items[code] += quantity;
        return;
    }
    const std::vector<Line>* lines = r.linesOf(*it);
    // A semi-finished good without recipe lines also counts as itself.
    if (!lines || lines->empty()) {
        out.items[code] += quantity;
        return;
    }
    // Only a semi-finished good with lines reaches this check. Starting at depth 1, sixteen nested
    // levels are expanded, and the seventeenth is taken as a recipe that contains itself.
    if (depth > 16) {
        out.unconvertible[code] = QStringLiteral("Reçete kendini içeriyor");
        out.unconvertibleQty[code] += quantity;
        return;
    }
    // A yield that is 0, negative or not a number cannot give batches.
    if (!(it->factor > 0)) {
        out.unconvertible[code] = QStringLiteral("Yarımamul miktarı (birim ağırlık) 0");
        out.unconvertibleQty[code] += quantity;
        return;
    }
    // The recipe describes one batch of `factor` units. Example: 3 kg of a sauce whose card yields
    // 1.5 kg makes 2 batches, so a line of 0.4 kg becomes 0.8 kg.
    const double batches = quantity / it->factor;
    for (const Line& l : *lines)
        explode(r, l.code, batches * l.quantity, stocked, depth + 1, out);
}

// Filled from the second statement. The counted opening and closing quantities are the balance now
// minus afterOpening and afterClosing.
struct Movement {
    double afterOpening = 0;  // net of rows after the opening count
    double afterClosing = 0;  // net of rows after the closing count
    double receipts = 0;
    double transfersOut = 0;
    double recorded = 0;
};

QString itemLabel(const Recipes& r, const QString& code, const QString& fallback)
{
    const auto it = r.cards.constFind(code);
    // The card's name when it has one; otherwise the caller's fallback, which may be a ledger name
    // or the code itself.
    return it != r.cards.constEnd() && !it->name.isEmpty() ? it->name : fallback;
}

db::RowSet rowSet(const QStringList& columns, const QList<QVariantList>& rows)
{
    db::RowSet rs;
    // Every row shares the one column list and takes its values in column order.
    rs.columns = std::make_shared<const db::Columns>(columns);
    rs.rows.reserve(size_t(rows.size()));
    for (const QVariantList& values : rows)
        rs.rows.emplace_back(rs.columns, values);
    return rs;
}

}  // namespace

QList<db::Query> readStatements(const QString& department, const CountMark& opening, const CountMark& closing)
{
    // "a" and "b" are the opening and closing moments: period rows are those after the opening
    // moment and up to and including the closing moment. The list order is the index run reads: 0
    // balances, 1 movements, 2 sales, 3 purchases, 4 price history, 5 cards, 6 recipe lines.
    const db::Params period{{"d", department}, {"a", opening.moment}, {"b", closing.moment}};
    return {
        // The stock now, per item of the department, from the kept balances.
        {QStringLiteral("SELECT StokKodu, giren - cikan - zayi AS kalan FROM Q_STOK_BAKIYE WHERE department = :d"),
         {{"d", department}}},
        // The department's stock rows since the opening count, item by item
        // from the kept balances (every item with rows there has one), each a
        // range of the item, department and moment index.
        {QStringLiteral(
             "SELECT b.StokKodu, "
             "SUM(COALESCE(m.Giren, 0) - COALESCE(m.Cikan, 0) - COALESCE(m.Zayi, 0)) AS sonra, "
             "SUM(CASE WHEN m.zaman > :b THEN COALESCE(m.Giren, 0) - COALESCE(m.Cikan, 0) - COALESCE(m.Zayi, 0) "
             "ELSE 0 END) AS kapanis_sonra, "
             "SUM(CASE WHEN m.zaman <= :b AND m.Islem IN ('Alış', 'İade Gelen', 'Üretim', 'Transfer') "
             "THEN COALESCE(m.Giren, 0) WHEN m.zaman <= :b AND m.Islem = 'İade Edilen' THEN -COALESCE(m.Cikan, 0) "
             "ELSE 0 END) AS giris, "
             "SUM(CASE WHEN m.zaman <= :b AND m.Islem = 'Transfer' THEN COALESCE(m.Cikan, 0) ELSE 0 END) AS transfer, "
             "SUM(CASE WHEN m.zaman <= :b AND m.Islem IN ('Zayi', 'Tüketim', 'Personel') "
             "THEN COALESCE(m.Zayi, 0) + COALESCE(m.Cikan, 0) ELSE 0 END) AS kayitli "
             "FROM Q_STOK_BAKIYE b JOIN Q_ITEMS_MOV m ON m.StokKodu = b.StokKodu AND m.department = b.department "
             "WHERE b.department = :d AND m.zaman > :a AND COALESCE(m.urun, 0) = 0 GROUP BY b.StokKodu"),
         period},
        // Portions sold, complimentary and unpaid, and the net sales, product
        // card by product card.
        {QStringLiteral("SELECT i.KODU AS StokKodu, SUM(m.Cikan) AS porsiyon, "
                        "SUM(CASE WHEN m.Islem = 'Satış' THEN COALESCE(m.Tutar, 0) - COALESCE(m.KdvTutari, 0) "
                        "ELSE 0 END) AS net FROM Q_ITEMS i JOIN Q_ITEMS_MOV m ON m.StokKodu = i.KODU "
                        "WHERE i.URUN = 1 AND m.department = :d AND m.zaman > :a AND m.zaman <= :b AND m.urun = 1 "
                        "AND m.Islem IN ('Satış', 'IKRAM', 'ODENMEZ') GROUP BY i.KODU"),
         period},
        // Purchases of the period, every department.
        {QStringLiteral("SELECT StokKodu, SUM(COALESCE(Tutar, 0) / (1 + COALESCE(Kdv, 0) / 100.0)) AS net, "
                        "SUM(Giren) AS giren FROM Q_ITEMS_MOV WHERE zaman > :a AND zaman <= :b AND "
                        "Islem = 'Alış' AND Giren > 0 AND COALESCE(urun, 0) = 0 GROUP BY StokKodu"),
         {{"a", opening.moment}, {"b", closing.moment}}},
        // The purchase price history up to the closing count.
        {QStringLiteral(
             "SELECT KODU, AFIYAT, TARIH FROM Q_ITEMS_F_CHANGE WHERE TARIH <= :b ORDER BY KODU, TARIH, SS_ID"),
         {{"b", closing.moment}}},
        {kCardsSql, {}},
        {kLinesSql, {}}};
}

double VarianceReport::percentOfSales(qint64 cents) const
{
    // Cents over the net sales in cents, times 100, to two places; no sales gives 0. Example: 1500
    // of 60000 cents is 2.5.
    return netSales == 0 ? 0.0 : core::roundTo(double(cents) * 100.0 / double(netSales), 2);
}

QStringList FoodCostService::departments()
{
    QStringList out;
    // Departments are those named by some count row, each once, in order.
    for (const auto& row : session_.select(QStringLiteral(
             "SELECT DISTINCT department FROM Q_ITEMS_INVENTORY_ALL WHERE department IS NOT NULL ORDER BY department")))
        out << row.text("department");
    return out;
}

QList<CountMark> FoodCostService::counts(const QString& department)
{
    QList<CountMark> out;
    // One mark per count number, with tarih and Saat each the maximum over that count's rows; the
    // newest count comes first, and ties are ordered by number.
    for (const auto& row : session_.select(
             QStringLiteral("SELECT sayimno, MAX(tarih) AS tarih, MAX(Saat) AS Saat FROM Q_ITEMS_INVENTORY_ALL "
                            "WHERE department = :d GROUP BY sayimno ORDER BY MAX(tarih) DESC, MAX(Saat) DESC, sayimno"),
             {{"d", department}}))
        out << CountMark{row.text("sayimno"), momentOf(row)};
    return out;
}

VarianceAnswer FoodCostService::run(const VarianceRequest& request)
{
    VarianceAnswer answer;
    // The checks run in this order, and the first that fails sets the message and returns an empty
    // report.
    if (request.department.trimmed().isEmpty()) {
        answer.message = QStringLiteral("Departman Seçilmedi");
        return answer;
    }
    if (request.openingCount.isEmpty() || request.closingCount.isEmpty()) {
        answer.message = QStringLiteral("Açılış ve Kapanış Sayımlarını Seçiniz");
        return answer;
    }
    if (request.openingCount == request.closingCount) {
        answer.message = QStringLiteral("Açılış ve Kapanış Sayımı Aynı Olamaz");
        return answer;
    }
    std::optional<CountMark> opening, closing;
    // The counts are read again to find the two moments; each count number appears once in that
    // list.
    for (const CountMark& c : counts(request.department)) {
        if (c.number == request.openingCount)
            opening = c;
        if (c.number == request.closingCount)
            closing = c;
    }
    if (!opening || !closing) {
        answer.message = QStringLiteral("Sayım Bulunamadı");
        return answer;
    }
    // Equal moments are refused as well as a closing count that comes before the opening one.
    if (!(opening->moment < closing->moment)) {
        answer.message = QStringLiteral("Kapanış Sayımı Açılış Sayımından Sonra Olmalı");
        return answer;
    }

    VarianceReport& rep = answer.report;
    rep.department = request.department;
    rep.opening = *opening;
    rep.closing = *closing;
    rep.priceJumpPercent = request.priceJumpPercent;
    const QList<db::Query> statements = readStatements(request.department, *opening, *closing);

    const Recipes recipes = readRecipes(session_);

    // Stock now, per item of the department, from the kept balances.
    std::map<QString, double> balance;
    for (const auto& row : session_.select(statements[0].sql, statements[0].params))
        balance[row.text("StokKodu")] = row.number("kalan");

    // The department's stock rows since the opening count, in one pass.
    std::map<QString, Movement> moves;
    // The name the ledger gives an item without a card (the few such items
    // are looked up one by one through the item index).
    const auto ledgerName = [&](const QString& code) {
        // MAX gives one name where the ledger holds several for the code; no row gives a null
        // value, which toString turns into an empty text.
        return session_
            .scalar(QStringLiteral("SELECT MAX(StokAdi) FROM Q_ITEMS_MOV WHERE StokKodu = :k AND department = :d"),
                    {{"k", code}, {"d", request.department}})
            .toString();
    };
    // One Movement per item with period rows in the department.
    for (const auto& row : session_.select(statements[1].sql, statements[1].params)) {
        Movement& m = moves[row.text("StokKodu")];
        m.afterOpening = row.number("sonra");
        m.afterClosing = row.number("kapanis_sonra");
        m.receipts = row.number("giris");
        m.transfersOut = row.number("transfer");
        m.recorded = row.number("kayitli");
    }

    // Semi-finished goods the department keeps in stock stop the recipe walk.
    QSet<QString> stocked;
    // Every code with a balance in the department counts as stocked, whatever its kind; explode
    // looks at this set only for semi-finished goods.
    for (const auto& [code, _] : balance)
        stocked.insert(code);

    // Portions sold, complimentary and unpaid, and the net sales.
    Exploded theory;
    std::map<QString, UnrecipedSale> unreciped;
    for (const auto& row : session_.select(statements[2].sql, statements[2].params)) {
        const QString code = row.text("StokKodu");
        const double portions = row.number("porsiyon");
        // Each product's net sales become cents before they are summed, so the total is a sum of
        // rounded amounts.
        const qint64 net = toCents(row.number("net"));
        rep.netSales += net;
        const auto card = recipes.cards.constFind(code);
        const std::vector<Line>* lines = card == recipes.cards.constEnd() ? nullptr : recipes.linesOf(*card);
        // A product without a card, a recipe number or lines adds its revenue to the sales total
        // but no theoretical use; it is listed apart.
        if (!lines || lines->empty()) {
            UnrecipedSale& u = unreciped[code];
            u.code = code;
            u.name = itemLabel(recipes, code, ledgerName(code));
            u.group = card == recipes.cards.constEnd() ? QString() : card->group;
            u.portions += portions;
            u.revenue += net;
            continue;
        }
        for (const Line& l : *lines)
            explode(recipes, l.code, portions * l.quantity, &stocked, 1, theory);
    }
    for (auto& [_, u] : unreciped)
        rep.unreciped.push_back(u);
    // Largest revenue first; rows with equal revenue come in no fixed order.
    std::sort(rep.unreciped.begin(), rep.unreciped.end(),
              [](const UnrecipedSale& a, const UnrecipedSale& b) { return a.revenue > b.revenue; });

    // Average net purchase price per base unit over the period, every department.
    std::map<QString, double> avgPrice;
    for (const auto& row : session_.select(statements[3].sql, statements[3].params))
        if (row.number("giren") > 0)
            avgPrice[row.text("StokKodu")] = row.number("net") / row.number("giren");

    // Every item that the stock, the movements or the recipes name.
    QSet<QString> codes;
    for (const auto& [c, _] : balance)
        codes.insert(c);
    for (const auto& [c, _] : moves)
        codes.insert(c);
    for (const auto& [c, _] : theory.items)
        codes.insert(c);
    // Sorting the codes fixes the order of the rows, so the stable sorts below keep equal
    // variances in code order.
    QStringList ordered(codes.begin(), codes.end());
    std::sort(ordered.begin(), ordered.end());

    std::map<QString, GroupVariance> groups;
    for (const QString& code : ordered) {
        const Movement m = moves.count(code) ? moves.at(code) : Movement{};
        const double now = balance.count(code) ? balance.at(code) : 0.0;
        ItemVariance v;
        v.code = code;
        // Example: a balance of 12 with a net of +5 after the opening count gives an opening of 7;
        // a net of +2 after the closing count gives a closing of 10. With receipts of 8 and
        // transfers out of 1, actual use is 7 + 8 - 1 - 10 = 4.
        v.opening = tidy(now - m.afterOpening);
        v.closing = tidy(now - m.afterClosing);
        // Receipts count incoming purchases, returns, production and transfers, less returns sent
        // back; transfersOut is what the period's transfers took out.
        v.receipts = tidy(m.receipts);
        v.transfersOut = tidy(m.transfersOut);
        v.actual = tidy(v.opening + v.receipts - v.transfersOut - v.closing);
        v.sold = tidy(theory.items.count(code) ? theory.items.at(code) : 0.0);
        v.recorded = tidy(m.recorded);
        v.theoretical = tidy(v.sold + v.recorded);
        v.variance = tidy(v.actual - v.theoretical);
        // An item with no stock, no movement and no theoretical use is left out.
        if (v.opening == 0 && v.closing == 0 && v.receipts == 0 && v.transfersOut == 0 && v.theoretical == 0)
            continue;

        const auto card = recipes.cards.constFind(code);
        // Without a card or a positive yield an item cannot be valued; its quantities are listed
        // with a reason and it stays out of the totals and groups.
        if (card == recipes.cards.constEnd() || !(card->factor > 0)) {
            rep.unconvertible.push_back({code, itemLabel(recipes, code, ledgerName(code)),
                                         card == recipes.cards.constEnd() ? QStringLiteral("Stok kartı yok")
                                                                          : QStringLiteral("Birim ağırlık 0"),
                                         v.opening, v.receipts, v.transfersOut, v.closing, v.theoretical});
            continue;
        }
        v.name = card->name;
        v.group = card->group;
        v.unit = card->unit;
        if (avgPrice.count(code)) {
            v.unitPrice = avgPrice.at(code);
            v.pricedFromPurchases = true;
        } else {
            // Without purchases in the period the card's price is used, per base unit and net of
            // VAT. Example: 236 for a 5 kg package at 18% is 236 / 5 / 1.18 = 40 per kg.
            v.unitPrice = card->price / card->factor / (1.0 + card->vat / 100.0);
        }
        v.openingValue = toCents(v.opening * v.unitPrice);
        v.receiptsValue = toCents(v.receipts * v.unitPrice);
        v.transfersOutValue = toCents(v.transfersOut * v.unitPrice);
        v.closingValue = toCents(v.closing * v.unitPrice);
        // The actual value is built from the rounded parts, so the tie-out adds up to the cent.
        v.actualValue = v.openingValue + v.receiptsValue - v.transfersOutValue - v.closingValue;
        // The variance is valued from its own quantity (no variance, no
        // value); the theoretical value is what the actual use leaves.
        v.varianceValue = toCents(v.variance * v.unitPrice);
        // In cents, theoretical plus variance always equals actual.
        v.theoreticalValue = v.actualValue - v.varianceValue;

        // Only valued items reach the tie-out and the group totals.
        rep.tie.opening += v.openingValue;
        rep.tie.receipts += v.receiptsValue;
        rep.tie.transfersOut += v.transfersOutValue;
        rep.tie.closing += v.closingValue;
        rep.tie.actual += v.actualValue;
        rep.actualValue += v.actualValue;
        rep.theoreticalValue += v.theoreticalValue;
        rep.varianceValue += v.varianceValue;
        // Groups are keyed by the card's group, which may be empty.
        GroupVariance& g = groups[v.group];
        g.group = v.group;
        g.actualValue += v.actualValue;
        g.theoreticalValue += v.theoreticalValue;
        g.varianceValue += v.varianceValue;
        rep.items.push_back(v);
    }
    // Semi-finished goods that could not be taken through their recipe.
    for (const auto& [code, reason] : theory.unconvertible)
        rep.unconvertible.push_back(
            {code, itemLabel(recipes, code, code), reason, 0, 0, 0, 0, tidy(theory.unconvertibleQty.at(code))});

    // Largest absolute variance value first; equal values keep code order.
    std::stable_sort(rep.items.begin(), rep.items.end(), [](const ItemVariance& a, const ItemVariance& b) {
        return std::llabs(a.varianceValue) > std::llabs(b.varianceValue);
    });
    for (auto& [_, g] : groups)
        rep.groups.push_back(g);
    std::stable_sort(rep.groups.begin(), rep.groups.end(), [](const GroupVariance& a, const GroupVariance& b) {
        return std::llabs(a.varianceValue) > std::llabs(b.varianceValue);
    });

    // Purchase prices that moved in the period, from the price history: the
    // price in force at the opening count (the first of the period when there
    // was none) against the last one of the period.
    std::map<QString, std::pair<double, double>> startEnd;  // code -> (start, end)
    QSet<QString> movedInPeriod;
    const auto history = session_.select(statements[4].sql, statements[4].params);
    // Rows come by code, then TARIH, then SS_ID. A code's first row sets both its start and end
    // price. Each later row up to the opening moment sets both again, giving the price in force at
    // the opening. Each row after it moves only the end price. Example: 10 before the opening,
    // then 12 and 13 in the period give start 10 and end 13, a 30% jump.
    for (const auto& row : history) {
        const QString code = row.text("KODU");
        const double price = row.number("AFIYAT");
        const bool inPeriod = row.dateTime("TARIH") > opening->moment;
        auto it = startEnd.find(code);
        if (it == startEnd.end())
            it = startEnd.emplace(code, std::make_pair(price, price)).first;
        else if (!inPeriod)
            it->second = {price, price};
        if (inPeriod) {
            it->second.second = price;
            movedInPeriod.insert(code);
        }
    }
    std::map<QString, std::pair<double, double>> jumped;
    for (const auto& [code, se] : startEnd) {
        // A code needs a price change in the period and a positive start price; its percent must
        // exceed the threshold in absolute value.
        if (!movedInPeriod.contains(code) || !(se.first > 0))
            continue;
        const double percent = (se.second - se.first) / se.first * 100.0;
        if (std::fabs(percent) > request.priceJumpPercent)
            jumped.emplace(code, se);
    }
    if (!jumped.empty()) {
        // A base unit's net price at the start and at the end: the history's
        // prices where the item has them, the card's otherwise.
        auto unitPrice = [&](const QString& code, bool end) {
            // No card or no positive yield gives 0. A semi-finished good has no card price, so it
            // gets 0 unless the history has prices for it.
            const auto card = recipes.cards.constFind(code);
            if (card == recipes.cards.constEnd() || !(card->factor > 0))
                return 0.0;
            double p = card->semi ? 0.0 : card->price;
            if (auto it = startEnd.find(code); it != startEnd.end())
                p = end ? it->second.second : it->second.first;
            return p / card->factor / (1.0 + card->vat / 100.0);
        };
        QStringList products;
        for (auto it = recipes.cards.constBegin(); it != recipes.cards.constEnd(); ++it)
            if (it->product)
                products << it.key();
        std::sort(products.begin(), products.end());
        // One portion of each product taken through its recipes, once.
        std::map<QString, Exploded> portions;
        // Portions are taken all the way to leaf items (no stocked set), each product once, so the
        // cost covers every ingredient.
        for (const QString& p : products)
            if (const std::vector<Line>* lines = recipes.linesOf(recipes.cards[p])) {
                Exploded& portion = portions[p];
                for (const Line& l : *lines)
                    explode(recipes, l.code, l.quantity, nullptr, 1, portion);
            }
        for (const auto& [code, se] : jumped) {
            const double percent = core::roundTo((se.second - se.first) / se.first * 100.0, 2);
            PriceJump base;
            base.code = code;
            base.name = itemLabel(recipes, code, code);
            base.startPrice = se.first;
            base.endPrice = se.second;
            base.percent = percent;
            bool any = false;
            // Each product that uses the jumped item as a leaf gets a row. Its costs sum every
            // leaf at start and at end prices, so other items' price changes in the period show
            // too.
            for (const auto& [p, portion] : portions) {
                const Card& product = recipes.cards[p];
                if (!portion.items.count(code))
                    continue;
                PriceJump j = base;
                j.productCode = p;
                j.productName = product.name;
                j.perPortion = tidy(portion.items.at(code));
                for (const auto& [leaf, q] : portion.items) {
                    j.costBefore += q * unitPrice(leaf, false);
                    j.costAfter += q * unitPrice(leaf, true);
                }
                j.costBefore = core::roundTo(j.costBefore, 4);
                j.costAfter = core::roundTo(j.costAfter, 4);
                const double net = product.salePrice / (1.0 + product.saleVat / 100.0);
                // The margin needs a positive net sale price; otherwise it keeps its default.
                // Example: net 100 with cost 35 gives 65%.
                if (net > 0) {
                    j.marginBefore = core::roundTo((net - j.costBefore) / net * 100.0, 2);
                    j.marginAfter = core::roundTo((net - j.costAfter) / net * 100.0, 2);
                }
                rep.priceJumps.push_back(j);
                any = true;
            }
            // A jumped item that no product uses still gets a row, carrying only its price fields.
            if (!any)
                rep.priceJumps.push_back(base);
        }
    }
    return answer;
}

QString moneyText(qint64 cents)
{
    // Turkish number format with two decimals: 123456 cents is "1.234,56".
    return QLocale(QLocale::Turkish).toString(fromCents(cents), 'f', 2);
}

QString tieOutText(const VarianceReport& r)
{
    const TieOut& t = r.tie;
    // Sets the computed sum of the parts beside the summed actual value, with the tie-out's own
    // difference.
    return QStringLiteral("Açılış %1 + Girişler %2 − Transfer Çıkış %3 − Kapanış %4 = %5; Gerçek Kullanım %6 (Fark %7)")
        .arg(moneyText(t.opening), moneyText(t.receipts), moneyText(t.transfersOut), moneyText(t.closing),
             moneyText(t.opening + t.receipts - t.transfersOut - t.closing), moneyText(t.actual),
             moneyText(t.difference()));
}

db::RowSet itemRows(const VarianceReport& r)
{
    QList<QVariantList> rows;
    // The rank starts at 1 and follows the report's order, largest variance value first.
    int rank = 0;
    for (const ItemVariance& v : r.items)
        rows << QVariantList{++rank,
                             v.code,
                             v.name,
                             v.group,
                             v.unit,
                             core::roundTo(v.unitPrice, 4),
                             v.opening,
                             v.receipts,
                             v.transfersOut,
                             v.closing,
                             v.actual,
                             v.sold,
                             v.recorded,
                             v.theoretical,
                             v.variance,
                             fromCents(v.actualValue),
                             fromCents(v.theoreticalValue),
                             fromCents(v.varianceValue),
                             r.percentOfSales(v.varianceValue)};
    // The column names are listed in the order of each row's values; the two lists must change
    // together.
    return rowSet({"SIRA", "KODU", "ADI", "GRUP", "BIRIM", "FIYAT", "ACILIS", "GIRIS", "TRANSFER", "KAPANIS", "GERCEK",
                   "SATIS", "KAYITLI", "TEORIK", "FARK", "GERCEK_TUTAR", "TEORIK_TUTAR", "FARK_TUTAR", "SATIS_ORANI"},
                  rows);
}

db::RowSet groupRows(const VarianceReport& r)
{
    QList<QVariantList> rows;
    for (const GroupVariance& g : r.groups)
        rows << QVariantList{g.group, fromCents(g.actualValue), fromCents(g.theoreticalValue),
                             fromCents(g.varianceValue), r.percentOfSales(g.varianceValue)};
    return rowSet({"GRUP", "GERCEK_TUTAR", "TEORIK_TUTAR", "FARK_TUTAR", "SATIS_ORANI"}, rows);
}

db::RowSet tieRows(const VarianceReport& r)
{
    const TieOut& t = r.tie;
    // One row for the whole report, with both moments shown as dd.MM.yyyy HH:mm:ss.
    return rowSet(
        {"DEPARTMAN", "ACILIS_SAYIM", "ACILIS_ZAMAN", "KAPANIS_SAYIM", "KAPANIS_ZAMAN", "ACILIS", "GIRIS", "TRANSFER",
         "KAPANIS", "GERCEK", "TEORIK", "FARK", "FARK_ORANI", "NET_SATIS", "DENKLIK_FARKI", "DENKLIK", "ORAN"},
        {{r.department, r.opening.number, r.opening.moment.toString("dd.MM.yyyy HH:mm:ss"), r.closing.number,
          r.closing.moment.toString("dd.MM.yyyy HH:mm:ss"), fromCents(t.opening), fromCents(t.receipts),
          fromCents(t.transfersOut), fromCents(t.closing), fromCents(t.actual), fromCents(r.theoreticalValue),
          fromCents(r.varianceValue), r.percentOfSales(r.varianceValue), fromCents(r.netSales),
          fromCents(t.difference()), tieOutText(r), r.priceJumpPercent}});
}

db::RowSet unconvertibleRows(const VarianceReport& r)
{
    QList<QVariantList> rows;
    for (const Unconvertible& u : r.unconvertible)
        rows << QVariantList{u.code, u.name, u.reason, u.opening, u.receipts, u.transfersOut, u.closing, u.theoretical};
    return rowSet({"KODU", "ADI", "NEDEN", "ACILIS", "GIRIS", "TRANSFER", "KAPANIS", "TEORIK"}, rows);
}

db::RowSet unrecipedRows(const VarianceReport& r)
{
    QList<QVariantList> rows;
    for (const UnrecipedSale& u : r.unreciped)
        rows << QVariantList{u.code, u.name, u.group, u.portions, fromCents(u.revenue)};
    return rowSet({"KODU", "ADI", "GRUP", "PORSIYON", "NET_TUTAR"}, rows);
}

db::RowSet priceJumpRows(const VarianceReport& r)
{
    QList<QVariantList> rows;
    for (const PriceJump& j : r.priceJumps)
        rows << QVariantList{j.code,
                             j.name,
                             j.startPrice,
                             j.endPrice,
                             j.percent,
                             j.productCode,
                             j.productName,
                             j.perPortion,
                             j.costBefore,
                             j.costAfter,
                             j.marginBefore,
                             j.marginAfter,
                             core::roundTo(j.marginAfter - j.marginBefore, 2)};
    // Rows without a product, for an item no product uses, carry the PriceJump defaults in the
    // product and cost columns.
    return rowSet({"KODU", "ADI", "ESKI_FIYAT", "YENI_FIYAT", "DEGISIM", "URUN_KODU", "URUN_ADI", "PORSIYON_MIKTAR",
                   "ESKI_MALIYET", "YENI_MALIYET", "ESKI_MARJ", "YENI_MARJ", "MARJ_DEGISIM"},
                  rows);
}

}  // namespace foodcost
