// The controls that choose a value: TDBCheckBox, TDBRadioGroup, TDBListBox and TDBComboBox over
// a copy of ORDERS, driven by posted clicks and keys and read back from the table.
#include "DBCtrlsFixture.h"

using namespace dbctrlstest;

namespace {

// Checks both directions of the link between a choice control and its field: a value set in the
// field must select the matching state or item, and a user's choice must reach the record. SetUp
// opens the table and its data source, Bound ties a control to them, and Set leaves the dataset in
// edit state with a pending value, which a test ends with Post or Cancel. Written values are
// checked with Stored, which opens the file through a second table, so a choice has to be posted
// before it can be seen there. Tests note the record's key before changing it, because Stored
// finds the record by that key.
class DBChoiceTest : public DBCtrlsTest {
  protected:
    TTable* orders = nullptr;
    TDataSource* source = nullptr;

    // The base SetUp has to run first: it copies the tables into the scratch directory and makes
    // the form that owns what OpenTable creates.
    void SetUp() override {
        DBCtrlsTest::SetUp();
        orders = OpenTable("ORDERS.DB", &source);
    }
    TField* F(const char* name) { return orders->FieldByName(name); }
    // The current record's order number, for Stored. This name hides the inherited Key that sends
    // a keystroke, so the tests call that one as DBCtrlsTest::Key.
    double Key() { return F("OrderNo")->AsFloat(); }
    // Gives Field the value V in the current record (null for nullptr), the change pending.
    void Set(const char* field, const char* v) {
        orders->Edit();
        // A null pointer clears the field, so a case table can tell null apart from a text value.
        if (v)
            F(field)->SetAsString(v);
        else
            F(field)->Clear();
    }
    // The point is in the control's own client coordinates, and PostClick pumps the messages, so
    // the click has been handled on return.
    static void PostCenterClick(TWinControl* c) {
        PostClick(c->Handle(), c->Width() / 2, c->Height() / 2);
    }
};

TEST_F(DBChoiceTest, CheckBoxStateByValue) {
    auto* box = Bound<TDBCheckBox>(source, "ShipToContact");
    box->SetValueChecked("Tomas Brunwald");
    Show();
    struct Case {
        const char* value;
        TCheckBoxState state;
    };
    // Matching ignores case but takes the whole text: "TOMAS brunwald" checks the box, while the
    // prefix "Tomas" and the variant with a trailing blank match neither value and give grey, as
    // null does. "False" is matched without SetValueUnchecked having been called.
    const Case cases[] = {
        {"Tomas Brunwald", cbChecked}, {"TOMAS brunwald", cbChecked}, {"False", cbUnchecked},
        {"fALSE", cbUnchecked},        {"Tomas", cbGrayed},           {nullptr, cbGrayed},
        {"Tomas Brunwald ", cbGrayed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "null");
        Set("ShipToContact", c.value);
        EXPECT_EQ(box->State(), c.state);
    }
    orders->Cancel();
    // With no such field in the table the box is unchecked, not grey as it is for a null field.
    box->SetDataField("Nothing");
    EXPECT_EQ(box->State(), cbUnchecked);
}

TEST_F(DBChoiceTest, CheckBoxClickAndSpaceWriteTheCheckValues) {
    auto* box = Bound<TDBCheckBox>(source, "ShipToContact");
    box->SetValueChecked("Tomas Brunwald");
    box->SetValueUnchecked("Nobody");
    Show();
    double key = Key();
    // Storing the unchecked value first fixes the starting state, so that one click must lead to
    // checked whatever the sample record held.
    orders->Edit();
    F("ShipToContact")->SetAsString("Nobody");
    orders->Post();
    PostCenterClick(box);
    EXPECT_EQ(box->State(), cbChecked);
    EXPECT_EQ(orders->State(), dsEdit);
    orders->Post(); // asks the box for its value
    EXPECT_EQ(Stored("ORDERS.DB", "OrderNo", key, "ShipToContact"), "Tomas Brunwald");
    box->SetFocus();
    Pump();
    DBCtrlsTest::Key(win::VK_SPACE);
    EXPECT_EQ(box->State(), cbUnchecked);
    orders->Next(); // the move posts
    EXPECT_EQ(Stored("ORDERS.DB", "OrderNo", key, "ShipToContact"), "Nobody");
    // Through grey only with AllowGrayed: grey clears the field.
    orders->Prior();
    // The record holds "Nobody" again at this point, so the two clicks go from unchecked to
    // checked and then to grey.
    box->SetAllowGrayed(true);
    PostCenterClick(box); // checked
    PostCenterClick(box); // grey
    EXPECT_EQ(box->State(), cbGrayed);
    orders->Post();
    EXPECT_EQ(Stored("ORDERS.DB", "OrderNo", key, "ShipToContact"), "");
    // An empty string from Stored could also be an empty text, so null is tested separately.
    EXPECT_TRUE(F("ShipToContact")->IsNull());
}

// Covers both places where writing can be refused: the check box is bound to a read-only field,
// while the radio group and the list box are read-only themselves.
TEST_F(DBChoiceTest, ReadOnlyChoicesChangeNothing) {
    auto* box = Bound<TDBCheckBox>(source, "ShipToContact", 10, 10);
    auto* group = Bound<TDBRadioGroup>(source, "ShipVIA", 10, 40, 100, 120);
    group->Items()->SetCommaText("DHL,Emery,FedEx,UPS,\"US Mail\"");
    auto* list = Bound<TDBListBox>(source, "PaymentMethod", 150, 10, 80, 100);
    list->Items()->SetCommaText("AmEx,Check,COD,Credit,MC,Visa");
    Show();
    F("ShipToContact")->SetReadOnly(true);
    group->SetReadOnly(true);
    list->SetReadOnly(true);
    TCheckBoxState state = box->State();
    Integer chosen = group->ItemIndex(), row = list->ItemIndex();
    PostCenterClick(box);
    // Clicks a button that is not the chosen one, since a click on the chosen one would prove
    // nothing: button 1 if 0 is chosen, otherwise button 0, which also serves when nothing is
    // chosen (-1).
    PostCenterClick(group->Buttons(chosen == 0 ? 1 : 0));
    // The same choice for the list: 3 pixels into row 1 if row 0 is selected, otherwise 3 pixels
    // into row 0.
    PostClick(list->Handle(), 5, 3 + list->ItemHeight() * (row == 0 ? 1 : 0));
    list->SetFocus();
    Pump();
    DBCtrlsTest::Key(win::VK_DOWN);
    EXPECT_EQ(box->State(), state);
    EXPECT_EQ(group->ItemIndex(), chosen);
    // The button must agree with ItemIndex: with index 2, button 2 is still checked; with -1,
    // button 0 stands in and must be unchecked.
    EXPECT_TRUE(group->Buttons(chosen >= 0 ? chosen : 0)->Checked() == (chosen >= 0));
    EXPECT_EQ(list->ItemIndex(), row);
    EXPECT_EQ(orders->State(), dsBrowse);
}

TEST_F(DBChoiceTest, RadioGroupWithAndWithoutValues) {
    auto* group = Bound<TDBRadioGroup>(source, "ShipVIA", 10, 10, 100, 130);
    group->Items()->SetCommaText("DHL,Emery,FedEx,UPS,\"US Mail\"");
    Show();
    // Asserted, since the loops below index five buttons.
    ASSERT_EQ(group->ControlCount(), 5);
    for (int k = 0; k < 5; ++k) {
        ASSERT_TRUE(group->Controls(k)->InheritsFrom(TRadioButton::StaticClass()));
        EXPECT_EQ(group->Controls(k), group->Buttons(k));
        EXPECT_EQ(group->Controls(k)->Caption(), group->Items()->Get(k));
    }
    // One column under the caption.
    for (int k = 1; k < 5; ++k) {
        EXPECT_EQ(group->Buttons(k)->Left(), group->Buttons(0)->Left());
        EXPECT_GT(group->Buttons(k)->Top(), group->Buttons(k - 1)->Top());
    }
    struct Case {
        const char* value;
        int index;
    };
    for (Case c : {Case{"UPS", 3}, Case{"us mail", 4}, Case{"Zeppelin", -1}, Case{nullptr, -1},
                   Case{"dhl", 0}}) {
        SCOPED_TRACE(c.value ? c.value : "null");
        Set("ShipVIA", c.value);
        EXPECT_EQ(group->ItemIndex(), c.index);
        // For index -1 the comparison is false for each k, so no button may be checked.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(group->Buttons(k)->Checked(), k == c.index);
    }
    orders->Cancel();
    // Tab reaches the group at its checked button only.
    EXPECT_FALSE(group->TabStop());
    Set("ShipVIA", "FedEx");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(group->Buttons(k)->TabStop(), k == 2);
    orders->Cancel();
    // Values: item 0 stands for "D", item 1 for its own text (an empty value).
    group->Values()->SetCommaText("D,\"\"");
    Set("ShipVIA", "Emery");
    EXPECT_EQ(group->ItemIndex(), 1);
    // Once item 0 has the value "D", its caption no longer matches, so "DHL" selects nothing.
    Set("ShipVIA", "DHL");
    EXPECT_EQ(group->ItemIndex(), -1);
    Set("ShipVIA", "d");
    EXPECT_EQ(group->ItemIndex(), 0);
    orders->Cancel();
    // Choosing a button writes its value.
    double key = Key();
    PostCenterClick(group->Buttons(0));
    EXPECT_EQ(group->ItemIndex(), 0);
    orders->Post();
    EXPECT_EQ(Stored("ORDERS.DB", "OrderNo", key, "ShipVIA"), "D");
    // Item 3 lies beyond the two entries in Values, so its own text is what gets written.
    PostCenterClick(group->Buttons(3));
    orders->Post();
    EXPECT_EQ(Stored("ORDERS.DB", "OrderNo", key, "ShipVIA"), "UPS");
}

TEST_F(DBChoiceTest, RadioGroupButtonsTakeTheGroupsEnabled) {
    auto* group = Bound<TDBRadioGroup>(source, "ShipVIA", 10, 10, 100, 130);
    group->Items()->SetCommaText("DHL,UPS");
    group->SetEnabled(false);
    for (int k = 0; k < 2; ++k) EXPECT_FALSE(group->Buttons(k)->Enabled());
    // A button added while the group is disabled must start disabled too, not just those present
    // when SetEnabled was called.
    group->Items()->Add("FedEx");
    EXPECT_FALSE(group->Buttons(2)->Enabled());
    group->SetEnabled(true);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(group->Buttons(k)->Enabled());
        EXPECT_TRUE(group->Buttons(k)->ParentFont());
        EXPECT_TRUE(group->Buttons(k)->ParentColor());
        EXPECT_TRUE(group->Buttons(k)->ParentCtl3D());
    }
}

TEST_F(DBChoiceTest, ListBoxSelectsTheMatchingItemAndWritesTheChosenOne) {
    auto* list = Bound<TDBListBox>(source, "PaymentMethod", 10, 10, 80, 100);
    list->Items()->SetCommaText("AmEx,Check,COD,Credit,MC,Visa");
    Show();
    struct Case {
        const char* value;
        int index;
    };
    for (Case c : {Case{"Visa", 5}, Case{"cod", 2}, Case{"Cash", -1}, Case{nullptr, -1}}) {
        SCOPED_TRACE(c.value ? c.value : "null");
        Set("PaymentMethod", c.value);
        EXPECT_EQ(list->ItemIndex(), c.index);
    }
    orders->Cancel();
    double key = Key();
    // Posting "Check" puts the selection on row 1, so the Down key below has a known start.
    Set("PaymentMethod", "Check");
    orders->Post();
    list->SetFocus();
    Pump();
    DBCtrlsTest::Key(win::VK_DOWN); // Check -> COD
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(orders->State(), dsEdit);
    orders->Post();
    EXPECT_EQ(Stored("ORDERS.DB", "OrderNo", key, "PaymentMethod"), "COD");
    // The y coordinate is 2 pixels below the top of row 4, as rows count from 0.
    PostClick(list->Handle(), 5, list->ItemHeight() * 4 + 2); // row 4, MC
    EXPECT_EQ(list->ItemIndex(), 4);
    // Escape drops the click's choice and returns to row 2, the "COD" posted before it.
    DBCtrlsTest::Key(win::VK_ESCAPE);
    EXPECT_EQ(list->ItemIndex(), 2);
    // Row 0 is "AmEx"; this time the move to the next record does the posting.
    PostClick(list->Handle(), 5, list->ItemHeight() * 0 + 2);
    orders->Next();
    EXPECT_EQ(Stored("ORDERS.DB", "OrderNo", key, "PaymentMethod"), "AmEx");
}

TEST_F(DBChoiceTest, ComboBoxShowsMatchOrTextAndWritesChoiceOrTypedText) {
    auto* combo = Bound<TDBComboBox>(source, "Terms", 10, 10, 100, 24);
    combo->Items()->SetCommaText("FOB,\"Net 30\"");
    auto* other = Bound<TDBEdit>(source, "ShipVIA", 10, 60, 100, 24);
    Show();
    // A match ignoring case shows the item's spelling, "Net 30", not the field's "net 30"; a value
    // without a match, such as "COD" below, is shown as it stands.
    Set("Terms", "net 30");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "Net 30");
    Set("Terms", "COD");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "COD");
    orders->Cancel();
    double key = Key();
    // Typed text is written on exit.
    combo->SetFocus();
    Pump();
    combo->SelectAll();
    // "Net 9" equals no item, so it can reach the field only as typed text.
    Type("Net 9");
    EXPECT_EQ(orders->State(), dsEdit);
    other->SetFocus();
    Pump();
    EXPECT_EQ(F("Terms")->AsString(), "Net 9");
    orders->Post();
    EXPECT_EQ(Stored("ORDERS.DB", "OrderNo", key, "Terms"), "Net 9");
    // A choice with the keys is written.
    combo->SetFocus();
    Pump();
    // "Net 9" left no item selected, so Down goes from -1 to item 0, "FOB".
    DBCtrlsTest::Key(win::VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), 0);
    orders->Post();
    EXPECT_EQ(Stored("ORDERS.DB", "OrderNo", key, "Terms"), "FOB");
    // A choice with the mouse in the dropped list is written; on a read-only field it is
    // taken back.
    combo->SetDroppedDown(true);
    // Asserted because the list window is dereferenced below.
    ASSERT_NE(combo->ListWindow(), nullptr);
    Pump();
    ASSERT_TRUE(combo->DroppedDown());
    // One item height plus 2 pixels falls in row 1 of the list.
    PostClick(combo->ListWindow()->Handle(), 5, combo->ItemHeight() + 2); // "Net 30"
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), "Net 30");
    orders->Post();
    EXPECT_EQ(Stored("ORDERS.DB", "OrderNo", key, "Terms"), "Net 30");
    // The field was just posted as "Net 30", so after the refused click on "FOB" the combo must
    // show that text again and the table must stay in browse state.
    F("Terms")->SetReadOnly(true);
    combo->SetDroppedDown(true);
    PostClick(combo->ListWindow()->Handle(), 5, 2); // "FOB"
    EXPECT_EQ(combo->Text(), "Net 30");
    EXPECT_EQ(orders->State(), dsBrowse);
    // Set below writes to this field, so it has to be writable again.
    F("Terms")->SetReadOnly(false);
    // A drop-down list shows no text for a value no item holds.
    combo->SetStyle(csDropDownList);
    Set("Terms", "COD");
    EXPECT_EQ(combo->ItemIndex(), -1);
    orders->Cancel();
}

} // namespace
