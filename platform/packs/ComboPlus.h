// ComboPlus: the combo pack's combo boxes.
//
//   TColumnDropList     the drop-down list of the pack's combos (and the grid pack's lookup
//                       combo): rows of cells in columns, an optional title row, a child of the
//                       form above its other children with the mouse captured while it is open
//   TPlusTextPart       the text part's edit formatting rectangle both Plus controls keep
//   TComboBoxPlus       a combo box whose list is ColCount x RowCount cells; with LookupActive
//                       the text part shows column 1 of the row whose column 0 holds the value
//   TDBComboBoxPlus     a TComboBoxPlus over a field: the value is the field's string value,
//                       choosing a row writes its column 0
//   TDBLookupComboPlus  an edit that keeps a key in its field and shows the LookupDisplay text
//                       of the lookup record whose LookupField holds it; its list is ordered by
//                       LookupIndex on a cursor of its own, the lookup table's index untouched
//
// Both Plus controls draw themselves by the rules of their record images: DrawEditFrame with
// their BorderStyle, the text at the left and top of their formatting rectangle (EM_GETRECT),
// and DrawComboButton with the scroll-bar width. Their lists take the keys while open (Up,
// Down, PgUp, PgDn, Home, End, Enter, Escape); closed, Alt+Down, Alt+Up, F4 or the button open
// them and plain Up and Down are left to the form.
#pragma once
#include "platform/db/DBTables.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/dbctrls/DBLookup.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <memory>
#include <vector>

// csDropDown takes free text; csIncSearch takes none: typed characters choose the first row
// whose shown text begins with them (case ignored), Backspace shortens the search.
enum TComboPlusStyle { csPlusDropDown, csIncSearch };

// ---- TColumnDropList ----------------------------------------------------------------------------

class TColumnDropList : public TStdControl {
    PLX_CLASS(TColumnDropList, TStdControl)
    // Owner is the control the list drops from; Closed is called with the chosen row, or -1
    // when the list closes without a choice.
    TColumnDropList(TWinControl* Owner, std::function<void(int)> Closed);

    // The cells, row by row; a missing cell is empty. ColWidths in pixels (the last column
    // takes the rest of the width); Titles empty: no title row.
    std::vector<std::vector<String>> Rows;
    std::vector<int> ColWidths;
    std::vector<String> Titles;
    TColor TitleColor = clBtnFace;

    int ItemIndex() const { return FItemIndex; }
    // Selects row I (clamped), scrolling it into view.
    void SetItemIndex(int I);
    int TopRow() const { return FTop; }
    int RowHeight() const;
    int PageRows() const;
    // Opens the list under Owner's left edge, Width wide and at most MaxRows rows long.
    void Open(int Width, int MaxRows);
    // The keys of an open list; true when the key was the list's.
    bool HandleKey(Word Key);

  protected:
    void CreateParams(TCreateParams& Params) override;
    void PaintTo(TCanvas* Canvas) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    int RowAt(int Y) const;
    void Close(int Choice);

  private:
    TWinControl* FOwnerControl;
    std::function<void(int)> FClosed;
    int FItemIndex = -1;
    int FTop = 0;
};

// Frees a closed drop-down list once the messages in hand are done (posted to its owner).
inline constexpr win::UINT CM_FREEDROPLIST = CM_BASE + 0xF2;

// The drop-down list as a combo holds it: the open list (nil while closed) and the one closed
// last, which may still be inside its own handler and goes at the owner's CM_FREEDROPLIST (or
// with the slot).
class TDropListSlot {
  public:
    TDropListSlot() = default;
    ~TDropListSlot();
    TDropListSlot(const TDropListSlot&) = delete;
    TDropListSlot& operator=(const TDropListSlot&) = delete;
    TColumnDropList* List() const { return FList; }
    explicit operator bool() const { return FList != nullptr; }
    void Open(TColumnDropList* List) { FList = List; }
    // Closes the list (capture released, window hidden) and posts its freeing to Owner.
    void Release(TWinControl* Owner);
    // F4, Alt+Down and Alt+Up open the list (DropDown) or close it on its highlighted row
    // (CloseUp); an open list takes its keys. True when the key was taken.
    bool ComboKey(Word Key, TShiftState Shift, const std::function<void()>& DropDown,
                  const std::function<void(int)>& CloseUp);
    // Answers CM_FREEDROPLIST, and while the list is open takes its keys' WM_KEYDOWN before the
    // form's key preview sees them, as a list holding the focus would; false for other
    // messages.
    bool Dispatch(TMessage& Message, const std::function<void()>& DropDown,
                  const std::function<void(int)>& CloseUp);

  private:
    TColumnDropList* FList = nullptr;
    std::unique_ptr<TColumnDropList> FClosed;
};

// Reads up to Max records of DataSet from its first, in its current order: each row the display
// texts of Fields (a missing field shows empty), Keys the string value of KeyField. The dataset
// is back on its record afterwards, its controls quiet meanwhile.
void ReadListRows(TDataSet* DataSet, const std::vector<String>& Fields, const String& KeyField,
                  int Max, std::vector<std::vector<String>>& Rows, std::vector<String>& Keys);
// The most records a drop-down list over a table reads.
inline constexpr int kMaxListRecords = 500;

// ---- The text part
// -------------------------------------------------------------------------------

// The edit formatting rectangle of a Plus control's text part: inside the border, less the
// text margin (1 on the new look, else ComputeTextMargin - 1), and left of the button; 0 and
// 0 for its left and top with bsNone or without a window. Refreshed at every WM_SIZE and font
// change, answered to EM_GETRECT.
class TPlusTextPart {
  public:
    void Refresh(TCustomEdit* Control, bool ShowSpeedButton);
    const TRect& Rect() const { return FRect; }
    int LeftOffset() const { return FRect.left; }
    int TopOffset() const { return FRect.top; }
    // Answers EM_GETRECT (LParam: a RECT to fill); false for other messages.
    bool Answer(TMessage& Message) const;

  private:
    TRect FRect{0, 0, 0, 0};
};

// The button width of both Plus controls, their images' FVScrollWidth.
int PlusButtonWidth();
// The Plus controls' picture by their images' rules: DrawEditFrame(BorderStyle) on the client
// area, the text part filled and its text drawn by Control's PaintText, and with a button
// DrawComboButton on the client area shrunk by 1 with the control colour as its outline.
void PaintPlusControl(TCanvas* Canvas, TCustomEdit* Control, bool ShowSpeedButton,
                      const std::function<void(TCanvas*)>& PaintText);
// The area of a Plus control that opens its list: the button part.
TRect PlusButtonRect(TCustomEdit* Control);
// The text rectangle of a Plus control's picture (client coordinates).
TRect PlusTextRect(TCustomEdit* Control, bool ShowSpeedButton);

// ---- TComboBoxPlus ----------------------------------------------------------------------------

class TComboBoxPlus : public TCustomComboBox {
    PLX_CLASS(TComboBoxPlus, TCustomComboBox)
    explicit TComboBoxPlus(TComponent* AOwner);

    // The list: ColCount x RowCount cells; a cell outside it reads as an empty text.
    Longint ColCount() const { return FColCount; }
    void SetColCount(Longint Value);
    Longint RowCount() const { return Longint(FCells.size()); }
    void SetRowCount(Longint Value);
    String Cell(Longint Col, Longint Row) const;
    void SetCell(Longint Col, Longint Row, const String& Value);
    // Empties every cell; no row is in use.
    void ClearRows();
    // Fills the first unused row with Values (as many as ColCount takes), adding a row when
    // none is left.
    void AddRow(const std::vector<String>& Values);
    // Drops the unused rows at the end and sizes each column to its widest text.
    void FitList();
    Longint RowsInUse() const { return FUsed; }
    int ColWidth(Longint Col) const;

    bool ShowSpeedButton() const { return FShowSpeedButton; }
    void SetShowSpeedButton(bool Value);
    // A new border remakes the formatting rectangle, as the new window of a changed edit style
    // would.
    void SetBorderStyle(TBorderStyle Value);
    bool LookupActive() const { return FLookupActive; }
    void SetLookupActive(bool Value);
    TColor ListColor() const { return FListColor; }
    void SetListColor(TColor Value) { FListColor = Value; }
    TFont* ListFont() const { return FListFont.get(); }
    void SetListFont(TFont* Value) { FListFont->Assign(Value); }
    bool ListDefaultDrawing() const { return FListDefaultDrawing; }
    void SetListDefaultDrawing(bool Value) { FListDefaultDrawing = Value; }
    TColor TitleColor() const { return FTitleColor; }
    void SetTitleColor(TColor Value) { FTitleColor = Value; }
    TComboPlusStyle Style() const { return FPlusStyle; }
    void SetStyle(TComboPlusStyle Value);

    // The value the text part stands for (the field's value for the data-aware combo) and the
    // text shown for it: with LookupActive column 1 of the first row whose column 0 equals the
    // value exactly, else the value.
    const String& Value() const { return FValue; }
    void SetValue(const String& Value);
    String DisplayFor(const String& Value) const;
    // The row whose column 0 equals the value exactly (-1: none).
    Longint RowOfValue(const String& Value) const;

    const TPlusTextPart& TextPart() const { return FTextPart; }
    bool PlusDroppedDown() const { return bool(FDropList); }
    void DropDown();
    void CloseUp(int Row);
    TColumnDropList* DropList() const { return FDropList.List(); }

  protected:
    // A row was chosen from the list or by the search: Value := its column 0.
    virtual void RowChosen(Longint Row);
    // Whether the value may change now (the data-aware combo enters edit state).
    virtual bool CanChoose() { return true; }
    bool Editable() const override { return FPlusStyle != csIncSearch && !FReadOnly; }
    TPoint TextOrigin() override;
    TRect EditRect() override;
    void CreateParams(TCreateParams& Params) override;
    void PaintTo(TCanvas* Canvas) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void WMSize(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void CreateWnd() override;
    void Change() override;
    bool ShowsCaret() const override { return Editable(); }
    // Shows Value's display text in the text part.
    void ShowValue();

    std::vector<std::vector<String>> FCells;
    Longint FColCount = 1;
    Longint FUsed = 0;
    std::vector<int> FColWidths;
    bool FShowSpeedButton = true;
    bool FLookupActive = false;
    TColor FListColor = clWindow;
    std::unique_ptr<TFont> FListFont;
    bool FListDefaultDrawing = true;
    TColor FTitleColor = clBtnFace;
    TComboPlusStyle FPlusStyle = csPlusDropDown;
    String FValue;
    String FSearch;
    TPlusTextPart FTextPart;
    TDropListSlot FDropList;
};

// ---- TDBComboBoxPlus
// ------------------------------------------------------------------------------

class TDBComboBoxPlus : public TComboBoxPlus, public TFieldBinding {
    PLX_CLASS(TDBComboBoxPlus, TComboBoxPlus)
    using TFieldBinding::ReadOnly;
    using TFieldBinding::SetReadOnly;
    explicit TDBComboBoxPlus(TComponent* AOwner);
    ~TDBComboBoxPlus() override;

  protected:
    void RowChosen(Longint Row) override;
    bool CanChoose() override;
    bool Editable() const override;
    void KeyPress(char& Key) override;
    void Change() override;
    void CMExit(TMessage& Message) override;

  private:
    void DataChange(TObject*);
    void UpdateData(TObject*);
    bool FShowing = false;
};

// ---- TDBLookupComboPlus
// ---------------------------------------------------------------------------

class TDBLookupComboPlus : public TCustomEdit, public TLookupControl {
    PLX_CLASS(TDBLookupComboPlus, TCustomEdit)
    using TFieldBinding::ReadOnly;
    using TFieldBinding::SetReadOnly;
    explicit TDBLookupComboPlus(TComponent* AOwner);
    ~TDBLookupComboPlus() override;

    // The index the list is ordered by (the lookup table's own index is not changed).
    const String& LookupIndex() const { return FLookupIndex; }
    void SetLookupIndex(const String& Value);
    TColor ListColor() const { return FListColor; }
    void SetListColor(TColor Value) { FListColor = Value; }
    TFont* ListFont() const { return FListFont.get(); }
    void SetListFont(TFont* Value) { FListFont->Assign(Value); }
    TCursor ListCursor() const { return FListCursor; }
    void SetListCursor(TCursor Value) { FListCursor = Value; }
    TCursor ButtonCursor() const { return FButtonCursor; }
    void SetButtonCursor(TCursor Value) { FButtonCursor = Value; }
    TComboPlusStyle Style() const { return FPlusStyle; }
    void SetStyle(TComboPlusStyle Value) { FPlusStyle = Value; }
    bool ShowSpeedButton() const { return FShowSpeedButton; }
    void SetShowSpeedButton(bool Value);
    void SetBorderStyle(TBorderStyle Value);

    // The key (the field's string value) and the text shown for it.
    const String& Value() const { return FValue; }
    const TPlusTextPart& TextPart() const { return FTextPart; }
    bool DroppedDown() const { return bool(FDropList); }
    void DropDown();
    void CloseUp(int Row);
    TColumnDropList* DropList() const { return FDropList.List(); }
    // The keys of the list's rows while it is open.
    const std::vector<String>& ListKeys() const { return FListKeys; }

  protected:
    void LookupChanged() override;
    void ShowKey();
    void Choose(const String& Key, const String& Text);
    // The rows of the list (and FListKeys): up to Count lookup records from the first in
    // LookupIndex order, read on the list's own cursor.
    std::vector<std::vector<String>> ReadList(int Count);
    // The cursor of the list: a table of LookupSource's table on LookupIndex (made on demand,
    // remade when the lookup table changes).
    TTable* ListTable();
    bool Editable() const override { return false; }
    TPoint TextOrigin() override;
    TRect EditRect() override;
    void CreateParams(TCreateParams& Params) override;
    void PaintTo(TCanvas* Canvas) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void WMSize(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMExit(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void CreateWnd() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

  private:
    void FieldChanged(TObject*);
    void UpdateData(TObject*);
    String FLookupIndex;
    TColor FListColor = clWindow;
    std::unique_ptr<TFont> FListFont;
    TCursor FListCursor = crDefault;
    TCursor FButtonCursor = crDefault;
    TComboPlusStyle FPlusStyle = csPlusDropDown;
    bool FShowSpeedButton = true;
    String FValue;
    String FSearch;
    TPlusTextPart FTextPart;
    std::unique_ptr<TTable> FListTable;
    std::vector<String> FListKeys;
    TDropListSlot FDropList;
};

// Registers the unit's classes (once) and what they stand on.
void InitComboPlus();
