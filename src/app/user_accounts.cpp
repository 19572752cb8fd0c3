/*
 * Reads and writes the user table, the cash desks linked to users, the users' permission rows and
 * the staff list, all through one session. Codes lose their trailing blanks both when stored and
 * when compared, so a padded column value matches the code as typed. Checks that need only the
 * input run before any transaction. Checks that read the database run inside the transaction that
 * also does the writes, and a refusal returns before commit.
 */
#include "app/user_accounts.h"

namespace app {

namespace {

QString withoutTrailingBlanks(QString text)
{
    // Only spaces at the end are removed; tabs and leading blanks stay, e.g. "ab  " becomes "ab"
    // but " ab" is unchanged.
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

}  // namespace

QStringList UserAccounts::roles()
{
    // The last entry is empty, so a blank role is among the choices.
    return {QStringLiteral("Admin"),  QStringLiteral("iade"),         QStringLiteral("Kasiyer"),
            QStringLiteral("Garson"), QStringLiteral("Cost Control"), QString()};
}

QString UserAccounts::storedCode(const QVariant& value)
{
    return withoutTrailingBlanks(value.toString());
}

db::RowSet UserAccounts::users()
{
    // Ordered by name, with auto_no breaking ties.
    return session_.select(QStringLiteral("SELECT * FROM Q_userkontrol ORDER BY username, auto_no"));
}

// Loads every user row and compares in memory, so the cost grows with the table.
bool UserAccounts::exists(const QString& name)
{
    // Compared here, exactly, whatever the engine's collation.
    for (const auto& r : users())
        if (r.text(QStringLiteral("username")) == name)
            return true;
    return false;
}

core::Outcome UserAccounts::checkCode(const QString& code, const std::optional<qint64>& except)
{
    if (code.trimmed().isEmpty())
        return core::Outcome::refused(usermsg::kEmptyCode, userfield::kCode);
    // The database of the terminals holds 15 characters; SQLite would keep more.
    if (code.size() > kUserCodeMaxLength)
        return core::Outcome::refused(usermsg::kCodeTooLong, userfield::kCode);
    for (const auto& r : users()) {
        // The row being edited is skipped, so keeping one's own code is not a duplicate; for a new
        // user `except` is empty and every row counts.
        if (except && r.integer(QStringLiteral("auto_no")) == *except)
            continue;
        // The stored value is stripped before the comparison, e.g. "abc" padded with blanks in the
        // column matches a typed "abc".
        if (storedCode(r.value(QStringLiteral("pwd"))) == code)
            return core::Outcome::refused(usermsg::kDuplicateCode, userfield::kCode);
    }
    return core::Outcome::done();
}

core::Outcome UserAccounts::add(const NewUser& user)
{
    const QString name = user.name;
    // Trailing blanks are not part of a code: the terminals compare without them.
    const QString code = withoutTrailingBlanks(user.code);
    if (name.trimmed().isEmpty())
        return core::Outcome::refused(usermsg::kEmptyName, userfield::kName);
    // An exact, case-sensitive comparison: "admin" passes this check.
    if (name == QLatin1String(kReservedUserName))
        return core::Outcome::refused(usermsg::kReservedName, userfield::kName);
    if (code.trimmed().isEmpty())
        return core::Outcome::refused(usermsg::kEmptyCode, userfield::kCode);
    if (name.size() > kUserNameMaxLength)
        return core::Outcome::refused(usermsg::kNameTooLong, userfield::kName);
    if (user.role.size() > kUserNameMaxLength)
        return core::Outcome::refused(usermsg::kRoleTooLong, userfield::kRole);

    // The duplicate-name, duplicate-code and desk-name checks read the database inside the same
    // transaction as the inserts below.
    db::Transaction tx(session_);
    if (exists(name))
        return core::Outcome::refused(name + QString::fromUtf8(usermsg::kDuplicateNameSuffix), userfield::kName);
    if (const core::Outcome c = checkCode(code, std::nullopt); !c.ok())
        return c;
    // A cash desk of that name would take the new user's movements for its own,
    // whatever the user's role.
    if (session_.scalar(QStringLiteral("SELECT COUNT(*) FROM Q_Kasa WHERE KASAADI = :n"), {{"n", name}}).toInt() > 0)
        return core::Outcome::refused(usermsg::kDeskNameTaken, userfield::kName);

    session_.exec(QStringLiteral("INSERT INTO Q_userkontrol (username, pwd, bolum) VALUES (:u, :p, :b)"),
                  {{"u", name}, {"p", code}, {"b", user.role}});
    // An exact match on the role text; only then is a desk row added, named after the user, with
    // the role text as its description.
    if (user.role == QLatin1String(kCashierRole))
        session_.exec(QStringLiteral("INSERT INTO Q_Kasa (KASAADI, ACIKLAMA) VALUES (:n, :a)"),
                      {{"n", name}, {"a", QString::fromLatin1(kCashierRole)}});
    tx.commit();
    return core::Outcome::done();
}

bool UserAccounts::remove(const QString& name)
{
    db::Transaction tx(session_);
    session_.exec(QStringLiteral("DELETE FROM Q_userkontrol WHERE username = :u"), {{"u", name}});
    // Only this delete's row count decides the result; the count from the user-row delete is not
    // kept.
    const int permissions = session_.exec(QStringLiteral("DELETE FROM Q_FRM WHERE PR_INFO = :u"), {{"u", name}});
    tx.commit();
    return permissions > 0;
}

core::Outcome UserAccounts::changeInPlace(qint64 autoNo, const std::optional<QString>& code,
                                          const std::optional<bool>& management)
{
    db::Transaction tx(session_);
    if (code) {
        const QString c = withoutTrailingBlanks(*code);
        // A refused code returns before any update, so neither column is changed.
        if (const core::Outcome r = checkCode(c, autoNo); !r.ok())
            return r;
        session_.exec(QStringLiteral("UPDATE Q_userkontrol SET pwd = :p WHERE auto_no = :id"),
                      {{"p", c}, {"id", autoNo}});
    }
    // Stored as 1 or 0; an empty optional leaves the column as it is.
    if (management)
        session_.exec(QStringLiteral("UPDATE Q_userkontrol SET yonetim = :y WHERE auto_no = :id"),
                      {{"y", *management ? 1 : 0}, {"id", autoNo}});
    tx.commit();
    return core::Outcome::done();
}

db::RowSet UserAccounts::staff()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_U_Arac ORDER BY Q_UID"));
}

core::Outcome UserAccounts::saveStaff(const std::optional<qint64>& id, const QString& name, qint64* newId)
{
    // Only the length is checked, and the refusal points at the grid column ARACNO.
    if (name.size() > kStaffNameMaxLength)
        return core::Outcome::refused(usermsg::kStaffNameTooLong, QStringLiteral("ARACNO"));
    db::Transaction tx(session_);
    if (id) {
        session_.exec(QStringLiteral("UPDATE Q_U_Arac SET ARACNO = :n WHERE Q_UID = :id"), {{"n", name}, {"id", *id}});
    } else {
        // RETURNING hands back the generated Q_UID; newId may be null when the caller needs no
        // key.
        const qint64 key =
            session_.insert(QStringLiteral("INSERT INTO Q_U_Arac (ARACNO) VALUES (:n) RETURNING Q_UID"), {{"n", name}});
        if (newId)
            *newId = key;
    }
    tx.commit();
    return core::Outcome::done();
}

}  // namespace app
