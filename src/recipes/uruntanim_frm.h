#pragma once

#include "recipes/recipe_window.h"

class QCheckBox;
class QTabWidget;

namespace recipes {

// "Reçete Tanımları": one sold product and its recipe. The header (name,
// group, sale price, VAT rate, the point of sale's flags) is saved with
// "&Kaydet"; the lines are added, taken back (double-click) and deleted one
// at a time, each change storing the recipe's cost and the header's prices at
// once. Beside the cost, the ratios the server derives from the product.
//
// Opened modally by the recipe list with the product's recipe number as the
// request's key; saving closes it with QDialog::Accepted.
class UruntanimFrm : public RecipeWindow {
    Q_OBJECT
public:
    explicit UruntanimFrm(ui::AppContext& context, QWidget* parent = nullptr);

    QTabWidget* pages = nullptr;
    ui::NumberBox* sfiyat_ed = nullptr;
    ui::NumberBox* kdv_ed = nullptr;
    ui::NumberBox* onfiyat_ed = nullptr;
    QCheckBox* chk1 = nullptr;
    QCheckBox* teraz = nullptr;
    ui::NumberBox* sno = nullptr;
    QLineEdit* kdvsiz = nullptr;
    QLineEdit* kdv = nullptr;
    QLineEdit* cos = nullptr;
    QLineEdit* sa = nullptr;
    QLineEdit* mcost = nullptr;

protected:
    void loadLookups(RecipeService& service) override;
    void showCost(double cost) override;

private:
    QWidget* buildPage();
};

}  // namespace recipes
