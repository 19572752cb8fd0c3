#pragma once

#include "ui/grid_edit_frm.h"

namespace accounts {

// "Cari Gruplar" (Q_CUST_GRP): the account groups, sorted by name, edited in
// place; closing drops an edit not yet written.
class CarigruplarFrm : public ui::GridEditFrm {
    Q_OBJECT
public:
    explicit CarigruplarFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

}  // namespace accounts
