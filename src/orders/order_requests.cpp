/*
 * Turns item cards into pending order requests held as text, then checks them and writes them as
 * confirmed rows of Q_ORDER_DETAY. A pending request goes from start() into a grid as a row
 * (toRow, rowSet), comes back out through fromRow, and then goes into confirm(). confirm() checks
 * every row before it opens one transaction for the inserts. Confirmed rows are later edited one
 * at a time through write() and remove(), each in its own transaction and keyed by SIP_ID1.
 */
#include "orders/order_requests.h"

#include "core/text.h"
#include "db/statements.h"
#include "db/values.h"
#include "inventory/stock_cards.h"

#include <QRegularExpression>

namespace orders {

namespace {

// Each entry names a PendingRequest field, its column name and its width. The table fixes both the
// column order of toRow() and the cut that fitted() makes.
struct FieldWidth {
    QString PendingRequest::*field;
    const char* name;
    int width;
};
const FieldWidth kFields[] = {{&PendingRequest::tarih, "tarih", 15},       {&PendingRequest::kodu, "kodu", 100},
                              {&PendingRequest::ADI, "ADI", 100},          {&PendingRequest::BIRIM, "BIRIM", 20},
                              {&PendingRequest::BIRIMAGR, "BIRIMAGR", 10}, {&PendingRequest::adet, "adet", 20},
                              {&PendingRequest::AFIYA, "AFIYA", 10}};

// A number the card or the grid holds as text; empty is 0.
std::optional<double> storedNumber(const QString& text)
{
    // Blank text counts as 0 rather than as no number, so an empty B.Miktar or price passes
    // confirm's check.
    if (text.trimmed().isEmpty())
        return 0.0;
    return core::parseStoredNumber(text.trimmed());
}

// The number a stored value reads as in text: no exponent, no trailing zeros.
QString numberText(const QVariant& v)
{
    if (v.isNull())
        return {};
    // The value is written with six fixed decimals, then its trailing zeros and a bare dot are
    // cut: 12.5 gives "12.500000" and then "12.5", 10 gives "10", and 0 gives "0".
    return QString::number(v.toDouble(), 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

core::Outcome badQuantity()
{
    return core::Outcome::refused(core::Refusal::plain(kBadQuantity, QStringLiteral("adet")));
}

}  // namespace

PendingRequest PendingRequest::fitted() const
{
    PendingRequest p = *this;
    // left() keeps at most the width, so a 120-character name keeps its first 100 characters and
    // shorter text is kept as is.
    for (const FieldWidth& f : kFields)
        p.*(f.field) = (p.*(f.field)).left(f.width);
    return p;
}

db::Row PendingRequest::toRow() const
{
    // The column list is built once and shared by every row this method makes.
    static const auto columns = [] {
        QStringList names;
        for (const FieldWidth& f : kFields)
            names << QString::fromLatin1(f.name);
        return std::make_shared<const db::Columns>(names);
    }();
    QVariantList values;
    for (const FieldWidth& f : kFields)
        values << this->*(f.field);
    return db::Row(columns, values);
}

db::RowSet PendingRequest::rowSet(const QList<PendingRequest>& requests)
{
    db::RowSet set;
    // The columns come from an empty request, so even an empty list gives a set with all seven
    // columns.
    set.columns = PendingRequest().toRow().columns();
    for (const PendingRequest& p : requests)
        set.rows.push_back(p.toRow());
    return set;
}

PendingRequest PendingRequest::fromRow(const db::Row& row)
{
    PendingRequest p;
    for (const FieldWidth& f : kFields) {
        const QString name = QString::fromLatin1(f.name);
        // A column missing from the row leaves its field empty, and fitted() then cuts grid edits
        // back to the widths.
        p.*(f.field) = row.has(name) ? row.text(name) : QString();
    }
    return p.fitted();
}

db::RowSet OrderRequestService::groups()
{
    return session_.select(QStringLiteral("SELECT GRUP FROM Q_GRUPS WHERE STOK = 1 ORDER BY GRUP"));
}

db::RowSet OrderRequestService::items()
{
    return session_.select(
        QStringLiteral("SELECT KODU, ADI, GRUP, AFIYAT, BIRIM, BIRIMAGR FROM Q_ITEMS WHERE (STOK = 1 OR MALZ = 1) "
                       "ORDER BY ADI, KODU"));
}

db::RowSet OrderRequestService::stock(const QString& code)
{
    return inventory::StockCardService(session_).stockByDepartment(code);
}

db::RowSet OrderRequestService::itemNames()
{
    return session_.select(QStringLiteral("SELECT ADI, KODU FROM Q_ITEMS ORDER BY ADI, KODU"));
}

db::RowSet OrderRequestService::unitNames()
{
    return session_.select(QStringLiteral("SELECT DISTINCT Olcu FROM Q_BIRIMS WHERE Olcu IS NOT NULL ORDER BY Olcu"));
}

RequestStart OrderRequestService::start(const db::Row& item, const std::optional<QString>& answer, const QDate& today)
{
    // Cancel, an empty answer or letters: nothing, without a word.
    const auto quantity = answer ? core::parseSignedNumber(answer->trimmed()) : std::nullopt;
    if (!quantity)
        return {core::Outcome::refused(core::Refusal::silent()), std::nullopt};
    if (*quantity <= 0)
        return {badQuantity(), std::nullopt};
    PendingRequest p;
    p.tarih = db::showDate(today);
    p.kodu = item.text("KODU");
    p.ADI = item.text("ADI");
    p.BIRIM = item.text("BIRIM");
    // A null card value becomes empty text here, which confirm later reads as 0.
    p.BIRIMAGR = numberText(item.value("BIRIMAGR"));
    // The quantity keeps the trimmed text as typed, not the parsed number; confirm parses it
    // again.
    p.adet = answer->trimmed();
    p.AFIYA = numberText(item.value("AFIYAT"));
    return {core::Outcome::done(), p.fitted()};
}

core::Outcome OrderRequestService::confirm(const QList<PendingRequest>& pending)
{
    struct Checked {
        QDate day;
        double factor, quantity, price;
    };
    // rows[i] holds the parsed values of pending[i], and the insert loop depends on that
    // one-to-one order.
    QList<Checked> rows;
    for (const PendingRequest& p : pending) {
        const auto quantity = core::parseSignedNumber(p.adet.trimmed());
        if (!quantity || *quantity <= 0)
            return badQuantity();
        const QDate day = db::parseShownDate(p.tarih.trimmed());
        if (!day.isValid())
            return core::Outcome::refused(
                core::Refusal::plain(QStringLiteral("TARIH HATALI"), QStringLiteral("tarih")));
        const auto factor = storedNumber(p.BIRIMAGR);
        const auto price = storedNumber(p.AFIYA);
        // When both numbers fail, the factor is reported: B.Miktar with field BIRIMAGR. Only a
        // good factor with a bad price reports Son Alış Fiyatı and AFIYA.
        if (!factor || !price)
            return core::Outcome::refused(core::Refusal::plain(
                QStringLiteral("%1 Geçerli Bir Sayı Olmalı !!!").arg(factor ? "Son Alış Fiyatı" : "B.Miktar"),
                factor ? QStringLiteral("AFIYA") : QStringLiteral("BIRIMAGR")));
        rows.append({day, *factor, *quantity, *price});
    }
    // An empty list succeeds without opening a transaction.
    if (pending.isEmpty())
        return core::Outcome::done();
    // Every row was checked above, so a refusal returns before anything is written. The outcome
    // carries the number of rows written.
    return db::runTransaction(session_, [&] {
        db::Statement insert(session_, QStringLiteral("INSERT INTO Q_ORDER_DETAY (SIPTAR, KODU, ADI, BIRIM, BIRIMAGR, "
                                                      "AFIYAT, BIRIMMIK) VALUES (:t, :k, :a, :b, :f, :p, :m)"));
        for (int i = 0; i < pending.size(); ++i)
            insert.exec({{"t", rows[i].day},
                         {"k", pending[i].kodu},
                         {"a", pending[i].ADI},
                         {"b", pending[i].BIRIM},
                         {"f", rows[i].factor},
                         {"p", rows[i].price},
                         {"m", rows[i].quantity}});
        return core::Outcome::done(pending.size());
    });
}

db::Query OrderRequestService::firstQuery()
{
    // Sorted by SIP_ID1 alone; the other two queries sort by sip_key first.
    return {QStringLiteral("SELECT * FROM Q_ORDER_DETAY ORDER BY SIP_ID1"), {}};
}

db::Query OrderRequestService::allQuery()
{
    return {QStringLiteral("SELECT * FROM Q_ORDER_DETAY ORDER BY sip_key, SIP_ID1"), {}};
}

db::Query OrderRequestService::dayQuery(const QDate& day)
{
    return {QStringLiteral("SELECT * FROM Q_ORDER_DETAY WHERE SIPTAR = :d ORDER BY sip_key, SIP_ID1"), {{"d", day}}};
}

core::Outcome OrderRequestService::write(const db::Row& row, const QDate& today)
{
    const QString numbers[] = {QStringLiteral("BIRIMAGR"), QStringLiteral("BIRIMMIK"), QStringLiteral("AFIYAT")};
    db::Params values{{"ADI", row.text("ADI")},
                      {"KODU", row.text("KODU")},
                      {"BIRIM", row.text("BIRIM")},
                      {"ISTEYEN", row.text("ISTEYEN")}};
    for (const QString& c : numbers) {
        const QVariant v = row.value(c);
        values.insert(c, v.isNull() || v.toString().isEmpty() ? QVariant(0.0) : QVariant(v.toDouble()));
    }
    const QStringList columns{"ADI", "KODU", "BIRIM", "BIRIMAGR", "BIRIMMIK", "AFIYAT", "ISTEYEN"};
    return db::runTransaction(session_, [&] {
        // A row without SIP_ID1 is new: it is inserted with SIPTAR set to today, and the outcome
        // carries the insert's result.
        if (row.isNull("SIP_ID1")) {
            values.insert(QStringLiteral("SIPTAR"), today);
            return core::Outcome::done(session_.insert(
                db::insertStatement(QStringLiteral("Q_ORDER_DETAY"), QStringList(columns) << QStringLiteral("SIPTAR"),
                                    QStringLiteral("SIP_ID1")),
                values));
        }
        const qint64 id = row.integer("SIP_ID1");
        values.insert(QStringLiteral("SIP_ID1"), id);
        // The update leaves SIPTAR out, so an edited request keeps its day. If no row changed, the
        // id no longer exists and the write is refused.
        if (session_.exec(
                db::updateStatement(QStringLiteral("Q_ORDER_DETAY"), columns, QStringLiteral("SIP_ID1 = :SIP_ID1")),
                values) == 0)
            return core::Outcome::refused(core::Refusal::plain(QStringLiteral("Kayıt Bulunamadı!!!")));
        return core::Outcome::done(id);
    });
}

core::Outcome OrderRequestService::remove(qint64 id)
{
    return db::runTransaction(session_, [&] {
        // The delete's row count is never checked, so an id that matches no row still reports
        // done.
        session_.exec(QStringLiteral("DELETE FROM Q_ORDER_DETAY WHERE SIP_ID1 = :id"), {{"id", id}});
        return core::Outcome::done(id);
    });
}

}  // namespace orders
