/*
 * Validates and writes offsetting entries in Q_MAHSUP and keeps their two account movements in
 * step through AccountPostingService, keyed by AccountLink::Offset and the entry's M_ID. save
 * checks the form's fields before touching the database. Then, in one transaction, it looks up
 * both account cards, updates or inserts the entry and replaces its movements. remove deletes the
 * movements and the entry together. A refusal found inside the transaction is carried out through
 * a local optional, because the transaction body returns nothing.
 */
#include "statements/offsetting.h"

#include "accounts/account_posting.h"
#include "db/statements.h"

namespace statements {

namespace {

// Every refusal in this file uses this one message; only the field it names differs.
const QString kMissing = QStringLiteral("Eksik Bilgi Girişi Girişleri Kontrol Ediniz");

}  // namespace

QStringList OffsettingService::columns()
{
    // updateStatement and insertStatement both take this order, and every name here needs a
    // matching key in the Params built in save.
    return {QStringLiteral("HESNO"),  QStringLiteral("HESADI"),  QStringLiteral("Borc"), QStringLiteral("tarih"),
            QStringLiteral("KHESNO"), QStringLiteral("KHESADI"), QStringLiteral("ACK")};
}

db::RowSet OffsettingService::entries(const QDate& day)
{
    // An invalid (default) date means no date filter at all.
    if (!day.isValid())
        return session_.select(QStringLiteral("SELECT * FROM Q_MAHSUP ORDER BY M_ID"));
    // This is a half-open day range. For 5 March it matches 5 March 00:00 up to, but not
    // including, 6 March 00:00, so rows at any time of that day are found.
    return session_.select(QStringLiteral("SELECT * FROM Q_MAHSUP WHERE tarih >= :d AND tarih < :n ORDER BY M_ID"),
                           {{"d", day.startOfDay()}, {"n", day.addDays(1).startOfDay()}});
}

core::Outcome OffsettingService::save(const std::optional<qint64>& id, const core::Record& entry, const QTime& now)
{
    const QString from = entry.text(QStringLiteral("HESNO")).trimmed();
    const QString to = entry.text(QStringLiteral("KHESNO")).trimmed();
    // The fields are checked in the order HESNO, KHESNO, Borc, tarih, and the first one missing is
    // named. A missing account code names its name box (HESADI, KHESADI), not the code; a code of
    // spaces only counts as missing because it is trimmed.
    if (from.isEmpty())
        return core::Outcome::refused(kMissing, QStringLiteral("HESADI"));
    if (to.isEmpty())
        return core::Outcome::refused(kMissing, QStringLiteral("KHESADI"));
    const auto amount = entry.number(QStringLiteral("Borc"));
    // An amount that cannot be read, is absent or is zero is refused; negative amounts pass.
    if (entry.unreadable(QStringLiteral("Borc")) || !amount || *amount == 0)
        return core::Outcome::refused(kMissing, QStringLiteral("Borc"));
    const QDate day = entry.date(QStringLiteral("tarih"));
    if (!day.isValid())
        return core::Outcome::refused(kMissing, QStringLiteral("tarih"));

    qint64 key = 0;
    std::optional<core::Refusal> refusal;
    db::runTransaction(session_, [&] {
        // The refusal is cleared first, so each run of the body decides it afresh.
        refusal.reset();
        // When several cards share a code, the first by CARIHESAP_ID is used.
        const auto a = session_.selectOne(QStringLiteral("SELECT HESNO, HESADI, Grup FROM Q_CUSTOMER WHERE HESNO = :h "
                                                         "ORDER BY CARIHESAP_ID"),
                                          {{"h", from}});
        const auto b = session_.selectOne(QStringLiteral("SELECT HESNO, HESADI, Grup FROM Q_CUSTOMER WHERE HESNO = :h "
                                                         "ORDER BY CARIHESAP_ID"),
                                          {{"h", to}});
        if (!a || !b) {
            // When both cards are unknown, a is null and HESADI is the field named.
            refusal = core::Refusal::plain(kMissing, a ? QStringLiteral("KHESADI") : QStringLiteral("HESADI"));
            return;
        }
        // The stored names are taken from the cards, not from the entry.
        db::Params p{{"HESNO", from},
                     {"HESADI", a->text(QStringLiteral("HESADI"))},
                     {"Borc", *amount},
                     {"tarih", day.startOfDay()},
                     {"KHESNO", to},
                     {"KHESADI", b->text(QStringLiteral("HESADI"))},
                     {"ACK", entry.text(QStringLiteral("ACK"))}};
        if (id) {
            p.insert(QStringLiteral("id"), *id);
            // An update that matches no row (the id no longer exists) is refused, and no movements
            // are written.
            if (session_.exec(db::updateStatement(QStringLiteral("Q_MAHSUP"), columns(), QStringLiteral("M_ID = :id")),
                              p) == 0) {
                refusal = core::Refusal::plain(kMissing);
                return;
            }
            key = *id;
        } else {
            // The new M_ID returned here becomes the key of the entry's movements and of the
            // outcome.
            key = session_.insert(db::insertStatement(QStringLiteral("Q_MAHSUP"), columns(), QStringLiteral("M_ID")),
                                  p);
        }
        // The entry's own movements, by its own number: A is credited, B debited.
        accounts::AccountMovement m;
        // Date, time, detail and payment type are set once here and copied into both movements.
        m.date = day;
        m.time = now.toString(QStringLiteral("hh:mm:ss"));
        m.detail = QStringLiteral("Mahsup");
        m.paymentType = QStringLiteral("Mahsup");
        accounts::AccountMovement credit = m;
        credit.account = from;
        credit.name = a->text(QStringLiteral("HESADI"));
        credit.group = a->text(QStringLiteral("Grup"));
        // The first slot is the debit and the second the credit: A gets {0, amount} and B gets
        // {amount, 0}.
        credit.amounts = {0, *amount};
        accounts::AccountMovement debit = m;
        debit.account = to;
        debit.name = b->text(QStringLiteral("HESADI"));
        debit.group = b->text(QStringLiteral("Grup"));
        debit.amounts = {*amount, 0};
        // The entry's movements under Offset and key are rewritten with these two, so editing an
        // entry does not add movements.
        accounts::AccountPostingService(session_).replace(accounts::AccountLink::Offset, key, {credit, debit});
    });
    // The refusal is turned into an outcome only after the transaction block has finished.
    if (refusal)
        return core::Outcome::refused(*refusal);
    return core::Outcome::done(key);
}

core::Outcome OffsettingService::remove(qint64 id)
{
    db::runTransaction(session_, [&] {
        // The movements go first, then the entry. The outcome is done(id) even when no row had
        // that id.
        accounts::AccountPostingService(session_).remove(accounts::AccountLink::Offset, id);
        session_.exec(QStringLiteral("DELETE FROM Q_MAHSUP WHERE M_ID = :id"), {{"id", id}});
    });
    return core::Outcome::done(id);
}

}  // namespace statements
