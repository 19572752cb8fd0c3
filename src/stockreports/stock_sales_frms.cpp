/*
 * Two windows over the stock sales rows. RaporFrm takes a period from its PeriodBox and one of
 * four radio buttons. Its list() checks the period with typedPeriod and maps the checked button to
 * a SalesReport. It then hands the template, the ordered query and the period's parameters to
 * ui::printReport under the dataset name kStockSalesDataset, and its "Tümü" button opens the table
 * window as a modal child. StoksatistabloFrm shows a ListView built from tableSpec in one tab and
 * a RowChart in another; each run of the list re-reads stockSalesQuery with the list's shown
 * parameters to fill the chart, and hiding the window empties both.
 */
#include "stockreports/stock_sales_frms.h"

#include "core/window_names.h"
#include "stockreports/stock_sales.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/refusals.h"
#include "ui/row_chart.h"
#include "ui/window_registry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace stockreports {

// ---------------------------------------------------------------- "Stok Satış Raporu"

RaporFrm::RaporFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent)
{
    Q_UNUSED(context);
    setWindowTitle(QStringLiteral("Stok Satış Raporu"));
    donem = new ui::PeriodBox(this);
    donem->setObjectName(QStringLiteral("donem"));
    // The boxes start empty, so typedPeriod refuses list() until both dates are typed.
    donem->setEmptyPeriod();
    donem->useReportBoxNames();
    auto* kinds = new QGroupBox(this);
    auto* kindLayout = new QVBoxLayout(kinds);
    // Each pair holds the address of a member, so the loop both creates the button and stores it
    // in that member; the order here is the buttons' top-to-bottom order. No button is checked at
    // start.
    const QList<std::pair<QRadioButton**, const char*>> buttons{{&stok, "Stok Satış Raporu"},
                                                                {&depo, "Depo Satış Raporu"},
                                                                {&kategori, "Kategori Satış Raporu"},
                                                                {&grup, "Grup Satış Raporu"}};
    for (const auto& [button, caption] : buttons) {
        *button = new QRadioButton(QString::fromUtf8(caption), kinds);
        kindLayout->addWidget(*button);
    }
    btnlistele = ui::makeButton(this, "btnlistele", QStringLiteral("Listele"), 90);
    btnkapat = ui::makeButton(this, "btnkapat", QStringLiteral("Kapat"), 90);
    btntumu = ui::makeButton(this, "btntumu", QStringLiteral("Tümü"), 90);
    auto* row = new QHBoxLayout;
    row->addWidget(btntumu);
    row->addStretch();
    row->addWidget(btnlistele);
    row->addWidget(btnkapat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(donem);
    layout->addWidget(kinds);
    layout->addLayout(row);
    connect(btnlistele, &QPushButton::clicked, this, &RaporFrm::list);
    connect(btnkapat, &QPushButton::clicked, this, &QWidget::close);
    connect(btntumu, &QPushButton::clicked, this, [this] {
        // Only modality and the caller go into the request; no period from this window's boxes is
        // passed to the table window.
        ui::OpenRequest request;
        request.modal = true;
        request.caller = this;
        ui::windows().open(wn::stoksatistablo_frm, request);
    });
    resize(460, 300);
}

bool RaporFrm::list()
{
    const TypedPeriod typed = typedPeriod(donem->startDateBox()->value(), donem->startTimeBox()->time(),
                                          donem->endDateBox()->value(), donem->endTimeBox()->time());
    // A refused period shows its message and stops before any report is chosen or printed.
    if (!typed.outcome.ok()) {
        ui::showRefusal(this, *typed.outcome.refusal);
        return false;
    }
    donem->showEndTimeRule();
    SalesReport report;
    // With no radio button checked, the chain ends in the last else and the method returns false
    // without showing any message.
    if (stok->isChecked())
        report = SalesReport::Stock;
    else if (depo->isChecked())
        report = SalesReport::Department;
    else if (kategori->isChecked())
        report = SalesReport::Category;
    else if (grup->isChecked())
        report = SalesReport::Group;
    else
        return false;
    // The same map goes into the query and into printReport, so the statement's :Bastar and
    // :BitTar and the template's parameters hold one period.
    const QVariantMap params = typed.period.params();
    // The dataset name is the same for all four reports; only the template and the query's
    // ordering change with the checked button.
    return ui::printReport(this, {wn::rapor_frm, QString::fromLatin1(kStockSalesDataset), salesReportTemplate(report),
                                  salesReportQuery(report, params), params});
}

// ---------------------------------------------------------------- "Stok Satış Hareket Tablosu"

namespace {

ui::ListSpec tableSpec()
{
    // One format string shared by every numeric column, the footer sums and the group sums.
    const QString n = QStringLiteral(",0.00;-,0.00");
    // The period filter "donem" starts empty and its values reach stockSalesQuery; StokKodu is
    // fetched but hidden. The group sums leave out cikan, which the footer still totals.
    return {.name = "liste",
            .title = "Stok Satış Hareket Tablosu",
            .filters = {{.kind = ui::ListFilter::Kind::Period, .name = "donem", .startsEmpty = true}},
            .query = &stockSalesQuery,
            .columns = {{.field = "ADI", .caption = "Stok Adı", .width = 200},
                        {.field = "grup", .caption = "Grup"},
                        {.field = "department", .caption = "Depo"},
                        {.field = "CATEGORY", .caption = "Kategory"},
                        {.field = "AFIYAT", .caption = "A.Fiyat", .format = n},
                        {.field = "SFIYAT", .caption = "S.Fiyat", .format = n},
                        {.field = "adet", .caption = "Adet", .format = n},
                        {.field = "BIRIM", .caption = "Birim"},
                        {.field = "cikan", .caption = "Çıkan", .format = n},
                        {.field = "CMALIYET", .caption = "Maliyet", .format = n},
                        {.field = "TTOPLAM", .caption = "Toplam", .format = n},
                        {.field = "StokKodu", .caption = "StokKodu", .visible = false}},
            .footer = {{"adet", ui::SummaryKind::Sum, n},
                       {"cikan", ui::SummaryKind::Sum, n},
                       {"CMALIYET", ui::SummaryKind::Sum, n},
                       {"TTOPLAM", ui::SummaryKind::Sum, n}},
            .groupSummaries = {{"adet", ui::SummaryKind::Sum, n},
                               {"CMALIYET", ui::SummaryKind::Sum, n},
                               {"TTOPLAM", ui::SummaryKind::Sum, n}},
            .filterRow = true,
            .filterBox = true,
            .runButton = true,
            .printButton = true};
}

}  // namespace

StoksatistabloFrm::StoksatistabloFrm(ui::AppContext& context, QWidget* parent)
    : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Stok Satış Hareket Tablosu"));
    pages = new QTabWidget(this);
    // The list view takes the shared context for its own reads and gets pages as its parent before
    // addTab places it.
    liste = new ui::ListView(context, tableSpec(), pages);
    liste->grid()->setGroupPanelVisible(true);
    // The chart's dimensions and measures use the same field names as the grid columns, because
    // both are filled from stockSalesQuery rows.
    grafik = new ui::RowChart({{"department", "Depo", {}}, {"grup", "Grup", {}}, {"CATEGORY", "Kategori", {}}},
                              {{"adet", "Adet", {}}, {"TTOPLAM", "Toplam", {}}}, pages);
    grafik->setObjectName(QStringLiteral("grafik"));
    pages->addTab(liste, QStringLiteral("Liste"));
    pages->addTab(grafik, QStringLiteral("Chart"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    // The chart is not fed from the grid's rows. After each run it reads the statement again,
    // inside ui::guarded, with the parameters the list shows, through the session of the stored
    // context.
    connect(liste, &ui::ListView::ran, this, [this] {
        ui::guarded(this, [&] {
            grafik->setRows(db::select(context_.session(), stockSalesQuery(liste->shownParameters())));
        });
    });
    resize(1150, 680);
}

// Closing closes the query: the grid and the chart stay empty until "Listele".
void StoksatistabloFrm::hideEvent(QHideEvent* event)
{
    liste->clear();
    grafik->clear();
    ui::FormBase::hideEvent(event);
}

}  // namespace stockreports
