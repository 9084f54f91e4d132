// kvDBPLXEntryFields: the record images of the entry-field pack's three fields.
//
//   DrawOvcDbSimpleField, DrawOvcDbPictureField, DrawOvcDbNumericField  read the value alike
//   DrawEntryField  the common body: the text placed by the pack's rules (OvcBase's
//                   EntryFieldTextTop and EntryFieldTextX, which the live field uses too), then
//                   DrawEditFrame and the old look's second ring (DrawEntryFieldRing, also the
//                   live field's)
//
// The vertical margin is the pack's OvcTextMargin, measured at every image; the grid's
// TextMargin cache is not asked. Nothing is cached here.
#include "grid/kvDBPLX.h"

#include "platform/packs/OvcDbFields.h"

namespace {

// The three painters' common step: the field's display text and alignment under the protected
// read, masked in password mode, then the common body.
template <typename Read>
void DrawEntryFieldImage(TkvDBPLX* Grid, TOvcBaseEntryField* Field, const TRect& Origin,
                         Read&& ProtectedRead) {
    if (!Field->Visible()) return;
    String s;
    TAlignment a = taLeftJustify;
    if (DataSourceActive(Field->DataSource()))
        ProtectedRead([&] {
            TField* f = Field->DataSource()->DataSet()->FieldByName(Field->DataField());
            s = f->DisplayText();
            a = f->Alignment();
        });
    if (Field->PasswordMode()) s.assign(s.size(), Field->PasswordChar());
    Grid->DrawEntryField(Field->BorderStyle(), Grid->ColorFor(Field->Color()),
                         Grid->FontFor(Field->Font()), ControlImageRect(Field, Origin),
                         Field->Ctl3D(), Field->Enabled(), a, s);
}

} // namespace

void TkvDBPLX::DrawOvcDbSimpleField(TControl* Control, const TRect& Origin) {
    DrawEntryFieldImage(this, static_cast<TOvcDbSimpleField*>(Control), Origin,
                        [this](auto&& Read) { ProtectedRead(Read); });
}

void TkvDBPLX::DrawOvcDbPictureField(TControl* Control, const TRect& Origin) {
    DrawEntryFieldImage(this, static_cast<TOvcDbPictureField*>(Control), Origin,
                        [this](auto&& Read) { ProtectedRead(Read); });
}

void TkvDBPLX::DrawOvcDbNumericField(TControl* Control, const TRect& Origin) {
    DrawEntryFieldImage(this, static_cast<TOvcDbNumericField*>(Control), Origin,
                        [this](auto&& Read) { ProtectedRead(Read); });
}

void TkvDBPLX::DrawEntryField(TBorderStyle BorderStyle, TColor Color, TFont* Font, const TRect& R,
                              bool Ctl3D, bool Enabled, TAlignment Alignment, String& S) {
    TCanvas* c = Canvas();
    c->SetFont(Font);
    c->Brush()->SetColor(Color);
    c->Brush()->SetStyle(bsSolid);
    if (!Enabled) c->Font()->SetColor(clGrayText);
    const int y = EntryFieldTextTop(BorderStyle, Font, R);
    if (Alignment == taRightJustify) S = TrimTrailingBlanks(S);
    const int x = EntryFieldTextX(Alignment, BorderStyle, R, c->TextWidth(S));
    c->TextRect(R, x, y, S);
    DrawEditFrame(BorderStyle, Ctl3D, R);
    DrawEntryFieldRing(c, BorderStyle, R);
}
