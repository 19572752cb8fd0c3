#pragma once

#include "ui/grid_edit_frm.h"

namespace pos {

// "Masa Tanımları": the real tables of every hall, edited, added and deleted
// in place (Ctrl+Del); a new row's "P.O.S." is picked from the halls, a
// colour from the X11 colour names. Fixed size, no title-bar buttons; "Kapat"
// closes it and drops an edit not yet written.
class MasaisimFrm : public ui::GridEditFrm {
    Q_OBJECT
public:
    explicit MasaisimFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

// "Sipariş Yazıcıları": on which printer each hall prints the orders of each
// department, under which heading.
class SiparisyaziciFrm : public ui::GridEditFrm {
    Q_OBJECT
public:
    explicit SiparisyaziciFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

// "Hit Ürünleri Ayarla(Satış İçin)": which products the terminals show among
// the hits (0 or 1).
class HiturunsatisFrm : public ui::GridEditFrm {
    Q_OBJECT
public:
    explicit HiturunsatisFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

// "Bugün Satılabilir Ürünler Listesi(Mevcut Listesi)": how many portions of
// each product can be sold today.
class BugunsatFrm : public ui::GridEditFrm {
    Q_OBJECT
public:
    explicit BugunsatFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

}  // namespace pos
