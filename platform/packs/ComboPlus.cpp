// ComboPlus: the combo pack's combo boxes and the drop-down list the packs share.
#include "platform/packs/ComboPlus.h"

#include "platform/vcl/TypInfo.h"
#include "platform/win/system/System.h"

#include <algorithm>
#include <cctype>
#include <exception>

using namespace win;

namespace {

// The length test comes first so that the loop never indexes past S. An empty Prefix matches any
// S. The bytes pass through uint8_t because toupper is undefined for negative char values, which
// accented characters would give where char is signed.
bool StartsWithNoCase(const String& S, const String& Prefix) {
    if (Prefix.size() > S.size()) return false;
    for (size_t i = 0; i < Prefix.size(); ++i)
        if (std::toupper(uint8_t(S[i])) != std::toupper(uint8_t(Prefix[i]))) return false;
    return true;
}

// The first of Texts that begins with Search (case ignored), -1 for none.
int FindPrefix(const std::vector<String>& Texts, const String& Search) {
    // Duplicates resolve to the lowest row. An empty Search would match row 0, which is why
    // IncrementalSearch doesn't ask once Backspace has emptied its search.
    for (size_t i = 0; i < Texts.size(); ++i)
        if (StartsWithNoCase(Texts[i], Search)) return int(i);
    return -1;
}

// Writes a pending change as a control loses the focus; a value the field refuses keeps the
// focus on the control and goes on to the application's box.
void WriteOnExit(TWinControl* Control, TFieldDataLink* Link) {
    // The exception is rethrown after the focus is taken back, so in the calling CMExit the
    // inherited exit handling is skipped and the control stays the one being edited.
    try {
        Link->UpdateRecord();
    } catch (...) {
        if (Control->CanFocus()) Control->SetFocus();
        throw;
    }
}

// The incremental search of csIncSearch: Key typed or Backspace; the row of Texts the search
// now finds (-1: none, the search kept as it was before the character).
int IncrementalSearch(String& Search, char Key, const std::vector<String>& Texts) {
    // With Texts "Bern", "Basel" and Search "B", typing a makes "Ba" and returns row 1. Typing x
    // next finds no "Bax", so it beeps, returns -1 and leaves Search at "Ba". Backspace then
    // shortens it to "B" and returns row 0.
    if (Key == '\b') {
        if (!Search.empty()) Search.pop_back();
        // Emptying the search gives -1 as well, which the callers take as "leave the current row
        // alone", not as a failure.
        return Search.empty() ? -1 : FindPrefix(Texts, Search);
    }
    String next = Search + Key;
    int row = FindPrefix(Texts, next);
    if (row >= 0)
        Search = next;
    else
        MessageBeep(0);
    return row;
}

} // namespace

// ---- TColumnDropList ----------------------------------------------------------------------------

TColumnDropList::TColumnDropList(TWinControl* Owner, std::function<void(int)> Closed)
    : TStdControl(nullptr), FOwnerControl(Owner), FClosed(std::move(Closed)) {
    // Open takes the mouse capture for as long as the list shows. The usual capture per click is
    // switched off because its end at the button's release would take that longer capture with it.
    FControlStyle -= csCaptureMouse;
    FTabStop = false;
    FCtl3D = false;
    FParentCtl3D = false;
    FColor = clWindow;
    FParentColor = false;
    if (Owner->Font()) Font()->Assign(Owner->Font());
}

void TColumnDropList::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // A child of the form above its other children, so that showing it and clicking on it
    // never take the activation or the focus from the owner.
    TForm* form = GetParentForm(FOwnerControl);
    // The style is replaced outright, so no inherited style bit survives. WS_BORDER costs one
    // pixel on each side, which Open adds back to the height.
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE | WS_BORDER;
    Params.WndParent = form ? form->Handle() : 0;
}

int TColumnDropList::RowHeight() const {
    // The two extra pixels leave one above and one below the text, which PaintTo draws at Y + 1.
    return BitmapTextHeight(Font()) + 2;
}

int TColumnDropList::PageRows() const {
    // Counts the data rows that fit whole, leaving out the title row. With rows 15 high, a client
    // height of 135 and titles this is 135 / 15 - 1 = 8. The lower bound of 1 keeps paging and
    // scrolling moving in a very low window.
    RECT c = ClientRect();
    int titles = Titles.empty() ? 0 : 1;
    return std::max(1, int(c.bottom) / std::max(1, RowHeight()) - titles);
}

// Takes out-of-range values on purpose, so the key and mouse handlers can add or subtract without
// checking. An empty list gives -1, but with rows present a negative index becomes 0, so a caller
// passing -1 for "not found" gets the first row highlighted.
void TColumnDropList::SetItemIndex(int I) {
    int n = int(Rows.size());
    I = n ? std::clamp(I, 0, n - 1) : -1;
    FItemIndex = I;
    if (I >= 0) {
        // Scrolls just far enough to bring the row into view. With a page of 8 and FTop 0,
        // choosing row 10 sets FTop to 3, so rows 3 to 10 show. PageRows needs the real window
        // height, hence the owners call this after Open.
        int page = PageRows();
        if (I < FTop) FTop = I;
        if (I >= FTop + page) FTop = I - page + 1;
    }
    Invalidate();
}

// Rows and Titles must be filled before this call, since the height comes from them. For 20 rows,
// MaxRows 8, a title and rows 15 high it is 9 * 15 + 2 = 137. An empty list still gets one blank
// row. Without a parent form nothing is opened.
void TColumnDropList::Open(int Width, int MaxRows) {
    TForm* form = GetParentForm(FOwnerControl);
    if (!form) return;
    int rows = std::max(1, std::min<int>(MaxRows, int(Rows.size()))) + (Titles.empty() ? 0 : 1);
    // The list is a child of the form, so the owner's lower left corner has to be converted to the
    // form's client coordinates, however deeply the owner is nested in other containers.
    POINT p = form->ScreenToClient(FOwnerControl->ClientToScreen({0, FOwnerControl->Height()}));
    SetBounds(Integer(p.x), Integer(p.y), Integer(Width), Integer(rows * RowHeight() + 2));
    HandleNeeded();
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // With the capture here, a click elsewhere in the application also arrives at MouseDown, with
    // coordinates outside the client area, and closes the list.
    SetCapture(Handle());
}

// True means the key was used up, even when the highlight could not move any further. Moves rely
// on SetItemIndex to clamp: Up on row 0 stays there, and Down with no highlight goes from -1 to 0.
bool TColumnDropList::HandleKey(Word Key) {
    int page = PageRows();
    switch (Key) {
    case VK_UP:
        SetItemIndex(FItemIndex < 0 ? 0 : FItemIndex - 1);
        return true;
    case VK_DOWN:
        SetItemIndex(FItemIndex + 1);
        return true;
    case VK_PRIOR:
        SetItemIndex(FItemIndex - page);
        return true;
    case VK_NEXT:
        // With no highlight yet, Page Down goes to the last row of the first page: row 7 when 8
        // rows fit.
        SetItemIndex(FItemIndex < 0 ? page - 1 : FItemIndex + page);
        return true;
    case VK_HOME:
        SetItemIndex(0);
        return true;
    case VK_END:
        SetItemIndex(int(Rows.size()) - 1);
        return true;
    case VK_RETURN:
        // With no row highlighted this passes -1, which closes the list without a choice, just as
        // Escape does.
        Close(FItemIndex);
        return true;
    case VK_ESCAPE:
        Close(-1);
        return true;
    default:
        return false;
    }
}

void TColumnDropList::PaintTo(TCanvas* Canvas) {
    RECT c = ClientRect();
    Canvas->SetFont(Font());
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color());
    Canvas->FillRect(c);
    const int h = RowHeight();
    // Remembered because the loop below changes the canvas font's colour for the highlighted row.
    // The other rows must get the list's own colour back.
    const TColor text = Canvas->Font()->Color();
    auto drawRow = [&](int Y, const std::vector<String>& Cells) {
        int x = 0;
        // A row may have more or fewer cells than there are widths. Missing cells are painted
        // blank so that the row's background is still filled. The last column, or one without a
        // width, takes all the space left, so the highlight reaches the right edge.
        size_t cols = std::max(ColWidths.size(), Cells.size());
        for (size_t k = 0; k < cols; ++k) {
            int w = k + 1 < cols && k < ColWidths.size() ? ColWidths[k] : int(c.right) - x;
            TRect cell{x, Y, x + w, Y + h};
            Canvas->TextRect(cell, x + 2, Y + 1, k < Cells.size() ? Cells[k] : String());
            x += w;
        }
    };
    int y = 0;
    if (!Titles.empty()) {
        Canvas->Brush()->SetColor(TitleColor);
        drawRow(y, Titles);
        y += h;
    }
    // Runs until y passes the bottom edge rather than for PageRows rows, so a row that fits only
    // in part is painted too.
    for (int r = FTop; r < int(Rows.size()) && y < c.bottom; ++r, y += h) {
        bool sel = r == FItemIndex;
        Canvas->Brush()->SetColor(sel ? clHighlight : Color());
        Canvas->Font()->SetColor(sel ? clHighlightText : text);
        drawRow(y, Rows[size_t(r)]);
    }
}

// Turns a client Y into an index in Rows, or -1 for the title, the space above and the space below
// the last row. With rows 15 high, a title and FTop 3, Y 40 gives 40 / 15 - 1 = 1, then row 4.
int TColumnDropList::RowAt(int Y) const {
    int h = std::max(1, RowHeight());
    int r = Y / h - (Titles.empty() ? 0 : 1);
    // The sign of Y is tested on its own because integer division rounds towards zero: without
    // titles, Y -5 would otherwise count as the first visible row.
    if (Y < 0 || r < 0) return -1;
    r += FTop;
    return r < int(Rows.size()) ? r : -1;
}

void TColumnDropList::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TControl::MouseDown(Button, Shift, X, Y);
    RECT c = ClientRect();
    // Such a press reaches the list only through the capture taken in Open, and it cancels the
    // list.
    if (X < 0 || Y < 0 || X >= c.right || Y >= c.bottom) {
        Close(-1);
        return;
    }
    // The title row scrolls up, the last row scrolls down (the list has no bar of its own).
    int r = RowAt(Y);
    // Only the view moves here. The highlight stays on its row, even if that row leaves the
    // visible part.
    if (r < 0 && !Titles.empty() && Y < RowHeight()) {
        if (FTop > 0) --FTop, Invalidate();
        return;
    }
    if (r >= 0) SetItemIndex(r);
}

// The highlight follows the pointer without a button held. Dragging below the list with the left
// button down advances one row per mouse message, and SetItemIndex scrolls along.
void TColumnDropList::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    TControl::MouseMove(Shift, X, Y);
    RECT c = ClientRect();
    if (X < 0 || X >= c.right) return;
    if (Y >= c.bottom && Shift.Contains(ssLeft)) {
        SetItemIndex(FItemIndex + 1);
        return;
    }
    int r = RowAt(Y);
    if (r >= 0 && r != FItemIndex) SetItemIndex(r);
}

// The choice is made on release, so a press can still be dragged to another row. The release of
// the click that opened the list also lands here, because the capture has moved. It lies above the
// list, so Y is negative and the list stays open.
void TColumnDropList::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TControl::MouseUp(Button, Shift, X, Y);
    RECT c = ClientRect();
    if (Button != mbLeft || X < 0 || Y < 0 || X >= c.right || Y >= c.bottom) return;
    int r = RowAt(Y);
    if (r >= 0) Close(r);
}

// Choice is a row of Rows, or -1 for closing without a choice. The callback is copied to a local
// so that it stays intact while it runs, whatever happens to FClosed.
void TColumnDropList::Close(int Choice) {
    // The owner frees the list later; the callback may run inside the list's own handler.
    auto closed = FClosed;
    if (closed) closed(Choice);
}

// The capture is given up before the window goes, and only if the list still holds it, so that
// another window's capture is not taken away.
TDropListSlot::~TDropListSlot() {
    if (FList) {
        if (FList->HandleAllocated() && GetCapture() == FList->Handle()) ReleaseCapture();
        delete FList;
        FList = nullptr;
    }
}

void TDropListSlot::Release(TWinControl* Owner) {
    TColumnDropList* list = FList;
    if (!list) return;
    // The slot is emptied before the capture is released and the window hidden. Both can send
    // messages back into the owner, and a nested close must find no open list.
    FList = nullptr;
    if (list->HandleAllocated()) {
        if (GetCapture() == list->Handle()) ReleaseCapture();
        ShowWindow(list->Handle(), SW_HIDE);
    }
    // A list closed before is out of its handlers by now.
    FClosed.reset(list);
    // The list may still be on the call stack here, as when MouseUp called Close. It is hidden at
    // once but kept in FClosed until the posted message comes back through Dispatch. An owner
    // without a window can't receive that message, so the list is freed on the spot.
    if (Owner->HandleAllocated())
        PostMessage(Owner->Handle(), CM_FREEDROPLIST, 0, 0);
    else
        FClosed.reset();
}

// F4, Alt+Down and Alt+Up toggle the list. Closing it this way accepts the highlighted row, unlike
// Escape, which passes -1. Other keys go to the list if one is open. False tells the owner to
// handle the key itself.
bool TDropListSlot::ComboKey(Word Key, TShiftState Shift, const std::function<void()>& DropDown,
                             const std::function<void(int)>& CloseUp) {
    bool alt = Shift.Contains(ssAlt);
    if (Key == VK_F1 + 3 || (alt && (Key == VK_DOWN || Key == VK_UP))) {
        if (FList)
            CloseUp(FList->ItemIndex());
        else
            DropDown();
        return true;
    }
    return FList && FList->HandleKey(Key);
}

bool TDropListSlot::Dispatch(TMessage& Message, const std::function<void()>& DropDown,
                             const std::function<void(int)>& CloseUp) {
    // While the list is open it sees key presses ahead of the owner's inherited handling. Keys it
    // has no use for return false and go on as usual. Alt combinations come as WM_SYSKEYDOWN and
    // so aren't caught here.
    if (Message.Msg == WM_KEYDOWN && FList) {
        if (!ComboKey(Word(Message.WParam), KeyboardShiftState(), DropDown, CloseUp)) return false;
        Message.Result = 0;
        return true;
    }
    if (Message.Msg != CM_FREEDROPLIST) return false;
    // Runs from the message queue, after the handler that closed the list has returned. When
    // several of these messages are waiting, the later ones find nothing left to free.
    FClosed.reset();
    return true;
}

void ReadListRows(TDataSet* DataSet, const std::vector<String>& Fields, const String& KeyField,
                  int Max, std::vector<std::vector<String>>& Rows, std::vector<String>& Keys) {
    // Both results are cleared before the dataset is tested, so a missing or closed dataset leaves
    // them empty, not stale. On return Rows and Keys run in parallel: Keys[i] belongs to Rows[i].
    Rows.clear();
    Keys.clear();
    if (!DataSet || !DataSet->Active()) return;
    // A pending edit has to be settled before the cursor moves, and this can raise. It comes ahead
    // of the bookmark and DisableControls, so at that point there is nothing to undo.
    DataSet->CheckBrowseMode();
    TBookmark saved = DataSet->GetBookmark();
    DataSet->DisableControls();
    // Restores the position on a normal return and on an exception alike. The bookmark is
    // revisited before EnableControls, so attached controls don't see the records passed during
    // the read.
    struct Restore {
        TDataSet* d;
        TBookmark b;
        ~Restore() {
            try {
                d->GotoBookmark(b);
            } catch (const EDatabaseError&) {
                // The record went away meanwhile; the dataset stays where the read left it.
            }
            d->FreeBookmark(b);
            d->EnableControls();
        }
    } restore{DataSet, saved};
    std::vector<TField*> fields;
    // A name the dataset doesn't have is kept as a null entry and gives a blank cell, so the
    // columns still line up with Fields.
    for (const String& n : Fields) fields.push_back(DataSet->FindField(n));
    TField* key = DataSet->FindField(KeyField);
    DataSet->First();
    // Stops after Max records, so a long table is read only in part, and a key beyond that point
    // won't be found in Keys.
    for (int n = 0; n < Max && !DataSet->Eof(); ++n, DataSet->Next()) {
        std::vector<String> row;
        for (TField* f : fields) row.push_back(f ? f->DisplayText() : String());
        Rows.push_back(std::move(row));
        Keys.push_back(key ? key->AsString() : String());
    }
}

// ---- The text part
// -------------------------------------------------------------------------------

int PlusButtonWidth() {
    return GetSystemMetrics(SM_CXVSCROLL);
}

// Takes off the border's pixel, then the button. For a client width of 145, a single border and a
// button 17 wide, the right edge is 144 - 15 = 129 on the new look and 144 - 16 = 128 otherwise.
// The max keeps a control narrower than its button from getting an inverted rectangle.
TRect PlusTextRect(TCustomEdit* Control, bool ShowSpeedButton) {
    TRect r = Control->ClientRect();
    if (Control->BorderStyle() == bsSingle) InflateRect(&r, -1, -1);
    if (ShowSpeedButton)
        r.right =
            std::max<int>(r.left, r.right - (PlusButtonWidth() - (NewLookActive ? 1 : 0) - 1));
    return r;
}

// Reaches from the end of the text to the control's right edge over the full height, border
// included, so a click on the edge beside the button still counts as on it.
TRect PlusButtonRect(TCustomEdit* Control) {
    TRect t = PlusTextRect(Control, true);
    return {t.right, 0, Control->Width(), Control->Height()};
}

// Recomputes the cached rectangle that Answer reports. It depends on size, font, border and
// button, so the controls call it after each of these changes. Before the window exists it is
// zero, and CreateWnd fills it in.
void TPlusTextPart::Refresh(TCustomEdit* Control, bool ShowSpeedButton) {
    if (!Control->HandleAllocated()) {
        FRect = {0, 0, 0, 0};
        return;
    }
    TRect t = PlusTextRect(Control, ShowSpeedButton);
    if (Control->BorderStyle() == bsNone) {
        FRect = {0, 0, t.right, t.bottom};
        return;
    }
    // The margin inside the border: the edit's own (1 on the new look, else the font's
    // margin less the border's pixel).
    int m = NewLookActive ? 1 : ComputeTextMargin(Control->Font()) - 1;
    // The margin comes off all four sides: {1, 1, 129, 24} with a margin of 1 becomes {2, 2, 128,
    // 23}. In a tiny control the max turns a negative width or height into zero.
    FRect = {t.left + m, t.top + m, std::max<int>(t.left + m, t.right - m),
             std::max<int>(t.top + m, t.bottom - m)};
}

// Tells whoever asks for the formatting rectangle where the text really lies, button excluded. A
// null LParam still counts as answered, it just gets nothing written.
bool TPlusTextPart::Answer(TMessage& Message) const {
    if (Message.Msg != EM_GETRECT) return false;
    if (auto* r = reinterpret_cast<RECT*>(Message.LParam)) *r = FRect;
    Message.Result = 0;
    return true;
}

void PaintPlusControl(TCanvas* Canvas, TCustomEdit* Control, bool ShowSpeedButton,
                      const std::function<void(TCanvas*)>& PaintText) {
    // The order matters: the text goes over the frame's background and the button comes last,
    // covering any text that runs beneath it.
    TRect client = Control->ClientRect();
    DrawEditFrame(Canvas, Control->BorderStyle(), false, client);
    PaintText(Canvas);
    if (!ShowSpeedButton) return;
    // The image's button rectangle: the control shrunk by 1 in both border styles; the new
    // look's outline takes the control colour.
    TRect b = client;
    InflateRect(&b, -1, -1);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Control->Color());
    DrawComboButton(Canvas, b, PlusButtonWidth(), false, false, Control->Enabled(),
                    Control->BorderStyle() == bsSingle);
}

// ---- TComboBoxPlus ----------------------------------------------------------------------------

TComboBoxPlus::TComboBoxPlus(TComponent* AOwner)
    : TCustomComboBox(AOwner), FListFont(std::make_unique<TFont>()) {
    // One window: the pack draws its text part itself.
    TCustomComboBox::SetStyle(csDropDownList);
    // FCells holds the allocated rows, while FUsed counts how far from the top they have been
    // filled. At the start there is one blank row and none in use, so the first AddRow fills that
    // row instead of adding a second.
    FCells.assign(1, std::vector<String>(1));
    FUsed = 0;
}

void TComboBoxPlus::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    Params.WindowClass.hCursor = LoadCursor(0, IDC_IBEAM);
}

void TComboBoxPlus::CreateWnd() {
    // The text rectangle can be computed only once the window exists, so requests made earlier are
    // caught up here.
    inherited::CreateWnd();
    FTextPart.Refresh(this, FShowSpeedButton);
}

// Keeps the rule that every row has exactly FColCount cells, on which Cell and SetCell rely when
// they index. Shrinking discards the cells cut off. New columns start 64 pixels wide, and existing
// widths are kept.
void TComboBoxPlus::SetColCount(Longint Value) {
    Value = std::max<Longint>(0, Value);
    FColCount = Value;
    for (auto& row : FCells) row.resize(size_t(Value));
    FColWidths.resize(size_t(Value), 64);
    ShowValue();
}

// Shrinking discards rows and pulls FUsed down with them. Added rows are blank and don't count as
// used, so AddRow fills them before it grows the list.
void TComboBoxPlus::SetRowCount(Longint Value) {
    Value = std::max<Longint>(0, Value);
    FCells.resize(size_t(Value), std::vector<String>(size_t(FColCount)));
    FUsed = std::min(FUsed, Value);
    ShowValue();
}

// Reading outside the grid gives an empty text, while SetCell raises for the same position.
// DisplayFor depends on the lenient reading when the list has a single column.
String TComboBoxPlus::Cell(Longint Col, Longint Row) const {
    if (Col < 0 || Row < 0 || Col >= FColCount || Row >= Longint(FCells.size())) return {};
    return FCells[size_t(Row)][size_t(Col)];
}

void TComboBoxPlus::SetCell(Longint Col, Longint Row, const String& Value) {
    if (Col < 0 || Row < 0 || Col >= FColCount || Row >= Longint(FCells.size()))
        throw EListError("Cell (" + std::to_string(Col) + ", " + std::to_string(Row) +
                         ") is outside the list");
    FCells[size_t(Row)][size_t(Col)] = ShortString(Value);
    // Writing a cell marks all rows up to it as used, blank ones included: after a write to row 4
    // of an empty list, the next AddRow goes to row 5.
    FUsed = std::max(FUsed, Row + 1);
    ShowValue();
}

void TComboBoxPlus::ClearRows() {
    // Blanks the cells but keeps the rows allocated, so later AddRow calls fill them again from
    // the top.
    for (auto& row : FCells) std::fill(row.begin(), row.end(), String());
    FUsed = 0;
    ShowValue();
}

void TComboBoxPlus::AddRow(const std::vector<String>& Values) {
    if (FUsed >= Longint(FCells.size())) FCells.emplace_back(size_t(FColCount));
    // The reference is taken after the possible growth, since adding a row may move the storage.
    // Surplus Values are dropped, and cells without a value are cleared.
    auto& row = FCells[size_t(FUsed)];
    for (size_t k = 0; k < row.size(); ++k)
        row[k] = k < Values.size() ? ShortString(Values[k]) : String();
    ++FUsed;
    ShowValue();
}

// Meant for after the rows are filled: it drops the unused rows and sets each column to its widest
// text plus 4. Texts 30 and 42 pixels wide give 46. Cells changed later don't widen the column
// again, and with no rows the widths are 0.
void TComboBoxPlus::FitList() {
    FCells.resize(size_t(FUsed));
    FColWidths.assign(size_t(FColCount), 0);
    for (const auto& row : FCells)
        for (size_t k = 0; k < row.size(); ++k)
            FColWidths[k] = std::max(FColWidths[k], BitmapTextWidth(FListFont.get(), row[k]) + 4);
    ShowValue();
}

int TComboBoxPlus::ColWidth(Longint Col) const {
    return Col >= 0 && Col < Longint(FColWidths.size()) ? FColWidths[size_t(Col)] : 0;
}

void TComboBoxPlus::SetShowSpeedButton(bool Value) {
    if (Value == FShowSpeedButton) return;
    FShowSpeedButton = Value;
    FTextPart.Refresh(this, FShowSpeedButton);
    Invalidate();
}

void TComboBoxPlus::SetBorderStyle(TBorderStyle Value) {
    TCustomEdit::SetBorderStyle(Value);
    FTextPart.Refresh(this, FShowSpeedButton);
    // The text's origin moves with the border, so the caret has to follow.
    UpdateCaret();
}

void TComboBoxPlus::SetLookupActive(bool Value) {
    if (Value == FLookupActive) return;
    FLookupActive = Value;
    ShowValue();
}

void TComboBoxPlus::SetStyle(TComboPlusStyle Value) {
    FPlusStyle = Value;
    FSearch.clear();
    Invalidate();
}

// Column 0 holds the values, compared with case. The first match wins. Allocated but unused rows
// take part too, so an empty Value finds the first row with a blank first cell. The check on
// FColCount guards the [0] below.
Longint TComboBoxPlus::RowOfValue(const String& Value) const {
    if (FColCount <= 0) return -1;
    for (Longint r = 0; r < Longint(FCells.size()); ++r)
        if (FCells[size_t(r)][0] == Value) return r;
    return -1;
}

// With the lookup on, column 0 is translated to column 1. Given a row "DE", "Germany", the value
// DE shows Germany, while XX, which is in no row, shows as XX.
String TComboBoxPlus::DisplayFor(const String& Value) const {
    if (!FLookupActive) return Value;
    Longint r = RowOfValue(Value);
    // A list of one column has no display text: the missing cell reads empty.
    return r >= 0 ? Cell(1, r) : Value;
}

void TComboBoxPlus::SetValue(const String& Value) {
    FValue = ShortString(Value);
    ShowValue();
}

// Works out the shown text from FValue and the current rows, so the setters that change either of
// them end here. It writes FEdit directly, not through Change, which would store the display text
// as the value.
void TComboBoxPlus::ShowValue() {
    String s = ShortString(DisplayFor(FValue));
    // Leaving early when the text is unchanged keeps the user's caret, selection and scroll
    // position.
    if (s == FEdit.Text) return;
    // The text shows from its first letter; with the focus all of it is selected.
    FEdit.Text = s;
    FEdit.Caret = 0;
    FEdit.Anchor = Focused() ? int(s.size()) : 0;
    FEdit.ScrollX = 0;
    Invalidate();
    UpdateCaret();
}

// CanChoose can refuse the choice, and in the data-aware class it also starts the edit, so it is
// asked after the range check. OnChange is fired only when the value really differs, not when the
// current row is picked again.
void TComboBoxPlus::RowChosen(Longint Row) {
    if (Row < 0 || Row >= RowCount() || !CanChoose()) return;
    String before = FValue;
    SetValue(Cell(0, Row));
    SelectAll();
    if (FValue != before) OnChange(this);
}

void TComboBoxPlus::Change() {
    // Free text typed in the text part is the value itself.
    FValue = FEdit.Text;
    inherited::Change();
}

TPoint TComboBoxPlus::TextOrigin() {
    return {FTextPart.LeftOffset(), FTextPart.TopOffset()};
}

TRect TComboBoxPlus::EditRect() {
    return PlusTextRect(this, FShowSpeedButton);
}

void TComboBoxPlus::PaintTo(TCanvas* Canvas) {
    PaintPlusControl(Canvas, this, FShowSpeedButton, [this](TCanvas* C) { PaintText(C); });
}

void TComboBoxPlus::DropDown() {
    if (FDropList || !HandleAllocated() || !GetParentForm(this)) return;
    // The handler runs before the rows are copied, so an application can fill the list at this
    // point.
    OnDropDown(this);
    auto* list = new TColumnDropList(this, [this](int Row) { CloseUp(Row); });
    FDropList.Open(list);
    try {
        list->Rows = FCells;
        // Sums the column widths plus the border: columns of 80 and 120 need 202 pixels, so under
        // a control 145 wide the list opens 202 wide.
        int columns = 2; // the list's border
        for (Longint k = 0; k < FColCount; ++k) {
            list->ColWidths.push_back(ColWidth(k));
            columns += ColWidth(k);
        }
        list->TitleColor = FTitleColor;
        list->Font()->Assign(FListFont.get());
        list->SetColor(FListColor);
        // Columns fitted to wider texts widen the list rather than being cut at its edge.
        list->Open(std::max(int(Width()), columns), DropDownCount());
        list->SetItemIndex(int(RowOfValue(FValue)));
    } catch (...) {
        // The slot is emptied before the list is deleted here, otherwise its destructor would
        // delete the same list again.
        FDropList.Open(nullptr);
        delete list;
        throw;
    }
}

// Row -1 cancels. Without an open list nothing happens, so calling it on every loss of focus is
// harmless. The list is released before RowChosen, so an OnChange handler already finds the
// control closed.
void TComboBoxPlus::CloseUp(int Row) {
    if (!FDropList) return;
    FDropList.Release(this);
    FSearch.clear();
    if (Row >= 0) RowChosen(Row);
    SelectAll();
}

void TComboBoxPlus::KeyDown(Word& Key, TShiftState Shift) {
    // The general key handling goes first. A handler that sets Key to 0 there keeps the key from
    // the list and from the text.
    TWinControl::KeyDown(Key, Shift);
    if (Key == 0) return;
    if (FDropList.ComboKey(
            Key, Shift, [this] { DropDown(); }, [this](int R) { CloseUp(R); })) {
        Key = 0;
        return;
    }
    // Closed, Up and Down are the form's (they move records); the text part edits as an edit.
    if (Key == VK_UP || Key == VK_DOWN) return;
    // Without this a control that may not be edited would still lose text to these keys.
    if (!Editable() && (Key == VK_DELETE || Key == VK_BACK)) return;
    TCustomEdit::KeyDown(Key, Shift);
}

void TComboBoxPlus::KeyPress(char& Key) {
    // Enter and Escape bypass both the search and the text editing, so neither can end up as a
    // character in the text.
    if (Key == '\r' || Key == '\x1b') {
        TWinControl::KeyPress(Key);
        return;
    }
    if (FPlusStyle != csIncSearch) {
        FSearch.clear();
        TCustomEdit::KeyPress(Key);
        return;
    }
    TWinControl::KeyPress(Key);
    if (Key == 0 || (uint8_t(Key) < 32 && Key != '\b')) return;
    std::vector<String> shown;
    // The search runs over what the user sees: with the lookup on, the texts of column 1 and not
    // the values.
    for (Longint r = 0; r < RowCount(); ++r) shown.push_back(DisplayFor(Cell(0, r)));
    int row = IncrementalSearch(FSearch, Key, shown);
    // Cleared before the result is looked at, so a character that found nothing isn't inserted
    // into the text either.
    Key = 0;
    if (row < 0) return;
    // In an open list typing just moves the highlight, and the value changes when the list is
    // closed with a choice. With the list closed the row found is chosen at once.
    if (FDropList)
        FDropList.List()->SetItemIndex(row);
    else
        RowChosen(row);
}

void TComboBoxPlus::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TRect b = PlusButtonRect(this);
    // Under csIncSearch a click anywhere in the control drops the list. Otherwise only the button
    // does, and clicks in the text place the caret. PlusButtonRect covers the full height, so
    // testing X is enough.
    bool onButton = FShowSpeedButton && X >= b.left && X < b.right;
    if (Button == mbLeft && (onButton || FPlusStyle == csIncSearch)) {
        TStdControl::MouseDown(Button, Shift, X, Y);
        // The mouse-up belongs to the list now.
        FControlState -= csLButtonDown;
        FControlState -= csClicked;
        if (FDropList)
            CloseUp(-1);
        else
            DropDown();
        return;
    }
    TCustomEdit::MouseDown(Button, Shift, X, Y);
}

void TComboBoxPlus::WMSize(TMessage& Message) {
    inherited::WMSize(Message);
    FTextPart.Refresh(this, FShowSpeedButton);
}

void TComboBoxPlus::WMKillFocus(TMessage& Message) {
    // The list doesn't take the focus when it is shown or clicked, so losing it means the user has
    // gone elsewhere, and the list closes without a choice.
    CloseUp(-1);
    inherited::WMKillFocus(Message);
}

void TComboBoxPlus::CMFontChanged(TMessage& Message) {
    inherited::CMFontChanged(Message);
    FTextPart.Refresh(this, FShowSpeedButton);
}

void TComboBoxPlus::Dispatch(TMessage& Message) {
    // The rectangle query and the list's messages are picked out first, and whatever neither of
    // them takes goes on to the base class.
    if (FTextPart.Answer(Message)) return;
    if (FDropList.Dispatch(
            Message, [this] { DropDown(); }, [this](int R) { CloseUp(R); }))
        return;
    inherited::Dispatch(Message);
}

// ---- TDBComboBoxPlus
// ------------------------------------------------------------------------------

TDBComboBoxPlus::TDBComboBoxPlus(TComponent* AOwner) : TComboBoxPlus(AOwner), TFieldBinding(this) {
    // The two handlers are the two directions of the binding: DataChange brings the field's value
    // into the control, and UpdateData hands the control's value back when the link asks for it.
    // SetModified, called from Change and RowChosen, marks that there is something to write.
    FDataLink->OnDataChange = TNotifyEvent(this, &TDBComboBoxPlus::DataChange);
    FDataLink->OnUpdateData = TNotifyEvent(this, &TDBComboBoxPlus::UpdateData);
}

TDBComboBoxPlus::~TDBComboBoxPlus() = default;

void TDBComboBoxPlus::DataChange(TObject*) {
    // An open list keeps the control as it is, so a data event can't change the value under the
    // highlight.
    if (PlusDroppedDown()) return;
    TField* f = FDataLink->Field();
    // FShowing tells Change that the new text comes from the field. Without it, showing a record
    // could mark that record as modified.
    FShowing = true;
    SetValue(f ? f->AsString() : String());
    FShowing = false;
    FModified = false;
}

void TDBComboBoxPlus::UpdateData(TObject*) {
    // Writes the value from column 0, not the display text the lookup may be showing.
    if (TField* f = FDataLink->Field()) f->SetAsString(Value());
}

// This is more than a question: Edit tries to put the dataset into edit state. Editable, which is
// const, merely asks whether it is in that state already.
bool TDBComboBoxPlus::CanChoose() {
    return FDataLink->Field() && FDataLink->Edit();
}

bool TDBComboBoxPlus::Editable() const {
    return inherited::Editable() && FDataLink->Field() && FDataLink->Editing();
}

void TDBComboBoxPlus::RowChosen(Longint Row) {
    // Checked ahead of CanChoose, so an invalid row doesn't put the dataset into edit state.
    if (Row < 0 || Row >= RowCount()) return;
    // Going into edit state shows the field's value again, so the choice comes after it.
    if (!CanChoose()) {
        DataChange(nullptr);
        return;
    }
    // Compared with the field and not with the previous control value, so picking the value the
    // record already holds doesn't mark it as modified.
    String before = FDataLink->Field()->AsString();
    inherited::RowChosen(Row);
    if (Value() != before) FDataLink->SetModified();
}

void TDBComboBoxPlus::KeyPress(char& Key) {
    // With the list closed, Escape drops the pending change and goes back to the field's value.
    // With the list open, the key is left to the code below.
    if (Key == '\x1b' && !PlusDroppedDown()) {
        FDataLink->Reset();
        SelectAll();
        Key = 0;
        return;
    }
    const uint8_t c = uint8_t(Key);
    // Characters that would alter the text need edit state first, and a refusal beeps and swallows
    // them. Other control characters, such as Ctrl+C with code 3, pass without starting an edit.
    // The unsigned copy makes codes from 128 up count as characters.
    if ((c >= 32 || Key == '\b') && !CanChoose()) {
        MessageBeep(0);
        Key = 0;
        return;
    }
    inherited::KeyPress(Key);
}

void TDBComboBoxPlus::Change() {
    if (!FShowing) FDataLink->SetModified();
    inherited::Change();
}

void TDBComboBoxPlus::CMExit(TMessage& Message) {
    // The pending value goes to the field before the inherited exit handling, which isn't reached
    // if the field refuses it.
    WriteOnExit(this, FDataLink.get());
    inherited::CMExit(Message);
}

// ---- TDBLookupComboPlus
// ---------------------------------------------------------------------------

TDBLookupComboPlus::TDBLookupComboPlus(TComponent* AOwner)
    : TCustomEdit(AOwner), TLookupControl(this), FListFont(std::make_unique<TFont>()) {
    FLookup->FieldLink()->OnDataChange = TNotifyEvent(this, &TDBLookupComboPlus::FieldChanged);
    FLookup->FieldLink()->OnUpdateData = TNotifyEvent(this, &TDBLookupComboPlus::UpdateData);
    // Autosizing goes off before the bounds are set, so the height of 25 isn't replaced by one
    // derived from the font.
    FAutoSize = false;
    SetBounds(0, 0, 145, 25);
}

TDBLookupComboPlus::~TDBLookupComboPlus() = default;

void TDBLookupComboPlus::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    Params.WindowClass.hCursor = LoadCursor(0, IDC_IBEAM);
}

void TDBLookupComboPlus::CreateWnd() {
    inherited::CreateWnd();
    FTextPart.Refresh(this, FShowSpeedButton);
}

void TDBLookupComboPlus::SetLookupIndex(const String& Value) {
    if (Value == FLookupIndex) return;
    FLookupIndex = Value;
    // ListTable applies the index name when it creates its cursor, so the old cursor has to be
    // discarded.
    LookupChanged();
}

void TDBLookupComboPlus::SetShowSpeedButton(bool Value) {
    if (Value == FShowSpeedButton) return;
    FShowSpeedButton = Value;
    FTextPart.Refresh(this, FShowSpeedButton);
    Invalidate();
}

void TDBLookupComboPlus::SetBorderStyle(TBorderStyle Value) {
    TCustomEdit::SetBorderStyle(Value);
    FTextPart.Refresh(this, FShowSpeedButton);
}

void TDBLookupComboPlus::FieldChanged(TObject*) {
    if (!DroppedDown()) ShowKey();
}

void TDBLookupComboPlus::UpdateData(TObject*) {
    FLookup->WritePending();
}

void TDBLookupComboPlus::LookupChanged() {
    // An open list shows rows of the old lookup settings, and FListKeys matches those rows, so it
    // is closed before the cursor is dropped. ShowKey then opens a fresh cursor if it needs one.
    CloseUp(-1);
    FListTable.reset();
    ShowKey();
}

void TDBLookupComboPlus::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // The list's cursor copies the lookup table; a lookup source going away takes it along.
    if (Operation == opRemove && FListTable && AComponent == LookupSource()) FListTable.reset();
}

// Gives the control its own cursor on the lookup table, opened on first use, so searching and
// reading don't move the application's table. FListTable owns it: the pointer is good until the
// next reset. A changed database or table name leads to a new cursor.
TTable* TDBLookupComboPlus::ListTable() {
    TTable* source = FLookup->LookupTable();
    if (!source) {
        FListTable.reset();
        return nullptr;
    }
    if (FListTable && (FListTable->DatabaseName() != source->DatabaseName() ||
                       FListTable->TableName() != source->TableName()))
        FListTable.reset();
    if (!FListTable) {
        auto t = std::make_unique<TTable>(nullptr);
        t->SetDatabaseName(source->DatabaseName());
        t->SetTableName(source->TableName());
        t->SetIndexName(FLookupIndex);
        // Opened before it is stored, so a failure leaves FListTable empty and the next call tries
        // again.
        t->Open();
        FListTable = std::move(t);
    }
    return FListTable.get();
}

void TDBLookupComboPlus::ShowKey() {
    // While the form is being read the lookup properties may be set only in part. Loaded calls
    // this again when they are complete.
    if (ComponentState().Contains(csLoading)) return;
    TField* f = FLookup->Field();
    FValue = FLookup->FieldKey();
    String text;
    if (f) {
        // The field's own text is the fallback, shown when the lookup has no table, no matching
        // record or no such display field.
        text = f->DisplayText();
        try {
            // The record whose LookupField holds the key, found on the list's own cursor, so
            // that the lookup table's index does not matter.
            if (TTable* t = ListTable(); t && !FValue.empty()) {
                // FindKey needs an index on the lookup field. This changes the order of the shared
                // cursor, and ReadList sets it back to FLookupIndex before it reads.
                t->SetIndexFieldNames(FLookup->LookupField);
                if (t->FindKey({FValue})) {
                    // Positions count from 1. From "Name;City" only Name is taken, so the text
                    // part shows the first display field even when the list has several.
                    int pos = 1;
                    String name = ExtractFieldName(FLookup->LookupDisplay, pos);
                    if (TField* d = t->FindField(name)) text = d->DisplayText();
                }
            }
        } catch (const EDatabaseError&) {
            // A key the lookup field cannot take is held by no lookup record.
        }
    }
    // FValue has been updated by now, so two keys with the same text still differ in value. Only
    // the caret and the painting are left alone.
    if (text == FEdit.Text) return;
    FEdit.Text = ShortString(text);
    FEdit.Caret = 0;
    FEdit.Anchor = Focused() ? int(FEdit.Text.size()) : 0;
    FEdit.ScrollX = 0;
    Invalidate();
    UpdateCaret();
}

void TDBLookupComboPlus::Choose(const String& Key, const String& Text) {
    // Choosing the current key again does nothing and doesn't start an edit. If BeginChoice
    // refuses, value and text stay as they were.
    if (Key == FValue || !FLookup->BeginChoice()) return;
    FValue = Key;
    FLookup->Choose(Key);
    // Set after FLookup->Choose, so the chosen row's text is what remains, even if the field's
    // change shows a text of its own in between.
    FEdit.Text = ShortString(Text);
    SelectAll();
}

// Reads up to Count records in the order of FLookupIndex and refills FListKeys to match:
// FListKeys[i] is the key of the returned row i. Each call replaces the keys, so rows kept from an
// earlier call no longer belong to them.
std::vector<std::vector<String>> TDBLookupComboPlus::ReadList(int Count) {
    std::vector<std::vector<String>> rows;
    FListKeys.clear();
    if (TTable* t = ListTable()) {
        // ShowKey may have left the cursor ordered by the lookup field. That order is cleared
        // before the index name is set, as a table takes one or the other.
        if (t->IndexName() != FLookupIndex || !t->IndexFieldNames().empty()) {
            t->SetIndexFieldNames("");
            t->SetIndexName(FLookupIndex);
        }
        std::vector<String> names;
        // ExtractFieldName moves pos past the name and its semicolon. "Name;City" is 9 long: pos
        // goes from 1 to 6 to 10, which ends the loop.
        for (int pos = 1; pos <= int(FLookup->LookupDisplay.size());)
            names.push_back(ExtractFieldName(FLookup->LookupDisplay, pos));
        // Without display fields the list shows the keys themselves.
        if (names.empty()) names.push_back(FLookup->LookupField);
        ReadListRows(t, names, FLookup->LookupField, Count, rows, FListKeys);
    }
    return rows;
}

void TDBLookupComboPlus::DropDown() {
    if (FDropList || !HandleAllocated() || !GetParentForm(this) || !FLookup->LookupTable()) return;
    auto* list = new TColumnDropList(this, [this](int Row) { CloseUp(Row); });
    FDropList.Open(list);
    try {
        list->Font()->Assign(FListFont.get());
        list->SetColor(FListColor);
        list->SetCursor(FListCursor);
        // The rows are read before the list opens because its height depends on them, and the
        // highlight is set afterwards because scrolling needs that height.
        list->Rows = ReadList(kMaxListRecords);
        list->Open(Width(), 8);
        auto at = std::find(FListKeys.begin(), FListKeys.end(), FValue);
        list->SetItemIndex(at == FListKeys.end() ? -1 : int(at - FListKeys.begin()));
    } catch (...) {
        FDropList.Open(nullptr);
        delete list;
        throw;
    }
}

void TDBLookupComboPlus::CloseUp(int Row) {
    if (!FDropList) return;
    TColumnDropList* list = FDropList.List();
    String key, text;
    // Key and text are copied while the list is still in the slot, since Release takes it out.
    if (Row >= 0 && Row < int(FListKeys.size())) {
        key = FListKeys[size_t(Row)];
        text = list->Rows[size_t(Row)].empty() ? key : list->Rows[size_t(Row)].front();
    }
    FDropList.Release(this);
    FSearch.clear();
    // By now the slot is empty, so FieldChanged, which ignores changes while the list is dropped
    // down, can react to the choice.
    if (Row >= 0) Choose(key, text);
    SelectAll();
}

TPoint TDBLookupComboPlus::TextOrigin() {
    return {FTextPart.LeftOffset(), FTextPart.TopOffset()};
}

TRect TDBLookupComboPlus::EditRect() {
    return PlusTextRect(this, FShowSpeedButton);
}

void TDBLookupComboPlus::PaintTo(TCanvas* Canvas) {
    PaintPlusControl(Canvas, this, FShowSpeedButton, [this](TCanvas* C) { PaintText(C); });
}

void TDBLookupComboPlus::KeyDown(Word& Key, TShiftState Shift) {
    TWinControl::KeyDown(Key, Shift);
    if (Key == 0) return;
    if (FDropList.ComboKey(
            Key, Shift, [this] { DropDown(); }, [this](int R) { CloseUp(R); })) {
        Key = 0;
        return;
    }
    // Closed, the arrows step to the neighbouring record of the list's order (the grid leaves
    // them to this control); at either end nothing changes.
    if (!FDropList && (Key == VK_UP || Key == VK_DOWN) && !Shift.Contains(ssAlt)) {
        const bool down = Key == VK_DOWN;
        Key = 0;
        // The list is read anew for each step, so the neighbour comes from the current records, up
        // to kMaxListRecords.
        std::vector<std::vector<String>> rows = ReadList(kMaxListRecords);
        if (rows.empty()) return;
        auto at = std::find(FListKeys.begin(), FListKeys.end(), FValue);
        // With keys 10, 20, 30 and value 20, Down gives row 2 and chooses 30. Down again gives row
        // 3, which is out of range and changes nothing. A value not in the list goes to row 0 in
        // either direction.
        int row = at == FListKeys.end() ? 0 : int(at - FListKeys.begin()) + (down ? 1 : -1);
        if (row < 0 || row >= int(rows.size())) return;
        Choose(FListKeys[size_t(row)],
               rows[size_t(row)].empty() ? FListKeys[size_t(row)] : rows[size_t(row)].front());
    }
}

void TDBLookupComboPlus::KeyPress(char& Key) {
    TWinControl::KeyPress(Key);
    if (Key == '\x1b' && !DroppedDown()) {
        FLookup->FieldLink()->Reset();
        Key = 0;
        return;
    }
    // Enter and the other control keys leave here with Key unchanged, and Backspace goes on to
    // shorten the search.
    if (Key == 0 || (uint8_t(Key) < 32 && Key != '\b')) return;
    // Typing searches the shown texts in the list's order: in the open list it moves the
    // highlight, closed it chooses the record.
    if (!FDropList && !FLookup->BeginChoice()) {
        Key = 0;
        return;
    }
    // An open list searches the rows it shows, which FListKeys still matches. A closed one reads
    // them now, which refills FListKeys for the Choose below.
    std::vector<std::vector<String>> rows =
        FDropList ? FDropList.List()->Rows : ReadList(kMaxListRecords);
    std::vector<String> shown;
    // Only the first column takes part in the search, the same text the control shows after a
    // choice.
    for (const auto& r : rows) shown.push_back(r.empty() ? String() : r.front());
    int row = IncrementalSearch(FSearch, Key, shown);
    Key = 0;
    if (row < 0) return;
    if (FDropList)
        FDropList.List()->SetItemIndex(row);
    else
        Choose(FListKeys[size_t(row)], shown[size_t(row)]);
}

void TDBLookupComboPlus::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // A left click anywhere in the control toggles the list, as the text part has no free editing.
    // The list takes the capture, so the pressed and clicked states are cleared here: the release
    // that would end them goes to the list.
    TStdControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    FControlState -= csLButtonDown;
    FControlState -= csClicked;
    if (FDropList)
        CloseUp(-1);
    else
        DropDown();
}

void TDBLookupComboPlus::WMSize(TMessage& Message) {
    inherited::WMSize(Message);
    FTextPart.Refresh(this, FShowSpeedButton);
}

void TDBLookupComboPlus::WMKillFocus(TMessage& Message) {
    CloseUp(-1);
    inherited::WMKillFocus(Message);
}

void TDBLookupComboPlus::CMFontChanged(TMessage& Message) {
    inherited::CMFontChanged(Message);
    FTextPart.Refresh(this, FShowSpeedButton);
}

void TDBLookupComboPlus::CMExit(TMessage& Message) {
    // The pending choice is written before the inherited exit handling, while the control can
    // still object to leaving.
    FLookup->UpdateOnExit(this);
    inherited::CMExit(Message);
}

void TDBLookupComboPlus::Dispatch(TMessage& Message) {
    if (FTextPart.Answer(Message)) return;
    if (FDropList.Dispatch(
            Message, [this] { DropDown(); }, [this](int R) { CloseUp(R); }))
        return;
    inherited::Dispatch(Message);
}

void TDBLookupComboPlus::Loaded() {
    inherited::Loaded();
    // ShowKey returned early during loading, so the first text is worked out here, with the field
    // and lookup properties in place.
    ShowKey();
}

// ---- registration -------------------------------------------------------------------------------

void InitComboPlus() {
    // The units this one builds on are started on each call, ahead of the check. Only this unit's
    // own registration is limited to once.
    StdCtrlsInitialization();
    InitDBCtrls();
    InitDBLookup();
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Shared by both Style properties. The position of a name stands for the enumeration value, so
    // the order must match TComboPlusStyle.
    auto styles = {"csPlusDropDown", "csIncSearch"};
    RegisterClass<TComboBoxPlus>()
        .Integer("ColCount", &TComboBoxPlus::ColCount, &TComboBoxPlus::SetColCount)
        .Integer("RowCount", &TComboBoxPlus::RowCount, &TComboBoxPlus::SetRowCount)
        .Boolean("ShowSpeedButton", &TComboBoxPlus::ShowSpeedButton,
                 &TComboBoxPlus::SetShowSpeedButton)
        .Boolean("LookupActive", &TComboBoxPlus::LookupActive, &TComboBoxPlus::SetLookupActive)
        .Color("ListColor", &TComboBoxPlus::ListColor, &TComboBoxPlus::SetListColor)
        .Boolean("ListDefaultDrawing", &TComboBoxPlus::ListDefaultDrawing,
                 &TComboBoxPlus::SetListDefaultDrawing)
        .Color("TitleColor", &TComboBoxPlus::TitleColor, &TComboBoxPlus::SetTitleColor)
        .Enum("Style", styles, &TComboBoxPlus::Style, &TComboBoxPlus::SetStyle)
        .Enum("BorderStyle", {"bsNone", "bsSingle"}, &TComboBoxPlus::BorderStyle,
              &TComboBoxPlus::SetBorderStyle);
    RegisterClass<TDBComboBoxPlus>()
        .Component("DataSource", &TDBComboBoxPlus::DataSource, &TDBComboBoxPlus::SetDataSource)
        .Str("DataField", &TDBComboBoxPlus::DataField, &TDBComboBoxPlus::SetDataField);
    RegisterClass<TDBLookupComboPlus>()
        .Component("DataSource", &TDBLookupComboPlus::DataSource,
                   &TDBLookupComboPlus::SetDataSource)
        .Str("DataField", &TDBLookupComboPlus::DataField, &TDBLookupComboPlus::SetDataField)
        .Component("LookupSource", &TDBLookupComboPlus::LookupSource,
                   &TDBLookupComboPlus::SetLookupSource)
        .Str("LookupDisplay", &TDBLookupComboPlus::LookupDisplay,
             &TDBLookupComboPlus::SetLookupDisplay)
        .Str("LookupField", &TDBLookupComboPlus::LookupField, &TDBLookupComboPlus::SetLookupField)
        .Str("LookupIndex", &TDBLookupComboPlus::LookupIndex, &TDBLookupComboPlus::SetLookupIndex)
        .Color("ListColor", &TDBLookupComboPlus::ListColor, &TDBLookupComboPlus::SetListColor)
        .Cursor("ListCursor", &TDBLookupComboPlus::ListCursor, &TDBLookupComboPlus::SetListCursor)
        .Cursor("ButtonCursor", &TDBLookupComboPlus::ButtonCursor,
                &TDBLookupComboPlus::SetButtonCursor)
        .Boolean("ShowSpeedButton", &TDBLookupComboPlus::ShowSpeedButton,
                 &TDBLookupComboPlus::SetShowSpeedButton)
        .Enum("Style", styles, &TDBLookupComboPlus::Style, &TDBLookupComboPlus::SetStyle)
        .Enum("BorderStyle", {"bsNone", "bsSingle"}, &TDBLookupComboPlus::BorderStyle,
              &TDBLookupComboPlus::SetBorderStyle);
}
