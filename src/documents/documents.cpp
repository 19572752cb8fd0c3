/*
 * Keeps invoices, waybills, offers and orders as a header row plus lines, held either in the stock
 * ledger (Q_ITEMS_MOV) or in Q_SIPARIS_DETAY, and wraps each change in one database transaction.
 * DocumentService takes its tables, columns and rules from the profile of its DocumentClass.
 * create() hands out a key that no document table holds yet. addLine, removeLine and takeBackLine
 * change lines and keep the header's totals either as a running sum or recomputed from the lines.
 * save() checks the header, stamps it into its lines, rewrites the account and cash postings, and
 * posts for posting kinds; invoiced waybills are refused changes and deletion.
 */
#include "documents/documents.h"

#include "cash/cash_posting.h"
#include "core/text.h"
#include "db/locks.h"
#include "db/statements.h"
#include "db/values.h"
#include "documents/line_figures.h"
#include "inventory/stock_cards.h"

#include <cmath>

namespace documents {

namespace {

core::Outcome refuse(const QString& message, const QString& field)
{
    // Every visible refusal here carries the document caption and names the field to focus; an
    // empty field string is passed when no box applies.
    return core::Outcome::refused(core::Refusal::information(kDocumentCaption, message, field));
}

// The line boxes that must hold a number, with the captions the window shows.
struct NumberBoxCaption {
    const char* column;
    const char* caption;
};
// addLine checks these columns in this order, so the first unconvertible one is the one reported.
constexpr NumberBoxCaption kLineNumbers[] = {
    {"BIRIMMIK", "Miktar"}, {"Tutar", "Tutar"}, {"Kdv", "Kdv%"}, {"ISKONTO1", "Isk1%"}, {"ISKONTO2", "Isk2%"}};

QString notANumber(const char* caption)
{
    return QString::fromUtf8(caption) + QStringLiteral(" Geçerli Bir Sayı Olmalı !!!");
}

double numberOf(const core::Record& r, const QString& column)
{
    // An unconvertible or missing value both give 0; for example an unreadable VadeTutar is saved
    // as 0 by save().
    return r.unreadable(column) ? 0.0 : r.numberOr(column, 0);
}

const QString kFromWaybill = QStringLiteral("Düzenlemeleri Irsaliyeden Yapınız");
const QString kWaybillInvoiced = QStringLiteral("Bu Irsaliye Faturaya Aktarılmış, Değiştirilemez!!!");
const QString kInvoicedWaybillKept =
    QStringLiteral("Bu Irsaliye Faturaya Aktarılmış, Silinemez!!!\r\nÖnce Faturayı Siliniz.");

}  // namespace

DocumentService::DocumentService(db::Session& session, DocumentClass documentClass)
    : session_(session), profile_(profileOf(documentClass))
{
}

QString DocumentService::linesTable() const
{
    // Documents whose lines live in the stock ledger use Q_ITEMS_MOV; the others keep them in
    // Q_SIPARIS_DETAY, linked by fno.
    return profile_.ledgerLines ? QStringLiteral("Q_ITEMS_MOV") : QStringLiteral("Q_SIPARIS_DETAY");
}

QString DocumentService::linkColumn() const
{
    // In the ledger the link column depends on whether the profile links lines as a waybill or an
    // invoice, since one ledger row carries both an fno and an irsno.
    return profile_.ledgerLines ? inventory::ledgerLinkColumn(profile_.ledgerLink) : QStringLiteral("fno");
}

QString DocumentService::freeKey(const QDateTime& moment)
{
    // Invoices and waybills share the cash rows' FDETAY, so one key names one
    // document of any kind, and never rows a deleted document left behind.
    static const QString taken = QStringLiteral(
        "SELECT 1 FROM Q_INVOICE WHERE Fno = :k1 UNION ALL SELECT 1 FROM Q_WAYBIL WHERE irs_key = :k2 "
        "UNION ALL SELECT 1 FROM Q_SIPARIS_MASTER WHERE Fno = :k3 UNION ALL SELECT 1 FROM Q_ITEMS_MOV WHERE fno = :k4 "
        "UNION ALL SELECT 1 FROM Q_ITEMS_MOV WHERE irsno = :k5 UNION ALL SELECT 1 FROM Q_SIPARIS_DETAY WHERE fno = :k6 "
        "UNION ALL SELECT 1 FROM Q_CUSTOMER_DETAILS WHERE fno = :k7 UNION ALL SELECT 1 FROM Q_CUSTOMER_DETAILS WHERE "
        "irsno = :k8 UNION ALL SELECT 1 FROM Q_KASA_DETAY WHERE FDETAY = :k9");
    // Tries the given moment and then each following second until no table holds the key; for
    // example, if 14:05:07 is taken, 14:05:08 is tried next. The loop has no bound and ends only
    // on a free second.
    for (QDateTime at = moment;; at = at.addSecs(1)) {
        const QString key = at.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        db::Params p;
        // The same key is bound under nine names because each placeholder appears once in the
        // statement.
        for (int i = 1; i <= 9; ++i)
            p.insert(QStringLiteral("k%1").arg(i), key);
        if (!session_.selectOne(taken, p))
            return key;
    }
}

QString DocumentService::create()
{
    // The key search and the insert share one transaction, so a failure leaves no header behind.
    return db::runTransaction(session_, [&] {
        // Called inside the transaction before freeKey, so choosing the key and inserting it both
        // follow this "document keys" call.
        db::serializeWriters(session_, QStringLiteral("document keys"));
        const QDateTime now = clock_();
        const QString key = freeKey(now);
        // Invoices, plain headers and grouped headers are inserted differently; a non-invoice
        // profile with a group always writes to Q_SIPARIS_MASTER with Fgrup set, whatever its
        // headerTable.
        if (profile_.isInvoice())
            // The invoice carries the moment it was entered on this program's
            // clock: the closed invoices of a cash report's period are read by it.
            session_.exec(
                QStringLiteral("INSERT INTO Q_INVOICE (%1, tur, kayit_tar, kayit_saat) VALUES (:k, :t, :at, :time)")
                    .arg(profile_.keyColumn),
                {{"k", key},
                 {"t", profile_.newKind},
                 {"at", QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()))},
                 {"time", now.toString(QStringLiteral("HH:mm:ss"))}});
        else if (profile_.group.isEmpty())
            session_.exec(QStringLiteral("INSERT INTO %1 (%2, tur) VALUES (:k, :t)")
                              .arg(profile_.headerTable, profile_.keyColumn),
                          {{"k", key}, {"t", profile_.newKind}});
        else
            session_.exec(QStringLiteral("INSERT INTO Q_SIPARIS_MASTER (Fno, tur, Fgrup) VALUES (:k, :t, :g)"),
                          {{"k", key}, {"t", profile_.newKind}, {"g", profile_.group}});
        return key;
    });
}

std::optional<db::Row> DocumentService::header(const QString& key)
{
    // Gives nothing when no header has the key; addLine, takeBackLine and pullWaybill use this to
    // notice a document deleted meanwhile.
    return session_.selectOne(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = :k").arg(profile_.headerTable, profile_.keyColumn), {{"k", key}});
}

db::RowSet DocumentService::lines(const QString& key)
{
    // Ordered by S_ID, the id that insert returns for each line.
    return session_.select(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = :k ORDER BY S_ID").arg(linesTable(), linkColumn()), {{"k", key}});
}

DocumentTotals DocumentService::totals(const QString& key)
{
    // The net is derived as the total less the VAT: lines summing to Tutar 118 and KdvTutari 18
    // give total 118, vat 18, net 100. The discount is both discount amount columns added, and
    // COALESCE makes a document without lines give zeros.
    const auto r = session_.selectOne(
        QStringLiteral("SELECT COALESCE(SUM(Tutar), 0) AS t, COALESCE(SUM(KdvTutari), 0) AS v, "
                       "COALESCE(SUM(ISKTUTAR1), 0) + COALESCE(SUM(ISKTUTAR2), 0) AS d FROM %1 WHERE %2 = :k")
            .arg(linesTable(), linkColumn()),
        {{"k", key}});
    DocumentTotals t;
    if (!r)
        return t;
    t.total = r->number("t");
    t.vat = r->number("v");
    t.net = t.total - t.vat;
    t.discount = r->number("d");
    return t;
}

// Recomputes the header's totals from all its lines, writes them and returns what it wrote.
DocumentTotals DocumentService::writeTotals(const QString& key)
{
    const DocumentTotals t = totals(key);
    QString sql = QStringLiteral("UPDATE %1 SET Toplam = :t, Tutar = :n, KDVTutar = :v").arg(profile_.headerTable);
    // The discount sum is written only for profiles that name a discount column.
    if (!profile_.discountColumn.isEmpty())
        sql += QStringLiteral(", %1 = :d").arg(profile_.discountColumn);
    sql += QStringLiteral(" WHERE %1 = :k").arg(profile_.keyColumn);
    session_.exec(sql, {{"t", t.total}, {"n", t.net}, {"v", t.vat}, {"d", t.discount}, {"k", key}});
    return t;
}

// Moves the header's stored totals by one line instead of summing all lines: sign 1 adds the line,
// -1 takes it off. Adding a line of 59 with VAT 9 to a header of net 100, VAT 18, total 118 gives
// net 150, VAT 27, total 177; taking that line off instead gives net 50, VAT 9 and total 118 - 59
// = 59.
void DocumentService::moveTotals(const QString& key, double amount, double vat, int sign, bool floorAtZero)
{
    const auto h = session_.selectOne(
        QStringLiteral("SELECT COALESCE(Tutar, 0) AS n, COALESCE(KDVTutar, 0) AS v, COALESCE(Toplam, 0) AS t "
                       "FROM %1 WHERE %2 = :k")
            .arg(profile_.headerTable, profile_.keyColumn),
        {{"k", key}});
    // A missing header is left alone and no error is raised.
    if (!h)
        return;
    double net = core::roundedWhenSmall(h->number("n") + sign * (amount - vat));
    double tax = core::roundedWhenSmall(h->number("v") + sign * vat);
    // Added: the new net and VAT; taken off: the old total less the line's.
    double total = core::roundedWhenSmall(sign > 0 ? net + tax : h->number("t") - amount);
    // A total that would go negative resets net, VAT and total together, so the three stay
    // consistent.
    if (floorAtZero && total < 0)
        net = tax = total = 0;
    session_.exec(QStringLiteral("UPDATE %1 SET Toplam = :t, Tutar = :n, KDVTutar = :v WHERE %2 = :k")
                      .arg(profile_.headerTable, profile_.keyColumn),
                  {{"t", total}, {"n", net}, {"v", tax}, {"k", key}});
}

QDate DocumentService::documentDate(const QDate& typed) const
{
    // An invalid typed date falls back to today on the service's clock.
    return typed.isValid() ? typed : clock_().date();
}

QTime DocumentService::documentTime(const QTime& typed) const
{
    // A typed midnight counts as no time typed; the clock time then replaces it, with milliseconds
    // dropped.
    if (typed.isValid() && typed != QTime(0, 0, 0))
        return typed;
    const QTime now = clock_().time();
    return QTime(now.hour(), now.minute(), now.second());
}

// Finds the account card by name, preferring the row whose HESNO matches the given code and
// otherwise the lowest CARIHESAP_ID, so duplicate names resolve to one card. An empty name or no
// match gives nullopt, and the callers then keep the HESNO and group they already had.
std::optional<std::pair<QString, QString>> DocumentService::account(const QString& name, const QString& code)
{
    if (name.isEmpty())
        return std::nullopt;
    const auto r = session_.selectOne(
        QStringLiteral("SELECT HESNO, Grup FROM Q_CUSTOMER WHERE HESADI = :n ORDER BY CASE WHEN HESNO = :c THEN 0 "
                       "ELSE 1 END, CARIHESAP_ID LIMIT 1"),
        {{"n", name}, {"c", code}});
    if (!r)
        return std::nullopt;
    return std::make_pair(r->text("HESNO"), r->text("Grup"));
}

std::optional<core::Refusal> DocumentService::requiredFields(const QList<RequiredField>& checks, const core::Record& r,
                                                             bool lineDepartment) const
{
    // Refuses on the first blank field in the checks' order, so only one message is shown at a
    // time.
    for (const RequiredField& c : checks) {
        if (!r.text(c.column).trimmed().isEmpty())
            continue;
        // On lines, a department chosen on the line itself stands in for the header's Department.
        if (lineDepartment && c.column == QLatin1String("Department") && !r.text("lineDepartment").isEmpty())
            continue;
        return core::Refusal::information(kDocumentCaption, c.message, c.column);
    }
    return std::nullopt;
}

core::Outcome DocumentService::addLine(const QString& key, const core::Record& input)
{
    // The price is checked before anything else, even before the account is resolved.
    if (input.isEmpty("Fiyat") || input.unreadable("Fiyat"))
        return refuse(QStringLiteral("Fiyat Boş Olamaz!!!"), QStringLiteral("Fiyat"));
    core::Record line = input;
    // Resolved before the required-field checks, so those checks see the card's HESNO and group.
    if (const auto a = account(line.text("HESADI"), line.text("HESNO"))) {
        line.set("HESNO", a->first);
        line.set("hesgrup", a->second);
    }
    if (const auto refusal = requiredFields(profile_.lineChecks, line, true))
        return core::Outcome::refused(*refusal);
    if (line.unreadable("Adet"))
        return refuse(notANumber("Adet"), QStringLiteral("Adet"));
    const double quantity = line.numberOr("Adet", 0);
    // A zero quantity, whether typed or empty, is refused silently, naming the Adet box.
    if (quantity == 0)
        return core::Outcome::refused(core::Refusal::silent(QStringLiteral("Adet")));
    // A line without an item would be a ledger row of no item.
    if (line.isEmpty("StokKodu"))
        return core::Outcome::refused(core::Refusal::silent(QStringLiteral("item")));
    // A box that did not convert stops the line: no half-computed figures.
    for (const NumberBoxCaption& b : kLineNumbers)
        if (line.unreadable(QString::fromLatin1(b.column)))
            return refuse(notANumber(b.caption), QString::fromLatin1(b.column));

    LineInput in;
    in.quantity = quantity;
    in.price = numberOf(line, "Fiyat");
    in.total = numberOf(line, "Tutar");
    in.totalTyped = line.flag("totalTyped");
    in.vatRate = numberOf(line, "Kdv");
    in.discount1 = numberOf(line, "ISKONTO1");
    in.discount2 = numberOf(line, "ISKONTO2");
    // VAT-included pricing is honoured only when the profile allows it; otherwise the line's flag
    // is ignored.
    in.vatIncluded = profile_.vatIncludedAllowed && line.flag("vatIncluded");
    const LineFigures f = computeLine(in);
    const QString kind = line.text("tur");
    // The line's own kind decides whether the base quantity goes to the in or the out column.
    const Direction direction = profile_.direction(kind);
    const double base = numberOf(line, "BIRIMMIK");

    return db::runTransaction(session_, [&]() -> core::Outcome {
        // Another workstation may have deleted the document meanwhile: its
        // lines would belong to nothing.
        if (!header(key))
            return refuse(QStringLiteral("Belge Bulunamadı!!!"), QString());
        const QDate date = documentDate(line.date("tarih"));
        const QString time = db::timeText(documentTime(line.value("saat").toTime()));
        // The card's purchase price is recorded unless the profile lets a line keep it and this
        // line asks to.
        if (profile_.updatesCardPrice && !(profile_.cardPriceMayBeKept && line.flag("keepCardPrice"))) {
            // The price history names the invoice's printed number and supplier.
            const bool named = profile_.isInvoice();
            inventory::StockCardService(session_).recordPurchasePrice(
                line.text("StokKodu"), f.unitPrice, in.vatRate, date,
                named ? line.text(profile_.numberColumn) : QString(), named ? line.text("HESADI") : QString());
        }
        // A department chosen on the line wins over the header's.
        const QString department =
            line.isEmpty("lineDepartment") ? line.text("Department") : line.text("lineDepartment");
        qint64 id = 0;
        if (profile_.ledgerLines) {
            inventory::LedgerRow row;
            row.date = date;
            row.time = time;
            row.kind = kind;
            row.item = line.text("StokKodu");
            row.itemName = line.text("StokAdi");
            row.group = line.text("Grup");
            row.department = department;
            row.baseUnit = line.text("Olcu");
            row.purchaseUnit = line.text("Birim");
            row.baseQuantity = base;
            row.quantity = quantity;
            row.in = direction == Direction::In ? base : 0.0;
            row.out = direction == Direction::Out ? base : 0.0;
            // The document key goes into the ledger row's waybill or invoice link, according to
            // the profile's link kind.
            if (profile_.ledgerLink == inventory::LedgerLink::Waybill)
                row.waybill = key;
            else
                row.invoice = key;
            row.account = line.text("HESNO");
            row.accountName = line.text("HESADI");
            row.accountGroup = line.text("hesgrup");
            row.price = f.writtenUnitPrice();
            row.unitPrice = f.writtenUnitPrice();
            row.amount = f.writtenAmount();
            row.vatRate = in.vatRate;
            row.vat = f.vat;
            row.discount1 = in.discount1;
            row.discount2 = in.discount2;
            row.discount1Amount = f.discount1Amount;
            row.discount2Amount = f.discount2Amount;
            if (profile_.storesNetFigures) {
                // The price and total boxes as they stood when the line was added.
                row.netPrice = in.price;
                row.netAmount = in.total;
            }
            id = inventory::LedgerWriter(session_).add(row);
        } else {
            // Offer and order lines carry the same figures in Q_SIPARIS_DETAY, but the discount
            // percentages are stored as int, so 12.5 becomes 12.
            static const QStringList columns{"ISKTUTAR1", "ISKTUTAR2", "ISKONTO1", "ISKONTO2", "afiyat",   "tarih",
                                             "Saat",      "fno",       "HESNO",    "HESADI",   "hesgrup",  "StokKodu",
                                             "StokAdi",   "Grup",      "Olcu",     "Birim",    "BIRIMMIK", "Adet",
                                             "Giren",     "Cikan",     "Fiyat",    "Tutar",    "Kdv",      "KdvTutari"};
            id =
                session_.insert(db::insertStatement(QStringLiteral("Q_SIPARIS_DETAY"), columns, QStringLiteral("S_ID")),
                                {{"ISKTUTAR1", f.discount1Amount},
                                 {"ISKTUTAR2", f.discount2Amount},
                                 {"ISKONTO1", int(in.discount1)},
                                 {"ISKONTO2", int(in.discount2)},
                                 {"afiyat", f.writtenUnitPrice()},
                                 {"tarih", date},
                                 {"Saat", time},
                                 {"fno", key},
                                 {"HESNO", line.text("HESNO")},
                                 {"HESADI", line.text("HESADI")},
                                 {"hesgrup", line.text("hesgrup")},
                                 {"StokKodu", line.text("StokKodu")},
                                 {"StokAdi", line.text("StokAdi")},
                                 {"Grup", line.text("Grup")},
                                 {"Olcu", line.text("Olcu")},
                                 {"Birim", line.text("Birim")},
                                 {"BIRIMMIK", base},
                                 {"Adet", quantity},
                                 {"Giren", direction == Direction::In ? base : 0.0},
                                 {"Cikan", direction == Direction::Out ? base : 0.0},
                                 {"Fiyat", f.writtenUnitPrice()},
                                 {"Tutar", f.writtenAmount()},
                                 {"Kdv", in.vatRate},
                                 {"KdvTutari", f.vat}});
        }
        // Running-total profiles add just this line to the header; the others recompute every
        // total from the lines.
        if (profile_.runningTotals)
            moveTotals(key, f.writtenAmount(), f.vat, 1);
        else
            writeTotals(key);
        // The new line's id is the outcome's value.
        return core::Outcome::done(id);
    });
}

// Removes one ledger line of this document. It refuses silently when the id is not linked to this
// key, and refuses with a message when the line is shared between an invoice and a waybill. On
// success the removed row is copied into removed, if given, so the caller can move totals or
// refill boxes from it. It runs inside the caller's transaction.
core::Outcome DocumentService::takeLine(const QString& key, qint64 lineId, db::Row* removed)
{
    const auto row = session_.selectOne(
        QStringLiteral("SELECT S_ID, fno, irsno, Tutar, KdvTutari, StokKodu, StokAdi, Grup, Birim, Olcu, Adet, "
                       "BIRIMMIK, Kdv, ISKONTO1, ISKONTO2, ISKTUTAR1, ISKTUTAR2, department "
                       "FROM Q_ITEMS_MOV WHERE S_ID = :id AND %1 = :k")
            .arg(linkColumn()),
        {{"id", lineId}, {"k", key}});
    if (!row)
        return core::Outcome::refused(core::Refusal::silent());
    // A line an invoice and a waybill share is the invoice's as much as the
    // waybill's: taking it off either would leave the other's totals and
    // postings wrong.
    if (profile_.ledgerLink == inventory::LedgerLink::Waybill) {
        if (!row->text("fno").isEmpty())
            return refuse(kWaybillInvoiced, QString());
    } else if (!row->text("irsno").isEmpty()) {
        return refuse(kFromWaybill, QString());
    }
    inventory::LedgerWriter(session_).removeDocumentLine(profile_.ledgerLink, key, lineId);
    if (removed)
        *removed = *row;
    return core::Outcome::done(lineId);
}

core::Outcome DocumentService::removeLine(const QString& key, qint64 lineId, bool waybillHeld)
{
    // Refused before any transaction opens when the caller says a waybill holds the line.
    if (waybillHeld)
        return refuse(kFromWaybill, QString());
    return db::runTransaction(session_, [&]() -> core::Outcome {
        if (profile_.ledgerLines) {
            db::Row line;
            const core::Outcome taken = takeLine(key, lineId, &line);
            if (!taken.ok())
                return taken;
            // With running totals, the line's own amounts are taken off without the zero floor and
            // the method returns here; otherwise control falls through to writeTotals.
            if (profile_.runningTotals) {
                moveTotals(key, line.number("Tutar"), line.number("KdvTutari"), -1);
                return core::Outcome::done(lineId);
            }
        } else if (session_.exec(QStringLiteral("DELETE FROM Q_SIPARIS_DETAY WHERE S_ID = :id AND fno = :k"),
                                 {{"id", lineId}, {"k", key}}) == 0) {
            // exec returns the count of deleted rows, so 0 means this document has no such line.
            return core::Outcome::refused(core::Refusal::silent());
        }
        writeTotals(key);
        return core::Outcome::done(lineId);
    });
}

DocumentService::TakenBack DocumentService::takeBackLine(const QString& key, qint64 lineId)
{
    TakenBack result;
    // Removes the line like removeLine, and also fills result.boxes with its values so they can be
    // edited and added again. On refusal the boxes are left unfilled.
    result.outcome = db::runTransaction(session_, [&]() -> core::Outcome {
        const auto h = header(key);
        if (!h)
            return core::Outcome::refused(core::Refusal::silent());
        db::Row line;
        if (profile_.ledgerLines) {
            const core::Outcome taken = takeLine(key, lineId, &line);
            if (!taken.ok())
                return taken;
        } else {
            // An offer's or order's line: only its own table holds it.
            const auto row =
                session_.selectOne(QStringLiteral("SELECT * FROM Q_SIPARIS_DETAY WHERE S_ID = :id AND fno = :k"),
                                   {{"id", lineId}, {"k", key}});
            if (!row)
                return core::Outcome::refused(core::Refusal::silent());
            // The select above already tied the row to this document, so the delete keys on S_ID
            // alone.
            session_.exec(QStringLiteral("DELETE FROM Q_SIPARIS_DETAY WHERE S_ID = :id"), {{"id", lineId}});
            line = *row;
        }
        // Unlike removeLine, running totals are floored at zero here.
        if (profile_.runningTotals)
            moveTotals(key, line.number("Tutar"), line.number("KdvTutari"), -1, true);
        else
            writeTotals(key);
        core::Record& b = result.boxes;
        for (const char* c : {"StokKodu", "StokAdi", "Grup", "Birim", "Olcu"})
            b.set(QString::fromLatin1(c), line.text(c));
        // A null number stays null, so the box shows empty rather than 0.
        for (const char* c : {"Adet", "BIRIMMIK", "Kdv", "ISKONTO1", "ISKONTO2"})
            b.set(QString::fromLatin1(c), line.isNull(c) ? QVariant() : QVariant(line.number(c)));
        // The price and total for the boxes are derived back from the stored quantity, amount,
        // VAT, rate and discount amounts.
        const TakenBackFigures f =
            takenBackFigures(line.number("Adet"), line.number("Tutar"), line.number("KdvTutari"), line.number("Kdv"),
                             line.number("ISKTUTAR1"), line.number("ISKTUTAR2"));
        b.set("Fiyat", f.price);
        b.set("Tutar", f.total);
        // A line booked to a department of its own keeps it.
        const QString department = profile_.ledgerLines ? line.text("department") : QString();
        // The line's department is kept only when it differs from the header's; empty means the
        // line follows the header.
        b.set("lineDepartment", department == h->text("Department") ? QString() : department);
        return core::Outcome::done(lineId);
    });
    return result;
}

core::Outcome DocumentService::pullWaybill(const QString& key, const QString& waybillKey, const QString& user)
{
    // Only invoices pull waybills, and an empty waybill key is refused silently.
    if (!profile_.isInvoice() || waybillKey.isEmpty())
        return core::Outcome::refused(core::Refusal::silent());
    return db::runTransaction(session_, [&]() -> core::Outcome {
        const auto w =
            session_.selectOne(QStringLiteral("SELECT * FROM Q_WAYBIL_FAST WHERE irs_key = :k"), {{"k", waybillKey}});
        if (!w || !header(key))
            return core::Outcome::refused(core::Refusal::silent());
        // When the profile lists pull kinds, a waybill of any other kind, compared trimmed, is
        // refused silently; an empty list accepts every kind.
        if (!profile_.pullKinds.isEmpty() && !profile_.pullKinds.contains(w->text("tur").trimmed()))
            return core::Outcome::refused(core::Refusal::silent());
        // The waybill's HESNO is written only when a Q_CUSTOMER card has it; otherwise the
        // invoice's HESNO is set empty.
        const auto card = session_.selectOne(QStringLiteral("SELECT HESNO FROM Q_CUSTOMER WHERE HESNO = :h"),
                                             {{"h", w->text("HESNO")}});
        // The waybill's odenek fills both VadeTutar and iskonto, and its desk, payment type,
        // account name, kind and department overwrite the invoice header's.
        session_.exec(QStringLiteral("UPDATE Q_INVOICE SET VadeTutar = :o, KASAADI = :kasa, odemetipi = :odeme, "
                                     "iskonto = :o2, HESNO = :hesno, HESADI = :hesadi, tur = :tur, Department = :dep, "
                                     "emp = :emp WHERE Fno = :key"),
                      {{"o", w->number("odenek")},
                       {"kasa", w->value("KASAADI")},
                       {"odeme", w->value("odemetipi")},
                       {"o2", w->number("odenek")},
                       {"hesno", card ? card->text("HESNO") : QString()},
                       {"hesadi", w->value("HESADI")},
                       {"tur", w->value("tur")},
                       {"dep", w->value("Department")},
                       {"emp", user},
                       {"key", key}});
        // The waybill's lines become this invoice's before the totals are recomputed from them.
        inventory::LedgerWriter(session_).attachWaybillLines(waybillKey, key);
        writeTotals(key);
        return core::Outcome::done();
    });
}

SaveResult DocumentService::save(const QString& key, const core::Record& input, const QString& user)
{
    return db::runTransaction(session_, [&]() -> SaveResult {
        // Two workstations saving the same number for the same account: the
        // second sees the first.
        db::serializeWriters(session_, profile_.headerTable + QStringLiteral(".number"));
        core::Record h = input;
        const QString number = h.text(profile_.numberColumn);
        // One look at the headers: this one (still there?) and any other
        // with the same number for the same account.
        bool exists = false;
        bool duplicate = false;
        for (const db::Row& r :
             session_.select(QStringLiteral("SELECT %3 AS k FROM %1 WHERE %3 = :k OR (HESADI = :n AND %2 = :no)")
                                 .arg(profile_.headerTable, profile_.numberColumn, profile_.keyColumn),
                             {{"k", key}, {"n", h.text("HESADI")}, {"no", number}})) {
            // One query finds both facts: a row with this key shows the document is still there,
            // and any other row with the same account name and number is a duplicate.
            if (r.text("k") == key)
                exists = true;
            else
                duplicate = true;
        }
        if (!exists)
            return {refuse(QStringLiteral("Belge Bulunamadı!!!"), QString()), false};
        // An invoiced waybill's lines are the invoice's: stamping its header
        // into them would change the invoice's goods (their kind, account, date).
        if (profile_.isWaybill() && invoiced(key))
            return {refuse(kWaybillInvoiced, QString()), false};
        // An empty number never counts as a duplicate.
        if (duplicate && !number.isEmpty())
            return {refuse(profile_.duplicateMessage, profile_.numberColumn), false};
        if (const auto a = account(h.text("HESADI"), h.text("HESNO"))) {
            h.set("HESNO", a->first);
            h.set("hesgrup", a->second);
        }
        if (const auto refusal = requiredFields(profile_.saveChecks, h, false))
            return {core::Outcome::refused(*refusal), false};
        if (h.unreadable("iskonto"))
            return {refuse(notANumber("Isk.Tutarı"), QStringLiteral("iskonto")), false};

        // Checked: now everything is written, in this one unit of work.
        const QDate date = documentDate(h.date(profile_.dateColumn));
        const QString time = db::timeText(documentTime(h.value("saat").toTime()));
        h.set(profile_.dateColumn, date);
        h.set("saat", time);
        // An empty due date is the document's date.
        if (profile_.savedColumns.contains(QStringLiteral("vadetar")) && !h.date("vadetar").isValid())
            h.set("vadetar", date);
        // An empty kind falls back to profile_.newKind for stamping the lines and for deciding
        // whether to post.
        const QString kind = h.text("tur").isEmpty() ? profile_.newKind : h.text("tur");
        // The header's kind, date, time, account, department and direction are copied into every
        // line of the document.
        if (profile_.ledgerLines) {
            inventory::DocumentLineStamp stamp;
            stamp.kind = kind;
            stamp.date = date;
            stamp.time = time;
            stamp.account = h.text("HESNO");
            stamp.accountName = h.text("HESADI");
            stamp.accountGroup = h.text("hesgrup");
            stamp.department = h.text("Department");
            stamp.direction = profile_.direction(kind);
            inventory::LedgerWriter(session_).stamp(profile_.ledgerLink, key, stamp);
        } else {
            const Direction d = profile_.direction(kind);
            // The in and out columns are rebuilt from each line's base quantity: the direction's
            // column gets BIRIMMIK, or 0 when it is null, and the other column gets 0.
            session_.exec(QStringLiteral("UPDATE Q_SIPARIS_DETAY SET Giren = %1, Cikan = %2, tarih = :t, Saat = :s, "
                                         "HESNO = :h, HESADI = :a, hesgrup = :g WHERE fno = :k")
                              .arg(d == Direction::In ? "COALESCE(BIRIMMIK, 0)" : "0",
                                   d == Direction::Out ? "COALESCE(BIRIMMIK, 0)" : "0"),
                          {{"t", date},
                           {"s", time},
                           {"h", h.text("HESNO")},
                           {"a", h.text("HESADI")},
                           {"g", h.text("hesgrup")},
                           {"k", key}});
        }
        // Earlier account and cash postings for the key are removed before any new posting, so
        // saving twice does not post twice, and a save that ends without posting leaves none.
        if (profile_.accountLink) {
            accounts::AccountPostingService(session_).remove(*profile_.accountLink, key);
            cash::CashPostingService(session_).removeSettlement(key);
        }

        // The header with the totals of its lines, in one statement.
        QStringList assignments;
        db::Params values;
        for (const QString& c : profile_.savedColumns) {
            QVariant v = h.value(c);
            // Opsiyon is rounded to the nearest whole number; for example 30.6 becomes 31.
            if (c == QLatin1String("Opsiyon"))
                v = qint64(std::llround(numberOf(h, c)));  // option days, carried unchanged
            else if (c == QLatin1String("iskonto") || c == QLatin1String("VadeTutar"))
                v = numberOf(h, c);
            assignments << c + QStringLiteral(" = :") + c;
            values.insert(c, v);
        }
        assignments << QStringLiteral("HESNO = :HESNO") << QStringLiteral("emp = :emp");
        values.insert(QStringLiteral("HESNO"), h.text("HESNO"));
        values.insert(QStringLiteral("emp"), user);
        // The branch is the first Q_SUBE row by numara, chosen inside the update.
        if (profile_.stampsBranch)
            assignments << QStringLiteral("sube = (SELECT sube FROM Q_SUBE ORDER BY numara LIMIT 1)");
        // Each placeholder once: the key is bound under three more names.
        const auto lines = [&](int i) {
            values.insert(QStringLiteral("lineKey%1").arg(i), key);
            return QStringLiteral("FROM %1 WHERE %2 = :lineKey%3").arg(linesTable(), linkColumn()).arg(i);
        };
        // Running totals stay as the lines moved them.
        if (!profile_.runningTotals)
            assignments << QStringLiteral("Toplam = (SELECT COALESCE(SUM(Tutar), 0) %1)").arg(lines(1))
                        << QStringLiteral("KDVTutar = (SELECT COALESCE(SUM(KdvTutari), 0) %1)").arg(lines(2))
                        << QStringLiteral("Tutar = (SELECT COALESCE(SUM(Tutar), 0) - COALESCE(SUM(KdvTutari), 0) %1)")
                               .arg(lines(3));
        values.insert(QStringLiteral("documentKey"), key);
        // The total is read back from the update itself, so posting uses the figure just written,
        // or the stored running total when the lines were not summed.
        const double total =
            session_
                .scalar(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :documentKey RETURNING COALESCE(Toplam, 0)")
                            .arg(profile_.headerTable, assignments.join(QStringLiteral(", ")), profile_.keyColumn),
                        values)
                .toDouble();
        // Profiles without an account link save with the flag true and post nothing.
        if (!profile_.accountLink)
            return {core::Outcome::done(), true};
        // Kinds outside postingKinds are saved, but nothing is posted and the flag is false.
        if (!profile_.postingKinds.contains(kind))
            return {core::Outcome::done(), false};
        const QString state = h.text("Durum");
        // An invoice posts only when its Durum is kOpen or kClosed.
        if (profile_.isInvoice() && state != kOpen && state != kClosed)
            return {core::Outcome::done(), false};
        post(key, h, total, date, time);
        return {core::Outcome::done(), true};
    });
}

// Posts the saved document to its account and, when it counts as paid and names a desk and payment
// type, settles it at that cash desk.
void DocumentService::post(const QString& key, const core::Record& h, double total, const QDate& date,
                           const QString& time)
{
    const QString kind = h.text("tur");
    const bool invoice = profile_.isInvoice();
    // Anything other than an invoice counts as paid; an invoice counts as paid only when it is
    // closed.
    const bool paid = !invoice || h.text("Durum") == kClosed;
    accounts::AccountMovement m;
    m.account = h.text("HESNO");
    m.name = h.text("HESADI");
    m.group = h.text("hesgrup");
    m.date = date;
    m.time = time;
    m.detail = profile_.accountDetail(kind, h.text(profile_.numberColumn));
    m.paymentType = h.text("odemetipi");
    // A waybill shows in the account's history without an amount: the
    // invoice made from it posts the amount.
    if (invoice)
        m.amounts = accounts::documentAmounts(*knownKind(kind), total, paid);
    // The movement is posted for every document reaching here; for a waybill, no amounts are set
    // on it.
    accounts::AccountPostingService(session_).post(*profile_.accountLink, key, m);
    // There is no cash entry for an unpaid invoice, or when the desk or the payment type is empty.
    if (!paid || h.isEmpty("KASAADI") || h.isEmpty("odemetipi"))
        return;
    // Goods going out bring money in: for a kind whose direction is Out, a total of 118 goes to
    // in; for any other kind it goes to out.
    const bool moneyIn = directionOf(kind) == Direction::Out;
    cash::SettlementEntry e;
    e.documentKey = key;
    e.desk = h.text("KASAADI");
    e.account = m.account;
    e.accountName = m.name;
    e.accountGroup = m.group;
    e.paymentType = m.paymentType;
    e.date = date;
    e.time = time;
    // The cash detail is the document number followed by the profile's suffix.
    e.detail = h.text(profile_.numberColumn) + profile_.cashDetailSuffix;
    e.out = moneyIn ? 0.0 : total;
    e.in = moneyIn ? total : 0.0;
    cash::CashPostingService(session_).settle(e);
}

bool DocumentService::invoiced(const QString& waybillKey)
{
    // A waybill counts as invoiced when any ledger line carries its key in irsno and a non-empty
    // fno.
    return bool(session_.selectOne(
        QStringLiteral("SELECT 1 FROM Q_ITEMS_MOV WHERE irsno = :k AND fno IS NOT NULL AND fno <> '' LIMIT 1"),
        {{"k", waybillKey}}));
}

core::Outcome DocumentService::remove(const QString& key)
{
    // An empty key is refused silently before any delete runs.
    if (key.isEmpty())
        return core::Outcome::refused(core::Refusal::silent());
    return db::runTransaction(session_, [&]() -> core::Outcome {
        // An invoiced waybill's lines are the invoice's: deleting them would
        // leave the invoice's totals and postings without their goods.
        if (profile_.isWaybill() && invoiced(key))
            return refuse(kInvoicedWaybillKept, QString());
        session_.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = :k").arg(profile_.headerTable, profile_.keyColumn),
                      {{"k", key}});
        if (profile_.accountLink)
            accounts::AccountPostingService(session_).remove(*profile_.accountLink, key);
        if (profile_.ledgerLines) {
            inventory::LedgerWriter ledger(session_);
            // Goods received on a waybill stay received: its lines go back to it.
            if (profile_.isInvoice())
                ledger.detachWaybillLines(key);
            // Detached first, so the waybill's lines no longer carry this invoice's link when its
            // lines are removed.
            ledger.remove(profile_.ledgerLink, key);
        } else {
            session_.exec(QStringLiteral("DELETE FROM Q_SIPARIS_DETAY WHERE fno = :k"), {{"k", key}});
        }
        if (profile_.accountLink)
            cash::CashPostingService(session_).removeSettlement(key);
        return core::Outcome::done();
    });
}

db::RowSet DocumentService::items()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_STOKLIST ORDER BY ADI, KODU"));
}

db::RowSet DocumentService::departments()
{
    return session_.select(QStringLiteral("SELECT DEPARTMENT FROM Q_DEPARTMENT ORDER BY DEPO_ID"));
}

db::RowSet DocumentService::kinds()
{
    if (!profile_.entryKinds.isEmpty()) {
        // A fixed list of entry kinds is served as a one-column row set named turu, the same shape
        // as the Q_TUR result, with every row sharing the one column set.
        db::RowSet kinds{std::make_shared<const db::Columns>(QStringList{QStringLiteral("turu")}), {}};
        for (const QString& kind : profile_.entryKinds)
            kinds.rows.emplace_back(kinds.columns, QVariantList{kind});
        return kinds;
    }
    // Otherwise the kinds come from Q_TUR, trimmed and in Q_ID order.
    return session_.select(QStringLiteral("SELECT TRIM(turu) AS turu FROM Q_TUR ORDER BY Q_ID"));
}

db::RowSet DocumentService::desks()
{
    return session_.select(QStringLiteral("SELECT KASAADI, KASANO FROM Q_KASA ORDER BY KASAADI"));
}

db::RowSet DocumentService::paymentTypes()
{
    return session_.select(QStringLiteral("SELECT odemetipi FROM Q_ODEMETIPI ORDER BY auto_no"));
}

}  // namespace documents
