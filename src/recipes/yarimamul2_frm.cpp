/*
 * Builds the semi-finished recipe window directly on the window: the shared header boxes, a
 * base-unit look-up, the batch yield, the lines panel and the buttons. Its header also carries
 * SFIYAT, MINFIYAT and KDV through hidden boxes, so saving reads and stores them though the user
 * cannot see or edit them. Its look-ups load the product groups and the base unit names.
 */
#include "recipes/yarimamul2_frm.h"

#include "recipes/recipe_lines_panel.h"
#include "recipes/recipes.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/lookup_box.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace recipes {

Yarimamul2Frm::Yarimamul2Frm(ui::AppContext& context, QWidget* parent)
    : RecipeWindow(context, RecipeKind::SemiFinished, parent)
{
    setWindowTitle(QStringLiteral("Yarımamul Reçete Tanımları"));
    makeCommonBoxes(this, 100, "#,##0.00");
    bm = ui::makeBox<ui::LookupBox>(this, "bm", 10);
    bag = ui::makeBox<ui::NumberBox>(this, "bag", 20);
    sfiyat_ed = ui::makeBox<ui::NumberBox>(this, "sfiyat_ed", 20);
    onfiyat_ed = ui::makeBox<ui::NumberBox>(this, "onfiyat_ed", 20);
    kdv_ed = ui::makeBox<ui::NumberBox>(this, "kdv_ed", 20);
    // The price and VAT boxes stay hidden but remain in the field map below.
    for (QWidget* hidden :
         {static_cast<QWidget*>(sfiyat_ed), static_cast<QWidget*>(onfiyat_ed), static_cast<QWidget*>(kdv_ed)})
        hidden->hide();

    using ui::FieldKind;
    // AMBMIKTAR takes the base unit picked in bm, and BIRIMAGR takes the batch yield typed in bag.
    header_.setFields({{"KODU", kod_ed},
                       {"GRUP", grp_ed},
                       {"ADI", stok_ed},
                       {"AMBMIKTAR", bm},
                       {"BIRIMAGR", bag, FieldKind::Number},
                       {"SFIYAT", sfiyat_ed, FieldKind::Number},
                       {"MINFIYAT", onfiyat_ed, FieldKind::Number},
                       {"KDV", kdv_ed, FieldKind::Number}});

    QGridLayout* fields =
        ui::captionedColumns(this, {{{"Reçete Kodu", kod_ed}, {"Grup Kodu", grp_ed}, {"Reçete Adı", stok_ed}},
                                    {{"Birim", bm}, {"Miktar", bag}, {"Maliyet", mal_ed}}});
    fields->setColumnStretch(1, 3);
    fields->setColumnStretch(3, 1);

    makeButtons(this, QStringLiteral("S&il"), QStringLiteral("Kapat"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnsil);
    buttons->addStretch();
    buttons->addWidget(btnpost);
    buttons->addWidget(btnexit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addWidget(lines, 1);
    layout->addLayout(buttons);

    // Tab runs from the group through the unit and yield to the lines panel's pick button; the
    // code box is left out.
    ui::setTabOrder({grp_ed, stok_ed, bm, bag, lines->btnsec});
    resize(1000, 620);
}

void Yarimamul2Frm::loadLookups(RecipeService& service)
{
    grp_ed->setRows(service.productGroups(), QStringLiteral("GRUP"));
    // The base units are shown by their Birim column.
    bm->setRows(service.baseUnits(), QStringLiteral("Birim"));
}

}  // namespace recipes
