/*
 * Builds the production planning window and handles its two double-click commands. The first page
 * splits the semi-finished goods from the orders of the chosen day, and the second page lists
 * every order. A bar at the bottom holds the departments, the date and the time. Double-clicking a
 * good runs the checks, asks for a quantity and a confirmation, and then gives the order through
 * ProductionService. Double-clicking an order deletes it after a confirmation. Either change then
 * reloads both order grids. The grid of the day's orders is filled only by reloadOrders, and
 * reopen fills the goods, the departments and the full list.
 */
#include "production/planlama_frm.h"

#include "production/production.h"
#include "production/production_kit.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace production {

PlanlamaFrm::PlanlamaFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Üretim Planlama"));
    yarimamul = new ui::DataGrid(this);
    yarimamul->setObjectName(QStringLiteral("yarimamul"));
    setUpSemiFinishedGrid(yarimamul);
    todo = new ui::DataGrid(this);
    todo->setObjectName(QStringLiteral("todo"));
    setUpToDoGrid(todo, QStringLiteral("Üretim Emirleri"));
    liste = new ui::DataGrid(this);
    liste->setObjectName(QStringLiteral("liste"));
    liste->setTitle(QStringLiteral("Üretim Listesi"));
    // The full order list shows the department names, a date formatted as a day, and tamam as a
    // check box. Unlike the day's grid, it hides no U_ID column.
    liste->setColumns({{.field = "ADI", .caption = "Yarımamül", .width = 200},
                       {.field = "gdepartment", .caption = "Giren Depo", .width = 110},
                       {.field = "cdepartment", .caption = "Çıkan Depo", .width = 110},
                       {.field = "tarih", .caption = "Tarih", .format = "dd.MM.yyyy"},
                       {.field = "saat", .caption = "Saat"},
                       {.field = "miktar", .caption = "Miktar", .format = "#,##0.###"},
                       {.field = "emp", .caption = "Personel"},
                       {.field = "tamam", .caption = "Tamamlandı", .check = true}});
    liste->setFilterRowVisible(true);

    auto* orders = new QSplitter(this);
    orders->addWidget(yarimamul);
    orders->addWidget(todo);
    // The splitter starts with 380 pixels for the goods and 700 for the orders.
    orders->setSizes({380, 700});
    pages = new QTabWidget(this);
    pages->addTab(orders, QStringLiteral("Üretim Emirleri"));
    pages->addTab(liste, QStringLiteral("Üretim Listesi"));

    cdepo = ui::makeBox<ui::LookupBox>(this, "cdepo", 20);
    gdepo = ui::makeBox<ui::LookupBox>(this, "gdepo", 20);
    tarih = ui::makeBox<ui::DateBox>(this, "tarih");
    // An empty date is accepted here. giveOrder later refuses it through checkOrder with "Tarih
    // Boş Olamaz".
    tarih->setEmptyAllowed(true);
    saat = ui::makeBox<ui::TimeBox>(this, "saat");
    // This display matches the "HH:mm" text that giveOrder writes, so the seconds are never shown
    // or stored.
    saat->setDisplayFormat(QStringLiteral("HH:mm"));
    btnkapat = ui::makeButton(this, "btnkapat", QStringLiteral("Kapat"), 90);
    auto* bottom = new QHBoxLayout;
    // Adds a caption label and its box to the bottom row, in call order.
    const auto captioned = [&](const QString& caption, QWidget* box) {
        bottom->addWidget(new QLabel(caption, this));
        bottom->addWidget(box);
    };
    captioned(QStringLiteral("Çıkan Depo"), cdepo);
    captioned(QStringLiteral("Giren Depo"), gdepo);
    captioned(QStringLiteral("Tarih"), tarih);
    captioned(QStringLiteral("Saat"), saat);
    bottom->addStretch(1);
    bottom->addWidget(btnkapat);
    auto* layout = new QVBoxLayout(this);
    // Stretch factor 1 gives the tab pages all the spare height, and the bottom row keeps its
    // natural height.
    layout->addWidget(pages, 1);
    layout->addLayout(bottom);

    // These signals fire on a double-click because both grid setups enable double-click
    // activation. The bool results of the handlers are discarded here.
    connect(yarimamul, &ui::DataGrid::rowActivated, this, &PlanlamaFrm::giveOrder);
    connect(todo, &ui::DataGrid::rowActivated, this, &PlanlamaFrm::deleteOrder);
    connect(btnkapat, &QPushButton::clicked, this, &QWidget::close);
    resize(1080, 640);
}

void PlanlamaFrm::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // Spontaneous show events come from the window system, for example a restore. They skip
    // reopen, so the date and the lists are reset only when the application shows the window.
    if (!event->spontaneous())
        reopen();
}

void PlanlamaFrm::reopen()
{
    // Without a session, nothing is loaded and the date is left as it was.
    if (!context_.hasSession())
        return;
    // Each reopen overwrites the chosen date with today.
    tarih->setDate(QDate::currentDate());
    loadProductionChoices(this, context_, gdepo, cdepo, yarimamul);
    // The full list is loaded with no day filter, so it holds every order.
    ui::guarded(this, [&] { liste->setRows(db::select(context_.session(), ProductionService::ordersQuery({}))); });
    liste->sortBy(QStringLiteral("ADI"));
}

void PlanlamaFrm::reloadOrders()
{
    ui::guarded(this, [&] {
        todo->setRows(db::select(context_.session(), ProductionService::ordersQuery({{"tarih", tarih->value()}})));
        liste->setRows(db::select(context_.session(), ProductionService::ordersQuery({})));
    });
}

bool PlanlamaFrm::giveOrder(int position)
{
    // A row with no KODU, such as an empty position, ends the command with false and no message.
    const QString code = yarimamul->valueAt(position, QStringLiteral("KODU")).toString();
    if (code.isEmpty())
        return false;
    // The texts are trimmed first. A box that holds only spaces therefore counts as empty and is
    // refused with "Depo Seçiniz".
    const QString receiving = gdepo->text().trimmed();
    const QString issuing = cdepo->text().trimmed();
    // These checks run before the quantity prompt, so the user is not asked for a quantity that
    // would be refused anyway.
    const auto checked = ProductionService::checkOrder(receiving, issuing, tarih->value());
    if (!checked.ok()) {
        ui::showRefusal(this, *checked.refusal);
        return false;
    }
    // The quantity is read as batches. A quantity that is not above 0 has already shown its
    // refusal inside askQuantity.
    const auto batches = askQuantity(this, QStringLiteral("Üretim Miktarı"), QString());
    if (!batches)
        return false;
    if (!ui::dialogs::ask(this, kProductionCaption, QStringLiteral("Üretim Emri Verilsin mi ?")))
        return false;
    core::Outcome result;
    // A false result from ui::guarded ends the command without a reload. The time is sent as
    // "HH:mm" text.
    if (!ui::guarded(this, [&] {
            result = ProductionService(context_.session())
                         .giveOrder(code, receiving, issuing, tarih->value(), saat->time().toString("HH:mm"), *batches,
                                    context_.currentUser());
        }))
        return false;
    // Refusals from the service include the silent one that checkGood gives for a code that is no
    // longer in Q_YARIMAMUL.
    if (!result.ok()) {
        ui::showRefusal(this, *result.refusal);
        return false;
    }
    // Both grids are reloaded, so the new order appears in the day's list and in the full list.
    reloadOrders();
    return true;
}

bool PlanlamaFrm::deleteOrder(int position)
{
    // U_ID is read from the grid's hidden column. A row without it converts to 0 and ends the
    // command.
    const qint64 number = todo->valueAt(position, QStringLiteral("U_ID")).toLongLong();
    if (number == 0)
        return false;
    if (!ui::dialogs::ask(this, kProductionCaption, QStringLiteral("Seçili Üretim Silinsin mi ?")))
        return false;
    // deleteOrder returns nothing, so only a failure caught by guarded stops the reload.
    if (!ui::guarded(this, [&] { ProductionService(context_.session()).deleteOrder(number); }))
        return false;
    reloadOrders();
    return true;
}

}  // namespace production
