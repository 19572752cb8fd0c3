#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"
#include "ui/record_editor.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class DateBox;
class LookupBox;
class NumberBox;
}  // namespace ui

namespace documents {

// "Stok Giriş": goods typed in line by line without an invoice or a
// waybill. Each line is a ledger row of the kind "Alış" written at once (the
// card's price follows it unless "Alış Fiyatı Güncelleme" is ticked; "Kdv
// hariç" adds the VAT to a price typed without it); the chosen item's stock
// per department shows beside it; the lines grid lists today's rows, "Eski
// Kayıtlar" all of them; a double-click deletes a direct entry.
class StokgirisFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit StokgirisFrm(ui::AppContext& context, QWidget* parent = nullptr);

    bool addLine();     // "&Ekle"
    bool removeLine();  // a double-click on a line
    void showAll();     // "Eski Kayıtlar"

    // Header.
    ui::LookupBox* depart = nullptr;  // "Departman"
    ui::DateBox* tarih = nullptr;     // "İşlem Tarihi"
    ui::LookupBox* cari = nullptr;    // "CariHesap "
    // Line (the stock line boxes' names).
    ui::LookupBox* ad = nullptr;  // "Stok Seç"
    QLineEdit* kod = nullptr;     // no barcode box here
    QCheckBox* barkodlu = nullptr;
    QLineEdit* s_ed = nullptr;
    QLineEdit* ad_ed = nullptr;
    QLineEdit* edtesgr = nullptr;  // the item's group (hidden)
    ui::NumberBox* m_ed = nullptr;
    QLineEdit* b_ed = nullptr;
    ui::NumberBox* edtbmiktar = nullptr;
    QLineEdit* edtolcu = nullptr;
    ui::NumberBox* f_ed = nullptr;
    ui::NumberBox* totaldegis = nullptr;
    ui::NumberBox* k_ed = nullptr;
    QCheckBox* fiyatguncelleme = nullptr;  // "Alış Fiyatı Güncelleme": keep the card's price
    QCheckBox* kdvharic = nullptr;         // "Kdv hariç": the price is without VAT
    QPushButton* btnekle = nullptr;
    QPushButton* btnkapat = nullptr;
    QPushButton* btneski = nullptr;
    ui::DataGrid* kalan = nullptr;  // the item's stock per department
    ui::DataGrid* liste = nullptr;  // the ledger rows

protected:
    void afterShow(const ui::OpenRequest& request) override;

private:
    void itemPicked(const db::Row& card);
    void itemLeft();
    void showStock(const QString& code);
    void showLines(const QDate& day);
    void clearLine();

    ui::AppContext& context_;
    ui::RecordEditor editor_;
    QDate shownDay_;  // the day the lines grid lists; invalid: all days
};

}  // namespace documents
