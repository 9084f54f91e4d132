// The "3d Party" page: the pack controls built at every visit with the values of their table
// and freed at every page change, the option handlers of the page, a change pending on page 2
// kept through the build, and a build that fails halfway.
#include "DemoFixture.h"

#include <functional>

using namespace demotest;

namespace {

// Drives the form's page 4 through clicks, page changes and direct handler calls, then reads the
// results back from the form's own fields. The pack controls exist just while that page is shown,
// so the tests go through ShowPage(4) or the tab set before using them and expect null pointers
// after leaving. Built() gathers the seven control pointers for checks over the whole set, and
// ChildCount() shows whether a group box gained or lost children. OrdersTable is shared between
// pages 2 and 4, which is why a pending edit and a refused open are tested here too.
class ThirdPartyPageTest : public DemoInputTest {
  protected:
    // The pack controls now built, in the form's field order.
    static std::vector<TControl*> Built() {
        // The fields are read anew at each call. A list kept across a page change would hold
        // pointers to freed controls, so the loops call Built() again.
        TForm1* f = Form1;
        return {f->FwwLookupCombo,   f->FwwComboBox,      f->FOvcSimpleField, f->FOvcPictureField,
                f->FOvcNumericField, f->FLookupComboPlus, f->FComboBoxPlus};
    }
    static int ChildCount(TWinControl* c) { return c->ControlCount(); }
};

} // namespace

TEST_F(ThirdPartyPageTest, EachVisitBuildsOneFreshSetByTheTable) {
    TForm1* f = Form1;
    for (TControl* c : Built()) EXPECT_EQ(c, nullptr);
    // Counts taken before the first visit. Later checks compare against them, so whatever the
    // group boxes hold of their own does not matter.
    const int grid0 = ChildCount(f->GridPackGroupBox), entry0 = ChildCount(f->EntryPackGroupBox),
              combo0 = ChildCount(f->ComboPackGroupBox);
    ShowPage(4);
    struct Row {
        TControl* control;
        TWinControl* parent;
        const char* hint;
        int top, width, height, tab;
    };
    // Filled after ShowPage(4) because the rows copy the pointers; before the visit they would all
    // be null.
    const Row rows[] = {
        {f->FwwLookupCombo, f->GridPackGroupBox, "TwwDBLookupCombo", 32, 145, 25, 0},
        {f->FwwComboBox, f->GridPackGroupBox, "TwwDBComboBox", 80, 145, 25, 1},
        {f->FOvcSimpleField, f->EntryPackGroupBox, "TOvcDBSimpleField", 27, 129, 21, 0},
        {f->FOvcPictureField, f->EntryPackGroupBox, "TOvcDBPictureField", 65, 129, 21, 1},
        {f->FOvcNumericField, f->EntryPackGroupBox, "TOvcDBNumericField", 102, 129, 21, 2},
        {f->FLookupComboPlus, f->ComboPackGroupBox, "TDBLookupComboPlus", 32, 145, 25, 0},
        {f->FComboBoxPlus, f->ComboPackGroupBox, "TDBComboBoxPlus", 80, 145, 25, 1},
    };
    for (const Row& r : rows) {
        // Stops the test at a control that was not built, before the lines below dereference it.
        ASSERT_NE(r.control, nullptr) << r.hint;
        auto* w = As<TWinControl>(r.control);
        EXPECT_EQ(w->Parent(), r.parent) << r.hint;
        EXPECT_EQ(w->Hint(), r.hint);
        EXPECT_EQ(w->Owner(), f) << r.hint;
        EXPECT_EQ(w->Name(), "") << r.hint;
        // The left edge is 8 in every row, and right and bottom are sums: TwwDBLookupCombo with
        // top 32, width 145 and height 25 must lie at (8, 32, 153, 57).
        EXPECT_EQ(w->BoundsRect(), (TRect{8, r.top, 8 + r.width, r.top + r.height})) << r.hint;
        EXPECT_EQ(w->TabOrder(), r.tab) << r.hint;
    }
    ASSERT_NE(f->FOvcController, nullptr);
    EXPECT_EQ(f->FOvcSimpleField->Controller(), f->FOvcController);
    EXPECT_EQ(f->FComboBoxPlus->RowCount(), 5);
    EXPECT_EQ(f->FComboBoxPlus->Cell(1, 2), "Federal Express");
    EXPECT_EQ(f->FwwComboBox->Items()->Count(), 5);
    EXPECT_TRUE(f->OrdersTable->Active());
    EXPECT_TRUE(f->OrdersTable->Bof()); // reopened on its first record
    EXPECT_EQ(f->ThirdPLX->DataSource(), f->OrdersDataSource);
    // The live controls show the current record.
    EXPECT_EQ(f->FComboBoxPlus->Value(), f->OrdersTableShipVIA->AsString());
    EXPECT_EQ(f->FwwLookupCombo->Value(), f->OrdersTableCustNo->AsString());
    EXPECT_NE(f->FwwLookupCombo->Text(), f->FwwLookupCombo->Value()); // the company

    // Changes made on the page go with the set; the next visit starts from the table.
    Click(f->tpEnabledCheckBox);
    EXPECT_FALSE(f->FComboBoxPlus->Enabled());
    ShowPage(1);
    for (TControl* c : Built()) EXPECT_EQ(c, nullptr);
    EXPECT_EQ(f->FOvcController, nullptr);
    EXPECT_EQ(ChildCount(f->GridPackGroupBox), grid0);
    // Two more visits with a departure between them. A set left behind by any visit would push the
    // counts below past the seven controls of one set (2 + 3 + 2).
    ShowPage(4);
    ShowPage(1);
    ShowPage(4);
    EXPECT_EQ(ChildCount(f->GridPackGroupBox), grid0 + 2);
    EXPECT_EQ(ChildCount(f->EntryPackGroupBox), entry0 + 3);
    EXPECT_EQ(ChildCount(f->ComboPackGroupBox), combo0 + 2);
    // The check box keeps its unchecked state across visits while the new controls start enabled,
    // so the two disagree here by design of this check.
    EXPECT_TRUE(f->FComboBoxPlus->Enabled());
    EXPECT_FALSE(f->tpEnabledCheckBox->Checked());
}

TEST_F(ThirdPartyPageTest, HandlersChangeTheBuiltControls) {
    TForm1* f = Form1;
    ShowPage(4);
    // Enabled: every control but the grid pack's lookup combo.
    Click(f->tpEnabledCheckBox);
    // The expected value is itself a comparison: true for FwwLookupCombo, which must stay enabled,
    // and false for the other six.
    for (TControl* c : Built()) EXPECT_EQ(c->Enabled(), c == f->FwwLookupCombo) << c->Hint();
    Click(f->tpEnabledCheckBox);
    for (TControl* c : Built()) EXPECT_TRUE(c->Enabled()) << c->Hint();
    // Ctl3D of the panel.
    Click(f->tpCtl3DCheckBox);
    EXPECT_FALSE(f->ThirdPanel->Ctl3D());
    Click(f->tpCtl3DCheckBox);
    EXPECT_TRUE(f->ThirdPanel->Ctl3D());
    // Border style 0, 1 and -1 (typed text changes nothing).
    for (int index : {0, 1, -1}) {
        f->tpBorderStyleComboBox->SetItemIndex(Integer(index));
        // The handler is called directly, so the check does not depend on whether setting the
        // index from code raises the change event.
        f->tpBorderStyleComboBoxChange(f->tpBorderStyleComboBox);
        // Index 0 expects bsNone and 1 expects bsSingle. Since -1 comes last, it must leave the
        // bsSingle set by 1; run straight after 0 it would expect bsNone instead.
        TBorderStyle want = index == 0 ? bsNone : bsSingle;
        EXPECT_EQ(f->FLookupComboPlus->BorderStyle(), want) << index;
        EXPECT_EQ(f->FComboBoxPlus->BorderStyle(), want) << index;
        EXPECT_EQ(f->FOvcSimpleField->BorderStyle(), want) << index;
        EXPECT_EQ(f->FOvcNumericField->BorderStyle(), want) << index;
        EXPECT_EQ(f->ThirdPLX->BorderStyle(), want) << index;
        // The grid pack's combo box is outside this handler's reach and stays bsSingle even at
        // index 0.
        EXPECT_EQ(f->FwwComboBox->BorderStyle(), bsSingle) << index;
        // The offsets follow the border style.
        win::RECT er{};
        f->FComboBoxPlus->Perform(win::EM_GETRECT, 0, win::LPARAM(&er));
        EXPECT_EQ(er.left == 0, want == bsNone) << index;
    }
    // Hide buttons: the note first, then the buttons of three controls.
    f->InfoCheckBox->SetChecked(true);
    String note = HideButtonNote;
    // Emptied just before the click, so that the front entry can only be a box raised from here
    // on.
    Boxes().clear();
    Click(f->tpHideButtonCheckBox);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().front(), note);
    EXPECT_FALSE(f->FwwLookupCombo->ShowButton());
    EXPECT_FALSE(f->FLookupComboPlus->ShowSpeedButton());
    EXPECT_FALSE(f->FComboBoxPlus->ShowSpeedButton());
}

TEST_F(ThirdPartyPageTest, ColourAndFontButtonsAnsweredOkAndCancel) {
    TForm1* f = Form1;
    ShowPage(4);
    // Red differs from the dialog's start colour, so a cancelled dialog (still red) can be told
    // from an accepted one (clWindow).
    for (TControl* c : Built()) c->SetColor(clRed);
    // The answer is arranged before the click, because the click does not return until the modal
    // dialog has closed.
    AnswerDialog({}, win::VK_ESCAPE);
    Click(f->tpColorBtn);
    EXPECT_EQ(f->ColorDialog1->Options(), TColorDialogOptions{cdPreventFullOpen});
    for (TControl* c : Built()) EXPECT_EQ(c->Color(), clRed) << c->Hint();
    AnswerDialog({}, win::VK_RETURN); // OK with the start colour, clWindow
    Click(f->tpColorBtn);
    for (TControl* c : Built()) EXPECT_EQ(c->Color(), clWindow) << c->Hint();
    // Page 3's button opens with full-open prevented, the dialog keeping its options.
    ShowPage(3);
    AnswerDialog({}, win::VK_ESCAPE);
    Click(f->bdColorBtn);
    EXPECT_EQ(f->ColorDialog1->Options(), TColorDialogOptions{cdPreventFullOpen});

    ShowPage(4);
    String name = f->ThirdPanel->Font()->Name();
    // Both runs send the same keys and differ only in the closing one: Escape must leave the
    // panel's font name alone, Return must change it.
    AnswerDialog({win::VK_HOME, win::VK_DOWN}, win::VK_ESCAPE);
    Click(f->tpFontBtn);
    // After Cancel the entry field still has a font of its own; only the accepted dialog below
    // makes the three entry fields follow the panel.
    EXPECT_FALSE(f->FOvcSimpleField->ParentFont());
    EXPECT_EQ(f->ThirdPanel->Font()->Name(), name);
    AnswerDialog({win::VK_HOME, win::VK_DOWN}, win::VK_RETURN);
    Click(f->tpFontBtn);
    EXPECT_NE(f->ThirdPanel->Font()->Name(), name);
    for (TControl* c :
         {static_cast<TControl*>(f->FOvcSimpleField), static_cast<TControl*>(f->FOvcPictureField),
          static_cast<TControl*>(f->FOvcNumericField)}) {
        EXPECT_TRUE(c->ParentFont()) << c->Hint();
        EXPECT_EQ(c->Font()->Name(), f->ThirdPanel->Font()->Name()) << c->Hint();
    }
}

TEST_F(ThirdPartyPageTest, AChangePendingOnPageTwoIsPostedBeforeTheClose) {
    TForm1* f = Form1;
    ShowPage(2);
    f->OrdersTable->First();
    // The key is kept because page 4 reopens the table on its first record; FindKey then returns
    // to the edited order wherever it stands.
    String order = f->OrdersTableOrderNo->AsString();
    f->OrdersTable->Edit();
    f->OrdersTableShipToContact->SetAsString("Kept Contact");
    // The test never calls Post itself, so the edit survives only if the page change posts it.
    ShowPage(4);
    ASSERT_TRUE(f->OrdersTable->FindKey({order}));
    EXPECT_EQ(f->OrdersTableShipToContact->AsString(), "Kept Contact");
}

TEST_F(ThirdPartyPageTest, LeavingWithTheFocusInAnEntryField) {
    TForm1* f = Form1;
    ShowPage(4);
    // Puts the focus on a control that the next page change frees; the later return to page 4
    // shows that a new one can still be built.
    Click(f->FOvcSimpleField);
    EXPECT_EQ(Screen->ActiveControl(), f->FOvcSimpleField);
    ShowPage(1);
    EXPECT_EQ(f->FOvcSimpleField, nullptr);
    ShowPage(4);
    EXPECT_NE(f->FOvcSimpleField, nullptr);
}

namespace {
void RefuseOpen(TDataSet*) {
    throw EDatabaseError("Cannot open ORDERS");
}
// The event is bound to an object and a member function, so this struct carries the call to the
// plain function.
struct TRefuser {
    void Refuse(TDataSet* d) { RefuseOpen(d); }
};
} // namespace

TEST_F(ThirdPartyPageTest, ABuildFailingHalfwayLeavesWhatItBuiltAndTheHandlersSkipTheRest) {
    TForm1* f = Form1;
    TRefuser refuser;
    f->OrdersTable->BeforeOpen = TDataSetNotifyEvent(&refuser, &TRefuser::Refuse);
    // The error goes on to whoever changed the page (the application's box in the program).
    EXPECT_THROW(f->TabSet1->SetTabIndex(4), EDatabaseError);
    Pump();
    // The refused open falls between the entry pack and the combo pack: the last entry field
    // exists, while both combo pack pointers are still null.
    EXPECT_NE(f->FOvcNumericField, nullptr);
    EXPECT_EQ(f->FLookupComboPlus, nullptr);
    EXPECT_EQ(f->FComboBoxPlus, nullptr);
    // The three handlers now run with those two pointers null. They must pass over them and still
    // change the controls that exist, as the two checks below show.
    Click(f->tpEnabledCheckBox);
    f->tpBorderStyleComboBox->SetItemIndex(0);
    f->tpBorderStyleComboBoxChange(f->tpBorderStyleComboBox);
    Click(f->tpHideButtonCheckBox);
    EXPECT_FALSE(f->FwwComboBox->Enabled());
    EXPECT_EQ(f->FOvcSimpleField->BorderStyle(), bsNone);
    // Unbinds the local refuser; otherwise the Open at the end would throw again.
    f->OrdersTable->BeforeOpen = TDataSetNotifyEvent();
    ShowPage(1);
    for (TControl* c : Built()) EXPECT_EQ(c, nullptr);
    // The table must open normally after the failed build; an exception here would fail the test.
    f->OrdersTable->Open();
}
