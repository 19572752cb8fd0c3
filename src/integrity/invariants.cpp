/*
 * Checks the stored data against rules it must keep and returns each break as a Finding made of a
 * rule tag, a subject key and a Turkish message. InvariantChecker::run builds one Rules object
 * over its session and calls its fifteen checks in a fixed order; every check appends to the
 * shared findings list, so the result comes grouped by check in that order. Most checks are SQL
 * statements run through Rules::each, which stamps the rule tag on every returned row. The two
 * posting checks instead read every document and work out in C++ which account and cash rows it
 * should have. Statements that name movement kinds bind them from kKinds; the others pass empty
 * parameters.
 */
#include "integrity/invariants.h"

#include "core/display_format.h"

#include <QDate>
#include <QStringList>
#include <cmath>
#include <functional>

namespace integrity {

namespace {

// Movement kinds, bound as parameters wherever a statement names them.
const db::Params kKinds{{"alis", QStringLiteral("Alış")},
                        {"iadegelen", QStringLiteral("İade Gelen")},
                        {"satis", QStringLiteral("Satış")},
                        {"iadeedilen", QStringLiteral("İade Edilen")},
                        {"zayi", QStringLiteral("Zayi")},
                        {"tuketim", QStringLiteral("Tüketim")},
                        {"personel", QStringLiteral("Personel")},
                        {"salis", QStringLiteral("S.Alış")},
                        {"stuketim", QStringLiteral("S.Tüketim")},
                        {"transfer", QStringLiteral("Transfer")}};

// The two Durum values under which an invoice posts; invoicePostings treats any other state as
// posting nothing.
const QString kOpen = QStringLiteral("Açık");
const QString kClosed = QStringLiteral("Kapalı");

// Two stored amounts are the same amount when they differ by less than half
// a kuruş; quantities by less than a millionth of their size.
bool sameMoney(double a, double b)
{
    // Used where C++ compares money; the SQL checks use the same bound written as ">= 0.005". For
    // example, 10.003 against 10.000 matches, while 10.01 against 10.00 does not.
    return std::abs(a - b) < 0.005;
}

// Figures as the program shows them everywhere else: a decimal comma.
QString money(double v)
{
    // Money in messages; the pattern string is handed to core::formatNumber as it stands.
    return core::formatNumber(v, QStringLiteral(",0.00"));
}

QString quantity(double v)
{
    // At most ten significant digits, so floating noise drops out: 0.1 + 0.2 prints as "0,3" and
    // 2.5 as "2,5". Very large or very small values come out in exponent form.
    return QString::number(v, 'g', 10).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Accumulates findings for one run over one session. Each check method appends and none of them
// clears the list, so one object per run keeps the list complete.
class Rules {
public:
    // Holds the session by reference, so the session must outlive this object.
    explicit Rules(db::Session& s) : s_(s) {}

    // Filled in call order and read by run() once every check is done.
    QList<Finding> findings;

    // Runs `sql` and turns each row into a finding of `rule`.
    void each(const QString& rule, const QString& sql, const std::function<Finding(const db::Row&)>& make,
              const db::Params& params = kKinds)
    {
        // Rows arrive in the statement's own ORDER BY, so the findings of one rule keep that
        // order.
        for (const db::Row& r : s_.select(sql, params)) {
            Finding f = make(r);
            // The make callbacks leave the rule empty; it is set here so every finding of one call
            // carries the same tag.
            f.rule = rule;
            findings << f;
        }
    }

    // Each method adds the findings of one rule family. They only read and do not depend on one
    // another.
    void stockBalances();
    void dayTotals();
    void accountBalances();
    void documentKeys();
    void invoiceTotals();
    void documentLines();
    void invoicePostings();
    void waybillPostings();
    void wasteLines();
    void counts();
    void transfers();
    void production();
    void orphans();
    void bills();
    void desks();

private:
    db::Session& s_;
};

// The kept balances against the ledger, both ways round in one grouped pass:
// the ledger's stock rows and the balance rows side by side per item and
// department.
void Rules::stockBalances()
{
    // Each side of the UNION fills its own columns and zeroes the other side's, so after GROUP BY
    // an item/department pair carries the ledger figures (l…) and the kept figures (b…) in one
    // row. Only ledger rows with urun 0 or null count. bx counts the balance rows and must be
    // exactly 1. ln against bn compares the ledger row count with the stored satir. In, out and
    // waste must agree within 1e-6 × (1 + |ledger|): a ledger in-total of 200 allows 0.000201.
    each(QStringLiteral("stok-bakiye"),
         QStringLiteral(
             "SELECT k, d, SUM(lq) AS lq, SUM(bq) AS bq, SUM(ln) AS ln, SUM(bn) AS bn, SUM(bx) AS bx FROM ("
             "SELECT COALESCE(StokKodu, '') AS k, COALESCE(department, '') AS d, "
             "COALESCE(Giren, 0) - COALESCE(Cikan, 0) - COALESCE(Zayi, 0) AS lq, 0.0 AS bq, 1 AS ln, 0 AS bn, "
             "0 AS bx, COALESCE(Giren, 0) AS lg, COALESCE(Cikan, 0) AS lc, COALESCE(Zayi, 0) AS lz, 0.0 AS bg, "
             "0.0 AS bc, 0.0 AS bz FROM Q_ITEMS_MOV WHERE COALESCE(urun, 0) = 0 "
             "UNION ALL SELECT StokKodu, department, 0.0, giren - cikan - zayi, 0, satir, 1, 0.0, 0.0, 0.0, giren, "
             "cikan, zayi FROM Q_STOK_BAKIYE) u GROUP BY k, d "
             "HAVING SUM(bx) <> 1 OR SUM(ln) <> SUM(bn) OR abs(SUM(lg) - SUM(bg)) > 1e-6 * (1 + abs(SUM(lg))) "
             "OR abs(SUM(lc) - SUM(bc)) > 1e-6 * (1 + abs(SUM(lc))) "
             "OR abs(SUM(lz) - SUM(bz)) > 1e-6 * (1 + abs(SUM(lz))) ORDER BY k, d"),
         [](const db::Row& r) {
             // One finding per pair, so the subject names both the item and the department.
             const QString subject = r.text("k") + QStringLiteral(" / ") + r.text("d");
             // There is no balance row, so only the ledger side is worth showing. A bx above 1
             // falls through to the general message below.
             if (r.integer("bx") == 0)
                 return Finding{{}, subject,
                                QStringLiteral("%1 stoğunun %2 deposundaki bakiyesi kayıtlı değil; hareketlerden "
                                               "%3 çıkıyor.")
                                    .arg(r.text("k"), r.text("d"), quantity(r.number("lq")))};
             // Covers every other cause: a count mismatch, a sum mismatch or duplicated balance
             // rows.
             return Finding{{}, subject,
                            QStringLiteral("%1 stoğunun %2 deposundaki bakiyesi hareketleriyle tutmuyor: kayıtlı "
                                           "%3 (%4 satır), hareketlerden %5 (%6 satır).")
                                .arg(r.text("k"), r.text("d"), quantity(r.number("bq")))
                                .arg(r.integer("bn"))
                                .arg(quantity(r.number("lq")))
                                .arg(r.integer("ln"))};
         });
}

// The running day totals against the ledger added up day by day, both ways
// round: a day row for every code and day with non-transfer rows, holding the
// totals of every such row up to the end of that day and the count of that
// day's rows.
void Rules::dayTotals()
{
    // The inner x sums the ledger per item and calendar day, with the day encoded as year*10000 +
    // month*100 + day so that numeric order is date order. The window then turns those day sums
    // into running totals per item, and each day's row holds everything up to and including that
    // day. Here d is that day number, not a department. The braced date forms go through the
    // session dialect's expand before the statement runs. lx and bx mark which side has the day.
    // ln against bn compares that day's rows with satir. Six running totals (in, out, waste, cost,
    // amount, tax) must agree within the relative tolerance. Transfers and undated rows are left
    // out.
    each(QStringLiteral("stok-gunluk"),
         s_.dialect().expand(QStringLiteral(
             "SELECT k, d, SUM(lg) AS lg, SUM(bg) AS bg, SUM(lc) AS lc, SUM(bc) AS bc, SUM(ln) AS ln, SUM(bn) AS bn, "
             "SUM(lx) AS lx, SUM(bx) AS bx FROM ("
             "SELECT x.k, x.d, SUM(x.g) OVER w AS lg, 0.0 AS bg, SUM(x.c) OVER w AS lc, 0.0 AS bc, "
             "SUM(x.z) OVER w AS lz, 0.0 AS bz, SUM(x.m) OVER w AS lm, 0.0 AS bm, SUM(x.t) OVER w AS lt, 0.0 AS bt, "
             "SUM(x.v) OVER w AS lv, 0.0 AS bv, x.n AS ln, 0 AS bn, 1 AS lx, 0 AS bx FROM ("
             "SELECT COALESCE(StokKodu, '') AS k, {YEAR(tarih)} * 10000 + {MONTH(tarih)} * 100 + {DAY(tarih)} AS d, "
             "SUM(COALESCE(Giren, 0)) AS g, SUM(COALESCE(Cikan, 0)) AS c, SUM(COALESCE(Zayi, 0)) AS z, "
             "SUM(COALESCE(Maliyet, 0)) AS m, SUM(COALESCE(Tutar, 0)) AS t, SUM(COALESCE(KdvTutari, 0)) AS v, "
             "COUNT(*) AS n FROM Q_ITEMS_MOV WHERE Islem <> :transfer AND tarih IS NOT NULL "
             "GROUP BY COALESCE(StokKodu, ''), {YEAR(tarih)} * 10000 + {MONTH(tarih)} * 100 + {DAY(tarih)}) x "
             "WINDOW w AS (PARTITION BY x.k ORDER BY x.d ROWS UNBOUNDED PRECEDING) "
             "UNION ALL SELECT StokKodu, gun, 0.0, giren, 0.0, cikan, 0.0, zayi, 0.0, maliyet, 0.0, tutar, 0.0, kdv, "
             "0, satir, 0, 1 FROM Q_STOK_GUNLUK) u GROUP BY k, d "
             "HAVING SUM(lx) <> 1 OR SUM(bx) <> 1 OR SUM(ln) <> SUM(bn) "
             "OR abs(SUM(lg) - SUM(bg)) > 1e-6 * (1 + abs(SUM(lg))) OR abs(SUM(lc) - SUM(bc)) > 1e-6 * (1 + abs(SUM(lc))) "
             "OR abs(SUM(lz) - SUM(bz)) > 1e-6 * (1 + abs(SUM(lz))) OR abs(SUM(lm) - SUM(bm)) > 1e-6 * (1 + abs(SUM(lm))) "
             "OR abs(SUM(lt) - SUM(bt)) > 1e-6 * (1 + abs(SUM(lt))) OR abs(SUM(lv) - SUM(bv)) > 1e-6 * (1 + abs(SUM(lv))) "
             "ORDER BY k, d")),
         [](const db::Row& r) {
             // Undoes the encoding: /10000 gives the year, /100 % 100 the month and % 100 the day.
             const qint64 number = r.integer("d");
             const QString day =
                 QDate(int(number / 10000), int(number / 100 % 100), int(number % 100)).toString("dd.MM.yyyy");
             // The ledger has rows on this day but no kept day row exists.
             if (r.integer("bx") == 0)
                 return Finding{{}, r.text("k"),
                                QStringLiteral("%1 stoğunun %2 günü için günlük toplam kayıtlı değil; o gün %3 "
                                               "hareketi var.")
                                    .arg(r.text("k"), day)
                                    .arg(r.integer("ln"))};
             // A kept day row exists with no ledger day behind it. ln is 0, so there is nothing
             // else to show.
             if (r.integer("lx") == 0)
                 return Finding{{}, r.text("k"),
                                QStringLiteral("%1 stoğunun %2 günü için kayıtlı günlük toplamın hiç hareketi yok.")
                                    .arg(r.text("k"), day)};
             // Both sides exist. The message shows only the in and out totals and counts, although
             // cost, amount, tax or waste may be what differs.
             return Finding{{}, r.text("k"),
                            QStringLiteral("%1 stoğunun %2 gününe kadarki toplamları hareketleriyle tutmuyor: kayıtlı "
                                           "giren %3, çıkan %4 (o gün %5 satır); hareketlerden giren %6, çıkan %7 "
                                           "(o gün %8 satır).")
                                .arg(r.text("k"), day, quantity(r.number("bg")), quantity(r.number("bc")))
                                .arg(r.integer("bn"))
                                .arg(quantity(r.number("lg")), quantity(r.number("lc")))
                                .arg(r.integer("ln"))};
         });
}

// The kept account balances (with the changes still waiting to be added in)
// against the account rows, per account, both ways round.
void Rules::accountBalances()
{
    // Account rows with a HESNO are summed per account against Q_CARI_BAKIYE and
    // Q_CARI_BAKIYE_FARK added together, so a kept balance and its pending changes count as one.
    // Row counts must match, and debit, credit and discount must each agree within 1e-6 × (1 +
    // |ledger|). An account found on only one side gets zeros on the other and is flagged once any
    // of its counts or sums is nonzero. No kinds are named, so no parameters are bound.
    each(QStringLiteral("cari-bakiye"),
         QStringLiteral(
             "SELECT k, SUM(lb) AS lb, SUM(la) AS la, SUM(li) AS li, SUM(ln) AS ln, SUM(kb) AS kb, SUM(ka) AS ka, "
             "SUM(ki) AS ki, SUM(kn) AS kn FROM ("
             "SELECT HESNO AS k, COALESCE(Borc, 0) AS lb, COALESCE(Alacak, 0) AS la, COALESCE(indirim, 0) AS li, "
             "1 AS ln, 0.0 AS kb, 0.0 AS ka, 0.0 AS ki, 0 AS kn FROM Q_CUSTOMER_DETAILS WHERE HESNO IS NOT NULL "
             "UNION ALL SELECT HESNO, 0.0, 0.0, 0.0, 0, borc, alacak, indirim, satir FROM Q_CARI_BAKIYE "
             "UNION ALL SELECT HESNO, 0.0, 0.0, 0.0, 0, borc, alacak, indirim, satir FROM Q_CARI_BAKIYE_FARK) u "
             "GROUP BY k HAVING SUM(ln) <> SUM(kn) OR abs(SUM(lb) - SUM(kb)) > 1e-6 * (1 + abs(SUM(lb))) "
             "OR abs(SUM(la) - SUM(ka)) > 1e-6 * (1 + abs(SUM(la))) "
             "OR abs(SUM(li) - SUM(ki)) > 1e-6 * (1 + abs(SUM(li))) ORDER BY k"),
         [](const db::Row& r) {
             // Discount can cause this finding but is not shown in the text.
             return Finding{{}, r.text("k"),
                            QStringLiteral("%1 carisinin kayıtlı bakiyesi hareketleriyle tutmuyor: kayıtlı borç %2 / "
                                           "alacak %3 (%4 satır), hareketlerden borç %5 / alacak %6 (%7 satır).")
                                .arg(r.text("k"), money(r.number("kb")), money(r.number("ka")))
                                .arg(r.integer("kn"))
                                .arg(money(r.number("lb")), money(r.number("la")))
                                .arg(r.integer("ln"))};
         },
         {});
}

// A document key names one document.
void Rules::documentKeys()
{
    // The header table, its key column, and the Turkish noun used in the message.
    struct Keyed {
        const char* table;
        const char* key;
        const char* what;
    };
    // Three header tables, each with its own statement, all under one rule tag.
    for (const Keyed& t : {Keyed{"Q_INVOICE", "Fno", "fatura"}, Keyed{"Q_WAYBIL", "irs_key", "irsaliye"},
                           Keyed{"Q_TUKETIM_MAS", "Fno", "zayi/tüketim belgesi"}}) {
        // Built outside the lambda, which captures it by reference. each() calls the lambda before
        // the loop moves on.
        const QString what = QString::fromUtf8(t.what);
        // %1 takes the table and %2 the key column, formatted into the statement. Null keys are
        // not counted. Only keys written more than once come back, each with its count.
        each(QStringLiteral("belge-anahtar"),
             QStringLiteral("SELECT %2 AS k, COUNT(*) AS n FROM %1 WHERE %2 IS NOT NULL GROUP BY %2 "
                            "HAVING COUNT(*) > 1 ORDER BY %2")
                 .arg(QString::fromLatin1(t.table), QString::fromLatin1(t.key)),
             [&](const db::Row& r) {
                 return Finding{{}, r.text("k"),
                                QStringLiteral("%1 anahtarlı %2 başlığı %3 kez yazılmış.")
                                    .arg(r.text("k"), what)
                                    .arg(r.integer("n"))};
             },
             {});
    }
}

// An invoice's totals are its lines' sums; a transfer's total is its lines'.
void Rules::invoiceTotals()
{
    // The LEFT JOIN makes an invoice without ledger lines compare against zero. The header total
    // is checked against the lines' Tutar and the header VAT against their KdvTutari, and a gap of
    // half a kuruş or more is flagged, the same bound as sameMoney.
    each(QStringLiteral("belge-toplam"),
         QStringLiteral("SELECT i.Fno AS k, COALESCE(i.Toplam, 0) AS ht, COALESCE(i.KDVTutar, 0) AS hv, "
                        "COALESCE(l.t, 0) AS lt, COALESCE(l.v, 0) AS lv FROM Q_INVOICE i LEFT JOIN "
                        "(SELECT fno, SUM(COALESCE(Tutar, 0)) AS t, SUM(COALESCE(KdvTutari, 0)) AS v FROM Q_ITEMS_MOV "
                        "WHERE fno IS NOT NULL GROUP BY fno) l ON l.fno = i.Fno "
                        "WHERE abs(COALESCE(i.Toplam, 0) - COALESCE(l.t, 0)) >= 0.005 "
                        "OR abs(COALESCE(i.KDVTutar, 0) - COALESCE(l.v, 0)) >= 0.005 ORDER BY i.Fno"),
         [](const db::Row& r) {
             return Finding{{}, r.text("k"),
                            QStringLiteral("%1 anahtarlı faturanın toplamı satırlarıyla tutmuyor: başlıkta %2 "
                                           "(KDV %3), satırlarda %4 (KDV %5).")
                                .arg(r.text("k"), money(r.number("ht")), money(r.number("hv")),
                                     money(r.number("lt")), money(r.number("lv")))};
         },
         {});
    // A transfer's total grows and shrinks by its lines' values, so it may
    // carry the rounding of many additions: a kuruş is allowed.
    each(QStringLiteral("belge-toplam"),
         QStringLiteral("SELECT h.MD_ID AS k, COALESCE(h.Toplam, 0) AS ht, COALESCE(l.t, 0) AS lt FROM Q_TRANSFER_ID h "
                        "LEFT JOIN (SELECT transnum, SUM(COALESCE(Tutar, 0)) AS t FROM Q_TRANSFER GROUP BY transnum) l "
                        "ON l.transnum = h.MD_ID WHERE abs(COALESCE(h.Toplam, 0) - COALESCE(l.t, 0)) > 0.01 "
                        "ORDER BY h.MD_ID"),
         [](const db::Row& r) {
             // This uses a strict "> 0.01", so differences up to one kuruş pass.
             return Finding{{}, r.text("k"),
                            QStringLiteral("%1 numaralı transferin toplamı satırlarıyla tutmuyor: başlıkta %2, "
                                           "satırlarda %3.")
                                .arg(r.text("k"), money(r.number("ht")), money(r.number("lt")))};
         },
         {});
}

// The lines of a saved invoice or waybill carry its kind and account, and
// their quantity on the side its kind gives.
void Rules::documentLines()
{
    // A shared WHERE fragment, with m the ledger line and h the header. Null kinds or accounts
    // become '' on both sides, so two nulls agree. For purchases and customer returns, Giren must
    // equal BIRIMMIK within 1e-9 and Cikan must be 0. Sales and returns to the supplier are the
    // mirror case. Any other kind may carry no quantity on either side. For example, a sale line
    // with BIRIMMIK 4 needs Cikan 4 and Giren 0.
    const QString wrong = QStringLiteral(
        "(COALESCE(m.Islem, '') <> COALESCE(h.tur, '') OR COALESCE(m.HESNO, '') <> COALESCE(h.HESNO, '') "
        "OR (h.tur IN (:alis, :iadegelen) AND (abs(COALESCE(m.Giren, 0) - COALESCE(m.BIRIMMIK, 0)) > 1e-9 "
        "OR COALESCE(m.Cikan, 0) <> 0)) "
        "OR (h.tur IN (:satis, :iadeedilen) AND (abs(COALESCE(m.Cikan, 0) - COALESCE(m.BIRIMMIK, 0)) > 1e-9 "
        "OR COALESCE(m.Giren, 0) <> 0)) "
        "OR (COALESCE(h.tur, '') NOT IN (:alis, :iadegelen, :satis, :iadeedilen) "
        "AND (COALESCE(m.Giren, 0) <> 0 OR COALESCE(m.Cikan, 0) <> 0)))");
    // Returns one maker per document noun. The inner lambda copies the noun because it runs inside
    // each(), after this call's argument has gone.
    const auto make = [](const QString& what) {
        return [what](const db::Row& r) {
            return Finding{{}, r.text("k"),
                           QStringLiteral("%1 anahtarlı %2 satırından %3 tanesi başlığın türünü, carisini veya "
                                          "miktar yönünü taşımıyor.")
                               .arg(r.text("k"), what)
                               .arg(r.integer("n"))};
        };
    };
    // Only saved invoices (emp not null) are checked, with lines joined by fno.
    each(QStringLiteral("belge-satir"),
         QStringLiteral("SELECT h.Fno AS k, COUNT(*) AS n FROM Q_INVOICE h JOIN Q_ITEMS_MOV m ON m.fno = h.Fno "
                        "WHERE h.emp IS NOT NULL AND ") +
             wrong + QStringLiteral(" GROUP BY h.Fno ORDER BY h.Fno"),
         make(QStringLiteral("faturanın")));
    // Waybill lines are taken only where fno is null, so a line tied to an invoice is checked
    // once, under that invoice.
    each(QStringLiteral("belge-satir"),
         QStringLiteral("SELECT h.irs_key AS k, COUNT(*) AS n FROM Q_WAYBIL h JOIN Q_ITEMS_MOV m ON m.irsno = h.irs_key "
                        "AND m.fno IS NULL WHERE h.emp IS NOT NULL AND ") +
             wrong + QStringLiteral(" GROUP BY h.irs_key ORDER BY h.irs_key"),
         make(QStringLiteral("irsaliyenin")));
}

// A saved invoice of one of the four kinds and a state posts one account
// row (open: its total on one side; closed: on both) and, closed with a desk
// and a payment type, one cash row of its total; anything else posts nothing.
void Rules::invoicePostings()
{
    // One row per invoice, with its account rows (joined by fno) and cash rows (joined by FDETAY)
    // counted and summed. The LEFT JOINs with COALESCE give 0 rows and 0 amounts where none exist,
    // so every invoice is read.
    for (const db::Row& r : s_.select(
             QStringLiteral(
                 "SELECT h.Fno AS k, h.tur, h.Durum, h.emp, COALESCE(h.Toplam, 0) AS total, h.KASAADI, h.odemetipi, "
                 "COALESCE(a.n, 0) AS an, COALESCE(a.b, 0) AS ab, COALESCE(a.a, 0) AS aa, COALESCE(c.n, 0) AS cn, "
                 "COALESCE(c.b, 0) AS cb, COALESCE(c.a, 0) AS ca FROM Q_INVOICE h "
                 "LEFT JOIN (SELECT fno, COUNT(*) AS n, SUM(COALESCE(Borc, 0)) AS b, SUM(COALESCE(Alacak, 0)) AS a "
                 "FROM Q_CUSTOMER_DETAILS WHERE fno IS NOT NULL GROUP BY fno) a ON a.fno = h.Fno "
                 "LEFT JOIN (SELECT FDETAY, COUNT(*) AS n, SUM(COALESCE(Borc, 0)) AS b, SUM(COALESCE(Alacak, 0)) AS a "
                 "FROM Q_KASA_DETAY WHERE FDETAY IS NOT NULL GROUP BY FDETAY) c ON c.FDETAY = h.Fno "
                 "ORDER BY h.Fno"))) {
        const QString key = r.text("k");
        const QString kind = r.text("tur");
        const QString state = r.text("Durum");
        const double total = r.number("total");
        // The kind texts are compared here in C++; they are not bound from kKinds.
        const bool in = kind == QStringLiteral("Alış") || kind == QStringLiteral("İade Gelen");
        const bool out = kind == QStringLiteral("Satış") || kind == QStringLiteral("İade Edilen");
        // Posting needs a saved header (emp), one of the four kinds, and an open or closed state.
        const bool posts = !r.isNull("emp") && (in || out) && (state == kOpen || state == kClosed);
        // Closed means settled at once, so both sides of the account row carry the total.
        const bool paid = state == kClosed;
        // The rule tag is given directly because this check does not go through each().
        const auto finding = [&](const QString& text) {
            findings << Finding{QStringLiteral("belge-cari"), key, text};
        };
        // A document that should not post may carry no account or cash rows at all, and nothing
        // more is checked for it.
        if (!posts) {
            if (r.integer("an") > 0 || r.integer("cn") > 0)
                finding(QStringLiteral("%1 anahtarlı fatura cariye işlenmemesi gerekirken %2 cari ve %3 kasa "
                                       "hareketi taşıyor.")
                            .arg(key)
                            .arg(r.integer("an"))
                            .arg(r.integer("cn")));
            continue;
        }
        // Open: a purchase or a customer's return is owed to the account,
        // a sale or a return to the supplier owed by it.
        const double debit = paid ? total : (out ? total : 0.0);
        // For example: an open sale of 100 expects debit 100 and credit 0; an open purchase of 100
        // expects debit 0 and credit 100; a closed invoice of either kind expects 100 and 100.
        const double credit = paid ? total : (out ? 0.0 : total);
        // Expects exactly one account row with both sums within half a kuruş.
        if (r.integer("an") != 1 || !sameMoney(r.number("ab"), debit) || !sameMoney(r.number("aa"), credit))
            finding(QStringLiteral("%1 anahtarlı faturanın cari hareketi başlığıyla tutmuyor: %2 satır, borç %3, "
                                   "alacak %4; beklenen bir satır, borç %5, alacak %6.")
                        .arg(key)
                        .arg(r.integer("an"))
                        .arg(money(r.number("ab")), money(r.number("aa")), money(debit), money(credit)));
        // A cash row is due only for closed invoices that name both a desk and a payment type.
        const bool settles = paid && !r.text("KASAADI").isEmpty() && !r.text("odemetipi").isEmpty();
        // Purchases pay out (cash Borc) and sales take in (cash Alacak). A closed sale of 100 with
        // a desk and payment type expects one cash row with Borc 0 and Alacak 100.
        const double cashOut = settles && in ? total : 0.0;
        const double cashIn = settles && out ? total : 0.0;
        // Without settlement no cash row may exist. With settlement exactly one must, with both
        // sides matching.
        if (r.integer("cn") != (settles ? 1 : 0) ||
            (settles && (!sameMoney(r.number("cb"), cashOut) || !sameMoney(r.number("ca"), cashIn))))
            finding(QStringLiteral("%1 anahtarlı faturanın kasa hareketi başlığıyla tutmuyor: %2 satır, çıkan %3, "
                                   "giren %4; beklenen %5 satır, çıkan %6, giren %7.")
                        .arg(key)
                        .arg(r.integer("cn"))
                        .arg(money(r.number("cb")), money(r.number("ca")))
                        .arg(settles ? 1 : 0)
                        .arg(money(cashOut), money(cashIn)));
    }
}

// A saved waybill of a purchase kind shows in the account's history with one
// row without amount and, with a desk and a payment type, pays its stored
// total out of the desk.
void Rules::waybillPostings()
{
    // Account rows are joined by irsno, and am adds |Borc| + |Alacak| so that amounts on either
    // side or of either sign show up. Cash rows are joined by FDETAY.
    for (const db::Row& r : s_.select(
             QStringLiteral(
                 "SELECT h.irs_key AS k, h.tur, h.emp, COALESCE(h.Toplam, 0) AS total, h.KASAADI, h.odemetipi, "
                 "COALESCE(a.n, 0) AS an, COALESCE(a.m, 0) AS am, COALESCE(c.n, 0) AS cn, COALESCE(c.b, 0) AS cb, "
                 "COALESCE(c.a, 0) AS ca FROM Q_WAYBIL h "
                 "LEFT JOIN (SELECT irsno, COUNT(*) AS n, SUM(abs(COALESCE(Borc, 0)) + abs(COALESCE(Alacak, 0))) AS m "
                 "FROM Q_CUSTOMER_DETAILS WHERE irsno IS NOT NULL GROUP BY irsno) a ON a.irsno = h.irs_key "
                 "LEFT JOIN (SELECT FDETAY, COUNT(*) AS n, SUM(COALESCE(Borc, 0)) AS b, SUM(COALESCE(Alacak, 0)) AS a "
                 "FROM Q_KASA_DETAY WHERE FDETAY IS NOT NULL GROUP BY FDETAY) c ON c.FDETAY = h.irs_key "
                 "ORDER BY h.irs_key"))) {
        const QString key = r.text("k");
        const QString kind = r.text("tur");
        // Only saved purchase or customer-return waybills post; the other kinds post nothing.
        const bool posts =
            !r.isNull("emp") && (kind == QStringLiteral("Alış") || kind == QStringLiteral("İade Gelen"));
        const bool settles = posts && !r.text("KASAADI").isEmpty() && !r.text("odemetipi").isEmpty();
        const double total = r.number("total");
        // A posting waybill needs exactly one account row and a non-posting one needs none. am is
        // compared exactly with 0, so any amount on the row is a finding.
        if (r.integer("an") != (posts ? 1 : 0) || r.number("am") != 0)
            findings << Finding{QStringLiteral("belge-cari"), key,
                                QStringLiteral("%1 anahtarlı irsaliyenin cari hareketi başlığıyla tutmuyor: %2 satır, "
                                               "tutar %3; beklenen %4 satır, tutarsız.")
                                    .arg(key)
                                    .arg(r.integer("an"))
                                    .arg(money(r.number("am")))
                                    .arg(posts ? 1 : 0)};
        // A settling waybill expects one cash row whose Borc equals the total within half a kuruş
        // and whose Alacak is exactly 0. Any other waybill expects no cash row.
        if (r.integer("cn") != (settles ? 1 : 0) ||
            (settles && (!sameMoney(r.number("cb"), total) || r.number("ca") != 0)))
            findings << Finding{QStringLiteral("belge-cari"), key,
                                QStringLiteral("%1 anahtarlı irsaliyenin kasa hareketi başlığıyla tutmuyor: %2 satır, "
                                               "çıkan %3; beklenen %4 satır, çıkan %5.")
                                    .arg(key)
                                    .arg(r.integer("cn"))
                                    .arg(money(r.number("cb")))
                                    .arg(settles ? 1 : 0)
                                    .arg(money(settles ? total : 0.0))};
    }
}

// Each waste line has exactly one ledger row of its kind, item, department
// and quantity, carrying its number; each line belongs to a document.
void Rules::wasteLines()
{
    // For each waste line, n counts the ledger rows of the three waste kinds that point to it
    // through tuketim, and ok counts those that also match its kind, item, department and quantity
    // (the row's Zayi against the line's BIRIMMIK, within 1e-9). Both must be 1: a duplicated row
    // gives n 2, and a row with the wrong quantity gives ok 0. The kinds come from the default
    // kKinds.
    each(QStringLiteral("zayi-satir"),
         QStringLiteral(
             "SELECT z.Z_ID AS k, z.fno, z.n, z.ok FROM (SELECT t.Z_ID, t.fno, "
             "(SELECT COUNT(*) FROM Q_ITEMS_MOV m WHERE m.tuketim = t.Z_ID AND m.Islem IN (:zayi, :tuketim, "
             ":personel)) AS n, "
             "(SELECT COUNT(*) FROM Q_ITEMS_MOV m WHERE m.tuketim = t.Z_ID AND m.Islem = t.Islem "
             "AND COALESCE(m.StokKodu, '') = COALESCE(t.StokKodu, '') "
             "AND COALESCE(m.department, '') = COALESCE(t.department, '') "
             "AND abs(COALESCE(m.Zayi, 0) - COALESCE(t.BIRIMMIK, 0)) <= 1e-9) AS ok FROM Q_TUKETIM t) z "
             "WHERE z.n <> 1 OR z.ok <> 1 ORDER BY z.Z_ID"),
         [](const db::Row& r) {
             // The subject is the line id; the message also names its document.
             return Finding{{}, r.text("k"),
                            QStringLiteral("%1 belgesinin %2 numaralı zayi satırının stok hareketi satırla "
                                           "tutmuyor (%3 hareket, %4 tanesi doğru).")
                                .arg(r.text("fno"), r.text("k"))
                                .arg(r.integer("n"))
                                .arg(r.integer("ok"))};
         });
    // Lines whose fno has no header, counted per document number.
    each(QStringLiteral("zayi-satir"),
         QStringLiteral("SELECT t.fno AS k, COUNT(*) AS n FROM Q_TUKETIM t WHERE NOT EXISTS (SELECT 1 FROM "
                        "Q_TUKETIM_MAS h WHERE h.Fno = t.fno) GROUP BY t.fno ORDER BY t.fno"),
         [](const db::Row& r) {
             return Finding{{}, r.text("k"),
                            QStringLiteral("%1 numaralı zayi/tüketim belgesi yok, %2 satırı duruyor.")
                                .arg(r.text("k"))
                                .arg(r.integer("n"))};
         },
         {});
}

// An approved count's surplus and shortage rows are in the ledger, one row
// each with the count's number, and the ledger has no count row without them.
void Rules::counts()
{
    // Count lines of the two count kinds in Q_ITEMS_INVENTORY_ALL are set against ledger rows
    // whose ozet holds the count number, grouped by count, item, department and kind. Row counts
    // must match, surplus (fazla) must equal the ledger's Giren, and shortage (eksik) must equal
    // its Cikan, within an absolute 1e-6. For example, a line with fazla 3 and one ledger row with
    // Giren 3 passes; a second such ledger row makes ln 2 and a finding. A ledger row with no
    // count line gives cn 0.
    each(QStringLiteral("sayim"),
         QStringLiteral(
             "SELECT no, kod, dep, kind, SUM(cn) AS cn, SUM(ln) AS ln FROM ("
             "SELECT sayimno AS no, COALESCE(StokKodu, '') AS kod, COALESCE(department, '') AS dep, Islem AS kind, "
             "COALESCE(fazla, 0) AS cf, COALESCE(eksik, 0) AS ce, 0.0 AS lg, 0.0 AS lc, 1 AS cn, 0 AS ln "
             "FROM Q_ITEMS_INVENTORY_ALL WHERE Islem IN (:salis, :stuketim) "
             "UNION ALL SELECT ozet, COALESCE(StokKodu, ''), COALESCE(department, ''), Islem, 0.0, 0.0, "
             "COALESCE(Giren, 0), COALESCE(Cikan, 0), 0, 1 FROM Q_ITEMS_MOV WHERE ozet IS NOT NULL "
             "AND Islem IN (:salis, :stuketim)) u GROUP BY no, kod, dep, kind "
             "HAVING SUM(cn) <> SUM(ln) OR abs(SUM(cf) - SUM(lg)) > 1e-6 OR abs(SUM(ce) - SUM(lc)) > 1e-6 "
             "ORDER BY no, kod, dep, kind"),
         [](const db::Row& r) {
             // The subject is the count number, so several findings can share one subject.
             return Finding{{}, r.text("no"),
                            QStringLiteral("%1 numaralı sayımın %2 stoğu (%3, %4) stok hareketiyle tutmuyor: "
                                           "sayımda %5 satır, hareketlerde %6 satır.")
                                .arg(r.text("no"), r.text("kod"), r.text("dep"), r.text("kind"))
                                .arg(r.integer("cn"))
                                .arg(r.integer("ln"))};
         });
}

// A transfer line leaves one department and enters the other: two
// "Transfer" rows carrying its number, the same quantity out and in.
void Rules::transfers()
{
    // For each transfer line, n counts the linked Transfer rows, g and c sum their Giren and
    // Cikan, and q is the line's BIRIMMIK. The check needs n = 2 and both g and c equal to q
    // within 1e-9. COALESCE guards g and c because SUM over no rows is null. For example, q 5 with
    // one row in 5 and one row out 5 passes; a single row gives n 1.
    each(QStringLiteral("transfer-satir"),
         QStringLiteral(
             "SELECT x.T_ID AS k, x.transnum, x.n, x.g, x.c, x.q FROM (SELECT t.T_ID, t.transnum, "
             "COALESCE(t.BIRIMMIK, 0) AS q, "
             "(SELECT COUNT(*) FROM Q_ITEMS_MOV m WHERE m.tuketim = t.T_ID AND m.Islem = :transfer) AS n, "
             "(SELECT SUM(COALESCE(m.Giren, 0)) FROM Q_ITEMS_MOV m WHERE m.tuketim = t.T_ID AND m.Islem = :transfer) "
             "AS g, (SELECT SUM(COALESCE(m.Cikan, 0)) FROM Q_ITEMS_MOV m WHERE m.tuketim = t.T_ID "
             "AND m.Islem = :transfer) AS c FROM Q_TRANSFER t) x "
             "WHERE x.n <> 2 OR abs(COALESCE(x.g, 0) - x.q) > 1e-9 OR abs(COALESCE(x.c, 0) - x.q) > 1e-9 "
             "ORDER BY x.T_ID"),
         [](const db::Row& r) {
             return Finding{{}, r.text("k"),
                            QStringLiteral("%1 numaralı transferin %2 numaralı satırının stok hareketleri tutmuyor: "
                                           "%3 hareket, giren %4, çıkan %5, satırda %6.")
                                .arg(r.text("transnum"), r.text("k"))
                                .arg(r.integer("n"))
                                .arg(quantity(r.number("g")), quantity(r.number("c")), quantity(r.number("q")))};
         });
    // Lines whose transnum has no header row, counted per transfer number.
    each(QStringLiteral("transfer-satir"),
         QStringLiteral("SELECT t.transnum AS k, COUNT(*) AS n FROM Q_TRANSFER t WHERE NOT EXISTS (SELECT 1 FROM "
                        "Q_TRANSFER_ID h WHERE h.MD_ID = t.transnum) GROUP BY t.transnum ORDER BY t.transnum"),
         [](const db::Row& r) {
             return Finding{{}, r.text("k"),
                            QStringLiteral("%1 numaralı transfer yok, %2 satırı duruyor.")
                                .arg(r.text("k"))
                                .arg(r.integer("n"))};
         },
         {});
}

// A production or a use of a semi-finished good has its ledger rows.
void Rules::production()
{
    // Only existence is checked: any one ledger row carrying the uretno is enough.
    each(QStringLiteral("uretim"),
         QStringLiteral("SELECT u.U_ID AS k, u.ADI FROM Q_URETIM u WHERE NOT EXISTS (SELECT 1 FROM Q_ITEMS_MOV m "
                        "WHERE m.uretno = u.U_ID) ORDER BY u.U_ID"),
         [](const db::Row& r) {
             return Finding{{}, r.text("k"),
                            QStringLiteral("%1 numaralı üretim kaydının (%2) stok hareketi yok.")
                                .arg(r.text("k"), r.text("ADI"))};
         },
         {});
}

// Rows that point to a document, a line or a cash row that is not there.
void Rules::orphans()
{
    struct Link {
        QString sql;  // gives k (the missing key) and n (the rows)
        // Filled in order: the row count first, then the key.
        QString text;  // %1 rows, %2 the key
    };
    // Templates in which %1 is the link column, filled in both places by one arg(). Each link
    // appends its own NOT EXISTS and GROUP BY after the trailing space.
    const QString ledger = QStringLiteral("SELECT m.%1 AS k, COUNT(*) AS n FROM Q_ITEMS_MOV m WHERE m.%1 IS NOT NULL ");
    const QString accountRows =
        QStringLiteral("SELECT a.%1 AS k, COUNT(*) AS n FROM Q_CUSTOMER_DETAILS a WHERE a.%1 IS NOT NULL ");
    // Each entry finds rows of one table whose link column names a missing target, counted per
    // missing key. The last entry checks only Q_KASA_DETAY rows, against both invoices and
    // waybills.
    const QList<Link> links{
        {ledger.arg("fno") + "AND NOT EXISTS (SELECT 1 FROM Q_INVOICE i WHERE i.Fno = m.fno) GROUP BY m.fno",
         QStringLiteral("%1 stok hareketi olmayan %2 anahtarlı faturaya bağlı.")},
        {ledger.arg("irsno") + "AND NOT EXISTS (SELECT 1 FROM Q_WAYBIL w WHERE w.irs_key = m.irsno) GROUP BY m.irsno",
         QStringLiteral("%1 stok hareketi olmayan %2 anahtarlı irsaliyeye bağlı.")},
        {ledger.arg("tuketim") +
             "AND m.Islem IN (:zayi, :tuketim, :personel) AND NOT EXISTS (SELECT 1 FROM Q_TUKETIM t "
             "WHERE t.Z_ID = m.tuketim) GROUP BY m.tuketim",
         QStringLiteral("%1 stok hareketi olmayan %2 numaralı zayi/tüketim satırına bağlı.")},
        {ledger.arg("tuketim") +
             "AND m.Islem = :transfer AND NOT EXISTS (SELECT 1 FROM Q_TRANSFER t WHERE t.T_ID = m.tuketim) "
             "GROUP BY m.tuketim",
         QStringLiteral("%1 stok hareketi olmayan %2 numaralı transfer satırına bağlı.")},
        {ledger.arg("uretno") + "AND NOT EXISTS (SELECT 1 FROM Q_URETIM u WHERE u.U_ID = m.uretno) GROUP BY m.uretno",
         QStringLiteral("%1 stok hareketi olmayan %2 numaralı üretim kaydına bağlı.")},
        {accountRows.arg("fno") + "AND NOT EXISTS (SELECT 1 FROM Q_INVOICE i WHERE i.Fno = a.fno) GROUP BY a.fno",
         QStringLiteral("%1 cari hareketi olmayan %2 anahtarlı faturaya bağlı.")},
        {accountRows.arg("irsno") +
             "AND NOT EXISTS (SELECT 1 FROM Q_WAYBIL w WHERE w.irs_key = a.irsno) GROUP BY a.irsno",
         QStringLiteral("%1 cari hareketi olmayan %2 anahtarlı irsaliyeye bağlı.")},
        {accountRows.arg("mahsup") +
             "AND NOT EXISTS (SELECT 1 FROM Q_MAHSUP x WHERE x.M_ID = a.mahsup) GROUP BY a.mahsup",
         QStringLiteral("%1 cari hareketi olmayan %2 numaralı mahsup fişine bağlı.")},
        // A collection or payment of either book: not an expense, a
        // transfer or a document's settlement.
        {accountRows.arg("CARIHESAP_ID") +
             "AND NOT EXISTS (SELECT 1 FROM Q_KASA_DETAY d WHERE d.KAYIT_NO = a.CARIHESAP_ID "
             "AND d.CARIHESAP_ID IS NULL AND d.DOVIZ_ID IS NULL AND d.FDETAY IS NULL) "
             "AND NOT EXISTS (SELECT 1 FROM Q_KASA_DETAY2 d WHERE d.KAYIT_NO = a.CARIHESAP_ID "
             "AND d.CARIHESAP_ID IS NULL AND d.DOVIZ_ID IS NULL AND d.FDETAY IS NULL) GROUP BY a.CARIHESAP_ID",
         QStringLiteral("%1 cari hareketi olmayan %2 numaralı kasa tahsilat/tediye satırına bağlı.")},
        {QStringLiteral("SELECT d.FDETAY AS k, COUNT(*) AS n FROM Q_KASA_DETAY d WHERE d.FDETAY IS NOT NULL "
                        "AND NOT EXISTS (SELECT 1 FROM Q_INVOICE i WHERE i.Fno = d.FDETAY) "
                        "AND NOT EXISTS (SELECT 1 FROM Q_WAYBIL w WHERE w.irs_key = d.FDETAY) GROUP BY d.FDETAY"),
         QStringLiteral("%1 kasa hareketi olmayan %2 anahtarlı belgeye bağlı.")},
    };
    // ORDER BY 1 sorts by the missing key. The default kKinds binding serves the entries that name
    // waste and transfer kinds; the other entries leave the extra parameters unused.
    for (const Link& l : links)
        each(QStringLiteral("yetim"), l.sql + QStringLiteral(" ORDER BY 1"), [&](const db::Row& r) {
            // l is the loop's current link, captured by reference and used while each() runs.
            return Finding{{}, r.text("k"), l.text.arg(r.integer("n")).arg(r.text("k"))};
        });
}

// The point-of-sale program's bills: one terminal per bill number, and every
// product row of a bill belongs to a closed bill.
void Rules::bills()
{
    // Only bill numbers above 0 are checked. A number written by more than one distinct PC_NAME is
    // a finding.
    each(QStringLiteral("adisyon"),
         QStringLiteral("SELECT adisyon AS k FROM Q_adisyon WHERE adisyon > 0 GROUP BY adisyon "
                        "HAVING COUNT(DISTINCT PC_NAME) > 1 ORDER BY adisyon"),
         [](const db::Row& r) {
             return Finding{{}, r.text("k"),
                            QStringLiteral("%1 numaralı adisyonu birden çok terminal yazmış.").arg(r.text("k"))};
         },
         {});
    // Product rows (urun 1) that carry a bill number with no bill row.
    each(QStringLiteral("adisyon"),
         QStringLiteral("SELECT m.adsno AS k, COUNT(*) AS n FROM Q_ITEMS_MOV m WHERE m.urun = 1 AND m.adsno > 0 "
                        "AND NOT EXISTS (SELECT 1 FROM Q_adisyon b WHERE b.adisyon = m.adsno) GROUP BY m.adsno "
                        "ORDER BY m.adsno"),
         [](const db::Row& r) {
             return Finding{{}, r.text("k"),
                            QStringLiteral("%1 numaralı adisyonun %2 ürün satırı var, adisyonun kendisi yok.")
                                .arg(r.text("k"))
                                .arg(r.integer("n"))};
         },
         {});
    // The takings a bill books to an account.
    each(QStringLiteral("adisyon"),
         QStringLiteral("SELECT a.ads AS k, COUNT(*) AS n FROM Q_CUSTOMER_DETAILS a WHERE a.ads > 0 "
                        "AND NOT EXISTS (SELECT 1 FROM Q_adisyon b WHERE b.adisyon = a.ads) GROUP BY a.ads "
                        "ORDER BY a.ads"),
         [](const db::Row& r) {
             return Finding{{}, r.text("k"),
                            QStringLiteral("%1 numaralı adisyonun %2 cari hareketi var, adisyonun kendisi yok.")
                                .arg(r.text("k"))
                                .arg(r.integer("n"))};
         },
         {});
}

// A desk's balance is Σ Alacak − Σ Borc of its rows: each row must name a
// desk of its book, a transfer must leave one desk and enter another by the
// same amount, and a collection or payment must be mirrored by exactly one
// account row of the same amounts.
void Rules::desks()
{
    // The rows table, that book's desk table, and the book name used in messages.
    struct Book {
        const char* rows;
        const char* desks;
        const char* name;
    };
    // Three checks per book, each against that book's own desk table.
    for (const Book& b : {Book{"Q_KASA_DETAY", "Q_KASA", "Genel kasa"}, Book{"Q_KASA_DETAY2", "Q_KASA2", "Kasa"}}) {
        const QString rows = QString::fromLatin1(b.rows);
        const QString name = QString::fromUtf8(b.name);
        // Rows whose HESADI matches no KASAADI in the book. A null HESADI can never match and is
        // reported under ''.
        each(QStringLiteral("kasa"),
             QStringLiteral("SELECT COALESCE(d.HESADI, '') AS k, COUNT(*) AS n FROM %1 d WHERE NOT EXISTS "
                            "(SELECT 1 FROM %2 k WHERE k.KASAADI = d.HESADI) GROUP BY COALESCE(d.HESADI, '') "
                            "ORDER BY 1")
                 .arg(rows, QString::fromLatin1(b.desks)),
             [&](const db::Row& r) {
                 return Finding{{}, r.text("k"),
                                QStringLiteral("%1 defterinde olmayan \"%2\" kasasına %3 hareket yazılmış.")
                                    .arg(name, r.text("k"))
                                    .arg(r.integer("n"))};
             },
             {});
        // Rows sharing a DOVIZ_ID form one desk transfer. It needs exactly two rows, a Borc total
        // equal to the Alacak total within half a kuruş, and exactly one row carrying only Borc.
        // For example, 50 out of one desk (Borc 50) and 50 into another (Alacak 50) give n 2, b
        // 50, a 50 and nb 1, and pass. A lone leg gives n 1.
        each(QStringLiteral("kasa"),
             QStringLiteral("SELECT DOVIZ_ID AS k, COUNT(*) AS n, SUM(COALESCE(Borc, 0)) AS b, "
                            "SUM(COALESCE(Alacak, 0)) AS a, "
                            "SUM(CASE WHEN COALESCE(Borc, 0) <> 0 AND COALESCE(Alacak, 0) = 0 THEN 1 ELSE 0 END) AS nb "
                            "FROM %1 WHERE DOVIZ_ID IS NOT NULL GROUP BY DOVIZ_ID "
                            "HAVING COUNT(*) <> 2 OR abs(SUM(COALESCE(Borc, 0)) - SUM(COALESCE(Alacak, 0))) >= 0.005 "
                            "OR SUM(CASE WHEN COALESCE(Borc, 0) <> 0 AND COALESCE(Alacak, 0) = 0 THEN 1 ELSE 0 END) "
                            "<> 1 ORDER BY DOVIZ_ID")
                 .arg(rows),
             [&](const db::Row& r) {
                 return Finding{{}, r.text("k"),
                                QStringLiteral("%1 defterindeki %2 numaralı kasa devri yarım: %3 satır, çıkan %4, "
                                               "giren %5.")
                                    .arg(name, r.text("k"))
                                    .arg(r.integer("n"))
                                    .arg(money(r.number("b")), money(r.number("a")))};
             },
             {});
        // Plain rows (no account, transfer or document link) need exactly one account row whose
        // CARIHESAP_ID is their KAYIT_NO, with the same Borc and the same Alacak within half a
        // kuruş. The sides are compared as they stand, not swapped. With no account row, a.n is
        // null and the row is reported with 0 rows.
        each(QStringLiteral("kasa"),
             QStringLiteral("SELECT d.KAYIT_NO AS k, d.HESADI, COALESCE(d.Borc, 0) AS db, COALESCE(d.Alacak, 0) AS da, "
                            "COALESCE(a.n, 0) AS an, COALESCE(a.b, 0) AS ab, COALESCE(a.a, 0) AS aa FROM %1 d "
                            "LEFT JOIN (SELECT CARIHESAP_ID, COUNT(*) AS n, SUM(COALESCE(Borc, 0)) AS b, "
                            "SUM(COALESCE(Alacak, 0)) AS a FROM Q_CUSTOMER_DETAILS WHERE CARIHESAP_ID IS NOT NULL "
                            "GROUP BY CARIHESAP_ID) a ON a.CARIHESAP_ID = d.KAYIT_NO "
                            "WHERE d.CARIHESAP_ID IS NULL AND d.DOVIZ_ID IS NULL AND d.FDETAY IS NULL "
                            "AND (a.n IS NULL OR a.n <> 1 OR abs(a.b - COALESCE(d.Borc, 0)) >= 0.005 "
                            "OR abs(a.a - COALESCE(d.Alacak, 0)) >= 0.005) ORDER BY d.KAYIT_NO")
                 .arg(rows),
             [&](const db::Row& r) {
                 return Finding{{}, r.text("k"),
                                QStringLiteral("%1 defterindeki %2 numaralı hareketin (%3, çıkan %4, giren %5) cari "
                                               "karşılığı tutmuyor: %6 cari satır, borç %7, alacak %8.")
                                    .arg(name, r.text("k"), r.text("HESADI"), money(r.number("db")),
                                         money(r.number("da")))
                                    .arg(r.integer("an"))
                                    .arg(money(r.number("ab")), money(r.number("aa")))};
             },
             {});
    }
}

}  // namespace

// Returns every finding of every check; an empty list means every rule held.
QList<Finding> InvariantChecker::run()
{
    // A fresh Rules per call, so findings from an earlier run never carry over.
    Rules rules(session_);
    // The findings come out grouped in the order of these calls.
    rules.stockBalances();
    rules.dayTotals();
    rules.accountBalances();
    rules.documentKeys();
    rules.invoiceTotals();
    rules.documentLines();
    rules.invoicePostings();
    rules.waybillPostings();
    rules.wasteLines();
    rules.counts();
    rules.transfers();
    rules.production();
    rules.orphans();
    rules.bills();
    rules.desks();
    return rules.findings;
}

}  // namespace integrity
