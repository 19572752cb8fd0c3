/*
 * Connects the variance report to the command-line report runner and turns a finished
 * VarianceReport into that runner's datasets. addCommandLineDatasets registers a callback that
 * builds a VarianceRequest from the runner's parameters, runs FoodCostService and hands the result
 * to installDatasets. installDatasets stores the six row sets under kOwner, using the same dataset
 * names the window's printout uses, so one template serves both.
 */
#include "foodcost/food_cost_report.h"

#include "reports/dataset_registry.h"
#include "reports/report.h"
#include "reports/report_cli.h"

#include <stdexcept>

namespace foodcost {

void addCommandLineDatasets()
{
    reports::addCommandLineDatasets([](reports::Report& report, const QVariantMap& params) {
        // The callback is offered every report the runner prints, so it acts only on this template
        // (compared case-insensitively) and only when the report has a session to query.
        if (report.templateName().compare(kTemplate, Qt::CaseInsensitive) != 0 || !report.session())
            return;
        FoodCostService service(*report.session());
        VarianceRequest request;
        request.department = params.value(QStringLiteral("depo")).toString();
        request.openingCount = params.value(QStringLiteral("acilis")).toString();
        request.closingCount = params.value(QStringLiteral("kapanis")).toString();
        bool ok = false;
        const double percent = params.value(QStringLiteral("oran")).toString().toDouble(&ok);
        if (ok)
            request.priceJumpPercent = percent;
        // The newest two counts are chosen only when both numbers are absent. If just one is
        // given, the other stays empty and run refuses the request.
        if (request.openingCount.isEmpty() && request.closingCount.isEmpty()) {
            const auto marks = service.counts(request.department);
            // With fewer than two counts both numbers stay empty, and run's refusal message
            // becomes the exception below.
            if (marks.size() >= 2) {
                request.closingCount = marks[0].number;
                request.openingCount = marks[1].number;
            }
        }
        const VarianceAnswer answer = service.run(request);
        if (!answer.ok())
            throw std::runtime_error(answer.message.toStdString());
        installDatasets(report.datasets(), answer.report);
    });
}

void installDatasets(reports::DatasetRegistry& registry, const VarianceReport& report)
{
    const QString& owner = kOwner;
    registry.setRows(owner, QStringLiteral("tmkalem"), itemRows(report));
    registry.setRows(owner, QStringLiteral("tmgrup"), groupRows(report));
    registry.setRows(owner, QStringLiteral("tmdenklik"), tieRows(report));
    registry.setRows(owner, QStringLiteral("tmhesaplanamayan"), unconvertibleRows(report));
    registry.setRows(owner, QStringLiteral("tmrecetesiz"), unrecipedRows(report));
    registry.setRows(owner, QStringLiteral("tmfiyat"), priceJumpRows(report));
}

}  // namespace foodcost
