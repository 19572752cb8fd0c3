/*
 * Shows ledger rows of products in two tabs, each a ui::ListView driven by a ListSpec. The spec
 * names the filters, the function that builds the statement from the filter values, the columns
 * and the footer sums, and the view runs it on its Sorgula button. The movements tab narrows by
 * period, group, product, department and kind and is paged; the waste tab takes two plain dates.
 * The window itself adds only a column chooser, which works on the movements grid, and a lookup
 * reload each time the program shows it.
 */
#include "pricing/urunsorgu_frm.h"

#include "pricing/price_analysis.h"
#include "stockreports/stock_tracking.h"
#include "ui/data_grid.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pricing {

namespace {

// Quantities and amounts share these two format patterns across the columns and footers of both
// tabs.
const QString kQuantity = QStringLiteral("#,##0.##");
const QString kMoney = QStringLiteral(",0.00;-,0.00");

// Describes the movements tab. The view pages its rows and shows a filter row, and the footer's
// Count over StokAdi gives the number of rows beside the five sums.
ui::ListSpec movementSpec()
{
    using F = ui::ListFilter;
    // The lookup filter names grup, urun, depo and islem are the parameter keys
    // productMovementsQuery narrows by, so a rename here must be matched there. The product lookup
    // hands over ADI, the name, because the statement matches products by name. The department and
    // kind lists come from the stock movement look-ups.
    return {.name = "urunhareket",
            .title = "Ürün Hareketleri",
            .filters = {{.kind = F::Kind::Period, .name = "donem", .startsEmpty = true},
                        {.kind = F::Kind::Lookup,
                         .name = "grup",
                         .caption = "Grup",
                         .rows = &productGroupRows,
                         .display = "GRUP",
                         .value = "GRUP"},
                        {.kind = F::Kind::Lookup,
                         .name = "urun",
                         .caption = "Ürün Adı",
                         .rows = &productNameRows,
                         .display = "ADI",
                         .value = "ADI"},
                        {.kind = F::Kind::Lookup,
                         .name = "depo",
                         .caption = "Department",
                         .rows = &stockreports::departmentRows,
                         .display = "DEPARTMENT",
                         .value = "DEPARTMENT"},
                        {.kind = F::Kind::Lookup,
                         .name = "islem",
                         .caption = "işlem Tipi",
                         .rows = &stockreports::movementKindRows,
                         .display = "Islem",
                         .value = "Islem"}},
            .query = &productMovementsQuery,
            .paged = true,
            .columns = {{.field = "tarih", .caption = "Tarih", .format = "dd.MM.yyyy"},
                        {.field = "Saat", .caption = "Saat"},
                        {.field = "Islem", .caption = "Islem"},
                        {.field = "StokAdi", .caption = "Ürün Adı", .width = 180},
                        {.field = "Grup", .caption = "Grup"},
                        {.field = "department", .caption = "Department"},
                        {.field = "Olcu", .caption = "Olcu"},
                        {.field = "Adet", .caption = "Adet", .format = kQuantity},
                        {.field = "Giren", .caption = "Giren", .format = kQuantity},
                        {.field = "Cikan", .caption = "Cikan", .format = kQuantity},
                        {.field = "Zayi", .caption = "Zayi", .format = kQuantity},
                        {.field = "Maliyet", .caption = "Maliyet", .format = kMoney},
                        {.field = "Fiyat", .caption = "Fiyat", .format = kMoney},
                        {.field = "Tutar", .caption = "Tutar", .format = kMoney},
                        {.field = "HESADI", .caption = "Müşteri Adı"},
                        {.field = "adsno", .caption = "Adisyon", .format = "0"},
                        {.field = "hall_name", .caption = "P.O.S."},
                        {.field = "ack", .caption = "Detay"},
                        {.field = "PC_NAME", .caption = "PC_NAME"},
                        {.field = "PC_TARIHI", .caption = "PC_DATE"},
                        {.field = "sube", .caption = "Şube"}},
            .footer = {{"Adet", ui::SummaryKind::Sum, kQuantity},
                       {"Cikan", ui::SummaryKind::Sum, kQuantity},
                       {"Maliyet", ui::SummaryKind::Sum, kMoney},
                       {"Giren", ui::SummaryKind::Sum, kQuantity},
                       {"Tutar", ui::SummaryKind::Sum, kMoney},
                       {"StokAdi", ui::SummaryKind::Count, "0"}},
            .filterRow = true,
            .runButton = true,
            .runCaption = "Sorgula",
            .printButton = true};
}

// Describes the waste tab, which has no lookups and no paging. Its dates go out under mudy and
// sel, the keys productWasteQuery reads, and its footer sums only Maliyet and Tutar.
ui::ListSpec wasteSpec()
{
    using F = ui::ListFilter;
    return {.name = "urunzayi",
            .title = "Zayi Ürün Hareketleri",
            .filters = {{.kind = F::Kind::Date, .name = "mudy", .caption = "Başlangıç Tarihi"},
                        {.kind = F::Kind::Date, .name = "sel", .caption = "Bitiş Tarihi"}},
            .query = &productWasteQuery,
            .columns = {{.field = "tarih", .caption = "Tarih", .format = "dd.MM.yyyy"},
                        {.field = "Saat", .caption = "Saat"},
                        {.field = "StokAdi", .caption = "StokAdi", .width = 180},
                        {.field = "waiter", .caption = "Garson"},
                        {.field = "Islem", .caption = "Islem"},
                        {.field = "Grup", .caption = "Grup"},
                        {.field = "department", .caption = "department"},
                        {.field = "Adet", .caption = "Adet", .format = kQuantity},
                        {.field = "Maliyet", .caption = "Maliyet", .format = kMoney},
                        {.field = "Fiyat", .caption = "Fiyat", .format = kMoney},
                        {.field = "Tutar", .caption = "Tutar", .format = kMoney},
                        {.field = "PC_NAME", .caption = "PC_NAME"}},
            .footer = {{"Maliyet", ui::SummaryKind::Sum, "Mal=0"}, {"Tutar", ui::SummaryKind::Sum, "T=0"}},
            .runButton = true,
            .runCaption = "Sorgula",
            .printButton = true};
}

}  // namespace

UrunsorguFrm::UrunsorguFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent)
{
    setWindowTitle(QStringLiteral("Ürün Hareketleri"));
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    // hareketler is kept as a member so the column chooser and showEvent can reach it; zayilar is
    // not touched after construction.
    hareketler = new ui::ListView(context, movementSpec(), pages);
    zayilar = new ui::ListView(context, wasteSpec(), pages);
    pages->addTab(hareketler, QStringLiteral("Ürün Hareketleri"));
    pages->addTab(zayilar, QStringLiteral("Zayi Ürün Hareketleri"));

    alansec = ui::makeButton(this, "alansec", QStringLiteral("Alan Seç"), 100);
    cikis = ui::makeButton(this, "cikis", QStringLiteral("Çıkış"), 100);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(alansec);
    buttons->addStretch();
    buttons->addWidget(cikis);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    // The column chooser always acts on the movements grid, even while the waste tab is current,
    // and opens just below the button's lower left corner.
    connect(alansec, &QPushButton::clicked, this,
            [this] { hareketler->grid()->showColumnChooser(alansec->mapToGlobal(QPoint(0, alansec->height()))); });
    connect(cikis, &QPushButton::clicked, this, &QWidget::close);
    resize(1200, 700);
}

void UrunsorguFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Each programmatic show reloads the movements tab's lookups, so groups and products added
    // since the last show can be chosen; spontaneous shows keep the loaded lists. The waste tab
    // has only date filters and needs no reload.
    if (!event->spontaneous())
        hareketler->reloadLookups();
}

}  // namespace pricing
