/*
 * Shows a dataset in a grid whose rows are a window onto the records held by the data link. The
 * dataset owns the position: keys, clicks and the vertical bar move the dataset, whose link sends
 * notices back, and UpdateActive then sets the current row from the link's active record.
 * LayoutChanged rebuilds the columns, widths and fixed cells from the fields and options, and
 * UpdateRowCount fits the link's buffer to the window's height. Both can bring a scroll bar in or
 * out and so change that height, which is why FLayoutRunning and FUpdatingScroll guard against
 * running in circles.
 */
#include "platform/grids/wwDBGrid.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>

using namespace win;

namespace {

// Row selection, the permanent editor and the permanent selection are left off.
const TwwDBGridOptions kDefaultOptions = TwwDBGridOptions{} + dgEditing + dgTitles + dgIndicator +
                                         dgColumnResize + dgColLines + dgRowLines + dgTabs +
                                         dgConfirmDelete + dgCancelOnExit;
// The options whose change lays the grid out again.
const TwwDBGridOptions kLayoutOptions =
    TwwDBGridOptions{} + dgTitles + dgIndicator + dgColLines + dgRowLines + dgRowSelect;

const char* const kRefusedDataSet = "wwGrid must use descendent of TwwTable, TwwQuery, or TwwQBE.";
const char* const kDeleteRecord = "Delete record?";

// A null dataset gives false, so a caller that allows a source without a dataset must test for
// that first.
bool AcceptedDataSet(TDataSet* ds) {
    return dynamic_cast<TwwTable*>(ds) || dynamic_cast<TwwQuery*>(ds) || dynamic_cast<TwwQBE*>(ds);
}

// Makes a row of the link's view the active record and puts the old one back on every path.
struct ActiveRecordScope {
    TDataLink* link;
    Integer saved;
    ActiveRecordScope(TDataLink* l, Integer row) : link(l), saved(l->ActiveRecord()) {
        link->SetActiveRecord(row);
    }
    ~ActiveRecordScope() { link->SetActiveRecord(saved); }
};

} // namespace

// ---- the data link ----------------------------------------------------------------------------

void TwwGridDataLink::ActiveChanged() {
    // The link keeps no state of its own in these notices; each one passes straight to the grid,
    // which reads the rest back from the link.
    FGrid->LinkActive(Active());
}
void TwwGridDataLink::DataSetChanged() {
    FGrid->DataChanged();
}
void TwwGridDataLink::DataSetScrolled(int Distance) {
    FGrid->Scroll(Distance);
}
void TwwGridDataLink::EditingChanged() {
    FGrid->EditingChanged();
}
void TwwGridDataLink::LayoutChanged() {
    FGrid->LayoutChanged();
}
void TwwGridDataLink::RecordChanged(TField* Field) {
    FGrid->RecordChanged(Field);
}
void TwwGridDataLink::UpdateData() {
    FGrid->UpdateData();
}

// ---- construction -----------------------------------------------------------------------------

TwwCustomDBGrid::TwwCustomDBGrid(TComponent* AOwner)
    : TCustomGrid(AOwner), FDataLink(std::make_unique<TwwGridDataLink>(this)),
      FTitleFont(std::make_unique<TFont>()), FSelected(std::make_unique<TStringList>()) {
    FTitleFont->OnChange = TNotifyEvent(this, &TwwCustomDBGrid::titleFontChanged);
    FOptions = kDefaultOptions;
    FColCount = 2;
    FRowCount = 2;
    FFixedCols = 1;
    FFixedRows = 1;
    // Row 0 is the title and column 0 the indicator under the default options, so the first data
    // cell is (1, 1).
    FCurrent = FAnchor = {1, 1};
    FTopRow = FLeftCol = 1;
    FDrawsOwnFocusRect = true;
    FBorderStyle = bsSingle;
    FDefaultDrawing = true;
    FTabStop = true;
    SetBounds(0, 0, 320, 120);
    // Called directly because FOptions was assigned without SetOptions, and the base grid's
    // options must still be brought in line.
    mapOptions();
    // The widths need one entry per column before the indicator's entry can be set.
    FColWidths.assign(size_t(FColCount), FDefaultColWidth);
    FColWidths[0] = kIndicatorWidth;
}

TwwCustomDBGrid::~TwwCustomDBGrid() {
    // Marks the grid as being destroyed first, which Loading() tests, so a layout asked for while
    // the link lets go of its source returns at once.
    Destroying();
    if (TwwDataSource* ds = DataSource()) ds->RemoveFreeNotification(this);
    FDataLink->SetDataSource(nullptr);
}

// Wider than its name: it is also true while the component is being written or destroyed.
// LayoutChanged does nothing in these states.
bool TwwCustomDBGrid::Loading() const {
    TComponentState s = ComponentState();
    return s.Contains(csLoading) || s.Contains(csReading) || s.Contains(csWriting) ||
           s.Contains(csDestroying);
}

TwwDataSource* TwwCustomDBGrid::DataSource() const {
    return dynamic_cast<TwwDataSource*>(FDataLink->DataSource());
}

void TwwCustomDBGrid::SetDataSource(TwwDataSource* Value) {
    // A source without a dataset passes this test. A refused one is replaced by null, so the call
    // then also detaches the source the grid had before.
    if (Value && Value->DataSet() && !AcceptedDataSet(Value->DataSet())) {
        if (Application)
            Application->MessageBox(kRefusedDataSet, "Information", MB_OK | MB_ICONINFORMATION);
        Value = nullptr;
    }
    TwwDataSource* old = DataSource();
    if (Value == old) return;
    // The free notification follows the source: the old one forgets the grid before the link
    // changes, and the new one is asked to tell the grid when it goes away.
    if (old) old->RemoveFreeNotification(this);
    FDataLink->SetDataSource(Value);
    if (Value) Value->FreeNotification(this);
    LayoutChanged();
}

void TwwCustomDBGrid::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // A source that is being removed is dropped here, so the link does not keep a pointer to it.
    if (Operation == opRemove && AComponent && AComponent == FDataLink->DataSource())
        TwwCustomDBGrid::SetDataSource(nullptr);
}

void TwwCustomDBGrid::Loaded() {
    inherited::Loaded();
    // Layout requests made while the properties were being read returned early, so a single layout
    // here makes up for them.
    LayoutChanged();
}

void TwwCustomDBGrid::CreateWnd() {
    inherited::CreateWnd();
    // Without a window handle LayoutChanged returns early, so the first real layout happens here.
    LayoutChanged();
}

// ---- properties -------------------------------------------------------------------------------

void TwwCustomDBGrid::mapOptions() {
    TGridOptions g;
    if (FOptions.Contains(dgColLines)) g += TGridOptions{} + goFixedVertLine + goVertLine;
    if (FOptions.Contains(dgRowLines)) g += TGridOptions{} + goFixedHorzLine + goHorzLine;
    if (FOptions.Contains(dgColumnResize)) g += goColSizing;
    if (FOptions.Contains(dgTabs)) g += goTabs;
    if (FOptions.Contains(dgRowSelect)) g += goRowSelect;
    if (FOptions.Contains(dgEditing)) g += goEditing;
    if (FOptions.Contains(dgAlwaysShowEditor)) g += goAlwaysShowEditor;
    TCustomGrid::SetOptions(g);
}

void TwwCustomDBGrid::SetOptions(TwwDBGridOptions Value) {
    if (Value == FOptions) return;
    // The options in just one of the two sets are the changed ones. Going from {dgTitles,
    // dgEditing} to {dgTitles, dgTabs} gives {dgEditing, dgTabs}, which touches no layout option
    // and needs no new layout.
    TwwDBGridOptions changed = (Value - FOptions) + (FOptions - Value);
    FOptions = Value;
    mapOptions();
    if (!(changed * kLayoutOptions).Empty()) LayoutChanged();
}

void TwwCustomDBGrid::SetReadOnly(bool Value) {
    if (Value == FReadOnly) return;
    FReadOnly = Value;
    if (Value) HideEditor();
}

void TwwCustomDBGrid::SetTitleColor(TColor Value) {
    if (Value == FTitleColor) return;
    FTitleColor = Value;
    Invalidate();
}

void TwwCustomDBGrid::SetTitleLines(Integer Value) {
    // Clamped before the comparison, so setting 0 while the value is 1 changes nothing.
    Value = std::max<Integer>(Value, 1);
    if (Value == FTitleLines) return;
    FTitleLines = Value;
    LayoutChanged();
}

void TwwCustomDBGrid::SetTitleAlignment(TAlignment Value) {
    if (Value == FTitleAlignment) return;
    FTitleAlignment = Value;
    Invalidate();
}

void TwwCustomDBGrid::SetIndicatorColor(TwwIndicatorColor Value) {
    if (Value == FIndicatorColor) return;
    FIndicatorColor = Value;
    Invalidate();
}

// Stores the number asked for, without an upper limit. LayoutChanged limits it to the columns at
// hand, so the full number can take effect once there are more columns.
void TwwCustomDBGrid::SetFixedDataCols(Integer Value) {
    Value = std::max<Integer>(Value, 0);
    if (Value == FFixedDataCols) return;
    FFixedDataCols = Value;
    LayoutChanged();
}

void TwwCustomDBGrid::SetShowHorzScrollBar(bool Value) {
    if (Value == FShowHorzScrollBar) return;
    FShowHorzScrollBar = Value;
    UpdateScrollRange();
}

void TwwCustomDBGrid::SetSelected(const std::vector<String>& Lines) {
    FSelected->Clear();
    for (const String& s : Lines) FSelected->Add(s);
}

std::vector<String> TwwCustomDBGrid::SelectedLines() const {
    std::vector<String> v;
    for (int i = 0; i < FSelected->Count(); ++i) v.push_back(FSelected->Strings(i));
    return v;
}

// Takes an index into the shown columns, not a grid column. Out of range gives null, as for the
// one blank column of a grid without fields, so callers must test the result.
TField* TwwCustomDBGrid::Fields(int Index) const {
    if (Index < 0 || Index >= int(FColumns.size())) return nullptr;
    return FColumns[size_t(Index)];
}

TField* TwwCustomDBGrid::SelectedField() const {
    return Fields(ColumnOfCol(Col()));
}

void TwwCustomDBGrid::titleFontChanged(TObject*) {
    if (Loading()) return;
    LayoutChanged();
    Invalidate();
}

// ---- layout -----------------------------------------------------------------------------------

void TwwCustomDBGrid::ApplyRowHeights() {
    Integer h = Integer(TFontMeasure(Font()).Height() + 3);
    if (DefaultRowHeight() != h) SetDefaultRowHeight(h);
    if (FOptions.Contains(dgTitles)) {
        Integer t = Integer(TFontMeasure(FTitleFont.get()).Height() * FTitleLines + 3);
        if (RowHeights(0) != t) SetRowHeights(0, t);
    }
}

int TwwCustomDBGrid::ZeroWidth() {
    return TFontMeasure(Font()).Width("0");
}

// Rebuilds rows, columns and widths, then fits the row count to the window. It does nothing while
// loading, without a window, or when a step of a running layout calls it again.
void TwwCustomDBGrid::LayoutChanged() {
    if (Loading() || !HandleAllocated() || FLayoutRunning > 0) return;
    ++FLayoutRunning;
    // The destructor lowers the count on every way out; if an exception left it raised, later
    // layouts would be skipped.
    struct Lower {
        int& n;
        ~Lower() { --n; }
    } lower{FLayoutRunning};

    FTitleOffset = FOptions.Contains(dgTitles) ? 1 : 0;
    // Rows first, so that the title row exists when its height is set.
    FFixedRows = FTitleOffset;
    // At least one row must remain below the fixed ones.
    if (FRowCount <= FFixedRows) FRowCount = FFixedRows + 1;
    // An empty list means that no row has a height of its own, so it is resized only when in use.
    if (!FRowHeights.empty()) FRowHeights.resize(size_t(FRowCount), FDefaultRowHeight);
    ApplyRowHeights();
    FIndicatorOffset = FOptions.Contains(dgIndicator) ? 1 : 0;

    // FColumns holds plain pointers to the dataset's fields, so it is emptied and refilled on each
    // layout; with an inactive link it stays empty.
    FColumns.clear();
    if (FDataLink->Active())
        if (TDataSet* ds = FDataLink->DataSet())
            for (int i = 0; i < ds->FieldCount(); ++i)
                if (TField* f = ds->Fields(i); f->Visible()) FColumns.push_back(f);

    std::vector<Integer> widths;
    {
        TFontMeasure title(FTitleFont.get());
        const int zero = ZeroWidth();
        for (TField* f : FColumns) {
            // DisplayWidth counts characters, measured as zeros in the grid's font: 10 characters
            // at 7 pixels make 70 plus the padding. A wider title wins.
            int w = f->DisplayWidth() * zero + kColumnPadding;
            if (FOptions.Contains(dgTitles))
                w = std::max(w, title.Width(f->DisplayLabel()) + kColumnPadding);
            widths.push_back(Integer(w));
        }
    }
    // One data column is kept even without fields, so the grid has a cell for the current
    // position.
    Longint cols = FIndicatorOffset + std::max<Longint>(1, Longint(FColumns.size()));
    Longint oldFixed = FFixedCols;
    FColCount = cols;
    // At least one column is left to scroll. With an indicator, 4 columns in all and 5 fixed data
    // columns asked for, this gives 1 + min(5, 2) = 3.
    FFixedCols =
        Integer(FIndicatorOffset + std::min<Longint>(FFixedDataCols, cols - FIndicatorOffset - 1));
    FColWidths.assign(size_t(cols), FDefaultColWidth);
    if (FIndicatorOffset) FColWidths[0] = kIndicatorWidth;
    for (size_t i = 0; i < widths.size(); ++i) FColWidths[size_t(FIndicatorOffset) + i] = widths[i];
    // The scrolled columns keep their place when the indicator comes or goes.
    FLeftCol += FFixedCols - oldFixed;
    FCurrent.X += FFixedCols - oldFixed;
    FAnchor.X += FFixedCols - oldFixed;
    // The shifted positions may lie outside the new columns, so they are brought back into range
    // before the rows are counted.
    clampPosition();
    Integer height = ClientHeight();
    UpdateRowCount();
    // UpdateScrollRange does not recount while a layout runs, so the second pass has to be made
    // here.
    if (ClientHeight() != height) UpdateRowCount(); // the horizontal bar came or went
    placeEditor();
    Invalidate();
}

void TwwCustomDBGrid::UpdateRowCount() {
    FFixedRows = FTitleOffset;
    // The grid's rows do not scroll by themselves; the link's buffer moves over the records
    // instead.
    FTopRow = FFixedRows;
    // Without data or a window a single blank row stays below the title.
    if (!FDataLink->Active() || !HandleAllocated()) {
        FRowCount = FTitleOffset + 1;
        if (!FRowHeights.empty()) FRowHeights.resize(size_t(FRowCount), FDefaultRowHeight);
        clampPosition();
        UpdateScrollRange();
        Invalidate();
        return;
    }
    // The fully visible data rows are the link's view.
    int room = ClientHeight() - fixedExtent(false);
    int line = lineWidth(false, FFixedRows);
    // The last row's line may fall outside the window, hence the added line. With room 101, rows
    // 16 high and lines of 1, 102 / 17 gives 6 rows. At least one row is asked for even in a tiny
    // window.
    int rows = std::max(1, (room + line) / std::max(1, DefaultRowHeight() + line));
    FDataLink->SetBufferCount(Integer(rows));
    // RecordCount is read after the buffer size is set, since the rows follow what the link now
    // holds. An empty dataset keeps one blank row.
    Longint count = FTitleOffset + std::max<Longint>(1, FDataLink->RecordCount());
    if (count != FRowCount) {
        FRowCount = count;
        if (!FRowHeights.empty()) FRowHeights.resize(size_t(FRowCount), FDefaultRowHeight);
        Invalidate();
    }
    clampPosition();
    // Comes after the new row count, against which UpdateActive limits the current row.
    UpdateActive();
    UpdateScrollRange();
}

// Moves the current row to the link's active record: with a title, record 3 of the view is row 4.
// This is where moves of the dataset reach the grid's position.
void TwwCustomDBGrid::UpdateActive() {
    if (!FDataLink->Active()) return;
    Longint row = FTitleOffset + FDataLink->ActiveRecord();
    if (row >= FRowCount) row = FRowCount - 1;
    if (row == FCurrent.Y) return;
    // The editor closes while FCurrent still names the row it was opened on, and UpdateEdit
    // follows once the new row is set.
    HideEditor();
    InvalidateRow(FCurrent.Y);
    FCurrent.Y = FAnchor.Y = row;
    InvalidateRow(row);
    UpdateEdit();
}

void TwwCustomDBGrid::WMSize(TMessage& Message) {
    if (!Visible()) return;
    inherited::WMSize(Message);
    // A resize caused by a scroll bar during a layout is left to LayoutChanged, which compares the
    // heights itself.
    if (FLayoutRunning == 0) UpdateRowCount();
}

void TwwCustomDBGrid::CMFontChanged(TMessage& Message) {
    inherited::CMFontChanged(Message); // the editor's font, WM_SETFONT, the children, a repaint
    // Row heights and column widths are both measured in this font.
    LayoutChanged();
}

// ---- the data link's notices ------------------------------------------------------------------

void TwwCustomDBGrid::LinkActive(bool) {
    // The editor closes before the layout replaces the columns that its text belongs to.
    HideEditor();
    LayoutChanged();
}

void TwwCustomDBGrid::DataChanged() {
    if (!HandleAllocated()) return;
    UpdateRowCount();
    InvalidateEditor();
    Invalidate();
}

void TwwCustomDBGrid::Scroll(int Distance) {
    if (!HandleAllocated()) return;
    if (Distance != 0) {
        HideEditor();
        // Every data row shows another record now.
        TRect r = ClientRect();
        // The title does not depend on the record, so just the area below it is repainted.
        r.top = fixedExtent(false);
        InvalidateRect(FHandle, &r, FALSE);
    }
    Longint count = FTitleOffset + std::max<Longint>(1, FDataLink->RecordCount());
    // The link may hold more or fewer records after a move, for instance while its buffer is not
    // yet full.
    if (count != FRowCount) UpdateRowCount();
    UpdateActive();
    UpdateScrollRange();
}

void TwwCustomDBGrid::EditingChanged() {
    // The indicator's shape shows the dataset's state, so it is repainted when editing starts or
    // ends.
    if (FIndicatorOffset) InvalidateCell(0, Row());
    if (!FDataLink->Editing()) InvalidateEditor();
}

void TwwCustomDBGrid::RecordChanged(TField* Field) {
    if (!HandleAllocated()) return;
    InvalidateRow(Row());
    // A null field stands for the whole record, so it refreshes the editor as well.
    if (!Field || Field == SelectedField()) InvalidateEditor();
}

// Writes the open editor's text into the field when the link asks for pending data. The modified
// mark is cleared afterwards, so the same text is not written twice.
void TwwCustomDBGrid::UpdateData() {
    if (!FEditorMode || !FInplaceEdit || !FInplaceEdit->Modified()) return;
    if (TField* f = SelectedField()) f->SetText(FInplaceEdit->EditText());
    FInplaceEdit->SetModified(false);
}

// ---- editing ----------------------------------------------------------------------------------

bool TwwCustomDBGrid::CanEditGrid() const {
    TDataSet* ds = FDataLink->DataSet();
    return FDataLink->Active() && ds && !FReadOnly && FOptions.Contains(dgEditing) &&
           ds->CanModify();
}

bool TwwCustomDBGrid::CanEditModify() {
    TField* f = SelectedField();
    if (!CanEditGrid() || !f || !f->CanModify()) return false;
    // More than a question: it asks the link to start editing, and the answer is whether that
    // worked.
    return FDataLink->Edit();
}

void TwwCustomDBGrid::EditChanged() {
    // The typed text is written into the field when the editor closes or the record posts.
}

String TwwCustomDBGrid::GetEditText(Longint ACol, Longint) {
    TField* f = Fields(ColumnOfCol(ACol));
    // The editor gets the field's Text, while DrawCell paints DisplayText. The row is ignored
    // because the field reads from the active record.
    return f && FDataLink->Active() ? f->Text() : String();
}

void TwwCustomDBGrid::SetEditText(Longint ACol, Longint, const String& Value) {
    TField* f = Fields(ColumnOfCol(ACol));
    // Text is dropped unless the dataset is being edited, so closing the editor after a cancel
    // writes nothing back.
    if (!f || !FDataLink->Editing()) return;
    f->SetText(Value);
}

bool TwwCustomDBGrid::SelectCell(Longint ACol, Longint ARow) {
    if (!FDataLink->Active() || ARow == FCurrent.Y) return inherited::SelectCell(ACol, ARow);
    // Another row is another record: the dataset moves and the link moves the current row.
    FDataLink->DataSet()->MoveBy(ARow - FCurrent.Y);
    // The link's notices have updated FCurrent.Y by now. If the move stopped short or the view
    // scrolled, the row asked for is not the current one and the selection is refused.
    return ARow == FCurrent.Y && inherited::SelectCell(ACol, ARow);
}

void TwwCustomDBGrid::CMExit(TMessage& Message) {
    if (FOptions.Contains(dgCancelOnExit) && FDataLink->Active()) {
        TDataSet* ds = FDataLink->DataSet();
        // A new record that nobody filled in is thrown away on leaving. Text typed in the editor
        // counts as filled in, although it has not reached the field yet.
        if (ds->State() == dsInsert && !ds->Modified() &&
            !(FInplaceEdit && FInplaceEdit->Modified()))
            ds->Cancel();
    }
    inherited::CMExit(Message);
}

// ---- keys and mouse ---------------------------------------------------------------------------

bool TwwCustomDBGrid::AcquireFocus() {
    if (GridFocused()) return true;
    if (ComponentState().Contains(csDesigning) || !HandleAllocated()) return false;
    // On a form the focus goes through the control's SetFocus; without one the window gets it
    // directly.
    if (GetParentForm(this)) {
        if (CanFocus()) SetFocus();
    } else {
        win::SetFocus(FHandle);
    }
    return GridFocused();
}

void TwwCustomDBGrid::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // Noted before the focus is taken, because a click that just brings the focus must not open
    // the editor.
    bool hadFocus = GridFocused();
    if (!AcquireFocus() || !FDataLink->Active()) {
        if (!GridFocused()) SetMouseCapture(false);
        TControl::MouseDown(Button, Shift, X, Y);
        return;
    }
    TGridCoord cell = MouseCoord(X, Y);
    if (cell.Y >= 0 && cell.Y < FTitleOffset) {
        // The title row: the base grid's column sizing.
        inherited::MouseDown(Button, Shift, X, Y);
        return;
    }
    if (cell.Y >= FTitleOffset && cell.X >= 0) {
        Longint delta = cell.Y - FCurrent.Y;
        if (delta != 0) {
            HideEditor();
            // The notices from this move set the current row, so the code below reads FCurrent.Y
            // afresh instead of using cell.Y.
            FDataLink->DataSet()->MoveBy(delta);
        }
        if (cell.X >= FIndicatorOffset && cell.X != FCurrent.X)
            MoveColRow(cell.X, FCurrent.Y, true, true);
        else if (delta == 0 && hadFocus && cell.X == FCurrent.X && Button == mbLeft &&
                 FOptions.Contains(dgEditing))
            ShowEditor();
        if (Button == mbLeft) Update();
    }
    // Goes past the base grid's handler, since the cell has already been chosen through the
    // dataset.
    TControl::MouseDown(Button, Shift, X, Y);
}

void TwwCustomDBGrid::GridKeyDown(Word& Key, TShiftState Shift) {
    if (!FDataLink->Active()) return inherited::GridKeyDown(Key, Shift);
    TDataSet* ds = FDataLink->DataSet();
    // Keeps just the three modifier keys, so that mouse buttons in Shift do not spoil the tests
    // below.
    TShiftState mods = Shift * (TShiftState{} + ssShift + ssCtrl + ssAlt);
    bool plain = mods.Empty();
    bool ctrlOnly = mods == TShiftState{} + ssCtrl;
    Longint page = std::max<Longint>(1, VisibleRowCount());
    // Taken before the keys act: true for a new record whose fields have not been changed.
    bool insertUntouched = ds->State() == dsInsert && !ds->Modified();
    switch (Key) {
    case VK_UP:
        if (!plain) break;
        // Cancelling the blank record at the end already leaves it, so Prior is not called as
        // well.
        if (insertUntouched && ds->Eof())
            ds->Cancel();
        else
            ds->Prior();
        return;
    case VK_DOWN:
        if (!plain) break;
        if (insertUntouched) {
            // Stops Down from adding one blank record after another at the end.
            if (ds->Eof()) return;
            ds->Cancel();
        } else {
            ds->Next();
        }
        // Moving down past the last record of an editable grid starts a new one.
        if (ds->Eof() && CanEditGrid()) ds->Append();
        return;
    case VK_PRIOR:
        if (!plain) break;
        ds->MoveBy(-page);
        return;
    case VK_NEXT:
        if (!plain) break;
        ds->MoveBy(page);
        return;
    case VK_HOME:
        if (!ctrlOnly) break;
        ds->First();
        return;
    case VK_END:
        if (!ctrlOnly) break;
        ds->Last();
        return;
    case VK_INSERT:
        // Insert with a modifier, or in a grid that cannot be edited, is swallowed and does not
        // reach the base grid.
        if (plain && CanEditGrid()) ds->Insert();
        return;
    case VK_DELETE:
        if (!ctrlOnly) break;
        if (!FReadOnly && ds->CanModify() && !ds->IsEmpty()) {
            bool confirmed = true;
            // The question needs both the option and an Application; lacking either, the record is
            // deleted without asking.
            if (FOptions.Contains(dgConfirmDelete) && Application)
                confirmed = Application->MessageBox(kDeleteRecord, "Confirm",
                                                    MB_OKCANCEL | MB_ICONQUESTION) != IDCANCEL;
            if (confirmed) ds->Delete();
        }
        // A zero key marks the key as handled, even when nothing was deleted.
        Key = 0;
        return;
    case VK_ESCAPE:
        if (FEditorMode && FInplaceEdit) {
            // Clearing the mark before the editor closes throws the typed text away, since
            // unmodified text is not written to the field.
            FInplaceEdit->SetModified(false);
            HideEditor();
        }
        if (ds->State() == dsEdit || ds->State() == dsInsert) ds->Cancel();
        return;
    default:
        break;
    }
    inherited::GridKeyDown(Key, Shift);
}

// ---- scroll bars ------------------------------------------------------------------------------

void TwwCustomDBGrid::UpdateScrollRange() {
    if (!HandleAllocated()) return;
    Integer before = ClientHeight();
    updateScrollBars();
    // A horizontal bar that came or went changed the room for rows.
    if (ClientHeight() != before && !FUpdatingScroll && FLayoutRunning == 0) {
        FUpdatingScroll = true;
        struct Reset {
            bool& b;
            ~Reset() { b = false; }
        } reset{FUpdatingScroll};
        UpdateRowCount();
    }
}

void TwwCustomDBGrid::updateScrollBars() {
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) {
        if (FDataLink->Active() && !FDataLink->DataSet()->IsEmpty()) {
            // An approximate thumb: the ends of the dataset and the middle between them.
            TDataSet* ds = FDataLink->DataSet();
            // The thumb has three places, 0, 2 and 4 on a range of 0 to 4, so the number of
            // records is not needed.
            int pos = ds->Bof() ? 0 : ds->Eof() ? 4 : 2;
            SetScrollRange(FHandle, SB_VERT, 0, 4, FALSE);
            SetScrollPos(FHandle, SB_VERT, pos, TRUE);
        } else {
            SetScrollRange(FHandle, SB_VERT, 0, 0, TRUE);
        }
    }
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) {
        // All columns fit when nothing is scrolled off to the left and the visible ones cover
        // those that are not fixed.
        bool fits = FLeftCol == FFixedCols && VisibleColCount() >= FColCount - FFixedCols;
        if (FShowHorzScrollBar && !fits) {
            // Positions count scrolled columns: with 6 columns, 2 of them fixed, the range is 0 to
            // 3. The range is set without a redraw because the next call draws the bar.
            SetScrollRange(FHandle, SB_HORZ, 0, int(FColCount - FFixedCols - 1), FALSE);
            SetScrollPos(FHandle, SB_HORZ, int(FLeftCol - FFixedCols), TRUE);
        } else {
            // An empty range makes Windows hide the bar.
            SetScrollRange(FHandle, SB_HORZ, 0, 0, TRUE);
        }
    }
}

void TwwCustomDBGrid::ScrollBarMessage(int Bar, int Code, int Pos) {
    if (Bar != SB_VERT || !FDataLink->Active()) return inherited::ScrollBarMessage(Bar, Code, Pos);
    TDataSet* ds = FDataLink->DataSet();
    Longint page = std::max<Longint>(1, VisibleRowCount());
    switch (Code) {
    case SB_LINEUP:
        ds->Prior();
        break;
    case SB_LINEDOWN:
        ds->Next();
        break;
    case SB_PAGEUP:
        ds->MoveBy(-page);
        break;
    case SB_PAGEDOWN:
        ds->MoveBy(page);
        break;
    case SB_TOP:
        ds->First();
        break;
    case SB_BOTTOM:
        ds->Last();
        break;
    case SB_THUMBPOSITION:
        // Dropping the thumb acts just at the two ends of the 0 to 4 range; anywhere between, the
        // dataset stays where it is.
        if (Pos <= 0)
            ds->First();
        else if (Pos >= 4)
            ds->Last();
        break;
    default:
        break;
    }
}

// ---- drawing ----------------------------------------------------------------------------------

bool TwwCustomDBGrid::Highlighted(TGridDrawState State) const {
    return State.Contains(gdSelected) &&
           (FOptions.Contains(dgAlwaysShowSelection) || GridFocused());
}

void TwwCustomDBGrid::DrawCell(Longint ACol, Longint ARow, const TRect& ARect,
                               TGridDrawState AState) {
    if (ARow < FTitleOffset) {
        if (ACol < FIndicatorOffset) {
            Canvas()->Brush()->SetColor(FTitleColor);
            Canvas()->FillRect(ARect);
        } else {
            DrawTitleCell(ACol, ARect);
        }
        return;
    }
    if (ACol < FIndicatorOffset) {
        DrawIndicatorCell(ARow, ARect);
        return;
    }
    TCanvas* c = Canvas();
    if (!FDataLink->Active()) {
        c->Brush()->SetColor(FColor);
        c->FillRect(ARect);
        return;
    }
    TField* field = Fields(ColumnOfCol(ACol));
    // Each data cell starts from the grid's own font and colour, because the highlight or an event
    // handler may have changed the canvas for the cell before.
    c->SetFont(Font());
    c->Brush()->SetColor(FColor);
    bool highlight;
    {
        // Fields read from the active record, so the row's record is made active while its text is
        // read and both events run. The scope ends before the focus rectangle, which needs no
        // data.
        ActiveRecordScope scope(FDataLink.get(), Integer(ARow - FTitleOffset));
        String text = field ? field->DisplayText() : String();
        highlight = Highlighted(AState);
        if (highlight) {
            c->Brush()->SetColor(clHighlight);
            c->Font()->SetColor(clHighlightText);
        }
        // Runs after the highlight colours are set and before the text is measured, so a handler
        // can override them and a changed font is measured correctly.
        OnCalcCellColors(this, field, AState, highlight, c->Font(), c->Brush());
        if (FDefaultDrawing) {
            int w = c->TextWidth(text);
            int x = ARect.left + kCellTextInset;
            TAlignment a = field ? field->Alignment() : taLeftJustify;
            // In a cell from 10 to 110 with text 40 wide, right alignment starts at 110 - 3 - 40 =
            // 67 and centring at 10 + (100 - 40) / 2 = 40.
            if (a == taRightJustify) x = ARect.right - 3 - w;
            if (a == taCenter) x = ARect.left + (ARect.right - ARect.left - w) / 2;
            c->TextRect(ARect, x, ARect.top + kCellTextInset, text);
        }
        // Called with or without default drawing, so a handler can paint over the text or draw the
        // whole cell.
        DrawRecordCell(ARect, field, AState);
    }
    if (FDefaultDrawing && highlight && GridFocused() && !FOptions.Contains(dgRowSelect) &&
        !ComponentState().Contains(csDesigning)) {
        TRect r = ARect;
        DrawFocusRect(c->Handle(), &r);
    }
}

void TwwCustomDBGrid::DrawRecordCell(const TRect& Rect, TField* Field, TGridDrawState State) {
    OnDrawDataCell(this, Rect, Field, State);
}

void TwwCustomDBGrid::DrawTitleCell(Longint ACol, const TRect& R) {
    TCanvas* c = Canvas();
    c->SetFont(FTitleFont.get());
    c->Brush()->SetColor(FTitleColor);
    TField* f = Fields(ColumnOfCol(ACol));
    String text = f ? f->DisplayLabel() : String();
    c->FillRect(R);
    TRect r = R;
    InflateRect(&r, -2, -2);
    UINT align = FTitleAlignment == taRightJustify ? DT_RIGHT
                 : FTitleAlignment == taCenter     ? DT_CENTER
                                                   : DT_LEFT;
    // A title of one line is not wrapped; with more lines it breaks between words.
    UINT lines = FTitleLines > 1 ? DT_WORDBREAK : DT_SINGLELINE;
    // The clear brush keeps the text from painting its own background. It goes back to solid
    // afterwards, since later cells fill with the same brush.
    c->Brush()->SetStyle(bsClear);
    win::DrawText(c->Handle(), text.c_str(), int(text.size()), &r, align | lines | DT_NOPREFIX);
    c->Brush()->SetStyle(bsSolid);
}

void TwwCustomDBGrid::DrawIndicatorCell(Longint ARow, const TRect& R) {
    TCanvas* c = Canvas();
    c->Brush()->SetColor(FTitleColor);
    c->FillRect(R);
    // Other rows get just the background; the mark belongs to the current record.
    if (!FDataLink->Active() || ARow != FCurrent.Y) return;
    TDataSetState state = FDataLink->DataSet()->State();
    c->Brush()->SetColor(FIndicatorColor == icYellow ? clYellow : clBlack);
    auto dot = [c](int x, int y, int w = 1, int h = 1) { c->FillRect({x, y, x + w, y + h}); };
    int cx = (R.left + R.right) / 2, cy = (R.top + R.bottom) / 2;
    if (state == dsEdit) {
        // An I-beam.
        dot(cx - 2, cy - 4, 5, 1);
        dot(cx, cy - 4, 1, 9);
        dot(cx - 2, cy + 4, 5, 1);
    } else if (state == dsInsert) {
        // An asterisk.
        dot(cx - 2, cy, 5, 1);
        dot(cx, cy - 2, 1, 5);
        for (int i = -2; i <= 2; ++i) {
            // The centre is already drawn by the two bars, so the diagonals skip it.
            if (i == 0) continue;
            dot(cx + i, cy + i);
            dot(cx + i, cy - i);
        }
    } else {
        // A triangle pointing at the record.
        for (int i = 0; i < 4; ++i) dot(cx - 2 + i, cy - 3 + i, 1, 7 - 2 * i);
    }
}

// ---- start-up ---------------------------------------------------------------------------------

void InitWwDBGrid() {
    // What the grid stands on is set up on each call, ahead of the guard, which covers just the
    // registration below.
    InitWwTable();
    ControlsInitialization();
    GridsInitialization();
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterClass<TwwCustomDBGrid>();
    // The published FixedCols is FixedDataCols, which leaves the indicator column out of the
    // count.
    RegisterClass<TwwDBGrid>()
        .Component("DataSource", &TwwCustomDBGrid::DataSource, &TwwCustomDBGrid::SetDataSource)
        .SetOf("Options",
               {"dgEditing", "dgAlwaysShowEditor", "dgTitles", "dgIndicator", "dgColumnResize",
                "dgColLines", "dgRowLines", "dgTabs", "dgRowSelect", "dgAlwaysShowSelection",
                "dgConfirmDelete", "dgCancelOnExit"},
               &TwwCustomDBGrid::Options, &TwwCustomDBGrid::SetOptions)
        .Boolean("ReadOnly", &TwwCustomDBGrid::ReadOnly, &TwwCustomDBGrid::SetReadOnly)
        .Object("Selected", &TwwCustomDBGrid::Selected)
        .Color("TitleColor", &TwwCustomDBGrid::TitleColor, &TwwCustomDBGrid::SetTitleColor)
        .Object("TitleFont", &TwwCustomDBGrid::TitleFont)
        .Integer("TitleLines", &TwwCustomDBGrid::TitleLines, &TwwCustomDBGrid::SetTitleLines)
        .Enum("TitleAlignment", {"taLeftJustify", "taRightJustify", "taCenter"},
              &TwwCustomDBGrid::TitleAlignment, &TwwCustomDBGrid::SetTitleAlignment)
        .Enum("IndicatorColor", {"icBlack", "icYellow"}, &TwwCustomDBGrid::IndicatorColor,
              &TwwCustomDBGrid::SetIndicatorColor)
        .Integer("FixedCols", &TwwCustomDBGrid::FixedDataCols, &TwwCustomDBGrid::SetFixedDataCols)
        .Boolean("ShowHorzScrollBar", &TwwCustomDBGrid::ShowHorzScrollBar,
                 &TwwCustomDBGrid::SetShowHorzScrollBar)
        .SetOf("MemoAttributes",
               {"mSizeable", "mWordWrap", "mGridShow", "mViewOnly", "mDisableDialog"},
               &TwwCustomDBGrid::MemoAttributes, &TwwCustomDBGrid::SetMemoAttributes)
        .Boolean("DefaultDrawing", &TCustomGrid::DefaultDrawing, &TCustomGrid::SetDefaultDrawing)
        .Event("OnCalcCellColors", &TwwCustomDBGrid::OnCalcCellColors)
        .Event("OnDrawDataCell", &TwwCustomDBGrid::OnDrawDataCell);
}
