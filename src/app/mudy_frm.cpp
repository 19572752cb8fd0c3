/*
 * The Admin window: a tab widget holding the SQL page with its column of command buttons, and two
 * editable grids for backup times and mail recipients. The grids are loaded on show, and on hide
 * their pending edits are posted and their rows cleared; the one-second timer that drives the
 * clock label runs only while the window is shown. Most database commands go through perform,
 * which holds a busy cursor and turns a db::Error into an error box. The backup names its file
 * from the clock label's text.
 */
#include "app/mudy_frm.h"

#include "app/admin_lists.h"
#include "app/admin_tools.h"
#include "app/database_backup.h"
#include "app/sql_editor.h"
#include "app/tutarlilik_frm.h"
#include "reports/designer_window.h"
#include "reports/report.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

MudyFrm::MudyFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Admin"));

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pages->addTab(buildSqlPage(), QStringLiteral("SQL"));

    backupGrid = new ui::DataGrid(this);
    backupGrid->setObjectName(QStringLiteral("backupGrid"));
    backupGrid->setTitle(QStringLiteral("Yedekleme"));
    backupGrid->setColumns(
        {{.field = "M_ID", .caption = "M_ID", .width = 70}, {.field = "saat", .editable = true, .width = 120}});
    backupGrid->setReadOnly(false);
    backupGrid->setNewRowAllowed(true);
    backupGrid->setRowWriter([this](const ui::RowEdit& edit) {
        // A row typed into the empty new line has no M_ID yet, so key is empty and saveBackupTime
        // inserts and reports the new id through newId.
        const auto key = edit.key(QStringLiteral("M_ID"));
        qint64 newId = 0;
        const core::Outcome r =
            AdminLists(context_.session()).saveBackupTime(key, edit.after.text(QStringLiteral("saat")), &newId);
        // A failure, or an update of a row that already had a key, returns the outcome as it is;
        // only a successful insert goes on to the next line.
        if (!r.ok() || key)
            return ui::EditResult::of(r);
        // The stored row gets the new M_ID, so a later edit of the same row carries a key and
        // updates instead of inserting again.
        return ui::EditResult::ok(edit.after.withValue(QStringLiteral("M_ID"), newId));
    });
    pages->addTab(backupGrid, QStringLiteral("Yedekleme"));

    mailGrid = new ui::DataGrid(this);
    mailGrid->setObjectName(QStringLiteral("mailGrid"));
    mailGrid->setTitle(QStringLiteral("Mail"));
    // M_ID is not a column here, yet the writer still reads it as the key and writes it back after
    // an insert, exactly as the backup grid does.
    mailGrid->setColumns({{.field = "mail1", .editable = true, .width = 220},
                          {.field = "mail2", .editable = true, .width = 220},
                          {.field = "sendtime", .caption = "Saat", .editable = true, .width = 80},
                          {.field = "sube", .editable = true, .width = 150}});
    mailGrid->setReadOnly(false);
    mailGrid->setNewRowAllowed(true);
    mailGrid->setRowWriter([this](const ui::RowEdit& edit) {
        const auto key = edit.key(QStringLiteral("M_ID"));
        const db::Row& a = edit.after;
        qint64 newId = 0;
        const core::Outcome r =
            AdminLists(context_.session())
                .saveMailRecipient(key,
                                   {a.text(QStringLiteral("mail1")), a.text(QStringLiteral("mail2")),
                                    a.text(QStringLiteral("sendtime")), a.text(QStringLiteral("sube"))},
                                   &newId);
        if (!r.ok() || key)
            return ui::EditResult::of(r);
        return ui::EditResult::ok(edit.after.withValue(QStringLiteral("M_ID"), newId));
    });
    pages->addTab(mailGrid, QStringLiteral("Mail"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);

    // The timer is only set up here; showEvent starts it and hideEvent stops it.
    clock = new QTimer(this);
    clock->setInterval(1000);
    connect(clock, &QTimer::timeout, this, &MudyFrm::tick);
    // One tick now, so the label has a time before the first timeout or show.
    tick();

    resize(900, 600);
    // Centred after the resize so rect() is already 900x600: on a 1920x1040 available area at the
    // origin, (959,519) minus (449,299) puts the top-left at (510,220).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget* MudyFrm::buildSqlPage()
{
    auto* page = new QWidget(this);
    mmo1 = new SqlEditor(page);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    mmo1->setCompletionWords({QStringLiteral("SELECT"), QStringLiteral("WHERE"), QStringLiteral("between"),
                              QStringLiteral("case"), QStringLiteral("begin"), QStringLiteral("go"),
                              QStringLiteral("end"), QStringLiteral("delete"), QStringLiteral("update")});

    lblsaat = new QLabel(page);
    lblsaat->setObjectName(QStringLiteral("lblsaat"));
    QFont big = lblsaat->font();
    // The clock font is 1.3 times the default size, for example 9 pt becomes 11.7 pt, and bold.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    lblsaat->setFont(big);

    // Every button is made the same way: parented to the page, named for lookup, at least 30
    // pixels high, and not auto-default.
    auto button = [page](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, page);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
        return b;
    };
    btncalistir = button(QStringLiteral("ÇALIŞTI&R "), "btncalistir");
    btnbakim1 = button(QStringLiteral("BAKIM-1"), "btnbakim1");
    btnbakim2 = button(QStringLiteral("BAKIM-2"), "btnbakim2");
    btnbackup = button(QStringLiteral("DATABASE BACKUP"), "btnbackup");
    btnrapor = button(QStringLiteral("Rapor Tasarım "), "btnrapor");
    btnsatissil = button(QStringLiteral("Satışları Sil"), "btnsatissil");
    btnkurulum = button(QStringLiteral("Yeni Kurulum"), "btnkurulum");
    btnfixpda = button(QStringLiteral("Fix Pda"), "btnfixpda");
    btnsayac = button(QStringLiteral("Sayac Sıfırla"), "btnsayac");
    btndenetim = button(QStringLiteral("Veri Tutarlılığı"), "btndenetim");
    // The caption comes from AccessCodes, the same text changeCode uses as the title of its input
    // boxes.
    btnyonsifre = button(AccessCodes::caption(AccessCode::Administrator), "btnyonsifre");
    btnkursifre = button(AccessCodes::caption(AccessCode::Installation), "btnkursifre");

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(lblsaat, 0, Qt::AlignHCenter);
    buttons->addSpacing(6);
    // Three groups split by 12-pixel gaps: running, maintenance, backup and report design; then
    // the data commands; then the two code changes.
    for (QPushButton* b : {btncalistir, btnbakim1, btnbakim2, btnbackup, btnrapor})
        buttons->addWidget(b);
    buttons->addSpacing(12);
    for (QPushButton* b : {btnsatissil, btnkurulum, btnfixpda, btnsayac, btndenetim})
        buttons->addWidget(b);
    buttons->addSpacing(12);
    for (QPushButton* b : {btnyonsifre, btnkursifre})
        buttons->addWidget(b);
    buttons->addStretch();

    yedekklasoru = new QLineEdit(page);
    yedekklasoru->setObjectName(QStringLiteral("yedekklasoru"));
    // The box starts from the stored folder; only editingFinished (Return or leaving the box)
    // stores its trimmed text again.
    yedekklasoru->setText(DatabaseBackup::configuredFolder());
    connect(yedekklasoru, &QLineEdit::editingFinished, this,
            [this] { DatabaseBackup::setConfiguredFolder(yedekklasoru->text().trimmed()); });
    lblyedek = new QLabel(page);
    lblyedek->setObjectName(QStringLiteral("lblyedek"));
    // The path of the last backup can be selected and copied from the label.
    lblyedek->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* folder = new QHBoxLayout;
    folder->addWidget(new QLabel(QStringLiteral("Yedekleme Klasörü"), page));
    folder->addWidget(yedekklasoru, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(mmo1, 1);
    left->addLayout(folder);
    left->addWidget(lblyedek);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(btncalistir, &QPushButton::clicked, this, &MudyFrm::runSql);
    connect(btnbakim1, &QPushButton::clicked, this, &MudyFrm::maintenance1);
    connect(btnbakim2, &QPushButton::clicked, this, &MudyFrm::maintenance2);
    connect(btnbackup, &QPushButton::clicked, this, &MudyFrm::backup);
    connect(btnrapor, &QPushButton::clicked, this, &MudyFrm::reportDesign);
    connect(btnsatissil, &QPushButton::clicked, this, &MudyFrm::deleteSales);
    connect(btnkurulum, &QPushButton::clicked, this, &MudyFrm::newInstallation);
    connect(btnfixpda, &QPushButton::clicked, this, &MudyFrm::fixPda);
    connect(btnsayac, &QPushButton::clicked, this, &MudyFrm::resetCounter);
    // The integrity check runs with this window as its parent and the shared context.
    connect(btndenetim, &QPushButton::clicked, this, [this] { checkIntegrity(this, context_); });
    connect(btnyonsifre, &QPushButton::clicked, this, [this] { changeCode(AccessCode::Administrator); });
    connect(btnkursifre, &QPushButton::clicked, this, [this] { changeCode(AccessCode::Installation); });
    return page;
}

void MudyFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Ticking at once keeps the label from showing the time it had when the window was hidden,
    // until the first timeout.
    tick();
    clock->start();
    openGrids();
}

void MudyFrm::hideEvent(QHideEvent* event)
{
    // Both commits run before the rows are cleared; hiding does not depend on their outcome, and
    // the rows are read again on the next show.
    clock->stop();
    closeGrids();
    ui::FormBase::hideEvent(event);
}

void MudyFrm::openGrids()
{
    // Without a session both grids stay empty.
    if (!context_.hasSession())
        return;
    try {
        // One AdminLists serves both reads; if the backup times throw, the mail list is not loaded
        // either.
        AdminLists lists(context_.session());
        backupGrid->setRows(lists.backupTimes());
        mailGrid->setRows(lists.mailRecipients());
    } catch (const db::Error& e) {
        ui::dialogs::error(this, e.text());
    }
}

void MudyFrm::closeGrids()
{
    backupGrid->commitEdit();
    mailGrid->commitEdit();
    backupGrid->clear();
    mailGrid->clear();
}

void MudyFrm::tick()
{
    // This text is also the label a backup is named with.
    lblsaat->setText(clockText(QDateTime::currentDateTime()));
}

QString MudyFrm::backupFolder() const
{
    return yedekklasoru->text().trimmed();
}

void MudyFrm::setBackupFolder(const QString& folder)
{
    // setText does not emit editingFinished, so this changes only the folder this window backs up
    // to, not the stored one.
    yedekklasoru->setText(folder);
}

bool MudyFrm::perform(const std::function<void()>& work)
{
    try {
        // The cursor lives inside the try, so unwinding restores it before the error box opens;
        // only db::Error is caught here.
        ui::BusyCursor busy;
        work();
        return true;
    } catch (const db::Error& e) {
        ui::dialogs::error(this, e.text());
        return false;
    }
}

void MudyFrm::runSql()
{
    // runSqlBatch reports by a bool, not by throwing, so this uses its own busy cursor instead of
    // perform and always ends in a message: done or a coding error.
    bool ok = false;
    {
        ui::BusyCursor busy;
        ok = runSqlBatch(context_.session(), mmo1->toPlainText());
    }
    ui::dialogs::message(this, QString::fromUtf8(ok ? adminmsg::kDone : adminmsg::kCodingError));
}

void MudyFrm::maintenance1()
{
    // The engine-specific statement is left in the editor, where the user can see what was run.
    mmo1->setPlainText(maintenanceStatement(context_.session().engine(), Maintenance::Checkpoint));
    runSql();
}

void MudyFrm::maintenance2()
{
    mmo1->setPlainText(maintenanceStatement(context_.session().engine(), Maintenance::Compact));
    runSql();
}

void MudyFrm::backup()
{
    // The label as it reads at this moment names the backup.
    tick();
    // Ticking first makes the label read the current second, not a time up to one second old.
    const QString label = lblsaat->text();
    BackupResult result;
    {
        ui::BusyCursor busy;
        // The folder is read from the box at this moment, stored or not.
        result = DatabaseBackup(context_.session()).run(backupFolder(), label);
    }
    // On failure the reason goes on its own line under the message, and the last-backup file and
    // label keep their old values.
    if (!result.ok) {
        ui::dialogs::warn(this, QString::fromUtf8(adminmsg::kCaution),
                          QString::fromUtf8(adminmsg::kBackupFailed) + u'\n' + result.reason);
        return;
    }
    lastBackup_ = result.file;
    lblyedek->setText(QStringLiteral("Son yedek: ") + result.file);
    ui::dialogs::message(this, QString::fromUtf8(adminmsg::kBackupDone));
}

void MudyFrm::reportDesign()
{
    reports::openDesigner(this, reports::mudy());
}

void MudyFrm::deleteSales()
{
    if (!ui::dialogs::confirm(this, QString::fromUtf8(adminmsg::kAreYouSure)))
        return;
    // Success shows no message here; only a database error does, through perform.
    perform([this] { AdminTools(context_.session()).deleteSales(); });
}

void MudyFrm::newInstallation()
{
    if (!ui::dialogs::confirm(this, QString::fromUtf8(adminmsg::kAreYouSure)))
        return;
    // A cancelled input is not stopped here: the empty optional goes on to newInstallation.
    const std::optional<QString> typed = ui::dialogs::secretInput(this, QString::fromUtf8(adminmsg::kCodeTitle),
                                                                  QString::fromUtf8(adminmsg::kCodePrompt));
    std::optional<WipeResult> wiped;
    if (!perform([&] { wiped = AdminTools(context_.session()).newInstallation(typed, context_.currentUser()); }))
        return;
    // Any empty result, a cancelled input included, shows the wrong-code warning; a wipe that
    // succeeded shows nothing.
    if (!wiped)
        ui::dialogs::warn(this, QString::fromUtf8(adminmsg::kCaution), QString::fromUtf8(adminmsg::kWrongCode));
}

void MudyFrm::fixPda()
{
    if (perform([this] { AdminTools(context_.session()).fixPda(); }))
        ui::dialogs::message(this, QString::fromUtf8(adminmsg::kDoneCaps));
}

void MudyFrm::resetCounter()
{
    if (perform([this] { AdminTools(context_.session()).resetCounter(); }))
        ui::dialogs::message(this, QString::fromUtf8(adminmsg::kDone));
}

void MudyFrm::changeCode(AccessCode which)
{
    const QString title = AccessCodes::caption(which);
    const auto oldCode = ui::dialogs::secretInput(this, title, QStringLiteral("Eski Şifre ? "));
    // Cancelling any of the three boxes ends the change before the database is touched.
    if (!oldCode)
        return;
    const auto newCode = ui::dialogs::secretInput(this, title, QStringLiteral("Yeni Şifre ? "));
    if (!newCode)
        return;
    const auto repeated = ui::dialogs::secretInput(this, title, QStringLiteral("Yeni Şifre (Tekrar) ? "));
    if (!repeated)
        return;
    core::Outcome outcome;
    if (!perform([&] {
            outcome =
                AccessCodes(context_.session()).change(which, *oldCode, *newCode, *repeated, context_.currentUser());
        }))
        return;
    if (!outcome.ok()) {
        // A refused change shows the refusal's own caption and message.
        ui::dialogs::warn(this, outcome.refusal->caption, outcome.message());
        return;
    }
    ui::dialogs::message(this, QString::fromUtf8(codemsg::kChanged));
}

}  // namespace app
