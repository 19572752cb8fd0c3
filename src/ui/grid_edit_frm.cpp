#include "ui/grid_edit_frm.h"

#include "ui/data_grid.h"
#include "ui/form_layout.h"
#include "ui/navigator.h"
#include "ui/refusals.h"

#include <QCloseEvent>
#include <QHBoxLayout>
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
    grid->setFilterRowVisible(spec_.filterRow);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    if (spec_.navigator) {
        navigator = new Navigator(this);
        navigator->attachTo(grid, [this] { reload(); });
        layout->addWidget(navigator);
    }
    if (!spec_.closeCaption.isEmpty()) {
        btnclose = makeButton(this, "btnclose", spec_.closeCaption, 90);
        connect(btnclose, &QPushButton::clicked, this, &QWidget::close);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(btnclose);
        layout->addLayout(buttons);
    }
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
    guarded(this, [&] {
        db::Session& session = context_.session();
        if (!spec_.choices.isEmpty()) {
            QList<GridColumn> columns = grid->columns();
            for (const auto& [field, values] : spec_.choices)
                for (GridColumn& c : columns)
                    if (c.field.compare(field, Qt::CaseInsensitive) == 0)
                        c.choices = values(session);
            for (const auto& [field, texts] : spec_.choiceTexts)
                for (GridColumn& c : columns)
                    if (c.field.compare(field, Qt::CaseInsensitive) == 0)
                        c.choiceTexts = texts(session);
            grid->setColumns(columns);
        }
        grid->setRows(spec_.rows(session));
        if (!spec_.sortField.isEmpty())
            grid->sortBy(spec_.sortField, spec_.sortOrder);
    });
}

}  // namespace ui
