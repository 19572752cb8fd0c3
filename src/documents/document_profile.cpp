/*
 * Builds the fixed profile of each document class and answers the kind-dependent questions that
 * the profiles share. knownKind and directionOf match the four kind texts exactly, and
 * DocumentProfile::direction and accountDetail combine them with the profile's own settings. Three
 * builders fill the profiles for invoices, the waybill, and offers or orders. profileOf keeps one
 * profile per class in a static array, built on its first call and indexed by the enum's value.
 */
#include "documents/document_profile.h"

namespace documents {

std::optional<accounts::DocumentKind> knownKind(const QString& kind)
{
    // The comparison is exact: a kind text with extra spaces or a different case gets no value.
    if (kind == kPurchase)
        return accounts::DocumentKind::Purchase;
    if (kind == kReturnReceived)
        return accounts::DocumentKind::ReturnReceived;
    if (kind == kSale)
        return accounts::DocumentKind::Sale;
    if (kind == kReturnSent)
        return accounts::DocumentKind::ReturnSent;
    return std::nullopt;
}

Direction directionOf(const QString& kind)
{
    // For example, "İade Gelen" gives In and "İade Edilen" gives Out; an unknown kind gives None.
    if (kind == kPurchase || kind == kReturnReceived)
        return Direction::In;
    if (kind == kSale || kind == kReturnSent)
        return Direction::Out;
    return Direction::None;
}

Direction DocumentProfile::direction(const QString& kind) const
{
    // A fixed direction overrides the kind: a sales offer is Out whatever its kind text, while a
    // purchase invoice of kind "İade Gelen" takes In from directionOf.
    return fixedDirection ? *fixedDirection : directionOf(kind);
}

QString DocumentProfile::accountDetail(const QString& kind, const QString& number) const
{
    // The waybill test comes first, and only the sales invoice branch uses the number. Every other
    // class, offers included, falls through to the plain invoice text.
    if (isWaybill())
        return kind + QStringLiteral(" Irsaliyesi");
    if (documentClass == DocumentClass::SalesInvoice)
        return number + QStringLiteral(" ") + kind + QStringLiteral(" Faturası");
    return kind + QStringLiteral(" Faturası");
}

namespace {

// These messages are shared by several builders, so the same box gives the same text in every
// document.
const QString kNoDepartment = QStringLiteral("Departman Boş Olamaz!!!");
const QString kNoKind = QStringLiteral("Işlem Boş Olamaz!!!");
const QString kNoAccount = QStringLiteral("Cari Seçiniz!!!");

DocumentProfile invoice(DocumentClass c)
{
    const bool purchase = c == DocumentClass::PurchaseInvoice;
    DocumentProfile p;
    p.documentClass = c;
    p.headerTable = QStringLiteral("Q_INVOICE");
    p.keyColumn = QStringLiteral("Fno");
    p.numberColumn = QStringLiteral("fatno");
    p.dateColumn = QStringLiteral("tarih");
    p.newKind = purchase ? kPurchase : kSale;
    // Both invoice classes read Q_INVOICE; only these kind lists separate their headers in the
    // lists and the postings.
    p.listKinds = purchase ? QStringList{kPurchase, kReturnReceived} : QStringList{kSale, kReturnSent};
    // A sales invoice offers only "Satış" for entry and pulls only waybills of its own two kinds.
    // A purchase invoice leaves both lists empty, so it takes Q_TUR's kinds and may pull any
    // waybill.
    if (!purchase) {
        p.entryKinds = {kSale};
        p.pullKinds = p.listKinds;
    }
    p.ledgerLink = inventory::LedgerLink::Invoice;
    if (!purchase)
        p.fixedDirection = Direction::Out;
    // Updating the card price and stamping the branch happen only for purchases; net figures are
    // stored only for sales.
    p.updatesCardPrice = purchase;
    p.cardPriceMayBeKept = purchase;
    p.vatIncludedAllowed = true;
    p.storesNetFigures = !purchase;
    p.stampsBranch = purchase;
    // One list serves both lines and saves, so an invoice line is refused until department, kind,
    // number and account are filled, checked in that order.
    const QList<RequiredField> checks{{QStringLiteral("Department"), kNoDepartment},
                                      {QStringLiteral("tur"), kNoKind},
                                      {QStringLiteral("fatno"), QStringLiteral("Fatura Nosu Boş Olamaz!!!")},
                                      {QStringLiteral("HESADI"), kNoAccount}};
    p.lineChecks = checks;
    p.saveChecks = checks;
    p.duplicateMessage = QStringLiteral("Bu Fatura Nosu İle Daha Önce Giriş Yapılmış");
    p.savedColumns = {"vadetar", "ACK",   "KASAADI", "odemetipi", "fatno", "Opsiyon",   "iskonto",
                      "Durum",   "tarih", "saat",    "HESADI",    "tur",   "Department"};
    p.accountLink = accounts::AccountLink::Invoice;
    p.postingKinds = p.listKinds;
    p.cashDetailSuffix = QStringLiteral("  Fatura Ödeme");
    return p;
}

DocumentProfile waybill()
{
    DocumentProfile p;
    p.documentClass = DocumentClass::Waybill;
    p.headerTable = QStringLiteral("Q_WAYBIL");
    p.keyColumn = QStringLiteral("irs_key");
    p.numberColumn = QStringLiteral("irsno");
    p.dateColumn = QStringLiteral("Tarih");
    p.newKind = kPurchase;
    p.listKinds = {kPurchase, kReturnReceived};
    p.ledgerLink = inventory::LedgerLink::Waybill;
    p.updatesCardPrice = true;
    p.runningTotals = true;
    // A waybill line needs only a department and a kind; the number and account are checked at
    // save. With no fixed direction the kind decides, and since cardPriceMayBeKept stays false the
    // card always follows a line's price.
    p.lineChecks = {{QStringLiteral("Department"), kNoDepartment}, {QStringLiteral("tur"), kNoKind}};
    p.saveChecks = {{QStringLiteral("Department"), kNoDepartment},
                    {QStringLiteral("tur"), kNoKind},
                    {QStringLiteral("irsno"), QStringLiteral("Irsaliye Nosu Boş Olamaz!!!")},
                    {QStringLiteral("HESADI"), kNoAccount}};
    p.duplicateMessage = QStringLiteral("Bu Irsaliye Nosu İle Daha Önce Giriş Yapılmış");
    p.savedColumns = {"ACK", "KASAADI", "odemetipi", "irsno", "Tarih", "saat", "HESADI", "tur", "Department"};
    p.accountLink = accounts::AccountLink::Waybill;
    p.postingKinds = p.listKinds;
    p.cashDetailSuffix = QStringLiteral("  Irsaliye Ödeme");
    return p;
}

DocumentProfile offerOrOrder(DocumentClass c)
{
    const bool purchase = c == DocumentClass::PurchaseOffer || c == DocumentClass::PurchaseOrder;
    const bool offer = c == DocumentClass::PurchaseOffer || c == DocumentClass::SalesOffer;
    DocumentProfile p;
    p.documentClass = c;
    p.headerTable = QStringLiteral("Q_SIPARIS_MASTER");
    p.keyColumn = QStringLiteral("Fno");
    p.numberColumn = QStringLiteral("fatno");
    p.dateColumn = QStringLiteral("tarih");
    // Offers and orders share Q_SIPARIS_MASTER and the same kind texts, so only Fgrup "1" or "2"
    // separates them.
    p.group = offer ? QStringLiteral("1") : QStringLiteral("2");
    p.newKind = purchase ? kPurchase : kSale;
    p.listKinds = {p.newKind};
    // There are no ledger lines, no accountLink and no postingKinds: these documents move no stock
    // and post nothing, yet their direction is still fixed as purchase or sales.
    p.ledgerLines = false;
    p.fixedDirection = purchase ? Direction::In : Direction::Out;
    p.discountColumn = QStringLiteral("VadeTutar");
    const RequiredField state{QStringLiteral("Durum"), QStringLiteral("Durum Boş Olamaz!!!")};
    p.lineChecks = {state};
    p.saveChecks = {state,
                    {QStringLiteral("fatno"), QStringLiteral("Dahili Nosu Boş Olamaz!!!")},
                    {QStringLiteral("HESADI"), kNoAccount}};
    p.duplicateMessage = QStringLiteral("Bu Dahili Nosu İle Daha Önce Giriş Yapılmış");
    p.savedColumns = {"vadetar", "ACK", "fatno", "Opsiyon", "iskonto", "Durum", "VadeTutar", "tarih", "saat", "HESADI"};
    return p;
}

}  // namespace

const DocumentProfile& profileOf(DocumentClass c)
{
    // The entries follow the enum's order, which profiles[int(c)] relies on. SalesOffer, value 5,
    // reads the sixth entry, offerOrOrder(SalesOffer). A new class needs its entry at the matching
    // position.
    static const DocumentProfile profiles[] = {invoice(DocumentClass::PurchaseInvoice),
                                               invoice(DocumentClass::SalesInvoice),
                                               waybill(),
                                               offerOrOrder(DocumentClass::PurchaseOffer),
                                               offerOrOrder(DocumentClass::PurchaseOrder),
                                               offerOrOrder(DocumentClass::SalesOffer),
                                               offerOrOrder(DocumentClass::SalesOrder)};
    return profiles[int(c)];
}

}  // namespace documents
