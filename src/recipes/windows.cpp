/*
 * Registers every recipe window with the main window's registry and runs the recipe cost update
 * behind a confirmation. registerWindows adds eleven entries; only the semi-finished window (550)
 * and the recipe list (9010) carry entry codes.
 */
#include "recipes/windows.h"

#include "recipes/product_flag_frms.h"
#include "recipes/recetelistesi_frm.h"
#include "recipes/recipe_cost_update.h"
#include "recipes/recipe_price_frms.h"
#include "recipes/uruntanim_frm.h"
#include "recipes/yarimamul2_frm.h"
#include "recipes/yarimamul_frm.h"
#include "recipes/yarimamulsec_frm.h"
#include "ui/busy_cursor.h"
#include "ui/dialogs.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

namespace recipes {

void registerWindows(ui::WindowRegistry& registry)
{
    registry.add(ui::windowEntry<YarimamulFrm>(wn::yarimamul_frm, {550}));
    registry.add(ui::windowEntry<Yarimamul2Frm>(wn::yarimamul2_frm));
    registry.add(ui::windowEntry<YarimamulsecFrm>(wn::yarimamulsec_frm));
    // Opened by the recipe list with a product's recipe number.
    registry.add(ui::windowEntry<UruntanimFrm>(wn::uruntanim_frm));
    registry.add(ui::windowEntry<RecetelistesiFrm>(wn::recetelistesi_frm, {9010}));
    // Opened by the recipe list about its current product.
    registry.add(ui::windowEntry<ReceteozelFrm>(wn::receteozel_frm));
    registry.add(ui::windowEntry<RecetesfiyatlarFrm>(wn::recetesfiyatlar_frm));
    registry.add(ui::windowEntry<RecetefiyatuygulamaFrm>(wn::recetefiyatuygulama_frm));
    registry.add(ui::windowEntry<UrunnolarFrm>(wn::urunnolar_frm));
    registry.add(ui::windowEntry<IndsizurunFrm>(wn::indsizurun_frm));
    registry.add(ui::windowEntry<MarsFrm>(wn::mars_frm));
}

void runRecipeCostUpdate(QWidget* parent, db::Session& session)
{
    // Declining the question returns before anything is written.
    if (!ui::dialogs::ask(parent, QStringLiteral("D I K K A T"),
                          QStringLiteral("Reçetelerin Maliyeti Güncellemek İstiyor musunuz ?")))
        return;
    {
        // The inner block ends the busy cursor before the closing message; a failure returns from
        // inside it, so no success message is shown.
        ui::BusyCursor busy;
        if (!ui::guarded(parent, [&] { updateRecipeCosts(session); }))
            return;
    }
    ui::dialogs::message(parent, QStringLiteral("Reçete Maliyetleri Güncellendi !!!"));
}

}  // namespace recipes
