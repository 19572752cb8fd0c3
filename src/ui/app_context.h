#pragma once

#include "db/session.h"

#include <QString>
#include <functional>

namespace ui {

// What every window of a run shares: the one database session and the name of
// the user who logged in (held by the main window).
class AppContext {
public:
    db::Session& session() const { return *session_; }
    bool hasSession() const { return session_ != nullptr; }
    void setSession(db::Session* session) { session_ = session; }

    QString currentUser() const { return currentUser_ ? currentUser_() : QString(); }
    void setCurrentUserSource(std::function<QString()> source) { currentUser_ = std::move(source); }

    // The workstation's branch code (setup.INI line 8): "0" for the central
    // office, which sees every branch.
    QString branchCode() const { return branchCode_; }
    void setBranchCode(const QString& code) { branchCode_ = code; }

private:
    db::Session* session_ = nullptr;
    std::function<QString()> currentUser_;
    QString branchCode_ = QStringLiteral("0");
};

}  // namespace ui
