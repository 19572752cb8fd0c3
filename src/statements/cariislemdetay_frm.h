#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QPushButton;
class QTabWidget;

namespace ui {
class DataGrid;
}

namespace statements {

// "Cari işlem Detayları": one account's movements ("Genel"), its months
// ("Ay Bazında") and its open invoices per due month ("Açık Faturalar(Alış)").
class CariislemdetayFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit CariislemdetayFrm(ui::AppContext& context, QWidget* parent = nullptr);

    // Loads the three tabs for the account `code` (HESNO).
    void load(const QString& code);
    QString account() const { return account_; }

    QPushButton* btncarisec = nullptr;   // "Cari Seç"
    QPushButton* btnyaz = nullptr;       // "Borc/Bakiye Yaz"
    QPushButton* btntasarla = nullptr;   // "Rapor Tasarla"
    QPushButton* btncariislem = nullptr; // "&Cari işlemler"
    QTabWidget* tabs = nullptr;
    ui::DataGrid* genel = nullptr;
    ui::DataGrid* aylik = nullptr;
    ui::DataGrid* acik = nullptr;

private:
    void pickAndLoad();
    void printStatement();

    ui::AppContext& context_;
    QString account_;
};

}  // namespace statements
