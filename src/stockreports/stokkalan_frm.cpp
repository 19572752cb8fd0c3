/*
 * Shows two stock level lists, one per tab, from one column layout made by levelSpec, each with
 * its own query and print button. Both lists run whenever the program shows the form, through
 * reopen, and Kapat closes the form.
 */
#include "stockreports/stokkalan_frm.h"

#include "stockreports/stock_tracking.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"

#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace stockreports {

namespace {

// Builds the spec for one level query: the department column is hidden, the footer counts names
// and sums giren, cikan and kalan, and printName and printCaption are handed to the list's print
// button.
ui::ListSpec levelSpec(const QString& name, const QString& title, std::function<db::Query(const QVariantMap&)> query,
                       const QString& printName, const QString& printCaption)
{
    const QString number = QStringLiteral("#,##0.##");
    return {.name = name,
            .title = title,
            .query = std::move(query),
            .columns = {{.field = "ADI", .caption = "Stok Adı", .width = 220},
                        {.field = "department", .caption = "Department", .visible = false},
                        {.field = "GRUP", .caption = "Grup", .width = 120},
                        {.field = "giren", .caption = "Giren", .format = number},
                        {.field = "cikan", .caption = "Çıkan", .format = number},
                        {.field = "zayi", .caption = "Zayi", .format = number},
                        {.field = "kalan", .caption = "Kalan", .format = number},
                        {.field = "AMBMIKTAR", .caption = "Ölçü"}},
            .footer = {{"ADI", ui::SummaryKind::Count, "Adet=0"},
                       {"giren", ui::SummaryKind::Sum, number},
                       {"cikan", ui::SummaryKind::Sum, number},
                       {"kalan", ui::SummaryKind::Sum, number}},
            .filterBox = true,
            .printButton = true,
            .printName = printName,
            .printCaption = printCaption};
}

}  // namespace

// The context is only passed on to the two lists; this form keeps no reference to it.
StokkalanFrm::StokkalanFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent)
{
    setWindowTitle(QStringLiteral("Stok Takibi"));
    pages = new QTabWidget(this);
    kritik = new ui::ListView(context,
                              levelSpec("kritik", "Kritik Seviye Stoklar", &criticalStockQuery, "btnkritik",
                                        "Kritik Sev.Yaz"),
                              pages);
    fazla = new ui::ListView(
        context, levelSpec("fazla", "Stok Fazla Seviyesi", &excessStockQuery, "btnmax", "Max Seviye Yaz"), pages);
    pages->addTab(kritik, QStringLiteral("Kritik Seviye Stoklar"));
    pages->addTab(fazla, QStringLiteral("Stok Fazla Seviyesi"));
    btnkapat = ui::makeButton(this, "btnkapat", QStringLiteral("Kapat"), 100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addWidget(btnkapat, 0, Qt::AlignRight);
    connect(btnkapat, &QPushButton::clicked, this, &QWidget::close);
    resize(900, 600);
}

void StokkalanFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Shows the program asks for rerun both queries; spontaneous ones from the window system, such
    // as restoring a minimized window, do not.
    if (!event->spontaneous())
        reopen();
}

// Runs both lists, the critical levels first; it is public, so it can also be called from outside
// to refresh the form.
void StokkalanFrm::reopen()
{
    kritik->run();
    fazla->run();
}

}  // namespace stockreports
