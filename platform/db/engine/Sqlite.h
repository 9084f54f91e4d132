// Thin RAII holders over the SQLite C interface, used only inside the engine. Every failure
// becomes an EDBEngineError naming the file and SQLite's message; a lock held by another
// program is waited for a few seconds, then reported as "Table NAME is locked by another
// program".
#pragma once
#include "platform/db/engine/Types.h"
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unordered_map>

namespace dbe::sql {

// Quotes a name for SQL: "a""b". Callers pass only names the file itself declares.
std::string Quote(std::string_view name);

class Statement {
  public:
    Statement() = default;
    Statement(sqlite3_stmt* s, std::string file) : stmt_(s), file_(std::move(file)) {}
    Statement(Statement&& o) noexcept : stmt_(o.stmt_), file_(std::move(o.file_)) {
        o.stmt_ = nullptr;
    }
    Statement& operator=(Statement&& o) noexcept;
    ~Statement();

    // Resets the statement and clears its bindings, so a cached statement starts afresh.
    Statement& Reset();
    Statement& Bind(int index, const Value& v, Storage storage);
    Statement& BindInt(int index, int64_t v);
    Statement& BindText(int index, std::string_view v);
    // True while a row is ready; false at the end; throws on an error.
    bool Step();
    int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
    std::string Text(int col) const;
    bool IsNullColumn(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
    Value Column(int col, Storage storage) const;
    sqlite3_stmt* Get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    std::string file_;
};

class Connection {
  public:
    // Opens an existing file (create = false) or makes one. A file that is not an SQLite
    // database fails on its first statement, which the caller runs at once.
    Connection(const std::string& path, bool readOnly, bool create);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Exec(const std::string& sql);
    // A prepared statement, made once per SQL text and kept for the connection's life.
    Statement& Cached(const std::string& sql);
    Statement Prepare(const std::string& sql);
    // Steps the cached statements spent in full scans and sorts since they were made.
    ScanCounters Counters() const;
    int64_t LastRowId() const { return sqlite3_last_insert_rowid(db_); }
    const std::string& Path() const { return path_; }
    [[noreturn]] void Fail(const std::string& what) const;
    // True when the last call failed on another program's lock.
    bool Locked() const;
    sqlite3* Handle() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
    std::string path_;
    std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
};

// A write transaction: BEGIN IMMEDIATE at construction, ROLLBACK unless Commit() ran.
class Transaction {
  public:
    explicit Transaction(Connection& c);
    ~Transaction();
    void Commit();

  private:
    Connection& c_;
    bool done_ = false;
};

} // namespace dbe::sql
