/*
 * Adds the six statements windows to the registry, each under its wn name. The account statement,
 * offsetting and payment planning windows also carry the numbers 202, 225 and 410.
 */
#include "statements/windows.h"

#include "statements/account_entry_frms.h"
#include "statements/cariislemdetay_frm.h"
#include "statements/mizan_frms.h"
#include "statements/odemeplan_frm.h"
#include "ui/window_registry.h"

namespace statements {

void registerWindows(ui::WindowRegistry& registry)
{
    registry.add(ui::windowEntry<CariislemdetayFrm>(wn::cariislemdetay_frm, {202}));
    registry.add(ui::windowEntry<MahsupFrm>(wn::mahsup_frm, {225}));
    registry.add(ui::windowEntry<AboutFrm>(wn::about_frm));
    registry.add(ui::windowEntry<OdemeplanFrm>(wn::odemeplan_frm, {410}));
    registry.add(ui::windowEntry<MizanFrm>(wn::mizan_frm));
    // MizanlisteFrm is the only entry given an empty number list and the extra true flag.
    registry.add(ui::windowEntry<MizanlisteFrm>(wn::mizanliste_frm, {}, true));
}

}  // namespace statements
