// The pop-up menu: its items, the list window it opens (drawn, chosen by mouse and keys, closed
// by Escape or a click outside), the right-button-up that opens it over a control, the
// reference a control keeps to it, and the form reader.
#include "platform/vcl/Menus.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/TypInfo.h"
#include "tests/platform/vcl/VclFixture.h"

using namespace win;
using namespace vcltest;

namespace {

// A form whose handlers log which item was clicked.
class TMenuForm : public TProbeForm {
    PLX_CLASS(TMenuForm, TProbeForm)
    using TProbeForm::TProbeForm;
    void ItemClick(TObject* s) { Events().push_back("click " + NameOf(s)); }
    void MouseLog(TObject* s, TMouseButton, TShiftState, Integer, Integer) {
        Events().push_back("mouse " + NameOf(s));
    }
    void AppMessage(MSG& m, bool&) {
        if (m.message == WM_KEYDOWN) Events().push_back("hook key " + std::to_string(m.wParam));
    }
};

class MenusTest : public VclTest {
  protected:
    TMenuForm* form = nullptr;
    TProbeControl* target = nullptr;
    TPopupMenu* menu = nullptr;

    void SetUp() override {
        VclTest::SetUp();
        static bool once = [] {
            ::RegisterClass<TMenuForm>().Method("ItemClick", &TMenuForm::ItemClick);
            ::RegisterClass<TProbeControl>();
            return true;
        }();
        (void)once;
    }
    // A form at (0, 0) with a control (20, 20, 100 x 60) and a menu of three items.
    void Build() {
        form = new TMenuForm(Application);
        form->SetName("Form");
        target = form->Add<TProbeControl>("Target", nullptr, 20, 20);
        target->SetBounds(20, 20, 100, 60);
        menu = new TPopupMenu(form);
        menu->SetName("Menu");
        for (const char* name : {"Cut", "Copy", "Paste"}) {
            auto* item = new TMenuItem(form);
            item->SetName(name);
            item->SetCaption(name);
            item->OnClick = TNotifyEvent(form, &TMenuForm::ItemClick);
            menu->Items()->Add(item);
        }
        target->SetPopupMenu(menu);
        form->Show();
        target->SetFocus();
        Pump();
    }
    // The right button pressed and let go at a client point of the control.
    void RightClick(TControl* c, int x, int y) {
        POINT p = c->ClientToScreen({x, y});
        user::QueueMouse(user::Mouse::Move, p.x, p.y);
        user::QueueMouse(user::Mouse::RightDown, p.x, p.y);
        user::QueueMouse(user::Mouse::RightUp, p.x, p.y);
        Pump();
        user::PumpUntilIdle();
    }
    static void LeftClickAt(POINT p) {
        user::QueueMouse(user::Mouse::Move, p.x, p.y);
        user::QueueMouse(user::Mouse::LeftDown, p.x, p.y);
        user::QueueMouse(user::Mouse::LeftUp, p.x, p.y);
        Pump();
    }
    static uint32_t Pixel(int x, int y) { return gdi::Screen().Row(y)[x]; }
    RECT ListRect() const {
        RECT r{};
        GetWindowRect(menu->ListWindow(), &r);
        return r;
    }
};

TEST_F(MenusTest, RightButtonUpOverTheControlOpensTheListAtThePointer) {
    Build();
    RightClick(target, 30, 10);
    ASSERT_NE(menu->ListWindow(), HWND(0));
    EXPECT_EQ(menu->PopupComponent(), target);
    POINT at = target->ClientToScreen({30, 10});
    RECT r = ListRect();
    EXPECT_EQ(r.left, at.x);
    EXPECT_EQ(r.top, at.y);
    // The keys go to the list while the focus and the active form stay where they were.
    EXPECT_EQ(GetFocus(), target->Handle());
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    // The old look: a one-pixel black frame round the white menu colour, nothing marked yet.
    EXPECT_EQ(Pixel(r.left, r.top), 0x000000u);
    EXPECT_EQ(Pixel(r.right - 1, r.bottom - 1), 0x000000u);
    EXPECT_EQ(Pixel(r.left + 2, r.top + 2), 0xFFFFFFu);
}

TEST_F(MenusTest, KeysMarkAndChooseEscapeCloses) {
    Build();
    RightClick(target, 30, 10);
    ASSERT_NE(menu->ListWindow(), HWND(0));
    RECT r = ListRect();
    int rowHeight = (r.bottom - r.top - 2) / 3;
    Key(VK_DOWN);
    Key(VK_DOWN);
    user::PumpUntilIdle();
    // The second row is marked in the highlight colour, the first is not.
    EXPECT_EQ(Pixel(r.left + 2, r.top + 1 + rowHeight + 1), 0x000080u);
    EXPECT_EQ(Pixel(r.left + 2, r.top + 2), 0xFFFFFFu);
    Events().clear();
    Key(VK_RETURN);
    EXPECT_EQ(Events(), std::vector<std::string>{"click Copy"});
    EXPECT_EQ(menu->ListWindow(), HWND(0));
    EXPECT_EQ(GetFocus(), target->Handle()); // back where it was before the item ran

    RightClick(target, 30, 10);
    ASSERT_NE(menu->ListWindow(), HWND(0));
    Events().clear();
    Key(VK_DOWN);
    Key(VK_ESCAPE);
    EXPECT_EQ(menu->ListWindow(), HWND(0));
    EXPECT_EQ(GetFocus(), target->Handle());
    for (const std::string& e : Events()) EXPECT_NE(e.rfind("click", 0), 0u) << e;
}

TEST_F(MenusTest, AClickChoosesTheItemUnderItAClickOutsideCloses) {
    Build();
    RightClick(target, 30, 10);
    ASSERT_NE(menu->ListWindow(), HWND(0));
    RECT r = ListRect();
    int rowHeight = (r.bottom - r.top - 2) / 3;
    Events().clear();
    LeftClickAt({r.left + 10, r.top + 1 + 2 * rowHeight + rowHeight / 2});
    EXPECT_EQ(Events(), std::vector<std::string>{"click Paste"});
    EXPECT_EQ(menu->ListWindow(), HWND(0));

    RightClick(target, 30, 10);
    ASSERT_NE(menu->ListWindow(), HWND(0));
    Events().clear();
    LeftClickAt({r.right + 40, r.bottom + 40});
    EXPECT_EQ(menu->ListWindow(), HWND(0));
    for (const std::string& e : Events()) EXPECT_NE(e.rfind("click", 0), 0u) << e;
}

TEST_F(MenusTest, TheNewLookDrawsARaisedEdge) {
    SetWindowsVersion(WinVersion::V3_95);
    ControlsInitialization();
    Build();
    menu->Popup(200, 150);
    user::PumpUntilIdle();
    RECT r = ListRect();
    EXPECT_EQ(Pixel(r.left + 1, r.top + 1), 0xFFFFFFu);     // the inner light edge
    EXPECT_EQ(Pixel(r.right - 1, r.bottom - 1), 0x000000u); // the outer dark edge
    EXPECT_EQ(Pixel(r.right - 2, r.bottom - 2), 0x808080u); // the inner shadow
    menu->CloseUp();
    EXPECT_EQ(menu->ListWindow(), HWND(0));
}

// The application's own hook gets no keys while the list is open and is back once it closes.
TEST_F(MenusTest, TheApplicationsHookIsChainedAndGivenBack) {
    Build();
    TMessageEvent own(form, &TMenuForm::AppMessage);
    Application->OnMessage = own;
    RightClick(target, 30, 10);
    ASSERT_NE(menu->ListWindow(), HWND(0));
    Events().clear();
    Key(VK_DOWN);
    Key(VK_ESCAPE);
    EXPECT_EQ(menu->ListWindow(), HWND(0));
    EXPECT_TRUE(Application->OnMessage == own);
    Key(VK_DOWN);
    EXPECT_EQ(Events(), (std::vector<std::string>{"hook key " + std::to_string(VK_DOWN),
                                                  "key Target " + std::to_string(VK_DOWN)}));
    Application->OnMessage = nullptr;
}

// An item freed while the list is open leaves it: the lines are the menu's items of the moment.
TEST_F(MenusTest, AnItemFreedWhileTheListIsOpenIsNeverTouched) {
    Build();
    RightClick(target, 30, 10);
    ASSERT_NE(menu->ListWindow(), HWND(0));
    delete form->FindComponent("Copy");
    Events().clear();
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(Events(), std::vector<std::string>{"click Paste"});
}

// A list too wide or tall for the screen at the point given is moved back onto it.
TEST_F(MenusTest, TheListStaysOnTheScreen) {
    Build();
    menu->Popup(639, 479);
    RECT r = ListRect();
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
    menu->CloseUp();
}

// The control forgets a menu that goes, so that a right click later opens nothing.
TEST_F(MenusTest, AFreedMenuIsClearedFromTheControl) {
    Build();
    delete menu;
    EXPECT_EQ(target->PopupMenu(), nullptr);
    RightClick(target, 30, 10);
    EXPECT_EQ(GetFocus(), target->Handle());
}

TEST_F(MenusTest, ItemsKeepTheirTree) {
    TMenuItem root(nullptr);
    auto* a = new TMenuItem(nullptr);
    auto* b = new TMenuItem(nullptr);
    root.Add(a);
    a->Add(b);
    EXPECT_THROW(b->Add(a), EInvalidOperation);
    EXPECT_THROW(a->Add(a), EInvalidOperation);
    EXPECT_THROW(root.Items(1), EListError);
    root.Add(b); // moved out of a
    EXPECT_EQ(a->Count(), 0);
    EXPECT_EQ(root.Count(), 2);
    delete a;
    EXPECT_EQ(root.Count(), 1);
    EXPECT_EQ(root.Items(0), b);
}

TEST_F(MenusTest, TheFormReaderReadsMenusAndTheReference) {
    auto* f = new TMenuForm(Application);
    TReader::ReadRootComponent(f,
                               "object Form: TMenuForm\n"
                               "  object Target: TProbeControl\n"
                               "    Left = 20\n"
                               "    Top = 20\n"
                               "    PopupMenu = Menu\n"
                               "  end\n"
                               "  object Menu: TPopupMenu\n"
                               "    object EditItem: TMenuItem\n"
                               "      Caption = '&Edit'\n"
                               "      OnClick = ItemClick\n"
                               "    end\n"
                               "    object DeleteItem: TMenuItem\n"
                               "      Caption = '&Delete'\n"
                               "      Enabled = False\n"
                               "    end\n"
                               "  end\n"
                               "end\n",
                               "menu.dfm");
    auto* c = dynamic_cast<TControl*>(f->FindComponent("Target"));
    auto* m = dynamic_cast<TPopupMenu*>(f->FindComponent("Menu"));
    ASSERT_TRUE(c && m);
    EXPECT_EQ(c->PopupMenu(), m);
    ASSERT_EQ(m->Items()->Count(), 2);
    EXPECT_EQ(m->Items()->Items(0)->Caption(), "&Edit");
    EXPECT_FALSE(m->Items()->Items(1)->Enabled());
    EXPECT_EQ(m->Items()->Items(0)->GetParentComponent(), m);
    Events().clear();
    m->Items()->Items(0)->Click();
    m->Items()->Items(1)->Click(); // disabled: no event
    EXPECT_EQ(Events(), std::vector<std::string>{"click EditItem"});
}

} // namespace

TEST_F(MenusTest, TheMousePathsKeepTheOwningFormActiveAndAClickOutsideGoesNowhere) {
    Build();
    // Another form stands above the menu's form in the z-order, the menu's form being active.
    auto* other = new TMenuForm(Application);
    other->SetName("Other");
    other->SetBounds(400, 300, 300, 200);
    auto* pad = other->Add<TProbeControl>("Pad", nullptr, 0, 0);
    pad->SetBounds(0, 0, 280, 150);
    pad->OnMouseDown = TMouseEvent(other, &TMenuForm::MouseLog);
    pad->OnMouseUp = TMouseEvent(other, &TMenuForm::MouseLog);
    other->Show();
    SetActiveWindow(form->Handle());
    target->SetFocus();
    Pump();
    ASSERT_EQ(GetActiveWindow(), form->Handle());

    // Chosen with the mouse: the command runs, the form and its control keep the keys.
    RightClick(target, 30, 10);
    RECT r = ListRect();
    int rowHeight = (r.bottom - r.top - 2) / 3;
    Events().clear();
    LeftClickAt({r.left + 10, r.top + 1 + rowHeight + rowHeight / 2});
    EXPECT_EQ(Events(), std::vector<std::string>{"click Copy"});
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_EQ(GetFocus(), target->Handle());

    // Dismissed by a click on the other form: the list closes, and neither the button-down
    // nor the button-up reaches the other form, which does not become active.
    RightClick(target, 30, 10);
    ASSERT_NE(menu->ListWindow(), HWND(0));
    Events().clear();
    LeftClickAt(pad->ClientToScreen({100, 50}));
    user::PumpUntilIdle();
    EXPECT_EQ(menu->ListWindow(), HWND(0));
    EXPECT_EQ(Events(), std::vector<std::string>{});
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_EQ(GetFocus(), target->Handle());
    // The next click on the other form is its own again.
    LeftClickAt(pad->ClientToScreen({100, 50}));
    std::erase_if(Events(), [](const std::string& e) { return e.rfind("mouse", 0) != 0; });
    EXPECT_EQ(Events(), (std::vector<std::string>{"mouse Pad", "mouse Pad"}));
    EXPECT_EQ(GetActiveWindow(), other->Handle());
}
