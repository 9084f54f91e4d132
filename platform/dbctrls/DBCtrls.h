// DBCtrls: the data-aware controls.
//
//   TDBEdit        an edit              TDBListBox     a list box
//   TDBText        a label              TDBComboBox    a combo box
//   TDBMemo        a memo               TDBCheckBox    a check box
//   TDBImage       a picture box        TDBRadioGroup  a group of radio buttons
//
// Declared for the grid's painter table; its data binding comes with the data-aware controls.
// TDBRadioGroup stands beside TGroupBox (not below it), so that a class test for a group box
// does not take a radio group.
#pragma once
#include "platform/vcl/StdCtrls.h"

class TDBEdit : public TCustomEdit {
    PLX_CLASS(TDBEdit, TCustomEdit)
    explicit TDBEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

class TDBText : public TCustomLabel {
    PLX_CLASS(TDBText, TCustomLabel)
    explicit TDBText(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

class TDBMemo : public TCustomMemo {
    PLX_CLASS(TDBMemo, TCustomMemo)
    explicit TDBMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
};

class TDBImage : public TCustomControl {
    PLX_CLASS(TDBImage, TCustomControl)
    explicit TDBImage(TComponent* AOwner) : TCustomControl(AOwner) {}
};

class TDBListBox : public TCustomListBox {
    PLX_CLASS(TDBListBox, TCustomListBox)
    explicit TDBListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};

class TDBComboBox : public TCustomComboBox {
    PLX_CLASS(TDBComboBox, TCustomComboBox)
    explicit TDBComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

class TDBCheckBox : public TCheckBox {
    PLX_CLASS(TDBCheckBox, TCheckBox)
    explicit TDBCheckBox(TComponent* AOwner) : TCheckBox(AOwner) {}
};

class TDBRadioGroup : public TCustomControl {
    PLX_CLASS(TDBRadioGroup, TCustomControl)
    explicit TDBRadioGroup(TComponent* AOwner) : TCustomControl(AOwner) {}
};

// Registers the unit's classes (once) and what they stand on.
void InitDBCtrls();
