#pragma once

// The stock balances kept by the database (Q_KALANS over Q_STOK_BAKIYE)
// compared with the ledger recomputed: the check every test that writes the
// ledger ends with.

#include "db/session.h"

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

// True when every kept balance equals the ledger recomputed; `why` names the
// first difference otherwise.
inline bool balancesMatchLedger(db::Session& s, QString* why)
{
    return sameFigures(figures(s, QStringLiteral("SELECT * FROM Q_KALANS")), figures(s, kLedgerRecomputed), why);
}

}  // namespace testsupport
