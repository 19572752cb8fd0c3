#pragma once

#include "ui/grid_edit_frm.h"

namespace app {

// "Merkezi Sistem Parametreleri": the branch names, renamed in place (the
// first row is this installation's branch). A row being edited is written
// when the window closes.
class MerkezFrm : public ui::GridEditFrm {
    Q_OBJECT
public:
    explicit MerkezFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

}  // namespace app
