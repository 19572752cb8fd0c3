#pragma once

#include "core/period.h"
#include "db/query.h"

#include <QString>
#include <QVariantMap>

// The stock that left through sales in a period, with its cost and its sales
// amount, per item and department.
namespace stockreports {

// The rows of both stock sales windows for the period :Bastar .. :BitTar
// (both ends included, on the view's indexed moment). The report dataset
// "stoksatrap".
db::Query stockSalesQuery(const QVariantMap& params);
inline constexpr const char* kStockSalesDataset = "stoksatrap";

// The report window's four reports, in the order of their radio buttons.
enum class SalesReport { Stock, Department, Category, Group };
QString salesReportTemplate(SalesReport report);  // "market", "srap1", "srap2", "srap3"
// The rows of one report: the same figures, ordered first by the column the
// template groups by (department, category or group), then by name.
db::Query salesReportQuery(SalesReport report, const QVariantMap& params);

// The period the four boxes give, with the report windows' checks: an empty
// start date, an empty end date, an end date before the start date (dates
// only), each refused with its message; otherwise the period with an end time
// of 00:00:00 read as 23:59:00. Times are not compared: an end time earlier
// than the start time on the same day is a period that holds nothing.
struct TypedPeriod {
    core::Outcome outcome;
    core::Period period;
};
TypedPeriod typedPeriod(const QDate& startDay, const QTime& startTime, const QDate& endDay, const QTime& endTime);

}  // namespace stockreports
