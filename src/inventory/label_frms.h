#pragma once

#include "reports/report.h"
#include "ui/app_context.h"
#include "ui/form_base.h"
#include "ui/grid_edit_frm.h"

#include <functional>

class QPushButton;

namespace ui {
class DataGrid;
class LookupBox;
}  // namespace ui

namespace inventory {

// The label printed when reports/barkod.fr3 is missing: on an A4 page with
// 5 mm margins each item's name and, below it, a Code 39 of its barcode.
QString builtInLabelTemplate();

// "Stok Barkod Basım": the items with a barcode, narrowed by the start of a
// name, printed as labels by the window's own report object.
class StokbarcodeFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit StokbarcodeFrm(ui::AppContext& context, QWidget* parent = nullptr);

    void reload();        // the list for the text of "stok"
    void prepareLabels(); // the report object ready to render: template (or the built-in label) and the listed rows
    bool print();         // "Yazdır"
    reports::Report& labels() { return labels_; }
    // How the prepared report is shown; the preview unless set (tests).
    void setPreview(std::function<void(QWidget*, reports::Report&)> preview) { preview_ = std::move(preview); }

    ui::LookupBox* stok = nullptr;
    ui::DataGrid* grid = nullptr;
    QPushButton* btnprint = nullptr;
    QPushButton* btnexit = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ui::AppContext& context_;
    reports::Report labels_;
    QString listed_;  // the text the list was read for
    std::function<void(QWidget*, reports::Report&)> preview_;
};

// "Terazi Parametreleri": how the item code and the weight are taken out of
// a scale's barcode (the first row governs).
class TeraziFrm : public ui::GridEditFrm {
    Q_OBJECT
public:
    explicit TeraziFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

}  // namespace inventory
