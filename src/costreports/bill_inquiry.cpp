/*
 * Builds the account list query, the two bill queries for the account bill report, and an empty
 * bills dataset for when no account is chosen. One column list serves both the bills select and
 * the empty dataset, so the two always have the same columns.
 */
#include "costreports/bill_inquiry.h"

#include <memory>

namespace costreports {

namespace {

const QStringList& billColumns()
{
    static const QStringList columns{"zaman", "ADS_NO", "tarih", "saat", "islem",  "adisyon",   "kasiyer", "garson",
                                     "cari",  "detay",  "tutar", "ind",  "servis", "hall_name", "masa"};
    return columns;
}

}  // namespace

db::Query accountListQuery()
{
    return {QStringLiteral("select HESNO,HESADI,Grup from Q_Customer ORDER BY HESADI"), {}};
}

BillInquiry billInquiry(const core::Period& period, const QString& account)
{
    BillInquiry inquiry;
    // The parameters carry ca even when it is empty, so the report sees the same parameter names
    // whatever was chosen.
    inquiry.params = period.params();
    inquiry.params.insert(QStringLiteral("ca"), account);
    // A name of blanks only counts as no account. A name with other characters is bound as given,
    // surrounding blanks included.
    if (account.trimmed().isEmpty())
        return inquiry;
    const db::Params params{{"Bastar", period.start()}, {"BitTar", period.end()}, {"ca", account}};
    // The bills and their lines share the same three bound values, so both queries select over the
    // same period and account.
    inquiry.bills = db::Query{QStringLiteral("select %1 from Q_Ads where zaman between :Bastar AND :BitTar and "
                                             "cari = :ca order by adisyon, ADS_NO")
                                  .arg(billColumns().join(QLatin1Char(','))),
                              params};
    inquiry.lines =
        db::Query{QStringLiteral("select * from Q_ITEMS_MOV where urun = 1 and adsno > 0 and adsno in "
                                 "(select adisyon from Q_Ads where zaman between :Bastar AND :BitTar and cari = :ca "
                                 "and adisyon > 0) order by adsno, S_ID"),
                  params};
    return inquiry;
}

db::RowSet noBills()
{
    return {std::make_shared<const db::Columns>(billColumns()), {}};
}

}  // namespace costreports
