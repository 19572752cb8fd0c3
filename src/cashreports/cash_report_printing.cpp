/*
 * Prints a cash report and releases its datasets afterwards. printCashReport first defines the
 * report's datasets for the period and desk under the owner of the report's scope. It then builds
 * one print request: the first name in report.datasets becomes the main dataset and query, and
 * every further name rides along in more. closeDatasets later closes everything registered under
 * that same owner.
 */
#include "cashreports/cash_report_printing.h"

#include "cashreports/cash_reports.h"
#include "reports/report.h"
#include "ui/busy_cursor.h"
#include "ui/list_view.h"

namespace cashreports {

bool printCashReport(QWidget* window, db::Session* session, const CashReport& report, const core::Period& period,
                     const QString& desk)
{
    ui::BusyCursor busy;
    defineDatasets(reports::mudy().datasets(), session, report, period, desk);
    ui::ReportRequest request{.owner = ownerOf(report.scope),
                              .dataset = {},
                              .reportTemplate = report.reportTemplate,
                              .query = {},
                              .params = period.params(),
                              .rows = std::nullopt,
                              .more = {}};
    // Only desk-scoped reports receive the desk, as parameter "hes", beside the period's
    // parameters.
    if (report.scope == Scope::Desk)
        request.params.insert(QStringLiteral("hes"), desk);
    for (const QString& name : report.datasets) {
        const db::Query query = queryFor(*datasetNamed(name), period, desk);
        if (request.dataset.isEmpty()) {
            request.dataset = name;
            request.query = query;
        } else {
            request.more.append({name, query, std::nullopt});
        }
    }
    return ui::printReport(window, request);
}

void closeDatasets(Scope scope)
{
    auto& registry = reports::mudy().datasets();
    const QString owner = ownerOf(scope);
    // The period dataset is rows in memory and stays until the next report.
    for (const reports::DatasetEntry* entry : registry.entriesOf(owner))
        registry.close(owner, entry->name);
}

}  // namespace cashreports
