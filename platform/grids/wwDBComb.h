// wwDBComb: the grid pack's data-aware combo box.
//
//   TwwDBComboBox  a TDBComboBox with the pack's map of shown and stored values
//
// Declared for the grid's painter table; its data binding comes with the data-aware controls.
#pragma once
#include "platform/dbctrls/DBCtrls.h"

class TwwDBComboBox : public TDBComboBox {
    PLX_CLASS(TwwDBComboBox, TDBComboBox)
    explicit TwwDBComboBox(TComponent* AOwner) : TDBComboBox(AOwner) {}
};

// Registers the unit's classes (once) and what they stand on.
void InitWwDBComb();
