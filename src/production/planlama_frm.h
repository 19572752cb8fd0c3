#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QPushButton;
class QTabWidget;

namespace ui {
class DataGrid;
class DateBox;
class LookupBox;
class TimeBox;
}  // namespace ui

namespace production {

// "Üretim Planlama": a double-click on a semi-finished good gives an order
// for the chosen day, a double-click on an order of the day deletes it.
// Page "Üretim Listesi" lists every order.
class PlanlamaFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit PlanlamaFrm(ui::AppContext& context, QWidget* parent = nullptr);

    bool giveOrder(int position);    // a double-click on the semi-finished goods
    bool deleteOrder(int position);  // a double-click on the orders of the day
    void reopen();

    QTabWidget* pages = nullptr;
    ui::DataGrid* yarimamul = nullptr;
    ui::DataGrid* todo = nullptr;
    ui::DataGrid* liste = nullptr;
    ui::LookupBox* cdepo = nullptr;  // "Çıkan Depo"
    ui::LookupBox* gdepo = nullptr;  // "Giren Depo"
    ui::DateBox* tarih = nullptr;
    ui::TimeBox* saat = nullptr;
    QPushButton* btnkapat = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reloadOrders();

    ui::AppContext& context_;
};

}  // namespace production
