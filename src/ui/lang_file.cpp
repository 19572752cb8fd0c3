/*
 * Reads a line-based INI language file into per-section tables and applies one window's section to
 * that window and its child widgets. `read` keeps each section twice: as a lower-cased lookup
 * table for `value`, and as the key/value pairs in file order for `applyTo`. `applyTo` strips the
 * window-name prefix from each key and uses `split` to break the rest into control name, property
 * and index. It finds the control by object name and passes the value to one of the `set*`
 * helpers. Each helper returns false when the widget type or the index does not fit, so such keys
 * change nothing and are not counted.
 */
#include "ui/lang_file.h"

#include "ui/data_grid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <optional>

namespace ui {

namespace {

bool absent(const QString& value)
{
    return value.isEmpty() || value == QLatin1String("fsdef");
}

// A page of a tab widget: its caption is the tab's text.
QTabWidget* tabOfPage(QWidget* w, int* index)
{
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tabs)
        *index = tabs->indexOf(w);
    return tabs && *index >= 0 ? tabs : nullptr;
}

// The tab-page check comes first, so a page that is also a button, label or group box gets its tab
// text changed, not its own text.
bool setCaption(QWidget* w, const QString& value)
{
    int page = -1;
    if (auto* tabs = tabOfPage(w, &page)) {
        tabs->setTabText(page, value);
        return true;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(value);
        return true;
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(value);
        return true;
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(value);
        return true;
    }
    return false;
}

// A non-editable combo box falls through to `setCaption`, which returns false for it unless it is
// a tab page.
bool setText(QWidget* w, const QString& value)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(value);
        return true;
    }
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) {
        c->setEditText(value);
        return true;
    }
    return setCaption(w, value);
}

// Selecting from the block start to its end and typing over it replaces line `n` but keeps the
// paragraph separator, so the line count stays the same. `n` is never negative here because the
// pattern in `split` only captures digits.
bool setLine(QWidget* w, int n, const QString& value)
{
    QTextDocument* doc = nullptr;
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        doc = p->document();
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        doc = t->document();
    if (!doc || n >= doc->blockCount())
        return false;
    QTextCursor cursor(doc->findBlockByNumber(n));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(value);
    return true;
}

// Indexes past the end are refused rather than appended. QComboBox is tested first, and a
// QTabWidget's own pages are reached through `setTabText`.
bool setItem(QWidget* w, int n, const QString& value)
{
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (n >= c->count())
            return false;
        c->setItemText(n, value);
        return true;
    }
    if (auto* l = qobject_cast<QListWidget*>(w)) {
        if (n >= l->count())
            return false;
        l->item(n)->setText(value);
        return true;
    }
    if (auto* t = qobject_cast<QTabWidget*>(w)) {
        if (n >= t->count())
            return false;
        t->setTabText(n, value);
        return true;
    }
    if (auto* b = qobject_cast<QTabBar*>(w)) {
        if (n >= b->count())
            return false;
        b->setTabText(n, value);
        return true;
    }
    return false;
}

// For a DataGrid, `n` is a position in `columns()`, but the caption is set by that column's field.
// Any other widget is treated as an item list.
bool setTitle(QWidget* w, int n, const QString& value)
{
    if (auto* g = qobject_cast<DataGrid*>(w)) {
        const QList<GridColumn> columns = g->columns();
        if (n >= columns.size())
            return false;
        g->setCaption(columns[n].field, value);
        return true;
    }
    return setItem(w, n, value);
}

// "name.lines[3]" -> ("name", "lines", 3); "name.Caption" -> ("name", "Caption", -1).
struct KeyParts {
    QString control;
    QString property;
    int index = -1;
};

// `(.+)` is greedy, so a control name containing dots keeps everything up to the last indexed
// property. ".EditLabel.Caption" is tried before ".Caption"; otherwise "box.EditLabel.Caption"
// would give the control "box.EditLabel". The size test keeps the control name non-empty. Property
// names are lower-cased for the comparisons in `applyTo`.
std::optional<KeyParts> split(const QString& rest)
{
    static const QRegularExpression indexed(QStringLiteral("^(.+)\\.(lines|items|strings|TitleCaptions)\\[(\\d+)\\]$"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (const auto m = indexed.match(rest); m.hasMatch())
        return KeyParts{m.captured(1), m.captured(2).toLower(), m.captured(3).toInt()};
    for (const char* p : {".EditLabel.Caption", ".Caption", ".Hint", ".Text"}) {
        const QString suffix = QString::fromLatin1(p);
        if (rest.endsWith(suffix, Qt::CaseInsensitive) && rest.size() > suffix.size())
            return KeyParts{rest.left(rest.size() - suffix.size()), suffix.mid(1).toLower(), -1};
    }
    return std::nullopt;
}

}  // namespace

LanguageFile LanguageFile::read(const QString& path)
{
    LanguageFile file;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return file;
    QString section;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        // Strips a leading byte-order mark. It is checked on every line, after trimming.
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines with no '=', lines starting with '=', and keys that come before the first
        // section header. The value runs from the first '=' to the end, so it may itself contain
        // '='.
        if (eq <= 0 || section.isEmpty())
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // For a duplicate key, `insert` keeps the last value for `value()`, while the ordered list
        // keeps both, so `applyTo` applies them in turn and the later one stays in effect.
        file.sections_[section].insert(key.toLower(), value);
        file.keysInOrder_[section].append({key, value});
    }
    return file;
}

QString LanguageFile::defaultPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lang.ini"));
}

QString LanguageFile::value(const QString& section, const QString& key) const
{
    const QString v = sections_.value(section.toLower()).value(key.toLower());
    return absent(v) ? QString() : v;
}

int LanguageFile::applyTo(QWidget* window, const QString& windowName) const
{
    if (!window)
        return 0;
    int applied = 0;
    const QString prefix = windowName + QLatin1Char('.');
    // The prefix is matched without case, but it is the window name plus '.', so keys for other
    // windows in the same section are skipped.
    for (const auto& [key, value] : keysInOrder_.value(windowName.toLower())) {
        if (absent(value) || !key.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString rest = key.mid(prefix.size());
        if (rest.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0) {
            window->setWindowTitle(value);
            ++applied;
            continue;
        }
        const auto parts = split(rest);
        if (!parts)
            continue;
        // `findChild` searches recursively and takes the first widget with that object name.
        auto* control = window->findChild<QWidget*>(parts->control);
        if (!control)
            continue;
        bool done = false;
        if (parts->property == QLatin1String("caption"))
            done = setCaption(control, value);
        else if (parts->property == QLatin1String("hint")) {
            control->setToolTip(value);
            done = true;
        } else if (parts->property == QLatin1String("text"))
            done = setText(control, value);
        else if (parts->property == QLatin1String("editlabel.caption")) {
            // Every label whose buddy is the control gets the text. The key counts once, and only
            // if at least one such label exists.
            for (QLabel* label : window->findChildren<QLabel*>())
                if (label->buddy() == control) {
                    label->setText(value);
                    done = true;
                }
        } else if (parts->property == QLatin1String("lines"))
            done = setLine(control, parts->index, value);
        else if (parts->property == QLatin1String("items") || parts->property == QLatin1String("strings"))
            done = setItem(control, parts->index, value);
        else if (parts->property == QLatin1String("titlecaptions"))
            done = setTitle(control, parts->index, value);
        if (done)
            ++applied;
    }
    return applied;
}

// Reads the file anew on every call.
int applyLanguageFile(QWidget* window, const QString& windowName)
{
    return LanguageFile::read(LanguageFile::defaultPath()).applyTo(window, windowName);
}

}  // namespace ui
