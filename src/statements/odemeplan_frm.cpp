/*
 * Plans payments and collections on two pages. The query page lists open invoices between two
 * dates. On the month page, a tab bar picks one of twelve preloaded month lists to show in a
 * shared grid. Each show the application asks for reloads the twelve lists into months_, and
 * showMonth copies the list at the current tab index into aygrid. Closing drops the lists and both
 * grids' rows but keeps the typed dates.
 */
#include "statements/odemeplan_frm.h"

#include "core/window_names.h"
#include "statements/payment_plan.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/refusals.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace statements {

namespace {

const QString kMoney = QStringLiteral(",0.00;-,0.00");

}  // namespace

OdemeplanFrm::OdemeplanFrm(ui::AppContext& context, QWidget* parent) : FormBase(parent), context_(context)
{
    setObjectName(QString::fromLatin1(wn::odemeplan_frm));
    setWindowTitle(QStringLiteral("Ödeme Tahsilat Planlama"));

    // "Açık Faturalar Sorgu"
    auto* queryPage = new QWidget(this);
    bas = ui::makeBox<ui::DateBox>(queryPage, "bas");
    bit = ui::makeBox<ui::DateBox>(queryPage, "bit");
    for (ui::DateBox* box : {bas, bit})
        box->setEmptyAllowed(true);
    const QDate today = QDate::currentDate();
    bas->setValue(QDate(today.year(), today.month(), 1));
    // The default period is the whole current month: in a 30-day month bit becomes day 30, in a
    // leap-year February day 29.
    bit->setValue(QDate(today.year(), today.month(), today.daysInMonth()));
    btnsorgula = ui::makeButton(queryPage, "btnsorgula", QStringLiteral("Sorgula"), 90);
    faturalar = new ui::DataGrid(queryPage);
    faturalar->setObjectName(QStringLiteral("faturalar"));
    faturalar->setTitle(QStringLiteral("Açık Faturalar"));
    faturalar->setColumns({{.field = "HESNO", .caption = "Cari Hesap Kodu"},
                           {.field = "HESADI", .caption = "Cari Hesap"},
                           {.field = "tur", .caption = "Tür"},
                           {.field = "fatno", .caption = "Fatura No"},
                           {.field = "tarih", .caption = "Tarih", .format = "dd.MM.yyyy"},
                           {.field = "IrsaliyeNo", .caption = "IrsaliyeNo"},
                           {.field = "Department", .caption = "Department"},
                           {.field = "Durum", .caption = "Durum"},
                           {.field = "KDVTutar", .caption = "KDVTutar", .format = kMoney},
                           {.field = "Tutar", .caption = "Kdv Siz Tutar", .format = kMoney},
                           {.field = "Toplam", .caption = "Toplam", .format = kMoney},
                           {.field = "ACK", .caption = "Not"}});
    faturalar->addFooterSummary(QStringLiteral("KDVTutar"), ui::SummaryKind::Sum, kMoney);
    faturalar->addFooterSummary(QStringLiteral("Toplam"), ui::SummaryKind::Sum, kMoney);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), queryPage));
    boxes->addWidget(bas);
    boxes->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), queryPage));
    boxes->addWidget(bit);
    boxes->addWidget(btnsorgula);
    boxes->addStretch();
    auto* queryLayout = new QVBoxLayout(queryPage);
    queryLayout->addLayout(boxes);
    queryLayout->addWidget(faturalar, 1);

    // "Ay Bazında": one grid under twelve month tabs.
    auto* monthPage = new QWidget(this);
    aylar = new QTabBar(monthPage);
    aylar->setObjectName(QStringLiteral("aylar"));
    // Tab index i is read as months_[i], which holds the list for month i + 1.
    for (const QString& caption : monthTabCaptions())
        aylar->addTab(caption);
    aygrid = new ui::DataGrid(monthPage);
    aygrid->setObjectName(QStringLiteral("aygrid"));
    aygrid->setColumns({{.field = "Ay", .caption = "Ay", .width = 90},
                        {.field = "yil", .caption = "Yıl", .format = "0"},
                        {.field = "HESNO", .caption = "Hesap No"},
                        {.field = "HESADI", .caption = "Hesap Adı"},
                        {.field = "Borc", .caption = "Borc", .format = kMoney},
                        {.field = "ayno", .visible = false}});
    aygrid->setGroupPanelVisible(true);
    aygrid->addFooterSummary(QStringLiteral("Borc"), ui::SummaryKind::Sum, kMoney);
    aygrid->addGroupSummary(QStringLiteral("Borc"), ui::SummaryKind::Sum, kMoney);
    auto* monthLayout = new QVBoxLayout(monthPage);
    monthLayout->addWidget(aylar);
    monthLayout->addWidget(aygrid, 1);

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pages->addTab(queryPage, QStringLiteral("Açık Faturalar Sorgu"));
    pages->addTab(monthPage, QStringLiteral("Ay Bazında"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    resize(1000, 560);

    connect(btnsorgula, &QPushButton::clicked, this, &OdemeplanFrm::query);
    connect(aylar, &QTabBar::currentChanged, this, &OdemeplanFrm::showMonth);
}

void OdemeplanFrm::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    if (event->spontaneous())
        return;
    // Only the first show switches to "Ay Bazında"; later shows keep whichever page was last
    // chosen.
    if (!shownOnce_) {
        pages->setCurrentIndex(1);
        shownOnce_ = true;
    }
    // The month tabs are read at every showing.
    months_.clear();
    ui::guarded(this, [&] {
        // Months 1 to 12 land at months_ indexes 0 to 11. If guarded stops the loop partway,
        // months_ stays shorter, and showMonth ignores the tabs past its end.
        for (int month = 1; month <= 12; ++month)
            months_ << db::select(context_.session(), dueInMonthQuery(month));
    });
    // Called directly because the tab index usually has not changed, so currentChanged would not
    // refill the grid from the fresh lists.
    showMonth(aylar->currentIndex());
}

void OdemeplanFrm::closeEvent(QCloseEvent* event)
{
    // The open-invoice list and the months are let go; the period typed stays.
    faturalar->clear();
    aygrid->clear();
    months_.clear();
    FormBase::closeEvent(event);
}

void OdemeplanFrm::showMonth(int index)
{
    // Rejects -1 (no current tab) and tabs with no loaded list, such as every tab after close,
    // leaving aygrid untouched.
    if (index < 0 || index >= months_.size())
        return;
    // Clearing the sort first keeps the name order of index 5, the list from dueInMonthQuery(6),
    // from carrying over to the other months.
    aygrid->clearSort();
    aygrid->setRows(months_[index]);
    // "Haziran" alone lists by name.
    if (index == 5)
        aygrid->sortBy(QStringLiteral("HESADI"), Qt::AscendingOrder);
}

void OdemeplanFrm::query()
{
    // A refusal focuses bit when it names "bit" and bas otherwise, and no query is run.
    const auto checked = checkOpenInvoicePeriod(bas->value(), bit->value());
    if (!checked.ok()) {
        ui::showRefusal(this, *checked.refusal);
        (checked.field() == QLatin1String("bit") ? bit : bas)->setFocus();
        return;
    }
    // The period is read from the boxes again at query time, matching the values just checked.
    ui::guarded(this,
                [&] { faturalar->setRows(db::select(context_.session(), openInvoicesQuery(bas->value(), bit->value()))); });
}

}  // namespace statements
