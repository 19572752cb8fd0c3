/*
 * Report windows for the cost reports. CostChoiceFrm holds a period with times, a group or
 * category lookup and a department lookup, all set up from a Layout that FoodcostFrm and MrpFrm
 * fill with their captions, object names and group source. Each of these subclasses connects the
 * run button to its own handler. The handler reads choice(), runs the matching check, and either
 * shows a refusal through accepted() or prints the report. DaysFrm holds two date boxes, used by
 * GenelcostFrm, which first computes totals through GeneralCostService, and by CoststokmalFrm,
 * which prints at once.
 */
#include "costreports/cost_report_frms.h"

#include "core/window_names.h"
#include "costreports/general_cost.h"
#include "stockreports/stock_tracking.h"
#include "ui/busy_cursor.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace costreports {

// ---------------------------------------------------------------- period, group and department

CostChoiceFrm::CostChoiceFrm(ui::AppContext& context, const Layout& layout, QWidget* parent)
    : ui::FormBase(parent), context_(context), groups_(layout.groups), groupColumn_(layout.groupColumn)
{
    setWindowTitle(QString::fromUtf8(layout.title));
    donem = new ui::PeriodBox(this);
    donem->setObjectName(QStringLiteral("donem"));
    // Unlike the bill window, this period is not filled in when the window shows.
    donem->setEmptyPeriod();
    donem->useReportBoxNames();
    grup = ui::makeBox<ui::LookupBox>(this, layout.groupBox);
    depo = ui::makeBox<ui::LookupBox>(this, layout.departmentBox);
    run = ui::makeButton(this, layout.runName, QString::fromUtf8(layout.runCaption), 100);
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8(layout.groupCaption), grup);
    form->addRow(QString::fromUtf8(layout.departmentCaption), depo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(run);
    // A null closeName, as MrpFrm passes, leaves kapat null and adds no close button. Of the two
    // subclasses, only FoodcostFrm gets one.
    if (layout.closeName) {
        kapat = ui::makeButton(this, layout.closeName, QStringLiteral("Kapat"), 100);
        buttons->addWidget(kapat);
        connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    }
    auto* box = new QVBoxLayout(this);
    box->addWidget(donem);
    box->addLayout(form);
    box->addLayout(buttons);
    ui::setTabOrder(
        {donem->startDateBox(), donem->startTimeBox(), donem->endDateBox(), donem->endTimeBox(), grup, depo, run});
    resize(520, 200);
}

void CostChoiceFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // The lists are loaded only on a show started by the program and only with a session. A
    // restored window keeps its rows and the choice in place.
    if (event->spontaneous() || !context_.hasSession())
        return;
    // Both lookups are filled inside ui::guarded: the group rows come from the layout's function,
    // the departments from the stock reports' look-up.
    ui::guarded(this, [&] {
        grup->setRows(groups_(context_.session()), groupColumn_);
        depo->setRows(stockreports::departmentRows(context_.session()), QStringLiteral("DEPARTMENT"));
    });
}

CostChoice CostChoiceFrm::choice() const
{
    // These are the raw box contents, unchecked: empty dates or names pass through as they are,
    // and the checks decide.
    return {donem->startDateBox()->value(),
            donem->startTimeBox()->time(),
            donem->endDateBox()->value(),
            donem->endTimeBox()->time(),
            grup->text(),
            depo->text()};
}

bool CostChoiceFrm::accepted(const core::Outcome& outcome)
{
    if (outcome.ok())
        return true;
    ui::showRefusal(this, *outcome.refusal);
    // A "department" field puts the cursor in depo. Any other named field, such as "GRUP" or
    // "CATEGORY", puts it in grup. A refusal without a field leaves the focus where it is.
    if (outcome.field() == QLatin1String("department"))
        depo->setFocus();
    else if (!outcome.field().isEmpty())
        grup->setFocus();
    return false;
}

FoodcostFrm::FoodcostFrm(ui::AppContext& context, QWidget* parent)
    : CostChoiceFrm(context,
                    {"Grup Cost Raporu", "Grup", "grup", "Department", "depo", &stockreports::stockGroupRows,
                     QStringLiteral("GRUP"), "btnlistele", "Listele", "btnkapat"},
                    parent)
{
    connect(run, &QPushButton::clicked, this, &FoodcostFrm::list);
}

bool FoodcostFrm::list()
{
    const CostChoice typed = choice();
    const core::Period::Checked checked = checkGroupCost(typed);
    if (!accepted(checked.outcome))
        return false;
    // The end-time rule is shown only once the checks pass. The parameters then come from the
    // checked period rather than from the raw boxes.
    donem->showEndTimeRule();
    const QVariantMap params = groupCostParams(checked.period, typed);
    return ui::printReport(this, {.owner = QString::fromLatin1(wn::foodcost_frm),
                                  .dataset = QString::fromLatin1(kGroupCostDataset),
                                  .reportTemplate = QString::fromLatin1(kGroupCostTemplate),
                                  .query = groupCostQuery(params),
                                  .params = params});
}

MrpFrm::MrpFrm(ui::AppContext& context, QWidget* parent)
    : CostChoiceFrm(context,
                    {"Kategori Cost Raporu", "Kategori", "kategori", "Depo", "depo", &categoryRows,
                     QStringLiteral("CATEGORY"), "btnsorgula", "Sorgula", nullptr},
                    parent)
{
    connect(run, &QPushButton::clicked, this, &MrpFrm::query);
}

bool MrpFrm::query()
{
    const CostChoice typed = choice();
    const core::Period::Checked checked = checkCategoryCost(typed);
    if (!accepted(checked.outcome))
        return false;
    donem->showEndTimeRule();
    // The category box becomes cate and the department box becomes grp in the parameters.
    const QVariantMap params = categoryCostParams(checked.period, typed);
    return ui::printReport(
        this, {.owner = QString::fromLatin1(wn::mrp_frm),
               .dataset = QString::fromLatin1(kCategoryCostDataset),
               .reportTemplate = QString::fromLatin1(kCategoryCostTemplate),
               .query = categoryCostQuery(params),
               .params = params,
               .rows = std::nullopt,
               .more = {{QString::fromLatin1(kCategoryHeadingDataset), {}, categoryHeading(checked.period)}}});
}

// ---------------------------------------------------------------- whole days

DaysFrm::DaysFrm(const char* title, const char* runCaption, const char* closeCaption, QWidget* parent)
    : ui::FormBase(parent)
{
    setWindowTitle(QString::fromUtf8(title));
    bastar = ui::makeBox<ui::DateBox>(this, "bastar");
    bittar = ui::makeBox<ui::DateBox>(this, "bittar");
    // Empty dates are allowed so the boxes can start blank.
    for (ui::DateBox* b : {bastar, bittar})
        b->setEmptyAllowed(true);
    run = ui::makeButton(this, "btnrun", QString::fromUtf8(runCaption), 100);
    kapat = ui::makeButton(this, "btnkapat", QString::fromUtf8(closeCaption), 100);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Başlangıç Tarihi"), bastar);
    form->addRow(QStringLiteral("Bitiş Tarihi"), bittar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(run);
    buttons->addWidget(kapat);
    auto* box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addLayout(buttons);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    ui::setTabOrder({bastar, bittar, run, kapat});
    resize(360, 140);
}

GenelcostFrm::GenelcostFrm(ui::AppContext& context, QWidget* parent)
    : DaysFrm("Genel Cost Raporu", "Hesapla", "Kapat", parent), context_(context)
{
    // The base class names this button "btnrun"; each subclass renames it to its own name.
    run->setObjectName(QStringLiteral("btnhesapla"));
    // The user types the period in.
    bastar->setEmpty();
    bittar->setEmpty();
    connect(run, &QPushButton::clicked, this, &GenelcostFrm::compute);
}

bool GenelcostFrm::compute()
{
    core::Outcome outcome;
    {
        // The busy cursor lives in this block only, so it is gone before a refusal or the report
        // appears.
        ui::BusyCursor busy;
        // A failure caught by ui::guarded ends here with false, and no report is printed.
        if (!ui::guarded(this, [&] {
                outcome = GeneralCostService(context_.session()).compute(bastar->value(), bittar->value());
            }))
            return false;
    }
    if (!outcome.ok()) {
        ui::showRefusal(this, *outcome.refusal);
        return false;
    }
    // The report reads the result of the computation just made, over the same two dates.
    const QVariantMap params{{"Bastar", bastar->value()}, {"BitTar", bittar->value()}};
    return ui::printReport(this, {.owner = QString::fromLatin1(wn::genelcost_frm),
                                  .dataset = QString::fromLatin1(kGeneralCostDataset),
                                  .reportTemplate = QString::fromLatin1(kGeneralCostTemplate),
                                  .query = GeneralCostService::resultQuery(),
                                  .params = params});
}

CoststokmalFrm::CoststokmalFrm(ui::AppContext& context, QWidget* parent)
    : DaysFrm("Stok Maliyet Analizleri", "&Listele", "&Kapat", parent)
{
    Q_UNUSED(context);
    run->setObjectName(QStringLiteral("btnlistele"));
    // The dates go to the report unchecked, so empty boxes are bound as they are.
    connect(run, &QPushButton::clicked, this, &CoststokmalFrm::list);
}

bool CoststokmalFrm::list()
{
    // Nothing is checked: empty dates list nothing.
    const QVariantMap params{{"Bastar", bastar->value()}, {"BitTar", bittar->value()}};
    return ui::printReport(this, {.owner = QString::fromLatin1(wn::coststokmal_frm),
                                  .dataset = QString::fromLatin1(kStockCostDataset),
                                  .reportTemplate = QString::fromLatin1(kStockCostTemplate),
                                  .query = stockCostQuery(params),
                                  .params = params});
}

}  // namespace costreports
