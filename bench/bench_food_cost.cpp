// bench_food_cost: the food-cost variance of one department over one month on
// a demo installation (the kitchen, between its newest count and a count a
// month before it), through the program's own service, beside the statements
// it reads run one after the other in the sqlite3 shell. The installation is
// copied first (the copy gets the earlier count when it has none; the count
// is approved through the count service as counted, so it writes no ledger
// rows). Prints one table row; the target is at most 2 s and within two times
// the shell's statements.
//   bench_food_cost INSTALLATION.db [--label 10M]
#include "core/process_setup.h"
#include "db/schema.h"
#include "db/session.h"
#include "db/values.h"
#include "foodcost/food_cost.h"
#include "inventory/stock_counts.h"
#include "sqlite_shell.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace {

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The statement with its values written in, as the shell takes it.
QString inlined(const db::Query& q)
{
    QString raw = q.sql;
    QStringList names = q.params.keys();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& name : names) {
        const QVariant v = q.params.value(name);
        const QString text = v.typeId() == QMetaType::QDateTime ? db::toDbText(v.toDateTime()) : v.toString();
        raw.replace(":" + name, "'" + QString(text).replace("'", "''") + "'");
    }
    return raw + ";";
}

}  // namespace

int main(int argc, char** argv)
{
    core::prepareProcess();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || !QFile::exists(args[1])) {
        std::fprintf(stderr, "usage: bench_food_cost INSTALLATION.db [--label L]\n");
        return 2;
    }
    const QString label = args.contains("--label") ? args.value(args.indexOf("--label") + 1) : QString("10M");
    const QString source = args[1];
    const QString file = source + ".foodcost.db";
    if (!QFile::exists(file) || QFileInfo(file).lastModified() < QFileInfo(source).lastModified()) {
        std::fprintf(stderr, "copying %s ...\n", qPrintable(source));
        QFile::remove(file);
        QFile::remove(file + "-wal");
        QFile::remove(file + "-shm");
        if (!QFile::copy(source, file))
            return 1;
    }
    db::ConnectionSettings cs;
    cs.sqliteFile = file;
    auto s = db::Session::open(cs);
    db::upgradeSchema(*s);

    foodcost::FoodCostService service(*s);
    const QString department = service.departments().value(0);
    auto marks = service.counts(department);
    if (marks.isEmpty()) {
        std::fprintf(stderr, "no approved count in %s\n", qPrintable(source));
        return 1;
    }
    const QDateTime closing = marks[0].moment;
    const QDateTime opening(closing.date().addMonths(-1), QTime(6, 0, 0));
    const bool hasOpening = std::any_of(
        marks.begin(), marks.end(), [&](const foodcost::CountMark& m) { return m.moment.date() == opening.date(); });
    if (!hasOpening) {
        inventory::StockCountService counts(*s);
        const QString category = QStringLiteral("Yiyecek");
        const core::Outcome built = counts.buildSheet({opening.date().addDays(-7),
                                                       QTime(0, 0),
                                                       opening.date(),
                                                       opening.time(),
                                                       department,
                                                       category,
                                                       {},
                                                       "bench",
                                                       opening});
        if (!built.ok() || built.key == 0 || !counts.fill(built.key, inventory::StockCountService::Fill::Auto).ok() ||
            !counts.approve(built.key, {opening, opening.addSecs(2), "bench", category}).outcome.ok()) {
            std::fprintf(stderr, "the opening count was refused: %s\n", qPrintable(built.message()));
            return 1;
        }
        marks = service.counts(department);
    }
    QString openingNumber;
    for (const auto& m : marks)
        if (m.moment.date() == opening.date())
            openingNumber = m.number;
    const foodcost::VarianceRequest request{department, openingNumber, marks[0].number, 10};

    // Ours: warm, then the median of five.
    QList<double> runs;
    foodcost::VarianceAnswer answer;
    for (int i = 0; i < 6; ++i) {
        QElapsedTimer t;
        t.start();
        answer = service.run(request);
        if (i > 0)
            runs << ms(t);
    }
    if (!answer.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(answer.message));
        return 1;
    }
    std::sort(runs.begin(), runs.end());
    const double ours = runs[runs.size() / 2];

    // The same statements in the shell, each the median of five.
    double rawMs = 0;
    const auto marksNow = service.counts(department);
    foodcost::CountMark from, to;
    for (const auto& m : marksNow) {
        if (m.number == request.openingCount)
            from = m;
        if (m.number == request.closingCount)
            to = m;
    }
    int n = 0;
    for (const db::Query& q : foodcost::readStatements(department, from, to)) {
        const double shell = sqliteShellMedianMs(file, inlined(q));
        rawMs += shell;
        // Where the time goes: each statement through the session beside the shell.
        QElapsedTimer t;
        t.start();
        const qint64 rows = s->select(q.sql, q.params).size();
        std::fprintf(stderr, "statement %d: %lld rows, %.1f ms here, %.1f ms in the shell\n", ++n, rows, ms(t), shell);
    }

    const qint64 ledger = s->scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV").toLongLong();
    const qint64 period = s->scalar(
                               "SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE department = :d AND zaman > :a AND "
                               "zaman <= :b",
                               {{"d", department}, {"a", from.moment}, {"b", to.moment}})
                              .toLongLong();
    const foodcost::VarianceReport& r = answer.report;
    const bool pass = r.tie.difference() == 0 && ours <= 2000 && (rawMs <= 0 || ours <= 2 * rawMs);
    std::printf("| %-4s | %-64s | %10lld | %-16s | %-16s | %7s | %-16s | %-4s |\n", qPrintable(label),
                qPrintable(QString("Teorik/Gerçek maliyet, %1, 1 month: %2 of %3 rows, %4 items")
                               .arg(department)
                               .arg(period)
                               .arg(ledger)
                               .arg(r.items.size())),
                period, qPrintable(QString::number(ours, 'f', 1) + " ms"),
                qPrintable(QString::number(rawMs, 'f', 1) + " ms"),
                qPrintable(rawMs > 0 ? QString::number(ours / rawMs, 'f', 1) + "x" : QString("-")),
                "<= 2000 ms, 2x raw", pass ? "PASS" : "FAIL");
    std::fprintf(stderr, "%s\n", qPrintable(foodcost::tieOutText(r)));
    return 0;
}
