/*
 * Provides setup and input helpers shared by the production windows. The two grid setups fix the
 * columns and enable double-click activation, which the windows' rowActivated handlers depend on.
 * loadProductionChoices fills both department boxes from one department query and loads the goods
 * grid. askQuantity turns an input dialog into a checked quantity above 0 and shows the refusal
 * itself.
 */
#include "production/production_kit.h"

#include "production/production.h"
#include "ui/app_context.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

namespace production {

void setUpSemiFinishedGrid(ui::DataGrid* grid)
{
    grid->setTitle(QStringLiteral("Yarımamuller"));
    // GRUP is loaded but hidden.
    grid->setColumns({{.field = "ADI", .caption = "Stok Adı", .width = 200},
                      {.field = "GRUP", .caption = "Grup", .visible = false},
                      {.field = "AMBMIKTAR", .caption = "Birim", .width = 60},
                      {.field = "BIRIMAGR", .caption = "B.Miktar", .format = "#,##0.###", .width = 80}});
    grid->setFilterRowVisible(true);
    // This makes a double-click emit rowActivated, which PlanlamaFrm connects to giveOrder.
    grid->setDoubleClickActivates(true);
}

void loadProductionChoices(QWidget* parent, ui::AppContext& context, ui::LookupBox* receiving, ui::LookupBox* issuing,
                           ui::DataGrid* goods)
{
    ui::guarded(parent, [&] {
        // One query result feeds both boxes, so receiving and issuing offer the same departments.
        const auto departments = ProductionService(context.session()).departments();
        receiving->setRows(departments, QStringLiteral("DEPARTMENT"));
        issuing->setRows(departments, QStringLiteral("DEPARTMENT"));
        goods->setRows(db::select(context.session(), ProductionService::semiFinishedQuery()));
    });
}

void setUpToDoGrid(ui::DataGrid* grid, const QString& title)
{
    grid->setTitle(title);
    grid->setColumns({{.field = "ADI", .caption = "Yarımamul", .width = 180},
                      {.field = "tamam", .caption = "Tamamlanma", .check = true, .width = 90},
                      {.field = "tarih", .caption = "İşlem", .format = "dd.MM.yyyy", .width = 90},
                      {.field = "durum", .caption = "Durum", .width = 90},
                      {.field = "miktar", .caption = "Miktar", .format = "#,##0.###", .width = 80},
                      {.field = "cdepartment", .caption = "Çıkan Depo", .width = 110},
                      {.field = "gdepartment", .caption = "Giren Depo", .width = 110},
                      {.field = "saat", .caption = "Saat", .width = 70},
                      {.field = "U_ID", .caption = "No", .visible = false}});
    grid->setDoubleClickActivates(true);
}

std::optional<double> askQuantity(QWidget* parent, const QString& title, const QString& defaultText)
{
    const auto typed = ui::dialogs::input(parent, title, QStringLiteral("Miktar Giriniz"), defaultText);
    double quantity = 0;
    // When the dialog yields no text, defaultText is read instead. With an empty default, that
    // reads "", which is refused with "Miktar Hatalı" and returns nullopt.
    const auto read = readQuantity(typed.value_or(defaultText), &quantity);
    if (!read.ok()) {
        ui::showRefusal(parent, *read.refusal);
        return std::nullopt;
    }
    return quantity;
}

}  // namespace production
