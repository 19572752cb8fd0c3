#pragma once

#include "core/period.h"
#include "db/query.h"
#include "db/row.h"

#include <QString>
#include <QVariantMap>
#include <optional>

// The bills the point of sale charged to one current account over a period,
// each with the products sold on it.
namespace costreports {

inline constexpr const char* kBillsDataset = "adisdok212a";
inline constexpr const char* kBillLinesDataset = "adisdok212b";
inline constexpr const char* kBillTemplate = "adisyondoksorgu";

// The accounts offered: HESNO, HESADI, Grup ordered by name.
db::Query accountListQuery();

// The inquiry for a period and an account name (HESADI). Bills are listed in
// bill-number order; the lines are the product rows (urun = 1) of those bills,
// linked by adsno = adisyon, and only for a real bill number (adisyon > 0): a
// row without a bill number would otherwise pull in every ledger row without
// one. With no account chosen there is nothing to read: bills that were not
// charged carry an empty account, and they are no account's bills.
struct BillInquiry {
    QVariantMap params;              // Bastar, BitTar, ca
    std::optional<db::Query> bills;  // none: no account chosen
    std::optional<db::Query> lines;
};
BillInquiry billInquiry(const core::Period& period, const QString& account);

// The bills dataset when there is nothing to read: its columns, no rows.
db::RowSet noBills();

}  // namespace costreports
