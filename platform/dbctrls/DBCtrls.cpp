// DBCtrls: the data-aware controls over their field links, and their registration.
//
// Every control follows one pattern: its TFieldDataLink calls DataChange when the record, the
// field's value or the link's field changes (the control shows the value again), and
// UpdateData when the dataset asks for pending changes (the control writes its value). A
// user's change first asks the link for edit state (FDataLink->Edit()), which fails for a
// read-only control, field or dataset: then nothing changes. Leaving the control writes the
// change through UpdateOnExit; a value the field refuses keeps the focus on the control and
// its text as typed, and the error reaches the application's box.
#include "platform/dbctrls/DBCtrls.h"

#include "platform/db/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/system/Resources.h"
#include "platform/win/system/System.h"

#include <algorithm>

using namespace win;

namespace {

// Sets a flag for the lifetime of a scope, on every path.
struct FlagScope {
    // The destructor writes false rather than the earlier value, so scopes over the same flag must
    // not nest: the inner one would clear it while the outer still runs.
    bool& flag;
    explicit FlagScope(bool& Flag) : flag(Flag) { flag = true; }
    ~FlagScope() { flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
};

// Writes a control's pending change as it loses the focus. A value the field refuses keeps the
// focus on the control (the focus move is abandoned) and goes on to the application's box.
void UpdateOnExit(TWinControl* Control, TFieldDataLink* Link) {
    try {
        // UpdateRecord makes the link call the control's UpdateData. Focus goes back before the
        // error travels on, so the control is current again when the box appears; CanFocus skips a
        // control that cannot take it. Because the error is rethrown, the callers' CMExit stops
        // here and does not reach the inherited exit.
        Link->UpdateRecord();
    } catch (...) {
        if (Control->CanFocus()) Control->SetFocus();
        throw;
    }
}

// The field's value as a string, and whether it is null; empty and null without a field.
String StringValue(TFieldDataLink* Link, bool* IsNull = nullptr) {
    TField* f = Link->Field();
    // A missing field counts as null, so callers that must tell "no field" from "null value" test
    // Link->Field() themselves, as the check box and the radio group do.
    bool null = !f || f->IsNull();
    if (IsNull) *IsNull = null;
    return null ? String() : f->AsString();
}

// "(" + the field's DisplayLabel + ")": what a memo or picture shows before it loads.
String Placeholder(TField* Field) {
    return Field ? "(" + Field->DisplayLabel() + ")" : String();
}

// The keys that edit the text of an edit or memo, beside the characters typed.
bool EditingKey(Word Key, TShiftState Shift) {
    // Backspace is listed, but the KeyDown methods exclude it again because it comes a second time
    // as the character '\b', which KeyPress handles. Shift+Delete is covered by this first test,
    // Shift+Insert by the next.
    if (Key == VK_DELETE || Key == VK_BACK) return true;
    if (Key == VK_INSERT && Shift.Contains(ssShift)) return true;
    return Shift.Contains(ssCtrl) && (Key == 'X' || Key == 'V');
}

} // namespace

// ---- The picture of a graphic field -----------------------------------------------------------

void LoadBitmapFromField(TGraphicField* Field, TBitmap* Bitmap) {
    if (!Field || !Bitmap) return;
    // A null field clears the bitmap; a missing field or bitmap, above, changes nothing.
    if (Field->IsNull()) {
        Bitmap->Assign(nullptr);
        return;
    }
    String data = Field->BitmapData();
    TMemoryStream stream(std::vector<uint8_t>(data.begin(), data.end()));
    // Read into a bitmap of its own first, so that a refused picture leaves Bitmap as it was.
    TBitmap loaded;
    loaded.LoadFromStream(stream);
    Bitmap->Assign(&loaded);
}

// ---- TFieldBinding ---------------------------------------------------------------------------

TFieldBinding::TFieldBinding(TComponent* Control) : FDataLink(std::make_unique<TFieldDataLink>()) {
    // The link learns its control here, while the control is still being constructed; each
    // control's own constructor body then attaches the event handlers.
    FDataLink->SetControl(Control);
}

TFieldBinding::~TFieldBinding() = default;

// ---- TDBEdit ------------------------------------------------------------------------------------

TDBEdit::TDBEdit(TComponent* AOwner) : TCustomEdit(AOwner), TFieldBinding(this) {
    // This is the edit's own read-only flag, not the ReadOnly property, which belongs to the link.
    // It starts set and follows the dataset through EditingChange, so the text cannot be altered
    // outside edit state.
    inherited::SetReadOnly(true);
    FDataLink->OnDataChange = TNotifyEvent(this, &TDBEdit::DataChange);
    FDataLink->OnEditingChange = TNotifyEvent(this, &TDBEdit::EditingChange);
    FDataLink->OnUpdateData = TNotifyEvent(this, &TDBEdit::UpdateData);
}

TDBEdit::~TDBEdit() = default;

bool TDBEdit::Editable() const {
    return inherited::Editable() && FDataLink->Field();
}

void TDBEdit::DataChange(TObject*) {
    TField* f = FDataLink->Field();
    String s;
    // With the focus on a field that can be modified the edit shows the form meant for typing;
    // otherwise it shows the formatted one. The result depends on FFocused, so the focus handlers
    // set that flag before they call this method.
    if (f) s = FFocused && FDataLink->CanModify() ? f->Text() : f->DisplayText();
    if (FCharCase == ecUpperCase) s = UpperCase(s);
    if (FCharCase == ecLowerCase) s = LowerCase(s);
    // An equal text is not set again, which leaves caret and selection alone. The repaint is still
    // needed because a different field can bring another alignment with the same text.
    if (s == FEdit.Text) {
        Invalidate();
        return;
    }
    // SetText leads to Change, which would mark the record as modified by the user if this flag
    // were not set.
    FlagScope setting(FSettingText);
    SetText(s);
    FModified = false;
}

void TDBEdit::EditingChange(TObject*) {
    // Runs when the link enters or leaves edit state. After a successful Edit() the base class
    // therefore accepts the key that asked for it, and after a refused one it still sees a
    // read-only edit.
    inherited::SetReadOnly(!FDataLink->Editing());
}

void TDBEdit::UpdateData(TObject*) {
    // Writes the text as it stands in the edit. An error raised by the field passes through the
    // link to UpdateOnExit when the control is being left.
    if (TField* f = FDataLink->Field()) f->SetText(FEdit.Text);
}

void TDBEdit::Change() {
    // Only changes made by the user mark the link; a text shown by DataChange arrives here with
    // FSettingText on.
    if (!FSettingText) FDataLink->SetModified();
    inherited::Change();
}

// While MaxLength is 0 the edit takes no more characters than its string field holds, so that
// nothing typed is cut off silently when the record is written.
struct TDBEdit::FieldSizeLimit {
    TDBEdit* e;
    // Declared after e because its initializer reads e. It keeps the limit from before the
    // constructor body replaces it, and the destructor puts that back. With MaxLength 0 and a
    // string field of Size 20, the limit is 20 for the length of one key call and 0 again
    // afterwards; a MaxLength set to 10 stays 10 throughout.
    Integer saved = e->FMaxLength;
    explicit FieldSizeLimit(TDBEdit* Edit) : e(Edit) {
        TField* f = e->FDataLink->Field();
        if (saved == 0 && f && f->DataType() == ftString && f->Size() > 0)
            e->FMaxLength = f->Size();
    }
    ~FieldSizeLimit() { e->FMaxLength = saved; }
};

void TDBEdit::KeyDown(Word& Key, TShiftState Shift) {
    // The result is not needed: if edit state is refused, the base class still finds the edit
    // read-only. Moving the caret or extending the selection asks for nothing, so browsing a text
    // does not start an edit.
    if (EditingKey(Key, Shift) && Key != VK_BACK) FDataLink->Edit();
    FieldSizeLimit limit(this);
    inherited::KeyDown(Key, Shift);
}

void TDBEdit::KeyPress(char& Key) {
    // Taken as unsigned so that characters above 127 pass the "c >= 32" test; as a signed char
    // they would be negative and would not ask for edit state.
    const uint8_t c = uint8_t(Key);
    if (Key == '\x1b') {
        // Escape: the field's value again, all of it selected.
        FDataLink->Reset();
        SelectAll();
        Key = 0;
        return;
    }
    // The two control characters are Ctrl+V and Ctrl+X. Ctrl+C is not among them, so copying works
    // without putting the dataset into edit state.
    if (c >= 32 || Key == '\b' || Key == '\x16' || Key == '\x18') {
        if (!FDataLink->Field() || !FDataLink->Edit()) {
            MessageBeep(0);
            Key = 0;
            return;
        }
    }
    // Built after Edit(), which can show the record again, and just before the base class inserts
    // the character, the moment at which the limit counts.
    FieldSizeLimit limit(this);
    inherited::KeyPress(Key);
}

void TDBEdit::CMExit(TMessage& Message) {
    UpdateOnExit(this, FDataLink.get());
    // WMKillFocus leaves a pending text as typed. Once UpdateOnExit has written it, the formatted
    // text can take its place; if the write raised, this line is not reached and the typed text
    // stays.
    if (!FFocused) DataChange(nullptr);
    inherited::CMExit(Message);
}

TAlignment TDBEdit::TextAlignment() {
    // Typing happens left-aligned whatever the field says; the field's alignment returns with the
    // loss of focus.
    if (FFocused) return taLeftJustify;
    TField* f = FDataLink->Field();
    return f ? f->Alignment() : taLeftJustify;
}

TPoint TDBEdit::TextOrigin() {
    TPoint o = inherited::TextOrigin();
    TAlignment a = TextAlignment();
    if (a == taLeftJustify) return o;
    // The unfocused text stands where the record image puts it: right-aligned one pixel in
    // from the margin, centred over the whole width.
    TFont* f = ControlFont();
    int w = TFontMeasure(f).Width(DisplayText());
    int width = ClientRect().right;
    // Without a border there is no margin. For a width of 100, a text 40 wide and a margin of 2,
    // right alignment gives x = 100 - 40 - 2 - 1 = 57 and centring gives (100 - 40) / 2 = 30.
    int tm = FBorderStyle == bsSingle ? ComputeTextMargin(f) : 0;
    if (a == taRightJustify) {
        o.x = width - w - tm - 1;
        if (FBorderStyle == bsSingle) o.y = tm;
    } else {
        o.x = (width - w) / 2;
    }
    return o;
}

void TDBEdit::PaintTo(TCanvas* Canvas) {
    // TextOrigin places right-aligned and centred text from its full width, so a scroll offset
    // left over from editing would shift it. Left-aligned text keeps its offset.
    if (TextAlignment() != taLeftJustify) FEdit.ScrollX = 0;
    inherited::PaintTo(Canvas);
}

void TDBEdit::WMSetFocus(TMessage& Message) {
    if (!FFocused) {
        // Set before DataChange, which reads it to choose between the editing and the display
        // form. A pending change is left alone, since showing the field again would lose what was
        // typed.
        FFocused = true;
        if (!FDataLink->Modified()) DataChange(nullptr);
        // Back on the text it left (the grid hid it for a paint, say): caret, selection and
        // scroll position as they were.
        if (FEdit.Text == FLeftState.Text) FEdit = FLeftState;
    }
    inherited::WMSetFocus(Message);
}

void TDBEdit::WMKillFocus(TMessage& Message) {
    inherited::WMKillFocus(Message);
    // A second loss of focus in a row must not overwrite FLeftState with the state of the
    // unfocused text.
    if (!FFocused) return;
    FFocused = false;
    // Saved before DataChange replaces the text with its display form, so that WMSetFocus can
    // compare against what the user actually left.
    FLeftState = FEdit;
    // The unfocused edit shows the display text, unless the user's change is still pending.
    if (!FDataLink->Modified()) DataChange(nullptr);
    Invalidate();
}

// ---- TDBText ------------------------------------------------------------------------------------

TDBText::TDBText(TComponent* AOwner) : TCustomLabel(AOwner), TFieldBinding(this) {
    // A fixed size keeps the label from changing with each record, and without accelerators an "&"
    // in the data shows as itself. There is no OnUpdateData handler because this control only
    // displays.
    SetAutoSize(false);
    SetShowAccelChar(false);
    FDataLink->OnDataChange = TNotifyEvent(this, &TDBText::DataChange);
}

TDBText::~TDBText() = default;

void TDBText::DataChange(TObject*) {
    TField* f = FDataLink->Field();
    SetCaption(f ? f->DisplayText() : String());
}

// ---- TDBMemo ------------------------------------------------------------------------------------

TDBMemo::TDBMemo(TComponent* AOwner) : TCustomMemo(AOwner), TFieldBinding(this) {
    // Read-only until EditingChange finds both edit state and a loaded text.
    inherited::SetReadOnly(true);
    FDataLink->OnDataChange = TNotifyEvent(this, &TDBMemo::DataChange);
    FDataLink->OnEditingChange = TNotifyEvent(this, &TDBMemo::EditingChange);
    FDataLink->OnUpdateData = TNotifyEvent(this, &TDBMemo::UpdateData);
}

TDBMemo::~TDBMemo() = default;

void TDBMemo::SetAutoDisplay(bool Value) {
    // Switched on, the text shows at once; switched off, the placeholder from the next record.
    if (Value == FAutoDisplay) return;
    FAutoDisplay = Value;
    if (Value) LoadMemo();
}

void TDBMemo::ShowText(const String& S) {
    // The flag marks this as a text coming from the field. The comparison below leaves the lines,
    // and with them the caret, untouched when the same text is shown again.
    FlagScope setting(FSettingText);
    // The whole text: the memo's lines hold more than a caption's 255 characters.
    if (S != Joined()) Lines()->SetText(S);
}

void TDBMemo::LoadMemo() {
    TField* f = FDataLink->Field();
    // Already loaded means nothing to do, so callers that want a fresh read must clear FMemoLoaded
    // first, as DataChange does.
    if (FMemoLoaded || !f) return;
    String s;
    if (auto* blob = dynamic_cast<TBlobField*>(f)) {
        // A memo field's text through a blob stream of the active record.
        TBlobStream stream(blob, bmRead);
        // A negative size counts as 0. The string is then cut to the bytes really read: with a
        // size of 100 and a read of 80 it ends at 80, without 20 trailing zero bytes that would
        // later be written back as text.
        s.resize(size_t(std::max<Longint>(stream.Size(), 0)));
        if (!s.empty()) s.resize(size_t(stream.Read(s.data(), Longint(s.size()))));
    } else {
        s = f->DisplayText();
    }
    ShowText(s);
    // Set only after the text has been read and shown. If the read raises, the memo stays "not
    // loaded", and UpdateData will not write its contents over the field.
    FMemoLoaded = true;
    // The read-only state depends on FMemoLoaded, so it is worked out again as soon as that
    // changes, also when the dataset was already being edited.
    EditingChange(nullptr);
}

void TDBMemo::DataChange(TObject*) {
    TField* f = FDataLink->Field();
    // A text loaded by hand stays loaded while its record is edited: the first key puts the
    // dataset into edit state, which shows the record again.
    const bool wasLoaded = FMemoLoaded;
    // Cleared before the cases below because LoadMemo returns at once while it is set, which would
    // leave the previous record's text on screen.
    FMemoLoaded = false;
    if (!f) {
        ShowText("");
    } else if (f->DataType() != ftMemo && f->DataType() != ftBlob && f->DataType() != ftGraphic) {
        // Fields of other types need no loading step: their display text is short enough to show
        // at once, so they count as loaded even with AutoDisplay off.
        ShowText(f->DisplayText());
        FMemoLoaded = true;
    } else if (FAutoDisplay || (FDataLink->Editing() && (wasLoaded || FDataLink->Modified()))) {
        LoadMemo();
    } else {
        // FMemoLoaded stays false here. That keeps the placeholder read-only and keeps UpdateData
        // from storing it as the field's text.
        ShowText(Placeholder(f));
    }
    EditingChange(nullptr);
}

void TDBMemo::EditingChange(TObject*) {
    inherited::SetReadOnly(!(FDataLink->Editing() && FMemoLoaded));
}

void TDBMemo::UpdateData(TObject*) {
    TField* f = FDataLink->Field();
    // What stands in an unloaded memo is a placeholder, not data, so nothing is written.
    if (!f || !FMemoLoaded) return;
    if (auto* blob = dynamic_cast<TBlobField*>(f)) {
        // Blob fields take the text as raw bytes through a stream, the counterpart of the read in
        // LoadMemo; other fields take it through SetText. An empty text still opens the stream for
        // writing but writes no bytes.
        String s = Joined();
        TBlobStream stream(blob, bmWrite);
        if (!s.empty()) stream.WriteBuffer(s.data(), Longint(s.size()));
    } else {
        f->SetText(Joined());
    }
}

bool TDBMemo::CanType() {
    // The order matters: an unloaded memo answers false before Edit() is called, so typing at a
    // placeholder does not put the dataset into edit state.
    return FMemoLoaded && FDataLink->Field() && FDataLink->Edit();
}

void TDBMemo::KeyDown(Word& Key, TShiftState Shift) {
    // Enter on a placeholder loads the text and is used up by that, so it does not also add a
    // line.
    if (Key == VK_RETURN && !FMemoLoaded && FDataLink->Field()) {
        LoadMemo();
        Key = 0;
        return;
    }
    if (EditingKey(Key, Shift) && Key != VK_BACK && !CanType()) {
        Key = 0;
        return;
    }
    // Taken after CanType, because entering edit state can show the record again and that must not
    // count as the user's change. Comparing before and after also means that caret keys leave the
    // link unmarked.
    String before = Joined();
    inherited::KeyDown(Key, Shift);
    if (Joined() != before) FDataLink->SetModified();
}

void TDBMemo::KeyPress(char& Key) {
    if (Key == '\x1b') {
        FDataLink->Reset();
        Key = 0;
        return;
    }
    const uint8_t c = uint8_t(Key);
    // Ctrl+X and Ctrl+V are missing from this list because KeyDown has already asked for edit
    // state on their behalf.
    if ((c >= 32 || Key == '\b' || Key == '\r' || Key == '\t') && !CanType()) {
        if (Key != '\r') MessageBeep(0);
        Key = 0;
        return;
    }
    String before = Joined();
    inherited::KeyPress(Key);
    if (Joined() != before) FDataLink->SetModified();
}

void TDBMemo::DblClick() {
    // The first double click on a placeholder only loads the text; the base class sees double
    // clicks once there is a real text to act on.
    if (!FMemoLoaded) {
        LoadMemo();
        return;
    }
    inherited::DblClick();
}

void TDBMemo::CMExit(TMessage& Message) {
    UpdateOnExit(this, FDataLink.get());
    inherited::CMExit(Message);
}

// ---- TDBImage -----------------------------------------------------------------------------------

TDBImage::TDBImage(TComponent* AOwner)
    : TCustomControl(AOwner), TFieldBinding(this), FPicture(std::make_unique<TBitmap>()) {
    // Paint fills the whole client area, so nothing behind the control needs to be drawn first. No
    // OnUpdateData handler is attached: the image shows its field and does not write it.
    FControlStyle += csOpaque;
    FColor = clWindow;
    FParentColor = false;
    FTabStop = true;
    SetBounds(0, 0, 105, 105);
    FDataLink->OnDataChange = TNotifyEvent(this, &TDBImage::DataChange);
}

TDBImage::~TDBImage() = default;

void TDBImage::Changed() {
    Invalidate();
}

void TDBImage::SetAutoDisplay(bool Value) {
    // As the memo's: on shows the picture at once, off the placeholder from the next record.
    if (Value == FAutoDisplay) return;
    FAutoDisplay = Value;
    if (Value) LoadPicture();
}

void TDBImage::SetStretch(bool Value) {
    if (Value == FStretch) return;
    FStretch = Value;
    Changed();
}

void TDBImage::SetCenter(bool Value) {
    if (Value == FCenter) return;
    FCenter = Value;
    Changed();
}

void TDBImage::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    Changed();
}

void TDBImage::LoadPicture() {
    // One read per record: later calls from Enter or a double click return here until DataChange
    // clears the flag.
    if (FPictureLoaded) return;
    FPicture->Assign(nullptr);
    auto* g = dynamic_cast<TGraphicField*>(FDataLink->Field());
    // Set before the read, so a picture that cannot be read counts as loaded: Paint then shows the
    // plain fill instead of the placeholder, and further key presses do not repeat the failing
    // read. Any other field type leaves it false and keeps the placeholder.
    FPictureLoaded = g != nullptr;
    if (g) {
        // A picture that cannot be read leaves only the fill; the paint shows no error box.
        try {
            LoadBitmapFromField(g, FPicture.get());
        } catch (const EInvalidGraphic&) {
            FPicture->Assign(nullptr);
        }
    }
    Changed();
}

void TDBImage::DataChange(TObject*) {
    FPicture->Assign(nullptr);
    // Cleared before LoadPicture, which would otherwise return at once. Unlike the memo, a picture
    // loaded by hand goes back to its placeholder on every data change while AutoDisplay is off.
    FPictureLoaded = false;
    if (FAutoDisplay) LoadPicture();
    Changed();
}

void TDBImage::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // The window class carries the arrow as its cursor.
    Params.WindowClass.hCursor = LoadCursor(0, IDC_ARROW);
}

void TDBImage::Paint() {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    DrawEditFrame(c, FBorderStyle, false, r);
    // Keeps the fill, the placeholder and the picture inside the one-pixel border.
    if (FBorderStyle == bsSingle) InflateRect(&r, -1, -1);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(r);
    TField* f = FDataLink->Field();
    if (!FPictureLoaded) {
        // The placeholder, centred.
        String s = Placeholder(f);
        if (s.empty()) return;
        c->SetFont(Font());
        if (!Enabled()) c->Font()->SetColor(clGrayText);
        // DT_NOPREFIX shows an "&" in the field's label as itself instead of underlining the next
        // letter.
        DrawText(c->Handle(), s.c_str(), int(s.size()), &r,
                 DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        return;
    }
    // A null field or an unreadable picture ends here with only the frame and the fill drawn.
    if (FPicture->Empty()) return;
    TRect d = r;
    // Without Stretch the picture keeps its own size. Centred in an area from 1 to 104, a picture
    // 40 wide starts at (105 - 40) / 2 = 32; one 205 wide starts at -50 and loses its two sides to
    // the clipping below.
    if (!FStretch) {
        int w = FPicture->Width(), h = FPicture->Height();
        int x = r.left, y = r.top;
        if (FCenter) {
            x = (r.left + r.right - w) / 2;
            y = (r.top + r.bottom - h) / 2;
        }
        d = {x, y, x + w, y + h};
    }
    // Restores the device context on every way out, so the clip region set below does not limit
    // later drawing on the same canvas. The member dc must come before level, whose initializer
    // uses it.
    struct SavedDC {
        HDC dc;
        int level = SaveDC(dc);
        ~SavedDC() { RestoreDC(dc, level); }
    } keep{c->Handle()};
    // Keeps a picture larger than the area off the border.
    IntersectClipRect(c->Handle(), r.left, r.top, r.right, r.bottom);
    c->StretchDraw(d, FPicture.get());
}

void TDBImage::PaintOutsideFrame(HDC ParentDC) {
    TCanvas c;
    c.SetHandle(ParentDC);
    // BoundsRect is in the parent's coordinates, which is what ParentDC expects. Grown by one
    // pixel it gives a ring just outside the control, with shadow at the top left and highlight at
    // the bottom right for a sunken look.
    TRect r = BoundsRect();
    InflateRect(&r, 1, 1);
    Frame3D(&c, r, clBtnShadow, clBtnHighlight, 1);
    // The canvas only borrows the caller's context, so it lets go of the handle before it is
    // destroyed.
    c.SetHandle(0);
}

void TDBImage::CMCtl3DChanged(TMessage& Message) {
    inherited::CMCtl3DChanged(Message);
    // The ring drawn by PaintOutsideFrame lies on the parent, where repainting this control alone
    // would not reach it.
    InvalidateRingOnParent();
}

void TDBImage::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == mbLeft && FTabStop && CanFocus() && !Focused()) SetFocus();
    inherited::MouseDown(Button, Shift, X, Y);
}

void TDBImage::KeyDown(Word& Key, TShiftState Shift) {
    // The base class goes first, so a handler that changes or clears Key decides whether Enter
    // still loads the picture.
    inherited::KeyDown(Key, Shift);
    if (Key == VK_RETURN) {
        LoadPicture();
        Key = 0;
    }
}

void TDBImage::DblClick() {
    LoadPicture();
    inherited::DblClick();
}

void TDBImage::WMGetDlgCode(TMessage& Message) {
    // Asks the dialog keyboard handling to send arrow keys here instead of moving the focus with
    // them.
    Message.Result = DLGC_WANTARROWS;
}

void TDBImage::WMSetFocus(TMessage& Message) {
    inherited::WMSetFocus(Message);
    Invalidate();
}

void TDBImage::WMKillFocus(TMessage& Message) {
    inherited::WMKillFocus(Message);
    Invalidate();
}

// ---- TDBListBox ---------------------------------------------------------------------------------

TDBListBox::TDBListBox(TComponent* AOwner) : TCustomListBox(AOwner), TFieldBinding(this) {
    FDataLink->OnDataChange = TNotifyEvent(this, &TDBListBox::DataChange);
    FDataLink->OnUpdateData = TNotifyEvent(this, &TDBListBox::UpdateData);
}

TDBListBox::~TDBListBox() = default;

void TDBListBox::ShowValue() {
    TField* f = FDataLink->Field();
    // A missing field and a value that no item holds both give -1, no selection. The lookup uses
    // AsString, not the display text, because UpdateData stores the item's text as the value.
    SetItemIndex(f ? Integer(FItems->IndexOf(f->AsString())) : Integer(-1));
}

void TDBListBox::DataChange(TObject*) {
    ShowValue();
}

void TDBListBox::UpdateData(TObject*) {
    TField* f = FDataLink->Field();
    if (!f) return;
    if (FItemIndex >= 0)
        f->SetText(FItems->Get(FItemIndex));
    else
        f->SetText("");
}

bool TDBListBox::CanChoose() {
    // May change what is shown: entering edit state calls DataChange, so callers read the current
    // choice after this call when they want to compare with it.
    return FDataLink->Field() && FDataLink->Edit();
}

void TDBListBox::Chosen(Integer Before) {
    // Before is the index from just before the base class handled the event, so choosing the same
    // item again does not mark the record as changed.
    if (FItemIndex != Before) FDataLink->SetModified();
}

void TDBListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // Only a click on an item asks for edit state; one in the empty space below the items goes
    // straight to the base class.
    if (Button == mbLeft && ItemAtPos({X, Y}) >= 0 && !CanChoose()) {
        // The list still takes the focus, but the choice does not change.
        if (FTabStop && CanFocus() && !Focused()) SetFocus();
        return;
    }
    // Read after CanChoose, whose refresh may move the selection back to the field's value. That
    // move is not the user's.
    Integer before = FItemIndex;
    inherited::MouseDown(Button, Shift, X, Y);
    Chosen(before);
}

void TDBListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    Integer before = FItemIndex;
    if (FControlState.Contains(csLButtonDown) && !FDataLink->Editing()) {
        // Skips the list's own drag handling, which would move the selection, when the press did
        // not lead to edit state; the plain control still sees the mouse.
        TControl::MouseMove(Shift, X, Y);
        return;
    }
    inherited::MouseMove(Shift, X, Y);
    Chosen(before);
}

void TDBListBox::KeyDown(Word& Key, TShiftState Shift) {
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
        if (!CanChoose()) {
            // Clearing the key and returning keeps the selection on the field's value. Only these
            // six keys ask for edit state here.
            Key = 0;
            return;
        }
        break;
    default:
        break;
    }
    Integer before = FItemIndex;
    inherited::KeyDown(Key, Shift);
    Chosen(before);
}

void TDBListBox::KeyPress(char& Key) {
    if (Key == '\x1b') {
        FDataLink->Reset();
        Key = 0;
        return;
    }
    inherited::KeyPress(Key);
}

void TDBListBox::CMExit(TMessage& Message) {
    UpdateOnExit(this, FDataLink.get());
    inherited::CMExit(Message);
}

// ---- TDBComboBox --------------------------------------------------------------------------------

TDBComboBox::TDBComboBox(TComponent* AOwner) : TCustomComboBox(AOwner), TFieldBinding(this) {
    FDataLink->OnDataChange = TNotifyEvent(this, &TDBComboBox::DataChange);
    FDataLink->OnUpdateData = TNotifyEvent(this, &TDBComboBox::UpdateData);
}

TDBComboBox::~TDBComboBox() = default;

bool TDBComboBox::Editable() const {
    // Beyond the base rule the text can be typed into only during edit state, which CanChoose
    // brings about before a key reaches the base class.
    return inherited::Editable() && FDataLink->Field() && FDataLink->Editing();
}

void TDBComboBox::ShowValue() {
    TField* f = FDataLink->Field();
    // Selecting an item or setting the text can lead to Change, which must not mark the link while
    // the field's own value is being shown.
    FlagScope setting(FSettingText);
    if (!f) {
        SetItemIndex(-1);
        return;
    }
    String s = f->AsString();
    int i = Items()->IndexOf(s);
    // An unlisted value first clears the selection here; the next step puts it in the edit part. A
    // csDropDownList box has no such text and is left without a choice.
    SetItemIndex(Integer(i));
    // A drop-down combo box shows a value that no item holds as its text.
    if (i < 0 && Style() != csDropDownList && s != FEdit.Text) SetText(s);
    FModified = false;
}

void TDBComboBox::DataChange(TObject*) {
    // While the list is open the user's position in it is left alone, even if the record is shown
    // again meanwhile.
    if (!DroppedDown()) ShowValue();
}

void TDBComboBox::UpdateData(TObject*) {
    TField* f = FDataLink->Field();
    if (!f) return;
    // A fixed list writes the chosen item, or an empty string without one; the other styles write
    // the text, whether it was typed or came from an item.
    if (Style() == csDropDownList)
        f->SetText(ItemIndex() >= 0 ? Items()->Get(ItemIndex()) : String());
    else
        f->SetText(FEdit.Text);
}

bool TDBComboBox::CanChoose() {
    return FDataLink->Field() && FDataLink->Edit();
}

void TDBComboBox::Click() {
    // A choice from the list: kept and marked for writing when the record can be edited, else
    // taken back at once. Going into edit state shows the field's value again, so the choice
    // is made once more after it.
    const Integer chosen = ItemIndex();
    if (!CanChoose()) {
        ShowValue();
        return;
    }
    // chosen was read before CanChoose for this reason: afterwards ItemIndex may already be the
    // old value. Marking comes before the inherited Click, so the link is already modified when
    // that runs.
    if (ItemIndex() != chosen) SetItemIndex(chosen);
    FDataLink->SetModified();
    inherited::Click();
}

void TDBComboBox::Change() {
    if (!FSettingText) FDataLink->SetModified();
    inherited::Change();
}

void TDBComboBox::KeyDown(Word& Key, TShiftState Shift) {
    // Home and End choose an item only in a csDropDownList box; elsewhere they move the caret in
    // the text and need no edit state. With Alt held no edit state is asked for either, as
    // Alt+Down just opens the list.
    bool choosing = Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT ||
                    ((Key == VK_HOME || Key == VK_END) && Style() == csDropDownList) ||
                    (EditingKey(Key, Shift) && Key != VK_BACK);
    if (choosing && !Shift.Contains(ssAlt) && !CanChoose()) {
        Key = 0;
        return;
    }
    // Both are read after CanChoose, so a refresh caused by entering edit state is not taken for
    // the user's change.
    Integer before = ItemIndex();
    String text = FEdit.Text;
    inherited::KeyDown(Key, Shift);
    if (ItemIndex() != before || FEdit.Text != text) FDataLink->SetModified();
}

void TDBComboBox::KeyPress(char& Key) {
    if (Key == '\x1b') {
        // With the list open, Escape belongs to the list and the record's changes stay; only with
        // it closed does Escape bring the field's value back.
        if (DroppedDown()) {
            inherited::KeyPress(Key);
            return;
        }
        FDataLink->Reset();
        SelectAll();
        Key = 0;
        return;
    }
    const uint8_t c = uint8_t(Key);
    if ((c >= 32 || Key == '\b' || Key == '\x16' || Key == '\x18') && !CanChoose()) {
        MessageBeep(0);
        Key = 0;
        return;
    }
    Integer before = ItemIndex();
    inherited::KeyPress(Key);
    // Only the index is compared here, as a typed change of the text is marked in Change.
    if (ItemIndex() != before) FDataLink->SetModified();
}

void TDBComboBox::CMExit(TMessage& Message) {
    UpdateOnExit(this, FDataLink.get());
    inherited::CMExit(Message);
}

// ---- TDBCheckBox --------------------------------------------------------------------------------

TDBCheckBox::TDBCheckBox(TComponent* AOwner) : TCheckBox(AOwner), TFieldBinding(this) {
    SetState(cbUnchecked);
    FDataLink->OnDataChange = TNotifyEvent(this, &TDBCheckBox::DataChange);
    FDataLink->OnUpdateData = TNotifyEvent(this, &TDBCheckBox::UpdateData);
}

TDBCheckBox::~TDBCheckBox() = default;

void TDBCheckBox::SetValueChecked(const String& Value) {
    FValueCheck = Value;
    // The same field value can now mean another state, so it is read again; the record itself is
    // not touched.
    DataChange(nullptr);
}

void TDBCheckBox::SetValueUnchecked(const String& Value) {
    FValueUncheck = Value;
    DataChange(nullptr);
}

TCheckBoxState TDBCheckBox::StateOf(const String& Value, bool IsNull) const {
    // Null comes first, since its string is empty and could match an empty ValueChecked or
    // ValueUnchecked. After that case is ignored, so "yes" matches "Yes"; if both settings are
    // equal, checked wins. Any other value shows grey.
    if (IsNull) return cbGrayed;
    if (SameText(Value, FValueCheck)) return cbChecked;
    if (SameText(Value, FValueUncheck)) return cbUnchecked;
    return cbGrayed;
}

void TDBCheckBox::DataChange(TObject*) {
    bool null = true;
    String s = StringValue(FDataLink.get(), &null);
    FShowing = true;
    // Without a field the box is plainly unchecked; grey is kept for a null or unknown value.
    // FShowing is on only while the state comes from the field.
    SetState(FDataLink->Field() ? StateOf(s, null) : cbUnchecked);
    FShowing = false;
}

void TDBCheckBox::UpdateData(TObject*) {
    TField* f = FDataLink->Field();
    if (!f) return;
    switch (State()) {
    case cbChecked:
        f->SetText(FValueCheck);
        break;
    case cbUnchecked:
        f->SetText(FValueUncheck);
        break;
    case cbGrayed:
        // Grey stores null, which StateOf turns back into grey when the record is shown again.
        f->Clear();
        break;
    }
}

bool TDBCheckBox::CanToggle() {
    return FDataLink->Field() && FDataLink->Edit();
}

void TDBCheckBox::Click() {
    // A click or Space: the next state (through grey only with AllowGrayed), written at once
    // into the record being edited.
    if (!CanToggle()) return;
    // The base class moves to the next state only after edit state is granted. That grant may
    // first show the field's value again, so the step starts from the value stored in the record.
    inherited::Click();
    FDataLink->SetModified();
}

void TDBCheckBox::CMExit(TMessage& Message) {
    UpdateOnExit(this, FDataLink.get());
    inherited::CMExit(Message);
}

// ---- TDBRadioGroup ------------------------------------------------------------------------------

TGroupButton::TGroupButton(TDBRadioGroup* Group, int Index)
    : TRadioButton(Group), FGroup(Group), FIndex(Index) {
    // The group decides which button Tab reaches, in UpdateTabStops.
    FTabStop = false;
}

void TGroupButton::Click() {
    // A refusal returns before the base class checks the button, so the group keeps showing the
    // field's value. When granted, the button is checked first and the group then records its
    // index.
    if (!FGroup->CanChoose()) return;
    inherited::Click();
    FGroup->ButtonChosen(FIndex);
}

void TGroupButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // A click focuses the button, whether or not Tab stops at it.
    if (Button == mbLeft && !FTabStop && CanFocus() && !Focused()) SetFocus();
    inherited::MouseDown(Button, Shift, X, Y);
}

TDBRadioGroup::TDBRadioGroup(TComponent* AOwner)
    : TCustomControl(AOwner), TFieldBinding(this), FItems(std::make_unique<TStringList>()),
      FValues(std::make_unique<TStringList>()) {
    // The buttons are child controls of the group.
    FControlStyle += csAcceptsControls;
    FColor = clBtnFace;
    SetBounds(0, 0, 185, 105);
    FItems->OnChange = TNotifyEvent(this, &TDBRadioGroup::ItemsChange);
    FValues->OnChange = TNotifyEvent(this, &TDBRadioGroup::ItemsChange);
    FDataLink->OnDataChange = TNotifyEvent(this, &TDBRadioGroup::DataChange);
    FDataLink->OnUpdateData = TNotifyEvent(this, &TDBRadioGroup::UpdateData);
}

TDBRadioGroup::~TDBRadioGroup() {
    // Detached first, so that the lists cannot call ItemsChange on a group that is being
    // destroyed.
    FItems->OnChange = nullptr;
    FValues->OnChange = nullptr;
}

String TDBRadioGroup::ItemValue(int Index) const {
    // Each item may have its own stored value. With the items "Cash" and "Card" and the single
    // value "C", item 0 stands for "C" and item 1, having none, for "Card".
    if (Index < FValues->Count() && !FValues->Get(Index).empty()) return FValues->Get(Index);
    return Index < FItems->Count() ? FItems->Get(Index) : String();
}

int TDBRadioGroup::IndexOfValue(const String& Value, bool IsNull) const {
    if (IsNull) return -1;
    // Case is ignored and the first match wins, so of two items with the same value the later one
    // is never shown as chosen.
    for (int i = 0; i < FItems->Count(); ++i)
        if (SameText(ItemValue(i), Value)) return i;
    return -1;
}

void TDBRadioGroup::SetItemIndex(Integer Value) {
    // Anything out of range becomes -1: with three buttons the value 3 clears the choice. This
    // sets only what is shown; marking the record is left to ButtonChosen.
    if (Value < -1 || Value >= Integer(FButtons.size())) Value = -1;
    FItemIndex = Value;
    for (size_t i = 0; i < FButtons.size(); ++i) FButtons[i]->SetChecked(int(i) == Value);
    UpdateTabStops();
}

void TDBRadioGroup::UpdateTabStops() {
    // Tab reaches the group at its checked button, or at the first when none is checked.
    for (size_t i = 0; i < FButtons.size(); ++i)
        FButtons[i]->SetTabStop(int(i) == std::max<int>(FItemIndex, 0));
}

void TDBRadioGroup::ItemsChange(TObject*) {
    // While the form is being read the two lists are still filling, so the buttons wait for
    // Loaded, which builds them once from the complete lists.
    if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) return;
    UpdateButtons();
    ShowValue();
}

void TDBRadioGroup::Loaded() {
    inherited::Loaded();
    UpdateButtons();
    ShowValue();
}

void TDBRadioGroup::UpdateButtons() {
    // One button per item, child k the button of item k.
    while (int(FButtons.size()) > FItems->Count()) {
        delete FButtons.back();
        FButtons.pop_back();
    }
    while (int(FButtons.size()) < FItems->Count()) {
        // The index is the size before the button is added, so it equals the button's position in
        // FButtons, the number that Click passes to ButtonChosen.
        auto* b = new TGroupButton(this, int(FButtons.size()));
        FButtons.push_back(b);
        b->SetEnabled(Enabled());
        b->SetParent(this);
    }
    // All captions are set again, because an item's text can change while the number of items
    // stays the same.
    for (size_t i = 0; i < FButtons.size(); ++i) FButtons[i]->SetCaption(FItems->Get(int(i)));
    UpdateTabStops();
    ArrangeButtons();
}

void TDBRadioGroup::ArrangeButtons() {
    // One column under the caption: the rows share the height below the caption line.
    if (FButtons.empty()) return;
    int h = TFontMeasure(Font()).Height();
    int top = h, bottom = Height() - 4;
    int n = int(FButtons.size());
    // At least 1, so a very low group still gives its buttons rising positions. With height 105, a
    // font height of 13 and three buttons, the rows are (101 - 13) / 3 = 29 high and the buttons
    // start at 21, 50 and 79, each centred in its row.
    int row = std::max(1, (bottom - top) / n);
    for (int i = 0; i < n; ++i)
        FButtons[size_t(i)]->SetBounds(8, Integer(top + i * row + (row - h) / 2),
                                       Integer(Width() - 12), Integer(h));
}

void TDBRadioGroup::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The rows depend on the group's size, so every resize lays them out again; during
    // construction there are no buttons yet and this does nothing.
    ArrangeButtons();
}

void TDBRadioGroup::ShowValue() {
    bool null = true;
    String s = StringValue(FDataLink.get(), &null);
    SetItemIndex(Integer(FDataLink->Field() ? IndexOfValue(s, null) : -1));
}

void TDBRadioGroup::DataChange(TObject*) {
    ShowValue();
}

void TDBRadioGroup::UpdateData(TObject*) {
    TField* f = FDataLink->Field();
    if (!f) return;
    if (FItemIndex >= 0)
        f->SetText(ItemValue(FItemIndex));
    else
        f->Clear();
}

bool TDBRadioGroup::CanChoose() {
    return FDataLink->Field() && FDataLink->Edit();
}

void TDBRadioGroup::ButtonChosen(int Index) {
    // Choosing the button already in force neither marks the record nor raises OnChange. OnChange
    // comes last, after index and link are up to date, and follows only a user's choice, not a
    // value shown by ShowValue.
    if (Index == FItemIndex) return;
    FItemIndex = Integer(Index);
    UpdateTabStops();
    FDataLink->SetModified();
    OnChange(this);
}

void TDBRadioGroup::Paint() {
    // The group box's picture; a disabled group shows its caption grey.
    TFont* font = Font();
    // A local copy takes the grey colour, so the group's own font keeps its colour for when it is
    // enabled again.
    TFont grey;
    if (!Enabled()) {
        grey.Assign(font);
        grey.SetColor(clGrayText);
        font = &grey;
    }
    PaintGroupBoxImage(Canvas(), ClientRect(), Caption(), FCtl3D, Color(), font);
}

void TDBRadioGroup::WMEraseBkgnd(TMessage& Message) {
    // Reports the background as done; Paint draws the whole picture, and erasing first would only
    // flicker.
    Message.Result = 1;
}

void TDBRadioGroup::CMEnabledChanged(TMessage& Message) {
    inherited::CMEnabledChanged(Message);
    for (TGroupButton* b : FButtons) b->SetEnabled(Enabled());
    Invalidate();
}

void TDBRadioGroup::CMFontChanged(TMessage& Message) {
    inherited::CMFontChanged(Message);
    // Both the caption line and the buttons' height come from the font.
    ArrangeButtons();
}

void TDBRadioGroup::CMTextChanged(TMessage& Message) {
    inherited::CMTextChanged(Message);
    Invalidate();
}

void TDBRadioGroup::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    auto it = std::find(FButtons.begin(), FButtons.end(), AComponent);
    if (it != FButtons.end()) FButtons.erase(it);
}

void TDBRadioGroup::CMExit(TMessage& Message) {
    UpdateOnExit(this, FDataLink.get());
    inherited::CMExit(Message);
}

// ---- TDBNavigator -------------------------------------------------------------------------------

// The navigator's link: every state change and move reads the buttons' states again.
class TNavDataLink : public TDataLink {
    PLX_CLASS(TNavDataLink, TDataLink)
    explicit TNavDataLink(TDBNavigator* Navigator) : FNavigator(Navigator) {}

  protected:
    void ActiveChanged() override { FNavigator->DataChanged(); }
    void EditingChanged() override { FNavigator->DataChanged(); }
    void DataSetChanged() override { FNavigator->DataChanged(); }

  private:
    // The navigator owns this link, so the plain pointer stays valid for the link's lifetime.
    TDBNavigator* FNavigator;
};

namespace {

// This order is the order on screen: ButtonRect counts through it to place each visible button.
constexpr TNavigateBtn kAllButtons[] = {nbFirst,  nbPrior, nbNext, nbLast,   nbInsert,
                                        nbDelete, nbEdit,  nbPost, nbCancel, nbRefresh};

// The navigator's glyphs, 7 by 7 pixels each ('#' drawn), in the order of TNavigateBtn.
constexpr int kGlyphSize = 7;
// DrawGlyph picks a row by the enumerator's value, so the rows must stay in step with
// TNavigateBtn.
constexpr const char* kGlyphs[][kGlyphSize] = {
    {"#....#.", "#...##.", "#..###.", "#.####.", "#..###.", "#...##.", "#....#."}, // first
    {"....#..", "...##..", "..###..", ".####..", "..###..", "...##..", "....#.."}, // prior
    {"..#....", "..##...", "..###..", "..####.", "..###..", "..##...", "..#...."}, // next
    {".#....#", ".##...#", ".###..#", ".####.#", ".###..#", ".##...#", ".#....#"}, // last
    {"..###..", "..###..", "#######", "#######", "#######", "..###..", "..###.."}, // insert
    {".......", ".......", "#######", "#######", "#######", ".......", "......."}, // delete
    {".......", "...#...", "..###..", ".#####.", "#######", ".......", "......."}, // edit
    {"......#", ".....##", "#...##.", "##.##..", ".###...", "..#....", "......."}, // post
    {"#.....#", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "#.....#"}, // cancel
    {"..###.#", ".#...##", "#...###", "#......", "#.....#", ".#...#.", "..###.."}, // refresh
};

// Draws a glyph with its top-left pixel at (X, Y), a run of '#' at a time.
void DrawGlyph(TCanvas* Canvas, TNavigateBtn Button, int X, int Y, TColor Color) {
    Canvas->Brush()->SetColor(Color);
    for (int row = 0; row < kGlyphSize; ++row) {
        const char* line = kGlyphs[Button][row];
        for (int col = 0; col < kGlyphSize;) {
            if (line[col] != '#') {
                ++col;
                continue;
            }
            // The end is exclusive, as FillRect expects. The row "#.####." drawn at X = 10 gives
            // two rectangles, from 10 to 11 and from 12 to 16.
            int end = col;
            while (end < kGlyphSize && line[end] == '#') ++end;
            Canvas->FillRect({X + col, Y + row, X + end, Y + row + 1});
            col = end;
        }
    }
}

} // namespace

TDBNavigator::TDBNavigator(TComponent* AOwner)
    : TCustomControl(AOwner),
      FDataLink(std::make_unique<TNavDataLink>(this)), FVisibleButtons{nbFirst,  nbPrior,  nbNext,
                                                                       nbLast,   nbInsert, nbDelete,
                                                                       nbEdit,   nbPost,   nbCancel,
                                                                       nbRefresh} {
    FTabStop = false;
    FColor = clBtnFace;
    SetBounds(0, 0, 241, 25);
}

TDBNavigator::~TDBNavigator() = default;

TDataSource* TDBNavigator::DataSource() const {
    return FDataLink->DataSource();
}

void TDBNavigator::SetDataSource(TDataSource* Value) {
    FDataLink->SetDataSource(Value);
    DataChanged();
}

void TDBNavigator::SetVisibleButtons(TButtonSet Value) {
    FVisibleButtons = Value;
    Invalidate();
}

void TDBNavigator::DataChanged() {
    Invalidate();
}

bool TDBNavigator::ButtonEnabled(TNavigateBtn Button) const {
    // Tested before the dataset is used, since an inactive link has no state to ask about. Paint,
    // MouseDown and BtnClick all go by this answer, so a button that looks grey cannot be pressed.
    if (!Enabled() || !FDataLink->Active()) return false;
    TDataSet* ds = FDataLink->DataSet();
    const bool editing = ds->State() == dsEdit || ds->State() == dsInsert;
    const bool canModify = ds->CanModify() && !FDataLink->ReadOnly();
    switch (Button) {
    case nbFirst:
    case nbPrior:
        return !ds->Bof();
    case nbNext:
    case nbLast:
        return !ds->Eof();
    case nbInsert:
        return canModify;
    case nbDelete:
        return canModify && !ds->IsEmpty();
    case nbEdit:
        return canModify && !editing;
    case nbPost:
    case nbCancel:
        return editing;
    case nbRefresh:
        // Refresh waits until the record being edited is posted or cancelled.
        return !editing;
    }
    return false;
}

TRect TDBNavigator::ButtonRect(TNavigateBtn Button) const {
    int count = 0, index = -1;
    for (TNavigateBtn b : kAllButtons)
        if (FVisibleButtons.Contains(b)) {
            if (b == Button) index = count;
            ++count;
        }
    // A hidden button gets an empty rectangle, which Paint skips and ButtonAt cannot hit. Past
    // this point count is at least 1, so the division below is defined.
    if (index < 0) return {0, 0, 0, 0};
    int w = Width();
    // The buttons share the width; the ones on the left take the remainder.
    int each = w / count, extra = w % count;
    int left = index * each + std::min(index, extra);
    int width = each + (index < extra ? 1 : 0);
    return {left, 0, left + width, Height()};
}

int TDBNavigator::ButtonAt(int X, int Y) const {
    for (TNavigateBtn b : kAllButtons) {
        TRect r = ButtonRect(b);
        // Right and bottom edges are excluded, so a point on the border of two neighbours belongs
        // to one button only.
        if (X >= r.left && X < r.right && Y >= r.top && Y < r.bottom) return int(b);
    }
    return -1;
}

void TDBNavigator::BtnClick(TNavigateBtn Button) {
    // Asked again here because the dataset can have changed since the button was pressed, and a
    // caller may come without any press.
    if (!ButtonEnabled(Button)) return;
    TDataSet* ds = FDataLink->DataSet();
    switch (Button) {
    case nbFirst:
        ds->First();
        break;
    case nbPrior:
        ds->Prior();
        break;
    case nbNext:
        ds->Next();
        break;
    case nbLast:
        ds->Last();
        break;
    case nbInsert:
        ds->Insert();
        break;
    case nbDelete: {
        char text[256] = {};
        LoadString(0, SDeleteRecordQuestion, text, int(sizeof text));
        // With FConfirmDelete off the question is skipped and the record goes at once.
        if (!FConfirmDelete || MessageDlg(text, mtConfirmation, mbOKCancel, 0) == mrOk)
            ds->Delete();
        break;
    }
    case nbEdit:
        ds->Edit();
        break;
    case nbPost:
        ds->Post();
        break;
    case nbCancel:
        ds->Cancel();
        break;
    case nbRefresh:
        ds->Refresh();
        break;
    }
    // Comes after the action, so a handler sees the dataset in its new state; an action that
    // raises does not get here.
    OnClick(this, Button);
}

void TDBNavigator::Paint() {
    // Each button a raised face in a black frame (sunken while pressed) with its glyph in the
    // middle, embossed grey when its action cannot apply.
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    for (TNavigateBtn b : kAllButtons) {
        TRect r = ButtonRect(b);
        if (r.right <= r.left) continue;
        // Pressed and with the mouse still over it: dragging off raises the face again while the
        // press is remembered.
        const bool down = FPressed == int(b) && FPressedIn;
        c->Brush()->SetColor(clWindowFrame);
        c->FrameRect(r);
        InflateRect(&r, -1, -1);
        Frame3D(c, r, down ? clBtnShadow : clBtnHighlight, down ? clBtnHighlight : clBtnShadow, 1);
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(r);
        // A pressed glyph moves one pixel right and down along with the sunken face.
        int x = (r.left + r.right - kGlyphSize) / 2 + (down ? 1 : 0);
        int y = (r.top + r.bottom - kGlyphSize) / 2 + (down ? 1 : 0);
        if (ButtonEnabled(b)) {
            DrawGlyph(c, b, x, y, clBtnText);
        } else {
            // The highlight goes first, one pixel down and right, and the shadow over it; in the
            // other order the light copy would cover part of the glyph.
            DrawGlyph(c, b, x + 1, y + 1, clBtnHighlight);
            DrawGlyph(c, b, x, y, clBtnShadow);
        }
    }
}

void TDBNavigator::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    int b = ButtonAt(X, Y);
    if (b < 0 || !ButtonEnabled(TNavigateBtn(b))) return;
    // FPressed holds the button until the mouse is released, with -1 for none; FPressedIn says
    // whether the mouse is over it now. Nothing is carried out before MouseUp.
    FPressed = b;
    FPressedIn = true;
    Invalidate();
}

void TDBNavigator::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseMove(Shift, X, Y);
    if (FPressed < 0) return;
    bool in = ButtonAt(X, Y) == FPressed;
    // Repaints only when the mouse crosses the pressed button's edge, not on every move.
    if (in == FPressedIn) return;
    FPressedIn = in;
    Invalidate();
}

void TDBNavigator::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || FPressed < 0) return;
    int b = FPressed;
    bool in = ButtonAt(X, Y) == b;
    // The press is cleared before BtnClick, which may open the delete question or raise; either
    // way the button must not stay drawn as pressed.
    FPressed = -1;
    FPressedIn = false;
    Invalidate();
    if (in) BtnClick(TNavigateBtn(b));
}

void TDBNavigator::CMEnabledChanged(TMessage& Message) {
    inherited::CMEnabledChanged(Message);
    Invalidate();
}

// ---- Registration -------------------------------------------------------------------------------

namespace {

// DataSource and DataField of a control with a field link.
template <typename T> TClassBuilder<T> RegisterDataControl() {
    // The builder is returned so that callers can chain the properties special to their control.
    return RegisterClass<T>()
        .Component("DataSource", &T::DataSource, &T::SetDataSource)
        .Str("DataField", &T::DataField, &T::SetDataField);
}

// ReadOnly of a control, which is its field link's.
template <typename T> TClassBuilder<T> RegisterEditableControl() {
    return RegisterDataControl<T>().Boolean("ReadOnly", &T::ReadOnly, &T::SetReadOnly);
}

void RegisterDBControls() {
    RegisterEditableControl<TDBEdit>();
    RegisterDataControl<TDBText>();
    RegisterEditableControl<TDBMemo>().Boolean("AutoDisplay", &TDBMemo::AutoDisplay,
                                               &TDBMemo::SetAutoDisplay);
    RegisterEditableControl<TDBImage>()
        .Boolean("AutoDisplay", &TDBImage::AutoDisplay, &TDBImage::SetAutoDisplay)
        .Boolean("Stretch", &TDBImage::Stretch, &TDBImage::SetStretch)
        .Boolean("Center", &TDBImage::Center, &TDBImage::SetCenter)
        .Enum("BorderStyle", {"bsNone", "bsSingle"}, &TDBImage::BorderStyle,
              &TDBImage::SetBorderStyle);
    RegisterEditableControl<TDBListBox>();
    RegisterEditableControl<TDBComboBox>();
    RegisterEditableControl<TDBCheckBox>()
        .Str("ValueChecked", &TDBCheckBox::ValueChecked, &TDBCheckBox::SetValueChecked)
        .Str("ValueUnchecked", &TDBCheckBox::ValueUnchecked, &TDBCheckBox::SetValueUnchecked);
    RegisterClass<TGroupButton>();
    RegisterEditableControl<TDBRadioGroup>()
        .Object("Items", &TDBRadioGroup::Items)
        .Object("Values", &TDBRadioGroup::Values)
        .Integer("ItemIndex", &TDBRadioGroup::ItemIndex, &TDBRadioGroup::SetItemIndex)
        .Event("OnChange", &TDBRadioGroup::OnChange);
    // The names in the set stand in the same order as kAllButtons and must be extended together
    // with it.
    RegisterClass<TDBNavigator>()
        .Component("DataSource", &TDBNavigator::DataSource, &TDBNavigator::SetDataSource)
        .SetOf("VisibleButtons",
               {"nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert", "nbDelete", "nbEdit",
                "nbPost", "nbCancel", "nbRefresh"},
               &TDBNavigator::VisibleButtons, &TDBNavigator::SetVisibleButtons)
        .Boolean("ConfirmDelete", &TDBNavigator::ConfirmDelete, &TDBNavigator::SetConfirmDelete);
}

} // namespace

void InitDBCtrls() {
    StdCtrlsInitialization();
    ExtCtrlsInitialization();
    RegisterDBClasses();
    // The three calls above run every time, while the controls themselves are registered once. The
    // flag is set before registering, so a nested call does not start a second round.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterDBControls();
}
