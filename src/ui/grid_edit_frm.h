#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"
#include "ui/grid_types.h"

#include <QPushButton>
#include <functional>
#include <utility>

namespace ui {

class DataGrid;
class Navigator;

// A window that is one grid of rows edited in place: what it shows, how a
// row is written, and what closing does with a row still being edited.
struct GridEditSpec {
    QString caption;    // the window's
    QString gridTitle;  // printouts and exports
    QList<GridColumn> columns;
    bool newRows = false;  // a new-row line at the bottom
    std::function<db::RowSet(db::Session&)> rows;
    RowWriter writer;
    // Deletes a row (Ctrl+Del on the grid); none: rows are not deleted here.
    RowRemover remover;
    enum class OnClose {
        Write,  // the row being edited is written; a refused one keeps the window open
        Drop,   // the row being edited is dropped
    };
    OnClose onClose = OnClose::Write;
    QSize size{420, 300};
    // Drop-down values of text columns, read each time the window shows
    // (the halls, the departments of the installation).
    QList<std::pair<QString, std::function<QStringList(db::Session&)>>> choices;
    // What the drop-down shows for each value of `choices` (a name beside a
    // code), read with them.
    QList<std::pair<QString, std::function<QStringList(db::Session&)>>> choiceTexts;
    bool filterRow = false;  // the filter row ("Filtrele") under the captions
    QString sortField;       // the column the rows are sorted by when shown; none: as read
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    QString closeCaption;  // a button under the grid that closes the window ("Kapat"); none when empty
    bool navigator = false;  // the navigator bar under the grid (first, last, insert, delete, edit, post, cancel, refresh)
    // The keys of a keyed drop-down's rows (GridColumn::choiceKeys), read
    // with its values.
    QList<std::pair<QString, std::function<QStringList(db::Session&)>>> choiceKeys;
    // Buttons under the grid that show other rows ("Tümü": every row instead
    // of today's) until the window is shown again.
    struct Command {
        QString name;     // the button's object name
        QString caption;
        std::function<db::RowSet(db::Session&)> rows;
    };
    QList<Command> commands;
};

// Reads its rows when shown; Enter moves to the next cell, posting the cell
// (and the row when it moves on).
class GridEditFrm : public FormBase {
    Q_OBJECT
public:
    GridEditFrm(AppContext& context, GridEditSpec spec, QWidget* parent = nullptr);

    void reload();

    DataGrid* grid = nullptr;
    QPushButton* btnclose = nullptr;  // with a closeCaption
    QList<QPushButton*> commandButtons;  // one per declared command, in their order
    Navigator* navigator = nullptr;  // with `navigator`

protected:
    AppContext& context() const { return context_; }
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    AppContext& context_;
    GridEditSpec spec_;
    std::function<db::RowSet(db::Session&)> shown_;  // the rows on show: the window's own or a command's
};

}  // namespace ui
