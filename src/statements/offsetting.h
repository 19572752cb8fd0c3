#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/session.h"

#include <QDate>
#include <QStringList>
#include <QTime>
#include <optional>

namespace statements {

// Offsetting entries (Q_MAHSUP): an amount moved from one account to another.
// An entry credits its "A" account (HESNO) and debits its "B" account
// (KHESNO) with the amount (Borc), so A's balance falls by the amount, B's
// rises by it and the sum of all balances stays the same. The two movements
// carry the entry's M_ID in `mahsup`.
class OffsettingService {
public:
    explicit OffsettingService(db::Session& session) : session_(session) {}

    // The columns an entry is written with.
    static QStringList columns();

    // The entries dated `day`; all entries when `day` is not valid.
    db::RowSet entries(const QDate& day = {});

    // Stores a new entry (`id` empty) or changes entry `id`, then rewrites
    // that entry's two movements; one transaction. The accounts are the
    // picked cards' codes (HESNO, KHESNO), never looked up by name; their
    // names are taken from the cards. Refused with "Eksik Bilgi Girişi
    // Girişleri Kontrol Ediniz" without an account on either side, a known
    // card, an amount other than 0 or a date. The key is the entry's M_ID.
    core::Outcome save(const std::optional<qint64>& id, const core::Record& entry, const QTime& now);
    // Deletes the entry and its two movements, in one transaction.
    core::Outcome remove(qint64 id);

private:
    db::Session& session_;
};

}  // namespace statements
