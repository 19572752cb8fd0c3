/*
 * Builds and drives the main menu window: a left panel of category buttons and command rows, and a
 * tab widget holding the entry list and a dashboard of a week calendar and three database lists.
 * showForUser stores the user name in a hidden label, and currentUser reads it back for every
 * permission and access-code check. applyPermissions then hides category buttons, the management
 * commands and the three money and stock tabs unless they are granted. Clicking a category fills
 * the entry list; activating an entry resolves its code into a hidden edit and opens a window
 * through the window registry. Both the exit command and closing the window end in onExit_.
 */
#include "app/anamenu_frm.h"

#include "app/access_codes.h"
#include "app/catalogue.h"
#include "app/dashboard_lists.h"
#include "app/week_calendar.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/form_base.h"
#include "ui/kit_texts.h"
#include "ui/list_view.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

namespace {

const QString kCaution = QStringLiteral("D I K K A T ...");

// Bold white-on-dark label, used for the panel's user row and its divider.
QLabel* header(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel { background: #2f4f6f; color: white; font-weight: bold; padding: 6px; }"));
    return l;
}

// A command row of the panel: its caption and a "Tamam" button.
QWidget* command(const QString& name, const QString& caption, QWidget* parent, std::function<void()> action)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(6, 2, 6, 2);
    auto* label = new QLabel(caption, w);
    label->setWordWrap(true);
    auto* ok = new QPushButton(QStringLiteral("Tamam"), w);
    ok->setObjectName(name + "_ok");
    ok->setFixedWidth(64);
    QObject::connect(ok, &QPushButton::clicked, w, std::move(action));
    l->addWidget(label, 1);
    l->addWidget(ok);
    return w;
}

// The entry list: typing into it does nothing.
class EntryList : public QListWidget {
public:
    using QListWidget::QListWidget;
    // The empty override stops typed letters from moving the selection to a matching item.
    void keyboardSearch(const QString&) override {}
};

}  // namespace

AnamenuFrm::AnamenuFrm(ui::AppContext& context, QWidget* parent) : QMainWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("anamenu_frm"));
    setWindowTitle(QStringLiteral("pellantra®"));
    // Default exit action, replaceable through onExit_; both exitCommand and closeEvent call it.
    onExit_ = [] { QApplication::exit(0); };

    // Hidden widgets used as shared state: lblusername holds the current user, edt1 the selected
    // caption and dbedt_id the resolved entry code.
    lblusername = new QLabel(this);
    lblusername->setObjectName(QStringLiteral("lblusername"));
    lblusername->hide();
    edt1 = new QLineEdit(this);
    edt1->setObjectName(QStringLiteral("edt1"));
    edt1->hide();
    dbedt_id = new QLineEdit(this);
    dbedt_id->setObjectName(QStringLiteral("dbedt_id"));
    dbedt_id->hide();

    auto* splitter = new QSplitter(this);
    splitter->addWidget(buildPanel());

    nav_ = new QTabWidget(this);
    nav_->setObjectName(QStringLiteral("nav"));
    lv1 = new EntryList(nav_);
    lv1->setObjectName(QStringLiteral("lv1"));
    lv1->setViewMode(QListView::IconMode);
    lv1->setIconSize(QSize(48, 48));
    lv1->setGridSize(QSize(150, 96));
    lv1->setResizeMode(QListView::Adjust);
    lv1->setMovement(QListView::Static);
    lv1->setWordWrap(true);
    // Selecting only copies the caption; opening waits for activation.
    connect(lv1, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            entrySelected(item->text());
    });
    // A double-click activates the item (and so does Enter): one signal, one
    // opening. Listening to itemDoubleClicked as well opened the entry twice.
    connect(lv1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // entryDoubleClicked reads edt1, so the activated item's caption is written there first.
        entrySelected(item->text());
        entryDoubleClicked();
    });
    nav_->addTab(lv1, QStringLiteral("...."));
    nav_->addTab(buildDashboard(), QStringLiteral("Not/Mesaj"));
    // The dashboard tab shows first; a category click switches to the entry list tab.
    nav_->setCurrentIndex(1);
    splitter->addWidget(nav_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({230, 900});
    setCentralWidget(splitter);
    resize(1180, 760);
}

QWidget* AnamenuFrm::buildPanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setMinimumWidth(210);
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    // Empty until showForUser writes the user name into it.
    sayfa = header(QString(), panel);
    sayfa->setObjectName(QStringLiteral("sayfa"));
    l->addWidget(sayfa);
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    for (const CategoryItem& c : panelCategories()) {
        auto* b = new QToolButton(panel);
        b->setObjectName(c.itemName);
        b->setText(c.panelText);
        b->setIcon(icon);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMinimumHeight(30);
        // Copied so the lambda captures the number itself, not the loop's CategoryItem.
        const int number = c.number;
        connect(b, &QToolButton::clicked, this, [this, number] { categoryClicked(number); });
        // Keyed by category number; applyPermissions shows a button only for granted numbers, and
        // categoryVisible reads the same map.
        categoryItems_.insert(c.number, b);
        l->addWidget(b);
    }
    l->addWidget(header(QStringLiteral("-"), panel));
    auto* recipe =
        command(QStringLiteral("receteguncelle"), QStringLiteral("Reçete Maliyetlerini Güncelle"), panel, [this] {
            // Each update command runs its callback when one is set, and otherwise only tells the
            // user it is unavailable.
            if (recipeCostUpdate_)
                recipeCostUpdate_();
            else
                ui::dialogs::message(this, QStringLiteral("Reçete maliyet güncellemesi bu kurulumda henüz yok."));
        });
    auto* balance = command(QStringLiteral("ba_guncelle"), QStringLiteral("Cari Borç Alacak Güncelle"), panel, [this] {
        if (accountBalanceUpdate_)
            accountBalanceUpdate_();
        else
            ui::dialogs::message(this, QStringLiteral("Cari borç alacak güncellemesi bu kurulumda henüz yok."));
    });
    auto* exit =
        command(QStringLiteral("btnkapat"), QStringLiteral("Programı Kapat"), panel, [this] { exitCommand(); });
    auto* sql = new QPushButton(QStringLiteral("Sistem Yapılandırma"), panel);
    sql->setObjectName(QStringLiteral("sql"));
    sql->setFlat(true);
    connect(sql, &QPushButton::clicked, this, &AnamenuFrm::systemConfiguration);
    l->addWidget(recipe);
    l->addWidget(balance);
    l->addWidget(exit);
    l->addWidget(sql);
    l->addStretch();
    // The exit row is left out of this list, so it stays visible whatever the permissions.
    managementCommands_ = {recipe, balance, sql};
    return panel;
}

QWidget* AnamenuFrm::buildDashboard()
{
    dash_ = new QTabWidget(this);
    dash_->setObjectName(QStringLiteral("dash"));

    // Tab order matters: index 0 is the calendar, always shown, and indices 1 to 3 are the lists
    // applyPermissions hides without the cash category.
    calendar = new WeekCalendar(context_, dash_);
    dash_->addTab(calendar, QStringLiteral("...."));

    auto* invoices = new QTabWidget(dash_);
    invoicesList_ = new ui::ListView(context_, dashboard::openInvoicesList(), invoices);
    invoices->addTab(invoicesList_, QStringLiteral("Vadeli Alış Faturaları"));
    dash_->addTab(invoices, QStringLiteral("Ödeme Tahsilat Tablosu"));
    balancesList_ = new ui::ListView(context_, dashboard::balancesList(), dash_);
    dash_->addTab(balancesList_, QStringLiteral("Cari B/A/B"));
    criticalList_ = new ui::ListView(context_, dashboard::criticalStockList(), dash_);
    dash_->addTab(criticalList_, QStringLiteral("Kritik Stok Seviyeleri"));
    invoicesGrid = invoicesList_->grid();
    balancesGrid = balancesList_->grid();
    criticalGrid = criticalList_->grid();
    return dash_;
}

QString AnamenuFrm::currentUser() const
{
    return lblusername->text();
}

void AnamenuFrm::showForUser(const QString& user)
{
    lblusername->setText(user);
    sayfa->setText(user);
    ui::BusyCursor busy;
    // Permissions are looked up by user name, so the label is set before this call.
    applyPermissions();
    nav_->setCurrentIndex(1);
    if (calendar)
        calendar->showWeekOf(QDate::currentDate());
    ui::loadKitTexts(ui::kitTextsFile());
    show();
}

void AnamenuFrm::applyPermissions()
{
    granted_.clear();
    try {
        // On a database error granted_ stays empty, so every category button and management
        // command is hidden.
        granted_ = UserPermissions(context_.session(), currentUser()).categories();
    } catch (const db::Error& e) {
        ui::dialogs::error(this, e.text());
    }
    for (auto it = categoryItems_.cbegin(); it != categoryItems_.cend(); ++it)
        it.value()->setVisible(granted_.contains(it.key()));
    // Without the cash category: no management commands and no money or stock tabs.
    const bool cash = granted_.contains(1);
    for (QWidget* w : std::as_const(managementCommands_))
        w->setVisible(cash);
    // Indices 1 to 3 are the invoice, balance and critical-stock tabs; dashboardTabsShown_ mirrors
    // their state for dashboardTabVisible.
    for (int i = 1; i < 4; ++i) {
        dashboardTabsShown_[i] = cash;
        dash_->setTabVisible(i, cash);
    }
    if (cash)
        refreshDashboard();
}

void AnamenuFrm::refreshDashboard()
{
    // Stops at the first list whose run fails, so the lists after it are not reloaded.
    for (ui::ListView* list : {invoicesList_, balancesList_, criticalList_})
        if (!list->run())
            return;  // the error box has said why
}

void AnamenuFrm::categoryClicked(int category)
{
    // Remembered so entryDoubleClicked can match this category's fixed entries.
    category_ = category;
    nav_->setCurrentIndex(0);
    lv1->clear();
    edt1->clear();
    try {
        // On a database error the list shows only the fixed entries.
        menuler_ = UserPermissions(context_.session(), currentUser()).entriesOf(category);
    } catch (const db::Error& e) {
        ui::dialogs::error(this, e.text());
        menuler_.clear();
    }
    const QIcon icon = style()->standardIcon(category == 8 ? QStyle::SP_FileDialogDetailedView : QStyle::SP_FileIcon);
    for (const auto& row : std::as_const(menuler_))
        lv1->addItem(new QListWidgetItem(icon, row.name));
    for (const auto& fixed : fixedEntries(category))
        lv1->addItem(new QListWidgetItem(icon, fixed.caption));
    QApplication::restoreOverrideCursor();
}

void AnamenuFrm::entrySelected(const QString& caption)
{
    edt1->setText(caption);
}

void AnamenuFrm::entryDoubleClicked()
{
    const QString caption = edt1->text();
    // An empty caption, e.g. right after a category click has cleared edt1, opens nothing.
    if (caption.isEmpty())
        return;
    // Permitted entries are matched first, so a fixed entry whose caption equals a permitted one
    // is never opened from here.
    if (const auto code = codeForCaption(menuler_, caption)) {
        dbedt_id->setText(QString::number(*code));
        // The private desk entry asks for a desk password instead of opening by code.
        if (*code == kPrivateDesksCode) {
            openPrivateDesks();
            return;
        }
        tikla();
        return;
    }
    // There is no break, so each fixed entry carrying this caption opens its window.
    for (const auto& fixed : fixedEntries(category_))
        if (fixed.caption == caption)
            ui::windows().open(fixed.window);
}

void AnamenuFrm::tikla()
{
    bool ok = false;
    // The code is read back from dbedt_id; text that is not a number opens nothing.
    const int code = dbedt_id->text().toInt(&ok);
    if (!ok)
        return;
    if (code == kExitCode) {
        exitCommand();
        return;
    }
    // A code whose window is not part of this installation opens nothing.
    ui::windows().openCode(code, this);
}

void AnamenuFrm::openPrivateDesks()
{
    // The desk's own password opens the private desk list, filtered to that desk.
    const QString typed = ui::dialogs::secretInput(this, QStringLiteral("Kasa Şifresi"),
                                                   QStringLiteral("Lütfen Kasa Şifrenizi Giriniz ? "))
                              .value_or(QString());
    // found is set only when a returned row's KOD equals the typed text exactly; a cancelled or
    // empty input skips the query and is refused.
    bool found = false;
    try {
        if (!typed.isEmpty())
            for (const auto& r : context_.session().select(QStringLiteral("select * from Q_Kasa2 where KOD=:kodbul"),
                                                           {{"kodbul", typed}}))
                found = found || r.text("KOD") == typed;
    } catch (const db::Error& e) {
        ui::dialogs::error(this, e.text());
        return;
    }
    if (!found) {
        ui::dialogs::warn(this, kCaution, QStringLiteral("Hatalı Şifre ;\nKasa Şifreniz Hatalı !!!"));
        return;
    }
    // The private desk list, filtered to that desk.
    ui::OpenRequest request;
    // The typed password itself becomes the kasabulur filter value.
    request.filters.insert(QStringLiteral("kasabulur"), typed);
    ui::windows().open(wn::kasaislem2_frm, request);
}

void AnamenuFrm::exitCommand()
{
    if (ui::dialogs::ask(this, QStringLiteral("DİKKAT"), QStringLiteral("Çıkmak İstediğinize Emin misiniz ?"),
                         ui::Icon::Question))
        onExit_();
}

void AnamenuFrm::systemConfiguration()
{
    // Two steps: a confirmation, then the administrator code, which AccessCodes checks under the
    // current user; a cancelled input reaches the check as nullopt.
    if (!ui::dialogs::confirm(this, QStringLiteral("D I K K A T . . . . . ?")))
        return;
    const std::optional<QString> typed =
        ui::dialogs::secretInput(this, QStringLiteral("PWD"), QStringLiteral("  PWD ? "));
    bool granted = false;
    try {
        ui::BusyCursor busy;
        granted = AccessCodes(context_.session()).check(AccessCode::Administrator, typed, currentUser());
    } catch (const db::Error& e) {
        ui::dialogs::error(this, e.text());
        return;
    }
    if (!granted) {
        ui::dialogs::warn(this, kCaution, QStringLiteral("Hatalı Şifre ;\nYöneticinize Başvurun !!!"));
        return;
    }
    ui::OpenRequest request;
    request.modal = true;
    request.caller = this;
    // Opened modally, with this window as caller.
    ui::windows().open(wn::mudy_frm, request);
}

bool AnamenuFrm::categoryVisible(int category) const
{
    const auto* item = categoryItems_.value(category);
    // An unknown category number gives a null item and false; isHidden is true only for an
    // explicitly hidden widget, so the answer holds even before the window is shown.
    return item && !item->isHidden();
}

QStringList AnamenuFrm::listedEntries() const
{
    QStringList out;
    for (int i = 0; i < lv1->count(); ++i)
        out << lv1->item(i)->text();
    return out;
}

bool AnamenuFrm::dashboardTabVisible(int index) const
{
    // Tab 0 always counts as visible, and any index outside 0 to 3 gives false.
    return index == 0 || (index > 0 && index < 4 && dashboardTabsShown_[index]);
}

bool AnamenuFrm::commandsVisible() const
{
    // The three commands are shown or hidden together, so the first stands for all of them.
    return !managementCommands_.isEmpty() && !managementCommands_.front()->isHidden();
}

void AnamenuFrm::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program without a question.
    event->accept();
    onExit_();
}

}  // namespace app
