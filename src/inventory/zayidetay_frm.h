#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"
#include "ui/record_editor.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class DateBox;
class LookupBox;
class NumberBox;
class TimeBox;
}  // namespace ui

namespace db {
class Row;
}

namespace inventory {

// "Zayi Tüketim Giriş Detay Değişiklik": the lines of one waste document.
// Each line added is written at once with its ledger row; the date, time,
// kind and department stay for the next line.
class ZayidetayFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit ZayidetayFrm(ui::AppContext& context, QWidget* parent = nullptr);

    QString number() const;
    bool addLine();     // "&Ekle"
    bool deleteLine();  // "Kayıt Si&l"
    void openStockCards();

    // Header.
    ui::DateBox* tar = nullptr;
    ui::TimeBox* saat = nullptr;
    QComboBox* tur = nullptr;
    ui::LookupBox* depa = nullptr;
    QLineEdit* S_ID = nullptr;
    // Line entry.
    ui::LookupBox* ad = nullptr;
    QLineEdit* kod = nullptr;
    QLineEdit* s_ed = nullptr;
    QLineEdit* ad_ed = nullptr;
    ui::NumberBox* m_ed = nullptr;
    QLineEdit* b_ed = nullptr;
    ui::NumberBox* edtbmiktar = nullptr;
    QLineEdit* edtolcu = nullptr;
    ui::NumberBox* totaldegis = nullptr;
    ui::NumberBox* f_ed = nullptr;
    ui::NumberBox* k_ed = nullptr;
    QLineEdit* edtesgr = nullptr;
    QLineEdit* ack = nullptr;
    QCheckBox* barkodlu = nullptr;
    QPushButton* btnekle = nullptr;
    // Lines.
    ui::DataGrid* detay = nullptr;
    QPushButton* btnsil = nullptr;
    QPushButton* btnstok = nullptr;
    QPushButton* btntamam = nullptr;

protected:
    void afterShow(const ui::OpenRequest& request) override;

private:
    void reloadItems();
    void reloadLines();
    void pickItem(const db::Row& row);
    void barcodeLeft();
    void purchaseLeft();
    void baseLeft();
    void amountLeft();
    void priceLeft();
    // The boxes' own "leave" work for the box that has the focus, so that a
    // line added with the keyboard shortcut uses figures that agree.
    void finishTyping();
    double factor() const;
    void focusEntry();

    ui::AppContext& context_;
    ui::RecordEditor editor_;
};

}  // namespace inventory
