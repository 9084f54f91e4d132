// ComboPlus: the combo pack's data-aware combo boxes.
//
//   TDBComboBoxPlus     a combo box over a field
//   TDBLookupComboPlus  an edit with a drop-down list of another dataset's records
//
// Declared for the grid's painter table; its data binding comes with the data-aware controls.
#pragma once
#include "platform/vcl/StdCtrls.h"

class TDBComboBoxPlus : public TCustomComboBox {
    PLX_CLASS(TDBComboBoxPlus, TCustomComboBox)
    explicit TDBComboBoxPlus(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

class TDBLookupComboPlus : public TCustomEdit {
    PLX_CLASS(TDBLookupComboPlus, TCustomEdit)
    explicit TDBLookupComboPlus(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

// Registers the unit's classes (once) and what they stand on.
void InitComboPlus();
