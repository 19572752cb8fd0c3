#include "db/schema.h"
#include "db/session.h"
#include "db/values.h"
#include "test_db.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <latch>
#include <optional>
#include <tuple>

using testsupport::TestDatabase;

class TstSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void insertReturnsNewKey();
    void failedCommandLeavesNothing();
    void nestedTransactions();
    void bindingKinds();
    void turkishSearch();
    void readThatFailsMidwayIsAnError();
    void cursorTypedValues();
    void statementsRunAgainWithTheirOwnValues();
    void errorsCarryServerText();
    void identityNumbersAreNotReused();
    void preparedStatementValues();
    void checkpointsBesideTheWriter();
    void transactionRunnerRunsAgainOnlyWhatMayRunAgain();
    void deadlockedWriterRunsAgain();
};

void TstSession::insertReturnsNewKey()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    const qint64 a = s.insert("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES (:d) RETURNING DEPO_ID", {{"d", "Mutfak"}});
    const qint64 b = s.insert("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES (:d) RETURNING DEPO_ID", {{"d", "Bar"}});
    QVERIFY(a > 0);
    QCOMPARE(b, a + 1);
    QCOMPARE(s.scalar("SELECT DEPARTMENT FROM Q_DEPARTMENT WHERE DEPO_ID = :id", {{"id", b}}).toString(),
             QString("Bar"));
}

void TstSession::failedCommandLeavesNothing()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    try {
        db::Transaction tx(s);
        s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES (:d)", {{"d", "Depo"}});
        s.exec("INSERT INTO Q_NO_SUCH_TABLE (x) VALUES (1)");
        tx.commit();
        QFAIL("the second statement should fail");
    } catch (const db::Error&) {
    }
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_DEPARTMENT").toInt(), 0);
    // The session is usable afterwards.
    s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES (:d)", {{"d", "Depo"}});
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_DEPARTMENT").toInt(), 1);
}

void TstSession::nestedTransactions()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    {
        db::Transaction outer(s);
        s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES ('A')");
        {
            db::Transaction inner(s);
            s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES ('B')");
            // inner goes out of scope without commit: the whole unit fails
        }
        QVERIFY_THROWS_EXCEPTION(db::Error, outer.commit());
    }
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_DEPARTMENT").toInt(), 0);
    {
        db::Transaction outer(s);
        s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES ('A')");
        {
            db::Transaction inner(s);
            s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES ('B')");
            inner.commit();
        }
        outer.commit();
    }
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_DEPARTMENT").toInt(), 2);
}

void TstSession::bindingKinds()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    const QDateTime when(QDate(2026, 1, 31), QTime(23, 59, 30));
    s.exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, StokKodu, department, Giren, urun, StokAdi) "
        "VALUES (:t, :s, :k, :d, :g, :u, :a)",
        {{"t", when.date()},
         {"s", "23:59:30"},
         {"k", "K1"},
         {"d", "Bar"},
         {"g", 2.5},
         {"u", false},
         {"a", "O'Neil \"quoted\" %_"}});
    const auto row = s.selectOne("SELECT * FROM Q_ITEMS_MOV WHERE StokKodu = :k AND tarih >= :from AND tarih < :to",
                                 {{"k", "K1"}, {"from", QDate(2026, 1, 31)}, {"to", QDate(2026, 2, 1)}});
    QVERIFY(row);
    QCOMPARE(row->date("tarih"), QDate(2026, 1, 31));
    QCOMPARE(row->dateTime("zaman"), when);
    QCOMPARE(row->number("giren"), 2.5);  // column names are found in any case
    QCOMPARE(row->integer("URUN"), 0);
    QCOMPARE(row->text("StokAdi"), QString("O'Neil \"quoted\" %_"));
    // A parameter used twice.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE StokKodu = :k OR StokAdi = :k", {{"k", "K1"}}).toInt(),
             1);
}

void TstSession::turkishSearch()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    for (const char* name : {"İÇKİ", "ISPANAK", "ıspanak sosu", "istiridye", "%50 indirimli"})
        s.exec("INSERT INTO Q_ITEMS (KODU, ADI) VALUES (:k, :a)",
               {{"k", QString::fromUtf8(name).left(5)}, {"a", QString::fromUtf8(name)}});
    auto names = [&](const QString& typed) {
        QStringList out;
        for (const auto& r :
             s.select("SELECT ADI FROM Q_ITEMS WHERE " + s.dialect().foldedLike("ADI", "p") + " ORDER BY URUN_ID",
                      {{"p", db::likePattern(typed)}}))
            out << r.text("ADI");
        return out;
    };
    QCOMPARE(names("içki"), QStringList{QString::fromUtf8("İÇKİ")});
    QCOMPARE(names("ıspanak"), (QStringList{"ISPANAK", QString::fromUtf8("ıspanak sosu")}));
    QCOMPARE(names("İst"), QStringList{"istiridye"});
    QCOMPARE(names("%5"), QStringList{"%50 indirimli"});
    QCOMPARE(names("_"), QStringList{});
}

// A read whose engine fails on its third row is an error, not two rows
// handed on as if they were all.
void TstSession::readThatFailsMidwayIsAnError()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    s.execRaw("CREATE TEMP TABLE t_rows (n BIGINT)");
    for (int n = 1; n <= 5; ++n)
        s.exec("INSERT INTO t_rows (n) VALUES (:n)", {{"n", n}});
    // abs() of the smallest 64-bit integer overflows on both engines; the
    // third row reaches it.
    const QString failing = "SELECT abs(-9223372036854775807 + (2 - n)) AS v FROM t_rows";
    QVERIFY_THROWS_EXCEPTION(db::Error, s.select(failing));
    QVERIFY_THROWS_EXCEPTION(db::Error, s.scalar("SELECT abs(-9223372036854775807 - 1)"));
    QCOMPARE(s.select("SELECT n FROM t_rows ORDER BY n").size(), 5);
}

// A cursor's typed values read what value() reads, row after row: empty
// values, numbers stored whole and with decimals, Turkish and empty text.
void TstSession::cursorTypedValues()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    s.execRaw("CREATE TEMP TABLE t_typed (n BIGINT, x DOUBLE PRECISION, k VARCHAR(20))");
    const QVariant noNumber(QMetaType(QMetaType::Double));
    const QList<QVariantList> rows = {
        {1, 2.5, QString("Kuzu'nun Budu")}, {2, noNumber, QString("şİğÜ")}, {3, -0.125, QVariant(QMetaType(QMetaType::QString))},
        {4, 1e300, QString("")},
    };
    for (const QVariantList& r : rows)
        s.exec("INSERT INTO t_typed (n, x, k) VALUES (:n, :x, :k)", {{"n", r[0]}, {"x", r[1]}, {"k", r[2]}});
    db::Cursor c = s.cursor("SELECT n, x, k FROM t_typed ORDER BY n");
    int i = 0;
    while (c.next()) {
        const QVariantList& r = rows[i++];
        QCOMPARE(c.isNull(0), false);
        QCOMPARE(c.number(0), r[0].toDouble());
        QCOMPARE(c.isNull(1), r[1].isNull());
        QCOMPARE(c.number(1), r[1].toDouble());  // 0 when empty
        QCOMPARE(c.isNull(2), r[2].isNull());
        if (!r[2].isNull())
            QCOMPARE(c.utf8(2).toByteArray(), r[2].toString().toUtf8());
        QCOMPARE(c.value(1).isNull(), r[1].isNull());
    }
    QCOMPARE(i, rows.size());
}

// A statement run again (kept prepared on PostgreSQL) reads its own values
// each time: a value given before and left out now is empty, a failed run
// leaves the next one whole, and a changed table is read as it is now.
void TstSession::statementsRunAgainWithTheirOwnValues()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    s.execRaw("CREATE TEMP TABLE t_kept (n BIGINT, a VARCHAR(10))");
    const QString insert = "INSERT INTO t_kept (n, a) VALUES (:n, :a)";
    QCOMPARE(s.exec(insert, {{"n", 1}, {"a", "bir"}}), 1);
    QCOMPARE(s.exec(insert, {{"n", 2}}), 1);  // :a left out: empty
    const QString one = "SELECT a FROM t_kept WHERE n = :n";
    QCOMPARE(s.scalar(one, {{"n", 1}}).toString(), QString("bir"));
    QVERIFY(s.scalar(one, {{"n", 2}}).isNull());
    QVERIFY(!s.selectOne(one, {{"n", 3}}));
    QCOMPARE(s.selectOne(one, {{"n", 1}})->text("a"), QString("bir"));

    // abs() of the smallest 64-bit integer overflows on both engines.
    const QString abs = "SELECT abs(CAST(:v AS BIGINT) - 1) AS v";
    QVERIFY_THROWS_EXCEPTION(db::Error, s.scalar(abs, {{"v", qint64(-9223372036854775807LL)}}));
    QCOMPARE(s.scalar(abs, {{"v", 5}}).toLongLong(), 4);

    const QString all = "SELECT * FROM t_kept ORDER BY n";
    QCOMPARE(s.select(all).columns->size(), 2);
    s.execRaw("ALTER TABLE t_kept ADD COLUMN b INTEGER");
    QCOMPARE(s.select(all).columns->size(), 3);
    QCOMPARE(s.select(all).size(), 2);
}

void TstSession::errorsCarryServerText()
{
    auto t = TestDatabase::fresh();
    try {
        t->session().select("SELECT nosuchcolumn FROM Q_ITEMS");
        QFAIL("expected an error");
    } catch (const db::Error& e) {
        QVERIFY2(e.text().contains("nosuchcolumn", Qt::CaseInsensitive), qPrintable(e.text()));
    }
}

void TstSession::identityNumbersAreNotReused()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    const qint64 a = s.insert("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES ('X') RETURNING DEPO_ID");
    s.exec("DELETE FROM Q_DEPARTMENT");
    const qint64 b = s.insert("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES ('Y') RETURNING DEPO_ID");
    QVERIFY(b > a);
}

// A statement prepared once and run many times binds each kind of value as
// the generic path does: empty text stays empty text, null stays null.
void TstSession::preparedStatementValues()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    db::Statement st(s,
                     "INSERT INTO Q_ITEMS_MOV (tarih, Saat, StokKodu, StokAdi, department, Giren, urun, adsno, fno) "
                     "VALUES (:t, :s, :k, :a, :d, :g, :u, :n, :f)");
    const QString turkish = QString::fromUtf8("Şiş köfte (İÇLİ) ığüşöç");
    for (int i = 0; i < 3; ++i)
        st.exec({{"t", QDate(2026, 3, 1)},
                 {"s", "12:00:00"},
                 {"k", QString("K%1").arg(i)},
                 {"a", i == 0   ? turkish
                       : i == 1 ? QString("")
                                : QString()},
                 {"d", "Mutfak"},
                 {"g", 1.25 * i},
                 {"u", false},
                 {"n", qint64(1000 + i)},
                 {"f", QVariant()}});
    const auto rows = s.select("SELECT StokKodu, StokAdi, Giren, adsno, fno, zaman FROM Q_ITEMS_MOV ORDER BY StokKodu");
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].text("StokAdi"), turkish);
    QCOMPARE(rows[1].text("StokAdi"), QString(""));
    QVERIFY(!rows[1].value("StokAdi").isNull());
    QCOMPARE(rows[2].number("Giren"), 2.5);
    QCOMPARE(rows[2].number("adsno"), 1002.0);
    QVERIFY(rows[2].value("fno").isNull());
    QCOMPARE(rows[0].dateTime("zaman"), QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
}

namespace {

// How many times the write-ahead log has started afresh: the checkpoint
// sequence number in its header (read without touching the database).
quint32 logRestarts(const QString& databaseFile)
{
    QFile f(databaseFile + "-wal");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray h = f.read(16);
    if (h.size() < 16)
        return 0;
    return (quint32(quint8(h[12])) << 24) | (quint32(quint8(h[13])) << 16) | (quint32(quint8(h[14])) << 8) |
           quint32(quint8(h[15]));
}

}  // namespace

// SQLite in WAL mode: once the log passes its size, a thread of its own
// copies it into the database; the writer's next commit copies what the thread
// could not and the commit after starts the log afresh, so the log does not
// grow however long the writer goes on, and a long report only delays that.
void TstSession::checkpointsBesideTheWriter()
{
    if (testsupport::testEngine() != db::Engine::Sqlite)
        QSKIP("SQLite's write-ahead log only");
    QTemporaryDir dir;
    db::ConnectionSettings settings;
    settings.sqliteFile = dir.filePath("wal.db");
    settings.sqliteCheckpointPages = 200;
    auto writer = db::Session::open(settings);
    auto reader = db::Session::open(settings);
    writer->execRaw("CREATE TABLE t (id INTEGER PRIMARY KEY, body TEXT)");
    db::Statement insert(*writer, "INSERT INTO t (body) VALUES (:b)");
    const QString body(3000, QChar('x'));
    int commits = 0;
    auto commit = [&] {
        db::Transaction tx(*writer);
        insert.exec({{"b", body}});
        tx.commit();
        ++commits;
    };

    // A writer that never pauses: the first round of the thread ends while
    // it goes on; two commits later the log has started afresh.
    const quint32 before = logRestarts(settings.sqliteFile);
    QElapsedTimer waited;
    waited.start();
    while (writer->backgroundCheckpoints() == 0 && waited.elapsed() < 10000)
        commit();
    QVERIFY(writer->backgroundCheckpoints() > 0);
    commit();
    commit();
    QVERIFY(logRestarts(settings.sqliteFile) != before);

    // A report reading all along keeps the pages written after it started
    // from being copied; once it ends, the log starts afresh again.
    auto longReport = db::Session::open(settings);
    longReport->execRaw("BEGIN");
    QCOMPARE(longReport->scalar("SELECT COUNT(*) FROM t").toInt(), commits);
    const quint32 during = logRestarts(settings.sqliteFile);
    for (int i = 0; i < 150; ++i)
        commit();
    QCOMPARE(longReport->scalar("SELECT COUNT(*) FROM t").toInt(), commits - 150);
    longReport->execRaw("COMMIT");
    QTRY_VERIFY_WITH_TIMEOUT((commit(), logRestarts(settings.sqliteFile) != during), 15000);

    QCOMPARE(reader->scalar("SELECT COUNT(*) FROM t").toInt(), commits);
    writer.reset();
    reader.reset();
    longReport.reset();
    auto again = db::Session::open(settings);
    QCOMPARE(again->scalar("PRAGMA integrity_check").toString(), QString("ok"));
    QCOMPARE(again->scalar("SELECT COUNT(*) FROM t").toInt(), commits);
    QCOMPARE(again->scalar("SELECT MIN(LENGTH(body)) FROM t").toInt(), 3000);
}

// The runner commits a unit of work, or rolls it back whole and runs it again
// after a failure that says "try again" (deadlock, serialization, busy), a
// bounded number of times; other failures and failures inside an outer unit
// of work reach the caller at once.
void TstSession::transactionRunnerRunsAgainOnlyWhatMayRunAgain()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    using T = db::Error::Transient;
    auto unit = [&](int& runs, T failure, int failedRuns) {
        return [&s, &runs, failure, failedRuns] {
            ++runs;
            s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES (:d)", {{"d", QString("run %1").arg(runs)}});
            if (runs <= failedRuns)
                throw db::Error("failed", {}, failure);
            return runs;
        };
    };
    auto departments = [&] {
        QStringList out;
        for (const auto& r : s.select("SELECT DEPARTMENT FROM Q_DEPARTMENT ORDER BY DEPO_ID"))
            out << r.text("DEPARTMENT");
        s.exec("DELETE FROM Q_DEPARTMENT");
        return out;
    };

    // Transient failures: run again until it goes through; only the last run's rows stay.
    for (const T failure : {T::Deadlock, T::Serialization, T::Busy}) {
        int runs = 0;
        const int retriesBefore = s.transactionRetries();
        QCOMPARE(db::runTransaction(s, unit(runs, failure, 2)), 3);
        QCOMPARE(departments(), QStringList{"run 3"});
        QCOMPARE(s.transactionRetries() - retriesBefore, 2);
    }
    // Bounded: a failure that keeps coming reaches the caller after the last run.
    int runs = 0;
    QVERIFY_THROWS_EXCEPTION(db::Error, db::runTransaction(s, unit(runs, T::Deadlock, 100), 4));
    QCOMPARE(runs, 4);
    QVERIFY(departments().isEmpty());
    // Any other failure is not run again.
    runs = 0;
    QVERIFY_THROWS_EXCEPTION(db::Error, db::runTransaction(s, unit(runs, T::No, 1)));
    QCOMPARE(runs, 1);
    QVERIFY(departments().isEmpty());
    // Inside an open unit of work the runner joins it: only the outer one can
    // start over, so the failure goes up and the outer unit may not commit.
    runs = 0;
    {
        db::Transaction outer(s);
        QVERIFY_THROWS_EXCEPTION(db::Error, db::runTransaction(s, unit(runs, T::Deadlock, 1)));
        QVERIFY_THROWS_EXCEPTION(db::Error, outer.commit());
    }
    QCOMPARE(runs, 1);
    QVERIFY(departments().isEmpty());
    // A unit of work without a result.
    db::runTransaction(s, [&] { s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES ('Depo')"); });
    QCOMPARE(departments(), QStringList{"Depo"});
}

// Two writers that lock two rows in opposite order meet in a deadlock the
// server breaks by failing one of them; the runner rolls that one back and
// runs it again, and both units of work end up written.
void TstSession::deadlockedWriterRunsAgain()
{
    auto t = TestDatabase::fresh();
    if (t->session().engine() == db::Engine::Sqlite)
        QSKIP("SQLite lets one writer in at a time: two writers wait, they cannot deadlock");
    auto& s = t->session();
    s.exec("INSERT INTO Q_Sube (sube) VALUES ('A'), ('B')");
    std::latch bothHoldOne(2);
    QStringList failures;
    QMutex failuresLock;
    int retries[2] = {0, 0};
    auto writer = [&](int self) {
        return QThread::create([&, self] {
            try {
                auto own = t->openAnother();
                int runs = 0;
                const char* first = self == 0 ? "A" : "B";
                const char* second = self == 0 ? "B" : "A";
                db::runTransaction(*own, [&] {
                    ++runs;
                    own->exec("UPDATE Q_Sube SET saat = :s WHERE sube = :a",
                              {{"s", QString::number(self)}, {"a", first}});
                    if (runs == 1)
                        bothHoldOne.arrive_and_wait();
                    own->exec("UPDATE Q_Sube SET saat = :s WHERE sube = :b",
                              {{"s", QString::number(self)}, {"b", second}});
                });
                retries[self] = own->transactionRetries();
            } catch (const db::Error& e) {
                QMutexLocker lock(&failuresLock);
                failures << e.text();
            }
        });
    };
    std::unique_ptr<QThread> a(writer(0));
    std::unique_ptr<QThread> b(writer(1));
    a->start();
    b->start();
    a->wait();
    b->wait();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(" | ")));
    QCOMPARE(retries[0] + retries[1], 1);
    // The writer that ran again came last: both of its updates won.
    const int last = retries[0] ? 0 : 1;
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_Sube WHERE saat = :s", {{"s", QString::number(last)}}).toInt(), 2);
}

QTEST_GUILESS_MAIN(TstSession)
#include "tst_session.moc"
