// The gallery program: it writes its sheet where --out says and tells where; the sheet shows
// the monochrome pattern fill in the DC's text and background colours.
#include "platform/win/image/Png.h"
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct Result {
    int status;
    std::string out;
};

Result RunGallery(const std::string& args) {
    std::string command = std::string(PLX_GALLERY_EXE) + " " + args + " 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return {-1, {}};
    std::string out;
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

} // namespace

TEST(Gallery, WritesTheSheetWhereAskedAndSaysWhere) {
    fs::path dir = fs::path(PLX_BUILD_DIR) / "test-out" / "gallery";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path sheet = dir / "sheet.png";
    Result r = RunGallery("--out " + sheet.string());
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "gallery: wrote " + sheet.string() + "\n");

    win::gdi::Surface s = win::image::ReadPng(sheet.string());
    EXPECT_EQ(s.width, 800);
    // The mono pattern (a cross of 0 bits in columns and rows 3 and 4) fills from (540, 116)
    // with text colour (0, 100, 0) and background colour (255, 230, 180), brush origin (0, 0).
    struct Probe {
        int x, y;
        uint32_t rgb;
    };
    for (Probe p : {Probe{540, 117, 0x006400}, Probe{541, 116, 0x006400}, Probe{541, 117, 0xFFE6B4},
                    Probe{546, 118, 0xFFE6B4}}) {
        ASSERT_LT(p.y, s.height);
        EXPECT_EQ(s.Row(p.y)[p.x], p.rgb) << p.x << ", " << p.y;
    }
}

TEST(Gallery, RefusesUnknownArguments) {
    EXPECT_EQ(RunGallery("--bogus").status, 2);
    EXPECT_EQ(RunGallery("--out").status, 2);
}
