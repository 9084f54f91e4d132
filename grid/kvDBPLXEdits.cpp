// kvDBPLXEdits: the text primitives of the record images and the painters of edits, labels,
// data texts, bevels and group boxes.
//
//   DrawEditFrame  the edit frame of StdCtrls' DrawEditFrame, which the live edits draw too
//   DrawCellText   one line of text placed by alignment and margins, clipped to its rectangle
//   TextMargin     StdCtrls' ComputeTextMargin, cached per font; keys are font serial numbers,
//                  so a freed font's key can never match a font made later at its address
//   DrawBevel      ExtCtrls' PaintBevelShape, the live bevel's routine
//   DrawGroupBox   StdCtrls' PaintGroupBoxImage, the live group box's routine, then the children
//   DrawLabel, DrawDBEdit, DrawDBText: the images of TLabel, TDBEdit and TDBText
//
// Every painter sets the font, brush colour and brush style it draws with and restores nothing.
#include "grid/kvDBPLX.h"

#include "platform/dbctrls/DBCtrls.h"

#include <cstdint>

using namespace win;

namespace {

// Half of V rounded down, also for a negative V.
int FloorHalf(int V) {
    return V >= 0 ? V / 2 : -((-V + 1) / 2);
}

} // namespace

// ---- text primitives ---------------------------------------------------------------------------

void TkvDBPLX::DrawEditFrame(TBorderStyle BorderStyle, bool Ctl3D, const TRect& R) {
    ::DrawEditFrame(Canvas(), BorderStyle, Ctl3D, R);
}

void TkvDBPLX::DrawCellText(TAlignment Alignment, TColor Color, bool Enabled, TFont* Font, int DX,
                            int DY, const TRect& R, const String& S) {
    TCanvas* c = Canvas();
    c->SetFont(Font);
    c->Brush()->SetColor(Color);
    c->Brush()->SetStyle(bsSolid);
    if (!Enabled) c->Font()->SetColor(clGrayText);
    Integer x = 0;
    switch (Alignment) {
    case taLeftJustify:
        x = Integer(R.left + DX);
        break;
    case taRightJustify:
        x = Integer(R.right - c->TextWidth(S) - DX - 1);
        break;
    case taCenter:
        x = Integer(FloorHalf(Integer(R.left + R.right - c->TextWidth(S))));
        break;
    }
    const Integer y = Integer(R.top + DY);
    c->TextRect(R, x, y, S);
}

Integer TkvDBPLX::TextMargin(TFont* Font) {
    if (ComponentState().Contains(csDesigning)) return Integer(ComputeTextMargin(Font));
    // The key is the font's serial number held in a list slot; it is never dereferenced.
    void* key = reinterpret_cast<void*>(Font->SerialNumber());
    const int i = FMarginFonts->IndexOf(key);
    if (i >= 0) return Integer(reinterpret_cast<intptr_t>(FMargins->Items(i)));
    const Integer m = Integer(ComputeTextMargin(Font));
    FMarginFonts->Add(key);
    FMargins->Add(reinterpret_cast<void*>(intptr_t(m)));
    return m;
}

// ---- bevel and group box -----------------------------------------------------------------------

void TkvDBPLX::DrawBevel(TControl* Control, const TRect& Origin) {
    auto* bevel = static_cast<TBevel*>(Control);
    if (!bevel->Visible()) return;
    PaintBevelShape(Canvas(), ControlImageRect(bevel, Origin), bevel->Shape(), bevel->Style());
}

void TkvDBPLX::DrawGroupBox(TControl* Control, const TRect& Origin) {
    auto* box = static_cast<TGroupBox*>(Control);
    // An invisible box hides its children too, visible or not.
    if (!box->Visible()) return;
    const TRect r = ControlImageRect(box, Origin);
    PaintGroupBoxImage(Canvas(), r, box->Caption(), box->Ctl3D(), ColorFor(box->Color()),
                       FontFor(box->Font()));
    DrawChildren(box, r);
}

// ---- label --------------------------------------------------------------------------------------

void TkvDBPLX::DrawLabel(TControl* Control, const TRect& Origin) {
    auto* label = static_cast<TCustomLabel*>(Control);
    if (!label->Visible()) return;
    TCanvas* c = Canvas();
    c->SetFont(FontFor(label->Font()));
    if (!label->Enabled()) c->Font()->SetColor(clGrayText);
    TRect r = ControlImageRect(label, Origin);
    if (!label->Transparent()) {
        c->Brush()->SetColor(ColorFor(label->Color()));
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(r);
    }
    c->Brush()->SetStyle(bsClear);
    const String s = ShortString(label->Caption());
    // The image always wraps at word boundaries and starts at the top; WordWrap is not read.
    UINT flags = TextAlignFlags[size_t(label->Alignment())] | DT_WORDBREAK;
    if (!label->ShowAccelChar()) flags |= DT_NOPREFIX;
    DrawText(c->Handle(), s.c_str(), int(s.size()), &r, flags);
}
