#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

namespace reports {

class Report;

// What a grid hands to the grid printer: its visible columns as shown, the
// rows after filtering and sorting (display texts), and the footer sums.
struct GridTable {
    QString title;
    QString filter;  // the grid's filter as text, printed under the title
    QStringList captions;
    QList<int> widths;  // pixels on screen (the printout sizes columns by their texts)
    QList<Qt::Alignment> alignments;
    QList<QStringList> rows;
    QStringList footer;  // per column, may be empty
};

// How a grid goes onto A4: each column as wide as its longest text (the
// caption and the footer included), portrait when that fits, landscape
// otherwise. A table still too wide is printed smaller (down to 6 points), and
// if that is not enough its widest columns share the rest of the page and
// wrap their texts, so that dates, times and amounts are never cut.
struct GridLayout {
    QList<double> widths;  // mm, one per caption
    QList<bool> wrapped;   // the column's texts wrap
    double fontSize = 8;   // points
    bool landscape = false;
};
GridLayout layoutGrid(const GridTable& grid);

// The grid as a tabular template over an in-memory dataset "grid", loaded
// into `report` (header repeated on every page, footer under the last row).
void loadGrid(Report& report, const GridTable& grid);
QString gridTemplateText(const GridTable& grid);

}  // namespace reports
