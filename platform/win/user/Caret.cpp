// The caret: one per system, owned by a window, drawn by inverting its rectangle on the
// window's client area and blinking on the front end's clock. It is taken off the screen while
// its window paints or scrolls and put back afterwards, so that the inverted pixels always
// match what the window drew.
#include "platform/win/gdi/Gdi.h"
#include "platform/win/system/System.h"
#include "platform/win/user/UserInternal.h"
#include "platform/win/user/WindowSystem.h"

namespace win::user {
namespace {

struct Caret {
    HWND hwnd = 0;
    int width = 0, height = 0;
    POINT pos;
    int hidden = 1;  // a new caret is hidden until ShowCaret
    bool on = false; // drawn on the screen now
    UINT blink = 500;
    DWORD due = 0;
    int suspended = 0; // BeginPaint and ScrollWindow take it off
};
Caret g_caret;

void Invert() {
    if (!W(g_caret.hwnd)) return;
    HDC dc = GetDC(g_caret.hwnd);
    PatBlt(dc, g_caret.pos.x, g_caret.pos.y, g_caret.width, g_caret.height, DSTINVERT);
    ReleaseDC(g_caret.hwnd, dc);
}

void Draw(bool on) {
    if (g_caret.on == on) return;
    Invert();
    g_caret.on = on;
}

bool Showing() {
    return W(g_caret.hwnd) && g_caret.hidden == 0 && g_caret.suspended == 0;
}

void Restart() {
    g_caret.due = Now() + g_caret.blink;
    Draw(Showing());
}

} // namespace

void CaretTick() {
    if (!Showing() || int32_t(Now() - g_caret.due) < 0) return;
    Draw(!g_caret.on);
    g_caret.due = Now() + g_caret.blink;
}

void SuspendCaret(HWND window) {
    if (window != g_caret.hwnd || !W(window)) return;
    if (g_caret.suspended++ == 0) Draw(false);
}

void ResumeCaret(HWND window) {
    if (window != g_caret.hwnd || g_caret.suspended == 0) return;
    if (--g_caret.suspended == 0) Draw(Showing());
}

void CaretWindowGone(HWND window) {
    if (window == g_caret.hwnd) g_caret = Caret{0, 0, 0, {}, 1, false, g_caret.blink, 0, 0};
}

void ResetCaret() {
    g_caret = Caret{};
}

} // namespace win::user

namespace win {
using namespace win::user;

BOOL CreateCaret(HWND window, HBITMAP, int width, int height) {
    if (!W(window)) return FALSE;
    DestroyCaret();
    g_caret.hwnd = window;
    g_caret.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    g_caret.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    g_caret.pos = {};
    g_caret.hidden = 1;
    g_caret.on = false;
    g_caret.suspended = 0;
    return TRUE;
}

BOOL DestroyCaret() {
    if (!g_caret.hwnd) return FALSE;
    Draw(false);
    CaretWindowGone(g_caret.hwnd);
    return TRUE;
}

BOOL ShowCaret(HWND window) {
    if (!g_caret.hwnd || (window && window != g_caret.hwnd) || g_caret.hidden == 0) return FALSE;
    if (--g_caret.hidden == 0) Restart();
    return TRUE;
}

BOOL HideCaret(HWND window) {
    if (!g_caret.hwnd || (window && window != g_caret.hwnd)) return FALSE;
    ++g_caret.hidden;
    Draw(false);
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    if (!g_caret.hwnd) return FALSE;
    Draw(false);
    g_caret.pos = {x, y};
    Restart();
    return TRUE;
}

BOOL GetCaretPos(POINT* point) {
    if (!g_caret.hwnd || !point) return FALSE;
    *point = g_caret.pos;
    return TRUE;
}

UINT GetCaretBlinkTime() {
    return g_caret.blink;
}

void SetCaretBlinkTime(UINT ms) {
    g_caret.blink = ms ? ms : 1;
}

} // namespace win
