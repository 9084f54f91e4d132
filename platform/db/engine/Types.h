// The engine's vocabulary: field and index declarations, values, records and bookmarks.
//
// A value is null, a 64-bit integer, a double or a byte string; the field's type says how a
// byte string is read (text for strings, raw bytes for memos, graphics and blobs). Dates are
// day counts since 1899-12-30 with the time of day as the fraction, as the platform keeps them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dbe {

enum class FieldType {
    String,
    Smallint,
    Integer,
    Float,
    Currency,
    Date,
    DateTime,
    Boolean,
    Memo,
    Graphic,
    Blob
};

// The type's name in a table file's field list ("string", "smallint", ...); Parse returns false
// for a name that is none of them.
const char* FieldTypeName(FieldType t);
bool ParseFieldType(std::string_view name, FieldType& out);

// How values of a type are kept: integer, real, text (strings) or bytes.
enum class Storage { Integer, Real, Text, Bytes };
Storage StorageOf(FieldType t);
bool IsBlobType(FieldType t); // memo, graphic, blob

struct FieldDef {
    std::string name;
    FieldType type = FieldType::String;
    int size = 0; // characters of a string; the display size of a memo; 0 otherwise
    bool required = false;
};

enum IndexOption : unsigned {
    ixPrimary = 1,
    ixUnique = 2,
    ixCaseInsensitive = 4,
};

struct IndexDef {
    std::string name; // empty for the primary index
    std::vector<std::string> fields;
    unsigned options = 0;

    bool Primary() const { return (options & ixPrimary) != 0; }
    bool Unique() const { return (options & (ixPrimary | ixUnique)) != 0; }
    bool CaseInsensitive() const { return (options & ixCaseInsensitive) != 0; }
    // The fields as one list, "LastName;FirstName".
    std::string FieldList() const;
};

struct TableDef {
    std::string name; // the table's name without extension, "CUSTOMER"
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
};

using Value = std::variant<std::monostate, int64_t, double, std::string>;

inline bool IsNull(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}

// A record as read: its row id and one value per field, in field order.
struct Record {
    int64_t rowId = 0;
    std::vector<Value> values;
};

// Where a record stands: its row id, and its key in the index in force when it was taken, so
// that a caller can find its neighbourhood when the record itself has gone.
struct Bookmark {
    int64_t rowId = 0;
    std::vector<Value> key;
};

enum class SeekMode { Exact, Nearest };

// What the queries of a table did beyond index look-ups: rows stepped in full scans, sorts
// and indexes built on the fly. All stay 0 while every query runs on an index.
struct ScanCounters {
    int64_t fullScanSteps = 0;
    int64_t sorts = 0;
    int64_t autoIndexes = 0;
};

// Splits "A;B; C" into trimmed names; empty parts are dropped.
std::vector<std::string> SplitFieldList(std::string_view list);

// ASCII case-insensitive comparison, the rule for alias, table, field and index names.
bool SameName(std::string_view a, std::string_view b);

} // namespace dbe
