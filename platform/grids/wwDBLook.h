// wwDBLook: the grid pack's lookup combo.
//
//   TwwDBLookupCombo  an edit that keeps a key in its field (DataSource, DataField) and shows
//                     the text of the LookupTable record with that key: the field that line 0
//                     of Selected names ("field TAB width TAB title" lines); a drop-down button
//                     (ShowButton) and a drop-down list of the lookup records in the Selected
//                     columns under their titles
//   WwLookupText      the key lookup the live combo and its record image share
//
// It stands on the edit, not on the class library's lookup combo, so that it keeps a record
// image of its own. The list opens with the button, Alt+Down or F4 under the control's left
// edge (DropDownAlignment taLeftJustify); Up, Down and the mouse choose, Enter or a click
// writes the record's LookupField value into the key field, Escape closes it unchanged.
// AutoDropDown is False: typing does not open the list.
#pragma once
#include "platform/dbctrls/DBCtrls.h"
#include "platform/grids/wwTable.h"
#include "platform/packs/ComboPlus.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

// The lookup of the grid pack's combo, for key S: only with LookupTable assigned and active and
// Selected not empty. The table's IndexName is saved (255 characters at most); with a
// LookupField, SelectIndexForField (no match leaves the index in use); KeySearch(S); when
// found, S := the display text of the field named by line 0 of Selected up to its first TAB
// (none when the TAB is missing or first: S keeps the key). The saved index is written back on
// every path, a database error's included; the error then passes on. The table stays on the
// record found.
void WwLookupText(TwwTable* LookupTable, const String& LookupField, TStrings* Selected, String& S);

class TwwDBLookupCombo : public TCustomEdit, public TFieldBinding {
    PLX_CLASS(TwwDBLookupCombo, TCustomEdit)
    using TFieldBinding::ReadOnly;
    using TFieldBinding::SetReadOnly;
    explicit TwwDBLookupCombo(TComponent* AOwner);
    ~TwwDBLookupCombo() override;

    TwwTable* LookupTable() const { return FLookupTable; }
    void SetLookupTable(TwwTable* Value);
    const String& LookupField() const { return FLookupField; }
    void SetLookupField(const String& Value);
    TStrings* Selected() const { return FSelected.get(); }
    void SetSelected(TStrings* Value) { FSelected->Assign(Value); }
    bool ShowButton() const { return FShowButton; }
    void SetShowButton(bool Value);
    TAlignment DropDownAlignment() const { return FDropDownAlignment; }
    void SetDropDownAlignment(TAlignment Value) { FDropDownAlignment = Value; }
    bool AutoDropDown() const { return FAutoDropDown; }
    void SetAutoDropDown(bool Value) { FAutoDropDown = Value; }

    // The key (the field's string value) and the text shown for it.
    const String& Value() const { return FValue; }
    // The button's width: 17 on the new look, else the scroll-bar width.
    int ButtonWidth() const;
    bool DroppedDown() const { return bool(FDropList); }
    void DropDown();
    void CloseUp(int Row);
    TColumnDropList* DropList() const { return FDropList.List(); }

  protected:
    void ShowKey();
    bool Editable() const override { return false; }
    bool ShowsCaret() const override { return false; }
    TPoint TextOrigin() override;
    TRect EditRect() override;
    void PaintTo(TCanvas* Canvas) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void WMKillFocus(TMessage& Message) override;
    void CMExit(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

  private:
    void DataChange(TObject*);
    void UpdateData(TObject*);
    void SelectedChanged(TObject*);
    TwwTable* FLookupTable = nullptr;
    String FLookupField;
    std::unique_ptr<TStringList> FSelected;
    bool FShowButton = true;
    TAlignment FDropDownAlignment = taLeftJustify;
    bool FAutoDropDown = false;
    String FValue;
    std::vector<String> FListKeys;
    TDropListSlot FDropList;
};

// Registers the unit's classes (once) and what they stand on.
void InitWwDBLook();
