/*
 * Provides two windows. One edits the expiry lots through boxes bound by a RecordEditor and driven
 * by a Navigator. The other lists the estimated use of each lot. In the lot window, the grid and
 * the boxes take turns: setEditing enables one and disables the other. loadCurrent copies the
 * grid's current row into the boxes and into three hidden fields (code, unit, measure), which
 * postLot adds back before saving. Each database action builds a fresh ExpiryService on the
 * context's session inside ui::guarded, and a failed action stops the step that follows.
 */
#include "inventory/expiry_frms.h"

#include "core/window_names.h"
#include "inventory/expiry.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/navigator.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace inventory {

namespace {

// Shows up to two decimals, with grouping, for quantities in both grids.
const QString kQuantity = QStringLiteral("#,##0.##");

}  // namespace

SonkullanimtarFrm::SonkullanimtarFrm(ui::AppContext& context, QWidget* parent)
    : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Son Kullanım Tarihi Belirleme"));

    ADI = ui::makeBox<ui::LookupBox>(this, "ADI", 100);
    EXP_DATE = ui::makeBox<ui::DateBox>(this, "EXP_DATE");
    // Both dates may stay empty; checked then stores them as null.
    EXP_DATE->setEmptyAllowed(true);
    DEPARTMENT = ui::makeBox<ui::LookupBox>(this, "DEPARTMENT", 20);
    ALISTAR = ui::makeBox<ui::DateBox>(this, "ALISTAR");
    ALISTAR->setEmptyAllowed(true);
    MIKTAR = ui::makeBox<ui::NumberBox>(this, "MIKTAR");
    BIRIMMIK = ui::makeBox<ui::NumberBox>(this, "BIRIMMIK");
    auto* boxes = new QGroupBox(this);
    boxes->setLayout(ui::captionedColumns(boxes, {{{"Stok Adı", ADI}, {"Son Kull.Tarihi", EXP_DATE},
                                                   {"Department", DEPARTMENT}},
                                                  {{"Alış Tarihi", ALISTAR}, {"Adet", MIKTAR},
                                                   {"Birim Miktarı", BIRIMMIK}}}));
    ADI->setMinimumWidth(240);

    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setTitle(QStringLiteral("Son Kullanım Tarihleri"));
    grid->setColumns({{.field = "E_ID", .visible = false},
                      {.field = "KODU", .visible = false},
                      {.field = "ADI", .caption = "Stok Adı", .width = 220},
                      {.field = "EXP_DATE", .caption = "Son Kull.Tarihi", .format = "dd.MM.yyyy", .width = 100},
                      {.field = "DEPARTMENT", .caption = "Department", .width = 110},
                      {.field = "ALISTAR", .caption = "Alış Tarihi", .format = "dd.MM.yyyy", .width = 100},
                      {.field = "MIKTAR", .caption = "Adet", .format = kQuantity, .width = 60},
                      {.field = "Birim", .caption = "Birim", .width = 70},
                      {.field = "BIRIMMIK", .caption = "Birim Mik.", .format = kQuantity, .width = 80},
                      {.field = "Olcu", .caption = "Ölçü", .width = 60}});
    grid->setEnterMovesToNextCell(true);

    navigator = new ui::Navigator(this);
    btnexit = ui::makeButton(this, "btnexit", QStringLiteral("Kapat"), 90);
    btnprint = ui::makeButton(this, "btnprint", QStringLiteral("Yazdır"), 90);
    btnestimate = ui::makeButton(this, "btnestimate", QStringLiteral("Tahmini Kullanım Durumu"), 170);
    btnexpired = ui::makeButton(this, "btnexpired", QStringLiteral("Son Kullanım Tarihi Geçenleri Sil"), 220);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(navigator);
    bottom->addStretch();
    for (QPushButton* b : {btnexpired, btnestimate, btnprint, btnexit})
        bottom->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(boxes);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);

    ui::setTabOrder({ADI, EXP_DATE, DEPARTMENT, ALISTAR, MIKTAR, BIRIMMIK});
    // Binds each box to its lot column, so collect and load can move values between the boxes and
    // a record. KODU, Birim and Olcu have no box and travel in the hidden fields instead.
    editor_ = ui::RecordEditor({{"ADI", ADI},
                                {"EXP_DATE", EXP_DATE, ui::FieldKind::Date},
                                {"DEPARTMENT", DEPARTMENT},
                                {"ALISTAR", ALISTAR, ui::FieldKind::Date},
                                {"MIKTAR", MIKTAR, ui::FieldKind::Number},
                                {"BIRIMMIK", BIRIMMIK, ui::FieldKind::Number}});

    connect(grid, &ui::DataGrid::currentRowChanged, this, [this] {
        // While editing, the grid is disabled. A row change in that state must not overwrite the
        // boxes the user is filling.
        if (!navigator->editing())
            loadCurrent();
    });
    connect(ADI, &ui::LookupBox::picked, this, &SonkullanimtarFrm::pickedItem);
    connect(navigator, &ui::Navigator::clicked, this, [this](ui::Navigator::Button b) {
        switch (b) {
            case ui::Navigator::First:
                grid->setCurrentPosition(0);
                break;
            case ui::Navigator::Last:
                // On an empty grid this asks for position -1.
                grid->setCurrentPosition(grid->rowCount() - 1);
                break;
            case ui::Navigator::Insert:
                insertLot();
                break;
            case ui::Navigator::Delete:
                deleteLot();
                break;
            case ui::Navigator::Edit:
                editLot();
                break;
            case ui::Navigator::Post:
                postLot();
                break;
            case ui::Navigator::Cancel:
                cancelLot();
                break;
            case ui::Navigator::Refresh:
                refresh();
                break;
        }
    });
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
    connect(btnprint, &QPushButton::clicked, this, &SonkullanimtarFrm::print);
    connect(btnestimate, &QPushButton::clicked, this, &SonkullanimtarFrm::showEstimate);
    connect(btnexpired, &QPushButton::clicked, this, &SonkullanimtarFrm::removeExpired);
    // The window opens in browse mode: the boxes are disabled and the grid is enabled.
    setEditing(false);
    resize(980, 600);
}

void SonkullanimtarFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Only shows made by the program reload the data. A spontaneous show from the window system
    // keeps the lists and any edit in progress.
    if (event->spontaneous() || !context_.hasSession())
        return;
    // The look-up lists are filled before refresh, so loading the current lot finds its item and
    // department in them.
    ui::guarded(this, [&] {
        ExpiryService expiry(context_.session());
        ADI->setRows(expiry.items(), QStringLiteral("ADI"));
        DEPARTMENT->setRows(expiry.departments(), QStringLiteral("DEPARTMENT"));
    });
    setEditing(false);
    refresh();
    grid->setFocus();
}

void SonkullanimtarFrm::setEditing(bool on)
{
    navigator->setEditing(on);
    for (const ui::RecordField& f : editor_.fields())
        f.box->setEnabled(on);
    grid->setEnabled(!on);
}

void SonkullanimtarFrm::refresh()
{
    if (!context_.hasSession())
        return;
    // Remembers the current lot's key so the reload can return to it. If the key is gone, for
    // example after a delete, the first row becomes current.
    const QVariant current = grid->currentRow() ? grid->currentRow()->value("E_ID") : QVariant();
    ui::guarded(this, [&] { grid->setRows(ExpiryService(context_.session()).lots()); });
    if (!current.isValid() || !grid->locate(QStringLiteral("E_ID"), current))
        grid->setCurrentPosition(0);
    loadCurrent();
}

void SonkullanimtarFrm::loadCurrent()
{
    // With no current row, the boxes and hidden fields are emptied, so a later post cannot reuse a
    // previous lot's card values.
    if (const auto row = grid->currentRow()) {
        editor_.load(*row, row->value("E_ID"));
        code_ = row->text("KODU");
        unit_ = row->text("Birim");
        measure_ = row->text("Olcu");
    } else {
        editor_.clear();
        code_.clear();
        unit_.clear();
        measure_.clear();
    }
}

// Clears the hidden card fields together with the boxes. Without this, a new lot saved without
// picking an item would carry the previous lot's code and units.
void SonkullanimtarFrm::insertLot()
{
    editor_.clear();
    code_.clear();
    unit_.clear();
    measure_.clear();
    setEditing(true);
    ADI->setFocus();
}

void SonkullanimtarFrm::editLot()
{
    if (!grid->currentRow())
        return;
    loadCurrent();
    setEditing(true);
    ADI->setFocus();
}

void SonkullanimtarFrm::pickedItem()
{
    std::optional<core::Record> card;
    // A failed query, or a name missing from the stock list, leaves the boxes and hidden fields
    // unchanged.
    if (!ui::guarded(this, [&] { card = ExpiryService(context_.session()).cardValues(ADI->text()); }) || !card)
        return;
    // The quantity falls back to 1 if the card record has no readable MIKTAR.
    MIKTAR->setValue(card->numberOr("MIKTAR", 1));
    if (const auto f = card->number("BIRIMMIK"))
        BIRIMMIK->setValue(*f);
    else
        BIRIMMIK->clear();
    unit_ = card->text("Birim");
    measure_ = card->text("Olcu");
    code_ = card->text("KODU");
}

bool SonkullanimtarFrm::postLot()
{
    if (!navigator->editing())
        return false;
    // The hidden card values are put back next to the box values, so every one of the nine lot
    // columns reaches checked.
    core::Record lot = editor_.collect();
    lot.set("KODU", code_);
    lot.set("Birim", unit_);
    lot.set("Olcu", measure_);
    core::Outcome result;
    // If the editor holds a loaded lot, this post changes it; if it does not, for example after
    // insertLot cleared it, the post adds a new lot.
    const bool adding = !editor_.isLoaded();
    if (!ui::guarded(this, [&] {
            ExpiryService expiry(context_.session());
            result = adding ? expiry.add(lot) : expiry.change(editor_.key().toLongLong(), lot);
        }))
        return false;
    // When the editor does not accept the outcome, the window stays in editing and the user's
    // values are kept.
    if (!editor_.accept(this, result))
        return false;
    setEditing(false);
    refresh();
    // refresh kept the old current row. The lot just saved is then located by the key from the
    // outcome and loaded into the boxes.
    grid->locate(QStringLiteral("E_ID"), result.key);
    loadCurrent();
    return true;
}

void SonkullanimtarFrm::cancelLot()
{
    setEditing(false);
    // Reloading the current row throws away whatever was typed into the boxes.
    loadCurrent();
}

bool SonkullanimtarFrm::deleteLot()
{
    const auto row = grid->currentRow();
    // Nothing happens without a current row, or when the user declines the question.
    if (!row || !ui::dialogs::confirm(this, QStringLiteral("Kayıt silinsin mi?")))
        return false;
    if (!ui::guarded(this, [&] { ExpiryService(context_.session()).remove(row->integer("E_ID")); }))
        return false;
    refresh();
    return true;
}

void SonkullanimtarFrm::removeExpired()
{
    // No question: every lot that expired before today goes.
    if (ui::guarded(this, [&] { ExpiryService(context_.session()).removeExpired(QDate::currentDate()); }))
        refresh();
}

bool SonkullanimtarFrm::print()
{
    // Prints the same query that fills the grid, so the report lists the lots in the same order.
    return ui::printReport(this, {wn::sonkullanimtar_frm, QStringLiteral("sonkullanim"),
                                  QStringLiteral("sonkullstok"), ExpiryService::lotsQuery(), {}});
}

void SonkullanimtarFrm::showEstimate()
{
    // The estimate window opens with this window as its caller.
    ui::windows().open(wn::sonkullanimtar2_frm, {.caller = this});
}

Sonkullanimtar2Frm::Sonkullanimtar2Frm(ui::AppContext& context, QWidget* parent)
    : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Tahmini Kullanım Durumu"));
    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setTitle(QStringLiteral("Tahmini Kullanım Durumu"));
    grid->setColumns({{.field = "ADI", .caption = "Stok Adı", .width = 220},
                      {.field = "EXP_DATE", .caption = "Son Kull.Tarihi", .format = "dd.MM.yyyy", .width = 100},
                      {.field = "DEPARTMENT", .caption = "Department", .width = 110},
                      {.field = "ALISTAR", .caption = "Alış Tarihi", .format = "dd.MM.yyyy", .width = 100},
                      {.field = "MIKTAR", .caption = "Adet", .format = kQuantity, .width = 60},
                      {.field = "Olcu", .caption = "Ölcu", .width = 60},
                      {.field = "Birim", .caption = "Birim", .width = 70},
                      {.field = "BIRIMMIK", .caption = "B.Miktarı", .format = kQuantity, .width = 80},
                      {.field = "Kalan", .caption = "Kalan", .format = kQuantity, .width = 80},
                      {.field = "Cikan", .caption = "Çıkan", .format = kQuantity, .width = 80}});
    btnlist = ui::makeButton(this, "btnlist", QStringLiteral("Listele"), 90);
    btnexit = ui::makeButton(this, "btnexit", QStringLiteral("Kapat"), 90);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnlist);
    buttons->addWidget(btnexit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    connect(btnlist, &QPushButton::clicked, this, &Sonkullanimtar2Frm::list);
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
    resize(1000, 520);
}

void Sonkullanimtar2Frm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Each program show starts with an empty grid, because the work table may still hold another
    // workstation's run.
    if (!event->spontaneous())
        grid->clear();  // empty until "Listele"
}

bool Sonkullanimtar2Frm::list()
{
    if (!context_.hasSession())
        return false;
    // The busy cursor stays for the whole refill and read. Its scope ends when the function
    // returns.
    ui::BusyCursor busy;
    return ui::guarded(this, [&] {
        ExpiryService expiry(context_.session());
        // The rows are read back on the same session right after the refill. A failure in either
        // step leaves the grid unchanged and makes list return false.
        expiry.estimate();
        grid->setRows(expiry.estimates());
    });
}

}  // namespace inventory
