/*
 * Keeps one entry per window name plus a map from entry codes to names. Each window is created
 * lazily through its entry's factory in window(), which open and openCode both go through.
 * Creation order is recorded so destroyAll can delete the newest first.
 */
#include "ui/window_registry.h"

#include "ui/form_base.h"

#include <QDialog>

namespace ui {

WindowRegistry& windows()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::add(WindowEntry entry)
{
    // The codes of a replaced entry are dropped first, so a code the new entry no longer lists
    // stops opening it; a code listed by two names opens whichever registered last.
    if (const auto old = entries_.constFind(entry.name); old != entries_.cend())
        for (int code : old->codes)
            byCode_.remove(code);
    for (int code : entry.codes)
        byCode_.insert(code, entry.name);
    entries_.insert(entry.name, std::move(entry));
}

const WindowEntry* WindowRegistry::entry(const QString& name) const
{
    const auto it = entries_.constFind(name);
    return it == entries_.cend() ? nullptr : &*it;
}

QStringList WindowRegistry::names() const
{
    QStringList out = entries_.keys();
    out.sort();
    return out;
}

const WindowEntry* WindowRegistry::entryFor(int code) const
{
    const auto it = byCode_.constFind(code);
    return it == byCode_.cend() ? nullptr : entry(*it);
}

FormBase* WindowRegistry::window(const QString& name)
{
    // windows_ holds QPointer, so a window deleted elsewhere reads as null here and is created
    // again.
    if (FormBase* w = windows_.value(name))
        return w;
    const WindowEntry* e = entry(name);
    if (!e || !e->create || !context_)
        return nullptr;
    FormBase* w = e->create(*context_);
    w->setObjectName(name);
    windows_.insert(name, w);
    order_ << name;
    return w;
}

int WindowRegistry::open(const QString& name, const OpenRequest& request)
{
    FormBase* w = window(name);
    if (!w)
        return QDialog::Rejected;
    return w->open(request);
}

bool WindowRegistry::openCode(int code, QWidget* caller)
{
    const WindowEntry* e = entryFor(code);
    if (!e || !window(e->name))
        return false;
    OpenRequest request;
    request.modal = e->modal;
    request.caller = caller;
    // The dialog result of a modal window is dropped; true only says that a window exists for the
    // code.
    open(e->name, request);
    return true;
}

void WindowRegistry::destroyAll()
{
    // Newest first: a window may refer to one created before it.
    for (auto it = order_.crbegin(); it != order_.crend(); ++it)
        delete windows_.value(*it).data();
    windows_.clear();
    order_.clear();
}

void WindowRegistry::reset()
{
    destroyAll();
    entries_.clear();
    byCode_.clear();
}

}  // namespace ui
