/*
 * Builds the "Stok Kartları" window: a tabbed form whose first page edits one card through a
 * record editor, with further pages for price history, sale prices, monthly movements and cards
 * that never moved. Saving, copying, changing and deleting call StockCardService inside
 * ui::guarded, and a false result from the guard stops the command before any box or list changes.
 * The detail pages follow detailId_, the last card loaded, which survives clearing the boxes.
 * Change and delete act on the editor's loaded key instead. A show the program asks for reloads
 * the look-up lists and starts from an empty card, so loadCard shows a hidden window first and
 * fills it afterwards.
 */
#include "inventory/stok_frm.h"

#include "inventory/card_picture.h"
#include "inventory/sale_prices_page.h"
#include "inventory/stock_card_lists.h"
#include "inventory/stock_cards.h"
#include "reports/report.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/format.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace inventory {

namespace {

// Wraps a list view in a plain widget with a vertical layout so that it can serve as a tab page.
QWidget* page(QWidget* content)
{
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    layout->addWidget(content);
    return p;
}

}  // namespace

StokFrm::StokFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Stok Kartları"));

    historyList_ = new ui::ListView(context_, priceHistoryList());
    monthList_ = new ui::ListView(context_, monthlyMovementsList());
    inactiveList_ = new ui::ListView(context_, cardsWithoutMovementsList());
    prices_ = new SalePricesPage(context_);
    // The list views and the sale prices page build their own grids and buttons; the window's
    // public pointers only alias them, so none of those widgets is created here.
    fdegis = historyList_->grid();
    kalanay = monthList_->grid();
    hareketsiz = inactiveList_->grid();
    sfiyats = prices_->sfiyats;
    flar = prices_->flar;
    btnfiyatsil = prices_->btnfiyatsil;
    btnlistesil = prices_->btnlistesil;

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pages->addTab(buildCardPage(), QStringLiteral("Stok Kartı"));
    pages->addTab(page(historyList_), QStringLiteral("Alış Fiyat Değişim Tablosu"));
    pages->addTab(prices_, QStringLiteral("Stok Satış Fiyatları"));
    pages->addTab(page(monthList_), QStringLiteral("Aylık Depo Giriş-Çıkışları"));
    pages->addTab(page(inactiveList_), QStringLiteral("Hareketsiz Stoklar"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);

    // Report templates see every stock card as "sto".
    reports::mudy().datasets().define(wn::stok_frm, QStringLiteral("sto"), StockCardService::reportSql());

    // The detail pages run once at construction; without a session showDetails returns at once.
    showDetails();
    resize(1100, 720);
}

StokFrm::~StokFrm()
{
    // Boxes going away (losing the focus) must not call back into this window.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void StokFrm::buildFields(QWidget* page)
{
    // M_ID only shows the card number that showDetails writes, so it takes no focus and no typing.
    M_ID = ui::makeBox<QLineEdit>(page, "M_ID", 20);
    M_ID->setReadOnly(true);
    M_ID->setFocusPolicy(Qt::NoFocus);
    kod_ed = ui::makeBox<ui::SafeTextBox>(page, "kod_ed", 20);
    grp_ed = ui::makeBox<ui::LookupBox>(page, "grp_ed", 30);
    stok_ed = ui::makeBox<ui::SafeTextBox>(page, "stok_ed", 100);
    tanim_ed = ui::makeBox<QLineEdit>(page, "tanim_ed", 100);
    barkod_ed = ui::makeBox<QLineEdit>(page, "barkod_ed", 50);
    ambar_ed = ui::makeBox<QLineEdit>(page, "ambar_ed", 50);
    ack_ed = ui::makeBox<QLineEdit>(page, "ack_ed", 100);
    firma_ed = ui::makeBox<ui::LookupBox>(page, "firma_ed", 80);
    sbirim_ed = ui::makeBox<ui::LookupBox>(page, "sbirim_ed", 20);
    arabirim_ed = ui::makeBox<QLineEdit>(page, "arabirim_ed", 10);
    arabirim_ed->setReadOnly(true);  // it follows the purchase unit
    auto number = [page](const char* name) { return ui::makeBox<ui::NumberBox>(page, name, 20); };
    bmiktar_ed = number("bmiktar_ed");
    agirlik_ed = number("agirlik_ed");
    minmik_ed = number("minmik_ed");
    mmik = number("mmik");
    sonplu = number("sonplu");
    dvz_id = ui::makeBox<ui::LookupBox>(page, "dvz_id", 15);
    dfiyat_ed = number("dfiyat_ed");
    afiyat_ed = number("afiyat_ed");
    kdv_ed = number("kdv_ed");
    cxCurrencyEdit1 = ui::makeBox<QLineEdit>(page, "cxCurrencyEdit1", 30);
    cxCurrencyEdit1->setReadOnly(true);
    cxCurrencyEdit1->setFocusPolicy(Qt::NoFocus);
    cxCurrencyEdit1->setAlignment(Qt::AlignRight);
    onfiyat_ed = number("onfiyat_ed");
    sfiyat_ed = number("sfiyat_ed");
    takip = new QCheckBox(QStringLiteral("Stok Takip"), page);
    takip->setObjectName(QStringLiteral("takip"));
    kdvtakip = new QCheckBox(QStringLiteral("Kdv Takip"), page);
    kdvtakip->setObjectName(QStringLiteral("kdvtakip"));
    // The VAT tracking box stays hidden, yet it is still in the field list below, so KDVTAKIP is
    // loaded and saved like every other field.
    kdvtakip->hide();
    rb1 = new QRadioButton(QStringLiteral("Stok"), page);
    rb1->setObjectName(QStringLiteral("rb1"));
    rb2 = new QRadioButton(QStringLiteral("Malzeme"), page);
    rb2->setObjectName(QStringLiteral("rb2"));
    // The group makes Stok and Malzeme exclusive on screen, while each is still stored as its own
    // flag field, STOK and MALZ.
    auto* kind = new QButtonGroup(page);
    kind->addButton(rb1);
    kind->addButton(rb2);

    // The card's fields, once: what clearing, loading and saving go by.
    using ui::FieldKind;
    editor_.setFields({
        {"KODU", kod_ed},
        {"GRUP", grp_ed},
        {"ADI", stok_ed},
        {"TANIMI", tanim_ed},
        {"BARKOD", barkod_ed},
        {"AMBBARKOD", ambar_ed},
        {"ACIKLAMA", ack_ed},
        {"URETICI", firma_ed},
        {"BIRIM", sbirim_ed},
        {"AMBMIKTAR", arabirim_ed},
        {"BIRIMMIK", bmiktar_ed, FieldKind::Number},
        {"BIRIMAGR", agirlik_ed, FieldKind::Number},
        {"MIN_MIK", minmik_ed, FieldKind::Number, 0},
        {"MAXMIK", mmik, FieldKind::Number},
        {"SONKULPLUDAY", sonplu, FieldKind::Number},
        {"KALITE", dvz_id},
        {"DOVIZ_FIYAT", dfiyat_ed, FieldKind::Number, 0},
        {"AFIYAT", afiyat_ed, FieldKind::Number, 0},
        {"KDV", kdv_ed, FieldKind::Number, 8},
        {"MINFIYAT", onfiyat_ed, FieldKind::Number, 0},
        {"SFIYAT", sfiyat_ed, FieldKind::Number, 0},
        {"STOKTAKIP", takip, FieldKind::FlagUnlessZero},
        {"KDVTAKIP", kdvtakip, FieldKind::Flag},
        {"STOK", rb1, FieldKind::Flag},
        {"MALZ", rb2, FieldKind::Flag},
    });
}

QWidget* StokFrm::buildCardPage()
{
    auto* page = new QWidget;
    buildFields(page);
    // The third column fills rows 0 to 5, so the flag boxes and the kind buttons go to rows 6 and
    // 7 of its column 5.
    QGridLayout* fields = ui::captionedColumns(page, {{{"Stok _ ID", M_ID},
                                                       {"Stok Kodu", kod_ed},
                                                       {"Grup Kodu", grp_ed},
                                                       {"Stok Adı", stok_ed},
                                                       {"Stok Tanımı", tanim_ed},
                                                       {"Barkod No", barkod_ed},
                                                       {"Ambar Kodu", ambar_ed},
                                                       {"Açıklama", ack_ed},
                                                       {"Üretici Firma", firma_ed}},
                                                      {{"Stok Birimi", sbirim_ed},
                                                       {"Ara Birim", arabirim_ed},
                                                       {"Birim Miktarı", bmiktar_ed},
                                                       {"Birim Ağırlık", agirlik_ed},
                                                       {"Min.Miktar", minmik_ed},
                                                       {"Max.Miktar", mmik},
                                                       {"Son Kull.Giriş + Gün", sonplu},
                                                       {"Döviz Birimi", dvz_id}},
                                                      {{"Dvz A.Fiyatı", dfiyat_ed},
                                                       {"A.Fiy.(Kdvli)", afiyat_ed},
                                                       {"Alış Kdv", kdv_ed},
                                                       {"Alış Fiy.", cxCurrencyEdit1},
                                                       {"Önceki Fiyat", onfiyat_ed},
                                                       {"M.Satış Fiyatı(Kdv li)", sfiyat_ed}}});
    auto* flags = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(takip), static_cast<QWidget*>(kdvtakip)})
        flags->addWidget(w);
    flags->addStretch();
    fields->addLayout(flags, 6, 5);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(rb1);
    kinds->addWidget(rb2);
    kinds->addStretch();
    fields->addLayout(kinds, 7, 5);
    fields->setColumnStretch(1, 3);
    fields->setColumnStretch(3, 2);
    fields->setColumnStretch(5, 2);

    // The picture of the card whose details are shown.
    picture_ = new CardPicture(context_, page);
    // The picture panel owns the image box and its two buttons; the public pointers only alias
    // them.
    cxDBImage1 = picture_->box;
    btnresim = picture_->loadButton;
    btnresimsil = picture_->removeButton;

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addSpacing(8);
    top->addWidget(picture_);

    stockList_ = new ui::ListView(context_, stockByDepartmentList(), page);
    kalan = stockList_->grid();

    btnliste = ui::makeButton(page, "btnliste", QStringLiteral("Stok &Listesi"), 100);
    const ui::RecordButtons record = ui::makeRecordButtons(page, 100);
    // The editor gets the record buttons, while their clicks are still connected to the window's
    // commands further down.
    editor_.setButtons(record);
    btnpost = record.post;
    btnedit = record.edit;
    btndel = record.remove;
    btncancel = record.cancel;
    btncogalt = ui::makeButton(page, "btncogalt", QStringLiteral("Çoğal&t"), 100);
    btnexit = ui::makeButton(page, "btnexit", QStringLiteral("&Çıkış"), 100);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnliste, btncancel, btncogalt, btnpost, btndel, btnedit, btnexit})
        buttons->addWidget(b);
    // The stretch after the first button keeps "Stok Listesi" at the left and pushes the other
    // buttons to the right.
    buttons->insertStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(stockList_, 1);
    layout->addLayout(buttons);

    // Enter walks the boxes column by column.
    ui::setTabOrder({kod_ed,    grp_ed,     stok_ed,    tanim_ed,  barkod_ed, ambar_ed, ack_ed, firma_ed,
                     sbirim_ed, bmiktar_ed, agirlik_ed, minmik_ed, mmik,      sonplu,   dvz_id, dfiyat_ed,
                     afiyat_ed, kdv_ed,     onfiyat_ed, sfiyat_ed, takip,     rb1,      rb2,    btnpost});

    // A unit picked from the list and a unit typed and left both fill the base unit; the lambda
    // drops the picked signal's arguments.
    connect(sbirim_ed, &ui::LookupBox::picked, this, [this] { unitChosen(); });
    connect(sbirim_ed, &QLineEdit::editingFinished, this, &StokFrm::unitChosen);
    connect(btnliste, &QPushButton::clicked, this, &StokFrm::openPicker);
    connect(btncancel, &QPushButton::clicked, this, &StokFrm::clearCard);
    connect(btncogalt, &QPushButton::clicked, this, &StokFrm::duplicateCard);
    connect(btnpost, &QPushButton::clicked, this, &StokFrm::saveCard);
    connect(btndel, &QPushButton::clicked, this, &StokFrm::deleteCard);
    connect(btnedit, &QPushButton::clicked, this, &StokFrm::changeCard);
    // Closing goes through closeEvent, so price rows still being typed are committed before the
    // window goes.
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
    return page;
}

void StokFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // A show that comes from the window system, such as restoring a minimized window, keeps the
    // card and the page; only a show the program asks for reloads and clears.
    if (event->spontaneous())
        return;
    openLists();
    pages->setCurrentIndex(0);
    clearCard();
}

void StokFrm::afterShow(const ui::OpenRequest& request)
{
    // Only a request with a valid key loads a card, reading the key as the card's id.
    if (request.key.isValid())
        loadCard(request.key.toLongLong());
}

void StokFrm::closeEvent(QCloseEvent* event)
{
    // Price rows being typed are written (or corrected) before the window goes.
    if (!prices_->commitEdits()) {
        // Ignoring the event keeps the window open while the prices page refuses the rows being
        // typed.
        event->ignore();
        return;
    }
    ui::FormBase::closeEvent(event);
}

void StokFrm::openLists()
{
    // Without a session the look-up lists stay as they are and the detail pages are not run.
    if (!context_.hasSession())
        return;
    ui::BusyCursor busy;
    ui::guarded(this, [&] {
        StockCardService cards(context_.session());
        firma_ed->setRows(cards.suppliers(), QStringLiteral("HESADI"));
        dvz_id->setRows(cards.currencies(), QStringLiteral("kisa"), {QStringLiteral("kisa"), QStringLiteral("ad")});
        grp_ed->setRows(cards.stockGroups(), QStringLiteral("GRUP"));
        sbirim_ed->setRows(cards.unitPairs(), QStringLiteral("Olcu"),
                           {QStringLiteral("Olcu"), QStringLiteral("Birim")});
    });
    // The price lists, the unmoved cards and the detail pages reload outside the guard, so a
    // failed look-up read does not stop them.
    prices_->reloadLists();
    inactiveList_->run();
    showDetails();
}

void StokFrm::unitChosen()
{
    // The base unit is the one that goes with the purchase unit.
    for (const auto& r : sbirim_ed->rows())
        if (r.text("Olcu") == sbirim_ed->text()) {
            // The first row whose Olcu matches the typed unit wins; a unit that is not in the list
            // leaves arabirim_ed unchanged.
            arabirim_ed->setText(r.text("Birim"));
            return;
        }
}

std::optional<qint64> StokFrm::loadedCard() const
{
    // Nothing has been loaded since the last clear, so change and delete find no card and return
    // false.
    if (!editor_.isLoaded())
        return std::nullopt;
    return editor_.key().toLongLong();
}

void StokFrm::clearCard()
{
    // Only the boxes clear and detailId_ is kept, so the detail pages go on showing the last card.
    editor_.clear();
    cxCurrencyEdit1->clear();
    kod_ed->setFocus();
}

void StokFrm::loadCard(const db::Row& row)
{
    loadCard(row.integer(QStringLiteral("URUN_ID")));
}

void StokFrm::loadCard(qint64 id)
{
    // A hidden window comes up first (showing it starts from an empty card).
    if (!isVisible())
        showWindow();
    std::optional<db::Row> card;
    // A failed read returns with the boxes as they were; a read that finds no row means the card
    // was removed after it was listed.
    if (!ui::guarded(this, [&] { card = StockCardService(context_.session()).load(id); }))
        return;
    if (!card) {
        ui::dialogs::message(this, QStringLiteral("Stok Kartı Bulunamadı; başka bir kullanıcı silmiş olabilir."));
        return;
    }
    editor_.load(*card, id);
    // The net purchase price is worked out from the loaded boxes; when there is none the read-only
    // price box is emptied.
    const auto net = StockCardService::netPrice(editor_.collect());
    cxCurrencyEdit1->setText(net ? ui::formatNumber(*net, QStringLiteral(",0.000;-,0.000")) : QString());
    // detailId_ moves only after a successful load, so the detail pages switch to this card and
    // never to a card that failed to load.
    detailId_ = id;
    showDetails();
    kod_ed->setFocus();
}

void StokFrm::showDetails()
{
    if (!context_.hasSession())
        return;
    std::optional<db::Row> card;
    ui::guarded(this, [&] {
        // Without a detail card nothing is read; a card that has since been deleted reads as none,
        // detailId_ is dropped and every list runs with an empty code.
        if (detailId_)
            card = StockCardService(context_.session()).load(*detailId_);
    });
    if (!card)
        detailId_.reset();
    const QString code = card ? card->text("KODU") : QString();
    M_ID->setText(card ? QString::number(*detailId_) : QString());
    // The three lists are filtered by the card's code (the parameter kod), not by its id.
    for (ui::ListView* list : {stockList_, monthList_, historyList_})
        list->run({{"kod", code}});
    prices_->showCard(detailId_, code, card ? card->text("ADI") : QString());
    picture_->showCard(detailId_);
}

bool StokFrm::insertCard()
{
    // What the save will store shows in the boxes too.
    const core::Record card = StockCardService::normalized(editor_.collect(), true);
    editor_.show(card, {QStringLiteral("AFIYAT"), QStringLiteral("STOK")});
    // A new card is normalized with true, while changeCard passes false and shows AFIYAT alone,
    // without STOK.
    core::Outcome result;
    if (!ui::guarded(this, [&] { result = StockCardService(context_.session()).create(card); }))
        return false;
    // A refused outcome makes insertCard return false, so neither saveCard nor duplicateCard
    // clears the boxes or moves the cursor.
    if (!editor_.accept(this, result))
        return false;
    // A new card has no movements yet, so the list of unmoved cards is run again to include it.
    inactiveList_->run();
    return true;
}

bool StokFrm::saveCard()
{
    if (!insertCard())
        return false;
    // Saving clears the boxes for the next card, whereas duplicating keeps every box.
    clearCard();
    return true;
}

bool StokFrm::duplicateCard()
{
    if (!insertCard())
        return false;
    // Every field stays, for the next copy's code and name.
    kod_ed->setFocus();
    kod_ed->selectAll();
    return true;
}

bool StokFrm::changeCard()
{
    const auto id = loadedCard();
    if (!id)
        return false;
    const core::Record card = StockCardService::normalized(editor_.collect(), false);
    editor_.show(card, {QStringLiteral("AFIYAT")});
    core::Outcome result;
    if (!ui::guarded(this, [&] { result = StockCardService(context_.session()).update(*id, card); }))
        return false;
    if (!editor_.accept(this, result))
        return false;
    // After a change the boxes clear and the detail pages are read again, since detailId_ may name
    // the card just changed.
    clearCard();
    showDetails();
    return true;
}

bool StokFrm::deleteCard()
{
    const auto id = loadedCard();
    if (!id)
        return false;
    if (!ui::dialogs::ask(this, kStockCardCaption, QStringLiteral("Stok Kaydını Silmek İstediğinize Emin misiniz ?"),
                          ui::Icon::Question))
        return false;
    // The card is removed only after the user confirms; a failed removal leaves the boxes and
    // lists as they were.
    if (!ui::guarded(this, [&] { StockCardService(context_.session()).remove(*id); }))
        return false;
    clearCard();
    // The detail pages move off only when the deleted card is the one they show; otherwise they
    // keep their card.
    if (detailId_ == id) {
        detailId_.reset();
        showDetails();
    }
    // Deleting a card can remove it from the unmoved cards, so that list runs again.
    inactiveList_->run();
    return true;
}

void StokFrm::openPicker()
{
    // The picker opens as a window of its own; choosing a card there comes back here as an open
    // request.
    ui::windows().open(wn::stoksec_frm);
}

bool StokFrm::loadPicture()
{
    // The picture and price commands are handed to the panel and page that own those widgets.
    return picture_->load();
}

bool StokFrm::removePicture()
{
    return picture_->remove();
}

void StokFrm::deletePrice()
{
    prices_->deletePrice();
}

void StokFrm::deletePriceList()
{
    prices_->deletePriceList();
}

}  // namespace inventory
