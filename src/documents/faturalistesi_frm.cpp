/*
 * Lists the purchase or the sales invoices of the current branch through the generic document list
 * window. invoiceList describes the grid, its query, the footer and group sums, and the filter
 * row. The constructor chooses the matching entry window and sends creation and deletion to a
 * DocumentService of the same class, asking for confirmation before any deletion. It then tints
 * open invoices, shows the group panel and adds a report button.
 */
#include "documents/faturalistesi_frm.h"

#include "documents/document_lists.h"
#include "documents/documents.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/window_registry.h"

#include <QPushButton>

namespace documents {

namespace {

// Open invoices stand out in the colour of an active caption's gradient.
const QColor kOpenRow(185, 209, 234);

// Any class other than SalesInvoice gets the purchase title. The query lambda holds the context by
// reference and reads the branch code on each run, so the context must outlive the list.
ui::ListSpec invoiceList(ui::AppContext& context, DocumentClass documentClass)
{
    const QString money = QStringLiteral(",0.00;-,0.00");
    // The same three summaries appear in the footer and in every group: a count of account names
    // and the sums of Toplam and KDVTutar.
    const QList<ui::GridSummary> sums{{"HESADI", ui::SummaryKind::Count, "Adet=0"},
                                      {"Toplam", ui::SummaryKind::Sum, money},
                                      {"KDVTutar", ui::SummaryKind::Sum, money}};
    return {
        .name = "grid",
        .title = documentClass == DocumentClass::SalesInvoice ? "Satış Faturaları" : "Alış Faturaları",
        .query = [&context, documentClass](
                     const QVariantMap& params) { return invoicesQuery(documentClass, context.branchCode(), params); },
        .columns = {{.field = "SiraNo", .caption = "Sıra No", .width = 60},
                    {.field = "tarih", .caption = "Tarih", .format = "dd.MM.yyyy", .width = 85},
                    {.field = "fatno", .caption = "Fatura No", .width = 90},
                    {.field = "HESADI", .caption = "Cari Hesap", .width = 200},
                    {.field = "tur", .caption = "Tür", .width = 70},
                    {.field = "Tutar", .caption = "Tutar", .format = money},
                    {.field = "ACK", .caption = "Not", .width = 100},
                    {.field = "Opsiyon", .caption = "Opsiyon"},
                    {.field = "Durum", .caption = "Durum"},
                    {.field = "KASAADI", .caption = "Kasa", .width = 100},
                    {.field = "Toplam", .caption = "Toplam", .format = money},
                    {.field = "KDVTutar", .caption = "KDVTutar", .format = money},
                    {.field = "odemetipi", .caption = "Ödeme Tipi"},
                    {.field = "vadetar", .caption = "Vade Tar.", .format = "dd.MM.yyyy", .width = 85},
                    {.field = "Fno", .caption = "Fno", .visible = false}},
        .footer = sums,
        .groupSummaries = sums,
        .filterRow = true};
}

}  // namespace

FaturalistesiFrm::FaturalistesiFrm(ui::AppContext& context, QWidget* parent)
    : FaturalistesiFrm(context, DocumentClass::PurchaseInvoice, parent)
{
}

SfaturalistesiFrm::SfaturalistesiFrm(ui::AppContext& context, QWidget* parent)
    : FaturalistesiFrm(context, DocumentClass::SalesInvoice, parent)
{
}

// The create and remove lambdas hold the context by reference and build a new service on each
// call, so the AppContext has to live as long as the window does. Removal runs only after the
// confirmation dialog.
FaturalistesiFrm::FaturalistesiFrm(ui::AppContext& context, DocumentClass documentClass, QWidget* parent)
    : ui::DocumentListFrm(context,
                          {.list = invoiceList(context, documentClass),
                           .entryWindow = documentClass == DocumentClass::SalesInvoice ? wn::sfaturadetay_frm
                                                                                       : wn::faturadetay_frm,
                           .create = [&context,
                                      documentClass] { return DocumentService(context.session(), documentClass).create(); },
                           .remove =
                               [&context, documentClass](const QString& key) {
                                   return DocumentService(context.session(), documentClass).remove(key);
                               },
                           .confirmRemove =
                               [](QWidget* parent) {
                                   return ui::dialogs::confirm(
                                       parent, QStringLiteral(
                                                   "Seçili Faturaya ait tüm bilgileri\r\nsilmek istediğinize emin misiniz?"));
                               },
                           .newestAtFoot = true},
                          parent)
{
    list->grid()->setGroupPanelVisible(true);
    // Durum is trimmed before it is compared with kOpen, so a value padded with spaces still gets
    // the open colour; every other row keeps the grid's default colour.
    list->grid()->setRowColour([](const db::Row& row) -> std::optional<QColor> {
        if (row.text("Durum").trimmed() == kOpen)
            return kOpenRow;
        return std::nullopt;
    });
    btnrapor = addButton("btnrapor", QStringLiteral("&Rapor"));
    // The report window opens without the modal options the entry windows use.
    connect(btnrapor, &QPushButton::clicked, this, [] { ui::windows().open(wn::faturarapor_frm); });
    resize(1320, 640);
}

}  // namespace documents
