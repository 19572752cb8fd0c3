#pragma once

#include "core/period.h"

#include <optional>

class QWidget;

namespace ui {

class PeriodBox;

// The period of a report window ("Raporlar", the cash reports): the boxes
// sbastar, sbassaat, sbittar, sbitsaat under "Başlangıç Tarihi" and "Bitiş
// Tarihi"; either date may be emptied, the report then says which is
// missing.
PeriodBox* makeReportPeriod(QWidget* parent);

// The period the boxes give, or nullopt once the first of the three date
// messages is shown; an end time of 00:00:00 is shown as 23:59:00, as it is
// read.
std::optional<core::Period> checkedReportPeriod(QWidget* window, PeriodBox* boxes);

}  // namespace ui
