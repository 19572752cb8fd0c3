#pragma once

// The stock balances kept by the database (Q_KALANS over Q_STOK_BAKIYE)
// compared with the ledger recomputed: the check every test that writes the
// ledger ends with.

#include "db/session.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cmath>

namespace testsupport {

// Σ Giren, Σ Cikan, Σ Zayi and the remainder per stock item and department,
// from the ledger itself.
inline const char* const kLedgerRecomputed =
    "SELECT m.StokKodu AS StokKodu, m.department AS department, SUM(COALESCE(m.Giren,0)) AS giren, "
    "SUM(COALESCE(m.Cikan,0)) AS cikan, SUM(COALESCE(m.Zayi,0)) AS zayi, "
    "SUM(COALESCE(m.Giren,0)) - SUM(COALESCE(m.Cikan,0)) - SUM(COALESCE(m.Zayi,0)) AS kalan "
    "FROM Q_ITEMS_MOV m JOIN Q_ITEMS i ON i.KODU = m.StokKodu AND i.URUN = 0 "
    "WHERE COALESCE(m.urun,0) = 0 GROUP BY m.StokKodu, m.department";

// "code|department" -> giren, cikan, zayi, kalan.
using Figures = QMap<QString, QList<double>>;

inline Figures figures(db::Session& s, const QString& sql)
{
    Figures out;
    for (const auto& r : s.select(sql))
        out[r.text("StokKodu") + "|" + r.text("department")] = {r.number("giren"), r.number("cikan"), r.number("zayi"),
                                                                r.number("kalan")};
    return out;
}

inline bool sameFigures(const Figures& a, const Figures& b, QString* why)
{
    if (a.keys() != b.keys()) {
        *why = "keys differ: " + QStringList(a.keys()).join(",") + " vs " + QStringList(b.keys()).join(",");
        return false;
    }
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        for (int i = 0; i < 4; ++i)
            if (std::abs(it.value()[i] - b[it.key()][i]) > 1e-6) {
                *why = it.key() + QString(" column %1: %2 vs %3").arg(i).arg(it.value()[i]).arg(b[it.key()][i]);
                return false;
            }
    return true;
}

// True when the running day totals (Q_STOK_GUNLUK) are those of the ledger
// added up day by day: a row for every code and day with non-transfer rows,
// its six totals up to the end of that day and its count of that day's rows.
inline bool dayTotalsMatchLedger(db::Session& s, QString* why)
{
    struct Day {
        QList<double> sums;
        qint64 rows = 0;
    };
    QMap<QString, QMap<QDate, Day>> ledger;
    for (const auto& r : s.select("SELECT StokKodu, tarih, Giren, Cikan, Zayi, Maliyet, Tutar, KdvTutari FROM "
                                  "Q_ITEMS_MOV WHERE Islem <> 'Transfer' AND tarih IS NOT NULL")) {
        Day& d = ledger[r.text("StokKodu")][r.date("tarih")];
        if (d.sums.isEmpty())
            d.sums = QList<double>(6, 0.0);
        const char* columns[] = {"Giren", "Cikan", "Zayi", "Maliyet", "Tutar", "KdvTutari"};
        for (int i = 0; i < 6; ++i)
            d.sums[i] += r.number(columns[i]);
        ++d.rows;
    }
    QMap<QString, Day> expected;  // "code|yyyy-MM-dd"
    for (auto code = ledger.cbegin(); code != ledger.cend(); ++code) {
        QList<double> running(6, 0.0);
        for (auto day = code.value().cbegin(); day != code.value().cend(); ++day) {
            for (int i = 0; i < 6; ++i)
                running[i] += day.value().sums[i];
            expected[code.key() + "|" + day.key().toString(Qt::ISODate)] = {running, day.value().rows};
        }
    }
    QMap<QString, Day> kept;
    for (const auto& r : s.select("SELECT StokKodu, gun, giren, cikan, zayi, maliyet, tutar, kdv, satir FROM "
                                  "Q_STOK_GUNLUK"))
        kept[r.text("StokKodu") + "|" +
             QDate::fromString(QString::number(r.value("gun").toLongLong()), "yyyyMMdd").toString(Qt::ISODate)] = {
            {r.number("giren"), r.number("cikan"), r.number("zayi"), r.number("maliyet"), r.number("tutar"),
             r.number("kdv")},
            r.value("satir").toLongLong()};
    if (kept.keys() != expected.keys()) {
        *why = "day totals: keys differ: " + QStringList(kept.keys()).join(",") + " vs " +
               QStringList(expected.keys()).join(",");
        return false;
    }
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        const Day& want = expected[it.key()];
        if (it.value().rows != want.rows) {
            *why = it.key() + QString(" day rows: %1 vs %2").arg(it.value().rows).arg(want.rows);
            return false;
        }
        for (int i = 0; i < 6; ++i)
            if (std::abs(it.value().sums[i] - want.sums[i]) > 1e-6) {
                *why = it.key() + QString(" day total %1: %2 vs %3").arg(i).arg(it.value().sums[i]).arg(want.sums[i]);
                return false;
            }
    }
    return true;
}

// True when every kept balance and every running day total equals the ledger
// recomputed; `why` names the first difference otherwise.
inline bool balancesMatchLedger(db::Session& s, QString* why)
{
    return sameFigures(figures(s, QStringLiteral("SELECT * FROM Q_KALANS")), figures(s, kLedgerRecomputed), why) &&
           dayTotalsMatchLedger(s, why);
}

}  // namespace testsupport
