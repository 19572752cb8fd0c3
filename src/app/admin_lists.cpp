/*
 * Backs the administration windows' small editable lists. Each list method reads a whole table
 * ordered by its key. Each save first checks text lengths with checkLengths, then, inside one
 * db::Transaction committed at the end, updates the row when an id is given or inserts one and
 * hands back the generated key. A text that is too long returns a refusal before any transaction
 * opens; the refusal carries the tooLongMessage text and the column name. auditLogQuery only
 * builds the list and footer SQL for the audit log, optionally limited to one day; it does not run
 * them.
 */
#include "app/admin_lists.h"

namespace app {

namespace {

constexpr int kTimeLength = 10;
constexpr int kMailLength = 100;
constexpr int kBranchLength = 100;
// Q_mail's sube column is narrower than Q_Sube's name column, so it has its own limit apart from
// kBranchLength.
constexpr int kMailBranchLength = 50;
constexpr int kMacLength = 50;

// One text to check: caption goes into the user's message, and field is the column name reported
// with a refusal.
struct Limit {
    QString text;
    QString caption;
    QString field;
    int length;
};

// Checks in list order and stops at the first text that is too long, so only that one is reported;
// e.g. a 12-character time against kTimeLength 10 is refused under Saat, while exactly 10
// characters pass. An empty list gives done. Length is QString::size, in UTF-16 code units.
core::Outcome checkLengths(const QList<Limit>& limits)
{
    for (const auto& l : limits)
        if (l.text.size() > l.length)
            return core::Outcome::refused(tooLongMessage(l.caption, l.length), l.field);
    return core::Outcome::done();
}

}  // namespace

QString tooLongMessage(const QString& caption, int length)
{
    return QStringLiteral("%1 En Fazla %2 Karakter Olabilir").arg(caption).arg(length);
}

db::Query auditLogQuery(const QVariantMap& params)
{
    db::Query q;
    QString where;
    // A missing or unparsable ara gives an invalid QDate, and the query then covers the whole log
    // with no parameters.
    if (const QDate day = params.value(QStringLiteral("ara")).toDate(); day.isValid()) {
        // The whole day, whatever time of day a writer stored with it.
        where = QStringLiteral(" WHERE GUN >= :gun AND GUN < :ertesi");
        // Half-open range: for a day D, rows with GUN from D at 00:00 up to, but not including,
        // D+1 at 00:00.
        q.params = {{"gun", QDateTime(day, QTime(0, 0))}, {"ertesi", QDateTime(day.addDays(1), QTime(0, 0))}};
    }
    // S_ID orders rows that share the same GUN.
    q.sql = QStringLiteral("SELECT * FROM Q_bugs") + where + QStringLiteral(" ORDER BY GUN, S_ID");
    // The footer reuses the same WHERE text and parameters, so its totals cover exactly the listed
    // rows.
    q.footerSql = QStringLiteral(
                      "SELECT SUM(ADET) AS ADET, COUNT(*) AS bill_trans, COUNT(*) AS item_trans, COUNT(*) AS URUN_ADI "
                      "FROM Q_bugs") +
                  where;
    return q;
}

db::RowSet AdminLists::backupTimes()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_backup ORDER BY M_ID"));
}

core::Outcome AdminLists::saveBackupTime(const std::optional<qint64>& id, const QString& time, qint64* newId)
{
    if (const core::Outcome c = checkLengths({{time, QStringLiteral("Saat"), QStringLiteral("saat"), kTimeLength}});
        !c.ok())
        return c;
    // Opened only after validation passes; if exec or insert throws, commit is not reached and the
    // exception leaves this method.
    db::Transaction tx(session_);
    if (id)
        session_.exec(QStringLiteral("UPDATE Q_backup SET saat = :s WHERE M_ID = :id"), {{"s", time}, {"id", *id}});
    else if (const qint64 key = session_.insert(
                 QStringLiteral("INSERT INTO Q_backup (saat) VALUES (:s) RETURNING M_ID"), {{"s", time}});
             newId)
        *newId = key;
    tx.commit();
    return core::Outcome::done();
}

db::RowSet AdminLists::mailRecipients()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_mail ORDER BY M_ID"));
}

core::Outcome AdminLists::saveMailRecipient(const std::optional<qint64>& id, const MailRecipient& m, qint64* newId)
{
    if (const core::Outcome c =
            checkLengths({{m.mail1, QStringLiteral("mail1"), QStringLiteral("mail1"), kMailLength},
                          {m.mail2, QStringLiteral("mail2"), QStringLiteral("mail2"), kMailLength},
                          {m.sendTime, QStringLiteral("Saat"), QStringLiteral("sendtime"), kTimeLength},
                          {m.branch, QStringLiteral("sube"), QStringLiteral("sube"), kMailBranchLength}});
        !c.ok())
        return c;
    // Shared by both branches; the update copies it and adds id, so the insert gets no id
    // parameter.
    const db::Params p{{"m1", m.mail1}, {"m2", m.mail2}, {"t", m.sendTime}, {"s", m.branch}};
    db::Transaction tx(session_);
    if (id) {
        db::Params u = p;
        u.insert(QStringLiteral("id"), *id);
        session_.exec(
            QStringLiteral("UPDATE Q_mail SET mail1 = :m1, mail2 = :m2, sendtime = :t, sube = :s WHERE M_ID = :id"), u);
    } else {
        const qint64 key = session_.insert(
            QStringLiteral(
                "INSERT INTO Q_mail (mail1, mail2, sendtime, sube) VALUES (:m1, :m2, :t, :s) RETURNING M_ID"),
            p);
        if (newId)
            *newId = key;
    }
    tx.commit();
    return core::Outcome::done();
}

db::RowSet AdminLists::branches()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_Sube ORDER BY numara"));
}

core::Outcome AdminLists::renameBranch(qint64 number, const QString& name)
{
    if (const core::Outcome c =
            checkLengths({{name, QStringLiteral("Sube Adı"), QStringLiteral("sube"), kBranchLength}});
        !c.ok())
        return c;
    db::Transaction tx(session_);
    // A number that matches no Q_Sube row changes nothing, and done is still returned.
    session_.exec(QStringLiteral("UPDATE Q_Sube SET sube = :s WHERE numara = :n"), {{"s", name}, {"n", number}});
    tx.commit();
    return core::Outcome::done();
}

db::RowSet AdminLists::switchModes()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_Switch_mode ORDER BY SW_ID"));
}

core::Outcome AdminLists::saveSwitchMode(const std::optional<qint64>& id, bool cashMode, const QString& macId,
                                         qint64* newId)
{
    if (const core::Outcome c = checkLengths({{macId, QStringLiteral("Mac_id"), QStringLiteral("mac_id"), kMacLength}});
        !c.ok())
        return c;
    // The bool is stored as 1 for cash mode and 0 otherwise.
    const db::Params p{{"m", cashMode ? 1 : 0}, {"mac", macId}};
    db::Transaction tx(session_);
    if (id) {
        db::Params u = p;
        u.insert(QStringLiteral("id"), *id);
        session_.exec(QStringLiteral("UPDATE Q_Switch_mode SET switch_cash_mode = :m, mac_id = :mac WHERE SW_ID = :id"),
                      u);
    } else {
        const qint64 key = session_.insert(
            QStringLiteral("INSERT INTO Q_Switch_mode (switch_cash_mode, mac_id) VALUES (:m, :mac) RETURNING SW_ID"),
            p);
        if (newId)
            *newId = key;
    }
    tx.commit();
    return core::Outcome::done();
}

}  // namespace app
