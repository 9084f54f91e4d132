/*
 * Connects the dataset classes to the engine: a table opens one engine table, and its reads,
 * posts, deletes and key searches are forwarded to that object. The engine table exists only
 * between InternalOpen and InternalClose, so the forwarding methods need an open table. A key
 * search runs in two steps: values are first put in the key buffer in key mode, then Search
 * collects them, leaves that mode and seeks. Blob streams work on their own copy of a field's
 * bytes and hand it back when destroyed. InitDBTables must run before the global Session is used.
 */
#include "platform/db/DBTables.h"
#include "platform/db/engine/Aliases.h"
#include "platform/db/engine/Table.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace {

// Being noreturn lets a function such as IndexFields end in this call without a return value after
// it.
[[noreturn]] void DatabaseError(const String& msg) {
    throw EDatabaseError(msg);
}

constexpr const char* kOpen = "Cannot perform this operation on an open dataset";

// stat follows symbolic links, so a link to a directory counts as one; a path that cannot be
// examined gives false.
bool IsDirectory(const String& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Translates the engine's option bits into the component set. A primary index is reported as
// unique too: the primary bit alone gives both ixPrimary and ixUnique.
TIndexOptions OptionsOf(unsigned o) {
    TIndexOptions s;
    if (o & dbe::ixPrimary) s += ixPrimary;
    if (o & (dbe::ixPrimary | dbe::ixUnique)) s += ixUnique;
    if (o & dbe::ixCaseInsensitive) s += ixCaseInsensitive;
    return s;
}

} // namespace

String DatabaseDirectory(const String& DatabaseName) {
    // The aliases are loaded again on each call, so a changed alias file takes effect at the next
    // open or listing.
    dbe::AliasList aliases = dbe::AliasList::Load();
    if (auto dir = aliases.Find(DatabaseName)) return *dir;
    // Aliases are tried first, so a path is considered only when no alias has that name. A
    // relative path is not accepted and ends in the unknown alias error below.
    if (!DatabaseName.empty() && DatabaseName[0] == '/' && IsDirectory(DatabaseName))
        return DatabaseName;
    return aliases.Directory(DatabaseName); // raises for an unknown alias
}

void TDBDataSet::SetDatabaseName(const String& Value) {
    if (Active()) DatabaseError(kOpen);
    FDatabaseName = Value;
}

// --- TIndexDefs -----------------------------------------------------------------------------

TIndexDef* TIndexDefs::Items(int Index) const {
    if (Index < 0 || size_t(Index) >= FItems.size())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FItems[size_t(Index)].get();
}

int TIndexDefs::IndexOf(const String& Name) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (dbe::SameName(FItems[i]->Name(), Name)) return int(i);
    return -1;
}

void TIndexDefs::Add(const String& Name, const String& Fields, TIndexOptions Options) {
    FItems.push_back(std::make_unique<TIndexDef>(Name, Fields, Options));
}

void TIndexDefs::Update() {
    // An open table answers from its live engine table. A closed one is opened just for this call,
    // with the read-only argument true, and released when t goes out of scope.
    if (FTable->FTable) return FTable->FillIndexDefs(*FTable->FTable);
    auto t = dbe::Table::Open(DatabaseDirectory(FTable->DatabaseName()), FTable->FTableName, true);
    FTable->FillIndexDefs(*t);
}

// --- TTable ---------------------------------------------------------------------------------

TTable::TTable(TComponent* AOwner)
    : TDBDataSet(AOwner), FIndexDefs(std::make_unique<TIndexDefs>(this)) {}

// Closing has to happen here: once this destructor has finished, a virtual call no longer reaches
// TTable::InternalClose. The destroying state is set first, so that it is already visible while
// Close runs.
TTable::~TTable() {
    if (Active()) {
        SetComponentStateItem(csDestroying, true);
        Close();
    }
}

void TTable::CheckInactive() const {
    if (Active()) DatabaseError(kOpen);
}

void TTable::SetTableName(const String& Value) {
    CheckInactive();
    FTableName = Value;
}

void TTable::SetReadOnly(bool Value) {
    CheckInactive();
    FReadOnly = Value;
}

// False on a closed table as well. The engine table can be read-only by itself even when the
// ReadOnly property is false, so both are asked.
bool TTable::GetCanModify() const {
    return !FReadOnly && FTable && !FTable->ReadOnly();
}

void TTable::FillIndexDefs(const dbe::Table& t) {
    FIndexDefs->Clear();
    for (const dbe::IndexDef& d : t.Indexes())
        FIndexDefs->Add(d.name, d.FieldList(), OptionsOf(d.options));
}

void TTable::InternalOpen() {
    if (FTableName.empty()) DatabaseError("Missing TableName property");
    // The engine table stays in a local until the index is selected and the definitions are
    // filled. If one of these steps raises, t closes it and FTable remains null.
    std::unique_ptr<dbe::Table> t =
        dbe::Table::Open(DatabaseDirectory(DatabaseName()), FTableName, FReadOnly);
    // Field names win over an index name. The setters clear one when they store the other, so at
    // most one of the two is filled.
    if (!FIndexFieldNames.empty())
        t->SelectIndexForFields(FIndexFieldNames);
    else
        t->SelectIndex(FIndexName);
    FieldDefs() = t->Fields();
    FillIndexDefs(*t);
    FTable = std::move(t);
}

void TTable::InternalClose() {
    FTable.reset();
}

std::vector<dbe::Record> TTable::GetFirst(int n) {
    return FTable->First(n);
}
std::vector<dbe::Record> TTable::GetLast(int n) {
    return FTable->Last(n);
}
std::vector<dbe::Record> TTable::GetNext(const dbe::Record& from, int n) {
    return FTable->Next(from, n);
}
std::vector<dbe::Record> TTable::GetPrior(const dbe::Record& from, int n) {
    return FTable->Prior(from, n);
}
std::optional<dbe::Record> TTable::GetBookmarked(const dbe::Bookmark& b) {
    return FTable->GotoBookmark(b);
}
dbe::Bookmark TTable::BookmarkOf(const dbe::Record& r) {
    return FTable->GetBookmark(r);
}

// An insert passes only the values, since the row has no id yet; an update finds its row by rowId.
// The engine's resulting record is returned to the caller.
dbe::Record TTable::InternalPost(const dbe::Record& r, bool Inserting) {
    return Inserting ? FTable->Insert(r.values) : FTable->Update(r.rowId, r.values);
}

void TTable::InternalDelete(const dbe::Record& r) {
    FTable->Delete(r.rowId);
}

Longint TTable::GetRecordCount() {
    // The engine counts in 64 bits, so the count is capped: 3,000,000,000 rows are reported as
    // 2,147,483,647 rather than wrapping to a negative number.
    return Longint(std::min<int64_t>(FTable->RecordCount(), INT32_MAX));
}

// --- index selection

void TTable::SwitchIndex(int oldIndex) {
    // Same order: nothing moves. Else the window is rebuilt around the current record.
    if (FTable->CurrentIndex() == oldIndex) return;
    Resync();
    DataEvent(deDataSetChange);
}

void TTable::SetIndexName(const String& Value) {
    if (Active()) {
        CheckBrowseMode();
        // The old index must be read before the selection, because SwitchIndex compares it with
        // the new one to decide whether the window needs rebuilding.
        int old = FTable->CurrentIndex();
        FTable->SelectIndex(Value); // an unknown name raises here, nothing changed
        FIndexName = Value;
        FIndexFieldNames.clear();
        SwitchIndex(old);
        return;
    }
    // On a closed table the name is only stored. It is not checked until InternalOpen selects it,
    // so a wrong name raises there.
    FIndexName = Value;
    FIndexFieldNames.clear();
}

void TTable::SetIndexFieldNames(const String& Value) {
    if (Active()) {
        CheckBrowseMode();
        int old = FTable->CurrentIndex();
        // Selection comes before the two assignments, so if it raises, the properties still
        // describe the previous order.
        FTable->SelectIndexForFields(Value);
        FIndexFieldNames = Value;
        FIndexName.clear();
        SwitchIndex(old);
        return;
    }
    FIndexFieldNames = Value;
    FIndexName.clear();
}

Integer TTable::IndexFieldCount() const {
    return FTable ? Integer(FTable->KeyFields().size()) : Integer(0);
}

TField* TTable::IndexFields(int Index) const {
    // A closed table has a field count of 0, so each index is refused here before FTable is
    // dereferenced below.
    if (Index < 0 || Index >= IndexFieldCount())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    // The key holds engine field numbers, not positions in the dataset's field list, so the
    // matching TField is searched by FieldNo. The dataset may have no field object for that
    // number, which raises.
    int no = FTable->KeyFields()[size_t(Index)];
    for (int i = 0; i < FieldCount(); ++i)
        if (Fields(i)->FieldNo() == no) return Fields(i);
    DatabaseError("Field '" + FTable->Fields()[size_t(no)].name + "' not found");
}

// --- key searches

std::vector<dbe::Value> TTable::KeyValues() const {
    // The leading key fields that were given a value; none given searches on all of them.
    const std::vector<int>& key = FTable->KeyFields();
    std::vector<dbe::Value> vals;
    for (int f : key) {
        // Only an unbroken run from the first key field is usable. With key A;B;C and values given
        // for A and C, the search uses A alone.
        if (!KeyAssigned()[size_t(f)]) break;
        vals.push_back(KeyBuffer().values[size_t(f)]);
    }
    if (vals.empty())
        for (size_t i = 0; i < key.size(); ++i) vals.emplace_back();
    return vals;
}

bool TTable::Search(dbe::SeekMode Mode) {
    CheckActive();
    std::vector<dbe::Value> key;
    // The values must be taken before CheckBrowseMode, which ends key mode. Outside key mode the
    // key stays empty and is passed to Seek that way.
    if (State() == dsSetKey) key = KeyValues();
    CheckBrowseMode(); // leaves key mode
    if (FTable->KeyFields().empty()) DatabaseError("The table '" + FTableName + "' has no index");
    std::optional<dbe::Record> r = FTable->Seek(key, Mode);
    if (!r) return false;
    PositionOn(*r);
    return true;
}

void TTable::SetKey() {
    CheckActive();
    EnterKeyMode(true, false);
}

void TTable::EditKey() {
    CheckActive();
    EnterKeyMode(false, false);
}

bool TTable::GotoKey() {
    return Search(dbe::SeekMode::Exact);
}

void TTable::GotoNearest() {
    // A failed nearest seek means that no record lies at or after the key, so the table goes to
    // its end.
    if (!Search(dbe::SeekMode::Nearest)) Last();
}

void TTable::SetKeyValues(const std::vector<String>& KeyValues) {
    CheckActive();
    CheckBrowseMode();
    // Checked before key mode is entered, so this error needs no cleanup. Fewer values than key
    // fields are accepted and search on the leading part.
    if (KeyValues.size() > size_t(IndexFieldCount()))
        DatabaseError("Too many key values for the index of table '" + FTableName + "'");
    EnterKeyMode(true, true);
    try {
        for (size_t i = 0; i < KeyValues.size(); ++i)
            IndexFields(int(i))->SetAsString(KeyValues[i]);
    } catch (...) {
        // A text that its field cannot convert must not leave the table in key mode; the error
        // then goes on to the caller.
        LeaveKeyMode();
        throw;
    }
}

bool TTable::FindKey(const std::vector<String>& KeyValues) {
    SetKeyValues(KeyValues);
    return GotoKey();
}

void TTable::FindNearest(const std::vector<String>& KeyValues) {
    SetKeyValues(KeyValues);
    GotoNearest();
}

// --- TBlobStream ----------------------------------------------------------------------------

TBlobStream::TBlobStream(TBlobField* Field, TBlobStreamMode Mode) : FField(Field), FMode(Mode) {
    if (!Field) DatabaseError("A blob stream needs a field");
    if (Mode != bmRead) {
        TDataSet* ds = Field->DataSet();
        if (!ds || (ds->State() != dsEdit && ds->State() != dsInsert))
            DatabaseError("Dataset not in edit or insert mode");
        if (Field->ReadOnly())
            DatabaseError("Field '" + Field->DisplayName() + "' cannot be modified");
    }
    if (Mode != bmWrite) FData = Field->Bytes();
    // A bmWrite stream counts as modified from the start, so freeing it without writing still
    // empties the field. A bmReadWrite stream writes back only after Write or Truncate.
    FModified = Mode == bmWrite;
}

// The field is used here, so it must outlive a writing stream. Exceptions are caught because one
// leaving a destructor would end the program.
TBlobStream::~TBlobStream() {
    if (FMode == bmRead || !FModified) return;
    try {
        FField->SetBytes(FData);
    } catch (const Exception&) {
        // The state was checked when the stream was made; a dataset closed since then simply
        // does not take the bytes.
    }
}

Longint TBlobStream::Read(void* Buffer, Longint Count) {
    if (Count <= 0 || FPosition >= Longint(FData.size())) return 0;
    // With 10 bytes, position 7 and Count 5, this gives 3. The check above has ruled out a
    // position at or past the end, so n is positive.
    Longint n = std::min(Count, Size() - FPosition);
    std::memcpy(Buffer, FData.data() + FPosition, size_t(n));
    FPosition += n;
    return n;
}

Longint TBlobStream::Write(const void* Buffer, Longint Count) {
    if (FMode == bmRead) DatabaseError("Cannot write to a blob stream opened for reading");
    if (Count <= 0) return 0;
    // Added as size_t, since the sum of two Longints could overflow. After a seek to 6 in a 4-byte
    // blob, writing 3 bytes makes end 9, and the resize also covers the gap.
    size_t end = size_t(FPosition) + size_t(Count);
    if (end > size_t(INT32_MAX)) DatabaseError("Blob too large");
    if (FData.size() < end) FData.resize(end);
    std::memcpy(FData.data() + FPosition, Buffer, size_t(Count));
    FPosition = Longint(end);
    FModified = true;
    return Count;
}

Longint TBlobStream::Seek(Longint Offset, TSeekOrigin Origin) {
    int64_t base = Origin == soFromCurrent ? FPosition : Origin == soFromEnd ? Size() : 0;
    // The 64-bit sum lets a result outside the Longint range be detected. The position is assigned
    // only after the check, so a refused seek leaves it alone.
    int64_t pos = base + Offset;
    if (pos < 0 || pos > INT32_MAX) throw EFilerError("Stream seek error");
    FPosition = Longint(pos);
    return FPosition;
}

void TBlobStream::Truncate() {
    if (FMode == bmRead) DatabaseError("Cannot write to a blob stream opened for reading");
    // Cuts at the current position and never grows the data. The stream is marked modified even
    // when nothing was cut.
    if (size_t(FPosition) < FData.size()) FData.resize(size_t(FPosition));
    FModified = true;
}

// --- TSession -------------------------------------------------------------------------------

void TSession::GetAliasNames(TStrings* List) {
    // Cleared before the aliases are loaded, so if loading raises, the list is left empty.
    List->Clear();
    for (const std::string& n : dbe::GetAliasNames()) List->Add(n);
}

void TSession::GetTableNames(const String& DatabaseName, const String& Pattern, bool Extensions,
                             bool SystemTables, TStrings* List) {
    List->Clear();
    std::vector<std::string> names = dbe::ListTables(DatabaseDirectory(DatabaseName),
                                                     Pattern.empty() ? "*" : Pattern, Extensions);
    for (const std::string& n : names) List->Add(n);
}

TSession* Session = nullptr;

namespace {
std::unique_ptr<TSession> g_session;
} // namespace

void InitDBTables() {
    // Runs on each call, while the flag and the pointer test below keep the registrations and the
    // session from being made twice.
    RegisterDBClasses();
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterClass<TDBDataSet>().Str("DatabaseName", &TDBDataSet::DatabaseName,
                                        &TDBDataSet::SetDatabaseName);
        RegisterClass<TTable>()
            .Str("TableName", &TTable::TableName, &TTable::SetTableName)
            .Boolean("ReadOnly", &TTable::ReadOnly, &TTable::SetReadOnly)
            .Str("IndexName", &TTable::IndexName, &TTable::SetIndexName)
            .Str("IndexFieldNames", &TTable::IndexFieldNames, &TTable::SetIndexFieldNames);
        RegisterClass<TSession>();
    }
    if (!g_session) {
        g_session = std::make_unique<TSession>(nullptr);
        // Session only borrows the object; g_session owns it, so callers must not delete it.
        Session = g_session.get();
    }
}
