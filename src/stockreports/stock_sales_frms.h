#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {
class ListView;
class PeriodBox;
class RowChart;
}  // namespace ui

namespace stockreports {

// "Stok Satış Raporu": the stock sold in a period, printed with one of four
// templates over "stoksatrap"; "Tümü" opens the table window.
class RaporFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit RaporFrm(ui::AppContext& context, QWidget* parent = nullptr);

    bool list();  // "Listele"

    ui::PeriodBox* donem = nullptr;  // sbastar, sbassaat, sbittar, sbitsaat
    QRadioButton* stok = nullptr;      // "Stok Satış Raporu"
    QRadioButton* depo = nullptr;      // "Depo Satış Raporu"
    QRadioButton* kategori = nullptr;  // "Kategori Satış Raporu"
    QRadioButton* grup = nullptr;      // "Grup Satış Raporu"
    QPushButton* btnlistele = nullptr;
    QPushButton* btnkapat = nullptr;
    QPushButton* btntumu = nullptr;
};

// "Stok Satış Hareket Tablosu": the same rows in a grid ("Liste") and a
// chart ("Chart").
class StoksatistabloFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit StoksatistabloFrm(ui::AppContext& context, QWidget* parent = nullptr);

    QTabWidget* pages = nullptr;
    ui::ListView* liste = nullptr;
    ui::RowChart* grafik = nullptr;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    ui::AppContext& context_;
};

}  // namespace stockreports
