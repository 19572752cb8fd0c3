#pragma once

#include "db/query.h"
#include "db/session.h"

#include <QString>

namespace sales {

// What the printed sales invoice reads, by dataset:
//  "fana" the header, "fdetay" its lines, "ftoplam" the totals (fno, Tutar,
//  KdvTutari, Toplam, iskonto), "FADRES" the account's tax office, tax number
//  and address (found by the account's name; none for an unknown account),
//  "kdvayir" the VAT of the lines per rate (fno, Kdv, KDVS) and "sanalyazi"
//  one row: the total in words (`yaziyla`) and the VAT at 8 % (`kdv8`) and
//  18 % (`kdv18`), 0 for a rate the invoice has no line at.
struct SalesInvoicePrint {
    db::Query header;
    db::Query lines;
    db::Query totals;
    db::Query address;
    db::Query vatRates;
    db::RowSet words;
};

class SalesInvoicePrinting {
public:
    explicit SalesInvoicePrinting(db::Session& session) : session_(session) {}

    SalesInvoicePrint datasets(const QString& key);
    // The VAT of the invoice's lines at one rate: Σ (Tutar − Tutar / (1 + rate / 100)).
    double vatAt(const QString& key, double rate);

private:
    db::Session& session_;
};

}  // namespace sales
