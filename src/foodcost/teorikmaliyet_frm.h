#pragma once

#include "foodcost/food_cost.h"
#include "ui/app_context.h"
#include "ui/form_base.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace ui {
class DataGrid;
class NumberBox;
class RowChart;
}  // namespace ui

namespace foodcost {

// "Teorik / Gerçek Maliyet": a department, two of its approved counts and
// the price jump per cent; "Hesapla" fills the pages (variances by item and
// group, the items that cannot be valued, sales without a recipe, price
// jumps, the chart of the ten largest variances) and the check line that ties
// the actual use to the stock value.
class TeorikmaliyetFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit TeorikmaliyetFrm(ui::AppContext& context, QWidget* parent = nullptr);

    QComboBox* depo = nullptr;
    QComboBox* acilis = nullptr;   // the opening count
    QComboBox* kapanis = nullptr;  // the closing count
    ui::NumberBox* oran = nullptr;
    QPushButton* btnhesapla = nullptr;
    QPushButton* btnyazdir = nullptr;
    QPushButton* btnexcel = nullptr;
    QLabel* denklik = nullptr;  // the tie-out line
    QTabWidget* sayfalar = nullptr;
    ui::DataGrid* kalemler = nullptr;
    ui::DataGrid* gruplar = nullptr;
    ui::DataGrid* hesaplanamayan = nullptr;
    ui::DataGrid* recetesiz = nullptr;
    ui::DataGrid* fiyatlar = nullptr;
    ui::RowChart* grafik = nullptr;

    const std::optional<VarianceReport>& report() const { return report_; }
    bool calculate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void readDepartments();
    void readCounts();
    void print();
    void exportXlsx();

    ui::AppContext& context_;
    std::optional<VarianceReport> report_;
};

}  // namespace foodcost
