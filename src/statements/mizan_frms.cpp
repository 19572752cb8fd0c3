/*
 * Provides two windows for the stock trial balance. MizanFrm checks the period and runs
 * TrialBalanceService to fill its table while a progress bar and busy cursor show. On success it
 * opens MizanlisteFrm modally. MizanlisteFrm reads the filled table through
 * TrialBalanceService::listQuery each time the application shows it and drops its rows on close,
 * so each opening shows what was last written.
 */
#include "statements/mizan_frms.h"

#include "core/window_names.h"
#include "statements/trial_balance.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeView>
#include <QVBoxLayout>

namespace statements {

namespace {

// Quantities get the two-decimal pattern; money columns use the same pattern with a TL suffix.
const QString kQuantity = QStringLiteral(",0.00;-,0.00");
const QString kMoney = QStringLiteral(",0.00 TL;-,0.00 TL");

}  // namespace

MizanFrm::MizanFrm(ui::AppContext& context, QWidget* parent) : FormBase(parent), context_(context)
{
    setObjectName(QString::fromLatin1(wn::mizan_frm));
    setWindowTitle(QStringLiteral("Mizan"));
    bas = ui::makeBox<ui::DateBox>(this, "bas");
    bit = ui::makeBox<ui::DateBox>(this, "bit");
    const QDate today = QDate::currentDate();
    for (ui::DateBox* box : {bas, bit})
        box->setEmptyAllowed(true);
    // The period runs from the first of the current month to today. Both boxes may be emptied, and
    // TrialBalanceService::check decides what an empty date means.
    bas->setValue(QDate(today.year(), today.month(), 1));
    bit->setValue(today);
    btnlistele = ui::makeButton(this, "btnlistele", QStringLiteral("Listele"), 90);
    btnkapat = ui::makeButton(this, "btnkapat", QStringLiteral("Kapat"), 90);
    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("progress"));
    progress->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ui::captionedColumns(
        this, {{{QStringLiteral("Başlangıç Tarihi"), bas}, {QStringLiteral("Bitiş Tarihi"), bit}}}));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnlistele);
    buttons->addWidget(btnkapat);
    layout->addLayout(buttons);
    layout->addWidget(progress);
    ui::setTabOrder({bas, bit, btnlistele, btnkapat});
    resize(360, 150);

    connect(btnlistele, &QPushButton::clicked, this, &MizanFrm::run);
    connect(btnkapat, &QPushButton::clicked, this, &QWidget::close);
}

bool MizanFrm::run()
{
    const auto checked = TrialBalanceService::check(bas->value(), bit->value());
    // A refusal points at the box at fault: a field named "bit" puts the cursor in the end date,
    // any other field in the start date. Nothing is run in that case.
    if (!checked.ok()) {
        ui::showRefusal(this, *checked.refusal);
        (checked.field() == QLatin1String("bit") ? bit : bas)->setFocus();
        return false;
    }
    core::Outcome result;
    {
        // The busy cursor lives only in this block, so it is gone before a refusal is shown or the
        // list window opens.
        ui::BusyCursor busy;
        TrialBalanceService service(context_.session());
        const bool ran = ui::guarded(this, [&] {
            // One statement fills the table: the bar shows the items to do,
            // then all of them done.
            progress->setMaximum(std::max(1, service.itemCount()));
            progress->setValue(0);
            progress->setVisible(true);
            // Paints the bar before the long run without letting clicks or keys reach the form
            // meanwhile.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            result = service.run(bas->value(), bit->value());
            progress->setValue(progress->maximum());
        });
        // The bar is hidden whatever guarded reports, before the early return.
        progress->setVisible(false);
        if (!ran)
            return false;
    }
    if (!result.ok()) {
        ui::showRefusal(this, *result.refusal);
        return false;
    }
    ui::OpenRequest request;
    request.modal = true;
    request.caller = this;
    ui::windows().open(QString::fromLatin1(wn::mizanliste_frm), request);
    return true;
}

MizanlisteFrm::MizanlisteFrm(ui::AppContext& context, QWidget* parent) : FormBase(parent), context_(context)
{
    setObjectName(QString::fromLatin1(wn::mizanliste_frm));
    setWindowTitle(QStringLiteral("Mizan Liste"));
    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setTitle(QStringLiteral("Stok Mizan"));
    grid->setColumns({{.field = "KODU", .caption = "KODU"},
                      {.field = "ADI", .caption = "ADI", .width = 200},
                      {.field = "BIRIM", .caption = "BIRIM"},
                      {.field = "BIRIMMIK", .caption = "B.Miktar", .format = "#,##0.###"},
                      {.field = "AMBMIKTAR", .caption = "Olçü"},
                      {.field = "AFIYAT", .caption = "AFIYAT", .format = "#,##0.00"},
                      {.field = "GRUP", .caption = "GRUP"},
                      {.field = "CATEGORY", .caption = "CATEGORY"},
                      {.field = "GIREN", .caption = "GIREN", .format = kQuantity},
                      {.field = "CIKAN", .caption = "CIKAN", .format = kQuantity},
                      {.field = "KALAN", .caption = "KALAN", .format = kQuantity},
                      {.field = "ZAYI", .caption = "ZAYI", .format = kQuantity},
                      {.field = "TUKETIM", .caption = "TUKETIM", .format = kQuantity},
                      {.field = "MALIYET", .caption = "MALIYET", .format = kMoney},
                      {.field = "SATISTOPLAM", .caption = "SATISTOPLAM", .format = kMoney},
                      {.field = "ORTMALIYET", .caption = "ORTMALIYET", .format = kMoney},
                      {.field = "ORTFIYAT", .caption = "ORTFIYAT", .format = kMoney},
                      {.field = "KDVTUT", .caption = "KDVTUT", .format = kMoney}});
    // GIREN and CIKAN are summed in the quantity format and MALIYET in the TL money format. Each
    // gets the same sum twice: once in the footer and once per group.
    for (const char* field : {"GIREN", "CIKAN", "MALIYET"}) {
        const QString f = QString::fromLatin1(field);
        const QString format = f == QLatin1String("MALIYET") ? kMoney : kQuantity;
        grid->addFooterSummary(f, ui::SummaryKind::Sum, format);
        grid->addGroupSummary(f, ui::SummaryKind::Sum, format);
    }
    grid->setGroupPanelVisible(true);
    btnkapat = ui::makeButton(this, "btnkapat", QStringLiteral("Kapat"), 90);
    connect(btnkapat, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnkapat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(1100, 600);
}

void MizanlisteFrm::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // Shows that come from the window system, such as restoring a minimised window, keep the
    // current rows. Only shows the application asks for reload them.
    if (event->spontaneous())
        return;
    ui::guarded(this, [&] {
        grid->setRows(db::select(context_.session(), TrialBalanceService::listQuery()));
        // Rows are grouped by GRUP, groups are sorted in descending order, and KODU is applied
        // after that with the extra true flag. All groups start expanded and the view returns to
        // the first row.
        grid->groupBy(QStringLiteral("GRUP"));
        grid->sortBy(QStringLiteral("GRUP"), Qt::DescendingOrder);
        grid->sortBy(QStringLiteral("KODU"), Qt::AscendingOrder, true);
        grid->expandAll();
        grid->setCurrentPosition(0);
        grid->view()->scrollToTop();
    });
}

void MizanlisteFrm::closeEvent(QCloseEvent* event)
{
    // Emptying the grid on close means the next opening shows only the rows read at that showing.
    grid->clear();
    FormBase::closeEvent(event);
}

}  // namespace statements
