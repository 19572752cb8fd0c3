/*
 * Builds the waybill report window on the shared report form. Accounts are listed and matched by
 * code (HESNO) rather than by name. Its print button is named btnyazdir and captioned Yazdır.
 */
#include "documents/irsaliyerapor_frm.h"

#include "documents/document_lists.h"

namespace documents {

IrsaliyeraporFrm::IrsaliyeraporFrm(ui::AppContext& context, QWidget* parent)
    : DocumentReportFrm(context,
                        {.title = QStringLiteral("Irsaliye Raporları"),
                         .owner = QStringLiteral("irsaliyerapor_frm"),
                         .dataset = QStringLiteral("irsaliyerapor"),
                         .reportTemplate = QStringLiteral("irsaliye_detay"),
                         .accounts = &accountsByCodeQuery,
                         .accountColumn = QStringLiteral("HESNO"),
                         .accountColumns = {QStringLiteral("HESNO"), QStringLiteral("HESADI")},
                         .check = &checkWaybillReport,
                         .query = &waybillReportQuery,
                         .printName = "btnyazdir",
                         .printCaption = QStringLiteral("Yazdır")},
                        parent)
{
    // Only printName and printCaption are given here, with no close caption unlike the invoice
    // report, so only the print button gets a member alias.
    btnyazdir = btnprint;
}

}  // namespace documents
