/*
 * The document window for the lines of one transfer. `afterShow` takes the header number from the
 * open request, fills the department look-ups, the item look-up and the lines grid, and then
 * clears the entry boxes. The user picks an item by name or barcode and types a quantity in either
 * purchase or base units; TransferLineFigures fills the other quantity box and the value. "Kaydet"
 * gathers the boxes through `editor_` into the record that `TransferService::addLine` takes. After
 * a successful save the lines are read again and only the line boxes are emptied. A double-click
 * on a line asks for confirmation and deletes it. Each service call goes through `ui::guarded`.
 */
#include "production/transfer_detay_frm.h"

#include "core/window_names.h"
#include "inventory/stock_line_boxes.h"
#include "production/transfers.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace production {

namespace {

// Caption of the delete confirmation box.
const QString kCaption = QStringLiteral("D I K K A T ...");

// Makes a box uneditable and takes it out of focus and tabbing. It returns the same pointer so it
// can wrap `makeBox` in a single expression.
template <class Box>
Box* readOnly(Box* box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

}  // namespace

TransferDetayFrm::TransferDetayFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Transfer Detayları"));
    dbedtMD_ID = readOnly(ui::makeBox<QLineEdit>(this, "dbedtMD_ID"));
    tar = ui::makeBox<ui::DateBox>(this, "tar");
    // An empty date is allowed here; `saveLine` puts today's date in before writing.
    tar->setEmptyAllowed(true);
    saat = ui::makeBox<ui::TimeBox>(this, "saat");
    dep = ui::makeBox<ui::LookupBox>(this, "dep", 20);
    hdf = ui::makeBox<ui::LookupBox>(this, "hdf", 20);
    ad = ui::makeBox<ui::LookupBox>(this, "ad", 100);
    ad->setMinimumWidth(280);
    kod = ui::makeBox<QLineEdit>(this, "kod", 50);
    m_ed = ui::makeBox<ui::NumberBox>(this, "m_ed");
    b_ed = readOnly(ui::makeBox<QLineEdit>(this, "b_ed"));
    edtbmiktar = ui::makeBox<ui::NumberBox>(this, "edtbmiktar");
    edtolcu = readOnly(ui::makeBox<QLineEdit>(this, "edtolcu"));
    totaldegis = readOnly(ui::makeBox<ui::NumberBox>(this, "totaldegis"));
    f_ed = readOnly(ui::makeBox<ui::NumberBox>(this, "f_ed"));
    skodu = ui::makeBox<QLineEdit>(this, "skodu");
    grp = ui::makeBox<QLineEdit>(this, "grp");
    k_ed = ui::makeBox<ui::NumberBox>(this, "k_ed");
    // These hold values of the picked card that the user never types. They are filled and read
    // through `lineBoxes`. `skodu` is the code that `reloadStock` queries by and that the record
    // sends as StokKodu.
    for (QWidget* hidden : std::initializer_list<QWidget*>{skodu, grp, k_ed})
        hidden->hide();

    auto* head = new QGroupBox(this);
    QGridLayout* headBoxes =
        ui::captionedColumns(head, {{{"Transfer Nosu", dbedtMD_ID}, {"Işlem Tarihi", tar}, {"Saat", saat}},
                                    {{"Departman", dep}, {"Hedef Departman", hdf}}});
    dep->setMinimumWidth(200);
    hdf->setMinimumWidth(200);
    // Stretching a column past the last one sends the extra width to the right, so the boxes keep
    // their own widths.
    headBoxes->setColumnStretch(headBoxes->columnCount(), 1);
    head->setLayout(headBoxes);

    auto* entry = new QGroupBox(this);
    auto* grid = new QGridLayout(entry);
    // Puts the caption at `col` and the box from `col + 1` across `span` columns. For example,
    // "Stok Adı" puts the name box in columns 1–3 and "Barkod" puts the barcode box in columns
    // 5–6.
    const auto put = [&](int row, int col, const QString& caption, QWidget* box, int span = 1) {
        grid->addWidget(new QLabel(caption, entry), row, col);
        grid->addWidget(box, row, col + 1, 1, span);
    };
    put(0, 0, QStringLiteral("Stok Adı"), ad, 3);
    put(0, 4, QStringLiteral("Barkod"), kod, 2);
    put(1, 0, QStringLiteral("Ölçü"), m_ed);
    // `b_ed` and `edtolcu` sit without captions beside the quantity boxes, in columns 2 and 6.
    grid->addWidget(b_ed, 1, 2);
    put(1, 4, QStringLiteral("Birim"), edtbmiktar);
    grid->addWidget(edtolcu, 1, 6);
    put(2, 0, QStringLiteral("Tutar"), totaldegis);
    put(2, 4, QStringLiteral("Fiyat"), f_ed);

    toplam = new ui::DataGrid(this);
    toplam->setObjectName(QStringLiteral("toplam"));
    toplam->setTitle(QStringLiteral("Stok Durumu"));
    toplam->setColumns({{.field = "ADI", .caption = "Stok Adı", .width = 180},
                        {.field = "GRUP", .caption = "Grup"},
                        {.field = "department", .caption = "Department", .width = 120},
                        {.field = "kalan", .caption = "Kalan", .format = "#,##0.00"},
                        {.field = "AMBMIKTAR", .caption = "Birim"}});
    toplam->setMinimumHeight(120);

    oku = new ui::DataGrid(this);
    oku->setObjectName(QStringLiteral("oku"));
    oku->setTitle(QStringLiteral("Transfer Detayları"));
    oku->setColumns({{.field = "StokKodu", .caption = "StokKodu"},
                     {.field = "StokAdi", .caption = "StokAdi", .width = 170},
                     {.field = "Grup", .caption = "Grup"},
                     {.field = "department", .caption = "Depo"},
                     {.field = "hedef", .caption = "Hedef Depo"},
                     {.field = "Olcu", .caption = "Olcu"},
                     {.field = "Birim", .caption = "Birim"},
                     {.field = "BIRIMMIK", .caption = "B.Miktar", .format = "#,##0.###"},
                     {.field = "Adet", .caption = "Adet", .format = "#,##0.##"},
                     {.field = "Tutar", .caption = "Tutar", .format = "#,##0.00"},
                     {.field = "tarih", .caption = "Tarih", .format = "dd.MM.yyyy"},
                     {.field = "saat", .caption = "Saat"},
                     {.field = "emp", .caption = "Personel"},
                     {.field = "kayittar", .caption = "Islem Tarihi", .format = "dd.MM.yyyy"}});
    oku->addFooterSummary("Tutar", ui::SummaryKind::Sum, "#,##0.00");
    oku->setDoubleClickActivates(true);

    btnkaydet = ui::makeButton(this, "btnkaydet", QStringLiteral("&Kaydet"), 100);
    btnstok = ui::makeButton(this, "btnstok", QStringLiteral("&Stok Kartları"), 100);
    btndurum = ui::makeButton(this, "btndurum", QStringLiteral("Stok &Durum"), 100);
    btnyazdir = ui::makeButton(this, "btnyazdir", QStringLiteral("Yazdır"), 100);
    // "Kaydet" goes in the entry grid's last row, column 6, beside the price.
    grid->addWidget(btnkaydet, 2, 6);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnstok);
    buttons->addWidget(btndurum);
    buttons->addStretch(1);
    buttons->addWidget(btnyazdir);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(entry);
    layout->addWidget(toplam);
    layout->addWidget(oku, 1);
    layout->addLayout(buttons);

    ui::setTabOrder({tar, saat, dep, hdf, ad, kod, m_ed, edtbmiktar, btnkaydet});
    // Sets which boxes make up the record given to `addLine`. StokKodu comes from the hidden
    // `skodu` and not from the name box, so a name typed without a pick carries no code and
    // `addLine` refuses it.
    editor_ = ui::RecordEditor({{"tarih", tar, ui::FieldKind::Date, {}, true},
                                {"saat", saat, ui::FieldKind::Time, {}, true},
                                {"department", dep, ui::FieldKind::Text, {}, true},
                                {"hedef", hdf, ui::FieldKind::Text, {}, true},
                                {"StokKodu", skodu},
                                {"StokAdi", ad},
                                {"Adet", m_ed, ui::FieldKind::Number},
                                {"BIRIMMIK", edtbmiktar, ui::FieldKind::Number}});

    connect(ad, &ui::LookupBox::picked, this, &TransferDetayFrm::pickItem);
    // Leaving a non-empty name box reads the stock grid again for the code currently held in
    // `skodu`.
    connect(ad, &QLineEdit::editingFinished, this, [this] {
        if (!ad->text().isEmpty())
            reloadStock();
    });
    connect(kod, &QLineEdit::editingFinished, this, [this] { lineBoxes().pickByBarcode(); });
    // Leaving one quantity box fills the other quantity box and the value; see `purchaseLeft` and
    // `baseLeft`.
    connect(m_ed, &QLineEdit::editingFinished, this, &TransferDetayFrm::purchaseLeft);
    connect(edtbmiktar, &QLineEdit::editingFinished, this, &TransferDetayFrm::baseLeft);
    // The bool returned by `deleteLine` is not used by the signal.
    connect(oku, &ui::DataGrid::rowActivated, this, &TransferDetayFrm::deleteLine);
    connect(btnkaydet, &QPushButton::clicked, this, &TransferDetayFrm::saveLine);
    // The stock cards window is opened modal, and the items are read again afterwards so that card
    // changes reach the name box.
    connect(btnstok, &QPushButton::clicked, this, [this] {
        ui::windows().open(wn::stok_frm, {.modal = true, .caller = this});
        reloadItems();
    });
    connect(btndurum, &QPushButton::clicked, this,
            [this] { ui::windows().open(wn::stokkalan_frm, {.modal = true, .caller = this}); });
    connect(btnyazdir, &QPushButton::clicked, this, &TransferDetayFrm::print);
    resize(1040, 720);
}

// Builds a positional view over the line boxes, so the order must follow StockLineBoxes. This
// window has no boxes for two of its slots, so those are null.
inventory::StockLineBoxes TransferDetayFrm::lineBoxes() const
{
    return {ad, kod, nullptr, skodu, nullptr, grp, b_ed, edtolcu, m_ed, edtbmiktar, f_ed, totaldegis, k_ed};
}

// `toLongLong` gives 0 for an empty or non-numeric box.
qint64 TransferDetayFrm::header() const
{
    return dbedtMD_ID->text().toLongLong();
}

void TransferDetayFrm::afterShow(const ui::OpenRequest& request)
{
    // The key is shown even when there is no session, so the number is visible while everything
    // else stays unloaded.
    dbedtMD_ID->setText(request.key.toString());
    if (!context_.hasSession())
        return;
    ui::guarded(this, [&] {
        TransferService transfers(context_.session());
        // The departments are read once and the same rows are given to both look-ups.
        const auto rows = transfers.departments();
        dep->setRows(rows, QStringLiteral("DEPARTMENT"));
        hdf->setRows(rows, QStringLiteral("DEPARTMENT"));
        if (const auto h = transfers.header(header()))
            tar->setDate(h->date("tarih"));
    });
    reloadItems();
    reloadLines();
    // These are emptied after loading, so each opening starts with no department chosen even
    // though the look-ups hold their choices.
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{dep, hdf, kod, skodu, grp})
        box->clear();
    dep->clearPick();
    hdf->clearPick();
    clearLine();
    tar->setFocus();
}

void TransferDetayFrm::reloadItems()
{
    ui::guarded(this, [&] { ad->setRows(TransferService(context_.session()).items(), QStringLiteral("ADI")); });
}

void TransferDetayFrm::reloadLines()
{
    ui::guarded(this, [&] { oku->setRows(TransferService(context_.session()).lines(header())); });
}

void TransferDetayFrm::reloadStock()
{
    // The stock grid is only a help: a failure just leaves it empty.
    try {
        // Any database failure empties the grid instead of reporting an error.
        toplam->setRows(db::select(context_.session(), TransferService::stockQuery({{"kod", skodu->text()}})));
    } catch (const db::Error&) {
        toplam->clear();
    }
}

void TransferDetayFrm::pickItem(const db::Row& row)
{
    // Fills the line boxes from the picked card, using the card's AFIYAT as the price.
    lineBoxes().fill(row, row.number("AFIYAT"));
    reloadStock();
}

void TransferDetayFrm::purchaseLeft()
{
    const auto q = m_ed->number();
    const auto factor = lineBoxes().factor();
    // A missing quantity, a quantity of 0 or no factor leaves the other boxes as they are. For
    // example, quantity 3 with factor 12 and price 2.5 gives base 36 and value 7.5.
    if (!q || *q == 0 || !factor)
        return;
    const auto f = TransferLineFigures::fromPurchase(*q, *factor, f_ed->value());
    edtbmiktar->setValue(f.base);
    totaldegis->setValue(f.amount);
}

void TransferDetayFrm::baseLeft()
{
    const auto b = edtbmiktar->number();
    const auto factor = lineBoxes().factor();
    // A factor of 0 is refused here as well because the base is divided by it. For example, base
    // 30 with factor 12 and price 2.5 gives quantity 2.5 and value 6.25.
    if (!b || *b == 0 || !factor || *factor == 0)
        return;
    const auto f = TransferLineFigures::fromBase(*b, *factor, f_ed->value());
    m_ed->setValue(f.purchase);
    totaldegis->setValue(f.amount);
}

// Fills in figures from the box that still has focus. This matters when Alt+K saves while the
// cursor is still in a quantity box, because `editingFinished` has not fired yet.
void TransferDetayFrm::finishTyping()
{
    if (focusWidget() == m_ed)
        purchaseLeft();
    else if (focusWidget() == edtbmiktar)
        baseLeft();
}

void TransferDetayFrm::clearLine()
{
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{ad, kod, skodu, grp, b_ed, edtolcu})
        box->clear();
    for (ui::NumberBox* box : {m_ed, edtbmiktar, f_ed, totaldegis, k_ed})
        box->clear();
    ad->clearPick();
    toplam->clear();
}

bool TransferDetayFrm::saveLine()
{
    // This runs first so that the record collected below holds the figures that were just
    // computed.
    finishTyping();
    TransferService transfers(context_.session());
    if (!tar->value().isValid())
        tar->setDate(QDate::currentDate());
    // The box is given the time the line will carry, so a 00:00:00 box shows the current time that
    // is actually written.
    saat->setTime(transfers.lineTime(saat->time()));
    core::Outcome result;
    if (!ui::guarded(this, [&] { result = transfers.addLine(header(), context_.currentUser(), editor_.collect()); }))
        return false;
    // `accept` deals with a refused outcome; the boxes keep their contents in that case.
    if (!editor_.accept(this, result))
        return false;
    reloadLines();
    // Lines come back ordered by T_ID, so the last row is the line just written.
    oku->setCurrentPosition(oku->rowCount() - 1);
    // Only the line boxes are cleared; the header's date, time and departments stay for the next
    // line.
    clearLine();
    ad->setFocus();
    return true;
}

bool TransferDetayFrm::deleteLine(int position)
{
    const qint64 id = oku->valueAt(position, QStringLiteral("T_ID")).toLongLong();
    // An empty grid or an empty row yields T_ID 0, which deletes nothing.
    if (id == 0)
        return false;
    if (!ui::dialogs::ask(this, kCaption, QStringLiteral("Seçili Kaydı Silmek İstediğinize Emin misiniz ? "),
                          ui::Icon::Information))
        return false;
    if (!ui::guarded(this, [&] { TransferService(context_.session()).deleteLine(id); }))
        return false;
    reloadLines();
    return true;
}

void TransferDetayFrm::print()
{
    // The report uses the same query and header number as the lines grid.
    const QVariantMap params{{"transnum", header()}};
    ui::printReport(this, {.owner = wn::transfer_detay_frm,
                           .dataset = kTransferLinesDataset,
                           .reportTemplate = QStringLiteral("report12"),
                           .query = TransferService::linesQuery(params),
                           .params = params});
}

}  // namespace production
