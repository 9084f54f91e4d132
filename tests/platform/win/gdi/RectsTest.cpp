#include "platform/win/gdi/Gdi.h"
#include <climits>
#include <gtest/gtest.h>

using namespace win;

// Extreme coordinates wrap in 32 bits (the sanitized build stops on signed overflow).
TEST(Rects, ArithmeticAtTheLimitsWraps) {
    RECT r{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    ASSERT_TRUE(InflateRect(&r, 1, 1));
    EXPECT_EQ(r.left, INT_MAX);
    EXPECT_EQ(r.right, INT_MIN);
    ASSERT_TRUE(OffsetRect(&r, 1, -1));
    EXPECT_EQ(r.left, INT_MIN);
    EXPECT_EQ(r.bottom, INT_MAX);
    EXPECT_FALSE(InflateRect(nullptr, 1, 1));
}

TEST(Rects, SubtractOnlyWhereTheResultIsARectangle) {
    RECT a{0, 0, 10, 10}, d;
    RECT top{0, 0, 10, 4}, middle{3, 3, 6, 6};
    ASSERT_TRUE(SubtractRect(&d, &a, &top));
    EXPECT_EQ(d, (RECT{0, 4, 10, 10}));
    ASSERT_TRUE(SubtractRect(&d, &a, &middle));
    EXPECT_EQ(d, a);  // a hole leaves the rectangle whole
    EXPECT_FALSE(SubtractRect(&d, &a, &a));
    EXPECT_EQ(d, (RECT{}));
}

// Drawing calls with coordinates at the 32-bit limits: no overflow, and a rectangle spanning
// the whole range still covers the whole surface.
TEST(Rects, DrawingAtTheLimits) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bm = CreateBitmap(8, 8, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT all{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    EXPECT_TRUE(FillRect(dc, &all, red));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 7, 7), RGB(255, 0, 0));
    EXPECT_TRUE(FrameRect(dc, &all, red));
    RECT text = all;
    EXPECT_GT(DrawText(dc, "Hello there", -1, &text, DT_WORDBREAK | DT_RIGHT), 0);
    text = all;
    EXPECT_GT(DrawText(dc, "Hello", -1, &text, DT_CALCRECT), 0);
    MoveToEx(dc, INT_MIN, INT_MIN, nullptr);
    EXPECT_FALSE(LineTo(dc, INT_MAX, INT_MAX));  // refused: beyond the coordinate range
    EXPECT_FALSE(Rectangle(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    SelectObject(dc, old);
    DeleteObject(red);
    DeleteObject(bm);
    DeleteDC(dc);
}
