#pragma once

#include "core/outcome.h"
#include "db/query.h"
#include "db/session.h"

#include <QDate>

// The general cost of a period: purchases, revenue, cost, complimentary and
// unpaid sales, waste, covers, credit and expenses, split into food
// ("Yiyecek") and drink ("İçecek"), kept as the one row of Q_DUMMY_COST that
// the report prints.
namespace costreports {

inline constexpr const char* kGeneralCostDataset = "gencost1";
inline constexpr const char* kGeneralCostTemplate = "genelcost";

// The sums over the whole days of a period; an empty sum is 0.
struct GeneralCostSums {
    double drinkPurchases = 0;  // ALISICE
    double foodPurchases = 0;   // ALISYIYE
    double drinkRevenue = 0;    // ICEGELIR
    double foodRevenue = 0;     // YIYGELIR
    double drinkCost = 0;       // ICEMAL
    double foodCost = 0;        // YIYMAL
    double drinkFree = 0;       // IKRAMICE: complimentary and unpaid drinks, amount
    double drinkFreeCost = 0;   // IKRICETUT: their cost
    double foodFree = 0;        // IKRAMYIYE
    double foodFreeCost = 0;    // IKRYIYETUT
    double drinkWaste = 0;      // ZAYITOPICE
    double foodWaste = 0;       // ZAYITOPYIY
    double covers = 0;          // TOPLAMKISI
    double credit = 0;          // KREDITOP
    double expenses = 0;        // GIDERTOP
};

// The totals made of the sums.
struct GeneralCostTotals {
    double cost = 0;              // TUMMALIYET = YIYMAL + ICEMAL
    double revenue = 0;           // TUMGELIR = YIYGELIR + ICEGELIR
    double revenueAndCredit = 0;  // STOKTOPYIY = TUMGELIR + KREDITOP
    double costAndExpenses = 0;   // STOKTOPICE = TUMMALIYET + GIDERTOP
    double netIncome = 0;         // TUMKDV = STOKTOPYIY − STOKTOPICE
};
GeneralCostTotals totalsOf(const GeneralCostSums& sums);

class GeneralCostService {
public:
    explicit GeneralCostService(db::Session& session) : session_(session) {}

    // The sums of the days from `from` to `to` (both included).
    GeneralCostSums sums(const QDate& from, const QDate& to);
    // "Hesapla": the period's three checks, then, in one unit of work that
    // locks the table, Q_DUMMY_COST emptied and its one row written. The key
    // is the new row's DC_ID. Two workstations computing at once each leave
    // the table with one whole row: whoever writes last.
    core::Outcome compute(const QDate& from, const QDate& to);
    // The row the report prints.
    static db::Query resultQuery();

private:
    db::Session& session_;
};

}  // namespace costreports
