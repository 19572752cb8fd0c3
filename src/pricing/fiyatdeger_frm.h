#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QPushButton;

namespace ui {
class DataGrid;
class DateBox;
}  // namespace ui

namespace pricing {

// "Fiyat Değerlendirmeleri": every product with its sales of a period, the
// quantity per guest and its popularity class.
class FiyatdegerFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit FiyatdegerFrm(ui::AppContext& context, QWidget* parent = nullptr);

    ui::DateBox* bastar = nullptr;  // "Baş.Tarihi"
    ui::DateBox* bittar = nullptr;  // "Bit.Tarihi"
    QPushButton* getir = nullptr;   // "Ekrana Getir"
    QPushButton* kapat = nullptr;
    ui::DataGrid* liste = nullptr;

private:
    void evaluate();

    ui::AppContext& context_;
};

}  // namespace pricing
