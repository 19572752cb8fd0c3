#pragma once

// Grids, summaries and boxes show values with the display formats reports use
// (core/display_format.h): numbers the Turkish way (1.234,56) with formats such
// as "#,##0.00", ",0.00;-,0.00" or "Adet=0", dates with "dd.MM.yyyy".
#include "core/display_format.h"

namespace ui {

using core::excelFormat;
using core::formatDecimals;
using core::formatNumber;
using core::formatValue;
using core::isDateFormat;
using core::isNumeric;
using core::looksLikeDate;
using core::numberOf;

}  // namespace ui
