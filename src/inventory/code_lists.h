#pragma once

#include "core/outcome.h"
#include "db/session.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace inventory {

// The code tables of the inventory that are kept as plain lists.
enum class CodeList {
    ProductGroups,  // Q_GRUPS with STOK = 0: offered on recipes and menus
    StockGroups,    // Q_GRUPS with STOK = 1: offered on stock cards and stock reports
    Categories,     // Q_CATEGORY
    Types,          // Q_TYPES
    Units,          // Q_BIRIMS: purchase unit name and its base unit
    Departments,    // Q_DEPARTMENT
};

// Reads and writes the code lists row by row, as their grids post them, by
// each row's key. A unit pair, a department name or a group name that already
// exists is refused (letter case and blanks around do not make another name;
// a department name is what the ledger stores, a group name what cards and
// ledger rows hold); renaming a code changes nothing that holds the old name.
// A unit pair that cards use, or a department or group that cards or ledger
// rows use, is not deleted (unless an equal row stays).
class CodeListService {
public:
    explicit CodeListService(db::Session& session) : session_(session) {}

    // The editable columns of a list, in the order shown.
    static QStringList columns(CodeList list);
    // The key column.
    static QString keyColumn(CodeList list);

    db::RowSet rows(CodeList list);
    // Inserts a row (`before` empty) or changes the row read as `before`.
    // `values` holds the editable columns under the names columns() gives; a group is stored as a stock or a
    // product group by the list it was entered in. Refused when a text is
    // longer than its column, or when the name is taken. The key is the new
    // or changed row's key.
    core::Outcome save(CodeList list, const std::optional<db::Row>& before, const QVariantMap& values);
    // Deletes the row with the key of `row`; refused, naming how many, while
    // cards or ledger rows use it.
    core::Outcome remove(CodeList list, const db::Row& row);

    // Names offered by the group window's drop-downs.
    QStringList categoryNames();
    QStringList typeNames();

    // The one VAT rate used in calculations (Q_KDV); 0 when there is no row.
    double vatRate();
    void setVatRate(double rate);

private:
    std::optional<core::Refusal> duplicate(CodeList list, std::optional<qint64> self, const QVariantMap& values);
    std::optional<core::Refusal> inUse(CodeList list, const db::Row& row);

    db::Session& session_;
};

}  // namespace inventory
