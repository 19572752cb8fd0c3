/*
 * Window that picks a department, an opening and a closing count and a price-jump per cent, then
 * shows the result of FoodCostService::run. The results fill five grids, a chart of the ten
 * largest differences and a check line. The departments are reread each time the window is shown,
 * and the counts each time the department changes. report_ keeps the last report that was made.
 * Printing and export reuse report_, and compute it first when there is none.
 */
#include "foodcost/teorikmaliyet_frm.h"

#include "core/window_names.h"
#include "foodcost/food_cost_report.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/list_view.h"
#include "ui/refusals.h"
#include "ui/row_chart.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace foodcost {

namespace {

// Shared by the amount and quantity columns of every grid, so a change here alters all pages at
// once.
const QString kAmount = QStringLiteral(",0.00;-,0.00");
const QString kQuantity = QStringLiteral("#,##0.###");

// Each grid gets an object name, its column set, a title used in print and a visible filter row.
ui::DataGrid* makeGrid(QWidget* parent, const char* name, const QString& title, const QList<ui::GridColumn>& columns)
{
    auto* grid = new ui::DataGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setColumns(columns);
    grid->setTitle(title);
    grid->setFilterRowVisible(true);
    return grid;
}

QList<ui::GridColumn> itemColumns()
{
    // The chart reads ADI and FARK_TUTAR from the same itemRows rows that this grid shows, so
    // renaming a field here also requires changing the chart's series.
    return {{.field = "SIRA", .caption = "Sıra", .format = "0", .width = 40},
            {.field = "KODU", .caption = "Stok Kodu", .width = 90},
            {.field = "ADI", .caption = "Stok Adı", .width = 180},
            {.field = "GRUP", .caption = "Grup", .width = 110},
            {.field = "BIRIM", .caption = "Birim", .width = 50},
            {.field = "FIYAT", .caption = "Ort. Fiyat", .format = "#,##0.0000"},
            {.field = "ACILIS", .caption = "Açılış", .format = kQuantity},
            {.field = "GIRIS", .caption = "Girişler", .format = kQuantity},
            {.field = "TRANSFER", .caption = "Transfer Çıkış", .format = kQuantity},
            {.field = "KAPANIS", .caption = "Kapanış", .format = kQuantity},
            {.field = "GERCEK", .caption = "Gerçek", .format = kQuantity},
            {.field = "SATIS", .caption = "Satış (Reçete)", .format = kQuantity},
            {.field = "KAYITLI", .caption = "Zayi/Tüketim", .format = kQuantity},
            {.field = "TEORIK", .caption = "Teorik", .format = kQuantity},
            {.field = "FARK", .caption = "Fark", .format = kQuantity},
            {.field = "GERCEK_TUTAR", .caption = "Gerçek Tutar", .format = kAmount},
            {.field = "TEORIK_TUTAR", .caption = "Teorik Tutar", .format = kAmount},
            {.field = "FARK_TUTAR", .caption = "Fark Tutarı", .format = kAmount},
            {.field = "SATIS_ORANI", .caption = "Satışa Oranı %", .format = "0.00"}};
}

}  // namespace

TeorikmaliyetFrm::TeorikmaliyetFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setObjectName(QString::fromLatin1(wn::teorikmaliyet_frm));
    setWindowTitle(QStringLiteral("Teorik / Gerçek Maliyet"));
    resize(1100, 640);

    // The boxes carry the names depo, acilis, kapanis and oran, the same names the command-line
    // runner takes as parameters.
    depo = new QComboBox(this);
    depo->setObjectName(QStringLiteral("depo"));
    acilis = new QComboBox(this);
    acilis->setObjectName(QStringLiteral("acilis"));
    kapanis = new QComboBox(this);
    kapanis->setObjectName(QStringLiteral("kapanis"));
    for (QComboBox* box : {depo, acilis, kapanis})
        box->setMinimumWidth(170);
    oran = new ui::NumberBox(this);
    oran->setObjectName(QStringLiteral("oran"));
    // Starts at 10, the same default the request and the runner use.
    oran->setValue(10);
    oran->setMaximumWidth(60);
    btnhesapla = new QPushButton(QStringLiteral("&Hesapla"), this);
    btnhesapla->setObjectName(QStringLiteral("btnhesapla"));
    btnyazdir = new QPushButton(QStringLiteral("&Yazdır"), this);
    btnyazdir->setObjectName(QStringLiteral("btnyazdir"));
    btnexcel = new QPushButton(QStringLiteral("&Excel"), this);
    btnexcel->setObjectName(QStringLiteral("btnexcel"));
    denklik = new QLabel(this);
    denklik->setObjectName(QStringLiteral("denklik"));
    denklik->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* boxes = new QGridLayout;
    // Puts the caption in row 0 and its box in row 1 of the given column. The buddy link lets the
    // caption's & shortcut move focus to the box.
    auto label = [&](const QString& text, QWidget* buddy, int column) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        boxes->addWidget(l, 0, column);
        boxes->addWidget(buddy, 1, column);
    };
    label(QStringLiteral("&Departman"), depo, 0);
    label(QStringLiteral("&Açılış Sayımı"), acilis, 1);
    label(QStringLiteral("&Kapanış Sayımı"), kapanis, 2);
    label(QStringLiteral("Fiyat Artışı &%"), oran, 3);
    boxes->addWidget(btnhesapla, 1, 4);
    boxes->addWidget(btnyazdir, 1, 5);
    boxes->addWidget(btnexcel, 1, 6);
    // The empty stretching column 7 keeps the boxes and buttons packed to the left.
    boxes->setColumnStretch(7, 1);

    sayfalar = new QTabWidget(this);
    sayfalar->setObjectName(QStringLiteral("sayfalar"));
    kalemler = makeGrid(this, "kalemler", QStringLiteral("Teorik / Gerçek Maliyet"), itemColumns());
    gruplar = makeGrid(this, "gruplar", QStringLiteral("Gruplara Göre Farklar"),
                       {{.field = "GRUP", .caption = "Grup", .width = 160},
                        {.field = "GERCEK_TUTAR", .caption = "Gerçek Tutar", .format = kAmount},
                        {.field = "TEORIK_TUTAR", .caption = "Teorik Tutar", .format = kAmount},
                        {.field = "FARK_TUTAR", .caption = "Fark Tutarı", .format = kAmount},
                        {.field = "SATIS_ORANI", .caption = "Satışa Oranı %", .format = "0.00"}});
    hesaplanamayan = makeGrid(this, "hesaplanamayan", QStringLiteral("Hesaplanamayan"),
                              {{.field = "KODU", .caption = "Stok Kodu", .width = 90},
                               {.field = "ADI", .caption = "Stok Adı", .width = 180},
                               {.field = "NEDEN", .caption = "Neden", .width = 200},
                               {.field = "ACILIS", .caption = "Açılış", .format = kQuantity},
                               {.field = "GIRIS", .caption = "Girişler", .format = kQuantity},
                               {.field = "TRANSFER", .caption = "Transfer Çıkış", .format = kQuantity},
                               {.field = "KAPANIS", .caption = "Kapanış", .format = kQuantity},
                               {.field = "TEORIK", .caption = "Teorik", .format = kQuantity}});
    recetesiz = makeGrid(this, "recetesiz", QStringLiteral("Reçetesiz Satışlar"),
                         {{.field = "KODU", .caption = "Ürün Kodu", .width = 90},
                          {.field = "ADI", .caption = "Ürün Adı", .width = 200},
                          {.field = "GRUP", .caption = "Grup", .width = 120},
                          {.field = "PORSIYON", .caption = "Porsiyon", .format = kQuantity},
                          {.field = "NET_TUTAR", .caption = "Net Tutar", .format = kAmount}});
    fiyatlar = makeGrid(this, "fiyatlar", QStringLiteral("Fiyat Artışları"),
                        {{.field = "KODU", .caption = "Stok Kodu", .width = 90},
                         {.field = "ADI", .caption = "Stok Adı", .width = 160},
                         {.field = "ESKI_FIYAT", .caption = "Eski Fiyat", .format = kAmount},
                         {.field = "YENI_FIYAT", .caption = "Yeni Fiyat", .format = kAmount},
                         {.field = "DEGISIM", .caption = "Değişim %", .format = "0.00"},
                         {.field = "URUN_KODU", .caption = "Ürün Kodu", .width = 90},
                         {.field = "URUN_ADI", .caption = "Ürün Adı", .width = 160},
                         {.field = "PORSIYON_MIKTAR", .caption = "Porsiyonda", .format = kQuantity},
                         {.field = "ESKI_MALIYET", .caption = "Eski Maliyet", .format = "#,##0.0000"},
                         {.field = "YENI_MALIYET", .caption = "Yeni Maliyet", .format = "#,##0.0000"},
                         {.field = "ESKI_MARJ", .caption = "Eski Marj %", .format = "0.00"},
                         {.field = "YENI_MARJ", .caption = "Yeni Marj %", .format = "0.00"},
                         {.field = "MARJ_DEGISIM", .caption = "Marj Değişimi", .format = "0.00"}});
    // ADI is the category and three amount series are available. Only FARK_TUTAR is shown at
    // first, because the next two lines hide the other series.
    grafik = new ui::RowChart(
        {{"ADI", "Stok Adı", {}}},
        {{"FARK_TUTAR", "Fark Tutarı", {}}, {"GERCEK_TUTAR", "Gerçek Tutar", {}}, {"TEORIK_TUTAR", "Teorik Tutar", {}}},
        this);
    grafik->setObjectName(QStringLiteral("grafik"));
    grafik->setSeriesShown(QStringLiteral("GERCEK_TUTAR"), false);
    grafik->setSeriesShown(QStringLiteral("TEORIK_TUTAR"), false);
    sayfalar->addTab(kalemler, QStringLiteral("Farklar"));
    sayfalar->addTab(gruplar, QStringLiteral("Gruplar"));
    sayfalar->addTab(hesaplanamayan, QStringLiteral("Hesaplanamayan"));
    sayfalar->addTab(recetesiz, QStringLiteral("Reçetesiz Satışlar"));
    sayfalar->addTab(fiyatlar, QStringLiteral("Fiyat Artışları"));
    // The chart tab is not a DataGrid, so exportXlsx falls back to the first grid while this tab
    // is current.
    sayfalar->addTab(grafik, QStringLiteral("İlk On Fark"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(denklik);
    layout->addWidget(sayfalar, 1);

    // readDepartments blocks this signal while it refills the box and then calls readCounts
    // itself, so a refill triggers one reread instead of several.
    connect(depo, &QComboBox::currentTextChanged, this, [this] { readCounts(); });
    connect(btnhesapla, &QPushButton::clicked, this, [this] { calculate(); });
    connect(btnyazdir, &QPushButton::clicked, this, [this] { print(); });
    connect(btnexcel, &QPushButton::clicked, this, [this] { exportXlsx(); });
}

// Reading on every show keeps the list current when the window is reopened, and the previous
// choice is kept when it is still listed.
void TeorikmaliyetFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    readDepartments();
}

void TeorikmaliyetFrm::readDepartments()
{
    const QString chosen = depo->currentText();
    QStringList names;
    // If the read fails, the box keeps its old entries and the counts are not reread.
    if (!ui::guarded(this, [&] { names = FoodCostService(context_.session()).departments(); }))
        return;
    // Without the blocker, clear and addItems would each emit currentTextChanged, and readCounts
    // would run for every intermediate text.
    const QSignalBlocker block(depo);
    depo->clear();
    depo->addItems(names);
    // When the previous department is gone, the first name stays current, because adding items to
    // an empty QComboBox selects index 0.
    if (const int at = depo->findText(chosen); at >= 0)
        depo->setCurrentIndex(at);
    readCounts();
}

// The department's counts, newest first: the closing count is the newest,
// the opening one the count before it.
void TeorikmaliyetFrm::readCounts()
{
    QList<CountMark> marks;
    if (!ui::guarded(this, [&] { marks = FoodCostService(context_.session()).counts(depo->currentText()); }))
        return;
    // Both boxes list every count. The item data holds the bare count number for the request, and
    // the text adds the count's moment for the reader.
    acilis->clear();
    kapanis->clear();
    for (const CountMark& m : marks) {
        const QString text = m.number + QStringLiteral("  (") + m.moment.toString("dd.MM.yyyy HH:mm") + ")";
        acilis->addItem(text, m.number);
        kapanis->addItem(text, m.number);
    }
    // For counts A, B, C (newest first), kapanis becomes A and acilis becomes B. With a single
    // count, acilis is left at -1, its currentData is empty, and run refuses the request.
    kapanis->setCurrentIndex(marks.isEmpty() ? -1 : 0);
    acilis->setCurrentIndex(marks.size() > 1 ? 1 : -1);
}

bool TeorikmaliyetFrm::calculate()
{
    // An empty number means the box text could not be read. The user is told and the box gets
    // focus, and no query runs.
    const std::optional<double> percent = oran->number();
    if (!percent) {
        ui::dialogs::message(this, ui::NumberBox::refusal(QStringLiteral("Fiyat Artışı %")));
        oran->setFocus();
        return false;
    }
    // Aggregate order is department, openingCount, closingCount, priceJumpPercent. A box at index
    // -1 gives an empty string here.
    VarianceRequest request{depo->currentText(), acilis->currentData().toString(), kapanis->currentData().toString(),
                            *percent};
    VarianceAnswer answer;
    {
        ui::BusyCursor busy;
        if (!ui::guarded(this, [&] { answer = FoodCostService(context_.session()).run(request); }))
            return false;
    }
    // On a refusal, report_ and the grids keep the previous result.
    if (!answer.ok()) {
        ui::dialogs::message(this, answer.message);
        return false;
    }
    // report_ changes only after a successful run, and the grids, chart and check line are
    // refilled from it together.
    report_ = std::move(answer.report);
    const VarianceReport& r = *report_;
    kalemler->setRows(itemRows(r));
    gruplar->setRows(groupRows(r));
    hesaplanamayan->setRows(unconvertibleRows(r));
    recetesiz->setRows(unrecipedRows(r));
    fiyatlar->setRows(priceJumpRows(r));
    // Only these two grids get a print note, showing the department and the two count numbers.
    for (ui::DataGrid* g : {kalemler, gruplar})
        g->setPrintNote(QStringLiteral("%1: %2 - %3").arg(r.department, r.opening.number, r.closing.number));
    // Items come largest variance value first, so the first ten rows are the ten largest
    // differences of either sign.
    db::RowSet top = itemRows(r);
    if (top.rows.size() > 10)
        top.rows.resize(10);
    grafik->setRows(top);
    // The check line adds how many items could not be valued and how many sold products have no
    // recipe.
    denklik->setText(tieOutText(r) + QStringLiteral("   Hesaplanamayan: %1   Reçetesiz satış: %2")
                                         .arg(r.unconvertible.size())
                                         .arg(r.unreciped.size()));
    return true;
}

void TeorikmaliyetFrm::print()
{
    // When a report exists, it is printed as last computed, even if the boxes have changed since.
    // When none exists and calculate fails, nothing is printed.
    if (!report_ && !calculate())
        return;
    const VarianceReport& r = *report_;
    ui::ReportRequest request;
    request.owner = kOwner;
    request.dataset = QStringLiteral("tmkalem");
    request.reportTemplate = kTemplate;
    request.rows = itemRows(r);
    // These dataset names match installDatasets, so the same template prints from the window and
    // from the command-line runner.
    request.more = {{QStringLiteral("tmgrup"), {}, groupRows(r)},
                    {QStringLiteral("tmdenklik"), {}, tieRows(r)},
                    {QStringLiteral("tmhesaplanamayan"), {}, unconvertibleRows(r)},
                    {QStringLiteral("tmrecetesiz"), {}, unrecipedRows(r)},
                    {QStringLiteral("tmfiyat"), {}, priceJumpRows(r)}};
    ui::printReport(this, request);
}

// The page on show goes to the workbook (the chart's rows are the first page's).
void TeorikmaliyetFrm::exportXlsx()
{
    if (!report_ && !calculate())
        return;
    // qobject_cast returns null for the chart page, so the items grid is exported in its place.
    auto* grid = qobject_cast<ui::DataGrid*>(sayfalar->currentWidget());
    (grid ? grid : kalemler)->exportInteractive(true);
}

}  // namespace foodcost
