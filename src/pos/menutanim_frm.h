#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QPushButton;

namespace ui {
class DataGrid;
}

namespace pos {

// "Menü Tanımları": which menu groups each hall shows and from which
// department each sells (the top grid, edited in place), the order of the
// current hall's groups (left) and of the current group's products (right);
// each "Otomatik Sırala" puts its list back to position 0, listed by name.
class MenutanimFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit MenutanimFrm(ui::AppContext& context, QWidget* parent = nullptr);

    void reload();
    void reloadGroups();       // the left panel, for the top grid's current hall
    void reloadProducts();     // the right panel, for the left panel's current group
    bool resetGroupOrder();    // left "Otomatik Sırala"; false without a current hall
    bool resetProductOrder();  // right "Otomatik Sırala"; false without a current group

    ui::DataGrid* grid = nullptr;         // the menu rows of every hall
    ui::DataGrid* groupGrid = nullptr;    // the current hall's groups
    ui::DataGrid* productGrid = nullptr;  // the current group's products
    QPushButton* btnsirala1 = nullptr;    // left "Otomatik Sırala"
    QPushButton* btnsirala2 = nullptr;    // right "Otomatik Sırala"

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString currentHall() const;
    QString currentGroup() const;
    // The top grid's positions of the rows the left panel shows.
    void showPositionsInMenu();

    ui::AppContext& context_;
};

}  // namespace pos
