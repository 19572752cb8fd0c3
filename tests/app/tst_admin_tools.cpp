// Administration services: the SQL runner, maintenance, the sales and
// installation wipes, backups that restore, and the small admin lists.
#include "app/access_codes.h"
#include "app/admin_lists.h"
#include "app/admin_tools.h"
#include "app/database_backup.h"
#include "db/sql_script.h"
#include "test_db.h"

#include <sys/stat.h>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

using testsupport::TestDatabase;

namespace {

// The permission bits of a file ("600").
QString modeOf(const QString& file)
{
    // The structure is zeroed so that no field holds garbage on any path.
    struct stat st {};
    // Returns "none" when the file cannot be stat'ed, for example when it is missing, instead of
    // failing.
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return QStringLiteral("none");
    // Keeps only the nine permission bits and prints them in base 8: a mode of 0600 gives "600".
    return QString::number(st.st_mode & 0777, 8);
}

}  // namespace

// Every test runs on a new database. count() and tableCounts() are the means by which the tests
// show which tables a service has emptied and which it has left alone.
class TstAdminTools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void splitting_data();
    void splitting();
    void transactionClassification();
    void batchRuns();
    void batchFailureKeepsNothing();
    void maintenanceRunsOnTheEngine();
    void salesDeletionEmptiesExactlyItsTables();
    void wrongOrCancelledCodeDeletesNothing();
    void newInstallationSkipsMissingTables();
    void pdaQueuesAndCounter();
    void constantRow();
    void backupRestoresSameRows();
    void failedBackupSaysWhy();
    void auditLogDays();
    void adminListsRefuseLongTexts();

private:
    db::Session& s() { return db_->session(); }
    // The table name is put into the SQL text because a name cannot be bound as a parameter. Only
    // fixed names from the tests are passed.
    int count(const QString& table) { return s().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    void fillSomeRows();
    QMap<QString, int> tableCounts();
    std::unique_ptr<TestDatabase> db_;
};

void TstAdminTools::init()
{
    db_ = TestDatabase::fresh();
}

void TstAdminTools::cleanup()
{
    db_.reset();
}

// Puts at least one row in each area that the wipes should either empty or keep: users,
// permissions, items and their movements, account and cash details, bills, the audit log, the cash
// list and the handheld queues.
void TstAdminTools::fillSomeRows()
{
    auto& d = s();
    d.exec("INSERT INTO Q_userkontrol (username, pwd, bolum) VALUES ('Ayşe', '1', 'Garson')");
    d.exec("INSERT INTO Q_FRM (PR_ID, PR_NAME, PR_INFO) VALUES (0, 'Stok', 'Ayşe')");
    // The doubled quote stores a single quote in the item name.
    d.exec("INSERT INTO Q_ITEMS (KODU, ADI) VALUES ('S1', 'Un'), ('S2', 'Şeker ''toz''')");
    d.exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, StokKodu, StokAdi, department, Giren, Islem) VALUES "
        "('2024-05-01 00:00:00', '10:00:00', 'S1', 'Un', 'Mutfak', 5, 'Alış'), "
        "('2024-05-02 00:00:00', '11:00:00', 'S2', 'Şeker', 'Mutfak', 2.5, 'Alış')");
    d.exec(
        "INSERT INTO Q_CUSTOMER_DETAILS (HESNO, HESADI, Tarih, Saat, Borc) VALUES "
        "('C1', 'Müşteri', '2024-05-01 00:00:00', '10:00:00', 10)");
    d.exec("INSERT INTO Q_KASA_DETAY (HESADI, Alacak) VALUES ('Merkez', 5)");
    d.exec("INSERT INTO Q_adisyon (tarih, saat, adisyon) VALUES ('2024-05-01 00:00:00', '10:00:00', 1)");
    // Two audit rows are on 1 May and one is on 2 May. One of the 1 May rows has a time of day,
    // and the 2 May row has no product. auditLogDays depends on these rows.
    d.exec(
        "INSERT INTO Q_bugs (GUN, ZAMAN, username, sebep, URUN_ADI, ADET, bill_trans) VALUES "
        "('2024-05-01 00:00:00', '10:00:00', 'Ayşe', 'Silme', 'Çay', 2, '1'), "
        "('2024-05-01 14:30:00', '14:30:00', 'Ayşe', 'İade', 'Kahve', 1, NULL), "
        "('2024-05-02 00:00:00', '09:00:00', 'Veli', 'Silme', NULL, 3, '1')");
    d.exec("INSERT INTO Q_Kasa (KASAADI, ACIKLAMA) VALUES ('Merkez', 'Nakit')");
    d.exec("INSERT INTO Q_pda_adisyon (pda_id, masa) VALUES ('P1', 'M1')");
    d.exec("INSERT INTO Q_pda_process (pda_id, islem) VALUES ('P1', 'x')");
}

// Row counts of every base table of the schema.
QMap<QString, int> TstAdminTools::tableCounts()
{
    // Lists the base tables of whichever engine is in use. On SQLite the engine's internal sqlite_
    // tables are left out.
    const QString sql = s().engine() == db::Engine::Sqlite
                            ? "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"
                            : "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                              "AND table_type = 'BASE TABLE'";
    QMap<QString, int> out;
    for (const auto& r : s().select(sql))
        out.insert(r.at(0).toString().toLower(), count(r.at(0).toString()));
    return out;
}

void TstAdminTools::splitting_data()
{
    QTest::addColumn<QString>("batch");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("one line, two statements")
        << "delete from a; delete from b" << QStringList{"delete from a", "delete from b"};
    // A line holding only GO, in any case and with blanks around it, ends a statement. A GO at the
    // very end ends the last statement.
    QTest::newRow("GO lines") << "update a set x = 1\nGO\n  go  \nupdate b set y = 2\nGo"
                              << QStringList{"update a set x = 1", "update b set y = 2"};
    QTest::newRow("GO inside a word or string is no break")
        << "select 'GO' as going\nfrom t" << QStringList{"select 'GO' as going\nfrom t"};
    QTest::newRow("semicolon in a string")
        << "insert into t values ('a;b'); select 1" << QStringList{"insert into t values ('a;b')", "select 1"};
    QTest::newRow("doubled quote") << "select 'it''s;here'; select 2" << QStringList{"select 'it''s;here'", "select 2"};
    // A comment before a statement stays with that statement. A trailing piece that holds only a
    // comment is dropped. Semicolons inside comments do not split.
    QTest::newRow("comments") << "-- a; comment\nselect 1; /* b; c */ select 2;\n-- only a comment;"
                              << QStringList{"-- a; comment\nselect 1", "/* b; c */ select 2"};
    // Pieces that are empty or only blank are dropped, so this batch gives no statements at all.
    QTest::newRow("empty statements") << " ;; ; \n" << QStringList{};
    // Semicolons inside a dollar-quoted body, or inside a trigger's BEGIN ... END, belong to the
    // body. The END of a CASE does not end the trigger.
    QTest::newRow("dollar-quoted body")
        << "create function f() returns int as $$ begin return 1; end; $$ language plpgsql; select f()"
        << QStringList{"create function f() returns int as $$ begin return 1; end; $$ language plpgsql", "select f()"};
    QTest::newRow("trigger body")
        << "CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE b SET x = CASE WHEN 1 THEN 2 END; DELETE FROM c; END; "
           "select 1"
        << QStringList{
               "CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE b SET x = CASE WHEN 1 THEN 2 END; DELETE FROM "
               "c; END",
               "select 1"};
}

void TstAdminTools::splitting()
{
    QFETCH(QString, batch);
    QFETCH(QStringList, statements);
    QCOMPARE(db::splitSqlScript(batch), statements);
}

void TstAdminTools::transactionClassification()
{
    // These statements need to run with no transaction open. They include a CREATE DATABASE that
    // has a comment before it.
    for (const char* s : {"VACUUM", "vacuum full", "PRAGMA wal_checkpoint(TRUNCATE)", "CHECKPOINT", "begin", "commit",
                          "-- c\nCREATE DATABASE x", "create index concurrently i on t (c)"})
        QVERIFY2(app::runsOutsideTransaction(s), s);
    // The check reads whole keywords: a plain CREATE INDEX and a column named begin_date do not
    // count.
    for (const char* s : {"select 1", "delete from t", "create table t (x int)", "create index i on t (c)",
                          "update t set begin_date = 1"})
        QVERIFY2(!app::runsOutsideTransaction(s), s);
}

void TstAdminTools::batchRuns()
{
    // GO and semicolons can be mixed in one batch. The result of the trailing SELECT is not used.
    QVERIFY(app::runSqlBatch(s(),
                             "INSERT INTO RACK_RENK (CHE) VALUES ('7');\nGO\nUPDATE RACK_RENK SET CHE = '8' "
                             "WHERE CHE = '7'; SELECT * FROM Q_ITEMS"));
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM RACK_RENK WHERE CHE = '8'").toInt(), 1);
    // An empty batch and a batch of only a comment both succeed.
    QVERIFY(app::runSqlBatch(s(), ""));
    QVERIFY(app::runSqlBatch(s(), "-- nothing to do"));
    // Outside a transaction, a BEGIN typed by the user works, and what it leaves open is undone.
    QVERIFY(app::runSqlBatch(s(), "BEGIN; DELETE FROM RACK_RENK; COMMIT"));
    QCOMPARE(count("RACK_RENK"), 0);
    // The batch succeeds, but the row written inside the BEGIN that was left open is undone and no
    // transaction stays open.
    QVERIFY(app::runSqlBatch(s(), "BEGIN; INSERT INTO RACK_RENK (CHE) VALUES ('9')"));
    QCOMPARE(count("RACK_RENK"), 0);
    QVERIFY(!s().inTransaction());
    QVERIFY(app::runSqlBatch(s(), "INSERT INTO RACK_RENK (CHE) VALUES ('1')"));  // the session still writes
    QCOMPARE(count("RACK_RENK"), 1);
}

void TstAdminTools::batchFailureKeepsNothing()
{
    const int before = count("RACK_RENK");
    // A failing second statement also undoes the first. This holds whether the statements are
    // split by a semicolon or by GO.
    QVERIFY(!app::runSqlBatch(s(), "INSERT INTO RACK_RENK (CHE) VALUES ('5'); SELEC nonsense"));
    QVERIFY(!app::runSqlBatch(s(), "DELETE FROM RACK_RENK\nGO\nDELETE FROM no_such_table"));
    QCOMPARE(count("RACK_RENK"), before);
    QVERIFY(app::runSqlBatch(s(), "SELECT 1"));  // the session is usable after a failure
}

void TstAdminTools::maintenanceRunsOnTheEngine()
{
    // Each maintenance statement for the current engine must run through the normal batch runner.
    for (auto which : {app::Maintenance::Checkpoint, app::Maintenance::Compact}) {
        const QString sql = app::maintenanceStatement(s().engine(), which);
        QVERIFY2(app::runSqlBatch(s(), sql), qPrintable(sql));
    }
    QCOMPARE(app::maintenanceStatement(db::Engine::Sqlite, app::Maintenance::Checkpoint),
             QString("PRAGMA wal_checkpoint(TRUNCATE)"));
    QCOMPARE(app::maintenanceStatement(db::Engine::Postgres, app::Maintenance::Checkpoint), QString("CHECKPOINT"));
    QCOMPARE(app::maintenanceStatement(db::Engine::Postgres, app::Maintenance::Compact), QString("VACUUM"));
}

void TstAdminTools::salesDeletionEmptiesExactlyItsTables()
{
    fillSomeRows();
    const auto before = tableCounts();
    // Balances and day totals follow the ledger and the account rows (on
    // PostgreSQL the account balances through their waiting changes).
    const QStringList kept{"q_stok_bakiye", "q_stok_gunluk", "q_cari_bakiye", "q_cari_bakiye_fark"};
    app::AdminTools(s()).deleteSales();
    const auto after = tableCounts();
    QStringList sales;
    for (const QString& t : app::salesTables())
        sales << t.toLower();
    // Every sales table must end up empty. Every other table, apart from the derived ones, must
    // keep its row count.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (sales.contains(it.key()))
            QVERIFY2(after[it.key()] == 0, qPrintable(it.key()));
        else if (!kept.contains(it.key()))
            QVERIFY2(after[it.key()] == it.value(), qPrintable(it.key()));
    }
    // Makes sure the seed really filled these tables, so that the zero counts above show that
    // something was deleted.
    QVERIFY(before["q_items_mov"] > 0 && before["q_bugs"] > 0 && before["q_adisyon"] > 0);
    QCOMPARE(after["q_stok_bakiye"], 0);
    QCOMPARE(after["q_stok_gunluk"], 0);
    QCOMPARE(count("Q_CUSTOMER_debt_total"), 0);
}

void TstAdminTools::wrongOrCancelledCodeDeletesNothing()
{
    fillSomeRows();
    auto before = tableCounts();
    app::AdminTools tools(s());
    // Five inputs are tried: a cancelled input, an empty code, a wrong code, the right code with a
    // trailing blank, and the administrator code. Each one must be refused.
    for (const std::optional<QString>& code :
         {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("1234"),
          std::optional<QString>(QString(app::kDefaultInstallationCode) + " "), std::optional<QString>("73")})
        QVERIFY(!tools.newInstallation(code, "Ayşe"));
    // Nothing is deleted; each refused code leaves an audit row (and the
    // installation code is stored salted on first use).
    auto after = tableCounts();
    // take() removes the two tables that are expected to change: five audit rows are added, and
    // the two code rows are stored on first use. The rest of the map must then match exactly.
    QCOMPARE(after.take("q_bugs"), before.value("q_bugs") + 5);
    QCOMPARE(after.take("q_yonetim_kod"), 2);
    before.remove("q_bugs");
    before.remove("q_yonetim_kod");
    QCOMPARE(after, before);
}

void TstAdminTools::newInstallationSkipsMissingTables()
{
    fillSomeRows();
    const auto before = tableCounts();
    const auto result = app::AdminTools(s()).newInstallation(QString(app::kDefaultInstallationCode), "Ayşe");
    QVERIFY(result);
    // Every listed table that exists is empty, in the list's order; hotel tables are passed over.
    QStringList expected;
    for (const QString& t : app::installationTables())
        if (before.contains(t.toLower()))
            expected << t;
    QCOMPARE(result->emptied, expected);
    QVERIFY(result->skipped.contains("folio"));
    QVERIFY(!result->skipped.contains("kur"));
    // The emptied and skipped lists together cover 90 table names.
    QCOMPARE(result->emptied.size() + result->skipped.size(), 90);
    const auto after = tableCounts();
    for (const QString& t : expected)
        QVERIFY2(after[t.toLower()] == 0, qPrintable(t));
    QCOMPARE(after["q_userkontrol"], 0);
    // Permissions, the catalogue and the settings tables stay.
    QCOMPARE(after["q_frm"], before["q_frm"]);
    QCOMPARE(after["q_frmmaster"], before["q_frmmaster"]);
    // The constant and the branch tables each keep their single row.
    QCOMPARE(after["q_constant"], 1);
    QCOMPARE(after["q_sube"], 1);
    // The stored codes are kept: the installation still opens with them.
    QCOMPARE(after["q_yonetim_kod"], 2);
}

void TstAdminTools::pdaQueuesAndCounter()
{
    fillSomeRows();
    s().exec("UPDATE RACK_RENK SET CHE = '5'");
    app::AdminTools tools(s());
    tools.fixPda();
    QCOMPARE(count("Q_pda_adisyon") + count("Q_pda_process"), 0);
    tools.resetCounter();
    // The counter is stored as text, so "1" is compared as a string after resetCounter() replaces
    // the '5' set above.
    QCOMPARE(s().scalar("SELECT MIN(CHE) FROM RACK_RENK").toString(), QString("1"));
}

void TstAdminTools::constantRow()
{
    app::AdminTools tools(s());
    // value_or(-1) makes a missing row show as -1 instead of as a value that compares equal.
    QCOMPARE(tools.constant().value_or(-1), 1.0);  // installation data
    s().exec("DELETE FROM Q_CONSTANT");
    QVERIFY(!tools.constant());
    // Saving with no row present inserts one row. Saving again changes that row instead of adding
    // a second.
    tools.saveConstant(1.35);
    QCOMPARE(count("Q_CONSTANT"), 1);
    tools.saveConstant(2.5);
    QCOMPARE(count("Q_CONSTANT"), 1);
    QCOMPARE(*tools.constant(), 2.5);
}

void TstAdminTools::backupRestoresSameRows()
{
    fillSomeRows();
    QTemporaryDir folder;
    // The label takes the form day.month.year.hour.minute.second, with two digits for each part
    // except the year.
    const QString label = app::clockText(QDateTime(QDate(2016, 7, 20), QTime(10, 50, 49)));
    QCOMPARE(label, QString("20.07.2016.10.50.49"));
    app::DatabaseBackup backup(s());
    // The backup holds the users' codes: readable by its owner only, even
    // when files are made readable by all.
    const mode_t umaskBefore = ::umask(022);
    const app::BackupResult r = backup.run(folder.filePath("yedek"), label);
    QVERIFY2(r.ok, qPrintable(r.reason));
    QVERIFY(QFileInfo(r.file).fileName().contains(label));
    // A second backup in the same second gets a name of its own.
    const app::BackupResult again = backup.run(folder.filePath("yedek"), label);
    ::umask(umaskBefore);
    QVERIFY2(again.ok, qPrintable(again.reason));
    QVERIFY(again.file != r.file);
    QCOMPARE(modeOf(r.file), QString("600"));
    QCOMPARE(modeOf(again.file), QString("600"));

    // Restore into a fresh database.
    std::unique_ptr<db::Session> restored;
    QString dropName;
    std::unique_ptr<db::Session> admin;
    // On SQLite the backup file can be opened directly as a database. On PostgreSQL it is replayed
    // into a new, empty database created from template0.
    if (s().engine() == db::Engine::Sqlite) {
        restored = db::Session::open({db::Engine::Sqlite, r.file});
    } else {
        db::ConnectionSettings adminSettings = db_->settings();
        adminSettings.database = "postgres";
        admin = db::Session::open(adminSettings);
        // A random suffix gives each run its own database name.
        dropName = "mgr_restore_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
        admin->execRaw("CREATE DATABASE " + dropName + " TEMPLATE template0");
        const auto& set = db_->settings();
        // -X skips the user's psql startup file. ON_ERROR_STOP=1 turns any failing statement into
        // a nonzero exit code, which the test checks.
        QStringList args{"-X", "-q",     "-v", "ON_ERROR_STOP=1",
                         "-h", set.host, "-U", set.user.isEmpty() ? "postgres" : set.user,
                         "-d", dropName, "-f", r.file};
        if (set.port)
            args << "-p" << QString::number(set.port);
        QProcess psql;
        psql.start(app::DatabaseBackup::clientProgram("psql"), args);
        QVERIFY(psql.waitForFinished(120000));
        QVERIFY2(psql.exitCode() == 0, psql.readAllStandardError().constData());
        db::ConnectionSettings restoredSettings = set;
        restoredSettings.database = dropName;
        restored = db::Session::open(restoredSettings);
    }
    // Each query must return the same rows, in the same order and with the same values, from both
    // databases.
    for (const char* sql :
         {"SELECT username, pwd, bolum FROM Q_userkontrol ORDER BY auto_no",
          "SELECT KODU, ADI FROM Q_ITEMS ORDER BY KODU",
          "SELECT StokKodu, Giren, tarih FROM Q_ITEMS_MOV ORDER BY StokKodu",
          "SELECT StokKodu, department, giren FROM Q_STOK_BAKIYE ORDER BY StokKodu",
          "SELECT PR_ID, PR_NAME FROM Q_frmmaster ORDER BY PR_ID", "SELECT sebep, ADET FROM Q_bugs ORDER BY S_ID"}) {
        const auto a = s().select(sql);
        const auto b = restored->select(sql);
        QCOMPARE(b.size(), a.size());
        for (int i = 0; i < a.size(); ++i)
            QCOMPARE(b[i].values(), a[i].values());
    }
    // The restored database goes on working: triggers and sequences came along.
    restored->exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, StokKodu, department, Giren) "
        "VALUES ('2024-05-03 00:00:00', '08:00:00', 'S1', 'Mutfak', 1)");
    // Movements of 5 and 1 for S1 give 6. This shows that the stock trigger came back with the
    // data.
    QCOMPARE(restored->scalar("SELECT giren FROM Q_STOK_BAKIYE WHERE StokKodu = 'S1'").toDouble(), 6.0);
    // The insert with RETURNING shows that the auto-numbering works in the restored copy.
    restored->insert("INSERT INTO Q_userkontrol (username, pwd) VALUES ('Yeni', '2') RETURNING auto_no");
    // The restored session is closed before the drop. WITH (FORCE) ends any connections that are
    // still open.
    restored.reset();
    if (admin)
        admin->execRaw("DROP DATABASE IF EXISTS " + dropName + " WITH (FORCE)");
}

void TstAdminTools::failedBackupSaysWhy()
{
    QTemporaryDir folder;
    // A plain file named dosya makes it impossible to create the folder dosya/yedek.
    QFile blocker(folder.filePath("dosya"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    app::DatabaseBackup backup(s());
    // A folder that cannot be made (a file stands in its way).
    app::BackupResult r = backup.run(folder.filePath("dosya/yedek"), "x");
    QVERIFY(!r.ok);
    QVERIFY(r.reason.contains("dosya/yedek"));
    // An empty folder path is refused too, with a reason given.
    r = backup.run("", "x");
    QVERIFY(!r.ok);
    QVERIFY(!r.reason.isEmpty());
    // A backup file that is not whole is found out.
    QFile junk(folder.filePath(backup.fileName("bozuk")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a backup");
    junk.close();
    // verify() returns an error text, non-empty, both for a file that is not a backup and for a
    // file that does not exist.
    QVERIFY(!backup.verify(junk.fileName()).isEmpty());
    QVERIFY(!backup.verify(folder.filePath("yok.db")).isEmpty());
    // A backup that fails half-way leaves no file behind.
    if (s().engine() == db::Engine::Sqlite) {
        // On SQLite, a transaction that is held open makes the backup fail partway. The test then
        // checks that no partial file is left in the folder.
        db::Transaction open(s());
        r = backup.run(folder.filePath("yedek"), "acik");
        QVERIFY(!r.ok);
        QVERIFY(!r.reason.isEmpty());
        QVERIFY(QDir(folder.filePath("yedek")).entryList(QDir::Files).isEmpty());
    }
}

void TstAdminTools::auditLogDays()
{
    fillSomeRows();
    // Filtering by day matches both the 00:00 row and the 14:30 row of 1 May.
    const db::Query day = app::auditLogQuery({{"ara", QDate(2024, 5, 1)}});
    const auto rows = s().select(day.sql, day.params);
    QCOMPARE(rows.size(), 2);  // the row written with a time of day counts too
    QCOMPARE(rows[0].text("URUN_ADI"), QString("Çay"));
    const auto footer = s().selectOne(day.footerSql, day.params);
    // The footer adds up the quantities of that day, 2 + 1 = 3. Its other columns give 2 for the
    // two rows of the day and 3 for all rows, the row with no product included.
    QCOMPARE(footer->number("ADET"), 3.0);
    QCOMPARE(footer->integer("bill_trans"), 2);
    QCOMPARE(footer->integer("URUN_ADI"), 2);
    const db::Query all = app::auditLogQuery({});
    QCOMPARE(s().select(all.sql).size(), 3);
    QCOMPARE(s().selectOne(all.footerSql)->integer("URUN_ADI"), 3);
}

void TstAdminTools::adminListsRefuseLongTexts()
{
    app::AdminLists lists(s());
    qint64 id = 0;
    QVERIFY(lists.saveBackupTime(std::nullopt, "23:00", &id).ok());
    // A time text of 14 characters is refused with the length message. The stored time stays
    // "23:00".
    QCOMPARE(lists.saveBackupTime(id, "23:00:00:00:00").message(), QString("Saat En Fazla 10 Karakter Olabilir"));
    QCOMPARE(lists.backupTimes()[0].text("saat"), QString("23:00"));
    QVERIFY(lists.saveMailRecipient(std::nullopt, {"a@b.com", "", "08:00", "MERKEZ"}, &id).ok());
    // A mail address of 101 characters is refused, and the first recipient is kept as it was.
    QVERIFY(!lists.saveMailRecipient(id, {QString(101, 'a'), "", "08:00", "MERKEZ"}).ok());
    QCOMPARE(lists.mailRecipients()[0].text("mail1"), QString("a@b.com"));
    const qint64 branch = lists.branches()[0].integer("numara");
    QVERIFY(lists.renameBranch(branch, "Kadıköy").ok());
    QCOMPARE(lists.branches()[0].text("sube"), QString("Kadıköy"));
    QVERIFY(lists.saveSwitchMode(std::nullopt, true, "00:1A:2B:3C:4D:5E", &id).ok());
    QVERIFY(lists.saveSwitchMode(id, false, "00:1A:2B:3C:4D:5E").ok());
    QCOMPARE(lists.switchModes()[0].integer("switch_cash_mode"), 0);
    // An address of 51 characters is refused, so the list still holds only the one row, which was
    // switched off earlier.
    QVERIFY(!lists.saveSwitchMode(std::nullopt, true, QString(51, 'x')).ok());
    QCOMPARE(lists.switchModes().size(), 1);
}

QTEST_GUILESS_MAIN(TstAdminTools)
#include "tst_admin_tools.moc"
