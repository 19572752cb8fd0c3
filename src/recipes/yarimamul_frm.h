#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

#include <QString>

class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class ListView;
class SafeTextBox;
}  // namespace ui

namespace recipes {

// "Yarımamül Reçeteleri ": the semi-finished goods, searched by the start of
// their code or name as the user types. "&Ekle" makes a new good and opens
// its recipe at once, a double-click opens a good's recipe, "Sil" deletes a
// good with its recipe; "Genel Liste" prints the list, "Detay Liste" every
// good with its lines.
class YarimamulFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit YarimamulFrm(ui::AppContext& context, QWidget* parent = nullptr);

    void refresh();       // reads the list again, keeping the current good
    bool addRecipe();     // "&Ekle"
    bool openRecipe();    // a double-click: the current good's recipe
    bool deleteRecipe();  // "Sil"
    void printList();     // "Genel Liste"
    void printDetails();  // "Detay Liste"
    QString currentNumber() const;

    ui::SafeTextBox* kod = nullptr;  // code search
    ui::SafeTextBox* adi = nullptr;  // name search
    ui::DataGrid* grid = nullptr;
    QLineEdit* receno = nullptr;  // hidden: the current good's recipe number
    QPushButton* btnexit = nullptr;
    QPushButton* btngenel = nullptr;
    QPushButton* btndetay = nullptr;
    QPushButton* btnekle = nullptr;
    QPushButton* btnsil = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void openDefinition(const QString& number);

    ui::AppContext& context_;
    ui::ListView* list_ = nullptr;
};

}  // namespace recipes
