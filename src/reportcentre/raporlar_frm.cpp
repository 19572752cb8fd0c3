/*
 * A one-page report window with a period box above one radio button per entry of reportList() and
 * a "Listele" button. Each radio's id in the button group is its index in reportList(), which is
 * how chosenReport() maps the checked button back to its ReportDef. "Listele" checks the period,
 * redefines every report-centre dataset under kOwner for that period, then builds a print request
 * from the chosen report's datasets. Showing resets the period to today's business day; hiding
 * closes the datasets this window opened.
 */
#include "reportcentre/raporlar_frm.h"

#include "core/window_names.h"
#include "reportcentre/report_centre.h"
#include "reports/report.h"
#include "ui/busy_cursor.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/report_period.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reportcentre {

namespace {

// Report i goes to row i % 10, column i / 10; for example i = 24 lands in row 4 of column 2.
constexpr int kRowsPerColumn = 10;

}  // namespace

RaporlarFrm::RaporlarFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Raporlar"));
    // A fixed dialog frame with a title and close button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    auto* page = new QWidget(pages);
    page->setObjectName(QStringLiteral("satisraporlari"));
    pages->addTab(page, QStringLiteral("Satış Raporları"));

    donem = ui::makeReportPeriod(page);

    auto* box = new QGroupBox(page);
    box->setObjectName(QStringLiteral("raporlar"));
    auto* grid = new QGridLayout(box);
    group = new QButtonGroup(this);
    // No button is checked at the start, so chosenReport() stays null until the user picks one.
    group->setExclusive(true);
    const QList<ReportDef>& reports = reportList();
    for (int i = 0; i < reports.size(); ++i) {
        auto* radio = new QRadioButton(reports[i].caption, box);
        // Each radio is named "rb" followed by its report's template name.
        radio->setObjectName(QStringLiteral("rb") + reports[i].reportTemplate);
        group->addButton(radio, i);
        // The button-group id is the index into reportList(); chosenReport() relies on this.
        grid->addWidget(radio, i % kRowsPerColumn, i / kRowsPerColumn);
        radios << radio;
    }
    btnlistele = ui::makeButton(page, "btnlistele", QStringLiteral("Listele"), 120);
    connect(btnlistele, &QPushButton::clicked, this, &RaporlarFrm::list);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnlistele);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(donem);
    pageLayout->addWidget(box);
    pageLayout->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);

    // Tab order: the four period boxes, then the radios in list order, then "Listele".
    QList<QWidget*> order{donem->startDateBox(), donem->startTimeBox(), donem->endDateBox(), donem->endTimeBox()};
    for (QRadioButton* r : radios)
        order << r;
    order << btnlistele;
    ui::setTabOrder(order);
    // Fixed to the size the finished layout asks for.
    setFixedSize(sizeHint());
}

// Every show starts on today's business day, whatever was typed before.
void RaporlarFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Shows the system makes on its own, such as a restore after minimising, keep whatever was
    // typed.
    if (event->spontaneous())
        return;
    centreOnScreen();
    donem->setBusinessDay(QDate::currentDate());
    donem->startDateBox()->setFocus();
}

// Closing closes the window's queries; the period dataset keeps the last
// period until the next "Listele".
void RaporlarFrm::hideEvent(QHideEvent* event)
{
    // Only datasets registered under this window's owner and still present are closed.
    auto& registry = reports::mudy().datasets();
    const QString owner = QString::fromLatin1(kOwner);
    for (const DatasetDef& d : datasetList())
        if (registry.find(d.name, owner))
            registry.close(owner, d.name);
    ui::FormBase::hideEvent(event);
}

const ReportDef* RaporlarFrm::chosenReport() const
{
    const int id = group->checkedId();
    // checkedId() is -1 when nothing is checked, which gives null here.
    return id >= 0 && id < reportList().size() ? &reportList()[id] : nullptr;
}

bool RaporlarFrm::list()
{
    // A rejected period stops the listing here with nothing defined.
    const std::optional<core::Period> period = ui::checkedReportPeriod(this, donem);
    if (!period)
        return false;
    const ReportDef* report = chosenReport();
    // The datasets are defined for the period even when no report is chosen, and with a null
    // session when the context has none; with no report nothing is printed and true is returned.
    defineDatasets(reports::mudy().datasets(), context_.hasSession() ? &context_.session() : nullptr, *period, report);
    if (!report)
        return true;

    ui::BusyCursor busy;
    ui::ReportRequest request{.owner = QString::fromLatin1(kOwner),
                              .dataset = {},
                              .reportTemplate = report->reportTemplate,
                              .query = {},
                              .params = period->params(),
                              .rows = std::nullopt,
                              .more = {}};
    // The first dataset a report names becomes the main dataset with its query, and any further
    // ones go into more; for example "Ürün Grup Analiz" gives main "ugrups" and an extra
    // "grptop2".
    for (const QString& name : report->datasets) {
        const DatasetDef* dataset = datasetNamed(name);
        const db::Query query = queryFor(*dataset, *period, report->kind);
        if (request.dataset.isEmpty()) {
            request.dataset = name;
            request.query = query;
        } else {
            request.more.append({name, query, std::nullopt});
        }
    }
    // Reports with a kind, such as "IKRAM" or "ODENMEZ", also pass it to the template as the
    // parameter "xx".
    if (!report->kind.isEmpty())
        request.params.insert(QStringLiteral("xx"), report->kind);
    return ui::printReport(this, request);
}

}  // namespace reportcentre
