// kvDBPLXLookups: the lookup-combo images.
//
//   LookupDisplayText  the display-text steps the three lookup painters share: the host's
//                      OnPrepareLookup, or the record's key read under the protected read and
//                      the painter's own lookup
//   FindKeyLookup      the lookup of the class library's and the combo pack's lookup combos: a
//                      key search on the lookup table's current index
//   DrawDBLookupCombo  the class library's TDBLookupCombo: the edit frame, one line of text and
//                      the combo button (the live control's button routine, DrawComboButton)
//
// These painters move the lookup tables: a key that is found leaves its table on the record
// found, so after a paint the table stands on the record of the lowest image whose key was
// found. Nothing is cached: every image of every paint searches again.
#include "grid/kvDBPLX.h"

#include "platform/db/DBTables.h"
#include "platform/dbctrls/DBLookup.h"

bool TkvDBPLX::LookupDisplayText(TControl* Control, TDataSource* DataSource,
                                 const String& DataField, const TLookupStep& Lookup, String& S) {
    if (!Control->Visible()) return false;
    S.clear();
    if (FOnPrepareLookup) {
        // Outside the protected read: whatever the handler raises leaves the painter.
        FOnPrepareLookup(this, Control, S);
        S = ShortString(S);
        return true;
    }
    if (DataSourceActive(DataSource))
        ProtectedRead([&] {
            S = ShortString(DataSource->DataSet()->FieldByName(DataField)->AsString());
            if (Lookup) Lookup(S);
        });
    return true;
}

void FindKeyLookup(TDataSource* LookupSource, const String& LookupDisplay, String& S) {
    if (!DataSourceActive(LookupSource)) return;
    auto* table = dynamic_cast<TTable*>(LookupSource->DataSet());
    if (!table || !table->FindKey({S})) return;
    int pos = 1;
    S = table->FieldByName(ExtractFieldName(LookupDisplay, pos))->DisplayText();
}

void TkvDBPLX::DrawDBLookupCombo(TControl* Control, const TRect& Origin) {
    auto* combo = As<TDBLookupCombo>(Control);
    String s;
    if (!LookupDisplayText(
            combo, combo->DataSource(), combo->DataField(),
            [combo](String& S) { FindKeyLookup(combo->LookupSource(), combo->LookupDisplay(), S); },
            s))
        return;
    const TRect cr = ControlImageRect(combo, Origin);
    TFont* font = FontFor(combo->Font());
    DrawEditFrame(bsSingle, combo->Ctl3D(), cr);
    TRect r = cr;
    InflateRect(&r, -1, -1);
    const int m = TextMargin(font) - 1;
    TRect t = r;
    t.right = r.right - (FButtonWidth - FButtonInset - 1);
    // Never grey, also for a disabled control; the brush keeps the control's colour for the
    // new look's outline of the button.
    DrawCellText(taLeftJustify, ColorFor(combo->Color()), true, font, m, m, t, s);
    DrawComboButton(r, FButtonWidth, false, false, combo->Enabled(), true);
}
