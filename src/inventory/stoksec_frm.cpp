/*
 * Runs the stock picker window. It holds a DataGrid of picker rows from StockCardService, whose
 * edited price, VAT and barcode go back at once through updatePriceVatBarcode, plus four hidden
 * line edits that mirror the current row. mode_ decides what activating a row does: in Pick mode
 * the window closes, and in Card mode the stock card window opens on that row while the picker
 * stays. pickStock finds the registered picker and centres it over the caller's window when it is
 * hidden, then pick shows it modally and reads the current row once it closes. refresh reloads the
 * list on each show and whenever the window becomes active again.
 */
#include "inventory/stoksec_frm.h"

#include "inventory/stock_cards.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/format.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace inventory {

StoksecFrm::StoksecFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Stok Seç"));

    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setColumns({
        {.field = "KODU", .caption = "Stok Kodu", .width = 90},
        {.field = "ADI", .caption = "Stok ADI", .width = 230},
        {.field = "GRUP", .caption = "Grup", .width = 110},
        {.field = "BIRIM", .caption = "Birim", .width = 60},
        {.field = "BIRIMAGR", .caption = "Ölçü", .format = "#,##0.###", .width = 60},
        {.field = "BIRIMMIK", .caption = "B.Miktar", .format = "#,##0.###", .width = 65},
        {.field = "AMBMIKTAR", .caption = "Ara Birim", .width = 65},
        {.field = "AFIYAT", .caption = "A.Fiyatı", .format = "#,##0.00##", .editable = true, .width = 80},
        {.field = "KDV", .caption = "KDV", .format = "#,##0.##", .editable = true, .width = 55},
        {.field = "BARKOD", .caption = "BARKOD", .editable = true, .width = 110},
        {.field = "STOK", .caption = "Stok", .check = true, .width = 50},
        {.field = "MALZ", .caption = "Malz", .check = true, .width = 50},
    });
    grid->setReadOnly(false);
    grid->setFilterBoxVisible(true);
    grid->setFilterRowVisible(true);
    grid->addFooterSummary(QStringLiteral("ADI"), ui::SummaryKind::Count, QStringLiteral("Adet=0"));
    grid->setTitle(QStringLiteral("Stok Listesi"));
    grid->setRowWriter([this](const ui::RowEdit& edit) -> ui::EditResult {
        // Only updates are written. Inserted or deleted rows are refused with no message and
        // reverted.
        if (edit.kind != ui::RowEdit::Kind::Update)
            return ui::EditResult::refuseAndRevert({});
        // The card is found by the URUN_ID from before the edit. The writer reports success once
        // this call returns.
        StockCardService(context_.session())
            .updatePriceVatBarcode(edit.before.integer("URUN_ID"), edit.after.number("AFIYAT"),
                                   edit.after.number("KDV"), edit.after.text("BARKOD"));
        return ui::EditResult::ok();
    });

    // The current row's fields, for callers that read them off the window.
    auto hidden = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        box->hide();
        return box;
    };
    dbedt1 = hidden("dbedt1");
    dbedt2 = hidden("dbedt2");
    dbedt3 = hidden("dbedt3");
    dbedt4 = hidden("dbedt4");

    btnstok = new QPushButton(QStringLiteral("&Stok Kartları F1"), this);
    btnstok->setObjectName(QStringLiteral("btnstok"));
    btnprint = new QPushButton(QStringLiteral("Yazdır"), this);
    btnprint->setObjectName(QStringLiteral("btnprint"));
    btnexit = new QPushButton(QStringLiteral("&Kapat"), this);
    btnexit->setObjectName(QStringLiteral("btnexit"));
    // With auto-default off, no button becomes the default on focus, so Enter is left to
    // previewKey.
    for (QPushButton* b : {btnstok, btnprint, btnexit})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnstok);
    buttons->addStretch();
    buttons->addWidget(btnprint);
    buttons->addWidget(btnexit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);

    connect(grid, &ui::DataGrid::rowActivated, this, &StoksecFrm::activated);
    connect(grid, &ui::DataGrid::currentRowChanged, this, &StoksecFrm::currentChanged);
    connect(btnstok, &QPushButton::clicked, this, &StoksecFrm::showCardWindow);
    connect(btnprint, &QPushButton::clicked, this, [this] { grid->print(true); });
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);

    // The context menu of the buttons' strip offers the stock card window too.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Stok Kartları"), this, &StoksecFrm::showCardWindow);
        menu.exec(mapToGlobal(pos));
    });

    resize(1080, 600);
}

StoksecFrm::~StoksecFrm()
{
    // Drops every connection from a child to this form before the children are destroyed, so
    // signals such as currentRowChanged emitted during teardown never reach the half-destroyed
    // form.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void StoksecFrm::beforeShow(const ui::OpenRequest& request)
{
    // The stock card window opens the picker as a window of its own: card
    // mode, which stays for later callers until one asks to pick.
    if (request.mode == ui::OpenRequest::Mode::Pick)
        mode_ = StockPickOptions::Mode::Pick;
    else
        mode_ = StockPickOptions::Mode::Card;
}

std::optional<StockPick> StoksecFrm::pick(const StockPickOptions& options)
{
    // The mode is set before the modal session starts, so activations during it follow the
    // caller's choice.
    mode_ = options.mode;
    showModal();
    // Commits a price, VAT or barcode still being typed when the window closed.
    grid->commitEdit();
    // An empty dbedt1 means there is no current row or its code is empty, and both give nullopt.
    if (dbedt1->text().isEmpty())
        return std::nullopt;
    const auto row = currentCard();
    if (!row)
        return std::nullopt;
    return StockPick::fromRow(*row);
}

void StoksecFrm::refresh()
{
    // A row being corrected is left alone: it is written when the user leaves it.
    if (refreshing_ || !context_.hasSession() || grid->hasPendingEdit())
        return;
    refreshing_ = true;
    // The current card is captured before the reload and found again by URUN_ID afterwards.
    const auto current = currentCard();
    {
        ui::BusyCursor busy;
        ui::guarded(this, [&] {
            grid->setRows(StockCardService(context_.session()).pickerRows());
            if (current)
                grid->locate(QStringLiteral("URUN_ID"), current->value("URUN_ID"));
        });
    }
    // Called explicitly, so the hidden boxes match the row after a reload even if locate did not
    // move the cursor.
    currentChanged();
    refreshing_ = false;
}

std::optional<db::Row> StoksecFrm::currentCard() const
{
    return grid->currentRow();
}

void StoksecFrm::currentChanged()
{
    const auto row = currentCard();
    // With no current row, all four boxes are cleared.
    dbedt1->setText(row ? row->text("KODU") : QString());
    dbedt2->setText(row ? row->text("ADI") : QString());
    dbedt3->setText(row ? row->text("GRUP") : QString());
    dbedt4->setText(row ? row->text("AMBMIKTAR") : QString());
}

void StoksecFrm::activated(int position)
{
    // A negative position is ignored.
    if (position < 0)
        return;
    // Makes the activated row current, so currentCard, and later pick, read that row.
    grid->setCurrentPosition(position);
    if (mode_ == StockPickOptions::Mode::Card) {
        if (const auto row = currentCard()) {
            // The card comes up in the stock card window beside the picker.
            ui::OpenRequest r;
            r.mode = ui::OpenRequest::Mode::Edit;
            r.key = row->value(QStringLiteral("URUN_ID"));
            ui::windows().open(wn::stok_frm, r);
        }
        return;
    }
    // In Pick mode closing ends the modal session, and pick returns the row just made current.
    close();
}

void StoksecFrm::showCardWindow()
{
    ui::OpenRequest r;
    // The card window follows the picker's modality, so a modal picker opens it modal too.
    r.modal = isModal();
    ui::windows().open(wn::stok_frm, r);
}

bool StoksecFrm::previewKey(QKeyEvent* event)
{
    // The keypad modifier is masked so that the numeric-pad Enter and plain Enter behave alike.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && event->key() == Qt::Key_F1) {
        showCardWindow();
        return true;
    }
    // Enter on the list (not in a cell being edited, nor in the filters) closes the picker.
    if (mods == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        focusWidget() == grid->view()) {
        // The picker closes only when the pending edit commits. The key is consumed either way.
        if (grid->commitEdit())
            close();
        return true;
    }
    return ui::FormBase::previewKey(event);
}

void StoksecFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // The list is reloaded before the grid takes focus.
    refresh();
    grid->view()->setFocus();
}

void StoksecFrm::changeEvent(QEvent* event)
{
    ui::FormBase::changeEvent(event);
    // Cards written elsewhere show up whenever the picker comes back to the front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        refresh();
}

std::optional<StockPick> pickStock(QWidget* parent, const StockPickOptions& options)
{
    // A null picker from the registry gives nullopt.
    auto* picker = ui::windows().get<StoksecFrm>(wn::stoksec_frm);
    if (!picker)
        return std::nullopt;
    // Only a hidden picker is moved, centring it on the caller's top-level window. A visible
    // picker stays where it is.
    if (parent && !picker->isVisible())
        picker->move(parent->window()->geometry().center() - picker->rect().center());
    return picker->pick(options);
}

}  // namespace inventory
