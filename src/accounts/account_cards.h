#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/session.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace accounts {

// The account cards (Q_CUSTOMER), their bank details (Q_CUSTOMER_BANKA) and
// groups (Q_CUST_GRP), the stored totals and the monthly charge run. Every
// command that writes is one transaction.
class AccountCardService {
public:
    explicit AccountCardService(db::Session& session) : session_(session) {}

    // The columns a card is written with from the cards window (both pages),
    // in the order of the first page. The stored totals are not among them.
    static QStringList columns();

    // A card row as read (or as edited in a grid) as typed values.
    static core::Record recordOf(const db::Row& row);

    // Every card, in the table's order.
    db::RowSet cards();
    std::optional<db::Row> card(qint64 id);
    std::optional<db::Row> cardByCode(const QString& hesno);
    // Group names for the cards' look-up, sorted.
    QStringList groupNames();

    // Inserts a card (`id` empty) or changes card `id`. An empty or zero
    // credit limit is stored as -1 ("no limit"); a card needs a name and a
    // group. The key is the card's CARIHESAP_ID.
    core::Outcome save(const std::optional<qint64>& id, const core::Record& card);
    // Deletes a card and its bank details; refused while its stored balance
    // is not 0 (refresh the balances first to delete a card whose movements
    // were removed).
    core::Outcome remove(qint64 id);

    // Bank details of the card with code `hesno`.
    db::RowSet bankRows(const QString& hesno);
    // Inserts (`id` empty, for the card `hesno`) or changes a bank row;
    // `values` by column (banka, il, sube, hesapkodu, iban, ack).
    core::Outcome saveBank(const std::optional<qint64>& id, const QString& hesno, const core::Record& values);
    void removeBank(qint64 id);

    // The stored totals (Borc, Alacak, Bakiye) of every card from the
    // balances the database keeps of its movements: a card without
    // movements ends 0/0/0. Returns the number of cards whose totals came
    // from movements.
    int refreshBalances();

    // The monthly charge run of `today`'s month: the rows an earlier run of
    // this month of this year wrote are removed, then each active card with
    // "B" is debited and each with "A" credited its amount (`maas`). Cards
    // with any other letter are left out. Returns the rows written.
    int monthlyCharge(const QDate& today);
    // The month name the run writes in Islem ("Aralık").
    static QString chargeMonth(const QDate& today);

    // The picker's list: cards whose name (or accounting code) starts with
    // `prefix`, letter case and Turkish İ/ı folded, ordered by that column.
    enum class SearchBy { Name, AccountingCode };
    db::RowSet search(SearchBy by, const QString& prefix);

    // Groups.
    db::RowSet groups();
    core::Outcome saveGroup(const std::optional<qint64>& id, const QString& name);
    void removeGroup(qint64 id);

private:
    db::Session& session_;
};

}  // namespace accounts
