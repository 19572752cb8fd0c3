#pragma once

#include "recipes/recipe_costing.h"
#include "ui/app_context.h"
#include "ui/form_base.h"
#include "ui/record_editor.h"

#include <QString>
#include <optional>

class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class LookupBox;
class NumberBox;
}  // namespace ui

namespace recipes {

class RecipeLinesPanel;
class RecipeService;

// The part the two recipe windows share: one recipe, found by the number the
// caller hands over as the request's key (kept in the hidden box RR_ID), its
// header boxes driven by a record editor, the lines panel, the cost box, and
// "&Kaydet", which saves the header and closes the window with
// QDialog::Accepted. Each window lays out its own header.
class RecipeWindow : public ui::FormBase {
    Q_OBJECT
public:
    // Shows the recipe of a number (what opening the window does).
    void openRecipe(const QString& number);
    bool save();  // "&Kaydet"

    QLineEdit* RR_ID = nullptr;  // hidden: the recipe number
    QLineEdit* kod_ed = nullptr;
    ui::LookupBox* grp_ed = nullptr;
    QLineEdit* stok_ed = nullptr;
    ui::NumberBox* mal_ed = nullptr;
    RecipeLinesPanel* lines = nullptr;
    ui::DataGrid* grid = nullptr;
    QPushButton* btnsil = nullptr;
    QPushButton* btnpost = nullptr;
    QPushButton* btnexit = nullptr;

protected:
    RecipeWindow(ui::AppContext& context, RecipeKind kind, QWidget* parent);
    ~RecipeWindow() override;

    // The boxes both headers have (code, group, name, cost), the lines panel
    // and the bottom buttons, made on `page`; the window declares the header's
    // fields and lays them out.
    void makeCommonBoxes(QWidget* page, int nameLength, const char* costFormat);
    void makeButtons(QWidget* page, const QString& deleteCaption, const QString& closeCaption);
    // The look-ups of the header, read when the window opens.
    virtual void loadLookups(RecipeService& service) { Q_UNUSED(service); }
    // The cost box and whatever the window shows with it.
    virtual void showCost(double cost);

    void beforeShow(const ui::OpenRequest& request) override;
    void afterShow(const ui::OpenRequest& request) override;
    void showEvent(QShowEvent* event) override;

    ui::AppContext& context_;
    RecipeKind kind_;
    ui::RecordEditor header_;

private:
    void linesChanged();
    QString shown_;  // the recipe number on show
};

// The recipe lists' commands on a recipe of one kind (RecipeKind), failures
// shown over `parent`: a new recipe made (its number; none when it failed),
// and a recipe deleted once the user confirms (false when not deleted).
std::optional<QString> createRecipe(QWidget* parent, db::Session& session, RecipeKind kind);
bool deleteRecipeAsked(QWidget* parent, db::Session& session, RecipeKind kind, const QString& number);

}  // namespace recipes
