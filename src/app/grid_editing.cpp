/*
 * Small helpers for grid row edits: testing whether a field was among the edited ones, reading a
 * row's integer key, setting one field in a copied row and turning a CheckResult into the grid's
 * EditResult.
 */
#include "app/grid_editing.h"

namespace app {

bool fieldChanged(const ui::RowEdit& edit, const QString& field)
{
    // The comparison ignores case, so "TARIH" matches "tarih".
    for (const QString& f : edit.changed)
        if (f.compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<qint64> rowKey(const db::Row& row, const QString& field)
{
    // A missing column and a null value both give nullopt.
    if (!row.has(field) || row.isNull(field))
        return std::nullopt;
    return row.integer(field);
}

db::Row withValue(db::Row row, const QString& field, const QVariant& value)
{
    // A row with no column list, or with an unknown field, comes back unchanged.
    const int i = row.columns() ? row.columns()->indexOf(field) : -1;
    if (i >= 0 && i < row.size())
        row.values()[i] = value;
    return row;
}

ui::EditResult editResult(const CheckResult& check, std::optional<db::Row> stored)
{
    // A failed check refuses with its message, and the stored row is dropped.
    if (!check.ok())
        return ui::EditResult::refuse(check.message);
    return ui::EditResult::ok(std::move(stored));
}

}  // namespace app
