#include "recipes/windows.h"

#include "recipes/uruntanim_frm.h"
#include "recipes/yarimamul2_frm.h"
#include "recipes/yarimamul_frm.h"
#include "recipes/yarimamulsec_frm.h"
#include "ui/window_registry.h"

namespace recipes {

void registerWindows(ui::WindowRegistry& registry)
{
    registry.add(ui::windowEntry<YarimamulFrm>(wn::yarimamul_frm, {550}));
    registry.add(ui::windowEntry<Yarimamul2Frm>(wn::yarimamul2_frm));
    registry.add(ui::windowEntry<YarimamulsecFrm>(wn::yarimamulsec_frm));
    // Opened by the recipe list with a product's recipe number.
    registry.add(ui::windowEntry<UruntanimFrm>(wn::uruntanim_frm));
}

}  // namespace recipes
