#pragma once

namespace ui {
class WindowRegistry;
}

namespace cash {

// The cash windows: desks (101), payment types (604), expense places (631).
void registerWindows(ui::WindowRegistry& registry);

}  // namespace cash
