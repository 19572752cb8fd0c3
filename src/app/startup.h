#pragma once

#include "db/session.h"
#include "db/setup_file.h"

#include <QString>
#include <functional>
#include <memory>

namespace app {

// What opening the session at start-up came to.
struct SessionOpening {
    std::unique_ptr<db::Session> session;  // null when it could not be opened
    std::optional<db::SetupFile> setup;
    db::ConnectionSettings settings;
    QString fatal;         // setup file missing or unusable: the program stops
    QString connectError;  // why the session is not open, in the user's words
    int schemaStepsApplied = 0;
    bool createdDatabase = false;  // the embedded file did not exist before
};

// Asked before the embedded database file is created: the file's full path;
// true creates it (with the whole schema), false leaves the session closed.
using CreateQuestion = std::function<bool(const QString& file)>;

// Reads setup.INI in `workingDir`, opens the session and brings an empty (or
// older) database up to the current schema. A database name that is not a
// plain file name is refused; a file that does not exist yet is created only
// when `mayCreate` says so.
SessionOpening openSession(const QString& workingDir, const CreateQuestion& mayCreate);
// Tries the given settings (the connection dialog) the same way.
void connectWith(SessionOpening& opening, const db::ConnectionSettings& settings, const CreateQuestion& mayCreate);

// The question asked before a new database file is created.
QString createQuestion(const QString& file);
// Why opening `settings` failed, in Turkish, from the driver's text (which
// follows in brackets).
QString openFailureText(const db::ConnectionSettings& settings, const QString& driverText);

}  // namespace app
