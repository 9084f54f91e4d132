// DBTables: tables of the engine, their index definitions, blob streams and the session.
//
//   TDBDataSet  a dataset of a database (DatabaseName: an alias, or a directory path)
//   TTable      one table file of that database, in the order of one of its indexes
//   TIndexDefs  the table's indexes (name, fields, options)
//   TBlobStream the bytes of a blob field of the active record, read or written
//   TSession    the alias and table lists; the default `Session` is made by InitDBTables
//
// A table reads only the records its window holds, through the engine's key ranges: opening,
// a page move, either end, a key search and a bookmark cost the same on a million rows as on
// fifty. Every value reaches the engine as a value, never as text of a statement.
#pragma once
#include "platform/db/DB.h"

#include <memory>

namespace dbe {
class Table;
}

// The directory a database name stands for: an alias of the alias file, else an existing
// directory given by its absolute path. Anything else raises EDBEngineError.
String DatabaseDirectory(const String& DatabaseName);

class TDBDataSet : public TDataSet {
    PLX_CLASS(TDBDataSet, TDataSet)
    explicit TDBDataSet(TComponent* AOwner) : TDataSet(AOwner) {}
    const String& DatabaseName() const { return FDatabaseName; }
    // Refused while the dataset is open.
    void SetDatabaseName(const String& Value);

  private:
    String FDatabaseName;
};

// --- index definitions ----------------------------------------------------------------------

enum TIndexOption { ixPrimary, ixUnique, ixDescending, ixNonMaintained, ixCaseInsensitive };
using TIndexOptions = Set<TIndexOption>;

class TIndexDef : public TObject {
    PLX_CLASS(TIndexDef, TObject)
    TIndexDef(const String& Name, const String& Fields, TIndexOptions Options)
        : FName(Name), FFields(Fields), FOptions(Options) {}
    const String& Name() const { return FName; }
    // "LastName;FirstName"
    const String& Fields() const { return FFields; }
    TIndexOptions Options() const { return FOptions; }

  private:
    String FName, FFields;
    TIndexOptions FOptions;
};

class TTable;

class TIndexDefs : public TObject {
    PLX_CLASS(TIndexDefs, TObject)
    explicit TIndexDefs(TTable* Table) : FTable(Table) {}
    Integer Count() const { return Integer(FItems.size()); }
    // Raises EListError for an index out of range.
    TIndexDef* Items(int Index) const;
    // Reads the table's indexes again (from its file when the table is closed).
    void Update();
    // -1 when no index has that name (case ignored).
    int IndexOf(const String& Name) const;
    void Clear() { FItems.clear(); }
    void Add(const String& Name, const String& Fields, TIndexOptions Options);

  private:
    TTable* FTable;
    std::vector<std::unique_ptr<TIndexDef>> FItems;
};

// --- TTable ---------------------------------------------------------------------------------

class TTable : public TDBDataSet {
    PLX_CLASS(TTable, TDBDataSet)
    explicit TTable(TComponent* AOwner);
    ~TTable() override;

    const String& TableName() const { return FTableName; }
    void SetTableName(const String& Value); // refused while open
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value); // refused while open

    // The index in use by name: empty for the primary index and when the order was chosen by
    // IndexFieldNames. Writing it brings an open table to browse mode and switches the order,
    // keeping the current record; an unknown name raises and changes nothing.
    String IndexName() const { return FIndexFieldNames.empty() ? FIndexName : String(); }
    void SetIndexName(const String& Value);
    // The order by field names ("LastName;FirstName"): the first index that begins with them.
    const String& IndexFieldNames() const { return FIndexFieldNames; }
    void SetIndexFieldNames(const String& Value);
    TIndexDefs* IndexDefs() const { return FIndexDefs.get(); }
    // The fields of the index in use (0 while closed).
    Integer IndexFieldCount() const;
    TField* IndexFields(int Index) const;

    // Searches the index in use for the record whose key starts with the values (texts
    // converted by the key fields; a text a field cannot take raises EDatabaseError). True
    // when found: the table stands on it. False leaves the current record.
    bool FindKey(const std::vector<String>& KeyValues);
    // Stands on the first record at or after the values (the last record when none is).
    void FindNearest(const std::vector<String>& KeyValues);
    // Key mode: the key fields take the values to search for; GotoKey or GotoNearest searches.
    void SetKey();
    void EditKey();
    bool GotoKey();
    void GotoNearest();

    // The engine's table while open (nil when closed).
    dbe::Table* Handle() const { return FTable.get(); }

  protected:
    void InternalOpen() override;
    void InternalClose() override;
    std::vector<dbe::Record> GetFirst(int n) override;
    std::vector<dbe::Record> GetLast(int n) override;
    std::vector<dbe::Record> GetNext(const dbe::Record& from, int n) override;
    std::vector<dbe::Record> GetPrior(const dbe::Record& from, int n) override;
    std::optional<dbe::Record> GetBookmarked(const dbe::Bookmark& b) override;
    dbe::Bookmark BookmarkOf(const dbe::Record& r) override;
    dbe::Record InternalPost(const dbe::Record& r, bool Inserting) override;
    void InternalDelete(const dbe::Record& r) override;
    Longint GetRecordCount() override;
    bool GetCanModify() const override;

  private:
    friend class TIndexDefs;
    void CheckInactive() const;
    // Puts the table in key mode with the first index fields set from the texts.
    void SetKeyValues(const std::vector<String>& KeyValues);
    void ApplyIndex();
    void SwitchIndex(int oldIndex);
    void FillIndexDefs(const dbe::Table& t);
    std::vector<dbe::Value> KeyValues() const;
    bool Search(dbe::SeekMode Mode);

    String FTableName;
    bool FReadOnly = false;
    String FIndexName;
    String FIndexFieldNames;
    std::unique_ptr<TIndexDefs> FIndexDefs;
    std::unique_ptr<dbe::Table> FTable;
};

// --- TBlobStream ----------------------------------------------------------------------------

enum TBlobStreamMode { bmRead, bmWrite, bmReadWrite };

// The bytes of a blob field in the active record of its dataset, taken when the stream is
// made, as a TStream (so that TStrings, TBitmap and CopyFrom read it like any stream). A writing
// stream needs the dataset in edit or insert state and puts the bytes back into the field when
// it is freed (bmWrite starts empty). Writing to a reading stream raises EDatabaseError; a seek
// before the start raises EFilerError, a seek past the end is allowed and reads nothing.
class TBlobStream : public TStream {
    PLX_CLASS(TBlobStream, TStream)
    TBlobStream(TBlobField* Field, TBlobStreamMode Mode);
    ~TBlobStream() override;

    Longint Read(void* Buffer, Longint Count) override;
    Longint Write(const void* Buffer, Longint Count) override;
    Longint Seek(Longint Offset, TSeekOrigin Origin) override;
    Longint Size() override { return Longint(FData.size()); }
    void Truncate();

  private:
    TBlobField* FField;
    TBlobStreamMode FMode;
    String FData;
    Longint FPosition = 0;
    bool FModified = false;
};

// --- TSession -------------------------------------------------------------------------------

class TSession : public TComponent {
    PLX_CLASS(TSession, TComponent)
    explicit TSession(TComponent* AOwner) : TComponent(AOwner) {}
    // Both clear the list first.
    void GetAliasNames(TStrings* List);
    void GetDatabaseNames(TStrings* List) { GetAliasNames(List); }
    // The tables of a database whose file names match Pattern ("*.DB"; empty: all), names
    // found without regard to case, with or without their extensions. The engine has no
    // system tables, so SystemTables adds none.
    void GetTableNames(const String& DatabaseName, const String& Pattern, bool Extensions,
                       bool SystemTables, TStrings* List);
};

// The default session, made by InitDBTables.
extern TSession* Session;

// The unit's start-up: registers the database classes and makes the default session.
void InitDBTables();
