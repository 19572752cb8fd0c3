#pragma once

#include "core/outcome.h"
#include "db/query.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace statements {

// The open invoices ("Açık", any kind) dated from `start` to `end`, both days
// included, by date.
db::Query openInvoicesQuery(const QDate& start, const QDate& end);
// "Başlangıç ve Bitiş Tarihi Boş Olamaz" while either day is missing.
core::Outcome checkOpenInvoicePeriod(const QDate& start, const QDate& end);

// The twelve month tabs: their captions ("Ocak" … "Aralık") and the month
// names of the open-invoice view ("OCAK" … "ARALIK").
QStringList monthTabCaptions();
QStringList openInvoiceMonthNames();
// What is due in one month (1..12) of every year, one row per account and
// year, by year and account.
db::Query dueInMonthQuery(int month);

}  // namespace statements
