// The gallery program: it writes its sheet and its form pictures where --out says and tells
// where; a headless script drives its live windows; the forms come from their form files.
// Every run reads DBDEMOS from a sample database of its own, made afresh, through an alias
// file, so that edits made through the gallery reach neither the build's database nor a
// later test.
#include "platform/win/image/Png.h"
#include "tests/RunProgram.h"
#include "tools/mkdemodb/DemoDb.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Result = ProgramRun;

// The alias file naming a fresh sample database, made once per test process (ctest may run
// the tests of this program side by side, each in a process of its own).
const std::string& AliasFile() {
    static const std::string file = [] {
        fs::path dir = fs::path(PLX_BUILD_DIR) / "test-out" / "gallery" /
                       ("demodb-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "db");
        demodb::MakeDemoDatabase((dir / "db").string());
        std::ofstream(dir / "aliases.txt") << "DBDEMOS = db\n";
        return (dir / "aliases.txt").string();
    }();
    return file;
}

Result RunGallery(const std::string& args) {
    std::string command = "PLX_ALIASES=" + AliasFile() + " " + std::string(PLX_GALLERY_EXE) + " " +
                          args + " 2>/dev/null";
    return RunProgram(command);
}

fs::path OutDir(const std::string& name) {
    fs::path dir = fs::path(PLX_BUILD_DIR) / "test-out" / "gallery" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct Probe {
    int x, y;
    uint32_t rgb;
};

void ExpectPixels(const win::gdi::Surface& s, std::initializer_list<Probe> probes,
                  const std::string& what) {
    for (Probe p : probes) {
        ASSERT_LT(p.x, s.width) << what;
        ASSERT_LT(p.y, s.height) << what;
        EXPECT_EQ(s.Row(p.y)[p.x], p.rgb) << what << " at " << p.x << ", " << p.y;
    }
}

constexpr uint32_t kHighlight = 0xFFFFFF, kShadow = 0x808080, kFace = 0xC0C0C0;
constexpr uint32_t kFirst = 0xFFE0A0, kSecond = 0xB0D0FF, kWindow = 0xFFFFFF;

} // namespace

TEST(Gallery, WritesTheSheetWhereAskedAndSaysWhere) {
    fs::path dir = OutDir("sheet");
    fs::path sheet = dir / "sheet.png";
    Result r = RunGallery("--headless --out " + sheet.string());
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), "gallery: wrote " + sheet.string() + "\n");

    win::gdi::Surface s = win::image::ReadPng(sheet.string());
    EXPECT_EQ(s.width, 800);
    // The mono pattern (a cross of 0 bits in columns and rows 3 and 4) fills from (540, 116)
    // with text colour (0, 100, 0) and background colour (255, 230, 180), brush origin (0, 0).
    ExpectPixels(
        s, {{540, 117, 0x006400}, {541, 116, 0x006400}, {541, 117, 0xFFE6B4}, {546, 118, 0xFFE6B4}},
        "pattern");
}

TEST(Gallery, RefusesUnknownArgumentsAndBadScripts) {
    EXPECT_EQ(RunGallery("--bogus").status, 2);
    EXPECT_EQ(RunGallery("--out").status, 2);
    EXPECT_EQ(RunGallery("--winver 2.0").status, 2);
    fs::path dir = OutDir("bad-script");
    std::ofstream(dir / "bad.txt") << "click 10\n";
    EXPECT_EQ(RunGallery("--headless --script " + (dir / "bad.txt").string() + " --out " +
                         (dir / "s.png").string())
                  .status,
              2);
}

// The forms read from panels.dfm and controls.dfm, as client-area pictures in both looks.
// The panels form: TopPanel (8, 8, 224 x 60) raised outside, 2 pixels of border, lowered
// inside; BottomPanel (8, 76, 224 x 64) lowered, holding InnerPanel (12, 12, 200 x 40) raised
// with its caption centred.
TEST(Gallery, RendersTheFormsFromTheirFilesInBothLooks) {
    fs::path dir = OutDir("forms");
    Result r = RunGallery("--headless --out " + (dir / "g.png").string());
    ASSERT_EQ(r.status, 0);
    for (const char* look : {"3.10", "3.95"}) {
        fs::path panels = dir / ("g-panels-" + std::string(look) + ".png");
        fs::path controls = dir / ("g-controls-" + std::string(look) + ".png");
        EXPECT_NE(r.out.find("gallery: wrote " + panels.string() + "\n"), std::string::npos);
        win::gdi::Surface p = win::image::ReadPng(panels.string());
        EXPECT_EQ(p.width, 240);
        EXPECT_EQ(p.height, 148);
        ExpectPixels(p,
                     {// TopPanel: outer bevel light above, dark below; the border band; the
                      // inner lowered bevel dark above, light below.
                      {8, 8, kHighlight},
                      {100, 8, kHighlight},
                      {100, 67, kShadow},
                      {231, 30, kShadow},
                      {100, 9, kFace},
                      {100, 10, kFace},
                      {100, 11, kShadow},
                      {100, 64, kHighlight},
                      // BottomPanel lowered, InnerPanel raised inside it.
                      {100, 76, kShadow},
                      {100, 139, kHighlight},
                      {100, 88, kHighlight},
                      {100, 127, kShadow},
                      {20, 100, kHighlight},
                      {219, 100, kShadow},
                      // The form's own colour between the panels.
                      {100, 72, kFace}},
                     panels.string());
        // InnerPanel's caption stands in the middle of its 200 pixels (x 20 to 219).
        int left = p.width, right = -1;
        for (int y = 89; y < 127; ++y)
            for (int x = 21; x < 219; ++x)
                if (p.Row(y)[x] == 0x000000) left = std::min(left, x), right = std::max(right, x);
        ASSERT_LT(left, right) << panels;
        EXPECT_NEAR((left + right) / 2.0, 119.5, 1.5) << panels;

        win::gdi::Surface c = win::image::ReadPng(controls.string());
        EXPECT_EQ(c.width, 516);
        EXPECT_EQ(c.height, 316);
        // TitlePanel (8, 8, 500 x 30) raised on the first page.
        ExpectPixels(c, {{100, 8, kHighlight}, {100, 37, kShadow}, {100, 20, kFace}},
                     controls.string());
    }
}

// The live test window at (8, 8), 250 x 160, in the old look: a 4-pixel frame and a 19-pixel
// caption band put its client at (12, 31); the 17-pixel scroll bar leaves 225 x 133 to the
// client. The children are at client (10, 10, 110 x 70) and (70, 45, 130 x 70), the second on
// top. A click on the first raises it over the overlap; a click on the scroll bar's lower arrow
// moves both children up by 10 pixels. The controls form at (268, 8) has its client at
// (272, 31); a click on its "Frames" tab shows the second page, where a lowered box bevel at
// (8, 8) replaces the title panel's raised top row.
TEST(Gallery, ScriptDrivesTheLiveWindows) {
    fs::path dir = OutDir("live");
    std::string before = (dir / "before.png").string(), raised = (dir / "raised.png").string(),
                scrolled = (dir / "scrolled.png").string(), frames = (dir / "frames.png").string(),
                sheet = (dir / "viewer.png").string();
    std::ofstream(dir / "script.txt") << "shot " << before << "\n"
                                      << "click 42 61\n"
                                      << "shot " << raised << "\n"
                                      << "click 245 155\n"
                                      << "shot " << scrolled << "\n"
                                      << "click 355 332\n"
                                      << "shot " << frames << "\n"
                                      << "click 779 562\n"
                                      << "shot " << sheet << "\n"
                                      << "quit\n";
    Result r = RunGallery("--headless --winver 3.10 --script " + (dir / "script.txt").string() +
                          " --out " + (dir / "sheet.png").string());
    ASSERT_EQ(r.status, 0);
    constexpr Probe kOverlap{110, 104, 0}, kSecondLow{180, 140, 0}, kBoxTop{300, 39, 0};
    auto at = [](Probe p, uint32_t rgb) { return Probe{p.x, p.y, rgb}; };
    ExpectPixels(win::image::ReadPng(before),
                 {at(kOverlap, kSecond), at(kSecondLow, kSecond), at(kBoxTop, kHighlight)},
                 "before");
    ExpectPixels(win::image::ReadPng(raised), {at(kOverlap, kFirst), at(kSecondLow, kSecond)},
                 "after raising the first child");
    // Ten pixels up, the overlap (still the first child on top) ends above the old probe,
    // which the second child now holds alone.
    ExpectPixels(
        win::image::ReadPng(scrolled),
        {{kOverlap.x, kOverlap.y - 10, kFirst}, at(kOverlap, kSecond), at(kSecondLow, kWindow)},
        "after scrolling down a line");
    ExpectPixels(win::image::ReadPng(frames), {at(kBoxTop, kShadow)}, "the Frames page");
    // The sheet window at (8, 360), 784 x 232: client at (12, 383), 759 x 188 between its
    // bars. The rule under the sheet's first title (sheet row 29, white above it at x = 700)
    // moves up by a line of 20 pixels when the lower arrow of the vertical bar is clicked.
    constexpr Probe kRule{712, 412, 0}, kAboveRule{712, 392, 0};
    ExpectPixels(win::image::ReadPng(before), {at(kRule, 0x000000), at(kAboveRule, kWindow)},
                 "the sheet");
    ExpectPixels(win::image::ReadPng(sheet), {at(kAboveRule, 0x000000)}, "the sheet a line down");
}

// The keyboard in the controls form (client at (272, 31) in the old look): a click into
// NameEdit, two Tabs (past NotesMemo) reach ColourCombo (client (8, 176), 202 x 22), and F4
// drops its list of four items below it over the empty page; Escape takes the list away.
TEST(Gallery, KeysOpenAndCloseAComboBoxList) {
    fs::path dir = OutDir("keys");
    std::string open = (dir / "open.png").string(), closed = (dir / "closed.png").string();
    std::ofstream(dir / "script.txt") << "click 400 88\nkey Tab\nkey Tab\nkey F4\n"
                                      << "shot " << open << "\nkey Escape\n"
                                      << "shot " << closed << "\nquit\n";
    Result r = RunGallery("--headless --winver 3.10 --script " + (dir / "script.txt").string() +
                          " --out " + (dir / "sheet.png").string());
    ASSERT_EQ(r.status, 0);
    // Client (128, 251): below SizeCombo (which ends at 228), inside the list's 4 rows.
    ExpectPixels(win::image::ReadPng(open), {{400, 282, kWindow}}, "list open");
    ExpectPixels(win::image::ReadPng(closed), {{400, 282, kFace}}, "list closed");
}

// The grid form at (800, 8) in the old look has its client at (804, 31); the grid's single
// border puts its cells at (805, 32). The title row is 19 pixels with its line below (y 51),
// each data row 19 plus its line, so data row k spans y 52 + 20k to 70 + 20k. The indicator
// column is x 805 to 815 (line at 816); the current record's triangle stands on x 809 at the
// row's middle, and the current cell (CustNo, from x 817) is filled in the highlight colour.
// A click on the second data row's CustNo (another row than the current one, so no editor
// opens) gives the grid the focus and makes it current; Down moves to the third.
TEST(Gallery, DownMovesTheGridsCurrentRow) {
    fs::path dir = OutDir("grid");
    std::string before = (dir / "before.png").string(), after = (dir / "after.png").string();
    std::ofstream(dir / "script.txt") << "click 830 81\nshot " << before << "\nkey Down\n"
                                      << "shot " << after << "\nquit\n";
    Result r = RunGallery("--headless --winver 3.10 --script " + (dir / "script.txt").string() +
                          " --out " + (dir / "sheet.png").string());
    ASSERT_EQ(r.status, 0);
    constexpr uint32_t kBlack = 0x000000, kSelected = 0x000080;
    constexpr Probe kFirstMark{809, 81, 0}, kSecondMark{809, 101, 0};
    constexpr Probe kFirstCell{820, 75, 0}, kSecondCell{820, 95, 0};
    auto at = [](Probe p, uint32_t rgb) { return Probe{p.x, p.y, rgb}; };
    ExpectPixels(win::image::ReadPng(before),
                 {at(kFirstMark, kBlack), at(kSecondMark, kFace), at(kFirstCell, kSelected),
                  at(kSecondCell, kWindow)},
                 "on the second record");
    ExpectPixels(win::image::ReadPng(after),
                 {at(kFirstMark, kFace), at(kSecondMark, kBlack), at(kFirstCell, kWindow),
                  at(kSecondCell, kSelected)},
                 "a record down");
}

// The grid form's pictures in both looks: its client (384 x 240) filled by the grid, whose
// title row (from y 1 inside the border) is in the fixed colour and the first data row's
// indicator cell holds the triangle.
TEST(Gallery, WritesTheGridFormsPictures) {
    fs::path dir = OutDir("grid-pictures");
    Result r = RunGallery("--headless --out " + (dir / "g.png").string());
    ASSERT_EQ(r.status, 0);
    for (const char* look : {"3.10", "3.95"}) {
        fs::path grid = dir / ("g-grid-" + std::string(look) + ".png");
        EXPECT_NE(r.out.find("gallery: wrote " + grid.string() + "\n"), std::string::npos);
        win::gdi::Surface g = win::image::ReadPng(grid.string());
        EXPECT_EQ(g.width, 384);
        EXPECT_EQ(g.height, 240);
        ExpectPixels(g, {{0, 100, 0x000000}, {5, 10, kFace}, {5, 30, 0x000000}}, grid.string());
    }
}

// The grid's pop-up menu (forms/grid.dfm): a right click at (900, 101) opens its list there,
// a one-pixel black frame round the white menu colour. Down twice marks "Last customer" and
// Enter chooses it: the table goes to its last record, which the grid shows on its last full
// row. Between the title row and the horizontal bar (17 pixels) the 238 pixels inside the
// border hold 10 data rows, so that is row 9, whose middle is at y 241.
TEST(Gallery, TheGridsPopupMenuGoesToTheLastCustomer) {
    fs::path dir = OutDir("grid-menu");
    std::string open = (dir / "open.png").string(), last = (dir / "last.png").string();
    std::ofstream(dir / "script.txt")
        << "click 830 81\nrclick 900 101\nshot " << open << "\n"
        << "key Down\nkey Down\nkey Return\nshot " << last << "\nquit\n";
    Result r = RunGallery("--headless --winver 3.10 --script " + (dir / "script.txt").string() +
                          " --out " + (dir / "sheet.png").string());
    ASSERT_EQ(r.status, 0);
    ExpectPixels(win::image::ReadPng(open),
                 {{900, 101, 0x000000}, {901, 102, kWindow}, {905, 103, kWindow}}, "the menu open");
    ExpectPixels(win::image::ReadPng(last),
                 {{809, 241, 0x000000}, {809, 81, kFace}, {1130, 103, kWindow}}, "the last row");
}

// The multi-record grid's form (forms/plx.dfm): the grid at client (8, 8) over CUSTOMER with a
// single border, its cells from (9, 9). The record panel is 48 pixels tall, lowered outside,
// with two labels, two data edits, a lowered frame bevel at (178, 2) and a group box holding a
// data text inside; the grid asks for 202 pixels and snaps
// to 2 + 4 x 48, and its width is fitted to the "0" of the system font (8 pixels): 349 pixels
// of client give a record of 43 x 8 + 4 = 348, from x 9 to 356. Record row k spans y 9 + 48k
// to 56 + 48k. The live panel stands over the current row in its own face; the others are
// images of it over the record background (RGB 255, 255, 192).
namespace {

constexpr uint32_t kRecordBack = 0xFFFFC0;
constexpr int kRecordHeight = 48;

// The probes of record row k at the cells' origin (x0, y0): the outer bevel's shadow at the
// top and left, its highlight at the bottom and right, the frame bevel's two edges, and the
// face (live) or the record background (image) inside.
std::vector<Probe> RecordProbes(int x0, int y0, int k, bool live) {
    int top = y0 + kRecordHeight * k, bottom = top + kRecordHeight - 1, mid = top + 24;
    return {{x0 + 3, top, kShadow},
            {x0, mid, kShadow},
            {x0 + 3, bottom, kHighlight},
            {x0 + 347, mid, kHighlight},
            {x0 + 178, top + 20, kShadow},
            {x0 + 179, top + 20, kHighlight},
            {x0 + 3, mid, live ? kFace : kRecordBack},
            {x0 + 343, mid, live ? kFace : kRecordBack}};
}

void ExpectRecords(const win::gdi::Surface& s, int x0, int y0, int current,
                   const std::string& what) {
    for (int k = 0; k < 4; ++k)
        for (Probe p : RecordProbes(x0, y0, k, k == current))
            ASSERT_NO_FATAL_FAILURE(ExpectPixels(s, {p}, what + ", row " + std::to_string(k)));
}

} // namespace

TEST(Gallery, WritesTheMultiRecordGridsPictures) {
    fs::path dir = OutDir("plx-pictures");
    Result r = RunGallery("--headless --out " + (dir / "g.png").string());
    ASSERT_EQ(r.status, 0);
    for (const char* look : {"3.10", "3.95"}) {
        fs::path plx = dir / ("g-plx-" + std::string(look) + ".png");
        EXPECT_NE(r.out.find("gallery: wrote " + plx.string() + "\n"), std::string::npos);
        win::gdi::Surface s = win::image::ReadPng(plx.string());
        EXPECT_EQ(s.width, 383);
        EXPECT_EQ(s.height, 210);
        // The first record is current: the live panel on row 0, images below.
        ExpectRecords(s, 9, 9, 0, plx.string());
        // The snapped height: the grid's border closes at y 8 + 193, the form below it.
        ExpectPixels(s, {{100, 8, 0x000000}, {100, 201, 0x000000}, {100, 202, kFace}},
                     plx.string());
    }
}

// Live, in the old look: the form at (800, 290) has its client at (804, 313), so the cells
// start at (813, 322). A click on the image of row 1 makes that record current and moves the
// live panel there; Down moves it one row further.
TEST(Gallery, DownMovesTheLiveRecordPanel) {
    fs::path dir = OutDir("plx-live");
    std::string before = (dir / "before.png").string(), after = (dir / "after.png").string();
    std::ofstream(dir / "script.txt") << "click 817 394\nshot " << before << "\nkey Down\n"
                                      << "shot " << after << "\nquit\n";
    Result r = RunGallery("--headless --winver 3.10 --script " + (dir / "script.txt").string() +
                          " --out " + (dir / "sheet.png").string());
    ASSERT_EQ(r.status, 0);
    ExpectRecords(win::image::ReadPng(before), 813, 322, 1, "after the click");
    ExpectRecords(win::image::ReadPng(after), 813, 322, 2, "a record down");
}

// The data-aware controls' form (forms/dbctrls.dfm) live in the old look: the form at
// (1200, 8) has its client at (1204, 31); ORDERS' navigator stands at (8, 20) in the group box
// at (8, 8), ten buttons of 28 x 25 from screen (1220, 59). Each glyph is 7 x 7 in the middle of
// its button's face; the Last button's (x 84 to 112) has its top-left pixel at (94, 9), a pixel
// of the glyph at (95, 9): black while the button applies, the shadow grey once a click on it
// has brought ORDERS to its last record. Both looks are written as pictures of the form.
TEST(Gallery, DataAwareControlsFormIsLiveAndPictured) {
    fs::path dir = OutDir("dbctrls");
    std::string before = (dir / "before.png").string(), after = (dir / "after.png").string();
    std::ofstream(dir / "script.txt") << "shot " << before << "\nclick 1318 71\nshot " << after
                                      << "\nquit\n";
    Result r = RunGallery("--headless --winver 3.10 --script " + (dir / "script.txt").string() +
                          " --out " + (dir / "sheet.png").string());
    ASSERT_EQ(r.status, 0);
    ExpectPixels(win::image::ReadPng(before), {{1315, 68, 0x000000}, {1314, 68, kFace}},
                 "the Last button before");
    ExpectPixels(win::image::ReadPng(after), {{1315, 68, kShadow}}, "the Last button after");
    for (const char* look : {"3.10", "3.95"}) {
        fs::path png = dir / ("sheet-dbctrls-" + std::string(look) + ".png");
        EXPECT_NE(r.out.find("gallery: wrote " + png.string() + "\n"), std::string::npos);
        win::gdi::Surface s = win::image::ReadPng(png.string());
        EXPECT_EQ(s.width, 620);
        EXPECT_EQ(s.height, 414);
    }
}

// The packs' form (forms/packs.dfm) at (1836, 8): one of each pack control over the sample
// tables, written as a picture of its client area in both looks. Its client starts at
// (1840, 31); the grid pack's lookup combo at (8, 32) in the group box at (8, 8) stands at
// screen (1856, 71): a click on its button (the combo's right 17 pixels) opens the list.
TEST(Gallery, PacksFormIsLiveAndPictured) {
    fs::path dir = OutDir("packs");
    std::string open = (dir / "open.png").string();
    std::ofstream(dir / "script.txt") << "click 1998 79\nshot " << open << "\nquit\n";
    Result r = RunGallery("--headless --winver 3.10 --script " + (dir / "script.txt").string() +
                          " --out " + (dir / "sheet.png").string());
    ASSERT_EQ(r.status, 0);
    for (const char* look : {"3.10", "3.95"}) {
        fs::path png = dir / ("sheet-packs-" + std::string(look) + ".png");
        EXPECT_NE(r.out.find("gallery: wrote " + png.string() + "\n"), std::string::npos);
        win::gdi::Surface s = win::image::ReadPng(png.string());
        EXPECT_EQ(s.width, 516);
        EXPECT_EQ(s.height, 150);
    }
    // The open list, a child of the form from the combo's bottom (screen y 96), covers the
    // group box's face below the second combo (y 145 to 172).
    win::gdi::Surface s = win::image::ReadPng(open);
    EXPECT_EQ(s.Row(160)[1900] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(s.Row(160)[1846] & 0xFFFFFF, 0xC0C0C0u); // left of the list: the group box
}
