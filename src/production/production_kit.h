#pragma once

#include "ui/grid_types.h"

#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace ui {
class AppContext;
class DataGrid;
class LookupBox;
}  // namespace ui

namespace production {

// What the production windows show alike: the semi-finished goods' grid,
// the to-do list of productions or orders, and the quantity input box.

// The semi-finished goods (Q_YARIMAMUL): "Stok Adı", "Grup" (hidden),
// "Birim", "B.Miktar", with a filter row; a double-click activates a row.
void setUpSemiFinishedGrid(ui::DataGrid* grid);
// The departments into the receiving and issuing look-ups and the
// semi-finished goods into their grid, read again.
void loadProductionChoices(QWidget* parent, ui::AppContext& context, ui::LookupBox* receiving, ui::LookupBox* issuing,
                           ui::DataGrid* goods);

// A to-do list of Q_URETIM or Q_URETIM_PLAN rows: "Yarımamul", "Tamamlanma",
// "İşlem" (the day), "Durum", "Miktar", "Çıkan Depo", "Giren Depo".
void setUpToDoGrid(ui::DataGrid* grid, const QString& title);

// Asks a quantity in an input box (a cancelled box answers `defaultText`);
// a quantity that is no number above 0 shows "Miktar Hatalı" and gives
// nothing.
std::optional<double> askQuantity(QWidget* parent, const QString& title, const QString& defaultText);

}  // namespace production
