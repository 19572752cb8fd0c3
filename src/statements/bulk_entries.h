#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/session.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace statements {

// Account movements typed directly into the bulk entry grid: rows of
// Q_CUSTOMER_DETAILS marked `toplu` = 1.
class BulkEntryService {
public:
    explicit BulkEntryService(db::Session& session) : session_(session) {}

    // The columns the grid edits.
    static QStringList columns();

    // The bulk rows dated `day`; all of them when `day` is not valid.
    db::RowSet rows(const QDate& day = {});

    // Stores a new row (`id` empty) or changes row `id` (its KAYIT_NO). Debit
    // and credit both above 0 is refused ("Borç Alacak Aynı Anda
    // Kullanılamaz"); the account's name and group are copied from the card
    // of the picked code before the required values are checked (date,
    // payment type, debit, credit, the account's name). The key is the row's
    // KAYIT_NO.
    core::Outcome save(const std::optional<qint64>& id, const core::Record& row);
    // Deletes a bulk row; rows written by anything else are not touched.
    core::Outcome remove(qint64 id);

private:
    db::Session& session_;
};

}  // namespace statements
