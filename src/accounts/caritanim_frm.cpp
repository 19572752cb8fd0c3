/*
 * Edits the account cards in two grids that read the same rows, one with the card columns and one
 * with the point-of-sale columns, plus a bank grid for the selected card and a chart of all cards.
 * Both card grids write through writeCard and delete through the service. Each reports its current
 * row into currentCard_, the card id that the other pages, the bank rows and reloads follow.
 * Switching pages commits the grid being left and reads the rows again, so each page shows what
 * the other wrote.
 */
#include "accounts/caritanim_frm.h"

#include "accounts/account_cards.h"
#include "accounts/account_chart.h"
#include "core/text.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/refusals.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace accounts {

namespace {

// Display format of the three total columns, which have no editable flag.
const QString kTotals = QStringLiteral(",0.00;-,0.00");

// The Grup column offers the given group names as choices; reload() passes the stored ones, the
// constructor passes none.
QList<ui::GridColumn> cardColumns(const QStringList& groups)
{
    return {
        {.field = "HESNO", .caption = "Hesap No", .editable = true, .width = 90},
        {.field = "muhasebekodu", .caption = "Muhasebe Kodu", .editable = true, .width = 100},
        {.field = "HESADI", .caption = "Hesap Adı", .editable = true, .width = 200},
        {.field = "Grup", .caption = "Grup", .editable = true, .width = 90, .choices = groups},
        {.field = "Telefon", .caption = "Telefon", .editable = true, .width = 95},
        {.field = "Fax", .caption = "Fax", .editable = true, .width = 70},
        {.field = "Verda", .caption = "Ver. Dai.", .editable = true, .width = 70},
        {.field = "Verno", .caption = "Ver. No", .editable = true, .width = 70},
        {.field = "aktif", .caption = "Aktif", .editable = true, .check = true, .width = 45},
        {.field = "maas", .caption = "Tutar", .format = "#,##0.00", .editable = true, .width = 80},
        {.field = "borclandirma", .caption = "B/A", .editable = true, .width = 40, .choices = {"", "A", "B"}},
        {.field = "mail", .caption = "mail", .editable = true, .width = 90},
        {.field = "Adres", .caption = "Adres", .editable = true, .width = 90},
        {.field = "bastar", .caption = "Kayıt Tarihi", .format = "dd.MM.yyyy", .editable = true, .width = 85},
        {.field = "Borc", .caption = "Borc", .format = kTotals, .width = 90},
        {.field = "Alacak", .caption = "Alacak", .format = kTotals, .width = 90},
        {.field = "Bakiye", .caption = "Bakiye", .format = kTotals, .width = 90},
    };
}

QList<ui::GridColumn> posColumns()
{
    return {
        {.field = "HESADI", .caption = "Müşteri Adı", .editable = true, .width = 200},
        {.field = "ustlimit",
         .caption = "Kredi Limiti",
         .format = "#,##0.00",
         .editable = true,
         .width = 90,
         .signAllowed = true},
        {.field = "usedkredi", .caption = "Kull.Kredi", .format = "#,##0.00", .editable = true, .width = 90},
        {.field = "garson_maxodenmez", .caption = "Limitsiz", .format = "#,##0.00", .editable = true, .width = 80},
        {.field = "garson_maxodenmez1",
         .caption = "Lmitsiz Kullanım",
         .format = "#,##0.00",
         .editable = true,
         .width = 100},
        {.field = "fandbind", .caption = "Yiyecek Icecek Ind", .editable = true, .check = true, .width = 110},
        {.field = "ice", .caption = "Icecek", .format = "#,##0.##", .editable = true, .width = 70},
        {.field = "yiye", .caption = "Yiyecek", .format = "#,##0.##", .editable = true, .width = 70},
        {.field = "auto_ind", .caption = "Indirim", .format = "#,##0.##", .editable = true, .width = 70},
    };
}

QPushButton* button(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

CaritanimFrm::CaritanimFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Cari Kartlar"));

    // Builds one card grid: both card pages share the writer, the remover and the tracking of
    // currentCard_, so a card saved or chosen on either page is the one the other pages follow.
    auto cardGrid = [this](const char* name, const QList<ui::GridColumn>& columns) {
        auto* g = new ui::DataGrid(this);
        g->setObjectName(QString::fromLatin1(name));
        g->setColumns(columns);
        g->setReadOnly(false);
        g->setNewRowAllowed(true);
        g->setFilterRowVisible(true);
        g->setTitle(QStringLiteral("Cari Kartlar"));
        g->setRowWriter([this](const ui::RowEdit& edit) { return writeCard(edit); });
        g->setRowRemover([this](const db::Row& row) {
            return AccountCardService(context_.session()).remove(row.integer(QStringLiteral("CARIHESAP_ID")));
        });
        // Only a row that exists updates currentCard_; moving to no row keeps the last card.
        connect(g, &ui::DataGrid::currentRowChanged, this, [this, g] {
            if (const auto row = g->currentRow())
                currentCard_ = row->integer(QStringLiteral("CARIHESAP_ID"));
        });
        return g;
    };
    grid = cardGrid("grid", cardColumns({}));
    pos = cardGrid("pos", posColumns());
    pos->setTitle(QStringLiteral("Pos Sistemi"));

    banka = new ui::DataGrid(this);
    banka->setObjectName(QStringLiteral("banka"));
    banka->setColumns({{.field = "banka", .caption = "Banka Adı", .editable = true, .width = 140},
                       {.field = "il", .caption = "İl", .editable = true, .width = 100},
                       {.field = "sube", .caption = "Şube Kodu", .editable = true, .width = 90},
                       {.field = "hesapkodu", .caption = "Hesap Kodu", .editable = true, .width = 110},
                       {.field = "iban", .caption = "iban", .editable = true, .width = 230},
                       {.field = "ack", .caption = "Not", .editable = true, .width = 200}});
    banka->setReadOnly(false);
    banka->setNewRowAllowed(true);
    banka->setTitle(QStringLiteral("Banka Bilgileri"));
    banka->setRowWriter([this](const ui::RowEdit& edit) { return writeBank(edit); });
    banka->setRowRemover([this](const db::Row& row) {
        AccountCardService(context_.session()).removeBank(row.integer(QStringLiteral("ID")));
        return core::Outcome::done();
    });

    grafik = new AccountChart(this);
    grafik->setObjectName(QStringLiteral("grafik"));

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(grid, QStringLiteral("Cari Kartlar"));
    tabs->addTab(banka, QStringLiteral("Banka Bilgileri"));
    tabs->addTab(pos, QStringLiteral("Pos Sistemi"));
    tabs->addTab(grafik, QStringLiteral("Grafik"));

    btnguncelle = button(this, QStringLiteral("b.a.Güncelle"), "btnguncelle");
    btnprint = button(this, QStringLiteral("Yazdır"), "btnprint");
    btnaylik = button(this, QStringLiteral("Aylık Borçlandırma"), "btnaylik");
    btnexit = button(this, QStringLiteral("&Çıkış"), "btnexit");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnguncelle);
    buttons->addWidget(btnprint);
    buttons->addWidget(btnaylik);
    buttons->addStretch();
    buttons->addWidget(btnexit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(tabs, 1);

    connect(btnguncelle, &QPushButton::clicked, this, &CaritanimFrm::refreshBalances);
    connect(btnprint, &QPushButton::clicked, this, &CaritanimFrm::print);
    connect(btnaylik, &QPushButton::clicked, this, &CaritanimFrm::monthlyCharge);
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
    connect(tabs, &QTabWidget::currentChanged, this, &CaritanimFrm::pageChanged);

    resize(1380, 640);
}

void CaritanimFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // A spontaneous show, one the window system sends (such as restoring a minimized window),
    // keeps the rows as they are; only a show the program asks for reads them again.
    if (!event->spontaneous())
        reload();
}

void CaritanimFrm::closeEvent(QCloseEvent* event)
{
    // Closing drops an edit that was not written.
    for (ui::DataGrid* g : {grid, pos, banka})
        g->cancelEdit();
    ui::FormBase::closeEvent(event);
}

void CaritanimFrm::reload()
{
    if (!context_.hasSession())
        return;
    ui::guarded(this, [&] {
        AccountCardService cards(context_.session());
        // Taken before the grids are cleared and refilled: a current-row change they report on the
        // way would rewrite currentCard_ through the handler, so the saved id is put back
        // afterwards.
        const qint64 current = currentCard_;
        grid->cancelEdit();
        pos->cancelEdit();
        // Only the card page's Grup column gets the fresh group names; the Pos page has no group
        // column.
        grid->setColumns(cardColumns(cards.groupNames()));
        const db::RowSet rows = cards.cards();
        for (ui::DataGrid* g : {grid, pos}) {
            g->setRows(rows);
            // With no card chosen yet (0), the grids stay at whatever row setRows leaves current.
            if (current)
                g->locate(QStringLiteral("CARIHESAP_ID"), current);
        }
        currentCard_ = current;
        grafik->setCards(rows);
        // The bank rows follow the restored card, so this runs after currentCard_ is set back.
        loadBank();
    });
}

void CaritanimFrm::pageChanged(int page)
{
    // Each page shows the card last chosen on either card page.
    QWidget* shown = tabs->widget(page);
    if (shown == grid || shown == pos) {
        auto* g = static_cast<ui::DataGrid*>(shown);
        ui::DataGrid* other = g == grid ? pos : grid;
        // If the other card page holds a row that cannot be written, this page stays as it was,
        // without reading the cards again.
        if (!other->commitEdit())
            return;
        ui::guarded(this, [&] {
            // Read again from the database because the other page writes through its own grid; for
            // example, a name changed on Pos Sistemi shows on Cari Kartlar only after this read.
            g->setRows(AccountCardService(context_.session()).cards());
            if (currentCard_)
                g->locate(QStringLiteral("CARIHESAP_ID"), currentCard_);
        });
    } else if (shown == banka) {
        // The results are not checked here; the bank rows are loaded either way.
        grid->commitEdit();
        pos->commitEdit();
        ui::guarded(this, [&] { loadBank(); });
    } else if (shown == grafik) {
        ui::guarded(this, [&] { grafik->setCards(AccountCardService(context_.session()).cards()); });
    }
}

QString CaritanimFrm::currentCode() const
{
    // Zero means no card is chosen; no session, or a card no longer in the database, also gives an
    // empty code.
    if (!currentCard_ || !context_.hasSession())
        return {};
    // Bank rows are keyed by the card's HESNO, so the code is read from the stored card each time.
    const auto card = AccountCardService(context_.session()).card(currentCard_);
    return card ? card->text(QStringLiteral("HESNO")) : QString();
}

void CaritanimFrm::loadBank()
{
    // An unwritten bank row is dropped before the rows are replaced.
    banka->cancelEdit();
    const QString code = currentCode();
    banka->setRows(AccountCardService(context_.session()).bankRows(code));
    // New bank rows need a card to belong to.
    banka->setNewRowAllowed(currentCard_ != 0);
}

ui::EditResult CaritanimFrm::writeCard(const ui::RowEdit& edit)
{
    AccountCardService cards(context_.session());
    // The card's id from the edit and its edited values go to save; the outcome's key is the id of
    // the card as written, and that card becomes the current one.
    const core::Outcome r =
        cards.save(edit.key(QStringLiteral("CARIHESAP_ID")), AccountCardService::recordOf(edit.after));
    // A refusal is returned to the grid as it is, and currentCard_ stays unchanged.
    if (!r.ok())
        return ui::EditResult::asRefused(r);
    currentCard_ = r.key;
    // The card as stored (a limit of -1, the registration date of a new card).
    return ui::EditResult::ok(cards.card(r.key));
}

ui::EditResult CaritanimFrm::writeBank(const ui::RowEdit& edit)
{
    core::Record values;
    // Only these six columns are written; the bank row's ID travels as the key.
    for (const char* c : {"banka", "il", "sube", "hesapkodu", "iban", "ack"})
        values.set(QString::fromLatin1(c), edit.after.text(QString::fromLatin1(c)));
    const core::Outcome r =
        AccountCardService(context_.session()).saveBank(edit.key(QStringLiteral("ID")), currentCode(), values);
    if (!r.ok())
        return ui::EditResult::asRefused(r);
    // The returned row carries the ID the service gave, so a later write of the same row passes
    // that ID as the key and the remover finds it.
    return ui::EditResult::ok(edit.after.withValue(QStringLiteral("ID"), r.key));
}

void CaritanimFrm::refreshBalances()
{
    // An unwritten row on either card page is written first; if it is refused, nothing runs.
    if (!grid->commitEdit() || !pos->commitEdit())
        return;
    ui::BusyCursor busy;
    // The cards are reloaded only when the refresh went through, so the stored totals read again
    // appear in the grids.
    if (ui::guarded(this, [&] { AccountCardService(context_.session()).refreshBalances(); }))
        reload();
}

void CaritanimFrm::monthlyCharge()
{
    const QDate today = QDate::currentDate();
    // The month the charge is for, as the service computes it from today, is shown with the
    // question.
    const QString month = AccountCardService::chargeMonth(today);
    // The user confirms before pending rows are written; answering no leaves edits in progress
    // untouched.
    if (!ui::dialogs::ask(
            this, month,
            QStringLiteral(
                "Aylık Borçlandırma işlemi aktif olan tüm Cari Kartlara\r\nuygulanacaktır\r\nEminmisiniz ?")))
        return;
    if (!grid->commitEdit() || !pos->commitEdit())
        return;
    ui::BusyCursor busy;
    // The same date goes to the service that named the month, so the question and the charge agree
    // even across midnight.
    ui::guarded(this, [&] { AccountCardService(context_.session()).monthlyCharge(today); });
}

void CaritanimFrm::print()
{
    // Prints the grid of the visible page; on the chart page the card grid is printed.
    QWidget* shown = tabs->currentWidget();
    if (shown == banka)
        banka->print(true);
    else if (shown == pos)
        pos->print(true);
    else
        grid->print(true);
}

}  // namespace accounts
