/*
 * Fits a grid onto A4 and expresses it as template text for the report engine. layoutGrid measures
 * each column's longest text, picks portrait or landscape, then shrinks the font and finally caps
 * the widest columns. gridTemplateText turns that layout into a title section, a table and a page
 * footer. loadGrid hands the rows to the report as an in-memory dataset whose columns c0, c1, …
 * match the column names written into the template, then loads the text.
 */
#include "reports/grid_table.h"

#include "reports/page_painter.h"
#include "reports/report.h"
#include "reports/template_parser.h"

#include <algorithm>
#include <numeric>

namespace reports {

namespace {

// The same name serves as the dataset's owner and as the report's caller in loadGrid.
const QString kOwner = QStringLiteral("grid printer");
const QString kDataset = QStringLiteral("grid");
const QString kFontFamily = QStringLiteral("DejaVu Sans");
constexpr double kFontSize = 8;
constexpr double kSmallestFontSize = 6;
constexpr double kPortraitWidth = 190;  // A4 less the margins, mm
constexpr double kLandscapeWidth = 277;
constexpr double kCellPadding = 0.8;  // the table cells' own padding, each side
constexpr double kSlack = 0.8;        // room for rounding on the way to the printer
// Floor for every column width, in mm, whatever its text.
constexpr double kNarrowest = 6;

}  // namespace

GridLayout layoutGrid(const GridTable& grid)
{
    TextMeasurer measure;
    const TextStyle body{kFontFamily, kFontSize, false, false, false};
    const TextStyle bold{kFontFamily, kFontSize, true, false, false};
    // The width of "W" serves as a per-character upper bound, so rows that cannot beat the current
    // best are never measured.
    const double widest = measure.width(body, QStringLiteral("W"));
    const int columns = int(grid.captions.size());

    // The longest text of each column, the caption and the footer included.
    QList<double> text;
    for (int i = 0; i < columns; ++i) {
        double best = qMax(measure.width(bold, grid.captions[i]), measure.width(bold, grid.footer.value(i)));
        for (const QStringList& row : grid.rows) {
            // A row shorter than the captions counts as empty in the missing columns.
            const QString& t = i < row.size() ? row[i] : QString();
            // With "W" 2 mm wide and a best of 20 mm, a 10-character text (at most 20 mm) is
            // skipped.
            if (t.size() * widest <= best)  // cannot be wider than what was found
                continue;
            best = qMax(best, measure.width(body, t));
        }
        text << best;
    }
    auto widthsAt = [&](double fontSize) {
        QList<double> w;
        for (double t : text)
            w << qMax(kNarrowest, t * fontSize / kFontSize + 2 * kCellPadding + kSlack);
        return w;
    };
    auto sum = [](const QList<double>& w) { return std::accumulate(w.begin(), w.end(), 0.0); };

    GridLayout layout;
    layout.widths = widthsAt(kFontSize);
    layout.wrapped = QList<bool>(columns, false);
    double total = sum(layout.widths);
    // Landscape is chosen only when the portrait width of 190 mm is exceeded. The target then
    // becomes 277 mm.
    layout.landscape = total > kPortraitWidth;
    const double page = layout.landscape ? kLandscapeWidth : kPortraitWidth;
    if (total <= page)
        return layout;

    // Too wide for the page: a smaller print first, down to a size still easy
    // to read.
    layout.fontSize = qMax(kSmallestFontSize, kFontSize * page / total);
    layout.widths = widthsAt(layout.fontSize);
    total = sum(layout.widths);
    // Padding, slack and the 6 mm floor do not shrink with the font, so the smaller print can
    // still overflow. The epsilon absorbs rounding.
    if (total <= page + 1e-6)
        return layout;

    // Still too wide: the widest columns share what the others leave and wrap
    // their texts; the narrow ones (dates, times, amounts) stay whole.
    QList<double> sorted = layout.widths;
    std::sort(sorted.begin(), sorted.end());
    // Walks the widths from narrowest up. Each column that fits in an equal share of what is left
    // keeps its width, and the first that does not fixes the cap. Page 277 with widths 20, 30,
    // 150, 200: the shares are 69.25, then 85.67, then 113.5 < 150, so both wide columns become
    // 113.5 and the total is 277.
    double cap = page / columns;
    double used = 0;
    for (int k = 0; k < columns; ++k) {
        const double rest = (page - used) / (columns - k);  // each of the columns from k on
        if (sorted[k] > rest) {
            cap = rest;
            break;
        }
        used += sorted[k];
    }
    for (int i = 0; i < columns; ++i) {
        // Capped columns are flagged so the template marks them "grow" and their texts wrap into
        // taller rows.
        if (layout.widths[i] > cap) {
            layout.widths[i] = cap;
            layout.wrapped[i] = true;
        }
    }
    return layout;
}

QString gridTemplateText(const GridTable& grid)
{
    const GridLayout layout = layoutGrid(grid);
    // The same page width as the layout, used to place the title, the date and the footer texts.
    const double width = layout.landscape ? kLandscapeWidth : kPortraitWidth;
    bool anyFooter = false;
    for (const QString& f : grid.footer)
        anyFooter |= !f.isEmpty();
    // Brackets are escaped so that a bracket in a title, caption or footer stays literal instead
    // of opening a field like "[Date]".
    auto literal = [](QString s) {
        s.replace(u'[', QLatin1String("\\["));
        s.replace(u']', QLatin1String("\\]"));
        return quoted(s);
    };

    QString t;
    t += QStringLiteral("report %1\n").arg(quoted(grid.title));
    t += QStringLiteral("page A4 %1 margins 10\n")
             .arg(layout.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    t += QStringLiteral("font %1 %2\n\n").arg(quoted(kFontFamily)).arg(kFontSize);
    // The title band is 5 mm taller when the filter line is printed under the title at y 8.
    t += QStringLiteral("title height %1\n").arg(grid.filter.isEmpty() ? 10 : 15);
    t += QStringLiteral("  text 0 0 %1 7 %2 bold size 12\n").arg(width - 40).arg(literal(grid.title));
    // The date takes the rightmost 40 mm, and the title takes the rest of the width.
    t += QStringLiteral("  text %1 0 40 7 \"[Date]\" right size 8\n").arg(width - 40);
    if (!grid.filter.isEmpty())
        t += QStringLiteral("  text 0 8 %1 5 %2 italic size 8\n")
                 .arg(width)
                 .arg(literal(QStringLiteral("Filtre: ") + grid.filter));
    // The table uses the layout's font size with two decimals. "nototal" is added when no column
    // has footer text.
    t += QStringLiteral("\ntable grid size %1%2\n")
             .arg(layout.fontSize, 0, 'f', 2)
             .arg(anyFooter ? QString() : QStringLiteral(" nototal"));
    for (int i = 0; i < grid.captions.size(); ++i) {
        const Qt::Alignment a = grid.alignments.value(i, Qt::AlignLeft);
        const QString align = (a & Qt::AlignRight)     ? QStringLiteral(" right")
                              : (a & Qt::AlignHCenter) ? QStringLiteral(" center")
                                                       : QString();
        const QString foot = grid.footer.value(i);
        // Column i is bound to dataset column c<i>, as named in loadGrid. Wrapped columns get
        // "grow", and a non-empty footer text is written as the column's "foot".
        t += QStringLiteral("  column %1 c%2 %3%4%5%6\n")
                 .arg(literal(grid.captions[i]))
                 .arg(i)
                 .arg(layout.widths[i], 0, 'f', 2)
                 .arg(align, layout.wrapped[i] ? QStringLiteral(" grow") : QString(),
                      foot.isEmpty() ? QString() : QStringLiteral(" foot ") + literal(foot));
    }
    if (anyFooter)
        t += QStringLiteral("  total \"\"\n");
    t += QStringLiteral("\npagefooter height 6\n");
    t += QStringLiteral("  line 0 0.5 %1 0.5 width 0.1\n").arg(width);
    // Footer halves: the title on the left, the page-of-pages text right-aligned in the right
    // half.
    t += QStringLiteral("  text 0 1 %1 4 %2 size 7\n").arg(width / 2).arg(literal(grid.title));
    t += QStringLiteral("  text %1 1 %1 4 \"Sayfa [Page] / [Pages]\" right size 7\n").arg(width / 2);
    return t;
}

void loadGrid(Report& report, const GridTable& grid)
{
    QStringList columns;
    for (int i = 0; i < grid.captions.size(); ++i)
        columns << QStringLiteral("c%1").arg(i);
    QList<QVariantList> rows;
    // Every row gets exactly one value per caption. QStringList::value yields an empty string past
    // a short row's end, and extra cells are dropped.
    rows.reserve(grid.rows.size());
    for (const QStringList& r : grid.rows) {
        QVariantList v;
        v.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            v << r.value(i);
        rows << v;
    }
    // The dataset and the caller are set before the template text is loaded. The report name falls
    // back to "grid" when the title is empty.
    report.datasets().setRows(kOwner, kDataset, makeRowSet(columns, rows));
    report.setCaller(kOwner);
    report.loadText(gridTemplateText(grid), grid.title.isEmpty() ? QStringLiteral("grid") : grid.title);
}

}  // namespace reports
