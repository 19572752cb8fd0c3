#include "documents/windows.h"

#include "documents/faturadetay_frm.h"
#include "documents/faturalistesi_frm.h"
#include "documents/faturarapor_frm.h"
#include "documents/irsaliyesec_frm.h"
#include "ui/window_registry.h"

namespace documents {

void registerWindows(ui::WindowRegistry& registry)
{
    registry.add(ui::windowEntry<FaturalistesiFrm>(wn::faturalistesi_frm, {302}));
    registry.add(ui::windowEntry<FaturadetayFrm>(wn::faturadetay_frm, {}));
    registry.add(ui::windowEntry<FaturaraporFrm>(wn::faturarapor_frm, {}));
    registry.add(ui::windowEntry<IrsaliyesecFrm>(wn::irsaliyesec_frm, {}));
}

}  // namespace documents
