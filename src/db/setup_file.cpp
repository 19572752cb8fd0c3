/*
 * Turns the workstation's setup file into connection settings: readSetupFile opens it,
 * parseSetupContent decodes it into UTF-8 lines, and parseSetupLines cuts each value at fixed
 * 1-based positions into a SetupFile, untrimmed. connectionFor chooses SQLite or PostgreSQL from
 * that record. Separately, databaseNameProblem checks a database name and returns a message for
 * the user, which is empty when the name is acceptable.
 */
#include "db/setup_file.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace db {

namespace {

// lineNo and first are 1-based. A line shorter than first gives an empty value, and a line ending
// inside the field gives what is there: first 10 on a 12-character line yields 3 characters.
QString cut(const QStringList& lines, int lineNo, int first, int length)
{
    const QString& line = lines[lineNo - 1];
    if (line.size() < first)
        return {};
    return line.mid(first - 1, length);
}

QString rightTrimmed(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// The name as the message shows it: invisible characters spelled out.
QString visible(const QString& name)
{
    QString out;
    for (QChar c : name) {
        // Control and format characters become \x followed by their hex code, so a tab shows as
        // \x09. A replacement character, left by bytes that were not UTF-8, shows as '?'.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else if (c == QChar::ReplacementCharacter)
            out += u'?';
        else
            out += c;
    }
    return out;
}

}  // namespace

QString databaseNameProblem(const QString& typed)
{
    const QString name = rightTrimmed(typed);
    if (name.isEmpty())
        return {};
    QString reason;
    // The scan stops at the first character that fails a test, and the tests run in this order, so
    // only that character's reason is shown.
    for (QChar c : name) {
        if (c == QChar::ReplacementCharacter) {
            reason = QStringLiteral("Satırda okunamayan bir karakter var: dosya UTF-8 olarak kaydedilmemiş.");
            break;
        }
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            reason = QStringLiteral("Adın içinde görünmeyen bir karakter var.");
            break;
        }
        if (c == u'/' || c == u'\\') {
            reason = QStringLiteral("Ad bir klasör yolu olamaz, yalnızca dosya adı olabilir.");
            break;
        }
        if (c.isSpace()) {
            reason = QStringLiteral("Ad boşluk içeremez.");
            break;
        }
        if (!c.isLetterOrNumber() && c != u'_' && c != u'-' && c != u'.') {
            reason = QStringLiteral("Ad \"%1\" karakterini içeremez.").arg(c);
            break;
        }
    }
    // Checked after the loop, so a name that also holds a bad character reports that character
    // instead.
    if (reason.isEmpty() && name.startsWith(u'.'))
        reason = QStringLiteral("Ad nokta ile başlayamaz.");
    if (reason.isEmpty())
        return {};
    return QStringLiteral(
               "Veritabanı adı geçersiz: \"%1\"\n%2\nAd yalnızca harf, rakam, \"_\", \"-\" ve \".\" "
               "içerebilir.")
        .arg(visible(name), reason);
}

SetupResult parseSetupLines(const QStringList& lines)
{
    SetupResult r;
    if (lines.size() < 8) {
        r.error = QString("%1 dosyası eksik: %2. satır yok (8 satır olmalı).")
                      .arg(QString::fromLatin1(kSetupFileName))
                      .arg(lines.size() + 1);
        return r;
    }
    SetupFile f;
    f.modul = cut(lines, 2, 7, 9);
    f.server = cut(lines, 3, 8, 30);
    f.database = cut(lines, 5, 10, 25);
    f.user = cut(lines, 6, 10, 3);
    f.password = cut(lines, 7, 10, 3);
    f.sube = cut(lines, 8, 10, 50);
    r.file = f;
    return r;
}

SetupResult readSetupFile(const QString& path)
{
    QFile file(path);
    // A file that exists but cannot be opened is also reported as missing, with the same message.
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        SetupResult r;
        r.missing = true;
        r.error = QString("File %1  BULUNAMADI").arg(QString::fromLatin1(kSetupFileName));
        return r;
    }
    return parseSetupContent(file.readAll());
}

SetupResult parseSetupContent(const QByteArray& content)
{
    QStringList lines;
    QTextStream in(content);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        QString line = in.readLine();
        if (line.endsWith('\r'))
            line.chop(1);
        lines << line;
    }
    return parseSetupLines(lines);
}

ConnectionSettings connectionFor(const SetupFile& setup, const QString& workingDir)
{
    ConnectionSettings c;
    // Server and database names are names, not free text: trailing blanks
    // (kept by the fixed-position cut) are not part of them.
    const QString server = rightTrimmed(setup.server);
    QString database = rightTrimmed(setup.database);
    // A blank server means SQLite. A blank database name then takes the default, and the file is
    // <database>.db in workingDir.
    if (server.trimmed().isEmpty()) {
        c.engine = Engine::Sqlite;
        if (database.trimmed().isEmpty())
            database = QString::fromLatin1(kDefaultDatabase);
        c.database = database;
        c.sqliteFile = QDir(workingDir).filePath(database + ".db");
        return c;
    }
    c.engine = Engine::Postgres;
    // The last colon splits off the port: "dbhost:5433" gives dbhost and 5433, and a non-numeric
    // port gives 0. A value starting with '/' is a socket folder and is kept whole.
    const int colon = server.lastIndexOf(':');
    if (colon > 0 && !server.startsWith('/')) {
        c.host = server.left(colon);
        c.port = server.mid(colon + 1).toInt();
    } else {
        c.host = server;
    }
    c.database = database;  // empty: the login's default database
    // Only an empty cut takes a default; a field of blanks is kept as typed.
    c.user = setup.user.isEmpty() ? QString::fromLatin1(kDefaultLogin) : setup.user;
    c.password = setup.password.isEmpty() ? QString::fromLatin1(kDefaultPassword) : setup.password;
    if (c.database.isEmpty())
        c.database = c.user;
    return c;
}

}  // namespace db
