#pragma once

#include "foodcost/food_cost.h"

namespace reports {
class DatasetRegistry;
}

namespace foodcost {

inline const QString kTemplate = QStringLiteral("teorikmaliyet");
inline const QString kOwner = QStringLiteral("teorikmaliyet_frm");

// The report's datasets ("tmkalem", "tmgrup", "tmdenklik", "tmhesaplanamayan",
// "tmrecetesiz", "tmfiyat") as rows, for the window's printout and the runner.
void installDatasets(reports::DatasetRegistry& registry, const VarianceReport& report);

// Lets the command-line runner print the report by its template
// ("teorikmaliyet"): -p depo=... and optionally -p acilis=... -p kapanis=...
// (count numbers; the department's two newest counts without them) and
// -p oran=... (price jump per cent, 10 without it). A refused request stops
// the run with its message.
void addCommandLineDatasets();

}  // namespace foodcost
