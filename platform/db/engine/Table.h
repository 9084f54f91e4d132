// A table of the engine: one SQLite file ("CUSTOMER.DB") holding the table's rows, its indexes
// and a description of both, read back and checked when the file opens.
//
// Navigation runs on key ranges of the current index, with the row id as the last key, so
// every record has one place in every order. Each call is a few indexed range queries over
// prepared statements that stay cached, so opening, reading a window, going to either end, a
// key search and a bookmark cost the same on a million rows as on fifty, and nothing holds
// more than the records a call returns. The record count is kept in the file beside the rows,
// changed in the same transaction as every insert and delete.
//
// Records come in the order of travel: First and Next ascending, Last and Prior descending
// (the nearest record first). Every write is its own transaction, committed before the call
// returns; a failure rolls it back and raises, leaving the file and the count as they were.
// Values reach SQLite only as bound parameters; table, field and index names only as names
// the file declares, quoted.
#pragma once
#include "platform/db/engine/Types.h"
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dbe {

namespace sql {
class Connection;
class Statement;
} // namespace sql

class Table {
  public:
    // Opens the table `tableName` ("CUSTOMER.DB", or "CUSTOMER" for the file with the ".DB"
    // extension) in `directory`, the name compared without regard to case. A name holding a
    // path separator or "..", a missing file and a file that is not a table of ours raise
    // EDBEngineError.
    static std::unique_ptr<Table> Open(const std::string& directory, const std::string& tableName,
                                       bool readOnly = false);
    // Makes a new, empty table file at `path` (an existing file is replaced). Bad declarations
    // (empty or repeated names, an index over an unknown or a blob field) raise EDBEngineError.
    static void Create(const std::string& path, const TableDef& def);

    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& Name() const { return def_.name; }
    const std::string& Path() const;
    bool ReadOnly() const { return readOnly_; }
    const std::vector<FieldDef>& Fields() const { return def_.fields; }
    const std::vector<IndexDef>& Indexes() const { return def_.indexes; }
    int FieldIndex(std::string_view name) const; // -1 when absent; case ignored

    // The index in force: a position in Indexes(), -1 for row id order (a table without a
    // primary index, before another is chosen).
    int CurrentIndex() const { return current_; }
    // The primary index for "", else the index of that name (case ignored).
    void SelectIndex(std::string_view name);
    // The first index whose fields begin with the given ones ("LastName;FirstName"), an exact
    // match preferred.
    void SelectIndexForFields(std::string_view fieldList);
    // The fields of the current index, as positions in Fields().
    const std::vector<int>& KeyFields() const { return keyFields_; }

    std::vector<Record> First(int n);
    std::vector<Record> Last(int n);
    std::vector<Record> Next(const Record& from, int n);
    std::vector<Record> Prior(const Record& from, int n);
    // Seeks on the first key.size() fields of the current index, with its case rule: Exact
    // finds the first record whose key starts with those values, Nearest the first at or after
    // them (none past the end). Values take the kinds of their fields.
    std::optional<Record> Seek(std::span<const Value> key, SeekMode mode);
    std::optional<Record> Fetch(int64_t rowId);

    std::vector<Value> KeyOf(const Record& r) const;
    // Where a record stands in the current order, from 0 (first) to 1 (last), estimated from
    // its first key value between those of the first and the last record: a few indexed
    // look-ups, no counting. Enough for a scroll bar's thumb; even only for evenly spread keys.
    double ApproxPosition(const Record& r);
    Bookmark GetBookmark(const Record& r) const { return {r.rowId, KeyOf(r)}; }
    // The bookmarked record, or none when it has been deleted: one indexed look-up.
    std::optional<Record> GotoBookmark(const Bookmark& b) { return Fetch(b.rowId); }

    // Writes; values in field order. A required field left null, a value of the wrong kind or
    // too long, a key violation, a read-only table or a failed commit raise.
    Record Insert(std::vector<Value> values);
    Record Update(int64_t rowId, std::vector<Value> values);
    void Delete(int64_t rowId);
    // Inserts rows while `next` fills one and returns true, all in one transaction (used to
    // generate large tables).
    int64_t InsertBatch(const std::function<bool(std::vector<Value>&)>& next);

    // The number of records, kept in the file; re-read only when another connection has
    // committed since.
    int64_t RecordCount();

    // The work of this table's queries beyond index look-ups (for tests and diagnosis).
    ScanCounters Counters() const;

  private:
    Table(std::unique_ptr<sql::Connection> c, bool readOnly);
    void LoadSchema();
    void UseIndex(int index);
    void Validate(std::vector<Value>& values) const;
    std::string KeyExpr(int col) const; // col == key size: the row id
    std::string OrderBy(bool descending) const;
    // One range query: equality on the first `eq` key columns, then `cond` on the next.
    void Range(int eq, const char* cond, bool descending, const std::vector<Value>& vals,
               int64_t rowId, int limit, std::vector<Record>& out);
    Record ReadRow(const sql::Statement& s) const;
    Storage KeyStorage(int col) const;
    Value Lowest(int col) const;
    double KeyScale(const Record& r) const; // the first key value as a number, in key order
    void CheckWritable() const;

    std::unique_ptr<sql::Connection> c_;
    bool readOnly_;
    TableDef def_;
    std::vector<std::string> sqlIndexNames_;
    std::string select_; // SELECT rowid, "f1", ... FROM "T"
    int current_ = -1;
    std::vector<int> keyFields_;
    int64_t count_ = 0;
    int64_t dataVersion_ = -1;
};

} // namespace dbe
