#pragma once

#include "simulator.h"

#include "db/session.h"

#include <QDate>
#include <functional>

namespace pos {

// How big an installation to build. The cards and recipes are always those of
// the catalogue; larger installations have more halls, days and bills.
struct DemoScale {
    int halls = 3;  // "Restoran", "Bar", "Teras", then the outlets of a hotel, each with its own store
    int days = 61;  // two months of purchases, transfers, production, waste and sales
    int billsPerDay = 140;
    QDate lastDay;  // default: yesterday
    quint32 seed = 20261211;

    static DemoScale demo() { return {}; }
    // The benchmark installations: twelve halls and enough days of sales for
    // about `ledgerRows` ledger rows.
    static DemoScale bench(qint64 ledgerRows);
};

struct DemoSummary {
    int stockItems = 0;
    int products = 0;
    int halls = 0;
    int invoices = 0;
    int transfers = 0;
    SimResult sales;
    qint64 ledgerRows = 0;
};

// The demo administrator the README names.
inline constexpr const char* kDemoAdminName = "admin";
inline constexpr const char* kDemoAdminCode = "1234";

// Builds a complete installation on an empty (freshly installed) database, as
// this program's windows and the point-of-sale terminals would have written
// it: the code lists and stock cards through the inventory services, the
// documents as their windows write them. The sales come first; the kitchen's
// production, the issues to the outlets and the purchases of the main store
// are then planned from what the sales and the waste use, so that no
// department's stock ever falls below zero. `progress` receives short Turkish
// status lines.
DemoSummary buildDemo(db::Session& session, const DemoScale& scale,
                      const std::function<void(const QString&)>& progress = {});

}  // namespace pos
