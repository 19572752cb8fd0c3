#pragma once

// A template a window asked the report printer for, rendered the way the
// program prints it: its datasets defined from the request's statements, the
// request's parameters set, the template read from the source tree's
// reports folder.
#include "reports/report.h"
#include "ui/list_view.h"

#include <QtTest>

namespace testsupport {

inline reports::Document renderRequest(db::Session& session, const ui::ReportRequest& r)
{
    reports::Report printout;
    printout.setSession(&session);
    printout.setTemplateFolders({qEnvironmentVariable("MANAGER_SOURCE_DIR") + "/reports"});
    printout.datasets().define(r.owner, r.dataset, r.query, &session);
    for (const ui::ReportDataset& more : r.more) {
        if (more.rows)
            printout.datasets().setRows(r.owner, more.name, *more.rows);
        else
            printout.datasets().define(r.owner, more.name, more.query, &session);
    }
    printout.setCaller(r.owner);
    for (auto it = r.params.cbegin(); it != r.params.cend(); ++it)
        printout.setParameter(it.key(), it.value());
    if (!printout.load(r.reportTemplate))
        qWarning() << "template not loaded:" << r.reportTemplate;
    return printout.render();
}

}  // namespace testsupport
