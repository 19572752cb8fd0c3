#pragma once

#include "db/row.h"

#include <optional>

class QCheckBox;
class QLineEdit;

namespace ui {
class LookupBox;
class NumberBox;
}  // namespace ui

namespace inventory {

// The boxes in which a stock line is typed (waste documents, invoices and
// the other documents): the item picked by name or by barcode, its code,
// name, group and units, and the quantity, base quantity, price, amount and
// VAT boxes. The window owns the boxes; this is what they do alike. A window
// without a name box of its own (ad_ed) or a barcode switch leaves them
// null: the factor is then the picked row's.
struct StockLineBoxes {
    ui::LookupBox* ad = nullptr;  // "Stok Seç"
    QLineEdit* kod = nullptr;     // the barcode
    QCheckBox* barkodlu = nullptr;
    QLineEdit* s_ed = nullptr;
    QLineEdit* ad_ed = nullptr;
    QLineEdit* edtesgr = nullptr;
    QLineEdit* b_ed = nullptr;
    QLineEdit* edtolcu = nullptr;
    ui::NumberBox* m_ed = nullptr;
    ui::NumberBox* edtbmiktar = nullptr;
    ui::NumberBox* f_ed = nullptr;
    ui::NumberBox* totaldegis = nullptr;
    ui::NumberBox* k_ed = nullptr;

    // The boxes of a window or panel that names them so.
    template <class Owner>
    static StockLineBoxes of(Owner* o)
    {
        return {o->ad,      o->kod,  o->barkodlu,   o->s_ed, o->ad_ed,      o->edtesgr, o->b_ed,
                o->edtolcu, o->m_ed, o->edtbmiktar, o->f_ed, o->totaldegis, o->k_ed};
    }

    // The picked card into the boxes, one purchase unit at `price`; the
    // cursor goes to the quantity.
    void fill(const db::Row& card, double price) const;
    // The factor of the card named in the name box, among the look-up's rows.
    std::optional<double> factor() const;
    // The barcode typed: the item it names is picked.
    void pickByBarcode() const;
    // The cursor where the next item is chosen: the barcode or the name.
    void focusEntry() const;
};

}  // namespace inventory
