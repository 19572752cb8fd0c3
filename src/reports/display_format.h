#pragma once

// Reports show values with the display formats the grids use.
#include "core/display_format.h"

namespace reports {

using core::dateTimeOf;
using core::defaultText;
using core::excelFormat;
using core::formatDateTime;
using core::formatNumber;
using core::formatValue;
using core::isDateFormat;
using core::isNumberFormat;
using core::isNumeric;
using core::numberOf;

}  // namespace reports
