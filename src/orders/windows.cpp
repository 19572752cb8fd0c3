/*
 * Registers the order windows with the window registry: the order entry under code 301, the sale
 * price window with no entry code, and, for each offer member, a list window under that member's
 * entry code plus an entry window with no code.
 */
#include "orders/windows.h"

#include "orders/offer_entry_frm.h"
#include "orders/offer_list_frm.h"
#include "orders/siparis_frm.h"
#include "orders/stoksatisfiyat_frm.h"
#include "ui/window_registry.h"

namespace orders {

namespace {

// The main window's entry codes of the list windows.
int entryCode(OfferMember member)
{
    // A value outside the four listed members falls past the switch and gets 0.
    switch (member) {
        case OfferMember::PurchaseOffer:
            return 431;
        case OfferMember::SalesOffer:
            return 432;
        case OfferMember::PurchaseOrder:
            return 435;
        case OfferMember::SalesOrder:
            return 436;
    }
    return 0;
}

}  // namespace

void registerWindows(ui::WindowRegistry& registry)
{
    registry.add(ui::windowEntry<SiparisFrm>(wn::siparis_frm, {301}));
    registry.add(ui::windowEntry<StokSatisFiyatFrm>(wn::stoksatisfiyat_frm, {}));
    for (const OfferMember member : offerMembers()) {
        const OfferMemberInfo& info = offerMember(member);
        // Each lambda captures member by value, so every factory builds the window of its own
        // member.
        registry.add({info.listWindow, {entryCode(member)}, false, [member](ui::AppContext& context) -> ui::FormBase* {
                          return new OfferListFrm(context, member);
                      }});
        registry.add({info.entryWindow, {}, false, [member](ui::AppContext& context) -> ui::FormBase* {
                          return new OfferEntryFrm(context, member);
                      }});
    }
}

}  // namespace orders
