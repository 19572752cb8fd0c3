#pragma once

namespace ui {
class WindowRegistry;
}

namespace app {

// Registers the windows of the application frame and administration, then
// those of every subsystem: the one list of the program's windows.
void registerWindows(ui::WindowRegistry& registry);

}  // namespace app
