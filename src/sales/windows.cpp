/*
 * Registers the sales invoice entry window under its window name.
 */
#include "sales/windows.h"

#include "sales/sfaturadetay_frm.h"
#include "ui/window_registry.h"

namespace sales {

void registerWindows(ui::WindowRegistry& registry)
{
    registry.add(ui::windowEntry<SfaturadetayFrm>(wn::sfaturadetay_frm, {}));
}

}  // namespace sales
