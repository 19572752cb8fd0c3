#pragma once

namespace ui {
class WindowRegistry;
}

namespace documents {

// The document windows: the purchase invoice list (302), its entry window
// and report, the sales invoice list (306), and the waybill picker (opened
// through pickWaybill()).
void registerWindows(ui::WindowRegistry& registry);

}  // namespace documents
