// DBLookup: the data-aware lookup controls.
//
//   TDBLookupCombo  an edit with a drop-down list of another dataset's records
//   TDBLookupList   a grid of another dataset's records
//
// Declared for the grid's painter table; its data binding comes with the data-aware controls.
#pragma once
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

class TDBLookupCombo : public TCustomEdit {
    PLX_CLASS(TDBLookupCombo, TCustomEdit)
    explicit TDBLookupCombo(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

class TDBLookupList : public TCustomGrid {
    PLX_CLASS(TDBLookupList, TCustomGrid)
    explicit TDBLookupList(TComponent* AOwner) : TCustomGrid(AOwner) {}
};

// Registers the unit's classes (once) and what they stand on.
void InitDBLookup();
