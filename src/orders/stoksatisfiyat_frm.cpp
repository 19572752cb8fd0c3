/*
 * Shows a modal window with an item's sale prices and its stock by department, and hands back the
 * price row that is current when it closes. pick() either answers through the test hook or fetches
 * the registered window, loads it with showItem() and opens it modally; choice() then reads the
 * price grid. Row activation in either grid and the Enter key all just close the window, so every
 * way out leaves the current price row as the answer.
 */
#include "orders/stoksatisfiyat_frm.h"

#include "core/window_names.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QKeyEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orders {

namespace {

// A function-local static holds the hook so it exists on first use; an empty std::function means
// pick() uses the real window.
StokSatisFiyatFrm::PickHook& pickHook()
{
    static StokSatisFiyatFrm::PickHook hook;
    return hook;
}

// The stock columns of the order entry's stock grid.
QList<ui::GridColumn> stockColumns()
{
    const QString amount = QStringLiteral(",0.00;-,0.00");
    return {{.field = "department", .caption = "Department", .width = 140},
            {.field = "giren", .caption = "Giren", .format = amount, .width = 90},
            {.field = "cikan", .caption = "Çıkan", .format = amount, .width = 90},
            {.field = "kalan", .caption = "Kalan", .format = amount, .width = 90},
            {.field = "AMBMIKTAR", .caption = "Birim", .width = 60}};
}

}  // namespace

StokSatisFiyatFrm::StokSatisFiyatFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Stok Satış Fiyatları ESC-Kapat   Enter-Sec"));
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    fiyat = new ui::DataGrid(this);
    fiyat->setObjectName(QStringLiteral("fiyat"));
    fiyat->setTitle(QStringLiteral("Satış Fiyatları"));
    const QString money = QStringLiteral(",0.00;-,0.00");
    fiyat->setColumns({{.field = "FIYATADI", .caption = "Fiyat Adı", .width = 160},
                       {.field = "FIYAT", .caption = "Fiyat", .format = money, .width = 90},
                       {.field = "KDV", .caption = "Kdv", .width = 50},
                       {.field = "ISKONTO1", .caption = "ISKONTO1", .width = 70},
                       {.field = "ISKONTO2", .caption = "ISKONTO2", .width = 70}});
    stok = new ui::DataGrid(this);
    stok->setObjectName(QStringLiteral("stok"));
    stok->setTitle(QStringLiteral("Stok Durumu"));
    stok->setColumns(stockColumns());
    pages->addTab(fiyat, QStringLiteral("Satış Fiyatları"));
    pages->addTab(stok, QStringLiteral("Stok Durumu"));
    // The stock page comes first; later the page the user chose stays.
    pages->setCurrentWidget(stok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    // A double-click on either grid only closes; the answer is still the current row of the price
    // grid, even when the stock grid was clicked.
    connect(fiyat, &ui::DataGrid::rowActivated, this, [this] { close(); });
    connect(stok, &ui::DataGrid::rowActivated, this, [this] { close(); });
    resize(560, 360);
}

void StokSatisFiyatFrm::setPickHook(PickHook hook)
{
    pickHook() = std::move(hook);
}

std::optional<SalePriceRow> StokSatisFiyatFrm::pick(QWidget* parent, int mode, const QString& stockCode)
{
    // Any non-empty hook answers in place of the window and gets the same mode and code.
    if (pickHook())
        return pickHook()(mode, stockCode);
    // Without a registered window there is no choice to give.
    auto* w = ui::windows().get<StokSatisFiyatFrm>(wn::stoksatisfiyat_frm);
    if (!w)
        return std::nullopt;
    w->showItem(mode, stockCode);
    // choice() is read only after open() returns, so it sees the row left current when the window
    // closed.
    ui::windows().open(wn::stoksatisfiyat_frm, {.modal = true, .caller = parent});
    return w->choice();
}

void StokSatisFiyatFrm::showItem(int mode, const QString& stockCode)
{
    mode_ = mode;
    // For a mode that knownSalePriceMode rejects, both lists are loaded for an empty code instead
    // of the item's code.
    const QString code = knownSalePriceMode(mode) ? stockCode : QString();
    ui::BusyCursor busy;
    ui::guarded(this, [&] {
        SalePriceService prices(context_.session());
        fiyat->setRows(prices.prices(code));
        stok->setRows(prices.stock(code));
    });
    // Makes the first price current, so closing at once without moving picks it.
    if (fiyat->rowCount() > 0)
        fiyat->setCurrentPosition(0);
}

std::optional<SalePriceRow> StokSatisFiyatFrm::choice() const
{
    // An empty price grid passes nullopt; otherwise SalePriceService::choice gets the current row
    // and decides what the caller receives.
    return SalePriceService::choice(fiyat->rowCount() > 0 ? fiyat->currentRow() : std::nullopt);
}

bool StokSatisFiyatFrm::previewKey(QKeyEvent* event)
{
    // Enter closes like Esc: either way the current price row is the choice.
    if (event->type() == QEvent::KeyPress && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Returning true consumes the key, so the base handler does not act on it as well.
        close();
        return true;
    }
    return ui::FormBase::previewKey(event);
}

}  // namespace orders
