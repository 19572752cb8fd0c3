#pragma once

namespace ui {
class WindowRegistry;
}

namespace inventory {

// Registers the inventory's windows: each by its name, the main window's
// entry codes that open it, and its factory.
void registerWindows(ui::WindowRegistry& registry);

}  // namespace inventory
