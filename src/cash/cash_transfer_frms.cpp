/*
 * Drives two windows over the cash books. KasiyerdevirFrm enters or shows one desk-to-desk
 * transfer: beforeShow reads the mode and the desk book's giving desk, showEvent fills the lookups
 * and empties the boxes, and afterShow loads an existing row in modes "m" and "t". save and
 * removeTransfer hand the boxes to CashOperations. KasadevirFrm shows the day-end sheet from
 * DayEndService, writes each edited row back through setSheetRow and runs the handover on the
 * current date. Every database call goes through ui::guarded, and a failed call leaves the window
 * open.
 */
#include "cash/cash_transfer_frms.h"

#include "cash/cash_code_lists.h"
#include "cash/cash_lookups.h"
#include "cash/cash_operations.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

namespace cash {

// sirano is read-only and takes no focus because it only shows the transfer number of a loaded
// row. In the desk book kasadan is still created but hidden, since givingDesk takes the giving
// desk from the request instead.
KasiyerdevirFrm::KasiyerdevirFrm(ui::AppContext& context, CashBook book, QWidget* parent)
    : ui::FormBase(parent), context_(context), book_(book)
{
    setWindowTitle(QStringLiteral("Kasa Devir"));
    sirano = ui::makeBox<QLineEdit>(this, "sirano");
    sirano->setReadOnly(true);
    sirano->setFocusPolicy(Qt::NoFocus);
    kasadan = ui::makeBox<ui::LookupBox>(this, "kasadan", 80);
    kasaya = ui::makeBox<ui::LookupBox>(this, "kasaya", 80);
    odeme = ui::makeBox<ui::LookupBox>(this, "odeme", 50);
    tarih = ui::makeBox<ui::DateBox>(this, "tarih");
    tarih->setEmptyAllowed(true);
    saat = ui::makeBox<ui::TimeBox>(this, "saat");
    tutar = ui::makeBox<QLineEdit>(this, "tutar", 20);
    aciklama = ui::makeBox<QLineEdit>(this, "aciklama", 50);
    ui::CaptionedBoxes boxes{{QStringLiteral("Sıra No"), sirano}};
    // The desk book gives from the open desk: no "Kasa dan" box.
    if (book_ == CashBook::General)
        boxes << std::pair{QStringLiteral("Kasa dan"), static_cast<QWidget*>(kasadan)};
    else
        kasadan->hide();
    boxes << std::pair{QStringLiteral("Kasa ya"), static_cast<QWidget*>(kasaya)}
          << std::pair{QStringLiteral("Ödeme Tipi"), static_cast<QWidget*>(odeme)}
          << std::pair{QStringLiteral("İşlem Tarihi"), static_cast<QWidget*>(tarih)}
          << std::pair{QStringLiteral("Saat"), static_cast<QWidget*>(saat)}
          << std::pair{QStringLiteral("Tutar"), static_cast<QWidget*>(tutar)}
          << std::pair{QStringLiteral("Açıklama"), static_cast<QWidget*>(aciklama)};
    auto* fields = new QWidget(this);
    fields->setLayout(ui::captionedColumns(fields, {boxes}));
    btnpost = ui::makeButton(this, "btnpost", QStringLiteral("&Kaydet"), 90);
    btndel = ui::makeButton(this, "btndel", QStringLiteral("Sil"), 90);
    btnexit = ui::makeButton(this, "btnexit", QStringLiteral("Kapat"), 90);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnpost);
    buttons->addWidget(btndel);
    buttons->addStretch();
    buttons->addWidget(btnexit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    layout->addLayout(buttons);
    kasaya->setMinimumWidth(260);
    // The hidden kasadan stays in the tab order, but Qt skips hidden widgets when tabbing.
    ui::setTabOrder({kasadan, kasaya, odeme, tarih, saat, tutar, aciklama, btnpost});
    connect(btnpost, &QPushButton::clicked, this, &KasiyerdevirFrm::save);
    connect(btndel, &QPushButton::clicked, this, &KasiyerdevirFrm::removeTransfer);
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
}

void KasiyerdevirFrm::beforeShow(const ui::OpenRequest& request)
{
    // Without a "mode" filter the window opens for a new transfer.
    mode_ = request.filters.value(QStringLiteral("mode"), QStringLiteral("s")).toString();
    // Only the desk book reads "desk"; in the general book desk_ stays empty and givingDesk never
    // uses it.
    if (book_ == CashBook::Desk)
        desk_ = request.filters.value(QStringLiteral("desk")).toString();
}

void KasiyerdevirFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // A spontaneous show comes from the window system, for example restoring a minimized window.
    // Returning here keeps what was typed instead of refilling the lookups and clearing the boxes.
    if (event->spontaneous())
        return;
    auto& s = context_.session();
    offerDesks(kasadan, s, book_, false);
    offerDesks(kasaya, s, book_, true);
    offerPaymentTypes(odeme, s);
    // Each programmatic show starts from empty boxes and an enabled Kaydet button.
    clearBoxes();
}

void KasiyerdevirFrm::afterShow(const ui::OpenRequest& request)
{
    // A key is loaded only in modes "m" and "t". load works out from the row itself whether it is
    // the giving or the receiving side, so the mode does not steer what the boxes show.
    if ((mode_ == QLatin1String("m") || mode_ == QLatin1String("t")) && request.key.isValid())
        load(request.key.toLongLong());
    (book_ == CashBook::General ? kasadan : kasaya)->setFocus();
}

void KasiyerdevirFrm::clearBoxes()
{
    sirano->clear();
    kasadan->clear();
    kasaya->clear();
    odeme->clear();
    tarih->setEmpty();
    // An empty date, midnight and an amount of "0" are the boxes' blank state for a new transfer.
    saat->setTime(QTime(0, 0));
    tutar->setText(QStringLiteral("0"));
    aciklama->clear();
    // Re-enabled here because load disables it.
    btnpost->setEnabled(true);
}

void KasiyerdevirFrm::load(qint64 number)
{
    std::optional<db::Row> row;
    // A failed lookup or an unknown number returns early and leaves the boxes unchanged.
    if (!ui::guarded(this, [&] { row = CashOperations(context_.session(), book_).row(number); }) || !row)
        return;
    // A receiving row names the giving desk in AADI, a giving row the
    // receiving one: either way the boxes show who gave and who received.
    const bool receiving = row->number(QStringLiteral("Borc")) == 0;
    // Example: a transfer of 500 from desk A to desk B. B's row has HESADI B, AADI A, Alacak 500
    // and Borc 0, so it counts as receiving and shows kasadan A, kasaya B and tutar 500. A's row
    // has Borc 500, counts as giving, and fills the boxes the same way.
    const QString own = row->text(QStringLiteral("HESADI"));
    const QString other = row->text(QStringLiteral("AADI"));
    kasaya->setText(receiving ? own : other);
    kasadan->setText(receiving ? other : own);
    odeme->setText(row->text(QStringLiteral("Q_odemetipi")));
    tarih->setValue(row->date(QStringLiteral("Tarih")));
    saat->setTime(QTime::fromString(row->text(QStringLiteral("Saat")), QStringLiteral("HH:mm:ss")));
    tutar->setText(row->text(receiving ? QStringLiteral("Alacak") : QStringLiteral("Borc")));
    aciklama->setText(row->text(QStringLiteral("Detay")));
    // sirano shows DOVIZ_ID, the transfer number both rows share, not this row's own KAYIT_NO;
    // removeTransfer deletes by it.
    sirano->setText(row->text(QStringLiteral("DOVIZ_ID")));
    // A shown transfer can only be deleted, so Kaydet is disabled.
    btnpost->setEnabled(false);
}

QString KasiyerdevirFrm::givingDesk() const
{
    // In the desk book the giving desk is the one the window was opened for, never a typed name.
    return book_ == CashBook::General ? kasadan->text().trimmed() : desk_;
}

bool KasiyerdevirFrm::save()
{
    // Refuses while a loaded transfer is shown, even when save is called directly rather than
    // through the button.
    if (!btnpost->isEnabled())
        return false;
    TransferForm f;
    f.from = givingDesk();
    f.to = kasaya->text().trimmed();
    f.paymentType = odeme->text().trimmed();
    f.date = tarih->value();
    f.time = saat->time().toString(QStringLiteral("HH:mm:ss"));
    f.detail = aciklama->text();
    // The amount goes as typed text; CashOperations checks it and names the refused field.
    f.amount = tutar->text();
    core::Outcome r;
    if (!ui::guarded(this, [&] { r = CashOperations(context_.session(), book_).transfer(f); }))
        return false;
    if (!r.ok()) {
        // The refusal's field picks the focus: an amount refusal focuses tutar, and any other
        // focuses kasaya.
        ui::showRefusal(this, *r.refusal);
        (r.field() == QLatin1String("Tutar") ? static_cast<QWidget*>(tutar) : kasaya)->setFocus();
        return false;
    }
    clearBoxes();
    // changed fires here and fires again when the window closes, through closeEvent.
    emit changed();
    // The desk book's window closes after one transfer. The general window clears and stays open
    // for the next one, focused on kasadan.
    if (book_ == CashBook::Desk)
        close();
    else
        kasadan->setFocus();
    return true;
}

bool KasiyerdevirFrm::removeTransfer()
{
    if (!ui::dialogs::ask(this, QStringLiteral("D I K K A T !!!"), QStringLiteral("Kayıt Silinsinmi ?")))
        return false;
    bool ok = false;
    // A new, unsaved transfer has an empty sirano, so toLongLong fails and no number is passed.
    const qint64 number = sirano->text().toLongLong(&ok);
    if (!ui::guarded(this, [&] {
            CashOperations(context_.session(), book_).removeTransfer(ok ? std::optional(number) : std::nullopt);
        }))
        return false;
    // Closing also emits changed, through closeEvent.
    close();
    return true;
}

void KasiyerdevirFrm::closeEvent(QCloseEvent* event)
{
    // Emitted on every close, even when nothing was saved or deleted, so listeners always refresh.
    emit changed();
    ui::FormBase::closeEvent(event);
}

// The day-end handover.

KasadevirFrm::KasadevirFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Kasiyer Devir Teslim"));
    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setReadOnly(false);
    grid->setTitle(QStringLiteral("Kasiyer Devir Teslim"));
    btndevir = ui::makeButton(this, "btndevir", QStringLiteral("Gün Sonu / Devir"), 140);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btndevir);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addLayout(buttons);
    resize(900, 480);
    // Each edited sheet row is written back by its MD_ID from before the edit, with its chosen
    // Kasa and its Devir. A blank or null Devir is passed as no amount. A refusal from setSheetRow
    // becomes the grid's edit result.
    grid->setRowWriter([this](const ui::RowEdit& edit) {
        const QString amount = edit.after.text(QStringLiteral("Devir"));
        std::optional<double> devir;
        if (!edit.after.isNull(QStringLiteral("Devir")) && !amount.isEmpty())
            devir = edit.after.number(QStringLiteral("Devir"));
        return ui::EditResult::asRefused(DayEndService(context_.session())
                                             .setSheetRow(edit.before.integer(QStringLiteral("MD_ID")),
                                                          edit.after.text(QStringLiteral("Kasa")), devir));
    });
    connect(btndevir, &QPushButton::clicked, this, &KasadevirFrm::handOver);
}

void KasadevirFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    if (event->spontaneous())
        return;
    QStringList desks;
    // The desk names and the rebuild share one guarded call. If deskNames fails, the sheet is not
    // rebuilt and the Kasa column offers no choices.
    ui::guarded(this, [&] {
        desks = CashCodeListService(context_.session()).deskNames();
        // Opening the sheet rebuilds it for every workstation.
        DayEndService(context_.session()).rebuildSheet(QDate::currentDate());
    });
    const QString money = QStringLiteral(",0.00;-,0.00");
    // Only Kasa, chosen from the desk names, and Devir are editable; MD_ID and devreden are
    // hidden.
    grid->setColumns({{.field = "MD_ID", .visible = false},
                      {.field = "Tarih", .caption = "Tarih", .format = "dd.MM.yyyy"},
                      {.field = "HESADI", .caption = "Kasa"},
                      {.field = "Q_odemetipi", .caption = "P.Birim"},
                      {.field = "Borc", .caption = "Borc", .format = money},
                      {.field = "Alacak", .caption = "Alacak", .format = money},
                      {.field = "Bakiye", .caption = "Bakiye", .format = money},
                      {.field = "Kasa", .caption = "Kasa", .editable = true, .width = 180, .choices = desks},
                      {.field = "Devir", .caption = "Kasa_Devir", .format = money, .editable = true},
                      {.field = "devreden", .visible = false}});
    reload();
}

void KasadevirFrm::reload()
{
    ui::guarded(this, [&] {
        const db::Query q = DayEndService(context_.session()).sheetQuery();
        grid->setRows(context_.session().select(q.sql, q.params));
    });
}

bool KasadevirFrm::handOver()
{
    if (!ui::dialogs::ask(this, QStringLiteral("D I K K A T ...."), QStringLiteral("Kasa devir yapmak istiyormusunuz ?")))
        return false;
    // A half-typed cell is committed first so that run sees it. If the commit is refused, the
    // handover does not start.
    if (grid->hasPendingEdit() && !grid->commitEdit())
        return false;
    core::Outcome r;
    {
        // The busy cursor lives only in this block, so it is back to normal before any refusal
        // dialog.
        ui::BusyCursor busy;
        // The handover runs for the current date, as the rebuild in showEvent did.
        if (!ui::guarded(this, [&] { r = DayEndService(context_.session()).run(QDate::currentDate()); }))
            return false;
    }
    if (!r.ok()) {
        ui::showRefusal(this, *r.refusal);
        return false;
    }
    // Success closes the window; a refusal leaves the sheet open for correction.
    close();
    return true;
}

}  // namespace cash
