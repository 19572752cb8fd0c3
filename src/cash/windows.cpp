/*
 * Registers each cash window class under its wn:: name. The general-book windows and the day-end
 * sheet also carry a number list, and KasagirisFrm carries an extra true flag. The desk-book
 * windows Kaislem2, Kasagiris2 and Kasagirismasraf2 and both transfer windows are registered
 * without a number.
 */
#include "cash/windows.h"

#include "cash/cash_code_list_frms.h"
#include "cash/cash_entry_frms.h"
#include "cash/cash_list_frms.h"
#include "cash/cash_transfer_frms.h"
#include "ui/window_registry.h"

namespace cash {

void registerWindows(ui::WindowRegistry& registry)
{
    registry.add(ui::windowEntry<KasatanimFrm>(wn::kasatanim_frm, {101}));
    registry.add(ui::windowEntry<OdemetipFrm>(wn::odemetip_frm, {604}));
    registry.add(ui::windowEntry<MasrafFrm>(wn::masraf_frm, {631}));
    registry.add(ui::windowEntry<KasaislemFrm>(wn::kasaislem_frm, {110}));
    registry.add(ui::windowEntry<KasagirisFrm>(wn::kasagiris_frm, {205}, true));
    // The desk book opens from the main window once the desk's code is typed.
    registry.add(ui::windowEntry<Kasaislem2Frm>(wn::kasaislem2_frm));
    registry.add(ui::windowEntry<Kasagiris2Frm>(wn::kasagiris2_frm));
    registry.add(ui::windowEntry<Kasagirismasraf2Frm>(wn::kasagirismasraf2_frm));
    registry.add(ui::windowEntry<KasiyerdevirFrm>(wn::kasiyerdevir_frm));
    registry.add(ui::windowEntry<Kasiyerdevir2Frm>(wn::kasiyerdevir2_frm));
    registry.add(ui::windowEntry<KasadevirFrm>(wn::kasadevir_frm, {120}));
}

}  // namespace cash
