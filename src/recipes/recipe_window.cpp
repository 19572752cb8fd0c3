/*
 * A base window that the recipe windows build on. Its constructor makes nothing; a subclass calls
 * makeCommonBoxes and then makeButtons, which connects to `lines` and so needs it to exist
 * already. The recipe number arrives through beforeShow into RR_ID and is opened on the first
 * non-spontaneous show; afterShow reopens only when a different number is asked for. openRecipe
 * reads the look-ups, the header and the cost through RecipeService and then points the lines
 * panel at the number. A change to the lines reloads the stored cost, and save writes the header
 * and accepts the window.
 */
#include "recipes/recipe_window.h"

#include "recipes/recipe_lines_panel.h"
#include "recipes/recipes.h"
#include "ui/busy_cursor.h"
#include "ui/dialogs.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QShowEvent>

namespace recipes {

RecipeWindow::RecipeWindow(ui::AppContext& context, RecipeKind kind, QWidget* parent)
    : ui::FormBase(parent), context_(context), kind_(kind)
{
}

RecipeWindow::~RecipeWindow()
{
    // Boxes going away (losing the focus) must not call back into this window.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void RecipeWindow::makeCommonBoxes(QWidget* page, int nameLength, const char* costFormat)
{
    RR_ID = ui::makeBox<QLineEdit>(page, "RR_ID", 20);
    RR_ID->hide();
    kod_ed = ui::makeBox<QLineEdit>(page, "kod_ed", 20);
    kod_ed->setReadOnly(true);  // the recipe number reversed, never typed
    kod_ed->setFocusPolicy(Qt::NoFocus);
    grp_ed = ui::makeBox<ui::LookupBox>(page, "grp_ed", 30);
    stok_ed = ui::makeBox<QLineEdit>(page, "stok_ed", nameLength);
    // The cost is the sum of the lines, never typed.
    mal_ed = ui::makeBox<ui::NumberBox>(page, "mal_ed", 30);
    mal_ed->setReadOnly(true);
    mal_ed->setFocusPolicy(Qt::NoFocus);
    mal_ed->setDisplayFormat(QString::fromLatin1(costFormat));

    // The panel gets a pointer to this window's record editor, so the line operations can read the
    // header values as they stand in the boxes.
    lines = new RecipeLinesPanel(context_, kind_, page);
    lines->setHeader(&header_);
    grid = lines->grid;
    connect(lines, &RecipeLinesPanel::linesChanged, this, &RecipeWindow::linesChanged);
}

// Call this only after makeCommonBoxes, because btnsil is connected to `lines`, which must not be
// null here.
void RecipeWindow::makeButtons(QWidget* page, const QString& deleteCaption, const QString& closeCaption)
{
    btnsil = ui::makeButton(page, "btnsil", deleteCaption, 100);
    btnpost = ui::makeButton(page, "btnpost", QStringLiteral("&Kaydet"), 100);
    btnexit = ui::makeButton(page, "btnexit", closeCaption, 100);
    connect(btnsil, &QPushButton::clicked, lines, &RecipeLinesPanel::removeCurrentLine);
    connect(btnpost, &QPushButton::clicked, this, &RecipeWindow::save);
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
}

void RecipeWindow::beforeShow(const ui::OpenRequest& request)
{
    // Only RR_ID is set here; showEvent reads it to open the recipe.
    RR_ID->setText(request.key.toString());
}

void RecipeWindow::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Spontaneous shows, such as a restore from the window system, do not reload the recipe, so
    // the contents of the boxes are kept.
    if (!event->spontaneous())
        openRecipe(RR_ID->text());
}

void RecipeWindow::afterShow(const ui::OpenRequest& request)
{
    // A window already on show comes to the front with the recipe asked for.
    if (request.key.isValid() && request.key.toString() != shown_)
        openRecipe(request.key.toString());
}

void RecipeWindow::openRecipe(const QString& number)
{
    // RR_ID and shown_ are set even when there is no session, so later comparisons in afterShow
    // still work.
    RR_ID->setText(number);
    shown_ = number;
    if (!context_.hasSession())
        return;
    double cost = 0;
    {
        ui::BusyCursor busy;
        ui::guarded(this, [&] {
            RecipeService recipes(context_.session(), kind_);
            loadLookups(recipes);
            if (const auto card = recipes.load(number))
                header_.load(*card, number);
            else
                header_.clear();
            cost = recipes.shownCost(number);
        });
    }
    // If the read failed inside guarded, the cost stays 0 and 0 is shown.
    showCost(cost);
    lines->setRecipe(number);
    lines->reloadStockChoices();
    grp_ed->setFocus();
}

void RecipeWindow::showCost(double cost)
{
    mal_ed->setValue(cost);
}

void RecipeWindow::linesChanged()
{
    // The stored cost, as the last change of the lines left it.
    double cost = 0;
    ui::guarded(this, [&] {
        const auto card = RecipeService(context_.session(), kind_).load(RR_ID->text());
        // The card's stored MALIYET is shown rather than recalculated, because the line operations
        // have already written it. A missing card shows 0.
        cost = card ? card->number("MALIYET") : 0.0;
    });
    showCost(cost);
}

bool RecipeWindow::save()
{
    // A pending grid edit must be committed first; if that fails, nothing is saved.
    if (!grid->commitEdit())
        return false;
    const core::Record header = RecipeService::normalized(header_.collect());
    // The normalized KDV is shown back in its box, so a defaulted VAT is visible before the save.
    header_.show(header, {QStringLiteral("KDV")});
    core::Outcome result;
    if (!ui::guarded(this, [&] { result = RecipeService(context_.session(), kind_).save(RR_ID->text(), header); }))
        return false;
    // The record editor deals with a refusal and returns false for it. Only a successful save
    // reaches accept().
    if (!header_.accept(this, result))
        return false;
    accept();
    return true;
}

std::optional<QString> createRecipe(QWidget* parent, db::Session& session, RecipeKind kind)
{
    NewRecipe made;
    if (!ui::guarded(parent, [&] { made = RecipeService(session, kind).create(); }))
        return std::nullopt;
    return made.number;
}

bool deleteRecipeAsked(QWidget* parent, db::Session& session, RecipeKind kind, const QString& number)
{
    // No question is asked when no recipe is selected.
    if (number.isEmpty() ||
        !ui::dialogs::ask(parent, kRecipeCaption,
                          QStringLiteral("Seçili Reçete ye ait tüm bilgileri\nsilmek istediğinize emin misiniz?")))
        return false;
    return ui::guarded(parent, [&] { RecipeService(session, kind).remove(number); });
}

}  // namespace recipes
