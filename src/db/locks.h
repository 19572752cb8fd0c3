#pragma once

#include <QString>

namespace db {

class Session;

// Makes the writers of one kind of key (named by `name`) wait for each other
// until the end of the current unit of work, so that a key looked up as free
// is still free when it is written. PostgreSQL takes an advisory lock held
// by the transaction; SQLite lets one writer in at a time anyway
// (BEGIN IMMEDIATE). Call it inside a transaction.
void serializeWriters(Session& session, const QString& name);

}  // namespace db
