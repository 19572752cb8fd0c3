#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QPushButton;

namespace ui {
class DataGrid;
class DateBox;
class LookupBox;
}  // namespace ui

namespace production {

// "Üretim İşlemleri": a double-click on a semi-finished good produces it
// (the number of batches asked), a double-click on one of today's
// productions cancels it.
class UretimFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit UretimFrm(ui::AppContext& context, QWidget* parent = nullptr);

    bool produce(int position);  // a double-click on the semi-finished goods
    bool cancel(int position);   // a double-click on the to-do list
    void print();                // "Yazdır"
    void reopen();

    ui::DataGrid* yarimamul = nullptr;
    ui::DataGrid* todo = nullptr;
    ui::LookupBox* gdepo = nullptr;  // "Giren Depo"
    ui::LookupBox* cdepo = nullptr;  // "Çıkan Depo"
    ui::DateBox* tarih = nullptr;    // today, hidden
    QPushButton* btnyazdir = nullptr;
    QPushButton* btnkapat = nullptr;
    QPushButton* btnplan = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reloadToday();

    ui::AppContext& context_;
};

}  // namespace production
