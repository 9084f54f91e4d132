// The grid's scroll-bar imitation: bars, arrows, tracks and thumbs on the grid's canvas at the
// places the rectangles of the picture's rules give (metrics 17 on the old look, 16 on the new),
// and the cached track pattern under the system colours.
#include "tests/grid/ImageFixture.h"

using namespace win;
using namespace gridtest;

namespace {

const COLORREF kSentinel = RGB(1, 2, 3);

size_t LiveBitmaps() {
    return gdi::G().bitmaps.Count();
}

class ScrollBarsTest : public ImageTest {
  protected:
    // The client area in the sentinel colour, then the bars over R.
    void Draw(const TRect& r, TScrollStyle style, double h, double v, double page) {
        TCanvas* c = grid->Canvas();
        c->Brush()->SetColor(TColor(kSentinel));
        c->FillRect({0, 0, grid->ClientWidth(), grid->ClientHeight()});
        grid->DrawScrollBars(r, style, h, v, page);
        EXPECT_EQ(c->Brush()->Bitmap(), nullptr) << "the brush is left plain";
    }

    // A bar seen along its length: vertical bars run down (x across, y along), horizontal ones
    // to the right (x along, y across).
    struct Bar {
        ScrollBarsTest* t;
        bool vertical;
        COLORREF At(int along, int across) const {
            return vertical ? t->PixelAt(across, along) : t->PixelAt(along, across);
        }
    };

    // The thumb rectangle [a0, a1) along the bar and [c0, c1) across it, by the look's drawing.
    void ExpectThumb(const Bar& b, int a0, int a1, int c0, int c1, int track0, int track1) {
        const int mid = (c0 + c1) / 2;
        SCOPED_TRACE(testing::Message() << "thumb " << a0 << ".." << a1);
        if (NewLook()) {
            EXPECT_EQ(b.At(a0, c0), Sys(COLOR_BTNFACE));
            EXPECT_EQ(b.At(a0 + 1, c0 + 1), Sys(COLOR_BTNHIGHLIGHT));
            EXPECT_EQ(b.At(a1 - 1, c1 - 1), Sys(COLOR_WINDOWFRAME));
            EXPECT_EQ(b.At(a1 - 2, c1 - 2), Sys(COLOR_BTNSHADOW));
            EXPECT_EQ(b.At((a0 + a1) / 2, mid), Sys(COLOR_BTNFACE));
            if (a0 > track0) {
                EXPECT_EQ(b.At(a0 - 1, mid), kTeal);
            }
            if (a1 < track1) {
                EXPECT_EQ(b.At(a1, mid), kTeal);
            }
        } else {
            EXPECT_EQ(b.At(a0, c0), Sys(COLOR_BTNHIGHLIGHT));
            EXPECT_EQ(b.At(a1 - 1, c1 - 1), Sys(COLOR_BTNSHADOW));
            EXPECT_EQ(b.At(a1 - 2, c1 - 2), Sys(COLOR_BTNSHADOW)); // the doubled shadow
            EXPECT_EQ(b.At((a0 + a1) / 2, mid), Sys(COLOR_BTNFACE));
            // The black outline one pixel outside the thumb rectangle, on all four sides.
            EXPECT_EQ(b.At(a0 - 1, mid), Sys(COLOR_WINDOWFRAME));
            EXPECT_EQ(b.At(a1, mid), Sys(COLOR_WINDOWFRAME));
            EXPECT_EQ(b.At((a0 + a1) / 2, c0 - 1), Sys(COLOR_WINDOWFRAME));
            EXPECT_EQ(b.At((a0 + a1) / 2, c1), Sys(COLOR_WINDOWFRAME));
        }
    }
    // The track [track0, track1) holds no thumb: its middle line is the track colour.
    void ExpectNoThumb(const Bar& b, int track0, int track1, int mid) {
        for (int a = track0; a < track1; ++a) EXPECT_EQ(b.At(a, mid), kTeal) << a;
    }
    // A system bitmap drawn with its top-left corner at (x, y): its rows [row0, rows) and
    // columns [0, cols) show (the rest lies under a later step).
    void ExpectBitmap(UINT id, int x, int y, int rows, int cols, int row0 = 0) {
        TBitmap bmp;
        bmp.SetHandle(LoadBitmap(0, id));
        ASSERT_FALSE(bmp.Empty()) << id;
        ASSERT_EQ(bmp.Width(), k);
        ASSERT_EQ(bmp.Height(), k);
        for (int j = row0; j < rows; ++j)
            for (int i = 0; i < cols; ++i)
                ASSERT_EQ(PixelAt(x + i, y + j), ::ColorToRGB(bmp.Canvas()->Pixels(i, j)))
                    << "bitmap " << id << " at " << i << "," << j;
    }
};

// One bar alone, the box's length along it giving the track length L; the thumb's offset from
// the track start and its length on each look, or -1 for no thumb.
struct BarCase {
    const char* name;
    bool vertical;
    int trackLength[2]; // L, old and new look
    double pos, page;
    int offset[2], length[2];
};

TEST_P(ScrollBarsTest, ThumbLiesWhereItsPositionAndPageShareSayAcrossBothLooks) {
    const BarCase cases[] = {
        // At 0.0 the thumb starts at the track's start, at 1.0 it ends at the track's end.
        {"vertical 0.0", true, {100, 100}, 0.0, 0.0, {0, 0}, {15, 15}},
        {"vertical 1.0", true, {100, 100}, 1.0, 0.0, {85, 85}, {15, 15}},
        // The page share, new look only: N = 50, 48 long, 52 of travel.
        {"page 0.5 at 0.5", true, {100, 100}, 0.5, 0.5, {42, 26}, {15, 48}},
        {"page 0.5 at 1.0", true, {100, 100}, 1.0, 0.5, {85, 52}, {15, 48}},
        // L x VPage exactly 7.0, or VPage above 1.0: the fixed length.
        {"page share 7.0", true, {56, 56}, 1.0, 0.125, {41, 41}, {15, 15}},
        {"page above 1.0", true, {100, 100}, 1.0, 1.5, {85, 85}, {15, 15}},
        // Positions outside 0 to 1: no thumb.
        {"vertical -0.5", true, {100, 100}, -0.5, 0.0, {-1, -1}, {0, 0}},
        {"vertical 1.5", true, {100, 100}, 1.5, 0.0, {-1, -1}, {0, 0}},
        // A track shorter than CYV - I has no thumb; one of CYV - I has.
        {"track too short", true, {16, 14}, 0.0, 0.0, {-1, -1}, {0, 0}},
        {"track just long enough", true, {17, 15}, 0.0, 0.0, {0, 0}, {15, 15}},
        // The horizontal thumb is CXH - I - 2 wide and has no page share.
        {"horizontal 0.0", false, {100, 100}, 0.0, 0.5, {0, 0}, {15, 13}},
        {"horizontal 1.0", false, {100, 100}, 1.0, 0.5, {85, 87}, {15, 13}},
        {"horizontal -0.5", false, {100, 100}, -0.5, 0.0, {-1, -1}, {0, 0}},
        {"horizontal too short", false, {16, 14}, 0.0, 0.0, {-1, -1}, {0, 0}},
    };
    const int look = NewLook() ? 1 : 0;
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int L = c.trackLength[look];
        // R = (20, 5, ...): the bar against its right (vertical) or bottom (horizontal) edge.
        const int left = 20, top = 5;
        const TRect r = c.vertical ? TRect{left, top, left + 40, top + L + 2 * k}
                                   : TRect{left, top, left + L + 2 * k, top + 40};
        Draw(r, c.vertical ? ssVertical : ssHorizontal, c.pos, c.pos, c.page);
        const Bar bar{this, c.vertical};
        const int track0 = c.vertical ? r.top + k : r.left + k;
        const int track1 = track0 + L;
        // Across the bar: the track's columns (rows); the old look's frame keeps the outer two.
        const int outer0 = c.vertical ? r.right - k : r.bottom - k;
        const int outer1 = (c.vertical ? r.right : r.bottom) - inset;
        const int c0 = NewLook() ? outer0 : outer0 + 1, c1 = NewLook() ? outer1 : outer1 - 1;
        if (!NewLook()) {
            EXPECT_EQ(bar.At(track0 + L / 2, outer0), Sys(COLOR_WINDOWFRAME));
            EXPECT_EQ(bar.At(track0 + L / 2, outer1 - 1), Sys(COLOR_WINDOWFRAME));
        }
        // Nothing is drawn beside the bar's strip.
        EXPECT_EQ(bar.At(track0 + L / 2, outer0 - 1), kSentinel);
        if (c.offset[look] < 0)
            ExpectNoThumb(bar, track0, track1, (c0 + c1) / 2);
        else
            ExpectThumb(bar, track0 + c.offset[look], track0 + c.offset[look] + c.length[look], c0,
                        c1, track0, track1);
    }
}

TEST_P(ScrollBarsTest, ArrowsAreInactiveOnlyOnTheNewLookWithoutAPosition) {
    const TRect r{20, 5, 60, 5 + 100 + 2 * k};
    const int x = r.right - k, bottom = r.bottom - k;
    for (double pos : {-0.5, 1.5}) {
        SCOPED_TRACE(pos);
        Draw(r, ssVertical, 0.0, pos, 0.0);
        const bool inactive = NewLook() && pos < 0.0;
        // The top (left) arrow's last I rows (columns) lie under the track.
        ExpectBitmap(inactive ? OBM_UPARROWI : OBM_UPARROW, x, r.top + inset, k - inset, k);
        ExpectBitmap(inactive ? OBM_DNARROWI : OBM_DNARROW, x, bottom, k, k);
        const TRect h{20, 5, 20 + 100 + 2 * k, 45};
        Draw(h, ssHorizontal, pos, 0.0, 0.0);
        ExpectBitmap(inactive ? OBM_LFARROWI : OBM_LFARROW, h.left + inset, h.bottom - k, k,
                     k - inset);
        ExpectBitmap(inactive ? OBM_RGARROWI : OBM_RGARROW, h.right - k, h.bottom - k, k, k);
    }
}

TEST_P(ScrollBarsTest, ABoxShorterThanTwoArrowsDrawsTheBottomArrowOverTheTopOne) {
    const TRect r{20, 5, 60, 5 + 2 * k - 6};
    Draw(r, ssVertical, 0.0, 0.0, 0.0);
    // The track rectangle is inverted: T.Bottom = R.Bottom - CYV lies 6 rows above T.Top. The
    // bottom arrow starts at T.Bottom, inside the top arrow; the track, filled as the GDI fills
    // an inverted rectangle (the rows below T.Bottom down to T.Top), covers 6 of its rows; no
    // thumb is drawn.
    const int x = r.right - k, tBottom = r.bottom - k, tTop = r.top + k;
    ExpectBitmap(OBM_UPARROW, x, r.top + inset, tBottom - (r.top + inset), k);
    ExpectBitmap(OBM_DNARROW, x, tBottom, k, k, tTop - tBottom + 1);
    for (int y = tBottom + 1; y <= tTop; ++y) EXPECT_EQ(PixelAt(x + k / 2, y), kTeal) << y;
}

TEST_P(ScrollBarsTest, BothBarsAreShortenedAndTheSizeBoxIsDrawnLast) {
    const TRect r{20, 5, 140, 125};
    Draw(r, ssBoth, 0.0, 0.0, 0.0);
    // The vertical bar ends CYH - 1 higher, the horizontal bar CXV - 1 shorter than alone; on
    // the new look the size box covers their last row and column.
    ExpectBitmap(OBM_DNARROW, r.right - k, r.bottom - k - (k - 1), k - inset, k);
    ExpectBitmap(OBM_RGARROW, r.right - k - (k - 1), r.bottom - k, k, k - inset);
    // Both thumbs at their track starts.
    ExpectThumb(Bar{this, true}, r.top + k, r.top + k + 15,
                NewLook() ? r.right - k : r.right - k + 1, r.right - 1, r.top + k,
                r.bottom - k - (k - 1));
    // The size box (R.Right - CXH + 1, R.Bottom - CYV + 1, R.Right, R.Bottom) moved by -I.
    const TRect b{r.right - k + 1 - inset, r.bottom - k + 1 - inset, r.right - inset,
                  r.bottom - inset};
    const COLORREF box = NewLook() ? Sys(COLOR_BTNFACE) : kTeal;
    for (POINT p : {POINT{b.left, b.top}, POINT{b.right - 1, b.top}, POINT{b.left, b.bottom - 1},
                    POINT{b.right - 1, b.bottom - 1}})
        EXPECT_EQ(PixelAt(p.x, p.y), box) << p.x << "," << p.y;
    if (NewLook()) {
        EXPECT_EQ(PixelAt(r.right - 1, r.bottom - 1), kSentinel);
    }
}

TEST_P(ScrollBarsTest, NoneDrawsNothing) {
    const TRect r{20, 5, 140, 125};
    Draw(r, ssNone, 0.0, 0.0, 0.0);
    for (int y = r.top; y < r.bottom; y += 3)
        for (int x = r.left; x < r.right; x += 3)
            ASSERT_EQ(PixelAt(x, y), kSentinel) << x << "," << y;
}

TEST_P(ScrollBarsTest, TheDitheredTrackPatternFollowsTheColoursAndIsMadeOnce) {
    const TRect r{20, 5, 140, 125};
    const COLORREF face = Sys(COLOR_BTNFACE), window = Sys(COLOR_WINDOW);
    ASSERT_NE(face, window);
    struct Case {
        const char* name;
        COLORREF bar;
        bool dither;
        COLORREF odd; // the pattern's colour where x + y is odd
    };
    const Case cases[] = {{"bar = face", face, true, Sys(COLOR_BTNHIGHLIGHT)},
                          {"bar = window", window, true, face},
                          {"bar of its own", kTeal, false, kTeal}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The system colours change (the grid is told, and drops its pattern).
        SetSysColour(COLOR_SCROLLBAR, c.bar);
        Pump();
        ASSERT_EQ(grid->FDitherTrack, c.dither);
        ASSERT_EQ(grid->FTrackPattern, nullptr);
        Draw(r, ssBoth, -1.0, -1.0, 0.0);
        const bool patterned = NewLook() && c.dither;
        EXPECT_EQ(grid->FTrackPattern != nullptr, patterned);
        // The vertical track: a checkerboard on the client origin, or the plain colour.
        for (int y = r.top + k + 2; y < r.top + k + 10; ++y)
            for (int x = r.right - k + 2; x < r.right - k + 6; ++x) {
                COLORREF expected = !NewLook() || !c.dither || (x + y) % 2 == 0 ? c.bar : c.odd;
                ASSERT_EQ(PixelAt(x, y), expected) << x << "," << y;
            }
        // Two more calls of two tracks each reuse the one pattern and make no GDI bitmap.
        TBitmap* made = grid->FTrackPattern;
        const size_t bitmaps = LiveBitmaps();
        Draw(r, ssBoth, 0.5, 0.5, 0.0);
        Draw(r, ssVertical, 0.0, 0.0, 0.0);
        EXPECT_EQ(grid->FTrackPattern, made);
        EXPECT_EQ(LiveBitmaps(), bitmaps);
    }
}

PLX_IMAGE_TEST_LOOKS(ScrollBarsTest);

} // namespace
