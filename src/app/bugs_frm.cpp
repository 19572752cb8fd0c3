/*
 * Shows the audit log in a ui::ListView built from auditSpec, filtered by a single date parameter
 * "ara". Each show resets the filter to today and runs the query, and each hide clears the rows.
 * showDay, the "Tümü" button and the context menu's "Tümü" action rerun it, either for one day or
 * with a null date for every row. shownDay reads back the parameters of the last run, so it
 * reports what the rows on show were run with.
 */
#include "app/bugs_frm.h"

#include "app/admin_lists.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"

#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

ui::ListSpec auditSpec()
{
    // The three Count footers below share this one format string.
    const QString count = QStringLiteral("Adet=0");
    // The "btntumu" command sets "ara" to a null QVariant, the same value showAll passes, and
    // shownDay turns that null into no day.
    return {
        .name = "grid",
        .title = "Bug's",
        .filters = {{.kind = ui::ListFilter::Kind::Date, .name = "ara", .caption = "Tarih", .runOnChange = true}},
        .query = &auditLogQuery,
        .paged = true,
        .columns = {{.field = "GUN", .caption = "GUN", .format = "dd.MM.yyyy", .width = 85},
                    {.field = "ZAMAN", .caption = "Saat", .width = 65},
                    {.field = "PCNAME", .caption = "Host-name", .width = 110},
                    {.field = "garson", .caption = "Garson", .width = 110},
                    {.field = "username", .caption = "Kullanıcı", .width = 110},
                    {.field = "hall_name", .caption = "Salon", .width = 100},
                    {.field = "masa", .caption = "Masa", .width = 70},
                    {.field = "sebep", .caption = "Not", .width = 180},
                    {.field = "URUN_ADI", .caption = "Ürün Adı", .width = 180},
                    {.field = "ADET", .caption = "F/Değiş/Adet", .format = "#,##0.##", .width = 90},
                    {.field = "deta", .caption = "DT", .width = 150},
                    {.field = "total", .caption = "Toplam", .format = "#,##0.00", .width = 90},
                    {.field = "adisyon", .caption = "Adisyon", .format = "0", .width = 80},
                    {.field = "item_trans", .caption = "Ürün Trans.", .width = 80},
                    {.field = "bill_trans", .caption = "Hesap Trans.", .width = 85}},
        .footer = {{"ADET", ui::SummaryKind::Sum, "#,##0.##"},
                   {"bill_trans", ui::SummaryKind::Count, count},
                   {"item_trans", ui::SummaryKind::Count, count},
                   {"URUN_ADI", ui::SummaryKind::Count, count}},
        .filterRow = true,
        .filterBox = true,
        .commands = {{"btntumu", "Tümü", {{"ara", QVariant()}}}},
    };
}

}  // namespace

BugsFrm::BugsFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent)
{
    setWindowTitle(QStringLiteral("Bug's"));
    setWindowState(Qt::WindowMaximized);

    // tarih is hidden and is only set to today in showEvent; the list filters on ara, not on
    // tarih.
    tarih = ui::makeBox<ui::DateBox>(this, "tarih");
    tarih->hide();
    list_ = new ui::ListView(context, auditSpec(), this);
    // The static_cast relies on the Date filter "ara" being built as a ui::DateBox.
    ara = static_cast<ui::DateBox*>(list_->filterBox(QStringLiteral("ara")));
    grid = list_->grid();
    btntumu = list_->commandButton(QStringLiteral("btntumu"));

    popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("popup"));
    // Runs the same way as the btntumu command: every row, no date.
    popup->addAction(QStringLiteral("Tümü"), this, &BugsFrm::showAll);
    popup->addAction(QStringLiteral("Kaydet"));  // kept for the users who know it; it does nothing
    setContextMenuPolicy(Qt::CustomContextMenu);
    // pos arrives in this window's coordinates, but exec needs screen coordinates, hence
    // mapToGlobal.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popup->exec(mapToGlobal(pos)); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    resize(1200, 700);
}

void BugsFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Every show starts at today, so a day chosen before the window was hidden is not kept.
    const QDate today = QDate::currentDate();
    tarih->setDate(today);
    list_->setFilterValue(QStringLiteral("ara"), today);
    list_->run();
}

void BugsFrm::hideEvent(QHideEvent* event)
{
    // Rows are dropped on hide, and the next showEvent reads them again for today.
    list_->clear();
    ui::FormBase::hideEvent(event);
}

void BugsFrm::showDay(const QDate& day)
{
    // The filter value is set first and the run comes second, so the run picks up the new day.
    list_->setFilterValue(QStringLiteral("ara"), day);
    list_->run();
}

void BugsFrm::showAll()
{
    // The null date goes to this run as its parameter; the filter value itself is not set here.
    list_->run({{QStringLiteral("ara"), QVariant()}});
}

std::optional<QDate> BugsFrm::shownDay() const
{
    // A missing or null "ara" (for example after showAll) converts to an invalid QDate, so the
    // result is nullopt.
    const QDate day = list_->shownParameters().value(QStringLiteral("ara")).toDate();
    return day.isValid() ? std::optional(day) : std::nullopt;
}

}  // namespace app
