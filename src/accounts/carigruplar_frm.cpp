/*
 * Opens the account-group editor as a generic grid window with an ID column and an editable
 * CARGRUP column. Loading, saving and deleting all go through AccountCardService on the context's
 * session. Each edited row is passed to saveGroup with its ID key. On success, the returned key is
 * written back into ID.
 */
#include "accounts/carigruplar_frm.h"

#include "accounts/account_cards.h"

namespace accounts {

CarigruplarFrm::CarigruplarFrm(ui::AppContext& context, QWidget* parent)
    : ui::GridEditFrm(context,
                      {.caption = QStringLiteral("Cari Gruplar"),
                       .gridTitle = QStringLiteral("Cari Gruplar"),
                       .columns = {{.field = "ID", .caption = "ID", .format = "0", .width = 60},
                                   {.field = "CARGRUP", .caption = "CARI GRUP", .editable = true, .width = 200}},
                       .newRows = true,
                       .rows = [](db::Session& s) { return AccountCardService(s).groups(); },
                       .writer =
                           [&context](const ui::RowEdit& edit) {
                               const core::Outcome r = AccountCardService(context.session())
                                                           .saveGroup(edit.key(QStringLiteral("ID")),
                                                                      edit.after.text(QStringLiteral("CARGRUP")));
                               if (!r.ok())
                                   return ui::EditResult::asRefused(r);
                               // Writing r.key into ID gives a newly added row the number the save
                               // returned.
                               return ui::EditResult::ok(edit.after.withValue(QStringLiteral("ID"), r.key));
                           },
                       .remover =
                           [&context](const db::Row& row) {
                               // removeGroup reports nothing, so the remover always answers done.
                               AccountCardService(context.session()).removeGroup(row.integer(QStringLiteral("ID")));
                               return core::Outcome::done();
                           },
                       .onClose = ui::GridEditSpec::OnClose::Drop,
                       .size = {320, 380}},
                      parent)
{
    setObjectName(QStringLiteral("carigruplar_frm"));
}

}  // namespace accounts
