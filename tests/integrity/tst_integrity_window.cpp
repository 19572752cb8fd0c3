// The administrator's data check, driven as a user drives it: the button on
// the administration window, the message when all is sound, the findings
// window when something is not.
#include "app/mudy_frm.h"
#include "app/tutarlilik_frm.h"
#include "app/windows.h"
#include "core/window_names.h"
#include "ui/data_grid.h"
#include "window_test.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TstIntegrityWindow : public testsupport::WindowTest {
    Q_OBJECT

private slots:
    // Each case starts as admin with the application's windows registered, so the findings window
    // can be looked up by its name.
    void init()
    {
        startWindows(QStringLiteral("admin"));
        ui::windows().setContext(&context_);
        app::registerWindows(ui::windows());
    }
    void cleanup() { stopWindows(); }
    void soundDatabaseSaysSo();
    void findingsAreListed();
};

void TstIntegrityWindow::soundDatabaseSaysSo()
{
    // With nothing inserted, the check must report only through a message, and the findings window
    // must be either never created or hidden.
    app::MudyFrm w(context_);
    w.show();
    QVERIFY(w.btndenetim->isVisible());
    QTest::mouseClick(w.btndenetim, Qt::LeftButton);
    QCOMPARE(testsupport::lastShown(dialogs_), QStringLiteral("Veritabanı tutarlı: hiçbir tutarsızlık bulunmadı."));
    auto* list = qobject_cast<app::TutarlilikFrm*>(ui::windows().existing(wn::tutarlilik_frm));
    QVERIFY(!list || !list->isVisible());
}

void TstIntegrityWindow::findingsAreListed()
{
    // A kept balance of an item that has no ledger row at all, and a desk
    // transfer with only its giving row.
    db_->session().exec("INSERT INTO Q_STOK_BAKIYE (StokKodu, department, giren, satir) VALUES ('A-1', 'Bar', 3, 1)");
    // The desk Merkez is registered so that the cash row below is found only as half a transfer,
    // not also as a row of no desk.
    db_->session().exec("INSERT INTO Q_KASA (KASAADI) VALUES ('Merkez')");
    db_->session().exec(
        "INSERT INTO Q_KASA_DETAY (DOVIZ_ID, HESADI, Borc, Alacak) VALUES (77, 'Merkez', 50, 0)");

    app::MudyFrm w(context_);
    w.show();
    int rows = -1;
    QString heading;
    QStringList texts;
    bool shown = false;
    // The timer is armed before the click and fires once an event loop runs, which happens during
    // the click if the findings window runs its own loop. The lambda reads the window and closes
    // it with its exit button so the click can return. If no visible window is found, shown stays
    // false and the test fails.
    QTimer::singleShot(0, this, [&] {
        auto* list = qobject_cast<app::TutarlilikFrm*>(ui::windows().existing(wn::tutarlilik_frm));
        if (!list || !list->isVisible())
            return;
        shown = true;
        rows = list->grid->rowCount();
        heading = list->lblozet->text();
        for (int i = 0; i < rows; ++i)
            texts << list->grid->rowAt(i).text("aciklama");
        // A screenshot is saved only when MANAGER_UI_SHOTS names a directory.
        if (const QString dir = qEnvironmentVariable("MANAGER_UI_SHOTS"); !dir.isEmpty())
            list->grab().save(dir + QStringLiteral("/tutarlilik_frm.png"));
        QTest::mouseClick(list->btnexit, Qt::LeftButton);
    });
    QTest::mouseClick(w.btndenetim, Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(rows, 2);
    QCOMPARE(heading, QStringLiteral("2 tutarsızlık bulundu."));
    // Findings come in this order: first the balance of A-1 at Bar, then the half transfer 77.
    QVERIFY2(texts[0].contains("A-1") && texts[0].contains("Bar"), qPrintable(texts[0]));
    QVERIFY2(texts[1].contains("77") && texts[1].contains("yarım"), qPrintable(texts[1]));
    // Findings go to the window only, never to a message box.
    QVERIFY(dialogs_->shown.isEmpty());
}

QTEST_MAIN(TstIntegrityWindow)
#include "tst_integrity_window.moc"
