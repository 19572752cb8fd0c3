/*
 * Turns a document kind into its Borc/Alacak split and its label. Maps each link kind to the
 * Q_CUSTOMER_DETAILS column that tags a movement. Through the shared session, it inserts, removes,
 * replaces, lists and sums movement rows. post adds the link column to its INSERT, except for
 * Operation links, whose value is written into Islem. replace runs a remove and then a post for
 * each movement inside one transaction.
 */
#include "accounts/account_posting.h"

namespace accounts {

Amounts documentAmounts(DocumentKind kind, double total, bool paidAtOnce)
{
    // For a total of 100, both sides get 100, so the row shows in the account's history while the
    // balance does not move.
    if (paidAtOnce)
        return {total, total};
    // A sale of 250 on account gives {250, 0}. A purchase or a received return falls through to
    // {0, 250}.
    switch (kind) {
        case DocumentKind::Sale:
        case DocumentKind::ReturnSent:
            return {total, 0};
        case DocumentKind::Purchase:
        case DocumentKind::ReturnReceived:
            break;
    }
    return {0, total};
}

QString documentKindText(DocumentKind kind)
{
    switch (kind) {
        case DocumentKind::Purchase:
            return QStringLiteral("Alış");
        case DocumentKind::ReturnReceived:
            return QStringLiteral("İade Gelen");
        case DocumentKind::Sale:
            return QStringLiteral("Satış");
        case DocumentKind::ReturnSent:
            break;
    }
    return QStringLiteral("İade Edilen");
}

// The result is put straight into SQL text, so only these fixed names ever reach a query.
QString AccountPostingService::linkColumn(AccountLink link)
{
    switch (link) {
        case AccountLink::Invoice:
            return QStringLiteral("fno");
        case AccountLink::Waybill:
            return QStringLiteral("irsno");
        case AccountLink::CashRow:
            return QStringLiteral("CARIHESAP_ID");
        case AccountLink::Offset:
            return QStringLiteral("mahsup");
        case AccountLink::Operation:
            break;
    }
    return QStringLiteral("Islem");
}

namespace {

// A zero number does not count as empty here, because its text is "0".
bool emptyLink(const QVariant& v)
{
    return v.isNull() || v.toString().isEmpty();
}

// A text left empty is stored as NULL, as the other writers leave it.
QVariant text(const QString& t)
{
    // A typed null QString, so the driver binds a NULL string rather than an untyped null.
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

}  // namespace

qint64 AccountPostingService::post(AccountLink link, const QVariant& linkValue, const AccountMovement& m)
{
    const QString column = linkColumn(link);
    const bool operationLinked = link == AccountLink::Operation;
    // For Invoice this gives "(fno, HESNO, …) VALUES (:link, :hesno, …)". For Operation, nothing
    // is added and the link value goes into Islem through :islem.
    const QString sql =
        QStringLiteral(
            "INSERT INTO Q_CUSTOMER_DETAILS (%1HESNO, HESADI, Grup, Saat, Tarih, Detay, Islem, Q_odemetipi, "
            "Borc, Alacak) VALUES (%2:hesno, :hesadi, :grup, :saat, :tarih, :detay, :islem, :odeme, :borc, "
            ":alacak) RETURNING KAYIT_NO")
            .arg(operationLinked ? QString() : column + QStringLiteral(", "),
                 operationLinked ? QString() : QStringLiteral(":link, "));
    db::Params p{{"hesno", m.account},
                 {"hesadi", text(m.name)},
                 {"grup", text(m.group)},
                 {"saat", text(m.time)},
                 {"tarih", m.date},
                 {"detay", text(m.detail)},
                 {"islem", text(operationLinked ? linkValue.toString() : m.operation)},
                 {"odeme", text(m.paymentType)},
                 {"borc", m.amounts.debit},
                 {"alacak", m.amounts.credit}};
    // :link is bound only when the statement has that placeholder.
    if (!operationLinked)
        p.insert(QStringLiteral("link"), linkValue);
    return session_.insert(sql, p);
}

int AccountPostingService::remove(AccountLink link, const QVariant& linkValue)
{
    // Returns 0 without running a query when the link value is empty.
    if (emptyLink(linkValue))
        return 0;
    return session_.exec(QStringLiteral("DELETE FROM Q_CUSTOMER_DETAILS WHERE %1 = :v").arg(linkColumn(link)),
                         {{"v", linkValue}});
}

void AccountPostingService::replace(AccountLink link, const QVariant& linkValue,
                                    const QList<AccountMovement>& movements)
{
    // The old rows are deleted before the new ones are inserted, all in one transaction.
    db::runTransaction(session_, [&] {
        remove(link, linkValue);
        for (const AccountMovement& m : movements)
            post(link, linkValue, m);
    });
}

db::RowSet AccountPostingService::movements(AccountLink link, const QVariant& linkValue)
{
    return session_.select(
        QStringLiteral("SELECT * FROM Q_CUSTOMER_DETAILS WHERE %1 = :v ORDER BY KAYIT_NO").arg(linkColumn(link)),
        {{"v", linkValue}});
}

double AccountPostingService::balance(const QString& account)
{
    // COALESCE turns the NULL sums of an account with no rows into 0, so the balance is 0 and not
    // null.
    return session_
        .scalar(QStringLiteral("SELECT COALESCE(SUM(Borc), 0) - COALESCE(SUM(Alacak), 0) FROM Q_CUSTOMER_DETAILS "
                               "WHERE HESNO = :h"),
                {{"h", account}})
        .toDouble();
}

}  // namespace accounts
