/*
 * Holds the fixed tables of report-centre datasets and reports, and the code that binds a period
 * to them. Both tables are built once on first use and searched case-insensitively, datasets by
 * name and reports by template name. defineDatasets() is the shared entry point for the Raporlar
 * window and for command-line runs: it stores the period as a one-row dataset, then registers the
 * query of every entry in datasetList() under kOwner, with parameters made by parametersFor() from
 * the dataset's Binding, its fixed values and the report's kind. Command-line runs use the
 * Bastar/BitTar parameters when both are dates or date-times, and otherwise the last full business
 * day.
 */
#include "reportcentre/report_centre.h"

#include "reports/dataset_registry.h"
#include "reports/report.h"
#include "reports/report_cli.h"

namespace reportcentre {

namespace {

// Bills: the view of the bill table.
const QString kAds = QStringLiteral("select * from Q_Ads where zaman BETWEEN :Bastar AND :BitTar");
// Shared by "ugrups", "hitsatis" and "hitsatpercent", each of which appends its own order by.
const QString kProductSales =
    QStringLiteral("select * from Q_ITEMS_MOVE_PRODUCT where zaman BETWEEN :Bastar AND :BitTar and Islem = 'Satış'");

// Each entry gives, in its second field, the name that datasetNamed() matches and that ReportDef
// lists; then the SQL, the Binding, fixed parameters and the flag passed as the query's tokens.
// This order is the order in which defineDatasets() registers them and hideEvent() closes them.
QList<DatasetDef> makeDatasets()
{
    using B = Binding;
    return {
        // Waste and consumption.
        {"uzayi",
         "urunzayi",
         "select * from Q_urun_zayi WHERE tarih BETWEEN :Bastar AND :BitTar order by tarih",
         B::Period,
         {},
         false},
        {"karson",
         "karsons",
         "select * from Q_ITEMS_MOVE_PRODUCT where zaman BETWEEN :Bastar AND :BitTar order by waiter, ack, tarih",
         B::Period,
         {},
         false},
        {"zayi",
         "zayirapor",
         "select * from Q_zayi_tuketim where zaman BETWEEN :Bastar AND :BitTar and Zayi <> 0 order by department, "
         "zaman",
         B::Period,
         {},
         false},
        {"tuket",
         "tuketrapor",
         "select * from Q_zayi_tuketim where zaman BETWEEN :Bastar AND :BitTar and Tuketim <> 0 order by department, "
         "zaman",
         B::Period,
         {},
         false},
        {"pers",
         "perso",
         "select * from Q_zayipersonel where zaman BETWEEN :Bastar AND :BitTar order by department, zaman",
         B::Period,
         {},
         false},
        // Sales by day: whole dates.
        {"mudyd10",
         "mudyf10",
         "select * from Q_cikan_urun_ort where Tarih BETWEEN :Bastar AND :BitTar order by Grup, StokKodu",
         B::DatesOnly,
         {},
         false},
        // Bills.
        {"indr", "indra", kAds + " and ind <> 0 order by Kasiyer, islem", B::Period, {}, false},
        {"ckredi",
         "kred",
         "select * from Q_CUSTOMER_MOVE where zaman BETWEEN :Bastar AND :BitTar\n"
         "AND detay = 'KREDI' and (HESNO <> Salon) order by HESADI",
         B::Period,
         {},
         false},
        {"kasi_nakit", "kasi_nakt", kAds + " and islem = 'NAKIT' order by kasiyer", B::Period, {}, false},
        {"adis2",
         "adis2",
         kAds + " and islem <> 'ODENMEZ' AND islem <> 'IKRAM' order by Kasiyer, islem",
         B::Period,
         {},
         false},
        {"yiice",
         "yice",
         "select sum(Tutar) as Tutar, CATEGORY, GRUP, department from Q_yiyecek_icecek_grup where zaman BETWEEN "
         ":Bastar AND :BitTar\ngroup by CATEGORY, GRUP, department order by CATEGORY, GRUP, department",
         B::Period,
         {},
         false},
        {"kuverrap",
         "kuverr",
         "select * from Q_kuver\nWHERE tarih BETWEEN :Bastar AND :BitTar order by tarih, hall_name",
         B::DatesOnly,
         {},
         false},
        {"poss",
         "posi",
         "select hall_name, islem, tarih, sum(tutar) as tutar, sum(ind) as ind, sum(servis) as servis from Q_ads\n"
         "WHERE zaman BETWEEN :Bastar AND :BitTar and tutar <> 0\n"
         "group by hall_name, islem, tarih order by hall_name, islem, tarih",
         B::Period,
         {},
         false},
        {"serv", "servi", kAds + " and servis <> 0 order by Kasiyer, islem", B::Period, {}, false},
        {"odemez",
         "odenmezrapor",
         "select * from Q_Odenmez_ikramS where zaman BETWEEN :Bastar AND :BitTar and Islem = :xx order by HESADI, "
         "adsno",
         B::Period,
         {},
         false},
        {"urunsatis",
         "usatis",
         "select StokKodu, StokAdi, Grup, sum(Adet) as Adet, sum(Maliyet) as Maliyet, sum(Tutar) as Tutar, Fiyat from "
         "Q_ITEMS_MOVE_PRODUCT\nwhere zaman BETWEEN :Bastar AND :BitTar and Islem = 'Satış'\n"
         "group by StokKodu, StokAdi, Grup, Fiyat order by Tutar desc, StokKodu",
         B::Period,
         {},
         false},
        {"ugrup", "ugrups", kProductSales + " order by Grup, StokAdi", B::Period, {}, false},
        {"grptop",
         "grptop2",
         "select sum(Tutar) as Tutar, Grup from Q_ITEMS_MOVE_PRODUCT where zaman BETWEEN :Bastar AND :BitTar and "
         "Islem = 'Satış'\ngroup by Grup\norder by Grup",
         B::Period,
         {},
         false},
        {"adsrap", "adsrap", kAds + " order by ADS_NO", B::Period, {}, false},
        {"adsdetay", "adetay", kAds + " order by ADS_NO", B::Period, {}, false},
        {"acikmasa",
         "ackmasa",
         "select * from Q_master_table where subtotal > 0 order by hall_name, masa",
         B::None,
         {},
         false},
        {"hitsatilan", "hitsatis", kProductSales + " order by adet desc", B::Period, {}, false},
        {"hitsatyuzde", "hitsatpercent", kProductSales + " order by adet desc", B::Period, {}, false},
        {"salongelir",
         "salgelir9998",
         kAds + " and islem <> 'ODENMEZ' AND islem <> 'IKRAM' order by hall_name",
         B::Period,
         {},
         false},
        {"kdvay",
         "kdvv",
         "select * from Q_URUN_SAT_KDV where zaman BETWEEN :Bastar AND :BitTar order by Grup, StokAdi",
         B::Period,
         {},
         false},
        {"odetiptop",
         "odetiptops",
         "select * from Q_odemetipleri_kdv where zaman BETWEEN :Bastar AND :BitTar order by islem, tarih",
         B::Period,
         {},
         false},
        {"garsonodetip",
         "garsonodetp",
         "select * from Q_Ads_wai_islem where zaman BETWEEN :Bastar AND :BitTar order by tarih, garson, islem",
         B::Period,
         {},
         false},
        {"iad",
         "iade",
         "select * from Q_iadeler where zaman BETWEEN :Bastar AND :BitTar order by zaman",
         B::Period,
         {},
         false},
        // Opened only when a template reads them.
        {"adisrapor", "adisrapor", kAds + " and (islem <> 'ODENMEZ' AND islem <> 'IKRAM')", B::Period, {}, false},
        {"adis3",
         "adis3",
         "select Kasiyer, islem, sum(tutar) as tutar, sum(ind) as ind, sum(servis) as servis from Q_Ads "
         "where zaman BETWEEN :Bastar AND :BitTar group by Kasiyer, islem order by Kasiyer, islem",
         B::Period,
         {},
         false},
        {"aort",
         "aort",
         "select {WEEKDAY(zaman)} as gun, {HOUR(zaman)} as saat, count(distinct ads) as adisyon, sum(Pax) as kuver, "
         "sum(Borc) as tutar from Q_CUSTOMER_MOVE where zaman BETWEEN :Bastar AND :BitTar and ads is not null "
         "group by {WEEKDAY(zaman)}, {HOUR(zaman)} order by 1, 2",
         B::Period,
         {},
         true},
        {"slist",
         "slist",
         "select * from Q_ITEMS WHERE URUN = :urun and YARIMAMUL = 0 ORDER BY GRUP, URUN_ID",
         B::None,
         {{QStringLiteral("urun"), 1}},
         false},
        {"urunfiyats", "urunfiyats", "select * from Q_ITEMS where urun = 1 order by Grup", B::None, {}, false},
        {"gruprap", "gruprap", "select * from Q_Grups", B::None, {}, false},
        {"depos", "depos", "select * from Q_Department", B::None, {}, false},
        {"analizzz", "analizzz", "select * from Q_Stock_Analiz", B::None, {}, false},
        {"gunorta", "gunorta", "select * from Q_ADSGUN order by gun", B::None, {}, false},
        {"gunn", "gunn", "select * from Q_ADSGUN2 where zaman BETWEEN :Bastar AND :BitTar", B::Period, {}, false},
        {"ucostrap", "ucostrap", "select * from Q_PRA_COST order by GRUP, ADI", B::None, {}, false},
        {"yukmal", "yukmal", "select * from Q_Urunler_maldesc", B::None, {}, false},
        {"yukseks", "yukseks", "select * from Q_PRA_COST_HANDLE", B::None, {}, false},
        {"yarimamkalan", "yarimamkalan", "select * from Q_YARIMAMULKALAN", B::None, {}, false},
        {"fiyat22", "fiyat22", "select * from Q_ITEMS_SFIYAT order by ADI", B::None, {}, false},
        {"knet", "knet", "select * from Q_Kasanet where Tarih BETWEEN :Bastar AND :BitTar", B::Period, {}, false},
    };
}

// The order here is the order of the radio buttons and of their ids in RaporlarFrm. The last field
// is the kind: "Ikram Raporu" and "Ödenmez Raporu" share "odenmezrapor", whose SQL filters on
// Islem = :xx, so the kind decides whether IKRAM or ODENMEZ rows are read.
QList<ReportDef> makeReports()
{
    using B = Binding;
    return {
        {"Kuver Raporu", {"kuverr"}, "kuver", B::DatesOnly, {}},
        {"Günlük Kdv Tutarları", {"odetiptops"}, "odetip2", B::Period, {}},
        {"Ürün Satış Net Kdv Ayrımı", {"kdvv"}, "kdvsizurunsatis", B::Period, {}},
        {"Adisyon Tutarları", {"adsrap"}, "adisyontutar", B::Period, {}},
        {"Adisyon Detayları", {"adetay"}, "adisyondetay", B::Period, {}},
        {"Açık Masalar", {"ackmasa"}, "acikmasalar", B::None, {}},
        {"Ürün Satış Miktarları", {"usatis"}, "urunsatisrap", B::Period, {}},
        {"Ürün Grubu Satış Raporu", {"ugrups"}, "urungruprap", B::Period, {}},
        {"Ürün Satış Tutarları Average", {"hitsatis"}, "hitsatilan", B::Period, {}},
        {"Ürün Grup Analiz", {"ugrups", "grptop2"}, "urungruprap2", B::Period, {}},
        {"En Hit Ürünler", {"hitsatpercent"}, "hitsatilan2", B::Period, {}},
        {"Pos Ayrıntılı Adisyonlar", {"salgelir9998"}, "salongelir", B::Period, {}},
        {"Salonlara Göre Satış Tutarları", {"posi"}, "reportpos1", B::Period, {}},
        {"Servis Eklenen Adisyonlar", {"servi"}, "serviseklenen", B::Period, {}},
        {"Ikram Raporu", {"odenmezrapor"}, "ikramrap", B::Period, "IKRAM"},
        {"Ödenmez Raporu", {"odenmezrapor"}, "odenmezrap", B::Period, "ODENMEZ"},
        {"Yiyecek İçecek Gelir Ayrımı", {"yice"}, "yiyecek_icecek_grup", B::Period, {}},
        {"iadeler", {"iade"}, "iadeler", B::Period, {}},
        {"Gün Bazında Garson Satışları", {"garsonodetp"}, "bonraporu", B::Period, {}},
        {"Kasiyer Nakit Adisyonlar Raporu", {"kasi_nakt"}, "kasiyernakit", B::Period, {}},
        {"Kasiyer Adisyon Raporu", {"adis2"}, "kasiyersade", B::Period, {}},
        {"Indirim Raporu", {"indra"}, "indrapor", B::Period, {}},
        {"Cari Kredi Listesi", {"kred"}, "carikredi", B::Period, {}},
        {"Satışa Göre Fiyat Ortalamaları", {"mudyf10"}, "report5", B::DatesOnly, {}},
        {"Stok Zayi Raporu", {"zayirapor"}, "zayiraporu", B::Period, {}},
        {"Tüketim Raporu", {"tuketrapor"}, "tuketimrapor", B::Period, {}},
        {"Personel Tüketim", {"perso"}, "personeltuketim", B::Period, {}},
        {"Ürün Zayi Raporu", {"urunzayi"}, "urunzayi", B::Period, {}},
        {"Garson Ürün Satışları", {"karsons"}, "kkarson", B::Period, {}},
    };
}

// Drops a ".fr3" ending in any case, so "Kuver.FR3" becomes "Kuver", which reportForTemplate()
// then matches against "kuver" without regard to case.
QString templateBase(QString name)
{
    if (name.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

// A period typed as text in the command line: "dd.MM.yyyy HH:mm:ss" and the
// like arrive as date-times, a day alone at midnight.
QDateTime moment(const QVariant& v)
{
    // Only date-time and date values are accepted; any other type gives an invalid moment, and the
    // command-line run then keeps its default period.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return {};
}

}  // namespace

const QList<ReportDef>& reportList()
{
    // A function-local static, built on the first call and kept for the life of the program, so
    // the pointers returned by chosenReport() and reportForTemplate() stay valid.
    static const QList<ReportDef> list = makeReports();
    return list;
}

const QList<DatasetDef>& datasetList()
{
    static const QList<DatasetDef> list = makeDatasets();
    return list;
}

const DatasetDef* datasetNamed(const QString& name)
{
    // A linear search where the first case-insensitive match wins; an unknown name gives null.
    for (const DatasetDef& d : datasetList())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

const ReportDef* reportForTemplate(const QString& templateName)
{
    // For example "urunsatisrap.fr3" finds "Ürün Satış Miktarları"; a template that is not in the
    // list gives null, and so an empty kind.
    const QString base = templateBase(templateName);
    for (const ReportDef& r : reportList())
        if (r.reportTemplate.compare(base, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

db::Params parametersFor(const DatasetDef& dataset, const core::Period& period, const QString& kind)
{
    // The fixed values go in first (for "slist", urun = 1) and the period is bound on top of them.
    db::Params params = dataset.fixed;
    switch (dataset.binding) {
        case Binding::Period:
            period.bindTo(params);
            break;
        case Binding::DatesOnly:
            // Both ends are cut to midnight: 01.03 07:00 to 02.03 05:59 becomes 01.03 00:00 to
            // 02.03 00:00, for the views filtered on a date column.
            core::Period(period.start().date().startOfDay(), period.end().date().startOfDay()).bindTo(params);
            break;
        // Datasets over open tables or whole lists take no period.
        case Binding::None:
            break;
    }
    // :xx is bound only when the SQL names it; without a chosen report it gets an empty string.
    if (dataset.sql.contains(QLatin1String(":xx")))
        params.insert(QStringLiteral("xx"), kind);
    return params;
}

db::Query queryFor(const DatasetDef& dataset, const core::Period& period, const QString& kind)
{
    // SQL, parameters, an empty third part and the dataset's tokens flag.
    return {dataset.sql, parametersFor(dataset, period, kind), {}, dataset.tokens};
}

db::RowSet periodRows(const core::Period& period)
{
    // One row with two text columns, mudytar1 and mudytar2, holding the period's start and end.
    const QString format = QStringLiteral("dd.MM.yyyy HH:mm:ss");
    return reports::makeRowSet({QStringLiteral("mudytar1"), QStringLiteral("mudytar2")},
                               {{period.start().toString(format), period.end().toString(format)}});
}

void defineDatasets(reports::DatasetRegistry& registry, db::Session* session, const core::Period& period,
                    const ReportDef* report)
{
    const QString owner = QString::fromLatin1(kOwner);
    // The period rows are set before the queries are defined.
    registry.setRows(owner, QString::fromLatin1(kPeriodDataset), periodRows(period));
    const QString kind = report ? report->kind : QString();
    // Every dataset is defined on each call whatever the report, so a template that reads one its
    // ReportDef does not list still finds it.
    for (const DatasetDef& d : datasetList())
        registry.define(owner, d.name, queryFor(d, period, kind), session);
}

core::Period lastBusinessDay(const QDateTime& now)
{
    const QDate today = now.date();
    // Today's business day started at 07:00; the one before it ended at
    // 05:59 this morning.
    const QDate day = now.time() > core::Period::businessDayEnd() ? today.addDays(-1) : today.addDays(-2);
    return core::Period::businessDay(day);
}

void addCommandLineDatasets()
{
    reports::addCommandLineDatasets([](reports::Report& report, const QVariantMap& params) {
        // The default period, kept unless both parameters turn out to be valid moments.
        core::Period period = lastBusinessDay(QDateTime::currentDateTime());
        const QDateTime start = moment(params.value(QStringLiteral("Bastar")));
        const QDateTime end = moment(params.value(QStringLiteral("BitTar")));
        // Both ends must be valid; a single given end is ignored.
        if (start.isValid() && end.isValid())
            period = core::Period::fromBoxes(start.date(), start.time(), end.date(), end.time());
        // The templates print the period they were given.
        report.setParameter(QStringLiteral("Bastar"), period.start());
        report.setParameter(QStringLiteral("BitTar"), period.end());
        // The kind comes from the report matching the template's name, so a template outside
        // reportList() runs with an empty kind.
        defineDatasets(report.datasets(), report.session(), period, reportForTemplate(report.templateName()));
    });
}

}  // namespace reportcentre
