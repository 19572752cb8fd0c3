#pragma once

#include "pricing/price_analysis.h"
#include "ui/app_context.h"
#include "ui/form_base.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class DataGrid;
}

namespace pricing {

// "Reel Zam Oranları ": the history of price changes, and the working list of
// planned increases with its three rules and the confirmation.
class ReelzamFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit ReelzamFrm(ui::AppContext& context, QWidget* parent = nullptr);
    ~ReelzamFrm() override;

    QTabWidget* pages = nullptr;
    ui::DataGrid* gecmis = nullptr;  // "Fiyat Değişimine Girenler"
    ui::DataGrid* liste = nullptr;   // the working list
    QLineEdit* oran = nullptr;       // "Zam Oranı (0.10) gibi"
    QPushButton* getir = nullptr;    // "Ekrana Getir"
    QPushButton* yuzde = nullptr;    // "Yüzde Artışı Uygula"
    QPushButton* manuel = nullptr;   // "Manuel Girilenleri Ayarla"
    QPushButton* maliyet = nullptr;  // "Maliyet Fiyatından Artış"
    QPushButton* onayla = nullptr;   // "Fiyatları Onayla"
    QPushButton* kapat = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildHistoryPage();
    QWidget* buildWorkPage();
    void listProducts();
    void applyRule(std::optional<IncreaseBase> base);
    void confirmPrices();
    void reloadList();
    void reloadHistory();

    ui::AppContext& context_;
    std::unique_ptr<PriceIncreaseService> service_;
};

}  // namespace pricing
