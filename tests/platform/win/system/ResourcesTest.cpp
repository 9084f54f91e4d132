/*
 * Loads strings and bitmaps by module handle and id, checking what is found and the zero that
 * answers an unknown id or module. The program's own resources are reached through the handle
 * RegisterModule returns, so that call comes first.
 */
#include "SystemFixture.h"
#include <cstring>

using namespace win;

using ResourcesTest = SystemTest;

TEST_F(ResourcesTest, LoadStringCopiesAndCuts) {
    const HINSTANCE program = RegisterModule("PLXTESTA");
    char buf[64];
    EXPECT_EQ(LoadString(program, 62029, buf, sizeof buf), 14);
    EXPECT_STREQ(buf, "Delete record?");

    std::memset(buf, 'x', sizeof buf);
    // A size of 7 allows writes to buf[0] through buf[6], the last one being the NUL, so buf[7]
    // must keep its fill.
    EXPECT_EQ(LoadString(program, 62029, buf, 7), 6); // room for six and the NUL
    EXPECT_STREQ(buf, "Delete");
    EXPECT_EQ(buf[7], 'x');

    EXPECT_EQ(LoadString(program, 62029, buf, 1), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(LoadString(program, 62029, buf, 0), 0);
    EXPECT_EQ(LoadString(program, 62029, nullptr, 10), 0);
    EXPECT_EQ(LoadString(program, 1, buf, sizeof buf), 0);
    EXPECT_EQ(LoadString(program, 62028, buf, sizeof buf), 0);
}

TEST_F(ResourcesTest, UnknownBitmapsAreZero) {
    for (UINT id : {0u, 1u, 32760u, 32733u, 26567u}) EXPECT_EQ(LoadBitmap(0, id), 0) << id;
    SetCtl3dLoaded(true);
    const HINSTANCE ctl3d = GetModuleHandle("ctl3dv2.dll");
    EXPECT_EQ(LoadBitmap(ctl3d, OBM_CHECKBOXES), 0);
    EXPECT_EQ(LoadBitmap(ctl3d, 26568), 0);
    EXPECT_EQ(LoadBitmap(0x7777, 26567), 0);
}

TEST_F(ResourcesTest, ProgramBitmapResource) {
    const HINSTANCE program = RegisterModule("PLXTESTA");
    // The bitmap comes from this callback, and Loaded deletes what LoadBitmap hands out.
    RegisterBitmapResource(program, 100, [] { return CreateBitmap(3, 2, 1, 1, nullptr); });
    Loaded b(LoadBitmap(program, 100));
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(LoadBitmap(program, 101), 0);
}
