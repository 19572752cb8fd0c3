/*
 * Implements the discount-free product and course-group services as SQL run on the session.
 * DiscountFreeService checks the name and price, then writes Q_ITEMS_IND in one transaction
 * together with its Q_bugs audit rows, timed by the settable clock. CourseGroupService writes
 * Q_Mars directly, with no checks and no audit.
 */
#include "recipes/product_flags.h"

#include "db/statements.h"
#include "db/values.h"

namespace recipes {

namespace {

using core::Outcome;

// A null or blank price counts as 0, and a value marked UnreadableNumber or text that does not
// convert gives nullopt, which save refuses. For example, "  " gives 0.0 and "abc" gives nullopt.
std::optional<double> priceOf(const QVariant& value)
{
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        return 0.0;
    if (value.userType() == qMetaTypeId<core::UnreadableNumber>())
        return std::nullopt;
    bool ok = false;
    const double n = value.toDouble(&ok);
    return ok ? std::optional<double>(n) : std::nullopt;
}

}  // namespace

db::RowSet DiscountFreeService::rows()
{
    return session_.select(QStringLiteral("SELECT U_ID, ADI, SFIYAT FROM Q_ITEMS_IND ORDER BY ADI, U_ID"));
}

void DiscountFreeService::audit(const core::Record& row, const QString& user)
{
    const QDateTime now = clock_();
    // :u fills both garson and username, :a fills both URUN_ADI and deta, and the hall, table and
    // count are fixed values.
    session_.exec(QStringLiteral("INSERT INTO Q_bugs (GUN, ZAMAN, garson, sebep, URUN_ADI, ADET, hall_name, masa, "
                                 "username, total, adisyon, item_trans, bill_trans, deta) VALUES (:g, :z, :u, :s, :a, "
                                 "0, 'Yonetim', '1', :u, :t, 0, '', '', :a)"),
                  {{"g", now.date()},
                   {"z", db::timeText(now.time())},
                   {"u", user},
                   {"s", QStringLiteral("İnd.siz ürün Değiş")},
                   {"a", row.text(QStringLiteral("ADI"))},
                   {"t", priceOf(row.value(QStringLiteral("SFIYAT"))).value_or(0.0)}});
}

Outcome DiscountFreeService::save(const std::optional<qint64>& id, const core::Record& before, const core::Record& row,
                                  const QString& user)
{
    // The name is checked before the price, so a row that is wrong in both fields reports ADI.
    if (row.text(QStringLiteral("ADI")).trimmed().isEmpty())
        return Outcome::refused(QStringLiteral("Ürün Adı Boş Olamaz"), QStringLiteral("ADI"));
    const auto price = priceOf(row.value(QStringLiteral("SFIYAT")));
    if (!price)
        return Outcome::refused(QStringLiteral("Satış Fiyatı Geçerli Bir Sayı Değil"), QStringLiteral("SFIYAT"));
    return db::runTransaction(session_, [&]() -> Outcome {
        db::Params p{{"ADI", row.text(QStringLiteral("ADI"))}, {"SFIYAT", *price}};
        if (!id) {
            // A new row gets one audit row, written before the insert in the same transaction.
            audit(row, user);
            return Outcome::done(session_.insert(
                db::insertStatement(QStringLiteral("Q_ITEMS_IND"), {"ADI", "SFIYAT"}, QStringLiteral("U_ID")), p));
        }
        // A change writes two audit rows, old then new, and each takes its own clock reading.
        audit(before, user);
        audit(row, user);
        p.insert(QStringLiteral("id"), *id);
        session_.exec(QStringLiteral("UPDATE Q_ITEMS_IND SET ADI = :ADI, SFIYAT = :SFIYAT WHERE U_ID = :id"), p);
        return Outcome::done(*id);
    });
}

void DiscountFreeService::remove(qint64 id)
{
    // Removal writes no audit row and runs outside any transaction.
    session_.exec(QStringLiteral("DELETE FROM Q_ITEMS_IND WHERE U_ID = :id"), {{"id", id}});
}

QStringList DiscountFreeService::productNames()
{
    QStringList names;
    // DISTINCT and the NULL filter keep the choice list free of repeated and null names.
    for (const db::Row& r : session_.select(QStringLiteral("SELECT DISTINCT ADI FROM Q_ITEMS WHERE URUN = 1 AND ADI IS "
                                                           "NOT NULL ORDER BY ADI")))
        names << r.text(QStringLiteral("ADI"));
    return names;
}

db::RowSet CourseGroupService::rows()
{
    return session_.select(QStringLiteral("SELECT MDY_ID, MADI, YAZ FROM Q_Mars ORDER BY MDY_ID"));
}

Outcome CourseGroupService::save(const std::optional<qint64>& id, const core::Record& row)
{
    db::Params p{{"MADI", row.text(QStringLiteral("MADI"))}, {"YAZ", row.text(QStringLiteral("YAZ"))}};
    // No checks are made here, so an empty MADI or YAZ is written as it is.
    if (!id)
        return Outcome::done(session_.insert(
            db::insertStatement(QStringLiteral("Q_Mars"), {"MADI", "YAZ"}, QStringLiteral("MDY_ID")), p));
    p.insert(QStringLiteral("id"), *id);
    session_.exec(QStringLiteral("UPDATE Q_Mars SET MADI = :MADI, YAZ = :YAZ WHERE MDY_ID = :id"), p);
    return Outcome::done(*id);
}

void CourseGroupService::remove(qint64 id)
{
    session_.exec(QStringLiteral("DELETE FROM Q_Mars WHERE MDY_ID = :id"), {{"id", id}});
}

}  // namespace recipes
