#pragma once

namespace ui {
class WindowRegistry;
}

namespace orders {

// Order entry (301), the sale price window and the offer and order family
// (431, 432, 435, 436 and their entry windows).
void registerWindows(ui::WindowRegistry& registry);

}  // namespace orders
