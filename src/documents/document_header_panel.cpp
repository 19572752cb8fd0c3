/*
 * Builds the header group of the document windows from a HeaderLayout, which decides the captions,
 * the stored column names and which box groups are shown. The constructor creates every box, hides
 * the groups the layout leaves out and arranges the rest in captioned columns, with the totals
 * always last. fields() gives the boxes to the record editor under the layout's column names.
 * loaded, showTotals, showStoredTotals, showPulled and setAccount then fill in what the editor
 * does not. gun and vadetar drive each other through daysLeft and dueDatePicked, both counted from
 * tar.
 */
#include "documents/document_header_panel.h"

#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/lookup_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace documents {

namespace {

// Puts the widgets side by side with no margins. Only the first one stretches, so a button after a
// box keeps its size. An empty list gives an empty row.
QWidget* row(QWidget* parent, const QList<QWidget*>& widgets)
{
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : widgets)
        l->addWidget(x, x == widgets.first() ? 1 : 0);
    return w;
}

// The three computed totals are read-only and take no focus, so tabbing skips them. Only the
// discount total may be left editable.
ui::NumberBox* totalBox(QWidget* parent, const char* name, bool readOnly)
{
    auto* box = ui::makeBox<ui::NumberBox>(parent, name);
    box->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    box->setReadOnly(readOnly);
    if (readOnly)
        box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLineEdit* hiddenBox(QWidget* parent, const char* name)
{
    auto* box = ui::makeBox<QLineEdit>(parent, name);
    box->hide();
    return box;
}

}  // namespace

// The waybill keeps the kind, department and desk boxes but drops the state, due date and pull.
// Its running number and printed number both read "irsno".
HeaderLayout HeaderLayout::waybill()
{
    HeaderLayout l;
    l.deskCaption = QStringLiteral("Kasa (Giren/Çıkan)");
    l.dateCaption = QStringLiteral("Irsaliye Tarihi");
    l.numberCaption = QStringLiteral("Irsaliye No");
    l.dateColumn = QStringLiteral("Tarih");
    l.numberColumn = QStringLiteral("irsno");
    l.runningColumn = QStringLiteral("irsno");
    l.stateAndDueDate = false;
    l.waybillPull = false;
    l.totalCaptions = {QStringLiteral("Tutar"), QStringLiteral("KDV Tutarı"), QStringLiteral("Toplam Tutar"),
                       QStringLiteral("Iskonto Tutarı")};
    // Shown when the window opens, never stored.
    l.discountColumn = QStringLiteral("odenek");
    return l;
}

// The offer layout turns off kindDepartmentDesk, so the constructor takes its first column
// arrangement. The state, due date and days stay visible, and the state list comes from the
// caller.
HeaderLayout HeaderLayout::offer(const QStringList& states)
{
    HeaderLayout l;
    l.dateCaption = QStringLiteral("Sipariş Tarihi");
    l.numberCaption = QStringLiteral("Dahili No");
    l.runningCaption = QStringLiteral("SıraNo");
    l.dueCaption = QStringLiteral("Termin Tarihi");
    l.waybillPull = false;
    l.kindDepartmentDesk = false;
    l.states = states;
    l.totalCaptions = {QStringLiteral("Tutar"), QStringLiteral("KDV Tutarı"), QStringLiteral("Toplam Tutar"),
                       QStringLiteral("Iskonto Tutarı")};
    l.discountColumn = QStringLiteral("VadeTutar");
    return l;
}

// Every layout field except the desk caption keeps its default, which gives the invoice header.
DocumentHeaderPanel::DocumentHeaderPanel(const QString& deskCaption, QWidget* parent)
    : DocumentHeaderPanel(HeaderLayout{.deskCaption = deskCaption}, parent)
{
}

DocumentHeaderPanel::DocumentHeaderPanel(const HeaderLayout& layout, QWidget* parent)
    : QGroupBox(parent), layout_(layout)
{
    edt1 = hiddenBox(this, "edt1");
    edt2 = hiddenBox(this, "edt2");
    opsi = ui::makeBox<ui::NumberBox>(this, "opsi");
    opsi->hide();
    iskonto = ui::makeBox<ui::NumberBox>(this, "iskonto");
    iskonto->hide();
    sirano = ui::makeBox<QLineEdit>(this, "sirano");
    sirano->setReadOnly(true);
    sirano->setFocusPolicy(Qt::NoFocus);
    tar = ui::makeBox<ui::DateBox>(this, "tar");
    saat = ui::makeBox<ui::TimeBox>(this, "saat");
    cari = ui::makeBox<QLineEdit>(this, "cari", 80);
    cari->setReadOnly(true);  // chosen with F12
    btncari = ui::makeButton(this, "btncari", QStringLiteral("&C/H F12"), 80);
    tur = ui::makeBox<ui::LookupBox>(this, "tur", 20);
    depa = ui::makeBox<ui::LookupBox>(this, "depa", 20);
    drm = ui::makeBox<QComboBox>(this, "drm");
    // With no states given, the "Durum" list holds the open and closed entries.
    drm->addItems(layout_.states.isEmpty() ? QStringList{kOpen, kClosed} : layout_.states);
    nosu = ui::makeBox<ui::SafeTextBox>(this, "nosu", 20);
    btnirsaliye = ui::makeButton(this, "btnirsaliye", QStringLiteral("CTRL+F"), 80);
    kasa = ui::makeBox<ui::LookupBox>(this, "kasa", 80);
    odetip = ui::makeBox<ui::LookupBox>(this, "odetip", 50);
    ack = ui::makeBox<ui::SafeTextBox>(this, "ack", 100);
    vadetar = ui::makeBox<ui::DateBox>(this, "vadetar");
    gun = ui::makeBox<ui::NumberBox>(this, "gun", 5);
    gun->setKind(ui::NumberBox::Kind::Integer);
    tutar = totalBox(this, "tutar", true);
    kdvtutari = totalBox(this, "kdvtutari", true);
    toplam = totalBox(this, "toplam", true);
    // Whether the discount total can be typed in depends on discountTyped.
    iskon = totalBox(this, "iskon", !layout_.discountTyped);
    // The first branch (no kind, department or desk) is the offer's. The second adds the state,
    // due date and pull to those, as on invoices. The third is the waybill's, with neither.
    const QStringList& totals = layout_.totalCaptions;
    QList<ui::CaptionedBoxes> columns;
    if (!layout_.kindDepartmentDesk)
        columns = {{{layout_.runningCaption, sirano},
                    {layout_.dateCaption, row(this, {tar, saat})},
                    {QStringLiteral("Cari Hesap"), row(this, {cari, btncari})},
                    {layout_.numberCaption, nosu}},
                   {{QStringLiteral("Durum"), drm},
                    {QStringLiteral("Not"), ack},
                    {layout_.dueCaption, vadetar},
                    {QStringLiteral("Gün"), gun}}};
    else if (layout_.stateAndDueDate)
        columns = {{{layout_.runningCaption, sirano},
                    {layout_.dateCaption, row(this, {tar, saat})},
                    {QStringLiteral("Cari Hesap"), row(this, {cari, btncari})},
                    {QStringLiteral("İşlem"), tur}},
                   {{QStringLiteral("Depo"), depa},
                    {QStringLiteral("Durum"), drm},
                    {layout_.numberCaption, layout_.waybillPull ? row(this, {nosu, btnirsaliye}) : nosu},
                    {QStringLiteral("Not"), ack}},
                   {{layout_.deskCaption, kasa},
                    {QStringLiteral("Ödeme Tipi"), odetip},
                    {QStringLiteral("Vade Tarihi"), vadetar},
                    {QStringLiteral("Gün"), gun}}};
    else
        columns = {{{layout_.runningCaption, sirano},
                    {layout_.dateCaption, row(this, {tar, saat})},
                    {QStringLiteral("Cari Hesap"), row(this, {cari, btncari})},
                    {QStringLiteral("İşlem"), tur}},
                   {{QStringLiteral("Depo"), depa}, {layout_.numberCaption, nosu}, {QStringLiteral("Not"), ack}},
                   {{layout_.deskCaption, kasa}, {QStringLiteral("Ödeme Tipi"), odetip}}};
    // QList::value returns an empty string past the end, so a layout with fewer than four total
    // captions leaves the missing ones blank rather than failing.
    columns.append(
        {{totals.value(0), tutar}, {totals.value(1), kdvtutari}, {totals.value(2), toplam}, {totals.value(3), iskon}});
    // Hiding is needed as well as leaving the boxes out of the columns, because each box is
    // already a child of the panel and would otherwise still show.
    for (QWidget* w : {static_cast<QWidget*>(drm), static_cast<QWidget*>(vadetar), static_cast<QWidget*>(gun)})
        w->setVisible(layout_.stateAndDueDate);
    btnirsaliye->setVisible(layout_.waybillPull);
    for (QWidget* w : {static_cast<QWidget*>(tur), static_cast<QWidget*>(depa), static_cast<QWidget*>(kasa),
                       static_cast<QWidget*>(odetip)})
        w->setVisible(layout_.kindDepartmentDesk);
    QGridLayout* grid = ui::captionedColumns(this, columns);
    // The stretches are in the ratio 2:1:1, so column 1 takes twice the spare width of columns 3
    // and 5.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    setLayout(grid);

    // Typing a day count moves the due date, and picking a due date recomputes the day count. Both
    // are counted from the document date.
    connect(gun, &QLineEdit::editingFinished, this, &DocumentHeaderPanel::daysLeft);
    connect(vadetar, &QDateEdit::userDateChanged, this, &DocumentHeaderPanel::dueDatePicked);
}

QList<ui::RecordField> DocumentHeaderPanel::fields() const
{
    using ui::FieldKind;
    // The date, number and discount columns come from the layout. For example, the waybill stores
    // "Tarih", "irsno" and "odenek" here in place of "tarih", "fatno" and "iskonto".
    QList<ui::RecordField> f{{layout_.dateColumn, tar, FieldKind::Date},
                             {"saat", saat, FieldKind::Time},
                             {"HESADI", cari},
                             {"HESNO", edt1},
                             {"hesgrup", edt2},
                             {"tur", tur},
                             {"Department", depa},
                             {layout_.numberColumn, nosu},
                             {"KASAADI", kasa},
                             {"odemetipi", odetip},
                             {"ACK", ack},
                             {layout_.discountColumn, iskon, FieldKind::Number}};
    // The state, due date and Opsiyon are read and written only when they are shown.
    if (layout_.stateAndDueDate)
        f += QList<ui::RecordField>{{"Durum", drm, FieldKind::Choice},
                                    {"vadetar", vadetar, FieldKind::Date},
                                    {"Opsiyon", opsi, FieldKind::Number}};
    // When the discount box shows another column, as on the waybill ("odenek") and the offer
    // ("VadeTutar"), the hidden iskonto box still gives the stored iskonto column a field.
    if (layout_.discountColumn != QLatin1String("iskonto"))
        f.append({"iskonto", iskonto, FieldKind::Number});
    return f;
}

void DocumentHeaderPanel::setLists(const db::RowSet& desks, const db::RowSet& paymentTypes,
                                   const db::RowSet& departments, const db::RowSet& kinds)
{
    // Desks are listed by KASAADI and also show KASANO; the other look-ups show a single column.
    kasa->setRows(desks, QStringLiteral("KASAADI"), {QStringLiteral("KASAADI"), QStringLiteral("KASANO")});
    odetip->setRows(paymentTypes, QStringLiteral("odemetipi"));
    depa->setRows(departments, QStringLiteral("DEPARTMENT"));
    tur->setRows(kinds, QStringLiteral("turu"));
}

void DocumentHeaderPanel::loaded(const db::Row& h)
{
    sirano->setText(h.text(layout_.runningColumn));
    // A header with no stored time shows midnight.
    if (h.isNull("saat"))
        saat->setTime(QTime(0, 0));
    // A header with no valid date gets today's date, and the due date below is counted from that
    // date too.
    const QDate date = h.date(layout_.dateColumn).isValid() ? h.date(layout_.dateColumn) : QDate::currentDate();
    tar->setDate(date);
    if (!layout_.stateAndDueDate)
        return;
    // findText returns -1 for a state not in the list, which leaves the combo with no selection.
    drm->setCurrentIndex(drm->findText(h.text("Durum")));
    const QDate due = h.date("vadetar");
    // A missing due date falls back to the document date, giving 0 days. For example, a date of 1
    // March and a due date of 31 March give 30 days; a due date before the date gives a negative
    // count.
    vadetar->setDate(due.isValid() ? due : date);
    gun->setValue(due.isValid() ? double(date.daysTo(due)) : 0.0);
}

void DocumentHeaderPanel::showTotals(const DocumentTotals& t, bool proposeDiscount)
{
    tutar->setValue(t.net);
    kdvtutari->setValue(t.vat);
    toplam->setValue(t.total);
    // When no discount is proposed, whatever the discount box holds, typed or loaded, is kept.
    if (proposeDiscount)
        iskon->setValue(t.discount);
}

void DocumentHeaderPanel::showStoredTotals(const db::Row& h)
{
    // Only the three computed totals are read from the row; the discount box is left as it is.
    tutar->setValue(h.number("Tutar"));
    kdvtutari->setValue(h.number("KDVTutar"));
    toplam->setValue(h.number("Toplam"));
}

void DocumentHeaderPanel::showPulled(const db::Row& h, const QString& accountGroup)
{
    // The account group comes from the caller, not from the pulled row.
    setAccount(h.text("HESADI"), h.text("HESNO"), accountGroup);
    kasa->setText(h.text("KASAADI"));
    odetip->setText(h.text("odemetipi"));
    tur->setText(h.text("tur"));
    depa->setText(h.text("Department"));
}

void DocumentHeaderPanel::setAccount(const QString& name, const QString& code, const QString& group)
{
    cari->setText(name);
    edt1->setText(code);
    edt2->setText(group);
}

void DocumentHeaderPanel::daysLeft()
{
    // An empty day box changes nothing. A typed 0 makes the due date equal the document date. For
    // example, 10 January plus 15 days gives 25 January.
    if (const auto days = gun->number())
        vadetar->setDate(tar->date().addDays(qint64(*days)));
}

void DocumentHeaderPanel::dueDatePicked()
{
    // The days run from the document date to the due date, so for example 10 January and 25
    // January give 15.
    gun->setValue(double(tar->date().daysTo(vadetar->date())));
}

}  // namespace documents
