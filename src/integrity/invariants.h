#pragma once

#include "db/session.h"

#include <QList>
#include <QString>

namespace integrity {

// One broken rule: which rule (a short stable name), what it is about (a
// document key, an item and department, a desk) and a Turkish sentence for
// the user.
struct Finding {
    QString rule;
    QString subject;
    QString text;
};

// The rules that hold whatever was written, by whom and in what order, as
// long as every unit of work was written whole:
//   - the kept stock balances equal the ledger;
//   - each document's lines, account rows and cash rows agree with its
//     header (totals, keys, kinds, states): invoices, waybills, waste,
//     counts, transfers, production and the point-of-sale bills;
//   - no ledger, account or cash row points to a document that does not exist;
//   - each desk's balance is made of its own rows only: every row names a
//     desk of its book, a transfer is one giving and one receiving row of the
//     same amount, a collection or payment is mirrored by its account row.
// Each rule is one or two set-based statements (a grouped pass over the
// ledger at most), on both engines. Nothing is written.
class InvariantChecker {
public:
    explicit InvariantChecker(db::Session& session) : session_(session) {}
    // Every finding, rule by rule, each rule's findings in subject order.
    QList<Finding> run();

private:
    db::Session& session_;
};

}  // namespace integrity
