/*
 * Builds two inventory windows: a label window that lists barcoded items narrowed by the name
 * typed into the lookup and hands a prepared report to a preview callback, and a grid editor for
 * scale parameters whose rows, writes and removals go through ScaleParameterService. In the label
 * window, showing it binds the report to the session, sets up the lookup and reloads the list.
 * Each reload stores the text it read for in listed_. prepareLabels then rebuilds the report
 * dataset from that same text, so the printed rows are the rows the list was last read for.
 */
#include "inventory/label_frms.h"

#include "core/window_names.h"
#include "inventory/labels.h"
#include "inventory/scale.h"
#include "reports/preview_window.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/form_layout.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace inventory {

// Used by prepareLabels only when findTemplate returns an empty path for "barkod"; the text goes
// to the report object's loadText under that same name.
QString builtInLabelTemplate()
{
    return QStringLiteral(
        "report \"Stok Barkod\"\n"
        "page A4 portrait margins 5\n"
        "data barcodbas height 30\n"
        "  field 0 1 100 6 [barcodbas.ADI] bold size 10\n"
        "  barcode 0 8 80 18 code39 [barcodbas.BARKOD]\n");
}

StokbarcodeFrm::StokbarcodeFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Stok Barkod Basım"));
    stok = ui::makeBox<ui::LookupBox>(this, "stok", 100);
    stok->setMinimumWidth(260);
    btnprint = ui::makeButton(this, "btnprint", QStringLiteral("Yazdır"), 90);
    btnexit = ui::makeButton(this, "btnexit", QStringLiteral("Kapat"), 90);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Stok Adı"), this));
    top->addWidget(stok);
    top->addStretch();
    top->addWidget(btnprint);
    top->addWidget(btnexit);

    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setTitle(QStringLiteral("Stok Barkodları"));
    grid->setColumns({{.field = "KODU", .caption = "Stok Kodu", .width = 100},
                      {.field = "BARKOD", .caption = "Barkod", .width = 150},
                      {.field = "ADI", .caption = "Stok Adı", .width = 260}});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);

    // Typing or picking a name narrows the list at once.
    connect(stok, &QLineEdit::textChanged, this, &StokbarcodeFrm::reload);
    connect(btnprint, &QPushButton::clicked, this, &StokbarcodeFrm::print);
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
    // setPreview can replace this default, so print can run without opening the preview window.
    preview_ = [](QWidget* parent, reports::Report& r) { reports::showPreview(parent, r); };
    resize(620, 520);
}

void StokbarcodeFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Shows that come from outside the application, such as a restore from minimized, are skipped,
    // so the lookup and the list are set up only when the program itself shows the window; without
    // a session there is nothing to query.
    if (event->spontaneous() || !context_.hasSession())
        return;
    labels_.setSession(&context_.session());
    ui::guarded(this, [&] {
        stok->setQuery(context_.session(), QStringLiteral("SELECT * FROM Q_STOKLIST ORDER BY ADI, KODU"), {},
                       QStringLiteral("ADI"), {QStringLiteral("ADI"), QStringLiteral("KODU"), QStringLiteral("GRUP")});
    });
    reload();
    stok->setFocus();
}

void StokbarcodeFrm::reload()
{
    if (!context_.hasSession())
        return;
    // Recorded before the query runs, so prepareLabels builds the statement with the same text as
    // this list.
    listed_ = stok->text();
    const db::Query q = barcodeLabelsQuery({{QStringLiteral("stok"), listed_}});
    ui::guarded(this, [&] { grid->setRows(db::select(context_.session(), q)); });
}

void StokbarcodeFrm::prepareLabels()
{
    // The template reads exactly the rows on show: the list's statement for
    // the text it was read for.
    labels_.setSession(&context_.session());
    // The dataset is redefined on every print, binding the current session and listed_, not
    // whatever the lookup holds now.
    labels_.datasets().define(wn::stokbarcode_frm, QStringLiteral("barcodbas"),
                              barcodeLabelsQuery({{QStringLiteral("stok"), listed_}}), &context_.session());
    labels_.reset();
    labels_.setCaller(wn::stokbarcode_frm);
    // An empty path means no stored template exists; loading the built-in text under "barkod"
    // gives the report the same name either way.
    if (labels_.findTemplate(QStringLiteral("barkod")).isEmpty())
        labels_.loadText(builtInLabelTemplate(), QStringLiteral("barkod"));
    else
        labels_.load(QStringLiteral("barkod"));
}

bool StokbarcodeFrm::print()
{
    if (!context_.hasSession())
        return false;
    {
        // The inner braces end the busy cursor's scope before the preview opens, so the normal
        // cursor is back while the preview is shown.
        ui::BusyCursor busy;
        prepareLabels();
    }
    preview_(this, labels_);
    return true;
}

// Every column except the hidden key is editable; the four numeric ones show format "0" with
// minimum 0, while barkodsayisi has neither. The lambdas capture context by reference, so the
// AppContext must outlive the form, and they look up the session on each call.
TeraziFrm::TeraziFrm(ui::AppContext& context, QWidget* parent)
    : ui::GridEditFrm(
          context,
          {.caption = QStringLiteral("Terazi Parametreleri"),
           .gridTitle = QStringLiteral("Terazi Parametreleri"),
           .columns = {{.field = "T_ID", .visible = false},
                       {.field = "Baslama", .caption = "Baslama", .format = "0", .editable = true, .width = 80,
                        .minimum = 0},
                       {.field = "stokkodu", .caption = "Stokkodu", .format = "0", .editable = true, .width = 80,
                        .minimum = 0},
                       {.field = "kilo", .caption = "Kg", .format = "0", .editable = true, .width = 70, .minimum = 0},
                       {.field = "gram", .caption = "Gram", .format = "0", .editable = true, .width = 70,
                        .minimum = 0},
                       {.field = "barkodsayisi", .caption = "barkodsayisi", .editable = true, .width = 90}},
           .newRows = true,
           .rows = [](db::Session& s) { return ScaleParameterService(s).rows(); },
           .writer =
               [&context](const ui::RowEdit& edit) {
                   // write receives the row's T_ID key and its new values; its result goes to
                   // EditResult::saved together with the key column name.
                   return ui::EditResult::saved(
                       edit, ScaleParameterService(context.session()).write(edit.key("T_ID"), edit.after), "T_ID");
               },
           .remover =
               [&context](const db::Row& row) {
                   ScaleParameterService(context.session()).remove(row.integer("T_ID"));
                   // The remover reports done whenever remove returns normally; it adds no check
                   // of its own.
                   return core::Outcome::done();
               },
           .size = {520, 280},
           .navigator = true},
          parent)
{
}

}  // namespace inventory
