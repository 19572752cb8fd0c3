#pragma once

#include "reports/page_model.h"

#include <QString>
#include <memory>
#include <vector>

class QPageLayout;
class QSizeF;

// Phase two of rendering: pages -> PDF, a printer, or a spreadsheet.
namespace reports {

bool writePdf(const Document& doc, const QString& path, QString* error = nullptr);

// A PDF written a page at a time, as the layout finishes each page (see
// LayoutOptions::pageDone): the file is the one writePdf() makes of the
// whole document, without the whole document in memory.
class PdfPageWriter {
public:
    PdfPageWriter(const QString& path, const QString& title);
    ~PdfPageWriter();
    // Paints page `page` of `doc` as the next page of the file.
    void add(const Document& doc, int page);
    // Closes the file; false (and `error`) when it could not be written.
    bool finish(QString* error = nullptr);

private:
    struct State;
    std::unique_ptr<State> s_;
};
// The page layout of a page of `mm` (portrait or landscape, no margins).
QPageLayout pageLayoutFor(const QSizeF& mm);

// The report as a grid for spreadsheets: every printed band becomes one row
// per line of objects, every object a cell in the column of its left edge.
// Page headers print once, page footers and repeated headers not at all.
struct SheetCell {
    QString text;
    QVariant value;  // raw value of a lone field
    QString format;
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft;
};
struct Sheet {
    std::vector<std::vector<SheetCell>> rows;  // cells by column (empty text: none)
    std::vector<double> columnWidths;          // mm
};
Sheet sheetOf(const Document& doc);

bool writeXlsx(const Document& doc, const QString& path, QString* error = nullptr);
// Semicolon-separated, UTF-8 with a byte-order mark (what Turkish Excel opens).
bool writeCsv(const Document& doc, const QString& path, QString* error = nullptr);

// By the file's suffix: .pdf, .xlsx or .csv.
bool writeFile(const Document& doc, const QString& path, QString* error = nullptr);

}  // namespace reports
