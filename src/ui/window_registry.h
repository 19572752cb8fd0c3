#pragma once

#include "core/window_names.h"
#include "ui/app_context.h"
#include "ui/form_base.h"
#include "ui/open_request.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace ui {

// One window of the program: its name, the main window's entry codes that
// open it, whether those open it modally, and how it is made.
struct WindowEntry {
    QString name;
    QList<int> codes;
    bool modal = false;
    std::function<FormBase*(AppContext&)> create;
};

// The entry of a window class that is made from the run's context alone.
template <class Window>
WindowEntry windowEntry(const char* name, QList<int> codes = {}, bool modal = false)
{
    return {QString::fromLatin1(name), std::move(codes), modal,
            [](AppContext& context) -> FormBase* { return new Window(context); }};
}

// The windows of a run. Each window registers once (its subsystem's
// registerWindows() lists them) and is created on first use; that one
// instance lives for the rest of the run (closing only hides it). Callers open
// a window by its name (ui::wn) with a request, never by reaching into its
// controls.
class WindowRegistry {
public:
    void setContext(AppContext* context) { context_ = context; }
    AppContext* context() const { return context_; }

    // Registers a window; a second registration of a name replaces the first.
    void add(WindowEntry entry);
    bool knows(const QString& name) const { return entries_.contains(name); }
    const WindowEntry* entry(const QString& name) const;
    // The names of every registered window, sorted.
    QStringList names() const;
    // The window an entry code opens; null when no window of this
    // installation answers the code.
    const WindowEntry* entryFor(int code) const;

    // The window, created now if it does not exist yet; null for a name no
    // window registered (or before a context is set).
    FormBase* window(const QString& name);
    template <class T>
    T* get(const QString& name)
    {
        return qobject_cast<T*>(window(name));
    }
    // The window if it was created; never creates it.
    FormBase* existing(const QString& name) const { return windows_.value(name); }
    QStringList createdNames() const { return order_; }

    // Opens a window by name: hands it the request and shows it (modally when
    // the request says so). Returns the dialog result of a modal window, or
    // QDialog::Rejected when there is no such window.
    int open(const QString& name, const OpenRequest& request = {});
    // Opens the window of an entry code, modally when it registered so;
    // false when no window answers the code.
    bool openCode(int code, QWidget* caller = nullptr);

    // Deletes every window created so far (the end of a run, a test).
    void destroyAll();
    // Forgets the registrations too.
    void reset();

private:
    AppContext* context_ = nullptr;
    QHash<QString, WindowEntry> entries_;
    QHash<int, QString> byCode_;
    QHash<QString, QPointer<FormBase>> windows_;
    QStringList order_;
};

// The one registry of the run.
WindowRegistry& windows();

}  // namespace ui
