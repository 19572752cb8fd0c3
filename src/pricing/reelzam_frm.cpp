/*
 * Manages planned sale price increases in two tabs: the history of confirmed changes read from
 * Q_REELZAM, and an editable grid over the working list Q_REELZAM_DUMMY. All work on that list
 * goes through one PriceIncreaseService. It is created on the first programmatic show while the
 * context has a session, and until then every button returns at once. Each handler first commits
 * the grid's open edit and stops if that fails, then runs its service call under ui::guarded and
 * reloads the grid from the table instead of patching rows.
 */
#include "pricing/reelzam_frm.h"

#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/form_layout.h"
#include "ui/refusals.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pricing {

namespace {

const QString kMoney = QStringLiteral("#,##0.00");
// Title of every yes/no question asked before the working list is changed or confirmed.
const QString kCaution = QStringLiteral("D I K K A T !!!");

}  // namespace

ReelzamFrm::ReelzamFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Reel Zam Oranları "));
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    // The history page is added first so it sits at index 0; confirmPrices relies on this when it
    // switches there after a confirmation.
    pages->addTab(buildHistoryPage(), QStringLiteral("Fiyat Değişimine Girenler"));
    pages->addTab(buildWorkPage(), QStringLiteral("Yeni Fiyat Ayarlamaları"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    resize(1200, 650);
}

ReelzamFrm::~ReelzamFrm() = default;

QWidget* ReelzamFrm::buildHistoryPage()
{
    auto* page = new QWidget(pages);
    gecmis = new ui::DataGrid(page);
    gecmis->setObjectName(QStringLiteral("gecmis"));
    gecmis->setColumns({{.field = "ADI", .caption = "Ürün Adı", .width = 200},
                        {.field = "GRUP", .caption = "Grup"},
                        {.field = "CATEGORY", .caption = "Category"},
                        {.field = "SFIYAT", .caption = "S.Fiyatı", .format = kMoney},
                        {.field = "MALIYET", .caption = "Maliyet", .format = kMoney},
                        {.field = "yenifiyat", .caption = "Yeni Fiyat", .format = kMoney},
                        {.field = "reelzamoran", .caption = "Reel Zam Oranı", .format = kMoney},
                        {.field = "OrtSatisAdet", .caption = "OrtSatisAdet", .format = kMoney},
                        {.field = "ortsattutar", .caption = "OrtSatTutar", .format = kMoney},
                        {.field = "yuzde_art", .caption = "Yüzde_Artışı", .format = kMoney},
                        {.field = "fiyat_art", .caption = "Fiyat_Artışı", .format = kMoney},
                        {.field = "ZamTar", .caption = "Zam Tarihi", .format = "dd.MM.yyyy"},
                        {.field = "emp", .caption = "Personel"}});
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(gecmis);
    return page;
}

QWidget* ReelzamFrm::buildWorkPage()
{
    auto* page = new QWidget(pages);
    getir = ui::makeButton(page, "getir", QStringLiteral("Ekrana Getir"));
    // The box starts at "0", which ratioTextAccepted rejects, so a ratio rule is refused until a
    // ratio is typed. The validator still lets texts like "1.2.3" through, so checkRule has the
    // last word.
    oran = new QLineEdit(QStringLiteral("0"), page);
    oran->setObjectName(QStringLiteral("oran"));
    oran->setMaximumWidth(80);
    // Digits and the point only (backspace edits as usual).
    oran->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), oran));
    yuzde = ui::makeButton(page, "yuzde", QStringLiteral("Yüzde Artışı Uygula"));
    manuel = ui::makeButton(page, "manuel", QStringLiteral("Manuel Girilenleri Ayarla"));
    maliyet = ui::makeButton(page, "maliyet", QStringLiteral("Maliyet Fiyatından Artış"));
    onayla = ui::makeButton(page, "onayla", QStringLiteral("Fiyatları Onayla"));
    kapat = ui::makeButton(page, "kapat", QStringLiteral("Kapat"));

    liste = new ui::DataGrid(page);
    liste->setObjectName(QStringLiteral("liste"));
    // Two decimals without grouping for the percentage and real increase ratio columns, against
    // kMoney for the amounts.
    const QString ratio = QStringLiteral("0.00");
    liste->setColumns(
        {{.field = "ADI", .caption = "Stok Adı", .editable = true, .width = 200, .maxLength = 100},
         {.field = "GRUP", .caption = "Grup", .editable = true, .maxLength = 30},
         {.field = "CATEGORY", .caption = "Category", .editable = true, .maxLength = 20},
         {.field = "SFIYAT", .caption = "S.Fiyat", .format = kMoney, .editable = true},
         {.field = "MALIYET", .caption = "Maliyet", .format = kMoney, .editable = true},
         {.field = "yuzde_art", .caption = "Yüzde", .format = ratio, .editable = true},
         {.field = "fiyat_art", .caption = "Fiyat Artış", .format = kMoney, .editable = true, .signAllowed = true},
         {.field = "yenifiyat", .caption = "Yeni Fiyat", .format = kMoney, .editable = true},
         {.field = "OrtSatisAdet", .caption = "OrtSatisAdet", .format = kMoney, .editable = true},
         {.field = "ortsattutar", .caption = "Tutar", .format = kMoney, .editable = true},
         {.field = "reelzamoran", .caption = "Reel Zam Oranı", .format = ratio, .editable = true}});
    liste->setFilterRowVisible(true);
    liste->setReadOnly(false);
    // Each row edit is written by the service from the edited row and its changed fields; the
    // service's Outcome becomes the grid's edit result.
    liste->setRowWriter(
        [this](const ui::RowEdit& edit) { return ui::EditResult::of(service_->writeRow(edit.after, edit.changed)); });

    auto* tools = new QHBoxLayout;
    tools->addWidget(getir);
    tools->addWidget(new QLabel(QStringLiteral("Zam Oranı (0.10) gibi"), page));
    tools->addWidget(oran);
    tools->addWidget(yuzde);
    tools->addWidget(manuel);
    tools->addWidget(maliyet);
    tools->addWidget(onayla);
    tools->addStretch();
    tools->addWidget(kapat);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(tools);
    layout->addWidget(liste, 1);
    ui::setTabOrder({getir, oran, yuzde, manuel, maliyet, onayla, kapat, liste});

    connect(getir, &QPushButton::clicked, this, &ReelzamFrm::listProducts);
    // The three rule buttons share applyRule: sale price or cost as the base of a percentage, and
    // nullopt for the manually typed amounts.
    connect(yuzde, &QPushButton::clicked, this, [this] { applyRule(IncreaseBase::SalePrice); });
    connect(maliyet, &QPushButton::clicked, this, [this] { applyRule(IncreaseBase::Cost); });
    connect(manuel, &QPushButton::clicked, this, [this] { applyRule(std::nullopt); });
    connect(onayla, &QPushButton::clicked, this, &ReelzamFrm::confirmPrices);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    return page;
}

void ReelzamFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Spontaneous show events skip the reload; without a session no service exists and every
    // handler returns early.
    if (event->spontaneous() || !context_.hasSession())
        return;
    // The service is made once and kept across hide and show, so its listing day survives and an
    // earlier listing still allows rules and confirmation.
    if (!service_)
        service_ = std::make_unique<PriceIncreaseService>(context_.session());
    reloadHistory();
}

void ReelzamFrm::closeEvent(QCloseEvent* event)
{
    // The window stays open while the grid holds an edit that cannot be committed, so closing does
    // not discard it.
    if (!liste->commitEdit()) {
        event->ignore();
        return;
    }
    gecmis->clear();
    ui::FormBase::closeEvent(event);
}

void ReelzamFrm::reloadHistory()
{
    ui::guarded(this, [&] { gecmis->setQuery(context_.session(), QStringLiteral("SELECT * FROM Q_REELZAM")); });
}

void ReelzamFrm::reloadList()
{
    ui::guarded(this, [&] {
        // Z_ID orders rows that share a name, so duplicates keep the same order after each reload.
        liste->setRows(context_.session().select(QStringLiteral("SELECT * FROM Q_REELZAM_DUMMY ORDER BY ADI, Z_ID")));
    });
}

void ReelzamFrm::listProducts()
{
    if (!service_ || !liste->commitEdit())
        return;
    ui::BusyCursor busy;
    // Today's date becomes the service's listing day, which the history rows of a later
    // confirmation carry; the grid is reloaded only when the listing completed.
    if (ui::guarded(this, [&] { service_->list(QDate::currentDate()); }))
        reloadList();
}

void ReelzamFrm::applyRule(std::optional<IncreaseBase> base)
{
    if (!service_ || !liste->commitEdit())
        return;
    // Ratio rules pass the box text so the ratio is checked before the listing; the manual rule
    // passes nullopt and only the listing is checked.
    const core::Outcome check = service_->checkRule(base ? std::optional<QString>(oran->text()) : std::nullopt);
    if (!check.ok()) {
        ui::showRefusal(this, *check.refusal);
        return;
    }
    const QString question = base ? QStringLiteral("Yeni Zam Oranları Uygulansınmı  ?")
                                  : QStringLiteral("Yeni Manuel Artış Uygulansınmı  ?");
    if (!ui::dialogs::ask(this, kCaution, question))
        return;
    {
        // The busy cursor is scoped to this block so it is gone before the completion message
        // appears.
        ui::BusyCursor busy;
        const bool done = ui::guarded(this, [&] {
            if (base)
                service_->applyPercentage(*base, oran->text());
            else
                service_->applyManual();
        });
        // The grid is reloaded even when the rule failed, so it shows what the table holds
        // afterwards; only success moves to the first row and reports completion.
        reloadList();
        if (!done)
            return;
    }
    liste->setCurrentPosition(0);
    ui::dialogs::message(this, QStringLiteral("Uygulama Tamamlandı"));
}

void ReelzamFrm::confirmPrices()
{
    if (!service_ || !liste->commitEdit())
        return;
    // Confirmation needs a listing but no ratio.
    const core::Outcome check = service_->checkRule(std::nullopt);
    if (!check.ok()) {
        ui::showRefusal(this, *check.refusal);
        return;
    }
    if (!ui::dialogs::ask(this, kCaution,
                          QStringLiteral("Bu işlemi Geri Getirilemez !!!\nYeni Fiyat Değişimleri Uygulansınmı  ?")))
        return;
    ui::BusyCursor busy;
    // The confirmed count is not shown; on success the history is reloaded and brought to front,
    // while the working grid keeps its rows unchanged.
    if (ui::guarded(this, [&] { service_->confirm(context_.currentUser()); })) {
        reloadHistory();
        pages->setCurrentIndex(0);
    }
}

}  // namespace pricing
