// Forms: forms, the screen, the application object and its message boxes.
#include "platform/vcl/Forms.h"

#include "platform/vcl/TypInfo.h"
#include "platform/win/gdi/Gdi.h"
#include "platform/win/system/System.h"
#include "platform/win/user/WindowSystem.h"

#include <algorithm>
#include <cstdio>

using namespace win;

// Both globals are made in FormsInitialization and deleted in FormsFinalization. Forms can exist
// outside that span, so form code tests them for null before use.
TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {

// The top-level windows that a modal window disables while it runs, enabled again after.
class ModalDisabler {
  public:
    // The windows are collected first and disabled in a second pass, so the walk along the z-order
    // is finished before EnableWindow sends messages that could change it. A window that is
    // already disabled is not recorded, so nested modal forms each enable again only what they
    // disabled themselves.
    explicit ModalDisabler(HWND keep) {
        for (HWND h = GetTopWindow(0); h; h = GetWindow(h, GW_HWNDNEXT))
            if (h != keep && h != GetDesktopWindow() && IsWindowEnabled(h)) {
                disabled_.push_back(h);
            }
        for (HWND h : disabled_) EnableWindow(h, FALSE);
    }
    // A window may have been destroyed while the modal form ran, hence the IsWindow test on each
    // stored handle.
    ~ModalDisabler() {
        for (HWND h : disabled_)
            if (IsWindow(h)) EnableWindow(h, TRUE);
    }

  private:
    std::vector<HWND> disabled_;
};

} // namespace

// ---- TForm ------------------------------------------------------------------------------------

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    // The fields are set directly and not through setters, as no window exists yet to be told of a
    // change. A form is a top-level window with no parent to inherit from, so the FParent flags
    // are off and it starts hidden.
    FVisible = false;
    FParentColor = false;
    FParentFont = false;
    FParentCtl3D = false;
    FParentShowHint = false;
    FColor = clBtnFace;
    FLeft = 0;
    FTop = 0;
    FWidth = 320;
    FHeight = 240;
    FText = "";
    if (Screen) Screen->FForms.push_back(this);
}

// Unregisters the form from Screen and Application so that neither keeps a dangling pointer. The
// clean-up works in any state, including when the form was never shown.
TForm::~TForm() {
    // This must come before DestroyComponents: it puts the form in the csDestroying state, in
    // which moveFocusedControl refuses to run CM_EXIT and CM_ENTER handlers on controls that are
    // being freed.
    Destroying();
    // The controls go while the form is still whole.
    DestroyComponents();
    if (Screen) {
        auto& f = Screen->FForms;
        f.erase(std::remove(f.begin(), f.end(), this), f.end());
        if (Screen->FActiveForm == this) Screen->FActiveForm = nullptr;
    }
    if (Application && Application->FMainForm == this) Application->FMainForm = nullptr;
}

// Climbs to the outermost parent and returns it only if it is a form. The result is null for a
// null control and for a control whose parent chain does not end in a form. A form passed in
// returns itself.
TForm* GetParentForm(const TControl* Control) {
    if (!Control) return nullptr;
    while (Control->Parent()) Control = Control->Parent();
    return dynamic_cast<TForm*>(const_cast<TControl*>(Control));
}

// WndParent 0 makes the form a top-level window. WS_CLIPCHILDREN keeps painting of the form off
// its child controls, and without a class brush the system does not erase the background itself.
void TForm::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    Params.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    if (!FEnabled) Params.Style |= WS_DISABLED;
    Params.WndParent = 0;
    Params.WindowClass.hbrBackground = 0;
}

// With the window made, the real client area is used. Before that it is computed from the outer
// size: with a frame of 4 and a caption of 19, a 320 by 240 form gives 312 by 213. Forms smaller
// than their borders give 0, not a negative size.
RECT TForm::ClientRect() const {
    if (FHandle) return TWinControl::ClientRect();
    // Before the window exists: inside the sizing frame and the caption.
    int w = FWidth - 2 * GetSystemMetrics(SM_CXFRAME);
    int h = FHeight - 2 * GetSystemMetrics(SM_CYFRAME) - GetSystemMetrics(SM_CYCAPTION);
    return {0, 0, std::max(0, w), std::max(0, h)};
}

bool TForm::CanFocus() const {
    return FVisible && FEnabled;
}

// Asks the window itself rather than FVisible, because FVisible is already true in
// CMVisibleChanged before ShowWindow has run.
bool TForm::windowShowing() const {
    return FHandle && IsWindowVisible(FHandle);
}

// While the form is loading, the control is stored unchecked and no focus moves, since its parent
// or window may not be in place yet. Otherwise both checks run before anything is stored, so a
// refused control leaves FActiveControl as it was. Null is allowed and puts the focus on the form
// itself.
void TForm::SetActiveControl(TWinControl* Control) {
    bool changed = FActiveControl != Control;
    bool loading = ComponentState().Contains(csLoading);
    if (changed && Control && !loading) {
        if (GetParentForm(Control) != this || Control == this)
            throw EInvalidOperation("Control '" + Control->Name() + "' is not on form '" + Name() +
                                    "'");
        if (windowShowing() && !Control->CanFocus())
            throw EInvalidOperation("Cannot focus a disabled or invisible window");
    }
    // 1. Store the new control.
    FActiveControl = Control;
    // Setting the same control again still goes on to the focus step, which brings the focus back
    // if it had wandered to another window.
    if (loading) return;
    // 2. Move the window focus; the old control's exit runs in there.
    if (windowShowing()) {
        if (Control) {
            HWND h = Control->Handle();
            if (GetFocus() != h) win::SetFocus(h);
        } else if (GetFocus() != FHandle) {
            win::SetFocus(FHandle);
        }
    }
    // 3. The notification, for a different control only.
    if (changed) ActiveControlChanged();
}

// When the form itself takes the focus, FActiveControl is kept, so WMSetFocus can later hand the
// focus back to that control. Returns false if the move was cut short, as moveFocusedControl
// describes.
bool TForm::SetFocusedControl(TWinControl* Control) {
    if (Control != this) FActiveControl = Control;
    if (Screen) {
        Screen->FActiveControl = Control;
        Screen->FActiveForm = this;
    }
    return moveFocusedControl(Control);
}

// Walks FFocusedControl through the parent tree, sending CM_EXIT on the way up and CM_ENTER on the
// way down. From Edit1 in Panel1 to Edit2 in Panel2, the exits go to Edit1 and Panel1, then the
// enters go to Panel2 and Edit2. The form is the common container and gets neither.
bool TForm::moveFocusedControl(TWinControl* Control) {
    // A handler may move the focus again and re-enter this method. The inner call raises
    // FFocusCount, so the outer one finds its own count out of date after Perform and stops with
    // false, leaving the newer move in force.
    int count = ++FFocusCount;
    // A form on its way out runs no handlers of its controls any more.
    if (ComponentState().Contains(csDestroying)) {
        FFocusedControl = nullptr;
        return false;
    }
    if (!FFocusedControl) FFocusedControl = this;
    // Exits from the old control up to the first container that holds the new one.
    while (FFocusedControl && !FFocusedControl->ContainsControl(Control)) {
        TWinControl* leaving = FFocusedControl;
        // FFocusedControl is advanced before the handler runs, so a nested focus change starts
        // from the right place and does not send this exit twice.
        FFocusedControl = leaving->Parent();
        leaving->Perform(CM_EXIT);
        if (count != FFocusCount) return false;
    }
    // The climb runs off the top when the new control is not inside the current chain; the enters
    // then start from the form.
    if (!FFocusedControl) FFocusedControl = this;
    // Enters from there down to the new control.
    while (FFocusedControl != Control) {
        // Finds the direct child of FFocusedControl on the path to the target, so containers are
        // entered from the outside in. If the path does not pass through FFocusedControl, the loop
        // ends without further enters.
        TWinControl* next = Control;
        while (next->Parent() && next->Parent() != FFocusedControl) next = next->Parent();
        if (next->Parent() != FFocusedControl) break;
        FFocusedControl = next;
        next->Perform(CM_ENTER);
        if (count != FFocusCount) return false;
    }
    return true;
}

// Drops references to a control, or to anything inside it, that is losing its place on the form.
// When it is being removed, the focus position moves to its parent without a CM_EXIT; otherwise
// FFocusedControl stays, so a later move can still send the exit.
void TForm::DefocusControl(TWinControl* Control, bool Removing) {
    if (!Control) return;
    if (Removing && FFocusedControl && Control->ContainsControl(FFocusedControl))
        FFocusedControl = Control->Parent();
    if (FActiveControl && Control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
    if (Screen && Screen->FActiveControl && Control->ContainsControl(Screen->FActiveControl))
        Screen->FActiveControl = nullptr;
}

// Clears the pointers when a component goes away, so that no later focus move reaches a freed
// control.
void TForm::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FActiveControl) FActiveControl = nullptr;
    if (AComponent == FFocusedControl) FFocusedControl = nullptr;
}

// Searches the tab order as a ring and returns null if no other control qualifies. CheckTabStop
// false also accepts controls that are not tab stops.
TWinControl* TForm::FindNextControl(TWinControl* CurControl, bool GoForward,
                                    bool CheckTabStop) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    int n = int(list.size());
    if (n == 0) return nullptr;
    auto it = std::find(list.begin(), list.end(), CurControl);
    // A control that is not in the list, or null, starts just outside it, so the first step lands
    // on an end: with three controls, forward goes from -1 to 0 and backward from 3 to 2.
    int i = it == list.end() ? (GoForward ? -1 : n) : int(it - list.begin());
    for (int k = 0; k < n; ++k) {
        i = GoForward ? (i + 1) % n : (i - 1 + n) % n;
        TWinControl* c = list[size_t(i)];
        // Back at the start after a full turn: the caller's own control is not offered as its own
        // successor.
        if (c == CurControl) return nullptr;
        if ((!CheckTabStop || c->TabStop()) && c->CanFocus()) return c;
    }
    return nullptr;
}

void TForm::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    if (TWinControl* c = FindNextControl(CurControl, GoForward, CheckTabStop)) SetActiveControl(c);
}

// The window is raised and activated even if the form was already visible, so Show also brings a
// covered form to the front.
void TForm::Show() {
    SetVisible(true);
    if (FHandle) {
        BringWindowToTop(FHandle);
        SetActiveWindow(FHandle);
    }
}

void TForm::CMVisibleChanged(TMessage&) {
    if (FVisible) {
        // The handle is needed before anything below can place or show the window.
        HandleNeeded();
        if (FPosition == poScreenCenter) {
            int w = Screen ? Screen->Width() : GetSystemMetrics(SM_CXSCREEN);
            int h = Screen ? Screen->Height() : GetSystemMetrics(SM_CYSCREEN);
            // Centring happens before ShowWindow, so the form does not appear at its old place and
            // then jump. On a 640 by 480 screen, a 320 by 240 form goes to 160, 120.
            SetBounds(Integer((w - FWidth) / 2), Integer((h - FHeight) / 2), FWidth, FHeight);
        }
        ShowWindow(FHandle, SW_SHOW);
        // A form shown without an active control starts on its first tab stop.
        if (!FActiveControl) SelectNext(nullptr, true, true);
        OnShow(this);
    } else {
        // OnHide runs while the window is still on the screen.
        OnHide(this);
        if (FHandle) ShowWindow(FHandle, SW_HIDE);
    }
}

// Runs its own message loop until something sets FModalResult, then hides the form and returns
// that result. The form must be hidden, enabled and not already modal.
TModalResult TForm::ShowModal() {
    if (FVisible || !FEnabled || FModal)
        throw EInvalidOperation("Cannot make a visible window modal");
    HWND oldFocus = GetFocus();
    HWND oldActive = GetActiveWindow();
    HandleNeeded();
    FModal = true;
    // The result of an earlier run must be cleared, or the loop below would end at once.
    FModalResult = mrNone;
    {
        // The form's own handle is spared. The block's end enables the other windows again, which
        // has to happen before the old active window and focus are restored, as a disabled window
        // cannot take the focus.
        ModalDisabler disabler(FHandle);
        Show();
        while (FModalResult == mrNone && Application && !Application->Terminated() && FHandle)
            Application->HandleMessage();
        // The loop can also end because the application terminates or the window is gone; the
        // caller then gets mrCancel instead of mrNone.
        if (FModalResult == mrNone) FModalResult = mrCancel;
        Hide();
    }
    FModal = false;
    if (IsWindow(oldActive)) SetActiveWindow(oldActive);
    if (IsWindow(oldFocus)) win::SetFocus(oldFocus);
    return FModalResult;
}

// A modal form only records its result here and leaves the hiding to the loop in ShowModal.
// Otherwise OnClose may change the action, which starts as caHide; caNone keeps the form open. For
// the main form, any other action ends the application.
void TForm::Close() {
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    TCloseAction action = caHide;
    OnClose(this, action);
    if (action == caNone) return;
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    if (action == caHide || action == caMinimize)
        Hide();
    else if (action == caFree)
        Release();
}

// Deletion is posted and not done here, so an event handler of this form or of its controls can
// call Release and return before the object goes.
void TForm::Release() {
    Hide();
    PostMessage(Handle(), CM_RELEASE, 0, 0);
}

// An exception from the handler is reported and does not leave this method, so the caller carries
// on with the form.
void TForm::DoCreate() {
    if (!OnCreate) return;
    try {
        OnCreate(this);
    } catch (...) {
        if (Application) Application->HandleException(this);
    }
}

void TForm::DoDestroy() {
    // The flag is set before the handler runs, so OnDestroy fires once even if this is reached
    // again, from the handler or from the application's destructor.
    if (FDestroyed) return;
    FDestroyed = true;
    if (!OnDestroy) return;
    try {
        OnDestroy(this);
    } catch (...) {
        if (Application) Application->HandleException(this);
    }
}

void TForm::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_DIALOGKEY:
        CMDialogKey(Message);
        break;
    case WM_CLOSE:
        WMClose(Message);
        break;
    case WM_ACTIVATE:
        WMActivate(Message);
        break;
    case CM_RELEASE:
        DoDestroy();
        // The object is gone after this line, so nothing after the switch may touch a member.
        delete this;
        break;
    default:
        TWinControl::Dispatch(Message);
    }
}

// Tab and Shift+Tab move between the tab stops; with Ctrl or Alt held the key is left alone.
// Result 1 tells the sender that the key was used, even if there was no other control to go to.
void TForm::CMDialogKey(TMessage& Message) {
    TShiftState shift = KeyboardShiftState();
    if (Message.WParam == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
        SelectNext(FActiveControl, !shift.Contains(ssShift), true);
        Message.Result = 1;
        return;
    }
    Message.Result = 0;
}

void TForm::WMClose(TMessage&) {
    Close();
}

void TForm::WMActivate(TMessage& Message) {
    DefaultHandler(Message);
    // The activation state is the low word of WParam; the high word tells whether the window is
    // minimized and must be masked off.
    if ((Message.WParam & 0xFFFF) != WA_INACTIVE) {
        if (Screen) Screen->FActiveForm = this;
        OnActivate(this);
    } else {
        OnDeactivate(this);
    }
}

void TForm::WMSetFocus(TMessage& Message) {
    DefaultHandler(Message);
    // WParam holds the window that lost the focus, which tells a fall-back from a child apart from
    // focus arriving from outside. It can be 0.
    HWND old = HWND(Message.WParam);
    if (Screen) Screen->FActiveForm = this;
    if (old && IsChild(FHandle, old)) {
        // The focus fell back from a child that was hidden or disabled: its exit runs and
        // ActiveControl stays as it is.
        FocusFellBack(this);
        return;
    }
    // The form got the focus from outside: pass it on to the active control.
    if (FActiveControl && FActiveControl->CanFocus() && FActiveControl->HandleAllocated() &&
        IsWindowVisible(FActiveControl->Handle())) {
        win::SetFocus(FActiveControl->Handle());
        return;
    }
    // No active control can take the focus, so it stays on the form and any control still marked
    // as focused gets its exit.
    moveFocusedControl(this);
}

// ---- TScreen ----------------------------------------------------------------------------------

HCURSOR TScreen::Cursors(int Index) const {
    // The built-in cursors have negative indexes that map to kinds counted from 0: -1 gives kind
    // 0, -2 gives kind 1. Indexes with no cursor registered fall back to the arrow.
    if (Index == crDefault) return LoadCursor(0, IDC_ARROW);
    if (Index < 0 && Index >= crSQLWait) return user::CursorOfKind(user::CursorKind(-Index - 1));
    auto it = FCursors.find(Index);
    return it != FCursors.end() ? it->second : LoadCursor(0, IDC_ARROW);
}

void TScreen::SetCursors(int Index, HCURSOR Handle) {
    // Only positive indexes can be registered, so the built-in cursors cannot be replaced.
    if (Index > 0) FCursors[Index] = Handle;
}

void TScreen::SetCursor(TCursor Value) {
    if (Value == FCursor) return;
    FCursor = Value;
    if (Value != crDefault) {
        win::SetCursor(Cursors(Value));
        return;
    }
    // Back to the controls' own cursors: ask the window under the pointer again.
    POINT p;
    GetCursorPos(&p);
    // This imitates the message a mouse move over the client area would send, so the cursor
    // changes at once and not at the next move.
    if (HWND h = WindowFromPoint(p))
        SendMessage(h, WM_SETCURSOR, h, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

int TScreen::Width() const {
    return GetSystemMetrics(SM_CXSCREEN);
}
int TScreen::Height() const {
    return GetSystemMetrics(SM_CYSCREEN);
}

// The index follows the order in which the forms were made, as the constructor appends to the
// list.
TForm* TScreen::Forms(int Index) const {
    if (Index < 0 || Index >= FormCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FForms[size_t(Index)];
}

// ---- Message boxes ----------------------------------------------------------------------------

int TApplication::MessageBox(const String& Text, const String& Caption, UINT Flags) {
    // Focus and activation are noted first and put back after the box closes. Each handle is
    // tested again because handlers may destroy windows while the box is up.
    HWND oldFocus = GetFocus();
    HWND owner = GetActiveWindow();
    int result = MessageBoxProc(owner, Text.c_str(), Caption.c_str(), Flags);
    if (IsWindow(owner)) SetActiveWindow(owner);
    if (IsWindow(oldFocus) && GetFocus() != oldFocus) win::SetFocus(oldFocus);
    return result;
}

// ---- Hints ------------------------------------------------------------------------------------

namespace {

constexpr UINT kHintTimer = 1;

// The control under a screen point: the windowed control of the window there, or its graphic
// child at the point.
TControl* ControlAtScreen(POINT p) {
    TWinControl* w = FindControl(WindowFromPoint(p));
    if (!w) return nullptr;
    POINT c = w->ScreenToClient(p);
    if (TControl* g = w->ControlAtPos(c)) return g;
    return w;
}

} // namespace

// The window is only a surface: activateHint stores the text as its caption and sizes it, and
// painting reads the caption back.
LRESULT HintWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_TIMER:
        // Windows timers repeat, so the timer is stopped here to make the hint pause run once.
        KillTimer(h, kHintTimer);
        if (Application) Application->activateHint();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        if (!dc) return 0;
        RECT r;
        GetClientRect(h, &r);
        HBRUSH b =
            CreateSolidBrush(win::ColorToRGB(Application ? Application->HintColor() : 0x80FFFF));
        FillRect(dc, &r, b);
        DeleteObject(b);
        HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        // One more than the longest short string, for the zero that GetWindowText adds.
        char text[kMaxShortString + 1];
        int n = GetWindowText(h, text, sizeof text);
        r.left += 2;
        DrawText(dc, text, n, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_SETCURSOR:
        SetCursor(LoadCursor(0, IDC_ARROW));
        return TRUE;
    }
    return DefWindowProc(h, msg, wp, lp);
}

HWND TApplication::HintWindow() const {
    return FHintShown && IsWindow(FHintWindow) ? FHintWindow : 0;
}

void TApplication::SetShowHint(bool Value) {
    FShowHint = Value;
    if (!Value) CancelHint();
}

// Stops a pending hint as well as a visible one. FHintControl is kept on purpose: while the
// pointer stays on the same control, hintMessage does not start the hint again after a click or
// key.
void TApplication::CancelHint() {
    if (IsWindow(FHintWindow)) {
        KillTimer(FHintWindow, kHintTimer);
        if (FHintShown) ShowWindow(FHintWindow, SW_HIDE);
    }
    FHintShown = false;
}

// Sees each message before it is dispatched. Clicks, keys and activation cancel the hint; a mouse
// move onto another control cancels it and starts the pause for the new one.
void TApplication::hintMessage(const MSG& Msg) {
    switch (Msg.message) {
    case WM_MOUSEMOVE:
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_ACTIVATE:
        CancelHint();
        return;
    default:
        return;
    }
    // Moves over the hint window itself are ignored, or the hint would cancel itself when the
    // pointer touched it.
    if (Msg.hwnd == FHintWindow) return;
    POINT p;
    GetCursorPos(&p);
    TControl* c = ControlAtScreen(p);
    // FHintControl is only compared in the hint methods, not dereferenced, since the control it
    // points to may have been freed since.
    if (c == FHintControl) return;
    CancelHint();
    FHintControl = c;
    if (!FShowHint || !c || !c->ShowHint() || c->Hint().empty()) return;
    // The hint window is made hidden at the first need and then reused. The class is registered
    // only if it is not yet known.
    if (!IsWindow(FHintWindow)) {
        WNDCLASS wc;
        if (!GetClassInfo(HInstance, kHintWindowClass, &wc)) {
            wc = WNDCLASS{};
            wc.lpfnWndProc = HintWindowProc;
            wc.hInstance = HInstance;
            wc.lpszClassName = kHintWindowClass;
            RegisterClass(&wc);
        }
        FHintWindow = CreateWindowEx(WS_EX_TOPMOST, kHintWindowClass, "", WS_POPUP | WS_BORDER, 0,
                                     0, 10, 10, 0, 0, HInstance, nullptr);
    }
    if (FHintWindow) SetTimer(FHintWindow, kHintTimer, UINT(FHintPause), nullptr);
}

// The pause has passed, so the control under the pointer is looked up again; if the pointer has
// left or the hint was taken away, nothing is shown.
void TApplication::activateHint() {
    POINT p;
    GetCursorPos(&p);
    TControl* c = ControlAtScreen(p);
    if (!c || c != FHintControl || !c->ShowHint() || c->Hint().empty()) return;
    String text = ShortString(c->Hint());
    SIZE sz{0, 0};
    HDC dc = GetDC(0);
    // The text is measured with the same font that HintWindowProc paints with; another font here
    // would cut the text off.
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    GetTextExtentPoint(dc, text.c_str(), int(text.size()), &sz);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    // Below the pointer, kept on the screen.
    int w = sz.cx + 6, h = sz.cy + 2;
    // With a screen 640 wide, a hint 66 wide and the pointer at 620, the left edge becomes 574.
    // Below, with a screen 480 high, a hint 15 high and the pointer at 470, 490 + 15 does not fit,
    // so the hint goes above at 453.
    int x = std::min(p.x, GetSystemMetrics(SM_CXSCREEN) - w);
    int y = p.y + 20;
    if (y + h > GetSystemMetrics(SM_CYSCREEN)) y = p.y - h - 2;
    SetWindowText(FHintWindow, text.c_str());
    // SWP_NOACTIVATE leaves the activation and focus with the form. A hint larger than the screen
    // starts at 0, so its beginning stays readable.
    SetWindowPos(FHintWindow, HWND_TOP, std::max(0, x), std::max(0, y), w, h,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    InvalidateRect(FHintWindow, nullptr, TRUE);
    FHintShown = true;
}

// ---- TApplication -----------------------------------------------------------------------------

TApplication::~TApplication() {
    // OnDestroy runs for every owned form while all of them still exist, so a handler can use
    // other forms. Only then are the components freed.
    if (IsWindow(FHintWindow)) DestroyWindow(FHintWindow);
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* f = dynamic_cast<TForm*>(Components(i))) f->DoDestroy();
    Destroying();
    DestroyComponents();
}

// Handles one message already taken from the queue: hint tracking, the OnMessage hook, then
// dispatch. Exceptions stop here, so a failing handler does not end the message loop.
bool TApplication::processMessage(MSG& Msg) {
    if (Msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    bool handled = false;
    // A copy is called, so a handler may assign OnMessage while it is running.
    TMessageEvent hook = OnMessage;
    try {
        hintMessage(Msg);
        hook(Msg, handled);
        if (handled) return true;
        bool key = Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN;
        // Discards a mark left by an earlier message, so the test after the dispatch speaks of
        // this key only.
        TakeKeyConsumed();
        DispatchMessage(&Msg);
        FreeDeviceContexts();
        // The character of a key follows only when nothing used the key up.
        if (key && !TakeKeyConsumed()) TranslateMessage(&Msg);
    } catch (...) {
        HandleException(this);
    }
    return true;
}

// Works through the waiting messages without blocking, unlike HandleMessage, and returns when the
// queue is empty or the application terminates.
void TApplication::ProcessMessages() {
    MSG m;
    HWND lastPaint = 0;
    while (!FTerminated && PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        // A window that leaves its update region gets WM_PAINT again at once; what is waiting
        // is done then, and the paint is left to the next loop.
        bool repeated = m.message == WM_PAINT && m.hwnd == lastPaint;
        lastPaint = m.message == WM_PAINT ? m.hwnd : 0;
        processMessage(m);
        if (repeated) break;
    }
}

// Blocks until a message arrives. GetMessage returns 0 for WM_QUIT, which ends the loops through
// FTerminated.
void TApplication::HandleMessage() {
    MSG m;
    if (!GetMessage(&m, 0, 0, 0)) {
        FTerminated = true;
        return;
    }
    processMessage(m);
}

void TApplication::Run() {
    if (FMainForm) FMainForm->Show();
    while (!FTerminated) HandleMessage();
}

void TApplication::Terminate() {
    FTerminated = true;
    // The flag alone would not wake a loop waiting in GetMessage; the quit message does.
    PostQuitMessage(0);
}

// Must be called from inside a catch block, as it rethrows the current exception to find its type.
// EAbort is dropped silently. Standard exceptions are wrapped, so OnException receives an
// Exception for them too.
void TApplication::HandleException(TObject* Sender) {
    try {
        throw;
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        if (OnException)
            OnException(Sender, e);
        else
            ShowException(e);
    } catch (const std::exception& e) {
        Exception wrapped(e.what());
        if (OnException)
            OnException(Sender, wrapped);
        else
            ShowException(wrapped);
    } catch (...) {
        ShowException(Exception("Unknown exception"));
    }
}

void TApplication::ShowException(const Exception& E) {
    // An exception raised while a box is up is reported on stderr, not in another box.
    if (FHandlingException) {
        std::fprintf(stderr, "%s\n", E.Message().c_str());
        return;
    }
    FHandlingException = true;
    // The guard clears the flag on every way out, also if the message box throws.
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{FHandlingException};
    String msg = E.Message();
    // Adds a full stop when the last character sorts after one, as letters and digits do: "Disk
    // full" becomes "Disk full.", while a text ending in '.' or '!' stays as it is.
    if (!msg.empty() && msg.back() > '.') msg += '.';
    MessageBox(msg, FTitle, MB_OK | MB_ICONSTOP);
}

// ---- Start-up ---------------------------------------------------------------------------------

void FormsInitialization() {
    ControlsInitialization();
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterClass<TForm>()
            .Enum("Position",
                  {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                   "poScreenCenter"},
                  &TForm::Position, &TForm::SetPosition)
            .Boolean("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview)
            .Component("ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl)
            .Integer("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth)
            .Integer("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight)
            .Event("OnCreate", &TForm::OnCreate)
            .Event("OnDestroy", &TForm::OnDestroy)
            .Event("OnShow", &TForm::OnShow)
            .Event("OnHide", &TForm::OnHide)
            .Event("OnActivate", &TForm::OnActivate)
            .Event("OnDeactivate", &TForm::OnDeactivate)
            .Event("OnClose", &TForm::OnClose);
    }
    if (!Application) Application = new TApplication(nullptr);
    if (!Screen) Screen = new TScreen(nullptr);
    // The system's own modal loops (message boxes) show the application's hook every message
    // they take, as the application's loop does.
    win::user::SetMessageFilter([](MSG& Msg) {
        if (!Application) return false;
        bool handled = false;
        TMessageEvent hook = Application->OnMessage;
        hook(Msg, handled);
        return handled;
    });
}

void FormsFinalization() {
    // The filter goes first, so no system loop calls into the application during the teardown.
    // Screen is deleted after Application because the forms that Application frees still take
    // themselves off Screen's list.
    win::user::SetMessageFilter(nullptr);
    delete Application;
    Application = nullptr;
    delete Screen;
    Screen = nullptr;
}
