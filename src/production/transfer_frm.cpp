/*
 * The list of transfer headers. headerList describes the grid over Q_TRANSFER_ID, with Toplam
 * summed in the footer. DocumentListFrm shows the list keyed by MD_ID and opens the transfer
 * detail window for a row. Its create step inserts a header for the current user and returns the
 * new number as text, which becomes the key that window is opened with.
 */
#include "production/transfer_frm.h"

#include "core/window_names.h"
#include "production/transfers.h"

namespace production {

namespace {

ui::ListSpec headerList()
{
    return {.name = "ID",
            .title = "Stok Transfer Işlemleri",
            .query = &TransferService::headersQuery,
            .columns = {{.field = "MD_ID", .caption = "Transfer No", .width = 90},
                        {.field = "MDY", .caption = "User", .width = 140},
                        {.field = "Toplam", .caption = "Toplam", .format = "#,##0.00", .width = 110},
                        {.field = "tarih", .caption = "Tarih", .format = "dd.MM.yyyy", .width = 100},
                        {.field = "saat", .caption = "Saat", .width = 80}},
            .footer = {{"Toplam", ui::SummaryKind::Sum, "#,##0.00"}},
            .filterRow = true};
}

}  // namespace

TransferFrm::TransferFrm(ui::AppContext& context, QWidget* parent)
    : ui::DocumentListFrm(
          context,
          {.list = headerList(),
           .keyField = "MD_ID",
           .entryWindow = wn::transfer_detay_frm,
           .create =
               [&context] {
                   // `context` is captured by reference, so it must live as long as this window
                   // does.
                   return QString::number(TransferService(context.session()).createHeader(context.currentUser()));
               },
           .newestAtFoot = true,
           .addCaption = "Ekle",
           .closeCaption = "Çıkış"},
          parent)
{
    resize(620, 560);
}

}  // namespace production
