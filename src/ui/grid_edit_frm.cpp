/*
 * Puts one in-place editable DataGrid in a window, set up from a GridEditSpec, with an optional
 * navigator bar and a row of buttons under it. Rows are read only when the window shows and on
 * each reload(). The shown_ function decides which rows reload() reads. showEvent sets it to the
 * spec's own rows. Each command button swaps in its own function after posting the open edit.
 * closeEvent either posts or drops the row being edited, as spec_.onClose says.
 */
#include "ui/grid_edit_frm.h"

#include "ui/data_grid.h"
#include "ui/form_layout.h"
#include "ui/navigator.h"
#include "ui/refusals.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {

// Nothing is read from the database here; the columns are set now, but rows and drop-down values
// wait for showEvent.
GridEditFrm::GridEditFrm(AppContext& context, GridEditSpec spec, QWidget* parent)
    : FormBase(parent), context_(context), spec_(std::move(spec))
{
    setWindowTitle(spec_.caption);
    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setTitle(spec_.gridTitle);
    grid->setColumns(spec_.columns);
    grid->setReadOnly(false);
    grid->setNewRowAllowed(spec_.newRows);
    grid->setEnterMovesToNextCell(true);
    grid->setRowWriter(spec_.writer);
    // With no remover the grid keeps whatever row-deleting behaviour it has by default.
    if (spec_.remover)
        grid->setRowRemover(spec_.remover);
    grid->setFilterRowVisible(spec_.filterRow);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    if (spec_.navigator) {
        navigator = new Navigator(this);
        // The navigator's refresh goes through reload(), so it re-reads whichever rows are on
        // show, a command's included.
        navigator->attachTo(grid, [this] { reload(); });
        layout->addWidget(navigator);
    }
    // The button row exists only when there is a close caption or at least one command.
    if (!spec_.closeCaption.isEmpty() || !spec_.commands.isEmpty()) {
        auto* buttons = new QHBoxLayout;
        for (const GridEditSpec::Command& command : spec_.commands) {
            auto* button = makeButton(this, qPrintable(command.name), command.caption, 90);
            // The command's row function is copied into the lambda. A refused post leaves the
            // window on the rows it already shows.
            connect(button, &QPushButton::clicked, this, [this, rows = command.rows] {
                if (!grid->commitEdit())
                    return;
                shown_ = rows;
                reload();
            });
            buttons->addWidget(button);
            commandButtons << button;
        }
        // The stretch keeps the command buttons at the left and the close button at the right end.
        buttons->addStretch();
        if (!spec_.closeCaption.isEmpty()) {
            btnclose = makeButton(this, "btnclose", spec_.closeCaption, 90);
            connect(btnclose, &QPushButton::clicked, this, &QWidget::close);
            buttons->addWidget(btnclose);
        }
        layout->addLayout(buttons);
    }
    resize(spec_.size);
}

void GridEditFrm::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // Every show goes back to the window's own rows, so a command's choice lasts only until the
    // window is shown again.
    shown_ = spec_.rows;
    reload();
}

void GridEditFrm::closeEvent(QCloseEvent* event)
{
    // With Drop the window always closes. With Write it closes only when the pending row posts.
    // Otherwise the event is ignored and the window stays open.
    if (spec_.onClose == GridEditSpec::OnClose::Drop) {
        grid->cancelEdit();
    } else if (!grid->commitEdit()) {
        event->ignore();
        return;
    }
    FormBase::closeEvent(event);
}

void GridEditFrm::reload()
{
    // A reload before any show (or after a command with no rows) falls back to the spec's rows.
    if (!shown_)
        shown_ = spec_.rows;
    // With no session, or no rows function at all, the grid keeps what it has.
    if (!context_.hasSession() || !shown_)
        return;
    guarded(this, [&] {
        db::Session& session = context_.session();
        // The columns are copied, patched by case-insensitive field name and set back, so
        // drop-downs are re-read on every reload. choiceTexts are applied only when choices or
        // choiceKeys are declared as well.
        if (!spec_.choices.isEmpty() || !spec_.choiceKeys.isEmpty()) {
            QList<GridColumn> columns = grid->columns();
            for (const auto& [field, values] : spec_.choices)
                for (GridColumn& c : columns)
                    if (c.field.compare(field, Qt::CaseInsensitive) == 0)
                        c.choices = values(session);
            for (const auto& [field, texts] : spec_.choiceTexts)
                for (GridColumn& c : columns)
                    if (c.field.compare(field, Qt::CaseInsensitive) == 0)
                        c.choiceTexts = texts(session);
            for (const auto& [field, keys] : spec_.choiceKeys)
                for (GridColumn& c : columns)
                    if (c.field.compare(field, Qt::CaseInsensitive) == 0)
                        c.choiceKeys = keys(session);
            grid->setColumns(columns);
        }
        grid->setRows(shown_(session));
        // The sort is reapplied after every read, so command rows are sorted the same way.
        if (!spec_.sortField.isEmpty())
            grid->sortBy(spec_.sortField, spec_.sortOrder);
    });
}

}  // namespace ui
