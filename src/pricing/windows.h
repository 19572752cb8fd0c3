#pragma once

namespace ui {
class WindowRegistry;
}

namespace pricing {

// The price increase, price evaluation, product movement and daily sales windows.
void registerWindows(ui::WindowRegistry& registry);

}  // namespace pricing
