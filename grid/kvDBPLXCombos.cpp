// kvDBPLXCombos: the combo button of every combo image and the combo-box image.
//
//   DrawComboButton  the live combo box's button routine (StdCtrls DrawComboButton) on the
//                    grid's canvas; the lookup and combo-pack images call it too
//   DrawDBComboBox   the image of a TDBComboBox and its descendants (the grid pack's
//                    TwwDBComboBox): the field's display text beside the button, by the live
//                    combo box's frame and text rules; its Style is not read
//
// Nothing is cached: the arrow glyph is loaded and freed for every button.
#include "grid/kvDBPLX.h"

#include "platform/dbctrls/DBCtrls.h"

void TkvDBPLX::DrawComboButton(const TRect& R, Integer ButtonWidth, bool DoubleShadow,
                               bool StandardCombo, bool Enabled, bool Bordered) {
    ::DrawComboButton(Canvas(), R, ButtonWidth, DoubleShadow, StandardCombo, Enabled, Bordered);
}

void TkvDBPLX::DrawDBComboBox(TControl* Control, const TRect& Origin) {
    auto* cb = static_cast<TDBComboBox*>(Control);
    if (!cb->Visible()) return;
    String s;
    if (DataSourceActive(cb->DataSource()))
        ProtectedRead([&] { s = cb->DataSource()->DataSet()->FieldByName(cb->DataField())->DisplayText(); });
    TRect r = ControlImageRect(cb, Origin);
    const Integer w = FVScrollWidth;
    if (NewLookActive || cb->Ctl3D()) DrawEditFrame(bsSingle, cb->Ctl3D(), r);
    TFont* f = FontFor(cb->Font());
    TCanvas* c = Canvas();
    int dx, dy;
    InflateRect(&r, -1, -1);
    c->Brush()->SetColor(clWindow);
    if (!NewLookActive) {
        DrawComboButton(r, w, true, true, cb->Enabled(), true);
        dx = dy = TextMargin(f) - 1;
        r.right -= w + 7;
    } else {
        // The ring one pixel inside the edge, in the brush colour.
        c->FrameRect(r);
        DrawComboButton(r, w, true, true, cb->Enabled(), true);
        InflateRect(&r, -2, -2);
        dx = 0;
        dy = IntMax(0, Integer(TextMargin(f) - 3));
        r.right -= w;
    }
    DrawCellText(taLeftJustify, ColorFor(cb->Color()), cb->Enabled(), f, dx, dy, r, s);
    if (!NewLookActive) {
        InflateRect(&r, 1, 1);
        c->Brush()->SetColor(clWindowFrame);
        c->FrameRect(r);
    }
}
