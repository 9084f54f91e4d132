// Menu lists: how a menu list looks (the frame, the rows, marked, greyed and separator rows),
// shared with the class library's pop-up menu, and the window's system menu that a click on
// the control-menu box opens.
//
// The system menu is a list window of its own class (#32768) owned by the window it acts on.
// It is never activated and never takes the focus: the window keeps both while the menu is
// open, the menu holding the mouse and the keys. A button-down outside it closes it and goes
// nowhere else (its button-up is eaten too); a second click on the control-menu box within the
// double-click time closes the window at once. One system menu is open at a time.
#include "platform/win/gdi/Gdi.h"
#include "platform/win/system/System.h"
#include "platform/win/user/UserInternal.h"
#include "platform/win/user/WindowSystem.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace win::user {

// ---- The look of a menu list --------------------------------------------------------------------
namespace {

constexpr int kTextMargin = 8; // each side of a caption

void Fill(HDC dc, RECT r, int color) {
    FillRect(dc, &r, GetSysColorBrush(color));
}

} // namespace

HFONT MenuFont() {
    return HFONT(GetStockObject(SYSTEM_FONT));
}

int MenuFrameWidth() {
    return NewLookInForce() ? 2 : 1;
}

int MenuItemHeight() {
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, MenuFont());
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    return tm.tmHeight + (NewLookInForce() ? 3 : 2);
}

int MenuSeparatorHeight() {
    return MenuItemHeight() / 2;
}

int MenuTextWidth(const std::string& text) {
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, MenuFont());
    auto width = [&](const std::string& s) {
        RECT r{0, 0, 0, 0};
        DrawText(dc, s.c_str(), int(s.size()), &r, DT_CALCRECT | DT_SINGLELINE);
        return int(r.right);
    };
    size_t tab = text.find('\t');
    int w = width(text.substr(0, tab));
    if (tab != std::string::npos) w += 2 * kTextMargin + width(text.substr(tab + 1));
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    return w + 2 * kTextMargin;
}

void DrawMenuFrame(HDC dc, const RECT& c) {
    // The old look: a black frame round the menu colour; the new: a raised two-pixel edge.
    if (NewLookInForce()) {
        Fill(dc, {0, 0, c.right, c.bottom}, COLOR_WINDOWFRAME);
        Fill(dc, {0, 0, c.right - 1, c.bottom - 1}, COLOR_BTNFACE);
        Fill(dc, {1, 1, c.right - 1, c.bottom - 1}, COLOR_BTNSHADOW);
        Fill(dc, {1, 1, c.right - 2, c.bottom - 2}, COLOR_BTNHIGHLIGHT);
        Fill(dc, {2, 2, c.right - 2, c.bottom - 2}, COLOR_MENU);
    } else {
        Fill(dc, c, COLOR_WINDOWFRAME);
        Fill(dc, {1, 1, c.right - 1, c.bottom - 1}, COLOR_MENU);
    }
}

void DrawMenuSeparator(HDC dc, const RECT& r) {
    // A line across the middle, etched on the new look.
    int y = (r.top + r.bottom) / 2 - (NewLookInForce() ? 1 : 0);
    if (NewLookInForce()) {
        Fill(dc, {r.left + 1, y, r.right - 1, y + 1}, COLOR_BTNSHADOW);
        Fill(dc, {r.left + 1, y + 1, r.right - 1, y + 2}, COLOR_BTNHIGHLIGHT);
    } else {
        Fill(dc, {r.left, y, r.right, y + 1}, COLOR_MENUTEXT);
    }
}

void DrawMenuRow(HDC dc, const RECT& r, const std::string& text, bool hot, bool enabled) {
    if (hot) Fill(dc, r, COLOR_HIGHLIGHT);
    HGDIOBJ old = SelectObject(dc, MenuFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT
                                 : hot    ? COLOR_HIGHLIGHTTEXT
                                          : COLOR_MENUTEXT));
    RECT t{r.left + kTextMargin, r.top, r.right - kTextMargin, r.bottom};
    size_t tab = text.find('\t');
    std::string caption = text.substr(0, tab);
    DrawText(dc, caption.c_str(), int(caption.size()), &t, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    if (tab != std::string::npos) {
        std::string keys = text.substr(tab + 1);
        DrawText(dc, keys.c_str(), int(keys.size()), &t,
                 DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    SelectObject(dc, old);
}

// ---- The system menu
// ------------------------------------------------------------------------------
namespace {

constexpr const char* kMenuClass = "#32768";
constexpr UINT WM_DESTROYMENU = WM_USER + 0x52;

struct SysItem {
    const char* text; // empty: a separator
    UINT command;
};
constexpr SysItem kSysItems[] = {
    {"&Restore", SC_RESTORE},     {"&Move", SC_MOVE},         {"&Size", SC_SIZE},
    {"Mi&nimize", SC_MINIMIZE},   {"Ma&ximize", SC_MAXIMIZE}, {"", 0},
    {"&Close\tAlt+F4", SC_CLOSE},
};
constexpr int kSysCount = int(std::size(kSysItems));

struct SysMenu {
    HWND window = 0;
    HWND owner = 0;
    int hot = -1;
    bool enabled[kSysCount] = {};
    DWORD openedAt = 0;
    bool closing = false;
    bool eatUp = false; // closed by a button-down: its button-up goes nowhere either
};
SysMenu g_menu;

// What the platform's windows can do from the menu: close, and maximize one that does not
// cover the screen yet. Restoring, moving and sizing by the menu and minimizing are not part
// of this window manager, so those rows stay greyed.
bool CanAct(const Wnd& w, UINT command) {
    switch (command) {
    case SC_CLOSE:
        return true;
    case SC_MAXIMIZE: {
        RECT s = ScreenRect(Desktop());
        return (w.style & WS_MAXIMIZEBOX) && !EqualRect(&w.rect, &s);
    }
    default:
        return false;
    }
}

RECT RowRect(int i, int width) {
    int f = MenuFrameWidth(), y = f;
    for (int k = 0; k < i; ++k)
        y += kSysItems[k].text[0] ? MenuItemHeight() : MenuSeparatorHeight();
    int h = kSysItems[i].text[0] ? MenuItemHeight() : MenuSeparatorHeight();
    return {f, y, width - f, y + h};
}

int RowAt(HWND h, POINT p) {
    RECT c;
    GetClientRect(h, &c);
    for (int i = 0; i < kSysCount; ++i) {
        RECT r = RowRect(i, c.right);
        if (PtInRect(&r, p)) return kSysItems[i].text[0] ? i : -1;
    }
    return -1;
}

void SetHot(int hot) {
    if (hot == g_menu.hot) return;
    g_menu.hot = hot;
    InvalidateRect(g_menu.window, nullptr, FALSE);
}

void Paint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT c;
    GetClientRect(h, &c);
    DrawMenuFrame(dc, c);
    for (int i = 0; i < kSysCount; ++i) {
        RECT r = RowRect(i, c.right);
        if (kSysItems[i].text[0])
            DrawMenuRow(dc, r, kSysItems[i].text, i == g_menu.hot, g_menu.enabled[i]);
        else
            DrawMenuSeparator(dc, r);
    }
    EndPaint(h, &ps);
}

void Release(HWND h) {
    if (GetCapture() == h) ReleaseCapture();
    PostMessage(h, WM_DESTROYMENU, 0, 0);
}

// Takes the menu off the screen; with `eatUp` it keeps the mouse till the button is let go.
void Close(bool eatUp) {
    if (g_menu.closing || !W(g_menu.window)) return;
    g_menu.closing = true;
    g_menu.eatUp = eatUp && GetCapture() == g_menu.window;
    SetMenuKeyWindow(0);
    ShowWindow(g_menu.window, SW_HIDE);
    if (!g_menu.eatUp) Release(g_menu.window);
}

// Closes the menu, then lets its window carry the command out.
void Choose(int i) {
    if (i < 0 || !g_menu.enabled[i]) return;
    HWND owner = g_menu.owner;
    Close(false);
    if (W(owner)) SendMessage(owner, WM_SYSCOMMAND, kSysItems[i].command, 0);
}

bool ReleaseEaten(HWND h) {
    if (!g_menu.closing || !g_menu.eatUp) return false;
    g_menu.eatUp = false;
    Release(h);
    return true;
}

// The next (step 1) or previous (-1) row that is no separator, wrapping; from -1 the first
// or the last.
int Step(int from, int step) {
    int i = from < 0 ? (step > 0 ? -1 : kSysCount) : from;
    for (int n = 0; n < kSysCount; ++n) {
        i = (i + step + kSysCount) % kSysCount;
        if (kSysItems[i].text[0]) return i;
    }
    return -1;
}

// The row whose underlined letter is `c`, or -1.
int RowOfLetter(char c) {
    for (int i = 0; i < kSysCount; ++i) {
        const char* amp = std::strchr(kSysItems[i].text, '&');
        if (amp && std::tolower(uint8_t(amp[1])) == std::tolower(uint8_t(c))) return i;
    }
    return -1;
}

void ButtonDown(HWND h, UINT msg, POINT client) {
    if (ReleaseEaten(h)) return;
    RECT c;
    GetClientRect(h, &c);
    if (PtInRect(&c, client)) return;
    POINT screen = client;
    ClientToScreen(h, &screen);
    // A second click on the control-menu box: a double-click, which closes the window.
    HWND owner = g_menu.owner;
    bool onBox = W(owner) && NonClientHitTest(*W(owner), screen) == HTSYSMENU;
    bool dbl = onBox && msg == WM_LBUTTONDOWN && Now() - g_menu.openedAt <= DoubleClickTime();
    Close(true);
    if (dbl) SendMessage(owner, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(screen.x, screen.y));
}

LRESULT MenuProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (h != g_menu.window) return DefWindowProc(h, msg, wp, lp);
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    // A menu whose window has gone closes at the next input, giving the mouse and keys back.
    bool input = (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_KEYDOWN ||
                 msg == WM_SYSKEYDOWN || msg == WM_CHAR;
    if (input && !W(g_menu.owner)) {
        ReleaseEaten(h);
        Close(false);
        return 0;
    }
    switch (msg) {
    case WM_PAINT:
        Paint(h);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
        if (!g_menu.closing) SetHot(RowAt(h, p));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        ButtonDown(h, msg, p);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (!ReleaseEaten(h) && !g_menu.closing) Choose(RowAt(h, p));
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        switch (wp) {
        case VK_UP:
            SetHot(Step(g_menu.hot, -1));
            break;
        case VK_DOWN:
            SetHot(Step(g_menu.hot, 1));
            break;
        case VK_RETURN:
            Choose(g_menu.hot);
            break;
        case VK_ESCAPE:
        case VK_MENU:
            Close(false);
            break;
        }
        return 0;
    case WM_CHAR:
        Choose(RowOfLetter(char(wp)));
        return 0;
    case WM_CANCELMODE:
        ReleaseEaten(h);
        Close(false);
        return 0;
    case WM_DESTROYMENU:
        DestroyWindow(h);
        return 0;
    case WM_NCDESTROY:
        if (GetMenuKeyWindow() == h) SetMenuKeyWindow(0);
        g_menu = {};
        return DefWindowProc(h, msg, wp, lp);
    }
    return DefWindowProc(h, msg, wp, lp);
}

void RegisterMenuClass() {
    WNDCLASS wc;
    if (GetClassInfo(0, kMenuClass, &wc)) return;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = MenuProc;
    wc.hInstance = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kMenuClass;
    RegisterClass(&wc);
}

} // namespace

void OpenSystemMenu(HWND window, POINT at) {
    Wnd* w = W(window);
    if (!w) return;
    if (W(g_menu.window)) DestroyWindow(g_menu.window);
    RegisterMenuClass();
    int width = 0, height = 2 * MenuFrameWidth();
    for (int i = 0; i < kSysCount; ++i) {
        width = std::max(width, MenuTextWidth(kSysItems[i].text));
        height += kSysItems[i].text[0] ? MenuItemHeight() : MenuSeparatorHeight();
    }
    width += 2 * MenuFrameWidth();
    RECT s = ScreenRect(Desktop());
    int x = std::clamp(int(at.x), 0, std::max(0, int(s.right) - width));
    int y = std::clamp(int(at.y), 0, std::max(0, int(s.bottom) - height));
    HWND h = CreateWindowEx(WS_EX_TOPMOST, kMenuClass, "", WS_POPUP, x, y, width, height, window, 0,
                            0, nullptr);
    if (!h || !(w = W(window))) return;
    g_menu = {};
    g_menu.window = h;
    g_menu.owner = window;
    g_menu.openedAt = Now();
    for (int i = 0; i < kSysCount; ++i) g_menu.enabled[i] = CanAct(*w, kSysItems[i].command);
    ShowWindow(h, SW_SHOWNA);
    UpdateWindow(h);
    SetCapture(h);
    SetMenuKeyWindow(h);
}

HWND SystemMenuWindow() {
    return W(g_menu.window) && !g_menu.closing ? g_menu.window : 0;
}

} // namespace win::user
