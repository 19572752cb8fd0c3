#pragma once

#include "db/query.h"
#include "db/row.h"
#include "db/session.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace foodcost {

// An approved count of a department: its number and the moment its rows
// carry (the count's own ledger rows are stamped with it).
struct CountMark {
    QString number;
    QDateTime moment;
};

struct VarianceRequest {
    QString department;
    QString openingCount;  // the earlier approved count's number
    QString closingCount;  // the later one
    double priceJumpPercent = 10;
};

// One item of the department over the period. Quantities are in the item's
// base unit; values are integer cents without VAT, each rounded once from
// quantity x the period's average purchase price, and the actual use value
// is derived from the other four so that the totals tie to the cent.
struct ItemVariance {
    QString code;
    QString name;
    QString group;
    QString unit;
    double unitPrice = 0;  // per base unit, without VAT
    bool pricedFromPurchases = false;
    double opening = 0, receipts = 0, transfersOut = 0, closing = 0;
    double actual = 0;
    double sold = 0;      // portions sold x recipe quantities
    double recorded = 0;  // waste, staff meals and consumption documents
    double theoretical = 0;
    double variance = 0;
    qint64 openingValue = 0, receiptsValue = 0, transfersOutValue = 0, closingValue = 0;
    qint64 actualValue = 0, theoreticalValue = 0, varianceValue = 0;
};

// An item that cannot be valued or whose quantities do not convert: listed
// with its quantities and the reason, never dropped.
struct Unconvertible {
    QString code;
    QString name;
    QString reason;
    double opening = 0, receipts = 0, transfersOut = 0, closing = 0;
    double theoretical = 0;
};

struct GroupVariance {
    QString group;
    qint64 actualValue = 0, theoreticalValue = 0, varianceValue = 0;
};

// A product sold in the period whose recipe has no lines.
struct UnrecipedSale {
    QString code;
    QString name;
    QString group;
    double portions = 0;
    qint64 revenue = 0;  // cents, without VAT
};

// A purchase price that moved more than the chosen per cent in the period,
// with a product whose portion cost it changed.
struct PriceJump {
    QString code;
    QString name;
    double startPrice = 0;  // per purchase unit, VAT included
    double endPrice = 0;
    double percent = 0;
    QString productCode;  // empty: no product uses the item
    QString productName;
    double perPortion = 0;    // base units of the item in one portion
    double costBefore = 0;    // portion cost without VAT at the start prices
    double costAfter = 0;     // ... at the end prices
    double marginBefore = 0;  // per cent of the net sale price
    double marginAfter = 0;
};

// Σ actual use value = opening + receipts − transfers out − closing.
struct TieOut {
    qint64 opening = 0, receipts = 0, transfersOut = 0, closing = 0, actual = 0;
    qint64 difference() const { return opening + receipts - transfersOut - closing - actual; }
};

struct VarianceReport {
    QString department;
    CountMark opening;
    CountMark closing;
    double priceJumpPercent = 0;
    qint64 netSales = 0;              // cents, sales without VAT
    std::vector<ItemVariance> items;  // the largest variance value (either sign) first
    std::vector<GroupVariance> groups;
    qint64 actualValue = 0, theoreticalValue = 0, varianceValue = 0;
    TieOut tie;
    std::vector<Unconvertible> unconvertible;
    std::vector<UnrecipedSale> unreciped;
    std::vector<PriceJump> priceJumps;

    // The variance as a per cent of the period's net sales (0 without sales).
    double percentOfSales(qint64 cents) const;
};

struct VarianceAnswer {
    QString message;  // empty when the report was made
    VarianceReport report;
    bool ok() const { return message.isEmpty(); }
};

// Theoretical against actual use of a department between two of its approved
// counts. Actual use per item is opening stock + receipts (purchases, returns,
// transfers in, production) − transfers out − closing stock, the stocks being
// the ledger's balance at each count's moment (its own difference rows
// included, so a counted item's stock is its counted quantity). Theoretical
// use is the portions sold (sales, complimentary and unpaid) times the recipe
// quantities, a semi-finished ingredient the department does not stock taken
// through its own recipe, plus the waste, staff-meal and consumption rows.
// Values are at the period's average net purchase price (the card's price
// when the item was not bought in the period).
class FoodCostService {
public:
    explicit FoodCostService(db::Session& session) : session_(session) {}

    QStringList departments();
    // The department's approved counts, newest first.
    QList<CountMark> counts(const QString& department);

    // Refused (message) for a missing department or count, equal counts, or a
    // closing count that is not after the opening one.
    VarianceAnswer run(const VarianceRequest& request);

private:
    db::Session& session_;
};

// The statements the report reads, in their order: the kept balances, the
// department's rows since the opening count, the portions sold, the period's
// purchases, the price history, the cards and the recipe lines (the
// benchmark runs the same statements in the engine's shell).
QList<db::Query> readStatements(const QString& department, const CountMark& opening, const CountMark& closing);

// The datasets of the printout and the export, one row set each.
db::RowSet itemRows(const VarianceReport& report);
db::RowSet groupRows(const VarianceReport& report);
db::RowSet tieRows(const VarianceReport& report);
db::RowSet unconvertibleRows(const VarianceReport& report);
db::RowSet unrecipedRows(const VarianceReport& report);
db::RowSet priceJumpRows(const VarianceReport& report);

// The check line as the window and the printout show it.
QString tieOutText(const VarianceReport& report);
QString moneyText(qint64 cents);

}  // namespace foodcost
