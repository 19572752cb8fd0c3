/*
 * Turns a core::Refusal into the dialog its style asks for, or into nothing at all when the
 * refusal is silent.
 */
#include "ui/refusals.h"

namespace ui {

void showRefusal(QWidget* parent, const core::Refusal& refusal)
{
    if (refusal.isSilent())  // a command that ends silently
        return;
    // Warning and Information both use dialogs::warn with the refusal's own caption and differ
    // only in icon; Message drops the caption.
    switch (refusal.style) {
        case core::Refusal::Style::Warning:
            dialogs::warn(parent, refusal.caption, refusal.message, Icon::Warning);
            break;
        case core::Refusal::Style::Information:
            dialogs::warn(parent, refusal.caption, refusal.message, Icon::Information);
            break;
        case core::Refusal::Style::Message:
            dialogs::message(parent, refusal.message);
            break;
    }
}

}  // namespace ui
