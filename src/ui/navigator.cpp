/*
 * Builds a row of small buttons for the requested navigator actions, in the given order, and
 * reports each click through the clicked signal with its Button value. faceOf gives each button
 * its object name, symbol and hint. setEditing switches between browsing, where every button but
 * post and cancel is enabled, and editing, where only those two are. attachTo instead enables
 * every button and routes the clicks to a DataGrid's actions.
 */
#include "ui/navigator.h"

#include "ui/data_grid.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace ui {

namespace {

struct Face {
    const char* name;
    const char* symbol;
    const char* hint;
};

// A value outside the switch gets an empty name, symbol and hint.
Face faceOf(Navigator::Button b)
{
    switch (b) {
        case Navigator::First:
            return {"nvFirst", "|◀", "İlk Kayıt"};
        case Navigator::Last:
            return {"nvLast", "▶|", "Son Kayıt"};
        case Navigator::Insert:
            return {"nvInsert", "+", "Ekle"};
        case Navigator::Delete:
            return {"nvDelete", "−", "Sil"};
        case Navigator::Edit:
            return {"nvEdit", "▲", "Düzenle"};
        case Navigator::Post:
            return {"nvPost", "✓", "Kaydet"};
        case Navigator::Cancel:
            return {"nvCancel", "✗", "Vazgeç"};
        case Navigator::Refresh:
            return {"nvRefresh", "⟳", "Yenile"};
    }
    return {"", "", ""};
}

}  // namespace

Navigator::Navigator(QWidget* parent, const QList<Button>& buttons) : QWidget(parent)
{
    setObjectName(QStringLiteral("navigator"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (Button b : buttons) {
        const Face f = faceOf(b);
        auto* button = new QPushButton(QString::fromUtf8(f.symbol), this);
        button->setObjectName(QString::fromLatin1(f.name));
        button->setToolTip(QString::fromUtf8(f.hint));
        button->setAccessibleName(QString::fromUtf8(f.hint));
        // Not an auto-default button, so Return in a dialog does not press a navigator button.
        button->setAutoDefault(false);
        button->setFixedWidth(30);
        layout->addWidget(button);
        buttons_.insert(b, button);
        connect(button, &QPushButton::clicked, this, [this, b] { Q_EMIT clicked(b); });
    }
    // The stretch keeps the buttons packed at the left.
    layout->addStretch();
    setEditing(false);
}

void Navigator::setEditing(bool on)
{
    editing_ = on;
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it) {
        const bool editButton = it.key() == Post || it.key() == Cancel;
        // With on true, Post and Cancel get on == true and are enabled while the rest are
        // disabled; with on false the states swap.
        it.value()->setEnabled(on == editButton);
    }
}

void Navigator::attachTo(DataGrid* grid, std::function<void()> refresh)
{
    // A grid edited in place: post and cancel act on the row being edited,
    // so every button stays usable.
    for (QPushButton* b : buttons_)
        b->setEnabled(true);
    // The grid is the context object, so the connection ends when the grid is destroyed; each call
    // to attachTo adds one more connection.
    connect(this, &Navigator::clicked, grid, [grid, refresh = std::move(refresh)](Button b) {
        switch (b) {
            case First:
                grid->setCurrentPosition(0);
                break;
            case Last:
                grid->setCurrentPosition(grid->rowCount() - 1);
                break;
            case Insert:
                grid->goToNewRow();
                break;
            case Delete:
                grid->askAndRemoveCurrent();
                break;
            case Edit:
                grid->setFocus();
                break;
            case Post:
                grid->commitEdit();
                break;
            case Cancel:
                grid->cancelEdit();
                break;
            case Refresh:
                // Refresh runs only when the pending edit commits, so reloading never throws away
                // a row that failed to post; an empty refresh function is skipped.
                if (grid->commitEdit() && refresh)
                    refresh();
                break;
        }
    });
}

}  // namespace ui
