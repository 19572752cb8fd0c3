/*
 * Three stock report windows. The first two collect filter choices and hand a query, a dataset
 * name and a template to ui::printReport. The third shows the items that recipes use and do not
 * use, and lists the recipes of an item when its row is double-clicked. Each window fills its
 * lookup boxes or grids in showEvent, only for non-spontaneous shows with an open session. It
 * wraps those database reads in ui::guarded. The query builders and row sources come from
 * stock_tracking.
 */
#include "stockreports/stock_report_frms.h"

#include "core/window_names.h"
#include "stockreports/stock_tracking.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace stockreports {

// ---------------------------------------------------------------- "Stok Ortalamaları"

StokortalamaFrm::StokortalamaFrm(ui::AppContext& context, QWidget* parent)
    : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Stok Ortalamaları"));
    sene = new ui::NumberBox(ui::NumberBox::Kind::Integer, this);
    sene->setObjectName(QStringLiteral("sene"));
    // Four digits for the year and two for the month.
    sene->setMaxLength(4);
    ay = new ui::NumberBox(ui::NumberBox::Kind::Integer, this);
    ay->setObjectName(QStringLiteral("ay"));
    ay->setMaxLength(2);
    depa = ui::makeBox<ui::LookupBox>(this, "depa");
    gp = ui::makeBox<ui::LookupBox>(this, "gp");
    btnsorgula = ui::makeButton(this, "btnsorgula", QStringLiteral("Sorgula"), 100);
    btnkapat = ui::makeButton(this, "btnkapat", QStringLiteral("Kapat"), 100);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Sene"), sene);
    form->addRow(QStringLiteral("Ay"), ay);
    form->addRow(QStringLiteral("Depo"), depa);
    form->addRow(QStringLiteral("Grup"), gp);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnsorgula);
    buttons->addWidget(btnkapat);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(btnsorgula, &QPushButton::clicked, this, &StokortalamaFrm::query);
    connect(btnkapat, &QPushButton::clicked, this, &QWidget::close);
    resize(380, 200);
}

void StokortalamaFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Spontaneous show events, such as restoring a minimised window, return early, so the boxes
    // are not refilled or reset. Without a session nothing is read.
    if (event->spontaneous() || !context_.hasSession())
        return;
    // Every non-spontaneous show prefills the year and month from openingMonth, overwriting
    // whatever was typed before.
    const YearMonth now = openingMonth(QDate::currentDate());
    sene->setText(QString::number(now.year));
    ay->setText(QString::number(now.month));
    ui::guarded(this, [&] {
        // Both lookups are filled inside one guarded call, with DEPARTMENT and GRUP as the columns
        // they show.
        depa->setRows(departmentRows(context_.session()), QStringLiteral("DEPARTMENT"));
        gp->setRows(stockGroupRows(context_.session()), QStringLiteral("GRUP"));
    });
}

bool StokortalamaFrm::query()
{
    // An empty or unreadable year or month is sent as 0.
    const QVariantMap params{{"depa", depa->text()},
                             {"gp", gp->text()},
                             {"ay", int(ay->number().value_or(0))},
                             {"yil", int(sene->number().value_or(0))}};
    // The report is printed under this window's name, with the "sortalama12" dataset over the
    // "aylikortalama" template, and the same params feed both the query and the report.
    return ui::printReport(this, {wn::stokortalama_frm, QStringLiteral("sortalama12"),
                                  QStringLiteral("aylikortalama"), monthlyAveragesQuery(params), params});
}

// ---------------------------------------------------------------- "Depolara Göre Stok Giriş Çıkış Toplamları"

Stokgiriscikis2Frm::Stokgiriscikis2Frm(ui::AppContext& context, QWidget* parent)
    : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Depolara Göre Stok Giriş Çıkış Toplamları"));
    gg = ui::makeBox<ui::LookupBox>(this, "gg");
    dd = ui::makeBox<ui::LookupBox>(this, "dd");
    tumu = new QRadioButton(QStringLiteral("Tümü"), this);
    tumu->setObjectName(QStringLiteral("tumu"));
    // Turning off auto-exclusivity lets the lone radio button be unchecked by setChecked(false),
    // which the double-click and hide handlers rely on.
    tumu->setAutoExclusive(false);
    // The form filters the button's own events to catch the double-click before the button does.
    tumu->installEventFilter(this);
    btnlistele = ui::makeButton(this, "btnlistele", QStringLiteral("Listele"), 100);
    btnkapat = ui::makeButton(this, "btnkapat", QStringLiteral("Kapat"), 100);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Grup"), gg);
    form->addRow(QStringLiteral("Depo"), dd);
    form->addRow(QString(), tumu);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnlistele);
    buttons->addWidget(btnkapat);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(btnlistele, &QPushButton::clicked, this, &Stokgiriscikis2Frm::list);
    connect(btnkapat, &QPushButton::clicked, this, &QWidget::close);
    resize(400, 180);
}

void Stokgiriscikis2Frm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    if (event->spontaneous() || !context_.hasSession())
        return;
    ui::guarded(this, [&] {
        gg->setRows(stockGroupRows(context_.session()), QStringLiteral("GRUP"));
        dd->setRows(departmentRows(context_.session()), QStringLiteral("DEPARTMENT"));
    });
}

void Stokgiriscikis2Frm::hideEvent(QHideEvent* event)
{
    // Hiding clears "Tümü", so the window reopens with a group and department choice expected.
    tumu->setChecked(false);
    ui::FormBase::hideEvent(event);
}

// A double-click on "Tümü" unchecks it.
bool Stokgiriscikis2Frm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tumu && event->type() == QEvent::MouseButtonDblClick) {
        tumu->setChecked(false);
        // Returning true consumes the double-click, so the button never receives it.
        return true;
    }
    return ui::FormBase::eventFilter(watched, event);
}

bool Stokgiriscikis2Frm::list()
{
    // The choice is checked as typed, before any query is built; a refusal shows the message and
    // prints nothing.
    const TotalsChoice choice{tumu->isChecked(), gg->text(), dd->text()};
    const core::Outcome checked = checkTotalsChoice(choice);
    if (!checked.ok()) {
        ui::showRefusal(this, *checked.refusal);
        return false;
    }
    // "all" is sent together with the group and department texts, and the query decides which of
    // them apply.
    const QVariantMap params{{"all", choice.all}, {"gg", choice.group}, {"dd", choice.department}};
    return ui::printReport(this, {wn::stokgiriscikis2_frm, QStringLiteral("depkalan2"),
                                  QStringLiteral("depolaragorestokgiriscikis2"), departmentTotalsQuery(params),
                                  params});
}

// ---------------------------------------------------------------- "Kullanılan ve Kullanılmayan Stoklar"

KullanilanstokFrm::KullanilanstokFrm(ui::AppContext& context, QWidget* parent)
    : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Kullanılan ve Kullanılmayan Stoklar"));
    pages = new QTabWidget(this);
    // The splitter keeps the used items and the recipes of the chosen item side by side on the
    // first tab.
    auto* used = new QSplitter(pages);
    stoklar = new ui::DataGrid(used);
    stoklar->setObjectName(QStringLiteral("stoklar"));
    stoklar->setTitle(QStringLiteral("Kullanılan Stoklar"));
    stoklar->setColumns({{.field = "StokAdi", .caption = "Stok Adı", .width = 220},
                         {.field = "StokKodu", .caption = "Stok Kodu", .visible = false}});
    // A double-click raises rowActivated, which is wired to showRecipes below.
    stoklar->setDoubleClickActivates(true);
    receteler = new ui::DataGrid(used);
    receteler->setObjectName(QStringLiteral("receteler"));
    receteler->setTitle(QStringLiteral("Reçeteler"));
    receteler->setColumns({{.field = "ADI", .caption = "Reçete Adı", .width = 220},
                           {.field = "Grup", .caption = "Grup"},
                           {.field = "Miktar", .caption = "Miktar", .format = "#,##0.###"}});
    used->addWidget(stoklar);
    used->addWidget(receteler);
    kullanilmayan = new ui::DataGrid(pages);
    kullanilmayan->setObjectName(QStringLiteral("kullanilmayan"));
    kullanilmayan->setTitle(QStringLiteral("Kullanılmayan Stoklar"));
    kullanilmayan->setColumns({{.field = "GRUP", .caption = "Grup"},
                               {.field = "CATEGORY", .caption = "Kategori"},
                               {.field = "ADI", .caption = "Stok Adı", .width = 220},
                               {.field = "AFIYAT", .caption = "A.Fiyat", .format = "#,##0.00"},
                               {.field = "BIRIM", .caption = "Birim"},
                               {.field = "AMBMIKTAR", .caption = "AraBirim"},
                               {.field = "BIRIMAGR", .caption = "B.Miktar", .format = "#,##0.###"}});
    // Only the unused items grid gets a filter box.
    kullanilmayan->setFilterBoxVisible(true);
    pages->addTab(used, QStringLiteral("Kullanılan Stoklar"));
    pages->addTab(kullanilmayan, QStringLiteral("Kullanılmayan Stoklar"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    connect(stoklar, &ui::DataGrid::rowActivated, this, &KullanilanstokFrm::showRecipes);
    resize(900, 600);
}

void KullanilanstokFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    if (event->spontaneous() || !context_.hasSession())
        return;
    ui::guarded(this, [&] {
        stoklar->setRows(db::select(context_.session(), usedItemsQuery()));
        kullanilmayan->setRows(db::select(context_.session(), unusedItemsQuery()));
        // The recipe grid is emptied because the item grid was just refilled and no item is chosen
        // yet.
        receteler->clear();
    });
}

void KullanilanstokFrm::showRecipes(int position)
{
    // The position is checked against the grid's current row count before the row is read.
    if (position < 0 || position >= stoklar->rowCount() || !context_.hasSession())
        return;
    const QString code = stoklar->rowAt(position).text(QStringLiteral("StokKodu"));
    ui::guarded(this, [&] {
        // The item's code is bound as "sskodu" for the recipes query.
        receteler->setRows(db::select(context_.session(), recipesUsingQuery({{"sskodu", code}})));
    });
}

}  // namespace stockreports
