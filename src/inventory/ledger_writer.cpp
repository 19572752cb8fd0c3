/*
 * Turns ledger operations into SQL on Q_ITEMS_MOV through one session: single-row and
 * select-driven inserts, deletes keyed by a link column and optionally narrowed to movement kinds,
 * and updates that restamp or move document lines. ledgerLinkColumn maps each LedgerLink to its
 * column, and kindsCondition appends a bound IN list to deletes. addDocument and removeDocument
 * pair a document table row with its ledger rows inside runTransaction, numbering the rows from
 * the key returned by the document's insert.
 */
#include "inventory/ledger_writer.h"

#include "db/statements.h"

namespace inventory {

namespace {

// An empty text is stored as NULL.
QVariant text(const QString& t)
{
    // The null carries the string type, so the column receives NULL rather than an empty text; an
    // invoice left empty therefore leaves fno NULL.
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// " AND Islem IN (:k0, :k1, ...)" with the kinds bound.
QString kindsCondition(const QStringList& kinds, db::Params& params)
{
    // No kinds gives an empty condition, so every row with the link value is affected.
    if (kinds.isEmpty())
        return {};
    QStringList names;
    // Each kind gets its own numbered parameter: kinds {"A","B"} insert islem0 and islem1 and
    // yield " AND Islem IN (:islem0, :islem1)".
    for (int i = 0; i < kinds.size(); ++i) {
        const QString name = QStringLiteral("islem%1").arg(i);
        names << ":" + name;
        params.insert(name, kinds[i]);
    }
    return QStringLiteral(" AND Islem IN (%1)").arg(names.join(QStringLiteral(", ")));
}

}  // namespace

QString ledgerLinkColumn(LedgerLink link)
{
    switch (link) {
        case LedgerLink::Row:
            return QStringLiteral("S_ID");
        case LedgerLink::Invoice:
            return QStringLiteral("fno");
        case LedgerLink::Waybill:
            return QStringLiteral("irsno");
        case LedgerLink::Line:
            return QStringLiteral("tuketim");
        case LedgerLink::Count:
            return QStringLiteral("ozet");
        // Production leaves the switch and reaches the return below, which gives uretno.
        case LedgerLink::Production:
            break;
    }
    return QStringLiteral("uretno");
}

qint64 LedgerWriter::add(const LedgerRow& r)
{
    // Both statics are built on the first call and reused; the INSERT names S_ID as its key
    // column, and add returns what session_.insert gives back.
    static const QStringList columns{
        "tarih",        "Saat",         "Islem",   "StokKodu",  "StokAdi",  "Grup",     "department", "Olcu",
        "Birim",        "BIRIMMIK",     "Adet",    "Giren",     "Cikan",    "Zayi",     "urun",       "fno",
        "irsno",        "ozet",         "tuketim", "uretno",    "HESNO",    "HESADI",   "hesgrup",    "Fiyat",
        "afiyat",       "Tutar",        "Kdv",     "KdvTutari", "ISKONTO1", "ISKONTO2", "ISKTUTAR1",  "ISKTUTAR2",
        "kdvsizfiyfat", "kdvsiztutfat", "Maliyet", "ack",       "hall_name"};
    static const QString sql = db::insertStatement(QStringLiteral("Q_ITEMS_MOV"), columns, QStringLiteral("S_ID"));
    // urun is always written as 0; tuketim and uretno are bound as typed nulls when the row has no
    // line or batch.
    const db::Params p{{"tarih", r.date},
                       {"Saat", text(r.time)},
                       {"Islem", text(r.kind)},
                       {"StokKodu", text(r.item)},
                       {"StokAdi", text(r.itemName)},
                       {"Grup", text(r.group)},
                       {"department", text(r.department)},
                       {"Olcu", text(r.baseUnit)},
                       {"Birim", text(r.purchaseUnit)},
                       {"BIRIMMIK", r.baseQuantity},
                       {"Adet", r.quantity},
                       {"Giren", r.in},
                       {"Cikan", r.out},
                       {"Zayi", r.waste},
                       {"urun", 0},
                       {"fno", text(r.invoice)},
                       {"irsno", text(r.waybill)},
                       {"ozet", text(r.count)},
                       {"tuketim", r.line ? QVariant(*r.line) : QVariant(QMetaType(QMetaType::Double))},
                       {"uretno", r.batch ? QVariant(*r.batch) : QVariant(QMetaType(QMetaType::LongLong))},
                       {"HESNO", text(r.account)},
                       {"HESADI", text(r.accountName)},
                       {"hesgrup", text(r.accountGroup)},
                       {"Fiyat", r.price},
                       {"afiyat", r.unitPrice},
                       {"Tutar", r.amount},
                       {"Kdv", r.vatRate},
                       {"KdvTutari", r.vat},
                       {"ISKONTO1", r.discount1},
                       {"ISKONTO2", r.discount2},
                       {"ISKTUTAR1", r.discount1Amount},
                       {"ISKTUTAR2", r.discount2Amount},
                       {"kdvsizfiyfat", r.netPrice},
                       {"kdvsiztutfat", r.netAmount},
                       {"Maliyet", r.cost},
                       {"ack", text(r.note)},
                       {"hall_name", text(r.otherDepartment)}};
    return session_.insert(sql, p);
}

int LedgerWriter::addSelected(const QStringList& columns, const QString& select, const db::Params& params)
{
    // columns and select are spliced in as text and the whole statement passes through the
    // dialect's expand; only params are bound.
    return session_.exec(
        session_.dialect().expand(QStringLiteral("INSERT INTO Q_ITEMS_MOV (%1) %2").arg(columns.join(", "), select)),
        params);
}

int LedgerWriter::remove(LedgerLink link, const QVariant& value, const QStringList& kinds)
{
    // A null or empty-text value deletes nothing and returns 0, so a missing key cannot match
    // rows; a number such as 42 converts to "42" and passes.
    if (value.isNull() || value.toString().isEmpty())
        return 0;
    db::Params p{{"link", value}};
    const QString condition = kindsCondition(kinds, p);
    return session_.exec(
        QStringLiteral("DELETE FROM Q_ITEMS_MOV WHERE %1 = :link%2").arg(ledgerLinkColumn(link), condition), p);
}

int LedgerWriter::removeAmong(LedgerLink link, const QString& select, const db::Params& params,
                              const QStringList& kinds)
{
    // A copy is needed because kindsCondition adds islem0, islem1 and so on, so the caller's
    // select must not use those parameter names.
    db::Params p = params;
    const QString condition = kindsCondition(kinds, p);
    return session_.exec(
        QStringLiteral("DELETE FROM Q_ITEMS_MOV WHERE %1 IN (%2)%3").arg(ledgerLinkColumn(link), select, condition), p);
}

bool LedgerWriter::removeDocumentLine(LedgerLink link, const QString& key, qint64 rowId)
{
    if (key.isEmpty())
        return false;
    // True only when the row with that S_ID also carries this key in the link column: row 7 of
    // invoice "F1", asked for under "F2", removes nothing.
    return session_.exec(
               QStringLiteral("DELETE FROM Q_ITEMS_MOV WHERE S_ID = :id AND %1 = :key").arg(ledgerLinkColumn(link)),
               {{"id", rowId}, {"key", key}}) > 0;
}

qint64 LedgerWriter::addDocument(const LedgerDocument& document, const QStringList& columns, const db::Params& values,
                                 QList<LedgerRow> rows)
{
    // The document insert and all of its ledger rows run inside one runTransaction call, which
    // forms a single unit of work.
    return db::runTransaction(session_, [&] {
        const qint64 number = session_.insert(db::insertStatement(document.table, columns, document.keyColumn), values);
        for (LedgerRow& row : rows) {
            // A Line document stores its number in tuketim as a double and any other link sets
            // batch (uretno): number 15 with Line gives tuketim 15.0.
            if (document.link == LedgerLink::Line)
                row.line = double(number);
            else
                row.batch = number;
            add(row);
        }
        return number;
    });
}

int LedgerWriter::removeDocument(const LedgerDocument& document, qint64 number)
{
    // The value is typed as addDocument stored it: a double for a Line link, an integer otherwise.
    const QVariant link = document.link == LedgerLink::Line ? QVariant(double(number)) : QVariant(number);
    return db::runTransaction(session_, [&] {
        // Ledger rows go first, then the document row; only the ledger rows are counted in the
        // result.
        const int removed = remove(document.link, link, document.kinds);
        session_.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = :n").arg(document.table, document.keyColumn),
                      {{"n", number}});
        return removed;
    });
}

int LedgerWriter::stamp(LedgerLink link, const QString& key, const DocumentLineStamp& h)
{
    if (key.isEmpty())
        return 0;
    using Direction = DocumentLineStamp::Direction;
    // Each line's own BIRIMMIK, with NULL read as 0, goes to the side the direction names and the
    // other side gets 0; None zeroes both. BIRIMMIK 12 with Out gives Giren 0 and Cikan 12.
    const QString in = h.direction == Direction::In ? QStringLiteral("COALESCE(BIRIMMIK, 0)") : QStringLiteral("0");
    const QString out = h.direction == Direction::Out ? QStringLiteral("COALESCE(BIRIMMIK, 0)") : QStringLiteral("0");
    // The CASE keeps a line's own department and gives the header's only to lines whose department
    // is NULL or empty.
    return session_.exec(
        QStringLiteral("UPDATE Q_ITEMS_MOV SET Giren = %1, Cikan = %2, Islem = :kind, tarih = :tarih, Saat = :saat, "
                       "HESNO = :hesno, HESADI = :hesadi, hesgrup = :grup, department = CASE WHEN department IS NULL "
                       "OR department = '' THEN :dep ELSE department END WHERE %3 = :key")
            .arg(in, out, ledgerLinkColumn(link)),
        {{"kind", text(h.kind)},
         {"tarih", h.date},
         {"saat", text(h.time)},
         {"hesno", text(h.account)},
         {"hesadi", text(h.accountName)},
         {"grup", text(h.accountGroup)},
         {"dep", text(h.department)},
         {"key", key}});
}

int LedgerWriter::attachWaybillLines(const QString& waybillKey, const QString& invoiceKey)
{
    if (waybillKey.isEmpty() || invoiceKey.isEmpty())
        return 0;
    // Only lines with no fno yet move; lines already on another invoice stay where they are.
    return session_.exec(QStringLiteral("UPDATE Q_ITEMS_MOV SET fno = :inv WHERE irsno = :irs AND "
                                        "(fno IS NULL OR fno = '')"),
                         {{"inv", invoiceKey}, {"irs", waybillKey}});
}

int LedgerWriter::detachWaybillLines(const QString& invoiceKey)
{
    if (invoiceKey.isEmpty())
        return 0;
    // Only lines that came from a waybill lose their fno: irsno "I3" with fno "F1" becomes NULL,
    // while a line with irsno NULL and fno "F1" stays on the invoice.
    return session_.exec(QStringLiteral("UPDATE Q_ITEMS_MOV SET fno = NULL WHERE fno = :inv AND irsno IS NOT NULL "
                                        "AND irsno <> ''"),
                         {{"inv", invoiceKey}});
}

}  // namespace inventory
