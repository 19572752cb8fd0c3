/*
 * Adds the four pricing windows to the given registry. Each entry is built from a form type, its
 * window name in wn and a braced number, and each registry.add call adds one entry.
 */
#include "pricing/windows.h"

#include "pricing/fiyatdeger_frm.h"
#include "pricing/icesatisanaliz_frm.h"
#include "pricing/reelzam_frm.h"
#include "pricing/urunsorgu_frm.h"
#include "ui/window_registry.h"

namespace pricing {

void registerWindows(ui::WindowRegistry& registry)
{
    registry.add(ui::windowEntry<ReelzamFrm>(wn::reelzam_frm, {430}));
    registry.add(ui::windowEntry<FiyatdegerFrm>(wn::fiyatdeger_frm, {9504}));
    registry.add(ui::windowEntry<UrunsorguFrm>(wn::urunsorgu_frm, {9066}));
    registry.add(ui::windowEntry<IcesatisanalizFrm>(wn::icesatisanaliz_frm, {9515}));
}

}  // namespace pricing
