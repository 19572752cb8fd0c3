/*
 * Builds the cash list window, which shows a cash book's desks, its collection, payment and
 * expense rows and its balances, and opens the entry, transfer, expense and report windows from
 * it. reload resets the day to today and chooses the desk; refreshDesks, refresh and
 * refreshBalances then fill the grids. desk_ and day_ are the shared state: listParams turns them
 * into the parameters each row query reads. Child windows are opened through the window registry,
 * most of them modal, and the lists are read again once the open call returns. The general book
 * adds a date picker, edit and print buttons and two query pages; the desk book adds expense
 * buttons and a monthly page.
 */
#include "cash/cash_list_frms.h"

#include "cash/cash_code_lists.h"
#include "cash/cash_operations.h"
#include "cash/cash_transfer_frms.h"
#include "core/window_names.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cash {

namespace {

// Base window title; refreshDesks and chooseDesk append " - " and the desk name.
const QString kTitle = QStringLiteral("Kasa Işlemleri Listesi");

// Runs a prepared query with its parameters and replaces every row of the grid with the result.
void fill(db::Session& s, ui::DataGrid* grid, const db::Query& q)
{
    grid->setRows(s.select(q.sql, q.params));
}

}  // namespace

KasaislemFrm::KasaislemFrm(ui::AppContext& context, CashBook book, QWidget* parent)
    : ui::FormBase(parent), context_(context), book_(book)
{
    setWindowTitle(kTitle);
    // The pages must exist before the layout below adds them and before the connections further
    // down use the grids.
    buildPages();
    const bool general = book_ == CashBook::General;
    auto* top = new QHBoxLayout;
    if (general) {
        tarihsec = ui::makeBox<ui::DateBox>(this, "tarihsec");
        top->addWidget(new QLabel(QStringLiteral("Tarih"), this));
        top->addWidget(tarihsec);
        // Picking a date narrows the three row lists to that day.
        connect(tarihsec, &QDateEdit::dateChanged, this, [this](const QDate& d) {
            day_ = d;
            refresh();
        });
    }
    btntumu = ui::makeButton(this, "btntumu", QStringLiteral("Tümü"), 80);
    top->addWidget(btntumu);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    if (general) {
        btnduzelt = ui::makeButton(this, "btnduzelt", QStringLiteral("&Düzelt"), 90);
        // Düzelt starts disabled and is enabled only while openRow handles a row; it reopens the
        // current row of the last grid a row was opened from.
        btnduzelt->setEnabled(false);
        buttons->addWidget(btnduzelt);
        connect(btnduzelt, &QPushButton::clicked, this, &KasaislemFrm::editRow);
    }
    btnekle = ui::makeButton(this, "btnekle", QStringLiteral("&Ekle (Tah.Ted.)"), 120);
    buttons->addWidget(btnekle);
    if (!general) {
        btnmasrafgiris = ui::makeButton(this, "btnmasrafgiris", QStringLiteral("Masraf &Giriş"), 110);
        btnmasrafsil = ui::makeButton(this, "btnmasrafsil", QStringLiteral("Masraf &Sil"), 110);
        buttons->addWidget(btnmasrafgiris);
        buttons->addWidget(btnmasrafsil);
        connect(btnmasrafgiris, &QPushButton::clicked, this, &KasaislemFrm::newExpense);
        connect(btnmasrafsil, &QPushButton::clicked, this, &KasaislemFrm::removeExpense);
    }
    btnrapor = ui::makeButton(this, "btnrapor", QStringLiteral("Kasa &Raporları"), 120);
    btndevir = ui::makeButton(this, "btndevir", QStringLiteral("&Kasa Devir"), 110);
    buttons->addWidget(btnrapor);
    buttons->addWidget(btndevir);
    if (general) {
        btnyazdir = ui::makeButton(this, "btnyazdir", QStringLiteral("Detay Yazdır"), 110);
        buttons->addWidget(btnyazdir);
        // Prints the current page only when that page is a grid.
        connect(btnyazdir, &QPushButton::clicked, this, [this] {
            if (auto* grid = qobject_cast<ui::DataGrid*>(pages->currentWidget()))
                grid->print(true);
        });
    }
    buttons->addStretch();
    btnexit = ui::makeButton(this, "btnexit", QStringLiteral("Ka&pat"), 90);
    buttons->addWidget(btnexit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    resize(1000, 600);

    connect(btntumu, &QPushButton::clicked, this, &KasaislemFrm::showAll);
    connect(btnekle, &QPushButton::clicked, this, &KasaislemFrm::newEntry);
    connect(btndevir, &QPushButton::clicked, this, &KasaislemFrm::newTransfer);
    connect(btnrapor, &QPushButton::clicked, this, &KasaislemFrm::openReports);
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
    // A double-click on a collection or payment row opens it; the grid is captured so openRow
    // knows which page the row came from.
    for (ui::DataGrid* list : {tahsilat, tediye}) {
        list->setDoubleClickActivates(true);
        connect(list, &ui::DataGrid::rowActivated, this, [this, list](int position) { openRow(list, position); });
    }
    // In the general book, moving through the desk grid switches the lists to that desk; position
    // -1, meaning no current row, is ignored.
    if (general)
        connect(kasalar, &ui::DataGrid::currentRowChanged, this, [this](int position) {
            if (position >= 0)
                chooseDesk(kasalar->textAt(position, QStringLiteral("KASAADI")));
        });
}

void KasaislemFrm::beforeShow(const ui::OpenRequest& request)
{
    // The desk book finds its desk by the code in kasabulur, not by name.
    if (book_ == CashBook::Desk)
        code_ = request.filters.value(QStringLiteral("kasabulur")).toString();
    // A window already on show opens afresh (another desk's code).
    if (isVisible())
        reload();
}

void KasaislemFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Only program-caused shows reload, so restoring a minimized window keeps the chosen desk, day
    // and page.
    if (!event->spontaneous())
        reload();
}

void KasaislemFrm::reload()
{
    // Every reload starts from today and no desk; the date box is set under a signal blocker so
    // its dateChanged handler cannot run refresh before the desk is known.
    day_ = QDate::currentDate();
    desk_.clear();
    if (tarihsec) {
        const QSignalBlocker quiet(tarihsec);
        tarihsec->setDate(*day_);
    }
    // In the desk book the desk name comes from the row matching code_; when nothing matches,
    // desk_ stays empty.
    if (book_ == CashBook::Desk) {
        ui::guarded(this, [&] {
            if (const auto desk = CashOperations(context_.session(), book_).deskByCode(code_))
                desk_ = desk->text(QStringLiteral("KASAADI"));
        });
    }
    if (btnduzelt)
        btnduzelt->setEnabled(false);
    // The last opened grid is forgotten, so Düzelt cannot reopen a row from before the reload.
    lastOpened_ = nullptr;
    // The general book rebuilds the expense columns so their in-cell choices list the current
    // expense places and payment types.
    if (book_ == CashBook::General)
        ui::guarded(this, [&] {
            CashCodeListService codes(context_.session());
            QStringList places, types;
            for (const db::Row& r : codes.expensePlaces())
                places << r.text(QStringLiteral("MASRAFYERI"));
            for (const db::Row& r : codes.paymentTypes())
                types << r.text(QStringLiteral("odemetipi"));
            masraf->setColumns(expenseColumns(places, types));
        });
    refreshDesks();
    refresh();
    // sorgu exists only in the general book; it is filled with the rows of today.
    if (sorgu)
        ui::guarded(this, [&] {
            fill(context_.session(), sorgu, CashOperations(context_.session(), book_).allRowsQuery(day_));
        });
    // Each reload returns to the first page, the desks.
    pages->setCurrentIndex(0);
}

void KasaislemFrm::refreshDesks()
{
    ui::guarded(this, [&] {
        auto& s = context_.session();
        if (book_ == CashBook::General) {
            // Blocking signals keeps setRows and locate from firing currentRowChanged, which would
            // call chooseDesk and refresh in the middle of this update.
            const QSignalBlocker quiet(kasalar);
            kasalar->setRows(s.select(QStringLiteral("SELECT * FROM Q_KASA ORDER BY KASA_ID")));
            // With no desk chosen yet, the first row in KASA_ID order becomes the desk; an empty
            // desk table leaves desk_ empty.
            if (desk_.isEmpty() && kasalar->rowCount() > 0)
                desk_ = kasalar->textAt(0, QStringLiteral("KASAADI"));
            kasalar->locate(QStringLiteral("KASAADI"), desk_);
        } else {
            // The desk book lists only desks whose KOD equals code_; an empty code is replaced by
            // a fixed non-empty value before binding.
            kasalar->setRows(s.select(QStringLiteral("SELECT * FROM Q_KASA2 WHERE KOD = :k ORDER BY KASA_ID"),
                                      {{"k", code_.isEmpty() ? QStringLiteral("\x01") : code_}}));
        }
    });
    // The title carries the desk name only when a desk is known.
    setWindowTitle(desk_.isEmpty() ? kTitle : kTitle + QStringLiteral(" - ") + desk_);
}

void KasaislemFrm::chooseDesk(const QString& desk)
{
    // Choosing the desk already shown does nothing, which saves querying again.
    if (desk == desk_)
        return;
    desk_ = desk;
    setWindowTitle(kTitle + QStringLiteral(" - ") + desk_);
    refresh();
}

QVariantMap KasaislemFrm::listParams() const
{
    // The desk is always sent, with an empty desk_ replaced by the same fixed value; day is added
    // only when day_ is set, so after showAll the lists cover every day.
    QVariantMap p{{QStringLiteral("desk"), desk_.isEmpty() ? QStringLiteral("\x01") : desk_}};
    if (day_)
        p.insert(QStringLiteral("day"), *day_);
    return p;
}

// The three row lists share one set of parameters, so they always show the same desk and day.
void KasaislemFrm::refresh()
{
    ui::guarded(this, [&] {
        auto& s = context_.session();
        const QVariantMap p = listParams();
        fill(s, tahsilat, collectionsQuery(book_, p));
        fill(s, tediye, paymentsQuery(book_, p));
        fill(s, masraf, expensesQuery(book_, p));
    });
    // The balances are refreshed on each list refresh, even though they do not use day_.
    refreshBalances();
}

void KasaislemFrm::refreshBalances()
{
    ui::guarded(this, [&] {
        auto& s = context_.session();
        CashOperations ops(s, book_);
        // The desk book's balances are filtered by its desk, with an empty desk replaced as above;
        // the general book passes no desk name.
        const QString desk = book_ == CashBook::Desk ? (desk_.isEmpty() ? QStringLiteral("\x01") : desk_) : QString();
        fill(s, genel, ops.overallQuery(desk));
        // The daily balance always uses the current date, not the day chosen in tarihsec.
        fill(s, gunluk, ops.dailyQuery(QDate::currentDate(), desk));
        if (aylik)
            fill(s, aylik, ops.monthlyQuery(desk));
    });
}

void KasaislemFrm::showAll()
{
    // Dropping day_ makes listParams leave out the day, so each list shows every day.
    day_.reset();
    refresh();
    if (sorgu)
        ui::guarded(this, [&] {
            auto& s = context_.session();
            // The general book's query pages show all rows and the totals for each date.
            fill(s, sorgu, CashOperations(s, book_).allRowsQuery(std::nullopt));
            fill(s, tarihler, CashOperations(s, book_).byDateQuery());
        });
}

void KasaislemFrm::openRow(ui::DataGrid* list, int position)
{
    // Positions outside the grid's rows are ignored.
    if (position < 0 || position >= list->rowCount())
        return;
    lastOpened_ = list;
    if (btnduzelt)
        btnduzelt->setEnabled(true);
    // The page the row came from decides between collection and payment, both for the transfer
    // mode and for the kind filter.
    const bool collection = list == tahsilat;
    const db::Row row = list->rowAt(position);
    const bool general = book_ == CashBook::General;
    ui::OpenRequest request{.mode = ui::OpenRequest::Mode::Edit,
                            .key = row.integer(QStringLiteral("KAYIT_NO")),
                            .modal = true,
                            .caller = this};
    request.filters.insert(QStringLiteral("desk"), desk_);
    // A row with DOVIZ_ID set belongs to a transfer, so it opens in the transfer window with mode
    // "m" from the collection page or "t" from the payment page.
    if (!row.isNull(QStringLiteral("DOVIZ_ID"))) {
        // A transfer's row: the transfer window shows it.
        request.filters.insert(QStringLiteral("mode"), collection ? QStringLiteral("m") : QStringLiteral("t"));
        ui::windows().open(general ? wn::kasiyerdevir_frm : wn::kasiyerdevir2_frm, request);
    } else {
        request.filters.insert(QStringLiteral("kind"), kindText(collection ? CashKind::Collection : CashKind::Payment));
        ui::windows().open(general ? wn::kasagiris_frm : wn::kasagiris2_frm, request);
    }
    // After the open call returns, the desks and lists are read again and Düzelt is disabled
    // again.
    refreshDesks();
    refresh();
    if (btnduzelt)
        btnduzelt->setEnabled(false);
}

void KasaislemFrm::editRow()
{
    // Reopens the current row of the grid a row was last opened from; nothing happens if no row
    // has been opened since the last reload.
    if (lastOpened_)
        openRow(lastOpened_, lastOpened_->currentPosition());
}

void KasaislemFrm::newEntry()
{
    ui::OpenRequest request{.mode = ui::OpenRequest::Mode::New, .modal = true, .caller = this};
    // The list's desk_ is passed as the desk filter, which the desk book's entry window books new
    // rows to.
    request.filters.insert(QStringLiteral("desk"), desk_);
    ui::windows().open(book_ == CashBook::General ? wn::kasagiris_frm : wn::kasagiris2_frm, request);
    refreshDesks();
    refresh();
    if (btnduzelt)
        btnduzelt->setEnabled(false);
}

void KasaislemFrm::newTransfer()
{
    const bool general = book_ == CashBook::General;
    const char* name = general ? wn::kasiyerdevir_frm : wn::kasiyerdevir2_frm;
    // The general transfer window is not modal, so it stays open and the list follows its changed
    // signal; the desk book's transfer window is modal and the list is refreshed once it returns.
    ui::OpenRequest request{.mode = ui::OpenRequest::Mode::New, .modal = !general, .caller = this};
    request.filters.insert(QStringLiteral("mode"), QStringLiteral("s"));
    request.filters.insert(QStringLiteral("desk"), desk_);
    // The transfer window says when the lists change (the general one stays open).
    if (auto* transfer = ui::windows().get<KasiyerdevirFrm>(QString::fromLatin1(name)))
        connect(transfer, &KasiyerdevirFrm::changed, this, &KasaislemFrm::refresh, Qt::UniqueConnection);
    ui::windows().open(name, request);
    // The general book's refresh arrives later through the changed connection made above.
    if (!general)
        refresh();
}

void KasaislemFrm::openReports()
{
    ui::OpenRequest request{.modal = true, .caller = this};
    // The general reports get no desk filter; the desk book's reports get desk_ as the "kasa"
    // filter.
    if (book_ == CashBook::General) {
        ui::windows().open(wn::kasarapor_frm, request);
        return;
    }
    request.filters.insert(QStringLiteral("kasa"), desk_);
    ui::windows().open(wn::kasarapor2_frm, request);
}

void KasaislemFrm::newExpense()
{
    ui::OpenRequest request{.mode = ui::OpenRequest::Mode::New, .modal = true, .caller = this};
    request.filters.insert(QStringLiteral("desk"), desk_);
    // The expense window books to desk_; the list is refreshed once the open call returns.
    ui::windows().open(wn::kasagirismasraf2_frm, request);
    refresh();
}

bool KasaislemFrm::removeExpense()
{
    // Switching to the expense page lets the user see the row the question is about.
    pages->setCurrentWidget(masraf);
    const int position = masraf->currentPosition();
    CashOperations ops(context_.session(), book_);
    std::optional<qint64> number;
    // Without a valid current row, number stays empty; no question is asked, the empty optional
    // goes to removeExpense, and its outcome decides what is shown.
    if (position >= 0 && position < masraf->rowCount())
        number = masraf->rowAt(position).integer(QStringLiteral("KAYIT_NO"));
    if (number && !ui::dialogs::ask(this, QStringLiteral("D I K K A T"),
                                    QStringLiteral("Seçili Kasa Masraf Hareketi Silinsinmi ?")))
        return false;
    core::Outcome r;
    if (!ui::guarded(this, [&] { r = ops.removeExpense(number, context_.currentUser()); }))
        return false;
    if (!r.ok()) {
        ui::showRefusal(this, *r.refusal);
        return false;
    }
    // Lists and balances are refreshed only after a delete that was not refused.
    refresh();
    return true;
}

}  // namespace cash
