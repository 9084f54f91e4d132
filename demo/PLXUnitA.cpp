// PLXUnitA: the main form's reading, page switching, grid binding, notes and start-up check.
#include "demo/PLXUnitA.h"

#include "platform/db/DBTables.h"
#include "platform/grids/wwDBComb.h"
#include "platform/grids/wwDBGrid.h"
#include "platform/grids/wwDBLook.h"
#include "platform/packs/ComboPlus.h"
#include "platform/packs/OvcDbFields.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/TypInfo.h"

#include <memory>

// These notes are non-const because ShowInfo takes them by reference and clears a note once it has
// been shown, so an empty string means "already seen". A const or a temporary would break that
// one-time rule. AutoDisplayNote serves both the memo and the image option, so showing it from one
// also silences the other.
String AutoDisplayNote =
    "Autodisplay for the current record does not take affect until you move off the record";
String EnabledNote = "Not all controls have a uniform appearance when not Enabled";
String RunTimePageNote =
    "This page is created at run time, so it draws a bit slowly when first viewed";
String CheckBoxAlignNote =
    "Checkbox left justification only valid when when Ctl3D is False (Win 3.1x only)";
String HideButtonNote = "TwwDBComboBox cannot hide it's button";

// ShowInfo reads InfoCheckBox through this pointer. While it is null, a requested note is skipped
// but keeps its text, so it can still appear later.
TForm1* Form1 = nullptr;

namespace {

// CheckSampleDatabase uses this one name both to look for the alias and to list its tables.
constexpr const char* kAlias = "DBDEMOS";
constexpr const char* kCaptionPrefix = "16 Bit ";

} // namespace

// ---- TForm1 -----------------------------------------------------------------------------------

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
    readForm(PLXUnitAFormText, kPLXUnitAFormName);
}

TForm1::TForm1(TComponent* AOwner, const String& FormText, const String& FormName) : TForm(AOwner) {
    // Takes the form description from the caller instead of the built-in text, with the same
    // reading step behind it.
    readForm(FormText, FormName);
}

// Fills the object under construction: this is passed as the root, so no second form is created.
// Both constructors call it from their bodies, when the TForm base is already complete.
void TForm1::readForm(const String& FormText, const String& FormName) {
    TReader::ReadRootComponent(this, FormText, FormName);
}

void TForm1::FormCreate(TObject*) {
    // Puts the prefix in front of whatever caption the form has by now, so it is meant to run once
    // per form. A second run would give "16 Bit 16 Bit ...".
    SetCaption(kCaptionPrefix + Caption());
}

void TForm1::TabSet1Change(TObject*, Integer NewTab, bool& AllowChange) {
    AllowChange = true;
    // The tab's index is used directly as the page index, so the tabs and the notebook pages must
    // stay in the same order. Binding the grid of the new page is left to Notebook1PageChanged.
    Notebook1->SetPageIndex(NewTab);
}

// Takes everything down first, then sets up just the page now shown, so at most one of the four
// grids has a data source. Going from page 4 to page 2, for example, detaches the grids, frees the
// run-time controls and then binds BoxPLX and its lookup. Page 0 ends with nothing bound.
void TForm1::Notebook1PageChanged(TObject* Sender) {
    for (TkvDBPLX* grid : {MainPLX, BoxPLX, BlobPLX, ThirdPLX}) grid->SetDataSource(nullptr);
    // CustomerTable is shared by the grid of page 1, the lookup of page 2 and a run-time combo of
    // page 4. Setting the index here gives each page the same starting order, whatever the page
    // before left behind.
    CustomerTable->SetIndexFieldNames("CustNo");
    DBLookupCombo1->SetLookupSource(nullptr);
    // Must come before the switch, because BuildThirdPartyControls overwrites the member pointers
    // without looking at them. Controls left from an earlier visit would otherwise lose their
    // pointers and stay on the page beside the new ones.
    FreeThirdPartyControls();
    switch (As<TNotebook>(Sender)->PageIndex()) {
    case 1:
        MainPLX->SetDataSource(CustomerDataSource);
        break;
    case 2:
        BoxPLX->SetDataSource(OrdersDataSource);
        DBLookupCombo1->SetLookupSource(CustomerDataSource);
        break;
    case 3:
        BlobPLX->SetDataSource(BioLifeDataSource);
        break;
    case 4:
        ShowInfo(RunTimePageNote);
        // The build closes and reopens OrdersTable, so it runs while no grid is attached. ThirdPLX
        // gets its data source once the controls exist and the table is open again.
        BuildThirdPartyControls();
        ThirdPLX->SetDataSource(OrdersDataSource);
        break;
    default:
        break;
    }
}

namespace {

// SetFocus on a disabled control raises an exception in the VCL, and the option on page 2 can
// disable OrderNoDBEdit. A click on the record panel then does nothing.
void FocusIfEnabled(TWinControl* Control) {
    if (Control->Enabled()) Control->SetFocus();
}

} // namespace

void TForm1::MainRecordPanelClick(TObject*) {
    FocusIfEnabled(DBEdit1);
}
void TForm1::BoxRecordPanelClick(TObject*) {
    FocusIfEnabled(OrderNoDBEdit);
}
void TForm1::BlobRecordPanelClick(TObject*) {
    FocusIfEnabled(SpeciesDBEdit);
}

// ---- Option handlers: the shared steps ------------------------------------------------------

namespace {

// Handlers that use this copy the state of the box, so the property and the check mark cannot
// drift apart. Handlers that flip the property instead depend on both starting out in agreement.
bool CheckedOf(TObject* Sender) {
    return As<TCheckBox>(Sender)->Checked();
}

// Calls Set with the selected item of the combo box Sender as a value of E, the enumeration
// whose names the items are, in order. An index of -1 (text typed into the edit part) is no
// value of E: nothing is called, nothing changes.
template <typename E, typename F> void WithSelectedItem(TObject* Sender, F Set) {
    // The index is converted without an upper check, so an item list must not be longer than its
    // enumeration. For TBorderStyle, item 0 gives bsNone and item 1 gives bsSingle.
    int index = As<TComboBox>(Sender)->ItemIndex();
    if (index >= 0) Set(E(index));
}

} // namespace

// Shared by the font buttons of pages 2, 3 and 4. The dialog opens with the panel's present font,
// and the chosen font goes to the panel, not to the grid. OnOK may be empty.
void TForm1::ChooseRecordFont(TPanel* Panel, TkvDBPLX* Grid, const std::function<void()>& OnOK) {
    FontDialog1->SetFont(Panel->Font());
    if (FontDialog1->Execute()) {
        // Runs before the panel gets its new font, so a callback can prepare child controls to
        // follow the change. It does not run after a cancel.
        if (OnOK) OnOK();
        Panel->SetFont(FontDialog1->Font());
    }
    // The grid's own font was not touched, so it is sent the font-change message directly and then
    // told to repaint. Both steps also run after a cancel.
    Grid->Perform(CM_FONTCHANGED);
    Grid->Invalidate();
}

// Gives one chosen colour to a whole group of controls, with Start preselected in the dialog. Null
// entries are allowed, which page 4 relies on when some of its controls do not exist. A cancel
// leaves the colours alone but still repaints the grid.
void TForm1::ChooseControlColor(TColor Start, std::initializer_list<TControl*> Controls,
                                TkvDBPLX* Grid) {
    ColorDialog1->SetColor(Start);
    if (ColorDialog1->Execute())
        for (TControl* c : Controls)
            if (c) c->SetColor(ColorDialog1->Color());
    Grid->Invalidate();
}

// Flips one member of the option set and keeps the rest. With dgTitles in the set, one call
// removes it and the next puts it back. The state of the check box is not consulted, so its
// initial mark has to match the grid's initial options.
void TForm1::ToggleGridOption(TwwDBGridOption Option) {
    TwwDBGridOptions options = MainPLX->Options();
    MainPLX->SetOptions(options.Contains(Option) ? options - Option : options + Option);
}

// The one list behind the justification, transparency and accelerator options of page 2. A label
// added to that record panel must be added here to follow them, and separately to the list in
// xdEnabledCheckBoxClick.
std::array<TLabel*, 5> TForm1::BoxLabels() const {
    return {OrderNoLabel, CompanyLabel, EmployeeLabel, TermsLabel, PaymentLabel};
}

// ---- Page 1, "Main Demo" ----------------------------------------------------------------------

void TForm1::BorderStyleCheckBoxClick(TObject* Sender) {
    MainPLX->SetBorderStyle(CheckedOf(Sender) ? bsSingle : bsNone);
}
// RegisterForm1 registers this method under exactly this spelling, so renaming it changes the
// registered name too.
void TForm1::IndicatorCheckBoClick(TObject*) {
    ToggleGridOption(dgIndicator);
}
void TForm1::RowLinesCheckBoxClick(TObject*) {
    ToggleGridOption(dgRowLines);
}
void TForm1::TitlesCheckBoxClick(TObject*) {
    ToggleGridOption(dgTitles);
}

void TForm1::AutoHeightCheckBoxClick(TObject*) {
    MainPLX->SetAutoHeight(!MainPLX->AutoHeight());
    // Tests the value after the flip, so the extra height is added when the option has just been
    // switched off: a height of 200 becomes 226. Switching it on changes no height here.
    if (!MainPLX->AutoHeight()) MainPLX->SetHeight(MainPLX->Height() + 26);
}

void TForm1::AutoWidthCheckBoxClick(TObject*) {
    MainPLX->SetAutoWidth(!MainPLX->AutoWidth());
    // The same pattern as for the height: switching off widens the grid by 3, so 400 becomes 403.
    if (!MainPLX->AutoWidth()) MainPLX->SetWidth(MainPLX->Width() + 3);
}

void TForm1::PLXColorCheckBoxClick(TObject*) {
    // The present colour serves as the state. If it equals the panel's colour the grid turns
    // clAqua; from any other colour it goes back to the panel's. A grid that starts in a third
    // colour therefore needs two clicks to reach clAqua.
    MainPLX->SetColor(MainPLX->Color() == MainRecordPanel->Color() ? clAqua
                                                                   : MainRecordPanel->Color());
}

void TForm1::OnDrawBackgroundCheckBoxClick(TObject* Sender) {
    // OnDrawBackground() gives access to the event itself, so the assignment installs or removes
    // the handler. A default-constructed TPLXDrawEvent stands for no handler. The repaint makes
    // the change visible at once.
    MainPLX->OnDrawBackground() =
        CheckedOf(Sender) ? TPLXDrawEvent(this, &TForm1::MainPLXDrawBackground) : TPLXDrawEvent();
    MainPLX->Invalidate();
}

void TForm1::UseColorCheckBoxClick(TObject*) {
    MainPLX->SetUseColor(!MainPLX->UseColor());
}
void TForm1::UseFontCheckBoxClick(TObject*) {
    MainPLX->SetUseFont(!MainPLX->UseFont());
}

// Paints one cell's rectangle on the grid's canvas. The brush is set first because FillRect fills
// with the canvas's current brush.
void TForm1::MainPLXDrawBackground(TObject*, TControl*, const TRect& CellRect) {
    MainPLX->Canvas()->Brush()->SetColor(clBtnFace);
    MainPLX->Canvas()->FillRect(CellRect);
}

// ---- Page 2, "Box Demo" -----------------------------------------------------------------------

void TForm1::xdCtl3dCheckBoxClick(TObject* Sender) {
    BoxRecordPanel->SetCtl3D(CheckedOf(Sender));
    // The changed property belongs to the record panel, not to the grid, so the grid has to be
    // told to repaint. The same holds for the other option handlers that end with Invalidate after
    // changing a panel, a label or a field.
    BoxPLX->Invalidate();
}

void TForm1::xdEnabledCheckBoxClick(TObject* Sender) {
    bool enabled = CheckedOf(Sender);
    // The element type is spelled out because a braced list of different control classes has no
    // common type the compiler could deduce. The labels are disabled together with the data
    // controls.
    for (TControl* c : std::initializer_list<TControl*>{
             OrderNoDBEdit, DBLookupCombo1, DBLookupList1, DBComboBox1, DBListBox1, DBRadioGroup1,
             DBCheckBox1, OrderNoLabel, CompanyLabel, TermsLabel, EmployeeLabel, PaymentLabel})
        c->SetEnabled(enabled);
    BoxPLX->Invalidate();
    // Comes last because the message box is modal: the controls are already switched and the grid
    // already marked for repainting when it opens.
    ShowInfo(EnabledNote);
}

void TForm1::xdColorBtnClick(TObject*) {
    // This replaces the whole option set of ColorDialog1, which the colour buttons of pages 2, 3
    // and 4 share, and the setting stays in force after the dialog closes.
    ColorDialog1->SetOptions(TColorDialogOptions{cdPreventFullOpen});
    // The colour of OrderNoDBEdit stands in for the group as the starting choice, though the
    // controls may differ before the first OK. The labels are left out.
    ChooseControlColor(
        OrderNoDBEdit->Color(),
        {OrderNoDBEdit, DBLookupCombo1, DBLookupList1, DBComboBox1, DBListBox1, DBRadioGroup1},
        BoxPLX);
}

void TForm1::xdFontBtnClick(TObject*) {
    ChooseRecordFont(BoxRecordPanel, BoxPLX);
}

void TForm1::xdEditBorderStyleComboBoxChange(TObject* Sender) {
    WithSelectedItem<TBorderStyle>(Sender, [this](TBorderStyle v) {
        OrderNoDBEdit->SetBorderStyle(v);
        DBListBox1->SetBorderStyle(v);
        DBLookupList1->SetBorderStyle(v);
        // The grid takes the style through its own property here, so no separate Invalidate
        // follows.
        BoxPLX->SetBorderStyle(v);
    });
}

void TForm1::xdLabelJustifyComboBoxChange(TObject* Sender) {
    // The items must follow the order of TAlignment: 0 is left, 1 is right and 2 is centre.
    WithSelectedItem<TAlignment>(Sender, [this](TAlignment v) {
        OrderNoLabel->SetAlignment(v);
        // Reads the alignment back from the first label, so the whole group takes the value that
        // label really holds. OrderNoLabel is in the array too and is simply set again.
        for (TLabel* label : BoxLabels()) label->SetAlignment(OrderNoLabel->Alignment());
        BoxPLX->Invalidate();
    });
}

void TForm1::xdLabelTransparentCheckBoxClick(TObject* Sender) {
    for (TLabel* label : BoxLabels()) label->SetTransparent(CheckedOf(Sender));
    BoxPLX->Invalidate();
}

void TForm1::xdLabelAccelCharCheckBox2Click(TObject* Sender) {
    for (TLabel* label : BoxLabels()) label->SetShowAccelChar(CheckedOf(Sender));
    BoxPLX->Invalidate();
}

void TForm1::xdPanelComboBoxChange(TObject* Sender) {
    WithSelectedItem<TBorderStyle>(Sender, [this](TBorderStyle v) {
        BoxRecordPanel->SetBorderStyle(v);
        BoxPLX->Invalidate();
    });
}

void TForm1::xdBevelInnerComboBoxChange(TObject* Sender) {
    // The items must follow the order of TPanelBevel, so item 0 gives bvNone, item 1 bvLowered and
    // item 2 bvRaised. The outer bevel's handler uses the same mapping.
    WithSelectedItem<TPanelBevel>(Sender, [this](TPanelBevel v) {
        BoxRecordPanel->SetBevelInner(v);
        BoxPLX->Invalidate();
    });
}

void TForm1::xdBevelOuterComboBoxChange(TObject* Sender) {
    WithSelectedItem<TPanelBevel>(Sender, [this](TPanelBevel v) {
        BoxRecordPanel->SetBevelOuter(v);
        BoxPLX->Invalidate();
    });
}

void TForm1::xdPanelScrollBar1Change(TObject* Sender) {
    // The position is used unscaled as a width in pixels, so the scroll bar's Min and Max are the
    // only limits on it in this handler. The border width below works the same way.
    BoxRecordPanel->SetBevelWidth(As<TScrollBar>(Sender)->Position());
    BoxPLX->Invalidate();
}

void TForm1::xdPanelScrollBar2Change(TObject* Sender) {
    BoxRecordPanel->SetBorderWidth(As<TScrollBar>(Sender)->Position());
    BoxPLX->Invalidate();
}

void TForm1::xdCheckBoxJustifyComboBox1Change(TObject* Sender) {
    WithSelectedItem<TAlignment>(Sender, [this](TAlignment v) {
        // The alignment is set on the dataset field because a TDBEdit takes its alignment from the
        // field it shows.
        OrdersTableOrderNo->SetAlignment(v);
        // TLeftRight covers just taLeftJustify and taRightJustify, so the combo box feeding this
        // handler must offer no more than those two items.
        DBCheckBox1->SetAlignment(TLeftRight(v));
        BoxPLX->Invalidate();
        if (!NewLookActive) ShowInfo(CheckBoxAlignNote);
    });
}

// ---- Page 3, "Blob Demo" ----------------------------------------------------------------------

void TForm1::bdCtl3DCheckBoxClick(TObject* Sender) {
    BlobRecordPanel->SetCtl3D(CheckedOf(Sender));
    BlobPLX->Invalidate();
}

void TForm1::bdBorderStyleComboBoxChange(TObject* Sender) {
    WithSelectedItem<TBorderStyle>(Sender, [this](TBorderStyle v) {
        // The edit, memo, image and grid get the same style in one step, so they stay uniform.
        // Typed text that matches no item changes none of them.
        SpeciesDBEdit->SetBorderStyle(v);
        DBMemo1->SetBorderStyle(v);
        DBImage1->SetBorderStyle(v);
        BlobPLX->SetBorderStyle(v);
    });
}

void TForm1::bdColorBtnClick(TObject*) {
    // Sets no dialog options of its own, so ColorDialog1 opens with those it last had. The colour
    // of SpeciesDBEdit is the starting choice for all three controls.
    ChooseControlColor(SpeciesDBEdit->Color(), {SpeciesDBEdit, DBMemo1, DBImage1}, BlobPLX);
}

void TForm1::bdFontBtnClick(TObject*) {
    ChooseRecordFont(BlobRecordPanel, BlobPLX);
}

void TForm1::bdEditAlignComboBoxChange(TObject* Sender) {
    WithSelectedItem<TAlignment>(Sender, [this](TAlignment v) {
        CommonNameDBText->SetAlignment(v);
        // Set on the field, as a TDBEdit follows its field's alignment, whereas the TDBText above
        // carries its own.
        BioLifeTableSpeciesName->SetAlignment(v);
        BlobPLX->Invalidate();
    });
}

void TForm1::bdTextTransparentCheckBoxClick(TObject* Sender) {
    CommonNameDBText->SetTransparent(CheckedOf(Sender));
    BlobPLX->Invalidate();
}

void TForm1::bdMemoAutoDisplayCheckBoxClick(TObject*) {
    // Flips the property instead of reading Sender, so the box and the memo must start out in
    // agreement.
    DBMemo1->SetAutoDisplay(!DBMemo1->AutoDisplay());
    BlobPLX->Invalidate();
    ShowInfo(AutoDisplayNote);
}

void TForm1::bdMemoWordWrapCheckBoxClick(TObject* Sender) {
    DBMemo1->SetWordWrap(CheckedOf(Sender));
    BlobPLX->Invalidate();
}

void TForm1::bdMemoScrollBarComboBoxChange(TObject* Sender) {
    // The items must follow the order of TScrollStyle: item 0 is ssNone, 1 ssHorizontal, 2
    // ssVertical and 3 ssBoth.
    WithSelectedItem<TScrollStyle>(Sender, [this](TScrollStyle v) {
        DBMemo1->SetScrollBars(v);
        BlobPLX->Invalidate();
    });
}

void TForm1::bdMemoAlignComboBoxChange(TObject* Sender) {
    WithSelectedItem<TAlignment>(Sender, [this](TAlignment v) {
        DBMemo1->SetAlignment(v);
        BlobPLX->Invalidate();
    });
}

void TForm1::bdImageAutoDisplayCheckBoxClick(TObject*) {
    DBImage1->SetAutoDisplay(!DBImage1->AutoDisplay());
    BlobPLX->Invalidate();
    ShowInfo(AutoDisplayNote);
}

void TForm1::bdImageStretchCheckBoxClick(TObject*) {
    // Also a flip independent of Sender, so the box's initial mark must match the image's initial
    // Stretch value.
    DBImage1->SetStretch(!DBImage1->Stretch());
    BlobPLX->Invalidate();
}

// ---- Page 4, "3d Party" -----------------------------------------------------------------------

namespace {

// Places a control built at run time: its group box, the hint, Left 8 and the given top and
// size, in the order the page sets them.
void PlaceBuilt(TControl* Control, TWinControl* Parent, const String& Hint, Integer Top,
                Integer Width, Integer Height) {
    // The parent comes first because Left and Top are relative to it. Parent and owner differ
    // here: the group box displays the control, while the form passed to the constructor owns it.
    Control->SetParent(Parent);
    Control->SetHint(Hint);
    Control->SetLeft(8);
    Control->SetTop(Top);
    Control->SetWidth(Width);
    Control->SetHeight(Height);
}

// The entry-field set every field of the page gets, in order.
void SetEntryFieldLook(TOvcBaseEntryField* Field, TOvcController* Controller) {
    Field->CaretOvr()->SetShape(csBlock);
    // The field refers to the controller from here on, so the controller must be created before
    // the fields and freed after them.
    Field->SetController(Controller);
    Field->ErrorColors()->SetBackColor(clRed);
    Field->ErrorColors()->SetTextColor(clBlack);
    Field->Font()->SetColor(clBlack);
    // A negative height is the character height in pixels without internal leading. At 96 dots per
    // inch, 11 pixels come to about 8 points.
    Field->Font()->SetHeight(-11);
    Field->Font()->SetName("Arial");
    Field->Font()->SetStyle({});
    Field->HighlightColors()->SetBackColor(clHighlight);
    Field->HighlightColors()->SetTextColor(clHighlightText);
}

// Used for the drop-down lists of both ComboPack controls, so they look alike. The height of -13
// comes to about 10 points at 96 dots per inch.
void SetListFont(TFont* Font) {
    Font->SetColor(clWindowText);
    Font->SetHeight(-13);
    Font->SetName("System");
    Font->SetStyle({});
}

// Takes the pointer by reference and clears it before the delete, so code that runs during
// destruction finds null and not a half-destroyed control. A null pointer passes through
// harmlessly, so repeated calls are fine.
template <typename T> void FreeBuilt(T*& Control) {
    T* c = Control;
    Control = nullptr;
    delete c;
}

} // namespace

// Expects the member pointers to be null, which Notebook1PageChanged ensures by freeing first.
// Each new control goes into its member at once, so after a failure FreeThirdPartyControls can
// still release what was built. The first two combos are built with OrdersTable open, the entry
// fields with it closed, and the last two after it is open again.
void TForm1::BuildThirdPartyControls() {
    // Tab order counts within one parent, so the counter restarts for each group box: 0 and 1,
    // then 0 to 2, then 0 and 1.
    Integer tab = 0;
    FwwLookupCombo = new TwwDBLookupCombo(this);
    PlaceBuilt(FwwLookupCombo, GridPackGroupBox, "TwwDBLookupCombo", 32, 145, 25);
    FwwLookupCombo->SetDropDownAlignment(taLeftJustify);
    // The three tab-separated parts are the field name, the display width in characters and the
    // column title.
    FwwLookupCombo->Selected()->Add("Company\t30\tCompany");
    FwwLookupCombo->SetDataField("CustNo");
    FwwLookupCombo->SetDataSource(OrdersDataSource);
    FwwLookupCombo->SetLookupTable(CustomerTable);
    // The lookup goes by CustNo, the same field Notebook1PageChanged has just made the index of
    // CustomerTable. The user sees the company while the order keeps the customer number.
    FwwLookupCombo->SetLookupField("CustNo");
    FwwLookupCombo->SetTabOrder(tab++);
    FwwLookupCombo->SetAutoDropDown(false);
    FwwLookupCombo->SetShowButton(true);

    FwwComboBox = new TwwDBComboBox(this);
    PlaceBuilt(FwwComboBox, GridPackGroupBox, "TwwDBComboBox", 80, 145, 25);
    FwwComboBox->SetDataField("ShipVIA");
    FwwComboBox->SetDataSource(OrdersDataSource);
    FwwComboBox->SetItemHeight(16);
    for (const char* item : {"DHL", "Emery", "FedEx", "UPS", "US Mail"})
        FwwComboBox->Items()->Add(item);
    FwwComboBox->SetTabOrder(tab++);

    // A change made on another page and not yet posted is posted (or an unchanged edit
    // cancelled) before the close, which would drop it; a post that fails ends the build.
    OrdersTable->CheckBrowseMode();
    OrdersTable->Close();
    // Created ahead of the three entry fields because SetEntryFieldLook hands it to each of them.
    FOvcController = new TOvcController(this);

    tab = 0;
    FOvcSimpleField = new TOvcDbSimpleField(this);
    PlaceBuilt(FOvcSimpleField, EntryPackGroupBox, "TOvcDBSimpleField", 27, 129, 21);
    FOvcSimpleField->SetCursor(crIBeam);
    FOvcSimpleField->SetDataField("ShipVIA");
    FOvcSimpleField->SetDataSource(OrdersDataSource);
    FOvcSimpleField->SetFieldType(ftString);
    SetEntryFieldLook(FOvcSimpleField, FOvcController);
    // Seven characters fit the longest carrier name offered in this method, "US Mail".
    FOvcSimpleField->SetMaxLength(7);
    // Keeps the font set by SetEntryFieldLook instead of the parent's. tpFontBtnClick reverses
    // this when the user picks a font for the panel.
    FOvcSimpleField->SetParentFont(false);
    FOvcSimpleField->SetTabOrder(tab++);

    FOvcPictureField = new TOvcDbPictureField(this);
    PlaceBuilt(FOvcPictureField, EntryPackGroupBox, "TOvcDBPictureField", 65, 129, 21);
    FOvcPictureField->SetCursor(crIBeam);
    FOvcPictureField->SetDataField("PaymentMethod");
    FOvcPictureField->SetDataSource(OrdersDataSource);
    FOvcPictureField->SetFieldType(ftString);
    SetEntryFieldLook(FOvcPictureField, FOvcController);
    FOvcPictureField->SetMaxLength(10);
    FOvcPictureField->SetParentFont(false);
    // The mask has ten positions, in step with the maximum length of 10 above.
    FOvcPictureField->SetPictureMask("!!!!!!!!!!");
    FOvcPictureField->SetRightJustify(true);
    FOvcPictureField->SetTabOrder(tab++);

    FOvcNumericField = new TOvcDbNumericField(this);
    PlaceBuilt(FOvcNumericField, EntryPackGroupBox, "TOvcDBNumericField", 102, 129, 21);
    FOvcNumericField->SetCursor(crIBeam);
    FOvcNumericField->SetDataField("AmountPaid");
    FOvcNumericField->SetDataSource(OrdersDataSource);
    FOvcNumericField->SetFieldType(ftCurrency);
    SetEntryFieldLook(FOvcNumericField, FOvcController);
    FOvcNumericField->SetParentFont(false);
    // Leaves room for six digits before the decimal point and two after it, so up to 999,999.99.
    FOvcNumericField->SetPictureMask("$###,###.##");
    FOvcNumericField->SetTabOrder(tab++);

    // Reopened once the last entry field has its data field and type. Opening a dataset puts it on
    // its first record, so the position held before the page switch is not kept.
    OrdersTable->Open();

    tab = 0;
    FLookupComboPlus = new TDBLookupComboPlus(this);
    PlaceBuilt(FLookupComboPlus, ComboPackGroupBox, "TDBLookupComboPlus", 32, 145, 25);
    FLookupComboPlus->SetDataField("EmpNo");
    FLookupComboPlus->SetDataSource(OrdersDataSource);
    FLookupComboPlus->SetLookupSource(EmployeeDataSource);
    // The list shows last names, while EmpNo links the order to the employee.
    FLookupComboPlus->SetLookupDisplay("LastName");
    FLookupComboPlus->SetLookupField("EmpNo");
    FLookupComboPlus->SetLookupIndex("byName");
    FLookupComboPlus->SetListColor(clWindow);
    SetListFont(FLookupComboPlus->ListFont());
    FLookupComboPlus->SetListCursor(crDefault);
    FLookupComboPlus->SetButtonCursor(crDefault);
    FLookupComboPlus->SetStyle(csIncSearch);
    FLookupComboPlus->SetTabOrder(tab++);

    FComboBoxPlus = new TDBComboBoxPlus(this);
    PlaceBuilt(FComboBoxPlus, ComboPackGroupBox, "TDBComboBoxPlus", 80, 145, 25);
    FComboBoxPlus->SetLookupActive(true);
    FComboBoxPlus->SetListColor(clWindow);
    FComboBoxPlus->SetListDefaultDrawing(true);
    SetListFont(FComboBoxPlus->ListFont());
    FComboBoxPlus->SetTitleColor(clBtnFace);
    FComboBoxPlus->SetDataField("ShipVIA");
    FComboBoxPlus->SetDataSource(OrdersDataSource);
    FComboBoxPlus->SetStyle(csIncSearch);
    FComboBoxPlus->SetTabOrder(tab++);
    // The rows are cleared before the counts are set and the list is filled. The first column
    // repeats the values FwwComboBox offers for the same ShipVIA field, so a change to the
    // carriers belongs in both places.
    FComboBoxPlus->ClearRows();
    FComboBoxPlus->SetRowCount(6);
    FComboBoxPlus->SetColCount(2);
    FComboBoxPlus->AddRow({"DHL", "DHL Worldwide Express"});
    FComboBoxPlus->AddRow({"Emery", "Emery Worldwide"});
    FComboBoxPlus->AddRow({"FedEx", "Federal Express"});
    FComboBoxPlus->AddRow({"UPS", "United Parcel Service"});
    FComboBoxPlus->AddRow({"US Mail", "United States Mail"});
    // Called after the last AddRow so that it works on the complete list.
    FComboBoxPlus->FitList();
}

// Runs on every page change, also when nothing was built, which FreeBuilt allows. The entry fields
// go before FOvcController because they refer to it.
void TForm1::FreeThirdPartyControls() {
    FreeBuilt(FwwLookupCombo);
    FreeBuilt(FwwComboBox);
    FreeBuilt(FOvcSimpleField);
    FreeBuilt(FOvcPictureField);
    FreeBuilt(FOvcNumericField);
    FreeBuilt(FOvcController);
    FreeBuilt(FLookupComboPlus);
    FreeBuilt(FComboBoxPlus);
}

// The handlers skip a control that a failed build left out.

void TForm1::tpCtl3DCheckBoxClick(TObject* Sender) {
    ThirdPanel->SetCtl3D(CheckedOf(Sender));
    ThirdPLX->Invalidate();
}

void TForm1::tpEnabledCheckBoxClick(TObject* Sender) {
    bool enabled = CheckedOf(Sender);
    for (TControl* c : std::initializer_list<TControl*>{FwwComboBox, FLookupComboPlus, FComboBoxPlus,
                                                        FOvcSimpleField, FOvcPictureField,
                                                        FOvcNumericField})
        if (c) c->SetEnabled(enabled);
    ThirdPLX->Invalidate();
}

void TForm1::tpBorderStyleComboBoxChange(TObject* Sender) {
    WithSelectedItem<TBorderStyle>(Sender, [this](TBorderStyle v) {
        if (FLookupComboPlus) FLookupComboPlus->SetBorderStyle(v);
        if (FComboBoxPlus) FComboBoxPlus->SetBorderStyle(v);
        for (TOvcBaseEntryField* f : std::initializer_list<TOvcBaseEntryField*>{
                 FOvcSimpleField, FOvcPictureField, FOvcNumericField})
            if (f) f->SetBorderStyle(v);
        ThirdPLX->SetBorderStyle(v);
    });
}

void TForm1::tpColorBtnClick(TObject*) {
    ColorDialog1->SetOptions(TColorDialogOptions{cdPreventFullOpen});
    // Starts from a fixed colour because any of the built controls may be null and so cannot be
    // asked for its colour. ChooseControlColor skips the null ones.
    ChooseControlColor(clWindow,
                       {FwwLookupCombo, FwwComboBox, FLookupComboPlus, FComboBoxPlus,
                        FOvcSimpleField, FOvcPictureField, FOvcNumericField},
                       ThirdPLX);
}

void TForm1::tpFontBtnClick(TObject*) {
    // SetEntryFieldLook gave the entry fields a font of their own. Turning ParentFont on before
    // ThirdPanel changes its font makes them take over the chosen one; after a cancel they keep
    // theirs.
    ChooseRecordFont(ThirdPanel, ThirdPLX, [this] {
        for (TControl* c : std::initializer_list<TControl*>{FOvcSimpleField, FOvcPictureField,
                                                            FOvcNumericField})
            if (c) c->SetParentFont(true);
    });
}

void TForm1::tpHideButtonCheckBoxClick(TObject* Sender) {
    ShowInfo(HideButtonNote);
    // The box means "hide", so its state is inverted. FwwComboBox is not touched, which is what
    // the note tells the user.
    bool show = !CheckedOf(Sender);
    if (FwwLookupCombo) FwwLookupCombo->SetShowButton(show);
    if (FLookupComboPlus) FLookupComboPlus->SetShowSpeedButton(show);
    if (FComboBoxPlus) FComboBoxPlus->SetShowSpeedButton(show);
    ThirdPLX->Invalidate();
}

// ---- Events of BioLifeTable -------------------------------------------------------------------

// A new record is stored at once and stands in edit state with a change pending.
void TForm1::BioLifeTableAfterInsert(TDataSet* DataSet) {
    // This post happens in insert state, so BioLifeTableBeforePost lets it through although the
    // record is still empty. Edit then reopens the stored record, and from there on the
    // empty-record check applies.
    DataSet->Post();
    DataSet->Edit();
    TField* name = DataSet->FieldByName("Common_Name");
    // Writing a blank and clearing it leaves the field null but marks the record as modified.
    // Moving off an untouched new record therefore leads to a post, and BioLifeTableBeforePost can
    // remove it.
    name->SetAsString(" ");
    name->Clear();
}

// A record posted with every field empty is removed again, silently.
void TForm1::BioLifeTableBeforePost(TDataSet* DataSet) {
    // Lets the post made by BioLifeTableAfterInsert pass, since the dataset is then in insert
    // state. Without this test a new record would be rejected before anyone could type into it.
    if (DataSet->State() != dsEdit) return;
    for (int i = 0; i < DataSet->FieldCount(); ++i)
        if (!DataSet->Fields(i)->IsNull()) return;
    DataSet->Delete();
    // Abort raises the VCL's silent exception, which stops the post of the record just deleted
    // without an error message. Code after the call that triggered the post is skipped as well.
    Abort();
}

// ---- Notes ------------------------------------------------------------------------------------

void ShowInfo(String& Note) {
    // A note suppressed because the box is unchecked or the form is missing is not used up; it
    // appears at the next request made with the box checked.
    if (Note.empty() || !Form1 || !Form1->InfoCheckBox->Checked()) return;
    MessageDlg(Note, mtInformation, TMsgDlgButtons{mbOK}, 0);
    // Cleared after the dialog has used the text, which makes later calls with this note return at
    // once.
    Note.clear();
}

// ---- The start-up check -----------------------------------------------------------------------

bool CheckSampleDatabase() {
    bool result = false;
    auto list = std::make_unique<TStringList>(); // freed on every path
    // Captures by reference so it can lower result while the loop goes on. With two tables
    // missing, the user gets two messages and the function returns false.
    auto CheckTable = [&](const String& Name) {
        if (list->IndexOf(Name) >= 0) return;
        result = false;
        MessageDlg("Table " + Name + " not found", mtError, TMsgDlgButtons{mbOK}, 0);
    };
    Session->GetAliasNames(list.get());
    if (list->IndexOf(kAlias) < 0) {
        MessageDlg(String("Could not find alias ") + kAlias, mtError, TMsgDlgButtons{mbOK}, 0);
        return result;
    }
    result = true;
    // Reuses the list, whose alias names are replaced by table names. The first false asks for
    // names without extension, so "CUSTOMER" can match a file CUSTOMER.DB; the second leaves out
    // system tables. TStringList compares without regard to case by default.
    Session->GetTableNames(kAlias, "*.DB", false, false, list.get());
    for (const char* name : {"CUSTOMER", "ORDERS", "EMPLOYEE", "BIOLIFE"}) CheckTable(name);
    return result;
}

// ---- routing of keys, clicks and Tab to the grids ------------------------------------------------

void TForm1::FormKeyDown(TObject*, Word& Key, TShiftState Shift) {
    // The form is the event's Sender; the grids want the control that has the focus.
    switch (Notebook1 ? Notebook1->PageIndex() : 0) {
    // The page index picks the grid that is bound at the moment. A null Notebook1 counts as page
    // 0, so keys arriving before the form has been read are ignored. Key travels by reference, so
    // a grid's change to it reaches the form's caller.
    case 1:
        MainPLX->RecordKeyDown(ActiveControl(), Key, Shift);
        break;
    case 2:
        BoxPLX->FilterRecordKey(ActiveControl(), Key, Shift);
        break;
    case 3:
        BlobPLX->FilterRecordKey(ActiveControl(), Key, Shift);
        break;
    case 4:
        ThirdPLX->FilterRecordKey(ActiveControl(), Key, Shift);
        break;
    default: // the introduction
        break;
    }
}

void TForm1::ParentNotify(TMessage& Message) {
    // The low word of WParam holds the event code and the high word can hold a child's identifier,
    // so it is masked off: 0x00050201 becomes 0x0201, WM_LBUTTONDOWN. The test for null matters
    // because child windows can send this message while the form is still being built.
    if (MainPLX) MainPLX->NotifyParentEvent(Word(Message.WParam & 0xFFFF));
    inherited::WMParentNotify(Message);
}

void TForm1::ActiveControlChanged() {
    // Reports a focus change through the same entry point as mouse clicks, with WM_SETFOCUS as the
    // event code. The active control can change before MainPLX exists, hence the test.
    if (MainPLX) MainPLX->NotifyParentEvent(win::WM_SETFOCUS);
    inherited::ActiveControlChanged();
}

// The sentinels rest on the stored tab orders: Shift+Tab out of DBEdit1 lands on
// UseFontCheckBox, Tab out of DBEdit11 wraps to BorderStyleCheckBox.
void TForm1::DBEdit1Exit(TObject*) {
    // The final false marks the backward direction, where DBEdit11Exit passes true for forward.
    // DBEdit11 is the opposite end of the record, so the pair of handlers lets Tab run on from one
    // record to the next.
    if (TabCheckBox->Checked())
        MainPLX->TabOutOfRecord(ActiveControl(), UseFontCheckBox, DBEdit11, false);
}

void TForm1::DBEdit11Exit(TObject*) {
    if (TabCheckBox->Checked())
        MainPLX->TabOutOfRecord(ActiveControl(), BorderStyleCheckBox, DBEdit1, true);
}

// ---- Start-up ---------------------------------------------------------------------------------

namespace {

// clang-format off
#define PLX_FIELD(N) .Field(#N, &TForm1::N)
// #N turns the member's own spelling into the registered name, so name and pointer cannot
// disagree, and a misspelt member fails to compile.
#define PLX_METHOD(N) .Method(#N, &TForm1::N)

// One chained expression adds the members to a single class registration. A component or handler
// that is to be found by name needs an entry here. The controls of BuildThirdPartyControls have
// none because code creates them and reaches them through their members.
void RegisterForm1() {
    RegisterClass<TForm1>()
        // the form and page 0
        PLX_FIELD(TabSet1) PLX_FIELD(Notebook1) PLX_FIELD(FontDialog1) PLX_FIELD(ColorDialog1)
        PLX_FIELD(IntroKVPanel) PLX_FIELD(IntroKVLabel1) PLX_FIELD(IntroKVLabel2)
        PLX_FIELD(IntroKVLabel3) PLX_FIELD(IntroMemo) PLX_FIELD(IntroPanel) PLX_FIELD(InfoCheckBox)
        // page 1
        PLX_FIELD(MainPLX) PLX_FIELD(MainKVPanel) PLX_FIELD(MainKVLabel1) PLX_FIELD(MainKVLabel2)
        PLX_FIELD(MainKVLabel3) PLX_FIELD(MainOptionsGroupBox) PLX_FIELD(BorderStyleCheckBox)
        PLX_FIELD(IndicatorCheckBox) PLX_FIELD(RowLinesCheckBox) PLX_FIELD(TitlesCheckBox)
        PLX_FIELD(AutoHeightCheckBox) PLX_FIELD(AutoWidthCheckBox) PLX_FIELD(PLXColorCheckBox)
        PLX_FIELD(OnDrawBackgroundCheckBox) PLX_FIELD(TabCheckBox) PLX_FIELD(UseColorCheckBox)
        PLX_FIELD(UseFontCheckBox) PLX_FIELD(MainDBNavigator) PLX_FIELD(MainRecordPanel)
        PLX_FIELD(MainRecordBevel) PLX_FIELD(MainRecordLabel) PLX_FIELD(DBEdit1) PLX_FIELD(DBEdit2)
        PLX_FIELD(DBEdit3) PLX_FIELD(DBEdit4) PLX_FIELD(DBEdit5) PLX_FIELD(DBEdit6)
        PLX_FIELD(DBEdit7) PLX_FIELD(DBEdit8) PLX_FIELD(DBEdit9) PLX_FIELD(DBEdit10)
        PLX_FIELD(DBEdit11) PLX_FIELD(MainRecordGroupBox) PLX_FIELD(DBText1)
        PLX_FIELD(MainTitlePanel) PLX_FIELD(TitleLabel1) PLX_FIELD(TitleLabel2)
        PLX_FIELD(TitleLabel3) PLX_FIELD(TitleLabel4) PLX_FIELD(TitleLabel5) PLX_FIELD(TitleLabel6)
        PLX_FIELD(TitleLabel7) PLX_FIELD(TitleLabel8) PLX_FIELD(TitleLabel9)
        PLX_FIELD(TitleLabel10) PLX_FIELD(TitleLabel11)
        // page 2
        PLX_FIELD(BoxPLX) PLX_FIELD(xdAllGroupBox) PLX_FIELD(xdCtl3dCheckBox)
        PLX_FIELD(xdEnabledCheckBox) PLX_FIELD(xdColorBtn) PLX_FIELD(xdFontBtn)
        PLX_FIELD(xdPanelGroupBox) PLX_FIELD(xdPanelComboBox) PLX_FIELD(xdBevelInnerComboBox)
        PLX_FIELD(xdBevelOuterComboBox) PLX_FIELD(xdPanelScrollBar1) PLX_FIELD(xdPanelScrollBar2)
        PLX_FIELD(xdEditGroupBox) PLX_FIELD(xdEditBorderStyleComboBox)
        PLX_FIELD(xdCheckBoxGroupBox) PLX_FIELD(xdCheckBoxJustifyComboBox1)
        PLX_FIELD(xdLabelGroupBox) PLX_FIELD(xdLabelAccelCharCheckBox2)
        PLX_FIELD(xdLabelTransparentCheckBox) PLX_FIELD(xdLabelJustifyComboBox)
        PLX_FIELD(BoxRecordPanel) PLX_FIELD(OrderNoLabel) PLX_FIELD(CompanyLabel)
        PLX_FIELD(TermsLabel) PLX_FIELD(PaymentLabel) PLX_FIELD(EmployeeLabel)
        PLX_FIELD(OrderNoDBEdit) PLX_FIELD(DBListBox1) PLX_FIELD(DBRadioGroup1)
        PLX_FIELD(DBLookupCombo1) PLX_FIELD(DBComboBox1) PLX_FIELD(DBCheckBox1)
        PLX_FIELD(DBLookupList1)
        // page 3
        PLX_FIELD(BlobPLX) PLX_FIELD(bdAllGroupBox) PLX_FIELD(bdCtl3DCheckBox)
        PLX_FIELD(bdBorderStyleComboBox) PLX_FIELD(bdColorBtn) PLX_FIELD(bdFontBtn)
        PLX_FIELD(bdEditGroupBox) PLX_FIELD(bdEditAlignComboBox) PLX_FIELD(bdMemoGroupBox)
        PLX_FIELD(bdMemoAutoDisplayCheckBox) PLX_FIELD(bdMemoWordWrapCheckBox)
        PLX_FIELD(bdMemoScrollBarComboBox) PLX_FIELD(bdMemoAlignComboBox)
        PLX_FIELD(bdImageGroupBox) PLX_FIELD(bdImageAutoDisplayCheckBox)
        PLX_FIELD(bdImageStretchCheckBox) PLX_FIELD(bdTextGroupBox)
        PLX_FIELD(bdTextTransparentCheckBox) PLX_FIELD(BlobRecordPanel)
        PLX_FIELD(CommonNameDBText) PLX_FIELD(DBImage1) PLX_FIELD(DBMemo1)
        PLX_FIELD(SpeciesDBEdit)
        // page 4
        PLX_FIELD(ThirdPLX) PLX_FIELD(tpAllControlsGroupBox) PLX_FIELD(tpCtl3DCheckBox)
        PLX_FIELD(tpEnabledCheckBox) PLX_FIELD(tpBorderStyleComboBox) PLX_FIELD(tpColorBtn)
        PLX_FIELD(tpFontBtn) PLX_FIELD(ThirdPanel) PLX_FIELD(GridPackGroupBox)
        PLX_FIELD(EntryPackGroupBox) PLX_FIELD(ComboPackGroupBox) PLX_FIELD(tpCombosGroupBox)
        PLX_FIELD(tpHideButtonCheckBox)
        // datasets and fields
        PLX_FIELD(CustomerTable) PLX_FIELD(CustomerTableCompany) PLX_FIELD(CustomerTableCustNo)
        PLX_FIELD(CustomerTableAddr1) PLX_FIELD(CustomerTableAddr2) PLX_FIELD(CustomerTableCity)
        PLX_FIELD(CustomerTableState) PLX_FIELD(CustomerTableZip) PLX_FIELD(CustomerTableCountry)
        PLX_FIELD(CustomerTablePhone) PLX_FIELD(CustomerTableFAX) PLX_FIELD(CustomerTableTaxRate)
        PLX_FIELD(CustomerTableContact) PLX_FIELD(CustomerTableLastInvoiceDate)
        PLX_FIELD(CustomerDataSource) PLX_FIELD(OrdersTable) PLX_FIELD(OrdersTableOrderNo)
        PLX_FIELD(OrdersTableCustNo) PLX_FIELD(OrdersTableSaleDate) PLX_FIELD(OrdersTableShipDate)
        PLX_FIELD(OrdersTableEmpNo) PLX_FIELD(OrdersTableShipVIA) PLX_FIELD(OrdersTableTerms)
        PLX_FIELD(OrdersTablePaymentMethod) PLX_FIELD(OrdersTableShipToContact)
        PLX_FIELD(OrdersTableAmountPaid) PLX_FIELD(OrdersDataSource) PLX_FIELD(EmployeeTable)
        PLX_FIELD(EmployeeTableEmpNo) PLX_FIELD(EmployeeTableLastName)
        PLX_FIELD(EmployeeDataSource) PLX_FIELD(BioLifeTable) PLX_FIELD(BioLifeTableCommon_Name)
        PLX_FIELD(BioLifeTableSpeciesName) PLX_FIELD(BioLifeTableNotes)
        PLX_FIELD(BioLifeTableGraphic) PLX_FIELD(BioLifeDataSource)
        // handlers
        PLX_METHOD(FormCreate) PLX_METHOD(TabSet1Change) PLX_METHOD(Notebook1PageChanged)
        PLX_METHOD(MainRecordPanelClick) PLX_METHOD(BoxRecordPanelClick)
        PLX_METHOD(BlobRecordPanelClick)
        // option handlers
        PLX_METHOD(BorderStyleCheckBoxClick) PLX_METHOD(IndicatorCheckBoClick)
        PLX_METHOD(RowLinesCheckBoxClick) PLX_METHOD(TitlesCheckBoxClick)
        PLX_METHOD(AutoHeightCheckBoxClick) PLX_METHOD(AutoWidthCheckBoxClick)
        PLX_METHOD(PLXColorCheckBoxClick) PLX_METHOD(OnDrawBackgroundCheckBoxClick)
        PLX_METHOD(UseColorCheckBoxClick) PLX_METHOD(UseFontCheckBoxClick)
        PLX_METHOD(MainPLXDrawBackground)
        PLX_METHOD(xdCtl3dCheckBoxClick) PLX_METHOD(xdEnabledCheckBoxClick)
        PLX_METHOD(xdColorBtnClick) PLX_METHOD(xdFontBtnClick)
        PLX_METHOD(xdEditBorderStyleComboBoxChange) PLX_METHOD(xdLabelJustifyComboBoxChange)
        PLX_METHOD(xdLabelTransparentCheckBoxClick) PLX_METHOD(xdLabelAccelCharCheckBox2Click)
        PLX_METHOD(xdPanelComboBoxChange) PLX_METHOD(xdBevelInnerComboBoxChange)
        PLX_METHOD(xdBevelOuterComboBoxChange) PLX_METHOD(xdPanelScrollBar1Change)
        PLX_METHOD(xdPanelScrollBar2Change) PLX_METHOD(xdCheckBoxJustifyComboBox1Change)
        PLX_METHOD(bdCtl3DCheckBoxClick) PLX_METHOD(bdBorderStyleComboBoxChange)
        PLX_METHOD(bdColorBtnClick) PLX_METHOD(bdFontBtnClick)
        PLX_METHOD(bdEditAlignComboBoxChange) PLX_METHOD(bdTextTransparentCheckBoxClick)
        PLX_METHOD(bdMemoAutoDisplayCheckBoxClick) PLX_METHOD(bdMemoWordWrapCheckBoxClick)
        PLX_METHOD(bdMemoScrollBarComboBoxChange) PLX_METHOD(bdMemoAlignComboBoxChange)
        PLX_METHOD(bdImageAutoDisplayCheckBoxClick) PLX_METHOD(bdImageStretchCheckBoxClick)
        PLX_METHOD(BioLifeTableAfterInsert) PLX_METHOD(BioLifeTableBeforePost)
        // routing
        PLX_METHOD(FormKeyDown) PLX_METHOD(DBEdit1Exit) PLX_METHOD(DBEdit11Exit)
        // page 4
        PLX_METHOD(tpCtl3DCheckBoxClick) PLX_METHOD(tpEnabledCheckBoxClick)
        PLX_METHOD(tpBorderStyleComboBoxChange) PLX_METHOD(tpColorBtnClick)
        PLX_METHOD(tpFontBtnClick) PLX_METHOD(tpHideButtonCheckBoxClick);
}

#undef PLX_FIELD
#undef PLX_METHOD
// clang-format on

} // namespace

void InitPlatformUnits() {
    using TUnitInit = void (*)();
    // The functions run in array order, starting with the controls and forms and ending with
    // InitKvDBPLX, so a unit that depends on another must stand after it.
    static constexpr TUnitInit inits[] = {
        ControlsInitialization, FormsInitialization, StdCtrlsInitialization,
        ExtCtrlsInitialization, TabsInitialization,  DialogsInitialization,
        InitDBTables,           InitDBCtrls,         InitDBLookup,
        GridsInitialization,    InitWwTable,         InitWwDBGrid,
        InitWwDBComb,           InitWwDBLook,        InitComboPlus,
        InitOvcDbFields,        InitKvDBPLX,
    };
    for (TUnitInit init : inits) init();
}

bool InitPLXUnitA() {
    // Guards the registration, so repeated calls only repeat the database check. The class stays
    // registered even when that check returns false; the result speaks for the sample tables
    // alone.
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterForm1();
    }
    return CheckSampleDatabase();
}
