/*
 * Writes a rendered Document to PDF, .xlsx or .csv, chosen by the file suffix. PDF output goes
 * page by page through PdfPageWriter, which keeps one QPdfWriter and one painter open. It switches
 * the page layout when a page's size changes and paints each page with a PagePainter at 600 dpi.
 * Both spreadsheet formats use sheetOf, which turns the text items of the exported band instances
 * into a grid anchored on the items' left edges. writeXlsx writes typed cells with reused formats,
 * and writeCsv writes semicolon-separated UTF-8 text. Each writer returns false on failure and
 * fills the optional error string.
 */
#include "reports/exporters.h"

#include "reports/display_format.h"
#include "reports/page_painter.h"

#include <xlsxwriter.h>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <map>

namespace reports {

// The size is given to QPageSize in portrait, with the orientation set apart: 297×210 mm becomes a
// 210×297 page size with Landscape orientation. FuzzyMatch lets a size close to a standard one be
// taken as that size. The margins are zero, so page coordinates start at the paper's edge.
QPageLayout pageLayoutFor(const QSizeF& mm)
{
    const bool landscape = mm.width() > mm.height();
    const QSizeF portrait(qMin(mm.width(), mm.height()), qMax(mm.width(), mm.height()));
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

namespace {

// Lets every writer accept a null error pointer.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

}  // namespace

// painter is declared after writer, so it is destroyed first and never outlives its device. doc is
// used only to tell which document the PagePainter in pages was built for.
struct PdfPageWriter::State {
    QString path;
    QPdfWriter writer;
    QPainter painter;
    std::unique_ptr<PagePainter> pages;
    const Document* doc = nullptr;
    QSizeF lastSize;
    int written = 0;
    bool failed = false;
    explicit State(const QString& p) : path(p), writer(p) {}
};

PdfPageWriter::PdfPageWriter(const QString& path, const QString& title) : s_(std::make_unique<State>(path))
{
    // At 600 dpi, paint gets 600 / 25.4 ≈ 23.6 device pixels per millimetre.
    s_->writer.setResolution(600);
    s_->writer.setCreator(QStringLiteral("Manager"));
    s_->writer.setTitle(title);
}

PdfPageWriter::~PdfPageWriter()
{
    // Ends any painting that finish did not end.
    if (s_->painter.isActive())
        s_->painter.end();
}

void PdfPageWriter::add(const Document& doc, int page)
{
    // Pages out of range, and every call after a failed begin, are ignored.
    if (s_->failed || page < 0 || page >= doc.pageCount())
        return;
    const QSizeF size = doc.pages[size_t(page)].size;
    // The first page sets its layout before begin, because begin opens the first page. Later pages
    // change the layout only when their size differs, then start a new page.
    if (s_->written == 0) {
        s_->writer.setPageLayout(pageLayoutFor(size));
        if (!s_->painter.begin(&s_->writer)) {
            s_->failed = true;
            return;
        }
    } else {
        if (size != s_->lastSize)
            s_->writer.setPageLayout(pageLayoutFor(size));
        s_->writer.newPage();
    }
    // A new PagePainter is built only when a different document arrives, told apart by address, so
    // consecutive pages of one document share one painter.
    if (s_->doc != &doc) {
        s_->pages = std::make_unique<PagePainter>(doc);
        s_->doc = &doc;
    }
    s_->lastSize = size;
    s_->pages->paint(s_->painter, page, s_->writer.resolution() / 25.4);
    ++s_->written;
}

bool PdfPageWriter::finish(QString* error)
{
    if (s_->written == 0 && !s_->failed)
        s_->failed = !s_->painter.begin(&s_->writer);  // an empty document is one blank page
    // A failed begin or a failed end both give the same error with the path.
    if (s_->failed || !s_->painter.end()) {
        setError(error, QStringLiteral("PDF yazılamadı: %1").arg(s_->path));
        return false;
    }
    return true;
}

bool writePdf(const Document& doc, const QString& path, QString* error)
{
    // The pages are added in order. Because add takes a document on each call, one writer can also
    // combine pages of several documents.
    PdfPageWriter out(path, doc.title);
    for (int i = 0; i < doc.pageCount(); ++i)
        out.add(doc, i);
    return out.finish(error);
}

Sheet sheetOf(const Document& doc)
{
    Sheet sheet;
    // Items of each band instance.
    std::vector<std::vector<const PageItem*>> byBand(doc.bands.size());
    for (const Page& page : doc.pages)
        for (const PageItem& it : page.items)
            if (it.kind == PageItem::Kind::Text && it.exportable && it.band >= 0 && size_t(it.band) < byBand.size())
                byBand[size_t(it.band)].push_back(&it);
    // Repeated bands, page footers, and page or column headers after the first page are left out,
    // so headings come once. Bands with no gathered items are left out too.
    auto exported = [&](size_t b) {
        const BandInstance& bi = doc.bands[b];
        if (bi.repeated || bi.kind == BandKind::PageFooter)
            return false;
        if ((bi.kind == BandKind::PageHeader || bi.kind == BandKind::ColumnHeader) && bi.page > 0)
            return false;
        return !byBand[b].empty();
    };
    // Column anchors: left edges, merged within a millimetre.
    std::vector<double> xs;
    double right = 0;
    for (size_t b = 0; b < byBand.size(); ++b) {
        if (!exported(b))
            continue;
        for (const PageItem* it : byBand[b]) {
            xs.push_back(it->rect.left());
            right = qMax(right, it->rect.right());
        }
    }
    std::sort(xs.begin(), xs.end());
    std::vector<double> anchors;
    // A sorted edge within 1 of the last anchor joins that anchor. Edges 10.0, 10.6, 11.4 and 30
    // give anchors 10.0, 11.4 and 30, since 10.6 − 10.0 is not over 1 but 11.4 − 10.0 is.
    for (double x : xs)
        if (anchors.empty() || x - anchors.back() > 1.0)
            anchors.push_back(x);
    // An item goes to the last anchor at or left of its edge plus 1, so an edge at 10.6 falls in
    // the 10.0 column. An edge left of every anchor falls in column 0.
    auto columnOf = [&](double x) {
        int best = 0;
        for (size_t i = 0; i < anchors.size(); ++i)
            if (anchors[i] <= x + 1.0)
                best = int(i);
        return best;
    };
    for (size_t i = 0; i < anchors.size(); ++i)
        sheet.columnWidths.push_back((i + 1 < anchors.size() ? anchors[i + 1] : right) - anchors[i]);

    for (size_t b = 0; b < byBand.size(); ++b) {
        if (!exported(b))
            continue;
        std::vector<const PageItem*> items = byBand[b];
        // Items are ordered top to bottom, with tops within 0.5 counted as one line, and then left
        // to right.
        std::stable_sort(items.begin(), items.end(), [](const PageItem* x, const PageItem* y) {
            if (std::fabs(x->rect.top() - y->rect.top()) > 0.5)
                return x->rect.top() < y->rect.top();
            return x->rect.left() < y->rect.left();
        });
        double rowTop = -1e9;
        for (const PageItem* it : items) {
            // A new sheet row starts when an item's top lies more than 0.5 below the top that
            // began the current row. rowTop starts far above, so the first item always opens a
            // row.
            if (it->rect.top() - rowTop > 0.5) {
                sheet.rows.emplace_back(anchors.size());
                rowTop = it->rect.top();
            }
            SheetCell& c = sheet.rows.back()[size_t(columnOf(it->rect.left()))];
            if (!c.text.isEmpty()) {
                c.text += u' ' + it->text;  // two objects in one column: keep both texts
                // The joined cell loses its value, so it is written as text.
                c.value = QVariant();
                continue;
            }
            c.text = it->text;
            c.value = it->value;
            c.format = it->format;
            // A style index out of range gives a cell that is not bold.
            c.bold = doc.styles.size() > size_t(it->style) && doc.styles[size_t(it->style)].bold;
            c.align = it->align & Qt::AlignHorizontal_Mask;
        }
    }
    // Drop rows with nothing in them.
    sheet.rows.erase(std::remove_if(sheet.rows.begin(), sheet.rows.end(),
                                    [](const std::vector<SheetCell>& r) {
                                        return std::all_of(r.begin(), r.end(),
                                                           [](const SheetCell& c) { return c.text.isEmpty(); });
                                    }),
                     sheet.rows.end());
    return sheet;
}

bool writeXlsx(const Document& doc, const QString& path, QString* error)
{
    const Sheet sheet = sheetOf(doc);
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb) {
        setError(error, QStringLiteral(".xlsx yazılamadı: %1").arg(path));
        return false;
    }
    QString name = doc.title.isEmpty() ? QStringLiteral("Rapor") : doc.title;
    for (QChar bad : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        name.replace(bad, u' ');
    name = name.trimmed().left(31);
    if (name.isEmpty())
        name = QStringLiteral("Rapor");
    lxw_worksheet* ws = workbook_add_worksheet(wb, name.toUtf8().constData());
    // If libxlsxwriter still refuses the name, the sheet is named "Rapor".
    if (!ws)
        ws = workbook_add_worksheet(wb, "Rapor");

    std::map<QString, lxw_format*> formats;
    // One workbook format is made for each distinct number format, bold flag and alignment, then
    // reused. For example, a bold, right-aligned "#,##0.00" cell uses the key "#,##0.00|1|2".
    auto formatFor = [&](const QString& numFmt, bool bold, Qt::Alignment align) -> lxw_format* {
        const QString key = numFmt + u'|' + QString::number(bold) + u'|' + QString::number(int(align));
        auto it = formats.find(key);
        if (it != formats.end())
            return it->second;
        lxw_format* f = workbook_add_format(wb);
        if (!numFmt.isEmpty())
            format_set_num_format(f, numFmt.toUtf8().constData());
        if (bold)
            format_set_bold(f);
        // Left or unset alignment keeps Excel's default.
        if (align & Qt::AlignRight)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (align & Qt::AlignHCenter)
            format_set_align(f, LXW_ALIGN_CENTER);
        formats.emplace(key, f);
        return f;
    };
    for (size_t c = 0; c < sheet.columnWidths.size(); ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), qBound(2.0, sheet.columnWidths[c] / 1.9, 80.0), nullptr);
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        const auto& row = sheet.rows[r];
        for (size_t c = 0; c < row.size(); ++c) {
            const SheetCell& cell = row[c];
            // Empty cells are not written at all.
            if (cell.text.isEmpty())
                continue;
            const lxw_row_t xr = lxw_row_t(r);
            const lxw_col_t xc = lxw_col_t(c);
            const bool dateFormat = isDateFormat(cell.format);
            // Numeric values are written as numbers with the converted number format, unless their
            // format is a date format.
            if (isNumeric(cell.value) && !dateFormat) {
                const QString fmt = excelFormat(cell.format);
                worksheet_write_number(ws, xr, xc, cell.value.toDouble(), formatFor(fmt, cell.bold, cell.align));
                continue;
            }
            // Values are written as Excel date-times when the format or the value's type says
            // date. A value that dateTimeOf cannot read falls through to text.
            if (cell.value.isValid() && (dateFormat || cell.value.typeId() == QMetaType::QDateTime ||
                                         cell.value.typeId() == QMetaType::QDate)) {
                if (const auto dt = dateTimeOf(cell.value)) {
                    lxw_datetime when = {dt->date().year(),   dt->date().month(),
                                         dt->date().day(),    dt->time().hour(),
                                         dt->time().minute(), double(dt->time().second()) + dt->time().msec() / 1000.0};
                    QString fmt = excelFormat(cell.format);
                    // Without a format, a value at 00:00:00 gets dd.mm.yyyy, and any other time
                    // also gets hh:mm:ss.
                    if (fmt.isEmpty())
                        fmt = dt->time() == QTime(0, 0) ? QStringLiteral("dd.mm.yyyy")
                                                        : QStringLiteral("dd.mm.yyyy hh:mm:ss");
                    worksheet_write_datetime(ws, xr, xc, &when, formatFor(fmt, cell.bold, cell.align));
                    continue;
                }
            }
            worksheet_write_string(ws, xr, xc, cell.text.toUtf8().constData(),
                                   formatFor(QString(), cell.bold, cell.align));
        }
    }
    // workbook_close writes the file and frees the workbook; its error text is added to the
    // message.
    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR) {
        setError(error, QStringLiteral(".xlsx yazılamadı: %1 (%2)").arg(path, QString::fromUtf8(lxw_strerror(rc))));
        return false;
    }
    return true;
}

bool writeCsv(const Document& doc, const QString& path, QString* error)
{
    const Sheet sheet = sheetOf(doc);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral(".csv yazılamadı: %1").arg(f.errorString()));
        return false;
    }
    // The UTF-8 byte order mark lets spreadsheet programs detect the encoding. Cells are joined by
    // semicolons and rows end with CRLF.
    QByteArray out("\xEF\xBB\xBF");
    for (const auto& row : sheet.rows) {
        QStringList cells;
        for (const SheetCell& c : row) {
            QString t = c.text;
            // A cell holding a semicolon, a quote or a newline is quoted, with its quotes doubled:
            // a"b becomes "a""b".
            if (t.contains(u';') || t.contains(u'"') || t.contains(u'\n')) {
                t.replace(u'"', QLatin1String("\"\""));
                t = u'"' + t + u'"';
            }
            cells << t;
        }
        out += cells.join(u';').toUtf8();
        out += "\r\n";
    }
    f.write(out);
    // commit returns false if writing failed, and then leaves any existing file as it was.
    if (!f.commit()) {
        setError(error, QStringLiteral(".csv yazılamadı: %1").arg(f.errorString()));
        return false;
    }
    return true;
}

bool writeFile(const Document& doc, const QString& path, QString* error)
{
    // The suffix is compared in lower case, so ".PDF" also works. Any other suffix gives an error
    // that names the three types.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return writePdf(doc, path, error);
    if (suffix == QLatin1String("xlsx"))
        return writeXlsx(doc, path, error);
    if (suffix == QLatin1String("csv"))
        return writeCsv(doc, path, error);
    setError(error, QStringLiteral("Bilinmeyen dosya türü: %1 (pdf, xlsx ya da csv)").arg(path));
    return false;
}

}  // namespace reports
