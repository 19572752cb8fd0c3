/*
 * Defines two grid-edit windows by filling a GridEditSpec with the columns, a row loader, a writer
 * for new and changed rows, and a remover. Each of these calls DiscountFreeService or
 * CourseGroupService. The discount-free window passes the row both as it was and as edited, so the
 * service can audit both; the course-group window passes only the edited row.
 */
#include "recipes/product_flag_frms.h"

#include "recipes/product_flags.h"

namespace recipes {

IndsizurunFrm::IndsizurunFrm(ui::AppContext& context, QWidget* parent)
    : ui::GridEditFrm(
          context,
          {.caption = QStringLiteral("İndirimsiz Ürünler"),
           .gridTitle = QStringLiteral("İndirimsiz Ürünler"),
           .columns = {{.field = "ADI", .caption = "Ürün Adı", .editable = true, .width = 280, .maxLength = 100},
                       {.field = "SFIYAT", .caption = "Satış Fiyatı", .format = "#,##0.00", .editable = true,
                        .width = 100}},
           .newRows = true,
           .rows = [](db::Session& s) { return DiscountFreeService(s).rows(); },
           .writer =
               [&context](const ui::RowEdit& edit) {
                   // Only ADI and SFIYAT go to the service; any other field of the edited row is
                   // left out of both records.
                   const QStringList columns{"ADI", "SFIYAT"};
                   // EditResult::saved gets the edit, the service Outcome, and U_ID as the field
                   // that names the row's key.
                   return ui::EditResult::saved(
                       edit,
                       DiscountFreeService(context.session())
                           .save(edit.key(QStringLiteral("U_ID")), ui::recordOf(edit.before, columns),
                                 ui::recordOf(edit.after, columns), context.currentUser()),
                       QStringLiteral("U_ID"));
               },
           .remover =
               [&context](const db::Row& row) {
                   // The remover always returns done; it has no refusal of its own to give.
                   DiscountFreeService(context.session()).remove(row.integer(QStringLiteral("U_ID")));
                   return core::Outcome::done();
               },
           .onClose = ui::GridEditSpec::OnClose::Drop,
           .size = {460, 520},
           .choices = {{QStringLiteral("ADI"), [](db::Session& s) { return DiscountFreeService(s).productNames(); }}},
           .filterRow = true},
          parent)
{
    setObjectName(QStringLiteral("indsizurun_frm"));
    centreOnScreen();
}

MarsFrm::MarsFrm(ui::AppContext& context, QWidget* parent)
    : ui::GridEditFrm(
          context,
          {.caption = QStringLiteral("Marş Sistemi"),
           .gridTitle = QStringLiteral("Marş Sistemi"),
           .columns = {{.field = "MADI", .caption = "Marş Grup Adı", .editable = true, .width = 220, .maxLength = 80},
                       {.field = "YAZ", .caption = "Yazıcı", .editable = true, .width = 200, .maxLength = 50}},
           .newRows = true,
           .rows = [](db::Session& s) { return CourseGroupService(s).rows(); },
           .writer =
               [&context](const ui::RowEdit& edit) {
                   return ui::EditResult::saved(edit,
                                                CourseGroupService(context.session())
                                                    .save(edit.key(QStringLiteral("MDY_ID")),
                                                          ui::recordOf(edit.after, {"MADI", "YAZ"})),
                                                QStringLiteral("MDY_ID"));
               },
           .remover =
               [&context](const db::Row& row) {
                   CourseGroupService(context.session()).remove(row.integer(QStringLiteral("MDY_ID")));
                   return core::Outcome::done();
               },
           .onClose = ui::GridEditSpec::OnClose::Drop,
           .size = {480, 360}},
          parent)
{
    setObjectName(QStringLiteral("mars_frm"));
    centreOnScreen();
}

}  // namespace recipes
