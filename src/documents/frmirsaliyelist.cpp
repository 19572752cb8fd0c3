/*
 * Sets up the purchase waybill list on the shared document list form. The list spec gives the
 * columns, footer count and sum, and filter row. irs_key identifies the row that is opened or
 * deleted. Creating and deleting go through a DocumentService of the waybill class, built on each
 * call from the context's current session.
 */
#include "documents/frmirsaliyelist.h"

#include "documents/document_lists.h"
#include "documents/documents.h"
#include "ui/dialogs.h"
#include "ui/window_registry.h"

#include <QPushButton>

namespace documents {

namespace {

// irs_key is listed but hidden because keyField reads it from each row. The Toplam column and its
// footer sum share one money pattern, so amounts and the total print alike.
ui::ListSpec waybillList()
{
    const QString money = QStringLiteral(",0.00;-,0.00");
    return {.name = "grid",
            .title = "Irsaliye Listesi",
            .query = &waybillsQuery,
            .columns = {{.field = "sira", .caption = "I_ID", .width = 60},
                        {.field = "irsno", .caption = "Irs.NO", .width = 90},
                        {.field = "HESADI", .caption = "Cari Hesap", .width = 220},
                        {.field = "tur", .caption = "Tür", .width = 80},
                        {.field = "Tarih", .caption = "Tarih", .format = "dd.MM.yyyy", .width = 85},
                        {.field = "saat", .caption = "Saat", .width = 70},
                        {.field = "Toplam", .caption = "Toplam", .format = money, .width = 100},
                        {.field = "irs_key", .caption = "irs_key", .visible = false}},
            .footer = {{"HESADI", ui::SummaryKind::Count, "Adet=0"}, {"Toplam", ui::SummaryKind::Sum, money}},
            .filterRow = true};
}

}  // namespace

FrmIrsaliyeList::FrmIrsaliyeList(ui::AppContext& context, QWidget* parent)
    : ui::DocumentListFrm(
          context,
          {.list = waybillList(),
           .keyField = QStringLiteral("irs_key"),
           .entryWindow = wn::irsaliyelist_frm,
           .create = [&context] { return DocumentService(context.session(), DocumentClass::Waybill).create(); },
           .remove =
               [&context](const QString& key) {
                   // Both lambdas capture the context by reference, so the context must outlive
                   // this window.
                   return DocumentService(context.session(), DocumentClass::Waybill).remove(key);
               },
           .confirmRemove =
               [](QWidget* parent) {
                   // The question names the selected waybill and everything tied to it, as the
                   // remove callback deletes by that key.
                   return ui::dialogs::confirm(
                       parent,
                       QStringLiteral("Seçili Irsaliye ye ait tüm bilgileri\r\nsilmek istediğinize emin misiniz?"));
               },
           .newestAtFoot = true,
           .closeCaption = QStringLiteral("Kapat"),
           .removeCaption = QStringLiteral("Sil")},
          parent)
{
    // Rapor is added after the base buttons. It opens the waybill report through the window
    // registry and passes nothing about the selected row.
    btnrapor = addButton("btnrapor", QStringLiteral("Rapor"));
    connect(btnrapor, &QPushButton::clicked, this, [] { ui::windows().open(wn::irsaliyerapor_frm); });
    resize(860, 560);
}

}  // namespace documents
