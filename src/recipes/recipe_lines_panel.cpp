/*
 * Builds the line entry row and the line grid shared by the product and semi-finished recipe
 * windows, and runs each line command through a RecipeService made for the current session and
 * kind. The constructor builds the entry row first, which creates U_ID and the kind-specific
 * boxes, then the grid, whose signals reach U_ID. setRecipe picks the recipe and setHeader
 * supplies the header editor whose record goes with every add, take-back and delete. Each command
 * commits a pending grid edit, runs the service under ui::guarded, and on a refusal shows it and
 * focuses its box; otherwise it shows the stored VAT, reloads the lines and emits linesChanged.
 * The product-only members stay null on a semi-finished panel, and several methods check for that.
 */
#include "recipes/recipe_lines_panel.h"

#include "inventory/stoksec_frm.h"
#include "recipes/recipes.h"
#include "recipes/yarimamulsec_frm.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace recipes {

namespace {

// Four-decimal money format with a separate section for negatives, used for the product grid's
// Fiyat, Tutar and firetut columns and their footer sums.
const QString kMoney = QStringLiteral(",0.0000 TL;-,0.0000 TL");

QLineEdit* shownOnly(QWidget* parent, const char* name, int maxLength)
{
    // Filled from the card picked; typing into it is ignored.
    auto* box = ui::makeBox<QLineEdit>(parent, name, maxLength);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// Like shownOnly, but a number box with the given display format; the unit cost and VAT boxes use
// it.
ui::NumberBox* numberShownOnly(QWidget* parent, const char* name, const QString& format)
{
    auto* box = ui::makeBox<ui::NumberBox>(parent, name, 20);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setDisplayFormat(format);
    return box;
}

}  // namespace

// The grid gets stretch 1, so it takes the height the entry row does not need.
RecipeLinesPanel::RecipeLinesPanel(ui::AppContext& context, RecipeKind kind, QWidget* parent)
    : QWidget(parent), context_(context), kind_(kind)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildEntry());
    buildGrid();
    layout->addWidget(grid, 1);
}

// Cuts every child's connections to this panel, so signals a child sends while it is being torn
// down do not reach the panel's slots or lambdas after its own members are gone.
RecipeLinesPanel::~RecipeLinesPanel()
{
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

QWidget* RecipeLinesPanel::buildEntry()
{
    auto* entry = new QWidget(this);
    const bool product = kind_ == RecipeKind::Product;
    s_ed = shownOnly(entry, "s_ed", 20);
    ad_ed = shownOnly(entry, "ad_ed", 100);
    m_ed = ui::makeBox<ui::NumberBox>(entry, "m_ed", 20);
    b_ed = shownOnly(entry, "b_ed", 10);
    f_ed = numberShownOnly(entry, "f_ed", QStringLiteral("#,##0.0000"));
    k_ed = numberShownOnly(entry, "k_ed", QStringLiteral("#,##0.##"));
    // Parented to the panel rather than the entry row and left out of both layouts; it only
    // carries the current line's U_ID as text.
    U_ID = shownOnly(this, "U_ID", 20);
    U_ID->hide();

    // entry_ reads and writes a line record through these column-to-box pairs; Number marks the
    // boxes whose value is taken as a number. A product recipe appends firemik and firebirim
    // before setFields.
    QList<ui::RecordField> fields{{"StokKodu", s_ed},
                                  {"StokAdi", ad_ed},
                                  {"Miktar", m_ed, ui::FieldKind::Number},
                                  {"AMBMIKTAR", b_ed},
                                  {"Fiyati", f_ed, ui::FieldKind::Number},
                                  {"KDV", k_ed, ui::FieldKind::Number}};
    QList<std::pair<QString, QWidget*>> boxes;
    if (product) {
        ad = ui::makeBox<ui::LookupBox>(entry, "ad", 100);
        folcu = ui::makeBox<ui::NumberBox>(entry, "folcu", 20);
        fbirim = shownOnly(entry, "fbirim", 10);
        fields << ui::RecordField{"firemik", folcu, ui::FieldKind::Number} << ui::RecordField{"firebirim", fbirim};
        boxes = {{"Stok Seç", ad},       {"Stok Kodu", s_ed}, {"Stok Adı", ad_ed},
                 {"Miktar", m_ed},       {"Birim", b_ed},     {"Fire Miktarı", folcu},
                 {"Fire Birim", fbirim}, {"Fiyat", f_ed},     {"Kdv", k_ed}};
        btnekle = ui::makeButton(entry, "btnekle", QStringLiteral("&Ekle"));
        btnyarimamul = ui::makeButton(entry, "btnyarimamul", QStringLiteral("&Yarımamul"));
        btnstoklistesi = ui::makeButton(entry, "btnstoklistesi", QStringLiteral("&Stok Listesi"));
    } else {
        boxes = {{"Stok Kodu", s_ed}, {"Stok Adı", ad_ed}, {"Miktar", m_ed},
                 {"Birim", b_ed},     {"Fiyat", f_ed},     {"Kdv", k_ed}};
        btnsec = ui::makeButton(entry, "btnsec", QStringLiteral("&Seç"));
        btnekle = ui::makeButton(entry, "btnekle", QStringLiteral("&Ekle"));
    }
    entry_.setFields(fields);

    // Captions over their boxes, the buttons at the end of the row.
    auto* grid = new QGridLayout(entry);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    int column = 0;
    for (const auto& [caption, box] : boxes) {
        grid->addWidget(new QLabel(caption, entry), 0, column);
        grid->addWidget(box, 1, column);
        // The look-up and the name box get three times the spare width of the others; on a
        // semi-finished recipe ad is null, so only ad_ed matches.
        grid->setColumnStretch(column, box == ad || box == ad_ed ? 3 : 1);
        ++column;
    }
    // Buttons not made for this kind are null and skipped, so a product row ends with Ekle,
    // Yarımamul and Stok Listesi, and a semi-finished row with Seç and Ekle.
    for (QPushButton* b : {btnsec, btnekle, btnyarimamul, btnstoklistesi})
        if (b)
            grid->addWidget(b, 1, column++);

    if (product) {
        // The look-up, the quantity, the waste, and back to the look-up.
        ui::setTabOrder({ad, m_ed, folcu, btnekle, btnyarimamul, btnstoklistesi});
        // eventFilter watches the waste box to send a Tab out of it back to the look-up.
        folcu->installEventFilter(this);
        connect(ad, &ui::LookupBox::picked, this, [this](const db::Row& card) {
            // The cursor stays: the user may still be typing; leaving the box goes on to the quantity.
            const LineResult line = RecipeService::stockLine(RecipeKind::Product, card);
            fill(line.outcome, line.line, false);
        });
        connect(btnyarimamul, &QPushButton::clicked, this, &RecipeLinesPanel::chooseSemiFinished);
        connect(btnstoklistesi, &QPushButton::clicked, this, &RecipeLinesPanel::showStockCards);
    } else {
        // A semi-finished line starts from the picker button; name, unit and price are filled from
        // the picked card.
        ui::setTabOrder({btnsec, m_ed, btnekle});
        connect(btnsec, &QPushButton::clicked, this, &RecipeLinesPanel::chooseStock);
    }
    connect(btnekle, &QPushButton::clicked, this, &RecipeLinesPanel::addLine);
    return entry;
}

void RecipeLinesPanel::buildGrid()
{
    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    if (kind_ == RecipeKind::Product) {
        grid->setColumns({{.field = "StokKodu", .caption = "StokKodu", .width = 140},
                          {.field = "StokAdi", .caption = "StokAdi", .width = 220},
                          {.field = "Miktar", .caption = "Miktar", .format = "#,##0.###", .editable = true},
                          {.field = "AMBMIKTAR", .caption = "Birim"},
                          {.field = "Fiyati", .caption = "Fiyat", .format = kMoney},
                          {.field = "KDV", .caption = "Kdv", .format = "#,##0.##"},
                          {.field = "Tutar", .caption = "Tutar", .format = kMoney},
                          {.field = "oran", .caption = "Oran", .format = "#,##0.00##"},
                          {.field = "firemik", .caption = "Fire-Mik.", .format = "#,##0.###"},
                          {.field = "firebirim", .caption = "Birim"},
                          {.field = "firetut", .caption = "Tutar", .format = kMoney}});
        grid->addFooterSummary(QStringLiteral("Tutar"), ui::SummaryKind::Sum, kMoney);
        grid->addFooterSummary(QStringLiteral("firetut"), ui::SummaryKind::Sum, kMoney);
        // Only the quantity is corrected in place; the cost update values it.
        grid->setReadOnly(false);
        // Only updates are written here: a row the grid tries to insert or delete is refused and
        // reverted. An update that leaves Miktar as it was succeeds without touching the database.
        grid->setRowWriter([this](const ui::RowEdit& edit) -> ui::EditResult {
            if (edit.kind != ui::RowEdit::Kind::Update)
                return ui::EditResult::refuseAndRevert({});
            if (!edit.changes(QStringLiteral("Miktar")))
                return ui::EditResult::ok();
            // An emptied quantity reaches setLineQuantity as nullopt; if the service refuses the
            // value, the row reverts and the refusal's message is shown.
            const QVariant typed = edit.after.value(QStringLiteral("Miktar"));
            const core::Outcome r =
                RecipeService(context_.session(), kind_)
                    .setLineQuantity(number_, edit.before.integer(QStringLiteral("U_ID")),
                                     typed.isNull() ? std::nullopt : std::optional(typed.toDouble()));
            return r.ok() ? ui::EditResult::ok() : ui::EditResult::refuseAndRevert(r.message());
        });
    } else {
        grid->setColumns({{.field = "StokKodu", .caption = "StokKodu", .width = 140},
                          {.field = "StokAdi", .caption = "StokAdi", .width = 240},
                          {.field = "Miktar", .caption = "Miktar", .format = "#,##0.###"},
                          {.field = "AMBMIKTAR", .caption = "Birim"},
                          {.field = "Fiyati", .caption = "Fiyati", .format = "#,##0.0000"},
                          {.field = "KDV", .caption = "Kdv", .format = "#,##0.##"},
                          {.field = "Tutar", .caption = "Tutar", .format = "#,##0.0000"},
                          {.field = "oran", .caption = "Oran", .format = "#,##0.00##"}});
        grid->addFooterSummary(QStringLiteral("Tutar"), ui::SummaryKind::Sum, QStringLiteral("#,##0.0000"));
    }
    grid->setTitle(kind_ == RecipeKind::Product ? QStringLiteral("Reçete Tanımları")
                                                : QStringLiteral("Yarımamul Reçete Tanımları"));
    // Activating a row (a double-click) takes that line back; moving the current row keeps the
    // hidden U_ID box in step.
    connect(grid, &ui::DataGrid::rowActivated, this, &RecipeLinesPanel::takeBack);
    connect(grid, &ui::DataGrid::currentRowChanged, this, &RecipeLinesPanel::currentLineChanged);
}

// number_ is set first because reloadLines reads it to fetch the lines.
void RecipeLinesPanel::setRecipe(const QString& number)
{
    number_ = number;
    reloadLines();
    clearEntry();
}

void RecipeLinesPanel::reloadLines()
{
    // Without a session the grid keeps whatever rows it had.
    if (!context_.hasSession())
        return;
    ui::BusyCursor busy;
    ui::guarded(this, [&] {
        grid->setRows(RecipeService(context_.session(), kind_).lines(number_));
        // Product lines are shown by StokAdi descending, semi-finished lines ascending.
        grid->sortBy(QStringLiteral("StokAdi"),
                     kind_ == RecipeKind::Product ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    // Brings U_ID in line with the row that is current after the reload.
    currentLineChanged();
}

void RecipeLinesPanel::reloadStockChoices()
{
    // Only a product panel has the look-up; the offered cards are shown by their ADI column.
    if (!ad || !context_.hasSession())
        return;
    ui::guarded(this,
                [&] { ad->setRows(RecipeService(context_.session(), kind_).stockChoices(), QStringLiteral("ADI")); });
}

void RecipeLinesPanel::clearEntry()
{
    entry_.clear();
    if (ad)
        ad->clearPick();
}

core::Record RecipeLinesPanel::header() const
{
    // With no header editor set, commands get an empty header record.
    return header_ ? header_->collect() : core::Record();
}

void RecipeLinesPanel::showStoredVat() const
{
    // The VAT rate the command stored (18 for an empty box or 0).
    if (header_)
        header_->show(RecipeService::normalized(header_->collect()), {QStringLiteral("KDV")});
}

// Returns true for a success. On a refusal it shows the message and focuses the refusal's field in
// the entry boxes, or in the header when no entry box has that field, then returns false.
bool RecipeLinesPanel::accept(const core::Outcome& outcome)
{
    if (outcome.ok())
        return true;
    ui::showRefusal(this, *outcome.refusal);
    const QString field = outcome.field();
    if (!entry_.focus(field) && header_)
        header_->focus(field);
    return false;
}

// A refused line leaves the entry boxes as they were; an accepted one shows every column the line
// carries. A look-up pick passes false so the cursor stays where the user is typing.
void RecipeLinesPanel::fill(const core::Outcome& outcome, const core::Record& line, bool toQuantity)
{
    if (!accept(outcome))
        return;
    entry_.show(line, line.columns());
    if (toQuantity) {
        m_ed->setFocus();
        m_ed->selectAll();
    }
}

void RecipeLinesPanel::focusEntry()
{
    if (kind_ == RecipeKind::Product) {
        ad->setFocus();
        return;
    }
    // A batch needs its unit and its yield: the cursor waits there while either is missing.
    const core::Record h = header_ ? header_->collect() : core::Record();
    // A missing unit sends the cursor to AMBMIKTAR before a missing or zero BIRIMAGR; only when
    // both are set does it go to the Seç button.
    if (header_ && h.isEmpty(QStringLiteral("AMBMIKTAR")))
        header_->focus(QStringLiteral("AMBMIKTAR"));
    else if (header_ && h.numberOr(QStringLiteral("BIRIMAGR"), 0) == 0)
        header_->focus(QStringLiteral("BIRIMAGR"));
    else
        btnsec->setFocus();
}

bool RecipeLinesPanel::addLine()
{
    // A pending in-place quantity edit is written (or refused) before the add; if it fails,
    // nothing is added.
    if (!grid->commitEdit())
        return false;
    const core::Record h = header();
    core::Outcome result;
    if (!ui::guarded(this,
                     [&] { result = RecipeService(context_.session(), kind_).addLine(number_, h, entry_.collect()); }))
        return false;
    if (!accept(result))
        return false;
    showStoredVat();
    reloadLines();
    // Selects the new line by matching U_ID with the key carried by the outcome.
    grid->locate(QStringLiteral("U_ID"), result.key);
    clearEntry();
    focusEntry();
    Q_EMIT linesChanged();
    return true;
}

bool RecipeLinesPanel::takeBack(int position)
{
    // A negative position (no row) does nothing.
    if (position < 0 || !grid->commitEdit())
        return false;
    // The id is read before reloadLines, which replaces the rows.
    const qint64 id = grid->rowAt(position).integer(QStringLiteral("U_ID"));
    LineResult taken;
    if (!ui::guarded(this, [&] { taken = RecipeService(context_.session(), kind_).takeBack(number_, id, header()); }))
        return false;
    if (!accept(taken.outcome))
        return false;
    showStoredVat();
    reloadLines();
    // The boxes are refilled only when the service handed back a line with a stock code.
    if (!taken.line.isEmpty(QStringLiteral("StokKodu"))) {
        // The line's figures, its waste too, wait in the boxes to be added again.
        clearEntry();
        entry_.show(taken.line, lineColumns());
        m_ed->setFocus();
        m_ed->selectAll();
    }
    Q_EMIT linesChanged();
    return true;
}

bool RecipeLinesPanel::removeCurrentLine()
{
    if (!grid->commitEdit())
        return false;
    // The current row is read once and used for both the confirmation text and the U_ID that is
    // deleted.
    const auto line = grid->currentRow();
    if (!line)
        return false;
    if (!ui::dialogs::confirm(this, line->text(QStringLiteral("StokAdi")) +
                                        QStringLiteral("  :İsimli Stoğu Silmek İstediğinizden Emin misiniz?")))
        return false;
    core::Outcome result;
    if (!ui::guarded(this, [&] {
            result = RecipeService(context_.session(), kind_)
                         .removeLine(number_, line->integer(QStringLiteral("U_ID")), header());
        }))
        return false;
    if (!accept(result))
        return false;
    showStoredVat();
    reloadLines();
    // Unlike add and take-back, the entry boxes are not cleared, so anything typed there stays.
    focusEntry();
    Q_EMIT linesChanged();
    return true;
}

bool RecipeLinesPanel::chooseStock()
{
    // The boxes are emptied before the picker opens, so cancelling it leaves them empty.
    clearEntry();
    const auto pick = inventory::pickStock(this);
    if (!pick)
        return false;
    const LineResult line = RecipeService::stockLine(kind_, pick->row);
    fill(line.outcome, line.line);
    // True only when the picked card produced a line without a refusal.
    return line.ok();
}

bool RecipeLinesPanel::chooseSemiFinished()
{
    clearEntry();
    const auto pick = pickSemiFinished(this);
    if (!pick)
        return false;
    // The semi-finished line is always costed as an ingredient of a product, so no kind is passed.
    const LineResult line = RecipeService::semiFinishedLine(pick->row);
    fill(line.outcome, line.line);
    return line.ok();
}

void RecipeLinesPanel::showStockCards()
{
    ui::OpenRequest r;
    r.modal = true;
    r.caller = this;
    // The stock card window opens modally over this panel.
    ui::windows().open(wn::stok_frm, r);
    // Cards made there are offered at once.
    reloadStockChoices();
    m_ed->setFocus();
}

void RecipeLinesPanel::currentLineChanged()
{
    const auto line = grid->currentRow();
    // With no current row the box is emptied.
    U_ID->setText(line ? line->text(QStringLiteral("U_ID")) : QString());
}

bool RecipeLinesPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the waste box by the keyboard goes back to the look-up, for the next line.
    if (watched == folcu && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::TabFocusReason)
        QTimer::singleShot(0, ad, [this] { ad->setFocus(); });
    // The event is always passed on, never consumed.
    return QWidget::eventFilter(watched, event);
}

}  // namespace recipes
