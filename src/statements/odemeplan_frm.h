#pragma once

#include "db/row.h"
#include "ui/app_context.h"
#include "ui/form_base.h"

#include <QList>

class QPushButton;
class QTabBar;
class QTabWidget;

namespace ui {
class DataGrid;
class DateBox;
}  // namespace ui

namespace statements {

// "Ödeme Tahsilat Planlama": the open invoices of a period ("Açık Faturalar
// Sorgu") and what is due per account in each calendar month ("Ay Bazında",
// twelve month tabs). Reads only.
class OdemeplanFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit OdemeplanFrm(ui::AppContext& context, QWidget* parent = nullptr);

    void query();  // "Sorgula"

    QTabWidget* pages = nullptr;
    ui::DateBox* bas = nullptr;  // "Başlangıç Tarihi"
    ui::DateBox* bit = nullptr;  // "Bitiş Tarihi"
    QPushButton* btnsorgula = nullptr;
    ui::DataGrid* faturalar = nullptr;
    QTabBar* aylar = nullptr;
    ui::DataGrid* aygrid = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showMonth(int index);

    ui::AppContext& context_;
    QList<db::RowSet> months_;
    bool shownOnce_ = false;
};

}  // namespace statements
