// TDBEdit and TDBText over a copy of ORDERS: what they show, what typing does to the table, the
// refusals, and the unfocused text position on the test face.
#include "DBCtrlsFixture.h"
#include "tests/platform/vcl/BoxRecorder.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/win/gdi/Fonts.h"

using namespace dbctrlstest;

namespace {

using vcltest::BoxRecorder;
std::vector<std::string>& Boxes() {
    return vcltest::RecordedBoxes();
}

class DBEditTest : public DBCtrlsTest {
  protected:
    TTable* orders = nullptr;
    TDataSource* source = nullptr;
    TDBEdit* edit = nullptr;
    TDBEdit* other = nullptr; // a second edit to move the focus to

    void SetUp() override {
        DBCtrlsTest::SetUp();
        orders = OpenTable("ORDERS.DB", &source);
    }
    void Make(const char* field) {
        edit = Bound<TDBEdit>(source, field, 10, 10, 120, 24);
        other = Bound<TDBEdit>(source, "ShipVIA", 10, 50, 120, 24);
        Show();
        other->SetFocus(); // the form gave the first edit the focus
        Pump();
    }
    double OrderNo() { return orders->FieldByName("OrderNo")->AsFloat(); }

  public:
    // Moves the table on Down, as the grid does with a Down typed in its record panel.
    void FormKeyDown(TObject*, Word& key, TShiftState) {
        if (key == win::VK_DOWN) {
            orders->Next();
            key = 0;
        }
    }
};

TEST_F(DBEditTest, FollowsMovesMadeElsewhereAndShowsDisplayText) {
    Make("AmountPaid");
    TField* f = orders->FieldByName("AmountPaid");
    EXPECT_EQ(edit->Text(), f->DisplayText());
    orders->Next();
    orders->Next();
    EXPECT_EQ(edit->Text(), f->DisplayText());
    orders->Last();
    EXPECT_EQ(edit->Text(), f->DisplayText());
    // Focused, the edit shows the editing text; the display text again once it leaves.
    edit->SetFocus();
    Pump();
    EXPECT_EQ(edit->Text(), f->Text());
    other->SetFocus();
    Pump();
    EXPECT_EQ(edit->Text(), f->DisplayText());
}

TEST_F(DBEditTest, TypingThenDownPostsWhatWasTyped) {
    Make("ShipVIA");
    form->SetKeyPreview(true);
    form->OnKeyDown = TKeyEvent(static_cast<DBEditTest*>(this), &DBEditTest::FormKeyDown);
    double key = OrderNo();
    edit->SetFocus();
    Pump();
    edit->SelectAll();
    Type("Zeppe");
    EXPECT_EQ(orders->State(), dsEdit);
    EXPECT_TRUE(edit->DataLink()->Modified());
    Key(win::VK_DOWN);
    EXPECT_EQ(orders->State(), dsBrowse);
    EXPECT_NE(OrderNo(), key);
    EXPECT_EQ(Stored("ORDERS.DB", "OrderNo", key, "ShipVIA"), "Zeppe");
}

TEST_F(DBEditTest, LeavingWritesAndEscapeRestores) {
    Make("ShipVIA");
    String old = orders->FieldByName("ShipVIA")->AsString();
    double key = OrderNo();
    edit->SetFocus();
    Pump();
    edit->SelectAll();
    Type("Boat");
    Key(win::VK_ESCAPE);
    EXPECT_EQ(edit->Text(), old);
    EXPECT_FALSE(edit->DataLink()->Modified());
    edit->SelectAll();
    Type("Kite");
    other->SetFocus(); // the exit writes the field
    Pump();
    EXPECT_EQ(orders->FieldByName("ShipVIA")->AsString(), "Kite");
    orders->Post();
    EXPECT_EQ(Stored("ORDERS.DB", "OrderNo", key, "ShipVIA"), "Kite");
}

TEST_F(DBEditTest, AValueTheFieldRefusesKeepsFocusAndText) {
    BoxRecorder boxes;
    Make("AmountPaid");
    double key = OrderNo();
    String old = Stored("ORDERS.DB", "OrderNo", key, "AmountPaid");
    edit->SetFocus();
    Pump();
    edit->SelectAll();
    Type("abc");
    Key(win::VK_TAB);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("abc"), std::string::npos) << Boxes()[0];
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(form->ActiveControl(), edit);
    EXPECT_EQ(edit->Text(), "abc");
    EXPECT_EQ(orders->State(), dsEdit);
    orders->Cancel();
    EXPECT_EQ(Stored("ORDERS.DB", "OrderNo", key, "AmountPaid"), old);
}

TEST_F(DBEditTest, ReadOnlyCasesTakeNoTyping) {
    struct Case {
        const char* name;
        bool control, field, table;
    };
    for (Case c : {Case{"control", true, false, false}, Case{"field", false, true, false},
                   Case{"table", false, false, true}}) {
        SCOPED_TRACE(c.name);
        if (c.table) {
            orders->Close();
            orders->SetReadOnly(true);
            orders->Open();
        }
        Make("ShipVIA");
        edit->SetReadOnly(c.control);
        orders->FieldByName("ShipVIA")->SetReadOnly(c.field);
        String old = edit->Text();
        edit->SetFocus();
        Pump();
        Type("xyz");
        Key(win::VK_DELETE);
        Key(win::VK_BACK);
        EXPECT_EQ(edit->Text(), old);
        EXPECT_EQ(orders->State(), dsBrowse);
        other->SetFocus();
        Pump();
        EXPECT_EQ(orders->State(), dsBrowse);
        delete edit;
        delete other;
        orders->FieldByName("ShipVIA")->SetReadOnly(false);
    }
}

TEST_F(DBEditTest, MissingFieldOrClosedSourceShowsNothingAndTakesNothing) {
    Make("NoSuchField");
    EXPECT_EQ(edit->Field(), nullptr);
    EXPECT_EQ(edit->Text(), "");
    edit->SetFocus();
    Pump();
    Type("abc");
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(orders->State(), dsBrowse);
    edit->SetDataField("ShipVIA");
    EXPECT_NE(edit->Text(), "");
    orders->Close();
    EXPECT_EQ(edit->Text(), "");
    Type("abc");
    EXPECT_EQ(edit->Text(), "");
    auto* text = Bound<TDBText>(source, "ShipVIA", 200, 10, 80, 16);
    EXPECT_EQ(text->Caption(), "");
    orders->Open();
    EXPECT_EQ(text->Caption(), orders->FieldByName("ShipVIA")->DisplayText());
    text->SetDataField("Nothing");
    EXPECT_EQ(text->Caption(), "");
}

TEST_F(DBEditTest, HidingAndShowingKeepsCaretAndSelection) {
    // What the grid does around a paint in browse state: the panel hides, the focus goes to
    // the parent, the panel shows and the control gets the focus back.
    Make("AmountPaid");
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(200, 100, 200, 60);
    auto* inside = Bound<TDBEdit>(source, "AmountPaid", 5, 5, 120, 24);
    inside->SetParent(panel);
    Pump();
    inside->SetFocus();
    Pump();
    inside->SetSelStart(2);
    inside->SetSelLength(3);
    String text = inside->Text();
    panel->SetVisible(false);
    Pump();
    panel->SetVisible(true);
    inside->SetFocus();
    Pump();
    EXPECT_EQ(inside->Text(), text);
    EXPECT_EQ(inside->SelStart(), 2);
    EXPECT_EQ(inside->SelLength(), 3);
    EXPECT_EQ(orders->State(), dsBrowse);
}

TEST_F(DBEditTest, APostedClickPlacesTheCaret) {
    Make("ShipVIA");
    edit->Font()->SetName(win::gdi::kTestFaceName);
    orders->FieldByName("ShipVIA")->SetAlignment(taLeftJustify);
    Pump();
    // Left text at the margin (3 for the test face on the old look): the boundary after the
    // second character lies at 3 + 14.
    PostClick(edit->Handle(), 3 + 14, 8);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->SelLength(), 0);
    EXPECT_EQ(edit->SelStart(), 2);
}

TEST_F(DBEditTest, UnfocusedTextStandsByTheFieldsAlignment) {
    // The text-position table of the edit image on the test face (TM 3, W = 7 a character)
    // for a 120-pixel bsSingle edit and a bsNone one.
    Make("ShipVIA");
    TField* f = orders->FieldByName("ShipVIA");
    edit->Font()->SetName(win::gdi::kTestFaceName);
    edit->Font()->SetColor(clRed);
    String s = f->DisplayText();
    const int w = 7 * int(s.size());
    struct Case {
        TBorderStyle border;
        bool newLook;
        TAlignment align;
        int x, y;
    };
    const Case cases[] = {
        {bsNone, false, taLeftJustify, 0, 0},
        {bsNone, true, taRightJustify, 120 - w - 1, 0},
        {bsNone, false, taCenter, (120 - w) / 2, 0},
        {bsSingle, false, taLeftJustify, 3, 3},
        {bsSingle, false, taRightJustify, 120 - w - 3 - 1, 3},
        {bsSingle, false, taCenter, (120 - w) / 2, 3},
        {bsSingle, true, taLeftJustify, 2, 2},
        {bsSingle, true, taRightJustify, 120 - w - 3 - 1, 3},
        {bsSingle, true, taCenter, (120 - w) / 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.border << " new " << c.newLook << " align " << c.align);
        NewLookActive = c.newLook;
        edit->SetBorderStyle(c.border);
        f->SetAlignment(c.align);
        edit->Invalidate();
        Pump();
        // The glyph drawn at (X, Y) has its left column at X + 1 and its top row at Y + 2.
        win::HDC dc = win::GetDC(0);
        win::POINT o = edit->ClientToScreen({0, 0});
        std::string row, col;
        for (int x = 0; x < 120; ++x)
            row += (win::GetPixel(dc, o.x + x, o.y + c.y + 5) & 0xFFFFFF) == 0xFF ? '#' : '.';
        for (int y = 0; y < 24; ++y)
            col += (win::GetPixel(dc, o.x + c.x + 1, o.y + y) & 0xFFFFFF) == 0xFF ? '#' : '.';
        win::ReleaseDC(0, dc);
        // The first ink column is the glyph's left column X + 1, its first ink row Y + 2.
        EXPECT_EQ(row.find('#'), size_t(c.x + 1)) << row;
        EXPECT_EQ(col.find('#'), size_t(c.y + 2)) << col;
    }
    NewLookActive = false;
    // A write to the field's Alignment alone re-places the text (a layout change of the link).
    edit->SetBorderStyle(bsNone);
    f->SetAlignment(taLeftJustify);
    Pump();
    f->SetAlignment(taRightJustify);
    Pump();
    win::HDC dc = win::GetDC(0);
    win::POINT p = edit->ClientToScreen({120 - w - 1 + 1, 5});
    EXPECT_EQ(win::GetPixel(dc, p.x, p.y) & 0xFFFFFF, 0xFFu);
    p = edit->ClientToScreen({1, 5});
    EXPECT_NE(win::GetPixel(dc, p.x, p.y) & 0xFFFFFF, 0xFFu);
    win::ReleaseDC(0, dc);
}

TEST_F(DBEditTest, TypingStopsAtTheStringFieldsSize) {
    Make("ShipVIA"); // a string of 7
    edit->SetFocus();
    Pump();
    edit->SelectAll();
    Type("Hovercraft");
    EXPECT_EQ(edit->Text(), "Hovercr");
    edit->SetMaxLength(3); // a MaxLength of its own holds
    edit->SelectAll();
    Type("Hovercraft");
    EXPECT_EQ(edit->Text(), "Hov");
    EXPECT_EQ(edit->MaxLength(), 3);
}

TEST_F(DBEditTest, CharCaseShowsTheCasedValue) {
    Make("ShipVIA");
    edit->SetCharCase(ecUpperCase);
    orders->Next();
    EXPECT_EQ(edit->Text(), UpperCase(orders->FieldByName("ShipVIA")->DisplayText()));
}

} // namespace
