/*
 * Builds the recipe list window: a fixed-width tool box on the left with the search boxes and the
 * content-change panel, three grid tabs (list, cost ratios, content search) and two rows of
 * buttons. Typing in the group, name or cost box reloads the list through productListQuery. Typing
 * in a content box runs contentSearchQuery and switches to the content tab. refresh reloads both
 * the list and the cost grid and then puts the cursor back on the recipe number that was current.
 * It runs on show, when the content panel emits changed, and after each modal window the form
 * opens. Hiding clears all three grids.
 */
#include "recipes/recetelistesi_frm.h"

#include "recipes/recipe_content_panel.h"
#include "recipes/recipe_list.h"
#include "recipes/recipe_window.h"
#include "recipes/recipes.h"
#include "reports/preview_window.h"
#include "reports/report.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBox>
#include <QVBoxLayout>

namespace recipes {

namespace {

// Indexes into tabs, valid only because the tabs are added in this order (Liste, Cost Oranları,
// İçerik Arama); reordering the addTab calls means reordering these.
enum Tab { ListTab, CostTab, ContentTab };

// Money format shared by the list and cost columns, for example 1234.5 shows as 1,234.50.
const QString kMoney = QStringLiteral("#,##0.00");

QList<ui::GridColumn> listColumns()
{
    return {{.field = "GRUP", .caption = "Grup", .width = 150},
            {.field = "ADI", .caption = "Reçete Adı", .width = 260},
            {.field = "MALIYET", .caption = "Maliyet", .format = kMoney, .width = 90},
            {.field = "SFIYAT", .caption = "S.Fiyat", .format = kMoney, .width = 90},
            {.field = "KDV", .caption = "Kdv", .format = "0.##", .width = 50},
            {.field = "MINFIYAT", .caption = "Önceki Fiyat", .format = kMoney, .width = 90}};
}

// GRUP stays as a hidden column because refresh groups the cost grid by it. The COST format has a
// positive and a negative section, both with a percent sign.
QList<ui::GridColumn> costColumns()
{
    return {{.field = "ADI", .caption = "Ürün Adı", .width = 240},
            {.field = "GRUP", .caption = "Grup", .visible = false},
            {.field = "CATEGORY", .caption = "Kategori", .width = 100},
            {.field = "SFIYAT", .caption = "S.Fiyat", .format = kMoney, .width = 90},
            {.field = "MALIYET", .caption = "Maliyet", .format = kMoney, .width = 90},
            {.field = "KDV", .caption = "Kdv %", .format = "0.##", .width = 55},
            {.field = "KDVBUL", .caption = "Kdv- S.Fiyat", .format = kMoney, .width = 95},
            {.field = "KDVSIZFIYAT", .caption = "Kdv Tutarı", .format = kMoney, .width = 90},
            {.field = "COST", .caption = "COST", .format = ",0.00 % ;-,0.00 %", .width = 90}};
}

// A clear button on every search box; clearing empties the text the searches read.
QLineEdit* searchBox(QWidget* parent, const char* name)
{
    auto* box = ui::makeBox<QLineEdit>(parent, name, 100);
    box->setClearButtonEnabled(true);
    return box;
}

}  // namespace

RecetelistesiFrm::RecetelistesiFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Reçeteler "));

    // The left bar: the searches and the content changes.
    leftBar = new QToolBox(this);
    leftBar->setObjectName(QStringLiteral("leftBar"));
    auto* searchPage = new QWidget(leftBar);
    grupara = searchBox(searchPage, "grupara");
    adiara = searchBox(searchPage, "adiara");
    maliyetara = searchBox(searchPage, "maliyetara");
    icinde = searchBox(searchPage, "icinde");
    veicinde = searchBox(searchPage, "veicinde");
    auto* searchForm = new QFormLayout(searchPage);
    searchForm->addRow(QStringLiteral("Grup Adı :"), grupara);
    searchForm->addRow(QStringLiteral("Reçete Adı :"), adiara);
    searchForm->addRow(QStringLiteral("Maliyet :"), maliyetara);
    searchForm->addRow(QStringLiteral("İçinde :"), icinde);
    searchForm->addRow(QStringLiteral("Ve İçinde :"), veicinde);
    leftBar->addItem(searchPage, QStringLiteral("Arama"));
    // The content panel is the tool box's second page; its changed signal is wired to refresh
    // further down, so the grids follow every content change.
    content = new RecipeContentPanel(context_, leftBar);
    leftBar->addItem(content, QStringLiteral("içerik Değiştirme"));
    leftBar->setFixedWidth(290);

    // The tabs.
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    liste = new ui::DataGrid(tabs);
    liste->setObjectName(QStringLiteral("liste"));
    liste->setColumns(listColumns());
    // Only the list tab gets a filter row; double-clicks on the list and content grids arrive as
    // rowActivated, handled below.
    liste->setFilterRowVisible(true);
    liste->setDoubleClickActivates(true);
    liste->setTitle(QStringLiteral("Reçeteler"));
    cost = new ui::DataGrid(tabs);
    cost->setObjectName(QStringLiteral("cost"));
    cost->setColumns(costColumns());
    cost->setTitle(QStringLiteral("Cost Oranları"));
    // Footer count of products, plus a count per CATEGORY group from the group summary below.
    cost->addFooterSummary(QStringLiteral("ADI"), ui::SummaryKind::Count, QStringLiteral("Adet=0"));
    // Each field paired with its display format; the loop adds every pair both as a footer average
    // and as a group average. The group averages apply to the GRUP groups that refresh sets.
    const QList<std::pair<const char*, const char*>> averages{{"COST", "Cost_Avg=0"},
                                                               {"MALIYET", "Mlyt_Avg=0"},
                                                               {"KDVBUL", "KdvSFiyat_-Avg=0"},
                                                               {"KDVSIZFIYAT", "Kdv_Tutar_Avg=0"},
                                                               {"SFIYAT", "Avg=0"}};
    cost->addGroupSummary(QStringLiteral("CATEGORY"), ui::SummaryKind::Count, QStringLiteral("Adet=0"));
    for (const auto& [field, format] : averages) {
        cost->addFooterSummary(QString::fromLatin1(field), ui::SummaryKind::Avg, QString::fromUtf8(format));
        cost->addGroupSummary(QString::fromLatin1(field), ui::SummaryKind::Avg, QString::fromUtf8(format));
    }
    icerik = new ui::DataGrid(tabs);
    icerik->setObjectName(QStringLiteral("icerik"));
    // KODU is loaded but hidden; openFound reads only ADI from a found row.
    icerik->setColumns({{.field = "ADI", .caption = "Ürün Adı", .width = 260},
                        {.field = "Grup", .caption = "Grup", .width = 150},
                        {.field = "Miktar", .caption = "Miktar", .format = "#,##0.####", .width = 90},
                        {.field = "KODU", .visible = false}});
    icerik->setDoubleClickActivates(true);
    icerik->setTitle(QStringLiteral("İçerik Arama"));
    tabs->addTab(liste, QStringLiteral("Liste"));
    tabs->addTab(cost, QStringLiteral("Cost Oranları"));
    tabs->addTab(icerik, QStringLiteral("İçerik Arama"));

    // The buttons.
    const auto button = [this](const char* name, const QString& caption) {
        return ui::makeButton(this, name, caption, 80);
    };
    btnekle = button("btnekle", QStringLiteral("&Ekle"));
    btnedit = button("btnedit", QStringLiteral("&Değiştir"));
    btnsil = button("btnsil", QStringLiteral("&Sil"));
    btngenel = button("btngenel", QStringLiteral("Genel Liste"));
    btndetay = button("btndetay", QStringLiteral("Detay Liste"));
    btnozellik = button("btnozellik", QStringLiteral("Ö&zellik"));
    btnsfiyat = button("btnsfiyat", QStringLiteral("&Satış Fiyatları"));
    btnfiyatuygula = button("btnfiyatuygula", QStringLiteral("Fiyat Uygulamaları"));
    btntasarim = button("btntasarim", QStringLiteral("Rapor Tasarım"));
    btnindirimsiz = button("btnindirimsiz", QStringLiteral("İndirimsiz Ürünler"));
    btnconstant = button("btnconstant", QStringLiteral("Constant"));
    btnurunno = button("btnurunno", QStringLiteral("Ürün Numaraları"));
    btnmars = button("btnmars", QStringLiteral("Grup Marş "));
    btnexit = button("btnexit", QStringLiteral("&Kapat"));
    auto* buttons = new QGridLayout;
    // Seven buttons per row; the index in each list is the grid column.
    const QList<QPushButton*> top{btnekle, btnedit, btnsil, btngenel, btndetay, btntasarim, btnexit};
    const QList<QPushButton*> bottom{btnozellik, btnsfiyat, btnfiyatuygula, btnurunno,
                                     btnindirimsiz, btnconstant, btnmars};
    for (int i = 0; i < top.size(); ++i)
        buttons->addWidget(top[i], 0, i);
    for (int i = 0; i < bottom.size(); ++i)
        buttons->addWidget(bottom[i], 1, i);

    auto* right = new QVBoxLayout;
    right->addWidget(tabs, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(leftBar);
    layout->addLayout(right, 1);

    // textEdited fires only on user edits, not on setText or clear. For this reason openFound and
    // searchContents call searchList themselves after changing boxes in code.
    for (QLineEdit* box : {grupara, adiara, maliyetara})
        connect(box, &QLineEdit::textEdited, this, &RecetelistesiFrm::searchList);
    for (QLineEdit* box : {icinde, veicinde})
        connect(box, &QLineEdit::textEdited, this, &RecetelistesiFrm::searchContents);
    // The row is made current before openRecipe, because openRecipe reads receno from the current
    // row; a negative or rejected position does nothing.
    connect(liste, &ui::DataGrid::rowActivated, this, [this](int position) {
        if (position >= 0 && liste->setCurrentPosition(position))
            openRecipe();
    });
    connect(icerik, &ui::DataGrid::rowActivated, this, &RecetelistesiFrm::openFound);
    connect(content, &RecipeContentPanel::changed, this, &RecetelistesiFrm::refresh);
    connect(btnekle, &QPushButton::clicked, this, &RecetelistesiFrm::addRecipe);
    connect(btnedit, &QPushButton::clicked, this, &RecetelistesiFrm::openRecipe);
    connect(btnsil, &QPushButton::clicked, this, &RecetelistesiFrm::deleteRecipe);
    connect(btngenel, &QPushButton::clicked, this, &RecetelistesiFrm::printList);
    connect(btndetay, &QPushButton::clicked, this, &RecetelistesiFrm::printDetails);
    // Each of these windows opens modally on the current product's KODU and is followed by
    // refresh. With no current row the key is empty and the window still opens.
    connect(btnozellik, &QPushButton::clicked, this, [this] { openForProduct(wn::receteozel_frm); });
    connect(btnsfiyat, &QPushButton::clicked, this, [this] { openForProduct(wn::recetesfiyatlar_frm); });
    connect(btnfiyatuygula, &QPushButton::clicked, this, [this] { openForProduct(wn::recetefiyatuygulama_frm); });
    connect(btnurunno, &QPushButton::clicked, this, [this] { openForProduct(wn::urunnolar_frm); });
    connect(btnconstant, &QPushButton::clicked, this, [this] { openForProduct(wn::constant_frm); });
    connect(btnmars, &QPushButton::clicked, this, [this] { openForProduct(wn::mars_frm); });
    // Opened without a mode or key, and not followed by a refresh.
    connect(btnindirimsiz, &QPushButton::clicked, this, [this] {
        ui::OpenRequest r;
        r.caller = this;
        ui::windows().open(wn::indsizurun_frm, r);
    });
    // Prints whichever grid is on the current tab; all three tab pages are DataGrids, so the cast
    // only fails if a non-grid page is added.
    connect(btntasarim, &QPushButton::clicked, this, [this] {
        if (auto* grid = qobject_cast<ui::DataGrid*>(tabs->currentWidget()))
            grid->print(true);
    });
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
    resize(1180, 720);
}

// The window maximizes on every show. The content panel's look-ups are read before the grids, so
// stock names added elsewhere appear each time the window is shown.
void RecetelistesiFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    setWindowState(windowState() | Qt::WindowMaximized);
    ui::guarded(this, [this] { content->reload(); });
    refresh();
}

// Clears the grids and returns the tool box to the search page. The next show starts from the
// search page and reloads everything.
void RecetelistesiFrm::hideEvent(QHideEvent* event)
{
    liste->clear();
    cost->clear();
    icerik->clear();
    leftBar->setCurrentIndex(0);
    ui::FormBase::hideEvent(event);
}

// The box texts go to productListQuery as typed; empty boxes are passed as empty strings.
QVariantMap RecetelistesiFrm::searchParams() const
{
    return {{QStringLiteral("grup"), grupara->text()},
            {QStringLiteral("adi"), adiara->text()},
            {QStringLiteral("maliyet"), maliyetara->text()}};
}

// Empty when the list has no current row. openRecipe treats empty as nothing chosen, and refresh
// skips relocating in that case.
QString RecetelistesiFrm::currentNumber() const
{
    const auto row = liste->currentRow();
    return row ? row->text(QStringLiteral("receno")) : QString();
}

QString RecetelistesiFrm::currentCode() const
{
    const auto row = liste->currentRow();
    return row ? row->text(QStringLiteral("KODU")) : QString();
}

// The current receno is saved before setRows replaces the rows, then located again afterwards.
// Example: with recipe 42 selected, a reload keeps 42 selected as long as it is still in the
// filtered list.
void RecetelistesiFrm::refresh()
{
    const QString current = currentNumber();
    ui::BusyCursor busy;
    ui::guarded(this, [&] {
        liste->setRows(db::select(context_.session(), productListQuery(searchParams())));
        liste->sortBy(QStringLiteral("GRUP"));
        cost->setRows(db::select(context_.session(), costRatiosQuery()));
        // The cost grid is grouped by GRUP and fully expanded, so its group summaries are visible
        // at once.
        cost->groupBy(QStringLiteral("GRUP"));
        cost->expandAll();
    });
    if (!current.isEmpty())
        liste->locate(QStringLiteral("receno"), current);
}

// Reloads only the list, unlike refresh, which also reloads the cost grid.
void RecetelistesiFrm::searchList()
{
    ui::guarded(this, [this] {
        liste->setRows(db::select(context_.session(), productListQuery(searchParams())));
        liste->sortBy(QStringLiteral("GRUP"));
    });
}

// sender() tells which box fired, and the second box takes part only when its own edit triggered
// the call. Example: with "un" in İçinde and "şeker" in Ve İçinde, typing in İçinde searches "un"
// alone, while typing in Ve İçinde searches both.
void RecetelistesiFrm::searchContents()
{
    // An emptied "İçinde :" shows the whole list again.
    if (icinde->text().isEmpty() && sender() == icinde) {
        // clear() emits no textEdited, so the single searchList call below is the only reload of
        // the list.
        grupara->clear();
        adiara->clear();
        maliyetara->clear();
        searchList();
    }
    const QVariantMap params{{QStringLiteral("icinde"), icinde->text()},
                             {QStringLiteral("veicinde"), sender() == veicinde ? veicinde->text() : QString()}};
    ui::guarded(this, [&] { icerik->setRows(db::select(context_.session(), contentSearchQuery(params))); });
    // Switches to the content tab even when İçinde was just emptied.
    tabs->setCurrentIndex(ContentTab);
}

// Opens the product definition modally, keyed by receno. The refresh that follows relocates the
// row that was current, and the explicit locate then selects this number.
void RecetelistesiFrm::openDefinition(const QString& number)
{
    ui::OpenRequest r;
    r.mode = ui::OpenRequest::Mode::Edit;
    r.key = number;
    r.modal = true;
    r.caller = this;
    ui::windows().open(wn::uruntanim_frm, r);
    refresh();
    liste->locate(QStringLiteral("receno"), number);
}

// Keyed by KODU, not receno, unlike openDefinition.
void RecetelistesiFrm::openForProduct(const char* window)
{
    ui::OpenRequest r;
    r.mode = ui::OpenRequest::Mode::Edit;
    r.key = currentCode();
    r.modal = true;
    r.caller = this;
    ui::windows().open(QString::fromLatin1(window), r);
    refresh();
}

// createRecipe yields no number when nothing was created, and then nothing is refreshed. Otherwise
// the new recipe is located first, so the refresh inside openDefinition keeps it current.
bool RecetelistesiFrm::addRecipe()
{
    const auto number = createRecipe(this, context_.session(), RecipeKind::Product);
    if (!number)
        return false;
    refresh();
    liste->locate(QStringLiteral("receno"), *number);
    openDefinition(*number);
    return true;
}

bool RecetelistesiFrm::openRecipe()
{
    const QString number = currentNumber();
    if (number.isEmpty())
        return false;
    openDefinition(number);
    return true;
}

// Copies the found product's name into the name search and reloads the list. It then opens the
// first row after sorting by GRUP, which is the found product only if the name search narrows the
// list to it. An empty result opens nothing.
bool RecetelistesiFrm::openFound(int position)
{
    if (position < 0 || !icerik->setCurrentPosition(position))
        return false;
    const auto found = icerik->currentRow();
    if (!found)
        return false;
    // setText emits no textEdited, hence the explicit searchList call.
    adiara->setText(found->text(QStringLiteral("ADI")));
    searchList();
    tabs->setCurrentIndex(ListTab);
    if (liste->rowCount() == 0 || !liste->setCurrentPosition(0))
        return false;
    return openRecipe();
}

// deleteRecipeAsked receives the current number even when it is empty; a false result means
// nothing was deleted, and then no refresh runs.
bool RecetelistesiFrm::deleteRecipe()
{
    if (!deleteRecipeAsked(this, context_.session(), RecipeKind::Product, currentNumber()))
        return false;
    refresh();
    return true;
}

// Prints with the same query and search texts as the list tab, so the report matches what is
// shown.
void RecetelistesiFrm::printList()
{
    ui::printReport(this, {.owner = objectName(),
                           .dataset = QString::fromLatin1(kRecipeListDataset),
                           .reportTemplate = QStringLiteral("recetefrmtumlist"),
                           .query = productListQuery(searchParams()),
                           .params = {}});
}

// productListQuery is called with no parameters, so the detail report covers every product
// whatever the search boxes hold. The two datasets are defined under this form's object name, and
// that same name is set as the report's caller.
void RecetelistesiFrm::printDetails()
{
    // Every product (the master rows) with its lines (linked by recipe number).
    reports::Report& report = reports::mudy();
    const QString owner = objectName();
    report.datasets().define(owner, QString::fromLatin1(kRecipeDetailCardsDataset), productListQuery({}).sql);
    report.datasets().define(owner, QString::fromLatin1(kRecipeDetailLinesDataset), productLinesSql());
    report.reset();
    report.setCaller(owner);
    report.load(QStringLiteral("recetefrmdetay"));
    reports::showPreview(this, report);
}

}  // namespace recipes
