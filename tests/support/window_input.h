#pragma once

// Real input for window tests: typing (Turkish letters included), picking in
// a look-up box, typing into a grid cell, double-clicking a grid row, and a
// guard that closes a modal window whose scripted steps failed to.
#include "ui/data_grid.h"
#include "ui/grid_model.h"
#include "ui/lookup_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <functional>

namespace testsupport {

// Types text that may hold non-ASCII letters (QTest::keyClicks knows ASCII only).
inline void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Key presses that each carry their letter as text and no key code.
inline void keyText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Types into a box: focus, select all, erase, then the letters as text.
inline void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    keyText(box, text);
}

// Types into a box and leaves it with Enter (the window moves the focus on).
inline void typeAndLeave(QWidget* box, const QString& text)
{
    box->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    typeText(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Replaces a box's text by typing.
inline void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    typeText(box, text);
}

// A key pressed on the keyboard: it goes to the control with the focus.
inline void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus ? focus : window, key, modifiers);
}

// Types into a look-up box and picks the `nth` row (from 1) the list offers.
inline void pickIn(ui::LookupBox* box, const QString& text, int nth = 1)
{
    box->setFocus();
    box->selectAll();
    typeText(box, text);
    QTRY_VERIFY(box->popup()->isVisible());
    if (!box->popup()->currentIndex().isValid())
        QTest::keyClick(box->popup(), Qt::Key_Down);
    for (int i = 1; i < nth; ++i)
        QTest::keyClick(box->popup(), Qt::Key_Down);
    QTest::keyClick(box->popup(), Qt::Key_Return);
    QVERIFY(box->row());
}

// Types a value into a cell of the grid and leaves the editor with Enter.
inline void editCell(ui::DataGrid* grid, int position, const QString& field, const QString& typed)
{
    QTreeView* view = grid->view();
    int column = -1;
    const auto columns = grid->columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].field == field)
            column = c;
    QVERIFY(column >= 0);
    QVERIFY(grid->setCurrentPosition(position));
    view->setCurrentIndex(view->currentIndex().siblingAtColumn(column));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);  // opens the editor
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != view);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view));
}

inline void doubleClick(ui::DataGrid* grid, int position)
{
    const QRect r = grid->view()->visualRect(grid->model()->indexAt(position, 0));
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, {}, r.center());
}

// Opens the editor of a cell (F2) of a row, or of the new-row line for
// position -1, types `text` over it and leaves the cell with Tab.
inline void typeIntoCell(ui::DataGrid* grid, int position, const QString& field, const QString& text)
{
    const int column = grid->model()->columnOf(field);
    QTreeView* view = grid->view();
    grid->window()->activateWindow();
    QTRY_VERIFY(grid->window()->isActiveWindow());
    view->setCurrentIndex(position < 0 ? grid->model()->newRowIndex(column) : grid->model()->indexAt(position, column));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != view);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->selectAll();
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Tab);
}

// Ctrl+Del on a row (the grid asks first).
inline void ctrlDelete(ui::DataGrid* grid, int position)
{
    QVERIFY(grid->setCurrentPosition(position));
    grid->view()->setFocus();
    QTest::keyClick(grid->view(), Qt::Key_Delete, Qt::ControlModifier);
}

// A column's texts as shown, in the order shown.
inline QStringList columnTexts(ui::DataGrid* grid, const QString& field)
{
    QStringList out;
    for (int i = 0; i < grid->rowCount(); ++i)
        out << grid->textAt(i, field);
    return out;
}

// Runs `work` once `window` is on show (a modal window that a click opens
// after work of its own).
inline void whenShown(QWidget* window, std::function<void()> work)
{
    auto* timer = new QTimer(window);
    QObject::connect(timer, &QTimer::timeout, window, [timer, window, work] {
        if (!window->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        work();
    });
    timer->start(20);
}

class ModalGuard {
public:
    explicit ModalGuard(QWidget* window)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, window, &QWidget::close);
        timer_.start(20000);
    }

private:
    QTimer timer_;
};

}  // namespace testsupport
