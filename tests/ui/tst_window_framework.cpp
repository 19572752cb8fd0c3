// The window framework: windows made on first use by the registry and opened
// by requests, record windows driven by their field table, and list windows
// declared once whose screen, printout and scheduled report share one
// parameter set.
#include "core/period.h"
#include "reports/report.h"
#include "reports/report_cli.h"
#include "test_db.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/list_view.h"
#include "ui/record_editor.h"
#include "ui/window_registry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::TestDatabase;

namespace {

// A window that notes what happened to it, in order.
class TraceWindow : public ui::FormBase {
public:
    explicit TraceWindow(ui::AppContext&) { ++made; }
    static inline int made = 0;
    QStringList trace;
    QVariantMap filters;

protected:
    void beforeShow(const ui::OpenRequest& r) override
    {
        trace << "before";
        filters = r.filters;
    }
    void showEvent(QShowEvent* e) override
    {
        trace << (isModal() ? "show modal" : "show");
        ui::FormBase::showEvent(e);
        if (isModal())
            QTimer::singleShot(0, this, [this] { accept(); });
    }
    void afterShow(const ui::OpenRequest& r) override { trace << "after " + r.key.toString(); }
};

// A ledger of three days in two departments, for the lists.
void fillLedger(db::Session& s)
{
    const QList<std::tuple<const char*, const char*, const char*, double>> rows{
        {"2026-03-01", "10:00:00", "Mutfak", 5},
        {"2026-03-02", "10:00:00", "Bar", 7},
        {"2026-03-02", "23:30:00", "Mutfak", 11},
        {"2026-03-04", "10:00:00", "Mutfak", 13}};
    for (const auto& [day, time, dept, qty] : rows)
        s.exec(
            "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, department, Giren, urun) "
            "VALUES (:t, :s, 'Alış', 'K1', 'Un', :d, :g, 0)",
            {{"t", QDate::fromString(QString::fromLatin1(day), Qt::ISODate)},
             {"s", QString::fromLatin1(time)},
             {"d", QString::fromLatin1(dept)},
             {"g", qty}});
}

// The service side of a list: the ledger rows of a period and, when one is
// chosen, of a department.
db::Query movementsQuery(const QVariantMap& p)
{
    db::Query q;
    q.params = {{"Bastar", p.value("Bastar")}, {"BitTar", p.value("BitTar")}};
    QString where = QStringLiteral(" WHERE zaman BETWEEN :Bastar AND :BitTar");
    if (!p.value("depo").toString().isEmpty()) {
        where += QStringLiteral(" AND department = :depo");
        q.params.insert("depo", p.value("depo"));
    }
    q.sql = "SELECT S_ID, department, Giren FROM Q_ITEMS_MOV" + where + " ORDER BY zaman, S_ID";
    q.footerSql = "SELECT SUM(Giren) AS Giren FROM Q_ITEMS_MOV" + where;
    return q;
}

ui::ListSpec movementsSpec()
{
    return {.name = "hareket",
            .title = "Hareketler",
            .filters = {{.kind = ui::ListFilter::Kind::Period, .name = "donem", .caption = "Dönem"},
                        {.kind = ui::ListFilter::Kind::Text, .name = "depo", .caption = "Depo"}},
            .query = &movementsQuery,
            .paged = true,
            .columns = {{"department", "Depo"}, {"Giren", "Giren", "#,##0.##"}},
            .footer = {{"Giren", ui::SummaryKind::Sum, "#,##0.##"}},
            .commands = {{"tumu", "Tüm Depolar", {{"depo", QString()}}}},
            .runButton = true,
            .printButton = true,
            .dataset = "hareketler",
            .reportTemplate = "hareket_listesi"};
}

}  // namespace

class TstWindowFramework : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void registryMakesOnFirstUseAndOpensByCode();
    void requestsReachTheWindowAroundItsShow();
    void recordEditorDrivesTheBoxes();
    void listRunsFiltersAndRefusesBadPeriods();
    void listPrintoutAndScheduledReportShareTheParameters();
    void periodTypedIntoEmptyBoxes();

private:
    std::unique_ptr<TestDatabase> db_;
    ui::AppContext context_;
    ui::ScriptedDialogDriver* dialogs_ = nullptr;
};

void TstWindowFramework::init()
{
    db_ = TestDatabase::fresh();
    context_.setSession(&db_->session());
    auto driver = std::make_unique<ui::ScriptedDialogDriver>();
    dialogs_ = driver.get();
    ui::setDialogDriver(std::move(driver));
    ui::windows().reset();
    ui::windows().setContext(&context_);
    TraceWindow::made = 0;
}

void TstWindowFramework::cleanup()
{
    ui::windows().reset();
    ui::setReportPrinter({});
    ui::setDialogDriver(std::make_unique<ui::WidgetDialogDriver>());
    context_.setSession(nullptr);
    db_.reset();
}

void TstWindowFramework::registryMakesOnFirstUseAndOpensByCode()
{
    auto& r = ui::windows();
    r.add(ui::windowEntry<TraceWindow>("plain_frm", {9001}));
    r.add(ui::windowEntry<TraceWindow>("modal_frm", {641}, true));
    QCOMPARE(TraceWindow::made, 0);  // registering makes nothing
    QVERIFY(!r.existing("plain_frm"));

    QVERIFY(r.openCode(9001));
    auto* plain = static_cast<TraceWindow*>(r.existing("plain_frm"));
    QVERIFY(plain && plain->isVisible());
    QCOMPARE(plain->objectName(), QString("plain_frm"));
    // Opened again: the same window, brought forward.
    QVERIFY(r.openCode(9001));
    QCOMPARE(TraceWindow::made, 1);
    QCOMPARE(r.window("plain_frm"), plain);

    QVERIFY(r.openCode(641));
    auto* modal = static_cast<TraceWindow*>(r.existing("modal_frm"));
    QVERIFY(modal->trace.contains("show modal"));
    // A code no window answers, and a name no window has, open nothing.
    QVERIFY(!r.openCode(9090));
    QCOMPARE(r.open("yok_frm"), int(QDialog::Rejected));
    QCOMPARE(r.createdNames(), (QStringList{"plain_frm", "modal_frm"}));
    plain->close();
    QVERIFY(r.existing("plain_frm"));  // closing hides; the window stays for the run
}

void TstWindowFramework::requestsReachTheWindowAroundItsShow()
{
    auto& r = ui::windows();
    r.add(ui::windowEntry<TraceWindow>("kart_frm"));
    ui::OpenRequest request;
    request.mode = ui::OpenRequest::Mode::Edit;
    request.key = 42;
    request.filters = {{"kasabulur", "4321"}};
    r.open("kart_frm", request);
    auto* w = static_cast<TraceWindow*>(r.existing("kart_frm"));
    QCOMPARE(w->trace, (QStringList{"before", "show", "after 42"}));
    QCOMPARE(w->filters.value("kasabulur").toString(), QString("4321"));
    // Modal: the request's last step follows the show handler inside the modal loop.
    w->close();
    w->trace.clear();
    request.modal = true;
    request.key = 7;
    QCOMPARE(r.open("kart_frm", request), int(QDialog::Accepted));
    QCOMPARE(w->trace, (QStringList{"before", "show modal", "after 7"}));
}

void TstWindowFramework::recordEditorDrivesTheBoxes()
{
    QWidget window;
    auto* pages = new QTabWidget(&window);
    auto* first = new QWidget;
    auto* second = new QWidget;
    pages->addTab(first, "Kart");
    pages->addTab(second, "Diğer");
    auto* name = new QLineEdit(first);
    auto* price = new ui::NumberBox(first);
    auto* vat = new ui::NumberBox(first);
    auto* tracked = new QCheckBox(second);
    auto* stock = new QRadioButton(second);
    auto* material = new QRadioButton(second);
    auto* kind = new QButtonGroup(second);
    kind->addButton(stock);
    kind->addButton(material);
    auto* role = new QComboBox(second);
    role->setEditable(true);
    auto* day = new ui::DateBox(QDate(2026, 1, 5), second);
    auto* post = new QPushButton(&window);
    auto* change = new QPushButton(&window);
    auto* remove = new QPushButton(&window);
    auto* cancel = new QPushButton(&window);
    ui::RecordEditor editor({{"ADI", name},
                             {"AFIYAT", price, ui::FieldKind::Number, 0},
                             {"KDV", vat, ui::FieldKind::Number, 8},
                             {"STOKTAKIP", tracked, ui::FieldKind::FlagUnlessZero},
                             {"STOK", stock, ui::FieldKind::Flag},
                             {"MALZ", material, ui::FieldKind::Flag},
                             {"bolum", role, ui::FieldKind::Choice},
                             {"tarih", day, ui::FieldKind::Date, {}, true}},
                            {post, change, remove, cancel});
    window.show();

    editor.clear();
    QCOMPARE(price->text(), QString("0"));
    QCOMPARE(vat->text(), QString("8"));
    QVERIFY(!stock->isChecked() && !material->isChecked());  // both off, though the group is exclusive
    QVERIFY(post->isEnabled() && !change->isEnabled() && !remove->isEnabled() && !cancel->isEnabled());
    QCOMPARE(day->date(), QDate(2026, 1, 5));  // kept by clearing

    // Loading reads every field from its column; the stock flag reads "checked unless 0".
    auto rows = db_->session().select(
        "SELECT 'Un' AS ADI, 12.5 AS AFIYAT, NULL AS KDV, NULL AS STOKTAKIP, 0 AS STOK, 1 AS MALZ, "
        "'Kasiyer' AS bolum, '2026-02-03 00:00:00' AS tarih");
    editor.load(rows[0], 17);
    QCOMPARE(name->text(), QString("Un"));
    QCOMPARE(price->number(), std::optional<double>(12.5));
    QCOMPARE(vat->text(), QString("0"));  // a number the database left empty shows as 0
    QVERIFY(tracked->isChecked());
    QVERIFY(material->isChecked() && !stock->isChecked());
    QCOMPARE(role->currentText(), QString("Kasiyer"));
    QCOMPARE(day->date(), QDate(2026, 2, 3));
    QVERIFY(editor.isLoaded());
    QCOMPARE(editor.key().toInt(), 17);
    QVERIFY(!post->isEnabled() && change->isEnabled() && remove->isEnabled() && cancel->isEnabled());

    // Collecting gives typed values, parsed once; a box that holds no number is kept as such.
    price->setText("");
    vat->setText(".");
    const core::Record r = editor.collect();
    QVERIFY(r.isEmpty("AFIYAT") && !r.number("AFIYAT"));
    QVERIFY(r.unreadable("KDV"));
    QCOMPARE(r.flag("MALZ"), true);
    QCOMPARE(r.text("bolum"), QString("Kasiyer"));
    QCOMPARE(r.date("tarih"), QDate(2026, 2, 3));

    // A refusal about a column on another page brings the page forward and focuses its box.
    pages->setCurrentIndex(0);
    QVERIFY(!editor.accept(&window, core::Outcome::refused(core::Refusal::warning("D I K K A T", "Olmaz", "bolum"))));
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(dialogs_->shown.last().caption, QString("D I K K A T"));
    QCOMPARE(dialogs_->shown.last().icon, ui::Icon::Warning);
    QVERIFY(editor.accept(&window, core::Outcome::done()));
}

void TstWindowFramework::listRunsFiltersAndRefusesBadPeriods()
{
    fillLedger(db_->session());
    ui::ListView list(context_, movementsSpec());
    list.show();
    auto* period = static_cast<ui::PeriodBox*>(list.filterBox("donem"));
    QVERIFY(period);
    // Two business days: 07:00 on the 1st to 05:59 on the 3rd.
    period->setPeriod(core::Period(core::Period::businessDay(QDate(2026, 3, 1)).start(),
                                   core::Period::businessDay(QDate(2026, 3, 2)).end()));
    QTest::mouseClick(list.runButton(), Qt::LeftButton);
    QCOMPARE(list.grid()->rowCount(), 3);
    QCOMPARE(list.grid()->footerValue("Giren").toDouble(), 23.0);

    static_cast<QLineEdit*>(list.filterBox("depo"))->setText("Mutfak");
    QVERIFY(list.run());
    QCOMPARE(list.grid()->rowCount(), 2);
    QCOMPARE(list.grid()->printNote(), QString("Dönem: 01.03.2026 07:00:00 - 03.03.2026 05:59:00; Depo: Mutfak"));
    // A command runs with its own values, the boxes stay as they are.
    QTest::mouseClick(list.commandButton("tumu"), Qt::LeftButton);
    QCOMPARE(list.grid()->rowCount(), 3);
    QCOMPARE(static_cast<QLineEdit*>(list.filterBox("depo"))->text(), QString("Mutfak"));

    // An end date before the start date: the report windows' message, nothing read.
    period->setPeriod(
        core::Period(QDateTime(QDate(2026, 3, 4), QTime(7, 0)), QDateTime(QDate(2026, 3, 3), QTime(5, 59))));
    QVERIFY(!list.run());
    QCOMPARE(dialogs_->texts().last(), QString("Başlangıç Tarihi Bitiş Tarihinden Önce Olamaz"));
    QCOMPARE(list.grid()->rowCount(), 3);
}

void TstWindowFramework::listPrintoutAndScheduledReportShareTheParameters()
{
    fillLedger(db_->session());
    ui::ListView list(context_, movementsSpec());
    list.setObjectName("hareket_frm");
    static_cast<ui::PeriodBox*>(list.filterBox("donem"))
        ->setPeriod(core::Period::days(QDate(2026, 3, 1), QDate(2026, 3, 3)));
    static_cast<QLineEdit*>(list.filterBox("depo"))->setText("Mutfak");
    QVERIFY(list.run());
    const QVariantMap shown = list.shownParameters();

    // "Yazdır" hands the report printer the template and the very statement and parameters on screen.
    std::optional<ui::ReportRequest> printed;
    ui::setReportPrinter([&](QWidget*, const ui::ReportRequest& r) { printed = r; });
    QTest::mouseClick(list.printButton(), Qt::LeftButton);
    QVERIFY(printed);
    QCOMPARE(printed->reportTemplate, QString("hareket_listesi"));
    QCOMPARE(printed->dataset, QString("hareketler"));
    QCOMPARE(printed->owner, QString("hareket_frm"));
    QCOMPARE(printed->params, shown);
    QCOMPARE(printed->query.sql, movementsQuery(shown).sql);

    // A scheduled run of the same template with the same parameters prints the same rows.
    if (testsupport::testEngine() != db::Engine::Sqlite)
        QSKIP("the command line is tried on the SQLite file");
    reports::addCommandLineDataset({"hareket_frm", "hareketler", &movementsQuery});
    QTemporaryDir dir;
    QFile tpl(dir.filePath("hareket_listesi.fr3"));
    QVERIFY(tpl.open(QIODevice::WriteOnly));
    tpl.write(
        "report \"Hareketler\"\npage A4 portrait margins 10\n"
        "table hareketler\n  column \"Depo\" department 40\n  column \"Giren\" Giren 30 right \"0\"\n");
    tpl.close();
    const QString out = dir.filePath("hareketler.csv");
    const QString f = QStringLiteral("dd.MM.yyyy HH:mm:ss");
    const int rc = reports::runReportCommand(
        {"manager-report", "--sqlite", db_->settings().sqliteFile, "--reports", dir.path(), "-p",
         "Bastar=" + shown.value("Bastar").toDateTime().toString(f), "-p",
         "BitTar=" + shown.value("BitTar").toDateTime().toString(f), "-p", "depo=Mutfak", "hareket_listesi", out});
    QCOMPARE(rc, 0);
    QFile csv(out);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    QCOMPARE(text.count("Mutfak"), list.grid()->rowCount());
    QVERIFY(!text.contains("Bar"));
}

// A list whose period the user types in: both dates start empty, the checks
// come in their order, the end time 00:00:00 shows as 23:59:00 once it runs,
// and a day with both times 00:00:00 covers the whole day.
void TstWindowFramework::periodTypedIntoEmptyBoxes()
{
    fillLedger(db_->session());
    ui::ListSpec spec = movementsSpec();
    spec.filters[0].startsEmpty = true;
    ui::ListView list(context_, spec);
    list.show();
    auto* period = static_cast<ui::PeriodBox*>(list.filterBox("donem"));
    QVERIFY(period->startDateBox()->isEmpty() && period->endDateBox()->isEmpty());
    QCOMPARE(period->endTimeBox()->time(), QTime(0, 0));

    QVERIFY(!list.run());
    QCOMPARE(dialogs_->texts().last(), QString("Lütfen Başlangıç Tarihini Boş Bırakmayınız"));
    period->startDateBox()->setValue(QDate(2026, 3, 2));
    QVERIFY(!list.run());
    QCOMPARE(dialogs_->texts().last(), QString("Lütfen Bitiş Tarihini Boş Bırakmayınız"));

    // The end date typed into the empty box with the keyboard: stepping in offers today to type over.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    period->endDateBox()->setFocus();
    QCOMPARE(period->endDateBox()->value(), QDate::currentDate());
    QTest::keyClicks(period->endDateBox(), "02.03.2026");
    QCOMPARE(period->endDateBox()->value(), QDate(2026, 3, 2));
    QVERIFY(list.run());
    QCOMPARE(period->endTimeBox()->time(), QTime(23, 59, 0));  // shown as the period means it
    QCOMPARE(list.grid()->rowCount(), 2);                      // 10:00 and 23:30 of the 2nd

    // Stepping through an empty box leaves it empty; Delete over its text empties it again.
    period->endDateBox()->setEmpty();
    period->endDateBox()->setFocus();
    period->startTimeBox()->setFocus();
    QVERIFY(period->endDateBox()->isEmpty());
    period->startDateBox()->setFocus();
    period->startDateBox()->selectAll();
    QTest::keyClick(period->startDateBox(), Qt::Key_Delete);
    QVERIFY(period->startDateBox()->isEmpty());
    QVERIFY(!period->startDateBox()->value().isValid());
}

QTEST_MAIN(TstWindowFramework)
#include "tst_window_framework.moc"
