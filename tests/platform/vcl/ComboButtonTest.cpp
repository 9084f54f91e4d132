// StdCtrls: the combo button routine and the embossing routines against the numbers of the
// grid's description of them, under a colour scheme in which every colour they use differs.
#include "DistinctScheme.h"
#include "VclFixture.h"

#include "platform/vcl/StdCtrls.h"
#include "platform/win/gdi/Fonts.h"
#include "platform/win/system/SysColors.h"

using namespace win;

namespace {

const COLORREF kMarker = RGB(1, 2, 3); // what lay there before
const COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);

std::vector<size_t> LiveBitmaps() {
    return {gdi::G().bitmaps.Count(), gdi::G().dcs.Count()};
}

struct ButtonCase {
    bool newLook, doubleShadow, standard, enabled, bordered;
};

class ComboButtonTest : public ::testing::TestWithParam<ButtonCase> {
  protected:
    void SetUp() override {
        ResetSysColors();
        vcltest::SetDistinctScheme();
        SetWindowsVersion(GetParam().newLook ? WinVersion::V3_95 : WinVersion::V3_10);
        ControlsInitialization();
        canvas = bmp.Canvas();
        canvas->Brush()->SetColor(TColor(kMarker));
        bmp.SetWidth(300);
        bmp.SetHeight(50);
        canvas->FillRect({0, 0, 300, 50});
    }
    void TearDown() override {
        SetWindowsVersion(WinVersion::V3_10);
        ControlsInitialization();
        ResetSysColors();
    }
    COLORREF At(int x, int y) { return COLORREF(::ColorToRGB(canvas->Pixels(x, y))); }
    static COLORREF Sys(int i) { return GetSysColor(i); }
    // Draws the button of the Part's example control (100, 10, 245, 35): R is its inner area.
    void Draw() {
        const ButtonCase& c = GetParam();
        canvas->Brush()->SetColor(clWindow);
        before = LiveBitmaps();
        DrawComboButton(canvas, {101, 11, 244, 34}, c.newLook ? 16 : 17, c.doubleShadow,
                        c.standard, c.enabled, c.bordered);
    }
    // A pixel of the arrow glyph that is black (the arrow) and one that is not.
    static void GlyphPixels(TPoint& ink, TPoint& paper) {
        TBitmap g;
        g.SetHandle(LoadBitmap(0, OBM_COMBO));
        ink = paper = {-1, -1};
        for (int y = 0; y < g.Height(); ++y)
            for (int x = 0; x < g.Width(); ++x) {
                bool black = g.Canvas()->Pixels(x, y) == clBlack;
                if (black && ink.x < 0) ink = {x, y};
                if (!black && paper.x < 0) paper = {x, y};
            }
    }
    TBitmap bmp;
    TCanvas* canvas = nullptr;
    std::vector<size_t> before;
};

TEST_P(ComboButtonTest, BorderFaceOutlineAndArrowLieWhereTheRulesPutThem) {
    const ButtonCase& c = GetParam();
    Draw();
    EXPECT_EQ(LiveBitmaps(), before); // every bitmap the button made is gone
    TPoint ink, paper;
    GlyphPixels(ink, paper);
    ASSERT_GE(ink.x, 0);
    ASSERT_GE(paper.x, 0);
    int ax, ay; // the arrow's top-left corner
    if (!c.newLook) {
        // Black border (228, 10, 245, 35); highlight and shadow inside it; face (230, 12, 243,
        // 33); nothing left of the border.
        EXPECT_EQ(At(228, 10), Sys(COLOR_WINDOWFRAME));
        EXPECT_EQ(At(244, 34), Sys(COLOR_WINDOWFRAME));
        EXPECT_EQ(At(236, 10), Sys(COLOR_WINDOWFRAME));
        EXPECT_EQ(At(229, 20), Sys(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(At(235, 11), Sys(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(At(243, 20), Sys(COLOR_BTNSHADOW));
        EXPECT_EQ(At(235, 33), Sys(COLOR_BTNSHADOW));
        EXPECT_EQ(At(230, 13), Sys(COLOR_BTNFACE));
        EXPECT_EQ(At(227, 20), kMarker);
        EXPECT_EQ(At(236, 9), kMarker);
        // The second shadow line: the face's right column and bottom row.
        COLORREF second = c.doubleShadow ? Sys(COLOR_BTNSHADOW) : Sys(COLOR_BTNFACE);
        EXPECT_EQ(At(242, 14), second);
        EXPECT_EQ(At(232, 32), second);
        EXPECT_EQ(At(241, 14), Sys(COLOR_BTNFACE));
        ax = 230 + (17 - 4 - 10) / 2;
        ay = 12 + (33 - 12 - 8) / 2;
    } else {
        // The outline in the brush colour the caller left (clWindow) just outside the outer
        // frame (227, 12, 243, 33); face (229, 14, 241, 31). DoubleShadow changes nothing.
        EXPECT_EQ(At(235, 11), Sys(COLOR_WINDOW));
        EXPECT_EQ(At(235, 33), Sys(COLOR_WINDOW));
        EXPECT_EQ(At(243, 20), Sys(COLOR_WINDOW));
        EXPECT_EQ(At(244, 20), c.bordered ? kMarker : Sys(COLOR_WINDOW));
        EXPECT_EQ(At(235, 34), c.bordered ? kMarker : Sys(COLOR_WINDOW));
        EXPECT_EQ(At(226, 20), kMarker);
        COLORREF light = c.standard ? Sys(COLOR_BTNFACE) : Sys(COLOR_WINDOWFRAME);
        EXPECT_EQ(At(227, 20), light);
        EXPECT_EQ(At(235, 12), light);
        EXPECT_EQ(At(242, 20), Sys(COLOR_WINDOWFRAME));
        EXPECT_EQ(At(235, 32), Sys(COLOR_WINDOWFRAME));
        EXPECT_EQ(At(228, 20), Sys(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(At(241, 20), Sys(COLOR_BTNSHADOW));
        EXPECT_EQ(At(229, 15), Sys(COLOR_BTNFACE));
        EXPECT_EQ(At(240, 30), Sys(COLOR_BTNFACE));
        ax = 229 + (16 - 4 - 8) / 2;
        ay = 14 + (31 - 14 - 5) / 2;
    }
    // The arrow: its ink and its paper by the case.
    COLORREF ink0 = At(ax + ink.x, ay + ink.y), paper0 = At(ax + paper.x, ay + paper.y);
    if (c.enabled) {
        EXPECT_EQ(ink0, c.standard ? Sys(COLOR_BTNTEXT) : kBlack);
        EXPECT_EQ(paper0, Sys(COLOR_BTNFACE));
    } else if (c.standard && !c.newLook) {
        EXPECT_EQ(ink0, Sys(COLOR_GRAYTEXT));
        EXPECT_EQ(paper0, Sys(COLOR_BTNFACE));
        EXPECT_EQ(canvas->Brush()->Color(), clGrayText);
    } else if (c.newLook) {
        // Embossed: the arrow in the shadow colour (also when the window text is not black).
        EXPECT_EQ(ink0, Sys(COLOR_BTNSHADOW));
    } else {
        // Old look, embossed through the exclusive or: the glyph's paper forms the shape.
        EXPECT_EQ(ink0, Sys(COLOR_BTNFACE));
        EXPECT_EQ(paper0, Sys(COLOR_BTNSHADOW));
    }
    // What the routine leaves on the canvas.
    EXPECT_EQ(canvas->Pen()->Width(), 1);
    EXPECT_EQ(canvas->Pen()->Color(), clBtnShadow);
    if (c.enabled || !c.standard || c.newLook) {
        EXPECT_EQ(canvas->Brush()->Color(), clBtnFace);
    }
    EXPECT_EQ(canvas->Font()->Color(), c.standard ? clBtnText : clBlack);
}

const ButtonCase kCases[] = {
    // newLook, doubleShadow, standard, enabled, bordered
    {false, true, true, true, true},    {false, false, false, true, true},
    {false, true, true, false, true},   {false, false, false, false, true},
    {true, true, true, true, true},     {true, false, false, true, false},
    {true, true, true, false, true},    {true, false, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ComboButtonTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             const ButtonCase& c = info.param;
                             std::string s = c.newLook ? "New" : "Old";
                             s += c.doubleShadow ? "Double" : "Single";
                             s += c.standard ? "Standard" : "Pack";
                             s += c.enabled ? "Enabled" : "Disabled";
                             s += c.bordered ? "Bordered" : "Borderless";
                             return s;
                         });

// ---- Embossing ----------------------------------------------------------------------------------

class EmbossTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSysColors();
        vcltest::SetDistinctScheme();
    }
    void TearDown() override {
        SetWindowsVersion(WinVersion::V3_10);
        ControlsInitialization();
        ResetSysColors();
    }
};

// One table of small sources: each row a 4 x 3 picture ('#' black, '.' the brush colour, 'n'
// RGB(0, 0, 1)) and the expected result ('s' shadow, 'w' white, '.' the brush colour).
TEST_F(EmbossTest, ShapePixelsBecomeShadowWithAWhiteEdgeCutAtTheBorder) {
    struct Case {
        const char* name;
        const char* source[3];
        const char* expected[3];
    };
    const Case cases[] = {
        {"diagonal neighbours", {"#...", ".#..", "...."}, {"s...", ".s..", "..w."}},
        {"last row and column", {"....", "....", "...#"}, {"....", "....", "...s"}},
        {"almost black is no shape", {"n...", "....", "...."}, {"....", "....", "...."}},
        {"no shape at all", {"....", "....", "...."}, {"....", "....", "...."}},
    };
    const TColor brush = TColor(RGB(10, 200, 10));
    const TColor shadow = TColor(GetSysColor(COLOR_BTNSHADOW));
    for (const Case& c : cases) {
        TBitmap src;
        src.Canvas()->Brush()->SetColor(brush);
        src.SetWidth(4);
        src.SetHeight(3);
        src.Canvas()->FillRect({0, 0, 4, 3});
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                if (c.source[y][x] == '#') src.Canvas()->SetPixels(x, y, clBlack);
                if (c.source[y][x] == 'n') src.Canvas()->SetPixels(x, y, TColor(RGB(0, 0, 1)));
            }
        auto e = CreateEmbossedBitmap(&src);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                char k = c.expected[y][x];
                TColor want = k == 's' ? shadow : k == 'w' ? clWhite : brush;
                EXPECT_EQ(e->Canvas()->Pixels(x, y), want)
                    << c.name << " at " << x << "," << y;
            }
    }
}

TEST_F(EmbossTest, TwoColourSourceEmbossesLikeItsColourTwin) {
    TBitmap colour;
    colour.Canvas()->Brush()->SetColor(clWhite);
    colour.SetWidth(5);
    colour.SetHeight(4);
    colour.Canvas()->FillRect({0, 0, 5, 4});
    for (TPoint p : {Point(0, 0), Point(2, 1), Point(3, 1), Point(4, 3)})
        colour.Canvas()->SetPixels(p.x, p.y, clBlack);
    TBitmap mono;
    mono.Assign(&colour);
    mono.Canvas()->Brush()->SetColor(clWhite);
    mono.SetMonochrome(true);
    ASSERT_TRUE(mono.Monochrome());
    mono.Canvas()->Brush()->SetColor(clWhite);
    auto a = CreateEmbossedBitmap(&colour);
    auto b = CreateEmbossedBitmap(&mono);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(a->Canvas()->Pixels(x, y), b->Canvas()->Pixels(x, y)) << x << "," << y;
}

TEST_F(EmbossTest, DisabledComboGlyphKeepsItsArrowUnderAnyWindowTextColour) {
    for (WinVersion v : {WinVersion::V3_10, WinVersion::V3_95}) {
        SetWindowsVersion(v);
        ControlsInitialization();
        TBitmap g;
        g.SetHandle(LoadBitmap(0, OBM_COMBO));
        ASSERT_FALSE(g.Empty());
        auto d = CreateDisabledGlyph(&g);
        ASSERT_EQ(d->Width(), g.Width());
        ASSERT_EQ(d->Height(), g.Height());
        const TColor shadow = TColor(GetSysColor(COLOR_BTNSHADOW));
        const TColor face = TColor(GetSysColor(COLOR_BTNFACE));
        for (int y = 0; y < g.Height(); ++y)
            for (int x = 0; x < g.Width(); ++x) {
                bool ink = g.Canvas()->Pixels(x, y) == clBlack;
                // New look: the arrow is the shape. Old look: the exclusive or with the face makes
                // the glyph's paper the shape and its arrow the face colour.
                bool shape = v == WinVersion::V3_95 ? ink : !ink;
                TColor p = d->Canvas()->Pixels(x, y);
                if (shape)
                    EXPECT_EQ(p, shadow) << x << "," << y;
                else
                    EXPECT_TRUE(p == face || p == clWhite) << x << "," << y;
            }
    }
}

TEST_F(EmbossTest, AnEmptyGlyphGivesAnEmptyDisabledGlyph) {
    // What the button draws when the arrow bitmap does not load: nothing, on both looks.
    for (WinVersion v : {WinVersion::V3_10, WinVersion::V3_95}) {
        SetWindowsVersion(v);
        ControlsInitialization();
        TBitmap empty;
        auto d = CreateDisabledGlyph(&empty);
        EXPECT_TRUE(d->Empty());
        TBitmap target;
        target.SetWidth(4);
        target.SetHeight(4);
        target.Canvas()->Draw(0, 0, d.get()); // draws nothing
        EXPECT_EQ(target.Canvas()->Pixels(0, 0), clWhite);
    }
}

TEST_F(EmbossTest, DisabledTextShowsTheAmpersandAndTakesTheHighlightColour) {
    TBitmap target;
    target.Canvas()->Brush()->SetColor(clWhite);
    target.SetWidth(40);
    target.SetHeight(20);
    target.Canvas()->FillRect({0, 0, 40, 20});
    TCanvas* c = target.Canvas();
    c->Font()->SetName(gdi::kTestFaceName);
    c->Font()->SetHeight(13);
    // A white brush under a highlight that is not white: the whole background takes it.
    c->Brush()->SetColor(clWhite);
    DrawDisabledText(c, {0, 0, 30, 15}, "&");
    const TColor hi = TColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(c->Brush()->Color(), hi);
    EXPECT_EQ(c->Pixels(29, 14), hi);
    EXPECT_EQ(c->Pixels(5, 0), clWhite); // the row above R moved down stays
    int shadowPixels = 0;
    for (int y = 1; y < 16; ++y)
        for (int x = 0; x < 30; ++x)
            if (c->Pixels(x, y) == TColor(GetSysColor(COLOR_BTNSHADOW))) ++shadowPixels;
    EXPECT_GT(shadowPixels, 0); // the ampersand is drawn, not taken as a prefix
    // A black brush makes the whole rectangle the shape.
    c->Brush()->SetColor(clBlack);
    DrawDisabledText(c, {0, 0, 30, 15}, "x");
    for (TPoint p : {Point(0, 1), Point(29, 15), Point(15, 8)})
        EXPECT_EQ(c->Pixels(p.x, p.y), TColor(GetSysColor(COLOR_BTNSHADOW))) << p.x << "," << p.y;
}

} // namespace
