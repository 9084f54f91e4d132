// kvDBPLXEdits: the text primitives of the record images and the painters of edits, labels,
// data texts, bevels and group boxes.
//
//   DrawEditFrame  the edit frame of StdCtrls' DrawEditFrame, which the live edits draw too
//   DrawCellText   one line of text placed by alignment and margins, clipped to its rectangle
//   TextMargin     StdCtrls' ComputeTextMargin, cached per font; keys are font serial numbers,
//                  so a freed font's key can never match a font made later at its address
//   DrawBevel      ExtCtrls' PaintBevelShape, the live bevel's routine
//   DrawGroupBox   StdCtrls' PaintGroupBoxImage, the live group box's routine, then the children
//   DrawDBEdit     frame, then the field's display text by the edit margins (a password masked)
//   DrawLabel      the caption, always wrapped; DrawDBText the field's text, wrapped, tabs
//                  expanded; both on the same font, grey and fill steps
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

// The field named Name in an active data source's dataset; the dataset's database error
// "Field '...' not found" when there is none.
TField* FieldOf(TDataSource* Source, const String& Name) {
    return Source->DataSet()->FieldByName(Name);
}

// The steps the label and the data text share before their text: the canvas font (grey when
// the control is disabled), and unless the control is transparent R filled with its colour,
// the brush left solid; a transparent control gets a clear brush and no fill.
void PrepareTextImage(TkvDBPLX* Grid, TCustomLabel* Control, const TRect& R) {
    TCanvas* c = Grid->Canvas();
    c->SetFont(Grid->FontFor(Control->Font()));
    if (!Control->Enabled()) c->Font()->SetColor(clGrayText);
    if (Control->Transparent()) {
        c->Brush()->SetStyle(bsClear);
        return;
    }
    c->Brush()->SetColor(Grid->ColorFor(Control->Color()));
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(R);
}

void DrawTextIn(TCanvas* Canvas, const String& S, TRect R, UINT Flags) {
    DrawText(Canvas->Handle(), S.c_str(), int(S.size()), &R, Flags);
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

// ---- edit, label and data text ------------------------------------------------------------------

void TkvDBPLX::DrawDBEdit(TControl* Control, const TRect& Origin) {
    auto* edit = static_cast<TDBEdit*>(Control);
    if (!edit->Visible()) return;
    String s;
    TAlignment a = taLeftJustify;
    bool enabled = edit->Enabled();
    if (DataSourceActive(edit->DataSource()))
        ProtectedRead([&] {
            TField* f = FieldOf(edit->DataSource(), edit->DataField());
            s = f->DisplayText();
            a = f->Alignment();
            // A right-aligned or centred value is never grey.
            if (a != taLeftJustify) enabled = true;
        });
    if (edit->PasswordChar() != 0) s.assign(s.size(), edit->PasswordChar());
    TFont* font = FontFor(edit->Font());
    TRect r = ControlImageRect(edit, Origin);
    DrawEditFrame(edit->BorderStyle(), edit->Ctl3D(), r);
    // The margin, for both DX and DY; the cache is asked only where the old rule applies.
    int d = 0;
    if (edit->BorderStyle() == bsSingle) {
        d = NewLookActive && a != taRightJustify ? 1 : TextMargin(font) - 1;
        InflateRect(&r, -1, -1);
    }
    DrawCellText(a, ColorFor(edit->Color()), enabled, font, d, d, r, s);
}

void TkvDBPLX::DrawLabel(TControl* Control, const TRect& Origin) {
    auto* label = static_cast<TCustomLabel*>(Control);
    if (!label->Visible()) return;
    const TRect r = ControlImageRect(label, Origin);
    PrepareTextImage(this, label, r);
    Canvas()->Brush()->SetStyle(bsClear);
    // The image always wraps at word boundaries and starts at the top; WordWrap is not read.
    UINT flags = TextAlignFlags[size_t(label->Alignment())] | DT_WORDBREAK;
    if (!label->ShowAccelChar()) flags |= DT_NOPREFIX;
    DrawTextIn(Canvas(), ShortString(label->Caption()), r, flags);
}

void TkvDBPLX::DrawDBText(TControl* Control, const TRect& Origin) {
    auto* text = static_cast<TDBText*>(Control);
    if (!text->Visible()) return;
    String s;
    if (DataSourceActive(text->DataSource()))
        ProtectedRead([&] { s = FieldOf(text->DataSource(), text->DataField())->DisplayText(); });
    const TRect r = ControlImageRect(text, Origin);
    PrepareTextImage(this, text, r);
    // Always wrapped, tabs expanded, "&" a prefix.
    DrawTextIn(Canvas(), s, r,
               TextAlignFlags[size_t(text->Alignment())] | DT_WORDBREAK | DT_EXPANDTABS);
}
