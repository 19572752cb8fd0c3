#pragma once

#include <QGridLayout>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <utility>

class QWidget;

namespace ui {

// A box of a record window: named after its component, with a length limit.
template <class Box>
Box* makeBox(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* box = new Box(parent);
    box->setObjectName(QString::fromLatin1(name));
    if constexpr (std::is_base_of_v<QLineEdit, Box>) {
        if (maxLength > 0)
            box->setMaxLength(maxLength);
    }
    return box;
}

// A command button named after its component; Enter on it does not press the
// window's default button.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int minimumWidth = 0);

// Captioned boxes laid out in columns, each caption left of its box: the
// field part of a record window.
using CaptionedBoxes = QList<std::pair<QString, QWidget*>>;
QGridLayout* captionedColumns(QWidget* parent, const QList<CaptionedBoxes>& columns);

// Makes Tab and Enter walk the widgets in this order.
void setTabOrder(const QList<QWidget*>& order);

}  // namespace ui
