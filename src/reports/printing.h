#pragma once

#include "reports/page_model.h"

#include <QString>

class QPrinter;

namespace reports {

// Prints the pages the printer's page ranges select (all when none). Printing
// needs Qt's print support, which brings widgets: it lives with the preview,
// never in the headless engine.
bool printDocument(const Document& doc, QPrinter& printer, QString* error = nullptr);

}  // namespace reports
