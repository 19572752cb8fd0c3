/*
 * Describes the four offer and order members from one static table and builds the queries their
 * windows read. offerMember indexes that table by the enum's value, so the table's rows must stay
 * in the enum's order. offersQuery takes the kind and group from the member's document profile,
 * while the header and line queries select by document number alone.
 */
#include "orders/offers.h"

#include "core/window_names.h"

namespace orders {

namespace {

// The purchase members offer "Gelmedi" where the sales members offer "Acil"; the other five states
// are the same in both lists.
const QStringList kPurchaseStates{QStringLiteral("Gecikti"), QStringLiteral("iptal oldu"), QStringLiteral("Gelmedi"),
                                  QStringLiteral("Ok"),      QStringLiteral("Sorunlu"),    QStringLiteral("Yeni")};
const QStringList kSalesStates{QStringLiteral("Gecikti"), QStringLiteral("iptal oldu"), QStringLiteral("Ok"),
                               QStringLiteral("Sorunlu"), QStringLiteral("Yeni"),       QStringLiteral("Acil")};

}  // namespace

const QList<OfferMember>& offerMembers()
{
    static const QList<OfferMember> all{OfferMember::PurchaseOffer, OfferMember::PurchaseOrder, OfferMember::SalesOffer,
                                        OfferMember::SalesOrder};
    return all;
}

const OfferMemberInfo& offerMember(OfferMember member)
{
    using documents::DocumentClass;
    // Each sales member's salePriceMode equals its SalePriceCaller value (SalesOffer 1, SalesOrder
    // 2), and the purchase members keep 0. Only the purchase offer has an empty report template
    // and dataset prefix.
    static const OfferMemberInfo members[] = {
        {OfferMember::PurchaseOffer, DocumentClass::PurchaseOffer, wn::alissip_frm, wn::alis_sipdetay_frm,
         QStringLiteral("Stok Alış Teklifleri"), QStringLiteral("Stok Alış Teklif Giriş Detay Değişiklik"),
         kPurchaseStates, ItemPricing::PurchasePrice, 0, QString(), QString()},
        {OfferMember::PurchaseOrder, DocumentClass::PurchaseOrder, wn::alissip2_frm, wn::alis_sipdetay2_frm,
         QStringLiteral("Stok Alış Siparişleri"), QStringLiteral("Stok Alış Sipariş Giriş Detay Değişiklik"),
         kPurchaseStates, ItemPricing::PurchasePrice, 0, QStringLiteral("alisteklif"), QStringLiteral("atek")},
        {OfferMember::SalesOffer, DocumentClass::SalesOffer, wn::satissip_frm, wn::satis_sipdetay_frm,
         QStringLiteral("Stok Satış Teklifleri"), QStringLiteral("Stok Satış Teklif Giriş Detay Değişiklik"),
         kSalesStates, ItemPricing::SalePrice, 1, QStringLiteral("satisteklif"), QStringLiteral("tek")},
        {OfferMember::SalesOrder, DocumentClass::SalesOrder, wn::satissip2_frm, wn::satis_sipdetay2_frm,
         QStringLiteral("Stok Satış Siparişleri"), QStringLiteral("Stok Satış Siparişleri Giriş Detay Değişiklik"),
         kSalesStates, ItemPricing::SalePrice, 2, QStringLiteral("satisteklif2"), QStringLiteral("stek")}};
    // The cast makes the enum value the index: SalesOffer is 2, so it gets the third row.
    return members[int(member)];
}

db::Query offersQuery(OfferMember member)
{
    const auto& p = documents::profileOf(offerMember(member).documentClass);
    return {QStringLiteral("SELECT * FROM Q_SIPARIS_MASTER WHERE tur = :tur AND Fgrup = :grup ORDER BY SiraNo"),
            {{"tur", p.newKind}, {"grup", p.group}}};
}

db::Query offerHeaderQuery(const QString& key)
{
    return {QStringLiteral("SELECT * FROM Q_SIPARIS_MASTER WHERE Fno = :irs"), {{"irs", key}}};
}

db::Query offerLinesQuery(const QString& key)
{
    return {QStringLiteral("SELECT * FROM Q_SIPARIS_DETAY WHERE fno = :irs ORDER BY S_ID"), {{"irs", key}}};
}

}  // namespace orders
