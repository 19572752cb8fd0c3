/*
 * Prints or previews a GridPrintJob as a paged table of captions, rows and an optional footer row.
 * A process-wide hook set through setGridPrinter takes over printGrid completely. Without a hook,
 * printGrid opens Qt's print or preview dialog and hands the printer to paintGridJob. paintGridJob
 * sizes each column to its widest text, shrinks the fonts when the table is wider than the page,
 * and draws the title once. It repeats the caption row at the top of every page, numbers each page
 * in its bottom-right corner and returns the number of pages drawn.
 */
#include "ui/grid_print.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace ui {

namespace {

// A function-local static, so the hook exists on first use; an empty std::function means no hook
// is installed.
GridPrinter& installed()
{
    static GridPrinter printer;
    return printer;
}

}  // namespace

// Installing an empty function brings back the built-in dialogs.
void setGridPrinter(GridPrinter printer)
{
    installed() = std::move(printer);
}

bool hasGridPrinter()
{
    return bool(installed());
}

void printGrid(QWidget* parent, const GridPrintJob& job, bool preview)
{
    // An installed hook gets the parent, the job and the preview flag and does all the work;
    // nothing below runs.
    if (installed()) {
        installed()(parent, job, preview);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.title);
    if (preview) {
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setWindowTitle(job.title);
        // The preview dialog emits paintRequested whenever it needs its pages, so the job is
        // painted afresh each time; `job` is captured by reference and outlives exec().
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&job](QPrinter* p) { paintGridJob(*p, job); });
        dialog.exec();
        return;
    }
    QPrintDialog dialog(&printer, parent);
    // Pages are painted only when the user accepts the dialog.
    if (dialog.exec() == QDialog::Accepted)
        paintGridJob(printer, job);
}

int paintGridJob(QPagedPaintDevice& device, const GridPrintJob& job)
{
    QPainter p;
    // When the painter cannot start on the device, no page counts as printed and 0 is returned.
    if (!p.begin(&device))
        return 0;
    const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // Only the paint rectangle's size is used; all drawing is laid out from (0,0).
    const QRect area(0, 0, page.width(), page.height());

    QFont body(QStringLiteral("Sans Serif"), 8);
    QFont bold = body;
    bold.setBold(true);
    // Converts 96-dpi screen pixels to device pixels: at 600 dpi this is 6.25, so pad is
    // int(18.75) = 18.
    const double screenToPage = device.logicalDpiX() / 96.0;
    const int pad = int(3 * screenToPage);

    // Each column as wide as its longest text (caption and footer included);
    // a table wider than the page is scaled down to it.
    const QFontMetrics bodyMetrics(body, &device), boldMetrics(bold, &device);
    QList<int> widths;
    int total = 0;
    for (int i = 0; i < job.captions.size(); ++i) {
        int w =
            qMax(boldMetrics.horizontalAdvance(job.captions[i]), boldMetrics.horizontalAdvance(job.footer.value(i)));
        for (const QStringList& row : job.rows)
            w = qMax(w, bodyMetrics.horizontalAdvance(row.value(i)));
        w += 2 * pad + 2;  // the padding and the cell lines
        widths << w;
        total += w;
    }
    const int room = 2 * pad + 2;
    const int rooms = room * int(widths.size());
    // Each column keeps `room` (padding plus lines) and only its text part shrinks. Example: page
    // 1000, four columns with room 40 (rooms 160), total 1400: scale = 840 / 1240 ≈ 0.677, and a
    // 400-wide column becomes 40 + int(360 × 0.677) = 283. With a page no wider than `rooms`,
    // nothing is scaled.
    if (total > area.width() && area.width() > rooms) {
        // The texts shrink with the print; the padding stays.
        const double scale = double(area.width() - rooms) / (total - rooms);
        body.setPointSizeF(body.pointSizeF() * scale);
        bold.setPointSizeF(bold.pointSizeF() * scale);
        for (int& w : widths)
            w = room + int((w - room) * scale);
    }

    QFont titleFont(QStringLiteral("Sans Serif"), 12);
    titleFont.setBold(true);
    p.setFont(body);
    // The line height comes from the body font after any scaling, so shrunk text also gives
    // shorter rows.
    const int line = int(QFontMetrics(body, &device).height() * 1.35);

    int pages = 1;
    int y = 0;
    // Draws one row at the current y and moves y down one line. Caption cells get a grey fill and
    // always align left. Each text is elided to its cell with the painter's current font.
    auto drawCells = [&](const QStringList& texts, bool header) {
        int x = 0;
        for (int i = 0; i < widths.size(); ++i) {
            const QRect cell(x, y, widths[i], line);
            if (header)
                p.fillRect(cell, QColor(230, 230, 230));
            p.drawRect(cell);
            const Qt::Alignment a = header ? Qt::AlignLeft : job.alignments.value(i, Qt::AlignLeft);
            p.drawText(
                cell.adjusted(pad, 0, -pad, 0), int((a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                QFontMetrics(p.font(), &device).elidedText(texts.value(i), Qt::ElideRight, cell.width() - 2 * pad));
            x += widths[i];
        }
        y += line;
    };
    auto pageFooter = [&] {
        p.setFont(body);
        // The page number goes in the last line of the page, right-aligned.
        p.drawText(QRect(0, area.height() - line, area.width(), line), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(pages));
    };
    auto header = [&] {
        p.setFont(bold);
        drawCells(job.captions, true);
        p.setFont(body);
    };

    // A zero-width pen is cosmetic, so cell lines stay one device pixel wide at any resolution.
    p.setPen(QPen(Qt::black, 0));
    if (!job.title.isEmpty()) {
        p.setFont(titleFont);
        const int h = int(QFontMetrics(titleFont, &device).height() * 1.6);
        p.drawText(QRect(0, 0, area.width(), h), Qt::AlignLeft | Qt::AlignVCenter, job.title);
        y += h;
    }
    header();
    // Two lines are kept free at the foot of each page, one of which takes the page number.
    const int bottom = area.height() - line * 2;
    for (const QStringList& row : job.rows) {
        // A row that would cross `bottom` first numbers the current page, then starts a new one
        // with the captions repeated. The title appears only on the first page.
        if (y + line > bottom) {
            pageFooter();
            device.newPage();
            ++pages;
            y = 0;
            header();
        }
        drawCells(row, false);
    }
    bool anyFooter = false;
    for (const QString& f : job.footer)
        anyFooter = anyFooter || !f.isEmpty();
    // The footer row is drawn in bold only when at least one of its texts is non-empty. If it
    // moves to a new page, no captions are repeated there.
    if (anyFooter) {
        if (y + line > bottom) {
            pageFooter();
            device.newPage();
            ++pages;
            y = 0;
        }
        p.setFont(bold);
        drawCells(job.footer, false);
    }
    pageFooter();
    p.end();
    return pages;
}

}  // namespace ui
