/*
 * Builds the window that enters the lines of one waste document, whose number arrives as the open
 * request's key and is kept in the hidden S_ID box. The stock-line helper fills the item boxes
 * when an item is picked from `ad` or found by barcode, and each line box's leave handler keeps
 * quantity, base quantity, price and amount consistent through WasteLineFigures. "&Ekle" gathers
 * the boxes into a record through editor_ and passes it to WasteService::addLine, which writes the
 * line and its ledger row at once. The grid is then reloaded from the database, so it shows only
 * what was actually written.
 */
#include "inventory/zayidetay_frm.h"

#include "inventory/stock_line_boxes.h"
#include "inventory/waste.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace inventory {

namespace {

// Display-only box: it cannot be typed into and Tab and clicks skip it, so only code fills it.
QLineEdit* readOnlyBox(QWidget* parent, const char* name)
{
    auto* box = ui::makeBox<QLineEdit>(parent, name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

}  // namespace

ZayidetayFrm::ZayidetayFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Zayi Tüketim Giriş Detay Değişiklik"));
    tar = ui::makeBox<ui::DateBox>(this, "tar");
    saat = ui::makeBox<ui::TimeBox>(this, "saat");
    tur = ui::makeBox<QComboBox>(this, "tur");
    tur->addItems(wasteKinds());
    // Starts with no kind chosen, so a line cannot be added until the user picks one; WasteService
    // refuses an empty kind.
    tur->setCurrentIndex(-1);
    depa = ui::makeBox<ui::LookupBox>(this, "depa", 20);
    // Holds the document number taken from the open request in afterShow; number() reads it for
    // every query and write, so it must be set before any of them.
    S_ID = ui::makeBox<QLineEdit>(this, "S_ID");
    S_ID->hide();

    ad = ui::makeBox<ui::LookupBox>(this, "ad", 100);
    ad->setMinimumWidth(260);
    kod = ui::makeBox<QLineEdit>(this, "kod", 50);
    s_ed = readOnlyBox(this, "s_ed");
    ad_ed = readOnlyBox(this, "ad_ed");
    m_ed = ui::makeBox<ui::NumberBox>(this, "m_ed");
    b_ed = readOnlyBox(this, "b_ed");
    edtbmiktar = ui::makeBox<ui::NumberBox>(this, "edtbmiktar");
    edtolcu = readOnlyBox(this, "edtolcu");
    totaldegis = ui::makeBox<ui::NumberBox>(this, "totaldegis");
    f_ed = ui::makeBox<ui::NumberBox>(this, "f_ed");
    // The hidden boxes k_ed (VAT rate, integer) and edtesgr (group) exist only so that editor_ can
    // carry Kdv and Grup into the line record.
    k_ed = ui::makeBox<ui::NumberBox>(this, "k_ed");
    k_ed->setKind(ui::NumberBox::Kind::Integer);
    k_ed->hide();
    edtesgr = ui::makeBox<QLineEdit>(this, "edtesgr");
    edtesgr->hide();
    ack = ui::makeBox<QLineEdit>(this, "ack", 50);
    barkodlu = new QCheckBox(QStringLiteral("Barkodlu Giriş"), this);
    barkodlu->setObjectName(QStringLiteral("barkodlu"));
    btnekle = ui::makeButton(this, "btnekle", QStringLiteral("&Ekle"), 90);

    auto* header = new QGroupBox(this);
    QGridLayout* headerBoxes =
        ui::captionedColumns(header, {{{"Işlem Tarihi", tar}, {"Saat", saat}}, {{"İşlem", tur}, {"Depo", depa}}});
    tur->setMinimumWidth(160);
    depa->setMinimumWidth(200);
    headerBoxes->setColumnStretch(headerBoxes->columnCount(), 1);
    header->setLayout(headerBoxes);
    auto* entry = new QGroupBox(this);
    auto* grid = new QGridLayout(entry);
    const auto put = [&](int row, int col, const QString& caption, QWidget* box, int span = 1) {
        grid->addWidget(new QLabel(caption, entry), row, col);
        grid->addWidget(box, row, col + 1, 1, span);
    };
    put(0, 0, QStringLiteral("Stok Seç"), ad, 3);
    put(0, 4, QStringLiteral("Barkod"), kod);
    grid->addWidget(barkodlu, 0, 6);
    put(1, 0, QStringLiteral("S. Kodu/Adı"), s_ed);
    grid->addWidget(ad_ed, 1, 2, 1, 2);
    put(2, 0, QStringLiteral("Ölçü"), m_ed);
    grid->addWidget(b_ed, 2, 2);
    put(2, 4, QStringLiteral("Birim"), edtbmiktar);
    grid->addWidget(edtolcu, 2, 6);
    put(3, 0, QStringLiteral("Fiyat"), f_ed);
    put(3, 4, QStringLiteral("Tutar"), totaldegis);
    put(4, 0, QStringLiteral("Not"), ack, 3);
    grid->addWidget(btnekle, 4, 6);

    detay = new ui::DataGrid(this);
    detay->setObjectName(QStringLiteral("detay"));
    detay->setTitle(QStringLiteral("Zayi Tüketim Detay"));
    detay->setColumns({{.field = "StokKodu", .caption = "StokKodu"},
                       {.field = "StokAdi", .caption = "StokAdi", .width = 160},
                       {.field = "Grup", .caption = "Grup"},
                       {.field = "department", .caption = "department"},
                       {.field = "Olcu", .caption = "Olcu"},
                       {.field = "Birim", .caption = "Birim"},
                       {.field = "Adet", .caption = "Adet", .format = "#,##0.###"},
                       {.field = "Zayi", .caption = "Zayi", .format = "#,##0.###"},
                       {.field = "tuketim", .caption = "tuketim", .visible = false},
                       {.field = "tarih", .caption = "tarih", .format = "dd.MM.yyyy"},
                       {.field = "saat", .caption = "saat"},
                       {.field = "Fiyat", .caption = "Fiyat", .format = "#,##0.00"},
                       {.field = "Tutar", .caption = "Tutar", .format = "#,##0.00"},
                       {.field = "Islem", .caption = "Islem"},
                       {.field = "ack", .caption = "Not"},
                       {.field = "kayittar", .caption = "kayittar", .format = "dd.MM.yyyy"}});
    detay->addFooterSummary("Tutar", ui::SummaryKind::Sum, "#,##0.00");
    btnsil = ui::makeButton(this, "btnsil", QStringLiteral("Kayıt Si&l"), 100);
    btnstok = ui::makeButton(this, "btnstok", QStringLiteral("&Stok Kartları"), 100);
    btntamam = ui::makeButton(this, "btntamam", QStringLiteral("&Tamam"), 100);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnsil);
    buttons->addWidget(btnstok);
    buttons->addStretch(1);
    buttons->addWidget(btntamam);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(entry);
    layout->addWidget(detay, 1);
    layout->addLayout(buttons);

    ui::setTabOrder({tar, saat, tur, depa, ad, kod, m_ed, edtbmiktar, f_ed, totaldegis, ack, btnekle});
    // Maps each record field named in WasteService::addLine to its box; collect() builds the line
    // record from these boxes, and clear() empties them after a line is added.
    editor_ = ui::RecordEditor({{"tarih", tar, ui::FieldKind::Date, {}, true},
                                {"saat", saat, ui::FieldKind::Time, {}, true},
                                {"Islem", tur, ui::FieldKind::Choice, {}, true},
                                {"department", depa, ui::FieldKind::Text, {}, true},
                                {"StokKodu", s_ed},
                                {"StokAdi", ad_ed},
                                {"Grup", edtesgr},
                                {"Birim", b_ed},
                                {"Olcu", edtolcu},
                                {"Adet", m_ed, ui::FieldKind::Number},
                                {"BIRIMMIK", edtbmiktar, ui::FieldKind::Number},
                                {"Tutar", totaldegis, ui::FieldKind::Number},
                                {"Fiyat", f_ed, ui::FieldKind::Number},
                                {"Kdv", k_ed, ui::FieldKind::Number},
                                {"ack", ack, ui::FieldKind::Text, {}, true}});

    connect(ad, &ui::LookupBox::picked, this, &ZayidetayFrm::pickItem);
    connect(kod, &QLineEdit::editingFinished, this, &ZayidetayFrm::barcodeLeft);
    connect(m_ed, &QLineEdit::editingFinished, this, &ZayidetayFrm::purchaseLeft);
    connect(edtbmiktar, &QLineEdit::editingFinished, this, &ZayidetayFrm::baseLeft);
    connect(totaldegis, &QLineEdit::editingFinished, this, &ZayidetayFrm::amountLeft);
    connect(f_ed, &QLineEdit::editingFinished, this, &ZayidetayFrm::priceLeft);
    connect(barkodlu, &QCheckBox::toggled, this, &ZayidetayFrm::focusEntry);
    connect(btnekle, &QPushButton::clicked, this, &ZayidetayFrm::addLine);
    connect(btnsil, &QPushButton::clicked, this, &ZayidetayFrm::deleteLine);
    connect(btnstok, &QPushButton::clicked, this, &ZayidetayFrm::openStockCards);
    connect(btntamam, &QPushButton::clicked, this, &QWidget::close);
    resize(1000, 680);
}

QString ZayidetayFrm::number() const
{
    return S_ID->text();
}

void ZayidetayFrm::afterShow(const ui::OpenRequest& request)
{
    S_ID->setText(request.key.toString());
    // Without a session the number is still kept, but the item, department and line lists stay
    // empty.
    if (!context_.hasSession())
        return;
    reloadItems();
    ui::guarded(this, [&] {
        WasteService waste(context_.session());
        depa->setRows(waste.departments(), QStringLiteral("DEPARTMENT"));
        // The document's date is the default for new lines; if no header matches the number, the
        // date box keeps its value.
        if (const auto h = waste.header(number()))
            tar->setDate(h->date("tarih"));
    });
    reloadLines();
    barkodlu->setChecked(false);
    tar->setFocus();
}

void ZayidetayFrm::reloadItems()
{
    ui::guarded(this, [&] { ad->setRows(WasteService(context_.session()).items(), QStringLiteral("ADI")); });
}

void ZayidetayFrm::reloadLines()
{
    ui::guarded(this, [&] { detay->setRows(WasteService(context_.session()).lines(number())); });
}

double ZayidetayFrm::factor() const
{
    // Returns 0 when no factor is known, which makes purchaseLeft and baseLeft skip their work
    // rather than divide by or multiply with a missing factor.
    return StockLineBoxes::of(this).factor().value_or(0);
}

void ZayidetayFrm::pickItem(const db::Row& row)
{
    // The proposed price is the net purchase price; for AFIYAT 118 and KDV 18 it is 118 / 1.18 =
    // 100.00.
    StockLineBoxes::of(this).fill(row, wasteNetPrice(row.number("AFIYAT"), row.number("KDV")));
}

void ZayidetayFrm::barcodeLeft()
{
    StockLineBoxes::of(this).pickByBarcode();
}

void ZayidetayFrm::purchaseLeft()
{
    const auto q = m_ed->number();
    // An empty or zero quantity, or an item without a factor, leaves the other boxes as they are.
    if (!q || *q == 0 || factor() == 0)
        return;
    // With 2 purchase units, factor 12 and price 5: base 24 and amount 10. The price box is not
    // changed.
    const auto f = WasteLineFigures::fromPurchase(*q, factor(), f_ed->value());
    edtbmiktar->setValue(f.base);
    totaldegis->setValue(f.amount);
}

void ZayidetayFrm::baseLeft()
{
    const auto b = edtbmiktar->number();
    if (!b || *b == 0 || factor() == 0)
        return;
    // With base 24 and factor 12 the purchase quantity becomes 2, and the amount is the price
    // times 2.
    const auto f = WasteLineFigures::fromBase(*b, factor(), f_ed->value());
    m_ed->setValue(f.purchase);
    totaldegis->setValue(f.amount);
}

void ZayidetayFrm::amountLeft()
{
    const auto amount = totaldegis->number();
    const auto q = m_ed->number();
    // Needs a quantity other than zero, since the price is amount / quantity; amount 10 over 4
    // units gives 2.5.
    if (!amount || !q || *q == 0)
        return;
    f_ed->setValue(wasteFourDecimals(*amount / *q));
}

void ZayidetayFrm::priceLeft()
{
    const auto price = f_ed->number();
    const auto q = m_ed->number();
    // Unlike the other handlers, a zero quantity is not refused here; it simply gives an amount of
    // 0. Only the amount changes, never the quantities.
    if (!price || !q)
        return;
    totaldegis->setValue(wasteFourDecimals(*price * *q));
}

void ZayidetayFrm::finishTyping()
{
    QWidget* focused = focusWidget();
    // Only the focused box's handler runs, because the other boxes already ran theirs when the
    // focus left them.
    if (focused == m_ed)
        purchaseLeft();
    else if (focused == edtbmiktar)
        baseLeft();
    else if (focused == totaldegis)
        amountLeft();
    else if (focused == f_ed)
        priceLeft();
}

void ZayidetayFrm::focusEntry()
{
    StockLineBoxes::of(this).focusEntry();
}

bool ZayidetayFrm::addLine()
{
    // Runs first so that a value still being typed updates the other figures before the record is
    // collected.
    finishTyping();
    WasteService waste(context_.session());
    // The time is written back into the box before collect(), so the record and the box show the
    // same time.
    saat->setTime(waste.lineTime(saat->time()));
    core::Outcome result;
    if (!ui::guarded(this, [&] { result = waste.addLine(number(), context_.currentUser(), editor_.collect()); }))
        return false;
    // On a refusal editor_ reports it and the typed values stay in place, so the user can correct
    // them and add again.
    if (!editor_.accept(this, result))
        return false;
    reloadLines();
    // Puts the cursor on the last grid row after reloading from the database.
    detay->setCurrentPosition(detay->rowCount() - 1);
    // Only the entry boxes are emptied; the header choices stay for the next line, and the item
    // box loses both its text and its picked row.
    editor_.clear();
    ad->clear();
    ad->clearPick();
    kod->clear();
    // Reloads the item list and returns the focus to entry for the next line.
    reloadItems();
    focusEntry();
    return true;
}

bool ZayidetayFrm::deleteLine()
{
    const auto row = detay->currentRow();
    // The question is asked before the selection is checked, so with no row selected the answer
    // has no effect and the method returns false.
    if (!ui::dialogs::ask(this, kWasteCaption, QStringLiteral("Seçili Kaydı Silmek İstediğinize Emin misiniz ? "),
                          ui::Icon::Information))
        return false;
    if (!row)
        return false;
    // Z_ID is the key that deleteLine uses to remove the line and the ledger row carrying the same
    // id.
    const qint64 id = row->integer("Z_ID");
    if (!ui::guarded(this, [&] { WasteService(context_.session()).deleteLine(id); }))
        return false;
    reloadLines();
    return true;
}

void ZayidetayFrm::openStockCards()
{
    // The stock card window is opened modal with this window as its caller; the item list is
    // reloaded afterwards so that cards added or changed there appear in the item box.
    ui::windows().open(wn::stok_frm, {.modal = true, .caller = this});
    reloadItems();
}

}  // namespace inventory
