#pragma once

namespace ui {
class WindowRegistry;
}

namespace stockreports {

// The stock tracking, movement and stock sales windows.
void registerWindows(ui::WindowRegistry& registry);

}  // namespace stockreports
