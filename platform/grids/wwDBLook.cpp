// wwDBLook: the grid pack's lookup combo.
#include "platform/grids/wwDBLook.h"

#include "platform/vcl/TypInfo.h"
#include "platform/win/system/System.h"

#include <algorithm>
#include <exception>

using namespace win;

// Turns a stored key into readable text through a lookup table, and lets the user pick another key
// from a drop-down list. ShowKey takes the key from the bound field into FValue, runs it through
// WwLookupText and puts the result in the edit. DropDown fills the list together with FListKeys,
// whose positions match the list rows; CloseUp turns a chosen row back into a key, puts it in
// FValue and has the data link store it through UpdateData. Changes of table, field, Selected
// lines or data lead back to ShowKey.
void WwLookupText(TwwTable* LookupTable, const String& LookupField, TStrings* Selected, String& S) {
    if (!LookupTable || !LookupTable->Active() || !Selected || Selected->Count() == 0) return;
    // The index in use goes back on every path; a failing write-back while an error is
    // already on its way gives way to that error.
    struct IndexGuard {
        TwwTable* t;
        String saved;
        // Destructors are noexcept by default, so without noexcept(false) an error from
        // SetIndexName would end the program instead of reaching the caller.
        ~IndexGuard() noexcept(false) {
            if (std::uncaught_exceptions() > 0) {
                try {
                    t->SetIndexName(saved);
                } catch (...) {
                }
                return;
            }
            t->SetIndexName(saved);
        }
    } guard{LookupTable, ShortString(LookupTable->IndexName())};
    // The guard already holds the old index name here, so a failure in this call or in the search
    // still restores it.
    if (!LookupField.empty()) LookupTable->SelectIndexForField(LookupField);
    // A key that is not found leaves S unchanged, so the caller shows the key itself.
    if (!LookupTable->KeySearch(S)) return;
    const String line = Selected->Get(0);
    const size_t tab = line.find('\t');
    if (tab == String::npos || tab == 0) return;
    S = ShortString(LookupTable->FieldByName(line.substr(0, tab))->DisplayText());
}

namespace {

// Field name, width in characters and title of a Selected line.
struct TSelectedColumn {
    String Field, Title;
    int Width = 10;
};

// "Name TAB 20 TAB Customer" gives field Name, width 20, title Customer. A line without a TAB is
// taken whole as the field name, with width 10 and no title.
TSelectedColumn ParseSelected(const String& Line) {
    TSelectedColumn c;
    size_t a = Line.find('\t');
    c.Field = Line.substr(0, a);
    if (a == String::npos) return c;
    size_t b = Line.find('\t', a + 1);
    String w = Line.substr(a + 1, b == String::npos ? String::npos : b - a - 1);
    try {
        // A width of 0 or less becomes 1. Text that does not start with a number, or a number too
        // large for int, makes stoi throw and gives 10.
        c.Width = std::max(1, std::stoi(w));
    } catch (const std::exception&) {
        c.Width = 10;
    }
    if (b != String::npos) c.Title = Line.substr(b + 1);
    return c;
}

} // namespace

TwwDBLookupCombo::TwwDBLookupCombo(TComponent* AOwner)
    : TCustomEdit(AOwner), TFieldBinding(this), FSelected(std::make_unique<TStringList>()) {
    FDataLink->OnDataChange = TNotifyEvent(this, &TwwDBLookupCombo::DataChange);
    FDataLink->OnUpdateData = TNotifyEvent(this, &TwwDBLookupCombo::UpdateData);
    FSelected->OnChange = TNotifyEvent(this, &TwwDBLookupCombo::SelectedChanged);
    FAutoSize = false;
    SetBounds(0, 0, 121, 25);
}

TwwDBLookupCombo::~TwwDBLookupCombo() {
    // Detached first, so that a late change of the lines cannot call ShowKey on a combo being
    // destroyed.
    FSelected->OnChange = TNotifyEvent();
    if (FLookupTable) FLookupTable->RemoveFreeNotification(this);
}

void TwwDBLookupCombo::SetLookupTable(TwwTable* Value) {
    if (Value == FLookupTable) return;
    // The open list was filled from the old table, so it closes without a choice before the table
    // is replaced.
    CloseUp(-1);
    if (FLookupTable) FLookupTable->RemoveFreeNotification(this);
    FLookupTable = Value;
    if (Value) Value->FreeNotification(this);
    ShowKey();
}

void TwwDBLookupCombo::SetLookupField(const String& Value) {
    if (Value == FLookupField) return;
    FLookupField = Value;
    ShowKey();
}

void TwwDBLookupCombo::SetShowButton(bool Value) {
    if (Value == FShowButton) return;
    FShowButton = Value;
    if (!Value) CloseUp(-1);
    Invalidate();
}

void TwwDBLookupCombo::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FLookupTable) {
        CloseUp(-1);
        // With the pointer cleared, the ShowKey that follows skips the lookup and shows the bare
        // key.
        FLookupTable = nullptr;
        ShowKey();
    }
}

int TwwDBLookupCombo::ButtonWidth() const {
    return NewLookActive ? 17 : GetSystemMetrics(SM_CXVSCROLL);
}

void TwwDBLookupCombo::DataChange(TObject*) {
    if (!DroppedDown()) ShowKey();
}

void TwwDBLookupCombo::UpdateData(TObject*) {
    // Stores the key in FValue, not the looked-up text in the edit.
    if (TField* f = FDataLink->Field()) f->SetAsString(FValue);
}

void TwwDBLookupCombo::SelectedChanged(TObject*) {
    ShowKey();
}

void TwwDBLookupCombo::ShowKey() {
    // While loading, the table and field may not be set yet; Loaded calls ShowKey again once they
    // are.
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    TField* f = FDataLink->Field();
    FValue = f ? f->AsString() : String();
    String s = FValue;
    if (f && FLookupTable && FLookupTable->Active()) {
        // The live text follows the image's lookup; the lookup table goes back to its record.
        FLookupTable->CheckBrowseMode();
        TBookmark mark = FLookupTable->GetBookmark();
        // Keeps other controls bound to the lookup table from following the search and the return
        // to the bookmark.
        FLookupTable->DisableControls();
        try {
            WwLookupText(FLookupTable, FLookupField, FSelected.get(), s);
        } catch (const EDatabaseError&) {
            // A key the lookup field cannot take shows as it is.
        }
        try {
            FLookupTable->GotoBookmark(mark);
        } catch (const EDatabaseError&) {
        }
        FLookupTable->FreeBookmark(mark);
        FLookupTable->EnableControls();
    }
    // Unchanged text keeps its caret, selection and scroll position; FValue has been refreshed by
    // now.
    if (s == FEdit.Text) return;
    FEdit.Text = ShortString(s);
    FEdit.Caret = 0;
    FEdit.Anchor = Focused() ? int(FEdit.Text.size()) : 0;
    FEdit.ScrollX = 0;
    Invalidate();
}

TPoint TwwDBLookupCombo::TextOrigin() {
    // The image's margin: 1 on the new look, else the font's text margin less 1, inside the
    // one-pixel border.
    int m = NewLookActive ? 1 : ComputeTextMargin(Font()) - 1;
    return {1 + m, 1 + m};
}

TRect TwwDBLookupCombo::EditRect() {
    TRect r = ClientRect();
    InflateRect(&r, -1, -1);
    if (FShowButton)
        r.right = std::max<int>(r.left, r.right - (ButtonWidth() - (NewLookActive ? 1 : 0) - 1));
    return r;
}

void TwwDBLookupCombo::PaintTo(TCanvas* Canvas) {
    TRect r = ClientRect();
    DrawEditFrame(Canvas, bsSingle, false, r);
    PaintText(Canvas);
    if (!FShowButton) return;
    InflateRect(&r, -1, -1);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color());
    DrawComboButton(Canvas, r, ButtonWidth(), false, false, Enabled(), true);
}

void TwwDBLookupCombo::DropDown() {
    if (FDropList || !FShowButton || !HandleAllocated() || !GetParentForm(this) || !FLookupTable ||
        !FLookupTable->Active())
        return;
    auto* list = new TColumnDropList(this, [this](int Row) { CloseUp(Row); });
    // From here DroppedDown is true, so data changes raised while the list fills do not run
    // ShowKey.
    FDropList.Open(list);
    try {
        std::vector<String> fields;
        int width = 0;
        int zero = std::max(1, Canvas()->TextWidth("0"));
        for (int i = 0; i < FSelected->Count(); ++i) {
            TSelectedColumn c = ParseSelected(FSelected->Get(i));
            fields.push_back(c.Field);
            list->Titles.push_back(c.Title);
            // Widths are counted in "0" characters plus 4 pixels: 20 characters at 7 pixels make
            // 144.
            list->ColWidths.push_back(c.Width * zero + 4);
            width += c.Width * zero + 4;
        }
        // Without Selected lines the list still shows one column, the lookup field itself.
        if (fields.empty()) fields.push_back(FLookupField);
        ReadListRows(FLookupTable, fields, FLookupField, kMaxListRecords, list->Rows, FListKeys);
        list->SetColor(Color());
        list->Open(std::max<int>(Width(), width + 2), 8);
        // Preselects the first row whose key equals the current one as a string; -1 when there is
        // none.
        auto at = std::find(FListKeys.begin(), FListKeys.end(), FValue);
        list->SetItemIndex(at == FListKeys.end() ? -1 : int(at - FListKeys.begin()));
    } catch (...) {
        FDropList.Open(nullptr);
        delete list;
        throw;
    }
}

// Row is a position in FListKeys; -1 or a row past the end closes the list and stores nothing.
void TwwDBLookupCombo::CloseUp(int Row) {
    if (!FDropList) return;
    String key = Row >= 0 && Row < int(FListKeys.size()) ? FListKeys[size_t(Row)] : String();
    FDropList.Release(this);
    if (Row < 0 || Row >= int(FListKeys.size())) return;
    // When the field cannot be edited the choice is dropped and the field's current value is shown
    // again.
    if (ReadOnly() || !FDataLink->Field() || !FDataLink->Edit()) {
        ShowKey();
        return;
    }
    // Going into edit state showed the field's value again; the choice comes after it.
    FValue = key;
    FDataLink->SetModified();
    // Leads to UpdateData, which reads FValue, so the new key has to be in place before this call.
    FDataLink->UpdateRecord();
    ShowKey();
    SelectAll();
}

void TwwDBLookupCombo::KeyDown(Word& Key, TShiftState Shift) {
    TWinControl::KeyDown(Key, Shift);
    // A key handler may have consumed the key by setting it to 0; the list must not act on it
    // then.
    if (Key == 0) return;
    if (FDropList.ComboKey(
            Key, Shift, [this] { DropDown(); }, [this](int R) { CloseUp(R); }))
        Key = 0;
}

void TwwDBLookupCombo::KeyPress(char& Key) {
    TWinControl::KeyPress(Key);
    // With the list closed, Escape drops the pending change through the data link and is consumed.
    if (Key == '\x1b' && !DroppedDown()) {
        FDataLink->Reset();
        Key = 0;
    }
}

void TwwDBLookupCombo::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TStdControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    // A left press while the list is open just closes it, so a press on the button does not open
    // it again.
    if (FDropList) {
        CloseUp(-1);
        return;
    }
    TRect t = EditRect();
    if (FShowButton && X >= t.right) {
        // The mouse-up belongs to the list now.
        FControlState -= csLButtonDown;
        FControlState -= csClicked;
        DropDown();
    }
}

void TwwDBLookupCombo::WMKillFocus(TMessage& Message) {
    CloseUp(-1);
    inherited::WMKillFocus(Message);
}

void TwwDBLookupCombo::CMExit(TMessage& Message) {
    try {
        FDataLink->UpdateRecord();
    } catch (...) {
        // When the value cannot be stored, focus returns to the combo and the error passes on, so
        // the inherited exit handling does not run.
        if (CanFocus()) SetFocus();
        throw;
    }
    inherited::CMExit(Message);
}

void TwwDBLookupCombo::Dispatch(TMessage& Message) {
    // The drop-down slot sees each message first; one it handles goes no further.
    if (FDropList.Dispatch(
            Message, [this] { DropDown(); }, [this](int R) { CloseUp(R); }))
        return;
    inherited::Dispatch(Message);
}

void TwwDBLookupCombo::Loaded() {
    inherited::Loaded();
    ShowKey();
}

void InitWwDBLook() {
    // The units this one builds on start before the registered check, so they are called on every
    // call, while the class below is registered once.
    StdCtrlsInitialization();
    InitDBCtrls();
    InitWwTable();
    InitComboPlus();
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterClass<TwwDBLookupCombo>()
        .Component("DataSource", &TwwDBLookupCombo::DataSource, &TwwDBLookupCombo::SetDataSource)
        .Str("DataField", &TwwDBLookupCombo::DataField, &TwwDBLookupCombo::SetDataField)
        .Component("LookupTable", &TwwDBLookupCombo::LookupTable, &TwwDBLookupCombo::SetLookupTable)
        .Str("LookupField", &TwwDBLookupCombo::LookupField, &TwwDBLookupCombo::SetLookupField)
        .Object("Selected", &TwwDBLookupCombo::Selected)
        .Boolean("ShowButton", &TwwDBLookupCombo::ShowButton, &TwwDBLookupCombo::SetShowButton)
        .Enum("DropDownAlignment", {"taLeftJustify", "taRightJustify", "taCenter"},
              &TwwDBLookupCombo::DropDownAlignment, &TwwDBLookupCombo::SetDropDownAlignment)
        .Boolean("AutoDropDown", &TwwDBLookupCombo::AutoDropDown,
                 &TwwDBLookupCombo::SetAutoDropDown);
}
