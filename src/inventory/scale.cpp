#include "inventory/scale.h"

#include "core/text.h"
#include "db/session.h"

namespace inventory {

namespace {

// `length` characters from 0-based `position`; empty beyond the end or for a
// length of 0 or less.
QString part(const QString& text, qsizetype position, int length)
{
    if (length <= 0 || position >= text.size())
        return {};
    return text.mid(position, length);
}

}  // namespace

QString ScaleReading::quantityText() const
{
    if (kilograms.isEmpty() && grams.isEmpty())
        return {};
    return kilograms + QLatin1Char('.') + grams;
}

std::optional<double> ScaleReading::quantity() const
{
    if (kilograms.isEmpty() && grams.isEmpty())
        return std::nullopt;
    const QString text = (kilograms.isEmpty() ? QStringLiteral("0") : kilograms) + QLatin1Char('.') +
                         (grams.isEmpty() ? QStringLiteral("0") : grams);
    return core::parseNumber(text);
}

std::optional<ScaleReading> readScaleBarcode(const QString& barcode, const ScaleLayout& layout)
{
    if (barcode.size() <= 8)
        return std::nullopt;
    // A start before the first character counts from the first.
    const qsizetype code = qMax(0, layout.start - 1);
    const qsizetype kilo = code + qMax(0, layout.codeLength);
    const qsizetype gram = kilo + qMax(0, layout.kilograms);
    return ScaleReading{part(barcode, code, layout.codeLength), part(barcode, kilo, layout.kilograms),
                        part(barcode, gram, layout.grams)};
}

std::optional<ScaleLayout> ScaleParameterService::layout()
{
    const auto row = session_.selectOne(
        QStringLiteral("SELECT Baslama, stokkodu, kilo, gram FROM Q_TERAZI_PAR ORDER BY T_ID LIMIT 1"));
    if (!row)
        return std::nullopt;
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
    for (const char* c : {"Baslama", "stokkodu", "kilo", "gram"})
        p.insert(QString::fromLatin1(c), row.isNull(QString::fromLatin1(c)) ? QVariant(0)
                                                                           : QVariant(row.integer(QString::fromLatin1(c))));
    p.insert("barkodsayisi", row.isNull("barkodsayisi") ? QVariant(0) : QVariant(row.number("barkodsayisi")));
    if (!id)
        return core::Outcome::done(session_.insert(
            QStringLiteral("INSERT INTO Q_TERAZI_PAR (Baslama, stokkodu, kilo, gram, barkodsayisi) VALUES "
                           "(:Baslama, :stokkodu, :kilo, :gram, :barkodsayisi) RETURNING T_ID"),
            p));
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
