#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/session.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace cash {

// The desks of the general book (Q_KASA), the payment types (Q_ODEMETIPI)
// and the expense places (Q_MASRAFLAR), row by row as their grids write them,
// by each row's key. Each save is one transaction.
class CashCodeListService {
public:
    explicit CashCodeListService(db::Session& session) : session_(session) {}

    // Desks, by KASA_ID.
    db::RowSet desks();
    // Inserts (`id` empty) or changes a desk from KOD and KASAADI. A desk
    // needs a name, and one name names one desk: cash rows name their desk
    // by it. A renamed desk takes its cash rows along, so its balance stays.
    core::Outcome saveDesk(const std::optional<qint64>& id, const core::Record& desk);
    void removeDesk(qint64 id);
    // Desk names for look-ups, sorted.
    QStringList deskNames();

    // Payment types, by SIRA then row number; save from SIRA, odemetipi, FIS,
    // POS and bank (flags).
    db::RowSet paymentTypes();
    core::Outcome savePaymentType(const std::optional<qint64>& id, const core::Record& type);
    void removePaymentType(qint64 id);

    // Expense places, sorted by name.
    db::RowSet expensePlaces();
    core::Outcome saveExpensePlace(const std::optional<qint64>& id, const QString& place);
    void removeExpensePlace(qint64 id);

private:
    db::Session& session_;
};

}  // namespace cash
