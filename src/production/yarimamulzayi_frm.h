#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace ui {
class DataGrid;
class DateBox;
}  // namespace ui

namespace production {

// "Yarımamul Zayi Tüketim İşleme": a double-click on a stock row of a
// semi-finished good records a use of the chosen kind (the quantity in base
// units asked), a double-click on one of today's uses cancels it.
class YarimamulzayiFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit YarimamulzayiFrm(ui::AppContext& context, QWidget* parent = nullptr);

    bool recordUse(int position);  // a double-click on the stock
    bool cancel(int position);     // a double-click on the to-do list
    QString kind() const;          // the chosen kind; empty: none
    void reopen();

    ui::DataGrid* stok = nullptr;
    ui::DataGrid* todo = nullptr;
    QRadioButton* rbzayi = nullptr;
    QRadioButton* rbtuketim = nullptr;
    QRadioButton* rbpersonel = nullptr;
    ui::DateBox* tarih = nullptr;  // today, hidden
    QPushButton* btnkapat = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reloadRows();

    ui::AppContext& context_;
    QButtonGroup* kinds_ = nullptr;
};

}  // namespace production
