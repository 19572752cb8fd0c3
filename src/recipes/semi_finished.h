#pragma once

#include "db/query.h"
#include "db/row.h"

#include <QString>
#include <QVariantMap>

namespace recipes {

// The report datasets of the semi-finished goods' list.
inline const QString kSemiFinishedListDataset = QStringLiteral("yarimagenel");
inline const QString kSemiFinishedCardsDataset = QStringLiteral("yarifrmdetayana");
inline const QString kSemiFinishedLinesDataset = QStringLiteral("yarifrmdetaydet");

// The semi-finished goods in the order they were made (their list and their
// picker), those whose code or name starts with the texts of the parameters
// "kod" and "adi" (Turkish case folded; an empty text does not filter).
db::Query semiFinishedListQuery(const QVariantMap& params);
// Every semi-finished card: the master rows of the detailed list.
QString semiFinishedCardsSql();
// The lines of every semi-finished recipe, by recipe number and name: the
// detail rows (linked to their card by receno).
QString semiFinishedLinesSql();

// A semi-finished good picked to be used in a product.
struct SemiFinishedPick {
    QString code;             // KODU
    QString name;             // ADI
    QString number;           // receno
    QString baseUnit;         // AMBMIKTAR
    double yield = 0;         // BIRIMAGR: base units one batch gives
    double batchCost = 0;     // MALIYET
    double unitQuantity = 0;  // BIRIMMIK: the quantity proposed in a product
    double vat = 0;           // KDV
    db::Row row;

    static SemiFinishedPick fromRow(const db::Row& row);
};

}  // namespace recipes
