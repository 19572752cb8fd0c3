/*
 * Builds the purchase waybill entry window as the invoice detail window run with a waybill layout.
 * The document class, header and line layouts, grid columns, save caption and takeBack flag are
 * what it sets. FaturadetayFrm does the rest with them.
 */
#include "documents/irsaliyelist_frm.h"

namespace documents {

namespace {

// Columns given no width keep the column struct's default. The quantity, measure, price and amount
// columns share one money pattern.
EntryLayout waybill()
{
    const QString money = QStringLiteral(",0.00;-,0.00");
    EntryLayout l;
    l.documentClass = DocumentClass::Waybill;
    l.title = QStringLiteral("Alış Irsaliyesi Giriş Detay Değişiklik");
    l.gridTitle = QStringLiteral("Alış Irsaliyesi");
    l.header = HeaderLayout::waybill();
    l.line = LineLayout::waybill();
    l.columns = {{.field = "S_ID", .caption = "Sıra", .width = 60},
                 {.field = "StokKodu", .caption = "StokKodu", .width = 80},
                 {.field = "StokAdi", .caption = "StokAdı", .width = 220},
                 {.field = "department", .caption = "Department", .width = 100},
                 {.field = "Adet", .caption = "Adet", .format = money},
                 {.field = "Birim", .caption = "Birim"},
                 {.field = "BIRIMMIK", .caption = "Miktar", .format = money},
                 {.field = "Olcu", .caption = "Ölçü"},
                 {.field = "Fiyat", .caption = "Fiyat", .format = money},
                 {.field = "Kdv", .caption = "Kdv"},
                 {.field = "Tutar", .caption = "Tutar", .format = money}};
    l.saveCaption = QStringLiteral("&Tamam F10");
    // takeBack is switched on here for the waybill window, alongside the save caption above.
    l.takeBack = true;
    return l;
}

}  // namespace

// The window adds nothing of its own; all its behaviour comes from the layout built by waybill().
IrsaliyelistFrm::IrsaliyelistFrm(ui::AppContext& context, QWidget* parent) : FaturadetayFrm(context, waybill(), parent)
{
}

}  // namespace documents
