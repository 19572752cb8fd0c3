/*
 * Builds the general cash report window: a period box, one exclusive radio button per entry of
 * generalReports() (the button id is the entry's index), and "Listele". Each show that does not
 * come from outside the application resets the period to today's business day and clears the
 * choice. list validates the period, then either only fills the period dataset when no report is
 * chosen or prints the chosen report. Hiding the window closes the general datasets.
 */
#include "cashreports/kasarapor_frm.h"

#include "cashreports/cash_report_printing.h"
#include "cashreports/cash_reports.h"
#include "reports/report.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/report_period.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace cashreports {

KasaraporFrm::KasaraporFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Kasa Raporları"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    donem = ui::makeReportPeriod(this);

    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("raporlar"));
    auto* options = new QVBoxLayout(box);
    group = new QButtonGroup(this);
    group->setExclusive(true);
    const QList<CashReport>& reports = generalReports();
    for (int i = 0; i < reports.size(); ++i) {
        auto* radio = new QRadioButton(reports[i].caption, box);
        // The object name joins "rb" to the template, for example "rbreport38".
        radio->setObjectName(QStringLiteral("rb") + reports[i].reportTemplate);
        // The id is the index into generalReports(), which chosenReport relies on.
        group->addButton(radio, i);
        options->addWidget(radio);
        radios << radio;
    }
    btnlistele = ui::makeButton(this, "btnlistele", QStringLiteral("Listele"), 120);
    connect(btnlistele, &QPushButton::clicked, this, &KasaraporFrm::list);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnlistele);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(donem);
    layout->addWidget(box);
    layout->addLayout(buttons);

    QList<QWidget*> order{donem->startDateBox(), donem->startTimeBox(), donem->endDateBox(), donem->endTimeBox()};
    for (QRadioButton* r : radios)
        order << r;
    order << btnlistele;
    ui::setTabOrder(order);
    setFixedSize(sizeHint());
}

// Every show starts on today's business day with no report chosen.
void KasaraporFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    if (event->spontaneous())
        return;
    centreOnScreen();
    donem->setBusinessDay(QDate::currentDate());
    // An exclusive group will not let its checked button be unchecked. Exclusivity is therefore
    // switched off while the buttons are cleared, then switched back on.
    group->setExclusive(false);
    for (QRadioButton* r : radios)
        r->setChecked(false);
    group->setExclusive(true);
    donem->startDateBox()->setFocus();
}

void KasaraporFrm::hideEvent(QHideEvent* event)
{
    // This closes the datasets owned by the general window, including its "xxx" and "adisrapor"
    // shadows.
    closeDatasets(Scope::General);
    ui::FormBase::hideEvent(event);
}

const CashReport* KasaraporFrm::chosenReport() const
{
    const int id = group->checkedId();
    // checkedId is -1 when nothing is checked, and that gives null, as does any id outside the
    // list.
    return id >= 0 && id < generalReports().size() ? &generalReports()[id] : nullptr;
}

bool KasaraporFrm::list()
{
    const std::optional<core::Period> period = ui::checkedReportPeriod(this, donem);
    if (!period)
        return false;
    const CashReport* report = chosenReport();
    if (!report) {
        // With no report chosen, only the "xxx" period rows are written, into the report centre's
        // own registry under the general owner, and this still counts as success.
        definePeriod(reports::mudy().datasets(), Scope::General, *period);
        return true;
    }
    return printCashReport(this, context_.hasSession() ? &context_.session() : nullptr, *report, *period);
}

}  // namespace cashreports
