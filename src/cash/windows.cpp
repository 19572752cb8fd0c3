#include "cash/windows.h"

#include "cash/cash_code_list_frms.h"
#include "ui/window_registry.h"

namespace cash {

void registerWindows(ui::WindowRegistry& registry)
{
    registry.add(ui::windowEntry<KasatanimFrm>(wn::kasatanim_frm, {101}));
    registry.add(ui::windowEntry<OdemetipFrm>(wn::odemetip_frm, {604}));
    registry.add(ui::windowEntry<MasrafFrm>(wn::masraf_frm, {631}));
}

}  // namespace cash
