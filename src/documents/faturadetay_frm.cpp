/*
 * Builds and drives a document entry window: a header panel, a line panel, a grid of the
 * document's lines and a bottom button row, shaped by an EntryLayout (the purchase invoice's by
 * default). Each command reads the boxes through one record editor, calls a fresh DocumentService
 * for the window's document class and key, and on success reloads the grid and the totals;
 * refusals go back through the editor or come up as a message. The key is set in afterShow from
 * the open request, so loading and every command depend on that call coming first. The hidden irsa
 * box remembers a pulled-in waybill, so line removal is refused while it is held.
 */
#include "documents/faturadetay_frm.h"

#include "accounts/carisec_frm.h"
#include "core/text.h"
#include "documents/documents.h"
#include "documents/irsaliyesec_frm.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace documents {

namespace {

// The purchase invoice's layout uses four decimals for quantities and money, a department column
// in the grid, and the desk caption for money going out; every other EntryLayout field keeps its
// default (Tamam F10, stock tools and stock cards shown, no take-back).
EntryLayout purchaseInvoice()
{
    const QString four = QStringLiteral(",0.0000;-,0.0000");
    EntryLayout l;
    l.title = QStringLiteral("Alış Faturası Giriş Detay Değişiklik");
    l.gridTitle = QStringLiteral("Alış Faturası");
    l.header.deskCaption = QStringLiteral("Kasa (Çıkan)");
    l.columns = lineColumns(four, four, true);
    return l;
}

}  // namespace

// The discount columns show the amounts ISKTUTAR1 and ISKTUTAR2, the figures summed into the
// proposed discount total, and always use two decimals whatever moneyFormat says.
QList<ui::GridColumn> lineColumns(const QString& quantityFormat, const QString& moneyFormat, bool department)
{
    const QString twoPlaces = QStringLiteral(",0.00;-,0.00");
    QList<ui::GridColumn> columns{{.field = "S_ID", .caption = "Sıra", .width = 60},
                                  {.field = "StokKodu", .caption = "StokKodu", .width = 80},
                                  {.field = "StokAdi", .caption = "StokAdı", .width = department ? 200 : 220}};
    // With a department the item name narrows from 220 to 200 and the department column sits
    // between the item and the quantities.
    if (department)
        columns.append({.field = "department", .caption = "Depo", .width = 90});
    columns += QList<ui::GridColumn>{{.field = "Adet", .caption = "Adet", .format = quantityFormat},
                                     {.field = "Birim", .caption = "Birim"},
                                     {.field = "BIRIMMIK", .caption = "Miktar", .format = quantityFormat},
                                     {.field = "Olcu", .caption = "Ölçü"},
                                     {.field = "Fiyat", .caption = "Fiyat", .format = moneyFormat},
                                     {.field = "Kdv", .caption = "Kdv"},
                                     {.field = "Tutar", .caption = "Tutar", .format = moneyFormat},
                                     {.field = "ISKTUTAR1", .caption = "İsk.1", .format = twoPlaces},
                                     {.field = "ISKTUTAR2", .caption = "İsk.2", .format = twoPlaces}};
    return columns;
}

// Delegates to the layout constructor with the purchase invoice's layout, so this window is the
// purchase invoice window.
FaturadetayFrm::FaturadetayFrm(ui::AppContext& context, QWidget* parent)
    : FaturadetayFrm(context, purchaseInvoice(), parent)
{
}

// class_ is initialised from layout_ after layout_ has been moved in; this works because layout_
// is declared before class_ in the class, and that declaration order sets the initialisation
// order.
FaturadetayFrm::FaturadetayFrm(ui::AppContext& context, EntryLayout entry, QWidget* parent)
    : ui::FormBase(parent), context_(context), layout_(std::move(entry)), class_(layout_.documentClass)
{
    setWindowTitle(layout_.title);
    // I_ID is the only place the window keeps its document key; every service call reads it
    // through key().
    I_ID = ui::makeBox<QLineEdit>(this, "I_ID");
    I_ID->hide();
    irsa = ui::makeBox<QLineEdit>(this, "irsa");
    irsa->hide();
    header = new DocumentHeaderPanel(layout_.header, this);
    line = new DocumentLinePanel(layout_.line, this);

    detay = new ui::DataGrid(this);
    detay->setObjectName(QStringLiteral("detay"));
    detay->setTitle(layout_.gridTitle);
    detay->setColumns(layout_.columns);
    btnsil = ui::makeButton(this, "btnsil", QStringLiteral("Stok Si&l"), 90);
    btntransfer = ui::makeButton(this, "btntransfer", QStringLiteral("Stok &Transfer"), 100);
    btnsonkul = ui::makeButton(this, "btnsonkul", QStringLiteral("Son &Kull.Ta&rihleri"), 120);
    btnstok = ui::makeButton(this, "btnstok", QStringLiteral("&Stok Kartları"), 100);
    btntamam = ui::makeButton(this, "btntamam", layout_.saveCaption, 100);
    // The save button goes after a stretch so it sits apart at the right end; addButton relies on
    // it being in this row.
    buttons_ = new QHBoxLayout;
    for (QPushButton* b : {btnsil, btntransfer, btnsonkul, btnstok})
        buttons_->addWidget(b);
    btntransfer->setVisible(layout_.stockTools);
    btnsonkul->setVisible(layout_.stockTools);
    btnstok->setVisible(layout_.stockCards);
    buttons_->addStretch(1);
    buttons_->addWidget(btntamam);

    auto* menu = menu_ = new QMenuBar(this);
    menu->addAction(QStringLiteral("Ekle"), this, &FaturadetayFrm::addLine);
    menu->addAction(QStringLiteral("Cari Seç"), this, &FaturadetayFrm::pickAccount);
    if (layout_.header.waybillPull)
        menu->addAction(QStringLiteral("Irsaliye"), this, &FaturadetayFrm::pullWaybill);
    menu->addAction(QStringLiteral("Tamam"), this, &FaturadetayFrm::save);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(header);
    layout->addWidget(line);
    layout->addWidget(detay, 1);
    layout->addLayout(buttons_);

    // Header and line fields go into one editor, so collect() returns a single record holding both
    // the header and the line columns, as the service expects.
    QList<ui::RecordField> fields = header->fields();
    fields += line->fields();
    editor_ = ui::RecordEditor(fields);
    // Tab order runs through the header boxes and then the line boxes, ending at the add button.
    ui::setTabOrder({header->tar,     header->saat, header->cari,     header->tur,    header->depa,
                     header->drm,     header->nosu, header->kasa,     header->odetip, header->ack,
                     header->vadetar, header->gun,  header->iskon,    line->ad,       line->kod,
                     line->deposec,   line->m_ed,   line->edtbmiktar, line->f_ed,     line->totaldegis,
                     line->k_ed,      line->isk1,   line->isk2,       line->kdvdahil, line->fiyatguncelleme,
                     line->btnekle});

    connect(line, &DocumentLinePanel::addRequested, this, &FaturadetayFrm::addLine);
    connect(header->btncari, &QPushButton::clicked, this, &FaturadetayFrm::pickAccount);
    connect(header->btnirsaliye, &QPushButton::clicked, this, &FaturadetayFrm::pullWaybill);
    connect(btnsil, &QPushButton::clicked, this, &FaturadetayFrm::removeLine);
    // Take-back is connected only when the layout asks for it; otherwise a double-click on a line
    // does nothing here.
    if (layout_.takeBack)
        connect(detay, &ui::DataGrid::rowActivated, this, &FaturadetayFrm::takeBackLine);
    connect(btntamam, &QPushButton::clicked, this, &FaturadetayFrm::save);
    connect(btnstok, &QPushButton::clicked, this, &FaturadetayFrm::openStockCards);
    // The invoice window waits for its own close, so the transfer list comes up over it.
    connect(btntransfer, &QPushButton::clicked, this,
            [this] { ui::windows().open(wn::transfer_frm, {.modal = true, .caller = this}); });
    connect(btnsonkul, &QPushButton::clicked, this,
            [this] { ui::windows().open(wn::sonkullanimtar_frm, {.modal = true, .caller = this}); });
    resize(1100, 760);
}

// Inserts the new button just before the save button, so buttons a derived window adds stay to its
// left; buttons_ and btntamam must already exist, which the constructor ensures.
QPushButton* FaturadetayFrm::addButton(const char* name, const QString& caption, int width)
{
    QPushButton* b = ui::makeButton(this, name, caption, width);
    buttons_->insertWidget(buttons_->indexOf(btntamam), b);
    return b;
}

QString FaturadetayFrm::key() const
{
    return I_ID->text();
}

// Without a session the key is still set, but no lists or document are loaded.
void FaturadetayFrm::afterShow(const ui::OpenRequest& request)
{
    I_ID->setText(request.key.toString());
    // A waybill pulled into another invoice is not this one's.
    irsa->clear();
    if (!context_.hasSession())
        return;
    loadDocument();
}

// Lists are filled before the header record goes into the boxes. When no header exists for the
// key, the method stops after filling the lists and focus still goes to the date box.
void FaturadetayFrm::loadDocument()
{
    ui::BusyCursor busy;
    line->clearLine();
    line->barkodlu->setChecked(false);
    ui::guarded(this, [&] {
        DocumentService documents(context_.session(), class_);
        const db::RowSet departments = documents.departments();
        header->setLists(documents.desks(), documents.paymentTypes(), departments, documents.kinds());
        line->setDepartments(departments);
        line->setItems(documents.items());
        const auto h = documents.header(key());
        if (!h)
            return;
        editor_.load(*h, key());
        // The header shares some column names with the line boxes (Tutar, KDV).
        line->clearLine();
        header->loaded(*h);
        reloadLines(false);
        // A saved header keeps the discount total it was saved with.
        showTotals(!layout_.takeBack && h->text("Durum").isEmpty());
    });
    header->tar->setFocus();
}

// toLast leaves the cursor on the last row; addLine depends on this to find the line it has just
// added.
void FaturadetayFrm::reloadLines(bool toLast)
{
    ui::guarded(this, [&] { detay->setRows(DocumentService(context_.session(), class_).lines(key())); });
    if (toLast && detay->rowCount() > 0)
        detay->setCurrentPosition(detay->rowCount() - 1);
}

// A profile with running totals shows the header's stored totals, which the service moves line by
// line, and then proposeDiscount has no effect; otherwise the totals are summed from the lines,
// and the panel may propose their discount total.
void FaturadetayFrm::showTotals(bool proposeDiscount)
{
    ui::guarded(this, [&] {
        DocumentService documents(context_.session(), class_);
        if (!documents.profile().runningTotals) {
            header->showTotals(documents.totals(key()), proposeDiscount);
        } else if (const auto h = documents.header(key())) {
            header->showStoredTotals(*h);
        }
    });
}

void FaturadetayFrm::reloadItems()
{
    ui::guarded(this, [&] { line->setItems(DocumentService(context_.session(), class_).items()); });
}

// Add and save refusals go through the record editor built from the panels' fields; take-back and
// removal instead show their refusal as a message.
void FaturadetayFrm::refuse(const core::Outcome& outcome)
{
    editor_.accept(this, outcome);
}

// finishTyping comes first so that a value still being typed is in its box before collect() reads
// it. A guarded failure or a refusal returns false and leaves the line boxes as typed.
bool FaturadetayFrm::addLine()
{
    line->finishTyping();
    DocumentService documents(context_.session(), class_);
    // The line is written with the date and time the boxes then show.
    header->tar->setDate(documents.documentDate(header->tar->date()));
    // Empty date becomes today, and an empty or 00:00:00 time becomes the current time. Writing
    // them back means the later save uses the same moment the line was written with.
    header->saat->setTime(documents.documentTime(header->saat->time()));
    core::Record record = editor_.collect();
    // Whether the line total was typed over is not a box field, so it is added to the record by
    // hand.
    record.set("totalTyped", line->totalTyped());
    core::Outcome result;
    if (!ui::guarded(this, [&] { result = documents.addLine(key(), record); }))
        return false;
    if (!result.ok()) {
        refuse(result);
        return false;
    }
    reloadLines(true);
    showTotals(true);
    if (documents.profile().runningTotals) {
        // The discount box adds up the discounts of the lines added while it is open.
        if (const auto added = detay->currentRow(); added && added->integer("S_ID") == result.key)
            header->iskon->setValue(header->iskon->value() +
                                    core::roundTo(added->number("ISKTUTAR1") + added->number("ISKTUTAR2"), 2));
    }
    line->clearLine();
    // The item list is reloaded because adding a line updates the card's purchase price.
    reloadItems();
    line->focusEntry();
    return true;
}

// With no current row nothing happens. On success the grid loses the line and the line boxes are
// refilled so that adding them again gives the same line.
bool FaturadetayFrm::takeBackLine()
{
    const auto current = detay->currentRow();
    if (!current)
        return false;
    DocumentService::TakenBack taken;
    if (!ui::guarded(this, [&] {
            taken = DocumentService(context_.session(), class_).takeBackLine(key(), current->integer("S_ID"));
        }))
        return false;
    if (!taken.outcome.ok()) {
        ui::showRefusal(this, *taken.outcome.refusal);
        return false;
    }
    // Summed totals propose the discount total of the lines that stay.
    showTotals(true);
    reloadLines(false);
    line->showTakenBack(taken.boxes);
    return true;
}

// The held-waybill flag is simply whether irsa holds a number, so after a pull the service refuses
// every removal in this window.
bool FaturadetayFrm::removeLine()
{
    const auto current = detay->currentRow();
    if (!current)
        return false;
    core::Outcome result;
    if (!ui::guarded(this, [&] {
            result = DocumentService(context_.session(), class_)
                         .removeLine(key(), current->integer("S_ID"), !irsa->text().isEmpty());
        }))
        return false;
    if (!result.ok()) {
        ui::showRefusal(this, *result.refusal);
        return false;
    }
    // The cursor moves to the last row, and the totals again propose the discount of the lines
    // that remain.
    reloadLines(true);
    showTotals(true);
    line->focusEntry();
    return true;
}

// Once the postings are written the window closes; every other successful save keeps it open with
// the totals shown without a discount proposal.
bool FaturadetayFrm::save()
{
    line->finishTyping();
    SaveResult result;
    if (!ui::guarded(this, [&] {
            result = DocumentService(context_.session(), class_).save(key(), editor_.collect(), context_.currentUser());
        }))
        return false;
    if (!result.outcome.ok()) {
        refuse(result.outcome);
        return false;
    }
    if (result.posted) {
        close();
        return true;
    }
    // Saved without postings (no state, another kind): the window stays.
    reloadLines(false);
    showTotals(false);
    return true;
}

// Cancelling the picker leaves the header as it was. Focus goes back to the account box either
// way, and the method always returns true, so F12 always counts as handled.
bool FaturadetayFrm::pickAccount()
{
    if (const auto pick = accounts::pickAccount(this, {}))
        header->setAccount(pick->name, pick->code, pick->group);
    header->cari->setFocus();
    return true;
}

// Cancelling the picker returns false. A refusal from the service returns false with no message,
// so a waybill taken by another workstation just leaves the window unchanged.
bool FaturadetayFrm::pullWaybill()
{
    const auto pick = pickWaybill(this, class_);
    if (!pick)
        return false;
    core::Outcome result;
    if (!ui::guarded(this, [&] {
            result = DocumentService(context_.session(), class_).pullWaybill(key(), pick->key, context_.currentUser());
        }))
        return false;
    if (!result.ok())
        return false;
    // From here on, removeLine passes the held-waybill flag for this window.
    irsa->setText(pick->number);
    ui::guarded(this, [&] {
        // What the pull wrote into the header; what the user typed stays.
        DocumentService documents(context_.session(), class_);
        if (const auto h = documents.header(key())) {
            // The account group is looked up by name and code; when no card has that name an empty
            // group is shown.
            const auto a = documents.account(h->text("HESADI"), h->text("HESNO"));
            header->showPulled(*h, a ? a->second : QString());
        }
    });
    reloadLines(true);
    showTotals(true);
    return true;
}

// The stock cards window is modal, so the item list is reloaded only after it closes and then
// includes the cards changed there.
void FaturadetayFrm::openStockCards()
{
    ui::windows().open(wn::stok_frm, {.modal = true, .caller = this});
    reloadItems();
}

// The key counts as handled whether or not the line was added.
bool FaturadetayFrm::onF5()
{
    addLine();
    return true;
}

bool FaturadetayFrm::onF10()
{
    save();
    return true;
}

bool FaturadetayFrm::onF12()
{
    return pickAccount();
}

// Returns false for a layout without waybill pull, which leaves Ctrl+F unhandled by this window.
bool FaturadetayFrm::onCtrlF()
{
    if (!layout_.header.waybillPull)
        return false;
    pullWaybill();
    return true;
}

}  // namespace documents
