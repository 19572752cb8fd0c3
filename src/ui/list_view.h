#pragma once

#include "db/query.h"
#include "ui/app_context.h"
#include "ui/grid_types.h"

#include <QHash>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;

namespace ui {

class DataGrid;

// One filter of a list: a box above the grid whose value becomes a parameter
// of the list's statement.
struct ListFilter {
    enum class Kind {
        Period,  // a PeriodBox: two parameters, the start and end moments (one business day at first)
        Date,    // a DateBox (today at first): the parameter is a QDate
        Text,    // a SafeTextBox: the parameter is its text
        Lookup,  // a LookupBox over rows: the parameter is the picked row's `value` column (null: none)
        Check,   // a check box: the parameter is a bool
    };
    Kind kind = Kind::Text;
    QString name;     // the box's object name and its parameter's name
    QString caption;  // the label before the box (none when empty)
    QVariant initial;
    // Period: the names of its two parameters.
    QString startParam = QStringLiteral("Bastar");
    QString endParam = QStringLiteral("BitTar");
    // Lookup: the rows offered, the column shown and the column given.
    std::function<db::RowSet(db::Session&)> rows;
    QString display;
    QString value;
    // Changing the box runs the list again at once (no "Listele" needed).
    bool runOnChange = false;
    // Period and date boxes open empty (the user types the period in); an
    // empty date gives an invalid QDate, and the period's checks refuse it.
    bool startsEmpty = false;
    // Text: every key typed runs the list again (a search box).
    bool runWhileTyping = false;
};

// A button after the filters that runs the list with some parameters set
// ("Tümü": the date cleared).
struct ListCommand {
    QString name;
    QString caption;
    QVariantMap overrides;
};

// A list or report window's content, declared once: the filters, the
// service's statement for their parameters, the grid's columns and
// summaries, and how it prints. Screen, printout, .xlsx export and the report
// template all run on the one parameter set the filters give.
struct ListSpec {
    QString name;   // the grid's object name
    QString title;  // the grid's title: printouts and exports
    QList<ListFilter> filters;
    // The statement (and its footer aggregate) for the parameters: a service function.
    std::function<db::Query(const QVariantMap& params)> query;
    // Read in pages as the user scrolls (large results: the statement orders
    // its rows completely; footer figures come from the footer statement).
    bool paged = false;

    QList<GridColumn> columns;
    QList<GridSummary> footer;
    QList<GridSummary> groupSummaries;
    QString groupBy;  // grouped (and expanded) by this column
    bool filterRow = false;
    bool filterBox = false;

    QList<ListCommand> commands;
    bool runButton = false;  // "Listele": runs the statement with the boxes' parameters
    QString runCaption = QStringLiteral("Listele");
    bool printButton = false;
    QString printName = QStringLiteral("yazdir");
    QString printCaption = QStringLiteral("Yazdır");
    // Printing: with a template, the report engine shows it with the list's
    // statement as the report dataset `dataset`; otherwise the grid printout.
    QString dataset;
    QString reportTemplate;
};

// A dataset of a report: a service's statement, or rows the window made
// (a one-row heading, an answer known without asking the database).
struct ReportDataset {
    QString name;
    db::Query query;
    std::optional<db::RowSet> rows;  // given: printed as they are, nothing read
};

// What a list hands to the report printer: the template and its dataset.
struct ReportRequest {
    QString owner;  // the window (its datasets shadow others of the same name)
    QString dataset;
    QString reportTemplate;
    db::Query query;
    QVariantMap params;
    // The main dataset's rows when the window has them already (`query` unused).
    std::optional<db::RowSet> rows;
    // Further datasets of the template (a detail band's, a heading's).
    QList<ReportDataset> more;
};
using ReportPrinter = std::function<void(QWidget* parent, const ReportRequest&)>;
// Installed by the program (the report engine's preview); without one, a
// list with a template prints its grid.
void setReportPrinter(ReportPrinter printer);
// Shows a template with its dataset through the installed printer (a window
// that prints a report outside a list); false when none is installed.
bool printReport(QWidget* parent, const ReportRequest& request);

// The filters, the grid and the buttons of a list, built from its declaration.
class ListView : public QWidget {
    Q_OBJECT
public:
    ListView(AppContext& context, ListSpec spec, QWidget* parent = nullptr);

    const ListSpec& spec() const { return spec_; }
    DataGrid* grid() const { return grid_; }
    QWidget* filterBox(const QString& name) const { return boxes_.value(name); }
    QPushButton* printButton() const { return print_; }
    QPushButton* runButton() const { return run_; }
    QPushButton* commandButton(const QString& name) const { return commands_.value(name); }

    // The parameters the boxes give now.
    QVariantMap parameters() const;
    // The parameters of the rows on show (printouts and exports use these).
    QVariantMap shownParameters() const { return shown_; }
    // The rows on show as read (a chart of the same rows); empty for a paged list.
    const db::RowSet& rows() const { return rows_; }
    // Reads the list for the boxes' parameters, `overrides` replacing some of
    // them (a "Tümü" command clears a date). False when the database refused.
    bool run(const QVariantMap& overrides = {});
    // Puts a value into a filter's box without running the list.
    void setFilterValue(const QString& name, const QVariant& value);
    // Reads the look-up filters' rows again.
    void reloadLookups();
    void clear();
    // Prints (previews) the rows on show: the report template when the list
    // names one, otherwise the grid printout.
    void print(bool preview = true);

Q_SIGNALS:
    void ran();

private:
    QWidget* buildFilter(const ListFilter& f);
    QString describe(const QVariantMap& params) const;

    AppContext& context_;
    ListSpec spec_;
    DataGrid* grid_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* print_ = nullptr;
    QHash<QString, QWidget*> boxes_;
    QHash<QString, QPushButton*> commands_;
    QVariantMap shown_;
    db::RowSet rows_;
    bool quiet_ = false;
};

}  // namespace ui
