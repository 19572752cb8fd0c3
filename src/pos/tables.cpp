/*
 * Reads and writes the hall tables kept in Q_master_table for TableService. The two listings are
 * plain selects. save checks the record's fields one by one, turns a blank name or colour into a
 * typed NULL, then inside one transaction serialises writers, refuses a hall-and-number pair that
 * another row already has, and inserts or updates. remove reads the row's subtotal and deletes it
 * in the same transaction, refusing while the subtotal is above zero.
 */
#include "pos/tables.h"

#include "core/text.h"
#include "db/locks.h"

namespace pos {

namespace {

// A blank text is bound as a NULL of string type rather than as '', so an empty Masaadi or RNK is
// stored as NULL.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

}  // namespace

db::RowSet TableService::tables()
{
    // Rows whose Masa is '0' are each hall's own row and are left out; Q_ID as the last sort key
    // keeps rows with the same hall and number in a fixed order.
    return session_.select(
        QStringLiteral("SELECT Q_ID, hall_name, Masa, Masaadi, RNK, sira FROM Q_master_table WHERE Masa <> '0' "
                       "ORDER BY hall_name, Masa, Q_ID"));
}

db::RowSet TableService::hallTables(const QString& hall)
{
    // The hall's own row '0' is not filtered out here; rows with equal sira fall back to Q_ID
    // order.
    return session_.select(QStringLiteral("SELECT * FROM Q_master_table WHERE hall_name = :h ORDER BY sira, Q_ID"),
                           {{"h", hall}});
}

core::Outcome TableService::save(const std::optional<qint64>& id, const core::Record& table)
{
    // Hall and number are trimmed before the checks and before storing, so "  12 " is saved as
    // "12"; name and colour are kept as typed.
    const QString hall = table.text(QStringLiteral("hall_name")).trimmed();
    const QString number = table.text(QStringLiteral("Masa")).trimmed();
    const QString name = table.text(QStringLiteral("Masaadi"));
    const QString colour = table.text(QStringLiteral("RNK"));
    // The first failing check wins, and each refusal names the field to focus. Emptiness is tested
    // before length, so a hall of only spaces gets "P.O.S. Boş Olamaz".
    if (hall.isEmpty())
        return core::Outcome::refused(QStringLiteral("P.O.S. Boş Olamaz"), QStringLiteral("hall_name"));
    if (number.isEmpty())
        return core::Outcome::refused(QStringLiteral("Masa No Boş Olamaz"), QStringLiteral("Masa"));
    if (hall.size() > 50)
        return core::Outcome::refused(core::tooLongMessage(QStringLiteral("P.O.S."), 50), QStringLiteral("hall_name"));
    if (number.size() > kTableNumberLength)
        return core::Outcome::refused(core::tooLongMessage(QStringLiteral("Masa No"), kTableNumberLength),
                                      QStringLiteral("Masa"));
    if (name.size() > 20)
        return core::Outcome::refused(core::tooLongMessage(QStringLiteral("Masa Adı"), 20), QStringLiteral("Masaadi"));
    if (colour.size() > 50)
        return core::Outcome::refused(core::tooLongMessage(QStringLiteral("Renk"), 50), QStringLiteral("RNK"));
    // A sira that is present but not a number is refused; an empty sira passes and is stored as a
    // NULL of integer type below.
    if (table.unreadable(QStringLiteral("sira")))
        return core::Outcome::refused(QStringLiteral("Sıra Geçerli Bir Sayı Olmalı !!!"), QStringLiteral("sira"));
    const auto order = table.number(QStringLiteral("sira"));
    // One parameter set serves the duplicate count, the insert and the update. For a new table :id
    // is bound as 0.
    const db::Params p{{"h", hall},
                       {"m", number},
                       {"a", textOrNull(name)},
                       {"r", textOrNull(colour)},
                       {"s", order ? QVariant(qint64(*order)) : QVariant(QMetaType(QMetaType::LongLong))},
                       {"id", id.value_or(0)}};
    return db::runTransaction(session_, [&]() -> core::Outcome {
        // The writers are serialised before the count, so the check and the write that follows run
        // as one step against other saves that take the same name.
        db::serializeWriters(session_, QStringLiteral("table numbers"));
        // The terminals find a table by its hall and number: two rows of one
        // number would share one running state.
        if (session_
                .scalar(QStringLiteral("SELECT COUNT(*) FROM Q_master_table WHERE hall_name = :h AND Masa = :m AND "
                                       "Q_ID <> :id"),
                        p)
                .toLongLong() > 0)
            return core::Outcome::refused(QStringLiteral("%1 Numaralı Masa %2 Salonunda Zaten Var").arg(number, hall),
                                          QStringLiteral("Masa"));
        // A new table returns the Q_ID that RETURNING yields; a change returns the id it was
        // given.
        if (!id)
            return core::Outcome::done(session_.insert(
                QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, Masaadi, RNK, sira) VALUES (:h, :m, :a, "
                               ":r, :s) RETURNING Q_ID"),
                p));
        session_.exec(QStringLiteral("UPDATE Q_master_table SET hall_name = :h, Masa = :m, Masaadi = :a, RNK = :r, "
                                     "sira = :s WHERE Q_ID = :id"),
                      p);
        return core::Outcome::done(*id);
    });
}

core::Outcome TableService::remove(qint64 id)
{
    return db::runTransaction(session_, [&]() -> core::Outcome {
        const auto row =
            session_.selectOne(QStringLiteral("SELECT subtotal FROM Q_master_table WHERE Q_ID = :id"), {{"id", id}});
        // A row that does not exist is not refused: the delete then touches nothing and still
        // reports done. Only a subtotal above 0 blocks the delete.
        if (row && row->number(QStringLiteral("subtotal")) > 0)
            return core::Outcome::refused(QStringLiteral("Açık Masa Silinemez"));
        session_.exec(QStringLiteral("DELETE FROM Q_master_table WHERE Q_ID = :id"), {{"id", id}});
        return core::Outcome::done(id);
    });
}

}  // namespace pos
