#pragma once

#include "ui/grid_edit_frm.h"

namespace recipes {

// "İndirimsiz Ürünler": the products the terminals never discount, picked by
// name; every change leaves its audit rows.
class IndsizurunFrm : public ui::GridEditFrm {
    Q_OBJECT
public:
    explicit IndsizurunFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

// "Marş Sistemi": the course-call groups and their printers.
class MarsFrm : public ui::GridEditFrm {
    Q_OBJECT
public:
    explicit MarsFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

}  // namespace recipes
