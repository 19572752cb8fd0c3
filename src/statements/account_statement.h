#pragma once

#include "db/query.h"

#include <QString>

namespace statements {

// The account statement's three lists for one account (HESNO): its movements
// in the order they were written, its movements summed per month, and its
// open invoices per due month. Months come in calendar order within each
// year, never by the letters of their names.
db::Query movementsQuery(const QString& account);
db::Query monthlyQuery(const QString& account);
db::Query openInvoicesByMonthQuery(const QString& account);

// The dataset of the statement's printout ("cariislemdetay").
inline constexpr const char* kStatementDataset = "cariislemdetay";
inline constexpr const char* kStatementTemplate = "carihesapdetay.fr3";

}  // namespace statements
