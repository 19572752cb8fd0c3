#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QPushButton;
class QTabWidget;

namespace ui {
class ListView;
}

namespace pricing {

// "Ürün Hareketleri": the product rows of the ledger for a period with times,
// narrowed by group, product, department and kind; a second page lists the
// product waste of two days.
class UrunsorguFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit UrunsorguFrm(ui::AppContext& context, QWidget* parent = nullptr);

    QTabWidget* pages = nullptr;
    ui::ListView* hareketler = nullptr;
    ui::ListView* zayilar = nullptr;
    QPushButton* alansec = nullptr;  // "Alan Seç": the grid's column chooser
    QPushButton* cikis = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace pricing
