// The oracle comparison itself: a reference that differs from the player's output in each way
// the comparison looks at (a pixel, a size, a missing and an extra picture, a printed line) is
// reported, and the known-failing list's two outcomes have their exit statuses.
#include "platform/win/image/Png.h"
#include "tests/RunProgram.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const fs::path kCases = fs::path(PLX_SHARED_DIR) / "gdi-oracle" / "cases";
const fs::path kExpected = fs::path(PLX_SHARED_DIR) / "gdi-oracle" / "expected";
const fs::path kWork = fs::path(PLX_BUILD_DIR) / "test-out" / "oracle-compare";

using Result = ProgramRun;

// Each test works in its own folder (ctest runs them side by side).
fs::path Work() {
    return kWork / ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

Result Compare(const fs::path& expected, const std::string& extra = "") {
    std::string command = std::string(PLX_ORACLE_COMPARE_EXE) + " " + PLX_GDISCRIPT_EXE + " " +
                          (kCases / "surface-init.gdi").string() + " " + expected.string() + " " +
                          (Work() / "out").string() + " " + extra;
    return RunProgram(command);
}

// A copy of the reference of surface-init to spoil.
fs::path CopyOfReference() {
    fs::path dir = Work() / "expected";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(kExpected / "surface-init"))
        fs::copy_file(e.path(), dir / e.path().filename());
    return dir;
}

} // namespace

TEST(OracleCompare, TheUnspoiledReferenceMatches) {
    Result r = Compare(kExpected / "surface-init");
    EXPECT_EQ(r.status, 0) << r.out;
    // On the known-failing list, a match asks for the case to be taken off it.
    Result k = Compare(kExpected / "surface-init", "--known-failing");
    EXPECT_EQ(k.status, 1);
    EXPECT_NE(k.out.find("passes now"), std::string::npos) << k.out;
}

TEST(OracleCompare, ReportsEachKindOfDifference) {
    fs::path dir = CopyOfReference();
    // One pixel changed in c-defaults (a fresh colour surface: (0, 0) is black).
    win::gdi::Surface s = win::image::ReadPng((dir / "c-defaults.png").string());
    s.Row(0)[1] ^= 0x000100;
    win::image::WritePng(s, (dir / "c-defaults.png").string());
    // m-new at a different size; c-new missing from our side (renamed); line 2 changed.
    win::image::WritePng(win::gdi::Surface(3, 2, true), (dir / "m-new.png").string());
    fs::rename(dir / "c-new.png", dir / "c-newer.png");
    std::ofstream(dir / "stdout.txt") << "bitmapinfo 64 48 256 1 32\ngetpixel 0 0 #000001\n";

    Result r = Compare(dir);
    EXPECT_EQ(r.status, 1);
    for (const char* want :
         {"c-defaults.png: pixel (1, 0) expected #", "c-defaults.png: 1 of 3072",
          "m-new.png: size 40 x 24, expected 3 x 2", "missing picture c-newer.png",
          "extra picture c-new.png", "stdout line 2:", "expected: getpixel 0 0 #000001",
          "got:      getpixel 0 0 #000000"})
        EXPECT_NE(r.out.find(want), std::string::npos) << want << "\n" << r.out;

    Result k = Compare(dir, "--known-failing");
    EXPECT_EQ(k.status, 77); // skipped, by name
    EXPECT_NE(k.out.find("KNOWN FAILING oracle case surface-init"), std::string::npos) << k.out;
}

TEST(OracleCompare, FewerPrintedLinesThanTheReferenceIsADifference) {
    fs::path dir = CopyOfReference();
    std::ifstream in(kExpected / "surface-init" / "stdout.txt");
    std::string all((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(dir / "stdout.txt") << all << "getpixel 1 1 #000000\n";
    Result r = Compare(dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("stdout line 9:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("got:      (no line)"), std::string::npos) << r.out;
}
