/*
 * Builds the cash entry window, which records one collection or payment of a cash book, and the
 * desk book's expense-entry window. Each window builds its boxes once in its constructor.
 * beforeShow takes the desk from the opening request's filters. showEvent reloads the lookup lists
 * and clears the boxes on each show the program itself causes, and afterShow then loads an
 * existing row when the request is an Edit. Saving gathers the boxes, plus the account number and
 * group kept from the last customer pick, into a form struct and passes it to CashOperations; a
 * refusal is shown and focus moves to the box it names.
 */
#include "cash/cash_entry_frms.h"

#include "cash/cash_lookups.h"
#include "cash/cash_operations.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace cash {

namespace {

// Title of the confirmation asked before a cash row is deleted.
const QString kAsk = QStringLiteral("D I K K A T");

// Returns the lookup box's visible text without surrounding spaces, so the save paths send the
// name the user sees rather than a picked key.
QString typeText(const ui::LookupBox* box)
{
    return box->text().trimmed();
}

// Date boxes must start blank rather than on a date, so the empty value has to be allowed before
// it can be set.
void emptyDate(ui::DateBox* box)
{
    box->setEmptyAllowed(true);
    box->setEmpty();
}

}  // namespace

// The general and desk books share this constructor; book_ decides whether the desk lookup is
// shown and whether a receipt button is built.
KasagirisFrm::KasagirisFrm(ui::AppContext& context, CashBook book, QWidget* parent)
    : ui::FormBase(parent), context_(context), book_(book)
{
    setWindowTitle(QStringLiteral("Kasa Işlem"));
    kasa = ui::makeBox<ui::LookupBox>(this, "kasa", 80);
    cari = ui::makeBox<ui::LookupBox>(this, "cari", 80);
    odeme = ui::makeBox<ui::LookupBox>(this, "odeme", 50);
    tarih = ui::makeBox<ui::DateBox>(this, "tarih");
    emptyDate(tarih);
    saat = ui::makeBox<ui::TimeBox>(this, "saat");
    tutar = ui::makeBox<ui::NumberBox>(this, "tutar", 20);
    aciklama = ui::makeBox<QLineEdit>(this, "aciklama", 50);
    sirano = ui::makeBox<QLineEdit>(this, "sirano");
    // The row number is display only: showEvent writes "yeni" into it, and load writes the number
    // of the loaded row.
    sirano->setReadOnly(true);
    sirano->setFocusPolicy(Qt::NoFocus);
    tahsilat = new QRadioButton(QStringLiteral("Tahsilat"), this);
    tahsilat->setObjectName(QStringLiteral("tahsilat"));
    tediye = new QRadioButton(QStringLiteral("Tediye"), this);
    tediye->setObjectName(QStringLiteral("tediye"));
    // The group makes the two radios exclusive; neither is checked until load, afterShow or the
    // user picks one.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(tahsilat);
    kinds->addButton(tediye);

    auto* kindRow = new QWidget(this);
    auto* kindLayout = new QHBoxLayout(kindRow);
    kindLayout->setContentsMargins(0, 0, 0, 0);
    kindLayout->addWidget(tahsilat);
    kindLayout->addWidget(tediye);
    kindLayout->addStretch();

    // Caption/widget pairs are collected in display order for captionedColumns; in the desk book
    // the kasa box stays built but hidden, because its desk comes from desk_.
    ui::CaptionedBoxes boxes;
    // The desk book's desk is the one the list window opened; it has no box.
    if (book_ == CashBook::General)
        boxes << std::pair{QStringLiteral("Kasa"), static_cast<QWidget*>(kasa)};
    else
        kasa->hide();
    // The kind radios sit in one row that has an empty caption; Sıra No comes last, after them.
    boxes << std::pair{QStringLiteral("CariHesap "), static_cast<QWidget*>(cari)}
          << std::pair{QStringLiteral("Ödeme Tipi"), static_cast<QWidget*>(odeme)}
          << std::pair{QStringLiteral("İşlem Tarihi"), static_cast<QWidget*>(tarih)}
          << std::pair{QStringLiteral("Saat"), static_cast<QWidget*>(saat)}
          << std::pair{QStringLiteral("Tutar"), static_cast<QWidget*>(tutar)}
          << std::pair{QStringLiteral("Açıklama"), static_cast<QWidget*>(aciklama)}
          << std::pair{QString(), kindRow} << std::pair{QStringLiteral("Sıra No"), static_cast<QWidget*>(sirano)};

    btnpost = ui::makeButton(this, "btnpost", QStringLiteral("&Kaydet"), 90);
    btndel = ui::makeButton(this, "btndel", QStringLiteral("Sil"), 90);
    btnexit = ui::makeButton(this, "btnexit", QStringLiteral("Kapat"), 90);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnpost);
    buttons->addWidget(btndel);
    // Only the desk book gets the receipt button, so btndekont stays null in the general book and
    // any code that touches it must check the book first.
    if (book_ == CashBook::Desk) {
        btndekont = ui::makeButton(this, "btndekont", QStringLiteral("&Dekont"), 90);
        buttons->addWidget(btndekont);
        connect(btndekont, &QPushButton::clicked, this, &KasagirisFrm::printReceipt);
    }
    buttons->addStretch();
    buttons->addWidget(btnexit);

    auto* layout = new QVBoxLayout(this);
    auto* fields = new QWidget(this);
    fields->setLayout(ui::captionedColumns(fields, {boxes}));
    layout->addWidget(fields);
    layout->addLayout(buttons);
    // The customer lookup is widened beyond its box width so long account names fit.
    cari->setMinimumWidth(320);
    ui::setTabOrder({kasa, cari, odeme, tarih, saat, tutar, aciklama, tahsilat, tediye, btnpost});

    // Picking a customer card keeps its HESNO and GRUP; save sends these values, never anything
    // read from the typed text.
    connect(cari, &ui::LookupBox::picked, this, [this](const db::Row& row) {
        account_ = row.text(QStringLiteral("HESNO"));
        group_ = row.text(QStringLiteral("GRUP"));
    });
    // Clearing the pick forgets the account and group, so a name typed in afterwards saves with no
    // account.
    connect(cari, &ui::LookupBox::pickCleared, this, [this] {
        account_.clear();
        group_.clear();
    });
    connect(btnpost, &QPushButton::clicked, this, &KasagirisFrm::save);
    connect(btndel, &QPushButton::clicked, this, &KasagirisFrm::removeRow);
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
}

// Runs before the window is shown; only the desk book reads desk_, as the desk every saved row is
// booked to.
void KasagirisFrm::beforeShow(const ui::OpenRequest& request)
{
    desk_ = request.filters.value(QStringLiteral("desk")).toString();
}

void KasagirisFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimized window;
    // returning early keeps typed values from being wiped.
    if (event->spontaneous())
        return;
    auto& s = context_.session();
    // The lookup lists are queried again on every program-caused show, so they reflect the current
    // desks, customers and payment types.
    offerDesks(kasa, s, CashBook::General, true);
    cari->setQuery(s, QStringLiteral("select HESADI,GRUP,HESNO FROM Q_Customer order by HESADI, HESNO"), {},
                   QStringLiteral("HESADI"), {QStringLiteral("HESADI"), QStringLiteral("HESNO"), QStringLiteral("GRUP")});
    offerPaymentTypes(odeme, s);
    // Clearing comes after the lists load and before afterShow, so an Edit request fills a blank
    // form; resetting number_ marks the row as new until load sets it.
    clearBoxes();
    number_.reset();
    sirano->setText(QStringLiteral("yeni"));
}

void KasagirisFrm::afterShow(const ui::OpenRequest& request)
{
    // Only an Edit request that carries a valid key loads a row; a New request keeps the boxes
    // showEvent cleared.
    if (request.mode == ui::OpenRequest::Mode::Edit && request.key.isValid()) {
        load(request.key.toLongLong());
        // The list names the page the row was opened from.
        const QString kind = request.filters.value(QStringLiteral("kind")).toString();
        // The kind filter overrides the radios that load set from Borc, so the page the row was
        // opened from decides; an empty kind keeps load's choice.
        if (!kind.isEmpty()) {
            tahsilat->setChecked(kind == kindText(CashKind::Collection));
            tediye->setChecked(kind == kindText(CashKind::Payment));
        }
    }
    (book_ == CashBook::General ? kasa : cari)->setFocus();
}

// Resets every input and the remembered account and group; sirano and number_ are left for callers
// to set.
void KasagirisFrm::clearBoxes()
{
    kasa->clear();
    cari->clear();
    account_.clear();
    group_.clear();
    odeme->clear();
    tarih->setEmpty();
    saat->setTime(QTime(0, 0));
    tutar->setText(QStringLiteral("0"));
    aciklama->clear();
}

void KasagirisFrm::load(qint64 number)
{
    std::optional<db::Row> row;
    // guarded reports any failure; when it fails or the row is not found, the form is left as it
    // was, number_ included.
    if (!ui::guarded(this, [&] { row = CashOperations(context_.session(), book_).row(number); }) || !row)
        return;
    number_ = number;
    sirano->setText(QString::number(number));
    // The desk name is read from HESADI into the kasa box.
    kasa->setText(row->text(QStringLiteral("HESADI")));
    // The account is the row's own (HESNO), whatever other card has its name.
    if (!cari->pick(QStringLiteral("HESNO"), row->text(QStringLiteral("AHESAP"))))
        cari->setText(row->text(QStringLiteral("AADI")));
    // The account and group come from the row even when no customer card matched, so saving again
    // keeps the row's own account.
    account_ = row->text(QStringLiteral("AHESAP"));
    group_ = row->text(QStringLiteral("AGRUP"));
    odeme->setText(row->text(QStringLiteral("Q_odemetipi")));
    tarih->setValue(row->date(QStringLiteral("Tarih")));
    saat->setTime(QTime::fromString(row->text(QStringLiteral("Saat")), QStringLiteral("HH:mm:ss")));
    // A row with zero Borc is a collection whose amount is read from Alacak; any other Borc makes
    // it a payment showing Borc. Example: Borc 0, Alacak 150 gives Tahsilat with 150; Borc 40
    // gives Tediye with 40.
    const bool collection = row->number(QStringLiteral("Borc")) == 0;
    tahsilat->setChecked(collection);
    tediye->setChecked(!collection);
    tutar->setValue(row->number(collection ? QStringLiteral("Alacak") : QStringLiteral("Borc")));
    aciklama->setText(row->text(QStringLiteral("Detay")));
}

bool KasagirisFrm::save()
{
    CashEntryForm f;
    // The general book saves to the desk typed in the kasa box; the desk book always uses the desk
    // taken from the opening request.
    f.desk = book_ == CashBook::General ? typeText(kasa) : desk_;
    f.account = account_;
    // A name typed over without picking a card names no account.
    f.accountName = account_.isEmpty() ? QString() : typeText(cari);
    f.accountGroup = group_;
    f.paymentType = typeText(odeme);
    f.date = tarih->value();
    // The time is sent as text in the same HH:mm:ss form that load parses.
    f.time = saat->time().toString(QStringLiteral("HH:mm:ss"));
    f.detail = aciklama->text();
    f.amount = tutar->text();
    // When neither radio is checked, f.kind keeps the value CashEntryForm gives it.
    if (tahsilat->isChecked())
        f.kind = CashKind::Collection;
    else if (tediye->isChecked())
        f.kind = CashKind::Payment;
    core::Outcome r;
    // number_ is passed as it is, so both a new row and an edited row go through this one call.
    if (!ui::guarded(this, [&] { r = CashOperations(context_.session(), book_).save(number_, f); }))
        return false;
    // A refusal names a field: AADI moves focus to the customer box, and any other field moves it
    // to the amount.
    if (!r.ok()) {
        ui::showRefusal(this, *r.refusal);
        (r.field() == QLatin1String("AADI") ? static_cast<QWidget*>(cari) : tutar)->setFocus();
        return false;
    }
    // saved_ keeps the key so printReceipt can still reach the row just saved after the boxes are
    // cleared.
    saved_ = r.key;
    // The desk book closes after each save; the list window then reads its rows again.
    if (book_ == CashBook::Desk) {
        close();
        return true;
    }
    // The general window stays open for the next entry.
    kasa->clear();
    cari->clear();
    account_.clear();
    group_.clear();
    odeme->clear();
    tarih->setEmpty();
    aciklama->clear();
    tutar->setText(QStringLiteral("0"));
    kasa->setFocus();
    return true;
}

bool KasagirisFrm::removeRow()
{
    // A new row has nothing to delete.
    if (!number_)
        return false;
    if (!ui::dialogs::ask(this, kAsk, QStringLiteral("Seçili Kasa Hareketi Silinsinmi ?")))
        return false;
    core::Outcome r;
    // The current user goes with the delete request.
    if (!ui::guarded(this, [&] { r = CashOperations(context_.session(), book_).remove(*number_, context_.currentUser()); }))
        return false;
    if (!r.ok()) {
        ui::showRefusal(this, *r.refusal);
        return false;
    }
    // The form is cleared and number_ dropped before the window closes, so the next opening starts
    // with no row.
    clearBoxes();
    number_.reset();
    close();
    return true;
}

void KasagirisFrm::printReceipt()
{
    // The row being edited, or the one this window saved last: never another
    // desk's newest row.
    const std::optional<qint64> row = number_ ? number_ : saved_;
    // With no edited or saved row, the user only gets a warning and nothing is printed.
    if (!row) {
        ui::dialogs::warn(this, QStringLiteral("D I K K A T !!!"), QStringLiteral("Hiç Kayıt Seçilmedi"),
                          ui::Icon::Information);
        return;
    }
    // The report request names this window, the report's dataset and template, and a query built
    // for the chosen row only.
    ui::ReportRequest request;
    request.owner = objectName();
    request.dataset = QStringLiteral("dekontkasa");
    request.reportTemplate = QStringLiteral("dekontkasa.fr3");
    request.query = CashOperations(context_.session(), book_).receiptQuery(*row);
    ui::printReport(this, request);
}

// Expense entry of the desk book.

Kasagirismasraf2Frm::Kasagirismasraf2Frm(ui::AppContext& context, QWidget* parent)
    : ui::FormBase(parent), context_(context)
{
    // Expense entry has no account, kind or delete; the expense place takes the customer box's
    // place in the layout.
    setWindowTitle(QStringLiteral("Masraf Girişi"));
    masrafyeri = ui::makeBox<ui::LookupBox>(this, "masrafyeri", 50);
    odeme = ui::makeBox<ui::LookupBox>(this, "odeme", 50);
    tarih = ui::makeBox<ui::DateBox>(this, "tarih");
    emptyDate(tarih);
    saat = ui::makeBox<ui::TimeBox>(this, "saat");
    tutar = ui::makeBox<ui::NumberBox>(this, "tutar", 20);
    aciklama = ui::makeBox<QLineEdit>(this, "aciklama", 50);
    btnpost = ui::makeButton(this, "btnpost", QStringLiteral("&Kaydet"), 90);
    btnexit = ui::makeButton(this, "btnexit", QStringLiteral("Kapat"), 90);
    auto* fields = new QWidget(this);
    // One column of six captioned boxes, in the same order as the tab order below.
    fields->setLayout(ui::captionedColumns(fields, {{{QStringLiteral("Masraf Yeri"), masrafyeri},
                                                     {QStringLiteral("Ödeme Tipi"), odeme},
                                                     {QStringLiteral("İşlem Tarihi"), tarih},
                                                     {QStringLiteral("Saat"), saat},
                                                     {QStringLiteral("Tutar"), tutar},
                                                     {QStringLiteral("Açıklama"), aciklama}}}));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnpost);
    buttons->addStretch();
    buttons->addWidget(btnexit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    layout->addLayout(buttons);
    masrafyeri->setMinimumWidth(260);
    ui::setTabOrder({masrafyeri, odeme, tarih, saat, tutar, aciklama, btnpost});
    connect(btnpost, &QPushButton::clicked, this, &Kasagirismasraf2Frm::save);
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
}

void Kasagirismasraf2Frm::beforeShow(const ui::OpenRequest& request)
{
    // Every expense saved by this window is booked to this desk.
    desk_ = request.filters.value(QStringLiteral("desk")).toString();
}

void Kasagirismasraf2Frm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    if (event->spontaneous())
        return;
    auto& s = context_.session();
    // The places lookup lists Q_masraflar ordered by place and then M_ID, and shows MASRAFYERI.
    masrafyeri->setQuery(s, QStringLiteral("select * from Q_masraflar order by MASRAFYERI, M_ID"), {},
                         QStringLiteral("MASRAFYERI"));
    offerPaymentTypes(odeme, s);
    // The boxes are cleared on each program-caused show, so an expense window opened again starts
    // empty.
    clearBoxes();
    masrafyeri->setFocus();
}

void Kasagirismasraf2Frm::clearBoxes()
{
    masrafyeri->clear();
    odeme->clear();
    tarih->setEmpty();
    saat->setTime(QTime(0, 0));
    tutar->clear();
    aciklama->clear();
}

bool Kasagirismasraf2Frm::save()
{
    ExpenseForm f;
    // The desk is never typed here; it comes only from the opening request.
    f.desk = desk_;
    f.place = typeText(masrafyeri);
    f.paymentType = typeText(odeme);
    f.date = tarih->value();
    f.time = saat->time().toString(QStringLiteral("HH:mm:ss"));
    f.detail = aciklama->text();
    f.amount = tutar->text();
    core::Outcome r;
    // Expenses always go to the desk book, whichever list window opened this one.
    if (!ui::guarded(this, [&] { r = CashOperations(context_.session(), CashBook::Desk).expense(f); }))
        return false;
    if (!r.ok()) {
        ui::showRefusal(this, *r.refusal);
        (r.field() == QLatin1String("AADI") ? static_cast<QWidget*>(masrafyeri) : tutar)->setFocus();
        return false;
    }
    // On success the boxes are cleared and the window closes.
    clearBoxes();
    close();
    return true;
}

}  // namespace cash
