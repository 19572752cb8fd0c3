#pragma once

#include "core/outcome.h"
#include "core/period.h"
#include "db/query.h"
#include "db/row.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace reports {
class DatasetRegistry;
}

namespace cashreports {

// The two windows' dataset owners and period datasets. The general window's
// "xxx" and "adisrapor" shadow the report centre's datasets of the same
// names while it prints.
inline constexpr const char* kGeneralOwner = "kasarapor_frm";
inline constexpr const char* kDeskOwner = "kasarapor2_frm";
inline constexpr const char* kGeneralPeriodDataset = "xxx";
inline constexpr const char* kDeskPeriodDataset = "xxxkasa";
inline constexpr const char* kNoDesk = "Kasa Seçimi Yapınız";

// Which book a report reads: every desk of the general book, or the one desk
// of the desk book (bound as :hes).
enum class Scope { General, Desk };

// A dataset of the cash reports: the name the templates read, its statement
// and what it binds (the period as :Bastar and :BitTar, the desk as :hes).
struct CashDataset {
    QString name;
    QString sql;
    bool period = true;
    bool desk = false;
};

// A report: the caption of its option or button, its template and the
// datasets it prepares, in order.
struct CashReport {
    QString caption;
    QString reportTemplate;
    QStringList datasets;
    Scope scope = Scope::General;
};

// The six options of "Kasa Raporları" in their order.
const QList<CashReport>& generalReports();
// The three buttons of "Kasa Raporu": "Detay", "Kasa Genel", "Toplam".
const QList<CashReport>& deskReports();
// Every dataset of both windows.
const QList<CashDataset>& datasetList();
const CashDataset* datasetNamed(const QString& name);
// The report printed with a template (case-insensitive, ".fr3" optional).
const CashReport* reportForTemplate(const QString& templateName);

QString ownerOf(Scope scope);
QString periodDatasetOf(Scope scope);

// The parameters and query of a dataset for a period and a desk.
db::Params parametersFor(const CashDataset& dataset, const core::Period& period, const QString& desk = {});
db::Query queryFor(const CashDataset& dataset, const core::Period& period, const QString& desk = {});

// The desk window needs its desk: "Kasa Seçimi Yapınız" without one.
core::Outcome checkDesk(const QString& desk);

// Defines the datasets of `report` for the period (and desk), closed, and
// fills the window's period dataset (mudytar1, mudytar2). The windows and
// the command line share this.
void defineDatasets(reports::DatasetRegistry& registry, db::Session* session, const CashReport& report,
                    const core::Period& period, const QString& desk = {});
// Fills only the period dataset (a "Listele" without a chosen report).
void definePeriod(reports::DatasetRegistry& registry, Scope scope, const core::Period& period);

// Lets `manager-report` print the nine cash reports by their template names:
// -p Bastar=... -p BitTar=... give the period (the last business day
// otherwise), -p hes=DESK the desk of the desk reports. Installed after the
// report centre's datasets, so that a cash template reads its own
// "adisrapor" and "xxx"; a template of the report centre never sees them.
void addCommandLineDatasets();

}  // namespace cashreports
