#pragma once

namespace ui {
class WindowRegistry;
}

namespace sales {

// The sales invoice entry window (the sales invoice list is the documents').
void registerWindows(ui::WindowRegistry& registry);

}  // namespace sales
