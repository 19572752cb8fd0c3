/*
 * Wraps a tree view, its GridModel and header into a grid widget with a filter box, a group panel,
 * a footer row of summaries and a separate horizontal scroll bar under the footer. Rows arrive
 * either all at once through setRows or in batches from a RowSource, and afterLoad then sets the
 * column states, the widths and the footer. Sorting, filtering and grouping change the model's
 * structure, so each first calls structureChangeAllowed to commit a pending edit. The model's
 * reset signals let rememberCurrent and restoreCurrent keep the current row by its fetch index.
 * Edits are written through an optional RowWriter in commitEdit, and deletions through a
 * RowRemover.
 */
#include "ui/data_grid.h"

#include "ui/busy_cursor.h"
#include "ui/dialogs.h"
#include "ui/format.h"
#include "ui/grid_model.h"
#include "ui/grid_view.h"
#include "ui/kit_texts.h"
#include "ui/refusals.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QAction>
#include <QMenu>
#include <QMetaMethod>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace ui {

namespace {

// Above this many rows a filter waits for a pause in the typing.
constexpr int instantFilterRows = 20000;
// autoSizeColumns measures at most this many shown rows per column.
constexpr int widthRowsMeasured = 1000;
// Upper bound in pixels for automatic and footer-driven widths; a width given in a column's spec
// is used as it is, without this bound.
constexpr int maxAutoWidth = 360;

}  // namespace

// The model is created first and parented to the grid; the view, the header and the delegate all
// work on this one model.
DataGrid::DataGrid(QWidget* parent) : QWidget(parent), model_(new GridModel(this))
{
    view_ = new GridView(this, model_);
    header_ = view_->gridHeader();
    view_->setItemDelegate(new GridDelegate(model_, view_));

    filterBox_ = new QLineEdit(this);
    filterBox_->setClearButtonEnabled(true);
    filterBox_->hide();
    // The panel is given the header; setGroupPanelVisible turns on the header's group dragging
    // together with the panel.
    groupPanel_ = new GroupPanel(header_, this);
    groupPanel_->hide();

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(1, 1, 1, 1);
    inner->setSpacing(0);
    // The footer gets each column's summary text and alignment through these two callbacks and
    // lays them out along the header's sections.
    footer_ = new GridFooter(
        header_, [this](int c) { return footerTextFor(c); }, [this](int c) { return alignmentOf(c); }, frame);
    footer_->hide();
    hbar_ = new QScrollBar(Qt::Horizontal, frame);
    hbar_->hide();
    inner->addWidget(view_, 1);
    inner->addWidget(footer_);
    inner->addWidget(hbar_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(filterBox_);
    layout->addWidget(groupPanel_);
    layout->addWidget(frame, 1);
    setFocusProxy(view_);

    // The footer sits between the rows and the horizontal scroll bar, so the
    // view's own bar is replaced by one below the footer.
    QScrollBar* own = view_->horizontalScrollBar();
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The replacement bar copies the view's range and steps and hides itself when there is nothing
    // to scroll.
    connect(own, &QScrollBar::rangeChanged, this, [this, own](int min, int max) {
        hbar_->setRange(min, max);
        hbar_->setPageStep(own->pageStep());
        hbar_->setSingleStep(own->singleStep());
        hbar_->setVisible(max > min);
    });
    // Values are mirrored both ways; QScrollBar emits valueChanged only when the value really
    // changes, so the pair does not loop, and the footer repaints so its texts move with the
    // columns.
    connect(own, &QScrollBar::valueChanged, hbar_, &QScrollBar::setValue);
    connect(own, &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));
    connect(hbar_, &QScrollBar::valueChanged, own, &QScrollBar::setValue);

    // The delayed filter applies the box text and every typed column filter together 250 ms after
    // the last keystroke, then forgets them; if a pending edit cannot be committed, nothing is
    // applied and the typed filters stay.
    filterTimer_ = new QTimer(this);
    filterTimer_->setSingleShot(true);
    filterTimer_->setInterval(250);
    connect(filterTimer_, &QTimer::timeout, this, [this] {
        if (!structureChangeAllowed())
            return;
        BusyCursor busy;
        model_->setFilterText(filterBox_->text());
        for (auto it = typedFilters_.cbegin(); it != typedFilters_.cend(); ++it)
            model_->setColumnFilter(it.key(), it.value());
        typedFilters_.clear();
    });
    connect(filterBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The box filters at once only when every row is read and there are at most
        // instantFilterRows of them; with 25000 rows, or with rows still unread, each keystroke
        // restarts the timer instead.
        if (model_->allFetched() && model_->fetchedCount() <= instantFilterRows) {
            if (structureChangeAllowed())
                model_->setFilterText(text);
        } else {
            filterTimer_->start();
        }
    });
    connect(header_, &GridHeader::filterEdited, this, &DataGrid::applyColumnFilter);
    // Leaving a filter editor in the header gives the focus back to the rows.
    connect(header_, &GridHeader::filterLeft, view_, [this] { view_->setFocus(); });
    connect(header_, &QHeaderView::sectionClicked, this, &DataGrid::onHeaderClicked);
    connect(header_, &QWidget::customContextMenuRequested, this, &DataGrid::onHeaderMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, &DataGrid::onViewMenu);
    connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // A double-click activates the row when activation is switched on, or on a cell that is
        // neither editable nor checkable; otherwise it is left to the edit triggers.
        if (doubleClickActivates_ || !(model_->flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
            activate(index);
    });
    // The panel reports a column index; groupBy gets its field, so a panel request goes through
    // the same checks as a call by name.
    connect(groupPanel_, &GroupPanel::groupRequested, this, [this](int c) { groupBy(model_->column(c).field); });
    connect(groupPanel_, &GroupPanel::ungroupRequested, this, &DataGrid::ungroup);

    // Every model reset is bracketed: the current row is noted before it and put back after it.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &DataGrid::rememberCurrent);
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::restoreCurrent);
    // A footer change repaints the footer and may schedule reading every row when the totals need
    // them.
    connect(model_, &GridModel::footerChanged, this, [this] {
        footer_->update();
        footerMaybeNeedsRows();
    });
    // Shown once the model is done with whatever it was doing.
    connect(
        model_, &GridModel::fetchFailed, this, [this](const QString& text) { dialogs::error(this, text); },
        Qt::QueuedConnection);
    // The texts are applied now and again whenever the kit texts change.
    connect(&kitTextsNotifier(), &KitTextsNotifier::changed, this, &DataGrid::retranslate);
    retranslate();
}

DataGrid::~DataGrid() = default;

QTreeView* DataGrid::view() const
{
    return view_;
}

void DataGrid::retranslate()
{
    filterBox_->setPlaceholderText(kitText(KitText::FilterBox));
    header_->setPlaceholder(kitText(KitText::FilterRow));
    groupPanel_->retranslate();
    view_->viewport()->update();
}

// ================================================================ columns

int DataGrid::columnIndex(const QString& field) const
{
    return model_->columnOf(field);
}

QList<int> DataGrid::shownColumns() const
{
    QList<int> out;
    // Logical column indexes of the visible sections, in the on-screen order, which can differ
    // from the model's order.
    for (int v = 0; v < header_->count(); ++v) {
        const int logical = header_->logicalIndex(v);
        if (!header_->isSectionHidden(logical))
            out << logical;
    }
    return out;
}

QStringList DataGrid::visibleFields() const
{
    QStringList out;
    for (int c : shownColumns())
        out << model_->column(c).field;
    return out;
}

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    model_->setColumns(columns);
    // New columns mark the widths as pending, so if no rows are read yet they are sized again at
    // the next load.
    widthsPending_ = true;
    applyColumnStates();
    autoSizeColumns();
    updateGroupPanel();
}

QList<GridColumn> DataGrid::columns() const
{
    return model_->columns();
}

void DataGrid::setCaption(const QString& field, const QString& caption)
{
    const int c = columnIndex(field);
    if (c < 0)
        return;
    GridColumn col = model_->column(c);
    col.caption = caption;
    // The column is replaced as a whole, so the caption change goes through the model like every
    // other column change.
    model_->updateColumn(c, col);
}

void DataGrid::setFormat(const QString& field, const QString& format)
{
    const int c = columnIndex(field);
    if (c < 0)
        return;
    GridColumn col = model_->column(c);
    col.format = format;
    model_->updateColumn(c, col);
}

void DataGrid::setRowColour(RowColour colour)
{
    model_->setRowColour(std::move(colour));
    view()->viewport()->update();
}

void DataGrid::setColumnVisible(const QString& field, bool visible)
{
    const int c = columnIndex(field);
    if (c < 0)
        return;
    GridColumn col = model_->column(c);
    col.visible = visible;
    model_->updateColumn(c, col);
    applyColumnStates();
    // A column shown again at under 24 pixels would be hard to see, so it gets 100.
    if (visible && header_->sectionSize(c) < 24)
        header_->resizeSection(c, 100);
}

bool DataGrid::isColumnVisible(const QString& field) const
{
    const int c = columnIndex(field);
    return c >= 0 && !header_->isSectionHidden(c);
}

void DataGrid::setColumnEditable(const QString& field, bool editable)
{
    const int c = columnIndex(field);
    if (c < 0)
        return;
    GridColumn col = model_->column(c);
    col.editable = editable;
    model_->updateColumn(c, col);
}

void DataGrid::setCheckColumn(const QString& field, bool check)
{
    const int c = columnIndex(field);
    if (c < 0)
        return;
    GridColumn col = model_->column(c);
    col.check = check;
    model_->updateColumn(c, col);
}

void DataGrid::setColumnWidth(const QString& field, int pixels)
{
    const int c = columnIndex(field);
    if (c < 0)
        return;
    GridColumn col = model_->column(c);
    // The width is stored in the column too, so later automatic sizing keeps it instead of
    // measuring.
    col.width = pixels;
    model_->updateColumn(c, col);
    header_->resizeSection(c, pixels);
}

int DataGrid::columnWidth(const QString& field) const
{
    const int c = columnIndex(field);
    return c < 0 ? 0 : header_->sectionSize(c);
}

void DataGrid::applyColumnStates()
{
    for (int c = 0; c < model_->columnCount(); ++c) {
        // A column is hidden when marked not visible or when it is the group column; only sections
        // whose state differs are touched.
        const bool hidden = !model_->column(c).visible || c == model_->groupColumn();
        if (header_->isSectionHidden(c) != hidden)
            view_->setColumnHidden(c, hidden);
    }
    header_->layoutEditors();
    footer_->update();
}

Qt::Alignment DataGrid::alignmentOf(int column) const
{
    // An out-of-range column reads as left-aligned.
    if (column < 0 || column >= model_->columnCount())
        return Qt::AlignLeft;
    const GridColumn& col = model_->column(column);
    // An alignment set on the column wins; otherwise numbers go right, checks are centred and
    // everything else goes left.
    if (col.alignment)
        return col.alignment;
    switch (model_->kind(column)) {
        case GridModel::Kind::Number:
            return Qt::AlignRight;
        case GridModel::Kind::Check:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
    }
}

// Widths from the captions and the rows read so far (at most one batch): never
// from the whole result. Measuring a text shapes it, which for a batch of rows
// by every column cost far more than reading them; so each text is first
// estimated from its characters' advances (kept per character) and only the
// few widest by that estimate are measured.
void DataGrid::autoSizeColumns()
{
    const QFontMetrics cellFont = view_->fontMetrics();
    QFont headerFont = header_->font();
    const QFontMetrics captionFont(headerFont);
    // Only rows already shown are measured, and at most widthRowsMeasured of them.
    const int rows = qMin(model_->rowCountShown(), widthRowsMeasured);
    constexpr int measured = 4;
    // Advance cache indexed by character code, -1 meaning not measured yet; characters whose code
    // is past the end of the table are measured every time.
    std::array<int, 0x250> charWidth;
    charWidth.fill(-1);
    auto estimate = [&](const QString& text) {
        int w = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u >= charWidth.size()) {
                w += cellFont.horizontalAdvance(ch);
                continue;
            }
            int& known = charWidth[u];
            if (known < 0)
                known = cellFont.horizontalAdvance(ch);
            w += known;
        }
        return w;
    };
    std::vector<std::pair<int, QString>> widest;
    for (int c = 0; c < model_->columnCount(); ++c) {
        const GridColumn& col = model_->column(c);
        if (col.width > 0) {
            header_->resizeSection(c, col.width);
            continue;
        }
        // For example, a caption 50 pixels wide starts the column at 78; check columns get at
        // least 36 and their cells are not measured.
        int w = captionFont.horizontalAdvance(col.caption) + 28;  // room for the sort arrow
        if (model_->kind(c) == GridModel::Kind::Check) {
            w = qMax(w, 36);
        } else {
            widest.clear();
            for (int r = 0; r < rows; ++r) {
                QString text = model_->textAt(r, c);
                const int e = estimate(text);
                // widest keeps the measured largest estimates in descending order: with estimates
                // 50, 80, 30, 90 and 60 it holds 90, 80, 60 and 50, and a later 40 is skipped
                // without a search.
                if (int(widest.size()) == measured && e <= widest.back().first)
                    continue;
                auto at = std::find_if(widest.begin(), widest.end(), [&](const auto& x) { return x.first < e; });
                widest.insert(at, {e, std::move(text)});
                if (int(widest.size()) > measured)
                    widest.pop_back();
            }
            for (const auto& [e, text] : widest)
                w = qMax(w, cellFont.horizontalAdvance(text) + 14);
        }
        // The result is clamped to 40..360, so a cell measured at 400 pixels gives a 360-pixel
        // column.
        header_->resizeSection(c, qBound(40, w, maxAutoWidth));
    }
    // With no rows read yet the sizing stays pending and runs again after the next load; once rows
    // exist, later loads keep the widths.
    widthsPending_ = model_->fetchedCount() == 0;
    widenForFooter();
}

// Footer figures (bold, totals of a whole column) are often wider than any
// cell: columns grow to show them whole.
void DataGrid::widenForFooter()
{
    // Nothing to do without summaries, or while the footer still waits for every row and its texts
    // are not final.
    if (model_->footerSummaries().isEmpty() || model_->footerNeedsAllRows())
        return;
    QFont bold = footer_->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QString text = footerTextFor(c);
        if (text.isEmpty())
            continue;
        // The bold text plus 18 pixels, capped at maxAutoWidth; here columns only ever grow and
        // never shrink.
        const int wanted = metrics.horizontalAdvance(text) + 18;
        if (header_->sectionSize(c) < wanted)
            header_->resizeSection(c, qMin(wanted, maxAutoWidth));
    }
}

// ================================================================ data

void DataGrid::setRows(db::RowSet rows)
{
    // A waiting delayed filter and any open editor belong to the old rows, so both are dropped
    // first.
    filterTimer_->stop();
    view_->discardOpenEditor();
    rememberedFetchIndex_ = -1;
    // loading_ makes rememberCurrent skip this reset, so the new rows start on the first one.
    loading_ = true;
    model_->setRows(std::move(rows));
    loading_ = false;
    afterLoad();
}

void DataGrid::setQuery(db::Session& session, const QString& sql, const db::Params& params)
{
    // The query is wrapped in a QuerySource and handed to the same path as any other source.
    setSource(std::make_unique<QuerySource>(session, sql, params));
}

void DataGrid::setSource(db::Cursor cursor)
{
    setSource(std::make_unique<CursorSource>(std::move(cursor)));
}

void DataGrid::setSource(std::unique_ptr<RowSource> source)
{
    filterTimer_->stop();
    view_->discardOpenEditor();
    rememberedFetchIndex_ = -1;
    {
        std::optional<BusyCursor> busy;
        if (model_->groupColumn() >= 0 || !model_->sort().isEmpty() || model_->filtered())
            busy.emplace();  // these read the whole stream
        loading_ = true;
        model_->setSource(std::move(source), batchSize_);
        loading_ = false;
    }
    afterLoad();
}

void DataGrid::clear()
{
    view_->discardOpenEditor();
    // The columns stay; only the rows go, and afterLoad then updates the footer as for any load.
    model_->clearRows();
    afterLoad();
}

void DataGrid::setBatchSize(int rows)
{
    // Zero or negative sizes become 1.
    batchSize_ = qMax(1, rows);
}

int DataGrid::fetchedCount() const
{
    return model_->fetchedCount();
}

bool DataGrid::allFetched() const
{
    return model_->allFetched();
}

void DataGrid::fetchAll()
{
    if (model_->allFetched())
        return;
    BusyCursor busy;
    // Reads the rest of the stream at once, under the busy cursor; it does nothing when every row
    // is already read.
    model_->fetchAll();
}

void DataGrid::afterLoad()
{
    // Runs after every load or clear in this order: column states, pending widths, footer source,
    // footer visibility, footer widths, expanded groups and, last, rowsLoaded, so listeners see
    // the finished grid.
    applyColumnStates();
    if (widthsPending_)
        autoSizeColumns();
    refreshFooterSource();
    updateFooter();
    widenForFooter();
    if (model_->groupColumn() >= 0)
        view_->expandAll();
    Q_EMIT rowsLoaded();
}

void DataGrid::refreshFooterSource()
{
    // The footer source is asked only when one is set, when there are summaries, and while rows
    // remain unread.
    if (!footerSource_ || model_->allFetched() || model_->footerSummaries().isEmpty())
        return;
    try {
        model_->setFooterSourceRow(footerSource_());
    } catch (const db::Error& e) {
        // On a database error the footer gets an empty row and the error is shown, so totals from
        // an earlier answer do not stay.
        model_->setFooterSourceRow(db::Row());
        dialogs::error(this, e.text());
    }
}

// Without a footer source the footer is only known once every row is read:
// read them when the event loop is free (the first screen shows first).
void DataGrid::footerMaybeNeedsRows()
{
    // fetchScheduled_ keeps this to one waiting timer however many footer changes come in; the
    // need is checked again when the timer fires, since a load in between may have met it.
    if (fetchScheduled_ || !model_->footerNeedsAllRows())
        return;
    fetchScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        fetchScheduled_ = false;
        if (model_->footerNeedsAllRows()) {
            fetchAll();
            widenForFooter();
        }
    });
}

void DataGrid::updateFooter()
{
    footer_->setVisible(!model_->footerSummaries().isEmpty());
    footer_->update();
}

QString DataGrid::footerTextFor(int column)
{
    // Every summary on this column is joined with two spaces and empty texts are dropped, so a sum
    // and a count on one column show side by side.
    QStringList parts;
    const auto& summaries = model_->footerSummaries();
    for (int i = 0; i < summaries.size(); ++i)
        if (model_->columnOf(summaries[i].field) == column)
            parts << model_->footerText(i);
    parts.removeAll(QString());
    return parts.join(QStringLiteral("  "));
}

void DataGrid::rememberCurrent()
{
    if (loading_)
        return;  // new rows start on the first one
    const int pos = currentPosition();
    if (pos >= 0) {
        // The fetch index is kept rather than the shown position, because sorting or filtering
        // moves the row; restoreCurrent turns it back into a position.
        rememberedFetchIndex_ = model_->fetchIndexAt(pos);
        rememberedColumn_ = view_->currentIndex().column();
    }
}

void DataGrid::restoreCurrent()
{
    applyColumnStates();
    if (model_->groupColumn() >= 0) {
        // Grouped rows are shown expanded, without root decoration.
        view_->setRootIsDecorated(false);
        view_->expandAll();
    }
    // Falls back to the first row when the remembered row is gone or none was remembered, and to
    // the first visible column when the old column is now hidden.
    int pos = rememberedFetchIndex_ >= 0 ? model_->positionOfFetchIndex(rememberedFetchIndex_) : -1;
    if (pos < 0 && model_->rowCountShown() > 0)
        pos = 0;
    const int column = rememberedColumn_ >= 0 && !header_->isSectionHidden(rememberedColumn_)
                           ? rememberedColumn_
                           : view_->firstVisibleColumn();
    rememberedFetchIndex_ = -1;
    if (pos >= 0) {
        const QModelIndex index = model_->indexAt(pos, column);
        view_->selectionModel()->setCurrentIndex(index,
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view_->scrollTo(index);
    }
    // The filter boxes show what is applied (plus what waits for a pause).
    QHash<int, QString> texts;
    for (int c = 0; c < model_->columnCount(); ++c)
        if (!model_->columnFilter(c).isEmpty())
            texts.insert(c, model_->columnFilter(c));
    for (auto it = typedFilters_.cbegin(); it != typedFilters_.cend(); ++it)
        texts.insert(it.key(), it.value());
    // The header's filter editors are refilled after each reset, because a reset can come from a
    // filter set in code rather than typed.
    header_->setFilterTexts(texts);
    updateFooter();
}

// ================================================================ rows

int DataGrid::rowCount() const
{
    return model_->rowCountShown();
}

db::Row DataGrid::rowAt(int position) const
{
    return model_->rowAt(position);
}

QVariant DataGrid::valueAt(int position, const QString& field) const
{
    return model_->valueAt(position, columnIndex(field));
}

QString DataGrid::textAt(int position, const QString& field) const
{
    return model_->textAt(position, columnIndex(field));
}

int DataGrid::currentPosition() const
{
    const int pos = model_->positionOf(view_->currentIndex());
    // A position below zero, from no current index or one the model does not map, is always
    // reported as -1.
    return pos >= 0 ? pos : -1;
}

std::optional<db::Row> DataGrid::currentRow() const
{
    const int pos = currentPosition();
    if (pos < 0)
        return std::nullopt;
    return model_->rowAt(pos);
}

bool DataGrid::setCurrentPosition(int position)
{
    if (position < 0 || position >= rowCount())
        return false;
    // Moves within the current column, or to the first visible column when there is no current
    // cell.
    const int column = view_->currentIndex().isValid() ? view_->currentIndex().column() : view_->firstVisibleColumn();
    const QModelIndex index = model_->indexAt(position, column);
    view_->setCurrentIndex(index);
    view_->scrollTo(index);
    // Returns whether the view really ended on that row; a position outside the shown rows returns
    // false at once.
    return currentPosition() == position;
}

bool DataGrid::locate(const QString& field, const QVariant& value)
{
    const int c = columnIndex(field);
    if (c < 0)
        return false;
    // Numeric values compare by number and everything else by exact, case-sensitive text; the
    // first match from the top becomes current.
    const bool numeric = numberOf(value).has_value() && isNumeric(value);
    for (int pos = 0; pos < rowCount(); ++pos) {
        const QVariant v = model_->valueAt(pos, c);
        const bool same = numeric ? (numberOf(v) && *numberOf(v) == *numberOf(value))
                                  : v.toString().compare(value.toString(), Qt::CaseSensitive) == 0;
        if (same)
            return setCurrentPosition(pos);
    }
    return false;
}

// ================================================================ sorting

bool DataGrid::structureChangeAllowed()
{
    // Every sort, filter and group change first commits a pending edit; a failed commit cancels
    // the change.
    return commitEdit();
}

void DataGrid::onHeaderClicked(int logical)
{
    if (header_->clickSuppressed() || !structureChangeAllowed())
        return;
    const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers();
    auto keys = model_->sort();
    int found = -1;
    for (int i = 0; i < keys.size(); ++i)
        if (keys[i].first == logical)
            found = i;
    auto flipped = [](Qt::SortOrder o) { return o == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder; };
    // Ctrl removes the column from the sort, Shift adds it as a further key or flips its order,
    // and a plain click makes it the only key; for example, keys (2 asc) and a plain click on 2
    // give (2 desc), while a plain click on 5 gives (5 asc).
    if (mods & Qt::ControlModifier) {
        if (found >= 0)
            keys.removeAt(found);
    } else if (mods & Qt::ShiftModifier) {
        if (found >= 0)
            keys[found].second = flipped(keys[found].second);
        else
            keys << qMakePair(logical, Qt::AscendingOrder);
    } else {
        const Qt::SortOrder order = found >= 0 ? flipped(keys[found].second) : Qt::AscendingOrder;
        keys = {qMakePair(logical, order)};
    }
    BusyCursor busy;
    model_->setSort(keys);
    // The header shows only the first key's indicator.
    if (keys.isEmpty())
        header_->setSortIndicator(-1, Qt::AscendingOrder);
    else
        header_->setSortIndicator(keys.first().first, keys.first().second);
}

void DataGrid::sortBy(const QString& field, Qt::SortOrder order, bool add)
{
    const int c = columnIndex(field);
    if (c < 0 || !structureChangeAllowed())
        return;
    // With add, the column moves to the end as the last key; otherwise it becomes the only key.
    auto keys = add ? model_->sort() : QList<QPair<int, Qt::SortOrder>>{};
    keys.removeIf([c](const auto& k) { return k.first == c; });
    keys << qMakePair(c, order);
    BusyCursor busy;
    model_->setSort(keys);
    header_->setSortIndicator(keys.first().first, keys.first().second);
}

void DataGrid::clearSort()
{
    if (!structureChangeAllowed())
        return;
    model_->setSort({});
    header_->setSortIndicator(-1, Qt::AscendingOrder);
}

// ================================================================ filtering

void DataGrid::setFilterBoxVisible(bool on)
{
    filterBox_->setVisible(on);
    if (on)
        setTabOrder(filterBox_, view_);
}

void DataGrid::setFilterText(const QString& text)
{
    // Signals are blocked so the box's own handler neither applies the text again nor starts the
    // timer, and the stopped timer cannot overwrite it afterwards.
    filterTimer_->stop();
    filterBox_->blockSignals(true);
    filterBox_->setText(text);
    filterBox_->blockSignals(false);
    // The box shows the text even when a pending edit keeps it from being applied.
    if (!structureChangeAllowed())
        return;
    BusyCursor busy;
    model_->setFilterText(text);
}

void DataGrid::setFilterRowVisible(bool on)
{
    header_->setFilterRowVisible(on);
    header_->setPlaceholder(kitText(KitText::FilterRow));
    header_->layoutEditors();
}

bool DataGrid::filterRowVisible() const
{
    return header_->filterRowVisible();
}

QLineEdit* DataGrid::filterRowEditor(const QString& field) const
{
    return header_->filterEditor(columnIndex(field));
}

void DataGrid::applyColumnFilter(int logical, const QString& text)
{
    // Same rule as the filter box: applied at once to small, fully read results; otherwise kept in
    // typedFilters_ until the timer fires.
    if (model_->allFetched() && model_->fetchedCount() <= instantFilterRows) {
        if (structureChangeAllowed())
            model_->setColumnFilter(logical, text);
        return;
    }
    typedFilters_.insert(logical, text);
    filterTimer_->start();
}

void DataGrid::setColumnFilter(const QString& field, const QString& text)
{
    const int c = columnIndex(field);
    if (c < 0 || !structureChangeAllowed())
        return;
    // A typed value still waiting for the timer would otherwise replace this one.
    typedFilters_.remove(c);
    if (QLineEdit* e = header_->filterEditor(c))
        e->setText(text);
    BusyCursor busy;
    model_->setColumnFilter(c, text);
}

void DataGrid::clearFilters()
{
    if (!structureChangeAllowed())
        return;
    filterTimer_->stop();
    // The waiting typed filters are dropped along with the applied ones, so the timer cannot bring
    // any back.
    typedFilters_.clear();
    filterBox_->blockSignals(true);
    filterBox_->clear();
    filterBox_->blockSignals(false);
    header_->setFilterTexts({});
    model_->clearFilters();
}

// ================================================================ grouping

void DataGrid::setGroupPanelVisible(bool on)
{
    groupPanel_->setVisible(on);
    // The panel and header dragging are switched together, so grouping by drag is possible only
    // while the panel shows.
    header_->setGroupDragEnabled(on);
}

void DataGrid::groupBy(const QString& field)
{
    const int c = columnIndex(field);
    if (c < 0 || !structureChangeAllowed())
        return;
    BusyCursor busy;
    model_->setGroupColumn(c);
    updateGroupPanel();
}

void DataGrid::ungroup()
{
    if (model_->groupColumn() < 0 || !structureChangeAllowed())
        return;
    model_->setGroupColumn(-1);
    updateGroupPanel();
}

void DataGrid::updateGroupPanel()
{
    const int g = model_->groupColumn();
    groupPanel_->setGrouped(g >= 0 ? model_->column(g).caption : QString());
}

QString DataGrid::groupField() const
{
    const int g = model_->groupColumn();
    return g >= 0 ? model_->column(g).field : QString();
}

int DataGrid::groupCount() const
{
    return model_->groupCount();
}

QString DataGrid::groupText(int g) const
{
    return model_->groupValueText(g);
}

int DataGrid::groupSize(int g) const
{
    return model_->groupSize(g);
}

QString DataGrid::groupSummaryText(int g, const QString& field) const
{
    const auto& summaries = model_->groupSummaries();
    // Fields match case-insensitively and the first matching summary wins; an unknown field gives
    // an empty text.
    for (int i = 0; i < summaries.size(); ++i)
        if (summaries[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return model_->groupSummaryText(g, i);
    return {};
}

void DataGrid::expandAll()
{
    view_->expandAll();
}

void DataGrid::collapseAll()
{
    view_->collapseAll();
}

// ================================================================ summaries

void DataGrid::addFooterSummary(const QString& field, SummaryKind kind, const QString& format,
                                const QString& sourceField)
{
    auto list = model_->footerSummaries();
    // Summaries are appended, so a second one on the same field adds to that column's footer text
    // rather than replacing it.
    list << GridSummary{field, kind, format, sourceField};
    model_->setFooterSummaries(list);
    refreshFooterSource();
    updateFooter();
}

void DataGrid::addGroupSummary(const QString& field, SummaryKind kind, const QString& format)
{
    auto list = model_->groupSummaries();
    list << GridSummary{field, kind, format, {}};
    model_->setGroupSummaries(list);
    view_->viewport()->update();
}

void DataGrid::clearSummaries()
{
    model_->setFooterSummaries({});
    model_->setGroupSummaries({});
    updateFooter();
}

void DataGrid::setFooterSource(FooterSource source)
{
    footerSource_ = std::move(source);
    refreshFooterSource();
}

QVariant DataGrid::footerValue(const QString& field)
{
    // A footer that needs every row is completed first, so the value covers the whole result.
    if (model_->footerNeedsAllRows())
        fetchAll();
    const auto& summaries = model_->footerSummaries();
    for (int i = 0; i < summaries.size(); ++i)
        if (summaries[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return model_->footerValue(i);
    return {};
}

QString DataGrid::footerText(const QString& field)
{
    if (model_->footerNeedsAllRows())
        fetchAll();
    return footerTextFor(columnIndex(field));
}

// ================================================================ editing

void DataGrid::setReadOnly(bool on)
{
    readOnly_ = on;
    model_->setEditable(!on);
    updateEditTriggers();
    // Read-only also turns off Tab moving between cells, leaving Tab to move the focus.
    view_->setTabKeyNavigation(!on);
}

void DataGrid::setDoubleClickActivates(bool on)
{
    doubleClickActivates_ = on;
    updateEditTriggers();
}

void DataGrid::updateEditTriggers()
{
    // A click on the current cell would open its editor once the
    // double-click time has passed, after a double-click too.
    QAbstractItemView::EditTriggers triggers = QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;
    // With double-click activation on, neither a double-click nor a click on the selected cell
    // opens an editor; keys still do.
    if (!doubleClickActivates_)
        triggers |= QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked;
    view_->setEditTriggers(readOnly_ ? QAbstractItemView::NoEditTriggers : triggers);
}

bool DataGrid::isReadOnly() const
{
    return readOnly_;
}

void DataGrid::setRowRemover(RowRemover remover)
{
    remover_ = std::move(remover);
}

bool DataGrid::removalAsked()
{
    // Returns false only when the grid is read-only or has no remover; otherwise it returns true,
    // even when the user declines.
    if (readOnly_ || !remover_)
        return false;
    const auto edit = model_->pendingEdit();
    // An unsaved new row is discarded without asking.
    if (edit && edit->kind == RowEdit::Kind::Insert) {
        cancelEdit();
        return true;
    }
    if (currentRow() && dialogs::confirm(this, QStringLiteral("Kayıt silinsin mi?")))
        removeCurrent();
    return true;
}

bool DataGrid::removeCurrent()
{
    if (const auto edit = model_->pendingEdit(); edit && edit->kind == RowEdit::Kind::Insert) {
        // A row not written yet is simply dropped.
        cancelEdit();
        return true;
    }
    // Any other pending edit is discarded, not written, before the row is removed.
    cancelEdit();
    const int position = currentPosition();
    const auto row = currentRow();
    if (position < 0 || !row || !remover_)
        return false;
    core::Outcome result;
    // A remover that throws, or an outcome with a refusal, leaves the row in place.
    if (!guarded(this, [&] { result = remover_(*row); }))
        return false;
    if (!result.ok()) {
        showRefusal(this, *result.refusal);
        return false;
    }
    // The row leaves the model only after the remover succeeded, and the footer source is then
    // asked again.
    removeRow(position);
    return true;
}

void DataGrid::setRowWriter(RowWriter writer)
{
    writer_ = std::move(writer);
}

void DataGrid::setNewRowAllowed(bool on)
{
    if (on && !model_->allFetched())
        fetchAll();  // the new row goes after the last one
    model_->setNewRowAllowed(on);
}

void DataGrid::setNewRowPrompt(const QString& prompt)
{
    model_->setNewRowPrompt(prompt);
}

bool DataGrid::setValueAt(int position, const QString& field, const QVariant& value)
{
    const int c = columnIndex(field);
    const QModelIndex index = model_->indexAt(position, c);
    if (!index.isValid())
        return false;
    // A pending edit on another row is committed first; if that fails, nothing is set.
    if (model_->hasPending() && !index.data(GridModel::PendingRole).toBool() && !commitEdit())
        return false;
    if (model_->kind(c) == GridModel::Kind::Check) {
        // Check columns take a true value or the text "1" as checked.
        const bool on = value.toBool() || value.toString() == QLatin1String("1");
        return model_->setData(index, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // A value the column does not accept shows the number box's refusal for that column's caption.
    if (!model_->acceptsValue(c, value)) {
        dialogs::message(this, NumberBox::refusal(model_->column(c).caption));
        return false;
    }
    return model_->setData(index, value, Qt::EditRole);
}

bool DataGrid::goToNewRow()
{
    const QModelIndex index = model_->newRowIndex(view_->firstVisibleColumn());
    if (!index.isValid())
        return false;
    // A pending edit outside the new row must commit before the cursor moves there.
    if (model_->hasPending() && model_->pendingPosition() != GridModel::NewRowLine && !commitEdit())
        return false;
    view_->setCurrentIndex(index);
    view_->scrollTo(index);
    view_->setFocus();
    return true;
}

bool DataGrid::setNewRowValue(const QString& field, const QVariant& value)
{
    const QModelIndex index = model_->newRowIndex(columnIndex(field));
    if (!index.isValid())
        return false;
    if (model_->hasPending() && model_->pendingPosition() != GridModel::NewRowLine && !commitEdit())
        return false;
    if (model_->kind(index.column()) == GridModel::Kind::Check)
        return model_->setData(index, value.toBool() ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    if (!model_->acceptsValue(index.column(), value)) {
        dialogs::message(this, NumberBox::refusal(model_->column(index.column()).caption));
        return false;
    }
    return model_->setData(index, value, Qt::EditRole);
}

bool DataGrid::hasPendingEdit() const
{
    return model_->hasPending();
}

bool DataGrid::commitEdit()
{
    // A call made while the writer is running returns false instead of starting a second write.
    if (committing_)
        return false;
    // Text still in an open editor goes into the pending edit first.
    view_->commitOpenEditor();
    const auto edit = model_->pendingEdit();
    if (!edit)
        return true;
    // An edit with nothing changed is dropped and counts as committed.
    if (edit->changed.isEmpty()) {
        model_->revertPending();
        return true;
    }
    // Without a writer, the change is kept in the model only.
    if (!writer_) {
        model_->acceptPending(std::nullopt);
        return true;
    }
    EditResult result;
    committing_ = true;
    try {
        result = writer_(*edit);
    } catch (const db::Error& e) {
        committing_ = false;
        dialogs::error(this, e.text());
        return false;
    }
    committing_ = false;
    // A refused write shows its box or message; with revert set the edit is dropped and the commit
    // counts as done, otherwise it stays pending and false is returned.
    if (!result.accepted) {
        if (result.box)
            showRefusal(this, *result.box);
        else if (!result.message.isEmpty())
            dialogs::message(this, result.message);
        if (result.revert) {
            model_->revertPending();
            return true;
        }
        return false;
    }
    // The writer's stored result goes to acceptPending, and the footer source is asked again
    // because totals may have changed.
    model_->acceptPending(result.stored);
    refreshFooterSource();
    return true;
}

void DataGrid::cancelEdit()
{
    view_->discardOpenEditor();
    model_->revertPending();
}

void DataGrid::replaceRow(int position, const db::Row& row)
{
    // The footer source is asked again after any row change, since its totals may differ.
    model_->replaceRow(position, row);
    refreshFooterSource();
}

void DataGrid::removeRow(int position)
{
    model_->removeRowAt(position);
    refreshFooterSource();
}

bool DataGrid::leavingRow(const QModelIndex& from, const QModelIndex&)
{
    // Moves caused by the commit itself are let through.
    if (committing_)
        return true;
    // What was typed in a cell still open belongs to the row being left.
    view_->commitOpenEditor();
    // Only leaving the row that holds the pending edit starts a commit.
    if (!model_->hasPending() || !from.data(GridModel::PendingRole).toBool())
        return true;
    return commitEdit();
}

bool DataGrid::wantsEnter() const
{
    // Editable grids always take Enter; read-only ones take it only while something is connected
    // to rowActivated.
    if (!readOnly_)
        return true;
    return isSignalConnected(QMetaMethod::fromSignal(&DataGrid::rowActivated));
}

void DataGrid::activate(const QModelIndex& index)
{
    const int pos = model_->positionOf(index);
    if (pos >= 0)
        Q_EMIT rowActivated(pos);
}

// ================================================================ output

void DataGrid::setTitle(const QString& title)
{
    title_ = title;
}

QString DataGrid::title() const
{
    // Without a title of its own, the window's title is used for printouts and export file names.
    return title_.isEmpty() ? window()->windowTitle() : title_;
}

GridPrintJob DataGrid::printJob() const
{
    // The cast lets this const method read the remaining rows.
    auto* self = const_cast<DataGrid*>(this);
    self->fetchAll();  // the printout holds every row
    GridPrintJob job;
    job.title = title();
    const QList<int> cols = shownColumns();
    for (int c : cols) {
        job.captions << model_->column(c).caption;
        job.widths << header_->sectionSize(c);
        job.alignments << alignmentOf(c);
    }
    for (int pos = 0; pos < model_->rowCountShown(); ++pos) {
        QStringList texts;
        for (int c : cols) {
            // Check columns print a tick for "1" and nothing otherwise.
            if (model_->kind(c) == GridModel::Kind::Check)
                texts << (model_->textAt(pos, c) == QLatin1String("1") ? QStringLiteral("✓") : QString());
            else
                texts << model_->textAt(pos, c);
        }
        job.rows << texts;
    }
    // Footer texts are added only when there are summaries, one per printed column in the same
    // order as the captions.
    if (!model_->footerSummaries().isEmpty())
        for (int c : cols)
            job.footer << self->footerTextFor(c);
    // The printout says which rows it holds.
    QStringList filters;
    if (!printNote_.isEmpty())
        filters << printNote_;
    for (int c = 0; c < model_->columnCount(); ++c)
        if (!model_->columnFilter(c).isEmpty())
            filters << model_->column(c).caption + ": " + model_->columnFilter(c);
    if (!model_->filterText().isEmpty())
        filters << kitText(KitText::FilterBox).remove(QStringLiteral("...")) + ": " + model_->filterText();
    job.filter = filters.join(QStringLiteral("; "));
    return job;
}

void DataGrid::print(bool preview)
{
    // A pending edit that cannot be written stops the printing.
    if (!commitEdit())
        return;
    GridPrintJob job;
    {
        // The busy cursor covers reading and building the job, not the preview or the printer
        // dialog.
        BusyCursor busy;
        job = printJob();
    }
    printGrid(window(), job, preview);
}

void DataGrid::exportInteractive(bool xlsx)
{
    if (!commitEdit())
        return;
    QString name = title();
    // Characters not allowed in file names become underscores; an empty title gives liste.
    for (QChar bad : QStringLiteral("\\/:*?\"<>|"))
        name.replace(bad, '_');
    if (name.isEmpty())
        name = QStringLiteral("liste");
    const auto path = dialogs::saveFileName(this, kitText(KitText::ExportTitle),
                                            name + (xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".csv")),
                                            kitText(xlsx ? KitText::XlsxFiles : KitText::CsvFiles));
    if (!path)
        return;
    bool ok = false;
    {
        BusyCursor busy;
        ok = xlsx ? exportXlsx(*path) : exportCsv(*path);
    }
    // Only the file name, not the whole path, is shown in the failure message.
    if (!ok)
        dialogs::error(this, kitText(KitText::ExportFailed).arg(QFileInfo(*path).fileName()));
}

// ================================================================ menus

void DataGrid::showColumnChooser(const QPoint& globalPos)
{
    // A popup that does not hold up the caller (a window opens it as it shows);
    // it goes away when closed.
    delete columnChooser_;
    auto* menu = new QMenu(this);
    columnChooser_ = menu;
    menu->setObjectName(QStringLiteral("columnChooser"));
    // WA_DeleteOnClose frees the menu when it closes; popup returns at once, unlike the exec calls
    // of the other menus.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setTitle(kitText(KitText::Columns));
    for (int c = 0; c < model_->columnCount(); ++c) {
        const GridColumn& col = model_->column(c);
        QAction* a = menu->addAction(col.caption);
        a->setCheckable(true);
        a->setChecked(col.visible);
        connect(a, &QAction::toggled, this, [this, field = col.field](bool on) { setColumnVisible(field, on); });
    }
    menu->addSeparator();
    menu->addAction(kitText(KitText::ShowAllColumns), this, [this] {
        for (const auto& col : model_->columns())
            setColumnVisible(col.field, true);
    });
    menu->popup(globalPos);
}

void DataGrid::onHeaderMenu(const QPoint& pos)
{
    // Sort, group and hide entries appear only when a column was clicked; clear sort, ungroup and
    // clear filter are disabled when there is nothing to undo.
    const int logical = header_->logicalIndexAt(pos);
    QMenu menu(this);
    if (logical >= 0) {
        const QString field = model_->column(logical).field;
        menu.addAction(kitText(KitText::SortAscending), this, [this, field] { sortBy(field, Qt::AscendingOrder); });
        menu.addAction(kitText(KitText::SortDescending), this, [this, field] { sortBy(field, Qt::DescendingOrder); });
    }
    menu.addAction(kitText(KitText::ClearSort), this, &DataGrid::clearSort)->setEnabled(!model_->sort().isEmpty());
    menu.addSeparator();
    if (logical >= 0) {
        const QString field = model_->column(logical).field;
        menu.addAction(kitText(KitText::GroupByColumn), this, [this, field] { groupBy(field); });
    }
    menu.addAction(kitText(KitText::Ungroup), this, &DataGrid::ungroup)->setEnabled(model_->groupColumn() >= 0);
    menu.addSeparator();
    if (logical >= 0) {
        const QString field = model_->column(logical).field;
        menu.addAction(kitText(KitText::HideColumn), this, [this, field] { setColumnVisible(field, false); });
    }
    QMenu* columns = menu.addMenu(kitText(KitText::Columns));
    for (int c = 0; c < model_->columnCount(); ++c) {
        const GridColumn& col = model_->column(c);
        QAction* a = columns->addAction(col.caption);
        a->setCheckable(true);
        a->setChecked(col.visible);
        connect(a, &QAction::toggled, this, [this, field = col.field](bool on) { setColumnVisible(field, on); });
    }
    QAction* filterRow = menu.addAction(kitText(KitText::FilterRow));
    filterRow->setCheckable(true);
    filterRow->setChecked(filterRowVisible());
    connect(filterRow, &QAction::toggled, this, &DataGrid::setFilterRowVisible);
    menu.addAction(kitText(KitText::ClearFilter), this, &DataGrid::clearFilters)->setEnabled(model_->filtered());
    menu.exec(header_->mapToGlobal(pos));
}

void DataGrid::addMenuAction(QAction* action)
{
    // The grid takes ownership of the action; the actions show at the top of the rows' context
    // menu, in the order they were added.
    action->setParent(this);
    menuActions_ << action;
}

void DataGrid::onViewMenu(const QPoint& pos)
{
    QMenu menu(this);
    if (!menuActions_.isEmpty()) {
        menu.addActions(menuActions_);
        menu.addSeparator();
    }
    menu.addAction(kitText(KitText::ExportXlsx), this, [this] { exportInteractive(true); });
    menu.addAction(kitText(KitText::ExportCsv), this, [this] { exportInteractive(false); });
    menu.addSeparator();
    menu.addAction(kitText(KitText::PrintPreview), this, [this] { print(true); });
    menu.addAction(kitText(KitText::Print), this, [this] { print(false); });
    if (model_->groupColumn() >= 0) {
        menu.addSeparator();
        menu.addAction(kitText(KitText::ExpandAll), this, &DataGrid::expandAll);
        menu.addAction(kitText(KitText::CollapseAll), this, &DataGrid::collapseAll);
    }
    menu.addSeparator();
    // The chooser opens where the context menu was asked for.
    menu.addAction(kitText(KitText::Columns), this,
                   [this, global = view_->viewport()->mapToGlobal(pos)] { showColumnChooser(global); });
    menu.exec(view_->viewport()->mapToGlobal(pos));
}

}  // namespace ui
