/*
 * Builds a query-backed list screen from a ListSpec: a bar of filter boxes and command buttons, a
 * DataGrid, and an optional print button. Each filter box is stored in `boxes_` under the filter's
 * name. `parameters` turns the boxes back into query parameters by the same name, casting by the
 * filter's kind. `run` merges command overrides over those parameters, checks period filters, and
 * fills the grid either page by page or from a single select. It then records the parameters in
 * `shown_`, which `describe` and `print` read. `quiet_` is set around changes made in code so that
 * filters with `runOnChange` do not start a query.
 */
#include "ui/list_view.h"

#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// Function-local static; it stays empty until `setReportPrinter` installs a callable.
ReportPrinter& reportPrinter()
{
    static ReportPrinter printer;
    return printer;
}

}  // namespace

void setReportPrinter(ReportPrinter printer)
{
    reportPrinter() = std::move(printer);
}

// Returns false, and prints nothing, while no report printer is installed.
bool printReport(QWidget* parent, const ReportRequest& request)
{
    if (!reportPrinter())
        return false;
    reportPrinter()(parent, request);
    return true;
}

ListView::ListView(AppContext& context, ListSpec spec, QWidget* parent)
    : QWidget(parent), context_(context), spec_(std::move(spec))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // The bar row is built only when it would hold filters, command buttons or a run button.
    if (!spec_.filters.isEmpty() || spec_.runButton || !spec_.commands.isEmpty()) {
        auto* bar = new QHBoxLayout;
        for (const ListFilter& f : std::as_const(spec_.filters)) {
            if (!f.caption.isEmpty())
                bar->addWidget(new QLabel(f.caption, this));
            bar->addWidget(buildFilter(f));
        }
        for (const ListCommand& c : std::as_const(spec_.commands)) {
            auto* b = new QPushButton(c.caption, this);
            b->setObjectName(c.name);
            b->setAutoDefault(false);
            // Each command button runs the query with its own copy of the overrides, which take
            // precedence over the filter values in `run`.
            const QVariantMap overrides = c.overrides;
            connect(b, &QPushButton::clicked, this, [this, overrides] { run(overrides); });
            commands_.insert(c.name, b);
            bar->addWidget(b);
        }
        if (spec_.runButton) {
            run_ = new QPushButton(spec_.runCaption, this);
            run_->setObjectName(QStringLiteral("listele"));
            run_->setAutoDefault(false);
            connect(run_, &QPushButton::clicked, this, [this] { run(); });
            bar->addWidget(run_);
        }
        bar->addStretch(1);
        layout->addLayout(bar);
    }

    grid_ = new DataGrid(this);
    grid_->setObjectName(spec_.name);
    grid_->setTitle(spec_.title);
    grid_->setColumns(spec_.columns);
    for (const GridSummary& s : std::as_const(spec_.footer))
        grid_->addFooterSummary(s.field, s.kind, s.format, s.sourceField);
    for (const GridSummary& s : std::as_const(spec_.groupSummaries))
        grid_->addGroupSummary(s.field, s.kind, s.format);
    grid_->setFilterRowVisible(spec_.filterRow);
    grid_->setFilterBoxVisible(spec_.filterBox);
    layout->addWidget(grid_, 1);

    if (spec_.printButton) {
        print_ = new QPushButton(spec_.printCaption, this);
        print_->setObjectName(spec_.printName);
        print_->setAutoDefault(false);
        // This button always asks for a preview.
        connect(print_, &QPushButton::clicked, this, [this] { print(true); });
        layout->addWidget(print_, 0, Qt::AlignRight);
    }
}

// The box is registered under the filter's name. `parameters`, `setFilterValue` and
// `reloadLookups` find it by that name and cast it by the filter's kind, so the two must match.
// Each `runOnChange` hook checks `quiet_` so that values set in code do not query.
QWidget* ListView::buildFilter(const ListFilter& f)
{
    QWidget* box = nullptr;
    switch (f.kind) {
        case ListFilter::Kind::Period: {
            auto* b = new PeriodBox(this);
            if (f.startsEmpty)
                b->setEmptyPeriod();
            else if (f.initial.canConvert<core::Period>())
                b->setPeriod(f.initial.value<core::Period>());
            if (f.runOnChange)
                connect(b, &PeriodBox::changed, this, [this] {
                    if (!quiet_)
                        run();
                });
            box = b;
            break;
        }
        case ListFilter::Kind::Date: {
            // With no valid initial value the box starts at today.
            auto* b = new DateBox(f.initial.isValid() ? f.initial.toDate() : QDate::currentDate(), this);
            if (f.startsEmpty) {
                b->setEmptyAllowed(true);
                b->setEmpty();
            }
            if (f.runOnChange)
                connect(b, &QDateEdit::dateChanged, this, [this] {
                    if (!quiet_)
                        run();
                });
            box = b;
            break;
        }
        case ListFilter::Kind::Text: {
            auto* b = new SafeTextBox(this);
            b->setText(f.initial.toString());
            if (f.runOnChange)
                connect(b, &QLineEdit::editingFinished, this, [this] {
                    if (!quiet_)
                        run();
                });
            if (f.runWhileTyping)
                connect(b, &QLineEdit::textEdited, this, [this] {
                    if (!quiet_)
                        run();
                });
            box = b;
            break;
        }
        case ListFilter::Kind::Lookup: {
            auto* b = new LookupBox(this);
            if (f.runOnChange) {
                connect(b, &LookupBox::picked, this, [this] {
                    if (!quiet_)
                        run();
                });
                connect(b, &LookupBox::pickCleared, this, [this] {
                    if (!quiet_)
                        run();
                });
            }
            box = b;
            break;
        }
        case ListFilter::Kind::Check: {
            auto* b = new QCheckBox(this);
            b->setChecked(f.initial.toBool());
            if (f.runOnChange)
                connect(b, &QCheckBox::toggled, this, [this] {
                    if (!quiet_)
                        run();
                });
            box = b;
            break;
        }
    }
    box->setObjectName(f.name);
    boxes_.insert(f.name, box);
    return box;
}

// A Lookup filter yields the picked row's `f.value` column. It is a null QVariant when nothing is
// picked or the row lacks that column, and `describe` reads that null as "no filter".
QVariantMap ListView::parameters() const
{
    QVariantMap p;
    for (const ListFilter& f : spec_.filters) {
        QWidget* box = boxes_.value(f.name);
        switch (f.kind) {
            case ListFilter::Kind::Period:
                // Period filters fill two parameters, named by the filter's start and end
                // parameter names, rather than one named after the filter.
                static_cast<PeriodBox*>(box)->period().bindTo(p, f.startParam, f.endParam);
                break;
            case ListFilter::Kind::Date:
                p.insert(f.name, static_cast<DateBox*>(box)->value());
                break;
            case ListFilter::Kind::Text:
                p.insert(f.name, static_cast<SafeTextBox*>(box)->text());
                break;
            case ListFilter::Kind::Lookup: {
                const auto row = static_cast<LookupBox*>(box)->row();
                p.insert(f.name, row && row->has(f.value) ? row->value(f.value) : QVariant());
                break;
            }
            case ListFilter::Kind::Check:
                p.insert(f.name, static_cast<QCheckBox*>(box)->isChecked());
                break;
        }
    }
    return p;
}

void ListView::setFilterValue(const QString& name, const QVariant& value)
{
    QWidget* box = boxes_.value(name);
    if (!box)
        return;
    // Suppresses the `runOnChange` runs that each box's change signal would otherwise start.
    quiet_ = true;
    if (auto* b = qobject_cast<PeriodBox*>(box))
        b->setPeriod(value.value<core::Period>());
    else if (auto* b = qobject_cast<DateBox*>(box))
        b->setValue(value.toDate());
    else if (auto* b = qobject_cast<LookupBox*>(box)) {
        const ListFilter* f = nullptr;
        // Takes the last filter spec with this name to learn which column to match. A null value,
        // or a value with no matching row, clears the pick instead.
        for (const ListFilter& x : spec_.filters)
            if (x.name == name)
                f = &x;
        if (!f || value.isNull() || !b->pick(f->value, value))
            b->clearPick();
    } else if (auto* b = qobject_cast<QLineEdit*>(box))
        b->setText(value.toString());
    else if (auto* b = qobject_cast<QCheckBox*>(box))
        b->setChecked(value.toBool());
    quiet_ = false;
}

void ListView::reloadLookups()
{
    if (!context_.hasSession())
        return;
    for (const ListFilter& f : std::as_const(spec_.filters)) {
        if (f.kind != ListFilter::Kind::Lookup || !f.rows)
            continue;
        auto* b = static_cast<LookupBox*>(boxes_.value(f.name));
        // Only Lookup filters with a rows provider are reloaded, and only while a session exists.
        guarded(this, [&] { b->setRows(f.rows(context_.session()), f.display); });
    }
}

bool ListView::run(const QVariantMap& overrides)
{
    if (!context_.hasSession() || !spec_.query)
        return false;
    QVariantMap params = parameters();
    // Overrides are inserted after the filter values, so they replace any parameter of the same
    // name.
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        params.insert(it.key(), it.value());
    for (const ListFilter& f : std::as_const(spec_.filters)) {
        // A period filter whose start parameter is overridden is not checked, because its box
        // value is not used.
        if (f.kind != ListFilter::Kind::Period || overrides.contains(f.startParam))
            continue;
        auto* period = static_cast<PeriodBox*>(boxes_.value(f.name));
        const core::Outcome checked = period->check();
        if (!checked.ok()) {
            // A failed period check shows the refusal and returns before anything is queried or
            // recorded in `shown_`.
            showRefusal(this, *checked.refusal);
            return false;
        }
        // `showEndTimeRule` may change the box. `quiet_` keeps that change from starting a nested
        // run.
        quiet_ = true;
        period->showEndTimeRule();
        quiet_ = false;
    }
    BusyCursor busy;
    rows_ = {};
    const bool ok = guarded(this, [&] {
        const db::Query q = spec_.query(params);
        db::Session& s = context_.session();
        // In paged mode the grid fetches rows itself. The footer source keeps the session by
        // reference and copies of the footer statement and query, to be called later by the grid.
        // Without footer SQL the source is reset. Otherwise all rows are selected once and kept in
        // `rows_`.
        if (spec_.paged) {
            if (!q.footerSql.isEmpty()) {
                const QString footer = db::statement(s, q, q.footerSql);
                grid_->setFooterSource([&s, footer, q] { return s.selectOne(footer, q.params).value_or(db::Row()); });
            } else {
                grid_->setFooterSource({});
            }
            grid_->setQuery(s, db::statement(s, q, q.sql), q.params);
        } else {
            rows_ = db::select(s, q);
            grid_->setRows(rows_);
        }
        // Grouping and expanding come after the data is loaded.
        if (!spec_.groupBy.isEmpty()) {
            grid_->groupBy(spec_.groupBy);
            grid_->expandAll();
        }
    });
    // The parameters and print note are recorded even when `guarded` returns false. `ran` is
    // emitted only when it returns true.
    shown_ = params;
    grid_->setPrintNote(describe(params));
    if (ok)
        Q_EMIT ran();
    return ok;
}

void ListView::clear()
{
    grid_->clear();
    rows_ = {};
    shown_.clear();
    grid_->setPrintNote({});
}

// Only captioned filters with a non-empty text appear, joined as "caption: text". For example, a
// checked "Closed" filter and a text filter "Code" holding "A1" give "Closed: ✓; Code: A1". An
// unchecked check box adds nothing. A Lookup shows the box's current text, and the parameter only
// decides whether it shows at all.
QString ListView::describe(const QVariantMap& params) const
{
    QStringList parts;
    for (const ListFilter& f : spec_.filters) {
        if (f.caption.isEmpty())
            continue;
        QString text;
        switch (f.kind) {
            case ListFilter::Kind::Period:
                if (params.value(f.startParam).isValid() && params.value(f.endParam).isValid())
                    text = core::Period(params.value(f.startParam).toDateTime(), params.value(f.endParam).toDateTime())
                               .text();
                break;
            case ListFilter::Kind::Date:
                if (params.value(f.name).toDate().isValid())
                    text = params.value(f.name).toDate().toString(QStringLiteral("dd.MM.yyyy"));
                break;
            case ListFilter::Kind::Check:
                text = params.value(f.name).toBool() ? QStringLiteral("✓") : QString();
                break;
            case ListFilter::Kind::Lookup: {
                const auto* b = static_cast<LookupBox*>(boxes_.value(f.name));
                text = params.value(f.name).isNull() ? QString() : b->text();
                break;
            }
            case ListFilter::Kind::Text:
                text = params.value(f.name).toString();
                break;
        }
        if (!text.isEmpty())
            parts << f.caption + QStringLiteral(": ") + text;
    }
    return parts.join(QStringLiteral("; "));
}

void ListView::print(bool preview)
{
    // A report is printed only when a template, a printer and a query all exist. The query is
    // rebuilt from `shown_`, so the report follows the last run, not the current filter boxes, and
    // it is empty after `clear`. `preview` is used only by the grid fallback.
    if (!spec_.reportTemplate.isEmpty() && reportPrinter() && spec_.query) {
        ReportRequest r;
        r.owner = window()->objectName();
        r.dataset = spec_.dataset;
        r.reportTemplate = spec_.reportTemplate;
        r.params = shown_;
        r.query = spec_.query(shown_);
        reportPrinter()(window(), r);
        return;
    }
    grid_->print(preview);
}

}  // namespace ui
