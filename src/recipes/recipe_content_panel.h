#pragma once

#include "core/outcome.h"
#include "ui/app_context.h"

#include <QWidget>
#include <functional>

class QPushButton;

namespace ui {
class LookupBox;
class NumberBox;
}  // namespace ui

namespace recipes {

class RecipeContentService;

// The recipe list's panel "içerik Değiştirme": an ingredient replaced in
// every recipe ("Hızlı içerik Değiştir"), replaced with a new quantity
// ("Miktarlı içerik Değiştir"), or added to every product of a group
// ("Gruplara Göre Stok Ekle"). Names are picked from the stock names.
class RecipeContentPanel : public QWidget {
    Q_OBJECT
public:
    RecipeContentPanel(ui::AppContext& context, QWidget* parent = nullptr);

    // Reads the stock names and groups of the look-ups again.
    void reload();

    bool replaceFast();      // "Onayla" of "Hızlı içerik Değiştir"
    bool replaceQuantity();  // "Onayla" of "Miktarlı içerik Değiştir"
    bool addToGroup();       // "Onayla" of "Gruplara Göre Stok Ekle"

    ui::LookupBox* eski = nullptr;  // "içinde olan"
    ui::LookupBox* yeni = nullptr;  // "ile Değiştir"
    QPushButton* btnhizli = nullptr;
    ui::LookupBox* eski2 = nullptr;
    ui::LookupBox* yeni2 = nullptr;
    ui::NumberBox* miktar2 = nullptr;
    QPushButton* btnmiktarli = nullptr;
    ui::LookupBox* stokadi = nullptr;
    ui::LookupBox* grupadi = nullptr;
    ui::NumberBox* miktar3 = nullptr;
    QPushButton* btnekle = nullptr;

Q_SIGNALS:
    // Recipe lines were changed or added.
    void changed();

private:
    bool confirmAndRun(const core::Outcome& checked, const QString& question,
                       const std::function<core::Outcome(RecipeContentService&)>& command);
    ui::AppContext& context_;
};

}  // namespace recipes
