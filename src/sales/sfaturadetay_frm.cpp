/*
 * Builds the sales invoice entry window on top of the shared invoice entry window, using the
 * layout from salesInvoice(). It adds a "Yazdır" button, an "S.Fiyat" command reachable by F2 and,
 * through previewKey, by F1, and a look at the item's sale prices after each pick. Printing
 * collects the invoice's datasets through SalesInvoicePrinting and passes them to ui::printReport
 * in a ReportRequest.
 */
#include "sales/sfaturadetay_frm.h"

#include "orders/stoksatisfiyat_frm.h"
#include "sales/sales_invoice_print.h"
#include "ui/edit_boxes.h"
#include "ui/list_view.h"
#include "ui/refusals.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

namespace sales {

namespace {

// The sale price window shows the sales invoice's current item in mode 3.
constexpr int kSalesInvoiceMode = 3;

documents::EntryLayout salesInvoice()
{
    // The two number formats for the line columns, with two and four decimals; each has a separate
    // form for negatives.
    const QString money = QStringLiteral(",0.00;-,0.00");
    const QString four = QStringLiteral(",0.0000;-,0.0000");
    documents::EntryLayout l;
    l.documentClass = documents::DocumentClass::SalesInvoice;
    l.title = QStringLiteral("Satış Faturası Giriş Detay Değişiklik");
    l.gridTitle = QStringLiteral("Satış Faturası");
    l.header.deskCaption = QStringLiteral("Kasa (Giren)");
    // The discount total is shown but not typed on a sales invoice.
    l.header.discountTyped = false;
    l.line = documents::LineLayout::salesInvoice();
    l.columns = documents::lineColumns(four, money, true);
    l.saveCaption = QStringLiteral("&Tamam F10");
    l.stockTools = false;
    return l;
}

}  // namespace

SfaturadetayFrm::SfaturadetayFrm(ui::AppContext& context, QWidget* parent)
    : documents::FaturadetayFrm(context, salesInvoice(), parent)
{
    btnyazdir = addButton("btnyazdir", QStringLiteral("Yazdır"));
    // WindowShortcut makes F2 work wherever the focus is within this window.
    QAction* price = commandMenu()->addAction(QStringLiteral("S.Fiyat"), this, &SfaturadetayFrm::pickSalePrice);
    price->setShortcut(QKeySequence(Qt::Key_F2));
    price->setShortcutContext(Qt::WindowShortcut);
    connect(btnyazdir, &QPushButton::clicked, this, &SfaturadetayFrm::print);
    connect(line, &documents::DocumentLinePanel::salePriceRequested, this, &SfaturadetayFrm::pickSalePrice);
    connect(line, &documents::DocumentLinePanel::itemPicked, this, &SfaturadetayFrm::showPrices);
}

void SfaturadetayFrm::showPrices(const db::Row& item)
{
    // For information only: the price chosen there is not applied.
    orders::StokSatisFiyatFrm::pick(this, kSalesInvoiceMode, item.text(QStringLiteral("KODU")));
    // The focus returns to the line's editor with its text selected, so that typing goes on over
    // it.
    line->m_ed->setFocus();
    line->m_ed->selectAll();
}

bool SfaturadetayFrm::pickSalePrice()
{
    // Nothing happens, and false is returned, when the line has no named item or the price window
    // is closed without a choice. The VAT is applied only when the chosen row gives one.
    const auto item = line->namedItem();
    if (!item)
        return false;
    const auto row = orders::StokSatisFiyatFrm::pick(this, kSalesInvoiceMode, item->text(QStringLiteral("KODU")));
    if (!row)
        return false;
    line->applySalePrice(row->price, row->vatGiven ? std::optional(row->vat) : std::nullopt, row->discount1,
                         row->discount2);
    return true;
}

bool SfaturadetayFrm::print()
{
    ui::ReportRequest request;
    // The request is filled inside guarded(); when that reports failure, nothing is printed and
    // false is returned.
    if (!ui::guarded(this, [&] {
            // The dataset names are the ones the satisfatura template reads. "sanalyazi" carries
            // the ready-made row set in place of a statement.
            const SalesInvoicePrint p = SalesInvoicePrinting(appContext().session()).datasets(key());
            request.owner = objectName();
            request.dataset = QStringLiteral("fana");
            request.reportTemplate = QStringLiteral("satisfatura.fr3");
            request.query = p.header;
            request.more = {{QStringLiteral("fdetay"), p.lines, std::nullopt},
                            {QStringLiteral("ftoplam"), p.totals, std::nullopt},
                            {QStringLiteral("FADRES"), p.address, std::nullopt},
                            {QStringLiteral("kdvayir"), p.vatRates, std::nullopt},
                            {QStringLiteral("sanalyazi"), {}, p.words}};
        }))
        return false;
    return ui::printReport(this, request);
}

bool SfaturadetayFrm::previewKey(QKeyEvent* event)
{
    // Only F1 with no modifier, or with just the keypad flag, opens the sale prices; a shifted F1
    // and every other key go on to the base window.
    if (event->key() == Qt::Key_F1 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        pickSalePrice();
        return true;
    }
    return documents::FaturadetayFrm::previewKey(event);
}

}  // namespace sales
