/*
 * Runs one report without a display. It parses the command line, opens a database session from
 * --sqlite or from a setup file, and fills the shared report object from mudy() with the --dataset
 * statements and --param values. It then loads the template, runs every installer registered
 * through addCommandLineDatasets in the order they were added, renders the whole document and
 * writes it to the output path. Usage errors exit with 2. Connection, installer, database and
 * writing failures exit with 1. Success prints a one-line summary and exits with 0.
 */
#include "reports/report_cli.h"

#include "db/setup_file.h"
#include "reports/exporters.h"
#include "reports/report.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <stdexcept>
#include <QFileInfo>
#include <cstdio>
#include <vector>

namespace reports {

namespace {

// Being a function-local static, the list is built on its first call, so a registration made at
// any point, even during another file's static initialization, finds it ready; it lives for the
// whole run and is never emptied.
std::vector<DatasetInstaller>& installers()
{
    static std::vector<DatasetInstaller> list;
    return list;
}

// Each message goes out in the local 8-bit encoding with a newline and is flushed at once, so it
// is written before the next step or the exit.
void print(FILE* to, const QString& text)
{
    std::fprintf(to, "%s\n", text.toLocal8Bit().constData());
    std::fflush(to);
}

// Parameter values typed the way the windows show them become date-times.
QVariant parameterValue(const QString& text)
{
    // Formats with a time are tried before date-only ones, and each format must match the whole
    // text. A value that is only a day becomes the start of that day. Text that no format matches,
    // numbers included, stays a string.
    for (const char* f : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    for (const char* f : {"dd.MM.yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(text, QLatin1String(f));
        if (d.isValid())
            return d.startOfDay();
    }
    return text;
}

}  // namespace

// Nothing is checked or merged: adding the same installer twice makes it run twice.
void addCommandLineDatasets(DatasetInstaller installer)
{
    installers().push_back(std::move(installer));
}

// The dataset is captured by value, and its statement is built only when the installer runs, from
// that run's parameters. It is defined under the dataset's own owner with the report's current
// session.
void addCommandLineDataset(ParameterDataset dataset)
{
    addCommandLineDatasets([dataset](Report& report, const QVariantMap& params) {
        report.datasets().define(dataset.owner, dataset.name, dataset.query(params), report.session());
    });
}

int runReportCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Bir rapor şablonunu (reports/AD.fr3) ekransız olarak PDF, .xlsx ya da .csv dosyasına basar."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("template"), QStringLiteral("şablon adı (reports/AD.fr3)"));
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("çıktı: .pdf, .xlsx ya da .csv"));
    const QCommandLineOption param({QStringLiteral("p"), QStringLiteral("param")},
                                   QStringLiteral("rapor parametresi (ifadelerde AD, sorgularda :AD)"),
                                   QStringLiteral("AD=DEĞER"));
    const QCommandLineOption dataset({QStringLiteral("d"), QStringLiteral("dataset")},
                                     QStringLiteral("veri kümesi ve sorgusu"), QStringLiteral("AD=SELECT ..."));
    const QCommandLineOption setup(QStringLiteral("setup"), QStringLiteral("bağlantı dosyası (varsayılan ./setup.INI)"),
                                   QStringLiteral("DOSYA"));
    const QCommandLineOption sqlite(QStringLiteral("sqlite"), QStringLiteral("SQLite veritabanı dosyası"),
                                    QStringLiteral("DOSYA"));
    const QCommandLineOption folder(QStringLiteral("reports"), QStringLiteral("şablon klasörü"),
                                    QStringLiteral("KLASÖR"));
    parser.addOption(param);
    parser.addOption(dataset);
    parser.addOption(setup);
    parser.addOption(sqlite);
    parser.addOption(folder);
    // parse() rather than process(), so an unknown option comes back as exit code 2 instead of
    // ending the process.
    if (!parser.parse(arguments)) {
        print(stderr, parser.errorText());
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        print(stdout, parser.helpText());
        return 0;
    }
    const QStringList pos = parser.positionalArguments();
    // Exactly two positionals, the template name and the output file, are required; otherwise the
    // help goes to stderr.
    if (pos.size() != 2) {
        print(stderr, parser.helpText());
        return 2;
    }

    // The database: --sqlite, else the setup file (when there is one).
    std::unique_ptr<db::Session> session;
    try {
        // --sqlite wins over --setup; its file must already exist before opening, just like a
        // setup file's SQLite database below.
        if (parser.isSet(sqlite)) {
            db::ConnectionSettings s;
            s.engine = db::Engine::Sqlite;
            s.sqliteFile = parser.value(sqlite);
            if (!QFileInfo::exists(s.sqliteFile)) {
                print(stderr, QStringLiteral("Veritabanı dosyası yok: %1").arg(s.sqliteFile));
                return 1;
            }
            session = db::Session::open(s);
        } else {
            // Without --setup the default setup file name is looked up relative to the working
            // directory.
            const QString setupPath =
                parser.isSet(setup) ? parser.value(setup) : QString::fromLatin1(db::kSetupFileName);
            if (QFileInfo::exists(setupPath)) {
                const db::SetupResult r = db::readSetupFile(setupPath);
                if (!r.file) {
                    print(stderr, r.error);
                    return 1;
                }
                const db::ConnectionSettings settings = db::connectionFor(*r.file, QFileInfo(setupPath).absolutePath());
                // A scheduled run never makes a database: a mistyped name or a
                // missing file is an error, not a new empty installation.
                if (settings.engine == db::Engine::Sqlite) {
                    if (const QString problem = db::databaseNameProblem(r.file->database); !problem.isEmpty()) {
                        print(stderr, QStringLiteral("Bağlantı Hatası: %1").arg(problem));
                        return 1;
                    }
                    if (!QFileInfo::exists(settings.sqliteFile)) {
                        print(stderr, QStringLiteral("Veritabanı dosyası yok: %1").arg(settings.sqliteFile));
                        return 1;
                    }
                }
                session = db::Session::open(settings);
            } else if (parser.isSet(setup)) {
                print(stderr, QStringLiteral("File %1  BULUNAMADI").arg(setupPath));
                return 1;
            }
        }
    } catch (const db::Error& e) {
        print(stderr, QStringLiteral("Bağlantı Hatası: %1").arg(e.text()));
        return 1;
    }

    // The session is owned here by the unique_ptr; the report keeps only its raw pointer, which
    // the exits after the installers and after rendering clear with setSession(nullptr).
    Report& report = mudy();
    report.setSession(session.get());
    if (parser.isSet(folder))
        report.setTemplateFolders({parser.value(folder)});
    // Every --dataset goes under this one owner, which is then made the caller, so these
    // statements shadow datasets of the same name and are the ones shown as tables when the
    // template is missing.
    const QString owner = QStringLiteral("manager-report");
    for (const QString& d : parser.values(dataset)) {
        // The text is split at the first '=', so the statement may contain more: "x=SELECT a FROM
        // t WHERE b=1" gives the name "x" and the statement "SELECT a FROM t WHERE b=1". A result
        // of -1 (no '=') or 0 (empty name) is refused.
        const int eq = int(d.indexOf(u'='));
        if (eq <= 0) {
            print(stderr, QStringLiteral("--dataset AD=SELECT ... bekleniyor: %1").arg(d));
            return 2;
        }
        report.datasets().define(owner, d.left(eq).trimmed(), d.mid(eq + 1));
    }
    report.setCaller(owner);
    for (const QString& p : parser.values(param)) {
        const int eq = int(p.indexOf(u'='));
        if (eq <= 0) {
            print(stderr, QStringLiteral("--param AD=DEĞER bekleniyor: %1").arg(p));
            return 2;
        }
        // setParameter inserts into a map, so a name given twice keeps its last value.
        report.setParameter(p.left(eq).trimmed(), parameterValue(p.mid(eq + 1)));
    }
    // The installers see the template's name (a report may bind its own kind).
    const bool loaded = report.load(pos[0]);
    // An installer that cannot make its report's rows (a refused request)
    // throws; the run stops with its message and a failing exit code.
    try {
        // Each installer gets a copy of the parameters as they stand after the --param loop.
        for (const DatasetInstaller& install : installers())
            install(report, report.parameters());
    } catch (const std::exception& e) {
        print(stderr, QStringLiteral("Rapor hazırlanamadı: %1").arg(QString::fromStdString(e.what())));
        report.setSession(nullptr);
        return 1;
    }
    // A missing template is only reported; rendering continues and shows the caller's datasets as
    // tables.
    if (!loaded)
        print(
            stderr,
            QStringLiteral("Şablon bulunamadı: %1 (veri kümeleri tablo olarak basılıyor)").arg(report.templateFile()));

    const QString output = pos[1];
    QElapsedTimer timer;
    // The time covers rendering and writing, not connecting or loading.
    timer.start();
    Document doc;
    try {
        // render() gets no page sink, so every page stays in the document until writeFile.
        doc = report.render();
    } catch (const db::Error& e) {
        print(stderr, QStringLiteral("Veritabanı hatası: %1").arg(e.text()));
        report.setSession(nullptr);
        return 1;
    }
    // Diagnostics are printed but never change the exit code.
    for (const Diagnostic& d : doc.diagnostics)
        print(stderr, d.toString());
    QString error;
    const bool ok = writeFile(doc, output, &error);
    report.setSession(nullptr);
    if (!ok) {
        print(stderr, error);
        return 1;
    }
    // The summary goes to stdout with the path in native separators, the page count and the
    // elapsed milliseconds.
    print(stdout, QStringLiteral("%1: %2 sayfa, %3 ms")
                      .arg(QDir::toNativeSeparators(output))
                      .arg(doc.pageCount())
                      .arg(timer.elapsed()));
    return 0;
}

}  // namespace reports
