/*
 * Computes a period's general cost figures and stores them as a row of Q_DUMMY_COST for the
 * report. sums fetches fifteen sums in a single SELECT of independent subqueries over whole days.
 * totalsOf derives five totals from them in memory. compute checks the period, then, inside one
 * transaction, empties the table, recomputes both sets of figures and inserts them, returning the
 * new DC_ID. resultQuery reads back whatever compute last left.
 */
#include "costreports/general_cost.h"

#include "core/period.h"

namespace costreports {

// Plain arithmetic on the sums. For example, food cost 100 and drink cost 50 give cost 150.
// Revenue of 300 plus 200 gives 500, and credit 20 makes 520. Cost 150 plus expenses 70 gives 220,
// so netIncome is 520 − 220 = 300.
GeneralCostTotals totalsOf(const GeneralCostSums& s)
{
    GeneralCostTotals t;
    t.cost = s.foodCost + s.drinkCost;
    t.revenue = s.foodRevenue + s.drinkRevenue;
    t.revenueAndCredit = t.revenue + s.credit;
    t.costAndExpenses = t.cost + s.expenses;
    t.netIncome = t.revenueAndCredit - t.costAndExpenses;
    return t;
}

GeneralCostSums GeneralCostService::sums(const QDate& from, const QDate& to)
{
    // One statement: each figure is the sum the report names, over days
    // (tarih holds no time of day, so both end days count whole).
    const QString period = QStringLiteral("tarih BETWEEN :Bastar AND :BitTar");
    // The period condition is pasted into every subquery by arg, so each one binds the same
    // :Bastar and :BitTar. Purchases, cost and waste read Q_GENTOP3; revenue reads Q_GENTOP;
    // complimentary amounts read Q_GENTOP2. A subquery that matches no rows yields NULL, which
    // Row::number turns into 0.
    const QString sql =
        QStringLiteral(
            "SELECT "
            "(SELECT SUM(Tutar) FROM Q_GENTOP3 WHERE YIYEICE = :ice AND Islem = :alis AND %1) AS ALISICE, "
            "(SELECT SUM(Tutar) FROM Q_GENTOP3 WHERE YIYEICE = :yiy AND Islem = :alis AND %1) AS ALISYIYE, "
            "(SELECT SUM(Tutar) FROM Q_GENTOP WHERE YIYEICE = :ice AND Islem = :satis AND %1) AS ICEGELIR, "
            "(SELECT SUM(Tutar) FROM Q_GENTOP WHERE YIYEICE = :yiy AND Islem = :satis AND %1) AS YIYGELIR, "
            "(SELECT SUM(Mal) FROM Q_GENTOP3 WHERE YIYEICE = :ice AND %1) AS ICEMAL, "
            "(SELECT SUM(Mal) FROM Q_GENTOP3 WHERE YIYEICE = :yiy AND %1) AS YIYMAL, "
            "(SELECT SUM(Tutar) FROM Q_GENTOP2 WHERE YIYEICE = :ice AND %1) AS IKRAMICE, "
            "(SELECT SUM(Mal) FROM Q_GENTOP2 WHERE YIYEICE = :ice AND %1) AS IKRICETUT, "
            "(SELECT SUM(Tutar) FROM Q_GENTOP2 WHERE YIYEICE = :yiy AND %1) AS IKRAMYIYE, "
            "(SELECT SUM(Mal) FROM Q_GENTOP2 WHERE YIYEICE = :yiy AND %1) AS IKRYIYETUT, "
            "(SELECT SUM(Tutar) FROM Q_GENTOP3 WHERE YIYEICE = :ice AND Islem = :zayi AND %1) AS ZAYITOPICE, "
            "(SELECT SUM(Tutar) FROM Q_GENTOP3 WHERE YIYEICE = :yiy AND Islem = :zayi AND %1) AS ZAYITOPYIY, "
            "(SELECT SUM(Pax) FROM Q_CUSTOMER_MOVE WHERE %1) AS TOPLAMKISI, "
            "(SELECT SUM(Borc) FROM Q_CUSTOMER_MOVE WHERE Detay = :kredi AND %1) AS KREDITOP, "
            "(SELECT SUM(Borc) FROM Q_KASA_DETAY WHERE CARIHESAP_ID IS NOT NULL AND %1) AS GIDERTOP")
            .arg(period);
    // The category texts are bound as parameters. Each is reused by several subqueries under one
    // name.
    const auto row = session_.selectOne(sql, {{"Bastar", from},
                                              {"BitTar", to},
                                              {"ice", QStringLiteral("İçecek")},
                                              {"yiy", QStringLiteral("Yiyecek")},
                                              {"alis", QStringLiteral("Alış")},
                                              {"satis", QStringLiteral("Satış")},
                                              {"zayi", QStringLiteral("Zayi")},
                                              {"kredi", QStringLiteral("KREDI")}});
    GeneralCostSums s;
    // Without a result row, every sum stays 0.
    if (!row)
        return s;
    // Aliases ending in ICE come from the :ice ("İçecek") subqueries and go to the drink fields;
    // those with YIYE or YIY go to food.
    s.drinkPurchases = row->number("ALISICE");
    s.foodPurchases = row->number("ALISYIYE");
    s.drinkRevenue = row->number("ICEGELIR");
    s.foodRevenue = row->number("YIYGELIR");
    s.drinkCost = row->number("ICEMAL");
    s.foodCost = row->number("YIYMAL");
    s.drinkFree = row->number("IKRAMICE");
    s.drinkFreeCost = row->number("IKRICETUT");
    s.foodFree = row->number("IKRAMYIYE");
    s.foodFreeCost = row->number("IKRYIYETUT");
    s.drinkWaste = row->number("ZAYITOPICE");
    s.foodWaste = row->number("ZAYITOPYIY");
    s.covers = row->number("TOPLAMKISI");
    s.credit = row->number("KREDITOP");
    s.expenses = row->number("GIDERTOP");
    return s;
}

core::Outcome GeneralCostService::compute(const QDate& from, const QDate& to)
{
    // A period that fails its checks returns that outcome unchanged, and nothing is written.
    const core::Outcome checked = core::Period::check(from, to);
    if (!checked.ok())
        return checked;
    // runTransaction hands back the lambda's value, the inserted key. Nothing from the delete
    // onward is kept unless the whole lambda completes.
    const qint64 key = db::runTransaction(session_, [&] {
        // One row for every workstation: SQLite lets one writer in already.
        if (session_.engine() == db::Engine::Postgres)
            session_.execRaw(QStringLiteral("LOCK TABLE Q_DUMMY_COST IN EXCLUSIVE MODE"));
        // Emptying before inserting keeps only this run's row. Under the PostgreSQL lock, another
        // workstation's delete waits until this commit.
        session_.exec(QStringLiteral("DELETE FROM Q_DUMMY_COST"));
        // The sums are read inside the transaction, after the lock, so the row written matches the
        // data at that point.
        const GeneralCostSums s = sums(from, to);
        const GeneralCostTotals t = totalsOf(s);
        // The five totals go into the columns the header pairs them with. BASTAR and BITTAR keep
        // the period beside the figures. RETURNING DC_ID supplies the key.
        return session_.insert(
            QStringLiteral(
                "INSERT INTO Q_DUMMY_COST (ALISICE, ALISYIYE, ICEGELIR, YIYGELIR, ICEMAL, YIYMAL, IKRAMICE, "
                "IKRICETUT, IKRAMYIYE, IKRYIYETUT, ZAYITOPICE, ZAYITOPYIY, TOPLAMKISI, KREDITOP, GIDERTOP, "
                "TUMMALIYET, TUMGELIR, STOKTOPYIY, STOKTOPICE, TUMKDV, BASTAR, BITTAR) VALUES (:alisice, "
                ":alisyiye, :icegelir, :yiygelir, :icemal, :yiymal, :ikramice, :ikricetut, :ikramyiye, "
                ":ikryiyetut, :zayiice, :zayiyiy, :kisi, :kredi, :gider, :tummal, :tumgelir, :stokyiy, :stokice, "
                ":tumkdv, :bastar, :bittar) RETURNING DC_ID"),
            {{"alisice", s.drinkPurchases},
             {"alisyiye", s.foodPurchases},
             {"icegelir", s.drinkRevenue},
             {"yiygelir", s.foodRevenue},
             {"icemal", s.drinkCost},
             {"yiymal", s.foodCost},
             {"ikramice", s.drinkFree},
             {"ikricetut", s.drinkFreeCost},
             {"ikramyiye", s.foodFree},
             {"ikryiyetut", s.foodFreeCost},
             {"zayiice", s.drinkWaste},
             {"zayiyiy", s.foodWaste},
             {"kisi", s.covers},
             {"kredi", s.credit},
             {"gider", s.expenses},
             {"tummal", t.cost},
             {"tumgelir", t.revenue},
             {"stokyiy", t.revenueAndCredit},
             {"stokice", t.costAndExpenses},
             {"tumkdv", t.netIncome},
             {"bastar", from},
             {"bittar", to}});
    });
    // Reached only when the transaction's lambda has returned a key.
    return core::Outcome::done(key);
}

db::Query GeneralCostService::resultQuery()
{
    // Ordered by key. After a compute the table holds the one row written.
    return {QStringLiteral("SELECT * FROM Q_DUMMY_COST ORDER BY DC_ID"), {}};
}

}  // namespace costreports
