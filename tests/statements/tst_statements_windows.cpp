// The statement, offsetting, bulk entry, payment planning and trial balance
// windows driven offscreen with scripted dialogs and real input.
#include "accounts/account_posting.h"
#include "accounts/carisec_frm.h"
#include "accounts/windows.h"
#include "cash/cash_entry_frms.h"
#include "cash/windows.h"
#include "demo.h"
#include "statements/account_entry_frms.h"
#include "statements/cariislemdetay_frm.h"
#include "statements/mizan_frms.h"
#include "statements/odemeplan_frm.h"
#include "statements/windows.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/grid_model.h"
#include "window_input.h"
#include "window_test.h"

#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

using accounts::AccountLink;
using accounts::AccountPostingService;
using testsupport::ModalGuard;

using testsupport::columnTexts;
using testsupport::ctrlDelete;
using testsupport::typeIntoCell;
using testsupport::whenShown;

// Each test starts the windows as "admin" in init and stops them in cleanup; the helpers write
// straight into the session so each window opens on rows the test laid down.
class TstStatementsWindows : public testsupport::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void statementOfAPickedAccount();
    void offsettingTypedInTheGrid();
    void bulkRowsTypedInTheGrid();
    void paymentPlanMonthsAndOpenInvoices();
    void trialBalanceRunAndList();
    void shots();

private:
    // The session of the test database held by the base fixture.
    db::Session& s() { return db_->session(); }
    // Adds a card to Q_CUSTOMER. The name need not be unique: the offsetting test gives two codes
    // the same name and tells them apart by code.
    void card(const QString& code, const QString& name, const QString& group = "Tedarikçi")
    {
        s().exec("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES (:h, :n, :g)",
                 {{"h", code}, {"n", name}, {"g", group}});
    }
    // Posts one movement through AccountPostingService, linked as an invoice, with the ISO date as
    // the link text. The name is read back from Q_CUSTOMER, so card() must run first for that
    // code. The returned id is what the statement shows as KAYIT_NO.
    qint64 move(const QString& code, const QDate& day, double debit, double credit)
    {
        accounts::AccountMovement m;
        m.account = code;
        m.name = s().scalar("SELECT HESADI FROM Q_CUSTOMER WHERE HESNO = :h", {{"h", code}}).toString();
        m.date = day;
        m.amounts = {debit, credit};
        return AccountPostingService(s()).post(AccountLink::Invoice, day.toString(Qt::ISODate), m);
    }
};

// The context is set on the registry before the three modules register their windows.
void TstStatementsWindows::init()
{
    startWindows("admin");
    ui::windows().setContext(&context_);
    accounts::registerWindows(ui::windows());
    cash::registerWindows(ui::windows());
    statements::registerWindows(ui::windows());
}

void TstStatementsWindows::cleanup()
{
    stopWindows();
}

// Three movements for 320.02 are posted out of date order: 2026-03-05 credit 100, 2025-12-01 debit
// 40 and 2026-01-09 credit 25.
void TstStatementsWindows::statementOfAPickedAccount()
{
    card("320.01", "Ege Et");
    card("320.02", "Hal Ticaret");
    const qint64 first = move("320.02", {2026, 3, 5}, 0, 100);
    const qint64 second = move("320.02", {2025, 12, 1}, 40, 0);
    const qint64 third = move("320.02", {2026, 1, 9}, 0, 25);
    // A movement of another account, which must not appear: the grid count stays at 3.
    move("320.01", {2026, 1, 9}, 0, 999);
    QVERIFY(ui::windows().openCode(202));
    auto* w = ui::windows().get<statements::CariislemdetayFrm>(wn::cariislemdetay_frm);
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QString("Cari işlem Detayları"));
    QCOMPARE(w->tabs->tabText(0), QString("Genel"));
    QCOMPARE(w->tabs->tabText(2), QString("Açık Faturalar(Alış)"));

    // The picker is modal, so the click below blocks until it closes. The single-shot lambda runs
    // inside that modal loop, types "Hal" to narrow the list to "Hal Ticaret" and picks it with
    // Return.
    auto* picker = ui::windows().get<accounts::CarisecFrm>(wn::carisec_frm);
    ModalGuard guard(picker);
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(picker->isVisible());
        testsupport::typeText(picker->hesapadi, "Hal");
        QTest::keyClick(picker->hesapadi, Qt::Key_Return);
    });
    QTest::mouseClick(w->btncarisec, Qt::LeftButton);
    QCOMPARE(w->account(), QString("320.02"));
    // The general grid lists the rows in the order they were posted (first, second, third), not by
    // date.
    QCOMPARE(w->genel->rowCount(), 3);
    QCOMPARE(columnTexts(w->genel, "KAYIT_NO"),
             QStringList({QString::number(first), QString::number(second), QString::number(third)}));
    // Credits 100 + 25 = 125; the count footer sits under HESNO.
    QCOMPARE(w->genel->footerText("Alacak"), QString("125,00"));
    QCOMPARE(w->genel->footerText("HESNO"), QString("Adet=3"));
    // The monthly grid runs by year and month: 2025-12, 2026-01 and 2026-03.
    QCOMPARE(columnTexts(w->aylik, "Ay"), QStringList({"Aralık", "Ocak", "Mart"}));
    QCOMPARE(columnTexts(w->aylik, "yil"), QStringList({"2025", "2026", "2026"}));
    // The balance is the debit of 40 minus the credits of 125, which gives -85.
    QCOMPARE(w->aylik->footerText("Bakiye"), QString("-85,00"));

    // Printing is recorded in printed_ rather than sent out. The recorded query, run again, gives
    // the three movements of the picked account.
    QTest::mouseClick(w->btnyaz, Qt::LeftButton);
    QCOMPARE(printed_.size(), 1);
    QCOMPARE(printed_[0].dataset, QString("cariislemdetay"));
    QCOMPARE(printed_[0].reportTemplate, QString("carihesapdetay.fr3"));
    QCOMPARE(db::select(s(), printed_[0].query).size(), size_t(3));

    // "&Cari işlemler": the cash entry window, waiting, in new-entry mode.
    auto* entry = ui::windows().get<cash::KasagirisFrm>(wn::kasagiris_frm);
    ModalGuard entryGuard(entry);
    QString mode;
    // The entry window is modal too. Its sirano box is read while it shows, and "yeni" there marks
    // new-entry mode.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(entry->isVisible());
        mode = entry->sirano->text();
        entry->close();
    });
    QTest::mouseClick(w->btncariislem, Qt::LeftButton);
    QCOMPARE(mode, QString("yeni"));
    // Escape closes the statement window.
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
}

void TstStatementsWindows::offsettingTypedInTheGrid()
{
    card("320.01", "Ege Et");
    card("320.02", "Ege Et");
    card("120.01", "Otel");
    // An older entry, three days back with Borc 5, is inserted straight into Q_MAHSUP, so it has
    // no postings in Q_CUSTOMER_DETAILS.
    s().exec("INSERT INTO Q_MAHSUP (HESNO, HESADI, KHESNO, KHESADI, Borc, tarih) VALUES ('120.01', 'Otel', "
             "'320.01', 'Ege Et', 5, :t)",
             {{"t", QDate::currentDate().addDays(-3).startOfDay()}});
    QVERIFY(ui::windows().openCode(225));
    auto* w = ui::windows().get<statements::MahsupFrm>(wn::mahsup_frm);
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QString("Mahsup Girişi"));
    QCOMPARE(w->grid->rowCount(), 0);  // today's entries only

    // The second "Ege Et" is picked by its code; the amount 0 is refused.
    typeIntoCell(w->grid, -1, "HESADI", "Ege Et  320.02");
    typeIntoCell(w->grid, -1, "Borc", "0");
    typeIntoCell(w->grid, -1, "tarih", QDate::currentDate().toString("ddMMyyyy"));
    typeIntoCell(w->grid, -1, "KHESADI", "Otel  120.01");
    // With Borc 0 the commit fails, the message shows and nothing is posted.
    QVERIFY(!w->grid->commitEdit());
    QCOMPARE(testsupport::lastShown(dialogs_), QString("Eksik Bilgi Girişi Girişleri Kontrol Ediniz"));
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS").toInt(), 0);
    typeIntoCell(w->grid, -1, "Borc", "100");
    // On failure, the dialog texts shown so far are printed.
    QVERIFY2(w->grid->commitEdit(), qPrintable(dialogs_->texts().join('|')));
    AccountPostingService postings(s());
    // The 100 moves between the two picked cards: 320.02 goes to -100 and 120.01 to +100. The
    // same-named 320.01 stays at 0, so the code decided which card was used.
    QCOMPARE(postings.balance("320.02"), -100.0);
    QCOMPARE(postings.balance("320.01"), 0.0);
    QCOMPARE(postings.balance("120.01"), 100.0);
    QCOMPARE(w->grid->rowCount(), 1);
    QCOMPARE(w->grid->footerText("Borc"), QString("100,00"));

    // "Tümü" shows the older entry too; deleting one removes its postings.
    auto* all = w->findChild<QPushButton*>("btntumu");
    QVERIFY(all);
    QTest::mouseClick(all, Qt::LeftButton);
    QCOMPARE(w->grid->rowCount(), 2);
    // The row order is not assumed; today's row is found by its amount of 100,00.
    const int today = w->grid->textAt(0, "Borc") == "100,00" ? 0 : 1;
    // This answers the delete confirmation ahead of time.
    dialogs_->answerYes();
    ctrlDelete(w->grid, today);
    QCOMPARE(w->grid->rowCount(), 1);
    // Deleting today's entry removes its postings. The older entry, which never had postings,
    // stays in Q_MAHSUP.
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_CUSTOMER_DETAILS").toInt(), 0);
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_MAHSUP").toInt(), 1);
}

void TstStatementsWindows::bulkRowsTypedInTheGrid()
{
    card("120.01", "Işık Otel", "Müşteri");
    // The payment type must exist for the Q_odemetipi lookup to accept "Nakit".
    s().exec("INSERT INTO Q_ODEMETIPI (odemetipi) VALUES ('Nakit')");
    // The pointer is fetched before the window opens and is still used after it is reopened below.
    auto* w = ui::windows().get<statements::AboutFrm>(wn::about_frm);
    QVERIFY(ui::windows().open(wn::about_frm));
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QString("Toplu Cari İşlemleri"));
    typeIntoCell(w->grid, -1, "HESNO", "Işık Otel  120.01");
    typeIntoCell(w->grid, -1, "Tarih", QDate::currentDate().toString("ddMMyyyy"));
    typeIntoCell(w->grid, -1, "Q_odemetipi", "Nakit");
    typeIntoCell(w->grid, -1, "Borc", "50");
    // A row with both a debit and a credit is refused with a message.
    typeIntoCell(w->grid, -1, "Alacak", "5");
    QVERIFY(!w->grid->commitEdit());
    QCOMPARE(testsupport::lastShown(dialogs_), QString("Borç Alacak Aynı Anda Kullanılamaz"));
    typeIntoCell(w->grid, -1, "Alacak", "0");
    QVERIFY(w->grid->commitEdit());
    // The saved row takes its name and group from the card and carries toplu = 1.
    const auto row = s().selectOne("SELECT * FROM Q_CUSTOMER_DETAILS");
    QVERIFY(row);
    QCOMPARE(row->text("HESNO"), QString("120.01"));
    QCOMPARE(row->text("HESADI"), QString("Işık Otel"));
    QCOMPARE(row->text("Grup"), QString("Müşteri"));
    QCOMPARE(row->integer("toplu"), qint64(1));
    QCOMPARE(row->number("Borc"), 50.0);
    w->close();
    // After closing and reopening, the window reloads and shows the saved row.
    QVERIFY(ui::windows().open(wn::about_frm));
    QCOMPARE(w->grid->rowCount(), 1);
}

void TstStatementsWindows::paymentPlanMonthsAndOpenInvoices()
{
    int n = 0;
    // The four open purchase invoices get Fno and fatno 1 to 4 from ++n: B1 on 2026-06-10 for 10,
    // A1 on 2026-06-11 for 20, A1 on 2025-01-05 for 30 and A1 on 2026-01-05 for 40. Each falls due
    // on its own date.
    for (const auto& [code, name, day, total] : QList<std::tuple<QString, QString, QDate, double>>{
             {"B1", "Zeytin Ltd", {2026, 6, 10}, 10},
             {"A1", "Ana Gıda", {2026, 6, 11}, 20},
             {"A1", "Ana Gıda", {2025, 1, 5}, 30},
             {"A1", "Ana Gıda", {2026, 1, 5}, 40}})
        s().exec("INSERT INTO Q_INVOICE (Fno, fatno, HESNO, HESADI, tur, tarih, vadetar, Durum, Toplam, KDVTutar) "
                 "VALUES (:f, :f, :h, :n, 'Alış', :t, :t, 'Açık', :top, 1)",
                 {{"f", QString::number(++n)}, {"h", code}, {"n", name}, {"t", day.startOfDay()}, {"top", total}});
    QVERIFY(ui::windows().openCode(410));
    auto* w = ui::windows().get<statements::OdemeplanFrm>(wn::odemeplan_frm);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QCOMPARE(w->pages->tabText(w->pages->currentIndex()), QString("Ay Bazında"));
    // There is one tab per month; index 1 is Şubat, so index 0 is January.
    QCOMPARE(w->aylar->count(), 12);
    QCOMPARE(w->aylar->tabText(1), QString("Şubat"));

    // January holds invoice 3 (2025, 30) and invoice 4 (2026, 40): two years and 30 + 40 = 70.
    QTest::mouseClick(w->aylar, Qt::LeftButton, {}, w->aylar->tabRect(0).center());
    QCOMPARE(columnTexts(w->aygrid, "yil"), QStringList({"2025", "2026"}));
    QCOMPARE(w->aygrid->footerText("Borc"), QString("70,00"));
    // The June tab (index 5) holds invoices 2 and 1, listed by account name.
    QTest::mouseClick(w->aylar, Qt::LeftButton, {}, w->aylar->tabRect(5).center());
    QCOMPARE(columnTexts(w->aygrid, "HESADI"), QStringList({"Ana Gıda", "Zeytin Ltd"}));

    w->pages->setCurrentIndex(0);
    // The open-invoice grid stays empty until a query runs.
    QCOMPARE(w->faturalar->rowCount(), 0);
    w->bas->setValue({2026, 1, 1});
    w->bit->setEmpty();
    QTest::mouseClick(w->btnsorgula, Qt::LeftButton);
    QCOMPARE(testsupport::lastShown(dialogs_), QString("Başlangıç ve Bitiş Tarihi Boş Olamaz"));
    w->bit->setValue({2026, 6, 10});
    QTest::mouseClick(w->btnsorgula, Qt::LeftButton);
    // The range 2026-01-01 to 2026-06-10 takes invoice 4 (Jan 5, 40) and invoice 1 (Jun 10, 10),
    // listed by date for a total of 50. Invoice 2 (Jun 11) falls after the range and invoice 3
    // before it.
    QCOMPARE(columnTexts(w->faturalar, "Fno"), QStringList({"4", "1"}));
    QCOMPARE(w->faturalar->footerText("Toplam"), QString("50,00"));
}

void TstStatementsWindows::trialBalanceRunAndList()
{
    // The items are S1 and S3 in group ET and S2 in group SEBZE.
    for (const auto& [code, group] : QList<std::pair<QString, QString>>{{"S1", "ET"}, {"S2", "SEBZE"}, {"S3", "ET"}})
        s().exec("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, URUN) VALUES (:k, :k, :g, 'KG', 0)",
                 {{"k", code}, {"g", group}});
    // S1 takes in 10 and gives out 4 at a cost of 20, so 10 - 4 = 6 remains.
    s().exec("INSERT INTO Q_ITEMS_MOV (StokKodu, tarih, Islem, department, Giren, Cikan, Zayi, Maliyet, urun) "
             "VALUES ('S1', :t, 'Alış', 'ANA DEPO', 10, 0, 0, 0, 0), ('S1', :t, 'Satış', 'ANA DEPO', 0, 4, 0, 20, 0)",
             {{"t", QDateTime(QDate::currentDate(), QTime(9, 0))}});
    auto* w = ui::windows().get<statements::MizanFrm>(wn::mizan_frm);
    QVERIFY(ui::windows().open(wn::mizan_frm));
    QCOMPARE(w->windowTitle(), QString("Mizan"));
    // With an empty start date the run is refused before anything is written to Q_ENVANTORY.
    w->bas->setEmpty();
    QTest::mouseClick(w->btnlistele, Qt::LeftButton);
    QCOMPARE(testsupport::lastShown(dialogs_), QString("Başlangıç ve Bitiş Tarihlerini Boş Bırakmayınız"));
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_ENVANTORY").toInt(), 0);

    w->bas->setValue(QDate::currentDate().addDays(-1));
    auto* list = ui::windows().get<statements::MizanlisteFrm>(wn::mizanliste_frm);
    // The list window is modal. The whenShown callback collects the grid's contents while it shows
    // and then closes it with its own button, which lets the click below return.
    ModalGuard guard(list);
    QStringList groups, codes;
    QString kalan, footer;
    whenShown(list, [&] {
        for (int g = 0; g < list->grid->groupCount(); ++g)
            groups << list->grid->groupText(g);
        codes = columnTexts(list->grid, "KODU");
        kalan = list->grid->textAt(codes.indexOf("S1"), "KALAN");
        footer = list->grid->footerText("MALIYET");
        QTest::mouseClick(list->btnkapat, Qt::LeftButton);
    });
    QTest::mouseClick(w->btnlistele, Qt::LeftButton);
    // SEBZE comes before ET, and S2 and S3 are listed even without movements; Q_ENVANTORY gets one
    // row for each of the three items.
    QCOMPARE(groups, QStringList({"SEBZE", "ET"}));
    QCOMPARE(codes, QStringList({"S2", "S1", "S3"}));
    QCOMPARE(kalan, QString("6,00"));
    QCOMPARE(footer, QString("20,00 TL"));
    // The progress bar is hidden again once the run ends.
    QVERIFY(!w->progress->isVisible());
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_ENVANTORY").toInt(), 3);
}

// Pictures of the statement of a demo supplier, the payment plan and the
// trial balance list over a demo installation, written when MANAGER_UI_SHOTS
// names a folder (run under Xvfb for the real window system's look).
void TstStatementsWindows::shots()
{
    const QString dir = qEnvironmentVariable("MANAGER_UI_SHOTS");
    if (dir.isEmpty())
        QSKIP("MANAGER_UI_SHOTS not set");
    QDir().mkpath(dir);
    // Demo data for 45 days at 40 bills a day gives the grids enough rows to fill the pictures.
    pos::DemoScale scale;
    scale.days = 45;
    scale.billsPerDay = 40;
    pos::buildDemo(s(), scale);
    // Five rounds of event processing let layout and painting finish before a grab.
    const auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    };

    // The supplier with the most purchase invoices; ties go to the lower code.
    const QString supplier =
        s().scalar("SELECT HESNO FROM Q_INVOICE WHERE tur = 'Alış' GROUP BY HESNO ORDER BY COUNT(*) DESC, HESNO").toString();
    QVERIFY(!supplier.isEmpty());
    QVERIFY(ui::windows().openCode(202));
    auto* statement = ui::windows().get<statements::CariislemdetayFrm>(wn::cariislemdetay_frm);
    statement->resize(1400, 760);
    // The account is loaded directly, without the picker dialog.
    statement->load(supplier);
    QVERIFY(statement->genel->rowCount() > 5);
    settle();
    QVERIFY(statement->grab().save(dir + "/cariislemdetay_genel.png"));
    statement->tabs->setCurrentIndex(1);
    settle();
    QVERIFY(statement->grab().save(dir + "/cariislemdetay_aybazinda.png"));
    statement->close();

    QVERIFY(ui::windows().openCode(410));
    auto* plan = ui::windows().get<statements::OdemeplanFrm>(wn::odemeplan_frm);
    plan->resize(1200, 640);
    const QDate last = s().scalar("SELECT MAX(tarih) FROM Q_INVOICE").toDateTime().date();
    // The month with the most open invoices. Tab index month - 1 is clamped at 0, so a 0 from an
    // empty result still clicks January.
    const int month = s().scalar("SELECT ayno FROM Q_INVOICE_OPEN GROUP BY ayno ORDER BY COUNT(*) DESC, ayno").toInt();
    QTest::mouseClick(plan->aylar, Qt::LeftButton, {}, plan->aylar->tabRect(std::max(0, month - 1)).center());
    settle();
    QVERIFY(plan->aygrid->rowCount() > 0);
    QVERIFY(plan->grab().save(dir + "/odemeplan_aybazinda.png"));
    plan->pages->setCurrentIndex(0);
    // The open-invoice query covers the 40 days up to the latest invoice date.
    plan->bas->setValue(last.addDays(-40));
    plan->bit->setValue(last);
    QTest::mouseClick(plan->btnsorgula, Qt::LeftButton);
    settle();
    QVERIFY(plan->grab().save(dir + "/odemeplan_acikfaturalar.png"));
    plan->close();

    auto* mizan = ui::windows().get<statements::MizanFrm>(wn::mizan_frm);
    QVERIFY(ui::windows().open(wn::mizan_frm));
    const QDate lastMove = s().scalar("SELECT MAX(tarih) FROM Q_ITEMS_MOV").toDateTime().date();
    // The trial balance covers 30 days, the latest movement date included.
    mizan->bas->setValue(lastMove.addDays(-29));
    mizan->bit->setValue(lastMove);
    auto* list = ui::windows().get<statements::MizanlisteFrm>(wn::mizanliste_frm);
    ModalGuard guard(list);
    bool saved = false;
    // The list is modal, so it is grabbed inside whenShown; saved is checked only after the click
    // returns.
    whenShown(list, [&] {
        list->resize(1500, 800);
        settle();
        saved = list->grab().save(dir + "/mizanliste.png");
        list->close();
    });
    QTest::mouseClick(mizan->btnlistele, Qt::LeftButton);
    QVERIFY(saved);
}

QTEST_MAIN(TstStatementsWindows)
#include "tst_statements_windows.moc"
