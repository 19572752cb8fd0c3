/*
 * Tests the reading of the eight-line setup file. parseSetupLines takes each value from a fixed
 * column of its line. connectionFor turns the parsed values into either an embedded SQLite file or
 * a PostgreSQL connection. readSetupFile reports a missing or short file, and databaseNameProblem
 * explains why a database name is refused. Each check is a Qt data-driven pair: the _data slot
 * adds rows and the slot of the same name runs once per row.
 */
#include "db/setup_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstSetupFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void connection_data();
    void connection();
    void missingFile();
    void fewerThanEightLines();
    void databaseNames_data();
    void databaseNames();
};

void TstSetupFile::parse_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");  // modul, server, database, user, password, sube

    const QStringList sample{"[Setup]",           "Modul=MANAGER", "Server=",   "[Database]",
                             "Database=ruvobase", "User    =",     "Password=", "Sube    =0"};
    QTest::newRow("sample") << sample << QStringList{"MANAGER", "", "ruvobase", "", "", "0"};

    QStringList blanks = sample;
    // Only the key text in front of a value is dropped. Blanks after the value survive, so the
    // server keeps "dbhost:5433   " with three blanks, and trimming is left to later steps such as
    // connectionFor.
    blanks[2] = "Server=dbhost:5433   ";
    blanks[4] = "Database=otel  ";
    QTest::newRow("trailing blanks kept") << blanks << QStringList{"MANAGER", "dbhost:5433   ", "otel  ", "", "", "0"};

    QStringList shortLines = sample;
    // "Modul" has 5 characters, fewer than the 6 before its value, so the value is empty rather
    // than an error, and parse() still expects a file.
    shortLines[1] = "Modul";     // shorter than position 7
    shortLines[4] = "Database";  // ends before position 10
    shortLines[7] = "Sube    =";
    QTest::newRow("short lines give empty values") << shortLines << QStringList{"", "", "", "", "", ""};

    QStringList cut = sample;
    cut[5] = "User    =ruvoadmin";
    cut[6] = "Password=secret";
    // User and password keep at most 3 characters: "User    =ruvoadmin" starts its value at index
    // 9 and gives "ruv".
    QTest::newRow("login and password cut at 3") << cut << QStringList{"MANAGER", "", "ruvobase", "ruv", "sec", "0"};

    QStringList longValues = sample;
    longValues[1] = "Modul=ABCDEFGHIJKLMNOP";
    longValues[2] = "Server=" + QString(40, 'x');
    // Each field has its own width: the module keeps 9 of its 16 letters and the server 30 of its
    // 40.
    QTest::newRow("values cut at their length")
        << longValues << QStringList{"ABCDEFGHI", QString(30, 'x'), "ruvobase", "", "", "0"};

    QStringList anyKey = sample;
    // "DB-NAME: " is also 9 characters long, so the value still starts at index 9; the key text is
    // never checked.
    anyKey[4] = "DB-NAME: muhasebe";  // whatever precedes the value is ignored
    QTest::newRow("key text ignored") << anyKey << QStringList{"MANAGER", "", "muhasebe", "", "", "0"};
}

void TstSetupFile::parse()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    // parseSetupLines takes lines already split, so no file access or line-end handling is
    // involved here; readSetupFile is covered further down.
    const auto r = db::parseSetupLines(lines);
    QVERIFY(r.file.has_value());
    const QStringList got{r.file->modul, r.file->server,   r.file->database,
                          r.file->user,  r.file->password, r.file->sube};
    QCOMPARE(got, expected);
}

void TstSetupFile::connection_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<QString>("expectHost");
    QTest::addColumn<int>("expectPort");
    QTest::addColumn<QString>("expectDatabase");
    QTest::addColumn<QString>("expectUser");
    QTest::addColumn<QString>("expectPassword");

    // Only the four inputs matter, so modul and sube stay default. The expected host, port, user
    // and password are never fetched for rows that expect SQLite.
    QTest::newRow("empty server: embedded file") << ""
                                                 << "ruvobase"
                                                 << ""
                                                 << "" << false << "" << 0 << "ruvobase"
                                                 << ""
                                                 << "";
    // Three blanks count as no server, and an empty database falls back to the default name, so
    // this row also expects the embedded file.
    QTest::newRow("blank server is empty") << "   "
                                           << ""
                                           << ""
                                           << "" << false << "" << 0 << "ruvobase"
                                           << ""
                                           << "";
    // With a server but no login, the connection gets the default user and password, and port 0
    // when the server text has no colon.
    QTest::newRow("server: PostgreSQL with defaults") << "dbhost"
                                                      << "ruvobase"
                                                      << ""
                                                      << "" << true << "dbhost" << 0 << "ruvobase"
                                                      << "ruvo"
                                                      << "rv9";
    // Host and port are split at the colon, and the trailing blanks that parsing keeps are dropped
    // before the port is read as 5433. A login and password from the file pass through unchanged,
    // even with a blank inside.
    QTest::newRow("host and port, own login") << "10.0.0.5:5433  "
                                              << "otel"
                                              << "abc"
                                              << "x y" << true << "10.0.0.5" << 5433 << "otel"
                                              << "abc"
                                              << "x y";
    // An empty database name takes the login's name, here "adm", while the empty password still
    // takes the default.
    QTest::newRow("empty database: login's default") << "dbhost"
                                                     << ""
                                                     << "adm"
                                                     << "" << true << "dbhost" << 0 << "adm"
                                                     << "adm"
                                                     << "rv9";
}

void TstSetupFile::connection()
{
    QFETCH(QString, server);
    QFETCH(QString, database);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, postgres);
    db::SetupFile f;
    f.server = server;
    f.database = database;
    f.user = user;
    f.password = password;
    // The folder passed here only matters for SQLite, where the database file is placed inside it.
    const auto c = db::connectionFor(f, "/data/ws");
    QCOMPARE(c.engine == db::Engine::Postgres, postgres);
    QFETCH(QString, expectDatabase);
    QCOMPARE(c.database, expectDatabase);
    if (!postgres) {
        // For SQLite the file is the database name plus ".db" in that folder, for example
        // /data/ws/ruvobase.db.
        QCOMPARE(c.sqliteFile, QDir("/data/ws").filePath(expectDatabase + ".db"));
        return;
    }
    QFETCH(QString, expectHost);
    QFETCH(int, expectPort);
    QFETCH(QString, expectUser);
    QFETCH(QString, expectPassword);
    QCOMPARE(c.host, expectHost);
    QCOMPARE(c.port, expectPort);
    QCOMPARE(c.user, expectUser);
    QCOMPARE(c.password, expectPassword);
}

void TstSetupFile::missingFile()
{
    QTemporaryDir dir;
    // The temporary folder is new and empty, so the file cannot exist. The result must have
    // missing set and no file, and the error text is matched exactly, double blank included.
    const auto r = db::readSetupFile(dir.filePath("setup.INI"));
    QVERIFY(r.missing);
    QVERIFY(!r.file);
    QCOMPARE(r.error, QString("File setup.INI  BULUNAMADI"));
}

void TstSetupFile::fewerThanEightLines()
{
    QTemporaryDir dir;
    QFile f(dir.filePath("setup.INI"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Five CR LF lines are written. The error must name the file and contain "6.", the number of
    // the first line that is absent.
    f.write("[Setup]\r\nModul=MANAGER\r\nServer=\r\n[Database]\r\nDatabase=ruvobase\r\n");
    f.close();
    const auto r = db::readSetupFile(f.fileName());
    QVERIFY(!r.missing);
    QVERIFY(!r.file);
    QVERIFY2(r.error.contains("setup.INI") && r.error.contains("6."), qPrintable(r.error));

    // CR LF line ends are not part of the values.
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Opening WriteOnly again rewrites the same file, now with all eight lines, so the second read
    // must succeed.
    f.write(
        "[Setup]\r\nModul=MANAGER\r\nServer=\r\n[Database]\r\nDatabase=ruvobase\r\nUser    =\r\n"
        "Password=\r\nSube    =0\r\n");
    f.close();
    const auto ok = db::readSetupFile(f.fileName());
    QVERIFY(ok.file);
    // These values show the carriage return is stripped before the fixed-column cut; otherwise
    // "ruvobase" and "0" would end in a CR.
    QCOMPARE(ok.file->database, QString("ruvobase"));
    QCOMPARE(ok.file->sube, QString("0"));
}

void TstSetupFile::databaseNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");  // empty: a good name
    QTest::newRow("plain") << "ruvobase"
                           << "";
    // Trailing blanks are accepted because the fixed-width cut leaves them, as the parse rows
    // show.
    QTest::newRow("trailing blanks of the cut") << "ruvobase   "
                                                << "";
    QTest::newRow("Turkish letters, digits, _ - .") << "şube_2-yedek.v1"
                                                    << "";
    // An empty name is accepted, since connectionFor then supplies the default name.
    QTest::newRow("empty: the default") << ""
                                        << "";
    QTest::newRow("saved in another code page")
        << QString("ruvoba") + QChar::ReplacementCharacter + "e"
        << "Satırda okunamayan bir karakter var: dosya UTF-8 olarak kaydedilmemiş.";
    // This name has both "=" and a blank, yet the expected reason is the "=" one, so that check
    // must come before the blank check.
    QTest::newRow("key and blanks in the value") << "= ruvobase"
                                                 << "Ad \"=\" karakterini içeremez.";
    QTest::newRow("blank inside") << "ruvo base"
                                  << "Ad boşluk içeremez.";
    QTest::newRow("leading blank") << " ruvobase"
                                   << "Ad boşluk içeremez.";
    // NUL and tab share the reason for invisible characters; databaseNames() also checks that the
    // NUL is not printed as it is.
    QTest::newRow("NUL byte") << QString("ruvo") + QChar(0) + "base"
                              << "Adın içinde görünmeyen bir karakter var.";
    QTest::newRow("tab") << "ruvo\tbase"
                         << "Adın içinde görünmeyen bir karakter var.";
    QTest::newRow("outside the folder") << "../../evil"
                                        << "Ad bir klasör yolu olamaz, yalnızca dosya adı olabilir.";
    QTest::newRow("absolute path") << "/tmp/evil"
                                   << "Ad bir klasör yolu olamaz, yalnızca dosya adı olabilir.";
    QTest::newRow("Windows folder") << "..\\evil"
                                    << "Ad bir klasör yolu olamaz, yalnızca dosya adı olabilir.";
    // ".." holds no separator, so it reaches the leading-dot check, which also refuses hidden-file
    // names.
    QTest::newRow("parent folder alone") << ".."
                                         << "Ad nokta ile başlayamaz.";
    QTest::newRow("hidden file") << ".ruvobase"
                                 << "Ad nokta ile başlayamaz.";
    // A drive prefix has no separator, so the colon is refused on its own.
    QTest::newRow("drive letter") << "C:ruvo"
                                  << "Ad \":\" karakterini içeremez.";
}

void TstSetupFile::databaseNames()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // An empty string means the name is good; otherwise the text is three lines joined by
    // newlines.
    const QString problem = db::databaseNameProblem(name);
    if (reason.isEmpty()) {
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        return;
    }
    // The name as it reads, why not, and what a name may hold.
    const QStringList lines = problem.split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[0].startsWith("Veritabanı adı geçersiz: \""), qPrintable(lines[0]));
    QCOMPARE(lines[1], reason);
    QCOMPARE(lines[2], QString("Ad yalnızca harf, rakam, \"_\", \"-\" ve \".\" içerebilir."));
    QVERIFY(!lines[0].contains(QChar(0)));  // invisible characters are spelled out
}

QTEST_GUILESS_MAIN(TstSetupFile)
#include "tst_setup_file.moc"
