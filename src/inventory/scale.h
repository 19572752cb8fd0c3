#pragma once

#include "core/outcome.h"
#include "db/row.h"

#include <QString>
#include <optional>

namespace db {
class Session;
}

namespace inventory {

// Where a weighing scale puts the item code and the weight in the barcodes it
// prints; positions count from 1.
struct ScaleLayout {
    int start = 0;       // Baslama: first character of the item code
    int codeLength = 0;  // stokkodu: characters of the item code
    int kilograms = 0;   // kilo: characters of the whole kilograms, after the code
    int grams = 0;       // gram: characters of the grams, after the kilograms
};

// What a scale barcode says. A part the barcode is too short for is empty.
struct ScaleReading {
    QString itemCode;
    QString kilograms;
    QString grams;
    // kilograms "." grams ("01.250"); empty when both parts are.
    QString quantityText() const;
    // The weight in kilograms (1.25); none when both parts are empty or the
    // digits are not a number.
    std::optional<double> quantity() const;
};

// Reads a barcode printed by a scale. Barcodes of 8 characters or fewer are
// not scale barcodes: nothing.
std::optional<ScaleReading> readScaleBarcode(const QString& barcode, const ScaleLayout& layout);

// The scale parameters (`Q_TERAZI_PAR`): the row with the lowest T_ID governs.
class ScaleParameterService {
public:
    explicit ScaleParameterService(db::Session& session) : session_(session) {}

    std::optional<ScaleLayout> layout();
    db::RowSet rows();  // every row, by T_ID
    // Writes a row of the grid (Baslama, stokkodu, kilo, gram, barkodsayisi);
    // a new row when `id` is empty. Key: the row's T_ID.
    core::Outcome write(std::optional<qint64> id, const db::Row& row);
    void remove(qint64 id);

private:
    db::Session& session_;
};

}  // namespace inventory
