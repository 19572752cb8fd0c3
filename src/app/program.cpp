#include "app/program.h"

#include "accounts/windows.h"
#include "app/anamenu_frm.h"
#include "app/connection_dialog.h"
#include "app/login.h"
#include "app/permissions.h"
#include "app/splash.h"
#include "app/tooltip_duration.h"
#include "app/userlogin_frm.h"
#include "app/windows.h"
#include "db/schema.h"
#include "recipes/windows.h"
#include "reports/grid_printer.h"
#include "reports/preview_window.h"
#include "reports/report.h"
#include "ui/dialogs.h"
#include "ui/form_base.h"
#include "ui/grid_print.h"
#include "ui/list_view.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

namespace app {

namespace {

// "Bağlantı Hatası" first, then why.
QString connectionFailure(const QString& reason)
{
    return reason.isEmpty() ? QStringLiteral("Bağlantı Hatası") : QStringLiteral("Bağlantı Hatası\n\n") + reason;
}

}  // namespace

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
    // "Cari Borç Alacak Güncelle": the cards' stored totals, then the dashboard.
    main_->setAccountBalanceUpdate(
        [this] { accounts::runBalanceUpdate(main_, context_.session(), [this] { main_->refreshDashboard(); }); });
    main_->setRecipeCostUpdate([this] { recipes::runRecipeCostUpdate(main_, context_.session()); });
    splash_ = new Splash;
    splash_->show();
    splash_->setProgress(40);
    // Questions and messages are not hidden behind the splash.
    const auto closeSplash = [this] {
        if (splash_)
            splash_->close();
    };

    // A database file that does not exist yet is made only when the user says so.
    const CreateQuestion mayCreate = [closeSplash](const QString& file) {
        closeSplash();
        return ui::dialogs::ask(nullptr, QStringLiteral("DİKKAT"), createQuestion(file), ui::Icon::Question);
    };
    opening_ = openSession(workingDir_, mayCreate);
    if (!opening_.fatal.isEmpty()) {
        closeSplash();
        ui::dialogs::message(nullptr, opening_.fatal);
        return false;
    }
    if (!opening_.session) {
        // The reason goes with the message, not only to the terminal.
        std::fprintf(stderr, "%s\n", qPrintable(opening_.connectError));
        closeSplash();
        ui::dialogs::message(nullptr, connectionFailure(opening_.connectError));
        ConnectionDialog dialog(opening_.settings);
        if (dialog.exec() == QDialog::Accepted) {
            connectWith(opening_, dialog.settings(workingDir_), mayCreate);
            if (!opening_.session)
                ui::dialogs::message(nullptr, connectionFailure(opening_.connectError));
        }
    }
    // The main window owns the grid print preview: every grid prints through
    // the report engine.
    ui::setGridPrinter([](QWidget* parent, const ui::GridPrintJob& job, bool preview) {
        reports::printGrid(parent, reports::gridTableOf(job), preview);
    });
    // Lists with a report template print through the one report object.
    ui::setReportPrinter([](QWidget* parent, const ui::ReportRequest& r) {
        reports::Report& report = reports::mudy();
        if (r.rows)
            report.datasets().setRows(r.owner, r.dataset, *r.rows);
        else
            report.datasets().define(r.owner, r.dataset, r.query, report.session());
        for (const ui::ReportDataset& more : r.more) {
            if (more.rows)
                report.datasets().setRows(r.owner, more.name, *more.rows);
            else
                report.datasets().define(r.owner, more.name, more.query, report.session());
        }
        report.reset();
        for (auto it = r.params.cbegin(); it != r.params.cend(); ++it)
            report.setParameter(it.key(), it.value());
        report.setCaller(r.owner);
        report.load(r.reportTemplate);
        reports::showPreview(parent, report);
    });
    if (opening_.setup)
        context_.setBranchCode(opening_.setup->sube);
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
    if (splash_)
        splash_->setProgress(100);
    return true;
}

bool Program::login()
{
    auto* login = ui::windows().get<UserloginFrm>(wn::userlogin_frm);
    login->setOnLogin([this](const QString& user) { main_->showForUser(user); });
    // The splash has done its work once the login window is up; it does not
    // linger behind it.
    if (splash_)
        QTimer::singleShot(0, splash_.data(), &QWidget::close);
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
        if (r.key.isEmpty()) {
            w->showWindow();
        } else {
            ui::OpenRequest request;
            request.mode = ui::OpenRequest::Mode::Edit;
            request.key = r.key;
            w->open(request);
        }
        // --tab N: the page of the window's (first) tab widget.
        if (r.tab >= 0)
            if (auto* tabs = w->findChild<QTabWidget*>())
                tabs->setCurrentIndex(r.tab);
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
