// Controls: child order, component messages of the property writers, window lookup, mouse
// routing and capture, cursors, alignment.
#include "VclFixture.h"

#include "platform/vcl/FormReader.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>

using namespace win;
using namespace vcltest;

namespace {

// Finds a message number in a recorded list. It tells only that the message came at least once,
// not how often or when, so a test that needs a fresh answer has to clear the list first, as the
// property writer test does.
bool Has(const std::vector<UINT>& v, UINT m) {
    return std::find(v.begin(), v.end(), m) != v.end();
}

using ControlsTest = VclTest;

// Windowed and graphic children are added in turn (W1, G1, W2, G2), so a plain list in creation
// order would fail here. The expected order puts the graphic pair first and keeps creation order
// within each pair. An index just past either end has to throw.
TEST_F(ControlsTest, ChildrenListNonWindowedFirstEachGroupInItsOrder) {
    TProbeForm* f = MakeForm();
    auto* w1 = f->Add("W1", nullptr, 0, 0);
    auto* g1 = f->Add<TProbeGraphic>("G1", nullptr, 0, 0);
    auto* w2 = f->Add<TProbePanel>("W2", nullptr, 0, 0);
    auto* g2 = f->Add<TProbeGraphic>("G2", nullptr, 0, 0);
    std::vector<TControl*> expected{g1, g2, w1, w2};
    ASSERT_EQ(f->ControlCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f->Controls(i), expected[size_t(i)]) << i;
    EXPECT_THROW(f->Controls(4), EListError);
    EXPECT_THROW(f->Controls(-1), EListError);

    // Moving a child to another parent keeps the grouping of both.
    g1->SetParent(w2);
    // The form now lists g2, w1, w2, so index 0 proves that the graphic group closed up behind g1.
    EXPECT_EQ(f->ControlCount(), 3);
    EXPECT_EQ(f->Controls(0), g2);
    EXPECT_EQ(w2->Controls(0), g1);
    // A child freed leaves its parent.
    delete g2;
    // With g2 gone the graphic group is empty and the windowed group starts at index 0.
    EXPECT_EQ(f->ControlCount(), 2);
    EXPECT_EQ(f->Controls(0), w1);
}

// Answers one component message, so that a broadcast stops at it.
class TAnsweringControl : public TProbeControl {
    PLX_CLASS(TAnsweringControl, TProbeControl)
    using TProbeControl::TProbeControl;
    // The inherited handling runs first and the answer is written after it, so nothing the base
    // class does can replace the 7. For other messages the result stays as the base class left it.
    void WndProc(TMessage& m) override {
        inherited::WndProc(m);
        if (m.Msg == kAsked) m.Result = 7;
    }
    // Has to differ from CM_BASE + 0xF1, which the second half of the broadcast test sends as a
    // message that no child answers.
    static constexpr UINT kAsked = CM_BASE + 0xF0;
};

// Reordering works inside a group: the front of a group is its end in the list, and a graphic
// child never passes a windowed one. For windowed children the order of the real windows has to
// follow the list.
TEST_F(ControlsTest, BringToFrontAndSendToBackReorderTheGroupAndTheWindows) {
    TProbeForm* f = MakeForm();
    auto* w1 = f->Add("W1", nullptr, 0, 0);
    auto* w2 = f->Add("W2", nullptr, 0, 0);
    auto* g1 = f->Add<TProbeGraphic>("G1", nullptr, 0, 0);
    auto* g2 = f->Add<TProbeGraphic>("G2", nullptr, 0, 0);
    f->Show();
    auto order = [&] {
        std::vector<TControl*> v;
        for (int i = 0; i < f->ControlCount(); ++i) v.push_back(f->Controls(i));
        return v;
    };
    w1->BringToFront();
    g1->BringToFront();
    // From g1, g2, w1, w2, bringing w1 and g1 to the front moves each to the end of its own pair.
    // The last windowed child in the list is the topmost window.
    EXPECT_EQ(order(), (std::vector<TControl*>{g2, g1, w2, w1}));
    EXPECT_EQ(GetTopWindow(f->Handle()), w1->Handle());
    w1->SendToBack();
    g1->SendToBack();
    EXPECT_EQ(order(), (std::vector<TControl*>{g1, g2, w1, w2}));
    // Sending to the back is the mirror case: w1 is first of the windowed pair again, and its
    // window is the last one in the sibling chain.
    EXPECT_EQ(GetWindow(GetTopWindow(f->Handle()), GW_HWNDLAST), w1->Handle());
    EXPECT_EQ(GetTopWindow(f->Handle()), w2->Handle());
}

// The children are asked in list order: G, A, Answer, After. After must be added behind the
// answering control, or its silence would prove nothing about the broadcast stopping.
TEST_F(ControlsTest, BroadcastReachesEachChildUntilOneAnswers) {
    TProbeForm* f = MakeForm();
    auto* g = f->Add<TProbeGraphic>("G", nullptr, 0, 0);
    auto* a = f->Add("A", nullptr, 0, 0);
    auto* answering = f->Add<TAnsweringControl>("Answer", nullptr, 0, 0);
    auto* after = f->Add("After", nullptr, 0, 0);
    // The result starts at zero, which counts as unanswered. The 7 set by the answering control
    // ends the round, while the second message keeps its zero and gets through to the last child.
    TMessage m{TAnsweringControl::kAsked, 0, 0, 0};
    f->Broadcast(m);
    EXPECT_EQ(m.Result, 7);
    EXPECT_TRUE(Has(g->Messages, m.Msg));
    EXPECT_TRUE(Has(a->Messages, m.Msg));
    EXPECT_TRUE(Has(answering->Messages, m.Msg));
    EXPECT_FALSE(Has(after->Messages, m.Msg)) << "a child after the answer is not asked";
    // Unanswered, it reaches every child.
    TMessage other{CM_BASE + 0xF1, 0, 0, 0};
    f->Broadcast(other);
    EXPECT_EQ(other.Result, 0);
    EXPECT_TRUE(Has(after->Messages, other.Msg));
}

// Runs a table of writes against one panel with a windowed and a graphic child. For each write it
// checks the message to the panel itself, the message passed on to the children, and that
// repeating the write is silent.
TEST_F(ControlsTest, PropertyWritersSendTheirComponentMessages) {
    TProbeForm* f = MakeForm();
    auto* panel = f->Add<TProbePanel>("Panel", nullptr, 0, 0);
    auto* child = f->Add("Child", panel, 0, 0);
    auto* label = f->Add<TProbeGraphic>("Label", panel, 0, 0);
    struct Case {
        const char* what;
        std::function<void()> write;
        UINT own;    // to the control written
        UINT passed; // to its children, 0 for none
    };
    // The cases share one panel and their effects add up: it stays disabled and hidden once those
    // rows have run. Each new value must differ from what the panel holds at that moment, since
    // writing an equal value sends nothing and the first check would fail.
    const Case cases[] = {
        {"Color", [&] { panel->SetColor(clRed); }, CM_COLORCHANGED, CM_PARENTCOLORCHANGED},
        {"Font", [&] { panel->Font()->SetHeight(-20); }, CM_FONTCHANGED, CM_PARENTFONTCHANGED},
        {"Ctl3D", [&] { panel->SetCtl3D(false); }, CM_CTL3DCHANGED, CM_PARENTCTL3DCHANGED},
        {"ShowHint", [&] { panel->SetShowHint(true); }, CM_SHOWHINTCHANGED,
         CM_PARENTSHOWHINTCHANGED},
        {"Enabled", [&] { panel->SetEnabled(false); }, CM_ENABLEDCHANGED, 0},
        {"Visible", [&] { panel->SetVisible(false); }, CM_VISIBLECHANGED, 0},
        {"Caption", [&] { panel->SetCaption("x"); }, CM_TEXTCHANGED, 0},
        {"Cursor", [&] { panel->SetCursor(crIBeam); }, CM_CURSORCHANGED, 0},
    };
    for (const Case& c : cases) {
        // The lists still hold messages from setting up and from earlier rows, so they are emptied
        // before the write. Otherwise an old entry could satisfy the check.
        panel->Messages.clear();
        child->Messages.clear();
        label->Messages.clear();
        c.write();
        EXPECT_TRUE(Has(panel->Messages, c.own)) << c.what;
        if (c.passed) {
            EXPECT_TRUE(Has(child->Messages, c.passed)) << c.what;
            EXPECT_TRUE(Has(label->Messages, c.passed)) << c.what;
        } else {
            // Stricter than looking for one number: a property that is not inherited must cause no
            // message to the windowed child at all.
            EXPECT_TRUE(child->Messages.empty()) << c.what;
        }
        // Writing the same value again sends nothing.
        panel->Messages.clear();
        c.write();
        EXPECT_TRUE(panel->Messages.empty()) << c.what;
    }
    // The children that follow their parent took its colour and 3-D look.
    EXPECT_EQ(child->Color(), clRed);
    // Taking over the parent's value leaves the following flag on. The panel is the opposite case
    // below: writing to its font directly turned its own ParentFont off.
    EXPECT_TRUE(child->ParentColor());
    EXPECT_FALSE(child->Ctl3D());
    EXPECT_TRUE(child->ShowHint());
    EXPECT_EQ(child->Font()->Height(), -20);
    EXPECT_TRUE(child->ParentFont());
    EXPECT_FALSE(panel->ParentFont());
    // One with a colour of its own keeps it.
    child->SetColor(clBlue);
    // Writing blue made the child stop following, so lime reaches the label only.
    panel->SetColor(clLime);
    EXPECT_EQ(child->Color(), clBlue);
    EXPECT_EQ(label->Color(), clLime);
}

// The messages go to the form's window alone, yet the panel, its windowed child and its windowless
// label must record the component messages, so the form has to pass them down through two levels.
TEST_F(ControlsTest, WindowNotificationsBecomeComponentMessagesForEveryChild) {
    TProbeForm* f = MakeForm();
    auto* panel = f->Add<TProbePanel>("Panel", nullptr, 0, 0);
    auto* child = f->Add("Child", panel, 0, 0);
    auto* label = f->Add<TProbeGraphic>("Label", panel, 0, 0);
    f->Show();
    // SendMessage returns only after the window has handled the message, so the lists can be
    // checked without pumping the queue.
    SendMessage(f->Handle(), WM_SYSCOLORCHANGE, 0, 0);
    SendMessage(f->Handle(), WM_WININICHANGE, 0, 0);
    for (auto* m : {&panel->Messages, &child->Messages, &label->Messages}) {
        EXPECT_TRUE(Has(*m, CM_SYSCOLORCHANGE));
        EXPECT_TRUE(Has(*m, CM_WININICHANGE));
    }
}

// Follows the link between a window and its control from creation to destruction, and checks that
// a null handle, a window made outside the controls and a destroyed window give a null result.
TEST_F(ControlsTest, FindControlMapsOnlyWindowsOfControls) {
    TProbeForm* f = MakeForm();
    auto* c = f->Add("C", nullptr, 10, 10);
    EXPECT_FALSE(c->HandleAllocated());
    HWND h = c->Handle(); // made on demand, with the form's window
    EXPECT_TRUE(f->HandleAllocated());
    EXPECT_EQ(GetParent(h), f->Handle());
    EXPECT_EQ(FindControl(h), c);
    EXPECT_EQ(FindControl(f->Handle()), f);
    EXPECT_EQ(FindControl(0), nullptr);
    WNDCLASS plain;
    plain.lpfnWndProc = DefWindowProc;
    plain.lpszClassName = "Foreign";
    RegisterClass(&plain);
    HWND foreign = CreateWindow("Foreign", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(foreign, 0);
    EXPECT_EQ(FindControl(foreign), nullptr);
    // The window class is registered under the name of the control's own class, with HInstance as
    // its module.
    char name[60];
    GetClassName(h, name, sizeof name);
    EXPECT_STREQ(name, "TProbeControl");
    WNDCLASS wc;
    EXPECT_TRUE(GetClassInfo(HInstance, "TProbeControl", &wc));
    delete c;
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(FindControl(h), nullptr);

    // A control without a parent has no window to make.
    TProbeControl orphan(nullptr);
    // The window is made on demand, so the missing parent shows up only when the handle is asked
    // for, not when the control is constructed.
    EXPECT_THROW(orphan.Handle(), EInvalidOperation);
}

// A graphic child has no window, so its click has to be routed by the form. The second half checks
// that a press ties the mouse to the pressed control until the release.
TEST_F(ControlsTest, ClicksReachGraphicChildrenAndTheCaptureHoldsTheButtonUp) {
    TProbeForm* f = MakeForm();
    auto* label = f->Add<TProbeGraphic>("Label", nullptr, 20, 20);
    auto* grid = f->Add("Grid", nullptr, 100, 20);
    int labelClicks = 0, gridUps = 0, gridClicks = 0;
    // The counters are reached through pointers because a local struct cannot use the local
    // variables of the function around it.
    struct Sink {
        int *labelClicks, *gridUps, *gridClicks;
        void LabelClick(TObject*) { ++*labelClicks; }
        void GridClick(TObject*) { ++*gridClicks; }
        void GridUp(TObject*, TMouseButton, TShiftState, Integer, Integer) { ++*gridUps; }
    } sink{&labelClicks, &gridUps, &gridClicks};
    label->OnClick = TNotifyEvent(&sink, &Sink::LabelClick);
    grid->OnClick = TNotifyEvent(&sink, &Sink::GridClick);
    grid->OnMouseUp = TMouseEvent(&sink, &Sink::GridUp);
    f->Show();
    Pump();

    Click(label);
    EXPECT_EQ(labelClicks, 1);

    // Button down on the grid, up over the label: the grid keeps the capture and gets the
    // button-up, but no click (the pointer left it).
    POINT down = Center(grid), up = Center(label);
    // The move comes first so that the pointer is already over the grid when the button goes down.
    user::QueueMouse(user::Mouse::Move, down.x, down.y);
    user::QueueMouse(user::Mouse::LeftDown, down.x, down.y);
    Pump();
    EXPECT_EQ(GetCapture(), grid->Handle());
    EXPECT_EQ(GetCaptureControl(), grid);
    // Giving the focus away does not release the capture.
    win::SetFocus(f->Handle());
    EXPECT_EQ(GetCapture(), grid->Handle());
    user::QueueMouse(user::Mouse::Move, up.x, up.y);
    user::QueueMouse(user::Mouse::LeftUp, up.x, up.y);
    Pump();
    // The label's count is still the 1 from the first click: the release over it went to the grid.
    // The release also ends the capture, so no window holds it at the end.
    EXPECT_EQ(gridUps, 1);
    EXPECT_EQ(gridClicks, 0);
    EXPECT_EQ(labelClicks, 1);
    EXPECT_EQ(GetCapture(), 0);
}

// A control whose window class has the I-beam, as edit-like controls do.
class TEditLike : public TProbeControl {
    PLX_CLASS(TEditLike, TProbeControl)
    using TProbeControl::TProbeControl;

  protected:
    // The cursor is set after the inherited call, which gives this class the last word on it. The
    // I-beam differs from the arrow, so the test can tell a class cursor from the arrow that
    // crDefault has on the screen.
    void CreateParams(TCreateParams& p) override {
        inherited::CreateParams(p);
        p.WindowClass.hCursor = LoadCursor(0, IDC_IBEAM);
    }
};

// Checks where the cursor comes from: the control's own Cursor through the screen's table, or the
// window class when the control has crDefault. The label has no window, so its cursor must be
// found through the form.
TEST_F(ControlsTest, SetCursorIsAnsweredThroughScreenCursors) {
    TProbeForm* f = MakeForm();
    auto* c = f->Add<TEditLike>("C", nullptr, 10, 10);
    auto* label = f->Add<TProbeGraphic>("Label", nullptr, 100, 10);
    label->SetCursor(crHourGlass);
    f->Show();
    Pump();
    POINT p = Center(c);
    user::QueueMouse(user::Mouse::Move, p.x, p.y);
    Pump();
    // crDefault: the class cursor.
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_IBEAM));
    // Written while the pointer is over the control: shown at once.
    c->SetCursor(crCross);
    // There is no Pump between the write and this check, so the new cursor must be set by the
    // property writer itself and not by the next mouse message.
    EXPECT_EQ(GetCursor(), Screen->Cursors(crCross));
    EXPECT_EQ(user::KindOfCursor(GetCursor()), user::CursorKind::Cross);
    c->SetCursor(crDefault);
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_IBEAM));
    // A graphic control's cursor, over it.
    p = Center(label);
    user::QueueMouse(user::Mouse::Move, p.x, p.y);
    Pump();
    EXPECT_EQ(GetCursor(), Screen->Cursors(crHourGlass));
    // Screen cursors: every index has its own handle, crDefault is the arrow.
    EXPECT_EQ(Screen->Cursors(crDefault), LoadCursor(0, IDC_ARROW));
    // The cr constants are negative and count downwards, so the loop does too. The arrow is -2 and
    // gives kind 1, the cross is -3 and gives kind 2. CursorKind must therefore keep its members
    // in the order of these constants.
    for (int i = crArrow; i >= crSQLWait; --i)
        EXPECT_EQ(int(user::KindOfCursor(Screen->Cursors(i))), -i - 1) << i;
}

// Top and bottom take the full width first, the left child gets the height between them, and the
// client child takes what remains.
TEST_F(ControlsTest, AlignedChildrenFillTheClientAreaInOrder) {
    TProbeForm* f = MakeForm();
    f->Show();
    RECT client = f->ClientRect();
    auto* top = f->Add<TProbePanel>("Top", nullptr, 0, 0);
    // The height is set before the alignment because a top or bottom child keeps its height and
    // has only its width stretched.
    top->SetHeight(30);
    top->SetAlign(alTop);
    auto* bottom = f->Add<TProbePanel>("Bottom", nullptr, 0, 0);
    bottom->SetHeight(20);
    bottom->SetAlign(alBottom);
    auto* left = f->Add<TProbeGraphic>("Left", nullptr, 0, 0);
    left->SetWidth(50);
    left->SetAlign(alLeft);
    auto* rest = f->Add<TProbePanel>("Rest", nullptr, 0, 0);
    rest->SetAlign(alClient);
    struct Want {
        TControl* c;
        RECT r;
    };
    // In a client area of 300 by 200, for example, the left child would be (0, 30, 50, 180) and
    // the client child (50, 30, 300, 180).
    const Want wants[] = {
        {top, {0, 0, client.right, 30}},
        {bottom, {0, client.bottom - 20, client.right, client.bottom}},
        {left, {0, 30, 50, client.bottom - 20}},
        {rest, {50, 30, client.right, client.bottom - 20}},
    };
    for (const Want& w : wants) {
        RECT b = w.c->BoundsRect();
        EXPECT_EQ(b.left, w.r.left) << w.c->Name();
        EXPECT_EQ(b.top, w.r.top) << w.c->Name();
        EXPECT_EQ(b.right, w.r.right) << w.c->Name();
        EXPECT_EQ(b.bottom, w.r.bottom) << w.c->Name();
    }
    // Hiding the top panel gives its room to the others.
    top->SetVisible(false);
    // The realignment happens within the visibility write: the 30 rows of the hidden panel are
    // free at once, with no message pumped.
    EXPECT_EQ(left->Top(), 0);
    EXPECT_EQ(rest->Top(), 0);
}

// Compares the properties with what the window system reports, so a writer that changed only the
// stored numbers would fail.
TEST_F(ControlsTest, BoundsWritersMoveTheWindowAndClientSizeWritersResizeAtOnce) {
    TProbeForm* f = MakeForm();
    auto* c = f->Add("C", nullptr, 5, 6);
    f->Show();
    c->SetBounds(10, 20, 60, 30);
    RECT r;
    GetWindowRect(c->Handle(), &r);
    // Window rectangles are in screen coordinates and the control's bounds are relative to the
    // form's client area, so the client origin is subtracted before comparing.
    POINT o = f->ClientOrigin();
    EXPECT_EQ(r.left - o.x, 10);
    EXPECT_EQ(r.top - o.y, 20);
    EXPECT_EQ(r.right - r.left, 60);
    f->SetClientWidth(300);
    f->SetClientHeight(200);
    GetClientRect(f->Handle(), &r);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 200);
    EXPECT_EQ(f->ClientWidth(), 300);
    // The control's left edge is at 10, so its client x of 1 lies at 10 + 1 = 11 from the form's
    // client origin. Converting back must return the y of 2 unchanged.
    POINT s = c->ClientToScreen({1, 2});
    EXPECT_EQ(s.x, o.x + 11);
    EXPECT_EQ(c->ScreenToClient(s).y, 2);
}

// The registry makes the control classes by name for the form reader.
class TReadForm : public TProbeForm {
    PLX_CLASS(TReadForm, TProbeForm)
    using TProbeForm::TProbeForm;
};

TEST_F(ControlsTest, StoredFormsReadControlPropertiesThroughTheRegistry) {
    // The static initialiser runs the registrations once per process, so repeating the test does
    // not register the classes again.
    static bool once = [] {
        ::RegisterClass<TProbeControl>();
        ::RegisterClass<TProbePanel>();
        ::RegisterClass<TReadForm>();
        return true;
    }();
    (void)once;
    auto* f = new TReadForm(Application);
    // The text holds two forward references: ActiveControl names B before B is read, and B asks
    // for tab order 1 while it is still the panel's only child. Both can be settled only after the
    // later objects exist.
    TReader::ReadRootComponent(f,
                               "object Form: TReadForm\n"
                               "  Caption = 'Read'\n"
                               "  Position = poScreenCenter\n"
                               "  KeyPreview = True\n"
                               "  ActiveControl = B\n"
                               "  object P: TProbePanel\n"
                               "    Left = 4\n"
                               "    Top = 5\n"
                               "    Color = clRed\n"
                               "    TabStop = False\n"
                               "    object B: TProbeControl\n"
                               "      TabOrder = 1\n"
                               "      Cursor = crIBeam\n"
                               "    end\n"
                               "    object A: TProbeControl\n"
                               "      TabOrder = 0\n"
                               "      Enabled = False\n"
                               "    end\n"
                               "  end\n"
                               "end\n",
                               "probe.dfm");
    // The form finds A and B by name although they lie inside P: nested objects are owned by the
    // form being read, while their parent is the object that encloses them.
    auto* p = As<TProbePanel>(f->FindComponent("P"));
    auto* a = As<TProbeControl>(f->FindComponent("A"));
    auto* b = As<TProbeControl>(f->FindComponent("B"));
    EXPECT_EQ(f->Caption(), "Read");
    EXPECT_EQ(f->Position(), poScreenCenter);
    EXPECT_TRUE(f->KeyPreview());
    EXPECT_EQ(f->ActiveControl(), b);
    EXPECT_EQ(p->Left(), 4);
    EXPECT_EQ(p->Color(), clRed);
    EXPECT_FALSE(p->TabStop());
    EXPECT_EQ(a->Parent(), p);
    // A comes second in the text but first in tab order, so the stored numbers win over the order
    // of reading.
    EXPECT_EQ(a->TabOrder(), 0);
    EXPECT_EQ(b->TabOrder(), 1);
    EXPECT_FALSE(a->Enabled());
    EXPECT_EQ(b->Cursor(), crIBeam);
    // The children took the panel's colour once reading was done.
    EXPECT_EQ(b->Color(), clRed);

    // poScreenCenter centres the form when it is shown.
    f->Show();
    // The test screen is 640 by 480. A form 300 wide, for example, would get a left edge of (640 -
    // 300) / 2 = 170.
    EXPECT_EQ(f->Left(), (640 - f->Width()) / 2);
    EXPECT_EQ(f->Top(), (480 - f->Height()) / 2);
    EXPECT_EQ(GetFocus(), b->Handle());
}

} // namespace

namespace {

// Fills its whole canvas with one colour.
template <typename Base> class TFiller : public Base {
  public:
    using Base::Base;
    TColor Fill = clRed;

  protected:
    // The base painting runs first because the probes count their paints there, and the fill then
    // covers whatever it drew. The members need "this->" because the base class is a template
    // parameter.
    void Paint() override {
        Base::Paint();
        this->Canvas()->Brush()->SetColor(Fill);
        this->Canvas()->FillRect({0, 0, this->Width(), this->Height()});
    }
};
class TFillGraphic : public TFiller<TProbeGraphic> {
    PLX_CLASS(TFillGraphic, TFiller<TProbeGraphic>)
    using TFiller<TProbeGraphic>::TFiller;
};
class TFillControl : public TFiller<TProbeControl> {
    PLX_CLASS(TFillControl, TFiller<TProbeControl>)
    using TFiller<TProbeControl>::TFiller;
};

// Reads pixels back from the screen to check that each child's canvas has its origin at the
// child's corner.
TEST_F(ControlsTest, PaintingDrawsEachChildOnItsCanvasAtItsPlace) {
    TProbeForm* f = MakeForm();
    auto* g = f->Add<TFillGraphic>("G", nullptr, 100, 10); // 30 x 15
    auto* c = f->Add<TFillControl>("C", nullptr, 10, 50);  // 40 x 20
    c->Fill = clBlue;
    f->Show();
    Pump();
    POINT o = f->ClientOrigin();
    struct Probe {
        POINT p;
        COLORREF want;
    };
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The probes sit on both sides of the edges. The graphic covers x from 100 to 129 and y from
    // 10 to 24, so 130 and 25 are the first places outside. The windowed child at (10, 50) ends at
    // (49, 69) in the same way.
    const Probe probes[] = {
        {{o.x + 100, o.y + 10}, RGB(255, 0, 0)},
        {{o.x + 129, o.y + 24}, RGB(255, 0, 0)},
        {{o.x + 130, o.y + 10}, face},
        {{o.x + 100, o.y + 25}, face},
        {{o.x + 10, o.y + 50}, RGB(0, 0, 255)},
        {{o.x + 49, o.y + 69}, RGB(0, 0, 255)},
        {{o.x + 50, o.y + 50}, face},
        {{o.x + 9, o.y + 50}, face},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(ScreenPixel(p.p), p.want) << p.p.x - o.x << "," << p.p.y - o.y;
    // One showing causes one paint; a second would mean that something invalidated the child
    // needlessly.
    EXPECT_EQ(g->Paints, 1);

    // Outside painting a canvas takes a DC of its own, given back after the message.
    g->Canvas()->Brush()->SetColor(clLime);
    g->Canvas()->FillRect({0, 0, 1, 1});
    EXPECT_EQ(ScreenPixel({o.x + 100, o.y + 10}), RGB(0, 255, 0));
    EXPECT_GT(gdi::OpenDCCount(), 0u);
    // The DC is given back after a message has been handled, so an empty message is posted to make
    // sure that the pump has one.
    PostMessage(f->Handle(), WM_NULL, 0, 0);
    Pump();
    EXPECT_EQ(gdi::OpenDCCount(), 0u);
}

} // namespace

namespace {

TEST_F(ControlsTest, NewLookFollowsTheWindowsVersionAtStartUp) {
    for (auto [version, newLook] :
         {std::pair{WinVersion::V3_95, true}, {WinVersion::V3_10, false}}) {
        SetWindowsVersion(version);
        // The look is decided in this call and not when the version is set, so the two must come
        // in this order. The old version runs last, which leaves the process with the old look.
        ControlsInitialization();
        EXPECT_EQ(NewLookActive, newLook);
    }
}

} // namespace

namespace {

// Covers the combinations of owner and parent: a child owned by the form, one with no owner, and
// an ownerless panel that itself holds a child owned by the form. Deleting the outer panel must
// free them all.
TEST_F(ControlsTest, AParentFreesItsChildrenOnceWhoeverOwnsThem) {
    TProbeForm* f = MakeForm();
    auto* panel = f->Add<TProbePanel>("Panel", nullptr, 0, 0);
    auto* owned = f->Add("Owned", panel, 0, 0);
    auto* unowned = new TProbeGraphic(nullptr);
    unowned->SetParent(panel);
    auto* inner = new TProbePanel(nullptr);
    inner->SetParent(panel);
    f->Add("Deep", inner, 0, 0);
    f->Show();
    Pump();
    HWND ownedWindow = owned->Handle();
    delete panel; // the leak checker and ASan see each child freed once
    // The names are gone from the form's component list too, so the form will not free these
    // children a second time when it is destroyed.
    EXPECT_EQ(f->FindComponent("Owned"), nullptr);
    EXPECT_EQ(f->FindComponent("Deep"), nullptr);
    EXPECT_EQ(f->ControlCount(), 0);
    EXPECT_FALSE(IsWindow(ownedWindow));
    // Lets messages still queued for the destroyed windows run out, where a stale link to a freed
    // control would show up.
    Pump();
}

} // namespace

namespace {

TEST_F(ControlsTest, ScrollByMovesEveryChild) {
    TProbeForm* f = MakeForm();
    auto* panel = f->Add<TProbePanel>("Panel", nullptr, 0, 0);
    auto* g = f->Add<TProbeGraphic>("G", panel, 10, 10);
    auto* w = f->Add("W", panel, 50, 20);
    f->Show();
    Pump();
    // The offsets are added to the positions: (10, 10) becomes (15, 3) and (50, 20) becomes (55,
    // 13). For the windowed child the real window must move as well, which the rectangle below
    // checks.
    panel->ScrollBy(5, -7);
    EXPECT_EQ(g->Left(), 15);
    EXPECT_EQ(g->Top(), 3);
    EXPECT_EQ(w->Left(), 55);
    EXPECT_EQ(w->Top(), 13);
    RECT r;
    GetWindowRect(w->Handle(), &r);
    POINT o = panel->ClientOrigin();
    EXPECT_EQ(r.left - o.x, 55);
    EXPECT_EQ(r.top - o.y, 13);
}

} // namespace

namespace {

// A window class of someone else's, with a procedure that answers one message of its own.
LRESULT ForeignProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    // The 42 is a mark: a caller that gets it back knows that the message travelled through the
    // control down to this procedure.
    if (m == WM_USER + 5) return 42;
    if (m == WM_GETDLGCODE) return DLGC_WANTTAB;
    return DefWindowProc(h, m, wp, lp);
}

class TSubclassed : public TProbeControl {
    PLX_CLASS(TSubclassed, TProbeControl)
    using TProbeControl::TProbeControl;

  protected:
    // The inherited call fills in the parameters before they are based on the foreign class. That
    // class must be registered before the window is made, which is why the test registers it
    // first.
    void CreateParams(TCreateParams& p) override {
        inherited::CreateParams(p);
        CreateSubClass(p, "ForeignEdit");
    }
};

TEST_F(ControlsTest, SubclassedWindowsPassWhatIsLeftToTheirClassProcedure) {
    WNDCLASS wc;
    wc.lpfnWndProc = ForeignProc;
    wc.hCursor = LoadCursor(0, IDC_IBEAM);
    wc.lpszClassName = "ForeignEdit";
    ASSERT_NE(RegisterClass(&wc), 0);
    TProbeForm* f = MakeForm();
    auto* a = f->Add<TSubclassed>("A", nullptr, 10, 10);
    // Gives Tab somewhere to go. Without a second control the focus would stay on A even if its
    // window did not claim the key.
    auto* b = f->Add("B", nullptr, 10, 40);
    f->SetActiveControl(a);
    f->Show();
    Pump();
    EXPECT_EQ(SendMessage(a->Handle(), WM_USER + 5, 0, 0), 42);
    EXPECT_EQ(FindControl(a->Handle()), a);
    WNDCLASS got;
    ASSERT_TRUE(GetClassInfo(HInstance, "TSubclassed", &got));
    // The control's own class, registered under its own name, has taken the cursor over from the
    // class it is based on.
    EXPECT_EQ(got.hCursor, LoadCursor(0, IDC_IBEAM));
    // The window wants Tab: the key stays with it and the focus stays.
    Key(VK_TAB);
    EXPECT_EQ(f->ActiveControl(), a);
    (void)b;
}

} // namespace

namespace {

TEST_F(ControlsTest, RecreatingAWindowKeepsTextChildrenAndFocus) {
    TProbeForm* f = MakeForm();
    auto* panel = f->Add<TProbePanel>("Panel", nullptr, 0, 0);
    auto* child = f->Add("Child", panel, 5, 5);
    f->SetActiveControl(child);
    f->Show();
    Pump();
    panel->SetCaption("Kept");
    // The handles are kept from before because destroying the panel's window destroys its child's
    // window too. Both controls must end up with new windows, and the old panel handle must no
    // longer lead to a control.
    HWND oldPanel = panel->Handle(), oldChild = child->Handle();
    panel->RecreateWnd();
    EXPECT_FALSE(IsWindow(oldPanel));
    EXPECT_FALSE(IsWindow(oldChild));
    EXPECT_TRUE(child->HandleAllocated());
    EXPECT_EQ(FindControl(panel->Handle()), panel);
    EXPECT_EQ(FindControl(oldPanel), nullptr);
    EXPECT_EQ(GetParent(child->Handle()), panel->Handle());
    EXPECT_EQ(panel->Caption(), "Kept");
    EXPECT_EQ(f->ActiveControl(), child);
    // Destroying the child's window took the focus away, so it has to be set again on the new
    // window; an unchanged ActiveControl alone would not show this.
    EXPECT_EQ(GetFocus(), child->Handle());
    Pump();
}

// A recreated window takes its old place among its siblings' windows: a control that lay under
// another (a grid under the panels placed over it) stays under it.
TEST_F(ControlsTest, RecreatingAWindowKeepsItsPlaceInTheZOrder) {
    TProbeForm* f = MakeForm();
    auto* below = f->Add("Below", nullptr, 0, 0);
    auto* middle = f->Add("Middle", nullptr, 0, 0);
    auto* above = f->Add("Above", nullptr, 0, 0);
    f->Show();
    Pump();
    // Walks the sibling windows from the topmost down, so the result reads front to back, the
    // reverse of the child list.
    auto windows = [&] {
        std::vector<HWND> v;
        for (HWND h = GetTopWindow(f->Handle()); h; h = GetWindow(h, GW_HWNDNEXT)) v.push_back(h);
        return v;
    };
    // Recreates the bottom, the middle and the top window in turn, because a window put back
    // always at the front or always at the back would pass for one of them.
    for (TWinControl* c : {below, middle, above}) {
        c->RecreateWnd();
        EXPECT_EQ(windows(),
                  (std::vector<HWND>{above->Handle(), middle->Handle(), below->Handle()}))
            << c->Name();
    }
    // The three controls share the same corner and all cover this point, so the hit test must find
    // the topmost one.
    POINT p{5, 5};
    ClientToScreen(f->Handle(), &p);
    EXPECT_EQ(WindowFromPoint(p), above->Handle());
}

} // namespace

namespace {

TEST_F(ControlsTest, ASecondQuickClickIsADoubleClick) {
    TProbeForm* f = MakeForm();
    auto* c = f->Add("C", nullptr, 10, 10);
    struct Sink {
        std::vector<std::string> log;
        void Click(TObject*) { log.push_back("click"); }
        void Dbl(TObject*) { log.push_back("dblclick"); }
        void Down(TObject*, TMouseButton, TShiftState s, Integer, Integer) {
            log.push_back(s.Contains(ssDouble) ? "down double" : "down");
        }
    } sink;
    c->OnClick = TNotifyEvent(&sink, &Sink::Click);
    c->OnDblClick = TNotifyEvent(&sink, &Sink::Dbl);
    c->OnMouseDown = TMouseEvent(&sink, &Sink::Down);
    f->Show();
    Pump();
    Click(c);
    Click(c);
    // The second press reports the double click before its own button-down, which carries
    // ssDouble. Its release adds no second click, so the log has four entries and not five.
    EXPECT_EQ(sink.log, (std::vector<std::string>{"down", "click", "dblclick", "down double"}));
}

} // namespace
