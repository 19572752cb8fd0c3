/*
 * Registers each document window type with the window registry under its window name, through
 * ui::windowEntry, together with a list of numbers in braces that is empty for most windows. The
 * order of the calls is the order the entries are added.
 */
#include "documents/windows.h"

#include "documents/barkodlustokgiris_frm.h"
#include "documents/faturadetay_frm.h"
#include "documents/faturalistesi_frm.h"
#include "documents/faturarapor_frm.h"
#include "documents/frmirsaliyelist.h"
#include "documents/irsaliyelist_frm.h"
#include "documents/irsaliyerapor_frm.h"
#include "documents/irsaliyesec_frm.h"
#include "documents/stokgiris_frm.h"
#include "ui/window_registry.h"

namespace documents {

void registerWindows(ui::WindowRegistry& registry)
{
    // Four entries carry a number list; the other six are added with an empty one.
    registry.add(ui::windowEntry<FaturalistesiFrm>(wn::faturalistesi_frm, {302}));
    registry.add(ui::windowEntry<FaturadetayFrm>(wn::faturadetay_frm, {}));
    registry.add(ui::windowEntry<SfaturalistesiFrm>(wn::sfaturalistesi_frm, {306}));
    registry.add(ui::windowEntry<FaturaraporFrm>(wn::faturarapor_frm, {}));
    registry.add(ui::windowEntry<IrsaliyesecFrm>(wn::irsaliyesec_frm, {}));
    registry.add(ui::windowEntry<FrmIrsaliyeList>(wn::frmIrsaliyeList, {303}));
    registry.add(ui::windowEntry<IrsaliyelistFrm>(wn::irsaliyelist_frm, {}));
    registry.add(ui::windowEntry<IrsaliyeraporFrm>(wn::irsaliyerapor_frm, {}));
    registry.add(ui::windowEntry<StokgirisFrm>(wn::stokgiris_frm, {305}));
    registry.add(ui::windowEntry<BarkodlustokgirisFrm>(wn::barkodlustokgiris_frm, {}));
}

}  // namespace documents
