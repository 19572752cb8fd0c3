/*
 * Builds the daily sales analysis window: one tab with date boxes, a product-group lookup and
 * query, print and close buttons above a read-only table. Each show that the program requests
 * resets the dates to today and reloads the group list. A query asks dailySalesMatrix for the
 * period and group, and display redraws the table from the result. print reads the table back
 * (headers, widths, texts) into a GridPrintJob, so it prints whatever was last displayed.
 */
#include "pricing/icesatisanaliz_frm.h"

#include "db/values.h"
#include "pricing/price_analysis.h"
#include "ui/busy_cursor.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/grid_print.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pricing {

IcesatisanalizFrm::IcesatisanalizFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Günlük Satış Analiz"));
    auto* pages = new QTabWidget(this);
    auto* page = new QWidget(pages);
    pages->addTab(page, QStringLiteral("Günlük Satış Listesi"));

    bastar = new ui::DateBox(QDate::currentDate(), page);
    bastar->setObjectName(QStringLiteral("bastar"));
    bittar = new ui::DateBox(QDate::currentDate(), page);
    bittar->setObjectName(QStringLiteral("bittar"));
    grup = new ui::LookupBox(page);
    grup->setObjectName(QStringLiteral("grup"));
    sorgula = ui::makeButton(page, "sorgula", QStringLiteral("Sorgula"), 90);
    yazdir = ui::makeButton(page, "yazdir", QStringLiteral("Yazdır"), 90);
    kapat = ui::makeButton(page, "kapat", QStringLiteral("Kapat"), 90);

    tablo = new QTableWidget(page);
    tablo->setObjectName(QStringLiteral("tablo"));
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->verticalHeader()->setVisible(false);
    // Word wrap is off, so rows are sized to one line of text plus a small margin.
    tablo->verticalHeader()->setDefaultSectionSize(tablo->fontMetrics().height() + 6);
    tablo->setWordWrap(false);
    tablo->horizontalHeader()->setDefaultSectionSize(50);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), page));
    boxes->addWidget(bastar);
    boxes->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), page));
    boxes->addWidget(bittar);
    boxes->addWidget(new QLabel(QStringLiteral("Ürün Grubu"), page));
    boxes->addWidget(grup, 1);
    boxes->addWidget(sorgula);
    boxes->addWidget(yazdir);
    boxes->addWidget(kapat);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(boxes);
    pageLayout->addWidget(tablo, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    ui::setTabOrder({bastar, bittar, grup, sorgula, yazdir, kapat, tablo});

    connect(sorgula, &QPushButton::clicked, this, &IcesatisanalizFrm::query);
    connect(yazdir, &QPushButton::clicked, this, &IcesatisanalizFrm::print);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    resize(1100, 650);
}

void IcesatisanalizFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window.
    // Only a show that the program requests resets the inputs, so restoring keeps the dates the
    // user typed.
    if (event->spontaneous())
        return;
    bastar->setValue(QDate::currentDate());
    bittar->setValue(QDate::currentDate());
    if (context_.hasSession())
        ui::guarded(this, [&] { grup->setRows(productGroupRows(context_.session()), QStringLiteral("GRUP")); });
}

void IcesatisanalizFrm::query()
{
    if (!context_.hasSession())
        return;
    ui::BusyCursor busy;
    ui::guarded(this, [&] {
        // With no group picked, an empty string is passed, and dailySalesMatrix then takes every
        // product.
        const auto picked = grup->row();
        display(dailySalesMatrix(context_.session(), bastar->value(), bittar->value(),
                                 picked ? picked->text(QStringLiteral("GRUP")) : QString()));
    });
}

// One row per product and a closing empty one; a column per day.
void IcesatisanalizFrm::display(const SalesMatrix& matrix)
{
    tablo->clear();
    // Adds one extra row and one extra column: column 0 holds the product names and the last row
    // stays empty. For 3 products over 7 days the table is 4 rows by 8 columns.
    tablo->setRowCount(int(matrix.products.size()) + 1);
    tablo->setColumnCount(int(matrix.days.size()) + 1);
    // The first caption is empty, so the date captions line up with columns 1 onward.
    QStringList captions{QString()};
    for (const QDate& d : matrix.days)
        captions << db::showDate(d);
    tablo->setHorizontalHeaderLabels(captions);
    for (int c = 1; c < captions.size(); ++c)
        tablo->horizontalHeaderItem(c)->setToolTip(captions[c]);  // a day column is narrower than its date
    for (int p = 0; p < matrix.products.size(); ++p) {
        tablo->setItem(p, 0, new QTableWidgetItem(matrix.products[p]));
        for (int d = 0; d < matrix.days.size(); ++d) {
            const SalesCell* cell = matrix.cell(p, d);
            // A day without a cell stays blank, because dailySalesMatrix stores no cell for a
            // quantity of 0 or less.
            if (!cell)
                continue;
            // The quantity is shown with two decimals, so 2.5 appears as "2.50". The day's figures
            // from salesComment become the cell's tool tip.
            auto* item = new QTableWidgetItem(QString::asprintf("%.2f", cell->quantity));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setToolTip(cell->comment);
            tablo->setItem(p, d + 1, item);
        }
    }
    tablo->setColumnWidth(0, 120);
    for (int c = 1; c < tablo->columnCount(); ++c)
        tablo->setColumnWidth(c, 50);
}

void IcesatisanalizFrm::print()
{
    ui::GridPrintJob job;
    job.title = QStringLiteral("Günlük Satış Analiz");
    // Captions and widths are read back from the table, so the printout follows the layout display
    // set. A missing header item prints an empty caption.
    for (int c = 0; c < tablo->columnCount(); ++c) {
        const QTableWidgetItem* header = tablo->horizontalHeaderItem(c);
        job.captions << (header ? header->text() : QString());
        job.widths << tablo->columnWidth(c);
        job.alignments << (c == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    for (int r = 0; r < tablo->rowCount(); ++r) {
        QStringList texts;
        for (int c = 0; c < tablo->columnCount(); ++c)
            texts << (tablo->item(r, c) ? tablo->item(r, c)->text() : QString());
        job.rows << texts;
    }
    const auto picked = grup->row();
    // The filter line is the date range, with the group appended only when one is picked.
    job.filter = db::showDate(bastar->value()) + QStringLiteral(" - ") + db::showDate(bittar->value()) +
                 (picked ? QStringLiteral("; Ürün Grubu: ") + picked->text(QStringLiteral("GRUP")) : QString());
    ui::printGrid(this, job, true);
}

}  // namespace pricing
