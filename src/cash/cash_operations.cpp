/*
 * Turns what the cash windows typed into checked commands on one book's tables, and builds the
 * queries of its balance pages. Each command checks the form in a fixed order and returns the
 * first refusal as a core::Outcome before anything is written. Entries, expenses, deletions and
 * transfers then go through CashPostingService, while expense edits, transfer deletes and desk
 * edits write SQL here. Rows that carry a document key in FDETAY are refused, so only their
 * document changes them. DayEndService works on the shared Q_KASA_GN sheet: rebuildSheet fills it,
 * setSheetRow stores the user's choices, and run turns them into transfers and a day history.
 */
#include "cash/cash_operations.h"

#include "core/text.h"
#include "db/values.h"

#include <QTime>

namespace cash {

namespace {

const QString kCaution = QStringLiteral("D I K K A T ...");
const QString kDayEndCaution = QStringLiteral("D I K K A T ....");

// Refusal with the common caution title; the optional field names the empty box and travels with
// the refusal.
core::Outcome missingFields(const QString& field = {})
{
    return core::Outcome::refused(
        core::Refusal::information(kCaution, QStringLiteral("Gerekli Alanları Boş Bırakmayınız !!!"), field));
}

// Same refusal shape as missingFields, for an amount that was typed but gave no number.
core::Outcome notANumber(const QString& field)
{
    return core::Outcome::refused(
        core::Refusal::information(kCaution, QStringLiteral("Tutar Geçerli Bir Sayı Olmalı !!!"), field));
}

// An amount as typed: none when empty, refused when it is not a number.
struct TypedAmount {
    // Starts true, so the value returned for blank text reads as empty with no number.
    bool empty = true;
    // Set only for text that is not blank; no value then means core::parseNumber found no number
    // in it.
    std::optional<double> value;
};

// Trims first, so "   " counts as empty and only the trimmed text is handed to core::parseNumber.
TypedAmount typedAmount(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    return {false, core::parseNumber(t)};
}

}  // namespace

// Lets through a row that is gone or whose FDETAY is blank. A row with a document key is refused,
// naming the document by its trimmed Detay, or by the raw FDETAY when Detay is blank. Such rows
// are written by CashPostingService::settle.
core::Outcome CashOperations::refuseDocumentRow(qint64 number)
{
    const auto r = row(number);
    if (!r || r->text(QStringLiteral("FDETAY")).trimmed().isEmpty())
        return core::Outcome::done();
    // A document's settlement row is written and removed by its document only.
    return core::Outcome::refused(core::Refusal::warning(
        kCaution, QStringLiteral("Bu Kasa Hareketi %1 Belgesinin Ödemesidir ; Belgesinden Değiştiriniz !!!")
                      .arg(r->text(QStringLiteral("Detay")).trimmed().isEmpty()
                               ? r->text(QStringLiteral("FDETAY"))
                               : r->text(QStringLiteral("Detay")).trimmed())));
}

core::Outcome CashOperations::save(std::optional<qint64> number, const CashEntryForm& form)
{
    // Parsed up front but judged in order: desk, account name, blank amount, kind, then whether
    // the amount is a number. A form with an empty desk and amount "abc" therefore reports the
    // desk.
    const TypedAmount amount = typedAmount(form.amount);
    if (form.desk.trimmed().isEmpty())
        return missingFields(QStringLiteral("HESADI"));
    if (form.accountName.trimmed().isEmpty())
        return missingFields(QStringLiteral("AADI"));
    if (amount.empty)
        return missingFields(QStringLiteral("Tutar"));
    if (!form.kind)
        return core::Outcome::refused(QStringLiteral("Tahsilat yada Tediye Seçilmedi"), QStringLiteral("kind"));
    if (!amount.value)
        return notANumber(QStringLiteral("Tutar"));
    // Only a replacement is checked against documents; a number whose row is gone passes, and
    // change then just adds a new row.
    if (number) {
        if (auto refused = refuseDocumentRow(*number); !refused.ok())
            return refused;
    }
    // Date and time are copied as typed: the posting service turns an invalid date into today and
    // an empty or "00:00:00" time into the current time.
    CashEntry e;
    e.desk = form.desk;
    e.account = form.account;
    e.accountName = form.accountName;
    e.accountGroup = form.accountGroup;
    e.paymentType = form.paymentType;
    e.date = form.date;
    e.time = form.time;
    e.detail = form.detail;
    e.amount = amount.value;
    CashPostingService books(session_);
    // The outcome's key is the new KAYIT_NO in both cases; a replacement never keeps the old
    // number.
    return number ? books.change(book_, *number, *form.kind, e) : books.enter(book_, *form.kind, e);
}

core::Outcome CashOperations::remove(qint64 number, const QString& user)
{
    // Document rows are refused before anything is deleted; the service then removes the row and
    // its account posting together and logs it when user is not empty.
    if (auto refused = refuseDocumentRow(number); !refused.ok())
        return refused;
    CashPostingService(session_).remove(book_, number, user);
    // Reported as done even when the row had already gone, since the service returns quietly on a
    // missing row.
    return core::Outcome::done(number);
}

core::Outcome CashOperations::expense(const ExpenseForm& form)
{
    // Checks desk, place and blank amount, then the payment type only when the grid asks for one,
    // then whether the amount parses.
    const TypedAmount amount = typedAmount(form.amount);
    if (form.desk.trimmed().isEmpty())
        return missingFields(QStringLiteral("HESADI"));
    if (form.place.trimmed().isEmpty())
        return missingFields(QStringLiteral("AADI"));
    if (amount.empty)
        return missingFields(QStringLiteral("Tutar"));
    if (form.paymentTypeNeeded && form.paymentType.trimmed().isEmpty())
        return missingFields(QStringLiteral("Q_odemetipi"));
    if (!amount.value)
        return notANumber(QStringLiteral("Tutar"));
    ExpenseEntry e;
    e.desk = form.desk;
    e.place = form.place;
    e.paymentType = form.paymentType;
    e.date = form.date;
    e.time = form.time;
    e.detail = form.detail;
    e.amount = amount.value;
    // No account posting is written; the service marks the row as an expense with CARIHESAP_ID 0.
    return CashPostingService(session_).expense(book_, e);
}

core::Outcome CashOperations::changeExpense(qint64 number, const ExpenseForm& form)
{
    const TypedAmount amount = typedAmount(form.amount);
    // One check covers three boxes: a blank place points at AADI, a blank payment type or amount
    // points at Borc. The desk is neither checked nor changed here.
    if (form.place.trimmed().isEmpty() || form.paymentType.trimmed().isEmpty() || amount.empty)
        return missingFields(form.place.trimmed().isEmpty() ? QStringLiteral("AADI") : QStringLiteral("Borc"));
    if (!amount.value)
        return notANumber(QStringLiteral("Borc"));
    // Edited in place, so KAYIT_NO stays. The CARIHESAP_ID condition limits the update to expense
    // rows. An invalid date becomes today and an empty time the current time, but "00:00:00" is
    // stored as it is.
    session_.exec(QStringLiteral("UPDATE %1 SET Tarih = :tarih, Saat = :saat, Detay = :detay, AADI = :yer, "
                                 "Q_odemetipi = :odeme, Borc = :borc WHERE KAYIT_NO = :n AND CARIHESAP_ID IS NOT NULL")
                      .arg(rowsTable(book_)),
                  {{"tarih", form.date.isValid() ? form.date : QDate::currentDate()},
                   {"saat", form.time.isEmpty() ? db::timeText(QTime::currentTime()) : form.time},
                   {"detay", form.detail},
                   {"yer", form.place},
                   {"odeme", form.paymentType},
                   {"borc", *amount.value},
                   {"n", number}});
    // The number is returned whether or not a row matched.
    return core::Outcome::done(number);
}

core::Outcome CashOperations::removeExpense(std::optional<qint64> number, const QString& user)
{
    // A missing selection gets its own title rather than the common caution.
    if (!number)
        return core::Outcome::refused(
            core::Refusal::information(QStringLiteral("D I K K A T !!!"), QStringLiteral("Hiç Kayıt Seçilmedi")));
    CashPostingService(session_).removeExpense(book_, *number, user);
    return core::Outcome::done(*number);
}

core::Outcome CashOperations::transfer(const TransferForm& form)
{
    // Order: receiving desk, giving desk, blank amount, same desk, then number. The desks are
    // compared exactly as typed, without trimming.
    const TypedAmount amount = typedAmount(form.amount);
    if (form.to.trimmed().isEmpty())
        return missingFields(QStringLiteral("to"));
    if (form.from.trimmed().isEmpty())
        return missingFields(QStringLiteral("from"));
    if (amount.empty)
        return missingFields(QStringLiteral("Tutar"));
    if (form.from == form.to)
        return core::Outcome::refused(QStringLiteral("Her iki Kasada Aynı Olamaz"), QStringLiteral("to"));
    if (!amount.value)
        return notANumber(QStringLiteral("Tutar"));
    const QString detail = form.detail.isEmpty() ? QStringLiteral("Kasa Devir") : form.detail;
    // Receiving row first, so the transfer number is the receiving row's KAYIT_NO, which
    // removeTransfer deletes by.
    return CashPostingService(session_).transfer(book_, form.from, form.to, form.paymentType, form.date, form.time,
                                                 detail, *amount.value, CashPostingService::FirstRow::Receiving);
}

int CashOperations::removeTransfer(std::optional<qint64> number)
{
    if (!number)
        return 0;
    // Both rows of a pair carry the transfer number in DOVIZ_ID, so one delete removes the pair;
    // the count comes from the delete.
    return session_.exec(QStringLiteral("DELETE FROM %1 WHERE DOVIZ_ID = :t").arg(rowsTable(book_)),
                         {{"t", *number}});
}

std::optional<db::Row> CashOperations::row(qint64 number)
{
    // SELECT * so refuseDocumentRow can read FDETAY and Detay; none when no row has the number.
    return session_.selectOne(QStringLiteral("SELECT * FROM %1 WHERE KAYIT_NO = :n").arg(rowsTable(book_)),
                              {{"n", number}});
}

db::Query CashOperations::receiptQuery(qint64 number) const
{
    db::Query q;
    // The same single row as row(), returned as a query that the receipt runs with its :mudy
    // parameter.
    q.sql = QStringLiteral("SELECT * FROM %1 WHERE KAYIT_NO = :mudy").arg(rowsTable(book_));
    q.params.insert(QStringLiteral("mudy"), number);
    return q;
}

std::optional<db::Row> CashOperations::deskByCode(const QString& code)
{
    // An empty code is a wrong code, never the desk whose code is empty.
    if (code.isEmpty())
        return std::nullopt;
    // Codes may repeat; the ordering puts the desk with the lowest KASA_ID first.
    return session_.selectOne(QStringLiteral("SELECT * FROM %1 WHERE KOD = :kodbul ORDER BY KASA_ID").arg(desksTable(book_)),
                              {{"kodbul", code}});
}

core::Outcome CashOperations::saveDesk(std::optional<qint64> id, const QString& name, const QString& note,
                                       const QString& code)
{
    // The trimmed name is what is checked, stored and cascaded to the rows.
    const QString desk = name.trimmed();
    if (desk.isEmpty())
        return missingFields(QStringLiteral("KASAADI"));
    const QString table = desksTable(book_);
    // The duplicate check, the write and the rename of the rows share one transaction, so a
    // refusal or failure leaves the desk and its rows as they were.
    return db::runTransaction(session_, [&] {
        // Leaves out the desk itself so saving it unchanged passes; a new desk compares against id
        // 0. Example: renaming desk 5 to "B" while desk 7 is named "B" counts 1 and is refused.
        if (session_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KASAADI = :n AND KASA_ID <> :id").arg(table),
                            {{"n", desk}, {"id", id.value_or(0)}})
                .toInt() > 0)
            return core::Outcome::refused(core::Refusal::warning(
                kCaution, QStringLiteral("%1 Adlı Kasa Zaten Var !!!").arg(desk), QStringLiteral("KASAADI")));
        const db::Params p{{"n", desk}, {"a", note}, {"k", code}, {"id", id.value_or(0)}};
        if (!id)
            return core::Outcome::done(session_.insert(
                QStringLiteral("INSERT INTO %1 (KASAADI, ACIKLAMA, KOD) VALUES (:n, :a, :k) RETURNING KASA_ID").arg(table),
                p));
        // Read before the update, because rows name their desk in HESADI by name, not by id.
        const auto before = session_.selectOne(
            QStringLiteral("SELECT KASAADI FROM %1 WHERE KASA_ID = :id").arg(table), {{"id", *id}});
        session_.exec(QStringLiteral("UPDATE %1 SET KASAADI = :n, ACIKLAMA = :a, KOD = :k WHERE KASA_ID = :id").arg(table),
                      p);
        // Only a real rename touches the rows, and only those in this book's rows table.
        if (before && before->text(QStringLiteral("KASAADI")) != desk)
            session_.exec(QStringLiteral("UPDATE %1 SET HESADI = :n WHERE HESADI = :o").arg(rowsTable(book_)),
                          {{"n", desk}, {"o", before->text(QStringLiteral("KASAADI"))}});
        return core::Outcome::done(*id);
    });
}

void CashOperations::removeDesk(qint64 id)
{
    // Removes the desk row alone; rows that name it in HESADI stay.
    session_.exec(QStringLiteral("DELETE FROM %1 WHERE KASA_ID = :id").arg(desksTable(book_)), {{"id", id}});
}

namespace {

// Adds the :he parameter to q as a side effect and returns the clause with its joiner. For an
// empty desk it adds nothing, so the query covers every desk.
QString deskFilter(const QString& desk, db::Query& q, const QString& joiner)
{
    if (desk.isEmpty())
        return {};
    q.params.insert(QStringLiteral("he"), desk);
    return joiner + QStringLiteral("HESADI = :he");
}

}  // namespace

db::Query CashOperations::overallQuery(const QString& desk) const
{
    db::Query q;
    // Bakiye is Alacak minus Borc: 500 collected and 200 paid out gives 300.
    q.sql = QStringLiteral("SELECT HESADI, Q_odemetipi, SUM(Borc) AS Borc, SUM(Alacak) AS Alacak, "
                           "SUM(Alacak) - SUM(Borc) AS Bakiye FROM %1%2 GROUP BY HESADI, Q_odemetipi "
                           "ORDER BY HESADI, Q_odemetipi")
                .arg(rowsTable(book_), deskFilter(desk, q, QStringLiteral(" WHERE ")));
    return q;
}

db::Query CashOperations::dailyQuery(const QDate& day, const QString& desk) const
{
    db::Query q;
    // The date is always filtered, so the desk filter joins with AND rather than WHERE.
    q.params.insert(QStringLiteral("tara"), day);
    q.sql = QStringLiteral("SELECT HESADI, Tarih, SUM(Borc) AS Borc, SUM(Alacak) AS Alacak, "
                           "SUM(Alacak) - SUM(Borc) AS Bakiye, Q_odemetipi FROM %1 WHERE Tarih = :tara%2 "
                           "GROUP BY HESADI, Tarih, Q_odemetipi ORDER BY HESADI, Q_odemetipi")
                .arg(rowsTable(book_), deskFilter(desk, q, QStringLiteral(" AND ")));
    return q;
}

db::Query CashOperations::byDateQuery() const
{
    db::Query q;
    q.sql = QStringLiteral("SELECT Tarih, Q_odemetipi, SUM(Borc) AS Borc, SUM(Alacak) AS Alacak, "
                           "SUM(Alacak) - SUM(Borc) AS Bakiye FROM %1 GROUP BY Tarih, Q_odemetipi "
                           "ORDER BY Tarih, Q_odemetipi")
                .arg(rowsTable(book_));
    return q;
}

db::Query CashOperations::monthlyQuery(const QString& desk) const
{
    db::Query q;
    // Reads Q_KASA_AYLIK2 whatever book this object holds, and always filters by desk.
    q.sql = QStringLiteral("SELECT * FROM Q_KASA_AYLIK2 WHERE HESADI = :hesa ORDER BY YIL, Ay, Q_odemetipi");
    q.params.insert(QStringLiteral("hesa"), desk);
    return q;
}

db::Query CashOperations::allRowsQuery(const std::optional<QDate>& day) const
{
    db::Query q;
    // With a day, only that date's rows; without one, the whole book. Both are ordered by
    // KAYIT_NO.
    if (day) {
        q.sql = QStringLiteral("SELECT * FROM %1 WHERE Tarih = :tara ORDER BY KAYIT_NO").arg(rowsTable(book_));
        q.params.insert(QStringLiteral("tara"), *day);
    } else {
        q.sql = QStringLiteral("SELECT * FROM %1 ORDER BY KAYIT_NO").arg(rowsTable(book_));
    }
    return q;
}

// The day-end handover.

void DayEndService::lockSheet()
{
    // SQLite lets one writer in at a time already (transactions begin IMMEDIATE).
    if (session_.engine() == db::Engine::Postgres)
        session_.execRaw(QStringLiteral("LOCK TABLE Q_KASA_GN IN EXCLUSIVE MODE"));
}

// Lock, delete and insert share one transaction, so the sheet is emptied and refilled as one step
// and any Kasa or Devir typed before is dropped.
int DayEndService::rebuildSheet(const QDate& today)
{
    return db::runTransaction(session_, [&] {
        lockSheet();
        session_.exec(QStringLiteral("DELETE FROM Q_KASA_GN"));
        return session_.exec(
            QStringLiteral("INSERT INTO Q_KASA_GN (Tarih, HESADI, Q_odemetipi, Borc, Alacak, Bakiye) "
                           "SELECT :bugun, HESADI, Q_odemetipi, SUM(Borc), SUM(Alacak), SUM(Alacak) - SUM(Borc) "
                           "FROM Q_KASA_DETAY WHERE Q_odemetipi <> 'KREDI' GROUP BY HESADI, Q_odemetipi "
                           "ORDER BY HESADI, Q_odemetipi"),
            {{"bugun", today}});
    });
}

db::Query DayEndService::sheetQuery() const
{
    // Ordered by MD_ID; run reads its rows through this same SQL.
    return {QStringLiteral("SELECT * FROM Q_KASA_GN ORDER BY MD_ID"), {}};
}

core::Outcome DayEndService::setSheetRow(qint64 id, const QString& desk, const std::optional<double>& amount)
{
    // An empty desk and a missing amount are stored as typed NULLs. run treats a NULL or 0 Devir
    // as nothing to hand over and a blank Kasa as no receiving desk.
    session_.exec(QStringLiteral("UPDATE Q_KASA_GN SET Kasa = :kasa, Devir = :devir WHERE MD_ID = :id"),
                  {{"kasa", desk.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(desk)},
                   {"devir", amount ? QVariant(*amount) : QVariant(QMetaType::fromType<double>())},
                   {"id", id}});
    return core::Outcome::done(id);
}

core::Outcome DayEndService::run(const QDate& today)
{
    // Set inside the transaction body and read after it, because the body returns nothing.
    std::optional<core::Refusal> refusal;
    db::runTransaction(session_, [&] {
        // Cleared first, so a refusal always comes from the sheet read in this pass of the body.
        refusal.reset();
        // Locked before reading, so the rows checked are the rows later handed over.
        lockSheet();
        const db::RowSet sheet = session_.select(sheetQuery().sql);
        // Every row is checked before anything is written; the first failing row ends the body
        // with nothing changed. A row of desk A that names A as Kasa is refused even without an
        // amount.
        for (const db::Row& r : sheet) {
            const QString desk = r.text(QStringLiteral("Kasa"));
            if (!desk.isEmpty() && desk == r.text(QStringLiteral("HESADI"))) {
                refusal = core::Refusal::warning(kDayEndCaution, QStringLiteral("Kasalar Aynı Olamaz"), "Kasa");
                return;
            }
            // An amount with nothing to receive it would go to a desk named "".
            if (desk.trimmed().isEmpty() && !r.isNull(QStringLiteral("Devir")) && r.number(QStringLiteral("Devir")) != 0) {
                refusal = core::Refusal::warning(
                    kDayEndCaution,
                    QStringLiteral("%1 %2 Devri İçin Kasa Seçilmedi").arg(r.text("HESADI"), r.text("Q_odemetipi")),
                    "Kasa");
                return;
            }
        }
        // Today's history is cleared first, so running day-end twice on one day replaces its rows
        // rather than adding to them.
        session_.exec(QStringLiteral("DELETE FROM Q_KASA_GN1 WHERE Tarih = :ta"), {{"ta", today}});
        CashPostingService books(session_);
        // One moment for every transfer of this run.
        const QString now = db::timeText(QTime::currentTime());
        for (const db::Row& r : sheet) {
            if (r.isNull(QStringLiteral("Devir")) || r.number(QStringLiteral("Devir")) == 0)
                continue;
            // Always the general book. The row's HESADI gives and Kasa receives, with the giving
            // row first, so the transfer number is the giving row's KAYIT_NO. Example: A with
            // Devir 250 to B writes A Borc 250, then B Alacak 250.
            books.transfer(CashBook::General, r.text(QStringLiteral("HESADI")), r.text(QStringLiteral("Kasa")),
                           r.text(QStringLiteral("Q_odemetipi")), today, now, QStringLiteral("Kasa Devir"),
                           r.number(QStringLiteral("Devir")), CashPostingService::FirstRow::Giving);
        }
        // Devreden is the largest Devir stored for the same desk and payment type on the previous
        // day, NULL when there is none. The other columns come from Q_KASA_GV.
        session_.exec(
            QStringLiteral("INSERT INTO Q_KASA_GN1 (HESADI, Tarih, Q_odemetipi, Borc, Alacak, Bakiye, Devir, Devreden) "
                           "SELECT v.HESADI, :ta, v.Q_odemetipi, v.Borc, v.Alacak, v.Bakiye, v.Devir, "
                           "(SELECT MAX(d.Devir) FROM Q_KASA_GN1 d WHERE d.Tarih = :tr AND d.HESADI = v.HESADI "
                           "AND d.Q_odemetipi = v.Q_odemetipi) "
                           "FROM Q_KASA_GV v ORDER BY v.HESADI, v.Q_odemetipi"),
            {{"ta", today}, {"tr", today.addDays(-1)}});
    });
    // A refusal means the body returned before its first write.
    if (refusal)
        return core::Outcome::refused(*refusal);
    return core::Outcome::done();
}

}  // namespace cash
