// manager-report: renders a report template headless (scheduled reports).
#include "cashreports/cash_reports.h"
#include "core/process_setup.h"
#include "foodcost/food_cost_report.h"
#include "reportcentre/report_centre.h"
#include "reports/report_cli.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // Fonts need a GUI application; without a display use the offscreen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    core::prepareProcess();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("manager-report"));
    // The report centre's reports print by their template names.
    reportcentre::addCommandLineDatasets();
    // The cash reports after them: a cash template reads its own "adisrapor".
    cashreports::addCommandLineDatasets();
    // The food-cost variance of a department between two counts.
    foodcost::addCommandLineDatasets();
    return reports::runReportCommand(QGuiApplication::arguments());
}
