#pragma once

#include "stockreports/stock_tracking.h"
#include "ui/app_context.h"
#include "ui/form_base.h"

class QCheckBox;
class QLabel;
class QTabWidget;

namespace ui {
class DataGrid;
class ListView;
class LookupBox;
}  // namespace ui

namespace stockreports {

// "Stok İzleme": stock per department, over all departments, the margin of
// issues ("Fark"), all three read on show, and the cross-table "Depolar Son
// Durum" of stock by item and department, built on request.
class StokizleFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit StokizleFrm(ui::AppContext& context, QWidget* parent = nullptr);

    // Builds the cross-table for the filter (hourglass while it runs).
    void buildTable(const CrossFilter& filter);
    const CrossTable& table() const { return table_; }

    QTabWidget* pages = nullptr;
    ui::ListView* depolar = nullptr;  // "Depolara Göre Liste", dataset "stokizlerap"
    ui::ListView* tumu = nullptr;     // "Tüm Depolar"
    ui::ListView* fark = nullptr;     // "Fark"
    ui::LookupBox* grp = nullptr;     // "Stok Grubu"
    ui::LookupBox* adi = nullptr;     // "Stok Adı"
    QCheckBox* tumcheck = nullptr;    // "Tümü"
    QCheckBox* birimli = nullptr;     // "Birimli"
    ui::DataGrid* tablo = nullptr;    // the cross-table
    QLabel* resim = nullptr;          // the picture of a clicked barcode

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPicture(const QString& cellText);
    void printSettings();

    ui::AppContext& context_;
    CrossFilter filter_;
    CrossTable table_;
};

}  // namespace stockreports
