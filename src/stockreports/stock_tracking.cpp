/*
 * Builds the read-only statements of the stock reports, plus one table assembled in memory. Most
 * functions only return a db::Query made of SQL text and bound parameters, some with a second
 * totals statement; braced expressions such as {ROUND(x, 6)} and {MONTH(x)} stay in the text as
 * written. Two helpers produce conditions shared by more than one statement: crossItemCondition
 * for the "Depolar Son Durum" item filter and movementFilter for the ledger filter.
 * depotCrossTable reads rows itself through two cursors and joins their results by hash look-ups
 * on code and department. The look-up lists come from small selects reduced to unique texts.
 */
#include "stockreports/stock_tracking.h"

#include "core/display_format.h"
#include "core/text.h"

#include <QDateTime>
#include <QHash>

namespace stockreports {

namespace {

// One row per watched stock item and department from the kept balances. An
// item is its code: when several watched non-product cards share a code (a
// stock card and a semi-finished good, say), the oldest of them names the
// item, so that each balance is one row. The figures are rounded as Q_KALANS
// rounds them, so that a stock exactly at a limit is not beyond it whatever
// float residue adding and removing rows left.
QString levelStatement(const QString& extraCard, const QString& condition)
{
    // %1 narrows the cards that may name a code, and %2 filters the joined rows. Example: watched
    // cards with URUN_ID 12 and 40 both coded A give MIN 12, so card 12 supplies ADI, AFIYAT, GRUP
    // and the limits, and each department's balance of A yields one row.
    return QStringLiteral(
               "SELECT b.StokKodu AS StokKodu, i.ADI AS ADI, i.AFIYAT AS AFIYAT, i.GRUP AS GRUP, "
               "b.department AS department, i.AMBMIKTAR AS AMBMIKTAR, i.MIN_MIK AS MIN_MIK, i.MAXMIK AS MAXMIK, "
               "{ROUND(b.giren, 6)} AS giren, {ROUND(b.cikan, 6)} AS cikan, {ROUND(b.zayi, 6)} AS zayi, "
               "{ROUND(b.giren - b.cikan - b.zayi, 6)} AS kalan "
               "FROM Q_STOK_BAKIYE b "
               "JOIN (SELECT KODU, MIN(URUN_ID) AS URUN_ID FROM Q_ITEMS "
               "      WHERE COALESCE(URUN, 0) = 0 AND STOKTAKIP = '1'%1 GROUP BY KODU) c ON c.KODU = b.StokKodu "
               "JOIN Q_ITEMS i ON i.URUN_ID = c.URUN_ID "
               "WHERE %2 "
               "ORDER BY b.department, i.GRUP, i.ADI, b.StokKodu")
        .arg(extraCard, condition);
}

// The card's net price divisor.
const char* const kNet = "(1. + COALESCE(i.KDV, 0) * 0.01)";

}  // namespace

db::Query criticalStockQuery(const QVariantMap&)
{
    // The comparison is strict: MIN_MIK 5 with kalan 5 gives no row, while kalan 4.999999 does.
    return {levelStatement({}, QStringLiteral("i.MIN_MIK > {ROUND(b.giren - b.cikan - b.zayi, 6)}")), {}, {}, true};
}

db::Query excessStockQuery(const QVariantMap&)
{
    // The maximum is required twice: inside the card choice, so that a code's naming card is
    // picked among cards with a maximum, and again outside. Example: MAXMIK 100 with kalan 100
    // gives no row, while 100.5 does.
    return {levelStatement(QStringLiteral(" AND MAXMIK > 0"),
                           QStringLiteral("i.MAXMIK > 0 AND i.MAXMIK < {ROUND(b.giren - b.cikan - b.zayi, 6)}")),
            {},
            {},
            true};
}

db::Query departmentStockQuery(const QVariantMap&)
{
    // kNet divides out the card's VAT rate: KDV 18 gives 1.18, so AFIYAT 118 gives kdvsiz 100, and
    // a missing KDV makes the divisor 1. KalanKdvsiz first turns the stock into priced units:
    // kalan 2400 with BIRIMAGR 1000 and AFIYAT 118 gives 2.4 × 118 / 1.18 = 240.
    return {QStringLiteral("SELECT k.StokKodu AS StokKodu, k.ADI AS ADI, k.AFIYAT AS AFIYAT, k.GRUP AS GRUP, "
                           "k.department AS department, k.giren AS giren, k.cikan AS cikan, k.zayi AS zayi, "
                           "k.kalan AS kalan, k.AMBMIKTAR AS Birim, "
                           "i.AFIYAT / %1 AS kdvsiz, "
                           "(k.kalan / NULLIF(i.BIRIMAGR, 0) * i.AFIYAT) / %1 AS KalanKdvsiz "
                           "FROM Q_KALANS k JOIN Q_ITEMS i ON i.KODU = k.StokKodu AND COALESCE(i.URUN, 0) = 0 "
                           "WHERE k.kalan <> 0 "
                           "ORDER BY k.department, k.GRUP, k.ADI, k.StokKodu")
                .arg(QLatin1String(kNet)),
            {}};
}

db::Query allDepartmentsQuery(const QVariantMap&)
{
    // Every department of an item is summed before the test. Stock of 5 in one department and −5
    // in another nets to 0, so the item is left out, and the rounding keeps float residue from
    // keeping it in.
    return {QStringLiteral("SELECT b.StokKodu AS StokKodu, i.ADI AS ADI, i.AFIYAT AS AFIYAT, i.GRUP AS GRUP, "
                           "i.AMBMIKTAR AS Birim, "
                           "{ROUND(SUM(b.giren), 6)} AS giren, {ROUND(SUM(b.cikan), 6)} AS cikan, "
                           "{ROUND(SUM(b.zayi), 6)} AS zayi, {ROUND(SUM(b.giren - b.cikan - b.zayi), 6)} AS kalan "
                           "FROM Q_STOK_BAKIYE b JOIN Q_ITEMS i ON i.KODU = b.StokKodu AND COALESCE(i.URUN, 0) = 0 "
                           "GROUP BY b.StokKodu, i.ADI, i.AFIYAT, i.GRUP, i.AMBMIKTAR "
                           "HAVING {ROUND(SUM(b.giren - b.cikan - b.zayi), 6)} <> 0 "
                           "ORDER BY i.ADI, b.StokKodu"),
            {},
            {},
            true};
}

// Example: 2000 base units issued with BIRIMAGR 1000 at a recorded Fiyat of 150, with AFIYAT 118
// and KDV 18, give cm 300 and cc 236. So CikanKdvsiz is 300 / 1.18 ≈ 254.24 and FARK is (300 −
// 236) / 1.18 ≈ 54.24. Receipts work alike: gm 1180 splits into GirenKdvsiz 1000 and Girenkdv 180.
db::Query differenceQuery(const QVariantMap&)
{
    // The sums per item first, the figures derived from them after: VAT is
    // the card's rate, one per item.
    return {QStringLiteral(
                "SELECT s.StokKodu AS StokKodu, s.Grup AS Grup, s.StokAdi AS StokAdi, s.AFIYAT AS AFIYAT, "
                "s.Birim AS Birim, s.giren AS giren, s.gm AS GirenMaliyet, s.gm - s.gm / s.net AS Girenkdv, "
                "s.gm / s.net AS GirenKdvsiz, s.cikan AS cikan, s.cm AS CikanMaliyet, "
                "s.cm - s.cm / s.net AS cikankdv, s.cm / s.net AS CikanKdvsiz, "
                "s.cm / s.net - s.cc / s.net AS FARK, s.giren - (s.cikan + s.zayi) AS kalan, "
                "(s.giren - (s.cikan + s.zayi)) / s.f * s.AFIYAT AS KalanMaliyet, "
                "(s.giren - (s.cikan + s.zayi)) / s.f * s.AFIYAT / s.net AS KalanKdvsiz "
                "FROM (SELECT m.StokKodu AS StokKodu, m.Grup AS Grup, m.StokAdi AS StokAdi, i.AFIYAT AS AFIYAT, "
                "      i.AMBMIKTAR AS Birim, NULLIF(i.BIRIMAGR, 0) AS f, %1 AS net, "
                "      SUM(COALESCE(m.Giren, 0)) AS giren, "
                "      SUM(COALESCE(m.Giren, 0) / NULLIF(i.BIRIMAGR, 0) * COALESCE(m.afiyat, 0)) AS gm, "
                "      SUM(COALESCE(m.Cikan, 0)) AS cikan, "
                "      SUM(COALESCE(m.Cikan, 0) / NULLIF(i.BIRIMAGR, 0) * COALESCE(m.Fiyat, 0)) AS cm, "
                "      SUM(COALESCE(m.Cikan, 0) / NULLIF(i.BIRIMAGR, 0) * COALESCE(i.AFIYAT, 0)) AS cc, "
                "      SUM(COALESCE(m.Zayi, 0)) AS zayi "
                "      FROM Q_ITEMS_MOV m JOIN Q_ITEMS i ON i.KODU = m.StokKodu AND COALESCE(i.URUN, 0) = 0 "
                "      WHERE COALESCE(m.urun, 0) = 0 "
                "      GROUP BY m.StokKodu, m.Grup, m.StokAdi, i.AFIYAT, i.AMBMIKTAR, i.BIRIMAGR, i.KDV) s "
                "ORDER BY s.StokAdi, s.StokKodu")
                .arg(QLatin1String(kNet)),
            {}};
}

QString crossCellText(double stock, const QString& unit, bool withUnit)
{
    // An empty view appends nothing, so without withUnit the text is the number alone.
    return core::formatNumber(stock, QStringLiteral("#,##0.00"), withUnit ? QStringView(unit) : QStringView());
}

namespace {

// The items a "Depolar Son Durum" filter takes, as a condition on Q_STOCKS s.
std::pair<QString, db::Params> crossItemCondition(const CrossFilter& filter)
{
    // All wins over an item name, which wins over a group. With nothing chosen, the last branch
    // compares GRUP with an empty text; depotCrossTable returns before reaching that case.
    if (filter.all)
        return {QStringLiteral("1 = 1"), {}};
    if (!filter.item.isEmpty())
        return {QStringLiteral("s.ADI = :adi"), {{QStringLiteral("adi"), filter.item}}};
    return {QStringLiteral("s.GRUP = :grup"), {{QStringLiteral("grup"), filter.group}}};
}

QStringList texts(const db::RowSet& rows, const QString& column)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.text(column);
    // removeDuplicates keeps each first occurrence, so the statement's ordering survives.
    out.removeDuplicates();
    return out;
}

}  // namespace

db::RowSet departmentRows(db::Session& session)
{
    return session.select(QStringLiteral("select DEPARTMENT from Q_department order by department"));
}

db::RowSet stockGroupRows(db::Session& session)
{
    return session.select(QStringLiteral("select DISTINCT GRUP from Q_Grups where Stok = 1 order by grup"));
}

db::RowSet stockItemRows(db::Session& session)
{
    return session.select(QStringLiteral("select DISTINCT ADI from Q_STOCK_LIST order by ADI"));
}

db::RowSet movementKindRows(db::Session& session)
{
    return session.select(QStringLiteral("select Islem from Q_ISLEM_TYPES order by Islem"));
}

QStringList departments(db::Session& session)
{
    return texts(departmentRows(session), QStringLiteral("DEPARTMENT"));
}

QStringList stockGroups(db::Session& session)
{
    return texts(stockGroupRows(session), QStringLiteral("GRUP"));
}

QStringList stockItemNames(db::Session& session)
{
    return texts(stockItemRows(session), QStringLiteral("ADI"));
}

db::Query crossTableQuery(const QStringList& departments, const CrossFilter& filter)
{
    // Item parameters come first, then one per department. Example: departments D1 and D2 add
    // columns d0 and d1, with :d0 bound to D1 and :d1 to D2. An empty list adds no columns, and
    // the statement lists the items alone.
    const auto [where, itemParams] = crossItemCondition(filter);
    db::Params params = itemParams;
    // One row per item, one column per department: the item's balance there,
    // NULL when it has none (an empty cell). Department names are bound.
    QStringList cells;
    for (int c = 0; c < departments.size(); ++c) {
        cells << QStringLiteral("SUM(CASE WHEN b.department = :d%1 THEN {ROUND(b.giren - b.cikan - b.zayi, 6)} END) "
                                "AS d%1")
                     .arg(c);
        params.insert(QStringLiteral("d%1").arg(c), departments[c]);
    }
    // The LEFT JOIN keeps items with no ledger rows, whose cells are all NULL, and the grouping
    // folds each item's balance rows into one row.
    return {QStringLiteral("SELECT s.ADI AS ADI, s.KODU AS KODU, s.AFIYAT AS AFIYAT, s.BARKOD AS BARKOD, "
                           "s.AMBMIKTAR AS AMBMIKTAR%1 "
                           "FROM Q_STOCKS s LEFT JOIN Q_STOK_BAKIYE b ON b.StokKodu = s.KODU "
                           "WHERE %2 GROUP BY s.ADI, s.KODU, s.AFIYAT, s.BARKOD, s.AMBMIKTAR ORDER BY s.ADI, s.KODU")
                .arg(cells.isEmpty() ? QString() : QStringLiteral(", ") + cells.join(QStringLiteral(", ")), where),
            params,
            {},
            true};
}

CrossTable depotCrossTable(db::Session& session, const CrossFilter& filter, bool withUnit)
{
    CrossTable table;
    // The columns are read even when nothing is chosen, so an empty filter still gives the
    // department headers, with no rows.
    table.departments = departments(session);
    if (!filter.chosen())
        return table;
    const auto [where, params] = crossItemCondition(filter);
    const qsizetype width = table.departments.size();
    // departments() has already removed duplicate names, so each name maps to exactly one column
    // index.
    QHash<QString, qsizetype> column;
    for (qsizetype c = 0; c < width; ++c)
        column.insert(table.departments[c], c);

    // The items in the table's order; a code may name more than one card.
    const QString money = QStringLiteral("#,##0.00");
    QStringList units;
    QHash<QString, QList<int>> rowsOfCode;
    db::Cursor item = session.cursor(QStringLiteral("SELECT s.ADI, s.KODU, s.AFIYAT, s.BARKOD, s.AMBMIKTAR "
                                                    "FROM Q_STOCKS s WHERE %1 ORDER BY s.ADI, s.KODU")
                                         .arg(where),
                                     params);
    while (item.next()) {
        CrossRow row;
        row.name = item.value(0).toString();
        row.code = item.value(1).toString();
        row.price = core::formatNumber(item.value(2).toDouble(), money);
        row.order = QStringLiteral("0");
        row.barcode = item.value(3).toString();
        // Every row starts with width empty texts and width empty figures, filled only where a
        // balance arrives.
        row.cells = QStringList(width);
        row.stock = QList<std::optional<double>>(width);
        // A code shared by two cards lists both row indices, and each balance of that code is
        // written into both rows.
        rowsOfCode[row.code].append(int(table.rows.size()));
        // units runs parallel to table.rows and is read by index r when the cells are formatted.
        units << item.value(4).toString();
        table.rows << std::move(row);
    }

    // The kept balances of those items, rounded to six decimals as the
    // ledger reports round them: one row per item and department with ledger
    // rows, put in place by code and department rather than pivoted by the
    // engine (a condition per department and balance row cost more than
    // reading the rows). The rounding is done here: the engine's own rounding
    // of a double goes through a decimal text and took a third of the read.
    const QString balances = QStringLiteral("SELECT b.StokKodu, b.department, b.giren - b.cikan - b.zayi "
                                            "FROM Q_STOK_BAKIYE b");
    // With "Tümü" all balances are read; otherwise the same item condition and parameters restrict
    // them to the filter's codes.
    db::Cursor balance = session.cursor(
        filter.all ? balances
                   : balances + QStringLiteral(" WHERE b.StokKodu IN (SELECT s.KODU FROM Q_STOCKS s WHERE %1)").arg(where),
        params);
    while (balance.next()) {
        const auto rows = rowsOfCode.constFind(balance.value(0).toString());
        const auto c = column.constFind(balance.value(1).toString());
        // Balances of items outside the filter, or of departments missing from Q_department, are
        // dropped.
        if (rows == rowsOfCode.cend() || c == column.cend())
            continue;
        const double stock = core::roundTo(balance.value(2).toDouble(), 6);
        for (int r : *rows)
            table.rows[r].stock[*c] = stock;
    }

    for (int r = 0; r < table.rows.size(); ++r) {
        CrossRow& row = table.rows[r];
        for (int c = 0; c < width; ++c) {
            // Only a missing figure leaves a cell empty. A balance that rounds to 0 is still
            // formatted and adds 0 to the total.
            if (!row.stock[c])
                continue;
            row.cells[c] = crossCellText(*row.stock[c], units[r], withUnit);
            // The total adds the rounded figures, not the cell texts.
            row.total += *row.stock[c];
        }
    }
    return table;
}

QByteArray pictureByBarcode(db::Session& session, const QString& text)
{
    if (text.isEmpty())
        return {};
    const auto row = session.selectOne(QStringLiteral("select resim from Q_Items where BARKOD = :b"), {{"b", text}});
    if (!row || row->isNull(QStringLiteral("resim")))
        return {};
    return row->value(QStringLiteral("resim")).toByteArray();
}

MovementFilter movementFilter(const QVariantMap& params)
{
    QString where = QStringLiteral("WHERE zaman BETWEEN :Bastar AND :BitTar");
    db::Params bound{{"Bastar", params.value(QStringLiteral("Bastar"))},
                     {"BitTar", params.value(QStringLiteral("BitTar"))}};
    const QList<std::pair<const char*, const char*>> filters{
        {"grup", "Grup"}, {"urun", "StokAdi"}, {"depo", "department"}, {"islem", "Islem"}};
    // Each parameter's own name is reused as its bind name. Example: grup set to İçecek with the
    // others empty gives WHERE zaman BETWEEN :Bastar AND :BitTar AND Grup = :grup.
    for (const auto& [name, column] : filters) {
        const QString value = params.value(QLatin1String(name)).toString();
        if (value.isEmpty())
            continue;
        where += QStringLiteral(" AND %1 = :%2").arg(QLatin1String(column), QLatin1String(name));
        bound.insert(QLatin1String(name), value);
    }
    return {where, bound};
}

db::Query movementsQuery(const QVariantMap& params)
{
    const MovementFilter f = movementFilter(params);
    // The totals statement shares the WHERE clause and the parameters, so its Cikan sum covers
    // exactly the listed rows.
    return {QStringLiteral("SELECT * FROM Q_Stok_Sorgula %1 ORDER BY zaman, S_ID").arg(f.where), f.params,
            QStringLiteral("SELECT SUM(Cikan) AS Cikan FROM Q_Stok_Sorgula %1").arg(f.where)};
}

QStringList movementKinds(db::Session& session)
{
    return texts(movementKindRows(session), QStringLiteral("Islem"));
}

YearMonth openingMonth(const QDate& today)
{
    return {today.year(), today.month()};
}

db::Query monthlyAveragesQuery(const QVariantMap& params)
{
    // The month as a range of the indexed date, not a function of each row.
    const QDate first(params.value(QStringLiteral("yil")).toInt(), params.value(QStringLiteral("ay")).toInt(), 1);
    const QDateTime from(first.isValid() ? first : QDate(2000, 1, 1), QTime(0, 0));
    const QDateTime to = first.isValid() ? QDateTime(first.addMonths(1), QTime(0, 0)) : from;
    // The factor is close to 1 for a row with Giren and exactly 0 for a row without: Giren 5 gives
    // 5 / 5.00000000001, while Giren 0 gives 0 / 0.00000000001 = 0.
    const QString receipt = QStringLiteral("(COALESCE(m.Giren, 0) / (COALESCE(m.Giren, 0) + 0.00000000001))");
    const QString issue = QStringLiteral("(COALESCE(m.Cikan, 0) / (COALESCE(m.Cikan, 0) + 0.00000000001))");
    // Tutar 100 with Vade 2 gives 102; a missing Vade leaves Tutar as it is.
    const QString amount = QStringLiteral("(COALESCE(m.Tutar, 0) * (1 + COALESCE(m.Vade, 0) * 0.01))");
    // Only one month is read, so aybul is the same in every row, and grouping by it keeps the
    // month as a column. The group filter is on the card's GRUP through the join.
    return {QStringLiteral("SELECT m.StokKodu AS StokKodu, m.StokAdi AS StokAdi, m.Olcu AS Olcu, "
                           "SUM(COALESCE(m.Giren, 0)) AS giren, "
                           "SUM(COALESCE(m.Cikan, 0) + COALESCE(m.Zayi, 0)) AS cikan, "
                           "{MONTH(m.tarih)} AS aybul, SUM(COALESCE(m.Tutar, 0)) AS toplam, "
                           "SUM(%1 * %2) AS gengiren, SUM(%1 * %3) AS gencikan "
                           "FROM Q_Items_mov m JOIN Q_ITEMS i ON m.StokKodu = i.KODU "
                           "WHERE m.department = :depa AND i.GRUP = :gp AND m.tarih >= :ilk AND m.tarih < :son "
                           "GROUP BY m.StokKodu, {MONTH(m.tarih)}, m.StokAdi, m.Olcu "
                           "ORDER BY m.StokKodu, aybul")
                .arg(amount, receipt, issue),
            {{"depa", params.value(QStringLiteral("depa")).toString()},
             {"gp", params.value(QStringLiteral("gp")).toString()},
             {"ilk", from},
             {"son", to}},
            {},
            true};
}

core::Outcome checkTotalsChoice(const TotalsChoice& choice)
{
    // Tümü is accepted whatever the two boxes hold.
    if (choice.all)
        return core::Outcome::done();
    if (choice.group.isEmpty() && choice.department.isEmpty())
        return core::Outcome::refused(QStringLiteral("Grup ve Depo Seçiniz"));
    // Exactly one box filled is refused without a message.
    if (choice.group.isEmpty() || choice.department.isEmpty())
        return core::Outcome::refused(core::Refusal::silent());
    return core::Outcome::done();
}

db::Query departmentTotalsQuery(const QVariantMap& params)
{
    // With all set, no parameter is bound and gg and dd are ignored.
    if (params.value(QStringLiteral("all")).toBool())
        return {QStringLiteral("select * from Q_KALANS order by grup, department, ADI"), {}};
    return {QStringLiteral("select * from Q_KALANS WHERE GRUP = :gg and department = :dd order by grup, department, ADI"),
            {{"gg", params.value(QStringLiteral("gg")).toString()},
             {"dd", params.value(QStringLiteral("dd")).toString()}}};
}

db::Query usedItemsQuery(const QVariantMap&)
{
    return {QStringLiteral("SELECT StokAdi, StokKodu FROM Q_ITEMS_DETAY GROUP BY StokAdi, StokKodu ORDER BY StokAdi"),
            {}};
}

db::Query recipesUsingQuery(const QVariantMap& params)
{
    // The join is written in the WHERE clause: each detail row of item :sskodu is paired with the
    // card whose KODU equals its ReceteKodu.
    return {QStringLiteral("SELECT ReceteKodu, Grup, Miktar, KODU, ADI FROM Q_ITEMS_DETAY, Q_ITEMS "
                           "WHERE (Q_ITEMS_DETAY.ReceteKodu = Q_ITEMS.KODU) AND (Q_ITEMS_DETAY.StokKodu = :sskodu) "
                           "ORDER BY ReceteKodu"),
            {{"sskodu", params.value(QStringLiteral("sskodu")).toString()}}};
}

db::Query unusedItemsQuery(const QVariantMap&)
{
    return {QStringLiteral("select * from Q_recete_kullanilmayan order by GRUP, ADI"), {}};
}

}  // namespace stockreports
