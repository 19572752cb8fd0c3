#pragma once

class QWidget;

namespace db {
class Session;
}

namespace ui {
class WindowRegistry;
}

namespace recipes {

// Registers the recipe windows: each by its name, the main window's entry
// codes that open it, and its factory.
void registerWindows(ui::WindowRegistry& registry);

// The main window's "Reçete Maliyetlerini Güncelle": asks, values every
// product recipe again under a busy cursor and says so; a failure is shown
// over `parent` and nothing is written.
void runRecipeCostUpdate(QWidget* parent, db::Session& session);

}  // namespace recipes
