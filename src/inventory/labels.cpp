/*
 * Builds the label list statement: rows with a barcode, optionally narrowed by a LIKE pattern
 * built from the typed text plus a trailing %, so names starting with it match, ordered by
 * trlower(ADI) and then KODU.
 */
#include "inventory/labels.h"

#include "db/values.h"

namespace inventory {

db::Query barcodeLabelsQuery(const QVariantMap& params)
{
    db::Query q;
    q.sql = QStringLiteral("SELECT KODU, BARKOD, ADI FROM Q_BARCODE WHERE BARKOD IS NOT NULL");
    const QString typed = params.value(QStringLiteral("stok")).toString();
    if (!typed.isEmpty()) {
        q.sql += QStringLiteral(" AND trlower(ADI) LIKE :ad ESCAPE '\\'");
        q.params.insert(QStringLiteral("ad"), db::likePattern(typed, false) + QLatin1Char('%'));
    }
    q.sql += QStringLiteral(" ORDER BY trlower(ADI), KODU");
    return q;
}

}  // namespace inventory
