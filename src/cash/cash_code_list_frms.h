#pragma once

#include "ui/grid_edit_frm.h"

namespace cash {

// "Kasa Tanımları" (Q_KASA): the desks of the general book. A desk renamed
// here takes its cash rows along. Closing drops an edit not yet written.
class KasatanimFrm : public ui::GridEditFrm {
    Q_OBJECT
public:
    explicit KasatanimFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

// "Masraf Yerleri Tanımlama" (Q_MASRAFLAR): the expense places.
class MasrafFrm : public ui::GridEditFrm {
    Q_OBJECT
public:
    explicit MasrafFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

// "Ödeme Tipleri Kodlama" (Q_ODEMETIPI): payment types with their order and
// the flags the point of sale reads. Closing drops an edit not yet written.
class OdemetipFrm : public ui::GridEditFrm {
    Q_OBJECT
public:
    explicit OdemetipFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

}  // namespace cash
