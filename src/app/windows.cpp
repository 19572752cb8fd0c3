/*
 * Fills the program's window registry. The frame and administration windows are added first, each
 * under its wn name. Then each subsystem's own registerWindows adds its windows to the same
 * registry, in a fixed order.
 */
#include "app/windows.h"

#include "accounts/windows.h"
#include "app/bugs_frm.h"
#include "app/constant_frm.h"
#include "app/merkez_frm.h"
#include "app/mudy_frm.h"
#include "app/switchmode_frm.h"
#include "app/tutarlilik_frm.h"
#include "app/useredit_frm.h"
#include "app/useredit_frm1.h"
#include "app/userlogin_frm.h"
#include "cash/windows.h"
#include "cashreports/windows.h"
#include "costreports/windows.h"
#include "documents/windows.h"
#include "foodcost/windows.h"
#include "inventory/windows.h"
#include "pos/windows.h"
#include "pricing/windows.h"
#include "production/windows.h"
#include "recipes/windows.h"
#include "orders/windows.h"
#include "reportcentre/windows.h"
#include "sales/windows.h"
#include "statements/windows.h"
#include "stockreports/windows.h"
#include "ui/window_registry.h"

namespace app {

void registerWindows(ui::WindowRegistry& registry)
{
    registry.add(ui::windowEntry<UserloginFrm>(wn::userlogin_frm));
    // Some entries take a second brace-enclosed argument and others none. The useredit_frm entry
    // below is the window that UsereditFrm1::openPermissions opens by name.
    registry.add(ui::windowEntry<UsereditFrm1>(wn::useredit_frm1, {602}));
    registry.add(ui::windowEntry<UsereditFrm>(wn::useredit_frm));
    registry.add(ui::windowEntry<MudyFrm>(wn::mudy_frm));
    registry.add(ui::windowEntry<TutarlilikFrm>(wn::tutarlilik_frm));
    registry.add(ui::windowEntry<BugsFrm>(wn::bugs_frm, {608}));
    registry.add(ui::windowEntry<MerkezFrm>(wn::merkez_frm));
    registry.add(ui::windowEntry<SwitchmodeFrm>(wn::switchmode_frm, {609}));
    registry.add(ui::windowEntry<ConstantFrm>(wn::constant_frm));
    // Every subsystem gets the registry passed in here, so its windows join the same registry as
    // the application's own.
    inventory::registerWindows(registry);
    accounts::registerWindows(registry);
    cash::registerWindows(registry);
    documents::registerWindows(registry);
    recipes::registerWindows(registry);
    pos::registerWindows(registry);
    stockreports::registerWindows(registry);
    costreports::registerWindows(registry);
    foodcost::registerWindows(registry);
    pricing::registerWindows(registry);
    production::registerWindows(registry);
    statements::registerWindows(registry);
    reportcentre::registerWindows(registry);
    orders::registerWindows(registry);
    sales::registerWindows(registry);
    cashreports::registerWindows(registry);
}

}  // namespace app
