/*
 * Serves rows from a RowStore to a Qt view, either as a flat list or, when a group column is set,
 * as a two-level tree. order_ maps each shown position to a stored row. rebuild() recomputes
 * order_ from the filters, sort keys and group column, and buildGroups() then cuts it into
 * contiguous groups. Rows may arrive in batches from a RowSource, but only while the order is
 * identity; any sort, filter or group reads the rest first. One row edit at a time lives in
 * pending_, laid over the store until acceptPending or revertPending. Footer and group summaries
 * aggregate over shown positions; the footer is computed lazily via footerDirty_.
 */
#include "ui/grid_model.h"
#include "core/text.h"

#include "db/values.h"
#include "ui/edit_boxes.h"
#include "ui/format.h"
#include "ui/kit_texts.h"

#include <QCollator>
#include <QColor>
#include <QFont>
#include <algorithm>
#include <numeric>

namespace ui {

namespace {

// guessKinds looks at most at this many rows, and the first non-null value decides.
constexpr int kindRowsScanned = 200;

// Built once on first use: Turkish collation without case, used for the ranks of text sort keys.
QCollator& collator()
{
    static QCollator c = [] {
        QCollator t(QLocale(QLocale::Turkish, QLocale::Turkey));
        t.setCaseSensitivity(Qt::CaseInsensitive);
        return t;
    }();
    return c;
}

// A secret column shows one dot per character, trailing blanks left out.
QString maskedText(const QVariant& v)
{
    QString text = v.toString();
    // Trailing blanks are dropped first, so a padded "abc  " shows three dots, not five.
    while (text.endsWith(u' '))
        text.chop(1);
    return QString(text.size(), QChar(0x2022));
}

// Strings count as true only for "1", "-1" or "true" in any case, so "0", "yes" and "" are false.
// Numbers count when non-zero, and anything else goes through toBool.
bool truthy(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return s == QLatin1String("1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
               s == QLatin1String("-1");
    }
    if (const auto n = numberOf(v))
        return *n != 0.0;
    return v.toBool();
}

// A bound typed into a filter ("<-5"): "1234.5", or the shown form "1.234,5";
// a balance or a difference may be negative.
std::optional<double> typedNumber(QString t)
{
    t = t.trimmed();
    // With a comma present, dots are thousands separators: "-1.234,5" becomes "-1234.5". Without
    // one, "1234.5" is parsed as it stands.
    if (t.contains(',')) {
        t.remove('.');
        t.replace(',', '.');
    }
    return core::parseSignedNumber(t);
}

bool hasOperator(const QString& text)
{
    const QString t = text.trimmed();
    // "<>", "<=" and ">=" all pass, since only the first character is checked.
    return t.startsWith('=') || t.startsWith('<') || t.startsWith('>');
}

}  // namespace

// One test of filterRows. op stays Contains unless an operator's bound parsed, and then needle is
// searched as text.
struct GridModel::Condition {
    enum Op { Contains, Eq, Ne, Lt, Le, Gt, Ge };
    int column = -1;  // -1: the filter box, every visible column
    Op op = Contains;
    QString needle;  // folded
    std::optional<double> number;
    QDate date;
};

GridModel::GridModel(QObject* parent) : QAbstractItemModel(parent) {}

GridModel::~GridModel() = default;

// ---------------------------------------------------------------- columns

void GridModel::setColumns(const QList<GridColumn>& columns)
{
    // Sort, grouping and filters are dropped because they refer to column numbers that may now
    // mean other fields.
    beginResetModel();
    columns_ = columns;
    for (auto& c : columns_)
        if (c.caption.isEmpty())
            c.caption = c.field;
    // The caller's columns come first and keep their settings; resolveColumns appends any further
    // fields of the rows after these.
    configuredColumns_ = int(columns_.size());
    pending_.reset();
    sort_.clear();
    groupColumn_ = -1;
    columnFilters_.clear();
    appliedColumnFilters_.clear();
    resolveColumns();
    guessKinds();
    // The rows already stored are reordered for the new columns; store_ itself is not re-read.
    rebuild(false);
    endResetModel();
    Q_EMIT footerChanged();
}

int GridModel::columnOf(const QString& field) const
{
    // A case-insensitive match; the first one wins, and -1 means the field is not a column.
    for (int c = 0; c < columns_.size(); ++c)
        if (columns_[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

GridModel::Kind GridModel::kind(int c) const
{
    // Out-of-range columns count as Text.
    return kinds_.value(c, Kind::Text);
}

void GridModel::updateColumn(int c, const GridColumn& column)
{
    if (c < 0 || c >= columns_.size())
        return;
    columns_[c] = column;
    if (columns_[c].caption.isEmpty())
        columns_[c].caption = columns_[c].field;
    // Kinds are guessed again because format or check may have changed.
    guessKinds();
    footerDirty_ = true;
    // Only a filtered grid needs rebuilding: the box and column filters match against shown texts,
    // which the new format or visibility may alter.
    if (filtered())
        rebuildWithReset(false);  // the shown texts or the searched columns changed
    Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, c), index(rowCount() - 1, c));
    Q_EMIT footerChanged();
}

void GridModel::resolveColumns()
{
    // Columns not configured follow the rows: those still there keep their
    // settings (a column the user showed stays shown), new ones come hidden.
    QList<GridColumn> kept = columns_.mid(0, configuredColumns_);
    // Extra columns found earlier stay only while the current rows still have their field.
    for (int c = configuredColumns_; c < columns_.size(); ++c)
        if (sourceColumns_ && sourceColumns_->indexOf(columns_[c].field) >= 0)
            kept << columns_[c];
    columns_ = kept;
    // Before any rows exist, a column set is made from the configured fields, so fieldIndex_ can
    // resolve them.
    if (!sourceColumns_) {
        QStringList names;
        for (const auto& c : columns_)
            names << c.field;
        sourceColumns_ = std::make_shared<const db::Columns>(names);
    }
    // Each field of the rows that has no column gets one. It is visible only when the caller
    // configured no columns at all, so a bare grid shows everything.
    for (const QString& name : sourceColumns_->names()) {
        if (columnOf(name) >= 0)
            continue;
        GridColumn extra;
        extra.field = name;
        extra.caption = name;
        extra.visible = configuredColumns_ == 0;
        columns_ << extra;
    }
    // fieldIndex_ maps a grid column to its position in a row, and -1 when the rows lack that
    // field; cellValue then returns null.
    fieldIndex_.clear();
    for (const auto& c : columns_)
        fieldIndex_ << sourceColumns_->indexOf(c.field);
}

// Precedence is check flag, then date format, then a numeric format (formatDecimals >= 0), then
// the data. For example, a column whose first 200 stored values are all null stays Text.
void GridModel::guessKinds()
{
    kinds_.clear();
    for (int c = 0; c < columns_.size(); ++c) {
        const GridColumn& col = columns_[c];
        Kind k = Kind::Text;
        if (col.check) {
            k = Kind::Check;
        } else if (isDateFormat(col.format)) {
            k = Kind::Date;
        } else if (formatDecimals(col.format) >= 0) {
            k = Kind::Number;
        } else if (fieldIndex_[c] >= 0) {
            const int scan = std::min(store_.size(), kindRowsScanned);
            for (int r = 0; r < scan; ++r) {
                const QVariant v = store_.value(r, fieldIndex_[c]);
                if (v.isNull())
                    continue;
                if (isNumeric(v))
                    k = Kind::Number;
                else if (looksLikeDate(v))
                    k = Kind::Date;
                // Only the first non-null value decides; later rows are not looked at.
                break;
            }
        }
        kinds_ << k;
    }
}

// ---------------------------------------------------------------- data

void GridModel::setRows(db::RowSet rows)
{
    // The reset begun here is ended in loadFirstRows. Dropping source_ ends any stream, so
    // hasMoreRows turns false.
    beginResetModel();
    pending_.reset();
    source_.reset();
    footerSourceRow_.reset();
    sourceColumns_ = rows.columns;
    loadFirstRows(rows.rows);
}

// The first batch is read at once, and a batch size below 1 is raised to 1. A failing first fetch
// emits fetchFailed and leaves an empty, finished grid.
void GridModel::setSource(std::unique_ptr<RowSource> source, int batchSize)
{
    beginResetModel();
    pending_.reset();
    footerSourceRow_.reset();
    order_.clear();
    batchSize_ = std::max(1, batchSize);
    source_ = std::move(source);
    std::vector<db::Row> got;
    got.reserve(size_t(batchSize_));
    const bool more = guarded([&] { return source_->fetch(batchSize_, got); });
    // The columns are taken from the source after the first fetch.
    sourceColumns_ = source_->columns();
    // fetch returning false means the stream ended or failed; without source_ no further batch is
    // asked for.
    if (!more)
        source_.reset();
    loadFirstRows(got);
}

// The rest of a model reset: columns, the first rows, order, groups, footer.
void GridModel::loadFirstRows(const std::vector<db::Row>& rows)
{
    resolveColumns();
    store_.reset(sourceColumns_);
    for (const auto& r : rows)
        store_.append(r);
    guessKinds();
    order_.resize(size_t(store_.size()));
    std::iota(order_.begin(), order_.end(), 0);
    // Sort, filter or group state survives a reload. rebuild then reads the rest of a stream, so a
    // sorted or filtered streamed grid ends up holding every row.
    if (!isIdentity())
        rebuild(false);
    else
        buildGroups();
    footerDirty_ = true;
    endResetModel();
    Q_EMIT rowsReloaded();
    Q_EMIT footerChanged();
}

void GridModel::clearRows()
{
    db::RowSet empty;
    // Keeping the column set keeps the extra columns and their settings while no rows are shown.
    empty.columns = sourceColumns_;
    setRows(std::move(empty));
}

// A stream that fails (the connection went away) ends there: the rows read
// so far stay, and the grid shows the server's text.
bool GridModel::guarded(const std::function<bool()>& read)
{
    try {
        return read();
    } catch (const db::Error& e) {
        Q_EMIT fetchFailed(e.text());
        return false;
    }
}

bool GridModel::hasMoreRows() const
{
    // Batches append to the end of order_, which is right only when the order is identity. A
    // non-identity grid has already read the whole stream.
    return source_ && isIdentity();
}

void GridModel::fetchBatch()
{
    if (!hasMoreRows())
        return;
    std::vector<db::Row> got;
    got.reserve(size_t(batchSize_));
    // On failure the stream is dropped, but the rows fetched before it still get appended.
    if (!guarded([&] { return source_->fetch(batchSize_, got); }))
        source_.reset();
    appendFetched(std::move(got));
}

void GridModel::appendFetched(std::vector<db::Row>&& got)
{
    if (!got.empty()) {
        // The new rows are inserted after the shown rows, so the new-row line, when present, stays
        // last.
        const int at = rowCountShown();
        const int first = store_.size();
        beginInsertRows({}, at, at + int(got.size()) - 1);
        for (const auto& r : got)
            store_.append(r);
        for (int i = first; i < store_.size(); ++i)
            order_.push_back(i);
        endInsertRows();
    }
    footerDirty_ = true;
    Q_EMIT footerChanged();
}

void GridModel::fetchAll()
{
    if (!source_)
        return;
    const int first = store_.size();
    readRest();
    if (!isIdentity()) {
        // Sorted, filtered or grouped grids cannot take the rows at the end, so they get a full
        // rebuild.
        rebuildWithReset(false);
        return;
    }
    // The rows are stored already; the view learns of them in one step.
    const int added = store_.size() - first;
    if (added > 0) {
        const int at = rowCountShown();
        beginInsertRows({}, at, at + added - 1);
        for (int i = first; i < store_.size(); ++i)
            order_.push_back(i);
        endInsertRows();
    }
    footerDirty_ = true;
    Q_EMIT footerChanged();
}

// Stores the rest of the stream without showing it (callers rebuild order_).
void GridModel::readRest()
{
    if (!source_)
        return;
    // Each chunk goes straight into the store. The lambda returns false only to fit guarded's
    // signature, and the stream is dropped whether or not it failed.
    guarded([&] {
        source_->fetchRest([this](std::vector<db::Row>& chunk) {
            for (const auto& r : chunk)
                store_.append(r);
        });
        return false;
    });
    source_.reset();
}

bool GridModel::isIdentity() const
{
    // An identity grid shows the stored rows in stored order, one position per row.
    return groupColumn_ < 0 && sort_.isEmpty() && !filtered();
}

db::Row GridModel::sourceRow(int source) const
{
    // The row being edited shows its edited values everywhere it is read, before they are stored.
    if (pending_ && pending_->source == source)
        return pending_->after;
    return store_.row(source);
}

QVariant GridModel::cellValue(int source, int c) const
{
    const int fi = fieldIndex_.value(c, -1);
    if (fi < 0)
        return {};
    if (pending_ && pending_->source == source)
        return pending_->after.at(fi);
    return store_.value(source, fi);
}

QString GridModel::cellText(int source, int c) const
{
    return textOf(c, cellValue(source, c));
}

QString GridModel::textOf(int c, const QVariant& v) const
{
    // Check columns become "1"/"0", so filters and group values compare them as text. Masked
    // columns become dots, so the box filter never matches the hidden text.
    if (kinds_.value(c) == Kind::Check)
        return truthy(v) ? QStringLiteral("1") : QStringLiteral("0");
    if (columns_[c].masked)
        return maskedText(v);
    return formatValue(v, columns_[c].format);
}

db::Row GridModel::rowAt(int position) const
{
    // For the new-row line this is the pending new row's values, or an empty row when none is
    // being typed.
    if (position == NewRowLine)
        return pending_ && pending_->source < 0 ? pending_->after : db::Row();
    if (position < 0 || position >= rowCountShown())
        return {};
    return sourceRow(sourceOf(position));
}

QVariant GridModel::valueAt(int position, int c) const
{
    if (position < 0 || position >= rowCountShown() || c < 0 || c >= columns_.size())
        return {};
    return cellValue(sourceOf(position), c);
}

QString GridModel::textAt(int position, int c) const
{
    if (position < 0 || position >= rowCountShown() || c < 0 || c >= columns_.size())
        return {};
    return cellText(sourceOf(position), c);
}

// ---------------------------------------------------------------- order

bool GridModel::filtered() const
{
    // Filters that are only blanks do not count, so they neither filter nor stop streaming.
    if (!filterText_.trimmed().isEmpty())
        return true;
    for (const auto& f : columnFilters_)
        if (!f.trimmed().isEmpty())
            return true;
    return false;
}

void GridModel::setSort(const QList<QPair<int, Qt::SortOrder>>& keys)
{
    sort_ = keys;
    rebuildWithReset(false);
}

void GridModel::setFilterText(const QString& text)
{
    const QString oldNeedle = core::turkishLower(appliedFilterText_.trimmed());
    filterText_ = text;
    const QString needle = core::turkishLower(text.trimmed());
    // Typing on in the box only narrows the rows: when the new needle contains the old one, any
    // text holding the new needle also holds the old one, so filtering the rows shown (order_) is
    // enough. Example: "an" to "ank". It applies only while the column filters are as last
    // applied.
    rebuildWithReset(needle.contains(oldNeedle) && appliedColumnFilters_ == columnFilters_);
}

void GridModel::setColumnFilter(int c, const QString& text)
{
    if (c < 0 || c >= columns_.size())
        return;
    const QString old = appliedColumnFilters_.value(c).trimmed();
    if (text.trimmed().isEmpty())
        columnFilters_.remove(c);
    else
        columnFilters_.insert(c, text);
    // Typing on narrows what is on show: only the rows left need a look.
    bool narrow = !hasOperator(old) && !hasOperator(text) &&
                  core::turkishLower(text.trimmed()).contains(core::turkishLower(old)) &&
                  appliedFilterText_ == filterText_;
    for (auto it = columnFilters_.cbegin(); narrow && it != columnFilters_.cend(); ++it)
        if (it.key() != c && appliedColumnFilters_.value(it.key()) != it.value())
            narrow = false;
    rebuildWithReset(narrow);
}

void GridModel::clearFilters()
{
    filterText_.clear();
    columnFilters_.clear();
    rebuildWithReset(false);
}

void GridModel::setGroupColumn(int c)
{
    // Any out-of-range column, -1 included, turns grouping off.
    groupColumn_ = (c >= 0 && c < columns_.size()) ? c : -1;
    rebuildWithReset(false);
}

void GridModel::rebuildWithReset(bool narrowOnly)
{
    beginResetModel();
    rebuild(narrowOnly);
    endResetModel();
    Q_EMIT footerChanged();
}

// Recomputes order_ and groups_; callers wrap it in a model reset.
void GridModel::rebuild(bool narrowOnly)
{
    // A stream can't be sorted, filtered or grouped piecemeal. The rest is read first, and
    // narrowing is dropped because order_ lacks the new rows.
    if (source_ && !isIdentity()) {
        readRest();
        narrowOnly = false;
    }
    std::vector<int> base;
    if (narrowOnly) {
        base = order_;
    } else {
        base.resize(size_t(store_.size()));
        std::iota(base.begin(), base.end(), 0);
    }
    order_ = filtered() ? filterRows(base) : std::move(base);
    // A narrowed pass keeps order_'s existing order, sort included, so it skips sorting.
    if (!narrowOnly && (groupColumn_ >= 0 || !sort_.isEmpty()))
        sortRows(order_);
    // The applied filters are recorded for the next call's narrowing test.
    appliedFilterText_ = filterText_;
    appliedColumnFilters_ = columnFilters_;
    buildGroups();
    footerDirty_ = true;
}

// Candidates are kept in their given order. A row passes only when every condition holds.
std::vector<int> GridModel::filterRows(const std::vector<int>& candidates) const
{
    QList<Condition> conditions;
    if (!filterText_.trimmed().isEmpty()) {
        Condition box;
        box.needle = core::turkishLower(filterText_.trimmed());
        conditions << box;
    }
    for (auto it = columnFilters_.cbegin(); it != columnFilters_.cend(); ++it) {
        const QString text = it.value().trimmed();
        if (text.isEmpty())
            continue;
        Condition cond;
        cond.column = it.key();
        cond.needle = core::turkishLower(text);
        const Kind k = kind(it.key());
        // Operators work on Number and Date columns only. If the bound doesn't parse, op stays
        // Contains and the whole text, sign included, is searched literally, so "<abc" matches
        // nothing in a number column.
        if ((k == Kind::Number || k == Kind::Date) && hasOperator(text)) {
            // The two-character signs come first so "<=" isn't read as "<" followed by "=5".
            static const std::pair<const char*, Condition::Op> ops[] = {{"<>", Condition::Ne}, {"<=", Condition::Le},
                                                                        {">=", Condition::Ge}, {"=", Condition::Eq},
                                                                        {"<", Condition::Lt},  {">", Condition::Gt}};
            for (const auto& [sign, op] : ops) {
                if (!text.startsWith(QLatin1String(sign)))
                    continue;
                const QString rest = text.mid(int(qstrlen(sign))).trimmed();
                if (k == Kind::Number)
                    cond.number = typedNumber(rest);
                else
                    cond.date = db::parseShownDate(rest);
                if (cond.number || cond.date.isValid())
                    cond.op = op;
                break;
            }
        }
        conditions << cond;
    }

    QList<int> boxColumns;
    // The box searches visible columns that have a field; hidden columns never match it.
    for (int c = 0; c < columns_.size(); ++c)
        if (columns_[c].visible && fieldIndex_[c] >= 0)
            boxColumns << c;

    auto compare = [](Condition::Op op, int cmp) {
        switch (op) {
            case Condition::Eq:
                return cmp == 0;
            case Condition::Ne:
                return cmp != 0;
            case Condition::Lt:
                return cmp < 0;
            case Condition::Le:
                return cmp <= 0;
            case Condition::Gt:
                return cmp > 0;
            case Condition::Ge:
                return cmp >= 0;
            case Condition::Contains:
                break;
        }
        return false;
    };
    // Whether a shown text holds the needle is worked out once per distinct
    // value of a column: formatting every cell of a large list at every key
    // stroke would take seconds, while its distinct values are few.
    using Memo = QHash<RowStore::Key, bool>;
    std::vector<std::vector<Memo>> memos(size_t(conditions.size()), std::vector<Memo>(size_t(columns_.size())));
    auto contains = [&](int src, int c, const QString& needle, Memo& memo) {
        const int fi = fieldIndex_[c];
        // A pending row's value isn't the stored one, so it is formatted fresh and never cached.
        if (fi < 0 || (pending_ && pending_->source == src))
            return core::turkishLower(cellText(src, c)).contains(needle);
        const RowStore::Key key = store_.key(src, fi);
        const auto it = memo.constFind(key);
        if (it != memo.cend())
            return *it;
        const bool found = core::turkishLower(textOf(c, store_.value(src, fi))).contains(needle);
        memo.insert(key, found);
        return found;
    };
    auto matches = [&](int src, int i) {
        const Condition& cond = conditions[i];
        auto& memo = memos[size_t(i)];
        if (cond.column < 0) {
            for (int c : boxColumns)
                if (contains(src, c, cond.needle, memo[size_t(c)]))
                    return true;
            return false;
        }
        if (cond.op == Condition::Contains)
            return contains(src, cond.column, cond.needle, memo[size_t(cond.column)]);
        const QVariant v = cellValue(src, cond.column);
        // A cell with no number fails every operator, "<>" too. For example, "<>5" also hides rows
        // with an empty cell.
        if (cond.number) {
            const auto n = numberOf(v);
            if (!n)
                return false;
            return compare(cond.op, *n < *cond.number ? -1 : (*n > *cond.number ? 1 : 0));
        }
        // Date cells compare by their date only; the time of day is ignored.
        const QDate d = db::fromDb(v).date();
        if (!d.isValid())
            return false;
        return compare(cond.op, d < cond.date ? -1 : (d > cond.date ? 1 : 0));
    };

    std::vector<int> out;
    out.reserve(candidates.size());
    for (int src : candidates) {
        bool ok = true;
        for (int i = 0; i < conditions.size(); ++i) {
            if (!matches(src, i)) {
                ok = false;
                break;
            }
        }
        if (ok)
            out.push_back(src);
    }
    return out;
}

void GridModel::sortRows(std::vector<int>& rows) const
{
    QList<QPair<int, Qt::SortOrder>> keys;
    // The group column always leads the sort so that equal values sit together for buildGroups.
    if (groupColumn_ >= 0) {
        // Groups come in ascending order unless the grouped column is sorted
        // the other way.
        Qt::SortOrder groupOrder = Qt::AscendingOrder;
        for (const auto& k : sort_)
            if (k.first == groupColumn_)
                groupOrder = k.second;
        keys << qMakePair(groupColumn_, groupOrder);
    }
    for (const auto& k : sort_)
        if (k.first != groupColumn_)
            keys << k;
    if (keys.isEmpty())
        return;

    // Each row gets a (kind, number) pair per key: empty values first, then
    // numbers and moments as numbers, then texts by their rank in Turkish
    // collation. Keys are worked out once per distinct value of the column.
    struct KeyData {
        std::vector<char> kind;  // 0 empty, 1 number, 2 text
        std::vector<double> number;
        bool descending = false;
    };
    // Per key, the kind and number arrays are indexed by stored row and filled only for the rows
    // being sorted.
    std::vector<KeyData> data(size_t(keys.size()));
    for (int k = 0; k < keys.size(); ++k) {
        KeyData& d = data[size_t(k)];
        d.descending = keys[k].second == Qt::DescendingOrder;
        d.kind.assign(size_t(store_.size()), 0);
        d.number.assign(size_t(store_.size()), 0.0);
        const int c = keys[k].first;
        const int fi = fieldIndex_.value(c, -1);

        QHash<RowStore::Key, int> slotOf;
        std::vector<QVariant> distinct;
        std::vector<int> slotOfRow(size_t(store_.size()), -1);
        for (int src : rows) {
            if (fi < 0)
                continue;
            // The pending row is not in the store's keys, so it always gets a slot of its own.
            if (pending_ && pending_->source == src) {
                slotOfRow[size_t(src)] = int(distinct.size());
                distinct.push_back(cellValue(src, c));
                continue;
            }
            const RowStore::Key key = store_.key(src, fi);
            auto it = slotOf.constFind(key);
            if (it == slotOf.cend()) {
                it = slotOf.insert(key, int(distinct.size()));
                distinct.push_back(store_.value(src, fi));
            }
            slotOfRow[size_t(src)] = *it;
        }
        std::vector<char> slotKind(distinct.size(), 0);
        std::vector<double> slotNumber(distinct.size(), 0.0);
        std::vector<int> texts;
        for (size_t i = 0; i < distinct.size(); ++i) {
            const QVariant& v = distinct[i];
            if (v.isNull() || !v.isValid())
                continue;
            // Numbers, bools and dates all become kind 1, so in one column dates (as milliseconds
            // since the epoch) and numbers sort together. Empty values stay kind 0.
            if (isNumeric(v) || v.typeId() == QMetaType::Bool) {
                slotKind[i] = 1;
                slotNumber[i] = v.toDouble();
            } else if (looksLikeDate(v)) {
                slotKind[i] = 1;
                slotNumber[i] = double(db::fromDb(v).toMSecsSinceEpoch());
            } else {
                slotKind[i] = 2;
                texts.push_back(int(i));
            }
        }
        std::vector<QCollatorSortKey> sortKeys;
        sortKeys.reserve(texts.size());
        for (int i : texts)
            sortKeys.push_back(collator().sortKey(distinct[size_t(i)].toString()));
        std::vector<int> byText(texts.size());
        std::iota(byText.begin(), byText.end(), 0);
        std::sort(byText.begin(), byText.end(),
                  [&](int a, int b) { return sortKeys[size_t(a)].compare(sortKeys[size_t(b)]) < 0; });
        // Texts that collate equal share a rank.
        for (size_t r = 0, rank = 0; r < byText.size(); ++r) {
            if (r > 0 && sortKeys[size_t(byText[r - 1])].compare(sortKeys[size_t(byText[r])]) != 0)
                ++rank;
            slotNumber[size_t(texts[size_t(byText[r])])] = double(rank);
        }
        for (int src : rows) {
            const int slot = slotOfRow[size_t(src)];
            if (slot < 0)
                continue;
            d.kind[size_t(src)] = slotKind[size_t(slot)];
            d.number[size_t(src)] = slotNumber[size_t(slot)];
        }
    }
    // Kind decides first, then the number. Descending flips both, so empty cells come first when
    // ascending and last when descending. Rows equal on all keys return false.
    auto less = [&](int a, int b) {
        for (const KeyData& d : data) {
            const char ka = d.kind[size_t(a)];
            const char kb = d.kind[size_t(b)];
            int cmp = 0;
            if (ka != kb)
                cmp = ka < kb ? -1 : 1;
            else if (d.number[size_t(a)] != d.number[size_t(b)])
                cmp = d.number[size_t(a)] < d.number[size_t(b)] ? -1 : 1;
            if (cmp != 0)
                return d.descending ? cmp > 0 : cmp < 0;
        }
        return false;
    };
    // The stable sort keeps equal rows in their incoming order.
    std::stable_sort(rows.begin(), rows.end(), less);
}

// Groups are runs of consecutive positions with the same shown text, so order_ must already be
// sorted by the group column. Two values that format alike merge into one group when adjacent. For
// example, under "dd.MM.yyyy" two times on the same day fall into one group.
void GridModel::buildGroups()
{
    groups_.clear();
    if (groupColumn_ < 0)
        return;
    // Shown texts, once per distinct value.
    const int fi = fieldIndex_.value(groupColumn_, -1);
    QHash<RowStore::Key, QString> shown;
    auto textAtPos = [&](int pos) {
        const int src = order_[size_t(pos)];
        if (fi < 0 || (pending_ && pending_->source == src))
            return cellText(src, groupColumn_);
        const RowStore::Key key = store_.key(src, fi);
        auto it = shown.constFind(key);
        if (it == shown.cend())
            it = shown.insert(key, textOf(groupColumn_, store_.value(src, fi)));
        return *it;
    };
    const int n = int(order_.size());
    int i = 0;
    while (i < n) {
        const QString text = textAtPos(i);
        int j = i + 1;
        while (j < n && textAtPos(j) == text)
            ++j;
        Group g;
        g.begin = i;
        g.end = j;
        g.text = text;
        groups_.push_back(std::move(g));
        i = j;
    }
    for (auto& g : groups_)
        for (const auto& s : groupSummaries_)
            g.sums << aggregate(s, g.begin, g.end);
}

QString GridModel::groupCaption(int g) const
{
    if (g < 0 || g >= groupCount())
        return {};
    const Group& group = groups_[size_t(g)];
    // The kit's group-row text gets the column caption and the value text first, then the number
    // of rows in the group.
    return kitText(KitText::GroupRow)
        .arg(columns_[groupColumn_].caption, groupValueText(g))
        .arg(group.end - group.begin);
}

QString GridModel::groupValueText(int g) const
{
    if (g < 0 || g >= groupCount())
        return {};
    const QString& t = groups_[size_t(g)].text;
    if (kind(groupColumn_) == Kind::Check)
        return t == QLatin1String("1") ? QStringLiteral("✓") : QStringLiteral("-");
    return t;
}

int GridModel::groupSize(int g) const
{
    if (g < 0 || g >= groupCount())
        return 0;
    return groups_[size_t(g)].end - groups_[size_t(g)].begin;
}

int GridModel::groupOfPosition(int position) const
{
    // Groups are contiguous and sorted by begin. Example: groups [0,3) and [3,5) with position 4:
    // upper_bound passes both, so g is 1, and 4 < 5 keeps it.
    auto it = std::upper_bound(groups_.begin(), groups_.end(), position,
                               [](int pos, const Group& g) { return pos < g.begin; });
    if (it == groups_.begin())
        return -1;
    const int g = int(it - groups_.begin()) - 1;
    return position < groups_[size_t(g)].end ? g : -1;
}

QModelIndex GridModel::groupIndex(int g) const
{
    if (g < 0 || g >= groupCount())
        return {};
    // Group rows are the top-level rows, with internalId 0.
    return createIndex(g, 0, quintptr(0));
}

// ---------------------------------------------------------------- summaries

void GridModel::setFooterSummaries(const QList<GridSummary>& summaries)
{
    footer_ = summaries;
    // Only marks the footer dirty; the values are computed when first asked for.
    footerDirty_ = true;
    Q_EMIT footerChanged();
}

void GridModel::setGroupSummaries(const QList<GridSummary>& summaries)
{
    groupSummaries_ = summaries;
    // Group sums are recomputed right away, since they are stored in the groups.
    for (auto& g : groups_) {
        g.sums.clear();
        for (const auto& s : groupSummaries_)
            g.sums << aggregate(s, g.begin, g.end);
    }
    if (!groups_.empty())
        Q_EMIT dataChanged(index(0, 0), index(groupCount() - 1, columnCount() - 1));
}

void GridModel::setFooterSourceRow(std::optional<db::Row> row)
{
    // While a stream is open, this row (totals read elsewhere) supplies the footer instead of
    // aggregating a partial list.
    footerSourceRow_ = std::move(row);
    footerDirty_ = true;
    Q_EMIT footerChanged();
}

bool GridModel::footerNeedsAllRows() const
{
    // True when a footer is declared, the stream is still open and no totals row was given, so the
    // footer can't yet be trusted.
    return !footer_.isEmpty() && source_ && !footerSourceRow_;
}

// Works over the positions [beginPos, endPos) of order_, so filters apply. Count counts positions,
// empty cells included. For example, with 2, empty and 4: Count is 3, Sum 6, Avg 3 (over the 2
// numbers), Min 2, Max 4. Sum of no numbers is 0, not empty.
QVariant GridModel::aggregate(const GridSummary& s, int beginPos, int endPos) const
{
    if (s.kind == SummaryKind::Count)
        return QVariant(qlonglong(endPos - beginPos));
    const int c = columnOf(s.field);
    if (c < 0)
        return {};
    double sum = 0;
    int n = 0;
    std::optional<double> lo;
    std::optional<double> hi;
    QDateTime firstMoment;
    QDateTime lastMoment;
    for (int pos = beginPos; pos < endPos; ++pos) {
        const QVariant v = cellValue(order_[size_t(pos)], c);
        if (v.isNull())
            continue;
        if (const auto x = numberOf(v)) {
            sum += *x;
            ++n;
            lo = lo ? std::min(*lo, *x) : *x;
            hi = hi ? std::max(*hi, *x) : *x;
        } else if (looksLikeDate(v)) {
            const QDateTime m = db::fromDb(v);
            if (!firstMoment.isValid() || m < firstMoment)
                firstMoment = m;
            if (!lastMoment.isValid() || m > lastMoment)
                lastMoment = m;
        }
    }
    switch (s.kind) {
        case SummaryKind::Sum:
            return sum;
        case SummaryKind::Avg:
            return n ? QVariant(sum / n) : QVariant();
        case SummaryKind::Min:
            // Numbers win over dates; dates are used for Min and Max only when the column held no
            // number.
            return lo ? QVariant(*lo) : (firstMoment.isValid() ? QVariant(firstMoment) : QVariant());
        case SummaryKind::Max:
            return hi ? QVariant(*hi) : (lastMoment.isValid() ? QVariant(lastMoment) : QVariant());
        case SummaryKind::Count:
            break;
    }
    return {};
}

QString GridModel::summaryText(const GridSummary& s, const QVariant& v) const
{
    if (!v.isValid() || v.isNull())
        return {};
    QString format = s.format;
    // A summary without its own format borrows its column's, except Count, which would otherwise
    // be formatted as that column's value.
    if (format.isEmpty() && s.kind != SummaryKind::Count) {
        const int c = columnOf(s.field);
        format = c >= 0 ? columns_[c].format : QString();
    }
    return formatValue(v, format);
}

void GridModel::recomputeFooter()
{
    footerValues_.clear();
    for (const auto& s : footer_) {
        // With a stream open, the footer shows the totals row's value by sourceField, falling back
        // to field. A missing field or no row gives an empty value.
        if (source_) {
            QVariant v;
            if (footerSourceRow_) {
                const QString name = s.sourceField.isEmpty() ? s.field : s.sourceField;
                if (footerSourceRow_->has(name))
                    v = footerSourceRow_->value(name);
            }
            footerValues_ << v;
        } else {
            footerValues_ << aggregate(s, 0, rowCountShown());
        }
    }
    footerDirty_ = false;
}

QVariant GridModel::footerValue(int i)
{
    // The footer is recomputed only when asked for after a change, once per change.
    if (footerDirty_)
        recomputeFooter();
    return footerValues_.value(i);
}

QString GridModel::footerText(int i)
{
    if (i < 0 || i >= footer_.size())
        return {};
    return summaryText(footer_[i], footerValue(i));
}

QVariant GridModel::groupSummaryValue(int g, int i) const
{
    if (g < 0 || g >= groupCount())
        return {};
    return groups_[size_t(g)].sums.value(i);
}

QString GridModel::groupSummaryText(int g, int i) const
{
    if (i < 0 || i >= groupSummaries_.size())
        return {};
    return summaryText(groupSummaries_[i], groupSummaryValue(g, i));
}

void GridModel::markChanged()
{
    footerDirty_ = true;
    // Group sums are re-aggregated over the existing groups, without regrouping or reordering.
    if (groupColumn_ >= 0) {
        for (auto& g : groups_) {
            g.sums.clear();
            for (const auto& s : groupSummaries_)
                g.sums << aggregate(s, g.begin, g.end);
        }
        if (!groups_.empty())
            Q_EMIT dataChanged(index(0, 0), index(groupCount() - 1, columnCount() - 1));
    }
    Q_EMIT footerChanged();
}

// ---------------------------------------------------------------- editing

void GridModel::setEditable(bool on)
{
    if (editable_ == on)
        return;
    // A reset, because the new-row line and every cell's flags change. Turning editing off drops
    // the pending edit.
    beginResetModel();
    editable_ = on;
    if (!on)
        pending_.reset();
    endResetModel();
}

void GridModel::setNewRowAllowed(bool on)
{
    if (newRowAllowed_ == on)
        return;
    beginResetModel();
    newRowAllowed_ = on;
    // Only a pending new row goes; an edit of an existing row stays.
    if (!on && pending_ && pending_->source < 0)
        pending_.reset();
    endResetModel();
}

int GridModel::pendingPosition() const
{
    if (!pending_)
        return NoRow;
    if (pending_->source < 0)
        return NewRowLine;
    // A linear search. NoRow means the edited row is no longer shown.
    const auto it = std::find(order_.begin(), order_.end(), pending_->source);
    return it == order_.end() ? NoRow : int(it - order_.begin());
}

std::optional<RowEdit> GridModel::pendingEdit() const
{
    if (!pending_)
        return std::nullopt;
    RowEdit e;
    e.kind = pending_->source < 0 ? RowEdit::Kind::Insert : RowEdit::Kind::Update;
    e.before = pending_->before;
    e.after = pending_->after;
    // Changed fields are listed in the order they were first edited.
    for (int c : pending_->changed)
        e.changed << columns_[c].field;
    return e;
}

QModelIndex GridModel::firstIndexOfPosition(int position) const
{
    if (position == NewRowLine)
        return newRowIndex(0);
    return indexAt(position, 0);
}

void GridModel::acceptPending(const std::optional<db::Row>& stored)
{
    if (!pending_)
        return;
    // The stored row may come from another statement: take its values by name.
    db::Row row = pending_->after;
    // Only fields that both rows have are copied, by name; the rest keep the typed values.
    if (stored) {
        const QStringList names = sourceColumns_->names();
        for (int i = 0; i < names.size(); ++i)
            if (stored->has(names[i]))
                row.values()[i] = stored->value(names[i]);
    }
    const int source = pending_->source;
    const bool groupEdited = groupColumn_ >= 0 && pending_->changed.contains(groupColumn_);
    if (source >= 0) {
        // The position must be found before pending_ is cleared, as pendingPosition reads it.
        const int pos = pendingPosition();
        store_.setRow(source, row);
        pending_.reset();
        // A changed group value may move the row to another group, so everything is rebuilt.
        if (groupEdited) {
            rebuildWithReset(false);
            return;
        }
        if (pos >= 0)
            Q_EMIT dataChanged(indexAt(pos, 0), indexAt(pos, columnCount() - 1));
    } else {
        pending_.reset();
        const int src = store_.size();
        if (groupColumn_ >= 0) {
            store_.append(row);
            order_.push_back(src);
            rebuildWithReset(false);
            return;
        }
        // Ungrouped, the new row is appended after the shown rows whatever the sort or filter,
        // until the next rebuild. The new-row line is repainted because it goes back to its
        // prompt.
        const int pos = rowCountShown();
        beginInsertRows({}, pos, pos);
        store_.append(row);
        order_.push_back(src);
        endInsertRows();
        Q_EMIT dataChanged(newRowIndex(0), newRowIndex(columnCount() - 1));
    }
    markChanged();
}

void GridModel::revertPending()
{
    if (!pending_)
        return;
    // Taken before the reset, so the right row, or the new-row line, gets repainted with its
    // stored values.
    const int pos = pendingPosition();
    pending_.reset();
    const QModelIndex first = firstIndexOfPosition(pos);
    if (first.isValid())
        Q_EMIT dataChanged(first, first.siblingAtColumn(columnCount() - 1));
    markChanged();
}

void GridModel::replaceRow(int position, const db::Row& row)
{
    if (position < 0 || position >= rowCountShown())
        return;
    const int src = sourceOf(position);
    // Fields the given row lacks keep their stored values. A pending edit of this row is dropped,
    // and the order and groups are left as they are.
    db::Row mapped = store_.row(src);
    const QStringList names = sourceColumns_->names();
    for (int i = 0; i < names.size(); ++i)
        if (row.has(names[i]))
            mapped.values()[i] = row.value(names[i]);
    store_.setRow(src, mapped);
    if (pending_ && pending_->source == src)
        pending_.reset();
    Q_EMIT dataChanged(indexAt(position, 0), indexAt(position, columnCount() - 1));
    markChanged();
}

void GridModel::removeRowAt(int position)
{
    if (position < 0 || position >= rowCountShown())
        return;
    const int src = sourceOf(position);
    if (pending_ && pending_->source == src)
        pending_.reset();
    // The store closes the gap, so every stored index above the removed one moves down one, in
    // order_ and pending_ alike. For example, removing stored row 3 turns 5 into 4.
    auto forget = [&] {
        store_.remove(src);
        order_.erase(order_.begin() + position);
        for (int& s : order_)
            if (s > src)
                --s;
        if (pending_ && pending_->source > src)
            --pending_->source;
    };
    if (groupColumn_ >= 0) {
        beginResetModel();
        forget();
        // Grouped: narrowing keeps order_ as it is and only recounts the groups around the missing
        // row.
        rebuild(true);
        endResetModel();
        Q_EMIT footerChanged();
        return;
    }
    beginRemoveRows({}, position, position);
    forget();
    endRemoveRows();
    markChanged();
}

NumberBox::Kind GridModel::numberKind(int c) const
{
    // Only a zero-decimal format makes an integer box. Columns with no number format get decimals.
    return formatDecimals(columns_[c].format) == 0 ? NumberBox::Kind::Integer : NumberBox::Kind::Decimal;
}

bool GridModel::acceptsValue(int c, const QVariant& typed) const
{
    // Only typed text in Number columns is checked; empty text passes and becomes an empty value.
    if (kind(c) != Kind::Number || typed.typeId() != QMetaType::QString)
        return true;
    const QString text = typed.toString();
    return text.trimmed().isEmpty() || NumberBox::parse(text, numberKind(c), columns_[c].signAllowed).has_value();
}

QVariant GridModel::converted(int c, const QVariant& typed, const QVariant& original) const
{
    switch (kind(c)) {
        case Kind::Check: {
            const bool on = typed.toBool();
            // The check keeps the stored type of its original value: "1"/"0" text, bool, or else
            // 1/0.
            if (original.typeId() == QMetaType::QString)
                return QString(on ? QStringLiteral("1") : QStringLiteral("0"));
            if (original.typeId() == QMetaType::Bool)
                return on;
            return on ? 1 : 0;
        }
        case Kind::Number: {
            if (typed.isNull() || (typed.typeId() == QMetaType::QString && typed.toString().trimmed().isEmpty()))
                return QVariant(QMetaType(QMetaType::Double));
            // Typed text is read as a number box reads it.
            auto n = typed.typeId() == QMetaType::QString
                         ? NumberBox::parse(typed.toString(), numberKind(c), columns_[c].signAllowed)
                         : numberOf(typed);
            if (!n)
                return QVariant(QMetaType(QMetaType::Double));
            // Clamped to the column's bounds. For example, with minimum 0, a typed -3 becomes 0.
            if (columns_[c].minimum && *n < *columns_[c].minimum)
                n = *columns_[c].minimum;
            if (columns_[c].maximum && *n > *columns_[c].maximum)
                n = *columns_[c].maximum;
            // Whole numbers stay integers where the original was an integer: 12.0 becomes 12,
            // while 12.5 stays a double.
            const bool integral = original.typeId() == QMetaType::LongLong || original.typeId() == QMetaType::Int;
            if (integral && *n == std::floor(*n))
                return qlonglong(*n);
            return *n;
        }
        case Kind::Date: {
            // Dates are stored as moments at midnight. An invalid or unparsable date becomes an
            // empty QDateTime.
            if (typed.typeId() == QMetaType::QDate)
                return typed.toDate().isValid() ? QVariant(QDateTime(typed.toDate(), QTime(0, 0)))
                                                : QVariant(QMetaType(QMetaType::QDateTime));
            if (typed.typeId() == QMetaType::QDateTime)
                return typed;
            const QDate d = db::parseShownDate(typed.toString());
            return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime));
        }
        case Kind::Text:
            break;
    }
    return typed.toString();
}

// ---------------------------------------------------------------- model

QModelIndex GridModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= columnCount() || row < 0)
        return {};
    if (!parent.isValid())
        return row < rowCount() ? createIndex(row, column, quintptr(0)) : QModelIndex();
    // A child's internalId is its group's row + 1, which keeps 0 free for top-level rows.
    if (groupColumn_ >= 0 && parent.internalId() == 0 && parent.column() == 0 && parent.row() < groupCount()) {
        if (row < groupSize(parent.row()))
            return createIndex(row, column, quintptr(parent.row() + 1));
    }
    return {};
}

QModelIndex GridModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid()) {
        // Grouped, the top level holds only group rows and no new-row line.
        if (groupColumn_ >= 0)
            return groupCount();
        return rowCountShown() + (newRowAllowed_ && editable_ ? 1 : 0);
    }
    if (groupColumn_ >= 0 && parent.internalId() == 0 && parent.column() == 0)
        return groupSize(parent.row());
    return 0;
}

int GridModel::columnCount(const QModelIndex&) const
{
    return int(columns_.size());
}

bool GridModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

// This maps an index to a position in order_, or to one of the sentinels GroupRow, NewRowLine or
// NoRow. Indexes of other models are NoRow.
int GridModel::positionOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return NoRow;
    if (groupColumn_ >= 0) {
        if (index.internalId() == 0)
            return GroupRow;
        const int g = int(index.internalId() - 1);
        if (g >= groupCount())
            return NoRow;
        return groups_[size_t(g)].begin + index.row();
    }
    if (index.row() < rowCountShown())
        return index.row();
    if (index.row() == rowCountShown() && newRowAllowed_ && editable_)
        return NewRowLine;
    return NoRow;
}

QModelIndex GridModel::indexAt(int position, int c) const
{
    if (position < 0 || position >= rowCountShown())
        return {};
    if (groupColumn_ >= 0) {
        const int g = groupOfPosition(position);
        if (g < 0)
            return {};
        return createIndex(position - groups_[size_t(g)].begin, c, quintptr(g + 1));
    }
    return createIndex(position, c, quintptr(0));
}

QModelIndex GridModel::newRowIndex(int c) const
{
    // The new-row line exists only ungrouped, editable and with new rows allowed.
    if (groupColumn_ >= 0 || !newRowAllowed_ || !editable_)
        return {};
    return createIndex(rowCountShown(), c, quintptr(0));
}

int GridModel::fetchIndexAt(int position) const
{
    // This is the stored row's index. Deletions shift it, as removeRowAt shows.
    return position >= 0 && position < rowCountShown() ? sourceOf(position) : NoRow;
}

int GridModel::positionOfFetchIndex(int fetchIndex) const
{
    const auto it = std::find(order_.begin(), order_.end(), fetchIndex);
    return it == order_.end() ? NoRow : int(it - order_.begin());
}

bool GridModel::isGroupRow(const QModelIndex& index) const
{
    return positionOf(index) == GroupRow;
}

bool GridModel::isNewRowLine(const QModelIndex& index) const
{
    return positionOf(index) == NewRowLine;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const int pos = positionOf(index);
    if (pos == NoRow)
        return {};
    const int c = index.column();
    // Column 0 of a group row holds its caption. Any column with a group summary shows that
    // summary's text.
    if (pos == GroupRow) {
        if (role == GroupRowRole)
            return true;
        if (role == Qt::DisplayRole) {
            if (c == 0)
                return groupCaption(index.row());
            for (int i = 0; i < groupSummaries_.size(); ++i)
                if (columnOf(groupSummaries_[i].field) == c)
                    return groupSummaryText(index.row(), i);
        }
        return {};
    }
    switch (role) {
        case GroupRowRole:
            return false;
        case NewRowRole:
            return pos == NewRowLine;
        case PendingRole:
            return pending_ && (pos == NewRowLine ? pending_->source < 0 : pending_->source == sourceOf(pos));
        default:
            break;
    }
    QVariant value;
    if (pos == NewRowLine) {
        if (!pending_ || pending_->source >= 0) {
            // With no new row being typed, the line shows only the prompt, grey, in the first
            // visible column.
            if (newRowPrompt_.isEmpty() || (role != Qt::DisplayRole && role != Qt::ForegroundRole))
                return {};
            int first = 0;
            while (first < columns_.size() && !columns_[first].visible)
                ++first;
            if (c != first)
                return {};
            return role == Qt::DisplayRole ? QVariant(newRowPrompt_) : QVariant(QColor(Qt::gray));
        }
        const int fi = fieldIndex_.value(c, -1);
        value = fi < 0 ? QVariant() : pending_->after.at(fi);
    } else {
        value = cellValue(sourceOf(pos), c);
    }
    const GridColumn& col = columns_[c];
    switch (role) {
        case Qt::DisplayRole:
            // Check columns show no text; the view draws their check state instead.
            if (kind(c) == Kind::Check)
                return {};
            if (col.masked)
                return maskedText(value);
            return formatValue(value, col.format);
        case Qt::EditRole:
            return value;
        case Qt::CheckStateRole:
            if (kind(c) != Kind::Check)
                return {};
            return truthy(value) ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            if (col.alignment)
                return int(col.alignment);
            if (kind(c) == Kind::Number)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            if (kind(c) == Kind::Check)
                return int(Qt::AlignCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // The row being edited is tinted, and the tint takes precedence over rowColour_.
            if (pending_ && (pos == NewRowLine ? pending_->source < 0 : pending_->source == sourceOf(pos)))
                return QColor(255, 248, 214);
            if (rowColour_ && pos != NewRowLine)
                if (const auto colour = rowColour_(rowAt(pos)))
                    return *colour;
            return {};
        default:
            return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole && role != Qt::CheckStateRole)
        return false;
    const Qt::ItemFlags f = flags(index);
    if (!(f & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const int pos = positionOf(index);
    const int c = index.column();
    const int fi = fieldIndex_.value(c, -1);
    if (fi < 0 || (pos < 0 && pos != NewRowLine))
        return false;
    const int src = pos == NewRowLine ? -1 : sourceOf(pos);
    // Only one row can be pending. An edit of another row is refused until this one is posted or
    // reverted.
    if (pending_ && pending_->source != src)
        return false;  // the grid posts the other row first
    if (role == Qt::EditRole && !acceptsValue(c, value))
        return false;  // not a number the column takes: nothing changes
    // The first edit keeps a copy of the row as it was; a new row starts as all nulls.
    if (!pending_) {
        Pending p;
        p.source = src;
        if (src >= 0) {
            p.before = store_.row(src);
        } else {
            QVariantList nulls;
            for (int i = 0; i < sourceColumns_->size(); ++i)
                nulls << QVariant();
            p.before = db::Row(sourceColumns_, nulls);
        }
        p.after = p.before;
        pending_ = std::move(p);
    }
    const QVariant typed = role == Qt::CheckStateRole ? QVariant(value.toInt() == Qt::Checked) : value;
    // Converted against the value before editing, so the stored type is kept. Each changed column
    // is recorded once.
    pending_->after.values()[fi] = converted(c, typed, pending_->before.at(fi));
    if (!pending_->changed.contains(c))
        pending_->changed << c;
    const QModelIndex first = index.siblingAtColumn(0);
    // The whole row is repainted because its background marks it as pending.
    Q_EMIT dataChanged(first, index.siblingAtColumn(columnCount() - 1));
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    const int pos = positionOf(index);
    if (pos == NoRow)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (pos == GroupRow)
        return f;
    const int c = index.column();
    // A column that keeps the key of a keyed drop-down is written with it.
    bool writable = columns_[c].editable;
    // A column that holds the key of an editable keyed drop-down is writable even if not editable
    // itself.
    for (int i = 0; !writable && i < columns_.size(); ++i)
        writable = columns_[i].editable && !columns_[i].choiceKeyField.isEmpty() &&
                   columns_[i].choiceKeyField.compare(columns_[c].field, Qt::CaseInsensitive) == 0;
    if (editable_ && writable && fieldIndex_.value(c, -1) >= 0)
        f |= kind(c) == Kind::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f | Qt::ItemNeverHasChildren;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal captions are given; rows have no header text.
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns_[section].caption;
    return {};
}

}  // namespace ui
