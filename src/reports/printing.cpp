/*
 * Sends a rendered document to a printer page by page, in full-page coordinates so that the
 * document's own margins apply. Each document page after the first sets its own page layout before
 * newPage(), so pages of different sizes print at their own size.
 */
#include "reports/printing.h"

#include "reports/exporters.h"
#include "reports/page_painter.h"

#include <QPainter>
#include <QPrinter>

namespace reports {

bool printDocument(const Document& doc, QPrinter& printer, QString* error)
{
    printer.setFullPage(true);
    if (!doc.pages.empty())
        printer.setPageLayout(pageLayoutFor(doc.pages.front().size));
    const QPageRanges ranges = printer.pageRanges();
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("Yazıcı açılamadı");
        return false;
    }
    PagePainter pp(doc);
    // Printer dots per inch over 25.4 gives dots per millimetre, e.g. 1200 dpi gives about 47.2.
    const double k = printer.resolution() / 25.4;
    bool first = true;
    for (int i = 0; i < doc.pageCount(); ++i) {
        // Page ranges are 1-based; an empty set prints every page.
        if (!ranges.isEmpty() && !ranges.contains(i + 1))
            continue;
        if (!first) {
            // The layout is set before newPage() so that the new page takes it up; the first page
            // uses the layout set before begin().
            printer.setPageLayout(pageLayoutFor(doc.pages[size_t(i)].size));
            printer.newPage();
        }
        first = false;
        pp.paint(painter, i, k);
    }
    painter.end();
    return true;
}

}  // namespace reports
