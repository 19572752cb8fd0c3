/*
 * Shows the stock movements of a chosen period and filters in a tabbed form, with a chart tab
 * built from the same query. movementSpec describes the paged list, its lookups and its columns.
 * The constructor wires the list's ran signal and the tab change to fillChart through the shared
 * chartStale_ flag, so the chart is queried only when its tab is showing and the list has run
 * since the last fill. showEvent reloads the lookups and opens the column chooser on each show the
 * program asks for.
 */
#include "stockreports/stokhareket_frm.h"

#include "stockreports/stock_tracking.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/refusals.h"
#include "ui/row_chart.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace stockreports {

namespace {

// Describes the list to ListView: a period filter that starts empty, four lookups whose shown and
// stored values are the same column, the paged movementsQuery, the column layout with its number
// formats, and a footer summing Cikan.
ui::ListSpec movementSpec()
{
    using F = ui::ListFilter;
    // Quantities show up to two decimals and money exactly two, both with digit grouping; the same
    // strings go to the columns and the footer, so totals read like the cells.
    const QString qty = QStringLiteral("#,##0.##");
    const QString money = QStringLiteral("#,##0.00");
    // paged is set, so rows arrive in batches; the chart below does not depend on how many of them
    // are read.
    return {.name = "hareketler",
            .title = "Stok Hareketleri",
            .filters = {{.kind = F::Kind::Period, .name = "donem", .startsEmpty = true},
                        {.kind = F::Kind::Lookup, .name = "grup", .caption = "Grup", .rows = &stockGroupRows,
                         .display = "GRUP", .value = "GRUP"},
                        {.kind = F::Kind::Lookup, .name = "urun", .caption = "Ürün Adı", .rows = &stockItemRows,
                         .display = "ADI", .value = "ADI"},
                        {.kind = F::Kind::Lookup, .name = "depo", .caption = "Department", .rows = &departmentRows,
                         .display = "DEPARTMENT", .value = "DEPARTMENT"},
                        {.kind = F::Kind::Lookup, .name = "islem", .caption = "işlem Tipi", .rows = &movementKindRows,
                         .display = "Islem", .value = "Islem"}},
            .query = &movementsQuery,
            .paged = true,
            .columns = {{.field = "tarih", .caption = "Tarih", .format = "dd.MM.yyyy"},
                        {.field = "Saat", .caption = "Saat"},
                        {.field = "fno", .caption = "Fatura No"},
                        {.field = "Islem", .caption = "Islem"},
                        {.field = "HESADI", .caption = "Müşteri"},
                        {.field = "StokKodu", .caption = "StokKodu"},
                        {.field = "StokAdi", .caption = "StokAdı", .width = 180},
                        {.field = "Grup", .caption = "Grup"},
                        {.field = "department", .caption = "Department"},
                        {.field = "Adet", .caption = "Adet", .format = qty},
                        {.field = "Birim", .caption = "Birim"},
                        {.field = "Giren", .caption = "Giren", .format = qty},
                        {.field = "Olcu", .caption = "Olcu"},
                        {.field = "Cikan", .caption = "Cikan", .format = qty},
                        {.field = "Zayi", .caption = "Zayi", .format = qty},
                        {.field = "Maliyet", .caption = "Maliyet", .format = money},
                        {.field = "Fiyat", .caption = "Fiyat", .format = money},
                        {.field = "Tutar", .caption = "Tutar", .format = money},
                        {.field = "KdvTutari", .caption = "KdvTutari", .format = money},
                        {.field = "ack", .caption = "Not"},
                        {.field = "hall_name", .caption = "P.O.S."},
                        {.field = "tuketim", .caption = "tuketim", .format = "0"},
                        {.field = "uretno", .caption = "Üretim No", .format = "0"},
                        {.field = "adsno", .caption = "Adisyon", .format = "0"},
                        {.field = "PC_NAME", .caption = "PC_NAME"},
                        {.field = "sube", .caption = "Şube"}},
            .footer = {{"Cikan", ui::SummaryKind::Sum, qty}},
            .filterBox = true,
            .runButton = true,
            .runCaption = "Sorgula",
            .printButton = true};
}

}  // namespace

StokhareketFrm::StokhareketFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Stok Hareketleri"));
    pages = new QTabWidget(this);
    // The list owns the filter box and the Sorgula button; fillChart later reads the parameters of
    // its last run through shownParameters.
    liste = new ui::ListView(context, movementSpec(), pages);
    // Two field lists for the chart: the first holds tarih, Grup, department, Islem and StokAdi,
    // the second Tutar, Cikan, Giren, Maliyet and Adet; each entry is field, caption and format,
    // with a date format only for tarih.
    grafik = new ui::RowChart({{"tarih", "Tarih", "dd.MM.yyyy"},
                               {"Grup", "Grup", {}},
                               {"department", "Department", {}},
                               {"Islem", "İşlem", {}},
                               {"StokAdi", "Stok Adı", {}}},
                              {{"Tutar", "Tutar", {}},
                               {"Cikan", "Cikan", {}},
                               {"Giren", "Giren", {}},
                               {"Maliyet", "Maliyet", {}},
                               {"Adet", "Adet", {}}},
                              pages);
    grafik->setObjectName(QStringLiteral("grafik"));
    pages->addTab(liste, QStringLiteral("Liste"));
    pages->addTab(grafik, QStringLiteral("Chart"));
    alansec = ui::makeButton(this, "alansec", QStringLiteral("Alan Seç"), 100);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(alansec);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    connect(alansec, &QPushButton::clicked, this, [this] {
        // The chooser opens just below the button, at the global position of its bottom-left
        // corner.
        liste->grid()->showColumnChooser(alansec->mapToGlobal(QPoint(0, alansec->height())));
    });
    // A new run always makes the chart stale; it is refilled at once only if the chart tab is
    // showing, otherwise when that tab is next chosen.
    connect(liste, &ui::ListView::ran, this, [this] {
        chartStale_ = true;
        if (pages->currentWidget() == grafik)
            fillChart();
    });
    // Switching to the chart refills it only when the list has run since the last fill, so
    // flipping between tabs does not repeat the query.
    connect(pages, &QTabWidget::currentChanged, this, [this] {
        if (pages->currentWidget() == grafik && chartStale_)
            fillChart();
    });
    resize(1200, 700);
}

void StokhareketFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window; only
    // shows the program asks for reload the lookups and open the chooser.
    if (event->spontaneous())
        return;
    // The list's lookup rows are read again on every show the program asks for.
    liste->reloadLookups();
    // The column chooser opens once the window is on show.
    QTimer::singleShot(0, this, [this] {
        // The zero-delay timer fires after the window is on screen; by then it may have been
        // hidden or closed again, so the chooser opens only while it is still visible.
        if (isVisible())
            alansec->click();
    });
}

// The chart sums every row of the list, not only the pages read so far.
void StokhareketFrm::fillChart()
{
    // Cleared first, so an empty or failed fill is not retried on every tab switch until the list
    // runs again.
    chartStale_ = false;
    // With no session, or no parameters because the list has not run yet, the chart is emptied
    // instead of queried.
    if (!context_.hasSession() || liste->shownParameters().isEmpty()) {
        grafik->clear();
        return;
    }
    ui::BusyCursor busy;
    ui::guarded(this, [&] {
        // The query is rebuilt from the parameters of the list's last run and its full result is
        // read at once, under the busy cursor and inside ui::guarded.
        grafik->setRows(db::select(context_.session(), movementsQuery(liste->shownParameters())));
    });
}

}  // namespace stockreports
