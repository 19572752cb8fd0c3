/*
 * Keeps customer account cards in Q_CUSTOMER, with their bank rows and groups, and also recomputes
 * card balances and posts monthly charges. One static column table drives the column list, the
 * conversion from a row to a record, the checks and the parameters bound on save, so a column
 * added there reaches all four. Every method goes through the shared session_. Multi-statement
 * writes run inside one db::Transaction or db::runTransaction, so a refusal or an error commits
 * nothing.
 */
#include "accounts/account_cards.h"

#include "core/text.h"
#include "db/statements.h"
#include "db/values.h"

#include <QDateTime>
#include <QHash>
#include <cmath>

namespace accounts {

namespace {

// Decides how each column is read from a row, checked before saving and bound when written.
enum class Kind { Text, Number, Flag, Date };

// One card column: its database name, the caption used in refusal messages, its kind and, for
// texts, the maximum number of characters.
struct Column {
    const char* name;
    const char* caption;
    Kind kind;
    // Only Text columns use this: unreadable refuses longer values, and a length of 1 is what
    // makes recordOf trim the value; the other kinds carry 0.
    int length;  // texts
};

// The card's columns as the cards window writes them.
const QList<Column>& cardColumns()
{
    // Built once. The list order is the order of columns(), the order of the checks (the first
    // failing column is the one refused) and the order of columns in the statements save builds.
    static const QList<Column> columns{
        {"HESNO", "Hesap No", Kind::Text, 20},
        {"muhasebekodu", "Muhasebe Kodu", Kind::Text, 20},
        {"HESADI", "Hesap Adı", Kind::Text, 80},
        {"Grup", "Grup", Kind::Text, 15},
        {"Telefon", "Telefon", Kind::Text, 20},
        {"Fax", "Fax", Kind::Text, 20},
        {"Verda", "Ver. Dai.", Kind::Text, 20},
        {"Verno", "Ver. No", Kind::Text, 20},
        {"aktif", "Aktif", Kind::Flag, 0},
        {"maas", "Tutar", Kind::Number, 0},
        {"borclandirma", "B/A", Kind::Text, 1},
        {"mail", "mail", Kind::Text, 100},
        {"Adres", "Adres", Kind::Text, 250},
        {"bastar", "Kayıt Tarihi", Kind::Date, 0},
        {"ustlimit", "Kredi Limiti", Kind::Number, 0},
        {"usedkredi", "Kull.Kredi", Kind::Number, 0},
        {"garson_maxodenmez", "Limitsiz", Kind::Number, 0},
        {"garson_maxodenmez1", "Lmitsiz Kullanım", Kind::Number, 0},
        {"fandbind", "Yiyecek Icecek Ind", Kind::Flag, 0},
        {"ice", "Icecek", Kind::Number, 0},
        {"yiye", "Yiyecek", Kind::Number, 0},
        {"auto_ind", "Indirim", Kind::Number, 0},
    };
    return columns;
}

// The title given to warning and information refusals.
const QString kCaution = QStringLiteral("D I K K A T ...");

QVariant nullText()
{
    // A string-typed QVariant holding a null QString, so the bound parameter is a NULL of text
    // type rather than an untyped invalid variant.
    return QVariant(QMetaType(QMetaType::QString));
}

// A text value as stored: empty stays empty (NULL), trailing blanks of the
// one-letter B/A column go.
QVariant textValue(const core::Record& r, const QString& column)
{
    // Whatever Record::isEmpty treats as empty is written as NULL text instead of an empty string.
    if (r.isEmpty(column))
        return nullText();
    return r.text(column);
}

// Returns the first failing column in table order: a Number the record cannot read, or a Text
// longer than its length. For example, an 81-character HESADI is refused with the caption Hesap
// Adı and the limit 80. Flags and dates are never checked.
std::optional<core::Refusal> unreadable(const core::Record& r)
{
    for (const Column& c : cardColumns()) {
        const QString name = QString::fromLatin1(c.name);
        if (c.kind == Kind::Number && r.unreadable(name))
            return core::Refusal::plain(
                QStringLiteral("%1 Geçerli Bir Sayı Olmalı !!!").arg(QString::fromUtf8(c.caption)), name);
        if (c.kind == Kind::Text && r.text(name).size() > c.length)
            return core::Refusal::plain(core::tooLongMessage(QString::fromUtf8(c.caption), c.length), name);
    }
    return std::nullopt;
}

}  // namespace

// The database names in table order, as save binds them.
QStringList AccountCardService::columns()
{
    QStringList out;
    for (const Column& c : cardColumns())
        out << QString::fromLatin1(c.name);
    return out;
}

// Copies only the columns the row actually has, so a partial row leaves the others unset in the
// record.
core::Record AccountCardService::recordOf(const db::Row& row)
{
    core::Record r;
    for (const Column& c : cardColumns()) {
        const QString name = QString::fromLatin1(c.name);
        if (!row.has(name))
            continue;
        switch (c.kind) {
            case Kind::Text:
                // B/A is a fixed-width column: its trailing blanks go.
                r.set(name, c.length == 1 ? row.text(name).trimmed() : row.text(name));
                break;
            case Kind::Number:
                // A NULL number stays an empty QVariant, so it remains distinct from a stored 0.
                r.set(name, row.isNull(name) ? QVariant() : QVariant(row.number(name)));
                break;
            case Kind::Flag:
                r.set(name, row.flag(name));
                break;
            case Kind::Date:
                r.set(name, row.date(name));
                break;
        }
    }
    return r;
}

db::RowSet AccountCardService::cards()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_CUSTOMER ORDER BY CARIHESAP_ID"));
}

std::optional<db::Row> AccountCardService::card(qint64 id)
{
    return session_.selectOne(QStringLiteral("SELECT * FROM Q_CUSTOMER WHERE CARIHESAP_ID = :id"), {{"id", id}});
}

// HESNO is not unique here, so the card with the lowest CARIHESAP_ID wins.
std::optional<db::Row> AccountCardService::cardByCode(const QString& hesno)
{
    return session_.selectOne(QStringLiteral("SELECT * FROM Q_CUSTOMER WHERE HESNO = :h ORDER BY CARIHESAP_ID LIMIT 1"),
                              {{"h", hesno}});
}

// NULL and empty group names are left out of the list.
QStringList AccountCardService::groupNames()
{
    QStringList out;
    for (const auto& r : session_.select(QStringLiteral("SELECT CARGRUP FROM Q_CUST_GRP ORDER BY CARGRUP")))
        if (!r.text("CARGRUP").isEmpty())
            out << r.text("CARGRUP");
    return out;
}

// Steps run in order: normalise the limit, require a name and a group, check every column, then
// bind all columns and update or insert inside one transaction. A refusal returns before anything
// is written, and done carries the card's key.
core::Outcome AccountCardService::save(const std::optional<qint64>& id, const core::Record& in)
{
    core::Record card = in;
    // No limit is written as -1, for the point of sale.
    const auto limit = card.number(QStringLiteral("ustlimit"));
    // For example, an empty or 0 limit becomes -1 and 5000 stays. An unreadable value is left
    // alone here so that unreadable() refuses it below.
    if (!card.unreadable(QStringLiteral("ustlimit")) && (!limit || *limit == 0))
        card.set(QStringLiteral("ustlimit"), -1.0);
    if (card.text(QStringLiteral("HESADI")).trimmed().isEmpty())
        return core::Outcome::refused(
            core::Refusal::warning(kCaution, QStringLiteral("Hesap Adı Boş Olamaz !!!"), QStringLiteral("HESADI")));
    if (card.text(QStringLiteral("Grup")).trimmed().isEmpty())
        return core::Outcome::refused(
            core::Refusal::warning(kCaution, QStringLiteral("Cari Grubu Boş Olamaz !!!"), QStringLiteral("Grup")));
    // Runs after the required-field checks, so a missing name is reported before any bad number.
    if (auto refusal = unreadable(card))
        return core::Outcome::refused(*refusal);

    QStringList written;
    db::Params params;
    for (const Column& c : cardColumns()) {
        const QString name = QString::fromLatin1(c.name);
        switch (c.kind) {
            case Kind::Text:
                params.insert(name, textValue(card, name));
                break;
            case Kind::Number:
                // An empty number is written as 0; only ustlimit has already been turned into -1
                // above.
                params.insert(name, card.numberOr(name, 0));
                break;
            case Kind::Flag:
                params.insert(name, card.flag(name) ? 1 : 0);
                break;
            case Kind::Date:
                // With no valid date, an existing card skips the column entirely (continue passes
                // over written), so its stored date is kept.
                if (card.date(name).isValid())
                    params.insert(name, card.date(name));
                else if (!id)  // a new card is registered today
                    params.insert(name, QDate::currentDate());
                else
                    continue;
                break;
        }
        // Holds only the columns that got a parameter, and the statement builders use the same
        // list, so placeholders and params always match.
        written << name;
    }
    db::Transaction tx(session_);
    qint64 key = 0;
    if (id) {
        // A copy, so the key is bound only for the WHERE clause and never appears among the
        // written columns.
        db::Params p = params;
        p.insert(QStringLiteral("CARIHESAP_ID"), *id);
        session_.exec(
            db::updateStatement(QStringLiteral("Q_CUSTOMER"), written, QStringLiteral("CARIHESAP_ID = :CARIHESAP_ID")),
            p);
        key = *id;
    } else {
        // Returns the generated CARIHESAP_ID as the new card's key.
        key = session_.insert(
            db::insertStatement(QStringLiteral("Q_CUSTOMER"), written, QStringLiteral("CARIHESAP_ID")), params);
    }
    tx.commit();
    return core::Outcome::done(key);
}

core::Outcome AccountCardService::remove(qint64 id)
{
    db::Transaction tx(session_);
    const auto row = card(id);
    // A card that is already gone counts as removed, so deleting it twice still returns done with
    // the same id.
    if (!row)
        return core::Outcome::done(id);
    // The stored balance decides, as the card shows it (to the cent: sums of
    // many amounts leave binary dust behind).
    if (std::abs(row->number(QStringLiteral("Bakiye"))) >= 0.005)
        return core::Outcome::refused(
            core::Refusal::information(kCaution, QStringLiteral("Cari Kaydın Hareketi \r\nBulundu Silemezsiniz!!!")));
    // Bank details go with their card: left behind, they would come back on
    // the next card given the same code.
    if (session_
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Q_CUSTOMER WHERE HESNO = :h AND CARIHESAP_ID <> :id"),
                    {{"h", row->text(QStringLiteral("HESNO"))}, {"id", id}})
            .toLongLong() == 0)
        session_.exec(QStringLiteral("DELETE FROM Q_CUSTOMER_BANKA WHERE HESNO = :h"),
                      {{"h", row->text(QStringLiteral("HESNO"))}});
    // Deletes by id only, so other cards sharing the HESNO stay; the balance check and the bank
    // cleanup run in the same transaction.
    session_.exec(QStringLiteral("DELETE FROM Q_CUSTOMER WHERE CARIHESAP_ID = :id"), {{"id", id}});
    tx.commit();
    return core::Outcome::done(id);
}

db::RowSet AccountCardService::bankRows(const QString& hesno)
{
    return session_.select(QStringLiteral("SELECT * FROM Q_CUSTOMER_BANKA WHERE HESNO = :h ORDER BY ID"),
                           {{"h", hesno}});
}

// Each column is checked against its length and the first one too long is refused. An update finds
// the row by ID and leaves its HESNO alone; only an insert ties the row to hesno.
core::Outcome AccountCardService::saveBank(const std::optional<qint64>& id, const QString& hesno,
                                           const core::Record& values)
{
    static const QList<QPair<const char*, const char*>> columns{{"banka", "Banka Adı"}, {"il", "İl"},
                                                                {"sube", "Şube Kodu"},  {"hesapkodu", "Hesap Kodu"},
                                                                {"iban", "iban"},       {"ack", "Not"}};
    QStringList written;
    db::Params params;
    for (const auto& [name, caption] : columns) {
        const QString column = QString::fromLatin1(name);
        // For example, a 201-character ack or a 51-character banka is refused.
        const int length = column == QLatin1String("ack") ? 200 : 50;
        if (values.text(column).size() > length)
            return core::Outcome::refused(core::tooLongMessage(QString::fromUtf8(caption), length), column);
        params.insert(column, textValue(values, column));
        written << column;
    }
    db::Transaction tx(session_);
    qint64 key = 0;
    if (id) {
        // Added after written is built, so ID binds only the WHERE clause.
        params.insert(QStringLiteral("ID"), *id);
        session_.exec(db::updateStatement(QStringLiteral("Q_CUSTOMER_BANKA"), written, QStringLiteral("ID = :ID")),
                      params);
        key = *id;
    } else {
        // HESNO is written on insert only, so an update never moves a bank row to another card.
        params.insert(QStringLiteral("HESNO"), hesno);
        written << QStringLiteral("HESNO");
        key = session_.insert(db::insertStatement(QStringLiteral("Q_CUSTOMER_BANKA"), written, QStringLiteral("ID")),
                              params);
    }
    tx.commit();
    return core::Outcome::done(key);
}

void AccountCardService::removeBank(qint64 id)
{
    // A single statement, run without a transaction.
    session_.exec(QStringLiteral("DELETE FROM Q_CUSTOMER_BANKA WHERE ID = :id"), {{"id", id}});
}

// Returns how many cards took their totals from an account that has movements; every other card is
// reset to zero.
int AccountCardService::refreshBalances()
{
    return db::runTransaction(session_, [&] {
        // Every card from the balance the database keeps per account code
        // (added up by its triggers on every movement, whoever writes it;
        // on PostgreSQL with the changes not yet folded in), one row per
        // account instead of every movement. A card without movements ends
        // 0/0/0, since left with its old totals it would show a balance that
        // no movement explains and could not be deleted. Each movement counts
        // once, however many cards share the code. Only cards whose totals
        // change are written.
        struct Balance {
            // satir counts movement rows, and it is what tells an account with movements from one
            // without.
            double borc = 0, alacak = 0, satir = 0;
        };
        // Keyed by the UTF-8 bytes of HESNO, as the cursor delivers them.
        QHash<QByteArray, Balance> balances;
        // The kept balances and the changes not yet folded in (none on
        // SQLite), read by one statement so that a fold running meanwhile is
        // seen either wholly or not at all, and added on the way rather than
        // grouped by the engine, which would sort every account.
        {
            db::Cursor b = session_.cursor(
                QStringLiteral("SELECT HESNO, borc, alacak, satir FROM Q_CARI_BAKIYE UNION ALL "
                               "SELECT HESNO, borc, alacak, satir FROM Q_CARI_BAKIYE_FARK"));
            while (b.next()) {
                // operator[] creates a zero total the first time a code appears, so kept and
                // pending rows of the same code add up. For example, a kept borc of 100 plus a
                // pending borc of 20 gives 120.
                Balance& total = balances[b.utf8(0).toByteArray()];
                total.borc += b.number(1);
                total.alacak += b.number(2);
                total.satir += b.number(3);
            }
        }
        int fromMovements = 0;
        QList<QVariantList> changed;
        {
            db::Cursor card =
                session_.cursor(QStringLiteral("SELECT CARIHESAP_ID, HESNO, Borc, Alacak, Bakiye FROM Q_CUSTOMER"));
            while (card.next()) {
                Balance total;
                // A card with a NULL HESNO keeps zero totals.
                if (!card.isNull(1)) {
                    const QByteArrayView code = card.utf8(1);
                    // fromRawData wraps the cursor's bytes without copying them, just for this
                    // lookup.
                    const auto found = balances.constFind(QByteArray::fromRawData(code.data(), code.size()));
                    // A code whose totals show no movement rows is treated like a code that has no
                    // totals at all.
                    if (found != balances.constEnd() && found->satir > 0) {
                        total = *found;
                        ++fromMovements;
                    }
                }
                // For example, a borc of 150 and an alacak of 40 give a bakiye of 110.
                const double bakiye = total.borc - total.alacak;
                const auto differs = [&card](int column, double figure) {
                    // A NULL column counts as different, so it gets written even when its new
                    // total is 0. The comparison is exact.
                    return card.isNull(column) || card.number(column) != figure;
                };
                if (differs(2, total.borc) || differs(3, total.alacak) || differs(4, bakiye))
                    changed.append({card.value(0), total.borc, total.alacak, bakiye});
            }
        }
        // When no card's totals changed, nothing is written and the temp table is left untouched.
        if (!changed.isEmpty()) {
            // The table is created once per session and emptied before and after use, so rows from
            // an earlier call cannot reach this update. The dialect expands {IDENTITY}.
            session_.execRaw(session_.dialect().expand(
                "CREATE TEMP TABLE IF NOT EXISTS t_card_totals (id {IDENTITY}, b DOUBLE PRECISION, "
                "a DOUBLE PRECISION, k DOUBLE PRECISION)"));
            session_.exec(QStringLiteral("DELETE FROM t_card_totals"));
            db::insertRows(session_, QStringLiteral("t_card_totals"),
                           {QStringLiteral("id"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("k")},
                           changed);
            // One set-based update from the temp table instead of one statement per card; cards
            // not in the table are not touched.
            session_.exec(QStringLiteral(
                "UPDATE Q_CUSTOMER SET (Borc, Alacak, Bakiye) = (SELECT t.b, t.a, t.k FROM t_card_totals t WHERE "
                "t.id = Q_CUSTOMER.CARIHESAP_ID) WHERE CARIHESAP_ID IN (SELECT id FROM t_card_totals)"));
            session_.exec(QStringLiteral("DELETE FROM t_card_totals"));
        }
        return fromMovements;
    });
}

QString AccountCardService::chargeMonth(const QDate& today)
{
    // The name from core::monthName for today's month, used both as the Islem tag and as the
    // prefix of the detail text.
    return core::monthName(today.month());
}

// Replaces this year's run for the month with one row per active card whose B/A letter is B or A,
// and returns the number of rows inserted. Running it twice in the same year gives the same rows.
int AccountCardService::monthlyCharge(const QDate& today)
{
    const QString month = chargeMonth(today);
    return db::runTransaction(session_, [&] {
        // Only this year's run of the month goes: the same month of earlier
        // years keeps its rows.
        session_.exec(
            QStringLiteral("DELETE FROM Q_CUSTOMER_DETAILS WHERE Islem = :m AND Tarih >= :from AND Tarih < :to"),
            {{"m", month},
             {"from", QDate(today.year(), 1, 1).startOfDay()},
             {"to", QDate(today.year() + 1, 1, 1).startOfDay()}});
        // Prepared once and run once per card.
        db::Statement insert(session_,
                             QStringLiteral("INSERT INTO Q_CUSTOMER_DETAILS (HESNO, HESADI, Grup, Saat, Tarih, "
                                            "Detay, Q_odemetipi, Borc, Alacak, Islem) VALUES (:M1, :M2, :M3, "
                                            ":M4, :M5, :M6, :M7, :M8, :M9, :M10)"));
        int written = 0;
        for (const auto& c :
             session_.select(QStringLiteral("SELECT * FROM Q_CUSTOMER WHERE aktif = 1 ORDER BY CARIHESAP_ID"))) {
            const QString letter = c.text(QStringLiteral("borclandirma")).trimmed();
            const bool credit = letter == QLatin1String("A");
            // Any letter other than A or B, empty included, skips the card.
            if (!credit && letter != QLatin1String("B"))
                continue;
            // A B card puts the amount under Borc and an A card under Alacak, with the other side
            // 0. Every row is stamped 12:00:00.
            const double amount = c.number(QStringLiteral("maas"));
            insert.exec(
                {{"M1", c.value(QStringLiteral("HESNO"))},
                 {"M2", c.value(QStringLiteral("HESADI"))},
                 {"M3", c.value(QStringLiteral("Grup"))},
                 {"M4", QStringLiteral("12:00:00")},
                 {"M5", today},
                 {"M6", month + (credit ? QStringLiteral("..Alacaklandırma") : QStringLiteral("..Borclandırma"))},
                 {"M7", credit ? QStringLiteral("Alacak") : QStringLiteral("Borc")},
                 {"M8", credit ? 0.0 : amount},
                 {"M9", credit ? amount : 0.0},
                 {"M10", month}});
            ++written;
        }
        return written;
    });
}

// With an empty prefix, every card is returned in column order. Otherwise the prefix goes through
// db::likePattern, gets a trailing % and is matched through the dialect's foldedLike on the
// column.
db::RowSet AccountCardService::search(SearchBy by, const QString& prefix)
{
    // Any value other than Name searches muhasebekodu. The column spliced into the SQL is always
    // one of these two fixed names.
    const QString column = by == SearchBy::Name ? QStringLiteral("HESADI") : QStringLiteral("muhasebekodu");
    if (prefix.isEmpty())
        return session_.select(QStringLiteral("SELECT * FROM Q_CUSTOMER ORDER BY %1, CARIHESAP_ID").arg(column));
    return session_.select(QStringLiteral("SELECT * FROM Q_CUSTOMER WHERE %1 ORDER BY %2, CARIHESAP_ID")
                               .arg(session_.dialect().foldedLike(column, QStringLiteral("p")), column),
                           {{"p", db::likePattern(prefix, false) + QLatin1Char('%')}});
}

db::RowSet AccountCardService::groups()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_CUST_GRP ORDER BY CARGRUP, ID"));
}

// Names longer than 15 characters are refused and an empty name is stored as NULL, without a
// transaction. An update returns the given id; an insert returns the ID from RETURNING.
core::Outcome AccountCardService::saveGroup(const std::optional<qint64>& id, const QString& name)
{
    if (name.size() > 15)
        return core::Outcome::refused(core::tooLongMessage(QStringLiteral("CARI GRUP"), 15), QStringLiteral("CARGRUP"));
    const QVariant value = name.isEmpty() ? nullText() : QVariant(name);
    if (id) {
        session_.exec(QStringLiteral("UPDATE Q_CUST_GRP SET CARGRUP = :g WHERE ID = :id"), {{"g", value}, {"id", *id}});
        return core::Outcome::done(*id);
    }
    return core::Outcome::done(
        session_.insert(QStringLiteral("INSERT INTO Q_CUST_GRP (CARGRUP) VALUES (:g) RETURNING ID"), {{"g", value}}));
}

void AccountCardService::removeGroup(qint64 id)
{
    // Deletes only the group row; this method leaves the Grup text of cards that name the group
    // untouched.
    session_.exec(QStringLiteral("DELETE FROM Q_CUST_GRP WHERE ID = :id"), {{"id", id}});
}

}  // namespace accounts
