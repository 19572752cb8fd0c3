#pragma once

#include "core/outcome.h"
#include "db/query.h"
#include "documents/document_profile.h"

#include <QString>
#include <QVariantMap>

namespace documents {

// The invoices of a list window: the headers of the profile's kinds, by
// running number. `branch` is the workstation's branch code (setup.INI line
// 8): "0" lists every branch, any other code only the headers a save stamped
// with that branch name (a header never saved has none). The sales invoices,
// which carry no branch, are listed whole.
db::Query invoicesQuery(DocumentClass documentClass, const QString& branch, const QVariantMap& params = {});

// The kinds offered by the invoice report, and the kind each stands for.
const QStringList& invoiceReportKinds();
// The invoice report: the invoices' lines between the dates `BasTarih` and
// `SonTarih` (line dates), of the account named `HESADI` when given, of the
// kind `tur` (none chosen: nothing) and of the department `Department` when
// given; by account and printed number. The columns of the dataset
// "faturalardetails".
db::Query invoiceReportQuery(const QVariantMap& params);
// The report's check: "Başlangıç ve Bitiş Tarihi Boş Olamaz !!!" without both dates.
core::Outcome checkInvoiceReport(const QVariantMap& params);

// The purchase waybills of the waybill list ("Alış" and "İade Gelen"), by
// running number.
db::Query waybillsQuery(const QVariantMap& params = {});
// The waybill report: the waybills' lines between the dates `BasTarih` and
// `SonTarih` (line dates), of the account `HESNO` when given, of the kind
// `tur` (none chosen: nothing; the choices are those of the invoice report)
// and of the department `Department` when given (else every department); by
// account and printed number. The columns of the dataset "irsaliyerapor".
db::Query waybillReportQuery(const QVariantMap& params);
// The waybill report's check: both dates are needed, "Başlangıç ve Bitiş
// Tarihi Boş Olamaz !!!" when either is missing.
core::Outcome checkWaybillReport(const QVariantMap& params);
// The accounts of the waybill report's look-up: code, name and group by code.
db::Query accountsByCodeQuery(const QVariantMap& params = {});

// The waybills the picker offers to a document of `documentClass`: none of
// whose lines an invoice has taken yet, of the kinds the document may pull.
db::Query waybillsToPullQuery(DocumentClass documentClass, const QVariantMap& params = {});
// The accounts of the report's look-up: name, code and group by name.
db::Query accountsByNameQuery(const QVariantMap& params = {});

}  // namespace documents
