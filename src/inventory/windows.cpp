/*
 * Registers each inventory window with the registry under its window name, so other windows can
 * open it by that name. Each entry joins a name from wn with the form class its factory builds and
 * the main window's entry codes that open it. The registry is filled once here; later lookups by
 * name or by entry code depend on these pairs.
 */
#include "inventory/windows.h"

#include "inventory/code_list_frms.h"
#include "inventory/count_report_frms.h"
#include "inventory/expiry_frms.h"
#include "inventory/kdvorani_frm.h"
#include "inventory/kurgiris_frm.h"
#include "inventory/label_frms.h"
#include "inventory/stok_frm.h"
#include "inventory/stokgrup_frm.h"
#include "inventory/stoksayim_frm.h"
#include "inventory/stoksec_frm.h"
#include "inventory/zayidetay_frm.h"
#include "inventory/zayiliste_frm.h"
#include "ui/window_registry.h"

namespace inventory {

void registerWindows(ui::WindowRegistry& registry)
{
    // An empty code list means no main-window entry opens the window, so it is reached by name
    // only; the waste list, for one, opens wn::zayidetay_frm for the chosen document.
    registry.add(ui::windowEntry<StoksecFrm>(wn::stoksec_frm, {}));
    registry.add(ui::windowEntry<StokFrm>(wn::stok_frm, {9002}));
    registry.add(ui::windowEntry<StokgrupFrm>(wn::stokgrup_frm, {9001}));
    registry.add(ui::windowEntry<KategoriFrm>(wn::kategori_frm, {605}));
    registry.add(ui::windowEntry<TipFrm>(wn::tip_frm, {606}));
    registry.add(ui::windowEntry<BirimFrm>(wn::birim_frm, {607}));
    registry.add(ui::windowEntry<DepartmanFrm>(wn::departman_frm, {666}));
    registry.add(ui::windowEntry<KdvoraniFrm>(wn::kdvorani_frm, {641}, true));
    registry.add(ui::windowEntry<KurgirisFrm>(wn::kurgiris_frm, {603}));
    registry.add(ui::windowEntry<ZayilisteFrm>(wn::zayiliste_frm, {9040}));
    registry.add(ui::windowEntry<ZayidetayFrm>(wn::zayidetay_frm, {}));
    registry.add(ui::windowEntry<StoksayimFrm>(wn::stoksayim_frm, {9100}));
    registry.add(ui::windowEntry<SayimagoredurumFrm>(wn::sayimagoredurum_frm, {9520}));
    // "Stok Sayım Onay", a fixed entry of the stock list, opens it by name.
    registry.add(ui::windowEntry<SayimonayFrm>(wn::sayimonay_frm, {}));
    registry.add(ui::windowEntry<SonkullanimtarFrm>(wn::sonkullanimtar_frm, {9094}));
    registry.add(ui::windowEntry<Sonkullanimtar2Frm>(wn::sonkullanimtar2_frm, {}));
    registry.add(ui::windowEntry<StokbarcodeFrm>(wn::stokbarcode_frm, {9075}));
    // "Barkodlu Terazi Parametreleri", a fixed entry of the parameters list, opens it by name.
    registry.add(ui::windowEntry<TeraziFrm>(wn::terazi_frm, {}));
}

}  // namespace inventory
