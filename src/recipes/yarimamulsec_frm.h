#pragma once

#include "recipes/semi_finished.h"
#include "ui/app_context.h"
#include "ui/form_base.h"

#include <optional>

class QPushButton;

namespace ui {
class DataGrid;
class ListView;
}  // namespace ui

namespace recipes {

// "Yarımamul Seç": the semi-finished goods, newest last, in a filterable
// grid. The product recipe window opens it modally through
// pickSemiFinished() and takes the row that is current when it closes
// (double-click, Enter, Esc or "&Kapat").
class YarimamulsecFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit YarimamulsecFrm(ui::AppContext& context, QWidget* parent = nullptr);

    // Shows the picker modally; the good on the current row when it closes,
    // nullopt when the list shows none.
    std::optional<SemiFinishedPick> pick();
    // Reads the list again, keeping the current good.
    void refresh();

    ui::DataGrid* grid = nullptr;
    QPushButton* btnexit = nullptr;

protected:
    bool previewKey(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ui::ListView* list_ = nullptr;
};

// Opens the semi-finished picker modally over `parent` and returns the good
// picked; nullopt when nothing was (or no picker exists).
std::optional<SemiFinishedPick> pickSemiFinished(QWidget* parent);

}  // namespace recipes
