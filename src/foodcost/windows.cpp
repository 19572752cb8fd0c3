/*
 * Registers TeorikmaliyetFrm with the window registry under its window name, passing along the
 * single number given.
 */
#include "foodcost/windows.h"

#include "core/window_names.h"
#include "foodcost/teorikmaliyet_frm.h"
#include "ui/window_registry.h"

namespace foodcost {

void registerWindows(ui::WindowRegistry& registry)
{
    registry.add(ui::windowEntry<TeorikmaliyetFrm>(wn::teorikmaliyet_frm, {9530}));
}

}  // namespace foodcost
