// kvDBPLXChecks: the images of data-aware check boxes and radio groups, and the glyph cache.
//
//   GetCheckBitmap    the glyph bitmaps FCheckBitmap (OBM_CHECKBOXES) and FCheck3DBitmap (the
//                     ctl3dv2.dll resource, or the same bitmap as FCheckBitmap when it does not
//                     load), each loaded once by StdCtrls' LoadCheckBitmap and kept until the
//                     next colour change drops them (DropCachedBitmaps)
//   DrawDBCheckBox    StdCtrls' PaintCheckCaption and PaintCheckGlyph, the halves the live check
//                     box paints with, placed by the published offset and origin tables; the
//                     state comes from the field's string value
//   DrawDBRadioGroup  StdCtrls' PaintGroupBoxImage (the live group box's frame and caption),
//                     then every radio button child through DrawRadioButton
//   DrawRadioButton   the same two halves with the radio tables
//
// When not even the system's glyph bitmap loads, the images show their captions and leave the
// glyphs out.
#include "grid/kvDBPLX.h"

#include "platform/dbctrls/DBCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/system/System.h"

using namespace win;

namespace {

// The steps a check-box or radio-button image begins with: the canvas takes the control's font
// and a brush of its colour (FontFor, ColorFor); the image rectangle and the look.
struct GlyphImage {
    TRect r;
    int look;
};
GlyphImage BeginGlyphImage(TkvDBPLX* Grid, TButtonControl* Control, const TRect& Origin) {
    TCanvas* c = Grid->Canvas();
    c->SetFont(Grid->FontFor(Control->Font()));
    c->Brush()->SetColor(Grid->ColorFor(Control->Color()));
    return {ControlImageRect(Control, Origin), CheckLook(Control->Ctl3D())};
}

// A check-box image's state by its value: 1 checked, 0 unchecked, else 2 grey.
int CheckState(const String& Value, const TDBCheckBox* Box) {
    if (CompareText(Value, Box->ValueChecked()) == 0) return 1;
    if (CompareText(Value, Box->ValueUnchecked()) == 0) return 0;
    return 2;
}

} // namespace

TBitmap* TkvDBPLX::GetCheckBitmap(bool Ctl3D) {
    auto load = [](TBitmap*& Field, HINSTANCE Instance, UINT Id) {
        std::unique_ptr<TBitmap> b;
        LoadCheckBitmap(b, Instance, Word(Id));
        Field = b.release();
    };
    if (Ctl3D && !NewLookActive) {
        if (!FCheck3DBitmap)
            load(FCheck3DBitmap, GetModuleHandle("ctl3dv2.dll"), kCtl3dCheckBoxesId);
        if (!FCheck3DBitmap) FCheck3DBitmap = GetCheckBitmap(false);
        return FCheck3DBitmap;
    }
    if (!FCheckBitmap) load(FCheckBitmap, 0, OBM_CHECKBOXES);
    return FCheckBitmap;
}

void TkvDBPLX::DrawDBCheckBox(TControl* Control, const TRect& Origin) {
    auto* box = static_cast<TDBCheckBox*>(Control);
    if (!box->Visible()) return;
    const auto [r, look] = BeginGlyphImage(this, box, Origin);
    TCanvas* c = Canvas();
    const int dx = CheckCaptionOffsetX(look, box->Alignment());
    PaintCheckCaption(c, {r.left + dx, r.top + CheckTextOffsetY[look], r.right, r.bottom},
                      ShortString(box->Caption()), box->Enabled(), false);

    String value;
    if (DataSourceActive(box->DataSource()))
        ProtectedRead([&] {
            value = box->DataSource()->DataSet()->FieldByName(box->DataField())->AsString();
        });
    const int state = CheckState(value, box);
    // The glyph copy runs with the font's own colour, not the grey of a disabled caption.
    if (!box->Enabled() && !box->Ctl3D()) c->SetFont(FontFor(box->Font()));
    PaintCheckGlyph(c, r, dx > 2 ? r.left : r.right - 14, GetCheckBitmap(box->Ctl3D()),
                    CheckGlyphOrigins[look][state][box->Enabled() ? 1 : 0], false,
                    ColorFor(box->Color()));
}

void TkvDBPLX::DrawDBRadioGroup(TControl* Control, const TRect& Origin) {
    auto* group = static_cast<TDBRadioGroup*>(Control);
    if (!group->Visible()) return;
    const TRect r = ControlImageRect(group, Origin);
    PaintGroupBoxImage(Canvas(), r, group->Caption(), group->Ctl3D(), ColorFor(group->Color()),
                       FontFor(group->Font()));

    // The checked button: the first whose value (Values[k] when given, else Items[k]) equals
    // the field's; none for a null field, no match or an unreadable value.
    const int count = group->ControlCount();
    int checked = count;
    if (DataSourceActive(group->DataSource()))
        ProtectedRead([&] {
            TField* f = group->DataSource()->DataSet()->FieldByName(group->DataField());
            if (f->IsNull()) return;
            const String v = f->AsString();
            for (int k = 0; k < count; ++k)
                if (CompareText(group->ItemValue(k), v) == 0) {
                    checked = k;
                    break;
                }
        });
    for (int k = 0; k < count; ++k)
        if (auto* button = dynamic_cast<TRadioButton*>(group->Controls(k)))
            DrawRadioButton(button, r, k == checked);
}

void TkvDBPLX::DrawRadioButton(TRadioButton* Button, const TRect& Origin, bool Checked) {
    if (!Button->Visible()) return;
    const auto [r, look] = BeginGlyphImage(this, Button, Origin);
    TCanvas* c = Canvas();
    PaintCheckCaption(
        c, {r.left + RadioTextOffsetX[look], r.top + RadioTextOffsetY[look], r.right, r.bottom},
        ShortString(Button->Caption()), Button->Enabled(), true);
    if (!Button->Enabled() && !Button->Ctl3D()) c->SetFont(FontFor(Button->Font()));
    PaintCheckGlyph(c, r, r.left, GetCheckBitmap(Button->Ctl3D()),
                    RadioGlyphOrigins[look][Checked ? 1 : 0][Button->Enabled() ? 1 : 0], true,
                    ColorFor(Button->Color()));
}
