// The mouse over the painted records: the cursor the live control at the same place shows, and
// a click that moves to the record, focuses the live control and hands it the click. Driven
// through the window system's input on the grid's test form, whose record panel holds (besides
// the nested panels) an edit, a disabled edit, a drop-down combo box and a memo with long text.
#include "tests/grid/GridFixture.h"

#include "platform/win/user/WindowSystem.h"

#include <functional>

using namespace win;
using namespace gridtest;
using vcltest::PlayInModalWindow;
using vcltest::QueueKeyPress;

namespace {

// An edit that logs the clicks that reach it.
class TClickEdit : public TEdit {
    PLX_CLASS(TClickEdit, TEdit)
    explicit TClickEdit(TComponent* owner) : TEdit(owner) {}
    std::vector<TPoint> Clicks;

  protected:
    void MouseDown(TMouseButton b, TShiftState s, Integer x, Integer y) override {
        if (b == mbLeft) Clicks.push_back({x, y});
        inherited::MouseDown(b, s, x, y);
    }
};

struct HookLog {
    int calls = 0;
    void Hook(MSG&, bool&) { ++calls; }
};

class MouseMirrorTest : public GridTest {
  protected:
    TClickEdit* clickEdit = nullptr;
    TEdit* off = nullptr;
    TComboBox* combo = nullptr;
    TMemo* memo = nullptr;
    TPanel* title = nullptr;
    int panelClicks = 0;
    HookLog log;
    TMessageEvent original{&log, &HookLog::Hook};

    void PanelClick(TObject* sender) {
        if (sender == panel) ++panelClicks;
    }
    // The test form, its record panel 380 x 50 with the controls, the grid 420 wide.
    void Make(std::function<void()> beforeBinding = {}) {
        panelClicks = 0;
        MakeForm(8);
        panel->SetBounds(0, 0, 380, 50);
        edit->SetVisible(false);
        clickEdit = new TClickEdit(form);
        clickEdit->SetName("ClickEdit");
        clickEdit->SetParent(panel);
        clickEdit->SetBounds(120, 8, 60, 20);
        off = new TEdit(form);
        off->SetName("Off");
        off->SetParent(panel);
        off->SetBounds(185, 8, 40, 20);
        off->SetEnabled(false);
        combo = new TComboBox(form);
        combo->SetName("Combo");
        combo->SetParent(panel);
        combo->SetBounds(230, 8, 60, 21);
        memo = new TMemo(form);
        memo->SetName("Memo");
        memo->SetParent(panel);
        memo->SetBounds(295, 2, 80, 46);
        memo->SetScrollBars(ssVertical);
        for (int i = 0; i < 20; ++i) memo->Lines()->Add("line " + std::to_string(i));
        panel->OnClick = TNotifyEvent(this, &MouseMirrorTest::PanelClick);
        title = MakePanel("Title", form, 0, 300, 380, 30);
        MakeGrid();
        grid->SetBounds(10, 10, 420, 260);
        if (beforeBinding) beforeBinding();
        grid->SetDataSource(source);
        grid->SetRecordPanel(panel);
        form->Show();
        Pump();
        Application->OnMessage = original;
    }
    // The screen point over control c of the painted record on the row after the current one.
    POINT OverImage(TControl* c, int dx, int dy) {
        TRect cell = grid->CellRect(grid->Col(), grid->Row() + 1);
        return grid->ClientToScreen({cell.left + c->Left() + dx, cell.top + c->Top() + dy});
    }
    POINT OverBarePanel() {
        TRect cell = grid->CellRect(grid->Col(), grid->Row() + 1);
        return grid->ClientToScreen({cell.left + 100, cell.top + 40});
    }
    TCursor CursorAt(POINT p) {
        user::QueueMouse(user::Mouse::Move, p.x, p.y);
        Pump();
        return grid->Cursor();
    }
    void ClickAt(POINT p, bool right = false) {
        user::QueueMouse(user::Mouse::Move, p.x, p.y);
        user::QueueMouse(right ? user::Mouse::RightDown : user::Mouse::LeftDown, p.x, p.y);
        user::QueueMouse(right ? user::Mouse::RightUp : user::Mouse::LeftUp, p.x, p.y);
        Pump();
    }
    int CustNo() { return table->FieldByName("CustNo")->AsInteger(); }
};

TEST_F(MouseMirrorTest, TheCursorIsTheLiveControlsAtTheSamePlace) {
    struct Layout {
        const char* what;
        std::function<void(TTestGrid*, TPanel*)> setup;
    };
    const Layout layouts[] = {
        {"plain", [](TTestGrid*, TPanel*) {}},
        {"row lines", [](TTestGrid* g, TPanel*) { g->SetOptions(g->Options() + dgRowLines); }},
        {"title panel and titles",
         [](TTestGrid* g, TPanel* t) {
             g->SetAutoTitleHeight(false);
             g->SetOptions(g->Options() + dgTitles + dgRowLines);
             g->SetTitlePanel(t);
         }},
        {"title panel without titles", [](TTestGrid* g, TPanel* t) { g->SetTitlePanel(t); }},
        {"titles without a title panel",
         [](TTestGrid* g, TPanel*) { g->SetOptions(g->Options() + dgTitles); }},
        {"indicator", [](TTestGrid* g, TPanel*) { g->SetOptions(g->Options() + dgIndicator); }},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.what);
        Make([&] { l.setup(grid, title); });
        const int w = grid->FVScrollWidth;
        ASSERT_GT(w, 0);
        struct Probe {
            TControl* over;
            int dx, dy;
            TCursor cursor;
        };
        const Probe probes[] = {
            {clickEdit, 5, 5, crIBeam},
            {off, 5, 5, crIBeam},                        // disabled windows are found too
            {combo, 5, 5, crIBeam},                      // the combo's edit child
            {memo, 10, 10, crIBeam},
            {memo, memo->Width() - w, 10, crArrow},      // the memo's scroll bar
            {memo, memo->Width() - w - 2, 10, crIBeam},
        };
        for (const Probe& p : probes)
            EXPECT_EQ(CursorAt(OverImage(p.over, p.dx, p.dy)), p.cursor)
                << p.over->Name() << " +" << p.dx << "," << p.dy;
        EXPECT_EQ(CursorAt(OverBarePanel()), crArrow);
        // A control's own Cursor wins over its class's.
        clickEdit->SetCursor(crCross);
        EXPECT_EQ(CursorAt(OverImage(clickEdit, 5, 5)), crCross);
        // Without plxAutoCursor the cursor stays.
        grid->SetFlags(kAllPLXFlags - plxAutoCursor);
        EXPECT_EQ(CursorAt(OverImage(memo, 10, 10)), crCross);
        TearDown();
        SetUp();
    }
}

TEST_F(MouseMirrorTest, AStrideOfNoPixelsLeavesTheCursorAlone) {
    Make();
    grid->SetCursor(crCross);
    panel->SetHeight(0);
    ASSERT_FALSE(grid->Options().Contains(dgRowLines));
    POINT p = grid->ClientToScreen({150, 100});
    EXPECT_EQ(CursorAt(p), crCross);
}

TEST_F(MouseMirrorTest, AClickOnAPaintedRecordReachesTheLiveControl) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::function<POINT()> at;
        bool right;
        int custNo;            // the record afterwards
        const char* focus;     // the focused control's name
        int clicks;            // clicks that reached the edit
        int panelClicks;       // OnClick of the record panel
    };
    const Case cases[] = {
        {"edit image", nullptr, [this] { return OverImage(clickEdit, 9, 6); },
         false, 2, "ClickEdit", 1, 0},
        {"bare panel", nullptr, [this] { return OverBarePanel(); }, false, 2,
         "Grid", 0, 1},
        {"disabled control", nullptr, [this] { return OverImage(off, 5, 5); },
         false, 2, "Grid", 0, 0},
        // The right button moves to the record but leaves the live panel where it was (only the
        // left button updates at once): the grid itself is under the pointer, no target.
        {"right button", nullptr,
         [this] { return OverImage(clickEdit, 9, 6); }, true, 2, "Grid", 0,
         0},
        {"without plxMouseClick",
         [this] { grid->SetFlags(kAllPLXFlags - plxMouseClick); },
         [this] { return OverImage(clickEdit, 9, 6); }, false, 2,
         "ClickEdit", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make();
        if (c.setup) c.setup();
        ASSERT_EQ(CustNo(), 1);
        ClickAt(c.at(), c.right);
        EXPECT_EQ(CustNo(), c.custNo);
        TWinControl* focused = FindControl(GetFocus());
        EXPECT_EQ(focused ? focused->Name() : std::string("none"), c.focus);
        ASSERT_EQ(int(clickEdit->Clicks.size()), c.clicks);
        // The forwarded click lands where the pointer was, in the live edit's coordinates.
        if (c.clicks) {
            EXPECT_EQ(clickEdit->Clicks[0], TPoint(9, 6));
        }
        EXPECT_EQ(panelClicks, c.panelClicks);
        EXPECT_TRUE(Application->OnMessage == original);
        TearDown();
        SetUp();
    }
}

TEST_F(MouseMirrorTest, WithoutARecordPanelTheGridItselfIsNoTarget) {
    MakeForm(8);
    MakeGrid();
    grid->SetDataSource(source);
    form->Show();
    Pump();
    Application->OnMessage = original;
    ClickAt(grid->ClientToScreen({50, 40}));
    EXPECT_EQ(FindControl(GetFocus()), grid);
    EXPECT_TRUE(Application->OnMessage == original);
    EXPECT_EQ(log.calls > 0, true); // the program's own hook ran all along
}

TEST_F(MouseMirrorTest, TheHookGoesAlsoWhenTheGridIsDestroyedFirst) {
    Make();
    POINT s = OverImage(clickEdit, 9, 6);
    POINT c = s;
    ScreenToClient(grid->Handle(), &c);
    SendMessage(grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    SendMessage(grid->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
    ASSERT_FALSE(Application->OnMessage == original); // the grid's hook waits for a message
    // Flags changed by code in between do not keep it installed.
    grid->SetFlags(TPLXFlags{});
    delete grid;
    grid = nullptr;
    EXPECT_TRUE(Application->OnMessage == original);
    Pump();
    EXPECT_TRUE(clickEdit->Clicks.empty());
}

TEST_F(MouseMirrorTest, TheHookGoesInsideAnErrorBoxWhenFocusingTheTargetFails) {
    Make();
    struct Refuse {
        int left = 1;
        void Enter(TObject*) {
            if (left-- > 0) throw EConvertError("cannot enter");
        }
    } refuse;
    clickEdit->OnEnter = TNotifyEvent(&refuse, &Refuse::Enter);
    const POINT p = OverImage(clickEdit, 9, 6);
    bool hookSeen = false, goneInTheBox = false;
    PlayInModalWindow(
        form->Handle(),
        {// the mouse-up reaches the grid, which holds the capture, inside the box's loop
         [&](HWND) { user::QueueMouse(user::Mouse::LeftUp, p.x, p.y); },
         [&](HWND box) {
             hookSeen = !(Application->OnMessage == original);
             PostMessage(box, WM_NULL, 0, 0);
         },
         [&](HWND) {
             goneInTheBox = Application->OnMessage == original;
             QueueKeyPress(VK_RETURN);
         }});
    user::QueueMouse(user::Mouse::Move, p.x, p.y);
    user::QueueMouse(user::Mouse::LeftDown, p.x, p.y);
    Pump();
    user::SetIdleHandler(nullptr);
    EXPECT_TRUE(hookSeen);
    EXPECT_TRUE(goneInTheBox);
    EXPECT_TRUE(Application->OnMessage == original);
    EXPECT_EQ(CustNo(), 2);
}

} // namespace
