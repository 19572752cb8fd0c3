#include "app/merkez_frm.h"

#include "app/admin_lists.h"

namespace app {

MerkezFrm::MerkezFrm(ui::AppContext& context, QWidget* parent)
    : ui::GridEditFrm(
          context,
          {.caption = QStringLiteral("Merkezi Sistem Parametreleri"),
           .gridTitle = QStringLiteral("Şubeler"),
           .columns = {{.field = "sube", .caption = "Sube Adı", .editable = true, .width = 320}},
           .rows = [](db::Session& s) { return AdminLists(s).branches(); },
           .writer =
               [&context](const ui::RowEdit& edit) {
                   const auto key = edit.key(QStringLiteral("numara"));
                   if (!key)
                       return ui::EditResult::refuseAndRevert({});
                   return ui::EditResult::of(
                       AdminLists(context.session()).renameBranch(*key, edit.after.text(QStringLiteral("sube"))));
               }},
          parent)
{
}

}  // namespace app
