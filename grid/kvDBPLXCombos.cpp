// kvDBPLXCombos: the combo button of every combo image and the combo-box image.
//
// DrawComboButton is the live combo box's button routine (StdCtrls DrawComboButton) on the
// grid's canvas; the lookup and combo-pack images call it too. Nothing is cached: the arrow
// glyph is loaded and freed for every button.
#include "grid/kvDBPLX.h"

void TkvDBPLX::DrawComboButton(const TRect& R, Integer ButtonWidth, bool DoubleShadow,
                               bool StandardCombo, bool Enabled, bool Bordered) {
    ::DrawComboButton(Canvas(), R, ButtonWidth, DoubleShadow, StandardCombo, Enabled, Bordered);
}
