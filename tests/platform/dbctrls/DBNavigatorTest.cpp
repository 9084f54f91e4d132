// TDBNavigator over a copy of ORDERS: which buttons apply where, what their clicks do, the
// delete confirmation answered both ways; and the window classes and class cursors of every
// control of the unit.
#include "DBCtrlsFixture.h"

using namespace dbctrlstest;

namespace {

// The answer AnswerBox returns. SetUp clears gBoxes but leaves this value as it is, so it carries
// over from one test to the next, and a test that depends on the answer has to set it before the
// click.
int gAnswer = win::IDOK;
std::vector<std::string> gBoxes;

// Takes the place of the application's message box, so a click returns at once instead of waiting
// on a dialog. The low four bits of the flags hold the button set; masking with 0xF keeps icon or
// default-button bits from spoiling the comparison. "Delete record?" shown with MB_OKCANCEL is
// recorded as "Delete record? [OK Cancel]".
int AnswerBox(win::HWND, const char* text, const char*, win::UINT flags) {
    gBoxes.push_back(std::string(text) + ((flags & 0xF) == win::MB_OKCANCEL ? " [OK Cancel]" : ""));
    return gAnswer;
}

class DBNavigatorTest : public DBCtrlsTest {
  protected:
    TTable* orders = nullptr;
    TDataSource* source = nullptr;
    TDBNavigator* nav = nullptr;
    // Read while the fixture object is constructed, before SetUp installs AnswerBox, so it holds
    // the handler that TearDown has to put back.
    TApplication::TMessageBoxProc saved = TApplication::MessageBoxProc;

    // The base SetUp has to run first, because the steps below use the inherited form. The
    // navigator gets its parent and source before Show, and the message box is replaced last.
    void SetUp() override {
        DBCtrlsTest::SetUp();
        orders = OpenTable("ORDERS.DB", &source);
        nav = new TDBNavigator(form);
        nav->SetParent(form);
        nav->SetBounds(10, 10, 250, 25);
        nav->SetDataSource(source);
        Show();
        gBoxes.clear();
        TApplication::MessageBoxProc = AnswerBox;
    }
    void TearDown() override {
        TApplication::MessageBoxProc = saved;
        DBCtrlsTest::TearDown();
    }
    // Clicks the centre of a button through the window's messages, so the navigator's own hit
    // testing is exercised too. A hidden button has no width and fails the assertion; that leaves
    // only this helper, and the calling test runs on.
    void Press(TNavigateBtn b) {
        TRect r = nav->ButtonRect(b);
        ASSERT_LT(r.left, r.right);
        PostClick(nav->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Walks the enumeration from nbFirst to nbRefresh, so the result comes in enumeration order.
    // The expected lists are compared as vectors and must be written in that same order.
    std::vector<TNavigateBtn> Enabled() {
        std::vector<TNavigateBtn> on;
        for (int b = nbFirst; b <= nbRefresh; ++b)
            if (nav->ButtonEnabled(TNavigateBtn(b))) on.push_back(TNavigateBtn(b));
        return on;
    }
    double OrderNo() { return orders->FieldByName("OrderNo")->AsFloat(); }
};

using Btns = std::vector<TNavigateBtn>;

TEST_F(DBNavigatorTest, ButtonsApplyByPositionAndState) {
    orders->First();
    // On the first record First and Prior are off, and Post and Cancel are off because nothing is
    // being edited.
    EXPECT_EQ(Enabled(), (Btns{nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbRefresh}));
    Press(nbNext);
    EXPECT_EQ(Enabled(),
              (Btns{nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbRefresh}));
    Press(nbLast);
    EXPECT_TRUE(orders->Eof());
    EXPECT_EQ(Enabled(), (Btns{nbFirst, nbPrior, nbInsert, nbDelete, nbEdit, nbRefresh}));
    Press(nbEdit);
    EXPECT_EQ(orders->State(), dsEdit);
    // Position still decides the four moving buttons, so Next and Last stay off at the end. The
    // edit state turns Post and Cancel on, and Edit and Refresh off.
    EXPECT_EQ(Enabled(), (Btns{nbFirst, nbPrior, nbInsert, nbDelete, nbPost, nbCancel}));
    Press(nbCancel);
    EXPECT_EQ(orders->State(), dsBrowse);
    Press(nbFirst);
    EXPECT_TRUE(orders->Bof());
    // A click on a disabled button does nothing; the navigator never takes the focus.
    double first = OrderNo();
    // The table stands at its beginning, so Prior is disabled; an unchanged order number shows
    // that the click moved nothing.
    Press(nbPrior);
    EXPECT_EQ(OrderNo(), first);
    EXPECT_FALSE(nav->Focused());
    EXPECT_FALSE(nav->TabStop());
    // Without an open dataset nothing applies.
    orders->Close();
    EXPECT_EQ(Enabled(), Btns{});
    // Hidden buttons have no room.
    orders->Open();
    // The two buttons left share the full width of 250, so Last ends at the right edge, while the
    // hidden Next reports a right side of 0.
    nav->SetVisibleButtons({nbFirst, nbLast});
    EXPECT_EQ(nav->ButtonRect(nbNext).right, 0);
    EXPECT_EQ(nav->ButtonRect(nbLast).right, 250);
}

TEST_F(DBNavigatorTest, InsertAndPostAppendARecord) {
    Longint count = orders->RecordCount();
    Press(nbInsert);
    EXPECT_EQ(orders->State(), dsInsert);
    // This key is used again below to find the new record.
    orders->FieldByName("OrderNo")->SetAsFloat(99999);
    orders->FieldByName("CustNo")->SetAsFloat(1221);
    orders->FieldByName("EmpNo")->SetAsInteger(2);
    Press(nbPost);
    EXPECT_EQ(orders->State(), dsBrowse);
    EXPECT_EQ(orders->RecordCount(), count + 1);
    // Looks the record up by its key through the fixture instead of reading the current record of
    // the table that posted it.
    EXPECT_EQ(Stored("ORDERS.DB", "OrderNo", 99999, "EmpNo"), "2");
}

TEST_F(DBNavigatorTest, DeleteAsksAndOnlyOKDeletes) {
    Longint count = orders->RecordCount();
    double key = OrderNo();
    gAnswer = win::IDCANCEL;
    Press(nbDelete);
    ASSERT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(gBoxes[0], "Delete record? [OK Cancel]");
    // Cancel was answered, so the box was recorded but the count has not changed.
    EXPECT_EQ(orders->RecordCount(), count);
    gAnswer = win::IDOK;
    Press(nbDelete);
    EXPECT_EQ(gBoxes.size(), 2u);
    EXPECT_EQ(orders->RecordCount(), count - 1);
    // The cursor has left the deleted record and stands on another one.
    EXPECT_NE(OrderNo(), key);
    // Without confirmation no box is shown.
    nav->SetConfirmDelete(false);
    Press(nbDelete);
    // Still two boxes, while the count has gone down a second time: this delete went through
    // without asking.
    EXPECT_EQ(gBoxes.size(), 2u);
    EXPECT_EQ(orders->RecordCount(), count - 2);
}

TEST_F(DBNavigatorTest, WindowClassesAndClassCursors) {
    win::HCURSOR ibeam = win::LoadCursor(0, win::IDC_IBEAM);
    win::HCURSOR arrow = win::LoadCursor(0, win::IDC_ARROW);
    // The parent is set before Handle is asked for, since a child window needs one to be created.
    // The cursor is read from the registered window class, not from the control, and FindControl
    // has to lead from the handle back to the same object.
    auto check = [&](TWinControl* c, const char* name, win::HCURSOR cursor) {
        SCOPED_TRACE(name);
        c->SetParent(form);
        char buf[64] = {};
        ASSERT_GT(win::GetClassName(c->Handle(), buf, int(sizeof buf)), 0);
        EXPECT_STREQ(buf, name);
        win::WNDCLASS wc{};
        ASSERT_TRUE(win::GetClassInfo(HInstance, name, &wc));
        EXPECT_EQ(wc.hCursor, cursor);
        EXPECT_EQ(FindControl(c->Handle()), c);
    };
    check(new TDBEdit(form), "TDBEdit", ibeam);
    check(new TDBMemo(form), "TDBMemo", ibeam);
    check(new TDBImage(form), "TDBImage", arrow);
    check(new TDBListBox(form), "TDBListBox", arrow);
    auto* combo = new TDBComboBox(form);
    check(combo, "TDBComboBox", arrow);
    // A drop-down combo box holds its text in a child of the system's edit class that no
    // control owns.
    win::HWND edit = combo->EditHandle();
    ASSERT_NE(edit, 0);
    char buf[16] = {};
    win::GetClassName(edit, buf, int(sizeof buf));
    win::WNDCLASS wc{};
    ASSERT_TRUE(win::GetClassInfo(HInstance, buf, &wc));
    EXPECT_EQ(wc.hCursor, ibeam);
    EXPECT_EQ(FindControl(edit), nullptr);
    EXPECT_EQ(win::GetParent(edit), combo->Handle());
    check(new TDBCheckBox(form), "TDBCheckBox", arrow);
    check(new TDBRadioGroup(form), "TDBRadioGroup", arrow);
    check(nav, "TDBNavigator", arrow);
}

TEST_F(DBNavigatorTest, ListAndMemoHaveRealScrollBarsWithARangeOnlyWhenNeeded) {
    // The distance between the ends of the vertical range; 0 means there is nothing to scroll.
    auto range = [](TWinControl* c) {
        int lo = 0, hi = 0;
        win::GetScrollRange(c->Handle(), win::SB_VERT, &lo, &hi);
        return hi - lo;
    };
    auto style = [](TWinControl* c) {
        return win::DWORD(win::GetWindowLong(c->Handle(), win::GWL_STYLE));
    };
    auto* list = Bound<TDBListBox>(source, "PaymentMethod", 300, 10, 80, 60);
    list->Items()->SetCommaText("AmEx,Check,COD,Credit,MC,Visa");
    auto* memo = Bound<TDBMemo>(source, "ShipToContact", 300, 100, 120, 60);
    memo->SetScrollBars(ssVertical);
    Pump();
    EXPECT_TRUE(style(list) & win::WS_VSCROLL); // six rows in a list of three
    EXPECT_GT(range(list), 0);
    // The memo has the bar because ssVertical asks for it, whether or not the text fits. The style
    // and the range are therefore checked apart.
    EXPECT_TRUE(style(memo) & win::WS_VSCROLL);
    EXPECT_EQ(range(memo), 0); // one short line fits
    // With one item left the range has to shrink back to 0, not just grow when items are added.
    list->Items()->SetCommaText("AmEx");
    Pump();
    EXPECT_EQ(range(list), 0);
}

} // namespace
