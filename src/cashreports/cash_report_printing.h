#pragma once

#include "core/period.h"

#include <QString>

class QWidget;

namespace db {
class Session;
}

namespace cashreports {

struct CashReport;
enum class Scope;

// Prepares a report's datasets and the window's period dataset, then hands
// the template and its datasets to the report printer (busy cursor while it
// reads). False when there is no printer.
bool printCashReport(QWidget* window, db::Session* session, const CashReport& report, const core::Period& period,
                     const QString& desk = {});

// Closes the datasets a window prepared (its window closes).
void closeDatasets(Scope scope);

}  // namespace cashreports
