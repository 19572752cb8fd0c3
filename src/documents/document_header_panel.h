#pragma once

#include "db/row.h"
#include "documents/documents.h"
#include "ui/record_editor.h"

#include <QGroupBox>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class DateBox;
class LookupBox;
class NumberBox;
class TimeBox;
}  // namespace ui

namespace documents {

// What a document's header shows besides the boxes every document has.
struct HeaderLayout {
    QString deskCaption;  // "Kasa (Çıkan)", "Kasa (Giren)", "Kasa (Giren/Çıkan)"
    QString dateCaption = QStringLiteral("Fatura Tarihi");
    QString numberCaption = QStringLiteral("Fatura No");
    QString dateColumn = QStringLiteral("tarih");
    QString numberColumn = QStringLiteral("fatno");
    QString runningColumn = QStringLiteral("SiraNo");  // shown in "SıraNo/Irsaliye"
    bool stateAndDueDate = true;                       // "Durum", "Vade Tarihi", "Gün"
    bool waybillPull = true;                           // "CTRL+F"
    QStringList totalCaptions{QStringLiteral("Tutar"), QStringLiteral("Kdv Tutarı"), QStringLiteral("Toplam"),
                              QStringLiteral("Isk.Tutarı")};
    QString discountColumn = QStringLiteral("iskonto");
    bool discountTyped = true;  // "Isk.Tutarı" may be typed over (the sales invoice's only shows it)
    QString runningCaption = QStringLiteral("SıraNo/Irsaliye");
    QString dueCaption = QStringLiteral("Vade Tarihi");
    QStringList states;              // the "Durum" entries; empty: "Açık" and "Kapalı"
    bool kindDepartmentDesk = true;  // "İşlem", "Depo", the cash desk and "Ödeme Tipi"

    // The purchase waybill's header: no state, due date or pull.
    static HeaderLayout waybill();
    // An offer's or order's header: its follow-up states, the internal
    // number, the delivery date; no kind, department, desk or payment type.
    // "Iskonto Tutarı" shows VadeTutar; the stored `iskonto` is carried.
    static HeaderLayout offer(const QStringList& states);
};

// The header of the document windows: date and time, the account (chosen
// with the picker only, its code and group kept hidden), kind, department,
// state, printed number, cash desk and payment type, note, due date and
// days, and the totals. The purchase and the sales invoice show the same
// boxes; the waybill leaves out the state and the due date.
class DocumentHeaderPanel : public QGroupBox {
    Q_OBJECT
public:
    // `deskCaption`: "Kasa (Çıkan)" for a purchase, "Kasa (Giren)" for a sale.
    explicit DocumentHeaderPanel(const QString& deskCaption, QWidget* parent = nullptr);
    DocumentHeaderPanel(const HeaderLayout& layout, QWidget* parent = nullptr);

    // The boxes as record fields (tarih, saat, HESADI, HESNO, hesgrup, tur,
    // Department, Durum, fatno, KASAADI, odemetipi, ACK, vadetar, Opsiyon,
    // iskonto; the layout's date, number and discount columns instead).
    QList<ui::RecordField> fields() const;
    // The look-up lists: desks, payment types, departments, kinds.
    void setLists(const db::RowSet& desks, const db::RowSet& paymentTypes, const db::RowSet& departments,
                  const db::RowSet& kinds);
    // After the record editor loaded the header row: what the editor cannot
    // show (the running number, the state, a header never saved: today, due
    // the same day, the time to be filled when the first line is written).
    void loaded(const db::Row& header);
    // The totals of the lines; the discount total too when it is proposed.
    void showTotals(const DocumentTotals& totals, bool proposeDiscount);
    // The totals the header keeps (Tutar, KDVTutar, Toplam).
    void showStoredTotals(const db::Row& header);
    // What pulling a waybill wrote into the header (the rest stays as typed).
    void showPulled(const db::Row& header, const QString& accountGroup);
    // The account the picker gave.
    void setAccount(const QString& name, const QString& code, const QString& group);

    QLineEdit* sirano = nullptr;  // "SıraNo/Irsaliye"
    ui::DateBox* tar = nullptr;
    ui::TimeBox* saat = nullptr;
    QLineEdit* cari = nullptr;  // the account name; chosen with F12 only
    QPushButton* btncari = nullptr;
    QLineEdit* edt1 = nullptr;  // HESNO (hidden)
    QLineEdit* edt2 = nullptr;  // Grup (hidden)
    ui::LookupBox* tur = nullptr;
    ui::LookupBox* depa = nullptr;
    QComboBox* drm = nullptr;
    QLineEdit* nosu = nullptr;
    QPushButton* btnirsaliye = nullptr;
    ui::LookupBox* kasa = nullptr;
    ui::LookupBox* odetip = nullptr;
    QLineEdit* ack = nullptr;
    ui::DateBox* vadetar = nullptr;
    ui::NumberBox* gun = nullptr;
    ui::NumberBox* opsi = nullptr;  // Opsiyon, carried unchanged (hidden)
    ui::NumberBox* iskonto =
        nullptr;                     // iskonto, carried unchanged where "Iskonto Tutarı" shows another column (hidden)
    ui::NumberBox* tutar = nullptr;  // totals, read-only
    ui::NumberBox* kdvtutari = nullptr;
    ui::NumberBox* toplam = nullptr;
    ui::NumberBox* iskon = nullptr;  // "Isk.Tutarı": proposed, may be typed over

private:
    HeaderLayout layout_;
    void daysLeft();
    void dueDatePicked();
};

}  // namespace documents
