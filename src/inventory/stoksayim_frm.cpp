/*
 * Drives a stock count sheet through its steps. The date, time, dp and ct boxes choose a period
 * and scope. newSheet asks StockCountService to build a sheet and keeps its key in sheet_, fill
 * runs the automatic or manual purchase-consumption pass on that sheet, and approve hands it to
 * the service and then clears it. The sonsayim grid shows the open sheet and saves each edited
 * count through saveCount, while ALL lists approved counts. setSelecting locks the selection
 * controls while a sheet is open, and a refused fill or approval closes the sheet and unlocks them
 * again.
 */
#include "inventory/stoksayim_frm.h"

#include "inventory/stock_counts.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace inventory {

namespace {

const QString kDone = QStringLiteral("İşlem Tamamlandı");

// Reads a grid cell as a number. A null cell, blank or whitespace-only text, and text that does
// not convert all give nullopt, so an empty cell stays distinct from a typed 0.
std::optional<double> numberOf(const db::Row& row, const char* field)
{
    const QVariant v = row.value(QString::fromLatin1(field));
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

QVariant variantOf(const std::optional<double>& v)
{
    // An empty optional becomes a QVariant of type double built with no value given, instead of
    // the number 0, so the cell keeps its type without claiming a count.
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

}  // namespace

StoksayimFrm::StoksayimFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Stok Sayım Tablosu"));
    sbastar = ui::makeBox<ui::DateBox>(this, "sbastar");
    sbassaat = ui::makeBox<ui::TimeBox>(this, "sbassaat");
    sbittar = ui::makeBox<ui::DateBox>(this, "sbittar");
    sbitsaat = ui::makeBox<ui::TimeBox>(this, "sbitsaat");
    dp = ui::makeBox<ui::LookupBox>(this, "dp", 20);
    ct = ui::makeBox<ui::LookupBox>(this, "ct", 20);
    ad = ui::makeBox<ui::LookupBox>(this, "ad", 100);
    lbl6 = new QLabel(this);
    lbl6->setObjectName(QStringLiteral("lbl6"));
    btnyeni = ui::makeButton(this, "btnyeni", QStringLiteral("Yeni Sayım Oluştur"), 190);
    btnauto = ui::makeButton(this, "btnauto", QStringLiteral("Auto (Alım-Tüketim) İşlem"), 190);
    btnmanuel = ui::makeButton(this, "btnmanuel", QStringLiteral("Manuel İşlem"), 190);
    btnonay = ui::makeButton(this, "btnonay", QStringLiteral("Onayla"), 190);
    btnkapat = ui::makeButton(this, "btnkapat", QStringLiteral("Kapat"), 190);

    auto* selection = ui::captionedColumns(
        this, {{{"Başlangıç Tarihi", sbastar}, {"Bitiş Tarihi", sbittar}, {"Department", dp}, {"Stok Kodu", ad}},
               {{"", sbassaat}, {"", sbitsaat}, {"Category", ct}, {"", lbl6}}});
    auto* buttons = new QGridLayout;
    const QList<QPushButton*> all{btnyeni, btnauto, btnmanuel, btnonay, btnkapat};
    // Fills columns of three: with five buttons, btnyeni, btnauto and btnmanuel sit in rows 0 to 2
    // of column 0, and btnonay and btnkapat sit in rows 0 and 1 of column 1.
    for (int i = 0; i < all.size(); ++i)
        buttons->addWidget(all[i], i % 3, i / 3);
    auto* top = new QHBoxLayout;
    top->addLayout(selection);
    top->addSpacing(16);
    top->addLayout(buttons);
    top->addStretch(1);

    sonsayim = new ui::DataGrid(this);
    sonsayim->setObjectName(QStringLiteral("sonsayim"));
    sonsayim->setTitle(QStringLiteral("Stok Sayım Tablosu"));
    sonsayim->setColumns({{.field = "StokKodu", .caption = "Stok Kodu"},
                          {.field = "StokAdi", .caption = "Stok Adı", .width = 170},
                          {.field = "Olcu", .caption = "Ölçü"},
                          {.field = "Birim", .caption = "Birim", .format = "#,##0.###"},
                          {.field = "devreden", .caption = "Devreden", .format = "#,##0.##"},
                          {.field = "Giren", .caption = "Giren", .format = "#,##0.##"},
                          {.field = "Cikan", .caption = "Çıkan", .format = "#,##0.##"},
                          {.field = "Zayi", .caption = "Zayi", .format = "#,##0.##"},
                          {.field = "kalan", .caption = "Kalan", .format = "#,##0.##"},
                          {.field = "Olcusay", .caption = "ÖlcüSayım", .format = "#,##0.##", .editable = true},
                          {.field = "birimsay", .caption = "BirimSayım", .format = "#,##0.##", .editable = true},
                          {.field = "toplam", .caption = "Toplam", .width = 130}});
    sonsayim->setReadOnly(false);
    sonsayim->setFilterRowVisible(true);
    sonsayim->setRowWriter([this](const ui::RowEdit& edit) {
        // The unit the user changed gives the other.
        const bool purchase = edit.changes("birimsay") && !edit.changes("Olcusay");
        const inventory::CountedPair typed{numberOf(edit.after, "Olcusay"), numberOf(edit.after, "birimsay")};
        const auto rowId = edit.key("C_ID");
        // A row without a C_ID key is refused with no message and the cell goes back to its old
        // value.
        if (!rowId)
            return ui::EditResult::refuseAndRevert({});
        // The count is saved before anything is recomputed. A refusal reverts the cell and shows
        // the service's message.
        const core::Outcome saved = StockCountService(context_.session()).saveCount(*rowId, typed, purchase);
        if (!saved.ok())
            return ui::EditResult::refuseAndRevert(saved.message());
        // counted derives the other unit from the row's Birim factor, or 0 when that cell is
        // empty. Both cells are then written back, so the grid shows the pair the service stored.
        const CountedPair c = StockCountService::counted(numberOf(edit.after, "Birim").value_or(0), typed, purchase);
        return ui::EditResult::ok(
            edit.after.withValue("Olcusay", variantOf(c.base)).withValue("birimsay", variantOf(c.purchase)));
    });
    ALL = new ui::DataGrid(this);
    ALL->setObjectName(QStringLiteral("ALL"));
    ALL->setTitle(QStringLiteral("Önceki Sayımlar"));
    ALL->setColumns({{.field = "tarih", .caption = "Tarih", .format = "dd.MM.yyyy"},
                     {.field = "Saat", .caption = "Saat"},
                     {.field = "StokKodu", .caption = "StokKodu"},
                     {.field = "StokAdi", .caption = "StokAdi", .width = 160},
                     {.field = "Grup", .caption = "Grup"},
                     {.field = "department", .caption = "Department"},
                     {.field = "Olcu", .caption = "Olcu"},
                     {.field = "Birim", .caption = "Birim"},
                     {.field = "Islem", .caption = "Islem"},
                     {.field = "Olcusay", .caption = "Ölçü Sayım", .format = "#,##0.##"},
                     {.field = "toplam", .caption = "Toplam"},
                     {.field = "devreden", .caption = "Devreden", .format = "#,##0.##"},
                     {.field = "devir", .caption = "Devir", .format = "#,##0.##"},
                     {.field = "Giren", .caption = "Giren", .format = "#,##0.##"},
                     {.field = "Cikan", .caption = "Cikan", .format = "#,##0.##"},
                     {.field = "Zayi", .caption = "Zayi", .format = "#,##0.##"},
                     {.field = "kalan", .caption = "Kalan", .format = "#,##0.##"},
                     {.field = "birimsay", .caption = "Birim Sayım", .format = "#,##0.##"},
                     {.field = "emp", .caption = "Personel"},
                     {.field = "sayimno", .caption = "Sayım Nosu", .visible = false}});
    ALL->setFilterRowVisible(true);
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pages->addTab(sonsayim, QStringLiteral("Son Sayım"));
    pages->addTab(ALL, QStringLiteral("Önceki Sayımlar"));

    auto* menu = new QMenuBar(this);
    iptal = menu->addMenu(QStringLiteral("Islemler"))->addAction(QStringLiteral("Son Sayımı Iptal Et"));
    QMenu* lists = menu->addMenu(QStringLiteral("Liste"));
    listeBakiyeli = lists->addAction(QStringLiteral("Sayım Listesi (Bakiyeli)"));
    listeBos = lists->addAction(QStringLiteral("Sayım Listesi (Boş)"));
    yeniSayim = menu->addMenu(QStringLiteral("Hazırla"))->addAction(QStringLiteral("Yeni Sayım"));
    QMenu* reports = menu->addMenu(QStringLiteral("Rapor"));
    raporla = reports->addAction(QStringLiteral("Sayımı Raporla"));
    raporlar = reports->addAction(QStringLiteral("Sayım Raporları"));

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addLayout(top);
    layout->addWidget(pages, 1);
    ui::setTabOrder({sbastar, sbassaat, sbittar, sbitsaat, dp, ct, ad, btnyeni});

    connect(dp, &ui::LookupBox::picked, this, &StoksayimFrm::showLastCount);
    connect(ct, &ui::LookupBox::picked, this, &StoksayimFrm::showLastCount);
    connect(btnyeni, &QPushButton::clicked, this, &StoksayimFrm::newSheet);
    connect(btnauto, &QPushButton::clicked, this, &StoksayimFrm::fillAuto);
    connect(btnmanuel, &QPushButton::clicked, this, &StoksayimFrm::fillManual);
    connect(btnonay, &QPushButton::clicked, this, &StoksayimFrm::approve);
    connect(btnkapat, &QPushButton::clicked, this, &QWidget::close);
    connect(iptal, &QAction::triggered, this, &StoksayimFrm::cancelLastCount);
    connect(listeBakiyeli, &QAction::triggered, this, [this] { printList(true); });
    connect(listeBos, &QAction::triggered, this, [this] { printList(false); });
    connect(yeniSayim, &QAction::triggered, this, &StoksayimFrm::prepare);
    connect(raporla, &QAction::triggered, this, [this] { sonsayim->print(true); });
    connect(raporlar, &QAction::triggered, this,
            [this] { ui::windows().open(wn::sayimagoredurum_frm, {.modal = true, .caller = this}); });
    resize(1200, 720);
}

void StoksayimFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Spontaneous show events, which come from the window system (for example a restore from
    // minimized), leave the form as it was. Without a session nothing is loaded.
    if (event->spontaneous() || !context_.hasSession())
        return;
    // The sheet is opened by making one.
    closeSheet();
    setSelecting(true);
    pages->setCurrentWidget(sonsayim);
    // A month up to today at first; a department and category chosen start
    // where their last count left off.
    if (!shownOnce_) {
        // The default dates are set only on the first show, so later shows keep whatever dates the
        // user chose.
        shownOnce_ = true;
        sbastar->setDate(QDate::currentDate().addMonths(-1));
        sbittar->setDate(QDate::currentDate());
    }
    // The three lookups are filled in one guarded block. ad shows ADI and offers the ADI and KODU
    // columns. reloadApproved runs even if this block fails.
    ui::guarded(this, [&] {
        StockCountService counts(context_.session());
        dp->setRows(counts.departments(), QStringLiteral("DEPARTMENT"));
        ct->setRows(counts.categories(), QStringLiteral("CATEGORY"));
        ad->setRows(counts.items(), QStringLiteral("ADI"), {QStringLiteral("ADI"), QStringLiteral("KODU")});
    });
    reloadApproved();
}

void StoksayimFrm::setSelecting(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{sbastar, sbassaat, sbittar, sbitsaat, dp, ct, ad, btnyeni})
        w->setEnabled(on);
    // Turning selection on always disables btnonay. Turning it off leaves btnonay alone, because
    // only a successful fill enables it.
    if (on)
        btnonay->setEnabled(false);
}

void StoksayimFrm::showLastCount()
{
    // Nothing is looked up until both dp and ct hold a value.
    if (dp->text().isEmpty() || ct->text().isEmpty())
        return;
    // The label is reset before the lookup, so a failed lookup or a missing last count leaves it
    // reading "Son Sayım Yok".
    lbl6->setText(QStringLiteral("Son Sayım Yok"));
    std::optional<LastCount> last;
    if (!ui::guarded(this, [&] { last = StockCountService(context_.session()).lastCount(dp->text(), ct->text()); }))
        return;
    if (!last)
        return;
    sbastar->setDate(last->day);
    sbassaat->setTime(last->time);
    // The label gets the last count's number, and the start boxes now hold that count's day and
    // time.
    lbl6->setText(QStringLiteral("Son Sayım ..") + last->number);
}

void StoksayimFrm::prepare()
{
    setSelecting(true);
    pages->setCurrentWidget(sonsayim);
}

bool StoksayimFrm::newSheet()
{
    // The item code is empty when nothing is chosen in ad. The last member is left
    // default-constructed.
    SheetRequest r{sbastar->date(),
                   sbassaat->time(),
                   sbittar->date(),
                   sbitsaat->time(),
                   dp->text(),
                   ct->text(),
                   ad->row() ? ad->row()->text("KODU") : QString(),
                   context_.currentUser(),
                   {}};
    // The two boxes checked before anything is written.
    core::Outcome result;
    {
        // The busy cursor lives only in this scope, so it is restored before any refusal dialog
        // appears.
        ui::BusyCursor busy;
        if (!ui::guarded(this, [&] { result = StockCountService(context_.session()).buildSheet(r); }))
            return false;
    }
    if (!result.ok()) {
        ui::showRefusal(this, *result.refusal);
        return false;
    }
    // Selection is locked only after the service has built the sheet.
    setSelecting(false);
    sheet_ = result.key;
    // The category is kept from the request, not from the dp or ct boxes, so approve uses the
    // scope the sheet was built with.
    sheetCategory_ = r.category;
    reloadSheet();
    pages->setCurrentWidget(sonsayim);
    return true;
}

bool StoksayimFrm::fill(bool automatic)
{
    // Without an open sheet there is nothing to fill.
    if (!sheet_)
        return false;
    const QString question = automatic ? QStringLiteral("Otomatik Alım-Tüketim Seçtiniz\r\nİşlem Başlatılsın mı ?")
                                       : QStringLiteral("Manuel Alım-Tüketim Seçtiniz\r\nİşlem Başlatılsın mı ?");
    if (!ui::dialogs::ask(this, kCountCaption, question))
        return false;
    // A pending cell edit is committed first, so the fill sees the last typed count. If the commit
    // fails, the fill is abandoned.
    if (!sonsayim->commitEdit())
        return false;
    core::Outcome result;
    {
        ui::BusyCursor busy;
        const auto mode = automatic ? StockCountService::Fill::Auto : StockCountService::Fill::Manual;
        if (!ui::guarded(this, [&] { result = StockCountService(context_.session()).fill(sheet_, mode); }))
            return false;
    }
    if (!result.ok()) {
        ui::showRefusal(this, *result.refusal);
        // After a refused fill the sheet is dropped and selection reopens, so the user must build
        // a new sheet.
        closeSheet();
        setSelecting(true);
        return false;
    }
    reloadSheet();
    ui::dialogs::message(this, QStringLiteral("Alım Tüketim İşlemi Tamamlandı"));
    // This is the only place btnonay is enabled, so approval needs a completed fill.
    btnonay->setEnabled(true);
    return true;
}

bool StoksayimFrm::fillAuto()
{
    return fill(true);
}

bool StoksayimFrm::fillManual()
{
    return fill(false);
}

bool StoksayimFrm::approve()
{
    if (!sheet_)
        return false;
    if (!ui::dialogs::ask(this, kCountCaption,
                          QStringLiteral("Yapılan İşlemler Stok Hareket\r\nTablosuna Yazılacak Onaylıyor musunuz ?")))
        return false;
    if (!sonsayim->commitEdit())
        return false;
    // stampAt starts empty and is filled after the wait below. sheetCategory_ is the category
    // saved by newSheet.
    CountApproval a{QDateTime::currentDateTime(), {}, context_.currentUser(), sheetCategory_};
    ApprovalResult result;
    {
        ui::BusyCursor busy;
        // The rows carry a moment a little after the count's number; the
        // window keeps painting meanwhile, its controls out of reach.
        setEnabled(false);
        // With kStampDelayMs at 1900, the local event loop runs for about 1.9 seconds. The form is
        // disabled so no button can re-enter approve or fill during the wait.
        QEventLoop wait;
        QTimer::singleShot(kStampDelayMs, &wait, &QEventLoop::quit);
        wait.exec();
        setEnabled(true);
        // stampAt is read after the wait, so it is later than the moment held in the first field.
        a.stampAt = QDateTime::currentDateTime();
        if (!ui::guarded(this, [&] { result = StockCountService(context_.session()).approve(sheet_, a); }))
            return false;
    }
    if (!result.outcome.ok()) {
        ui::showRefusal(this, *result.outcome.refusal);
        closeSheet();
        setSelecting(true);
        return false;
    }
    ui::dialogs::warn(this, kCountCaption, kDone, ui::Icon::Information);
    // The approved list is reloaded before the sheet is closed and the ALL tab is shown, so the
    // new count appears at once.
    reloadApproved();
    closeSheet();
    pages->setCurrentWidget(ALL);
    setSelecting(true);
    // This refreshes the label and start boxes from the count just approved.
    showLastCount();
    return true;
}

bool StoksayimFrm::cancelLastCount()
{
    if (!ui::dialogs::ask(this, kCountCaption,
                          QStringLiteral("Son Sayım İşlemini \r\nİptal Etmek İstediğinize Emin misiniz ?")))
        return false;
    std::optional<QString> cancelled;
    // The service returns a value only when it cancelled a count. The list and label are refreshed
    // either way.
    if (!ui::guarded(this, [&] { cancelled = StockCountService(context_.session()).cancelLastCount(); }))
        return false;
    reloadApproved();
    pages->setCurrentWidget(ALL);
    showLastCount();
    if (cancelled)
        ui::dialogs::warn(this, kCountCaption, kDone, ui::Icon::Information);
    // Returns true only when a count was actually cancelled.
    return cancelled.has_value();
}

bool StoksayimFrm::printList(bool withStock)
{
    if (!sheet_) {
        ui::dialogs::warn(this, kCountCaption, QStringLiteral("Önce Sayım Oluşturunuz"), ui::Icon::Information);
        return false;
    }
    // Any pending edit is committed so that the printout includes it.
    sonsayim->commitEdit();
    // true selects the "sayimlistesibos" template and false selects "sayimlistesibos2". Both print
    // from sheetQuery.
    return ui::printReport(this, {wn::stoksayim_frm,
                                  QStringLiteral("sonsay"),
                                  withStock ? QStringLiteral("sayimlistesibos") : QStringLiteral("sayimlistesibos2"),
                                  StockCountService::sheetQuery(),
                                  {}});
}

void StoksayimFrm::reloadSheet()
{
    // sheetQuery takes no argument, so the grid shows whatever that query returns, whatever sheet_
    // holds.
    ui::guarded(this, [&] { sonsayim->setRows(db::select(context_.session(), StockCountService::sheetQuery())); });
}

void StoksayimFrm::reloadApproved()
{
    ui::guarded(this, [&] { ALL->setRows(db::select(context_.session(), StockCountService::approvedQuery())); });
}

void StoksayimFrm::closeSheet()
{
    // Clearing the grid together with the key keeps sonsayim from showing rows of a sheet that is
    // no longer open.
    sheet_ = 0;
    sonsayim->clear();
}

}  // namespace inventory
