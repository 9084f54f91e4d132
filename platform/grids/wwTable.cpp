/*
 * Picks a table's index from a field name and searches by key on the index in use, so a caller
 * selects the index before searching. The query datasets share one open step, which raises instead
 * of fetching. The start-up function registers the database classes first, then these.
 */
#include "platform/grids/wwTable.h"
#include "platform/db/engine/Table.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TypInfo.h"

bool TwwTable::SelectIndexForField(const String& FieldName) {
    // The field list begins with the name as a whole name: the end or a ';' follows it.
    auto leads = [&](const String& fields) {
        size_t n = FieldName.size();
        // "CUST" accepts "Cust;Date" but not "CustNo", where an 'N' follows the prefix.
        return fields.size() >= n && CompareText(fields.substr(0, n), FieldName) == 0 &&
               (fields.size() == n || fields[n] == ';');
    };
    TIndexDefs* defs = IndexDefs();
    int found = -1;
    // Pass 0 takes caseless indexes only, so one at position 3 beats a case-sensitive match at
    // position 0.
    for (int pass = 0; pass < 2 && found < 0; ++pass)
        for (int i = 0; i < defs->Count() && found < 0; ++i) {
            TIndexDef* d = defs->Items(i);
            bool caseless = d->Options().Contains(ixCaseInsensitive);
            if ((pass == 1 || caseless) && leads(d->Fields())) found = i;
        }
    if (found < 0) return false;
    TIndexDef* d = defs->Items(found);
    bool current = Handle() ? Handle()->CurrentIndex() == found
                            : IndexFieldNames().empty() && SameText(IndexName(), d->Name());
    if (!current) SetIndexName(d->Options().Contains(ixPrimary) ? String() : d->Name());
    return true;
}

bool TwwTable::KeySearch(const String& Value) {
    if (IndexFieldCount() == 0) return false;
    // Only the first index field is compared. Outside browse state the shortcut is skipped, so
    // FindKey runs even when the key already matches.
    if (!IsEmpty() && State() == dsBrowse && CompareText(IndexFields(0)->AsString(), Value) == 0)
        return true;
    return FindKey({Value});
}

void TwwQueryBase::InternalOpen() {
    throw EDatabaseError(ClassName() + ": the database engine runs no queries");
}

void InitWwTable() {
    InitDBTables();
    static bool done = false;
    if (done) return;
    done = true;
    RegisterClass<TwwTable>()
        .Boolean("SyncSQLByRange", &TwwTable::SyncSQLByRange, &TwwTable::SetSyncSQLByRange)
        .Boolean("NarrowSearch", &TwwTable::NarrowSearch, &TwwTable::SetNarrowSearch);
    RegisterClass<TwwDataSource>();
    RegisterClass<TwwQueryBase>();
    RegisterClass<TwwQuery>();
    RegisterClass<TwwQBE>();
}
