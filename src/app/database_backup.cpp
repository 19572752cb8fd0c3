/*
 * Makes a backup of the connected database into a folder and checks the file it made. run picks a
 * new file name in the folder and creates the file empty with owner-only permissions. It then
 * hands the file to sqliteBackup (VACUUM INTO over the open session) or postgresBackup (an
 * external pg_dump), deletes it if that fails, and otherwise runs verify. verify checks existence
 * and readability, then either opens an SQLite copy read-only for an integrity check and a table
 * count, or looks for pg_dump's closing mark near the end of a plain dump. The folder setting
 * lives in yedekleme.ini in the current directory and falls back to a yedek folder there.
 */
#include "app/database_backup.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>

namespace app {

namespace {

// The last line pg_dump writes into a plain dump; a dump cut short lacks it.
constexpr const char* kDumpCompleteMark = "-- PostgreSQL database dump complete";

QString sqliteCheck(const QString& file)
{
    // A fresh connection name for each call, so the check never reuses or replaces a connection
    // the application already holds.
    const QString name = QStringLiteral("backup-check-") + QUuid::createUuid().toString(QUuid::Id128);
    QString problem;
    {
        // Inner scope: db and q are destroyed before removeDatabase, which Qt needs so that the
        // connection is no longer in use when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            problem = QStringLiteral("Yedek dosyası açılamadı.");
        } else {
            QSqlQuery q(db);
            // quick_check answers with the single row "ok" on a sound file; anything else is its
            // first complaint. A sound file with no tables is refused as well.
            if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next())
                problem = QStringLiteral("Yedek dosyası okunamadı.");
            else if (q.value(0).toString() != QLatin1String("ok"))
                problem = QStringLiteral("Yedek dosyası bozuk: ") + q.value(0).toString();
            else if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'")) || !q.next() ||
                     q.value(0).toInt() == 0)
                problem = QStringLiteral("Yedek dosyasında tablo yok.");
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

QString postgresCheck(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Yedek dosyası okunamadı.");
    if (f.size() == 0)
        return QStringLiteral("Yedek dosyası boş.");
    // Reads only the last 4096 bytes, or the whole file when it is shorter: a 1000-byte file is
    // read from offset 0.
    f.seek(std::max<qint64>(0, f.size() - 4096));
    if (!f.readAll().contains(kDumpCompleteMark))
        return QStringLiteral("Yedek dosyası eksik yazılmış.");
    // An empty string means the file passed.
    return {};
}

}  // namespace

QString DatabaseBackup::defaultFolder()
{
    return QDir::current().filePath(QStringLiteral("yedek"));
}

namespace {
QString settingsFile()
{
    return QDir::current().filePath(QStringLiteral("yedekleme.ini"));
}
}  // namespace

QString DatabaseBackup::configuredFolder()
{
    const QString folder =
        QSettings(settingsFile(), QSettings::IniFormat).value(QStringLiteral("Yedekleme/Klasor")).toString();
    // A blank or whitespace-only setting falls back to defaultFolder.
    return folder.trimmed().isEmpty() ? defaultFolder() : folder;
}

void DatabaseBackup::setConfiguredFolder(const QString& folder)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Yedekleme/Klasor"), folder);
}

QString DatabaseBackup::clientProgram(const QString& name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty())
        return onPath;
    // Debian keeps the client programs of each server version apart.
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    // Each subdirectory is taken as a server version.
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    // Newest first: numeric mode puts 16 before 9, where plain text comparison would put 9 first.
    std::sort(found.begin(), found.end(),
              [&](const QString& a, const QString& b) { return numeric.compare(a, b) > 0; });
    for (const QString& v : found) {
        const QString candidate = versions.filePath(v + QStringLiteral("/bin/") + name);
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    }
    // Empty when neither PATH nor any version directory has the program; postgresBackup reports
    // that case.
    return {};
}

QString DatabaseBackup::databaseName() const
{
    const auto& s = session_.settings();
    if (s.engine == db::Engine::Sqlite)
        return QFileInfo(s.sqliteFile).completeBaseName();
    return s.database;
}

QString DatabaseBackup::fileName(const QString& label) const
{
    const QString suffix = session_.engine() == db::Engine::Sqlite ? QStringLiteral(".db") : QStringLiteral(".sql");
    // Example: database "pos" with label "x" gives "pos_x.db" on SQLite and "pos_x.sql" otherwise.
    return databaseName() + u'_' + label + suffix;
}

QString DatabaseBackup::verify(const QString& file) const
{
    const QFileInfo info(file);
    if (!info.exists())
        return QStringLiteral("Yedek dosyası oluşmadı: ") + file;
    if (!info.isReadable())
        return QStringLiteral("Yedek dosyası okunamıyor: ") + file;
    return session_.engine() == db::Engine::Sqlite ? sqliteCheck(file) : postgresCheck(file);
}

BackupResult DatabaseBackup::run(const QString& folder, const QString& label)
{
    BackupResult result;
    // Checked before mkpath so that a blank folder gets its own message.
    if (folder.trimmed().isEmpty()) {
        result.reason = QStringLiteral("Yedekleme klasörü belirtilmemiş.");
        return result;
    }
    if (!QDir().mkpath(folder)) {
        result.reason = QStringLiteral("Yedekleme klasörü oluşturulamadı: ") + folder;
        return result;
    }
    // The backup holds every user's code: the file is made readable by its
    // owner only before anything is written into it (both the engine's copy
    // and pg_dump write into the file as it is). It is made new, so two
    // backups within one second, from here or another workstation, get
    // distinct names.
    QString file;
    // Tries label first, then label-2, label-3 and so on. If "pos_x.db" exists, NewOnly refuses it
    // and the next pass tries "pos_x-2.db". The new empty file is closed when f goes out of scope
    // and remains on disk, holding the name.
    for (int n = 1; file.isEmpty(); ++n) {
        const QString candidate = QDir(folder).filePath(fileName(n == 1 ? label : label + u'-' + QString::number(n)));
        QFile f(candidate);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            file = candidate;
        } else if (!QFileInfo::exists(candidate) || n > 1000) {
            result.reason = QStringLiteral("Yedek dosyası oluşturulamadı: ") + candidate;
            return result;
        }
    }

    result = session_.engine() == db::Engine::Sqlite ? sqliteBackup(file) : postgresBackup(file);
    // The path is set here, after the engine call, so it is filled in even when the backup failed.
    result.file = file;
    if (!result.ok) {
        QFile::remove(file);  // a backup that failed half-way is no backup
        return result;
    }
    // A backup that completed still fails when verify finds a problem, and verify's text becomes
    // the reason.
    result.reason = verify(file);
    result.ok = result.reason.isEmpty();
    return result;
}

BackupResult DatabaseBackup::sqliteBackup(const QString& file)
{
    BackupResult result;
    // VACUUM cannot run inside an open transaction, so the backup is refused up front with a
    // readable message.
    if (session_.inTransaction()) {
        result.reason = QStringLiteral("Açık bir işlem varken yedek alınamaz.");
        return result;
    }
    try {
        // A consistent copy of the live database, write-ahead log included,
        // while other workstations keep working; the engine writes into the
        // empty file prepared for it, keeping its permissions.
        session_.exec(QStringLiteral("VACUUM INTO :file"), {{"file", QDir::toNativeSeparators(file)}});
        result.ok = true;
    } catch (const db::Error& e) {
        result.reason = e.text();
    }
    return result;
}

BackupResult DatabaseBackup::postgresBackup(const QString& file)
{
    BackupResult result;
    const QString program = clientProgram(QStringLiteral("pg_dump"));
    if (program.isEmpty()) {
        result.reason = QStringLiteral("pg_dump programı bulunamadı.");
        return result;
    }
    const db::ConnectionSettings& s = session_.settings();
    // --no-password keeps pg_dump from prompting, which would leave the unlimited waitForFinished
    // below waiting. --file makes it write into the prepared file.
    QStringList args{QStringLiteral("--no-password"), QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                     QStringLiteral("--file"), file};
    if (!s.host.isEmpty())
        args << QStringLiteral("--host") << s.host;
    // A port of 0 is left out, so pg_dump uses its default port.
    if (s.port)
        args << QStringLiteral("--port") << QString::number(s.port);
    if (!s.user.isEmpty())
        args << QStringLiteral("--username") << s.user;
    args << QStringLiteral("--dbname") << s.database;

    QProcess dump;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password goes into the child's environment rather than among the arguments.
    if (!s.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), s.password);
    dump.setProcessEnvironment(env);
    dump.start(program, args);
    if (!dump.waitForStarted()) {
        result.reason = QStringLiteral("pg_dump çalıştırılamadı: ") + dump.errorString();
        return result;
    }
    // Blocks with no time limit until pg_dump ends.
    dump.waitForFinished(-1);
    // A crash or a nonzero exit fails the backup. pg_dump's error output, when there is any,
    // becomes the reason, and run then deletes the file.
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        const QString text = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
        result.reason = text.isEmpty() ? QStringLiteral("pg_dump hata ile sonlandı.") : text;
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace app
