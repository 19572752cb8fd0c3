/*
 * Builds the queries and the date check behind payment planning. These are the open invoices of a
 * period, the month names of the twelve tabs and the query of what falls due in one month.
 */
#include "statements/payment_plan.h"

namespace statements {

db::Query openInvoicesQuery(const QDate& start, const QDate& end)
{
    // The end day is included whatever the time of its invoices.
    return {QStringLiteral("SELECT * FROM Q_INVOICE WHERE Durum = 'Açık' AND tarih >= :bas AND tarih < :bit "
                           "ORDER BY tarih, Fno"),
            {{"bas", start.startOfDay()}, {"bit", end.addDays(1).startOfDay()}}};
}

core::Outcome checkOpenInvoicePeriod(const QDate& start, const QDate& end)
{
    // A missing start, or both days missing, names "bas"; only a missing end names "bit".
    if (!start.isValid() || !end.isValid())
        return core::Outcome::refused(QStringLiteral("Başlangıç ve Bitiş Tarihi Boş Olamaz"),
                                      start.isValid() ? QStringLiteral("bit") : QStringLiteral("bas"));
    return core::Outcome::done();
}

QStringList monthTabCaptions()
{
    // Index i here is the same month as index i in openInvoiceMonthNames, so tab order and query
    // order must stay aligned.
    return {QStringLiteral("Ocak"),    QStringLiteral("Şubat"),   QStringLiteral("Mart"),  QStringLiteral("Nisan"),
            QStringLiteral("Mayıs"),   QStringLiteral("Haziran"), QStringLiteral("Temmuz"), QStringLiteral("Ağustos"),
            QStringLiteral("Eylül"),   QStringLiteral("Ekim"),    QStringLiteral("Kasım"),  QStringLiteral("Aralık")};
}

QStringList openInvoiceMonthNames()
{
    return {QStringLiteral("OCAK"),    QStringLiteral("SUBAT"),   QStringLiteral("MART"),   QStringLiteral("NISAN"),
            QStringLiteral("MAYIS"),   QStringLiteral("HAZIRAN"), QStringLiteral("TEMMUZ"), QStringLiteral("AGUSTOS"),
            QStringLiteral("EYLUL"),   QStringLiteral("EKIM"),    QStringLiteral("KASIM"),  QStringLiteral("ARALIK")};
}

db::Query dueInMonthQuery(int month)
{
    // value(month - 1) maps 1 to OCAK and 12 to ARALIK; a month outside 1..12 yields a default
    // QString instead of failing.
    return {QStringLiteral("SELECT * FROM Q_INVOICE_OPEN WHERE Ay = :ay ORDER BY yil, HESNO"),
            {{"ay", openInvoiceMonthNames().value(month - 1)}}};
}

}  // namespace statements
