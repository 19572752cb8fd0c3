/*
 * Opens the database session at start-up or from the connection dialog, and turns failures into
 * messages for the user. openSession reads the setup file from the working directory and stops
 * with `fatal` when it cannot. Otherwise it passes the connection settings derived from that file
 * to connectWith. connectWith refuses a bad database name, asks before creating a missing SQLite
 * file, opens the session and upgrades the schema. Driver errors go through openFailureText, which
 * matches them against a table of known driver phrases.
 */
#include "app/startup.h"

#include "db/schema.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

// The SQLite and PostgreSQL texts a user meets when a database will not open.
struct KnownFailure {
    const char* driverText;
    const char* reason;
};

// Searched top to bottom and the first match wins, so a longer phrase must stay above any shorter
// phrase it contains, as "attempt to write a readonly database" does above "readonly database"; a
// broad phrase such as "does not exist" catches every text containing it.
const KnownFailure kKnownFailures[] = {
    {"file is not a database", "Dosya bir veritabanı dosyası değil."},
    {"database disk image is malformed", "Veritabanı dosyası bozuk."},
    {"unable to open database file", "Dosya açılamadı (klasör ya da izinler)."},
    {"attempt to write a readonly database", "Dosyaya yazma izni yok."},
    {"readonly database", "Dosyaya yazma izni yok."},
    {"permission denied", "Erişim izni yok."},
    {"password authentication failed", "Kullanıcı adı ya da şifre yanlış."},
    {"does not exist", "Sunucuda böyle bir veritabanı ya da kullanıcı yok."},
    {"connection refused", "Sunucu bağlantıyı kabul etmedi (sunucu çalışmıyor olabilir)."},
    {"could not translate host name", "Sunucu adı bulunamadı."},
    {"timeout expired", "Sunucu zamanında yanıt vermedi."},
    {"no such file or directory", "Sunucuya ulaşılamadı."},
};

}  // namespace

QString createQuestion(const QString& file)
{
    return QStringLiteral("%1 bulunamadı.\nYeni veritabanı oluşturulsun mu?").arg(QDir::toNativeSeparators(file));
}

QString openFailureText(const db::ConnectionSettings& settings, const QString& driverText)
{
    // For SQLite the message names the absolute file path with native separators, so a relative
    // file name is shown resolved against the current directory; other engines use the settings'
    // own description.
    const QString what = settings.engine == db::Engine::Sqlite
                             ? QDir::toNativeSeparators(QFileInfo(settings.sqliteFile).absoluteFilePath())
                             : settings.describe();
    QString reason = QStringLiteral("Veritabanı açılamadı.");
    for (const KnownFailure& f : kKnownFailures) {
        // The match is a case-insensitive substring test, so the driver may wrap the phrase in
        // extra context; with no match the generic reason stays.
        if (driverText.contains(QLatin1String(f.driverText), Qt::CaseInsensitive)) {
            reason = QString::fromUtf8(f.reason);
            break;
        }
    }
    QString text = what + u'\n' + reason;
    // Blank driver text adds no empty brackets; otherwise the trimmed text follows on a third
    // line, e.g. "path", "reason", "(file is not a database)".
    if (!driverText.trimmed().isEmpty())
        text += QStringLiteral("\n(") + driverText.trimmed() + u')';
    return text;
}

void connectWith(SessionOpening& opening, const db::ConnectionSettings& settings, const CreateQuestion& mayCreate)
{
    // Every result field is reset before any check, so a failed retry from the dialog never leaves
    // the previous session, error or counts behind.
    opening.settings = settings;
    opening.connectError.clear();
    opening.session.reset();
    opening.createdDatabase = false;
    opening.schemaStepsApplied = 0;

    if (const QString problem = db::databaseNameProblem(settings.database); !problem.isEmpty()) {
        opening.connectError = problem;
        return;
    }
    if (settings.engine == db::Engine::Sqlite && !QFileInfo::exists(settings.sqliteFile)) {
        // A mistyped name must not quietly start an empty installation beside
        // the real one.
        const QString file = QFileInfo(settings.sqliteFile).absoluteFilePath();
        // An empty callback counts as No, so a caller that passes no question never gets a new
        // file.
        if (!mayCreate || !mayCreate(file)) {
            opening.connectError =
                QStringLiteral("%1 bulunamadı; yeni veritabanı oluşturulmadı.").arg(QDir::toNativeSeparators(file));
            return;
        }
        // Recorded before the open attempt; the catch below does not clear it.
        opening.createdDatabase = true;
    }
    try {
        opening.session = db::Session::open(settings);
        // Runs only after a successful open; an error from either step lands in the same catch,
        // which drops the session so no session is returned with an error.
        opening.schemaStepsApplied = db::upgradeSchema(*opening.session);
    } catch (const db::Error& e) {
        opening.session.reset();
        opening.connectError = openFailureText(settings, e.text());
    }
}

SessionOpening openSession(const QString& workingDir, const CreateQuestion& mayCreate)
{
    SessionOpening opening;
    // The setup file is looked up in workingDir, not in the process's current directory.
    const db::SetupResult setup = db::readSetupFile(QDir(workingDir).filePath(QString::fromLatin1(db::kSetupFileName)));
    if (!setup.file) {
        opening.fatal = setup.error;
        return opening;
    }
    opening.setup = setup.file;
    // Reached only with a parsed setup file, which stays in the result next to the session.
    connectWith(opening, db::connectionFor(*setup.file, workingDir), mayCreate);
    return opening;
}

}  // namespace app
