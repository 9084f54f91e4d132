// The window focus falling back to a container when the focused control is hidden, and the
// application's hook seeing the messages of the system's own modal loop.
#include "tests/platform/vcl/VclFixture.h"

#include "platform/win/user/WindowSystem.h"

using namespace win;
using namespace vcltest;

namespace {

using Strings = std::vector<std::string>;

class FocusFallBackTest : public VclTest {};

TEST_F(FocusFallBackTest, AFallBackToAContainerRunsTheExitsAndKeepsTheActiveControl) {
    TProbeForm* f = MakeForm();
    auto* page = f->Add<TProbePanel>("Page", nullptr, 0, 0);
    auto* panel = f->Add<TProbePanel>("Panel", page, 10, 10);
    panel->SetBounds(10, 10, 150, 60);
    auto* e = f->Add("E", panel, 10, 10);
    f->SetActiveControl(e);
    f->Show();
    Pump();
    ASSERT_EQ(GetFocus(), e->Handle());
    Events().clear();

    // Hiding the panel moves the window focus to the page, a container.
    panel->SetVisible(false);
    EXPECT_EQ(GetFocus(), page->Handle());
    EXPECT_EQ(f->ActiveControl(), e);
    EXPECT_EQ(Screen->ActiveControl(), e);
    EXPECT_EQ(Events(), (Strings{"exit E active=E", "exit Panel active=E"}));

    // Giving the focus back stores no different control: no notification.
    Events().clear();
    panel->SetVisible(true);
    e->SetFocus();
    EXPECT_EQ(GetFocus(), e->Handle());
    EXPECT_EQ(Events(), (Strings{"enter Panel", "enter E"}));

    // Disabling the panel does the same.
    Events().clear();
    panel->SetEnabled(false);
    EXPECT_EQ(GetFocus(), page->Handle());
    EXPECT_EQ(f->ActiveControl(), e);
    EXPECT_EQ(Events(), (Strings{"exit E active=E", "exit Panel active=E"}));
    panel->SetEnabled(true);
    e->SetFocus();

    // A container that gets the focus itself (not from a child) becomes the active control.
    Events().clear();
    SetFocus(page->Handle());
    EXPECT_EQ(f->ActiveControl(), page);
    EXPECT_EQ(Screen->ActiveControl(), page);
}

TEST_F(FocusFallBackTest, TheSystemsModalLoopShowsTheApplicationsHookEveryMessage) {
    TProbeForm* f = MakeForm();
    f->Show();
    Pump();
    struct Hook {
        std::vector<int> depths; // the modal depth at each WM_USER + 101
        void Message(MSG& m, bool&) {
            if (m.message == WM_USER + 101) depths.push_back(user::ModalDepth());
        }
    } hook;
    Application->OnMessage = TMessageEvent(&hook, &Hook::Message);
    PlayInModalWindow(f->Handle(), {[f](HWND) { PostMessage(f->Handle(), WM_USER + 101, 0, 0); },
                                    [](HWND) { QueueKeyPress(VK_RETURN); }});
    EXPECT_EQ(MessageBox(f->Handle(), "Text", "Caption", MB_OK), IDOK);
    user::SetIdleHandler(nullptr);
    Application->OnMessage = nullptr;
    EXPECT_EQ(hook.depths, (std::vector<int>{1}));
}

} // namespace
