/*
 * Stores waste documents: a header row in Q_TUKETIM_MAS numbered by freeMomentNumber, line rows in
 * Q_TUKETIM, and one ledger row per line written through LedgerWriter. Writes and deletes run
 * inside db::runTransaction, so a line and its ledger row are stored or removed together. addLine
 * checks the line first and returns a refused Outcome, sometimes with no message, before anything
 * is written. The free functions hold the line arithmetic.
 */
#include "inventory/waste.h"

#include "core/text.h"
#include "db/statements.h"
#include "db/values.h"
#include "inventory/ledger_writer.h"
#include "inventory/moment_number.h"

#include <cmath>

namespace inventory {

namespace {

core::Outcome refuse(const char* message, const char* field)
{
    return core::Outcome::refused(
        core::Refusal::information(kWasteCaption, QString::fromUtf8(message), QString::fromLatin1(field)));
}

// A command that just ends: nothing written, nothing shown.
core::Outcome silently(const char* field)
{
    return core::Outcome::refused(core::Refusal::information(kWasteCaption, QString(), QString::fromLatin1(field)));
}

}  // namespace

const QStringList& wasteKinds()
{
    // Ledger removals here are limited to rows of these kinds.
    static const QStringList kinds{QStringLiteral("Personel"), QStringLiteral("Zayi"), QStringLiteral("Tüketim")};
    return kinds;
}

WasteLineFigures WasteLineFigures::fromPurchase(double purchase, double factor, double price)
{
    // The figures are the purchase quantity, the base quantity (purchase times factor), the price,
    // and price times purchase. For example, (2, 12, 5) gives 2, 24, 5 and 10.
    return {purchase, purchase * factor, price, price * purchase};
}

WasteLineFigures WasteLineFigures::fromBase(double base, double factor, double price)
{
    // A factor of 0 gives a purchase quantity of 0 instead of dividing by zero. A base of 24 with
    // a factor of 12 gives 2.
    const double purchase = factor != 0 ? base / factor : 0;
    return {purchase, base, price, price * purchase};
}

double wasteNetPrice(double purchasePrice, double vatRate)
{
    // Removes VAT from a VAT-inclusive price: 118 at a rate of 18 gives 118 / 1.18 = 100 before
    // rounding.
    return core::roundedWhenSmall(purchasePrice / (vatRate * 0.01 + 1.0));
}

double wasteFourDecimals(double value)
{
    // NaN and infinities become 0.
    if (!std::isfinite(value))
        return 0;
    // Values up to 999 are rounded to four places, so 1.23456 becomes 1.2346. Values above 999,
    // such as 1234.56789, are returned unchanged.
    return value <= 999.0 ? std::round(value * 10000.0) / 10000.0 : value;
}

db::Query WasteService::documentsQuery(const QVariantMap&)
{
    // The parameters are ignored, and every header is listed.
    return {QStringLiteral("SELECT SiraNo, Fno, tarih, emp, Toplam FROM Q_TUKETIM_MAS ORDER BY SiraNo"), {}};
}

db::Query WasteService::linesQuery(const QVariantMap& params)
{
    return {QStringLiteral("SELECT * FROM Q_TUKETIM WHERE fno = :fno ORDER BY Z_ID"), {{"fno", params.value("fno")}}};
}

db::RowSet WasteService::lines(const QString& number)
{
    return db::select(session_, linesQuery({{"fno", number}}));
}

db::RowSet WasteService::items()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_STOKLIST ORDER BY ADI, KODU"));
}

db::RowSet WasteService::departments()
{
    return session_.select(QStringLiteral("SELECT DEPARTMENT FROM Q_DEPARTMENT ORDER BY DEPO_ID"));
}

std::optional<db::Row> WasteService::header(const QString& number)
{
    return session_.selectOne(QStringLiteral("SELECT * FROM Q_TUKETIM_MAS WHERE Fno = :n ORDER BY SiraNo"),
                              {{"n", number}});
}

QString WasteService::createDocument(const QString& user)
{
    // runTransaction returns the new number from the lambda.
    return db::runTransaction(session_, [&] {
        // Two workstations that make a document in the same second get two numbers.
        if (session_.engine() == db::Engine::Postgres)
            session_.execRaw(QStringLiteral("LOCK TABLE Q_TUKETIM_MAS IN SHARE ROW EXCLUSIVE MODE"));
        // One clock reading feeds both the number and the stored date.
        const QDateTime now = clock_();
        const QString number = freeMomentNumber(session_, now, QStringLiteral("Q_TUKETIM_MAS"), QStringLiteral("Fno"));
        session_.exec(QStringLiteral("INSERT INTO Q_TUKETIM_MAS (Fno, emp, tarih) VALUES (:f, :e, :t)"),
                      {{"f", number}, {"e", user}, {"t", now.date()}});
        return number;
    });
}

void WasteService::deleteDocument(const QString& number)
{
    // An empty number does nothing.
    if (number.isEmpty())
        return;
    db::runTransaction(session_, [&] {
        const db::Params n{{"n", number}};
        // Ledger rows go first, while the lines still exist, because their Z_IDs come from a
        // subquery on Q_TUKETIM. Deleting the lines first would leave that subquery empty.
        LedgerWriter(session_).removeAmong(
            LedgerLink::Line, QStringLiteral("SELECT Z_ID FROM Q_TUKETIM WHERE fno = :n"), n, wasteKinds());
        session_.exec(QStringLiteral("DELETE FROM Q_TUKETIM WHERE fno = :n"), n);
        session_.exec(QStringLiteral("DELETE FROM Q_TUKETIM_MAS WHERE Fno = :n"), n);
    });
}

QTime WasteService::lineTime(const QTime& typed) const
{
    // An invalid or midnight time is replaced by the current clock time with milliseconds dropped,
    // so 14:05:09.731 becomes 14:05:09.
    if (typed.isValid() && typed != QTime(0, 0, 0))
        return typed;
    const QTime now = clock_().time();
    return QTime(now.hour(), now.minute(), now.second());
}

core::Outcome WasteService::addLine(const QString& number, const QString& user, const core::Record& line)
{
    // A line without a valid date is refused silently.
    if (!line.date("tarih").isValid())
        return silently("tarih");
    if (line.isEmpty("Fiyat") || line.unreadable("Fiyat"))
        return refuse("Fiyat Boş Olamaz!!!", "Fiyat");
    if (line.isEmpty("department"))
        return refuse("Departman Boş Olamaz!!!", "department");
    if (line.isEmpty("Islem"))
        return refuse("Işlem Boş Olamaz!!!", "Islem");
    // An unreadable Adet counts as 0, which is refused silently.
    const double quantity = line.unreadable("Adet") ? 0 : line.numberOr("Adet", 0);
    if (quantity == 0)
        return silently("Adet");
    // A line without an item would write a ledger row of no item.
    if (line.isEmpty("StokKodu"))
        return silently("StokKodu");

    const auto num = [&](const char* column) {
        const QString c = QString::fromLatin1(column);
        return line.unreadable(c) ? 0.0 : line.numberOr(c, 0);
    };
    const double base = num("BIRIMMIK");
    const double amount = num("Tutar");
    // The line amount is taken as the base of its VAT.
    const double vat = amount / 100.0 * num("Kdv");
    const QString time = db::timeText(lineTime(line.value("saat").toTime()));
    db::Params p{{"emp", user},
                 {"tarih", line.date("tarih")},
                 {"saat", time},
                 {"StokKodu", line.text("StokKodu")},
                 {"StokAdi", line.text("StokAdi")},
                 {"Grup", line.text("Grup")},
                 {"department", line.text("department")},
                 {"Olcu", line.text("Olcu")},
                 {"Birim", line.text("Birim")},
                 {"BIRIMMIK", base},
                 {"Adet", quantity},
                 {"Fiyat", num("Fiyat")},
                 {"Tutar", amount},
                 {"KdvTutari", vat},
                 {"Zayi", base},
                 {"fno", number},
                 {"Islem", line.text("Islem")},
                 {"ack", line.text("ack")}};
    static const QStringList lineColumns{"emp",        "tarih",     "saat",  "StokKodu", "StokAdi", "Grup",
                                         "department", "Olcu",      "Birim", "BIRIMMIK", "Adet",    "Fiyat",
                                         "Tutar",      "KdvTutari", "Zayi",  "fno",      "Islem",   "ack"};
    const qint64 id = db::runTransaction(session_, [&] {
        // The line's number comes from its own insert, whoever writes beside us.
        const qint64 z = session_.insert(db::insertStatement("Q_TUKETIM", lineColumns, "Z_ID"), p);
        LedgerRow row;
        row.date = line.date("tarih");
        row.time = time;
        row.kind = line.text("Islem");
        row.item = line.text("StokKodu");
        row.itemName = line.text("StokAdi");
        row.group = line.text("Grup");
        row.department = line.text("department");
        row.baseUnit = line.text("Olcu");
        row.purchaseUnit = line.text("Birim");
        row.baseQuantity = base;
        row.quantity = quantity;
        row.waste = base;
        // The ledger row stores the line id as a double, and deleteLine matches it the same way.
        row.line = double(z);
        row.price = num("Fiyat");
        row.amount = amount;
        row.vat = vat;
        row.note = line.text("ack");
        LedgerWriter(session_).add(row);
        return z;
    });
    // The outcome carries the new line's id.
    return core::Outcome::done(id);
}

void WasteService::deleteLine(qint64 lineId)
{
    db::runTransaction(session_, [&] {
        // The waste row that carries the line's number, never a transfer row of the same number.
        LedgerWriter(session_).remove(LedgerLink::Line, double(lineId), wasteKinds());
        // The ledger row is removed before the line, inside the same transaction.
        session_.exec(QStringLiteral("DELETE FROM Q_TUKETIM WHERE Z_ID = :id"), {{"id", lineId}});
    });
}

}  // namespace inventory
