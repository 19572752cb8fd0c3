#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/row.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QPushButton;
class QWidget;

namespace ui {

// How a box reads and shows its column.
enum class FieldKind {
    Text,            // a line edit (also a look-up or safe text box): its text
    Number,          // a NumberBox: a double; null when empty, unreadable text kept as such
    Flag,            // a check box or radio button: checked when the stored value is 1
    FlagUnlessZero,  // checked unless the stored value is 0 ("0")
    Date,            // a DateBox
    Choice,          // an editable combo box: its text
    Time,            // a TimeBox: a QTime
};

// One box of a record window and the column it loads from and saves to.
struct RecordField {
    QString column;
    QWidget* box = nullptr;
    FieldKind kind = FieldKind::Text;
    QVariant initial;   // what clearing puts in (null: empty / unchecked)
    bool kept = false;  // clearing leaves the box as it is (a date that stays for the next entry)
};

// The buttons whose state follows the record: "&Kaydet" is enabled while no
// record is loaded, "&Değiştir", "&Sil" and "&Vazgeç" while one is. Any may be
// missing.
struct RecordButtons {
    QPushButton* post = nullptr;
    QPushButton* edit = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* cancel = nullptr;
};

// The four buttons of a record window, with their names (btnpost, btnedit,
// btndel, btncancel) and captions ("&Kaydet", "&Değiştir", "&Sil", "&Vazgeç").
RecordButtons makeRecordButtons(QWidget* parent, int minimumWidth = 0);

// Drives the boxes of a record window from one field table: clearing them,
// loading a row into them, collecting them as typed values (core::Record) and
// focusing the box of a refused column; and the states of the buttons. The
// window declares its fields once; the rules stay in the service.
class RecordEditor {
public:
    RecordEditor() = default;
    RecordEditor(QList<RecordField> fields, RecordButtons buttons = {});

    void setFields(QList<RecordField> fields) { fields_ = std::move(fields); }
    void setButtons(RecordButtons buttons) { buttons_ = buttons; }
    const QList<RecordField>& fields() const { return fields_; }

    // Every box back to its initial value; no record loaded ("new" state).
    void clear();
    // The boxes from a row (each field from its column, when the row has it);
    // the record `key` is loaded from now on.
    void load(const db::Row& row, const QVariant& key);
    // The state alone.
    void setLoaded(const QVariant& key);
    void setNew();
    bool isLoaded() const { return key_.isValid(); }
    QVariant key() const { return key_; }

    // What the boxes hold, typed.
    core::Record collect() const;
    // Puts the values of `columns` of a record into their boxes (what a save
    // will store, shown before it is stored).
    void show(const core::Record& record, const QStringList& columns);

    // Puts the cursor into the box of `column` (bringing its page forward);
    // false when no field has that column.
    bool focus(const QString& column) const;
    QWidget* box(const QString& column) const;
    // Shows a refusal (ui::showRefusal) and focuses its field.
    void refuse(QWidget* parent, const core::Refusal& refusal) const;
    // True when done; otherwise shows the refusal and returns false.
    bool accept(QWidget* parent, const core::Outcome& outcome) const;

private:
    void showState();

    QList<RecordField> fields_;
    RecordButtons buttons_;
    QVariant key_;
};

}  // namespace ui
