#pragma once

// The names of the demo installation: a restaurant's stock cards, recipes,
// outlets and people.
#include <QString>
#include <vector>

namespace pos::catalogue {

struct StockGroup {
    const char* name;
    const char* category;  // "Yiyecek", "İçecek", "Diğer"
    const char* type;
    bool alcohol;
    int supplier = -1;  // index into suppliers(): who delivers this group
    int coverDays = 0;  // the main store buys for this many days; 0: only what the next issue needs
};

struct StockBase {
    const char* name;
    const char* group;
    const char* unit;      // purchase unit, a Q_BIRIMS.Olcu
    const char* baseUnit;  // base unit, a Q_BIRIMS.Birim
    double factor;         // base units per purchase unit
    double price;          // per purchase unit, VAT included, at the end of the demo period
    double vat;
    // Supplies that no recipe consumes: the department that uses them up and
    // how much a week, in base units.
    const char* useDepartment = nullptr;
    double weeklyUse = 0;
    bool inUse = true;  // false: a card opened for a coming menu, never bought yet
};

struct Ingredient {
    const char* name;  // a stock item or a semi-finished good
    double quantity;   // base units per portion (or per batch)
};

struct Recipe {
    const char* name;
    const char* group;  // a product group; "" for a semi-finished good
    double vat;
    std::vector<Ingredient> lines;
    double daily = 0;  // products: portions a usual day sells (the terminals' relative demand)
    // Semi-finished goods: one batch is one purchase unit of the good.
    const char* unit = nullptr;
    const char* baseUnit = nullptr;
    double yield = 0;  // base units one batch gives
};

// A hall of the point-of-sale program. Halls without a department of their
// own draw food from "Mutfak" and drinks from "Bar".
struct Outlet {
    const char* name;
    int tables;
    double servicePercent;
    const char* tablePrefix;
    const char* department;           // nullptr: the kitchen and the bar
    std::vector<const char*> groups;  // product groups it sells; empty: all
};

const std::vector<StockGroup>& stockGroups();
const std::vector<StockGroup>& productGroups();
const std::vector<StockBase>& stockItems();
const std::vector<Recipe>& semiFinished();
const std::vector<Recipe>& products();
// The first three are the demo's halls; larger installations open the others.
const std::vector<Outlet>& outlets();
const std::vector<const char*>& suppliers();
const std::vector<const char*>& customers();
const std::vector<const char*>& waiters();
const std::vector<const char*>& cashiers();

}  // namespace pos::catalogue
