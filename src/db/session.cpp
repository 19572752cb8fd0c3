#include "db/session.h"

#include "core/quoted_text.h"
#include "core/text.h"
#include "db/values.h"
#include "db/wal_checkpointer.h"

#include <sqlite3.h>
#include <QAtomicInt>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QThread>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace db {

namespace {

QString errorText(const QSqlError& e)
{
    const QString dbText = e.databaseText().trimmed();
    return dbText.isEmpty() ? e.text().trimmed() : dbText;
}

// PostgreSQL names the kind of a failure by its SQLSTATE, SQLite by its
// result code (the low byte is the primary code).
Error::Transient transientOf(Engine engine, const QString& code)
{
    if (engine == Engine::Postgres) {
        if (code == QLatin1String("40001"))
            return Error::Transient::Serialization;
        if (code == QLatin1String("40P01"))
            return Error::Transient::Deadlock;
        return Error::Transient::No;
    }
    bool ok = false;
    const int rc = code.toInt(&ok);
    return ok && (rc & 0xff) == SQLITE_BUSY ? Error::Transient::Busy : Error::Transient::No;
}

QVariant toBound(const QVariant& v)
{
    switch (v.typeId()) {
        case QMetaType::QDateTime:
            return v.toDateTime().isValid() ? QVariant(toDbText(v.toDateTime()))
                                            : QVariant(QMetaType(QMetaType::QString));
        case QMetaType::QDate:
            return v.toDate().isValid() ? QVariant(toDbText(v.toDate())) : QVariant(QMetaType(QMetaType::QString));
        case QMetaType::Bool:
            return QVariant(v.toBool() ? 1 : 0);
        default:
            return v;
    }
}

// Turkish lower case for SQLite, registered as trlower(); PostgreSQL gets the
// same function from the schema (ICU collation).
void sqliteTrLower(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray out = core::turkishLower(QString::fromUtf8(text)).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

QAtomicInt connectionCounter;

// How long a SQLite statement waits for another connection's lock.
constexpr int kSqliteBusyMs = 10000;

}  // namespace

QString ConnectionSettings::describe() const
{
    if (engine == Engine::Sqlite)
        return "SQLite " + sqliteFile;
    QString where = host.isEmpty() ? QStringLiteral("localhost") : host;
    if (port)
        where += ":" + QString::number(port);
    return "PostgreSQL " + database + " on " + where;
}

namespace {

// Library code on the way to a statement (vectorised string and memory
// routines of other libraries) can leave the upper halves of the AVX
// registers in use. The engine's own floating-point code is plain SSE, and on
// processors that penalise mixing the two it then runs at about half speed
// (a month's sums over the ledger took twice as long as in the engine's own
// shell). Clearing them before the engine runs costs a few cycles.
inline void clearUpperVectorState()
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        __asm__ volatile("vzeroupper" ::: "memory");
#endif
}

}  // namespace

namespace {

std::shared_ptr<const Columns> columnsOf(const QSqlQuery& query)
{
    const QSqlRecord rec = query.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    return std::make_shared<const Columns>(names);
}

Row rowOf(const QSqlQuery& query, const std::shared_ptr<const Columns>& columns)
{
    QVariantList values;
    values.reserve(columns->size());
    for (int i = 0; i < columns->size(); ++i)
        values << query.value(i);
    return Row(columns, std::move(values));
}

bool nextRow(QSqlQuery& query)
{
    clearUpperVectorState();
    return query.next();
}

// Every row of a query run through Qt's driver, or the first `limit`.
RowSet rowsOf(QSqlQuery& query, int limit)
{
    RowSet rs;
    rs.columns = columnsOf(query);
    while ((limit < 0 || int(rs.rows.size()) < limit) && nextRow(query))
        rs.rows.push_back(rowOf(query, rs.columns));
    return rs;
}

}  // namespace

Cursor::Cursor(QSqlQuery query, void* native)
    : query_(std::move(query)), columns_(columnsOf(query_)), native_(native)
{
}

bool Cursor::isNull(int index) const
{
    if (native_)
        return sqlite3_column_type(static_cast<sqlite3_stmt*>(native_), index) == SQLITE_NULL;
    return query_.isNull(index);
}

double Cursor::number(int index) const
{
    if (native_)
        return sqlite3_column_double(static_cast<sqlite3_stmt*>(native_), index);
    return query_.value(index).toDouble();
}

QByteArrayView Cursor::utf8(int index) const
{
    if (native_) {
        auto* st = static_cast<sqlite3_stmt*>(native_);
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(st, index));
        return QByteArrayView(chars, sqlite3_column_bytes(st, index));
    }
    if (texts_.size() <= size_t(index))
        texts_.resize(size_t(index) + 1);
    texts_[size_t(index)] = query_.value(index).toString().toUtf8();
    return texts_[size_t(index)];
}

bool Cursor::next()
{
    return nextRow(query_);
}

Row Cursor::row() const
{
    return rowOf(query_, columns_);
}

Session::Session(ConnectionSettings settings, QString connectionName)
    : settings_(std::move(settings)),
      connectionName_(std::move(connectionName)),
      dialect_(Dialect::create(settings_.engine))
{
}

std::unique_ptr<Session> Session::open(const ConnectionSettings& settings, const QString& connectionName)
{
    const QString name = connectionName.isEmpty()
                             ? QStringLiteral("manager-%1").arg(connectionCounter.fetchAndAddRelaxed(1))
                             : connectionName;
    std::unique_ptr<Session> session(new Session(settings, name));
    if (settings.engine == Engine::Sqlite) {
        // SQLite's allocation statistics take one process-wide lock on every
        // allocation; with a report reading on one connection while the
        // terminals' bills are written on another, the two would queue on it.
        // Only possible before the library's first use; later calls are refused
        // harmlessly.
        static const int memstatus = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        Q_UNUSED(memstatus);
    }
    sqlite3* raw = nullptr;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            settings.engine == Engine::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
        if (settings.engine == Engine::Sqlite) {
            db.setDatabaseName(settings.sqliteFile);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kSqliteBusyMs));
        } else {
            db.setHostName(settings.host);
            if (settings.port)
                db.setPort(settings.port);
            db.setDatabaseName(settings.database);
            db.setUserName(settings.user);
            db.setPassword(settings.password);
            db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        }
        if (!db.open())
            throw Error(errorText(db.lastError()));
        if (settings.engine == Engine::Sqlite) {
            const QVariant handle = db.driver()->handle();
            raw = handle.isValid() ? *static_cast<sqlite3* const*>(handle.data()) : nullptr;
            if (!raw)
                throw Error(QStringLiteral("SQLite handle not available"));
            sqlite3_create_function_v2(raw, "trlower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &sqliteTrLower,
                                       nullptr, nullptr, nullptr);
        }
    }
    if (settings.engine == Engine::Sqlite) {
        const bool wal =
            session->scalar(QStringLiteral("PRAGMA journal_mode=WAL")).toString().compare("wal", Qt::CaseInsensitive) ==
            0;
        session->execRaw(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // Years of ledger rows: a larger page cache and memory-mapped reads keep
        // the stock indexes in memory.
        session->execRaw(QStringLiteral("PRAGMA cache_size=-65536"));
        session->execRaw(QStringLiteral("PRAGMA mmap_size=1073741824"));
        // Fewer, larger checkpoints, run beside the writer: the point-of-sale
        // writes seldom wait for the disk flush a checkpoint ends with.
        session->sqlite_ = raw;
        if (wal && settings.sqliteCheckpointPages > 0)
            session->checkpointer_ = std::make_unique<WalCheckpointer>(raw, settings.sqliteFile,
                                                                       settings.sqliteCheckpointPages, kSqliteBusyMs);
        session->execRaw(QStringLiteral("PRAGMA temp_store=MEMORY"));
        session->execRaw(QStringLiteral("PRAGMA foreign_keys=OFF"));
    } else {
        session->execRaw(QStringLiteral("SET client_min_messages TO WARNING"));
        session->execRaw(QStringLiteral("SET DateStyle TO ISO, DMY"));
    }
    return session;
}

Session::~Session()
{
    kept_.reset();  // before the connection goes
    checkpointer_.reset();
    for (void*& st : control_) {
        sqlite3_finalize(static_cast<sqlite3_stmt*>(st));
        st = nullptr;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

int Session::backgroundCheckpoints() const
{
    return checkpointer_ ? checkpointer_->completed() : 0;
}

QSqlDatabase Session::connection() const
{
    return QSqlDatabase::database(connectionName_, false);
}

bool Session::isOpen() const
{
    return connection().isOpen();
}

struct Session::KeptStatements {
    struct Entry {
        QSqlQuery query;
        QStringList bound;  // the parameters bound so far
    };
    std::unordered_map<QString, Entry> bySql;
};

namespace {

// So many statements stay prepared at most; past that all are let go.
constexpr qsizetype kKeptStatements = 256;

// Reads and the four kinds of writes; anything else (DDL, settings,
// maintenance) may change what a kept statement means.
bool keepable(const QString& sql)
{
    const QStringView text = QStringView(sql).trimmed();
    for (const char* word : {"SELECT", "WITH", "INSERT", "UPDATE", "DELETE"})
        if (text.startsWith(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

QSqlQuery& Session::runKept(const QString& sql, const Params& params, std::optional<QSqlQuery>& own)
{
    if (engine() != Engine::Postgres || !keepable(sql)) {
        if (engine() == Engine::Postgres)
            kept_.reset();
        return own.emplace(run(sql, params));
    }
    if (!kept_)
        kept_ = std::make_unique<KeptStatements>();
    auto it = kept_->bySql.find(sql);
    if (it == kept_->bySql.end()) {
        if (kept_->bySql.size() >= kKeptStatements)
            kept_->bySql.clear();
        QSqlQuery q(connection());
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw error(q.lastError(), sql);
        it = kept_->bySql.emplace(sql, KeptStatements::Entry{std::move(q), {}}).first;
    }
    KeptStatements::Entry& kept = it->second;
    QSqlQuery& q = kept.query;
    // A parameter bound last time and not given now is empty, as it would be
    // on a statement prepared afresh.
    for (const QString& name : std::as_const(kept.bound))
        if (!params.contains(name))
            q.bindValue(":" + name, QVariant());
    for (auto p = params.cbegin(); p != params.cend(); ++p) {
        const QString placeholder = ":" + p.key();
        if (!sql.contains(placeholder))
            continue;
        q.bindValue(placeholder, toBound(p.value()));
        if (!kept.bound.contains(p.key()))
            kept.bound << p.key();
    }
    clearUpperVectorState();
    if (!q.exec()) {
        const Error failed = error(q.lastError(), sql);
        kept_->bySql.erase(it);  // prepared afresh next time
        throw failed;
    }
    return q;
}

QSqlQuery Session::run(const QString& sql, const Params& params)
{
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw error(q.lastError(), sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const QString placeholder = ":" + it.key();
        if (sql.contains(placeholder))
            q.bindValue(placeholder, toBound(it.value()));
    }
    clearUpperVectorState();
    if (!q.exec())
        throw error(q.lastError(), sql);
    return q;
}

namespace {
void bindNative(sqlite3_stmt* st, int index, const QVariant& raw, std::vector<QByteArray>& keep);
RowSet selectNative(sqlite3* db, const QString& sql, const Params& params, int limit);
sqlite3_stmt* prepareNative(sqlite3* db, const QString& sql, const Params& params, std::vector<QByteArray>& keep);
}  // namespace

RowSet Session::select(const QString& sql, const Params& params)
{
    if (sqlite_)
        return selectNative(static_cast<sqlite3*>(sqlite_), sql, params, -1);
    std::optional<QSqlQuery> own;
    QSqlQuery& q = runKept(sql, params, own);
    RowSet rs = rowsOf(q, -1);
    q.finish();
    return rs;
}

std::optional<Row> Session::selectOne(const QString& sql, const Params& params)
{
    if (sqlite_) {
        RowSet rs = selectNative(static_cast<sqlite3*>(sqlite_), sql, params, 1);
        if (rs.rows.empty())
            return std::nullopt;
        return std::move(rs.rows.front());
    }
    std::optional<QSqlQuery> own;
    QSqlQuery& q = runKept(sql, params, own);
    RowSet rs = rowsOf(q, 1);
    q.finish();
    if (rs.rows.empty())
        return std::nullopt;
    return std::move(rs.rows.front());
}

QVariant Session::scalar(const QString& sql, const Params& params)
{
    if (sqlite_) {
        const RowSet rs = selectNative(static_cast<sqlite3*>(sqlite_), sql, params, 1);
        return rs.rows.empty() || rs.columns->size() == 0 ? QVariant() : rs.rows.front().at(0);
    }
    std::optional<QSqlQuery> own;
    QSqlQuery& q = runKept(sql, params, own);
    const QVariant value = nextRow(q) ? q.value(0) : QVariant();
    q.finish();
    return value;
}

int Session::exec(const QString& sql, const Params& params)
{
    std::optional<QSqlQuery> own;
    QSqlQuery& q = runKept(sql, params, own);
    const int rows = q.numRowsAffected();
    q.finish();
    return rows;
}

qint64 Session::insert(const QString& sql, const Params& params)
{
    std::optional<QSqlQuery> own;
    QSqlQuery& q = runKept(sql, params, own);
    if (!nextRow(q))
        throw Error(QStringLiteral("The insert returned no key"), sql);
    const qint64 key = q.value(0).toLongLong();
    q.finish();
    return key;
}

void Session::execRaw(const QString& sql)
{
    kept_.reset();  // what the statement changes may change what they mean
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    clearUpperVectorState();
    if (!q.exec(sql))
        throw error(q.lastError(), sql);
}

Error Session::error(const QSqlError& e, const QString& sql) const
{
    return Error(errorText(e), sql, transientOf(engine(), e.nativeErrorCode()));
}

Error Session::nativeError(const QString& sql) const
{
    auto* db = static_cast<sqlite3*>(sqlite_);
    return Error(QString::fromUtf8(sqlite3_errmsg(db)), sql,
                 transientOf(Engine::Sqlite, QString::number(sqlite3_extended_errcode(db))));
}

bool Session::tableExists(const QString& name)
{
    return selectOne(dialect().tableExistsSql(), {{"name", name}}).has_value();
}

// On SQLite the three statements of a transaction are prepared once and
// stepped directly: the point-of-sale writer runs them for every bill.
void Session::control(int which, const char* sql)
{
    if (!sqlite_) {
        execRaw(QString::fromLatin1(sql));
        return;
    }
    auto* db = static_cast<sqlite3*>(sqlite_);
    auto*& st = reinterpret_cast<sqlite3_stmt*&>(control_[which]);
    if (!st && sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        const Error e = nativeError(QString::fromLatin1(sql));
        sqlite3_finalize(st);
        st = nullptr;
        throw e;
    }
    clearUpperVectorState();
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) {
        const Error e = nativeError(QString::fromLatin1(sql));
        sqlite3_reset(st);
        throw e;
    }
    sqlite3_reset(st);
}

void Session::begin()
{
    control(0, engine() == Engine::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
}

void Session::commit()
{
    control(1, "COMMIT");
}

void Session::rollback()
{
    control(2, "ROLLBACK");
}

// Named placeholders are turned into positional ones once, here, so that a
// hot loop binds by index instead of looking names up on every row.
Statement::Statement(Session& session, const QString& sql) : session_(&session), query_(session.connection()), sql_(sql)
{
    QString positional;
    positional.reserve(sql.size());
    for (const core::TextPiece& piece : core::splitQuoted(sql, core::QuoteRules::Sql)) {
        if (!piece.plain()) {
            positional += QStringView(sql).mid(piece.begin, piece.size());
            continue;
        }
        for (qsizetype i = piece.begin; i < piece.end; ++i) {
            const QChar c = sql[i];
            const bool starts = c == ':' && i + 1 < piece.end && (sql[i + 1].isLetter() || sql[i + 1] == '_') &&
                                (i == 0 || sql[i - 1] != ':');
            if (!starts) {
                positional += c;
                continue;
            }
            qsizetype j = i + 1;
            while (j < piece.end && (sql[j].isLetterOrNumber() || sql[j] == '_'))
                ++j;
            placeholders_ << sql.mid(i + 1, j - i - 1);
            positional += '?';
            i = j - 1;
        }
    }
    if (session.engine() == Engine::Sqlite) {
        const QVariant handle = session.connection().driver()->handle();
        auto* db = handle.isValid() ? *static_cast<sqlite3* const*>(handle.data()) : nullptr;
        sqlite3_stmt* stmt = nullptr;
        const QByteArray utf8 = positional.toUtf8();
        if (!db || sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK) {
            const QString message =
                db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("SQLite handle not available");
            sqlite3_finalize(stmt);
            throw Error(message, sql);
        }
        native_ = stmt;
        nativeDb_ = db;
        return;
    }
    query_.setForwardOnly(true);
    if (!query_.prepare(positional))
        throw session_->error(query_.lastError(), sql);
}

Statement::~Statement()
{
    if (native_)
        sqlite3_finalize(static_cast<sqlite3_stmt*>(native_));
}

QVariantList Statement::ordered(const Params& params) const
{
    QVariantList values;
    values.reserve(placeholders_.size());
    for (const QString& name : placeholders_)
        values << params.value(name);
    return values;
}

namespace {

// Text and blobs are bound without a copy: `keep` holds their bytes until the
// statement has run and its bindings are cleared.
void bindNative(sqlite3_stmt* st, int index, const QVariant& raw, std::vector<QByteArray>& keep)
{
    const QVariant v = toBound(raw);
    if (v.isNull()) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            sqlite3_bind_int64(st, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(st, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            keep.push_back(v.toByteArray());
            sqlite3_bind_blob(st, index, keep.back().constData(), int(keep.back().size()), SQLITE_STATIC);
            break;
        }
        case QMetaType::QString:
            keep.push_back(static_cast<const QString*>(v.constData())->toUtf8());
            sqlite3_bind_text(st, index, keep.back().constData(), int(keep.back().size()), SQLITE_STATIC);
            break;
        default:
            keep.push_back(v.toString().toUtf8());
            sqlite3_bind_text(st, index, keep.back().constData(), int(keep.back().size()), SQLITE_STATIC);
            break;
    }
}

// The connection's last error, as Session::nativeError gives it.
Error sqliteError(sqlite3* db, const QString& sql)
{
    return Error(QString::fromUtf8(sqlite3_errmsg(db)), sql,
                 transientOf(Engine::Sqlite, QString::number(sqlite3_extended_errcode(db))));
}

// A statement prepared on the SQLite connection with its parameters bound by
// name (the texts and bytes bound are kept in `keep`, which must outlive the
// statement's use). One statement at a time, as through Qt's driver.
sqlite3_stmt* prepareNative(sqlite3* db, const QString& sql, const Params& params, std::vector<QByteArray>& keep)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, &tail) != SQLITE_OK) {
        const Error e = sqliteError(db, sql);
        sqlite3_finalize(st);
        throw e;
    }
    if (!st)  // nothing but blanks or comments
        throw Error(QStringLiteral("No query"), sql);
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(st);
        throw Error(QStringLiteral("Unable to execute multiple statements at a time"), sql);
    }
    keep.reserve(size_t(params.size()));
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const int index = sqlite3_bind_parameter_index(st, (":" + it.key()).toUtf8().constData());
        if (index > 0)
            bindNative(st, index, it.value(), keep);
    }
    return st;
}

// A column of the current row as Qt's driver gives it: 64-bit integers,
// doubles, text, bytes, and an empty value as a null text.
QVariant columnValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st, i));
        case SQLITE_NULL:
            return QVariant(QMetaType::fromType<QString>());
        case SQLITE_BLOB:
            return QVariant(
                QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
        default: {
            const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            return QVariant(QString::fromUtf8(chars, sqlite3_column_bytes(st, i)));
        }
    }
}

// The column names as Qt's driver gives them (without double quotes).
QStringList columnNames(sqlite3_stmt* st)
{
    const int width = sqlite3_column_count(st);
    QStringList names;
    names.reserve(width);
    for (int i = 0; i < width; ++i)
        names << QString::fromUtf8(sqlite3_column_name(st, i)).remove(u'"');
    return names;
}

// SQLite's rows read straight from the engine, with the values Qt's driver
// gives but without its copy of every value through a cache: for reports of
// a few thousand rows that copy cost as much as the engine's own work.
// `limit` rows at most (-1: all).
RowSet selectNative(sqlite3* db, const QString& sql, const Params& params, int limit)
{
    std::vector<QByteArray> keep;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(prepareNative(db, sql, params, keep),
                                                            &sqlite3_finalize);
    RowSet rs;
    rs.columns = std::make_shared<const Columns>(columnNames(st.get()));
    const int width = rs.columns->size();
    for (;;) {
        if (limit >= 0 && int(rs.rows.size()) >= limit)
            break;
        clearUpperVectorState();
        const int rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw sqliteError(db, sql);
        QVariantList values;
        values.reserve(width);
        for (int i = 0; i < width; ++i)
            values << columnValue(st.get(), i);
        rs.rows.emplace_back(rs.columns, std::move(values));
    }
    return rs;
}

// The result behind a Cursor on SQLite: forward only, each value made from
// the engine's row when asked for. A failing step ends the rows and leaves
// the error, as Qt's driver does.
class NativeResult final : public QSqlResult {
public:
    NativeResult(const QSqlDriver* driver, sqlite3* db, sqlite3_stmt* st, std::vector<QByteArray> keep)
        : QSqlResult(driver), db_(db), st_(st), keep_(std::move(keep))
    {
        for (const QString& name : columnNames(st_))
            record_.append(QSqlField(name));
        setForwardOnly(true);
        setSelect(true);
        setActive(true);
        setAt(QSql::BeforeFirstRow);
    }
    ~NativeResult() override { sqlite3_finalize(st_); }

protected:
    QVariant data(int i) override { return columnValue(st_, i); }
    bool isNull(int i) override { return sqlite3_column_type(st_, i) == SQLITE_NULL; }
    bool reset(const QString&) override { return false; }
    bool fetch(int index) override
    {
        while (at() < index || at() == QSql::BeforeFirstRow)
            if (!fetchNext())
                return false;
        return at() == index;
    }
    bool fetchFirst() override { return at() == QSql::BeforeFirstRow && fetchNext(); }
    bool fetchLast() override { return false; }
    bool fetchNext() override
    {
        if (done_)
            return false;
        clearUpperVectorState();
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) {
            setAt(at() < 0 ? 0 : at() + 1);
            return true;
        }
        done_ = true;
        if (rc != SQLITE_DONE)
            setLastError(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(db_)), QSqlError::StatementError,
                                   QString::number(sqlite3_extended_errcode(db_))));
        setAt(QSql::AfterLastRow);
        return false;
    }
    int size() override { return -1; }
    int numRowsAffected() override { return -1; }
    QSqlRecord record() const override { return record_; }

private:
    sqlite3* db_;
    sqlite3_stmt* st_;
    std::vector<QByteArray> keep_;
    QSqlRecord record_;
    bool done_ = false;
};

}  // namespace

Cursor Session::cursor(const QString& sql, const Params& params)
{
    if (sqlite_) {
        auto* db = static_cast<sqlite3*>(sqlite_);
        std::vector<QByteArray> keep;
        sqlite3_stmt* st = prepareNative(db, sql, params, keep);
        return Cursor(QSqlQuery(new NativeResult(connection().driver(), db, st, std::move(keep))), st);
    }
    return Cursor(run(sql, params));
}

bool Statement::run(const QVariantList& values, qint64* key)
{
    if (native_) {
        auto* st = static_cast<sqlite3_stmt*>(native_);
        std::vector<QByteArray> keep;
        keep.reserve(size_t(values.size()));
        for (int i = 0; i < values.size(); ++i)
            bindNative(st, i + 1, values[i], keep);
        clearUpperVectorState();
        int rc = sqlite3_step(st);
        bool row = false;
        if (rc == SQLITE_ROW) {
            row = true;
            if (key)
                *key = sqlite3_column_int64(st, 0);
            while (rc == SQLITE_ROW)
                rc = sqlite3_step(st);
        }
        if (rc != SQLITE_DONE) {
            const Error e = session_->nativeError(sql_);
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            throw e;
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return row;
    }
    for (int i = 0; i < values.size(); ++i)
        query_.bindValue(i, toBound(values[i]));
    if (!query_.exec())
        throw session_->error(query_.lastError(), sql_);
    bool row = false;
    if (query_.isSelect() && query_.next()) {
        row = true;
        if (key)
            *key = query_.value(0).toLongLong();
    }
    query_.finish();
    return row;
}

int Statement::exec(const Params& params)
{
    return execValues(ordered(params));
}

int Statement::execValues(const QVariantList& values)
{
    if (native_) {
        run(values, nullptr);
        return sqlite3_changes(static_cast<sqlite3*>(nativeDb_));
    }
    for (int i = 0; i < values.size(); ++i)
        query_.bindValue(i, toBound(values[i]));
    if (!query_.exec())
        throw session_->error(query_.lastError(), sql_);
    const int n = query_.numRowsAffected();
    query_.finish();
    return n;
}

qint64 Statement::insert(const Params& params)
{
    qint64 key = 0;
    if (!run(ordered(params), &key))
        throw Error(QStringLiteral("The insert returned no key"), sql_);
    return key;
}

Transaction::Transaction(Session& session) : session_(session)
{
    outermost_ = session_.transactionDepth_ == 0;
    if (outermost_) {
        session_.begin();
        session_.rollbackOnly_ = false;
    }
    ++session_.transactionDepth_;
}

Transaction::~Transaction()
{
    if (done_)
        return;
    --session_.transactionDepth_;
    if (outermost_) {
        try {
            session_.rollback();
        } catch (const Error&) {
            // The connection is gone; nothing was committed.
        }
    } else {
        session_.rollbackOnly_ = true;  // an inner unit failed: the outer one may not commit
    }
}

void Transaction::commit()
{
    if (done_)
        return;
    if (outermost_ && session_.rollbackOnly_)
        throw Error(QStringLiteral("An inner unit of work failed; nothing was saved"));
    if (outermost_)
        session_.commit();
    done_ = true;
    --session_.transactionDepth_;
}

bool retryTransaction(Session& session, const Error& error, int attempt, int attempts)
{
    if (!error.isTransient() || attempt >= attempts)
        return false;
    ++session.transactionRetries_;
    // The other writer usually needs a few milliseconds to finish; a random
    // pause keeps two writers that failed together from meeting again.
    const int ceiling = std::min(5 << attempt, 500);
    QThread::msleep(quint64(QRandomGenerator::global()->bounded(ceiling / 2, ceiling + 1)));
    return true;
}

}  // namespace db
