#pragma once

#include "documents/faturadetay_frm.h"

namespace sales {

// "Satış Faturası Giriş Detay Değişiklik": one sales invoice, opened by the
// sales invoice list with its key. The purchase invoice's window with a
// sale's differences: the desk takes the money in, "İşlem" offers only
// "Satış", the discount total is only shown, the barcode box offers the
// items' barcodes, a picked item proposes its sale price without VAT and
// shows the item's sale prices and stock for information, "S.Fiyat F1" (and
// F2) takes a price from the item's price lists, and "Yazdır" prints the
// invoice with its amount in words. Its lines leave stock whatever the kind
// and never change the stock card.
class SfaturadetayFrm : public documents::FaturadetayFrm {
    Q_OBJECT
public:
    explicit SfaturadetayFrm(ui::AppContext& context, QWidget* parent = nullptr);

    bool pickSalePrice();  // "S.Fiyat F1", F2
    bool print();          // "Yazdır"

    QPushButton* btnyazdir = nullptr;

protected:
    bool previewKey(QKeyEvent* event) override;

private:
    // The item's sale prices and stock shown for information after a pick.
    void showPrices(const db::Row& item);
};

}  // namespace sales
