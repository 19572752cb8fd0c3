/*
 * Declares the list views of the stock card window as ui::ListSpec values. Each one names the
 * list, gives its title, points at the StockCardService query that fills it, and lists the columns
 * with their captions, formats and widths. Some lists also add footer summaries or a filter row.
 */
#include "inventory/stock_card_lists.h"

#include "inventory/stock_cards.h"

namespace inventory {

namespace {

// Quantities group thousands and show up to three decimals; 1234.5 shows as 1,234.5 where the
// locale groups with commas.
const QString kQuantityFormat = QStringLiteral("#,##0.###");
// Prices keep two decimals and show up to four: 2.5 as 2.50, 2.12345 as 2.1235.
const QString kPriceFormat = QStringLiteral("#,##0.00##");

}  // namespace

ui::ListSpec stockByDepartmentList()
{
    // zayi is read but hidden; the footer totals giren, cikan and kalan only.
    return {.name = "kalan",
            .title = "Depolardaki Stok",
            .query = &StockCardService::stockByDepartmentQuery,
            .columns = {{.field = "department", .caption = "Depo", .width = 180},
                        {.field = "giren", .caption = "Giren", .format = kQuantityFormat, .width = 110},
                        {.field = "cikan", .caption = "Çıkan", .format = kQuantityFormat, .width = 110},
                        {.field = "zayi", .caption = "Zayi", .format = kQuantityFormat, .visible = false},
                        {.field = "kalan", .caption = "Kalan", .format = kQuantityFormat, .width = 110},
                        {.field = "AMBMIKTAR", .caption = "Birim", .width = 70}},
            .footer = {{"giren"}, {"cikan"}, {"kalan"}}};
}

ui::ListSpec priceHistoryList()
{
    // fdegis shows rows of Q_ITEMS_F_CHANGE, the table that recordPurchasePrice and
    // recordEntryPrice append to.
    return {.name = "fdegis",
            .title = "Alış Fiyat Değişim Tablosu",
            .query = &StockCardService::priceHistoryQuery,
            .columns = {{.field = "TARIH", .caption = "Tarih", .format = "dd.MM.yyyy", .width = 100},
                        {.field = "AFIYAT", .caption = "A.Fiyatı", .format = kPriceFormat, .width = 100},
                        {.field = "HESADI", .caption = "Cari Hesap", .width = 300},
                        {.field = "fno", .caption = "Fat.No", .width = 150}},
            .filterRow = true};
}

ui::ListSpec monthlyMovementsList()
{
    // Rows come sorted by year, month number and department; the Ay column shows the month as text
    // while the query sorts by ayno.
    return {.name = "kalanay",
            .title = "Aylık Depo Giriş-Çıkışları",
            .query = &StockCardService::monthlyMovementsQuery,
            .columns = {{.field = "yil", .caption = "Yıl", .format = "0", .width = 55},
                        {.field = "Ay", .caption = "Ay", .width = 80},
                        {.field = "department", .caption = "Depo", .width = 150},
                        {.field = "AFIYAT", .caption = "A.Fiyat", .format = kPriceFormat, .width = 90},
                        {.field = "giren", .caption = "Giren", .format = kQuantityFormat, .width = 100},
                        {.field = "cikan", .caption = "Çıkan", .format = kQuantityFormat, .width = 100},
                        {.field = "zayi", .caption = "Zayi", .format = kQuantityFormat, .width = 90},
                        {.field = "kalan", .caption = "Kalan", .format = kQuantityFormat, .width = 100},
                        {.field = "AMBMIKTAR", .caption = "Birim", .width = 60}},
            .filterRow = true};
}

ui::ListSpec cardsWithoutMovementsList()
{
    // This list takes no kod parameter; its footer counts stock names with the mask "Adet=0" and
    // sums purchase prices in the price format.
    return {.name = "hareketsiz",
            .title = "Hareketsiz Stoklar",
            .query = &StockCardService::cardsWithoutMovementsQuery,
            .columns = {{.field = "GRUP", .caption = "Grup", .width = 130},
                        {.field = "KODU", .caption = "Stok Kodu", .width = 100},
                        {.field = "ADI", .caption = "Stok Adı", .width = 250},
                        {.field = "BARKOD", .caption = "Barkod", .width = 120},
                        {.field = "BIRIMAGR", .caption = "B.Agr", .format = kQuantityFormat, .width = 70},
                        {.field = "AMBMIKTAR", .caption = "Birim", .width = 60},
                        {.field = "AFIYAT", .caption = "A.Fiyat", .format = kPriceFormat, .width = 90}},
            .footer = {{"ADI", ui::SummaryKind::Count, "Adet=0"}, {"AFIYAT", ui::SummaryKind::Sum, kPriceFormat}},
            .filterRow = true};
}

}  // namespace inventory
