/*
 * Declares the three dashboard lists as ui::ListSpec values whose query slots point at the
 * statements in dashboard.cpp. Each column is given as field, caption and, where needed, a display
 * format. The balances list adds totals, per-group subtotals and grouping by Grup.
 */
#include "app/dashboard_lists.h"

#include "app/dashboard.h"

namespace app::dashboard {

namespace {

// Shared by the balance footers and the Bakiye column.
const QString money = QStringLiteral(",0.00;-,0.00");

QList<ui::GridSummary> sums()
{
    QList<ui::GridSummary> out;
    // Order matters here, because balancesList keeps only the first three entries, Borc, Alacak
    // and Bakiye, as group subtotals.
    for (const char* f : {"Borc", "Alacak", "Bakiye", "indirim"})
        out.append({QString::fromLatin1(f), ui::SummaryKind::Sum, money});
    return out;
}

}  // namespace

ui::ListSpec openInvoicesList()
{
    // No footer, no grouping and no print button: a plain list of open invoices in the query's
    // order.
    return {.name = "grid_invoices",
            .title = "Vadeli Alış Faturaları",
            .query = &dashboard::openInvoicesQuery,
            .columns = {{"HESADI", "Hesap Adı"},
                        {"fatno", "Fatura No"},
                        {"tarih", "Tarih", "dd.MM.yyyy"},
                        {"Toplam", "Toplam", ",0.00"},
                        {"vadetar", "Vade Tarihi", "dd.MM.yyyy"},
                        {"ACK", "Not"}}};
}

ui::ListSpec balancesList()
{
    // The footer sums four columns over all rows, but each Grup group sums only Borc, Alacak and
    // Bakiye, since mid(0, 3) keeps the first three summaries of sums().
    return {.name = "grid_balances",
            .title = "Cari B/A/B",
            .query = &dashboard::balancesQuery,
            .columns = {{"Grup", "Grup"},
                        {"HESNO", "Hesap No"},
                        {"HESADI", "Cari Ünvan"},
                        {"Borc", "Borc", ",0.00"},
                        {"Alacak", "Alacak", ",0.00"},
                        {"indirim", "indirim", ",0.00"},
                        {"Bakiye", "Bakiye", money}},
            .footer = sums(),
            .groupSummaries = sums().mid(0, 3),
            .groupBy = "Grup",
            .filterBox = true,
            .printButton = true,
            .printName = "yazdir_cari"};
}

ui::ListSpec criticalStockList()
{
    // Kalan is the only quantity column with a format for negatives, since in - out - waste can
    // fall below zero.
    return {.name = "grid_critical",
            .title = "Kritik Stok Seviyeleri",
            .query = &dashboard::criticalStockQuery,
            .columns = {{"department", "Depo"},
                        {"GRUP", "Grup"},
                        {"ADI", "Stok Adı"},
                        {"giren", "Giren", ",0.##"},
                        {"cikan", "Çıkan", ",0.##"},
                        {"zayi", "Zayi", ",0.##"},
                        {"kalan", "Kalan", ",0.##;-,0.##"},
                        {"AMBMIKTAR", "Birim"}},
            .filterRow = true,
            .printButton = true,
            .printName = "yazdir_kritik"};
}

}  // namespace app::dashboard
