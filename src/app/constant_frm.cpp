/*
 * A small fixed-size dialog that edits one stored number through AdminTools. showEvent loads the
 * number into the CONSTANT box when a session is open, and the Ok button's post saves what the box
 * holds and then accepts. A database error on either side is shown in an error dialog; on save,
 * the error keeps the dialog open.
 */
#include "app/constant_frm.h"

#include "app/admin_tools.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace app {

ConstantFrm::ConstantFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Constant Price"));
    // Title and close button only, with no minimize or maximize hints.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    CONSTANT = new ui::NumberBox(this);
    CONSTANT->setObjectName(QStringLiteral("CONSTANT"));
    btnok = new QPushButton(QStringLiteral("Ok"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    // Turned off so that Ok does not become the default button when it gains focus.
    btnok->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("CONSTANT"), this));
    row->addWidget(CONSTANT, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(btnok, 0, Qt::AlignRight);
    connect(btnok, &QPushButton::clicked, this, &ConstantFrm::post);

    setFixedSize(260, 100);
    // Centred once, in the constructor. The fixed size is set first, so rect() already has its
    // final 260x100 centre.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void ConstantFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Without a session nothing is loaded, and the box keeps whatever it held.
    if (!context_.hasSession())
        return;
    try {
        // No row yet: the box starts empty and "Ok" adds the row.
        if (const auto value = AdminTools(context_.session()).constant())
            CONSTANT->setValue(*value);
        else
            CONSTANT->clear();
    } catch (const db::Error& e) {
        // On a read error the box keeps its earlier content but is still focused below.
        ui::dialogs::error(this, e.text());
    }
    CONSTANT->setFocus();
    // Selecting everything lets a typed number replace the shown one.
    CONSTANT->selectAll();
}

void ConstantFrm::post()
{
    // The box takes digits and one point only: what it holds is a number, or
    // nothing (an emptied box empties the factor).
    try {
        AdminTools(context_.session()).saveConstant(CONSTANT->number());
    } catch (const db::Error& e) {
        // Returning before accept keeps the dialog open with the typed value, ready for another
        // try.
        ui::dialogs::error(this, e.text());
        return;
    }
    accept();
}

}  // namespace app
