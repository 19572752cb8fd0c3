/*
 * Registers the cost report and charts windows with the registry under their window names. Three
 * carry a number list; three have an empty one and are opened only by name.
 */
#include "costreports/windows.h"

#include "core/window_names.h"
#include "costreports/adisyondokum_frm.h"
#include "costreports/cost_report_frms.h"
#include "costreports/costwaste_frm.h"
#include "ui/window_registry.h"

namespace costreports {

void registerWindows(ui::WindowRegistry& registry)
{
    registry.add(ui::windowEntry<GenelcostFrm>(wn::genelcost_frm, {9506}));
    registry.add(ui::windowEntry<CoststokmalFrm>(wn::coststokmal_frm, {9521}));
    registry.add(ui::windowEntry<CostwasteFrm>(wn::costwaste_frm, {9501}));
    // Fixed entries of the "Stok" and "Cari" lists open these by name.
    registry.add(ui::windowEntry<FoodcostFrm>(wn::foodcost_frm, {}));
    registry.add(ui::windowEntry<MrpFrm>(wn::mrp_frm, {}));
    registry.add(ui::windowEntry<AdisyondokumFrm>(wn::adisyondokum_frm, {}));
}

}  // namespace costreports
