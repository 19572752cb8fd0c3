#pragma once

#include <QLineEdit>
#include <QString>
#include <QtTest>

// Typing as a user does, for window tests.
namespace testsupport {

// Key presses that type `text`, Turkish letters too (QTest::keyClicks takes Latin-1 only).
inline void keyText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Types into a box: focus, select all, erase, type.
inline void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    keyText(box, text);
}

}  // namespace testsupport
