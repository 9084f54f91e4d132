/*
 * Draws a scrolling grid of cells with fixed header rows and columns, and edits the current cell
 * through one child edit control. Layout is rebuilt on demand: spans() lists the columns or rows
 * on screen with their pixel ranges, and painting, hit testing and invalidation all read it.
 * Setters that change counts or sizes first clamp the position, then refresh the scroll bars and
 * repaint. Keys and mouse presses in cells go through MoveColRow, which asks SelectCell, closes
 * the editor while the old cell is still current, and then moves. Text reaches the editor through
 * GetEditText and goes back through SetEditText when HideEditor finds it modified.
 */
#include "platform/vcl/Grids.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>

using namespace win;

namespace {

// Right and bottom are exclusive, so rectangles that merely touch do not intersect: one ending at
// 64 and one starting at 64 give false.
bool Intersects(const TRect& a, const TRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The anchor may lie on any side of the current cell, so the corners are sorted per axis: (5,2)
// and (3,7) give Left 3, Top 2, Right 5, Bottom 7.
TGridRect Normalized(TGridCoord a, TGridCoord b) {
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

// Unlike a pixel rectangle, a grid rectangle includes its Right and Bottom cells.
bool InGridRect(Longint c, Longint r, const TGridRect& g) {
    return c >= g.Left && c <= g.Right && r >= g.Top && r <= g.Bottom;
}

// How close to a cell's edge a press starts sizing it.
constexpr int kSizingSlack = 2;
// F2 opens the editor.
constexpr UINT kVkF2 = VK_F1 + 1;

} // namespace

// ---- TInplaceEdit -----------------------------------------------------------------------------

TInplaceEdit::TInplaceEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    // An owner that is not a grid leaves FGrid null. The edit then acts as a plain edit control,
    // so each use of FGrid has to test it first.
    FGrid = dynamic_cast<TCustomGrid*>(AOwner);
    // Starts hidden; Move shows it once there is a cell rectangle to fill.
    FVisible = false;
    FTabStop = false;
    FBorderStyle = bsNone;
    FCtl3D = false;
    FParentCtl3D = false;
    FAutoSize = false;
}

void TInplaceEdit::SetEditText(const String& Value) {
    // While FLoading is set, Change does not report to the grid, so loading a cell's text is not
    // taken for typing.
    FLoading = true;
    // The destructor clears the flag on every way out, including an exception from SetText; a flag
    // left set would silence EditChanged from then on.
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{FLoading};
    SetText(Value);
    SelectAll();
    // HideEditor writes back only modified text, so freshly loaded text must count as unmodified
    // or merely opening a cell would store it again.
    SetModified(false);
}

// R is a cell rectangle from CellRect, without the grid line, so the line beside the cell stays
// visible.
void TInplaceEdit::Move(const TRect& R) {
    SetBounds(Integer(R.left), Integer(R.top), Integer(R.right - R.left),
              Integer(R.bottom - R.top));
    if (!Visible()) Show();
    Invalidate();
}

void TInplaceEdit::Change() {
    inherited::Change();
    if (!FLoading && FGrid) FGrid->EditChanged();
}

void TInplaceEdit::KeyDown(Word& Key, TShiftState Shift) {
    if (FGrid) {
        switch (Key) {
        case VK_ESCAPE:
            // Clearing the modified flag before HideEditor is what makes Escape discard the text;
            // with the flag still set, HideEditor would store it as Return does.
            SetModified(false);
            FGrid->HideEditor();
            Key = 0;
            return;
        case VK_RETURN:
            FGrid->HideEditor();
            Key = 0;
            return;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_TAB:
            // Navigation belongs to the grid.
            FGrid->KeyDown(Key, Shift);
            // The key has been handled by the grid, and zero keeps the edit control's caller from
            // acting on it a second time.
            Key = 0;
            return;
        default:
            break;
        }
    }
    inherited::KeyDown(Key, Shift);
}

// Covers backspace and codes from 32 up; other control characters pass without asking
// CanEditModify. The cast to uint8_t matters where char is signed, since codes above 127 would
// otherwise be negative and slip past the test.
void TInplaceEdit::KeyPress(char& Key) {
    // A change the grid does not allow types nothing.
    if (FGrid && (Key == '\b' || uint8_t(Key) >= 32) && !FGrid->CanEditModify()) Key = 0;
    inherited::KeyPress(Key);
}

void TInplaceEdit::WMGetDlgCode(TMessage& Message) {
    inherited::WMGetDlgCode(Message);
    // Without these flags a dialog-style form would take the arrows, Return and Escape for itself
    // before KeyDown saw them. Tab is claimed only if the grid uses it to move between cells.
    Message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
    if (FGrid && FGrid->Options().Contains(goTabs)) Message.Result |= DLGC_WANTTAB;
}

// ---- TCustomGrid: dimensions ------------------------------------------------------------------

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
    // csOpaque promises that the control paints its whole client area, which is why Paint also
    // fills the space beyond the last row and column.
    FControlStyle = {csCaptureMouse, csOpaque, csDoubleClicks, csClickEvents};
    FColor = clWindow;
    FParentColor = false;
    FTabStop = true;
    SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() = default;

void TCustomGrid::SetColCount(Longint Value) {
    // There is at least one column, so FColCount - 1 is a valid index everywhere below.
    Value = std::max<Longint>(Value, 1);
    if (Value == FColCount) return;
    Longint old = FColCount;
    FColCount = Value;
    // Leaves at least one scrolling column: shrinking to 3 columns with 3 fixed gives 2 fixed.
    // clampPosition relies on this, since its lower bound FFixedCols must not pass FColCount - 1.
    if (FFixedCols >= Value) FFixedCols = Integer(Value - 1);
    // An empty vector means every column has the default width. Once filled it must hold exactly
    // FColCount entries, because ColWidths indexes it without a further size check.
    if (!FColWidths.empty()) FColWidths.resize(size_t(Value), FDefaultColWidth);
    clampPosition();
    // Called with the old column count once the new count and a valid position are in place, so an
    // override can compare the two.
    SizeChanged(old, FRowCount);
    UpdateScrollRange();
    Invalidate();
}

// Follows the same steps as SetColCount, with the row fields; SizeChanged gets the new column
// count and the old row count.
void TCustomGrid::SetRowCount(Longint Value) {
    Value = std::max<Longint>(Value, 1);
    if (Value == FRowCount) return;
    Longint old = FRowCount;
    FRowCount = Value;
    if (FFixedRows >= Value) FFixedRows = Integer(Value - 1);
    if (!FRowHeights.empty()) FRowHeights.resize(size_t(Value), FDefaultRowHeight);
    clampPosition();
    SizeChanged(FColCount, old);
    UpdateScrollRange();
    Invalidate();
}

void TCustomGrid::SetFixedCols(Integer Value) {
    // Zero is allowed, but a scrolling column must remain, so the largest accepted value is
    // FColCount - 1. Here a bad value throws, whereas SetColCount reduces the fixed count by
    // itself.
    if (Value < 0 || Value >= FColCount)
        throw EInvalidOperation("Fixed column count must be less than column count");
    if (Value == FFixedCols) return;
    FFixedCols = Value;
    clampPosition();
    UpdateScrollRange();
    Invalidate();
}

void TCustomGrid::SetFixedRows(Integer Value) {
    if (Value < 0 || Value >= FRowCount)
        throw EInvalidOperation("Fixed row count must be less than row count");
    if (Value == FFixedRows) return;
    FFixedRows = Value;
    clampPosition();
    UpdateScrollRange();
    Invalidate();
}

void TCustomGrid::SetDefaultColWidth(Integer Value) {
    FDefaultColWidth = std::max<Integer>(Value, 0);
    // Setting the default drops all individual widths, even when the value is the same as before.
    FColWidths.clear();
    ColWidthsChanged();
}

void TCustomGrid::SetDefaultRowHeight(Integer Value) {
    FDefaultRowHeight = std::max<Integer>(Value, 0);
    FRowHeights.clear();
    RowHeightsChanged();
}

Integer TCustomGrid::ColWidths(Longint Index) const {
    // Reading out of range yields the default width, while SetColWidths throws for the same index.
    if (Index < 0 || Index >= FColCount) return FDefaultColWidth;
    return FColWidths.empty() ? FDefaultColWidth : FColWidths[size_t(Index)];
}

void TCustomGrid::SetColWidths(Longint Index, Integer Value) {
    if (Index < 0 || Index >= FColCount)
        throw EInvalidOperation("Grid index out of range (" + std::to_string(Index) + ")");
    // The first individual width turns the shared default into one entry per column, so the other
    // columns keep their current width.
    if (FColWidths.empty()) FColWidths.assign(size_t(FColCount), FDefaultColWidth);
    Value = std::max<Integer>(Value, 0);
    if (FColWidths[size_t(Index)] == Value) return;
    FColWidths[size_t(Index)] = Value;
    ColWidthsChanged();
}

Integer TCustomGrid::RowHeights(Longint Index) const {
    if (Index < 0 || Index >= FRowCount) return FDefaultRowHeight;
    return FRowHeights.empty() ? FDefaultRowHeight : FRowHeights[size_t(Index)];
}

void TCustomGrid::SetRowHeights(Longint Index, Integer Value) {
    if (Index < 0 || Index >= FRowCount)
        throw EInvalidOperation("Grid index out of range (" + std::to_string(Index) + ")");
    if (FRowHeights.empty()) FRowHeights.assign(size_t(FRowCount), FDefaultRowHeight);
    Value = std::max<Integer>(Value, 0);
    if (FRowHeights[size_t(Index)] == Value) return;
    FRowHeights[size_t(Index)] = Value;
    RowHeightsChanged();
}

// Order matters: the position must be valid before the scroll bars are computed from it, and the
// editor is placed from the new cell rectangle.
void TCustomGrid::ColWidthsChanged() {
    clampPosition();
    UpdateScrollRange();
    placeEditor();
    Invalidate();
}

void TCustomGrid::RowHeightsChanged() {
    clampPosition();
    UpdateScrollRange();
    placeEditor();
    Invalidate();
}

void TCustomGrid::SetGridLineWidth(Integer Value) {
    Value = std::max<Integer>(Value, 0);
    if (Value == FGridLineWidth) return;
    FGridLineWidth = Value;
    // Lines take up room between cells, so their width shifts both axes. The shared steps in
    // ColWidthsChanged cover rows as well as columns.
    ColWidthsChanged();
}

void TCustomGrid::SetFixedColor(TColor Value) {
    if (Value == FFixedColor) return;
    FFixedColor = Value;
    Invalidate();
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    // The border is a window style chosen in CreateParams, so it takes effect when the window is
    // created again.
    RecreateWnd();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
    if (Value == FScrollBars) return;
    FScrollBars = Value;
    RecreateWnd();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
    if (Value == FOptions) return;
    // A row selection has no single cell to edit, and CanEditShow refuses it too, so the
    // always-open editor is dropped.
    if (Value.Contains(goRowSelect)) Value -= goAlwaysShowEditor;
    FOptions = Value;
    if (!FOptions.Contains(goEditing)) HideEditor();
    // Selecting by row starts from the current row alone; an anchor left from an earlier range
    // would keep several rows selected.
    if (FOptions.Contains(goRowSelect)) FAnchor = FCurrent;
    UpdateEdit();
    // The line options decide what lineWidth returns, so changing them can move every cell.
    ColWidthsChanged();
}

// ---- geometry ---------------------------------------------------------------------------------

int TCustomGrid::lineWidth(bool Cols, Longint Index) const {
    // Lines are chosen by where the cell lies: cells before firstScroll use the fixed line
    // options, the rest the normal ones. A switched-off line has width 0 and takes no room.
    bool fixed = Index < firstScroll(Cols);
    TGridOption o =
        Cols ? (fixed ? goFixedVertLine : goVertLine) : (fixed ? goFixedHorzLine : goHorzLine);
    return FOptions.Contains(o) ? FGridLineWidth : 0;
}

int TCustomGrid::fixedExtent(bool Cols) const {
    int x = 0;
    for (Longint i = 0; i < firstScroll(Cols); ++i)
        x += (Cols ? ColWidths(i) : RowHeights(i)) + lineWidth(Cols, i);
    return x;
}

// Lists the cells on screen along one axis: the fixed ones from pixel 0, then the scrolling ones
// from FLeftCol or FTopRow. End leaves out the grid line. With widths of 64, lines of 1, one fixed
// column and FLeftCol 5, the result starts {0, 0, 64}, {5, 65, 129}. The last entry may reach past
// the client edge.
std::vector<TCustomGrid::Span> TCustomGrid::spans(bool Cols) const {
    std::vector<Span> out;
    TRect cr = ClientRect();
    int limit = Cols ? cr.right : cr.bottom;
    Longint count = Cols ? FColCount : FRowCount;
    int x = 0;
    for (Longint i = 0; i < firstScroll(Cols) && x < limit; ++i) {
        int e = Cols ? ColWidths(i) : RowHeights(i);
        out.push_back({i, x, x + e});
        x += e + lineWidth(Cols, i);
    }
    for (Longint i = Cols ? FLeftCol : FTopRow; i < count && x < limit; ++i) {
        int e = Cols ? ColWidths(i) : RowHeights(i);
        out.push_back({i, x, x + e});
        x += e + lineWidth(Cols, i);
    }
    return out;
}

// Counts scrolling cells that fit completely; the line after the last one need not fit. With a
// limit of 200, a fixed extent of 65, widths of 64 and lines of 1, cells end at 129, 194 and 259,
// so the result is 2. It is 0 when even the first does not fit, so callers that page by it use at
// least 1.
Longint TCustomGrid::visibleCount(bool Cols) const {
    TRect cr = ClientRect();
    int limit = Cols ? cr.right : cr.bottom;
    Longint count = Cols ? FColCount : FRowCount;
    int x = fixedExtent(Cols);
    Longint n = 0;
    for (Longint i = Cols ? FLeftCol : FTopRow; i < count; ++i) {
        x += Cols ? ColWidths(i) : RowHeights(i);
        if (x > limit) break;
        ++n;
        x += lineWidth(Cols, i);
    }
    return n;
}

Longint TCustomGrid::VisibleRowCount() const {
    return visibleCount(false);
}
Longint TCustomGrid::VisibleColCount() const {
    return visibleCount(true);
}

// Gives an all-zero rectangle for a cell that is scrolled off or out of range. Callers detect that
// by right <= left, which also holds for a column of width 0.
TRect TCustomGrid::CellRect(Longint ACol, Longint ARow) const {
    TRect r{0, 0, 0, 0};
    bool colFound = false, rowFound = false;
    for (const Span& s : spans(true))
        if (s.Index == ACol) {
            r.left = s.Start;
            r.right = s.End;
            colFound = true;
            break;
        }
    for (const Span& s : spans(false))
        if (s.Index == ARow) {
            r.top = s.Start;
            r.bottom = s.End;
            rowFound = true;
            break;
        }
    if (!colFound || !rowFound) return TRect{0, 0, 0, 0};
    return r;
}

// A grid line belongs to the cell before it, so a press on a line still finds a cell. Each axis is
// looked up separately and gives -1 past the last cell, so one coordinate can be valid while the
// other is not.
TGridCoord TCustomGrid::MouseCoord(Integer X, Integer Y) const {
    TGridCoord c{-1, -1};
    auto find = [this](bool Cols, int pos) -> Longint {
        for (const Span& s : spans(Cols))
            if (pos >= s.Start && pos < s.End + lineWidth(Cols, s.Index)) return s.Index;
        return -1;
    };
    c.X = find(true, X);
    c.Y = find(false, Y);
    return c;
}

void TCustomGrid::InvalidateCell(Longint ACol, Longint ARow) {
    if (!HandleAllocated()) return;
    TRect r = CellRect(ACol, ARow);
    if (r.right <= r.left) return;
    // CellRect leaves out the lines, so they are added to get them repainted along with the cell.
    r.right += lineWidth(true, ACol);
    r.bottom += lineWidth(false, ARow);
    InvalidateRect(FHandle, &r, FALSE);
}

void TCustomGrid::InvalidateRow(Longint ARow) {
    if (!HandleAllocated()) return;
    for (const Span& s : spans(false))
        if (s.Index == ARow) {
            TRect r{0, s.Start, ClientRect().right, s.End + lineWidth(false, ARow)};
            InvalidateRect(FHandle, &r, FALSE);
        }
}

void TCustomGrid::InvalidateCol(Longint ACol) {
    if (!HandleAllocated()) return;
    for (const Span& s : spans(true))
        if (s.Index == ACol) {
            TRect r{s.Start, 0, s.End + lineWidth(true, ACol), ClientRect().bottom};
            InvalidateRect(FHandle, &r, FALSE);
        }
}

void TCustomGrid::invalidateSelection(const TGridRect& R) {
    // With row selection the highlight spans the scrolling columns, so whole rows are invalidated.
    if (FOptions.Contains(goRowSelect)) {
        for (Longint r = R.Top; r <= R.Bottom; ++r) InvalidateRow(r);
        return;
    }
    for (Longint r = R.Top; r <= R.Bottom; ++r)
        for (Longint c = R.Left; c <= R.Right; ++c) InvalidateCell(c, r);
}

// ---- position ---------------------------------------------------------------------------------

void TCustomGrid::clampPosition() {
    // The lower bound is applied last and would win if the bounds crossed. For FFixedCols 1 and
    // FColCount 10, a column of 0 becomes 1 and one of 12 becomes 9.
    auto clamp = [](Longint v, Longint lo, Longint hi) { return std::max(lo, std::min(v, hi)); };
    FCurrent.X = clamp(FCurrent.X, FFixedCols, FColCount - 1);
    FCurrent.Y = clamp(FCurrent.Y, FFixedRows, FRowCount - 1);
    FAnchor.X = clamp(FAnchor.X, FFixedCols, FColCount - 1);
    FAnchor.Y = clamp(FAnchor.Y, FFixedRows, FRowCount - 1);
    FLeftCol = clamp(FLeftCol, FFixedCols, FColCount - 1);
    FTopRow = clamp(FTopRow, FFixedRows, FRowCount - 1);
}

TGridRect TCustomGrid::Selection() const {
    TGridRect r = Normalized(FAnchor, FCurrent);
    if (FOptions.Contains(goRowSelect)) {
        // The anchor and current columns are ignored here; the row range still comes from them.
        r.Left = FFixedCols;
        r.Right = FColCount - 1;
    }
    return r;
}

void TCustomGrid::SetSelection(TGridRect Value) {
    TGridRect old = Selection();
    // The anchor goes to the top left and the current cell to the bottom right. SelectCell is not
    // asked.
    FAnchor = {Value.Left, Value.Top};
    FCurrent = {Value.Right, Value.Bottom};
    clampPosition();
    // The old range is invalidated as well as the new one, or cells that left the selection would
    // keep their highlight.
    invalidateSelection(old);
    invalidateSelection(Selection());
}

void TCustomGrid::SetTopRow(Longint Value) {
    moveAndScroll(false, Value);
}
void TCustomGrid::SetLeftCol(Longint Value) {
    moveAndScroll(true, Value);
}

void TCustomGrid::moveAndScroll(bool Cols, Longint Value) {
    Longint& field = Cols ? FLeftCol : FTopRow;
    Longint count = Cols ? FColCount : FRowCount;
    // Callers may pass any target, such as the current row minus a page; it is brought into the
    // scrolling range here.
    Value = std::max<Longint>(firstScroll(Cols), std::min(Value, count - 1));
    // An unchanged position ends here, so TopLeftChanged fires only for a real scroll.
    if (Value == field) return;
    field = Value;
    UpdateScrollRange();
    placeEditor();
    Invalidate();
    TopLeftChanged();
}

void TCustomGrid::TopLeftChanged() {
    OnTopLeftChanged(this);
}

// Scrolls as little as needed. A target before the first scrolling cell becomes the first;
// otherwise the loop walks back from the target while the cells still fit. With first 1, target 5,
// room 200, widths of 64 and lines of 1, the used space grows 64, 129, 194, and 259 is too much,
// so cell 3 comes first. If the walk gets back to first, nothing scrolls. A target larger than the
// room is itself put first.
void TCustomGrid::scrollIntoView(Longint ACol, Longint ARow) {
    auto fit = [this](bool Cols, Longint target) {
        Longint first = Cols ? FLeftCol : FTopRow;
        if (target < first) return target;
        TRect cr = ClientRect();
        int room = (Cols ? cr.right : cr.bottom) - fixedExtent(Cols);
        // The first cell from which target is still fully visible.
        int used = Cols ? ColWidths(target) : RowHeights(target);
        Longint top = target;
        while (top > std::max(first, firstScroll(Cols))) {
            Longint prev = top - 1;
            int e = (Cols ? ColWidths(prev) : RowHeights(prev)) + lineWidth(Cols, prev);
            if (used + e > room) break;
            used += e;
            --top;
        }
        return std::max(first, top);
    };
    Longint left = fit(true, ACol), top = fit(false, ARow);
    if (left != FLeftCol) moveAndScroll(true, left);
    if (top != FTopRow) moveAndScroll(false, top);
}

bool TCustomGrid::SelectCell(Longint ACol, Longint ARow) {
    // Starts as true, so a move is allowed unless a handler of OnSelectCell clears it.
    bool ok = true;
    OnSelectCell(this, ACol, ARow, ok);
    return ok;
}

void TCustomGrid::FocusCell(Longint ACol, Longint ARow, bool MoveAnchor) {
    MoveColRow(ACol, ARow, MoveAnchor, true);
}

void TCustomGrid::MoveColRow(Longint ACol, Longint ARow, bool MoveAnchor, bool Show) {
    ACol = std::max<Longint>(FFixedCols, std::min(ACol, FColCount - 1));
    ARow = std::max<Longint>(FFixedRows, std::min(ARow, FRowCount - 1));
    bool moved = ACol != FCurrent.X || ARow != FCurrent.Y;
    // A refusal leaves the editor, selection and scroll position untouched. A move to the current
    // cell is not asked about, but can still collapse the range and scroll the cell into view.
    if (moved && !SelectCell(ACol, ARow)) return;
    // Must come before FCurrent changes: HideEditor stores the typed text at FCurrent, so closing
    // it later would write the text into the new cell.
    if (moved) HideEditor();
    TGridRect old = Selection();
    FCurrent = {ACol, ARow};
    // Keeping the anchor is what extends a range. Without goRangeSelect the anchor always follows,
    // so the selection stays one cell, or one row with goRowSelect.
    if (MoveAnchor || !FOptions.Contains(goRangeSelect)) FAnchor = FCurrent;
    if (Show) scrollIntoView(ACol, ARow);
    invalidateSelection(old);
    invalidateSelection(Selection());
    if (moved) UpdateEdit();
}

// ---- the editor -------------------------------------------------------------------------------

bool TCustomGrid::GridFocused() const {
    if (!FHandle) return false;
    // Walks up the parent windows, so focus in the in-place editor, a child of the grid, counts as
    // focus in the grid.
    for (HWND h = GetFocus(); h; h = GetParent(h))
        if (h == FHandle) return true;
    return false;
}

bool TCustomGrid::CanEditShow() const {
    return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect) && FHandle &&
           !ComponentState().Contains(csDesigning) &&
           (FOptions.Contains(goAlwaysShowEditor) || GridFocused());
}

TInplaceEdit* TCustomGrid::CreateEditor() {
    return new TInplaceEdit(this);
}

bool TCustomGrid::EditorCovers(Longint ACol, Longint ARow) const {
    // FEditorMode alone is not enough, because an editor whose cell is scrolled off is hidden
    // while the mode stays on.
    return FEditorMode && FInplaceEdit && FInplaceEdit->Visible() && ACol == FCurrent.X &&
           ARow == FCurrent.Y;
}

void TCustomGrid::placeEditor() {
    if (!FEditorMode || !FInplaceEdit) return;
    TRect r = CellRect(FCurrent.X, FCurrent.Y);
    if (r.right <= r.left) {
        // The cell is off screen. FEditorMode and the typed text are kept, so scrolling back makes
        // Move show the editor again.
        FInplaceEdit->Hide();
        return;
    }
    FInplaceEdit->Move(r);
}

void TCustomGrid::ShowEditor() {
    if (!CanEditShow()) return;
    FEditorMode = true;
    // One editor is created on first use and then moved from cell to cell.
    if (!FInplaceEdit) {
        FInplaceEdit = CreateEditor();
        FInplaceEdit->SetParent(this);
    }
    FInplaceEdit->Font()->Assign(Font());
    FInplaceEdit->SetEditText(GetEditText(FCurrent.X, FCurrent.Y));
    placeEditor();
    // With goAlwaysShowEditor the editor can open while the focus is elsewhere; the test keeps it
    // from pulling the focus into the grid.
    if (GridFocused() && FInplaceEdit->HandleAllocated()) win::SetFocus(FInplaceEdit->Handle());
}

void TCustomGrid::HideEditor() {
    if (!FInplaceEdit || !FEditorMode) {
        FEditorMode = false;
        return;
    }
    // Has to be read before Hide, after which the editor may no longer hold the focus.
    bool hadFocus = FInplaceEdit->HandleAllocated() && GetFocus() == FInplaceEdit->Handle();
    // Mode and modified flag are cleared before SetEditText runs, so a HideEditor reached from
    // there returns at once and does not store the text twice.
    FEditorMode = false;
    if (FInplaceEdit->Modified()) {
        FInplaceEdit->SetModified(false);
        SetEditText(FCurrent.X, FCurrent.Y, FInplaceEdit->Text());
    }
    FInplaceEdit->Hide();
    if (hadFocus && FHandle) win::SetFocus(FHandle);
    InvalidateCell(FCurrent.X, FCurrent.Y);
}

void TCustomGrid::SetEditorMode(bool Value) {
    if (Value)
        ShowEditor();
    else
        HideEditor();
}

// An always-open editor is loaded again for the current cell; an editor opened on request is
// merely put back over its cell.
void TCustomGrid::UpdateEdit() {
    if (FOptions.Contains(goAlwaysShowEditor) && CanEditShow())
        ShowEditor();
    else if (FEditorMode)
        placeEditor();
}

void TCustomGrid::InvalidateEditor() {
    // Text the user has typed is kept.
    if (FEditorMode && FInplaceEdit && !FInplaceEdit->Modified())
        FInplaceEdit->SetEditText(GetEditText(FCurrent.X, FCurrent.Y));
}

// ---- painting ---------------------------------------------------------------------------------

void TCustomGrid::DefaultFill(const TRect& R, TGridDrawState State) {
    TCanvas* c = Canvas();
    c->SetFont(Font());
    // The focused cell of a selection is left in the normal colour so that it stands out. With
    // State holding both gdSelected and gdFocused, goDrawFocusSelected or goRowSelect is needed to
    // highlight it.
    bool highlight = State.Contains(gdSelected) &&
                     (!State.Contains(gdFocused) || FOptions.Contains(goDrawFocusSelected) ||
                      FOptions.Contains(goRowSelect));
    if (State.Contains(gdFixed)) {
        c->Brush()->SetColor(FFixedColor);
    } else if (highlight) {
        c->Brush()->SetColor(clHighlight);
        c->Font()->SetColor(clHighlightText);
    } else {
        c->Brush()->SetColor(FColor);
    }
    c->FillRect(R);
}

void TCustomGrid::DrawCell(Longint ACol, Longint ARow, const TRect& ARect, TGridDrawState AState) {
    OnDrawCell(this, ACol, ARow, ARect, AState);
}

void TCustomGrid::drawFocus(const TRect& R) {
    TRect r = R;
    DrawFocusRect(Canvas()->Handle(), &r);
}

// Works in layers: cell background, cell content, raised edge and focus rectangle per cell, then
// the grid lines, then the empty area. Cells whose rectangle, line included, misses the clip are
// skipped.
void TCustomGrid::Paint() {
    TCanvas* canvas = Canvas();
    TRect clip = canvas->ClipRect();
    std::vector<Span> rows = spans(false), cols = spans(true);
    TGridRect sel = Selection();
    bool focused = GridFocused();
    bool designing = ComponentState().Contains(csDesigning);
    for (const Span& r : rows) {
        if (r.End + lineWidth(false, r.Index) <= clip.top || r.Start >= clip.bottom) continue;
        for (const Span& c : cols) {
            TRect cell{c.Start, r.Start, c.End, r.End};
            TRect withLine{c.Start, r.Start, c.End + lineWidth(true, c.Index),
                           r.End + lineWidth(false, r.Index)};
            if (!Intersects(withLine, clip)) continue;
            TGridDrawState state;
            // Fixed cells carry gdFixed alone and are neither focused nor selected.
            bool fixed = c.Index < FFixedCols || r.Index < FFixedRows;
            if (fixed) {
                state += gdFixed;
            } else {
                if (focused && c.Index == FCurrent.X && r.Index == FCurrent.Y) state += gdFocused;
                if (InGridRect(c.Index, r.Index, sel)) state += gdSelected;
            }
            // The editor window paints this cell itself, so neither DefaultFill nor DrawCell runs
            // for it.
            if (EditorCovers(c.Index, r.Index)) continue;
            // In the designer the background is filled even when default drawing is off.
            if (FDefaultDrawing || designing) DefaultFill(cell, state);
            DrawCell(c.Index, r.Index, cell, state);
            if (FDefaultDrawing && fixed && Ctl3D() && FOptions.Contains(goFixedVertLine) &&
                FOptions.Contains(goFixedHorzLine)) {
                // A raised edge inside the fixed cell.
                canvas->Brush()->SetColor(clBtnHighlight);
                // The light edges stop one pixel short, which leaves the top right and bottom left
                // corners to the shadow. In a cell from 0 to 64, the top edge covers pixels 0 to
                // 62 and the shadow takes 63.
                canvas->FillRect({cell.left, cell.top, cell.right - 1, cell.top + 1});
                canvas->FillRect({cell.left, cell.top, cell.left + 1, cell.bottom - 1});
                canvas->Brush()->SetColor(clBtnShadow);
                canvas->FillRect({cell.left, cell.bottom - 1, cell.right, cell.bottom});
                canvas->FillRect({cell.right - 1, cell.top, cell.right, cell.bottom});
            }
            if (FDefaultDrawing && !FDrawsOwnFocusRect && state.Contains(gdFocused) &&
                !FOptions.Contains(goRowSelect) && !designing &&
                !(FOptions.Contains(goEditing) && FOptions.Contains(goAlwaysShowEditor)))
                drawFocus(cell);
        }
    }
    drawLines(clip);
    // What lies beyond the last row and column shows the grid's colour.
    TRect cr = ClientRect();
    canvas->Brush()->SetColor(FColor);
    int right = cols.empty() ? 0 : cols.back().End + lineWidth(true, cols.back().Index);
    int bottom = rows.empty() ? 0 : rows.back().End + lineWidth(false, rows.back().Index);
    if (right < cr.right) canvas->FillRect({right, 0, cr.right, cr.bottom});
    // This strip ends at right because the strip beside the columns already reaches down to the
    // client bottom.
    if (bottom < cr.bottom)
        canvas->FillRect({0, bottom, std::min<int>(right, cr.right), cr.bottom});
}

void TCustomGrid::drawLines(const TRect& Clip) {
    if (FGridLineWidth <= 0) return;
    std::vector<Span> rows = spans(false), cols = spans(true);
    if (rows.empty() || cols.empty()) return;
    TCanvas* c = Canvas();
    TColor fixedLine = clWindowFrame;
    TColor line = Ctl3D() ? clSilver : clWindowFrame;
    auto segment = [&](const TRect& r, bool fixed) {
        if (!Intersects(r, Clip)) return;
        c->Brush()->SetColor(fixed ? fixedLine : line);
        c->FillRect(r);
    };
    // Each cell draws the line at its right, extended by the height of the row's own line, so the
    // crossing is filled even when horizontal and vertical lines meet.
    for (const Span& col : cols) {
        int w = lineWidth(true, col.Index);
        if (!w) continue;
        for (const Span& row : rows) {
            int h = row.End - row.Start + lineWidth(false, row.Index);
            // Being fixed on either axis gives the darker header line, so the horizontal line
            // under a header cell takes the same colour as the vertical one beside it.
            bool fixed = col.Index < FFixedCols || row.Index < FFixedRows;
            segment({col.End, row.Start, col.End + w, row.Start + h}, fixed);
        }
    }
    for (const Span& row : rows) {
        int h = lineWidth(false, row.Index);
        if (!h) continue;
        for (const Span& col : cols) {
            int w = col.End - col.Start + lineWidth(true, col.Index);
            bool fixed = col.Index < FFixedCols || row.Index < FFixedRows;
            segment({col.Start, row.End, col.Start + w, row.End + h}, fixed);
        }
    }
}

// ---- window -----------------------------------------------------------------------------------

void TCustomGrid::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    if (FBorderStyle == bsSingle) Params.Style |= WS_BORDER;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) Params.Style |= WS_VSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) Params.Style |= WS_HSCROLL;
    // Windows sends double-click messages only to classes with CS_DBLCLKS, and MouseDown needs
    // them to open the editor. The assignment replaces the inherited class style rather than
    // adding to it.
    Params.WindowClass.style = CS_DBLCLKS;
}

void TCustomGrid::CreateWnd() {
    inherited::CreateWnd();
    // UpdateScrollRange does nothing without a window, so counts set earlier reach the scroll bars
    // here.
    UpdateScrollRange();
}

void TCustomGrid::UpdateScrollRange() {
    if (!FHandle) return;
    auto bar = [this](bool Cols) {
        int which = Cols ? SB_HORZ : SB_VERT;
        bool wanted = Cols ? (FScrollBars == ssHorizontal || FScrollBars == ssBoth)
                           : (FScrollBars == ssVertical || FScrollBars == ssBoth);
        if (!wanted) return;
        Longint count = Cols ? FColCount : FRowCount;
        Longint first = firstScroll(Cols);
        Longint pos = Cols ? FLeftCol : FTopRow;
        // A grid scrolled away from its start keeps its bar even if the rest fits, since the bar
        // is needed to get back.
        bool fits = pos == first && visibleCount(Cols) >= count - first;
        // Bar positions count from the first scrolling cell: 100 rows with 1 fixed give a range of
        // 0 to 98, and FTopRow 5 shows as 4. An empty range of 0 to 0 makes Windows hide the bar.
        int max = fits ? 0 : int(std::max<Longint>(0, count - first - 1));
        SetScrollRange(FHandle, which, 0, max, TRUE);
        if (max > 0) SetScrollPos(FHandle, which, int(pos - first), TRUE);
    };
    bar(false);
    bar(true);
}

void TCustomGrid::ScrollBarMessage(int Bar, int Code, int Pos) {
    bool cols = Bar == SB_HORZ;
    Longint first = firstScroll(cols);
    Longint cur = cols ? FLeftCol : FTopRow;
    // At least 1, so paging still advances when the first scrolling cell is larger than the
    // window.
    Longint page = std::max<Longint>(1, visibleCount(cols));
    Longint count = cols ? FColCount : FRowCount;
    Longint target = cur;
    switch (Code) {
    case SB_LINEUP:
        target = cur - 1;
        break;
    case SB_LINEDOWN:
        target = cur + 1;
        break;
    case SB_PAGEUP:
        target = cur - page;
        break;
    case SB_PAGEDOWN:
        target = cur + page;
        break;
    case SB_THUMBTRACK:
        if (!FOptions.Contains(goThumbTracking)) return;
        // Adds back the offset that UpdateScrollRange took off. Without goThumbTracking the grid
        // waits for SB_THUMBPOSITION at the end of the drag.
        target = first + Pos;
        break;
    case SB_THUMBPOSITION:
        target = first + Pos;
        break;
    case SB_TOP:
        target = first;
        break;
    case SB_BOTTOM:
        target = count - 1;
        break;
    default:
        return;
    }
    // Targets past either end, such as a page up from the first row, are clamped in moveAndScroll.
    moveAndScroll(cols, target);
}

void TCustomGrid::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_VSCROLL:
    case WM_HSCROLL:
        ScrollBarMessage(Message.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ, int(Message.WParam),
                         int(Message.LParam & 0xFFFF));
        Message.Result = 0;
        break;
    default:
        inherited::Dispatch(Message);
    }
}

void TCustomGrid::WMGetDlgCode(TMessage& Message) {
    Message.Result = DLGC_WANTARROWS;
    if (FOptions.Contains(goTabs)) Message.Result |= DLGC_WANTTAB;
    if (FOptions.Contains(goEditing)) Message.Result |= DLGC_WANTCHARS;
}

void TCustomGrid::WMSize(TMessage& Message) {
    inherited::WMSize(Message);
    UpdateScrollRange();
    placeEditor();
}

void TCustomGrid::WMSetFocus(TMessage& Message) {
    inherited::WMSetFocus(Message);
    // The current cell always lies within the selection, so this also repaints the cell whose
    // gdFocused state depends on the focus.
    invalidateSelection(Selection());
}

void TCustomGrid::WMKillFocus(TMessage& Message) {
    inherited::WMKillFocus(Message);
    invalidateSelection(Selection());
}

void TCustomGrid::CMFontChanged(TMessage& Message) {
    // The editor's font, the window's font, the children, then a repaint.
    if (FInplaceEdit) FInplaceEdit->Font()->Assign(Font());
    if (FHandle) Perform(WM_SETFONT, WPARAM(Font()->Handle()), 0);
    inherited::CMFontChanged(Message);
    Invalidate();
}

// ---- keys and mouse ---------------------------------------------------------------------------

void TCustomGrid::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    // The inherited call comes first so that a key handler can set Key to 0 and keep the grid from
    // moving.
    if (Key != 0) GridKeyDown(Key, Shift);
}

// Works out a target cell and leaves range checks to MoveColRow, so a row of -3 after a page up
// ends at the first scrolling row. Tab alone wraps here, because clamping would stop it at the
// edge.
void TCustomGrid::GridKeyDown(Word& Key, TShiftState Shift) {
    bool ctrl = Shift.Contains(ssCtrl);
    bool extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
    Longint page = std::max<Longint>(1, VisibleRowCount());
    Longint col = FCurrent.X, row = FCurrent.Y;
    switch (Key) {
    case VK_UP:
        --row;
        break;
    case VK_DOWN:
        ++row;
        break;
    case VK_LEFT:
        if (FOptions.Contains(goRowSelect))
            moveAndScroll(true, FLeftCol - 1);
        else
            --col;
        break;
    case VK_RIGHT:
        if (FOptions.Contains(goRowSelect))
            moveAndScroll(true, FLeftCol + 1);
        else
            ++col;
        break;
    case VK_PRIOR:
        row -= page;
        break;
    case VK_NEXT:
        row += page;
        break;
    case VK_HOME:
        if (ctrl) row = FFixedRows;
        col = FFixedCols;
        break;
    case VK_END:
        if (ctrl) row = FRowCount - 1;
        col = FColCount - 1;
        break;
    case VK_TAB:
        if (!FOptions.Contains(goTabs) || ctrl) return;
        if (Shift.Contains(ssShift)) {
            // Shift+Tab goes back a cell, from the first scrolling column to the last column of
            // the row above, and from the first scrolling row to the last.
            if (--col < FFixedCols) {
                col = FColCount - 1;
                if (--row < FFixedRows) row = FRowCount - 1;
            }
        } else if (++col >= FColCount) {
            // With 5 columns and 1 fixed, Tab in column 4 goes to column 1 of the next row; from
            // the last row it returns to the first scrolling row.
            col = FFixedCols;
            if (++row >= FRowCount) row = FFixedRows;
        }
        // Shift with Tab means backwards, not extend, so the anchor has to follow.
        extend = false;
        break;
    case kVkF2:
        ShowEditor();
        return;
    default:
        return;
    }
    MoveColRow(col, row, !extend, true);
}

void TCustomGrid::KeyPress(char& Key) {
    inherited::KeyPress(Key);
    if (Key == 0 || !FOptions.Contains(goEditing)) return;
    if (Key == '\r') {
        // Return toggles: it stores and closes an open editor, or opens one on the current cell.
        if (FEditorMode)
            HideEditor();
        else
            ShowEditor();
        Key = 0;
        return;
    }
    // Control characters do not start an edit.
    if (uint8_t(Key) < 32 || FEditorMode) return;
    ShowEditor();
    // Asking first lets a descendant start its edit (and reload the text) before the typing.
    if (!FEditorMode || !FInplaceEdit || !CanEditModify()) return;
    // Typing replaces the cell's text (the editor holds it selected).
    FInplaceEdit->SelectAll();
    // The key that opened the editor arrived at the grid, so it is passed on by hand; otherwise
    // the first typed character would be lost.
    FInplaceEdit->Perform(WM_CHAR, WPARAM(uint8_t(Key)), 0);
    Key = 0;
}

// Finds the cell whose right or bottom edge, grid line included, lies within kSizingSlack of Pos.
// A column from 0 to 64 with a line of 1 has its edge at 65, so 63 to 67 match. Where edges lie
// close together the lower index wins; -1 means no edge.
Longint TCustomGrid::sizingIndex(bool Cols, int Pos) const {
    for (const Span& s : spans(Cols)) {
        int edge = s.End + lineWidth(Cols, s.Index);
        if (Pos >= edge - kSizingSlack && Pos <= edge + kSizingSlack) return s.Index;
    }
    return -1;
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // Read before the focus is set below. The click that brings the focus to the grid must not
    // also open the editor on the current cell.
    bool hadFocus = GridFocused();
    bool designing = ComponentState().Contains(csDesigning);
    if (!designing && !hadFocus && FHandle) {
        if (GetParentForm(this)) {
            if (CanFocus()) SetFocus();
        } else {
            win::SetFocus(FHandle);
        }
    }
    if (!GridFocused() && !designing) {
        // The focus went elsewhere (a handler refused it): no selection.
        SetMouseCapture(false);
        inherited::MouseDown(Button, Shift, X, Y);
        return;
    }
    if (Button == mbLeft && Shift.Contains(ssDouble)) {
        // A double click on the current cell opens the editor.
        if (MouseCoord(X, Y) == FCurrent && FOptions.Contains(goEditing)) ShowEditor();
    } else if (Button == mbLeft) {
        Longint sc = -1, sr = -1;
        // Columns are sized from the fixed rows and rows from the fixed columns. Without fixed
        // rows the extent is 0, so no press there starts sizing a column.
        if (FOptions.Contains(goColSizing) && Y < fixedExtent(false)) sc = sizingIndex(true, X);
        if (FOptions.Contains(goRowSizing) && X < fixedExtent(true)) sr = sizingIndex(false, Y);
        if (sc >= 0) {
            FGridState = gsColSizing;
            FSizingIndex = sc;
            // Keeps the left edge of the sized column, from which MouseUp measures the new width.
            // The row passed is only there to give CellRect a cell on screen.
            FSizingOrigin = CellRect(sc, FFixedRows > 0 ? 0 : FTopRow).left;
            FSizingPos = X;
        } else if (sr >= 0) {
            FGridState = gsRowSizing;
            FSizingIndex = sr;
            FSizingOrigin = CellRect(FFixedCols > 0 ? 0 : FLeftCol, sr).top;
            FSizingPos = Y;
        } else {
            TGridCoord cell = MouseCoord(X, Y);
            if (cell.X >= FFixedCols && cell.Y >= FFixedRows) {
                if (cell == FCurrent && hadFocus && FOptions.Contains(goEditing)) {
                    // A click on the current cell of a grid that already had the focus.
                    ShowEditor();
                } else {
                    FGridState = gsSelecting;
                    bool extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
                    MoveColRow(cell.X, cell.Y, !extend, true);
                }
            }
        }
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    switch (FGridState) {
    case gsSelecting: {
        TGridCoord cell = MouseCoord(X, Y);
        // Off the cells MouseCoord gives -1, which fails these tests, so the selection stays at
        // the last cell reached. Moves within the current cell are ignored.
        if (cell.X >= FFixedCols && cell.Y >= FFixedRows && !(cell == FCurrent))
            MoveColRow(cell.X, cell.Y, !FOptions.Contains(goRangeSelect), true);
        break;
    }
    case gsColSizing:
        FSizingPos = X;
        break;
    case gsRowSizing:
        FSizingPos = Y;
        break;
    default:
        break;
    }
    inherited::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TGridState state = FGridState;
    // Back to normal before the size is applied, so code run by the setters does not find the grid
    // still sizing.
    FGridState = gsNormal;
    if (state == gsColSizing && FSizingIndex >= 0)
        SetColWidths(FSizingIndex, Integer(std::max(1, X - FSizingOrigin)));
    else if (state == gsRowSizing && FSizingIndex >= 0)
        SetRowHeights(FSizingIndex, Integer(std::max(1, Y - FSizingOrigin)));
    FSizingIndex = -1;
    inherited::MouseUp(Button, Shift, X, Y);
}

// ---- start-up ---------------------------------------------------------------------------------

void GridsInitialization() {
    // Further calls return at once, so the classes are registered a single time however many
    // callers start this unit.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Each property is tied to the ordinary getter and setter, so a value set by name passes the
    // same clamping and repainting as one set from code.
    RegisterClass<TCustomGrid>()
        .Integer("ColCount", &TCustomGrid::ColCount, &TCustomGrid::SetColCount)
        .Integer("RowCount", &TCustomGrid::RowCount, &TCustomGrid::SetRowCount)
        .Integer("DefaultColWidth", &TCustomGrid::DefaultColWidth, &TCustomGrid::SetDefaultColWidth)
        .Integer("DefaultRowHeight", &TCustomGrid::DefaultRowHeight,
                 &TCustomGrid::SetDefaultRowHeight)
        .Integer("GridLineWidth", &TCustomGrid::GridLineWidth, &TCustomGrid::SetGridLineWidth)
        .Color("FixedColor", &TCustomGrid::FixedColor, &TCustomGrid::SetFixedColor)
        .Enum("ScrollBars", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"},
              &TCustomGrid::ScrollBars, &TCustomGrid::SetScrollBars)
        .Boolean("DefaultDrawing", &TCustomGrid::DefaultDrawing, &TCustomGrid::SetDefaultDrawing)
        .Enum("BorderStyle", {"bsNone", "bsSingle"}, &TCustomGrid::BorderStyle,
              &TCustomGrid::SetBorderStyle);
    RegisterClass<TInplaceEdit>();
}
