// wwTable: the grid pack's dataset classes.
//
//   TwwTable       a TTable with the pack's index selection for a field name and its key
//                  search, which does not move when the current record already holds the key
//   TwwDataSource  the pack's data source
//   TwwQuery, TwwQBE  the pack's query datasets: declared so that the pack's grid can tell
//                  its dataset classes apart; the engine runs no queries, so opening one
//                  raises EDatabaseError
#pragma once
#include "platform/db/DBTables.h"

class TwwTable : public TTable {
    PLX_CLASS(TwwTable, TTable)
    explicit TwwTable(TComponent* AOwner) : TTable(AOwner) {}

    // Finds the first index whose field list begins with FieldName as a whole name (case
    // ignored), trying the case-insensitive indexes first, then all; switches to it when it
    // is not the index in use, keeping the current record. True when one was found.
    bool SelectIndexForField(const String& FieldName);
    // False when the index in use has no fields; true without moving when the current
    // record's key already equals Value (case ignored); else FindKey with Value.
    bool KeySearch(const String& Value);

    bool SyncSQLByRange() const { return FSyncSQLByRange; }
    void SetSyncSQLByRange(bool Value) { FSyncSQLByRange = Value; }
    bool NarrowSearch() const { return FNarrowSearch; }
    void SetNarrowSearch(bool Value) { FNarrowSearch = Value; }

  private:
    bool FSyncSQLByRange = false;
    bool FNarrowSearch = false;
};

class TwwDataSource : public TDataSource {
    PLX_CLASS(TwwDataSource, TDataSource)
    explicit TwwDataSource(TComponent* AOwner) : TDataSource(AOwner) {}
};

// A dataset of statements the engine does not run: everything but opening works.
class TwwQueryBase : public TDBDataSet {
    PLX_CLASS(TwwQueryBase, TDBDataSet)
    explicit TwwQueryBase(TComponent* AOwner) : TDBDataSet(AOwner) {}

  protected:
    void InternalOpen() override;
    void InternalClose() override {}
    std::vector<dbe::Record> GetFirst(int) override { return {}; }
    std::vector<dbe::Record> GetLast(int) override { return {}; }
    std::vector<dbe::Record> GetNext(const dbe::Record&, int) override { return {}; }
    std::vector<dbe::Record> GetPrior(const dbe::Record&, int) override { return {}; }
    std::optional<dbe::Record> GetBookmarked(const dbe::Bookmark&) override { return {}; }
    dbe::Bookmark BookmarkOf(const dbe::Record& r) override { return {r.rowId, {}}; }
    dbe::Record InternalPost(const dbe::Record& r, bool) override { return r; }
    void InternalDelete(const dbe::Record&) override {}
    Longint GetRecordCount() override { return 0; }
    bool GetCanModify() const override { return false; }
};

class TwwQuery : public TwwQueryBase {
    PLX_CLASS(TwwQuery, TwwQueryBase)
    explicit TwwQuery(TComponent* AOwner) : TwwQueryBase(AOwner) {}
    TStringList* SQL() { return &FSQL; }

  private:
    TStringList FSQL;
};

class TwwQBE : public TwwQueryBase {
    PLX_CLASS(TwwQBE, TwwQueryBase)
    explicit TwwQBE(TComponent* AOwner) : TwwQueryBase(AOwner) {}
    TStringList* QBE() { return &FQBE; }

  private:
    TStringList FQBE;
};

// The unit's start-up: registers the pack's dataset classes (and the database classes).
void InitWwTable();
