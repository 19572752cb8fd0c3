/*
 * Fills and works on the shared working list Q_REELZAM_DUMMY for the price windows, and builds the
 * product and sales queries those windows show. PriceIncreaseService::list loads each product with
 * its sales since its last price change. The apply methods compute new prices and sales shares row
 * by row, writeRow stores a grid edit, and confirm copies the priced rows into the Q_REELZAM
 * history and sets the new prices on Q_ITEMS. evaluatePrices instead loads the list with a
 * period's sales and popularity classes. dailySalesMatrix builds the product-by-day grid.
 */
#include "pricing/price_analysis.h"

#include "core/text.h"
#include "db/session.h"
#include "db/values.h"
#include "stockreports/stock_tracking.h"

#include <QSet>
#include <cfloat>
#include <cmath>

namespace pricing {

namespace {

// Sales are the ledger's product rows of the kind "Satış" (urun = 1), the rows
// Q_ITEMS_MOVE_PRODATE adds up per day; the statements write the kind out, as
// the product sales index does, so that the index serves them.

// The working list is one table for every workstation and both windows: a
// listing holds it until its unit of work ends (SQLite lets one writer in).
void holdWorkingList(db::Session& session)
{
    // Only PostgreSQL takes this lock, and it lasts until the surrounding transaction ends, so
    // callers take it inside runTransaction.
    if (session.engine() == db::Engine::Postgres)
        session.execRaw(QStringLiteral("LOCK TABLE Q_REELZAM_DUMMY IN EXCLUSIVE MODE"));
}

// A number column as the rules read it: empty stays empty.
std::optional<double> numberOf(const db::Row& row, const QString& column)
{
    // A NULL gives nullopt rather than 0, so callers test for presence before the value.
    if (row.isNull(column))
        return std::nullopt;
    return row.number(column);
}

// The text of a day row's field as the comment shows it.
QString fieldText(const db::Row& row, const QString& column)
{
    const QVariant v = row.value(column);
    if (v.isNull())
        return {};
    // With 15 significant digits a stored 2.5 reads "2.5" and 3 reads "3", without trailing zeros.
    // A NULL field gives an empty text.
    return QString::number(v.toDouble(), 'g', 15);
}

// The columns a cell of the working grid may change.
const QStringList kEditable{QStringLiteral("SFIYAT"),      QStringLiteral("MALIYET"),    QStringLiteral("yuzde_art"),
                            QStringLiteral("fiyat_art"),   QStringLiteral("yenifiyat"),  QStringLiteral("OrtSatisAdet"),
                            QStringLiteral("ortsattutar"), QStringLiteral("reelzamoran")};
// These columns are written as they come, while the kEditable columns are parsed as numbers first.
const QStringList kEditableTexts{QStringLiteral("ADI"), QStringLiteral("GRUP"), QStringLiteral("CATEGORY")};

}  // namespace

// Examples: 12.344 gives 12.34 and 12.345 gives 12.35; a negative value rounds away from zero, so
// -0.005 gives -0.01.
double roundedPrice(double value)
{
    // The factor lifts a product that lands a hair below a half (1.005 × 100
    // is 100.4999…) back onto it, so halves go away from zero as typed.
    return std::round(value * 100.0 * (1.0 + 4 * DBL_EPSILON)) / 100.0;
}

bool ratioTextAccepted(const QString& text)
{
    // The text must sort after "0" by code point. "0.5", "1" and "5" pass; "", "0" and "-1" fail.
    return !text.isEmpty() && QString::compare(text, QStringLiteral("0"), Qt::CaseSensitive) > 0;
}

void clearWorkingList(db::Session& session)
{
    holdWorkingList(session);
    // Every row is removed, whoever listed it, so the list holds one listing at a time.
    session.exec(QStringLiteral("DELETE FROM Q_REELZAM_DUMMY"));
}

db::Query listingStatement(const QDate& today)
{
    // Each product's last change is its newest history row under its current
    // name (looked up once per product). A product without one takes its
    // sales over all dates, read with everybody's in one pass over the
    // product sales index; one with a change sums its rows from that day to
    // today. The kind is written out so that the index serves the statement.
    const QString since = QStringLiteral(
        "(SELECT SUM(m.%1) FROM Q_ITEMS_MOV m WHERE m.StokKodu = u.KODU AND m.urun = 1 AND m.Islem = 'Satış' "
        "AND m.tarih BETWEEN u.since AND :today)");
    // u looks up each product's since date once, and a totals every code's sales over all dates in
    // one grouped pass. The CASE takes a's totals for a product with no history row, and the
    // correlated sum from since to :today otherwise. COALESCE turns no sales into 0. Example: a
    // product last changed on the 1st, with sales of 2 and 3 after that, lists OrtSatisAdet 5.
    const QString sql =
        QStringLiteral(
            "WITH u AS MATERIALIZED (SELECT p.KODU, p.ADI, p.GRUP, p.CATEGORY, p.SFIYAT, p.MALIYET, "
            "  (SELECT MAX(z.ZamTar) FROM Q_REELZAM z WHERE z.KODU = p.KODU AND z.ADI = p.ADI) AS since "
            "  FROM Q_URUNLER2 p), "
            "a AS MATERIALIZED (SELECT StokKodu, SUM(Cikan) AS q, SUM(Tutar) AS t FROM Q_ITEMS_MOV "
            "  WHERE urun = 1 AND Islem = 'Satış' GROUP BY StokKodu) "
            "INSERT INTO Q_REELZAM_DUMMY (ortsattutar, OrtSatisAdet, KODU, ADI, GRUP, CATEGORY, SFIYAT, "
            "  MALIYET) "
            "SELECT COALESCE(CASE WHEN u.since IS NULL THEN a.t ELSE %1 END, 0), "
            "  COALESCE(CASE WHEN u.since IS NULL THEN a.q ELSE %2 END, 0), "
            "  u.KODU, u.ADI, u.GRUP, u.CATEGORY, u.SFIYAT, u.MALIYET "
            "FROM u LEFT JOIN a ON a.StokKodu = u.KODU")
            .arg(since.arg(QStringLiteral("Tutar")), since.arg(QStringLiteral("Cikan")));
    return {sql, {{QStringLiteral("today"), today}}};
}

db::Query evaluationStatement(const QDate& start, const QDate& end)
{
    // The slices rank the period's day rows best-selling first; a product
    // takes the smallest slice (tenth, 30 %, half) holding one of its rows.
    const QString sql = QStringLiteral(
        "WITH s AS (SELECT StokKodu, SUM(COALESCE(Cikan, 0)) AS q, SUM(COALESCE(Tutar, 0)) AS a "
        "  FROM Q_ITEMS_MOV WHERE urun = 1 AND Islem = 'Satış' "
        "  AND tarih BETWEEN :bas AND :bit GROUP BY StokKodu), "
        "r AS (SELECT StokKodu, ROW_NUMBER() OVER (ORDER BY Cikan DESC, StokKodu, Tarih) AS n "
        "  FROM Q_ITEMS_MOVE_PRODATE WHERE Tarih BETWEEN :bas AND :bit), "
        "c AS (SELECT COUNT(*) AS total FROM r), "
        "b AS (SELECT StokKodu, MIN(n) AS n FROM r GROUP BY StokKodu), "
        "g AS (SELECT COALESCE(SUM(Pax), 0) AS pax FROM Q_CUSTOMER_MOVE WHERE Tarih BETWEEN :bas AND :bit) "
        "INSERT INTO Q_REELZAM_DUMMY (emp, reelzamoran, ortsattutar, OrtSatisAdet, KODU, ADI, GRUP, CATEGORY, "
        "  SFIYAT, MALIYET) "
        "SELECT CASE WHEN COALESCE(s.q, 0) = 0 OR b.n IS NULL THEN 'Düşük' "
        "            WHEN b.n <= (c.total * 10 + 99) / 100 THEN 'Yüksek' "
        "            WHEN b.n <= (c.total * 30 + 99) / 100 THEN 'Orta' "
        "            WHEN b.n <= (c.total * 50 + 99) / 100 THEN 'Seyrek' ELSE 'Düşük' END, "
        "  CASE WHEN COALESCE(s.q, 0) = 0 OR g.pax = 0 THEN 0 ELSE s.q / g.pax END, "
        "  COALESCE(s.a, 0), COALESCE(s.q, 0), u.KODU, u.ADI, u.GRUP, u.CATEGORY, u.SFIYAT, u.MALIYET "
        "FROM Q_URUNLER2 u LEFT JOIN s ON s.StokKodu = u.KODU LEFT JOIN b ON b.StokKodu = u.KODU "
        "CROSS JOIN c CROSS JOIN g");
    // Both bounds are inclusive in every part of the statement.
    return {sql, {{QStringLiteral("bas"), start}, {QStringLiteral("bit"), end}}};
}

int PriceIncreaseService::list(const QDate& today)
{
    // Clearing and refilling run inside a single runTransaction call, and the lock taken by
    // clearWorkingList lasts through the insert.
    const int written = db::runTransaction(session_, [&] {
        clearWorkingList(session_);
        // Each product's last change is its newest history row under its
        // current name; its sales run from that day to today, or over all
        // dates when it has none. One pass over the sales of the listed codes.
        const db::Query q = listingStatement(today);
        return session_.exec(q.sql, q.params);
    });
    // listedDay_ is set after the transaction; confirm later stamps the history rows' ZamTar with
    // it.
    listedDay_ = today;
    return written;
}

core::Outcome PriceIncreaseService::checkRule(const std::optional<QString>& ratioText) const
{
    // The ratio is checked only when one is passed. The list must have been fetched through this
    // service in every case.
    if (ratioText && !ratioTextAccepted(*ratioText))
        return core::Outcome::refused(QStringLiteral("Zam Oranı Hatalı"), QStringLiteral("oran"));
    if (!listed())
        return core::Outcome::refused(QStringLiteral("Önce Ekrana Getirmelisiniz"));
    return core::Outcome::done();
}

void PriceIncreaseService::applyPercentage(IncreaseBase base, const QString& ratioText)
{
    // A ratio that does not parse counts as 0, which gives new prices equal to the base. The ratio
    // is a fraction: 0.10 on a base of 20.00 gives yenifiyat 22.00 and fiyat_art 2.00.
    const double ratio = core::parseStoredNumber(ratioText).value_or(0.0);
    // Both base columns are selected below, so either choice reads from the same row set.
    const QString column = base == IncreaseBase::SalePrice ? QStringLiteral("SFIYAT") : QStringLiteral("MALIYET");
    db::runTransaction(session_, [&] {
        db::Statement write(session_, QStringLiteral("UPDATE Q_REELZAM_DUMMY SET yenifiyat = :y, fiyat_art = :f, "
                                                     "yuzde_art = :r WHERE Z_ID = :id"));
        for (const db::Row& row : session_.select(QStringLiteral("SELECT Z_ID, SFIYAT, MALIYET FROM Q_REELZAM_DUMMY "
                                                                 "ORDER BY ADI, Z_ID"))) {
            const double b = row.number(column);
            const double price = b * ratio + b;
            write.exec({{QStringLiteral("y"), roundedPrice(price)},
                        {QStringLiteral("f"), roundedPrice(price - b)},
                        {QStringLiteral("r"), ratio},
                        {QStringLiteral("id"), row.value(QStringLiteral("Z_ID"))}});
        }
        // applyShares makes its own runTransaction call from inside this one, after every price is
        // written.
        applyShares();
    });
}

void PriceIncreaseService::applyManual()
{
    db::runTransaction(session_, [&] {
        db::Statement write(session_, QStringLiteral("UPDATE Q_REELZAM_DUMMY SET yenifiyat = :y, fiyat_art = :f, "
                                                     "yuzde_art = :r WHERE Z_ID = :id"));
        for (const db::Row& row : session_.select(QStringLiteral("SELECT Z_ID, SFIYAT, fiyat_art, yuzde_art "
                                                                 "FROM Q_REELZAM_DUMMY ORDER BY ADI, Z_ID"))) {
            const double sale = row.number(QStringLiteral("SFIYAT"));
            const std::optional<double> amount = numberOf(row, QStringLiteral("fiyat_art"));
            const std::optional<double> percent = numberOf(row, QStringLiteral("yuzde_art"));
            double price = 0, increase = 0, ratio = 0;
            // A typed amount wins over a percentage; a row with neither, or with both at zero, is
            // left unchanged. Example: SFIYAT 20 with fiyat_art 5 gives yenifiyat 25 and yuzde_art
            // roundedPrice(5/25) = 0.2. With yuzde_art 0.1 and no amount, it gives yenifiyat 22
            // and fiyat_art 2.
            if (amount && *amount != 0) {
                // The typed increase as a share of the new price.
                price = sale + *amount;
                ratio = roundedPrice(price != 0 ? *amount / price : 0);
                increase = price - sale;
            } else if (percent && *percent != 0) {
                price = sale * *percent + sale;
                increase = price - sale;
                ratio = *percent;  // the typed percentage stays
            } else {
                continue;
            }
            write.exec({{QStringLiteral("y"), roundedPrice(price)},
                        {QStringLiteral("f"), roundedPrice(increase)},
                        {QStringLiteral("r"), ratio},
                        {QStringLiteral("id"), row.value(QStringLiteral("Z_ID"))}});
        }
        applyShares();
    });
}

void PriceIncreaseService::applyShares()
{
    db::runTransaction(session_, [&] {
        // All sales, added per product: grouped, the product sales index answers.
        const double total = session_
                                 .scalar(QStringLiteral("SELECT SUM(t) FROM (SELECT SUM(Tutar) AS t FROM Q_ITEMS_MOV "
                                                        "WHERE urun = 1 AND Islem = 'Satış' GROUP BY StokKodu) a"))
                                 .toDouble();
        db::Statement write(session_, QStringLiteral("UPDATE Q_REELZAM_DUMMY SET reelzamoran = :r WHERE Z_ID = :id"));
        for (const db::Row& row : session_.select(QStringLiteral("SELECT Z_ID, ortsattutar FROM Q_REELZAM_DUMMY"))) {
            const double share = total != 0 ? roundedPrice(row.number(QStringLiteral("ortsattutar")) / total) : 0.0;
            write.exec({{QStringLiteral("r"), share}, {QStringLiteral("id"), row.value(QStringLiteral("Z_ID"))}});
        }
    });
}

int PriceIncreaseService::confirm(const QString& user)
{
    return db::runTransaction(session_, [&] {
        // The lock is taken before reading, so the history insert and the item update both see the
        // same list.
        holdWorkingList(session_);
        // Rows whose new price is missing or zero are neither copied nor applied.
        const QString priced = QStringLiteral("yenifiyat IS NOT NULL AND yenifiyat <> 0");
        // The returned count is the number of history rows written. ZamTar is the listing day and
        // emp is the confirming user.
        const int rows = session_.exec(
            QStringLiteral("INSERT INTO Q_REELZAM (reelzamoran, yenifiyat, fiyat_art, yuzde_art, emp, ZamTar, "
                           "ortsattutar, OrtSatisAdet, KODU, ADI, GRUP, CATEGORY, SFIYAT, MALIYET) "
                           "SELECT reelzamoran, yenifiyat, fiyat_art, yuzde_art, :emp, :day, ortsattutar, "
                           "OrtSatisAdet, KODU, ADI, GRUP, CATEGORY, SFIYAT, MALIYET FROM Q_REELZAM_DUMMY WHERE ") +
                priced + QStringLiteral(" ORDER BY ADI, Z_ID"),
            {{QStringLiteral("emp"), user}, {QStringLiteral("day"), listedDay_}});
        // A code listed twice takes the prices of its last row in list order.
        const QString last = QStringLiteral("FROM Q_REELZAM_DUMMY d WHERE d.KODU = Q_ITEMS.KODU AND d.") + priced +
                             QStringLiteral(" ORDER BY d.ADI DESC, d.Z_ID DESC LIMIT 1");
        // MINFIYAT receives the row's old sale price, so the item keeps its previous price next to
        // the new one. Only items whose code has a priced row are touched.
        session_.exec(QStringLiteral("UPDATE Q_ITEMS SET SFIYAT = (SELECT d.yenifiyat ") + last +
                      QStringLiteral("), MINFIYAT = (SELECT d.SFIYAT ") + last +
                      QStringLiteral(") WHERE KODU IN (SELECT KODU FROM Q_REELZAM_DUMMY WHERE ") + priced +
                      QStringLiteral(")"));
        return rows;
    });
}

core::Outcome PriceIncreaseService::writeRow(const db::Row& row, const QStringList& changed)
{
    // Only names found in kEditable or kEditableTexts, compared without case, become SET clauses.
    // The column name is taken from those lists, not from the caller, and any other changed name
    // is ignored.
    QStringList sets;
    db::Params params{{QStringLiteral("id"), row.value(QStringLiteral("Z_ID"))}};
    for (const QString& field : changed) {
        const auto match = [&](const QStringList& list) {
            for (const QString& c : list)
                if (c.compare(field, Qt::CaseInsensitive) == 0)
                    return c;
            return QString();
        };
        if (const QString c = match(kEditable); !c.isEmpty()) {
            const QVariant v = row.value(c);
            QVariant bound;
            // A blank number cell is stored as NULL. Otherwise the text must parse as a signed
            // number, or the whole write is refused, naming the column, before anything is
            // written.
            if (!v.isNull() && !v.toString().trimmed().isEmpty()) {
                const std::optional<double> n = core::parseSignedNumber(v.toString());
                if (!n)
                    return core::Outcome::refused(QStringLiteral("Geçersiz Sayı: %1").arg(v.toString()), c);
                bound = *n;
            }
            sets << QStringLiteral("%1 = :%1").arg(c);
            params.insert(c, bound);
        } else if (const QString t = match(kEditableTexts); !t.isEmpty()) {
            sets << QStringLiteral("%1 = :%1").arg(t);
            params.insert(t, row.value(t));
        }
    }
    // A change with nothing to set still reports done.
    if (sets.isEmpty())
        return core::Outcome::done();
    db::runTransaction(session_, [&] {
        session_.exec(QStringLiteral("UPDATE Q_REELZAM_DUMMY SET %1 WHERE Z_ID = :id").arg(sets.join(", ")), params);
    });
    return core::Outcome::done();
}

int evaluatePrices(db::Session& session, const QDate& start, const QDate& end)
{
    // The list is cleared and refilled in one transaction, and the insert's row count is returned.
    return db::runTransaction(session, [&] {
        clearWorkingList(session);
        const db::Query q = evaluationStatement(start, end);
        return session.exec(q.sql, q.params);
    });
}

db::Query productMovementsQuery(const QVariantMap& params)
{
    const stockreports::MovementFilter f = stockreports::movementFilter(params);
    // The same filter text and parameters serve the row query and the totals query; the totals
    // query returns its row count under the StokAdi alias.
    return {QStringLiteral("SELECT * FROM Q_Urun_Sorgula %1 ORDER BY zaman, S_ID").arg(f.where), f.params,
            QStringLiteral("SELECT SUM(Adet) AS Adet, SUM(Cikan) AS Cikan, SUM(Maliyet) AS Maliyet, "
                           "SUM(Giren) AS Giren, SUM(Tutar) AS Tutar, COUNT(*) AS StokAdi FROM Q_Urun_Sorgula %1")
                .arg(f.where)};
}

db::Query productWasteQuery(const QVariantMap& params)
{
    // Each day at midnight, without checks.
    return {QStringLiteral("SELECT * FROM Q_Items_zayi WHERE tarih BETWEEN :mudy AND :sel ORDER BY tarih, S_ID"),
            {{QStringLiteral("mudy"), params.value(QStringLiteral("mudy")).toDate()},
             {QStringLiteral("sel"), params.value(QStringLiteral("sel")).toDate()}},
            QStringLiteral("SELECT SUM(Maliyet) AS Maliyet, SUM(Tutar) AS Tutar FROM Q_Items_zayi "
                           "WHERE tarih BETWEEN :mudy AND :sel")};
}

db::RowSet productGroupRows(db::Session& session)
{
    // Only groups with Stok = 0 are listed, in order of their name.
    return session.select(QStringLiteral("SELECT * FROM Q_grups WHERE Stok = 0 ORDER BY grup"));
}

db::RowSet productNameRows(db::Session& session)
{
    return session.select(QStringLiteral("SELECT * FROM Q_Urunlers ORDER BY ADI"));
}

QString salesComment(const db::Row& dayRow)
{
    // A NULL figure shows as nothing after its label. Example: cikan 2 and Fiyat 12.5 read
    // "Adet:..2" and "Fiyat:.12.5".
    return QStringLiteral("Ürün Adı:..") + dayRow.text(QStringLiteral("ADI")) + QStringLiteral("   Adet:..") +
           fieldText(dayRow, QStringLiteral("cikan")) + QStringLiteral("   Maliyet") +
           fieldText(dayRow, QStringLiteral("Maliyet")) + QStringLiteral("   Fiyat:.") +
           fieldText(dayRow, QStringLiteral("Fiyat")) + QStringLiteral("   Toplam:") +
           fieldText(dayRow, QStringLiteral("Tutar"));
}

db::Query matrixStatement(const QDate& start, const QDate& end, const QString& group)
{
    // The end date is exclusive here, matching the days dailySalesMatrix lays out. Sorting by ADI,
    // tarih and then StokKodu decides which row of a name and day comes first.
    QString sql = QStringLiteral(
        "SELECT StokKodu, ADI, tarih, cikan, Maliyet, Fiyat, Tutar FROM Q_ITEMS_DAY "
        "WHERE tarih >= :bas AND tarih < :bit");
    db::Params params{{QStringLiteral("bas"), start}, {QStringLiteral("bit"), end}};
    if (!group.isEmpty()) {
        // The group is matched through product names in Q_URUNLER, the same names the matrix rows
        // are built from.
        sql += QStringLiteral(" AND ADI IN (SELECT ADI FROM Q_URUNLER WHERE GRUP = :g)");
        params.insert(QStringLiteral("g"), group);
    }
    sql += QStringLiteral(" ORDER BY ADI, tarih, StokKodu");
    return {sql, params};
}

SalesMatrix dailySalesMatrix(db::Session& session, const QDate& start, const QDate& end, const QString& group)
{
    SalesMatrix m;
    const db::Params byGroup{{QStringLiteral("g"), group}};
    const db::RowSet products =
        group.isEmpty() ? session.select(QStringLiteral("SELECT ADI FROM Q_URUNLER WHERE ADI IS NOT NULL "
                                                        "ORDER BY GRUP, ADI"))
                        : session.select(QStringLiteral("SELECT ADI FROM Q_URUNLER WHERE GRUP = :g AND ADI IS NOT NULL "
                                                        "ORDER BY ADI"),
                                         byGroup);
    QHash<QString, QList<int>> rowsOf;  // a name listed twice fills both rows
    for (const db::Row& p : products) {
        // Each name maps to every row index it takes, so a duplicated name receives the same cells
        // in each of its rows.
        rowsOf[p.text(QStringLiteral("ADI"))].append(int(m.products.size()));
        m.products << p.text(QStringLiteral("ADI"));
    }
    // Days run from start up to, but not including, end: start on the 1st and end on the 4th give
    // three columns. An end on or before start gives no columns and an empty matrix.
    for (QDate d = start; d.isValid() && d < end; d = d.addDays(1))
        m.days << d;
    if (m.products.isEmpty() || m.days.isEmpty())
        return m;

    const db::Query q = matrixStatement(start, end, group);
    // The key is the name and the Julian day number; the first row met in the statement's order
    // wins.
    QSet<QPair<QString, qint64>> seen;  // the first row of a name and day decides
    for (const db::Row& r : session.select(q.sql, q.params)) {
        const QString name = r.text(QStringLiteral("ADI"));
        const QDate day = r.date(QStringLiteral("tarih"));
        if (seen.contains({name, day.toJulianDay()}))
            continue;
        // The pair is marked as seen before the checks below, so a first row with a quantity of 0
        // or less blocks later rows of that name and day.
        seen.insert({name, day.toJulianDay()});
        const auto rows = rowsOf.constFind(name);
        if (rows == rowsOf.constEnd() || r.number(QStringLiteral("cikan")) <= 0)
            continue;
        // The column is the day's 0-based offset from start, matching m.days; display adds one for
        // the name column.
        const int column = int(start.daysTo(day));
        const SalesCell cell{r.number(QStringLiteral("cikan")), salesComment(r)};
        for (int row : *rows)
            m.cells.insert({row, column}, cell);
    }
    return m;
}

}  // namespace pricing
