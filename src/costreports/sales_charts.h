#pragma once

#include "db/query.h"

#include <QVariantMap>

// The rows of the charts window's pages: sales per product group and per
// product (the point of sale's product rows valued at price × quantity),
// bills per payment type, and the bill totals per month and per day. Each
// page's grid and chart show the same rows.
namespace costreports {

// Over the whole days :mudy .. :sel (dates at midnight against tarih).
db::Query groupSalesQuery(const QVariantMap& params);    // tut, sayac, Grup
db::Query productSalesQuery(const QVariantMap& params);  // tut, sayac, StokAdi
db::Query paymentTypesQuery(const QVariantMap& params);  // tut, sayac, islem
// No period: every month (Q_ADSAY) or every day (Q_ADSGUN3), in calendar order.
db::Query monthTotalsQuery(const QVariantMap& params = {});
db::Query dayTotalsQuery(const QVariantMap& params = {});

}  // namespace costreports
