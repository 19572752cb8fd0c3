/*
 * Registers the three account windows with the registry and runs the balance refresh that the main
 * window starts.
 */
#include "accounts/windows.h"

#include "accounts/account_cards.h"
#include "ui/busy_cursor.h"
#include "ui/dialogs.h"
#include "ui/refusals.h"

#include "accounts/carigruplar_frm.h"
#include "accounts/carisec_frm.h"
#include "accounts/caritanim_frm.h"
#include "ui/window_registry.h"

namespace accounts {

void registerWindows(ui::WindowRegistry& registry)
{
    registry.add(ui::windowEntry<CarisecFrm>(wn::carisec_frm, {}));
    registry.add(ui::windowEntry<CaritanimFrm>(wn::caritanim_frm, {201}));
    registry.add(ui::windowEntry<CarigruplarFrm>(wn::carigruplar_frm, {620}));
}

void runBalanceUpdate(QWidget* parent, db::Session& session, const std::function<void()>& reload)
{
    {
        ui::BusyCursor busy;
        if (!ui::guarded(parent, [&] { AccountCardService(session).refreshBalances(); }))
            return;
    }
    if (reload)
        reload();
    ui::dialogs::message(parent, QStringLiteral("Cari Bilgileri Güncellendi!!!"));
}

}  // namespace accounts
