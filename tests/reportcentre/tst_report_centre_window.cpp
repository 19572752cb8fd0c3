// "Raporlar" driven offscreen with scripted dialogs and real clicks: the
// period reset on every show, the three date messages in order, the end-time
// rule, "Listele" without a report, what each report hands to the report
// printer, and a screenshot on the demo database.
#include "core/window_names.h"
#include "demo.h"
#include "reportcentre/raporlar_frm.h"
#include "reportcentre/report_centre.h"
#include "reportcentre/windows.h"
#include "reports/report.h"
#include "test_db.h"
#include "ui/edit_boxes.h"
#include "window_test.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using testsupport::lastShown;
using namespace reportcentre;

namespace {

// Sends a real press and release at the button's centre, so the click passes through the same
// mouse events a user's would.
void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// A radio button is clicked on its circle (its column may be wider than its text).
void choose(QRadioButton* radio)
{
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    // QVERIFY returns only from this helper. On a miss the test is marked failed, but the caller's
    // next steps still run.
    QVERIFY(radio->isChecked());
}

// Empties a date box as the user does: everything selected, then Delete.
void wipe(ui::DateBox* box)
{
    // Focus comes first so the selection and the Delete key reach the box itself. The tests then
    // expect isEmpty() on it.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
}

// Reads the single row that Listele writes to the period dataset under kOwner. A missing entry,
// unread rows or any count other than one give an empty Row, which dateMessages checks as size 0.
db::Row periodRow()
{
    const reports::DatasetEntry* xxx = reports::mudy().datasets().find(kPeriodDataset, kOwner);
    return xxx && xxx->rows && xxx->rows->size() == 1 ? (*xxx->rows)[0] : db::Row();
}

}  // namespace

class TstReportCentreWindow : public testsupport::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup()
    {
        // The period dataset is dropped before the windows stop, so every test starts with
        // periodRow() empty.
        reports::mudy().datasets().removeOwner(kOwner);
        stopWindows();
    }
    void layoutAndEntry();
    void periodResetOnEveryShow();
    void dateMessages_data();
    void dateMessages();
    void withoutReportOnlyThePeriod();
    void reportsHandedToThePrinter();
    void screenshotOnDemo();

private:
    RaporlarFrm* window();
};

void TstReportCentreWindow::init()
{
    startWindows(QStringLiteral("admin"));
    // The context is set before the windows are registered. window() then takes RaporlarFrm from
    // this registry by name.
    ui::windows().setContext(&context_);
    registerWindows(ui::windows());
}

RaporlarFrm* TstReportCentreWindow::window()
{
    // Every call shows the window again, and each show resets the period. A window that is never
    // exposed only logs a warning, and the clicks still go ahead.
    auto* w = ui::windows().get<RaporlarFrm>(wn::raporlar_frm);
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        qWarning("window not exposed");
    return w;
}

void TstReportCentreWindow::layoutAndEntry()
{
    // Looking the entry up by number must give back the same name that window() uses to look it
    // up.
    const ui::WindowEntry* entry = ui::windows().entryFor(9992);
    QVERIFY(entry && entry->modal);
    QCOMPARE(entry->name, QString(wn::raporlar_frm));
    RaporlarFrm* w = window();
    QCOMPARE(w->windowTitle(), QString("Raporlar"));
    QCOMPARE(w->pages->count(), 1);
    QCOMPARE(w->pages->tabText(0), QString("Satış Raporları"));
    // There is one radio per report, matching the report list's 29. Later tests pick reports by
    // caption, so the order matters only to the indexed checks here and in dateMessages and
    // screenshotOnDemo.
    QCOMPARE(w->radios.size(), 29);
    QCOMPARE(w->radios.first()->text(), QString("Kuver Raporu"));
    QCOMPARE(w->radios[9]->text(), QString("Ürün Grup Analiz"));
    QCOMPARE(w->radios.last()->text(), QString("Garson Ürün Satışları"));
    QCOMPARE(w->btnlistele->text(), QString("Listele"));
    QStringList captions;
    for (const QLabel* l : w->donem->findChildren<QLabel*>())
        captions << l->text();
    QVERIFY(captions.contains("Başlangıç Tarihi") && captions.contains("Bitiş Tarihi"));
    for (const char* name : {"sbastar", "sbassaat", "sbittar", "sbitsaat"})
        QVERIFY2(w->findChild<QWidget*>(name), name);
    // Nothing is checked on first show, and withoutReportOnlyThePeriod relies on that.
    QVERIFY(!w->chosenReport());
}

// Shown twice after a change, the period is today's business day both times.
void TstReportCentreWindow::periodResetOnEveryShow()
{
    const QDate today = QDate::currentDate();
    for (int round = 0; round < 2; ++round) {
        RaporlarFrm* w = window();
        // The defaults are today 07:00 to tomorrow 05:59. Round 0 moves the start back 30 days,
        // sets the end time to 00:00 and empties the end date, and round 1 must still see these
        // defaults.
        QCOMPARE(w->donem->startDateBox()->value(), today);
        QCOMPARE(w->donem->endDateBox()->value(), today.addDays(1));
        QCOMPARE(w->donem->startTimeBox()->time(), QTime(7, 0, 0));
        QCOMPARE(w->donem->endTimeBox()->time(), QTime(5, 59, 0));
        w->donem->startDateBox()->setValue(today.addDays(-30));
        w->donem->endTimeBox()->setTime(QTime(0, 0));
        wipe(w->donem->endDateBox());
        QVERIFY(w->donem->endDateBox()->isEmpty());
        QTest::keyClick(w, Qt::Key_Escape);  // closes
        QVERIFY(!w->isVisible());
    }
}

void TstReportCentreWindow::dateMessages_data()
{
    QTest::addColumn<int>("startShift");  // days from today; 99: empty
    QTest::addColumn<int>("endShift");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty start") << 99 << 99 << "Lütfen Başlangıç Tarihini Boş Bırakmayınız";
    QTest::newRow("empty end") << 0 << 99 << "Lütfen Bitiş Tarihini Boş Bırakmayınız";
    QTest::newRow("end before start") << 0 << -1 << "Başlangıç Tarihi Bitiş Tarihinden Önce Olamaz";
    // Equal dates pass even though the end moment comes before the start. With both dates today,
    // the period row reads today 07:00:00 to today 05:59:00, so only the dates are compared.
    QTest::newRow("equal dates") << 0 << 0 << "";
}

void TstReportCentreWindow::dateMessages()
{
    QFETCH(int, startShift);
    QFETCH(int, endShift);
    QFETCH(QString, message);
    RaporlarFrm* w = window();
    const QDate today = QDate::currentDate();
    // A shift of 99 wipes the box the way a user would; any other shift sets a date relative to
    // today.
    for (const auto& [box, shift] :
         {std::pair{w->donem->startDateBox(), startShift}, {w->donem->endDateBox(), endShift}})
        if (shift == 99)
            wipe(box);
        else
            box->setValue(today.addDays(shift));
    choose(w->radios[3]);  // "Adisyon Tutarları"
    click(w->btnlistele);
    if (message.isEmpty()) {
        QVERIFY(dialogs_->shown.isEmpty());
        // Exactly one request reaches the printer. The end time stays 05:59 because the 00:00 rule
        // does not apply.
        QCOMPARE(printed_.size(), 1);
        QCOMPARE(periodRow().text("mudytar1"), today.toString("dd.MM.yyyy") + " 07:00:00");
        QCOMPARE(periodRow().text("mudytar2"), today.toString("dd.MM.yyyy") + " 05:59:00");
    } else {
        QCOMPARE(dialogs_->shown.size(), 1);
        QCOMPARE(lastShown(dialogs_), message);
        QVERIFY(printed_.isEmpty());
        // A refused period writes no period row at all, not even a stale one.
        QCOMPARE(periodRow().size(), 0);
    }
}

// No report chosen: "Listele" fills the period dataset, reading "00:00:00" as
// 23:59:00, and prints nothing; the on-demand datasets take that period.
void TstReportCentreWindow::withoutReportOnlyThePeriod()
{
    RaporlarFrm* w = window();
    const QDate from(2026, 3, 1), to(2026, 3, 7);
    w->donem->startDateBox()->setValue(from);
    w->donem->endDateBox()->setValue(to);
    // Setting 00:00 triggers the end-time rule. Listele also rewrites the box itself, so 07.03
    // 00:00 becomes 07.03 23:59.
    w->donem->endTimeBox()->setTime(QTime(0, 0));
    click(w->btnlistele);
    QVERIFY(dialogs_->shown.isEmpty());
    QVERIFY(printed_.isEmpty());
    QCOMPARE(periodRow().text("mudytar1"), QString("01.03.2026 07:00:00"));
    QCOMPARE(periodRow().text("mudytar2"), QString("07.03.2026 23:59:00"));
    QCOMPARE(w->donem->endTimeBox()->time(), QTime(23, 59, 0));
    const reports::DatasetEntry* gunn = reports::mudy().datasets().find("gunn", kOwner);
    QVERIFY(gunn && !gunn->rows);  // defined, read only when a template asks
    QCOMPARE(gunn->params.value("BitTar").toDateTime(), QDateTime(to, QTime(23, 59)));
    // The product flag is handed over whatever the period is.
    QCOMPARE(reports::mudy().datasets().find("slist", kOwner)->params.value("urun"), QVariant(1));
}

// What the chosen reports hand over: one query with its kind for the
// complimentary and unpaid bills, two queries for the group analysis, whole
// dates for covers.
void TstReportCentreWindow::reportsHandedToThePrinter()
{
    RaporlarFrm* w = window();
    const QDate today = QDate::currentDate();
    // Picks by caption, not by index. printed_ keeps growing across calls, so the newest request
    // is last. qFatal stops the whole run, with the dialogs' texts, when nothing was printed.
    auto run = [&](const QString& caption) {
        for (QRadioButton* r : w->radios)
            if (r->text() == caption)
                choose(r);
        click(w->btnlistele);
        if (printed_.isEmpty())
            qFatal("nothing printed for %s: %s", qPrintable(caption), qPrintable(dialogs_->texts().join('|')));
        return printed_.last();
    };
    const ui::ReportRequest ikram = run("Ikram Raporu");
    const ui::ReportRequest unpaid = run("Ödenmez Raporu");
    QCOMPARE(ikram.dataset, QString("odenmezrapor"));
    QCOMPARE(unpaid.dataset, ikram.dataset);
    QCOMPARE(ikram.query.sql, unpaid.query.sql);
    // The kind travels in the xx parameter. That is the only difference between the two requests,
    // which share the same SQL.
    QCOMPARE(ikram.query.params.value("xx").toString(), QString("IKRAM"));
    QCOMPARE(unpaid.query.params.value("xx").toString(), QString("ODENMEZ"));
    QCOMPARE(ikram.reportTemplate, QString("ikramrap"));
    QCOMPARE(unpaid.reportTemplate, QString("odenmezrap"));

    const ui::ReportRequest groups = run("Ürün Grup Analiz");
    QCOMPARE(groups.reportTemplate, QString("urungruprap2"));
    QCOMPARE(groups.dataset, QString("ugrups"));
    QCOMPARE(groups.more.size(), 1);
    QCOMPARE(groups.more[0].name, QString("grptop2"));
    // The extra query for the group analysis gets exactly the same period parameters as the main
    // one.
    QCOMPARE(groups.more[0].query.params, groups.query.params);
    QCOMPARE(groups.query.params.value("Bastar").toDateTime(), QDateTime(today, QTime(7, 0)));

    const ui::ReportRequest covers = run("Kuver Raporu");
    // Covers ignore the 07:00 and 05:59 times: the default period becomes today 00:00 to tomorrow
    // 00:00.
    QCOMPARE(covers.query.params.value("Bastar").toDateTime(), QDateTime(today, QTime(0, 0)));
    QCOMPARE(covers.query.params.value("BitTar").toDateTime(), QDateTime(today.addDays(1), QTime(0, 0)));
    QCOMPARE(run("Açık Masalar").query.params, db::Params());
    // There are five requests in total: three run calls above, this one and the open-tables one.
    QCOMPARE(printed_.size(), 5);
    // The statements the printer gets run on this engine.
    for (const ui::ReportRequest& r : printed_)
        db::select(db_->session(), r.query);
}

// The window on the demo database (MANAGER_UI_SHOTS names the folder).
void TstReportCentreWindow::screenshotOnDemo()
{
    const QString dir = QString::fromLocal8Bit(qgetenv("MANAGER_UI_SHOTS"));
    if (dir.isEmpty())
        QSKIP("MANAGER_UI_SHOTS not set");
    QDir().mkpath(dir);
    pos::DemoScale scale;
    scale.days = 3;
    scale.billsPerDay = 40;
    // The demo rows are written before the window is shown, so the window opens on a filled
    // database.
    pos::buildDemo(db_->session(), scale);
    RaporlarFrm* w = window();
    choose(w->radios[12]);  // "Salonlara Göre Satış Tutarları"
    // Lets the checked radio repaint before the window is grabbed into the image.
    QApplication::processEvents();
    QVERIFY(w->grab().save(dir + "/raporlar_frm.png"));
}

QTEST_MAIN(TstReportCentreWindow)
#include "tst_report_centre_window.moc"
