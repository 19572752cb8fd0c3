#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QPushButton;
class QTableWidget;

namespace ui {
class DateBox;
class LookupBox;
}  // namespace ui

namespace pricing {

struct SalesMatrix;

// "Günlük Satış Analiz": products by days with the quantity sold each day, the
// day's figures in each cell's comment (its tool tip).
class IcesatisanalizFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit IcesatisanalizFrm(ui::AppContext& context, QWidget* parent = nullptr);

    ui::DateBox* bastar = nullptr;  // "Başlangıç Tarihi"
    ui::DateBox* bittar = nullptr;  // "Bitiş Tarihi"
    ui::LookupBox* grup = nullptr;  // "Ürün Grubu"
    QPushButton* sorgula = nullptr;
    QPushButton* yazdir = nullptr;
    QPushButton* kapat = nullptr;
    QTableWidget* tablo = nullptr;  // first column the products, then one per day

protected:
    void showEvent(QShowEvent* event) override;

private:
    void query();
    void display(const SalesMatrix& matrix);
    void print();

    ui::AppContext& context_;
};

}  // namespace pricing
