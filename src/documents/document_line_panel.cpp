/*
 * Builds the line-entry box of the document windows and keeps its figures consistent. The free
 * functions work on an inventory::StockLineBoxes view. When the quantity, base amount, price or
 * total box is left, they recompute the other figures from the factor. The panel places its boxes
 * according to a LineLayout and connects each figure box to those functions. Picking a stock item
 * fills the line with the card's price net of VAT. fields() gives the boxes under their line
 * columns, clearLine and showTakenBack reset or refill them, and finishTyping runs the pending
 * recompute for the box still being typed in.
 */
#include "documents/document_line_panel.h"

#include "documents/line_figures.h"
#include "inventory/stock_line_boxes.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/lookup_box.h"

#include <QCheckBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace documents {

// Used for boxes that only display what a pick or a scan filled in; read-only and without focus,
// they are skipped by tabbing.
QLineEdit* makeShownBox(QWidget* parent, const char* name)
{
    auto* box = ui::makeBox<QLineEdit>(parent, name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

void quantityLeft(const inventory::StockLineBoxes& b)
{
    const auto q = b.m_ed->number();
    const auto f = b.factor();
    // Nothing happens without a quantity or a factor, or with a zero quantity. A zero factor is
    // still passed on here, unlike in baseLeft.
    if (!q || *q == 0 || !f)
        return;
    // The current price is used as typed, so a new quantity moves both the base amount and the
    // total.
    const LineBoxes figures = LineBoxes::fromQuantity(*q, *f, b.f_ed->value());
    b.edtbmiktar->setValue(figures.base);
    b.totaldegis->setValue(figures.total);
}

void baseLeft(const inventory::StockLineBoxes& b)
{
    const auto m = b.edtbmiktar->number();
    const auto f = b.factor();
    // Unlike quantityLeft, a zero factor is refused here as well.
    if (!m || *m == 0 || !f || *f == 0)
        return;
    const LineBoxes figures = LineBoxes::fromBase(*m, *f, b.f_ed->value());
    b.m_ed->setValue(figures.quantity);
    b.totaldegis->setValue(figures.total);
}

void priceLeft(const inventory::StockLineBoxes& b)
{
    const auto p = b.f_ed->number();
    const auto q = b.m_ed->number();
    if (!p || !q)
        return;
    // The factor is passed as 0 and only the total is used, so changing the price never touches
    // the base amount. A zero price or quantity is still accepted.
    b.totaldegis->setValue(LineBoxes::fromQuantity(*q, 0, *p).total);
}

void totalLeft(const inventory::StockLineBoxes& b)
{
    const auto t = b.totaldegis->number();
    const auto q = b.m_ed->number();
    // A zero quantity is refused, so the price is never derived from a total alone.
    if (!t || !q || *q == 0)
        return;
    b.f_ed->setValue(priceForTotal(*t, *q));
}

QList<ui::RecordField> stockLineFields(const inventory::StockLineBoxes& b)
{
    using ui::FieldKind;
    // The look-up box ad is stored as "item", alongside the shown code and name.
    return {{"item", b.ad},
            {"StokKodu", b.s_ed},
            {"StokAdi", b.ad_ed},
            {"Grup", b.edtesgr},
            {"Birim", b.b_ed},
            {"Olcu", b.edtolcu},
            {"Adet", b.m_ed, FieldKind::Number},
            {"BIRIMMIK", b.edtbmiktar, FieldKind::Number},
            {"Fiyat", b.f_ed, FieldKind::Number},
            {"Tutar", b.totaldegis, FieldKind::Number},
            {"Kdv", b.k_ed, FieldKind::Number}};
}

namespace {

ui::NumberBox* numberBox(QWidget* parent, const char* name, ui::NumberBox::Kind kind, int maxLength = 0)
{
    auto* box = ui::makeBox<ui::NumberBox>(parent, name, maxLength);
    box->setKind(kind);
    return box;
}

}  // namespace

DocumentLinePanel::DocumentLinePanel(QWidget* parent) : DocumentLinePanel(LineLayout{}, parent) {}

DocumentLinePanel::DocumentLinePanel(const LineLayout& layout, QWidget* parent) : QGroupBox(parent), layout_(layout)
{
    using Kind = ui::NumberBox::Kind;
    ad = ui::makeBox<ui::LookupBox>(this, "ad", 100);
    ad->setMinimumWidth(260);
    kod = ui::makeBox<QLineEdit>(this, "kod", 50);
    barkodlu = new QCheckBox(QStringLiteral("Barkodlu Giriş"), this);
    barkodlu->setObjectName(QStringLiteral("barkodlu"));
    s_ed = makeShownBox(this, "s_ed");
    ad_ed = makeShownBox(this, "ad_ed");
    m_ed = numberBox(this, "m_ed", Kind::Decimal);
    b_ed = makeShownBox(this, "b_ed");
    edtbmiktar = numberBox(this, "edtbmiktar", Kind::Decimal);
    edtolcu = makeShownBox(this, "edtolcu");
    f_ed = numberBox(this, "f_ed", Kind::Decimal);
    totaldegis = numberBox(this, "totaldegis", Kind::Decimal);
    k_ed = numberBox(this, "k_ed", Kind::Integer);
    // Whole rates: the discount columns hold integers.
    isk1 = numberBox(this, "isk1", Kind::Integer, 2);
    isk2 = numberBox(this, "isk2", Kind::Integer, 2);
    deposec = ui::makeBox<ui::LookupBox>(this, "deposec", 20);
    kdvdahil = new QCheckBox(QStringLiteral("Kdv Dahil"), this);
    kdvdahil->setObjectName(QStringLiteral("kdvdahil"));
    fiyatguncelleme = new QCheckBox(QStringLiteral("Alış Fiyatı Güncelleme"), this);
    fiyatguncelleme->setObjectName(QStringLiteral("fiyatguncelleme"));
    edtesgr = ui::makeBox<QLineEdit>(this, "edtesgr");
    edtesgr->hide();
    btnekle = ui::makeButton(this, "btnekle", QStringLiteral("&Ekle F5"), 100);
    // The sale-price button exists only on sale lines; elsewhere it stays nullptr, which is
    // checked further down.
    if (layout_.sale)
        btnsfiyat = ui::makeButton(this, "btnsfiyat", QStringLiteral("S.Fiyat F1"), 100);

    auto* grid = new QGridLayout(this);
    // Each caption goes in the given column and its box in the next one, spanning span columns.
    const auto put = [&](int row, int col, const QString& caption, QWidget* box, int span = 1) {
        grid->addWidget(new QLabel(caption, this), row, col);
        grid->addWidget(box, row, col + 1, 1, span);
    };
    put(0, 0, QStringLiteral("Stok Seç"), ad, 3);
    // Without barcode entry, the barcode box and its check box are hidden but still created, so
    // other code can use them without null checks.
    if (layout_.barcode) {
        put(0, 4, QStringLiteral("Barkod"), kod);
        grid->addWidget(barkodlu, 0, 6, 1, 2);
    } else {
        kod->hide();
        barkodlu->hide();
    }
    // The code and the name get either a caption each or one shared caption, with the name
    // spanning two columns.
    if (layout_.codeAndNameCaptions) {
        put(1, 0, QStringLiteral("Stok Kodu"), s_ed);
        grid->addWidget(new QLabel(QStringLiteral("Stok Adı"), this), 1, 2);
        grid->addWidget(ad_ed, 1, 3);
    } else {
        put(1, 0, QStringLiteral("S. Kodu/Adı"), s_ed);
        grid->addWidget(ad_ed, 1, 2, 1, 2);
    }
    if (layout_.department)
        put(1, 4, QStringLiteral("Depo"), deposec);
    else
        deposec->hide();
    put(2, 0, QStringLiteral("Adet"), m_ed);
    grid->addWidget(b_ed, 2, 2);
    put(2, 4, QStringLiteral("Miktar"), edtbmiktar);
    grid->addWidget(edtolcu, 2, 6);
    put(3, 0, QStringLiteral("Fiyat"), f_ed);
    put(3, 2, QStringLiteral("Tutar"), totaldegis);
    put(3, 4, QStringLiteral("Kdv%"), k_ed);
    put(4, 0, QStringLiteral("Isk1%"), isk1);
    put(4, 2, QStringLiteral("Isk2%"), isk2);
    if (layout_.vatIncluded)
        grid->addWidget(kdvdahil, 4, 4, 1, 2);
    else
        kdvdahil->hide();
    if (layout_.keepCardPrice)
        grid->addWidget(fiyatguncelleme, 4, 6, 1, 2);
    else
        fiyatguncelleme->hide();
    grid->addWidget(btnekle, 3, 7);
    if (btnsfiyat) {
        grid->addWidget(btnsfiyat, 2, 7);
        connect(btnsfiyat, &QPushButton::clicked, this, &DocumentLinePanel::salePriceRequested);
    }
    // Only column 3, which holds the item look-up and the name, takes the spare width.
    grid->setColumnStretch(3, 1);

    connect(ad, &ui::LookupBox::picked, this, &DocumentLinePanel::pickItem);
    connect(kod, &QLineEdit::editingFinished, this, &DocumentLinePanel::barcodeLeft);
    connect(m_ed, &QLineEdit::editingFinished, this, &DocumentLinePanel::quantityLeft);
    connect(edtbmiktar, &QLineEdit::editingFinished, this, &DocumentLinePanel::baseLeft);
    connect(f_ed, &QLineEdit::editingFinished, this, &DocumentLinePanel::priceLeft);
    connect(totaldegis, &QLineEdit::editingFinished, this, &DocumentLinePanel::totalLeft);
    // textEdited fires only on user typing, not on setValue, so totalTyped_ marks a total the user
    // typed in. clearLine, pickItem and setPriceTerms reset it.
    connect(totaldegis, &QLineEdit::textEdited, this, [this] { totalTyped_ = true; });
    // Toggling barcode entry moves the focus to the box entries now start from.
    connect(barkodlu, &QCheckBox::toggled, this, &DocumentLinePanel::focusEntry);
    connect(btnekle, &QPushButton::clicked, this, &DocumentLinePanel::addRequested);
}

QList<ui::RecordField> DocumentLinePanel::fields() const
{
    using ui::FieldKind;
    QList<ui::RecordField> f = stockLineFields(inventory::StockLineBoxes::of(this));
    f += QList<ui::RecordField>{
        {"ISKONTO1", isk1, FieldKind::Number}, {"ISKONTO2", isk2, FieldKind::Number}, {"lineDepartment", deposec}};
    // The VAT-included and keep-card-price flags are stored only where their check boxes are
    // shown.
    if (layout_.vatIncluded)
        f.append({"vatIncluded", kdvdahil, FieldKind::Flag});
    if (layout_.keepCardPrice)
        f.append({"keepCardPrice", fiyatguncelleme, FieldKind::Flag});
    return f;
}

void DocumentLinePanel::setItems(db::RowSet items)
{
    // Only sale lines complete barcodes. Blank barcodes are skipped, and duplicates are dropped so
    // each one is offered once.
    if (layout_.sale) {
        QStringList barcodes;
        for (const db::Row& r : items)
            if (const QString b = r.text(QStringLiteral("BARKOD")).trimmed(); !b.isEmpty())
                barcodes << b;
        barcodes.removeDuplicates();
        auto* completer = new QCompleter(barcodes, kod);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        // The old completer, a child of kod, is deleted, so each reload of the items does not
        // leave one behind. On the first call it is nullptr.
        delete kod->completer();
        kod->setCompleter(completer);
    }
    // The rows are moved into the look-up only after the barcode pass has read them.
    ad->setRows(std::move(items), QStringLiteral("ADI"));
}

std::optional<db::Row> DocumentLinePanel::namedItem() const
{
    const QString name = ad->text().trimmed();
    if (name.isEmpty())
        return std::nullopt;
    // Matching uses the trimmed ADI and exact case; the first matching row wins, and an empty name
    // matches nothing.
    for (const db::Row& r : ad->rows())
        if (r.text(QStringLiteral("ADI")).trimmed() == name)
            return r;
    return std::nullopt;
}

bool DocumentLinePanel::applySalePrice(double listPrice, std::optional<double> vatRate, double discount1,
                                       double discount2)
{
    const auto item = namedItem();
    // Returns false, with no box changed, when the typed name names no listed item.
    if (!item)
        return false;
    const double rate = saleVatRate(vatRate);
    const double price = pickedSalePrice(listPrice, rate);
    inventory::StockLineBoxes::of(this).fill(*item, price);
    // The line is set to a quantity of 1 at the picked price.
    setPriceTerms(price, rate, discount1, discount2);
    return true;
}

void DocumentLinePanel::setDepartments(db::RowSet departments)
{
    deposec->setRows(std::move(departments), QStringLiteral("DEPARTMENT"));
}

void DocumentLinePanel::clearLine()
{
    // The casts give every entry the type QLineEdit*, so the look-ups and number boxes can be
    // cleared in one list.
    for (QLineEdit* box :
         {static_cast<QLineEdit*>(ad), kod, s_ed, ad_ed, static_cast<QLineEdit*>(m_ed), b_ed,
          static_cast<QLineEdit*>(edtbmiktar), edtolcu, static_cast<QLineEdit*>(f_ed),
          static_cast<QLineEdit*>(totaldegis), static_cast<QLineEdit*>(k_ed), static_cast<QLineEdit*>(isk1),
          static_cast<QLineEdit*>(isk2), static_cast<QLineEdit*>(deposec), edtesgr})
        box->clear();
    // Clearing the text alone does not forget the picked row, so the pick is cleared too.
    ad->clearPick();
    deposec->clearPick();
    kdvdahil->setChecked(false);
    fiyatguncelleme->setChecked(false);
    totalTyped_ = false;
}

void DocumentLinePanel::showTakenBack(const core::Record& r)
{
    // Clearing first means any figure the record lacks shows as empty rather than keeping the
    // previous line's value.
    clearLine();
    s_ed->setText(r.text("StokKodu"));
    ad_ed->setText(r.text("StokAdi"));
    // The look-up shows the stored name, so namedItem can find the item again.
    ad->setText(r.text("StokAdi"));
    edtesgr->setText(r.text("Grup"));
    b_ed->setText(r.text("Birim"));
    edtolcu->setText(r.text("Olcu"));
    deposec->setText(r.text("lineDepartment"));
    const auto put = [&](ui::NumberBox* box, const char* column) {
        // Only figures the record holds are set; a missing one leaves its box empty.
        if (const auto v = r.number(QString::fromLatin1(column)))
            box->setValue(*v);
    };
    put(m_ed, "Adet");
    put(edtbmiktar, "BIRIMMIK");
    put(f_ed, "Fiyat");
    put(totaldegis, "Tutar");
    put(k_ed, "Kdv");
    put(isk1, "ISKONTO1");
    put(isk2, "ISKONTO2");
    // The focus goes to the quantity, the usual figure to change on a line taken back.
    m_ed->setFocus();
}

void DocumentLinePanel::focusEntry()
{
    inventory::StockLineBoxes::of(this).focusEntry();
}

void DocumentLinePanel::pickItem(const db::Row& row)
{
    // The discount rates of a previous item are cleared before the new one is filled in.
    isk1->clear();
    isk2->clear();
    // The card's price includes VAT; the line takes it without.
    if (layout_.sale) {
        // A card with no KDV passes no rate, leaving the choice to saleVatRate. The rate it
        // returns is shown, and both discounts are set to 0.
        const double rate = saleVatRate(row.isNull(QStringLiteral("KDV")) ? std::nullopt
                                                                         : std::optional(row.number("KDV")));
        inventory::StockLineBoxes::of(this).fill(row, netSalePrice(row.number("SFIYAT"), rate));
        k_ed->setValue(rate);
        isk1->setValue(0);
        isk2->setValue(0);
    } else {
        // On purchases the card's buying price is taken net of the card's KDV. The VAT box is not
        // set here.
        inventory::StockLineBoxes::of(this).fill(row, netPurchasePrice(row.number("AFIYAT"), row.number("KDV")));
    }
    totalTyped_ = false;
    // The signal is sent only after the boxes hold the new item's figures.
    Q_EMIT itemPicked(row);
}

void DocumentLinePanel::setPriceTerms(double price, double vatRate, double discount1, double discount2)
{
    // Setting the quantity to 1 and calling quantityLeft derives the base amount from the factor.
    // The total that call computes from the old price is then overwritten, because with a quantity
    // of 1 the total equals the price.
    m_ed->setValue(1);
    quantityLeft();
    f_ed->setValue(price);
    totaldegis->setValue(price);
    k_ed->setValue(vatRate);
    isk1->setValue(discount1);
    isk2->setValue(discount2);
    totalTyped_ = false;
}

void DocumentLinePanel::barcodeLeft()
{
    inventory::StockLineBoxes::of(this).pickByBarcode();
}

std::optional<double> DocumentLinePanel::factor() const
{
    return inventory::StockLineBoxes::of(this).factor();
}

void DocumentLinePanel::quantityLeft()
{
    documents::quantityLeft(inventory::StockLineBoxes::of(this));
}

void DocumentLinePanel::baseLeft()
{
    documents::baseLeft(inventory::StockLineBoxes::of(this));
}

void DocumentLinePanel::priceLeft()
{
    documents::priceLeft(inventory::StockLineBoxes::of(this));
}

void DocumentLinePanel::totalLeft()
{
    documents::totalLeft(inventory::StockLineBoxes::of(this));
}

void DocumentLinePanel::finishTyping()
{
    // Only a box typed in since it got the focus: one merely passed through
    // must not recompute the others from its stale figure.
    auto* focused = qobject_cast<QLineEdit*>(window()->focusWidget());
    // setText and setValue reset QLineEdit's modified flag, so only user typing gets past here.
    if (!focused || !focused->isModified())
        return;
    // Only the four figure boxes have a recompute; with focus anywhere else, nothing happens.
    if (focused == m_ed)
        quantityLeft();
    else if (focused == edtbmiktar)
        baseLeft();
    else if (focused == f_ed)
        priceLeft();
    else if (focused == totaldegis)
        totalLeft();
}

}  // namespace documents
