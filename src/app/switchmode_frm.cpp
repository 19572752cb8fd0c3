#include "app/switchmode_frm.h"

#include "app/admin_lists.h"

namespace app {

SwitchmodeFrm::SwitchmodeFrm(ui::AppContext& context, QWidget* parent)
    : ui::GridEditFrm(context,
                      {.caption = QStringLiteral("Garson & Kasiyer Modu Tanımlama"),
                       .gridTitle = QStringLiteral("Garson & Kasiyer Modu"),
                       .columns = {{.field = "switch_cash_mode",
                                    .caption = "Switch_Cash_Mode",
                                    .editable = true,
                                    .check = true,
                                    .width = 130},
                                   {.field = "mac_id", .caption = "Mac_id", .editable = true, .width = 220}},
                       .newRows = true,
                       .rows = [](db::Session& s) { return AdminLists(s).switchModes(); },
                       .writer =
                           [&context](const ui::RowEdit& edit) {
                               const auto key = edit.key(QStringLiteral("SW_ID"));
                               qint64 newId = 0;
                               const core::Outcome r =
                                   AdminLists(context.session())
                                       .saveSwitchMode(key, edit.after.flag(QStringLiteral("switch_cash_mode")),
                                                       edit.after.text(QStringLiteral("mac_id")), &newId);
                               if (!r.ok() || key)
                                   return ui::EditResult::of(r);
                               return ui::EditResult::ok(edit.after.withValue(QStringLiteral("SW_ID"), newId));
                           },
                       .onClose = ui::GridEditSpec::OnClose::Drop,
                       .size = {420, 320}},
                      parent)
{
}

}  // namespace app
