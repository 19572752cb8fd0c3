// "Kasa Raporları" and "Kasa Raporu" driven offscreen with scripted dialogs
// and real clicks: opened from the cash windows' "Kasa &Raporları", the
// default period, the three date messages in order, the end-time rule, no
// option chosen, what each report hands to the report printer, the desk
// window's desk, the shadowed "adisrapor", and screenshots on the demo.
#include "cash/cash_list_frms.h"
#include "cash/cash_posting.h"
#include "cash/windows.h"
#include "cashreports/cash_reports.h"
#include "cashreports/kasarapor2_frm.h"
#include "cashreports/kasarapor_frm.h"
#include "cashreports/windows.h"
#include "core/window_names.h"
#include "demo.h"
#include "reportcentre/raporlar_frm.h"
#include "reportcentre/report_centre.h"
#include "reportcentre/windows.h"
#include "reports/report.h"
#include "ui/edit_boxes.h"
#include "ui/lookup_box.h"
#include "window_input.h"
#include "window_test.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using testsupport::lastShown;
using testsupport::ModalGuard;
using namespace cashreports;

namespace {

// Desk name shared by several tests; it matches the Q_KASA2 row inserted in
// deskWindowFromTheDeskBook.
const QString kBar = QStringLiteral("Bar");

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void choose(QRadioButton* radio)
{
    // Clicks 6 pixels from the left edge at half height, where the indicator sits, so the click
    // lands on the button itself. The check then confirms the option really became selected.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    QVERIFY(radio->isChecked());
}

// Empties the box the way a user would (focus, select all, Delete), so the window's own empty-date
// check is exercised. dateMessages uses this for the shift value 99.
void wipe(ui::DateBox* box)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
}

db::Row periodRow(Scope scope)
{
    // Returns the single row of the scope's period dataset. It returns an empty Row when no entry
    // is registered, the entry has no rows, or it holds other than exactly one row; the tests use
    // a size of 0 as "not filled".
    const reports::DatasetEntry* e = reports::mudy().datasets().find(periodDatasetOf(scope), ownerOf(scope));
    return e && e->rows && e->rows->size() == 1 ? (*e->rows)[0] : db::Row();
}

void collect(db::Session& s, cash::CashBook book, const QString& desk, const QDate& day, const QString& time,
             double amount)
{
    cash::CashEntry e;
    e.desk = desk;
    e.account = "120.01";
    e.accountName = "Ayşe Yılmaz";
    e.accountGroup = "Müşteri";
    e.paymentType = "NAKIT";
    e.date = day;
    e.time = time;
    e.amount = amount;
    // Posts a cash collection with fixed account fields and fails the test when posting does not
    // report ok().
    QVERIFY(cash::CashPostingService(s).enter(book, cash::CashKind::Collection, e).ok());
}

}  // namespace

// The base class provides startWindows/stopWindows, context_, db_, the scripted dialogs_ and
// printed_, the list of report requests handed to the printer.
class TstCashReportWindows : public testsupport::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup()
    {
        // The report dataset registry is global, so it is cleared to keep one test's period rows
        // from satisfying the next test's periodRow checks.
        reports::mudy().datasets().clear();
        stopWindows();
    }
    void openedFromTheGeneralCashWindow();
    void dateMessages_data();
    void dateMessages();
    void endTimeRuleAndNoOption();
    void reportsHandedToThePrinter();
    void adisraporShadowsTheCentres();
    void deskWindowFromTheDeskBook();
    void deskWindowChecks();
    void screenshotsOnDemo();

private:
    KasaraporFrm* general();
    Kasarapor2Frm* desk(const QString& name);
};

void TstCashReportWindows::init()
{
    startWindows(QStringLiteral("admin"));
    ui::windows().setContext(&context_);
    // All three window sets are registered: the cash windows for openCode(110) and the desk book,
    // the report windows under test, and the report centre for adisraporShadowsTheCentres.
    cash::registerWindows(ui::windows());
    cashreports::registerWindows(ui::windows());
    reportcentre::registerWindows(ui::windows());
}

KasaraporFrm* TstCashReportWindows::general()
{
    // Takes the registry's single instance and shows it non-modally. A window that is not exposed
    // only logs a warning; it does not fail the test.
    auto* w = ui::windows().get<KasaraporFrm>(wn::kasarapor_frm);
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        qWarning("window not exposed");
    return w;
}

Kasarapor2Frm* TstCashReportWindows::desk(const QString& name)
{
    ui::OpenRequest request;
    request.filters.insert("kasa", name);
    // Opens through the registry with the desk in the "kasa" filter, so the window takes its desk
    // from the request. An empty name yields a window without a desk.
    ui::windows().open(wn::kasarapor2_frm, request);
    auto* w = ui::windows().get<Kasarapor2Frm>(wn::kasarapor2_frm);
    if (!QTest::qWaitForWindowExposed(w))
        qWarning("window not exposed");
    return w;
}

// "Kasa &Raporları" of the cash window opens "Kasa Raporları" modally on
// today's business day with no option chosen; Esc closes it.
void TstCashReportWindows::openedFromTheGeneralCashWindow()
{
    QVERIFY(ui::windows().openCode(110));
    auto* list = ui::windows().get<cash::KasaislemFrm>(wn::kasaislem_frm);
    QVERIFY(list->btnrapor->isEnabled());
    auto* w = ui::windows().get<KasaraporFrm>(wn::kasarapor_frm);
    ModalGuard guard(w);
    bool ran = false;
    // The click below opens the report window modally and does not return until it closes. These
    // checks therefore run from the modal window's own event loop, and the final Esc ends it. ran
    // proves the lambda ran before the click returned.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(w->isVisible());
        QVERIFY(w->isModal());
        QCOMPARE(w->windowTitle(), QString("Kasa Raporları"));
        QStringList captions;
        for (QRadioButton* r : w->radios) {
            captions << r->text();
            QVERIFY(!r->isChecked());
        }
        QCOMPARE(captions, QStringList({"Genel İşlemler Raporu", "Kasalar Raporu", "Kasiyer Raporu (Ödeme Tipine Göre)",
                                        "KasaTahsilat Raporu", "Kasa Masraf Raporu", "Kasa Bakiye Raporu"}));
        QCOMPARE(w->btnlistele->text(), QString("Listele"));
        const QDate today = QDate::currentDate();
        QCOMPARE(w->donem->startDateBox()->value(), today);
        // The default period is a business day: today at 07:00 until tomorrow at 05:59.
        QCOMPARE(w->donem->endDateBox()->value(), today.addDays(1));
        QCOMPARE(w->donem->startTimeBox()->time(), QTime(7, 0, 0));
        QCOMPARE(w->donem->endTimeBox()->time(), QTime(5, 59, 0));
        // Chosen now, it is not chosen on the next show.
        choose(w->radios[1]);
        ran = true;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    click(list->btnrapor);
    QVERIFY(ran);
    QVERIFY(!w->isVisible());
    w->show();
    // The option chosen before Esc does not survive hiding and showing the window again.
    QVERIFY(!w->chosenReport());
}

void TstCashReportWindows::dateMessages_data()
{
    // 99 is a marker value meaning the box is emptied with wipe instead of being given a date.
    QTest::addColumn<int>("startShift");  // days from today; 99: empty
    QTest::addColumn<int>("endShift");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty start") << 99 << 99 << "Lütfen Başlangıç Tarihini Boş Bırakmayınız";
    QTest::newRow("empty end") << 0 << 99 << "Lütfen Bitiş Tarihini Boş Bırakmayınız";
    QTest::newRow("end before start") << 0 << -1 << "Başlangıç Tarihi Bitiş Tarihinden Önce Olamaz";
    QTest::newRow("equal dates") << 0 << 0 << "";
}

// The three messages in their order, each stopping the report before the
// period dataset is filled, in both windows; equal dates print.
void TstCashReportWindows::dateMessages()
{
    QFETCH(int, startShift);
    QFETCH(int, endShift);
    QFETCH(QString, message);
    KasaraporFrm* g = general();
    Kasarapor2Frm* d = desk(kBar);
    const QDate today = QDate::currentDate();
    // Both windows get the same dates, so each one must produce the same message once.
    for (ui::PeriodBox* donem : {g->donem, d->donem})
        for (const auto& [box, shift] : {std::pair{donem->startDateBox(), startShift}, {donem->endDateBox(), endShift}})
            if (shift == 99)
                wipe(box);
            else
                box->setValue(today.addDays(shift));
    // An option is chosen so that, once the dates pass, the general window has a report to print.
    // The desk window prints through "Detay".
    choose(g->radios[1]);
    click(g->btnlistele);
    click(d->btndetay);
    if (message.isEmpty()) {
        QVERIFY(dialogs_->shown.isEmpty());
        QCOMPARE(printed_.size(), 2);
        for (Scope scope : {Scope::General, Scope::Desk}) {
            // Even with equal dates the end stays on the start date, so the period runs from 07:00
            // to 05:59 of that same day.
            QCOMPARE(periodRow(scope).text("mudytar1"), today.toString("dd.MM.yyyy") + " 07:00:00");
            QCOMPARE(periodRow(scope).text("mudytar2"), today.toString("dd.MM.yyyy") + " 05:59:00");
        }
    } else {
        QCOMPARE(dialogs_->texts(), QStringList({message, message}));
        QVERIFY(printed_.isEmpty());
        // The message stops the report before the period dataset is filled, so periodRow finds
        // nothing.
        QCOMPARE(periodRow(Scope::General).size(), 0);
        QCOMPARE(periodRow(Scope::Desk).size(), 0);
    }
}

// An end time of 00:00:00 ends at 23:59:00 of the end date; "Listele"
// without an option fills "xxx" and prints nothing.
void TstCashReportWindows::endTimeRuleAndNoOption()
{
    KasaraporFrm* w = general();
    w->donem->startDateBox()->setValue(QDate(2026, 3, 1));
    w->donem->endDateBox()->setValue(QDate(2026, 3, 7));
    w->donem->endTimeBox()->setTime(QTime(0, 0));
    // Space activates the focused button just as a click would. With no option chosen the period
    // is still filled, but nothing is printed.
    QTest::keyClick(w->btnlistele, Qt::Key_Space);
    QVERIFY(dialogs_->shown.isEmpty());
    QVERIFY(printed_.isEmpty());
    QCOMPARE(periodRow(Scope::General).text("mudytar1"), QString("01.03.2026 07:00:00"));
    QCOMPARE(periodRow(Scope::General).text("mudytar2"), QString("07.03.2026 23:59:00"));
    // The rule also rewrites the time box itself from 00:00 to 23:59.
    QCOMPARE(w->donem->endTimeBox()->time(), QTime(23, 59, 0));
    // Option 3, "KasaTahsilat Raporu", prints and carries the adjusted end time as BitTar, here 7
    // March at 23:59.
    choose(w->radios[3]);
    click(w->btnlistele);
    QCOMPARE(printed_.size(), 1);
    QCOMPARE(printed_[0].query.params.value("BitTar").toDateTime(), QDateTime(QDate(2026, 3, 7), QTime(23, 59)));
}

// Each option hands its template and datasets, all on the same period; the
// statements run on this engine.
void TstCashReportWindows::reportsHandedToThePrinter()
{
    KasaraporFrm* w = general();
    for (int i = 0; i < w->radios.size(); ++i) {
        choose(w->radios[i]);
        click(w->btnlistele);
        QCOMPARE(printed_.size(), i + 1);
        const ui::ReportRequest& r = printed_.last();
        // generalReports() is in radio order, so entry i describes the report of option i.
        const CashReport& report = generalReports()[i];
        QCOMPARE(r.owner, QString("kasarapor_frm"));
        QCOMPARE(r.reportTemplate, report.reportTemplate);
        // The main dataset comes first and the extra ones follow in order. Each extra shares the
        // main query's parameters, so every dataset covers the same period.
        QStringList names{r.dataset};
        for (const ui::ReportDataset& more : r.more) {
            names << more.name;
            QCOMPARE(more.query.params, r.query.params);
            // Each statement is run on the test database so that SQL this engine cannot execute
            // makes the test fail.
            db::select(db_->session(), more.query);
        }
        QCOMPARE(names, report.datasets);
        QCOMPARE(r.query.params.value("Bastar").toDateTime(), QDateTime(QDate::currentDate(), QTime(7, 0)));
        db::select(db_->session(), r.query);
    }
}

// Both windows define "adisrapor": printed from this window it holds every
// bill, printed from the report centre the centre's (complimentary and
// unpaid bills left out).
void TstCashReportWindows::adisraporShadowsTheCentres()
{
    auto& s = db_->session();
    const QDate today = QDate::currentDate();
    int no = 1;
    // Three bills of kinds NAKIT, IKRAM and ODENMEZ, numbered 1 to 3 through no++.
    for (const char* kind : {"NAKIT", "IKRAM", "ODENMEZ"})
        s.exec(
            "INSERT INTO Q_adisyon (tarih, saat, islem, adisyon, kasiyer, tutar, hall_name, masa) "
            "VALUES (:t, '12:00:00', :i, :a, 'Gülay', 10, 'Salon', '1')",
            {{"t", today}, {"i", QString(kind)}, {"a", no++}});
    KasaraporFrm* w = general();
    // Option 2 is "Kasiyer Raporu (Ödeme Tipine Göre)", which prints the "kasiyerraporu" template
    // using this window's "adisrapor".
    choose(w->radios[2]);
    click(w->btnlistele);
    QCOMPARE(printed_.last().reportTemplate, QString("kasiyerraporu"));
    w->close();
    auto* centre = ui::windows().get<reportcentre::RaporlarFrm>(wn::raporlar_frm);
    centre->show();
    // Listing in the report centre registers the centre's own "adisrapor" under the owner
    // "raporlar_frm".
    click(centre->btnlistele);
    auto& registry = reports::mudy().datasets();
    // Resolves the "adisrapor" entry registered for the given owner, runs it on the session, and
    // returns its islem values sorted so that row order does not matter.
    auto kinds = [&](const QString& caller) {
        QStringList out;
        const auto rows = registry.rowsOf(*registry.find("adisrapor", caller), &s);
        for (const db::Row& r : *rows)
            out << r.text("islem");
        out.sort();
        return out;
    };
    QCOMPARE(kinds("kasarapor_frm"), QStringList({"IKRAM", "NAKIT", "ODENMEZ"}));
    QCOMPARE(kinds("raporlar_frm"), QStringList({"NAKIT"}));
}

// The desk book's "Kasa &Raporları" opens "Kasa Raporu" with its desk in the
// hidden box; "Detay" holds that desk's rows only; "Kasa Genel" gives the same
// rows for two periods.
void TstCashReportWindows::deskWindowFromTheDeskBook()
{
    auto& s = db_->session();
    // Two desks; the "kasabulur" filter value 4711 makes the desk book open on "Bar".
    s.exec("INSERT INTO Q_KASA2 (KASANO, KASAADI, KOD) VALUES ('1', 'Bar', '4711'), ('2', 'Mutfak', '4712')");
    const QDate today = QDate::currentDate();
    // Bar gets 100 today and 5 three days ago, and Mutfak gets 70 today. The detail report must
    // leave out both the older Bar row and Mutfak's row.
    collect(s, cash::CashBook::Desk, kBar, today, "08:00:00", 100);
    collect(s, cash::CashBook::Desk, "Mutfak", today, "09:00:00", 70);
    collect(s, cash::CashBook::Desk, kBar, today.addDays(-3), "10:00:00", 5);
    ui::OpenRequest open;
    open.filters.insert("kasabulur", "4711");
    ui::windows().open(wn::kasaislem2_frm, open);
    auto* book = ui::windows().get<cash::Kasaislem2Frm>(wn::kasaislem2_frm);
    QCOMPARE(book->desk(), kBar);
    auto* w = ui::windows().get<Kasarapor2Frm>(wn::kasarapor2_frm);
    ModalGuard guard(w);
    QList<ui::ReportRequest> daily;
    bool ran = false;
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(w->isVisible());
        QVERIFY(w->isModal());
        QCOMPARE(w->windowTitle(), QString("Kasa Raporu"));
        QVERIFY(!w->kasa->isVisible());
        QCOMPARE(w->desk(), kBar);
        QCOMPARE(w->kasa->rows().size(), 2);  // "select * from Q_Kasa2"
        QCOMPARE(w->btndetay->text(), QString("Detay"));
        QCOMPARE(w->btngenel->text(), QString("Kasa Genel"));
        QCOMPARE(w->btntoplam->text(), QString("Toplam"));
        // Four prints in order: detail and "Kasa Genel" on the default period, "Kasa Genel" again
        // on 30 to 20 days ago, then "Toplam" on that older period.
        click(w->btndetay);
        click(w->btngenel);
        w->donem->startDateBox()->setValue(today.addDays(-30));
        w->donem->endDateBox()->setValue(today.addDays(-20));
        click(w->btngenel);
        click(w->btntoplam);
        ran = true;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    click(book->btnrapor);
    QVERIFY(ran);
    QVERIFY(dialogs_->shown.isEmpty());
    QCOMPARE(printed_.size(), 4);
    QCOMPARE(printed_[0].owner, QString("kasarapor2_frm"));
    QCOMPARE(printed_[0].reportTemplate, QString("kasaraporu"));
    QCOMPARE(printed_[0].dataset, QString("kasarapors33"));
    QCOMPARE(printed_[0].params.value("hes").toString(), kBar);
    // Only Bar's 100 from today is left: Mutfak is another desk, and the 5 lies outside the
    // default period.
    const db::RowSet detail = db::select(s, printed_[0].query);
    QCOMPARE(detail.size(), 1);
    QCOMPARE(detail[0].text("HESADI"), kBar);
    QCOMPARE(detail[0].number("Alacak"), 100.0);
    QCOMPARE(printed_[1].reportTemplate, QString("kasagunluk"));
    const db::RowSet first = db::select(s, printed_[1].query);
    const db::RowSet second = db::select(s, printed_[2].query);
    QCOMPARE(first.size(), 2);
    QCOMPARE(second.size(), first.size());
    // Row by row, the two "Kasa Genel" runs return the same dates and amounts even though their
    // periods differ.
    for (qsizetype i = 0; i < first.size(); ++i) {
        QCOMPARE(second[i].date("Tarih"), first[i].date("Tarih"));
        QCOMPARE(second[i].number("Alacak"), first[i].number("Alacak"));
    }
    // The period appears in the heading only.
    QCOMPARE(periodRow(Scope::Desk).text("mudytar1"), today.addDays(-30).toString("dd.MM.yyyy") + " 07:00:00");
    QCOMPARE(printed_[3].reportTemplate, QString("kasayeni"));
    QCOMPARE(db::select(s, printed_[3].query).size(), 0);  // nothing of the desk 30 days ago
}

// Without a desk every button says "Kasa Seçimi Yapınız" after the date
// checks and prints nothing.
void TstCashReportWindows::deskWindowChecks()
{
    // An empty name leaves the window without a desk.
    Kasarapor2Frm* w = desk(QString());
    for (QPushButton* b : {w->btndetay, w->btngenel, w->btntoplam})
        click(b);
    QCOMPARE(dialogs_->texts(), QStringList({"Kasa Seçimi Yapınız", "Kasa Seçimi Yapınız", "Kasa Seçimi Yapınız"}));
    QVERIFY(printed_.isEmpty());
    // With the end date emptied, the date message appears instead of the desk one, so the date
    // checks run first.
    wipe(w->donem->endDateBox());
    click(w->btndetay);
    QCOMPARE(lastShown(dialogs_), QString("Lütfen Bitiş Tarihini Boş Bırakmayınız"));
}

// Both windows on the demo database (MANAGER_UI_SHOTS names the folder).
void TstCashReportWindows::screenshotsOnDemo()
{
    const QString dir = QString::fromLocal8Bit(qgetenv("MANAGER_UI_SHOTS"));
    // Screenshots are taken only when the variable names a folder; otherwise the test is skipped.
    if (dir.isEmpty())
        QSKIP("MANAGER_UI_SHOTS not set");
    QDir().mkpath(dir);
    pos::DemoScale scale;
    // Builds a demo of 3 days with 40 bills per day.
    scale.days = 3;
    scale.billsPerDay = 40;
    pos::buildDemo(db_->session(), scale);
    KasaraporFrm* g = general();
    choose(g->radios[0]);
    // Lets the chosen option repaint before the window is grabbed.
    QApplication::processEvents();
    QVERIFY(g->grab().save(dir + "/kasarapor_frm.png"));
    Kasarapor2Frm* d = desk("Özel Kasa");
    QApplication::processEvents();
    QVERIFY(d->grab().save(dir + "/kasarapor2_frm.png"));
}

QTEST_MAIN(TstCashReportWindows)
#include "tst_cash_report_windows.moc"
