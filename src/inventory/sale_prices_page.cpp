/*
 * Builds a page with two editable grids side by side: the sale prices of the card on show, and the
 * price lists. Each grid's row writer turns an edited row into a call on a SalePriceService built
 * from the context's session, and hands back the row with its stored key, so that later edits of
 * that row become updates. showCard remembers the card and reads its prices. offerPriceLists feeds
 * the list names into the prices grid's FIYATADI drop-down after a card is shown, after a list is
 * saved and after a list is deleted.
 */
#include "inventory/sale_prices_page.h"

#include "inventory/sale_prices.h"
#include "ui/data_grid.h"
#include "ui/refusals.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace inventory {

namespace {

const QString kPriceFormat = QStringLiteral("#,##0.00##");

// A grid with its delete button under it, on the right.
QWidget* withButton(QWidget* parent, ui::DataGrid* grid, QPushButton* button)
{
    auto* box = new QWidget(parent);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(grid, 1);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(button);
    v->addLayout(h);
    return box;
}

// An inserted row has no key yet; any other edit updates the row whose ID the grid held before the
// edit.
std::optional<qint64> keyOf(const ui::RowEdit& edit)
{
    if (edit.kind == ui::RowEdit::Kind::Insert)
        return std::nullopt;
    return edit.before.integer("ID");
}

}  // namespace

SalePricesPage::SalePricesPage(ui::AppContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    sfiyats = new ui::DataGrid(this);
    sfiyats->setObjectName(QStringLiteral("sfiyats"));
    sfiyats->setColumns({
        {.field = "FIYATADI", .caption = "Fiyat Grubu", .editable = true, .width = 200},
        {.field = "FIYAT", .caption = "Fiyat", .format = kPriceFormat, .editable = true, .width = 100},
        {.field = "KDV", .caption = "Kdv", .format = "#,##0.##", .editable = true, .width = 60},
        {.field = "ISKONTO1", .caption = "İskonto1", .format = "0", .editable = true, .width = 70},
        {.field = "ISKONTO2", .caption = "iskonto2", .format = "0", .editable = true, .width = 70},
    });
    sfiyats->setReadOnly(false);
    sfiyats->setNewRowAllowed(true);
    sfiyats->setTitle(QStringLiteral("Stok Satış Fiyatları"));
    // Without a card the edit is refused and reverted. Code and name come from the card, not from
    // the row, and are put back into the returned row so that its KODU and ADI match what was
    // stored.
    sfiyats->setRowWriter([this](const ui::RowEdit& edit) -> ui::EditResult {
        if (!card_)
            return ui::EditResult::refuseAndRevert(QStringLiteral("Önce Bir Stok Kartı Seçiniz"));
        SalePriceInput p;
        p.code = code_;
        p.name = name_;
        p.listName = edit.after.text("FIYATADI");
        p.price = edit.after.number("FIYAT");
        p.vat = edit.after.number("KDV");
        // Discounts are whole percents: the grid's number is truncated toward zero, so 12.7
        // becomes 12.
        p.discount1 = int(edit.after.number("ISKONTO1"));
        p.discount2 = int(edit.after.number("ISKONTO2"));
        const core::Outcome r = SalePriceService(context_.session()).savePrice(keyOf(edit), p);
        // A refusal from the service passes its message on, using refuse rather than the
        // refuseAndRevert used for the missing card.
        if (!r.ok())
            return ui::EditResult::refuse(r.message());
        // r.key is the new ID after an insert or the given ID after an update, so a new grid row
        // gets its key here.
        return ui::EditResult::ok(edit.after.withValue(QStringLiteral("ID"), r.key)
                                      .withValue(QStringLiteral("KODU"), p.code)
                                      .withValue(QStringLiteral("ADI"), p.name));
    });

    flar = new ui::DataGrid(this);
    flar->setObjectName(QStringLiteral("flar"));
    flar->setColumns({
        {.field = "FIYATADI", .caption = "Fiyat Grubu", .editable = true, .width = 180},
        {.field = "FKISA", .caption = "Kısa", .editable = true, .width = 70},
    });
    flar->setReadOnly(false);
    flar->setNewRowAllowed(true);
    flar->setTitle(QStringLiteral("Fiyat Grupları"));
    // An empty list name is refused by savePriceList; a saved list is then offered to the prices
    // grid right away.
    flar->setRowWriter([this](const ui::RowEdit& edit) -> ui::EditResult {
        const core::Outcome r = SalePriceService(context_.session())
                                    .savePriceList(keyOf(edit), edit.after.text("FIYATADI"), edit.after.text("FKISA"));
        if (!r.ok())
            return ui::EditResult::refuse(r.message());
        // A new or renamed price list is offered to the prices at once.
        offerPriceLists();
        return ui::EditResult::ok(edit.after.withValue(QStringLiteral("ID"), r.key));
    });
    btnfiyatsil = new QPushButton(QStringLiteral("Fiyatı Sil"), this);
    btnfiyatsil->setObjectName(QStringLiteral("btnfiyatsil"));
    btnlistesil = new QPushButton(QStringLiteral("Fiyat Grubunu Sil"), this);
    btnlistesil->setObjectName(QStringLiteral("btnlistesil"));
    // With auto-default off, a button that has focus inside a dialog does not become the default
    // button that Enter presses.
    for (QPushButton* b : {btnfiyatsil, btnlistesil})
        b->setAutoDefault(false);
    connect(btnfiyatsil, &QPushButton::clicked, this, &SalePricesPage::deletePrice);
    connect(btnlistesil, &QPushButton::clicked, this, &SalePricesPage::deletePriceList);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(withButton(this, sfiyats, btnfiyatsil));
    split->addWidget(withButton(this, flar, btnlistesil));
    // Of the width left over, the prices grid takes three parts and the lists grid two.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);
}

void SalePricesPage::showCard(std::optional<qint64> id, const QString& code, const QString& name)
{
    // The card is stored before the session test, so the row writer's card check follows the
    // latest card even when nothing could be read.
    card_ = id;
    code_ = code;
    name_ = name;
    if (!context_.hasSession())
        return;
    // offerPriceLists runs after setRows, so the drop-down is refreshed together with the newly
    // read prices.
    ui::guarded(this, [&] {
        sfiyats->setRows(SalePriceService(context_.session()).prices(code_, name_));
        offerPriceLists();
    });
}

void SalePricesPage::reloadLists()
{
    if (context_.hasSession())
        ui::guarded(this, [&] { flar->setRows(SalePriceService(context_.session()).priceLists()); });
}

bool SalePricesPage::commitEdits()
{
    // && stops at the first refusal: when a price row is refused, the lists grid's pending row is
    // not written.
    return sfiyats->commitEdit() && flar->commitEdit();
}

void SalePricesPage::offerPriceLists()
{
    // A row being typed keeps the drop-down it has; the next read updates it.
    if (sfiyats->hasPendingEdit())
        return;
    // Empty names and repeated names are dropped, and the order follows the lists' IDs: lists A,
    // A, B give the choices A, B.
    QStringList names;
    for (const auto& p : SalePriceService(context_.session()).priceLists())
        if (!p.text("FIYATADI").isEmpty() && !names.contains(p.text("FIYATADI")))
            names << p.text("FIYATADI");
    // The columns are set again only when the choices differ, so a save that changes no name
    // leaves the grid's columns as they are.
    QList<ui::GridColumn> columns = sfiyats->columns();
    bool changed = false;
    for (auto& c : columns)
        if (c.field == QLatin1String("FIYATADI") && c.choices != names) {
            c.choices = names;
            changed = true;
        }
    if (changed)
        sfiyats->setColumns(columns);
}

void SalePricesPage::deletePrice()
{
    // A row without an ID, such as a new row not yet written, has nothing to delete.
    const auto row = sfiyats->currentRow();
    if (!row || row->isNull("ID"))
        return;
    if (!ui::dialogs::confirm(this, QStringLiteral("Kaydı Silmek İstediğinize Emin misiniz ?")))
        return;
    // The position is read after the confirmation, and the row leaves the grid only when guarded
    // reports that the delete ran through.
    const int position = sfiyats->currentPosition();
    if (ui::guarded(this, [&] { SalePriceService(context_.session()).removePrice(row->integer("ID")); }))
        sfiyats->removeRow(position);
}

void SalePricesPage::deletePriceList()
{
    const auto row = flar->currentRow();
    if (!row || row->isNull("ID"))
        return;
    if (!ui::dialogs::confirm(this, QStringLiteral("Kaydı Silmek İstediğinize Emin misiniz ?")))
        return;
    const int position = flar->currentPosition();
    if (ui::guarded(this, [&] {
            SalePriceService(context_.session()).removePriceList(row->integer("ID"));
            // The drop-down is refreshed before the grid row goes; prices that name the deleted
            // list are left as they are.
            offerPriceLists();
        }))
        flar->removeRow(position);
}

}  // namespace inventory
