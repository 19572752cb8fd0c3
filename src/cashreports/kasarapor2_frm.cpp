/*
 * Builds the desk report window: a period box, a hidden desk lookup, and three buttons, each bound
 * to one entry of deskReports(). beforeShow puts the opener's "kasa" filter into the lookup, and
 * showEvent then reloads the desk rows while keeping that text, so the two must run in that order.
 * print checks the period and the desk before handing the report to printCashReport. Hiding the
 * window empties the lookup and closes the desk datasets.
 */
#include "cashreports/kasarapor2_frm.h"

#include "cashreports/cash_report_printing.h"
#include "cashreports/cash_reports.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"
#include "ui/report_period.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace cashreports {

Kasarapor2Frm::Kasarapor2Frm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Kasa Raporu"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    donem = ui::makeReportPeriod(this);

    kasa = ui::makeBox<ui::LookupBox>(this, "kasa");
    kasa->hide();

    const QList<CashReport>& reports = deskReports();
    btndetay = ui::makeButton(this, "btndetay", reports[0].caption, 100);
    btngenel = ui::makeButton(this, "btngenel", reports[1].caption, 100);
    btntoplam = ui::makeButton(this, "btntoplam", reports[2].caption, 100);
    // i walks deskReports() in step with the buttons, so the button order has to match the list
    // order. The lambda captures a reference to an element of that static list.
    int i = 0;
    for (QPushButton* b : {btndetay, btngenel, btntoplam}) {
        const CashReport& report = reports[i++];
        connect(b, &QPushButton::clicked, this, [this, &report] { print(report); });
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btndetay);
    buttons->addWidget(btngenel);
    buttons->addWidget(btntoplam);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(donem);
    layout->addWidget(kasa);
    layout->addLayout(buttons);
    ui::setTabOrder({donem->startDateBox(), donem->startTimeBox(), donem->endDateBox(), donem->endTimeBox(), btndetay,
                     btngenel, btntoplam});
    setFixedSize(sizeHint());
}

// The desk book window hands over its open desk.
void Kasarapor2Frm::beforeShow(const ui::OpenRequest& request)
{
    // Clearing the pick first means a desk chosen on an earlier opening is not kept when the new
    // filter is empty or different.
    kasa->clearPick();
    kasa->setText(request.filters.value(QStringLiteral("kasa")).toString());
}

void Kasarapor2Frm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Shows that come from outside the application, such as a restore from minimised, keep what
    // the user has entered.
    if (event->spontaneous())
        return;
    centreOnScreen();
    donem->setBusinessDay(QDate::currentDate());
    if (context_.hasSession()) {
        // The given text is saved before the rows load. If no KASAADI row matches it, the text is
        // put back, so a desk that is not in Q_Kasa2 still reaches the report.
        const QString given = kasa->text();
        kasa->setQuery(context_.session(), QStringLiteral("select * from Q_Kasa2"), {}, QStringLiteral("KASAADI"));
        if (!kasa->pick(QStringLiteral("KASAADI"), given))
            kasa->setText(given);
    }
    donem->startDateBox()->setFocus();
}

void Kasarapor2Frm::hideEvent(QHideEvent* event)
{
    // Emptying the rows and closing the desk datasets on every hide means the next show starts
    // from a fresh query.
    kasa->setRows({}, QStringLiteral("KASAADI"));
    closeDatasets(Scope::Desk);
    ui::FormBase::hideEvent(event);
}

QString Kasarapor2Frm::desk() const
{
    return kasa->text().trimmed();
}

bool Kasarapor2Frm::print(const CashReport& report)
{
    const std::optional<core::Period> period = ui::checkedReportPeriod(this, donem);
    if (!period)
        return false;
    // The period is checked before the desk, so a bad period is reported first even when no desk
    // was given.
    const core::Outcome hasDesk = checkDesk(desk());
    if (!hasDesk.ok()) {
        ui::showRefusal(this, *hasDesk.refusal);
        return false;
    }
    return printCashReport(this, context_.hasSession() ? &context_.session() : nullptr, report, *period, desk());
}

}  // namespace cashreports
