/*
 * The production window. The left grid lists the semi-finished goods and the right grid lists the
 * productions of the hidden date, which is today. Double-clicking a good checks the receiving and
 * issuing departments, asks for a quantity, asks for confirmation and calls
 * `ProductionService::produce`. The to-do list is then read again and the cursor placed on the new
 * U_ID. Double-clicking a production asks for confirmation and cancels it. The hidden `tarih` box
 * is set on each program-driven show. It supplies the day for both the to-do query and the report,
 * so the two always agree.
 */
#include "production/uretim_frm.h"

#include "core/window_names.h"
#include "production/production.h"
#include "production/production_kit.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace production {

UretimFrm::UretimFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Üretim İşlemleri"));
    yarimamul = new ui::DataGrid(this);
    yarimamul->setObjectName(QStringLiteral("yarimamul"));
    setUpSemiFinishedGrid(yarimamul);
    todo = new ui::DataGrid(this);
    todo->setObjectName(QStringLiteral("todo"));
    setUpToDoGrid(todo, QStringLiteral("Bugünkü Üretimler"));
    gdepo = ui::makeBox<ui::LookupBox>(this, "gdepo", 20);
    cdepo = ui::makeBox<ui::LookupBox>(this, "cdepo", 20);
    tarih = ui::makeBox<ui::DateBox>(this, "tarih");
    // It is never shown; it only carries the day for the query and the report.
    tarih->hide();
    btnyazdir = ui::makeButton(this, "btnyazdir", QStringLiteral("Yazdır"), 90);
    btnkapat = ui::makeButton(this, "btnkapat", QStringLiteral("Kapat"), 90);
    btnplan = ui::makeButton(this, "btnplan", QStringLiteral("Planlama"), 90);

    auto* split = new QSplitter(this);
    split->addWidget(yarimamul);
    split->addWidget(todo);
    split->setSizes({380, 700});
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Giren Depo"), this));
    bottom->addWidget(gdepo);
    bottom->addWidget(new QLabel(QStringLiteral("Çıkan Depo"), this));
    bottom->addWidget(cdepo);
    bottom->addStretch(1);
    for (QPushButton* b : {btnyazdir, btnplan, btnkapat})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);

    connect(yarimamul, &ui::DataGrid::rowActivated, this, &UretimFrm::produce);
    connect(todo, &ui::DataGrid::rowActivated, this, &UretimFrm::cancel);
    connect(btnyazdir, &QPushButton::clicked, this, &UretimFrm::print);
    connect(btnkapat, &QPushButton::clicked, this, &QWidget::close);
    connect(btnplan, &QPushButton::clicked, this,
            [this] { ui::windows().open(wn::planlama_frm, {.modal = true, .caller = this}); });
    resize(1080, 640);
}

void UretimFrm::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // Restoring a minimized window does not read everything again.
    if (!event->spontaneous())
        reopen();
}

void UretimFrm::reopen()
{
    // Without a session nothing is loaded and the grids keep what they showed before.
    if (!context_.hasSession())
        return;
    // The date is set before the to-do list is read, because that query uses it.
    tarih->setDate(QDate::currentDate());
    loadProductionChoices(this, context_, gdepo, cdepo, yarimamul);
    reloadToday();
}

void UretimFrm::reloadToday()
{
    ui::guarded(this, [&] {
        todo->setRows(db::select(context_.session(), ProductionService::productionsQuery({{"tarih", tarih->date()}})));
    });
}

bool UretimFrm::produce(int position)
{
    const QString code = yarimamul->valueAt(position, QStringLiteral("KODU")).toString();
    if (code.isEmpty())
        return false;
    // The departments are checked before the quantity box opens, so a wrong pair is refused
    // without asking for anything.
    const auto checked = ProductionService::checkDepartments(gdepo->text().trimmed(), cdepo->text().trimmed());
    if (!checked.ok()) {
        ui::showRefusal(this, *checked.refusal);
        return false;
    }
    // The box starts at 1. A cancelled box also gives 1, and a value that is not above 0 gives
    // nothing.
    const auto batches = askQuantity(this, QStringLiteral("Üretim Miktarı"), QStringLiteral("1"));
    if (!batches)
        return false;
    if (!ui::dialogs::ask(this, kProductionCaption, QStringLiteral("Üretim yapılsınmı ?")))
        return false;
    core::Outcome result;
    if (!ui::guarded(this, [&] {
            result =
                ProductionService(context_.session())
                    .produce(code, gdepo->text().trimmed(), cdepo->text().trimmed(), *batches, context_.currentUser());
        }))
        return false;
    if (!result.ok()) {
        ui::showRefusal(this, *result.refusal);
        return false;
    }
    reloadToday();
    // The new production's number from the outcome selects its row in the list that was just read.
    todo->locate(QStringLiteral("U_ID"), result.key);
    return true;
}

bool UretimFrm::cancel(int position)
{
    const qint64 number = todo->valueAt(position, QStringLiteral("U_ID")).toLongLong();
    // An empty list or an empty row gives U_ID 0, which cancels nothing.
    if (number == 0)
        return false;
    if (!ui::dialogs::ask(this, kProductionCaption, QStringLiteral("Seçili Üretim Silinsin mi ?")))
        return false;
    if (!ui::guarded(this, [&] { ProductionService(context_.session()).cancel(number); }))
        return false;
    reloadToday();
    return true;
}

void UretimFrm::print()
{
    // The report is printed for the same day the to-do list shows.
    const QVariantMap params{{"tarih", tarih->date()}};
    ui::printReport(this, {.owner = wn::uretim_frm,
                           .dataset = kTodaysProductionsDataset,
                           .reportTemplate = QStringLiteral("uretimbugun"),
                           .query = ProductionService::productionsQuery(params),
                           .params = params});
}

}  // namespace production
