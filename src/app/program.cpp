#include "app/program.h"

#include "app/anamenu_frm.h"
#include "app/connection_dialog.h"
#include "app/login.h"
#include "app/permissions.h"
#include "app/splash.h"
#include "app/tooltip_duration.h"
#include "app/userlogin_frm.h"
#include "app/windows.h"
#include "db/schema.h"
#include "reports/grid_printer.h"
#include "reports/preview_window.h"
#include "reports/report.h"
#include "ui/dialogs.h"
#include "ui/form_base.h"
#include "ui/grid_print.h"
#include "ui/list_view.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

namespace app {

Program::Program(QString workingDir) : workingDir_(std::move(workingDir)) {}

Program::~Program()
{
    ui::windows().destroyAll();
    delete main_;
}

bool Program::start()
{
    main_ = new AnamenuFrm(context_);
    context_.setCurrentUserSource([this] { return main_ ? main_->currentUser() : QString(); });
    auto* splash = new Splash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->setProgress(40);

    opening_ = openSession(workingDir_);
    if (!opening_.fatal.isEmpty()) {
        splash->close();
        ui::dialogs::message(nullptr, opening_.fatal);
        return false;
    }
    if (!opening_.session) {
        std::fprintf(stderr, "%s\n", qPrintable(opening_.connectError));
        ui::dialogs::message(nullptr, QStringLiteral("Bağlantı Hatası"));
        ConnectionDialog dialog(opening_.settings);
        if (dialog.exec() == QDialog::Accepted)
            connectWith(opening_, dialog.settings(workingDir_));
    }
    // The main window owns the grid print preview: every grid prints through
    // the report engine.
    ui::setGridPrinter([](QWidget* parent, const ui::GridPrintJob& job, bool preview) {
        reports::GridTable table;
        table.title = job.title;
        table.captions = job.captions;
        table.widths = job.widths;
        table.alignments = job.alignments;
        table.rows = job.rows;
        table.footer = job.footer;
        table.filter = job.filter;
        reports::printGrid(parent, table, preview);
    });
    // Lists with a report template print through the one report object.
    ui::setReportPrinter([](QWidget* parent, const ui::ReportRequest& r) {
        reports::Report& report = reports::mudy();
        report.datasets().define(r.owner, r.dataset, r.query.sql, r.query.params);
        report.reset();
        for (auto it = r.params.cbegin(); it != r.params.cend(); ++it)
            report.setParameter(it.key(), it.value());
        report.setCaller(r.owner);
        report.load(r.reportTemplate);
        reports::showPreview(parent, report);
    });
    if (opening_.session) {
        context_.setSession(opening_.session.get());
        reports::mudy().setSession(opening_.session.get());
        // A database installed just now gets an administrator, so that someone can log in.
        if (opening_.schemaStepsApplied == int(db::schemaSteps().size()))
            createFirstAdministrator(*opening_.session);
        std::printf("Manager: %s%s, şema sürümü %d\n", qPrintable(opening_.settings.describe()),
                    opening_.createdDatabase ? " (yeni oluşturuldu)" : "",
                    db::installedSchemaVersion(*opening_.session));
        std::fflush(stdout);
    }
    // Windows are made on first use; the registry knows how.
    ui::windows().setContext(&context_);
    registerWindows(ui::windows());
    splash->setProgress(100);
    return true;
}

bool Program::login()
{
    auto* login = ui::windows().get<UserloginFrm>(wn::userlogin_frm);
    login->setOnLogin([this](const QString& user) { main_->showForUser(user); });
    login->showModal();
    if (login->endRequested() || login->result() != QDialog::Accepted)
        return false;
    qApp->installEventFilter(new ToolTipDuration(4000, qApp));
    return true;
}

int Program::exec()
{
    return QApplication::exec();
}

bool saveWindowPicture(AnamenuFrm& main, const PictureRequest& r, QString* error)
{
    QWidget* target = nullptr;
    if (r.window == QLatin1String(wn::anamenu_frm)) {
        main.showForUser(r.user);
        if (r.category >= 0)
            main.categoryClicked(r.category);
        else if (r.tab >= 0)
            main.dashboardTabs()->setCurrentIndex(r.tab);
        target = &main;
    } else if (ui::FormBase* w = ui::windows().window(r.window)) {
        w->showWindow();
        target = w;
    }
    if (!target) {
        if (error)
            *error = "Pencere yok: " + r.window;
        return false;
    }
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const bool ok = target->grab().save(r.file);
    if (!ok && error)
        *error = "Kaydedilemedi: " + r.file;
    return ok;
}

namespace {

class FirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Let the paint finish, then report and leave.
            QTimer::singleShot(0, [] {
                std::printf("painted\n");
                std::fflush(stdout);
                QApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

}  // namespace

int benchLogin(Program& program, const QString& user, const QString& password)
{
    AnamenuFrm* main = program.mainWindow();
    if (!main || !program.context().hasSession())
        return 1;
    if (checkLogin(program.context().session(), user, password) != LoginResult::Ok) {
        std::fprintf(stderr, "login refused\n");
        return 1;
    }
    main->installEventFilter(new FirstPaint(main));
    main->showForUser(user);
    return QApplication::exec();
}

}  // namespace app
