/*
 * Describes each code list by its table, key column, editable columns with their length limits and
 * an optional STOK value, and builds the list's SQL from that description. save() checks lengths,
 * then inside a transaction refuses a name that is already taken before it inserts or updates.
 * remove() refuses a code that cards or ledger rows still use, inside a transaction, before it
 * deletes. Product and stock groups share one table and one column list and differ only in STOK.
 * The remaining methods read drop-down names and keep the VAT rate.
 */
#include "inventory/code_lists.h"

#include "core/display_format.h"

#include <QMetaType>

namespace inventory {

namespace {

// One editable column: its database name, the caption used in messages and the maximum text
// length; a length of 0 marks a flag, stored as 1 or 0.
struct Column {
    const char* name;
    const char* caption;
    int length;  // 0: not a text
};

// stock is the STOK value that rows of this list carry: rows() filters on it and save() writes it.
struct Definition {
    const char* table;
    const char* key;
    QList<Column> columns;
    int stock;  // -1: no STOK column
};

// Departments, and any value outside the switch, both end at the departments definition.
const Definition& definition(CodeList list)
{
    static const Definition productGroups{"Q_GRUPS",
                                          "GRUP_ID",
                                          {{"GRUP", "Grup", 30},
                                           {"CATEGORY", "Kategori", 20},
                                           {"TYPE", "Tip", 10},
                                           {"xchol", "Alkol", 0},
                                           {"fatura", "Fatura/Kasa", 20}},
                                          0};
    // Stock groups reuse the product group columns, so both grids edit the same fields and differ
    // only in STOK = 1 against 0.
    static const Definition stockGroups{"Q_GRUPS", "GRUP_ID", productGroups.columns, 1};
    static const Definition categories{"Q_CATEGORY", "CATEGORY_ID", {{"CATEGORY", "Kategori", 20}}, -1};
    static const Definition types{"Q_TYPES", "TYPE_ID", {{"TYPE", "Tip", 10}}, -1};
    static const Definition units{"Q_BIRIMS", "BIRIM_ID", {{"Olcu", "Ölçü", 10}, {"Birim", "Birim", 10}}, -1};
    static const Definition departments{"Q_DEPARTMENT", "DEPO_ID", {{"DEPARTMENT", "Departman", 20}}, -1};
    switch (list) {
        case CodeList::ProductGroups:
            return productGroups;
        case CodeList::StockGroups:
            return stockGroups;
        case CodeList::Categories:
            return categories;
        case CodeList::Types:
            return types;
        case CodeList::Units:
            return units;
        case CodeList::Departments:
            break;
    }
    return departments;
}

QVariant valueOf(const Column& c, const QVariantMap& values)
{
    const QVariant v = values.value(QString::fromLatin1(c.name));
    if (c.length == 0)  // a flag
        return v.toBool() || v.toString() == QLatin1String("1") ? 1 : 0;
    if (v.isNull())
        return QVariant(QMetaType(QMetaType::QString));
    return v.toString();
}

QString countText(qint64 n)
{
    // Counts in the refusal messages get thousands grouping and no decimals.
    return core::formatNumber(double(n), QStringLiteral("#,##0"));
}

QString blankless(const QVariant& v)
{
    // Names are checked and shown without blanks around them; a null value gives an empty string.
    return v.toString().trimmed();
}

}  // namespace

std::optional<core::Refusal> CodeListService::duplicate(CodeList list, std::optional<qint64> self, const QVariantMap& values)
{
    // Names are compared the way a user reads them: blanks around and letter
    // case (Turkish) do not make another name.
    const auto folded = [this](const QString& column) {
        return session_.dialect().fold("TRIM(COALESCE(" + column + ", ''))");
    };
    // The bound value is folded the same way as the column, so both sides are compared in one
    // form.
    const auto param = [this](const QString& name) { return session_.dialect().fold(":" + name); };
    // When a row is being changed, its own key is left out, so saving a row with its name
    // unchanged is not a duplicate.
    const QString other = self ? QStringLiteral(" AND %1 <> :self").arg(keyColumn(list)) : QString();
    db::Params params;
    if (self)
        params.insert("self", *self);
    switch (list) {
        case CodeList::Units: {
            const QString olcu = blankless(values.value("Olcu")), birim = blankless(values.value("Birim"));
            // Only a wholly empty unit pair skips the check; with one part empty, that part
            // matches stored empty or null text.
            if (olcu.isEmpty() && birim.isEmpty())
                return std::nullopt;
            params.insert("o", olcu);
            params.insert("b", birim);
            // A duplicate needs both parts to match: "Koli / Adet" and "Koli / Kg" are two units.
            if (session_.selectOne("SELECT BIRIM_ID FROM Q_BIRIMS WHERE " + folded("Olcu") + " = " + param("o") +
                                       " AND " + folded("Birim") + " = " + param("b") + other,
                                   params))
                return core::Refusal::plain(QStringLiteral("%1 / %2 Birimi Zaten Mevcut (Mükerrer Kayıt)").arg(olcu, birim),
                                      QStringLiteral("Olcu"));
            return std::nullopt;
        }
        case CodeList::Departments: {
            const QString name = blankless(values.value("DEPARTMENT"));
            // A blank department name is not checked here.
            if (name.isEmpty())
                return std::nullopt;
            params.insert("n", name);
            if (session_.selectOne(
                    "SELECT DEPO_ID FROM Q_DEPARTMENT WHERE " + folded("DEPARTMENT") + " = " + param("n") + other,
                    params))
                return core::Refusal::plain(QStringLiteral("%1 İsimli Departman Zaten Mevcut (Mükerrer Kayıt)").arg(name),
                                      QStringLiteral("DEPARTMENT"));
            return std::nullopt;
        }
        case CodeList::ProductGroups:
        case CodeList::StockGroups: {
            // One name, one group: cards and ledger rows hold the name only,
            // whichever page the group is on.
            const QString name = blankless(values.value("GRUP"));
            if (name.isEmpty())
                return std::nullopt;
            params.insert("n", name);
            // The lookup ignores STOK, so a name on the product page blocks the same name on the
            // stock page; the STOK of the row found tells which page holds it.
            const auto row = session_.selectOne(
                "SELECT STOK FROM Q_GRUPS WHERE " + folded("GRUP") + " = " + param("n") + other, params);
            if (!row)
                return std::nullopt;
            QString message = QStringLiteral("%1 İsimli Grup Zaten Mevcut (Mükerrer Kayıt)").arg(name);
            const bool stock = row->integer("STOK") != 0;
            // The page is named only when the clash is on the other list: entering "Et" as a stock
            // group while "Et" is a product group adds " (Ürün Grupları)".
            if (stock != (list == CodeList::StockGroups))
                message += stock ? QStringLiteral(" (Stok Grupları)") : QStringLiteral(" (Ürün Grupları)");
            return core::Refusal::plain(message, QStringLiteral("GRUP"));
        }
        case CodeList::Categories:
        case CodeList::Types:
            // Categories and types have no duplicate check.
            break;
    }
    return std::nullopt;
}

std::optional<core::Refusal> CodeListService::inUse(CodeList list, const db::Row& row)
{
    const QString key = keyColumn(list);
    // The row's own key keeps it out of the twin search.
    const db::Params self{{"self", row.integer(key)}};
    // A second row with the same values serves the users of this one.
    const auto twin = [&](const QString& table, const QString& match, db::Params params) {
        // Each twin query gets :self added to the caller's parameters.
        params.insert(self);
        return session_
            .selectOne("SELECT " + key + " FROM " + table + " WHERE " + match + " AND " + key + " <> :self", params)
            .has_value();
    };
    const auto count = [this](const QString& sql, const db::Params& params) {
        return session_.scalar(sql, params).toLongLong();
    };
    switch (list) {
        case CodeList::Units: {
            const db::Params p{{"o", row.text("Olcu")}, {"b", row.text("Birim")}};
            // Values here are compared exactly as stored, with null taken as empty text.
            const QString pair = QStringLiteral("COALESCE(%1, '') = :o AND COALESCE(%2, '') = :b");
            if (twin("Q_BIRIMS", pair.arg("Olcu", "Birim"), p))
                return std::nullopt;
            // Cards hold a unit as BIRIM and AMBMIKTAR, so the pair is matched against those two
            // columns.
            const qint64 cards = count("SELECT COUNT(*) FROM Q_ITEMS WHERE " + pair.arg("BIRIM", "AMBMIKTAR"), p);
            if (cards == 0)
                return std::nullopt;
            return core::Refusal::plain(QStringLiteral("%1 / %2 Birimi %3 Stok Kartında Kullanılıyor, Silinemez !!!")
                                      .arg(row.text("Olcu"), row.text("Birim"), countText(cards)),
                                  QStringLiteral("Olcu"));
        }
        case CodeList::Departments: {
            const db::Params p{{"n", row.text("DEPARTMENT")}};
            if (twin("Q_DEPARTMENT", QStringLiteral("COALESCE(DEPARTMENT, '') = :n"), p))
                return std::nullopt;
            // For departments only ledger rows are counted; cards are not looked at.
            const qint64 moves = count(QStringLiteral("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE department = :n"), p);
            if (moves == 0)
                return std::nullopt;
            return core::Refusal::plain(QStringLiteral("%1 Departmanı %2 Stok Hareketinde Kullanılıyor, Silinemez !!!")
                                      .arg(row.text("DEPARTMENT"), countText(moves)),
                                  QStringLiteral("DEPARTMENT"));
        }
        case CodeList::ProductGroups:
        case CodeList::StockGroups: {
            const db::Params p{{"n", row.text("GRUP")}};
            if (twin("Q_GRUPS", QStringLiteral("COALESCE(GRUP, '') = :n"), p))
                return std::nullopt;
            // Groups are counted in both cards and ledger rows, and the message names only the
            // nonzero counts: 12 cards and no ledger rows gives "Et Grubu 12 Stok Kartında
            // Kullanılıyor, Silinemez !!!".
            const qint64 cards = count(QStringLiteral("SELECT COUNT(*) FROM Q_ITEMS WHERE GRUP = :n"), p);
            const qint64 moves = count(QStringLiteral("SELECT COUNT(*) FROM Q_ITEMS_MOV WHERE Grup = :n"), p);
            if (cards == 0 && moves == 0)
                return std::nullopt;
            QStringList users;
            if (cards > 0)
                users << countText(cards) + QStringLiteral(" Stok Kartında");
            if (moves > 0)
                users << countText(moves) + QStringLiteral(" Stok Hareketinde");
            return core::Refusal::plain(QStringLiteral("%1 Grubu %2 Kullanılıyor, Silinemez !!!")
                                      .arg(row.text("GRUP"), users.join(QStringLiteral(" ve "))),
                                  QStringLiteral("GRUP"));
        }
        case CodeList::Categories:
        case CodeList::Types:
            // Categories and types can always be deleted.
            break;
    }
    return std::nullopt;
}

QStringList CodeListService::columns(CodeList list)
{
    QStringList out;
    // The names come in the order of the definition, which is the order the grid shows.
    for (const Column& c : definition(list).columns)
        out << QString::fromLatin1(c.name);
    return out;
}

QString CodeListService::keyColumn(CodeList list)
{
    return QString::fromLatin1(definition(list).key);
}

db::RowSet CodeListService::rows(CodeList list)
{
    const Definition& d = definition(list);
    QString sql = QStringLiteral("SELECT * FROM ") + QLatin1String(d.table);
    db::Params params;
    // Group lists are filtered by their STOK value; all lists are ordered by key.
    if (d.stock >= 0) {
        sql += QStringLiteral(" WHERE STOK = :stok");
        params.insert("stok", d.stock);
    }
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(d.key);
    return session_.select(sql, params);
}

core::Outcome CodeListService::save(CodeList list, const std::optional<db::Row>& before, const QVariantMap& values)
{
    const Definition& d = definition(list);
    // Lengths are checked before the transaction opens, so an over-long text is refused without a
    // query; a 31-character group name fails the limit of 30.
    for (const Column& c : d.columns) {
        const QString text = values.value(QString::fromLatin1(c.name)).toString();
        if (c.length > 0 && text.size() > c.length)
            return core::Outcome::refused(core::Refusal::plain(
                QString::fromUtf8(c.caption) + " En Fazla " + QString::number(c.length) + " Karakter Olabilir",
                QString::fromLatin1(c.name)));
    }
    db::Params params;
    QStringList names, holders, sets;
    // Placeholders are numbered by column position (v0, v1, …), so one parameter set serves both
    // the INSERT value list and the UPDATE SET list.
    for (int i = 0; i < d.columns.size(); ++i) {
        const QString name = QString::fromLatin1(d.columns[i].name);
        const QString holder = "v" + QString::number(i);
        params.insert(holder, valueOf(d.columns[i], values));
        names << name;
        holders << ":" + holder;
        sets << name + " = :" + holder;
    }
    if (d.stock >= 0) {
        // A group belongs to the list it was entered in.
        params.insert("stok", d.stock);
        names << QStringLiteral("STOK");
        holders << QStringLiteral(":stok");
        sets << QStringLiteral("STOK = :stok");
    }
    const QString table = QString::fromLatin1(d.table);
    const QString key = QString::fromLatin1(d.key);

    // The duplicate check and the write share one transaction; a refusal returns before commit().
    db::Transaction tx(session_);
    // The key of the row as read decides between insert and update.
    const std::optional<qint64> self = before ? std::optional(before->integer(key)) : std::nullopt;
    if (auto refusal = duplicate(list, self, values))
        return core::Outcome::refused(*refusal);
    qint64 newKey = 0;
    if (!self) {
        // RETURNING gives the new key, which the grid writes back into its new row.
        newKey = session_.insert(
            "INSERT INTO " + table + " (" + names.join(", ") + ") VALUES (" + holders.join(", ") + ") RETURNING " + key,
            params);
    } else {
        newKey = *self;
        params.insert("key", newKey);
        // Only the row with the key as read is updated; rows elsewhere that hold the old name keep
        // it.
        session_.exec("UPDATE " + table + " SET " + sets.join(", ") + " WHERE " + key + " = :key", params);
    }
    tx.commit();
    return core::Outcome::done(newKey);
}

core::Outcome CodeListService::remove(CodeList list, const db::Row& row)
{
    const Definition& d = definition(list);
    const QString key = QString::fromLatin1(d.key);
    db::Transaction tx(session_);
    // The use check and the delete run in one transaction.
    if (auto refusal = inUse(list, row))
        return core::Outcome::refused(*refusal);
    // The delete matches the key only, so a twin row with equal values stays.
    session_.exec("DELETE FROM " + QLatin1String(d.table) + " WHERE " + key + " = :key", {{"key", row.integer(key)}});
    tx.commit();
    return core::Outcome::done(row.integer(key));
}

QStringList CodeListService::categoryNames()
{
    QStringList out;
    // Blank names and exact repeats are left out; the order is that of the query.
    for (const auto& r : session_.select(QStringLiteral("SELECT CATEGORY FROM Q_CATEGORY ORDER BY CATEGORY")))
        if (!r.text("CATEGORY").isEmpty() && !out.contains(r.text("CATEGORY")))
            out << r.text("CATEGORY");
    return out;
}

QStringList CodeListService::typeNames()
{
    QStringList out;
    // Blank names and exact repeats are left out, as for categories.
    for (const auto& r : session_.select(QStringLiteral("SELECT TYPE FROM Q_TYPES ORDER BY TYPE")))
        if (!r.text("TYPE").isEmpty() && !out.contains(r.text("TYPE")))
            out << r.text("TYPE");
    return out;
}

double CodeListService::vatRate()
{
    // Only the KDV value of the first row is read; with no row the null result gives 0.
    return session_.scalar(QStringLiteral("SELECT KDV FROM Q_KDV")).toDouble();
}

void CodeListService::setVatRate(double rate)
{
    db::Transaction tx(session_);
    // When the UPDATE changes no row the table is empty and one row is inserted; otherwise every
    // row takes the new rate.
    if (session_.exec(QStringLiteral("UPDATE Q_KDV SET KDV = :k"), {{"k", rate}}) == 0)
        session_.exec(QStringLiteral("INSERT INTO Q_KDV (KDV) VALUES (:k)"), {{"k", rate}});
    tx.commit();
}

}  // namespace inventory
