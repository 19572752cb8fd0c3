/*
 * Builds record-window parts: named buttons, a grid of captioned box columns and a chained tab
 * order.
 */
#include "ui/form_layout.h"

#include <QLabel>
#include <QWidget>

namespace ui {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int minimumWidth)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    if (minimumWidth > 0)
        b->setMinimumWidth(minimumWidth);
    return b;
}

QGridLayout* captionedColumns(QWidget* parent, const QList<CaptionedBoxes>& columns)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    int column = 0;
    for (const CaptionedBoxes& boxes : columns) {
        int row = 0;
        // Each column takes two grid columns, caption then box: a second column lands in grid
        // columns 2 and 3; an empty caption leaves its cell blank, but the box keeps its row.
        for (const auto& [caption, box] : boxes) {
            if (!caption.isEmpty())
                grid->addWidget(new QLabel(caption, parent), row, column);
            grid->addWidget(box, row, column + 1);
            ++row;
        }
        column += 2;
    }
    return grid;
}

void setTabOrder(const QList<QWidget*>& order)
{
    // {a, b, c} links a to b and b to c; fewer than two widgets change nothing.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace ui
