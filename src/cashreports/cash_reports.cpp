/*
 * Holds the catalogue of the cash reports: each dataset's statement and what it binds, the six
 * general and three desk reports that name those datasets, and lookups by dataset or template
 * name. The lists are built once on first use and handed out by reference, so the pointers that
 * datasetNamed and reportForTemplate return point into them. defineDatasets turns a report into
 * registered datasets: the window's period dataset first, then one query per named dataset under
 * the owner of the report's scope. The windows and the command-line hook added by
 * addCommandLineDatasets both go through it.
 */
#include "cashreports/cash_reports.h"

#include "reportcentre/report_centre.h"
#include "reports/dataset_registry.h"
#include "reports/report.h"
#include "reports/report_cli.h"

namespace cashreports {

namespace {

// The general book's sums per desk and payment type over the period.
const QString kDeskTotals = QStringLiteral(
    "select HESADI, Q_odemetipi, sum(Borc) as Borc, Sum(Alacak) as Alacak from Q_kasa_sorgu "
    "where zaman BETWEEN :Bastar AND :BitTar");

// Entries are positional: name, statement, then the period and desk flags, which default to true
// and false. "dunku" binds only :hes, so it reads every day of the desk whatever the chosen
// period.
QList<CashDataset> makeDatasets()
{
    return {
        // "KREDI" is left out of the desk totals of the general report only.
        {"genrapx",
         kDeskTotals + " and Q_odemetipi <> 'KREDI' group by HESADI, Q_odemetipi order by HESADI, Q_odemetipi"},
        // The point of sale's account movements per cashier and account.
        {"genrap1x",
         "select kasiyer, HESADI, sum(Borc) as Borc, sum(indirim) as İndirim, sum(Alacak) as Alacak "
         "from Q_Customer_Kredi where zaman BETWEEN :Bastar AND :BitTar "
         "group by kasiyer, HESADI order by kasiyer, HESADI"},
        {"genrap32",
         "select cari, HESADI, Q_odemetipi, sum(Borc) as Borc, Sum(Alacak) as Alacak from Q_Customer_tahted "
         "where zaman BETWEEN :Bastar AND :BitTar group by cari, HESADI, Q_odemetipi order by HESADI, cari, "
         "Q_odemetipi"},
        {"kasayermas1",
         "select * from Q_Kasiyer_islem_MASRAF where zaman BETWEEN :Bastar AND :BitTar "
         "order by HESADI, Q_odemetipi, zaman, KAYIT_NO"},
        {"fatdet",
         "select * from Q_invoicev where durum = 'Kapalı' and kayit_tar BETWEEN :Bastar AND :BitTar "
         "order by kayit_tar, SiraNo"},
        {"kasarapors331", kDeskTotals + " group by HESADI, Q_odemetipi order by HESADI, Q_odemetipi"},
        // Every bill, complimentary and unpaid ones too.
        {"adisrapor", "select * from Q_Ads where zaman BETWEEN :Bastar AND :BitTar order by kasiyer, islem, ADS_NO"},
        {"kasayertah",
         "select * from Q_Kasiyer_islem_TAHSIL where zaman BETWEEN :Bastar AND :BitTar "
         "order by HESADI, Q_odemetipi, zaman, KAYIT_NO"},
        {"kasibakiye3",
         "select * from Q_Kasiyer_bakiye where zaman BETWEEN :Bastar AND :BitTar "
         "order by HESADI, Q_odemetipi, zaman, KAYIT_NO"},
        // The desk book, one desk.
        {"kasarapors33",
         "select * from Q_kasa_sorgu2 where zaman BETWEEN :Bastar AND :BitTar and HESADI = :hes "
         "order by zaman, KAYIT_NO",
         true, true},
        // Every day of the desk, whatever the period.
        {"dunku",
         "SELECT HESADI, Tarih, SUM(Borc) AS Borc, SUM(Alacak) AS Alacak, SUM(Alacak) - SUM(Borc) AS Bakiye, "
         "Q_odemetipi FROM Q_Kasa_Detay2 where HESADI = :hes GROUP BY HESADI, Tarih, Q_odemetipi "
         "ORDER BY Tarih, Q_odemetipi",
         false, true},
        {"ka1",
         "select * from Q_Kasa_yeni2 where zaman BETWEEN :Bastar AND :BitTar and HESADI = :hes "
         "order by Q_odemetipi, zaman",
         true, true},
    };
}

// The order here is the order of the radio buttons, and each index is also that button's id, so
// inserting or moving an entry renumbers the options. "kasayermas1" is read both by the first
// report and by "Kasa Masraf Raporu".
QList<CashReport> makeGeneralReports()
{
    using S = Scope;
    return {
        {"Genel İşlemler Raporu", "report38", {"genrapx", "genrap1x", "genrap32", "kasayermas1", "fatdet"}, S::General},
        {"Kasalar Raporu", "ruvoreport", {"kasarapors331"}, S::General},
        {"Kasiyer Raporu (Ödeme Tipine Göre)", "kasiyerraporu", {"adisrapor"}, S::General},
        {"KasaTahsilat Raporu", "kasiyertahsilat", {"kasayertah"}, S::General},
        {"Kasa Masraf Raporu", "kasiyermasraf", {"kasayermas1"}, S::General},
        {"Kasa Bakiye Raporu", "kasiyerbakiye", {"kasibakiye3"}, S::General},
    };
}

// Kasarapor2Frm binds its three buttons to indices 0, 1 and 2 of this list, so the order must stay
// Detay, Kasa Genel, Toplam.
QList<CashReport> makeDeskReports()
{
    using S = Scope;
    return {
        {"Detay", "kasaraporu", {"kasarapors33"}, S::Desk},
        {"Kasa Genel", "kasagunluk", {"dunku"}, S::Desk},
        {"Toplam", "kasayeni", {"ka1"}, S::Desk},
    };
}

// Only a trailing ".fr3" is removed, in any case: "Report38.FR3" becomes "Report38", while
// "report38" comes back unchanged.
QString templateBase(QString name)
{
    if (name.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

}  // namespace

const QList<CashReport>& generalReports()
{
    // A function-local static is built on the first call only, and C++ makes that first build
    // happen once even across threads.
    static const QList<CashReport> list = makeGeneralReports();
    return list;
}

const QList<CashReport>& deskReports()
{
    static const QList<CashReport> list = makeDeskReports();
    return list;
}

const QList<CashDataset>& datasetList()
{
    static const QList<CashDataset> list = makeDatasets();
    return list;
}

const CashDataset* datasetNamed(const QString& name)
{
    // A linear, case-insensitive scan that returns the first match, or null when no dataset has
    // that name.
    for (const CashDataset& d : datasetList())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

const CashReport* reportForTemplate(const QString& templateName)
{
    const QString base = templateBase(templateName);
    // The general list is searched before the desk list, and the match is against the template
    // with ".fr3" removed, so "KASARAPORU.fr3" finds "Detay".
    for (const QList<CashReport>* list : {&generalReports(), &deskReports()})
        for (const CashReport& r : *list)
            if (r.reportTemplate.compare(base, Qt::CaseInsensitive) == 0)
                return &r;
    return nullptr;
}

QString ownerOf(Scope scope)
{
    // Every scope other than General maps to the desk owner.
    return QString::fromLatin1(scope == Scope::General ? kGeneralOwner : kDeskOwner);
}

QString periodDatasetOf(Scope scope)
{
    return QString::fromLatin1(scope == Scope::General ? kGeneralPeriodDataset : kDeskPeriodDataset);
}

db::Params parametersFor(const CashDataset& dataset, const core::Period& period, const QString& desk)
{
    db::Params params;
    // Each flag adds its own parameters: "genrapx" gets only the period, "dunku" only "hes", and
    // "ka1" both. The desk is inserted as given, even when it is empty.
    if (dataset.period)
        period.bindTo(params);
    if (dataset.desk)
        params.insert(QStringLiteral("hes"), desk);
    return params;
}

db::Query queryFor(const CashDataset& dataset, const core::Period& period, const QString& desk)
{
    return {dataset.sql, parametersFor(dataset, period, desk), {}, false};
}

core::Outcome checkDesk(const QString& desk)
{
    // A desk made only of spaces counts as missing and is refused with the kNoDesk text.
    if (desk.trimmed().isEmpty())
        return core::Outcome::refused(QString::fromUtf8(kNoDesk));
    return core::Outcome::done();
}

void definePeriod(reports::DatasetRegistry& registry, Scope scope, const core::Period& period)
{
    registry.setRows(ownerOf(scope), periodDatasetOf(scope), reportcentre::periodRows(period));
}

void defineDatasets(reports::DatasetRegistry& registry, db::Session* session, const CashReport& report,
                    const core::Period& period, const QString& desk)
{
    // The period dataset is filled before the report's datasets, which are then defined in the
    // order the report lists them. Each listed name must be in datasetList(), because the lookup
    // result is dereferenced directly.
    definePeriod(registry, report.scope, period);
    for (const QString& name : report.datasets)
        registry.define(ownerOf(report.scope), name, queryFor(*datasetNamed(name), period, desk), session);
}

void addCommandLineDatasets()
{
    reports::addCommandLineDatasets([](reports::Report& report, const QVariantMap& params) {
        // Templates that are not in the catalogue get no cash datasets and are left as they are.
        const CashReport* cash = reportForTemplate(report.templateName());
        if (!cash)
            return;
        // The period of -p Bastar=... -p BitTar=... as the boxes read it,
        // else the last business day that has ended.
        core::Period period = reportcentre::lastBusinessDay(QDateTime::currentDateTime());
        const QDateTime start = params.value(QStringLiteral("Bastar")).toDateTime();
        const QDateTime end = params.value(QStringLiteral("BitTar")).toDateTime();
        // The given period is used only when both Bastar and BitTar convert to valid date-times.
        // If just one of them is given, the last business day is used.
        if (start.isValid() && end.isValid())
            period = core::Period::fromBoxes(start.date(), start.time(), end.date(), end.time());
        // This path does not call checkDesk, so when "hes" is missing a desk report binds an empty
        // desk.
        const QString desk = params.value(QStringLiteral("hes")).toString();
        // The template parameters are set from the resulting period, so the template shows the
        // same bounds that the queries bind.
        report.setParameter(QStringLiteral("Bastar"), period.start());
        report.setParameter(QStringLiteral("BitTar"), period.end());
        defineDatasets(report.datasets(), report.session(), *cash, period, desk);
    });
}

}  // namespace cashreports
