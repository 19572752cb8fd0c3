/*
 * Binds a list of record fields, each a column, a kind and an edit box, to those boxes and keeps a
 * form's post, edit, delete and cancel buttons in step with its state. put writes a value into a
 * box according to the field's kind and take reads it back; either one passes over a box of
 * another widget type. clear and load fill the boxes through put, and collect gathers every field
 * into a core::Record through take. clear ends in setNew and load in setLoaded, and showState then
 * enables the buttons from the stored key. refuse and accept show a core refusal and move focus to
 * the refused field's box.
 */
#include "ui/record_editor.h"

#include "db/values.h"

#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/refusals.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace ui {

namespace {

// A radio button of an exclusive group cannot be unchecked alone.
void setChecked(QAbstractButton* button, bool on)
{
    // Exclusivity is switched off only for an uncheck and restored right after; checking needs no
    // change.
    QButtonGroup* group = button->group();
    const bool exclusive = group && group->exclusive();
    if (exclusive && !on)
        group->setExclusive(false);
    button->setChecked(on);
    if (exclusive && !on)
        group->setExclusive(true);
}

// With unlessZero every value but the text "0" counts as set, so "" and "5" are true. Otherwise a
// string is true only when it is "1" or "true" in any case ("yes" is false), and other values are
// true when nonzero as a number.
bool storedFlag(const QVariant& v, bool unlessZero)
{
    if (unlessZero)
        return v.toString().trimmed() != QLatin1String("0");
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed() == QLatin1String("1") ||
               v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return v.toLongLong() != 0;
}

// Writes the value into the field's box by kind; a box of another widget type than the kind
// expects is left untouched.
void put(const RecordField& f, const QVariant& value)
{
    switch (f.kind) {
        case FieldKind::Text:
            if (auto* box = qobject_cast<QLineEdit*>(f.box))
                box->setText(value.toString());
            break;
        case FieldKind::Number:
            if (auto* box = qobject_cast<NumberBox*>(f.box)) {
                // A null value empties the number box rather than showing 0.
                if (value.isNull())
                    box->clear();
                else
                    box->setValue(value.toDouble());
            } else if (auto* line = qobject_cast<QLineEdit*>(f.box)) {
                line->setText(value.toString());
            }
            break;
        case FieldKind::Flag:
        case FieldKind::FlagUnlessZero:
            if (auto* box = qobject_cast<QAbstractButton*>(f.box))
                setChecked(box, value.isNull() ? false : storedFlag(value, f.kind == FieldKind::FlagUnlessZero));
            break;
        case FieldKind::Date:
            if (auto* box = qobject_cast<DateBox*>(f.box))
                // A stored date-time (ISO text on SQLite, a timestamp on PostgreSQL) or a typed date.
                box->setValue(value.typeId() == QMetaType::QDate ? value.toDate() : db::fromDb(value).date());
            break;
        case FieldKind::Choice:
            if (auto* box = qobject_cast<QComboBox*>(f.box)) {
                // A null value removes the current selection; setEditText then writes the value's
                // text, which is empty for null.
                if (value.isNull())
                    box->setCurrentIndex(-1);
                box->setEditText(value.toString());
            }
            break;
        case FieldKind::Time:
            if (auto* box = qobject_cast<TimeBox*>(f.box))
                box->setTime(value.typeId() == QMetaType::QTime ? value.toTime()
                                                                : QTime::fromString(value.toString(), "HH:mm:ss"));
            break;
    }
}

// Reads the box by kind; when the box is not of the expected type, it gives that kind's empty
// value: an empty string, false, or an invalid date or time.
QVariant take(const RecordField& f)
{
    switch (f.kind) {
        case FieldKind::Text:
            if (auto* box = qobject_cast<QLineEdit*>(f.box))
                return box->text();
            return QString();
        case FieldKind::Number: {
            const auto* box = qobject_cast<QLineEdit*>(f.box);
            // A box that is not a QLineEdit gives typedNumber an empty text.
            return core::typedNumber(box ? box->text() : QString());
        }
        case FieldKind::Flag:
        case FieldKind::FlagUnlessZero:
            if (auto* box = qobject_cast<QAbstractButton*>(f.box))
                return box->isChecked();
            return false;
        case FieldKind::Date:
            if (auto* box = qobject_cast<DateBox*>(f.box))
                return box->value();
            return QDate();
        case FieldKind::Choice:
            if (auto* box = qobject_cast<QComboBox*>(f.box))
                return box->currentText();
            return QString();
        case FieldKind::Time:
            if (auto* box = qobject_cast<TimeBox*>(f.box))
                return box->time();
            return QTime();
    }
    return {};
}

}  // namespace

// The four buttons in the order post, edit, delete, cancel; the & in each caption gives its Alt
// shortcut.
RecordButtons makeRecordButtons(QWidget* parent, int minimumWidth)
{
    return {makeButton(parent, "btnpost", QStringLiteral("&Kaydet"), minimumWidth),
            makeButton(parent, "btnedit", QStringLiteral("&Değiştir"), minimumWidth),
            makeButton(parent, "btndel", QStringLiteral("&Sil"), minimumWidth),
            makeButton(parent, "btncancel", QStringLiteral("&Vazgeç"), minimumWidth)};
}

RecordEditor::RecordEditor(QList<RecordField> fields, RecordButtons buttons)
    : fields_(std::move(fields)), buttons_(buttons)
{
}

void RecordEditor::clear()
{
    for (const RecordField& f : std::as_const(fields_)) {
        // A kept field holds its value across clear.
        if (f.kept)
            continue;
        if (f.kind == FieldKind::Number && f.initial.isValid()) {
            // An initial number shows as typed ("0", "8").
            if (auto* box = qobject_cast<QLineEdit*>(f.box))
                box->setText(f.initial.toString());
            continue;
        }
        // An invalid initial value goes down put's null paths: number cleared, flag unchecked,
        // choice emptied.
        put(f, f.initial);
    }
    setNew();
}

void RecordEditor::load(const db::Row& row, const QVariant& key)
{
    for (const RecordField& f : std::as_const(fields_)) {
        // A column the row lacks leaves its box as it is, so a partial row updates only its own
        // fields.
        if (!row.has(f.column))
            continue;
        QVariant v = row.value(f.column);
        if (f.kind == FieldKind::Number && v.isNull())
            v = 0.0;  // a number the database left empty shows as 0
        // The date is read through row.date rather than as the raw column value.
        if (f.kind == FieldKind::Date)
            v = row.date(f.column);
        // A null column of this kind loads as "1", so its box shows checked.
        if (f.kind == FieldKind::FlagUnlessZero && v.isNull())
            v = QStringLiteral("1");
        put(f, v);
    }
    setLoaded(key);
}

void RecordEditor::setLoaded(const QVariant& key)
{
    // An invalid key is stored as true, so key_ is valid after every load; only setNew leaves it
    // invalid.
    key_ = key.isValid() ? key : QVariant(true);
    showState();
}

void RecordEditor::setNew()
{
    key_ = QVariant();
    showState();
}

void RecordEditor::showState()
{
    const bool loaded = isLoaded();
    // A new record enables only post; a loaded one disables post and enables edit, delete and
    // cancel; buttons not given are skipped.
    if (buttons_.post)
        buttons_.post->setEnabled(!loaded);
    for (QPushButton* b : {buttons_.edit, buttons_.remove, buttons_.cancel})
        if (b)
            b->setEnabled(loaded);
}

core::Record RecordEditor::collect() const
{
    core::Record record;
    // Every field is taken, kept ones included.
    for (const RecordField& f : fields_)
        record.set(f.column, take(f));
    return record;
}

void RecordEditor::show(const core::Record& record, const QStringList& columns)
{
    for (const RecordField& f : std::as_const(fields_))
        if (columns.contains(f.column))
            put(f, record.value(f.column));
}

QWidget* RecordEditor::box(const QString& column) const
{
    // Columns are matched case-insensitively; the first matching field wins, and nullptr means no
    // field has that column.
    for (const RecordField& f : fields_)
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return f.box;
    return nullptr;
}

bool RecordEditor::focus(const QString& column) const
{
    QWidget* target = box(column);
    if (!target)
        return false;
    // Bring forward every page (tab or stack) the box sits on.
    for (QWidget* w = target; w && !w->isWindow(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
    target->setFocus();
    return true;
}

void RecordEditor::refuse(QWidget* parent, const core::Refusal& refusal) const
{
    showRefusal(parent, refusal);
    // Focus follows the message; a refusal whose field has no box gets no focus move.
    focus(refusal.field);
}

bool RecordEditor::accept(QWidget* parent, const core::Outcome& outcome) const
{
    if (outcome.ok())
        return true;
    refuse(parent, *outcome.refusal);
    return false;
}

}  // namespace ui
