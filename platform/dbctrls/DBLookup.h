// DBLookup: the data-aware lookup controls.
//
//   TDBLookupCombo  an edit that keeps a key in its field and shows the text of the lookup
//                   record with that key; a drop-down button (a child window of a system
//                   class, no control's own) and a drop-down list of the lookup records
//   TDBLookupList   a grid of the lookup records in the order of the lookup table's current
//                   index, the record with the field's key highlighted
//
// Both controls keep a key in the field named DataField of DataSource's dataset; the lookup
// table is the TTable of LookupSource, LookupField names its key field and LookupDisplay its
// shown fields (semicolon-separated; the combo's text shows the first). What a control shows
// belongs to its own key: the lookup runs when the field's value, the lookup source or the
// lookup properties change, and when the user scrolls a list, never because the lookup table
// moved (the grid's record images move it at every paint). Each lookup reads the lookup table
// and puts it back on the record where it stood.
// Costs: every lookup is one key search on the lookup table's current index and reads at most
// a page of records; nothing scans the table, so a lookup costs the same on a million rows as
// on fifty. A key already on the list's page is highlighted without reading the table.
#pragma once
#include "platform/db/DB.h"
#include "platform/db/DBTables.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <optional>
#include <vector>

enum TDBLookupListOption { loColLines, loRowLines, loTitles };
using TDBLookupListOptions = Set<TDBLookupListOption>;

// One record of the lookup table as a lookup control shows it.
struct TLookupRow {
    String Key;                   // the string value of the lookup key field
    std::vector<String> Displays; // the display text of each LookupDisplay field
    TBookmarkData Mark;           // where the record stands in the lookup table
};

// The lookup binding both controls share: the control's own field, the lookup source and the
// names of the lookup fields, and the reads of the lookup table.
class TLookupBinding {
  public:
    // FieldLink is the control's own (a TFieldBinding's), not the binding's.
    explicit TLookupBinding(TFieldDataLink* FieldLink);
    ~TLookupBinding();

    TFieldDataLink* FieldLink() const { return FFieldLink; }
    TDataLink* LookupLink() const { return FLookupLink.get(); }
    TField* Field() const { return FFieldLink->Field(); }
    // The lookup table: LookupSource's dataset when it is an open TTable, else nil.
    TTable* LookupTable() const;
    String LookupDisplay;
    String LookupField;
    // The names of LookupDisplay (LookupField alone when it is empty).
    std::vector<String> DisplayNames() const;
    // The key of the active record: the field's string value ('' without a field).
    String FieldKey() const;
    // The field accepts a choice: a link that is not read-only, a field that can be modified
    // and a dataset in edit state (entered when allowed).
    bool BeginChoice();
    // A key chosen by the user: pending in the control (the link marked modified) until the
    // dataset asks for it (WritePending, the link's OnUpdateData) or the control is left.
    void Choose(const String& Key);
    void WritePending();
    // Leaving the control writes a pending choice; a key the field refuses keeps the focus.
    void UpdateOnExit(TWinControl* Control);

    // Reads the record with Key (a key search on the current index). Nothing when the table is
    // missing, not browsing, the key empty or not found.
    std::optional<TLookupRow> FindRow(const String& Key);
    // Reads up to Count records from the one a move of Offset records from From stands on
    // (From nil: the first record; Offset counted from there); the rows come back in index
    // order with the page drawn back from the end when the table ends first. AtFirst/AtLast
    // tell whether the page holds the table's first/last record.
    std::vector<TLookupRow> ReadPage(const TBookmarkData* From, Longint Offset, int Count,
                                     bool& AtFirst, bool& AtLast);
    // Reads the page that shows Key (its record at Row of the page when the table allows).
    std::vector<TLookupRow> ReadPageAt(const String& Key, int Row, int Count, bool& AtFirst,
                                       bool& AtLast, bool& Found);
    // The first and the last page.
    std::vector<TLookupRow> ReadEnd(bool Last, int Count, bool& AtFirst, bool& AtLast);

  private:
    TLookupRow RowOf(TTable* T) const;
    String FPending;
    TFieldDataLink* FFieldLink;
    std::unique_ptr<TDataLink> FLookupLink;
};

// The properties both lookup controls publish: the field binding of every data-aware control
// (DataSource, DataField, ReadOnly) and the lookup properties. A write of a lookup property
// calls LookupChanged, after which the control shows its key again.
class TLookupControl : public TFieldBinding {
  public:
    TDataSource* LookupSource() const { return FLookup->LookupLink()->DataSource(); }
    void SetLookupSource(TDataSource* Value);
    const String& LookupDisplay() const { return FLookup->LookupDisplay; }
    void SetLookupDisplay(const String& Value);
    const String& LookupField() const { return FLookup->LookupField; }
    void SetLookupField(const String& Value);

  protected:
    explicit TLookupControl(TComponent* Control)
        : TFieldBinding(Control), FLookup(std::make_unique<TLookupBinding>(FDataLink.get())) {}
    virtual ~TLookupControl() = default;
    virtual void LookupChanged() = 0;
    std::unique_ptr<TLookupBinding> FLookup;
};

// ---- TDBLookupList ----------------------------------------------------------------------------

class TDBLookupList : public TCustomGrid, public TLookupControl {
    PLX_CLASS(TDBLookupList, TCustomGrid)
    explicit TDBLookupList(TComponent* AOwner);
    ~TDBLookupList() override;

    TDBLookupListOptions Options() const { return FListOptions; }
    void SetOptions(TDBLookupListOptions Value);

    // The key the list highlights (the field's string value) and the shown text of its
    // record ('' when it is not on the page).
    const String& Value() const { return FValue; }
    String DisplayValue() const;
    // The page of lookup records shown, top to bottom, and the highlighted one (-1: none).
    const std::vector<TLookupRow>& Rows() const { return FRows; }
    int SelectedRow() const { return FSelected; }
    // Rows of records that fit in the rows' rectangle.
    int PageRows() const;
    // Where the rows stand in the client area: inside the border the list draws itself, or
    // the whole client area when the window system draws the border.
    TRect RowsRect() const;

  protected:
    friend class TDBLookupCombo;
    // Moves the highlight to the record Distance rows from it (or to either end) and, unless
    // it is a drop-down list, writes its key.
    void MoveSelection(Longint Distance);
    void MoveToEnd(bool Last);
    void ScrollPage(Longint Distance);
    // The user chose row R of the page.
    virtual void RowChosen(int R);
    // Reads the page again for the current key.
    void Refresh();
    void ShowKey(const String& Key);
    void FieldChanged(TObject*);
    void UpdateData(TObject*);
    void LookupActiveChanged(TObject*);
    void LayoutRows();
    void SetRows(std::vector<TLookupRow> Rows, bool AtFirst, bool AtLast);
    void UpdateSelected();

    void DrawCell(Longint ACol, Longint ARow, const TRect& ARect, TGridDrawState AState) override;
    void GridKeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void CMExit(TMessage& Message) override;
    void UpdateScrollRange() override;
    void ScrollBarMessage(int Bar, int Code, int Pos) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMSize(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMCtl3DChanged(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    // Whether the list draws its single border itself, inside its client area.
    bool DrawsOwnBorder() const;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void Loaded() override;
    // The border, then the grid's cells moved into RowsRect.
    void Paint() override;
    // The row under a client Y; -1 for none.
    int RowAt(int Y) const;
    // With Ctl3D the sunken ring around the list, drawn on the parent as an edit's is.
    bool HasOutsideFrame() const override { return FCtl3D; }
    void PaintOutsideFrame(win::HDC ParentDC) override;

    void LookupChanged() override;

    TDBLookupListOptions FListOptions;
    int FTextOffset = 2; // of the item texts below their row's top (LayoutRows)
    // A drop-down list moves its highlight without writing the key.
    bool FPopup = false;
    String FValue;
    std::vector<TLookupRow> FRows;
    int FSelected = -1;
    bool FAtFirst = true, FAtLast = true;
};

// ---- TDBLookupCombo ---------------------------------------------------------------------------

class TDBLookupCombo : public TCustomEdit, public TLookupControl {
    PLX_CLASS(TDBLookupCombo, TCustomEdit)
    using TFieldBinding::ReadOnly;
    using TFieldBinding::SetReadOnly;
    explicit TDBLookupCombo(TComponent* AOwner);
    ~TDBLookupCombo() override;

    TDBLookupListOptions Options() const { return FListOptions; }
    void SetOptions(TDBLookupListOptions Value) { FListOptions = Value; }
    Integer DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(Integer Value) { FDropDownCount = Value < 1 ? Integer(1) : Value; }
    // 0: as wide as the combo.
    Integer DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(Integer Value) { FDropDownWidth = Value < 0 ? Integer(0) : Value; }

    // The key (the field's string value) and the text shown for it.
    const String& Value() const { return FValue; }
    String DisplayValue() const { return Text(); }
    // The drop-down button's window (0 before the combo's window exists).
    win::HWND ButtonHandle() const { return FButton; }
    int ButtonWidth() const;
    bool DroppedDown() const { return FList != nullptr; }
    void DropDown();
    // Closes the list; Accept writes the key of its highlighted record.
    void CloseUp(bool Accept);
    TDBLookupList* ListWindow() const { return FList; }

    TNotifyEvent OnDropDown;

  protected:
    friend class TLookupComboList;
    void ShowKey();
    void ShowText(const String& Text);
    void SelectText();
    void FieldChanged(TObject*);
    void UpdateData(TObject*);
    void LookupActiveChanged(TObject*);
    // The button's window procedure calls these.
    static win::LRESULT ButtonProc(win::HWND Wnd, win::UINT Msg, win::WPARAM WParam,
                                   win::LPARAM LParam);
    void PaintButton(win::HDC DC);
    TRect ButtonRect() const;
    void PlaceButton();
    // Chooses the record Distance rows from the shown one (the list closed).
    void StepRecord(Longint Distance);

    bool Editable() const override { return false; }
    bool ShowsCaret() const override { return false; }
    TRect EditRect() override;
    TPoint TextOrigin() override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void PaintTo(TCanvas* Canvas) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void WMSize(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;
    void CMExit(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void Loaded() override;

    void LookupChanged() override;

    TDBLookupListOptions FListOptions;
    Integer FDropDownCount = 8;
    Integer FDropDownWidth = 0;
    String FValue;
    // The field whose key FValue shows (a search runs again only for another key or field).
    TField* FShownField = nullptr;
    bool FShown = false;
    win::HWND FButton = 0;
    TDBLookupList* FList = nullptr;
    std::unique_ptr<TDBLookupList> FClosedList;
};

// Registers the unit's classes (once) and what they stand on.
void InitDBLookup();
