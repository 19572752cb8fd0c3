#pragma once

namespace ui {
class WindowRegistry;
}

namespace foodcost {

// "Teorik / Gerçek Maliyet" of the stock entries.
void registerWindows(ui::WindowRegistry& registry);

}  // namespace foodcost
