#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

#include <optional>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class DateBox;
class LookupBox;
}  // namespace ui

namespace documents {

struct ScaleItem;

// One page of the barcode entry: the departments, the date and the barcode
// typed or scanned, what the barcode names (read-only), "&Ekle" and "Çıkış".
class ScaleEntryPage : public QWidget {
    Q_OBJECT
public:
    // `transfer`: "Ana Depo" and "Hedef Depo" instead of "Departman".
    ScaleEntryPage(bool transfer, QWidget* parent);

    void showItem(const std::optional<ScaleItem>& item);
    void clearEntry();

    ui::LookupBox* depart = nullptr;  // "Departman" / "Ana Depo"
    ui::LookupBox* hedef = nullptr;   // "Hedef Depo" (transfer only)
    ui::DateBox* tarih = nullptr;
    QLineEdit* barkod = nullptr;  // "Barkod No"
    QLineEdit* s_ed = nullptr;
    QLineEdit* ad_ed = nullptr;
    QLineEdit* m_ed = nullptr;
    QLineEdit* edtbmiktar = nullptr;
    QLineEdit* edtolcu = nullptr;
    QLineEdit* b_ed = nullptr;
    QPushButton* btnekle = nullptr;
    QPushButton* btncikis = nullptr;
};

// "Stok Giriş" (fixed entry "Barkodlu Stok Giriş"): weighed goods read from
// the barcodes a scale prints. "Terazili Stok Giriş" books them into a
// department, "Transfer" moves them from one department to another.
class BarkodlustokgirisFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit BarkodlustokgirisFrm(ui::AppContext& context, QWidget* parent = nullptr);

    bool receive();   // "&Ekle" of "Terazili Stok Giriş"
    bool transfer();  // "&Ekle" of "Transfer"

    QTabWidget* sayfalar = nullptr;
    ScaleEntryPage* giris = nullptr;
    ScaleEntryPage* aktar = nullptr;

protected:
    void afterShow(const ui::OpenRequest& request) override;

private:
    void read(ScaleEntryPage* page);
    bool book(ScaleEntryPage* page, bool transfer);

    ui::AppContext& context_;
};

}  // namespace documents
