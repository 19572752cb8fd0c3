/*
 * Fills the window registry with the transfer and production forms. Each entry pairs a window name
 * with the form class it builds and, where given, the entry codes that open it.
 */
#include "production/windows.h"

#include "production/planlama_frm.h"
#include "production/production_lists.h"
#include "production/transfer_detay_frm.h"
#include "production/transfer_frm.h"
#include "production/uretim_frm.h"
#include "production/yarimamulzayi_frm.h"
#include "ui/window_registry.h"

namespace production {

void registerWindows(ui::WindowRegistry& registry)
{
    registry.add(ui::windowEntry<TransferFrm>(wn::transfer_frm, {9042}));
    // Opened by the transfer list on a header's number.
    registry.add(ui::windowEntry<TransferDetayFrm>(wn::transfer_detay_frm));
    registry.add(ui::windowEntry<UretimFrm>(wn::uretim_frm, {555}));
    // Opened by the production window's "Planlama".
    registry.add(ui::windowEntry<PlanlamaFrm>(wn::planlama_frm));
    // The list and semi-finished waste windows follow the same pattern, with one entry code
    // apiece.
    registry.add(ui::windowEntry<UretimlistFrm>(wn::uretimlist_frm, {556}));
    registry.add(ui::windowEntry<YarimamulzayiFrm>(wn::yarimamulzayi_frm, {559}));
    registry.add(ui::windowEntry<YarimamulhareFrm>(wn::yarimamulhare_frm, {560}));
}

}  // namespace production
