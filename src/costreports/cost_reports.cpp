/*
 * The checks, queries and parameters behind the group and category cost windows and the stock cost
 * report. A window's CostChoice goes through checkGroupCost or checkCategoryCost, which share
 * checkChoice. It then goes through the matching params function, whose map feeds the matching
 * query function. The category report also gets a heading row built in memory from the period.
 */
#include "costreports/cost_reports.h"

#include <memory>

namespace costreports {

db::RowSet categoryRows(db::Session& session)
{
    return session.select(QStringLiteral("select * from Q_CATEGORY order by CATEGORY"));
}

namespace {

core::Period::Checked checkChoice(const CostChoice& choice, const char* noGroup, const char* noDepartment,
                                  const QString& groupField)
{
    core::Period::Checked checked =
        core::Period::checkedFromBoxes(choice.startDay, choice.startTime, choice.endDay, choice.endTime);
    // The period is checked first, and its refusal comes back unchanged before the group or
    // department is looked at.
    if (!checked.outcome.ok())
        return checked;
    if (choice.group.trimmed().isEmpty())
        return {core::Outcome::refused(QString::fromUtf8(noGroup), groupField), {}};
    if (choice.department.trimmed().isEmpty())
        return {core::Outcome::refused(QString::fromUtf8(noDepartment), QStringLiteral("department")), {}};
    return checked;
}

}  // namespace

core::Period::Checked checkGroupCost(const CostChoice& choice)
{
    return checkChoice(choice, costmsg::kNoGroup, costmsg::kNoDepartment, QStringLiteral("GRUP"));
}

core::Period::Checked checkCategoryCost(const CostChoice& choice)
{
    // The category report's department refusal uses kNoCategoryDepartment, whose words ask for a
    // group.
    return checkChoice(choice, costmsg::kNoCategory, costmsg::kNoCategoryDepartment, QStringLiteral("CATEGORY"));
}

db::Query groupCostQuery(const QVariantMap& params)
{
    // NULLIF turns a zero sum of toplam into NULL, so that item's ratio comes out empty instead of
    // dividing by zero.
    return {QStringLiteral(
                "select StokKodu,ADI,BIRIM,AFIYAT,BIRIMAGR,GRUP,sum(giren) as giren,sum(cikan) as cikan,"
                "sum(zayi) as zayi,sum(tuketim) as tuketim,sum(kalan) as kalan,AMBMIKTAR,department,"
                "sum(maliyet) as maliyet,sum(toplam) as toplam,sum(maliyet) / NULLIF(sum(toplam), 0) as cost "
                "from Q_FOODCOST where zaman BETWEEN :Bastar AND :BitTar and GRUP = :gggg and department = :dddd "
                "group by StokKodu,ADI,BIRIM,AFIYAT,BIRIMAGR,GRUP,department,AMBMIKTAR "
                "order by GRUP,department,ADI,StokKodu"),
            {{"Bastar", params.value(QStringLiteral("Bastar"))},
             {"BitTar", params.value(QStringLiteral("BitTar"))},
             {"gggg", params.value(QStringLiteral("gggg"))},
             {"dddd", params.value(QStringLiteral("dddd"))}}};
}

QVariantMap groupCostParams(const core::Period& period, const CostChoice& choice)
{
    QVariantMap params = period.params();
    params.insert(QStringLiteral("gggg"), choice.group);
    params.insert(QStringLiteral("dddd"), choice.department);
    return params;
}

db::Query categoryCostQuery(const QVariantMap& params)
{
    // kalan is worked out from the sums: Giren 10, Cikan 6 and Zayi 1 give 3. The ratio uses
    // NULLIF in the same way as the group report.
    return {QStringLiteral("SELECT StokKodu,ADI,AFIYAT,GRUP,department,SUM(Giren) AS giren,SUM(Cikan) AS cikan,"
                           "SUM(Zayi) AS zayi,SUM(Giren) - SUM(Cikan) - SUM(Zayi) AS kalan,AMBMIKTAR,CATEGORY,"
                           "SUM(Maliyet) AS Maliyet,SUM(Tutar) AS Tutar,SUM(Maliyet) / NULLIF(SUM(Tutar), 0) AS cost "
                           "FROM Q_CATEGORI_COST WHERE department = :grp and CATEGORY = :cate and "
                           "zaman BETWEEN :Bastar AND :BitTar "
                           "GROUP BY StokKodu,ADI,AFIYAT,GRUP,department,AMBMIKTAR,CATEGORY "
                           "ORDER BY GRUP,ADI,StokKodu"),
            {{"grp", params.value(QStringLiteral("grp"))},
             {"cate", params.value(QStringLiteral("cate"))},
             {"Bastar", params.value(QStringLiteral("Bastar"))},
             {"BitTar", params.value(QStringLiteral("BitTar"))}}};
}

QVariantMap categoryCostParams(const core::Period& period, const CostChoice& choice)
{
    QVariantMap params = period.params();
    params.insert(QStringLiteral("cate"), choice.group);
    params.insert(QStringLiteral("grp"), choice.department);
    return params;
}

db::RowSet categoryHeading(const core::Period& period)
{
    const QString f = QStringLiteral("dd.MM.yyyy HH:mm:ss");
    // One shared column list serves both the set and its only row.
    auto columns = std::make_shared<const db::Columns>(QStringList{"mudytar1", "mudytar2"});
    db::RowSet rows{columns, {}};
    // A date formatted this way is 19 characters long, so left(30) leaves it whole.
    rows.rows.emplace_back(columns,
                           QVariantList{period.start().toString(f).left(30), period.end().toString(f).left(30)});
    return rows;
}

db::Query stockCostQuery(const QVariantMap& params)
{
    // This report filters on tarih, where the two cost queries above filter on zaman.
    return {QStringLiteral("select * from Q_GIREN_CIKAN_MAL where tarih BETWEEN :Bastar AND :BitTar "
                           "order by GRUP, ADI, StokKodu, department, tarih"),
            {{"Bastar", params.value(QStringLiteral("Bastar"))}, {"BitTar", params.value(QStringLiteral("BitTar"))}}};
}

}  // namespace costreports
