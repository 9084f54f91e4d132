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
