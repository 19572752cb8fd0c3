/*
 * Database access for hall menus, order printers and product flags. Each service holds a
 * db::Session reference and runs one SQL statement per method against Q_Admin_Second,
 * Q_Admin_Details or Q_ITEMS, and reads look-up lists from Q_Admin, Q_GRUPS and Q_DEPARTMENT.
 * Values edited in grid cells arrive as QVariant and go through numberIn before they are bound.
 * Text rows go through checkLengths and then textOrNull. Save methods insert when no key is given
 * and return the key from RETURNING; otherwise they update and return the given key, so the caller
 * reads the row key from the Outcome either way.
 */
#include "pos/menus.h"

#include "core/display_format.h"
#include "core/text.h"

#include <cmath>

namespace pos {

namespace {

// Empty text binds as a null QString variant, so the column is written as SQL NULL rather than as
// an empty string.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// A number typed into a grid cell or handed over by a program: empty is 0;
// nullopt when it is no number.
std::optional<double> numberIn(const QVariant& v)
{
    // A value already marked unreadable is refused before any other test, so it never falls into
    // the empty-is-zero case below.
    if (v.userType() == qMetaTypeId<core::UnreadableNumber>())
        return std::nullopt;
    // Invalid, null, blank and all-space values all count as 0, so clearing a cell stores 0: a
    // cleared position becomes position 0.
    if (!v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return 0.0;
    // Text is parsed by core::parseNumber; any other variant type goes to core::numberOf.
    if (v.typeId() == QMetaType::QString)
        return core::parseNumber(v.toString());
    return core::numberOf(v);
}

QStringList column(const db::RowSet& rows, const QString& name)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.text(name);
    return out;
}

// The text columns of a row: refused when one is longer than its column.
core::Outcome checkLengths(const core::Record& row, const QList<std::tuple<const char*, const char*, int>>& columns)
{
    // Columns are checked in list order and the first one over its limit is refused. The refusal
    // names the column's caption in the message and its field name so the caller can point at it.
    // Length is QString::size, counted in UTF-16 units.
    for (const auto& [name, caption, length] : columns)
        if (row.text(QString::fromLatin1(name)).size() > length)
            return core::Outcome::refused(core::tooLongMessage(QString::fromUtf8(caption), length),
                                          QString::fromLatin1(name));
    return core::Outcome::done();
}

}  // namespace

// ---------------------------------------------------------------- menus

db::RowSet MenuService::menuRows()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_Admin_Second ORDER BY hall_name, D_ID"));
}

core::Outcome MenuService::saveMenuRow(const std::optional<qint64>& id, const core::Record& row)
{
    // The length limits run before anything is bound, so a refused row writes nothing.
    if (auto r =
            checkLengths(row, {{"hall_name", "Salon Adı", 50}, {"GRUP", "Grup", 30}, {"DEPARTMENT", "Departman", 20}});
        !r.ok())
        return r;
    const db::Params p{{"h", textOrNull(row.text(QStringLiteral("hall_name")))},
                       {"g", textOrNull(row.text(QStringLiteral("GRUP")))},
                       {"d", textOrNull(row.text(QStringLiteral("DEPARTMENT")))},
                       {"id", id.value_or(0)}};
    // Without a key, a new row is inserted with articel_id 0 and the D_ID the database returns
    // becomes the Outcome's value; the id parameter is bound as 0 but the insert does not use it.
    if (!id)
        return core::Outcome::done(session_.insert(
            QStringLiteral(
                "INSERT INTO Q_Admin_Second (hall_name, GRUP, DEPARTMENT, articel_id) VALUES (:h, :g, :d, 0) "
                "RETURNING D_ID"),
            p));
    // With a key, only the three text columns are updated and articel_id keeps its value.
    session_.exec(
        QStringLiteral("UPDATE Q_Admin_Second SET hall_name = :h, GRUP = :g, DEPARTMENT = :d WHERE D_ID = :id"), p);
    return core::Outcome::done(*id);
}

void MenuService::removeMenuRow(qint64 id)
{
    session_.exec(QStringLiteral("DELETE FROM Q_Admin_Second WHERE D_ID = :id"), {{"id", id}});
}

db::RowSet MenuService::hallGroups(const QString& hall)
{
    // Ordering by articel_id first means rows of equal position, such as all 0 after
    // resetHallOrder, fall into GRUP order and then D_ID order.
    return session_.select(
        QStringLiteral("SELECT * FROM Q_Admin_Second WHERE hall_name = :hall ORDER BY articel_id, GRUP, D_ID"),
        {{"hall", hall}});
}

core::Outcome MenuService::setGroupPosition(qint64 id, const QVariant& position)
{
    const auto n = numberIn(position);
    // Only whole numbers pass: 3 and -1 are stored, while 2.5 and unreadable text are refused with
    // the message aimed at articel_id. An empty cell passes as 0.
    if (!n || *n != std::floor(*n))
        return core::Outcome::refused(QStringLiteral("Sira Geçerli Bir Sayı Olmalı !!!"), QStringLiteral("articel_id"));
    session_.exec(QStringLiteral("UPDATE Q_Admin_Second SET articel_id = :p WHERE D_ID = :id"),
                  {{"p", qint64(*n)}, {"id", id}});
    return core::Outcome::done(id);
}

void MenuService::resetHallOrder(const QString& hall)
{
    // An empty hall name returns without touching the table.
    if (hall.isEmpty())
        return;
    session_.exec(QStringLiteral("UPDATE Q_Admin_Second SET articel_id = 0 WHERE hall_name = :hall"), {{"hall", hall}});
}

db::RowSet MenuService::groupProducts(const QString& group)
{
    // Ties in SIRA fall back to ADI and then URUN_ID, so after resetGroupOrder the products list
    // by name.
    return session_.select(QStringLiteral("SELECT * FROM Q_ITEMS WHERE GRUP = :GGG ORDER BY SIRA, ADI, URUN_ID"),
                           {{"GGG", group}});
}

core::Outcome MenuService::setProductPosition(qint64 itemId, const QVariant& position)
{
    const auto n = numberIn(position);
    // The same whole-number rule as setGroupPosition, refused against the SIRA field.
    if (!n || *n != std::floor(*n))
        return core::Outcome::refused(QStringLiteral("Sira Geçerli Bir Sayı Olmalı !!!"), QStringLiteral("SIRA"));
    session_.exec(QStringLiteral("UPDATE Q_ITEMS SET SIRA = :p WHERE URUN_ID = :id"),
                  {{"p", qint64(*n)}, {"id", itemId}});
    return core::Outcome::done(itemId);
}

void MenuService::resetGroupOrder(const QString& group)
{
    if (group.isEmpty())
        return;
    session_.exec(QStringLiteral("UPDATE Q_ITEMS SET SIRA = 0 WHERE GRUP = :ggg"), {{"ggg", group}});
}

QStringList MenuService::hallNames()
{
    return column(session_.select(QStringLiteral("SELECT hall_name FROM Q_Admin ORDER BY hall_name")),
                  QStringLiteral("hall_name"));
}

QStringList MenuService::menuGroupNames()
{
    // Only groups with STOK = 0 are offered as menu groups.
    return column(session_.select(QStringLiteral("SELECT GRUP FROM Q_GRUPS WHERE STOK = 0 ORDER BY GRUP")),
                  QStringLiteral("GRUP"));
}

QStringList MenuService::departmentNames()
{
    return column(session_.select(QStringLiteral("SELECT DEPARTMENT FROM Q_DEPARTMENT ORDER BY DEPARTMENT")),
                  QStringLiteral("DEPARTMENT"));
}

// ---------------------------------------------------------------- order printers

db::RowSet OrderPrinterService::printers()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_Admin_Details ORDER BY ADMIN_ID"));
}

core::Outcome OrderPrinterService::save(const std::optional<qint64>& id, const core::Record& row)
{
    if (auto r = checkLengths(row, {{"hall_name", "Salon Adı", 50},
                                    {"DEPARTMENT", "Departman", 20},
                                    {"PRNT_PATH", "Printer Path", 50},
                                    {"BASLIK", "Başlık", 30}});
        !r.ok())
        return r;
    const db::Params p{{"h", textOrNull(row.text(QStringLiteral("hall_name")))},
                       {"d", textOrNull(row.text(QStringLiteral("DEPARTMENT")))},
                       {"p", textOrNull(row.text(QStringLiteral("PRNT_PATH")))},
                       {"b", textOrNull(row.text(QStringLiteral("BASLIK")))},
                       {"id", id.value_or(0)}};
    // Inserts return the new ADMIN_ID; updates rewrite all four columns and return the given key.
    if (!id)
        return core::Outcome::done(
            session_.insert(QStringLiteral("INSERT INTO Q_Admin_Details (hall_name, DEPARTMENT, PRNT_PATH, BASLIK) "
                                           "VALUES (:h, :d, :p, :b) RETURNING ADMIN_ID"),
                            p));
    session_.exec(QStringLiteral("UPDATE Q_Admin_Details SET hall_name = :h, DEPARTMENT = :d, PRNT_PATH = :p, "
                                 "BASLIK = :b WHERE ADMIN_ID = :id"),
                  p);
    return core::Outcome::done(*id);
}

void OrderPrinterService::remove(qint64 id)
{
    session_.exec(QStringLiteral("DELETE FROM Q_Admin_Details WHERE ADMIN_ID = :id"), {{"id", id}});
}

// ---------------------------------------------------------------- product flags

db::RowSet ProductFlagService::hits()
{
    // Both product lists use the same URUN = 1 filter and differ only in the columns they return;
    // todaysProducts renames GRUP to grup.
    return session_.select(
        QStringLiteral("SELECT URUN_ID, KODU, ADI, ENHIT FROM Q_ITEMS WHERE URUN = 1 ORDER BY URUN_ID"));
}

db::RowSet ProductFlagService::todaysProducts()
{
    return session_.select(
        QStringLiteral("SELECT URUN_ID, GRUP AS grup, KODU, ADI, BGNSAT FROM Q_ITEMS WHERE URUN = 1 ORDER BY URUN_ID"));
}

core::Outcome ProductFlagService::setHit(qint64 itemId, const QVariant& shown)
{
    const auto n = numberIn(shown);
    // Only exactly 0 or 1 passes, so 0.5 and 2 are refused, while a blank cell counts as 0. The
    // value is bound as int.
    if (!n || (*n != 0 && *n != 1))
        return core::Outcome::refused(QStringLiteral("Gözüksün 0 veya 1 Olmalı"), QStringLiteral("ENHIT"));
    session_.exec(QStringLiteral("UPDATE Q_ITEMS SET ENHIT = :h WHERE URUN_ID = :id"),
                  {{"h", int(*n)}, {"id", itemId}});
    return core::Outcome::done(itemId);
}

core::Outcome ProductFlagService::setTodayQuantity(qint64 itemId, const QVariant& quantity)
{
    const auto n = numberIn(quantity);
    // Any number is accepted, fractions and negatives included, and is bound as a double; a blank
    // cell stores 0.
    if (!n)
        return core::Outcome::refused(QStringLiteral("Miktar Geçerli Bir Sayı Olmalı !!!"), QStringLiteral("BGNSAT"));
    session_.exec(QStringLiteral("UPDATE Q_ITEMS SET BGNSAT = :q WHERE URUN_ID = :id"), {{"q", *n}, {"id", itemId}});
    return core::Outcome::done(itemId);
}

}  // namespace pos
