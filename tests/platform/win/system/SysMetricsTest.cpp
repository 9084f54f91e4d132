/*
 * Checks the system metrics that depend on the look, those taken from the screen surface, and a
 * few that hold in both looks. Version and screen size are global inputs, so a test sets them
 * before it asks.
 */
#include "SystemFixture.h"

using namespace win;

using SysMetricsTest = SystemTest;

TEST_F(SysMetricsTest, ScrollMetricsByLook) {
    const int scroll[] = {SM_CXVSCROLL, SM_CYVSCROLL, SM_CXHSCROLL,
                          SM_CYHSCROLL, SM_CXHTHUMB,  SM_CYVTHUMB};
    for (int m : scroll) EXPECT_EQ(GetSystemMetrics(m), 17) << m;
    SetWindowsVersion(WinVersion::V3_95);
    for (int m : scroll) EXPECT_EQ(GetSystemMetrics(m), 16) << m;
}

TEST_F(SysMetricsTest, ScreenIsTheScreenSurface) {
    gdi::SetScreenSize(640, 480);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
    // The full-screen client height is derived: the screen height less one caption.
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 480 - GetSystemMetrics(SM_CYCAPTION));
    gdi::SetScreenSize(800, 600);
    // The metric follows the second size, so it is not kept from the first call.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
}

TEST_F(SysMetricsTest, PlausibleFramesAndNewLookOnlyMetrics) {
    for (WinVersion v : {WinVersion::V3_10, WinVersion::V3_95}) {
        SetWindowsVersion(v);
        EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
        EXPECT_EQ(GetSystemMetrics(SM_CYBORDER), 1);
        EXPECT_GT(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CXBORDER));
        EXPECT_GT(GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CXBORDER));
        EXPECT_GT(GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CXVSCROLL));
        EXPECT_GT(GetSystemMetrics(SM_CYMENU), 0);
        EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
        EXPECT_EQ(GetSystemMetrics(SM_CXCURSOR), 32);
        EXPECT_GT(GetSystemMetrics(SM_CXDOUBLECLK), 0);
        // Numbers out of range answer 0. That can also be a real value, as SM_CXEDGE shows for the
        // old look below.
        EXPECT_EQ(GetSystemMetrics(-1), 0);
        EXPECT_EQ(GetSystemMetrics(1000), 0);
    }
    SetWindowsVersion(WinVersion::V3_10);
    EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 0);
    SetWindowsVersion(WinVersion::V3_95);
    EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
}
