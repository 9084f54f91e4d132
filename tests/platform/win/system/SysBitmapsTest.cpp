// The system bitmaps read at the glyph origins the check-box and radio painters use, and the
// scroll and combo arrows, in both looks. Expected cells come from the painters' origin tables.
#include "SystemFixture.h"
#include <algorithm>
#include <map>
#include <set>
#include <vector>

using namespace win;

namespace {

enum State { Unchecked, Checked, Grey };

struct Origin {
    int look;
    State state;
    POINT disabled, enabled;
};

// The painters' CheckGlyphOrigins and RadioGlyphOrigins (radio: Unchecked / Checked).
const Origin kCheckOrigins[] = {
    {0, Unchecked, {0, 0}, {0, 0}},  {0, Checked, {14, 0}, {14, 0}},  {0, Grey, {14, 26}, {14, 26}},
    {1, Unchecked, {28, 0}, {0, 0}}, {1, Checked, {56, 0}, {14, 0}},  {1, Grey, {56, 26}, {14, 26}},
    {2, Unchecked, {26, 0}, {0, 0}}, {2, Checked, {39, 26}, {13, 0}}, {2, Grey, {39, 26}, {26, 26}},
};
const Origin kRadioOrigins[] = {
    {0, Unchecked, {0, 13}, {0, 13}},  {0, Checked, {14, 13}, {14, 13}},
    {1, Unchecked, {28, 13}, {0, 13}}, {1, Checked, {56, 13}, {14, 13}},
    {2, Unchecked, {26, 13}, {0, 13}}, {2, Checked, {0, 26}, {13, 13}},
};

// The colours a glyph bitmap is read in: the interior of an enabled glyph (window), of a
// disabled one (face), the dark frame and the area around a round glyph.
struct Colors {
    COLORREF window, face, dark, background;
};
const Colors kSystemOld = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(0, 0, 0),
                           RGB(255, 255, 255)};
const Colors kSystemNew = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(0, 0, 0),
                           RGB(192, 192, 192)};
// The ctl3d picture's design colours: window, frame, text, face.
const COLORREF kDesignWindow = RGB(255, 255, 0), kDesignFrame = RGB(0, 255, 0),
               kDesignText = RGB(0, 0, 0), kDesignFace = RGB(192, 192, 192);
const Colors kCtl3d = {kDesignWindow, kDesignFace, kDesignFrame, kDesignFace};

// What a 13 x 13 cell shows, read from its pixels.
struct Glyph {
    bool box = false;      // all four corners drawn
    bool round = false;    // corners left as background, the edge midpoints drawn
    COLORREF interior = 0; // at (7, 3), clear of every mark
    bool halftone = false; // (6, 3) differs from (7, 3): a grey fill
    bool mark = false;     // the centre differs from the interior: check mark or dot
    bool anyDark = false;  // a pixel in the dark frame colour
};

Glyph Read(const Loaded& b, POINT o, const Colors& c) {
    auto at = [&](int x, int y) { return b.At(o.x + x, o.y + y); };
    Glyph g;
    const POINT corners[] = {{0, 0}, {12, 0}, {0, 12}, {12, 12}};
    const POINT mids[] = {{6, 0}, {0, 6}, {12, 6}, {6, 12}};
    g.box = std::all_of(std::begin(corners), std::end(corners),
                        [&](POINT p) { return at(p.x, p.y) != c.background; });
    g.round = std::all_of(std::begin(corners), std::end(corners),
                          [&](POINT p) { return at(p.x, p.y) == c.background; }) &&
              std::all_of(std::begin(mids), std::end(mids),
                          [&](POINT p) { return at(p.x, p.y) != c.background; });
    g.interior = at(7, 3);
    g.halftone = at(6, 3) != g.interior;
    g.mark = at(6, 6) != g.interior;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) g.anyDark = g.anyDark || at(x, y) == c.dark;
    return g;
}

std::string Where(const char* table, const Origin& o, bool enabled) {
    return std::string(table) + " look " + std::to_string(o.look) + " state " +
           std::to_string(o.state) + (enabled ? " enabled" : " disabled");
}

// Checks every origin of both tables that a bitmap serves (the looks given) against the state
// it must show. Look 0 shows its enabled glyphs also for a disabled control.
void CheckGlyphs(const Loaded& b, std::set<int> looks, const Colors& c, bool greyedFrame) {
    ASSERT_NE(b.Handle(), 0);
    for (bool radio : {false, true}) {
        const auto& table =
            radio ? std::vector<Origin>(std::begin(kRadioOrigins), std::end(kRadioOrigins))
                  : std::vector<Origin>(std::begin(kCheckOrigins), std::end(kCheckOrigins));
        for (const Origin& o : table) {
            if (!looks.count(o.look)) continue;
            for (bool enabled : {true, false}) {
                const POINT p = enabled ? o.enabled : o.disabled;
                SCOPED_TRACE(Where(radio ? "radio" : "check", o, enabled));
                ASSERT_LE(p.x + 13, b.Width());
                ASSERT_LE(p.y + 13, b.Height());
                const Glyph g = Read(b, p, c);
                EXPECT_TRUE(radio ? g.round : g.box);
                EXPECT_FALSE(radio ? g.box : g.round);
                const bool greyed = !enabled && o.look != 0;
                if (!greyed) {
                    EXPECT_EQ(g.interior, c.window);
                    EXPECT_EQ(g.mark, o.state == Checked);
                    EXPECT_EQ(g.halftone, o.state == Grey);
                    continue;
                }
                EXPECT_EQ(g.interior, c.face); // greyed
                if (o.state != Grey) {
                    EXPECT_EQ(g.mark, o.state == Checked);
                }
                if (greyedFrame) {
                    EXPECT_FALSE(g.anyDark);
                }
            }
        }
    }
}

} // namespace

using SysBitmapsTest = SystemTest;

TEST_F(SysBitmapsTest, OldLookCheckBoxesServeLooksZeroAndOne) {
    Loaded b(LoadBitmap(0, OBM_CHECKBOXES));
    CheckGlyphs(b, {0, 1}, kSystemOld, true);
}

TEST_F(SysBitmapsTest, NewLookCheckBoxesServeLookTwo) {
    SetWindowsVersion(WinVersion::V3_95);
    Loaded b(LoadBitmap(0, OBM_CHECKBOXES));
    CheckGlyphs(b, {2}, kSystemNew, false);
}

TEST_F(SysBitmapsTest, Ctl3dCheckBoxesOnlyWhileLoadedAndOnlyInDesignColours) {
    EXPECT_EQ(LoadBitmap(GetModuleHandle("ctl3dv2.dll"), 26567), 0);
    SetCtl3dLoaded(true);
    // Drawn in design colours whatever the system colours are.
    const int index[] = {COLOR_WINDOW};
    const COLORREF red[] = {RGB(255, 0, 0)};
    SetSysColors(1, index, red);
    Loaded b(LoadBitmap(GetModuleHandle("ctl3dv2.dll"), 26567));
    ASSERT_NE(b.Handle(), 0);
    EXPECT_FALSE(b.Mono());
    std::map<COLORREF, int> used;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) ++used[b.At(x, y)];
    for (auto [color, count] : used)
        EXPECT_TRUE(color == kDesignWindow || color == kDesignFrame || color == kDesignText ||
                    color == kDesignFace)
            << std::hex << color;
    EXPECT_TRUE(used.count(kDesignWindow) && used.count(kDesignFrame) && used.count(kDesignText) &&
                used.count(kDesignFace));
    CheckGlyphs(b, {1}, kCtl3d, false);

    SetCtl3dLoaded(false);
    EXPECT_EQ(LoadBitmap(kCtl3dModule, 26567), 0); // a handle kept from before
}

TEST_F(SysBitmapsTest, GlyphsTakeTheSystemColoursOfTheirLoad) {
    const int indexes[] = {COLOR_WINDOW, COLOR_WINDOWFRAME};
    const COLORREF colors[] = {RGB(255, 255, 192), RGB(0, 0, 255)};
    SetSysColors(2, indexes, colors);
    Loaded b(LoadBitmap(0, OBM_CHECKBOXES));
    const Colors c = {RGB(255, 255, 192), RGB(192, 192, 192), RGB(0, 0, 255), RGB(255, 255, 192)};
    CheckGlyphs(b, {0, 1}, c, true);
    EXPECT_EQ(b.At(0, 0), RGB(0, 0, 255)); // the frame of the first box
}

TEST_F(SysBitmapsTest, ButtonCornersCoverExactlyWhatTheRadioCircleLeaves) {
    SetWindowsVersion(WinVersion::V3_95);
    Loaded corners(LoadBitmap(0, OBM_BTNCORNERS));
    Loaded boxes(LoadBitmap(0, OBM_CHECKBOXES));
    ASSERT_EQ(corners.Width(), 13);
    ASSERT_EQ(corners.Height(), 13);
    EXPECT_TRUE(corners.Mono());
    const COLORREF set = RGB(255, 255, 255);
    for (POINT p : {POINT{0, 0}, {12, 0}, {0, 12}, {12, 12}}) EXPECT_EQ(corners.At(p.x, p.y), set);
    for (POINT p : {POINT{6, 6}, {6, 0}, {0, 6}, {12, 6}, {6, 12}})
        EXPECT_NE(corners.At(p.x, p.y), set);
    // Every radio cell of the new look: background under every set bit, and the circle's
    // outline (clear bits next to a set bit or the cell's edge) drawn, so no gap is left.
    auto isSet = [&](int x, int y) {
        return x < 0 || y < 0 || x > 12 || y > 12 || corners.At(x, y) == set;
    };
    for (const Origin& o : kRadioOrigins) {
        if (o.look != 2) continue;
        for (POINT p : {o.enabled, o.disabled})
            for (int y = 0; y < 13; ++y)
                for (int x = 0; x < 13; ++x) {
                    const bool background = boxes.At(p.x + x, p.y + y) == kSystemNew.background;
                    const bool outline =
                        isSet(x - 1, y) || isSet(x + 1, y) || isSet(x, y - 1) || isSet(x, y + 1);
                    const bool corner = isSet(x, y);
                    if (corner || outline) {
                        EXPECT_EQ(background, corner) << p.x << "," << p.y << ": " << x << "," << y;
                    }
                }
    }
}

namespace {

enum Dir { Up, Down, Left, Right };
struct Arrow {
    UINT id;
    Dir dir;
    bool inactive;
};
const Arrow kArrows[] = {
    {OBM_UPARROW, Up, false},    {OBM_DNARROW, Down, false},  {OBM_LFARROW, Left, false},
    {OBM_RGARROW, Right, false}, {OBM_UPARROWI, Up, true},    {OBM_DNARROWI, Down, true},
    {OBM_LFARROWI, Left, true},  {OBM_RGARROWI, Right, true},
};

// Pixels of one colour inside the button (three pixels clear of its edges), counted per line
// across the arrow's direction, from the line the arrow points to.
std::vector<int> LinesFromTip(const Loaded& b, Dir dir, COLORREF color) {
    const int n = b.Width();
    std::vector<int> lines(size_t(n), 0);
    for (int y = 3; y < n - 3; ++y)
        for (int x = 3; x < n - 3; ++x) {
            if (b.At(x, y) != color) continue;
            const int line = dir == Up ? y : dir == Down ? n - 1 - y : dir == Left ? x : n - 1 - x;
            ++lines[size_t(line)];
        }
    lines.erase(lines.begin(), std::find_if(lines.begin(), lines.end(), [](int k) { return k; }));
    return lines;
}

} // namespace

TEST_F(SysBitmapsTest, ScrollArrowsAreFramedButtonsOfTheScrollSize) {
    const COLORREF black = RGB(0, 0, 0), face = RGB(192, 192, 192), shadow = RGB(128, 128, 128),
                   white = RGB(255, 255, 255);
    for (WinVersion v : {WinVersion::V3_10, WinVersion::V3_95}) {
        SetWindowsVersion(v);
        const bool newLook = v == WinVersion::V3_95;
        const int n = newLook ? 16 : 17;
        for (const Arrow& a : kArrows) {
            SCOPED_TRACE(std::to_string(a.id) + (newLook ? " new look" : " old look"));
            Loaded b(LoadBitmap(0, a.id));
            ASSERT_EQ(b.Width(), n);
            ASSERT_EQ(b.Height(), n);
            EXPECT_FALSE(b.Mono());
            // Frame: old look black all round; new look dark at the right and bottom, a
            // highlight inside the top-left edge.
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(b.At(n - 1, i), black);
                EXPECT_EQ(b.At(i, n - 1), black);
                if (!newLook) {
                    EXPECT_EQ(b.At(0, i), black);
                    EXPECT_EQ(b.At(i, 0), black);
                }
            }
            EXPECT_EQ(b.At(1, 1), white);
            EXPECT_EQ(b.At(3, 3), face);
            // The arrow: black, or grey when inactive, with its tip one pixel and wider behind.
            const auto active = LinesFromTip(b, a.dir, black);
            const auto grey = LinesFromTip(b, a.dir, shadow);
            EXPECT_EQ(active.empty(), a.inactive);
            const auto& arrow = a.inactive ? grey : active;
            ASSERT_GE(arrow.size(), 4u);
            EXPECT_EQ(arrow[0], 1);
            EXPECT_GE(arrow[3], 7);
        }
    }
}

TEST_F(SysBitmapsTest, ComboArrowIsATwoColourDownArrowThatFitsTheButton) {
    for (WinVersion v : {WinVersion::V3_10, WinVersion::V3_95}) {
        SetWindowsVersion(v);
        SCOPED_TRACE(v == WinVersion::V3_95 ? "new look" : "old look");
        Loaded b(LoadBitmap(0, OBM_COMBO));
        ASSERT_NE(b.Handle(), 0);
        EXPECT_TRUE(b.Mono());
        const int face = GetSystemMetrics(SM_CXVSCROLL) - 4; // the button's face width
        EXPECT_LE(b.Width(), face);
        EXPECT_LE(b.Height(), face);
        std::vector<int> rows;
        for (int y = 0; y < b.Height(); ++y) {
            int k = 0;
            for (int x = 0; x < b.Width(); ++x) k += b.At(x, y) == RGB(0, 0, 0);
            rows.push_back(k);
        }
        // Widest at the top, down to a single pixel: a downward arrow.
        ASSERT_GE(rows.size(), 4u);
        EXPECT_GE(rows[0], 7);
        EXPECT_GT(rows[0], rows[1]);
        EXPECT_GT(rows[1], rows[2]);
        EXPECT_EQ(std::count(rows.begin(), rows.end(), 1), 1);
        EXPECT_EQ(b.At(b.Width() - 1, b.Height() - 1), RGB(255, 255, 255));
    }
}
