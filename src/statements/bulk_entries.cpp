/*
 * Reads, writes and deletes the Q_CUSTOMER_DETAILS rows flagged toplu = 1 for the bulk entry grid.
 * save checks a grid row field by field and stops at the first problem with a refusal naming the
 * field to focus. It then takes the account's name and group from the card of the typed code and
 * writes everything in one transaction. Each statement here filters on or sets toplu = 1, so rows
 * entered elsewhere are never listed, changed or deleted here.
 */
#include "statements/bulk_entries.h"

#include "db/statements.h"

namespace statements {

namespace {

// Builds the shared "<caption> Boş Olamaz !!!" refusal; the second argument is the grid field the
// refusal points at.
core::Outcome required(const QString& caption, const QString& field)
{
    return core::Outcome::refused(caption + QStringLiteral(" Boş Olamaz !!!"), field);
}

}  // namespace

QStringList BulkEntryService::columns()
{
    return {QStringLiteral("HESNO"), QStringLiteral("Saat"), QStringLiteral("Tarih"), QStringLiteral("Detay"),
            QStringLiteral("Q_odemetipi"), QStringLiteral("Borc"), QStringLiteral("Alacak"),
            QStringLiteral("indirim")};
}

db::RowSet BulkEntryService::rows(const QDate& day)
{
    // An invalid date, the default, lists every bulk row with no date bound.
    if (!day.isValid())
        return session_.select(QStringLiteral("SELECT * FROM Q_CUSTOMER_DETAILS WHERE toplu = 1 ORDER BY KAYIT_NO"));
    // The day is a half-open range from its midnight to the next midnight: a row stamped 23:59 is
    // listed, one at 00:00 of the following day is not.
    return session_.select(QStringLiteral("SELECT * FROM Q_CUSTOMER_DETAILS WHERE toplu = 1 AND Tarih >= :d "
                                          "AND Tarih < :n ORDER BY KAYIT_NO"),
                           {{"d", day.startOfDay()}, {"n", day.addDays(1).startOfDay()}});
}

core::Outcome BulkEntryService::save(const std::optional<qint64>& id, const core::Record& row)
{
    const auto debit = row.number(QStringLiteral("Borc"));
    const auto credit = row.number(QStringLiteral("Alacak"));
    // A missing amount counts as 0 in this check. Borc 100 with Alacak 0 passes, while Borc 100
    // with Alacak 50 is refused on Alacak before any other check runs.
    if (debit.value_or(0) > 0 && credit.value_or(0) > 0)
        return core::Outcome::refused(QStringLiteral("Borç Alacak Aynı Anda Kullanılamaz"), QStringLiteral("Alacak"));
    // The name and the group come from the card of the picked code, before
    // the name is asked for.
    const QString code = row.text(QStringLiteral("HESNO")).trimmed();
    // A blank code skips the lookup, and with no card the save is later refused as a missing
    // "Hesap Adı" on HESNO.
    const auto card =
        code.isEmpty() ? std::nullopt
                       : session_.selectOne(QStringLiteral("SELECT HESADI, Grup FROM Q_CUSTOMER WHERE HESNO = :h "
                                                           "ORDER BY CARIHESAP_ID"),
                                            {{"h", code}});
    const QDate day = row.date(QStringLiteral("Tarih"));
    if (!day.isValid())
        return required(QStringLiteral("Tarih"), QStringLiteral("Tarih"));
    if (row.text(QStringLiteral("Q_odemetipi")).trimmed().isEmpty())
        return required(QStringLiteral("Ödemetipi"), QStringLiteral("Q_odemetipi"));
    // Borc and Alacak must both be present and readable even when one is 0; only indirim may be
    // left out.
    if (!debit || row.unreadable(QStringLiteral("Borc")))
        return required(QStringLiteral("Borc"), QStringLiteral("Borc"));
    if (!credit || row.unreadable(QStringLiteral("Alacak")))
        return required(QStringLiteral("Alacak"), QStringLiteral("Alacak"));
    if (!card || card->text(QStringLiteral("HESADI")).isEmpty())
        return required(QStringLiteral("Hesap Adı"), QStringLiteral("HESNO"));
    if (row.unreadable(QStringLiteral("indirim")))
        return core::Outcome::refused(QStringLiteral("indirim Geçerli Bir Sayı Olmalı !!!"), QStringLiteral("indirim"));

    const QStringList written{QStringLiteral("HESNO"),   QStringLiteral("HESADI"),      QStringLiteral("Grup"),
                              QStringLiteral("Saat"),    QStringLiteral("Tarih"),       QStringLiteral("Detay"),
                              QStringLiteral("Q_odemetipi"), QStringLiteral("Borc"),    QStringLiteral("Alacak"),
                              QStringLiteral("indirim"), QStringLiteral("toplu")};
    // An empty time is stored as a null string value rather than an empty text, indirim falls back
    // to 0, and toplu is always written as 1.
    const QString time = row.text(QStringLiteral("Saat"));
    db::Params p{{"HESNO", code},
                 {"HESADI", card->text(QStringLiteral("HESADI"))},
                 {"Grup", card->text(QStringLiteral("Grup"))},
                 {"Saat", time.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(time)},
                 {"Tarih", day.startOfDay()},
                 {"Detay", row.text(QStringLiteral("Detay"))},
                 {"Q_odemetipi", row.text(QStringLiteral("Q_odemetipi"))},
                 {"Borc", *debit},
                 {"Alacak", *credit},
                 {"indirim", row.numberOr(QStringLiteral("indirim"), 0)},
                 {"toplu", 1}};
    qint64 key = 0;
    db::runTransaction(session_, [&] {
        if (id) {
            p.insert(QStringLiteral("id"), *id);
            session_.exec(db::updateStatement(QStringLiteral("Q_CUSTOMER_DETAILS"), written,
                                              QStringLiteral("KAYIT_NO = :id AND toplu = 1")),
                          p);
            // An update reports the given id as the key; an insert reports the KAYIT_NO returned
            // by the insert statement.
            key = *id;
        } else {
            key = session_.insert(
                db::insertStatement(QStringLiteral("Q_CUSTOMER_DETAILS"), written, QStringLiteral("KAYIT_NO")), p);
        }
    });
    return core::Outcome::done(key);
}

core::Outcome BulkEntryService::remove(qint64 id)
{
    db::runTransaction(session_, [&] {
        // The toplu = 1 condition leaves a non-bulk row with this KAYIT_NO in place, and the id is
        // reported back either way.
        session_.exec(QStringLiteral("DELETE FROM Q_CUSTOMER_DETAILS WHERE KAYIT_NO = :id AND toplu = 1"),
                      {{"id", id}});
    });
    return core::Outcome::done(id);
}

}  // namespace statements
