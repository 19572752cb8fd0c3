#pragma once

#include "orders/sale_price_pick.h"
#include "ui/app_context.h"
#include "ui/form_base.h"

#include <functional>
#include <optional>

class QTabWidget;

namespace ui {
class DataGrid;
}

namespace orders {

// "Stok Satış Fiyatları ESC-Kapat   Enter-Sec": the sale prices and the
// stock by department of the current item of a sales window. Enter, Esc or
// a double-click on a price closes it, and the price row then current is
// the choice. It opens on "Stok Durumu" and then keeps the page chosen last.
class StokSatisFiyatFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit StokSatisFiyatFrm(ui::AppContext& context, QWidget* parent = nullptr);

    // Shows the window modally on `stockCode` for the caller of `mode` (1 the
    // sales offer, 2 the sales order, 3 the sales invoice; any other mode
    // shows no item) and gives the price row current when it closed; nothing
    // for an empty list or a price below 0.
    static std::optional<SalePriceRow> pick(QWidget* parent, int mode, const QString& stockCode);

    // Window tests of the callers may answer the pick without the modal
    // window: the hook gets the mode and the code. An empty hook restores it.
    using PickHook = std::function<std::optional<SalePriceRow>(int mode, const QString& stockCode)>;
    static void setPickHook(PickHook hook);

    // Loads both lists for the item (the window's show handler).
    void showItem(int mode, const QString& stockCode);
    // What the caller takes after the window closed.
    std::optional<SalePriceRow> choice() const;
    int mode() const { return mode_; }

    QTabWidget* pages = nullptr;
    ui::DataGrid* fiyat = nullptr;  // "Satış Fiyatları"
    ui::DataGrid* stok = nullptr;   // "Stok Durumu"

    bool previewKey(QKeyEvent* event) override;

private:
    ui::AppContext& context_;
    int mode_ = 0;
};

}  // namespace orders
