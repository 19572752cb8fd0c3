#pragma once

#include "core/outcome.h"
#include "db/query.h"
#include "db/session.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// Stock levels, stock per department and movements, read from the kept
// balances and the ledger. Nothing here writes.
namespace stockreports {

// ---- stock levels against the minimum and the maximum

// Watched stock items (STOKTAKIP "1", not products) whose stock in a
// department is below MIN_MIK: one row per item and department. A stock
// exactly at the minimum is not critical. The main window's dashboard shows
// the same rows.
db::Query criticalStockQuery(const QVariantMap& params = {});
// Watched stock items with a maximum (MAXMIK > 0) whose stock in a department
// is above it. A maximum of 0 means none.
db::Query excessStockQuery(const QVariantMap& params = {});

// ---- "Stok İzleme"

// Per item and department: giren, cikan, zayi, kalan, AFIYAT, kdvsiz (net
// price), KalanKdvsiz (net value of the stock), rows whose stock is not 0.
// A card whose factor BIRIMAGR is 0 cannot be valued: its value is empty.
// The report dataset "stokizlerap".
db::Query departmentStockQuery(const QVariantMap& params = {});
// The same sums per item over all departments.
db::Query allDepartmentsQuery(const QVariantMap& params = {});
// Per item: received and issued quantities with their values, VAT and the
// margin of issues at their recorded price over the current purchase price.
db::Query differenceQuery(const QVariantMap& params = {});

// "Depolar Son Durum": the stock of items (rows) by department (columns).
struct CrossFilter {
    bool all = false;  // "Tümü": every stock item
    QString group;     // "Stok Grubu": the items of that group
    QString item;      // "Stok Adı": that one item
    // Nothing chosen: no rows.
    bool chosen() const { return all || !group.isEmpty() || !item.isEmpty(); }
};

struct CrossRow {
    QString name;     // "Stok Adı"
    QString code;
    QStringList cells;  // one per department: the stock as shown, empty without ledger rows
    QList<std::optional<double>> stock;  // the figures behind the cells
    double total = 0;                    // "Toplam": the sum of the row's cells
    QString price;    // "A.Fiyat"
    QString order;    // "Sipariş": always "0"
    QString barcode;  // "Barkod"
};

struct CrossTable {
    QStringList departments;  // the columns, as Q_DEPARTMENT orders them
    QList<CrossRow> rows;
};

// The text of one cell: "#,##0.00", followed directly by the base unit when
// `withUnit` ("Birimli"): 1250 gr reads "1.250,00gr".
QString crossCellText(double stock, const QString& unit, bool withUnit);

// The departments of the columns: "select * from Q_department order by department".
QStringList departments(db::Session& session);
// Stock groups and item names offered by the filters.
QStringList stockGroups(db::Session& session);
QStringList stockItemNames(db::Session& session);
// The same as rows for the look-up boxes (GRUP, ADI, DEPARTMENT, Islem).
db::RowSet stockGroupRows(db::Session& session);
db::RowSet stockItemRows(db::Session& session);
db::RowSet departmentRows(db::Session& session);
db::RowSet movementKindRows(db::Session& session);

// The table as one grouped statement: a row per item, a column per
// department (d0, d1, ...), NULL where the item has no ledger rows there
// (what the table's speed is measured against).
db::Query crossTableQuery(const QStringList& departments, const CrossFilter& filter);
// Builds the whole table from two statements, whatever the number of items
// and departments: the items, and their kept balances (one row per item and
// department that has ledger rows), put in place by code and department.
// Every value is bound.
CrossTable depotCrossTable(db::Session& session, const CrossFilter& filter, bool withUnit);

// The picture of the card whose barcode is `text` (a clicked cell's text is
// looked up as a barcode); none when no card has it or it has no picture.
QByteArray pictureByBarcode(db::Session& session, const QString& text);

// ---- "Stok Hareketleri"

// The ledger's stock rows of the period (:Bastar, :BitTar on the indexed
// moment `zaman`); each of grup, urun (item name), depo and islem that holds
// a text adds its condition, compared whole; an empty one adds none.
db::Query movementsQuery(const QVariantMap& params);
// That WHERE clause and its parameters, for any list of ledger rows with
// the columns zaman, Grup, StokAdi, department and Islem.
struct MovementFilter {
    QString where;
    db::Params params;
};
MovementFilter movementFilter(const QVariantMap& params);
// The movement kinds present (the kind filter).
QStringList movementKinds(db::Session& session);

// ---- "Stok Ortalamaları"

// The year and the month the window opens on: today's.
struct YearMonth {
    int year = 0;
    int month = 0;
};
YearMonth openingMonth(const QDate& today);

// Per item of group :gp in department :depa, in month :ay of year :yil:
// giren; cikan (issues and waste); aybul (the month); toplam (Σ Tutar);
// gengiren (the receipts' amounts with the deferred-payment surcharge,
// Tutar × (1 + Vade / 100), taken for a row with Giren and not for one
// without); gencikan the same for issues. The dataset "sortalama12".
db::Query monthlyAveragesQuery(const QVariantMap& params);

// ---- "Depolara Göre Stok Giriş Çıkış Toplamları"

// What "Listele" reads: every balance ("Tümü"), or those of one group in one
// department. Neither chosen: refused with "Grup ve Depo Seçiniz"; one of the
// two alone: nothing (a silent refusal). The dataset "depkalan2".
struct TotalsChoice {
    bool all = false;
    QString group;
    QString department;
};
core::Outcome checkTotalsChoice(const TotalsChoice& choice);
db::Query departmentTotalsQuery(const QVariantMap& params);  // all (bool), gg, dd

// ---- "Kullanılan ve Kullanılmayan Stoklar"

db::Query usedItemsQuery(const QVariantMap& params = {});
db::Query recipesUsingQuery(const QVariantMap& params);  // sskodu: the item's code
db::Query unusedItemsQuery(const QVariantMap& params = {});

}  // namespace stockreports
