/*
 * Wraps SQLite connections, prepared statements and transactions in objects that release their
 * handles, and turns error codes into EDBEngineError. A statement is prepared directly, and then
 * belongs to the caller, or fetched from the connection's cache, which is keyed by SQL text. The
 * usual path is reset, bind, step until no row is left, and reset again. Statements must be
 * finalized before their connection closes, so an object holding one may not outlive the
 * connection.
 */
#include "platform/db/engine/Sqlite.h"
#include "platform/rtl/Exceptions.h"

namespace dbe::sql {

namespace {

// How long a statement waits for another program's lock on the file before it gives up.
constexpr int kLockWaitMs = 2000;

// The low byte is the primary code and higher bits carry detail: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY.
bool IsLockCode(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

[[noreturn]] void Raise(const std::string& file, const std::string& what) {
    throw EDBEngineError(file + ": " + what);
}

// The failure of a call that returned `rc`: a lock that outlasted the wait is said as such,
// any other failure with SQLite's message.
[[noreturn]] void RaiseCode(const std::string& file, int rc, const std::string& what) {
    // For a path without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is
    // used.
    if (IsLockCode(rc))
        throw EDBEngineError("Table " + file.substr(file.rfind('/') + 1) +
                             " is locked by another program");
    Raise(file, what);
}

} // namespace

std::string Quote(std::string_view name) {
    std::string q = "\"";
    for (char c : name) {
        // A quote inside the name is doubled, which keeps it from ending the SQL identifier.
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

Statement& Statement::operator=(Statement&& o) noexcept {
    // Without this test a self-assignment would finalize the statement it is about to keep.
    // Clearing the source's handle leaves one owner, so the handle is finalized once.
    if (this != &o) {
        sqlite3_finalize(stmt_);
        stmt_ = o.stmt_;
        file_ = std::move(o.file_);
        o.stmt_ = nullptr;
    }
    return *this;
}

Statement::~Statement() {
    // Finalizing a null handle does nothing, so default-made and moved-from statements need no
    // test.
    sqlite3_finalize(stmt_);
}

Statement& Statement::Reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the old bindings; clearing them makes each parameter NULL until it is
    // bound again.
    sqlite3_clear_bindings(stmt_);
    return *this;
}

// Parameter numbers start at 1. SQLite refuses a bind on a statement that has been stepped and not
// reset, and that refusal is raised here. The storage class matters for integers, which a Real
// field takes as doubles, and for strings, which are sent as text or blob; a double is sent as a
// double whatever the storage.
Statement& Statement::Bind(int index, const Value& v, Storage storage) {
    int rc = SQLITE_OK;
    if (IsNull(v)) {
        rc = sqlite3_bind_null(stmt_, index);
    } else if (auto* i = std::get_if<int64_t>(&v)) {
        rc = storage == Storage::Real ? sqlite3_bind_double(stmt_, index, double(*i))
                                      : sqlite3_bind_int64(stmt_, index, *i);
    } else if (auto* d = std::get_if<double>(&v)) {
        rc = sqlite3_bind_double(stmt_, index, *d);
    } else {
        const std::string& s = std::get<std::string>(v);
        // SQLite never treats a blob as equal to a text, so the kind sent must be the one the
        // field stores. SQLITE_TRANSIENT makes SQLite copy the bytes, so the value may go away
        // before the step.
        rc = storage == Storage::Bytes
                 ? sqlite3_bind_blob64(stmt_, index, s.data(), s.size(), SQLITE_TRANSIENT)
                 : sqlite3_bind_text64(stmt_, index, s.data(), s.size(), SQLITE_TRANSIENT,
                                       SQLITE_UTF8);
    }
    if (rc != SQLITE_OK) Raise(file_, sqlite3_errstr(rc));
    return *this;
}

Statement& Statement::BindInt(int index, int64_t v) {
    int rc = sqlite3_bind_int64(stmt_, index, v);
    if (rc != SQLITE_OK) Raise(file_, sqlite3_errstr(rc));
    return *this;
}

Statement& Statement::BindText(int index, std::string_view v) {
    int rc = sqlite3_bind_text64(stmt_, index, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) Raise(file_, sqlite3_errstr(rc));
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The message is copied first because later SQLite calls may overwrite it. The reset then ends
    // the failed run, so that a cached statement can be used again.
    std::string msg = sqlite3_errmsg(sqlite3_db_handle(stmt_));
    sqlite3_reset(stmt_);
    if (rc == SQLITE_CONSTRAINT || (rc & 0xff) == SQLITE_CONSTRAINT)
        throw EDBEngineError("Key violation. " + file_ + ": " + msg);
    RaiseCode(file_, rc, msg);
}

// Reading through the blob call with an explicit length keeps zero bytes inside the value. SQLite
// returns a null pointer for NULL and for a zero-length blob, and both give an empty string.
std::string Statement::Text(int col) const {
    const void* p = sqlite3_column_blob(stmt_, col);
    int n = sqlite3_column_bytes(stmt_, col);
    return p ? std::string(static_cast<const char*>(p), size_t(n)) : std::string();
}

// The first switch handles stored kinds that suit the field, and the second converts the rest. An
// integer 5 in a Text field comes out as "5", and 2.7 in an Integer field as 2. NULL stays null
// for any storage.
Value Statement::Column(int col, Storage storage) const {
    switch (sqlite3_column_type(stmt_, col)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        if (storage == Storage::Real) return double(sqlite3_column_int64(stmt_, col));
        if (storage == Storage::Integer) return int64_t(sqlite3_column_int64(stmt_, col));
        break;
    case SQLITE_FLOAT:
        if (storage == Storage::Real) return sqlite3_column_double(stmt_, col);
        if (storage == Storage::Integer) return int64_t(sqlite3_column_double(stmt_, col));
        break;
    default:
        if (storage == Storage::Bytes || storage == Storage::Text) return Text(col);
        break;
    }
    // A value of another kind than the field declares (a file written by other means): read
    // it in the field's own kind, as SQLite converts it.
    switch (storage) {
    case Storage::Integer:
        return int64_t(sqlite3_column_int64(stmt_, col));
    case Storage::Real:
        return sqlite3_column_double(stmt_, col);
    case Storage::Text:
    case Storage::Bytes:
        return Text(col);
    }
    return {};
}

Connection::Connection(const std::string& path, bool readOnly, bool create) : path_(path) {
    int flags =
        readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    // With NOMUTEX SQLite does not serialize calls on this connection, so two threads must not use
    // it at the same time.
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed. It is closed here because the destructor does not run when a constructor throws.
        std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        Raise(path, "cannot open: " + msg);
    }
    sqlite3_extended_result_codes(db_, 0);
    // A file another program holds is waited for through SQLite's busy handler; a lock that
    // lasts longer is an error that says so.
    sqlite3_busy_timeout(db_, kLockWaitMs);
}

Connection::~Connection() {
    // sqlite3_close refuses to close while statements are unfinalized, so the cached ones go
    // first.
    cache_.clear();
    sqlite3_close(db_);
}

void Connection::Exec(const std::string& sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // The text belongs to SQLite and must be freed, so it is copied before the throw.
        std::string msg = err ? err : "error";
        sqlite3_free(err);
        RaiseCode(path_, rc, msg);
    }
}

Statement Connection::Prepare(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    // The persistent flag tells SQLite that the statement will be kept for long. Only the first
    // statement of the text is compiled; a script goes through Exec.
    int rc = sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s,
                                nullptr);
    if (rc != SQLITE_OK) RaiseCode(path_, rc, sqlite3_errmsg(db_));
    return Statement(s, path_);
}

// The same text gives the same Statement object, so asking for it again resets a run still in
// progress. If preparing throws, nothing enters the cache.
Statement& Connection::Cached(const std::string& sql) {
    auto it = cache_.find(sql);
    if (it == cache_.end())
        it = cache_.emplace(sql, std::make_unique<Statement>(Prepare(sql))).first;
    return it->second->Reset();
}

ScanCounters Connection::Counters() const {
    ScanCounters c;
    for (const auto& [text, s] : cache_) {
        // The last argument 0 reads a counter without clearing it, so the sums grow over the
        // statements' lives. Statements from Prepare are not in the cache and are not counted.
        c.fullScanSteps += sqlite3_stmt_status(s->Get(), SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
        c.sorts += sqlite3_stmt_status(s->Get(), SQLITE_STMTSTATUS_SORT, 0);
        c.autoIndexes += sqlite3_stmt_status(s->Get(), SQLITE_STMTSTATUS_AUTOINDEX, 0);
    }
    return c;
}

bool Connection::Locked() const {
    // This reads the connection's latest error state, so ask before making another call on it.
    return IsLockCode(sqlite3_errcode(db_));
}

void Connection::Fail(const std::string& what) const {
    Raise(path_, what);
}

Transaction::Transaction(Connection& c) : c_(c) {
    // IMMEDIATE takes the write lock at once, so waiting for another program happens here, before
    // any change is made. If it fails, the constructor throws and no rollback is run.
    c_.Exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    // Calls SQLite directly and ignores the result, because a throw from a destructor, above all
    // during another exception, would end the program.
    if (!done_) sqlite3_exec(c_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
    c_.Exec("COMMIT");
    // Reached only when COMMIT succeeded; after a failed one the destructor still rolls back.
    done_ = true;
}

} // namespace dbe::sql
