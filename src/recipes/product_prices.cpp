/*
 * Implements ProductPriceService over product options in Q_ITEMS_DETAYX, the per-product FIY price
 * columns in Q_ITEMS_SFIYAT, switching the live SFIYAT to one of those columns, and the quick-sale
 * numbering in Q_ITEMS. Every numeric input passes through numberOrEmpty, so a blank field becomes
 * the given empty value and a non-number is refused with the field's caption. savePrices reads the
 * product through prices inside its transaction and copies the product's name, group, cost and
 * live price into the price row.
 */
#include "recipes/product_prices.h"

#include "db/statements.h"
#include "db/values.h"

#include <QDate>
#include <QTime>

namespace recipes {

namespace {

using core::Outcome;
using core::Refusal;

// prices and applyPrice use this filter, while optionChoices and numbering take every URUN = 1
// row, whatever YARIMAMUL holds.
const QString kProductFilter = QStringLiteral("URUN = 1 AND YARIMAMUL = 0");

// A typed number, empty as `empty`; nullopt when it is not a number.
std::optional<QVariant> numberOrEmpty(const QVariant& value, const QVariant& empty)
{
    // For example, null or "  " gives `empty`, "3.5" gives 3.5 and "x" gives nullopt; a value that
    // converts always comes back as a double.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        return empty;
    if (value.userType() == qMetaTypeId<core::UnreadableNumber>())
        return std::nullopt;
    bool ok = false;
    const double n = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return QVariant(n);
}

Outcome notANumber(const QString& caption, const QString& field)
{
    return Outcome::refused(QStringLiteral("%1 Geçerli Bir Sayı Değil").arg(caption), field);
}

}  // namespace

// 1 maps to SFIYAT, and 2 up to kPriceColumns map to FIY2, FIY3 and so on. Any other number,
// including 0 or a negative one, gives an empty name, which applyPrice refuses.
QString priceColumn(int number)
{
    if (number == 1)
        return QStringLiteral("SFIYAT");
    if (number >= 2 && number <= kPriceColumns)
        return QStringLiteral("FIY%1").arg(number);
    return {};
}

db::RowSet ProductPriceService::options(const QString& productCode)
{
    return session_.select(QStringLiteral("SELECT * FROM Q_ITEMS_DETAYX WHERE receno = :r ORDER BY O_ID"),
                           {{"r", productCode}});
}

Outcome ProductPriceService::saveOption(const std::optional<qint64>& id, const QString& productCode,
                                        const core::Record& option)
{
    if (productCode.isEmpty())
        return Outcome::refused(Refusal::silent());
    // The quantity is checked before the price, so a row that is wrong in both reports miktar.
    const auto quantity = numberOrEmpty(option.value(QStringLiteral("miktar")), 0.0);
    if (!quantity)
        return notANumber(QStringLiteral("2.Birim Miktarı"), QStringLiteral("miktar"));
    const auto price = numberOrEmpty(option.value(QStringLiteral("FIYAT")), 0.0);
    if (!price)
        return notANumber(QStringLiteral("Fiyat"), QStringLiteral("FIYAT"));
    db::Params p{{"receno", productCode},
                 {"KODU", option.text(QStringLiteral("KODU"))},
                 {"miktar", *quantity},
                 {"DETAY", option.text(QStringLiteral("DETAY"))},
                 {"FIYAT", *price}};
    // receno is among the written columns, so an update also sets the option's product to
    // productCode.
    const QStringList columns{"receno", "KODU", "miktar", "DETAY", "FIYAT"};
    if (!id)
        return Outcome::done(session_.insert(db::insertStatement(QStringLiteral("Q_ITEMS_DETAYX"), columns, "O_ID"), p));
    p.insert(QStringLiteral("id"), *id);
    session_.exec(db::updateStatement(QStringLiteral("Q_ITEMS_DETAYX"), columns, QStringLiteral("O_ID = :id")), p);
    return Outcome::done(*id);
}

void ProductPriceService::removeOption(qint64 id)
{
    session_.exec(QStringLiteral("DELETE FROM Q_ITEMS_DETAYX WHERE O_ID = :id"), {{"id", id}});
}

db::RowSet ProductPriceService::optionChoices()
{
    return session_.select(QStringLiteral("SELECT ADI, KODU FROM Q_ITEMS WHERE URUN = 1 ORDER BY ADI, KODU"));
}

std::optional<core::Record> ProductPriceService::prices(const QString& productCode)
{
    const auto product = session_.selectOne(
        "SELECT ADI, GRUP, MALIYET, SFIYAT FROM Q_ITEMS WHERE KODU = :k AND " + kProductFilter + " ORDER BY URUN_ID",
        {{"k", productCode}});
    if (!product)
        return std::nullopt;
    core::Record r;
    r.set(QStringLiteral("KODU"), productCode);
    for (const char* c : {"ADI", "GRUP", "MALIYET", "SFIYAT"})
        r.set(QString::fromLatin1(c), product->value(QString::fromLatin1(c)));
    // A product without a price row still gets a record, with its FIY columns null; when there are
    // several rows, the one with the lowest U_ID is read.
    const auto row = session_.selectOne(
        QStringLiteral("SELECT FIY2, FIY3, FIY4, FIY5 FROM Q_ITEMS_SFIYAT WHERE KODU = :k ORDER BY U_ID"),
        {{"k", productCode}});
    for (int n = 2; n <= kPriceColumns; ++n)
        r.set(priceColumn(n), row ? row->value(priceColumn(n)) : QVariant());
    return r;
}

Outcome ProductPriceService::savePrices(const QString& productCode, const core::Record& input)
{
    db::Params p{{"KODU", productCode}};
    // All FIY columns are checked before the transaction starts. A blank one is stored as 0, and
    // the first bad one in column order is the one refused.
    for (int n = 2; n <= kPriceColumns; ++n) {
        const auto value = numberOrEmpty(input.value(priceColumn(n)), 0.0);
        if (!value)
            return notANumber(QStringLiteral("%1.Fiyat").arg(n), priceColumn(n));
        p.insert(priceColumn(n), *value);
    }
    return db::runTransaction(session_, [&]() -> Outcome {
        // An unknown code, or a code that fails kProductFilter, is refused inside the transaction,
        // before any write.
        const auto current = prices(productCode);
        if (!current)
            return Outcome::refused(QStringLiteral("Ürün Bulunamadı"));
        for (const char* c : {"ADI", "GRUP", "MALIYET", "SFIYAT"})
            p.insert(QString::fromLatin1(c), current->value(QString::fromLatin1(c)));
        const QStringList columns{"KODU", "ADI", "GRUP", "MALIYET", "SFIYAT", "FIY2", "FIY3", "FIY4", "FIY5"};
        // Only the product's lowest-U_ID row is updated, while applyPrice reads the highest-U_ID
        // priced row.
        const auto id = session_.scalar(
            QStringLiteral("SELECT MIN(U_ID) FROM Q_ITEMS_SFIYAT WHERE KODU = :k"), {{"k", productCode}});
        if (id.isNull())
            return Outcome::done(
                session_.insert(db::insertStatement(QStringLiteral("Q_ITEMS_SFIYAT"), columns, "U_ID"), p));
        p.insert(QStringLiteral("id"), id);
        session_.exec(db::updateStatement(QStringLiteral("Q_ITEMS_SFIYAT"), columns, QStringLiteral("U_ID = :id")),
                      p);
        return Outcome::done(id.toLongLong());
    });
}

db::RowSet ProductPriceService::priceTable()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_ITEMS_SFIYAT ORDER BY GRUP, ADI, U_ID"));
}

Outcome ProductPriceService::applyPrice(int number, const QString& user)
{
    const QString column = priceColumn(number);
    if (column.isEmpty())
        return Outcome::refused(QStringLiteral("Etkin Olmasını İstediğiniz Fiyatı Seçin"));
    return db::runTransaction(session_, [&]() -> Outcome {
        // :u fills both username and URUN_ADI, and the reason names the column number, for example
        // "3.Fiyat Değişim".
        session_.exec(QStringLiteral("INSERT INTO Q_bugs (GUN, ZAMAN, sebep, username, URUN_ADI) "
                                     "VALUES (:g, :z, :s, :u, :u)"),
                      {{"g", QDate::currentDate()},
                       {"z", db::timeText(QTime::currentTime())},
                       {"s", QStringLiteral("%1.Fiyat Değişim").arg(number)},
                       {"u", user}});
        // The last row of a product with a price in the column wins.
        const QString priced = "f.KODU = Q_ITEMS.KODU AND f." + column + " IS NOT NULL AND f." + column + " <> 0";
        // EXISTS limits the update to products that have a priced row, so the subquery never sets
        // SFIYAT to null; the Outcome carries the count that exec reports.
        const int changed = session_.exec("UPDATE Q_ITEMS SET SFIYAT = (SELECT f." + column +
                                          " FROM Q_ITEMS_SFIYAT f WHERE " + priced +
                                          " ORDER BY f.U_ID DESC LIMIT 1) WHERE " + kProductFilter +
                                          " AND EXISTS (SELECT 1 FROM Q_ITEMS_SFIYAT f WHERE " + priced + ")");
        return Outcome::done(changed);
    });
}

db::RowSet ProductPriceService::numbering()
{
    // The inner join drops items whose GRUP has no Q_GRUPS row, and MAX picks a single CATEGORY
    // when a group appears more than once.
    return session_.select(QStringLiteral(
        "SELECT i.URUN_ID, i.ADI, i.GRUP, g.CATEGORY, i.KODU, i.MALIYET, i.SFIYAT, i.SATNO FROM Q_ITEMS i "
        "JOIN (SELECT GRUP, MAX(CATEGORY) AS CATEGORY FROM Q_GRUPS GROUP BY GRUP) g ON g.GRUP = i.GRUP "
        "WHERE i.URUN = 1 ORDER BY i.GRUP, i.ADI, i.URUN_ID"));
}

Outcome ProductPriceService::saveNumbering(qint64 itemId, const core::Record& row)
{
    // A blank price is saved as 0, but a blank quick-sale number is saved as null, which clears
    // it.
    const auto price = numberOrEmpty(row.value(QStringLiteral("SFIYAT")), 0.0);
    if (!price)
        return notANumber(QStringLiteral("S.Fiyatı"), QStringLiteral("SFIYAT"));
    const auto number = numberOrEmpty(row.value(QStringLiteral("SATNO")), QVariant());
    if (!number)
        return notANumber(QStringLiteral("Hızlı Satış Nosu"), QStringLiteral("SATNO"));
    // ADI is written as given, with no check for a blank name.
    session_.exec(QStringLiteral("UPDATE Q_ITEMS SET ADI = :a, SFIYAT = :p, SATNO = :n WHERE URUN_ID = :id"),
                  {{"a", row.text(QStringLiteral("ADI"))}, {"p", *price}, {"n", *number}, {"id", itemId}});
    return Outcome::done(itemId);
}

}  // namespace recipes
