#pragma once

namespace ui {
class WindowRegistry;
}

namespace production {

// Registers the transfer and production windows: each by its name, the main
// window's entry codes that open it, and its factory.
void registerWindows(ui::WindowRegistry& registry);

}  // namespace production
