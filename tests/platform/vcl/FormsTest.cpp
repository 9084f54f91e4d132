// Forms and the application: the focus order through ActiveControl, the click path, hiding a
// focused control, Tab order, key preview, the message hook, the exception box and message
// boxes, modal forms.
#include "VclFixture.h"

#include <algorithm>
#include <functional>

using namespace win;
using namespace vcltest;

namespace {

using FormsTest = VclTest;
using Strings = std::vector<std::string>;

// The system's box window that is up, or 0.
HWND FindBox() {
    // Walks the top-level windows from the top of the Z order downwards, so the uppermost box is
    // found first.
    for (HWND h = GetTopWindow(0); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char cls[40] = {};
        GetClassName(h, cls, sizeof cls);
        // "#32770" is the window class the system gives its dialogs, message boxes among them. A
        // hidden one does not count as being up.
        if (std::string(cls) == "#32770" && IsWindowVisible(h)) return h;
    }
    return 0;
}

// What the application asked the system box to show, and the box's own caption.
Strings g_boxes;
// Installed as Application->MessageBoxProc. It notes the request and then opens the real box, so
// the call returns only when something answers that box; a test has to arrange the answer
// beforehand.
int RecordingBox(HWND owner, const char* text, const char* caption, UINT type) {
    g_boxes.push_back(std::string(caption) + ": " + text);
    return MessageBox(owner, text, caption, type);
}

// Waits for a message box, notes its caption and answers it with a key.
void AnswerBoxWith(UINT vk, Strings* seen) {
    // The box runs its own message loop and the test's code stands still meanwhile, so the answer
    // has to come from the idle handler. It returns false as long as it has queued nothing and
    // true once it has. The key is captured by value because the handler runs after this function
    // has returned; seen is the caller's and must live as long as the handler can run.
    user::SetIdleHandler([vk, seen] {
        HWND box = FindBox();
        if (!box) return false;
        char text[256] = {};
        GetWindowText(box, text, sizeof text);
        seen->push_back(std::string("window ") + text);
        user::QueueKey(vk, true);
        user::QueueKey(vk, false);
        return true;
    });
}

TEST_F(FormsTest, ActiveControlWriterStoresThenMovesFocusThenNotifies) {
    TProbeForm* f = MakeForm();
    auto* a = f->Add("A", nullptr, 10, 10);
    auto* b = f->Add("B", nullptr, 10, 40);
    // The form is not shown yet, so this only chooses where the focus goes once it is; the check
    // after Show confirms it.
    f->SetActiveControl(a);
    f->Show();
    Pump();
    EXPECT_EQ(GetFocus(), a->Handle());
    Events().clear();

    f->SetActiveControl(b);
    // "active=B" in A's exit line shows that the new control was stored before the focus moved, so
    // an exit handler can already see where the focus is going. The form's own notification comes
    // last, when B has been entered.
    EXPECT_EQ(Events(), (Strings{"exit A active=B", "enter B", "changed B"}));
    EXPECT_EQ(GetFocus(), b->Handle());
    EXPECT_EQ(Screen->ActiveControl(), b);
    EXPECT_EQ(Screen->ActiveForm(), f);

    // The same control again: nothing stored, nothing notified.
    Events().clear();
    f->SetActiveControl(b);
    EXPECT_TRUE(Events().empty());
    // SetFocus of a control goes through the writer too.
    a->SetFocus();
    EXPECT_EQ(Events(), (Strings{"exit B active=A", "enter A", "changed A"}));

    // A control that cannot take the focus is refused.
    b->SetEnabled(false);
    EXPECT_THROW(f->SetActiveControl(b), EInvalidOperation);
    // The refusal comes before anything is stored, so the form still names the old control.
    EXPECT_EQ(f->ActiveControl(), a);
}

TEST_F(FormsTest, ClickNotifiesTheFormFirstAndMovesFocusWithoutTheWriter) {
    TProbeForm* f = MakeForm();
    auto* panel = f->Add<TProbePanel>("Panel", nullptr, 0, 100);
    auto* a = f->Add("A", nullptr, 10, 10);
    auto* b = f->Add("B", panel, 10, 10);
    f->SetActiveControl(a);
    f->Show();
    Pump();
    Events().clear();

    Click(b);
    // The container is entered before the control inside it. There is no "changed B" at the end,
    // because the click moves the focus directly and not through SetActiveControl, although
    // ActiveControl is B afterwards.
    EXPECT_EQ(Events(), (Strings{"parentnotify " + std::to_string(WM_LBUTTONDOWN),
                                 "exit A active=B", "enter Panel", "enter B"}));
    EXPECT_EQ(f->ActiveControl(), b);
    EXPECT_EQ(GetFocus(), b->Handle());

    // A button-down that a program sends comes with no parent notification.
    Events().clear();
    SendMessage(a->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessage(a->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    // Leaving goes from the inside out, first B and then its panel, and both already see A as the
    // active control. Again no "changed" line follows.
    EXPECT_EQ(Events(), (Strings{"exit B active=A", "exit Panel active=A", "enter A"}));
}

TEST_F(FormsTest, HidingTheFocusedControlRunsItsExitAndKeepsActiveControl) {
    TProbeForm* f = MakeForm();
    auto* panel = f->Add<TProbePanel>("Panel", nullptr, 0, 100);
    auto* e = f->Add("E", panel, 10, 10);
    f->SetActiveControl(e);
    f->Show();
    Pump();
    Events().clear();

    panel->SetVisible(false);
    // The focused window is inside the hidden panel, so the focus falls back to the form's window.
    // ActiveControl keeps E all the same, and both exit lines still report E, unlike a move to
    // another control, where they name the new one.
    EXPECT_EQ(GetFocus(), f->Handle());
    EXPECT_EQ(f->ActiveControl(), e);
    EXPECT_EQ(Events(), (Strings{"exit E active=E", "exit Panel active=E"}));

    // Giving the focus back stores no different control: no notification.
    Events().clear();
    panel->SetVisible(true);
    e->SetFocus();
    EXPECT_EQ(GetFocus(), e->Handle());
    EXPECT_EQ(Events(), (Strings{"enter Panel", "enter E"}));
}

TEST_F(FormsTest, TabWalksWindowedControlsDepthFirstSkippingWhatCannotTakeIt) {
    // Form: A(0) Box(1: B1(0), Hidden(1), B2(2)) NoStop(2) Off(3) C(4)
    TProbeForm* f = MakeForm();
    auto* a = f->Add("A", nullptr, 0, 0);
    auto* box = f->Add<TProbePanel>("Box", nullptr, 0, 30);
    auto* b2 = f->Add("B2", box, 0, 60);
    auto* b1 = f->Add("B1", box, 0, 0);
    auto* hidden = f->Add("Hidden", box, 0, 30);
    auto* noStop = f->Add("NoStop", nullptr, 0, 140);
    auto* off = f->Add("Off", nullptr, 0, 170);
    f->Add("C", nullptr, 0, 200);
    // InHidden is itself visible and enabled, so Tab can pass over it only by taking the state of
    // its parent into account.
    auto* hiddenBox = f->Add<TProbePanel>("HiddenBox", nullptr, 200, 0);
    f->Add("InHidden", hiddenBox, 0, 0);
    // The box holds B2, B1, Hidden in the order they were added. Moving B1 to 0 gives B1, B2,
    // Hidden, and moving Hidden to 1 gives B1, Hidden, B2. That puts B2 at 2, although no call set
    // its order.
    b1->SetTabOrder(0);
    hidden->SetTabOrder(1);
    hidden->SetVisible(false);
    noStop->SetTabStop(false);
    off->SetEnabled(false);
    hiddenBox->SetVisible(false);
    EXPECT_EQ(b2->TabOrder(), 2);
    f->SetActiveControl(a);
    f->Show();
    Pump();

    Strings forward, backward;
    // From A, Tab enters Box and reaches B1, passes Hidden to B2, passes NoStop and Off to C,
    // passes HiddenBox and wraps to A, and then comes to B1 again. Box itself is not a stop.
    for (int i = 0; i < 5; ++i) {
        Key(VK_TAB);
        forward.push_back(NameOf(f->ActiveControl()));
    }
    // The second argument holds Shift. The walk starts at B1, where the forward one ended, and
    // wraps from A back to C.
    for (int i = 0; i < 5; ++i) {
        Key(VK_TAB, true);
        backward.push_back(NameOf(f->ActiveControl()));
    }
    EXPECT_EQ(forward, (Strings{"B1", "B2", "C", "A", "B1"}));
    EXPECT_EQ(backward, (Strings{"A", "C", "B2", "B1", "A"}));
    // Tab goes through the writer: each move is notified.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "changed B1"), 3);
}

TEST_F(FormsTest, KeyPreviewSeesKeysFirstAndAClearedKeyGoesNoFurther) {
    TProbeForm* f = MakeForm();
    auto* a = f->Add("A", nullptr, 10, 10);
    auto* b = f->Add("B", nullptr, 10, 40);
    // The handler is bound from the start, but it is not called until KeyPreview is on.
    f->OnKeyDown = TKeyEvent(f, &TProbeForm::FormKeyDown);
    f->SetActiveControl(a);
    f->Show();
    Pump();
    Events().clear();

    // Without preview only the control sees the key.
    Key(VK_DOWN);
    EXPECT_EQ(Events(), (Strings{"key A 40"}));

    f->SetKeyPreview(true);
    f->ClearKey = VK_UP;
    Events().clear();
    Key(VK_DOWN);
    Key(VK_UP);
    // 40 is VK_DOWN and 38 is VK_UP. The form's handler clears the second key, so no "key A 38"
    // follows.
    EXPECT_EQ(Events(), (Strings{"form key 40", "key A 40", "form key 38"}));

    // A cleared Tab moves nowhere; an uncleared one still does, after the preview.
    f->ClearKey = VK_TAB;
    Events().clear();
    Key(VK_TAB);
    EXPECT_EQ(f->ActiveControl(), a);
    f->ClearKey = 0;
    Key(VK_TAB);
    EXPECT_EQ(f->ActiveControl(), b);
    // The events were not cleared between the two Tabs, so the first line belongs to the cleared
    // one: the form did see it, and the focus stayed where it was.
    EXPECT_EQ(Events().front(), "form key 9");
}

// Logs key-ups and characters of the form (in preview) and of its controls; clears ClearChar.
struct KeyLog {
    // 0 clears nothing: a character that equals it is 0 already. The same holds for clearUp.
    char clearChar = 0;
    Word clearUp = 0;
    // The character comes by reference, so setting it to 0 tells the caller to drop it before the
    // control sees it.
    void FormPress(TObject*, char& c) {
        Events().push_back(std::string("form char ") + c);
        if (c == clearChar) c = 0;
    }
    void FormUp(TObject*, Word& k, TShiftState) {
        Events().push_back("form up " + std::to_string(k));
        if (k == clearUp) k = 0;
    }
    void Press(TObject* s, char& c) { Events().push_back("char " + NameOf(s) + " " + c); }
    void Up(TObject* s, Word& k, TShiftState) {
        Events().push_back("up " + NameOf(s) + " " + std::to_string(k));
    }
};

TEST_F(FormsTest, KeyPreviewAlsoSeesCharactersAndKeyUpsFirst) {
    TProbeForm* f = MakeForm();
    auto* a = f->Add("A", nullptr, 10, 10);
    KeyLog log;
    f->OnKeyPress = TKeyPressEvent(&log, &KeyLog::FormPress);
    f->OnKeyUp = TKeyEvent(&log, &KeyLog::FormUp);
    a->OnKeyPress = TKeyPressEvent(&log, &KeyLog::Press);
    a->OnKeyUp = TKeyEvent(&log, &KeyLog::Up);
    f->SetActiveControl(a);
    f->Show();
    Pump();
    struct Case {
        bool preview;
        Strings expected;
    };
    const Case cases[] = {
        {false, {"char A x", "char A y", "up A 40", "up A 38"}},
        {true, {"form char x", "char A x", "form char y", "form up 40", "up A 40", "form up 38"}},
    };
    // These hold for both cases. Without preview the form's handlers are not called, so nothing is
    // cleared and the control gets 'y' and key 38 as well. With preview both end at the form.
    log.clearChar = 'y';
    log.clearUp = VK_UP;
    for (const Case& c : cases) {
        f->SetKeyPreview(c.preview);
        Events().clear();
        // The characters are queued directly, without a key press before them, so only the two
        // arrows below produce key-ups.
        user::QueueChar('x');
        user::QueueChar('y');
        Key(VK_DOWN);
        Key(VK_UP);
        // Key downs of the arrows are logged by the probe's own key handler.
        Strings got;
        for (const std::string& e : Events())
            if (e.rfind("key ", 0) != 0) got.push_back(e);
        EXPECT_EQ(got, c.expected) << c.preview;
    }
}

struct Hook {
    std::vector<UINT> seen;
    // No message handled here has the number 0, so by default the hook only watches.
    UINT swallow = 0;
    void OnMessage(MSG& m, bool& handled) {
        // Noted before the decision, so a message that is swallowed still appears in the list.
        seen.push_back(m.message);
        if (m.message == swallow) handled = true;
    }
};

TEST_F(FormsTest, MessageHookSeesEveryMessageBeforeDispatchAndCanBeRestored) {
    TProbeForm* f = MakeForm();
    auto* a = f->Add("A", nullptr, 10, 10);
    f->SetActiveControl(a);
    f->Show();
    Pump();

    Hook first, second;
    Application->OnMessage = TMessageEvent(&first, &Hook::OnMessage);
    // A grid saves the hook, installs its own, and puts the saved one back only if its own is
    // still installed.
    TMessageEvent saved = Application->OnMessage;
    Application->OnMessage = TMessageEvent(&second, &Hook::OnMessage);
    // Both events name the same method and differ only in the object, so the comparison must take
    // the object into account. The check before restoring further down relies on that.
    EXPECT_FALSE(Application->OnMessage == saved);

    // Three messages that come about in different ways: a timer that is due because the clock
    // moves 20 ms past its 10 ms interval, a paint that follows from an invalid area, and a posted
    // one. The hook has to see all of them.
    SetTimer(a->Handle(), 1, 10, nullptr);
    user::AdvanceClock(20);
    InvalidateRect(a->Handle(), nullptr, TRUE);
    PostMessage(a->Handle(), WM_USER + 1, 0, 0);
    Pump();
    // Stopped so that no later pump finds another timer message.
    KillTimer(a->Handle(), 1);
    for (UINT m : {UINT(WM_USER + 1), UINT(WM_PAINT), UINT(WM_TIMER)})
        EXPECT_NE(std::find(second.seen.begin(), second.seen.end(), m), second.seen.end()) << m;
    EXPECT_TRUE(first.seen.empty());

    // A message the hook handles is not dispatched.
    second.swallow = WM_KEYDOWN;
    Events().clear();
    Key(VK_DOWN);
    EXPECT_TRUE(Events().empty());

    if (Application->OnMessage == TMessageEvent(&second, &Hook::OnMessage))
        Application->OnMessage = saved;
    PostMessage(a->Handle(), WM_USER + 2, 0, 0);
    Pump();
    // The first hook saw nothing until it was put back, so this message reached it only through
    // the restored event.
    EXPECT_EQ(first.seen.back(), UINT(WM_USER + 2));
}

struct Thrower {
    bool abort = false;
    int calls = 0;
    void Click(TObject*) {
        // Counted before anything is thrown, so that the silent case can prove that the handler
        // ran at all.
        ++calls;
        // Abort leaves by an exception of its own, so the line after it is not reached.
        if (abort) Abort();
        throw EDatabaseError("Key violation");
    }
};

TEST_F(FormsTest, UnhandledExceptionIsShownInABoxWithTheTitle) {
    TProbeForm* f = MakeForm();
    auto* a = f->Add("A", nullptr, 10, 10);
    Thrower thrower;
    a->OnClick = TNotifyEvent(&thrower, &Thrower::Click);
    f->SetActiveControl(a);
    f->Show();
    Pump();

    Strings seen;
    g_boxes.clear();
    Application->MessageBoxProc = RecordingBox;
    // Must be in place before the click: the click's handler throws, the box opens inside the
    // handling of that click, and Click returns only when the box has been answered.
    AnswerBoxWith(VK_RETURN, &seen);
    Click(a);
    Application->MessageBoxProc = MessageBox;
    EXPECT_EQ(seen, (Strings{"window Probe"}));
    // The application ends the message with a full stop, so "Key violation" is shown as "Key
    // violation.".
    EXPECT_EQ(g_boxes, (Strings{"Probe: Key violation."}));
    // The box is gone and the focus is back where it was.
    EXPECT_EQ(GetFocus(), a->Handle());
    EXPECT_TRUE(IsWindowEnabled(f->Handle()));

    // A silent abort shows nothing.
    seen.clear();
    // The idle handler that answers boxes has not been removed, so a box that did come up would be
    // noted in seen. The empty list below therefore means that there was none.
    thrower.abort = true;
    user::AdvanceClock(1000); // a second click, not a double click
    Click(a);
    EXPECT_EQ(thrower.calls, 2);
    EXPECT_TRUE(seen.empty());
}

TEST_F(FormsTest, MessageBoxAnswersWithTheButtonChosen) {
    TProbeForm* f = MakeForm();
    f->Show();
    Pump();
    struct Case {
        UINT flags;
        UINT key; // 0: click the second button
        int result;
    };
    // Escape gives IDOK when OK is the only button, but IDCANCEL when there is a Cancel.
    // MB_DEFBUTTON2 makes Enter choose No. The rows with key 0 reach the second button with the
    // mouse instead.
    const Case cases[] = {
        {MB_OK, VK_RETURN, IDOK},
        {MB_OK, VK_ESCAPE, IDOK},
        {MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
        {MB_OKCANCEL, VK_RETURN, IDOK},
        {MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO},
        {MB_YESNO, 0, IDNO},
        {MB_OKCANCEL | MB_ICONQUESTION, 0, IDCANCEL},
    };
    for (const Case& c : cases) {
        bool disabledMeanwhile = false;
        user::SetIdleHandler([&] {
            HWND box = FindBox();
            if (!box) return false;
            // Can only be observed from here, while the box is up; by the time MessageBox returns,
            // the form must be enabled again.
            disabledMeanwhile = !IsWindowEnabled(f->Handle());
            if (c.key) {
                user::QueueKey(c.key, true);
                user::QueueKey(c.key, false);
            } else {
                // Click the second button.
                RECT r;
                // Buttons are counted from 0, so 1 is the second. The click goes to the middle of
                // its rectangle.
                EXPECT_TRUE(user::MessageBoxButtonRect(box, 1, &r));
                int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
                user::QueueMouse(user::Mouse::Move, x, y);
                user::QueueMouse(user::Mouse::LeftDown, x, y);
                user::QueueMouse(user::Mouse::LeftUp, x, y);
            }
            return true;
        });
        // Does not return until the handler's key or click has closed the box, so the flag is set
        // by the time it is checked.
        EXPECT_EQ(Application->MessageBox("Question?", "Box", c.flags), c.result) << c.flags;
        EXPECT_TRUE(disabledMeanwhile);
        EXPECT_TRUE(IsWindowEnabled(f->Handle()));
    }
}

TEST_F(FormsTest, ModalFormRunsUntilItHasAResult) {
    TProbeForm* main = MakeForm();
    main->Show();
    Pump();
    auto* dialog = new TProbeForm(Application);
    dialog->SetPosition(poScreenCenter);
    auto* ok = dialog->Add("Ok", nullptr, 10, 10);
    struct Closer {
        TForm* form;
        // ShowModal runs its loop until the form has a result, so setting one here is what ends
        // it.
        void Click(TObject*) { form->SetModalResult(mrOk); }
    } closer{dialog};
    ok->OnClick = TNotifyEvent(&closer, &Closer::Click);
    int step = 0;
    // Installed after the last Pump, so its first call comes from the loop inside ShowModal, when
    // the dialog is up. The step counter makes it act once only; later calls queue nothing.
    user::SetIdleHandler([&] {
        if (step++ > 0) return false;
        EXPECT_FALSE(IsWindowEnabled(main->Handle()));
        // The dialog is centred, so its place is not written into the test. The point is converted
        // to screen coordinates, which the queued mouse input uses.
        POINT p = ok->ClientToScreen({5, 5});
        user::QueueMouse(user::Mouse::Move, p.x, p.y);
        user::QueueMouse(user::Mouse::LeftDown, p.x, p.y);
        user::QueueMouse(user::Mouse::LeftUp, p.x, p.y);
        return true;
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    // The form is hidden when the modal run ends, but it still exists and can be asked for its
    // state.
    EXPECT_FALSE(dialog->Visible());
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
    // A form already shown cannot be made modal.
    EXPECT_THROW(main->ShowModal(), EInvalidOperation);
}

// Binds its OnCreate in its constructor, as reading its stored form would.
class TCreatedForm : public TProbeForm {
    PLX_CLASS(TCreatedForm, TProbeForm)
    explicit TCreatedForm(TComponent* owner) : TProbeForm(owner) {
        // The handler belongs to this class and changes a member of it, so it must not run before
        // the constructor is through. CreateForm calls it after that.
        OnCreate = TNotifyEvent(this, &TCreatedForm::FormCreate);
    }
    int Created = 0;
    void FormCreate(TObject*) { ++Created; }
};

TEST_F(FormsTest, CreateFormMakesTheMainFormAndRunEndsWhenItCloses) {
    TCreatedForm* f = nullptr;
    Application->CreateForm(f);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Created, 1); // OnCreate ran once the form was made (its stored form read)
    EXPECT_EQ(Application->MainForm(), f);
    TProbeForm* second = nullptr;
    Application->CreateForm(second);
    // The first form made stays the main form; making another does not replace it.
    EXPECT_EQ(Application->MainForm(), f);
    // Nothing in the test shows the form, so the handler waits until Run has done so. The message
    // is posted rather than sent so that the loop of Run takes it up like a user's close.
    user::SetIdleHandler([&] {
        if (!f->Visible()) return false;
        PostMessage(f->Handle(), WM_CLOSE, 0, 0);
        return true;
    });
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(FormsTest, TerminateEndsRunWithTheMainFormStillUp) {
    TProbeForm* f = nullptr;
    Application->CreateForm(f);
    auto* a = f->Add("A", nullptr, 10, 10);
    struct Quitter {
        int clicks = 0;
        void Click(TObject*) {
            ++clicks;
            Application->Terminate();
        }
    } quitter;
    a->OnClick = TNotifyEvent(&quitter, &Quitter::Click);
    bool clicked = false;
    user::SetIdleHandler([&] {
        // One click only, and not before Run has shown the form, because the button's place on the
        // screen is needed for it.
        if (clicked || !f->Visible()) return false;
        clicked = true;
        POINT p = Center(a);
        user::QueueMouse(user::Mouse::Move, p.x, p.y);
        user::QueueMouse(user::Mouse::LeftDown, p.x, p.y);
        user::QueueMouse(user::Mouse::LeftUp, p.x, p.y);
        return true;
    });
    Application->Run();
    EXPECT_EQ(quitter.clicks, 1);
    EXPECT_TRUE(Application->Terminated());
    // Run ended through Terminate and not through a close, so the main form was not hidden.
    EXPECT_TRUE(IsWindowVisible(f->Handle()));
    // Once terminated, ProcessMessages handles nothing more.
    Click(a);
    EXPECT_EQ(quitter.clicks, 1);
}

struct ForeignThrower {
    int kind = 0;
    void Click(TObject*) {
        // Kind 0 is a standard exception with a text, kind 1 is a plain int that carries no text
        // at all, and any other kind is an exception of the component library.
        if (kind == 0) throw std::runtime_error("disk full");
        if (kind == 1) throw 42;
        throw EInvalidOperation("Cannot focus a disabled window");
    }
};

struct ExceptionSink {
    std::vector<std::string> seen;
    void Handle(TObject* sender, const Exception& e) {
        // Keeps the message as it was raised. Unlike in the box, no full stop is added.
        seen.push_back(NameOf(sender) + ": " + e.Message());
    }
};

TEST_F(FormsTest, ExceptionsOfAnyKindAreShownAndOnExceptionTakesThemOver) {
    TProbeForm* f = MakeForm();
    auto* a = f->Add("A", nullptr, 10, 10);
    ForeignThrower thrower;
    a->OnClick = TNotifyEvent(&thrower, &ForeignThrower::Click);
    f->Show();
    Pump();
    Strings seen;
    g_boxes.clear();
    Application->MessageBoxProc = RecordingBox;
    for (int kind : {0, 1}) {
        thrower.kind = kind;
        // Set anew for each click and before it, since the box opens while the click is being
        // handled.
        AnswerBoxWith(VK_RETURN, &seen);
        user::AdvanceClock(1000); // each a click of its own, not a double click
        Click(a);
    }
    // The standard exception is shown with its own text; for the int there is none, so a general
    // message is used.
    EXPECT_EQ(g_boxes, (Strings{"Probe: disk full.", "Probe: Unknown exception."}));

    // With a handler, no box: the handler gets the exception.
    ExceptionSink sink;
    Application->OnException = TExceptionEvent(&sink, &ExceptionSink::Handle);
    thrower.kind = 2;
    user::SetIdleHandler(nullptr);
    user::AdvanceClock(1000);
    Click(a);
    // The sink is a local object, so the event must let go of it before the test ends. The box
    // function is put back only after the click, so a box would have added a third entry to
    // g_boxes.
    Application->OnException = TExceptionEvent();
    Application->MessageBoxProc = MessageBox;
    EXPECT_EQ(g_boxes.size(), 2u);
    // The sender is the control whose handler raised it.
    EXPECT_EQ(sink.seen, (Strings{"A: Cannot focus a disabled window"}));
}

TEST_F(FormsTest, OnlyAControlThatCanFocusTakesTheFocus) {
    TProbeForm* f = MakeForm();
    auto* panel = f->Add<TProbePanel>("Panel", nullptr, 0, 100);
    auto* inPanel = f->Add("InPanel", panel, 5, 5);
    auto* a = f->Add("A", nullptr, 10, 10);
    auto* other = new TProbeForm(Application);
    other->SetName("Other");
    auto* elsewhere = other->Add("Elsewhere", nullptr, 10, 10);
    // The owner frees the control, but only a parent puts it on a form. That is why GetParentForm
    // finds none for it although f owns it.
    auto* loose = new TProbeControl(f); // owned, but on no parent
    loose->SetName("Loose");
    f->SetActiveControl(a);
    f->Show();
    Pump();
    EXPECT_EQ(GetParentForm(inPanel), f);
    EXPECT_EQ(GetParentForm(loose), nullptr);
    EXPECT_EQ(GetParentForm(f), f);

    struct Case {
        const char* what;
        std::function<void()> make; // makes the control unable to take the focus
        // Brings back the state before the case, so each case fails for its own reason alone.
        std::function<void()> undo;
        TWinControl* control;
        const char* error;
    };
    const Case cases[] = {
        {"hidden", [&] { inPanel->SetVisible(false); }, [&] { inPanel->SetVisible(true); }, inPanel,
         "Cannot focus a disabled or invisible window"},
        {"parent disabled", [&] { panel->SetEnabled(false); }, [&] { panel->SetEnabled(true); },
         inPanel, "Cannot focus a disabled or invisible window"},
        {"parent hidden", [&] { panel->SetVisible(false); }, [&] { panel->SetVisible(true); },
         inPanel, "Cannot focus a disabled or invisible window"},
        // (Elsewhere->SetFocus would go to its own form; this form's writer refuses it.)
        {"another form's", [] {}, [] {}, elsewhere, "Control 'Elsewhere' is not on form 'Form'"},
        {"on no form", [] {}, [] {}, loose, "Control 'Loose' has no parent window"},
    };
    for (const Case& c : cases) {
        c.make();
        // Elsewhere may well be able to take the focus on its own form, so neither condition is
        // enough alone: the control must not both be focusable and be on this form.
        EXPECT_FALSE(c.control->CanFocus() && GetParentForm(c.control) == f) << c.what;
        try {
            if (c.control == elsewhere)
                f->SetActiveControl(elsewhere);
            else
                c.control->SetFocus();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.Message(), c.error) << c.what;
        }
        // A refused control must leave both the form's record and the real focus where they were.
        EXPECT_EQ(f->ActiveControl(), a) << c.what;
        EXPECT_EQ(GetFocus(), a->Handle()) << c.what;
        c.undo();
    }
    // Shows that the undo steps worked, so the refusals came from the states set in each case and
    // not from InPanel itself.
    EXPECT_TRUE(inPanel->CanFocus());
    inPanel->SetFocus();
    EXPECT_EQ(f->ActiveControl(), inPanel);
    EXPECT_EQ(Screen->ActiveControl(), inPanel);
    EXPECT_EQ(Screen->ActiveForm(), f);
    EXPECT_EQ(Screen->Width(), 640);
    EXPECT_EQ(Screen->Height(), 480);
}

TEST_F(FormsTest, DestroyingTheFocusedControlClearsActiveControl) {
    TProbeForm* f = MakeForm();
    auto* a = f->Add("A", nullptr, 10, 10);
    f->SetActiveControl(a);
    f->Show();
    Pump();
    delete a;
    // Both the form and the screen hold a plain pointer to the control, so each has to be cleared
    // when it is destroyed.
    EXPECT_EQ(f->ActiveControl(), nullptr);
    EXPECT_EQ(Screen->ActiveControl(), nullptr);
    // Handles whatever is still queued after the control's window has gone.
    Pump();
}

} // namespace

namespace {

TEST_F(FormsTest, FormShownWithoutActiveControlStartsOnItsFirstTabStop) {
    TProbeForm* f = MakeForm();
    auto* off = f->Add("Off", nullptr, 10, 10);
    auto* b = f->Add("B", nullptr, 10, 40);
    auto* a = f->Add("A", nullptr, 10, 70);
    off->SetEnabled(false);
    // The order was Off, B, A; this makes it Off, A, B. Off is disabled, so the start falls on A
    // although B was created earlier: tab order decides, not creation order.
    a->SetTabOrder(1);
    f->Show();
    Pump();
    EXPECT_EQ(f->ActiveControl(), a);
    EXPECT_EQ(GetFocus(), a->Handle());
    (void)b;
}

TEST_F(FormsTest, HintShowsAfterTheMouseRestsAndGoesWhenItLeaves) {
    TProbeForm* f = MakeForm();
    auto* tip = f->Add<TProbeGraphic>("Tip", nullptr, 100, 100);
    auto* plain = f->Add("Plain", nullptr, 10, 10);
    tip->SetHint("Helpful");
    tip->SetShowHint(true);
    f->Show();
    Pump();
    POINT p = Center(tip);
    user::QueueMouse(user::Mouse::Move, p.x, p.y);
    Pump();
    EXPECT_EQ(Application->HintWindow(), 0);
    // Still 100 ms short of the pause, so no hint may show yet. The further 200 ms end 100 ms past
    // it.
    user::AdvanceClock(Application->HintPause() - 100);
    Pump();
    EXPECT_EQ(Application->HintWindow(), 0);
    user::AdvanceClock(200);
    Pump();
    HWND hint = Application->HintWindow();
    ASSERT_NE(hint, 0);
    char text[40] = {};
    GetWindowText(hint, text, sizeof text);
    EXPECT_STREQ(text, "Helpful");
    EXPECT_TRUE(IsWindowVisible(hint));
    RECT r;
    GetWindowRect(hint, &r);
    EXPECT_EQ(r.left, p.x);
    // The hint stands 20 pixels below the resting pointer, with its left edge at the pointer.
    EXPECT_EQ(r.top, p.y + 20);
    // The hint takes no focus.
    EXPECT_EQ(GetFocus(), plain->Handle());

    POINT away = Center(plain);
    user::QueueMouse(user::Mouse::Move, away.x, away.y);
    Pump();
    EXPECT_EQ(Application->HintWindow(), 0);
    // The handle was kept from before because HintWindow no longer gives it. The check holds
    // whether the window was hidden or destroyed.
    EXPECT_FALSE(IsWindowVisible(hint));
    // Without ShowHint no hint comes.
    tip->SetShowHint(false);
    user::QueueMouse(user::Mouse::Move, p.x, p.y);
    user::AdvanceClock(2000);
    Pump();
    EXPECT_EQ(Application->HintWindow(), 0);
}

} // namespace

namespace {

struct CloseChoice {
    TCloseAction action;
    bool destroyed = false;
    void OnClose(TObject*, TCloseAction& a) { a = action; }
    // The flag lives outside the form, so it can still be read when the form has been freed.
    void OnDestroy(TObject*) { destroyed = true; }
};

TEST_F(FormsTest, CloseFollowsTheActionTheHandlerChooses) {
    TProbeForm* main = MakeForm();
    main->Show();
    Pump();
    struct Case {
        TCloseAction action;
        bool visible, exists;
    };
    const Case cases[] = {{caNone, true, true}, {caHide, false, true}, {caFree, false, false}};
    for (const Case& c : cases) {
        auto* f = new TProbeForm(Application);
        f->SetName("Closing");
        // The form's events point to this object, so it must outlive the form. Either the close or
        // the delete at the end of the pass frees the form first.
        CloseChoice choice{c.action};
        f->OnClose = TCloseEvent(&choice, &CloseChoice::OnClose);
        f->OnDestroy = TNotifyEvent(&choice, &CloseChoice::OnDestroy);
        f->Show();
        Pump();
        // Kept because with caFree the form is gone after the pump. From there on the test uses
        // the handle and the name and does not touch f until it knows that the form exists.
        HWND h = f->Handle();
        PostMessage(h, WM_CLOSE, 0, 0);
        Pump();
        EXPECT_EQ(Application->FindComponent("Closing") != nullptr, c.exists) << c.action;
        EXPECT_EQ(IsWindow(h) && IsWindowVisible(h), c.visible) << c.action;
        // Only the main form's closing ends the application, and f is not the main form.
        EXPECT_FALSE(Application->Terminated());
        EXPECT_EQ(choice.destroyed, !c.exists) << c.action;
        if (c.exists) delete f;
    }
}

// Answers WM_PAINT without painting, so the window asks again and again.
class TLazyPainter : public TProbeControl {
    PLX_CLASS(TLazyPainter, TProbeControl)
    using TProbeControl::TProbeControl;
    int Asked = 0;

  protected:
    void WMPaint(TMessage&) override { ++Asked; }
};

TEST_F(FormsTest, ProcessMessagesReturnsWhenAWindowLeavesItsUpdateRegion) {
    TProbeForm* f = MakeForm();
    auto* lazy = f->Add<TLazyPainter>("Lazy", nullptr, 10, 10);
    f->Show();
    // The lazy window never validates its area, so a paint is always due. A pump that ran until no
    // message was left would not return from here.
    Pump();
    EXPECT_GE(lazy->Asked, 1);
    RECT r;
    // The area is still invalid, so Pump came back with a paint outstanding and not because the
    // window had been satisfied.
    EXPECT_TRUE(GetUpdateRect(lazy->Handle(), &r, FALSE));
}

} // namespace
