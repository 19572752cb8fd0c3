/*
 * Four price and numbering windows over ProductPriceService. ReceteozelFrm edits one product's
 * options in a grid; its rows, writer and remover lambdas are built in the constructor but read
 * the product code through a shared string that beforeShow fills later from the request key.
 * RecetesfiyatlarFrm loads one product's prices in afterShow and writes price columns 2 to
 * kPriceColumns on "Tamam". RecetefiyatuygulamaFrm reloads every product's prices on each show and
 * hands one chosen price column to applyPrice. UrunnolarFrm edits names, sale prices and
 * quick-sale numbers in place, keyed by URUN_ID.
 */
#include "recipes/recipe_price_frms.h"

#include "recipes/product_prices.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/format.h"
#include "ui/refusals.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace recipes {

namespace {

// The money format of every price column and price box in these windows.
const QString kMoney = QStringLiteral("#,##0.00");

}  // namespace

// A fresh empty shared string goes to the private constructor, so the product code stays empty
// until beforeShow writes it.
ReceteozelFrm::ReceteozelFrm(ui::AppContext& context, QWidget* parent)
    : ReceteozelFrm(context, std::make_shared<QString>(), parent)
{
}

// The lambdas capture the shared pointer, not its text, so each call reads the code beforeShow
// last stored. product_ holds the same pointer. Because `context` is captured by reference, the
// context must outlive the window.
ReceteozelFrm::ReceteozelFrm(ui::AppContext& context, std::shared_ptr<QString> product, QWidget* parent)
    : ui::GridEditFrm(
          context,
          {.caption = QStringLiteral("Reçete Özellikleri"),
           .gridTitle = QStringLiteral("Reçete Özellikleri"),
           .columns = {{.field = "KODU", .caption = "Stok Kodu", .editable = true, .width = 220},
                       {.field = "miktar", .caption = "2.Birim Miktarı", .format = "#,##0.###", .editable = true,
                        .width = 100},
                       {.field = "DETAY", .caption = "Extra", .editable = true, .width = 200, .maxLength = 200},
                       {.field = "FIYAT", .caption = "Fiyat", .format = kMoney, .editable = true, .width = 90}},
           .newRows = true,
           .rows = [product](db::Session& s) { return ProductPriceService(s).options(*product); },
           .writer =
               [&context, product](const ui::RowEdit& edit) {
                   // Only KODU, miktar, DETAY and FIYAT of the edited row are sent, together with
                   // its O_ID key and the current product. O_ID is also named as the key column of
                   // the result.
                   return ui::EditResult::saved(
                       edit,
                       ProductPriceService(context.session())
                           .saveOption(edit.key(QStringLiteral("O_ID")), *product,
                                       ui::recordOf(edit.after, {"KODU", "miktar", "DETAY", "FIYAT"})),
                       QStringLiteral("O_ID"));
               },
           .remover =
               [&context](const db::Row& row) {
                   // The result of removeOption is not checked, and the grid is always told that
                   // the delete was done.
                   ProductPriceService(context.session()).removeOption(row.integer(QStringLiteral("O_ID")));
                   return core::Outcome::done();
               },
           .onClose = ui::GridEditSpec::OnClose::Drop,
           .size = {680, 380},
           .choices = {{QStringLiteral("KODU"),
                        [](db::Session& s) {
                            // The codes and the display texts ("ADI  KODU") are built from
                            // optionChoices in the same row order, so entry n of one list matches
                            // entry n of the other.
                            QStringList codes;
                            for (const db::Row& r : ProductPriceService(s).optionChoices())
                                codes << r.text(QStringLiteral("KODU"));
                            return codes;
                        }}},
           .choiceTexts = {{QStringLiteral("KODU"),
                            [](db::Session& s) {
                                QStringList texts;
                                for (const db::Row& r : ProductPriceService(s).optionChoices())
                                    texts << r.text(QStringLiteral("ADI")) + QStringLiteral("  ") +
                                                 r.text(QStringLiteral("KODU"));
                                return texts;
                            }}}},
          parent),
      product_(std::move(product))
{
    setObjectName(QStringLiteral("receteozel_frm"));
    centreOnScreen();
}

// This writes through the shared pointer, so from now on the grid's rows, writer and remover all
// use this product.
void ReceteozelFrm::beforeShow(const ui::OpenRequest& request)
{
    *product_ = request.key.toString();
}

RecetesfiyatlarFrm::RecetesfiyatlarFrm(ui::AppContext& context, QWidget* parent)
    : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Reçete Satış Fiyatları"));
    auto* form = new QFormLayout;
    // Each box made by this helper is read-only and gets its row in the form with the given
    // caption.
    const auto shown = [this, form](const char* name, const QString& caption) {
        auto* box = ui::makeBox<QLineEdit>(this, name);
        box->setReadOnly(true);
        form->addRow(caption, box);
        return box;
    };
    adi = shown("adi", QStringLiteral("Ürün ADI"));
    grup = shown("grup", QStringLiteral("Grup"));
    maliyet = shown("maliyet", QStringLiteral("Maliyet"));
    sfiyat = shown("sfiyat", QStringLiteral("S. Fiyati"));
    // Box n is stored at fiyat[n - 2]. For example, n = 3 gets the object name "fiy3", the label
    // "3.Fiyat" and the index 1. The same indexing is used in afterShow and save.
    for (int n = 2; n <= kPriceColumns; ++n) {
        auto* box = ui::makeBox<ui::NumberBox>(this, qPrintable(QStringLiteral("fiy%1").arg(n)), 15);
        form->addRow(QStringLiteral("%1.Fiyat").arg(n), box);
        fiyat << box;
    }
    btntamam = ui::makeButton(this, "btntamam", QStringLiteral("Tamam"), 90);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btntamam);
    layout->addLayout(buttons);
    connect(btntamam, &QPushButton::clicked, this, &RecetesfiyatlarFrm::save);
    resize(380, 300);
    centreOnScreen();
}

// A failed read is caught by guarded and leaves `prices` empty. The boxes are then filled from an
// empty record and "Tamam" is disabled, so nothing can be saved for a product that could not be
// read.
void RecetesfiyatlarFrm::afterShow(const ui::OpenRequest& request)
{
    product_ = request.key.toString();
    std::optional<core::Record> prices;
    ui::guarded(this, [&] { prices = ProductPriceService(context_.session()).prices(product_); });
    const core::Record r = prices.value_or(core::Record());
    adi->setText(r.text(QStringLiteral("ADI")));
    grup->setText(r.text(QStringLiteral("GRUP")));
    maliyet->setText(ui::formatValue(r.value(QStringLiteral("MALIYET")), kMoney));
    sfiyat->setText(ui::formatValue(r.value(QStringLiteral("SFIYAT")), kMoney));
    for (int n = 2; n <= kPriceColumns; ++n) {
        // A null price clears its box instead of showing 0, which keeps "no price" apart from a
        // zero price.
        const QVariant v = r.value(priceColumn(n));
        if (v.isNull())
            fiyat[n - 2]->clear();
        else
            fiyat[n - 2]->setValue(v.toDouble());
    }
    btntamam->setEnabled(prices.has_value());
    // This needs at least one price box, that is kPriceColumns of 2 or more.
    fiyat.first()->setFocus();
}

// Each box's text goes to its price column through typedNumber. A failure or a refusal returns
// false and keeps the window open; only success closes it.
bool RecetesfiyatlarFrm::save()
{
    core::Record r;
    for (int n = 2; n <= kPriceColumns; ++n)
        r.set(priceColumn(n), core::typedNumber(fiyat[n - 2]->text()));
    core::Outcome result;
    if (!ui::guarded(this, [&] { result = ProductPriceService(context_.session()).savePrices(product_, r); }))
        return false;
    if (!result.ok()) {
        ui::showRefusal(this, *result.refusal);
        return false;
    }
    close();
    return true;
}

// The grid shows price columns 2 to kPriceColumns, but the radio buttons run from 1 to
// kPriceColumns. Button n has id n in the group and is stored at choice[n - 1].
RecetefiyatuygulamaFrm::RecetefiyatuygulamaFrm(ui::AppContext& context, QWidget* parent)
    : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Reçete Fiyat Uygulamaları"));
    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setTitle(QStringLiteral("Reçete Fiyat Uygulamaları"));
    QList<ui::GridColumn> columns{{.field = "ADI", .caption = "Ürün Adı", .width = 240},
                                  {.field = "GRUP", .caption = "Grup", .width = 140},
                                  {.field = "MALIYET", .caption = "Maliyet", .format = kMoney, .width = 80},
                                  {.field = "SFIYAT", .caption = "S.Fiyat", .format = kMoney, .width = 80}};
    for (int n = 2; n <= kPriceColumns; ++n)
        columns.append({.field = priceColumn(n), .caption = QStringLiteral("%1.Fiyat").arg(n), .format = kMoney,
                        .width = 80});
    grid->setColumns(columns);
    auto* choices = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    for (int n = 1; n <= kPriceColumns; ++n) {
        auto* b = new QRadioButton(QStringLiteral("%1.Fiyat").arg(n), this);
        b->setObjectName(QStringLiteral("fiyat%1").arg(n));
        group->addButton(b, n);
        choices->addWidget(b);
        choice << b;
    }
    btnetkin = ui::makeButton(this, "btnetkin", QStringLiteral("Etkinleştir"), 100);
    choices->addStretch();
    choices->addWidget(btnetkin);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(choices);
    connect(btnetkin, &QPushButton::clicked, this, &RecetefiyatuygulamaFrm::apply);
    resize(960, 520);
    centreOnScreen();
}

void RecetefiyatuygulamaFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // No price is chosen when the window opens.
    for (QRadioButton* b : choice) {
        // Auto-exclusivity is turned off around setChecked(false) because an auto-exclusive radio
        // button cannot be unchecked directly.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    // The table is read again on every show, so it reflects prices changed since the last opening.
    ui::guarded(this, [this] { grid->setRows(ProductPriceService(context_.session()).priceTable()); });
}

// The user confirms before any change. The number of the checked button is passed on, so "3.Fiyat"
// gives 3. When no button is checked, 0 is passed, and the service decides what that means.
bool RecetefiyatuygulamaFrm::apply()
{
    if (!ui::dialogs::ask(this, QStringLiteral("D I K K A T !!!"), QStringLiteral("Fiyat Değişim İşlemi Başlasınmı ?")))
        return false;
    int chosen = 0;
    for (int n = 1; n <= kPriceColumns; ++n)
        if (choice[n - 1]->isChecked())
            chosen = n;
    core::Outcome result;
    if (!ui::guarded(this, [&] {
            result = ProductPriceService(context_.session()).applyPrice(chosen, context_.currentUser());
        }))
        return false;
    if (!result.ok()) {
        ui::showRefusal(this, *result.refusal);
        return false;
    }
    // The completion message is shown before the window closes.
    ui::dialogs::message(this, QStringLiteral("İşlem Tamamlandı"));
    close();
    return true;
}

// Only ADI, SFIYAT and SATNO are written. GRUP is shown but is neither editable nor sent.
UrunnolarFrm::UrunnolarFrm(ui::AppContext& context, QWidget* parent)
    : ui::GridEditFrm(
          context,
          {.caption = QStringLiteral("Ürün Numaralandırma"),
           .gridTitle = QStringLiteral("Ürün Numaraları"),
           .columns = {{.field = "ADI", .caption = "Ürün Adı", .editable = true, .width = 260, .maxLength = 100},
                       {.field = "GRUP", .caption = "GRUP", .width = 150},
                       {.field = "SFIYAT", .caption = "S.Fiyatı", .format = kMoney, .editable = true, .width = 90},
                       {.field = "SATNO", .caption = "Hızlı Satış Nosu", .format = "0", .editable = true,
                        .width = 110}},
           .rows = [](db::Session& s) { return ProductPriceService(s).numbering(); },
           .writer =
               [&context](const ui::RowEdit& edit) {
                   const auto key = edit.key(QStringLiteral("URUN_ID"));
                   // A row without a URUN_ID cannot be saved. It is reverted with an empty
                   // refusal, so no message is shown.
                   if (!key)
                       return ui::EditResult::refuseAndRevert({});
                   return ui::EditResult::asRefused(ProductPriceService(context.session())
                                                        .saveNumbering(*key, ui::recordOf(edit.after, {"ADI", "SFIYAT", "SATNO"})));
               },
           .onClose = ui::GridEditSpec::OnClose::Drop,
           .size = {700, 560},
           .filterRow = true},
          parent)
{
    setObjectName(QStringLiteral("urunnolar_frm"));
    centreOnScreen();
}

}  // namespace recipes
