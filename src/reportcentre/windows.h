#pragma once

namespace ui {
class WindowRegistry;
}

namespace reportcentre {

// The report centre's window.
void registerWindows(ui::WindowRegistry& registry);

}  // namespace reportcentre
