#pragma once

#include <QHash>
#include <QString>

class QWidget;

namespace ui {

// Translated control texts of a window, read from an INI file ("lang.ini" in
// the program's folder) with one section per window named after it. Keys
// name the window, a control (by object name) and what to change:
//
//   costwaste_frm.Caption                      the window's caption
//   costwaste_frm.btn1.Caption | .Hint | .Text a control's caption, tool tip or text
//   costwaste_frm.box.EditLabel.Caption        the label of a box (the label whose buddy it is)
//   costwaste_frm.memo.lines[0]                line 0 of a multi-line text
//   costwaste_frm.combo.items[1]               item 1 of a combo box, list or tab widget
//   costwaste_frm.list.strings[1]              entry 1 of a list of texts
//   costwaste_frm.grid.TitleCaptions[2]        column caption 2 of a grid, page 2 of a tab widget
//
// An empty value and the value "fsdef" leave the text as it is, and so does a
// key whose control, property or index the window does not have: indexes run
// over what the control holds, nothing is added.
class LanguageFile {
public:
    // Reads the whole file (UTF-8); a missing or unreadable file is empty.
    static LanguageFile read(const QString& path);
    // "lang.ini" in the program's folder.
    static QString defaultPath();

    bool isEmpty() const { return sections_.isEmpty(); }
    // A key's value in a section (names compared without case); empty when
    // absent, empty or "fsdef".
    QString value(const QString& section, const QString& key) const;

    // Applies the window's section to the window and the controls it owns;
    // returns how many texts changed.
    int applyTo(QWidget* window, const QString& windowName) const;

private:
    QHash<QString, QHash<QString, QString>> sections_;                // lower-case names
    QHash<QString, QList<std::pair<QString, QString>>> keysInOrder_;  // section -> keys as written
};

// What a window does when it is made: applies "lang.ini" when there is one.
int applyLanguageFile(QWidget* window, const QString& windowName);

}  // namespace ui
