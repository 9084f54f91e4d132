/*
 * Stores one table per SQLite file: the rows, plus description tables giving the fields, the
 * indexes and a kept record count. Opening a table reads and checks that description, then selects
 * the primary index or, lacking one, row id order. The current index sets the key columns, and the
 * row id is added as a last key column, so every record has a distinct place. Moves and searches
 * are put together from queries on ranges of that key. Writes validate first, then change the
 * rows, and the kept count where needed, in one transaction.
 */
#include "platform/db/engine/Table.h"
#include "platform/db/engine/Sqlite.h"
#include "platform/rtl/Exceptions.h"
#include <algorithm>
#include <cmath>
#include <dirent.h>
#include <limits>
#include <unistd.h>

namespace dbe {

using sql::Quote;

namespace {

// The description tables every table file holds beside its rows.
constexpr const char* kSchemaSql = R"(
CREATE TABLE "_plx_table"(key TEXT PRIMARY KEY, value);
CREATE TABLE "_plx_fields"(pos INTEGER PRIMARY KEY, name TEXT NOT NULL, type TEXT NOT NULL,
                           size INTEGER NOT NULL, required INTEGER NOT NULL);
CREATE TABLE "_plx_indexes"(pos INTEGER PRIMARY KEY, name TEXT NOT NULL, sqlname TEXT NOT NULL,
                            fields TEXT NOT NULL, options INTEGER NOT NULL);
)";

[[noreturn]] void Fail(const std::string& msg) {
    throw EDBEngineError(msg);
}

// A table, field or index name: 1 to 64 characters, no control characters, not one of ours.
// A field name also holds no ';', the separator of field lists.
bool ValidName(std::string_view n, bool field = false) {
    // The limit counts bytes, so a name with multi-byte characters holds fewer than 64 of them.
    // Reading the bytes as unsigned keeps those from 0x80 up from looking negative and being
    // rejected as control characters.
    if (n.empty() || n.size() > 64 || n.starts_with("_plx")) return false;
    for (unsigned char ch : n)
        if (ch < 0x20 || ch == 0x7f || (field && ch == ';')) return false;
    return true;
}

// A string field holds 1 to 255 characters, the platform's counted strings.
void CheckFieldSize(const std::string& name, FieldType type, int64_t size) {
    // The size arrives as 64 bits so that LoadSchema can check a string field's size before
    // narrowing it to int.
    if (type == FieldType::String && (size < 1 || size > 255))
        Fail("Field '" + name + "' needs a size from 1 to 255");
}

const char* SqlType(FieldType t) {
    switch (StorageOf(t)) {
    case Storage::Integer:
        return "INTEGER";
    case Storage::Real:
        return "REAL";
    case Storage::Text:
        return "TEXT";
    case Storage::Bytes:
        return "BLOB";
    }
    return "BLOB";
}

// Finds `name` in `dir` without regard to case; a name without extension also finds the
// file with ".DB".
std::string FindTableFile(const std::string& dir, const std::string& name) {
    DIR* d = opendir(dir.c_str());
    if (!d) Fail("Directory '" + dir + "' of the table '" + name + "' does not exist");
    std::string exact, withExt;
    while (dirent* e = readdir(d)) {
        std::string_view f = e->d_name;
        // The whole directory is read, because a full match found later must win over a match that
        // needs the extension.
        if (SameName(f, name))
            exact = f;
        else if (f.size() == name.size() + 3 && SameName(f.substr(0, name.size()), name) &&
                 SameName(f.substr(name.size()), ".DB"))
            withExt = f;
    }
    closedir(d);
    if (!exact.empty()) return dir + "/" + exact;
    // "customer" finds "CUSTOMER.DB", but a name that already has a dot gets no extension added:
    // "a.b" does not find "a.b.DB".
    if (!withExt.empty() && name.find('.') == std::string::npos) return dir + "/" + withExt;
    Fail("Table '" + name + "' does not exist in '" + dir + "'");
}

} // namespace

Table::Table(std::unique_ptr<sql::Connection> c, bool readOnly)
    : c_(std::move(c)), readOnly_(readOnly) {}

Table::~Table() = default;

const std::string& Table::Path() const {
    return c_->Path();
}

std::unique_ptr<Table> Table::Open(const std::string& directory, const std::string& tableName,
                                   bool readOnly) {
    // A name with a separator or ".." is refused, so the look-up stays inside the given directory.
    // This also refuses names such as "a..b".
    if (tableName.empty() || tableName.find_first_of("/\\") != std::string::npos ||
        tableName.find("..") != std::string::npos)
        Fail("Invalid table name '" + tableName + "'");
    std::string path = FindTableFile(directory, tableName);
    // The table owns the connection before the schema is read, so a throw below also closes the
    // file.
    std::unique_ptr<Table> t(
        new Table(std::make_unique<sql::Connection>(path, readOnly, false), readOnly));
    // SQLite reads the file's content at the first statement, so a file that is no database fails
    // here and not when it is opened.
    try {
        t->LoadSchema();
    } catch (const EDBEngineError& e) {
        if (t->c_->Locked()) throw; // a sound table that another program holds
        Fail("'" + path + "' is not a readable table: " + e.Message());
    }
    return t;
}

// The order matters: the table name is needed to find the columns, the columns to check the
// fields, and the fields to check the indexes. A throw midway leaves the definition partly filled,
// and Open then discards the object.
void Table::LoadSchema() {
    sql::Statement info = c_->Prepare("SELECT key, value FROM \"_plx_table\"");
    bool haveCount = false;
    while (info.Step()) {
        std::string key = info.Text(0);
        if (key == "name") def_.name = info.Text(1);
        if (key == "count") count_ = info.Int(1), haveCount = true;
    }
    if (def_.name.empty()) c_->Fail("the table has no name");

    // The data table's real columns: every declared field must be one of them.
    std::vector<std::string> columns;
    sql::Statement cols = c_->Prepare("SELECT name FROM pragma_table_info(?)");
    cols.BindText(1, def_.name);
    while (cols.Step()) columns.push_back(cols.Text(0));
    if (columns.empty()) c_->Fail("the table '" + def_.name + "' is missing");

    sql::Statement fields =
        c_->Prepare("SELECT name, type, size, required FROM \"_plx_fields\" ORDER BY pos");
    while (fields.Step()) {
        FieldDef f;
        f.name = fields.Text(0);
        if (!ParseFieldType(fields.Text(1), f.type))
            c_->Fail("field '" + f.name + "' has an unknown type '" + fields.Text(1) + "'");
        CheckFieldSize(f.name, f.type, fields.Int(2));
        f.size = int(fields.Int(2));
        f.required = fields.Int(3) != 0;
        bool present = false;
        for (const std::string& col : columns) present = present || col == f.name;
        // The column must have exactly the declared spelling. FieldIndex ignores case and sees
        // just the fields added so far, so a result of 0 or more means a repeat.
        if (!present || FieldIndex(f.name) >= 0)
            c_->Fail("field '" + f.name + "' is missing or repeated");
        def_.fields.push_back(std::move(f));
    }
    if (def_.fields.empty()) c_->Fail("the table declares no fields");

    sql::Statement idx =
        c_->Prepare("SELECT name, sqlname, fields, options FROM \"_plx_indexes\" ORDER BY pos");
    sql::Statement exists =
        c_->Prepare("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? AND "
                    "tbl_name = ?");
    while (idx.Step()) {
        IndexDef d;
        d.name = idx.Text(0);
        d.fields = SplitFieldList(idx.Text(2));
        d.options = unsigned(idx.Int(3));
        std::string sqlName = idx.Text(1);
        // One prepared statement serves all indexes; the reset is needed before it can be bound
        // for the next one.
        exists.Reset().BindText(1, sqlName).BindText(2, def_.name);
        if (!exists.Step()) c_->Fail("index '" + d.name + "' is missing");
        if (d.fields.empty()) c_->Fail("index '" + d.name + "' has no fields");
        for (const std::string& f : d.fields) {
            int fi = FieldIndex(f);
            // A blob field cannot be part of a key, so an index naming one is rejected, as in
            // Create.
            if (fi < 0 || IsBlobType(def_.fields[fi].type))
                c_->Fail("index '" + d.name + "' names a bad field '" + f + "'");
        }
        def_.indexes.push_back(std::move(d));
        // Pushed together with the definition, so a position in one list is the same index in the
        // other.
        sqlIndexNames_.push_back(std::move(sqlName));
    }

    // The row id is column 0 and field i is column i + 1, the layout ReadRow depends on. Fields Id
    // and Name of table T give: SELECT rowid, "Id", "Name" FROM "T".
    select_ = "SELECT rowid";
    for (const FieldDef& f : def_.fields) select_ += ", " + Quote(f.name);
    select_ += " FROM " + Quote(def_.name);

    if (!haveCount) {
        // A file without a kept count: count once and keep it, when we may write.
        sql::Statement n = c_->Prepare("SELECT count(*) FROM " + Quote(def_.name));
        n.Step();
        count_ = n.Int(0);
    }
    SelectIndex("");
    // Called for its effect: it notes the current data version, so that the count is read again
    // only after another connection commits.
    RecordCount();
}

// Checks the whole definition before touching the file, then builds the tables, description rows
// and indexes in one transaction. An existing file at the path is replaced, but a bad definition
// leaves it as it was.
void Table::Create(const std::string& path, const TableDef& def) {
    if (!ValidName(def.name)) Fail("Invalid table name '" + def.name + "'");
    if (def.fields.empty()) Fail("Table '" + def.name + "' has no fields");
    auto fieldAt = [&](std::string_view n) {
        for (size_t i = 0; i < def.fields.size(); ++i)
            if (SameName(def.fields[i].name, n)) return int(i);
        return -1;
    };
    for (size_t i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = def.fields[i];
        // fieldAt returns the first match without regard to case, so for "Id" and "ID" the second
        // field gets 0 instead of 1 and is reported as repeated.
        if (!ValidName(f.name, true) || fieldAt(f.name) != int(i))
            Fail("Invalid or repeated field name '" + f.name + "'");
        CheckFieldSize(f.name, f.type, f.size);
    }
    int primaries = 0;
    for (const IndexDef& d : def.indexes) {
        primaries += d.Primary();
        if (!d.Primary() && !ValidName(d.name)) Fail("Invalid index name '" + d.name + "'");
        // A primary index with a name fails here; an unnamed secondary index has already failed
        // the name check above.
        if (d.Primary() != d.name.empty())
            Fail("Only the primary index is unnamed (index '" + d.name + "')");
        if (d.fields.empty()) Fail("Index '" + d.name + "' has no fields");
        for (const std::string& f : d.fields) {
            int fi = fieldAt(f);
            if (fi < 0 || IsBlobType(def.fields[fi].type))
                Fail("Index '" + d.name + "' names a bad field '" + f + "'");
        }
    }
    if (primaries > 1) Fail("Table '" + def.name + "' has more than one primary index");

    // The result is not looked at, so a path where no file exists yet is fine.
    unlink(path.c_str());
    sql::Connection c(path, false, true);
    // Declared after the connection, so on a throw the rollback runs while the connection is still
    // open.
    sql::Transaction t(c);
    c.Exec(kSchemaSql);
    // An INTEGER PRIMARY KEY column is SQLite's row id under another name, which keeps the ids
    // unchanged when the file is rebuilt by VACUUM. It comes first, and InsertBatch relies on that
    // place.
    std::string create = "CREATE TABLE " + Quote(def.name) + "(\"_plx_rowid\" INTEGER PRIMARY KEY";
    for (const FieldDef& f : def.fields) create += ", " + Quote(f.name) + " " + SqlType(f.type);
    c.Exec(create + ")");

    sql::Statement info = c.Prepare("INSERT INTO \"_plx_table\" VALUES(?, ?)");
    info.BindText(1, "name").BindText(2, def.name).Step();
    // The kept count starts at 0 with the empty table; the insert and delete methods adjust it
    // from there.
    info.Reset().BindText(1, "count").BindInt(2, 0).Step();
    info.Reset().BindText(1, "version").BindInt(2, 1).Step();

    sql::Statement fs = c.Prepare("INSERT INTO \"_plx_fields\" VALUES(?, ?, ?, ?, ?)");
    for (size_t i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = def.fields[i];
        // The position is stored because LoadSchema sorts by it to restore the field order.
        fs.Reset().BindInt(1, int64_t(i)).BindText(2, f.name).BindText(3, FieldTypeName(f.type));
        fs.BindInt(4, f.size).BindInt(5, f.required).Step();
    }
    sql::Statement is = c.Prepare("INSERT INTO \"_plx_indexes\" VALUES(?, ?, ?, ?, ?)");
    for (size_t i = 0; i < def.indexes.size(); ++i) {
        const IndexDef& d = def.indexes[i];
        // SQLite sees a generated name, such as "_plx_index2" for the third index, and the
        // declared name is kept in the description row. The two are linked by sqlname.
        std::string sqlName = d.Primary() ? "_plx_primary" : "_plx_index" + std::to_string(i);
        std::string cols;
        for (const std::string& f : d.fields) {
            const FieldDef& fd = def.fields[size_t(fieldAt(f))];
            if (!cols.empty()) cols += ", ";
            cols += Quote(fd.name);
            // KeyExpr must add the same collation to its expressions; with another one SQLite
            // could not use this index for the comparisons and the order.
            if (d.CaseInsensitive() && fd.type == FieldType::String) cols += " COLLATE NOCASE";
        }
        c.Exec(std::string(d.Unique() ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + Quote(sqlName) +
               " ON " + Quote(def.name) + "(" + cols + ")");
        std::string list;
        // Fields are stored in their declared spelling and joined by ';', as in "Last;First", the
        // form that LoadSchema splits again.
        for (const std::string& f : d.fields)
            list += (list.empty() ? "" : ";") + def.fields[size_t(fieldAt(f))].name;
        is.Reset().BindInt(1, int64_t(i)).BindText(2, d.name).BindText(3, sqlName);
        is.BindText(4, list).BindInt(5, d.options).Step();
    }
    t.Commit();
}

int Table::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < def_.fields.size(); ++i)
        if (SameName(def_.fields[i].name, name)) return int(i);
    return -1;
}

// The current index and its key fields must change together, since the key methods use both. An
// index of -1 leaves no key fields, which means row id order.
void Table::UseIndex(int index) {
    current_ = index;
    keyFields_.clear();
    if (index >= 0)
        for (const std::string& f : def_.indexes[size_t(index)].fields)
            keyFields_.push_back(FieldIndex(f));
}

void Table::SelectIndex(std::string_view name) {
    for (size_t i = 0; i < def_.indexes.size(); ++i) {
        const IndexDef& d = def_.indexes[i];
        // An empty name asks for the primary index; if there is none, the table falls back to row
        // id order below instead of failing.
        if (name.empty() ? d.Primary() : SameName(d.name, name)) return UseIndex(int(i));
    }
    if (name.empty()) return UseIndex(-1);
    Fail("Index '" + std::string(name) + "' not found in table '" + def_.name + "'");
}

// An index with exactly the wanted fields wins over one that merely begins with them. With indexes
// (Last, First) and (Last), asking for "Last" picks the second although the first is met earlier.
// Among longer ones the first found is taken, and the field order must agree.
void Table::SelectIndexForFields(std::string_view fieldList) {
    std::vector<std::string> want = SplitFieldList(fieldList);
    if (want.empty()) return SelectIndex("");
    int prefix = -1;
    for (size_t i = 0; i < def_.indexes.size(); ++i) {
        const auto& have = def_.indexes[i].fields;
        if (have.size() < want.size()) continue;
        bool match = true;
        for (size_t k = 0; k < want.size(); ++k) match = match && SameName(have[k], want[k]);
        if (!match) continue;
        if (have.size() == want.size()) return UseIndex(int(i));
        if (prefix < 0) prefix = int(i);
    }
    if (prefix >= 0) return UseIndex(prefix);
    Fail("No index for fields '" + std::string(fieldList) + "' in table '" + def_.name + "'");
}

// A column number equal to the count of key fields stands for the row id, the last part of each
// key; KeyExpr and Range follow the same rule.
Storage Table::KeyStorage(int col) const {
    return col == int(keyFields_.size()) ? Storage::Integer
                                         : StorageOf(def_.fields[size_t(keyFields_[col])].type);
}

std::string Table::KeyExpr(int col) const {
    // Without an index this returns for column 0 already, so the look-up with current_ below is
    // not reached when it is -1.
    if (col == int(keyFields_.size())) return "rowid";
    const FieldDef& f = def_.fields[size_t(keyFields_[col])];
    std::string e = Quote(f.name);
    if (def_.indexes[size_t(current_)].CaseInsensitive() && f.type == FieldType::String)
        e += " COLLATE NOCASE";
    return e;
}

std::string Table::OrderBy(bool descending) const {
    std::string o = " ORDER BY ";
    // The loop runs one past the key fields to add the row id, which settles the order of records
    // with equal keys. For Last and First it gives: ORDER BY "Last", "First", rowid. In descending
    // order each column is reversed, so the result is the exact opposite.
    for (int col = 0; col <= int(keyFields_.size()); ++col)
        o += (col ? ", " : "") + KeyExpr(col) + (descending ? " DESC" : "");
    return o;
}

Record Table::ReadRow(const sql::Statement& s) const {
    Record r;
    r.rowId = s.Int(0);
    r.values.reserve(def_.fields.size());
    for (size_t i = 0; i < def_.fields.size(); ++i)
        r.values.push_back(s.Column(int(i) + 1, StorageOf(def_.fields[i].type)));
    return r;
}

// Appends up to limit records that equal vals in the first eq key columns and meet cond in the
// next one. For key (Last, First), eq 1 and "> ?" the text reads: "Last" IS ?1 AND "First" > ?2,
// then the order, then LIMIT ?3. The row id is compared with rowId, not with an entry of vals, so
// callers that do not reach that column pass 0.
void Table::Range(int eq, const char* cond, bool descending, const std::vector<Value>& vals,
                  int64_t rowId, int limit, std::vector<Record>& out) {
    // Callers may ask for nothing once their list is full. SQLite would take a negative LIMIT as
    // no limit at all.
    if (limit <= 0) return;
    // The statement text depends only on the shape, so each shape is prepared once.
    std::string q = select_;
    std::string where;
    int params = 0;
    for (int col = 0; col < eq; ++col)
        where += (where.empty() ? "" : " AND ") + KeyExpr(col) + " IS ?" + std::to_string(++params);
    // A condition such as "IS NULL" has no parameter, so it must neither take a number nor be
    // bound.
    bool bindsValue = cond && std::string_view(cond).find('?') != std::string_view::npos;
    if (cond) {
        where += (where.empty() ? "" : " AND ") + KeyExpr(eq) + " " + cond;
        if (bindsValue) where += std::to_string(++params);
    }
    if (!where.empty()) q += " WHERE " + where;
    q += OrderBy(descending) + " LIMIT ?" + std::to_string(++params);

    sql::Statement& s = c_->Cached(q);
    int p = 0;
    auto bindCol = [&](int col) {
        if (col == int(keyFields_.size()))
            s.BindInt(++p, rowId);
        else
            s.Bind(++p, vals[size_t(col)], KeyStorage(col));
    };
    // Values are bound in the order in which their numbers were given out above; a change to one
    // part needs the same change in the other.
    for (int col = 0; col < eq; ++col) bindCol(col);
    if (bindsValue) bindCol(eq);
    s.BindInt(++p, limit);
    while (s.Step()) out.push_back(ReadRow(s));
    // Ends the read; a statement left in mid-run would keep its lock on the file and hinder other
    // programs' writes.
    s.Reset();
}

std::vector<Record> Table::First(int n) {
    std::vector<Record> out;
    Range(0, nullptr, false, {}, 0, n, out);
    return out;
}

// The last record comes first in the result, since the range is read in descending order.
std::vector<Record> Table::Last(int n) {
    std::vector<Record> out;
    Range(0, nullptr, true, {}, 0, n, out);
    return out;
}

// The smallest value a key column holds that is not null, so that "not null" is a range the
// index starts from (SQLite scans for IS NOT NULL). Numbers sort before text: -infinity
// bounds a numeric column, the empty string a text column.
Value Table::Lowest(int col) const {
    if (KeyStorage(col) == Storage::Text) return std::string();
    // This serves integer columns too: Bind passes a double unchanged, and SQLite compares
    // integers and reals by value.
    return -std::numeric_limits<double>::infinity();
}

// The records after a position are, in order, those that share the key up to column L and
// lie beyond it in column L, for L from the row id back to the first key column. Nulls sort
// first, so "beyond a null" is "not null", and before a value come the smaller values and
// then the nulls.
std::vector<Record> Table::Next(const Record& from, int n) {
    std::vector<Value> key = KeyOf(from);
    std::vector<Record> out;
    // From (Smith, Ann) with row id 7 it takes records with the same names and a higher row id,
    // then Smith with a first name after Ann, then last names after Smith. Each round asks only
    // for the number still lacking.
    for (int col = int(key.size()); col >= 0 && int(out.size()) < n; --col) {
        if (col < int(key.size()) && IsNull(key[size_t(col)])) {
            std::vector<Value> bound = key;
            // Changed in a copy, because later rounds still compare with the original key.
            bound[size_t(col)] = Lowest(col);
            Range(col, ">= ?", false, bound, 0, n - int(out.size()), out);
        } else {
            Range(col, "> ?", false, key, from.rowId, n - int(out.size()), out);
        }
    }
    return out;
}

// Works as Next does but backwards, so the nearest earlier record comes first in the result.
std::vector<Record> Table::Prior(const Record& from, int n) {
    std::vector<Value> key = KeyOf(from);
    std::vector<Record> out;
    for (int col = int(key.size()); col >= 0 && int(out.size()) < n; --col) {
        // Nulls sort first, so within this column nothing comes before one and the search moves to
        // the column on its left.
        if (col < int(key.size()) && IsNull(key[size_t(col)])) continue;
        Range(col, "< ?", true, key, from.rowId, n - int(out.size()), out);
        // "< ?" is not true for a null, so the nulls need a query of their own, after the smaller
        // values. The row id is never null and is left out.
        if (col < int(key.size())) Range(col, "IS NULL", true, key, 0, n - int(out.size()), out);
    }
    return out;
}

// The key may give fewer values than the index has columns, and the first matching record in index
// order is returned. An empty key finds the first record of the table in any mode. If nothing
// qualifies, the result is empty.
std::optional<Record> Table::Seek(std::span<const Value> key, SeekMode mode) {
    if (key.size() > keyFields_.size())
        Fail("Too many key values for the index of table '" + def_.name + "'");
    std::vector<Value> vals(key.begin(), key.end());
    std::vector<Record> out;
    int m = int(vals.size());
    if (mode == SeekMode::Exact || m == 0) {
        Range(m, nullptr, false, vals, 0, 1, out);
    } else {
        // The first record at or after the key: in the group sharing the first m - 1 values,
        // else beyond them column by column.
        for (int col = m - 1; col >= 0 && out.empty(); --col) {
            // For the key (Smith, Ann) the first round looks for Smith with a first name at or
            // after Ann. If there is none, the second looks for a last name after Smith, with a
            // strict comparison since Smith itself is used up.
            if (!IsNull(vals[size_t(col)])) {
                Range(col, col == m - 1 ? ">= ?" : "> ?", false, vals, 0, 1, out);
            } else if (col == m - 1) {
                Range(col, nullptr, false, vals, 0, 1, out); // at or after null: the whole group
            } else {
                // Something beyond a null in an earlier column means any value there, so the
                // search starts from the lowest one, as in Next.
                std::vector<Value> bound = vals;
                bound[size_t(col)] = Lowest(col);
                Range(col, ">= ?", false, bound, 0, 1, out);
            }
        }
    }
    if (out.empty()) return std::nullopt;
    return std::move(out.front());
}

std::optional<Record> Table::Fetch(int64_t rowId) {
    // Looks up by row id alone, so the current index plays no part.
    sql::Statement& s = c_->Cached(select_ + " WHERE rowid = ?1");
    s.BindInt(1, rowId);
    std::optional<Record> r;
    if (s.Step()) r = ReadRow(s);
    s.Reset();
    return r;
}

// Maps the first key column to a number for ApproxPosition; later columns are ignored, so records
// that differ only there get the same value. A null gives 0.
double Table::KeyScale(const Record& r) const {
    if (keyFields_.empty()) return double(r.rowId);
    const Value& v = r.values[size_t(keyFields_[0])];
    if (auto* i = std::get_if<int64_t>(&v)) return double(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    // Text: its first bytes as a fraction, upper-cased where the index ignores case.
    const std::string* s = std::get_if<std::string>(&v);
    bool fold = def_.indexes[size_t(current_)].CaseInsensitive();
    double x = 0, unit = 1;
    // Six bytes make 48 bits, which a double holds exactly. "AB" gives 65/256 + 66/65536, about
    // 0.2549; texts that agree in these bytes get the same number.
    for (size_t k = 0; s && k < 6 && k < s->size(); ++k) {
        unsigned char c = (unsigned char)(*s)[k];
        if (fold && c >= 'a' && c <= 'z') c -= 32;
        unit /= 256;
        x += c * unit;
    }
    return x;
}

// Estimates where a record lies between the first (0) and the last (1) by comparing key values,
// without counting rows. Unevenly spread keys therefore give uneven steps.
double Table::ApproxPosition(const Record& r) {
    std::vector<Record> first = First(1), last = Last(1);
    if (first.empty() || first.front().rowId == last.front().rowId) return 0;
    if (r.rowId == last.front().rowId) return 1;
    std::vector<Value> key = KeyOf(r);
    if (!key.empty() && IsNull(key[0])) return 0; // nulls come first
    if (!keyFields_.empty() && IsNull(KeyOf(first.front())[0])) {
        // The scale starts at the first record with a key.
        std::vector<Value> low = {Lowest(0)};
        // Range appends to its list, so the old first record has to go before the new one is read.
        first.clear();
        Range(0, ">= ?", false, low, 0, 1, first);
        if (first.empty()) return 0;
    }
    double lo = KeyScale(first.front()), hi = KeyScale(last.front()), x = KeyScale(r);
    // When both ends map to the same number there is no scale, and the division below would be by
    // zero.
    if (!(hi > lo)) return 0;
    // With ends 10 and 30 a key of 15 gives 5/20 = 0.25. Clamping covers a record whose key lies
    // outside the present ends.
    return std::clamp((x - lo) / (hi - lo), 0.0, 1.0);
}

std::vector<Value> Table::KeyOf(const Record& r) const {
    std::vector<Value> key;
    for (int f : keyFields_)
        key.push_back(size_t(f) < r.values.size() ? r.values[size_t(f)] : Value{});
    return key;
}

// Each writing method calls this first, before it validates values or starts a transaction.
void Table::CheckWritable() const {
    if (readOnly_) Fail("Table '" + def_.name + "' is open read-only");
}

// Checks the values against the fields and converts numbers in place, so the callers bind, and
// Insert and Update return, the converted values.
void Table::Validate(std::vector<Value>& values) const {
    if (values.size() != def_.fields.size())
        Fail("Table '" + def_.name + "' takes " + std::to_string(def_.fields.size()) + " values");
    for (size_t i = 0; i < values.size(); ++i) {
        const FieldDef& f = def_.fields[i];
        Value& v = values[i];
        if (IsNull(v)) {
            if (f.required) throw EDatabaseError("Field '" + f.name + "' must have a value");
            continue;
        }
        bool ok = false;
        switch (StorageOf(f.type)) {
        case Storage::Integer:
            // A whole double such as 3.0 becomes the integer 3, while 2.5 stays a double and is
            // refused below. The bound lies under 2^63, about 9.22e18, so the cast cannot
            // overflow.
            if (auto* d = std::get_if<double>(&v);
                d && std::nearbyint(*d) == *d && std::fabs(*d) < 9.2e18)
                v = int64_t(*d);
            if (auto* n = std::get_if<int64_t>(&v)) {
                // A field of another type with integer storage takes the full 64-bit range.
                ok = f.type == FieldType::Smallint  ? *n >= -32768 && *n <= 32767
                     : f.type == FieldType::Boolean ? *n == 0 || *n == 1
                     : f.type == FieldType::Integer ? *n >= INT32_MIN && *n <= INT32_MAX
                                                    : true;
            }
            break;
        case Storage::Real:
            if (auto* n = std::get_if<int64_t>(&v)) v = double(*n);
            // Only finite numbers pass: SQLite would store a NaN as NULL, and minus infinity
            // serves as the lower bound in Lowest.
            ok = std::holds_alternative<double>(v) && std::isfinite(std::get<double>(v));
            break;
        case Storage::Text:
        case Storage::Bytes:
            // The declared size limits the bytes of a string field; other text and byte fields
            // have no limit here.
            ok = std::holds_alternative<std::string>(v) &&
                 (f.type != FieldType::String || std::get<std::string>(v).size() <= size_t(f.size));
            break;
        }
        if (!ok) throw EDatabaseError("Invalid value for field '" + f.name + "'");
    }
}

Record Table::Insert(std::vector<Value> values) {
    CheckWritable();
    Validate(values);
    std::string q = "INSERT INTO " + Quote(def_.name) + "(";
    std::string params;
    for (size_t i = 0; i < def_.fields.size(); ++i) {
        q += (i ? ", " : "") + Quote(def_.fields[i].name);
        params += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    q += ") VALUES(" + params + ")";
    // The row and the kept count change in one transaction, so a failure in either leaves both as
    // they were.
    sql::Transaction t(*c_);
    sql::Statement& s = c_->Cached(q);
    for (size_t i = 0; i < values.size(); ++i)
        s.Bind(int(i) + 1, values[i], StorageOf(def_.fields[i].type));
    s.Step();
    s.Reset();
    Record r{c_->LastRowId(), std::move(values)};
    // The file's own number is increased, not overwritten with count_, so records added by other
    // programs stay counted.
    c_->Cached("UPDATE \"_plx_table\" SET value = value + 1 WHERE key = 'count'").Step();
    t.Commit();
    // Done after the commit, so a failed insert leaves the count alone. The step is needed because
    // this connection's own commits do not change data_version, and RecordCount would not read the
    // file again.
    ++count_;
    return r;
}

// Takes rows from the callback until it returns false and stores them in one transaction, so one
// invalid row or key violation drops the whole batch. The callback must not write through this
// table: SQLite does not allow a second BEGIN inside an open transaction.
int64_t Table::InsertBatch(const std::function<bool(std::vector<Value>&)>& next) {
    CheckWritable();
    // Values go in by position, in the column order that Create lays down; the leading NULL lets
    // SQLite choose the row id.
    std::string q = "INSERT INTO " + Quote(def_.name) + " VALUES(NULL";
    for (size_t i = 0; i < def_.fields.size(); ++i) q += ", ?";
    q += ")";
    sql::Transaction t(*c_);
    sql::Statement& s = c_->Cached(q);
    std::vector<Value> row;
    int64_t n = 0;
    // Each round starts with all fields null, so the callback sets just those that have a value
    // and nothing carries over from the row before. What it leaves in the row when it returns
    // false is not stored.
    while (row.assign(def_.fields.size(), Value{}), next(row)) {
        Validate(row);
        s.Reset();
        for (size_t i = 0; i < row.size(); ++i)
            s.Bind(int(i) + 1, row[i], StorageOf(def_.fields[i].type));
        s.Step();
        ++n;
    }
    s.Reset();
    // The count is raised once for the whole batch instead of once per row.
    sql::Statement& u =
        c_->Cached("UPDATE \"_plx_table\" SET value = value + ?1 WHERE key = 'count'");
    u.BindInt(1, n).Step();
    t.Commit();
    count_ += n;
    return n;
}

Record Table::Update(int64_t rowId, std::vector<Value> values) {
    CheckWritable();
    Validate(values);
    std::string q = "UPDATE " + Quote(def_.name) + " SET ";
    for (size_t i = 0; i < def_.fields.size(); ++i)
        q += (i ? ", " : "") + Quote(def_.fields[i].name) + " = ?" + std::to_string(i + 1);
    // The row id takes the number after the fields: with three fields it is ?4.
    q += " WHERE rowid = ?" + std::to_string(def_.fields.size() + 1);
    sql::Transaction t(*c_);
    sql::Statement& s = c_->Cached(q);
    for (size_t i = 0; i < values.size(); ++i)
        s.Bind(int(i) + 1, values[i], StorageOf(def_.fields[i].type));
    s.BindInt(int(values.size()) + 1, rowId);
    s.Step();
    s.Reset();
    // An update that matches no row is no error to SQLite, so the number of changed rows is
    // checked. The throw comes before the commit, and the transaction rolls back.
    if (sqlite3_changes(c_->Handle()) != 1) Fail("Record not found in table '" + def_.name + "'");
    t.Commit();
    return {rowId, std::move(values)};
}

void Table::Delete(int64_t rowId) {
    CheckWritable();
    sql::Transaction t(*c_);
    sql::Statement& s = c_->Cached("DELETE FROM " + Quote(def_.name) + " WHERE rowid = ?1");
    s.BindInt(1, rowId);
    s.Step();
    s.Reset();
    // This must come before the count is updated, because that statement changes a row as well and
    // would replace the number read here.
    if (sqlite3_changes(c_->Handle()) != 1) Fail("Record not found in table '" + def_.name + "'");
    c_->Cached("UPDATE \"_plx_table\" SET value = value - 1 WHERE key = 'count'").Step();
    t.Commit();
    --count_;
}

ScanCounters Table::Counters() const {
    return c_->Counters();
}

int64_t Table::RecordCount() {
    // data_version changes only when another connection commits: then the kept count is
    // read again (one primary-key look-up).
    sql::Statement& v = c_->Cached("PRAGMA data_version");
    int64_t version = v.Step() ? v.Int(0) : 0;
    v.Reset();
    // Changes made through this table do not alter the version, so the insert and delete methods
    // adjust count_ themselves.
    if (version != dataVersion_) {
        dataVersion_ = version;
        sql::Statement& s = c_->Cached("SELECT value FROM \"_plx_table\" WHERE key = 'count'");
        // If the file keeps no count, there is no row and the number held in memory stays in use.
        if (s.Step()) count_ = s.Int(0);
        s.Reset();
    }
    return count_;
}

} // namespace dbe
