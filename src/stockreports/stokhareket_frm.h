#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QPushButton;
class QTabWidget;

namespace ui {
class ListView;
class RowChart;
}  // namespace ui

namespace stockreports {

// "Stok Hareketleri": the ledger's stock rows of a period, filtered by group,
// item, department and kind ("Sorgula"), in a grid and a chart.
class StokhareketFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit StokhareketFrm(ui::AppContext& context, QWidget* parent = nullptr);

    QTabWidget* pages = nullptr;
    ui::ListView* liste = nullptr;
    ui::RowChart* grafik = nullptr;
    QPushButton* alansec = nullptr;  // "Alan Seç": the grid's column chooser

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillChart();

    ui::AppContext& context_;
    bool chartStale_ = true;
};

}  // namespace stockreports
