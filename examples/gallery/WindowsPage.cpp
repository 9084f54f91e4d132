// The window system's page: a small test window with a caption, a vertical scroll bar and two
// overlapping child windows, beside an inactive window, built on the screen surface in each
// look and copied onto the sheet.
#include "examples/gallery/Pages.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/System.h"
#include "platform/win/user/User.h"
#include "platform/win/user/WindowSystem.h"

namespace gallery {
namespace {

using namespace win;

constexpr int kSceneWidth = 360, kSceneHeight = 190;
constexpr HINSTANCE kInstance = 0x0400;

// A child window: its class brush fills it, its title is written in its top-left corner.
LRESULT ChildProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m != WM_PAINT) return DefWindowProc(h, m, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    char text[32];
    int n = GetWindowText(h, text, sizeof text);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 4, 2, text, n);
    EndPaint(h, &ps);
    return 0;
}

void RegisterClasses(HBRUSH first, HBRUSH second) {
    struct Def {
        const char* name;
        HBRUSH brush;
        WNDPROC proc;
    } defs[] = {{"GalleryFrame", HBRUSH(COLOR_WINDOW + 1), DefWindowProc},
                {"GalleryFirst", first, ChildProc},
                {"GallerySecond", second, ChildProc}};
    for (const Def& d : defs) {
        WNDCLASS wc;
        wc.lpfnWndProc = d.proc;
        wc.hInstance = kInstance;
        wc.hbrBackground = d.brush;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.lpszClassName = d.name;
        RegisterClass(&wc);
    }
}

void BuildScene() {
    CreateWindow("GalleryFrame", "Inactive window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 4, 150,
                 70, 0, 0, kInstance, nullptr);
    HWND main =
        CreateWindow("GalleryFrame", "Test window", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE,
                     8, 24, 250, 160, 0, 0, kInstance, nullptr);
    SetScrollRange(main, SB_VERT, 0, 10, FALSE);
    SetScrollPos(main, SB_VERT, 3, FALSE);
    CreateWindow("GalleryFirst", "first", WS_CHILD | WS_BORDER | WS_VISIBLE, 10, 10, 110, 70, main,
                 0, kInstance, nullptr);
    CreateWindow("GallerySecond", "second", WS_CHILD | WS_BORDER | WS_VISIBLE, 70, 45, 130, 70,
                 main, 0, kInstance, nullptr);
}

} // namespace

void DrawWindowsPage(const Sheet& sheet, int top) {
    struct Look {
        WinVersion version;
        const char* label;
    } looks[] = {{WinVersion::V3_10, "old look (3.10)"}, {WinVersion::V3_95, "new look (3.95)"}};
    const WinVersion saved = Settings().version;
    gdi::Surface savedScreen = gdi::Screen();
    HBRUSH first = CreateSolidBrush(RGB(255, 224, 160));
    HBRUSH second = CreateSolidBrush(RGB(176, 208, 255));
    int x = 8;
    for (const Look& look : looks) {
        SetWindowsVersion(look.version);
        user::ResetWindowSystem();
        gdi::SetScreenSize(kSceneWidth, kSceneHeight);
        RegisterClasses(first, second);
        BuildScene();
        user::PumpUntilIdle();
        HDC screen = GetDC(0);
        BitBlt(sheet.Dc(), x, top, kSceneWidth, kSceneHeight, screen, 0, 0, SRCCOPY);
        ReleaseDC(0, screen);
        sheet.Label(x, top + kSceneHeight + 4, look.label);
        x += kSceneWidth + 16;
    }
    user::ResetWindowSystem();
    DeleteObject(first);
    DeleteObject(second);
    gdi::Screen() = std::move(savedScreen);
    SetWindowsVersion(saved);
}

} // namespace gallery
