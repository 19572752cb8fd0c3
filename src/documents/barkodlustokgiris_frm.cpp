/*
 * Books weighed goods read from scale-printed barcodes, on two tabs built from the same page
 * class: one receives goods into a department, the other moves them from a main depot to a target
 * depot. Leaving a page's barcode box calls read, which asks StockEntryService to decode the
 * barcode and shows the item it names. Each page's "&Ekle" goes through book, which sends the
 * barcode, departments and date to receive or transfer. On success book clears the page for the
 * next scan; on refusal it focuses the box the refusal names. afterShow fills all three department
 * look-ups from the session once the window is up.
 */
#include "documents/barkodlustokgiris_frm.h"

#include "documents/document_line_panel.h"
#include "documents/stock_entry.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace documents {

ScaleEntryPage::ScaleEntryPage(bool transfer, QWidget* parent) : QWidget(parent)
{
    // The same member takes the object name "anadepo" on the transfer page and "depart" on the
    // entry page, so book and afterShow treat both pages alike.
    depart = ui::makeBox<ui::LookupBox>(this, transfer ? "anadepo" : "depart", 20);
    tarih = ui::makeBox<ui::DateBox>(this, "tarih");
    tarih->setEmptyAllowed(true);
    barkod = ui::makeBox<ui::SafeTextBox>(this, "barkod", 50);
    s_ed = makeShownBox(this, "s_ed");
    ad_ed = makeShownBox(this, "ad_ed");
    m_ed = makeShownBox(this, "m_ed");
    edtbmiktar = makeShownBox(this, "edtbmiktar");
    edtolcu = makeShownBox(this, "edtolcu");
    b_ed = makeShownBox(this, "b_ed");
    btnekle = ui::makeButton(this, "btnekle", QStringLiteral("&Ekle"), 90);
    btncikis = ui::makeButton(this, "btncikis", QStringLiteral("Çıkış"), 90);
    ui::CaptionedBoxes where;
    if (transfer) {
        // Only the transfer page creates hedef; on the entry page it stays nullptr, which book
        // checks before reading it.
        hedef = ui::makeBox<ui::LookupBox>(this, "hedefdepo", 20);
        where = {{QStringLiteral("Tarih"), tarih},
                 {QStringLiteral("Ana Depo"), depart},
                 {QStringLiteral("Hedef Depo"), hedef},
                 {QStringLiteral("Barkod No"), barkod}};
    } else {
        where = {{QStringLiteral("Departman"), depart},
                 {QStringLiteral("Tarih"), tarih},
                 {QStringLiteral("Barkod No"), barkod}};
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnekle);
    buttons->addWidget(btncikis);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ui::captionedColumns(this, {where,
                                                  {{QStringLiteral("Stok Kodu"), s_ed},
                                                   {QStringLiteral("Stok Adı"), ad_ed},
                                                   {QStringLiteral("Miktar"), m_ed},
                                                   {QStringLiteral("Ölçü Miktarı"), edtbmiktar},
                                                   {QStringLiteral("Ölçü"), edtolcu},
                                                   {QStringLiteral("Birim"), b_ed}}}));
    layout->addStretch(1);
    layout->addLayout(buttons);
    // The tab order covers only the editable boxes and the buttons; the item boxes are read-only
    // and take no focus.
    QList<QWidget*> order;
    if (transfer)
        order = {tarih, depart, hedef, barkod, btnekle, btncikis};
    else
        order = {depart, tarih, barkod, btnekle, btncikis};
    ui::setTabOrder(order);
}

void ScaleEntryPage::showItem(const std::optional<ScaleItem>& item)
{
    // Clearing first means an absent or codeless item leaves the boxes blank rather than showing
    // the previous scan.
    for (QLineEdit* box : {s_ed, ad_ed, m_ed, edtbmiktar, edtolcu, b_ed})
        box->clear();
    if (!item || item->code.isEmpty())
        return;
    s_ed->setText(item->code);
    ad_ed->setText(item->name);
    m_ed->setText(item->quantityText);
    // The base amount is optional and is printed with up to 12 significant digits, so 1.25 shows
    // as "1.25", not "1.250000".
    if (item->base)
        edtbmiktar->setText(QString::number(*item->base, 'g', 12));
    edtolcu->setText(item->baseUnit);
    b_ed->setText(item->unit);
}

void ScaleEntryPage::clearEntry()
{
    barkod->clear();
    // The departments and the date are kept, and the focus returns to the barcode, ready for the
    // next scan.
    showItem(std::nullopt);
    barkod->setFocus();
}

BarkodlustokgirisFrm::BarkodlustokgirisFrm(ui::AppContext& context, QWidget* parent)
    : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Stok Giriş"));
    sayfalar = new QTabWidget(this);
    sayfalar->setObjectName(QStringLiteral("sayfalar"));
    giris = new ScaleEntryPage(false, sayfalar);
    giris->setObjectName(QStringLiteral("giris"));
    aktar = new ScaleEntryPage(true, sayfalar);
    aktar->setObjectName(QStringLiteral("aktar"));
    sayfalar->addTab(giris, QStringLiteral("Terazili Stok Giriş"));
    sayfalar->addTab(aktar, QStringLiteral("Transfer"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sayfalar);
    for (ScaleEntryPage* page : {giris, aktar}) {
        // The lambda captures the page, so one read method serves both tabs.
        connect(page->barkod, &QLineEdit::editingFinished, this, [this, page] { read(page); });
        connect(page->btncikis, &QPushButton::clicked, this, &QWidget::close);
    }
    connect(giris->btnekle, &QPushButton::clicked, this, &BarkodlustokgirisFrm::receive);
    connect(aktar->btnekle, &QPushButton::clicked, this, &BarkodlustokgirisFrm::transfer);
    resize(640, 380);
}

void BarkodlustokgirisFrm::afterShow(const ui::OpenRequest&)
{
    // Without a session the look-ups stay empty and no box is focused.
    if (!context_.hasSession())
        return;
    ui::guarded(this, [&] {
        const db::RowSet departments = StockEntryService(context_.session()).departments();
        // One query feeds all three department boxes from the "DEPARTMENT" column.
        for (ui::LookupBox* box : {giris->depart, aktar->depart, aktar->hedef})
            box->setRows(departments, QStringLiteral("DEPARTMENT"));
    });
    // Focus goes to the first box in the current tab's tab order: the department on the entry tab,
    // the date on the transfer tab.
    sayfalar->currentIndex() == 0 ? giris->depart->setFocus() : aktar->tarih->setFocus();
}

void BarkodlustokgirisFrm::read(ScaleEntryPage* page)
{
    std::optional<ScaleItem> item;
    // A barcode of 8 characters or fewer is no scale's: nothing is read.
    if (!ui::guarded(this, [&] { item = StockEntryService(context_.session()).readBarcode(page->barkod->text()); }))
        return;
    // When no item comes back, the item boxes keep what they already showed.
    if (item)
        page->showItem(item);
}

bool BarkodlustokgirisFrm::book(ScaleEntryPage* page, bool transfer)
{
    // On the entry page hedef is nullptr, so the target goes out as an empty string.
    ScaleEntry entry{page->barkod->text(), page->depart->text().trimmed(),
                     page->hedef ? page->hedef->text().trimmed() : QString(), page->tarih->value()};
    core::Outcome result;
    // A failure inside the service returns false without moving the focus or clearing anything.
    if (!ui::guarded(this, [&] {
            StockEntryService entries(context_.session());
            result = transfer ? entries.transfer(entry) : entries.receive(entry);
        }))
        return false;
    if (!result.ok()) {
        ui::showRefusal(this, *result.refusal);
        const QString field = result.refusal->field;
        // The refusal's field picks the box to fix: "department" goes to depart, "target" to
        // hedef, and any other value to the barcode box.
        QWidget* box = field == QLatin1String("department") ? static_cast<QWidget*>(page->depart)
                       : field == QLatin1String("target")   ? static_cast<QWidget*>(page->hedef)
                                                            : static_cast<QWidget*>(page->barkod);
        box->setFocus();
        return false;
    }
    // Only a booked entry clears the barcode and item boxes. A refused one stays on screen so it
    // can be corrected.
    page->clearEntry();
    return true;
}

bool BarkodlustokgirisFrm::receive()
{
    return book(giris, false);
}

bool BarkodlustokgirisFrm::transfer()
{
    return book(aktar, true);
}

}  // namespace documents
