// The main form's routing of keys, clicks and Tab to the grids, worked through the window
// system's input on the form read from its stored form: the Tab from record to record with
// "Tab to Next/Prior", the mouse-click flag, the keys of each page, a click on a painted record
// followed by typing, and a Tab out of the record that posts what was typed.
#include "DemoFixture.h"

#include <sstream>

using namespace demotest;

namespace {

class DemoRoutingTest : public DemoInputTest {
  protected:
    void SetUp() override {
        DemoInputTest::SetUp();
        ShowPage(1);
        table = Form1->CustomerTable;
        table->First();
        table->MoveBy(2);
        Pump();
    }
    TwwTable* table = nullptr;
    double CustNo() { return table->FieldByName("CustNo")->AsFloat(); }
    static std::string Focused() {
        TWinControl* c = FindControl(win::GetFocus());
        return c ? c->Name() : "none";
    }
    // The focus in DBEdit11 by Tab from DBEdit10, as a user reaches it.
    void TabIntoLastField() {
        Form1->DBEdit10->SetFocus();
        Key(win::VK_TAB);
        ASSERT_EQ(Focused(), "DBEdit11");
    }
};

TEST_F(DemoRoutingTest, TabToNextPriorMovesFromRecordToRecord) {
    Form1->TabCheckBox->SetChecked(true);
    const double start = CustNo();
    TabIntoLastField();
    Key(win::VK_TAB);
    EXPECT_EQ(Focused(), "DBEdit1");
    EXPECT_NE(CustNo(), start);
    table->Prior();
    EXPECT_EQ(CustNo(), start);
    table->Next();
    Key(win::VK_TAB, true); // Shift+Tab out of DBEdit1: back to the prior record's last field
    EXPECT_EQ(Focused(), "DBEdit11");
    EXPECT_EQ(CustNo(), start);

    // Unchecked: the Tab wraps to the first option and the record stays.
    Form1->TabCheckBox->SetChecked(false);
    Key(win::VK_TAB);
    EXPECT_EQ(Focused(), "BorderStyleCheckBox");
    EXPECT_EQ(CustNo(), start);
}

TEST_F(DemoRoutingTest, AMouseClickNeverTabsOutOfTheRecord) {
    Form1->TabCheckBox->SetChecked(true);
    const double start = CustNo();
    // A click on the sentinel while DBEdit1 has the focus changes no record.
    Form1->DBEdit1->SetFocus();
    Pump();
    Click(Form1->UseFontCheckBox);
    EXPECT_EQ(Focused(), "UseFontCheckBox");
    EXPECT_EQ(CustNo(), start);

    // After a click into DBEdit1 (and a paint of the grid while the focus is in its panel),
    // the first Shift+Tab only lands on the sentinel; it clears the flag itself.
    Click(Form1->DBEdit1);
    ASSERT_EQ(Focused(), "DBEdit1");
    Form1->MainPLX->Invalidate();
    Pump();
    ASSERT_EQ(Focused(), "DBEdit1");
    Key(win::VK_TAB, true);
    EXPECT_EQ(Focused(), "UseFontCheckBox");
    EXPECT_EQ(CustNo(), start);
    // Back into the record by Tab; now Shift+Tab out of DBEdit1 moves to the prior record.
    Key(win::VK_TAB);
    ASSERT_EQ(Focused(), "DBEdit1");
    Key(win::VK_TAB, true);
    EXPECT_EQ(Focused(), "DBEdit11");
    table->Next();
    EXPECT_EQ(CustNo(), start);
}

TEST_F(DemoRoutingTest, KeysGoToTheShownPagesGrid) {
    const double start = CustNo();
    Form1->DBEdit1->SetFocus();
    Key(win::VK_DOWN);
    EXPECT_NE(CustNo(), start);
    Key(win::VK_UP);
    EXPECT_EQ(CustNo(), start);

    // Page 2: Up in the list box moves its selection, in the order number's edit the record.
    ShowPage(2);
    TwwTable* orders = Form1->OrdersTable;
    orders->First();
    orders->MoveBy(2);
    Pump();
    const double order = orders->FieldByName("OrderNo")->AsFloat();
    Form1->DBListBox1->SetFocus();
    Key(win::VK_UP);
    EXPECT_EQ(orders->FieldByName("OrderNo")->AsFloat(), order);
    Form1->OrderNoDBEdit->SetFocus();
    Key(win::VK_UP);
    EXPECT_NE(orders->FieldByName("OrderNo")->AsFloat(), order);

    // Page 0: no grid sees a key.
    ShowPage(0);
    Form1->InfoCheckBox->SetFocus();
    const double shown = CustNo();
    Key(win::VK_DOWN);
    Key(win::VK_NEXT);
    EXPECT_EQ(CustNo(), shown);
}

TEST_F(DemoRoutingTest, AClickOnAPaintedRecordThenTypingEditsItAtTheCaret) {
    const double start = CustNo();
    TkvDBPLX* grid = Form1->MainPLX;
    // The painted record below the current one, over DBEdit1's image, one pixel in.
    TRect cell = grid->CellRect(grid->Col(), grid->Row() + 1);
    TDBEdit* e = Form1->DBEdit1;
    win::POINT p = grid->ClientToScreen({cell.left + e->Left() + 1, cell.top + e->Top() + 5});
    QueueClick(p);
    Pump();
    ASSERT_NE(CustNo(), start);
    ASSERT_EQ(Focused(), "DBEdit1");
    const std::string company = table->FieldByName("Company")->AsString();
    win::user::QueueChar('Z');
    Pump();
    // The forwarded click put the caret at the text's start (no select-all left to replace).
    EXPECT_EQ(e->Text(), "Z" + company);
    EXPECT_EQ(table->State(), dsEdit);
    table->Cancel();
}

TEST_F(DemoRoutingTest, ATabOutOfTheLastFieldPostsWhatWasTyped) {
    Form1->TabCheckBox->SetChecked(true);
    const double custNo = CustNo();
    TabIntoLastField();
    win::user::QueueChar('7');
    Pump();
    Key(win::VK_TAB);
    EXPECT_EQ(Focused(), "DBEdit1");
    EXPECT_EQ(table->State(), dsBrowse);
    // Read back from the table file.
    table->Close();
    table->Open();
    ASSERT_TRUE(table->FindKey({FloatToStr(custNo)}));
    EXPECT_EQ(table->FieldByName("TaxRate")->AsFloat(), 7.0);
}

// The same Tab from record to record in the program itself, headless, read from its state
// lines: the script's points are the controls' places on the program's 800 x 600 screen, which
// the form in this process shares.
TEST_F(DemoRoutingTest, TheProgramTabsFromRecordToRecordInAScript) {
    auto centre = [](TControl* c) {
        win::POINT p = c->ClientToScreen({c->Width() / 2, c->Height() / 2});
        return std::to_string(p.x) + " " + std::to_string(p.y);
    };
    std::ostringstream script;
    script << "click 250 512\n"                                 // the Main Demo tab
           << "click " << centre(Form1->TabCheckBox) << "\n"   // Tab to Next/Prior on
           << "click " << centre(Form1->DBEdit10) << "\n"
           << "key Tab\nstate\nkey Tab\nstate\nkey Shift+Tab\nstate\nquit\n";
    const fs::path dir = ScratchDir("routing");
    DemoRun r = RunDemo(dir, MakeAliasedDatabase(dir), script.str());
    ASSERT_EQ(r.status, 0);
    ASSERT_GE(r.lines.size(), 3u);
    auto field = [](const std::string& line, const std::string& name) {
        size_t at = line.find(name + "=");
        if (at == std::string::npos) return std::string("(none)");
        size_t end = line.find(' ', at);
        return line.substr(at + name.size() + 1, end == std::string::npos ? end : end - at -
                                                                                  name.size() - 1);
    };
    EXPECT_EQ(field(r.lines[0], "focus"), "DBEdit11");
    EXPECT_EQ(field(r.lines[1], "focus"), "DBEdit1");
    EXPECT_EQ(field(r.lines[2], "focus"), "DBEdit11");
    const std::string first = field(r.lines[0], "CustomerTable");
    EXPECT_NE(field(r.lines[1], "CustomerTable"), first); // the next record
    EXPECT_EQ(field(r.lines[2], "CustomerTable"), first); // and back
}

// Closing the main window (Alt+F4) with text typed into the current record posts it; a record
// that cannot be posted shows the reason and the window stays open, the record still there.
TEST_F(DemoRoutingTest, ClosingTheWindowPostsWhatWasTyped) {
    const double custNo = CustNo();
    Click(Form1->DBEdit1);
    ASSERT_EQ(Focused(), "DBEdit1");
    Key(win::VK_HOME);
    win::user::QueueChar('Q');
    Pump();
    ASSERT_EQ(table->State(), dsEdit);
    const std::string typed = Form1->DBEdit1->Text();
    win::SendMessage(Form1->Handle(), win::WM_CLOSE, 0, 0);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(Boxes().empty());
    table->Close();
    table->Open();
    ASSERT_TRUE(table->FindKey({FloatToStr(custNo)}));
    EXPECT_EQ(table->FieldByName("Company")->AsString(), typed);
}

TEST_F(DemoRoutingTest, ClosingTheWindowKeepsARecordThatCannotBePosted) {
    table->Append();
    Form1->DBEdit1->SetFocus();
    Pump();
    win::user::QueueChar('Q');
    Pump();
    ASSERT_EQ(table->State(), dsInsert);
    win::SendMessage(Form1->Handle(), win::WM_CLOSE, 0, 0);
    EXPECT_FALSE(Application->Terminated());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Field 'CustNo' must have a value.");
    EXPECT_EQ(table->State(), dsInsert);
    EXPECT_EQ(Form1->DBEdit1->Text(), "Q");
    table->Cancel();
}

} // namespace
