// Services of the window system beyond the Windows calls: what the front ends use to feed
// input and drive time, the nested modal loop, and system-wide notifications.
#pragma once
#include "platform/win/user/User.h"
#include <functional>
#include <string>

namespace win::user {

// ---- Input, as a front end delivers it (screen coordinates) -----------------------------------
enum class Mouse { Move, LeftDown, LeftUp, RightDown, RightUp };
void QueueMouse(Mouse event, int x, int y);
void QueueKey(UINT vk, bool down);
void QueueChar(char c); // a character with no key of its own (WM_CHAR to the focus)

// The key and shift state that types a character on the US layout; false when there is none.
bool KeyForChar(char c, UINT* vk, bool* shift);

// ---- Idle -------------------------------------------------------------------------------------
// True when nothing is waiting: no posted or input message, nothing to paint, no timer due.
bool Idle();
// GetMessage calls the handler when it would block. The handler feeds input, advances the
// clock or posts a quit; it returns false when nothing can ever come, and GetMessage then
// returns WM_QUIT. Without a handler GetMessage returns WM_QUIT on an empty queue.
using IdleHandler = std::function<bool()>;
void SetIdleHandler(IdleHandler handler);
// Runs the program's messages until Idle() (PeekMessage, TranslateMessage, DispatchMessage).
// Returns false when a WM_QUIT came (it is posted again for the outer loop).
bool PumpUntilIdle();

// ---- Time -------------------------------------------------------------------------------------
void SetClock(DWORD ms);
void AdvanceClock(DWORD ms);
DWORD NextTimerDue(DWORD* due); // 1 and the time when a timer exists, else 0

// ---- Modal loops ------------------------------------------------------------------------------
// Runs a nested message loop for window until EndModalLoop(window, ...) or until the window is
// destroyed (result -1), with every other top-level window disabled. A WM_QUIT ends the loop
// and is posted again for the outer loop (result -1).
int RunModalLoop(HWND window);
void EndModalLoop(HWND window, int result);
// The filter a modal loop calls for every message it takes, before it translates and
// dispatches it, as a dialog box's loop calls the message-filter hook on the platform; true
// means the filter handled the message and the loop drops it. An empty filter removes it.
using MessageFilter = std::function<bool(MSG&)>;
void SetMessageFilter(MessageFilter filter);
int ModalDepth();
// The screen rectangle of a message box's button (0 the first); false for anything else.
bool MessageBoxButtonRect(HWND box, int index, RECT* screen);
// The window of the innermost modal loop that is running, 0 for none.
HWND ModalLoopWindow();
// The text the message box of the innermost modal loop shows; false (text untouched) when no
// modal loop runs or its window is not a message box.
bool ModalBoxText(std::string* text);

// ---- Menus (Menu.cpp) ---------------------------------------------------------------------------
// The look of a menu list window, shared by the system menu and the class library's pop-up
// menu: the font, the frame's width, a row's height (a separator's is half of it), the width a
// row's text asks for (margins included; "Caption\tKeys" puts the keys at the right), the frame
// round the client area, one row, marked (`hot`) or greyed, and a separator row.
HFONT MenuFont();
int MenuFrameWidth();
int MenuItemHeight();
int MenuSeparatorHeight();
int MenuTextWidth(const std::string& text);
void DrawMenuFrame(HDC dc, const RECT& client);
void DrawMenuRow(HDC dc, const RECT& row, const std::string& text, bool hot, bool enabled);
void DrawMenuSeparator(HDC dc, const RECT& row);
// The window's system menu (Restore, Move, Size, Minimize, Maximize, Close; what the window
// cannot do greyed), opened with its top-left at a screen point; the open one, or 0.
void OpenSystemMenu(HWND window, POINT at);
HWND SystemMenuWindow();

// ---- Cursors ----------------------------------------------------------------------------------
// The cursors the system knows, in the order of the class library's indexes -2 to -17.
enum class CursorKind {
    None,
    Arrow,
    Cross,
    IBeam,
    Size,
    SizeNESW,
    SizeNS,
    SizeNWSE,
    SizeWE,
    UpArrow,
    HourGlass,
    Drag,
    NoDrop,
    HSplit,
    VSplit,
    MultiDrag,
    SQLWait
};
CursorKind KindOfCursor(HCURSOR cursor);
HCURSOR CursorOfKind(CursorKind kind);

// ---- Notifications ----------------------------------------------------------------------------
// Sends message to every top-level window (WM_SYSCOLORCHANGE after SetSysColors,
// WM_WININICHANGE after a setting changed).
void BroadcastToTopLevel(UINT message, WPARAM wParam, LPARAM lParam);

// Destroys every window, empties the queue, drops timers, capture, focus and key state, and
// repaints the desktop on the next idle (tests and front-end restarts).
void ResetWindowSystem();

} // namespace win::user
