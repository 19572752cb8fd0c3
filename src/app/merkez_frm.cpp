/*
 * A window with one editable grid of branch names. Each posted row is renamed through AdminLists
 * by its "numara" key, the rows are fetched again every time the window is shown, and closing
 * first posts any pending edit and keeps the window open if that write is refused.
 */
#include "app/merkez_frm.h"

#include "app/admin_lists.h"
#include "app/grid_editing.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace app {

MerkezFrm::MerkezFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setObjectName(QStringLiteral("merkez_frm"));
    setWindowTitle(QStringLiteral("Merkezi Sistem Parametreleri"));

    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setTitle(QStringLiteral("Şubeler"));
    grid->setColumns({{.field = "sube", .caption = "Sube Adı", .editable = true, .width = 320}});
    grid->setReadOnly(false);
    grid->setEnterMovesToNextCell(true);
    grid->setRowWriter([this](const ui::RowEdit& edit) {
        const auto key = rowKey(edit.before, QStringLiteral("numara"));
        // rowKey gives no key for a row being added, so such a row has nothing to rename: it is
        // refused with an empty message and reverted.
        if (!key)
            return ui::EditResult::refuseAndRevert({});
        return editResult(AdminLists(context_.session()).renameBranch(*key, edit.after.text(QStringLiteral("sube"))));
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    resize(420, 300);
}

void MerkezFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // The rows are read again on every show, so the grid holds the names as the database has them
    // at that moment.
    reload();
}

void MerkezFrm::closeEvent(QCloseEvent* event)
{
    // An edit not yet posted is written when the window closes; a refused one keeps it open.
    if (!grid->commitEdit()) {
        event->ignore();
        return;
    }
    ui::FormBase::closeEvent(event);
}

void MerkezFrm::reload()
{
    // Without a session the grid keeps whatever rows it already had.
    if (!context_.hasSession())
        return;
    try {
        // If reading the branches throws, setRows is never reached, the old rows stay and the
        // database text goes to an error box.
        grid->setRows(AdminLists(context_.session()).branches());
    } catch (const db::Error& e) {
        ui::dialogs::error(this, e.text());
    }
}

}  // namespace app
