/*
 * Builds the charts window: a tab widget with three sales pages and a totals page, whose level box
 * switches between a month view and a day view. Each page pairs a ListView, built from a ListSpec,
 * with a RowChart. pageOf stacks the two in a vertical splitter and refills the chart from the
 * list's rows whenever the list emits ran. The sales pages share salesSpec, which has two date
 * filters and summed count and amount footers. The two level views share totalsSpec, which has no
 * filters. The language file is applied last, once every page and object name exists.
 */
#include "costreports/costwaste_frm.h"

#include "core/window_names.h"
#include "costreports/sales_charts.h"
#include "ui/data_grid.h"
#include "ui/lang_file.h"
#include "ui/list_view.h"
#include "ui/row_chart.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace costreports {

namespace {

// The one amount format used by every amount column and amount footer in both specs below.
const QString kAmount = QStringLiteral(",0.00;-,0.00");

// A sales page over whole days: the first column names the rows, "Adet"
// counts them and "Tutar" is their amount.
ui::ListSpec salesSpec(const char* name, const char* title, const char* field, const char* caption,
                       const char* countCaption, std::function<db::Query(const QVariantMap&)> query)
{
    // The filter names "mudy" and "sel" are the keys periodOf in sales_charts.cpp reads from the
    // filter map, so renaming a filter leaves the query's dates unbound. The column fields must
    // match the query's aliases: the naming column, sayac and tut.
    return {.name = QString::fromLatin1(name),
            .title = QString::fromUtf8(title),
            .filters = {{.kind = ui::ListFilter::Kind::Date, .name = "mudy", .caption = "Başlangıç Tarihi"},
                        {.kind = ui::ListFilter::Kind::Date, .name = "sel", .caption = "Bitiş Tarihi"}},
            .query = std::move(query),
            .columns = {{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .width = 220},
                        {.field = "sayac", .caption = QString::fromUtf8(countCaption), .format = "#,##0"},
                        {.field = "tut", .caption = "Tutar", .format = kAmount}},
            .footer = {{"sayac", ui::SummaryKind::Sum, "#,##0"}, {"tut", ui::SummaryKind::Sum, kAmount}},
            .filterRow = true,
            .runButton = true,
            .runCaption = "Sorgula",
            .printButton = true};
}

// A level of the bill totals: no period.
ui::ListSpec totalsSpec(const char* name, const char* title, std::function<db::Query(const QVariantMap&)> query)
{
    // No filters here: monthTotalsQuery and dayTotalsQuery ignore their map and read their views
    // whole. The fields must match those views' columns. Gun is captioned "Ay" for both levels,
    // and the day level renames it after construction.
    return {.name = QString::fromLatin1(name),
            .title = QString::fromUtf8(title),
            .query = std::move(query),
            .columns = {{.field = "yil", .caption = "Yıl", .format = "0"},
                        {.field = "Gun", .caption = "Ay", .width = 110},
                        {.field = "indirim", .format = kAmount},
                        {.field = "servis", .format = kAmount},
                        {.field = "tutar", .format = kAmount},
                        {.field = "adstop", .caption = "Adisyon Toplam", .format = "#,##0"}},
            .footer = {{"indirim", ui::SummaryKind::Sum, kAmount},
                       {"servis", ui::SummaryKind::Sum, kAmount},
                       {"tutar", ui::SummaryKind::Sum, kAmount},
                       {"adstop", ui::SummaryKind::Sum, "#,##0"}},
            .runButton = true,
            .runCaption = "Sorgula",
            .printButton = true};
}

}  // namespace

// Every list and chart is first created with this window as parent. pageOf then moves each pair
// into its splitter.
CostwasteFrm::CostwasteFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent)
{
    setWindowTitle(QStringLiteral("Grafikler"));
    sayfalar = new QTabWidget(this);
    sayfalar->setObjectName(QStringLiteral("sayfalar"));

    // In RowChart, the first list holds the label columns and the second the value columns. Their
    // fields must be the aliases the page's query returns.
    gruplar.list = new ui::ListView(
        context, salesSpec("grupgrid", "Ürün Grupları", "Grup", "Grup", "Adet", &groupSalesQuery), this);
    gruplar.chart = new ui::RowChart({{"Grup", "Grup", {}}}, {{"tut", "Tutar", {}}, {"sayac", "Adet", {}}}, this);
    urunler.list = new ui::ListView(
        context, salesSpec("urungrid", "Ürünler", "StokAdi", "Ürün Adı", "Adet", &productSalesQuery), this);
    urunler.chart =
        new ui::RowChart({{"StokAdi", "Ürün Adı", {}}}, {{"tut", "Tutar", {}}, {"sayac", "Adet", {}}}, this);
    odemeler.list = new ui::ListView(
        context, salesSpec("odemegrid", "Ödeme Tipleri", "islem", "Ödeme Tipi", "sayac", &paymentTypesQuery), this);
    // The payment chart draws the amount only, while its grid still shows the count.
    odemeler.chart = new ui::RowChart({{"islem", "Ödeme Tipi", {}}}, {{"tut", "Tutar", {}}}, this);
    aylar.list = new ui::ListView(context, totalsSpec("aygrid", "Ay Ortalamaları", &monthTotalsQuery), this);
    // The month and day charts label each bar by Gun, then yil, since both views repeat month or
    // day names across years.
    aylar.chart = new ui::RowChart({{"Gun", "Ay", {}}, {"yil", "Yıl", {}}}, {{"tutar", "tutar", {}}}, this);
    gunler.list = new ui::ListView(context, totalsSpec("gungrid", "Gün Ortalamaları", &dayTotalsQuery), this);
    // This overrides the shared "Ay" caption from totalsSpec for the day level only.
    gunler.list->grid()->setCaption(QStringLiteral("Gun"), QStringLiteral("Gün"));
    gunler.chart = new ui::RowChart({{"Gun", "Gün", {}}, {"yil", "Yıl", {}}}, {{"tutar", "tutar", {}}}, this);

    sayfalar->addTab(pageOf(gruplar, sayfalar), QStringLiteral("Ürün Grupları"));
    // widget(i) is the splitter pageOf returned, and the index follows addTab order. Inserting or
    // moving a tab means changing these indices too.
    sayfalar->widget(0)->setObjectName(QStringLiteral("urungruplari"));
    sayfalar->addTab(pageOf(urunler, sayfalar), QStringLiteral("Ürünler"));
    sayfalar->widget(1)->setObjectName(QStringLiteral("urunlersayfa"));
    sayfalar->addTab(pageOf(odemeler, sayfalar), QStringLiteral("Ödeme Tipleri"));
    sayfalar->widget(2)->setObjectName(QStringLiteral("odemetipleri"));

    // The bill totals: a level chosen above the page's grid and chart.
    auto* totals = new QWidget(sayfalar);
    totals->setObjectName(QStringLiteral("ayortalamalari"));
    // The item order AY then GUN must match the order of the pages added to seviyeler below,
    // because the connection at the end of this block maps index to index.
    seviye = new QComboBox(totals);
    seviye->setObjectName(QStringLiteral("seviye"));
    seviye->addItems({QStringLiteral("AY"), QStringLiteral("GUN")});
    seviyeler = new QStackedWidget(totals);
    // Index 0 is the month view and index 1 the day view. The stack starts on index 0, which
    // matches the combo's first item.
    seviyeler->addWidget(pageOf(aylar, seviyeler));
    seviyeler->addWidget(pageOf(gunler, seviyeler));
    auto* levelRow = new QHBoxLayout;
    auto* levelCaption = new QLabel(QStringLiteral("Seviye"), totals);
    levelCaption->setBuddy(seviye);
    levelRow->addWidget(levelCaption);
    levelRow->addWidget(seviye);
    levelRow->addStretch();
    auto* totalsLayout = new QVBoxLayout(totals);
    totalsLayout->addLayout(levelRow);
    totalsLayout->addWidget(seviyeler, 1);
    sayfalar->addTab(totals, QStringLiteral("Ay Ortalamaları"));
    // The combo index picks the stacked page directly. Adding an item without a matching page, or
    // the reverse, shows the wrong level.
    connect(seviye, &QComboBox::currentIndexChanged, seviyeler, &QStackedWidget::setCurrentIndex);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sayfalar);
    resize(1100, 700);
    // This runs after every object name above is set, under the window's registered name.
    ui::applyLanguageFile(this, QString::fromLatin1(wn::costwaste_frm));
}

// The grid above, the chart below; the chart draws the rows the grid shows.
QWidget* CostwasteFrm::pageOf(Page& page, QWidget* parent)
{
    // The splitter takes the page's parent, so it becomes the tab or stacked page that holds the
    // list and the chart.
    auto* split = new QSplitter(Qt::Vertical, parent);
    page.list->setParent(split);
    page.chart->setParent(split);
    // The chart is named after its list spec. For example, "grupgrid" gives "grupgridchart".
    page.chart->setObjectName(page.list->spec().name + QStringLiteral("chart"));
    split->addWidget(page.list);
    split->addWidget(page.chart);
    // With factors 2 and 3, the grid gets two fifths of the splitter's height and the chart three
    // fifths.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    // The chart copies the list's rows only when ran fires, so it has no rows until Sorgula has
    // run once. Each run replaces them.
    connect(page.list, &ui::ListView::ran, page.chart, [&page] { page.chart->setRows(page.list->rows()); });
    return split;
}

}  // namespace costreports
