#pragma once

#include "db/query.h"
#include "documents/document_profile.h"

#include <QString>
#include <QStringList>

namespace orders {

// The four members of the offer and order family: one list window and one
// entry window each, over Q_SIPARIS_MASTER and Q_SIPARIS_DETAY. They move no
// stock and post nothing to the accounts or the cash desks.
enum class OfferMember { PurchaseOffer, PurchaseOrder, SalesOffer, SalesOrder };

// How an item chosen in the entry window is priced.
enum class ItemPricing {
    PurchasePrice,  // the card's purchase price without VAT, quantity 1
    SalePrice,      // the sale price window on the item, in the member's mode
};

struct OfferMemberInfo {
    OfferMember member;
    documents::DocumentClass documentClass;
    QString listWindow;
    QString entryWindow;
    QString listTitle;
    QString entryTitle;
    QStringList states;  // the "Durum" entries
    ItemPricing pricing;
    int salePriceMode = 0;   // the sale price window's mode (sales members)
    QString reportTemplate;  // empty: the member prints nothing
    QString datasetPrefix;   // <prefix>1 the header, <prefix>2 its lines
};

const OfferMemberInfo& offerMember(OfferMember member);
const QList<OfferMember>& offerMembers();

// The headers of a member's list (its kind and group), by running number.
db::Query offersQuery(OfferMember member);
// The printed header of one document (dataset <prefix>1) and its lines (<prefix>2).
db::Query offerHeaderQuery(const QString& key);
db::Query offerLinesQuery(const QString& key);

}  // namespace orders
