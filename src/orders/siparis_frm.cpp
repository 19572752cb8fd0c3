/*
 * Runs the order request window. The "Yeni Sipariş" page builds pending requests from group and
 * item cards, and the "Tüm Liste" page edits the confirmed requests in place. afterShow loads the
 * groups, the items and the list's drop-downs once. A group click filters the cached items into
 * cards, a card click asks for a quantity and appends a pending row, and Onayla hands all pending
 * rows to OrderRequestService::confirm. listQuery_ is shared state: the radio buttons replace it,
 * and both reloadList and print read it, so the printout follows what the list shows.
 */
#include "orders/siparis_frm.h"

#include "core/display_format.h"
#include "core/text.h"
#include "core/window_names.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/navigator.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orders {

namespace {

// Builds a wrapping icon-mode list of fixed-size cells that stay where they are placed; the style
// sheet frames each entry and marks the selected one.
QListWidget* cardList(QWidget* parent, const char* name, QSize card)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setGridSize(card);
    list->setUniformItemSizes(true);
    list->setWordWrap(true);
    list->setSpacing(4);
    // Each entry drawn as a card.
    list->setStyleSheet(
        QStringLiteral("QListWidget::item { border: 1px solid #b4c0cc; border-radius: 4px; "
                       "background: #f4f7fa; margin: 2px; } "
                       "QListWidget::item:selected { background: #3d7ab8; color: white; }"));
    return list;
}

// The display format for the money and quantity columns of both grids.
const QString kMoney = QStringLiteral(",0.00;-,0.00");

}  // namespace

SiparisFrm::SiparisFrm(ui::AppContext& context, QWidget* parent)
    : ui::FormBase(parent), context_(context), listQuery_(OrderRequestService::firstQuery())
{
    setWindowTitle(QStringLiteral("Sipariş Girişi"));
    btnkapat = ui::makeButton(this, "btnkapat", QStringLiteral("Kapat"), 80);
    btnyazdir = ui::makeButton(this, "btnyazdir", QStringLiteral("Yazdır"), 80);
    btnkritik = ui::makeButton(this, "btnkritik", QStringLiteral("Kritik Stoklar"), 110);
    btnonayla = ui::makeButton(this, "btnonayla", QStringLiteral("Onayla"), 80);
    rbbugun = new QRadioButton(QStringLiteral("Bugün"), this);
    rbbugun->setObjectName(QStringLiteral("rbbugun"));
    rbhepsi = new QRadioButton(QStringLiteral("Hepsi"), this);
    rbhepsi->setObjectName(QStringLiteral("rbhepsi"));
    tarih = ui::makeBox<ui::DateBox>(this, "tarih");
    // Only showToday reads this box, and it sets the box back to today first.
    tarih->setDate(QDate::currentDate());
    auto* tools = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(btnkapat), static_cast<QWidget*>(btnyazdir),
                       static_cast<QWidget*>(btnkritik), static_cast<QWidget*>(btnonayla),
                       static_cast<QWidget*>(rbbugun), static_cast<QWidget*>(rbhepsi), static_cast<QWidget*>(tarih)})
        tools->addWidget(w);
    tools->addStretch(1);

    // Page "Yeni Sipariş": group cards, item cards with the letter bar, the
    // pending requests and the stock of the item clicked last.
    gruplar = cardList(this, "gruplar", QSize(130, 44));
    urunler = cardList(this, "urunler", QSize(150, 58));
    auto* letters = new QHBoxLayout;
    letters->setSpacing(1);
    // Only the 26 plain letters get a button; jumpTo compares each one against lowercased names.
    for (const QChar c : QStringLiteral("abcdefghijklmnopqrstuvwxyz")) {
        auto* b = new QPushButton(QString(c), this);
        b->setObjectName(QStringLiteral("harf_") + c);
        b->setFixedWidth(24);
        // NoFocus keeps a letter click from moving the keyboard focus off the card list or the
        // grids.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, c] { jumpTo(QString(c)); });
        letters->addWidget(b);
        harfler << b;
    }
    letters->addStretch(1);
    bekleyen = new ui::DataGrid(this);
    bekleyen->setObjectName(QStringLiteral("bekleyen"));
    // Every column except SON.A.FIYAT can be edited. The maxLength values match the PendingRequest
    // widths, which fromRow enforces again.
    bekleyen->setColumns({{.field = "tarih", .caption = "Tarih", .editable = true, .width = 80, .maxLength = 15},
                          {.field = "ADI", .caption = "Stok", .editable = true, .width = 160, .maxLength = 100},
                          {.field = "BIRIM", .caption = "Birim", .editable = true, .width = 50, .maxLength = 20},
                          {.field = "BIRIMAGR", .caption = "B.Miktar", .editable = true, .width = 60, .maxLength = 10},
                          {.field = "adet", .caption = "Adet", .editable = true, .width = 50, .maxLength = 20},
                          {.field = "AFIYA", .caption = "SON.A.FIYAT", .width = 80, .maxLength = 10}});
    bekleyen->setReadOnly(false);
    // Pending rows live in the grid until they are confirmed.
    bekleyen->setRowWriter([](const ui::RowEdit& edit) { return ui::EditResult::ok(edit.after); });
    // Deleting a pending row touches no table, so it always succeeds.
    bekleyen->setRowRemover([](const db::Row&) { return core::Outcome::done(); });
    bekleyenNav = new ui::Navigator(this);
    bekleyenNav->setObjectName(QStringLiteral("bekleyenNav"));
    // The pending grid has nothing to reload, so its navigator's refresh does nothing.
    bekleyenNav->attachTo(bekleyen, [] {});
    stok = new ui::DataGrid(this);
    stok->setObjectName(QStringLiteral("stok"));
    stok->setColumns({{.field = "department", .caption = "Department", .width = 120},
                      {.field = "giren", .caption = "Giren", .format = kMoney},
                      {.field = "cikan", .caption = "Çıkan", .format = kMoney},
                      {.field = "kalan", .caption = "Kalan", .format = kMoney},
                      {.field = "AMBMIKTAR", .caption = "Birim", .width = 60}});
    auto* newPage = new QWidget(this);
    auto* cards = new QVBoxLayout;
    cards->addWidget(gruplar, 1);
    cards->addLayout(letters);
    cards->addWidget(urunler, 3);
    auto* right = new QVBoxLayout;
    right->addWidget(bekleyen, 3);
    right->addWidget(bekleyenNav);
    right->addWidget(stok, 2);
    auto* newLayout = new QHBoxLayout(newPage);
    newLayout->addLayout(cards, 1);
    newLayout->addLayout(right, 1);

    // Page "Tüm Liste": the confirmed requests, edited in place.
    liste = new ui::DataGrid(this);
    liste->setObjectName(QStringLiteral("liste"));
    liste->setTitle(QStringLiteral("Sipariş Listesi"));
    liste->setReadOnly(false);
    // Each edit of a confirmed row is written at once through write(), dated today if the row is
    // new, and saved under the key column SIP_ID1.
    liste->setRowWriter([this](const ui::RowEdit& edit) {
        return ui::EditResult::saved(
            edit, OrderRequestService(context_.session()).write(edit.after, QDate::currentDate()), "SIP_ID1");
    });
    liste->setRowRemover(
        [this](const db::Row& row) { return OrderRequestService(context_.session()).remove(row.integer("SIP_ID1")); });
    listeNav = new ui::Navigator(this);
    listeNav->setObjectName(QStringLiteral("listeNav"));
    listeNav->attachTo(liste, [this] { reloadList(); });
    auto* listPage = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(liste, 1);
    listLayout->addWidget(listeNav);

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pages->addTab(newPage, QStringLiteral("Yeni Sipariş"));
    pages->addTab(listPage, QStringLiteral("Tüm Liste"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(pages, 1);

    connect(btnkapat, &QPushButton::clicked, this, &QWidget::close);
    connect(btnyazdir, &QPushButton::clicked, this, &SiparisFrm::print);
    connect(btnonayla, &QPushButton::clicked, this, &SiparisFrm::confirm);
    // Kritik Stoklar opens the stokkalan_frm window through the window registry.
    connect(btnkritik, &QPushButton::clicked, this, [] { ui::windows().open(wn::stokkalan_frm); });
    connect(rbbugun, &QRadioButton::clicked, this, &SiparisFrm::showToday);
    connect(rbhepsi, &QRadioButton::clicked, this, &SiparisFrm::showAll);
    connect(gruplar, &QListWidget::currentRowChanged, this, &SiparisFrm::groupChanged);
    // The click passes the card's row, which shown_ maps back to the item.
    connect(urunler, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { startRequest(urunler->row(item)); });
    resize(1180, 720);
}

void SiparisFrm::afterShow(const ui::OpenRequest&)
{
    // Without a session, nothing is loaded or reset, and the pages keep what they showed before.
    if (!context_.hasSession())
        return;
    ui::BusyCursor busy;
    ui::guarded(this, [&] {
        OrderRequestService requests(context_.session());
        QStringList names, codes;
        for (const db::Row& r : requests.itemNames()) {
            names << r.text("ADI");
            codes << r.text("KODU");
        }
        QStringList units;
        for (const db::Row& r : requests.unitNames())
            units << r.text("Olcu");
        // The list's columns are set here rather than in the constructor because the name and unit
        // choices come from the database. Choosing a name also fills KODU from the matching code.
        liste->setColumns({{.field = "ADI",
                            .caption = "Ürün Adı",
                            .editable = true,
                            .width = 220,
                            .choices = names,
                            .choiceKeys = codes,
                            .choiceKeyField = "KODU"},
                           {.field = "BIRIM", .caption = "Birim", .editable = true, .width = 70, .choices = units},
                           {.field = "BIRIMAGR", .caption = "B.Miktar", .format = kMoney, .editable = true},
                           {.field = "BIRIMMIK", .caption = "Adet", .format = kMoney, .editable = true},
                           {.field = "AFIYAT", .caption = "Son Alış Fıyatı", .format = kMoney, .editable = true},
                           {.field = "ISTEYEN",
                            .caption = "Istek",
                            .editable = true,
                            .safeText = true,
                            .width = 120,
                            .maxLength = 50}});
        reloadList();
        gruplar->clear();
        for (const db::Row& g : requests.groups())
            gruplar->addItem(g.text("GRUP"));
        // items_ is read once per show; group changes only filter it.
        items_ = requests.items();
    });
    // setCurrentRow(0) may already fire groupChanged. The call after it still runs, to cover a
    // list with no groups or a row already at 0; running it twice only rebuilds the same cards.
    if (gruplar->count() > 0)
        gruplar->setCurrentRow(0);
    groupChanged();
    // The stock grid and the pending rows are emptied on each show, so any requests not yet
    // confirmed are dropped.
    stok->setRows({});
    setPending({});
    pages->setCurrentIndex(0);
}

void SiparisFrm::closeEvent(QCloseEvent* event)
{
    // An edit left open in the list is cancelled rather than written when the window closes.
    liste->cancelEdit();
    ui::FormBase::closeEvent(event);
}

void SiparisFrm::groupChanged()
{
    urunler->clear();
    shown_.clear();
    // With no current group the name is empty, so only items whose GRUP is empty get cards.
    const QString group = gruplar->currentItem() ? gruplar->currentItem()->text() : QString();
    for (int i = 0; i < items_.size(); ++i) {
        const db::Row& item = items_[i];
        if (item.text("GRUP") != group)
            continue;
        auto* card = new QListWidgetItem(item.text("ADI") + QStringLiteral("\nFiyat:") +
                                         core::formatNumber(item.number("AFIYAT"), QStringLiteral(",0.00")));
        card->setTextAlignment(Qt::AlignCenter);
        card->setToolTip(item.text("ADI"));
        urunler->addItem(card);
        // shown_ maps each card row to an index of items_. With groups A, B, A and group A chosen,
        // shown_ is [0, 2] and card 1 is items_[2].
        shown_ << i;
    }
}

db::Row SiparisFrm::itemOf(int itemCard) const
{
    // An index outside the cards gives an empty row.
    return itemCard >= 0 && itemCard < shown_.size() ? items_[shown_[itemCard]] : db::Row();
}

void SiparisFrm::jumpTo(const QString& letter)
{
    for (int i = 0; i < shown_.size(); ++i)
        if (core::turkishLower(itemOf(i).text("ADI")).startsWith(letter)) {
            urunler->setCurrentRow(i);
            urunler->scrollToItem(urunler->item(i));
            return;
        }
}

bool SiparisFrm::startRequest(int itemCard)
{
    if (itemCard < 0 || itemCard >= shown_.size())
        return false;
    const db::Row item = itemOf(itemCard);
    // The stock is shown before the quantity is asked, so it can be seen while typing.
    ui::guarded(this, [&] { stok->setRows(OrderRequestService(context_.session()).stock(item.text("KODU"))); });
    const auto answer = ui::dialogs::input(this, QStringLiteral("SIPARIS MIKTARI"), QStringLiteral("Miktar Giriniz"));
    const RequestStart start = OrderRequestService::start(item, answer, QDate::currentDate());
    // Without a request the outcome is a refusal; for Cancel or no number it is a silent one.
    if (!start.request) {
        ui::showRefusal(this, *start.outcome.refusal);
        return false;
    }
    // The rows are read back from the grid so that edits made there survive the append. The new
    // last row then becomes current.
    QList<PendingRequest> rows = pending();
    rows << *start.request;
    setPending(rows);
    bekleyen->setCurrentPosition(bekleyen->rowCount() - 1);
    return true;
}

QList<PendingRequest> SiparisFrm::pending() const
{
    QList<PendingRequest> rows;
    for (int i = 0; i < bekleyen->rowCount(); ++i)
        rows << PendingRequest::fromRow(bekleyen->rowAt(i));
    return rows;
}

void SiparisFrm::setPending(const QList<PendingRequest>& rows)
{
    bekleyen->setRows(PendingRequest::rowSet(rows));
}

bool SiparisFrm::confirm()
{
    // An edit still open in a pending cell is committed first so that confirm() sees it; if it
    // cannot be committed, nothing is confirmed.
    if (bekleyen->hasPendingEdit() && !bekleyen->commitEdit())
        return false;
    core::Outcome result;
    if (!ui::guarded(this, [&] { result = OrderRequestService(context_.session()).confirm(pending()); }))
        return false;  // nothing was written: the pending rows stay for another try
    if (!result.ok()) {
        ui::showRefusal(this, *result.refusal);
        return false;
    }
    // The list is reloaded and the pending grid emptied only after a successful write.
    reloadList();
    setPending({});
    return true;
}

void SiparisFrm::reloadList()
{
    // The list shows whatever listQuery_ holds: order of first entry, one day, or all days.
    ui::guarded(this, [&] { liste->setRows(db::select(context_.session(), listQuery_)); });
}

void SiparisFrm::showToday()
{
    tarih->setDate(QDate::currentDate());
    // The day is always today, whatever the date box showed before.
    listQuery_ = OrderRequestService::dayQuery(tarih->date());
    reloadList();
    // Auto-exclusion is switched off around setChecked(false) because Qt does not uncheck the
    // checked button of an exclusive set; the button ends up unchecked.
    rbbugun->setAutoExclusive(false);
    rbbugun->setChecked(false);
    rbbugun->setAutoExclusive(true);
}

void SiparisFrm::showAll()
{
    listQuery_ = OrderRequestService::allQuery();
    reloadList();
    rbhepsi->setAutoExclusive(false);
    rbhepsi->setChecked(false);
    rbhepsi->setAutoExclusive(true);
}

bool SiparisFrm::print()
{
    // The report runs listQuery_, so it prints from the same query the list was last loaded with.
    return ui::printReport(
        this,
        {.owner = wn::siparis_frm, .dataset = "siparis", .reportTemplate = "siparis_listesi", .query = listQuery_});
}

}  // namespace orders
