/*
 * Checks region arithmetic on half-open rectangles by covered area and single points, so the tests
 * do not depend on how a region splits itself into rectangles.
 */
#include "platform/win/gdi/Region.h"
#include <gtest/gtest.h>

using win::RECT;
using win::gdi::Region;

// Pixels shared by two rectangles would count twice, so the expected sums also require that
// Rects() returns no overlaps.
static int Area(const Region& r) {
    int a = 0;
    for (const RECT& x : r.Rects()) a += (x.right - x.left) * (x.bottom - x.top);
    return a;
}

TEST(Region, SubtractLeavesFrameAroundHole) {
    Region r(RECT{0, 0, 10, 10});
    r.Subtract(RECT{2, 2, 8, 8});
    EXPECT_EQ(Area(r), 100 - 36);
    EXPECT_FALSE(r.Contains(5, 5));
    EXPECT_TRUE(r.Contains(1, 5));
    EXPECT_TRUE(r.Contains(9, 9));
    EXPECT_EQ(r.Bounds(), (RECT{0, 0, 10, 10}));
}

TEST(Region, UnionCountsOverlapOnce) {
    Region r(RECT{0, 0, 10, 10});
    r.Union(RECT{5, 5, 15, 15});
    EXPECT_EQ(Area(r), 100 + 100 - 25);
    r.Intersect(RECT{8, 8, 12, 12});
    EXPECT_EQ(Area(r), 16);
}

TEST(Region, EqualityIsByPixels) {
    Region a(RECT{0, 0, 10, 10});
    Region b(RECT{0, 0, 5, 10});
    b.Union(RECT{5, 0, 10, 10});
    EXPECT_TRUE(a == b);
    b.Xor(Region(RECT{0, 0, 1, 1}));
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(b.Contains(0, 0));
}
