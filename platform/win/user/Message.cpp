// Messages and input: the posted queue, the input queue, WM_PAINT and WM_TIMER made on demand,
// key state, focus, activation, capture, cursors, timers and the nested modal loop.
//
// Retrieval order (GetMessage, PeekMessage): posted messages, a pending quit, input, WM_PAINT
// (parents before children), WM_TIMER. Input is turned into a message when it is retrieved:
// that is when the key state moves on and when WM_SETCURSOR and WM_PARENTNOTIFY are sent, as
// on Windows. Time is the front end's clock; nothing here reads the real time.
#include "platform/win/gdi/Gdi.h"
#include "platform/win/system/Settings.h"
#include "platform/win/user/UserInternal.h"
#include "platform/win/user/WindowSystem.h"
#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <list>
#include <utility>

namespace win::user {
namespace {

// One raw event as the front end delivered it. Just the fields of its kind are filled: mouse and
// pt for MouseEv, vk and down for KeyEv, ch for CharEv. It names no window, because the target is
// chosen when the event is retrieved.
struct InputEvent {
    enum Kind { MouseEv, KeyEv, CharEv } kind = MouseEv;
    Mouse mouse = Mouse::Move;
    POINT pt;
    UINT vk = 0;
    bool down = false;
    char ch = 0;
    DWORD time = 0;
};

// A timer is known by the pair of hwnd and id. due is an absolute clock value, and no WM_TIMER is
// stored: Fetch makes one whenever the clock has reached due.
struct Timer {
    HWND hwnd = 0;
    UINT id = 0;
    UINT elapse = 0;
    DWORD due = 0;
    TIMERPROC proc = nullptr;
};

// One running modal loop. EndModalLoop sets done and result, and RunModalLoop reads them after the
// current message has been handled. A result of -1 stands for a loop that ended in another way.
struct ModalEntry {
    HWND window = 0;
    bool done = false;
    int result = -1;
};

// The last button-down, kept as the possible first half of a double-click. valid is cleared once
// it has been used or its window has gone.
struct Click {
    HWND hwnd = 0;
    UINT message = 0;
    DWORD time = 0;
    POINT pt;
    bool valid = false;
};

struct Queue {
    std::deque<MSG> posted;
    std::deque<InputEvent> input;
    // These messages have already had their side effects (key state, cursor, activation), so they
    // wait here when a peek or a filter leaves them behind. Converting the event a second time
    // would repeat those effects.
    std::deque<MSG> ready; // input already turned into messages
    bool quit = false;
    int quitCode = 0;
    std::vector<Timer> timers;
    UINT nextTimerId = 0x100;
    DWORD clock = 0;
    HWND focus = 0, active = 0, capture = 0;
    HCURSOR cursor = 0;
    POINT cursorPos;
    // In both key arrays bit 0x80 means the key is down and bit 0x01 is the toggle state, as for
    // Caps Lock.
    std::array<BYTE, 256> keys{};      // as of the last retrieved message
    std::array<BYTE, 256> asyncKeys{}; // as the front end delivered them
    DWORD lastTime = 0;
    POINT lastPos;
    IdleHandler idle;
    // A list, since each RunModalLoop holds an iterator to its own entry while nested loops add
    // and erase theirs.
    std::list<ModalEntry> modal;
    Click click;
    // False just while SetFocus activates a top-level window on the way to its target, so a
    // handler of the activation can learn through ActivatingWithFocus that a focus change is
    // already under way.
    bool activatingWithFocus = true;
    HWND menuKeys = 0; // an open menu that takes the keys
};

Queue& Q() {
    static Queue q;
    return q;
}

constexpr DWORD kDoubleClickTime = 500;
constexpr int kDoubleClickDistance = 2;

// The signed difference keeps the test right when the 32-bit clock wraps. A timer of 32 ms set at
// 0xFFFFFFF0 is due at 0x10; at the moment of setting, now - due is -32, so it is not due yet.
// This holds for spans below 2^31 ms.
bool Due(const Timer& t, DWORD now) {
    return int32_t(now - t.due) >= 0;
}

WPARAM MouseKeyFlags() {
    const auto& k = Q().keys;
    WPARAM f = 0;
    if (k[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
    if (k[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
    if (k[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
    if (k[VK_SHIFT] & 0x80) f |= MK_SHIFT;
    if (k[VK_CONTROL] & 0x80) f |= MK_CONTROL;
    return f;
}

// The toggle bit flips on the change from up to down, so a repeated key-down leaves it alone. From
// 0x00, a press gives 0x81, release 0x01, the next press 0x80 and release 0x00.
void SetKey(std::array<BYTE, 256>& keys, UINT vk, bool down) {
    BYTE& k = keys[vk & 0xFF];
    if (down && !(k & 0x80)) k ^= 0x01;
    k = down ? BYTE(k | 0x80) : BYTE(k & ~0x80);
}

struct MouseKind {
    Mouse event;
    UINT message;
    UINT vk;
    bool down;
};
// Indexed by the numeric value of Mouse, so the rows must stay in the order of that enumeration.
constexpr MouseKind kMouseKinds[] = {
    {Mouse::Move, WM_MOUSEMOVE, 0, false},
    {Mouse::LeftDown, WM_LBUTTONDOWN, VK_LBUTTON, true},
    {Mouse::LeftUp, WM_LBUTTONUP, VK_LBUTTON, false},
    {Mouse::RightDown, WM_RBUTTONDOWN, VK_RBUTTON, true},
    {Mouse::RightUp, WM_RBUTTONUP, VK_RBUTTON, false},
};

// WM_PARENTNOTIFY for a button-down that real input brings to a child window: every
// ancestor, innermost first, with the point in that ancestor's client coordinates.
void NotifyAncestorsOfButton(HWND child, UINT message, POINT screen) {
    Wnd* w = W(child);
    while (w && (w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
        Wnd* p = W(w->parent);
        if (!p || p->handle == DesktopHandle()) break;
        POINT o = ClientOrigin(*p);
        // The handle is kept because the receiver may destroy windows, which would leave p and w
        // dangling. The walk goes on from a fresh lookup of the handle.
        HWND ph = p->handle;
        SendMessage(ph, WM_PARENTNOTIFY, message, MAKELPARAM(screen.x - o.x, screen.y - o.y));
        w = W(ph);
    }
}

// Turns a mouse event into a message, or returns false when the event is used up on the way. It
// sends messages as it goes, and a handler may destroy the target, so the window pointer is looked
// up again after such sends.
bool ConvertMouse(const InputEvent& ev, MSG* out) {
    Queue& q = Q();
    const MouseKind& kind = kMouseKinds[int(ev.mouse)];
    // This comes before the early returns, so a button's state is right even when a scroll bar or
    // a disabled window swallows the event.
    if (kind.vk) SetKey(q.keys, kind.vk, kind.down);
    if (ScrollTracking()) {
        if (ev.mouse == Mouse::Move) ScrollTrackMove(ev.pt);
        if (ev.mouse == Mouse::LeftUp) ScrollTrackUp(ev.pt);
        return false;
    }
    HWND target = q.capture;
    int hit = HTCLIENT;
    // With a live capture window this block is skipped: no hit test, no WM_SETCURSOR, and the hit
    // stays HTCLIENT, so the captor gets client messages even for points outside it.
    if (!W(target)) {
        target = WindowFromPoint(ev.pt);
        // Input over a disabled child goes to its first enabled ancestor.
        for (Wnd* t = W(target); t && (t->style & WS_DISABLED) && (t->style & WS_CHILD);
             t = W(t->parent))
            target = t->parent;
        if (!target) target = DesktopHandle();
        Wnd* t = W(target);
        if (!EnabledChain(*t)) {
            SendMessage(target, WM_SETCURSOR, target, MAKELPARAM(HTERROR, kind.message));
            return false;
        }
        hit = int(SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(ev.pt.x, ev.pt.y)));
        SendMessage(target, WM_SETCURSOR, target, MAKELPARAM(hit, kind.message));
    }
    Wnd* t = W(target);
    if (!t) return false;
    UINT message = kind.message;
    if (kind.down) {
        HWND top = TopLevelOf(*t).handle;
        // A button-down activates its top-level window unless the window asks not to be (a
        // pop-up menu's list); a window that eats the click gets no button message.
        if (top != q.active && top != DesktopHandle()) {
            LRESULT how = SendMessage(target, WM_MOUSEACTIVATE, top, MAKELPARAM(hit, message));
            if (!W(target)) return false;
            if (how != MA_NOACTIVATE && how != MA_NOACTIVATEANDEAT) SetActiveWindow(top);
            if (how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT) return false;
        }
        // Both limits are inclusive. A press at time 1000 at (10,10) followed by one at 1500 at
        // (12,8) is a double-click; at 1501 it is not. The times are those of delivery, so slow
        // retrieval does not spoil the pair.
        bool dbl = q.click.valid && q.click.hwnd == target && q.click.message == message &&
                   ev.time - q.click.time <= kDoubleClickTime &&
                   std::abs(ev.pt.x - q.click.pt.x) <= kDoubleClickDistance &&
                   std::abs(ev.pt.y - q.click.pt.y) <= kDoubleClickDistance;
        if (!(t = W(target))) return false;
        // Frames get double-clicks whatever the class; client areas only with CS_DBLCLKS.
        if (dbl && ((t->cls->style & CS_DBLCLKS) || hit != HTCLIENT)) {
            // Without this a third quick click would count as another double-click; now it starts
            // a new pair.
            q.click.valid = false;
            // The distance from button-down to double-click is the same for the left and right
            // buttons, so one offset serves both.
            message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        } else {
            q.click = {target, message, ev.time, ev.pt, true};
        }
        // The second press of a double-click has a changed message by now, so ancestors are not
        // told of it.
        if (hit == HTCLIENT && message == kind.message)
            NotifyAncestorsOfButton(target, message, ev.pt);
        if (!(t = W(target))) return false;
    }
    out->hwnd = target;
    if (hit == HTCLIENT) {
        // The point is relative to the target's client area. Under capture it can be negative or
        // lie beyond the far edges.
        POINT o = ClientOrigin(*t);
        out->message = message;
        out->wParam = MouseKeyFlags();
        out->lParam = MAKELPARAM(ev.pt.x - o.x, ev.pt.y - o.y);
    } else {
        // The non-client messages run in the same order as the client ones, so a shift maps them:
        // WM_LBUTTONDOWN becomes WM_NCLBUTTONDOWN. They carry the hit code and screen coordinates
        // instead of key flags and a client point.
        out->message = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        out->wParam = WPARAM(hit);
        out->lParam = MAKELPARAM(ev.pt.x, ev.pt.y);
    }
    return true;
}

// Keys go to an open menu first, then to the focus window, then to the active window. The key
// state moves on even when there is no target and the key is dropped.
bool ConvertKey(const InputEvent& ev, MSG* out) {
    Queue& q = Q();
    bool wasDown = (q.keys[ev.vk & 0xFF] & 0x80) != 0;
    SetKey(q.keys, ev.vk, ev.down);
    bool toMenu = W(q.menuKeys) != nullptr;
    HWND target = toMenu ? q.menuKeys : W(q.focus) ? q.focus : q.active;
    if (!W(target)) return false;
    // On the release of Alt itself, SetKey has just cleared its down bit, so the event's own key
    // is tested too and the release still counts as a system key.
    bool alt = (q.keys[VK_MENU] & 0x80) || ev.vk == VK_MENU;
    bool ctrl = (q.keys[VK_CONTROL] & 0x80) != 0;
    // Alt together with Ctrl is treated as an ordinary key. With neither a focus window nor a
    // menu, the active window gets the key in its system form.
    bool sys = (alt && !ctrl) || (!toMenu && !W(q.focus));
    out->hwnd = target;
    out->message = ev.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    out->wParam = ev.vk;
    // Bit 0 is a repeat count of 1, and bits 16 to 23 hold the virtual key. Bit 29 marks Alt, bit
    // 30 that the key was down before, bit 31 a release. Releasing A (0x41) without Alt gives
    // 0xC0410001.
    uint32_t l = 1u | (uint32_t(ev.vk & 0xFF) << 16);
    if (alt) l |= 1u << 29;
    if (wasDown) l |= 1u << 30;
    if (!ev.down) l |= 1u << 31;
    out->lParam = LPARAM(int32_t(l));
    return true;
}

bool Convert(const InputEvent& ev, MSG* out) {
    Queue& q = Q();
    *out = MSG{};
    out->time = ev.time;
    out->pt = ev.kind == InputEvent::MouseEv ? ev.pt : q.cursorPos;
    switch (ev.kind) {
    case InputEvent::MouseEv:
        return ConvertMouse(ev, out);
    case InputEvent::KeyEv:
        return ConvertKey(ev, out);
    case InputEvent::CharEv:
        if (!W(q.focus) && !W(q.menuKeys)) return false;
        out->hwnd = W(q.menuKeys) ? q.menuKeys : q.focus;
        out->message = WM_CHAR;
        // The cast through BYTE stops a character above 127 from being sign-extended: 0xE9 arrives
        // as 233.
        out->wParam = BYTE(ev.ch);
        out->lParam = 1;
        return true;
    }
    return false;
}

// A filter of 0 accepts everything; another filter takes in that window and its descendants.
bool Matches(HWND filter, HWND h) {
    return filter == 0 || h == filter || IsChild(filter, h);
}

bool InRange(UINT first, UINT last, UINT m) {
    return (first == 0 && last == 0) || (m >= first && m <= last);
}

// The settings (version, Windows NT, ctl3d) as the windows last saw them. A change is noticed
// at the next retrieval: the frames are laid out again in the look in force (WM_SIZE where a
// client area changed), everything is repainted and WM_WININICHANGE goes to the top-level
// windows.
void NoticeSettingChange() {
    // Set on the first call, so the state found at the first retrieval does not count as a change.
    static win::SystemSettings seen = win::Settings();
    const win::SystemSettings& now = win::Settings();
    if (now.version == seen.version && now.windowsNT == seen.windowsNT &&
        now.ctl3dLoaded == seen.ctl3dLoaded)
        return;
    bool lookChanged = now.version != seen.version;
    // Stored before anything is sent. A handler that retrieves messages comes back into this
    // function and must not find the same change again.
    seen = now;
    if (lookChanged) {
        // The handles are collected first, because laying out a frame can run window procedures
        // that create or destroy windows during the walk.
        std::vector<HWND> all;
        ForEachWindow(Desktop(), [&](Wnd& w) { all.push_back(w.handle); });
        for (HWND h : all)
            if (Wnd* w = W(h)) RecomputeClient(*w);
        InvalidateRect(0, nullptr, TRUE);
    }
    BroadcastToTopLevel(WM_WININICHANGE, 0, 0);
}

// The common core of GetMessage and PeekMessage; it returns false when nothing fits. Even without
// removal it has effects: setting changes are announced, the caret blinks and waiting input is
// converted.
bool Fetch(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
    Queue& q = Q();
    NoticeSettingChange();
    CaretTick();
    auto finish = [&](const MSG& m) {
        *msg = m;
        // A message that is merely peeked at does not change what GetMessageTime and GetMessagePos
        // report.
        if (remove) {
            q.lastTime = m.time;
            q.lastPos = m.pt;
        }
        return true;
    };
    // Posted messages; those of destroyed windows are dropped.
    for (auto it = q.posted.begin(); it != q.posted.end();) {
        if (it->hwnd && !W(it->hwnd)) {
            it = q.posted.erase(it);
            continue;
        }
        if (Matches(filter, it->hwnd) && InRange(first, last, it->message)) {
            MSG m = *it;
            if (remove) q.posted.erase(it);
            return finish(m);
        }
        ++it;
    }
    // The message range is not consulted, so a quit gets through a narrow range, but a call
    // limited to one window does not see it. The flag stays up until a removing call takes it.
    if (q.quit && filter == 0) {
        MSG m;
        m.message = WM_QUIT;
        m.wParam = WPARAM(q.quitCode);
        m.time = q.clock;
        m.pt = q.cursorPos;
        if (remove) q.quit = false;
        return finish(m);
    }
    // Input, turned into messages one event at a time.
    while (q.ready.empty() && !q.input.empty()) {
        InputEvent ev = q.input.front();
        // Removed before conversion, since Convert sends messages and a handler may run a nested
        // loop that retrieves input; that loop must not meet this event again.
        q.input.pop_front();
        MSG m;
        if (Convert(ev, &m)) q.ready.push_back(m);
    }
    while (!q.ready.empty() && !W(q.ready.front().hwnd)) q.ready.pop_front();
    // Just the front message is tested. One that does not fit the filter holds back the input
    // behind it, which keeps input in order, and the search goes on to painting and timers.
    if (!q.ready.empty() && Matches(filter, q.ready.front().hwnd) &&
        InRange(first, last, q.ready.front().message)) {
        MSG m = q.ready.front();
        if (remove) q.ready.pop_front();
        return finish(m);
    }
    if (InRange(first, last, WM_PAINT)) {
        while (Wnd* w = FindPaintWindow(filter)) {
            HWND h = w->handle;
            // The frame is painted by sent messages and gets no WM_PAINT of its own. If that was
            // all there was to paint, or the window died, the search moves to the next window.
            SendPaintNonClient(*w); // may destroy the window
            if (!(w = W(h)) || w->update.Empty()) continue;
            // Built from the update region and not stored, so the message comes back at each
            // retrieval until the window validates that region.
            MSG m;
            m.hwnd = h;
            m.message = WM_PAINT;
            m.time = q.clock;
            m.pt = q.cursorPos;
            return finish(m);
        }
    }
    if (InRange(first, last, WM_TIMER)) {
        for (Timer& t : q.timers) {
            if (!Due(t, q.clock) || (t.hwnd && !Matches(filter, t.hwnd))) continue;
            MSG m;
            m.hwnd = t.hwnd;
            m.message = WM_TIMER;
            m.wParam = t.id;
            m.lParam = LPARAM(t.proc);
            m.time = q.clock;
            m.pt = q.cursorPos;
            // The next due time counts from now, not from the old due time, so missed periods
            // merge. A 100 ms timer due at 1000 but retrieved at 1350 gives one message and is
            // next due at 1450.
            if (remove) t.due = q.clock + t.elapse;
            return finish(m);
        }
    }
    return false;
}

void QueueInput(InputEvent ev) {
    Queue& q = Q();
    ev.time = q.clock;
    q.input.push_back(ev);
}

// Switches the active window and tells both sides. The new value is in place before the old window
// hears of it, so its handlers already see the new active window.
void Activate(HWND top) {
    Queue& q = Q();
    if (q.active == top) return;
    HWND old = q.active;
    q.active = top;
    if (W(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, top);
    }
    // The old window's handler may have activated something else or destroyed top; the news is
    // then out of date and is not sent.
    if (W(top) && q.active == top) {
        SendMessage(top, WM_NCACTIVATE, TRUE, 0);
        SendMessage(top, WM_ACTIVATE, WA_ACTIVE, old);
    }
}

bool CanActivate(HWND t, HWND leaving) {
    Wnd* w = W(t);
    return t != leaving && w && VisibleChain(*w) && EnabledChain(*w) && !w->destroying;
}

// The active window went away: its owner takes over when it can, else the top-most window
// that can.
void ActivateAnother(HWND leaving) {
    Queue& q = Q();
    // OnWindowGone clears the active window first and passes 0, which satisfies this test and
    // excludes no candidate.
    if (q.active != leaving) return;
    if (Wnd* l = W(leaving); l && CanActivate(l->owner, leaving)) {
        Activate(l->owner);
        return;
    }
    for (HWND t : TopLevelWindows()) {
        Wnd* w = W(t);
        if (t != leaving && w && VisibleChain(*w) && EnabledChain(*w) && !w->destroying) {
            Activate(t);
            return;
        }
    }
    q.active = 0;
}

// The cursors: one shared handle per kind, so class cursors compare equal to the screen's.
constexpr HCURSOR kCursorBase = 0xE000;
struct CursorName {
    int id;
    const char* name;
    CursorKind kind;
};
// A cursor's handle is kCursorBase plus its row, so IDC_CROSS in row 1 is 0xE001. A row has either
// an id or a name; the other is 0 or null, and the LoadCursor lookups skip it.
constexpr CursorName kCursors[] = {
    {IDC_ARROW, nullptr, CursorKind::Arrow},       {IDC_CROSS, nullptr, CursorKind::Cross},
    {IDC_IBEAM, nullptr, CursorKind::IBeam},       {IDC_SIZE, nullptr, CursorKind::Size},
    {IDC_SIZENESW, nullptr, CursorKind::SizeNESW}, {IDC_SIZENS, nullptr, CursorKind::SizeNS},
    {IDC_SIZENWSE, nullptr, CursorKind::SizeNWSE}, {IDC_SIZEWE, nullptr, CursorKind::SizeWE},
    {IDC_UPARROW, nullptr, CursorKind::UpArrow},   {IDC_WAIT, nullptr, CursorKind::HourGlass},
    {0, "DRAGCURSOR", CursorKind::Drag},           {0, "NODROPCURSOR", CursorKind::NoDrop},
    {0, "HSPLITCURSOR", CursorKind::HSplit},       {0, "VSPLITCURSOR", CursorKind::VSplit},
    {0, "MULTIDRAGCURSOR", CursorKind::MultiDrag}, {0, "SQLWAITCURSOR", CursorKind::SQLWait},
};

} // namespace

DWORD Now() {
    return Q().clock;
}
POINT CursorPos() {
    return Q().cursorPos;
}

DWORD DoubleClickTime() {
    return kDoubleClickTime;
}

void SetMenuKeyWindow(HWND menu) {
    Q().menuKeys = W(menu) ? menu : 0;
}

HWND GetMenuKeyWindow() {
    return Q().menuKeys;
}

// Wipes a window's handle from the shared state, so nothing is later sent to it. Raw input needs
// no sweep because it names no window. Focus and capture are cleared before another window is
// activated, as that runs handlers.
void OnWindowGone(HWND h) {
    Queue& q = Q();
    if (q.menuKeys == h) q.menuKeys = 0;
    if (q.focus == h) q.focus = 0;
    if (q.capture == h) q.capture = 0;
    if (q.active == h) {
        q.active = 0;
        ActivateAnother(0);
    }
    std::erase_if(q.timers, [h](const Timer& t) { return t.hwnd == h; });
    std::erase_if(q.posted, [h](const MSG& m) { return m.hwnd == h; });
    std::erase_if(q.ready, [h](const MSG& m) { return m.hwnd == h; });
    if (q.click.hwnd == h) q.click.valid = false;
    CaretWindowGone(h);
}

void OnWindowHidden(Wnd& w) {
    Queue& q = Q();
    HWND h = w.handle;
    if (q.focus && (q.focus == h || IsChild(h, q.focus))) SetFocus(IsTopLevel(w) ? 0 : w.parent);
    // Moving the focus runs handlers that may destroy the window, so w is no longer trusted here
    // and the handle is looked up again.
    if (Wnd* pw = W(h); pw && IsTopLevel(*pw) && q.active == h) ActivateAnother(h);
}

// The cursor position and the asynchronous key state change at once; the state GetKeyState reads
// waits until the event is retrieved.
void QueueMouse(Mouse event, int x, int y) {
    Queue& q = Q();
    q.cursorPos = {x, y};
    const MouseKind& k = kMouseKinds[int(event)];
    if (k.vk) SetKey(q.asyncKeys, k.vk, k.down);
    InputEvent ev;
    ev.kind = InputEvent::MouseEv;
    ev.mouse = event;
    ev.pt = {x, y};
    QueueInput(ev);
}

void QueueKey(UINT vk, bool down) {
    SetKey(Q().asyncKeys, vk, down);
    InputEvent ev;
    ev.kind = InputEvent::KeyEv;
    ev.vk = vk & 0xFF;
    ev.down = down;
    QueueInput(ev);
}

// Gives a WM_CHAR without a key-down or key-up, and leaves both key states alone.
void QueueChar(char c) {
    InputEvent ev;
    ev.kind = InputEvent::CharEv;
    ev.ch = c;
    QueueInput(ev);
}

namespace {
// US layout: the characters of the keys that type one, unshifted and shifted.
struct KeyChars {
    UINT vk;
    char plain, shifted;
};
constexpr KeyChars kKeyChars[] = {
    {'0', '0', ')'},           {'1', '1', '!'},          {'2', '2', '@'},
    {'3', '3', '#'},           {'4', '4', '$'},          {'5', '5', '%'},
    {'6', '6', '^'},           {'7', '7', '&'},          {'8', '8', '*'},
    {'9', '9', '('},           {VK_SPACE, ' ', ' '},     {VK_OEM_1, ';', ':'},
    {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},     {VK_OEM_3, '`', '~'},
    {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},    {VK_OEM_6, ']', '}'},
    {VK_OEM_7, '\'', '"'},     {VK_RETURN, '\r', '\r'},  {VK_BACK, '\b', '\b'},
    {VK_TAB, '\t', '\t'},      {VK_ESCAPE, 27, 27},      {VK_MULTIPLY, '*', '*'},
    {VK_ADD, '+', '+'},        {VK_SUBTRACT, '-', '-'},  {VK_DECIMAL, '.', '.'},
    {VK_DIVIDE, '/', '/'},
};

// Returns -1 for a key that types nothing. Ctrl with a letter gives 1 to 26, and Ctrl+Enter a line
// feed. Shift and Caps Lock cancel out on letters, and Caps Lock affects letters alone.
int CharForKey(UINT vk, bool shift, bool caps, bool ctrl) {
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl) return int(vk - 'A' + 1);
        return (shift != caps) ? int(vk) : int(vk - 'A' + 'a');
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return int('0' + vk - VK_NUMPAD0);
    if (ctrl) return vk == VK_RETURN ? '\n' : -1;
    for (const KeyChars& k : kKeyChars)
        if (k.vk == vk) return BYTE(shift ? k.shifted : k.plain);
    return -1;
}
} // namespace

bool KeyForChar(char c, UINT* vk, bool* shift) {
    if (c >= 'a' && c <= 'z') {
        *vk = UINT(c - 'a' + 'A');
        *shift = false;
        return true;
    }
    if (c >= 'A' && c <= 'Z') {
        *vk = UINT(c);
        *shift = true;
        return true;
    }
    for (const KeyChars& k : kKeyChars) {
        // Numeric pad operators are passed over so that a character maps to the main keyboard: '*'
        // gives Shift+8, not VK_MULTIPLY.
        if (k.vk >= VK_MULTIPLY && k.vk <= VK_DIVIDE) continue;
        if (k.plain == c || k.shifted == c) {
            *vk = k.vk;
            *shift = k.plain != c;
            return true;
        }
    }
    return false;
}

bool Idle() {
    Queue& q = Q();
    // Posts to dead windows would be dropped by Fetch anyway, so they must not count as pending
    // work.
    std::erase_if(q.posted, [](const MSG& m) { return m.hwnd && !W(m.hwnd); });
    if (!q.posted.empty() || q.quit || !q.input.empty() || !q.ready.empty()) return false;
    if (FindPaintWindow(0)) return false;
    for (const Timer& t : q.timers)
        if (Due(t, q.clock)) return false;
    return true;
}

void SetIdleHandler(IdleHandler handler) {
    Q().idle = std::move(handler);
}

bool PumpUntilIdle() {
    MSG m;
    // A bound keeps a window that never validates its update region from hanging the caller.
    for (int i = 0; i < 100000 && PeekMessage(&m, 0, 0, 0, PM_REMOVE); ++i) {
        if (m.message == WM_QUIT) {
            // The quit was taken off by the peek. It is raised again so that the caller's own loop
            // ends too.
            PostQuitMessage(int(m.wParam));
            return false;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return true;
}

void SetClock(DWORD ms) {
    Q().clock = ms;
}
void AdvanceClock(DWORD ms) {
    Q().clock += ms;
}

// Returns 1 when a timer exists and 0 when none does; the time itself goes out through due.
// Comparing by signed difference ranks 0xFFFFFFF0 before 0x10 across a clock wrap.
DWORD NextTimerDue(DWORD* due) {
    Queue& q = Q();
    if (q.timers.empty()) return 0;
    DWORD best = q.timers.front().due;
    for (const Timer& t : q.timers)
        if (int32_t(t.due - best) < 0) best = t.due;
    if (due) *due = best;
    return 1;
}

namespace {
MessageFilter& Filter() {
    static MessageFilter filter;
    return filter;
}
} // namespace

void SetMessageFilter(MessageFilter filter) {
    Filter() = std::move(filter);
}

int RunModalLoop(HWND window) {
    Queue& q = Q();
    if (!W(window)) return -1;
    // Read now because the window may be destroyed by the time the loop ends and its owner is
    // needed.
    HWND owner = W(window)->owner;
    std::vector<HWND> disabled;
    for (HWND t : TopLevelWindows()) {
        Wnd* w = W(t);
        // Windows already disabled are left off the list, so they stay disabled afterwards.
        // Windows owned directly by the modal one remain usable.
        if (t != window && w && !(w->style & WS_DISABLED) && w->owner != window) {
            EnableWindow(t, FALSE);
            disabled.push_back(t);
        }
    }
    q.modal.push_back({window, false, -1});
    auto entry = std::prev(q.modal.end());
    if (Wnd* w = W(window); w && VisibleChain(*w)) SetActiveWindow(window);
    MSG m;
    while (!entry->done && W(window)) {
        if (!GetMessage(&m, 0, 0, 0)) {
            // Passes the quit on to the enclosing loop. GetMessage also reports a quit when the
            // idle handler gives up, so nested loops unwind in that case as well.
            PostQuitMessage(int(m.wParam));
            break;
        }
        // A copy: the filter may replace itself.
        if (MessageFilter filter = Filter(); filter && filter(m)) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    int result = entry->done ? entry->result : -1;
    q.modal.erase(entry);
    // Enabling comes before the choice of a window to activate, since CanActivate refuses disabled
    // ones.
    for (auto it = disabled.rbegin(); it != disabled.rend(); ++it)
        if (W(*it)) EnableWindow(*it, TRUE);
    // The window the loop ran for is gone or hidden: its owner, or the top-most window that
    // was disabled, becomes active again.
    if (!W(q.active) || !VisibleChain(*W(q.active))) {
        HWND back = W(owner) ? owner : 0;
        for (HWND t : disabled)
            if (!back && CanActivate(t, 0)) back = t;
        if (back) SetActiveWindow(back);
    }
    return result;
}

// Marks the innermost unfinished loop of this window and returns at once; the loop stops when
// control gets back to its test. Without a match nothing happens.
void EndModalLoop(HWND window, int result) {
    auto& modal = Q().modal;
    for (auto it = modal.rbegin(); it != modal.rend(); ++it) {
        if (it->window == window && !it->done) {
            it->done = true;
            it->result = result;
            return;
        }
    }
}

HWND ModalLoopWindow() {
    const auto& modal = Q().modal;
    for (auto it = modal.rbegin(); it != modal.rend(); ++it)
        if (!it->done && W(it->window)) return it->window;
    return 0;
}

int ModalDepth() {
    return int(Q().modal.size());
}

CursorKind KindOfCursor(HCURSOR cursor) {
    // A handle below the base wraps round to a huge unsigned number, so the single upper-bound
    // test rejects it too.
    unsigned i = unsigned(cursor) - kCursorBase;
    return i < std::size(kCursors) ? kCursors[i].kind : CursorKind::None;
}

HCURSOR CursorOfKind(CursorKind kind) {
    for (size_t i = 0; i < std::size(kCursors); ++i)
        if (kCursors[i].kind == kind) return HCURSOR(kCursorBase + i);
    return 0;
}

void BroadcastToTopLevel(UINT message, WPARAM wParam, LPARAM lParam) {
    for (HWND t : TopLevelWindows())
        if (W(t)) SendMessage(t, message, wParam, lParam);
}

void ResetWindowSystem() {
    Queue& q = Q();
    q.idle = nullptr;
    Filter() = nullptr;
    q.modal.clear();
    ResetNonClient();
    ResetCaret();
    // Destroying windows runs their procedures, which may post messages or ask to quit, so the
    // queues and flags are cleared after this and not before.
    DestroyAllWindows();
    q.posted.clear();
    q.input.clear();
    q.ready.clear();
    q.quit = false;
    q.timers.clear();
    q.focus = q.active = q.capture = q.menuKeys = 0;
    q.keys.fill(0);
    q.asyncKeys.fill(0);
    q.cursor = CursorOfKind(CursorKind::Arrow);
    q.cursorPos = {};
    q.click = {};
    q.clock = 0;
}

bool ActivatingWithFocus() {
    return Q().activatingWithFocus;
}

} // namespace win::user

namespace win {
using namespace win::user;

// Calls the window procedure directly, past the queues, and gives 0 for a dead handle. Since the
// procedure can destroy windows, callers must look up any Wnd pointer again afterwards.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window == HWND_BROADCAST) {
        BroadcastToTopLevel(message, wParam, lParam);
        return 0;
    }
    Wnd* w = W(window);
    if (!w || !w->proc) return 0;
    return w->proc(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Queue& q = Q();
    if (window == HWND_BROADCAST) {
        for (HWND t : TopLevelWindows()) PostMessage(t, message, wParam, lParam);
        return TRUE;
    }
    // Handle 0 is accepted and makes a message without a window. A broadcast has been split above
    // into one post per top-level window.
    if (window && !W(window)) return FALSE;
    MSG m;
    m.hwnd = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = q.clock;
    m.pt = q.cursorPos;
    q.posted.push_back(m);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    // A flag and not a queue entry: messages already posted are retrieved first, and a second call
    // just replaces the exit code.
    Q().quit = true;
    Q().quitCode = exitCode;
}

// Waits by calling the idle handler and searching again for as long as the handler returns true.
// With no handler, or when it returns false, the result is a WM_QUIT with code 0 although nobody
// posted one.
BOOL GetMessage(MSG* msg, HWND window, UINT first, UINT last) {
    if (!msg) return FALSE;
    for (;;) {
        if (Fetch(msg, window, first, last, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
        IdleHandler& idle = Q().idle;
        // Runs a copy, so the handler may replace itself while it is being called.
        if (!idle || !IdleHandler(idle)()) {
            *msg = MSG{};
            msg->message = WM_QUIT;
            return FALSE;
        }
    }
}

BOOL PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove) {
    if (!msg) return FALSE;
    return Fetch(msg, window, first, last, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    const auto& k = Q().keys;
    bool alt = (k[VK_MENU] & 0x80) != 0;
    // Caps Lock is read from its toggle bit, not its down bit. Ctrl is ignored while Alt is held.
    // The state is that of the last retrieved input, so the call belongs right after the key-down
    // is retrieved.
    int c = CharForKey(UINT(msg->wParam), (k[VK_SHIFT] & 0x80) != 0, (k[VK_CAPITAL] & 1) != 0,
                       (k[VK_CONTROL] & 0x80) != 0 && !alt);
    if (c < 0) return FALSE;
    MSG m = *msg;
    m.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    m.wParam = WPARAM(c);
    // Put at the front so that the character follows its key-down directly, ahead of messages
    // posted earlier.
    Q().posted.push_front(m);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    // A timer procedure travels in lParam. It is called before the window test, because a timer
    // without a window has handle 0.
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, UINT(msg->wParam), msg->time);
        return 0;
    }
    if (!W(msg->hwnd)) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessageTime() {
    return Q().lastTime;
}
DWORD GetMessagePos() {
    return MAKELONG(Q().lastPos.x, Q().lastPos.y);
}

// ---- Focus, activation, capture ---------------------------------------------------------------
HWND SetFocus(HWND window) {
    Queue& q = Q();
    HWND old = q.focus;
    if (window) {
        Wnd* w = W(window);
        if (!w || !EnabledChain(*w)) return 0;
        Wnd& top = TopLevelOf(*w);
        if (q.active != top.handle && top.handle != DesktopHandle()) {
            q.activatingWithFocus = false;
            Activate(top.handle);
            q.activatingWithFocus = true;
            // Handlers of the activation may have moved the focus, so the window that must now
            // lose it is read afresh.
            old = q.focus;
        }
    }
    if (window == old) return old;
    if (W(old)) SendMessage(old, WM_KILLFOCUS, window, 0);
    if (q.focus != old) return old; // the old window moved the focus itself
    // The handler of WM_KILLFOCUS may have destroyed the new window, in which case nothing has the
    // focus.
    q.focus = W(window) ? window : 0;
    if (q.focus) SendMessage(window, WM_SETFOCUS, old, 0);
    return old;
}

HWND GetFocus() {
    return Q().focus;
}

HWND SetActiveWindow(HWND window) {
    HWND old = Q().active;
    Wnd* w = W(window);
    if (!w) return 0;
    Activate(TopLevelOf(*w).handle);
    return old;
}

HWND GetActiveWindow() {
    return Q().active;
}

HWND SetCapture(HWND window) {
    HWND old = Q().capture;
    Q().capture = W(window) ? window : 0;
    return old;
}

void ReleaseCapture() {
    Q().capture = 0;
}
HWND GetCapture() {
    return Q().capture;
}

int16_t GetKeyState(int vk) {
    BYTE k = Q().keys[unsigned(vk) & 0xFF];
    // The down bit lands in the sign bit, so a pressed key gives a negative value; bit 0 carries
    // the toggle. Caps Lock held on its first press gives 0x8001.
    return int16_t(((k & 0x80) ? 0x8000 : 0) | (k & 1));
}

int16_t GetAsyncKeyState(int vk) {
    BYTE k = Q().asyncKeys[unsigned(vk) & 0xFF];
    return int16_t((k & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* keys) {
    if (!keys) return FALSE;
    std::copy(Q().keys.begin(), Q().keys.end(), keys);
    return TRUE;
}

// ---- Cursors ----------------------------------------------------------------------------------
HCURSOR LoadCursor(HINSTANCE, int id) {
    for (size_t i = 0; i < std::size(kCursors); ++i)
        if (kCursors[i].id && kCursors[i].id == id) return HCURSOR(kCursorBase + i);
    return 0;
}

HCURSOR LoadCursor(HINSTANCE instance, const char* name) {
    // A pointer value below 0x10000 is an integer id in the MAKEINTRESOURCE manner and must not be
    // read as text.
    if (uintptr_t(name) < 0x10000) return LoadCursor(instance, int(uintptr_t(name)));
    for (size_t i = 0; i < std::size(kCursors); ++i)
        if (kCursors[i].name && std::string_view(kCursors[i].name) == name)
            return HCURSOR(kCursorBase + i);
    return 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
    return std::exchange(Q().cursor, cursor);
}
HCURSOR GetCursor() {
    return Q().cursor;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    *point = Q().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    QueueMouse(Mouse::Move, x, y);
    return TRUE;
}

// ---- Timers -----------------------------------------------------------------------------------
UINT SetTimer(HWND window, UINT id, UINT elapse, TIMERPROC proc) {
    Queue& q = Q();
    if (window && !W(window)) return 0;
    // Without a window the caller's id is ignored and a fresh one is handed out; KillTimer needs
    // the returned value.
    if (!window) id = q.nextTimerId++;
    // A period of 0 would leave the timer due again at the same clock value, and a pump would
    // never run dry.
    elapse = std::max(elapse, 1u);
    for (Timer& t : q.timers) {
        if (t.hwnd == window && t.id == id) {
            t.elapse = elapse;
            t.due = q.clock + elapse;
            t.proc = proc;
            // Setting an existing timer again restarts its period. Since 0 means failure, a timer
            // with id 0 reports 1, though it keeps id 0 in the list.
            return id ? id : 1;
        }
    }
    q.timers.push_back({window, id, elapse, q.clock + elapse, proc});
    return id ? id : 1;
}

BOOL KillTimer(HWND window, UINT id) {
    auto& ts = Q().timers;
    // WM_TIMER is made on demand, so once the entry is gone no leftover message waits in the
    // queue.
    auto n = std::erase_if(ts, [&](const Timer& t) { return t.hwnd == window && t.id == id; });
    return n ? TRUE : FALSE;
}

DWORD GetTickCount() {
    return Q().clock;
}
DWORD GetCurrentTime() {
    return Q().clock;
}
void MessageBeep(UINT) {}

} // namespace win
