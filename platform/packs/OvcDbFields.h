// OvcDbFields: the entry-field pack's data-aware fields.
//
//   TOvcDbSimpleField   a field edited as plain text
//   TOvcDbPictureField  a field edited through a picture mask
//   TOvcDbNumericField  a number edited from the right
//
// Declared for the grid's painter table; its data binding comes with the data-aware controls.
// The fields draw themselves, so they stand on TCustomControl rather than on the edit.
#pragma once
#include "platform/vcl/Controls.h"

class TOvcDbSimpleField : public TCustomControl {
    PLX_CLASS(TOvcDbSimpleField, TCustomControl)
    explicit TOvcDbSimpleField(TComponent* AOwner) : TCustomControl(AOwner) {}
};

class TOvcDbPictureField : public TCustomControl {
    PLX_CLASS(TOvcDbPictureField, TCustomControl)
    explicit TOvcDbPictureField(TComponent* AOwner) : TCustomControl(AOwner) {}
};

class TOvcDbNumericField : public TCustomControl {
    PLX_CLASS(TOvcDbNumericField, TCustomControl)
    explicit TOvcDbNumericField(TComponent* AOwner) : TCustomControl(AOwner) {}
};

// Registers the unit's classes (once) and what they stand on.
void InitOvcDbFields();
