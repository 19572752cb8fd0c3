#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <algorithm>

// The median time of a statement run six times in the sqlite3 shell, the
// first run (the warm-up) left out; 0 when the shell reported nothing.
inline double sqliteShellMedianMs(const QString& file, const QString& statement)
{
    QProcess p;
    p.start("sqlite3", {"-batch", file});
    p.waitForStarted();
    QString script = ".timer on\n.output /dev/null\n";
    for (int i = 0; i < 6; ++i)
        script += statement + "\n";
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    QList<double> runs;
    static const QRegularExpression time(R"(Run Time: real ([0-9.]+))");
    auto it = time.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext())
        runs << it.next().captured(1).toDouble() * 1000.0;
    if (!runs.isEmpty())
        runs.removeFirst();
    std::sort(runs.begin(), runs.end());
    return runs.isEmpty() ? 0 : runs[runs.size() / 2];
}
