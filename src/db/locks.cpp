/*
 * Takes a PostgreSQL advisory lock keyed by hashtext of the name, held until the transaction ends.
 * It does nothing on SQLite.
 */
#include "db/locks.h"

#include "db/session.h"

namespace db {

void serializeWriters(Session& session, const QString& name)
{
    if (session.engine() == Engine::Postgres)
        session.scalar(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(:name))"), {{"name", name}});
}

}  // namespace db
