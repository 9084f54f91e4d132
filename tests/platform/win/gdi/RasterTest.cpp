// The raster core: operation tables, fills, brushes, blits, conversions and stretching,
// checked against the rules and numbers of the GDI oracle's README and expected output.
#include "platform/win/gdi/Raster.h"
#include "platform/win/gdi/Gdi.h"
#include "platform/win/gdi/RasterOps.h"
#include <gtest/gtest.h>
#include <vector>

using namespace win;
using win::gdi::Rop2;
using win::gdi::Rop3;
using win::gdi::RopSpan;

namespace {

// A memory DC holding a new bitmap; frees both.
struct Canvas {
    HDC dc = 0;
    HBITMAP bmp = 0;
    HBITMAP old = 0;
    // The colour bitmap is made compatible with the screen DC, because a new memory DC holds a
    // monochrome bitmap and one compatible with it would be monochrome too.
    Canvas(int w, int h, bool mono) {
        dc = CreateCompatibleDC(0);
        bmp = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateCompatibleBitmap(GetDC(0), w, h);
        old = HBITMAP(SelectObject(dc, bmp));
    }
    // The order matters: GDI does not delete a bitmap that is still selected into a DC, so the
    // bitmap selected at the start goes back first, then the bitmap is deleted, then the DC.
    ~Canvas() {
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    // The corners go to FillRect unsorted, so a caller can pass an inverted rectangle on purpose.
    // The brush is passed directly, which leaves the one selected into the DC alone.
    void Fill(int l, int t, int r, int b, COLORREF c) {
        HBRUSH br = CreateSolidBrush(c);
        RECT rc{l, t, r, b};
        FillRect(dc, &rc, br);
        DeleteObject(br);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
};

// Selects a brush into a DC for a scope and deletes it afterwards.
struct ScopedBrush {
    HDC dc;
    HBRUSH brush;
    HGDIOBJ old;
    // Members initialise in declaration order, so old receives what SelectObject replaced. Declare
    // a ScopedBrush after its Canvas: locals are destroyed in reverse, and the brush must leave
    // the DC before the DC is deleted.
    ScopedBrush(HDC d, HBRUSH b) : dc(d), brush(b), old(SelectObject(d, b)) {}
    ~ScopedBrush() {
        SelectObject(dc, old);
        DeleteObject(brush);
    }
};

// The eight bit positions of a byte run through all eight combinations of P, S and D, so one
// evaluation yields an operation's whole truth table. For example S ^ D is 0xCC ^ 0xAA = 0x66, the
// index of SRCINVERT.
constexpr uint32_t P = 0x00F0F0F0, S = 0x00CCCCCC, D = 0x00AAAAAA; // one bit pattern each

} // namespace

TEST(Rop, NamedTernaryOperationsFollowTheirFormulas) {
    // With P = 11110000, S = 11001100, D = 10101010 in every byte, each operation's result byte
    // is its own index; the formulas are the operations' meanings.
    struct Case {
        DWORD rop;
        uint32_t expect;
    } cases[] = {
        {SRCCOPY, S},
        {SRCPAINT, S | D},
        {SRCAND, S & D},
        {SRCINVERT, S ^ D},
        {SRCERASE, S & ~D},
        {NOTSRCCOPY, ~S},
        {NOTSRCERASE, ~(S | D)},
        {MERGECOPY, P & S},
        {MERGEPAINT, ~S | D},
        {PATCOPY, P},
        {PATPAINT, P | ~S | D},
        {PATINVERT, P ^ D},
        {DSTINVERT, ~D},
        {BLACKNESS, 0},
        {WHITENESS, ~0u},
        {DSPDxax, ((D ^ P) & S) ^ D},
    };
    for (const Case& c : cases) {
        uint8_t idx = gdi::RopIndex(c.rop);
        // Formulas with ~ also set the top byte, which a 24-bit colour does not have, so the
        // expected value is masked.
        EXPECT_EQ(Rop3(idx, P, S, D), c.expect & 0x00FFFFFF) << std::hex << c.rop;
        EXPECT_EQ(Rop3(idx, P, S, D) & 0xFF, idx) << std::hex << c.rop;
    }
}

// An index ignores the pattern when its two hex digits are equal, and ignores the source when the
// two bit pairs inside each digit are equal. PATINVERT is 0x5A: 5 and A differ, so it needs the
// pattern, but 5 is 01 01 and A is 10 10, so it needs no source.
TEST(Rop, UsesSourceAndPattern) {
    struct Case {
        DWORD rop;
        bool s, p;
    } cases[] = {
        {SRCCOPY, true, false},    {PATCOPY, false, true},     {DSTINVERT, false, false},
        {BLACKNESS, false, false}, {MERGECOPY, true, true},    {PATINVERT, false, true},
        {DSPDxax, true, true},     {0x00AA0029, false, false}, {0x000F0001, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gdi::RopUsesSource(gdi::RopIndex(c.rop)), c.s) << std::hex << c.rop;
        EXPECT_EQ(gdi::RopUsesPattern(gdi::RopIndex(c.rop)), c.p) << std::hex << c.rop;
    }
}

TEST(Rop, SpanFastPathsMatchTheBitwiseDefinition) {
    // Every index through the span kernel (fast paths included) equals Rop3 per pixel.
    const std::vector<uint32_t> p = {0x000000, 0xFFFFFF, 0x123456, 0xF0C000, 0x00FF00, 0x808080};
    const std::vector<uint32_t> s = {0xFFFFFF, 0x000000, 0xABCDEF, 0x3070B0, 0x0000FF, 0x7F7F7F};
    const std::vector<uint32_t> d0 = {0x0F0F0F, 0xF0F0F0, 0x000000, 0xFFFFFF, 0x654321, 0x3070B0};
    for (int idx = 0; idx < 256; ++idx) {
        // RopSpan writes its result over the destination, so each index starts from a fresh copy
        // and d0 keeps the old pixels for the expected value.
        std::vector<uint32_t> d = d0;
        RopSpan(uint8_t(idx), d.data(), s.data(), p.data(), int(d.size()));
        for (size_t i = 0; i < d.size(); ++i)
            ASSERT_EQ(d[i], Rop3(uint8_t(idx), p[i], s[i], d0[i]))
                << "index " << idx << " at " << i;
    }
}

TEST(Rop, BinaryModes) {
    // The top four bits of each byte hold all four pen and destination pairs, so the high hex
    // digit of a result is the mode's truth table. It equals the mode number less one: R2_XORPEN
    // is 7, and 0xC ^ 0xA = 6.
    const uint32_t pen = 0xF0F0F0 & 0xCCCCCC, dst = 0xAAAAAA; // pen 11000000, dst 10101010
    struct Case {
        int mode;
        uint32_t expect;
    } cases[] = {
        {R2_BLACK, 0},
        {R2_NOTMERGEPEN, ~(pen | dst)},
        {R2_MASKNOTPEN, ~pen & dst},
        {R2_NOTCOPYPEN, ~pen},
        {R2_MASKPENNOT, pen & ~dst},
        {R2_NOT, ~dst},
        {R2_XORPEN, pen ^ dst},
        {R2_NOTMASKPEN, ~(pen & dst)},
        {R2_MASKPEN, pen & dst},
        {R2_NOTXORPEN, ~(pen ^ dst)},
        {R2_NOP, dst},
        {R2_MERGENOTPEN, ~pen | dst},
        {R2_COPYPEN, pen},
        {R2_MERGEPENNOT, pen | ~dst},
        {R2_MERGEPEN, pen | dst},
        {R2_WHITE, ~0u},
    };
    for (const Case& c : cases) EXPECT_EQ(Rop2(c.mode, pen, dst), c.expect & 0xFFFFFF) << c.mode;
}

TEST(Fill, ExtentsAndInvertedRectangles) {
    // From the oracle's fillrect and patblt cases: an inverted FillRect covers R+1 .. L,
    // a negative PatBlt extent covers x+w+1 .. x; empty rectangles draw nothing.
    Canvas c(96, 48, false);
    c.Fill(0, 0, 96, 48, RGB(0x30, 0x70, 0xB0));
    // Inverted on both axes: left 50 and right 42 cover columns 43..50, top 20 and bottom 10 cover
    // rows 11..20. The probes sit on two opposite corners and just outside the edges.
    c.Fill(50, 20, 42, 10, RGB(0x80, 0x40, 0x00));
    // Left equals right, so this is neither a normal nor an inverted rectangle, and the pixel at
    // 30,10 must keep the background.
    c.Fill(30, 2, 30, 20, RGB(0, 0, 0));
    ScopedBrush b(c.dc, CreateSolidBrush(RGB(0xF0, 0xC0, 0x00)));
    // Columns run from 44 - 20 + 1 = 25 to 44 and rows from 27 to 46, so 25,27 is painted while
    // 25,26, one row higher, is not.
    EXPECT_TRUE(PatBlt(c.dc, 44, 46, -20, -20, PATCOPY));
    // PatBlt has no source to read, so an operation that needs one is refused.
    EXPECT_FALSE(PatBlt(c.dc, 0, 0, 4, 4, SRCCOPY));
    struct Probe {
        int x, y;
        COLORREF c;
    } probes[] = {
        {43, 11, RGB(0x80, 0x40, 0)},    {50, 20, RGB(0x80, 0x40, 0)},
        {42, 15, RGB(0x30, 0x70, 0xB0)}, {51, 15, RGB(0x30, 0x70, 0xB0)},
        {45, 10, RGB(0x30, 0x70, 0xB0)}, {30, 10, RGB(0x30, 0x70, 0xB0)},
        {25, 27, RGB(0xF0, 0xC0, 0)},    {44, 46, RGB(0xF0, 0xC0, 0)},
        {24, 26, RGB(0x30, 0x70, 0xB0)}, {45, 46, RGB(0x30, 0x70, 0xB0)},
        {25, 26, RGB(0x30, 0x70, 0xB0)},
    };
    for (const Probe& p : probes) EXPECT_EQ(c.At(p.x, p.y), p.c) << p.x << "," << p.y;
}

TEST(Fill, FrameRectIsOnePixelAndSkipsEmptyRectangles) {
    Canvas c(20, 20, false);
    c.Fill(0, 0, 20, 20, RGB(255, 255, 255));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // The frame's right and bottom are exclusive, so its lines lie on columns 2 and 7 and rows 2
    // and 6. In the one-pixel-wide rectangle the left and right lines coincide on column 10. The
    // inverted one draws nothing here, unlike FillRect, and the flat one has no width.
    RECT frame{2, 2, 8, 7}, thin{10, 2, 11, 6}, inverted{18, 18, 12, 12}, flat{12, 2, 12, 8};
    FrameRect(c.dc, &frame, red);
    FrameRect(c.dc, &thin, red);
    FrameRect(c.dc, &inverted, red);
    FrameRect(c.dc, &flat, red);
    DeleteObject(red);
    const COLORREF R = RGB(255, 0, 0), W = RGB(255, 255, 255);
    struct Probe {
        int x, y;
        COLORREF c;
    } probes[] = {
        {2, 2, R},  {7, 2, R},  {2, 6, R},   {7, 6, R},   {4, 4, W},
        {3, 3, W},  {8, 2, W},  {2, 7, W},   {10, 2, R},  {10, 5, R},
        {10, 6, W}, {11, 3, W}, {15, 15, W}, {12, 13, W}, {12, 4, W},
    };
    for (const Probe& p : probes) EXPECT_EQ(c.At(p.x, p.y), p.c) << p.x << "," << p.y;
}

TEST(Brush, MonoPatternOnColourFollowsOriginAndDcColours) {
    // Pattern pixel ((x - OX) mod 8, (y - OY) mod 8); 0 bits take the text colour, 1 bits the
    // background colour of the DC drawn on.
    Canvas pat(8, 8, true);
    // Starting from all ones, only two opposite corners are cleared. Their positions show a shift
    // of the pattern on either axis.
    PatBlt(pat.dc, 0, 0, 8, 8, WHITENESS);
    SetPixel(pat.dc, 0, 0, RGB(0, 0, 0));
    SetPixel(pat.dc, 7, 7, RGB(0, 0, 0));
    Canvas c(24, 24, false);
    SetTextColor(c.dc, RGB(0, 0, 0xC0));
    SetBkColor(c.dc, RGB(0xFF, 0xFF, 0));
    ScopedBrush b(c.dc, CreatePatternBrush(pat.bmp));
    // The origin is set after the brush was selected and must still apply to it: pattern pixel 0,0
    // lands on 3,1 and repeats every eight pixels.
    SetBrushOrgEx(c.dc, 3, 1, nullptr);
    PatBlt(c.dc, 0, 0, 24, 24, PATCOPY);
    const COLORREF fg = RGB(0, 0, 0xC0), bg = RGB(0xFF, 0xFF, 0);
    const gdi::DCObj& dcObj = *gdi::DC(c.dc);
    const gdi::Surface* target = gdi::TargetOf(dcObj);
    const gdi::BrushObj* brush = gdi::BrushOf(dcObj);
    ASSERT_TRUE(target && brush);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // The % operator keeps the sign of its left operand, so 8 is added before the second
            // remainder. At x = 0, -3 % 8 is -3, which becomes column 5; at 2,0 both values become
            // 7, the cleared corner.
            int px = ((x - 3) % 8 + 8) % 8, py = ((y - 1) % 8 + 8) % 8;
            bool zero = (px == 0 && py == 0) || (px == 7 && py == 7);
            ASSERT_EQ(c.At(x, y), zero ? fg : bg) << x << "," << y;
            // BrushPixel must agree with what PatBlt drew. It returns a surface pixel rather than
            // a COLORREF, hence the conversion of the expected colour.
            ASSERT_EQ(gdi::BrushPixel(dcObj, *target, *brush, x, y),
                      gdi::PixelFromColorRef(zero ? fg : bg))
                << x << "," << y;
        }
}

// The null brush is tried through all three routes: passed to FillRect, passed to FrameRect, and
// selected for PatBlt. None may change a pixel.
TEST(Brush, HollowBrushFillsNothing) {
    Canvas c(8, 8, false);
    c.Fill(0, 0, 8, 8, RGB(1, 2, 3));
    RECT r{0, 0, 8, 8};
    FillRect(c.dc, &r, HBRUSH(GetStockObject(NULL_BRUSH)));
    FrameRect(c.dc, &r, HBRUSH(GetStockObject(NULL_BRUSH)));
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    PatBlt(c.dc, 0, 0, 8, 8, PATCOPY);
    EXPECT_EQ(c.At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(c.At(4, 4), RGB(1, 2, 3));
}

TEST(Blt, ConversionsBetweenKinds) {
    Canvas mono(4, 1, true), color(4, 1, false), mono2(4, 1, true);
    SetPixel(mono.dc, 1, 0, RGB(255, 255, 255)); // bits 0 1 0 0
    SetTextColor(color.dc, RGB(0x80, 0, 0));
    SetBkColor(color.dc, RGB(0xE0, 0xFF, 0xE0));
    // Going from mono to colour, the destination DC's colours count: 0 bits take its text colour
    // and 1 bits its background colour.
    BitBlt(color.dc, 0, 0, 4, 1, mono.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(color.At(0, 0), RGB(0x80, 0, 0));
    EXPECT_EQ(color.At(1, 0), RGB(0xE0, 0xFF, 0xE0));
    // Colour onto mono: the source DC's background colour becomes 1, all else 0.
    SetPixel(color.dc, 2, 0, RGB(255, 255, 255));
    SetBkColor(color.dc, RGB(0x80, 0, 0));
    // Only an exact match with the background colour gives 1. Pixels 0 and 3 hold 0x80,0,0 and
    // turn white, while pixel 2, though pure white, turns black.
    BitBlt(mono2.dc, 0, 0, 4, 1, color.dc, 0, 0, SRCCOPY);
    const COLORREF W = RGB(255, 255, 255), K = 0;
    COLORREF expect[4] = {W, K, K, W};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(mono2.At(x, 0), expect[x]) << x;
    // Mono onto mono copies bits whatever the colours.
    SetTextColor(mono2.dc, RGB(255, 255, 255));
    SetBkColor(mono2.dc, 0);
    // The DC colours are set to white text on black, so applying them by mistake would give the
    // inverse, W K W W.
    BitBlt(mono2.dc, 0, 0, 4, 1, mono.dc, 0, 0, SRCCOPY);
    COLORREF copied[4] = {K, W, K, K};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(mono2.At(x, 0), copied[x]) << x;
}

TEST(Blt, ClipsToSourceBitmapAndDestinationClip) {
    Canvas src(4, 4, false), dst(10, 10, false);
    src.Fill(0, 0, 4, 4, RGB(255, 0, 0));
    dst.Fill(0, 0, 10, 10, RGB(0, 0, 255));
    IntersectClipRect(dst.dc, 0, 0, 10, 5);
    // Source window -2..6 over a 4-pixel bitmap: only columns 2..5 and rows 2..4 change.
    BitBlt(dst.dc, 0, 0, 8, 8, src.dc, -2, -2, SRCCOPY);
    EXPECT_EQ(dst.At(2, 5), CLR_INVALID); // GetPixel outside the clip
    // The clip is removed before probing, because GetPixel answers CLR_INVALID outside it and
    // could not show that row 5 stayed blue.
    SelectClipRgn(dst.dc, 0);
    const COLORREF R = RGB(255, 0, 0), B = RGB(0, 0, 255);
    struct Probe {
        int x, y;
        COLORREF c;
    } probes[] = {
        {1, 2, B}, {2, 2, R}, {5, 4, R}, {6, 4, B}, {2, 1, B}, {2, 5, B}, {3, 6, B},
    };
    for (const Probe& p : probes) EXPECT_EQ(dst.At(p.x, p.y), p.c) << p.x << "," << p.y;
}

// Each pixel's colour names its original position. Copying down and right in plain forward order
// would have 2,2 read 1,1 after it was overwritten, smearing the corner. The second copy moves the
// other way, so neither scan direction alone passes both.
TEST(Blt, OverlappingSelfCopyReadsOldPixels) {
    Canvas c(8, 8, false);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) SetPixel(c.dc, x, y, RGB(x * 10, y * 10, 0));
    BitBlt(c.dc, 1, 1, 7, 7, c.dc, 0, 0, SRCCOPY); // down and right
    for (int y = 1; y < 8; ++y)
        for (int x = 1; x < 8; ++x) ASSERT_EQ(c.At(x, y), RGB((x - 1) * 10, (y - 1) * 10, 0));
    // Pixel x,y now reads x+2,y+2, which the first copy filled from x+1,y+1. The source starts at
    // 2,2, so the row and column the first copy left alone are not read.
    BitBlt(c.dc, 0, 0, 6, 6, c.dc, 2, 2, SRCCOPY); // up and left
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) ASSERT_EQ(c.At(x, y), RGB((x + 1) * 10, (y + 1) * 10, 0));
}

TEST(Stretch, PixelChoiceAndMirroring) {
    // One row of 5 distinct colours.
    Canvas src(5, 5, false);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) SetPixel(src.dc, x, y, RGB(x * 40, y * 40, 0));
    Canvas dst(12, 6, false);
    // COLORONCOLOR drops surplus lines without blending, so each result is exactly one source
    // pixel.
    SetStretchBltMode(dst.dc, COLORONCOLOR);
    // Shrinking 5 -> 2: columns 5-1-(((1-i)*5+0) div 2) = 2, 4; rows (i*5 + 1) div 2 = 0, 3.
    StretchBlt(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, 5, 5, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), RGB(80, 0, 0));
    EXPECT_EQ(dst.At(1, 0), RGB(160, 0, 0));
    EXPECT_EQ(dst.At(0, 1), RGB(80, 120, 0));
    // Enlarging 2 -> 5 from column 3: (i*2 + 0) div 5 = 0 0 0 1 1.
    StretchBlt(dst.dc, 2, 0, 5, 1, src.dc, 3, 0, 2, 1, SRCCOPY);
    int expect[5] = {3, 3, 3, 4, 4};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dst.At(2 + i, 0), RGB(expect[i] * 40, 0, 0)) << i;
    // A negative destination width mirrors and covers x+w+1 .. x.
    StretchBlt(dst.dc, 11, 2, -5, 1, src.dc, 0, 0, 5, 1, SRCCOPY);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dst.At(7 + i, 2), RGB((4 - i) * 40, 0, 0)) << i;
}

// BLACKONWHITE combines the merged pixels with AND and WHITEONBLACK with OR, per colour bit. For
// the first pair, red is 0xF0 & 0x3C = 0x30 in row 0 and 0xF0 | 0x3C = 0xFC in row 1.
TEST(Stretch, CombiningModesAndOrOrScans) {
    // 4 -> 2 horizontally: column 0 takes source 0..1, column 1 source 2..3 combined.
    Canvas src(4, 1, false), dst(2, 2, false);
    COLORREF v[4] = {RGB(0xF0, 0x0F, 0x11), RGB(0x3C, 0xFF, 0x10), RGB(0, 0, 0), RGB(1, 2, 4)};
    for (int x = 0; x < 4; ++x) SetPixel(src.dc, x, 0, v[x]);
    SetStretchBltMode(dst.dc, BLACKONWHITE);
    StretchBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 4, 1, SRCCOPY);
    SetStretchBltMode(dst.dc, WHITEONBLACK);
    StretchBlt(dst.dc, 0, 1, 2, 1, src.dc, 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), v[0] & v[1]);
    EXPECT_EQ(dst.At(1, 0), v[2] & v[3]);
    EXPECT_EQ(dst.At(0, 1), v[0] | v[1]);
    EXPECT_EQ(dst.At(1, 1), v[2] | v[3]);
}

// A mono surface stores white when R + G + B reaches 383 and black at 382, as the first two cases
// show. SetPixel returns the colour actually stored, so on mono it can differ from the one asked
// for.
TEST(Pixels, MonoMapsAndOutsideIsInvalid) {
    Canvas m(4, 4, true);
    struct Case {
        COLORREF in, out;
    } cases[] = {
        {RGB(128, 128, 127), RGB(255, 255, 255)},
        {RGB(128, 127, 127), 0},
        {RGB(255, 0, 0), 0},
        {RGB(255, 255, 0), RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetPixel(m.dc, 1, 1, c.in), c.out);
        EXPECT_EQ(GetPixel(m.dc, 1, 1), c.out);
    }
    EXPECT_EQ(GetPixel(m.dc, 4, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(m.dc, 0, -1), CLR_INVALID);
    EXPECT_EQ(GetPixel(0x7FFF, 0, 0), CLR_INVALID);
    Canvas c(2, 2, false);
    EXPECT_EQ(SetPixel(c.dc, 0, 0, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(1, 2, 3));
}

TEST(Raster, BadHandlesFailAndHugeExtentsClip) {
    Canvas c(8, 8, false), src(4, 4, false);
    src.Fill(0, 0, 4, 4, RGB(9, 9, 9));
    const HDC bad = 0x7FFF;
    RECT r{0, 0, 4, 4};
    EXPECT_EQ(FillRect(bad, &r, HBRUSH(GetStockObject(WHITE_BRUSH))), 0);
    EXPECT_EQ(FillRect(c.dc, &r, HBRUSH(0x7FFF)), 0);
    EXPECT_EQ(FillRect(c.dc, nullptr, HBRUSH(GetStockObject(WHITE_BRUSH))), 0);
    EXPECT_EQ(FrameRect(c.dc, &r, 0), 0);
    EXPECT_FALSE(PatBlt(bad, 0, 0, 1, 1, PATCOPY));
    EXPECT_FALSE(BitBlt(c.dc, 0, 0, 4, 4, bad, 0, 0, SRCCOPY));
    EXPECT_FALSE(StretchBlt(bad, 0, 0, 4, 4, src.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(SetPixel(bad, 0, 0, 0), CLR_INVALID);
    // Extents at the ends of the int range draw what falls on the surface.
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    // The magnitude of INT32_MIN does not fit in an int, so the extent cannot simply be negated.
    // The area ends at 7,7 and reaches far past the top-left corner, covering all 64 pixels.
    EXPECT_TRUE(PatBlt(c.dc, 7, 7, INT32_MIN, INT32_MIN, PATCOPY));
    EXPECT_EQ(c.At(0, 0), RGB(0, 0, 0));
    // The source is only 4 by 4, so the huge extent is cut to it: 3,3 is copied and 4,4 keeps the
    // black of the PatBlt.
    EXPECT_TRUE(BitBlt(c.dc, 0, 0, INT32_MAX, INT32_MAX, src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(c.At(3, 3), RGB(9, 9, 9));
    EXPECT_EQ(c.At(4, 4), RGB(0, 0, 0));
    // A stretch a billion pixels wide maps only the visible part.
    SetStretchBltMode(c.dc, COLORONCOLOR);
    src.Fill(0, 0, 1, 4, RGB(200, 0, 0));
    // Visible column 7 maps to 7 * 4 div 1000000000 = 0, so the whole surface shows source column
    // 0, which was just painted red.
    EXPECT_TRUE(StretchBlt(c.dc, 0, 0, 1000000000, 8, src.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(c.At(7, 7), RGB(200, 0, 0));
}

TEST(Brush, PatternsOnMonoSurface) {
    // From the oracle's brush-pattern-mono-dest case: a mono pattern copies its bits; a colour
    // pattern (white, a black square at 2..5, red at 0..1) keeps black and white and dithers
    // red to three black pixels and one white one.
    Canvas pc(8, 8, false);
    pc.Fill(0, 0, 8, 8, RGB(255, 255, 255));
    pc.Fill(2, 2, 6, 6, RGB(0, 0, 0));
    pc.Fill(0, 0, 2, 2, RGB(255, 0, 0));
    Canvas pm(8, 8, true);
    PatBlt(pm.dc, 0, 0, 8, 8, WHITENESS);
    pm.Fill(0, 0, 4, 8, 0);
    Canvas m(16, 16, true);
    SetTextColor(m.dc, RGB(255, 255, 255)); // mono onto mono ignores the DC colours
    SetBkColor(m.dc, 0);
    {
        ScopedBrush b(m.dc, CreatePatternBrush(pm.bmp));
        PatBlt(m.dc, 0, 0, 16, 8, PATCOPY);
    }
    ScopedBrush b(m.dc, CreatePatternBrush(pc.bmp));
    // Row 8 is a multiple of eight, so it shows pattern row 0. A lone SetPixel of pure red gives
    // black on mono, so the white pixel at 0,9 can only come from dithering.
    PatBlt(m.dc, 0, 8, 16, 8, PATCOPY);
    const COLORREF W = RGB(255, 255, 255), K = 0;
    struct Probe {
        int x, y;
        COLORREF c;
    } probes[] = {
        {0, 0, K},  {3, 5, K},  {4, 0, W},  {7, 7, W}, {8, 1, K},  {12, 1, W}, // mono pattern
        {0, 8, K},  {1, 8, K},  {0, 9, W},  {1, 9, K}, {8, 9, W},  {9, 9, K},  // red, dithered
        {2, 10, K}, {5, 13, K}, {6, 10, W}, {2, 8, W}, {7, 15, W},             // black, white
    };
    for (const Probe& p : probes) EXPECT_EQ(m.At(p.x, p.y), p.c) << p.x << "," << p.y;
}
