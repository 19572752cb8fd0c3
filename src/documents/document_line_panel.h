#pragma once

#include "core/record.h"
#include "db/row.h"
#include "ui/record_editor.h"

#include <QGroupBox>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ui {
class LookupBox;
class NumberBox;
}  // namespace ui

namespace inventory {
struct StockLineBoxes;
}

namespace documents {

// A box that shows what an item gives (code, name, units): read-only and
// passed over by Tab.
QLineEdit* makeShownBox(QWidget* parent, const char* name);

// The rules of the line boxes as the user leaves one, in every window that
// has them: the quantity gives the base quantity and the total, the base
// quantity the quantity and the total (with the card's factor), the price
// the total, the total the price.
void quantityLeft(const inventory::StockLineBoxes& boxes);
void baseLeft(const inventory::StockLineBoxes& boxes);
void priceLeft(const inventory::StockLineBoxes& boxes);
void totalLeft(const inventory::StockLineBoxes& boxes);
// The stock line boxes as record fields: "item" (the look-up), StokKodu,
// StokAdi, Grup, Birim, Olcu, Adet, BIRIMMIK, Fiyat, Tutar, Kdv.
QList<ui::RecordField> stockLineFields(const inventory::StockLineBoxes& boxes);

// What a document's line entry shows besides the boxes every line has.
struct LineLayout {
    bool barcode = true;        // "Barkod" and "Barkodlu Giriş"
    bool vatIncluded = true;    // "Kdv Dahil"
    bool keepCardPrice = true;  // "Alış Fiyatı Güncelleme"
    // "Stok Kodu" and "Stok Adı" each with its caption instead of "S. Kodu/Adı".
    bool codeAndNameCaptions = false;
    bool department = true;  // the line's own department
    // A sales line: a picked item proposes its sale price without VAT (at
    // its rate, 8 when it has none), the barcode box offers the items'
    // barcodes, and "S.Fiyat F1" picks a price from the item's price lists.
    bool sale = false;

    // The purchase waybill's line: no barcode, the price always the card's.
    static LineLayout waybill() { return {false, false, false, true, true}; }
    // An offer's or order's line: the waybill's, without a department.
    static LineLayout offer() { return {false, false, false, true, false}; }
    // The sales invoice's line: the card's price is never touched.
    static LineLayout salesInvoice() { return {true, true, false, false, true, true}; }
};

// The line entry of the purchase and sales document windows: the item
// look-up and the barcode box, the item's code, name and units, the
// quantities in package and measuring units, price, line total, VAT rate,
// two discount rates, the line's own department and the two check boxes.
// The boxes follow each other as the user leaves one (quantity, measuring
// quantity, price, total); the rules of the line itself are the service's.
class DocumentLinePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit DocumentLinePanel(QWidget* parent = nullptr);
    explicit DocumentLinePanel(const LineLayout& layout, QWidget* parent = nullptr);

    // The boxes as record fields (StokKodu, StokAdi, Grup, Birim, Olcu, Adet,
    // BIRIMMIK, Fiyat, Tutar, Kdv, ISKONTO1, ISKONTO2, lineDepartment,
    // vatIncluded, keepCardPrice, and "item" for the look-up).
    QList<ui::RecordField> fields() const;
    // The line total was typed over since the last line was added.
    bool totalTyped() const { return totalTyped_; }

    void setItems(db::RowSet items);
    // A price picked from the item's sale price lists: the item named in the
    // look-up with the list's price without VAT (two decimals), its VAT rate
    // (8 when empty) and discounts, quantity 1; false when no item is named.
    bool applySalePrice(double listPrice, std::optional<double> vatRate, double discount1, double discount2);
    // The card of the item named in the look-up; none when it is not in the list.
    std::optional<db::Row> namedItem() const;
    void setDepartments(db::RowSet departments);
    // After a line is added: every box empty, the check boxes unticked, the
    // focus where the next line starts.
    void clearLine();
    // A line taken back for correction into the boxes (the record of
    // DocumentService::takeBackLine); the cursor goes to the quantity.
    void showTakenBack(const core::Record& line);
    // Runs the leave rule of the box that has the focus, so that a line
    // added with F5 uses figures that agree.
    void finishTyping();
    // The barcode box in barcode mode, the item look-up otherwise.
    void focusEntry();
    // A price row chosen for the picked item: quantity 1, the price (also
    // the line total), VAT rate and discount rates.
    void setPriceTerms(double price, double vatRate, double discount1, double discount2);

    ui::LookupBox* ad = nullptr;  // "Stok Seç"
    QLineEdit* kod = nullptr;     // "Barkod"
    QCheckBox* barkodlu = nullptr;
    QLineEdit* s_ed = nullptr;
    QLineEdit* ad_ed = nullptr;
    ui::NumberBox* m_ed = nullptr;        // quantity in package units
    QLineEdit* b_ed = nullptr;            // package unit
    ui::NumberBox* edtbmiktar = nullptr;  // quantity in the measuring unit
    QLineEdit* edtolcu = nullptr;         // measuring unit
    ui::NumberBox* f_ed = nullptr;
    ui::NumberBox* totaldegis = nullptr;
    ui::NumberBox* k_ed = nullptr;
    ui::NumberBox* isk1 = nullptr;
    ui::NumberBox* isk2 = nullptr;
    ui::LookupBox* deposec = nullptr;      // the line's own department
    QCheckBox* kdvdahil = nullptr;         // "Kdv Dahil"
    QCheckBox* fiyatguncelleme = nullptr;  // "Alış Fiyatı Güncelleme": keep the card's price
    QLineEdit* edtesgr = nullptr;          // the item's group (hidden)
    QPushButton* btnekle = nullptr;        // "&Ekle F5"
    QPushButton* btnsfiyat = nullptr;      // "S.Fiyat F1" (a sales line)

Q_SIGNALS:
    void addRequested();
    // An item was chosen by name or barcode and its boxes filled from the card.
    void itemPicked(const db::Row& item);
    void salePriceRequested();

private:
    void pickItem(const db::Row& row);
    void barcodeLeft();
    void quantityLeft();
    void baseLeft();
    void priceLeft();
    void totalLeft();
    // The factor of the item named in the name box; none when it is not in the list.
    std::optional<double> factor() const;

    LineLayout layout_;
    bool totalTyped_ = false;
};

}  // namespace documents
