/*
 * Builds the read-only production log windows from one shared list description. logList sets out
 * the columns, a summed quantity footer and a filter row over whichever query it is given.
 * ProductionLogList puts a ListView of that description above a "Kapat" button. The two subclasses
 * only choose the query and, for one of them, a column to sort by. Each time the window is shown
 * by the program rather than by the window system, the list is read again and then sorted by
 * `sortField_` when that is set.
 */
#include "production/production_lists.h"

#include "production/production.h"
#include "ui/data_grid.h"
#include "ui/form_layout.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace production {

namespace {

// The footer sums "miktar" in the same format as its column. "Personel" is fetched with the rows
// but kept hidden.
ui::ListSpec logList(const QString& title, std::function<db::Query(const QVariantMap&)> query)
{
    return {.name = "grid",
            .title = title,
            .query = std::move(query),
            .columns = {{.field = "U_ID", .caption = "İş Emri", .width = 70},
                        {.field = "ADI", .caption = "Yarımamül", .width = 200},
                        {.field = "gdepartment", .caption = "Giren Depo", .width = 110},
                        {.field = "cdepartment", .caption = "Çıkan Depo", .width = 110},
                        {.field = "tarih", .caption = "Tarih", .format = "dd.MM.yyyy", .width = 90},
                        {.field = "saat", .caption = "Saat", .width = 70},
                        {.field = "miktar", .caption = "Miktar", .format = "#,##0.###", .width = 90},
                        {.field = "emp", .caption = "Personel", .visible = false}},
            .footer = {{"miktar", ui::SummaryKind::Sum, "#,##0.###"}},
            .filterRow = true};
}

}  // namespace

ProductionLogList::ProductionLogList(ui::AppContext& context, ui::ListSpec spec, QWidget* parent) : ui::FormBase(parent)
{
    setWindowTitle(spec.title);
    // The title is read on the line above because the spec is moved into the list here.
    list = new ui::ListView(context, std::move(spec), this);
    btnkapat = ui::makeButton(this, "btnkapat", QStringLiteral("Kapat"), 90);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnkapat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    connect(btnkapat, &QPushButton::clicked, this, &QWidget::close);
    resize(760, 560);
}

void ProductionLogList::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // A spontaneous show, such as restoring a minimized window, does not read again. The sort is
    // applied only when `run()` succeeds, so a failed read leaves the grid in the query's order.
    if (!event->spontaneous() && list->run() && !sortField_.isEmpty())
        list->grid()->sortBy(sortField_);
}

UretimlistFrm::UretimlistFrm(ui::AppContext& context, QWidget* parent)
    : ProductionLogList(context, logList(QStringLiteral("Üretim Listesi"), &ProductionService::productionsQuery),
                        parent)
{
}

YarimamulhareFrm::YarimamulhareFrm(ui::AppContext& context, QWidget* parent)
    : ProductionLogList(context, logList(QStringLiteral("Yarımamul Hareketleri"), &ProductionService::usesQuery),
                        parent)
{
    // Set after the base constructor has run; this is early enough because it is only read in
    // `showEvent`.
    sortField_ = QStringLiteral("ADI");
}

}  // namespace production
