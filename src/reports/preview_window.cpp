/*
 * A modal preview dialog over a Report: it renders the report into a Document, shows it in a
 * PageView, and drives printing, page set-up, export, navigation, zoom and text search from one
 * tool bar. render() is the one place the document is rebuilt. It runs at construction, after a
 * page set-up and after the optional designer hook, and each time it resets the search position
 * and the navigation widgets. The page spin box follows the view through currentPageChanged, with
 * its signals blocked while updateNavigation writes to it.
 */
#include "reports/preview_window.h"
#include "core/text.h"

#include "db/values.h"
#include "reports/exporters.h"
#include "reports/printing.h"
#include "reports/page_view.h"
#include "reports/report.h"
#include "ui/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace reports {

namespace {

// A function-local static, so the hook exists on first use whatever the initialisation order, and
// every PreviewWindow shares it.
std::function<void(QWidget*, Report&)>& designerHook()
{
    static std::function<void(QWidget*, Report&)> hook;
    return hook;
}

PageSetup setupFrom(const QPageLayout& layout)
{
    PageSetup s;
    s.size = layout.pageSize();
    s.orientation = layout.orientation();
    // Margins are read in millimetres, the unit the template's page set-up uses.
    s.margins = layout.margins(QPageLayout::Millimeter);
    return s;
}

}  // namespace

// The constructor checks the hook, so only windows built after this call get the design action.
void PreviewWindow::setDesignerHook(std::function<void(QWidget*, Report&)> hook)
{
    designerHook() = std::move(hook);
}

PreviewWindow::PreviewWindow(Report& report, QWidget* parent)
    : QDialog(parent), report_(report), previousSetup_(report.pageSetup())
{
    setWindowTitle(QStringLiteral("Önizleme"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(1000, 800);

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* printAction = bar->addAction(QStringLiteral("Yazdır"), this, &PreviewWindow::print);
    printAction->setShortcut(QKeySequence::Print);
    bar->addAction(QStringLiteral("Sayfa Yapısı"), this, &PreviewWindow::pageSetup);
    bar->addSeparator();
    bar->addAction(QStringLiteral("PDF"), this, &PreviewWindow::exportPdf);
    bar->addAction(QStringLiteral("Excel"), this, &PreviewWindow::exportXlsx);
    bar->addAction(QStringLiteral("CSV"), this, &PreviewWindow::exportCsv);
    bar->addSeparator();
    // Every navigation action goes through goToPage, and PageView::showPage clamps the page into
    // range.
    bar->addAction(QStringLiteral("|<"), this, [this] { goToPage(0); })->setToolTip(QStringLiteral("İlk sayfa"));
    bar->addAction(QStringLiteral("<"), this, [this] { goToPage(currentPage() - 1); })
        ->setToolTip(QStringLiteral("Önceki sayfa"));
    pageBox_ = new QSpinBox(this);
    pageBox_->setMinimum(1);
    bar->addWidget(pageBox_);
    pageCount_ = new QLabel(this);
    bar->addWidget(pageCount_);
    bar->addAction(QStringLiteral(">"), this, [this] { goToPage(currentPage() + 1); })
        ->setToolTip(QStringLiteral("Sonraki sayfa"));
    // With no document this goes to page 0, which showPage then ignores.
    bar->addAction(QStringLiteral(">|"), this, [this] { goToPage(doc_ ? doc_->pageCount() - 1 : 0); })
        ->setToolTip(QStringLiteral("Son sayfa"));
    bar->addSeparator();
    // Zoom steps by a factor of 1.25 each way; PageView clamps the result to 0.1–8.
    bar->addAction(QStringLiteral("-"), this, [this] { setZoom(view_->zoom() / 1.25); })
        ->setToolTip(QStringLiteral("Uzaklaştır"));
    zoomBox_ = new QComboBox(this);
    zoomBox_->setEditable(false);
    // Item data encodes the choice: -1 and -2 select the two fit modes and positive values are
    // zoom factors, decoded in the activated handler below.
    zoomBox_->addItem(QStringLiteral("Sayfa genişliği"), -1.0);
    zoomBox_->addItem(QStringLiteral("Tam sayfa"), -2.0);
    for (int z : {50, 75, 100, 150, 200})
        zoomBox_->addItem(QStringLiteral("%%1").arg(z), z / 100.0);
    bar->addWidget(zoomBox_);
    bar->addAction(QStringLiteral("+"), this, [this] { setZoom(view_->zoom() * 1.25); })
        ->setToolTip(QStringLiteral("Yakınlaştır"));
    auto* zoomLabel = new QLabel(this);
    zoomLabel->setMinimumWidth(44);
    bar->addWidget(zoomLabel);
    bar->addSeparator();
    searchBox_ = new QLineEdit(this);
    searchBox_->setPlaceholderText(QStringLiteral("Ara"));
    searchBox_->setClearButtonEnabled(true);
    searchBox_->setMaximumWidth(180);
    bar->addWidget(searchBox_);
    bar->addAction(QStringLiteral("Bul"), this, [this] {
        if (!findNext(searchBox_->text()))
            ui::dialogs::message(this, QStringLiteral("Bulunamadı: %1").arg(searchBox_->text()));
    });
    if (designerHook()) {
        bar->addSeparator();
        bar->addAction(QStringLiteral("Tasarım"), this, [this] {
            // The hook may change report_ in place, so the preview is rendered again afterwards.
            designerHook()(this, report_);
            render();
        });
    }
    bar->addSeparator();
    bar->addAction(QStringLiteral("Kapat"), this, &QDialog::reject);

    view_ = new PageView(this);
    // Index 0 matches PageView's default of Fit::Width.
    zoomBox_->setCurrentIndex(0);  // the view starts fitting the page width
    status_ = frameReportWindow(this, bar, view_);

    // The spin box is 1-based and the view is 0-based; the view scrolls only when the two
    // disagree.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) {
        if (v - 1 != currentPage())
            view_->showPage(v - 1);
    });
    connect(view_, &PageView::currentPageChanged, this, [this] { updateNavigation(); });
    connect(view_, &PageView::zoomChanged, this,
            [zoomLabel](double z) { zoomLabel->setText(QStringLiteral(" %%1 ").arg(qRound(z * 100))); });
    // activated fires only on a user choice, not on setCurrentIndex, so setZoom updating the box
    // does not loop back here.
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) {
        const double z = zoomBox_->itemData(i).toDouble();
        if (z == -1.0)
            view_->setFit(PageView::Fit::Width);
        else if (z == -2.0)
            view_->setFit(PageView::Fit::Page);
        else
            view_->setZoom(z);
    });
    // Enter searches too, but without the not-found message that the button shows.
    connect(searchBox_, &QLineEdit::returnPressed, this, [this] { findNext(searchBox_->text()); });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] { searchBox_->setFocus(); });

    render();
}

// A page set-up chosen here is for this preview only.
PreviewWindow::~PreviewWindow()
{
    if (report_.pageSetup().has_value() != previousSetup_.has_value())
        report_.setPageSetup(previousSetup_);
}

void PreviewWindow::render()
{
    try {
        // A database error clears the view and shows the error text; other exceptions propagate.
        doc_ = std::make_shared<const Document>(report_.render());
    } catch (const db::Error& e) {
        doc_.reset();
        ui::dialogs::error(this, e.text());
    }
    view_->setDocument(doc_);
    if (doc_) {
        setWindowTitle(QStringLiteral("Önizleme - %1").arg(doc_->title));
        int warnings = 0;
        QStringList lines;
        // Every diagnostic counts toward the warning total and adds one tooltip line, whatever its
        // kind.
        for (const Diagnostic& d : doc_->diagnostics) {
            ++warnings;
            lines << d.toString();
        }
        // A fallback document reports the missing template file instead of the warning count.
        if (doc_->fallback)
            status_->setText(QStringLiteral("Şablon bulunamadı: %1").arg(report_.templateFile()));
        else if (warnings)
            status_->setText(QStringLiteral("%1 uyarı (ayrıntı için üzerine gelin)").arg(warnings));
        else
            status_->setText(QString());
        status_->setToolTip(lines.join(u'\n'));
    }
    // A new document invalidates the search position; -1 means the next search starts at the
    // page's first item.
    searchPage_ = 0;
    searchItem_ = -1;
    updateNavigation();
}

int PreviewWindow::currentPage() const
{
    return view_->currentPage();
}

void PreviewWindow::updateNavigation()
{
    const int pages = doc_ ? doc_->pageCount() : 0;
    // Blocked so that setting the range and value does not fire valueChanged and scroll the view
    // again.
    pageBox_->blockSignals(true);
    // The minimum is 1, so the maximum is kept at least 1 even when there are no pages.
    pageBox_->setMaximum(qMax(1, pages));
    pageBox_->setValue(currentPage() + 1);
    pageBox_->blockSignals(false);
    pageCount_->setText(QStringLiteral(" / %1 ").arg(pages));
}

void PreviewWindow::goToPage(int page)
{
    view_->showPage(page);
    updateNavigation();
}

void PreviewWindow::setZoom(double zoom)
{
    view_->setZoom(zoom);
    // A factor not in the list (e.g. 1.25 after one + click) makes findData return -1, which
    // leaves the combo box with no selection.
    zoomBox_->setCurrentIndex(zoomBox_->findData(zoom));
}

bool PreviewWindow::findNext(const QString& text)
{
    if (!doc_ || text.trimmed().isEmpty())
        return false;
    // Both the needle and each item's text are trimmed and lowered with the same function, so
    // matching ignores case.
    const QString needle = core::turkishLower(text.trimmed());
    // New text starts from the current page; repeating the same text continues after the last hit.
    if (needle != lastSearch_) {
        lastSearch_ = needle;
        searchPage_ = currentPage();
        searchItem_ = -1;
    }
    const int pages = doc_->pageCount();
    // Once round all pages, starting after the last hit.
    for (int step = 0; step <= pages; ++step) {
        const int p = (searchPage_ + step) % pages;
        const auto& items = doc_->pages[size_t(p)].items;
        // Only the first visit skips the items up to and including the last hit.
        const int from = step == 0 ? searchItem_ + 1 : 0;
        for (int i = from; i < int(items.size()); ++i) {
            const PageItem& it = items[size_t(i)];
            if (it.kind != PageItem::Kind::Text || !core::turkishLower(it.text).contains(needle))
                continue;
            searchPage_ = p;
            searchItem_ = i;
            view_->showPage(p);
            view_->setHighlights(p, {it.rect});
            updateNavigation();
            return true;
        }
    }
    // When nothing matches, the highlight is cleared on every page.
    view_->setHighlights(-1, {});
    return false;
}

void PreviewWindow::print()
{
    if (!doc_)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc_->title);
    if (!doc_->pages.empty()) {
        const QSizeF mm = doc_->pages.front().size;
        // The printer's orientation is taken from the first page's shape, wider than tall meaning
        // landscape.
        printer.setPageOrientation(mm.width() > mm.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    QPrintDialog dialog(&printer, this);
    // The dialog offers only page numbers that exist, 1-based.
    dialog.setMinMax(1, doc_->pageCount());
    dialog.setWindowTitle(QStringLiteral("Yazdır"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!printDocument(*doc_, printer, &error))
        ui::dialogs::error(this, error);
}

void PreviewWindow::pageSetup()
{
    // The dialog starts from the parsed template, whose page settings already reflect any set-up
    // chosen earlier in this window.
    const ReportTemplate& t = report_.parsedTemplate();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(t.pageSize, t.orientation, t.margins, QPageLayout::Millimeter));
    QPageSetupDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Sayfa Yapısı"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // setPageSetup drops the parsed template, so render() parses again with the new set-up.
    report_.setPageSetup(setupFrom(printer.pageLayout()));
    render();
}

bool PreviewWindow::exportTo(const QString& path)
{
    if (!doc_)
        return false;
    QString error;
    if (!writeFile(*doc_, path, &error)) {
        ui::dialogs::error(this, error);
        return false;
    }
    return true;
}

void PreviewWindow::askExport(const QString& filter, const QString& suffix)
{
    QString base = doc_ ? doc_->title : QStringLiteral("rapor");
    // Characters in the class are replaced with underscores, and completeBaseName then drops
    // anything after the last dot, e.g. "Sales 1.2" becomes "Sales 1".
    base.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    const QString suggested = QDir::current().filePath(QFileInfo(base).completeBaseName() + u'.' + suffix);
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Dışa Aktar"), suggested, filter);
    if (path.isEmpty())
        return;
    // The suffix is added only when the user typed none; a suffix the user typed is kept as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + suffix;
    exportTo(path);
}

void PreviewWindow::exportPdf()
{
    askExport(QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
}

void PreviewWindow::exportXlsx()
{
    askExport(QStringLiteral("Excel (*.xlsx)"), QStringLiteral("xlsx"));
}

void PreviewWindow::exportCsv()
{
    askExport(QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));
}

void showPreview(QWidget* parent, Report& report)
{
    // The window lives on the stack and runs modally only when ok() holds; its destructor runs
    // when this function returns.
    PreviewWindow window(report, parent);
    if (window.ok())
        window.exec();
}

}  // namespace reports
