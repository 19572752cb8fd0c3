#pragma once

#include "documents/faturadetay_frm.h"
#include "orders/offers.h"

namespace orders {

// The entry window of an offer or order (`alis_sipdetay_frm`,
// `alis_sipdetay2_frm`, `satis_sipdetay_frm`, `satis_sipdetay2_frm`): the
// document window with the offer's header (follow-up state, internal
// number, delivery date) and the waybill's line. Each line is written at
// once with the header's totals and discount total; a double-click takes a
// line back for correction; "&Tamam F10" saves and closes. A sales member
// prices a chosen item through the sale price window; the members that
// print have "Yazdır".
class OfferEntryFrm : public documents::FaturadetayFrm {
    Q_OBJECT
public:
    OfferEntryFrm(ui::AppContext& context, OfferMember member, QWidget* parent = nullptr);

    const OfferMemberInfo& member() const { return info_; }
    bool print();  // "Yazdır"

    QPushButton* btnyazdir = nullptr;

private:
    void itemPicked(const db::Row& item);

    const OfferMemberInfo& info_;
};

}  // namespace orders
