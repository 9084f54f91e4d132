// The window system's internal model, shared by its sources.
//
// Invariants:
// - Every window but the desktop has a parent window; top-level windows are the desktop's
//   children. children[0] is the top of the z-order.
// - Wnd::rect is in the parent's client coordinates (the screen for top-level windows);
//   Wnd::client and Wnd::update are in window coordinates (the window's top-left is 0, 0).
// - The update region is kept unclipped by visibility; every DC of a window is clipped to the
//   window's visible region, computed when the DC is made.
#pragma once
#include "platform/win/gdi/Region.h"
#include "platform/win/user/User.h"
#include <memory>
#include <string>
#include <vector>

namespace win::user {

using gdi::Region;

struct WndClass {
    std::string name;
    HINSTANCE instance = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    HICON icon = 0;
};

struct ScrollBar {
    int min = 0, max = 0, pos = 0;
};

struct Wnd {
    HWND handle = 0;
    std::shared_ptr<WndClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0, exStyle = 0;
    HWND parent = 0; // the desktop for top-level windows
    HWND owner = 0;
    std::vector<HWND> children; // z-order, top first
    RECT rect;                  // parent's client coordinates
    RECT client;                // window coordinates
    std::string text;
    int id = 0;
    HINSTANCE instance = 0;
    intptr_t userData = 0;
    Region update; // window coordinates
    bool erase = false;
    bool waiting = false; // listed among the windows waiting to paint
    bool destroying = false;
    ScrollBar bars[2]; // SB_HORZ, SB_VERT
};

// ---- Windows (Window.cpp) ---------------------------------------------------------------------
Wnd* W(HWND h); // null for 0, unknown and destroyed handles
Wnd& Desktop();
HWND DesktopHandle();
bool IsTopLevel(const Wnd& w);
bool VisibleChain(const Wnd& w); // it and every ancestor visible
bool EnabledChain(const Wnd& w);
Wnd& TopLevelOf(Wnd& w);
POINT WindowOrigin(const Wnd& w); // window's top-left on the screen
POINT ClientOrigin(const Wnd& w); // client's top-left on the screen
RECT ScreenRect(const Wnd& w);
RECT ScreenClient(const Wnd& w);

// Screen regions: where a window and its descendants show; the same without its children.
Region Cover(const Wnd& w);
Region VisibleWindow(const Wnd& w);
Region VisibleClient(const Wnd& w);
// Adds the screen region to the update region of every window that shows a part of it.
void InvalidateScreen(const Region& screen);
// After anything is added to a window's update region: lists it among the windows waiting to
// paint, which is where FindPaintWindow looks.
void MarkWaiting(Wnd& w);
// A window that is visible and has something to paint that shows, never a child before its
// parent: of the waiting windows the one that waits longest (or its outermost waiting
// ancestor). Costs what waits, not the size of the tree.
Wnd* FindPaintWindow(HWND filter);
// Calls f for every window, parents before children, top of the z-order first.
template <typename F> void ForEachWindow(Wnd& from, F&& f);
void RecomputeClient(Wnd& w);    // after a style or size change; sends WM_SIZE if it changed
void SendPaintNonClient(Wnd& w); // the frame part of the update region, drawn now
std::vector<HWND> TopLevelWindows();
void DestroyAllWindows();

// ---- The system's window classes (SystemClasses.cpp) -------------------------------------------
inline constexpr const char* kSystemEditClass = "Edit";
LRESULT SystemEditProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam);
std::shared_ptr<WndClass> SystemEditClass(); // the class entry, registered under instance 0

// ---- Messages and input (Message.cpp) ---------------------------------------------------------
void OnWindowGone(HWND h);   // drops focus, capture, timers and queued messages of a window
void OnWindowHidden(Wnd& w); // moves the focus out of a hidden or disabled subtree
DWORD Now();
POINT CursorPos();
bool ActivatingWithFocus(); // WM_ACTIVATE's default gives the window the focus
DWORD DoubleClickTime();
// While an open menu holds the keys, key and character input goes to it, not to the focus.
void SetMenuKeyWindow(HWND menu);
HWND GetMenuKeyWindow();

// ---- The caret (Caret.cpp) --------------------------------------------------------------------
void CaretTick();               // blinks when its time has come
void SuspendCaret(HWND window); // off the screen while the window paints or scrolls
void ResumeCaret(HWND window);
void CaretWindowGone(HWND window);
void ResetCaret();

// ---- The non-client area (NonClient.cpp) ------------------------------------------------------
RECT ComputeClientRect(const Wnd& w, int width, int height); // window coordinates
int NonClientHitTest(const Wnd& w, POINT screen);
void PaintFrame(Wnd& w); // frame, caption and scroll bars
void PaintScrollBar(Wnd& w, int bar);
LRESULT NonClientButtonDown(Wnd& w, int hit, POINT screen);
// Scroll-bar tracking after a button-down on a bar: true while a bar tracks the mouse.
bool ScrollTracking();
void ScrollTrackMove(POINT screen);
void ScrollTrackUp(POINT screen);
void CancelScrollTracking();
void ResetNonClient();

template <typename F> void ForEachWindow(Wnd& from, F&& f) {
    f(from);
    std::vector<HWND> kids = from.children;
    for (HWND c : kids)
        if (Wnd* k = W(c)) ForEachWindow(*k, f);
}

} // namespace win::user
