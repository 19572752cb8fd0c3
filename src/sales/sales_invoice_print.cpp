/*
 * Prepares what the printed sales invoice reads, all keyed by the invoice number bound as :k. Five
 * statements are only built and returned for the report to run later. The total and the VAT at 8
 * and 18 are read at once through the session to make the one-row "words" dataset, so that dataset
 * reflects the invoice as it is when datasets() is called.
 */
#include "sales/sales_invoice_print.h"

#include "sales/amount_words.h"

#include <cmath>
#include <memory>

namespace sales {

namespace {

// Every statement here takes the single parameter k.
db::Query keyed(const char* sql, const QString& key)
{
    return {QString::fromUtf8(sql), {{QStringLiteral("k"), key}}};
}

}  // namespace

SalesInvoicePrint SalesInvoicePrinting::datasets(const QString& key)
{
    SalesInvoicePrint p;
    p.header = keyed("SELECT * FROM Q_INVOICE WHERE Fno = :k", key);
    p.lines = keyed("SELECT * FROM Q_ITEMS_MOV WHERE fno = :k ORDER BY S_ID", key);
    p.totals = keyed("SELECT Fno AS fno, Tutar, KDVTutar AS KdvTutari, Toplam, iskonto FROM Q_INVOICE WHERE Fno = :k",
                     key);
    // The first card of the name, when two accounts share it.
    p.address = keyed(
        "SELECT c.verda, c.verno, c.adres FROM Q_CUSTOMER c "
        "WHERE c.HESADI = (SELECT i.HESADI FROM Q_INVOICE i WHERE i.Fno = :k) "
        "ORDER BY c.CARIHESAP_ID",
        key);
    // Line amounts include VAT, so the VAT is taken back out. A line of 118 at Kdv 18 gives 118 −
    // 118 / 1.18 = 18.
    p.vatRates = keyed(
        "SELECT fno, Kdv, SUM(Tutar - Tutar / (1.0 + Kdv * 0.01)) AS KDVS FROM Q_ITEMS_MOV "
        "WHERE fno = :k GROUP BY fno, Kdv ORDER BY Kdv",
        key);
    // For an unknown invoice the scalar converts to 0, so the words read "Sifir TL".
    const double total = session_.scalar(QStringLiteral("SELECT Toplam FROM Q_INVOICE WHERE Fno = :k"), {{"k", key}})
                             .toDouble();
    // The row set and its one row share the same column list.
    auto columns = std::make_shared<const db::Columns>(
        QStringList{QStringLiteral("yaziyla"), QStringLiteral("kdv8"), QStringLiteral("kdv18")});
    p.words.columns = columns;
    p.words.rows.emplace_back(columns, QVariantList{amountInWords(total), vatAt(key, 8), vatAt(key, 18)});
    return p;
}

double SalesInvoicePrinting::vatAt(const QString& key, double rate)
{
    const QVariant v = session_.scalar(
        QStringLiteral("SELECT SUM(Tutar - Tutar / (1.0 + Kdv * 0.01)) FROM Q_ITEMS_MOV WHERE fno = :k AND Kdv = :r"),
        {{"k", key}, {"r", rate}});
    // A rate with no lines sums to NULL, which is reported as 0.
    return v.isNull() ? 0.0 : v.toDouble();
}

}  // namespace sales
