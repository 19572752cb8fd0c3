/*
 * Configures the shared document entry window for one offer or order member, whose settings come
 * from offerMember. offerLayout turns those settings into the header, line and grid layout, and
 * the constructor adds printing only for members that have a report template and sale-price
 * picking only for members priced by sale price. Printing sends the header and line queries for
 * the current key as two datasets named after the member's prefix.
 */
#include "orders/offer_entry_frm.h"

#include "orders/stoksatisfiyat_frm.h"
#include "ui/edit_boxes.h"
#include "ui/list_view.h"

#include <QPushButton>

namespace orders {

namespace {

documents::EntryLayout offerLayout(const OfferMemberInfo& info)
{
    const QString money = QStringLiteral(",0.00;-,0.00");
    documents::EntryLayout l;
    l.documentClass = info.documentClass;
    l.title = info.entryTitle;
    l.gridTitle = info.listTitle;
    l.header = documents::HeaderLayout::offer(info.states);
    l.line = documents::LineLayout::offer();
    // Both money columns use the same format: two decimals with thousands separators, and a
    // leading minus for negatives.
    l.columns = documents::lineColumns(money, money, false);
    l.saveCaption = QStringLiteral("&Tamam F10");
    // takeBack lets a double-click bring a line back for correction; the stock tool and stock card
    // buttons are turned off.
    l.takeBack = true;
    l.stockTools = false;
    l.stockCards = false;
    return l;
}

}  // namespace

OfferEntryFrm::OfferEntryFrm(ui::AppContext& context, OfferMember member, QWidget* parent)
    : documents::FaturadetayFrm(context, offerLayout(offerMember(member)), parent), info_(offerMember(member))
{
    setObjectName(info_.entryWindow);
    if (!info_.reportTemplate.isEmpty()) {
        btnyazdir = addButton("btnyazdir", QStringLiteral("Yazdır"));
        connect(btnyazdir, &QPushButton::clicked, this, &OfferEntryFrm::print);
    }
    if (info_.pricing == ItemPricing::SalePrice)
        connect(line, &documents::DocumentLinePanel::itemPicked, this, &OfferEntryFrm::itemPicked);
}

void OfferEntryFrm::itemPicked(const db::Row& item)
{
    const auto row = StokSatisFiyatFrm::pick(this, info_.salePriceMode, item.text("KODU"));
    if (!row) {
        // No price to take: the item is not taken either.
        line->clearLine();
        line->focusEntry();
        return;
    }
    // The item takes the net sale price, VAT rate and both discounts from the chosen price row,
    // and the focus moves to the quantity box.
    line->setPriceTerms(netSalePrice(*row), row->vat, row->discount1, row->discount2);
    line->m_ed->setFocus();
}

bool OfferEntryFrm::print()
{
    const QString prefix = info_.datasetPrefix;
    const db::Query lines = offerLinesQuery(key());
    // The header is printed as prefix + "1" and the lines as prefix + "2", both for the document's
    // current key.
    return ui::printReport(this, {.owner = info_.entryWindow,
                                  .dataset = prefix + QStringLiteral("1"),
                                  .reportTemplate = info_.reportTemplate,
                                  .query = offerHeaderQuery(key()),
                                  .more = {{prefix + QStringLiteral("2"), lines}}});
}

}  // namespace orders
