/*
 * Builds the list window of one offer or order member from the shared document list window. The
 * member fixes the list's query and titles, the document class used to create and remove documents
 * through DocumentService, and the entry window that opens a chosen row, whose key is Fno.
 */
#include "orders/offer_list_frm.h"

#include "documents/documents.h"
#include "ui/dialogs.h"

namespace orders {

namespace {

ui::ListSpec offerList(const OfferMemberInfo& info)
{
    const QString money = QStringLiteral(",0.00;-,0.00");
    const OfferMember member = info.member;
    return {.name = "grid",
            .title = info.listTitle,
            .query = [member](const QVariantMap&) { return offersQuery(member); },
            .columns = {{.field = "SiraNo", .caption = "Sıra No", .width = 60},
                        {.field = "tarih", .caption = "Tarih", .format = "dd.MM.yyyy", .width = 85},
                        {.field = "fatno", .caption = "Sipariş No", .width = 90},
                        {.field = "HESADI", .caption = "Cari Hesap", .width = 200},
                        {.field = "Tutar", .caption = "Tutar", .format = money, .width = 90},
                        {.field = "ACK", .caption = "Not", .width = 160},
                        {.field = "Opsiyon", .caption = "Opsiyon", .width = 60},
                        {.field = "Durum", .caption = "Durum", .width = 80},
                        {.field = "Toplam", .caption = "Toplam", .format = money, .width = 90},
                        {.field = "vadetar", .caption = "Termin Tar.", .format = "dd.MM.yyyy", .width = 85},
                        {.field = "Fno", .caption = "Fno", .visible = false}},
            .footer = {{"HESADI", ui::SummaryKind::Count, "Adet=0"},
                       {"Tutar", ui::SummaryKind::Sum, money},
                       {"Toplam", ui::SummaryKind::Sum, money}},
            .filterRow = true};
}

}  // namespace

OfferListFrm::OfferListFrm(ui::AppContext& context, OfferMember member, QWidget* parent)
    : ui::DocumentListFrm(
          context,
          {.list = offerList(offerMember(member)),
           .keyField = QStringLiteral("Fno"),
           .entryWindow = offerMember(member).entryWindow,
           .create =
               [&context, member] {
                   // A new document of the member's class is created; create() returns its key,
                   // which the list can use to open the entry window.
                   return documents::DocumentService(context.session(), offerMember(member).documentClass).create();
               },
           .remove =
               [&context, member](const QString& key) {
                   // Deletion goes through DocumentService, and its outcome is handed back to the
                   // list, which can then report a failure.
                   return documents::DocumentService(context.session(), offerMember(member).documentClass).remove(key);
               },
           .confirmRemove =
               [](QWidget* parent) {
                   return ui::dialogs::confirm(
                       parent,
                       QStringLiteral("Seçili Siparişe ait tüm bilgileri\r\nsilmek istediğinize emin misiniz?"));
               },
           .newestAtFoot = true},
          parent),
      info_(offerMember(member))
{
    // The object name is the member's list window name, which is different for each member sharing
    // this class.
    setObjectName(info_.listWindow);
    resize(980, 560);
}

}  // namespace orders
