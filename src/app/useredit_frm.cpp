/*
 * Edits one user's form permission rows in two trees side by side: the user's rows on the left and
 * the master catalogue on the right. The user name comes in through beforeShow into a read-only
 * box. Each show runs startEditing, which loads both trees and then grants the category rows. Each
 * action builds a FormPermissions for the current user, makes one change, shows any database error
 * in a box and reloads what it touched. Activating a row in the master tree grants it, in the user
 * tree revokes it, and the tool bar buttons grant whole sets after a question.
 */
#include "app/useredit_frm.h"

#include "app/form_permissions.h"
#include "ui/busy_cursor.h"
#include "ui/dialogs.h"
#include "ui/tree_list.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace app {

namespace {

// The user name is appended to this heading of the left tree.
constexpr const char* kUserBand = "AVAILABLE FORMS FOR.....";
constexpr const char* kMasterBand = "ALL FORMS ";

// Tree keys of their own: the tree list puts a row whose parent is 0 at the
// top, but the entries of "Stok" (category 0) belong under it.
db::RowSet asTree(const db::RowSet& rows)
{
    // The output keeps every input column and adds two text keys, so the tree is built from
    // tree_node and tree_parent while PR_ID and PR_INFO stay readable for grantNode and
    // revokeNode.
    QStringList names = rows.columnNames();
    names << QStringLiteral("tree_node") << QStringLiteral("tree_parent");
    db::RowSet out;
    out.columns = std::make_shared<const db::Columns>(names);
    for (const auto& r : rows) {
        QVariantList values = r.values();
        // Key "n" plus PR_ID: PR_ID 0 gives "n0", which is not 0, so a row whose PR_PARENT is 0
        // gets parent "n0" and sits under that node.
        values << QStringLiteral("n%1").arg(r.integer(QStringLiteral("PR_ID")));
        // A null PR_PARENT gives an empty parent key rather than "n0".
        values << (r.isNull(QStringLiteral("PR_PARENT"))
                       ? QString()
                       : QStringLiteral("n%1").arg(r.integer(QStringLiteral("PR_PARENT"))));
        out.rows.push_back(db::Row(out.columns, values));
    }
    return out;
}

}  // namespace

UsereditFrm::UsereditFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Form Tanımlama"));

    menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("menu"));
    QAction* start = menu->addAction(QStringLiteral("Form Tanımlamayı Başlat"));
    start->setObjectName(QStringLiteral("formtanimlamayibaslat"));
    connect(start, &QAction::triggered, this, &UsereditFrm::grantCategoryRows);

    toolbar = new QTabWidget(this);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    auto* page = new QWidget(toolbar);
    auto* pageLayout = new QHBoxLayout(page);
    btnlight = new QPushButton(QStringLiteral("Light Modül"), page);
    btnlight->setObjectName(QStringLiteral("btnlight"));
    btnmaster = new QPushButton(QStringLiteral("Master Modül"), page);
    btnmaster->setObjectName(QStringLiteral("btnmaster"));
    btnfull = new QPushButton(QStringLiteral("Full Modül"), page);
    btnfull->setObjectName(QStringLiteral("btnfull"));
    for (QPushButton* b : {btnlight, btnmaster, btnfull}) {
        b->setAutoDefault(false);
        b->setMinimumSize(110, 34);
        pageLayout->addWidget(b);
    }
    pageLayout->addStretch();
    username = new QLineEdit(page);
    username->setObjectName(QStringLiteral("username"));
    username->setReadOnly(true);
    username->setMinimumWidth(180);
    pageLayout->addWidget(new QLabel(QStringLiteral("Kullanıcı"), page));
    pageLayout->addWidget(username);
    toolbar->addTab(page, QStringLiteral("User Edit"));
    // Fixed to the tab page's natural height so the splitter below takes all extra space.
    toolbar->setFixedHeight(toolbar->sizeHint().height());

    mnlist = new ui::TreeList(this);
    mnlist->setObjectName(QStringLiteral("mnlist"));
    cxDBTreeList1 = new ui::TreeList(this);
    cxDBTreeList1->setObjectName(QStringLiteral("cxDBTreeList1"));
    for (ui::TreeList* t : {mnlist, cxDBTreeList1})
        t->header()->setStretchLastSection(true);
    connect(mnlist, &ui::TreeList::rowActivated, this, &UsereditFrm::revokeNode);
    connect(cxDBTreeList1, &ui::TreeList::rowActivated, this, &UsereditFrm::grantNode);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(mnlist);
    split->addWidget(cxDBTreeList1);
    split->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(toolbar);
    layout->addWidget(split, 1);

    connect(btnlight, &QPushButton::clicked, this, &UsereditFrm::lightModule);
    connect(btnmaster, &QPushButton::clicked, this, &UsereditFrm::masterModule);
    connect(btnfull, &QPushButton::clicked, this, &UsereditFrm::fullModule);

    resize(820, 620);
    // Centres the window on its screen's available area; with no screen the position is left as it
    // is.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

QString UsereditFrm::user() const
{
    return username->text();
}

QString UsereditFrm::userBandCaption() const
{
    return QString::fromLatin1(kUserBand) + user();
}

QString UsereditFrm::masterBandCaption() const
{
    return QString::fromLatin1(kMasterBand);
}

void UsereditFrm::beforeShow(const ui::OpenRequest& request)
{
    // The user whose permissions are edited; the show handler reads them.
    if (request.key.isValid())
        username->setText(request.key.toString());
}

void UsereditFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Runs on every show, so the trees are reloaded and the category rows granted each time the
    // window appears.
    startEditing();
}

void UsereditFrm::startEditing()
{
    // The captions are set before loading so the left heading carries the current user name.
    mnlist->setColumns({{QStringLiteral("PR_NAME"), userBandCaption(), {}}});
    cxDBTreeList1->setColumns({{QStringLiteral("PR_NAME"), masterBandCaption(), {}}});
    // The master tree loads first; grantCategoryRows loads the user tree again right after
    // reloadUser.
    reloadMaster();
    reloadUser();
    grantCategoryRows();
    cxDBTreeList1->setFocus();
}

void UsereditFrm::reloadUser()
{
    // With no user the left tree keeps the rows it has.
    if (!context_.hasSession() || user().isEmpty())
        return;
    try {
        mnlist->setRows(asTree(FormPermissions(context_.session(), user()).userRows()), QStringLiteral("tree_node"),
                        QStringLiteral("tree_parent"));
    } catch (const db::Error& e) {
        ui::dialogs::error(this, e.text());
    }
}

void UsereditFrm::reloadMaster()
{
    // Unlike reloadUser, this loads even when the user name is empty.
    if (!context_.hasSession())
        return;
    try {
        cxDBTreeList1->setRows(asTree(FormPermissions(context_.session(), user()).masterRows()),
                               QStringLiteral("tree_node"), QStringLiteral("tree_parent"));
    } catch (const db::Error& e) {
        ui::dialogs::error(this, e.text());
    }
}

void UsereditFrm::grantCategoryRows()
{
    if (user().isEmpty())
        return;
    bool added = false;
    try {
        added = FormPermissions(context_.session(), user()).grantCategoryRows();
    } catch (const db::Error& e) {
        ui::dialogs::error(this, e.text());
        return;
    }
    // The user tree is reloaded even when nothing was added; the two messages appear one after the
    // other only when rows were added.
    reloadUser();
    if (added) {
        ui::dialogs::information(this, user() + QString::fromUtf8(permmsg::kCategoriesAddedSuffix));
        ui::dialogs::information(this, QString::fromUtf8(permmsg::kUseAllForms));
    }
}

void UsereditFrm::grantNode(const db::Row& masterRow)
{
    // Rows without a PR_ID column are ignored.
    if (user().isEmpty() || !masterRow.has(QStringLiteral("PR_ID")))
        return;
    bool added = false;
    try {
        added = FormPermissions(context_.session(), user()).grant(int(masterRow.integer(QStringLiteral("PR_ID"))));
    } catch (const db::Error& e) {
        ui::dialogs::error(this, e.text());
        return;
    }
    // Reloads only when grant reports an added row, so activating a node the user already has
    // changes nothing on screen.
    if (added)
        reloadUser();
}

void UsereditFrm::revokeNode(const db::Row& userRow)
{
    if (!userRow.has(QStringLiteral("PR_ID")))
        return;
    // The row's own owner: the tree holds only this user's rows.
    const QString owner = userRow.text(QStringLiteral("PR_INFO"));
    // The question names the owner followed by the revoke text; No leaves everything as it was.
    if (!ui::dialogs::confirm(this, owner + QString::fromUtf8(permmsg::kRevokeSuffix)))
        return;
    try {
        FormPermissions(context_.session(), owner).revoke(int(userRow.integer(QStringLiteral("PR_ID"))));
    } catch (const db::Error& e) {
        ui::dialogs::error(this, e.text());
        return;
    }
    reloadUser();
}

bool UsereditFrm::applySet(const char* question, void (FormPermissions::*grantSet)())
{
    // Short-circuit: with no user the question is never asked and false comes back.
    if (user().isEmpty() || !ui::dialogs::ask(this, QString::fromUtf8(permmsg::kSetCaption),
                                              QString::fromUtf8(question), ui::Icon::Question))
        return false;
    try {
        ui::BusyCursor busy;
        FormPermissions permissions(context_.session(), user());
        (permissions.*grantSet)();
    } catch (const db::Error& e) {
        ui::dialogs::error(this, e.text());
    }
    // After a Yes the user tree is reloaded and true returned, even when the grant threw and its
    // error was shown.
    reloadUser();
    return true;
}

void UsereditFrm::lightModule()
{
    applySet(permmsg::kLightQuestion, &FormPermissions::grantLightModule);
}

void UsereditFrm::masterModule()
{
    applySet(permmsg::kMasterQuestion, &FormPermissions::grantMasterModule);
}

void UsereditFrm::fullModule()
{
    // Only the full set also reloads the master tree, after the user tree; the other two sets
    // leave the master tree as it was.
    if (applySet(permmsg::kFullQuestion, &FormPermissions::grantFullModule))
        reloadMaster();
}

}  // namespace app
