#pragma once

#include "recipes/recipe_window.h"

namespace recipes {

// "Yarımamul Reçete Tanımları": one semi-finished good and its batch recipe:
// the lines give the stock items for one batch, "Miktar" the batch's yield in
// the good's base unit ("Birim"). Lines are added from the stock picker
// ("&Seç"), taken back (double-click) and deleted ("S&il"), each change
// storing the batch cost. Opened modally by the semi-finished list with the
// good's recipe number as the request's key.
class Yarimamul2Frm : public RecipeWindow {
    Q_OBJECT
public:
    explicit Yarimamul2Frm(ui::AppContext& context, QWidget* parent = nullptr);

    ui::LookupBox* bm = nullptr;   // base unit
    ui::NumberBox* bag = nullptr;  // batch yield
    // Kept as loaded and written back (the VAT rate by the recipes' rule).
    ui::NumberBox* sfiyat_ed = nullptr;
    ui::NumberBox* onfiyat_ed = nullptr;
    ui::NumberBox* kdv_ed = nullptr;

protected:
    void loadLookups(RecipeService& service) override;
};

}  // namespace recipes
