// The window system's page: a small test window with a caption, a vertical scroll bar and two
// overlapping child windows, beside an inactive window, built on the screen surface in each
// look and copied onto the sheet.
#include "examples/gallery/Pages.h"
#include "examples/gallery/TestWindow.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/System.h"
#include "platform/win/user/User.h"
#include "platform/win/user/WindowSystem.h"

namespace gallery {
namespace {

using namespace win;

constexpr int kSceneWidth = 360, kSceneHeight = 190;

} // namespace

void DrawWindowsPage(const Sheet& sheet, int top) {
    struct Look {
        WinVersion version;
        const char* label;
    } looks[] = {{WinVersion::V3_10, "old look (3.10)"}, {WinVersion::V3_95, "new look (3.95)"}};
    const WinVersion saved = Settings().version;
    gdi::Surface savedScreen = gdi::Screen();
    TestClasses classes;
    int x = 8;
    for (const Look& look : looks) {
        SetWindowsVersion(look.version);
        user::ResetWindowSystem();
        gdi::SetScreenSize(kSceneWidth, kSceneHeight);
        classes.Register();
        CreateFrameWindow("Inactive window", 200, 4, 150, 70);
        CreateTestWindow(8, 24);
        user::PumpUntilIdle();
        HDC screen = GetDC(0);
        BitBlt(sheet.Dc(), x, top, kSceneWidth, kSceneHeight, screen, 0, 0, SRCCOPY);
        ReleaseDC(0, screen);
        sheet.Label(x, top + kSceneHeight + 4, look.label);
        x += kSceneWidth + 16;
    }
    user::ResetWindowSystem();
    gdi::Screen() = std::move(savedScreen);
    SetWindowsVersion(saved);
}

} // namespace gallery
