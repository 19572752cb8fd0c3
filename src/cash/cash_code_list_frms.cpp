/*
 * Defines three grid editors for cash code lists. Each is a GridEditFrm set up with columns, a row
 * source, a writer and a remover, and all of them call CashCodeListService on the context's
 * session. The writers turn an edited row into the values the service expects. The shared stored
 * helper turns the service's outcome into the grid's answer, putting the key into the row so that
 * a new row gets its database id. Desks and payment types set onClose to Drop; expense places
 * leave it unset.
 */
#include "cash/cash_code_list_frms.h"

#include "cash/cash_code_lists.h"

namespace cash {

namespace {

// A number cell as a record value: null when empty.
QVariant numberCell(const db::Row& row, const QString& field)
{
    // An empty or null cell becomes a null value, so the service stores no number; other text is
    // read through row.number.
    return row.isNull(field) || row.text(field).isEmpty() ? QVariant() : QVariant(row.number(field));
}

// The writer's answer: the row as stored, with its key when it is new.
ui::EditResult stored(const ui::RowEdit& edit, const core::Outcome& r, const QString& keyField)
{
    // A refusal is passed on as such. Otherwise the key field takes r.key. For a new row this is
    // the id from the INSERT. An existing row gets its own id back, so editing KASA_ID 7 returns 7
    // and the key stays the same.
    if (!r.ok())
        return ui::EditResult::asRefused(r);
    return ui::EditResult::ok(edit.after.withValue(keyField, r.key));
}

}  // namespace

KasatanimFrm::KasatanimFrm(ui::AppContext& context, QWidget* parent)
    : ui::GridEditFrm(
          context,
          {.caption = QStringLiteral("Kasa Tanımları"),
           .gridTitle = QStringLiteral("Kasa Tanımları"),
           .columns = {{.field = "KASA_ID", .caption = "KASA_ID", .format = "0", .width = 70},
                       {.field = "KOD", .caption = "KOD", .format = "0", .editable = true, .width = 70},
                       {.field = "KASAADI", .caption = "KASAADI", .editable = true, .width = 240}},
           .newRows = true,
           .rows = [](db::Session& s) { return CashCodeListService(s).desks(); },
           .writer =
               [&context](const ui::RowEdit& edit) {
                   // Only KOD and KASAADI go in the record. KASA_ID travels as the key, which is
                   // empty for a new row, so saveDesk inserts.
                   core::Record desk;
                   desk.set(QStringLiteral("KOD"), numberCell(edit.after, QStringLiteral("KOD")));
                   desk.set(QStringLiteral("KASAADI"), edit.after.text(QStringLiteral("KASAADI")));
                   return stored(
                       edit, CashCodeListService(context.session()).saveDesk(edit.key(QStringLiteral("KASA_ID")), desk),
                       QStringLiteral("KASA_ID"));
               },
           .remover =
               [&context](const db::Row& row) {
                   // The remover reports done once removeDesk returns, without checking whether a
                   // row matched.
                   CashCodeListService(context.session()).removeDesk(row.integer(QStringLiteral("KASA_ID")));
                   return core::Outcome::done();
               },
           .onClose = ui::GridEditSpec::OnClose::Drop,
           .size = {440, 360}},
          parent)
{
    setObjectName(QStringLiteral("kasatanim_frm"));
}

MasrafFrm::MasrafFrm(ui::AppContext& context, QWidget* parent)
    : ui::GridEditFrm(
          context,
          {.caption = QStringLiteral("Masraf Yerleri Tanımlama"),
           .gridTitle = QStringLiteral("Masraf Yerleri"),
           .columns = {{.field = "MASRAFYERI", .caption = "MASRAFYERI", .editable = true, .width = 280}},
           .newRows = true,
           .rows = [](db::Session& s) { return CashCodeListService(s).expensePlaces(); },
           .writer =
               [&context](const ui::RowEdit& edit) {
                   // Expense places have one text column, passed straight to the service with M_ID
                   // as the key.
                   return stored(edit,
                                 CashCodeListService(context.session())
                                     .saveExpensePlace(edit.key(QStringLiteral("M_ID")),
                                                       edit.after.text(QStringLiteral("MASRAFYERI"))),
                                 QStringLiteral("M_ID"));
               },
           .remover =
               [&context](const db::Row& row) {
                   CashCodeListService(context.session()).removeExpensePlace(row.integer(QStringLiteral("M_ID")));
                   return core::Outcome::done();
               },
           .size = {360, 400}},
          parent)
{
    setObjectName(QStringLiteral("masraf_frm"));
}

OdemetipFrm::OdemetipFrm(ui::AppContext& context, QWidget* parent)
    : ui::GridEditFrm(
          context,
          {.caption = QStringLiteral("Ödeme Tipleri Kodlama"),
           .gridTitle = QStringLiteral("Ödeme Tipleri"),
           .columns = {{.field = "SIRA", .caption = "Sıra", .format = "0", .editable = true, .width = 50},
                       {.field = "odemetipi", .caption = "Ödeme Tipi", .editable = true, .width = 200},
                       {.field = "FIS", .caption = "Yaz", .editable = true, .check = true, .width = 50},
                       {.field = "POS", .caption = "POS", .editable = true, .check = true, .width = 50},
                       {.field = "bank", .caption = "Devir", .editable = true, .check = true, .width = 50}},
           .newRows = true,
           .rows = [](db::Session& s) { return CashCodeListService(s).paymentTypes(); },
           .writer =
               [&context](const ui::RowEdit& edit) {
                   core::Record type;
                   type.set(QStringLiteral("SIRA"), numberCell(edit.after, QStringLiteral("SIRA")));
                   type.set(QStringLiteral("odemetipi"), edit.after.text(QStringLiteral("odemetipi")));
                   // Each check column is copied under its own field name, so the service reads
                   // FIS, POS and bank as flags.
                   for (const char* flag : {"FIS", "POS", "bank"})
                       type.set(QString::fromLatin1(flag), edit.after.flag(QString::fromLatin1(flag)));
                   return stored(edit,
                                 CashCodeListService(context.session())
                                     .savePaymentType(edit.key(QStringLiteral("auto_no")), type),
                                 QStringLiteral("auto_no"));
               },
           .remover =
               [&context](const db::Row& row) {
                   CashCodeListService(context.session()).removePaymentType(row.integer(QStringLiteral("auto_no")));
                   return core::Outcome::done();
               },
           .onClose = ui::GridEditSpec::OnClose::Drop,
           .size = {460, 340}},
          parent)
{
    setObjectName(QStringLiteral("odemetip_frm"));
}

}  // namespace cash
