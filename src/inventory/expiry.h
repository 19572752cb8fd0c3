#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/query.h"
#include "db/row.h"

#include <QDate>
#include <optional>

namespace db {
class Session;
}

namespace inventory {

// Received lots with their expiry dates (`Q_ITEMS_EXPDATE`) and the estimate
// of how much of each lot has been used (`Q_ITEMS_EXPDATE_USE`, one work table
// for every workstation).
class ExpiryService {
public:
    explicit ExpiryService(db::Session& session) : session_(session) {}

    // The nine columns a lot is written with.
    static const QStringList& lotColumns();

    // Every lot, in the order it was entered (report dataset "sonkullanim").
    static db::Query lotsQuery(const QVariantMap& params = {});
    db::RowSet lots();
    db::RowSet items();        // the stock list, by name
    db::RowSet departments();  // Q_DEPARTMENT

    // What picking the item `name` puts into a lot: MIKTAR 1, BIRIMMIK (the
    // card's factor), Birim, Olcu and KODU. Nothing for a name that is not in
    // the stock list.
    std::optional<core::Record> cardValues(const QString& name);

    core::Outcome add(const core::Record& lot);  // key: the new E_ID
    core::Outcome change(qint64 id, const core::Record& lot);
    void remove(qint64 id);

    // Deletes the lots that expired before `today`, of every item and
    // department; a lot expiring today stays. Returns the rows deleted.
    int removeExpired(const QDate& today);

    // Refills the work table: each lot with Σ Giren − Σ Cikan (`Kalan`) and
    // Σ Cikan (`Cikan`) of the stock rows of its item in its department
    // between its purchase and expiry dates. One statement in one unit of
    // work that holds the table, so two workstations never mix their rows.
    // Returns the rows written.
    int estimate();
    // The statement estimate runs (the benchmark times it in the shell too).
    static QString estimateStatement();
    static db::Query estimateQuery(const QVariantMap& params = {});
    db::RowSet estimates();

private:
    core::Outcome checked(const core::Record& lot, db::Params& bound) const;

    db::Session& session_;
};

}  // namespace inventory
