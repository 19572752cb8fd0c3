#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"
#include "ui/grid_types.h"

class QPushButton;
class QTabWidget;

namespace ui {
class DataGrid;
}

namespace accounts {

class AccountChart;

// "Cari Kartlar": the account cards edited in place ("Cari Kartlar" and their
// point-of-sale settings on "Pos Sistemi"), the selected card's bank details
// ("Banka Bilgileri") and a chart of the cards' figures ("Grafik"). A row is
// written when the user leaves it; Ctrl+Del deletes a card (not while its
// stored balance is not 0). "b.a.Güncelle" refreshes the stored totals,
// "Aylık Borçlandırma" runs the monthly charge.
class CaritanimFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit CaritanimFrm(ui::AppContext& context, QWidget* parent = nullptr);

    // Reads the cards again (keeping the current card).
    void reload();
    void refreshBalances();
    void monthlyCharge();
    void print();

    QTabWidget* tabs = nullptr;
    ui::DataGrid* grid = nullptr;    // "Cari Kartlar"
    ui::DataGrid* banka = nullptr;   // "Banka Bilgileri"
    ui::DataGrid* pos = nullptr;     // "Pos Sistemi"
    AccountChart* grafik = nullptr;  // "Grafik"
    QPushButton* btnguncelle = nullptr;
    QPushButton* btnprint = nullptr;
    QPushButton* btnaylik = nullptr;
    QPushButton* btnexit = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ui::EditResult writeCard(const ui::RowEdit& edit);
    ui::EditResult writeBank(const ui::RowEdit& edit);
    void pageChanged(int page);
    void loadBank();
    QString currentCode() const;

    ui::AppContext& context_;
    qint64 currentCard_ = 0;
};

}  // namespace accounts
