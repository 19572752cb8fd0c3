#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

#include <QString>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBox;

namespace ui {
class DataGrid;
}  // namespace ui

namespace recipes {

class RecipeContentPanel;

// "Reçeteler ": the products with their recipes. The left bar searches
// ("Arama", every key reads the list or the content search again) and
// changes ingredients in many recipes ("içerik Değiştirme"); the tabs show
// the list, the cost ratios and the content search. The buttons add, open
// and delete recipes, print the list and the recipes, and open the windows
// of options, alternative prices, price application, quick-sale numbers,
// products without discount, the constant and the course-call groups.
class RecetelistesiFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit RecetelistesiFrm(ui::AppContext& context, QWidget* parent = nullptr);

    void refresh();         // the list (with the search boxes) and the cost ratios
    void searchList();      // "Grup Adı :", "Reçete Adı :", "Maliyet :"
    void searchContents();  // "İçinde :", "Ve İçinde :"
    bool addRecipe();       // "&Ekle"
    bool openRecipe();      // "&Değiştir", a double-click on the list
    bool openFound(int position);  // a double-click on a content search row
    bool deleteRecipe();    // "&Sil"
    void printList();       // "Genel Liste"
    void printDetails();    // "Detay Liste"
    QString currentNumber() const;  // receno of the list's current product
    QString currentCode() const;    // KODU

    QToolBox* leftBar = nullptr;
    QLineEdit* grupara = nullptr;     // "Grup Adı :"
    QLineEdit* adiara = nullptr;      // "Reçete Adı :"
    QLineEdit* maliyetara = nullptr;  // "Maliyet :"
    QLineEdit* icinde = nullptr;      // "İçinde :"
    QLineEdit* veicinde = nullptr;    // "Ve İçinde :"
    RecipeContentPanel* content = nullptr;
    QTabWidget* tabs = nullptr;
    ui::DataGrid* liste = nullptr;
    ui::DataGrid* cost = nullptr;
    ui::DataGrid* icerik = nullptr;
    QPushButton* btnekle = nullptr;
    QPushButton* btnedit = nullptr;
    QPushButton* btnsil = nullptr;
    QPushButton* btngenel = nullptr;
    QPushButton* btndetay = nullptr;
    QPushButton* btnozellik = nullptr;
    QPushButton* btnsfiyat = nullptr;
    QPushButton* btnfiyatuygula = nullptr;
    QPushButton* btntasarim = nullptr;
    QPushButton* btnindirimsiz = nullptr;
    QPushButton* btnconstant = nullptr;
    QPushButton* btnurunno = nullptr;
    QPushButton* btnmars = nullptr;
    QPushButton* btnexit = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void openDefinition(const QString& number);
    void openForProduct(const char* window);  // a window about the current product, modal
    QVariantMap searchParams() const;

    ui::AppContext& context_;
};

}  // namespace recipes
