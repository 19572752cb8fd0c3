/*
 * A modal picker of semi-finished goods used by the product recipe window. pickSemiFinished()
 * fetches the registered picker window, centres it over the caller's window when it is not already
 * showing, and pick() shows it modally and turns the row that is current when it closes into a
 * SemiFinishedPick. Every show reruns the query, sorts by name in descending order, returns the
 * cursor to the previously current good by URUN_ID and puts focus on the grid. Double-click, Enter
 * on the grid and the close button all close the window, and whatever row is current at that
 * moment is the choice.
 */
#include "recipes/yarimamulsec_frm.h"

#include "ui/data_grid.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace recipes {

namespace {

// Only the filter row is offered here; there are no search boxes, dataset or report template.
ui::ListSpec pickerSpec()
{
    return {.name = "grid",
            .title = "Yarımamul Seç",
            .query = &semiFinishedListQuery,
            .columns = {{.field = "KODU", .caption = "R.Kodu", .width = 150},
                        {.field = "ADI", .caption = "Reçete Adı", .width = 260},
                        {.field = "GRUP", .caption = "Grup", .width = 130},
                        {.field = "MALIYET", .caption = "Maliyet", .format = "#,##0.00", .width = 90}},
            .filterRow = true};
}

}  // namespace

YarimamulsecFrm::YarimamulsecFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent)
{
    setWindowTitle(QStringLiteral("Yarımamul Seç"));
    list_ = new ui::ListView(context, pickerSpec(), this);
    grid = list_->grid();
    btnexit = ui::makeButton(this, "btnexit", QStringLiteral("&Kapat"), 90);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnexit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    // A double-click makes the activated row current and closes; a negative position closes with
    // the current row unchanged.
    connect(grid, &ui::DataGrid::rowActivated, this, [this](int position) {
        if (position >= 0)
            grid->setCurrentPosition(position);
        close();
    });
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
    resize(720, 520);
}

std::optional<SemiFinishedPick> YarimamulsecFrm::pick()
{
    showModal();
    // The row read after showModal() returns is the choice; no row, or a row with an empty KODU,
    // gives nullopt.
    const auto row = grid->currentRow();
    if (!row || row->text(QStringLiteral("KODU")).isEmpty())
        return std::nullopt;
    return SemiFinishedPick::fromRow(*row);
}

void YarimamulsecFrm::refresh()
{
    // Kept before run() because the rerun replaces the rows; the sort is applied before locating
    // so the cursor lands in the sorted list.
    const auto current = grid->currentRow();
    list_->run();
    grid->sortBy(QStringLiteral("ADI"), Qt::DescendingOrder);
    if (current)
        grid->locate(QStringLiteral("URUN_ID"), current->value(QStringLiteral("URUN_ID")));
}

bool YarimamulsecFrm::previewKey(QKeyEvent* event)
{
    // Enter on the list picks the row, as a double-click does.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    // The keypad modifier is masked so Enter on the numeric keypad counts too; only when focus is
    // on the grid's view, so Enter in the filter row goes to the base handler.
    if (mods == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        focusWidget() == grid->view()) {
        close();
        return true;
    }
    return ui::FormBase::previewKey(event);
}

void YarimamulsecFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    refresh();
    // Focus goes to the grid so that Enter picks straight away.
    grid->view()->setFocus();
}

std::optional<SemiFinishedPick> pickSemiFinished(QWidget* parent)
{
    auto* picker = ui::windows().get<YarimamulsecFrm>(wn::yarimamulsec_frm);
    // No registered picker window means nothing can be picked.
    if (!picker)
        return std::nullopt;
    if (parent && !picker->isVisible())
        picker->move(parent->window()->geometry().center() - picker->rect().center());
    return picker->pick();
}

}  // namespace recipes
