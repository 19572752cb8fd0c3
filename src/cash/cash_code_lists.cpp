/*
 * Reads and writes three code lists, desks, payment types and expense places, through SQL on the
 * session. A save without an id inserts and returns the new key from RETURNING. A save with an id
 * updates that row and returns the same id. A refusal carries a message and the field it concerns.
 * Desk saves run inside runTransaction because they check for a duplicate name and may also rename
 * the desk in Q_KASA_DETAY.
 */
#include "cash/cash_code_lists.h"

#include "core/text.h"

namespace cash {

namespace {

QVariant textOrNull(const core::Record& r, const QString& column)
{
    // An empty column is bound as a typed null string, not as an empty string.
    if (r.isEmpty(column))
        return QVariant(QMetaType(QMetaType::QString));
    return r.text(column);
}

}  // namespace

db::RowSet CashCodeListService::desks()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_KASA ORDER BY KASA_ID"));
}

QStringList CashCodeListService::deskNames()
{
    QStringList out;
    for (const auto& r : session_.select(QStringLiteral("SELECT KASAADI FROM Q_KASA ORDER BY KASAADI")))
        out << r.text(QStringLiteral("KASAADI"));
    return out;
}

core::Outcome CashCodeListService::saveDesk(const std::optional<qint64>& id, const core::Record& desk)
{
    const QString name = desk.text(QStringLiteral("KASAADI"));
    // Length is checked before any database work; for example, an 81-character name is refused on
    // KASAADI.
    if (name.size() > 80)
        return core::Outcome::refused(core::tooLongMessage(QStringLiteral("KASAADI"), 80), QStringLiteral("KASAADI"));
    if (desk.unreadable(QStringLiteral("KOD")))
        return core::Outcome::refused(QStringLiteral("KOD Geçerli Bir Sayı Olmalı !!!"), QStringLiteral("KOD"));
    // KOD is bound as a 64-bit integer when the record has a number for it, otherwise as a typed
    // null LongLong.
    const QVariant code = desk.number(QStringLiteral("KOD")) ? QVariant(qint64(*desk.number(QStringLiteral("KOD"))))
                                                             : QVariant(QMetaType(QMetaType::LongLong));
    // The duplicate check and the writes share one runTransaction on the session. For a new desk
    // the excluded id is bound as 0; an existing desk leaves out its own row, so saving it with
    // its name unchanged is not a duplicate. A null stored name compares as '', so it clashes with
    // an empty typed name.
    return db::runTransaction(session_, [&]() -> core::Outcome {
        // Two desks of one name would share their cash rows, and a rename
        // would carry both desks' rows.
        if (session_
                .scalar(
                    QStringLiteral("SELECT COUNT(*) FROM Q_KASA WHERE COALESCE(KASAADI, '') = :n AND KASA_ID <> :id"),
                    {{"n", name}, {"id", id.value_or(0)}})
                .toLongLong() > 0)
            return core::Outcome::refused(QStringLiteral("%1 İsimli Kasa Zaten Mevcut (Mükerrer Kayıt)").arg(name),
                                          QStringLiteral("KASAADI"));
        const QVariant value = textOrNull(desk, QStringLiteral("KASAADI"));
        if (!id)
            return core::Outcome::done(
                session_.insert(QStringLiteral("INSERT INTO Q_KASA (KOD, KASAADI) VALUES (:k, :n) RETURNING KASA_ID"),
                                {{"k", code}, {"n", value}}));
        // The old name must be read before the UPDATE overwrites it. Example: renaming desk A to B
        // moves every Q_KASA_DETAY row with HESADI A to B.
        const auto before =
            session_.selectOne(QStringLiteral("SELECT KASAADI FROM Q_KASA WHERE KASA_ID = :id"), {{"id", *id}});
        session_.exec(QStringLiteral("UPDATE Q_KASA SET KOD = :k, KASAADI = :n WHERE KASA_ID = :id"),
                      {{"k", code}, {"n", value}, {"id", *id}});
        // The desk's cash rows name it: they follow the new name.
        const QString old = before ? before->text(QStringLiteral("KASAADI")) : QString();
        // Cash rows are touched only when the desk row existed and its name actually changed.
        if (before && old != name)
            session_.exec(QStringLiteral("UPDATE Q_KASA_DETAY SET HESADI = :n WHERE HESADI = :o"),
                          {{"n", value}, {"o", old}});
        return core::Outcome::done(*id);
    });
}

void CashCodeListService::removeDesk(qint64 id)
{
    // Only the Q_KASA row is deleted; Q_KASA_DETAY rows that name the desk are left as they are.
    session_.exec(QStringLiteral("DELETE FROM Q_KASA WHERE KASA_ID = :id"), {{"id", id}});
}

db::RowSet CashCodeListService::paymentTypes()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_ODEMETIPI ORDER BY SIRA, auto_no"));
}

core::Outcome CashCodeListService::savePaymentType(const std::optional<qint64>& id, const core::Record& type)
{
    const QString name = type.text(QStringLiteral("odemetipi"));
    if (name.size() > 50)
        return core::Outcome::refused(core::tooLongMessage(QStringLiteral("Ödeme Tipi"), 50),
                                      QStringLiteral("odemetipi"));
    if (type.unreadable(QStringLiteral("SIRA")))
        return core::Outcome::refused(QStringLiteral("Sıra Geçerli Bir Sayı Olmalı !!!"), QStringLiteral("SIRA"));
    // A missing SIRA becomes 0, and each flag is bound as 1 or 0. One parameter set serves both
    // statements; id is 0 for a new row and is not used by the INSERT.
    const db::Params p{{"sira", qint64(type.numberOr(QStringLiteral("SIRA"), 0))},
                       {"ad", textOrNull(type, QStringLiteral("odemetipi"))},
                       {"fis", type.flag(QStringLiteral("FIS")) ? 1 : 0},
                       {"pos", type.flag(QStringLiteral("POS")) ? 1 : 0},
                       {"bank", type.flag(QStringLiteral("bank")) ? 1 : 0},
                       {"id", id.value_or(0)}};
    if (!id)
        return core::Outcome::done(session_.insert(
            QStringLiteral("INSERT INTO Q_ODEMETIPI (SIRA, odemetipi, FIS, POS, bank) VALUES (:sira, :ad, :fis, :pos, "
                           ":bank) RETURNING auto_no"),
            p));
    session_.exec(QStringLiteral("UPDATE Q_ODEMETIPI SET SIRA = :sira, odemetipi = :ad, FIS = :fis, POS = :pos, "
                                 "bank = :bank WHERE auto_no = :id"),
                  p);
    return core::Outcome::done(*id);
}

void CashCodeListService::removePaymentType(qint64 id)
{
    session_.exec(QStringLiteral("DELETE FROM Q_ODEMETIPI WHERE auto_no = :id"), {{"id", id}});
}

db::RowSet CashCodeListService::expensePlaces()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_MASRAFLAR ORDER BY MASRAFYERI, M_ID"));
}

core::Outcome CashCodeListService::saveExpensePlace(const std::optional<qint64>& id, const QString& place)
{
    if (place.size() > 50)
        return core::Outcome::refused(core::tooLongMessage(QStringLiteral("MASRAFYERI"), 50),
                                      QStringLiteral("MASRAFYERI"));
    // An empty place is stored as a null string, the same rule as textOrNull.
    const QVariant value = place.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(place);
    if (!id)
        return core::Outcome::done(session_.insert(
            QStringLiteral("INSERT INTO Q_MASRAFLAR (MASRAFYERI) VALUES (:m) RETURNING M_ID"), {{"m", value}}));
    session_.exec(QStringLiteral("UPDATE Q_MASRAFLAR SET MASRAFYERI = :m WHERE M_ID = :id"),
                  {{"m", value}, {"id", *id}});
    return core::Outcome::done(*id);
}

void CashCodeListService::removeExpensePlace(qint64 id)
{
    session_.exec(QStringLiteral("DELETE FROM Q_MASRAFLAR WHERE M_ID = :id"), {{"id", id}});
}

}  // namespace cash
