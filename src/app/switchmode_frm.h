#pragma once

#include "ui/grid_edit_frm.h"

namespace app {

// "Garson & Kasiyer Modu Tanımlama": which terminals (by their MAC address)
// work in cashier mode. Rows are added and changed in place; closing drops a
// row that was not written.
class SwitchmodeFrm : public ui::GridEditFrm {
    Q_OBJECT
public:
    explicit SwitchmodeFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

}  // namespace app
