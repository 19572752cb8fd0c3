/*
 * Builds the stock tracking form: three ListView tabs (per department, all departments, and the
 * cost difference list) that are read each time the form is shown, and a fourth tab holding a
 * cross-table of stock by item and department. The cross-table is built on demand by buildTable
 * from the group or item lookup, the Tümü box or the Birimli toggle; it reads depotCrossTable,
 * keeps the filter and the table, and turns the table into grid columns, and tableRows into rows.
 * Clicking a cell looks up a picture for its text, and the table's menu offers a print preview and
 * printing through a printer dialog.
 */
#include "stockreports/stokizle_frm.h"

#include "core/display_format.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/grid_print.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace stockreports {

namespace {

// Shared number formats: quantities with up to two decimals, money with exactly two, both grouped;
// tableRows also formats each row total with kMoney.
const QString kQty = QStringLiteral("#,##0.##");
const QString kMoney = QStringLiteral("#,##0.00");

// Per-department stock with the net price and the remaining value; the footer and the summary of
// each group both total KalanKdvsiz.
ui::ListSpec departmentSpec()
{
    return {.name = "depolar",
            .title = "Depolara Göre Liste",
            .query = &departmentStockQuery,
            .columns = {{.field = "StokKodu", .caption = "Stok Kodu"},
                        {.field = "ADI", .caption = "Stok Adı", .width = 200},
                        {.field = "AFIYAT", .caption = "A.Fiyat", .format = "#,##0.0000"},
                        {.field = "kdvsiz", .caption = "Net Fiyat", .format = "#,##0.0000"},
                        {.field = "KalanKdvsiz", .caption = "Kalan Tutar", .format = kMoney},
                        {.field = "GRUP", .caption = "Grup"},
                        {.field = "department", .caption = "Department"},
                        {.field = "giren", .caption = "Giren", .format = kQty},
                        {.field = "cikan", .caption = "Çıkan", .format = kQty},
                        {.field = "zayi", .caption = "Zayi", .format = kQty},
                        {.field = "kalan", .caption = "Kalan", .format = kQty},
                        {.field = "Birim", .caption = "Birim"}},
            .footer = {{"KalanKdvsiz", ui::SummaryKind::Sum, kMoney}},
            .groupSummaries = {{"KalanKdvsiz", ui::SummaryKind::Sum, kMoney}},
            .filterBox = true,
            .dataset = "stokizlerap"};
}

// The same stock figures over all departments, without department, net price or any summary row.
ui::ListSpec allSpec()
{
    return {.name = "tumdepolar",
            .title = "Tüm Depolar",
            .query = &allDepartmentsQuery,
            .columns = {{.field = "StokKodu", .caption = "Stok Kodu"},
                        {.field = "ADI", .caption = "Stok Adı", .width = 200},
                        {.field = "AFIYAT", .caption = "A.Fiyat", .format = "#,##0.0000"},
                        {.field = "GRUP", .caption = "Grup"},
                        {.field = "giren", .caption = "Giren", .format = kQty},
                        {.field = "cikan", .caption = "Çıkan", .format = kQty},
                        {.field = "zayi", .caption = "Zayi", .format = kQty},
                        {.field = "kalan", .caption = "Kalan", .format = kQty},
                        {.field = "Birim", .caption = "Birim"}},
            .filterBox = true};
}

// Incoming and outgoing quantities with their cost, Kdv and net values, then the remainder; the
// footer sums KalanKdvsiz, cikankdv, Girenkdv and FARK.
ui::ListSpec differenceSpec()
{
    return {.name = "fark",
            .title = "Fark",
            .query = &differenceQuery,
            .columns = {{.field = "StokAdi", .caption = "Stok Adı", .width = 200},
                        {.field = "Grup", .caption = "Grup"},
                        {.field = "giren", .caption = "Giren", .format = kQty},
                        {.field = "GirenMaliyet", .caption = "Giren Maliyet", .format = kMoney},
                        {.field = "Girenkdv", .caption = "Giren Kdv", .format = kMoney},
                        {.field = "GirenKdvsiz", .caption = "Giren Kdvsiz", .format = kMoney},
                        {.field = "cikan", .caption = "Çıkan", .format = kQty},
                        {.field = "CikanMaliyet", .caption = "Çıkan Maliyet", .format = kMoney},
                        {.field = "cikankdv", .caption = "Çıkan Kdv", .format = kMoney},
                        {.field = "CikanKdvsiz", .caption = "Çıkan Kdvsiz", .format = kMoney},
                        {.field = "FARK", .caption = "Fark", .format = kMoney},
                        {.field = "kalan", .caption = "Kalan", .format = kQty},
                        {.field = "KalanMaliyet", .caption = "Kalan Maliyet", .format = kMoney},
                        {.field = "KalanKdvsiz", .caption = "Kalan Kdvsiz", .format = kMoney},
                        {.field = "Birim", .caption = "Birim"}},
            .footer = {{"KalanKdvsiz", ui::SummaryKind::Sum, kMoney},
                       {"cikankdv", ui::SummaryKind::Sum, kMoney},
                       {"Girenkdv", ui::SummaryKind::Sum, kMoney},
                       {"FARK", ui::SummaryKind::Sum, kMoney}},
            .filterBox = true};
}

// The cross-table as grid rows: the name, one text per department, then
// "A.Fiyat", "Toplam", "Sipariş" and "Barkod".
db::RowSet tableRows(const CrossTable& t)
{
    // These field names must match the columns buildTable makes: department c becomes field dc, so
    // with two departments the fields are ADI, d0, d1, AFIYAT, Toplam, Siparis and Barkod.
    QStringList names{QStringLiteral("ADI")};
    for (int c = 0; c < t.departments.size(); ++c)
        names << QStringLiteral("d%1").arg(c);
    names << QStringLiteral("AFIYAT") << QStringLiteral("Toplam") << QStringLiteral("Siparis")
          << QStringLiteral("Barkod");
    db::RowSet rows;
    // Every row below is built on this one shared column list, and its values are added in the
    // same order as the names.
    rows.columns = std::make_shared<const db::Columns>(names);
    for (const CrossRow& r : t.rows) {
        QVariantList values{r.name};
        for (const QString& cell : r.cells)
            values << cell;
        // Toplam goes in as text already formatted with kMoney, while the price, order and barcode
        // are passed as they come.
        values << r.price << core::formatNumber(r.total, kMoney) << r.order << r.barcode;
        rows.rows.emplace_back(rows.columns, values);
    }
    return rows;
}

}  // namespace

StokizleFrm::StokizleFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Stok İzleme"));
    pages = new QTabWidget(this);
    depolar = new ui::ListView(context, departmentSpec(), pages);
    tumu = new ui::ListView(context, allSpec(), pages);
    fark = new ui::ListView(context, differenceSpec(), pages);
    // The three printouts, from the context menu of any of the grids.
    for (ui::ListView* list : {depolar, tumu, fark}) {
        // Each grid's context menu gets all three print actions, nine actions in all; an action
        // always previews its own target grid, whichever grid's menu it was chosen from.
        const QList<std::pair<QString, ui::ListView*>> prints{{QStringLiteral("Depolara Göre Rapor"), depolar},
                                                              {QStringLiteral("Tüm Depolar Rapor"), tumu},
                                                              {QStringLiteral("Ort. Maliyet Rapor"), fark}};
        for (const auto& [caption, target] : prints) {
            // Created without a parent; addMenuAction gives it to the grid whose menu shows it.
            auto* a = new QAction(caption);
            connect(a, &QAction::triggered, this, [target] { target->grid()->print(true); });
            list->grid()->addMenuAction(a);
        }
    }

    // The fourth tab: the group and item lookups, Tümü and Birimli on one bar, with the
    // cross-table and a fixed 180 by 180 picture beside it.
    auto* cross = new QWidget(pages);
    grp = new ui::LookupBox(cross);
    grp->setObjectName(QStringLiteral("grp"));
    adi = new ui::LookupBox(cross);
    adi->setObjectName(QStringLiteral("adi"));
    adi->setMinimumWidth(220);
    tumcheck = new QCheckBox(QStringLiteral("Tümü"), cross);
    tumcheck->setObjectName(QStringLiteral("tumcheck"));
    birimli = new QCheckBox(QStringLiteral("Birimli"), cross);
    birimli->setObjectName(QStringLiteral("birimli"));
    tablo = new ui::DataGrid(cross);
    tablo->setObjectName(QStringLiteral("tablo"));
    tablo->setTitle(QStringLiteral("Depolar Son Durum"));
    resim = new QLabel(cross);
    resim->setObjectName(QStringLiteral("resim"));
    resim->setFixedSize(180, 180);
    resim->setFrameShape(QFrame::StyledPanel);
    resim->setAlignment(Qt::AlignCenter);
    auto* yazdir = new QAction(QStringLiteral("Yazdır"));
    connect(yazdir, &QAction::triggered, this, [this] { tablo->print(true); });
    tablo->addMenuAction(yazdir);
    auto* ayar = new QAction(QStringLiteral("Yazıcı Ayarı"));
    // Yazıcı Ayarı asks for a printer first and then prints without a preview.
    connect(ayar, &QAction::triggered, this, &StokizleFrm::printSettings);
    tablo->addMenuAction(ayar);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Stok Grubu"), cross));
    bar->addWidget(grp);
    bar->addWidget(new QLabel(QStringLiteral("Stok Adı"), cross));
    bar->addWidget(adi);
    bar->addWidget(tumcheck);
    bar->addWidget(birimli);
    bar->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(tablo, 1);
    body->addWidget(resim, 0, Qt::AlignTop);
    auto* crossLayout = new QVBoxLayout(cross);
    crossLayout->addLayout(bar);
    crossLayout->addLayout(body, 1);

    pages->addTab(depolar, QStringLiteral("Depolara Göre Liste"));
    pages->addTab(tumu, QStringLiteral("Tüm Depolar"));
    pages->addTab(fark, QStringLiteral("Fark"));
    pages->addTab(cross, QStringLiteral("Depolar Son Durum"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);

    // Choosing a group builds the table for that group alone and choosing an item, below, for that
    // item alone; the two lookups never combine into one filter.
    connect(grp, &ui::LookupBox::picked, this, [this](const db::Row& r) {
        buildTable({.group = r.text(QStringLiteral("GRUP"))});
    });
    connect(adi, &ui::LookupBox::picked, this, [this](const db::Row& r) {
        buildTable({.item = r.text(QStringLiteral("ADI"))});
    });
    // Only checking Tümü builds the table; unchecking it leaves the table as it is.
    connect(tumcheck, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            buildTable({.all = true});
    });
    // Birimli is passed to depotCrossTable, so the last filter is read again, but only once a
    // filter has been chosen.
    connect(birimli, &QCheckBox::toggled, this, [this] {
        if (filter_.chosen())
            buildTable(filter_);
    });
    // The text of whichever cell is clicked, in any column, goes to showPicture, which looks it up
    // as a barcode.
    connect(tablo->view(), &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { showPicture(index.data().toString()); });
    resize(1100, 650);
}

void StokizleFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Nothing is read for spontaneous shows or when there is no session.
    if (event->spontaneous() || !context_.hasSession())
        return;
    // Each show reruns the three lists; the cross-table is not rebuilt here.
    depolar->run();
    tumu->run();
    fark->run();
    ui::guarded(this, [&] {
        // GRUP and ADI are the same fields the picked handlers above read from the chosen row.
        grp->setRows(stockGroupRows(context_.session()), QStringLiteral("GRUP"));
        adi->setRows(stockItemRows(context_.session()), QStringLiteral("ADI"));
    });
}

void StokizleFrm::buildTable(const CrossFilter& filter)
{
    if (!context_.hasSession())
        return;
    ui::BusyCursor busy;
    ui::guarded(this, [&] {
        // Birimli is read at call time; filter_ is set only after the read, so a read that throws
        // leaves the earlier filter for the Birimli toggle.
        table_ = depotCrossTable(context_.session(), filter, birimli->isChecked());
        filter_ = filter;
        // The columns are rebuilt on every build, because the departments, and with them the d0,
        // d1 and later fields, come from the result.
        QList<ui::GridColumn> columns{{.field = "ADI", .caption = "Stok Adı", .width = 200}};
        for (int c = 0; c < table_.departments.size(); ++c)
            columns << ui::GridColumn{.field = QStringLiteral("d%1").arg(c),
                                      .caption = table_.departments[c],
                                      .alignment = Qt::AlignRight | Qt::AlignVCenter};
        // AFIYAT gets the caption A.Fiyat and Toplam keeps its own name, the choice made by the
        // first letter of the field.
        for (const char* f : {"AFIYAT", "Toplam"})
            columns << ui::GridColumn{.field = QString::fromLatin1(f),
                                      .caption = QString::fromUtf8(f[0] == 'A' ? "A.Fiyat" : "Toplam"),
                                      .alignment = Qt::AlignRight | Qt::AlignVCenter};
        columns << ui::GridColumn{.field = "Siparis", .caption = "Sipariş", .alignment = Qt::AlignRight | Qt::AlignVCenter}
                << ui::GridColumn{.field = "Barkod", .caption = "Barkod", .width = 120};
        tablo->setColumns(columns);
        // tableRows names the department fields the same way as the loop above, so each cell lands
        // under its department's caption.
        tablo->setRows(tableRows(table_));
    });
}

void StokizleFrm::showPicture(const QString& cellText)
{
    if (!context_.hasSession())
        return;
    QByteArray bytes;
    // If the lookup does not assign, bytes stays empty and the picture is cleared below.
    ui::guarded(this, [&] { bytes = pictureByBarcode(context_.session(), cellText); });
    QPixmap picture;
    // Image data is scaled to the label's fixed size, keeping its aspect ratio; empty or
    // unreadable data clears the label instead.
    if (!bytes.isEmpty() && picture.loadFromData(bytes))
        resim->setPixmap(picture.scaled(resim->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        resim->clear();
}

void StokizleFrm::printSettings()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // Printing happens only when the dialog is accepted; the job comes from tablo's printJob,
    // which reads every row first.
    if (dialog.exec() == QDialog::Accepted)
        ui::paintGridJob(printer, tablo->printJob());
}

}  // namespace stockreports
