// wwDBLook: the grid pack's lookup combo.
//
//   TwwDBLookupCombo  an edit with a drop-down grid of another dataset's records
//
// Declared for the grid's painter table; its data binding comes with the data-aware controls.
#pragma once
#include "platform/vcl/StdCtrls.h"

class TwwDBLookupCombo : public TCustomEdit {
    PLX_CLASS(TwwDBLookupCombo, TCustomEdit)
    explicit TwwDBLookupCombo(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

// Registers the unit's classes (once) and what they stand on.
void InitWwDBLook();
