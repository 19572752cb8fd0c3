/*
 * Gathers the administration window's database tools. A free SQL batch runner chooses between one
 * enclosing transaction and per-statement commits. Alongside it sit the maintenance statement for
 * each engine, the clock label format, the table lists of the two wipes, and AdminTools, whose
 * methods empty or update fixed tables through the shared session. Statement classification looks
 * only at the first two or three words returned by db::leadingWords, compared against uppercase
 * keywords. The wipes run through db::runTransaction, and newInstallation checks the installation
 * access code before touching anything.
 */
#include "app/admin_tools.h"

#include "app/access_codes.h"
#include "db/sql_script.h"

#include <algorithm>

namespace app {

namespace {

// True when the first word is a transaction keyword, e.g. "COMMIT" or "SAVEPOINT sp1"; a statement
// with no words gives false.
bool isTransactionControl(const QString& statement)
{
    static const QStringList control{"BEGIN", "START", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE", "ABORT"};
    const QStringList w = db::leadingWords(statement, 2);
    // A PostgreSQL "BEGIN" block of a function is inside a dollar-quoted body,
    // never at the start of a statement.
    return !w.isEmpty() && control.contains(w.first());
}

}  // namespace

// Decides by leading words: "CREATE DATABASE x" matches on its second word and "CREATE INDEX
// CONCURRENTLY i ..." on its third, while "CREATE TABLE t" gives false.
bool runsOutsideTransaction(const QString& statement)
{
    static const QStringList single{"VACUUM", "CHECKPOINT", "PRAGMA", "ATTACH", "DETACH", "REINDEX", "CLUSTER"};
    const QStringList w = db::leadingWords(statement, 3);
    if (w.isEmpty())
        return false;
    if (single.contains(w.first()) || isTransactionControl(statement))
        return true;
    if ((w.first() == QLatin1String("CREATE") || w.first() == QLatin1String("DROP") ||
         w.first() == QLatin1String("ALTER")) &&
        (w.value(1) == QLatin1String("DATABASE") || w.value(1) == QLatin1String("SYSTEM") ||
         w.value(1) == QLatin1String("TABLESPACE")))
        return true;
    // CREATE INDEX CONCURRENTLY
    return w.first() == QLatin1String("CREATE") && w.value(2) == QLatin1String("CONCURRENTLY");
}

bool runSqlBatch(db::Session& session, const QString& text)
{
    const QStringList statements = db::splitSqlScript(text);
    // One such statement anywhere switches the whole batch to per-statement execution.
    const bool ownCommits = std::any_of(statements.begin(), statements.end(), runsOutsideTransaction);
    if (!ownCommits) {
        try {
            // A db::Error from any statement or from the commit returns false before commit is
            // reached.
            db::Transaction tx(session);
            for (const QString& s : statements)
                session.execRaw(s);
            tx.commit();
            return true;
        } catch (const db::Error&) {
            return false;
        }
    }
    // Each statement commits on its own; a transaction the batch opened and
    // left open (by a failure or a missing COMMIT) would hold its locks for
    // the rest of the run, so whatever it did not commit is undone.
    bool ok = true;
    // Tracks whether the batch's own BEGIN or START left a transaction open; the flag is updated
    // from each statement's words before that statement runs.
    bool open = false;
    try {
        for (const QString& s : statements) {
            const QStringList words = db::leadingWords(s, 2);
            const QString first = words.value(0);
            // ROLLBACK TO only returns to a savepoint and keeps the transaction open, so it leaves
            // the flag set; e.g. BEGIN, INSERT, ROLLBACK TO sp ends with open true.
            if (first == QLatin1String("BEGIN") || first == QLatin1String("START"))
                open = true;
            else if (first == QLatin1String("COMMIT") || first == QLatin1String("END") ||
                     first == QLatin1String("ABORT") ||
                     (first == QLatin1String("ROLLBACK") && words.value(1) != QLatin1String("TO")))
                open = false;
            // The flag changes before execution, so a BEGIN that fails still counts as open and a
            // COMMIT that fails counts as closed.
            session.execRaw(s);
        }
    } catch (const db::Error&) {
        // The first error skips every statement after it.
        ok = false;
    }
    if (open) {
        try {
            // Issued only when the batch ended with its own transaction still open; an error from
            // it is swallowed.
            session.execRaw(QStringLiteral("ROLLBACK"));
        } catch (const db::Error&) {
            // the failed statement ended it already
        }
    }
    return ok;
}

QString maintenanceStatement(db::Engine engine, Maintenance which)
{
    if (which == Maintenance::Compact)
        return QStringLiteral("VACUUM");
    return engine == db::Engine::Sqlite ? QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")
                                        : QStringLiteral("CHECKPOINT");
}

QString clockText(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("dd.MM.yyyy.HH.mm.ss"));
}

const QStringList& salesTables()
{
    static const QStringList list{"Q_bugs", "Q_Customer_details", "Q_Items_mov", "Q_Kasa_Detay", "Q_adisyon"};
    return list;
}

const QStringList& installationTables()
{
    static const QStringList list =
        QStringLiteral(
            "Q_bugs Q_adisyon Q_admin Q_admin_details Q_admin_second Q_customer Q_customer_details "
            "Q_envantory Q_grups Q_invoice Q_ITEMS Q_ITEMS_DETAY Q_ITEMS_DETAYX Q_ITEMS_INVENTORY "
            "Q_ITEMS_INVENTORY_ALL Q_ITEMS_mov Q_ITEMS_ORTAK Q_ITEMS_PRICES Q_ITEMS_SFIYAT Q_Items_zayi "
            "Q_Kasa Q_Kasa_detay Q_kasa_devir Q_Kasa_gn Q_Kasa_gn1 Q_Kasa_gn12 Q_Kasa_gn2 Q_Kasa_detay2 "
            "Q_master_delete Q_master_detay Q_master_table Q_odemetipi Q_admin_second Q_Transfer Q_tuketim "
            "Q_Events Q_Transfer_Id Q_Userkontrol Q_waybil A_Details A_Pool A_Pool_C A_ID_CHECK acehesap "
            "acekontenjan acenta acenta_pazar acenta_pazard acepromo aearlybook cari exchanget fatura "
            "fatura_detay fatura_otel folars folexars folio foliochange folioex folioextra foliolist "
            "iptalrez acenta kasa_devir kasa_otel kasabalans kasablns konaklama konaklama_change kur mainco "
            "maincourant mesaj musteri musteri_detay musteri_history oda odaariza odabloke odagelir odaoz "
            "odatip pro_folio_add proforma proforma_header reserve room_change roomrack userkontrol")
            .split(u' ', Qt::SkipEmptyParts);
    return list;
}

// Both wipes empty the ledger while the terminals may be writing: run again
// as a whole should one of them meet a terminal's bill in a deadlock.
void AdminTools::deleteSales()
{
    // All deletes share one runTransaction call, in salesTables order.
    db::runTransaction(session_, [&] {
        for (const QString& table : salesTables())
            session_.exec("DELETE FROM " + table);
    });
}

std::optional<WipeResult> AdminTools::newInstallation(const std::optional<QString>& typedCode, const QString& user)
{
    // A refused or cancelled code returns nullopt before any table is touched.
    if (!AccessCodes(session_).check(AccessCode::Installation, typedCode, user))
        return std::nullopt;
    return db::runTransaction(session_, [&] {
        WipeResult result;
        for (const QString& table : installationTables()) {
            // Hotel front-office tables live only in some databases: a table this
            // one lacks is passed over instead of stopping the wipe half done.
            if (!session_.tableExists(table)) {
                result.skipped << table;
                continue;
            }
            session_.exec("DELETE FROM " + table);
            result.emptied << table;
        }
        return result;
    });
}

void AdminTools::fixPda()
{
    db::Transaction tx(session_);
    // Both queues are emptied in one transaction; if a delete throws, commit is not reached.
    session_.exec(QStringLiteral("DELETE FROM Q_pda_adisyon"));
    session_.exec(QStringLiteral("DELETE FROM Q_pda_process"));
    tx.commit();
}

void AdminTools::resetCounter()
{
    db::Transaction tx(session_);
    // Every RACK_RENK row gets CHE set to the text "1".
    session_.exec(QStringLiteral("UPDATE RACK_RENK SET CHE = :c"), {{"c", QStringLiteral("1")}});
    tx.commit();
}

std::optional<double> AdminTools::constant()
{
    const auto row = session_.selectOne(QStringLiteral("SELECT CONSTANT FROM Q_CONSTANT"));
    if (!row)
        return std::nullopt;
    return row->number(QStringLiteral("CONSTANT"));
}

void AdminTools::saveConstant(std::optional<double> value)
{
    // No value becomes a null of type Double, so the parameter is a typed NULL rather than an
    // invalid QVariant.
    const QVariant c = value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Double));
    db::Transaction tx(session_);
    // Update first and insert only when no row changed: an empty Q_CONSTANT gets its first row,
    // while with rows present every row is updated.
    if (session_.exec(QStringLiteral("UPDATE Q_CONSTANT SET CONSTANT = :c"), {{"c", c}}) <= 0)
        session_.exec(QStringLiteral("INSERT INTO Q_CONSTANT (CONSTANT) VALUES (:c)"), {{"c", c}});
    tx.commit();
}

}  // namespace app
