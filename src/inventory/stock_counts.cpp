/*
 * Runs the department stock count. buildSheet fills the single working sheet, Q_ITEMS_INVENTORY,
 * from balances, period movements and the previous count. fill and saveCount write the counted
 * quantities. approve copies the sheet into Q_ITEMS_INVENTORY_ALL under a new count number, sends
 * the differences to the ledger through LedgerWriter and sends the unchanged rows to Q_ITEMS_RE;
 * cancelLastCount undoes the newest of these. The table holds one sheet at a time, identified by
 * its lowest C_ID, so fill and approve first lock the table and then check that the caller's sheet
 * is still the current one. approvePending posts the separate Q_ITEMS_INVENTORY2 entries straight
 * to the ledger.
 */
#include "inventory/stock_counts.h"

#include "core/period.h"
#include "core/text.h"
#include "db/values.h"
#include "inventory/ledger_writer.h"
#include "inventory/moment_number.h"

#include <cmath>

namespace inventory {

namespace {

// The groups of a category: each group name counts for the category of its
// first row (stock groups first), as every category view reads it.
const QString kCategoryGroups = QStringLiteral(
    "SELECT g.GRUP FROM Q_GRUPS g WHERE (SELECT g2.CATEGORY FROM Q_GRUPS g2 WHERE g2.GRUP = g.GRUP "
    "ORDER BY g2.STOK DESC, g2.GRUP_ID LIMIT 1) = :cat");

// A number rounded to two decimals when it is at most 999 (as core::roundedWhenSmall).
QString roundedWhenSmall(const QString& x)
{
    // The expression is pasted three times, so it must be self-contained; the parentheses keep
    // operator precedence when it is compared or rounded. The braces are left for
    // session_.dialect().expand, which every statement built with this goes through. Example:
    // 2.08333 becomes 2.08, while 1500.123 stays unrounded.
    return QStringLiteral("CASE WHEN (%1) <= 999 THEN {ROUND(%1, 2)} ELSE (%1) END").arg(x);
}

// The answer when the sheet a caller holds has been replaced or emptied, or when a sheet row no
// longer exists.
core::Outcome noSheet()
{
    return core::Outcome::refused(core::Refusal::information(kCountCaption, QStringLiteral("Önce Sayım Oluşturunuz")));
}

}  // namespace

// The sheet stores Birim, the purchase-unit factor, as text; a blank factor reads as NULL rather
// than failing the cast.
db::Query StockCountService::sheetQuery(const QVariantMap&)
{
    // The factor is kept as text: it is read as the number it is.
    return {QStringLiteral("SELECT C_ID, tarih, Saat, StokKodu, StokAdi, Grup, department, Olcu, "
                           "CAST(NULLIF(TRIM(Birim), '') AS DOUBLE PRECISION) AS Birim, AMBMIKTAR, devreden, Giren, "
                           "Cikan, Zayi, kalan, Olcusay, birimsay, toplam, emp FROM Q_ITEMS_INVENTORY ORDER BY C_ID"),
            {}};
}

db::Query StockCountService::approvedQuery(const QVariantMap&)
{
    return {QStringLiteral("SELECT * FROM Q_ITEMS_INVENTORY_ALL ORDER BY tarih, Saat, C_ID"), {}};
}

db::RowSet StockCountService::departments()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_DEPARTMENT ORDER BY DEPO_ID"));
}

db::RowSet StockCountService::categories()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_CATEGORY ORDER BY CATEGORY_ID"));
}

db::RowSet StockCountService::items()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_STOKLIST ORDER BY ADI, KODU"));
}

// The newest approved count for this department and category, or nullopt when there is none. Only
// the first eight characters of Saat are parsed; a time that does not match HH:mm:ss yields an
// invalid QTime.
std::optional<LastCount> StockCountService::lastCount(const QString& department, const QString& category)
{
    // By the count's real date and time: its number is day-first text.
    const auto row = session_.selectOne(
        QStringLiteral("SELECT tarih, Saat, sayimno FROM Q_ITEMS_INVENTORY_ALL WHERE KATEGORY = :kate AND "
                       "department = :dpa ORDER BY tarih DESC, Saat DESC, C_ID DESC LIMIT 1"),
        {{"kate", category}, {"dpa", department}});
    if (!row)
        return std::nullopt;
    return LastCount{row->text("sayimno"), row->date("tarih"),
                     QTime::fromString(row->text("Saat").left(8), QStringLiteral("HH:mm:ss"))};
}

// Only has effect inside a transaction; the Postgres table lock is held until that transaction
// ends, so a concurrent build, fill or approval waits.
void StockCountService::lockSheet()
{
    // SQLite lets one writer in at a time already (transactions begin IMMEDIATE).
    if (session_.engine() == db::Engine::Postgres)
        session_.execRaw(QStringLiteral("LOCK TABLE Q_ITEMS_INVENTORY IN EXCLUSIVE MODE"));
}

// Returns 0 on an empty table, because the MIN of no rows is NULL and reads as 0.
qint64 StockCountService::currentSheet()
{
    return session_.scalar(QStringLiteral("SELECT MIN(C_ID) FROM Q_ITEMS_INVENTORY")).toLongLong();
}

// A sheet id of 0 or below never matches, so an empty table is never current.
bool StockCountService::isCurrent(qint64 sheet)
{
    return sheet > 0 && currentSheet() == sheet;
}

// The period, department and category are checked before anything is written; a refusal leaves the
// existing sheet untouched.
core::Outcome StockCountService::buildSheet(const SheetRequest& r)
{
    const core::Outcome dates = core::Period::check(r.startDay, r.endDay);
    if (!dates.ok())
        return dates;
    if (r.department.isEmpty())
        return core::Outcome::refused(
            core::Refusal::information(kCountCaption, QStringLiteral("Department Seçilmedi"), "department"));
    if (r.category.isEmpty())
        return core::Outcome::refused(
            core::Refusal::information(kCountCaption, QStringLiteral("Kategori Seçilmedi"), "category"));
    const core::Period period = core::Period::fromBoxes(r.startDay, r.startTime, r.endDay, r.endTime);
    const bool oneItem = !r.itemCode.isEmpty();

    db::Params p = period.params();
    p.insert("dep", r.department);
    p.insert("cat", r.category);
    if (oneItem)
        p.insert("kod", r.itemCode);
    const QDateTime now = QDateTime::currentDateTime();
    p.insert("day", now.date());
    p.insert("time", db::timeText(now.time()));
    p.insert("emp", r.user);

    // The stock on hand: the kept balances, or the ledger up to a moment.
    QString balance;
    // With stockAt, the balance is summed from the ledger up to that moment. Otherwise it comes
    // from the kept Q_STOK_BAKIYE balances. Rows with a non-zero urun are excluded either way.
    if (r.stockAt) {
        p.insert("stockAt", *r.stockAt);
        balance = QStringLiteral(
            "SELECT m.StokKodu AS k, {ROUND(SUM(COALESCE(m.Giren, 0)) - SUM(COALESCE(m.Cikan, 0)) - "
            "SUM(COALESCE(m.Zayi, 0)), 6)} AS kalan FROM Q_ITEMS_MOV m WHERE m.department = :dep AND "
            "COALESCE(m.urun, 0) = 0 AND m.zaman <= :stockAt GROUP BY m.StokKodu");
    } else {
        balance = QStringLiteral(
            "SELECT b.StokKodu AS k, {ROUND(b.giren - b.cikan - b.zayi, 6)} AS kalan FROM Q_STOK_BAKIYE b "
            "WHERE b.department = :dep");
    }
    // The period's movements of the category's rows.
    const QString movements =
        "SELECT m.StokKodu AS k, SUM(COALESCE(m.Giren, 0)) AS giren, SUM(COALESCE(m.Cikan, 0)) AS cikan, "
        "SUM(COALESCE(m.Zayi, 0)) AS zayi FROM Q_ITEMS_MOV m WHERE m.department = :dep AND "
        "COALESCE(m.urun, 0) = 0 AND m.zaman BETWEEN :Bastar AND :BitTar AND m.Grup IN (" +
        kCategoryGroups + ")" + (oneItem ? QStringLiteral(" AND m.StokKodu = :kod") : QString()) +
        " GROUP BY m.StokKodu";
    // What the previous count of the department counted.
    const QString previous = QStringLiteral(
        "SELECT a.StokKodu AS k, a.kalan AS kalan FROM Q_ITEMS_INVENTORY_ALL a JOIN (SELECT StokKodu, MAX(C_ID) AS c "
        "FROM Q_ITEMS_INVENTORY_ALL WHERE department = :dep GROUP BY StokKodu) x ON x.c = a.C_ID");
    // The sheet is joined to the balance with an inner join, so only items that have a balance in
    // the department get a row. Movements and the previous count are left joins that default to 0.
    // On the sheet, AMBMIKTAR holds the item's BIRIM, Birim holds the factor BIRIMAGR, and Olcu
    // holds the item's AMBMIKTAR. For example, kalan 24 with factor 6 gives a toplam of the text
    // of 4 followed by ':.. ' and the unit. A factor of 0 gives '0'. Olcusay and birimsay start
    // NULL.
    const QString items = oneItem ? QStringLiteral("i.KODU = :kod") : "i.GRUP IN (" + kCategoryGroups + ")";
    const QString insert =
        "INSERT INTO Q_ITEMS_INVENTORY (tarih, Saat, emp, AMBMIKTAR, StokKodu, StokAdi, Grup, department, Olcu, "
        "Birim, Giren, Cikan, Zayi, kalan, devreden, toplam, Olcusay, birimsay) "
        "SELECT CAST(:day AS {DATETIME}), :time, :emp, i.BIRIM, i.KODU, i.ADI, i.GRUP, :dep, i.AMBMIKTAR, "
        "i.BIRIMAGR, COALESCE(p.giren, 0), COALESCE(p.cikan, 0), COALESCE(p.zayi, 0), s.kalan, "
        "COALESCE(d.kalan, 0), CASE WHEN COALESCE(i.BIRIMAGR, 0) = 0 THEN '0' ELSE "
        "{NUMTEXT(s.kalan / i.BIRIMAGR)} || ':.. ' || COALESCE(i.BIRIM, '') END, "
        "CAST(NULL AS DOUBLE PRECISION), CAST(NULL AS DOUBLE PRECISION) "
        "FROM Q_ITEMS i JOIN (" +
        balance + ") s ON s.k = i.KODU LEFT JOIN (" + movements + ") p ON p.k = i.KODU LEFT JOIN (" + previous +
        ") d ON d.k = i.KODU WHERE COALESCE(i.URUN, 0) = 0 AND " + items + " ORDER BY i.ADI, i.KODU";
    // The category is bound only where the statement names it.
    if (oneItem && !insert.contains(QStringLiteral(":cat")))
        p.remove("cat");

    // The DELETE empties the whole table, whatever department the old sheet was for, so every open
    // sheet is replaced. The returned lowest C_ID is the new sheet's id, or 0 when no item
    // matched.
    const qint64 first = db::runTransaction(session_, [&] {
        lockSheet();
        session_.exec(QStringLiteral("DELETE FROM Q_ITEMS_INVENTORY"));
        session_.exec(session_.dialect().expand(insert), p);
        return currentSheet();
    });
    return core::Outcome::done(first);
}

// Touches every sheet row. Fill::Auto overwrites every counted quantity with kalan; the other mode
// keeps the typed Olcusay and fills only the blanks. The purchase-unit count is counted / factor;
// a blank or 0 factor gives 0. Example: counted 25, factor 12 gives 2.08, and toplam becomes the
// text of 2.08 plus ':.. ' and the unit.
core::Outcome StockCountService::fill(qint64 sheet, Fill mode)
{
    const QString counted = mode == Fill::Auto ? QStringLiteral("kalan") : QStringLiteral("COALESCE(Olcusay, kalan)");
    const QString factor = QStringLiteral("CAST(NULLIF(TRIM(Birim), '') AS DOUBLE PRECISION)");
    const QString purchase = "COALESCE(" + roundedWhenSmall(counted + " / NULLIF(" + factor + ", 0)") + ", 0)";
    const QString statement = "UPDATE Q_ITEMS_INVENTORY SET Olcusay = " + counted + ", birimsay = " + purchase +
                              ", toplam = {NUMTEXT(" + purchase + ")} || ':.. ' || COALESCE(AMBMIKTAR, '')";
    return db::runTransaction(session_, [&] {
        lockSheet();
        if (!isCurrent(sheet))
            return noSheet();
        session_.exec(session_.dialect().expand(statement));
        return core::Outcome::done(sheet);
    });
}

// Derives the other side of a count pair from the side the user changed. With purchaseChanged,
// base = purchase × factor, so 2.5 at factor 12 gives 30; an empty purchase clears base. Otherwise
// purchase = base / factor, and a factor of 0 gives 0. When both are empty, purchase is cleared.
CountedPair StockCountService::counted(double factor, const CountedPair& typed, bool purchaseChanged)
{
    CountedPair out = typed;
    if (purchaseChanged) {
        out.base =
            typed.purchase ? std::optional<double>(core::roundedWhenSmall(*typed.purchase * factor)) : std::nullopt;
    } else if (typed.base) {
        out.purchase = factor != 0 ? core::roundedWhenSmall(*typed.base / factor) : 0.0;
    } else {
        out.purchase = std::nullopt;
    }
    return out;
}

// Checks only that the row exists, not that its sheet is current. A Birim that does not parse
// counts as factor 0.
core::Outcome StockCountService::saveCount(qint64 rowId, const CountedPair& typed, bool purchaseChanged)
{
    return db::runTransaction(session_, [&] {
        const auto row =
            session_.selectOne(QStringLiteral("SELECT Birim FROM Q_ITEMS_INVENTORY WHERE C_ID = :id"), {{"id", rowId}});
        if (!row)
            return noSheet();
        const double factor = core::parseStoredNumber(row->text("Birim").trimmed()).value_or(0);
        const CountedPair c = counted(factor, typed, purchaseChanged);
        // An empty side is written as a NULL typed as double, so the column is cleared rather than
        // given a value.
        const auto value = [](const std::optional<double>& v) {
            return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
        };
        session_.exec(QStringLiteral("UPDATE Q_ITEMS_INVENTORY SET Olcusay = :o, birimsay = :b WHERE C_ID = :id"),
                      {{"o", value(c.base)}, {"b", value(c.purchase)}, {"id", rowId}});
        return core::Outcome::done(rowId);
    });
}

// d is the counted quantity (Olcusay, else kalan) minus kalan. A positive d is a surplus
// ('S.Alış'), a negative d a shortage ('S.Tüketim'), and zero is 'Devir'. Example: kalan 10 and
// Olcusay 7 give d = -3, so the row is 'S.Tüketim' with fark 3, eksik 3 and fazla 0. kalan, devir
// and Olcusay store 7, and sayimkalan keeps 10.
ApprovalResult StockCountService::approve(qint64 sheet, const CountApproval& a)
{
    const QString difference = QStringLiteral("{ROUND(COALESCE(s.Olcusay, s.kalan, 0) - COALESCE(s.kalan, 0), 6)}");
    const QString all =
        "INSERT INTO Q_ITEMS_INVENTORY_ALL (fark, sayimno, AMBMIKTAR, Islem, Saat, tarih, StokKodu, StokAdi, Grup, "
        "department, Olcu, Birim, Giren, Cikan, Zayi, kalan, devreden, toplam, devir, Olcusay, birimsay, emp, "
        "KATEGORY, sayimkalan, fazla, eksik) "
        "SELECT ABS(x.d), :no, x.AMBMIKTAR, CASE WHEN x.d > 0 THEN 'S.Alış' WHEN x.d < 0 THEN 'S.Tüketim' ELSE "
        "'Devir' END, :saat, CAST(:tarih AS {DATETIME}), x.StokKodu, x.StokAdi, x.Grup, x.department, x.Olcu, "
        "x.Birim, x.Giren, x.Cikan, x.Zayi, x.c, x.devreden, x.toplam, x.c, x.c, x.birimsay, :emp, :cat, x.kalan, "
        "CASE WHEN x.d > 0 THEN x.d ELSE 0 END, CASE WHEN x.d < 0 THEN -x.d ELSE 0 END "
        "FROM (SELECT s.*, COALESCE(s.Olcusay, s.kalan, 0) AS c, " +
        difference + " AS d FROM Q_ITEMS_INVENTORY s) x ORDER BY x.C_ID";
    // The differences into the ledger: the purchase unit as Birim, the
    // factor as BIRIMMIK, the count in purchase units as Adet.
    static const QStringList ledgerColumns{"Saat",     "tarih", "ozet",       "Islem", "StokKodu",
                                           "StokAdi",  "Grup",  "department", "Olcu",  "Birim",
                                           "BIRIMMIK", "Adet",  "Giren",      "Cikan", "urun"};
    // For each surplus or shortage row, the ledger receives fazla as Giren, eksik as Cikan, the
    // purchase-unit count as Adet and the count number as ozet.
    const QString ledger = QStringLiteral(
        "SELECT a.Saat, a.tarih, a.sayimno, a.Islem, a.StokKodu, a.StokAdi, a.Grup, a.department, a.Olcu, "
        "a.AMBMIKTAR, CAST(NULLIF(TRIM(a.Birim), '') AS DOUBLE PRECISION), a.birimsay, a.fazla, a.eksik, 0 "
        "FROM Q_ITEMS_INVENTORY_ALL a WHERE a.sayimno = :no AND a.Islem <> 'Devir' ORDER BY a.StokKodu, a.C_ID");
    // The unchanged rows go to Q_ITEMS_RE with the counted quantity as giren and the count number
    // as ozet, which is how cancelLastCount finds them.
    const QString carried = QStringLiteral(
        "INSERT INTO Q_ITEMS_RE (saat, tarih, ozet, Islem, StokKodu, StokAdi, Grup, department, Olcu, Birim, "
        "BIRIMMIK, adet, giren, urun) "
        "SELECT a.Saat, a.tarih, a.sayimno, a.Islem, a.StokKodu, a.StokAdi, a.Grup, a.department, a.Olcu, "
        "a.AMBMIKTAR, CAST(NULLIF(TRIM(a.Birim), '') AS DOUBLE PRECISION), a.birimsay, a.Olcusay, 0 "
        "FROM Q_ITEMS_INVENTORY_ALL a WHERE a.sayimno = :no AND a.Islem = 'Devir' ORDER BY a.C_ID");

    // Both ledger and carried read back from Q_ITEMS_INVENTORY_ALL by count number, so the copy
    // into that table must come first. The number comes from freeMomentNumber for a.numberAt and
    // is stamped on every copied row.
    return db::runTransaction(session_, [&] {
        ApprovalResult r;
        lockSheet();
        if (!isCurrent(sheet)) {
            r.outcome = noSheet();
            return r;
        }
        r.number = freeMomentNumber(session_, a.numberAt, QStringLiteral("Q_ITEMS_INVENTORY_ALL"),
                                    QStringLiteral("sayimno"), QStringLiteral("ozet"));
        const db::Params p{{"no", r.number},
                           {"saat", db::timeText(a.stampAt.time())},
                           {"tarih", a.stampAt.date()},
                           {"emp", a.user},
                           {"cat", a.category}};
        session_.exec(session_.dialect().expand(all), p);
        const db::Params no{{"no", r.number}};
        // Tallies the rows per kind for the caller; any kind other than the two difference kinds
        // is counted as carried.
        for (const auto& k : session_.select(
                 QStringLiteral(
                     "SELECT Islem, COUNT(*) AS n FROM Q_ITEMS_INVENTORY_ALL WHERE sayimno = :no GROUP BY Islem"),
                 no)) {
            const QString kind = k.text("Islem");
            const int n = int(k.integer("n"));
            if (kind == QStringLiteral("S.Alış"))
                r.surplus = n;
            else if (kind == QStringLiteral("S.Tüketim"))
                r.shortage = n;
            else
                r.carried = n;
        }
        LedgerWriter(session_).addSelected(ledgerColumns, ledger, no);
        session_.exec(carried, no);
        r.outcome = core::Outcome::done(sheet);
        return r;
    });
}

// Cancels the newest count by date, time and C_ID, and returns its number, or nullopt when nothing
// has been approved. It removes that number's rows for every department, its surplus and shortage
// ledger rows, and its carried rows. The working sheet is not rebuilt.
std::optional<QString> StockCountService::cancelLastCount()
{
    return db::runTransaction(session_, [&]() -> std::optional<QString> {
        lockSheet();
        const auto last = session_.selectOne(QStringLiteral(
            "SELECT sayimno FROM Q_ITEMS_INVENTORY_ALL ORDER BY tarih DESC, Saat DESC, C_ID DESC LIMIT 1"));
        if (!last)
            return std::nullopt;
        const QString number = last->text("sayimno");
        const db::Params no{{"no", number}};
        session_.exec(QStringLiteral("DELETE FROM Q_ITEMS_INVENTORY_ALL WHERE sayimno = :no"), no);
        LedgerWriter(session_).remove(LedgerLink::Count, number,
                                      {QStringLiteral("S.Alış"), QStringLiteral("S.Tüketim")});
        session_.exec(QStringLiteral("DELETE FROM Q_ITEMS_RE WHERE ozet = :no"), no);
        return number;
    });
}

// One row per count number and department, newest first.
db::RowSet StockCountService::countNumbers()
{
    return session_.select(
        QStringLiteral("SELECT sayimno, department, MAX(tarih) AS tarih, MAX(Saat) AS Saat FROM Q_ITEMS_INVENTORY_ALL "
                       "GROUP BY sayimno, department ORDER BY MAX(tarih) DESC, MAX(Saat) DESC, sayimno"));
}

// params carries the count number as "no". Valued and PlusMinus read the same costed view, and
// PlusMinus keeps only the surplus and shortage rows, ordered by kind. An unlisted report value
// yields an empty query.
db::Query StockCountService::reportQuery(Report report, const QVariantMap& params)
{
    const db::Params no{{"no", params.value("no")}};
    switch (report) {
        case Report::Status:
            return {
                QStringLiteral("SELECT * FROM Q_ESKISAYIMLAR_LAST WHERE sayimno = :no ORDER BY Grup, StokAdi, C_ID"),
                no};
        case Report::Valued:
            return {QStringLiteral("SELECT * FROM Q_ESKISAYIMLAR_MALIYETLI WHERE sayimno = :no ORDER BY C_ID"), no};
        case Report::PlusMinus:
            return {QStringLiteral("SELECT * FROM Q_ESKISAYIMLAR_MALIYETLI WHERE sayimno = :no AND "
                                   "(Islem = 'S.Alış' OR Islem = 'S.Tüketim') ORDER BY Islem, C_ID"),
                    no};
        case Report::Carried:
            return {QStringLiteral("SELECT * FROM Q_ESKISAYIMLAR_LAST WHERE sayimno = :no AND Islem = 'Devir' "
                                   "ORDER BY Grup, StokAdi, C_ID"),
                    no};
    }
    return {};
}

// Pairs with reportQuery and reportDataset for the same Report value; Valued and PlusMinus differ
// only in their template.
QString StockCountService::reportTemplate(Report report)
{
    switch (report) {
        case Report::Status:
            return QStringLiteral("sayimdurum");
        case Report::Valued:
            return QStringLiteral("sayimmiktarsal");
        case Report::PlusMinus:
            return QStringLiteral("sayimartieksi");
        case Report::Carried:
            return QStringLiteral("stokdevir2");
    }
    return {};
}

// Valued and PlusMinus share the dataset name because they read the same view.
QString StockCountService::reportDataset(Report report)
{
    switch (report) {
        case Report::Status:
            return QStringLiteral("es1");
        case Report::Valued:
        case Report::PlusMinus:
            return QStringLiteral("tutarsal");
        case Report::Carried:
            return QStringLiteral("devirler2");
    }
    return {};
}

// The pending entries that approvePending posts, in C_ID order.
db::Query StockCountService::pendingQuery(const QVariantMap&)
{
    return {QStringLiteral("SELECT * FROM Q_ITEMS_INVENTORY2 ORDER BY C_ID"), {}};
}

// Only rows up to lastRow are posted and deleted, so rows added after the caller read the list
// stay pending. d = Adet − kalan, and only non-zero differences reach the ledger, all stamped with
// now. Example: Adet 8 and kalan 10 give 'S.Tüketim' with Adet 2, Cikan 2 and Giren 0. Rows with a
// zero difference are deleted too. The result is the count that addSelected returns.
int StockCountService::approvePending(qint64 lastRow, const QDateTime& now)
{
    static const QStringList columns{"Saat", "tarih", "Islem", "StokKodu", "StokAdi", "department",
                                     "Olcu", "Adet",  "Giren", "urun",     "Cikan",   "Grup"};
    const QString insert = QStringLiteral(
        "SELECT :saat, CAST(:tarih AS {DATETIME}), CASE WHEN x.d > 0 THEN 'S.Alış' ELSE 'S.Tüketim' END, "
        "x.StokKodu, x.StokAdi, x.department, x.AMBMIKTAR, ABS(x.d), CASE WHEN x.d > 0 THEN x.d ELSE 0 END, 0, "
        "CASE WHEN x.d < 0 THEN -x.d ELSE 0 END, x.Grup "
        "FROM (SELECT c.*, {ROUND(COALESCE(c.Adet, 0) - COALESCE(c.kalan, 0), 6)} AS d FROM Q_ITEMS_INVENTORY2 c "
        "WHERE c.C_ID <= :last) x WHERE x.d <> 0 ORDER BY x.StokKodu, x.C_ID");
    return db::runTransaction(session_, [&] {
        if (session_.engine() == db::Engine::Postgres)
            session_.execRaw(QStringLiteral("LOCK TABLE Q_ITEMS_INVENTORY2 IN EXCLUSIVE MODE"));
        const int written = LedgerWriter(session_).addSelected(
            columns, insert, {{"saat", db::timeText(now.time())}, {"tarih", now.date()}, {"last", lastRow}});
        session_.exec(QStringLiteral("DELETE FROM Q_ITEMS_INVENTORY2 WHERE C_ID <= :last"), {{"last", lastRow}});
        return written;
    });
}

}  // namespace inventory
