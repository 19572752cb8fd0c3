#pragma once

#include "db/schema.h"
#include "db/session.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

// The command line of a benchmark with an installation of its own:
// PROGRAM CACHE_DIR [--label L]. Null after the usage line when the folder is missing.
struct BenchArgs {
    QString cache;
    QString label;
};

inline std::optional<BenchArgs> benchArgs(const QStringList& args, const char* program)
{
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s CACHE_DIR [--label L]\n", program);
        return std::nullopt;
    }
    return BenchArgs{args[1], args.contains("--label") ? args.value(args.indexOf("--label") + 1) : QString("1M")};
}

// The SQLite installation `name` in the cache, generated on first use (into a
// temporary file that is renamed once complete), opened and brought up to date.
inline std::unique_ptr<db::Session> cachedInstallation(const QString& cache, const QString& name,
                                                       const std::function<void(const QString&)>& generate)
{
    QDir().mkpath(cache);
    const QString file = QDir(cache).filePath(name);
    if (!QFile::exists(file)) {
        std::fprintf(stderr, "generating %s ...\n", qPrintable(file));
        QFile::remove(file + ".tmp");
        generate(file + ".tmp");
        QFile::rename(file + ".tmp", file);
    }
    db::ConnectionSettings cs;
    cs.sqliteFile = file;
    auto s = db::Session::open(cs);
    db::upgradeSchema(*s);
    return s;
}
