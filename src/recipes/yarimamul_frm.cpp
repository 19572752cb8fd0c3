/*
 * Lists the semi-finished goods through a ListView built from listSpec(), and drives adding,
 * opening, deleting and printing them. The grid's current row supplies the recipe number from its
 * "receno" column, and the hidden receno box mirrors it after row changes and refreshes. Each
 * change (adding, deleting, coming back from the definition window) calls refresh(), which reruns
 * the query and puts the cursor back on the same recipe number. The list is read on every show and
 * cleared on every hide, so no rows are held while the window is hidden.
 */
#include "recipes/yarimamul_frm.h"

#include "recipes/recipe_window.h"
#include "recipes/recipes.h"
#include "recipes/semi_finished.h"
#include "reports/preview_window.h"
#include "reports/report.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace recipes {

namespace {

// The list's search filters, query, columns, dataset and the "yarimamultum" template used by
// printList(). The filter names "kod" and "adi" are the names the constructor passes to
// filterBox().
ui::ListSpec listSpec()
{
    using ui::ListFilter;
    return {
        .name = "grid",
        .title = "Yarımamül Reçeteleri",
        .filters = {{.kind = ListFilter::Kind::Text, .name = "kod", .caption = "R.Kodu", .runWhileTyping = true},
                    {.kind = ListFilter::Kind::Text, .name = "adi", .caption = "Reçete Adı", .runWhileTyping = true}},
        .query = &semiFinishedListQuery,
        .columns = {{.field = "KODU", .caption = "R.Kodu", .width = 150},
                    {.field = "ADI", .caption = "Reçete Adı", .width = 280},
                    {.field = "GRUP", .caption = "Grup", .width = 140},
                    {.field = "MALIYET", .caption = "Maliyet", .format = "#,##0.00", .width = 100}},
        .filterRow = true,
        .dataset = kSemiFinishedListDataset,
        .reportTemplate = "yarimamultum"};
}

}  // namespace

YarimamulFrm::YarimamulFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Yarımamül Reçeteleri "));
    list_ = new ui::ListView(context_, listSpec(), this);
    grid = list_->grid();
    // The search boxes are looked up by the filter names given in listSpec() and cast to
    // SafeTextBox without a check.
    kod = static_cast<ui::SafeTextBox*>(list_->filterBox(QStringLiteral("kod")));
    adi = static_cast<ui::SafeTextBox*>(list_->filterBox(QStringLiteral("adi")));
    // Read-only and hidden; it only echoes currentNumber() and is never typed into.
    receno = ui::makeBox<QLineEdit>(this, "receno", 20);
    receno->setReadOnly(true);
    receno->hide();

    btnexit = ui::makeButton(this, "btnexit", QStringLiteral("Kapat"), 90);
    btngenel = ui::makeButton(this, "btngenel", QStringLiteral("Genel Liste"), 90);
    btndetay = ui::makeButton(this, "btndetay", QStringLiteral("Detay Liste"), 90);
    btnekle = ui::makeButton(this, "btnekle", QStringLiteral("&Ekle"), 90);
    btnsil = ui::makeButton(this, "btnsil", QStringLiteral("Sil"), 90);
    auto* buttons = new QHBoxLayout;
    // Add and delete sit on the left; the stretch pushes the print buttons and close to the right.
    for (QPushButton* b : {btnekle, btnsil})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton* b : {btngenel, btndetay, btnexit})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    // The list keeps its order by code whatever the search.
    connect(list_, &ui::ListView::ran, this, [this] { grid->sortBy(QStringLiteral("KODU"), Qt::AscendingOrder); });
    // Keeps the hidden recipe-number box in step with the cursor.
    connect(grid, &ui::DataGrid::currentRowChanged, this, [this] { receno->setText(currentNumber()); });
    connect(grid, &ui::DataGrid::rowActivated, this, [this](int position) {
        // The activated row is made current first, so openRecipe() reads that row rather than the
        // previous one; a negative position, or one the grid refuses, opens nothing.
        if (position >= 0 && grid->setCurrentPosition(position))
            openRecipe();
    });
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
    connect(btngenel, &QPushButton::clicked, this, &YarimamulFrm::printList);
    connect(btndetay, &QPushButton::clicked, this, &YarimamulFrm::printDetails);
    connect(btnekle, &QPushButton::clicked, this, &YarimamulFrm::addRecipe);
    connect(btnsil, &QPushButton::clicked, this, &YarimamulFrm::deleteRecipe);
    resize(820, 600);
}

void YarimamulFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // The base handler runs first; the list is then read again on every show.
    refresh();
}

void YarimamulFrm::hideEvent(QHideEvent* event)
{
    // Drops the rows on hide; the next show reruns the query through refresh().
    list_->clear();
    ui::FormBase::hideEvent(event);
}

QString YarimamulFrm::currentNumber() const
{
    const auto row = grid->currentRow();
    // An empty string means no current row; openRecipe() then does nothing and refresh() skips the
    // locate.
    return row ? row->text(QStringLiteral("receno")) : QString();
}

void YarimamulFrm::refresh()
{
    // Taken before run(), because run() replaces the rows and with them the current row.
    const QString current = currentNumber();
    list_->run();
    if (!current.isEmpty())
        grid->locate(QStringLiteral("receno"), current);
    // Set whether or not the locate found the old number, so the box always matches the row the
    // cursor is on.
    receno->setText(currentNumber());
}

void YarimamulFrm::openDefinition(const QString& number)
{
    // An edit request keyed by the recipe number, opened modally with this window as caller.
    ui::OpenRequest r;
    r.mode = ui::OpenRequest::Mode::Edit;
    r.key = number;
    r.modal = true;
    r.caller = this;
    ui::windows().open(wn::yarimamul2_frm, r);
    // Read again after the definition window returns, so changes it stored, such as the batch cost
    // shown under "Maliyet", appear in the list.
    refresh();
    // refresh() only restores the row that was current before; this puts the cursor on the number
    // that was opened, even if it was not current.
    grid->locate(QStringLiteral("receno"), number);
    receno->setText(currentNumber());
}

bool YarimamulFrm::addRecipe()
{
    // No number means nothing was created; the list is left as it is and false is returned.
    const auto number = createRecipe(this, context_.session(), RecipeKind::SemiFinished);
    if (!number)
        return false;
    // The list is read before locating so the new good's row exists, and its recipe opens at once
    // for the first lines.
    refresh();
    grid->locate(QStringLiteral("receno"), *number);
    openDefinition(*number);
    return true;
}

bool YarimamulFrm::openRecipe()
{
    const QString number = currentNumber();
    if (number.isEmpty())
        return false;
    openDefinition(number);
    return true;
}

bool YarimamulFrm::deleteRecipe()
{
    // The current number may be empty; the list is read again only when the delete reports
    // success.
    if (!deleteRecipeAsked(this, context_.session(), RecipeKind::SemiFinished, currentNumber()))
        return false;
    refresh();
    return true;
}

void YarimamulFrm::printList()
{
    // Prints the list through its own report template.
    list_->print(true);
}

void YarimamulFrm::printDetails()
{
    // Every good (the master rows) with its lines (linked by recipe number).
    reports::Report& report = reports::mudy();
    // The window's object name is the owner of both datasets and is also passed to setCaller(),
    // tying the loaded template to them.
    const QString owner = objectName();
    report.datasets().define(owner, kSemiFinishedCardsDataset, semiFinishedCardsSql());
    report.datasets().define(owner, kSemiFinishedLinesDataset, semiFinishedLinesSql());
    // Reset comes before the caller and template are set, so nothing from an earlier report is
    // carried into this one.
    report.reset();
    report.setCaller(owner);
    report.load(QStringLiteral("yarimamuldetay"));
    reports::showPreview(this, report);
}

}  // namespace recipes
