// OvcBase: the entry-field pack's controller, caret, colours and base entry field.
//
// The live field follows its record image's rules: R is the client rectangle, filled with the
// colour, the text at (EntryFieldTextX, EntryFieldTextTop) clipped to R, then DrawEditFrame's
// border and the old look's second ring; the sunken Ctl3D frame lies one pixel outside, on the
// parent. Where the image deliberately differs the field behaves as an entry field does: the
// picture field honours RightJustify, a field in error shows ErrorColors, selected text shows
// HighlightColors, a disabled field greys its text.
// Editing: a character goes through the class's AcceptChar (the masks) and MaxLength; a refused
// one paints the field in ErrorColors and calls the controller's error step. The value is
// written when the field loses the focus and whenever the dataset asks before it posts or
// moves; a value the conversion or the field refuses keeps the focus and the error colours and
// its error goes on (to the controller's OnError when assigned, else to the application's box).
#include "platform/packs/OvcBase.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <cstdlib>

using namespace win;

// ---- the pack's text rules ----------------------------------------------------------------------

int OvcTextMargin(TFont* Font) {
    return NewLookActive ? 1 : ComputeTextMargin(Font);
}

// The left and right margin of the text: 3 pixels with bsSingle, else 2. EntryFieldTextX and the
// scrolling in UpdateCaret both use it, so text and caret keep the same distance from the edge.
int EntryFieldLeftMargin(TBorderStyle BorderStyle) {
    return BorderStyle == bsSingle ? 3 : 2;
}

// In the new look the margin is 1, so with R.top at 0 the text starts at 2 with bsSingle and at 1
// without a border.
int EntryFieldTextTop(TBorderStyle BorderStyle, TFont* Font, const TRect& R) {
    return R.top + OvcTextMargin(Font) + (BorderStyle == bsSingle ? 1 : 0);
}

// W is the measured width of the text to be drawn. With R from 0 to 130, W = 40 and bsSingle the
// text starts at 87 right-aligned, 45 centred and 3 left-aligned. Centring ignores the margin, and
// text wider than R gets a start left of R.left.
int EntryFieldTextX(TAlignment Alignment, TBorderStyle BorderStyle, const TRect& R, int W) {
    const int m = EntryFieldLeftMargin(BorderStyle);
    switch (Alignment) {
    case taRightJustify:
        return R.right - W - m;
    case taCenter:
        return R.left + (R.right - R.left - W) / 2; // C++ division truncates toward zero
    case taLeftJustify:
        break;
    }
    return R.left + m;
}

void DrawEntryFieldRing(TCanvas* Canvas, TBorderStyle BorderStyle, const TRect& R) {
    if (NewLookActive || BorderStyle != bsSingle) return;
    // A copy is shrunk, because InflateRect and Frame3D change the rectangle they are given and
    // the caller's R must stay as it is.
    TRect r = R;
    InflateRect(&r, -1, -1);
    Frame3D(Canvas, r, clWindowFrame, clWindowFrame, 1);
}

// Only spaces at the end go; tabs and inner blanks stay, and a text of nothing but spaces comes
// back empty.
String TrimTrailingBlanks(const String& S) {
    size_t n = S.size();
    while (n > 0 && S[n - 1] == ' ') --n;
    return S.substr(0, n);
}

// ---- TOvcCaret, TOvcColors, TOvcController --------------------------------------------------------

void TOvcCaret::SetShape(TOvcCaretShape Value) {
    // An unchanged value stops here, so OnChange and the repaint and new caret it leads to come
    // only with a real change.
    if (Value == FShape) return;
    FShape = Value;
    OnChange(this);
}

void TOvcCaret::Assign(TPersistent* Source) {
    if (auto* c = dynamic_cast<TOvcCaret*>(Source)) {
        SetShape(c->Shape());
        return;
    }
    inherited::Assign(Source);
}

void TOvcColors::SetBackColor(TColor Value) {
    if (Value == FBackColor) return;
    FBackColor = Value;
    OnChange(this);
}

void TOvcColors::SetTextColor(TColor Value) {
    if (Value == FTextColor) return;
    FTextColor = Value;
    OnChange(this);
}

void TOvcColors::Assign(TPersistent* Source) {
    if (auto* c = dynamic_cast<TOvcColors*>(Source)) {
        // Both colours are set before the single OnChange, so the listener sees the finished pair.
        // Unlike the setters, this notifies even when nothing differs.
        FBackColor = c->FBackColor;
        FTextColor = c->FTextColor;
        OnChange(this);
        return;
    }
    inherited::Assign(Source);
}

void TOvcController::DoOnError(TObject* Sender, const String& Message) {
    if (OnError)
        OnError(Sender, Message);
    else
        MessageBeep(0);
}

// ---- TOvcBase -----------------------------------------------------------------------------------

TOvcBase::~TOvcBase() {
    // Withdraws the free notification, so that the controller does not keep a reference to a
    // destroyed control.
    SetController(nullptr);
}

void TOvcBase::SetController(TOvcController* Value) {
    if (Value == FController) return;
    // The old controller has to let go of this control before the pointer moves on; afterwards
    // there is no way left to reach it.
    if (FController) FController->RemoveFreeNotification(this);
    FController = Value;
    // Also across owners: the controller's end drops the reference.
    if (FController) FController->FreeNotification(this);
}

void TOvcBase::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // The pointer is not owned, so it must be dropped when the controller is destroyed. From then
    // on InsertMode uses the field's own flag and Refuse just beeps.
    if (Operation == opRemove && AComponent == FController) FController = nullptr;
}

// ---- TOvcBaseEntryField -------------------------------------------------------------------------

TOvcBaseEntryField::TOvcBaseEntryField(TComponent* AOwner)
    : TOvcBase(AOwner), TFieldBinding(this), FCaretOvr(std::make_unique<TOvcCaret>()),
      FErrorColors(std::make_unique<TOvcColors>(clRed, clBlack)),
      FHighlightColors(std::make_unique<TOvcColors>(clHighlight, clHighlightText)) {
    FColor = clWindow;
    // Without this the field would take its parent's colour instead of clWindow.
    FParentColor = false;
    FTabStop = true;
    SetBounds(0, 0, 130, 21);
    // The data link drives the field through these three events: DataChange brings the field's
    // value into FEdit, UpdateData writes FEdit back, and EditingChange only repaints.
    FDataLink->OnDataChange = TNotifyEvent(this, &TOvcBaseEntryField::DataChange);
    FDataLink->OnEditingChange = TNotifyEvent(this, &TOvcBaseEntryField::EditingChange);
    FDataLink->OnUpdateData = TNotifyEvent(this, &TOvcBaseEntryField::UpdateData);
    FCaretOvr->OnChange = TNotifyEvent(this, &TOvcBaseEntryField::ColorsChanged);
    FErrorColors->OnChange = TNotifyEvent(this, &TOvcBaseEntryField::ColorsChanged);
    FHighlightColors->OnChange = TNotifyEvent(this, &TOvcBaseEntryField::ColorsChanged);
}

TOvcBaseEntryField::~TOvcBaseEntryField() = default;

void TOvcBaseEntryField::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // Set after the inherited call, which fills Params first.
    Params.WindowClass.hCursor = LoadCursor(0, IDC_IBEAM);
}

void TOvcBaseEntryField::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    // The border is painted, not part of the window, so a repaint is enough. The text origin
    // depends on the border, hence the caret is placed again as well.
    Invalidate();
    UpdateCaret();
}

void TOvcBaseEntryField::SetMaxLength(Integer Value) {
    // 0 means no limit of the field's own; Insert then uses kMaxShortString. Text already in the
    // field is not shortened.
    FMaxLength = std::clamp<Integer>(Value, 0, Integer(kMaxShortString));
}

void TOvcBaseEntryField::SetPasswordMode(bool Value) {
    if (Value == FPasswordMode) return;
    FPasswordMode = Value;
    // The mask character may be wider or narrower than the real ones, so both the picture and the
    // caret position change.
    Invalidate();
    UpdateCaret();
}

void TOvcBaseEntryField::SetPasswordChar(char Value) {
    if (Value == FPasswordChar) return;
    FPasswordChar = Value;
    if (FPasswordMode) Invalidate();
    UpdateCaret();
}

void TOvcBaseEntryField::ColorsChanged(TObject*) {
    Invalidate();
    // The caret object reports here too. A system caret's size is fixed when it is created, so a
    // new shape needs a new caret, but only if this field has one now.
    if (FCaretMade) MakeCaret();
}

bool TOvcBaseEntryField::InsertMode() const {
    // With a controller the mode is shared: pressing Insert in one field switches every field on
    // that controller.
    return FController ? FController->InsertMode() : FOwnInsertMode;
}

// Both ends are clamped separately: in a text of 5 characters, Start 3 and Length 10 select from 3
// to 5. A negative Length puts the caret before the anchor.
void TOvcBaseEntryField::SetSelection(int Start, int Length) {
    const int n = int(FEdit.Text.size());
    FEdit.Anchor = std::clamp(Start, 0, n);
    FEdit.Caret = std::clamp(Start + Length, 0, n);
    Invalidate();
    UpdateCaret();
}

// ---- data ---------------------------------------------------------------------------------------

String TOvcBaseEntryField::TextOf(TField* Field, bool Editing) {
    if (!Field) return String();
    // The editing text and the display text can differ, for instance by number formatting, so
    // callers pass whether the user is editing.
    return ShortString(Editing ? Field->Text() : Field->DisplayText());
}

void TOvcBaseEntryField::DataChange(TObject*) {
    String s = TextOf(FDataLink->Field(), FFocused);
    FInError = false;
    // A notification that brings the same text leaves caret, selection and scroll alone. A new
    // text puts the caret at its end while the field has the focus, else at the start.
    if (s != FEdit.Text) {
        FEdit.Text = s;
        FEdit.Caret = FEdit.Anchor = FFocused ? int(s.size()) : 0;
        FEdit.ScrollX = 0;
    }
    Invalidate();
    UpdateCaret();
}

void TOvcBaseEntryField::ShowValue() {
    // A pending change of the user is not overwritten by the field's value.
    if (!FDataLink->Modified()) DataChange(nullptr);
}

void TOvcBaseEntryField::EditingChange(TObject*) {
    Invalidate();
}

void TOvcBaseEntryField::UpdateData(TObject*) {
    // Exceptions of the conversion or of the field pass through here to whoever asked for the
    // update; CMExit catches them when the focus leaves.
    if (TField* f = FDataLink->Field()) WriteValue(f, FEdit.Text);
}

// Converts by FFieldType, not by the data type of Field. An empty text clears the field rather
// than writing zero or an empty string. For the integer types "12" is stored as 12.0, while "1.5"
// makes StrToInt throw before the field is touched.
void TOvcBaseEntryField::WriteValue(TField* Field, const String& Text) {
    if (Text.empty()) {
        Field->Clear();
        return;
    }
    switch (FFieldType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
        Field->SetAsFloat(double(StrToInt(Text)));
        break;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        Field->SetAsFloat(StrToFloat(Text));
        break;
    case ftString:
        Field->SetAsString(Text);
        break;
    default:
        Field->SetText(Text);
        break;
    }
}

bool TOvcBaseEntryField::CanEdit() {
    // This is more than a question: Edit tries to bring the dataset into edit state, so call it
    // only when a change is about to follow. Without a field the answer is false and typing is
    // refused.
    return FDataLink->Field() && FDataLink->Edit();
}

// Call this after FEdit has its new text and caret, because UpdateCaret measures them. The
// modified mark is what keeps ShowValue and the focus handlers from replacing the typed text with
// the field's value.
void TOvcBaseEntryField::Changed() {
    FInError = false;
    FDataLink->SetModified();
    Invalidate();
    UpdateCaret();
}

void TOvcBaseEntryField::Refuse(const String& Message) {
    // The text stays as it is. The error state lasts until the next accepted change, a DataChange
    // or Escape.
    FInError = true;
    Invalidate();
    if (FController)
        FController->DoOnError(this, Message);
    else
        MessageBeep(0);
}

void TOvcBaseEntryField::CMExit(TMessage& Message) {
    try {
        // Leads through the link to UpdateData and WriteValue, where a bad entry throws.
        FDataLink->UpdateRecord();
    } catch (const Exception& e) {
        // Refused: the field keeps the focus, its text as typed and the error colours.
        FInError = true;
        Invalidate();
        if (CanFocus()) SetFocus();
        // Without an OnError handler the exception goes on to the application. With one it ends
        // here, and the return skips the inherited exit handling because the field has not really
        // been left.
        if (!FController || !FController->OnError) throw;
        FController->OnError(this, e.Message());
        return;
    }
    // The value as written, shown as an unfocused field shows it.
    if (!FFocused) DataChange(nullptr);
    inherited::CMExit(Message);
}

// ---- editing ------------------------------------------------------------------------------------

bool TOvcBaseEntryField::AcceptChar(const String&, int, char&) {
    // The base class takes every character. The character comes by reference, and Insert uses it
    // as it stands after the call, so an override can also change it, for instance to upper case.
    return true;
}

TAlignment TOvcBaseEntryField::LiveAlignment() {
    TField* f = FDataLink->Field();
    // Without a field the text is left-aligned, which is also the only alignment that scrolls.
    return f ? f->Alignment() : taLeftJustify;
}

bool TOvcBaseEntryField::Insert(const String& S) {
    // All work is done on the copy t, and FEdit is set once at the end. FEdit.SelLength()
    // therefore keeps its old value during the loop: if a selection is being replaced, the whole
    // of S is inserted even in overwrite mode.
    String t = FEdit.Text;
    int pos = FEdit.SelStart();
    t.erase(size_t(pos), size_t(FEdit.SelLength()));
    size_t limit = FMaxLength > 0 ? size_t(FMaxLength) : kMaxShortString;
    // Never more than a string field holds, so that nothing typed is cut off when it is written.
    if (TField* f = FDataLink->Field(); f && f->DataType() == ftString && f->Size() > 0)
        limit = std::min(limit, size_t(f->Size()));
    // The selection is already gone from t, so its removal counts as a change even if no character
    // of S is taken.
    bool changed = FEdit.SelLength() > 0;
    String refusal;
    for (char c : S) {
        // Overwrite replaces the character under the caret (not a selection).
        const bool over = !InsertMode() && !FEdit.SelLength() && size_t(pos) < t.size();
        // base is the text without the character to be overwritten, so a full field can still be
        // typed over: with limit 4 and the caret at 1, "x" turns "abcd" into "axcd". In insert
        // mode with limit 5, pasting "xyz" at the end of "abcd" gives "abcdx", and "y" is refused.
        String base = t;
        if (over) base.erase(size_t(pos), 1);
        if (base.size() >= limit) {
            refusal = "The entry is full";
            break;
        }
        if (!AcceptChar(base, pos, c)) {
            refusal = String("The character '") + c + "' is not allowed here";
            break;
        }
        base.insert(size_t(pos), 1, c);
        t = base;
        ++pos;
        changed = true;
    }
    if (changed) {
        FEdit.Text = t;
        FEdit.Caret = FEdit.Anchor = pos;
        Changed();
    }
    // After the change, so that a paste cut short still shows the error.
    if (!refusal.empty()) Refuse(refusal);
    return changed;
}

void TOvcBaseEntryField::DeleteSelection() {
    // With nothing selected the field is not marked modified. Callers check CanEdit first; this
    // method does not.
    if (!FEdit.SelLength()) return;
    const int start = FEdit.SelStart();
    FEdit.Text.erase(size_t(start), size_t(FEdit.SelLength()));
    FEdit.Caret = FEdit.Anchor = start;
    Changed();
}

void TOvcBaseEntryField::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    // A key set to 0 was used up by the inherited handling.
    if (Key == 0) return;
    const bool ext = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
    const int n = int(FEdit.Text.size());
    auto copy = [this] {
        if (FEdit.SelLength() && !FPasswordMode)
            SetClipboardText(FEdit.Text.substr(size_t(FEdit.SelStart()), size_t(FEdit.SelLength())));
    };
    auto paste = [this] {
        String s = ClipboardText();
        // Only the first line of the clipboard is taken: "12\r\n34" pastes "12". Without a line
        // break find_first_of returns npos and the whole text stays.
        s = s.substr(0, s.find_first_of("\r\n"));
        if (!s.empty() && CanEdit()) Insert(s);
    };
    auto cut = [&] {
        // In password mode nothing is cut, since copy would put nothing on the clipboard and the
        // text would be lost.
        if (FPasswordMode || !FEdit.SelLength() || !CanEdit()) return;
        copy();
        DeleteSelection();
    };
    switch (Key) {
    case VK_LEFT:
        // With a selection and no Shift the arrows only collapse it: a selection from 2 to 5
        // leaves the caret at 2 for Left and at 5 for Right. Steps beyond either end are clamped
        // by MoveCaret.
        MoveCaret(!ext && FEdit.SelLength() ? FEdit.SelStart() : FEdit.Caret - 1, ext);
        break;
    case VK_RIGHT:
        MoveCaret(!ext && FEdit.SelLength() ? FEdit.SelStart() + FEdit.SelLength()
                                            : FEdit.Caret + 1,
                  ext);
        break;
    case VK_HOME:
        MoveCaret(0, ext);
        break;
    case VK_END:
        MoveCaret(n, ext);
        break;
    case VK_DELETE:
        if (ext) {
            cut();
        } else if (CanEdit()) {
            // Delete without a selection selects the next character first. At the end of the text
            // the anchor equals the caret, and DeleteSelection does nothing.
            if (!FEdit.SelLength()) FEdit.Anchor = std::min(FEdit.Caret + 1, n);
            DeleteSelection();
        }
        break;
    case VK_INSERT:
        if (ctrl)
            copy();
        else if (ext)
            paste();
        else if (FController)
            FController->SetInsertMode(!FController->InsertMode());
        else
            FOwnInsertMode = !FOwnInsertMode;
        // The width of a block caret depends on the insert mode, so the caret is made anew.
        MakeCaret();
        break;
    case 'C':
    case 'X':
    case 'V':
        // Without Ctrl these are plain letters; Key is left untouched so that they arrive in
        // KeyPress as characters.
        if (!ctrl) return;
        if (Key == 'C') copy();
        if (Key == 'X') cut();
        if (Key == 'V') paste();
        break;
    default:
        return;
    }
    Key = 0;
}

void TOvcBaseEntryField::KeyPress(char& Key) {
    inherited::KeyPress(Key);
    if (Key == 0) return;
    if (Key == '\x1b') {
        // Escape: the field's value again, the error gone, all of it selected.
        FDataLink->Reset();
        FInError = false;
        SelectAll();
        Key = 0;
        return;
    }
    if (Key == '\b') {
        if (CanEdit()) {
            // Backspace works like Delete, with the anchor one character back; at position 0 the
            // selection stays empty and nothing is deleted.
            if (!FEdit.SelLength()) FEdit.Anchor = std::max(FEdit.Caret - 1, 0);
            DeleteSelection();
        }
        Key = 0;
        return;
    }
    // Control characters are not text. Ctrl+C, Ctrl+X and Ctrl+V arrive here as 3, 24 and 22 after
    // KeyDown has done their work.
    if (uint8_t(Key) < 32) return;
    if (!CanEdit()) {
        MessageBeep(0);
    } else {
        Insert(String(1, Key));
    }
    Key = 0;
}

void TOvcBaseEntryField::WMGetDlgCode(TMessage& Message) {
    // The arrow keys come to the field instead of moving the focus in the form. Tab is not asked
    // for, so it still leaves the field.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void TOvcBaseEntryField::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // The focus is taken before the click is located, because WMSetFocus may swap the display text
    // for the editing text and CharAt must measure the latter.
    if (Button == mbLeft && FTabStop && CanFocus() && !Focused()) win::SetFocus(Handle());
    inherited::MouseDown(Button, Shift, X, Y);
    // The second press of a double click must not move the caret, or the selection made by
    // DblClick would be lost.
    if (Button != mbLeft || Shift.Contains(ssDouble)) return;
    MoveCaret(CharAt(X), Shift.Contains(ssShift));
}

void TOvcBaseEntryField::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseMove(Shift, X, Y);
    if (FControlState.Contains(csLButtonDown) && MouseCapture()) {
        const int c = CharAt(X);
        // Moves within the same character position are ignored, which saves a repaint for each
        // mouse message.
        if (c != FEdit.Caret) MoveCaret(c, true);
    }
}

void TOvcBaseEntryField::DblClick() {
    inherited::DblClick();
    SelectAll();
}

// ---- placing, caret and painting ------------------------------------------------------------------

TFont* TOvcBaseEntryField::LiveFont() const {
    return Font();
}

String TOvcBaseEntryField::ShownText() const {
    // One mask character stands for each real one, so positions in the shown text and in
    // FEdit.Text stay the same.
    if (FPasswordMode) return String(FEdit.Text.size(), FPasswordChar);
    return FEdit.Text;
}

TRect TOvcBaseEntryField::TextRect() const {
    return ClientRect();
}

TPoint TOvcBaseEntryField::TextOrigin() {
    const TRect r = TextRect();
    const TAlignment a = LiveAlignment();
    String s = ShownText();
    // Unfocused, a right-aligned text stands without its trailing blanks, as in the image.
    if (a == taRightJustify && !FFocused) s = TrimTrailingBlanks(s);
    TFontMeasure m(LiveFont());
    int x = EntryFieldTextX(a, FBorderStyle, r, m.Width(s));
    // ScrollX is the part of the text hidden to the left; the other alignments do not scroll.
    if (a == taLeftJustify) x -= FEdit.ScrollX;
    return {x, EntryFieldTextTop(FBorderStyle, LiveFont(), r)};
}

// Finds the gap between characters nearest to X, from 0 to the text length. With characters 8
// pixels wide, 13 pixels into the text gives 2 (distances 13, 5, 3); at 12 the gaps 1 and 2 are
// equally near and the earlier one wins.
int TOvcBaseEntryField::CharAt(int X) {
    const String s = ShownText();
    TFontMeasure m(LiveFont());
    const int x = X - TextOrigin().x;
    int best = 0, bestDist = std::abs(x);
    for (int i = 1; i <= int(s.size()); ++i) {
        const int d = std::abs(x - m.Width(s.substr(0, size_t(i))));
        if (d < bestDist) best = i, bestDist = d;
    }
    return best;
}

void TOvcBaseEntryField::MoveCaret(int Pos, bool Extend) {
    // The clamp lets callers pass one step too far in either direction.
    FEdit.Caret = std::clamp(Pos, 0, int(FEdit.Text.size()));
    if (!Extend) FEdit.Anchor = FEdit.Caret;
    Invalidate();
    UpdateCaret();
}

void TOvcBaseEntryField::UpdateCaret() {
    const String s = ShownText();
    int x;
    {
        TFontMeasure m(LiveFont());
        x = m.Width(s.substr(0, size_t(FEdit.Caret)));
    }
    if (LiveAlignment() == taLeftJustify) {
        // Keep the caret inside the visible part.
        const int inner = TextRect().right - 2 * EntryFieldLeftMargin(FBorderStyle);
        // Scrolls a third of the width further than needed, so that not every keystroke scrolls.
        // With a right edge of 130 and margin 3, inner is 124: a caret at 200 sets ScrollX to 200
        // - 124 + 1 + 41 = 118 and appears at 82. Going back to 100 then sets it to 59.
        if (x - FEdit.ScrollX > inner - 1) FEdit.ScrollX = x - inner + 1 + inner / 3;
        if (x - FEdit.ScrollX < 0) FEdit.ScrollX = std::max(0, x - inner / 3);
    } else {
        FEdit.ScrollX = 0;
    }
    // Checked only after the scrolling, which painting needs even when there is no caret.
    if (!FCaretMade || !HandleAllocated()) return;
    const TPoint o = TextOrigin();
    SetCaretPos(o.x + x, o.y);
}

void TOvcBaseEntryField::MakeCaret() {
    // Windows has one caret per message queue, so only the window with the focus may create it.
    if (!HandleAllocated() || GetFocus() != FHandle) return;
    if (FCaretMade) DestroyCaret();
    TFontMeasure m(LiveFont());
    int w = 1;
    // Overwrite mode with a block caret: one character wide (the one under the caret, else "0").
    if (!InsertMode() && FCaretOvr->Shape() == csBlock) {
        const String s = ShownText();
        w = m.Width(size_t(FEdit.Caret) < s.size() ? s.substr(size_t(FEdit.Caret), 1) : "0");
    }
    CreateCaret(FHandle, 0, w, m.Height());
    // Set before UpdateCaret, which otherwise returns without placing the new caret. It is shown
    // only once it is in position.
    FCaretMade = true;
    FCaretWidth = w;
    UpdateCaret();
    ShowCaret(FHandle);
}

void TOvcBaseEntryField::Paint() {
    TCanvas* c = Canvas();
    const TRect r = TextRect();
    c->SetFont(LiveFont());
    TColor back = Color();
    if (FInError) {
        back = FErrorColors->BackColor();
        c->Font()->SetColor(FErrorColors->TextColor());
    }
    // Comes after the error colours, so a disabled field has grey text even in error, on the error
    // background.
    if (!Enabled()) c->Font()->SetColor(clGrayText);
    c->Brush()->SetColor(back);
    c->Brush()->SetStyle(bsSolid);
    String s = ShownText();
    // Must trim exactly as TextOrigin does; otherwise the drawn text would not end at the right
    // margin.
    if (LiveAlignment() == taRightJustify && !FFocused) s = TrimTrailingBlanks(s);
    const TPoint o = TextOrigin();
    c->TextRect(r, o.x, o.y, s);
    if (FEdit.SelLength() && FFocused) {
        // The selection is painted by drawing the whole text again at the same origin, clipped to
        // the selected stretch, so the characters do not shift. With 8 pixels per character and an
        // origin of 3, a selection from 2 to 5 covers 19 to 43.
        const int a = c->TextWidth(s.substr(0, size_t(FEdit.SelStart())));
        const int b = c->TextWidth(s.substr(0, size_t(FEdit.SelStart() + FEdit.SelLength())));
        TRect sel{o.x + a, o.y, o.x + b, o.y + c->TextHeight("0")};
        IntersectRect(&sel, &sel, &r);
        c->Brush()->SetColor(FHighlightColors->BackColor());
        c->Font()->SetColor(FHighlightColors->TextColor());
        c->TextRect(sel, o.x, o.y, s);
    }
    ::DrawEditFrame(c, FBorderStyle, false, r);
    DrawEntryFieldRing(c, FBorderStyle, r);
}

void TOvcBaseEntryField::PaintOutsideFrame(HDC ParentDC) {
    // DrawEditFrame's Ctl3D frame, just outside the bounds, on the parent.
    TCanvas c;
    c.SetHandle(ParentDC);
    ::DrawEditFrame(&c, bsNone, true, BoundsRect());
    // The canvas only borrows the caller's DC and lets go of it before it is destroyed.
    c.SetHandle(0);
}

void TOvcBaseEntryField::CMCtl3DChanged(TMessage& Message) {
    inherited::CMCtl3DChanged(Message);
    // The frame lies on the parent, outside this window, so invalidating the field itself would
    // not repaint it.
    InvalidateRingOnParent();
}

void TOvcBaseEntryField::CMFontChanged(TMessage& Message) {
    inherited::CMFontChanged(Message);
    Invalidate();
    // The caret's height, and its width as a block, come from the font.
    if (FCaretMade) MakeCaret();
}

void TOvcBaseEntryField::CMEnabledChanged(TMessage& Message) {
    inherited::CMEnabledChanged(Message);
    Invalidate();
}

void TOvcBaseEntryField::WMSetFocus(TMessage& Message) {
    inherited::WMSetFocus(Message);
    if (!FFocused) {
        FFocused = true;
        // The editing text, unless the user's change is still pending; a caret already on the
        // same text (the focus given back after a paint) stays where it was.
        if (!FDataLink->Modified()) {
            String s = TextOf(FDataLink->Field(), true);
            if (s == FLeftState.Text) {
                // Brings back caret, selection and scroll together, as WMKillFocus saved them.
                FEdit = FLeftState;
            } else if (s != FEdit.Text) {
                FEdit.Text = s;
                FEdit.Caret = FEdit.Anchor = int(s.size());
            }
        }
    }
    MakeCaret();
    Invalidate();
}

void TOvcBaseEntryField::WMKillFocus(TMessage& Message) {
    // The caret goes before the focus change is handled further. With FCaretMade cleared, a later
    // UpdateCaret cannot move a caret that belongs to another window.
    if (FCaretMade) {
        DestroyCaret();
        FCaretMade = false;
        FCaretWidth = 0;
    }
    inherited::WMKillFocus(Message);
    if (FFocused) {
        FFocused = false;
        // Saved before the display text replaces the editing text, since WMSetFocus compares with
        // the editing text.
        FLeftState = FEdit;
        if (!FDataLink->Modified()) {
            FEdit.Text = TextOf(FDataLink->Field(), false);
            // The display text can be shorter: a caret at 6 in "1234.5" moves to 5 if the field
            // shows "1,235".
            FEdit.Caret = std::min<int>(FEdit.Caret, int(FEdit.Text.size()));
            FEdit.Anchor = std::min<int>(FEdit.Anchor, int(FEdit.Text.size()));
            FEdit.ScrollX = 0;
        }
    }
    Invalidate();
}

// ---- registration -------------------------------------------------------------------------------

void InitOvcBase() {
    ControlsInitialization();
    // Guards against registering twice, so the function may be called repeatedly.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterClass<TOvcCaret>().Enum("Shape", {"csBar", "csBlock"}, &TOvcCaret::Shape,
                                    &TOvcCaret::SetShape);
    RegisterClass<TOvcColors>()
        .Color("BackColor", &TOvcColors::BackColor, &TOvcColors::SetBackColor)
        .Color("TextColor", &TOvcColors::TextColor, &TOvcColors::SetTextColor);
    RegisterClass<TOvcController>().Boolean("InsertMode", &TOvcController::InsertMode,
                                            &TOvcController::SetInsertMode);
    RegisterClass<TOvcBase>().Component("Controller", &TOvcBase::Controller,
                                        &TOvcBase::SetController);
    RegisterClass<TOvcBaseEntryField>()
        .Enum("BorderStyle", {"bsNone", "bsSingle"}, &TOvcBaseEntryField::BorderStyle,
              &TOvcBaseEntryField::SetBorderStyle)
        .Integer("MaxLength", &TOvcBaseEntryField::MaxLength, &TOvcBaseEntryField::SetMaxLength)
        .Object("CaretOvr", &TOvcBaseEntryField::CaretOvr)
        .Object("ErrorColors", &TOvcBaseEntryField::ErrorColors)
        .Object("HighlightColors", &TOvcBaseEntryField::HighlightColors);
}
