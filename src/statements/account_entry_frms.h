#pragma once

#include "ui/grid_edit_frm.h"

namespace statements {

// "Mahsup Girişi": offsetting entries typed into the grid, today's on
// opening, "Tümü" for all.
class MahsupFrm : public ui::GridEditFrm {
    Q_OBJECT
public:
    explicit MahsupFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

// "Toplu Cari İşlemleri": account movements typed into the grid, today's
// on opening, "Tümü" for all.
class AboutFrm : public ui::GridEditFrm {
    Q_OBJECT
public:
    explicit AboutFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

}  // namespace statements
