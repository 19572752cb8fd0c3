/*
 * Holds the queries and the writes for semi-finished production. Windows call the static checks
 * first. produce, recordUse and giveOrder then repeat those checks and fetch the good through
 * checkGood before writing inside db::runTransaction. A production or a use is one Q_URETIM log
 * row written together with its ledger rows by LedgerWriter::addDocument, using kLogRow and
 * kLogColumns, and cancel removes the same document by its number. Orders are plain inserts into
 * Q_URETIM_PLAN. Every row of one command takes its date and time from a single reading of the
 * clock.
 */
#include "production/production.h"

#include "core/text.h"
#include "db/values.h"
#include "inventory/ledger_writer.h"

namespace production {

namespace {

// This is the kind of the produced good's ledger row. Ingredient rows use "Tüketim", the same text
// as the consumption kind of a use.
const QString kProduced = QStringLiteral("Üretim");
const QString kIngredient = QStringLiteral("Tüketim");

// A production or a use: its rows are every ledger row of its number.
const inventory::LedgerDocument kLogRow{
    QStringLiteral("Q_URETIM"), QStringLiteral("U_ID"), inventory::LedgerLink::Production, {}};

// These are the log columns that addDocument writes. They are the same nine keys as the log params
// in produce and recordUse.
const QStringList kLogColumns{"KODU", "ADI", "gdepartment", "cdepartment", "tarih", "saat", "miktar", "emp", "tamam"};

// The log rows of one kind, of the day "tarih" or of every day.
db::Query logQuery(int done, const QVariantMap& params)
{
    // A missing "tarih" or an invalid date adds no day filter. With {"tarih": null}, every row of
    // that tamam value is returned.
    const QVariant day = params.value("tarih");
    QString sql = QStringLiteral(
        "SELECT U_ID, KODU, ADI, gdepartment, cdepartment, tarih, saat, miktar, emp, tamam, "
        "CASE WHEN tamam = 1 THEN 'Tamamlandı' ELSE 'Başlamadı' END AS durum FROM Q_URETIM WHERE tamam = :tamam");
    // done is bound as :tamam, with 1 selecting productions and 0 selecting uses.
    db::Params p{{"tamam", done}};
    if (!day.isNull() && day.toDate().isValid()) {
        sql += QStringLiteral(" AND tarih = :tarih");
        p.insert("tarih", day.toDate());
    }
    // Rows come in ascending U_ID order, whereas ordersQuery lists the newest first.
    return {sql + QStringLiteral(" ORDER BY U_ID"), p};
}

// Builds one ledger row from values that are already totals. cost is the whole row's cost, because
// callers pass batches × MALIYET, batches × Tutar or quantity × unitCost.
inventory::LedgerRow ledgerRow(const QDateTime& at, const QString& kind, const QString& item, const QString& name,
                               const QString& group, const QString& department, const QString& unit, double quantity,
                               double cost)
{
    inventory::LedgerRow r;
    // Date and time both come from the same `at`, so all rows of one command match.
    r.date = at.date();
    r.time = db::timeText(at.time());
    r.kind = kind;
    r.item = item;
    r.itemName = name;
    r.group = group;
    r.department = department;
    r.baseUnit = unit;
    // The quantity in base units also stands in the purchase unit's column.
    r.purchaseUnit = QString::number(quantity, 'g', 15);
    // The base and the plain quantity are the same number, because no unit conversion is applied.
    r.baseQuantity = quantity;
    r.quantity = quantity;
    r.cost = cost;
    return r;
}

}  // namespace

const QStringList& useKinds()
{
    // The list is built once and kept in the order Zayi, Tüketim, Personel.
    static const QStringList kinds{QStringLiteral("Zayi"), QStringLiteral("Tüketim"), QStringLiteral("Personel")};
    return kinds;
}

core::Outcome readQuantity(const QString& typed, double* quantity)
{
    // The text is trimmed before parsing. "0", "-2" or no number is refused, and the !(> 0) form
    // also refuses NaN. On a refusal, *quantity is left untouched.
    const auto n = core::parseSignedNumber(typed.trimmed());
    if (!n || !(*n > 0))
        return core::Outcome::refused(QStringLiteral("Miktar Hatalı"));
    *quantity = *n;
    return core::Outcome::done();
}

db::Query ProductionService::semiFinishedQuery(const QVariantMap&)
{
    // params is ignored, and all semi-finished goods are returned.
    return {QStringLiteral("SELECT * FROM Q_YARIMAMUL ORDER BY ADI, KODU"), {}};
}

db::Query ProductionService::semiFinishedStockQuery(const QVariantMap&)
{
    return {QStringLiteral("SELECT * FROM Q_YARIMAMULKALAN ORDER BY ADI, department"), {}};
}

db::Query ProductionService::productionsQuery(const QVariantMap& params)
{
    return logQuery(1, params);
}

db::Query ProductionService::usesQuery(const QVariantMap& params)
{
    return logQuery(0, params);
}

db::Query ProductionService::ordersQuery(const QVariantMap& params)
{
    // Like logQuery, a null or invalid day means no filter. Here the filter is the only condition,
    // so it opens the WHERE clause itself.
    const QVariant day = params.value("tarih");
    QString sql = QStringLiteral(
        "SELECT U_ID, KODU, ADI, gdepartment, cdepartment, tarih, saat, miktar, emp, tamam, "
        "CASE WHEN tamam = 1 THEN 'Tamamlandı' ELSE 'Başlamadı' END AS durum FROM Q_URETIM_PLAN");
    db::Params p;
    if (!day.isNull() && day.toDate().isValid()) {
        sql += QStringLiteral(" WHERE tarih = :tarih");
        p.insert("tarih", day.toDate());
    }
    // Orders are sorted newest first by day and then by U_ID within a day.
    return {sql + QStringLiteral(" ORDER BY tarih DESC, U_ID DESC"), p};
}

core::Outcome ProductionService::checkDepartments(const QString& receiving, const QString& issuing)
{
    // Only emptiness is checked. The same department for receiving and issuing is accepted.
    if (receiving.isEmpty() || issuing.isEmpty())
        return core::Outcome::refused(QStringLiteral("Depo Seçiniz"));
    return core::Outcome::done();
}

core::Outcome ProductionService::checkOrder(const QString& receiving, const QString& issuing, const QDate& date)
{
    // The department refusal comes before the date refusal. With no departments and no date, "Depo
    // Seçiniz" is shown.
    const auto departments = checkDepartments(receiving, issuing);
    if (!departments.ok())
        return departments;
    if (!date.isValid())
        return core::Outcome::refused(QStringLiteral("Tarih Boş Olamaz"));
    return core::Outcome::done();
}

core::Outcome ProductionService::checkUseKind(const QString& kind)
{
    // The kind must be an exact entry of useKinds, matched case-sensitively.
    if (!useKinds().contains(kind))
        return core::Outcome::refused(QStringLiteral("Üretim,Personel veya Zayi Seçiniz"));
    return core::Outcome::done();
}

db::RowSet ProductionService::departments()
{
    // Departments come in DEPO_ID order, and both lookup boxes show them in that order.
    return session_.select(QStringLiteral("SELECT DEPARTMENT FROM Q_DEPARTMENT ORDER BY DEPO_ID"));
}

core::Outcome ProductionService::checkGood(const QString& code, double quantity, std::optional<db::Row>* good)
{
    // The quantity is checked before any lookup, so a bad quantity causes no query. NaN is refused
    // here too.
    if (!(quantity > 0))
        return core::Outcome::refused(QStringLiteral("Miktar Hatalı"));
    // An empty code causes no lookup, and *good keeps whatever the caller passed. Every caller
    // passes an empty optional, so this ends in the silent refusal.
    if (!code.isEmpty())
        *good = session_.selectOne(QStringLiteral("SELECT * FROM Q_YARIMAMUL WHERE KODU = :k"), {{"k", code}});
    // A code that names no semi-finished good (deleted meanwhile) just ends the command.
    if (!*good)
        return core::Outcome::refused(core::Refusal::silent());
    return core::Outcome::done();
}

QDateTime ProductionService::now() const
{
    const QDateTime t = clock_();
    // Milliseconds are dropped. For example, 14:05:09.734 becomes 14:05:09.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

core::Outcome ProductionService::produce(const QString& code, const QString& receiving, const QString& issuing,
                                         double batches, const QString& user)
{
    // recordUse does not check departments, but produce needs both.
    if (const auto checked = checkDepartments(receiving, issuing); !checked.ok())
        return checked;
    std::optional<db::Row> g;
    if (const auto checked = checkGood(code, batches, &g); !checked.ok())
        return checked;
    const QDateTime at = now();
    // The produced quantity is batches × BIRIMAGR. For example, 2 batches with BIRIMAGR 5 put 10
    // base units into the receiving department, at a cost of 2 × MALIYET.
    const double quantity = batches * g->number("BIRIMAGR");
    const QString group = g->text("GRUP");

    // The log row and all ledger rows are written in one transaction. The number returned by
    // addDocument becomes the key of the Outcome.
    const qint64 number = db::runTransaction(session_, [&] {
        QList<inventory::LedgerRow> rows;
        // Ingredient rows also carry the produced good's GRUP, not their own group.
        inventory::LedgerRow made = ledgerRow(at, kProduced, g->text("KODU"), g->text("ADI"), group, receiving,
                                              g->text("AMBMIKTAR"), quantity, batches * g->number("MALIYET"));
        made.in = quantity;
        rows << made;
        // These are the recipe lines of the good. With no lines, only the produced row and the log
        // row are written.
        const auto lines = session_.select(
            QStringLiteral("SELECT * FROM Q_ITEMS_DETAY WHERE ReceteKodu = :ko ORDER BY U_ID"), {{"ko", code}});
        for (const db::Row& l : lines) {
            // Each line takes out batches × Miktar. For example, 2 batches with Miktar 0.25 take
            // 0.5 out of the issuing department, at a cost of 2 × Tutar.
            const double used = batches * l.number("Miktar");
            inventory::LedgerRow r = ledgerRow(at, kIngredient, l.text("StokKodu"), l.text("StokAdi"), group, issuing,
                                               l.text("AMBMIKTAR"), used, batches * l.number("Tutar"));
            r.out = used;
            rows << r;
        }
        // miktar holds base units, not batches, and tamam 1 marks the row as a production for
        // productionsQuery.
        const db::Params log{{"KODU", g->text("KODU")}, {"ADI", g->text("ADI")}, {"gdepartment", receiving},
                             {"cdepartment", issuing},  {"tarih", at.date()},    {"saat", db::timeText(at.time())},
                             {"miktar", quantity},      {"emp", user},           {"tamam", 1}};
        return inventory::LedgerWriter(session_).addDocument(kLogRow, kLogColumns, log, rows);
    });
    return core::Outcome::done(number);
}

core::Outcome ProductionService::recordUse(const QString& code, const QString& department, const QString& kind,
                                           double quantity, double unitCost, const QString& user)
{
    if (const auto checked = checkUseKind(kind); !checked.ok())
        return checked;
    std::optional<db::Row> g;
    if (const auto checked = checkGood(code, quantity, &g); !checked.ok())
        return checked;
    const QDateTime at = now();
    // The cost is quantity × unitCost. For example, 3 units at 4.5 cost 13.5.
    inventory::LedgerRow used = ledgerRow(at, kind, g->text("KODU"), g->text("ADI"), g->text("GRUP"), department,
                                          g->text("AMBMIKTAR"), quantity, quantity * unitCost);
    used.out = quantity;
    // For a use, gdepartment holds the kind rather than a department. tamam 0 marks the row for
    // usesQuery.
    const db::Params log{{"KODU", g->text("KODU")},   {"ADI", g->text("ADI")}, {"gdepartment", kind},
                         {"cdepartment", department}, {"tarih", at.date()},    {"saat", db::timeText(at.time())},
                         {"miktar", quantity},        {"emp", user},           {"tamam", 0}};
    const qint64 number = db::runTransaction(
        session_, [&] { return inventory::LedgerWriter(session_).addDocument(kLogRow, kLogColumns, log, {used}); });
    return core::Outcome::done(number);
}

bool ProductionService::cancel(qint64 number)
{
    return db::runTransaction(session_, [&] {
        // The existence check runs inside the transaction. A number that is not in Q_URETIM
        // returns false and removes nothing, and this applies to productions and uses alike.
        if (!session_.selectOne(QStringLiteral("SELECT U_ID FROM Q_URETIM WHERE U_ID = :n"), {{"n", number}}))
            return false;
        inventory::LedgerWriter(session_).removeDocument(kLogRow, number);
        return true;
    });
}

core::Outcome ProductionService::giveOrder(const QString& code, const QString& receiving, const QString& issuing,
                                           const QDate& date, const QString& time, double batches, const QString& user)
{
    if (const auto checked = checkOrder(receiving, issuing, date); !checked.ok())
        return checked;
    std::optional<db::Row> g;
    if (const auto checked = checkGood(code, batches, &g); !checked.ok())
        return checked;
    // RETURNING U_ID gives the new order's number. miktar is batches × BIRIMAGR, and tamam is not
    // among the written columns.
    const qint64 number = db::runTransaction(session_, [&] {
        return session_.insert(
            QStringLiteral("INSERT INTO Q_URETIM_PLAN (KODU, ADI, gdepartment, cdepartment, tarih, saat, miktar, emp) "
                           "VALUES (:k, :a, :g, :c, :t, :s, :m, :e) RETURNING U_ID"),
            {{"k", g->text("KODU")},
             {"a", g->text("ADI")},
             {"g", receiving},
             {"c", issuing},
             {"t", date},
             {"s", time},
             {"m", batches * g->number("BIRIMAGR")},
             {"e", user}});
    });
    return core::Outcome::done(number);
}

void ProductionService::deleteOrder(qint64 number)
{
    // There is no existence check. An unknown number deletes no rows and reports nothing.
    db::runTransaction(session_, [&] {
        session_.exec(QStringLiteral("DELETE FROM Q_URETIM_PLAN WHERE U_ID = :n"), {{"n", number}});
    });
}

}  // namespace production
