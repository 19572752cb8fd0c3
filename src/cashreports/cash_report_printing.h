#pragma once

#include "core/period.h"

#include <optional>

#include <QString>

class QWidget;

namespace db {
class Session;
}
namespace ui {
class PeriodBox;
}

namespace cashreports {

struct CashReport;
enum class Scope;

// The period of a cash report window's boxes: the three date messages in
// their order (shown, nullopt), else the period with an end time of
// 00:00:00 shown and read as 23:59:00.
std::optional<core::Period> checkedPeriod(QWidget* window, ui::PeriodBox* boxes);

// Prepares a report's datasets and the window's period dataset, then hands
// the template and its datasets to the report printer (busy cursor while it
// reads). False when there is no printer.
bool printCashReport(QWidget* window, db::Session* session, const CashReport& report, const core::Period& period,
                     const QString& desk = {});

// Closes the datasets a window prepared (its window closes).
void closeDatasets(Scope scope);

}  // namespace cashreports
