/*
 * Builds and drives the "Stok Giriş" window. The constructor lays out the header boxes, the line
 * boxes, the per-department stock grid and the lines grid, then binds header, line boxes and flags
 * into one RecordEditor. afterShow fills the look-ups through StockEntryService and lists today's
 * lines. Picking or leaving the item look-up fills the line boxes and the stock grid. "&Ekle"
 * collects the editor's record, adds the current grid row's S_ID and hands it to
 * StockEntryService::add; a double-click asks, then calls remove. Each database step runs inside
 * ui::guarded, with a new StockEntryService made per command on the context's session.
 */
#include "documents/stokgiris_frm.h"

#include "documents/document_line_panel.h"
#include "documents/line_figures.h"
#include "documents/stock_entry.h"
#include "inventory/stock_line_boxes.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace documents {

StokgirisFrm::StokgirisFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Stok Giriş"));
    depart = ui::makeBox<ui::LookupBox>(this, "depart", 20);
    tarih = ui::makeBox<ui::DateBox>(this, "tarih");
    // The date may stay empty; the record then carries no day for "tarih".
    tarih->setEmptyAllowed(true);
    cari = ui::makeBox<ui::LookupBox>(this, "cari", 80);
    ad = ui::makeBox<ui::LookupBox>(this, "ad", 100);
    ad->setMinimumWidth(260);
    s_ed = makeShownBox(this, "s_ed");
    ad_ed = makeShownBox(this, "ad_ed");
    edtesgr = ui::makeBox<QLineEdit>(this, "edtesgr");
    edtesgr->hide();
    m_ed = ui::makeBox<ui::NumberBox>(this, "m_ed");
    b_ed = makeShownBox(this, "b_ed");
    edtbmiktar = ui::makeBox<ui::NumberBox>(this, "edtbmiktar");
    edtolcu = makeShownBox(this, "edtolcu");
    f_ed = ui::makeBox<ui::NumberBox>(this, "f_ed");
    totaldegis = ui::makeBox<ui::NumberBox>(this, "totaldegis");
    k_ed = ui::makeBox<ui::NumberBox>(this, "k_ed");
    // The VAT rate is typed as a whole number, the rate that add divides by 100.
    k_ed->setKind(ui::NumberBox::Kind::Integer);
    fiyatguncelleme = new QCheckBox(QStringLiteral("Alış Fiyatı Güncelleme"), this);
    fiyatguncelleme->setObjectName(QStringLiteral("fiyatguncelleme"));
    kdvharic = new QCheckBox(QStringLiteral("Kdv hariç"), this);
    kdvharic->setObjectName(QStringLiteral("kdvharic"));
    btnekle = ui::makeButton(this, "btnekle", QStringLiteral("&Ekle"), 90);
    btnkapat = ui::makeButton(this, "btnkapat", QStringLiteral("Kapat"), 90);
    btneski = ui::makeButton(this, "btneski", QStringLiteral("Eski Kayıtlar"), 110);

    auto* head = new QGroupBox(this);
    head->setLayout(
        ui::captionedColumns(head, {{{QStringLiteral("Departman"), depart}, {QStringLiteral("İşlem Tarihi"), tarih}},
                                    {{QStringLiteral("CariHesap "), cari}}}));
    auto* lineBox = new QGroupBox(this);
    auto* grid = new QGridLayout(lineBox);
    // Puts the caption in column `col` and its box in `col + 1`, spanning `span` columns. For
    // example, row 0 puts "Stok Seç" in column 0 and the look-up over columns 1 to 3, as wide as
    // the two box pairs below it.
    const auto put = [&](int row, int col, const QString& caption, QWidget* box, int span = 1) {
        grid->addWidget(new QLabel(caption, lineBox), row, col);
        grid->addWidget(box, row, col + 1, 1, span);
    };
    put(0, 0, QStringLiteral("Stok Seç"), ad, 3);
    put(1, 0, QStringLiteral("Stok Kodu"), s_ed);
    put(1, 2, QStringLiteral("Stok Adı"), ad_ed);
    put(2, 0, QStringLiteral("Miktar"), m_ed);
    put(2, 2, QStringLiteral("Birim"), b_ed);
    put(3, 0, QStringLiteral("Ölçü Miktarı"), edtbmiktar);
    put(3, 2, QStringLiteral("Ölçü"), edtolcu);
    put(4, 0, QStringLiteral("Fiyat"), f_ed);
    put(4, 2, QStringLiteral("Tutar"), totaldegis);
    put(5, 0, QStringLiteral("Kdv"), k_ed);
    grid->addWidget(fiyatguncelleme, 5, 2, 1, 2);
    grid->addWidget(kdvharic, 6, 2, 1, 2);
    // Only the last box column stretches, so the right-hand boxes take any extra width.
    grid->setColumnStretch(3, 1);

    kalan = new ui::DataGrid(this);
    kalan->setObjectName(QStringLiteral("kalan"));
    kalan->setTitle(QStringLiteral("Stok Durumu"));
    // One display format for every quantity and money column of both grids: a positive and a
    // negative section, each with thousand groups and two decimals.
    const QString qty = QStringLiteral(",0.00;-,0.00");
    kalan->setColumns({{.field = "department", .caption = "Department", .width = 110},
                       {.field = "giren", .caption = "Giren", .format = qty},
                       {.field = "cikan", .caption = "Çıkan", .format = qty},
                       {.field = "zayi", .caption = "zayi", .format = qty},
                       {.field = "kalan", .caption = "Kalan", .format = qty},
                       {.field = "AMBMIKTAR", .caption = "Birim", .width = 60}});
    liste = new ui::DataGrid(this);
    liste->setObjectName(QStringLiteral("liste"));
    liste->setTitle(QStringLiteral("Stok Giriş"));
    liste->setColumns({{.field = "tarih", .caption = "Tarih", .format = "dd.MM.yyyy", .width = 85},
                       {.field = "GRUPLAR", .caption = "Grup", .width = 90},
                       {.field = "YIYEICE", .caption = "Kategori", .width = 90},
                       {.field = "Saat", .caption = "Saat", .width = 65},
                       {.field = "StokKodu", .caption = "StokKodu", .width = 80},
                       {.field = "StokAdi", .caption = "StokAdi", .width = 180},
                       {.field = "Grup", .caption = "Grup", .width = 90},
                       {.field = "department", .caption = "Department", .width = 100},
                       {.field = "Adet", .caption = "Adet", .format = qty},
                       {.field = "Birim", .caption = "Birim"},
                       {.field = "Olcu", .caption = "Olcu"},
                       {.field = "BIRIMMIK", .caption = "B.Miktar", .format = qty},
                       {.field = "Giren", .caption = "Giren", .format = qty},
                       {.field = "Fiyat", .caption = "Fiyat", .format = qty},
                       {.field = "Tutar", .caption = "Tutar", .format = qty},
                       {.field = "Kdv", .caption = "Kdv"}});

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(head);
    left->addWidget(lineBox);
    // The editing column and the stock grid share the width 3 to 2; below them the lines grid
    // alone stretches and takes the remaining height.
    top->addLayout(left, 3);
    top->addWidget(kalan, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnekle);
    buttons->addWidget(btneski);
    buttons->addStretch(1);
    buttons->addWidget(btnkapat);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(liste, 1);

    using ui::FieldKind;
    // The record keys are the ones StockEntryService::add reads: "Department", "tarih" and
    // "HESADI" from the header, then the line fields, then the two flags.
    QList<ui::RecordField> fields{{"Department", depart, FieldKind::Text, {}, true},
                                  {"tarih", tarih, FieldKind::Date, {}, true},
                                  {"HESADI", cari, FieldKind::Text, {}, true}};
    fields += stockLineFields(inventory::StockLineBoxes::of(this));
    fields += QList<ui::RecordField>{{"keepCardPrice", fiyatguncelleme, FieldKind::Flag, {}, true},
                                     {"vatExcluded", kdvharic, FieldKind::Flag, {}, true}};
    // The editor is built only once every box it names exists.
    editor_ = ui::RecordEditor(fields);
    ui::setTabOrder({depart, tarih, cari, ad, m_ed, edtbmiktar, f_ed, totaldegis, k_ed, fiyatguncelleme, kdvharic,
                     btnekle, btneski, btnkapat});

    // Picking from the list and leaving the look-up are handled apart: a pick fills the line with
    // the card's net price, leaving it fills the line with the stored price.
    connect(ad, &ui::LookupBox::picked, this, &StokgirisFrm::itemPicked);
    connect(ad, &QLineEdit::editingFinished, this, &StokgirisFrm::itemLeft);
    // Each figure box hands the whole set of line boxes to its handler when editing finishes, so
    // the handler can work on the other figures of the line.
    connect(m_ed, &QLineEdit::editingFinished, this, [this] { quantityLeft(inventory::StockLineBoxes::of(this)); });
    connect(edtbmiktar, &QLineEdit::editingFinished, this, [this] { baseLeft(inventory::StockLineBoxes::of(this)); });
    connect(f_ed, &QLineEdit::editingFinished, this, [this] { priceLeft(inventory::StockLineBoxes::of(this)); });
    connect(totaldegis, &QLineEdit::editingFinished, this, [this] { totalLeft(inventory::StockLineBoxes::of(this)); });
    connect(btnekle, &QPushButton::clicked, this, &StokgirisFrm::addLine);
    connect(btneski, &QPushButton::clicked, this, &StokgirisFrm::showAll);
    connect(btnkapat, &QPushButton::clicked, this, &QWidget::close);
    // An activated row in the lines grid starts the delete, which asks before it does anything.
    connect(liste, &ui::DataGrid::rowActivated, this, &StokgirisFrm::removeLine);
    resize(1150, 720);
}

void StokgirisFrm::afterShow(const ui::OpenRequest&)
{
    // Without a session the window stays empty: no look-up is filled and no line is listed.
    if (!context_.hasSession())
        return;
    ui::BusyCursor busy;
    // The steps after the guarded block still run whatever it does with a failure: the line is
    // cleared and today's lines are listed.
    ui::guarded(this, [&] {
        StockEntryService entries(context_.session());
        depart->setRows(entries.departments(), QStringLiteral("DEPARTMENT"));
        // The account look-up matches on HESADI and lists the three named columns.
        cari->setRows(entries.accounts(), QStringLiteral("HESADI"),
                      {QStringLiteral("HESADI"), QStringLiteral("HESNO"), QStringLiteral("GRUP")});
        ad->setRows(entries.items(), QStringLiteral("ADI"));
    });
    clearLine();
    // Today comes from the system date, not from the service's settable clock.
    showLines(QDate::currentDate());
    depart->setFocus();
}

void StokgirisFrm::itemPicked(const db::Row& card)
{
    // Chosen from the list: the card's price without its VAT.
    inventory::StockLineBoxes::of(this).fill(card, netPurchasePrice(card.number("AFIYAT"), card.number("KDV")));
    // The stock grid follows the chosen card's KODU.
    showStock(card.text("KODU"));
}

void StokgirisFrm::itemLeft()
{
    // Leaving the look-up puts the card's price in as it is stored.
    const auto card = ad->row();
    // Only a card whose name still equals the typed text is taken; a look-up left with edited or
    // cleared text, or with no pick, changes nothing.
    if (!card || card->text("ADI") != ad->text())
        return;
    // The focus is noted before the boxes are filled and put back afterwards, unless it was on the
    // look-up itself, so filling leaves it where the user moved it.
    const auto keep = focusWidget();
    inventory::StockLineBoxes::of(this).fill(*card, card->number("AFIYAT"));
    if (keep && keep != ad)
        keep->setFocus();
    showStock(card->text("KODU"));
}

void StokgirisFrm::showStock(const QString& code)
{
    ui::guarded(this, [&] {
        // The stock query takes the item code as its "kod" parameter; the grid shows the rows it
        // selects.
        const db::Query q = StockEntryService::stockQuery({{"kod", code}});
        kalan->setRows(context_.session().select(q.sql, q.params));
    });
}

bool StokgirisFrm::addLine()
{
    core::Record line = editor_.collect();
    // "currentLine" is the S_ID of the lines grid's current row, which the price history keeps;
    // with no current row the key is not set.
    if (const auto current = liste->currentRow())
        line.set("currentLine", current->integer("S_ID"));
    core::Outcome result;
    // A failure caught by guarded ends the command before the editor sees any outcome, and the
    // boxes keep what was typed.
    if (!ui::guarded(this, [&] { result = StockEntryService(context_.session()).add(line); }))
        return false;
    // When the outcome is not accepted the boxes stay as they are, so the line can be corrected
    // and added again.
    if (!editor_.accept(this, result))
        return false;
    clearLine();
    // A grid showing one day is re-read for today, not for the day it showed; a grid showing all
    // days stays on all days.
    showLines(shownDay_.isValid() ? QDate::currentDate() : QDate());
    ad->setFocus();
    return true;
}

bool StokgirisFrm::removeLine()
{
    const auto current = liste->currentRow();
    // Without a current row nothing is asked.
    if (!current)
        return false;
    if (!ui::dialogs::ask(this, QStringLiteral("D I K K A T"),
                          QStringLiteral("Seçili Stok Giriş Hareketi Silinsin mi ?")))
        return false;
    core::Outcome result;
    if (!ui::guarded(this, [&] { result = StockEntryService(context_.session()).remove(current->integer("S_ID")); }))
        return false;
    // A refused delete, such as a row that is not a direct entry, is shown and the grid is left as
    // it is.
    if (!result.ok()) {
        ui::showRefusal(this, *result.refusal);
        return false;
    }
    // The grid is re-read for the view it had: the shown day, or all days when shownDay_ is
    // invalid.
    showLines(shownDay_);
    return true;
}

void StokgirisFrm::showAll()
{
    showLines(QDate());
}

void StokgirisFrm::showLines(const QDate& day)
{
    // The day is recorded before the read, so a failed read still leaves shownDay_ at the
    // requested view.
    shownDay_ = day;
    ui::BusyCursor busy;
    ui::guarded(this, [&] {
        const db::Query q = StockEntryService::linesQuery({{"tarih", day}});
        liste->setQuery(context_.session(), q.sql, q.params);
    });
}

void StokgirisFrm::clearLine()
{
    // Clearing the look-up's pick also makes a later itemLeft find no card, so stale card data
    // cannot refill the boxes.
    editor_.clear();
    ad->clearPick();
    kalan->clear();
}

}  // namespace documents
