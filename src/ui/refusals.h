#pragma once

#include "core/outcome.h"
#include "db/error.h"
#include "ui/dialogs.h"

class QWidget;

namespace ui {

// Shows why a command wrote nothing, the way the window's messages look: a
// plain message, or a box with its own caption and icon. A silent refusal
// (no message: a command that just ends, as an empty quantity does) shows nothing.
void showRefusal(QWidget* parent, const core::Refusal& refusal);

// Runs a handler's database work; a database error shows in the standard
// error box and ends the handler (false).
template <class Work>
bool guarded(QWidget* parent, Work&& work)
{
    try {
        work();
        return true;
    } catch (const db::Error& e) {
        dialogs::error(parent, e.text());
        return false;
    }
}

}  // namespace ui
