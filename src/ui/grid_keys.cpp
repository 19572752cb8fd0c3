/*
 * Makes Enter in an in-place editable DataGrid act as "next cell". It walks the header in visual
 * order, so moved and hidden columns are respected. After the last visible cell of a row it goes
 * to the first visible cell of the row below. On the very last cell it only posts the edit. The
 * function returns false whenever it does not handle the key, so the caller's normal key handling
 * continues.
 */
#include "ui/grid_keys.h"

#include "ui/data_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>

namespace ui {

namespace {

// Visual order, not logical, because the user may have moved columns. It returns an invalid index
// when every column is hidden.
QModelIndex firstVisibleCell(QTreeView* view, const QModelIndex& row)
{
    const QHeaderView* h = view->header();
    for (int v = 0; v < h->count(); ++v) {
        const int logical = h->logicalIndex(v);
        if (!h->isSectionHidden(logical))
            return row.siblingAtColumn(logical);
    }
    return {};
}

}  // namespace

bool enterMovesToNextCell(ui::DataGrid* grid, QKeyEvent* event)
{
    // Only a plain Return or keypad Enter is taken. The keypad modifier is masked out, but Shift,
    // Ctrl or Alt with Enter are left to others.
    if (!grid || (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) ||
        (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QTreeView* view = grid->view();
    QWidget* focus = QApplication::focusWidget();
    // Focus must be the view itself or a widget inside it, such as an open cell editor.
    if (!focus || (focus != view && !view->isAncestorOf(focus)))
        return false;
    const QModelIndex current = view->currentIndex();
    if (!current.isValid())
        return false;

    const QHeaderView* h = view->header();
    QModelIndex next;
    // This scans to the right of the current column's visual position and stops at the first
    // section that isn't hidden.
    for (int v = h->visualIndex(current.column()) + 1; v < h->count() && !next.isValid(); ++v) {
        const int logical = h->logicalIndex(v);
        if (!h->isSectionHidden(logical))
            next = current.siblingAtColumn(logical);
    }
    if (!next.isValid()) {
        // indexBelow follows the view's visible rows, so the move wraps to the next row's first
        // cell.
        const QModelIndex below = view->indexBelow(current);
        if (below.isValid())
            next = firstVisibleCell(view, below);
    }
    if (!next.isValid()) {
        // The last cell: post the cell and the row, and stay.
        grid->commitEdit();
        view->setFocus();
        return true;
    }
    // Moving the cursor posts the open editor (and the row, when it changes).
    view->setCurrentIndex(next);
    view->setFocus();
    // The editor is opened only if the cursor really landed on the target and the cell is
    // editable; otherwise focus simply stays in the view.
    if (view->currentIndex() == next && (next.flags() & Qt::ItemIsEditable))
        view->edit(next);
    return true;
}

}  // namespace ui
