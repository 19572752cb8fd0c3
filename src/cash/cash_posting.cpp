/*
 * Writes and reads the cash rows of both books: rowsTable and desksTable pick the general or
 * second book's tables. Entries are paired with an account posting keyed by the new KAYIT_NO and
 * are replaced by delete-then-insert. Expenses are single rows marked with CARIHESAP_ID 0,
 * transfers are two rows sharing DOVIZ_ID, and document settlements are general-book rows keyed by
 * FDETAY. Deletions made for a user are logged to Q_bugs before the row goes. Invalid dates become
 * today, and empty or "00:00:00" times become the current time.
 */
#include "cash/cash_posting.h"

#include "accounts/account_posting.h"
#include "db/values.h"

#include <QTime>

namespace cash {

namespace {

const QString kCaution = QStringLiteral("D I K K A T ...");

core::Outcome missingFields()
{
    return core::Outcome::refused(
        core::Refusal::information(kCaution, QStringLiteral("Gerekli Alanları Boş Bırakmayınız !!!")));
}

QDate dayOr(const QDate& d)
{
    return d.isValid() ? d : QDate::currentDate();
}

QString timeOr(const QString& t)
{
    // "00:00:00" counts as unset as well as empty, so a zeroed time box saves the moment of
    // saving; "09:15:00" is kept.
    if (t.isEmpty() || t == QLatin1String("00:00:00"))
        return db::timeText(QTime::currentTime());
    return t;
}

}  // namespace

QString rowsTable(CashBook book)
{
    // Any book other than General uses the second book's tables.
    return book == CashBook::General ? QStringLiteral("Q_KASA_DETAY") : QStringLiteral("Q_KASA_DETAY2");
}

QString desksTable(CashBook book)
{
    return book == CashBook::General ? QStringLiteral("Q_KASA") : QStringLiteral("Q_KASA2");
}

QString kindText(CashKind kind)
{
    return kind == CashKind::Collection ? QStringLiteral("Tahsilat") : QStringLiteral("Tediye");
}

qint64 CashPostingService::insertRow(CashBook book, CashKind kind, const CashEntry& e)
{
    // A collection puts the amount in Alacak and a payment puts it in Borc. A collection of 150
    // writes Borc 0, Alacak 150 and posts Amounts{0, 150}. A missing amount is written as 0, but
    // enter and change refuse it before this runs.
    const bool in = kind == CashKind::Collection;
    const double amount = e.amount.value_or(0);
    // Resolved once, so the row and its posting share the same date and time.
    const QDate day = dayOr(e.date);
    const QString time = timeOr(e.time);
    const qint64 number = session_.insert(
        QStringLiteral("INSERT INTO %1 (HESADI, Saat, Tarih, Detay, Q_odemetipi, Borc, Alacak, AHESAP, AADI, AGRUP) "
                       "VALUES (:kasa, :saat, :tarih, :detay, :odeme, :borc, :alacak, :hesno, :hesadi, :grup) "
                       "RETURNING KAYIT_NO")
            .arg(rowsTable(book)),
        {{"kasa", e.desk},
         {"saat", time},
         {"tarih", day},
         {"detay", e.detail},
         {"odeme", e.paymentType},
         {"borc", in ? 0.0 : amount},
         {"alacak", in ? amount : 0.0},
         {"hesno", e.account},
         {"hesadi", e.accountName},
         {"grup", e.accountGroup}});
    accounts::AccountMovement m;
    m.account = e.account;
    m.name = e.accountName;
    m.group = e.accountGroup;
    m.date = day;
    m.time = time;
    // The posting's detail is the desk followed by the kind, e.g. the desk name then "  Kasa
    // Tahsilat".
    m.detail = e.desk + (in ? QStringLiteral("  Kasa Tahsilat") : QStringLiteral("  Kasa Tediye"));
    m.paymentType = e.paymentType;
    m.amounts = in ? accounts::Amounts{0, amount} : accounts::Amounts{amount, 0};
    // Linked as CashRow to the new KAYIT_NO, which deleteRow uses to find the posting again.
    accounts::AccountPostingService(session_).post(accounts::AccountLink::CashRow, number, m);
    return number;
}

void CashPostingService::deleteRow(CashBook book, qint64 number)
{
    // The posting is found by the row number, so it is removed together with the row.
    accounts::AccountPostingService(session_).remove(accounts::AccountLink::CashRow, number);
    session_.exec(QStringLiteral("DELETE FROM %1 WHERE KAYIT_NO = :n").arg(rowsTable(book)), {{"n", number}});
}

core::Outcome CashPostingService::enter(CashBook book, CashKind kind, const CashEntry& entry)
{
    // Only empty strings are refused here; CashOperations checks the trimmed text before it calls.
    if (entry.desk.isEmpty() || entry.accountName.isEmpty() || !entry.amount)
        return missingFields();
    return core::Outcome::done(db::runTransaction(session_, [&] { return insertRow(book, kind, entry); }));
}

core::Outcome CashPostingService::change(CashBook book, qint64 number, CashKind kind, const CashEntry& entry)
{
    if (entry.desk.isEmpty() || entry.accountName.isEmpty() || !entry.amount)
        return missingFields();
    // Delete and insert share a transaction, so a failed insert leaves the old row and posting in
    // place. The result is the new number.
    return core::Outcome::done(db::runTransaction(session_, [&] {
        deleteRow(book, number);
        return insertRow(book, kind, entry);
    }));
}

void CashPostingService::remove(CashBook book, qint64 number, const QString& auditUser)
{
    db::runTransaction(session_, [&] {
        const auto row = session_.selectOne(QStringLiteral("SELECT * FROM %1 WHERE KAYIT_NO = :n").arg(rowsTable(book)),
                                            {{"n", number}});
        // A number whose row is gone is ignored, with nothing logged.
        if (!row)
            return;
        if (!auditUser.isEmpty()) {
            // A row with Borc 0 counts as a collection and logs its Alacak. Example: Borc 0,
            // Alacak 80 logs 80 with the account name followed by "  Tahsilat". Any other row logs
            // its Borc as a payment.
            const bool collection = row->number(QStringLiteral("Borc")) == 0;
            const double amount =
                collection ? row->number(QStringLiteral("Alacak")) : row->number(QStringLiteral("Borc"));
            // Logged before the delete, while the row's values can still be read.
            audit(row->date(QStringLiteral("Tarih")),
                  row->text(QStringLiteral("HESADI")) + QStringLiteral(" DAN Silindi"), auditUser, amount,
                  row->text(QStringLiteral("AADI")) + QStringLiteral("  ") +
                      kindText(collection ? CashKind::Collection : CashKind::Payment));
        }
        deleteRow(book, number);
    });
}

core::Outcome CashPostingService::expense(CashBook book, const ExpenseEntry& e)
{
    if (e.desk.isEmpty() || e.place.isEmpty() || !e.amount)
        return missingFields();
    // A single insert, with no transaction and no account posting; the date and time defaults
    // apply as for entries.
    return core::Outcome::done(session_.insert(
        QStringLiteral("INSERT INTO %1 (CARIHESAP_ID, HESADI, Saat, Tarih, Detay, Q_odemetipi, Borc, Alacak, AADI) "
                       "VALUES (0, :kasa, :saat, :tarih, :detay, :odeme, :borc, 0, :yer) RETURNING KAYIT_NO")
            .arg(rowsTable(book)),
        {{"kasa", e.desk},
         {"saat", timeOr(e.time)},
         {"tarih", dayOr(e.date)},
         {"detay", e.detail},
         {"odeme", e.paymentType},
         {"borc", *e.amount},
         {"yer", e.place}}));
}

void CashPostingService::removeExpense(CashBook book, qint64 number, const QString& auditUser)
{
    db::runTransaction(session_, [&] {
        // The CARIHESAP_ID condition keeps this to expense rows; any other number finds nothing,
        // so nothing is logged or deleted.
        const auto row = session_.selectOne(
            QStringLiteral("SELECT * FROM %1 WHERE KAYIT_NO = :n AND CARIHESAP_ID IS NOT NULL").arg(rowsTable(book)),
            {{"n", number}});
        if (!row)
            return;
        if (!auditUser.isEmpty())
            audit(row->date(QStringLiteral("Tarih")), QStringLiteral("Silindi"), auditUser,
                  row->number(QStringLiteral("Borc")), row->text(QStringLiteral("AADI")));
        session_.exec(QStringLiteral("DELETE FROM %1 WHERE KAYIT_NO = :n").arg(rowsTable(book)), {{"n", number}});
    });
}

core::Outcome CashPostingService::transfer(CashBook book, const QString& from, const QString& to,
                                           const QString& paymentType, const QDate& date, const QString& time,
                                           const QString& detail, double amount, FirstRow first)
{
    // Only empty desks are checked here; CashOperations also refuses equal desks and a missing
    // amount.
    if (from.isEmpty() || to.isEmpty())
        return missingFields();
    const QString table = rowsTable(book);
    const QString at = timeOr(time);  // both rows carry the same moment
    const QDate day = dayOr(date);
    return core::Outcome::done(db::runTransaction(session_, [&] {
        const QString sql = QStringLiteral(
                                "INSERT INTO %1 (DOVIZ_ID, HESADI, Saat, Tarih, Detay, Q_odemetipi, Borc, Alacak, AADI) "
                                "VALUES (:no, :kasa, :saat, :tarih, :detay, :odeme, :borc, :alacak, :diger) "
                                "RETURNING KAYIT_NO")
                                .arg(table);
        const db::Params common{{"saat", at}, {"tarih", day}, {"detay", detail}, {"odeme", paymentType}};
        auto giving = common;
        giving.insert(QStringLiteral("kasa"), from);
        giving.insert(QStringLiteral("diger"), to);
        giving.insert(QStringLiteral("borc"), amount);
        giving.insert(QStringLiteral("alacak"), 0.0);
        auto receiving = common;
        receiving.insert(QStringLiteral("kasa"), to);
        receiving.insert(QStringLiteral("diger"), from);
        receiving.insert(QStringLiteral("borc"), 0.0);
        receiving.insert(QStringLiteral("alacak"), amount);
        // FirstRow only picks which of the two rows is inserted first; their contents stay the
        // same.
        auto& firstRow = first == FirstRow::Giving ? giving : receiving;
        auto& secondRow = first == FirstRow::Giving ? receiving : giving;
        // The first row's number is the transfer's number: unique, and known
        // from the insert itself.
        firstRow.insert(QStringLiteral("no"), QVariant(QMetaType::fromType<qint64>()));
        // The first row goes in with a NULL DOVIZ_ID and is then pointed at its own KAYIT_NO, so
        // both rows end with the same DOVIZ_ID. Example: the first row gets 41, its DOVIZ_ID
        // becomes 41, and the second row is inserted with 41.
        const qint64 number = session_.insert(sql, firstRow);
        session_.exec(QStringLiteral("UPDATE %1 SET DOVIZ_ID = :t WHERE KAYIT_NO = :t").arg(table), {{"t", number}});
        secondRow.insert(QStringLiteral("no"), number);
        // The second row's own KAYIT_NO is not kept; the transfer is known by the first.
        session_.insert(sql, secondRow);
        return number;
    }));
}

void CashPostingService::removeTransfer(CashBook book, qint64 transferNumber)
{
    // One delete removes both rows of a pair through their shared DOVIZ_ID.
    session_.exec(QStringLiteral("DELETE FROM %1 WHERE DOVIZ_ID = :t").arg(rowsTable(book)), {{"t", transferNumber}});
}

qint64 CashPostingService::settle(const SettlementEntry& e)
{
    // Always the general rows table. FDETAY holds the document key, which makes CashOperations
    // refuse the row and lets removeSettlement delete a document's rows at once. Borc and Alacak
    // take out and in as given.
    return session_.insert(
        QStringLiteral("INSERT INTO Q_KASA_DETAY (HESADI, Saat, Tarih, Detay, Q_odemetipi, Borc, Alacak, AHESAP, AADI, "
                       "AGRUP, FDETAY) VALUES (:kasa, :saat, :tarih, :detay, :odeme, :borc, :alacak, :hesno, :hesadi, "
                       ":grup, :fno) RETURNING KAYIT_NO"),
        {{"kasa", e.desk},
         {"saat", timeOr(e.time)},
         {"tarih", dayOr(e.date)},
         {"detay", e.detail},
         {"odeme", e.paymentType},
         {"borc", e.out},
         {"alacak", e.in},
         {"hesno", e.account},
         {"hesadi", e.accountName},
         {"grup", e.accountGroup},
         {"fno", e.documentKey}});
}

int CashPostingService::removeSettlement(const QString& documentKey)
{
    // An empty key returns 0 before the delete, so rows with an empty FDETAY are never swept.
    if (documentKey.isEmpty())
        return 0;
    return session_.exec(QStringLiteral("DELETE FROM Q_KASA_DETAY WHERE FDETAY = :f"), {{"f", documentKey}});
}

double CashPostingService::balance(CashBook book, const QString& desk, const QString& paymentType,
                                   const std::optional<QDate>& day)
{
    // COALESCE gives 0 for a desk with no rows; Alacak 300 and Borc 120 give 180. An empty payment
    // type and no day mean all types and all dates.
    QString sql = QStringLiteral("SELECT COALESCE(SUM(Alacak), 0) - COALESCE(SUM(Borc), 0) FROM %1 WHERE HESADI = :k")
                      .arg(rowsTable(book));
    db::Params p{{"k", desk}};
    if (!paymentType.isEmpty()) {
        sql += QStringLiteral(" AND Q_odemetipi = :o");
        p.insert(QStringLiteral("o"), paymentType);
    }
    if (day) {
        sql += QStringLiteral(" AND Tarih = :d");
        p.insert(QStringLiteral("d"), *day);
    }
    return session_.scalar(sql, p).toDouble();
}

void CashPostingService::audit(const QDate& day, const QString& reason, const QString& user, double total,
                               const QString& item)
{
    // GUN is the day passed in, the row's date for deletions; ZAMAN is the current time.
    session_.exec(
        QStringLiteral("INSERT INTO Q_bugs (GUN, ZAMAN, sebep, username, total, URUN_ADI) VALUES (:g, :z, :s, "
                       ":u, :t, :i)"),
        {{"g", day}, {"z", db::timeText(QTime::currentTime())}, {"s", reason}, {"u", user}, {"t", total}, {"i", item}});
}

namespace {

// The caller's condition comes first, then the desk and day only when given; a missing or invalid
// day adds no filter.
db::Query rowsQuery(CashBook book, const QVariantMap& params, const QString& condition)
{
    db::Query q;
    QStringList where{condition};
    const QString desk = params.value(QStringLiteral("desk")).toString();
    if (!desk.isEmpty()) {
        where << QStringLiteral("HESADI = :desk");
        q.params.insert(QStringLiteral("desk"), desk);
    }
    const QDate day = params.value(QStringLiteral("day")).toDate();
    if (day.isValid()) {
        where << QStringLiteral("Tarih = :day");
        q.params.insert(QStringLiteral("day"), day);
    }
    q.sql = QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY KAYIT_NO").arg(rowsTable(book), where.join(" AND "));
    return q;
}

}  // namespace

db::Query collectionsQuery(CashBook book, const QVariantMap& params)
{
    // Borc 0 with no CARIHESAP_ID leaves out expenses, which always carry CARIHESAP_ID 0.
    return rowsQuery(book, params, QStringLiteral("Borc = 0 AND CARIHESAP_ID IS NULL"));
}

db::Query paymentsQuery(CashBook book, const QVariantMap& params)
{
    return rowsQuery(book, params, QStringLiteral("Alacak = 0 AND CARIHESAP_ID IS NULL"));
}

// Every row with a CARIHESAP_ID, which expense() always sets.
db::Query expensesQuery(CashBook book, const QVariantMap& params)
{
    return rowsQuery(book, params, QStringLiteral("CARIHESAP_ID IS NOT NULL"));
}

db::Query balancesQuery(CashBook book, const QVariantMap& params)
{
    // Sums every desk; only the day narrows it, and no desk parameter is read.
    db::Query q;
    QString where;
    const QDate day = params.value(QStringLiteral("day")).toDate();
    if (day.isValid()) {
        where = QStringLiteral(" WHERE Tarih = :day");
        q.params.insert(QStringLiteral("day"), day);
    }
    q.sql = QStringLiteral(
                "SELECT HESADI, Q_odemetipi, SUM(Borc) AS Borc, SUM(Alacak) AS Alacak, "
                "SUM(Alacak) - SUM(Borc) AS Bakiye FROM %1%2 GROUP BY HESADI, Q_odemetipi "
                "ORDER BY HESADI, Q_odemetipi")
                .arg(rowsTable(book), where);
    return q;
}

}  // namespace cash
