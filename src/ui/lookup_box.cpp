/*
 * Offers a line edit that searches a set of database rows as the user types and lets the user pick
 * one row. setRows, or setQuery which reads the rows first, hands them to LookupModel, which keeps
 * one folded search text per row. Each edit refilters the model, and the QCompleter shows the
 * model's matches in a tree-view popup without narrowing them further. A row is picked through the
 * popup, by typing its display value in full, or through pick(). choose records the row in
 * picked_, writes its display text and emits picked; any edit or new row set drops the pick and
 * emits pickCleared.
 */
#include "ui/lookup_box.h"
#include "core/text.h"

#include "db/values.h"
#include "ui/dialogs.h"
#include "ui/format.h"

#include <QAbstractTableModel>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>

namespace ui {

// The rows that match the typed text, for the popup.
class LookupModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    db::RowSet rows;
    QList<int> shownColumns;  // indexes into the row values
    int displayColumn = -1;
    int maxShown = 200;
    // Indexes into `rows` of the rows that matched the last filter, in row order and at most
    // maxShown of them; popup row n shows rows[matches[n]].
    std::vector<int> matches;
    std::vector<QString> folded;  // per row: the searched texts, folded, joined

    void load()
    {
        folded.clear();
        folded.reserve(rows.rows.size());
        for (const auto& r : rows) {
            QString all;
            for (int c : shownColumns)
                all += core::turkishLower(formatValue(r.at(c), {})) + QChar(0x1f);
            folded.push_back(all);
        }
    }

    // Resets the whole model because the set of shown rows changes at once. An empty or blank text
    // matches every row, so with maxShown 200 and 500 rows the first 200 are listed.
    void filter(const QString& text)
    {
        beginResetModel();
        matches.clear();
        const QString needle = core::turkishLower(text.trimmed());
        for (int i = 0; i < int(folded.size()) && int(matches.size()) < maxShown; ++i)
            if (needle.isEmpty() || folded[size_t(i)].contains(needle))
                matches.push_back(i);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(matches.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(shownColumns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(matches.size()))
            return {};
        const db::Row& r = rows[matches[size_t(index.row())]];
        const QVariant v = r.at(shownColumns.value(index.column()));
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return formatValue(v, {});
        if (role == Qt::TextAlignmentRole)
            return int((isNumeric(v) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        return {};
    }
};

LookupBox::LookupBox(QWidget* parent)
    : QLineEdit(parent), model_(new LookupModel(this)), completer_(new QCompleter(this)), popup_(new QTreeView)
{
    popup_->setRootIsDecorated(false);
    popup_->setUniformRowHeights(true);
    popup_->setAlternatingRowColors(true);
    popup_->header()->hide();
    popup_->setSelectionBehavior(QAbstractItemView::SelectRows);
    completer_->setModel(model_);
    completer_->setPopup(popup_);  // the completer owns the popup from here
    // The completer lists the model's rows as they are; the narrowing by typed text happens in
    // LookupModel::filter, not in the completer's own prefix matching.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setWidget(this);
    connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this, &LookupBox::onActivated);
    // textEdited fires only for the user's edits, not for setText, so the text that choose writes
    // does not undo the pick it has just made.
    connect(this, &QLineEdit::textEdited, this, &LookupBox::onEdited);
    connect(this, &QLineEdit::editingFinished, this, &LookupBox::onEditingFinished);
}

LookupBox::~LookupBox() = default;

void LookupBox::setRows(db::RowSet rows, const QString& displayColumn, const QStringList& popupColumns)
{
    // The old pick is an index into the rows being replaced, so it is dropped first.
    clearPick();
    model_->rows = std::move(rows);
    const auto& cols = model_->rows.columns;
    model_->displayColumn = cols ? cols->indexOf(displayColumn) : -1;
    model_->shownColumns.clear();
    // Popup columns default to the display column alone; names that are not columns of the row set
    // are skipped.
    for (const QString& c : popupColumns.isEmpty() ? QStringList{displayColumn} : popupColumns) {
        const int i = cols ? cols->indexOf(c) : -1;
        if (i >= 0)
            model_->shownColumns << i;
    }
    if (model_->shownColumns.isEmpty() && model_->displayColumn >= 0)
        model_->shownColumns << model_->displayColumn;
    const int displayInPopup = int(model_->shownColumns.indexOf(model_->displayColumn));
    // The completer takes this popup column's text on activation; when the display column is not
    // in the popup, it uses the first column.
    completer_->setCompletionColumn(qMax(0, displayInPopup));
    model_->load();
    // Filtering with no text fills matches with the first maxShown rows before anything is typed.
    model_->filter({});
    for (int c = 0; c < model_->shownColumns.size(); ++c)
        popup_->resizeColumnToContents(c);
}

void LookupBox::setQuery(db::Session& session, const QString& sql, const db::Params& params,
                         const QString& displayColumn, const QStringList& popupColumns)
{
    db::RowSet rows;
    try {
        rows = session.select(sql, params);
    } catch (const db::Error& e) {
        // On a database error the message is shown and the box gets an empty row set, so earlier
        // rows and any pick are dropped.
        dialogs::error(this, e.text());
    }
    setRows(std::move(rows), displayColumn, popupColumns);
}

const db::RowSet& LookupBox::rows() const
{
    return model_->rows;
}

void LookupBox::setMaxShown(int count)
{
    // Takes effect at the next filter; a count below 1 becomes 1.
    model_->maxShown = qMax(1, count);
}

std::optional<db::Row> LookupBox::row() const
{
    if (picked_ < 0 || picked_ >= model_->rows.size())
        return std::nullopt;
    return model_->rows[picked_];
}

bool LookupBox::pick(const QString& column, const QVariant& value)
{
    const int c = model_->rows.columns ? model_->rows.columns->indexOf(column) : -1;
    if (c < 0)
        return false;
    for (int i = 0; i < model_->rows.size(); ++i) {
        // Rows are compared with QVariant equality; the first equal row is picked through choose,
        // which also emits picked. False when the column is unknown or no row is equal.
        if (model_->rows[i].at(c) == value) {
            choose(i);
            return true;
        }
    }
    return false;
}

void LookupBox::clearPick()
{
    // Only a real change emits pickCleared, so several edits after one pick signal it once.
    if (picked_ < 0)
        return;
    picked_ = -1;
    Q_EMIT pickCleared();
}

QList<db::Row> LookupBox::matches() const
{
    QList<db::Row> out;
    for (int i : model_->matches)
        out << model_->rows[i];
    return out;
}

void LookupBox::onEdited(const QString& text)
{
    clearPick();
    model_->filter(text);
    // Blank text hides the popup instead of listing every row; Down in keyPressEvent is the way to
    // list all rows.
    if (model_->matches.empty() || text.trimmed().isEmpty()) {
        popup_->hide();
        return;
    }
    completer_->complete();
    // Making the first match current lets Return pick the top row at once.
    popup_->setCurrentIndex(completer_->completionModel()->index(0, 0));
}

void LookupBox::onActivated(const QModelIndex& index)
{
    if (!index.isValid() || index.row() >= int(model_->matches.size()))
        return;
    choose(model_->matches[size_t(index.row())]);
}

void LookupBox::choose(int rowIndex)
{
    // picked_ is set before setText; setText emits no textEdited, so onEdited does not clear this
    // pick.
    picked_ = rowIndex;
    const db::Row& r = model_->rows[rowIndex];
    setText(formatValue(r.at(model_->displayColumn), {}));
    popup_->hide();
    // Emitted after the text is written and the popup hidden, so handlers see the box in its final
    // state.
    Q_EMIT picked(r);
}

void LookupBox::onEditingFinished()
{
    // Return in the open list reaches the box before the list picks its
    // current row: the row is picked once, by the list.
    if (picked_ >= 0 || model_->displayColumn < 0 || popup_->isVisible())
        return;
    // A value typed in full picks its row without the popup.
    const QString typed = core::turkishLower(text().trimmed());
    if (typed.isEmpty())
        return;
    for (int i = 0; i < model_->rows.size(); ++i) {
        // Both sides are formatted and Turkish-lowercased, so typing "ANKARA" picks a row whose
        // display value is "Ankara"; the first such row wins.
        if (core::turkishLower(formatValue(model_->rows[i].at(model_->displayColumn), {})) == typed) {
            choose(i);
            return;
        }
    }
}

void LookupBox::keyPressEvent(QKeyEvent* event)
{
    // Down opens the list for what is typed (all rows when empty).
    if (event->key() == Qt::Key_Down && !popup_->isVisible() && model_->rows.size() > 0) {
        // With a pick in place the box holds that row's display text, which would narrow the list
        // to that row; filtering with no text lists all rows instead.
        model_->filter(picked_ >= 0 ? QString() : text());
        if (!model_->matches.empty()) {
            completer_->complete();
            popup_->setCurrentIndex(completer_->completionModel()->index(0, 0));
        }
        // Down is not passed on to QLineEdit in this case, even when no row matched.
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace ui
