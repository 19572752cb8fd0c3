/*
 * Adds each point-of-sale configuration window to the registry under its window name and number
 * list; only the tables window is registered with the extra true flag.
 */
#include "pos/windows.h"

#include "pos/menutanim_frm.h"
#include "pos/pos_grid_frms.h"
#include "pos/salonadmin_frm.h"
#include "ui/window_registry.h"

namespace pos {

void registerWindows(ui::WindowRegistry& registry)
{
    registry.add(ui::windowEntry<SalonadminFrm>(wn::salonadmin_frm, {601}));
    registry.add(ui::windowEntry<SiparisyaziciFrm>(wn::siparisyazici_frm, {667}));
    registry.add(ui::windowEntry<MenutanimFrm>(wn::menutanim_frm, {668}));
    registry.add(ui::windowEntry<MasaisimFrm>(wn::masaisim_frm, {670}, true));
    registry.add(ui::windowEntry<HiturunsatisFrm>(wn::hiturunsatis_frm, {640}));
    registry.add(ui::windowEntry<BugunsatFrm>(wn::bugunsat_frm, {9110}));
}

}  // namespace pos
