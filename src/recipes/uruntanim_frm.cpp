/*
 * Builds the product recipe window: one tab page with the header boxes shared with the other
 * recipe windows, the product's price, VAT rate, previous price and sale number, two flags, the
 * lines panel and the buttons. The header's field map ties each box to the column it is saved
 * under. Whenever a cost is shown, the window also asks the service for the server's ratios of the
 * product's code and fills five read-only figure boxes.
 */
#include "recipes/uruntanim_frm.h"

#include "recipes/recipe_lines_panel.h"
#include "recipes/recipes.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/format.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace recipes {

namespace {

QLineEdit* figure(QWidget* parent, const char* name)
{
    // Figure boxes are read-only and take no focus, so they only display and are skipped when
    // tabbing.
    auto* box = ui::makeBox<QLineEdit>(parent, name, 30);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    return box;
}

void showFigure(QLineEdit* box, std::optional<double> value, const char* format)
{
    // A figure the server cannot make shows as a plain "0", not a formatted zero.
    box->setText(value ? ui::formatNumber(*value, QString::fromLatin1(format)) : QStringLiteral("0"));
}

}  // namespace

UruntanimFrm::UruntanimFrm(ui::AppContext& context, QWidget* parent)
    : RecipeWindow(context, RecipeKind::Product, parent)
{
    setWindowTitle(QStringLiteral("Reçete Tanımları"));
    setWindowState(Qt::WindowMaximized);
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pages->addTab(buildPage(), QStringLiteral("Detay"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    resize(1280, 800);
}

QWidget* UruntanimFrm::buildPage()
{
    auto* page = new QWidget;
    makeCommonBoxes(page, 77, "#,##0.0000");
    sfiyat_ed = ui::makeBox<ui::NumberBox>(page, "sfiyat_ed", 20);
    kdv_ed = ui::makeBox<ui::NumberBox>(page, "kdv_ed", 20);
    onfiyat_ed = ui::makeBox<ui::NumberBox>(page, "onfiyat_ed", 20);
    sno = ui::makeBox<ui::NumberBox>(page, "sno", 20);
    chk1 = new QCheckBox(QStringLiteral("Secenek Zorunlu"), page);
    chk1->setObjectName(QStringLiteral("chk1"));
    teraz = new QCheckBox(QStringLiteral("Terazi Entegrasyonu"), page);
    teraz->setObjectName(QStringLiteral("teraz"));
    kdvsiz = figure(page, "kdvsiz");
    kdv = figure(page, "kdv");
    cos = figure(page, "cos");
    sa = figure(page, "sa");
    mcost = figure(page, "mcost");

    using ui::FieldKind;
    // The flags are read from the check boxes' states, the number fields as typed values.
    header_.setFields({{"KODU", kod_ed},
                       {"GRUP", grp_ed},
                       {"ADI", stok_ed},
                       {"SFIYAT", sfiyat_ed, FieldKind::Number, 0},
                       {"KDV", kdv_ed, FieldKind::Number},
                       {"MINFIYAT", onfiyat_ed, FieldKind::Number, 0},
                       {"secenek", chk1, FieldKind::Flag},
                       {"terazi", teraz, FieldKind::Flag},
                       {"SATNO", sno, FieldKind::Number}});

    QGridLayout* fields = ui::captionedColumns(
        page, {{{"Reçete Kodu", kod_ed}, {"Grup Kodu", grp_ed}, {"Reçete Adı", stok_ed}, {"H.Satış No", sno}},
               {{"Satış Fiyatı", sfiyat_ed}, {"Kdv ", kdv_ed}, {"Önceki Fiyat", onfiyat_ed}, {"Maliyet", mal_ed}},
               {{"Kdvsiz Fiyat", kdvsiz}, {"Kdv", kdv}, {"Cost", cos}, {"Const", sa}, {"Merchandise Cost", mcost}}});
    // Row 4 is free under the first two caption columns, which hold four boxes each; the third
    // column holds five.
    fields->addWidget(chk1, 4, 1);
    fields->addWidget(teraz, 4, 3);
    fields->setColumnStretch(1, 3);
    fields->setColumnStretch(3, 1);
    fields->setColumnStretch(5, 1);

    makeButtons(page, QStringLiteral("Stok S&il"), QStringLiteral("Ka&pat"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnsil);
    buttons->addStretch();
    buttons->addWidget(btnpost);
    buttons->addWidget(btnexit);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addWidget(lines, 1);
    layout->addLayout(buttons);

    // Tab runs from the group through the header to the lines panel's ad box; the code box and the
    // figure boxes are left out.
    ui::setTabOrder({grp_ed, stok_ed, sno, sfiyat_ed, kdv_ed, onfiyat_ed, chk1, teraz, lines->ad});
    return page;
}

void UruntanimFrm::loadLookups(RecipeService& service)
{
    grp_ed->setRows(service.productGroups(), QStringLiteral("GRUP"));
}

void UruntanimFrm::showCost(double cost)
{
    // The base window shows the cost first; the derived figures follow.
    RecipeWindow::showCost(cost);
    std::optional<ProductRatios> ratios;
    // Without a session, or when the look-up does not complete or the code is no product's, r
    // holds no figures and every figure box shows 0.
    if (context_.hasSession())
        ui::guarded(this, [&] { ratios = RecipeService(context_.session(), kind_).ratios(kod_ed->text()); });
    const ProductRatios r = ratios.value_or(ProductRatios{});
    showFigure(kdvsiz, r.netPrice, "#,##0.00");
    showFigure(kdv, r.vatAmount, "#,##0.00");
    showFigure(cos, r.costRatio, "#,##0.0000");
    showFigure(sa, r.priceOverCost, "#,##0.00");
    showFigure(mcost, r.merchandiseCost, "#,##0.00");
}

}  // namespace recipes
