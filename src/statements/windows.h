#pragma once

namespace ui {
class WindowRegistry;
}

namespace statements {

// The account statement (202), offsetting (225), bulk entries, payment
// planning (410) and the stock trial balance windows.
void registerWindows(ui::WindowRegistry& registry);

}  // namespace statements
