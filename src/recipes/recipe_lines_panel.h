#pragma once

#include "core/outcome.h"
#include "recipes/recipe_costing.h"
#include "ui/app_context.h"
#include "ui/record_editor.h"

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class LookupBox;
class NumberBox;
}  // namespace ui

namespace recipes {

// What the two recipe windows share: the boxes in which a line is entered,
// the grid of the recipe's lines, and the commands on them (add, take back,
// delete), run through RecipeService with the header the window holds.
//
// A product's lines carry waste figures and are entered from a stock look-up,
// the stock card window or the semi-finished picker; a semi-finished good's
// lines come from the stock picker ("&Seç"). The stored cost changes with
// every line added, taken back or deleted: linesChanged() tells the window.
class RecipeLinesPanel : public QWidget {
    Q_OBJECT
public:
    RecipeLinesPanel(ui::AppContext& context, RecipeKind kind, QWidget* parent = nullptr);
    ~RecipeLinesPanel() override;

    // The recipe whose lines are shown; its header's boxes (their prices are
    // stored with each change of the lines, and a refusal focuses them).
    void setRecipe(const QString& number);
    QString recipe() const { return number_; }
    void setHeader(ui::RecordEditor* header) { header_ = header; }

    void reloadLines();
    void reloadStockChoices();  // the look-up of a product's lines
    void clearEntry();          // empties the entry boxes

    bool addLine();               // "&Ekle"
    bool takeBack(int position);  // a double-click on a line
    bool removeCurrentLine();     // "Stok S&il" / "S&il"
    bool chooseStock();           // "&Seç": the stock picker (semi-finished recipes)
    bool chooseSemiFinished();    // "&Yarımamul": the semi-finished picker (products)
    void showStockCards();        // "&Stok Listesi": the stock card window (products)

    // The entry boxes (names as the windows have them); the product-only ones
    // are null on a semi-finished recipe.
    ui::LookupBox* ad = nullptr;  // "Stok Seç"
    QLineEdit* s_ed = nullptr;
    QLineEdit* ad_ed = nullptr;
    ui::NumberBox* m_ed = nullptr;
    QLineEdit* b_ed = nullptr;
    ui::NumberBox* folcu = nullptr;
    QLineEdit* fbirim = nullptr;
    ui::NumberBox* f_ed = nullptr;
    ui::NumberBox* k_ed = nullptr;
    QPushButton* btnsec = nullptr;
    QPushButton* btnekle = nullptr;
    QPushButton* btnyarimamul = nullptr;
    QPushButton* btnstoklistesi = nullptr;
    ui::DataGrid* grid = nullptr;
    QLineEdit* U_ID = nullptr;  // hidden: the current line's number

Q_SIGNALS:
    // A line was added, taken back or deleted: the recipe's stored cost changed.
    void linesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildEntry();
    void buildGrid();
    void fill(const core::Outcome& outcome, const core::Record& line, bool toQuantity = true);
    core::Record header() const;
    void showStoredVat() const;
    // Shows a refusal and puts the cursor in its box (entry or header).
    bool accept(const core::Outcome& outcome);
    void focusEntry();
    void currentLineChanged();

    ui::AppContext& context_;
    RecipeKind kind_;
    QString number_;
    ui::RecordEditor entry_;
    ui::RecordEditor* header_ = nullptr;
};

}  // namespace recipes
