/*
 * A window that picks a period and a point-of-sale account and prints that account's bills with
 * their lines. The constructor lays out the period box, the account lookup and the "&Listele"
 * button. Each show started by the program resets the period to today and reloads the account list
 * from the session, and hiding the window empties the list again. list() reads both boxes and asks
 * billInquiry for the queries. It then hands one report request, with a bills dataset and a lines
 * dataset, to ui::printReport.
 */
#include "costreports/adisyondokum_frm.h"

#include "core/window_names.h"
#include "costreports/bill_inquiry.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeView>
#include <QVBoxLayout>

namespace costreports {

AdisyondokumFrm::AdisyondokumFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Cari Adisyon Detayları"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    donem = new ui::PeriodBox(this);
    donem->setObjectName(QStringLiteral("donem"));
    donem->useReportBoxNames();
    cari = ui::makeBox<ui::LookupBox>(this, "cari");
    cari->popup()->setHeaderHidden(true);
    cari->setMinimumWidth(300);
    btn1 = ui::makeButton(this, "btn1", QStringLiteral("&Listele"), 100);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cari Hesap Kodu"), cari);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(donem);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(btn1, &QPushButton::clicked, this, &AdisyondokumFrm::list);
    ui::setTabOrder(
        {donem->startDateBox(), donem->startTimeBox(), donem->endDateBox(), donem->endTimeBox(), cari, btn1});
    // The window never shrinks below 520 by 170, nor below what its layout asks for.
    setFixedSize(sizeHint().expandedTo(QSize(520, 170)));
}

void AdisyondokumFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // A spontaneous show, such as restoring a minimized window, keeps what the user typed. Only a
    // show started by the program resets the boxes.
    if (event->spontaneous())
        return;
    centreOnScreen();
    const QDate today = QDate::currentDate();
    // The period ends at 23:59:00, the last whole minute of the day.
    donem->setPeriod({QDateTime(today, QTime(0, 0, 0)), QDateTime(today, QTime(23, 59, 0))});
    // Without a session the account list is left as it is and not loaded.
    if (context_.hasSession())
        cari->setQuery(context_.session(), accountListQuery().sql, {}, QStringLiteral("HESADI"),
                       {QStringLiteral("HESNO"), QStringLiteral("HESADI"), QStringLiteral("Grup")});
}

// Closing closes the account list.
void AdisyondokumFrm::hideEvent(QHideEvent* event)
{
    cari->setRows({}, QStringLiteral("HESADI"));
    ui::FormBase::hideEvent(event);
}

bool AdisyondokumFrm::list()
{
    donem->showEndTimeRule();
    const auto picked = cari->row();
    // With no row picked, the account name is an empty text, which billInquiry treats as no
    // account.
    const BillInquiry inquiry =
        billInquiry(donem->period(), picked ? picked->text(QStringLiteral("HESADI")) : QString());
    ui::ReportRequest request{.owner = QString::fromLatin1(wn::adisyondokum_frm),
                              .dataset = QString::fromLatin1(kBillsDataset),
                              .reportTemplate = QString::fromLatin1(kBillTemplate),
                              .query = {},
                              .params = inquiry.params,
                              .rows = std::nullopt,
                              .more = {}};
    // billInquiry sets bills and lines together, so lines is set whenever bills is.
    if (inquiry.bills) {
        request.query = *inquiry.bills;
        request.more.append({QString::fromLatin1(kBillLinesDataset), *inquiry.lines, std::nullopt});
    } else {
        // With no account chosen, the template still gets both datasets: the bills with their
        // columns and no rows, and the lines empty. The report then prints blank without reading
        // the database.
        request.rows = noBills();
        request.more.append({QString::fromLatin1(kBillLinesDataset), {}, db::RowSet{}});
    }
    return ui::printReport(this, request);
}

}  // namespace costreports
