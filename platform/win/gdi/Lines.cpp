// Lines and outlines: the current position, LineTo, Polyline, Rectangle and DrawFocusRect.
//
// - One-pixel (cosmetic) lines step from the first point to the last with the midpoint rule;
//   a step whose exact minor coordinate lies halfway between two pixels takes the smaller one
//   (up for mostly horizontal lines, left for mostly vertical ones). The last point of a line,
//   and of every polyline segment, is not drawn. Every segment is drawn on its own, so where
//   two segments cross a mixing mode (R2_XORPEN) applies twice.
// - Wider pens are geometric with round ends and joins: a disc of the pen's width is stamped at
//   every point of every segment, end points included, and the union is drawn once per pixel
//   (one call never mixes a pixel twice).
// - Everything is mapped from logical to surface coordinates, then clipped to the DC. A line
//   costs the length of its visible part: the steps outside the clip box are skipped
//   arithmetically, never walked.
// - Coordinates beyond +-2^27 (as on later Windows) are refused, which also keeps the step
//   arithmetic inside 64 bits.
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/gdi/Raster.h"
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace win::gdi {
namespace {

constexpr int kMaxCoord = 1 << 27;
// Polyline takes at most as many points as fit a 64 KB segment of 16-bit points.
constexpr int kMaxPolylinePoints = 16384;

bool CoordOk(POINT p) {
    return std::abs(int64_t(p.x)) <= kMaxCoord && std::abs(int64_t(p.y)) <= kMaxCoord;
}

// Maps a logical point to the surface; false when either lies beyond the coordinate range.
bool MapPoint(const DCObj& dc, POINT logical, POINT& surface) {
    if (!CoordOk(logical)) return false;
    surface = LogicalToSurface(dc, logical.x, logical.y);
    return CoordOk(surface);
}

// The ternary raster operation that mixes a pattern with the destination as ROP2 `mode` mixes
// a pen with it: ROP2 code m holds f(P, D) in bit (P*2 + D) of m - 1.
uint8_t RopIndexOfRop2(int mode) {
    unsigned t = unsigned(std::clamp(mode, int(R2_BLACK), int(R2_WHITE)) - 1);
    uint8_t index = 0;
    for (int p = 0; p < 2; ++p)
        for (int s = 0; s < 2; ++s)
            for (int d = 0; d < 2; ++d)
                if ((t >> (p * 2 + d)) & 1) index |= uint8_t(1u << (p * 4 + s * 2 + d));
    return index;
}

// Calls f(x, y) for the points of the line a -> b that fall inside `box`: steps 0 .. n - 1
// (n = the longer extent), plus step n when `withLast`.
template <typename F>
void ForEachLinePoint(POINT a, POINT b, const RECT& box, bool withLast, F&& f) {
    const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    const int64_t adx = std::abs(dx), ady = std::abs(dy);
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const bool xMajor = adx >= ady;
    const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    const int64_t steps = withLast ? major + 1 : major;
    if (steps <= 0) return;
    // Only the steps whose major coordinate lies inside the box can be visible.
    const int64_t m0 = xMajor ? a.x : a.y;
    const int smajor = xMajor ? sx : sy, sminor = xMajor ? sy : sx;
    const int64_t lo = xMajor ? box.left : box.top, hi = (xMajor ? box.right : box.bottom) - 1;
    int64_t first = 0, last = steps - 1;
    if (smajor > 0) {
        first = std::max(first, lo - m0);
        last = std::min(last, hi - m0);
    } else {
        first = std::max(first, m0 - hi);
        last = std::min(last, m0 - lo);
    }
    // Ties go to the smaller minor coordinate: one less step when the minor axis runs forwards.
    const bool tieDown = sminor > 0;
    if (first > last) return;
    // Step i lies at minor offset floor((2 i minor + major) / (2 major)); the division is done
    // once for the first visible step, then carried as a remainder.
    const int64_t den = 2 * std::max<int64_t>(major, 1);
    int64_t num = 2 * first * minor + major;
    int64_t q = num / den, rem = num % den;
    for (int64_t i = first; i <= last; ++i) {
        const int64_t off = (tieDown && rem == 0 && major > 0) ? q - 1 : q;
        const int64_t x = xMajor ? a.x + sx * i : a.x + sminor * off;
        const int64_t y = xMajor ? a.y + sminor * off : a.y + sy * i;
        if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) f(int(x), int(y));
        rem += 2 * minor;
        if (rem >= den) {
            rem -= den;
            ++q;
        }
    }
}

// The pen's disc: for each row offset dy (from dyMin), the columns dxMin..dxMax it covers. A
// disc of width w is centred on the pixel (odd w) or on the pixel's top-left corner (even w);
// a pixel belongs to it when its centre lies strictly within (w^2 - 1) / 4 of the disc centre
// squared, which gives the plus of width 3 and the cornerless squares of widths 4 and 5.
struct Footprint {
    int dyMin = 0;
    std::vector<std::pair<int, int>> rows; // dxMin, dxMax
    int reach = 0;                         // the largest |offset|
};

Footprint MakeFootprint(int w) {
    Footprint f;
    const int lo = (w % 2) ? -(w - 1) / 2 : -w / 2, hi = lo + w - 1;
    f.dyMin = lo;
    f.reach = std::max(-lo, hi);
    const int64_t limit = int64_t(w) * w - 1;
    for (int dy = lo; dy <= hi; ++dy) {
        const int64_t ey = 2 * dy - 2 * lo - (w - 1); // twice the offset from the centre
        int dxMin = 0, dxMax = -1;
        for (int dx = lo; dx <= hi; ++dx) {
            const int64_t ex = 2 * dx - 2 * lo - (w - 1);
            if (ex * ex + ey * ey < limit) {
                if (dxMax < dxMin) dxMin = dx;
                dxMax = dx;
            }
        }
        f.rows.emplace_back(dxMin, dxMax);
    }
    return f;
}

// The pixels a geometric pen covers, collected over a box so each is drawn once.
class PenMask {
  public:
    PenMask(const RECT& box, int width) : box_(box), fp_(MakeFootprint(width)) {
        if (!RectEmpty(box_))
            bits_.assign(size_t(box_.right - box_.left) * (box_.bottom - box_.top), 0);
    }

    // Stamps the disc at every point of a -> b, both ends included.
    void Segment(POINT a, POINT b) {
        if (bits_.empty()) return;
        const int r = fp_.reach;
        const RECT grown = {box_.left - r, box_.top - r, box_.right + r, box_.bottom + r};
        ForEachLinePoint(a, b, grown, true, [&](int x, int y) { Stamp(x, y); });
    }

    // Calls f(x, y) for the covered pixels inside `part`.
    template <typename F> void ForEach(const RECT& part, F&& f) const {
        if (bits_.empty()) return;
        const RECT r = Intersection(part, box_);
        const int w = box_.right - box_.left;
        for (int y = r.top; y < r.bottom; ++y) {
            const uint8_t* row = bits_.data() + size_t(y - box_.top) * w - box_.left;
            for (int x = r.left; x < r.right; ++x)
                if (row[x]) f(x, y);
        }
    }

  private:
    void Stamp(int x, int y) {
        const int w = box_.right - box_.left;
        for (size_t k = 0; k < fp_.rows.size(); ++k) {
            const int py = y + fp_.dyMin + int(k);
            if (py < box_.top || py >= box_.bottom) continue;
            const int x0 = std::max(box_.left, x + fp_.rows[k].first);
            const int x1 = std::min(box_.right - 1, x + fp_.rows[k].second);
            uint8_t* row = bits_.data() + size_t(py - box_.top) * w;
            for (int px = x0; px <= x1; ++px) row[px - box_.left] = 1;
        }
    }

    RECT box_;
    Footprint fp_;
    std::vector<uint8_t> bits_;
};

// A pen's pixel on a surface. On a monochrome surface only black and white keep their bit; any
// other colour takes the background colour's bit when it is the background colour, else the
// other bit (so a light grey pen draws black while the background colour is white).
uint32_t PenPixel(const DCObj& dc, const Surface& surface, COLORREF color) {
    if (!surface.mono) return PixelFromColorRef(color);
    if (color == RGB(0, 0, 0)) return 0;
    if (color == RGB(255, 255, 255)) return kMonoWhite;
    const uint32_t bk = MonoFromColorRef(dc.st.bkColor);
    return (color & kPixelMask) == (dc.st.bkColor & kPixelMask) ? bk : (~bk & kPixelMask);
}

// Mixes a pen pixel into surface pixels already known to be visible (the callers walk the
// clip's rectangles), the plain copy without the general mix.
struct PenMix {
    Surface& surface;
    uint32_t pen;
    int rop2;
    void operator()(int x, int y) const {
        uint32_t& d = surface.Row(y)[x];
        d = rop2 == R2_COPYPEN ? pen : Rop2(rop2, pen, d);
    }
    // Columns x0 .. x1 - 1 of row y.
    void Span(int y, int x0, int x1) const {
        uint32_t* row = surface.Row(y);
        if (rop2 == R2_COPYPEN)
            std::fill(row + x0, row + x1, pen);
        else
            for (int x = x0; x < x1; ++x) row[x] = Rop2(rop2, pen, row[x]);
    }
};

// What a drawing call needs: the DC, its surface and its pen, or nothing to draw.
struct PenTarget {
    DCObj* dc = nullptr;
    Surface* surface = nullptr;
    const PenObj* pen = nullptr;
    bool visible() const { return pen && pen->style != PS_NULL; }
};

PenTarget TargetFor(HDC hdc) {
    PenTarget t;
    t.dc = DC(hdc);
    if (!t.dc) return t;
    t.surface = TargetOf(*t.dc);
    t.pen = PenOf(*t.dc);
    if (!t.surface) t.pen = nullptr;
    return t;
}

// Draws a path of surface points with the DC's pen: cosmetic segments one by one (last point
// of each left out), wide pens as one mask (a single point: the pen's dot).
void StrokePath(const PenTarget& t, const std::vector<POINT>& pts) {
    if (!t.visible() || pts.empty()) return;
    const DCObj& dc = *t.dc;
    const uint32_t pen = PenPixel(*t.dc, *t.surface, t.pen->color);
    const int rop2 = dc.st.rop2;
    const Region& clip = EffectiveClip(dc);
    const RECT clipBox = clip.Bounds();
    if (RectEmpty(clipBox)) return;
    const PenMix mix{*t.surface, pen, rop2};
    if (t.pen->width <= 1) {
        // The clip's rectangles are disjoint, so each point is drawn at most once.
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const POINT a = pts[i], b = pts[i + 1];
            for (const RECT& c : clip.Rects()) {
                if (a.y == b.y && a.x != b.x) {
                    // Horizontal: one span, the end point left out.
                    if (a.y < c.top || a.y >= c.bottom) continue;
                    const int x0 = std::max(c.left, a.x < b.x ? a.x : b.x + 1);
                    const int x1 = std::min(c.right, a.x < b.x ? b.x : a.x + 1);
                    if (x0 < x1) mix.Span(a.y, x0, x1);
                } else {
                    ForEachLinePoint(a, b, c, false, mix);
                }
            }
        }
        return;
    }
    // Only the part of the clip box the path can reach needs a mask.
    RECT reach = {pts[0].x, pts[0].y, pts[0].x + 1, pts[0].y + 1};
    for (POINT p : pts) {
        reach.left = std::min(reach.left, p.x);
        reach.top = std::min(reach.top, p.y);
        reach.right = std::max(reach.right, p.x + 1);
        reach.bottom = std::max(reach.bottom, p.y + 1);
    }
    const int r = t.pen->width;
    reach = {reach.left - r, reach.top - r, reach.right + r, reach.bottom + r};
    PenMask mask(Intersection(reach, clipBox), t.pen->width);
    if (pts.size() == 1) mask.Segment(pts[0], pts[0]);
    for (size_t i = 0; i + 1 < pts.size(); ++i) mask.Segment(pts[i], pts[i + 1]);
    for (const RECT& c : clip.Rects()) mask.ForEach(c, mix);
}

// The band of thickness `t` just inside r.
Region Frame(const RECT& r, int t) {
    Region f(r);
    f.Subtract(RECT{r.left + t, r.top + t, r.right - t, r.bottom - t});
    return f;
}

// Calls f(x, y) for every pixel of a surface region inside the DC's clip.
template <typename F> void ForEachVisiblePixel(const DCObj& dc, const Region& area, F&& f) {
    for (const RECT& c : area.Rects())
        ForEachClipRect(dc, c, [&](const RECT& part) {
            for (int y = part.top; y < part.bottom; ++y)
                for (int x = part.left; x < part.right; ++x) f(x, y);
        });
}

RECT Normalized(int l, int t, int r, int b) {
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

} // namespace
} // namespace win::gdi

namespace win {
using namespace gdi;

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old) {
    DCObj* dc = DC(hdc);
    if (!dc) return FALSE;
    if (old) *old = dc->st.curPos;
    dc->st.curPos = {x, y};
    return TRUE;
}

DWORD MoveTo(HDC hdc, int x, int y) {
    POINT old;
    if (!MoveToEx(hdc, x, y, &old)) return 0;
    return MAKELONG(old.x, old.y);
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* pos) {
    DCObj* dc = DC(hdc);
    if (!dc || !pos) return FALSE;
    *pos = dc->st.curPos;
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    PenTarget t = TargetFor(hdc);
    if (!t.dc) return FALSE;
    POINT a, b;
    if (!MapPoint(*t.dc, t.dc->st.curPos, a) || !MapPoint(*t.dc, {x, y}, b)) return FALSE;
    t.dc->st.curPos = {x, y};
    if (!t.visible()) return TRUE;
    // A zero-length cosmetic line draws nothing; a wide pen leaves its round dot.
    if (a == b && t.pen->width <= 1) return TRUE;
    StrokePath(t, a == b ? std::vector<POINT>{a} : std::vector<POINT>{a, b});
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    PenTarget t = TargetFor(hdc);
    if (!t.dc || !points || count < 2 || count > kMaxPolylinePoints) return FALSE;
    std::vector<POINT> pts;
    pts.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        POINT p;
        if (!MapPoint(*t.dc, points[i], p)) return FALSE;
        pts.push_back(p);
    }
    StrokePath(t, pts);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    PenTarget t = TargetFor(hdc);
    if (!t.dc) return FALSE;
    POINT a, b;
    if (!MapPoint(*t.dc, {left, top}, a) || !MapPoint(*t.dc, {right, bottom}, b)) return FALSE;
    if (!t.surface) return TRUE;
    const DCObj& dc = *t.dc;
    const RECT s = Normalized(a.x, a.y, b.x, b.y);
    if (RectEmpty(s)) return TRUE;
    const bool outlined = t.visible();
    const int w = outlined ? t.pen->width : 0;
    const bool insideFrame = outlined && t.pen->style == PS_INSIDEFRAME && w > 1;

    // The interior: without a pen one pixel less on the right and bottom; with a pen what the
    // one-pixel outline along L, T, R-1, B-1 leaves (an inside-frame pen leaves its width).
    RECT fill = outlined ? RECT{s.left + 1, s.top + 1, s.right - 1, s.bottom - 1}
                         : RECT{s.left, s.top, s.right - 1, s.bottom - 1};
    if (insideFrame) fill = {s.left + w, s.top + w, s.right - w, s.bottom - w};
    if (const BrushObj* brush = BrushOf(dc); brush && !RectEmpty(fill))
        FillBrushRect(dc, fill, *brush, RopIndexOfRop2(dc.st.rop2));
    if (!outlined) return TRUE;

    // An inside-frame pen keeps its width inside the rectangle (square corners); the one-pixel
    // outline is its one-pixel case. A 1 x 1 rectangle has no outline: each of its sides is a
    // segment of no length.
    if (insideFrame || w <= 1) {
        if (!insideFrame && s.right - s.left == 1 && s.bottom - s.top == 1) return TRUE;
        const uint32_t pen = PenPixel(dc, *t.surface, t.pen->color);
        ForEachVisiblePixel(dc, Frame(s, insideFrame ? w : 1), PenMix{*t.surface, pen, dc.st.rop2});
        return TRUE;
    }
    const int rx = s.right - 1, by = s.bottom - 1;
    StrokePath(t, {{s.left, s.top}, {rx, s.top}, {rx, by}, {s.left, by}, {s.left, s.top}});
    return TRUE;
}

void DrawFocusRect(HDC hdc, const RECT* rect) {
    DCObj* dc = DC(hdc);
    if (!dc || !rect) return;
    Surface* surface = TargetOf(*dc);
    if (!surface) return;
    const RECT r =
        LogicalToSurface(*dc, Normalized(rect->left, rect->top, rect->right, rect->bottom));
    if (RectEmpty(r)) return;
    // A dotted frame, one pixel wide, inverted where the gray pattern has its set pixels: every
    // other pixel, counted from the brush origin in device coordinates. Inverting twice undoes it.
    const int ox = dc->deviceOrigin.x + dc->st.brushOrg.x,
              oy = dc->deviceOrigin.y + dc->st.brushOrg.y;
    ForEachVisiblePixel(*dc, Frame(r, 1), [&](int x, int y) {
        if (((x - ox + y - oy) & 1) == 0) surface->Row(y)[x] = ~surface->Row(y)[x] & kPixelMask;
    });
}

} // namespace win
