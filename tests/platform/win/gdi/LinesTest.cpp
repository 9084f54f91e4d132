// Lines, polylines, rectangles and focus rectangles, checked pixel by pixel against the figures
// of the reference pictures in the GDI oracle (lines-basic, lines-slopes, lines-rop2, lines-wide,
// lines-mono, rectangle).
#include "platform/win/gdi/GdiInternal.h"
#include <gtest/gtest.h>
#include <optional>
#include <utility>

using namespace win;

namespace {

// A memory DC on a bitmap of its own, filled with one colour.
class Canvas {
  public:
    Canvas(int w, int h, COLORREF fill, bool mono = false) {
        dc_ = CreateCompatibleDC(0);
        // The colour bitmap is matched to the screen because a new memory DC holds a 1 x 1
        // monochrome bitmap, and matching that would give a monochrome one.
        bm_ = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateCompatibleBitmap(GetDC(0), w, h);
        old_ = SelectObject(dc_, bm_);
        gdi::Surface* s = gdi::SurfaceOf(bm_);
        // Pixels are written straight into the surface, so the starting picture doesn't depend on
        // the drawing calls being tested.
        for (uint32_t& p : s->px) p = s->Map(fill);
    }
    ~Canvas() {
        // The bitmap is taken out of the DC before it is deleted. Pens and brushes come last,
        // because the latest ones stay selected until the DC itself is gone.
        SelectObject(dc_, old_);
        DeleteObject(bm_);
        DeleteDC(dc_);
        for (HGDIOBJ o : made_) DeleteObject(o);
    }
    HDC dc() const { return dc_; }
    // Reads the surface directly and checks no bounds, so x and y must lie inside the bitmap.
    COLORREF At(int x, int y) const {
        return gdi::ColorRefFromPixel(gdi::SurfaceOf(bm_)->Row(y)[x]);
    }
    void Pen(int style, int width, COLORREF c) { Use(CreatePen(style, width, c)); }
    void Brush(COLORREF c) { Use(CreateSolidBrush(c)); }
    void Line(int x0, int y0, int x1, int y1) {
        MoveToEx(dc_, x0, y0, nullptr);
        LineTo(dc_, x1, y1);
    }
    // The first and last column of row y that differ from `bg`, or none.
    std::optional<std::pair<int, int>> RowExtent(int y, COLORREF bg) const {
        // The first hit fixes the start and each later hit moves the end, so pixels 3, 4 and 7
        // give {3, 7}. A gap inside the range goes unnoticed.
        std::optional<std::pair<int, int>> e;
        for (int x = 0; x < gdi::SurfaceOf(bm_)->width; ++x)
            if (At(x, y) != bg) e = std::pair{e ? e->first : x, x};
        return e;
    }
    std::optional<std::pair<int, int>> ColumnExtent(int x, COLORREF bg) const {
        std::optional<std::pair<int, int>> e;
        for (int y = 0; y < gdi::SurfaceOf(bm_)->height; ++y)
            if (At(x, y) != bg) e = std::pair{e ? e->first : y, y};
        return e;
    }

  private:
    void Use(HGDIOBJ o) {
        SelectObject(dc_, o);
        // Kept until the destructor, since the DC goes on using the object after this call.
        made_.push_back(o);
    }
    HDC dc_ = 0;
    HBITMAP bm_ = 0;
    HGDIOBJ old_ = 0;
    std::vector<HGDIOBJ> made_;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Takes colours as 0xRRGGBB, while a COLORREF keeps red in the low byte: 0x55AA0F becomes
// 0x0FAA55. The top byte of the argument is expected to be zero.
COLORREF Hex(uint32_t rgb) {
    return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

TEST(Lines, LastPointIsNotDrawn) {
    struct Case {
        POINT from, to;
        std::optional<POINT> drawn; // none: nothing at all is drawn
    };
    // The cases run in all four axis directions, then take single steps. From (61, 61) to (60, 60)
    // only the start is painted, and a line from (5, 2) to itself paints nothing.
    const Case cases[] = {
        {{32, 32}, {52, 32}, POINT{51, 32}}, {{32, 32}, {32, 52}, POINT{32, 51}},
        {{32, 32}, {12, 32}, POINT{13, 32}}, {{32, 32}, {32, 12}, POINT{32, 13}},
        {{2, 2}, {3, 2}, POINT{2, 2}},       {{61, 61}, {60, 60}, POINT{61, 61}},
        {{5, 2}, {5, 2}, std::nullopt},
    };
    for (const Case& c : cases) {
        Canvas cv(64, 64, kWhite);
        cv.Pen(PS_SOLID, 1, kRed);
        cv.Line(c.from.x, c.from.y, c.to.x, c.to.y);
        SCOPED_TRACE(testing::Message()
                     << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        EXPECT_EQ(cv.At(c.to.x, c.to.y), kWhite);
        if (c.drawn)
            EXPECT_EQ(cv.At(c.drawn->x, c.drawn->y), kRed);
        else
            EXPECT_EQ(cv.At(c.from.x, c.from.y), kWhite);
    }
}

// Steps whose exact position lies halfway between two pixels: the reference takes the upper
// pixel on mostly horizontal lines and the left one on mostly vertical lines, in every octant.
TEST(Lines, HalfwayStepsTakeTheSmallerCoordinate) {
    struct Case {
        POINT to, drawn, notDrawn;
    };
    // Each target lies 58 pixels away on one axis and 60 on the other, so 45 steps along the
    // longer axis move 45 * 58 / 60 = 43.5 along the shorter. Towards (118, 0) that puts row 15 at
    // x = 103.5, and 103 must be chosen over 104.
    const Case cases[] = {
        {{118, 0}, {103, 15}, {104, 15}},     {{120, 2}, {105, 16}, {105, 17}},
        {{2, 120}, {16, 105}, {17, 105}},     {{0, 118}, {15, 103}, {15, 104}},
        {{2, 0}, {16, 15}, {17, 15}},         {{120, 118}, {105, 103}, {105, 104}},
        {{118, 120}, {103, 105}, {104, 105}}, {{0, 2}, {15, 16}, {15, 17}},
    };
    for (const Case& c : cases) {
        Canvas cv(121, 121, kWhite);
        cv.Pen(PS_SOLID, 1, kBlack);
        cv.Line(60, 60, c.to.x, c.to.y);
        SCOPED_TRACE(testing::Message() << "to " << c.to.x << "," << c.to.y);
        EXPECT_EQ(cv.At(c.drawn.x, c.drawn.y), kBlack);
        EXPECT_EQ(cv.At(c.notDrawn.x, c.notDrawn.y), kWhite);
        // The same steps when the line starts outside the clip and its first steps are skipped.
        Canvas clipped(121, 121, kWhite);
        clipped.Pen(PS_SOLID, 1, kBlack);
        // The 5 x 5 window also contains the neighbour that must stay white, so its colour is
        // decided by the stepping and not by the clip. A line that skips its hidden steps must
        // still arrive with the same rounding.
        IntersectClipRect(clipped.dc(), c.drawn.x - 2, c.drawn.y - 2, c.drawn.x + 3, c.drawn.y + 3);
        clipped.Line(60, 60, c.to.x, c.to.y);
        EXPECT_EQ(clipped.At(c.drawn.x, c.drawn.y), kBlack);
        EXPECT_EQ(clipped.At(c.notDrawn.x, c.notDrawn.y), kWhite);
        // The start lies outside the window, which confirms that the clip was in force.
        EXPECT_EQ(clipped.At(60, 60), kWhite);
    }
}

TEST(Lines, Rop2ModesMixThePenIntoTheSurface) {
    // Pen #55AA0F over #336699 and over #F0C030.
    struct Case {
        int mode;
        uint32_t overBlue, overYellow;
    };
    // All sixteen modes work bit by bit on each colour channel. For R2_XORPEN over blue, 55^33 =
    // 66, AA^66 = CC and 0F^99 = 96, giving 66CC96. R2_MASKPENNOT keeps pen bits where the surface
    // has none: 55&CC = 44, AA&99 = 88 and 0F&66 = 06.
    const Case cases[] = {
        {R2_COPYPEN, 0x55AA0F, 0x55AA0F},     {R2_XORPEN, 0x66CC96, 0xA56A3F},
        {R2_NOT, 0xCC9966, 0x0F3FCF},         {R2_MERGEPEN, 0x77EE9F, 0xF5EA3F},
        {R2_MASKPEN, 0x112209, 0x508000},     {R2_NOTCOPYPEN, 0xAA55F0, 0xAA55F0},
        {R2_BLACK, 0x000000, 0x000000},       {R2_WHITE, 0xFFFFFF, 0xFFFFFF},
        {R2_NOP, 0x336699, 0xF0C030},         {R2_NOTXORPEN, 0x993369, 0x5A95C0},
        {R2_MASKPENNOT, 0x448806, 0x052A0F},  {R2_MERGENOTPEN, 0xBB77F9, 0xFAD5F0},
        {R2_NOTMERGEPEN, 0x881160, 0x0A15C0}, {R2_NOTMASKPEN, 0xEEDDF6, 0xAF7FFF},
        {R2_MASKNOTPEN, 0x224490, 0xA04030},  {R2_MERGEPENNOT, 0xDDBB6F, 0x5FBFCF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        for (auto [bg, want] :
             {std::pair{0x336699u, c.overBlue}, std::pair{0xF0C030u, c.overYellow}}) {
            Canvas cv(16, 4, Hex(bg));
            cv.Pen(PS_SOLID, 1, Hex(0x55AA0F));
            SetROP2(cv.dc(), c.mode);
            cv.Line(2, 1, 10, 1);
            EXPECT_EQ(cv.At(5, 1), Hex(want));
            // Column 10 is the end point, which must keep its background in every mode.
            EXPECT_EQ(cv.At(10, 1), Hex(bg));
        }
    }
}

// XOR with white inverts a pixel, so a second pass brings the old colour back. That makes double
// painting visible: separate lines may cancel where they cross, but one wide line must not touch a
// pixel twice, however its shape is put together.
TEST(Lines, CrossingXorSegmentsCancelButOneWideLineMixesEachPixelOnce) {
    Canvas cv(40, 40, Hex(0xF0C030));
    cv.Pen(PS_SOLID, 1, kWhite);
    SetROP2(cv.dc(), R2_XORPEN);
    cv.Line(5, 10, 30, 10);
    cv.Line(20, 5, 20, 20);
    EXPECT_EQ(cv.At(20, 10), Hex(0xF0C030)); // inverted twice
    EXPECT_EQ(cv.At(21, 10), Hex(0x0F3FCF));
    cv.Pen(PS_SOLID, 3, kWhite);
    cv.Line(5, 30, 30, 30);
    for (int y = 29; y <= 31; ++y) EXPECT_EQ(cv.At(10, y), Hex(0x0F3FCF)) << y;
}

// Round pens of widths 2 to 5 along a horizontal line from x0 to x1 and a vertical one: per
// offset across the line, the covered range along it, relative to the two end points.
TEST(Lines, WidePensAreRoundAndCoverBothEnds) {
    // Each band is one row or column, given by its offset across the line. The other two numbers
    // are added to the end points 8 and 60: for width 3 the middle band {0, -1, 1} covers 7 to 61,
    // and the outer ones cover 8 to 60. Unlike a one-pixel line, a wide one includes its end
    // point. Even widths reach one pixel further to the negative side, so width 2 uses offsets -1
    // and 0.
    struct Band {
        int across, fromStart, pastEnd;
    };
    struct Case {
        int width;
        std::vector<Band> bands;
    };
    const Case cases[] = {
        {2, {{-1, -1, 0}, {0, -1, 0}}},
        {3, {{-1, 0, 0}, {0, -1, 1}, {1, 0, 0}}},
        {4, {{-2, -1, 0}, {-1, -2, 1}, {0, -2, 1}, {1, -1, 0}}},
        {5, {{-2, -1, 1}, {-1, -2, 2}, {0, -2, 2}, {1, -2, 2}, {2, -1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width);
        Canvas h(80, 20, kWhite), v(20, 80, kWhite);
        h.Pen(PS_SOLID, c.width, kBlack);
        v.Pen(PS_SOLID, c.width, kBlack);
        h.Line(8, 10, 60, 10);
        v.Line(10, 8, 10, 60);
        // The offsets go beyond the widest pen, whose bands end at 2 either way. Rows and columns
        // without a band must be empty, which catches a pen that is too thick.
        for (int across = -4; across <= 4; ++across) {
            std::optional<std::pair<int, int>> want;
            for (const Band& b : c.bands)
                if (b.across == across) want = std::pair{8 + b.fromStart, 60 + b.pastEnd};
            EXPECT_EQ(h.RowExtent(10 + across, kWhite), want) << "row offset " << across;
            EXPECT_EQ(v.ColumnExtent(10 + across, kWhite), want) << "column offset " << across;
        }
    }
}

TEST(Lines, MonochromePensKeepOnlyBlackAndWhite) {
    // On a white background colour a pen that is neither black nor white draws black.
    struct Case {
        COLORREF pen;
        COLORREF want;
    };
    const Case cases[] = {
        {kWhite, kWhite}, {kBlack, kBlack}, {Hex(0xC0C0C0), kBlack}, {Hex(0x404040), kBlack}};
    for (const Case& c : cases) {
        // Both fills are needed: a white line shows only on black and a black line only on white,
        // so one fill alone could pass with nothing drawn.
        for (COLORREF bg : {kBlack, kWhite}) {
            Canvas cv(16, 4, bg, true);
            cv.Pen(PS_SOLID, 1, c.pen);
            cv.Line(1, 1, 12, 1);
            EXPECT_EQ(cv.At(6, 1), c.want) << std::hex << c.pen;
        }
    }
    Canvas cv(16, 4, kWhite, true);
    // R2_NOT ignores the pen colour and inverts the surface, so white turns black.
    SetROP2(cv.dc(), R2_NOT);
    cv.Line(1, 1, 12, 1);
    EXPECT_EQ(cv.At(6, 1), kBlack);
}

TEST(Lines, NullPenDrawsNothingButMoves) {
    Canvas cv(16, 16, kWhite);
    SelectObject(cv.dc(), GetStockObject(NULL_PEN));
    // The line counts as a success although no pixel changes, and the position moves from (0, 0)
    // to (10, 10).
    EXPECT_TRUE(LineTo(cv.dc(), 10, 10));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(cv.At(i, i), kWhite);
    POINT p;
    ASSERT_TRUE(GetCurrentPositionEx(cv.dc(), &p));
    EXPECT_EQ(p, (POINT{10, 10}));
}

TEST(Lines, CurrentPosition) {
    Canvas cv(16, 16, kWhite);
    // MoveTo returns the previous position, with x in the low word and y in the high word. A new
    // DC starts at (0, 0), and the next call shows that the negative y of -4 survives the packing.
    EXPECT_EQ(MoveTo(cv.dc(), 3, -4), MAKELONG(0, 0));
    EXPECT_EQ(MoveTo(cv.dc(), 7, 8), MAKELONG(3, -4));
    POINT old;
    ASSERT_TRUE(MoveToEx(cv.dc(), 1, 2, &old));
    EXPECT_EQ(old, (POINT{7, 8}));
    LineTo(cv.dc(), 5, 6);
    const POINT pts[] = {{0, 0}, {9, 9}, {0, 9}};
    ASSERT_TRUE(Polyline(cv.dc(), pts, 3));
    POINT now;
    ASSERT_TRUE(GetCurrentPositionEx(cv.dc(), &now));
    EXPECT_EQ(now, (POINT{5, 6})); // LineTo moves it, Polyline does not
}

TEST(Lines, BadArgumentsAreRefused) {
    Canvas cv(16, 16, kWhite);
    const POINT pts[] = {{0, 0}, {9, 9}};
    EXPECT_FALSE(LineTo(0, 5, 5));
    EXPECT_FALSE(MoveToEx(0x7777, 5, 5, nullptr));
    EXPECT_FALSE(GetCurrentPositionEx(cv.dc(), nullptr));
    // A polyline needs at least two points to have a segment.
    EXPECT_FALSE(Polyline(cv.dc(), pts, 1));
    EXPECT_FALSE(Polyline(cv.dc(), nullptr, 2));
    EXPECT_FALSE(Rectangle(0, 0, 0, 5, 5));
    // The points themselves are valid, so the count of 20000 alone causes the refusal.
    std::vector<POINT> many(20000, POINT{1, 1});
    EXPECT_FALSE(Polyline(cv.dc(), many.data(), int(many.size())));
    // The short polyline's points start at (0, 0), so a mark there would mean a refused call had
    // drawn something.
    EXPECT_EQ(cv.At(0, 0), kWhite);
}

TEST(Lines, PolylineJoinsSegmentsAndLeavesOutOnlyTheLastPoint) {
    Canvas cv(64, 64, kWhite);
    cv.Pen(PS_SOLID, 1, kBlack);
    // A repeated point draws nothing of its own; the corner (50, 50) belongs to the second run.
    const POINT pts[] = {{44, 50}, {44, 50}, {50, 50}, {50, 50}, {50, 56}};
    ASSERT_TRUE(Polyline(cv.dc(), pts, 5));
    // The horizontal run covers 44 to 49 and the vertical run adds the corner at 50. Going down,
    // only the final point at row 56 is left out, so the column ends at 55.
    EXPECT_EQ(cv.RowExtent(50, kWhite), (std::pair{44, 50}));
    EXPECT_EQ(cv.ColumnExtent(50, kWhite), (std::pair{50, 55}));
}

TEST(Lines, MappedAndClippedLikeEveryDrawing) {
    Canvas cv(40, 20, kWhite);
    cv.Pen(PS_SOLID, 1, kBlack);
    SetViewportOrgEx(cv.dc(), 10, 5, nullptr);
    IntersectClipRect(cv.dc(), 0, 0, 8, 8); // logical, so surface 10..17
    // The origin shifts the line to row 5, from surface column 5 to 30. The clip of logical 0 to 8
    // becomes columns 10 to 17, as its right edge is exclusive.
    cv.Line(-5, 0, 20, 0);
    EXPECT_EQ(cv.RowExtent(5, kWhite), (std::pair{10, 17}));
    // A line far longer than the surface costs only its visible part.
    SelectClipRgn(cv.dc(), 0);
    // Dropping the clip leaves the viewport origin in place, so logical y = 3 lands on row 8, and
    // all 40 columns are covered.
    cv.Line(-100000000, 3, 100000000, 3);
    EXPECT_EQ(cv.RowExtent(8, kWhite), (std::pair{0, 39}));
    // Coordinates have a limit: 100000000 was accepted above, but 1 << 30 (1073741824) is refused.
    EXPECT_FALSE(LineTo(cv.dc(), 1 << 30, 0));
}

TEST(Rectangle, PenAndBrushPlacement) {
    // rect is drawn on a grey surface with a black pen (or none) and a white brush; each probe
    // says which colour a pixel ends up with.
    constexpr COLORREF kGrey = RGB(192, 192, 192);
    struct Probe {
        int x, y;
        COLORREF want;
    };
    struct Case {
        const char* what;
        bool pen;
        RECT rect;
        std::vector<Probe> probes;
    };
    // Right and bottom are exclusive, so with a pen {2, 2, 30, 20} is outlined from (2, 2) to (29,
    // 19). With a null pen the fill stops one pixel earlier still: {66, 2, 94, 20} is white up to
    // (92, 18). That is why a 2 x 2 rectangle without a pen paints a single pixel and a 1 x 1
    // rectangle paints none. Swapped corners are put in order first, so {30, 40, 26, 30} covers 26
    // to 29 and 30 to 39.
    const Case cases[] = {
        {"one-pixel pen",
         true,
         {2, 2, 30, 20},
         {{2, 2, kBlack},
          {29, 2, kBlack},
          {2, 19, kBlack},
          {29, 19, kBlack},
          {15, 2, kBlack},
          {3, 3, kWhite},
          {28, 18, kWhite},
          {30, 2, kGrey},
          {2, 20, kGrey}}},
        {"null pen",
         false,
         {66, 2, 94, 20},
         {{66, 2, kWhite}, {92, 18, kWhite}, {93, 18, kGrey}, {92, 19, kGrey}, {93, 19, kGrey}}},
        {"inverted corners",
         true,
         {30, 40, 26, 30},
         {{26, 30, kBlack}, {29, 39, kBlack}, {27, 31, kWhite}, {30, 30, kGrey}}},
        {"1 x 1 with a pen", true, {2, 30, 3, 31}, {{2, 30, kGrey}}},
        {"2 x 2 with a pen", true, {6, 30, 8, 32}, {{6, 30, kBlack}, {7, 31, kBlack}}},
        {"3 x 3 with a pen", true, {12, 30, 15, 33}, {{13, 31, kWhite}, {14, 32, kBlack}}},
        {"1 x 1 without a pen", false, {40, 30, 41, 31}, {{40, 30, kGrey}}},
        {"2 x 2 without a pen", false, {44, 30, 46, 32}, {{44, 30, kWhite}, {45, 31, kGrey}}},
        {"no width", true, {62, 32, 62, 58}, {{62, 32, kGrey}, {62, 40, kGrey}}},
        {"over the edge",
         true,
         {-10, 50, 20, 80},
         {{19, 50, kBlack}, {0, 50, kBlack}, {0, 51, kWhite}, {19, 69, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas cv(100, 70, kGrey);
        if (c.pen)
            cv.Pen(PS_SOLID, 1, kBlack);
        else
            cv.Pen(PS_NULL, 0, 0);
        cv.Brush(kWhite);
        EXPECT_TRUE(Rectangle(cv.dc(), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom));
        for (const Probe& p : c.probes) EXPECT_EQ(cv.At(p.x, p.y), p.want) << p.x << "," << p.y;
    }
}

TEST(Rectangle, HollowBrushLeavesTheInside) {
    Canvas cv(40, 30, Hex(0x80C0FF));
    cv.Pen(PS_SOLID, 1, kBlack);
    SelectObject(cv.dc(), GetStockObject(HOLLOW_BRUSH));
    Rectangle(cv.dc(), 2, 2, 20, 20);
    EXPECT_EQ(cv.At(2, 2), kBlack);
    EXPECT_EQ(cv.At(10, 10), Hex(0x80C0FF));
    SelectObject(cv.dc(), GetStockObject(NULL_PEN));
    // With neither pen nor brush, nothing at all may be painted.
    Rectangle(cv.dc(), 22, 2, 30, 20);
    EXPECT_EQ(cv.At(22, 2), Hex(0x80C0FF));
}

TEST(Rectangle, MixModeAppliesToPenAndBrush) {
    Canvas cv(40, 30, Hex(0x336699));
    cv.Pen(PS_SOLID, 1, kWhite);
    cv.Brush(kWhite);
    SetROP2(cv.dc(), R2_XORPEN);
    Rectangle(cv.dc(), 2, 2, 20, 20);
    // Inverted exactly once: if the brush also covered the outline, pen and brush would cancel
    // there and leave 336699.
    EXPECT_EQ(cv.At(2, 2), Hex(0xCC9966));   // outline
    EXPECT_EQ(cv.At(10, 10), Hex(0xCC9966)); // inside
    EXPECT_EQ(cv.At(20, 20), Hex(0x336699));
    // Drawing the same rectangle again inverts each pixel back, which restores the surface.
    Rectangle(cv.dc(), 2, 2, 20, 20);
    EXPECT_EQ(cv.At(2, 2), Hex(0x336699));
    EXPECT_EQ(cv.At(10, 10), Hex(0x336699));
}

TEST(Rectangle, WidePensAreCentredOnTheOneWidePensOutline) {
    // Pen columns on the left and right side, and where the brush starts and ends, by width.
    struct Case {
        int width;
        int outerLeft, innerLeft, innerRight, outerRight; // for rectangle 8 70 36 94
    };
    // The one-wide outline has its sides at columns 8 and 35, and the wide pen's offsets are laid
    // around them. Width 5 reaches from -2 to 2, so it covers 6 to 10 and 33 to 37 and leaves 11
    // to 32 for the brush. Width 4 reaches from -2 to 1, covering 6 to 9 and 33 to 36.
    const Case cases[] = {
        {2, 7, 9, 33, 35}, {3, 7, 10, 33, 36}, {4, 6, 10, 32, 36}, {5, 6, 11, 32, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width);
        Canvas cv(48, 100, kWhite);
        cv.Pen(PS_SOLID, c.width, Hex(0xC00000));
        cv.Brush(Hex(0xFFE080));
        Rectangle(cv.dc(), 8, 70, 36, 94);
        // Row 82 is halfway down the rectangle, so only the two sides cross it and the rounded
        // corners play no part.
        EXPECT_EQ(cv.RowExtent(82, kWhite), (std::pair{c.outerLeft, c.outerRight}));
        // The pairs on each side of a border show that the brush meets the pen with no gap and no
        // overlap.
        EXPECT_EQ(cv.At(c.innerLeft - 1, 82), Hex(0xC00000));
        EXPECT_EQ(cv.At(c.innerLeft, 82), Hex(0xFFE080));
        EXPECT_EQ(cv.At(c.innerRight, 82), Hex(0xFFE080));
        EXPECT_EQ(cv.At(c.innerRight + 1, 82), Hex(0xC00000));
    }
}

TEST(DrawFocusRect, DottedFrameThatUndoesItself) {
    Canvas cv(20, 20, kWhite);
    const RECT r{2, 2, 12, 8};
    DrawFocusRect(cv.dc(), &r);
    // Every other pixel of the frame is inverted, counted from the brush origin; the inside and
    // the outside are untouched.
    EXPECT_EQ(cv.At(2, 2), kBlack);
    // With the brush origin at (0, 0), frame pixels whose x + y is even are inverted: (2, 2) gives
    // 4 and turns black, while (3, 2) gives 5 and stays white.
    EXPECT_EQ(cv.At(3, 2), kWhite);
    EXPECT_EQ(cv.At(4, 2), kBlack);
    // The right column is 11 and the bottom row 7, as the far edges are exclusive. The same count
    // runs round the corners: 11 + 3 is even, 2 + 7 is odd.
    EXPECT_EQ(cv.At(11, 3), kBlack);
    EXPECT_EQ(cv.At(2, 7), kWhite);
    EXPECT_EQ(cv.At(3, 7), kBlack);
    // The sums 4 + 4 and 12 + 2 are even too, so these two stay white only because they lie inside
    // and outside the frame.
    EXPECT_EQ(cv.At(4, 4), kWhite);
    EXPECT_EQ(cv.At(12, 2), kWhite);
    // The second call inverts the same pixels again, so the entire surface must be white, not just
    // the frame.
    DrawFocusRect(cv.dc(), &r);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(cv.At(x, y), kWhite) << x << "," << y;
}

} // namespace
