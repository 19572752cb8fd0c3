#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/row.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ui {

// One column of a grid. Columns of the rows that no GridColumn names are kept
// as hidden columns (the column chooser can show them).
struct GridColumn {
    QString field;    // column name in the rows (case-insensitive)
    QString caption;  // header text; the field name when empty
    QString format;   // display format, see ui/format.h
    bool visible = true;
    bool editable = false;     // in-place editing (when the grid is not read-only)
    bool check = false;        // a 0/1 flag shown as a check box
    bool safeText = false;     // the editor refuses "%" and "'"
    bool masked = false;       // a secret: shown and edited as dots
    int width = 0;             // pixels; 0: from the caption and the first rows
    QStringList choices;       // a text column edited through a drop-down of these values
    // What the drop-down shows for each of `choices` (a name for a code);
    // the cell stores and shows the value itself. Empty: the values.
    QStringList choiceTexts;
    // A drop-down whose values are names of look-up rows (an account's name)
    // that several rows may share: `choiceKeys` holds each row's key, parallel
    // to `choices`, and picking one also writes its key into the column
    // `choiceKeyField` of the same row, so the row knows which one was picked.
    QStringList choiceKeys;
    QString choiceKeyField;
    Qt::Alignment alignment;   // default: numbers right, check boxes centred, text left
    bool signAllowed = false;  // a number column that takes a leading minus sign
    int maxLength = 0;         // characters the editor takes; 0: no limit of its own
    // A number column's bounds: a typed value beyond one becomes that bound,
    // as a spin box would have it.
    std::optional<double> minimum;
    std::optional<double> maximum;
};

enum class SummaryKind { Sum, Count, Avg, Min, Max };

// A footer or group summary under the column `field`.
struct GridSummary {
    QString field;
    SummaryKind kind = SummaryKind::Sum;
    QString format;       // display format ("Adet=0", ",0.00"); the column's format when empty
    QString sourceField;  // its column in the footer source row; `field` when empty
};

// Footer figures computed elsewhere, normally one SQL aggregate over the same
// statement as the rows: a row with one column per summary (named after the
// summary's sourceField, or its field).
using FooterSource = std::function<db::Row()>;

// One edited row, handed to the row writer when the user leaves the row.
struct RowEdit {
    enum class Kind { Update, Insert };
    Kind kind = Kind::Update;
    db::Row before;       // as read (all values null for an insert)
    db::Row after;        // as edited
    QStringList changed;  // fields the user changed

    // The user changed `field` (any case).
    bool changes(const QString& field) const
    {
        for (const QString& f : changed)
            if (f.compare(field, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    // The edited row's key as read; none for a row being added.
    std::optional<qint64> key(const QString& field) const
    {
        if (kind == Kind::Insert || !before.has(field) || before.isNull(field))
            return std::nullopt;
        return before.integer(field);
    }
};

// The values of `columns` in `row` as a record, as a row writer hands them to
// its service (a column the row lacks: empty).
inline core::Record recordOf(const db::Row& row, const QStringList& columns)
{
    core::Record r;
    for (const QString& c : columns)
        r.set(c, row.has(c) ? row.value(c) : QVariant());
    return r;
}

// What the row writer says about an edit.
struct EditResult {
    bool accepted = true;
    bool revert = false;               // when refused: drop the user's values
    QString message;                   // shown when refused (empty: nothing shown)
    std::optional<db::Row> stored;     // the row as it now stands (new keys, rounding); `after` when empty
    std::optional<core::Refusal> box;  // when refused: shown as this refusal (caption, icon) instead of `message`

    static EditResult ok(std::optional<db::Row> stored = std::nullopt)
    {
        return {true, false, {}, std::move(stored), std::nullopt};
    }
    // Keeps the user's values and the row so that they can be corrected (or
    // dropped with Esc).
    static EditResult refuse(const QString& message) { return {false, false, message, std::nullopt, std::nullopt}; }
    // Puts the row back as it was read.
    static EditResult refuseAndRevert(const QString& message)
    {
        return {false, true, message, std::nullopt, std::nullopt};
    }
    // A service's outcome: a refusal keeps the user on the row with its message.
    static EditResult of(const core::Outcome& outcome, std::optional<db::Row> stored = std::nullopt)
    {
        if (!outcome.ok())
            return refuse(outcome.message());
        return ok(std::move(stored));
    }
    // A service's outcome whose refusal is shown as the service words it: a
    // box with its own caption and icon where it asks for one.
    static EditResult asRefused(const core::Outcome& outcome, std::optional<db::Row> stored = std::nullopt)
    {
        if (!outcome.ok()) {
            EditResult r = refuse(outcome.message());
            r.box = outcome.refusal;
            return r;
        }
        return ok(std::move(stored));
    }
    // A service's outcome for a row written by its key: a refusal as the
    // service words it, otherwise the row as edited with the key the service
    // gave it (a new row's key comes from its insert).
    static EditResult saved(const RowEdit& edit, const core::Outcome& outcome, const QString& keyField)
    {
        if (!outcome.ok())
            return asRefused(outcome);
        return ok(edit.after.withValue(keyField, outcome.key));
    }
};

// Deletes a row the user asked to delete (Ctrl+Del): done, or refused with
// the reason (the row stays).
using RowRemover = std::function<core::Outcome(const db::Row&)>;

// The background of a row's cells as the window wants it (rows that need a
// look, such as a count that differs from the stock); none: the grid's own.
using RowColour = std::function<std::optional<QColor>(const db::Row& row)>;

// Writes an edited row back (an UPDATE or INSERT with bound values). A thrown
// db::Error is shown in the error box and keeps the edit, like a refusal.
using RowWriter = std::function<EditResult(const RowEdit&)>;

}  // namespace ui
