#pragma once

#include "db/session.h"

#include <QString>

// Cards, departments and a broken ledger for the production tests.
namespace productionfixture {

inline void departments(db::Session& s, const QStringList& names)
{
    for (const QString& n : names)
        s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES (:d)", {{"d", n}});
}

// A stock card: `factor` base units per purchase unit at `price` (VAT included).
inline void stockCard(db::Session& s, const QString& code, const QString& name, double factor, double price,
                      const QString& unit = QStringLiteral("KOLI"), const QString& baseUnit = QStringLiteral("ADET"))
{
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, BIRIMMIK, AFIYAT, KDV, STOK, URUN) "
        "VALUES (:k, :a, 'Içecek', :b, :amb, :f, 1, :p, 18, 1, 0)",
        {{"k", code}, {"a", name}, {"b", unit}, {"amb", baseUnit}, {"f", factor}, {"p", price}});
}

// A ledger row that puts `quantity` base units of `code` into `department`.
inline void stockIn(db::Session& s, const QString& code, const QString& department, double quantity)
{
    s.exec(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, department, Giren, urun) "
        "VALUES ('2026-03-01 00:00:00', '08:00:00', 'Alış', :k, :d, :q, 0)",
        {{"k", code}, {"d", department}, {"q", quantity}});
}

inline double stock(db::Session& s, const QString& code, const QString& department)
{
    return s
        .scalar("SELECT kalan FROM Q_KALANS WHERE StokKodu = :k AND department = :d", {{"k", code}, {"d", department}})
        .toDouble();
}

// Makes the database refuse ledger rows of kind `kind` (with something in
// `column`): a failure after the first ledger row of a command.
inline void breakLedger(db::Session& s, const QString& kind, const QString& column)
{
    if (s.engine() == db::Engine::Sqlite) {
        s.execRaw(QStringLiteral("CREATE TRIGGER kirik_defter BEFORE INSERT ON Q_ITEMS_MOV WHEN NEW.Islem = '%1' "
                                 "AND NEW.%2 > 0 BEGIN SELECT RAISE(ABORT, 'kirik'); END")
                      .arg(kind, column));
    } else {
        s.execRaw(QStringLiteral("CREATE FUNCTION kirik_defter() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                 "IF NEW.islem = '%1' AND NEW.%2 > 0 THEN RAISE EXCEPTION 'kirik'; END IF; "
                                 "RETURN NEW; END $$")
                      .arg(kind, column.toLower()));
        s.execRaw(QStringLiteral(
            "CREATE TRIGGER kirik_defter BEFORE INSERT ON Q_ITEMS_MOV FOR EACH ROW EXECUTE FUNCTION kirik_defter()"));
    }
}

}  // namespace productionfixture
