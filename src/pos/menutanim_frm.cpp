/*
 * A three-grid form for hall menus built on MenuService. The top grid lists every menu row, the
 * left panel lists the groups of the top grid's current hall, and the right panel lists the
 * products of the left panel's current group. Moving the current row in the top grid reloads the
 * left grid, which in turn reloads the right one, so reload, reloadGroups and reloadProducts form
 * a chain. Position edits in the left grid and the left reset button also copy the new articel_id
 * into the matching top-grid rows, so no full reload is needed. Every database step uses a fresh
 * MenuService over context_.session().
 */
#include "pos/menutanim_frm.h"

#include "pos/menus.h"
#include "ui/data_grid.h"
#include "ui/form_layout.h"
#include "ui/refusals.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace pos {

namespace {

// The choice lists default to empty so the constructor can lay out the grid before any session
// exists; reload rebuilds the columns with the looked-up halls, groups and departments. articel_id
// is shown here but is not editable; it changes only through the left panel.
QList<ui::GridColumn> menuColumns(const QStringList& halls = {}, const QStringList& groups = {},
                                  const QStringList& departments = {})
{
    return {{.field = "articel_id", .caption = "Sıra No", .format = "0", .width = 70},
            {.field = "hall_name", .caption = "Salon Adı", .editable = true, .width = 200, .choices = halls},
            {.field = "GRUP", .caption = "Grup", .editable = true, .width = 220, .choices = groups},
            {.field = "DEPARTMENT", .caption = "Departman", .editable = true, .width = 180, .choices = departments}};
}

// Wraps a grid in a titled box with its button on a row below, held to the left by the trailing
// stretch; the grid takes all extra height.
QWidget* panel(QWidget* parent, const QString& title, ui::DataGrid* grid, QPushButton* button)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    return box;
}

}  // namespace

MenutanimFrm::MenutanimFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setObjectName(QStringLiteral("menutanim_frm"));
    setWindowTitle(QStringLiteral("Menü Tanımları"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setTitle(QStringLiteral("Menü Tanımları"));
    grid->setColumns(menuColumns());
    grid->setFilterRowVisible(true);
    grid->setReadOnly(false);
    grid->setNewRowAllowed(true);
    grid->setEnterMovesToNextCell(true);
    // Only hall_name, GRUP and DEPARTMENT are passed on. The key comes from the edit's D_ID, which
    // is empty for a new row, so saveMenuRow chooses between insert and update.
    grid->setRowWriter([this](const ui::RowEdit& edit) {
        core::Record row;
        for (const char* c : {"hall_name", "GRUP", "DEPARTMENT"})
            row.set(QString::fromLatin1(c), edit.after.text(QString::fromLatin1(c)));
        const core::Outcome r = MenuService(context_.session()).saveMenuRow(edit.key(QStringLiteral("D_ID")), row);
        ui::EditResult result = ui::EditResult::saved(edit, r, QStringLiteral("D_ID"));
        // A newly inserted row is given articel_id 0 in the grid, the same value the insert
        // writes, so its position column is not left blank.
        if (r.ok() && edit.kind == ui::RowEdit::Kind::Insert && result.stored)
            result.stored = result.stored->withValue(QStringLiteral("articel_id"), 0);
        return result;
    });
    // The remover reports done once the delete statement has run.
    grid->setRowRemover([this](const db::Row& row) {
        MenuService(context_.session()).removeMenuRow(row.integer(QStringLiteral("D_ID")));
        return core::Outcome::done();
    });

    groupGrid = new ui::DataGrid(this);
    groupGrid->setObjectName(QStringLiteral("groupGrid"));
    groupGrid->setTitle(QStringLiteral("Menü Grupları"));
    groupGrid->setColumns({{.field = "GRUP", .caption = "Grup", .width = 240},
                           {.field = "articel_id", .caption = "Sira", .format = "0", .editable = true, .width = 70}});
    groupGrid->setReadOnly(false);
    groupGrid->setEnterMovesToNextCell(true);
    groupGrid->setRowWriter([this](const ui::RowEdit& edit) {
        const auto key = edit.key(QStringLiteral("D_ID"));
        // A row without a D_ID cannot be addressed, so the edit is refused and reverted.
        if (!key)
            return ui::EditResult::refuseAndRevert({});
        const core::Outcome r =
            MenuService(context_.session()).setGroupPosition(*key, edit.after.value(QStringLiteral("articel_id")));
        // The copy into the top grid runs only after the database update succeeded. The value
        // copied is the cell as typed, not the parsed number.
        if (r.ok()) {
            // The top grid shows the new position too.
            const int at = [&] {
                for (int i = 0; i < grid->rowCount(); ++i)
                    if (grid->valueAt(i, QStringLiteral("D_ID")).toLongLong() == *key)
                        return i;
                return -1;
            }();
            if (at >= 0)
                grid->replaceRow(at, grid->rowAt(at).withValue(QStringLiteral("articel_id"),
                                                               edit.after.value(QStringLiteral("articel_id"))));
        }
        return ui::EditResult::asRefused(r);
    });

    productGrid = new ui::DataGrid(this);
    productGrid->setObjectName(QStringLiteral("productGrid"));
    productGrid->setTitle(QStringLiteral("Ürünler"));
    productGrid->setColumns({{.field = "ADI", .caption = "Ürün Adı", .width = 300},
                             {.field = "SIRA", .caption = "Sira", .format = "0", .editable = true, .width = 70}});
    productGrid->setReadOnly(false);
    productGrid->setEnterMovesToNextCell(true);
    productGrid->setRowWriter([this](const ui::RowEdit& edit) {
        const auto key = edit.key(QStringLiteral("URUN_ID"));
        // The same rule applies to products: without a URUN_ID, nothing is written.
        if (!key)
            return ui::EditResult::refuseAndRevert({});
        return ui::EditResult::asRefused(
            MenuService(context_.session()).setProductPosition(*key, edit.after.value(QStringLiteral("SIRA"))));
    });

    // Both buttons share one caption: btnsirala1 resets the hall's group order and btnsirala2
    // resets the group's product order.
    btnsirala1 = ui::makeButton(this, "btnsirala1", QStringLiteral("Otomatik Sırala"), 120);
    btnsirala2 = ui::makeButton(this, "btnsirala2", QStringLiteral("Otomatik Sırala"), 120);
    connect(btnsirala1, &QPushButton::clicked, this, &MenutanimFrm::resetGroupOrder);
    connect(btnsirala2, &QPushButton::clicked, this, &MenutanimFrm::resetProductOrder);

    auto* lower = new QSplitter(Qt::Horizontal, this);
    lower->addWidget(panel(lower, QStringLiteral("Salonun Grupları"), groupGrid, btnsirala1));
    lower->addWidget(panel(lower, QStringLiteral("Grubun Ürünleri"), productGrid, btnsirala2));
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(grid);
    split->addWidget(lower);
    // Equal stretch factors split the height evenly between the top grid and the lower panels.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);

    // These two connections drive the chain: a new current menu row reloads the groups, and a new
    // current group reloads the products.
    connect(grid, &ui::DataGrid::currentRowChanged, this, &MenutanimFrm::reloadGroups);
    connect(groupGrid, &ui::DataGrid::currentRowChanged, this, &MenutanimFrm::reloadProducts);
    resize(1000, 700);
    centreOnScreen();
}

void MenutanimFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window, and
    // keep the window's state and rows. Only a show by the program maximizes the window and
    // reloads.
    if (event->spontaneous())
        return;
    setWindowState(windowState() | Qt::WindowMaximized);
    reload();
}

void MenutanimFrm::closeEvent(QCloseEvent* event)
{
    // Edits still open in any of the three grids are cancelled, not written, before the form
    // closes.
    for (ui::DataGrid* g : {grid, groupGrid, productGrid})
        g->cancelEdit();
    ui::FormBase::closeEvent(event);
}

void MenutanimFrm::reload()
{
    // Without a session nothing is queried and the grids keep what they had.
    if (!context_.hasSession())
        return;
    ui::guarded(this, [&] {
        MenuService menus(context_.session());
        // Columns are rebuilt before rows so the editable cells get the current look-up lists.
        grid->setColumns(menuColumns(menus.hallNames(), menus.menuGroupNames(), menus.departmentNames()));
        grid->setRows(menus.menuRows());
    });
    // This call sits outside the guard, so the lower panels are reloaded even when reading the
    // menu rows failed.
    reloadGroups();
}

QString MenutanimFrm::currentHall() const
{
    const auto row = grid->currentRow();
    // With no current row the name is empty, which every caller treats as nothing selected.
    return row ? row->text(QStringLiteral("hall_name")) : QString();
}

QString MenutanimFrm::currentGroup() const
{
    const auto row = groupGrid->currentRow();
    return row ? row->text(QStringLiteral("GRUP")) : QString();
}

void MenutanimFrm::reloadGroups()
{
    if (!context_.hasSession())
        return;
    const QString hall = currentHall();
    ui::guarded(this, [&] {
        // An empty hall clears the left grid instead of querying for rows with an empty name.
        if (hall.isEmpty())
            groupGrid->clear();
        else
            groupGrid->setRows(MenuService(context_.session()).hallGroups(hall));
    });
    // Products are reloaded for whatever row is current in the left grid after setRows or clear.
    reloadProducts();
}

void MenutanimFrm::reloadProducts()
{
    if (!context_.hasSession())
        return;
    const QString group = currentGroup();
    ui::guarded(this, [&] {
        if (group.isEmpty())
            productGrid->clear();
        else
            productGrid->setRows(MenuService(context_.session()).groupProducts(group));
    });
}

bool MenutanimFrm::resetGroupOrder()
{
    const QString hall = currentHall();
    if (hall.isEmpty())
        return false;
    // When the reset fails, neither grid is reloaded and false is returned.
    if (!ui::guarded(this, [&] { MenuService(context_.session()).resetHallOrder(hall); }))
        return false;
    reloadGroups();
    // The reloaded groups now carry position 0; this copies those positions into the top grid
    // without rereading it.
    showPositionsInMenu();
    return true;
}

bool MenutanimFrm::resetProductOrder()
{
    const QString group = currentGroup();
    if (group.isEmpty())
        return false;
    if (!ui::guarded(this, [&] { MenuService(context_.session()).resetGroupOrder(group); }))
        return false;
    // The top grid shows no product positions, so only the right panel is reloaded.
    reloadProducts();
    return true;
}

void MenutanimFrm::showPositionsInMenu()
{
    // For each row of the left grid, the first top-grid row with the same D_ID takes its
    // articel_id, and groups with no match are skipped. The work grows with the product of the two
    // row counts.
    for (int g = 0; g < groupGrid->rowCount(); ++g) {
        const db::Row group = groupGrid->rowAt(g);
        for (int i = 0; i < grid->rowCount(); ++i)
            if (grid->valueAt(i, QStringLiteral("D_ID")).toLongLong() == group.integer(QStringLiteral("D_ID"))) {
                grid->replaceRow(i, grid->rowAt(i).withValue(QStringLiteral("articel_id"),
                                                             group.value(QStringLiteral("articel_id"))));
                break;
            }
    }
}

}  // namespace pos
