/*
 * Sets up the list of waste, consumption and staff-meal documents on top of the shared document
 * list window. The list reads WasteService::documentsQuery, and creating, deleting and confirming
 * are passed as callbacks that work on the document number, with zayidetay_frm named as the window
 * that opens a document.
 */
#include "inventory/zayiliste_frm.h"

#include "inventory/waste.h"
#include "core/window_names.h"
#include "ui/dialogs.h"

namespace inventory {

namespace {

ui::ListSpec documentList()
{
    return {.name = "grid",
            .title = "Tüketim & Zayi Işleme",
            .query = &WasteService::documentsQuery,
            .columns = {{.field = "SiraNo", .caption = "SiraNo", .width = 70},
                        {.field = "Fno", .caption = "Fno", .visible = false},
                        {.field = "tarih", .caption = "Tarih", .format = "dd.MM.yyyy", .width = 110},
                        {.field = "emp", .caption = "Personel", .width = 180}},
            .filterRow = true};
}

}  // namespace

ZayilisteFrm::ZayilisteFrm(ui::AppContext& context, QWidget* parent)
    : ui::DocumentListFrm(
          context,
          {.list = documentList(),
           .entryWindow = wn::zayidetay_frm,
           .create = [&context] { return WasteService(context.session()).createDocument(context.currentUser()); },
           .remove =
               [&context](const QString& number) {
                   WasteService(context.session()).deleteDocument(number);
                   // deleteDocument returns no outcome, so once it returns the removal is always
                   // reported as done.
                   return core::Outcome::done();
               },
           .confirmRemove =
               [](QWidget* parent) {
                   return ui::dialogs::ask(
                       parent, kWasteCaption,
                       QStringLiteral("Seçili Zayi Tüketime ait tüm bilgileri\r\nsilmek istediğinize emin misiniz?"),
                       ui::Icon::Information);
               }},
          parent)
{
    resize(560, 600);
}

}  // namespace inventory
