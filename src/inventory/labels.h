#pragma once

#include "db/query.h"

#include <QString>
#include <QVariantMap>

namespace inventory {

// The barcode label list: the stock items that have a barcode, narrowed by
// the start of the name typed into "stok" (parameter "stok"). The typed text
// is matched literally ("%", "_" and "'" are letters) and without regard to
// case, Turkish letters included ("i" finds "İncir", "ı" finds "Irmak").
// Report dataset "barcodbas": KODU, BARKOD, ADI.
db::Query barcodeLabelsQuery(const QVariantMap& params);

}  // namespace inventory
