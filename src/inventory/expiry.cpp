/*
 * Reads and writes the received lots and their expiry dates, and rebuilds the shared work table
 * that estimates each lot's use. Writes go through checked, which turns a lot record into the nine
 * bound parameters and refuses an unreadable number. estimate clears and refills the work table
 * inside one transaction, and estimates then reads it back.
 */
#include "inventory/expiry.h"

#include "db/session.h"

namespace inventory {

namespace {

// Only these two columns can refuse a lot. Their text must be a readable number, or be empty,
// which binds null.
const QStringList kNumberColumns{QStringLiteral("MIKTAR"), QStringLiteral("BIRIMMIK")};
// An empty or invalid date in either column binds null rather than refusing.
const QStringList kDateColumns{QStringLiteral("EXP_DATE"), QStringLiteral("ALISTAR")};

// Gives the window's caption for a number column, so a refusal names the box the user sees. Any
// column other than MIKTAR gets the BIRIMMIK caption.
QString numberCaption(const QString& column)
{
    return column == QLatin1String("MIKTAR") ? QStringLiteral("Adet") : QStringLiteral("Birim Miktarı");
}

}  // namespace

const QStringList& ExpiryService::lotColumns()
{
    static const QStringList columns{"KODU", "ADI", "EXP_DATE", "DEPARTMENT", "ALISTAR",
                                     "MIKTAR", "Olcu", "Birim", "BIRIMMIK"};
    return columns;
}

db::Query ExpiryService::lotsQuery(const QVariantMap&)
{
    return {QStringLiteral("SELECT * FROM Q_ITEMS_EXPDATE ORDER BY E_ID"), {}};
}

db::RowSet ExpiryService::lots()
{
    const db::Query q = lotsQuery();
    return session_.select(q.sql, q.params);
}

db::RowSet ExpiryService::items()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_STOKLIST ORDER BY ADI, KODU"));
}

db::RowSet ExpiryService::departments()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_DEPARTMENT ORDER BY DEPO_ID"));
}

std::optional<core::Record> ExpiryService::cardValues(const QString& name)
{
    // An empty name never reaches the query. It yields nothing, just like an unknown name.
    if (name.isEmpty())
        return std::nullopt;
    // Several cards can share a name. Ordering by KODU and taking one row makes the pick
    // repeatable: it is the card with the lowest code.
    const auto card = session_.selectOne(
        QStringLiteral("SELECT KODU, BIRIM, BIRIMAGR, AMBMIKTAR FROM Q_STOKLIST WHERE ADI = :adi ORDER BY KODU LIMIT 1"),
        {{"adi", name}});
    if (!card)
        return std::nullopt;
    core::Record r;
    r.set("MIKTAR", 1.0);
    // A card without a factor leaves BIRIMMIK null instead of setting it to zero.
    r.set("BIRIMMIK", card->isNull("BIRIMAGR") ? QVariant() : QVariant(card->number("BIRIMAGR")));
    r.set("Birim", card->text("BIRIM"));
    r.set("Olcu", card->text("AMBMIKTAR"));
    r.set("KODU", card->text("KODU"));
    return r;
}

// Walks lotColumns in order and fills `bound` as it goes. If a refusal comes part way, `bound` is
// left partly filled, and callers discard it. Example: MIKTAR "abc" is refused as "Adet Geçerli
// Bir Sayı Olmalı !!!" with field MIKTAR. An empty MIKTAR binds null.
core::Outcome ExpiryService::checked(const core::Record& lot, db::Params& bound) const
{
    for (const QString& c : lotColumns()) {
        if (kNumberColumns.contains(c)) {
            if (lot.unreadable(c))
                return core::Outcome::refused(numberCaption(c) + QStringLiteral(" Geçerli Bir Sayı Olmalı !!!"), c);
            const auto n = lot.number(c);
            bound.insert(c, n ? QVariant(*n) : QVariant());
        } else if (kDateColumns.contains(c)) {
            const QDate d = lot.date(c);
            bound.insert(c, d.isValid() ? QVariant(d) : QVariant());
        } else {
            const QString t = lot.text(c);
            bound.insert(c, t.isEmpty() ? QVariant() : QVariant(t));
        }
    }
    return core::Outcome::done();
}

core::Outcome ExpiryService::add(const core::Record& lot)
{
    db::Params p;
    if (auto c = checked(lot, p); !c.ok())
        return c;
    // The database assigns E_ID and returns it. The key goes into the outcome so the window can
    // select the new lot.
    const qint64 key = session_.insert(
        QStringLiteral("INSERT INTO Q_ITEMS_EXPDATE (KODU, ADI, EXP_DATE, DEPARTMENT, ALISTAR, MIKTAR, Olcu, Birim, "
                       "BIRIMMIK) VALUES (:KODU, :ADI, :EXP_DATE, :DEPARTMENT, :ALISTAR, :MIKTAR, :Olcu, :Birim, "
                       ":BIRIMMIK) RETURNING E_ID"),
        p);
    return core::Outcome::done(key);
}

core::Outcome ExpiryService::change(qint64 id, const core::Record& lot)
{
    db::Params p;
    if (auto c = checked(lot, p); !c.ok())
        return c;
    // The key is added only after checking, so it is never taken for one of the nine lot columns.
    p.insert("id", id);
    session_.exec(QStringLiteral("UPDATE Q_ITEMS_EXPDATE SET KODU = :KODU, ADI = :ADI, EXP_DATE = :EXP_DATE, "
                                 "DEPARTMENT = :DEPARTMENT, ALISTAR = :ALISTAR, MIKTAR = :MIKTAR, Olcu = :Olcu, "
                                 "Birim = :Birim, BIRIMMIK = :BIRIMMIK WHERE E_ID = :id"),
                  p);
    return core::Outcome::done(id);
}

void ExpiryService::remove(qint64 id)
{
    session_.exec(QStringLiteral("DELETE FROM Q_ITEMS_EXPDATE WHERE E_ID = :id"), {{"id", id}});
}

// A lot with a null EXP_DATE fails the comparison, so it is never deleted here.
int ExpiryService::removeExpired(const QDate& today)
{
    // The day bound as a date: a lot expiring today (at any time of the day) stays.
    return session_.exec(QStringLiteral("DELETE FROM Q_ITEMS_EXPDATE WHERE EXP_DATE < :today"), {{"today", today}});
}

// Example: a lot whose window holds Giren 10 and Cikan 4 gets Kalan 6 and Cikan 4. A lot with a
// null purchase or expiry date matches no stock row, so it gets zeros too.
QString ExpiryService::estimateStatement()
{
    // Each lot's sums of its window: the stock rows of its item in its
    // department from the purchase day to the expiry day, both included,
    // grouped by the lot's key alone into a materialised table (grouping by
    // every column of the lot sorted them all), then joined back to the
    // lots. A lot without rows gets zeros. Waste is not subtracted.
    return QStringLiteral(
        "INSERT INTO Q_ITEMS_EXPDATE_USE (KODU, ADI, EXP_DATE, DEPARTMENT, ALISTAR, MIKTAR, Olcu, Birim, "
        "BIRIMMIK, Kalan, Cikan) "
        "WITH w AS MATERIALIZED (SELECT e.E_ID AS id, COALESCE(SUM(m.Giren), 0) AS g, "
        "COALESCE(SUM(m.Cikan), 0) AS c FROM Q_ITEMS_EXPDATE e LEFT JOIN Q_ITEMS_MOVE_STOK m "
        "ON m.StokKodu = e.KODU AND m.department = e.DEPARTMENT AND m.tarih >= e.ALISTAR "
        "AND m.tarih <= e.EXP_DATE GROUP BY e.E_ID) "
        "SELECT e.KODU, e.ADI, e.EXP_DATE, e.DEPARTMENT, e.ALISTAR, e.MIKTAR, e.Olcu, e.Birim, e.BIRIMMIK, "
        "w.g - w.c, w.c FROM Q_ITEMS_EXPDATE e JOIN w ON w.id = e.E_ID ORDER BY e.E_ID");
}

int ExpiryService::estimate()
{
    int written = 0;
    db::runTransaction(session_, [&] {
        // SQLite lets one writer in at a time already (transactions begin IMMEDIATE).
        if (session_.engine() == db::Engine::Postgres)
            session_.execRaw(QStringLiteral("LOCK TABLE Q_ITEMS_EXPDATE_USE IN EXCLUSIVE MODE"));
        // Every workstation's earlier rows are cleared first, so the table holds only this run.
        // Only the insert's count is returned.
        session_.exec(QStringLiteral("DELETE FROM Q_ITEMS_EXPDATE_USE"));
        written = session_.exec(estimateStatement());
    });
    return written;
}

db::Query ExpiryService::estimateQuery(const QVariantMap&)
{
    return {QStringLiteral("SELECT * FROM Q_ITEMS_EXPDATE_USE"), {}};
}

db::RowSet ExpiryService::estimates()
{
    const db::Query q = estimateQuery();
    return session_.select(q.sql, q.params);
}

}  // namespace inventory
