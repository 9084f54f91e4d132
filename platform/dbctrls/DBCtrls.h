// DBCtrls: the data-aware controls.
//
//   TDBEdit        an edit              TDBListBox     a list box
//   TDBText        a label              TDBComboBox    a combo box
//   TDBMemo        a memo               TDBCheckBox    a check box
//   TDBImage       a picture box        TDBRadioGroup  a group of radio buttons
//   TDBNavigator   buttons that move and edit a dataset
//   LoadBitmapFromField  the picture of a graphic field as a TBitmap
//
// Each control owns a TFieldDataLink to its DataSource and DataField and shows the field of the
// current record; it follows every move and change of the dataset, whoever makes it. Typing or
// choosing puts the dataset into edit state (when it can be modified) and marks the link
// modified; the control writes its value into the field in the link's OnUpdateData, which the
// dataset asks for before it posts or moves, and when the control loses the focus. Escape
// restores the field's value. Without an active source or with a DataField that names no field
// a control shows nothing and takes no input.
//
// TDBRadioGroup stands beside TGroupBox (not below it), so that a class test for a group box
// does not take a radio group; its buttons are TGroupButtons, radio buttons it makes and owns.
// TDBNavigator is no panel: a panel gets a record image, a navigator none.
#pragma once
#include "platform/db/DB.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <vector>

// Loads the picture of a graphic field (its bitmap data, the 8-byte header dropped) into Bitmap.
// Data that is no readable bitmap raises EInvalidGraphic saying why and leaves Bitmap as it
// was; a null field leaves it empty.
void LoadBitmapFromField(TGraphicField* Field, TBitmap* Bitmap);

// The field binding of every data-aware control of this unit: the control's field link, and
// the DataSource, DataField, Field and ReadOnly properties that read and write it (ReadOnly is
// the link's: the control takes no typing and no choice while it is set).
class TFieldBinding {
  public:
    TDataSource* DataSource() const { return FDataLink->DataSource(); }
    void SetDataSource(TDataSource* Value) { FDataLink->SetDataSource(Value); }
    const String& DataField() const { return FDataLink->FieldName(); }
    void SetDataField(const String& Value) { FDataLink->SetFieldName(Value); }
    TField* Field() const { return FDataLink->Field(); }
    bool ReadOnly() const { return FDataLink->ReadOnly(); }
    void SetReadOnly(bool Value) { FDataLink->SetReadOnly(Value); }
    TFieldDataLink* DataLink() const { return FDataLink.get(); }

  protected:
    explicit TFieldBinding(TComponent* Control);
    ~TFieldBinding();
    TFieldBinding(const TFieldBinding&) = delete;
    TFieldBinding& operator=(const TFieldBinding&) = delete;
    std::unique_ptr<TFieldDataLink> FDataLink;
};

// ---- TDBEdit ------------------------------------------------------------------------------------

class TDBEdit : public TCustomEdit, public TFieldBinding {
    PLX_CLASS(TDBEdit, TCustomEdit)
    using TFieldBinding::ReadOnly;
    using TFieldBinding::SetReadOnly;
    explicit TDBEdit(TComponent* AOwner);
    ~TDBEdit() override;

  protected:
    bool Editable() const override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void Change() override;
    void CMExit(TMessage& Message) override;
    void PaintTo(TCanvas* Canvas) override;
    TPoint TextOrigin() override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;

  private:
    struct FieldSizeLimit;
    void DataChange(TObject*);
    void EditingChange(TObject*);
    void UpdateData(TObject*);
    // The field's alignment while unfocused (the edit's text is placed by it), else left.
    TAlignment TextAlignment();
    bool FFocused = false;
    bool FSettingText = false;
    TEditState FLeftState; // the text, caret and selection as the focus left
};

// ---- TDBText ------------------------------------------------------------------------------------

class TDBText : public TCustomLabel, public TFieldBinding {
    PLX_CLASS(TDBText, TCustomLabel)
    explicit TDBText(TComponent* AOwner);
    ~TDBText() override;

  protected:
  private:
    void DataChange(TObject*);
};

// ---- TDBMemo ------------------------------------------------------------------------------------

class TDBMemo : public TCustomMemo, public TFieldBinding {
    PLX_CLASS(TDBMemo, TCustomMemo)
    using TFieldBinding::ReadOnly;
    using TFieldBinding::SetReadOnly;
    explicit TDBMemo(TComponent* AOwner);
    ~TDBMemo() override;

    // Off: the memo shows "(" + DisplayLabel + ")" until a double-click or Enter loads the
    // text. A change shows at the next record.
    bool AutoDisplay() const { return FAutoDisplay; }
    void SetAutoDisplay(bool Value);
    // Whether the field's text is shown (not the placeholder).
    bool MemoLoaded() const { return FMemoLoaded; }
    // Reads the field's text into the memo.
    void LoadMemo();

  protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void DblClick() override;
    void CMExit(TMessage& Message) override;

  private:
    void DataChange(TObject*);
    void EditingChange(TObject*);
    void UpdateData(TObject*);
    void ShowText(const String& S);
    bool CanType();
    bool FAutoDisplay = true;
    bool FMemoLoaded = false;
    bool FSettingText = false;
};

// ---- TDBImage -----------------------------------------------------------------------------------

class TDBImage : public TCustomControl, public TFieldBinding {
    PLX_CLASS(TDBImage, TCustomControl)
    explicit TDBImage(TComponent* AOwner);
    ~TDBImage() override;

    // Off: "(" + DisplayLabel + ")" centred until a double-click or Enter loads the picture.
    bool AutoDisplay() const { return FAutoDisplay; }
    void SetAutoDisplay(bool Value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    bool Center() const { return FCenter; }
    void SetCenter(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    // The picture shown (empty when none is loaded or it could not be read).
    TBitmap* Picture() const { return FPicture.get(); }
    bool PictureLoaded() const { return FPictureLoaded; }
    void LoadPicture();

  protected:
    void Paint() override;
    void CreateParams(TCreateParams& Params) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void DblClick() override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void CMCtl3DChanged(TMessage& Message) override;
    bool HasOutsideFrame() const override { return FCtl3D; }
    void PaintOutsideFrame(win::HDC ParentDC) override;

  private:
    void DataChange(TObject*);
    void Changed();
    std::unique_ptr<TBitmap> FPicture;
    bool FAutoDisplay = true;
    bool FStretch = false;
    bool FCenter = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FPictureLoaded = false;
};

// ---- TDBListBox ---------------------------------------------------------------------------------

class TDBListBox : public TCustomListBox, public TFieldBinding {
    PLX_CLASS(TDBListBox, TCustomListBox)
    explicit TDBListBox(TComponent* AOwner);
    ~TDBListBox() override;

  protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void CMExit(TMessage& Message) override;

  private:
    void DataChange(TObject*);
    void UpdateData(TObject*);
    // Selects the item equal to the field's string value (none when none is).
    void ShowValue();
    // The user changed the selection: puts the dataset into edit state and marks the link.
    void Chosen(Integer Before);
    bool CanChoose();
};

// ---- TDBComboBox --------------------------------------------------------------------------------

class TDBComboBox : public TCustomComboBox, public TFieldBinding {
    PLX_CLASS(TDBComboBox, TCustomComboBox)
    using TFieldBinding::ReadOnly;
    using TFieldBinding::SetReadOnly;
    explicit TDBComboBox(TComponent* AOwner);
    ~TDBComboBox() override;

  protected:
    bool Editable() const override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void Click() override;
    void Change() override;
    void CMExit(TMessage& Message) override;

  private:
    void DataChange(TObject*);
    void UpdateData(TObject*);
    void ShowValue();
    bool CanChoose();
    bool FSettingText = false;
};

// ---- TDBCheckBox --------------------------------------------------------------------------------

class TDBCheckBox : public TCheckBox, public TFieldBinding {
    PLX_CLASS(TDBCheckBox, TCheckBox)
    explicit TDBCheckBox(TComponent* AOwner);
    ~TDBCheckBox() override;

    const String& ValueChecked() const { return FValueCheck; }
    void SetValueChecked(const String& Value);
    const String& ValueUnchecked() const { return FValueUncheck; }
    void SetValueUnchecked(const String& Value);
    // The state a field's string value gives: checked, unchecked, or grey for a null value and
    // one that matches neither (whole strings, letters a to z folded).
    TCheckBoxState StateOf(const String& Value, bool IsNull) const;

  protected:
    void Click() override;
    void CMExit(TMessage& Message) override;

  private:
    void DataChange(TObject*);
    void UpdateData(TObject*);
    bool CanToggle();
    String FValueCheck = "True";
    String FValueUncheck = "False";
    bool FShowing = false; // the state is being set from the field
};

// ---- TDBRadioGroup ------------------------------------------------------------------------------

class TDBRadioGroup;

// A radio button of a radio group: made and freed by the group, one per item.
class TGroupButton : public TRadioButton {
    PLX_CLASS(TGroupButton, TRadioButton)
    TGroupButton(TDBRadioGroup* Group, int Index);
    TDBRadioGroup* Group() const { return FGroup; }

  protected:
    void Click() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

  private:
    TDBRadioGroup* FGroup;
    int FIndex;
};

class TDBRadioGroup : public TCustomControl, public TFieldBinding {
    PLX_CLASS(TDBRadioGroup, TCustomControl)
    explicit TDBRadioGroup(TComponent* AOwner);
    ~TDBRadioGroup() override;

    // One button per item; Values[k], when it exists and is not empty, is the value of item k.
    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    TStrings* Values() const { return FValues.get(); }
    void SetValues(TStrings* Value) { FValues->Assign(Value); }
    // The checked button, -1 for none.
    Integer ItemIndex() const { return FItemIndex; }
    void SetItemIndex(Integer Value);
    // The value item k stands for.
    String ItemValue(int Index) const;
    // The item a field's string value checks: the first whose value equals it (letters a to z
    // folded), -1 for a null value and for none.
    int IndexOfValue(const String& Value, bool IsNull) const;
    TGroupButton* Buttons(int Index) const { return FButtons[size_t(Index)]; }

    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

    TNotifyEvent OnChange;

  protected:
    friend class TGroupButton;
    void Paint() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMExit(TMessage& Message) override;
    void WMEraseBkgnd(TMessage& Message) override;
    void Loaded() override;
    // A button was chosen by the user.
    void ButtonChosen(int Index);
    bool CanChoose();

  private:
    void DataChange(TObject*);
    void UpdateData(TObject*);
    void ItemsChange(TObject*);
    void UpdateButtons();
    void UpdateTabStops();
    void ArrangeButtons();
    void ShowValue();
    std::unique_ptr<TStringList> FItems;
    std::unique_ptr<TStringList> FValues;
    std::vector<TGroupButton*> FButtons;
    Integer FItemIndex = -1;
    bool FUpdating = false;
};

// ---- TDBNavigator -------------------------------------------------------------------------------

enum TNavigateBtn {
    nbFirst,
    nbPrior,
    nbNext,
    nbLast,
    nbInsert,
    nbDelete,
    nbEdit,
    nbPost,
    nbCancel,
    nbRefresh
};
using TButtonSet = Set<TNavigateBtn>;
using ENavClick = Event<TObject*, TNavigateBtn>;

class TDBNavigator : public TCustomControl {
    PLX_CLASS(TDBNavigator, TCustomControl)
    explicit TDBNavigator(TComponent* AOwner);
    ~TDBNavigator() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    TButtonSet VisibleButtons() const { return FVisibleButtons; }
    void SetVisibleButtons(TButtonSet Value);
    // True: Delete asks "Delete record?" with OK and Cancel; only OK deletes.
    bool ConfirmDelete() const { return FConfirmDelete; }
    void SetConfirmDelete(bool Value) { FConfirmDelete = Value; }
    // Whether a button's action can apply now (a disabled button does nothing).
    bool ButtonEnabled(TNavigateBtn Button) const;
    // The button's rectangle in client coordinates (empty for a hidden button).
    TRect ButtonRect(TNavigateBtn Button) const;
    // Does what the button does, as a click on it would.
    void BtnClick(TNavigateBtn Button);

    ENavClick OnClick;

  protected:
    friend class TNavDataLink;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void CMEnabledChanged(TMessage& Message) override;
    // The dataset's state or position changed: the buttons' enabled states are read again.
    void DataChanged();

  private:
    int ButtonAt(int X, int Y) const;
    std::unique_ptr<TDataLink> FDataLink;
    TButtonSet FVisibleButtons;
    bool FConfirmDelete = true;
    int FPressed = -1; // the button held down by the mouse
    bool FPressedIn = false;
};

// Registers the unit's classes (once) and what they stand on.
void InitDBCtrls();
