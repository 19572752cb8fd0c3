/*
 * Reads and writes sale price lists and per-item sale prices through the session the service was
 * built with. Each write opens its own transaction and commits it after the one statement. The
 * input checks return before any transaction opens, except the duplicate check in savePrice, which
 * runs inside it just before the write.
 */
#include "inventory/sale_prices.h"

namespace inventory {

db::RowSet SalePriceService::priceLists()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_ITEMS_PRICES_NM ORDER BY ID"));
}

core::Outcome SalePriceService::savePriceList(std::optional<qint64> id, const QString& name, const QString& shortName)
{
    // A name made only of spaces counts as empty; the refusal names FIYATADI as the field to go
    // back to.
    if (name.trimmed().isEmpty())
        return core::Outcome::refused(core::Refusal::plain(QStringLiteral("Fiyat Grubu Boş Olamaz !!!"), "FIYATADI"));
    db::Transaction tx(session_);
    qint64 key = 0;
    if (id) {
        session_.exec(QStringLiteral("UPDATE Q_ITEMS_PRICES_NM SET FIYATADI = :n, FKISA = :k WHERE ID = :id"),
                      {{"n", name}, {"k", shortName}, {"id", *id}});
        key = *id;
    } else {
        key = session_.insert(
            QStringLiteral("INSERT INTO Q_ITEMS_PRICES_NM (FIYATADI, FKISA) VALUES (:n, :k) RETURNING ID"),
            {{"n", name}, {"k", shortName}});
    }
    tx.commit();
    return core::Outcome::done(key);
}

void SalePriceService::removePriceList(qint64 id)
{
    db::Transaction tx(session_);
    session_.exec(QStringLiteral("DELETE FROM Q_ITEMS_PRICES_NM WHERE ID = :id"), {{"id", id}});
    tx.commit();
}

db::RowSet SalePriceService::prices(const QString& code, const QString& name)
{
    return session_.select(
        QStringLiteral("SELECT * FROM Q_ITEMS_PRICES WHERE KODU = :kod AND ADI = :adi ORDER BY FIYATADI, ID"),
        {{"kod", code}, {"adi", name}});
}

core::Outcome SalePriceService::savePrice(std::optional<qint64> id, const SalePriceInput& p)
{
    if (p.code.isEmpty())
        return core::Outcome::refused(core::Refusal::plain(QStringLiteral("Önce Bir Stok Kartı Seçiniz")));
    if (p.listName.trimmed().isEmpty())
        return core::Outcome::refused(core::Refusal::plain(QStringLiteral("Fiyat Grubu Boş Olamaz !!!"), "FIYATADI"));
    db::Transaction tx(session_);
    // One parameter set serves the duplicate check, the update and the insert. For a new row :self
    // is 0, so the check's ID <> :self leaves out only a row whose ID is 0.
    db::Params params{{"kod", p.code}, {"adi", p.name},     {"liste", p.listName}, {"fiyat", p.price},
                      {"kdv", p.vat},  {"i1", p.discount1}, {"i2", p.discount2},   {"self", id.value_or(0)}};
    // An item is matched by KODU and ADI together, so the same code under another name counts as
    // another item here; a match returns before tx.commit().
    if (session_.selectOne(QStringLiteral("SELECT ID FROM Q_ITEMS_PRICES WHERE KODU = :kod AND ADI = :adi AND "
                                          "FIYATADI = :liste AND ID <> :self"),
                           params))
        return core::Outcome::refused(
            core::Refusal::plain(QStringLiteral("Bu Fiyat Grubunda Stoğun Fiyatı Zaten Mevcut"), "FIYATADI"));
    qint64 key = 0;
    if (id) {
        // The update leaves KODU and ADI as they were; only the list name and the amounts change.
        session_.exec(QStringLiteral("UPDATE Q_ITEMS_PRICES SET FIYATADI = :liste, FIYAT = :fiyat, KDV = :kdv, "
                                     "ISKONTO1 = :i1, ISKONTO2 = :i2 WHERE ID = :self"),
                      params);
        key = *id;
    } else {
        // The key returned is the ID that RETURNING gives for the new row.
        key = session_.insert(
            QStringLiteral("INSERT INTO Q_ITEMS_PRICES (KODU, ADI, FIYATADI, FIYAT, KDV, ISKONTO1, "
                           "ISKONTO2) VALUES (:kod, :adi, :liste, :fiyat, :kdv, :i1, :i2) RETURNING ID"),
            params);
    }
    tx.commit();
    return core::Outcome::done(key);
}

void SalePriceService::removePrice(qint64 id)
{
    db::Transaction tx(session_);
    session_.exec(QStringLiteral("DELETE FROM Q_ITEMS_PRICES WHERE ID = :id"), {{"id", id}});
    tx.commit();
}

}  // namespace inventory
