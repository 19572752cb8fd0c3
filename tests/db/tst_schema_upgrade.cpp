/*
 * Tests for the schema upgrader: an empty database reaches the latest version by applying every
 * step, stopping after any step and finishing later gives the same catalogue as a fresh install,
 * and upgrading an up-to-date database applies nothing. catalogue() flattens a database's schema
 * into one sorted list of strings, so two databases compare with a single QCOMPARE and a failure
 * shows the differing lines.
 */
#include "db/schema.h"
#include "test_db.h"

#include <QtTest>

using testsupport::TestDatabase;

namespace {

// Every table and view with its columns (name and type), and every index,
// trigger, function and sequence, as the catalogue tells.
QStringList catalogue(db::Session& s)
{
    QStringList out;
    for (const QString& object : db::schemaObjects(s)) {
        QStringList cols;
        // Names and types are lower-cased, so differences in letter case alone never make two
        // catalogues differ.
        for (const auto& r : s.select(s.dialect().columnsSql(), {{"name", object}}))
            cols << r.text("name").toLower() + " " + r.text("type").toLower();
        out << object.toLower() + ": " + cols.join(", ");
    }
    // Indexes and triggers enter with their definition text, and PostgreSQL functions with an md5
    // of their source, so a step that leaves a different body or definition makes the lists
    // differ.
    const QStringList others =
        s.engine() == db::Engine::Sqlite
            ? QStringList{"SELECT type || ' ' || name || ' on ' || tbl_name || ': ' || COALESCE(sql, '') FROM "
                          "sqlite_master WHERE type IN ('index', 'trigger') AND name NOT LIKE 'sqlite_%'"}
            : QStringList{"SELECT 'index ' || indexname || ': ' || indexdef FROM pg_indexes "
                          "WHERE schemaname = current_schema()",
                          "SELECT 'trigger ' || t.tgname || ' on ' || c.relname || ': ' || pg_get_triggerdef(t.oid) "
                          "FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_namespace n ON n.oid = "
                          "c.relnamespace WHERE NOT t.tgisinternal AND n.nspname = current_schema()",
                          "SELECT 'function ' || p.proname || ': ' || md5(p.prosrc) FROM pg_proc p JOIN "
                          "pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = current_schema()",
                          "SELECT 'sequence ' || sequence_name FROM information_schema.sequences "
                          "WHERE sequence_schema = current_schema()"};
    for (const QString& sql : others)
        for (const auto& r : s.select(sql))
            out << r.at(0).toString();
    // Sorting keeps the comparison independent of the order in which the catalogue returns objects
    // and rows.
    out.sort();
    return out;
}

}  // namespace

class TstSchemaUpgrade : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyDatabaseGetsWholeSchema();
    void stepByStepEqualsFresh();
    void upgradeIsIdempotent();
};

void TstSchemaUpgrade::emptyDatabaseGetsWholeSchema()
{
    auto t = TestDatabase::empty();
    QCOMPARE(db::installedSchemaVersion(t->session()), 0);
    const int applied = db::upgradeSchema(t->session());
    // The returned count is the number of steps run, so on an empty database it equals the number
    // of steps.
    QCOMPARE(applied, int(db::schemaSteps().size()));
    QCOMPARE(db::installedSchemaVersion(t->session()), db::latestSchemaVersion());
    QVERIFY(t->session().tableExists("Q_ITEMS_MOV"));
    QVERIFY(t->session().tableExists("q_kalans"));
}

void TstSchemaUpgrade::stepByStepEqualsFresh()
{
    auto fresh = TestDatabase::fresh();
    const QStringList expected = catalogue(fresh->session());
    QVERIFY(expected.size() > 20);

    // Stop after each step in turn, write a row where the table exists, then
    // upgrade the rest of the way.
    const auto& steps = db::schemaSteps();
    // The last step is left out because stopping there is the same as a full upgrade; with five
    // steps, stop runs 0 to 3.
    for (size_t stop = 0; stop + 1 < steps.size(); ++stop) {
        auto t = TestDatabase::empty();
        auto& s = t->session();
        db::upgradeSchema(s, steps[stop].version);
        QCOMPARE(db::installedSchemaVersion(s), steps[stop].version);
        s.exec("INSERT INTO Q_ITEMS (KODU, ADI) VALUES ('K1', 'Un')");
        db::upgradeSchema(s);
        QCOMPARE(db::installedSchemaVersion(s), db::latestSchemaVersion());
        QCOMPARE(catalogue(s), expected);
        QCOMPARE(s.scalar("SELECT ADI FROM Q_ITEMS WHERE KODU = 'K1'").toString(), QString("Un"));
    }
}

void TstSchemaUpgrade::upgradeIsIdempotent()
{
    auto t = TestDatabase::fresh();
    QCOMPARE(db::upgradeSchema(t->session()), 0);
}

QTEST_GUILESS_MAIN(TstSchemaUpgrade)
#include "tst_schema_upgrade.moc"
