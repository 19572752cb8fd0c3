/*
 * Builds the invoice report window on the shared report form. The account picker lists accounts by
 * name and matches on HESADI, and the grid is filled by invoiceReportQuery once checkInvoiceReport
 * lets the request through.
 */
#include "documents/faturarapor_frm.h"

#include "documents/document_lists.h"

namespace documents {

FaturaraporFrm::FaturaraporFrm(ui::AppContext& context, QWidget* parent)
    : DocumentReportFrm(context,
                        {.title = QStringLiteral("Fatura Raporları"),
                         .owner = QStringLiteral("faturarapor_frm"),
                         .dataset = QStringLiteral("faturalardetails"),
                         .reportTemplate = QStringLiteral("faturalar_detay"),
                         .accounts = &accountsByNameQuery,
                         .accountColumn = QStringLiteral("HESADI"),
                         .accountColumns = {QStringLiteral("HESADI"), QStringLiteral("HESNO"), QStringLiteral("Grup")},
                         .check = &checkInvoiceReport,
                         .query = &invoiceReportQuery,
                         .printCaption = QStringLiteral("&Listele"),
                         .closeCaption = QStringLiteral("&Çıkış")},
                        parent)
{
    // btnprint and btnclose are the base's buttons, captioned from printCaption and closeCaption.
    // These members only point at them, so they can be set only after the base constructor has
    // run.
    btnlistele = btnprint;
    btncikis = btnclose;
}

}  // namespace documents
