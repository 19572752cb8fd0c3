#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QProgressBar;
class QPushButton;

namespace ui {
class DataGrid;
class DateBox;
}  // namespace ui

namespace statements {

// "Mizan": runs the stock trial balance for a period and shows its list.
class MizanFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit MizanFrm(ui::AppContext& context, QWidget* parent = nullptr);

    // "Listele": false when refused or failed (the list is not shown then).
    bool run();

    ui::DateBox* bas = nullptr;  // "Başlangıç Tarihi"
    ui::DateBox* bit = nullptr;  // "Bitiş Tarihi"
    QPushButton* btnlistele = nullptr;
    QPushButton* btnkapat = nullptr;
    QProgressBar* progress = nullptr;

private:
    ui::AppContext& context_;
};

// "Mizan Liste": the last run's rows grouped by stock group, groups in
// descending order, with the sums of GIREN, CIKAN and MALIYET.
class MizanlisteFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit MizanlisteFrm(ui::AppContext& context, QWidget* parent = nullptr);

    ui::DataGrid* grid = nullptr;
    QPushButton* btnkapat = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ui::AppContext& context_;
};

}  // namespace statements
