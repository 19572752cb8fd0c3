/*
 * Builds an editable two-column grid of terminal mode rows and saves each posted row through
 * AdminLists. Rows are loaded on every show, and the grid's row writer turns each posted edit into
 * a saveSwitchMode call. Closing the window cancels an edit that was not posted.
 */
#include "app/switchmode_frm.h"

#include "app/admin_lists.h"
#include "app/grid_editing.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace app {

SwitchmodeFrm::SwitchmodeFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setObjectName(QStringLiteral("switchmode_frm"));
    setWindowTitle(QStringLiteral("Garson & Kasiyer Modu Tanımlama"));

    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setTitle(QStringLiteral("Garson & Kasiyer Modu"));
    grid->setColumns(
        {{.field = "switch_cash_mode", .caption = "Switch_Cash_Mode", .editable = true, .check = true, .width = 130},
         {.field = "mac_id", .caption = "Mac_id", .editable = true, .width = 220}});
    grid->setReadOnly(false);
    grid->setEnterMovesToNextCell(true);
    grid->setNewRowAllowed(true);
    grid->setRowWriter([this](const ui::RowEdit& edit) {
        // The key is taken from the row as it was before editing, so a new row has none and the
        // save inserts, while an existing row updates.
        const auto key = rowKey(edit.before, QStringLiteral("SW_ID"));
        qint64 newId = 0;
        const CheckResult r = AdminLists(context_.session())
                                  .saveSwitchMode(key, edit.after.flag(QStringLiteral("switch_cash_mode")),
                                                  edit.after.text(QStringLiteral("mac_id")), &newId);
        // A refusal, or an update of an existing row, is reported as is; only a successful insert
        // writes the new SW_ID back into the row, so a later edit of that row updates instead of
        // inserting again.
        if (!r.ok() || key)
            return editResult(r);
        return ui::EditResult::ok(withValue(edit.after, QStringLiteral("SW_ID"), newId));
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    resize(420, 320);
}

void SwitchmodeFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Reloading on each show picks up changes made while the window was hidden.
    reload();
}

void SwitchmodeFrm::closeEvent(QCloseEvent* event)
{
    // Closing drops an edit that was not posted.
    grid->cancelEdit();
    ui::FormBase::closeEvent(event);
}

void SwitchmodeFrm::reload()
{
    // Without a session the grid keeps the rows it has.
    if (!context_.hasSession())
        return;
    try {
        grid->setRows(AdminLists(context_.session()).switchModes());
    } catch (const db::Error& e) {
        ui::dialogs::error(this, e.text());
    }
}

}  // namespace app
