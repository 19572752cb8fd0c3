#pragma once

namespace ui {
class WindowRegistry;
}

namespace costreports {

// The bill inquiry, the cost report windows and the charts window.
void registerWindows(ui::WindowRegistry& registry);

}  // namespace costreports
