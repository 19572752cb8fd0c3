/*
 * Keeps the KUR table of daily exchange rates: one row per currency code and day, with its buying
 * and selling rate. add() and change() check a record with check() and write it inside a
 * transaction. change() replaces a row by deleting it and inserting it again, so the changed row
 * gets a new auto_no. storeFetched() writes the rates read from the bank for one day as Eur, Usd
 * and Gbp rows, and refuses the whole set when any of those codes already has a row that day.
 */
#include "inventory/exchange_rates.h"

#include "core/record.h"
#include "db/values.h"

namespace inventory {

namespace {

// The one INSERT shared by insert() and insertReturningKey(), which adds RETURNING auto_no to it.
const QString kInsert = QStringLiteral("INSERT INTO KUR (kurdate, kisa, tlal, tlsat) VALUES (:d, :k, :al, :sat)");

}  // namespace

core::Record rateRecord(const QDate& date, const QString& code, const QVariant& buying, const QVariant& selling)
{
    core::Record r;
    r.set(QStringLiteral("kurdate"), date);
    r.set(QStringLiteral("kisa"), code);
    // Typed rates are read as the number boxes read them.
    r.set(QStringLiteral("tlal"),
          buying.typeId() == QMetaType::QString ? core::typedNumber(buying.toString()) : buying);
    r.set(QStringLiteral("tlsat"),
          selling.typeId() == QMetaType::QString ? core::typedNumber(selling.toString()) : selling);
    return r;
}

QString ExchangeRateService::duplicateMessage(const QString& code)
{
    return code + QStringLiteral("       :İsimli Kayıt Zaten Mevcut (Mükerrer Kayıt)");
}

db::RowSet ExchangeRateService::rates()
{
    return session_.select(QStringLiteral("SELECT * FROM KUR ORDER BY kurdate DESC, auto_no DESC"));
}

db::RowSet ExchangeRateService::currencies()
{
    return session_.select(QStringLiteral("SELECT * FROM KURTANIM ORDER BY kisa"));
}

bool ExchangeRateService::exists(const QDate& date, const QString& code, std::optional<qint64> except)
{
    // The whole day: a rate written with a time of day still counts. Currency
    // codes are compared regardless of case ("USD" and "Usd" are one currency).
    db::Params params{{"d", date}, {"ertesi", date.addDays(1)}, {"k", code.trimmed()}, {"self", except.value_or(0)}};
    return session_
        .selectOne(QStringLiteral("SELECT auto_no FROM KUR WHERE kurdate >= :d AND kurdate < :ertesi "
                                  "AND UPPER(TRIM(kisa)) = UPPER(:k) AND auto_no <> :self"),
                   params)
        .has_value();
}

std::optional<core::Refusal> ExchangeRateService::check(const core::Record& rate, std::optional<qint64> autoNo)
{
    // The checks run in a fixed order, and the first failure is returned with the field it
    // concerns.
    const QString code = rate.text("kisa");
    if (code.trimmed().isEmpty())
        return core::Refusal::plain(QStringLiteral("Lütfen Döviz Kısaltmasını Giriniz"), QStringLiteral("kisa"));
    if (rate.isEmpty("tlsat"))
        return core::Refusal::plain(QStringLiteral("Lütfen Döviz Satış Fiyatını Boş Bırakmayınız"),
                                    QStringLiteral("tlsat"));
    // A selling rate that cannot be read as a number is refused; the buying rate may be empty but
    // not unreadable.
    if (!rate.number("tlsat"))
        return core::Refusal::plain(QStringLiteral("Lütfen Geçerli Bir Döviz Satış Fiyatı Giriniz"),
                                    QStringLiteral("tlsat"));
    if (rate.unreadable("tlal"))
        return core::Refusal::plain(QStringLiteral("Lütfen Geçerli Bir Döviz Alış Fiyatı Giriniz"),
                                    QStringLiteral("tlal"));
    if (!rate.date("kurdate").isValid())
        return core::Refusal::plain(QStringLiteral("Lütfen Tarihi Giriniz"), QStringLiteral("kurdate"));
    // The duplicate test comes last, so only a complete record reaches the query, and autoNo keeps
    // the row being changed out of it.
    if (exists(rate.date("kurdate"), code, autoNo))
        return core::Refusal::plain(duplicateMessage(code));
    return std::nullopt;
}

void ExchangeRateService::insert(const QDate& date, const QString& code, double buying, double selling)
{
    session_.exec(kInsert, {{"d", date}, {"k", code}, {"al", buying}, {"sat", selling}});
}

qint64 ExchangeRateService::insertReturningKey(const QDate& date, const QString& code, double buying, double selling)
{
    return session_.insert(kInsert + QStringLiteral(" RETURNING auto_no"),
                           {{"d", date}, {"k", code}, {"al", buying}, {"sat", selling}});
}

core::Outcome ExchangeRateService::add(const core::Record& rate)
{
    db::Transaction tx(session_);
    // check() runs inside the transaction, so the duplicate test and the insert go together.
    if (auto refusal = check(rate))
        return core::Outcome::refused(*refusal);
    // An empty buying rate is stored as 0.
    const qint64 key =
        insertReturningKey(rate.date("kurdate"), rate.text("kisa"), rate.numberOr("tlal", 0), *rate.number("tlsat"));
    tx.commit();
    return core::Outcome::done(key);
}

core::Outcome ExchangeRateService::change(qint64 autoNo, const core::Record& rate)
{
    db::Transaction tx(session_);
    if (auto refusal = check(rate, autoNo))
        return core::Outcome::refused(*refusal);
    // The old row is deleted and a new one inserted; the key returned is the new auto_no, not
    // autoNo.
    session_.exec(QStringLiteral("DELETE FROM KUR WHERE auto_no = :n"), {{"n", autoNo}});
    const qint64 key =
        insertReturningKey(rate.date("kurdate"), rate.text("kisa"), rate.numberOr("tlal", 0), *rate.number("tlsat"));
    tx.commit();
    return core::Outcome::done(key);
}

void ExchangeRateService::remove(qint64 autoNo)
{
    db::Transaction tx(session_);
    session_.exec(QStringLiteral("DELETE FROM KUR WHERE auto_no = :n"), {{"n", autoNo}});
    tx.commit();
}

core::Outcome ExchangeRateService::storeFetched(const QDate& date, const FetchedRates& rates)
{
    // Without a dollar rate nothing is stored.
    if (!rates.usd)
        return core::Outcome::refused(core::Refusal::plain(QStringLiteral("Kurlar Alınmamış")));
    db::Transaction tx(session_);
    // All three codes are checked before anything is written, even a code the page did not give,
    // so one existing row refuses the whole day.
    for (const char* code : {"Eur", "Usd", "Gbp"})
        if (exists(date, QString::fromLatin1(code), std::nullopt))
            return core::Outcome::refused(core::Refusal::plain(QStringLiteral(" ") + QLatin1String(code) +
                                                               QStringLiteral(" Zaten Mevcut (Mükerrer Kayıt)")));
    // The euro and pound rows are written only when they were read.
    if (rates.eur)
        insert(date, QStringLiteral("Eur"), rates.eur->buying, rates.eur->selling);
    insert(date, QStringLiteral("Usd"), rates.usd->buying, rates.usd->selling);
    if (rates.gbp)
        insert(date, QStringLiteral("Gbp"), rates.gbp->buying, rates.gbp->selling);
    tx.commit();
    return core::Outcome::done();
}

}  // namespace inventory
