/*
 * Reads and changes the system colour table, then follows a change to the places that depend on
 * it: the change hooks, ColorToRGB and the shared brushes. The table is global, so the fixture
 * restores it around each test. Hooks are not part of that reset, so a test that adds one removes
 * it by its token.
 */
#include "SystemFixture.h"

using namespace win;

using SysColorsTest = SystemTest;

TEST_F(SysColorsTest, DefaultsAreTheWindows31Scheme) {
    const std::pair<int, COLORREF> cases[] = {
        {COLOR_SCROLLBAR, RGB(192, 192, 192)},
        {COLOR_BACKGROUND, RGB(192, 192, 192)},
        {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
        {COLOR_INACTIVECAPTION, RGB(255, 255, 255)},
        {COLOR_MENU, RGB(255, 255, 255)},
        {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWFRAME, RGB(0, 0, 0)},
        {COLOR_MENUTEXT, RGB(0, 0, 0)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
        {COLOR_ACTIVEBORDER, RGB(192, 192, 192)},
        {COLOR_INACTIVEBORDER, RGB(192, 192, 192)},
        {COLOR_APPWORKSPACE, RGB(255, 255, 255)},
        {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_BTNFACE, RGB(192, 192, 192)},
        {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {COLOR_INACTIVECAPTIONTEXT, RGB(0, 0, 0)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
    };
    for (auto [index, color] : cases) EXPECT_EQ(GetSysColor(index), color) << index;
    // An index outside 0 to 20 answers 0, which is also the value of black, so the result alone
    // does not reveal a bad index.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(21), 0u);
}

TEST_F(SysColorsTest, SetSysColorsRoundTripAndNotifiesOnce) {
    int calls = 0;
    COLORREF seen = 0;
    // The hook captures locals by reference, so it must be removed before they go out of scope.
    const int token = AddSysColorChangeHook([&] {
        ++calls;
        seen = GetSysColor(COLOR_BTNSHADOW); // every colour is in place by then
    });
    const int indexes[] = {COLOR_WINDOW, COLOR_BTNSHADOW};
    const COLORREF colors[] = {RGB(1, 2, 3), 0xFF405060}; // the high byte is dropped
    EXPECT_TRUE(SetSysColors(2, indexes, colors));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(1, 2, 3));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), 0x00405060u);
    // Two colours changed in one call give one notice, not one per colour.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 0x00405060u);

    RemoveSysColorChangeHook(token);
    // The hook is gone by now, so this change succeeds while the count stays at 1.
    const int one[] = {COLOR_WINDOW};
    const COLORREF white[] = {RGB(255, 255, 255)};
    EXPECT_TRUE(SetSysColors(1, one, white));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
}

TEST_F(SysColorsTest, BadCallChangesNothing) {
    int calls = 0;
    const int token = AddSysColorChangeHook([&] { ++calls; });
    // The valid index comes first on purpose of the check: if entries were written as they were
    // read, COLOR_WINDOW would already be changed when 21 is refused. The call must take the whole
    // list or nothing.
    const int indexes[] = {COLOR_WINDOW, 21};
    const COLORREF colors[] = {RGB(9, 9, 9), RGB(9, 9, 9)};
    EXPECT_FALSE(SetSysColors(2, indexes, colors));
    EXPECT_FALSE(SetSysColors(1, nullptr, colors));
    EXPECT_FALSE(SetSysColors(1, indexes, nullptr));
    EXPECT_FALSE(SetSysColors(-1, indexes, colors));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(calls, 0);
    RemoveSysColorChangeHook(token);
}

TEST_F(SysColorsTest, ColorToRGBResolvesSystemColoursAtTheirCurrentValue) {
    // A negative value names a system colour as -1 minus its index: -6 gives 5, COLOR_WINDOW, and
    // -16 gives 15, COLOR_BTNFACE. -22 gives 21, one past the last index, and so 0. Other values
    // are plain colours that lose their high byte, as 0x02123456 shows.
    const std::pair<int32_t, COLORREF> cases[] = {
        {-6, RGB(255, 255, 255)},  // clWindow
        {-7, RGB(0, 0, 0)},        // clWindowFrame
        {-16, RGB(192, 192, 192)}, // clBtnFace
        {-17, RGB(128, 128, 128)}, // clBtnShadow
        {-21, RGB(255, 255, 255)}, // clBtnHighlight
        {-1, RGB(192, 192, 192)},  // clScrollBar
        {-22, 0},                  // no such system colour
        {INT32_MIN, 0},
        {0x0000FF00, 0x0000FF00},
        {0x00FFFFFF, 0x00FFFFFF},
        {0x02123456, 0x00123456},
    };
    for (auto [color, rgb] : cases) EXPECT_EQ(ColorToRGB(color), rgb) << color;

    const int index[] = {COLOR_BTNFACE};
    const COLORREF teal[] = {RGB(0, 128, 128)};
    SetSysColors(1, index, teal);
    // The same -16 now gives the new colour, so the lookup happens at the call.
    EXPECT_EQ(ColorToRGB(-16), RGB(0, 128, 128));
}

TEST_F(SysColorsTest, SysColorBrushFollowsTheColour) {
    // Reads a brush's colour back through GetObject, which returns the number of bytes it filled
    // in.
    auto brushColor = [](HBRUSH b) {
        LOGBRUSH lb;
        EXPECT_EQ(GetObject(b, sizeof lb, &lb), int(sizeof lb));
        return lb.lbColor;
    };
    EXPECT_EQ(GetSysColorBrush(22), 0);
    const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(face, 0);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face); // one shared brush
    EXPECT_EQ(brushColor(face), RGB(192, 192, 192));

    const int index[] = {COLOR_BTNFACE};
    const COLORREF red[] = {RGB(255, 0, 0)};
    SetSysColors(1, index, red);
    // The brush is asked for again after the change, and this fresh answer is the one checked for
    // red.
    EXPECT_EQ(brushColor(GetSysColorBrush(COLOR_BTNFACE)), RGB(255, 0, 0));

    // A caller that deletes it anyway gets a live brush next time.
    DeleteObject(GetSysColorBrush(COLOR_BTNFACE));
    // GetObjectType looks at the handle itself, so a stale handle to the deleted brush would not
    // pass.
    EXPECT_EQ(GetObjectType(GetSysColorBrush(COLOR_BTNFACE)), OBJ_BRUSH);
}
