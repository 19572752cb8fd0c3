/*
 * Reads and writes the scale parameter rows in Q_TERAZI_PAR. layout turns the row with the lowest
 * T_ID into a ScaleLayout for reading barcodes, while rows and write serve a grid of every row.
 * write and remove open no transaction of their own, unlike the price services.
 */
#include "inventory/scale.h"

#include "db/session.h"

namespace inventory {

std::optional<ScaleLayout> ScaleParameterService::layout()
{
    const auto row = session_.selectOne(
        QStringLiteral("SELECT Baslama, stokkodu, kilo, gram FROM Q_TERAZI_PAR ORDER BY T_ID LIMIT 1"));
    if (!row)
        return std::nullopt;
    // The columns map in order to ScaleLayout's fields: start, code length, kilograms, grams.
    return ScaleLayout{int(row->integer("Baslama")), int(row->integer("stokkodu")), int(row->integer("kilo")),
                       int(row->integer("gram"))};
}

db::RowSet ScaleParameterService::rows()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_TERAZI_PAR ORDER BY T_ID"));
}

core::Outcome ScaleParameterService::write(std::optional<qint64> id, const db::Row& row)
{
    db::Params p;
    // Empty cells are written as 0, so a grid row with blanks still gives a full row; barkodsayisi
    // is read as a number, the four positions as integers.
    for (const char* c : {"Baslama", "stokkodu", "kilo", "gram"})
        p.insert(QString::fromLatin1(c),
                 row.isNull(QString::fromLatin1(c)) ? QVariant(0) : QVariant(row.integer(QString::fromLatin1(c))));
    p.insert("barkodsayisi", row.isNull("barkodsayisi") ? QVariant(0) : QVariant(row.number("barkodsayisi")));
    if (!id)
        return core::Outcome::done(session_.insert(
            QStringLiteral("INSERT INTO Q_TERAZI_PAR (Baslama, stokkodu, kilo, gram, barkodsayisi) VALUES "
                           "(:Baslama, :stokkodu, :kilo, :gram, :barkodsayisi) RETURNING T_ID"),
            p));
    // On update the given id comes back as the key; the number of rows changed is not looked at.
    p.insert("id", *id);
    session_.exec(QStringLiteral("UPDATE Q_TERAZI_PAR SET Baslama = :Baslama, stokkodu = :stokkodu, kilo = :kilo, "
                                 "gram = :gram, barkodsayisi = :barkodsayisi WHERE T_ID = :id"),
                  p);
    return core::Outcome::done(*id);
}

void ScaleParameterService::remove(qint64 id)
{
    session_.exec(QStringLiteral("DELETE FROM Q_TERAZI_PAR WHERE T_ID = :id"), {{"id", id}});
}

}  // namespace inventory
