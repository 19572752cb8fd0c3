/*
 * Builds the grid's widgets around a shared GridModel and its DataGrid owner. GridHeader adds an
 * optional row of filter editors, one per logical section, and a drag-upwards gesture that carries
 * a column to GroupPanel for grouping. GridView is a QTreeView over the model that draws group
 * rows and grid lines itself. It walks the cursor over visible columns in visual order, asks the
 * grid before leaving an edited row, and reads more rows once the last one is on show.
 * GridDelegate picks an editor per column kind and writes back only values that really changed.
 * GridFooter paints summary texts under the header's sections, following their moves and resizes.
 */
#include "ui/grid_view.h"

#include "db/values.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/format.h"
#include "ui/grid_model.h"
#include "ui/kit_texts.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace ui {

namespace {

// Palette Mid at alpha 90 of 255, so lines stay faint over both alternating row colours; drawRow
// and drawGroupRow share it.
QColor gridLineColor(const QPalette& palette)
{
    QColor c = palette.color(QPalette::Mid);
    c.setAlpha(90);
    return c;
}

QColor groupRowColor()
{
    return QColor(0xE4, 0xEA, 0xF2);
}

}  // namespace

// ================================================================ GridHeader

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setSortIndicatorShown(true);
    setSortIndicator(-1, Qt::AscendingOrder);
    setStretchLastSection(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setMinimumSectionSize(24);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Every resize, move or geometry change re-places the editors so each one stays over its
    // section; a change in the section count adds or removes editors.
    connect(this, &QHeaderView::sectionResized, this, &GridHeader::layoutEditors);
    connect(this, &QHeaderView::sectionMoved, this, &GridHeader::layoutEditors);
    connect(this, &QHeaderView::geometriesChanged, this, &GridHeader::layoutEditors);
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { syncEditors(); });
}

// GroupPanel accepts only drags that carry this format.
QString GridHeader::mimeType()
{
    return QStringLiteral("application/x-manager-grid-column");
}

int GridHeader::captionHeight() const
{
    // The caption part alone, without the filter row; presses and painting use it to tell captions
    // from editors.
    return QHeaderView::sizeHint().height();
}

QSize GridHeader::sizeHint() const
{
    // With the filter row on, the header grows by one editor's height; before any editor exists, a
    // plain QLineEdit's height is used.
    QSize s = QHeaderView::sizeHint();
    if (filterRow_ && !editors_.isEmpty())
        s.setHeight(s.height() + editors_.first()->sizeHint().height());
    else if (filterRow_)
        s.setHeight(s.height() + QLineEdit().sizeHint().height());
    return s;
}

void GridHeader::setFilterRowVisible(bool on)
{
    if (filterRow_ == on)
        return;
    filterRow_ = on;
    syncEditors();
    updateGeometry();
    // The header's height changed, so the owning GridView must lay out its parts again.
    if (auto* view = qobject_cast<GridView*>(parentWidget()))
        view->relayout();
}

void GridHeader::setPlaceholder(const QString& text)
{
    placeholder_ = text;
    for (QLineEdit* e : editors_)
        e->setPlaceholderText(text);
}

QLineEdit* GridHeader::filterEditor(int logical) const
{
    // Editors are indexed by logical section; an index out of range gives nullptr.
    return logical >= 0 && logical < editors_.size() ? editors_[logical] : nullptr;
}

void GridHeader::setFilterTexts(const QHash<int, QString>& texts)
{
    // A logical index missing from `texts` gets an empty filter. Editors whose text already
    // matches are left alone.
    for (int i = 0; i < editors_.size(); ++i)
        if (editors_[i]->text() != texts.value(i))
            editors_[i]->setText(texts.value(i));
}

void GridHeader::syncEditors()
{
    // One editor per section with the filter row on, none without. Surplus editors are deleted
    // from the end. Each new editor captures its list position as its logical index and reports
    // edits under it.
    const int wanted = filterRow_ ? count() : 0;
    while (editors_.size() > wanted)
        delete editors_.takeLast();
    while (editors_.size() < wanted) {
        auto* e = new QLineEdit(viewport());
        const int logical = int(editors_.size());
        e->setPlaceholderText(placeholder_);
        e->setClearButtonEnabled(false);
        // The filter is how Escape, Down and Enter in an editor reach eventFilter.
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this,
                [this, logical](const QString& t) { Q_EMIT filterEdited(logical, t); });
        editors_ << e;
    }
    layoutEditors();
}

void GridHeader::layoutEditors()
{
    if (!filterRow_)
        return;
    // Editors fill the viewport below the captions. sectionViewportPosition already accounts for
    // moved columns and horizontal scrolling.
    const int top = captionHeight();
    const int h = viewport()->height() - top;
    for (int logical = 0; logical < editors_.size(); ++logical) {
        QLineEdit* e = editors_[logical];
        if (isSectionHidden(logical)) {
            e->hide();
            continue;
        }
        e->setGeometry(sectionViewportPosition(logical), top, sectionSize(logical), h);
        e->show();
    }
}

void GridHeader::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    layoutEditors();
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logical) const
{
    QRect r = rect;
    // The section background is painted only over the caption part, so it does not cover the
    // filter editors beneath.
    if (filterRow_)
        r.setHeight(captionHeight());
    QHeaderView::paintSection(painter, r, logical);
}

void GridHeader::mousePressEvent(QMouseEvent* event)
{
    suppressClick_ = false;
    pressSection_ = -1;
    // A press is only remembered as a possible group drag when it is a left press on the caption
    // part. Every press clears the previous state.
    if (event->button() == Qt::LeftButton && event->position().y() < captionHeight()) {
        pressPos_ = event->position().toPoint();
        pressSection_ = logicalIndexAt(pressPos_);
    }
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int distance = QApplication::startDragDistance();
    if (pressSection_ >= 0 && (event->buttons() & Qt::LeftButton)) {
        // Moving sideways by the drag distance gives up the group drag and leaves the header to
        // move the column.
        if (qAbs(pos.x() - pressPos_.x()) >= distance) {
            pressSection_ = -1;  // a sideways drag moves the column
        } else if (groupDrag_ && pos.y() < -distance) {
            const int section = pressSection_;
            pressSection_ = -1;
            // End the header's own press without a click (and so without sorting).
            suppressClick_ = true;
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pressPos_), mapToGlobal(QPointF(pressPos_)),
                                Qt::LeftButton, Qt::NoButton, event->modifiers());
            QHeaderView::mouseReleaseEvent(&release);
            auto* mime = new QMimeData;
            // The payload is "<header address>:<logical section>". GroupPanel compares the address
            // with its own header's, so a drag from another grid's header is ignored.
            mime->setData(mimeType(), QByteArray::number(quintptr(this)) + ':' + QByteArray::number(section));
            auto* drag = new QDrag(this);
            drag->setMimeData(mime);
            const QRect r(sectionViewportPosition(section), 0, sectionSize(section), captionHeight());
            drag->setPixmap(viewport()->grab(r));
            // exec() blocks until the drop ends. The header's own move handling is skipped for
            // this event.
            drag->exec(Qt::MoveAction);
            suppressClick_ = false;
            return;
        }
    }
    QHeaderView::mouseMoveEvent(event);
}

bool GridHeader::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape clears a non-empty filter and reports it as emptied. Escape in an empty editor
        // goes on as usual.
        if (key->key() == Qt::Key_Escape && !editor->text().isEmpty()) {
            editor->clear();
            Q_EMIT filterEdited(int(editors_.indexOf(editor)), QString());
            return true;
        }
        // Down, Return and Enter leave the filter row whatever the modifiers, and the key is
        // consumed.
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Q_EMIT filterLeft();
            return true;
        }
    }
    return QHeaderView::eventFilter(watched, event);
}

// ================================================================ GridView

GridView::GridView(DataGrid* grid, GridModel* model, QWidget* parent)
    : QTreeView(parent), grid_(grid), model_(model), header_(new GridHeader(this))
{
    setHeader(header_);
    setModel(model_);
    // QTreeView::setHeader turns clicking off (sorting is the grid's, not the view's).
    header_->setSectionsClickable(true);
    header_->setSortIndicatorShown(true);
    header_->setSortIndicator(-1, Qt::AscendingOrder);
    setUniformRowHeights(true);
    setRootIsDecorated(false);
    setItemsExpandable(true);
    setIndentation(14);
    setAlternatingRowColors(true);
    // One row is selected at a time, as a whole row, while the current cell still moves column by
    // column.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // F2 opens the current cell's editor (the first cell of a new row has no
    // cell before it that Enter could move on from).
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setFrameShape(QFrame::NoFrame);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setAnimated(false);
}

// Returns the first section in visual order that is not hidden, or 0 when all are hidden.
int GridView::firstVisibleColumn() const
{
    for (int v = 0; v < header_->count(); ++v) {
        const int logical = header_->logicalIndex(v);
        if (!header_->isSectionHidden(logical))
            return logical;
    }
    return 0;
}

void GridView::discardOpenEditor()
{
    // Closes the open editor without writing its value; commitOpenEditor below writes it first.
    if (editor_ && state() == EditingState)
        closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
}

void GridView::commitOpenEditor()
{
    if (editor_ && state() == EditingState) {
        QWidget* e = editor_;
        commitData(e);
        closeEditor(e, QAbstractItemDelegate::NoHint);
    }
}

// Group rows are drawn entirely by drawGroupRow. Other rows get the standard painting, then an
// overlay of lines and marks.
void GridView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (model_->isGroupRow(index)) {
        drawGroupRow(painter, option, index);
        return;
    }
    QTreeView::drawRow(painter, option, index);

    // The row spans the whole viewport width, not just the cell rectangle in `option`.
    const QRect row(0, option.rect.y(), viewport()->width(), option.rect.height());
    painter->save();
    // Grid lines as one-pixel rectangles: the same pixels as a cosmetic pen,
    // but a line drawn with the pen reaches the raster engine as a run of
    // one-pixel pieces, and a long run is split over worker threads, whose
    // waking cost more than the row's painting.
    const QColor lines = gridLineColor(palette());
    // Where the last column ends in viewport coordinates, so the bottom line stops there. Example:
    // header length 800 scrolled by 100 gives 700.
    const int right = header_->length() - header_->offset();
    painter->fillRect(QRect(QPoint(row.left(), row.bottom()), QPoint(qMin(right, row.right()), row.bottom())), lines);
    for (int v = 0; v < header_->count(); ++v) {
        const int logical = header_->logicalIndex(v);
        if (header_->isSectionHidden(logical))
            continue;
        // Each visible column's right edge, for example x = 119 for a 120-wide section at 0; edges
        // outside the viewport are skipped.
        const int x = header_->sectionViewportPosition(logical) + header_->sectionSize(logical) - 1;
        if (x >= 0 && x <= row.right())
            painter->fillRect(QRect(QPoint(x, row.top()), QPoint(x, row.bottom())), lines);
    }
    // An edited row not written yet carries a mark at its left end.
    if (index.data(GridModel::PendingRole).toBool())
        painter->fillRect(QRect(row.left(), row.top(), 4, row.height()), QColor(0xE6, 0x8A, 0x00));
    // The new-row line shows an italic placeholder from 6 pixels into the first visible column,
    // but only until it holds pending values.
    if (model_->isNewRowLine(index) && !index.data(GridModel::PendingRole).toBool()) {
        QFont f = painter->font();
        f.setItalic(true);
        painter->setFont(f);
        painter->setPen(palette().color(QPalette::PlaceholderText));
        const int x = header_->sectionViewportPosition(firstVisibleColumn());
        painter->drawText(row.adjusted(x + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, kitText(KitText::NewRow));
    }
    painter->restore();
}

void GridView::drawGroupRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect row(0, option.rect.y(), viewport()->width(), option.rect.height());
    // The group row counts as current when the current index is on it in any column. It is
    // highlighted only while the view has focus, and otherwise keeps the group colour.
    const bool current = currentIndex().isValid() && currentIndex().siblingAtColumn(0) == index.siblingAtColumn(0);
    painter->save();
    const bool focused = current && hasFocus();
    painter->fillRect(row, focused ? palette().color(QPalette::Highlight) : groupRowColor());
    const QColor ink = focused ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text);
    painter->setPen(ink);

    // Expand arrow.
    const int mid = row.center().y();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(ink);
    QPolygon arrow;
    // A down-pointing triangle when expanded, right-pointing when collapsed; both lie in the
    // 20-pixel strip that mousePressEvent treats as the toggle.
    if (isExpanded(index))
        arrow << QPoint(5, mid - 2) << QPoint(13, mid - 2) << QPoint(9, mid + 3);
    else
        arrow << QPoint(7, mid - 4) << QPoint(12, mid) << QPoint(7, mid + 4);
    painter->drawPolygon(arrow);
    painter->setRenderHint(QPainter::Antialiasing, false);

    // Group summaries under their columns; the caption takes the room left of them.
    int captionRight = row.right() - 4;
    const int g = index.row();
    QFont bold = painter->font();
    bold.setBold(true);
    painter->setFont(bold);
    const auto& summaries = model_->groupSummaries();
    for (int i = 0; i < summaries.size(); ++i) {
        const int c = model_->columnOf(summaries[i].field);
        // Summaries whose field is no column, or whose column is hidden, are not drawn and do not
        // narrow the caption.
        if (c < 0 || header_->isSectionHidden(c))
            continue;
        const int x = header_->sectionViewportPosition(c);
        const QRect cell(x + 4, row.top(), header_->sectionSize(c) - 8, row.height());
        const QString text = model_->groupSummaryText(g, i);
        painter->drawText(cell, int((grid_->alignmentOf(c) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), text);
        captionRight = qMin(captionRight, x - 6);
    }
    // The caption is never narrower than 40 pixels, even when a summary column starts further
    // left.
    const QRect captionRect(20, row.top(), qMax(40, captionRight - 20), row.height());
    painter->drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(model_->groupCaption(g), Qt::ElideRight, captionRect.width()));
    painter->fillRect(QRect(QPoint(row.left(), row.bottom()), QPoint(row.right(), row.bottom())),
                      gridLineColor(palette()));  // as in drawRow
    painter->restore();
}

void GridView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    // Drawn after the base painting, so the empty-grid text sits 16 pixels down from the top, over
    // the empty viewport.
    if (model_->rowCount() == 0) {
        QPainter p(viewport());
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(viewport()->rect().adjusted(0, 16, 0, 0), Qt::AlignHCenter | Qt::AlignTop, kitText(KitText::NoData));
    }
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    const bool rowChanged = current.siblingAtColumn(0) != previous.siblingAtColumn(0);
    // Leaving a row asks the grid first, and it may write the row. reverting_ keeps the
    // setCurrentIndex below, which re-enters this method, from asking again.
    if (!reverting_ && rowChanged && previous.isValid() && !grid_->leavingRow(previous, current)) {
        // The row writer refused: the cursor stays on the edited row.
        reverting_ = true;
        selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        reverting_ = false;
        // A mouse press goes on to select the clicked row after this; put the
        // selection back once it is done.
        QTimer::singleShot(0, this, [this, keep = QPersistentModelIndex(previous)] {
            if (keep.isValid() && selectionModel()->currentIndex() == QModelIndex(keep))
                selectionModel()->select(keep, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        });
        return;
    }
    QTreeView::currentChanged(current, previous);
    // currentRowChanged is emitted only when the row changes, not on moves within a row, and never
    // while reverting.
    if (rowChanged && !reverting_)
        Q_EMIT grid_->currentRowChanged(grid_->currentPosition());
}

QModelIndex GridView::moveHorizontally(const QModelIndex& from, int step) const
{
    if (!from.isValid())
        return from;
    // Steps in visual order and skips hidden sections; at either end `from` comes back unchanged.
    // Example: with visual order A, B (hidden), C, one step right from A gives C.
    int visual = header_->visualIndex(from.column());
    for (visual += step; visual >= 0 && visual < header_->count(); visual += step) {
        const int logical = header_->logicalIndex(visual);
        if (!header_->isSectionHidden(logical))
            return from.siblingAtColumn(logical);
    }
    return from;
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex cur = currentIndex();
    // Group rows and actions other than these four use the tree view's own movement.
    if (cur.isValid() && !model_->isGroupRow(cur)) {
        switch (action) {
            case MoveLeft:
                return moveHorizontally(cur, -1);
            case MoveRight:
                return moveHorizontally(cur, 1);
            case MoveNext: {
                const QModelIndex next = moveHorizontally(cur, 1);
                if (next != cur)
                    return next;
                // Tab on the last visible column wraps to the first visible column of the row
                // below; on the last row it stays put.
                const QModelIndex below = QTreeView::moveCursor(MoveDown, modifiers);
                return below.isValid() ? below.siblingAtColumn(firstVisibleColumn()) : cur;
            }
            case MovePrevious:
                return moveHorizontally(cur, -1);
            default:
                break;
        }
    }
    return QTreeView::moveCursor(action, modifiers);
}

void GridView::moveToNextCell()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    QModelIndex next = moveHorizontally(current, 1);
    if (next == current) {
        // Unlike moveCursor, this only goes down when there is no visible column to the right, and
        // gives an invalid index past the last row.
        const QModelIndex below = indexBelow(current);
        next = below.isValid() ? below.siblingAtColumn(firstVisibleColumn()) : QModelIndex();
    }
    if (!next.isValid()) {
        // The last cell: write the cell and the row, and stay.
        grid_->commitEdit();
        setFocus();
        return;
    }
    // Moving the cursor writes the open editor (and the row, when it changes);
    // a refused row keeps the cursor where it was.
    setCurrentIndex(next);
    setFocus();
    // The editor opens only when the cursor really reached `next` and that cell is editable.
    if (currentIndex() == next && (next.flags() & Qt::ItemIsEditable))
        edit(next);
}

void GridView::verticalScrollbarValueChanged(int value)
{
    QTreeView::verticalScrollbarValueChanged(value);
    scheduleFetch();
}

void GridView::updateGeometries()
{
    QTreeView::updateGeometries();
    scheduleFetch();
}

void GridView::scheduleFetch()
{
    // One queued check per event-loop pass gathers all scroll and geometry changes. Nothing is
    // queued once the model has no more rows.
    if (fetchQueued_ || !model_->hasMoreRows())
        return;
    fetchQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        fetchQueued_ = false;
        fetchIfNeeded();
    });
}

// The next batch is read once the last row read so far is on show (the
// scroll bar at its end, or every row fitting on the screen).
void GridView::fetchIfNeeded()
{
    // A hidden view reads nothing.
    if (!isVisible() || !model_->hasMoreRows())
        return;
    const QScrollBar* bar = verticalScrollBar();
    // When every row fits, the scroll bar's value and maximum are both 0, so the next batch is
    // read.
    if (bar->value() < bar->maximum())
        return;
    model_->fetchBatch();
}

bool GridView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Accepting ShortcutOverride sends Escape (with pending edits) and Enter (when the grid
        // wants it) to keyPressEvent instead of to window shortcuts.
        if (key == Qt::Key_Escape && model_->hasPending()) {
            event->accept();
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && grid_->wantsEnter()) {
            event->accept();
            return true;
        }
    }
    return QTreeView::event(event);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex cur = currentIndex();
    switch (event->key()) {
        case Qt::Key_Escape:
            // Escape with an editor open is left to the base view, which closes the editor;
            // without one, pending row edits are cancelled.
            if (state() != EditingState && model_->hasPending()) {
                grid_->cancelEdit();
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter is handled in this order: an open editor passes it on, a group row toggles,
            // then the cursor moves to the next cell, an editable cell opens, or the row is
            // activated.
            if (state() == EditingState)
                break;
            if (cur.isValid() && model_->isGroupRow(cur)) {
                setExpanded(cur.siblingAtColumn(0), !isExpanded(cur.siblingAtColumn(0)));
                return;
            }
            if (cur.isValid() && grid_->enterMovesToNextCell()) {
                moveToNextCell();
                return;
            }
            if (cur.isValid() && (model_->flags(cur) & Qt::ItemIsEditable)) {
                edit(cur);
                return;
            }
            if (cur.isValid()) {
                grid_->activate(cur);
                return;
            }
            break;
        case Qt::Key_Delete:
            // Ctrl+Del, with or without the keypad flag and outside editing, asks the grid to
            // remove the row; if removalAsked returns false, the key goes on to the base view.
            if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && state() != EditingState &&
                grid_->removalAsked())
                return;
            break;
        default:
            break;
    }
    QTreeView::keyPressEvent(event);
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // A left press in the first 20 pixels of a group row toggles it and makes it current,
    // bypassing the base view's press handling.
    if (index.isValid() && model_->isGroupRow(index) && event->button() == Qt::LeftButton &&
        event->position().x() < 20) {
        setExpanded(index.siblingAtColumn(0), !isExpanded(index.siblingAtColumn(0)));
        setCurrentIndex(index);
        return;
    }
    QTreeView::mousePressEvent(event);
}

// ================================================================ GridDelegate

namespace {

bool keyedChoice(const GridColumn& col)
{
    // A keyed choice needs a key column, one key per choice and at least one choice; otherwise the
    // drop-down works with plain values.
    return !col.choiceKeyField.isEmpty() && col.choiceKeys.size() == col.choices.size() && !col.choices.isEmpty();
}

}  // namespace

GridDelegate::GridDelegate(GridModel* model, GridView* view) : QStyledItemDelegate(view), model_(model), view_(view) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const GridColumn& col = model_->column(index.column());
    QWidget* editor = nullptr;
    switch (model_->kind(index.column())) {
        case GridModel::Kind::Number: {
            // A format with no decimals makes the number editor take integers only.
            const bool integer = formatDecimals(col.format) == 0;
            auto* box = new NumberBox(integer ? NumberBox::Kind::Integer : NumberBox::Kind::Decimal, parent);
            box->setSignAllowed(col.signAllowed);
            box->setFrame(false);
            if (col.maxLength > 0)
                box->setMaxLength(col.maxLength);
            editor = box;
            break;
        }
        case GridModel::Kind::Date: {
            auto* box = new DateBox(parent);
            box->setFrame(false);
            editor = box;
            break;
        }
        case GridModel::Kind::Check:
            // Check columns get no editor; toggling goes through editorEvent. Returning here also
            // skips recording an open editor.
            return nullptr;
        case GridModel::Kind::Text: {
            if (!col.choices.isEmpty()) {
                // A drop-down of the allowed values; typing picks the matching one.
                auto* combo = new QComboBox(parent);
                combo->setEditable(true);
                combo->setInsertPolicy(QComboBox::NoInsert);
                if (keyedChoice(col)) {
                    // The item's data is its position: names may repeat, keys do not.
                    for (int i = 0; i < col.choices.size(); ++i)
                        combo->addItem(col.choiceTexts.size() == col.choices.size() ? col.choiceTexts[i] : col.choices[i],
                                       i);
                } else if (col.choiceTexts.size() == col.choices.size()) {
                    // Labelled items carry the value as data and show the label; plain items from
                    // addItems carry no data.
                    for (int i = 0; i < col.choices.size(); ++i)
                        combo->addItem(col.choiceTexts[i], col.choices[i]);
                } else {
                    combo->addItems(col.choices);
                }
                combo->setFrame(false);
                if (col.maxLength > 0)
                    combo->lineEdit()->setMaxLength(col.maxLength);
                editor = combo;
                break;
            }
            QLineEdit* box = col.safeText ? new SafeTextBox(parent) : new QLineEdit(parent);
            box->setFrame(false);
            if (col.masked)
                box->setEchoMode(QLineEdit::Password);
            if (col.maxLength > 0)
                box->setMaxLength(col.maxLength);
            editor = box;
            break;
        }
    }
    // The view keeps the editor so it can commit or discard it later.
    view_->setOpenEditor(editor);
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant v = index.data(Qt::EditRole);
    if (auto* number = qobject_cast<NumberBox*>(editor)) {
        // A cell value that is not a number leaves the number editor empty.
        const auto n = numberOf(v);
        if (n)
            number->setValue(*n);
        else
            number->clear();
    } else if (auto* date = qobject_cast<DateBox*>(editor)) {
        const QDateTime m = db::fromDb(v);
        // An empty or invalid date opens the editor on today.
        date->setDate(m.isValid() ? m.date() : QDate::currentDate());
    } else if (auto* combo = qobject_cast<QComboBox*>(editor); combo && keyedChoice(model_->column(index.column()))) {
        const GridColumn& col = model_->column(index.column());
        const int keyColumn = model_->columnOf(col.choiceKeyField);
        const QString key = keyColumn < 0 ? QString() : index.siblingAtColumn(keyColumn).data(Qt::EditRole).toString();
        // The item whose key matches the row's key column is picked; with no key, or a key that is
        // not listed, the cell's text is shown as typed.
        const int i = key.isEmpty() ? -1 : int(col.choiceKeys.indexOf(key));
        if (i >= 0)
            combo->setCurrentIndex(combo->findData(i));
        else
            combo->setCurrentText(v.toString());
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // An item is looked up by the stored value and picked when it shows a different label;
        // otherwise the value is shown as text.
        const int labelled = v.isNull() ? -1 : combo->findData(v.toString());
        if (labelled >= 0 && combo->itemText(labelled) != combo->itemData(labelled).toString())
            combo->setCurrentIndex(labelled);
        else
            combo->setCurrentText(v.toString());
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(v.toString());
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QVariant typed;
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && keyedChoice(model_->column(index.column()))) {
        // The picked row's key goes with its name, even when the name is the
        // one already there (another row of the same name).
        const GridColumn& col = model_->column(index.column());
        const int i = combo->findText(combo->currentText(), Qt::MatchExactly);
        const int picked = i >= 0 ? combo->itemData(i).toInt() : -1;
        const int keyColumn = model_->columnOf(col.choiceKeyField);
        // Text that matches no listed item leaves both the name and the key cell unchanged.
        if (picked < 0 || keyColumn < 0)
            return;  // only a listed row can be picked
        const QModelIndex keyIndex = index.siblingAtColumn(keyColumn);
        // The key is written before the name, and each only when it differs from what the row
        // already holds.
        if (keyIndex.data(Qt::EditRole).toString() != col.choiceKeys[picked])
            model->setData(keyIndex, col.choiceKeys[picked], Qt::EditRole);
        if (index.data(Qt::EditRole).toString() != col.choices[picked])
            model->setData(index, col.choices[picked], Qt::EditRole);
        return;
    }
    if (auto* date = qobject_cast<DateBox*>(editor))
        typed = date->date();
    else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A labelled choice stores its value; a typed text is stored as typed.
        const int i = combo->findText(combo->currentText(), Qt::MatchExactly);
        // A matched item with data stores that data, for example a code behind its label; other
        // text is stored as typed.
        typed = i >= 0 && combo->itemData(i).isValid() ? combo->itemData(i) : QVariant(combo->currentText());
    }
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        typed = line->text();
    else
        return;
    // Unchanged cells do not make the row an edited one.
    const QVariant before = index.data(Qt::EditRole);
    // Values are compared as text under an empty format. A typed date becomes a midnight QDateTime
    // so it formats like a stored one. Empty text over a null cell also counts as unchanged.
    if (formatValue(before, {}) ==
            formatValue(typed.typeId() == QMetaType::QDate ? QVariant(QDateTime(typed.toDate(), QTime(0, 0))) : typed,
                        {}) ||
        (before.isNull() && typed.toString().isEmpty()))
        return;
    if (auto* number = qobject_cast<NumberBox*>(editor)) {
        const auto n = number->number();
        const auto old = numberOf(before);
        // Numbers are also compared by value, so typing "1.50" over 1.5 changes nothing.
        if (n && old && *n == *old)
            return;
        if (!model_->acceptsValue(index.column(), typed)) {  // a lone "." or "-"
            dialogs::message(view_, NumberBox::refusal(model_->column(index.column()).caption));
            return;
        }
    }
    model->setData(index, typed, Qt::EditRole);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Group rows, other column kinds and cells without a check state are painted normally.
    if (model_->kind(index.column()) != GridModel::Kind::Check || model_->isGroupRow(index) ||
        !index.data(Qt::CheckStateRole).isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // The item background is drawn without its own indicator or text; a centred full check box is
    // drawn over it below.
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    opt.text.clear();
    const QWidget* w = option.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);

    // A full check box (frame included), so that an empty flag reads as one.
    QStyleOptionButton box;
    box.initFrom(w);
    const int size = style->pixelMetric(QStyle::PM_IndicatorWidth, &box, w);
    box.rect = QRect(option.rect.center().x() - size / 2, option.rect.center().y() - size / 2, size, size);
    box.state = QStyle::State_Enabled |
                (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, w);
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    // Only checkable cells of check columns are handled here.
    if (model_->kind(index.column()) != GridModel::Kind::Check || !(model->flags(index) & Qt::ItemIsUserCheckable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    bool toggle = false;
    switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            // A left release inside the cell toggles it, as does Space or Select.
            toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
            break;
        }
        case QEvent::MouseButtonDblClick:
            // A double click is swallowed, so it neither toggles a second time nor opens anything.
            return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            toggle = key == Qt::Key_Space || key == Qt::Key_Select;
            break;
        }
        default:
            break;
    }
    if (!toggle)
        return false;
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // The result of setData is returned, so a refused value counts as unhandled.
    return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    // Enter in an open editor moves on instead of staying on the cell.
    if (event->type() == QEvent::KeyPress && view_->grid()->enterMovesToNextCell()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Return or Enter with no modifier besides the keypad flag moves on; other
        // combinations reach the editor.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            view_->moveToNextCell();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// ================================================================ GridFooter

GridFooter::GridFooter(QHeaderView* header, std::function<QString(int)> text,
                       std::function<Qt::Alignment(int)> alignment, QWidget* parent)
    : QWidget(parent), header_(header), text_(std::move(text)), alignment_(std::move(alignment))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The footer repaints whenever header sections resize, move or change geometry, so each text
    // stays under its column.
    connect(header_, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(header_, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(header_, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
}

QSize GridFooter::sizeHint() const
{
    // The height is the font height plus 10, which leaves 3 pixels above and below each cell box.
    return {100, fontMetrics().height() + 10};
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect all = rect();
    p.fillRect(all, palette().color(QPalette::Window).darker(104));
    p.fillRect(QRect(all.topLeft(), all.topRight()), palette().color(QPalette::Mid));  // as the grid's lines
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    for (int v = 0; v < header_->count(); ++v) {
        const int logical = header_->logicalIndex(v);
        if (header_->isSectionHidden(logical))
            continue;
        const int x = header_->sectionViewportPosition(logical);
        const int w = header_->sectionSize(logical);
        // Sections entirely outside the footer are skipped, and an empty text draws no box at all.
        if (x + w < 0 || x > all.width())
            continue;
        const QString text = text_(logical);
        if (text.isEmpty())
            continue;
        const QRect cell(x + 2, 3, w - 4, all.height() - 6);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::Text));
        const Qt::Alignment a = alignment_(logical);
        // Eliding on the left keeps the end of a long text, such as a number's last digits.
        p.drawText(cell.adjusted(4, 0, -4, 0), int((a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                   p.fontMetrics().elidedText(text, Qt::ElideLeft, cell.width() - 8));
    }
}

// ================================================================ GroupPanel

GroupPanel::GroupPanel(const GridHeader* header, QWidget* parent)
    : QFrame(parent), header_(header), hint_(new QLabel(this)), chip_(new QToolButton(this))
{
    setAcceptDrops(true);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Window).darker(106));
    setPalette(pal);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(chip_);
    layout->addWidget(hint_, 1);
    QPalette hintPal = hint_->palette();
    hintPal.setColor(QPalette::WindowText, hintPal.color(QPalette::PlaceholderText));
    hint_->setPalette(hintPal);
    chip_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    chip_->setAutoRaise(false);
    connect(chip_, &QToolButton::clicked, this, &GroupPanel::ungroupRequested);
    // The panel starts with no grouping: the hint shows and the chip is hidden.
    setGrouped({});
}

void GroupPanel::setGrouped(const QString& caption)
{
    // The caption is kept so retranslate can rebuild the texts in the current language.
    caption_ = caption;
    // An empty caption hides the chip and shows the hint; a non-empty one shows the chip with a ✕
    // and blanks the hint.
    chip_->setVisible(!caption.isEmpty());
    chip_->setText(caption + QStringLiteral("  ✕"));
    chip_->setToolTip(kitText(KitText::Ungroup));
    hint_->setText(caption.isEmpty() ? kitText(KitText::GroupByBox) : QString());
}

void GroupPanel::retranslate()
{
    setGrouped(caption_);
}

int GroupPanel::droppedColumn(const QMimeData* mime) const
{
    // Returns the logical column dragged from this panel's own header, and -1 for any other data.
    // Example: "<header address>:3" gives 3.
    if (!mime || !mime->hasFormat(GridHeader::mimeType()))
        return -1;
    const QList<QByteArray> parts = mime->data(GridHeader::mimeType()).split(':');
    if (parts.size() != 2 || parts[0].toULongLong() != quintptr(header_))
        return -1;
    return parts[1].toInt();
}

void GroupPanel::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags from this panel's own header are accepted, so other drops are refused from the
    // start.
    if (droppedColumn(event->mimeData()) >= 0)
        event->acceptProposedAction();
}

void GroupPanel::dropEvent(QDropEvent* event)
{
    const int c = droppedColumn(event->mimeData());
    if (c < 0)
        return;
    event->acceptProposedAction();
    // The panel only reports the column; the grouping itself is left to whoever listens.
    Q_EMIT groupRequested(c);
}

}  // namespace ui
