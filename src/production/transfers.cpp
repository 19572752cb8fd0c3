/*
 * The database side of transfers. Static queries feed the grids and the report, and a few plain
 * reads feed the look-ups. `createHeader`, `addLine` and `deleteLine` each run inside
 * `db::runTransaction`. `addLine` checks the record and looks up the card. It then works out the
 * quantities, value and VAT, writes the line and its issue and receipt ledger rows through
 * LedgerWriter, and adds the value to the header. `deleteLine` reverses this using the Tutar
 * stored on the line. Times come from `clock_`, cut to whole seconds.
 */
#include "production/transfers.h"

#include "core/text.h"
#include "db/values.h"
#include "inventory/ledger_writer.h"

namespace production {

namespace {

// The transfer line as a ledger document, keyed by T_ID. Both `addLine` and `deleteLine` use it,
// so they address the same ledger rows.
const inventory::LedgerDocument kTransferLine{
    QStringLiteral("Q_TRANSFER"), QStringLiteral("T_ID"), inventory::LedgerLink::Line, {kTransferKind}};

core::Outcome silently(const QString& field)
{
    // A refusal that names only the field and carries no message.
    return core::Outcome::refused(core::Refusal::silent(field));
}

}  // namespace

TransferLineFigures TransferLineFigures::fromPurchase(double purchase, double factor, double price)
{
    // For example, quantity 3, factor 12 and price 2.5 give base 36 and value 7.5.
    return {purchase, purchase * factor, price * purchase};
}

TransferLineFigures TransferLineFigures::fromBase(double base, double factor, double price)
{
    // A factor of 0 gives quantity 0 and value 0. The value is taken from the unrounded quantity:
    // base 10, factor 3 and price 6 give a quantity of 3.33… that is shown rounded, but the value
    // stays 20.
    const double purchase = factor != 0 ? base / factor : 0;
    return {core::roundedWhenSmall(purchase), base, price * purchase};
}

db::Query TransferService::headersQuery(const QVariantMap&)
{
    return {QStringLiteral("SELECT MD_ID, MDY, Toplam, tarih, saat FROM Q_TRANSFER_ID ORDER BY MD_ID"), {}};
}

db::Query TransferService::linesQuery(const QVariantMap& params)
{
    return {QStringLiteral("SELECT * FROM Q_TRANSFER WHERE transnum = :transnum ORDER BY T_ID"),
            {{"transnum", params.value("transnum").toDouble()}}};
}

db::Query TransferService::stockQuery(const QVariantMap& params)
{
    return {QStringLiteral("SELECT * FROM Q_KALANS WHERE StokKodu = :kod ORDER BY department"),
            {{"kod", params.value("kod").toString()}}};
}

db::RowSet TransferService::lines(qint64 header)
{
    return db::select(session_, linesQuery({{"transnum", header}}));
}

db::RowSet TransferService::items()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_STOKLIST ORDER BY ADI, KODU"));
}

db::RowSet TransferService::departments()
{
    return session_.select(QStringLiteral("SELECT DEPARTMENT FROM Q_DEPARTMENT ORDER BY DEPO_ID"));
}

std::optional<db::Row> TransferService::header(qint64 header)
{
    return session_.selectOne(QStringLiteral("SELECT * FROM Q_TRANSFER_ID WHERE MD_ID = :id"), {{"id", header}});
}

QDateTime TransferService::now() const
{
    const QDateTime t = clock_();
    // Milliseconds are dropped so that stored times are whole seconds.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

QTime TransferService::lineTime(const QTime& typed) const
{
    // An invalid time and 00:00:00 both count as "not typed".
    return typed.isValid() && typed != QTime(0, 0, 0) ? typed : now().time();
}

qint64 TransferService::createHeader(const QString& user)
{
    const QDateTime t = now();
    return db::runTransaction(session_, [&] {
        return session_.insert(QStringLiteral("INSERT INTO Q_TRANSFER_ID (MDY, tarih, saat) VALUES (:u, :t, :s) "
                                              "RETURNING MD_ID"),
                               {{"u", user}, {"t", t.date()}, {"s", db::timeText(t.time())}});
    });
}

core::Outcome TransferService::addLine(qint64 header, const QString& user, const core::Record& line)
{
    const QDateTime t = now();
    const QDate date = line.date("tarih").isValid() ? line.date("tarih") : t.date();
    const QString time = db::timeText(lineTime(line.value("saat").toTime()));

    // A quantity that cannot be read becomes 0 and is refused silently below.
    const double purchase = line.unreadable("Adet") ? 0 : line.numberOr("Adet", 0);
    if (purchase == 0)
        return silently("Adet");
    const QString source = line.text("department").trimmed();
    const QString target = line.text("hedef").trimmed();
    if (source.isEmpty())
        return silently("department");
    if (target.isEmpty())
        return silently("hedef");
    // The comparison is made after trimming, so "A " and "A" count as the same department.
    if (source == target)
        return core::Outcome::refused(QStringLiteral("Aynı Depo Olamaz"), "hedef");
    // Only the card the name box picked: a name that names no card writes nothing.
    const auto card = line.isEmpty("StokKodu")
                          ? std::nullopt
                          : session_.selectOne(QStringLiteral("SELECT * FROM Q_STOKLIST WHERE KODU = :k ORDER BY ADI"),
                                               {{"k", line.text("StokKodu")}});
    if (!card || card->text("ADI") != line.text("StokAdi"))
        return silently("StokAdi");

    const double factor = card->number("BIRIMAGR");
    // With BIRIMMIK empty, quantity 3 and factor 12 give base 36.
    const double base =
        line.isEmpty("BIRIMMIK") || line.unreadable("BIRIMMIK") ? purchase * factor : line.numberOr("BIRIMMIK", 0);
    const double price = card->number("AFIYAT");
    // The value the header's Toplam grows by, kept on the line so that
    // deleting the line takes off exactly what was added.
    const double value = purchase * price;
    // The VAT part contained in a value that includes VAT. For example, value 118 with KDV 18
    // gives 118 − 100 = 18.
    const double vat = value - value / (1.0 + card->number("KDV") * 0.01);

    db::Params p{{"transnum", double(header)},
                 {"emp", user},
                 {"tarih", date},
                 {"saat", time},
                 {"StokKodu", card->text("KODU")},
                 {"StokAdi", line.text("StokAdi")},
                 {"Grup", card->text("GRUP")},
                 {"department", source},
                 {"Olcu", card->text("BIRIM")},
                 {"Birim", QString::number(card->number("BIRIMMIK"))},
                 {"BIRIMMIK", base},
                 {"Adet", purchase},
                 {"Zayi", base},
                 {"hedef", target},
                 {"Fiyat", price},
                 {"Tutar", value},
                 {"KdvTutari", vat}};
    // These must be the keys of `p`, in the same order.
    static const QStringList columns{"transnum", "emp",        "tarih", "saat",  "StokKodu", "StokAdi",
                                     "Grup",     "department", "Olcu",  "Birim", "BIRIMMIK", "Adet",
                                     "Zayi",     "hedef",      "Fiyat", "Tutar", "KdvTutari"};

    inventory::LedgerRow issue;
    issue.date = date;
    issue.time = time;
    issue.kind = kTransferKind;
    issue.item = card->text("KODU");
    issue.itemName = line.text("StokAdi");
    issue.group = card->text("GRUP");
    issue.department = source;
    issue.baseUnit = card->text("AMBMIKTAR");
    issue.purchaseUnit = card->text("BIRIM");
    issue.baseQuantity = base;
    issue.quantity = purchase;
    issue.out = base;
    issue.otherDepartment = target;
    // The receipt starts as a copy of the issue, so only the department, direction and other
    // department differ: the source loses `base` and the target gains it.
    inventory::LedgerRow receipt = issue;
    receipt.department = target;
    receipt.out = 0;
    receipt.in = base;
    receipt.otherDepartment = source;

    // The line, both ledger rows and the header total are written together or not at all. The
    // line's T_ID becomes the outcome's key.
    const qint64 id = db::runTransaction(session_, [&] {
        const qint64 lineId =
            inventory::LedgerWriter(session_).addDocument(kTransferLine, columns, p, {issue, receipt});
        // COALESCE lets a header with no Toplam yet start from 0.
        session_.exec(QStringLiteral("UPDATE Q_TRANSFER_ID SET Toplam = COALESCE(Toplam, 0) + :v WHERE MD_ID = :id"),
                      {{"v", value}, {"id", header}});
        return lineId;
    });
    return core::Outcome::done(id);
}

bool TransferService::deleteLine(qint64 lineId)
{
    return db::runTransaction(session_, [&] {
        // The stored Tutar is read before removal so the exact amount that was added is taken off,
        // even if the card's price has changed since.
        const auto line = session_.selectOne(QStringLiteral("SELECT transnum, Tutar FROM Q_TRANSFER WHERE T_ID = :id"),
                                             {{"id", lineId}});
        if (!line)
            return false;
        inventory::LedgerWriter(session_).removeDocument(kTransferLine, lineId);
        session_.exec(QStringLiteral("UPDATE Q_TRANSFER_ID SET Toplam = COALESCE(Toplam, 0) - :v WHERE MD_ID = :id"),
                      {{"v", line->number("Tutar")}, {"id", qint64(line->number("transnum"))}});
        return true;
    });
}

}  // namespace production
