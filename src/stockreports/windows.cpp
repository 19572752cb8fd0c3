/*
 * Adds the stock report windows to the registry under their window names, each created by type
 * through ui::windowEntry.
 */
#include "stockreports/windows.h"

#include "core/window_names.h"
#include "stockreports/stock_report_frms.h"
#include "stockreports/stock_sales_frms.h"
#include "stockreports/stokhareket_frm.h"
#include "stockreports/stokizle_frm.h"
#include "stockreports/stokkalan_frm.h"
#include "ui/window_registry.h"

namespace stockreports {

void registerWindows(ui::WindowRegistry& registry)
{
    // The first four entries each carry one number in their list; the last four below get an empty
    // list.
    registry.add(ui::windowEntry<StokkalanFrm>(wn::stokkalan_frm, {9020}));
    registry.add(ui::windowEntry<StokizleFrm>(wn::stokizle_frm, {9080}));
    registry.add(ui::windowEntry<StokhareketFrm>(wn::stokhareket_frm, {9065}));
    registry.add(ui::windowEntry<KullanilanstokFrm>(wn::kullanilanstok_frm, {9030}));
    // Fixed entries of the stock list open these by name.
    registry.add(ui::windowEntry<StokortalamaFrm>(wn::stokortalama_frm, {}));
    registry.add(ui::windowEntry<Stokgiriscikis2Frm>(wn::stokgiriscikis2_frm, {}));
    registry.add(ui::windowEntry<RaporFrm>(wn::rapor_frm, {}));
    registry.add(ui::windowEntry<StoksatistabloFrm>(wn::stoksatistablo_frm, {}));
}

}  // namespace stockreports
