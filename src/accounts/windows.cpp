#include "accounts/windows.h"

#include "accounts/carigruplar_frm.h"
#include "accounts/carisec_frm.h"
#include "accounts/caritanim_frm.h"
#include "ui/window_registry.h"

namespace accounts {

void registerWindows(ui::WindowRegistry& registry)
{
    registry.add(ui::windowEntry<CarisecFrm>(wn::carisec_frm, {}));
    registry.add(ui::windowEntry<CaritanimFrm>(wn::caritanim_frm, {201}));
    registry.add(ui::windowEntry<CarigruplarFrm>(wn::carigruplar_frm, {620}));
}

}  // namespace accounts
