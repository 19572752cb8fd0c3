/*
 * Holds two count windows. SayimagoredurumFrm fills its count number lookup when it is shown, and
 * for the typed number prints the report chosen by the radio buttons, with the number passed as
 * the report's "no" parameter. SayimonayFrm lists the counts waiting for approval and tints rows
 * whose count differs from the stock. On Onayla it books every row up to the highest C_ID it read,
 * then reads the list again.
 */
#include "inventory/count_report_frms.h"

#include "core/window_names.h"

#include "inventory/stock_counts.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

namespace inventory {

SayimagoredurumFrm::SayimagoredurumFrm(ui::AppContext& context, QWidget* parent)
    : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Sayıma Göre Durum Raporu"));
    sayimno = ui::makeBox<ui::LookupBox>(this, "sayimno", 20);
    sayimno->setMinimumWidth(220);
    durum = new QRadioButton(QStringLiteral("Sayım Durum Raporu"), this);
    tutarsal = new QRadioButton(QStringLiteral("Tutarsal"), this);
    artieksi = new QRadioButton(QStringLiteral("Artı Eksi Raporu"), this);
    devir = new QRadioButton(QStringLiteral("Devir Raporu"), this);
    durum->setChecked(true);
    btnlistele = ui::makeButton(this, "btnlistele", QStringLiteral("Listele"), 100);
    auto* kinds = new QGroupBox(this);
    auto* kindLayout = new QVBoxLayout(kinds);
    for (QRadioButton* b : {durum, tutarsal, artieksi, devir})
        kindLayout->addWidget(b);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Sayım Nosu"), this));
    top->addWidget(sayimno, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(kinds);
    layout->addWidget(btnlistele, 0, Qt::AlignRight);
    connect(btnlistele, &QPushButton::clicked, this, &SayimagoredurumFrm::list);
    resize(420, 260);
}

void SayimagoredurumFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Only a show from the program, not one from the window system such as a restore, reloads the
    // numbers, and only with a session.
    if (event->spontaneous() || !context_.hasSession())
        return;
    ui::guarded(this, [&] {
        sayimno->setRows(StockCountService(context_.session()).countNumbers(), QStringLiteral("sayimno"),
                         {QStringLiteral("sayimno"), QStringLiteral("department")});
    });
}

bool SayimagoredurumFrm::list()
{
    const QString number = sayimno->text().trimmed();
    // An empty number is refused before any report is built.
    if (number.isEmpty()) {
        ui::dialogs::message(this, QStringLiteral("Sayım Nosu Boş Olamaz"));
        return false;
    }
    using R = StockCountService::Report;
    // The first checked button wins; when none of the first three is checked, the carried-over
    // report is printed.
    const R report = durum->isChecked()      ? R::Status
                     : tutarsal->isChecked() ? R::Valued
                     : artieksi->isChecked() ? R::PlusMinus
                                             : R::Carried;
    // The same parameters go to the report query and to the printer.
    const QVariantMap params{{"no", number}};
    return ui::printReport(
        this, {wn::sayimagoredurum_frm, StockCountService::reportDataset(report),
               StockCountService::reportTemplate(report), StockCountService::reportQuery(report, params), params});
}

SayimonayFrm::SayimonayFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Sayım Onay"));
    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setTitle(QStringLiteral("Sayım Onay"));
    grid->setColumns({{.field = "tarih", .caption = "Tarih", .format = "dd.MM.yyyy"},
                      {.field = "Saat", .caption = "Saat"},
                      {.field = "StokKodu", .caption = "StokKodu"},
                      {.field = "StokAdi", .caption = "StokAdi", .width = 180},
                      {.field = "department", .caption = "department"},
                      {.field = "AMBMIKTAR", .caption = "Birim"},
                      {.field = "kalan", .caption = "Kalan", .format = "#,##0.###"},
                      {.field = "Adet", .caption = "Sayım", .format = "#,##0.###"}});
    // A count that differs from the stock stands out.
    grid->setRowColour([](const db::Row& row) -> std::optional<QColor> {
        // The tolerance keeps rounding noise from tinting a row: kalan 5 against Adet 5.0000000001
        // stays plain, while 5 against 4.5 is tinted.
        if (std::abs(row.number("kalan") - row.number("Adet")) > 1e-9)
            return QColor(185, 209, 234);
        return std::nullopt;
    });
    btnonay = ui::makeButton(this, "btnonay", QStringLiteral("Onayla"), 100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addWidget(btnonay, 0, Qt::AlignRight);
    connect(btnonay, &QPushButton::clicked, this, &SayimonayFrm::approve);
    resize(900, 560);
}

void SayimonayFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // A show from the window system, such as a restore, does not reread the list.
    if (!event->spontaneous())
        reopen();
}

void SayimonayFrm::reopen()
{
    if (context_.hasSession())
        ui::guarded(this, [&] { grid->setRows(db::select(context_.session(), StockCountService::pendingQuery())); });
}

bool SayimonayFrm::approve()
{
    if (!ui::dialogs::ask(this, kCountCaption,
                          QStringLiteral("Yapılan İşlemler Stok Hareket\r\nTablosuna Yazılacak Onaylıyor musunuz ?")))
        return false;
    // The rows as read (whatever the filter row hides): the list was read up to the newest.
    qint64 last = 0;
    grid->clearFilters();
    // The highest C_ID read is the limit of the approval, so counts that arrived after the list
    // was read wait for the next approval.
    for (int i = 0; i < grid->rowCount(); ++i)
        last = std::max(last, grid->rowAt(i).integer("C_ID"));
    // An empty list, or one with no C_ID above 0, approves nothing.
    if (last == 0)
        return false;
    // On failure the list is not read again, and false is returned.
    if (!ui::guarded(this,
                     [&] { StockCountService(context_.session()).approvePending(last, QDateTime::currentDateTime()); }))
        return false;
    // Reading the list again takes the approved rows off it.
    reopen();
    return true;
}

}  // namespace inventory
