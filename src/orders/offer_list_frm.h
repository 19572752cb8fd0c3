#pragma once

#include "orders/offers.h"
#include "ui/document_list_frm.h"

namespace orders {

// The list window of an offer or order member (`alissip_frm`,
// `alissip2_frm`, `satissip_frm`, `satissip2_frm`): the member's headers;
// "&Ekle" makes one and opens it, a double-click opens the row's, "&Sil"
// deletes the current one with its lines once confirmed.
class OfferListFrm : public ui::DocumentListFrm {
    Q_OBJECT
public:
    OfferListFrm(ui::AppContext& context, OfferMember member, QWidget* parent = nullptr);

    const OfferMemberInfo& member() const { return info_; }

private:
    const OfferMemberInfo& info_;
};

}  // namespace orders
