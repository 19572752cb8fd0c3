#pragma once

// The stage of a window test: a fresh database, the run's context with a
// user, the scripted dialog driver, and the report printer's requests caught
// instead of shown.
#include "test_db.h"
#include "ui/app_context.h"
#include "ui/dialogs.h"
#include "ui/list_view.h"
#include "ui/window_registry.h"

#include <QObject>
#include <memory>

namespace testsupport {

// The text of the last message the scripted driver was asked to show.
inline QString lastShown(const ui::ScriptedDialogDriver* d)
{
    return d->shown.isEmpty() ? QString() : d->shown.last().text;
}

class WindowTest : public QObject {
protected:
    void startWindows(const QString& user)
    {
        db_ = TestDatabase::fresh();
        context_.setSession(&db_->session());
        context_.setCurrentUserSource([user] { return user; });
        auto driver = std::make_unique<ui::ScriptedDialogDriver>();
        dialogs_ = driver.get();
        ui::setDialogDriver(std::move(driver));
        printed_.clear();
        ui::setReportPrinter([this](QWidget*, const ui::ReportRequest& r) { printed_ << r; });
    }

    void stopWindows()
    {
        ui::windows().reset();
        ui::setReportPrinter({});
        ui::setDialogDriver(std::make_unique<ui::WidgetDialogDriver>());
        context_.setSession(nullptr);
        db_.reset();
    }

    std::unique_ptr<TestDatabase> db_;
    ui::ScriptedDialogDriver* dialogs_ = nullptr;
    ui::AppContext context_;
    QList<ui::ReportRequest> printed_;
};

}  // namespace testsupport
