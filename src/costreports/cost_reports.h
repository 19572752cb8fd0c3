#pragma once

#include "core/outcome.h"
#include "core/period.h"
#include "db/query.h"
#include "db/row.h"
#include "db/session.h"

#include <QString>
#include <QVariantMap>

// The group, category and stock cost reports: the cost the point of sale
// booked on each ingredient row set against its share of the product's amount.
namespace costreports {

inline constexpr const char* kGroupCostDataset = "fooooodcooost";
inline constexpr const char* kGroupCostTemplate = "foodcost";
inline constexpr const char* kCategoryCostDataset = "kategoricosta";
inline constexpr const char* kCategoryHeadingDataset = "katexx";
inline constexpr const char* kCategoryCostTemplate = "report03031976";
inline constexpr const char* kStockCostDataset = "costsmal";
inline constexpr const char* kStockCostTemplate = "stokmaliyetanaliz";

namespace costmsg {
inline constexpr const char* kNoGroup = "Lütfen Grubunu Boş Bırakmayınız";
inline constexpr const char* kNoDepartment = "Lütfen Departmanı Boş Bırakmayınız";
inline constexpr const char* kNoCategory = "Lütfen Kategoriyi Boş Bırakmayınız";
// The category report asks for its department with these words.
inline constexpr const char* kNoCategoryDepartment = "Lütfen Grubu Boş Bırakmayınız";
}  // namespace costmsg

// The categories offered (the stock groups and departments are the stock
// reports' look-ups: stockreports/stock_tracking.h).
db::RowSet categoryRows(db::Session& session);

// What the user typed into a group or category report window.
struct CostChoice {
    QDate startDay;
    QTime startTime;
    QDate endDay;
    QTime endTime;
    QString group;  // the stock group, or the category
    QString department;
};
// The period's three messages in order, then the group's and the
// department's; otherwise the period (an end time of 00:00:00 reads 23:59:00).
core::Period::Checked checkGroupCost(const CostChoice& choice);
core::Period::Checked checkCategoryCost(const CostChoice& choice);

// Per stock item of a group and department over :Bastar .. :BitTar, with the
// cost ratio Σ maliyet / Σ toplam as a fraction; an item whose amounts add up
// to 0 has an empty ratio instead of stopping the report. Parameters gggg
// (group) and dddd (department).
db::Query groupCostQuery(const QVariantMap& params);
QVariantMap groupCostParams(const core::Period& period, const CostChoice& choice);

// Per stock item of a category and department: kalan = Σ Giren − Σ Cikan −
// Σ Zayi and the ratio Σ Maliyet / Σ Tutar (empty for an amount of 0).
// Parameters grp (department) and cate (category).
db::Query categoryCostQuery(const QVariantMap& params);
QVariantMap categoryCostParams(const core::Period& period, const CostChoice& choice);
// The heading row "katexx": mudytar1 and mudytar2, the period's ends as typed
// ("dd.MM.yyyy HH:mm:ss").
db::RowSet categoryHeading(const core::Period& period);

// Stock received, issued, wasted and left with their values per item,
// department and day over the whole days :Bastar .. :BitTar.
db::Query stockCostQuery(const QVariantMap& params);

}  // namespace costreports
