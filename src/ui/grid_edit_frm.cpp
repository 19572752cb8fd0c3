#include "ui/grid_edit_frm.h"

#include "ui/data_grid.h"
#include "ui/refusals.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace ui {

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
    if (spec_.remover)
        grid->setRowRemover(spec_.remover);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    resize(spec_.size);
}

void GridEditFrm::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    reload();
}

void GridEditFrm::closeEvent(QCloseEvent* event)
{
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
    if (!context_.hasSession() || !spec_.rows)
        return;
    guarded(this, [&] { grid->setRows(spec_.rows(context_.session())); });
}

}  // namespace ui
