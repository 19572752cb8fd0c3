#pragma once

namespace ui {
class WindowRegistry;
}

namespace accounts {

// The account windows: the cards (201), the groups (620) and the account
// picker (opened through pickAccount()).
void registerWindows(ui::WindowRegistry& registry);

}  // namespace accounts
