#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/session.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace pos {

inline constexpr int kTableNumberLength = 5;  // what "Masa No" takes

// The tables of the halls (Q_master_table) as the table window names them:
// number, name, colour and order. A table is found by its hall and number;
// the point of sale keeps an open table's running state in its row.
class TableService {
public:
    explicit TableService(db::Session& session) : session_(session) {}

    // The real tables (not a hall's own row "0"), by hall and number, with
    // their key Q_ID.
    db::RowSet tables();
    // The rows of one hall, the hall's own row "0" included, in their order.
    db::RowSet hallTables(const QString& hall);
    // Inserts (`id` empty) or changes a table from hall_name, Masa, Masaadi,
    // RNK and sira. A table needs a hall and a number, and one number names
    // one table of a hall. The key is the row's Q_ID.
    core::Outcome save(const std::optional<qint64>& id, const core::Record& table);
    // Deletes a table; refused while it is open (its running state would go).
    core::Outcome remove(qint64 id);

private:
    db::Session& session_;
};

}  // namespace pos
