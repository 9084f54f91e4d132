// Grids: the grid base of the class library.
//
//   TCustomGrid   a window of cells: ColCount x RowCount, FixedCols/FixedRows that do not
//                 scroll, the scrolled part from LeftCol/TopRow, a current cell (Col, Row) with a
//                 selection, grid lines, keyboard and mouse movement, row and column sizing by
//                 dragging, scroll bars, and one in-place editor over the current cell
//   TInplaceEdit  the editor the grid places over the current cell
//
// Painting: Paint walks every cell that meets the canvas's clip rectangle (the update region),
// rows top to bottom and columns left to right, forms the draw state (fixed, focused,
// selected), skips the cell the editor covers, fills it when DefaultDrawing is set and calls
// the virtual DrawCell; no clip region is set per cell. The grid lines come last.
// Invariants: 0 <= FixedCols < ColCount and 0 <= FixedRows < RowCount once both counts are
// set; the current cell and TopRow/LeftCol always name scrolling cells. ColWidths/RowHeights
// keep a per-cell value only once one was written (DefaultRowHeight's writer drops them).
// Costs: a cell's rectangle is found by a walk over the visible columns and rows; the paint
// is linear in the visible cells, never in RowCount.
#pragma once
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

#include <vector>

enum TGridOption {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goEditing,
    goTabs,
    goRowSelect,
    goAlwaysShowEditor,
    goThumbTracking
};
using TGridOptions = Set<TGridOption>;

enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed };
using TGridDrawState = Set<TGridDrawStateItem>;
enum TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing };
// TScrollStyle comes from StdCtrls, as in the class library.

struct TGridCoord {
    Longint X = 0, Y = 0;
    bool operator==(const TGridCoord&) const = default;
};
struct TGridRect {
    Longint Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

using TSelectCellEvent = Event<TObject*, Longint, Longint, bool&>;
using TDrawCellEvent = Event<TObject*, Longint, Longint, const TRect&, TGridDrawState>;

class TCustomGrid;

// Where a grid draws a cell's text: this many pixels in from the cell's left and top. The
// in-place editor puts its text at the same place, so opening it does not move the text.
inline constexpr int kCellTextInset = 2;

// The editor over the current cell: an edit without a frame in the grid's font. It hands the
// navigation keys (Up, Down, PgUp, PgDn, Tab) back to the grid, closes on Enter (writing its
// text back) and on Escape (dropping it), and types only while the grid allows a change.
class TInplaceEdit : public TCustomEdit {
    PLX_CLASS(TInplaceEdit, TCustomEdit)
    explicit TInplaceEdit(TComponent* AOwner);

    TCustomGrid* Grid() const { return FGrid; }
    String EditText() const { return Text(); }
    // Sets the text without counting it as a change by the user.
    void SetEditText(const String& Value);
    // Places the editor over R (grid client coordinates) and shows it.
    void Move(const TRect& R);

    TPoint TextOrigin() override { return {kCellTextInset, kCellTextInset}; }

  protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void WMGetDlgCode(TMessage& Message) override;
    void Change() override;

  private:
    friend class TCustomGrid;
    TCustomGrid* FGrid = nullptr;
    bool FLoading = false;
};

class TCustomGrid : public TCustomControl {
    PLX_CLASS(TCustomGrid, TCustomControl)
    explicit TCustomGrid(TComponent* AOwner);
    ~TCustomGrid() override;

    // ---- dimensions
    Longint ColCount() const { return FColCount; }
    void SetColCount(Longint Value);
    Longint RowCount() const { return FRowCount; }
    void SetRowCount(Longint Value);
    Integer FixedCols() const { return FFixedCols; }
    void SetFixedCols(Integer Value);
    Integer FixedRows() const { return FFixedRows; }
    void SetFixedRows(Integer Value);
    Integer DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(Integer Value);
    Integer DefaultRowHeight() const { return FDefaultRowHeight; }
    // Drops every per-row height, stores the value and repaints.
    void SetDefaultRowHeight(Integer Value);
    Integer ColWidths(Longint Index) const;
    void SetColWidths(Longint Index, Integer Value);
    Integer RowHeights(Longint Index) const;
    void SetRowHeights(Longint Index, Integer Value);
    Integer GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(Integer Value);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    // Stores the style and makes the window again.
    void SetBorderStyle(TBorderStyle Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions Value);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value) { FDefaultDrawing = Value; }

    // ---- position
    Longint TopRow() const { return FTopRow; }
    void SetTopRow(Longint Value);
    Longint LeftCol() const { return FLeftCol; }
    void SetLeftCol(Longint Value);
    Longint Row() const { return FCurrent.Y; }
    void SetRow(Longint Value) { FocusCell(FCurrent.X, Value, true); }
    Longint Col() const { return FCurrent.X; }
    void SetCol(Longint Value) { FocusCell(Value, FCurrent.Y, true); }
    TGridRect Selection() const;
    void SetSelection(TGridRect Value);
    // The last fully visible scrolling row (column) minus the top row (left column) plus 1.
    Longint VisibleRowCount() const;
    Longint VisibleColCount() const;

    // The rectangle of a cell in client coordinates, without its grid lines; empty when the
    // cell is not visible.
    TRect CellRect(Longint ACol, Longint ARow) const;
    // The cell under a client point; -1 for a coordinate past the last cell.
    TGridCoord MouseCoord(Integer X, Integer Y) const;
    void InvalidateCell(Longint ACol, Longint ARow);
    void InvalidateRow(Longint ARow);
    void InvalidateCol(Longint ACol);

    // ---- the editor
    TInplaceEdit* InplaceEditor() const { return FInplaceEdit; }
    bool EditorMode() const { return FEditorMode; }
    void SetEditorMode(bool Value);
    void ShowEditor();
    void HideEditor();
    TGridState GridState() const { return FGridState; }

    TSelectCellEvent OnSelectCell;
    TDrawCellEvent OnDrawCell;
    TNotifyEvent OnTopLeftChanged;

  protected:
    // Draws one cell; the base fires OnDrawCell.
    virtual void DrawCell(Longint ACol, Longint ARow, const TRect& ARect, TGridDrawState AState);
    // Whether the current cell may move to (ACol, ARow); the base asks OnSelectCell.
    virtual bool SelectCell(Longint ACol, Longint ARow);
    virtual void TopLeftChanged();
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    virtual void SizeChanged(Longint OldColCount, Longint OldRowCount) {}
    // The editor's text for a cell and what it writes back when it closes.
    virtual String GetEditText(Longint ACol, Longint ARow) { return {}; }
    virtual void SetEditText(Longint ACol, Longint ARow, const String& Value) {}
    virtual bool CanEditShow() const;
    virtual bool CanEditModify() { return FOptions.Contains(goEditing); }
    virtual TInplaceEdit* CreateEditor();
    // The editor's text changed by typing.
    virtual void EditChanged() {}
    // Moves the current cell and brings it into view; MoveAnchor collapses the selection.
    void FocusCell(Longint ACol, Longint ARow, bool MoveAnchor);
    void MoveColRow(Longint ACol, Longint ARow, bool MoveAnchor, bool Show);
    // Shows the editor when the options ask for it always; hides it otherwise.
    void UpdateEdit();
    void InvalidateEditor();
    void InvalidateGrid() { Invalidate(); }
    // Sets the scroll bars' ranges and positions from TopRow/LeftCol; virtual so that a grid
    // over a dataset can show its own position.
    virtual void UpdateScrollRange();
    virtual void ScrollBarMessage(int Bar, int Code, int Pos);
    // Focus of this grid as the painter sees it: the grid holds the window focus.
    bool GridFocused() const;

    void Paint() override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    // The grid's own handling of a key, after OnKeyDown left it.
    virtual void GridKeyDown(Word& Key, TShiftState Shift);
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void Dispatch(TMessage& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMSize(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;

    // The fill of a cell before DrawCell: the grid's colour, the fixed colour for fixed cells,
    // the highlight for a selected cell that is not focused or whose grid selects rows.
    void DefaultFill(const TRect& R, TGridDrawState State);
    // Whether the editor, when shown, covers a cell.
    bool EditorCovers(Longint ACol, Longint ARow) const;
    void clampPosition();
    // Places a shown editor over the current cell again.
    void placeEditor();
    int fixedExtent(bool Cols) const;
    int lineWidth(bool Cols, Longint Index) const;
    // A descendant that draws the focus rectangle itself (in DrawCell) sets this.
    bool FDrawsOwnFocusRect = false;

    Longint FColCount = 5, FRowCount = 5;
    Integer FFixedCols = 1, FFixedRows = 1;
    Integer FDefaultColWidth = 64, FDefaultRowHeight = 24;
    std::vector<Integer> FColWidths, FRowHeights; // empty: all at the default
    Integer FGridLineWidth = 1;
    TColor FFixedColor = clBtnFace;
    TBorderStyle FBorderStyle = bsSingle;
    TScrollStyle FScrollBars = ssBoth;
    TGridOptions FOptions = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                             goRangeSelect};
    bool FDefaultDrawing = true;
    Longint FTopRow = 1, FLeftCol = 1;
    TGridCoord FCurrent{1, 1}, FAnchor{1, 1};
    TGridState FGridState = gsNormal;
    TInplaceEdit* FInplaceEdit = nullptr;
    bool FEditorMode = false;

  private:
    friend class TInplaceEdit;
    // The positions of the fixed and then the visible scrolling cells along one axis.
    struct Span {
        Longint Index;
        int Start, End; // End: the cell's far edge, before its line
    };
    std::vector<Span> spans(bool Cols) const;
    Longint visibleCount(bool Cols) const;
    Longint firstScroll(bool Cols) const { return Cols ? FFixedCols : FFixedRows; }
    void scrollIntoView(Longint ACol, Longint ARow);
    void moveAndScroll(bool Cols, Longint Value);
    void drawLines(const TRect& Clip);
    void drawFocus(const TRect& R);
    // Sizing: the index whose far edge lies under a point (-1 for none).
    Longint sizingIndex(bool Cols, int Pos) const;
    void invalidateSelection(const TGridRect& R);

    Longint FSizingIndex = -1;
    int FSizingOrigin = 0, FSizingPos = 0;
};

// Registers the grid classes' published properties.
void GridsInitialization();
