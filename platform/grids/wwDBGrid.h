// wwDBGrid: the grid pack's data-aware grid.
//
//   TwwCustomDBGrid  a TCustomGrid over a dataset: a title row and an indicator column as
//                    fixed cells, one column per visible field, one row per record of the data
//                    link's view (BufferCount = the fully visible data rows); the current row is
//                    the link's active record
//   TwwDBGrid        the published grid
//
// The data link follows every dataset move, whoever makes it: the grid's current row follows
// the link's active record and the rows that change are repainted; a scroll repaints the data
// rows; a state change repaints the indicator; an open, close or layout change runs the layout
// refresh. Painting reads every visible record through the link's ActiveRecord and puts it back
// on every path, so a paint never moves the dataset.
// Costs: a paint reads only the visible records; the vertical scroll bar shows an approximate
// position from the dataset's ends and the link's row (no scan of the table per key press).
#pragma once
#include "platform/db/DB.h"
#include "platform/grids/wwTable.h"
#include "platform/vcl/Grids.h"

#include <vector>

enum TwwDBGridOption {
    dgEditing,
    dgAlwaysShowEditor,
    dgTitles,
    dgIndicator,
    dgColumnResize,
    dgColLines,
    dgRowLines,
    dgTabs,
    dgRowSelect,
    dgAlwaysShowSelection,
    dgConfirmDelete,
    dgCancelOnExit
};
using TwwDBGridOptions = Set<TwwDBGridOption>;

enum TwwIndicatorColor { icBlack, icYellow };
enum TMemoAttribute { mSizeable, mWordWrap, mGridShow, mViewOnly, mDisableDialog };
using TMemoAttributes = Set<TMemoAttribute>;

using TDrawDataCellEvent = Event<TObject*, const TRect&, TField*, TGridDrawState>;
using TCalcCellColorsEvent = Event<TObject*, TField*, TGridDrawState, bool, TFont*, TBrush*>;

class TwwCustomDBGrid;

// The grid's link to its data source: every notice goes to the grid.
class TwwGridDataLink : public TDataLink {
    PLX_CLASS(TwwGridDataLink, TDataLink)
    explicit TwwGridDataLink(TwwCustomDBGrid* Grid) : FGrid(Grid) {}

  protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int Distance) override;
    void EditingChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField* Field) override;
    void UpdateData() override;

  private:
    TwwCustomDBGrid* FGrid;
};

inline constexpr Integer kIndicatorWidth = 11;

class TwwCustomDBGrid : public TCustomGrid {
    PLX_CLASS(TwwCustomDBGrid, TCustomGrid)
    explicit TwwCustomDBGrid(TComponent* AOwner);
    ~TwwCustomDBGrid() override;

    TwwDataSource* DataSource() const;
    // Binds the data link (nil unbinds). A dataset that is not a TwwTable, TwwQuery or TwwQBE
    // is refused with an information box and the grid is left unbound.
    void SetDataSource(TwwDataSource* Value);
    TwwGridDataLink* DataLink() const { return FDataLink.get(); }
    TwwDBGridOptions Options() const { return FOptions; }
    void SetOptions(TwwDBGridOptions Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    TColor TitleColor() const { return FTitleColor; }
    void SetTitleColor(TColor Value);
    TFont* TitleFont() const { return FTitleFont.get(); }
    Integer TitleLines() const { return FTitleLines; }
    void SetTitleLines(Integer Value);
    TAlignment TitleAlignment() const { return FTitleAlignment; }
    void SetTitleAlignment(TAlignment Value);
    TwwIndicatorColor IndicatorColor() const { return FIndicatorColor; }
    void SetIndicatorColor(TwwIndicatorColor Value);
    // The data columns that do not scroll (the indicator column is fixed besides them).
    Integer FixedDataCols() const { return FFixedDataCols; }
    void SetFixedDataCols(Integer Value);
    bool ShowHorzScrollBar() const { return FShowHorzScrollBar; }
    void SetShowHorzScrollBar(bool Value);
    TMemoAttributes MemoAttributes() const { return FMemoAttributes; }
    void SetMemoAttributes(TMemoAttributes Value) { FMemoAttributes = Value; }
    // Stored lines "field TAB width TAB title"; kept, but the columns come from the fields.
    TStrings* Selected() const { return FSelected.get(); }
    void SetSelected(const std::vector<String>& Lines);
    std::vector<String> SelectedLines() const;

    // The columns: the visible fields of the dataset, in field order.
    Integer FieldCount() const { return Integer(FColumns.size()); }
    TField* Fields(int Index) const;
    // The field of the current column (nil without one).
    TField* SelectedField() const;
    // The data column of a grid column, -1 for the indicator column.
    int ColumnOfCol(Longint ACol) const { return int(ACol - FIndicatorOffset); }
    Integer TitleOffset() const { return FTitleOffset; }
    Integer IndicatorOffset() const { return FIndicatorOffset; }
    bool LayoutRunning() const { return FLayoutRunning > 0; }
    // The column rule: a field of DisplayWidth characters takes DisplayWidth x ZeroWidth +
    // kColumnPadding pixels, ZeroWidth being the width of "0" in the grid's Font (0 when it
    // cannot be measured).
    static constexpr int kColumnPadding = 4;
    int ZeroWidth();

    TDrawDataCellEvent OnDrawDataCell;
    TCalcCellColorsEvent OnCalcCellColors;

  protected:
    friend class TwwGridDataLink;
    // The layout refresh: title and indicator offsets, row heights, the columns from the
    // visible fields and their widths, the row count; nothing while loading, without a window
    // or while a refresh runs.
    virtual void LayoutChanged();
    // The row heights: the default row from the grid font, the title row from the title font.
    virtual void ApplyRowHeights();
    // The data-cell step; the base fires OnDrawDataCell.
    virtual void DrawRecordCell(const TRect& Rect, TField* Field, TGridDrawState State);
    // The data link's notices.
    virtual void LinkActive(bool Value);
    virtual void DataChanged();
    virtual void Scroll(int Distance);
    virtual void EditingChanged();
    virtual void RecordChanged(TField* Field);
    virtual void UpdateData();
    // The visible data rows become the data link's BufferCount.
    void UpdateRowCount();
    // The current row follows the link's active record.
    void UpdateActive();
    bool AcquireFocus();
    bool CanEditGrid() const;

    void DrawCell(Longint ACol, Longint ARow, const TRect& ARect, TGridDrawState AState) override;
    bool SelectCell(Longint ACol, Longint ARow) override;
    String GetEditText(Longint ACol, Longint ARow) override;
    void SetEditText(Longint ACol, Longint ARow, const String& Value) override;
    bool CanEditModify() override;
    void EditChanged() override;
    void UpdateScrollRange() override;
    void ScrollBarMessage(int Bar, int Code, int Pos) override;
    void GridKeyDown(Word& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;
    void CreateWnd() override;
    void WMSize(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMExit(TMessage& Message) override;

    void DrawTitleCell(Longint ACol, const TRect& R);
    void DrawIndicatorCell(Longint ARow, const TRect& R);
    // Whether a data cell is drawn highlighted.
    bool Highlighted(TGridDrawState State) const;
    bool Loading() const;

    std::unique_ptr<TwwGridDataLink> FDataLink;
    TwwDBGridOptions FOptions;
    bool FReadOnly = false;
    TColor FTitleColor = clBtnFace;
    std::unique_ptr<TFont> FTitleFont;
    Integer FTitleLines = 1;
    TAlignment FTitleAlignment = taLeftJustify;
    TwwIndicatorColor FIndicatorColor = icBlack;
    bool FShowHorzScrollBar = true;
    TMemoAttributes FMemoAttributes;
    std::unique_ptr<TStringList> FSelected;
    std::vector<TField*> FColumns;
    Integer FTitleOffset = 1, FIndicatorOffset = 1;
    int FLayoutRunning = 0;
    Integer FFixedDataCols = 0;
    bool FInColExit = false;

  private:
    void titleFontChanged(TObject*);
    void updateScrollBars();
    bool FUpdatingScroll = false;
    void mapOptions();
};

class TwwDBGrid : public TwwCustomDBGrid {
    PLX_CLASS(TwwDBGrid, TwwCustomDBGrid)
    explicit TwwDBGrid(TComponent* AOwner) : TwwCustomDBGrid(AOwner) {}
};

// The unit's start-up: registers the grid classes and their published properties.
void InitWwDBGrid();
