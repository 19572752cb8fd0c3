// bench_report: a tabular report of N rows (10,000 unless told) rendered to
// PDF, against a plain SELECT of the same rows. Prints both times, their ratio
// and the most memory the report took above what the program held before it,
// so that a run at 10,000 and one at 100,000 rows show whether memory grows
// with the rows.
//   bench_report [rows] [output.pdf]
#include "core/process_setup.h"
#include "db/session.h"
#include "reports/exporters.h"
#include "reports/report.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

const char* kTemplate = R"(report "Stok Hareketleri"
page A4 portrait margins 10
font "DejaVu Sans" 8

pageheader height 10
  text 0 0 150 7 "Stok Hareketleri" bold size 12
  text 150 0 40 7 "[Date]" right

table hareket stripe
  group DEPARTMENT
  column "No" NO 14 right
  column "Tarih" TARIH 20 "dd.MM.yyyy"
  column "Stok Kodu" KODU 20
  column "Stok Adı" ADI *
  column "Miktar" MIKTAR 20 right "#,##0.000" sum
  column "Fiyat" FIYAT 20 right "#,##0.00"
  column "Tutar" TUTAR 24 right "#,##0.00" sum

pagefooter height 6
  text 0 1 190 4 "Sayfa [Page] / [Pages]" right size 7
)";

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Processor time of the whole process so far, in ms: on a machine shared with
// other work the wall-clock figures wait for the processor, this does not.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Resident memory of the process right now, in bytes.
double residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

// The highest resident memory while it runs, sampled every 5 ms, above what
// the process held at the start (freed memory given back first). Sampling the
// heap's own statistics instead would take the allocator's lock and slow the
// report down.
class MemoryPeak {
public:
    MemoryPeak()
    {
        malloc_trim(0);
        base_ = residentBytes();
        peak_.store(base_);
        thread_.reset(QThread::create([this] {
            while (!stop_.load()) {
                const double r = residentBytes();
                if (r > peak_.load())
                    peak_.store(r);
                QThread::msleep(5);
            }
        }));
        thread_->start();
    }
    // Megabytes above the start.
    double stopMb()
    {
        stop_.store(true);
        thread_->wait();
        return std::max(0.0, std::max(peak_.load(), residentBytes()) - base_) / 1048576.0;
    }

private:
    double base_ = 0;
    std::atomic<double> peak_{0};
    std::atomic<bool> stop_{false};
    std::unique_ptr<QThread> thread_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    core::prepareProcess();
    QGuiApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    QTemporaryDir dir;
    const QString pdf = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath("bench_report.pdf");

    auto session = db::Session::open({db::Engine::Sqlite, dir.filePath("bench.db")});
    session->execRaw(
        "CREATE TABLE T_HAREKET (NO INTEGER, DEPARTMENT VARCHAR(30), TARIH VARCHAR(19), "
        "KODU VARCHAR(20), ADI VARCHAR(100), MIKTAR DOUBLE PRECISION, FIYAT DOUBLE PRECISION, "
        "TUTAR DOUBLE PRECISION)");
    {
        static const char* departments[] = {"Bar", "Depo", "Mutfak", "Pastane", "Restoran"};
        db::Transaction tx(*session);
        for (int i = 1; i <= rows; ++i) {
            const double qty = double((i * 37) % 1001) / 8.0;
            const double price = double((i * 7919) % 50000) / 100.0 + 0.25;
            session->exec("INSERT INTO T_HAREKET VALUES (:n, :d, :t, :k, :a, :m, :f, :u)",
                          {{"n", i},
                           {"d", QString::fromLatin1(departments[(i * 7) % 5])},
                           {"t", QDate(2026, 1, 1).addDays(i % 365)},
                           {"k", QString("STK%1").arg(i % 900, 4, 10, QLatin1Char('0'))},
                           {"a", QString("Stok kalemi %1 (hareket)").arg(i)},
                           {"m", qty},
                           {"f", price},
                           {"u", qty * price}});
        }
        tx.commit();
    }
    const QString sql = "SELECT * FROM T_HAREKET ORDER BY DEPARTMENT, NO";

    // Warm the file cache and the fonts once, then measure.
    session->select(sql);
    QElapsedTimer t;
    int selected = 0;
    double selectMs = 0;
    {
        t.start();
        const db::RowSet plain = session->select(sql);
        selectMs = ms(t);
        selected = plain.size();
    }

    reports::Report report;
    report.setSession(session.get());
    report.datasets().define("bench", "hareket", sql);
    report.loadText(QString::fromUtf8(kTemplate), "bench");
    // The layout alone, for the breakdown.
    double cpu = cpuMs();
    t.restart();
    int pages = 0;
    {
        const reports::Document doc = report.render();
        pages = doc.pageCount();
    }
    const double renderMs = ms(t);
    const double renderCpu = cpuMs() - cpu;
    // The program's export: read, lay out and write the PDF page by page.
    MemoryPeak memory;
    cpu = cpuMs();
    t.restart();
    QString error;
    if (!report.exportTo(pdf, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double totalMs = ms(t);
    const double totalCpu = cpuMs() - cpu;
    const double pdfMs = totalMs - renderMs;
    const double peakMb = memory.stopMb();

    std::printf("report engine benchmark: %d rows, %d pages, PDF %.1f MB\n", selected, pages,
                double(QFileInfo(pdf).size()) / 1e6);
    std::printf("  plain SELECT of the rows       %8.1f ms\n", selectMs);
    std::printf("  read + layout (two passes)     %8.1f ms\n", renderMs);
    std::printf("  painting the PDF (the rest)    %8.1f ms\n", pdfMs);
    std::printf("  report to PDF, total           %8.1f ms\n", totalMs);
    std::printf("  ratio report / SELECT          %8.1f x\n", totalMs / qMax(0.001, selectMs));
    std::printf("  processor time: layout %.1f ms, report to PDF %.1f ms\n", renderCpu, totalCpu);
    std::printf("  peak memory of the report      %8.1f MB\n", peakMb);
    return 0;
}
