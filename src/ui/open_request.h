#pragma once

#include <QVariant>
#include <QVariantMap>

class QWidget;

namespace ui {

// How a caller opens a window: what for, which record, which filters.
struct OpenRequest {
    enum class Mode {
        Show,  // as the user opens it from the main window
        New,   // an empty record
        Edit,  // the record `key`, for changing it
        View,  // the record `key`, read only
        Pick,  // a picker: the caller wants a row back
    };
    Mode mode = Mode::Show;
    QVariant key;               // the record to load (Edit, View)
    QVariantMap filters;        // preset filters, by the window's filter names
    bool modal = false;         // show and wait until it closes
    QWidget* caller = nullptr;  // a modal window comes up centred over its caller
};

}  // namespace ui
