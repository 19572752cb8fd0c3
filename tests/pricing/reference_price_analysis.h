/*
 * Rebuild the price windows' results one product at a time, with each product's sums fetched by
 * its own statements, so the tests can compare the set-based pricing services against them.
 * listLineByLine and evaluateLineByLine each empty Q_REELZAM_DUMMY and refill it inside one
 * transaction, one insert per product in name order. matrixCellByCell writes nothing: it fills a
 * SalesMatrix in memory with one query per product and day. Both list routines overwrite the same
 * working table, so a test must read the service's rows before calling one of them.
 */
#pragma once

// The price windows' per-product algorithms, one statement per product (and
// per cell of the matrix), kept as the references the set-based services are
// measured and checked against.
#include "db/session.h"
#include "db/values.h"
#include "pricing/price_analysis.h"

#include <cmath>

namespace reference {

// `limit`: only the first products (a benchmark times a sample of them).
inline void listLineByLine(db::Session& s, const QDate& today, int limit = -1)
{
    // The delete and every insert below are committed together at the end, so the working list is
    // replaced as a whole.
    db::Transaction tx(s);
    s.exec("DELETE FROM Q_REELZAM_DUMMY");
    for (const db::Row& p : s.select("SELECT * FROM Q_URUNLER2 ORDER BY ADI")) {
        // The check runs before the decrement. With limit 3 the first three products see 3, 2 and
        // 1, and the fourth sees 0 and stops. The default -1 only moves further below zero, so
        // every product is listed.
        if (limit-- == 0)
            break;
        const QString code = p.text("KODU");
        QVariant since;
        // Changes come newest first, and only one recorded under the product's current name
        // counts. With changes only under other names, since stays null and the product's sales
        // are summed over all dates.
        for (const db::Row& z : s.select("SELECT * FROM Q_REELZAM WHERE KODU = :k ORDER BY ZamTar DESC", {{"k", code}}))
            if (z.text("ADI") == p.text("ADI")) {
                since = z.value("ZamTar");
                break;
            }
        // A null since sums every movement of the product. Otherwise only days from the change up
        // to today count, both ends included: with a change on 15.11 and today 19.11, a sale on
        // 20.11 is left out.
        const auto sums =
            since.isNull()
                ? s.selectOne("SELECT SUM(Cikan) AS q, SUM(Tutar) AS t FROM Q_ITEMS_MOVE_PRODATE WHERE StokKodu = :k",
                              {{"k", code}})
                : s.selectOne(
                      "SELECT SUM(Cikan) AS q, SUM(Tutar) AS t FROM Q_ITEMS_MOVE_PRODATE "
                      "WHERE StokKodu = :k AND Tarih BETWEEN :a AND :b",
                      {{"k", code}, {"a", db::fromDb(since)}, {"b", today}});
        s.exec(
            "INSERT INTO Q_REELZAM_DUMMY (ortsattutar, OrtSatisAdet, KODU, ADI, GRUP, CATEGORY, SFIYAT, MALIYET) "
            "VALUES (:t, :q, :k, :a, :g, :c, :s, :m)",
            {{"t", sums->number("t")},
             {"q", sums->number("q")},
             {"k", code},
             {"a", p.value("ADI")},
             {"g", p.value("GRUP")},
             {"c", p.value("CATEGORY")},
             {"s", p.value("SFIYAT")},
             {"m", p.value("MALIYET")}});
    }
    tx.commit();
}

inline void evaluateLineByLine(db::Session& s, const QDate& start, const QDate& end, int limit = -1)
{
    db::Transaction tx(s);
    s.exec("DELETE FROM Q_REELZAM_DUMMY");
    // Both bounds are inclusive through BETWEEN. Each product copies these parameters and adds its
    // own code as k.
    const db::Params period{{"a", start}, {"b", end}};
    for (const db::Row& p : s.select("SELECT * FROM Q_URUNLER2 ORDER BY ADI")) {
        if (limit-- == 0)
            break;
        const QString code = p.text("KODU");
        db::Params byCode = period;
        byCode.insert("k", code);
        const auto sums = s.selectOne(
            "SELECT SUM(Cikan) AS q, SUM(Tutar) AS t FROM Q_ITEMS_MOVE_PRODATE "
            "WHERE StokKodu = :k AND Tarih BETWEEN :a AND :b",
            byCode);
        const double q = sums->number("q");
        // These defaults stay for a product with no quantity in the period: class Düşük and ratio
        // 0, with no ranking or guest query run.
        QString kind = QString::fromUtf8("Düşük");
        double ratio = 0;
        if (q != 0) {
            // The guest total for the period is the same for every product, but it is read again
            // inside the loop.
            const double pax =
                s.scalar("SELECT SUM(Pax) FROM Q_CUSTOMER_MOVE WHERE Tarih BETWEEN :a AND :b", period).toDouble();
            // Ranking runs over movement rows, not products, so a product with several rows in the
            // period takes several places. The tie-breaking columns make the order fixed.
            const db::RowSet rows = s.select(
                "SELECT StokKodu FROM Q_ITEMS_MOVE_PRODATE WHERE Tarih BETWEEN :a AND :b "
                "ORDER BY Cikan DESC, StokKodu, Tarih",
                period);
            // Slices are tried widest first, and a later match overwrites an earlier one, so the
            // narrowest slice holding the product wins. With 20 rows the top 10, 6 and 2 are
            // taken, so row 1 ends Yüksek, row 5 Orta, row 8 Seyrek, and row 12 stays Düşük.
            const QList<std::pair<int, const char*>> slices{{50, "Seyrek"}, {30, "Orta"}, {10, "Yüksek"}};
            for (const auto& [percent, name] : slices) {
                // Rounding up keeps at least one row in each slice once any row exists: 7 rows at
                // 10 percent give ceil(0.7) = 1.
                const int take = int(std::ceil(rows.size() * percent / 100.0));
                for (int i = 0; i < take && i < rows.size(); ++i)
                    if (rows[i].text("StokKodu") == code) {
                        kind = QString::fromUtf8(name);
                        break;
                    }
            }
            // Without guests the ratio is 0, but the class found above is kept.
            ratio = pax != 0 ? q / pax : 0;
        }
        s.exec(
            "INSERT INTO Q_REELZAM_DUMMY (emp, reelzamoran, ortsattutar, OrtSatisAdet, KODU, ADI, GRUP, CATEGORY, "
            "SFIYAT, MALIYET) VALUES (:e, :r, :t, :q, :k, :a, :g, :c, :s, :m)",
            {{"e", kind},
             {"r", ratio},
             {"t", sums->number("t")},
             {"q", q},
             {"k", code},
             {"a", p.value("ADI")},
             {"g", p.value("GRUP")},
             {"c", p.value("CATEGORY")},
             {"s", p.value("SFIYAT")},
             {"m", p.value("MALIYET")}});
    }
    tx.commit();
}

// The matrix cell by cell: one statement per product and day.
inline pricing::SalesMatrix matrixCellByCell(db::Session& s, const QDate& start, const QDate& end, const QString& group,
                                             int limit = -1)
{
    pricing::SalesMatrix m;
    // An empty group lists every product ordered by group, then name. A named group is bound as a
    // parameter and ordered by name only.
    const db::RowSet products = group.isEmpty()
                                    ? s.select("SELECT * FROM Q_URUNLER ORDER BY GRUP, ADI")
                                    : s.select("SELECT * FROM Q_URUNLER WHERE GRUP = :g ORDER BY ADI", {{"g", group}});
    // Products without a name get no row in the matrix.
    for (const db::Row& p : products)
        if (!p.isNull("ADI") && limit-- != 0)
            m.products << p.text("ADI");
    // Days run from start up to but not including end, so start equal to end gives no columns.
    for (QDate d = start; d < end; d = d.addDays(1))
        m.days << d;
    for (int p = 0; p < m.products.size(); ++p)
        for (int d = 0; d < m.days.size(); ++d) {
            // When several items share a name on one day, only the first by stock code is read.
            const auto row = s.selectOne("SELECT * FROM Q_ITEMS_DAY WHERE ADI = :a AND tarih = :t ORDER BY StokKodu",
                                         {{"a", m.products[p]}, {"t", m.days[d]}});
            // A missing row, or a quantity of zero or less, leaves the cell absent. Cells are
            // keyed by (product index, day index).
            if (row && row->number("cikan") > 0)
                m.cells.insert({p, d}, {row->number("cikan"), pricing::salesComment(*row)});
        }
    return m;
}

}  // namespace reference
