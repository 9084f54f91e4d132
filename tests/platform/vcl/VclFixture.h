// A window system with Application and Screen made afresh for each test, and small probe
// classes that log what reaches them.
#pragma once
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/win/gdi/Gdi.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/System.h"
#include "platform/win/user/WindowSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcltest {

// Gives control tests one shared event log, probe controls, a form that writes to the log, and a
// test base that rebuilds the simulated desktop around each test. The probes record component
// messages on their way through WndProc and then pass them on. The input helpers queue mouse or
// key events and pump them before returning, so a test can check results on the next line. A
// derived fixture must call this SetUp before its own, since Application is used only after
// FormsInitialization.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> log;
    return log;
}

// The screen's pixel at a screen point, read through a screen DC released at once.
inline win::COLORREF ScreenPixel(win::POINT p) {
    win::HDC dc = win::GetDC(0);
    win::COLORREF c = win::GetPixel(dc, p.x, p.y);
    win::ReleaseDC(0, dc);
    return c;
}

// Plays Steps inside the next modal window that is not Owner (a message box), one step an idle
// turn of its loop, each given the window; after the last, closes the window.
inline void PlayInModalWindow(win::HWND Owner, std::vector<std::function<void(win::HWND)>> Steps) {
    auto next = std::make_shared<size_t>(0);
    win::user::SetIdleHandler([Owner, Steps = std::move(Steps), next] {
        win::HWND box = win::GetActiveWindow();
        if (!box || box == Owner) return false;
        if (*next < Steps.size())
            Steps[(*next)++](box);
        else
            win::PostMessage(box, win::WM_CLOSE, 0, 0);
        return true;
    });
}

// A key press queued for whichever window has the focus (no pump).
inline void QueueKeyPress(win::UINT vk) {
    win::user::QueueKey(vk, true);
    win::user::QueueKey(vk, false);
}

inline std::string NameOf(const TObject* o) {
    // The cast yields null both for a null pointer and for an object that is no component, so
    // either is logged as "nil".
    auto* c = dynamic_cast<const TComponent*>(o);
    return c ? c->Name() : std::string("nil");
}

// A focusable windowed control that, like the platform's standard controls, takes the focus
// itself when it is clicked, and logs the component messages it gets.
class TProbeControl : public TCustomControl {
    PLX_CLASS(TProbeControl, TCustomControl)
    explicit TProbeControl(TComponent* owner) : TCustomControl(owner) {
        SetTabStop(true);
        SetBounds(0, 0, 40, 20);
    }
    bool FocusOnClick = true;
    std::vector<win::UINT> Messages; // component messages, in order

    void WndProc(TMessage& m) override {
        // Only the 256 codes from CM_BASE up are kept. Recording before the inherited call puts a
        // message ahead of any that its own handling sends.
        if (m.Msg >= CM_BASE && m.Msg < CM_BASE + 0x100) Messages.push_back(m.Msg);
        inherited::WndProc(m);
    }

  protected:
    void MouseDown(TMouseButton b, TShiftState s, Integer x, Integer y) override {
        // The qualified name picks the window system's function over the control's own SetFocus.
        // Focus moves before the inherited call, so whatever that runs already finds this control
        // focused.
        if (FocusOnClick && b == mbLeft) win::SetFocus(Handle());
        inherited::MouseDown(b, s, x, y);
    }
};

// A container that is no tab stop (a panel).
class TProbePanel : public TCustomControl {
    PLX_CLASS(TProbePanel, TCustomControl)
    explicit TProbePanel(TComponent* owner) : TCustomControl(owner) {
        FControlStyle += csAcceptsControls;
        SetBounds(0, 0, 200, 100);
    }
    std::vector<win::UINT> Messages;
    void WndProc(TMessage& m) override {
        if (m.Msg >= CM_BASE && m.Msg < CM_BASE + 0x100) Messages.push_back(m.Msg);
        inherited::WndProc(m);
    }
};

// A control without a window.
class TProbeGraphic : public TGraphicControl {
    PLX_CLASS(TProbeGraphic, TGraphicControl)
    explicit TProbeGraphic(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 30, 15); }
    std::vector<win::UINT> Messages;
    int Paints = 0;
    void WndProc(TMessage& m) override {
        if (m.Msg >= CM_BASE && m.Msg < CM_BASE + 0x100) Messages.push_back(m.Msg);
        inherited::WndProc(m);
    }

  protected:
    void Paint() override { ++Paints; }
};

// A form that logs the focus order, its parent notifications and its keys.
class TProbeForm : public TForm {
    PLX_CLASS(TProbeForm, TForm)
    explicit TProbeForm(TComponent* owner) : TForm(owner) { SetBounds(0, 0, 400, 300); }
    Word ClearKey = 0;

    void ControlEnter(TObject* s) { Events().push_back("enter " + NameOf(s)); }
    void ControlExit(TObject* s) {
        // Logging the active control here shows whether it had already changed when the exit event
        // came.
        Events().push_back("exit " + NameOf(s) + " active=" + NameOf(ActiveControl()));
    }
    void FormKeyDown(TObject*, Word& key, TShiftState) {
        Events().push_back("form key " + std::to_string(key));
        // With ClearKey left at 0 no key is swallowed. The log entry above is written first, so it
        // keeps the original code.
        if (key == ClearKey) key = 0;
    }
    void ControlKeyDown(TObject* s, Word& key, TShiftState) {
        Events().push_back("key " + NameOf(s) + " " + std::to_string(key));
    }
    // Makes a probe control with the logging handlers.
    template <typename T = TProbeControl>
    T* Add(const char* name, TWinControl* parent, int x, int y) {
        T* c = new T(this);
        // The form owns the control even when another control is its parent. Naming it before
        // SetParent lets events raised from then on carry the name.
        c->SetName(name);
        c->SetParent(parent ? parent : this);
        c->SetBounds(Integer(x), Integer(y), c->Width(), c->Height());
        // A control without a window, such as TProbeGraphic, has no focus or key events; the
        // discarded branch lets it compile.
        if constexpr (std::is_base_of_v<TWinControl, T>) {
            c->OnEnter = TNotifyEvent(this, &TProbeForm::ControlEnter);
            c->OnExit = TNotifyEvent(this, &TProbeForm::ControlExit);
            c->OnKeyDown = TKeyEvent(this, &TProbeForm::ControlKeyDown);
        }
        return c;
    }

  protected:
    void ActiveControlChanged() override {
        Events().push_back("changed " + NameOf(ActiveControl()));
    }
    void WMParentNotify(TMessage& m) override {
        // The low word holds the child's message code; the high word is masked off.
        Events().push_back("parentnotify " + std::to_string(m.WParam & 0xFFFF));
        inherited::WMParentNotify(m);
    }
};

class VclTest : public ::testing::Test {
  protected:
    void SetUp() override {
        win::user::ResetWindowSystem();
        win::ResetSysColors();
        win::ResetSettings();
        win::gdi::SetScreenSize(640, 480);
        FormsInitialization();
        Application->SetTitle("Probe");
        Events().clear();
    }
    void TearDown() override {
        win::user::SetIdleHandler(nullptr);
        FormsFinalization();
        win::user::ResetWindowSystem();
        EXPECT_EQ(win::gdi::OpenDCCount(), 0u);
        Events().clear();
    }
    TProbeForm* MakeForm() {
        auto* f = new TProbeForm(Application);
        f->SetName("Form");
        return f;
    }
    static void Pump() { Application->ProcessMessages(); }
    static win::POINT Center(TControl* c) {
        return c->ClientToScreen({c->Width() / 2, c->Height() / 2});
    }
    static void Click(TControl* c) {
        win::POINT p = Center(c);
        win::user::QueueMouse(win::user::Mouse::Move, p.x, p.y);
        win::user::QueueMouse(win::user::Mouse::LeftDown, p.x, p.y);
        win::user::QueueMouse(win::user::Mouse::LeftUp, p.x, p.y);
        Pump();
    }
    static void Key(win::UINT vk, bool shift = false) {
        if (shift) win::user::QueueKey(win::VK_SHIFT, true);
        QueueKeyPress(vk);
        if (shift) win::user::QueueKey(win::VK_SHIFT, false);
        Pump();
    }
};

} // namespace vcltest
