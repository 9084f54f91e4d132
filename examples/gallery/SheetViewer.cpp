// The sheet viewer: the client area shows the sheet from the scroll positions on, which count
// in pixels; a line is kLine pixels and a page the client's height (or width).
#include "examples/gallery/SheetViewer.h"
#include "examples/gallery/TestWindow.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/system/SysColors.h"
#include "platform/win/system/System.h"
#include "platform/win/user/User.h"

#include <algorithm>

namespace gallery {
namespace {

using namespace win;

// Shows the part of one sheet that the scroll positions select. Scroll bar messages and keys both
// go through OnScroll to ScrollTo, which clamps and stores the new position and invalidates the
// client; the next WM_PAINT reads the positions back, so the scroll bars themselves hold the state
// of the view. Sizing the window recomputes the ranges. The sheet is reached through one file-wide
// pointer, set at creation and cleared on WM_DESTROY, so the code serves one viewer at a time.
constexpr const char* kViewerClass = "GallerySheet";
constexpr int kLine = 20;
const Sheet* g_sheet = nullptr;

int ClientExtent(HWND h, int bar) {
    RECT c;
    GetClientRect(h, &c);
    return bar == SB_VERT ? c.bottom : c.right;
}

int SheetExtent(int bar) {
    if (!g_sheet) return 0;
    return bar == SB_VERT ? g_sheet->Height() : g_sheet->Width();
}

// Sets the ranges so that the last position shows the sheet's end at the client's end.
void UpdateRanges(HWND h) {
    for (int bar : {SB_VERT, SB_HORZ}) {
        // A sheet 1000 pixels high in a client 400 high gives the range 0..600; a client larger
        // than the sheet gives 0..0.
        int max = std::max(0, SheetExtent(bar) - ClientExtent(h, bar));
        SetScrollRange(h, bar, 0, max, TRUE);
        if (GetScrollPos(h, bar) > max) SetScrollPos(h, bar, max, TRUE);
    }
}

void ScrollTo(HWND h, int bar, int pos) {
    int lo = 0, hi = 0;
    GetScrollRange(h, bar, &lo, &hi);
    pos = std::clamp(pos, lo, hi);
    if (pos == GetScrollPos(h, bar)) return;
    SetScrollPos(h, bar, pos, TRUE);
    InvalidateRect(h, nullptr, FALSE);
}

void OnScroll(HWND h, int bar, WPARAM wp, LPARAM lp) {
    int lo = 0, hi = 0;
    GetScrollRange(h, bar, &lo, &hi);
    // A page leaves one line of the old view in sight: a client of 400 pixels moves by 380. The
    // floor of kLine keeps the step positive in a tiny client.
    int page = std::max(kLine, ClientExtent(h, bar) - kLine);
    ScrollTo(h, bar,
             ScrollTarget(LOWORD(wp), GET_X_LPARAM(lp), GetScrollPos(h, bar), kLine, page, hi));
}

void OnKey(HWND h, WPARAM vk) {
    struct Binding {
        WPARAM vk;
        int code;
    } bindings[] = {{VK_UP, SB_LINEUP},     {VK_DOWN, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP},
                    {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},      {VK_END, SB_BOTTOM}};
    // Keys become the matching scroll bar codes, so they share the bars' steps and clamping; an
    // unlisted key does nothing.
    for (const Binding& b : bindings)
        if (b.vk == vk) OnScroll(h, SB_VERT, WPARAM(b.code), 0);
}

void Paint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT c;
    GetClientRect(h, &c);
    int x = GetScrollPos(h, SB_HORZ), y = GetScrollPos(h, SB_VERT);
    if (g_sheet) BitBlt(dc, 0, 0, c.right, c.bottom, g_sheet->Dc(), x, y, SRCCOPY);
    // Beyond the sheet (a client larger than it): the window colour.
    int w = SheetExtent(SB_HORZ) - x, hgt = SheetExtent(SB_VERT) - y;
    // A sheet 300 wide at position 0 in a client 500 wide leaves right at 300..500. Where the
    // sheet reaches the client's edge the rectangle is empty or inverted, and the fill is skipped.
    RECT right{w, 0, c.right, c.bottom}, below{0, hgt, c.right, c.bottom};
    for (const RECT& r : {right, below})
        if (r.left < r.right && r.top < r.bottom) FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
    EndPaint(h, &ps);
}

LRESULT ViewerProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
    case WM_PAINT:
        Paint(h);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers the whole client
    case WM_SIZE:
        UpdateRanges(h);
        return 0;
    case WM_VSCROLL:
        OnScroll(h, SB_VERT, wp, lp);
        return 0;
    case WM_HSCROLL:
        OnScroll(h, SB_HORZ, wp, lp);
        return 0;
    case WM_KEYDOWN:
        OnKey(h, wp);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(h);
        return 0;
    case WM_DESTROY:
        g_sheet = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(h, m, wp, lp);
    }
}

} // namespace

HWND CreateSheetViewer(const Sheet& sheet, int x, int y, int width, int height) {
    WNDCLASS wc;
    wc.lpfnWndProc = ViewerProc;
    wc.hInstance = kInstance;
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kViewerClass;
    RegisterClass(&wc);
    // Set before CreateWindow, because messages sent during creation can already reach ViewerProc,
    // which reads the sheet.
    g_sheet = &sheet;
    HWND h = CreateWindow(kViewerClass, "Gallery sheet",
                          WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, x, y, width,
                          height, 0, 0, kInstance, nullptr);
    UpdateRanges(h);
    return h;
}

} // namespace gallery
