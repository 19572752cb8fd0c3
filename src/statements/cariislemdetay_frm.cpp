/*
 * Shows one account's statement in three grids under tabs, each fed by a query from
 * account_statement. "Cari Seç" leads to load, which remembers the code in account_ and refills
 * all three grids. printStatement later builds the printout from the movements query for that
 * remembered code. The other buttons hand the Genel grid to its own print call and open a modal
 * new-entry window with this form as caller.
 */
#include "statements/cariislemdetay_frm.h"

#include "accounts/carisec_frm.h"
#include "core/window_names.h"
#include "statements/account_statement.h"
#include "ui/data_grid.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace statements {

namespace {

// Shared amount format for the amount columns and every sum footer built in this file.
const QString kMoney = QStringLiteral(",0.00;-,0.00");

// Builds a titled grid with the given columns and adds one sum footer in the amount format for
// each field in sums.
ui::DataGrid* makeGrid(QWidget* parent, const char* name, const QString& title, const QList<ui::GridColumn>& columns,
                       const QStringList& sums)
{
    auto* grid = new ui::DataGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setTitle(title);
    grid->setColumns(columns);
    for (const QString& field : sums)
        grid->addFooterSummary(field, ui::SummaryKind::Sum, kMoney);
    return grid;
}

}  // namespace

CariislemdetayFrm::CariislemdetayFrm(ui::AppContext& context, QWidget* parent) : FormBase(parent), context_(context)
{
    setObjectName(QString::fromLatin1(wn::cariislemdetay_frm));
    setWindowTitle(QStringLiteral("Cari işlem Detayları"));

    auto* tools = new QGroupBox(QStringLiteral("İşlemler"), this);
    btncarisec = ui::makeButton(tools, "btncarisec", QStringLiteral("Cari Seç"), 110);
    btnyaz = ui::makeButton(tools, "btnyaz", QStringLiteral("Borc/Bakiye Yaz"), 110);
    btntasarla = ui::makeButton(tools, "btntasarla", QStringLiteral("Rapor Tasarla"), 110);
    btncariislem = ui::makeButton(tools, "btncariislem", QStringLiteral("&Cari işlemler"), 110);
    auto* toolRow = new QHBoxLayout(tools);
    for (QPushButton* b : {btncarisec, btnyaz, btntasarla, btncariislem})
        toolRow->addWidget(b);
    toolRow->addStretch();

    genel = makeGrid(this, "genel", QStringLiteral("Cari işlem Detayları"),
                     {{.field = "HESNO", .caption = "Hesap No"},
                      {.field = "HESADI", .caption = "Hesap ADI"},
                      {.field = "Grup", .caption = "Grup"},
                      {.field = "Tarih", .caption = "Tarih", .format = "dd.MM.yyyy"},
                      {.field = "Saat", .caption = "Saat"},
                      {.field = "Borc", .caption = "Borc", .format = kMoney},
                      {.field = "Alacak", .caption = "Alacak", .format = kMoney},
                      {.field = "Islem", .caption = "Islem"},
                      {.field = "Detay", .caption = "Detay"},
                      {.field = "Q_odemetipi", .caption = "Ödeme Tipi"},
                      {.field = "indirim", .caption = "indirim", .format = kMoney}},
                     {QStringLiteral("Alacak"), QStringLiteral("Borc"), QStringLiteral("indirim")});
    // Besides the three sums, the Genel footer counts the rows under HESNO with its own display
    // format.
    genel->addFooterSummary(QStringLiteral("HESNO"), ui::SummaryKind::Count, QStringLiteral("Adet=0"));
    genel->setFilterRowVisible(true);
    aylik = makeGrid(this, "aylik", QStringLiteral("Ay Bazında"),
                     {{.field = "Ay", .caption = "Ay"},
                      {.field = "yil", .caption = "Yıl", .format = "0"},
                      {.field = "HESADI", .caption = "Hesap Adı"},
                      {.field = "Q_odemetipi", .caption = "Ödeme Tipi"},
                      {.field = "Borc", .caption = "Borc", .format = kMoney},
                      {.field = "Alacak", .caption = "Alacak", .format = kMoney},
                      {.field = "indirim", .caption = "indirim", .format = kMoney},
                      {.field = "Bakiye", .caption = "Bakiye", .format = kMoney},
                      {.field = "ayno", .visible = false}},
                     {QStringLiteral("Alacak"), QStringLiteral("Borc"), QStringLiteral("indirim"),
                      QStringLiteral("Bakiye")});
    acik = makeGrid(this, "acik", QStringLiteral("Açık Faturalar(Alış)"),
                    {{.field = "Ay", .caption = "Ay"},
                     {.field = "yil", .caption = "yil", .format = "0"},
                     {.field = "HESNO", .caption = "Hesap No"},
                     {.field = "HESADI", .caption = "Hesap Adı"},
                     {.field = "Borc", .caption = "Borc", .format = kMoney},
                     {.field = "ayno", .visible = false}},
                    {QStringLiteral("Borc")});

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(genel, QStringLiteral("Genel"));
    tabs->addTab(aylik, QStringLiteral("Ay Bazında"));
    tabs->addTab(acik, QStringLiteral("Açık Faturalar(Alış)"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(tabs, 1);
    resize(980, 560);

    connect(btncarisec, &QPushButton::clicked, this, &CariislemdetayFrm::pickAndLoad);
    connect(btnyaz, &QPushButton::clicked, this, &CariislemdetayFrm::printStatement);
    // "Rapor Tasarla" passes true to the Genel grid's own print call, which is separate from the
    // dataset and template that "Borc/Bakiye Yaz" sends.
    connect(btntasarla, &QPushButton::clicked, this, [this] { genel->print(true); });
    // The entry window is opened modally with this form as caller. No reload follows here, so new
    // entries appear only after the next load.
    connect(btncariislem, &QPushButton::clicked, this, [this] {
        ui::OpenRequest request;
        request.mode = ui::OpenRequest::Mode::New;
        request.modal = true;
        request.caller = this;
        ui::windows().open(QString::fromLatin1(wn::kasagiris_frm), request);
    });
}

void CariislemdetayFrm::pickAndLoad()
{
    // When the picker returns nothing, the current account and grids stay as they are.
    if (const auto pick = accounts::pickAccount(this))
        load(pick->code);
}

void CariislemdetayFrm::load(const QString& code)
{
    // account_ is set before the queries run, so a later print uses the new code even if loading
    // the grids failed inside guarded.
    account_ = code;
    ui::guarded(this, [&] {
        db::Session& s = context_.session();
        genel->setRows(db::select(s, movementsQuery(code)));
        // By name, newest name first; an account's rows share their name, so
        // they stay in the order they were written.
        genel->sortBy(QStringLiteral("HESADI"), Qt::DescendingOrder);
        genel->sortBy(QStringLiteral("KAYIT_NO"), Qt::AscendingOrder, true);
        aylik->setRows(db::select(s, monthlyQuery(code)));
        acik->setRows(db::select(s, openInvoicesByMonthQuery(code)));
    });
}

void CariislemdetayFrm::printStatement()
{
    ui::ReportRequest request;
    request.owner = QString::fromLatin1(wn::cariislemdetay_frm);
    request.dataset = QString::fromLatin1(kStatementDataset);
    request.reportTemplate = QString::fromLatin1(kStatementTemplate);
    // The request carries the movements query for the remembered account, not the Genel grid's
    // rows. Text typed into the grid's filter row therefore does not narrow the printout.
    request.query = movementsQuery(account_);
    ui::printReport(this, request);
}

}  // namespace statements
