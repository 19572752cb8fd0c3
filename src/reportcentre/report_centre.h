#pragma once

#include "core/period.h"
#include "db/query.h"
#include "db/row.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace reports {
class DatasetRegistry;
class Report;
}  // namespace reports

namespace reportcentre {

// The owner of the report centre's datasets and the name of its period
// dataset (columns mudytar1 and mudytar2, the period as text).
inline constexpr const char* kOwner = "raporlar_frm";
inline constexpr const char* kPeriodDataset = "xxx";

// How a report binds its period.
enum class Binding {
    Period,     // :Bastar and :BitTar, the moments of the date and time boxes
    DatesOnly,  // the start and end dates at midnight
    None,       // no parameters
};

// A report dataset: its query's name in the window, the dataset name the
// templates read, and its statement (":Bastar"/":BitTar" for the period,
// ":xx" for a report's kind, the fixed values in `fixed`).
struct DatasetDef {
    QString query;
    QString name;
    QString sql;
    Binding binding = Binding::Period;
    db::Params fixed;
    bool tokens = false;  // dialect tokens in the statement
};

// A report of the page "Satış Raporları": its radio button's caption, the
// datasets it opens (in order), its template and the kind bound as :xx.
struct ReportDef {
    QString caption;
    QStringList datasets;
    QString reportTemplate;
    Binding binding = Binding::Period;
    QString kind;  // :xx, empty for none
};

// The reports in the order of their radio buttons.
const QList<ReportDef>& reportList();
// Every dataset the report centre exposes: those the reports open and those
// a template opens on demand.
const QList<DatasetDef>& datasetList();
const DatasetDef* datasetNamed(const QString& name);
// The report printed with a template (case-insensitive, ".fr3" optional).
const ReportDef* reportForTemplate(const QString& templateName);

// The parameters a dataset of a report binds for a period typed into the
// boxes (the end-time rule applied): the period, or its dates at midnight,
// and the report's kind.
db::Params parametersFor(const DatasetDef& dataset, const core::Period& period, const QString& kind = {});
db::Query queryFor(const DatasetDef& dataset, const core::Period& period, const QString& kind = {});

// The one row of the period dataset: date + " " + time of each end.
db::RowSet periodRows(const core::Period& period);

// Defines all datasets of the report centre for a period (closed: each is
// read when a template uses it) and fills the period dataset; `report`, when
// given, binds its kind. The window and the command line share this.
void defineDatasets(reports::DatasetRegistry& registry, db::Session* session, const core::Period& period,
                    const ReportDef* report = nullptr);

// The business day that ended last before `now` (a day's period ends at
// 05:59:00 the next morning): the command line's default period.
core::Period lastBusinessDay(const QDateTime& now);

// Lets `manager-report` print every report of the centre by its template
// name: -p Bastar=... -p BitTar=... give the period, the last business day
// otherwise.
void addCommandLineDatasets();

}  // namespace reportcentre
