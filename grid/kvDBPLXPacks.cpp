// kvDBPLXPacks: the images of the packs' combos.
//
//   DrawDBComboBoxPlus     the combo pack's combo box: the field's text, or with LookupActive
//                          column 1 of the first list row whose column 0 holds it, at the
//                          control's own text offsets (EM_GETRECT), beside the button
//   DrawDBLookupComboPlus  the combo pack's lookup combo: the lookup of the class library's
//                          lookup combo (FindKeyLookup, on the lookup table's current index)
//   DrawWwDBLookupCombo    the grid pack's lookup combo: the live combo's own lookup
//                          (WwLookupText: the index LookupField selects, written back after)
//
// The two lookup images settle their text by the shared display-text steps (LookupDisplayText)
// and, like every lookup image, leave their lookup tables on the last record found.
#include "grid/kvDBPLX.h"

#include "platform/grids/wwDBLook.h"
#include "platform/packs/ComboPlus.h"
#include "platform/win/system/System.h"

namespace {

// Text enabled for a Plus combo's image: grey only for a disabled control on Windows NT.
bool PlusTextEnabled(const TControl* Control) {
    return Control->Enabled() || (win::GetWinFlags() & win::WF_WINNT) == 0;
}

} // namespace

void TkvDBPLX::DrawPlusCombo(TCustomEdit* Control, const TRect& Origin, bool ShowSpeedButton,
                             const TPlusTextPart& TextPart, const String& S) {
    TRect r = ControlImageRect(Control, Origin);
    const bool enabled = PlusTextEnabled(Control);
    const TBorderStyle bs = Control->BorderStyle();
    DrawEditFrame(bs, Control->Ctl3D(), r);
    TFont* f = FontFor(Control->Font());
    int inset = 0;
    if (bs == bsSingle) {
        InflateRect(&r, -1, -1);
        inset = 1;
    }
    const int cut = FVScrollWidth - FButtonInset - 1;
    TRect t = r;
    if (ShowSpeedButton) t.right -= cut;
    DrawCellText(taLeftJustify, ColorFor(Control->Color()), enabled, f,
                 TextPart.LeftOffset() - inset, TextPart.TopOffset() - inset, t, S);
    if (!ShowSpeedButton) return;
    // The button always gets the control rectangle shrunk by 1; its new-look outline takes the
    // control colour that DrawCellText left in the brush.
    if (bs == bsNone) InflateRect(&r, -1, -1);
    DrawComboButton(r, FVScrollWidth, false, false, Control->Enabled(), bs == bsSingle);
}

void TkvDBPLX::DrawDBComboBoxPlus(TControl* Control, const TRect& Origin) {
    auto* cb = As<TDBComboBoxPlus>(Control);
    if (!cb->Visible()) return;
    String s;
    if (DataSourceActive(cb->DataSource()))
        ProtectedRead([&] {
            s = ShortString(
                cb->DataSource()->DataSet()->FieldByName(cb->DataField())->DisplayText());
        });
    if (cb->LookupActive() && cb->ColCount() > 0) {
        const Longint rows = cb->RowCount();
        for (Longint row = 0; row < rows; ++row)
            if (cb->Cell(0, row) == s) {
                // A list of one column reads its missing column 1 as an empty text.
                s = cb->Cell(1, row);
                break;
            }
    }
    DrawPlusCombo(cb, Origin, cb->ShowSpeedButton(), cb->TextPart(), s);
}

void TkvDBPLX::DrawDBLookupComboPlus(TControl* Control, const TRect& Origin) {
    auto* combo = As<TDBLookupComboPlus>(Control);
    String s;
    if (!LookupDisplayText(
            combo, combo->DataSource(), combo->DataField(),
            [combo](String& S) { FindKeyLookup(combo->LookupSource(), combo->LookupDisplay(), S); },
            s))
        return;
    DrawPlusCombo(combo, Origin, combo->ShowSpeedButton(), combo->TextPart(), s);
}

void TkvDBPLX::DrawWwDBLookupCombo(TControl* Control, const TRect& Origin) {
    auto* combo = As<TwwDBLookupCombo>(Control);
    String s;
    if (!LookupDisplayText(
            combo, combo->DataSource(), combo->DataField(),
            [combo](String& S) {
                WwLookupText(combo->LookupTable(), combo->LookupField(), combo->Selected(), S);
            },
            s))
        return;
    const TRect cr = ControlImageRect(combo, Origin);
    TFont* font = FontFor(combo->Font());
    DrawEditFrame(bsSingle, combo->Ctl3D(), cr);
    TRect r = cr;
    InflateRect(&r, -1, -1);
    const int m = NewLookActive ? 1 : TextMargin(font) - 1;
    TRect t = r;
    if (combo->ShowButton()) t.right = r.right - (FButtonWidth - FButtonInset - 1);
    // Never grey, also for a disabled control.
    DrawCellText(taLeftJustify, ColorFor(combo->Color()), true, font, m, m, t, s);
    if (combo->ShowButton()) DrawComboButton(r, FButtonWidth, false, false, combo->Enabled(), true);
}
