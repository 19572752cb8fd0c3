#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/session.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pos {

// The caption of the hall window's refusals.
inline const QString kHallCaption = QStringLiteral("D I K K A T ...");
inline constexpr int kMaxTables = 99;

// How a hall column is typed in the boxes and the grid.
enum class HallValue {
    Text,     // a text of at most `length` characters
    Switch,   // a bit: any text of digits other than zeros ("1", "10", "11") is 1
    Integer,  // a whole number
    Number,   // a number with decimals
};

struct HallColumn {
    const char* column;
    const char* caption;  // the box's (or the grid's) caption, for messages
    HallValue kind;
    int length = 0;  // texts
};

// The halls of the point of sale (Q_Admin), each with its cash account in
// Q_CUSTOMER (group "Kasa", HESNO = the first 19 characters of the name, to
// which the terminals book the hall's takings) and its tables in
// Q_master_table (table "0" is the hall's own row). Every command checks
// everything first and writes in one transaction.
class HallService {
public:
    explicit HallService(db::Session& session) : session_(session) {}

    // The columns the hall window's boxes write, in the order of its insert.
    static const QList<HallColumn>& boxColumns();
    // The columns of the hall grid after "Salon Adı", in the grid's order:
    // what an edit in the grid writes back.
    static const QList<HallColumn>& gridColumns();
    // What the boxes hold for a new hall: every switch "0", "Masa Sayısı"
    // "50", "Printer Seçimi" "0", "Port" "Com1", the rest empty.
    static core::Record defaults();
    // The account number of a hall's cash account.
    static QString accountNumber(const QString& hallName);

    // Every hall, in the order they were made.
    db::RowSet halls();
    std::optional<db::Row> hall(qint64 id);
    std::optional<db::Row> hallByName(const QString& name);
    QStringList hallNames();  // sorted

    // A new hall from the boxes (texts, or numbers where the column is one):
    // refused without a name, with more than 99 tables, when a hall or a cash
    // account already has the name or its account number, or when a box does
    // not hold what its column takes. Writes the hall, its account and,
    // unless "Masa Aç" is "1", the tables 0..N (sira = number). The key is
    // the new hall_id.
    core::Outcome save(const core::Record& boxes);
    // Changes hall `id` from the boxes; its name stays the stored one. The
    // account is made again only when it is missing. Of the tables 0..N the
    // missing numbers are added (sira = number) whatever "Masa Aç" says;
    // numbered tables above N go unless they are open (subtotal > 0); named
    // tables, colours, order and running state stay.
    core::Outcome change(qint64 id, const core::Record& boxes);
    // What change() checks before it writes anything (asked before the user
    // confirms the change).
    static core::Outcome checkChange(const core::Record& boxes);
    // Deletes hall `id`, its cash account and its tables; its menu groups and
    // order printers stay.
    core::Outcome remove(qint64 id);
    // Writes the grid columns `changed` of hall `id` from an edited grid row
    // (the name is never written here).
    core::Outcome changeInGrid(qint64 id, const db::Row& row, const QStringList& changed);

private:
    db::Session& session_;
};

}  // namespace pos
