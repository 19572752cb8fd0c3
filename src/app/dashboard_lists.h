#pragma once

#include "ui/list_view.h"

// The main window's dashboard lists, declared once over the dashboard's
// statements.
namespace app::dashboard {

ui::ListSpec openInvoicesList();   // "Vadeli Alış Faturaları"
ui::ListSpec balancesList();       // "Cari B/A/B", grouped, with its print button
ui::ListSpec criticalStockList();  // "Kritik Stok Seviyeleri", with its filter row and print button

}  // namespace app::dashboard
