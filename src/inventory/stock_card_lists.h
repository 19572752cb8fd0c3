#pragma once

#include "ui/list_view.h"

namespace inventory {

// The lists of the stock card window, declared once. The detail lists read
// the card whose code is the parameter "kod".
ui::ListSpec stockByDepartmentList();      // "kalan": stock per department
ui::ListSpec priceHistoryList();           // "fdegis": purchase price changes
ui::ListSpec monthlyMovementsList();       // "kalanay": per year, month and department
ui::ListSpec cardsWithoutMovementsList();  // "hareketsiz": stock cards that never moved

}  // namespace inventory
