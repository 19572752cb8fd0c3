/*
 * Measures text in millimetres and paints laid-out pages of a Document onto any QPainter device.
 * TextMeasurer keeps one font and metrics object per distinct style, measured against a fixed
 * 720-dpi image so that layout gets sizes that do not depend on any device. PagePainter builds
 * per-style fonts sized for the target device and scale in prepare, then paint draws each item of
 * a page in order, with any highlight overlays drawn last. Page coordinates are millimetres, and k
 * (pixels per millimetre) multiplies every one of them.
 */
#include "reports/page_painter.h"

#include <QGlyphRun>
#include <QPainterPath>

namespace reports {

namespace {

// Metrics come back in pixels at this resolution; multiplying by 25.4/720 turns them into
// millimetres, so 28.35 px is 1 mm.
constexpr double kReferenceDpi = 720.0;
constexpr double kMmPerInch = 25.4;

}  // namespace

TextMeasurer::TextMeasurer() : reference_(4, 4, QImage::Format_ARGB32)
{
    // 720 / 0.0254 gives about 28346 dots per metre, truncated by int, and this sets the image's
    // logical dpi that the QFontMetricsF objects measure against.
    const int dpm = int(kReferenceDpi / 0.0254);
    reference_.setDotsPerMeterX(dpm);
    reference_.setDotsPerMeterY(dpm);
}

QFont TextMeasurer::fontFor(const TextStyle& style)
{
    // Falls back to DejaVu Sans and 9 points when the style gives none; prepare uses the same
    // 9-point fallback, and the two must stay in step.
    QFont f(style.family.isEmpty() ? QStringLiteral("DejaVu Sans") : style.family);
    f.setPointSizeF(style.size > 0 ? style.size : 9);
    f.setBold(style.bold);
    f.setItalic(style.italic);
    f.setUnderline(style.underline);
    // Unhinted outlines scale linearly, so what layout measures is what the
    // PDF, the printer and the preview draw.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Kerning is off so that measured widths agree with the per-glyph design advances that
    // paintText places on single lines.
    f.setKerning(false);
    return f;
}

// Linear search by style equality. Entries are held through unique_ptr, so returned references
// stay valid when the vector grows. Their metrics refer to reference_.
TextMeasurer::Entry& TextMeasurer::entry(const TextStyle& style)
{
    for (auto& e : entries_)
        if (e->style == style)
            return *e;
    auto e = std::make_unique<Entry>();
    e->style = style;
    e->font = fontFor(style);
    e->metrics = std::make_unique<QFontMetricsF>(e->font, &reference_);
    entries_.push_back(std::move(e));
    return *entries_.back();
}

double TextMeasurer::lineHeight(const TextStyle& style)
{
    // For example, a 100 px line height at 720 dpi gives 100 × 25.4 / 720 ≈ 3.53 mm.
    return entry(style).metrics->height() * kMmPerInch / kReferenceDpi;
}

double TextMeasurer::ascent(const TextStyle& style)
{
    return entry(style).metrics->ascent() * kMmPerInch / kReferenceDpi;
}

double TextMeasurer::height(const TextStyle& style, double width, const QString& text, bool wrap)
{
    Entry& e = entry(style);
    const double k = kReferenceDpi / kMmPerInch;
    // A single unwrapped line is one line height whatever the text or width, including empty text.
    if (!wrap && !text.contains(u'\n'))
        return e.metrics->height() / k;
    // The width goes back into reference pixels, and the 1e7 height leaves the box effectively
    // unbounded, so the rectangle reports the full wrapped height.
    const QRectF r = e.metrics->boundingRect(QRectF(0, 0, width * k, 1e7),
                                             int(Qt::AlignLeft | Qt::AlignTop) | (wrap ? Qt::TextWordWrap : 0), text);
    return r.height() / k;
}

double TextMeasurer::width(const TextStyle& style, const QString& text)
{
    return entry(style).metrics->horizontalAdvance(text) * kMmPerInch / kReferenceDpi;
}

PagePainter::PagePainter(const Document& document) : doc_(document) {}

// The cache is rebuilt when the scale, the device or the number of document styles changes; the
// style count catches styles added after the last prepare.
void PagePainter::prepare(QPainter& painter, double pxPerMm)
{
    if (cachedScale_ == pxPerMm && cachedDevice_ == painter.device() && fonts_.size() == doc_.styles.size())
        return;
    cachedScale_ = pxPerMm;
    cachedDevice_ = painter.device();
    fonts_.clear();
    const double dpi = painter.device()->logicalDpiY();
    for (const TextStyle& s : doc_.styles) {
        FontCache c;
        c.font = TextMeasurer::fontFor(s);
        // Wanted pixel size on this device, expressed in its points.
        const double px = (s.size > 0 ? s.size : 9) * kMmPerInch / 72.0 * pxPerMm;
        c.font.setPointSizeF(qMax(0.5, px * 72.0 / dpi));
        c.metrics = std::make_unique<QFontMetricsF>(c.font, painter.device());
        // When the raw font is invalid, paintText draws the text with drawText instead.
        c.raw = QRawFont::fromFont(c.font);
        if (c.raw.isValid())
            c.raw.setPixelSize(qMax(0.5, px));
        fonts_.push_back(std::move(c));
    }
}

void PagePainter::paintText(QPainter& p, const PageItem& it, double k)
{
    // Empty text or a style index outside the prepared fonts draws nothing.
    if (it.text.isEmpty() || it.style < 0 || size_t(it.style) >= fonts_.size())
        return;
    const FontCache& fc = fonts_[size_t(it.style)];
    const double pad = it.padding * k;
    // Padding narrows the box only horizontally.
    const QRectF box(it.rect.left() * k + pad, it.rect.top() * k, it.rect.width() * k - 2 * pad, it.rect.height() * k);
    if (currentStyle_ != it.style) {
        p.setFont(fc.font);
        currentStyle_ = it.style;
    }
    const QColor color = it.color.isValid() ? it.color : QColor(Qt::black);
    // The pen is also checked because frame drawing in paint replaces it without updating
    // currentColor_.
    if (color != currentColor_ || p.pen().style() != Qt::SolidLine || p.pen().widthF() != 0) {
        p.setPen(QPen(color, 0));
        currentColor_ = color;
    }
    // Wrapped, multi-line or justified text goes through Qt's own text layout.
    if (it.wrap || it.text.contains(u'\n') || (it.align & Qt::AlignJustify)) {
        p.drawText(box, int(it.align) | (it.wrap ? Qt::TextWordWrap : 0), it.text);
        return;
    }
    // One line: place the baseline ourselves (much cheaper than a layout).
    // The glyphs come straight from the font's character map with their
    // unhinted advances, as the layout measured them: shaping every text
    // (twice, to measure and to draw) was most of a long report's painting.
    // A character the font lacks goes the general way (font fallback).
    const QFontMetricsF& fm = *fc.metrics;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    double w = 0;
    bool asGlyphs = fc.raw.isValid();
    if (asGlyphs) {
        glyphs = fc.raw.glyphIndexesForString(it.text);
        // Glyph index 0 marks a character the font lacks; a single one sends the whole text down
        // the drawText path.
        asGlyphs = !glyphs.isEmpty() && !glyphs.contains(0u);
    }
    if (asGlyphs) {
        // Positions are relative to the run origin, and w sums the advances in device pixels.
        const QList<QPointF> advances = fc.raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        positions.reserve(advances.size());
        for (const QPointF& a : advances) {
            positions << QPointF(w, 0);
            w += a.x();
        }
    } else {
        w = fm.horizontalAdvance(it.text);
    }
    double x = box.left();
    if (it.align & Qt::AlignRight)
        x = box.right() - w;
    else if (it.align & Qt::AlignHCenter)
        x = box.left() + (box.width() - w) / 2;
    // Worked example: with a box height of 40, a line height of 20 and an ascent of 16, centred
    // text has its baseline at top + 10 + 16.
    double y;
    if (it.align & Qt::AlignTop)
        y = box.top() + fm.ascent();
    else if (it.align & Qt::AlignBottom)
        y = box.bottom() - fm.descent();
    else
        y = box.top() + (box.height() - fm.height()) / 2 + fm.ascent();
    auto draw = [&](const QPointF& at) {
        if (!asGlyphs) {
            p.drawText(at, it.text);
            return;
        }
        QGlyphRun run;
        run.setRawFont(fc.raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        run.setUnderline(fc.font.underline());
        p.drawGlyphRun(at, run);
    };
    // Text wider than the box by more than half a pixel is clipped to the box plus its padding.
    // Right-aligned or centred text then starts at the left edge, so its beginning stays visible.
    if (w > box.width() + 0.5) {
        p.save();
        p.setClipRect(box.adjusted(-pad, 0, pad, 0));
        draw(QPointF(it.align & (Qt::AlignRight | Qt::AlignHCenter) ? box.left() : x, y));
        p.restore();
        return;
    }
    draw(QPointF(x, y));
}

void PagePainter::paint(QPainter& p, int pageIndex, double k, const QList<QRectF>& highlights)
{
    if (pageIndex < 0 || pageIndex >= doc_.pageCount())
        return;
    prepare(p, k);
    // Resets the cached font and colour, since the painter may have been changed between calls.
    currentStyle_ = -1;
    currentColor_ = QColor();
    const Page& page = doc_.pages[size_t(pageIndex)];
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PageItem& it : page.items) {
        const QRectF r(it.rect.left() * k, it.rect.top() * k, it.rect.width() * k, it.rect.height() * k);
        switch (it.kind) {
            case PageItem::Kind::Text:
            case PageItem::Kind::Rect: {
                if (it.fill.isValid())
                    p.fillRect(r, it.fill);
                if (it.frame) {
                    // Frames of Text items are always dark grey. Frames of Rect items use the item
                    // colour, or black without one, and every pen is at least 0.5 px wide.
                    QPen pen(it.kind == PageItem::Kind::Rect && it.color.isValid() ? it.color : QColor(Qt::black));
                    if (it.kind == PageItem::Kind::Text)
                        pen.setColor(QColor(0x40, 0x40, 0x40));
                    pen.setWidthF(qMax(0.5, it.lineWidth * k));
                    p.setPen(pen);
                    // Frame bits are 1 for left, 2 for top, 4 for right and 8 for bottom; all four
                    // together draw as one rectangle.
                    if ((it.frame & 15) == 15) {
                        p.drawRect(r);
                    } else {
                        if (it.frame & 1)
                            p.drawLine(r.topLeft(), r.bottomLeft());
                        if (it.frame & 2)
                            p.drawLine(r.topLeft(), r.topRight());
                        if (it.frame & 4)
                            p.drawLine(r.topRight(), r.bottomRight());
                        if (it.frame & 8)
                            p.drawLine(r.bottomLeft(), r.bottomRight());
                    }
                }
                if (it.kind == PageItem::Kind::Text)
                    paintText(p, it, k);
                break;
            }
            case PageItem::Kind::Line: {
                QPen pen(it.color.isValid() ? it.color : QColor(Qt::black));
                pen.setWidthF(qMax(0.5, it.lineWidth * k));
                pen.setCapStyle(Qt::FlatCap);
                p.setPen(pen);
                // The rect stores the two end points of the line, so a line may be diagonal.
                p.drawLine(QPointF(it.rect.left() * k, it.rect.top() * k),
                           QPointF(it.rect.right() * k, it.rect.bottom() * k));
                break;
            }
            case PageItem::Kind::Image:
                if (!it.image.isNull())
                    p.drawImage(r, it.image);
                break;
            case PageItem::Kind::Bars:
                // Bar rectangles are millimetres relative to the item's rect, and all of them are
                // filled black in one path.
                if (it.bars) {
                    QPainterPath path;
                    for (const QRectF& b : *it.bars)
                        path.addRect(
                            QRectF(r.left() + b.left() * k, r.top() + b.top() * k, b.width() * k, b.height() * k));
                    p.fillPath(path, Qt::black);
                }
                break;
        }
    }
    // Highlights are millimetre rectangles, drawn last as translucent amber over the content.
    if (!highlights.isEmpty()) {
        QColor c(255, 200, 0, 90);
        for (const QRectF& h : highlights)
            p.fillRect(QRectF(h.left() * k, h.top() * k, h.width() * k, h.height() * k), c);
    }
}

}  // namespace reports
