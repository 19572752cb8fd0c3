/*
 * Builds the stock sales queries and chooses the report template for each of the four sales
 * reports. All reports share one grouped select over Q_Stok_sat and differ only in the column that
 * leads the ORDER BY. typedPeriod passes the date and time boxes through core::Period's check and
 * returns its outcome and period.
 */
#include "stockreports/stock_sales.h"

namespace stockreports {

namespace {

db::Query salesRows(const QString& order, const QVariantMap& params)
{
    // `order` is placed right before ADI, so it must be empty or end in ", ". For example, "grup,
    // " gives ORDER BY grup, ADI, department, StokKodu, adet. Both ends of the between are
    // included, and a missing param binds an invalid QVariant.
    return {QStringLiteral(
                "select StokKodu,ADI,AFIYAT,SUM(CMALIYET)AS CMALIYET,SUM(cikan)as cikan,sum(TTOPLAM)AS TTOPLAM,SFIYAT,"
                "department,BIRIM,CATEGORY,adet,grup from Q_Stok_sat "
                "where zaman between :Bastar AND :BitTar "
                "GROUP BY Department,StokKodu,ADI,AFIYAT,SFIYAT,BIRIM,CATEGORY,adet,grup ORDER BY %1ADI, department, "
                "StokKodu, adet")
                .arg(order),
            {{"Bastar", params.value(QStringLiteral("Bastar"))}, {"BitTar", params.value(QStringLiteral("BitTar"))}}};
}

}  // namespace

db::Query stockSalesQuery(const QVariantMap& params)
{
    return salesRows({}, params);
}

db::Query salesReportQuery(SalesReport report, const QVariantMap& params)
{
    switch (report) {
        case SalesReport::Department:
            return salesRows(QStringLiteral("department, "), params);
        case SalesReport::Category:
            return salesRows(QStringLiteral("CATEGORY, "), params);
        case SalesReport::Group:
            return salesRows(QStringLiteral("grup, "), params);
        case SalesReport::Stock:
            // Stock keeps the default order, the same query that stockSalesQuery builds.
            break;
    }
    return salesRows({}, params);
}

QString salesReportTemplate(SalesReport report)
{
    switch (report) {
        case SalesReport::Stock:
            return QStringLiteral("market");
        case SalesReport::Department:
            return QStringLiteral("srap1");
        case SalesReport::Category:
            return QStringLiteral("srap2");
        case SalesReport::Group:
            return QStringLiteral("srap3");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

TypedPeriod typedPeriod(const QDate& startDay, const QTime& startTime, const QDate& endDay, const QTime& endTime)
{
    const core::Period::Checked checked = core::Period::checkedFromBoxes(startDay, startTime, endDay, endTime);
    return {checked.outcome, checked.period};
}

}  // namespace stockreports
