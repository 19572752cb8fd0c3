/*
 * Keeps the report datasets that windows define, keyed by owner and case-insensitive name, and
 * decides which one a template reads. define and setParams store a statement and its parameters
 * and drop any cached rows. setRows stores in-memory rows, and open reads a statement through the
 * session into the shared rows pointer. find prefers the caller's own entry and otherwise takes
 * the one with the highest serial. rowsOf returns cached rows or runs the statement on demand.
 * Serials come from one counter that only grows, so a redefinition moves an entry ahead of other
 * owners' entries of the same name.
 */
#include "reports/dataset_registry.h"

#include <algorithm>

namespace reports {

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

// The owner is compared exactly and the name case-insensitively, so "Sales" and "SALES" of one
// owner are the same entry.
DatasetEntry* DatasetRegistry::findExact(const QString& owner, const QString& name)
{
    for (auto& e : entries_)
        if (e->owner == owner && sameName(e->name, name))
            return e.get();
    return nullptr;
}

void DatasetRegistry::define(const QString& owner, const QString& name, const QString& sql, const db::Params& params)
{
    DatasetEntry* e = findExact(owner, name);
    if (!e) {
        entries_.push_back(std::make_unique<DatasetEntry>());
        e = entries_.back().get();
        e->owner = owner;
        e->name = name;
    }
    e->sql = sql;
    e->params = params;
    // Dropping the rows makes the next read run the new statement. The fresh serial lets this
    // definition win find over same-named entries of other owners.
    e->rows.reset();
    e->serial = nextSerial_++;
}

void DatasetRegistry::define(const QString& owner, const QString& name, const db::Query& query, db::Session* session)
{
    // Without a session, the query text is stored as written, with its dialect tokens unexpanded.
    define(owner, name, session ? db::statement(*session, query, query.sql) : query.sql, query.params);
}

void DatasetRegistry::setParams(const QString& owner, const QString& name, const db::Params& params)
{
    // A dataset that is not defined is ignored, not created, and the serial stays as it was.
    if (DatasetEntry* e = findExact(owner, name)) {
        e->params = params;
        e->rows.reset();
    }
}

void DatasetRegistry::setRows(const QString& owner, const QString& name, db::RowSet rows)
{
    DatasetEntry* e = findExact(owner, name);
    if (!e) {
        entries_.push_back(std::make_unique<DatasetEntry>());
        e = entries_.back().get();
        e->owner = owner;
        e->name = name;
        // Only a new entry gets a serial, so replacing the rows of an existing entry does not
        // change which owner wins a name lookup.
        e->serial = nextSerial_++;
    }
    e->rows = std::make_shared<const db::RowSet>(std::move(rows));
}

void DatasetRegistry::open(const QString& owner, const QString& name, db::Session& session)
{
    DatasetEntry* e = findExact(owner, name);
    // Entries made by setRows have no statement, so open leaves their rows alone.
    if (!e || e->sql.isEmpty())
        return;
    e->rows = std::make_shared<const db::RowSet>(session.select(e->sql, e->params));
}

void DatasetRegistry::close(const QString& owner, const QString& name)
{
    // Closing applies only to statement datasets; a memory table's rows are its only content and
    // are kept.
    if (DatasetEntry* e = findExact(owner, name); e && !e->sql.isEmpty())
        e->rows.reset();
}

void DatasetRegistry::remove(const QString& owner, const QString& name)
{
    // Only this owner's entry of that name goes; other owners' entries of the same name stay.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const auto& e) { return e->owner == owner && sameName(e->name, name); }),
                   entries_.end());
}

void DatasetRegistry::removeOwner(const QString& owner)
{
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->owner == owner; }),
                   entries_.end());
}

void DatasetRegistry::clear()
{
    entries_.clear();
}

const DatasetEntry* DatasetRegistry::find(const QString& name, const QString& caller) const
{
    const DatasetEntry* best = nullptr;
    for (const auto& e : entries_) {
        if (!sameName(e->name, name))
            continue;
        // The caller's own entry wins at once; otherwise the highest serial is kept. Example: A
        // defines X (serial 3) and B defines X (serial 5); caller A gets A's X, and any other
        // caller gets B's.
        if (!caller.isEmpty() && e->owner == caller)
            return e.get();
        if (!best || e->serial > best->serial)
            best = e.get();
    }
    return best;
}

std::shared_ptr<const db::RowSet> DatasetRegistry::rowsOf(const DatasetEntry& entry, db::Session* session,
                                                          const db::Params& extraParams) const
{
    // Open rows are returned as they are, so extraParams only affect a statement that is not open.
    if (entry.rows)
        return entry.rows;
    if (entry.sql.isEmpty() || !session)
        return std::make_shared<const db::RowSet>();
    db::Params params = extraParams;
    // The dataset's own parameters win over the report's.
    for (auto it = entry.params.cbegin(); it != entry.params.cend(); ++it)
        params.insert(it.key(), it.value());
    // These rows are not stored in the entry, so each call on an unopened entry runs the statement
    // again.
    return std::make_shared<const db::RowSet>(session->select(entry.sql, params));
}

QList<const DatasetEntry*> DatasetRegistry::entriesOf(const QString& owner) const
{
    QList<const DatasetEntry*> out;
    for (const auto& e : entries_)
        if (e->owner == owner)
            out << e.get();
    return out;
}

QList<const DatasetEntry*> DatasetRegistry::openEntries() const
{
    QList<const DatasetEntry*> out;
    for (const auto& e : entries_)
        if (e->rows)
            out << e.get();
    return out;
}

QStringList DatasetRegistry::names() const
{
    QStringList out;
    for (const auto& e : entries_)
        if (!out.contains(e->name, Qt::CaseInsensitive))
            out << e->name;
    out.sort(Qt::CaseInsensitive);
    return out;
}

db::RowSet makeRowSet(const QStringList& columns, const QList<QVariantList>& rows)
{
    db::RowSet rs;
    rs.columns = std::make_shared<const db::Columns>(columns);
    rs.rows.reserve(size_t(rows.size()));
    for (const QVariantList& values : rows) {
        QVariantList v = values;
        // Short value lists are padded with null values up to the column count. Longer lists are
        // kept as they are.
        while (v.size() < columns.size())
            v << QVariant();
        rs.rows.emplace_back(rs.columns, std::move(v));
    }
    return rs;
}

}  // namespace reports
