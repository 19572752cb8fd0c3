/*
 * Fills a stock line's boxes from a picked card, finds the unit factor of the card named in the
 * name box, picks an item by barcode and puts the cursor where the next item is chosen. Each
 * method reads only the box pointers the window handed over, so ad_ed and barkodlu are checked
 * before they are used.
 */
#include "inventory/stock_line_boxes.h"

#include "ui/edit_boxes.h"
#include "ui/lookup_box.h"

#include <QCheckBox>
#include <QLineEdit>

namespace inventory {

void StockLineBoxes::fill(const db::Row& card, double price) const
{
    for (ui::NumberBox* box : {m_ed, edtbmiktar, f_ed, totaldegis, k_ed})
        box->clear();
    s_ed->setText(card.text("KODU"));
    if (ad_ed)
        ad_ed->setText(card.text("ADI"));
    edtesgr->setText(card.text("GRUP"));
    b_ed->setText(card.text("BIRIM"));
    k_ed->setValue(card.number("KDV"));
    edtolcu->setText(card.text("AMBMIKTAR"));
    edtbmiktar->setValue(card.number("BIRIMAGR"));
    // The quantity starts at one, so the price box and totaldegis both take the price: a price of
    // 12.5 shows 1, 12.5 and 12.5.
    m_ed->setText(QStringLiteral("1"));
    f_ed->setValue(price);
    totaldegis->setValue(price);
    m_ed->setFocus();
    m_ed->selectAll();
}

std::optional<double> StockLineBoxes::factor() const
{
    // Without a name box the factor is the picked look-up row's BIRIMAGR, and none when nothing is
    // picked.
    if (!ad_ed) {
        const auto picked = ad->row();
        return picked ? std::optional<double>(picked->number("BIRIMAGR")) : std::nullopt;
    }
    if (ad_ed->text().isEmpty())
        return std::nullopt;
    // The first row whose ADI equals the typed name gives the factor; a name that matches no row
    // gives none.
    for (const db::Row& r : ad->rows())
        if (r.text("ADI") == ad_ed->text())
            return r.number("BIRIMAGR");
    return std::nullopt;
}

void StockLineBoxes::pickByBarcode() const
{
    const QString code = kod->text().trimmed();
    // A blank barcode picks nothing and leaves the current choice.
    if (!code.isEmpty())
        ad->pick(QStringLiteral("BARKOD"), code);
}

void StockLineBoxes::focusEntry() const
{
    if (barkodlu && barkodlu->isChecked())
        kod->setFocus();
    else
        ad->setFocus();
}

}  // namespace inventory
