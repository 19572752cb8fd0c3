// Output of the engine: the sample invoice as PDF, .xlsx (read back) and
// .csv; a missing template; the command line.
#include "report_fixtures.h"
#include "reports/exporters.h"
#include "reports/report.h"
#include "test_db.h"
#include "xlsx_reader.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::TestDatabase;
using namespace reports;

namespace {

// Exercises the report engine end to end against a fresh test database holding the fixture invoice
// tables. Each test loads the same sample template through `loadInvoice`, exports it by file name,
// and reads the result back. PDFs are read with the external pdftotext tool, .xlsx files are read
// into a cell map, and .csv files are split by hand. The string in `kCaller` serves two roles: it
// is the caller the fixture datasets are defined under, and it is the caller the report is set to.
// Datasets defined under any other caller must stay out of the output. The last test drives the
// standalone binary and checks its exit codes and error text.
const QString kCaller = QStringLiteral("sfaturadetay_frm");

// Each call yields its own freshly created database with the invoice tables in place, so no test
// sees rows written by another.
std::unique_ptr<TestDatabase> invoiceDatabase()
{
    auto db = TestDatabase::fresh();
    reportfixtures::createInvoiceTables(db->session());
    return db;
}

// The session and datasets are set before the template file is loaded. The clock is fixed so that
// any printed date or time is the same on every run.
void loadInvoice(Report& r, db::Session& s)
{
    r.setSession(&s);
    reportfixtures::defineInvoiceDatasets(r, kCaller);
    r.setCaller(kCaller);
    r.setNow(QDateTime(QDate(2026, 12, 11), QTime(11, 0)));
    QVERIFY(r.loadFile(reportfixtures::fixturePath("ornek_fatura.fr3")));
}

// The texts of a PDF page by page, as pdftotext reads them (empty when the
// tool is missing).
QStringList pdfPages(const QString& pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        return {};
    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    p.waitForFinished(60000);
    // pdftotext ends each page with a form feed, so the split leaves one extra trailing element.
    // It is always empty, so two files compare equal page for page. The exit status of
    // `waitForFinished` is ignored here.
    return QString::fromUtf8(p.readAllStandardOutput()).split(QChar(u'\f'));
}

QString keyOf(const QMap<QString, QVariant>& cells, const QVariant& value)
{
    // Walks the map in key order, which is string order (so "A10" comes before "A2"), and returns
    // the first cell reference holding the value. It returns an empty string when no cell matches.
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        if (it.value() == value)
            return it.key();
    return {};
}

// Keeps only the letters of a reference, so "AB12" gives "AB". The letters need not be adjacent.
QString columnLetters(const QString& ref)
{
    QString out;
    for (QChar c : ref)
        if (c.isLetter())
            out += c;
    return out;
}

QString rowNumber(const QString& ref)
{
    // Takes what follows the letter count, so "AB12" gives "12". This assumes the letters lead the
    // reference.
    return ref.mid(columnLetters(ref).size());
}

}  // namespace

class TstReportOutput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testsupport::announceEngine(); }
    void samplePdf();
    void longReportPdfPageByPage();
    void xlsxHasTheCells();
    void csvRows();
    void missingTemplateShowsTables();
    void oneReportObject();
    void commandLine();
};

void TstReportOutput::samplePdf()
{
    auto db = invoiceDatabase();
    Report r;
    loadInvoice(r, db->session());
    // Kept in the test's folder for a look (pdftoppm -png ornek_fatura.pdf).
    const QString pdf = QDir::current().filePath("ornek_fatura.pdf");
    QString error;
    QVERIFY2(r.exportTo(pdf, &error), qPrintable(error));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    // A lower bound on size that an empty or truncated PDF would not reach.
    QVERIFY(bytes.size() > 5000);
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // The header and size checks above run even without the tool; only the text checks are
    // skipped.
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    QVERIFY(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* expected : {"SATIŞ FATURASI", "Çamlıca Otelcilik A.Ş.", "Fatura No: A-1024", "Dana Kıyma",
                                 "Et Ürünleri Toplamı", "Ara Toplam", "Genel Toplam:", "Sayfa 1 / 1", "5.250,00"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
}

// A report of many pages is written to PDF as the layout finishes each page:
// the file holds the same pages and texts as the whole document painted at
// once, page numbers, repeated headers, group sums and Turkish letters included.
void TstReportOutput::longReportPdfPageByPage()
{
    auto db = TestDatabase::fresh();
    auto& s = db->session();
    // Built directly rather than from fixtures so the report spans well over five A4 pages.
    s.execRaw("CREATE TABLE T_SATIR (NO INTEGER, DEPO VARCHAR(30), ADI VARCHAR(60), TUTAR DOUBLE PRECISION)");
    {
        db::Transaction tx(s);
        // Rows 1 to 150 go to "Ana Depo" and rows 151 to 400 to "Mutfak Şube". With ORDER BY DEPO,
        // the first group comes first, and each amount is i × 1.25.
        for (int i = 1; i <= 400; ++i)
            s.exec("INSERT INTO T_SATIR VALUES (:n, :d, :a, :t)",
                   {{"n", i},
                    {"d", i <= 150 ? QString::fromUtf8("Ana Depo") : QString::fromUtf8("Mutfak Şube")},
                    {"a", QString::fromUtf8("Kalem %1 İçecek ğüşöç").arg(i)},
                    {"t", i * 1.25}});
        tx.commit();
    }
    // A text template that repeats its page header, groups by DEPO, sums Tutar per group, and
    // prints "Sayfa [Page] / [Pages]" in the page footer.
    const QString text = QString::fromUtf8(R"(report "Uzun Liste"
page A4 portrait margins 10
font "DejaVu Sans" 8
pageheader height 10
  text 0 0 150 7 "Uzun Liste" bold size 12
table satir stripe
  group DEPO
  column "No" NO 14 right
  column "Adı" ADI *
  column "Tutar" TUTAR 30 right "#,##0.00" sum
pagefooter height 6
  text 0 1 190 4 "Sayfa [Page] / [Pages]" right size 7
)");
    Report r;
    r.setSession(&s);
    r.datasets().define("test", "satir", "SELECT * FROM T_SATIR ORDER BY DEPO, NO");
    r.loadText(text, "test");
    QTemporaryDir dir;
    const QString streamed = dir.filePath("sayfa_sayfa.pdf");
    const QString whole = dir.filePath("butun.pdf");
    QString error;
    // `exportTo` writes page by page, while `render` followed by `writePdf` paints the finished
    // document at once. The two files must read identically.
    QVERIFY2(r.exportTo(streamed, &error), qPrintable(error));
    const Document doc = r.render();
    QVERIFY(doc.pageCount() > 5);
    QVERIFY2(writePdf(doc, whole, &error), qPrintable(error));
    const QStringList a = pdfPages(streamed);
    if (a.isEmpty())
        QSKIP("pdftotext is not installed");
    const QStringList b = pdfPages(whole);
    QCOMPARE(a.size(), b.size());
    QCOMPARE(a, b);
    QVERIFY(a.first().contains(QString::fromUtf8("Kalem 1 İçecek ğüşöç")));
    // The footer of the last page shows the total on both sides, e.g. "Sayfa 7 / 7" for seven
    // pages.
    QVERIFY(a.join("").contains(QString("Sayfa %1 / %1").arg(doc.pageCount())));
    QVERIFY(a.join("").contains("86.093,75"));  // the sum of the second group: 151..400 x 1,25
}

void TstReportOutput::xlsxHasTheCells()
{
    auto db = invoiceDatabase();
    Report r;
    loadInvoice(r, db->session());
    const QString file = QDir::current().filePath("ornek_fatura.xlsx");
    QString error;
    QVERIFY2(r.exportTo(file, &error), qPrintable(error));
    const auto cells = xlsxreader::readCells(file, &error);
    // `readCells` reports failure as an empty map with the reason in `error`.
    QVERIFY2(!cells.isEmpty(), qPrintable(error));
    QCOMPARE(cells.value("A1").toString(), QString("SATIŞ FATURASI"));
    // The column header once, with the line under it in the same columns.
    const QString tutarHeader = keyOf(cells, QString("Tutar"));
    const QString stokAdiHeader = keyOf(cells, QString("Stok Adı"));
    QVERIFY(!tutarHeader.isEmpty() && !stokAdiHeader.isEmpty());
    // The header cells must share a row; the data cell must share the "Stok Adı" column.
    QCOMPARE(rowNumber(tutarHeader), rowNumber(stokAdiHeader));
    const QString kiyma = keyOf(cells, QString("Dana Kıyma"));
    QCOMPARE(columnLetters(kiyma), columnLetters(stokAdiHeader));
    const QString row = rowNumber(kiyma);
    // Amounts are numbers, in the Tutar column of the same row.
    const QVariant amount = cells.value(columnLetters(tutarHeader) + row);
    // The value must be stored as a number, not text. 12.5 × 420 = 5250.
    QCOMPARE(amount.typeId(), QMetaType::Double);
    QCOMPARE(amount.toDouble(), 12.5 * 420.0);
    QCOMPARE(cells.value(columnLetters(keyOf(cells, QString("Adet"))) + row).toDouble(), 12.5);
    // Group total and grand total rows.
    const double et =
        db->session().scalar("SELECT SUM(Tutar) FROM T_FATURA_SATIR WHERE Grup = 'Et Ürünleri'").toDouble();
    const QString etLabel = keyOf(cells, QString("Et Ürünleri Toplamı"));
    QVERIFY(!etLabel.isEmpty());
    // Compared within 1e-9 because both sides are sums of doubles.
    QVERIFY(qAbs(cells.value(columnLetters(tutarHeader) + rowNumber(etLabel)).toDouble() - et) < 1e-9);
    const double total = db->session().scalar("SELECT SUM(Tutar) FROM T_FATURA_SATIR").toDouble();
    const QString totalLabel = keyOf(cells, QString("Ara Toplam"));
    QVERIFY(!totalLabel.isEmpty());
    QVERIFY(qAbs(cells.value(columnLetters(tutarHeader) + rowNumber(totalLabel)).toDouble() - total) < 1e-9);
    // Page footers are not exported.
    QVERIFY(keyOf(cells, QString("Sayfa 1 / 1")).isEmpty());
    // Exactly one "Stok Kodu" cell proves the repeating column header was written once for the
    // sheet, not once per page.
    int headers = 0;
    for (const QVariant& v : cells)
        headers += v.toString() == QLatin1String("Stok Kodu");
    QCOMPARE(headers, 1);
}

void TstReportOutput::csvRows()
{
    auto db = invoiceDatabase();
    Report r;
    loadInvoice(r, db->session());
    const QString file = QDir::current().filePath("ornek_fatura.csv");
    QString error;
    QVERIFY2(r.exportTo(file, &error), qPrintable(error));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file begins with the UTF-8 byte order mark, which is stripped before decoding.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // Records end in CRLF; splitting on "\n" alone would leave a stray '\r' on each field.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    QString kiyma;
    // If several lines mention the item, the last one is kept.
    for (const QString& l : lines)
        if (l.contains("Dana Kıyma"))
            kiyma = l;
    // Fields holding only whitespace, such as empty layout columns, are dropped, leaving the seven
    // printed values in Turkish number format.
    QCOMPARE(kiyma.split(';').filter(QRegularExpression("\\S")),
             QStringList({"ET001", "Dana Kıyma", "12,50", "KG", "420,00", "1", "5.250,00"}));
}

void TstReportOutput::missingTemplateShowsTables()
{
    auto db = invoiceDatabase();
    Report r;
    r.setSession(&db->session());
    // Points the template search at a folder that does not exist, so "satisfatura" cannot be
    // found.
    r.setTemplateFolders({QDir::current().filePath("no-such-folder")});
    reportfixtures::defineInvoiceDatasets(r, kCaller);
    // Defined under another caller; its value must not appear in the fallback output.
    r.datasets().define("baska_frm", "baska", "SELECT 'görünmemeli' AS X");
    r.setCaller(kCaller);
    QVERIFY(!r.load("satisfatura"));
    QVERIFY(r.templateMissing());
    Document doc;
    // Any exception at all from `render` fails the test with a clear message instead of aborting
    // the run.
    try {
        doc = r.render();
    } catch (...) {
        QFAIL("a missing template must not raise an error");
    }
    QVERIFY(doc.fallback);
    QVERIFY(doc.pageCount() >= 1);
    const QStringList texts = doc.texts(0);
    // The fallback page opens with the template path that was looked for. It then lists each
    // dataset of this caller with its row count, its column names and its values.
    QCOMPARE(texts.first(), QString("reports/satisfatura.fr3"));
    QVERIFY(texts.contains("fana (1 satır)"));
    QVERIFY(texts.contains("fdetay (8 satır)"));
    QVERIFY(texts.contains("A-1024"));
    QVERIFY(texts.contains("Dana Kıyma"));
    QVERIFY(texts.contains("HESADI", Qt::CaseInsensitive));  // column names as captions (PostgreSQL folds them)
    QVERIFY(!texts.contains("görünmemeli"));
    QString error;
    QVERIFY2(writePdf(doc, QDir::current().filePath("eksik_sablon.pdf"), &error), qPrintable(error));
}

void TstReportOutput::oneReportObject()
{
    // `mudy` must return the same object on every call.
    QCOMPARE(&reports::mudy(), &reports::mudy());
}

void TstReportOutput::commandLine()
{
    // The binary is given `--sqlite`, so only the SQLite engine has a database file to pass.
    if (testsupport::testEngine() != db::Engine::Sqlite)
        QSKIP("the command line is tried on the SQLite file");
    auto db = invoiceDatabase();
    const QString sqlite = db->settings().sqliteFile;
    const QString out = QDir::current().filePath("cli_fatura.pdf");
    const QString xlsx = QDir::current().filePath("cli_fatura.xlsx");
    // Removed first so the later size and content checks prove that this run wrote the files.
    QFile::remove(out);
    QFile::remove(xlsx);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Runs the child without a display to show that it can render headless.
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");  // the program picks offscreen itself
    p.setProcessEnvironment(env);
    const QStringList common{"--sqlite",    sqlite,
                             "--reports",   reportfixtures::fixturePath(""),
                             "-d",          "fana=SELECT * FROM T_FATURA WHERE fno = :fno",
                             "-d",          "fdetay=SELECT * FROM T_FATURA_SATIR WHERE fno = :fno ORDER BY Grup, SIRA",
                             "-p",          "fno=20261211103000",
                             "ornek_fatura"};
    // The same arguments produce a PDF or an .xlsx depending only on the extension of the output
    // path.
    p.start(MANAGER_REPORT_BIN, common + QStringList{out});
    QVERIFY(p.waitForFinished(60000));
    // On failure the child's standard error becomes the test message.
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    QVERIFY(QFileInfo(out).size() > 5000);
    p.start(MANAGER_REPORT_BIN, common + QStringList{xlsx});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const auto cells = xlsxreader::readCells(xlsx);
    QVERIFY(!keyOf(cells, QString("Dana Kıyma")).isEmpty());
    // A missing template is no failure: the datasets are printed as tables.
    p.start(MANAGER_REPORT_BIN, QStringList{"--sqlite", sqlite, "--reports", reportfixtures::fixturePath(""), "-d",
                                            "fana=SELECT * FROM T_FATURA", "yok", out});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    // A missing template still exits with 0, and only a notice is printed to standard error.
    QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("Şablon bulunamadı"));
    // A setup file that names a database which does not exist: an error, and no new empty file.
    QTemporaryDir setupDir;
    QFile setup(setupDir.filePath("setup.INI"));
    QVERIFY(setup.open(QIODevice::WriteOnly));
    setup.write("[Setup]\nModul=MANAGER\nServer=\n[Database]\nDatabase=yokboyle\nUser    =\nPassword=\nSube    =0\n");
    setup.close();
    p.start(MANAGER_REPORT_BIN, QStringList{"--setup", setup.fileName(), "--reports", reportfixtures::fixturePath(""),
                                            "ornek_fatura", out});
    QVERIFY(p.waitForFinished(60000));
    // Exit code 1 signals a database that cannot be opened. The check below shows that no empty
    // database file was created in its place.
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("Veritabanı dosyası yok"));
    QVERIFY(!QFileInfo::exists(setupDir.filePath("yokboyle.db")));
    // Usage errors.
    p.start(MANAGER_REPORT_BIN, QStringList{"yalniz-bir-arguman"});
    QVERIFY(p.waitForFinished(60000));
    // A lone argument is a usage error, signalled by exit code 2.
    QCOMPARE(p.exitCode(), 2);
}

QTEST_MAIN(TstReportOutput)
#include "tst_report_output.moc"
