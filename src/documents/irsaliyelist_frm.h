#pragma once

#include "documents/faturadetay_frm.h"

namespace documents {

// "Alış Irsaliyesi Giriş Detay Değişiklik": one purchase waybill, opened by
// the waybill list with its key. The purchase invoice window without state,
// due date, barcode, "Kdv Dahil", "Alış Fiyatı Güncelleme" or a waybill to
// pull: each line enters stock at once and moves the header's totals, the
// card's price always follows it; a double-click takes a line back into the
// boxes for correction; "&Tamam F10" saves (F5, F12 and F10 as there).
class IrsaliyelistFrm : public FaturadetayFrm {
    Q_OBJECT
public:
    explicit IrsaliyelistFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

}  // namespace documents
