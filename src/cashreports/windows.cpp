#include "cashreports/windows.h"

#include "cashreports/kasarapor2_frm.h"
#include "cashreports/kasarapor_frm.h"
#include "core/window_names.h"
#include "ui/window_registry.h"

namespace cashreports {

void registerWindows(ui::WindowRegistry& registry)
{
    // "Kasa Raporları" is a fixed entry of the "Kasa" list (no entry code);
    // the cash windows open both modally.
    registry.add(ui::windowEntry<KasaraporFrm>(wn::kasarapor_frm));
    registry.add(ui::windowEntry<Kasarapor2Frm>(wn::kasarapor2_frm));
}

}  // namespace cashreports
