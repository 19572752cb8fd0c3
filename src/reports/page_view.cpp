/*
 * Lays out a document's pages in one scrolling column and paints them on demand. PageView owns an
 * inner Canvas widget that relayout() sizes to hold every page at the current zoom.
 * Canvas::paintEvent repaints only the pages that meet the dirty rectangle, and hands each one to
 * the shared PagePainter. Page positions are never stored: pageTop() recomputes them from page
 * heights and kGap at the current pixels per millimetre, so zoom, fit and scroll stay consistent
 * as long as relayout() runs after each change.
 */
#include "reports/page_view.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace reports {

namespace {
// Pixel gap above the first page, between pages and at the canvas edges; pageTop, pageLeft and
// relayout all count it, so they agree on positions.
constexpr int kGap = 12;
}

class PageView::Canvas : public QWidget {
public:
    // WA_OpaquePaintEvent lets Qt skip erasing the background, which paintEvent replaces by
    // filling the dirty rectangle gray first.
    explicit Canvas(PageView* view) : QWidget(view), view_(view) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
        const Document* doc = view_->doc_.get();
        if (!doc)
            return;
        const double k = view_->pxPerMm();
        for (int i = 0; i < doc->pageCount(); ++i) {
            const QSizeF mm = doc->pages[size_t(i)].size;
            const QRect r(pageLeft(mm, k), view_->pageTop(i), int(mm.width() * k), int(mm.height() * k));
            // Pages outside the dirty rectangle are skipped, so scrolling a long document repaints
            // only the visible ones.
            if (!r.intersects(event->rect()))
                continue;
            // The shadow is offset 3 px down and right and painted before the white page, so only
            // its right and bottom strips stay visible.
            p.fillRect(r.translated(3, 3), QColor(0x50, 0x50, 0x50));
            p.fillRect(r, Qt::white);
            // save/restore keep each page's clip and translation from leaking into the next page;
            // the translation puts the page's top-left at the origin, as PagePainter::paint
            // expects.
            p.save();
            p.setClipRect(r);
            p.translate(r.topLeft());
            view_->painter_->paint(p, i, k, i == view_->highlightPage_ ? view_->highlights_ : QList<QRectF>());
            p.restore();
        }
    }

    // Centres a page narrower than the canvas but keeps at least kGap on the left; e.g. an 800 px
    // canvas and a 600 px page give 100.
    int pageLeft(const QSizeF& mm, double k) const { return qMax(kGap, (width() - int(mm.width() * k)) / 2); }

private:
    PageView* view_;
};

PageView::PageView(QWidget* parent) : QScrollArea(parent)
{
    canvas_ = new Canvas(this);
    setWidget(canvas_);
    // The scroll area does not resize the canvas; relayout() sets its size explicitly.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    // Emits currentPageChanged only when the computed page actually changes, not on every pixel of
    // scrolling.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        const int page = currentPage();
        if (page != lastReportedPage_) {
            lastReportedPage_ = page;
            Q_EMIT currentPageChanged(page);
        }
    });
}

PageView::~PageView() = default;

void PageView::setDocument(std::shared_ptr<const Document> document)
{
    // Remembers the page being read so that a re-rendered document reopens there; page 0 needs no
    // scrolling, and an out-of-range page is dropped.
    const int keep = currentPage();
    doc_ = std::move(document);
    // A new PagePainter is built for each document, because the painter is constructed from the
    // document it paints.
    painter_ = doc_ ? std::make_unique<PagePainter>(*doc_) : nullptr;
    highlights_.clear();
    highlightPage_ = -1;
    relayout();
    if (doc_ && keep > 0 && keep < doc_->pageCount())
        showPage(keep);
    // Resets the last reported page so later scrolling is not suppressed, then announces the page
    // explicitly because the new layout may not move the scroll bar.
    lastReportedPage_ = -1;
    Q_EMIT currentPageChanged(currentPage());
}

double PageView::pxPerMm() const
{
    // Logical DPI divided by 25.4 mm per inch gives pixels per millimetre at zoom 1; e.g. at 96
    // dpi that is about 3.78.
    return logicalDpiX() / 25.4 * zoom_;
}

// Adds up the rounded heights of all earlier pages plus one gap each; pageTop(pageCount()) is
// therefore the full canvas height, trailing gap included.
int PageView::pageTop(int page) const
{
    if (!doc_)
        return 0;
    const double k = pxPerMm();
    int y = kGap;
    for (int i = 0; i < page && i < doc_->pageCount(); ++i)
        y += int(doc_->pages[size_t(i)].size.height() * k) + kGap;
    return y;
}

void PageView::relayout()
{
    // Fit zoom comes from the first page's size alone. E.g. 96 dpi, an 800 px wide viewport and a
    // 210 mm page: (800 - 24) / (210 * 3.78) ≈ 0.98, clamped to 0.1–8.
    if (doc_ && doc_->pageCount() > 0 && fit_ != Fit::None) {
        const QSizeF mm = doc_->pages.front().size;
        const double base = logicalDpiX() / 25.4;
        const double zw = (viewport()->width() - 2 * kGap) / (mm.width() * base);
        const double zh = (viewport()->height() - 2 * kGap) / (mm.height() * base);
        const double z = qBound(0.1, fit_ == Fit::Width ? zw : qMin(zw, zh), 8.0);
        // The signal fires only on a real change, so resizes that leave the zoom alone stay
        // silent.
        if (qAbs(z - zoom_) > 1e-4) {
            zoom_ = z;
            Q_EMIT zoomChanged(zoom_);
        }
    }
    int w = 0;
    if (doc_) {
        const double k = pxPerMm();
        for (const Page& p : doc_->pages)
            w = qMax(w, int(p.size.width() * k));
    }
    // The canvas is at least as wide as the viewport, so pageLeft can centre narrow pages; without
    // a document it just fills the viewport.
    canvas_->resize(qMax(w + 2 * kGap, viewport()->width()), doc_ ? pageTop(doc_->pageCount()) : viewport()->height());
    canvas_->update();
}

void PageView::setZoom(double zoom)
{
    fit_ = Fit::None;
    // The page at the top is captured before relayout and restored after it, because a new scale
    // moves every page's pixel offset.
    const int page = currentPage();
    zoom_ = qBound(0.1, zoom, 8.0);
    relayout();
    showPage(page);
    Q_EMIT zoomChanged(zoom_);
}

void PageView::setFit(Fit fit)
{
    const int page = currentPage();
    fit_ = fit;
    relayout();
    showPage(page);
}

int PageView::currentPage() const
{
    if (!doc_ || doc_->pageCount() == 0)
        return 0;
    // A page counts as current once its top passes one third of the way down the viewport.
    // Scanning from the last page finds the lowest page whose top is above that line.
    const int y = verticalScrollBar()->value() + viewport()->height() / 3;
    for (int i = doc_->pageCount() - 1; i >= 0; --i)
        if (pageTop(i) <= y)
            return i;
    return 0;
}

void PageView::showPage(int page)
{
    if (!doc_ || doc_->pageCount() == 0)
        return;
    page = qBound(0, page, doc_->pageCount() - 1);
    // Scrolls so that half a gap shows above the page.
    verticalScrollBar()->setValue(pageTop(page) - kGap / 2);
}

void PageView::setHighlights(int page, const QList<QRectF>& rects)
{
    highlightPage_ = page;
    highlights_ = rects;
    if (doc_ && page >= 0 && page < doc_->pageCount() && !rects.isEmpty()) {
        const double k = pxPerMm();
        const int y = pageTop(page) + int(rects.first().top() * k);
        const int x = int(rects.first().left() * k);
        // Highlight rectangles are in millimetres and are converted with the same scale and
        // pageTop used for painting; the first one is scrolled into view with a 40 px horizontal
        // and a one-third-viewport vertical margin.
        ensureVisible(x, y, 40, viewport()->height() / 3);
    }
    canvas_->update();
}

void PageView::resizeEvent(QResizeEvent* event)
{
    // The base class runs first so that the viewport already has its new size when relayout reads
    // it.
    QScrollArea::resizeEvent(event);
    relayout();
}

// Installs a zero-margin, zero-spacing vertical layout on window; the body gets stretch 1, so the
// bar and the status label keep their natural heights.
QLabel* frameReportWindow(QWidget* window, QWidget* bar, QWidget* body)
{
    auto* status = new QLabel(window);
    status->setContentsMargins(6, 2, 6, 2);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(body, 1);
    layout->addWidget(status);
    return status;
}

}  // namespace reports
