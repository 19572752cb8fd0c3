// Opening the session at start-up from the workstation's setup file: a
// mistyped database line never quietly starts a new, empty installation.
#include "app/startup.h"
#include "db/schema.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A setup file whose line 5 holds `databaseLine` as raw bytes.
QByteArray setupFile(const QByteArray& databaseLine)
{
    return "[Setup]\r\nModul=MANAGER\r\nServer=\r\n[Database]\r\n" + databaseLine +
           "\r\nUser    =\r\nPassword=\r\nSube    =0\r\n";
}

// Every file under `root`, relative to it.
QStringList filesUnder(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

// A working folder two levels down, so that "../../x" would land inside the
// temporary folder where the test can see it.
struct Workstation {
    QTemporaryDir root;
    QString dir;
    QStringList asked;  // the files the user was asked to create
    bool answer = false;

    explicit Workstation(const QByteArray& databaseLine)
    {
        dir = root.filePath("a/b");
        QDir().mkpath(dir);
        QFile f(QDir(dir).filePath("setup.INI"));
        if (f.open(QIODevice::WriteOnly))
            f.write(setupFile(databaseLine));
    }
    app::CreateQuestion question()
    {
        return [this](const QString& file) {
            asked << file;
            return answer;
        };
    }
    app::SessionOpening open() { return app::openSession(dir, question()); }
};

}  // namespace

class TstStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void badDatabaseNamesAreRefused_data();
    void badDatabaseNamesAreRefused();
    void missingFileOnlyWhenTheUserSaysSo();
    void fileThatIsNoDatabase();
    void existingDatabaseOpensWithoutAQuestion();
    void connectionDialogNamesAreCheckedToo();
};

void TstStartup::badDatabaseNamesAreRefused_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("reason");
    QTest::newRow("Windows-1254 ş") << QByteArray("Database=ruvoba\xfe") << "dosya UTF-8 olarak kaydedilmemiş";
    QTest::newRow("blanks around =") << QByteArray("Database = ruvobase") << "karakterini içeremez";
    QTest::newRow("NUL byte") << QByteArray("Database=ruvo\0base", 18) << "görünmeyen bir karakter";
    QTest::newRow("outside the folder") << QByteArray("Database=../../evil") << "klasör yolu olamaz";
    QTest::newRow("blank inside") << QByteArray("Database=ruvo base") << "boşluk içeremez";
}

void TstStartup::badDatabaseNamesAreRefused()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, reason);
    Workstation ws(line);
    ws.answer = true;  // even a careless "Yes" could not create anything
    const app::SessionOpening opening = ws.open();
    QVERIFY(!opening.session);
    QVERIFY(opening.fatal.isEmpty());  // the connection dialog follows
    QVERIFY2(opening.connectError.startsWith("Veritabanı adı geçersiz: \""), qPrintable(opening.connectError));
    QVERIFY2(opening.connectError.contains(reason), qPrintable(opening.connectError));
    QVERIFY(ws.asked.isEmpty());
    // Nothing was made anywhere: not beside setup.INI, not two folders up.
    QCOMPARE(filesUnder(ws.root.path()), QStringList{"a/b/setup.INI"});
}

void TstStartup::missingFileOnlyWhenTheUserSaysSo()
{
    Workstation ws("Database=otel2");
    const QString file = QDir(ws.dir).filePath("otel2.db");
    app::SessionOpening no = ws.open();
    QCOMPARE(ws.asked, QStringList{file});
    QCOMPARE(app::createQuestion(file), file + " bulunamadı.\nYeni veritabanı oluşturulsun mu?");
    QVERIFY(!no.session);
    QCOMPARE(no.connectError, file + " bulunamadı; yeni veritabanı oluşturulmadı.");
    QCOMPARE(filesUnder(ws.root.path()), QStringList{"a/b/setup.INI"});

    ws.answer = true;
    app::SessionOpening yes = ws.open();
    QVERIFY2(yes.session, qPrintable(yes.connectError));
    QVERIFY(yes.createdDatabase);
    QCOMPARE(yes.schemaStepsApplied, int(db::schemaSteps().size()));
    QVERIFY(QFileInfo::exists(file));
}

void TstStartup::fileThatIsNoDatabase()
{
    Workstation ws("Database=ruvobase");
    const QString file = QDir(ws.dir).filePath("ruvobase.db");
    QFile junk(file);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    const app::SessionOpening opening = ws.open();
    QVERIFY(!opening.session);
    QVERIFY(ws.asked.isEmpty());
    // The reason reaches the user, not only the terminal: the file, why, the
    // engine's own words.
    const QStringList lines = opening.connectError.split('\n');
    QCOMPARE(lines.value(0), file);
    QCOMPARE(lines.value(1), QString("Dosya bir veritabanı dosyası değil."));
    QVERIFY2(lines.value(2).contains("file is not a database"), qPrintable(opening.connectError));
    QCOMPARE(QFileInfo(file).size(), 4096);  // left as it was
}

void TstStartup::existingDatabaseOpensWithoutAQuestion()
{
    Workstation ws("Database=ruvobase   ");  // the cut keeps trailing blanks
    ws.answer = true;
    QVERIFY(ws.open().session);
    ws.asked.clear();
    const app::SessionOpening again = ws.open();
    QVERIFY(again.session);
    QVERIFY(ws.asked.isEmpty());
    QVERIFY(!again.createdDatabase);
    QCOMPARE(again.schemaStepsApplied, 0);
}

void TstStartup::connectionDialogNamesAreCheckedToo()
{
    Workstation ws("Database=ruvobase");
    app::SessionOpening opening;
    db::SetupFile typed;
    typed.database = "../yedek";
    ws.answer = true;
    app::connectWith(opening, db::connectionFor(typed, ws.dir), ws.question());
    QVERIFY(!opening.session);
    QVERIFY(opening.connectError.contains("klasör yolu olamaz"));
    QCOMPARE(filesUnder(ws.root.path()), QStringList{"a/b/setup.INI"});
}

QTEST_GUILESS_MAIN(TstStartup)
#include "tst_startup.moc"
