/*
 * Builds the Query each page of the charts window runs. The three period queries bind the list's
 * "mudy" and "sel" filter values. The two totals queries take no parameters and only order a view.
 */
#include "costreports/sales_charts.h"

namespace costreports {

namespace {

// Only the two date filters are passed on. Any other key in the map is dropped.
db::Params periodOf(const QVariantMap& params)
{
    return {{"mudy", params.value(QStringLiteral("mudy"))}, {"sel", params.value(QStringLiteral("sel"))}};
}

}  // namespace

db::Query groupSalesQuery(const QVariantMap& params)
{
    // sayac counts movement rows per group, not quantity, while tut adds price × Cikan. For
    // example, rows 10×3 and 5×2 give tut 40 and sayac 2.
    return {QStringLiteral("select sum(Fiyat*Cikan) as tut,count(Grup) as sayac,Grup from Q_ITEMS_MOV "
                           "where tarih between :mudy and :sel and Islem = 'Satış' and urun = 1 "
                           "group by Grup order by Grup"),
            periodOf(params)};
}

db::Query productSalesQuery(const QVariantMap& params)
{
    return {QStringLiteral("select sum(Fiyat*Cikan) as tut,count(StokAdi) as sayac,StokAdi from Q_ITEMS_MOV "
                           "where tarih between :mudy and :sel and Islem = 'Satış' and urun = 1 "
                           "group by StokAdi order by StokAdi"),
            periodOf(params)};
}

db::Query paymentTypesQuery(const QVariantMap& params)
{
    // Here tut sums the bill amounts per payment type, and sayac counts the bills.
    return {QStringLiteral("select sum(tutar) as tut,count(islem) as sayac,islem from Q_adisyon "
                           "where tarih between :mudy and :sel group by islem order by islem"),
            periodOf(params)};
}

db::Query monthTotalsQuery(const QVariantMap&)
{
    // The view names its months; their order comes from the calendar.
    return {QStringLiteral("select * from Q_ADSAY order by yil, case Gun when 'Ocak' then 1 when 'Şubat' then 2 "
                           "when 'Mart' then 3 when 'Nisan' then 4 when 'Mayıs' then 5 when 'Haziran' then 6 "
                           "when 'Temmuz' then 7 when 'Ağustos' then 8 when 'Eylül' then 9 when 'Ekim' then 10 "
                           "when 'Kasım' then 11 when 'Aralık' then 12 end"),
            {}};
}

db::Query dayTotalsQuery(const QVariantMap&)
{
    // Gun reads "dd.mm.yyyy".
    return {QStringLiteral("select * from Q_ADSGUN3 order by yil, substr(Gun, 4, 2), substr(Gun, 1, 2)"), {}};
}

}  // namespace costreports
