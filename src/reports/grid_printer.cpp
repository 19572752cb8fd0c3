/*
 * Turns a grid print job into a GridTable and prints it. printGrid loads the table into a Report
 * through loadGrid, then either shows the preview or renders once and prints through the system
 * dialog, showing any print error in a dialog.
 */
#include "reports/grid_printer.h"

#include "reports/exporters.h"
#include "reports/preview_window.h"
#include "reports/printing.h"
#include "reports/report.h"
#include "ui/dialogs.h"

#include <QPrintDialog>
#include <QPrinter>

namespace reports {

GridTable gridTableOf(const ui::GridPrintJob& job)
{
    GridTable table;
    table.title = job.title;
    table.captions = job.captions;
    table.widths = job.widths;
    table.alignments = job.alignments;
    table.rows = job.rows;
    table.footer = job.footer;
    table.filter = job.filter;
    return table;
}

void printGrid(QWidget* parent, const GridTable& grid, bool preview)
{
    Report report;
    loadGrid(report, grid);
    if (preview) {
        showPreview(parent, report);
        return;
    }
    const Document doc = report.render();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(grid.title);
    QPrintDialog dialog(&printer, parent);
    // The dialog's page range comes from the rendered document, so rendering has to happen before
    // the dialog opens.
    dialog.setMinMax(1, doc.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!printDocument(doc, printer, &error))
        ui::dialogs::error(parent, error);
}

}  // namespace reports
