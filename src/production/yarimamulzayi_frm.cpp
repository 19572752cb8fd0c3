/*
 * Runs the semi-finished waste and use window: a stock grid of semi-finished goods beside a grid
 * of today's recorded uses, with three radio buttons that choose the use kind. A show that the
 * program triggers calls reopen, which sets the hidden date to today and reloads both grids from
 * ProductionService queries. Double-clicking a stock row runs recordUse, which checks the kind,
 * asks for the quantity and a confirmation, writes the use and reloads. Double-clicking a to-do
 * row cancels that use by its U_ID. Each handler returns true only after its write and reload have
 * run.
 */
#include "production/yarimamulzayi_frm.h"

#include "production/production.h"
#include "production/production_kit.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/refusals.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace production {

YarimamulzayiFrm::YarimamulzayiFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Yarımamul Zayi Tüketim İşleme"));
    stok = new ui::DataGrid(this);
    stok->setObjectName(QStringLiteral("stok"));
    stok->setTitle(QStringLiteral("Yarımamul Stokları"));
    stok->setColumns({{.field = "ADI", .caption = "Yarımamül", .width = 190},
                      {.field = "GRUP", .caption = "Grup", .visible = false},
                      {.field = "department", .caption = "Department", .width = 110},
                      {.field = "giren", .caption = "Giren", .format = "#,##0.###"},
                      {.field = "cikan", .caption = "Çıkan", .format = "#,##0.###"},
                      {.field = "kalan", .caption = "Kalan", .format = "#,##0.###"},
                      {.field = "AMBMIKTAR", .caption = "Birim", .width = 60},
                      {.field = "MALIYET", .caption = "Maliyet", .format = "#,##0.0000"}});
    stok->setFilterRowVisible(true);
    stok->setDoubleClickActivates(true);
    todo = new ui::DataGrid(this);
    todo->setObjectName(QStringLiteral("todo"));
    // setUpToDoGrid gives the grid its to-do columns; the next two lines rename gdepartment and
    // cdepartment to show the use kind and the store.
    setUpToDoGrid(todo, QStringLiteral("Bugünkü İşlemler"));
    todo->setCaption(QStringLiteral("gdepartment"), QStringLiteral("İşlem Türü"));
    todo->setCaption(QStringLiteral("cdepartment"), QStringLiteral("Depo"));
    // A use is done when it is written: no state to show.
    todo->setColumnVisible(QStringLiteral("tamam"), false);
    todo->setColumnVisible(QStringLiteral("durum"), false);
    todo->setColumnWidth(QStringLiteral("ADI"), 140);
    tarih = ui::makeBox<ui::DateBox>(this, "tarih");
    tarih->hide();

    rbzayi = new QRadioButton(QStringLiteral("Zayi"), this);
    rbzayi->setObjectName(QStringLiteral("rbzayi"));
    rbtuketim = new QRadioButton(QStringLiteral("Tüketim"), this);
    rbtuketim->setObjectName(QStringLiteral("rbtuketim"));
    rbpersonel = new QRadioButton(QStringLiteral("Personel"), this);
    rbpersonel->setObjectName(QStringLiteral("rbpersonel"));
    // The group makes the three buttons exclusive. None is checked at first, so kind() starts
    // empty and checkUseKind decides what an empty kind gets.
    kinds_ = new QButtonGroup(this);
    for (QRadioButton* b : {rbzayi, rbtuketim, rbpersonel})
        kinds_->addButton(b);
    btnkapat = ui::makeButton(this, "btnkapat", QStringLiteral("Kapat"), 90);

    auto* split = new QSplitter(this);
    split->addWidget(stok);
    split->addWidget(todo);
    split->setSizes({640, 480});
    auto* bottom = new QHBoxLayout;
    for (QRadioButton* b : {rbzayi, rbtuketim, rbpersonel})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(btnkapat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);

    connect(stok, &ui::DataGrid::rowActivated, this, &YarimamulzayiFrm::recordUse);
    connect(todo, &ui::DataGrid::rowActivated, this, &YarimamulzayiFrm::cancel);
    connect(btnkapat, &QPushButton::clicked, this, &QWidget::close);
    resize(1120, 620);
}

void YarimamulzayiFrm::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // Spontaneous shows, such as restoring a minimised window, come from the window system and do
    // not reload, so the user keeps their place.
    if (!event->spontaneous())
        reopen();
}

QString YarimamulzayiFrm::kind() const
{
    const auto* chosen = kinds_->checkedButton();
    // The button's caption is the kind string passed to the service, so renaming a button changes
    // the kind that is checked and recorded.
    return chosen ? chosen->text() : QString();
}

void YarimamulzayiFrm::reopen()
{
    // Without a session no query can run, so the grids keep whatever they held.
    if (!context_.hasSession())
        return;
    tarih->setDate(QDate::currentDate());
    reloadRows();
    stok->sortBy(QStringLiteral("ADI"), Qt::DescendingOrder);
}

void YarimamulzayiFrm::reloadRows()
{
    // The uses shown are those dated by the hidden tarih box, which reopen sets to today.
    ui::guarded(this, [&] {
        stok->setRows(db::select(context_.session(), ProductionService::semiFinishedStockQuery()));
        todo->setRows(db::select(context_.session(), ProductionService::usesQuery({{"tarih", tarih->date()}})));
    });
}

bool YarimamulzayiFrm::recordUse(int position)
{
    const db::Row row = stok->rowAt(position);
    if (row.text("StokKodu").isEmpty())
        return false;
    // The kind is checked before the quantity is asked, so a missing kind is refused without
    // opening any dialog.
    const auto checked = ProductionService::checkUseKind(kind());
    if (!checked.ok()) {
        ui::showRefusal(this, *checked.refusal);
        return false;
    }
    // The dialog proposes 1; a cancelled dialog returns an empty optional and the use is dropped.
    const auto quantity = askQuantity(this, QStringLiteral("Miktarı"), QStringLiteral("1"));
    if (!quantity)
        return false;
    if (!ui::dialogs::ask(this, kProductionCaption, QStringLiteral("İşlem yapılsınmı ?")))
        return false;
    core::Outcome result;
    // If guarded reports a failure there is no Outcome to read, so the method stops before result
    // is checked.
    if (!ui::guarded(this, [&] {
            result = ProductionService(context_.session())
                         .recordUse(row.text("StokKodu"), row.text("department"), kind(), *quantity,
                                    row.number("MALIYET"), context_.currentUser());
        }))
        return false;
    if (!result.ok()) {
        ui::showRefusal(this, *result.refusal);
        return false;
    }
    reloadRows();
    // Keeps the cursor near the used row: with 5 rows left and position 7 it lands on 4, and with
    // no rows it gets -1.
    stok->setCurrentPosition(std::min(position, stok->rowCount() - 1));
    return true;
}

bool YarimamulzayiFrm::cancel(int position)
{
    // A missing or null U_ID converts to 0 and cancels nothing.
    const qint64 number = todo->valueAt(position, QStringLiteral("U_ID")).toLongLong();
    if (number == 0)
        return false;
    if (!ui::dialogs::ask(this, kProductionCaption, QStringLiteral("Seçili İşlem Silinsin mi ?")))
        return false;
    // The service gives no result to check, so success here means only that guarded saw no
    // failure.
    if (!ui::guarded(this, [&] { ProductionService(context_.session()).cancel(number); }))
        return false;
    reloadRows();
    return true;
}

}  // namespace production
