/*
 * Puts one code list in an editable grid with Kaydet, Vazgeç, Sil and Yenile buttons above it. The
 * grid hands each row it commits to write(), which saves it through CodeListService. write()
 * returns the stored row with its key (and, for the group lists, its STOK value) filled in, or the
 * refusal message. reload() needs an open session and replaces the rows with a fresh read. The
 * buttons call post(), cancel(), removeCurrent() and reload(), and setChoices() swaps the
 * drop-down values of one column.
 */
#include "inventory/code_list_grid.h"

#include "ui/data_grid.h"
#include "ui/refusals.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace inventory {

namespace {

// The row's values under the list's own column names (the rows may carry them
// in lower case).
QVariantMap editableValues(CodeList list, const db::Row& row)
{
    // Every column that columns() names is in the map; one the row lacks maps to a null QVariant,
    // which save() stores as null text, or as 0 for a flag.
    QVariantMap out;
    for (const QString& c : CodeListService::columns(list))
        out.insert(c, row.has(c) ? row.value(c) : QVariant());
    return out;
}

}  // namespace

CodeListGrid::CodeListGrid(ui::AppContext& context, CodeList list, const QList<ui::GridColumn>& columns,
                           QWidget* parent)
    : QWidget(parent), context_(context), list_(list)
{
    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setColumns(columns);
    grid->setReadOnly(false);
    grid->setNewRowAllowed(true);
    grid->setEnterMovesToNextCell(true);
    // Each row the grid commits goes through write(), so a save refusal reaches the grid as an
    // EditResult and is not shown from here.
    grid->setRowWriter([this](const ui::RowEdit& edit) { return write(edit); });

    btnpost = new QPushButton(QStringLiteral("Kaydet"), this);
    btnpost->setObjectName(QStringLiteral("btnpost"));
    btncancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    btndel = new QPushButton(QStringLiteral("Sil"), this);
    btndel->setObjectName(QStringLiteral("btndel"));
    btnrefresh = new QPushButton(QStringLiteral("Yenile"), this);
    btnrefresh->setObjectName(QStringLiteral("btnrefresh"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnpost, btncancel, btndel, btnrefresh}) {
        // With auto-default off, Enter inside a dialog does not press one of these buttons while
        // the grid uses Enter to move between cells.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(grid, 1);

    connect(btnpost, &QPushButton::clicked, this, &CodeListGrid::post);
    connect(btncancel, &QPushButton::clicked, this, &CodeListGrid::cancel);
    connect(btndel, &QPushButton::clicked, this, &CodeListGrid::removeCurrent);
    connect(btnrefresh, &QPushButton::clicked, this, &CodeListGrid::reload);
}

void CodeListGrid::reload()
{
    // Without a session there is nothing to read, and the grid keeps its rows.
    if (!context_.hasSession())
        return;
    // Any unsaved edit is thrown away first; Yenile does not save it.
    grid->cancelEdit();
    ui::guarded(this, [&] { grid->setRows(CodeListService(context_.session()).rows(list_)); });
}

bool CodeListGrid::post()
{
    return grid->commitEdit();
}

void CodeListGrid::cancel()
{
    grid->cancelEdit();
}

bool CodeListGrid::removeCurrent()
{
    if (grid->hasPendingEdit()) {
        // A row not written yet is simply dropped.
        grid->cancelEdit();
        return true;
    }
    const int position = grid->currentPosition();
    const auto row = grid->currentRow();
    // With no current row there is nothing to delete, and false is returned.
    if (position < 0 || !row)
        return false;
    // A code that cards or ledger rows still use is refused with the count.
    core::Outcome result;
    // When guarded reports a failure, or the service refuses, the grid row stays where it is.
    if (!ui::guarded(this, [&] { result = CodeListService(context_.session()).remove(list_, *row); }))
        return false;
    if (!result.ok()) {
        ui::showRefusal(this, *result.refusal);
        return false;
    }
    // The row leaves the grid only after the database delete, at the position read before the
    // call.
    grid->removeRow(position);
    return true;
}

void CodeListGrid::setChoices(const QString& field, const QStringList& values)
{
    // The field is matched without letter case, and every matching column gets the values; the
    // column list is copied, changed and set back whole.
    QList<ui::GridColumn> columns = grid->columns();
    for (auto& c : columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            c.choices = values;
    grid->setColumns(columns);
}

ui::EditResult CodeListGrid::write(const ui::RowEdit& edit)
{
    const bool insert = edit.kind == ui::RowEdit::Kind::Insert;
    // An insert has no earlier row, so save() inserts; otherwise the row as it was read gives the
    // key to update.
    const std::optional<db::Row> before = insert ? std::nullopt : std::optional(edit.before);
    const core::Outcome r = CodeListService(context_.session()).save(list_, before, editableValues(list_, edit.after));
    // On a refusal (a text too long, a name taken) nothing was written, and the grid gets the
    // message.
    if (!r.ok())
        return ui::EditResult::refuse(r.refusal->message);
    // The edited row goes back with its key cell set to the key save() returned, so a new row gets
    // its database key; a row without column information goes back as edited.
    db::Row stored = edit.after;
    const QString key = CodeListService::keyColumn(list_);
    if (!key.isEmpty() && stored.columns()) {
        if (const int i = stored.columns()->indexOf(key); i >= 0)
            stored.values()[i] = r.key;
    }
    // Group rows get the STOK value save() wrote for their list, 1 for stock groups and 0 for
    // product groups, when the row has that column.
    if (list_ == CodeList::StockGroups || list_ == CodeList::ProductGroups) {
        if (const int i = stored.columns() ? stored.columns()->indexOf(QStringLiteral("STOK")) : -1; i >= 0)
            stored.values()[i] = list_ == CodeList::StockGroups ? 1 : 0;
    }
    return ui::EditResult::ok(stored);
}

}  // namespace inventory
