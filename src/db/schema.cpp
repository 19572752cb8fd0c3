/*
 * Loads the numbered SQL scripts under the ":/schema" resources once and applies those newer than
 * the installed version to a session. upgradeSchema creates the schema_version table if absent and
 * reads its highest version. It then runs each pending step in its own transaction, inserting the
 * step's schema_version row in that same transaction. schemaObjects lists the tables and views,
 * with a query chosen by engine.
 */
#include "db/schema.h"

#include "db/sql_script.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace db {

const std::vector<SchemaStep>& schemaSteps()
{
    // Built once, on first call. Sorting by name orders steps by their three-digit prefix, so
    // 002_a.sql precedes 010_b.sql. Names without that pattern, and files that cannot be opened,
    // are silently skipped.
    static const std::vector<SchemaStep> steps = [] {
        std::vector<SchemaStep> out;
        QDir dir(QStringLiteral(":/schema"));
        const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        static const QRegularExpression re(R"(^(\d{3})_(.+)\.sql$)");
        for (const QString& f : files) {
            const auto m = re.match(f);
            if (!m.hasMatch())
                continue;
            QFile file(dir.filePath(f));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            out.push_back({m.captured(1).toInt(), m.captured(2), QString::fromUtf8(file.readAll())});
        }
        return out;
    }();
    return steps;
}

int latestSchemaVersion()
{
    const auto& steps = schemaSteps();
    // The last step has the highest version because of the name order; 0 when there are no
    // scripts.
    return steps.empty() ? 0 : steps.back().version;
}

int installedSchemaVersion(Session& session)
{
    if (!session.tableExists(QStringLiteral("schema_version")))
        return 0;
    // An empty table gives a null MAX, which converts to 0.
    return session.scalar(QStringLiteral("SELECT MAX(version) FROM schema_version")).toInt();
}

int upgradeSchema(Session& session, int target)
{
    // Any negative target means every known step.
    if (target < 0)
        target = latestSchemaVersion();
    if (!session.tableExists(QStringLiteral("schema_version"))) {
        Transaction tx(session);
        session.execRaw(
            QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL PRIMARY KEY, "
                           "name VARCHAR(100) NOT NULL, applied_at VARCHAR(19) NOT NULL)"));
        tx.commit();
    }
    const int current = installedSchemaVersion(session);
    int applied = 0;
    for (const SchemaStep& step : schemaSteps()) {
        // With current 3 and target 5, only steps 4 and 5 run.
        if (step.version <= current || step.version > target)
            continue;
        Transaction tx(session);
        const QStringList statements = splitSqlScript(session.dialect().expand(step.source));
        for (const QString& sql : statements) {
            try {
                session.execRaw(sql);
            } catch (const Error& e) {
                // The step's number and name are added to the error. The unwinding Transaction
                // then rolls the step back, so it is not recorded.
                throw Error(QString("Schema step %1 (%2): %3").arg(step.version).arg(step.name, e.text()), sql);
            }
        }
        session.exec(QStringLiteral("INSERT INTO schema_version (version, name, applied_at) VALUES (:v, :n, :t)"),
                     {{"v", step.version},
                      {"n", step.name},
                      {"t", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
        tx.commit();
        ++applied;
    }
    return applied;
}

QStringList schemaObjects(Session& session)
{
    QStringList names;
    // On SQLite, the engine's own sqlite_ tables are left out.
    const QString sql = session.engine() == Engine::Sqlite
                            ? QStringLiteral(
                                  "SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                                  "AND name NOT LIKE 'sqlite_%' ORDER BY lower(name)")
                            : QStringLiteral(
                                  "SELECT table_name FROM information_schema.tables "
                                  "WHERE table_schema = current_schema() ORDER BY table_name");
    for (const Row& r : session.select(sql))
        names << r.at(0).toString();
    return names;
}

}  // namespace db
