// The workstation's setup file, as any bytes: cut into its values, the
// database name checked and the connection worked out from it.
#include "db/setup_file.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    const db::SetupResult r = db::parseSetupContent(content);
    if (!r.file)
        return 0;
    const QString problem = db::databaseNameProblem(r.file->database);
    const db::ConnectionSettings c = db::connectionFor(*r.file, QStringLiteral("calisma"));
    // The values are cut at fixed positions and never longer than their field.
    if (r.file->modul.size() > 9 || r.file->server.size() > 30 || r.file->database.size() > 25 ||
        r.file->user.size() > 3 || r.file->password.size() > 3 || r.file->sube.size() > 50)
        __builtin_trap();
    if (c.engine == db::Engine::Sqlite && problem.isEmpty() && c.sqliteFile.isEmpty())
        __builtin_trap();
    return 0;
}
