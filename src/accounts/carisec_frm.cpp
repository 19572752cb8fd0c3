/*
 * Shows the account cards in a grid that the user narrows by typing the start of a name or of an
 * accounting code, and hands back the card on the current row when the window closes. Typing in
 * either box records which box was used last and reads the list again through AccountCardService;
 * refresh() searches by that box alone. pick() fills the boxes and blocks in showModal(). Showing
 * the window, bringing it back to the front and returning from the cards window each call
 * refresh(), so the list stays current.
 */
#include "accounts/carisec_frm.h"

#include "accounts/account_cards.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeView>
#include <QVBoxLayout>

namespace accounts {

CarisecFrm::CarisecFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Cari Bilgileri Seç"));

    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setColumns({{.field = "HESNO", .caption = "Hesap No", .width = 100},
                      {.field = "muhasebekodu", .caption = "Muhasebe Kodu", .width = 110},
                      {.field = "HESADI", .caption = "Hesap ADI", .width = 260},
                      {.field = "Grup", .caption = "Grup", .width = 100}});
    grid->setFilterRowVisible(true);
    grid->addFooterSummary(QStringLiteral("HESADI"), ui::SummaryKind::Count, QStringLiteral("Adet=0"));
    grid->setTitle(QStringLiteral("Cari Bilgileri"));

    hesapno = new QLineEdit(this);
    hesapno->setObjectName(QStringLiteral("hesapno"));
    hesapadi = new QLineEdit(this);
    hesapadi->setObjectName(QStringLiteral("hesapadi"));
    btncari = new QPushButton(QStringLiteral("&Cari Kartlar"), this);
    btncari->setObjectName(QStringLiteral("btncari"));
    btnexit = new QPushButton(QStringLiteral("&Kapat"), this);
    btnexit->setObjectName(QStringLiteral("btnexit"));
    for (QPushButton* b : {btncari, btnexit})
        b->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Hesap No"), this));
    top->addWidget(hesapno);
    top->addWidget(new QLabel(QStringLiteral("Hesap Adı"), this));
    top->addWidget(hesapadi, 1);
    top->addWidget(btncari);
    top->addWidget(btnexit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);

    // textEdited fires only when the user types, so pick() filling the name box with setText does
    // not start a search; the show event does that.
    connect(hesapadi, &QLineEdit::textEdited, this, [this] { search(true); });
    connect(hesapno, &QLineEdit::textEdited, this, [this] { search(false); });
    // A negative position leaves the current row as it is; either way the window closes and the
    // current row becomes the choice.
    connect(grid, &ui::DataGrid::rowActivated, this, [this](int position) {
        if (position >= 0)
            grid->setCurrentPosition(position);
        close();
    });
    connect(btncari, &QPushButton::clicked, this, &CarisecFrm::showCardWindow);
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
    setTabOrder(hesapno, hesapadi);
    resize(720, 520);
}

CarisecFrm::~CarisecFrm()
{
    // Cuts every connection from child objects into this form, so a signal a child sends while the
    // children are torn down does not reach a lambda of a form already half destroyed.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

std::optional<AccountPick> CarisecFrm::pick(const AccountPickOptions& options)
{
    hesapno->clear();
    hesapadi->setText(options.name);
    // The mode is set to name so the first refresh searches by options.name, even when the code
    // box was used last time.
    lastByName_ = true;
    showModal();
    const auto row = grid->currentRow();
    if (!row)
        return std::nullopt;
    return AccountPick::fromRow(*row);
}

void CarisecFrm::search(bool byName)
{
    lastByName_ = byName;
    refresh();
}

void CarisecFrm::refresh()
{
    // Re-entry guard: a refresh asked for while one is running, for instance by an activation
    // change, returns at once instead of reading the list inside the first one.
    if (refreshing_ || !context_.hasSession())
        return;
    refreshing_ = true;
    ui::guarded(this, [&] {
        AccountCardService cards(context_.session());
        grid->setRows(lastByName_ ? cards.search(AccountCardService::SearchBy::Name, hesapadi->text())
                                  : cards.search(AccountCardService::SearchBy::AccountingCode, hesapno->text()));
        grid->sortBy(QStringLiteral("HESADI"));
        // With no row chosen, the first row is the choice.
        if (grid->rowCount() > 0)
            grid->setCurrentPosition(0);
    });
    refreshing_ = false;
}

void CarisecFrm::showCardWindow()
{
    ui::OpenRequest r;
    r.modal = true;
    ui::windows().open(wn::caritanim_frm, r);
    // After the modal cards window returns, the list is read again so that new or changed cards
    // appear.
    refresh();
}

bool CarisecFrm::previewKey(QKeyEvent* event)
{
    // The keypad flag is removed so that the keypad Enter key matches like the main one.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    // Enter anywhere closes the picker (the filter row's boxes keep theirs).
    if (mods == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        const QWidget* f = focusWidget();
        if (f == grid->view() || f == hesapadi || f == hesapno || f == btnexit || f == btncari) {
            close();
            return true;
        }
    }
    return ui::FormBase::previewKey(event);
}

void CarisecFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    refresh();
    hesapadi->setFocus();
}

void CarisecFrm::changeEvent(QEvent* event)
{
    ui::FormBase::changeEvent(event);
    // Cards added in the cards window show up when the picker is back in front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        refresh();
}

std::optional<AccountPick> pickAccount(QWidget* parent, const AccountPickOptions& options)
{
    auto* picker = ui::windows().get<CarisecFrm>(wn::carisec_frm);
    if (!picker)
        return std::nullopt;
    if (parent && !picker->isVisible())
        picker->move(parent->window()->geometry().center() - picker->rect().center());
    return picker->pick(options);
}

}  // namespace accounts
