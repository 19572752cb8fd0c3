/*
 * Four GridEditFrm forms, each configured entirely through a GridEditSpec: captions, columns, a
 * row loader, a writer for each edited row and, where given, a remover and choice lists. Each
 * writer and remover builds a fresh service over context.session() for the call and hands its
 * Outcome on, so refusals from TableService, OrderPrinterService and ProductFlagService reach the
 * grid. Every spec sets OnClose::Drop. The constructors only name the form, adjust window flags
 * where needed and centre it.
 */
#include "pos/pos_grid_frms.h"

#include "pos/menus.h"
#include "pos/tables.h"
#include "ui/data_grid.h"

#include <QColor>

namespace pos {

namespace {

// Plain functions so the specs can take their addresses as choice providers; each call queries the
// hall list anew.
QStringList halls(db::Session& s)
{
    return MenuService(s).hallNames();
}

QStringList departments(db::Session& s)
{
    return MenuService(s).departmentNames();
}

}  // namespace

MasaisimFrm::MasaisimFrm(ui::AppContext& context, QWidget* parent)
    : ui::GridEditFrm(
          context,
          {.caption = QStringLiteral("Masa Tanımları"),
           .gridTitle = QStringLiteral("Masa Tanımları"),
           .columns =
               {{.field = "hall_name", .caption = "P.O.S.", .editable = true, .width = 160},
                {.field = "Masa", .caption = "Masa No", .editable = true, .width = 80, .maxLength = kTableNumberLength},
                {.field = "sira", .caption = "Sıra", .format = "0", .editable = true, .width = 60},
                {.field = "RNK", .caption = "Renk", .editable = true, .width = 140, .choices = QColor::colorNames()}},
           .newRows = true,
           .rows = [](db::Session& s) { return TableService(s).tables(); },
           .writer =
               [&context](const ui::RowEdit& edit) {
                   // The record also takes Masaadi from the edited row, though no column of this
                   // grid shows it. The key is Q_ID, which is empty for a new row.
                   const core::Record table = ui::recordOf(edit.after, {"hall_name", "Masa", "Masaadi", "RNK", "sira"});
                   return ui::EditResult::saved(
                       edit, TableService(context.session()).save(edit.key(QStringLiteral("Q_ID")), table),
                       QStringLiteral("Q_ID"));
               },
           .remover =
               [&context](const db::Row& row) {
                   // The table remover returns TableService's own Outcome, so a refused delete
                   // reaches the grid.
                   return TableService(context.session()).remove(row.integer(QStringLiteral("Q_ID")));
               },
           .onClose = ui::GridEditSpec::OnClose::Drop,
           .size = {500, 520},
           .choices = {{QStringLiteral("hall_name"), &halls}},
           .closeCaption = QStringLiteral("Kapat")},
          parent)
{
    setObjectName(QStringLiteral("masaisim_frm"));
    // A dialog without minimize, maximize or close buttons, fixed to the same 500 by 520 as the
    // spec's size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(500, 520);
    centreOnScreen();
}

SiparisyaziciFrm::SiparisyaziciFrm(ui::AppContext& context, QWidget* parent)
    : ui::GridEditFrm(
          context,
          {.caption = QStringLiteral("Sipariş Yazıcıları"),
           .gridTitle = QStringLiteral("Sipariş Yazıcıları"),
           .columns = {{.field = "ADMIN_ID", .caption = "ID", .format = "0", .width = 60},
                       {.field = "hall_name", .caption = "Salon Adı", .editable = true, .width = 160},
                       {.field = "DEPARTMENT", .caption = "Departman", .editable = true, .width = 140},
                       {.field = "PRNT_PATH", .caption = "Printer Path", .editable = true, .width = 200},
                       {.field = "BASLIK", .caption = "Başlık", .editable = true, .width = 160}},
           .newRows = true,
           .rows = [](db::Session& s) { return OrderPrinterService(s).printers(); },
           .writer =
               [&context](const ui::RowEdit& edit) {
                   // Only the four text columns go to save. ADMIN_ID is shown read-only and used
                   // as the key; it is empty for a new printer, and the database then assigns it.
                   const core::Record row = ui::recordOf(edit.after, {"hall_name", "DEPARTMENT", "PRNT_PATH", "BASLIK"});
                   return ui::EditResult::saved(
                       edit, OrderPrinterService(context.session()).save(edit.key(QStringLiteral("ADMIN_ID")), row),
                       QStringLiteral("ADMIN_ID"));
               },
           .remover =
               [&context](const db::Row& row) {
                   // The remover returns done after remove has run.
                   OrderPrinterService(context.session()).remove(row.integer(QStringLiteral("ADMIN_ID")));
                   return core::Outcome::done();
               },
           .onClose = ui::GridEditSpec::OnClose::Drop,
           .size = {760, 420},
           .choices = {{QStringLiteral("hall_name"), &halls}, {QStringLiteral("DEPARTMENT"), &departments}}},
          parent)
{
    setObjectName(QStringLiteral("siparisyazici_frm"));
    centreOnScreen();
}

HiturunsatisFrm::HiturunsatisFrm(ui::AppContext& context, QWidget* parent)
    : ui::GridEditFrm(context,
                      {.caption = QStringLiteral("Hit Ürünleri Ayarla(Satış İçin)"),
                       .gridTitle = QStringLiteral("Hit Ürünleri"),
                       .columns = {{.field = "ADI", .caption = "Ürün Adı", .width = 300},
                                   {.field = "ENHIT",
                                    .caption = "Gözüksün",
                                    .format = "0",
                                    .editable = true,
                                    .width = 80,
                                    .minimum = 0.0,
                                    .maximum = 1.0}},
                       .rows = [](db::Session& s) { return ProductFlagService(s).hits(); },
                       .writer =
                           [&context](const ui::RowEdit& edit) {
                               // Rows without a URUN_ID are refused and reverted. The column's 0
                               // and 1 limits apply in the grid, and setHit applies the same rule
                               // again, so a fraction such as 0.5 is still refused.
                               const auto key = edit.key(QStringLiteral("URUN_ID"));
                               if (!key)
                                   return ui::EditResult::refuseAndRevert({});
                               return ui::EditResult::asRefused(
                                   ProductFlagService(context.session()).setHit(*key, edit.after.value("ENHIT")));
                           },
                       .onClose = ui::GridEditSpec::OnClose::Drop,
                       .size = {460, 560},
                       .sortField = QStringLiteral("ADI"),
                       .sortOrder = Qt::DescendingOrder,
                       .closeCaption = QStringLiteral("Kapat")},
                      parent)
{
    setObjectName(QStringLiteral("hiturunsatis_frm"));
    centreOnScreen();
}

BugunsatFrm::BugunsatFrm(ui::AppContext& context, QWidget* parent)
    : ui::GridEditFrm(
          context,
          {.caption = QStringLiteral("Bugün Satılabilir Ürünler Listesi(Mevcut Listesi)"),
           .gridTitle = QStringLiteral("Bugün Satılabilir Ürünler"),
           .columns = {{.field = "grup", .caption = "Grup", .width = 160},
                       {.field = "ADI", .caption = "Ürün Adı", .width = 280},
                       {.field = "BGNSAT", .caption = "Miktar", .format = "#,##0.##", .editable = true, .width = 90}},
           .rows = [](db::Session& s) { return ProductFlagService(s).todaysProducts(); },
           .writer =
               [&context](const ui::RowEdit& edit) {
                   // Quantity edits go to setTodayQuantity under the row's URUN_ID, and a blank
                   // cell stores 0. The "#,##0.##" format shows thousands separators and up to two
                   // decimals.
                   const auto key = edit.key(QStringLiteral("URUN_ID"));
                   if (!key)
                       return ui::EditResult::refuseAndRevert({});
                   return ui::EditResult::asRefused(
                       ProductFlagService(context.session()).setTodayQuantity(*key, edit.after.value("BGNSAT")));
               },
           .onClose = ui::GridEditSpec::OnClose::Drop,
           .size = {620, 600},
           .filterRow = true,
           .sortField = QStringLiteral("ADI"),
           .closeCaption = QStringLiteral("&Kapat")},
          parent)
{
    setObjectName(QStringLiteral("bugunsat_frm"));
    centreOnScreen();
}

}  // namespace pos
