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
#include <QTabWidget>
#include <QVBoxLayout>

namespace cash {

namespace {

const QString kMoney = QStringLiteral(",0.00;-,0.00");
const QString kTitle = QStringLiteral("Kasa Işlemleri Listesi");

ui::DataGrid* makeGrid(QWidget* parent, const char* name, const QList<ui::GridColumn>& columns)
{
    auto* grid = new ui::DataGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setColumns(columns);
    return grid;
}

QList<ui::GridColumn> rowColumns(const QString& amountField, const QString& amountCaption)
{
    return {{.field = "Tarih", .caption = "Tarih", .format = "dd.MM.yyyy"},
            {.field = "Saat", .caption = "Saat"},
            {.field = "Detay", .caption = "Detay", .width = 200},
            {.field = "Q_odemetipi", .caption = "Ödemetipi"},
            {.field = amountField, .caption = amountCaption, .format = "#,##0.00"},
            {.field = "AHESAP", .caption = "Cari Hesap Kodu"},
            {.field = "AADI", .caption = "Cari Hesap", .width = 200},
            {.field = "AGRUP", .caption = "Grup"}};
}

QList<ui::GridColumn> balanceColumns(const QString& typeCaption, bool withDate)
{
    QList<ui::GridColumn> c{{.field = "HESADI", .caption = "Kasa", .width = 160},
                            {.field = "Q_odemetipi", .caption = typeCaption}};
    if (withDate)
        c << ui::GridColumn{.field = "Tarih", .caption = "Tarih", .format = "dd.MM.yyyy"};
    c << ui::GridColumn{.field = "Borc", .caption = "Borc", .format = kMoney}
      << ui::GridColumn{.field = "Alacak", .caption = "Alacak", .format = kMoney}
      << ui::GridColumn{.field = "Bakiye", .caption = "Bakiye", .format = kMoney};
    return c;
}

void fill(db::Session& s, ui::DataGrid* grid, const db::Query& q)
{
    grid->setRows(s.select(q.sql, q.params));
}

}  // namespace

KasaislemFrm::KasaislemFrm(ui::AppContext& context, CashBook book, QWidget* parent)
    : ui::FormBase(parent), context_(context), book_(book)
{
    setWindowTitle(kTitle);
    buildPages();
    const bool general = book_ == CashBook::General;
    auto* top = new QHBoxLayout;
    if (general) {
        tarihsec = ui::makeBox<ui::DateBox>(this, "tarihsec");
        top->addWidget(new QLabel(QStringLiteral("Tarih"), this));
        top->addWidget(tarihsec);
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
    btnrapor->setEnabled(false);  // the cash reports are not part of this installation yet
    btndevir = ui::makeButton(this, "btndevir", QStringLiteral("&Kasa Devir"), 110);
    buttons->addWidget(btnrapor);
    buttons->addWidget(btndevir);
    if (general) {
        btnyazdir = ui::makeButton(this, "btnyazdir", QStringLiteral("Detay Yazdır"), 110);
        buttons->addWidget(btnyazdir);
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
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
    for (ui::DataGrid* list : {tahsilat, tediye}) {
        list->setDoubleClickActivates(true);
        connect(list, &ui::DataGrid::rowActivated, this, [this, list](int position) { openRow(list, position); });
    }
    if (general)
        connect(kasalar, &ui::DataGrid::currentRowChanged, this, [this](int position) {
            if (position >= 0)
                chooseDesk(kasalar->textAt(position, QStringLiteral("KASAADI")));
        });
}

void KasaislemFrm::buildPages()
{
    const bool general = book_ == CashBook::General;
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    QList<ui::GridColumn> deskColumns{{.field = "KASAADI", .caption = "Kasa Adı", .editable = !general, .width = 200},
                                      {.field = "ACIKLAMA", .caption = "Açıklama", .editable = !general, .width = 200}};
    if (!general)
        deskColumns << ui::GridColumn{.field = "KOD", .caption = "Şifre", .editable = true, .masked = true};
    kasalar = makeGrid(this, "kasalar", deskColumns);
    tahsilat = makeGrid(this, "tahsilat", rowColumns("Alacak", "Tahsilat"));
    tahsilat->addFooterSummary("Alacak", ui::SummaryKind::Sum, "#,##0.00");
    tediye = makeGrid(this, "tediye", rowColumns("Borc", "Tutar"));
    tediye->addFooterSummary("Borc", ui::SummaryKind::Sum, "#,##0.00");
    masraf = makeGrid(this, "masraf",
                      {{.field = "Tarih", .caption = "Tarih", .format = "dd.MM.yyyy", .editable = general},
                       {.field = "Saat", .caption = "Saat"},
                       {.field = "Detay", .caption = "Detay", .editable = general, .width = 200, .maxLength = 50},
                       {.field = "AADI", .caption = "Masraf Yeri", .editable = general, .width = 180},
                       {.field = "Q_odemetipi", .caption = "Ödeme Tipi", .editable = general, .width = 120},
                       {.field = "Borc", .caption = "Tutar", .format = "#,##0.00", .editable = general}});
    masraf->addFooterSummary("Borc", ui::SummaryKind::Sum, "#,##0.00");
    genel = makeGrid(this, "genel", balanceColumns(general ? "işlem Tipi" : "İşlem", false));
    gunluk = makeGrid(this, "gunluk", balanceColumns("P.Birim", true));
    pages->addTab(kasalar, general ? QStringLiteral("Kasalar") : QStringLiteral("Kasa"));
    pages->addTab(tahsilat, QStringLiteral("Tahsilatlar"));
    pages->addTab(tediye, QStringLiteral("Tediyeler"));
    pages->addTab(masraf, QStringLiteral("Masraflar"));
    pages->addTab(genel, general ? QStringLiteral("Kasalar Genel Durum") : QStringLiteral("Kasa Genel Durum"));
    pages->addTab(gunluk, QStringLiteral("Günlük Durum"));
    if (general) {
        sorgu = makeGrid(this, "sorgu",
                         {{.field = "KAYIT_NO", .caption = "KAYIT_NO"},
                          {.field = "HESADI", .caption = "Kasa", .width = 160},
                          {.field = "Q_odemetipi", .caption = "Ödemetipi"},
                          {.field = "Saat", .caption = "Saat"},
                          {.field = "Tarih", .caption = "Tarih", .format = "dd.MM.yyyy"},
                          {.field = "Detay", .caption = "Detay", .width = 200},
                          {.field = "Borc", .caption = "Borc", .format = "#,##0.00"},
                          {.field = "Alacak", .caption = "Alacak", .format = "#,##0.00"},
                          {.field = "AADI", .caption = "Dty", .width = 180}});
        sorgu->addFooterSummary("KAYIT_NO", ui::SummaryKind::Count, "Adet=0");
        sorgu->addFooterSummary("Borc", ui::SummaryKind::Sum, "#,##0.00");
        sorgu->addFooterSummary("Alacak", ui::SummaryKind::Sum, "#,##0.00");
        tarihler = makeGrid(this, "tarihler",
                            {{.field = "Tarih", .caption = "Tarih", .format = "dd.MM.yyyy"},
                             {.field = "Q_odemetipi", .caption = "Ödeme Tipi"},
                             {.field = "Borc", .caption = "Borc", .format = kMoney},
                             {.field = "Alacak", .caption = "Alacak", .format = kMoney},
                             {.field = "Bakiye", .caption = "Bakiye", .format = kMoney}});
        for (const char* f : {"Borc", "Alacak", "Bakiye"})
            tarihler->addFooterSummary(f, ui::SummaryKind::Sum, ",0.00");
        pages->addTab(sorgu, QStringLiteral("Kasa Sorgu"));
        pages->addTab(tarihler, QStringLiteral("Tarih"));

        // Expenses are typed into their grid; a row with a field missing stays
        // in edit state with the message instead of vanishing.
        masraf->setReadOnly(false);
        masraf->setNewRowAllowed(true);
        masraf->setRowWriter([this](const ui::RowEdit& edit) {
            ExpenseForm f;
            f.desk = desk_;
            f.place = edit.after.text(QStringLiteral("AADI"));
            f.paymentType = edit.after.text(QStringLiteral("Q_odemetipi"));
            f.date = edit.after.date(QStringLiteral("Tarih"));
            f.time = edit.after.text(QStringLiteral("Saat"));
            f.detail = edit.after.text(QStringLiteral("Detay"));
            f.amount = edit.after.isNull(QStringLiteral("Borc")) ? QString()
                                                                 : QString::number(edit.after.number("Borc"), 'g', 15);
            CashOperations ops(context_.session(), book_);
            f.paymentTypeNeeded = true;
            if (edit.kind == ui::RowEdit::Kind::Insert) {
                const core::Outcome r = ops.expense(f);
                if (!r.ok())
                    return ui::EditResult::asRefused(r);
                return ui::EditResult::ok(ops.row(r.key));
            }
            return ui::EditResult::saved(edit, ops.changeExpense(*edit.key(QStringLiteral("KAYIT_NO")), f),
                                         QStringLiteral("KAYIT_NO"));
        });
    } else {
        aylik = makeGrid(this, "aylik",
                         {{.field = "YIL", .caption = "YIL"},
                          {.field = "Ay", .caption = "Ay"},
                          {.field = "HESADI", .caption = "Kasa", .width = 160},
                          {.field = "Q_odemetipi", .caption = "İşlem"},
                          {.field = "borc", .caption = "Borc", .format = kMoney},
                          {.field = "alacak", .caption = "Alacak", .format = kMoney}});
        pages->addTab(aylik, QStringLiteral("AylıkDurum"));
        // The desk itself, changed in place; a new line adds a desk.
        kasalar->setReadOnly(false);
        kasalar->setNewRowAllowed(true);
        kasalar->setRowWriter([this](const ui::RowEdit& edit) {
            const core::Outcome r = CashOperations(context_.session(), book_)
                                        .saveDesk(edit.key(QStringLiteral("KASA_ID")), edit.after.text("KASAADI"),
                                                  edit.after.text("ACIKLAMA"), edit.after.text("KOD"));
            if (r.ok() && edit.changes(QStringLiteral("KASAADI")) && edit.kind == ui::RowEdit::Kind::Update)
                desk_ = edit.after.text(QStringLiteral("KASAADI"));
            return ui::EditResult::saved(edit, r, QStringLiteral("KASA_ID"));
        });
        kasalar->setRowRemover([this](const db::Row& row) {
            CashOperations(context_.session(), book_).removeDesk(row.integer(QStringLiteral("KASA_ID")));
            return core::Outcome::done();
        });
    }
}

void KasaislemFrm::beforeShow(const ui::OpenRequest& request)
{
    day_ = QDate::currentDate();
    desk_.clear();
    if (tarihsec) {
        const QSignalBlocker quiet(tarihsec);
        tarihsec->setDate(*day_);
    }
    if (book_ == CashBook::Desk) {
        code_ = request.filters.value(QStringLiteral("kasabulur")).toString();
        ui::guarded(this, [&] {
            if (const auto desk = CashOperations(context_.session(), book_).deskByCode(code_))
                desk_ = desk->text(QStringLiteral("KASAADI"));
        });
    }
    if (btnduzelt)
        btnduzelt->setEnabled(false);
    lastOpened_ = nullptr;
    refreshDesks();
    refresh();
    pages->setCurrentIndex(0);
}

void KasaislemFrm::refreshDesks()
{
    ui::guarded(this, [&] {
        auto& s = context_.session();
        if (book_ == CashBook::General) {
            const QSignalBlocker quiet(kasalar);
            kasalar->setRows(s.select(QStringLiteral("SELECT * FROM Q_KASA ORDER BY KASA_ID")));
            if (desk_.isEmpty() && kasalar->rowCount() > 0)
                desk_ = kasalar->textAt(0, QStringLiteral("KASAADI"));
            kasalar->locate(QStringLiteral("KASAADI"), desk_);
        } else {
            kasalar->setRows(s.select(QStringLiteral("SELECT * FROM Q_KASA2 WHERE KOD = :k ORDER BY KASA_ID"),
                                      {{"k", code_.isEmpty() ? QStringLiteral("\x01") : code_}}));
        }
    });
    setWindowTitle(desk_.isEmpty() ? kTitle : kTitle + QStringLiteral(" - ") + desk_);
}

void KasaislemFrm::chooseDesk(const QString& desk)
{
    if (desk == desk_)
        return;
    desk_ = desk;
    setWindowTitle(kTitle + QStringLiteral(" - ") + desk_);
    refresh();
}

QVariantMap KasaislemFrm::listParams() const
{
    QVariantMap p{{QStringLiteral("desk"), desk_.isEmpty() ? QStringLiteral("\x01") : desk_}};
    if (day_)
        p.insert(QStringLiteral("day"), *day_);
    return p;
}

void KasaislemFrm::refresh()
{
    ui::guarded(this, [&] {
        auto& s = context_.session();
        const QVariantMap p = listParams();
        fill(s, tahsilat, collectionsQuery(book_, p));
        fill(s, tediye, paymentsQuery(book_, p));
        fill(s, masraf, expensesQuery(book_, p));
        if (sorgu)
            fill(s, sorgu, CashOperations(s, book_).allRowsQuery(day_));
    });
    refreshBalances();
}

void KasaislemFrm::refreshBalances()
{
    ui::guarded(this, [&] {
        auto& s = context_.session();
        CashOperations ops(s, book_);
        const QString desk = book_ == CashBook::Desk ? (desk_.isEmpty() ? QStringLiteral("\x01") : desk_) : QString();
        fill(s, genel, ops.overallQuery(desk));
        fill(s, gunluk, ops.dailyQuery(QDate::currentDate(), desk));
        if (aylik)
            fill(s, aylik, ops.monthlyQuery(desk));
    });
}

void KasaislemFrm::showAll()
{
    day_.reset();
    refresh();
    if (tarihler)
        ui::guarded(this, [&] { fill(context_.session(), tarihler, CashOperations(context_.session(), book_).byDateQuery()); });
}

void KasaislemFrm::openRow(ui::DataGrid* list, int position)
{
    if (position < 0 || position >= list->rowCount())
        return;
    lastOpened_ = list;
    if (btnduzelt)
        btnduzelt->setEnabled(true);
    const bool collection = list == tahsilat;
    const db::Row row = list->rowAt(position);
    const bool general = book_ == CashBook::General;
    ui::OpenRequest request{.mode = ui::OpenRequest::Mode::Edit,
                            .key = row.integer(QStringLiteral("KAYIT_NO")),
                            .modal = true,
                            .caller = this};
    request.filters.insert(QStringLiteral("desk"), desk_);
    if (!row.isNull(QStringLiteral("DOVIZ_ID"))) {
        // A transfer's row: the transfer window shows it.
        request.filters.insert(QStringLiteral("mode"), collection ? QStringLiteral("m") : QStringLiteral("t"));
        ui::windows().open(general ? wn::kasiyerdevir_frm : wn::kasiyerdevir2_frm, request);
    } else {
        request.filters.insert(QStringLiteral("kind"), kindText(collection ? CashKind::Collection : CashKind::Payment));
        ui::windows().open(general ? wn::kasagiris_frm : wn::kasagiris2_frm, request);
    }
    refreshDesks();
    refresh();
    if (btnduzelt)
        btnduzelt->setEnabled(false);
}

void KasaislemFrm::editRow()
{
    if (lastOpened_)
        openRow(lastOpened_, lastOpened_->currentPosition());
}

void KasaislemFrm::newEntry()
{
    ui::OpenRequest request{.mode = ui::OpenRequest::Mode::New, .modal = true, .caller = this};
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
    ui::OpenRequest request{.mode = ui::OpenRequest::Mode::New, .modal = !general, .caller = this};
    request.filters.insert(QStringLiteral("mode"), QStringLiteral("s"));
    request.filters.insert(QStringLiteral("desk"), desk_);
    // The transfer window says when the lists change (the general one stays open).
    if (auto* transfer = ui::windows().get<KasiyerdevirFrm>(QString::fromLatin1(name)))
        connect(transfer, &KasiyerdevirFrm::changed, this, &KasaislemFrm::refresh, Qt::UniqueConnection);
    ui::windows().open(name, request);
    if (!general)
        refresh();
}

void KasaislemFrm::newExpense()
{
    ui::OpenRequest request{.mode = ui::OpenRequest::Mode::New, .modal = true, .caller = this};
    request.filters.insert(QStringLiteral("desk"), desk_);
    ui::windows().open(wn::kasagirismasraf2_frm, request);
    refresh();
}

bool KasaislemFrm::removeExpense()
{
    pages->setCurrentWidget(masraf);
    const int position = masraf->currentPosition();
    CashOperations ops(context_.session(), book_);
    std::optional<qint64> number;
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
    refresh();
    return true;
}

}  // namespace cash
