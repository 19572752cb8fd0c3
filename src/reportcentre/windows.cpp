/*
 * Adds the report centre's RaporlarFrm window to the window registry under the name
 * wn::raporlar_frm.
 */
#include "reportcentre/windows.h"

#include "core/window_names.h"
#include "reportcentre/raporlar_frm.h"
#include "ui/window_registry.h"

namespace reportcentre {

void registerWindows(ui::WindowRegistry& registry)
{
    registry.add(ui::windowEntry<RaporlarFrm>(wn::raporlar_frm, {9992}, true));
}

}  // namespace reportcentre
