#pragma once

namespace ui {
class WindowRegistry;
}

namespace cashreports {

// "Kasa Raporları" and the desk window "Kasa Raporu".
void registerWindows(ui::WindowRegistry& registry);

}  // namespace cashreports
