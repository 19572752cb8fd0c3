#pragma once

#include "ui/app_context.h"

#include <QWidget>
#include <optional>

class QPushButton;

namespace ui {
class DataGrid;
}

namespace inventory {

// The "Stok Satış Fiyatları" page of the stock card window: the sale prices of
// the card on show (one per price list) and the price lists themselves, both
// edited in place, a row written when the user leaves it.
class SalePricesPage : public QWidget {
    Q_OBJECT
public:
    explicit SalePricesPage(ui::AppContext& context, QWidget* parent = nullptr);

    // The card whose prices are shown (none: no card yet); reads its prices.
    void showCard(std::optional<qint64> id, const QString& code, const QString& name);
    void reloadLists();
    // Writes the rows being typed; false when one is refused (it stays).
    bool commitEdits();
    void deletePrice();      // "Fiyatı Sil"
    void deletePriceList();  // "Fiyat Grubunu Sil"

    ui::DataGrid* sfiyats = nullptr;  // sale prices of the card
    ui::DataGrid* flar = nullptr;     // price list names
    QPushButton* btnfiyatsil = nullptr;
    QPushButton* btnlistesil = nullptr;

private:
    // The price list names offered by the sale prices' drop-down.
    void offerPriceLists();

    ui::AppContext& context_;
    std::optional<qint64> card_;
    QString code_;
    QString name_;
};

}  // namespace inventory
