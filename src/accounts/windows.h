#pragma once

#include <functional>

class QWidget;

namespace db {
class Session;
}
namespace ui {
class WindowRegistry;
}

namespace accounts {

// The account windows: the cards (201), the groups (620) and the account
// picker (opened through pickAccount()).
void registerWindows(ui::WindowRegistry& registry);

// The main window's "Cari Borç Alacak Güncelle": the stored totals of every
// card with a busy cursor, then `reload` (the main window's lists), then
// "Cari Bilgileri Güncellendi!!!". A database error is shown and ends it.
void runBalanceUpdate(QWidget* parent, db::Session& session, const std::function<void()>& reload);

}  // namespace accounts
