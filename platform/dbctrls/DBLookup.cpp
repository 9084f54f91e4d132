// DBLookup: the lookup combo and the lookup list.
//
//   index   the lookup binding (links, reads of the lookup table)
//           TDBLookupList (a page of lookup records, its scroll bar, keys and mouse)
//           the combo's drop-down list and its button window
//           TDBLookupCombo
//           registration
#include "platform/dbctrls/DBLookup.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/system/SysBitmaps.h"
#include "platform/win/system/System.h"

#include <algorithm>
#include <exception>

using namespace win;

namespace {

// The link to the lookup source: only its opening and closing matter to a lookup control.
class TLookupSourceLink : public TDataLink {
    PLX_CLASS(TLookupSourceLink, TDataLink)

  public:
    // Both lookup controls assign this in their constructors, before a lookup source is attached,
    // so ActiveChanged has a receiver when it calls it.
    TNotifyEvent OnActiveChange;

  protected:
    void ActiveChanged() override { OnActiveChange(this); }
};

// Reads the lookup table with its controls quiet and puts it back on the record where it
// stood, on every path.
class TLookupScope {
  public:
    explicit TLookupScope(TTable* T) : FTable(T) {
        // The bookmark comes before DisableControls: if taking it throws, the destructor does not
        // run, and the controls have not been disabled yet.
        FSaved = T->GetBookmark();
        T->DisableControls();
    }
    // Going back to the bookmark may raise, so the destructor is allowed to throw. An error goes
    // out only when no other exception is in flight, since a second one during unwinding would end
    // the program.
    ~TLookupScope() noexcept(false) {
        bool unwinding = std::uncaught_exceptions() > 0;
        try {
            if (FSaved) FTable->GotoBookmark(FSaved);
        } catch (const EDatabaseError&) {
            // The record went away meanwhile; the table stays where the read left it.
        } catch (...) {
            if (!unwinding) {
                // finish runs here because the rethrow skips the code below; on the other paths it
                // runs after the try block. Either way the bookmark is freed and the controls are
                // enabled once.
                finish();
                throw;
            }
        }
        if (unwinding) {
            try {
                finish();
            } catch (...) {
            }
        } else {
            finish();
        }
    }
    TLookupScope(const TLookupScope&) = delete;
    TLookupScope& operator=(const TLookupScope&) = delete;

  private:
    void finish() {
        FTable->FreeBookmark(FSaved);
        FSaved = nullptr;
        FTable->EnableControls();
    }
    TTable* FTable;
    TBookmark FSaved = nullptr;
};

// Reads up to Count records from where T stands, drawn back from the end when the table ends
// first.
std::vector<TLookupRow> ReadFromHere(TTable* T, int Count, bool& AtFirst, bool& AtLast,
                                     const std::function<TLookupRow(TTable*)>& RowOf) {
    std::vector<TLookupRow> rows;
    // An empty table or a Count below 1 reports both ends reached, which the list shows as a page
    // with nothing to scroll.
    AtFirst = AtLast = true;
    if (T->IsEmpty() || Count < 1) return rows;
    // MoveBy returns how far it really went, so this counts the records ahead. With Count 5 on
    // record 8 of 10, ahead is 2; the table returns to 8, then goes back 2 more, and the page
    // reads 6 to 10.
    Longint ahead = T->MoveBy(Count - 1);
    T->MoveBy(-ahead);
    if (ahead < Count - 1) T->MoveBy(-(Count - 1 - ahead));
    // A trial step back shows whether a record precedes the page. It is undone only if it moved,
    // or the page would start one record late.
    AtFirst = T->MoveBy(-1) == 0;
    if (!AtFirst) T->MoveBy(1);
    AtLast = false;
    for (;;) {
        rows.push_back(RowOf(T));
        // The step after the last row is taken even when the page is full, because its result
        // tells whether more records follow. It leaves the table off the page, and the caller's
        // TLookupScope puts it back.
        if (T->MoveBy(1) == 0) {
            AtLast = true;
            break;
        }
        if (int(rows.size()) == Count) break;
    }
    return rows;
}

// The item text stands one pixel less than the edit margin below its row's top, and a row is
// as much taller than the text: a lookup list's rows, live or painted in a record image.
int TextOffsetOf(TFont* Font) {
    // A margin of 3 gives an offset of 2; a margin of 0 is held at 0 rather than going negative.
    return std::max(0, ComputeTextMargin(Font) - 1);
}
int RowHeightOf(TFont* Font) {
    return BitmapTextHeight(Font) + TextOffsetOf(Font);
}

} // namespace

// ---- TLookupBinding -------------------------------------------------------------------------

TLookupBinding::TLookupBinding(TFieldDataLink* FieldLink)
    : FFieldLink(FieldLink), FLookupLink(std::make_unique<TLookupSourceLink>()) {}

TLookupBinding::~TLookupBinding() = default;

// Null stands for no usable lookup: the source is closed, its data set is not a TTable, or the
// table is not open. The readers below answer it with an empty result instead of an error.
TTable* TLookupBinding::LookupTable() const {
    if (!FLookupLink->Active()) return nullptr;
    TTable* t = dynamic_cast<TTable*>(FLookupLink->DataSet());
    return t && t->Active() ? t : nullptr;
}

std::vector<String> TLookupBinding::DisplayNames() const {
    std::vector<String> names;
    // With no display names the key field is the one column, so the list has at least one name.
    // That name may itself be empty, and RowOf then shows the key.
    if (LookupDisplay.empty()) {
        names.push_back(LookupField);
        return names;
    }
    // pos counts characters from 1, and ExtractFieldName moves it past the name it returns, which
    // is what ends the loop.
    int pos = 1;
    while (pos <= int(LookupDisplay.size())) names.push_back(ExtractFieldName(LookupDisplay, pos));
    return names;
}

// A missing field and an empty one both give an empty key; TDBLookupCombo::FieldChanged therefore
// compares the field pointer as well.
String TLookupBinding::FieldKey() const {
    TField* f = Field();
    return f ? f->AsString() : String();
}

// Must succeed before Choose is called: it puts the data set into edit state, and returns false
// when there is no field, the field cannot be modified or the edit is refused.
bool TLookupBinding::BeginChoice() {
    if (!Field() || !FFieldLink->CanModify()) return false;
    return FFieldLink->Edit();
}

// The field is not written here. The key waits in FPending until the link asks for the data, when
// the control's UpdateData handler calls WritePending.
void TLookupBinding::Choose(const String& Key) {
    FPending = Key;
    FFieldLink->SetModified();
}

void TLookupBinding::WritePending() {
    if (TField* f = Field()) f->SetAsString(FPending);
}

// Writes a pending choice as the focus leaves. If that fails the focus comes back to the control,
// and the exception goes on, so the caller's inherited CMExit is not reached.
void TLookupBinding::UpdateOnExit(TWinControl* Control) {
    try {
        FFieldLink->UpdateRecord();
    } catch (...) {
        if (Control->CanFocus()) Control->SetFocus();
        throw;
    }
}

TLookupRow TLookupBinding::RowOf(TTable* T) const {
    TLookupRow row;
    // The key is the named lookup field or, with no name given, the first field of the current
    // index. If neither yields a field the key stays empty.
    TField* key = nullptr;
    if (!LookupField.empty())
        key = T->FindField(LookupField);
    else if (T->IndexFieldCount() > 0)
        key = T->IndexFields(0);
    if (key) row.Key = key->AsString();
    for (const String& name : DisplayNames()) {
        TField* f = name.empty() ? nullptr : T->FindField(name);
        // A display name that is no field of the table shows the key.
        row.Displays.push_back(f ? f->DisplayText() : row.Key);
    }
    // The bookmark's data is copied into the row and the bookmark freed at once, so a row can be
    // kept for as long as needed and a later ReadPage can start from its Mark.
    if (TBookmark b = T->GetBookmark()) {
        row.Mark = *b;
        T->FreeBookmark(b);
    }
    return row;
}

std::optional<TLookupRow> TLookupBinding::FindRow(const String& Key) {
    TTable* t = LookupTable();
    // Reads happen only in browse state, because moving the table would end an edit or insert in
    // progress there. An empty key is not searched for.
    if (!t || t->State() != dsBrowse || Key.empty()) return std::nullopt;
    TLookupScope scope(t);
    if (!t->FindKey({Key})) return std::nullopt;
    // The row is built before the scope's destructor runs, so it is read from the found record and
    // not from the one the table returns to.
    return RowOf(t);
}

std::vector<TLookupRow> TLookupBinding::ReadPage(const TBookmarkData* From, Longint Offset,
                                                 int Count, bool& AtFirst, bool& AtLast) {
    // Set before the early return, so a closed or busy lookup table reports a complete page and
    // the scroll bar gets no range.
    AtFirst = AtLast = true;
    TTable* t = LookupTable();
    if (!t || t->State() != dsBrowse) return {};
    TLookupScope scope(t);
    bool placed = false;
    if (From) {
        try {
            TBookmarkData mark = *From;
            t->GotoBookmark(&mark);
            placed = true;
        } catch (const EDatabaseError&) {
            // The record went away: start again from the top.
        }
    }
    if (!placed) t->First();
    // Offset counts from the mark, or from the first record when there is no mark or its record is
    // gone. MoveBy stops at the table's ends, so a large offset lands on the first or last record.
    if (Offset) t->MoveBy(Offset);
    return ReadFromHere(t, Count, AtFirst, AtLast, [this](TTable* T) { return RowOf(T); });
}

std::vector<TLookupRow> TLookupBinding::ReadPageAt(const String& Key, int Row, int Count,
                                                   bool& AtFirst, bool& AtLast, bool& Found) {
    AtFirst = AtLast = true;
    // Found separates a key that is not in the table from a page that was read, so that ShowKey
    // can leave the old page standing.
    Found = false;
    TTable* t = LookupTable();
    if (!t || t->State() != dsBrowse || Key.empty()) return {};
    TLookupScope scope(t);
    if (!t->FindKey({Key})) return {};
    Found = true;
    if (Row > 0) t->MoveBy(-Row);
    return ReadFromHere(t, Count, AtFirst, AtLast, [this](TTable* T) { return RowOf(T); });
}

std::vector<TLookupRow> TLookupBinding::ReadEnd(bool Last, int Count, bool& AtFirst, bool& AtLast) {
    AtFirst = AtLast = true;
    TTable* t = LookupTable();
    if (!t || t->State() != dsBrowse) return {};
    TLookupScope scope(t);
    if (Last) {
        t->Last();
        // Steps back so that the last record ends the page: with Count 5 and 20 records it goes
        // from 20 to 16, and the page reads 16 to 20.
        t->MoveBy(-(Count - 1));
    } else {
        t->First();
    }
    return ReadFromHere(t, Count, AtFirst, AtLast, [this](TTable* T) { return RowOf(T); });
}

// ---- TLookupControl --------------------------------------------------------------------------

void TLookupControl::SetLookupSource(TDataSource* Value) {
    // Setting the same source again is ignored; otherwise LookupChanged would read the table again
    // and, in the combo, close an open list.
    if (Value == LookupSource()) return;
    FLookup->LookupLink()->SetDataSource(Value);
    LookupChanged();
}

void TLookupControl::SetLookupDisplay(const String& Value) {
    if (Value == FLookup->LookupDisplay) return;
    FLookup->LookupDisplay = Value;
    LookupChanged();
}

void TLookupControl::SetLookupField(const String& Value) {
    if (Value == FLookup->LookupField) return;
    FLookup->LookupField = Value;
    LookupChanged();
}

// ---- TDBLookupList ----------------------------------------------------------------------------

TDBLookupList::TDBLookupList(TComponent* AOwner) : TCustomGrid(AOwner), TLookupControl(this) {
    FLookup->FieldLink()->OnDataChange = TNotifyEvent(this, &TDBLookupList::FieldChanged);
    FLookup->FieldLink()->OnUpdateData = TNotifyEvent(this, &TDBLookupList::UpdateData);
    // The cast holds because the TLookupBinding constructor creates the link as a
    // TLookupSourceLink.
    static_cast<TLookupSourceLink*>(FLookup->LookupLink())->OnActiveChange =
        TNotifyEvent(this, &TDBLookupList::LookupActiveChanged);
    // The grid's rows stand for one page, not for the table. This one cell is a placeholder until
    // LayoutRows works out the real counts.
    FColCount = 1;
    FRowCount = 1;
    FFixedCols = 0;
    FFixedRows = 0;
    FTopRow = 0;
    FLeftCol = 0;
    FCurrent = {0, 0};
    FAnchor = {0, 0};
    FScrollBars = ssVertical;
    FOptions = {goRowSelect};
    // The grid leaves the cells' look to DrawCell, which paints background, text, highlight and
    // focus itself.
    FDefaultDrawing = false;
    SetBounds(0, 0, 121, 97);
}

TDBLookupList::~TDBLookupList() = default;

void TDBLookupList::SetOptions(TDBLookupListOptions Value) {
    if (Value == FListOptions) return;
    FListOptions = Value;
    LookupChanged();
}

String TDBLookupList::DisplayValue() const {
    // FSelected is -1 while the current key is not on the page shown, and there is then no text to
    // give.
    if (FSelected < 0 || FSelected >= int(FRows.size())) return {};
    const TLookupRow& r = FRows[size_t(FSelected)];
    return r.Displays.empty() ? r.Key : r.Displays.front();
}

// Counts whole record rows. A height of 97 with rows of 16 gives 6; titles take one row, leaving
// 81 and 5 rows. It is at least 1, so a tiny or unsized list still reads a record. FOptions and
// FDefaultRowHeight must be set first, as LayoutRows does.
int TDBLookupList::PageRows() const {
    int h = int(FDefaultRowHeight) + (FOptions.Contains(goHorzLine) ? int(FGridLineWidth) : 0);
    int titles = FListOptions.Contains(loTitles) ? h : 0;
    RECT c = RowsRect();
    return std::max(1, (c.bottom - c.top - titles) / std::max(1, h));
}

TRect TDBLookupList::RowsRect() const {
    TRect c = ClientRect();
    if (!DrawsOwnBorder()) return c;
    // The frame the list draws itself takes one pixel on each side beside the scroll bar, and the
    // rows lie inside it.
    TRect r = FrameBesideBars(FHandle, c);
    InflateRect(&r, -1, -1);
    return r;
}

void TDBLookupList::LayoutRows() {
    TGridOptions o = {goRowSelect};
    if (FListOptions.Contains(loColLines)) o += goVertLine;
    if (FListOptions.Contains(loRowLines)) o += goHorzLine;
    if (FListOptions.Contains(loTitles)) o += goFixedHorzLine;
    FOptions = o;
    FTextOffset = TextOffsetOf(Font());
    FDefaultRowHeight = Integer(RowHeightOf(Font()));
    // Heights kept for single rows are dropped, so that the rows take the default height on which
    // PageRows counts.
    FRowHeights.clear();
    bool titles = FListOptions.Contains(loTitles);
    int cols = std::max<int>(1, int(FLookup->DisplayNames().size()));
    int rows = PageRows() + (titles ? 1 : 0);
    FFixedRows = 0;
    FColCount = cols;
    FRowCount = rows;
    FFixedRows = titles ? 1 : 0;
    // The grid stays at its first record row. Scrolling replaces the contents of FRows instead of
    // moving the grid.
    FTopRow = FFixedRows;
    FLeftCol = 0;
    RECT c = RowsRect();
    int width = int(c.right - c.left);
    int line = FListOptions.Contains(loColLines) ? int(FGridLineWidth) : 0;
    // The columns share the width and the last takes the remainder. For a width of 100, three
    // columns and lines of 1, each is 98 / 3 = 32 and the last is 100 - 2 * 33 = 34.
    int each = std::max(1, (width - line * (cols - 1)) / cols);
    FColWidths.assign(size_t(cols), Integer(each));
    FColWidths.back() = Integer(std::max(1, width - (each + line) * (cols - 1)));
    // Turning titles on or off shifts the grid row of the selected record, so the current cell is
    // worked out again.
    UpdateSelected();
    Invalidate();
}

void TDBLookupList::FieldChanged(TObject*) {
    String key = FLookup->FieldKey();
    // Moving the main data set between records with the same key needs no lookup search, and a
    // page the user has scrolled stays where it is.
    if (key == FValue && !FRows.empty()) return;
    ShowKey(key);
}

void TDBLookupList::UpdateData(TObject*) {
    FLookup->WritePending();
}

void TDBLookupList::LookupActiveChanged(TObject*) {
    LookupChanged();
}

void TDBLookupList::LookupChanged() {
    LayoutRows();
    Refresh();
}

void TDBLookupList::Refresh() {
    FRows.clear();
    // The cleared rows force ShowKey to read again. A drop-down list has no field of its own, so
    // it keeps the key it holds.
    ShowKey(FPopup ? FValue : FLookup->FieldKey());
}

// Makes Key current. If it is on the page, only the highlight moves; otherwise the page is read
// again with the key at its top. A key that is not found leaves the old page without a highlight,
// or shows the table's start when there was no page.
void TDBLookupList::ShowKey(const String& Key) {
    FValue = Key;
    auto onPage = [&] {
        for (const TLookupRow& r : FRows)
            if (r.Key == Key) return true;
        return false;
    };
    if (FRows.empty() || !onPage()) {
        bool first = true, last = true, found = false;
        std::vector<TLookupRow> rows;
        try {
            rows = FLookup->ReadPageAt(Key, 0, PageRows(), first, last, found);
            if (!found && FRows.empty()) rows = FLookup->ReadEnd(false, PageRows(), first, last);
        } catch (const EDatabaseError&) {
            // A key the lookup field cannot take is found nowhere.
            found = false;
        }
        if (found || FRows.empty()) SetRows(std::move(rows), first, last);
    }
    UpdateSelected();
}

void TDBLookupList::SetRows(std::vector<TLookupRow> Rows, bool AtFirst, bool AtLast) {
    // FSelected still counts in the old rows after this, so callers follow with UpdateSelected
    // once FValue is right.
    FRows = std::move(Rows);
    FAtFirst = AtFirst;
    FAtLast = AtLast;
    UpdateScrollRange();
    Invalidate();
}

// Finds the row of FValue and takes the first if several share the key. An empty value selects
// nothing in a list bound to a field, while a drop-down list may highlight a record whose key is
// empty.
void TDBLookupList::UpdateSelected() {
    int sel = -1;
    if (!FValue.empty() || FPopup)
        for (size_t i = 0; i < FRows.size(); ++i)
            if (FRows[i].Key == FValue) {
                sel = int(i);
                break;
            }
    if (sel != FSelected) {
        FSelected = sel;
        Invalidate();
    }
    // FCurrent counts grid rows: with titles, record row 2 is grid row 3. With no match the
    // current cell stays as it was.
    if (sel >= 0) FCurrent = {0, Longint(sel + FFixedRows)};
}

void TDBLookupList::MoveSelection(Longint Distance) {
    // The edit is asked for before anything moves, so a refused one leaves page and highlight
    // alone. The drop-down list skips this, as the combo starts the edit when the list closes.
    if (!FPopup && !FLookup->BeginChoice()) return;
    int page = PageRows();
    bool first = true, last = true;
    std::vector<TLookupRow> target;
    // Finds the new record first: the table's first when no page is held, the page's top row when
    // nothing is highlighted, whatever Distance is, and otherwise the one Distance away or at the
    // table's end.
    if (FRows.empty())
        target = FLookup->ReadEnd(false, 1, first, last);
    else if (FSelected < 0)
        target = FLookup->ReadPage(&FRows.front().Mark, 0, 1, first, last);
    else
        target = FLookup->ReadPage(&FRows[size_t(FSelected)].Mark, Distance, 1, first, last);
    if (target.empty()) return;
    // The page scrolls only as far as the new record needs.
    int row = std::clamp<int>(FSelected < 0 ? 0 : FSelected + int(Distance), 0, page - 1);
    // With a page of 6 and row 4 highlighted, one step down gives row 5 and the page stays. The
    // next step gives 6, held at 5, so the page starts 5 records above the new one and scrolls by
    // one.
    std::vector<TLookupRow> rows = FLookup->ReadPage(&target.front().Mark, -row, page, first, last);
    FValue = target.front().Key;
    SetRows(std::move(rows), first, last);
    UpdateSelected();
    if (!FPopup) FLookup->Choose(FValue);
    OnClick(this);
}

void TDBLookupList::MoveToEnd(bool Last) {
    // As in MoveSelection, a refused edit stops the move before the page changes.
    if (!FPopup && !FLookup->BeginChoice()) return;
    bool first = true, last = true;
    std::vector<TLookupRow> rows = FLookup->ReadEnd(Last, PageRows(), first, last);
    if (rows.empty()) return;
    FValue = Last ? rows.back().Key : rows.front().Key;
    SetRows(std::move(rows), first, last);
    UpdateSelected();
    if (!FPopup) FLookup->Choose(FValue);
    OnClick(this);
}

// Moves the page and not the choice: FValue is left alone and no edit starts. The highlight goes
// when its record leaves the page and returns with it.
void TDBLookupList::ScrollPage(Longint Distance) {
    if (FRows.empty() || Distance == 0) return;
    bool first = true, last = true;
    std::vector<TLookupRow> rows =
        FLookup->ReadPage(&FRows.front().Mark, Distance, PageRows(), first, last);
    // Nothing read, for instance while the lookup table is being edited, leaves the old page on
    // view.
    if (rows.empty()) return;
    SetRows(std::move(rows), first, last);
    UpdateSelected();
}

void TDBLookupList::RowChosen(int R) {
    // RowAt returns -1 off the records, and such a click chooses nothing.
    if (R < 0 || R >= int(FRows.size())) return;
    if (!FPopup && !FLookup->BeginChoice()) return;
    FValue = FRows[size_t(R)].Key;
    UpdateSelected();
    Invalidate();
    if (!FPopup) FLookup->Choose(FValue);
    OnClick(this);
}

int TDBLookupList::RowAt(int Y) const {
    // Y is taken from the top of the rows, since the grid counts from there. With the top at 1 and
    // rows of 16, Y 20 becomes 19, which is grid row 1, or record row 0 under titles. The title
    // row and the blank rows below the last record give -1.
    TGridCoord c = MouseCoord(0, Integer(Y - RowsRect().top));
    int r = int(c.Y) - FFixedRows;
    return c.Y < FFixedRows || r >= int(FRows.size()) ? -1 : r;
}

void TDBLookupList::DrawCell(Longint ACol, Longint ARow, const TRect& ARect,
                             TGridDrawState AState) {
    TCanvas* c = Canvas();
    // The colours set further down are meant for one cell, so each cell starts again from the
    // control's font.
    c->SetFont(Font());
    c->Brush()->SetStyle(bsSolid);
    std::vector<String> names = FLookup->DisplayNames();
    String text;
    bool selected = false;
    if (ARow < FFixedRows) {
        // The title cell shows the field's label, and stays blank while the lookup table is closed
        // or the name is no field of it.
        c->Brush()->SetColor(FFixedColor);
        if (TTable* t = FLookup->LookupTable())
            if (size_t(ACol) < names.size())
                if (TField* f = t->FindField(names[size_t(ACol)])) text = f->DisplayLabel();
    } else {
        int r = int(ARow - FFixedRows);
        c->Brush()->SetColor(Color());
        // Grid rows past the last record have no entry in FRows and are painted blank in the
        // list's colour.
        if (r < int(FRows.size()) && size_t(ACol) < FRows[size_t(r)].Displays.size())
            text = FRows[size_t(r)].Displays[size_t(ACol)];
        selected = r == FSelected;
    }
    if (selected) {
        c->Brush()->SetColor(clHighlight);
        c->Font()->SetColor(clHighlightText);
    }
    // Comes after the highlight colours, so that a selected row in a disabled list also has grey
    // text.
    if (!Enabled()) c->Font()->SetColor(clGrayText);
    c->TextRect(ARect, ARect.left + 2, ARect.top + FTextOffset, text);
    // Drawn with the last column and from x 0, so that one rectangle spans the whole row instead
    // of one for each cell.
    if (selected && GridFocused() && ACol == FColCount - 1) {
        RECT fr{0, ARect.top, ARect.right, ARect.bottom};
        win::DrawFocusRect(c->Handle(), &fr);
    }
}

// Shared by the list and by the combo, which passes its keys on while the list is open. A key used
// here is set to 0; another one returns unchanged for the caller to handle.
void TDBLookupList::GridKeyDown(Word& Key, TShiftState Shift) {
    switch (Key) {
    case VK_UP:
        MoveSelection(-1);
        break;
    case VK_DOWN:
        MoveSelection(1);
        break;
    case VK_PRIOR:
        MoveSelection(-PageRows());
        break;
    case VK_NEXT:
        MoveSelection(PageRows());
        break;
    case VK_HOME:
        MoveToEnd(false);
        break;
    case VK_END:
        MoveToEnd(true);
        break;
    default:
        return;
    }
    Key = 0;
}

void TDBLookupList::KeyPress(char& Key) {
    // Escape drops a pending choice and shows the field's key again. In a drop-down list Escape
    // belongs to the combo, which closes the list.
    if (Key == '\x1b' && !FPopup) {
        FLookup->FieldLink()->Reset();
        Key = 0;
        return;
    }
    inherited::KeyPress(Key);
}

void TDBLookupList::CMExit(TMessage& Message) {
    // A drop-down list has nothing to write: its choice goes to the field through the combo.
    if (!FPopup) FLookup->UpdateOnExit(this);
    inherited::CMExit(Message);
}

void TDBLookupList::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // A drop-down list does not take the focus, because the combo closes the list when it loses
    // the focus itself.
    if (!FPopup && CanFocus() && !Focused()) SetFocus();
    // Passes over the grid's own mouse handling; the row is picked by RowChosen, which also starts
    // the edit and records the key.
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft) RowChosen(RowAt(Y));
}

void TDBLookupList::UpdateScrollRange() {
    if (!FHandle) return;
    bool fits = FAtFirst && FAtLast;
    // The position is approximate: the table's ends are known, its length is not counted.
    SetScrollRange(FHandle, SB_VERT, 0, fits ? 0 : 4, TRUE);
    // The bar has three resting places: 0 at the start, 4 at the end and 2 anywhere between. When
    // the page holds the whole table the range is 0 to 0, which hides the bar.
    if (!fits) SetScrollPos(FHandle, SB_VERT, FAtFirst ? 0 : FAtLast ? 4 : 2, TRUE);
}

void TDBLookupList::ScrollBarMessage(int Bar, int Code, int Pos) {
    if (Bar != SB_VERT) return;
    bool first = true, last = true;
    switch (Code) {
    case SB_LINEUP:
        ScrollPage(-1);
        break;
    case SB_LINEDOWN:
        ScrollPage(1);
        break;
    case SB_PAGEUP:
        ScrollPage(-PageRows());
        break;
    case SB_PAGEDOWN:
        ScrollPage(PageRows());
        break;
    case SB_TOP:
    case SB_BOTTOM:
    case SB_THUMBPOSITION: {
        // A dragged thumb can ask only for an end of the table: 0 goes to the first page, 3 or 4
        // to the last, and 1 or 2 leaves the page as it is. The current key does not change.
        bool toLast = Code == SB_BOTTOM || (Code == SB_THUMBPOSITION && Pos >= 3);
        if (Code == SB_THUMBPOSITION && Pos > 0 && Pos < 3) break;
        std::vector<TLookupRow> rows = FLookup->ReadEnd(toLast, PageRows(), first, last);
        SetRows(std::move(rows), first, last);
        UpdateSelected();
        break;
    }
    default:
        break;
    }
}

void TDBLookupList::WMGetDlgCode(TMessage& Message) {
    // Keeps the arrow keys for the list; without it the form's dialog handling would use them to
    // move between controls.
    Message.Result = DLGC_WANTARROWS;
}

void TDBLookupList::WMSize(TMessage& Message) {
    inherited::WMSize(Message);
    int before = int(FRows.size());
    LayoutRows();
    // Reads again when the rows held do not match the new page size. A table shorter than the page
    // differs at each size change and is read again too.
    if (before != PageRows()) Refresh();
}

void TDBLookupList::CMFontChanged(TMessage& Message) {
    inherited::CMFontChanged(Message);
    // The font sets the row height and so the number of rows on a page, which is why the layout
    // comes before the read.
    LayoutRows();
    Refresh();
}

void TDBLookupList::CMEnabledChanged(TMessage& Message) {
    inherited::CMEnabledChanged(Message);
    Invalidate();
}

void TDBLookupList::CMCtl3DChanged(TMessage& Message) {
    inherited::CMCtl3DChanged(Message);
    // The ring around the control lies on the parent, so invalidating the control alone would
    // leave the old one standing.
    InvalidateRingOnParent();
}

// On the old look the list draws its single border in its client area, as a list box does, so
// that the window system's bar stands where the list's picture draws it, its own outline being
// the border on its side. The new look's bar keeps the window system's border around it.
bool TDBLookupList::DrawsOwnBorder() const {
    return !FPopup && FBorderStyle == bsSingle && !NewLookActive;
}

void TDBLookupList::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // Without the system border its pixels become client area, where Paint draws the frame and
    // RowsRect keeps the rows off it.
    if (DrawsOwnBorder()) Params.Style &= ~DWORD(WS_BORDER);
}

void TDBLookupList::Paint() {
    if (!DrawsOwnBorder()) return inherited::Paint();
    TRect rows = RowsRect();
    TRect client = ClientRect();
    TCanvas* c = Canvas();
    DrawEditFrame(c, FBorderStyle, false, FrameBesideBars(FHandle, client));
    HDC dc = c->Handle();
    int saved = SaveDC(dc);
    // The clip rectangle is in the canvas's present coordinates, so it must be set before the
    // origin moves. The grid then paints as if its rows began at 0, 0 and cannot run over the
    // frame; RestoreDC undoes both.
    IntersectClipRect(dc, rows.left, rows.top, rows.right, rows.bottom);
    POINT org{};
    GetViewportOrgEx(dc, &org);
    SetViewportOrgEx(dc, org.x + rows.left, org.y + rows.top, nullptr);
    inherited::Paint();
    RestoreDC(dc, saved);
}

// The grid invalidates the selection's cells in its own coordinates, which the moved rows do
// not share; the focus rectangle is on the highlighted row.
void TDBLookupList::WMSetFocus(TMessage& Message) {
    inherited::WMSetFocus(Message);
    if (DrawsOwnBorder()) Invalidate();
}

void TDBLookupList::WMKillFocus(TMessage& Message) {
    inherited::WMKillFocus(Message);
    if (DrawsOwnBorder()) Invalidate();
}

void TDBLookupList::PaintOutsideFrame(HDC ParentDC) {
    TCanvas c;
    c.SetHandle(ParentDC);
    DrawEditFrame(&c, bsNone, true, BoundsRect());
    // The device context belongs to the caller, so the canvas lets go of it before it is
    // destroyed.
    c.SetHandle(0);
}

void TDBLookupList::CreateWnd() {
    inherited::CreateWnd();
    // The page size depends on the client area, which is known once the window exists. The scroll
    // range follows because UpdateScrollRange does nothing without a handle.
    LayoutRows();
    UpdateScrollRange();
}

void TDBLookupList::Loaded() {
    inherited::Loaded();
    LayoutRows();
    Refresh();
}

// ---- the combo's drop-down list -----------------------------------------------------------------

namespace {

inline constexpr UINT CM_FREELOOKUPLIST = CM_BASE + 0xF1; // frees a closed drop-down list
inline constexpr const char* kButtonClass = "ComboLBoxButton";
// The function keys have consecutive codes: F1 is 0x70, so F4 is 0x73.
inline constexpr Word kVkF4 = VK_F1 + 3;

} // namespace

// The drop-down list of a lookup combo: a lookup list over the combo's lookup source, a child
// of the form above its other children, with the mouse captured while it is open. It moves its
// highlight with the mouse and the keys; the combo writes the key when the list closes on a
// choice.
class TLookupComboList : public TDBLookupList {
    PLX_CLASS(TLookupComboList, TDBLookupList)

  public:
    explicit TLookupComboList(TDBLookupCombo* Combo) : TDBLookupList(nullptr), FCombo(Combo) {
        // The list has no owner and is deleted by the combo. FPopup is set ahead of the rest, so
        // that reads started by the settings below already treat it as a drop-down list.
        FPopup = true;
        FTabStop = false;
        FCtl3D = false;
        FParentCtl3D = false;
        // The combo sets the capture itself for as long as the list is open; the control's own
        // capture on a press would end it when the button is released.
        FControlStyle -= csCaptureMouse;
        Font()->Assign(Combo->Font());
        SetColor(Combo->Color());
        FListOptions = Combo->Options();
        FLookup->LookupDisplay = Combo->LookupDisplay();
        FLookup->LookupField = Combo->LookupField();
        // Attached last: the source may announce itself as active at once, and the read that
        // follows needs the display names, key field and options already copied.
        FLookup->LookupLink()->SetDataSource(Combo->LookupSource());
    }

  protected:
    void CreateParams(TCreateParams& Params) override {
        inherited::CreateParams(Params);
        TForm* form = GetParentForm(FCombo);
        Params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE | WS_BORDER | WS_VSCROLL;
        // As a child of the form, the list can reach beyond the panel or group that holds the
        // combo.
        Params.WndParent = form ? form->Handle() : 0;
    }
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
        RECT c = ClientRect();
        // With the capture, presses on the bar arrive here as mouse positions to the right of the
        // client area. The ends of the bar scroll one record, its upper and lower halves a page.
        if (X >= c.right && X < Width() && Y >= 0 && Y < Height()) {
            // The scroll bar, reached through the capture.
            int arrow = GetSystemMetrics(SM_CYVSCROLL);
            if (Y < arrow)
                ScrollPage(-1);
            else if (Y >= Height() - arrow)
                ScrollPage(1);
            else
                ScrollPage(Y < Height() / 2 ? -PageRows() : PageRows());
            return;
        }
        if (X < 0 || Y < 0 || X >= c.right || Y >= c.bottom) {
            // A press outside the list closes it without a choice.
            FCombo->CloseUp(false);
            return;
        }
        RowChosen(RowAt(Y));
    }
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override {
        TControl::MouseMove(Shift, X, Y);
        RECT c = ClientRect();
        if (X < 0 || X >= c.right) return;
        int r = RowAt(Y);
        // The highlight follows the mouse without a button held. This changes only the list's own
        // key; the field is not touched until the combo accepts it.
        if (r >= 0 && r != FSelected) RowChosen(r);
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
        TControl::MouseUp(Button, Shift, X, Y);
        RECT c = ClientRect();
        // A release on a record accepts it. One elsewhere leaves the list open, such as the
        // release of the click on the button that opened it, which lies above the list.
        if (Button == mbLeft && X >= 0 && Y >= 0 && X < c.right && RowAt(Y) >= 0)
            FCombo->CloseUp(true);
    }

  private:
    TDBLookupCombo* FCombo;
};

// ---- TDBLookupCombo ---------------------------------------------------------------------------

TDBLookupCombo::TDBLookupCombo(TComponent* AOwner) : TCustomEdit(AOwner), TLookupControl(this) {
    FLookup->FieldLink()->OnDataChange = TNotifyEvent(this, &TDBLookupCombo::FieldChanged);
    FLookup->FieldLink()->OnUpdateData = TNotifyEvent(this, &TDBLookupCombo::UpdateData);
    static_cast<TLookupSourceLink*>(FLookup->LookupLink())->OnActiveChange =
        TNotifyEvent(this, &TDBLookupCombo::LookupActiveChanged);
    FAutoSize = false;
    SetBounds(0, 0, 121, 25);
}

TDBLookupCombo::~TDBLookupCombo() {
    if (FList) {
        // The capture is given up while the list's window still exists to be compared with it.
        if (FList->HandleAllocated() && GetCapture() == FList->Handle()) ReleaseCapture();
        delete FList;
        FList = nullptr;
    }
}

int TDBLookupCombo::ButtonWidth() const {
    return NewLookActive ? 17 : GetSystemMetrics(SM_CXVSCROLL);
}

void TDBLookupCombo::FieldChanged(TObject*) {
    // Notices of moves and states that leave the key as it was start no search.
    if (FShown && FLookup->Field() == FShownField && FLookup->FieldKey() == FValue) return;
    ShowKey();
}

void TDBLookupCombo::UpdateData(TObject*) {
    FLookup->WritePending();
}

void TDBLookupCombo::LookupActiveChanged(TObject*) {
    ShowKey();
}

void TDBLookupCombo::LookupChanged() {
    // An open list holds copies of the old source, names and options, so it is closed rather than
    // updated.
    CloseUp(false);
    ShowKey();
}

void TDBLookupCombo::ShowKey() {
    // While the form loads, the source and field names may still be incomplete; Loaded calls this
    // again.
    if (ComponentState().Contains(csLoading)) return;
    TField* f = FLookup->Field();
    FValue = FLookup->FieldKey();
    FShownField = f;
    FShown = true;
    String text;
    if (f) {
        std::optional<TLookupRow> row;
        try {
            row = FLookup->FindRow(FValue);
        } catch (const EDatabaseError&) {
            // A key the lookup field cannot take is held by no lookup record.
        }
        // When no lookup record has the key, the field's own text is shown, so the value stays
        // visible. With no field the text is empty.
        text = row && !row->Displays.empty() ? row->Displays.front() : f->DisplayText();
    }
    ShowText(text);
}

void TDBLookupCombo::SelectText() {
    // All of it, the caret at the start so that the text shows from its first letter.
    FEdit.Caret = 0;
    FEdit.Anchor = int(FEdit.Text.size());
    FEdit.ScrollX = 0;
    Invalidate();
    UpdateCaret();
}

void TDBLookupCombo::ShowText(const String& Text) {
    // An unchanged text keeps its caret, selection and scroll position.
    if (Text == FEdit.Text) return;
    FEdit.Text = ShortString(Text);
    FEdit.Caret = 0;
    FEdit.Anchor = Focused() ? int(FEdit.Text.size()) : 0;
    FEdit.ScrollX = 0;
    Invalidate();
    UpdateCaret();
}

// Chooses the record Distance away from the current key without opening the list. If no lookup
// record has that key, it starts with the table's first record.
void TDBLookupCombo::StepRecord(Longint Distance) {
    if (!FLookup->BeginChoice()) return;
    bool first = true, last = true;
    std::vector<TLookupRow> rows;
    std::optional<TLookupRow> here;
    try {
        here = FLookup->FindRow(FValue);
    } catch (const EDatabaseError&) {
    }
    if (here)
        rows = FLookup->ReadPage(&here->Mark, Distance, 1, first, last);
    else
        rows = FLookup->ReadEnd(false, 1, first, last);
    // At an end of the table the step gives back the same record, and nothing is chosen.
    if (rows.empty() || (here && rows.front().Key == here->Key)) return;
    // Set ahead of the write, so that when the field takes this key FieldChanged sees nothing new
    // and starts no search.
    FValue = rows.front().Key;
    FLookup->Choose(FValue);
    ShowText(rows.front().Displays.empty() ? FValue : rows.front().Displays.front());
    SelectText();
}

void TDBLookupCombo::DropDown() {
    if (FList || !HandleAllocated()) return;
    TForm* form = GetParentForm(this);
    if (!form || !FLookup->LookupTable()) return;
    // Called before the list is built, so settings changed by the handler are the ones the list
    // copies.
    OnDropDown(this);
    auto* list = new TLookupComboList(this);
    FList = list;
    try {
        int rowH = RowHeightOf(Font()) + (FListOptions.Contains(loRowLines) ? 1 : 0);
        int rows = FDropDownCount + (FListOptions.Contains(loTitles) ? 1 : 0);
        // The list is a child of the form, so the combo's lower left corner is turned into the
        // form's client coordinates.
        POINT p = form->ScreenToClient(ClientToScreen({0, Height()}));
        list->SetBounds(Integer(p.x), Integer(p.y), FDropDownWidth ? FDropDownWidth : Width(),
                        Integer(rows * rowH + 2));
        list->HandleNeeded();
        list->LayoutRows();
        list->ShowKey(FValue);
        // A lookup table of fewer records than DropDownCount gets a list as long as it is.
        int records = int(list->Rows().size());
        if (list->FAtFirst && list->FAtLast && records < FDropDownCount) {
            // Shrinks only when both ends of the table are on the page. Three records of 16 pixels
            // give 50, and an empty table still gets one row.
            rows = std::max(1, records) + (FListOptions.Contains(loTitles) ? 1 : 0);
            list->SetBounds(list->Left(), list->Top(), list->Width(), Integer(rows * rowH + 2));
        }
        // Raised above the other children without being activated, so the focus stays with the
        // combo.
        SetWindowPos(list->Handle(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } catch (...) {
        FList = nullptr;
        delete list;
        throw;
    }
    // The capture starts once the list is complete, so a failure above leaves no capture behind.
    SetCapture(list->Handle());
    if (FButton) InvalidateRect(FButton, nullptr, TRUE);
}

void TDBLookupCombo::CloseUp(bool Accept) {
    TDBLookupList* list = FList;
    if (!list) return;
    // Cleared first, because releasing the capture or hiding the window can lead back here; a
    // second call then finds no list and returns.
    FList = nullptr;
    if (list->HandleAllocated()) {
        if (GetCapture() == list->Handle()) ReleaseCapture();
        ShowWindow(list->Handle(), SW_HIDE);
    }
    // Read now, since the list may be deleted a few lines below when the combo has no window.
    String key = list->Value(), text = list->DisplayValue();
    bool chosen = Accept && list->SelectedRow() >= 0;
    // The list may be inside its own handler: it goes once the messages in hand are done, or
    // with the combo (a list closed before is out of its handlers by now).
    FClosedList.reset(list);
    if (HandleAllocated())
        PostMessage(FHandle, CM_FREELOOKUPLIST, 0, 0);
    else
        FClosedList.reset();
    if (FButton) InvalidateRect(FButton, nullptr, TRUE);
    // The edit is asked for last, so accepting the key already shown does not put the data set
    // into edit state.
    if (chosen && key != FValue && FLookup->BeginChoice()) {
        FValue = key;
        FLookup->Choose(key);
        ShowText(text);
    }
    SelectText();
}

void TDBLookupCombo::Dispatch(TMessage& Message) {
    // Posted by CloseUp and handled after the list's own handler has returned, when the list can
    // be deleted.
    if (Message.Msg == CM_FREELOOKUPLIST) {
        FClosedList.reset();
        return;
    }
    inherited::Dispatch(Message);
}

TRect TDBLookupCombo::EditRect() {
    TRect r = inherited::EditRect();
    // Leaves room for the button. A right edge of 119 with a new-look button of 17 becomes 119 -
    // 17 + 1 + 1 = 104. The edge does not pass the left one in a narrow combo.
    r.right = std::max<int>(r.left, int(r.right) - ButtonWidth() + (NewLookActive ? 1 : 0) + 1);
    return r;
}

TPoint TDBLookupCombo::TextOrigin() {
    // A margin of 3 puts the text at 3, 3: one pixel of border and the same offset of 2 that the
    // list's rows use.
    int d = ComputeTextMargin(ControlFont()) - 1;
    return {1 + d, 1 + d};
}

void TDBLookupCombo::PaintTo(TCanvas* Canvas) {
    // The button's place follows the look in force.
    PlaceButton();
    DrawEditFrame(Canvas, bsSingle, false, ClientRect());
    PaintText(Canvas);
}

LRESULT TDBLookupCombo::ButtonProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    // The button window keeps no pointer to its combo and finds it through its parent. With no
    // combo found, a paint is still begun and ended, so that the window counts as painted.
    auto* combo = dynamic_cast<TDBLookupCombo*>(FindControl(GetParent(Wnd)));
    switch (Msg) {
    case WM_ERASEBKGND:
        // Reports the background as erased, because PaintButton fills the whole window; erasing
        // first would flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Wnd, &ps);
        if (combo) combo->PaintButton(dc);
        EndPaint(Wnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    // The second press of a double click counts as a press of its own, so quick clicks keep
    // toggling the list.
    case WM_LBUTTONDBLCLK:
        if (combo && combo->Enabled()) {
            if (combo->CanFocus() && !combo->Focused()) combo->SetFocus();
            if (combo->DroppedDown())
                combo->CloseUp(false);
            else
                combo->DropDown();
        }
        return 0;
    default:
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

// The area DrawComboButton paints for the inner rectangle of the combo, in client
// coordinates: the button's window covers it.
TRect TDBLookupCombo::ButtonRect() const {
    int w = ButtonWidth(), W = Width(), H = Height();
    // For a combo of 121 by 25 with a button of 17 this is 102, 1 to 120, 24: inside the border
    // and one pixel wider than the button. The old look's window covers the border on its side
    // too.
    if (NewLookActive) return {W - w - 2, 1, W - 1, std::max(1, H - 1)};
    return {W - w, 0, W, H};
}

void TDBLookupCombo::PaintButton(HDC DC) {
    TCanvas canvas;
    canvas.SetHandle(DC);
    // The device context belongs to BeginPaint, so the canvas lets go of it on each way out, also
    // when painting throws.
    struct Release {
        TCanvas& c;
        ~Release() { c.SetHandle(0); }
    } release{canvas};
    // The combo's inner rectangle in the button window's coordinates; the new look's outline
    // takes the combo's colour, as the record image's does.
    RECT w;
    GetWindowRect(FButton, &w);
    // b is the button window's place in the combo. With the window at 102, 1 in a combo of 121 by
    // 25, the inner rectangle becomes -101, 0 to 18, 23, and the part inside the window is drawn.
    POINT b = ScreenToClient({w.left, w.top});
    TRect r{1 - b.x, 1 - b.y, Width() - 1 - b.x, Height() - 1 - b.y};
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(Color());
    // What the button leaves (the new look's outline skips its last corner) shows the combo's
    // colour, as the text fill beneath the image's button does.
    canvas.FillRect(TRect{0, 0, w.right - w.left, w.bottom - w.top});
    DrawComboButton(&canvas, r, ButtonWidth(), false, false, Enabled(), true);
}

void TDBLookupCombo::PlaceButton() {
    if (!FButton) return;
    TRect b = ButtonRect();
    RECT w;
    GetWindowRect(FButton, &w);
    POINT at = ScreenToClient({w.left, w.top});
    // PaintTo calls this at each paint, so a button already in place is left alone; moving it
    // regardless would repaint it each time.
    if (at.x == b.left && at.y == b.top && w.right - w.left == b.right - b.left &&
        w.bottom - w.top == b.bottom - b.top)
        return;
    MoveWindow(FButton, b.left, b.top, b.right - b.left, b.bottom - b.top, TRUE);
}

void TDBLookupCombo::CreateWnd() {
    inherited::CreateWnd();
    WNDCLASS wc{};
    // The window class is shared by all combos in the program, so it is registered by the first
    // one and found by those after it.
    if (!GetClassInfo(0, kButtonClass, &wc)) {
        wc = WNDCLASS{};
        wc.lpfnWndProc = &TDBLookupCombo::ButtonProc;
        wc.hInstance = 0;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.lpszClassName = kButtonClass;
        RegisterClass(&wc);
    }
    TRect b = ButtonRect();
    // Made a child of the combo's window, which is how ButtonProc finds the combo.
    FButton = CreateWindow(kButtonClass, "", WS_CHILD | WS_VISIBLE, b.left, b.top, b.right - b.left,
                           b.bottom - b.top, FHandle, 0, 0, nullptr);
}

void TDBLookupCombo::DestroyWnd() {
    // The list closes while the combo still has its window. The message that would free it is lost
    // with that window; the list then goes at the next close or with the combo.
    CloseUp(false);
    if (FButton) DestroyWindow(FButton);
    // Zero tells PlaceButton and the invalidating handlers that there is no button until CreateWnd
    // makes a new one.
    FButton = 0;
    inherited::DestroyWnd();
}

void TDBLookupCombo::WMSize(TMessage& Message) {
    inherited::WMSize(Message);
    PlaceButton();
}

void TDBLookupCombo::CMEnabledChanged(TMessage& Message) {
    inherited::CMEnabledChanged(Message);
    // The button is a window of its own, so repainting the combo does not repaint it.
    if (FButton) InvalidateRect(FButton, nullptr, TRUE);
}

void TDBLookupCombo::CMColorChanged(TMessage& Message) {
    inherited::CMColorChanged(Message);
    if (FButton) InvalidateRect(FButton, nullptr, TRUE);
}

namespace {

// What a key does to the combo, by whether the list is open.
enum class TComboKey { None, Toggle, ListMove, Accept, Cancel, Prior, Next, Reset };

TComboKey ComboKeyOf(Word Key, TShiftState Shift, bool Open) {
    // Tested before the list keys, so Alt with Up or Down closes an open list instead of moving in
    // it.
    if (Key == kVkF4 || (Shift.Contains(ssAlt) && (Key == VK_DOWN || Key == VK_UP)))
        return TComboKey::Toggle;
    static constexpr Word kListKeys[] = {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END};
    if (Open && std::find(std::begin(kListKeys), std::end(kListKeys), Key) != std::end(kListKeys))
        return TComboKey::ListMove;
    // With the list closed, Return is left to the inherited handling, while Escape still has a
    // pending choice to drop.
    if (Key == VK_RETURN) return Open ? TComboKey::Accept : TComboKey::None;
    if (Key == VK_ESCAPE) return Open ? TComboKey::Cancel : TComboKey::Reset;
    if (Key == VK_UP) return TComboKey::Prior;
    if (Key == VK_DOWN) return TComboKey::Next;
    return TComboKey::None;
}

} // namespace

void TDBLookupCombo::KeyDown(Word& Key, TShiftState Shift) {
    // Goes past the edit control's handler so that the OnKeyDown event comes first; a handler that
    // sets Key to 0 has used the key up.
    TWinControl::KeyDown(Key, Shift);
    if (Key == 0) return;
    // GridKeyDown clears the key it is given, so it gets a copy.
    Word k = Key;
    switch (ComboKeyOf(Key, Shift, FList != nullptr)) {
    case TComboKey::Toggle:
        if (DroppedDown())
            CloseUp(true);
        else
            DropDown();
        break;
    case TComboKey::ListMove:
        FList->GridKeyDown(k, Shift);
        break;
    case TComboKey::Accept:
    case TComboKey::Cancel:
        CloseUp(ComboKeyOf(Key, Shift, true) == TComboKey::Accept);
        break;
    case TComboKey::Prior:
    case TComboKey::Next:
        StepRecord(Key == VK_UP ? -1 : 1);
        break;
    case TComboKey::Reset:
        // The field's key again, dropping a pending choice.
        FLookup->FieldLink()->Reset();
        SelectText();
        // Escape is passed on after the reset, where the keys that leave the switch by break are
        // used up.
        inherited::KeyDown(Key, Shift);
        return;
    case TComboKey::None:
        inherited::KeyDown(Key, Shift);
        return;
    }
    Key = 0;
}

void TDBLookupCombo::KeyPress(char& Key) {
    // Skips the edit control's own handling, so typed characters raise the event but do not change
    // the text.
    TWinControl::KeyPress(Key);
}

void TDBLookupCombo::CMExit(TMessage& Message) {
    // Comes before the inherited exit: if the write fails, the exception stops the exit there.
    FLookup->UpdateOnExit(this);
    inherited::CMExit(Message);
}

void TDBLookupCombo::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // Passes over the edit control's caret placing and dragging, since a click selects the whole
    // text.
    TStdControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && !Shift.Contains(ssDouble)) SelectText();
}

void TDBLookupCombo::WMGetDlgCode(TMessage& Message) {
    // With the list open all keys are wanted, so that Return and Escape reach KeyDown instead of
    // the form's default and cancel buttons.
    Message.Result = DLGC_WANTARROWS | (FList ? LRESULT(DLGC_WANTALLKEYS) : LRESULT(0));
}

void TDBLookupCombo::WMSetFocus(TMessage& Message) {
    inherited::WMSetFocus(Message);
    // The text is chosen, not typed: with the focus it shows highlighted, however it came.
    SelectText();
}

void TDBLookupCombo::WMKillFocus(TMessage& Message) {
    // Leaving the combo drops the highlighted record. The list goes first, because it holds the
    // mouse capture.
    CloseUp(false);
    inherited::WMKillFocus(Message);
}

void TDBLookupCombo::Loaded() {
    inherited::Loaded();
    // Shows the key for the first time, as ShowKey returns early while the form is loading.
    ShowKey();
}

// ---- registration -------------------------------------------------------------------------------

namespace {

// The properties both controls publish under the same names. Their accessors must exist in both
// classes, and a property added here appears in both.
template <typename T> void RegisterLookupControl(TClassBuilder<T> b) {
    b.Component("DataSource", &T::DataSource, &T::SetDataSource)
        .Str("DataField", &T::DataField, &T::SetDataField)
        .Boolean("ReadOnly", &T::ReadOnly, &T::SetReadOnly)
        .Component("LookupSource", &T::LookupSource, &T::SetLookupSource)
        .Str("LookupDisplay", &T::LookupDisplay, &T::SetLookupDisplay)
        .Str("LookupField", &T::LookupField, &T::SetLookupField)
        .SetOf("Options", {"loColLines", "loRowLines", "loTitles"}, &T::Options, &T::SetOptions);
}

} // namespace

void InitDBLookup() {
    InitDBCtrls();
    GridsInitialization();
    RegisterDBClasses();
    // The flag keeps the two classes from being registered again; the three calls above run each
    // time.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterLookupControl(RegisterClass<TDBLookupCombo>()
                              .Integer("DropDownCount", &TDBLookupCombo::DropDownCount,
                                       &TDBLookupCombo::SetDropDownCount)
                              .Integer("DropDownWidth", &TDBLookupCombo::DropDownWidth,
                                       &TDBLookupCombo::SetDropDownWidth)
                              .Event("OnDropDown", &TDBLookupCombo::OnDropDown));
    RegisterLookupControl(RegisterClass<TDBLookupList>());
}
