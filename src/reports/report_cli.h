#pragma once

#include "db/query.h"

#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace reports {

class Report;

// The command line of scheduled reports:
//   manager-report [options] TEMPLATE OUTPUT.pdf|.xlsx|.csv
// renders reports/TEMPLATE.fr3 without a display. `arguments` includes the
// program name first (as QCoreApplication::arguments()). Needs a
// QGuiApplication (fonts); returns the process exit code.
int runReportCommand(const QStringList& arguments);

// Subsystems add their report datasets here, so that a scheduled run sees the
// same names as the windows. An installer gets the command line's parameters
// (--param NAME=VALUE), the same set a window's filters give.
using DatasetInstaller = std::function<void(Report&, const QVariantMap& params)>;
void addCommandLineDatasets(DatasetInstaller installer);

// A dataset whose statement a service builds from the parameters (a list
// window's statement): the window prints it with its filters' parameters, a
// scheduled run with those of its command line.
struct ParameterDataset {
    QString owner;
    QString name;
    std::function<db::Query(const QVariantMap& params)> query;
};
void addCommandLineDataset(ParameterDataset dataset);

}  // namespace reports
