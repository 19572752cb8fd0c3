/*
 * Enters the daily exchange rates by hand and imports them from the central bank's page. Changes
 * go through ExchangeRateService. The boxes at the top are bound by a RecordEditor to the kurdate,
 * kisa, tlal and tlsat columns. Activating a row in the list loads it for change or delete.
 * fetchRates downloads and parses the page and shows the three currencies in read-only boxes. It
 * then calls storeFetched, which reads those same boxes back, so "Aktar" can also store them again
 * later. After every successful write the list is reloaded and the entry is emptied.
 */
#include "inventory/kurgiris_frm.h"
#include "core/text.h"

#include "db/values.h"
#include "inventory/central_bank_rates.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace inventory {

namespace {

const QString kRateFormat = QStringLiteral("#,##0.0000");

// A pair exists only when both texts can be read as numbers. An empty box or an unreadable box
// gives no pair.
std::optional<RatePair> pairOf(const QLineEdit* buying, const QLineEdit* selling)
{
    const auto b = core::parseNumber(buying->text().trimmed());
    const auto s = core::parseNumber(selling->text().trimmed());
    if (!b || !s)
        return std::nullopt;
    return RatePair{*b, *s};
}

}  // namespace

KurgirisFrm::KurgirisFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Kur Girişi"));

    // Entry fields.
    tarih = ui::makeBox<ui::DateBox>(this, "tarih");
    tarih->setDate(QDate::currentDate());
    ksadi = ui::makeBox<ui::LookupBox>(this, "ksadi", 10);
    satis = ui::makeBox<ui::NumberBox>(this, "satis", 20);
    alis = ui::makeBox<ui::NumberBox>(this, "alis", 20);
    dvzadi = ui::makeBox<QLineEdit>(this, "dvzadi");
    // Both hidden boxes are cleared with the entry. dbedt1 holds the loaded row's auto_no as text.
    dvzadi->hide();
    dbedt1 = ui::makeBox<QLineEdit>(this, "dbedt1");
    dbedt1->hide();

    auto* entry = new QGroupBox(QStringLiteral("Kur Bilgisi"), this);
    QGridLayout* fields =
        ui::captionedColumns(entry, {{{"Tarih", tarih}, {"Kur", ksadi}, {"Alış", alis}, {"Satış", satis}}});
    entry->setLayout(fields);
    tarih->setMinimumWidth(130);
    for (QWidget* box : {static_cast<QWidget*>(ksadi), static_cast<QWidget*>(alis), static_cast<QWidget*>(satis)})
        box->setMaximumWidth(160);
    fields->setColumnStretch(2, 1);

    btnkural = ui::makeButton(this, "btnkural", QStringLiteral("M.B.Kur Al"), 110);
    const ui::RecordButtons record = ui::makeRecordButtons(this, 110);
    btnpost = record.post;
    btnedit = record.edit;
    btndel = record.remove;
    btncancel = record.cancel;
    btnexit = ui::makeButton(this, "btnexit", QStringLiteral("Çıkış"), 110);
    auto* buttons = new QGridLayout;
    const QList<QPushButton*> all{btnkural, btnedit, btnpost, btncancel, btndel, btnexit};
    // Lays the six buttons out two to a row: btnkural and btnedit first, then btnpost and
    // btncancel, then btndel and btnexit.
    for (int i = 0; i < all.size(); ++i)
        buttons->addWidget(all[i], i / 2, i % 2);

    // The central bank's rates.
    auto* bank = new QGroupBox(QStringLiteral("Merkez Bankası Kurları"), this);
    auto* rates = new QGridLayout(bank);
    auto rateBox = [bank](const char* name) {
        auto* box = new ui::NumberBox(bank);  // the rates read as in the list: "41,2345"
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight);
        box->setMinimumWidth(80);
        return box;
    };
    edt3 = rateBox("edt3");
    edt4 = rateBox("edt4");
    edt5 = rateBox("edt5");
    edt6 = rateBox("edt6");
    edt1 = rateBox("edt1");
    edt2 = rateBox("edt2");
    const QList<std::pair<const char*, QLineEdit*>> boxes{{"USD ALIŞ", edt3},  {"USD SATIŞ", edt4},
                                                          {"EURO ALIŞ", edt5}, {"EURO SATIŞ", edt6},
                                                          {"GBP ALIŞ", edt1},  {"GBP SATIŞ", edt2}};
    // Buying rates go on row 0 and selling rates on row 1, with one pair of columns per currency.
    // USD takes columns 0 to 1, EURO 2 to 3, and GBP 4 to 5, which leaves column 6 for "Aktar".
    for (int i = 0; i < boxes.size(); ++i) {
        rates->addWidget(new QLabel(QString::fromUtf8(boxes[i].first), bank), i % 2, (i / 2) * 2);
        rates->addWidget(boxes[i].second, i % 2, (i / 2) * 2 + 1);
    }
    btnaktar = new QPushButton(QStringLiteral("Aktar"), bank);
    btnaktar->setObjectName(QStringLiteral("btnaktar"));
    btnaktar->setAutoDefault(false);
    rates->addWidget(btnaktar, 0, 6, 2, 1);
    memo = new QPlainTextEdit(bank);
    memo->setObjectName(QStringLiteral("memo"));
    memo->hide();

    // The rates and the currencies.
    kur = new ui::DataGrid(this);
    kur->setObjectName(QStringLiteral("kur"));
    kur->setColumns({
        {.field = "auto_no", .caption = "auto_no", .visible = false},
        {.field = "kurdate", .caption = "Tarih", .format = "dd.MM.yyyy", .width = 95},
        {.field = "kisa", .caption = "Döviz Adı", .width = 90},
        {.field = "tlal", .caption = "Alış Fiyatı", .format = kRateFormat, .width = 100},
        {.field = "tlsat", .caption = "Satış Fiyatı", .format = kRateFormat, .width = 100},
    });
    kur->setFilterRowVisible(true);
    kur->setTitle(QStringLiteral("Döviz Kurları"));
    DTA = new ui::DataGrid(this);
    DTA->setObjectName(QStringLiteral("DTA"));
    DTA->setColumns({
        {.field = "ad", .caption = "Döviz Adı", .width = 140},
        {.field = "kisa", .caption = "Kisaltma", .width = 70},
    });
    DTA->setTitle(QStringLiteral("Dövizler"));
    auto* lists = new QSplitter(Qt::Horizontal, this);
    lists->addWidget(kur);
    lists->addWidget(DTA);
    lists->setStretchFactor(0, 3);
    lists->setStretchFactor(1, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(entry);
    top->addSpacing(12);
    top->addLayout(buttons);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lists, 1);
    layout->addWidget(bank);

    ui::setTabOrder({tarih, ksadi, alis, satis, btnpost});
    // The record buttons are given to the editor along with the boxes.
    editor_ = ui::RecordEditor({{"kurdate", tarih, ui::FieldKind::Date, {}, true},
                                {"kisa", ksadi},
                                {"tlal", alis, ui::FieldKind::Number},
                                {"tlsat", satis, ui::FieldKind::Number}},
                               record);

    connect(kur, &ui::DataGrid::rowActivated, this, &KurgirisFrm::loadRow);
    connect(btnkural, &QPushButton::clicked, this, &KurgirisFrm::fetchRates);
    connect(btnpost, &QPushButton::clicked, this, &KurgirisFrm::saveRate);
    connect(btnedit, &QPushButton::clicked, this, &KurgirisFrm::changeRate);
    connect(btncancel, &QPushButton::clicked, this, &KurgirisFrm::cancelEntry);
    connect(btndel, &QPushButton::clicked, this, &KurgirisFrm::deleteRate);
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
    connect(btnaktar, &QPushButton::clicked, this, &KurgirisFrm::storeFetched);

    // The window starts ready for a new rate, not for a change.
    editor_.setNew();
    resize(900, 620);
}

QUrl KurgirisFrm::ratesUrl() const
{
    // An empty override falls back to the bank's address.
    return ratesUrl_.isEmpty() ? bankRatesUrl() : ratesUrl_;
}

void KurgirisFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    if (event->spontaneous() || !context_.hasSession())
        return;
    reopenList();
    emptyFields();
    ui::guarded(this, [&] {
        const db::RowSet currencies = ExchangeRateService(context_.session()).currencies();
        DTA->setRows(currencies);
        // The same currency rows fill the currency list and the code look-up. The look-up stores
        // kisa and shows both kisa and ad.
        ksadi->setRows(currencies, QStringLiteral("kisa"), {QStringLiteral("kisa"), QStringLiteral("ad")});
    });
    tarih->setDate(QDate::currentDate());
    tarih->setFocus();
}

void KurgirisFrm::reopenList()
{
    if (!context_.hasSession())
        return;
    ui::guarded(this, [&] { kur->setRows(ExchangeRateService(context_.session()).rates()); });
}

void KurgirisFrm::emptyFields()
{
    editor_.clear();
    dvzadi->clear();
    dbedt1->clear();
}

void KurgirisFrm::refused(const core::Refusal& refusal)
{
    // A refusal that names no field is the duplicate-date refusal of check. The list is then
    // reloaded so the existing rate can be seen.
    editor_.refuse(this, refusal);
    // A rate of that currency exists on the date: the list shows it.
    if (refusal.field.isEmpty())
        reopenList();
}

void KurgirisFrm::loadRow(int position)
{
    const db::Row row = kur->rowAt(position);
    // A position that gives a row with no columns loads nothing, and the entry is left as it was.
    if (!row.columns())
        return;
    editor_.load(row, row.integer("auto_no"));
    dbedt1->setText(QString::number(row.integer("auto_no")));
}

void KurgirisFrm::cancelEntry()
{
    emptyFields();
    tarih->setFocus();
}

bool KurgirisFrm::saveRate()
{
    core::Outcome result;
    // The post button always adds a new rate, even when a row has been loaded.
    if (!ui::guarded(this, [&] { result = ExchangeRateService(context_.session()).add(editor_.collect()); }))
        return false;
    if (!result.ok()) {
        refused(*result.refusal);
        return false;
    }
    reopenList();
    cancelEntry();
    return true;
}

bool KurgirisFrm::changeRate()
{
    const auto loaded = loadedRate();
    if (!loaded)
        return false;
    const qint64 autoNo = *loaded;
    const core::Record rate = editor_.collect();
    std::optional<core::Refusal> refusal;
    // Checks before asking, so the user is never asked to confirm a change that would be refused.
    // change then runs the same checks again inside its transaction.
    if (!ui::guarded(this, [&] { refusal = ExchangeRateService(context_.session()).check(rate, autoNo); }))
        return false;
    if (refusal) {
        refused(*refusal);
        return false;
    }
    if (!ui::dialogs::confirm(this, QStringLiteral(" Kaydı Değiştirmek İstediğinizden Emin misiniz?")))
        return false;
    core::Outcome result;
    if (!ui::guarded(this, [&] { result = ExchangeRateService(context_.session()).change(autoNo, rate); }))
        return false;
    if (!result.ok()) {
        refused(*result.refusal);
        return false;
    }
    reopenList();
    emptyFields();
    // After a change the cancel button is enabled again.
    btncancel->setEnabled(true);
    return true;
}

bool KurgirisFrm::deleteRate()
{
    const auto loaded = loadedRate();
    // Deleting needs a loaded rate; without one the user gets a message and nothing is deleted.
    if (!loaded) {
        ui::dialogs::message(this, QStringLiteral("Silinecek Kayıt Bulunamadı"));
        return false;
    }
    if (!ui::dialogs::confirm(this,
                              dvzadi->text() + QStringLiteral("  :İsimli Kaydı Silmek İstediğinizden Emin misiniz?")))
        return false;
    const qint64 autoNo = *loaded;
    if (!ui::guarded(this, [&] { ExchangeRateService(context_.session()).remove(autoNo); }))
        return false;
    reopenList();
    cancelEntry();
    return true;
}

bool KurgirisFrm::fetchRates()
{
    // Clears the memo and all six rate boxes first. If the fetch fails, no rates from an earlier
    // fetch remain for "Aktar" to store.
    memo->clear();
    for (QLineEdit* box : {edt3, edt4, edt5, edt6, edt1, edt2})
        box->clear();
    Download page;
    {
        // The busy cursor covers only the download, so the dialogs that follow show the normal
        // cursor.
        ui::BusyCursor busy;
        page = downloadPage(ratesUrl());
    }
    if (!page.ok()) {
        ui::dialogs::error(this, page.error);
        return false;
    }
    const auto parsed = parseBankPage(page.text);
    if (!parsed) {
        ui::dialogs::message(this, QStringLiteral("Kur bilgisi yok"));
        return false;
    }
    memo->setPlainText(parsed->memo.join(QStringLiteral("\r\n")));
    const auto show = [](const std::optional<RatePair>& pair, QLineEdit* buying, QLineEdit* selling) {
        // A currency the page lacked leaves its boxes empty. storeFetched then finds no pair for
        // it and does not store it.
        if (!pair)
            return;
        buying->setText(rateText(pair->buying));
        selling->setText(rateText(pair->selling));
    };
    show(parsed->rates.usd, edt3, edt4);
    show(parsed->rates.eur, edt5, edt6);
    show(parsed->rates.gbp, edt1, edt2);
    return storeFetched();
}

bool KurgirisFrm::storeFetched()
{
    FetchedRates rates;
    // The dollar is read only when its buying box has text. Otherwise it stays missing and the
    // service refuses the whole set.
    if (!edt3->text().isEmpty())
        rates.usd = pairOf(edt3, edt4);
    rates.eur = pairOf(edt5, edt6);
    rates.gbp = pairOf(edt1, edt2);
    core::Outcome result;
    if (!ui::guarded(this,
                     [&] { result = ExchangeRateService(context_.session()).storeFetched(tarih->date(), rates); }))
        return false;
    if (!result.ok()) {
        ui::showRefusal(this, *result.refusal);
        // When the dollar was present, the refusal came from a rate already stored on the date, so
        // the list is reloaded to show it.
        if (rates.usd)  // a rate of the date exists: the list shows it
            reopenList();
        return false;
    }
    reopenList();
    // The boxes are cleared only after a successful store. After a refusal they keep their values
    // so the rates can be stored again.
    for (QLineEdit* box : {edt3, edt4, edt5, edt6, edt1, edt2})
        box->clear();
    ui::dialogs::message(this, QStringLiteral("Islem Tamamlandı"));
    return true;
}

}  // namespace inventory
