#pragma once

namespace ui {
class WindowRegistry;
}

namespace pos {

// The point-of-sale configuration windows: halls (601), order printers (667),
// menus (668), tables (670, modal), hit products (640) and today's
// quantities (9110).
void registerWindows(ui::WindowRegistry& registry);

}  // namespace pos
