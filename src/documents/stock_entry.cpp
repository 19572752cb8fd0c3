/*
 * Writes direct stock movements to the ledger. These are purchase entries typed line by line,
 * scale barcode receipts and department transfers; it also deletes direct entries and runs the
 * lookups the entry window uses. Each write checks its input first, then builds an
 * inventory::LedgerRow inside one db::runTransaction call and passes it to LedgerWriter. add also
 * records the entry price on the stock card unless the line sets keepCardPrice. Barcode movements
 * read the item code and quantity using the scale parameters' layout.
 */
#include "documents/stock_entry.h"

#include "core/text.h"
#include "db/values.h"
#include "documents/document_profile.h"
#include "inventory/ledger_writer.h"
#include "inventory/scale.h"
#include "inventory/stock_cards.h"

namespace documents {

namespace {

// kTransfer is the movement kind written on both rows of a transfer.
const QString kTransfer = QStringLiteral("Transfer");
const QString kNoDepartment = QStringLiteral("Departman Boş Olamaz!!!");

// Refuses with an information message under the document caption, naming the field the window
// should focus.
core::Outcome refuse(const QString& message, const QString& field)
{
    return core::Outcome::refused(core::Refusal::information(kDocumentCaption, message, field));
}

// The boxes that must hold a number, with the captions the window shows.
struct NumberBox {
    const char* column;
    const char* caption;
};
// The boxes are checked in this order, so the first unreadable one is the one reported.
constexpr NumberBox kNumbers[] = {
    {"Adet", "Miktar"}, {"BIRIMMIK", "Ölçü Miktarı"}, {"Fiyat", "Fiyat"}, {"Tutar", "Tutar"}, {"Kdv", "Kdv"}};

}  // namespace

// Seconds are kept and milliseconds dropped. The time comes from the injected clock_, not the
// system clock directly.
QString StockEntryService::timeNow() const
{
    const QTime now = clock_().time();
    return db::timeText(QTime(now.hour(), now.minute(), now.second()));
}

// A price typed without VAT is grossed up by the line's rate to ten decimals, so Fiyat 10 with Kdv
// 18 gives 11.8. Otherwise the typed price is already the entry price.
double StockEntryService::entryPrice(const core::Record& line)
{
    const double price = line.numberOr("Fiyat", 0);
    if (!line.flag("vatExcluded"))
        return price;
    return core::roundTo(price * (1 + line.numberOr("Kdv", 0) / 100.0), 10);
}

core::Outcome StockEntryService::add(const core::Record& line)
{
    // All checks run before any database work, so a refused line writes nothing. They go in order:
    // price, department, zero quantity, each number box, then the item code.
    if (line.isEmpty("Fiyat"))
        return refuse(QStringLiteral("Fiyat Boş Olamaz!!!"), QStringLiteral("Fiyat"));
    if (line.text("Department").trimmed().isEmpty())
        return refuse(kNoDepartment, QStringLiteral("Department"));
    // An unreadable Adet is not refused silently here; the loop below reports it with its caption.
    if (!line.unreadable("Adet") && line.numberOr("Adet", 0) == 0)
        return core::Outcome::refused(core::Refusal::silent(QStringLiteral("Adet")));
    // A box that did not convert stops the line: no half-computed figures.
    for (const NumberBox& b : kNumbers)
        if (line.unreadable(QString::fromLatin1(b.column)))
            return refuse(QString::fromUtf8(b.caption) + QStringLiteral(" Geçerli Bir Sayı Olmalı !!!"),
                          QString::fromLatin1(b.column));
    // A line without an item would be a ledger row of no item.
    if (line.text("StokKodu").trimmed().isEmpty())
        return core::Outcome::refused(core::Refusal::silent(QStringLiteral("item")));

    const double quantity = line.numberOr("Adet", 0);
    const double price = line.numberOr("Fiyat", 0);
    const double rate = line.numberOr("Kdv", 0);
    const double base = line.numberOr("BIRIMMIK", 0);
    return db::runTransaction(session_, [&]() -> core::Outcome {
        QString account;
        QString group;
        const QString accountName = line.text("HESADI");
        if (!accountName.isEmpty()) {
            // An account name that matches no customer leaves HESNO and group empty while the name
            // is still written. With duplicate names, the lowest CARIHESAP_ID wins.
            if (const auto a = session_.selectOne(QStringLiteral("SELECT HESNO, Grup FROM Q_CUSTOMER WHERE HESADI = "
                                                                 ":n ORDER BY CARIHESAP_ID LIMIT 1"),
                                                  {{"n", accountName}})) {
                account = a->text("HESNO");
                group = a->text("Grup");
            }
        }
        // An item of the stock list is worth price x quantity; a name typed
        // that is no card's keeps the total typed.
        const bool listed = bool(session_.selectOne(QStringLiteral("SELECT 1 FROM Q_STOKLIST WHERE ADI = :n LIMIT 1"),
                                                    {{"n", line.text("StokAdi")}}));
        // This uses the typed Fiyat, not the grossed-up entry price. Example: Adet 3 and Fiyat 12
        // on a listed item give 36 whatever Tutar holds; an unlisted name keeps Tutar.
        const double amount = listed ? price * quantity : line.numberOr("Tutar", 0);
        // The VAT of the amount, as the amount stands (with or without VAT).
        const double vat = amount * rate / 100.0;
        const double written = entryPrice(line);
        const QDate date = dayOf(line.date("tarih"));
        if (!line.flag("keepCardPrice")) {
            // A null currentLine is passed to the card service as an empty string.
            const auto current = line.value("currentLine");
            inventory::StockCardService(session_).recordEntryPrice(
                line.text("StokKodu"), written, date, current.isNull() ? QString() : current.toString(), accountName);
        }
        inventory::LedgerRow row;
        row.date = date;
        row.time = timeNow();
        row.kind = kPurchase;
        row.item = line.text("StokKodu");
        row.itemName = line.text("StokAdi");
        row.group = line.text("Grup");
        row.department = line.text("Department");
        row.baseUnit = line.text("Olcu");
        row.purchaseUnit = line.text("Birim");
        row.baseQuantity = base;
        row.quantity = quantity;
        // Only the base quantity counts as stock in; quantity keeps the package units.
        row.in = base;
        row.account = account;
        row.accountName = accountName;
        row.accountGroup = group;
        row.unitPrice = written;
        // unitPrice keeps the full value, while price holds the display form: 11.8333 is written
        // as 11.83.
        row.price = core::roundedWhenSmall(written);
        row.amount = amount;
        row.vatRate = rate;
        row.vat = vat;
        // The outcome carries the id LedgerWriter::add returns for the new row.
        return core::Outcome::done(inventory::LedgerWriter(session_).add(row));
    });
}

core::Outcome StockEntryService::remove(qint64 id)
{
    return db::runTransaction(session_, [&]() -> core::Outcome {
        const auto row = session_.selectOne(
            QStringLiteral("SELECT Islem, fno, irsno FROM Q_ITEMS_MOV WHERE S_ID = :id"), {{"id", id}});
        // An id with no ledger row is refused without a message.
        if (!row)
            return core::Outcome::refused(core::Refusal::silent());
        // Invoice and waybill lines, transfers, sales and the rest belong to
        // documents of their own and are deleted there.
        if (row->text("Islem").trimmed() != kPurchase || !row->text("fno").isEmpty() || !row->text("irsno").isEmpty())
            return core::Outcome::refused(core::Refusal::warning(
                QStringLiteral("D I K K A T"),
                QStringLiteral("Yalnızca Doğrudan Stok Giriş Hareketleri Buradan Silinebilir!!!")));
        // The checks above ensure only a direct purchase with no invoice or waybill number reaches
        // this removal by row id.
        inventory::LedgerWriter(session_).remove(inventory::LedgerLink::Row, id);
        return core::Outcome::done(id);
    });
}

std::optional<ScaleItem> StockEntryService::readBarcode(const QString& barcode)
{
    // With no scale layout or an unreadable barcode the result is nullopt. A code that matches no
    // card gives an empty ScaleItem, which checkScale refuses because its code is empty.
    const auto layout = inventory::ScaleParameterService(session_).layout();
    if (!layout)
        return std::nullopt;
    const auto reading = inventory::readScaleBarcode(barcode.trimmed(), *layout);
    if (!reading)
        return std::nullopt;
    ScaleItem item;
    const auto card = session_.selectOne(
        QStringLiteral("SELECT KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR FROM Q_STOKLIST WHERE KODU = :k LIMIT 1"),
        {{"k", reading->itemCode}});
    if (!card)
        return item;
    item.code = card->text("KODU");
    item.name = card->text("ADI");
    item.group = card->text("GRUP");
    item.unit = card->text("BIRIM");
    item.baseUnit = card->text("AMBMIKTAR").trimmed();
    item.quantityText = reading->quantityText();
    // A quantity that does not parse becomes 0 and leaves base unset, which checkScale refuses.
    // Example: 2 units with BIRIMAGR 0.5 give a base of 1.
    item.quantity = reading->quantity().value_or(0);
    if (item.quantity != 0)
        item.base = core::roundTo(item.quantity * card->number("BIRIMAGR"), 10);
    return item;
}

std::optional<core::Refusal> StockEntryService::checkScale(const ScaleEntry& entry,
                                                           const std::optional<ScaleItem>& item, bool transfer) const
{
    // An unknown code is no item: a row without one would count for nothing.
    if (entry.barcode.trimmed().isEmpty() || !item || item->code.isEmpty())
        return core::Refusal::information(kDocumentCaption, QStringLiteral("STOKAD Boş Olamaz!!!"),
                                          QStringLiteral("barcode"));
    if (entry.department.trimmed().isEmpty())
        return core::Refusal::information(kDocumentCaption, kNoDepartment, QStringLiteral("department"));
    // A transfer also needs a target department; a missing one reports the same message, pointed
    // at the target box.
    if (transfer && entry.target.trimmed().isEmpty())
        return core::Refusal::information(kDocumentCaption, kNoDepartment, QStringLiteral("target"));
    // The item is checked first, so dereferencing it here cannot meet an empty optional.
    if (item->quantity == 0)
        return core::Refusal::information(kDocumentCaption, QStringLiteral("ADET Boş Olamaz!!!"),
                                          QStringLiteral("quantity"));
    return std::nullopt;
}

core::Outcome StockEntryService::receive(const ScaleEntry& entry)
{
    return db::runTransaction(session_, [&]() -> core::Outcome {
        const auto item = readBarcode(entry.barcode);
        if (const auto refusal = checkScale(entry, item, false))
            return core::Outcome::refused(*refusal);
        inventory::LedgerRow row;
        row.date = dayOf(entry.date);
        row.time = timeNow();
        row.kind = kPurchase;
        row.item = item->code;
        row.itemName = item->name;
        row.group = item->group;
        row.department = entry.department;
        row.baseUnit = item->baseUnit;
        row.purchaseUnit = item->unit;
        row.baseQuantity = item->base.value_or(0);
        row.quantity = item->quantity;
        // Receipts carry quantities only, with no price, VAT or account.
        row.in = row.baseQuantity;
        return core::Outcome::done(inventory::LedgerWriter(session_).add(row));
    });
}

core::Outcome StockEntryService::transfer(const ScaleEntry& entry)
{
    return db::runTransaction(session_, [&]() -> core::Outcome {
        const auto item = readBarcode(entry.barcode);
        if (const auto refusal = checkScale(entry, item, true))
            return core::Outcome::refused(*refusal);
        inventory::LedgerRow row;
        row.date = dayOf(entry.date);
        row.time = timeNow();
        row.kind = kTransfer;
        row.item = item->code;
        row.itemName = item->name;
        row.group = item->group;
        row.baseUnit = item->baseUnit;
        row.purchaseUnit = item->unit;
        row.baseQuantity = item->base.value_or(0);
        row.quantity = item->quantity;
        // A transfer writes two rows with the same base quantity: stock in at the target, then
        // stock out of the source. The id returned is the incoming row's.
        inventory::LedgerWriter ledger(session_);
        row.department = entry.target;
        row.in = row.baseQuantity;
        const qint64 in = ledger.add(row);
        row.department = entry.department;
        // row is reused for the second write, so in must be zeroed. Otherwise the source
        // department would be counted both in and out.
        row.in = 0;
        row.out = row.baseQuantity;
        ledger.add(row);
        return core::Outcome::done(in);
    });
}

db::RowSet StockEntryService::items()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_STOKLIST ORDER BY ADI, KODU"));
}

db::RowSet StockEntryService::departments()
{
    return session_.select(QStringLiteral("SELECT DEPARTMENT FROM Q_DEPARTMENT ORDER BY DEPO_ID"));
}

db::RowSet StockEntryService::accounts()
{
    return session_.select(
        QStringLiteral("SELECT HESADI, Grup AS GRUP, HESNO FROM Q_CUSTOMER ORDER BY HESADI, "
                       "CARIHESAP_ID"));
}

db::Query StockEntryService::stockQuery(const QVariantMap& params)
{
    // A missing kod parameter becomes an empty code.
    return {QStringLiteral("SELECT * FROM Q_KALANS WHERE StokKodu = :kod ORDER BY department"),
            {{QStringLiteral("kod"), params.value(QStringLiteral("kod")).toString()}}};
}

db::Query StockEntryService::linesQuery(const QVariantMap& params)
{
    const QDate day = params.value(QStringLiteral("tarih")).toDate();
    // A missing or invalid date lists every incoming movement instead of one day's.
    if (!day.isValid())
        return {QStringLiteral("SELECT * FROM Q_ITEMS_MOV_IN ORDER BY S_ID"), {}};
    return {QStringLiteral("SELECT * FROM Q_ITEMS_MOV_IN WHERE tarih = :tarih ORDER BY S_ID"),
            {{QStringLiteral("tarih"), day}}};
}

}  // namespace documents
